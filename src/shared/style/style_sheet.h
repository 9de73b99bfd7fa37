#pragma once
// The small application style sheet: what the proxy style does not draw
// (tooltips, menus, tabs, scroll bars), all from the theme's tokens.
#include <QString>

#include "core/design/theme_data.h"

namespace kx {

QString styleSheetFor(const AppThemeData& theme);
// The tabs' part of it, for tabs under a theme of their own.
QString tabStyleSheetFor(const AppThemeData& theme);
// "#RRGGBB" or "rgba(r, g, b, a)" for style sheets.
QString cssColor(const QColor& c);

}  // namespace kx
