#pragma once
// The search box of lists. While its screen is the active one it holds a
// registration with the application's shortcut registry (AppShortcuts), so
// that Ctrl+F focuses it and selects its text. The field never filters
// anything itself.
//
// Whether its screen is active comes from the resolver the shell installs
// (its active-screen scope); without one the field counts as active while it
// is visible. The shell calls syncRegistration when the active screen changes.
#include <QLineEdit>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

#include "core/design/theme_data.h"
#include "core/shortcuts/app_shortcuts.h"

class QAction;

namespace kx {

class AppLocalizations;

// Whether the screen around a widget is the active one.
void setActiveScreenResolver(std::function<bool(const QWidget*)> resolver);

class SearchField : public QWidget {
  Q_OBJECT
 public:
  SearchField(const QString& hint, std::function<void(const QString&)> onChanged, const AppThemeData& theme,
              const AppLocalizations& l10n, QWidget* parent = nullptr);
  ~SearchField() override;

  QLineEdit* edit() const { return edit_; }
  QString text() const { return edit_->text(); }
  void setText(const QString& text);
  bool isRegistered() const { return registration_ != nullptr; }
  // Present only while the text is not empty (with blanksAreEmpty, not blank).
  QAction* clearAction() const { return clear_; }
  // For lists whose query is the trimmed text: blanks alone show no clear button.
  void setBlanksAreEmpty(bool on);
  // Runs the registration rule again.
  void syncRegistration();
  // Selects the whole text; an empty text is left as it is.
  void selectAll();

 protected:
  bool event(QEvent* e) override;

 private:
  void updateClear();
  QLineEdit* edit_;
  QAction* clear_;
  bool blanksAreEmpty_ = false;
  std::function<void(const QString&)> onChanged_;
  std::unique_ptr<AppShortcuts::SearchHandle> registration_;
};

}  // namespace kx
