#include "shared/widgets/kit_buttons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/design/kugelix_colors.h"
#include "core/design/tokens.h"
#include "l10n/app_localizations.h"
#include "l10n/texts/turnier_run_texts.h"
#include "shared/style/app_style.h"
#include "shared/style/appearance_change.h"
#include "shared/style/palette.h"
#include "shared/style/style_sheet.h"
#include "shared/style/theme_scope.h"
#include "shared/navigation/screen_host.h"
#include "shared/widgets/app_dialog.h"
#include "shared/widgets/form_widgets.h"
#include "shared/widgets/widget_helpers.h"

namespace kx::kit {

const AppLocalizations& l10n() {
  return AppLocalizations::isInstalled() ? AppLocalizations::of() : AppLocalizations::forLanguage(Language::de);
}

Language lang() { return l10n().language(); }

const AppThemeData& theme() { return themeOf(nullptr); }

namespace {

QString css(const QColor& c) { return c.name(QColor::HexArgb); }

QColor standardForeground(ButtonKind kind, const AppThemeData& theme, std::optional<QColor> color) {
  const auto& s = theme.scheme;
  switch (kind) {
    case ButtonKind::filled: return color ? s.onError : s.onPrimary;
    case ButtonKind::danger: return s.onError;
    case ButtonKind::save: return saveButtonStyle().foreground;
    case ButtonKind::tonal: return s.onSecondaryContainer;
    case ButtonKind::outlined:
    case ButtonKind::text: return color.value_or(s.primary);
  }
  return s.primary;
}

void styleStandard(QPushButton* b, ButtonKind kind, const AppThemeData& theme, std::optional<QColor> color) {
  b->setFont(theme.text.labelLarge.toFont(theme.fontFamily));
  const auto& s = theme.scheme;
  const QColor fg = standardForeground(kind, theme, color);
  switch (kind) {
    case ButtonKind::filled: applyButtonStyle(b, ButtonStyle{true, color.value_or(s.primary), fg}, theme); break;
    case ButtonKind::danger: applyButtonStyle(b, ButtonStyle{true, color.value_or(s.error), fg}, theme); break;
    case ButtonKind::save: applyButtonStyle(b, saveButtonStyle(), theme); break;
    case ButtonKind::tonal: applyButtonStyle(b, ButtonStyle{true, s.secondaryContainer, fg}, theme); break;
    case ButtonKind::outlined: applyButtonStyle(b, ButtonStyle{false, std::nullopt, fg}, theme); break;
    case ButtonKind::text:
      b->setStyleSheet(QStringLiteral("QPushButton { background: transparent; color: %1; border: none; "
                                      "border-radius: 20px; padding: 8px 12px; min-height: 24px; }"
                                      "QPushButton:hover { background: %2; }"
                                      "QPushButton:disabled { color: %3; }")
                           .arg(cssColor(fg), cssColor(withOpacity(fg, 0.08)),
                                cssColor(withOpacity(s.onSurface, 0.38))));
      break;
  }
}

void styleForm(QPushButton* b, ButtonKind kind, const AppThemeData& theme, std::optional<QColor> color) {
  const auto& s = theme.scheme;
  switch (kind) {
    case ButtonKind::filled: applyButtonStyle(b, ButtonStyle{true, color.value_or(s.primary), s.onPrimary}, theme); break;
    case ButtonKind::danger: applyButtonStyle(b, ButtonStyle{true, color.value_or(s.error), s.onError}, theme); break;
    case ButtonKind::save: applyButtonStyle(b, saveButtonStyle(), theme); break;
    case ButtonKind::tonal:
      applyButtonStyle(b, ButtonStyle{true, s.secondaryContainer, s.onSecondaryContainer}, theme);
      break;
    case ButtonKind::outlined: applyButtonStyle(b, ButtonStyle{false, std::nullopt, color.value_or(s.primary)}, theme); break;
    case ButtonKind::text: b->setFlat(true); break;
  }
}

// The pill's colours: background, text, border.
struct PillColors {
  QColor bg = Qt::transparent, fg, border = Qt::transparent;
};
PillColors pillColors(ButtonKind kind, const AppThemeData& theme, std::optional<QColor> color) {
  const auto& s = theme.scheme;
  PillColors c;
  c.fg = s.primary;
  switch (kind) {
    case ButtonKind::filled: c.bg = color.value_or(s.primary), c.fg = s.onPrimary; break;
    case ButtonKind::danger: c.bg = color.value_or(s.error), c.fg = s.onError; break;
    case ButtonKind::save: c.bg = *saveButtonStyle().background, c.fg = saveButtonStyle().foreground; break;
    case ButtonKind::tonal: c.bg = s.secondaryContainer, c.fg = s.onSecondaryContainer; break;
    case ButtonKind::outlined: c.fg = color.value_or(s.primary), c.border = s.outline; break;
    case ButtonKind::text: c.fg = color.value_or(s.primary); break;
  }
  return c;
}

// The brand pill's colours: fill, words and glyph, and its border.
struct BrandColors {
  QColor bg = Qt::transparent, fg;
  QString border = QStringLiteral("none");
};
BrandColors brandColors(ButtonKind kind, const AppThemeData& theme, const ButtonOptions& o) {
  const auto& s = theme.scheme;
  BrandColors c;
  switch (kind) {
    case ButtonKind::filled: c.bg = o.color.value_or(s.primary), c.fg = o.textColor.value_or(s.onPrimary); break;
    case ButtonKind::danger: c.bg = o.color.value_or(s.error), c.fg = o.textColor.value_or(s.onError); break;
    case ButtonKind::save: c.bg = *saveButtonStyle().background, c.fg = saveButtonStyle().foreground; break;
    case ButtonKind::tonal:
      c.bg = o.color ? withOpacity(*o.color, 0.12) : s.secondaryContainer;
      c.fg = o.color.value_or(s.onSecondaryContainer);
      break;
    case ButtonKind::outlined:
      c.fg = o.color.value_or(s.primary);
      c.border = QStringLiteral("1px solid ") + css(s.outline);
      break;
    case ButtonKind::text: c.fg = o.color.value_or(s.primary); break;
  }
  return c;
}

// Keeps the glyph of `b` in the colour `make` picks from the theme it was
// built with (following a switch when that is the application's) while the
// button still shows the glyph it was given.
void followGlyph(QPushButton* b, const AppThemeData& builtWith, std::optional<QColor> colour,
                 std::function<QIcon(const AppThemeData&, std::optional<QColor>)> make) {
  struct Kept {
    AppThemeData theme;
    std::optional<QColor> colour;
    qint64 shown;
  };
  auto kept = std::make_shared<Kept>(Kept{builtWith, colour, b->icon().cacheKey()});
  keepApplied(b, [b, kept, make = std::move(make)] {
    if (!appearanceChangeInProgress() || b->icon().cacheKey() != kept->shown) return;
    kept->theme = followedTheme(kept->theme);
    if (kept->colour) kept->colour = followedColour(*kept->colour);
    b->setIcon(make(kept->theme, kept->colour));
    kept->shown = b->icon().cacheKey();
  });
}

}  // namespace

QString literal(const QString& text) {
  QString t = text;
  return t.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

void setButtonContent(QPushButton* b, ButtonKind kind, const QString& label, char32_t ic, const AppThemeData& theme,
                      std::optional<QColor> color) {
  b->setText(literal(label));
  const QColor fg = standardForeground(kind, theme, color);
  if (ic) {
    b->setIcon(glyphIcon(ic, b->isEnabled() ? fg : withOpacity(theme.scheme.onSurface, 0.38), 18));
    b->setIconSize(QSize(18, 18));
  } else {
    b->setIcon(QIcon());
  }
}

QPushButton* makeButton(ButtonKind kind, const QString& text, const ButtonOptions& o) {
  const AppThemeData& t = o.theme ? *o.theme : theme();
  const auto& s = t.scheme;
  auto* b = new QPushButton(o.parent);
  if (o.pointer) b->setCursor(Qt::PointingHandCursor);
  switch (o.look) {
    case ButtonLook::standard:
      styleStandard(b, kind, t, o.color);
      setButtonContent(b, kind, text, o.icon, t, o.color);
      break;
    case ButtonLook::form:
      b->setText(literal(text));
      styleForm(b, kind, t, o.color);
      if (o.icon) setButtonIcon(b, o.icon, standardForeground(kind, t, o.color));
      break;
    case ButtonLook::pill: {
      b->setText(literal(text));
      const PillColors c = pillColors(kind, t, o.color);
      if (o.icon) {
        b->setIcon(glyphIcon(o.icon, c.fg));
        b->setIconSize(QSize(18, 18));
      }
      b->setMinimumHeight(36);
      b->setStyleSheet(QStringLiteral("QPushButton{background:%1;color:%2;border:1px solid %3;border-radius:18px;"
                                      "padding:6px 16px;font-weight:600;}"
                                      "QPushButton:disabled{background:%4;color:%5;border-color:transparent;}")
                           .arg(css(c.bg), css(c.fg), css(c.border),
                                css(kind == ButtonKind::text ? QColor(Qt::transparent) : withOpacity(s.onSurface, 0.12)),
                                css(withOpacity(s.onSurface, 0.38))));
      break;
    }
    case ButtonLook::roomyPill: {
      b->setText(literal(text));
      const PillColors c = pillColors(kind, t, o.color);
      if (o.icon) b->setIcon(glyphIcon(o.icon, c.fg));
      const bool compact = kind == ButtonKind::tonal;
      b->setStyleSheet(
          QStringLiteral("QPushButton { background: %1; color: %2; border: 1px solid %3; border-radius: %4px; "
                         "padding: %5; font-weight: 600; }"
                         "QPushButton:disabled { background: %6; color: %7; border-color: %6; }")
              .arg(c.bg.name(QColor::HexArgb), c.fg.name(), c.border.name(QColor::HexArgb))
              .arg(compact ? 14 : 18)
              .arg(compact ? QStringLiteral("4px 12px") : QStringLiteral("8px 18px"))
              .arg(withOpacity(s.onSurface, kind == ButtonKind::text ? 0.0 : 0.12).name(QColor::HexArgb),
                   withOpacity(s.onSurface, 0.38).name(QColor::HexArgb)));
      break;
    }
    case ButtonLook::plain:
      b->setText(literal(text));
      if (o.icon) {
        // The glyph comes from the icon font, the words from the text font.
        QPixmap pm(20, 20);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setFont(materialIconFont(18));
        p.setPen(o.color && o.color->isValid() ? *o.color : b->palette().color(QPalette::ButtonText));
        p.drawText(pm.rect(), Qt::AlignCenter, materialIconText(o.icon));
        p.end();
        b->setIcon(QIcon(pm));
      }
      break;
    case ButtonLook::toolkit:
      b->setText(literal(text));
      b->setFlat(kind == ButtonKind::text);
      if (o.icon) b->setIcon(glyphIcon(o.icon, o.color.value_or(s.primary)));
      if (o.textColor) b->setStyleSheet(QStringLiteral("QPushButton { color: %1; }").arg(css(*o.textColor)));
      break;
    case ButtonLook::inlineText:
      b->setText(literal(text));
      b->setFlat(true);
      b->setFont(o.font.value_or(t.text.titleSmall.withWeight(QFont::Bold).toFont(t.fontFamily)));
      b->setStyleSheet(QStringLiteral("QPushButton{border:none;text-align:left;padding:0;background:transparent;color:%1;}")
                           .arg(o.color.value_or(s.onSurface).name()));
      break;
    case ButtonLook::veil:
      b->setText(literal(text));
      if (o.icon) b->setIcon(glyphIcon(o.icon, Qt::white));
      b->setStyleSheet(QStringLiteral("QPushButton { color: white; background: rgba(255,255,255,0.14);"
                                      " border: none; border-radius: 18px; padding: 8px 16px; }"));
      break;
    case ButtonLook::chip:
      b->setText(literal(text));
      if (o.icon) b->setIcon(glyphIcon(o.icon, o.color.value_or(s.onSurfaceVariant), 18));
      b->setStyleSheet(chipStyle(t));
      break;
    case ButtonLook::glyphTile: {
      const QColor c = o.color.value_or(s.primary);
      b->setText(materialIconText(o.icon));
      b->setFont(materialIconFont(20));
      b->setStyleSheet(
          kind == ButtonKind::filled
              ? QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: %3px; padding: %4px; }")
                    .arg(css(c), css(s.onPrimary))
                    .arg(Radii::chip)
                    .arg(Spacing::xs)
              : QStringLiteral("QPushButton { background: transparent; color: %1; border: 1px solid %2; border-radius: %3px; "
                               "padding: %4px; }"
                               "QPushButton:disabled { color: %5; border-color: %5; }")
                    .arg(css(c), css(s.outlineVariant))
                    .arg(Radii::chip)
                    .arg(Spacing::xs)
                    .arg(css(withOpacity(onSurfaceVariantOf(t), 0.4))));
      break;
    }
    case ButtonLook::tile:
      b->setText(literal(text));
      b->setStyleSheet(QStringLiteral("QPushButton { background: %1; border: none; border-radius: 12px; text-align: left; }")
                           .arg(o.color.value_or(surfaceHighestOf(t)).name()));
      break;
    case ButtonLook::quiet: {
      const QColor c = o.color.value_or(s.primary);
      const Padding pad = o.padding.value_or(Padding{6, 12});
      b->setText(literal(text));
      b->setFlat(true);
      if (o.icon) b->setIcon(glyphIcon(o.icon, c));
      b->setStyleSheet(QStringLiteral("QPushButton{color:%1;border:none;padding:%2px %3px;}")
                           .arg(css(c))
                           .arg(pad.vertical)
                           .arg(pad.horizontal));
      break;
    }
    case ButtonLook::tag: {
      const QColor c = o.color.value_or(s.primary);
      b->setText(literal(text));
      b->setFont(o.font.value_or(t.text.labelSmall.toFont(t.fontFamily)));
      if (o.icon) b->setIcon(glyphIcon(o.icon, c, 16));
      setTagColor(b, c);
      break;
    }
    case ButtonLook::choiceRow:
      b->setText(literal(text));
      b->setFlat(true);
      if (o.icon) b->setIcon(glyphIcon(o.icon, o.color.value_or(onSurfaceVariantOf(t))));
      b->setStyleSheet(QStringLiteral("QPushButton{text-align:left;padding:10px 8px;}"));
      break;
    case ButtonLook::entry:
      b->setText(literal(text));
      b->setFlat(true);
      b->setStyleSheet(QStringLiteral("text-align: left;"));
      break;
    case ButtonLook::surfaceDisc:
      b->setText(literal(text));
      if (o.icon) b->setIcon(glyphIcon(o.icon, o.color.value_or(t.textColor)));
      b->setFixedSize(40, 40);
      b->setStyleSheet(QStringLiteral("QPushButton{background:%1;border:none;border-radius:20px;}")
                           .arg(withOpacity(s.surface, 0.7).name(QColor::HexArgb)));
      break;
    case ButtonLook::brandPill: {
      b->setText(literal(text));
      b->setFlat(kind == ButtonKind::text);
      const BrandColors c = brandColors(kind, t, o);
      if (o.icon) b->setIcon(o.glyphSize ? glyphIcon(o.icon, c.fg, o.glyphSize) : glyphIcon(o.icon, c.fg));
      if (o.minHeight) b->setMinimumHeight(o.minHeight);
      const Padding pad = o.padding.value_or(Padding{8, 16});
      QString rule = QStringLiteral("QPushButton { background: %1; color: %2; border: %3; border-radius: %4px; padding: %5px %6px;")
                         .arg(css(c.bg), css(c.fg), c.border)
                         .arg(o.radius.value_or(18))
                         .arg(pad.vertical)
                         .arg(pad.horizontal);
      if (o.fontPoints) rule += QStringLiteral(" font-size: %1pt;").arg(o.fontPoints);
      if (o.bold) rule += QStringLiteral(" font-weight: 600;");
      rule += QStringLiteral(" }");
      if (o.disabledFill) rule += QStringLiteral(" QPushButton:disabled { background: %1; }").arg(css(*o.disabledFill));
      b->setStyleSheet(rule);
      break;
    }
    case ButtonLook::emojiTile: {
      b->setText(literal(text));
      QFont f = b->font();
      f.setPixelSize(30);
      b->setFont(f);
      b->setFixedSize(56, 56);
      b->setStyleSheet(QStringLiteral("QPushButton { border: none; border-radius: 12px; background: transparent; } "
                                      "QPushButton:hover { background: rgba(255,255,255,20); }"));
      break;
    }
  }
  // Made of the theme's roles: the white on a filled button follows a theme
  // change as the role it is, and so does the glyph while the button shows it.
  // The save button is green and white in every theme.
  if (kind != ButtonKind::save) switch (o.look) {
    case ButtonLook::standard:
    case ButtonLook::form:
    case ButtonLook::pill:
    case ButtonLook::roomyPill:
      b->setProperty(kRoleColoursProperty, true);
      if (o.icon) followGlyph(b, t, o.color, [b, kind, look = o.look, icon = o.icon](const AppThemeData& th, std::optional<QColor> c) {
        if (look == ButtonLook::pill || look == ButtonLook::roomyPill) return glyphIcon(icon, pillColors(kind, th, c).fg);
        const bool muted = look == ButtonLook::standard && !b->isEnabled();
        return glyphIcon(icon, muted ? withOpacity(th.scheme.onSurface, 0.38) : standardForeground(kind, th, c), 18);
      });
      break;
    default: break;
  }
  return b;
}

void setTagColor(QPushButton* b, const QColor& color) {
  b->setStyleSheet(QStringLiteral("QPushButton{color:%1;border:1px solid %2;border-radius:%3px;padding:2px 8px;"
                                  "background:transparent;}")
                       .arg(color.name(), withOpacity(color, 0.5).name(QColor::HexArgb), QString::number(Radii::chip)));
}

QToolButton* makeIconButton(char32_t icon, const QString& tooltip, const IconButtonOptions& o) {
  auto* b = new QToolButton(o.parent);
  b->setAutoRaise(true);
  b->setToolTip(tooltip);
  if (o.look != IconButtonLook::text && o.pointer) b->setCursor(Qt::PointingHandCursor);
  if (o.look == IconButtonLook::flat) {
    const AppThemeData& t = o.theme ? *o.theme : theme();
    setButtonIcon(b, icon, o.color.value_or(onSurfaceVariantOf(t)), o.size);
    return b;
  }
  if (o.look == IconButtonLook::labelTile) {
    const AppThemeData& t = o.theme ? *o.theme : theme();
    b->setAutoRaise(false);
    b->setText(o.label);
    b->setIcon(glyphIcon(icon, o.color.value_or(t.scheme.primary)));
    b->setIconSize(QSize(o.size, o.size));
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    b->setStyleSheet(QStringLiteral("QToolButton { background: %1; border: 1px solid %2; border-radius: 12px; "
                                    "padding: 6px 2px; color: %3; }")
                         .arg(css(surfaceHighestOf(t)), css(t.scheme.outline), css(t.textColor)));
    return b;
  }
  if (o.look == IconButtonLook::onImage) {
    b->setAutoRaise(false);
    b->setText(materialIconText(icon));
    b->setFont(materialIconFont(o.size * 2 / 3));
    b->setFixedSize(o.size, o.size);
    b->setStyleSheet(QStringLiteral("QToolButton { color: white; background: rgba(0,0,0,138); border: none; "
                                    "border-radius: %1px; }")
                         .arg(o.size / 2));
    return b;
  }
  b->setText(materialIconText(icon));
  b->setFont(materialIconFont(o.size));
  if (o.look == IconButtonLook::glyph)
    b->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; width: 0; }"));
  if (o.color) {
    QPalette p = b->palette();
    p.setColor(QPalette::ButtonText, *o.color);
    b->setPalette(p);
  }
  return b;
}

