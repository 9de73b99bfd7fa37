#pragma once
// The application's emblems: the logo and the boule-balls icon.
#include <QColor>
#include <QIcon>
#include <QWidget>
#include <optional>

#include "core/design/theme_color.h"
#include "core/design/theme_data.h"

namespace kx {

class KugelixLogo : public QWidget {
  Q_OBJECT
 public:
  KugelixLogo(int size, const AppThemeData& theme, QWidget* parent = nullptr);
  // Whether the logo image was found (else the sports icon stands in).
  bool hasImage() const { return !image_.isNull(); }
  QSize sizeHint() const override { return {size_, size_}; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  int size_;
  AppThemeData theme_;
  QImage image_;
};

// Three boule balls, filled or outlined, in the given colour.
class BouleBallsIcon : public QWidget {
  Q_OBJECT
 public:
  BouleBallsIcon(bool filled, QColor color, int size = 24, QWidget* parent = nullptr);
  // The balls in the role `color` of `theme`, as it is after every switch.
  BouleBallsIcon(bool filled, ThemeColor color, const AppThemeData& theme, int size = 24, QWidget* parent = nullptr);
  QSize sizeHint() const override { return {size_, size_}; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  bool filled_;
  ThemeColor color_;
  std::optional<AppThemeData> theme_;
  int size_;
};

// The logo as a window icon, drawn at the sizes desktops ask for.
QIcon appLogoIcon();

void paintBouleBalls(QPainter& p, const QRectF& box, bool filled, const QColor& color);

}  // namespace kx
