#include "core/sync/sync_push_service.h"

#include <algorithm>

#include <QDebug>
#include <QSet>

#include "core/diagnostics/error_log.h"
#include "core/sync/refused_changes.h"

namespace kx::sync {

struct SyncPushService::Flush {
  FlushDone done;
  FlushResult result;
  std::vector<std::vector<OutboxOp>> runs;
  size_t run = 0;
  // Row-by-row retry of the current run: one group per distinct row id.
  std::vector<std::vector<OutboxOp>> groups;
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
  std::stable_partition(page.begin(), page.end(), [&](const OutboxOp& op) {
    return isMembership(op.tbl) && !deleted.contains(op.tbl);
  });
}

}  // namespace

SyncPushService::SyncPushService(db::AppDatabase& db, SupabaseRestWriter& writer, const SyncRowCodec& codec)
    : db_(db), writer_(writer), codec_(codec) {}

SyncPushService::~SyncPushService() { *alive_ = false; }

std::vector<std::vector<OutboxOp>> SyncPushService::runsOf(const std::vector<OutboxOp>& page) {
  std::vector<std::vector<OutboxOp>> runs;
  for (const auto& op : page) {
    if (!runs.empty() && runs.back().front().tbl == op.tbl && runs.back().front().op == op.op)
      runs.back().push_back(op);
    else
      runs.push_back({op});
  }
  return runs;
}

void SyncPushService::flush(FlushDone done) {
  auto f = std::make_shared<Flush>();
  f->done = std::move(done);
  nextPage(f);
}

void SyncPushService::nextPage(std::shared_ptr<Flush> f) {
  std::vector<OutboxOp> page;
  try {
    page = SyncTrackingSchema::pendingOps(db_);
  } catch (...) {
    return f->done(std::current_exception(), f->result);
  }
  if (page.empty()) return f->done(nullptr, f->result);
  membershipFirst(page);
  f->runs = runsOf(page);
  f->run = 0;
  nextRun(f);
}

void SyncPushService::nextRun(std::shared_ptr<Flush> f) {
  if (f->run >= f->runs.size()) return nextPage(f);
  const auto& run = f->runs[f->run];
  std::weak_ptr<bool> alive = alive_;
  pushRun(run, [this, alive, f](const std::optional<BackendError>& error) {
    if (alive.expired()) return;
    const auto& run = f->runs[f->run];
    if (!error) {
      try {
        deleteEntries(run);
      } catch (...) {
        return f->done(std::current_exception(), f->result);
      }
      f->result.pushed += int(run.size());
      ++f->run;
      return nextRun(f);
    }
    if (!SupabaseRestWriter::isFatal(*error)) return f->done(toFailure(*error), f->result);
    f->groups = groupById(run);
    fallbackPerRow(f, 0);
  });
}

void SyncPushService::pushRun(const std::vector<OutboxOp>& run, RemoteDone done) {
  const QString table = run.front().tbl;
  const auto groups = groupById(run);
  if (run.front().op == QLatin1String("delete")) {
    QStringList ids;
    for (const auto& g : groups) ids << g.front().rowId;
    if (ids.size() == 1) return writer_.apply(ids.front(), table, RestWriteType::del, std::nullopt, std::move(done));
    return writer_.applyBulkDelete(table, ids, std::move(done));
  }
  Json rows = Json::array();
  try {
    QStringList ids;
    for (const auto& g : groups) ids << g.front().rowId;
    QHash<QString, Json> local = readLocalRows(table, ids);
    for (const QString& id : ids) {
      auto it = local.find(id);
      if (it != local.end()) rows.push_back(std::move(*it));
    }
  } catch (const KxError& e) {
    // a local read error is recoverable: the run stays queued
    return done(BackendError(BackendError::Kind::Network, 0, {}, e.message()));
  }
  if (rows.empty()) return done(std::nullopt);
  if (rows.size() == 1) {
    const QString id = QString::fromStdString(rows[0]["id"].get<std::string>());
    return writer_.apply(id, table, RestWriteType::put, rows[0], std::move(done));
  }
  writer_.applyBulkUpsert(table, rows, std::move(done));
}

