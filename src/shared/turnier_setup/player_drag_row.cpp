/*
 * A left press starts a one-shot timer; if it runs out with the button still down, the row starts
 * a drag that carries its player id, while an earlier release stops the timer. The drag blocks
 * startDrag() until the drop, and the row stays faded for that time.
 */
#include "shared/turnier_setup/player_drag_row.h"

#include <QApplication>
#include <QDrag>
#include <QGraphicsOpacityEffect>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

#include "core/design/kugelix_colors.h"
#include "shared/style/app_style.h"
#include "shared/widgets/icons.h"

namespace kx {

PlayerDragRow::PlayerDragRow(QString playerId, QString name, QString mimeType, QWidget* parent)
    : QWidget(parent), id_(std::move(playerId)), name_(std::move(name)), mime_(std::move(mimeType)) {
  hold_.setSingleShot(true);
  hold_.setInterval(500);
  QObject::connect(&hold_, &QTimer::timeout, this, [this] { startDrag(); });
}

void PlayerDragRow::mousePressEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton && dragEnabled_) hold_.start();
  QWidget::mousePressEvent(e);
}

void PlayerDragRow::mouseReleaseEvent(QMouseEvent* e) {
  hold_.stop();
  QWidget::mouseReleaseEvent(e);
}

void PlayerDragRow::startDrag() {
  // The timeout alone does not prove that the button is still held, as the release may have gone
  // to another widget.
  if (!(QApplication::mouseButtons() & Qt::LeftButton)) return;
  const auto& theme = currentAppTheme();
  auto* drag = new QDrag(this);
  auto* mime = new QMimeData;
  if (mime_.isEmpty()) mime->setText(id_);
  else mime->setData(mime_, id_.toUtf8());
  drag->setMimeData(mime);
  const QFont f = theme.text.labelLarge.toFont(theme.fontFamily);
  const int w = QFontMetrics(f).horizontalAdvance(name_) + 48;
  // Twice the logical size with a pixel ratio of 2 keeps the chip sharp: a name 100 wide gives w =
  // 148 and a 296 x 72 pixmap.
  QPixmap pm(w * 2, 36 * 2);
  pm.setDevicePixelRatio(2.0);
  pm.fill(Qt::transparent);
  {
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(withOpacity(theme.scheme.shadow, 0.25));
    p.drawRoundedRect(QRectF(2, 4, w - 4, 30), 8, 8);
    p.setBrush(theme.scheme.primaryContainer);
    p.drawRoundedRect(QRectF(0, 0, w - 4, 30), 8, 8);
    p.setPen(theme.scheme.onPrimaryContainer);
    p.setFont(materialIconFont(18));
    p.drawText(QRectF(6, 6, 18, 18), Qt::AlignCenter, materialIconText(kit::icons::dragHandle));
    p.setFont(f);
    p.drawText(QRectF(30, 0, w - 34, 30), Qt::AlignVCenter, name_);
  }
  drag->setPixmap(pm);
  drag->setHotSpot(QPoint(12, 15));
  auto* faded = new QGraphicsOpacityEffect(this);
  faded->setOpacity(0.4);
  setGraphicsEffect(faded);
  // exec() runs a nested event loop in which the row can be deleted, so the effect is reset only
  // through this guard.
  QPointer<PlayerDragRow> self(this);
  drag->exec(Qt::MoveAction);
  if (self) setGraphicsEffect(nullptr);
}

}  // namespace kx

#include "moc_player_drag_row.cpp"
