/*
 * Keeps the known logins as a JSON array in one text preference and the last organisation logo as
 * encoded text in another. Remembering a login reads the whole list, reorders it and writes it
 * back; loading the list for display joins each login to a user and then to a player through
 * lookups the caller supplies. Exceptions from the store, the parser or the lookups end inside
 * these functions, so a damaged preference costs the list or the logo but does not stop the
 * sign-in screen.
 */
#include "core/account/known_logins.h"

#include <QImage>

#include "core/photos/player_photo_storage.h"
#include "core/settings/preference_store.h"

namespace kx::account {

QStringList readKnownLogins(const PreferenceStore& store, bool skipBlank) {
  QStringList out;
  try {
    const auto raw = store.value(kKnownLoginsKey);
    if (!raw || !raw->is_string()) return out;
    const std::string text = raw->get<std::string>();
    if (text.empty()) return out;
    // Parsing with exceptions off marks broken text as discarded, so it needs the check below
    // before use.
    const Json parsed = Json::parse(text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_array()) return out;
    for (const auto& e : parsed) {
      if (!e.is_string()) continue;
      const QString s = QString::fromStdString(e.get<std::string>());
      if (skipBlank && s.trimmed().isEmpty()) continue;
      out << s;
    }
  } catch (...) {
    // An exception halfway through drops the entries read so far; callers get the full list or
    // none.
    out.clear();
  }
  return out;
}

void rememberKnownLogin(PreferenceStore& store, const QString& login) {
  try {
    // Blank entries are read too, so that rewriting the list does not drop them as a side effect.
    QStringList list = readKnownLogins(store, false);
    const qsizetype at = list.indexOf(login);  // exact, case-sensitive
    if (at >= 0) list.removeAt(at);
    // A known login at index 3 moves to 0 and the size stays; a new one on a full list makes 21
    // entries, and the loop below drops the oldest.
    list.prepend(login);
    while (list.size() > kMaxKnownLogins) list.removeLast();
    Json arr = Json::array();
    for (const QString& s : list) arr.push_back(s.toStdString());
    store.setString(kKnownLoginsKey, QString::fromStdString(arr.dump()));
  } catch (...) {
  }
}

std::vector<KnownLogin> loadKnownLogins(const PreferenceStore& store, const UserByLogin& findUser,
                                        const PlayerById& findPlayer) {
  std::vector<KnownLogin> out;
  try {
    for (const QString& login : readKnownLogins(store, true)) {
      KnownLogin k{login, std::nullopt};
      try {
        const auto user = findUser ? findUser(login) : std::nullopt;
        // A user without a linked player leaves `player` empty, and the login is still listed.
        if (user && user->playerId && findPlayer) k.player = findPlayer(*user->playerId);
      } catch (...) {
        k.player.reset();
      }
      out.push_back(std::move(k));
    }
  } catch (...) {
    out.clear();
  }
  return out;
}

// The result points into `logins`, so it is valid only while that vector lives unchanged; null
// means no match.
const KnownLogin* knownLoginFor(const std::vector<KnownLogin>& logins, const QString& fieldText) {
  const QString t = fieldText.trimmed();
  for (const auto& k : logins)
    if (k.login == t) return &k;
  return nullptr;
}

void persistCachedOrgLogo(PreferenceStore& store, const std::optional<QString>& organizationId,
                          const OrganizationById& findOrganization) {
  try {
    if (!organizationId || organizationId->isEmpty()) return;
    const auto org = findOrganization ? findOrganization(*organizationId) : std::nullopt;
    // An organisation that can't be found counts as one without a logo and removes the key, while
    // a lookup that throws leaves the stored logo in place.
    if (org && org->logoData && !org->logoData->isEmpty()) store.setString(kCachedOrgLogoKey, *org->logoData);
    else store.remove(kCachedOrgLogoKey);
  } catch (...) {
  }
}

std::optional<QByteArray> loadCachedOrgLogo(const PreferenceStore& store) {
  try {
    const auto raw = store.value(kCachedOrgLogoKey);
    if (!raw || !raw->is_string()) return std::nullopt;
    const QString text = QString::fromStdString(raw->get<std::string>());
    if (text.isEmpty()) return std::nullopt;
    auto bytes = decodePlayerPhoto(text);
    // The image is decoded only as a test; the caller receives the encoded bytes.
    if (!bytes || QImage::fromData(*bytes).isNull()) return std::nullopt;
    return bytes;
  } catch (...) {
    return std::nullopt;
  }
}

}  // namespace kx::account
