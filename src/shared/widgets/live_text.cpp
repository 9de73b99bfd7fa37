/*
 * Puts a text, palette colour, style sheet or icon on a widget and registers a closure with
 * keepApplied that produces it again. Apart from the colour binding, each closure first compares
 * what the widget shows with what the binding last put there, so a value set by other code is left
 * alone. The theme in use sits behind a shared_ptr, because each run derives the next theme from
 * the one kept before.
 */
#include "shared/widgets/live_text.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QVariant>
#include <memory>

#include "l10n/app_localizations.h"
#include "shared/style/app_style.h"
#include "shared/style/appearance_change.h"
#include "shared/style/theme_scope.h"
#include "shared/widgets/kit_buttons.h"

namespace kx::kit {

// Keeps the address of `t` instead of a copy, so the Text must outlive every copy of this
// LiveText. The table lookup runs on each call.
LiveText::LiveText(const Text& t) : make_([t = &t] { return l10n()(*t); }) {}

namespace {

QString textOf(QWidget* w) {
  if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
  if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text();
  if (auto* g = qobject_cast<QGroupBox*>(w)) return g->title();
  if (auto* e = qobject_cast<QLineEdit*>(w)) return e->placeholderText();
  return w->windowTitle();
}

void setTextOf(QWidget* w, const QString& s) {
  if (auto* l = qobject_cast<QLabel*>(w)) l->setText(s);
  else if (auto* b = qobject_cast<QAbstractButton*>(w)) b->setText(s);
  else if (auto* g = qobject_cast<QGroupBox*>(w)) g->setTitle(s);
  else if (auto* e = qobject_cast<QLineEdit*>(w)) e->setPlaceholderText(s);
  else w->setWindowTitle(s);
}

void bind(QWidget* w, const LiveText& text, const char* property, QString (*get)(QWidget*),
          void (*put)(QWidget*, const QString&)) {
  if (!w) return;
  const QString first = text();
  put(w, first);
  // A fixed text also ends an earlier live binding: clearing the property makes the older closure
  // stop at its isValid check.
  if (!text.follows()) {
    w->setProperty(property, QVariant());
    keepApplied(
        w, [] {}, property);
    return;
  }
  w->setProperty(property, first);
  keepApplied(
      w,
      [w, text, property, get, put] {
        const QVariant shown = w->property(property);
        if (!shown.isValid()) return;
        if (get(w) != shown.toString()) {
          w->setProperty(property, QVariant());  // the screen wrote a text of its own
          return;
        }
        // The property always takes the new text, as the next run compares against it; the setter
        // runs only when the text differs.
        const QString next = text();
        w->setProperty(property, next);
        if (next != shown.toString()) put(w, next);
      },
      property);
}

}  // namespace

void bindText(QWidget* w, const LiveText& text) { bind(w, text, kBoundTextProperty, textOf, setTextOf); }

void bindToolTip(QWidget* w, const LiveText& text) {
  bind(
      w, text, kBoundToolTipProperty, [](QWidget* x) { return x->toolTip(); },
      [](QWidget* x, const QString& s) { x->setToolTip(s); });
}

void bindColour(QWidget* w, QPalette::ColorRole role, ThemeRole colour, const AppThemeData& builtWith) {
  if (!w || !colour) return;
  auto kept = std::make_shared<AppThemeData>(builtWith);
  // The role's number is part of the slot, so several roles of one widget are bound side by side:
  // role 0 uses "kxColour0".
  const QString slot = QStringLiteral("kxColour%1").arg(int(role));
  keepApplied(
      w,
      [w, role, colour, kept] {
        *kept = followedTheme(*kept);
        const QColor c = colour(*kept);
        // An invalid colour leaves the palette as it is, though the kept theme has already moved
        // on.
        if (!c.isValid()) return;
        QPalette p = w->palette();
        p.setColor(role, c);
        w->setPalette(p);
      },
      slot.toLatin1().constData());
}

namespace {
// A widget polished before its first style sheet gets the font it inherits
// back from it: a font set on it stays, unless the sheet sets one.
void setSheetKeepingFont(QWidget* w, const QString& sheet) {
  // Looks for "font" anywhere in the sheet, so a sheet with only font-size also counts as setting
  // the font.
  const bool ownFont = w->testAttribute(Qt::WA_SetFont) && !sheet.contains(QLatin1String("font"));
  const QFont font = w->font();
  w->setStyleSheet(sheet);
  if (ownFont && w->font() != font) w->setFont(font);
}
}  // namespace

void bindStyleSheet(QWidget* w, std::function<QString(const AppThemeData&)> make, const AppThemeData& builtWith) {
  if (!w || !make) return;
  const QString first = make(builtWith);
  setSheetKeepingFont(w, first);
  w->setProperty(kKitSheetProperty, first);
  auto kept = std::make_shared<AppThemeData>(builtWith);
  keepApplied(
      w,
      [w, kept, make = std::move(make)] {
        // Runs outside an appearance change do nothing, so the sheet is compared and rebuilt only
        // during a switch.
        if (!appearanceChangeInProgress()) return;
        const QVariant set = w->property(kKitSheetProperty);
        if (!set.isValid()) return;
        if (set.toString() != w->styleSheet()) {
          w->setProperty(kKitSheetProperty, QVariant());  // the screen set one of its own
          return;
        }
        *kept = followedColours(*kept);
        const QString next = make(*kept);
        w->setProperty(kKitSheetProperty, next);
        if (next != w->styleSheet()) setSheetKeepingFont(w, next);
      },
      "kxSheet");
}

void bindIcon(QAbstractButton* b, std::function<QIcon(const AppThemeData&)> make, const AppThemeData& builtWith) {
  if (!b || !make) return;
  b->setIcon(make(builtWith));
  struct Kept {
    AppThemeData theme;
    qint64 shown;
  };
  // Icons are compared by cacheKey, read back after setting. On a mismatch the closure only skips
  // its turn; nothing marks the binding as ended.
  auto kept = std::make_shared<Kept>(Kept{builtWith, b->icon().cacheKey()});
  keepApplied(
      b,
      [b, kept, make = std::move(make)] {
        if (!appearanceChangeInProgress() || b->icon().cacheKey() != kept->shown) return;
        kept->theme = followedColours(kept->theme);
        b->setIcon(make(kept->theme));
        kept->shown = b->icon().cacheKey();
      },
      "kxIcon");
}

void bindIcon(QAction* a, QWidget* owner, std::function<QIcon(const AppThemeData&)> make,
              const AppThemeData& builtWith) {
  if (!a || !owner || !make) return;
  a->setIcon(make(builtWith));
  struct Kept {
    AppThemeData theme;
    qint64 shown;
  };
  auto kept = std::make_shared<Kept>(Kept{builtWith, a->icon().cacheKey()});
  // The action's address makes the slot unique, so one owner can carry bindings for several
  // actions. The QPointer covers an action that dies before its owner.
  const QByteArray slot = "kxActionIcon" + QByteArray::number(quintptr(a), 16);
  QPointer<QAction> action(a);
  keepApplied(
      owner,
      [action, kept, make = std::move(make)] {
        if (!appearanceChangeInProgress() || !action || action->icon().cacheKey() != kept->shown) return;
        kept->theme = followedColours(kept->theme);
        action->setIcon(make(kept->theme));
        kept->shown = action->icon().cacheKey();
      },
      slot.constData());
}

}  // namespace kx::kit
