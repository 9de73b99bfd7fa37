#pragma once
// The application theme built from the appearance settings.
#include <QColor>

#include "core/design/theme_data.h"
#include "core/settings/appearance_controllers.h"

namespace kx {

enum class SchemeVariant { tonalSpot, vibrant };

struct AppThemeSpec {
  AppTheme theme;
  QColor seed;
  int radius;
  SchemeVariant variant;

  static AppThemeSpec of(AppTheme theme);
};

// The light or dark application theme for a platform look. oceanBlue is the
// only theme in use; its colour scheme is precomputed from the seed.
AppThemeData buildAppTheme(Brightness brightness, UiPlatform platform);

// The platform look a UI style asks for.
inline UiPlatform uiPlatformFor(UiStyle style) {
  return style == UiStyle::cupertino ? UiPlatform::ios : UiPlatform::material;
}

// Light and dark theme and whether dark mode is forced, for an appearance:
// system follows the system, "dunkel2" uses the branded dark theme for both.
struct AppThemePair {
  AppThemeData light;
  AppThemeData dark;
  enum class Mode { system, light, dark } mode;

  const AppThemeData& effective(bool systemIsDark) const {
    if (mode == Mode::dark) return dark;
    if (mode == Mode::light) return light;
    return systemIsDark ? dark : light;
  }
};
AppThemePair themesForAppearance(AppAppearance appearance, UiStyle style);

}  // namespace kx
