/*
 * Builds the buttons, icon buttons, chips and dialog pieces the screens share, and keeps their
 * colours tied to the theme. A maker first sets what doesn't depend on colours, such as fonts,
 * sizes and cursors, then binds functions that turn a theme into a style sheet or an icon, so a
 * theme switch can ask for them again. For push buttons those functions are picked by look and
 * kind in lookSheet and lookGlyph, which return nothing where a look needs none. PillButton stands
 * apart: it holds a theme of its own and paints itself from it. The dialog helpers at the end
 * assemble title, body and button row, and ask yes/no questions either with a callback or by
 * waiting.
 */
#include "shared/widgets/kit_buttons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

#include "core/design/kugelix_colors.h"
#include "core/design/tokens.h"
#include "l10n/app_localizations.h"
#include "l10n/texts/turnier_run_texts.h"
#include "shared/style/app_style.h"
#include "shared/style/appearance_change.h"
#include "shared/style/kugelix_style.h"
#include "shared/style/palette.h"
#include "shared/style/style_sheet.h"
#include "shared/style/theme_scope.h"
#include "shared/navigation/screen_host.h"
#include "shared/widgets/app_dialog.h"
#include "shared/widgets/form_widgets.h"
#include "shared/widgets/live_text.h"
#include "shared/widgets/widget_helpers.h"

