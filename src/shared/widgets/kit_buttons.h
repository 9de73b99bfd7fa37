#pragma once
// The buttons every screen takes: one factory for push buttons (filled,
// tonal, outlined, text, danger) in the looks the screens use, icon buttons,
// chips, and the dialog frame and confirmation on AppDialog.
#include <QFont>
#include <QPushButton>
#include <QString>
#include <QToolButton>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <optional>

#include "core/design/theme_color.h"
#include "core/design/theme_data.h"
#include "l10n/text.h"
#include "shared/widgets/icons.h"

class QAction;
class QBoxLayout;
class QHBoxLayout;
class QScrollArea;
class QLabel;
class QVBoxLayout;

namespace kx {
class AppDialog;
class AppLocalizations;
}  // namespace kx

namespace kx::kit {

// The installed texts, German before any are installed.
const AppLocalizations& l10n();
Language lang();
// A colour as a style sheet writes it (#AARRGGBB).
QString css(const QColor& c);
// The theme of a view being built for a themed frame, else the application's;
// a view standing in its place reads themeOf(this).
const AppThemeData& theme();

enum class ButtonKind {
  filled,
  tonal,
  outlined,
  text,
  danger,
  // Filled in the forms' save green with white text.
  save,
};

// How a push button is drawn.
enum class ButtonLook {
  // The application's rounded button (40 high) in the label text style; a
  // text button is a flat rounded one.
  standard,
  // The same in the body text style; a text button is the toolkit's flat one.
  form,
  // A bold pill at least 36 high (the running tournament's bars and dialogs).
  pill,
  // A bold pill with more room; tonal ones are compact (the club duels).
  roomyPill,
  // The toolkit's push button with the icon glyph before its text, in `color`
  // (none: the palette's button text, on-secondary-container).
  plain,
  // The toolkit's own push button, unstyled: a text one flat, any other
  // raised. The glyph (in `color`, none: primary) shows at the toolkit's
  // icon size.
  toolkit,
  // Words that act, set in the text: no frame, no padding, left aligned, in
  // `color` (none: on-surface) and `font` (none: the bold small title).
  inlineText,
  // White on a light veil over a dark picture (the presentations' headers).
  veil,
  // An outlined chip that acts, the glyph in `color` (none: on-surface-variant).
  chip,
  // A glyph of the icon font as the whole label: filled in `color`, or
  // outlined with the glyph in `color` (the votes).
  glyphTile,
  // A frameless rounded tile in `color` (none: the highest surface) holding a
  // layout of its own, its content at the left.
  tile,
  // Flat words and glyph in `color` (none: primary), a little padding.
  quiet,
  // A small outlined tag in `color` (setTagColor recolours it), `font`
  // (none: the small label style).
  tag,
  // A flat row of a choice list: the glyph in `color`, the text at the left.
  choiceRow,
  // A round icon-only button 40 across on a veil of the surface, over content.
  surfaceDisc,
  // The toolkit's flat push button with its text at the left (an entry of a
  // list, the value of a picker).
  entry,
  // A borderless rounded button in the kind's colours (filled: `color`, none:
  // primary, under `textColor`, none: on-primary; tonal: the secondary
  // container, or a light tint of `color` with the words in it; outlined: a
  // line round words in `color`, none: primary; text: flat words in `color`
  // on nothing, for over a picture), shaped by `radius` (none:
  // 18), `padding` (none: 8 by 16), `bold`, `fontPoints`, `minHeight` and
  // `disabledFill` (the club challenges' buttons).
  brandPill,
  // An emoji alone on a frameless tile 56 across, lit when hovered.
  emojiTile,
};

// The room between a button's frame and its content, in pixels.
struct Padding {
  int vertical = 0;
  int horizontal = 0;
};

struct ButtonOptions {
  char32_t icon = 0;
  QWidget* parent = nullptr;
  ButtonLook look = ButtonLook::standard;
  // The colour in place of the kind's (filled: the fill; outlined, text: the
  // text): a role of the theme, which the button takes anew after a switch.
  ThemeColor color;
  // The theme whose colours it takes; none: theme().
  const AppThemeData* theme = nullptr;
  // The hand pointer over it; false: the arrow.
  bool pointer = true;
  // The font in place of the look's (inlineText, tag).
  std::optional<QFont> font;
  // The words' colour in place of the look's (brandPill: on a filled one;
  // toolkit: a text one's words).
  ThemeColor textColor;
  // The corner radius and the padding in place of the look's (brandPill, quiet).
  std::optional<int> radius;
  std::optional<Padding> padding;
  // Semi-bold words (brandPill).
  bool bold = false;
  // The words' size in points (brandPill); 0: the button's font.
  int fontPoints = 0;
  // At least this high (brandPill); 0: as its content needs.
  int minHeight = 0;
  // The fill while disabled (brandPill); none: as while enabled.
  ThemeColor disabledFill;
  // The glyph drawn at this size, the toolkit scaling it to its icon size
  // (brandPill); 0: drawn large.
  int glyphSize = 0;
};

// The one push-button factory. `text` shows "&" as written.
QPushButton* makeButton(ButtonKind kind, const QString& text, const ButtonOptions& options = {});
// Sets the text and icon of a button of the standard look.
void setButtonContent(QPushButton* b, ButtonKind kind, const QString& text, char32_t icon, const AppThemeData& theme,
                      ThemeColor color = {});
// A button text that shows "&" as written, not as a shortcut marker.
QString literal(const QString& text);
// Recolours a button of the tag look.
void setTagColor(QPushButton* b, ThemeColor color);

// How an icon-only button is drawn.
enum class IconButtonLook {
  // A flat tool button showing the glyph as its icon.
  flat,
  // A flat tool button showing the glyph as text of the icon font, without a menu arrow.
  glyph,
  // The toolkit's flat tool button with the glyph as text of the icon font and
  // the arrow pointer (the master data and the scoreboard control).
  text,
  // A dark disc `size` across over a picture, the glyph white and two thirds
  // as high (a photo's remove and enlarge buttons).
  onImage,
  // A framed tile of the highest surface, `label` under the glyph (in
  // `color`, none: primary; `size` high), taking the width it is given (a
  // row of sections).
  labelTile,
};
struct IconButtonOptions {
  QWidget* parent = nullptr;
  int size = 20;
  // The glyph's colour; none: on-surface-variant (flat) or the text colour (glyph).
  ThemeColor color;
  IconButtonLook look = IconButtonLook::flat;
  const AppThemeData* theme = nullptr;
  // The hand pointer over it (flat, glyph, labelTile); false: the arrow.
  bool pointer = true;
  // The words under the glyph (labelTile).
  QString label;
};
QToolButton* makeIconButton(char32_t icon, const QString& tooltip, const IconButtonOptions& options = {});
// A round icon-only push button 40 across, filled in the primary colour or flat.
QPushButton* makeRoundIconButton(char32_t icon, const QString& tooltip, bool filled = false, QWidget* parent = nullptr);
// The icon of a glyph on a button, in the colour of the moment.
void setButtonIcon(QAbstractButton* b, char32_t icon, ThemeColor color, int size = 18);
// The same with roles of `theme` (a frame's own), as it is after every switch.
void setButtonIcon(QAbstractButton* b, char32_t icon, ThemeColor color, const AppThemeData& theme, int size = 18);
// The glyph icon (glyphIcon's forms, size 0 the first) in a role of `theme`,
// now and after every switch, leaving the button's icon size as it is.
void bindGlyphIcon(QAbstractButton* b, char32_t icon, ThemeColor color, const AppThemeData& theme, int size = 0);
// The glyph of an action shown by `owner` (a line edit, a tool bar), which
// follows as above while `owner` lives (size 0: glyphIcon's first form).
void setActionIcon(QAction* a, QWidget* owner, char32_t icon, ThemeColor color, const AppThemeData& theme,
                   int size = 0);

// A rounded button in one colour: filled (the colour behind `onColor` text)
// or outlined. Painted, since per-button style sheets slow down building
// long lists of tiles.
class PillButton : public QPushButton {
  Q_OBJECT
 public:
  PillButton(const QString& text, char32_t icon, ThemeColor color, ThemeColor onColor, bool filled,
             QWidget* parent = nullptr);
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  char32_t icon_;
  ThemeColor color_;
  ThemeColor onColor_;
  bool filled_;
  AppThemeData theme_;
};

// A chip that shows a choice and toggles it: an optional leading icon, the
// label, selected or not.
enum class ChipLook {
  standard,
  // The outline of the choice rows (ChoiceChips), the check filling it.
  outlined,
  // Narrow, the frame kept when selected (the running round's editors).
  compact,
  // The toolkit's checkable button, flat while not selected, with the arrow
  // pointer (the master data's filter rows); its icon drawn large in
  // iconColor (none: the colour of its state).
  toolkit,
  // A frameless segment of a tab row, filled in the primary colour when
  // selected.
  segment,
  // An outlined pill at least 36 high, the glyph (18, in iconColor) before
  // the label, filled in the secondary container when selected.
  pill,
};
struct ChipOptions {
  char32_t icon = 0;
  ThemeColor iconColor;
  bool enabled = true;
  // The fill of a selected chip; none: the secondary container.
  ThemeColor selectedFill;
  QWidget* parent = nullptr;
  // The filter chips of lists: the chip radius and regular weight.
  bool filter = false;
  const AppThemeData* theme = nullptr;
  ChipLook look = ChipLook::standard;
  // The hand pointer over it; false: the arrow.
  bool pointer = true;
};
QPushButton* makeChip(const QString& label, bool selected, const ChipOptions& options = {});

// A dialog's frame: title row and content column, with `dialog`'s one button
// row (AppDialog::addButton) placed below the column.
struct DialogFrame {
  QWidget* root = nullptr;
  QBoxLayout* titleRow = nullptr;
  QVBoxLayout* body = nullptr;
  QLabel* title = nullptr;
};
DialogFrame makeDialogFrame(AppDialog& dialog, const QString& title, int width);

// Opens `content` in an AppDialog over `from`; `done` hears the closing value.
void openDialog(QWidget* from, const QString& name, std::function<QWidget*(AppDialog&)> build,
                std::function<void(std::optional<QVariant>)> done = {});
// A question on the standard dialog: the title, an optional text
// (`ConfirmText`), a text button "Abbrechen" (`CancelButton`) and the filled
// action (`ConfirmButton`, in the error colour when `destructive`). Enter
// presses the action; anything but the action answers no.
struct ConfirmSpec {
  QString title;
  QString message;
  QString cancel;  // none: "Abbrechen"
  QString confirm;
  bool destructive = false;
  QString objectName;  // the dialog's; none: "ConfirmDialog"
  // An area with colours of its own (the club challenges' brand) hands them
  // in: the question stands on them.
  std::optional<AppThemeData> theme;
};
// Opens the question without waiting; `done` hears the answer.
void confirm(QWidget* from, const ConfirmSpec& spec, std::function<void(bool)> done);
// Asks and waits for the answer.
bool confirmNow(QWidget* from, const ConfirmSpec& spec);

// Lets a dialog's surface show through a scroll area inside it (call after setWidget).
void transparentScroll(QScrollArea* scroll);
// Takes the old widgets out at once (no lookup finds them), deleting them later.
void discardChildren(QWidget* w);

}  // namespace kx::kit
