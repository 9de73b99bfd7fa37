#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>

#include "l10n/texts/shell_texts.h"
#include "core/sync/sync_config.h"
#include "core/util/cadence.h"
#include "features/shell/auth_gate.h"
#include "features/shell/gate_views.h"
#include "shared/navigation/navigator.h"
#include "support/event_loop.h"

using namespace kx::shell;
using kx::sync::SyncBuildSettings;
using kx::sync::SyncConfig;

namespace {

class FakeAuth : public GateAuth {
 public:
  std::optional<kx::db::User> user;
  bool initialized = false;
  bool session = false;
  bool initializeOnRestore = true;
  int restores = 0, reloads = 0, logouts = 0;

  std::optional<kx::db::User> currentUser() const override { return user; }
  bool isInitialized() const override { return initialized; }
  bool hasSession() const override { return session; }
  void restoreSession() override {
    ++restores;
    if (initializeOnRestore) {
      initialized = true;
      emit changed();
    }
  }
  void reloadProfile() override { ++reloads; }
  void logout(std::function<void()> done) override {
    ++logouts;
    user.reset();
    session = false;
    emit changed();
    if (done) done();
  }
  void setUser(std::optional<kx::db::User> u) {
    user = std::move(u);
    emit changed();
  }
};

kx::db::User userWith(int64_t role, std::optional<QString> org = QStringLiteral("org-1")) {
  kx::db::User u;
  u.id = QStringLiteral("user-%1").arg(role);
  u.username = QStringLiteral("u%1").arg(role);
  u.email = QStringLiteral("u%1@club.test").arg(role);
  u.role = role;
  u.organizationId = org;
  return u;
}

SyncBuildSettings configured() {
  SyncBuildSettings s;
  s.supabaseUrl = QStringLiteral("http://127.0.0.1:9");
  s.supabasePublishableKey = QStringLiteral("key");
  return s;
}

struct Fixture {
  kx::providers::ProviderContainer providers;
  std::shared_ptr<FakeAuth> auth = std::make_shared<FakeAuth>();
  AdminProbe probe = AdminProbe::answer(true);
  std::optional<int64_t> localCount = 0;
  bool answerLater = false;
  std::function<void(AdminProbe)> pending;
  int backendCalls = 0;
  std::unique_ptr<AuthGate> gate;

  Fixture() { providers.overrideAuthService(auth); }

  AdminCheckSource source() {
    return AdminCheckSource{[this](std::function<void(AdminProbe)> done) {
                              ++backendCalls;
                              if (answerLater) pending = done;
                              else done(probe);
                            },
                            [this] { return localCount; }};
  }
  AuthGate& make() {
    kx::nav::Navigator::setTransitionsEnabled(false);
    gate = std::make_unique<AuthGate>(ShellContext{providers, *auth, nullptr, nullptr}, source());
    gate->resize(600, 400);
    gate->show();
    return *gate;
  }
};

}  // namespace

class GateTest : public ::testing::Test {
 protected:
  void SetUp() override { SyncConfig::setBuildSettingsForTests(configured()); }
  void TearDown() override { SyncConfig::setBuildSettingsForTests(std::nullopt); }
};

namespace {

using Probe = AdminProbe::Kind;

struct Case {
  const char* name;
  std::optional<kx::db::User> user;
  bool hasSession;
  AdminProbe probe;
  std::optional<int64_t> localCount;
  bool chosen;
  std::optional<int> sessionRole;
  GateScreen expected;
};

}  // namespace

