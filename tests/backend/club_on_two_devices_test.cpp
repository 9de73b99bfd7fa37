// The club's life on two installations of the whole program against the
// local gateway, as its people meet it: the administrator signs in on his
// device and renews the join code on the club page; a newcomer registers on
// hers, types the code into the onboarding field and is in the club; the
// administrator's device, started again, has her after its own sync. Each
// installation is the real start-up in a folder of its own; the two run one
// after the other, so all they share is the server. Sign-in, role and
// joining go by keyboard; each step leaves its picture.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <sqlite3.h>

#include "core/db/app_database.h"
#include "core/db/damage.h"
#include "core/providers/provider_container.h"
#include "core/settings/preference_store.h"
#include "core/sync/supabase_direct_sync.h"
#include "wiring/account_registration.h"
#include "features/auth/login_screen.h"
#include "features/auth/onboarding_screen.h"
#include "features/auth/register_screen.h"
#include "wiring/home_registration.h"
#include "features/home/home_shell.h"
#include "features/masterdata/organization_screen.h"
#include "features/menus/account_button.h"
#include "features/shell/auth_gate.h"
#include "features/shell/desktop_window.h"
#include "features/shell/kugelix_app.h"
#include "features/shell/startup.h"
#include "shared/navigation/navigator.h"
#include "shared/navigation/screen_host.h"
#include "shared/widgets/app_dialog.h"
#include "shared/widgets/kugelix_snack_bar.h"
#include "shared/widgets/qr_code_view.h"
#include "support/animation_clock.h"
#include "support/home_start.h"
#include "support/test_outputs.h"
#include "support/event_loop.h"
#include "sync_devices.h"

using namespace kx;
using kx::test::drainEvents;
using kx::test::LocalBackend;
using kx::test::waitUntil;

namespace {

constexpr int kServerWait = 30000;

// One installation: its own settings and database folder, started as main() does.
struct AppInstallation {
  QString name;
  QSize size;
  QTemporaryDir dir;
  std::unique_ptr<shell::AppRuntime> rt;
  QString carryFrom;  // a file set aside, as main() hands it to the next start

  AppInstallation(QString n, QSize s) : name(std::move(n)), size(s) {}
  ~AppInstallation() { stop(); }

