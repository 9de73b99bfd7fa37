/*
 * Turns the chosen appearance and UI style into a light theme, a dark theme and the mode that
 * picks between them. themesForAppearance maps the style to a platform, then uses the branded dark
 * theme for both places or has buildAppTheme make one theme per brightness.
 */
#include "core/settings/app_theme.h"

#include "core/design/branded_theme.h"

namespace kx {

AppThemeSpec AppThemeSpec::of(AppTheme theme) {
  if (theme == AppTheme::classicGreen)
    return {AppTheme::classicGreen, QColor(0x1F, 0x5F, 0x3F), 12, SchemeVariant::tonalSpot};
  return {AppTheme::oceanBlue, QColor(0x02, 0x77, 0xBD), 22, SchemeVariant::vibrant};
}

AppThemeData buildAppTheme(Brightness brightness, UiPlatform platform) {
  // Only the radius of this spec is used below. The colours come from the ready-made scheme, so a
  // changed seed in the spec does not alter them.
  const AppThemeSpec spec = AppThemeSpec::of(AppTheme::oceanBlue);
  AppThemeData t;
  t.scheme = ColorScheme::oceanBlue(brightness);
  t.platform = platform;
  t.kugelixColors = KugelixColors::of(brightness);
  t.fontFamily = QStringLiteral("Noto Sans");
  t.textColor = t.scheme.onSurface;
  t.pageBackground = t.scheme.surface;

  const int r = spec.radius;
  t.radius = r;
  // Dialogs are slightly rounder than cards and chips: 22 + 4 = 26.
  t.dialogRadius = r + 4;

  t.appBar.background = t.scheme.surface;
  t.appBar.foreground = t.scheme.onSurface;
  t.appBar.elevation = 0;
  t.appBar.scrolledUnderElevation = 3;
  t.appBar.centerTitle = false;

  t.card.color = t.scheme.surfaceContainerLow;
  t.card.radius = r;
  t.card.clip = true;

  t.divider = t.scheme.outlineVariant;
  t.chip.radius = r;

  t.tabs.indicator = t.scheme.primary;
  t.tabs.selectedLabel = t.scheme.primary;
  t.tabs.unselectedLabel = t.scheme.onSurfaceVariant;

  t.fab.background = t.scheme.primaryContainer;
  t.fab.foreground = t.scheme.onPrimaryContainer;

  // Falls back to the plain surface colour when the scheme leaves the highest container colour
  // unset.
  t.dataTable.headingBackground =
      t.scheme.surfaceContainerHighest.isValid() ? t.scheme.surfaceContainerHighest : t.scheme.surface;
  t.dataTable.headingText = t.scheme.onSurface;
  t.dataTable.headingBold = true;

  t.snackBarFloating = true;
  return t;
}

AppThemePair themesForAppearance(AppAppearance appearance, UiStyle style) {
  const UiPlatform platform = uiPlatformFor(style);
  if (appearance == AppAppearance::dunkel2) {
    const AppThemeData branded = brandedDarkTheme(platform);
    return {branded, branded, AppThemePair::Mode::dark};
  }
  // Both themes are built whatever the mode, so under system a switch between light and dark needs
  // no rebuild.
  AppThemePair::Mode mode = AppThemePair::Mode::system;
  if (appearance == AppAppearance::light) mode = AppThemePair::Mode::light;
  if (appearance == AppAppearance::dark) mode = AppThemePair::Mode::dark;
  return {buildAppTheme(Brightness::light, platform), buildAppTheme(Brightness::dark, platform), mode};
}

}  // namespace kx