namespace kx::kit {

// Falls back to the German texts while no localisation is installed, so a caller gets a usable
// table in either case.
const AppLocalizations& l10n() {
  return AppLocalizations::isInstalled() ? AppLocalizations::of() : AppLocalizations::forLanguage(Language::de);
}

Language lang() { return l10n().language(); }

// The theme used where the caller names none; makers take it for the first colours, while the
// bound functions are handed a theme at each run.
const AppThemeData& theme() { return themeOf(nullptr); }

// Writes the alpha first (#AARRGGBB), the order Qt's style sheets read: Qt::transparent becomes
// #00000000. A plain name() drops the alpha, so a translucent colour has to go through here or
// name HexArgb itself.
QString css(const QColor& c) { return c.name(QColor::HexArgb); }

namespace {

// The colour of words and glyph in the standard look; standardSheet and lookGlyph both ask here,
// so the two agree. A filled button with a colour of its own takes onError for its words, and
// onPrimary only when it has none.
QColor standardForeground(ButtonKind kind, const AppThemeData& theme, const ThemeColor& color) {
  const auto& s = theme.scheme;
  switch (kind) {
    case ButtonKind::filled: return color ? s.onError : s.onPrimary;
    case ButtonKind::danger: return s.onError;
    case ButtonKind::save: return saveButtonStyle().foreground;
    case ButtonKind::tonal: return s.onSecondaryContainer;
    case ButtonKind::outlined:
    case ButtonKind::text: return color.orElse(theme, s.primary);
  }
  // Reached only by a value outside the cases above, since each of them returns. The switch has no
  // default, which lets a compiler that checks enum switches point out a new kind.
  return s.primary;
}

QString standardSheet(ButtonKind kind, const AppThemeData& theme, const ThemeColor& color) {
  const auto& s = theme.scheme;
  const QColor fg = standardForeground(kind, theme, color);
  switch (kind) {
    case ButtonKind::filled: return buttonStyleSheet(ButtonStyle{true, color.orElse(theme, s.primary), fg}, theme);
    case ButtonKind::danger: return buttonStyleSheet(ButtonStyle{true, color.orElse(theme, s.error), fg}, theme);
    case ButtonKind::save: return buttonStyleSheet(saveButtonStyle(), theme);
    case ButtonKind::tonal: return buttonStyleSheet(ButtonStyle{true, s.secondaryContainer, fg}, theme);
    case ButtonKind::outlined: return buttonStyleSheet(ButtonStyle{false, std::nullopt, fg}, theme);
    case ButtonKind::text:
      // A text button has no fill to shade, so hovering lays 8 percent of its own word colour
      // behind it, and the disabled state fades the words to 38 percent of onSurface.
      return QStringLiteral(
                 "QPushButton { background: transparent; color: %1; border: none; "
                 "border-radius: 20px; padding: 8px 12px; min-height: 24px; }"
                 "QPushButton:hover { background: %2; }"
                 "QPushButton:disabled { color: %3; }")
          .arg(cssColor(fg), cssColor(withOpacity(fg, 0.08)), cssColor(withOpacity(s.onSurface, 0.38)));
  }
  return {};
}

// The form look's style sheet; none for a text button (the toolkit's flat one).
QString formSheet(ButtonKind kind, const AppThemeData& theme, const ThemeColor& color) {
  const auto& s = theme.scheme;
  switch (kind) {
    case ButtonKind::filled:
      // Unlike the standard look, the words stay onPrimary even when the button brings a colour of
      // its own.
      return buttonStyleSheet(ButtonStyle{true, color.orElse(theme, s.primary), s.onPrimary}, theme);
    case ButtonKind::danger: return buttonStyleSheet(ButtonStyle{true, color.orElse(theme, s.error), s.onError}, theme);
    case ButtonKind::save: return buttonStyleSheet(saveButtonStyle(), theme);
    case ButtonKind::tonal:
      return buttonStyleSheet(ButtonStyle{true, s.secondaryContainer, s.onSecondaryContainer}, theme);
    case ButtonKind::outlined:
      return buttonStyleSheet(ButtonStyle{false, std::nullopt, color.orElse(theme, s.primary)}, theme);
    // An empty sheet is a signal: makeButton then binds none and leaves the button to its flat
    // setting.
    case ButtonKind::text: return {};
  }
  return {};
}

// The pill's colours: background, text, border.
struct PillColors {
  // Kinds without an outline keep a transparent border instead of none. The pill sheets draw 1px
  // in any case, so a filled and an outlined pill with the same label and padding come out equally
  // large.
  QColor bg = Qt::transparent, fg, border = Qt::transparent;
};
PillColors pillColors(ButtonKind kind, const AppThemeData& theme, const ThemeColor& color) {
  const auto& s = theme.scheme;
  PillColors c;
  c.fg = s.primary;
  switch (kind) {
    case ButtonKind::filled: c.bg = color.orElse(theme, s.primary), c.fg = s.onPrimary; break;
    case ButtonKind::danger: c.bg = color.orElse(theme, s.error), c.fg = s.onError; break;
    // The background is an optional read without a check, so the save style has to carry one. The
    // button's own colour is not looked at for this kind.
    case ButtonKind::save: c.bg = *saveButtonStyle().background, c.fg = saveButtonStyle().foreground; break;
    case ButtonKind::tonal: c.bg = s.secondaryContainer, c.fg = s.onSecondaryContainer; break;
    case ButtonKind::outlined: c.fg = color.orElse(theme, s.primary), c.border = s.outline; break;
    case ButtonKind::text: c.fg = color.orElse(theme, s.primary); break;
  }
  return c;
}

// The brand pill's colours: fill, words and glyph, and its border.
struct BrandColors {
  QColor bg = Qt::transparent, fg;
  // A whole CSS value and not a colour, because this look can leave the border out altogether.
  QString border = QStringLiteral("none");
};
BrandColors brandColors(ButtonKind kind, const AppThemeData& theme, const ButtonOptions& o) {
  const auto& s = theme.scheme;
  BrandColors c;
  switch (kind) {
    case ButtonKind::filled:
      // A text colour from the options counts for filled and danger only; the kinds below take
      // their words from `color` or from the theme.
      c.bg = o.color.orElse(theme, s.primary), c.fg = o.textColor.orElse(theme, s.onPrimary);
      break;
    case ButtonKind::danger: c.bg = o.color.orElse(theme, s.error), c.fg = o.textColor.orElse(theme, s.onError); break;
    case ButtonKind::save: c.bg = *saveButtonStyle().background, c.fg = saveButtonStyle().foreground; break;
    case ButtonKind::tonal:
      // With a colour of its own a tonal button is that colour twice: at 12 percent as the fill,
      // in full as the words. Without one it uses the secondaryContainer pair of the theme.
      c.bg = o.color ? withOpacity(o.color.of(theme), 0.12) : s.secondaryContainer;
      c.fg = o.color.orElse(theme, s.onSecondaryContainer);
      break;
    case ButtonKind::outlined:
      c.fg = o.color.orElse(theme, s.primary);
      c.border = QStringLiteral("1px solid ") + css(s.outline);
      break;
    case ButtonKind::text: c.fg = o.color.orElse(theme, s.primary); break;
  }
  return c;
}

// A glyph drawn on a pixmap of its own, the words beside it in the text font
// (the plain look and the toolkit's chips).
QIcon drawnGlyph(char32_t icon, int side, int glyph, const QColor& color) {
  QPixmap pm(side, side);
  // A new pixmap has undefined content, so it has to be cleared before the glyph goes on.
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setFont(materialIconFont(glyph));
  p.setPen(color);
  p.drawText(pm.rect(), Qt::AlignCenter, materialIconText(icon));
  // Painting has to be over before the pixmap is copied into the icon; a pixmap must not be copied
  // while a painter is still active on it.
  p.end();
  return QIcon(pm);
}

// The style sheet of a look, for a theme; none where the look has none.
QString lookSheet(ButtonKind kind, const ButtonOptions& o, const AppThemeData& t) {
  const auto& s = t.scheme;
  switch (o.look) {
    case ButtonLook::standard: return standardSheet(kind, t, o.color);
    case ButtonLook::form: return formSheet(kind, t, o.color);
    case ButtonLook::pill: {
      const PillColors c = pillColors(kind, t, o.color);
      // A disabled text button keeps its transparent ground; for the other kinds a 12 percent grey
      // pill appears. The border goes transparent and not away, so disabling doesn't change the
      // size.
      return QStringLiteral(
                 "QPushButton{background:%1;color:%2;border:1px solid %3;border-radius:18px;"
                 "padding:6px 16px;font-weight:600;}"
                 "QPushButton:disabled{background:%4;color:%5;border-color:transparent;}")
          .arg(css(c.bg), css(c.fg), css(c.border),
               css(kind == ButtonKind::text ? QColor(Qt::transparent) : withOpacity(s.onSurface, 0.12)),
               css(withOpacity(s.onSurface, 0.38)));
    }
    case ButtonLook::roomyPill: {
      const PillColors c = pillColors(kind, t, o.color);
      // Tonal is the small variant: radius 14 and padding 4px 12px, against 18 and 8px 18px for
      // the other kinds.
      const bool compact = kind == ButtonKind::tonal;
      // Each arg call fills the lowest markers still open, so the order of the calls has to follow
      // the numbers: the first fills %1 to %3, the next %4, then %5, and the last %6 and %7. %6
      // stands twice in the text and is filled both times by one value.
      return QStringLiteral(
                 "QPushButton { background: %1; color: %2; border: 1px solid %3; border-radius: %4px; "
                 "padding: %5; font-weight: 600; }"
                 "QPushButton:disabled { background: %6; color: %7; border-color: %6; }")
          .arg(c.bg.name(QColor::HexArgb), c.fg.name(), c.border.name(QColor::HexArgb))
          .arg(compact ? 14 : 18)
          .arg(compact ? QStringLiteral("4px 12px") : QStringLiteral("8px 18px"))
          .arg(withOpacity(s.onSurface, kind == ButtonKind::text ? 0.0 : 0.12).name(QColor::HexArgb),
               withOpacity(s.onSurface, 0.38).name(QColor::HexArgb));
    }
    case ButtonLook::toolkit:
      // With no text colour asked for the sheet stays empty, because any sheet at all would take
      // the button away from the toolkit's own drawing to some degree.
      return o.textColor ? QStringLiteral("QPushButton { color: %1; }").arg(css(o.textColor.of(t))) : QString();
    case ButtonLook::inlineText:
      // Padding as room for the keyboard's ring round the label.
      return QStringLiteral("QPushButton{border:none;text-align:left;padding:4px 6px;background:transparent;color:%1;}")
          .arg(o.color.orElse(t, s.onSurface).name());
    case ButtonLook::chip: return chipStyle(t);
    case ButtonLook::glyphTile: {
      const QColor c = o.color.orElse(t, s.primary);
      // The glyph is the button's text in this look, so `color` in the sheet is what tints it.
      // Filled puts onPrimary on the colour; the other kinds draw the glyph in the colour inside a
      // thin outline and add a faded disabled state.
      return kind == ButtonKind::filled
                 ? QStringLiteral(
                       "QPushButton { background: %1; color: %2; border: none; border-radius: %3px; padding: %4px; }")
                       .arg(css(c), css(s.onPrimary))
                       .arg(Radii::chip)
                       .arg(Spacing::xs)
                 : QStringLiteral(
                       "QPushButton { background: transparent; color: %1; border: 1px solid %2; border-radius: %3px; "
                       "padding: %4px; }"
                       "QPushButton:disabled { color: %5; border-color: %5; }")
                       .arg(css(c), css(s.outlineVariant))
                       .arg(Radii::chip)
                       .arg(Spacing::xs)
                       .arg(css(withOpacity(onSurfaceVariantOf(t), 0.4)));
    }
    case ButtonLook::tile:
      return QStringLiteral("QPushButton { background: %1; border: none; border-radius: 12px; text-align: left; }")
          .arg(o.color.orElse(t, surfaceHighestOf(t)).name());
    case ButtonLook::quiet: {
      // Padding is given as vertical, then horizontal: with no padding in the options the rule
      // reads "padding:6px 12px".
      const Padding pad = o.padding.value_or(Padding{6, 12});
      return QStringLiteral("QPushButton{color:%1;border:none;padding:%2px %3px;}")
          .arg(css(o.color.orElse(t, s.primary)))
          .arg(pad.vertical)
          .arg(pad.horizontal);
    }
    case ButtonLook::surfaceDisc:
      return QStringLiteral("QPushButton{background:%1;border:none;border-radius:20px;}")
          .arg(withOpacity(s.surface, 0.7).name(QColor::HexArgb));
    case ButtonLook::brandPill: {
      const BrandColors c = brandColors(kind, t, o);
      const Padding pad = o.padding.value_or(Padding{8, 16});
      // The rule is left open here and closed further down, so that font size and weight can be
      // added inside the braces. A 12 point bold button gets " font-size: 12pt; font-weight: 600;
      // }" behind its padding. The disabled rule comes after the closing brace because it is a
      // selector of its own.
      QString rule =
          QStringLiteral(
              "QPushButton { background: %1; color: %2; border: %3; border-radius: %4px; padding: %5px %6px;")
              .arg(css(c.bg), css(c.fg), c.border)
              .arg(o.radius.value_or(18))
              .arg(pad.vertical)
              .arg(pad.horizontal);
      // Zero points means no size is written, and the button keeps the font it has.
      if (o.fontPoints) rule += QStringLiteral(" font-size: %1pt;").arg(o.fontPoints);
      if (o.bold) rule += QStringLiteral(" font-weight: 600;");
      rule += QStringLiteral(" }");
      if (o.disabledFill)
        rule += QStringLiteral(" QPushButton:disabled { background: %1; }").arg(css(o.disabledFill.of(t)));
      return rule;
    }
    // The tag's sheet comes from setTagColor; the others' are fixed.
    case ButtonLook::tag:
    case ButtonLook::plain:
    case ButtonLook::veil:
    case ButtonLook::choiceRow:
    case ButtonLook::entry:
    case ButtonLook::emojiTile: return {};
  }
  return {};
}

// The glyph of a look, for a theme; none where it has none or a fixed one.
std::function<QIcon(const AppThemeData&)> lookGlyph(QPushButton* b, ButtonKind kind, const ButtonOptions& o) {
  // Taken out as values, since the functions returned below run long after `o`, a reference, may
  // be gone.
  const char32_t icon = o.icon;
  const ThemeColor color = o.color;
  // An empty function, not one that gives an empty icon: makeButton tests for it and then leaves
  // the icon alone.
  if (!icon) return {};
  switch (o.look) {
    case ButtonLook::standard:
      // The enabled state is read each time the function runs, not when it is made, so a button
      // disabled by then gets its glyph at 38 percent of onSurface. The button is held as a bare
      // pointer, so the function must not be run after the button is deleted.
      return [b, kind, icon, color](const AppThemeData& t) {
        return glyphIcon(
            icon, b->isEnabled() ? standardForeground(kind, t, color) : withOpacity(t.scheme.onSurface, 0.38), 18);
      };
    case ButtonLook::form:
      return [kind, icon, color](const AppThemeData& t) {
        return glyphIcon(icon, standardForeground(kind, t, color), 18);
      };
    case ButtonLook::pill:
    case ButtonLook::roomyPill:
      return [kind, icon, color](const AppThemeData& t) { return glyphIcon(icon, pillColors(kind, t, color).fg); };
    case ButtonLook::plain:
      // None: the palette's button text, whatever style sheet the screen gives it.
      return [icon, color](const AppThemeData& t) {
        return drawnGlyph(icon, 20, 18, color.orElse(t, t.scheme.onSecondaryContainer));
      };
    case ButtonLook::toolkit:
    case ButtonLook::quiet:
      return [icon, color](const AppThemeData& t) { return glyphIcon(icon, color.orElse(t, t.scheme.primary)); };
    case ButtonLook::chip:
      return [icon, color](const AppThemeData& t) {
        return glyphIcon(icon, color.orElse(t, t.scheme.onSurfaceVariant), 18);
      };
    case ButtonLook::tag:
      return [icon, color](const AppThemeData& t) { return glyphIcon(icon, color.orElse(t, t.scheme.primary), 16); };
    case ButtonLook::choiceRow:
      return [icon, color](const AppThemeData& t) { return glyphIcon(icon, color.orElse(t, onSurfaceVariantOf(t))); };
    case ButtonLook::surfaceDisc:
      return [icon, color](const AppThemeData& t) { return glyphIcon(icon, color.orElse(t, t.textColor)); };
    case ButtonLook::brandPill:
      // Holds the whole options, as brandColors needs several of them. makeButton passes a copy
      // whose parent and theme pointers are cleared, so nothing in here can point to a theme that
      // has gone.
      return [kind, o](const AppThemeData& t) {
        const QColor fg = brandColors(kind, t, o).fg;
        return o.glyphSize ? glyphIcon(o.icon, fg, o.glyphSize) : glyphIcon(o.icon, fg);
      };
    case ButtonLook::veil: return [icon](const AppThemeData&) { return glyphIcon(icon, Qt::white); };
    case ButtonLook::inlineText:
    // This look shows its icon as text, set in makeButton, so an icon here would draw it twice.
    case ButtonLook::glyphTile:
    case ButtonLook::tile:
    case ButtonLook::entry:
    case ButtonLook::emojiTile: return {};
  }
  return {};
}

}  // namespace

// In a button's text a single & marks the shortcut letter and is not shown; doubled it appears as
// one. "Hin & Her" is stored as "Hin && Her" and reads as the caller wrote it.
QString literal(const QString& text) {
  QString t = text;
  return t.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

// Gives an existing button new words and a new glyph without touching its style sheet. The glyph
// is looked up with the default look of ButtonOptions, whatever look the button was made with, so
// kind and colour should match what the button shows.
void setButtonContent(QPushButton* b, ButtonKind kind, const QString& label, char32_t ic, const AppThemeData& theme,
                      ThemeColor color) {
  b->setText(literal(label));
  if (ic) {
    bindIcon(b, lookGlyph(b, kind, ButtonOptions{.icon = ic, .color = color}), theme);
    b->setIconSize(QSize(18, 18));
  } else {
    // Having no icon goes through the same binding as having one, so a button can lose its glyph
    // here and the bound function has an empty icon to give.
    bindIcon(
        b, [](const AppThemeData&) { return QIcon(); }, theme);
  }
}

// Works in a fixed order: text, the parts of the look that don't depend on the theme, then the
// bound sheet, the bound glyph and the mark for role colours. A new look needs its case in the
// switch here as well as in lookSheet and lookGlyph.
QPushButton* makeButton(ButtonKind kind, const QString& text, const ButtonOptions& o) {
  const AppThemeData& t = o.theme ? *o.theme : theme();
  auto* b = new QPushButton(o.parent);
  if (o.pointer) b->setCursor(Qt::PointingHandCursor);
  // A glyph tile shows only its icon, as a character of the icon font set in the switch below; the
  // `text` argument is not used for it.
  b->setText(o.look == ButtonLook::glyphTile ? materialIconText(o.icon) : literal(text));
  // What the look is made of besides its colours.
  switch (o.look) {
    case ButtonLook::standard: b->setFont(t.text.labelLarge.toFont(t.fontFamily)); break;
    case ButtonLook::form: b->setFlat(kind == ButtonKind::text); break;
    case ButtonLook::pill: b->setMinimumHeight(36); break;
    case ButtonLook::toolkit: b->setFlat(kind == ButtonKind::text); break;
    case ButtonLook::inlineText:
      b->setFlat(true);
      b->setProperty(kTightLabelMark, true);
      b->setFont(o.font.value_or(t.text.titleSmall.withWeight(QFont::Bold).toFont(t.fontFamily)));
      break;
    case ButtonLook::veil:
      // White on a translucent veil in every theme, so the sheet is set once and not bound. The
      // same goes for the other looks that set a sheet in this switch.
      b->setStyleSheet(
          QStringLiteral("QPushButton { color: white; background: rgba(255,255,255,0.14);"
                         " border: none; border-radius: 18px; padding: 8px 16px; }"));
      break;
    case ButtonLook::glyphTile: b->setFont(materialIconFont(20)); break;
    case ButtonLook::quiet: b->setFlat(true); break;
    case ButtonLook::tag: b->setFont(o.font.value_or(t.text.labelSmall.toFont(t.fontFamily))); break;
    case ButtonLook::choiceRow:
      b->setFlat(true);
      b->setStyleSheet(QStringLiteral("QPushButton{text-align:left;padding:10px 8px;}"));
      break;
    case ButtonLook::entry:
      b->setFlat(true);
      b->setStyleSheet(QStringLiteral("text-align: left;"));
      break;
    // Twice the 20px radius given in lookSheet, which makes the tile a circle; the two numbers
    // have to change together.
    case ButtonLook::surfaceDisc: b->setFixedSize(40, 40); break;
    case ButtonLook::brandPill:
      b->setFlat(kind == ButtonKind::text);
      // Zero stands for no minimum.
      if (o.minHeight) b->setMinimumHeight(o.minHeight);
      break;
    case ButtonLook::emojiTile: {
      QFont f = b->font();
      f.setPixelSize(30);
      b->setFont(f);
      b->setFixedSize(56, 56);
      b->setStyleSheet(
          QStringLiteral("QPushButton { border: none; border-radius: 12px; background: transparent; } "
                         "QPushButton:hover { background: rgba(255,255,255,20); }"));
      break;
    }
    case ButtonLook::roomyPill:
    case ButtonLook::plain:
    case ButtonLook::chip:
    case ButtonLook::tile: break;
  }
  // The colours, taken anew from the theme of the moment after a switch.
  ButtonOptions kept = o;
  // The copy lives on in the bound functions, perhaps longer than the parent or theme the caller
  // passed, so both pointers are dropped from it.
  kept.parent = nullptr;
  kept.theme = nullptr;
  // Tried once with the present theme to see whether this look has a sheet at all. Binding an
  // empty one would wipe out the fixed sheets set in the switch above.
  if (!lookSheet(kind, kept, t).isEmpty())
    bindStyleSheet(
        b, [kind, kept](const AppThemeData& th) { return lookSheet(kind, kept, th); }, t);
  if (o.look == ButtonLook::tag) setTagColor(b, o.color ? o.color : ThemeColor(&ColorScheme::primary));
  if (auto glyph = lookGlyph(b, kind, kept)) {
    bindIcon(b, std::move(glyph), t);
    // Only these two looks are held to 18px here; the others keep the icon size the button came
    // with.
    if (o.look == ButtonLook::standard || o.look == ButtonLook::pill) b->setIconSize(QSize(18, 18));
  }
  // Made of the theme's roles: the white on a filled button follows a theme
  // change as the role it is. The save button is green and white in every theme.
  if (kind != ButtonKind::save) switch (o.look) {
      case ButtonLook::standard:
      case ButtonLook::form:
      case ButtonLook::pill:
      case ButtonLook::roomyPill: b->setProperty(kRoleColoursProperty, true); break;
      default: break;
    }
  return b;
}

// Can be called again on a finished tag to recolour its words and border. The glyph is bound
// separately and keeps the colour makeButton gave it.
void setTagColor(QPushButton* b, ThemeColor color) {
  bindStyleSheet(
      b,
      [color](const AppThemeData& t) {
        const QColor c = color.of(t);
        // The border is the words' colour at half strength, so one colour sets the whole tag.
        return QStringLiteral(
                   "QPushButton{color:%1;border:1px solid %2;border-radius:%3px;padding:2px 8px;"
                   "background:transparent;}")
            .arg(c.name(), withOpacity(c, 0.5).name(QColor::HexArgb), QString::number(Radii::chip));
      },
      theme());
}

namespace {

// A tool button whose text is a glyph of the icon font. The toolkit sizes a
// text with a space on either side, and that font's space is as wide as a
// glyph: a 24 px glyph took 81 px of its row. Sized instead as the glyph
// with room for a finger around it, a square for a single glyph.
class GlyphButton : public QToolButton {
 public:
  using QToolButton::QToolButton;

  // The own size applies to a bare glyph only. Without text, with a real icon, with a label beside
  // it or with a split menu button the toolkit's size is right, since those have parts this sum
  // leaves out.
  QSize sizeHint() const override {
    if (text().isEmpty() || !icon().isNull() || toolButtonStyle() != Qt::ToolButtonIconOnly ||
        popupMode() == QToolButton::MenuButtonPopup)
      return QToolButton::sizeHint();
    const QFontMetrics fm(font());
    // pixelSize() is -1 for a font set in points; the line height then wins.
    const int glyph = std::max(font().pixelSize(), fm.height());
    // The width is at least one glyph, so a narrow character still gets a square. With a line
    // height of 24, one glyph 24 wide gives 24 plus twice the padding both ways, and two of them
    // give 48 plus the same padding across.
    return {std::max(fm.horizontalAdvance(text()), glyph) + 2 * kGlyphPadding, glyph + 2 * kGlyphPadding};
  }
  // Equal to the hint, so a crowded row can't squeeze the room for a finger away.
  QSize minimumSizeHint() const override { return sizeHint(); }

 private:
  static constexpr int kGlyphPadding = Spacing::s;
};

}  // namespace

// The flat, labelTile and onImage looks are finished in their own blocks and return early; what
// follows those blocks serves the looks that show the glyph as text.
QToolButton* makeIconButton(char32_t icon, const QString& tooltip, const IconButtonOptions& o) {
  const bool glyphText = o.look == IconButtonLook::glyph || o.look == IconButtonLook::text;
  QToolButton* b = glyphText ? new GlyphButton(o.parent) : new QToolButton(o.parent);
  const AppThemeData& t = o.theme ? *o.theme : theme();
  const ThemeColor color = o.color;
  b->setAutoRaise(true);
  b->setToolTip(tooltip);
  // The text look keeps the ordinary cursor even when the options ask for the pointing hand.
  if (o.look != IconButtonLook::text && o.pointer) b->setCursor(Qt::PointingHandCursor);
  if (o.look == IconButtonLook::flat) {
    const int size = o.size;
    bindIcon(
        b,
        [icon, color, size](const AppThemeData& th) {
          return glyphIcon(icon, color.orElse(th, onSurfaceVariantOf(th)), size);
        },
        t);
    b->setIconSize(QSize(size, size));
    return b;
  }
  if (o.look == IconButtonLook::labelTile) {
    b->setAutoRaise(false);
    b->setText(o.label);
    bindIcon(
        b, [icon, color](const AppThemeData& th) { return glyphIcon(icon, color.orElse(th, th.scheme.primary)); }, t);
    b->setIconSize(QSize(o.size, o.size));
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // Tiles placed in one row share its width, while their height stays at the hint.
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    bindStyleSheet(
        b,
        [](const AppThemeData& th) {
          return QStringLiteral(
                     "QToolButton { background: %1; border: 1px solid %2; border-radius: 12px; "
                     "padding: 6px 2px; color: %3; }")
              .arg(css(surfaceHighestOf(th)), css(th.scheme.outline), css(th.textColor));
        },
        t);
    return b;
  }
  if (o.look == IconButtonLook::onImage) {
    b->setAutoRaise(false);
    b->setText(materialIconText(icon));
    // Multiplied before dividing, since these are whole numbers: a size of 40 gives 80 / 3 = 26
    // for the glyph, where 2 / 3 taken first would give 0. The radius below is half the size, 20,
    // which makes the button a circle.
    b->setFont(materialIconFont(o.size * 2 / 3));
    b->setFixedSize(o.size, o.size);
    // White on black at 138 of 255, about 54 percent, to stay readable on a picture. The ground is
    // the picture and not the theme, so nothing is bound and the colour option has no effect.
    b->setStyleSheet(QStringLiteral("QToolButton { color: white; background: rgba(0,0,0,138); border: none; "
                                    "border-radius: %1px; }")
                         .arg(o.size / 2));
    return b;
  }
  b->setText(materialIconText(icon));
  b->setFont(materialIconFont(o.size));
  // Hides the small arrow the toolkit adds to a button with a menu; it would lie over the glyph.
  if (o.look == IconButtonLook::glyph)
    b->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; width: 0; }"));
  // The glyph is text, so its colour is the palette's ButtonText. Without a colour in the options
  // the palette is left as it is.
  if (color)
    bindColour(
        b, QPalette::ButtonText, [color](const AppThemeData& th) { return color.of(th); }, t);
  return b;
}

QPushButton* makeRoundIconButton(char32_t icon, const QString& tooltip, bool filled, QWidget* parent) {
  auto* b = new QPushButton(parent);
  bindIcon(
      b,
      [icon, filled](const AppThemeData& t) {
        return glyphIcon(icon, filled ? t.scheme.onPrimary : onSurfaceVariantOf(t));
      },
      theme());
  b->setIconSize(QSize(22, 22));
  b->setToolTip(tooltip);
  // The button has no text, so a screen reader gets the tooltip as its name.
  b->setAccessibleName(tooltip);
  // The side is twice the 20px radius in the sheet below, which gives a circle; change both or
  // neither.
  b->setFixedSize(40, 40);
  b->setCursor(Qt::PointingHandCursor);
  bindStyleSheet(
      b,
      [filled](const AppThemeData& t) {
        const auto& s = t.scheme;
        // Filled brightens the primary colour by a tenth under the pointer and turns grey when
        // disabled. Unfilled shows a ground only while hovered, so disabled it is marked by
        // nothing in this sheet.
        return QStringLiteral(
                   "QPushButton{background:%1;border:none;border-radius:20px;}"
                   "QPushButton:hover{background:%2;}QPushButton:disabled{background:%3;}")
            .arg(css(filled ? s.primary : QColor(Qt::transparent)),
                 css(filled ? s.primary.lighter(110) : withOpacity(s.onSurface, 0.08)),
                 css(filled ? withOpacity(s.onSurface, 0.12) : QColor(Qt::transparent)));
      },
      theme());
  return b;
}

void setButtonIcon(QAbstractButton* b, char32_t icon, ThemeColor color, int size) {
  setButtonIcon(b, icon, color, theme(), size);
}

// Draws the glyph and sets the button's icon size to the same number, so the button doesn't scale
// it.
void setButtonIcon(QAbstractButton* b, char32_t icon, ThemeColor color, const AppThemeData& th, int size) {
  bindGlyphIcon(b, icon, color, th, size);
  b->setIconSize(QSize(size, size));
}

// Leaves the button's icon size alone, for a caller that sets it by itself; setButtonIcon does
// both.
void bindGlyphIcon(QAbstractButton* b, char32_t icon, ThemeColor color, const AppThemeData& th, int size) {
  bindIcon(
      b, [icon, color, size](const AppThemeData& t) { return glyphIcon(icon, color, t, size); }, th);
}

// An action is no widget and has no place in the widget tree, so the binding takes an `owner`
// widget along with it.
void setActionIcon(QAction* a, QWidget* owner, char32_t icon, ThemeColor color, const AppThemeData& th, int size) {
  bindIcon(
      a, owner, [icon, color, size](const AppThemeData& t) { return glyphIcon(icon, color, t, size); }, th);
}

PillButton::PillButton(const QString& text, char32_t icon, ThemeColor color, ThemeColor onColor, bool filled,
                       QWidget* parent)
    : QPushButton(text, parent), icon_(icon), color_(color), onColor_(onColor), filled_(filled), theme_(theme()) {
  setCursor(Qt::PointingHandCursor);
  // Makes the button repaint when the pointer enters or leaves; without it the hover fill in
  // paintEvent would appear only at the next repaint for another reason.
  setAttribute(Qt::WA_Hover);
  followTheme(this, theme_);
}

// Adds up the same pieces paintEvent lays out: a margin on either side, 18px of glyph with a gap
// behind it, then the words. A change to one has to be made in the other, or the words are cut
// off.
QSize PillButton::sizeHint() const {
  const QFontMetrics fm(font());
  const int iconSide = icon_ ? 18 + Spacing::xs : 0;
  // The row is as high as the larger of font and glyph, plus 2px for the outline: a 16px font
  // counts as 18 and gives 20 plus the padding.
  return {Spacing::m * 2 + iconSide + fm.horizontalAdvance(text()), Spacing::xs * 2 + std::max(fm.height(), 18) + 2};
}

void PillButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // Moved in by half a pixel so the 1px outline runs through pixel centres; on the edge itself it
  // would be blurred and half cut off. A 40 by 30 button draws a 39 by 29 shape.
  const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  const QColor color = color_.of(theme_), onColor = onColor_.of(theme_);
  const QColor fg = filled_ ? onColor : color;
  QColor fill = filled_ ? color : QColor(Qt::transparent);
  // Pressed is tested before hovered, because the pointer is normally over a button while it is
  // pressed.
  if (isDown()) fill = filled_ ? color.darker(115) : withOpacity(color, 0.12);
  else if (underMouse()) fill = filled_ ? color.lighter(110) : withOpacity(color, 0.06);
  p.setPen(filled_ ? QPen(Qt::NoPen) : QPen(withOpacity(color, 0.6), 1));
  p.setBrush(fill);
  p.drawRoundedRect(r, Radii::chip, Radii::chip);
  // The dotted ring lies 2px inside the shape, so it needs no room outside the widget.
  if (hasFocus()) {
    p.setPen(QPen(withOpacity(fg, 0.5), 1, Qt::DotLine));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(r.adjusted(2, 2, -2, -2), Radii::chip, Radii::chip);
  }
  // Being disabled fades only glyph and words; fill and outline stay.
  p.setPen(isEnabled() ? fg : withOpacity(fg, 0.38));
  QRect content = rect().adjusted(Spacing::m, 0, -Spacing::m, 0);
  if (icon_) {
    p.setFont(materialIconFont(18));
    p.drawText(QRect(content.left(), 0, 18, height()), Qt::AlignCenter, materialIconText(icon_));
    // The words start behind the glyph and its gap, the same 18 plus Spacing::xs that sizeHint
    // counts.
    content.setLeft(content.left() + 18 + Spacing::xs);
  }
  // Back from the icon font to the button's own, which sizeHint measured with. The words are drawn
  // without the mnemonic flag, so a & shows as it stands and needs no doubling.
  p.setFont(font());
  p.drawText(content, Qt::AlignVCenter | Qt::AlignLeft, text());
}

