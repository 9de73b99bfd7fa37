#pragma once
// The pieces the sign-in and account screens share: the page with its top
// bar and centred, scrolling column, labelled fields with their message, the
// password field with its eye button, and the button looks.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>
#include <optional>

#include "core/design/theme_data.h"

class QAction;
class QScrollArea;
class QHBoxLayout;

namespace kx {
class AppLocalizations;
}

namespace kx::authui {

// Material icon code points of these screens.
namespace icons {
inline constexpr char32_t person = 0xE7FD, personAdd = 0xE7FE, visibility = 0xE8F4, visibilityOff = 0xE8F5,
                          globe = 0xE80B, handshake = 0xEBCB, openInNew = 0xE89E, key = 0xE73C,
                          markUnread = 0xF18A, badge = 0xEA67, adminPanel = 0xEF3D, sports = 0xEA30,
                          shieldMoon = 0xEAA9, connectedTv = 0xE998, elderly = 0xF21A, info = 0xE88F,
                          chevronRight = 0xE5CC, calendar = 0xE935, copy = 0xE14D, download = 0xF090,
                          lock = 0xE897, logout = 0xE9BA, camera = 0xE412, image = 0xE3F4, event = 0xE878,
                          trophy = 0xEA23, mail = 0xE158, mic = 0xE029, celebration = 0xEA65,
                          autoAwesome = 0xE65F, build = 0xE869, menuBook = 0xEA19, lightbulb = 0xE0F0,
                          photoLibrary = 0xE413, deleteIcon = 0xE872, expandMore = 0xE5CF, expandLess = 0xE5CE, arrowDrop = 0xE5C5;
}

// A page: a top bar (title, actions) over a scrolling body whose content
// column is centred and at most `maxWidth` wide, with 24 of padding.
class AuthPage : public QWidget {
  Q_OBJECT
 public:
  AuthPage(const AppThemeData& theme, int maxWidth, QWidget* parent = nullptr);
  void setTitle(QWidget* title);
  void setTitleText(const QString& title);
  void addAction(QWidget* action);
  // A leading back button that emits backRequested.
  void showBackButton();
  QVBoxLayout* column() const { return column_; }
  QWidget* columnWidget() const { return columnWidget_; }
  void setMaxWidth(int w);
  // Centres the column vertically while it is shorter than the view.
  void setVerticallyCentred(bool on);
  QScrollArea* scrollArea() const { return scroll_; }
  const AppThemeData& theme() const { return theme_; }

 signals:
  void backRequested();

 private:
  AppThemeData theme_;
  QWidget* bar_;
  QHBoxLayout* barLayout_;
  QWidget* title_ = nullptr;
  bool hasBack_ = false;
  QScrollArea* scroll_;
  QWidget* columnWidget_;
  QVBoxLayout* column_;
  QVBoxLayout* outer_;
};

// A label above a line edit and the field's message below it.
class LabeledField : public QWidget {
  Q_OBJECT
 public:
  LabeledField(const QString& label, const AppThemeData& theme, QWidget* parent = nullptr);
  QLineEdit* edit() const { return edit_; }
  QString text() const { return edit_->text(); }
  void setError(const std::optional<QString>& message);
  std::optional<QString> error() const;
  QLabel* errorLabel() const { return error_; }
  // A button inside the field's right end (or left end), drawn by the field.
  void addTrailingAction(QAction* action);
  void addLeadingAction(QAction* action);

 protected:
  QLineEdit* edit_;
  QLabel* error_;
  QWidget* row_;
};

// A hidden-text field with an eye button toggling the given visibility.
class PasswordField : public LabeledField {
  Q_OBJECT
 public:
  PasswordField(const QString& label, const AppThemeData& theme, const AppLocalizations& l10n, bool withToggle,
                QWidget* parent = nullptr);
  void setRevealed(bool revealed);
  bool revealed() const { return revealed_; }
  QAction* toggleAction() const { return toggle_; }
  // The eye button the field draws for the action (none without one).
  QToolButton* toggle() const;

 signals:
  void toggled(bool revealed);

 private:
  const AppLocalizations& l10n_;
  AppThemeData theme_;
  QAction* toggle_ = nullptr;
  bool revealed_ = false;
};

// The shared fade-and-slide entrance around `child`, which also passes on the
// child's changes of size (a field's message shown, a group shown or hidden),
// so its content is not squeezed into the size it had first.
QWidget* entrance(QWidget* child, int delayMs = 0);

QString literal(const QString& text);
QLabel* errorText(const AppThemeData& theme, QWidget* parent = nullptr);
QLabel* wrapLabel(const QString& text, const TextStyle& style, const AppThemeData& theme, const QColor& color,
                  QWidget* parent = nullptr);
QPushButton* filledButton(const QString& text, const AppThemeData& theme, QWidget* parent = nullptr);
QPushButton* outlinedButton(const QString& text, const AppThemeData& theme, QWidget* parent = nullptr,
                            std::optional<QColor> color = std::nullopt);
QPushButton* textButton(const QString& text, const AppThemeData& theme, QWidget* parent = nullptr);
QToolButton* iconButton(char32_t icon, const QString& tooltip, const AppThemeData& theme, QWidget* parent = nullptr,
                        std::optional<QColor> color = std::nullopt);
void setButtonIcon(QAbstractButton* b, char32_t icon, const QColor& color, int size = 18);
QIcon materialIcon(char32_t icon, const QColor& color, int size);
// The tool button a line edit draws for one of its actions (none when it has none).
QToolButton* buttonOfAction(const QAction* action);
// A card-like panel with rounded corners in the surface container colour.
class Panel : public QWidget {
  Q_OBJECT
 public:
  Panel(const AppThemeData& theme, int radius, QWidget* parent = nullptr);
  QVBoxLayout* body() const { return body_; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  AppThemeData theme_;
  int radius_;
  QVBoxLayout* body_;
};

}  // namespace kx::authui