TEST_F(GateTest, RoutingTable) {
  const Case cases[] = {
      {"session without user row", std::nullopt, true, AdminProbe::answer(true), 0, false, {}, GateScreen::syncing},
      {"administrator exists", std::nullopt, false, AdminProbe::answer(true), 0, false, {}, GateScreen::login},
      {"no administrator", std::nullopt, false, AdminProbe::answer(false), 5, false, {}, GateScreen::setup},
      {"non-boolean, empty users", std::nullopt, false, {Probe::otherValue}, 0, false, {}, GateScreen::setup},
      {"failed, local users", std::nullopt, false, {Probe::failed}, 3, false, {}, GateScreen::login},
      {"failed, count failed", std::nullopt, false, {Probe::failed}, std::nullopt, false, {}, GateScreen::loading},
      {"unreachable, no local user", std::nullopt, false, {Probe::unreachable}, 0, false, {}, GateScreen::unreachable},
      {"unreachable, local users", std::nullopt, false, {Probe::unreachable}, 2, false, {}, GateScreen::login},
      {"no organisation",
       userWith(2, std::nullopt),
       false,
       AdminProbe::answer(true),
       1,
       false,
       {},
       GateScreen::onboarding},
      {"role 5", userWith(5), false, AdminProbe::answer(true), 1, false, {}, GateScreen::beamerHome},
      {"role 6", userWith(6), false, AdminProbe::answer(true), 1, false, {}, GateScreen::seniorHome},
      {"player asks for a role", userWith(0), false, AdminProbe::answer(true), 1, false, {}, GateScreen::roleChooser},
      {"view-only never asks", userWith(4), false, AdminProbe::answer(true), 1, false, {}, GateScreen::homeShell},
      {"admin chose 5", userWith(3), false, AdminProbe::answer(true), 1, true, 5, GateScreen::beamerHome},
      {"admin chose 0", userWith(3), false, AdminProbe::answer(true), 1, true, 0, GateScreen::homeShell},
      {"player chose 6", userWith(0), false, AdminProbe::answer(true), 1, true, 6, GateScreen::seniorHome},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f;
    f.auth->user = c.user;
    f.auth->session = c.hasSession;
    f.probe = c.probe;
    f.localCount = c.localCount;
    f.providers.sessionRoleChosenProvider().set(c.chosen);
    if (c.sessionRole) f.providers.sessionRoleOverrideProvider().set(*c.sessionRole);
    // Started before the gate, whose own delay starts as it is made.
    QElapsedTimer t;
    t.start();
    AuthGate& gate = f.make();
    QList<std::pair<GateScreen, qint64>> seen;
    QObject::connect(&gate, &AuthGate::screenChanged, [&](GateScreen s) { seen.append({s, t.elapsed()}); });
    // The gate's delay was armed before `armed` started: once `armed` has run
    // past it, the delay's timer is due and the next events run it.
    QElapsedTimer armed;
    armed.start();
    kx::test::waitUntil([&] { return armed.elapsed() > AuthGate::kMinDelayMs && gate.currentScreen() == c.expected; },
                        AuthGate::kMinDelayMs + kx::test::kPatientMs);
    kx::test::drainEvents();
    EXPECT_EQ(gateScreenName(gate.currentScreen()), gateScreenName(c.expected));
    // Nothing but the loading screen before the minimum delay.
    for (const auto& [screen, at] : seen)
      if (screen != GateScreen::loading) {
        EXPECT_GE(at, AuthGate::kMinDelayMs - 5);
      }
    if (gate.currentWidget() && c.expected != GateScreen::loading && c.expected != GateScreen::syncing &&
        c.expected != GateScreen::unreachable) {
      EXPECT_EQ(gate.currentWidget()->objectName(), gateScreenName(c.expected));
    }
  }
}

// The loading screen's least time counts from the program's launch for the
// first gate after it: what start-up took before it is part of the wait. A
// launch long enough ago leaves nothing to wait (the next turn of the loop
// routes on); every later gate waits the whole time again.
TEST_F(GateTest, TheLeastLoadingTimeCountsFromTheLaunch) {
  const auto routedAtOnce = [](bool launchedLongAgo) {
    Fixture f;
    f.auth->user = userWith(4);
    if (launchedLongAgo) {
      QElapsedTimer now;
      now.start();
      AuthGate::markLaunch(now.msecsSinceReference() - 10 * AuthGate::kMinDelayMs);
    }
    AuthGate& gate = f.make();
    // Timers due now run; the least time's own timer, when armed for later, does not.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    return gate.currentScreen() == GateScreen::homeShell;
  };
  EXPECT_TRUE(routedAtOnce(true));
  EXPECT_FALSE(routedAtOnce(false));  // the mark was taken by the first gate
}

TEST_F(GateTest, MissingKeysShowTheConfigurationScreen) {
  SyncConfig::setBuildSettingsForTests(SyncBuildSettings{});
  Fixture f;
  AuthGate& gate = f.make();
  EXPECT_EQ(gate.currentScreen(), GateScreen::configMissing);  // at once, before the delay
  QStringList lines;
  for (auto* l : gate.currentWidget()->findChildren<QLabel*>(QStringLiteral("missingKey"))) lines << l->text();
  EXPECT_TRUE(lines.contains(QStringLiteral("• SUPABASE_URL"))) << lines.join('|').toStdString();
  EXPECT_TRUE(lines.contains(QStringLiteral("• SUPABASE_PUBLISHABLE_KEY")));
}