QPushButton* makeRoundIconButton(char32_t icon, const QString& tooltip, bool filled, QWidget* parent) {
  auto* b = new QPushButton(parent);
  const auto& s = theme().scheme;
  b->setIcon(glyphIcon(icon, filled ? s.onPrimary : onSurfaceVariantOf(theme())));
  b->setIconSize(QSize(22, 22));
  b->setToolTip(tooltip);
  b->setAccessibleName(tooltip);
  b->setFixedSize(40, 40);
  b->setCursor(Qt::PointingHandCursor);
  b->setStyleSheet(QStringLiteral("QPushButton{background:%1;border:none;border-radius:20px;}"
                                  "QPushButton:hover{background:%2;}QPushButton:disabled{background:%3;}")
                       .arg(css(filled ? s.primary : QColor(Qt::transparent)),
                            css(filled ? s.primary.lighter(110) : withOpacity(s.onSurface, 0.08)),
                            css(filled ? withOpacity(s.onSurface, 0.12) : QColor(Qt::transparent))));
  return b;
}

void setButtonIcon(QAbstractButton* b, char32_t icon, const QColor& color, int size) {
  b->setIcon(glyphIcon(icon, color, size));
  b->setIconSize(QSize(size, size));
}

PillButton::PillButton(const QString& text, char32_t icon, QColor color, QColor onColor, bool filled, QWidget* parent)
    : QPushButton(text, parent), icon_(icon), color_(color), onColor_(onColor), filled_(filled) {
  setCursor(Qt::PointingHandCursor);
  setAttribute(Qt::WA_Hover);
  keepApplied(this, [this] {
    color_ = followedColour(color_);
    onColor_ = followedColour(onColor_);
  });
}

