#pragma once
// A colour a piece is given: a role of the theme, which the piece takes from
// the theme of the moment whenever it styles or paints itself, so that it
// follows a switch of theme; or a colour of the club's own (a team's, a
// challenge's, a player's), the same in every theme.
#include <QColor>
#include <optional>

#include "core/design/theme_data.h"

namespace kx {

class ThemeColor {
 public:
  // A role worked out from the theme: a function without state
  // (onSurfaceVariantOf, a lambda that captures nothing).
  using Pick = QColor (*)(const AppThemeData&);
  // A colour of the club's own as a theme shows it, worked out from the
  // theme and the colour (awardAccentOnSurface): a function without state.
  using Shade = QColor (*)(const AppThemeData&, const QColor&);

  // None: the piece's own colour.
  ThemeColor() = default;
  // A role of the scheme: &ColorScheme::primary.
  ThemeColor(QColor ColorScheme::*role) : kind_(role ? Kind::scheme : Kind::none), scheme_(role) {}  // NOLINT
  // A colour of the theme itself: &AppThemeData::textColor.
  ThemeColor(QColor AppThemeData::*role) : kind_(role ? Kind::theme : Kind::none), theme_(role) {}  // NOLINT
  ThemeColor(Pick pick) : kind_(pick ? Kind::pick : Kind::none), pick_(pick) {}                     // NOLINT
  // The same in every theme; an invalid colour is none.
  static ThemeColor fixed(const QColor& c) {
    ThemeColor t;
    if (c.isValid()) t.kind_ = Kind::fixed, t.fixed_ = c;
    return t;
  }
  // A colour of the club's own in each brightness: `light` in a light theme,
  // `dark` in a dark one (a green that stays readable on either ground).
  static ThemeColor lightDark(const QColor& light, const QColor& dark) {
    ThemeColor t;
    if (light.isValid() && dark.isValid()) t.kind_ = Kind::brightness, t.fixed_ = light, t.dark_ = dark;
    return t;
  }
  // `c` as `shade` shows it in the theme of the moment.
  static ThemeColor shaded(const QColor& c, Shade shade) {
    ThemeColor t;
    if (c.isValid() && shade) t.kind_ = Kind::shaded, t.fixed_ = c, t.shade_ = shade;
    return t;
  }
  // The role at `opacity` (withOpacity: a light tint of it).
  ThemeColor withOpacity(double opacity) const {
    ThemeColor t = *this;
    t.opacity_ = opacity;
    return t;
  }

  explicit operator bool() const { return kind_ != Kind::none; }
  // The colour in `theme`; invalid for none.
  QColor of(const AppThemeData& theme) const {
    QColor c;
    switch (kind_) {
      case Kind::none: return {};
      case Kind::scheme: c = theme.scheme.*scheme_; break;
      case Kind::theme: c = theme.*theme_; break;
      case Kind::pick: c = pick_(theme); break;
      case Kind::fixed: c = fixed_; break;
      case Kind::brightness: c = theme.isDark() ? dark_ : fixed_; break;
      case Kind::shaded: c = shade_(theme, fixed_); break;
    }
    if (opacity_ && c.isValid()) c = kx::withOpacity(c, *opacity_);
    return c;
  }
  QColor orElse(const AppThemeData& theme, const QColor& fallback) const { return *this ? of(theme) : fallback; }
  bool operator==(const ThemeColor&) const = default;

 private:
  enum class Kind { none, scheme, theme, pick, fixed, brightness, shaded };
  Kind kind_ = Kind::none;
  QColor ColorScheme::*scheme_ = nullptr;
  QColor AppThemeData::*theme_ = nullptr;
  Pick pick_ = nullptr;
  Shade shade_ = nullptr;
  QColor fixed_, dark_;
  std::optional<double> opacity_;
};

// Roles of the application's own colours (see kugelixColorsOf).
namespace roles {
QColor success(const AppThemeData& t);
QColor danger(const AppThemeData& t);
QColor accent(const AppThemeData& t);
QColor gold(const AppThemeData& t);
QColor silver(const AppThemeData& t);
QColor bronze(const AppThemeData& t);
// The warm status colour (paused, draw in progress), see warmStatusColor.
QColor warm(const AppThemeData& t);
// The tertiary role, or the secondary where the scheme has none.
QColor tertiary(const AppThemeData& t);
}  // namespace roles

}  // namespace kx
