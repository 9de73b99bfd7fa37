/*
 * Turns an application theme's colours into a QPalette. Each role first gets one colour for the
 * active, inactive and disabled groups, and then the disabled group alone is overwritten for text,
 * buttons and selection. The result keeps no link to the theme, so a changed theme needs a new
 * call.
 */
#include "shared/style/palette.h"

namespace kx {

QPalette paletteFor(const AppThemeData& theme) {
  const ColorScheme& s = theme.scheme;
  QPalette p;
  // Writing Inactive too lets a selection keep its colour when its window loses focus.
  auto setAll = [&p](QPalette::ColorRole role, const QColor& c) {
    p.setColor(QPalette::Active, role, c);
    p.setColor(QPalette::Inactive, role, c);
    p.setColor(QPalette::Disabled, role, c);
  };
  const QColor fieldBase = theme.isDark() ? s.surfaceContainerHigh : s.surfaceContainerLowest;

  setAll(QPalette::Window, theme.pageBackground);
  setAll(QPalette::WindowText, theme.textColor);
  setAll(QPalette::Base, fieldBase);
  setAll(QPalette::AlternateBase, s.surfaceContainer);
  setAll(QPalette::ToolTipBase, s.inverseSurface);
  setAll(QPalette::ToolTipText, s.onInverseSurface);
  setAll(QPalette::PlaceholderText, s.onSurfaceVariant);
  setAll(QPalette::Text, theme.textColor);
  setAll(QPalette::Button, s.secondaryContainer);
  setAll(QPalette::ButtonText, s.onSecondaryContainer);
  setAll(QPalette::BrightText, s.onError);
  setAll(QPalette::Highlight, s.primary);
  setAll(QPalette::HighlightedText, s.onPrimary);
  setAll(QPalette::Link, s.primary);
  setAll(QPalette::LinkVisited, s.tertiary);
  setAll(QPalette::Light, s.surfaceBright);
  setAll(QPalette::Midlight, s.surfaceContainerHigh);
  setAll(QPalette::Mid, s.outlineVariant);
  setAll(QPalette::Dark, s.outline);
  setAll(QPalette::Shadow, s.shadow);

  // Disabled controls: content at 38 %, containers at 12 % of the on-surface colour.
  QColor disabledText = s.onSurface;
  // setAlphaF replaces the alpha and leaves the hue alone: 0.38 gives about 97 of 255, and 0.12
  // below about 31.
  disabledText.setAlphaF(0.38f);
  QColor disabledContainer = s.onSurface;
  disabledContainer.setAlphaF(0.12f);
  // Has to follow the setAll calls, which would put the full-strength colours back into the
  // Disabled group.
  for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::PlaceholderText}) {
    p.setColor(QPalette::Disabled, role, disabledText);
  }
  p.setColor(QPalette::Disabled, QPalette::Button, disabledContainer);
  p.setColor(QPalette::Disabled, QPalette::Highlight, disabledContainer);
  p.setColor(QPalette::Disabled, QPalette::HighlightedText, disabledText);
  return p;
}

}  // namespace kx
