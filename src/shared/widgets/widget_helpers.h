#pragma once
// Small building pieces the shared components put together: icon glyphs,
// styled labels and the colour fall-backs of themes without some roles.
#include <QColor>
#include <QIcon>
#include <QLabel>
#include <QString>

#include "core/design/theme_color.h"
#include "core/design/theme_data.h"

namespace kx {

// On-surface-variant, else on-surface.
QColor onSurfaceVariantOf(const AppThemeData& t);
// Highest surface container, else surface.
QColor surfaceHighestOf(const AppThemeData& t);

// A label drawing one Material icon at `size` in `color`, `size` × `size` big.
// Given a role, the label takes it from `theme` as it is after every switch.
QLabel* iconLabel(char32_t icon, int size, const QColor& color, QWidget* parent = nullptr);
QLabel* iconLabel(char32_t icon, int size, const ThemeColor& color, const AppThemeData& theme,
                  QWidget* parent = nullptr);
void setIconLabel(QLabel* label, char32_t icon, int size, const QColor& color);
void setIconLabel(QLabel* label, char32_t icon, int size, const ThemeColor& color, const AppThemeData& theme);
// One Material icon as an icon for buttons, actions and menus.
QIcon glyphIcon(char32_t icon, const QColor& color);
// One Material icon as an icon of `size` × `size` in `color`.
QIcon glyphIcon(char32_t icon, const QColor& color, int size);
// The same in a role of `theme` (size 0: the first form). The icon is drawn
// once; kit::bindIcon or setButtonIcon keep a shown one following a switch.
QIcon glyphIcon(char32_t icon, const ThemeColor& color, const AppThemeData& theme, int size = 0);
// A label in a text style and colour; given a role, it follows as above.
QLabel* styledLabel(const QString& text, const TextStyle& style, const AppThemeData& theme, const QColor& color,
                    QWidget* parent = nullptr);
QLabel* styledLabel(const QString& text, const TextStyle& style, const AppThemeData& theme, const ThemeColor& color,
                    QWidget* parent = nullptr);
// The same, its text wrapped at the label's width.
QLabel* wrappedLabel(const QString& text, const TextStyle& style, const QColor& color, QWidget* parent = nullptr);
QLabel* wrappedLabel(const QString& text, const TextStyle& style, const ThemeColor& color, QWidget* parent = nullptr);
// A plain colour ends the label's role, which no longer writes over it.
void setLabelColor(QLabel* label, const QColor& color);
// The label's text in the role `color` of `theme`, now and after every switch
// (none: the label's own colour again).
void setLabelColor(QLabel* label, const ThemeColor& color, const AppThemeData& theme);

// One line of text cut with an ellipsis when it is wider than the label; it
// may shrink below its text's width.
class ElidedLabel : public QLabel {
  Q_OBJECT
 public:
  explicit ElidedLabel(const QString& text = {}, QWidget* parent = nullptr);
  QSize minimumSizeHint() const override;
  // The text as drawn at the current width.
  QString shownText() const;

 protected:
  void paintEvent(QPaintEvent*) override;
};

// A filled circle as a fixed-size widget.
class ColorDot : public QWidget {
 public:
  ColorDot(QColor fill, int diameter, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  QColor fill_;
};

// Material icon code points used by the shared components.

// Scrolls the nearest scroll area so that `w` is in view, and keeps it there
// while it has the focus: a list that lays out again (a row made anew after
// a save, a card grown) does not leave the keyboard's place out of sight.
void keepInViewWhileFocused(QWidget* w, int xMargin, int yMargin);

}  // namespace kx
