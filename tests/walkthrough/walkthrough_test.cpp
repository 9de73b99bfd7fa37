// The shell and account screens walked through as a new member meets them,
// under a real X display with a window manager and no compositor (this
// program gets its own, see tests/support/x11_session.h): first-run setup,
// the home shell's first arrival, every dialog of the account menu, the
// profile, signing out, a refused sign-in, registration and joining by code.
// At every dialog the window stays the only top-level window, the dimmed
// layer is painted by the program (the screen pixels are darker, not black),
// Escape closes and Enter confirms. Each step leaves its picture.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QMenu>
#include <QScreen>
#include <QScrollArea>
#include <QTest>
#include <QTimer>

#include "account/account_fakes.h"
#include "core/auth/auth_service.h"
#include "core/providers/masterdata_providers.h"
#include "core/settings/appearance_controllers.h"
#include "wiring/account_registration.h"
#include "features/auth/login_screen.h"
#include "features/auth/onboarding_screen.h"
#include "features/auth/profile_screen.h"
#include "features/auth/register_screen.h"
#include "features/auth/role_chooser_screen.h"
#include "features/auth/setup_screen.h"
#include "wiring/home_registration.h"
#include "features/home/home_shell.h"
#include "features/home/navigation_bar.h"
#include "features/menus/account_button.h"
#include "shared/widgets/choice_dialog.h"
#include "shared/navigation/screen_host.h"
#include "features/shell/auth_gate.h"
#include "features/shell/desktop_window.h"
#include "features/shell/kugelix_app.h"
#include "home/shell_fixture.h"
#include "shared/navigation/navigator.h"
#include "shared/style/app_style.h"
#include "shared/widgets/app_dialog.h"
#include "support/animation_clock.h"
#include "support/home_start.h"
#include "support/event_loop.h"
#include "support/test_outputs.h"
#include "support/shown_pixels.h"

namespace kx {
namespace {

using test::waitUntil;

// One parameter set of the suites: the appearance and the window's size. The brace lists at the
// end rely on this field order: Run{true, {800, 540}} is dark at 800 by 540.
struct Run {
  bool dark;
  QSize size;
};

// Names a run for googletest, for example "light_1100x720". Such names may hold only letters,
// digits and underscores and must differ within one instantiation, so two Runs with the same
// appearance and size would clash.
std::string runName(const ::testing::TestParamInfo<Run>& info) {
  return std::string(info.param.dark ? "dark" : "light") + "_" + std::to_string(info.param.size.width()) + "x" +
         std::to_string(info.param.size.height());
}

constexpr int kWait = 5000;

// Members are destroyed from the last to the first, so authService goes before lookup and
// accounts, which it is built from. Keep that order when adding members. The window does not wait
// for this: TearDown drops it earlier.
struct Walkthrough : test::ShellFixture, ::testing::WithParamInterface<Run> {
  test::CloudOn cloud;
  test::FakeAccounts accounts;
  std::shared_ptr<test::FakeAccess> access = std::make_shared<test::FakeAccess>(accounts);
  std::unique_ptr<auth::DbAuthUserLookup> lookup;
  std::unique_ptr<auth::AuthService> authService;
  std::shared_ptr<shell::AuthServiceGateAuth> gateAuth;
  shell::GateScreens screens;
  std::unique_ptr<shell::DesktopWindow> window;
  // A plain pointer: start() creates the object and hands it to the window through setContent. It
  // is null until then, so gate(), waitFor() and screen() need start() first.
  shell::KugelixApp* app = nullptr;
  // The one code the fake procedure accepts. The comparison is exact, so "kugel1" would be refused
  // just like "FALSCH".
  QString joinCode = QStringLiteral("KUGEL1");

  // Only prepares and shows nothing. Each test calls start() itself, so it can first put rows into
  // the database that the program should find on its first look, as the scoreboard test does with
  // its tournament.
  void SetUp() override {
    ShellFixture::SetUp();
    lookup = std::make_unique<auth::DbAuthUserLookup>(db());
    authService = std::make_unique<auth::AuthService>(*lookup, &accounts);
    gateAuth = std::make_shared<shell::AuthServiceGateAuth>(*authService);
    c.overrideAuthService(gateAuth);
    providers::masterDataProviders(c).overrideBackendAccess(access);
    c.overrideAppThemeController(AppThemeController::load(store));
    // Joining by code: the server puts the user into the club; the row
    // arrives as the synchroniser would bring it.
    access->procedures.insert(QStringLiteral("join_organization_by_code"), [this](const Json& p) -> Json {
      // A request without "p_code" counts as an empty code and is refused as well. The onboarding
      // screen has to turn this error into "Code unbekannt oder abgelaufen.", which the first walk
      // checks.
      if (QString::fromStdString(p.value("p_code", std::string())) != joinCode)
        throw StateError(QStringLiteral("invalid_join_code"));
      // The fake does not look at who is calling: the update reaches each user who still has no
      // club. With two such users in the database, one join would move both.
      db().execute(QStringLiteral("UPDATE users SET organization_id = ? WHERE organization_id IS NULL"),
                   {db::AppDatabase::kDefaultOrganizationId});
      return Json(db::AppDatabase::kDefaultOrganizationId.toStdString());
    });
    c.themeModeControllerProvider().setAppearance(GetParam().dark ? AppAppearance::dark : AppAppearance::light);
    // Fills the table of screens that start() passes to the program, so both registrations have to
    // come before it.
    wiring::registerAccountScreens(screens);
    wiring::registerHomeShell(screens);
  }

  // The window goes first, while the services its widgets work with still exist. Draining comes
  // last, so that what the closing widgets left in the event queue does not run into the next
  // test. If start() never ran, resetting the empty pointer does nothing.
  void TearDown() override {
    window.reset();
    nav::resetScreenHost();
    test::drainEvents();
  }