// Tries the looks one after another, each returning when done; the options `filter` and
// `selectedFill` are read only for the standard look at the end. Most looks mark the choice
// through the :checked rule of their sheet, so it follows the button's own state.
QPushButton* makeChip(const QString& label, bool selected, const ChipOptions& o) {
  const AppThemeData& t = o.theme ? *o.theme : theme();
  auto* b = new QPushButton(label, o.parent);
  b->setCheckable(true);
  b->setChecked(selected);
  b->setEnabled(o.enabled);
  const char32_t icon = o.icon;
  const ThemeColor iconColor = o.iconColor;
  if (o.look == ChipLook::toolkit) {
    // This look has no :checked rule. Flatness and glyph colour are taken from `selected` as it is
    // now and don't follow a later change of the checked state.
    b->setFlat(!selected);
    // Drawn large and left to the button to scale down.
    if (icon)
      bindIcon(
          b,
          [icon, iconColor, selected](const AppThemeData& th) {
            return drawnGlyph(icon, 36, 32,
                              iconColor.orElse(th, selected ? th.scheme.onSecondaryContainer : onSurfaceVariantOf(th)));
          },
          t);
    return b;
  }
  if (o.pointer) b->setCursor(Qt::PointingHandCursor);
  // Captures by reference, which holds because it is only called inside this function; what it
  // passes on is a function that captures nothing of this frame by reference.
  auto sheet = [&](std::function<QString(const AppThemeData&)> make) { bindStyleSheet(b, std::move(make), t); };
  // A segment shows words only; an icon in the options is not used.
  if (o.look == ChipLook::segment) {
    sheet([](const AppThemeData& th) {
      return QStringLiteral(
                 "QPushButton { border: none; border-radius: 11px; padding: 6px; background: "
                 "transparent; color: %1; } QPushButton:checked { background: %2; color: %3; }")
          .arg(css(onSurfaceVariantOf(th)), css(th.scheme.primary), css(th.scheme.onPrimary));
    });
    return b;
  }
  if (o.look == ChipLook::pill) {
    if (icon) setButtonIcon(b, icon, iconColor);
    b->setMinimumHeight(36);
    sheet([](const AppThemeData& th) {
      const auto& s = th.scheme;
      return QStringLiteral(
                 "QPushButton { background: transparent; color: %1; border: 1px solid %2;"
                 " border-radius: 18px; padding: 6px 16px; }"
                 " QPushButton:checked { background: %3; color: %4; }")
          .arg(css(th.textColor), css(s.outline), css(s.secondaryContainer), css(s.onSecondaryContainer));
    });
    return b;
  }
  if (o.look != ChipLook::standard) {
    if (icon) setButtonIcon(b, icon, iconColor);
    if (o.look == ChipLook::outlined) {
      sheet([](const AppThemeData& th) { return chipStyle(th); });
      return b;
    }
    // Any look not named above ends here, so a new ChipLook without a branch of its own gets this
    // compact style.
    sheet([](const AppThemeData& th) {
      const auto& s = th.scheme;
      return QStringLiteral(
                 "QPushButton{background:transparent;color:%1;border:1px solid %2;border-radius:8px;"
                 "padding:5px 10px;}QPushButton:checked{background:%3;color:%4;}"
                 "QPushButton:disabled{color:%5;}")
          .arg(css(th.textColor), css(s.outlineVariant), css(s.secondaryContainer), css(s.onSecondaryContainer),
               css(withOpacity(s.onSurface, 0.38)));
    });
    return b;
  }
  // Returns before the icon is set, so a filter chip stays without a glyph. Its border takes the
  // fill colour when checked and so seems to vanish.
  if (o.filter) {
    sheet([](const AppThemeData& th) {
      const auto& s = th.scheme;
      return QStringLiteral(
                 "QPushButton { border: 1px solid %1; border-radius: %2px; padding: %3px %4px; "
                 "background: transparent; color: %5; }"
                 "QPushButton:checked { background: %6; color: %7; border-color: %6; }")
          .arg(s.outlineVariant.name())
          .arg(Radii::chip)
          .arg(Spacing::sm)
          .arg(Spacing::m)
          .arg(s.onSurface.name(), s.secondaryContainer.name(), s.onSecondaryContainer.name());
    });
    return b;
  }
  if (icon) {
    bindIcon(
        b, [icon, iconColor](const AppThemeData& th) { return glyphIcon(icon, iconColor.of(th)); }, t);
    b->setIconSize(QSize(18, 18));
  }
  const ThemeColor selectedFill = o.selectedFill;
  sheet([selectedFill](const AppThemeData& th) {
    const auto& s = th.scheme;
    // An own fill replaces only the ground of the checked chip. The words stay
    // onSecondaryContainer, so the fill has to be one they can be read on.
    const QColor fill = selectedFill.orElse(th, s.secondaryContainer);
    return QStringLiteral(
               "QPushButton{background:transparent;color:%1;border:1px solid %2;border-radius:8px;"
               "padding:5px 12px;font-weight:500;}"
               "QPushButton:checked{background:%3;color:%4;border-color:%3;}"
               "QPushButton:disabled{color:%5;border-color:%6;}")
        .arg(css(th.textColor), css(s.outlineVariant), css(fill), css(s.onSecondaryContainer),
             css(withOpacity(s.onSurface, 0.38)), css(withOpacity(s.onSurface, 0.12)));
  });
  return b;
}

