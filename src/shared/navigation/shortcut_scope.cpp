/*
 * Connects the program-wide shortcuts in AppShortcuts to the widgets on screen. A key filter turns
 * key presses into calls there, registrars offer the handlers of a screen or a search field, and
 * the environment answers questions about focus, parents and routes. Screens carry an active mark
 * as a property, and a change of it makes the registrars below that screen register or withdraw.
 * Separately, an observer moves the focus of a newly opened dialog to its first text field.
 */
#include "shared/navigation/shortcut_scope.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

namespace kx::nav {

namespace {
const char* const kActiveProperty = "kx_active_screen";  // int: -1 none, 0 false, 1 true

const QWidget* asWidget(const QObject* o) { return qobject_cast<const QWidget*>(o); }

// Read-only and disabled fields do not count, as nothing can be typed there.
bool isEditableText(const QWidget* w) {
  if (!w || !w->isEnabled()) return false;
  if (auto* l = qobject_cast<const QLineEdit*>(w)) return !l->isReadOnly();
  if (auto* t = qobject_cast<const QTextEdit*>(w)) return !t->isReadOnly();
  if (auto* p = qobject_cast<const QPlainTextEdit*>(w)) return !p->isReadOnly();
  return false;
}
}  // namespace

QObject* WidgetShortcutEnvironment::focused() const { return QApplication::focusWidget(); }

// Asks about the window, not the widget: a page hidden behind another one still counts as mounted
// while its window is not hidden.
bool WidgetShortcutEnvironment::mounted(const QObject* context) const {
  const QWidget* w = asWidget(context);
  return w && w->window() && !w->window()->isHidden();
}

// Starts at the parent of the focused widget, so a widget is not its own ancestor. The walk also
// crosses window borders, from a dialog to the widget it belongs to.
bool WidgetShortcutEnvironment::isAncestor(const QObject* context, const QObject* focused) const {
  const QWidget* f = asWidget(focused);
  for (const QWidget* p = f ? f->parentWidget() : nullptr; p; p = p->parentWidget())
    if (p == context) return true;
  return false;
}

// A context that is not a widget becomes null here, and that counts as lying in no route.
bool WidgetShortcutEnvironment::inTopRouteOrNone(const QObject* context) const {
  return nav::Navigator::isInTopRoute(asWidget(context));
}

// Static, because AppShortcuts is handed its address and uses it beyond this call.
void WidgetShortcutEnvironment::install() {
  static WidgetShortcutEnvironment env;
  AppShortcuts::instance().setEnvironment(&env);
}

ActiveScreenScope& ActiveScreenScope::notifier() {
  static ActiveScreenScope n;
  return n;
}

// The property is written before the signal, since listeners read it again. Setting the same state
// twice emits once.
void ActiveScreenScope::set(QWidget* root, std::optional<bool> active) {
  const int next = active ? int(*active) : -1;
  const QVariant old = root->property(kActiveProperty);
  root->setProperty(kActiveProperty, next);
  if (!old.isValid() || old.toInt() != next) emit notifier().activeChanged(root);
}

// The nearest marked ancestor decides. The mark −1 reads as active and ends the walk, so a screen
// marked "none" inside an inactive one (0) is active. Without a mark the answer is true.
bool ActiveScreenScope::activeOf(const QWidget* w) {
  for (const QWidget* p = w; p; p = p->parentWidget()) {
    const QVariant v = p->property(kActiveProperty);
    if (v.isValid()) return v.toInt() != 0;
  }
  return true;
}

NewShortcutRegistrar::NewShortcutRegistrar(QWidget* host, std::function<void()> action)
    : QObject(host), host_(host), action_(std::move(action)) {
  host->installEventFilter(this);
  connect(&ActiveScreenScope::notifier(), &ActiveScreenScope::activeChanged, this, [this](QWidget* root) {
    // A change matters when it is on the host itself or on a widget around it.
    if (host_ && (root == host_ || root->isAncestorOf(host_))) sync();
  });
  sync();
}

NewShortcutRegistrar::~NewShortcutRegistrar() = default;

bool NewShortcutRegistrar::eventFilter(QObject* o, QEvent* e) {
  // A new parent can put the host under a different active mark, so the state is worked out again.
  // The event itself is not consumed.
  if (o == host_ && (e->type() == QEvent::ParentChange || e->type() == QEvent::Show)) sync();
  return false;
}

// Brings the registration in line with the active mark: it registers once on becoming active and
// drops the handle on becoming inactive. Calling it again without a change does nothing.
void NewShortcutRegistrar::sync() {
  const bool active = host_ && ActiveScreenScope::activeOf(host_);
  if (active && !handle_) {
    QPointer<QWidget> host = host_;
    handle_ = AppShortcuts::instance().registerNew([host]() -> QObject* { return host.data(); },
                                                   [this]() { return action_; });
  } else if (!active && handle_) {
    handle_.reset();
  }
}

// Climbs to the nearest widget that carries an active mark or is a route's own widget. Failing
// both, it answers the last widget below the window, or `w` itself when that is a window.
QWidget* screenOf(QWidget* w) {
  QWidget* last = w;
  for (QWidget* p = w; p && !p->isWindow(); p = p->parentWidget()) {
    if (p->property(kActiveProperty).isValid()) return p;
    if (nav::Route* r = nav::Navigator::routeOf(p); r && r->widget() == p) return p;
    last = p;
  }
  return last;
}

SearchShortcutRegistrar::SearchShortcutRegistrar(QWidget* field) : QObject(field) {
  // Guarded, because the callbacks may be asked after the field is gone. The screen is looked up
  // at each call, so a field that moves to another screen is still matched.
  QPointer<QWidget> f = field;
  // The field acts for its whole screen: focus anywhere in it picks this field.
  handle_ = AppShortcuts::instance().registerSearch([f]() -> QObject* { return f ? screenOf(f.data()) : nullptr; },
                                                    [f] {
                                                      if (f) f->setFocus(Qt::ShortcutFocusReason);
                                                    },
                                                    [f] {
                                                      // Selects the old search text, so typing replaces
                                                      // it. Other kinds of field just get the focus.
                                                      if (auto* l = qobject_cast<QLineEdit*>(f.data());
                                                          l && !l->text().isEmpty())
                                                        l->selectAll();
                                                    });
}

DialogAutofocusObserver& DialogAutofocusObserver::instance() {
  static DialogAutofocusObserver o;
  return o;
}

// Searches depth first in child order, which need not be the tab order. It tests for hidden rather
// than not visible, so fields are also found while the dialog itself is not yet shown. Separate
// windows among the children are passed over.
QWidget* DialogAutofocusObserver::firstTextFieldOf(QWidget* root) {
  for (QObject* c : root->children()) {
    auto* w = qobject_cast<QWidget*>(c);
    if (!w || w->isWindow() || w->isHidden()) continue;
    if (isEditableText(w)) return w;
    // A spin box's inner line edit counts as its text field.
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(w); spin && !spin->isReadOnly()) return spin;
    if (QWidget* inner = firstTextFieldOf(w)) return inner;
  }
  return nullptr;
}

