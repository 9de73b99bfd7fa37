#pragma once
// The handle a reorderable row is dragged by (rows move by their handle only,
// so a tap elsewhere on the row stays a tap), and where a drop lands.
#include <QByteArray>
#include <QLabel>
#include <QString>
#include <optional>
#include <vector>

#include "core/design/theme_color.h"
#include "core/design/theme_data.h"

namespace kx {

class DragHandle : public QLabel {
 public:
  // The drag carries `payload` as `mimeType`; its picture is the handle's row.
  DragHandle(QString mimeType, QByteArray payload, const QColor& color, QWidget* parent, int size = 24);
  // The handle in the role `color` of `theme`, as it is after every switch.
  DragHandle(QString mimeType, QByteArray payload, const ThemeColor& color, const AppThemeData& theme, QWidget* parent,
             int size = 24);
  const QByteArray& payload() const { return payload_; }

 protected:
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  QString mimeType_;
  QByteArray payload_;
  std::optional<QPoint> press_;
};

// The place, counted before the dragged row is taken out, of a drop at `y`
// (in the rows' parent): the number of rows whose middle lies above it.
int dropIndexAmong(const std::vector<QWidget*>& rows, int y);

}  // namespace kx