TEST_F(GateTest, LoadingUntilTheServiceIsInitialisedAndTheCheckAnswers) {
  Fixture f;
  f.auth->initializeOnRestore = false;
  f.answerLater = true;
  AuthGate& gate = f.make();
  kx::test::runFor(AuthGate::kMinDelayMs + 50);  // the delay's timer has run
  EXPECT_EQ(gate.currentScreen(), GateScreen::loading);
  f.auth->initialized = true;
  emit f.auth->changed();
  EXPECT_EQ(gate.currentScreen(), GateScreen::loading);  // the check is still pending
  f.pending(AdminProbe::answer(false));
  ASSERT_TRUE(kx::test::waitUntil([&] { return gate.currentScreen() == GateScreen::setup; }, 1000));
}

TEST_F(GateTest, SyncingScreenReloadsEveryTwoSecondsAndOffersSignOut) {
  kx::Cadence::Hand hand;  // the test moves the screen's reloads on
  Fixture f;
  f.auth->session = true;
  AuthGate& gate = f.make();
  ASSERT_TRUE(kx::test::waitUntil([&] { return gate.currentScreen() == GateScreen::syncing; }, 1500));
  // The first look comes from the event loop, once the screen stands.
  ASSERT_TRUE(kx::test::waitUntil([&] { return f.auth->reloads >= 1; }, 1000));
  EXPECT_EQ(f.auth->reloads, 1);
  hand.moveOn(std::chrono::milliseconds(SyncingScreen::kReloadMs - 1));
  EXPECT_EQ(f.auth->reloads, 1) << "reloaded before its two seconds";
  hand.moveOn(std::chrono::milliseconds(1));
  EXPECT_EQ(f.auth->reloads, 2);
  // The row arrives: on to the screens of a signed-in user.
  f.auth->setUser(userWith(4));
  EXPECT_EQ(gate.currentScreen(), GateScreen::homeShell);
  hand.moveOn(std::chrono::milliseconds(3 * SyncingScreen::kReloadMs));  // a timer still running would fire
  kx::test::drainEvents();
  EXPECT_EQ(f.auth->reloads, 2);  // the timer went with the screen

  f.auth->user.reset();
  emit f.auth->changed();
  ASSERT_EQ(gate.currentScreen(), GateScreen::syncing);
  auto* button = gate.currentWidget()->findChild<QPushButton*>(QStringLiteral("signOutButton"));
  ASSERT_NE(button, nullptr);
  button->click();
  EXPECT_EQ(f.auth->logouts, 1);
  EXPECT_EQ(gate.currentScreen(), GateScreen::login);
}

// A row that never comes: after its reloads the screen says why and what to
// do instead of syncing for ever, keeps the way back, and still moves on
// should the row come after all.
TEST_F(GateTest, SyncingScreenTellsARowThatNeverComesAndKeepsTheWayBack) {
  kx::Cadence::Hand hand;
  Fixture f;
  f.auth->session = true;
  AuthGate& gate = f.make();
  ASSERT_TRUE(kx::test::waitUntil([&] { return gate.currentScreen() == GateScreen::syncing; }, 1500));
  auto* screen = qobject_cast<SyncingScreen*>(gate.currentWidget());
  ASSERT_NE(screen, nullptr);
  auto* text = screen->findChild<QLabel*>(QStringLiteral("syncingText"));
  ASSERT_NE(text, nullptr);
  hand.moveOn(std::chrono::milliseconds((SyncingScreen::kGiveUpReloads - 1) * SyncingScreen::kReloadMs));
  EXPECT_FALSE(screen->gaveUp());
  EXPECT_EQ(text->text(), kx::texts::shell::syncingText.in(kx::Language::de));
  hand.moveOn(std::chrono::milliseconds(SyncingScreen::kReloadMs));
  EXPECT_TRUE(screen->gaveUp());
  EXPECT_EQ(text->text(), kx::texts::shell::noUserRowText.in(kx::Language::de));
  const int reloads = f.auth->reloads;
  hand.moveOn(std::chrono::milliseconds(SyncingScreen::kReloadMs));
  EXPECT_EQ(f.auth->reloads, reloads + 1);  // still looking
  f.auth->setUser(userWith(4));
  EXPECT_EQ(gate.currentScreen(), GateScreen::homeShell);
  f.auth->user.reset();
  emit f.auth->changed();
  ASSERT_EQ(gate.currentScreen(), GateScreen::syncing);
  auto* button = gate.currentWidget()->findChild<QPushButton*>(QStringLiteral("signOutButton"));
  ASSERT_NE(button, nullptr);
  button->click();
  EXPECT_EQ(gate.currentScreen(), GateScreen::login);
}

