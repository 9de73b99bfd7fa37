#pragma once
// Accounts and clubs on the local backend for the tests: signed-up accounts
// with their own client, organisations and user rows made as the superuser.
#include <QString>
#include <memory>
#include <optional>

#include "core/sync/backend/auth_client.h"
#include "core/sync/backend/backend_client.h"
#include "core/util/json.h"

namespace kx::test {

struct Account {
  std::unique_ptr<kx::backend::BackendClient> client;
  QString email, uid, rowId, playerId;
};

struct SessionResult {
  std::optional<kx::backend::Session> session;
  std::optional<kx::backend::BackendError> error;
  bool done = false;
};
SessionResult awaitSession(const std::function<void(kx::backend::SessionCallback)>& call);

Account signUp(const QString& name = QString(), const kx::Json& meta = kx::Json::object());
QString makeOrg(const QString& name);
// The account's user row in `org` with `role`; with a player, the player row too.
void addUserRow(Account& a, const std::optional<QString>& org, int role, bool withPlayer = false,
                const std::optional<QString>& modulePermissions = std::nullopt);
// The row with the creation and change times a client sends.
inline kx::Json stamps(kx::Json row) {
  row["created_at"] = "2026-01-01T00:00:00Z";
  row["updated_at"] = "2026-01-01T00:00:00Z";
  return row;
}
kx::backend::BackendResponse rpc(Account& a, const QString& name, const kx::Json& params = kx::Json::object());

// The server time `seconds` from now, as a client writes it.
QString isoIn(qint64 seconds);
constexpr qint64 kDay = 86400;
// A row of `table` with every required column filled (text "x", numbers
// `number`, now, false), a new id unless `values` names one, then `values`.
kx::Json requiredRow(const QString& table, const QString& org, const kx::Json& values, int number);
// As requiredRow, and every required reference the values leave out names a
// real row of `org` made for it by makeRow (with its own parents in turn).
kx::Json rowWithParents(const QString& table, const QString& org, const kx::Json& values, int number = 0);
// Writes a row as the server's superuser (no row rules, no checks of a
// device's write): rowWithParents' row; answers its id.
QString makeRow(const QString& table, const QString& org, const kx::Json& values = kx::Json::object(), int number = 0);

// Two clubs: A with an admin and a member, B with a member.
struct TwoClubs {
  QString orgA, orgB;
  Account adminA, memberA, memberB;
  TwoClubs();
};

}  // namespace kx::test