  // The backend's answer: whether an administrator account exists.
  shell::AdminCheckSource adminCheck() {
    // Two callables over the local users table: the first hands its answer to a callback, the
    // second returns the number of users. Both capture this fixture, so it must outlive the
    // program that holds them.
    return {[this](std::function<void(shell::AdminProbe)> done) {
              const auto n =
                  db::toInt(db().select(QStringLiteral("SELECT COUNT(*) FROM users WHERE role = 1")).scalar());
              // Answers inside the call, with no delay. The count is read afresh each time: 0
              // administrators on a fresh installation leads to the set-up, while after the set-up
              // and a sign-out the same probe leads to the login.
              done(shell::AdminProbe::answer(n > 0));
            },
            [this]() -> std::optional<int64_t> {
              return db::toInt(db().select(QStringLiteral("SELECT COUNT(*) FROM users")).scalar());
            }};
  }

  // An ASSERT that fails in here ends only this function, not the test that called it. The same
  // holds for waitFor() and the other helpers, which is why the keyboard tests ask
  // HasFatalFailure() after their shared first part.
  void start() {
    window = std::make_unique<shell::DesktopWindow>(store);
    app = new shell::KugelixApp(shell::ShellContext{c, *gateAuth, store, nullptr}, adminCheck(), screens);
    window->setContent(app);
    window->resize(GetParam().size);
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get(), kx::test::patientMs()));
    // Being visible is not enough: QApplication::focusWidget() is null while no window of the
    // program is active, and key() picks its target by it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get(), kx::test::patientMs()));
  }

  shell::AuthGate& gate() { return app->gate(); }
  // Waits for the gate to reach the screen, then lets the change-over finish, so that the widgets
  // are at rest when the caller uses or photographs them. On failure the message names the screen
  // it stayed on.
  void waitFor(shell::GateScreen s) {
    ASSERT_TRUE(waitUntil([&] { return gate().currentScreen() == s; }, kWait))
        << "now " << shell::gateScreenName(gate().currentScreen()).toStdString();
    settle();
  }
  template <class W>
  W* screen() {
    // Null when the gate shows another kind of screen, or none. Call it after waitFor(), and again
    // after each change of screen, since the answer belongs to the current one.
    return qobject_cast<W*>(gate().currentWidget());
  }
  // Lets animations (cross-fade, entrances, page transitions) end.
  void settle() { test::settleAnimations(); }

  // ---- what every dialog must be ----

  // Visible native windows of the program (tooltips and popup menus aside).
  QList<QWidget*> nativeWindows() {
    QList<QWidget*> out;
    for (QWidget* w : QApplication::topLevelWidgets()) {
      // Qt lists hidden top-level widgets too, and these are no window the member could see.
      if (!w->isVisible()) continue;
      const auto type = w->windowType();
      // An ordinary dialog window has another type and stays in the list, so comparing the list
      // with the main window alone catches a dialog that opened natively.
      if (type == Qt::ToolTip || type == Qt::Popup) continue;
      out << w;
    }
    return out;
  }

  AppDialog* openDialog() {
    // A dialog that exists but is not shown yet counts as none, so the waiting loops go on until
    // it is really visible.
    return AppDialog::current() && AppDialog::current()->isVisible() ? AppDialog::current() : nullptr;
  }

  // One fixed format without alpha, because QImage compares images of different formats as
  // unequal. The focus checks compare whole cut-outs and must differ by what is drawn alone.
  QImage screenPixels() { return test::shownPixels(window.get()).convertToFormat(QImage::Format_RGB32); }

  // A point of the window beside the dialog's surface.
  QPoint besideSurface(AppDialog* d) {
    const QRect s = d->surface()->geometry();
    // Tries the middle of the left edge, of the right edge, of the top, then the corner; at 800 by
    // 540 the first is (6, 270). The points are in window coordinates and are mapped into the
    // dialog, where the surface's rectangle is compared.
    for (QPoint p : {QPoint(6, window->height() / 2), QPoint(window->width() - 6, window->height() / 2),
                     QPoint(window->width() / 2, 6), QPoint(6, 6)})
      if (!s.contains(d->mapFrom(window.get(), p))) return p;
    return {2, 2};
  }

  // The dialog opened by `open` is a layer of the window: no other native
  // window, the surroundings dimmed on screen (darker, not black), the
  // dialog on top of the navigator's routes.
  AppDialog* expectLayerDialog(const std::function<void()>& open, const char* what) {
    // Has to be taken before open(): the dimming is judged by comparing the same pixel with and
    // without the dialog.
    const QImage before = screenPixels();
    open();
    AppDialog* d = nullptr;
    // EXPECT rather than ASSERT, because a fatal assertion cannot leave a function that returns a
    // value. Null is the answer instead, and callers have to check it.
    EXPECT_TRUE(waitUntil([&] { return (d = openDialog()) != nullptr; }, kWait)) << what;
    if (!d) return nullptr;
    settle();
    EXPECT_EQ(nativeWindows(), QList<QWidget*>{window.get()}) << what << ": a dialog opened a window of its own";
    EXPECT_FALSE(d->isWindow()) << what;
    EXPECT_EQ(d->window(), window.get()) << what;
    const QPoint p = besideSurface(d);
    const QImage after = screenPixels();
    const QColor was = before.pixelColor(p), now = after.pixelColor(p);
    // Each colour channel must fall to 46 percent, give or take 6. A channel of 240 is expected at
    // 110.4, so 105 to 116 pass; an undimmed 240 fails, and so does 0.
    for (auto [a, b] : {std::pair{was.red(), now.red()}, {was.green(), now.green()}, {was.blue(), now.blue()}})
      EXPECT_NEAR(b, a * 0.46, 6) << what << ": the dimmed layer at (" << p.x() << "," << p.y() << ") was "
                                  << was.name().toStdString() << ", is " << now.name().toStdString();
    // A nearly black pixel cannot tell dimmed from black: 12 dims to about 5.5, which lies within
    // the tolerance around 0. So only lighter surroundings are asked.
    if (was.lightness() > 20) {
      EXPECT_GT(now.lightness(), 0) << what << ": the surroundings turned black";
    }
    return d;
  }