  void start() {
    // The stored session lives in the user's data folder: each device its own.
    qputenv("XDG_DATA_HOME", dir.filePath(QStringLiteral("data")).toUtf8());
    shell::StartupOptions o;
    o.prefs = std::make_shared<PreferenceStore>(dir.filePath(QStringLiteral("prefs.json")));
    o.documentsFolder = dir.path();
    o.carryFrom = carryFrom;
    rt = shell::AppRuntime::start(o);
    rt->window().resize(size);
    rt->window().activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&rt->window(), kx::test::patientMs()));
    // Keys go to the focus widget, which only an active window has.
    ASSERT_TRUE(waitUntil([&] { return rt->window().isActiveWindow(); }, kServerWait)) << name.toStdString();
    settle();
  }
  void stop() {
    if (!rt) return;
    rt->shutdown();
    rt.reset();
    nav::resetScreenHost();
    drainEvents();
  }

  QWidget* window() { return &rt->window(); }
  db::AppDatabase& db() { return rt->providers().databaseProvider(); }
  shell::AuthGate& gate() { return rt->app().gate(); }
  template <class W>
  W* screen() {
    return qobject_cast<W*>(gate().currentWidget());
  }
  template <class W>
  W* shown() {
    for (W* w : window()->findChildren<W*>())
      if (w->isVisible()) return w;
    return nullptr;
  }
  bool waitFor(shell::GateScreen s, int ms = kServerWait) {
    const bool ok = waitUntil([&] { return gate().currentScreen() == s; }, ms);
    settle();
    return ok;
  }
  void settle() { test::settleAnimations(); }
  void shot(const QString& step) {
    settle();
    kx::testing::saveScreenshot(window(), QStringLiteral("TwoDevices_%1_%2").arg(name, step), false);
  }
  void key(int k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window(), Qt::Key(k), mods);
    drainEvents();
  }
  void type(QLineEdit* e, const QString& text) {
    e->setFocus(Qt::TabFocusReason);
    e->selectAll();
    QTest::keyClicks(e, text);
  }
  // Presses Tab until the widget of that name has the focus.
  bool tabTo(const QString& objectName) {
    for (int i = 0; i < 30; ++i) {
      if (QApplication::focusWidget() && QApplication::focusWidget()->objectName() == objectName) return true;
      key(Qt::Key_Tab);
    }
    return false;
  }
  // The start's dialogs (welcome, what's new, notices) come and are closed.
  void closeDialogs() {
    EXPECT_TRUE(waitUntil(
        [&] {
          settle();
          test::closeOpenDialogs();
          return test::startDialogsOver(rt->providers(), gate().currentWidget());
        },
        kServerWait))
        << name.toStdString() << ": the start's dialogs do not end";
  }
  // Signs in with the e-mail address by keyboard, then takes `role` by Tab and Enter.
  void signIn(const QString& email, int role) {
    ASSERT_TRUE(waitFor(shell::GateScreen::login))
        << name.toStdString() << ": " << shell::gateScreenName(gate().currentScreen()).toStdString();
    auto* login = screen<authui::LoginScreen>();
    ASSERT_NE(login, nullptr);
    type(login->loginField()->edit(), email);
    type(login->passwordField()->edit(), test::kPassword);
    key(Qt::Key_Return);
    chooseRole(role);
  }
  void chooseRole(int role) {
    ASSERT_TRUE(waitFor(shell::GateScreen::roleChooser))
        << name.toStdString() << ": " << shell::gateScreenName(gate().currentScreen()).toStdString();
    shot(QStringLiteral("RoleChooser"));
    ASSERT_TRUE(tabTo(QStringLiteral("roleCard%1").arg(role)))
        << name.toStdString() << ": Tab does not reach role " << role;
    key(Qt::Key_Return);
    ASSERT_TRUE(waitFor(shell::GateScreen::homeShell)) << name.toStdString();
    closeDialogs();
  }
  // Lets the installation's own synchroniser run once more to its end.
  void syncOnce() {
    auto* s = rt->providers().supabaseDirectSyncProvider();
    ASSERT_NE(s, nullptr);
    // A cycle already under way (the start's own) may have read the server
    // before the change looked for: this one starts after it.
    bool started = false, done = false;
    ASSERT_TRUE(waitUntil(
        [&] {
          if (!started && !s->status().running) {
            started = true;
            s->syncNow([&] { done = true; });
          }
          return started;
        },
        60000));
    ASSERT_TRUE(waitUntil([&] { return done; }, 60000));
    EXPECT_FALSE(s->status().lastError) << name.toStdString() << ": "
                                        << s->status().lastError.value_or(QString()).toStdString();
    drainEvents();
  }
  QString local(const QString& sql, const QString& id) {
    const auto r = db().select(sql, {id});
    return r.empty() ? QString() : db::toText(r.scalar());
  }
};

struct ClubOnTwoDevices : ::testing::TestWithParam<QSize> {
  kx::test::Club club;
  const bool hadDataHome = qEnvironmentVariableIsSet("XDG_DATA_HOME");
  const QByteArray dataHome = qgetenv("XDG_DATA_HOME");

  void SetUp() override {
    sync::SyncConfig::setBuildSettingsForTests(
        sync::SyncBuildSettings{LocalBackend::url(), LocalBackend::publishableKey(), {}, "supabase"});
    wiring::registerAccountScreens();
    wiring::registerHomeShell();
    nav::Navigator::setTransitionsEnabled(false);
  }
  void TearDown() override {
    if (hadDataHome) qputenv("XDG_DATA_HOME", dataHome);
    else qunsetenv("XDG_DATA_HOME");
    nav::Navigator::setTransitionsEnabled(true);
    sync::SyncConfig::setBuildSettingsForTests(std::nullopt);
    drainEvents();
  }
};

