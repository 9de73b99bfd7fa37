#include "core/sync/sync_push_service.h"

#include <algorithm>
#include <set>

#include <QDebug>
#include <QSet>
#include <QTimer>

#include "core/db/row_links.h"
#include "core/diagnostics/error_log.h"
#include "core/sync/held_rows.h"
#include "core/sync/refused_changes.h"
#include "core/sync/row_subject.h"
#include "core/sync/sync_pull_service.h"

namespace kx::sync {

// One request of a run: its entries and, for upserts, the rows read for it
// with the field times they carry.
struct SyncPushService::Request {
  std::vector<OutboxOp> run;
  Json rows = Json::array();
  std::vector<FieldTime> sent;
  QStringList sentIds;
  std::optional<BackendError> readError;
};

struct SyncPushService::Flush {
  FlushDone done;
  FlushResult result;
  std::vector<std::vector<OutboxOp>> runs;
  size_t run = 0;
  // Row-by-row retry of the current run: one group per distinct row id.
  std::vector<std::vector<OutboxOp>> groups;
  // The field times sent with the row-by-row request under way, and its rows.
  std::vector<FieldTime> sent;
  QStringList sentIds;
  // Entries of the page were undone: the rest of it is read anew.
  bool reread = false;
  // How often a row was sent again after the rows it names, this flush; a
  // chain of rows each naming one made after it goes again for each link.
  QHash<QString, int> sentLast;
  // The request under way; the one after it, read while the server works,
  // and the runs of the next page when it is the first of them.
  std::shared_ptr<Request> current, next;
  bool waiting = false;  // for the answer to `current`
  std::vector<std::vector<OutboxOp>> nextRuns;
  // While a request is being settled the one sent ahead of it may answer:
  // its answer waits until the settling is done.
  bool settling = false;
  struct Answer {
    std::optional<BackendError> error;
    Json kept;
  };
  std::optional<Answer> held;
  SyncFailure failure;  // settling failed while a request was under way
};

namespace {

// One group per distinct row id, in the order of first appearance. The
// backend refuses a bulk upsert naming one id twice, so a run never may.
std::vector<std::vector<OutboxOp>> groupById(const std::vector<OutboxOp>& run) {
  std::vector<std::vector<OutboxOp>> groups;
  QHash<QString, size_t> at;
  for (const auto& op : run) {
    auto it = at.constFind(op.rowId);
    if (it == at.constEnd()) {
      at.insert(op.rowId, groups.size());
      groups.push_back({op});
    } else {
      groups[*it].push_back(op);
    }
  }
  return groups;
}

// The server admits a club's rows only from its members, so the rows that make
// someone a member (organisations, users) must reach it before the rest of the
// page: first-run setup writes the player before the user row. The rows are read
// fresh at push time, so an earlier upsert sends the same state; a table with a
// delete in the page keeps its order, since delete-then-recreate must stay so.
void membershipFirst(std::vector<OutboxOp>& page) {
  auto isMembership = [](const QString& t) {
    return t == QLatin1String("organizations") || t == QLatin1String("users");
  };
  QSet<QString> deleted;
  for (const auto& op : page)
    if (op.op == QLatin1String("delete")) deleted.insert(op.tbl);
  std::stable_partition(page.begin(), page.end(),
                        [&](const OutboxOp& op) { return isMembership(op.tbl) && !deleted.contains(op.tbl); });
}

// A game goes before the seat moves written with it, so that a game the
// server refuses (its challenge has a result already) takes its moves along
// before they are sent.
// A processed deadline likewise goes before the seats of its plan.
void gamesBeforeTheirSeats(std::vector<OutboxOp>& page) {
  for (size_t i = 1; i < page.size(); ++i) {
    if ((page[i].tbl != QLatin1String("games") && page[i].tbl != QLatin1String("tournament_deadlines")) ||
        page[i].op != QLatin1String("upsert"))
      continue;
    size_t j = i;
    while (j > 0 && page[j - 1].tbl == QLatin1String("tournament_players") && page[j - 1].op == QLatin1String("upsert"))
      --j;
    if (j < i)
      std::rotate(page.begin() + std::ptrdiff_t(j), page.begin() + std::ptrdiff_t(i),
                  page.begin() + std::ptrdiff_t(i) + 1);
  }
}

QString rowKey(const QString& table, const QString& id) { return table + QLatin1Char('/') + id; }

// Whether a delete of one of the tables must keep its place against a change
// of the other: the same table, or one names the other's rows.
bool linkedTables(const QString& a, const QString& b) {
  static const QSet<QString> linked = [] {
    QSet<QString> out;
    for (const auto& r : db::rowReferences()) {
      out.insert(r.table + QLatin1Char(' ') + r.target);
      out.insert(r.target + QLatin1Char(' ') + r.table);
    }
    return out;
  }();
  return a == b || linked.contains(a + QLatin1Char(' ') + b);
}

bool isMembershipTable(const QString& t) { return t == QLatin1String("organizations") || t == QLatin1String("users"); }

// The page in the order it is sent: every row after the rows of the page it
// names, the changes of one row, and a delete and the changes of tables
// linked to its table, in the order they were made, and a game (or a
// processed deadline) before the seat moves written with it; within that, the entries of one table and kind
// are brought together so that they go as one request. `named[i]`: the rows
// (rowKey) that entry i's row names. The rows that make someone a member
// stay in front (membershipFirst).
std::vector<OutboxOp> parentsFirst(const std::vector<OutboxOp>& page, const std::vector<QSet<QString>>& named) {
  const size_t n = page.size();
  size_t front = 0;
  while (front < n && isMembershipTable(page[front].tbl) && page[front].op == QLatin1String("upsert")) ++front;
  std::vector<std::vector<size_t>> after(n);
  std::vector<int> waiting(n, 0);
  auto edge = [&](size_t from, size_t to) {
    after[from].push_back(to);
    ++waiting[to];
  };
  QHash<QString, std::vector<size_t>> upsertsOf;
  QHash<QString, size_t> lastOfRow;
  std::vector<size_t> deletes;
  for (size_t j = front; j < n; ++j) {
    const QString key = rowKey(page[j].tbl, page[j].rowId);
    const auto last = lastOfRow.constFind(key);
    if (last != lastOfRow.constEnd()) edge(*last, j);
    lastOfRow.insert(key, j);
    if (page[j].op == QLatin1String("upsert")) upsertsOf[key].push_back(j);
    else deletes.push_back(j);
  }
  if (!deletes.empty()) {
    // the tables of the page by number, and which are linked
    QHash<QString, int> numberOf;
    std::vector<int> table(n, 0);
    QStringList tables;
    for (size_t i = front; i < n; ++i) {
      auto it = numberOf.find(page[i].tbl);
      if (it == numberOf.end()) {
        it = numberOf.insert(page[i].tbl, int(tables.size()));
        tables << page[i].tbl;
      }
      table[i] = *it;
    }
    std::vector<std::vector<bool>> linked(tables.size(), std::vector<bool>(tables.size()));
    for (qsizetype a = 0; a < tables.size(); ++a)
      for (qsizetype b = 0; b < tables.size(); ++b) linked[a][b] = linkedTables(tables[a], tables[b]);
    for (size_t d : deletes)
      for (size_t i = front; i < n; ++i)
        if (i != d && linked[table[i]][table[d]]) i < d ? edge(i, d) : edge(d, i);
  }
  for (size_t g = front; g < n; ++g) {
    if ((page[g].tbl != QLatin1String("games") && page[g].tbl != QLatin1String("tournament_deadlines")) ||
        page[g].op != QLatin1String("upsert"))
      continue;
    for (size_t k = g + 1;
         k < n && page[k].tbl == QLatin1String("tournament_players") && page[k].op == QLatin1String("upsert"); ++k)
      edge(g, k);
  }
  for (size_t j = front; j < n; ++j) {
    if (page[j].op != QLatin1String("upsert")) continue;
    const QString self = rowKey(page[j].tbl, page[j].rowId);
    for (const QString& key : named[j])
      if (key != self)
        for (size_t p : upsertsOf.value(key)) edge(p, j);
  }
  std::vector<OutboxOp> out(page.begin(), page.begin() + std::ptrdiff_t(front));
  out.reserve(n);
  std::vector<bool> done(n, false);
  // ready entries, in page order: all, and by table and kind
  std::set<size_t> ready;
  QHash<QString, std::set<size_t>> readyOf;
  auto kindOf = [&](size_t i) { return page[i].op + QLatin1Char(' ') + page[i].tbl; };
  auto makeReady = [&](size_t i) {
    ready.insert(i);
    readyOf[kindOf(i)].insert(i);
  };
  for (size_t i = front; i < n; ++i)
    if (waiting[i] == 0) makeReady(i);
  QString lastKind;
  size_t scan = front;
  while (out.size() < n) {
    size_t next = n;
    const auto same = readyOf.find(lastKind);
    if (same != readyOf.end() && !same->empty()) next = *same->begin();
    else if (!ready.empty()) next = *ready.begin();
    else {
      // rows naming each other in a ring: the one made first goes first
      while (done[scan]) ++scan;
      next = scan;
    }
    ready.erase(next);
    readyOf[kindOf(next)].erase(next);
    done[next] = true;
    out.push_back(page[next]);
    lastKind = kindOf(next);
    for (size_t k : after[next])
      if (--waiting[k] == 0 && !done[k]) makeReady(k);
  }
  return out;
}

}  // namespace

SyncPushService::SyncPushService(db::AppDatabase& db, SupabaseRestWriter& writer, const SyncRowCodec& codec)
    : db_(db), writer_(writer), codec_(codec) {}

SyncPushService::~SyncPushService() { *alive_ = false; }

std::vector<std::vector<OutboxOp>> SyncPushService::runsOf(const std::vector<OutboxOp>& page) {
  std::vector<std::vector<OutboxOp>> runs;
  for (const auto& op : page) {
    if (!runs.empty() && runs.back().front().tbl == op.tbl && runs.back().front().op == op.op &&
        runs.back().size() < size_t(SyncTrackingSchema::kPageSize))
      runs.back().push_back(op);
    else runs.push_back({op});
  }
  return runs;
}

std::vector<std::vector<OutboxOp>> SyncPushService::runsInOrder(std::vector<OutboxOp> page) {
  membershipFirst(page);
  gamesBeforeTheirSeats(page);
  return runsOf(parentsFirst(page, namedRows(page)));
}

std::vector<QSet<QString>> SyncPushService::namedRows(const std::vector<OutboxOp>& page) {
  std::vector<QSet<QString>> out(page.size());
  // one read per table of the page: its upserts' rows, the columns that name rows
  QHash<QString, std::vector<size_t>> byTable;
  for (size_t i = 0; i < page.size(); ++i)
    if (page[i].op == QLatin1String("upsert") && SyncTrackingSchema::isSynced(page[i].tbl))
      byTable[page[i].tbl].push_back(i);
  for (auto it = byTable.constBegin(); it != byTable.constEnd(); ++it) {
    const QString& table = it.key();
    QStringList columns, targets;
    for (const auto& r : db::rowReferences())
      if (r.table == table) {
        columns << QLatin1Char('"') + r.column + QLatin1Char('"');
        targets << r.target;
      }
    QHash<QString, QSet<QString>> byId;
    QStringList marks;
    db::SqlArgs args;
    for (size_t i : it.value()) {
      marks << QStringLiteral("?");
      args.push_back(page[i].rowId);
    }
    if (!columns.isEmpty()) {
      const auto rows =
          db_.select(QStringLiteral("SELECT id,") + columns.join(QLatin1Char(',')) + QStringLiteral(" FROM \"") +
                         table + QStringLiteral("\" WHERE id IN (") + marks.join(QLatin1Char(',')) + QLatin1Char(')'),
                     args)
              .rows_;
      for (const auto& r : rows) {
        QSet<QString>& names = byId[db::toText(r[0])];
        for (qsizetype c = 0; c < targets.size(); ++c) {
          const QString named = db::toText(r[size_t(c) + 1]);
          if (!named.isEmpty()) names.insert(rowKey(targets[c], named));
        }
      }
    }
    if (table == QLatin1String("games")) {
      QStringList ids;
      for (size_t i : it.value()) ids << page[i].rowId;
      const auto after = SyncTrackingSchema::gamesEnteredAfter(db_, ids);
      for (auto a = after.constBegin(); a != after.constEnd(); ++a)
        byId[a.key()].insert(rowKey(QStringLiteral("games"), a.value()));
    }
    for (size_t i : it.value()) out[i] = byId.value(page[i].rowId);
  }
  return out;
}

void SyncPushService::flush(FlushDone done) {
  auto f = std::make_shared<Flush>();
  f->done = std::move(done);
  nextPage(f);
}

void SyncPushService::nextPage(std::shared_ptr<Flush> f) {
  std::vector<OutboxOp> page;
  std::vector<std::vector<OutboxOp>> runs;
  // the order reads the database too
  try {
    page = SyncTrackingSchema::pendingOps(db_, kGroupedEntries);
    if (!page.empty()) runs = runsInOrder(std::move(page));
  } catch (...) {
    return f->done(std::current_exception(), f->result);
  }
  if (runs.empty()) return f->done(nullptr, f->result);
  f->reread = false;
  f->runs = std::move(runs);
  f->run = 0;
  nextRun(f);
}

void SyncPushService::nextRun(std::shared_ptr<Flush> f) {
  if (f->run >= f->runs.size() || f->reread) return nextPage(f);
  auto req = prepare(f->runs[f->run]);
  dispatch(f, req);
  // (An answer given at once has moved on already.)
  if (f->current == req && f->waiting) prefetch(f);
}

std::shared_ptr<SyncPushService::Request> SyncPushService::prepare(const std::vector<OutboxOp>& run) {
  auto req = std::make_shared<Request>();
  req->run = run;
  if (run.front().op == QLatin1String("delete")) return req;
  try {
    QStringList ids;
    for (const auto& g : groupById(run)) ids << g.front().rowId;
    req->rows = readLocalRows(run.front().tbl, ids, req->sent);
  } catch (const KxError& e) {
    // a local read error is recoverable: the run stays queued
    req->readError = BackendError(BackendError::Kind::Network, 0, {}, e.message());
    return req;
  }
  for (const auto& r : req->rows) req->sentIds << QString::fromStdString(r["id"].get<std::string>());
  return req;
}

void SyncPushService::prefetch(std::shared_ptr<Flush> f) {
  f->next.reset();
  f->nextRuns.clear();
  try {
    if (f->run + 1 < f->runs.size()) {
      f->next = prepare(f->runs[f->run + 1]);
    } else {
      // The entries after this page's: the page's own are ended by then.
      int64_t last = 0;
      for (const auto& run : f->runs)
        for (const auto& op : run) last = std::max(last, op.seq);
      auto page = SyncTrackingSchema::pendingOps(db_, kGroupedEntries, last);
      if (page.empty()) return;
      f->nextRuns = runsInOrder(std::move(page));
      f->next = prepare(f->nextRuns.front());
    }
  } catch (...) {
    // read again in its turn, where a failure is reported
    f->next.reset();
    f->nextRuns.clear();
    return;
  }
  if (f->next && f->next->readError) {
    f->next.reset();
    f->nextRuns.clear();
  }
}

void SyncPushService::dispatch(std::shared_ptr<Flush> f, std::shared_ptr<Request> req) {
  f->current = req;
  f->waiting = true;
  std::weak_ptr<bool> alive = alive_;
  auto answer = [this, alive, f](const std::optional<BackendError>& error, const Json& kept) {
    if (alive.expired()) return;
    f->waiting = false;
    if (f->settling) {
      f->held = Flush::Answer{error, kept};
      return;
    }
    if (f->failure) return f->done(f->failure, f->result);
    answered(f, error, kept);
  };
  const auto& run = req->run;
  const QString table = run.front().tbl;
  if (run.front().op == QLatin1String("delete")) {
    auto plain = [answer](const std::optional<BackendError>& error) { answer(error, Json::array()); };
    QStringList ids;
    for (const auto& g : groupById(run)) ids << g.front().rowId;
    if (ids.size() == 1) return writer_.apply(ids.front(), table, RestWriteType::del, std::nullopt, plain);
    return writer_.applyBulkDelete(table, ids, plain);
  }
  if (req->readError) return answer(req->readError, Json::array());
  if (req->rows.empty()) return answer(std::nullopt, Json::array());
  writer_.upsertKept(table, req->rows.size() == 1 ? req->rows[0] : req->rows, answer);
}

namespace {

// The rows sent and not kept: deleted on the server after their change was
// made. (A backend that answers no rows at all tells nothing of this.)
QStringList goneOf(const QStringList& sentIds, const Json& kept) {
  QStringList gone;
  if (!kept.is_array() || sentIds.isEmpty()) return gone;
  QSet<QString> keptIds;
  for (const auto& row : kept)
    if (row.is_object() && row.value("id", Json()).is_string())
      keptIds.insert(QString::fromStdString(row["id"].get<std::string>()));
  for (const QString& id : sentIds)
    if (!keptIds.contains(id)) gone << id;
  return gone;
}

}  // namespace

void SyncPushService::answered(std::shared_ptr<Flush> f, const std::optional<BackendError>& error, const Json& kept) {
  const auto req = f->current;
  const auto& run = req->run;
  if (error) {
    f->next.reset();
    f->nextRuns.clear();
    if (!SupabaseRestWriter::isFatal(*error)) return f->done(toFailure(*error), f->result);
    // The rows of the run whose parent still waits here go after it, without
    // asking the server for each; the others are tried one by one.
    f->groups.clear();
    try {
      std::vector<OutboxOp> later;
      for (auto& group : groupById(run)) {
        if (waitsForParent(f, group.front())) later.insert(later.end(), group.begin(), group.end());
        else f->groups.push_back(std::move(group));
      }
      if (!later.empty()) sendLast(later);
    } catch (...) {
      return f->done(std::current_exception(), f->result);
    }
    return fallbackPerRow(f, 0);
  }
  // The next request goes out before this one is settled, so that the
  // device's own work runs while the server works on it: only when settling
  // changes nothing that request was read from (no row of it gone, no row
  // of it in the next).
  bool ahead = f->next && goneOf(req->sentIds, kept).isEmpty();
  if (ahead && f->next->run.front().tbl == run.front().tbl) {
    const QSet<QString> ids(req->sentIds.begin(), req->sentIds.end());
    ahead = std::none_of(f->next->sentIds.begin(), f->next->sentIds.end(),
                         [&](const QString& id) { return ids.contains(id); });
  }
  if (ahead) {
    f->settling = true;
    dispatch(f, std::exchange(f->next, nullptr));
  } else {
    f->next.reset();
  }
  // A request leaves only once this turn of the event loop is over: settled
  // in the next one, this answer's work runs while the server works on it.
  if (ahead && f->waiting) {
    std::weak_ptr<bool> alive = alive_;
    QTimer::singleShot(0, [this, alive, f, req, kept] {
      if (!alive.expired()) settleAnswered(f, req, kept, true);
    });
    return;
  }
  settleAnswered(f, req, kept, ahead);
}

void SyncPushService::settleAnswered(std::shared_ptr<Flush> f, std::shared_ptr<Request> req, const Json& kept,
                                     bool ahead) {
  const auto& run = req->run;
  SyncFailure failure;
  try {
    f->result.dropped += settle(run.front().tbl, run, req->sent, req->sentIds, kept);
    f->result.pushed += int(run.size());
  } catch (...) {
    failure = std::current_exception();
  }
  ++f->run;
  f->settling = false;
  if (!ahead) {
    f->nextRuns.clear();
    return failure ? f->done(failure, f->result) : nextRun(f);
  }
  if (f->run >= f->runs.size() && !f->nextRuns.empty()) {
    f->runs = std::exchange(f->nextRuns, {});
    f->run = 0;
  }
  if (failure) {
    // ends when the request ahead answers: its entries stay for the next flush
    f->failure = failure;
    if (f->held) f->done(failure, f->result);
    return;
  }
  prefetch(f);
  if (f->held) {
    const Flush::Answer a = std::move(*std::exchange(f->held, std::nullopt));
    answered(f, a.error, a.kept);
  }
}

void SyncPushService::fallbackPerRow(std::shared_ptr<Flush> f, size_t index) {
  if (index >= f->groups.size()) {
    ++f->run;
    return nextRun(f);
  }
  const auto& group = f->groups[index];
  const OutboxOp& entry = group.front();
  std::weak_ptr<bool> alive = alive_;
  auto answered = [this, alive, f, index](const std::optional<BackendError>& error, const Json& kept) {
    if (alive.expired()) return;
    const auto& group = f->groups[index];
    const OutboxOp& entry = group.front();
    if (error && !SupabaseRestWriter::isFatal(*error)) return f->done(toFailure(*error), f->result);
    if (error) return refused(f, index, *error);
    try {
      f->result.dropped += settle(entry.tbl, group, f->sent, f->sentIds, kept);
    } catch (...) {
      return f->done(std::current_exception(), f->result);
    }
    f->result.pushed += int(group.size());
    fallbackPerRow(f, index + 1);
  };
  f->sent.clear();
  f->sentIds.clear();
  if (entry.op == QLatin1String("delete"))
    return writer_.apply(entry.rowId, entry.tbl, RestWriteType::del, std::nullopt,
                         [answered](const std::optional<BackendError>& error) { answered(error, Json::array()); });
  Json rows;
  try {
    rows = readLocalRows(entry.tbl, {entry.rowId}, f->sent);
  } catch (...) {
    return f->done(std::current_exception(), f->result);
  }
  if (rows.empty()) return answered(std::nullopt, Json::array());
  f->sentIds << entry.rowId;
  writer_.upsertKept(entry.tbl, rows[0], answered);
}

void SyncPushService::refused(std::shared_ptr<Flush> f, size_t index, const BackendError& error) {
  const OutboxOp entry = f->groups[index].front();
  // A row changed to name a row made after it is read as it is now and so
  // can reach the server before what it names: it goes again after that.
  // So does any refused row whose parent still waits here: what the parent
  // gives (a tournament its directors' rights) is not on the server yet.
  try {
    if (waitsForParent(f, entry)) {
      sendLast(f->groups[index]);
      return fallbackPerRow(f, index + 1);
    }
  } catch (...) {
    return f->done(std::current_exception(), f->result);
  }
  qWarning().noquote() << QStringLiteral("SyncPushService: verwerfe nicht behebbare Op (") + error.code() +
                              QStringLiteral(") auf ") + entry.tbl + '/' + entry.rowId + QStringLiteral(": ") +
                              error.message();
  ErrorLog::instance().record(
      QStringLiteral("Sync-Upload verworfen (") + error.code() + QStringLiteral("): ") + error.message(),
      QStringLiteral("sync"));
  // Pending changes that stand or fall with this one go with it.
  std::vector<std::pair<QString, QString>> entangled;
  try {
    entangled = entangledWith(entry.tbl, entry.rowId);
  } catch (...) {
    return f->done(std::current_exception(), f->result);
  }
  // What the server refused does not stay here either: the device takes the
  // server's row again, or gives up the row the server does not have.
  std::weak_ptr<bool> alive = alive_;
  retake(entry.tbl, entry.rowId,
         [this, alive, f, index, error, entangled](SyncFailure failure, const RowSubject& subject) {
           if (alive.expired()) return;
           if (failure) return f->done(failure, f->result);
           const auto& group = f->groups[index];
           const OutboxOp& entry = group.front();
           try {
             // The refusal is kept with the outbox delete: a refused change is
             // never gone without a trace the member can see.
             db_.transaction([&] {
               RefusedChanges::record(db_, entry.tbl, entry.rowId, entry.op, error.code(), error.message(), subject);
               for (const auto& e : group) SyncTrackingSchema::deleteOp(db_, e.seq);
             });
           } catch (...) {
             return f->done(std::current_exception(), f->result);
           }
           f->result.dropped += int(group.size());
           if (entangled.empty()) return fallbackPerRow(f, index + 1);
           f->reread = true;
           retakeAll(std::make_shared<std::vector<std::pair<QString, QString>>>(entangled), 0,
                     [this, alive, f, index](SyncFailure failure) {
                       if (alive.expired()) return;
                       if (failure) return f->done(failure, f->result);
                       fallbackPerRow(f, index + 1);
                     });
         });
}

void SyncPushService::retake(const QString& table, const QString& rowId,
                             std::function<void(SyncFailure, const RowSubject&)> done) {
  std::weak_ptr<bool> alive = alive_;
  writer_.fetchRow(
      table, rowId, [this, alive, table, rowId, done](const std::optional<BackendError>& fetchError, const Json& rows) {
        if (alive.expired()) return;
        if (fetchError && !SupabaseRestWriter::isFatal(*fetchError)) return done(toFailure(*fetchError), {});
        RowSubject subject;
        try {
          db_.transaction([&] {
            subject = RowSubject::of(db_, table, rowId);
            SyncTrackingSchema::forgetFieldTimes(db_, table, rowId);
            SyncTrackingSchema::runApplying(db_, [&] {
              if (fetchError) {
                // A refusal to read the row says nothing of whether it exists:
                // it stays, and the next pull reads it again.
                HeldRows::hold(db_, table, rowId, nullptr, fetchError->message());
              } else if (!rows.empty()) {
                HeldRows::release(db_, table, rowId);
                SyncPullService::applyRow(db_, codec_, table, rows[0]);
              } else if (SyncTrackingSchema::isSynced(table)) {
                HeldRows::release(db_, table, rowId);
                db_.execute(QStringLiteral("DELETE FROM \"") + table + QStringLiteral("\" WHERE id = ?"), {rowId});
              }
            });
            // Named as the member sees it now; a row gone keeps its last name.
            const RowSubject now = RowSubject::of(db_, table, rowId);
            if (!now.empty()) subject = now;
            db::AppDatabase::UnguardedScope unguarded(db_);
            db_.execute(QStringLiteral("DELETE FROM _sync_outbox WHERE tbl = ? AND row_id = ? AND op = 'upsert'"),
                        {table, rowId});
          });
        } catch (...) {
          return done(std::current_exception(), {});
        }
        done(nullptr, subject);
      });
}

void SyncPushService::retakeAll(std::shared_ptr<std::vector<std::pair<QString, QString>>> rows, size_t index,
                                std::function<void(SyncFailure)> done) {
  if (index >= rows->size()) return done(nullptr);
  std::weak_ptr<bool> alive = alive_;
  const auto& [table, id] = (*rows)[index];
  retake(table, id, [this, alive, rows, index, done](SyncFailure failure, const RowSubject&) {
    if (alive.expired()) return;
    if (failure) return done(failure);
    retakeAll(rows, index + 1, done);
  });
}

bool SyncPushService::waitsForParent(const std::shared_ptr<Flush>& f, const OutboxOp& entry) {
  // A delete waits for nothing: sent after an upsert that made its row anew,
  // it would delete that row on the server.
  if (entry.op != QLatin1String("upsert")) return false;
  const QString key = rowKey(entry.tbl, entry.rowId);
  // (rows naming each other in a ring would otherwise go round for ever)
  constexpr int kLinksAtMost = 8;
  if (f->sentLast.value(key) >= kLinksAtMost || !namesWaitingRow(entry.tbl, entry.rowId)) return false;
  ++f->sentLast[key];
  return true;
}

bool SyncPushService::namesWaitingRow(const QString& table, const QString& rowId) {
  if (!SyncTrackingSchema::isSynced(table)) return false;
  const QSet<QString> named = namedRows({OutboxOp{0, table, rowId, QStringLiteral("upsert")}}).front();
  for (const QString& key : named) {
    const QString target = key.section(QLatin1Char('/'), 0, 0), id = key.section(QLatin1Char('/'), 1, -1);
    if (!db_.select(QStringLiteral("SELECT 1 FROM _sync_outbox WHERE tbl = ? AND row_id = ? AND op = 'upsert' LIMIT 1"),
                    {target, id})
             .rows_.empty())
      return true;
  }
  return false;
}

void SyncPushService::sendLast(const std::vector<OutboxOp>& entries) {
  db::AppDatabase::UnguardedScope unguarded(db_);
  db_.transaction([&] {
    for (const auto& e : entries)
      db_.execute(QStringLiteral("UPDATE _sync_outbox SET seq = (SELECT max(seq) FROM _sync_outbox) + 1 WHERE seq = ?"),
                  {e.seq});
  });
}

std::vector<std::pair<QString, QString>> SyncPushService::entangledWith(const QString& table, const QString& rowId) {
  std::vector<std::pair<QString, QString>> out;
  // A deadline's processing: the seat plan, the position history and the
  // notices written with it, in its one transaction at its processing time.
  // Seats changed at another time (a player's sign-up, a game) stay.
  if (table == QLatin1String("tournament_deadlines")) {
    for (const auto& r :
         db_.select(
                QStringLiteral("SELECT DISTINCT o.tbl, o.row_id FROM _sync_outbox o WHERE o.op = 'upsert' AND ("
                               "(o.tbl = 'tournament_players' AND o.row_id IN (SELECT p.id FROM tournament_players "
                               "p JOIN tournament_deadlines d ON d.tournament_id = p.tournament_id AND p.updated_at = "
                               "d.processed_at WHERE d.id = ?1)) "
                               "OR (o.tbl = 'position_history' AND o.row_id IN (SELECT h.id FROM position_history h "
                               "WHERE h.deadline_id = ?1)) OR "
                               "(o.tbl = 'messages' AND o.row_id IN (SELECT m.id FROM messages m JOIN "
                               "tournament_deadlines d ON d.tournament_id = m.tournament_id AND m.created_at = "
                               "d.processed_at WHERE d.id = ?1 AND m.kind = 0)))"),
                {rowId})
             .rows_)
      out.emplace_back(db::toText(r[0]), db::toText(r[1]));
    return out;
  }
  // A game's seat moves, its position history, the challenges it closed and
  // the notices of its result exist only through the game: all written in
  // the game's one transaction, at its time. Seats changed at another time
  // (a sign-up not sent yet, another game) stay.
  if (table != QLatin1String("games")) return out;
  for (const auto& r :
       db_.select(QStringLiteral("SELECT DISTINCT o.tbl, o.row_id FROM _sync_outbox o WHERE o.op = 'upsert' AND ("
                                 "(o.tbl = 'tournament_players' AND o.row_id IN (SELECT p.id FROM tournament_players "
                                 "p JOIN games g ON g.tournament_id = p.tournament_id AND p.updated_at = g.created_at "
                                 "WHERE g.id = ?1)) OR "
                                 "(o.tbl = 'position_history' AND o.row_id IN (SELECT h.id FROM position_history h "
                                 "WHERE h.game_id = ?1)) OR "
                                 "(o.tbl = 'challenges' AND o.row_id IN (SELECT c.id FROM challenges c JOIN games g "
                                 "ON g.tournament_id = c.tournament_id AND c.updated_at = g.created_at WHERE g.id = "
                                 "?1 AND c.status = 4 AND ((c.challenger_id = g.challenger_id AND c.opponent_id = "
                                 "g.opponent_id) OR (c.challenger_id = g.opponent_id AND c.opponent_id = "
                                 "g.challenger_id)))) OR "
                                 "(o.tbl = 'messages' AND o.row_id IN (SELECT m.id FROM messages m JOIN games g ON "
                                 "g.tournament_id = m.tournament_id AND m.created_at = g.created_at WHERE g.id = ?1 "
                                 "AND m.kind IN (1, 4) AND m.player_id IN (g.challenger_id, g.opponent_id))))"),
                  {rowId})
           .rows_)
    out.emplace_back(db::toText(r[0]), db::toText(r[1]));
  return out;
}

int SyncPushService::settle(const QString& table, const std::vector<OutboxOp>& entries,
                            const std::vector<FieldTime>& sent, const QStringList& sentIds, const Json& kept) {
  // Fields the server kept another device's later change of, by row.
  QHash<QString, QStringList> overruled;
  QSet<QString> sentFields;
  for (const auto& t : sent) sentFields.insert(t.rowId + QLatin1Char('/') + t.column);
  for (const auto& row : kept) {
    if (!row.is_object() || !row.value("id", Json()).is_string()) continue;
    const QString id = QString::fromStdString(row["id"].get<std::string>());
    for (const auto& field : row.value("overruled_fields", Json::array()))
      if (field.is_string() &&
          sentFields.contains(id + QLatin1Char('/') + QString::fromStdString(field.get<std::string>())))
        overruled[id] << QString::fromStdString(field.get<std::string>());
  }
  // A row sent and not kept was deleted on the server after this change was
  // made: the deletion holds, here too.
  const QStringList gone = goneOf(sentIds, kept);
  // One commit for the run, not one per entry: a run of 200 would otherwise
  // wait for the disk 200 times.
  db_.transaction([&] {
    for (const auto& e : entries) SyncTrackingSchema::deleteOp(db_, e.seq);
    SyncTrackingSchema::clearFieldTimes(db_, table, sent);
    for (auto it = overruled.constBegin(); it != overruled.constEnd(); ++it)
      RefusedChanges::record(db_, table, it.key(), QStringLiteral("upsert"), RefusedChanges::kOverruled,
                             it.value().join(QStringLiteral(", ")), RowSubject::of(db_, table, it.key()));
    for (const QString& id : gone) {
      RefusedChanges::record(db_, table, id, QStringLiteral("upsert"), RefusedChanges::kDeleted, QString(),
                             RowSubject::of(db_, table, id));
      SyncTrackingSchema::forgetFieldTimes(db_, table, id);
      SyncTrackingSchema::runApplying(db_, [&] {
        db_.execute(QStringLiteral("DELETE FROM \"") + table + QStringLiteral("\" WHERE id = ?"), {id});
      });
      db::AppDatabase::UnguardedScope unguarded(db_);
      db_.execute(QStringLiteral("DELETE FROM _sync_outbox WHERE tbl = ? AND row_id = ? AND op = 'upsert'"),
                  {table, id});
    }
  });
  return int(overruled.size() + gone.size());
}

Json SyncPushService::readLocalRows(const QString& table, const QStringList& ids, std::vector<FieldTime>& sent) {
  Json out = Json::array();
  // `table` comes from the outbox, which only our triggers fill; refuse
  // anything else rather than build SQL from it.
  if (!SyncTrackingSchema::isSynced(table) || ids.isEmpty()) return out;
  // The rows and their field times in one snapshot: a change written between
  // two reads (another connection to the file) would go out as the old value
  // with the new time, and its time then be cleared as sent.
  const size_t sentBefore = sent.size();
  try {
    return db_.transaction([&] { return readLocalRowsNow(table, ids, sent); });
  } catch (...) {
    sent.erase(sent.begin() + std::ptrdiff_t(sentBefore), sent.end());
    throw;
  }
}

Json SyncPushService::readLocalRowsNow(const QString& table, const QStringList& ids, std::vector<FieldTime>& sent) {
  Json out = Json::array();
  // One read for the whole run; the ids are bound, never written into the text.
  QStringList marks;
  db::SqlArgs args;
  for (const QString& id : ids) {
    marks << QStringLiteral("?");
    args.push_back(id);
  }
  auto r = db_.select(QStringLiteral("SELECT * FROM \"") + table + QStringLiteral("\" WHERE id IN (") +
                          marks.join(',') + QLatin1Char(')'),
                      args);
  const int idAt = r.empty() ? -1 : r.at(0).indexOf(QStringLiteral("id"));
  if (idAt < 0) return out;
  QHash<QString, Json> local;
  for (size_t i = 0; i < r.size(); ++i) local.insert(db::toText(r.at(i).value(idAt)), codec_.toRemote(table, r.at(i)));
  // Each row names the fields changed here and when; every row of a request
  // carries the key, as the backend wants the same keys in all of them.
  QHash<QString, Json> times;
  for (auto& t : SyncTrackingSchema::fieldTimes(db_, table, ids)) {
    if (!local.contains(t.rowId) || (!codec_.hasColumn(table, t.column) && t.column != SyncTrackingSchema::kNewRow))
      continue;
    Json& fields = times[t.rowId];
    if (!fields.is_object()) fields = Json::object();
    fields[t.column.toStdString()] = t.changedAt.toStdString();
    sent.push_back(std::move(t));
  }
  // The device's clock at sending goes along: the server reads the times
  // against it, so that a clock that is off still orders the changes. An
  // update that changed nothing sends no time and so changes nothing.
  const std::string now = deviceNow_ ? deviceNow_().toStdString() : SyncTrackingSchema::deviceNow(db_).toStdString();
  const bool games = table == QLatin1String("games");
  const QHash<QString, QString> after =
      games ? SyncTrackingSchema::gamesEnteredAfter(db_, ids) : QHash<QString, QString>();
  for (const QString& id : ids) {
    auto it = local.find(id);
    if (it == local.end()) continue;
    Json fields = times.value(id, Json::object());
    fields["_now"] = now;
    (*it)["changed_fields"] = std::move(fields);
    if (games) {
      const auto a = after.constFind(id);
      (*it)["after_game_id"] = a == after.constEnd() ? Json() : Json(a->toStdString());
    }
    out.push_back(std::move(*it));
  }
  return out;
}

}  // namespace kx::sync