// Builds the column from top to bottom: title row, body, button row. The caller fills `titleRow`
// and `body`, and has to give `root` a parent or hand it to the dialog, since it is created
// without one; the two layouts belong to the column.
DialogFrame makeDialogFrame(AppDialog& dialog, const QString& title, int width) {
  const auto& t = theme();
  DialogFrame f;
  f.root = new QWidget;
  f.root->setFixedWidth(width);
  auto* col = new QVBoxLayout(f.root);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(Spacing::m);
  f.titleRow = new QHBoxLayout;
  f.title = styledLabel(title, t.text.titleLarge, t, &AppThemeData::textColor);
  f.title->setWordWrap(true);
  // The title takes the spare width, so a widget added to the row later sits at its end.
  f.titleRow->addWidget(f.title, 1);
  col->addLayout(f.titleRow);
  f.body = new QVBoxLayout;
  f.body->setSpacing(Spacing::m);
  col->addLayout(f.body, 1);
  // Comes after the body, since a column shows its parts in the order they are added.
  dialog.placeButtonRow(col);
  return f;
}

void openDialog(QWidget* from, const QString& name, std::function<QWidget*(AppDialog&)> build,
                std::function<void(std::optional<QVariant>)> done) {
  // Name, builder and callback are captured by value, because they may be needed after this call
  // has returned.
  showAppDialogAsync<QVariant>(
      from,
      [name, build](AppDialog& d) -> QWidget* {
        // Named before the content is built, so the builder already sees the name and may replace
        // it.
        d.setObjectName(name);
        return build(d);
      },
      [done](std::optional<QVariant> v) {
        if (done) done(std::move(v));
      });
}