QSize PillButton::sizeHint() const {
  const QFontMetrics fm(font());
  const int iconSide = icon_ ? 18 + Spacing::xs : 0;
  return {Spacing::m * 2 + iconSide + fm.horizontalAdvance(text()), Spacing::xs * 2 + std::max(fm.height(), 18) + 2};
}

void PillButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  const QColor fg = filled_ ? onColor_ : color_;
  QColor fill = filled_ ? color_ : QColor(Qt::transparent);
  if (isDown()) fill = filled_ ? color_.darker(115) : withOpacity(color_, 0.12);
  else if (underMouse()) fill = filled_ ? color_.lighter(110) : withOpacity(color_, 0.06);
  p.setPen(filled_ ? QPen(Qt::NoPen) : QPen(withOpacity(color_, 0.6), 1));
  p.setBrush(fill);
  p.drawRoundedRect(r, Radii::chip, Radii::chip);
  if (hasFocus()) {
    p.setPen(QPen(withOpacity(fg, 0.5), 1, Qt::DotLine));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(r.adjusted(2, 2, -2, -2), Radii::chip, Radii::chip);
  }
  p.setPen(isEnabled() ? fg : withOpacity(fg, 0.38));
  QRect content = rect().adjusted(Spacing::m, 0, -Spacing::m, 0);
  if (icon_) {
    p.setFont(materialIconFont(18));
    p.drawText(QRect(content.left(), 0, 18, height()), Qt::AlignCenter, materialIconText(icon_));
    content.setLeft(content.left() + 18 + Spacing::xs);
  }
  p.setFont(font());
  p.drawText(content, Qt::AlignVCenter | Qt::AlignLeft, text());
}

