#pragma once
// The search box of lists. While its screen is the active one it registers
// with the application's search shortcut (Ctrl+F), which focuses it and
// selects its text. The field never filters anything itself.
//
// Registration hook: the application's shortcut scope installs a registrar
// (setSearchRegistrar) and, when it knows which screen is active, an
// active-screen resolver. Without them the field uses SearchShortcutRegistry,
// a small built-in registrar with installSearchShortcut on a root widget,
// and counts itself active while it is visible.
#include <QLineEdit>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "core/design/theme_data.h"

class QAction;

namespace kx {

class AppLocalizations;

// Disposing the handle removes the registration.
class SearchRegistration {
 public:
  virtual ~SearchRegistration() = default;
};

// (context getter, focus target, select-all action) → handle.
using SearchRegistrar = std::function<std::unique_ptr<SearchRegistration>(
    std::function<QWidget*()> context, QWidget* focusTarget, std::function<void()> selectAll)>;
void setSearchRegistrar(SearchRegistrar registrar);
// Whether the screen around a widget is the active one.
void setActiveScreenResolver(std::function<bool(const QWidget*)> resolver);

// The built-in registrar: the latest registration still alive wins.
class SearchShortcutRegistry {
 public:
  static SearchShortcutRegistry& instance();
  std::unique_ptr<SearchRegistration> registerSearch(std::function<QWidget*()> context, QWidget* focusTarget,
                                                     std::function<void()> selectAll);
  // Focuses the latest registered field and selects its text; false without one.
  bool trigger();
  int registrations() const { return static_cast<int>(entries_.size()); }

 private:
  struct Entry {
    int id;
    std::function<QWidget*()> context;
    QPointer<QWidget> target;
    std::function<void()> selectAll;
  };
  std::vector<Entry> entries_;
  int next_ = 1;
  friend class RegistryHandle;
};
// Ctrl+F on `root` (application-wide shortcut context) runs the registry.
void installSearchShortcut(QWidget* root);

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
  // Present only while the text is not empty.
  QAction* clearAction() const { return clear_; }
  // Runs the registration rule again (the shortcut scope calls this when the
  // active screen changes).
  void syncRegistration();
  void selectAll();

 protected:
  bool event(QEvent* e) override;

 private:
  void updateClear();
  QLineEdit* edit_;
  QAction* clear_;
  std::function<void(const QString&)> onChanged_;
  std::unique_ptr<SearchRegistration> registration_;
};

}  // namespace kx
