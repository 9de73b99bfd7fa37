#pragma once
// Sizes, type scale and motion shared by every screen. Screens take their
// spacing, corner radii, font sizes and durations from here, never as literals.
#include <QEasingCurve>
#include <QFont>
#include <QString>

namespace kx {

// Spacing steps in logical pixels.
struct Spacing {
  static constexpr int xxs = 2;
  static constexpr int xs = 4;
  static constexpr int sm = 6;
  static constexpr int s = 8;
  static constexpr int m = 12;
  static constexpr int l = 16;
  static constexpr int xl = 24;
  static constexpr int xxl = 32;
};

// Corner radii in logical pixels.
struct Radii {
  static constexpr int chip = 8;           // status chips, small badges
  static constexpr int card = 22;          // the application theme's radius r
  static constexpr int dialog = card + 4;  // dialogs and the floating action button
  static constexpr int brandedCard = 18;   // cards of the "dunkel2" theme
  static constexpr int pill = 999;         // fully rounded ends
};

// One entry of the type scale (sizes in logical pixels).
struct TextStyle {
  double size = 14;
  double lineHeight = 20;
  int weight = 400;  // CSS weight, 100 to 900
  double letterSpacing = 0;

  TextStyle withWeight(int w) const {
    TextStyle t = *this;
    t.weight = w;
    return t;
  }
  // A font of this style in `family`.
  QFont toFont(const QString& family) const;
};

// The Material 3 type scale.
struct TypeScale {
  TextStyle displayLarge{57, 64, 400, -0.25};
  TextStyle displayMedium{45, 52, 400, 0};
  TextStyle displaySmall{36, 44, 400, 0};
  TextStyle headlineLarge{32, 40, 400, 0};
  TextStyle headlineMedium{28, 36, 400, 0};
  TextStyle headlineSmall{24, 32, 400, 0};
  TextStyle titleLarge{22, 28, 400, 0};
  TextStyle titleMedium{16, 24, 500, 0.15};
  TextStyle titleSmall{14, 20, 500, 0.1};
  TextStyle bodyLarge{16, 24, 400, 0.5};
  TextStyle bodyMedium{14, 20, 400, 0.25};
  TextStyle bodySmall{12, 16, 400, 0.4};
  TextStyle labelLarge{14, 20, 500, 0.1};
  TextStyle labelMedium{12, 16, 500, 0.5};
  TextStyle labelSmall{11, 16, 500, 0.5};
};

// The look of tournament status chips.
struct StatusChipStyle {
  static constexpr int radius = Radii::chip;
  static constexpr double fillOpacity = 0.14;
  static constexpr double borderOpacity = 0.45;
  static constexpr int paddingH = 10;
  static constexpr int paddingV = 4;
  static constexpr int compactPadding = 6;
  static constexpr int iconSize = 16;
  static constexpr int gap = 6;
  static constexpr int labelWeight = 700;
};

// Motion.
struct Motion {
  // The page transition of the application's own routes: the page fades in and
  // grows from 96 % to 100 % on the emphasized curve (flipped going back).
  static constexpr int routeForwardMs = 350;
  static constexpr int routeBackMs = 250;
  static constexpr double routeScaleFrom = 0.96;
  // Emphasized ease-in-out (Material 3), as a two-segment cubic spline.
  static QEasingCurve emphasized();
  // The emphasized curve flipped (1 - f(1 - t)), for reverse transitions.
  static QEasingCurve emphasizedFlipped();
};

}  // namespace kx