namespace {
// Builds the question without showing it; confirm and confirmNow differ only in how they run it.
// The parts carry fixed object names, so they can be found by findChild whatever language the
// texts are in.
AppDialog* confirmDialog(const ConfirmSpec& spec, QWidget* opener) {
  const auto& l = l10n();
  auto* dlg = new AppDialog(opener);
  dlg->setObjectName(spec.objectName.isEmpty() ? QStringLiteral("ConfirmDialog") : spec.objectName);
  if (spec.theme) dlg->setOwnColours(*spec.theme);
  dlg->setTitle(spec.title);
  if (!spec.message.isEmpty()) dlg->setMessage(spec.message)->setObjectName(QStringLiteral("ConfirmText"));
  // An empty `cancel` gives the translated standard word; the confirming word has no such fallback
  // and has to be filled in.
  dlg->addButton(spec.cancel.isEmpty() ? l(texts::turnierRun::cancel) : spec.cancel, AppDialog::Button::plain)
      ->setObjectName(QStringLiteral("CancelButton"));
  dlg->addButton(spec.confirm, spec.destructive ? AppDialog::Button::destructive : AppDialog::Button::primary)
      ->setObjectName(QStringLiteral("ConfirmButton"));
  return dlg;
}
}  // namespace

// Returns without an answer; `done` gets it later and may be left empty. Anything but Accepted,
// such as closing the dialog, counts as no.
void confirm(QWidget* from, const ConfirmSpec& spec, std::function<void(bool)> done) {
  nav::screenHost().showDialog(from, confirmDialog(spec, from), [done = std::move(done)](int r) {
    if (done) done(r == QDialog::Accepted);
  });
}