TEST_F(GateTest, SigningOutClearsTheChosenSessionRole) {
  Fixture f;
  f.auth->user = userWith(3);
  f.providers.sessionRoleChosenProvider().set(true);
  f.providers.sessionRoleOverrideProvider().set(5);
  AuthGate& gate = f.make();
  ASSERT_TRUE(kx::test::waitUntil([&] { return gate.currentScreen() == GateScreen::beamerHome; }, 1500));
  f.auth->logout({});
  EXPECT_FALSE(f.providers.sessionRoleChosenProvider().get());
  EXPECT_EQ(f.providers.sessionRoleOverrideProvider().get(), std::nullopt);
  EXPECT_EQ(gate.currentScreen(), GateScreen::login);
  // The next sign-in asks again.
  f.auth->setUser(userWith(3));
  EXPECT_EQ(gate.currentScreen(), GateScreen::roleChooser);
}

TEST_F(GateTest, UnreachableBackendOffersRetryNotSetup) {
  Fixture f;
  f.probe = AdminProbe{Probe::unreachable};
  f.localCount = 0;
  AuthGate& gate = f.make();
  ASSERT_TRUE(kx::test::waitUntil([&] { return gate.currentScreen() == GateScreen::unreachable; }, 1500));
  EXPECT_EQ(f.backendCalls, 1);
  f.probe = AdminProbe::answer(true);
  auto* retry = gate.currentWidget()->findChild<QPushButton*>(QStringLiteral("retryButton"));
  ASSERT_NE(retry, nullptr);
  retry->click();
  ASSERT_TRUE(kx::test::waitUntil([&] { return gate.currentScreen() == GateScreen::login; }, 1000));
  EXPECT_EQ(f.backendCalls, 2);
}

TEST_F(GateTest, InstalledFactoryMakesTheScreen) {
  GateScreens screens;
  Fixture f;
  f.auth->user = userWith(4);
  screens.setFactory(GateTarget::homeShell, [](const ShellContext&, QWidget* parent) {
    auto* w = new QWidget(parent);
    w->setObjectName(QStringLiteral("RealHome"));
    return w;
  });
  kx::nav::Navigator::setTransitionsEnabled(false);
  AuthGate gate(ShellContext{f.providers, *f.auth, nullptr, nullptr}, f.source(), screens);
  ASSERT_TRUE(kx::test::waitUntil([&] { return gate.currentScreen() == GateScreen::homeShell; }, 1500));
  EXPECT_EQ(gate.currentWidget()->objectName(), QStringLiteral("RealHome"));
  // A target without factory still gets a widget of its name to route to.
  auto* bare = screens.create(GateTarget::login, ShellContext{f.providers, *f.auth, nullptr, nullptr});
  ASSERT_NE(bare, nullptr);
  EXPECT_EQ(bare->objectName(), QStringLiteral("LoginScreen"));
  delete bare;
}

// The check at start answered "no administrator"; setup then made one. The
// first administrator signing out must reach login, not setup again.
TEST_F(GateTest, AfterSetupSigningOutLeadsToLogin) {
  Fixture f;
  f.probe = AdminProbe::answer(false);
  AuthGate& gate = f.make();
  ASSERT_TRUE(kx::test::waitUntil([&] { return gate.currentScreen() == GateScreen::setup; }, 1500));
  emit f.auth->administratorCreated();
  f.auth->setUser(userWith(1));
  f.providers.sessionRoleChosenProvider().set(true);
  ASSERT_TRUE(kx::test::waitUntil([&] { return gate.currentScreen() == GateScreen::homeShell; }, 1500));
  f.auth->logout({});
  ASSERT_TRUE(kx::test::waitUntil([&] { return gate.currentScreen() != GateScreen::homeShell; }, 1500));
  EXPECT_EQ(gate.currentScreen(), GateScreen::login);
  EXPECT_EQ(f.backendCalls, 1);  // known without asking again
  // A setup whose sign-in was refused leads to login as well.
  Fixture g;
  g.probe = AdminProbe::answer(false);
  AuthGate& other = g.make();
  ASSERT_TRUE(kx::test::waitUntil([&] { return other.currentScreen() == GateScreen::setup; }, 1500));
  emit g.auth->administratorCreated();
  ASSERT_TRUE(kx::test::waitUntil([&] { return other.currentScreen() == GateScreen::login; }, 1500));
}
