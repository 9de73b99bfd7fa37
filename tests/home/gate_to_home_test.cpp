#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>

#include "core/sync/sync_config.h"
#include "wiring/account_registration.h"
#include "features/auth/login_screen.h"
#include "wiring/home_registration.h"
#include "features/home/home_shell.h"
#include "features/shell/auth_gate.h"
#include "features/shell/gate_screens.h"
#include "home/shell_fixture.h"
#include "shared/navigation/navigator.h"
#include "support/test_outputs.h"
#include "shared/widgets/app_dialog.h"

namespace kx::home {
namespace {

// Signed out at first; signIn() installs the user as a finished sign-in does.
class SigningInAuth : public shell::GateAuth {
 public:
  // An empty user means signed out. hasSession() is derived from it, so the two cannot disagree.
  std::optional<db::User> user;
  bool initialized = false;

  std::optional<db::User> currentUser() const override { return user; }
  bool isInitialized() const override { return initialized; }
  bool hasSession() const override { return user.has_value(); }
  // Finishes within the call and leaves the user as it is, so a restore without a user ends signed
  // out. The flag is set before the signal, because listeners read isInitialized() from inside
  // changed().
  void restoreSession() override {
    initialized = true;
    emit changed();
  }
  void reloadProfile() override {}
  // The user is gone before listeners are told, and done runs after them. An empty function is
  // accepted, as the first test passes one.
  void logout(std::function<void()> done) override {
    user.reset();
    emit changed();
    if (done) done();
  }
  // The user is stored before the signal, so a listener that asks currentUser() during changed()
  // already gets the new one.
  void signIn(db::User u) {
    user = std::move(u);
    emit changed();
  }
};

// The screens must be registered before a test builds its gate, which receives them in its
// constructor. Each test builds the gate as a local, so it is destroyed before TearDown runs.
struct GateToHome : test::ShellFixture {
  std::shared_ptr<SigningInAuth> auth = std::make_shared<SigningInAuth>();
  shell::GateScreens screens;

