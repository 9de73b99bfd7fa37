/*
 * Gives synchroniser tests a backend and a clock that they control completely. Each upsert,
 * update, remove or fetch goes through check, which records it and may refuse it before a table is
 * touched, and done runs before the call returns. Writes stamp rows and tombstones from one shared
 * counter, and fetch filters, sorts and slices by those stamps as the pull's cursor asks.
 * FakeScheduler holds timers until advance moves its own separate time past them.
 */
#pragma once
// An in-memory backend behind the synchroniser's interface: tables with the
// server's synced_at beside the writer's updated_at, the deletions feed,
// recorded requests and scripted refusals. Answers synchronously.
#include <QHash>
#include <QStringList>
#include <deque>
#include <map>

#include "core/db/app_database.h"
#include "core/sync/sync_remote.h"
#include "support/required_row.h"

namespace kx::test {

// Which fields are filled depends on kind: an upsert has only a body, an update a body and one id,
// a remove only ids, a fetch only the page, with its table name copied to table.
struct FakeRequest {
  QString kind;  // "upsert", "update", "remove", "fetch"
  QString table;
  Json body;
  QStringList ids;
  sync::RemotePage page;
};

class FakeRemote : public sync::SyncRemote {
 public:
  // Only reported through hasSession; the request methods answer whatever it says.
  bool session = true;
  std::vector<FakeRequest> requests;
  // Asked before each request; a refusal answers it instead.
  std::function<std::optional<sync::BackendError>(const FakeRequest&)> refuse;
  // Rows by table and id; synced_at is the server's, a rising counter.
  std::map<QString, std::map<QString, Json>> tables;
  std::vector<Json> tombstones;
  bool tombstoneFeed = true;
  int clock = 0;
  std::function<void()> onChange;
  std::function<void(sync::RemoteAuthEvent)> authListener;
  int subscribeCalls = 0;

  // Zero-padded to six digits so that comparing the text gives the order of the numbers: 7 ends in
  // .000007Z and 12 in .000012Z. This holds up to 999999.
  static QString stamp(int n) { return QStringLiteral("2026-01-01T00:00:00.%1Z").arg(n, 6, 10, QLatin1Char('0')); }
  // A server-side write: the row gets the server's time as synced_at, and as
  // updated_at when the writer gave none or only the old one (as the trigger does).
  void put(const QString& table, Json row, std::optional<int> at = std::nullopt) {
    // An explicit time leaves the counter alone, so a test can give many rows one time; without it
    // the write takes the next tick.
    const std::string now = stamp(at ? *at : ++clock).toStdString();
    const QString id = QString::fromStdString(row["id"].get<std::string>());
    const auto old = tables[table].find(id);
    // An upsert whose body lacks updated_at arrives with the stored one merged in, so an equal
    // value means that the writer gave no new time.
    const bool oldStamp = old != tables[table].end() && old->second.contains("updated_at") &&
                          row.contains("updated_at") && old->second["updated_at"] == row["updated_at"];
    row["synced_at"] = now;
    if (!row.contains("updated_at") || row["updated_at"].is_null() || oldStamp) row["updated_at"] = now;
    // Replaces the whole row; a caller that wants to keep stored columns has to merge them first,
    // as upsert does.
    tables[table][id] = row;
  }
  void serverDelete(const QString& table, const QString& id) {
    tables[table].erase(id);
    // Numbered from 1 by the feed's length, so ids rise with deleted_at and can break ties in
    // fetch.
    tombstones.push_back({{"id", int(tombstones.size()) + 1},
                          {"table_name", table.toStdString()},
                          {"row_id", id.toStdString()},
                          {"deleted_at", stamp(++clock).toStdString()}});
  }
  // Counts refused requests too, since check records before it asks refuse.
  int count(const QString& kind) const {
    int n = 0;
    for (const auto& r : requests) n += r.kind == kind;
    return n;
  }