QPushButton* makeChip(const QString& label, bool selected, const ChipOptions& o) {
  const AppThemeData& t = o.theme ? *o.theme : theme();
  const auto& s = t.scheme;
  auto* b = new QPushButton(label, o.parent);
  b->setCheckable(true);
  b->setChecked(selected);
  if (o.look == ChipLook::toolkit) {
    b->setFlat(!selected);
    b->setEnabled(o.enabled);
    if (o.icon) {
      // Drawn large and left to the button to scale down.
      QPixmap pm(36, 36);
      pm.fill(Qt::transparent);
      QPainter p(&pm);
      p.setFont(materialIconFont(32));
      p.setPen(o.iconColor.isValid() ? o.iconColor
                                     : selected ? s.onSecondaryContainer : onSurfaceVariantOf(t));
      p.drawText(pm.rect(), Qt::AlignCenter, materialIconText(o.icon));
      p.end();
      b->setIcon(QIcon(pm));
    }
    return b;
  }
  if (o.pointer) b->setCursor(Qt::PointingHandCursor);
  if (o.look == ChipLook::segment) {
    b->setEnabled(o.enabled);
    b->setStyleSheet(QStringLiteral("QPushButton { border: none; border-radius: 11px; padding: 6px; background: "
                                    "transparent; color: %1; } QPushButton:checked { background: %2; color: %3; }")
                         .arg(css(onSurfaceVariantOf(t)), css(s.primary), css(s.onPrimary)));
    return b;
  }
  if (o.look == ChipLook::pill) {
    b->setEnabled(o.enabled);
    if (o.icon) setButtonIcon(b, o.icon, o.iconColor);
    b->setMinimumHeight(36);
    b->setStyleSheet(QStringLiteral("QPushButton { background: transparent; color: %1; border: 1px solid %2;"
                                    " border-radius: 18px; padding: 6px 16px; }"
                                    " QPushButton:checked { background: %3; color: %4; }")
                         .arg(css(t.textColor), css(s.outline), css(s.secondaryContainer), css(s.onSecondaryContainer)));
    return b;
  }
  if (o.look != ChipLook::standard) {
    b->setEnabled(o.enabled);
    if (o.icon) setButtonIcon(b, o.icon, o.iconColor);
    if (o.look == ChipLook::outlined) {
      b->setStyleSheet(chipStyle(t));
      return b;
    }
    b->setStyleSheet(QStringLiteral("QPushButton{background:transparent;color:%1;border:1px solid %2;border-radius:8px;"
                                    "padding:5px 10px;}QPushButton:checked{background:%3;color:%4;}"
                                    "QPushButton:disabled{color:%5;}")
                         .arg(css(t.textColor), css(s.outlineVariant), css(s.secondaryContainer),
                              css(s.onSecondaryContainer), css(withOpacity(s.onSurface, 0.38))));
    return b;
  }
  if (o.filter) {
    b->setStyleSheet(QStringLiteral("QPushButton { border: 1px solid %1; border-radius: %2px; padding: %3px %4px; "
                                    "background: transparent; color: %5; }"
                                    "QPushButton:checked { background: %6; color: %7; border-color: %6; }")
                         .arg(s.outlineVariant.name())
                         .arg(Radii::chip)
                         .arg(Spacing::sm)
                         .arg(Spacing::m)
                         .arg(s.onSurface.name(), s.secondaryContainer.name(), s.onSecondaryContainer.name()));
    return b;
  }
  if (o.icon) {
    b->setIcon(glyphIcon(o.icon, o.iconColor));
    b->setIconSize(QSize(18, 18));
  }
  b->setEnabled(o.enabled);
  const QColor fill = o.selectedFill.value_or(s.secondaryContainer);
  b->setStyleSheet(QStringLiteral("QPushButton{background:transparent;color:%1;border:1px solid %2;border-radius:8px;"
                                  "padding:5px 12px;font-weight:500;}"
                                  "QPushButton:checked{background:%3;color:%4;border-color:%3;}"
                                  "QPushButton:disabled{color:%5;border-color:%6;}")
                       .arg(css(t.textColor), css(s.outlineVariant), css(fill), css(s.onSecondaryContainer),
                            css(withOpacity(s.onSurface, 0.38)), css(withOpacity(s.onSurface, 0.12))));
  return b;
}

