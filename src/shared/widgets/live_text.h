#pragma once
// Texts and colours a kit piece reads anew after every switch of language,
// theme or text size, instead of keeping the finished string and colour it
// was built with: a text of the tables, or a function for a text made of parts
// and values ("Spieler (2)"); a colour as a role of the theme.
#include <QIcon>
#include <QPalette>
#include <QString>
#include <functional>

#include "core/design/theme_data.h"
#include "l10n/text.h"

class QAbstractButton;
class QAction;
class QWidget;

namespace kx::kit {

class LiveText {
 public:
  LiveText() = default;
  // A text of the tables, in the language of the moment.
  LiveText(const Text& t);  // NOLINT(google-explicit-constructor)
  // A text made of parts, read anew after each change.
  LiveText(std::function<QString()> make) : make_(std::move(make)) {}  // NOLINT(google-explicit-constructor)
  // A text that no switch changes (a name, a value).
  LiveText(const QString& fixed) : fixed_(fixed) {}  // NOLINT(google-explicit-constructor)

  QString operator()() const { return make_ ? make_() : fixed_; }
  bool follows() const { return bool(make_); }

 private:
  std::function<QString()> make_;
  QString fixed_;
};

// Shows `text` on `w` (a label, button, group box, line edit's placeholder)
// now and after every change. A text the screen sets later itself ends the
// binding, so that the binding never writes over it.
void bindText(QWidget* w, const LiveText& text);
void bindToolTip(QWidget* w, const LiveText& text);

// A colour picked from the theme of the moment.
using ThemeRole = std::function<QColor(const AppThemeData&)>;
// Keeps the palette role `role` of `w` in the colour `colour` picks from the
// theme it was built with, which follows a switch when it is the application's.
void bindColour(QWidget* w, QPalette::ColorRole role, ThemeRole colour, const AppThemeData& builtWith);
// Gives `w` the style sheet `make` writes for the theme it was built with,
// and after every switch the one for the theme of the moment, while `w` still
// has it: a style sheet the screen sets later is its own.
void bindStyleSheet(QWidget* w, std::function<QString(const AppThemeData&)> make, const AppThemeData& builtWith);
// The same for a button's icon.
void bindIcon(QAbstractButton* b, std::function<QIcon(const AppThemeData&)> make, const AppThemeData& builtWith);
// The same for an action's icon, while `owner` (the widget showing it) lives.
void bindIcon(QAction* a, QWidget* owner, std::function<QIcon(const AppThemeData&)> make,
              const AppThemeData& builtWith);

}  // namespace kx::kit
