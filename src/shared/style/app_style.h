#pragma once
// Applies an application theme to the running application: style, palette,
// style sheet and font. Widgets that paint themselves read the current theme.
#include <QFont>

#include "core/design/theme_data.h"

namespace kx {

// Sets the proxy style, palette, style sheet and base font on the application.
void applyAppTheme(const AppThemeData& theme);
// The theme last applied (the light application theme before the first call).
const AppThemeData& currentAppTheme();
// The proxy style last set on the application (the style sheet wraps it, so
// QApplication::style() is not this object); null before the first call.
class KugelixStyle;
KugelixStyle* appliedKugelixStyle();

// The Material icon font at a pixel size.
QFont materialIconFont(int pixelSize);
// The text that draws an icon with materialIconFont.
QString materialIconText(char32_t codePoint);

}  // namespace kx