TEST_P(ClubOnTwoDevices, TheAdministratorsCodeBringsANewMemberIntoTheClub) {
  const QString tag = test::newId().left(8);
  const QString memberMail = QStringLiteral("neu-") + tag + QStringLiteral("@club.test");

  // ---- the administrator's device: a new join code on the club page ----
  AppInstallation admin(QStringLiteral("admin"), GetParam());
  ASSERT_NO_FATAL_FAILURE(admin.start());
  admin.signIn(club.email, 1);
  if (HasFatalFailure()) return;
  admin.shot(QStringLiteral("Home"));
  menus::AccountButton* account = admin.shown<menus::AccountButton>();
  ASSERT_NE(account, nullptr);
  account->handleSelection(QStringLiteral("organization"));
  masterdata::OrganizationScreen* page = nullptr;
  ASSERT_TRUE(waitUntil([&] { return (page = admin.shown<masterdata::OrganizationScreen>()) != nullptr; }, 5000));
  ASSERT_TRUE(waitUntil([&] { return page->tab()->view() == masterdata::OrganizationTab::View::cards; }, kServerWait));
  auto* codeCard = page->tab()->card(QStringLiteral("JoinCodeCard"));
  ASSERT_NE(codeCard, nullptr);
  codeCard->setExpanded(true);
  admin.settle();
  auto* renew = codeCard->findChild<QPushButton*>(QStringLiteral("RegenerateCode"));
  ASSERT_NE(renew, nullptr);
  QTest::mouseClick(renew, Qt::LeftButton);
  QString code;
  ASSERT_TRUE(waitUntil(
      [&] {
        code = LocalBackend::sqlValue(QStringLiteral("SELECT coalesce(join_code, '') FROM organizations WHERE id = $1"),
                                      {club.org});
        return !code.isEmpty();
      },
      kServerWait));
  // The card shows the code once sync brought the club's row back: the same
  // code in the text and in the QR card, as long as the field takes.
  QLabel* shownCode = nullptr;
  ASSERT_TRUE(waitUntil(
      [&] {
        auto* card = page->tab()->card(QStringLiteral("JoinCodeCard"));
        shownCode = card ? card->findChild<QLabel*>(QStringLiteral("JoinCode")) : nullptr;
        return shownCode && shownCode->isVisible() && shownCode->text() == code;
      },
      kServerWait))
      << "the card does not show the new code " << code.toStdString();
  auto* qr = page->tab()->card(QStringLiteral("JoinCodeCard"))->findChild<QrCodeView*>();
  ASSERT_NE(qr, nullptr);
  EXPECT_EQ(qr->text(), code);
  EXPECT_EQ(code.size(), 6);
  admin.shot(QStringLiteral("JoinCode"));
  admin.stop();

  // ---- the newcomer's device: registering, then joining by the code ----
  AppInstallation member(QStringLiteral("member"), GetParam());
  ASSERT_NO_FATAL_FAILURE(member.start());
  ASSERT_TRUE(member.waitFor(shell::GateScreen::login));
  auto* login = member.screen<authui::LoginScreen>();
  ASSERT_NE(login, nullptr);
  QTest::mouseClick(login->registerButton(), Qt::LeftButton);
  authui::RegisterScreen* reg = nullptr;
  ASSERT_TRUE(waitUntil([&] { return (reg = member.shown<authui::RegisterScreen>()) != nullptr; }, 5000));
  member.settle();
  member.type(reg->usernameField()->edit(), QStringLiteral("neu") + tag);
  member.type(reg->emailField()->edit(), memberMail);
  member.type(reg->passwordField()->edit(), test::kPassword);
  member.type(reg->repeatField()->edit(), test::kPassword);
  member.shot(QStringLiteral("Register"));
  member.key(Qt::Key_Return);
  ASSERT_TRUE(member.waitFor(shell::GateScreen::onboarding))
      << shell::gateScreenName(member.gate().currentScreen()).toStdString() << " "
      << (reg ? reg->errorLabel()->text().toStdString() : std::string());
  auto* onboarding = member.screen<authui::OnboardingScreen>();
  ASSERT_NE(onboarding, nullptr);
  // The code is typed once the server holds the new account's row, as a
  // member reading the screen would.
  ASSERT_TRUE(waitUntil(
      [&] {
        return LocalBackend::sqlValue(QStringLiteral("SELECT count(*) FROM users WHERE email = $1"), {memberMail}) ==
               QStringLiteral("1");
      },
      kServerWait))
      << "the new account has no row on the server";
  EXPECT_EQ(onboarding->codeField()->placeholderText(), QStringLiteral("XXXXXX"));
  member.type(onboarding->codeField(), code.toLower());
  EXPECT_EQ(onboarding->codeField()->text(), code) << "the field keeps the whole code, in capitals";
  member.shot(QStringLiteral("Onboarding"));
  member.key(Qt::Key_Return);
  ASSERT_TRUE(member.waitFor(shell::GateScreen::roleChooser))
      << shell::gateScreenName(member.gate().currentScreen()).toStdString() << ": \""
      << (member.screen<authui::OnboardingScreen>()
              ? member.screen<authui::OnboardingScreen>()->codeError()->text().toStdString()
              : std::string())
      << "\"";
  member.chooseRole(0);
  if (HasFatalFailure()) return;
  const QString memberRow =
      LocalBackend::sqlValue(QStringLiteral("SELECT id FROM users WHERE email = $1"), {memberMail});
  EXPECT_EQ(LocalBackend::sqlValue(QStringLiteral("SELECT coalesce(organization_id, '') FROM users WHERE id = $1"),
                                   {memberRow}),
            club.org);
  EXPECT_TRUE(waitUntil(
      [&] {
        return member.local(QStringLiteral("SELECT name FROM organizations WHERE id = ?"), club.org) ==
               QLatin1String("Sync-Club");
      },
      kServerWait))
      << "the member's device has not brought the club";
  EXPECT_EQ(member.local(QStringLiteral("SELECT organization_id FROM users WHERE id = ?"), memberRow), club.org);
  member.shot(QStringLiteral("Home"));
  member.stop();

  // ---- the administrator's device again: the new member is there ----
  ASSERT_NO_FATAL_FAILURE(admin.start());
  if (admin.gate().currentScreen() != shell::GateScreen::homeShell) {
    if (admin.waitFor(shell::GateScreen::roleChooser, 8000)) admin.chooseRole(1);
    else admin.signIn(club.email, 1);
  }
  if (HasFatalFailure()) return;
  ASSERT_TRUE(admin.waitFor(shell::GateScreen::homeShell));
  admin.syncOnce();
  EXPECT_EQ(admin.local(QStringLiteral("SELECT organization_id FROM users WHERE id = ?"), memberRow), club.org)
      << "the administrator's device does not know the new member";
  admin.shot(QStringLiteral("HomeAgain"));
}

