/*
 * The button works on two callbacks, one that asks for a status and one that starts a cycle, so it
 * runs alike over the real synchroniser or a substitute. Updates enter through applyStatus(),
 * which stores them and calls refresh(); face() and badge() derive the tooltip, spinner and
 * painting from that stored status. A timer keeps asking for updates, and a tap follows its own
 * cycle with two flags until the result can be announced. Without a source the constructor returns
 * before any of this is set up.
 */
#include "shared/widgets/sync_button.h"

#include "shared/style/appearance_change.h"

#include <QPainter>

#include "l10n/app_localizations.h"
#include "shared/style/app_style.h"
#include "l10n/texts/component_texts.h"
#include "shared/widgets/kugelix_snack_bar.h"
#include "shared/widgets/progress_circle.h"
#include "shared/widgets/widget_helpers.h"
#include "shared/widgets/icons.h"

namespace kx {

namespace {
// Both callbacks hold the bare pointer and do not own it, so the synchroniser has to outlive the
// button.
SyncButtonSource sourceOf(sync::SupabaseDirectSync* s) {
  return {[s] { s->emitStatus(); }, [s] { s->syncNow(); }};
}
}  // namespace

SupabaseSyncButton::SupabaseSyncButton(sync::SupabaseDirectSync* sync, const AppThemeData& theme,
                                       const AppLocalizations& l10n, QWidget* parent)
    : SupabaseSyncButton(sync ? std::optional<SyncButtonSource>(sourceOf(sync)) : std::nullopt, theme, l10n, parent) {
  if (sync) {
    connect(sync, &sync::SupabaseDirectSync::statusChanged, this, &SupabaseSyncButton::applyStatus);
    // The first update was asked for before the connection existed.
    source_->requestStatus();
  }
}

SupabaseSyncButton::SupabaseSyncButton(std::optional<SyncButtonSource> source, const AppThemeData& theme,
                                       const AppLocalizations& l10n, QWidget* parent)
    : QAbstractButton(parent), theme_(theme), l10n_(l10n), source_(std::move(source)) {
  followTheme(this, theme_);
  setCursor(Qt::PointingHandCursor);
  if (!source_) {
    setFixedSize(0, 0);
    hide();
    return;
  }
  connect(&timer_, &Cadence::beat, this, [this] {
    if (source_->requestStatus) source_->requestStatus();
  });
  timer_.start();
  connect(this, &QAbstractButton::clicked, this, &SupabaseSyncButton::tapped);
  if (source_->requestStatus) source_->requestStatus();
  refresh();
}

void SupabaseSyncButton::applyStatus(const sync::SupabaseSyncStatus& status) {
  if (!source_) return;
  status_ = status;
  refresh();
  if (!awaitingTap_) return;
  // After a tap, the first running status sets tapRunning_ and the next idle one ends the wait. An
  // idle status that comes before any running one is passed over, so it is not mistaken for the
  // result.
  if (status.running) {
    tapRunning_ = true;
  } else if (tapRunning_) {
    // The end of the cycle the tap started (or found running).
    awaitingTap_ = tapRunning_ = false;
    using namespace texts::widgets;
    const bool failed = status.lastError.has_value();
    KugelixSnackBar::show(this, l10n_(failed ? syncFailed : syncDone), 4000,
                          failed ? KugelixSnackBarKind::error : KugelixSnackBarKind::success);
  }
}

void SupabaseSyncButton::tapped() {
  if (!source_->syncNow) return;
  // The flags must be set before syncNow(), since applyStatus() may be called from inside it. If a
  // cycle starts and ends within that call, the wait is already over and both checks below are
  // skipped.
  awaitingTap_ = true;
  tapRunning_ = false;
  // A cycle that starts says so at once; one already running does on the
  // fresh status asked for below.
  source_->syncNow();
  if (awaitingTap_ && !tapRunning_ && source_->requestStatus) source_->requestStatus();
  // No running status has arrived during either call, so the tap is taken as not having started a
  // cycle.
  if (awaitingTap_ && !tapRunning_) {
    awaitingTap_ = false;
    KugelixSnackBar::show(this, l10n_(texts::widgets::syncNotStarted), 4000, KugelixSnackBarKind::error);
  }
}

SupabaseSyncButton::Face SupabaseSyncButton::face() const {
  if (!source_) return Face::none;
  const bool running = status_ && status_->running;
  const int64_t pending = status_ ? status_->pending : 0;
  const bool failed = status_ && status_->lastError.has_value();
  // The order is the priority: a running cycle hides an earlier error, and an error hides waiting
  // changes. Before the first status arrives, pending counts as 0 and the face is synced.
  if (running) return Face::running;
  if (failed) return Face::failed;
  return pending < 1 ? Face::synced : Face::pending;
}

std::optional<int64_t> SupabaseSyncButton::badge() const {
  // A failure does not suppress the number: an error with 5 changes waiting shows the failed icon
  // and a badge of 5.
  if (!source_ || !status_ || status_->running || status_->pending < 1) return std::nullopt;
  return status_->pending;
}

void SupabaseSyncButton::refresh() {
  using namespace texts::widgets;
  const Face f = face();
  // A disabled button emits no clicks, so a cycle known to be running cannot be tapped again.
  setEnabled(f != Face::running);
  switch (f) {
    case Face::none: break;
    case Face::running: setToolTip(l10n_(syncing)); break;
    case Face::synced: setToolTip(l10n_(allSynced)); break;
    case Face::pending: {
      // status_ is set here, because only a stored status can give the pending face.
      const int64_t n = status_->pending;
      setToolTip(n == 1 ? l10n_(oneChangeToSync) : l10n_.countPlural(n, changeToSyncSuffixOne, changesToSyncSuffix));
      break;
    }
    case Face::failed: setToolTip(l10n_(syncError)); break;
  }
  if (f == Face::running && !spin_) {
    spin_ = new ProgressCircle(18, 2, &ColorScheme::primary, theme_, this);
    spin_->centreOnParent();
    spin_->show();
  } else if (f != Face::running) {
    // Deleting clears the QPointer, so the next running status builds a new circle; with none
    // present this does nothing.
    delete spin_;
  }
  update();
}

QSize SupabaseSyncButton::sizeHint() const { return source_ ? QSize(40, 40) : QSize(0, 0); }

void SupabaseSyncButton::paintEvent(QPaintEvent*) {
  if (!source_) return;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF r(rect());
  if (underMouse() && isEnabled()) {
    p.setPen(Qt::NoPen);
    p.setBrush(withOpacity(theme_.scheme.onSurface, 0.08));
    p.drawEllipse(r.center(), 18, 18);
  }
  const Face f = face();
  if (f == Face::running) return;  // the circle turns over it
  char32_t icon = kit::icons::cloudDone;
  QColor color = onSurfaceVariantOf(theme_);
  if (f == Face::pending) {
    icon = kit::icons::cloudUpload;
    color = theme_.scheme.primary;
  } else if (f == Face::failed) {
    icon = kit::icons::syncProblem;
    color = theme_.scheme.error;
  }
  p.setFont(materialIconFont(22));
  p.setPen(color);
  p.drawText(rect(), Qt::AlignCenter, materialIconText(icon));
  if (const auto n = badge()) {
    QFont bf = theme_.text.labelSmall.withWeight(700).toFont(theme_.fontFamily);
    bf.setPixelSize(10);
    p.setFont(bf);
    const QString t = *n > 999 ? QStringLiteral("999+") : QString::number(*n);
    // The minimum of 16 equals the height, so with a corner radius of 8 a single digit sits in a
    // full circle and longer numbers stretch it into a pill. A count of 1200 reads 999+.
    const int w = std::max(16, QFontMetrics(bf).horizontalAdvance(t) + 8);
    // On the 40 × 40 button the centre is (20, 20), which puts the badge's top left corner at (24,
    // 5), over the icon's upper right.
    const QRectF b(r.center().x() + 4, r.center().y() - 15, w, 16);
    p.setPen(Qt::NoPen);
    p.setBrush(theme_.scheme.error);
    p.drawRoundedRect(b, 8, 8);
    p.setPen(theme_.scheme.onError);
    p.drawText(b, Qt::AlignCenter, t);
  }
}

}  // namespace kx

#include "moc_sync_button.cpp"