bool confirmNow(QWidget* from, const ConfirmSpec& spec) {
  // The window may close while the question waits; the dialog goes with it.
  QPointer<AppDialog> dlg = confirmDialog(spec, from);
  // Runs an event loop of its own until the answer is there, so other events are handled meanwhile
  // and `from` may be gone afterwards. If the dialog is destroyed while waiting, exec() reports a
  // rejection and the answer is no.
  const bool yes = dlg->exec() == QDialog::Accepted;
  // The pointer is null if the dialog went with its window, and deleting null does nothing.
  delete dlg.data();
  return yes;
}

// Has to be called after the content is set: with no widget yet, only the area and its viewport
// are made transparent.
void transparentScroll(QScrollArea* scroll) {
  scroll->setStyleSheet(QStringLiteral("QScrollArea{background:transparent;border:none;}"));
  scroll->viewport()->setAutoFillBackground(false);
  if (auto* w = scroll->widget()) {
    w->setAutoFillBackground(false);
    w->setAttribute(Qt::WA_TranslucentBackground);
  }
}

// Clears out the direct child widgets; a layout set on `w` stays. They leave the parent at once
// but are deleted only back in the event loop, so a button may have itself discarded from its own
// click handler.
void discardChildren(QWidget* w) {
  for (auto* child : w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    // Hidden before it loses its parent, as a widget without one is a window of its own.
    child->hide();
    child->setParent(nullptr);
    child->deleteLater();
  }
}

}  // namespace kx::kit

#include "moc_kit_buttons.cpp"
