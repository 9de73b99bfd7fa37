/*
 * Turns upward wheel movement at the top of a scroll area into a refresh with a circle over it.
 * The viewport's wheel events add up until they trigger a pull, which runs the refresh and then
 * checks, by a queued call and if needed a repeating timer, whether the work is done. A single
 * flag spans that time and keeps pulls from overlapping.
 */
#include "shared/widgets/pull_to_refresh.h"

#include <QEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include "shared/widgets/progress_circle.h"

namespace kx {

namespace {
constexpr int kPullThreshold = 240;  // wheel units past the top
constexpr int kBusyCheckMs = 100;
}  // namespace

PullToRefresh::PullToRefresh(QAbstractScrollArea* area, std::function<void()> refresh, std::function<bool()> busy)
    : QObject(area), area_(area), refresh_(std::move(refresh)), busy_(std::move(busy)) {
  indicator_ = new ProgressCircle(24, 2.5, std::nullopt, area);
  indicator_->setObjectName(QStringLiteral("PullRefreshIndicator"));
  indicator_->hide();
  poll_.setInterval(kBusyCheckMs);
  connect(&poll_, &QTimer::timeout, this, &PullToRefresh::checkDone);
  area->viewport()->installEventFilter(this);
}

bool PullToRefresh::eventFilter(QObject*, QEvent* e) {
  if (e->type() != QEvent::Wheel || !area_) return false;
  auto* w = static_cast<QWheelEvent*>(e);
  const QScrollBar* bar = area_->verticalScrollBar();
  const bool atTop = bar->value() <= bar->minimum();
  // Scrolling down or being away from the top drops what was gathered, so only an unbroken upward
  // run counts.
  if (!atTop || w->angleDelta().y() <= 0) {
    pulled_ = 0;
    return false;
  }
  // With the usual 120 units a notch, the second notch reaches 240 and pulls.
  pulled_ += w->angleDelta().y();
  if (pulled_ >= kPullThreshold) {
    pulled_ = 0;
    pull();
  }
  // The event is passed on in every case, so normal scrolling goes on.
  return false;
}

void PullToRefresh::pull() {
  if (!area_ || refreshing_ || (busy_ && busy_())) return;
  // Set before the callback, so a pull made from inside it returns at once.
  refreshing_ = true;
  indicator_->move((area_->width() - indicator_->width()) / 2, 8);
  indicator_->show();
  indicator_->raise();
  // The callback may delete this object; the guard keeps the timer from being set on a dead one.
  QPointer<PullToRefresh> self(this);
  refresh_();
  // What the refresh queued runs first; then the circle goes unless still busy.
  if (self) QTimer::singleShot(0, this, &PullToRefresh::checkDone);
}

void PullToRefresh::checkDone() {
  if (!refreshing_) return;
  if (busy_ && busy_()) {
    if (!poll_.isActive()) poll_.start();
    return;
  }
  poll_.stop();
  refreshing_ = false;
  indicator_->hide();
  emit finished();
}

PullToRefresh* installPullToRefresh(QAbstractScrollArea* area, std::function<void()> refresh,
                                    std::function<bool()> busy) {
  return new PullToRefresh(area, std::move(refresh), std::move(busy));
}

}  // namespace kx

#include "moc_pull_to_refresh.cpp"
