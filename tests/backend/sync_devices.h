#pragma once
// Devices of one club against the local gateway: each its own database file,
// backend client and direct synchroniser, recording what it asked the server.
#include <gtest/gtest.h>

#include <QSet>
#include <QUuid>
#include <algorithm>
#include <tuple>

#include "backend_fixture.h"
#include "core/db/row_links.h"
#include "core/sync/backend/auth_client.h"
#include "core/sync/backend_sync_remote.h"
#include "core/sync/supabase_direct_sync.h"
#include "core/sync/sync_config.h"
#include "core/sync/sync_tracking_schema.h"
#include "support/event_loop.h"
#include "support/required_row.h"
#include "support/temp_db.h"

namespace kx::test {

using namespace kx::sync;

inline const QString kLocalStamp = QStringLiteral("2026-03-01T10:00:00.000Z");

// Passes every call on to the real backend and notes what was asked and,
// for reads, how many rows came back.
class RecordingRemote : public SyncRemote {
 public:
  struct Request {
    QString kind;  // "upsert", "update", "remove", "fetch"
    QString table;
    size_t rows = 0;  // rows sent (writes) or received (reads)
  };
  explicit RecordingRemote(SyncRemote& inner) : inner_(inner) {}
  std::vector<Request> requests;

  std::vector<Request> of(const QString& kind, const QString& table = {}) const {
    std::vector<Request> out;
    for (const auto& r : requests)
      if (r.kind == kind && (table.isEmpty() || r.table == table)) out.push_back(r);
    return out;
  }
  std::vector<size_t> fetchedRows(const QString& table) const {
    std::vector<size_t> out;
    for (const auto& r : of(QStringLiteral("fetch"), table)) out.push_back(r.rows);
    return out;
  }
  std::vector<Request> writes() const {
    std::vector<Request> out;
    for (const auto& r : requests)
      if (r.kind != QLatin1String("fetch")) out.push_back(r);
    return out;
  }

  bool hasSession() const override { return inner_.hasSession(); }
  std::optional<QString> sessionUserId() const override { return inner_.sessionUserId(); }
  void upsert(const QString& table, const Json& rows, RemoteDone done) override {
    requests.push_back({QStringLiteral("upsert"), table, rows.is_array() ? rows.size() : 1});
    inner_.upsert(table, rows, std::move(done));
  }
  void upsertReturning(const QString& table, const Json& rows, const QString& columns, RemoteRowsDone done) override {
    requests.push_back({QStringLiteral("upsert"), table, rows.is_array() ? rows.size() : 1});
    inner_.upsertReturning(table, rows, columns, std::move(done));
  }
  void pushRows(const QString& table, const Json& rows, RemoteRowsDone done) override {
    requests.push_back({QStringLiteral("upsert"), table, rows.is_array() ? rows.size() : 1});
    if (loseAnswerOf.remove(table)) {
      // The server takes the rows; the device hears only that the line broke.
      inner_.pushRows(table, rows, [done = std::move(done)](const std::optional<BackendError>&, const Json&) {
        done(BackendError(BackendError::Kind::Network, 0, {}, QStringLiteral("connection closed")), Json::array());
      });
      return;
    }
    inner_.pushRows(table, rows, std::move(done));
  }
  // Tables whose next push reaches the server but whose answer is lost.
  QSet<QString> loseAnswerOf;
  void update(const QString& table, const QString& id, const Json& values, RemoteDone done) override {
    requests.push_back({QStringLiteral("update"), table, 1});
    inner_.update(table, id, values, std::move(done));
  }
  void remove(const QString& table, const QStringList& ids, RemoteDone done) override {
    requests.push_back({QStringLiteral("remove"), table, size_t(ids.size())});
    inner_.remove(table, ids, std::move(done));
  }
  void fetch(const RemotePage& page, RemoteRowsDone done) override {
    inner_.fetch(page, [this, page, done = std::move(done)](const std::optional<BackendError>& e, const Json& rows) {
      requests.push_back({QStringLiteral("fetch"), page.table, rows.size()});
      done(e, rows);
    });
  }
  void horizon(RemoteTimeDone done) override { inner_.horizon(std::move(done)); }
  bool subscribeChanges(const QString& channel, const QStringList& tables, std::function<void()> onChange) override {
    return inner_.subscribeChanges(channel, tables, std::move(onChange));
  }
  void removeChannel(const QString& channel) override { inner_.removeChannel(channel); }
  void setAuthListener(std::function<void(RemoteAuthEvent)> listener) override {
    inner_.setAuthListener(std::move(listener));
  }

 private:
  SyncRemote& inner_;
};

// A club on the server with one admin account.
struct Club {
  QString org = newId();
  QString email, uid, userRowId = newId(), username;

