#pragma once
// Building blocks of the tournament setup screens: buttons with icons, switch
// tiles, outlined boxes, labelled drop-downs, section headings, the alert
// dialog of these screens and the page-scroll container that keeps its
// position when its content is rebuilt.
#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QString>
#include <QToolButton>
#include <QVariant>
#include <QVBoxLayout>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "core/design/theme_data.h"

namespace kx {
class AppLocalizations;
}

namespace kx::tsetup {

// The installed localisation, German before one is installed.
const AppLocalizations& l10n();

// Material icon code points of these screens.
namespace icon {
inline constexpr char32_t save = 0xE161, shuffle = 0xE043, description = 0xE873, bookmarks = 0xE98B,
                          folderOpen = 0xE2C8, bookmarkAdd = 0xE598, info = 0xE88E, place = 0xE55F, tune = 0xE429,
                          groups = 0xF233, layers = 0xE53B, looksOne = 0xE400, schedule = 0xE8B5, timer = 0xE425,
                          medal = 0xEA3F, flag = 0xE153, calendar = 0xE935, clear = 0xE14C, payments = 0xEF63,
                          restaurant = 0xE56C, mapSearch = 0xE2DB, bakery = 0xEA53, butcher = 0xF1EA,
                          storefront = 0xEA12, notes = 0xE26C, helpingHands = 0xEA70, sports = 0xEA30,
                          person = 0xE7FD, personAdd = 0xE7FE, close = 0xE5CD, eventBusy = 0xE615, del = 0xE872,
                          add = 0xE145, editNote = 0xE745, personCheck = 0xE174, selectAll = 0xE162,
                          deselect = 0xEBB6, personOutline = 0xE7FF, trophy = 0xEA23, playCircleOutline = 0xE039,
                          back = 0xE5C4, forward = 0xE5C8, check = 0xE5CA, dice = 0xEB40, groupAdd = 0xE7F0,
                          removeCircle = 0xE15D, assistant = 0xE39F, book = 0xEA19, calculate = 0xEA5F,
                          radioOn = 0xE837, radioOff = 0xE836, registration = 0xEF40, deleteOutline = 0xE92E,
                          sweep = 0xF0FF, restore = 0xE8B3, deleteForever = 0xE92B, expandMore = 0xE5CF,
                          dragHandle = 0xE945, luggage = 0xF235, man = 0xE4EB, woman = 0xE13E, flash = 0xE3E7,
                          search = 0xE8B6, arrowDrop = 0xE5C5;
}

QIcon glyph(char32_t icon, const QColor& color, int size = 18);

enum class ButtonKind { filled, tonal, outlined, text };
// A push button with an optional leading icon in the kind's colours.
QPushButton* makeButton(ButtonKind kind, const QString& text, char32_t icon, const AppThemeData& theme,
                        QWidget* parent = nullptr, std::optional<QColor> color = std::nullopt);
// Sets the text and icon of a button made by makeButton.
void setButtonContent(QPushButton* b, ButtonKind kind, const QString& text, char32_t icon, const AppThemeData& theme,
                      std::optional<QColor> color = std::nullopt);
QToolButton* makeIconButton(char32_t icon, const QString& tooltip, const AppThemeData& theme,
                            QWidget* parent = nullptr, std::optional<QColor> color = std::nullopt, int size = 20);

// A column widget with no margins.
QWidget* column(QWidget* parent = nullptr, int spacing = Spacing::l);
QVBoxLayout* colOf(QWidget* w);

// The top bar of a full page: a back button (named `backName`) running
// `onBack`, the title, and room for actions in the returned row.
QWidget* pageBar(const QString& title, const QString& backName, std::function<void()> onBack,
                 const AppThemeData& theme, QWidget* parent, class QHBoxLayout** row);
// The templates menu button: "Vorlage laden" and "Als Vorlage speichern",
// each run after the menu has closed.
QToolButton* templatesButton(const AppThemeData& theme, QWidget* parent, std::function<void()> onLoad,
                             std::function<void()> onSave);

// A label in a text style and colour, wrapping when `wrap`.
QLabel* text(const QString& s, const TextStyle& style, const AppThemeData& theme, const QColor& color,
             bool wrap = false, QWidget* parent = nullptr);
QLabel* muted(const QString& s, const AppThemeData& theme, bool wrap = true, QWidget* parent = nullptr);

// An on/off switch drawn as a track and thumb.
class ToggleSwitch : public QAbstractButton {
  Q_OBJECT
 public:
  explicit ToggleSwitch(const AppThemeData& theme, QWidget* parent = nullptr);
  QSize sizeHint() const override { return {44, 24}; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  AppThemeData theme_;
};

// A list tile: title above the explanation, the switch at the end; tapping
// anywhere toggles. `onToggle` hears the new value.
class SwitchTile : public QWidget {
  Q_OBJECT
 public:
  SwitchTile(const QString& title, const QString& explanation, bool on, std::function<void(bool)> onToggle,
             const AppThemeData& theme, char32_t leading = 0, QWidget* parent = nullptr);
  ToggleSwitch* toggle() const { return switch_; }
  const QString& title() const { return title_; }

