/*
 * One routine, doLayout, both measures (heightForWidth) and places (setGeometry), so the height
 * promised to the parent and the lines finally drawn come from the same breaks. The layout owns
 * the items in items_ and deletes them when it is destroyed; their order there is the order on
 * screen.
 */
#include "shared/widgets/flow_layout.h"

#include <QWidget>

namespace kx {

FlowLayout::FlowLayout(int hSpacing, int vSpacing, QWidget* parent) : QLayout(parent), h_(hSpacing), v_(vSpacing) {
  setContentsMargins(0, 0, 0, 0);
}

FlowLayout::~FlowLayout() {
  while (QLayoutItem* item = takeAt(0)) delete item;
}

void FlowLayout::addItem(QLayoutItem* item) { items_.append(item); }

// value() gives null for an index out of range, which is how Qt's walk over a layout's items ends.
QLayoutItem* FlowLayout::itemAt(int index) const { return items_.value(index); }

QLayoutItem* FlowLayout::takeAt(int index) {
  if (index < 0 || index >= items_.size()) return nullptr;
  return items_.takeAt(index);
}

int FlowLayout::heightForWidth(int width) const { return doLayout(QRect(0, 0, width, 0), true); }

QSize FlowLayout::minimumSize() const {
  QSize size;
  for (const QLayoutItem* item : items_) size = size.expandedTo(item->minimumSize());
  const QMargins m = contentsMargins();
  return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

QSize FlowLayout::sizeHint() const {
  // One line of everything: the natural width when space allows.
  int w = 0, h = 0, n = 0;
  for (const QLayoutItem* item : items_) {
    if (item->isEmpty()) continue;
    const QSize s = item->sizeHint();
    w += s.width() + (n++ ? h_ : 0);
    h = std::max(h, s.height());
  }
  const QMargins m = contentsMargins();
  return {w + m.left() + m.right(), h + m.top() + m.bottom()};
}

void FlowLayout::setGeometry(const QRect& rect) {
  QLayout::setGeometry(rect);
  doLayout(rect, false);
}

int FlowLayout::doLayout(const QRect& rect, bool testOnly) const {
  const QMargins m = contentsMargins();
  const QRect area = rect.adjusted(m.left(), m.top(), -m.right(), -m.bottom());
  int x = area.x(), y = area.y(), lineHeight = 0;
  QList<QLayoutItem*> line;  // the current line's items, placed once it is complete
  // Reads y and lineHeight by reference, so it must run before a line break moves them on.
  auto place = [&] {
    int lx = area.x();
    for (QLayoutItem* item : line) {
      const QSize s = item->sizeHint();
      const int dy = centred_ ? (lineHeight - s.height()) / 2 : 0;
      item->setGeometry(QRect(QPoint(lx, y + dy), s));
      lx += s.width() + h_;
    }
    line.clear();
  };
  for (QLayoutItem* item : items_) {
    if (item->isEmpty()) continue;
    const QSize s = item->sizeHint();
    int nextX = x + s.width();
    // right() is x + width - 1, hence the + 1. In an area 100 wide with spacing 8, items 40 wide
    // end at 40, 88 and 136, so the third wraps. The first item of a line stays there however wide
    // it is.
    if (!line.isEmpty() && nextX > area.right() + 1 && lineHeight > 0) {
      if (!testOnly) place();
      line.clear();
      x = area.x();
      y += lineHeight + v_;
      nextX = x + s.width();
      lineHeight = 0;
    }
    line.append(item);
    x = nextX + h_;
    lineHeight = std::max(lineHeight, s.height());
  }
  if (!testOnly) place();
  // y already holds the top margin and the rect's own offset; the offset comes off again to leave
  // a pure height.
  return y + lineHeight - rect.y() + m.bottom();
}

}  // namespace kx
