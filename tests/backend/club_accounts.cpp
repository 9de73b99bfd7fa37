/*
 * Sets up accounts, clubs and rows for the backend tests. An account goes through the real sign-up
 * of its own client, while clubs, user rows and player rows are written straight to the database
 * with SQL. signUp has to run before addUserRow, because the user row stores the uid that the
 * sign-up left in the Account. requiredRow, rowWithParents and makeRow build on one another: the
 * first fills columns from the schema, the second replaces required references with rows made by
 * makeRow, and makeRow inserts the outcome, so parents are written before the row that names them.
 */
#include "club_accounts.h"

#include <QUuid>
#include <gtest/gtest.h>

#include "backend_fixture.h"
#include "core/db/app_database.h"
#include "core/db/row_links.h"
#include "core/sync/backend/auth_client.h"
#include "support/event_loop.h"

using namespace kx::backend;

namespace kx::test {

SessionResult awaitSession(const std::function<void(SessionCallback)>& call) {
  SessionResult out;
  call([&](const std::optional<Session>& s, const std::optional<BackendError>& e) {
    out.session = s;
    out.error = e;
    out.done = true;
  });
  // After 15 seconds without an answer the expectation fails, but the caller still gets a result,
  // with done false and neither session nor error.
  waitUntil([&] { return out.done; }, 15000);
  EXPECT_TRUE(out.done);
  return out;
}

Account signUp(const QString& name, const Json& meta) {
  Account a;
  a.client = std::make_unique<BackendClient>(LocalBackend::config());
  // The six characters of a fresh id let one name sign up repeatedly on the same server; an empty
  // name is replaced by eight characters of another id.
  a.email =
      (name.isEmpty() ? newId().left(8) : name) + QStringLiteral("-") + newId().left(6) + QStringLiteral("@club.test");
  auto r = awaitSession([&](SessionCallback cb) { a.client->auth().signUp(a.email, kPassword, meta, cb); });
  EXPECT_TRUE(r.session.has_value()) << (r.error ? r.error->message().toStdString() : "");
  if (r.session) a.uid = r.session->userId();
  return a;
}

QString makeOrg(const QString& name) {
  const QString id = newId();
  LocalBackend::sql(
      QStringLiteral("INSERT INTO organizations (id, name, created_at, updated_at) VALUES ($1, $2, now(), now())"),
      {id, name});
  return id;
}

void addUserRow(Account& a, const std::optional<QString>& org, int role, bool withPlayer,
                const std::optional<QString>& modulePermissions) {
  a.rowId = newId();
  // The player goes in first, since the user row below names it in player_id.
  if (withPlayer) {
    a.playerId = newId();
    LocalBackend::sql(
        QStringLiteral("INSERT INTO players (id, organization_id, first_name, last_name, created_at, updated_at) "
                       "VALUES ($1, $2, 'P', $3, now(), now())"),
        {a.playerId, org, a.email});
  }
  LocalBackend::sql(QStringLiteral("INSERT INTO users (id, organization_id, supabase_user_id, username, email, role, "
                                   "player_id, module_permissions, created_at, updated_at) "
                                   "VALUES ($1, $2, $3, $4, $5, $6::int, $7, $8, now(), now())"),
                    {a.rowId, org, a.uid, QStringLiteral("u-") + a.rowId.left(12), a.email, QString::number(role),
                     withPlayer ? std::optional<QString>(a.playerId) : std::nullopt, modulePermissions});
}

BackendResponse rpc(Account& a, const QString& name, const Json& params) {
  return await([&](BackendCallback cb) { a.client->rpc(name, params, cb); });
}

TwoClubs::TwoClubs() {
  orgA = makeOrg(QStringLiteral("Club A"));
  orgB = makeOrg(QStringLiteral("Club B"));
  adminA = signUp(QStringLiteral("admina"));
  memberA = signUp(QStringLiteral("membera"));
  memberB = signUp(QStringLiteral("memberb"));
  addUserRow(adminA, orgA, 1);
  addUserRow(memberA, orgA, 0);
  addUserRow(memberB, orgB, 0);
}

QString isoIn(qint64 seconds) {
  // The Z is literal text in the format and is true only because the time is taken in UTC.
  // Negative seconds give a time in the past.
  return QDateTime::currentDateTimeUtc().addSecs(seconds).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzzZ"));
}

Json requiredRow(const QString& table, const QString& org, const Json& values, int number) {
  Json row = Json::object();
  for (const auto& c : db::schemaTable(table)->columns) {
    // Optional columns are left out, except organization_id, which is filled even where it may be
    // NULL. The id is left for the end, so that `values` can name it.
    if ((!c.required() && c.sqlName != QLatin1String("organization_id")) || c.sqlName == QLatin1String("id")) continue;
    const std::string name = c.sqlName.toStdString();
    if (c.sqlName == QLatin1String("organization_id")) row[name] = org.toStdString();
    else if (c.kind == db::ColKind::Text) row[name] = "x";
    else if (c.kind == db::ColKind::Timestamp) row[name] = isoIn(0).toStdString();
    else if (c.kind == db::ColKind::Real) row[name] = 1.0;
    else if (c.kind == db::ColKind::Boolean) row[name] = false;
    else row[name] = number;
  }
  for (auto it = values.begin(); it != values.end(); ++it) row[it.key()] = it.value();
  if (!row.contains("id")) row["id"] = newId().toStdString();
  return row;
}

Json rowWithParents(const QString& table, const QString& org, const Json& values, int number) {
  Json row = requiredRow(table, org, values, number);
  const db::TableInfo* t = db::schemaTable(table);
  for (const auto& r : db::rowReferences()) {
    if (r.table != table || values.contains(r.column.toStdString())) continue;
    const auto* c = t->column(r.column);
    // The filler from requiredRow is replaced by the parent's id. Optional references stay as they
    // are, so the recursion ends at tables without required ones.
    if (c && c->required()) row[r.column.toStdString()] = makeRow(r.target, org, Json::object(), number).toStdString();
  }
  return row;
}

QString makeRow(const QString& table, const QString& org, const Json& values, int number) {
  const Json row = rowWithParents(table, org, values, number);
  QStringList cols;
  for (auto it = row.begin(); it != row.end(); ++it)
    cols << QLatin1Char('"') + QString::fromStdString(it.key()) + QLatin1Char('"');
  // Selecting the named columns instead of * lets a column missing from the row take its table
  // default; jsonb_populate_record would give it NULL.
  LocalBackend::sql(
      QStringLiteral("INSERT INTO public.%1 (%2) SELECT %2 FROM jsonb_populate_record(NULL::public.%1, $1::jsonb)")
          .arg(table, cols.join(QStringLiteral(", "))),
      {QString::fromStdString(row.dump())});
  return QString::fromStdString(row["id"].get<std::string>());
}

}  // namespace kx::test
