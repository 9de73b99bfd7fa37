#include "shared/widgets/wrapping_scroll_area.h"

#include <QEvent>
#include <QScrollBar>

namespace kx {

WrappingScrollArea::WrappingScrollArea(QWidget* parent) : QScrollArea(parent) {
  setWidgetResizable(true);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void WrappingScrollArea::decideBar() {
  QWidget* content = widget();
  if (!content || deciding_) return;
  deciding_ = true;
  const QMargins vm = viewportMargins();
  const QRect room = contentsRect().marginsRemoved(vm);
  // What the content needs at the whole width; a content without a height
  // for its width needs its least height.
  const int need = content->hasHeightForWidth()
                       ? content->heightForWidth(room.width())
                       : content->minimumSizeHint().expandedTo(content->minimumSize()).height();
  const Qt::ScrollBarPolicy policy = need > room.height() ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
  if (verticalScrollBarPolicy() != policy) setVerticalScrollBarPolicy(policy);
  deciding_ = false;
}

QSize WrappingScrollArea::sizeHint() const {
  QWidget* content = widget();
  if (!content) return QScrollArea::sizeHint();
  // Measured anew and at the content's own width, with or without the bar.
  QSize s = content->sizeHint();
  if (content->hasHeightForWidth()) s.setHeight(content->heightForWidth(s.width()));
  const QMargins vm = viewportMargins();
  const int f = 2 * frameWidth();
  const int h = fontMetrics().height();
  return (s + QSize(f + vm.left() + vm.right(), f + vm.top() + vm.bottom())).boundedTo(QSize(36 * h, 24 * h));
}

bool WrappingScrollArea::event(QEvent* e) {
  if (e->type() == QEvent::LayoutRequest || e->type() == QEvent::Show || e->type() == QEvent::StyleChange) decideBar();
  return QScrollArea::event(e);
}

bool WrappingScrollArea::viewportEvent(QEvent* e) {
  // The content's hint changed.
  if (e->type() == QEvent::LayoutRequest) decideBar();
  return QScrollArea::viewportEvent(e);
}

bool WrappingScrollArea::eventFilter(QObject* o, QEvent* e) {
  // A new content is sized (setWidget), or its rows change.
  if (o == widget() && (e->type() == QEvent::Resize || e->type() == QEvent::LayoutRequest)) decideBar();
  return QScrollArea::eventFilter(o, e);
}

void WrappingScrollArea::resizeEvent(QResizeEvent* e) {
  decideBar();
  QScrollArea::resizeEvent(e);
}

}  // namespace kx

#include "moc_wrapping_scroll_area.cpp"