  void SetUp() override {
    // The base fixture comes first, so the override and the registrations below act on one that is
    // already set up.
    ShellFixture::SetUp();
    sync::SyncBuildSettings cloud;  // the gate asks for a configured cloud before anything else
    cloud.supabaseUrl = QStringLiteral("http://127.0.0.1:9");
    cloud.supabasePublishableKey = QStringLiteral("key");
    sync::SyncConfig::setBuildSettingsForTests(cloud);
    c.overrideAuthService(auth);
    wiring::registerAccountScreens(screens);
    wiring::registerHomeShell(screens);
    nav::Navigator::setTransitionsEnabled(false);
  }
  void TearDown() override {
    // The build settings are static and would otherwise carry over into the next test of the same
    // process.
    sync::SyncConfig::setBuildSettingsForTests(std::nullopt);
    // Child widgets of the gate went with it at the end of the test body. What is left to find
    // here are dialogs without such a parent. The list is a copy, so deleting does not change the
    // range being walked.
    for (QWidget* w : QApplication::topLevelWidgets())
      if (qobject_cast<QDialog*>(w)) delete w;
  }
  // Both functions answer within the call: the probe with true, the second with 1. The gate
  // therefore waits for no database or network on their account.
  shell::AdminCheckSource admin() {
    return {[](std::function<void(shell::AdminProbe)> done) { done(shell::AdminProbe::answer(true)); },
            [] { return std::optional<int64_t>(1); }};
  }
};

// From the real sign-in screen to the real home shell, whose first start
// brings up the welcome dialog.
TEST_F(GateToHome, SigningInReachesTheHomeShellAndItsWelcome) {
  addPlayer(QStringLiteral("p1"), QStringLiteral("Mara"), QStringLiteral("Sommer"));
  addTournament(QStringLiteral("t0"), 0);
  addParticipant(QStringLiteral("t0"), QStringLiteral("p1"));
  shell::AuthGate gate(shell::ShellContext{c, *auth, store, nullptr}, admin(), screens);
  gate.resize(1000, 700);
  gate.show();
  ASSERT_TRUE(test::waitUntil([&] { return gate.currentScreen() == shell::GateScreen::login; }, 3000));
  EXPECT_NE(qobject_cast<authui::LoginScreen*>(gate.currentWidget()), nullptr);

  db::User u;
  u.id = QStringLiteral("u1");
  u.username = QStringLiteral("mara");
  u.email = QStringLiteral("mara@example.org");
  u.role = 1;
  // Links the account to the player inserted above, who also takes part in t0.
  u.playerId = QStringLiteral("p1");
  u.organizationId = db::AppDatabase::kDefaultOrganizationId;
  auth->signIn(u);
  // A board member is asked for the session's role first; choosing one leads on.
  ASSERT_TRUE(test::waitUntil([&] { return gate.currentScreen() == shell::GateScreen::roleChooser; }, 3000));
  // Set directly, in place of a tap in the role chooser.
  c.sessionRoleChosenProvider().set(true);
  ASSERT_TRUE(test::waitUntil([&] { return gate.currentScreen() == shell::GateScreen::homeShell; }, 3000))
      << shell::gateScreenName(gate.currentScreen()).toStdString();
  // The cast gives null for any other screen, and the message then names the class that stood
  // there instead.
  auto* home = qobject_cast<HomeShell*>(gate.currentWidget());
  ASSERT_NE(home, nullptr) << gate.currentWidget()->metaObject()->className();
  // The shell can be the current screen before the data behind its tabs has arrived, so the tab
  // list gets a wait of its own.
  ASSERT_TRUE(test::waitUntil([&] { return home->tabs().size() > 3; }, 3000));

  // The welcome opens as a layer of the window, not as a window of its own.
  AppDialog* welcome = nullptr;
  // The lambda leaves its find in welcome, which the checks below go on using. With several
  // dialogs open it takes the last in the list.
  ASSERT_TRUE(test::waitUntil(
      [&] {
        const auto open = AppDialog::openDialogsOver(&gate);
        welcome = open.empty() ? nullptr : open.back();
        return welcome != nullptr;
      },
      3000));
  EXPECT_FALSE(welcome->isWindow());

  test::drainEvents();
  // As a child of the gate's window the dialog is part of this picture too; the second screenshot
  // shows it alone.
  const QImage img = gate.grab().toImage();
  ASSERT_FALSE(img.isNull());
  kx::testing::saveScreenshot(img, QStringLiteral("AuthGate"), false, gate.size());
  kx::testing::saveScreenshot(welcome, QStringLiteral("WelcomeDialog"), false);

  // Signing out leaves the home shell for the sign-in screen.
  auth->logout({});
  ASSERT_TRUE(test::waitUntil([&] { return gate.currentScreen() == shell::GateScreen::login; }, 3000));
}

// A superadmin's start removes the demo data of every club whose thirty days
// are over, and only theirs.
TEST_F(GateToHome, ASuperadminsStartPurgesExpiredDemoData) {
  const QString now = Timestamp::utc(0).toStorageText();
  // One second ago is already expired when the gate starts, while three days ahead stays open for
  // the whole test.
  const QString past = Timestamp::fromQDateTime(QDateTime::currentDateTimeUtc().addSecs(-1)).toStorageText();
  const QString future = Timestamp::fromQDateTime(QDateTime::currentDateTimeUtc().addDays(3)).toStorageText();
  for (const auto& [org, expires] :
       {std::pair{QStringLiteral("club-old"), past}, {QStringLiteral("club-new"), future}}) {
    // The two clubs differ only in id and expiry: club-old gets the past moment, club-new the
    // future one. A purge that ignored the date would take both tournaments.
    db().execute(QStringLiteral("INSERT INTO organizations (id, name, demo_data_expires_at, created_at, updated_at) "
                                "VALUES (?, ?, ?, ?, ?)"),
                 {org, org, expires, now, now});
    // The tournament's id is built from the club's, giving t-club-old and t-club-new, the ids
    // counted at the end. is_test is 1 for both.
    db().execute(
        QStringLiteral(
            "INSERT INTO tournaments (id, organization_id, name, start_date, status, type, is_test, created_at, "
            "updated_at) VALUES (?, ?, 'Demo Pyramide', ?, 2, 0, 1, ?, ?)"),
        {QStringLiteral("t-") + org, org, now, now, now});
  }
  shell::AuthGate gate(shell::ShellContext{c, *auth, store, nullptr}, admin(), screens);
  gate.resize(1000, 700);
  gate.show();
  ASSERT_TRUE(test::waitUntil([&] { return gate.currentScreen() == shell::GateScreen::login; }, 3000));
  db::User u;
  u.id = QStringLiteral("u-root");
  u.username = QStringLiteral("root");
  u.email = QStringLiteral("root@example.org");
  u.role = 3;
  u.organizationId = db::AppDatabase::kDefaultOrganizationId;
  u.createdAt = u.updatedAt = Timestamp::utc(0);
  // This user also exists as a row, unlike the one in the test above, so the timestamps are filled
  // in first.
  db().insertRow(u);
  auth->signIn(u);
  ASSERT_TRUE(test::waitUntil([&] { return gate.currentScreen() == shell::GateScreen::roleChooser; }, 3000));
  c.sessionRoleChosenProvider().set(true);
  ASSERT_TRUE(test::waitUntil([&] { return gate.currentScreen() == shell::GateScreen::homeShell; }, 3000))
      << shell::gateScreenName(gate.currentScreen()).toStdString();
  // Counts by primary id, so the result is 1 while the tournament exists and 0 once it is purged.
  auto tournament = [&](const char* id) {
    return db::toInt(
        db().select(QStringLiteral("SELECT COUNT(*) FROM tournaments WHERE id = ?"), {QString::fromLatin1(id)})
            .scalar());
  };
  // The purge gives the test no signal, so its effect is polled. Only when the old tournament is
  // gone does the next check mean something: by then a purge has run and has left the other club
  // alone.
  ASSERT_TRUE(test::waitUntil([&] { return tournament("t-club-old") == 0; }, 3000));
  EXPECT_EQ(tournament("t-club-new"), 1);
  // The deadline goes together with the data, so the club no longer carries an expiry.
  EXPECT_TRUE(db::isNull(db().select(QStringLiteral("SELECT demo_data_expires_at FROM organizations WHERE id = "
                                                    "'club-old'"))
                             .scalar()));
}

}  // namespace
}  // namespace kx::home
