#pragma once
// The window side of the global shortcuts: the environment the registry asks,
// the visible-tab marker, the new-item registrar, dialog autofocus and the
// key filter that turns Ctrl+F, Ctrl+Insert, Print Screen and Ctrl+Shift+S
// into their actions.
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "core/shortcuts/app_shortcuts.h"
#include "shared/navigation/navigator.h"

class QKeyEvent;

namespace kx::nav {

// Answers the registry from the widget tree and the navigators.
class WidgetShortcutEnvironment : public AppShortcuts::Environment {
 public:
  QObject* focused() const override;
  bool mounted(const QObject* context) const override;
  bool isAncestor(const QObject* context, const QObject* focused) const override;
  bool inTopRouteOrNone(const QObject* context) const override;
  // Installs one environment on the process-wide registry.
  static void install();
};

// Marks a subtree as the visible tab (true), a hidden one (false) or neither
// (none). Widgets below ask activeOf; registrars hear changes of the flag.
class ActiveScreenScope : public QObject {
  Q_OBJECT
 public:
  static void set(QWidget* root, std::optional<bool> active);
  // The flag of the nearest marked ancestor (or `w` itself); true when there
  // is none or it holds none.
  static bool activeOf(const QWidget* w);
  static ActiveScreenScope& notifier();

 signals:
  // Only when the flag of `root` differs from before.
  void activeChanged(QWidget* root);
};

// Registers `host`'s new-item action for Ctrl+Insert while `host` lies in an
// active scope. Owned by `host`.
class NewShortcutRegistrar : public QObject {
  Q_OBJECT
 public:
  NewShortcutRegistrar(QWidget* host, std::function<void()> action);
  ~NewShortcutRegistrar() override;
  void setAction(std::function<void()> action) { action_ = std::move(action); }
  bool registered() const { return bool(handle_); }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void sync();
  QPointer<QWidget> host_;
  std::function<void()> action_;
  std::unique_ptr<AppShortcuts::NewHandle> handle_;
};

// The screen `w` belongs to: the nearest marked tab or route page above it.
QWidget* screenOf(QWidget* w);

// Registers a search field for Ctrl+F (owned by the field); it acts for the
// screen it lies in.
class SearchShortcutRegistrar : public QObject {
  Q_OBJECT
 public:
  explicit SearchShortcutRegistrar(QWidget* field);

 private:
  std::unique_ptr<AppShortcuts::SearchHandle> handle_;
};

// Puts the focus into the first text field of every dialog that opens,
// unless the dialog already put it into one of its text fields.
class DialogAutofocusObserver : public QObject, public nav::NavigatorObserver {
  Q_OBJECT
 public:
  static DialogAutofocusObserver& instance();
  void didPush(nav::Route* route, nav::Route* previous) override;
  // Dialogs opened without a navigator are handled too.
  void watchAllDialogs();
  static void focusFirstTextField(QWidget* dialog);
  static QWidget* firstTextFieldOf(QWidget* root);

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
};

// The global keys, exactly with the listed modifiers, key repeat included.
class GlobalShortcutFilter : public QObject {
  Q_OBJECT
 public:
  enum class Intent { none, focusSearch, triggerNew, captureScreenshot };
  static Intent intentFor(int key, Qt::KeyboardModifiers mods);

  // Enter on a focused push or tool button, which presses it.
  static bool pressesFocusedButton(const QObject* o, const QKeyEvent* k);

  explicit GlobalShortcutFilter(QObject* parent = nullptr);
  // The screenshot action (none: the keys do nothing).
  void setScreenshotAction(std::function<void()> a) { screenshot_ = std::move(a); }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  std::function<void()> screenshot_;
};

}  // namespace kx::nav
