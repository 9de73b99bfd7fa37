#include "shared/widgets/pull_to_refresh.h"

#include <QEvent>
#include <QPointer>
#include <QScrollBar>
#include <QWheelEvent>

namespace kx {

namespace {
constexpr int kPullThreshold = 240;  // wheel units past the top

class PullFilter : public QObject {
 public:
  PullFilter(QScrollArea* area, std::function<void()> refresh, std::function<bool()> busy)
      : QObject(area), area_(area), refresh_(std::move(refresh)), busy_(std::move(busy)) {}

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() != QEvent::Wheel || !area_) return false;
    auto* w = static_cast<QWheelEvent*>(e);
    const bool atTop = area_->verticalScrollBar()->value() <= area_->verticalScrollBar()->minimum();
    if (!atTop || w->angleDelta().y() <= 0) {
      pulled_ = 0;
      return false;
    }
    pulled_ += w->angleDelta().y();
    if (pulled_ >= kPullThreshold) {
      pulled_ = 0;
      if (!busy_ || !busy_()) refresh_();
    }
    return false;
  }

 private:
  QPointer<QScrollArea> area_;
  std::function<void()> refresh_;
  std::function<bool()> busy_;
  int pulled_ = 0;
};
}  // namespace

void installPullToRefresh(QScrollArea* area, std::function<void()> refresh, std::function<bool()> busy) {
  area->viewport()->installEventFilter(new PullFilter(area, std::move(refresh), std::move(busy)));
}

}  // namespace kx
