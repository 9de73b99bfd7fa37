#pragma once
// The branded dark blue theme of the club challenge area, also the whole
// application's theme under the appearance "dunkel2".
#include "core/design/theme_data.h"

namespace kx {

AppThemeData brandedDarkTheme(UiPlatform platform);

}  // namespace kx