DialogFrame makeDialogFrame(AppDialog& dialog, const QString& title, int width) {
  const auto& t = theme();
  DialogFrame f;
  f.root = new QWidget;
  f.root->setFixedWidth(width);
  auto* col = new QVBoxLayout(f.root);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(Spacing::m);
  f.titleRow = new QHBoxLayout;
  f.title = styledLabel(title, t.text.titleLarge, t, t.textColor);
  f.title->setWordWrap(true);
  f.titleRow->addWidget(f.title, 1);
  col->addLayout(f.titleRow);
  f.body = new QVBoxLayout;
  f.body->setSpacing(Spacing::m);
  col->addLayout(f.body, 1);
  dialog.placeButtonRow(col);
  return f;
}

void openDialog(QWidget* from, const QString& name, std::function<QWidget*(AppDialog&)> build,
                std::function<void(std::optional<QVariant>)> done) {
  showAppDialogAsync<QVariant>(
      from,
      [name, build](AppDialog& d) -> QWidget* {
        d.setObjectName(name);
        return build(d);
      },
      [done](std::optional<QVariant> v) {
        if (done) done(std::move(v));
      });
}

namespace {
AppDialog* confirmDialog(const ConfirmSpec& spec, QWidget* opener) {
  const auto& l = l10n();
  auto* dlg = new AppDialog(opener);
  dlg->setObjectName(spec.objectName.isEmpty() ? QStringLiteral("ConfirmDialog") : spec.objectName);
  if (spec.theme) dlg->setOwnColours(*spec.theme);
  dlg->setTitle(spec.title);
  if (!spec.message.isEmpty()) dlg->setMessage(spec.message)->setObjectName(QStringLiteral("ConfirmText"));
  dlg->addButton(spec.cancel.isEmpty() ? l(texts::turnierRun::cancel) : spec.cancel, AppDialog::Button::plain)
      ->setObjectName(QStringLiteral("CancelButton"));
  dlg->addButton(spec.confirm, spec.destructive ? AppDialog::Button::destructive : AppDialog::Button::primary)
      ->setObjectName(QStringLiteral("ConfirmButton"));
  return dlg;
}
}  // namespace

void confirm(QWidget* from, const ConfirmSpec& spec, std::function<void(bool)> done) {
  nav::screenHost().showDialog(from, confirmDialog(spec, from), [done = std::move(done)](int r) {
    if (done) done(r == QDialog::Accepted);
  });
}

bool confirmNow(QWidget* from, const ConfirmSpec& spec) {
  // The window may close while the question waits; the dialog goes with it.
  QPointer<AppDialog> dlg = confirmDialog(spec, from);
  const bool yes = dlg->exec() == QDialog::Accepted;
  delete dlg.data();
  return yes;
}

void transparentScroll(QScrollArea* scroll) {
  scroll->setStyleSheet(QStringLiteral("QScrollArea{background:transparent;border:none;}"));
  scroll->viewport()->setAutoFillBackground(false);
  if (auto* w = scroll->widget()) {
    w->setAutoFillBackground(false);
    w->setAttribute(Qt::WA_TranslucentBackground);
  }
}

void discardChildren(QWidget* w) {
  for (auto* child : w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    child->hide();
    child->setParent(nullptr);
    child->deleteLater();
  }
}

}  // namespace kx::kit