  bool hasSession() const override { return session; }
  void upsert(const QString& table, const Json& rows, sync::RemoteDone done) override {
    FakeRequest r{"upsert", table, rows, {}, {}};
    if (auto e = check(r)) return done(e);
    // One tick for the whole batch: its rows share a synced_at, like rows of one server
    // transaction.
    const int at = ++clock;
    Json list = rows.is_array() ? rows : Json::array({rows});
    QSet<QString> seen;
    // The whole batch is checked before a row is written: ids a, b, a are refused at the third,
    // and neither a nor b is stored.
    for (const auto& row : list) {
      const QString id = QString::fromStdString(row["id"].get<std::string>());
      if (seen.contains(id))
        return done(sync::BackendError(sync::BackendError::Kind::Rest, 500, "21000",
                                       "ON CONFLICT DO UPDATE command cannot affect row a second time"));
      seen.insert(id);
    }
    for (const auto& row : list) {
      // A new id yields null here, which becomes an empty object; for a known one, stored columns
      // that the body omits survive.
      Json merged = tables[table][QString::fromStdString(row["id"].get<std::string>())];
      if (merged.is_null()) merged = Json::object();
      for (auto it = row.begin(); it != row.end(); ++it) merged[it.key()] = it.value();
      put(table, merged, at);
    }
    done(std::nullopt);
  }
  void update(const QString& table, const QString& id, const Json& values, sync::RemoteDone done) override {
    FakeRequest r{"update", table, values, {id}, {}};
    if (auto e = check(r)) return done(e);
    done(std::nullopt);
  }
  void remove(const QString& table, const QStringList& ids, sync::RemoteDone done) override {
    FakeRequest r{"remove", table, {}, ids, {}};
    if (auto e = check(r)) return done(e);
    // An id the table does not hold leaves no tombstone, and the request still succeeds.
    for (const auto& id : ids)
      if (tables[table].count(id)) serverDelete(table, id);
    done(std::nullopt);
  }
  void fetch(const sync::RemotePage& page, sync::RemoteRowsDone done) override {
    FakeRequest r{"fetch", page.table, {}, {}, page};
    if (auto e = check(r)) return done(e, Json::array());
    std::vector<Json> rows;
    if (page.table == QLatin1String("sync_tombstones")) {
      if (!tombstoneFeed)
        return done(sync::BackendError(sync::BackendError::Kind::Rest, 404, "PGRST205", "no table"), Json::array());
      rows = tombstones;
    } else {
      for (const auto& [id, row] : tables[page.table]) rows.push_back(row);
    }
    const std::string col = page.cursorColumn.toStdString(), at = page.at.toStdString();
    // Tombstone ids are numbers and row ids text, while tieAfter is text: compared as text, "10"
    // would come before "9".
    auto idAfter = [&](const Json& id) {
      return id.is_number() ? id.get<double>() > page.tieAfter.toDouble()
                            : id.get<std::string>() > page.tieAfter.toStdString();
    };
    std::vector<Json> kept;
    for (const auto& row : rows) {
      // Each row must hold the cursor column as text, even when the range is All.
      const std::string v = row[col].get<std::string>();
      using R = sync::RemotePage::Range;
      // With the cursor at time 5 and id p3, TieAfter keeps the rows of time 5 with ids above p3,
      // and After those of later times; From would also bring p3 again.
      const bool keep = page.range == R::All || (page.range == R::From && v >= at) ||
                        (page.range == R::After && v > at) ||
                        (page.range == R::TieAfter && v == at && idAfter(row["id"]));
      if (keep) kept.push_back(row);
    }
    // The id settles equal times, so the order is the same for each request and offset pages
    // neither repeat nor skip a row while the data stands still.
    std::stable_sort(kept.begin(), kept.end(), [&](const Json& a, const Json& b) {
      if (a[col] != b[col]) return a[col].get<std::string>() < b[col].get<std::string>();
      return a["id"] < b["id"];
    });
    Json out = Json::array();
    // 2500 rows at a limit of 1000 give pages of 1000, 1000 and 500; an offset past the end gives
    // an empty page, not an error.
    for (qint64 i = page.offset; i < qint64(kept.size()) && i < page.offset + page.limit; ++i)
      out.push_back(kept[size_t(i)]);
    done(std::nullopt, out);
  }
  // Holds a single handler: subscribing again replaces it, and removeChannel empties it whatever
  // the channel's name.
  bool subscribeChanges(const QString&, const QStringList&, std::function<void()> handler) override {
    ++subscribeCalls;
    onChange = std::move(handler);
    return true;
  }
  void removeChannel(const QString&) override { onChange = nullptr; }
  void setAuthListener(std::function<void(sync::RemoteAuthEvent)> listener) override {
    authListener = std::move(listener);
  }