  void key(int k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    // The target is looked up at each press, as the press before may have moved the focus. With
    // nothing focused the window gets the key.
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : window.get();
    QTest::keyClick(target, Qt::Key(k), mods);
    test::drainEvents();
  }

  void closedByEscape(AppDialog* d, const char* what) {
    // Accepts null, so the answer of expectLayerDialog() can be passed on unchecked; the missing
    // dialog has already been reported there.
    if (!d) return;
    // Closing may delete the dialog, so a guarded pointer watches it, and both deleted and hidden
    // count as closed. The caller must not use its own pointer afterwards.
    QPointer<AppDialog> guard(d);
    key(Qt::Key_Escape);
    EXPECT_TRUE(waitUntil([&] { return !guard || !guard->isVisible(); }, kWait)) << what << " stays after Escape";
    settle();
  }

  void shot(const QString& step) {
    test::drainEvents();
    kx::testing::saveScreenshot(window.get(), QStringLiteral("Walkthrough") + step, GetParam().dark);
  }

  menus::AccountButton* accountButton() {
    auto* home = screen<home::HomeShell>();
    if (!home) return nullptr;
    // The shell may hold more than one such button, so hidden ones are passed over and the first
    // visible one is taken. Null if the home shell is not the current screen.
    for (auto* b : home->findChildren<menus::AccountButton*>())
      if (b->isVisible()) return b;
    return nullptr;
  }

  void typeInto(QLineEdit* e, const QString& text) {
    e->setFocus();
    // With all text selected, the first key typed replaces the old content. An empty text would
    // send no key and leave the old content standing.
    e->selectAll();
    QTest::keyClicks(e, text);
  }
};

