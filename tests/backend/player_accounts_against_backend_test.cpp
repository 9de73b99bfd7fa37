// The player editor's account actions against the local gateway and
// PostgreSQL: a new player saved with "Benutzerkonto anlegen", a refused
// account that leaves no player behind, and the linked-account section's
// invite and reset link, and the user editor's reset link.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QUuid>

#include "backend_fixture.h"
#include "club_accounts.h"
#include "core/sync/sync_config.h"
#include "features/masterdata/player_edit_screen.h"
#include "features/masterdata/user_edit_screen.h"
#include "masterdata_screens/md_fixture.h"
#include "shared/widgets/kugelix_snack_bar.h"

using namespace kx;
using namespace kx::masterdata;
using kx::test::drainEvents;
using kx::test::LocalBackend;
using kx::test::waitUntil;

namespace {

// Runs the real editor screens against the local gateway. SetUp points the build settings and the
// backend client at LocalBackend, signs in and shows a host widget that carries pages and snack
// bars. A test then opens a screen, fills its fields, presses a button and polls with waitUntil,
// because the answers arrive through the event loop. Outcomes are read back from the repositories,
// from the gateway's own tables and from the snack bar's text.
struct PlayerAccounts : kx::test::MdFixture {
  QWidget host;
  // Eight characters of a fresh UUID. GoogleTest builds a new fixture object for each test, so
  // addresses and user names made from the tag do not collide with those of another test on the
  // same gateway.
  QString tag = QUuid::createUuid().toString(QUuid::WithoutBraces).left(8);

  void SetUp() override {
    // Comes before the base SetUp, so whatever that builds already finds the local gateway's
    // settings.
    sync::SyncConfig::setBuildSettingsForTests(
        sync::SyncBuildSettings{LocalBackend::url(), LocalBackend::publishableKey(), {}, "supabase"});
    MdFixture::SetUp();
    c.overrideBackendClient(std::make_shared<backend::BackendClient>(LocalBackend::config()));
    signIn(1);
    host.resize(1100, 720);
    host.show();
    // Pushed pages become children of host instead of going through real navigation. The callback
    // handed over with the page is not called.
    masterdataPlatform().pushPage = [this](QWidget*, QWidget* page, std::function<void()>) {
      page->setParent(&host);
      page->show();
    };
    // A popped page is only hidden, so a pointer a test still holds to it stays valid. As a child
    // of host it is destroyed with the fixture at the latest.
    masterdataPlatform().popPage = [](QWidget* page) { page->hide(); };
  }
  void TearDown() override {
    MdFixture::TearDown();
    // The settings are set through a static call and would otherwise reach into later tests. They
    // are dropped after the base teardown, the reverse of the order in SetUp.
    sync::SyncConfig::setBuildSettingsForTests(std::nullopt);
  }

  QString email(const char* who) const {
    return QString::fromLatin1(who) + QLatin1Char('-') + tag + QStringLiteral("@club.test");
  }

  // Reset mails the gateway recorded for the address.
  static int resetRequests(const QString& address) {
    // The filter on source keeps reset requests recorded by any other route out of the count.
    return LocalBackend::sqlValue(QStringLiteral("SELECT COUNT(*)::text FROM auth.password_reset_requests "
                                                 "WHERE email = $1 AND source = 'send-password-reset'"),
                                  {address})
        .toInt();
  }

  // Empty while no bar is showing, so a comparison inside waitUntil just fails and is tried again.
  QString snackText() {
    auto* bar = KugelixSnackBar::current(&host);
    return bar ? bar->message() : QString();
  }

