#pragma once
// The themes and languages the kit's widgets are built with in these tests.
#include "core/settings/app_theme.h"
#include "support/languages.h"

namespace kx::test {

inline const AppThemeData& theme(bool dark = false) {
  static const AppThemeData light = buildAppTheme(Brightness::light, UiPlatform::material);
  static const AppThemeData darkTheme = buildAppTheme(Brightness::dark, UiPlatform::material);
  return dark ? darkTheme : light;
}

}  // namespace kx::test
