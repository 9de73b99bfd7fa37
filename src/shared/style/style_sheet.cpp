/*
 * Builds Qt style sheet text from a theme's colours and spacing. styleSheetFor appends one group
 * of rules after another to a single string and takes its tab rules from tabStyleSheetFor, so tabs
 * styled on their own get the same rules. Theme colours enter the text through cssColor.
 */
#include "shared/style/style_sheet.h"

namespace kx {

// The hex form has no room for alpha, so it serves opaque colours only. Black at alpha 128 becomes
// "rgba(0, 0, 0, 128)", on QColor's scale of 0 to 255.
QString cssColor(const QColor& c) {
  if (c.alpha() == 255) return c.name(QColor::HexRgb).toUpper();
  return QStringLiteral("rgba(%1, %2, %3, %4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alpha());
}

QString tabStyleSheetFor(const AppThemeData& t) {
  // The transparent bottom border of an unselected tab holds the indicator's 3px, so selecting a
  // tab does not change its height. Each single arg fills the lowest placeholder number left, so
  // the calls must stay in number order.
  return QStringLiteral(
             "QTabBar::tab { color: %1; background: transparent; padding: %3px %4px; border: none; "
             "border-bottom: 3px solid transparent; }\n"
             "QTabBar::tab:selected { color: %2; border-bottom: 3px solid %5; }\n")
      .arg(cssColor(t.tabs.unselectedLabel), cssColor(t.tabs.selectedLabel))
      .arg(Spacing::m)
      .arg(Spacing::l)
      .arg(cssColor(t.tabs.indicator));
}

QString styleSheetFor(const AppThemeData& t) {
  const ColorScheme& s = t.scheme;
  QString css;
  css += QStringLiteral("QToolTip { color: %1; background-color: %2; border: none; padding: %3px %4px; }\n")
             .arg(cssColor(s.onInverseSurface), cssColor(s.inverseSurface))
             .arg(Spacing::xs)
             .arg(Spacing::s);
  css += QStringLiteral("QMenu { background-color: %1; color: %2; padding: %3px 0; }\n")
             .arg(cssColor(s.surfaceContainer), cssColor(s.onSurface))
             .arg(Spacing::s);
  css += QStringLiteral("QMenu::item { padding: %1px %2px; }\n").arg(Spacing::s).arg(Spacing::m);
  css +=
      QStringLiteral("QMenu::item:selected { background-color: %1; }\n").arg(cssColor(withOpacity(s.onSurface, 0.08)));
  css += QStringLiteral("QMenu::separator { height: 1px; background: %1; margin: %2px 0; }\n")
             .arg(cssColor(t.divider))
             .arg(Spacing::s);
  css += tabStyleSheetFor(t);
  // Both branches remove the pane's frame; the divider only adds a line on top.
  if (t.tabs.divider) {
    css += QStringLiteral("QTabWidget::pane { border: none; border-top: 1px solid %1; }\n").arg(cssColor(t.divider));
  } else {
    css += QStringLiteral("QTabWidget::pane { border: none; }\n");
  }
  // One handle rule serves both directions, hence a minimum for height and for width. The
  // zero-sized add-line and sub-line take away the arrow buttons.
  css += QStringLiteral(
             "QScrollBar:vertical { background: transparent; width: %1px; margin: 0; }\n"
             "QScrollBar:horizontal { background: transparent; height: %1px; margin: 0; }\n"
             "QScrollBar::handle { background: %2; border-radius: %3px; min-height: %4px; min-width: %4px; }\n"
             "QScrollBar::handle:hover { background: %5; }\n"
             "QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; }\n"
             "QScrollBar::add-page, QScrollBar::sub-page { background: transparent; }\n")
             .arg(Spacing::s + Spacing::xxs)
             .arg(cssColor(s.outlineVariant))
             .arg(Spacing::xs + 1)
             .arg(Spacing::xl)
             .arg(cssColor(s.outline));
  css += QStringLiteral(
             "QHeaderView::section { background-color: %1; color: %2; font-weight: %3; padding: %4px; "
             "border: none; border-bottom: 1px solid %5; }\n")
             .arg(cssColor(t.dataTable.headingBackground), cssColor(t.dataTable.headingText))
             .arg(t.dataTable.headingBold ? 700 : 400)
             .arg(Spacing::s)
             .arg(cssColor(t.divider));
  return css;
}

}  // namespace kx