  Club() {
    LocalBackend::sql(QStringLiteral("INSERT INTO organizations (id, name, created_at, updated_at) "
                                     "VALUES ($1, 'Sync-Club', now(), now())"),
                      {org});
    const QString tag = newId().left(8);
    username = QStringLiteral("Max") + tag;
    email = addAccount(QStringLiteral("sync-") + tag, 1, std::nullopt, &uid, userRowId, username);
  }

  // Signs up an account and gives it a user row of the club with `role`
  // (acting for `playerId`); answers its e-mail address.
  QString addAccount(const QString& name, int role, const std::optional<QString>& playerId, QString* uidOut = nullptr,
                     const QString& rowId = newId(), QString user = {}) {
    const QString mail = name + QStringLiteral("@club.test");
    if (user.isEmpty()) user = name;
    backend::BackendClient client(LocalBackend::config());
    QString id;
    bool done = false;
    client.auth().signUp(mail, kPassword, Json::object(),
                         [&](const std::optional<backend::Session>& s, const std::optional<backend::BackendError>&) {
                           if (s) id = s->userId();
                           done = true;
                         });
    waitUntil([&] { return done; }, 15000);
    EXPECT_FALSE(id.isEmpty());
    LocalBackend::sql(
        QStringLiteral("INSERT INTO users (id, organization_id, supabase_user_id, username, email, role, "
                       "player_id, created_at, updated_at) VALUES ($1, $2, $3, $4, $5, $6, $7, now(), now())"),
        {rowId, org, id, user, mail, QString::number(role), playerId});
    if (uidOut) *uidOut = id;
    return mail;
  }
};

// A local row of `table` with every required column filled and the club's
// organisation `org`, as a repository would write it.
inline void insertRow(db::AppDatabase& db, const QString& org, const QString& table, const QString& id,
                      const QHash<QString, db::SqlValue>& values = {}) {
  QHash<QString, db::SqlValue> all = values;
  if (!all.contains(QStringLiteral("organization_id")) &&
      db::schemaTable(table)->column(QStringLiteral("organization_id")))
    all.insert(QStringLiteral("organization_id"), org);
  test::insertRequiredRow(db, table, id, all, kLocalStamp);
}

// Sets a device's clock off by `seconds`, as far as the synchroniser reads
// it: the times it notes for its changes and the now it sends with them.
// For the connection's life (a temporary trigger): again after reopening.
inline void skewDeviceClock(db::AppDatabase& db, SupabaseDirectSync& sync, int seconds) {
  const QString shift = QStringLiteral("%1%2 seconds").arg(seconds >= 0 ? "+" : "").arg(seconds);
  db.execute(QStringLiteral("CREATE TEMP TRIGGER IF NOT EXISTS kx_test_skew AFTER INSERT ON main._sync_fields BEGIN "
                            "UPDATE _sync_fields SET changed_at = strftime('%Y-%m-%dT%H:%M:%fZ', NEW.changed_at, '") +
             shift + QStringLiteral("') WHERE tbl = NEW.tbl AND row_id = NEW.row_id AND col = NEW.col; END"));
  db::AppDatabase* raw = &db;
  sync.setDeviceClock([raw, shift] {
    return db::toText(raw->select(QStringLiteral("SELECT strftime('%Y-%m-%dT%H:%M:%fZ', 'now', ?)"), {shift}).scalar());
  });
}

// Notes the changes a device has not sent yet as made `minutes` earlier. The
// server reads a device's times of change against the device's clock at
// sending, so a change counts as later by the time its delivery took, which
// on a busy machine is seconds: changes whose order a test looks at are put
// minutes apart, beyond any delivery.
inline void backdateUnsent(db::AppDatabase& db, int minutes) {
  db.execute(QStringLiteral("UPDATE _sync_fields SET changed_at = strftime('%Y-%m-%dT%H:%M:%fZ', changed_at, ?)"),
             {QStringLiteral("-%1 minutes").arg(minutes)});
}

// One device: its own database file, backend client and synchroniser.
struct Device {
  kx::test::TempDb db{&db::AppDatabase::directSync};
  backend::BackendClient client{LocalBackend::config()};
  BackendSyncRemote remote{client};
  RecordingRemote recorder{remote};
  QtSyncScheduler scheduler;
  SupabaseDirectSync sync{*db, recorder, scheduler};
  QString org;

  explicit Device(const Club& club, bool signIn = true) : org(club.org) {
    SyncTrackingSchema::ensureInstalled(*db);
    if (signIn) signInAs(club.email);
  }
  void signInAs(const QString& email) {
    bool done = false;
    client.auth().signInWithPassword(email, kPassword, [&](auto&&, auto&&) { done = true; });
    waitUntil([&] { return done; }, 15000);
    ASSERT_TRUE(client.auth().session());
  }
  // One cycle, waited for; answers the status after it.
  SupabaseSyncStatus cycle() {
    bool done = false;
    sync.syncNow([&] { done = true; });
    EXPECT_TRUE(waitUntil([&] { return done; }, 60000));
    return sync.status();
  }
  SupabaseSyncStatus cleanCycle() {
    auto s = cycle();
    EXPECT_FALSE(s.lastError) << s.lastError.value_or(QString()).toStdString();
    return s;
  }

