/*
 * Turns a left press followed by enough movement into a move drag that carries the handle's
 * payload. The press point is the only state between the mouse events. A separate function maps
 * the drop height to a place among the rows.
 */
#include "shared/widgets/drag_handle.h"

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>

#include "shared/style/app_style.h"
#include "shared/widgets/icons.h"
#include "shared/widgets/widget_helpers.h"

namespace kx {

namespace {}

DragHandle::DragHandle(QString mimeType, QByteArray payload, const QColor& color, QWidget* parent, int size)
    : QLabel(parent), mimeType_(std::move(mimeType)), payload_(std::move(payload)) {
  setObjectName(QStringLiteral("DragHandle"));
  setFont(materialIconFont(size));
  setText(materialIconText(kit::icons::dragLines));
  QPalette pal = palette();
  pal.setColor(QPalette::WindowText, color);
  setPalette(pal);
  setCursor(Qt::OpenHandCursor);
}

DragHandle::DragHandle(QString mimeType, QByteArray payload, const ThemeColor& color, const AppThemeData& theme,
                       QWidget* parent, int size)
    : QLabel(parent), mimeType_(std::move(mimeType)), payload_(std::move(payload)) {
  setObjectName(QStringLiteral("DragHandle"));
  setFont(materialIconFont(size));
  setText(materialIconText(kit::icons::dragLines));
  setLabelColor(this, color, theme);
  setCursor(Qt::OpenHandCursor);
}

void DragHandle::mousePressEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton) press_ = e->position().toPoint();
}

void DragHandle::mouseMoveEvent(QMouseEvent* e) {
  if (!(e->buttons() & Qt::LeftButton) || !press_) return;
  if ((e->position().toPoint() - *press_).manhattanLength() < QApplication::startDragDistance()) return;
  // exec() below runs until the drop, and the release may not reach this handle, so the press is
  // forgotten first and cannot start a second drag.
  press_.reset();
  auto* mime = new QMimeData;
  mime->setData(mimeType_, payload_);
  auto* drag = new QDrag(this);
  drag->setMimeData(mime);
  if (QWidget* row = parentWidget()) drag->setPixmap(row->grab());
  drag->exec(Qt::MoveAction);
}

void DragHandle::mouseReleaseEvent(QMouseEvent*) { press_.reset(); }

// The rows must come in order from top to bottom, as the count stops at the first middle below
// `y`. With three rows 40 high from 0, the middles are 19, 59 and 99, so `y` = 60 gives 2.
int dropIndexAmong(const std::vector<QWidget*>& rows, int y) {
  int index = 0;
  for (QWidget* row : rows) {
    if (y < row->geometry().center().y()) break;
    ++index;
  }
  return index;
}

}  // namespace kx
