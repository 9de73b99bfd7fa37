/*
 * Supplies the semantic colours and the arithmetic to mix them. Lookups in `roles` mostly go
 * through kugelixColorsOf, which prefers the theme's own set and otherwise takes the default for
 * its brightness; warm and tertiary bypass that set.
 */
#include "core/design/kugelix_colors.h"

#include <algorithm>
#include <cmath>

#include "core/design/theme_color.h"
#include "core/design/theme_data.h"

namespace kx {

KugelixColors KugelixColors::of(Brightness b) {
  if (b == Brightness::dark) {
    // Filled by position: success, danger, gold, silver, bronze, accent. Reordering the fields
    // would silently swap colours.
    return {QColor::fromRgba(0xFF6FCF7Bu), QColor::fromRgba(0xFFEF9A9Au), QColor::fromRgba(0xFFFFD24Au),
            QColor::fromRgba(0xFFCBD3D8u), QColor::fromRgba(0xFFD49A6Au), QColor::fromRgba(0xFF8AB4F8u)};
  }
  return {QColor::fromRgba(0xFF2E7D32u), QColor::fromRgba(0xFFC62828u), QColor::fromRgba(0xFFF2A900u),
          QColor::fromRgba(0xFF8A9299u), QColor::fromRgba(0xFFA9712Fu), QColor::fromRgba(0xFF0A2472u)};
}

KugelixColors KugelixColors::lerp(const KugelixColors& o, double t) const {
  return {lerpColor(success, o.success, t), lerpColor(danger, o.danger, t), lerpColor(gold, o.gold, t),
          lerpColor(silver, o.silver, t),   lerpColor(bronze, o.bronze, t), lerpColor(accent, o.accent, t)};
}

QColor lerpColor(const QColor& a, const QColor& b, double t) {
  // From 10 to 20 at t = 0.25 gives 12.5, rounded to 13. A t outside 0 to 1 extrapolates, and the
  // clamp keeps the channel valid.
  auto ch = [t](int x, int y) { return std::clamp(static_cast<int>(std::lround(x + (y - x) * t)), 0, 255); };
  return QColor(ch(a.red(), b.red()), ch(a.green(), b.green()), ch(a.blue(), b.blue()), ch(a.alpha(), b.alpha()));
}

QColor alphaBlend(const QColor& top, const QColor& bottom) {
  const double ta = top.alphaF();
  if (ta >= 1.0) return top;
  const double ba = bottom.alphaF();
  const double outA = ta + ba * (1.0 - ta);
  // Both colours are fully transparent; returning here avoids dividing by zero below.
  if (outA <= 0.0) return QColor(0, 0, 0, 0);
  auto ch = [&](int t, int b) {
    // Channels are weighted by alpha, then divided by the resulting alpha. White over black, both
    // half opaque, gives outA 0.75 and 255 * 0.5 / 0.75 = 170.
    return std::clamp(static_cast<int>(std::lround((t * ta + b * ba * (1.0 - ta)) / outA)), 0, 255);
  };
  return QColor(ch(top.red(), bottom.red()), ch(top.green(), bottom.green()), ch(top.blue(), bottom.blue()),
                std::clamp(static_cast<int>(std::lround(outA * 255.0)), 0, 255));
}

// Replaces the alpha of c instead of scaling it.
QColor withOpacity(const QColor& c, double opacity) {
  QColor out = c;
  out.setAlphaF(static_cast<float>(std::clamp(opacity, 0.0, 1.0)));
  return out;
}

QColor warmStatusColor(Brightness b) {
  return b == Brightness::dark ? QColor::fromRgba(0xFFFFB74Du) : QColor::fromRgba(0xFFE65100u);
}

KugelixColors kugelixColorsOf(const AppThemeData& theme) {
  // brandedDarkTheme sets no colours of its own and so gets the dark defaults.
  return theme.kugelixColors ? *theme.kugelixColors : KugelixColors::of(theme.scheme.brightness);
}

QColor awardAccentOnSurface(const AppThemeData& theme, const QColor& color) {
  if (theme.scheme.brightness != Brightness::dark) return color;
  // An opaque channel of 100 becomes 255 * 0.42 + 100 * 0.58, about 165.
  return alphaBlend(withOpacity(Qt::white, 0.42), color);
}

namespace roles {
QColor success(const AppThemeData& t) { return kugelixColorsOf(t).success; }
QColor danger(const AppThemeData& t) { return kugelixColorsOf(t).danger; }
QColor accent(const AppThemeData& t) { return kugelixColorsOf(t).accent; }
QColor gold(const AppThemeData& t) { return kugelixColorsOf(t).gold; }
QColor silver(const AppThemeData& t) { return kugelixColorsOf(t).silver; }
QColor bronze(const AppThemeData& t) { return kugelixColorsOf(t).bronze; }
QColor warm(const AppThemeData& t) { return warmStatusColor(t.brightness()); }
QColor tertiary(const AppThemeData& t) { return t.scheme.tertiaryOrSecondary(); }
}  // namespace roles

}  // namespace kx
