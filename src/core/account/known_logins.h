#pragma once
// The logins that signed in successfully on this device (newest first, at
// most 20) and the logo of the organisation signed into last.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "core/db/tables/organizations.h"
#include "core/db/tables/players.h"
#include "core/db/tables/users.h"

namespace kx {
class PreferenceStore;
}

namespace kx::account {

inline const QString kKnownLoginsKey = QStringLiteral("auth.knownLogins");
inline const QString kCachedOrgLogoKey = QStringLiteral("auth.cachedOrgLogo");
constexpr int kMaxKnownLogins = 20;

// The stored list: missing, unreadable or non-array values give an empty list,
// non-string elements are skipped; `skipBlank` also drops texts that are blank
// after trimming (the list shown), while the kept entries stay as stored.
QStringList readKnownLogins(const PreferenceStore& store, bool skipBlank);
// Moves `login` (already trimmed) to the front, keeping case-distinct entries
// apart, and keeps 20. Failures are ignored.
void rememberKnownLogin(PreferenceStore& store, const QString& login);

struct KnownLogin {
  QString login;
  std::optional<db::Player> player;
};

using UserByLogin = std::function<std::optional<db::User>(const QString& login)>;
using PlayerById = std::function<std::optional<db::Player>(const QString& id)>;
// The shown list with each login's linked player; a failed lookup gives no
// player for that entry only, any other failure an empty list.
std::vector<KnownLogin> loadKnownLogins(const PreferenceStore& store, const UserByLogin& findUser,
                                        const PlayerById& findPlayer);
// The entry whose login equals the trimmed field text exactly (case included).
const KnownLogin* knownLoginFor(const std::vector<KnownLogin>& logins, const QString& fieldText);

using OrganizationById = std::function<std::optional<db::Organization>(const QString& id)>;
// After a sign-in: without an organisation the stored logo stays; an
// organisation with a logo stores it, one without removes the key.
void persistCachedOrgLogo(PreferenceStore& store, const std::optional<QString>& organizationId,
                          const OrganizationById& findOrganization);
// The decoded stored logo; none when absent or not an image.
std::optional<QByteArray> loadCachedOrgLogo(const PreferenceStore& store);

}  // namespace kx::account
