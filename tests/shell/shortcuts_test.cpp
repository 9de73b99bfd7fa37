/*
 * Drives the keyboard shortcuts through real key events: a filter on the application maps a key to
 * an intent, and the registry picks which registered search field or action answers it.
 * Registrations come from registrars placed in screens, and the choice depends on the focus, the
 * active tab and the top route. The tests therefore build a shown, active window with a navigator
 * first and check the focus before they send keys. The last test covers the observer that moves
 * the focus into a dialog's first text field.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/shortcuts/app_shortcuts.h"
#include "shared/navigation/shortcut_scope.h"
#include "shared/navigation/navigator.h"
#include "support/event_loop.h"

using namespace kx::nav;
using kx::AppShortcuts;
using kx::nav::Navigator;

namespace {

// A screen with a registered search field and a second field that is not registered, so that the
// focus can sit inside the screen without being on its search.
struct Screen : QWidget {
  QLineEdit* search = new QLineEdit(this);
  QLineEdit* other = new QLineEdit(this);
  Screen() {
    auto* l = new QVBoxLayout(this);
    l->addWidget(search);
    l->addWidget(other);
    new SearchShortcutRegistrar(search);
  }
};

// Window, navigator and application-wide key filter for one test. Push the first route before
// calling show(), then set the focus; the destructor takes the filter off the application while
// the filter still exists.
struct Frame {
  QWidget window;
  Navigator* nav = new Navigator(&window);
  GlobalShortcutFilter filter;
  Frame() {
    WidgetShortcutEnvironment::install();
    // Without transitions a pushed route stands at once, and the tests need not wait for an
    // animation before they look at the focus.
    Navigator::setTransitionsEnabled(false);
    auto* l = new QVBoxLayout(&window);
    l->addWidget(nav);
    window.resize(400, 300);
    // Installed on the application rather than on the window, so it sees a key before the target
    // widget does, whichever widget that is.
    qApp->installEventFilter(&filter);
  }
  ~Frame() { qApp->removeEventFilter(&filter); }
  void show() {
    window.show();
    // QApplication::focusWidget() answers only for the active window, so the window is activated
    // and the events are run before a test asks for the focus.
    window.activateWindow();
    kx::test::drainEvents();
  }
};

}  // namespace

TEST(Shortcuts, KeysNeedExactlyTheirModifiers) {
  using I = GlobalShortcutFilter::Intent;
  EXPECT_EQ(GlobalShortcutFilter::intentFor(Qt::Key_F, Qt::ControlModifier), I::focusSearch);
  // One modifier too many gives no intent instead of the nearest match, which leaves such
  // combinations to other uses.
  EXPECT_EQ(GlobalShortcutFilter::intentFor(Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier), I::none);
  EXPECT_EQ(GlobalShortcutFilter::intentFor(Qt::Key_F, Qt::ControlModifier | Qt::AltModifier), I::none);
  EXPECT_EQ(GlobalShortcutFilter::intentFor(Qt::Key_Insert, Qt::ControlModifier), I::triggerNew);
  EXPECT_EQ(GlobalShortcutFilter::intentFor(Qt::Key_Insert, Qt::ControlModifier | Qt::MetaModifier), I::none);
  EXPECT_EQ(GlobalShortcutFilter::intentFor(Qt::Key_Print, Qt::NoModifier), I::captureScreenshot);
  EXPECT_EQ(GlobalShortcutFilter::intentFor(Qt::Key_Print, Qt::ShiftModifier), I::none);
  EXPECT_EQ(GlobalShortcutFilter::intentFor(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier), I::captureScreenshot);
  EXPECT_EQ(GlobalShortcutFilter::intentFor(Qt::Key_S, Qt::ControlModifier), I::none);
}

// Enter presses a focused push or tool button as Space does, on a screen
// as in a dialog; it leaves a check box and keys with modifiers alone.
TEST(Shortcuts, EnterPressesTheFocusedButtonAnywhere) {
  Frame f;
  auto* page = new QWidget;
  auto* col = new QVBoxLayout(page);
  auto* next = new QPushButton(QStringLiteral("Weiter"));
  auto* tool = new QToolButton;
  auto* box = new QCheckBox(QStringLiteral("Deckblatt"));
  for (QWidget* w : std::initializer_list<QWidget*>{next, tool, box}) {
    w->setFocusPolicy(Qt::StrongFocus);
    col->addWidget(w);
  }
  f.nav->push(page, QStringLiteral("a"));
  f.show();
  int nextPressed = 0, toolPressed = 0;
  QObject::connect(next, &QPushButton::clicked, [&] { ++nextPressed; });
  QObject::connect(tool, &QToolButton::clicked, [&] { ++toolPressed; });
  // The counts are running totals over one screen, so the order of the rows matters. Return and
  // the keypad's Enter bring next to 2, the tool button then gets its 1, and the last two rows
  // must leave everything unchanged. The keypad's Enter carries KeypadModifier, which must not
  // count as a held modifier.
  const struct {
    QWidget* focus;
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    int next, tool;
    bool boxChecked;
  } cases[] = {{next, Qt::Key_Return, Qt::NoModifier, 1, 0, false},
               {next, Qt::Key_Enter, Qt::KeypadModifier, 2, 0, false},
               {tool, Qt::Key_Return, Qt::NoModifier, 2, 1, false},
               {next, Qt::Key_Return, Qt::ShiftModifier, 2, 1, false},
               {box, Qt::Key_Return, Qt::NoModifier, 2, 1, false}};
  for (const auto& c : cases) {
    c.focus->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), c.focus);
    QTest::keyClick(c.focus, c.key, c.mods);
    EXPECT_EQ(nextPressed, c.next);
    EXPECT_EQ(toolPressed, c.tool);
    EXPECT_EQ(box->isChecked(), c.boxChecked);
  }
}

TEST(Shortcuts, CtrlFFocusesTheSearchOfTheFocusedScreenElseOfTheTopRoute) {
  Frame f;
  auto* a = new Screen;
  f.nav->push(a, QStringLiteral("a"));
  f.show();
  auto* b = new Screen;
  f.nav->push(b, QStringLiteral("b"));
  kx::test::drainEvents();

  // The focus sits in screen a (under b): a's field wins although b's is newer.
  a->other->setFocus();
  a->search->setText(QStringLiteral("Müller"));
  ASSERT_EQ(QApplication::focusWidget(), a->other);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::ControlModifier);
  EXPECT_EQ(QApplication::focusWidget(), a->search);
  // Focusing the search also selects its text, so that typing replaces the old term.
  EXPECT_EQ(a->search->selectedText(), QStringLiteral("Müller"));

  // Nothing focused: the newest registration in the top route.
  QApplication::focusWidget()->clearFocus();
  ASSERT_EQ(QApplication::focusWidget(), nullptr);
  // Called directly, as no focused widget is left to send the key to.
  EXPECT_TRUE(AppShortcuts::instance().focusSearch());
  EXPECT_EQ(QApplication::focusWidget(), b->search);
}

TEST(Shortcuts, CtrlInsertNeverRunsAHiddenTabsAction) {
  Frame f;
  auto* shell = new QWidget;
  auto* games = new QWidget(shell);
  auto* events = new QWidget(shell);
  int gamesNew = 0, eventsNew = 0;
  // Both tabs lie in the same route, so only this mark tells the shown one from the hidden one. It
  // is set before the registrars are made.
  ActiveScreenScope::set(games, true);
  ActiveScreenScope::set(events, false);
  auto* gamesReg = new NewShortcutRegistrar(games, [&] { ++gamesNew; });
  auto* eventsReg = new NewShortcutRegistrar(events, [&] { ++eventsNew; });
  f.nav->push(shell);
  f.show();
  EXPECT_TRUE(gamesReg->registered());
  EXPECT_FALSE(eventsReg->registered());

  // The key goes to the window and not into a tab, so the target gives no hint which action is
  // meant.
  QTest::keyClick(&f.window, Qt::Key_Insert, Qt::ControlModifier);
  EXPECT_EQ(gamesNew, 1);
  EXPECT_EQ(eventsNew, 0);

  // Switching tabs flips the registrations.
  ActiveScreenScope::set(games, false);
  ActiveScreenScope::set(events, true);
  EXPECT_FALSE(gamesReg->registered());
  EXPECT_TRUE(eventsReg->registered());
  QTest::keyClick(&f.window, Qt::Key_Insert, Qt::ControlModifier);
  EXPECT_EQ(gamesNew, 1);
  EXPECT_EQ(eventsNew, 1);

  // A pushed detail without its own registration: the screen below still acts.
  f.nav->push(new QWidget);
  QTest::keyClick(&f.window, Qt::Key_Insert, Qt::ControlModifier);
  // The pushed route is on top but offers no action, so the events tab runs again and its count
  // goes from 1 to 2.
  EXPECT_EQ(eventsNew, 2);

  // Without an action nothing runs.
  eventsReg->setAction(nullptr);
  // The games tab is still unregistered and the events tab has lost its action, so there is
  // nothing to fall back on and the call answers false.
  EXPECT_FALSE(AppShortcuts::instance().triggerNew());
}

TEST(Shortcuts, ResolveFallsBackToTheNewestRegistration) {
  AppShortcuts registry;  // no environment: nothing focused, all on top
  QObject a, b;
  // The returned handle keeps the registration alive. Both handles are declared after the registry
  // and so are destroyed before it.
  auto ha = registry.registerSearch([&] { return &a; }, {}, {});
  auto hb = registry.registerSearch([&] { return &b; }, {}, {});
  EXPECT_EQ(registry.resolve({ha.get(), hb.get()}), hb.get());
  // Dropping the handle takes the registration out: the count falls from 2 to 1, and a is what
  // remains to resolve to.
  hb.reset();
  EXPECT_EQ(registry.searchCount(), 1);
  EXPECT_EQ(registry.resolve({ha.get()}), ha.get());
  EXPECT_EQ(registry.resolve({}), nullptr);
}

TEST(DialogAutofocus, FirstTextFieldOfADialogGetsTheFocus) {
  Frame f;
  // The observer is one shared instance and works only for navigators it was added to, so it is
  // added before the dialogs are shown.
  f.nav->addObserver(&DialogAutofocusObserver::instance());
  f.nav->push(new QWidget);
  f.show();

  auto* dialog = new QDialog;
  auto* l = new QVBoxLayout(dialog);
  auto* button = new QPushButton(QStringLiteral("Weiter"), dialog);
  auto* name = new QLineEdit(dialog);
  l->addWidget(new QLabel(QStringLiteral("Name"), dialog));
  l->addWidget(button);
  l->addWidget(name);
  button->setFocus();  // a button only: the first text field still gets the focus
  f.nav->showDialog(dialog);
  // The observer looks at the dialog from the event loop, after showDialog() has returned, so the
  // focus has to be waited for.
  ASSERT_TRUE(kx::test::waitUntil([&] { return QApplication::focusWidget() == name; }, 1000));
  dialog->reject();

  // A dialog that put the focus into its own second field keeps it.
  auto* two = new QDialog;
  auto* l2 = new QVBoxLayout(two);
  auto* first = new QLineEdit(two);
  auto* second = new QLineEdit(two);
  l2->addWidget(first);
  l2->addWidget(second);
  // Set before the dialog is shown; Qt remembers it as the dialog's focus widget and applies it
  // once the window is active.
  second->setFocus();
  f.nav->showDialog(two);
  kx::test::drainEvents();  // the autofocus's queued look has run
  // The events are drained first because the second field may hold the focus before the observer
  // has looked; checking earlier would pass without proving that the observer left it alone.
  EXPECT_TRUE(kx::test::waitUntil([&] { return QApplication::focusWidget() == second; }));
  two->reject();

  // A confirmation without text fields: nothing changes.
  auto* confirm = new QDialog;
  auto* l3 = new QVBoxLayout(confirm);
  auto* ok = new QPushButton(QStringLiteral("OK"), confirm);
  l3->addWidget(ok);
  ok->setFocus();
  f.nav->showDialog(confirm);
  kx::test::drainEvents();  // the autofocus's queued look has run
  EXPECT_TRUE(kx::test::waitUntil([&] { return QApplication::focusWidget() == ok; }));
  confirm->reject();
}
