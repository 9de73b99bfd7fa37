/*
 * Assembles the branded dark theme by copying roles of ColorScheme::dunkel2() into the parts of an
 * AppThemeData. Only the platform comes from the caller; a field not set here keeps its default.
 */
#include "core/design/branded_theme.h"

namespace kx {

AppThemeData brandedDarkTheme(UiPlatform platform) {
  AppThemeData t;
  // Has to come first: the colours below are copied from t.scheme, and later changes to the scheme
  // would not reach them.
  t.scheme = ColorScheme::dunkel2();
  t.platform = platform;
  // No colour roles of its own: readers take the dark default set.
  t.kugelixColors = std::nullopt;
  t.fontFamily = QStringLiteral("Noto Sans");
  t.textColor = t.scheme.onSurface;                    // #EAF1FA
  t.pageBackground = t.scheme.surfaceContainerLowest;  // #0C1726

  t.radius = Radii::card;
  t.dialogRadius = Radii::dialog;

  t.appBar.background = t.scheme.surfaceContainerLowest;
  t.appBar.foreground = t.scheme.onSurface;
  t.appBar.elevation = 0;
  t.appBar.scrolledUnderElevation = 0;
  t.appBar.centerTitle = false;

  t.card.color = t.scheme.surface;  // #152538
  t.card.radius = Radii::brandedCard;
  // With no elevation, a card stands out by its lighter fill and its border alone.
  t.card.elevation = 0;
  t.card.margin = 0;
  t.card.border = t.scheme.outline;  // #23364E

  t.divider = t.scheme.outline;
  t.chip.radius = Radii::chip;
  t.chip.border = t.scheme.outline;

  t.tabs.indicator = t.scheme.primary;  // #2F80ED
  t.tabs.selectedLabel = t.scheme.onSurface;
  t.tabs.unselectedLabel = t.scheme.onSurfaceVariant;
  t.tabs.divider = false;

  t.fab.background = t.scheme.primary;
  t.fab.foreground = t.scheme.onPrimary;

  t.dataTable.headingBackground = t.scheme.surfaceContainerHighest;
  t.dataTable.headingText = t.scheme.onSurface;
  t.snackBarFloating = true;
  return t;
}

}  // namespace kx
