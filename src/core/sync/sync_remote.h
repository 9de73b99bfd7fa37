#pragma once
// What the direct synchroniser needs from the hosted backend, as a small
// interface: the backend client fills it (BackendSyncRemote) and tests put a
// fake behind it. Every call answers once through its callback.
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "core/sync/backend/backend_client.h"
#include "core/util/json.h"

namespace kx::sync {

using backend::BackendError;
using RemoteDone = std::function<void(const std::optional<BackendError>& error)>;
using RemoteRowsDone = std::function<void(const std::optional<BackendError>& error, const Json& rows)>;
// A server time as the backend writes it; none: the backend has no such time.
using RemoteTimeDone = std::function<void(const std::optional<BackendError>& error, const std::optional<QString>& at)>;

// One page of a table read in cursor order: by `cursorColumn`, then by
// `tieColumn`, both ascending with nulls last, restricted by `range`.
struct RemotePage {
  enum class Range {
    All,       // every row
    From,      // cursor column at least `at`
    After,     // cursor column greater than `at`
    TieAfter,  // cursor column equal to `at`, tie column greater than `tieAfter`
  };
  QString table;
  QString cursorColumn;
  QString tieColumn;
  Range range = Range::All;
  QString at;
  QString tieAfter;
  qint64 offset = 0;
  qint64 limit = 1000;
  // Only rows whose cursor column is below this time; empty: no bound.
  QString below;
};

enum class RemoteAuthEvent { SignedIn, TokenRefreshed, Other };

class SyncRemote {
 public:
  virtual ~SyncRemote() = default;
  virtual bool hasSession() const = 0;
  // The backend user id of the session; none without one (or unknown).
  virtual std::optional<QString> sessionUserId() const { return std::nullopt; }
  // Insert, or merge on a conflicting primary key; `rows` is an object or an array.
  virtual void upsert(const QString& table, const Json& rows, RemoteDone done) = 0;
  // The same, answering the columns `columns` (comma-separated) of each row
  // as the backend stored it; a backend that cannot answers null, not a list.
  virtual void upsertReturning(const QString& table, const Json& rows, const QString& columns, RemoteRowsDone done) {
    (void)columns;
    upsert(table, rows, [done = std::move(done)](const std::optional<BackendError>& error) { done(error, Json()); });
  }
  // A push of local rows: written as upsertReturning writes them, answering
  // each stored row's id and overruled_fields; a row the server would not
  // bring back is missing from the answer.
  virtual void pushRows(const QString& table, const Json& rows, RemoteRowsDone done) {
    upsertReturning(table, rows, QStringLiteral("id,overruled_fields"), std::move(done));
  }
  virtual void update(const QString& table, const QString& id, const Json& values, RemoteDone done) = 0;
  // One id: filtered by "eq.", several: by "in.(…)".
  virtual void remove(const QString& table, const QStringList& ids, RemoteDone done) = 0;
  virtual void fetch(const RemotePage& page, RemoteRowsDone done) = 0;
  // The time below which no row of the cursor columns can still appear
  // (writers that began earlier have all ended); a pull reads only below it.
  // A backend that answers none keeps no writes open, or cannot tell.
  virtual void horizon(RemoteTimeDone done) { done(std::nullopt, std::nullopt); }
  // Realtime: one channel listening for every change of the named tables.
  // Answers false when the channel could not be set up.
  virtual bool subscribeChanges(const QString& channel, const QStringList& tables, std::function<void()> onChange) = 0;
  virtual void removeChannel(const QString& channel) = 0;
  // Authentication events of the backend client; one listener.
  virtual void setAuthListener(std::function<void(RemoteAuthEvent)> listener) = 0;
  // Whether the backend answers at all: the smallest read there is.
  virtual void probe(RemoteDone done) {
    RemotePage page;
    page.table = QStringLiteral("organizations");
    page.cursorColumn = QStringLiteral("updated_at");
    page.tieColumn = QStringLiteral("id");
    page.limit = 1;
    fetch(page, [done = std::move(done)](const std::optional<BackendError>& error, const Json&) { done(error); });
  }
};

// One-shot timers, injectable so that the timing is testable without waiting.
class SyncScheduler {
 public:
  virtual ~SyncScheduler() = default;
  // Returns a handle for cancel().
  virtual int startOneShot(int delayMs, std::function<void()> action) = 0;
  virtual void cancel(int handle) = 0;
};

}  // namespace kx::sync