 protected:
  void mouseReleaseEvent(QMouseEvent*) override;

 private:
  QString title_;
  ToggleSwitch* switch_;
};

// A switch tile bound to a flag of a form: toggling writes the flag, then runs `after`.
SwitchTile* boundSwitch(const QString& title, const QString& explanation, bool& flag, std::function<void()> after,
                        const AppThemeData& theme, char32_t leading = 0);

// A rounded outline with a caption on its top edge, holding `content`.
class OutlinedBox : public QWidget {
  Q_OBJECT
 public:
  OutlinedBox(const QString& caption, char32_t icon, QWidget* content, const AppThemeData& theme,
              const QString& help = {}, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  AppThemeData theme_;
  QString caption_;
};

// A caption above a drop-down of (text, value) entries showing `current`;
// a current value among no entry shows nothing selected.
class DropdownField : public QWidget {
  Q_OBJECT
 public:
  struct Entry {
    QString text;
    QVariant value;
    QIcon icon;
  };
  DropdownField(const QString& caption, std::vector<Entry> entries, const QVariant& current,
                std::function<void(const QVariant&)> onChosen, const AppThemeData& theme, char32_t icon = 0,
                const QString& help = {}, QWidget* parent = nullptr);
  QComboBox* combo() const { return combo_; }
  // Chooses the entry of a value as the user would.
  void choose(const QVariant& value);
  QString caption() const { return caption_; }

 private:
  QString caption_;
  QComboBox* combo_;
  std::vector<Entry> entries_;
  std::function<void(const QVariant&)> onChosen_;
};

// A vertically scrolling page whose column is centred and at most `maxWidth`
// wide. `setContent` replaces the column and keeps the scroll position.
class ScrollPage : public QScrollArea {
  Q_OBJECT
 public:
  explicit ScrollPage(int maxWidth, QWidget* parent = nullptr);
  void setContent(QWidget* content);
  QWidget* content() const { return content_; }

 private:
  int maxWidth_;
  QPointer<QWidget> content_;
};

// The alert dialog of these screens: a title, optional text or content, a
// plain cancel button and a filled confirm button (error coloured when
// `destructive`). True only on confirm.
struct AlertSpec {
  QString title;
  QString message;
  QString cancel;
  QString confirm;
  bool destructive = false;
  QWidget* content = nullptr;  // taken
};
bool confirmAlert(QWidget* parent, const AlertSpec& spec);
// A dialog with a title, scrolling content `width` wide and one close button.
void showInfoDialog(QWidget* parent, const QString& title, QWidget* content, int width, const QString& closeText);

// Keeps the keyboard focus (and a line edit's cursor) across a rebuild that
// re-parents the focused field.
class FocusKeeper {
 public:
  FocusKeeper();
  ~FocusKeeper();

 private:
  QPointer<QWidget> focused_;
  int cursor_ = -1;
};

// Removes every item of a layout and deletes the widgets, except those in `keep`
// (re-parented to `holder`).
void clearLayout(QLayout* layout, const std::vector<QWidget*>& keep = {}, QWidget* holder = nullptr);

}  // namespace kx::tsetup
