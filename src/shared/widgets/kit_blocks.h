#pragma once
// Building blocks of form screens: switch tiles, outlined boxes, labelled
// drop-downs, text labels, the alert and info dialogs and the page-scroll
// container that keeps its position when its content is rebuilt.
#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QStringList>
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

#include "core/design/theme_color.h"
#include "core/design/theme_data.h"
#include "shared/widgets/kit_buttons.h"

namespace kx::kit {

// A column widget with no margins.
QWidget* column(QWidget* parent = nullptr, int spacing = Spacing::l);
QVBoxLayout* colOf(QWidget* w);

// A label in a text style and colour, wrapping when `wrap`.
QLabel* text(const QString& s, const TextStyle& style, const AppThemeData& theme, const QColor& color,
             bool wrap = false, QWidget* parent = nullptr);
QLabel* text(const QString& s, const TextStyle& style, const AppThemeData& theme, const ThemeColor& color,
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

// A dialog with a title, scrolling content `width` wide and one close button.
void showInfoDialog(QWidget* parent, const QString& title, QWidget* content, int width, const QString& closeText);

// Keeps the keyboard focus (and a line edit's cursor) across a rebuild that
// re-parents the focused field. The field lets the focus go meanwhile: a
// focused field hidden on the way would hand it to the next one, and the
// page would scroll to that one under the pointer.
// A field built anew by the rebuild (a chip, a button of the page) hands the
// focus to the one that stands in its place: the same names and classes,
// each the same among its shown siblings, from the window down.
class FocusKeeper {
 public:
  FocusKeeper();
  ~FocusKeeper();

 private:
  QPointer<QWidget> focused_;
  QPointer<QWidget> window_;
  QStringList place_;
  int cursor_ = -1;
};

// Removes every item of a layout and deletes the widgets, except those in `keep`
// (re-parented to `holder`).
void clearLayout(QLayout* layout, const std::vector<QWidget*>& keep = {}, QWidget* holder = nullptr);

}  // namespace kx::kit
