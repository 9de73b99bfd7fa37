#pragma once
// The widget palette of an application theme.
#include <QPalette>

#include "core/design/theme_data.h"

namespace kx {

QPalette paletteFor(const AppThemeData& theme);

}  // namespace kx