// One long test on purpose of its state: the account made in the set-up is the one that signs out,
// is refused, and later makes the address count as taken. A stage moved or left out changes what
// the later ones meet.
TEST_P(Walkthrough, FromFirstRunToJoiningAClub) {
  start();  // a fresh installation: no users, no players

  // ---- first-run setup ----
  waitFor(shell::GateScreen::setup);
  auto* setup = screen<authui::SetupScreen>();
  ASSERT_NE(setup, nullptr);
  EXPECT_FALSE(setup->playerHeading()->isVisible()) << "no players to choose: no heading to choose them";
  setup->submitButton()->click();
  settle();
  EXPECT_EQ(setup->firstNameField()->error(), QStringLiteral("Pflichtfeld"));
  // The form scrolls back to the button on the event loop; a loaded machine may take a while.
  auto buttonInView = [&] {
    // The button's rectangle in the coordinates of the scroll area's viewport. It has to lie
    // inside completely; a button cut off at the edge does not count as in view.
    const QRect button = setup->submitButton()->rect().translated(
        setup->submitButton()->mapTo(setup->page()->scrollArea()->viewport(), QPoint()));
    return setup->page()->scrollArea()->viewport()->rect().contains(button);
  };
  EXPECT_TRUE(test::waitUntil(buttonInView, 5000)) << "the button left the view";
  shot(QStringLiteral("SetupErrors"));
  typeInto(setup->firstNameField()->edit(), QStringLiteral("Greta"));
  EXPECT_FALSE(setup->firstNameField()->error()) << "a filled field keeps no Pflichtfeld";
  typeInto(setup->lastNameField()->edit(), QStringLiteral("Kugel"));
  typeInto(setup->usernameField()->edit(), QStringLiteral("greta"));
  typeInto(setup->emailField()->edit(), QStringLiteral("greta@club.test"));
  typeInto(setup->passwordField()->edit(), QStringLiteral("geheim1"));
  typeInto(setup->repeatField()->edit(), QStringLiteral("geheim1"));
  accounts.deferAnswers = true;  // the sign-in waits: the form while submitting
  setup->submitButton()->click();
  // Waits until the fake really holds the request. Only then is the form in its submitting state,
  // and only then does release() have something to answer.
  ASSERT_TRUE(waitUntil([&] { return !accounts.held.empty(); }, kWait));
  settle();
  EXPECT_FALSE(setup->playerHeading()->isVisible()) << "the new player popped into the form";
  EXPECT_FALSE(setup->playerChoice()->isVisible());
  shot(QStringLiteral("SetupSubmitting"));
  // Switched off before the release, so that requests from here on are no longer held back.
  accounts.deferAnswers = false;
  accounts.release();

  // ---- role, then the home shell's first arrival ----
  waitFor(shell::GateScreen::roleChooser);
  shot(QStringLiteral("RoleChooser"));
  // Two unread notices wait for the new administrator.
  const auto admin = authService->currentUser();
  // Both are needed below: the notices are addressed to the player, so a user without one could
  // not receive them.
  ASSERT_TRUE(admin && admin->playerId);
  // (Ids of their own per run: a message pops up once in a run of the program.)
  const QString run = QString::fromStdString(runName({GetParam(), 0}));
  // Both notices have to be stored before the role is chosen, because the home shell looks for
  // unread messages on its arrival.
  addUnreadMessage(QStringLiteral("Willkommen im Verein ") + run, *admin->playerId);
  addUnreadMessage(QStringLiteral("Neues Turnier ") + run, *admin->playerId);
  screen<authui::RoleChooserScreen>()->choose(1);
  waitFor(shell::GateScreen::homeShell);
  auto* home = screen<home::HomeShell>();
  ASSERT_NE(home, nullptr);

  // The welcome first, alone: the messages wait for it.
  AppDialog* welcome = nullptr;
  ASSERT_TRUE(waitUntil([&] { return (welcome = openDialog()) != nullptr; }, kWait));
  settle();
  // The name belongs to a widget inside the dialog, so it is searched for among the children. The
  // messages popup further down carries its name itself.
  EXPECT_EQ(welcome->findChild<QWidget*>(QStringLiteral("WelcomeDialog")) != nullptr, true);
  EXPECT_EQ(AppDialog::openDialogsOver(window.get()).size(), 1u) << "two dialogs on top of each other";
  EXPECT_EQ(nativeWindows(), QList<QWidget*>{window.get()});
  shot(QStringLiteral("WelcomeDialog"));
  // "Regelwerk" opens above the dialog, which waits below.
  QTest::mouseClick(welcome->findChild<QWidget*>(QStringLiteral("rulebookRow")), Qt::LeftButton);
  settle();
  auto* rulebook = window->findChild<QWidget*>(QStringLiteral("RulebookListScreen"));
  ASSERT_NE(rulebook, nullptr);
  EXPECT_TRUE(rulebook->isVisible());
  const QObjectList layers = window->children();
  // Qt paints siblings in the order of their parent's child list, so the higher index lies on top.
  EXPECT_GT(layers.indexOf(rulebook), layers.indexOf(welcome)) << "the rulebook opened below the dialog";
  EXPECT_TRUE(welcome->isVisible());
  shot(QStringLiteral("RulebookOverWelcome"));
  QTest::mouseClick(rulebook->findChild<QToolButton*>(QStringLiteral("BackButton")), Qt::LeftButton);
  settle();
  EXPECT_TRUE(welcome->isVisible());
  closedByEscape(welcome, "welcome");

  // Then the unread messages, in the same form; Enter confirms and reads them.
  AppDialog* popup = nullptr;
  ASSERT_TRUE(waitUntil([&] { return (popup = openDialog()) != nullptr; }, kWait));
  settle();
  EXPECT_EQ(popup->objectName(), QStringLiteral("MessagesPopupDialog"));
  EXPECT_EQ(nativeWindows(), QList<QWidget*>{window.get()});
  // Ours and the welcome notices the setup wrote.
  const auto unread = db::toInt(db().select(QStringLiteral("SELECT COUNT(*) FROM messages WHERE player_id = ? AND "
                                                           "read_at IS NULL"),
                                            {*admin->playerId})
                                    .scalar());
  // Counted before Enter, because confirming marks the messages as read. With the two added above
  // and one more from the set-up, the subtitle would have to say "3 neue Nachrichten seit deinem
  // letzten Besuch."
  EXPECT_GE(unread, 2);
  EXPECT_EQ(popup->findChild<QLabel*>(QStringLiteral("PopupSubtitle"))->text(),
            QStringLiteral("%1 neue Nachrichten seit deinem letzten Besuch.").arg(unread));
  shot(QStringLiteral("MessagesPopup"));
  QTest::mouseClick(popup, Qt::LeftButton, {}, besideSurface(popup));  // a click beside it does not close it
  EXPECT_TRUE(popup->isVisible());
  key(Qt::Key_Return);
  ASSERT_TRUE(waitUntil([&] { return openDialog() == nullptr; }, kWait));
  // Answers -1 if the bar has no messages tab, so a missing tab cannot pass for a badge of 0.
  const auto messagesBadge = [&] {
    for (const auto& d : home->navigationBar()->destinations())
      if (d.tab == home::ShellTab::messages) return d.badge;
    return -1;
  };
  EXPECT_TRUE(waitUntil([&] { return messagesBadge() == 0; }, kWait)) << "the inbox badge stays after reading";
  settle();
  shot(QStringLiteral("HomeShell"));

  // ---- the account menu and each of its dialogs ----
  menus::AccountButton* account = accountButton();
  ASSERT_NE(account, nullptr);
  QMenu* menu = account->openMenu();
  ASSERT_TRUE(waitUntil([&] { return menu->isVisible(); }, kWait));
  settle();
  EXPECT_FALSE(menu->styleSheet().contains(QStringLiteral("border: none")));
  // The menu is a popup with a window of its own, so it is photographed directly; shot() takes the
  // main window only.
  if (!GetParam().dark) kx::testing::saveScreenshot(menu, QStringLiteral("WalkthroughAccountMenu"), false);
  menu->close();
  settle();
  // The values go straight to the button's handler, without a click on the entries. If one opens
  // nothing, the loop continues, so the other dialogs are still checked.
  for (const char* value : {"displaySettings", "ttsVoice", "admin_menu", "rules_menu", "whats_new", "welcome"}) {
    AppDialog* d = expectLayerDialog([&] { account->handleSelection(QString::fromLatin1(value)); }, value);
    if (!d) continue;
    shot(QStringLiteral("Menu_") + QString::fromLatin1(value));
    closedByEscape(d, value);
  }
  {
    AppDialog* about = expectLayerDialog([&] { account->handleSelection(QStringLiteral("about")); }, "about");
    settle();
    shot(QStringLiteral("Menu_about"));
    closedByEscape(about, "about");
  }
  // Appearance and text size through the display dialog; "Sehr groß" grows
  // the titles and the bar, whose labels stay whole.
  auto* bar = home->navigationBar();
  auto* title = home->findChild<QLabel*>(QStringLiteral("AppBarTitle"));
  ASSERT_NE(title, nullptr);
  // pixelSize() is -1 for a font that was set in points, in which case the point size is taken.
  // The size after the change is read by the same rule, so that the two can be compared.
  const double normalTitle = title->font().pixelSize() > 0 ? title->font().pixelSize() : title->font().pointSizeF();
  AppDialog* display =
      expectLayerDialog([&] { account->handleSelection(QStringLiteral("displaySettings")); }, "display");
  ASSERT_NE(display, nullptr);
  // The cast checks nothing at run time: it holds as long as "displaySettings" opens a
  // ChoiceDialog, and the same goes for the text size dialog below.
  static_cast<kx::ChoiceDialog*>(display)->choose(QStringLiteral("fontSize"));
  AppDialog* sizes = nullptr;
  // The display dialog may still be the current one for a moment, so an open dialog alone is not
  // enough; it has to be another one.
  ASSERT_TRUE(waitUntil([&] { return (sizes = openDialog()) != nullptr && sizes != display; }, kWait));
  settle();
  EXPECT_EQ(nativeWindows(), QList<QWidget*>{window.get()});
  shot(QStringLiteral("TextSizeDialog"));
  static_cast<kx::ChoiceDialog*>(sizes)->choose(QStringLiteral("extraLarge"));
  settle();
  const double largeTitle = title->font().pixelSize() > 0 ? title->font().pixelSize() : title->font().pointSizeF();
  EXPECT_GT(largeTitle, normalTitle) << "the app bar's title did not grow";
  // Each label must fit the bar and its own item and be at least one text line high. The last
  // condition catches a label that was squeezed until it fitted.
  for (int i = 0; i < int(bar->destinations().size()); ++i) {
    const QRect label = bar->labelRect(i);
    EXPECT_TRUE(bar->rect().contains(label)) << "label " << i << " clipped by the bar";
    EXPECT_TRUE(bar->destinationRect(i).contains(label)) << "label " << i << " outside its item";
    EXPECT_GE(label.height(),
              QFontMetrics(currentAppTheme().text.labelMedium.toFont(currentAppTheme().fontFamily)).height());
  }
  shot(QStringLiteral("HomeShellExtraLarge"));
  // Set back through the controller, so that the rest of the walk and its pictures use the normal
  // size again.
  c.appFontScaleControllerProvider().setSize(AppFontSize::normal);
  settle();

  // ---- the profile: leaving it unedited asks nothing ----
  account->handleSelection(QStringLiteral("profile"));
  settle();
  // The profile is a page laid over the shell, not a screen of the gate, so it is searched for
  // under the window; screen() would still answer the home shell.
  auto* profile = window->findChild<authui::ProfileScreen*>();
  ASSERT_NE(profile, nullptr);
  ASSERT_TRUE(waitUntil([&] { return profile->isVisible(); }, kWait));
  settle();
  EXPECT_EQ(profile->findChild<QLabel*>(QStringLiteral("clubLogo"))->size(), QSize(56, 56));
  EXPECT_TRUE(profile->findChild<kit::LabeledField*>(QStringLiteral("clubField"))->edit()->isReadOnly());
  shot(QStringLiteral("ProfileScreen"));
  typeInto(profile->usernameField()->edit(), QStringLiteral("greta2"));
  EXPECT_TRUE(profile->saveButton()->isEnabled());
  typeInto(profile->usernameField()->edit(), QStringLiteral("greta"));  // back as it was: no edit
  EXPECT_FALSE(profile->hasUnsavedChanges());
  // Leaving may delete the page or only hide it; the guarded pointer lets the wait below accept
  // either.
  QPointer<authui::ProfileScreen> profileGuard(profile);
  QTest::mouseClick(profile->findChild<QToolButton*>(QStringLiteral("backButton")), Qt::LeftButton);
  settle();
  EXPECT_EQ(openDialog(), nullptr) << "a false \"Ungespeicherte Änderungen\"";
  EXPECT_TRUE(waitUntil([&] { return profileGuard.isNull() || !profileGuard->isVisible(); }, kWait));

  // ---- sign-out: Enter confirms; the gate now knows the administrator ----
  AppDialog* logout = expectLayerDialog([&] { account->handleSelection(QStringLiteral("logout")); }, "logout");
  ASSERT_NE(logout, nullptr);
  shot(QStringLiteral("LogoutDialog"));
  key(Qt::Key_Return);
  waitFor(shell::GateScreen::login);

  // ---- a wrong password, an unknown user name, the reset dialog ----
  auto* login = screen<authui::LoginScreen>();
  ASSERT_NE(login, nullptr);
  typeInto(login->loginField()->edit(), QStringLiteral("greta"));
  typeInto(login->passwordField()->edit(), QStringLiteral("falsch"));
  key(Qt::Key_Return);
  // Both conditions together: not being busy is also true before an attempt begins, so the visible
  // error is what shows that an answer came.
  ASSERT_TRUE(waitUntil([&] { return !login->busy() && login->errorLabel()->isVisible(); }, kWait));
  EXPECT_EQ(login->errorLabel()->text(), QStringLiteral("Anmeldung fehlgeschlagen."));
  shot(QStringLiteral("LoginRefused"));
  typeInto(login->loginField()->edit(), QStringLiteral("fremd"));
  login->signInButton()->click();
  ASSERT_TRUE(waitUntil([&] { return !login->busy(); }, kWait));
  // The label may still be up from the first refusal, so its text, not its visibility, tells the
  // second answer from the first.
  EXPECT_EQ(login->errorLabel()->text(),
            QStringLiteral("Die erste Anmeldung auf diesem Gerät geht nur mit der E-Mail-Adresse."));
  AppDialog* reset = expectLayerDialog([&] { login->forgotButton()->click(); }, "reset");
  ASSERT_NE(reset, nullptr);
  typeInto(reset->findChild<kit::LabeledField*>(QStringLiteral("resetEmail"))->edit(), QStringLiteral("kein-at"));
  key(Qt::Key_Return);
  // Gives a wrongly accepted Enter the time to close the dialog; checked at once, the dialog could
  // still be visible on its way out.
  settle();
  EXPECT_TRUE(reset->isVisible()) << "Enter with an unusable address closed the dialog";
  shot(QStringLiteral("ResetDialog"));
  closedByEscape(reset, "reset");

  // ---- registration: a taken address, then a new account ----
  login->registerButton()->click();
  settle();
  auto* reg = window->findChild<authui::RegisterScreen*>();
  ASSERT_NE(reg, nullptr);
  typeInto(reg->usernameField()->edit(), QStringLiteral("neu"));
  typeInto(reg->emailField()->edit(), QStringLiteral("greta@club.test"));
  typeInto(reg->passwordField()->edit(), QStringLiteral("geheim2"));
  typeInto(reg->repeatField()->edit(), QStringLiteral("geheim2"));
  reg->submitButton()->click();
  ASSERT_TRUE(waitUntil([&] { return !reg->busy() && reg->errorLabel()->isVisible(); }, kWait));
  EXPECT_EQ(reg->errorLabel()->text(),
            QStringLiteral("Für diese E-Mail existiert bereits ein Konto. Bitte melde dich stattdessen an."));
  shot(QStringLiteral("RegisterTaken"));
  // Only the address is replaced. User name and passwords stay as typed, so the second attempt
  // differs from the refused one in nothing else.
  typeInto(reg->emailField()->edit(), QStringLiteral("neu@club.test"));
  reg->submitButton()->click();

  // ---- joining by code ----
  waitFor(shell::GateScreen::onboarding);
  auto* onboarding = screen<authui::OnboardingScreen>();
  ASSERT_NE(onboarding, nullptr);
  typeInto(onboarding->codeField(), QStringLiteral("FALSCH"));
  onboarding->joinButton()->click();
  ASSERT_TRUE(waitUntil([&] { return onboarding->codeError()->isVisible(); }, kWait));
  EXPECT_EQ(onboarding->codeError()->text(), QStringLiteral("Code unbekannt oder abgelaufen."));
  shot(QStringLiteral("OnboardingRefused"));
  typeInto(onboarding->codeField(), joinCode);
  onboarding->joinButton()->click();
  waitFor(shell::GateScreen::roleChooser);
  screen<authui::RoleChooserScreen>()->skip();
  waitFor(shell::GateScreen::homeShell);
  settle();
  EXPECT_EQ(nativeWindows(), QList<QWidget*>{window.get()});
  shot(QStringLiteral("HomeShellMember"));
}

