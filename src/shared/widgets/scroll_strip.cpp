#include "shared/widgets/scroll_strip.h"

#include <algorithm>

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QScrollBar>
#include <QWheelEvent>

#include "shared/widgets/kit_buttons.h"
#include "shared/widgets/widget_helpers.h"

namespace kx::kit {

ScrollStrip::ScrollStrip(QWidget* parent) : QScrollArea(parent) {
  setFrameShape(QFrame::NoFrame);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setWidgetResizable(true);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  // Tab goes to the controls, not to the strip: reaching one scrolls to it.
  setFocusPolicy(Qt::NoFocus);
  line_ = new QWidget;
  // Never narrower than the line asks: the area scrolls instead of squeezing.
  line_->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Preferred);
  row_ = new QHBoxLayout(line_);
  row_->setContentsMargins(0, 0, 0, 0);
  setWidget(line_);
  viewport()->setAutoFillBackground(false);
  line_->setAutoFillBackground(false);
  line_->installEventFilter(this);
  // The bar comes and goes with the width: the height follows it.
  connect(horizontalScrollBar(), &QScrollBar::rangeChanged, this, [this](int, int max) {
    updateGeometry();
    // A line made anew is narrower until its controls show: once it is as
    // wide again, it stands where it was scrolled to.
    if (held_ >= 0) horizontalScrollBar()->setValue(std::min(held_, max));
  });
  connect(horizontalScrollBar(), &QScrollBar::actionTriggered, this, [this] { held_ = -1; });
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
    if (now && line_->isAncestorOf(now)) {
      held_ = -1;
      keepInViewWhileFocused(now, 8, 0);
    }
  });
}

void ScrollStrip::setBarRoomKept(bool kept) {
  barRoomKept_ = kept;
  updateGeometry();
}

void ScrollStrip::clear() {
  held_ = horizontalScrollBar()->value();
  while (QLayoutItem* item = row_->takeAt(0)) delete item;
  discardChildren(line_);
}

QSize ScrollStrip::sizeHint() const {
  const bool bar = barRoomKept_ || horizontalScrollBar()->maximum() > 0;
  const QSize line = line_->sizeHint().expandedTo(line_->minimumSize());
  return {line.width(), line.height() + (bar ? horizontalScrollBar()->sizeHint().height() : 0)};
}

QSize ScrollStrip::minimumSizeHint() const { return {0, sizeHint().height()}; }

bool ScrollStrip::eventFilter(QObject* watched, QEvent* e) {
  if (watched == line_ && (e->type() == QEvent::LayoutRequest || e->type() == QEvent::FontChange)) updateGeometry();
  return QScrollArea::eventFilter(watched, e);
}

void ScrollStrip::wheelEvent(QWheelEvent* e) {
  held_ = -1;
  QScrollBar* bar = horizontalScrollBar();
  if (bar->maximum() <= 0) {
    e->ignore();  // nothing to scroll: the page around may
    return;
  }
  // A wheel turned up or down scrolls the one way the strip can; at an end
  // the event goes on to the page around.
  QCoreApplication::sendEvent(bar, e);
}

}  // namespace kx::kit

#include "moc_scroll_strip.cpp"