 private:
  std::optional<sync::BackendError> check(const FakeRequest& r) {
    // Recorded first, so refuse can count the request it is judging: during the second one,
    // requests.size() is 2.
    requests.push_back(r);
    if (refuse) return refuse(r);
    return std::nullopt;
  }
};

// Timers that fire only when a test says so; time is a counter in ms.
class FakeScheduler : public sync::SyncScheduler {
 public:
  struct Timer {
    int64_t due;
    int delay;
    std::function<void()> action;
  };
  int64_t now = 0;
  std::map<int, Timer> timers;
  // Keeps the delays of cancelled and fired timers as well, until a test clears it.
  std::vector<int> started;  // delays, in order
  // Handles are not reused, so cancelling a timer that has already fired erases nothing.
  int next = 1;

  int startOneShot(int delayMs, std::function<void()> action) override {
    started.push_back(delayMs);
    timers[next] = {now + delayMs, delayMs, std::move(action)};
    return next++;
  }
  void cancel(int handle) override { timers.erase(handle); }
  // Moves time on, firing every timer that falls due.
  void advance(int64_t ms) {
    const int64_t end = now + ms;
    for (;;) {
      auto best = timers.end();
      // The strict comparison lets the lower handle, the timer started earlier, go first when two
      // are due at once.
      for (auto it = timers.begin(); it != timers.end(); ++it)
        if (it->second.due <= end && (best == timers.end() || it->second.due < best->second.due)) best = it;
      if (best == timers.end()) break;
      // Time stands at the due moment while the action runs, so a timer it starts counts from
      // there: one of 40 that rearms itself fires at 40 and 80 within advance(100), and waits for
      // 120.
      now = best->second.due;
      // Taken out of the map before the call, because the action may itself start or cancel
      // timers.
      auto action = std::move(best->second.action);
      timers.erase(best);
      action();
    }
    now = end;
  }
};

// Inserts a row of `table` with every required column filled.
inline void insertMinimal(db::AppDatabase& db, const QString& table, const QString& id,
                          const QHash<QString, db::SqlValue>& values = {}) {
  test::insertRequiredRow(db, table, id, values, QStringLiteral("2026-01-01T00:00:00.000Z"));
}

// A backend row of `table` with every required column filled.
inline Json fullRow(const QString& table, const QString& id, Json extra = Json::object()) {
  Json row = Json::object();
  for (const auto& c : db::schemaTable(table)->columns) {
    const std::string k = c.sqlName.toStdString();
    // Optional columns are left out, and timestamps get the same "x" as text; a test that needs a
    // real time passes it in extra.
    if (c.sqlName == QLatin1String("id")) row[k] = id.toStdString();
    else if (!c.required()) continue;
    else if (c.kind == db::ColKind::Text || c.kind == db::ColKind::Timestamp) row[k] = "x";
    else if (c.kind == db::ColKind::Boolean) row[k] = false;
    else row[k] = 0;
  }
  // Applied last, so extra can replace a filler or the id, set a column to null, or add an
  // optional one.
  for (auto it = extra.begin(); it != extra.end(); ++it) row[it.key()] = it.value();
  return row;
}

}  // namespace kx::test