// The first run, the role chooser and the scoreboard with the keyboard
// alone: Tab reaches every control a member needs, the focused one is drawn
// so on screen, Enter goes on, and Escape on the display asks before it ends.
struct KeyboardWalk : Walkthrough {
  // Presses Tab until `reached` holds for the focused widget; answers it.
  QWidget* tabTo(const std::function<bool(QWidget*)>& reached, QStringList* passed = nullptr) {
    // The focus is checked before Tab is pressed, so a widget that already has it is answered
    // without moving. The limit ends the search when nothing matches, since Tab runs round in a
    // circle.
    for (int i = 0; i < 40; ++i) {
      QWidget* f = QApplication::focusWidget();
      if (f && reached(f)) return f;
      if (passed)
        *passed << (f ? f->objectName() + QLatin1Char(':') + QString::fromLatin1(f->metaObject()->className())
                      : QStringLiteral("none"));
      key(Qt::Key_Tab);
    }
    return nullptr;
  }
  // The widget's pixels on screen.
  QImage onScreen(QWidget* w) {
    test::drainEvents();
    // The widget's place in the window, cut from the window's picture. This takes one image pixel
    // for one unit of the layout.
    const QRect r(w->mapTo(window.get(), QPoint()), w->size());
    return screenPixels().copy(r);
  }
  // Focus is drawn: the widget looks different on screen with and without it.
  void expectFocusDrawn(QWidget* w, const char* what) {
    // The widget must already have the focus. On success it has it again at the end, because
    // Shift+Tab takes back the Tab, so callers can press Space or Enter right afterwards.
    ASSERT_TRUE(w->hasFocus()) << what;
    settle();
    const QImage focused = onScreen(w);
    key(Qt::Key_Tab);
    settle();
    ASSERT_FALSE(w->hasFocus()) << what;
    EXPECT_NE(onScreen(w), focused) << what << ": the focused one looks like the others";
    key(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_TRUE(w->hasFocus()) << what << ": Shift+Tab does not come back";
    settle();
  }
  // A fresh installation's first set-up, by keyboard alone, up to the role chooser.
  void firstRunByKeyboard() {
    start();

    // ---- the first set-up: Tab to the first field, Enter from field to field ----
    waitFor(shell::GateScreen::setup);
    auto* setup = screen<authui::SetupScreen>();
    ASSERT_NE(setup, nullptr);
    QStringList passed;
    ASSERT_NE(tabTo([&](QWidget* f) { return f == setup->firstNameField()->edit(); }, &passed), nullptr)
        << "Tab never reaches the first name: " << passed.join(QStringLiteral(", ")).toStdString();
    // In the order of the form, since Enter has to lead from each field to the next one listed
    // here.
    const std::vector<std::pair<QLineEdit*, QString>> fields = {
        {setup->firstNameField()->edit(), QStringLiteral("Greta")},
        {setup->lastNameField()->edit(), QStringLiteral("Kugel")},
        {setup->usernameField()->edit(), QStringLiteral("greta")},
        {setup->emailField()->edit(), QStringLiteral("greta@club.test")},
        {setup->passwordField()->edit(), QStringLiteral("geheim1")},
        {setup->repeatField()->edit(), QStringLiteral("geheim1")}};
    for (size_t i = 0; i < fields.size(); ++i) {
      const auto& [edit, text] = fields[i];
      EXPECT_EQ(QApplication::focusWidget(), edit) << "field " << i << " has no focus after Enter";
      // The text goes to whatever has the focus, not to the expected field. Putting it into the
      // field directly would hide a broken step of the focus.
      QTest::keyClicks(QApplication::focusWidget() ? QApplication::focusWidget() : window.get(), text);
      if (i == 2) shot(QStringLiteral("KeyboardSetup"));
      if (i + 1 < fields.size()) key(Qt::Key_Return);
    }
    EXPECT_EQ(setup->repeatField()->edit()->text(), QStringLiteral("geheim1"));
    key(Qt::Key_Return);  // in the last field: sends the form
    waitFor(shell::GateScreen::roleChooser);
  }
};

TEST_P(KeyboardWalk, FirstRunRoleChooserAndScoreboardByKeyboardAlone) {
  addTournament(QStringLiteral("Sommerturnier"), 1);
  // No WHERE is needed: the tournament just added is the one this test works with, and the mark is
  // what puts it on the scoreboard's list.
  db().execute(QStringLiteral("UPDATE tournaments SET show_on_scoreboard = 1"));
  firstRunByKeyboard();
  if (HasFatalFailure()) return;
  QStringList passed;

  // ---- the role chooser: every card by Tab, with its ring; Space chooses ----
  auto* chooser = screen<authui::RoleChooserScreen>();
  ASSERT_NE(chooser, nullptr);
  passed.clear();
  QWidget* admin = tabTo([](QWidget* f) { return f->objectName() == QLatin1String("roleCard1"); }, &passed);
  ASSERT_NE(admin, nullptr) << "Tab never reaches a role: " << passed.join(QStringLiteral(", ")).toStdString();
  expectFocusDrawn(admin, "role card");
  shot(QStringLiteral("KeyboardRoleChooser"));
  QWidget* board = tabTo([](QWidget* f) { return f->objectName() == QLatin1String("roleCard5"); });
  ASSERT_NE(board, nullptr) << "Tab never reaches the scoreboard's role";
  key(Qt::Key_Space);

  // ---- the scoreboard's tournaments: Tab reaches each, Enter opens ----
  waitFor(shell::GateScreen::beamerHome);
  passed.clear();
  QWidget* tile = tabTo([](QWidget* f) { return f->objectName() == QLatin1String("BeamerTournamentTile"); }, &passed);
  ASSERT_NE(tile, nullptr) << "Tab never reaches a tournament: " << passed.join(QStringLiteral(", ")).toStdString();
  expectFocusDrawn(tile, "tournament tile");
  shot(QStringLiteral("KeyboardScoreboardHome"));
  key(Qt::Key_Return);
  QWidget* display = nullptr;
  ASSERT_TRUE(waitUntil(
      [&] {
        // Looked up anew at each try, because the display comes into being only after Enter.
        display = window->findChild<QWidget*>(QStringLiteral("BeamerModeScreen"));
        return display && display->isVisible();
      },
      kWait));
  settle();
  shot(QStringLiteral("KeyboardScoreboard"));

  // ---- Escape asks "Anzeigetafel beenden?": Escape keeps it, Enter ends it ----
  for (bool end : {false, true}) {
    bool asked = false;
    // Set before Escape is pressed: the question may keep that key press in an event loop of its
    // own until it is answered, so the answer has to come from a timer. It refers to the pass's
    // local variables and must therefore run within the pass.
    QTimer::singleShot(0, window.get(), [&] {
      AppDialog* d = nullptr;
      EXPECT_TRUE(waitUntil([&] { return (d = openDialog()) != nullptr; }, kWait)) << "Escape asked nothing";
      if (!d) return;
      asked = true;
      settle();
      EXPECT_EQ(d->objectName(), QStringLiteral("KioskExitDialog"));
      EXPECT_EQ(d->windowTitle(), QStringLiteral("Anzeigetafel beenden?"));
      EXPECT_EQ(nativeWindows(), QList<QWidget*>{window.get()}) << "the question opened a window of its own";
      EXPECT_FALSE(d->isWindow());
      if (!end) shot(QStringLiteral("KeyboardScoreboardExit"));
      QPointer<AppDialog> guard(d);
      key(end ? Qt::Key_Return : Qt::Key_Escape);
      if (guard && guard->isVisible()) {
        ADD_FAILURE() << (end ? "Enter" : "Escape") << " left the question open";
        // Closes the question after a failure, so that the test goes on with an error instead of
        // waiting for an answer that never comes.
        guard->reject();
      }
    });
    key(Qt::Key_Escape);
    settle();
    EXPECT_TRUE(asked);
    if (!end) {
      EXPECT_TRUE(display->isVisible()) << "Escape on the question ended the display";
    }
  }
  EXPECT_TRUE(waitUntil(
      [&] {
        // The gate alone is not enough: the display must also be gone from the window's children,
        // not just hidden.
        return gate().currentScreen() == shell::GateScreen::beamerHome &&
               !window->findChild<QWidget*>(QStringLiteral("BeamerModeScreen"));
      },
      kWait))
      << "\"Beenden\" did not end the display";
  settle();
  shot(QStringLiteral("KeyboardScoreboardEnded"));
}

TEST_P(KeyboardWalk, TheHomeShellsTabsByKeyboard) {
  firstRunByKeyboard();
  if (HasFatalFailure()) return;
  QWidget* admin = tabTo([](QWidget* f) { return f->objectName() == QLatin1String("roleCard1"); });
  ASSERT_NE(admin, nullptr);
  key(Qt::Key_Return);
  waitFor(shell::GateScreen::homeShell);
  auto* home = screen<home::HomeShell>();
  ASSERT_NE(home, nullptr);
  // The start's dialogs go by keyboard: Escape, or Enter where only the
  // confirming button closes (the unread notices).
  for (int i = 0; i < 6; ++i) {
    QPointer<AppDialog> d;
    ASSERT_TRUE(waitUntil(
        [&] {
          settle();
          d = openDialog();
          return d || test::startDialogsOver(c, gate().currentWidget());
        },
        kWait))
        << "the start's dialogs do not end";
    if (!d) break;
    key(Qt::Key_Escape);
    settle();
    // The guarded pointer is null if Escape already deleted the dialog. Enter is pressed only on
    // one that is still there, so it does not hit the shell behind it.
    if (d && d->isVisible()) key(Qt::Key_Return);
    EXPECT_TRUE(waitUntil([&] { return !d || !d->isVisible(); }, kWait))
        << (d ? d->objectName().toStdString() : std::string()) << " stays after Escape and Enter";
  }
  EXPECT_EQ(openDialog(), nullptr);
  auto* bar = home->navigationBar();
  QStringList passed;
  QWidget* reached = nullptr;
  // The same search as tabTo(), with a limit of 80 presses for the fuller shell and only the first
  // 12 names kept for the message.
  for (int i = 0; i < 80 && !reached; ++i) {
    if (QApplication::focusWidget() == bar) reached = bar;
    else {
      if (i < 12)
        passed << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QStringLiteral("none"));
      key(Qt::Key_Tab);
    }
  }
  ASSERT_EQ(reached, bar) << "Tab never reaches the tabs: " << passed.join(QStringLiteral(", ")).toStdString();
  const int first = bar->selectedIndex();
  // The Right key needs a neighbour to move to, so the selected tab must not be the last one.
  ASSERT_LT(first + 1, int(bar->destinations().size()));
  expectFocusDrawn(bar, "tab bar");
  shot(QStringLiteral("KeyboardTabs"));
  const auto tab = home->tabs()[size_t(first + 1)];
  key(Qt::Key_Right);
  settle();
  EXPECT_EQ(bar->selectedIndex(), first + 1) << "Right does not move to the next tab";
  EXPECT_TRUE(home->tabScreen(tab) && home->tabScreen(tab)->isVisible()) << "the next tab's screen is not shown";
  // The bar is one stop for Tab, and the arrow keys move within it. The focus has to stay on it,
  // or the Left key below would go elsewhere.
  EXPECT_TRUE(bar->hasFocus()) << "the tabs lose the focus on the way";
  key(Qt::Key_Left);
  settle();
  EXPECT_EQ(bar->selectedIndex(), first);
  shot(QStringLiteral("KeyboardTabsBack"));

