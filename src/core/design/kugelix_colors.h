#pragma once
// The application's semantic colour roles on top of the Material scheme:
// success, danger (the 0:13 tradition), the podium metals and the accent of
// best values. Screens read them through kugelixColorsOf(theme) so that a theme
// without its own set still gets the set for its brightness.
#include <QColor>
#include <array>

#include "core/design/color_scheme.h"

namespace kx {

struct AppThemeData;

struct KugelixColors {
  QColor success;
  QColor danger;
  QColor gold;
  QColor silver;
  QColor bronze;
  QColor accent;

  static KugelixColors of(Brightness b);
  // Every role interpolated at t (0 gives this set, 1 gives `other`).
  KugelixColors lerp(const KugelixColors& other, double t) const;
  // Always gold, silver, bronze.
  std::array<QColor, 3> podium() const { return {gold, silver, bronze}; }

  bool operator==(const KugelixColors& o) const = default;
};

// Channel-wise interpolation of two colours, rounded to the nearest step.
QColor lerpColor(const QColor& a, const QColor& b, double t);
// `top` composited over `bottom` (source-over).
QColor alphaBlend(const QColor& top, const QColor& bottom);
QColor withOpacity(const QColor& c, double opacity);

// The warm status colour (paused, draw in progress, round finished); it has no
// role of its own.
QColor warmStatusColor(Brightness b);

// The theme's set, or the default set for the theme's brightness.
KugelixColors kugelixColorsOf(const AppThemeData& theme);

// Award colours on dark surfaces are lightened (white at 42 % over the colour)
// so they stay readable; in light themes the colour is used as it is.
QColor awardAccentOnSurface(const AppThemeData& theme, const QColor& color);

}  // namespace kx
