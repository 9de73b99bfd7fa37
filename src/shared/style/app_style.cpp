/*
 * Builds style, palette, font and style sheet from one theme and sets them on the running
 * application. The theme is stored before anything else, so widgets repainted while the setters
 * run already read the new one through currentAppTheme(). Without a QApplication only the stored
 * theme changes.
 */
#include "shared/style/app_style.h"

#include <QApplication>
#include <QPointer>

#include "core/settings/app_theme.h"
#include "shared/style/appearance_change.h"
#include "shared/style/kugelix_style.h"
#include "shared/style/palette.h"
#include "shared/style/style_sheet.h"

namespace kx {

namespace {

AppThemeData& currentSlot() {
  static AppThemeData theme = buildAppTheme(Brightness::light, UiPlatform::material);
  return theme;
}

// The application deletes a style when another replaces it; the QPointer then reads null instead
// of dangling.
QPointer<KugelixStyle>& styleSlot() {
  static QPointer<KugelixStyle> style;
  return style;
}

}  // namespace

void applyAppTheme(const AppThemeData& theme) {
  currentSlot() = theme;
  auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
  if (!app) return;
  const KitRestyle restyle;
  auto* style = new KugelixStyle(theme);
  styleSlot() = style;
  QApplication::setStyle(style);  // the application owns the style
  QApplication::setPalette(paletteFor(theme));
  QApplication::setFont(theme.text.bodyMedium.toFont(theme.fontFamily));
  app->setStyleSheet(styleSheetFor(theme));
}

const AppThemeData& currentAppTheme() { return currentSlot(); }

KugelixStyle* appliedKugelixStyle() { return styleSlot().data(); }

QFont materialIconFont(int pixelSize) {
  QFont f(QStringLiteral("Material Icons"));
  f.setPixelSize(pixelSize);
  // Without merging, a glyph this font lacks is not borrowed from another font.
  f.setStyleStrategy(QFont::NoFontMerging);
  return f;
}

QString materialIconText(char32_t codePoint) {
  const char32_t cp[] = {codePoint};
  return QString::fromUcs4(cp, 1);
}

}  // namespace kx
