#pragma once
// The application theme as plain data: the colour scheme, the colour roles and
// the shape of each kind of control. The UI layer turns it into a palette, a
// proxy style and a small style sheet; nothing here needs QtWidgets.
#include <QColor>
#include <QString>
#include <optional>

#include "core/design/color_scheme.h"
#include "core/design/kugelix_colors.h"
#include "core/design/tokens.h"

namespace kx {

// The look of the controls: Material, or iOS-like (the "cupertino" UI style).
enum class UiPlatform { material, ios };

struct AppThemeData {
  ColorScheme scheme;
  UiPlatform platform = UiPlatform::material;
  // The theme's own colour roles; none for a theme without them (readers then
  // fall back to the default set of the brightness, see kugelixColorsOf).
  std::optional<KugelixColors> kugelixColors;

  QString fontFamily;
  TypeScale text;
  QColor textColor;       // colour of body text
  QColor pageBackground;  // window background behind the pages

  int radius = Radii::card;          // cards, fields, buttons, list tiles, chips, menus, snack bars
  int dialogRadius = Radii::dialog;  // dialogs and the floating action button

  struct {
    QColor background;
    QColor foreground;
    int elevation = 0;
    int scrolledUnderElevation = 3;
    bool centerTitle = false;
  } appBar;

  struct {
    QColor color;
    int radius = Radii::card;
    int elevation = 1;
    int margin = Spacing::xs;
    std::optional<QColor> border;  // 1 px
    bool clip = true;
  } card;

  QColor divider;

  struct {
    int radius = Radii::card;
    std::optional<QColor> border;
  } chip;

  struct {
    QColor indicator;
    QColor selectedLabel;
    QColor unselectedLabel;
    bool divider = true;
  } tabs;

  struct {
    QColor background;
    QColor foreground;
  } fab;

  struct {
    QColor headingBackground;
    QColor headingText;
    bool headingBold = true;
  } dataTable;

  bool snackBarFloating = true;

  Brightness brightness() const { return scheme.brightness; }
  bool isDark() const { return scheme.brightness == Brightness::dark; }
};

// The two shared text styles of cards and captions.
struct KugelixTextStyles {
  // The small title style in weight 700.
  static TextStyle cardTitle(const AppThemeData& theme) { return theme.text.titleSmall.withWeight(700); }
  // The small body style; its colour is the on-surface-variant colour.
  static TextStyle subtleCaption(const AppThemeData& theme) { return theme.text.bodySmall; }
  static QColor subtleCaptionColor(const AppThemeData& theme) {
    return theme.scheme.onSurfaceVariant.isValid() ? theme.scheme.onSurfaceVariant : theme.scheme.onSurface;
  }
};

}  // namespace kx