// A database found damaged while the program runs is set aside at the
// member's word, and the start on a fresh file that follows, as main() makes
// it, brings the club's data from the server and goes on by itself: the
// stored session needs no new sign-in, only the session role is asked. A
// player added while the server could not be reached is counted in the offer,
// carried into the fresh file and sent from there.
using NothingLostFreshStart = ClubOnTwoDevices;

TEST_P(NothingLostFreshStart, StartingAfreshReachesTheHomeScreenByItself) {
  AppInstallation device(QStringLiteral("afresh"), GetParam());
  ASSERT_NO_FATAL_FAILURE(device.start());
  device.signIn(club.email, 1);
  if (HasFatalFailure()) return;
  device.syncOnce();
  // Ulla is added while nothing reaches the server.
  device.rt->providers().supabaseDirectSyncProvider()->dispose();
  const QString ulla = QStringLiteral("p-ulla-") + QString::number(GetParam().width());
  device.db().execute(
      QStringLiteral("INSERT INTO players (id, organization_id, first_name, last_name, created_at, "
                     "updated_at) VALUES (?, ?, 'Ulla', 'Schnell', ?, ?)"),
      {ulla, club.org, QStringLiteral("2026-12-19T10:00:00.000Z"), QStringLiteral("2026-12-19T10:00:00.000Z")});
  const QString path = device.db().options().path;
  db::DamagedFiles::instance().noteFailure(SQLITE_CORRUPT, path);  // as a statement meeting the damage does
  AppDialog* offer = nullptr;
  ASSERT_TRUE(waitUntil(
      [&] {
        offer = AppDialog::current();
        return offer && offer->objectName() == QLatin1String("DatabaseDamagedDialog") && offer->isVisible();
      },
      kServerWait));
  device.shot(QStringLiteral("Damaged"));
  const QLabel* said = offer->findChild<QLabel*>(QStringLiteral("DialogMessage"));
  if (said) {
    EXPECT_TRUE(said->text().contains(QStringLiteral("1 Änderung dieses Geräts hat den Server noch nicht erreicht")))
        << said->text().toStdString();
  }
  QPointer<QPushButton> afresh = offer->primaryButton();
  ASSERT_NE(afresh, nullptr);
  // The answer ends the application's event loop, as in main(); then the runtime shuts down.
  QTimer::singleShot(0, afresh, [afresh] { afresh->click(); });
  QApplication::exec();
  ASSERT_TRUE(device.rt->startAfreshRequested());
  device.rt->shutdown();
  const QString aside = device.rt->databaseSetAside();
  ASSERT_FALSE(aside.isEmpty());
  EXPECT_TRUE(QFileInfo::exists(aside));
  device.stop();
  device.carryFrom = aside;
  ASSERT_NO_FATAL_FAILURE(device.start());
  EXPECT_FALSE(db::DamagedFiles::instance().isDamaged(path));
  // What was carried is told once the first screen stands.
  AppDialog* told = nullptr;
  ASSERT_TRUE(waitUntil(
      [&] {
        told = AppDialog::current();
        return told && told->objectName() == QLatin1String("CarriedChangesDialog") && told->isVisible();
      },
      kServerWait));
  device.shot(QStringLiteral("Carried"));
  told->primaryButton()->click();
  ASSERT_TRUE(waitUntil(
      [&] {
        return LocalBackend::sqlValue(QStringLiteral("SELECT first_name FROM players WHERE id = $1"), {ulla}) ==
               QLatin1String("Ulla");
      },
      kServerWait))
      << "the player added before the damage did not reach the server";
  ASSERT_TRUE(device.waitFor(shell::GateScreen::roleChooser))
      << shell::gateScreenName(device.gate().currentScreen()).toStdString();
  device.chooseRole(1);
  if (HasFatalFailure()) return;
  EXPECT_EQ(device.local(QStringLiteral("SELECT name FROM organizations WHERE id = ?"), club.org),
            QStringLiteral("Sync-Club"));
  device.shot(QStringLiteral("HomeAfterFreshStart"));
}

std::string sizeName(const ::testing::TestParamInfo<QSize>& i) {
  return std::to_string(i.param.width()) + "x" + std::to_string(i.param.height());
}
INSTANTIATE_TEST_SUITE_P(Sizes, ClubOnTwoDevices, ::testing::Values(QSize(800, 540), QSize(1280, 800)), sizeName);
INSTANTIATE_TEST_SUITE_P(Sizes, NothingLostFreshStart, ::testing::Values(QSize(800, 540), QSize(1280, 800)), sizeName);

}  // namespace
