/*
 * Runs sync cycles one at a time and decides when the next one starts. A cycle goes from syncNow
 * through the push and then the pull to finishCycle, which settles the counters and the failure
 * state before it reports. Three one-shot timers lead back into syncNow: the regular interval, the
 * nudge after a backend change and the probe while the server is unreachable. Callbacks hold a
 * weak pointer to alive_, which expires with the object, so a late answer returns before it
 * touches a member. After dispose no new cycle, timer or status starts.
 */
#include "core/sync/supabase_direct_sync.h"

#include <QTimer>
#include <algorithm>

#include "core/diagnostics/error_log.h"
#include "core/sync/held_rows.h"
#include "core/sync/outbox_account.h"
#include "core/sync/sync_tracking_schema.h"
#include "core/util/clock.h"

namespace kx::sync {

QtSyncScheduler::~QtSyncScheduler() = default;  // the timers are children

int QtSyncScheduler::startOneShot(int delayMs, std::function<void()> action) {
  const int handle = next_++;
  auto* timer = new QTimer(this);
  timer->setSingleShot(true);
  timers_.insert(handle, timer);
  connect(timer, &QTimer::timeout, this, [this, handle, timer, action = std::move(action)] {
    // The handle goes before the action runs, so a cancel of it from inside the action finds
    // nothing. The timer is deleted later because its own signal is still being delivered here.
    timers_.remove(handle);
    timer->deleteLater();
    action();
  });
  timer->start(delayMs);
  return handle;
}

void QtSyncScheduler::cancel(int handle) {
  // take yields null for a handle that has fired or was never given out, which makes cancelling
  // twice harmless.
  if (QObject* t = timers_.take(handle)) {
    static_cast<QTimer*>(t)->stop();
    t->deleteLater();
  }
}

SupabaseDirectSync::SupabaseDirectSync(db::AppDatabase& db, SyncRemote& remote, SyncScheduler& scheduler,
                                       QObject* parent)
    : QObject(parent),
      db_(db),
      remote_(remote),
      scheduler_(scheduler),
      writer_(remote),
      push_(db, writer_, codec_),
      pull_(db, remote, codec_) {}

SupabaseDirectSync::~SupabaseDirectSync() {
  *alive_ = false;
  dispose();
}

int SupabaseDirectSync::delayForFailures(int failures) {
  if (failures <= 0) return kIntervalMs;
  // The interval doubles per failure: 1 gives 40 s, 2 gives 80 s, 3 gives 160 s, and 4 would give
  // 320 s but is capped at 300 s. Bounding the shift at 5 keeps a long run of failures from
  // overflowing.
  const int64_t d = int64_t(kIntervalMs) << std::min(failures, 5);
  return int(std::min<int64_t>(d, kMaxBackoffMs));
}

bool SupabaseDirectSync::ensureInstalled() {
  if (installed_) return true;
  SyncTrackingSchema::ensureInstalled(db_);
  installed_ = true;
  return true;
}

void SupabaseDirectSync::start() {
  try {
    ensureInstalled();
  } catch (...) {
    // A failed install is only logged: installed_ stays false, so the next cycle tries again and
    // reports the failure in its status.
    ErrorLog::instance().record(
        QStringLiteral("Supabase-Direkt-Sync Install fehlgeschlagen: ") + failureText(std::current_exception()),
        QStringLiteral("sync"));
  }
  std::weak_ptr<bool> alive = alive_;
  remote_.setAuthListener([this, alive](RemoteAuthEvent e) {
    if (alive.expired() || disposed_) return;
    if (e != RemoteAuthEvent::SignedIn && e != RemoteAuthEvent::TokenRefreshed) return;
    syncNow();
    subscribeRealtime();
  });
  subscribeRealtime();
  syncNow();
  scheduleNext();
}

// When no cycle can start, `done` is called at once, so a caller that re-arms a timer in it is
// never left waiting.
void SupabaseDirectSync::syncNow(std::function<void()> done) {
  if (running_ || disposed_ || !remote_.hasSession()) {
    if (done) done();
    return;
  }
  running_ = true;
  emitStatus();
  try {
    ensureInstalled();
    // The outbox holds one account's changes: under another account nothing
    // is sent (nor pulled into the rows they changed) until that one sends
    // or discards them.
    if (const auto account = remote_.sessionUserId())
      if (const int64_t waiting = OutboxAccount::takeOver(db_, *account); waiting > 0)
        throw OtherAccountsChanges(waiting);
  } catch (...) {
    return finishCycle(std::current_exception(), {}, 0, std::move(done));
  }
  std::weak_ptr<bool> alive = alive_;
  push_.flush([this, alive, done](SyncFailure failure, FlushResult pushed) {
    if (alive.expired()) return;
    // Dropped writes are counted at once, so that they show in the status
    // even when the cycle fails later.
    dropped_ += pushed.dropped;
    if (failure) return finishCycle(failure, pushed, 0, done);
    pull_.pullAll([this, alive, done, pushed](SyncFailure failure, int pulled) {
      if (alive.expired()) return;
      finishCycle(failure, pushed, pulled, done);
    });
  });
}

void SupabaseDirectSync::syncEverything(std::function<void()> done) {
  // Joining the running cycle would not do, since its push may already have passed the newest
  // outbox entries.
  if (!running_) return syncNow(std::move(done));
  afterRunning_.push_back(std::move(done));
}

void SupabaseDirectSync::finishCycle(SyncFailure failure, const FlushResult& pushed, int pulled,
                                     std::function<void()> done) {
  if (!failure) {
    pushed_ += pushed.pushed;
    pulled_ += pulled;
    lastSyncAt_ = Clock::instance().nowLocal();
    lastError_.reset();
    failures_ = 0;
  } else {
    lastError_ = failureText(failure);
    ++failures_;
    unreachable_ = serverUnreachable(failure);
    ErrorLog::instance().record(QStringLiteral("Supabase-Direkt-Sync fehlgeschlagen: ") + *lastError_,
                                QStringLiteral("sync"));
  }
  if (!failure) unreachable_ = false;
  // Cleared before the status and `done` go out, so that `done` may start a cycle itself; the
  // check of running_ further down then leaves the waiters for the end of that one.
  running_ = false;
  emitStatus();
  if (done) done();
  if (unreachable_) scheduleProbe();
  if (!afterRunning_.empty() && !running_) {
    // The list is emptied before the new cycle starts, because a cycle that fails at once comes
    // back into this method and would find the same waiters again.
    auto waiting = std::move(afterRunning_);
    afterRunning_.clear();
    syncNow([waiting] {
      for (const auto& w : waiting)
        if (w) w();
    });
  }
}

void SupabaseDirectSync::scheduleProbe() {
  // At most one probe timer is pending. It runs beside the backed-off regular timer and does not
  // replace it.
  if (disposed_ || probeTimer_) return;
  std::weak_ptr<bool> alive = alive_;
  probeTimer_ = scheduler_.startOneShot(kProbeMs, [this, alive] {
    if (alive.expired()) return;
    probeTimer_.reset();
    // With a cycle running the probe just ends: finishCycle schedules another if the server is
    // still unreachable.
    if (disposed_ || !unreachable_ || running_ || !remote_.hasSession()) return;
    remote_.probe([this, alive](const std::optional<BackendError>& error) {
      if (alive.expired() || disposed_ || !unreachable_) return;
      if (error) return scheduleProbe();
      // Back again: the queued changes go now, and the regular interval
      // starts over after this cycle instead of the backed-off one.
      syncNow([this, alive] {
        if (!alive.expired() && !unreachable_) scheduleNext();
      });
    });
  });
}

void SupabaseDirectSync::scheduleNext() {
  if (disposed_) return;
  // Replacing the pending timer keeps a single chain of regular cycles, also when a successful
  // probe starts the interval over.
  if (cycleTimer_) scheduler_.cancel(*cycleTimer_);
  std::weak_ptr<bool> alive = alive_;
  cycleTimer_ = scheduler_.startOneShot(delayForFailures(failures_), [this, alive] {
    if (alive.expired()) return;
    cycleTimer_.reset();
    syncNow([this, alive] {
      if (!alive.expired()) scheduleNext();
    });
  });
}

void SupabaseDirectSync::subscribeRealtime() {
  // Does nothing once subscribed, so every sign-in or token refresh can call it and thereby retry
  // a subscription that failed earlier.
  if (channel_ || disposed_) return;
  std::weak_ptr<bool> alive = alive_;
  try {
    channel_ = remote_.subscribeChanges(kChannel, SyncTrackingSchema::syncedTables(), [this, alive] {
      if (!alive.expired()) scheduleNudge();
    });
  } catch (...) {
    channel_ = false;
  }
}

void SupabaseDirectSync::scheduleNudge() {
  if (disposed_) return;
  // Each change restarts the wait, so a burst becomes one cycle: changes at 0, 300 and 600 ms lead
  // to a single one at 1400 ms.
  if (nudgeTimer_) scheduler_.cancel(*nudgeTimer_);
  std::weak_ptr<bool> alive = alive_;
  nudgeTimer_ = scheduler_.startOneShot(kNudgeMs, [this, alive] {
    if (alive.expired()) return;
    nudgeTimer_.reset();
    syncNow();
  });
}

SupabaseSyncStatus SupabaseDirectSync::status() const {
  SupabaseSyncStatus s;
  s.running = running_;
  s.lastSyncAt = lastSyncAt_;
  s.lastError = lastError_;
  try {
    // Counted afresh on each call, and only after the install. A count that throws shows as 0 and
    // does not cost the caller the rest of the status.
    s.pending = installed_ ? SyncTrackingSchema::pendingCount(db_) : 0;
  } catch (...) {
    s.pending = 0;
  }
  s.pushed = pushed_;
  s.pulled = pulled_;
  s.dropped = dropped_;
  try {
    s.held = installed_ ? HeldRows::count(db_) : 0;
  } catch (...) {
    s.held = 0;
  }
  s.failures = failures_;
  s.unreachable = unreachable_;
  return s;
}

void SupabaseDirectSync::emitStatus() {
  if (disposed_) return;
  emit statusChanged(status());
}

void SupabaseDirectSync::dispose() {
  if (disposed_) return;
  // Whoever waits for a cycle hears that none will come.
  auto waiting = std::move(afterRunning_);
  afterRunning_.clear();
  for (const auto& w : waiting)
    if (w) w();
  if (cycleTimer_) scheduler_.cancel(*cycleTimer_);
  if (nudgeTimer_) scheduler_.cancel(*nudgeTimer_);
  if (probeTimer_) scheduler_.cancel(*probeTimer_);
  cycleTimer_.reset();
  nudgeTimer_.reset();
  probeTimer_.reset();
  remote_.setAuthListener(nullptr);
  if (channel_) {
    // The destructor comes through here, and an exception leaving a destructor would end the
    // program.
    try {
      remote_.removeChannel(kChannel);
    } catch (...) {
    }
  }
  channel_ = false;
  disposed_ = true;
}

}  // namespace kx::sync

#include "moc_supabase_direct_sync.cpp"
