#pragma once
// Form pieces: labelled fields with their message, the password field with
// its eye button, the entrance of a form's parts and a rounded panel.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>
#include <optional>

#include "l10n/live_localizations.h"
#include "core/design/theme_data.h"
#include "shared/widgets/kit_buttons.h"

class QAction;
class QScrollArea;
class QHBoxLayout;

namespace kx {
class AppLocalizations;
}

namespace kx::kit {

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
  LiveLocalizations l10n_;
  AppThemeData theme_;
  QAction* toggle_ = nullptr;
  bool revealed_ = false;
};

// The shared fade-and-slide entrance around `child`, which also passes on the
// child's changes of size (a field's message shown, a group shown or hidden),
// so its content is not squeezed into the size it had first.
QWidget* entrance(QWidget* child, int delayMs = 0);

QLabel* errorText(const AppThemeData& theme, QWidget* parent = nullptr);
QLabel* wrapLabel(const QString& text, const TextStyle& style, const AppThemeData& theme, const QColor& color,
                  QWidget* parent = nullptr);
QLabel* wrapLabel(const QString& text, const TextStyle& style, const AppThemeData& theme, const ThemeColor& color,
                  QWidget* parent = nullptr);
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

}  // namespace kx::kit
