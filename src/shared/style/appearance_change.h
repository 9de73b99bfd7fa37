#pragma once
// Theme, text size and language switched while the program runs: every open
// screen follows at once. Screens build their pieces with the theme's colours,
// fonts and texts of the moment, so besides the new application style the
// widgets already built are brought over in place: colours of the old theme
// in their palettes and style sheets become the new theme's, fonts of their
// own grow or shrink with the text size, and texts of the text tables are
// put into the new language. Then every widget is sent one notice, on which
// screens that rebuild themselves do so.
#include <QEvent>
#include <functional>

#include "core/design/theme_data.h"
#include "l10n/text.h"

class QWidget;

namespace kx {

// The notice every widget gets after a change.
QEvent::Type appearanceChangeEvent();
// A widget property: the subtree keeps colours of its own (a branded frame
// that looks the same in light and dark), which a theme change leaves alone.
inline constexpr char kOwnColoursProperty[] = "kxOwnColours";
// A widget property: the widget's palette and style sheet are made of the
// theme's roles only, so that white and black in them follow a theme change
// as the roles they are (elsewhere they stay, as set on purpose).
inline constexpr char kRoleColoursProperty[] = "kxRoleColours";
// A widget property: the style sheet a kit piece wrote from the theme's roles
// (kit::bindStyleSheet); while the widget has it, the piece writes it anew
// for the new theme and text size itself.
inline constexpr char kKitSheetProperty[] = "kxKitSheet";
// A widget property: the subtree's texts are in one language whatever the
// application's (the tournament systems catalogue), which a switch leaves alone.
inline constexpr char kOneLanguageProperty[] = "kxOneLanguage";
// Widget properties: the text (tooltip) a kit binding last showed; while the
// widget still shows it, the binding puts it into the new language itself.
inline constexpr char kBoundTextProperty[] = "kxBoundText";
inline constexpr char kBoundToolTipProperty[] = "kxBoundToolTip";
// A widget property: the texts a switch put into the new language by a guess,
// as one text of the old language has several entries in the tables and the
// texts around it did not tell which it is. A piece that holds its text key
// (kit::bindText) or builds its texts anew never has it.
inline constexpr char kUnsureTextsProperty[] = "kxUnsureTexts";

struct AppearanceChange {
  AppThemeData themeBefore, themeAfter;
  double textRatio = 1.0;  // new text scale over the old
  Language languageBefore = Language::de, languageAfter = Language::de;
  bool themeChanged() const;
};

// Brings every widget of the application over and sends the notice.
void applyAppearanceChange(const AppearanceChange& change);
// The same for one widget tree (tests, windows of their own).
void applyAppearanceChange(QWidget* root, const AppearanceChange& change);

// Runs `rebuild` on the event loop, once per notice, while `owner` lives.
void followAppearance(QWidget* owner, std::function<void()> rebuild);
// Runs `apply` now and again on every notice, at once (before the rebuilds
// on the event loop), while `owner` lives: how a kit piece keeps its text and
// colours those of the moment. A `slot` name replaces the owner's earlier
// `apply` of that name.
void keepApplied(QWidget* owner, std::function<void()> apply, const char* slot = nullptr);

// The change whose notice is being sent; null at any other time.
const AppearanceChange* appearanceChangeInProgress();
// A theme a piece kept from when it was built, as it is now: the
// application's theme of the moment when it was the application's before the
// change; a theme of the piece's own (a branded frame) stays as it is.
AppThemeData followedTheme(const AppThemeData& kept);
// A colour a piece kept from when it was built (one of the theme's roles),
// as it is now: the new theme's colour of that role while a change is in
// progress, otherwise the colour itself.
QColor followedColour(const QColor& kept);
// A finished colour a widget was given, as the switch brings the colours of
// its palette over: the same map, none in a frame that keeps its own colours.
QColor followedColourOf(const QWidget* w, const QColor& kept);
// The same for a piece that takes only colours from the theme it kept: a
// frame's theme with a text scale of its own (ThemeScope) has the
// application's colours, and takes the new ones.
AppThemeData followedColours(const AppThemeData& kept);
// Held while the kit restyles widgets itself (a new application style sheet,
// a switch bringing palettes over): the palettes written then, also the ones
// a style sheet puts back from when a widget was polished, are not a screen's.
class KitRestyle {
 public:
  KitRestyle();
  ~KitRestyle();
  KitRestyle(const KitRestyle&) = delete;
  KitRestyle& operator=(const KitRestyle&) = delete;
};
bool kitRestyling();
// Whether `w` lies in a subtree that keeps colours of its own (kOwnColoursProperty).
bool keepsOwnColours(const QWidget* w);
// Keeps `kept` (a piece's own copy of the theme it was built with, which
// lives as long as `owner`) following every switch, before the piece repaints.
void followTheme(QWidget* owner, AppThemeData& kept);

}  // namespace kx