  // A local row of `table` with every required column filled and the club's
  // organisation, as a repository would write it.
  void insert(const QString& table, const QString& id, const QHash<QString, db::SqlValue>& values = {}) {
    insertRow(*db, org, table, id, values);
  }
  // As insert, and every required reference the values leave out names a
  // row made here before it (with its own parents in turn): the server takes
  // no row naming one the club never held.
  void insertWithParents(const QString& table, const QString& id, QHash<QString, db::SqlValue> values = {}) {
    const db::TableInfo* t = db::schemaTable(table);
    for (const auto& r : db::rowReferences()) {
      if (r.table != table || values.contains(r.column)) continue;
      const auto* c = t->column(r.column);
      if (!c || !c->required()) continue;
      const QString parent = newId();
      insertWithParents(r.target, parent);
      values.insert(r.column, parent);
    }
    insert(table, id, values);
  }
  void addPlayer(const QString& id, const QString& first, const QString& last = QStringLiteral("L")) {
    insert(QStringLiteral("players"), id, {{"first_name", first}, {"last_name", last}});
  }
  // The club's players as "id=first last", by id.
  QStringList players() {
    QStringList out;
    for (const auto& r : db->select(QStringLiteral("SELECT id, first_name, last_name FROM players "
                                                   "WHERE organization_id = ? ORDER BY id"),
                                    {org})
                             .rows_)
      out << db::toText(r[0]) + '=' + db::toText(r[1]) + ' ' + db::toText(r[2]);
    return out;
  }
  int64_t count(const QString& sql, const db::SqlArgs& args = {}) { return db::toInt(db->select(sql, args).scalar()); }
  int64_t pending() { return SyncTrackingSchema::pendingCount(*db); }
};

// A ladder's seat plan as a plan: every position from 1 once, every seat
// once, and the positions in the order of the seats (row, then slot): the
// fields of each row from one plan, never mixed from two. Empty when whole.
inline QStringList seatPlanFaults(const std::vector<std::tuple<QString, int, int, int>>& seats) {
  QStringList faults;
  std::vector<std::tuple<int, int, int, QString>> bySeat;  // row, slot, position, player
  QSet<int> positions;
  QSet<QString> places;
  for (const auto& [player, pos, row, slot] : seats) {
    if (positions.contains(pos)) faults << QStringLiteral("two players at #%1").arg(pos);
    positions.insert(pos);
    const QString place = QStringLiteral("%1.%2").arg(row).arg(slot);
    if (places.contains(place)) faults << QStringLiteral("two players on seat %1").arg(place);
    places.insert(place);
    bySeat.emplace_back(row, slot, pos, player);
  }
  for (int p = 1; p <= int(seats.size()); ++p)
    if (!positions.contains(p)) faults << QStringLiteral("nobody at #%1").arg(p);
  std::sort(bySeat.begin(), bySeat.end());
  for (size_t i = 0; i < bySeat.size(); ++i)
    if (std::get<2>(bySeat[i]) != int(i) + 1)
      faults << QStringLiteral("#%1 sits at %2.%3")
                    .arg(std::get<2>(bySeat[i]))
                    .arg(std::get<0>(bySeat[i]))
                    .arg(std::get<1>(bySeat[i]));
  return faults;
}
inline std::vector<std::tuple<QString, int, int, int>> serverSeatsOf(const QString& ladder) {
  std::vector<std::tuple<QString, int, int, int>> out;
  for (const auto& r : LocalBackend::sql(QStringLiteral("SELECT player_id, current_position, current_row, "
                                                        "current_slot FROM tournament_players WHERE tournament_id = "
                                                        "$1 ORDER BY player_id"),
                                         {ladder}))
    out.emplace_back(*r[0], r[1]->toInt(), r[2]->toInt(), r[3]->toInt());
  return out;
}
inline std::vector<std::tuple<QString, int, int, int>> deviceSeatsOf(db::AppDatabase& d, const QString& ladder) {
  std::vector<std::tuple<QString, int, int, int>> out;
  for (const auto& r : d.select(QStringLiteral("SELECT player_id, current_position, current_row, current_slot "
                                               "FROM tournament_players WHERE tournament_id = ? ORDER BY player_id"),
                                {ladder})
                           .rows_)
    out.emplace_back(db::toText(r[0]), int(db::toInt(r[1])), int(db::toInt(r[2])), int(db::toInt(r[3])));
  return out;
}

// What a seeded run counted, as "name=count" in order of the names.
inline QString countsText(const QHash<QString, int>& counts) {
  QStringList out;
  for (auto it = counts.constBegin(); it != counts.constEnd(); ++it)
    out << it.key() + '=' + QString::number(it.value());
  out.sort();
  return out.join(QStringLiteral(", "));
}

}  // namespace kx::test
