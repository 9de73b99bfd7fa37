#pragma once
// The direct synchroniser: a cycle (push the outbox, then pull every table
// and the deletions feed) at start, every 20 s, 800 ms after the backend
// reports a change and on every sign-in or token refresh; failed cycles back
// off up to 300 s. While the backend cannot be reached it is asked every 5 s
// whether it answers again, and a cycle runs as soon as it does. Cycles never
// overlap.
#include <QObject>
#include <QString>
#include <memory>
#include <optional>

#include "core/db/app_database.h"
#include "core/sync/supabase_rest_writer.h"
#include "core/sync/sync_failure.h"
#include "core/sync/sync_pull_service.h"
#include "core/sync/sync_push_service.h"
#include "core/sync/sync_remote.h"
#include "core/sync/sync_row_codec.h"
#include "core/util/timestamp.h"

namespace kx::sync {

struct SupabaseSyncStatus {
  bool running = false;
  std::optional<Timestamp> lastSyncAt;
  std::optional<QString> lastError;
  int64_t pending = 0;
  int64_t pushed = 0;
  int64_t pulled = 0;
  int64_t dropped = 0;
  // Rows of the server this device did not store yet; tried again at every pull.
  int64_t held = 0;
  int failures = 0;
  // The last cycle had no answer from the server (or only its gateway's).
  bool unreachable = false;
};

// QTimer-backed scheduler for the application.
class QtSyncScheduler : public QObject, public SyncScheduler {
  Q_OBJECT
 public:
  using QObject::QObject;
  ~QtSyncScheduler() override;
  int startOneShot(int delayMs, std::function<void()> action) override;
  void cancel(int handle) override;

 private:
  int next_ = 1;
  QHash<int, QObject*> timers_;
};

class SupabaseDirectSync : public QObject {
  Q_OBJECT
 public:
  static constexpr int kIntervalMs = 20000;
  static constexpr int kMaxBackoffMs = 300000;
  static constexpr int kNudgeMs = 800;
  static constexpr int kProbeMs = 5000;
  static inline const QString kChannel = QStringLiteral("supabase_direct_sync");

  SupabaseDirectSync(db::AppDatabase& db, SyncRemote& remote, SyncScheduler& scheduler, QObject* parent = nullptr);
  ~SupabaseDirectSync() override;

  void start();
  // One cycle unless one is running or no session exists; `done` hears when it ends.
  void syncNow(std::function<void()> done = {});
  // A cycle that starts after everything written so far: at once, or after
  // the one running. `done` hears when it ends (at once without a session).
  void syncEverything(std::function<void()> done);
  void emitStatus();
  // The device's clock as the push sends it; the database's own by default.
  void setDeviceClock(std::function<QString()> now) { push_.setDeviceClock(std::move(now)); }
  void dispose();

  const std::optional<Timestamp>& lastSyncAt() const { return lastSyncAt_; }
  SupabaseSyncStatus status() const;
  bool isRunning() const { return running_; }
  // A cycle can run: the backend holds a session.
  bool hasSession() const { return remote_.hasSession(); }
  // Delay of the next regular cycle after `failures` consecutive failures.
  static int delayForFailures(int failures);

 signals:
  void statusChanged(const kx::sync::SupabaseSyncStatus& status);

 private:
  bool ensureInstalled();
  void scheduleNext();
  void subscribeRealtime();
  void scheduleNudge();
  void scheduleProbe();
  void finishCycle(SyncFailure failure, const FlushResult& pushed, int pulled, std::function<void()> done);

  db::AppDatabase& db_;
  SyncRemote& remote_;
  SyncScheduler& scheduler_;
  SyncRowCodec codec_;
  SupabaseRestWriter writer_;
  SyncPushService push_;
  SyncPullService pull_;

  std::optional<int> cycleTimer_, nudgeTimer_, probeTimer_;
  bool unreachable_ = false;
  bool channel_ = false;
  bool installed_ = false;
  bool running_ = false;
  bool disposed_ = false;
  std::optional<Timestamp> lastSyncAt_;
  std::optional<QString> lastError_;
  int64_t pushed_ = 0, pulled_ = 0, dropped_ = 0;
  int failures_ = 0;
  std::vector<std::function<void()>> afterRunning_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace kx::sync