  // Without a player the form opens for a new one. The events are drained before returning, so
  // work queued by showing the screen has run before a test touches its fields.
  PlayerEditScreen* open(std::optional<db::Player> p) {
    auto* s = new PlayerEditScreen(MasterdataContext{&c, {}}, std::move(p), false, &host);
    s->resize(host.size());
    s->show();
    drainEvents();
    return s;
  }
  static void setText(PlayerEditScreen* s, const char* field, const QString& text) {
    QLineEdit* e = s->field(QString::fromLatin1(field));
    e->setText(text);
    // QLineEdit::setText emits textChanged but not textEdited, which Qt keeps for the user's
    // typing. Emitting it by hand lets handlers that listen for typing run as well.
    emit e->textEdited(text);
  }
  std::optional<db::User> userOf(const QString& playerId) {
    return masterDataProviders(c).usersRepositoryProvider().findByPlayer(playerId);
  }
};

TEST_F(PlayerAccounts, NewPlayerWithAccountGetsALinkedPlayerAccountAndTheResetMail) {
  const QString address = email("eva");
  auto* s = open(std::nullopt);
  ASSERT_NE(s->switchBox(QStringLiteral("createAccount")), nullptr);
  // The switch has to start off. Otherwise the click below would turn it off, and the test would
  // save a player without an account.
  ASSERT_FALSE(s->switchBox(QStringLiteral("createAccount"))->isChecked());
  s->switchBox(QStringLiteral("createAccount"))->click();
  setText(s, "firstName", QStringLiteral("Eva"));
  setText(s, "lastName", QStringLiteral("Kern"));
  setText(s, "email", address);
  setText(s, "username", QStringLiteral("eva-") + tag);
  // The outer optional tells whether onClose ran at all, the inner one carries the id it reported.
  // A screen that closes without an id thus fails at the second assertion instead of running into
  // the time limit, and the id itself needs two dereferences.
  std::optional<std::optional<QString>> closed;
  s->onClose = [&](std::optional<QString> id) { closed = id; };
  s->save();
  ASSERT_TRUE(waitUntil([&] { return closed.has_value(); }, 30000)) << snackText().toStdString();
  ASSERT_TRUE(closed->has_value());
  EXPECT_EQ(snackText(), QStringLiteral("Spieler und Benutzerkonto gespeichert. Eine E-Mail zum Setzen des "
                                        "Passworts wurde versendet."));
  const auto user = userOf(**closed);
  ASSERT_TRUE(user);
  EXPECT_EQ(user->role, 0);
  EXPECT_EQ(user->username, QStringLiteral("eva-") + tag);
  EXPECT_EQ(user->organizationId, kx::test::kOurOrg);
  // The row names the account the gateway made, and the reset mail went out.
  EXPECT_EQ(LocalBackend::sqlValue(QStringLiteral("SELECT id::text FROM auth.users WHERE email = $1"), {address}),
            user->supabaseUserId.value_or(QString()));
  EXPECT_TRUE(waitUntil([&] { return resetRequests(address) == 1; }, 15000));
}

TEST_F(PlayerAccounts, RefusedAccountLeavesNoPlayer) {
  // A user name already taken on this device, and an address the gateway already has.
  kx::test::Account taken = kx::test::signUp(QStringLiteral("taken"));
  // This row shares only its user name with the first case. Its address starts with "old-", so the
  // address cannot be what clashes.
  db().execute(QStringLiteral("INSERT INTO users (id, organization_id, username, email, role, created_at, updated_at) "
                              "VALUES ('u-old', ?, ?, ?, 0, '2026-01-01T00:00:00.000Z', '2026-01-01T00:00:00.000Z')"),
               {kx::test::kOurOrg, QStringLiteral("bert-") + tag, email("old")});
  // Each case clashes in one field alone: the first repeats the stored user name with a new
  // address, the second repeats the signed-up address with a new user name.
  struct Case {
    const char* name;
    QString email, username;
  } cases[] = {
      {"user name taken", email("bert"), QStringLiteral("bert-") + tag},
      {"address known to the gateway", taken.email, QStringLiteral("neu-") + tag},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    auto* s = open(std::nullopt);
    setText(s, "firstName", QStringLiteral("Bert"));
    setText(s, "email", k.email);
    // A login only when asked for.
    s->switchBox(QStringLiteral("createAccount"))->click();
    setText(s, "username", k.username);
    bool closed = false;
    s->onClose = [&](std::optional<QString>) { closed = true; };
    s->save();
    ASSERT_TRUE(waitUntil(
        [&] { return snackText().startsWith(QStringLiteral("Benutzerkonto konnte nicht angelegt werden: ")); }, 30000))
        << snackText().toStdString();
    // A close or a stored player that trails the message would show up only after further events,
    // so these run before the checks that neither happened.
    drainEvents();
    EXPECT_FALSE(closed);
    EXPECT_TRUE(ourPlayers().empty());
    EXPECT_TRUE(s->saveButton()->isEnabled());  // the form stays, to be mended and saved again
    // It may have timed out already on a slow machine.
    if (auto* bar = KugelixSnackBar::current(&host)) bar->dismiss();
    // Both cases wait for the same prefix. A bar left over from the first would satisfy the second
    // wait before its own save had been answered.
    ASSERT_TRUE(waitUntil([&] { return KugelixSnackBar::current(&host) == nullptr; }, 15000));
    delete s;
  }
  EXPECT_EQ(resetRequests(email("bert")), 0);
}

TEST_F(PlayerAccounts, LinkedAccountSectionInvitesAndSendsTheResetLink) {
  const QString address = email("lea");
  const QString id = player("Lea", "Lang", [&](db::Player& p) {
    p.email = address;
    p.nickname = QStringLiteral("Lea-") + tag;
  });
  auto* s = open(masterDataProviders(c).playersRepositoryProvider().findById(id));
  LinkedAccountSection* section = s->linkedAccount();
  ASSERT_NE(section, nullptr);
  // The button accessors give null while the section does not offer that action, so a button
  // appearing marks the change of state: first invite, then reset once the account is linked.
  ASSERT_TRUE(waitUntil([&] { return section->inviteButton() != nullptr; }));
  EXPECT_EQ(section->usernameField()->text(), QStringLiteral("Lea-") + tag);
  section->inviteButton()->click();
  ASSERT_TRUE(waitUntil([&] { return section->resetButton() != nullptr; }, 30000)) << snackText().toStdString();
  EXPECT_EQ(snackText(), QStringLiteral("Konto angelegt. Eine E-Mail zum Setzen des Passworts wurde gesendet."));
  const auto user = userOf(id);
  ASSERT_TRUE(user);
  EXPECT_EQ(user->role, 0);
  EXPECT_EQ(user->email, address);
  EXPECT_TRUE(waitUntil([&] { return resetRequests(address) == 1; }, 15000));
  // The invite stores its own result, so it must not leave the form asking to be saved.
  EXPECT_FALSE(s->hasUnsavedChanges());

  ASSERT_TRUE(section->resetButton()->isEnabled());
  section->resetButton()->click();
  ASSERT_TRUE(waitUntil([&] { return snackText() == QStringLiteral("Reset-Link wurde per E-Mail versandt."); }, 30000))
      << snackText().toStdString();
  // One mail came from the invite and one from this press, hence two.
  EXPECT_TRUE(waitUntil([&] { return resetRequests(address) == 2; }, 15000));
  EXPECT_TRUE(section->resetButton() && section->resetButton()->isEnabled());
}

TEST_F(PlayerAccounts, UserEditorSendsOneResetForTwoQuickPresses) {
  kx::test::Account a = kx::test::signUp(QStringLiteral("reset"));
  UserWithPlayer u;
  u.user.id = QStringLiteral("u-reset");
  u.user.username = QStringLiteral("reset-") + tag;
  u.user.email = a.email;
  u.user.role = 4;
  u.user.organizationId = kx::test::kOurOrg;
  auto* s = new UserEditScreen(MasterdataContext{&c, {}}, u, &host);
  s->show();
  drainEvents();
  ASSERT_NE(s->resetButton(), nullptr);
  s->resetButton()->click();
  // No events run between the two clicks, so the answer to the first cannot have been handled yet.
  // The second press has to be swallowed while the request is under way.
  s->resetButton()->click();
  ASSERT_TRUE(waitUntil([&] { return snackText() == QStringLiteral("Reset-Link wurde per E-Mail versandt."); }, 30000))
      << s->errorLabel()->text().toStdString();
  EXPECT_TRUE(s->resetButton()->isEnabled());
  // Gives a second request time to be recorded; counting at once could miss a late duplicate.
  drainEvents(20);
  EXPECT_EQ(resetRequests(a.email), 1);
  delete s;
}

}  // namespace
