#pragma once
// The app bar's sync state at a glance: running, all synced, changes waiting
// (with their number as a badge) or a failed cycle; a tap syncs at once and
// says in a snack bar how that cycle ended, or that none could start.
// Without a direct synchroniser it takes no space and polls nothing.
#include <QAbstractButton>
#include <QPointer>
#include <functional>
#include <optional>

#include "l10n/live_localizations.h"
#include "core/design/theme_data.h"
#include "core/util/cadence.h"
#include "core/sync/supabase_direct_sync.h"

namespace kx {

class AppLocalizations;
class ProgressCircle;

// What the button needs of the synchroniser.
struct SyncButtonSource {
  std::function<void()> requestStatus;  // publish a fresh status update
  std::function<void()> syncNow;        // start a cycle, not awaited
};

class SupabaseSyncButton : public QAbstractButton {
  Q_OBJECT
 public:
  static constexpr int kPollMs = 3000;
  enum class Face { none, running, synced, pending, failed };

  // Subscribes to the synchroniser's status updates; null: absent.
  SupabaseSyncButton(sync::SupabaseDirectSync* sync, const AppThemeData& theme, const AppLocalizations& l10n,
                     QWidget* parent = nullptr);
  // The same over any source; status updates arrive through applyStatus.
  SupabaseSyncButton(std::optional<SyncButtonSource> source, const AppThemeData& theme, const AppLocalizations& l10n,
                     QWidget* parent = nullptr);

  void applyStatus(const sync::SupabaseSyncStatus& status);
  Face face() const;
  // The badge's number, none when no badge shows.
  std::optional<int64_t> badge() const;
  bool isPolling() const { return timer_.isActive(); }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  void refresh();
  void tapped();
  AppThemeData theme_;
  LiveLocalizations l10n_;
  std::optional<SyncButtonSource> source_;
  std::optional<sync::SupabaseSyncStatus> status_;
  Cadence timer_{std::chrono::milliseconds(kPollMs)};
  QPointer<ProgressCircle> spin_;  // while a cycle runs
  // A tap's cycle: waiting for it to run, then for its end.
  bool awaitingTap_ = false;
  bool tapRunning_ = false;
};

}  // namespace kx