void SyncPushService::fallbackPerRow(std::shared_ptr<Flush> f, size_t index) {
  if (index >= f->groups.size()) {
    ++f->run;
    return nextRun(f);
  }
  const auto& group = f->groups[index];
  const OutboxOp& entry = group.front();
  std::weak_ptr<bool> alive = alive_;
  auto answered = [this, alive, f, index](const std::optional<BackendError>& error) {
    if (alive.expired()) return;
    const auto& group = f->groups[index];
    const OutboxOp& entry = group.front();
    if (error && !SupabaseRestWriter::isFatal(*error)) return f->done(toFailure(*error), f->result);
    try {
      if (error) {
        qWarning().noquote() << QStringLiteral("SyncPushService: verwerfe nicht behebbare Op (") + error->code() +
                                    QStringLiteral(") auf ") + entry.tbl + '/' + entry.rowId + QStringLiteral(": ") +
                                    error->message();
        ErrorLog::instance().record(
            QStringLiteral("Sync-Upload verworfen (") + error->code() + QStringLiteral("): ") + error->message(),
            QStringLiteral("sync"));
      }
      // The refusal is kept with the outbox delete: a refused change is never
      // gone without a trace the member can see.
      db_.transaction([&] {
        if (error) RefusedChanges::record(db_, entry.tbl, entry.rowId, entry.op, error->code(), error->message());
        for (const auto& e : group) SyncTrackingSchema::deleteOp(db_, e.seq);
      });
    } catch (...) {
      return f->done(std::current_exception(), f->result);
    }
    (error ? f->result.dropped : f->result.pushed) += int(group.size());
    fallbackPerRow(f, index + 1);
  };
  if (entry.op == QLatin1String("delete"))
    return writer_.apply(entry.rowId, entry.tbl, RestWriteType::del, std::nullopt, answered);
  std::optional<Json> row;
  try {
    row = readLocalRow(entry.tbl, entry.rowId);
  } catch (...) {
    return f->done(std::current_exception(), f->result);
  }
  if (!row) return answered(std::nullopt);
  writer_.apply(entry.rowId, entry.tbl, RestWriteType::put, *row, answered);
}

std::optional<Json> SyncPushService::readLocalRow(const QString& table, const QString& id) {
  // `table` comes from the outbox, which only our triggers fill; refuse
  // anything else rather than build SQL from it.
  if (!SyncTrackingSchema::isSynced(table)) return std::nullopt;
  auto r = db_.select(QStringLiteral("SELECT * FROM \"") + table + QStringLiteral("\" WHERE id = ?"), {id});
  if (r.empty()) return std::nullopt;
  return codec_.toRemote(table, r.at(0));
}

QHash<QString, Json> SyncPushService::readLocalRows(const QString& table, const QStringList& ids) {
  QHash<QString, Json> out;
  if (!SyncTrackingSchema::isSynced(table) || ids.isEmpty()) return out;
  // One read for the whole run; the ids are bound, never written into the text.
  QStringList marks;
  db::SqlArgs args;
  for (const QString& id : ids) {
    marks << QStringLiteral("?");
    args.push_back(id);
  }
  auto r = db_.select(QStringLiteral("SELECT * FROM \"") + table + QStringLiteral("\" WHERE id IN (") + marks.join(',') +
                          QLatin1Char(')'),
                      args);
  const int idAt = r.empty() ? -1 : r.at(0).indexOf(QStringLiteral("id"));
  if (idAt < 0) return out;
  for (size_t i = 0; i < r.size(); ++i)
    out.insert(db::toText(r.at(i).value(idAt)), codec_.toRemote(table, r.at(i)));
  return out;
}

void SyncPushService::deleteEntries(const std::vector<OutboxOp>& entries) {
  // One commit for the run, not one per entry: a run of 200 would otherwise
  // wait for the disk 200 times.
  db_.transaction([&] {
    for (const auto& e : entries) SyncTrackingSchema::deleteOp(db_, e.seq);
  });
}

}  // namespace kx::sync
