#include "shared/widgets/refresh_when_shown.h"

#include <QEvent>
#include <QWidget>

namespace kx {

RefreshWhenShown::RefreshWhenShown(QWidget* page, std::function<void()> refresh)
    : QObject(page), page_(page), refresh_(std::move(refresh)) {
  shownOnce_ = page->isVisible();
  page->installEventFilter(this);
}

void RefreshWhenShown::request() {
  if (shownOnce_ && !page_->isVisible()) {
    stale_ = true;
    return;
  }
  stale_ = false;
  refresh_();
}

bool RefreshWhenShown::eventFilter(QObject* watched, QEvent* e) {
  // The page's own show event comes before its children are shown: the
  // refresh builds them once, in place.
  if (watched == page_ && e->type() == QEvent::Show) {
    shownOnce_ = true;
    if (stale_) {
      stale_ = false;
      refresh_();
    }
  }
  return QObject::eventFilter(watched, e);
}

}  // namespace kx
