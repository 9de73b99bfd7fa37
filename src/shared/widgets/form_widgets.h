#pragma once
// The pieces every editing screen is made of: titled sections, picker fields,
// number chips, the name formatter and the button styles; the app's dialog
// is in app_dialog.h.
#include <QColor>
#include <QDialog>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "core/design/theme_data.h"
#include "shared/widgets/app_dialog.h"

class QAbstractButton;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace kx {

class AppLocalizations;

// A titled card (radius 16, 12 below) grouping the fields of one topic.
class FormSection : public QWidget {
  Q_OBJECT
 public:
  FormSection(const QString& title, char32_t icon, QWidget* trailing, const std::vector<QWidget*>& children,
              const AppThemeData& theme, QWidget* parent = nullptr);
  // Adds one more child below the others.
  void addChild(QWidget* child);
  QLabel* titleLabel() const { return title_; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  AppThemeData theme_;
  QVBoxLayout* body_;
  QLabel* title_;
};

// A field showing a chosen value that opens a picker when tapped.
class PickerField : public QWidget {
  Q_OBJECT
 public:
  PickerField(const QString& label, char32_t icon, const QString& valueText, std::function<void()> onTap,
              bool placeholder, std::function<void()> onClear, const AppThemeData& theme, const AppLocalizations& l10n,
              QWidget* parent = nullptr);
  // The clear button, present only with a clear action and a real value.
  QToolButton* clearButton() const { return clear_; }
  bool showsEditIcon() const { return editIcon_ != nullptr; }
  QLabel* valueLabel() const { return value_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;
  void enterEvent(QEnterEvent*) override;
  void leaveEvent(QEvent*) override;

 private:
  int labelHeight() const;
  AppThemeData theme_;
  QString label_;
  std::function<void()> onTap_;
  QLabel* value_ = nullptr;
  QToolButton* clear_ = nullptr;
  QLabel* editIcon_ = nullptr;
  bool hover_ = false;
};

// The style sheet of choice chips: outlined, filled when checked.
QString chipStyle(const AppThemeData& theme);

// A choice among a few numbers, shown as chips; tapping a chip always selects
// (chips never deselect).
class NumberChipsField : public QWidget {
  Q_OBJECT
 public:
  NumberChipsField(const QString& label, const std::vector<int>& numbers, int selected,
                   std::function<void(int)> onSelect, const QString& note, char32_t icon, bool enabled,
                   const AppThemeData& theme, QWidget* parent = nullptr);
  QAbstractButton* chip(int index) const { return chips_.at(static_cast<size_t>(index)); }
  int chipCount() const { return static_cast<int>(chips_.size()); }

 private:
  std::vector<QAbstractButton*> chips_;
};

// The name fields' formatter: on every edit the first non-blank character is
// upper-cased; the cursor and the rest of the text stay.
class CapitalizeFirstLetter : public QObject {
  Q_OBJECT
 public:
  // Attaches to the field; lives as long as it.
  static CapitalizeFirstLetter* install(QLineEdit* field);

 private:
  explicit CapitalizeFirstLetter(QLineEdit* field);
  void onEdited(const QString& text);
  QLineEdit* field_;
};

// The look of a save or delete button.
struct ButtonStyle {
  bool filled = true;
  std::optional<QColor> background;  // none: the toolkit's default
  QColor foreground;
};
ButtonStyle saveButtonStyle();
ButtonStyle deleteButtonStyle(const AppThemeData& theme);
ButtonStyle deleteOutlinedStyle(const AppThemeData& theme);
QColor deleteIconColor(const AppThemeData& theme);
void applyButtonStyle(QAbstractButton* button, const ButtonStyle& style, const AppThemeData& theme);
QString buttonStyleSheet(const ButtonStyle& style, const AppThemeData& theme);

// The height of the window's bottom area covered by system bars; desktops
// have none.
struct SafeBottomInset {
  static int navBarInset(const QWidget* widget);
};

}  // namespace kx
