#pragma once
// A player's row that starts dragging the player's id after a long press
// (500 ms): a raised chip with a handle and the name under the pointer, the
// row itself faded while it is dragged.
#include <QString>
#include <QTimer>
#include <QWidget>

namespace kx {

class PlayerDragRow : public QWidget {
  Q_OBJECT
 public:
  // `mimeType` carries the id; empty: the id as plain text.
  PlayerDragRow(QString playerId, QString name, QString mimeType, QWidget* parent = nullptr);
  void setDragEnabled(bool on) { dragEnabled_ = on; }
  bool dragEnabled() const { return dragEnabled_; }
  const QString& playerId() const { return id_; }

 protected:
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  void startDrag();

  QString id_, name_, mime_;
  bool dragEnabled_ = true;
  QTimer hold_;
};

}  // namespace kx
