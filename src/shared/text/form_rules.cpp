/*
 * Checks and shapes what the editing forms take in, and maps module keys to their names and icons.
 * The functions hold no state beyond two constants built on first use, the address pattern and the
 * key list. validateEmailField builds on isValidEmail and adds the empty case and the localised
 * message.
 */
#include "shared/text/form_rules.h"

#include <QRegularExpression>

#include "l10n/app_localizations.h"
#include "l10n/shared_texts.h"
#include "shared/widgets/icons.h"

namespace kx {

bool isValidEmail(const QString& text) {
  static const QRegularExpression re(QStringLiteral("^[^@\\s]+@[^@\\s]+\\.[^@\\s]+$"));
  return re.match(text.trimmed()).hasMatch();
}

std::optional<QString> validateEmailField(const std::optional<QString>& text, const AppLocalizations& l10n,
                                          bool required) {
  const QString t = text.value_or(QString()).trimmed();
  // The trimmed text is tested, so a missing value and one of blanks alone both count as empty.
  if (t.isEmpty()) return required ? std::optional<QString>(l10n(texts::shared::required)) : std::nullopt;
  if (!isValidEmail(t)) return l10n(texts::shared::invalidEmail);
  return std::nullopt;
}

QString capitalizeFirstLetter(const QString& text) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text.at(i).isSpace()) continue;
    const QChar up = text.at(i).toUpper();
    // The first non-blank character settles it, even when it has no upper-case form: "3 anna"
    // comes back unchanged, while " anna" becomes " Anna".
    if (up == text.at(i)) return text;
    QString r = text;
    r[i] = up;
    return r;
  }
  return text;
}

bool playerMatchesGroupFilter(const QString& playerId, const std::optional<QString>& groupId,
                              const QHash<QString, std::vector<QString>>& groupIdsByPlayer) {
  if (!groupId) return true;
  const auto it = groupIdsByPlayer.constFind(playerId);
  // A player without an entry belongs to no group and so fails any selected group.
  if (it == groupIdsByPlayer.cend()) return false;
  return std::find(it->begin(), it->end(), *groupId) != it->end();
}

const std::vector<QString>& moduleKeys() {
  // A key added here also needs a branch in moduleAreaLabel and moduleAreaIcon, or it gets their
  // fallbacks, the bare key and the tune icon.
  static const std::vector<QString> keys{QStringLiteral("masterdata"), QStringLiteral("tournaments"),
                                         QStringLiteral("venues"),     QStringLiteral("scoreboard"),
                                         QStringLiteral("helpers"),    QStringLiteral("events"),
                                         QStringLiteral("challenges")};
  return keys;
}

QString moduleAreaLabel(const AppLocalizations& l10n, const QString& key) {
  using namespace texts::shared;
  if (key == QLatin1String("masterdata")) return l10n(moduleMasterdata);
  if (key == QLatin1String("tournaments")) return l10n(moduleTournaments);
  if (key == QLatin1String("venues")) return l10n(moduleVenues);
  if (key == QLatin1String("scoreboard")) return l10n(moduleScoreboard);
  if (key == QLatin1String("helpers")) return l10n(moduleHelpers);
  if (key == QLatin1String("events")) return l10n(moduleEvents);
  if (key == QLatin1String("challenges")) return l10n(moduleChallenges);
  return key;
}

char32_t moduleAreaIcon(const QString& key) {
  if (key == QLatin1String("masterdata")) return kit::icons::badge;
  if (key == QLatin1String("tournaments")) return kit::icons::trophy;
  if (key == QLatin1String("venues")) return kit::icons::place;
  if (key == QLatin1String("scoreboard")) return kit::icons::tv;
  if (key == QLatin1String("helpers")) return kit::icons::volunteer;
  if (key == QLatin1String("events")) return kit::icons::event;
  if (key == QLatin1String("challenges")) return kit::icons::flag;
  return kit::icons::tune;
}

}  // namespace kx