void DialogAutofocusObserver::focusFirstTextField(QWidget* dialog) {
  QPointer<QWidget> d = dialog;
  // After the dialog has placed its own focus.
  QTimer::singleShot(0, dialog, [d] {
    if (!d || !d->isVisible()) return;
    // The dialog's own focus child counts even before its window is active.
    QWidget* f = QApplication::focusWidget();
    // If the focus is still outside the dialog, for instance in the main window, the dialog's own
    // remembered focus child is used instead.
    if (!f || !(f == d || d->isAncestorOf(f))) f = d->focusWidget();
    // A dialog that has chosen an editable field itself keeps that choice.
    if (f && isEditableText(f)) return;
    if (QWidget* field = firstTextFieldOf(d)) field->setFocus(Qt::PopupFocusReason);
  });
}

void DialogAutofocusObserver::didPush(nav::Route* route, nav::Route*) {
  if (route && route->isPopup() && route->widget()) focusFirstTextField(route->widget());
}

void DialogAutofocusObserver::watchAllDialogs() { qApp->installEventFilter(this); }

bool DialogAutofocusObserver::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::Show) {
    // Takes dialogs for which no route is found. One opened by the navigator is tagged before it
    // opens, so it is left to didPush and not handled here too.
    if (auto* d = qobject_cast<QDialog*>(o); d && !nav::Navigator::routeOf(d)) focusFirstTextField(d);
  }
  return false;
}

GlobalShortcutFilter::Intent GlobalShortcutFilter::intentFor(int key, Qt::KeyboardModifiers mods) {
  // Insert on the number pad carries this extra modifier and should count the same. Otherwise
  // modifiers must match exactly: Ctrl+Shift+F gives none.
  mods &= ~Qt::KeypadModifier;
  if (key == Qt::Key_F && mods == Qt::ControlModifier) return Intent::focusSearch;
  if (key == Qt::Key_Insert && mods == Qt::ControlModifier) return Intent::triggerNew;
  if (key == Qt::Key_Print && mods == Qt::NoModifier) return Intent::captureScreenshot;
  if (key == Qt::Key_S && mods == (Qt::ControlModifier | Qt::ShiftModifier)) return Intent::captureScreenshot;
  return Intent::none;
}

GlobalShortcutFilter::GlobalShortcutFilter(QObject* parent) : QObject(parent) {}

bool GlobalShortcutFilter::pressesFocusedButton(const QObject* o, const QKeyEvent* k) {
  if (k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter) return false;
  // Holding Enter down presses the button once, as the repeated events are turned away here.
  if ((k->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier || k->isAutoRepeat()) return false;
  auto* b = qobject_cast<const QAbstractButton*>(o);
  // Push and tool buttons (the kit's are of them); a check box or a radio
  // button keeps Enter for the form around it.
  return b && b == QApplication::focusWidget() &&
         (qobject_cast<const QPushButton*>(b) || qobject_cast<const QToolButton*>(b)) && b->isVisible() &&
         b->isEnabled();
}

bool GlobalShortcutFilter::eventFilter(QObject* o, QEvent* e) {
  // Installed on the application, a filter sees the same key press at the window object before the
  // widget; acting on widgets alone avoids running a shortcut twice.
  if (e->type() != QEvent::KeyPress || !o->isWidgetType()) return false;
  auto* k = static_cast<QKeyEvent*>(e);
  // Enter presses the focused button as Space does, in a dialog or not.
  if (pressesFocusedButton(o, k)) {
    static_cast<QAbstractButton*>(o)->click();
    // Consumed, so the dialog around the button does not also press its default button.
    return true;
  }
  switch (intentFor(k->key(), k->modifiers())) {
    case Intent::none: return false;
    // The key is consumed even when no search field or handler answers.
    case Intent::focusSearch: AppShortcuts::instance().focusSearch(); return true;
    case Intent::triggerNew: AppShortcuts::instance().triggerNew(); return true;
    case Intent::captureScreenshot:
      // Without a screenshot function the key goes on to the widget.
      if (!screenshot_) return false;
      screenshot_();
      return true;
  }
  return false;
}

}  // namespace kx::nav

#include "moc_shortcut_scope.cpp"
