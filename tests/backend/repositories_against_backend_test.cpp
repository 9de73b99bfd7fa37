// The master-data repositories through the real client against the local
// gateway: join codes go out trimmed and upper-cased, and the backend's
// refusals reach the caller word for word.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFuture>
#include <QUuid>

#include "backend_fixture.h"
#include "core/repositories/backend_client_access.h"
#include "core/repositories/organizations_repository.h"
#include "core/sync/backend/auth_client.h"
#include "support/event_loop.h"
#include "support/temp_db.h"

using namespace kx;
using kx::test::LocalBackend;
using kx::test::newId;

namespace {

// One signed-up account with a client of its own, so two members can act in one test without
// sharing a session. The client must outlive any BackendClientAccess made from it, which receives
// only the raw pointer. uid stays empty when the sign-up fails.
struct RepositoryMember {
  std::unique_ptr<backend::BackendClient> client;
  QString uid;
};

// Signs up through the client, then adds the users row by SQL, which ties the account to a club.
// With nullopt the organization is stored as NULL, which makes a newcomer who is free to join.
RepositoryMember signedUpMember(const std::optional<QString>& org) {
  RepositoryMember m;
  m.client = std::make_unique<backend::BackendClient>(LocalBackend::config());
  const QString email = QStringLiteral("m-") + newId().left(8) + QStringLiteral("@club.test");
  bool done = false;
  m.client->auth().signUp(email, QStringLiteral("pw-123456"), Json::object(),
                          [&](const std::optional<backend::Session>& s, const std::optional<backend::BackendError>&) {
                            if (s) m.uid = s->userId();
                            done = true;
                          });
  kx::test::waitUntil([&] { return done; }, 15000);
  EXPECT_FALSE(m.uid.isEmpty());
  LocalBackend::sql(QStringLiteral("INSERT INTO users (id, organization_id, supabase_user_id, username, email, role, "
                                   "created_at, updated_at) VALUES ($1, $2, $3, $4, $5, 0, now(), now())"),
                    {newId(), org, m.uid, QStringLiteral("u-") + newId().left(10), email});
  return m;
}

QString refusalOf(QFuture<QString> f) {
  // Waiting here keeps the event loop turning. Calling result() on an unfinished future would
  // block the thread instead. The result is discarded: success gives an empty string, a KxError
  // its message.
  kx::test::waitUntil([&] { return f.isFinished(); }, 15000);
  try {
    f.result();
  } catch (const KxError& e) {
    return e.message();
  }
  return {};
}

}  // namespace

TEST(RepositoriesAgainstBackend, JoinByCode) {
  const QString club = newId(), other = newId();
  // For example J1A2B3. It is stored in upper case, so the later attempt with " j1a2b3 " succeeds
  // only if the spaces are cut and the letters raised.
  const QString code = QStringLiteral("J") + newId().left(5).toUpper();
  for (const auto& [id, name] :
       {std::pair{club, QStringLiteral("Club J")}, std::pair{other, QStringLiteral("Club K")}}) {
    LocalBackend::sql(
        QStringLiteral("INSERT INTO organizations (id, name, created_at, updated_at) VALUES ($1, $2, now(), now())"),
        {id, name});
  }
  LocalBackend::sql(QStringLiteral("UPDATE organizations SET join_code = $1 WHERE id = $2"), {code, club});
  kx::test::TempDb db(&db::AppDatabase::directSync);

  RepositoryMember newcomer = signedUpMember(std::nullopt);
  BackendClientAccess access(newcomer.client.get());
  OrganizationsRepository orgs(*db, &access);
  EXPECT_EQ(refusalOf(orgs.joinByCode(QStringLiteral("   "))), "invalid_join_code");
  EXPECT_EQ(refusalOf(orgs.joinByCode(QStringLiteral("NOPE99"))), "invalid_join_code");
  EXPECT_EQ(refusalOf(orgs.joinByCode(QStringLiteral(" ") + code.toLower() + QStringLiteral(" "))), QString());
  EXPECT_EQ(LocalBackend::sqlValue(QStringLiteral("SELECT organization_id FROM users WHERE supabase_user_id = $1"),
                                   {newcomer.uid}),
            club);

  RepositoryMember elsewhere = signedUpMember(other);
  BackendClientAccess otherAccess(elsewhere.client.get());
  OrganizationsRepository otherOrgs(*db, &otherAccess);
  // The code is the valid one the newcomer just used, so only the membership in the other club can
  // cause this refusal.
  EXPECT_EQ(refusalOf(otherOrgs.joinByCode(code)), "already_in_other_organization");

  // A null client takes the place of a missing cloud connection; the code itself would be valid.
  BackendClientAccess noCloud(nullptr);
  OrganizationsRepository offline(*db, &noCloud);
  EXPECT_EQ(refusalOf(offline.joinByCode(code)), "cloud_disabled");
}