  // The account menu: Tab reaches its button, Enter opens it, the arrow
  // keys mark its entries, Escape closes it.
  QWidget* accountMenu = tabTo([](QWidget* f) { return f->objectName() == QLatin1String("AccountMenuButton"); });
  ASSERT_NE(accountMenu, nullptr) << "Tab never reaches the account menu";
  expectFocusDrawn(accountMenu, "account menu button");
  shot(QStringLiteral("KeyboardAccountButton"));
  key(Qt::Key_Return);
  QMenu* menu = nullptr;
  ASSERT_TRUE(waitUntil(
      [&] {
        // The menu is an open popup rather than a child to search for, so Qt is asked for the
        // active one.
        menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        return menu && menu->isVisible();
      },
      kWait))
      << "Enter does not open the account menu";
  settle();
  // Sent to the menu itself, not through key(): the focus widget may still be the button that
  // opened it.
  QTest::keyClick(menu, Qt::Key_Down);
  test::drainEvents();
  ASSERT_NE(menu->activeAction(), nullptr) << "Down marks no entry";
  const QRect marked = menu->actionGeometry(menu->activeAction());
  const QImage withMark = menu->grab(marked).toImage();
  // Moves the mark to the next entry, so that the same rectangle can be compared with and without
  // it. This needs at least two entries that can be marked.
  QTest::keyClick(menu, Qt::Key_Down);
  test::drainEvents();
  EXPECT_NE(menu->grab(marked).toImage(), withMark) << "the marked entry looks like the others";
  kx::testing::saveScreenshot(menu, QStringLiteral("WalkthroughKeyboardAccountMenu"), GetParam().dark);
  QTest::keyClick(menu, Qt::Key_Escape);
  EXPECT_TRUE(waitUntil([&] { return !QApplication::activePopupWidget(); }, kWait)) << "Escape leaves the menu open";
}

// KeyboardWalk takes over the fixture but not the long walk, which belongs to the other suite. Its
// two tests run twice each, as light_800x540 and dark_1280x800.
INSTANTIATE_TEST_SUITE_P(Sizes, KeyboardWalk, ::testing::Values(Run{false, {800, 540}}, Run{true, {1280, 800}}),
                         runName);

// Both appearances at both sizes, so the long walk runs four times, each with pictures of its own.
INSTANTIATE_TEST_SUITE_P(LightAndDark, Walkthrough,
                         ::testing::Values(Run{false, {1100, 720}}, Run{false, {800, 540}}, Run{true, {1100, 720}},
                                           Run{true, {800, 540}}),
                         runName);

}  // namespace
}  // namespace kx
