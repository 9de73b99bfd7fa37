// The sign-in and account screens offscreen: their behaviour through key and
// mouse events, and a picture of each at the default and the minimum size.
#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QMenu>
#include <QToolButton>
#include <QTemporaryDir>
#include <QTest>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>
#include <vector>

#include "account/account_fakes.h"
#include "core/account/first_run_setup.h"
#include "core/account/voice_service.h"
#include "core/repositories/invitations_repository.h"
#include "core/repositories/organizations_repository.h"
#include "core/repositories/players_repository.h"
#include "core/repositories/users_repository.h"
#include "core/settings/app_theme.h"
#include "core/settings/preference_classes.h"
#include "core/settings/preference_store.h"
#include "shared/widgets/account_dialogs.h"
#include "wiring/account_registration.h"
#include "features/shell/gate_screens.h"
#include "features/shell/kugelix_app.h"
#include "features/auth/login_screen.h"
#include "features/auth/notification_settings_screen.h"
#include "features/auth/onboarding_screen.h"
#include "features/auth/profile_screen.h"
#include "features/auth/register_screen.h"
#include "features/auth/role_chooser_screen.h"
#include "features/auth/senior_home_screen.h"
#include "features/auth/setup_screen.h"
#include "features/menus/settings_dialogs.h"
#include "l10n/app_localizations.h"
#include "l10n/texts/account_texts.h"
#include "shared/style/app_style.h"
#include "shared/widgets/app_dialog.h"
#include "shared/widgets/kugelix_logo.h"
#include "shared/widgets/progress_circle.h"
#include "shared/widgets/saving_note.h"
#include "support/animation_clock.h"
#include "support/event_loop.h"
#include "support/layout_checks.h"
#include "support/temp_db.h"
#include "support/test_outputs.h"

using namespace kx;
using namespace kx::authui;
using kx::test::waitUntil;

namespace {

// Builds widgets on a temporary database, a preference file in a temporary directory and fake
// account and access services, then compares texts, stored rows and recorded calls. ScreensFixture
// owns these objects, and its deps() hands pointers and callbacks to them to a screen, so what a
// screen does comes back through the fixture's members. Tests fill the database and the fake
// accounts first, sign in where a screen needs a member, and then build the screen. Answers of the
// fakes can be held back and released, which lets a test look at a screen while it waits. Theme
// and language are shared by the whole process, so tests that switch them put them back or
// uninstall them. Hosted puts a screen into a shown window for the tests that need dialogs or
// keyboard focus.
const QString kOrg = QStringLiteral("00000000-0000-0000-0000-000000000001");

}  // namespace

// The order of the members matters: they are built from top to bottom and destroyed in reverse,
// and later ones hold references or pointers to earlier ones. The lookup reads the database,
// access works on the accounts, auth uses the lookup and the accounts, and the repositories come
// last. GoogleTest makes a new fixture object for each test, so rows, accounts and preferences do
// not carry over.
struct ScreensFixture : ::testing::Test {
  kx::test::CloudOn cloud;
  kx::test::TempDb db;
  QTemporaryDir dir;
  // The initializer calls dir.filePath, so dir has to be declared above it. The file lies in the
  // fixture's own temporary directory, which is how a test starts with no known logins and no
  // cached logo unless it writes them itself.
  PreferenceStore prefs{dir.filePath("prefs.json")};
  auth::DbAuthUserLookup lookup{*db};
  kx::test::FakeAccounts accounts;
  kx::test::FakeAccess access{accounts};
  auth::AuthService auth{lookup, &accounts};
  // The lambda asks auth for the current user at the time of the call. A test can therefore build
  // the fixture signed out, sign in later, and the repository sees the new user without being
  // built again.
  UsersRepository users{*db, &access, [this] { return auth.currentUser(); }};
  PlayersRepository players{*db};
  OrganizationsRepository organizations{*db, &access};
  InvitationsRepository invitations{*db, &access};
  // Written by the two session callbacks in deps(). Choosing a role sets the override and the
  // flag; the senior home's switch button has to clear both again, so the optional must end up
  // empty and not merely hold another number.
  std::optional<int> roleOverride;
  bool roleChosen = false;
  std::vector<QWidget*> pushed;

  // Runs once before the suite's first test, not before each one. A test that leaves another theme
  // or language installed would change what the later ones see, and these compare German texts
  // literally.
  static void SetUpTestSuite() {
    applyAppTheme(buildAppTheme(Brightness::light, UiPlatform::material));
    AppLocalizations::install(AppLocalizations::forLanguage(Language::de));
  }

  // Builds a fresh struct on each call, so a test can replace single callbacks in its own copy
  // before handing it to a screen. The pointers and the lambdas capturing this refer to the
  // fixture, so a screen built from it must not outlive the fixture.
  AccountDeps deps() {
    AccountDeps d;
    d.auth = &auth;
    d.prefs = &prefs;
    d.users = &users;
    d.players = &players;
    d.organizations = &organizations;
    d.invitations = &invitations;
    d.accountBackend = &accounts;
    d.cloudEnabled = [] { return true; };
    d.pushPage = [this](QWidget* w) { pushed.push_back(w); };
    d.closePage = [](QWidget*) {};
    d.setSessionRoleOverride = [this](std::optional<int> r) { roleOverride = r; };
    d.setSessionRoleChosen = [this](bool c) { roleChosen = c; };
    d.readOnly = [] { return false; };
    // Evaluated when called, so it follows sign-in and sign-out. It gives nullopt both when nobody
    // is signed in and when the signed-in user has no player linked.
    d.currentPlayerId = [this]() -> std::optional<QString> {
      const auto& u = auth.currentUser();
      return u ? u->playerId : std::nullopt;
    };
    // Events are on and challenges off on purpose of contrast: the notification test expects a
    // switch for the first and a null pointer for the second.
    d.eventsFeatureEnabled = [] { return true; };
    d.challengesFeatureEnabled = [] { return false; };
    // Answers the proposed name as if it had been chosen, without writing a file.
    d.saveFile = [](const QString&, const QString& name, const QByteArray&) -> std::optional<QString> { return name; };
    return d;
  }

  // Makes one user in two places: a row in the local users table and an account at the fake
  // server, joined by the same "auth-" id. For "ana" the row has the id "u-ana" and the server id
  // "auth-ana", and the password is "secret". Leaving out org puts the user into kOrg; passing
  // nullopt stores NULL, which gives the onboarding tests a member without a club.
  QString addUser(const QString& username, const QString& email, int role = 0, std::optional<QString> playerId = {},
                  std::optional<QString> org = kOrg) {
    const QString id = QStringLiteral("u-") + username;
    db->execute(
        "INSERT INTO users (id, organization_id, supabase_user_id, username, email, role, player_id, created_at, "
        "updated_at) VALUES (?, ?, ?, ?, ?, ?, ?, '2026-01-01T00:00:00.000Z', '2026-01-01T00:00:00.000Z')",
        {id, org ? db::SqlValue(*org) : db::SqlValue(), QStringLiteral("auth-") + username, username, email,
         int64_t(role), playerId ? db::SqlValue(*playerId) : db::SqlValue()});
    // The first value must equal the row's supabase_user_id above, since that is the link between
    // the server's account and the local user.
    accounts.accounts.push_back({QStringLiteral("auth-") + username, email, "secret", std::nullopt});
    return id;
  }

  // Another account's changes waiting on the device: the sign-ins' check
  // answers them, and discarding them counts what went.
  struct OthersWaiting {
    // This one number plays the waiting changes for both sides: the sign-in check returns it and
    // the discard sets it to zero. After a discard the next check therefore finds nothing and the
    // sign-in can go ahead.
    int64_t waiting = 0;
    int checks = 0;
    std::vector<int64_t> discarded;
  };
  // Registers the check on auth as well as filling the deps, so calling it changes the fixture's
  // auth and not just the returned struct. The lambdas hold o by reference; it has to live as long
  // as sign-ins or screens may still use them.
  AccountDeps withOthersWaiting(OthersWaiting& o) {
    auth.setAccountCheck([&o](const QString&) {
      ++o.checks;
      return o.waiting;
    });
    AccountDeps d = deps();
    d.unsent.count = [&o] { return o.waiting; };
    // Calls back at once with a text and leaves the count alone, so in these tests the waiting
    // changes go away through discard and not through sending.
    d.unsent.send = [](auto done) { done(QStringLiteral("not sent here")); };
    d.unsent.discard = [&o] {
      // The count is recorded before it is cleared. With 3 waiting, discarded becomes {3} and
      // waiting 0; the other way round the list would show 0 and the tests could not tell how much
      // was thrown away.
      o.discarded.push_back(o.waiting);
      o.waiting = 0;
    };
    return d;
  }

  // Signs in with the password addUser gives out and waits for the answer, whichever it is: the
  // callback ignores its arguments. The ASSERT leaves this helper and not the calling test, so a
  // test that depends on the member should check something that needs him.
  void signInAs(const QString& login) {
    bool done = false;
    auth.login(login, "secret", [&](bool, std::exception_ptr) { done = true; });
    ASSERT_TRUE(waitUntil([&] { return done; }));
  }

  // Creates the player in kOrg and returns the id, which tests pass to addUser to link the player
  // to a user, or to findById to read back what a screen stored.
  QString newPlayer(const QString& first, const QString& last) {
    return players.create(NewPlayer{first, last, kOrg}).result();
  }
};

namespace {

// Shows the widget at the size, lets it settle and keeps its picture
// (KX_SCREENSHOT_DIR) as <screenClass>_<light|dark>_<W>x<H>.png.
void shoot(QWidget* w, const QString& screenClass, int width, int height) {
  // Sized before it is shown, so the first layout already has the wanted size. The picture is
  // taken after the animations have settled, because a grab during the entrance would catch a
  // half-shown screen.
  w->resize(width, height);
  w->show();
  kx::test::settleAnimations();  // the entrance animation
  const QImage img = w->grab().toImage();
  EXPECT_FALSE(img.isNull()) << screenClass.toStdString();
  // The name is made from the widget's real size and not from the requested one, so a widget that
  // refuses to shrink that far shows it in the file name.
  kx::testing::saveScreenshot(img, screenClass, kx::currentAppTheme().isDark(), w->size());
}

// Uses the same widget twice, so the second picture also shows how an already visible screen copes
// with being made smaller.
void shootBoth(QWidget* w, const QString& screenClass) {
  shoot(w, screenClass, 1100, 720);
  shoot(w, screenClass, 800, 540);
}

// Makes a small one-coloured PNG in memory, for the club's logo in the database and for the cached
// logo in the preferences. Both take text, hence the base64, which consists of ASCII characters
// and so passes through fromLatin1 unchanged.
QString pngBase64() {
  QImage img(16, 16, QImage::Format_RGB32);
  img.fill(QColor(0x2E, 0x7D, 0x32));
  QByteArray bytes;
  QBuffer b(&bytes);
  // QImage::save needs a writable device; the buffer writes straight into bytes, which is read
  // after the save.
  b.open(QIODevice::WriteOnly);
  img.save(&b, "PNG");
  return QString::fromLatin1(bytes.toBase64());
}

}  // namespace

TEST_F(ScreensFixture, LoginOnAFreshDevice) {
  LoginScreen s(deps());
  s.resize(1100, 720);
  s.show();
  // Lets the pending show and layout events run, so that wideLayout and the visibility checks look
  // at the laid-out screen.
  kx::test::drainEvents();
  EXPECT_TRUE(s.knownLoginsButton()->isHidden());
  EXPECT_TRUE(s.loginField()->text().isEmpty());
  EXPECT_FALSE(s.showsCachedLogo());
  EXPECT_TRUE(s.wideLayout());

  // The eye button sits inside the password field and flips what it shows.
  QToolButton* eye = s.passwordField()->toggle();
  ASSERT_NE(eye, nullptr);
  // The parent proves the button lies inside the line edit. Clicking it twice has to come back to
  // the hidden state, and the tooltip names what the next click will do, not the present state.
  EXPECT_EQ(eye->parentWidget(), s.passwordField()->edit());
  EXPECT_TRUE(eye->isVisible());
  EXPECT_EQ(eye->toolTip(), "Passwort anzeigen");
  QTest::mouseClick(eye, Qt::LeftButton);
  EXPECT_EQ(s.passwordField()->edit()->echoMode(), QLineEdit::Normal);
  EXPECT_EQ(eye->toolTip(), "Passwort verbergen");
  QTest::mouseClick(eye, Qt::LeftButton);
  EXPECT_EQ(s.passwordField()->edit()->echoMode(), QLineEdit::Password);

  s.resize(800, 540);
  kx::test::drainEvents();
  // The screen was wide at 1100 and is not at 800, so the switch lies between these two widths and
  // has to happen on a resize, not only when the screen is built.
  EXPECT_FALSE(s.wideLayout());

  // Blank fields are refused before anything is sent.
  QTest::mouseClick(s.signInButton(), Qt::LeftButton);
  EXPECT_EQ(s.loginField()->error(), "Pflichtfeld");
  EXPECT_EQ(s.passwordField()->error(), "Pflichtfeld");
  // Both fields have their message and the fake saw no sign-in attempt, so the refusal came from
  // the screen itself.
  EXPECT_TRUE(accounts.signIns.isEmpty());
}

TEST_F(ScreensFixture, LoginWithKnownLoginsAndRefusal) {
  const QString pid = newPlayer("Ana", "Berg");
  addUser("ana", "ana@club.test", 0, pid);
  // Of the four entries the blank string and the number are dropped and "ana" and "bob" stay,
  // which is why two logins are expected below. The preferences are written before the screen is
  // built, because it fills its field from them.
  prefs.setString(account::kKnownLoginsKey, R"(["ana","bob"," ",7])");
  // Valid base64 around bytes that are no picture, so decoding the text works and the failure
  // comes at the image step. The screen then has to keep the product logo.
  prefs.setString(account::kCachedOrgLogoKey, QString::fromLatin1(QByteArray("not an image").toBase64()));
  LoginScreen s(deps());
  s.show();
  kx::test::drainEvents();
  ASSERT_EQ(s.knownLogins().size(), 2u);
  EXPECT_FALSE(s.knownLoginsButton()->isHidden());
  EXPECT_EQ(s.loginField()->text(), "ana");  // the newest fills the empty field
  EXPECT_EQ(s.leadingKind(), "avatar");
  s.loginField()->edit()->setText("Ana");
  EXPECT_EQ(s.leadingKind(), "icon");  // the avatar needs the exact login
  // The drop-down inside the login field puts a chosen login into it.
  EXPECT_EQ(s.knownLoginsButton()->parentWidget(), s.loginField()->edit());
  QTest::mouseClick(s.knownLoginsButton(), Qt::LeftButton);
  ASSERT_TRUE(waitUntil([&] { return s.knownLoginsMenu()->isVisible(); }));
  // Entry 1 is "bob", as the menu keeps the order of the stored list. Triggering an action from
  // code does not close the popup, so the menu is hidden by hand before the test goes on.
  s.knownLoginsMenu()->actions().at(1)->trigger();
  s.knownLoginsMenu()->hide();
  EXPECT_EQ(s.loginField()->text(), "bob");
  EXPECT_FALSE(s.showsCachedLogo());  // an undecodable logo leaves the product logo
  ASSERT_NE(s.findChild<KugelixLogo*>(), nullptr);
  EXPECT_TRUE(s.findChild<KugelixLogo*>()->hasImage());  // the shipped logo, not the stand-in icon

  // A wrong password: the failure text, both texts stay, no login stored anew.
  s.loginField()->edit()->setText("ana");
  QTest::keyClicks(s.passwordField()->edit(), "wrong");
  QTest::keyClick(s.passwordField()->edit(), Qt::Key_Return);
  // The answer arrives through the event loop, so the error text can be read only once the screen
  // has stopped being busy.
  ASSERT_TRUE(waitUntil([&] { return !s.busy(); }));
  EXPECT_EQ(s.errorLabel()->text(), "Anmeldung fehlgeschlagen.");
  EXPECT_TRUE(s.errorLabel()->isVisible());
  EXPECT_EQ(s.passwordField()->text(), "wrong");

  // Enter during a running sign-in does nothing.
  accounts.deferAnswers = true;
  s.passwordField()->edit()->setText("secret");
  QTest::keyClick(s.passwordField()->edit(), Qt::Key_Return);
  // Checked directly after the key press: the screen must be busy before any answer could arrive,
  // otherwise a fast second Enter would start another sign-in.
  EXPECT_TRUE(s.busy());
  EXPECT_FALSE(s.signInButton()->isEnabled());
  EXPECT_FALSE(s.registerButton()->isEnabled());
  QTest::keyClick(s.passwordField()->edit(), Qt::Key_Return);
  QTest::mouseClick(s.signInButton(), Qt::LeftButton);
  // One request from the first Enter; the second Enter and the click on the disabled button added
  // none. Because the fake holds its answer, a repeated request would stay in the list and be
  // counted.
  EXPECT_EQ(accounts.held.size(), 1u);
  accounts.release();
  ASSERT_TRUE(waitUntil([&] { return !s.busy(); }));
  ASSERT_TRUE(auth.currentUser());
  EXPECT_EQ(account::readKnownLogins(prefs, false).first(), "ana");
}

// On a French or English device the onboarding speaks the member's
// language: its words and what it answers.
TEST_F(ScreensFixture, OnboardingSpeaksTheDevicesLanguage) {
  // No player and no organization, so this member is one who still has to join a club.
  addUser("neu", "neu@club.test", 0, std::nullopt, std::nullopt);
  signInAs("neu");
  for (Language lang : {Language::fr, Language::en}) {
    SCOPED_TRACE(int(lang));
    AppLocalizations::install(AppLocalizations::forLanguage(lang));
    {
      // The screen lives in an inner block, so it is gone before the loop installs the next
      // language.
      OnboardingScreen s(deps(), 1);
      s.show();
      EXPECT_EQ(s.joinButton()->text(), texts::account::joinButton.in(lang));
      QTest::mouseClick(s.joinButton(), Qt::LeftButton);
      EXPECT_EQ(s.codeError()->text(), texts::account::enterCode.in(lang));
      // The fake runs the handler stored under the procedure's name. Throwing the remote error
      // code here lets the test check how the screen turns it into words.
      access.procedures["join_organization_by_code"] = [](const Json&) -> Json {
        throw RemoteProcedureError("invalid_join_code");
      };
      QTest::keyClicks(s.codeField(), "abc123");
      QTest::mouseClick(s.joinButton(), Qt::LeftButton);
      // Waits for the new text and not just for any error, since the message about the missing
      // code was in the same label a moment ago.
      ASSERT_TRUE(waitUntil([&] { return s.codeError()->text() == texts::account::joinCodeUnknown.in(lang); }));
      s.resize(800, 540);
      kx::test::drainEvents();
      kx::testing::saveScreenshot(
          &s,
          QStringLiteral("OnboardingScreen_") + (lang == Language::fr ? QStringLiteral("fr") : QStringLiteral("en")),
          false);
    }
  }
  // The language belongs to the process and the suite's set-up does not run a second time, so the
  // last language of the loop must not stay installed for the tests that follow.
  AppLocalizations::uninstall();
}

TEST_F(ScreensFixture, OnboardingCodeField) {
  addUser("neu", "neu@club.test", 0, std::nullopt, std::nullopt);
  signInAs("neu");
  OnboardingScreen s(deps(), 1);
  s.show();
  // Real key presses, so the field's own input handling takes part: the hyphen is dropped and the
  // letters are raised, giving five characters. Of the next two keys "d" fills the sixth place and
  // "e" finds no room.
  QTest::keyClicks(s.codeField(), "ab-12c");
  EXPECT_EQ(s.codeField()->text(), "AB12C");
  QTest::keyClicks(s.codeField(), "de");
  EXPECT_EQ(s.codeField()->text(), "AB12CD");  // a seventh character is not taken
  s.codeField()->clear();
  QTest::mouseClick(s.joinButton(), Qt::LeftButton);
  EXPECT_EQ(s.codeError()->text(), "Bitte einen Code eingeben.");

  access.procedures["join_organization_by_code"] = [](const Json&) -> Json {
    throw RemoteProcedureError("already_in_other_organization");
  };
  QTest::keyClicks(s.codeField(), "abc123");
  QTest::keyClick(s.codeField(), Qt::Key_Return);
  // The button's flow is asynchronous, so its end is awaited before the message is read. The
  // server's code has to come out as a sentence about belonging to another club.
  ASSERT_TRUE(waitUntil([&] { return !s.flow()->busy(); }));
  EXPECT_EQ(s.codeError()->text(), "Du bist bereits einem anderen Verein zugeordnet.");
  QTest::mouseClick(s.signOutButton(), Qt::LeftButton);
  EXPECT_FALSE(auth.currentUser());
}

TEST_F(ScreensFixture, RegisterShowsAProgressCircleWhileBusy) {
  RegisterScreen s(deps());
  s.resize(800, 540);
  s.show();
  kx::test::drainEvents();
  QPushButton* submit = s.submitButton();
  // The label and the size are kept from the idle button, because the busy button loses its text
  // and the test has to show that its size stays and that the label comes back.
  const QString label = submit->text();
  const QSize idle = submit->size();
  s.usernameField()->edit()->setText("neu");
  s.emailField()->edit()->setText("neu@club.test");
  s.passwordField()->edit()->setText("geheim1");
  s.repeatField()->edit()->setText("geheim1");
  accounts.deferAnswers = true;
  QTest::mouseClick(submit, Qt::LeftButton);
  // Waits until the request has reached the fake. As the answer is held there, the screen stays
  // busy for as long as the checks below need.
  ASSERT_TRUE(waitUntil([&] { return accounts.held.size() == 1u; }));
  kx::test::drainEvents();
  ProgressCircle* circle = buttonProgressCircle(submit);
  ASSERT_NE(circle, nullptr);
  EXPECT_EQ(circle->size(), QSize(18, 18));
  EXPECT_TRUE(circle->isVisible());
  EXPECT_EQ(circle->geometry().center(), submit->rect().center());
  EXPECT_FALSE(submit->isEnabled());
  EXPECT_TRUE(submit->text().isEmpty());
  // With its text gone the button's natural width would shrink; an equal size means the form does
  // not jump while it saves.
  EXPECT_EQ(submit->size(), idle);
  QTest::mouseClick(submit, Qt::LeftButton);  // no second submission
  EXPECT_EQ(accounts.held.size(), 1u);
  accounts.release();
  // Releasing the answer ends the wait. The test looks at the button and not at the outcome: the
  // text has to return and the button must take presses again.
  ASSERT_TRUE(waitUntil([&] { return !buttonBusy(submit); }));
  EXPECT_EQ(submit->text(), label);
  EXPECT_TRUE(submit->isEnabled());
}

TEST_F(ScreensFixture, FieldsKeepTheirHeightWhenMessagesAndGroupsAppear) {
  SetupScreen setup(deps());
  RegisterScreen reg(deps());
  // Both forms are shown at the small size, where the new messages compete with the fields for
  // height.
  for (QWidget* w : std::initializer_list<QWidget*>{&setup, &reg}) {
    w->resize(800, 540);
    w->show();
  }
  kx::test::drainEvents(10);
  QTest::mouseClick(setup.submitButton(), Qt::LeftButton);  // every field gets its message
  QTest::mouseClick(reg.submitButton(), Qt::LeftButton);
  kx::test::drainEvents(10);
  ASSERT_TRUE(setup.firstNameField()->error());
  // The casts give the list one element type, as the repeat fields have a more derived type than
  // the others and the braces could not be deduced otherwise.
  for (kit::LabeledField* f : {setup.firstNameField(), setup.lastNameField(), setup.usernameField(), setup.emailField(),
                               static_cast<kit::LabeledField*>(setup.repeatField()), reg.usernameField(),
                               static_cast<kit::LabeledField*>(reg.repeatField())}) {
    // A layout short of room squeezes its children below their size hint. The edit has to keep
    // exactly its hinted height, and a visible message needs at least its own, or its text would
    // be cut.
    EXPECT_EQ(f->edit()->height(), f->edit()->sizeHint().height()) << f->objectName().toStdString();
    EXPECT_TRUE(f->errorLabel()->isHidden() || f->errorLabel()->height() >= f->errorLabel()->sizeHint().height());
  }
}

// The first account is made only with names the server keeps: a name it
// refuses would leave the account pointing at a player it threw away.
TEST_F(ScreensFixture, FirstRunSetupAppliesTheServersNameRuleBeforeMakingTheAccount) {
  const QString longName(101, QLatin1Char('a'));
  // Each case breaks one rule and names the field that must show it. The first has 101 characters
  // where 100 are allowed. In the fourth both names are short enough alone, but 60 + 1 blank + 60
  // makes 121, and the message goes to the last name.
  const struct {
    const char* what;
    QString first, last, user;
    bool firstBad, lastBad, userBad;
  } cases[] = {
      {"a 101-character first name", longName, "Meier", "ada", true, false, false},
      {"a NUL in the last name", "Ada", QStringLiteral("Me") + QChar(0) + QStringLiteral("ier"), "ada", false, true,
       false},
      {"a line break in the user name", "Ada", "Meier", "ada\nx", false, false, true},
      {"together longer than a name may be", QString(60, QLatin1Char('a')), QString(60, QLatin1Char('b')), "ada", false,
       true, false},
      {"a direction mark", QStringLiteral("Ada") + QChar(0x202E), "Meier", "ada", true, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetupScreen s(deps());
    s.resize(800, 540);
    s.show();
    kx::test::drainEvents();
    s.firstNameField()->edit()->setText(c.first);
    s.lastNameField()->edit()->setText(c.last);
    s.usernameField()->edit()->setText(c.user);
    s.emailField()->edit()->setText("ada@club.test");
    s.passwordField()->edit()->setText("geheim1");
    s.repeatField()->edit()->setText("geheim1");
    // The list of held requests lives in the fixture and goes on through the loop, so the test
    // compares with the count before the press and not with zero.
    const size_t before = accounts.held.size();
    // Holding the answers keeps a request in the list if one is made by mistake. Answered at once,
    // it might be gone again before the count is compared.
    accounts.deferAnswers = true;
    QTest::mouseClick(s.submitButton(), Qt::LeftButton);
    kx::test::drainEvents();
    // The error is optional, so this compares whether there is a message at all. Its wording is
    // checked below for those fields that have one.
    EXPECT_EQ(bool(s.firstNameField()->error()), c.firstBad);
    EXPECT_EQ(bool(s.lastNameField()->error()), c.lastBad);
    EXPECT_EQ(bool(s.usernameField()->error()), c.userBad);
    for (kit::LabeledField* f : {s.firstNameField(), s.lastNameField(), s.usernameField()}) {
      if (f->error()) {
        EXPECT_EQ(*f->error(), "Ein Name hat höchstens 100 Zeichen und keine unsichtbaren Zeichen.");
      }
    }
    EXPECT_EQ(accounts.held.size(), before);  // no account asked for
  }
  // The same form with names the server keeps asks for the account.
  SetupScreen s(deps());
  s.show();
  s.firstNameField()->edit()->setText("Ada");
  s.lastNameField()->edit()->setText(QString(98 - 3, QLatin1Char('b')));  // 100 with the blank
  s.usernameField()->edit()->setText("ada");
  s.emailField()->edit()->setText("ada@club.test");
  s.passwordField()->edit()->setText("geheim1");
  s.repeatField()->edit()->setText("geheim1");
  const size_t before = accounts.held.size();
  QTest::mouseClick(s.submitButton(), Qt::LeftButton);
  // The answers are still held from the loop above, so the request made by this press stays in the
  // list and raises the count by one.
  EXPECT_TRUE(waitUntil([&] { return accounts.held.size() == before + 1; }));
}

TEST_F(ScreensFixture, RoleChooserAndSeniorHome) {
  addUser("chef", "chef@club.test", 1);
  signInAs("chef");
  // The greeting depends on the number this callback gives: 5 leads to the morning greeting.
  // Passing it in keeps the test independent of the time of day at which it runs.
  RoleChooserScreen chooser(deps(), [] { return 5; });
  EXPECT_EQ(chooser.roles(), (std::vector<int>{1, 2, 0, 6, 5}));
  EXPECT_EQ(chooser.skipButton(), nullptr);
  EXPECT_EQ(chooser.greetingText(), "Guten Morgen, Chef!");
  chooser.choose(6);
  // choose() reports through the session callbacks in deps(), so the fixture's members show both
  // the role and the fact that a choice was made.
  EXPECT_EQ(roleOverride, 6);
  EXPECT_TRUE(roleChosen);

  SeniorHomeSource src;
  src.ownRole = [] { return std::optional<int64_t>(1); };
  SeniorHomeScreen senior(deps(), src);
  EXPECT_EQ(senior.greetingText(), "Willkommen!");
  ASSERT_NE(senior.switchRoleButton(), nullptr);
  QTest::mouseClick(senior.switchRoleButton(), Qt::LeftButton);
  // Switching back clears the flag and the override together. If the override stayed, the session
  // would still act in the role chosen before.
  EXPECT_FALSE(roleChosen);
  EXPECT_FALSE(roleOverride.has_value());
  src.ownRole = [] { return std::optional<int64_t>(6); };
  // With 6 as the user's own role there is no switch button, while 1 had one. A new screen is
  // built for the changed source, and it lives just until the end of this statement.
  EXPECT_EQ(SeniorHomeScreen(deps(), src).switchRoleButton(), nullptr);
}

TEST_F(ScreensFixture, SeniorHomeKeepsItsTextBetweenOneThreeAndOneEightTimes) {
  // A copy, not a reference: the loop replaces the current theme, and the expected sizes as well
  // as the restoring at the end need the unscaled one.
  const AppThemeData base = currentAppTheme();
  struct Case {
    double app, page;
  };
  // Pairs the app's text scale with the one the page must use: 0.85 and 1.0 are raised to 1.3, 2.2
  // is cut to 1.8, and values from 1.3 to 1.8 pass unchanged.
  for (const Case c :
       {Case{0.85, 1.3}, Case{1.0, 1.3}, Case{1.3, 1.3}, Case{1.5, 1.5}, Case{1.8, 1.8}, Case{2.2, 1.8}}) {
    applyAppTheme(shell::scaledTheme(base, c.app));
    AccountDeps d = deps();
    d.textScale = [c] { return c.app; };
    SeniorHomeScreen s(d, SeniorHomeSource{});
    EXPECT_DOUBLE_EQ(s.textScale(), c.page) << c.app;
    ASSERT_NE(s.greetingLabel(), nullptr);
    // The applied theme already carries the app's scale, so the page must not multiply a second
    // time. At 1.5 the greeting has 1.5 times the base size and not 2.25 times. Rounding matches
    // the whole pixels a font size is set in.
    EXPECT_EQ(s.greetingLabel()->font().pixelSize(), qRound(base.text.headlineMedium.size * c.page)) << c.app;
  }
  applyAppTheme(base);
}

TEST_F(ScreensFixture, ProfileAsksForTheCurrentPassword) {
  const QString pid = newPlayer("Max", "Muster");
  addUser("max", "max@club.test", 2, pid);
  signInAs("max");
  // The player row is offered only where a player editor is installed.
  EXPECT_EQ(ProfileScreen(deps()).playerProfileRow(), nullptr);
  AccountDeps withEditor = deps();
  // The callback does nothing; its mere presence makes the row appear, as the screen built from
  // plain deps() just above has none.
  withEditor.openPlayerEditor = [](const QString&) {};
  ProfileScreen s(withEditor);
  s.show();
  EXPECT_FALSE(s.saveButton()->isEnabled());
  EXPECT_NE(s.playerProfileRow(), nullptr);
  EXPECT_EQ(s.noPlayerHint(), nullptr);
  QTest::keyClicks(s.newPasswordField()->edit(), "abcdef");
  QTest::keyClicks(s.repeatPasswordField()->edit(), "abcdef");
  EXPECT_TRUE(s.saveButton()->isEnabled());
  s.save();
  // The missing current password is refused at once, without waiting for an answer, although the
  // two new passwords match and the button is enabled.
  EXPECT_EQ(s.currentPasswordField()->error(), "Pflichtfeld");
  QTest::keyClicks(s.currentPasswordField()->edit(), "nope");
  s.save();
  ASSERT_TRUE(waitUntil([&] { return !s.busy(); }));
  // A wrong current password belongs to one field, so it is shown there and the general error
  // label stays hidden. The empty list below shows that no new password was set at the server.
  EXPECT_EQ(s.currentPasswordField()->error(), "Aktuelles Passwort stimmt nicht.");  // under its field
  EXPECT_TRUE(s.errorLabel()->isHidden());
  EXPECT_TRUE(access.passwordsSet.isEmpty());
}

TEST_F(ScreensFixture, NotificationSwitchesWriteAtOnce) {
  const QString pid = newPlayer("Ida", "Ulm");
  addUser("ida", "ida@club.test", 0, pid);
  signInAs("ida");
  NotificationSettingsScreen s(deps(), std::nullopt);
  EXPECT_EQ(s.titleText(), "Benachrichtigungen");
  ASSERT_NE(s.kindSwitch(account::NoticeChannel::internal, 1), nullptr);
  s.kindSwitch(account::NoticeChannel::internal, 1)->click();
  // The muted kinds are a bit mask: switching off kind 1 stores 1 << 1, which is 2. The row is
  // read directly after the click, without waiting, since the switch has to write at once.
  EXPECT_EQ(players.findById(pid)->notifInternalMutedKinds, 2);
  // The switch is fetched again on each poll and not kept as a pointer, so the test also holds if
  // the screen replaces it while it updates.
  ASSERT_TRUE(waitUntil([&] { return !s.kindSwitch(account::NoticeChannel::internal, 1)->isChecked(); }));
  s.masterSwitch(account::NoticeChannel::internal)->click();
  ASSERT_TRUE(waitUntil([&] { return !s.kindSwitch(account::NoticeChannel::internal, 4)->isEnabled(); }));
  EXPECT_FALSE(s.kindSwitch(account::NoticeChannel::internal, 4)->isChecked());
  // The master switch greys and unticks the kinds on the screen, but the stored mask is still 2.
  // The member's choice by kind is therefore not lost when the channel is turned off.
  EXPECT_EQ(players.findById(pid)->notifInternalMutedKinds, 2);
  EXPECT_NE(s.eventsSwitch(), nullptr);
  EXPECT_EQ(s.challengesSwitch(), nullptr);
  // Given a player's id, the screen is about that player and puts his name in the title; with
  // nullopt it was about the signed-in member and had the general title.
  NotificationSettingsScreen other(deps(), pid);
  EXPECT_EQ(other.titleText(), "Ida Ulm");
}

TEST_F(ScreensFixture, ScreenshotsOfEveryScreen) {
  db->execute("UPDATE organizations SET logo_data = ? WHERE id = ?", {pngBase64(), kOrg});
  const QString pid = newPlayer("Greta", "Kugel");
  db->execute("UPDATE players SET player_number = 17 WHERE id = ?", {pid});
  addUser("greta", "greta@club.test", 1, pid);
  // One round for each brightness. The order inside matters: the login, register and set-up
  // pictures come before the sign-in, the others after it.
  for (const Brightness brightness : {Brightness::light, Brightness::dark}) {
    applyAppTheme(buildAppTheme(brightness, UiPlatform::material));
    prefs.setString(account::kKnownLoginsKey, R"(["greta","bob@club.test"])");
    {
      LoginScreen s(deps());
      shootBoth(&s, QStringLiteral("LoginScreen"));
    }
    {
      // Stored after the first login picture, so that one shows the product logo and this one the
      // club's.
      prefs.setString(account::kCachedOrgLogoKey, pngBase64());
      LoginScreen s(deps());
      shootBoth(&s, QStringLiteral("LoginScreen-club-logo"));
    }
    {
      RegisterScreen s(deps());
      shootBoth(&s, QStringLiteral("RegisterScreen"));
    }
    {
      SetupScreen s(deps());
      shootBoth(&s, QStringLiteral("SetupScreen"));
    }
    signInAs("greta");
    {
      OnboardingScreen s(deps());
      shootBoth(&s, QStringLiteral("OnboardingScreen"));
    }
    {
      RoleChooserScreen s(deps(), [] { return 19; });
      shootBoth(&s, QStringLiteral("RoleChooserScreen"));
    }
    {
      ProfileScreen s(deps());
      shootBoth(&s, QStringLiteral("ProfileScreen"));
    }
    {
      NotificationSettingsScreen s(deps(), std::nullopt);
      shootBoth(&s, QStringLiteral("NotificationSettingsScreen"));
    }
    {
      SeniorHomeSource src;
      src.ownRole = [] { return std::optional<int64_t>(1); };
      src.currentPlayer = [this, pid] { return players.findById(pid); };
      // Together with the callbacks below this describes one match: the player stands in team
      // "ta", which plays "tb". Only "tb" has a name, so the card can read "Sommerturnier: Die
      // Schweinchen" just when the screen finds the other team of the match.
      db::Tournament t{};
      t.id = "t1";
      t.name = "Sommerturnier";
      t.status = 2;
      t.type = 2;
      src.headerTournaments = [t] { return std::vector<db::Tournament>{t}; };
      src.playerTournamentIds = [] { return QSet<QString>{"t1"}; };
      src.participants = [pid](const QString&) {
        TournamentWithPlayer e{};
        e.participant.playerId = pid;
        e.participant.teamId = QString("ta");
        return std::vector<TournamentWithPlayer>{e};
      };
      src.roundMatches = [](const QString&) {
        db::TournamentRoundMatch m{};
        m.roundNo = 1;
        m.teamAId = QString("ta");
        m.teamBId = QString("tb");
        return std::vector<db::TournamentRoundMatch>{m};
      };
      src.teamNames = [](const QString&) { return QHash<QString, QString>{{"tb", "Die Schweinchen"}}; };
      SeniorHomeScreen s(deps(), src);
      shootBoth(&s, QStringLiteral("SeniorHomeScreen"));
      EXPECT_EQ(s.cardSummaries(), QStringList{"Sommerturnier: Die Schweinchen"});
    }
    const auto& theme = currentAppTheme();
    // The table holds functions and not finished widgets, so each dialog's content is built when
    // its turn comes, in the theme of this round.
    for (const auto& [name, build] : std::vector<std::pair<QString, std::function<QWidget*()>>>{
             {"WhatsNewDialog", [&] { return buildWhatsNewContent(theme, nullptr, {}); }},
             {"WelcomeDialog", [&] { return buildWelcomeContent(theme, nullptr, {}, {}, {}); }},
             {"ModuleIntroDialog", [&] {
                return buildModuleIntroContent(
                    theme, kit::icons::lightbulb, "Helfer",
                    "Hier planst du Helferdienste: Tätigkeiten anlegen, Zeiten festlegen und "
                    "Mitglieder eintragen.",
                    {});
              }}}) {
      // The content has no parent that would delete it, so the pointer does. It also has no dialog
      // behind it here, hence the background fill; adjustSize gives it its natural size, which is
      // then used for the picture.
      std::unique_ptr<QWidget> w(build());
      w->setAutoFillBackground(true);
      w->adjustSize();
      shoot(w.get(), name, w->width(), w->height());
    }
    bool out = false;
    // The next round starts with the signed-out screens, so the end of the logout is awaited. The
    // cached logo is removed for the same reason: the plain login picture has to be without the
    // club's logo again.
    auth.logout([&] { out = true; });
    ASSERT_TRUE(waitUntil([&] { return out; }));
    prefs.remove(account::kCachedOrgLogoKey);
  }
  // The dark round comes last, so the light theme the suite started with is put back here.
  applyAppTheme(buildAppTheme(Brightness::light, UiPlatform::material));
}

TEST(AccountRegistration, InstallsTheGateScreensOfTheAccount) {
  kx::shell::GateScreens screens;
  wiring::registerAccountScreens(screens);
  using kx::shell::GateTarget;
  // Asks whether a factory is registered for these targets, without building a screen. The home
  // shell has to stay without one, since it is not an account screen.
  for (GateTarget t :
       {GateTarget::login, GateTarget::setup, GateTarget::onboarding, GateTarget::roleChooser, GateTarget::seniorHome})
    EXPECT_TRUE(screens.hasFactory(t)) << kx::shell::gateTargetName(t).toStdString();
  EXPECT_FALSE(screens.hasFactory(GateTarget::homeShell));
}

TEST(AccountRegistration, VoicePickerSpeaksThroughTheAccountVoiceService) {
  struct Engine : account::TextToSpeechEngine {
    // The service takes ownership of the engine and destroys it, so the calls are written to a
    // list outside it, which the test can still read afterwards.
    QStringList* calls;
    explicit Engine(QStringList* c) : calls(c) {}
    // Deliberately unsorted and with one English voice. The picker has to offer the German ones,
    // Austrian included, ordered by name: Anton before Berta.
    QVariant voices() override {
      return QVariantList{QVariantMap{{"name", "Berta"}, {"locale", "de-DE"}},
                          QVariantMap{{"name", "Anton"}, {"locale", "de-AT"}},
                          QVariantMap{{"name", "Eve"}, {"locale", "en-US"}}};
    }
    void stop() override { *calls << "stop"; }
    void setLanguage(const QString& l) override { *calls << "lang " + l; }
    void setSpeechRate(double) override {}
    void setVolume(double) override {}
    void setPitch(double) override {}
    void setVoice(const QString& n, const QString& l) override { *calls << "voice " + n + " " + l; }
    void speak(const QString& t) override { *calls << "speak " + t; }
  };
  struct Recognizer : account::SpeechRecognizer {
    int cancels = 0;
    void cancel() override { ++cancels; }
  } recognizer;
  QStringList calls;
  // The engine and the player are handed over, but the recognizer is passed by reference and stays
  // the test's own. That is why its counter can be read after the service is gone.
  auto picker = wiring::voicePickerService(std::make_unique<account::VoiceService>(
      std::make_unique<Engine>(&calls), recognizer, std::make_unique<account::AudioPlayer>("beeps")));
  QStringList names;
  for (const auto& v : picker->voices()) names << v.name + "/" + v.locale;
  EXPECT_EQ(names, QStringList({"Anton/de-AT", "Berta/de-DE"}));
  picker->speak("Probe", menus::Voice{"Anton", "de-AT"});
  EXPECT_TRUE(calls.contains("voice Anton de-AT"));
  // A voice must be set before the text is spoken to have an effect on it, so speak has to be the
  // last call recorded.
  EXPECT_EQ(calls.last(), "speak Probe");
  calls.clear();
  picker->speak("Probe", std::nullopt);
  EXPECT_TRUE(calls.contains("lang de-DE"));
  // Without a chosen voice the language alone is set. The blank in the searched text matches the
  // form in which setVoice records itself.
  EXPECT_FALSE(calls.join(",").contains("voice "));
  // Closing the picker destroys the service, which must cancel the recognizer. The count of
  // exactly one also shows that speaking twice before did not cancel it.
  picker.reset();  // the picker closed
  EXPECT_EQ(recognizer.cancels, 1);
}

namespace {
// A screen inside a shown window, so that its dialogs open as layers over it.
struct Hosted {
  // Held by value, so the window goes with the Hosted object and takes the screen with it. Screens
  // passed in must therefore be made with new and not deleted by the test.
  QWidget window;
  explicit Hosted(QWidget* screen, QSize size = {900, 640}) {
    auto* col = new QVBoxLayout(&window);
    col->setContentsMargins(0, 0, 0, 0);
    // Adding the screen to the layout makes it a child of the window, which then owns it.
    col->addWidget(screen);
    window.resize(size);
    window.show();
    window.activateWindow();
    // Key presses and focus need an active window, so the constructor waits for it. EXPECT is used
    // because the fatal ASSERT macros return from the function and cannot stand in a constructor.
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window, kx::test::patientMs()));
    kx::test::drainEvents();
  }
  // Looks for dialogs over this window and answers the last of the list, or null when none is
  // open. Tests use the null both to see that a dialog has closed and that none was opened.
  AppDialog* dialog() {
    const auto open = AppDialog::openDialogsOver(&window);
    return open.empty() ? nullptr : open.back();
  }
};
// The saving notes shown anywhere in the window, its dialogs included.
std::vector<kit::SavingNote*> shownSavingNotes(QWidget* window) {
  std::vector<kit::SavingNote*> out;
  // Searches the whole tree below the window. isVisible is also false when a parent is hidden, so
  // a note prepared inside a hidden part does not count.
  for (auto* n : window->findChildren<kit::SavingNote*>())
    if (n->isVisible()) out.push_back(n);
  return out;
}

// Every account screen and dialog whose save waits for the server says so in
// words while it waits, with its buttons disabled, takes no second press, and
// comes back once the answer is there. Each case holds the server's answers.
TEST_F(ScreensFixture, EverySaveThatWaitsForTheServerSaysSoUntilTheAnswer) {
  const QString pid = newPlayer("Max", "Muster");
  addUser("max", "max@club.test", 2, pid);
  addUser("neu", "neu@club.test", 0, std::nullopt, std::nullopt);
  access.procedures["join_organization_by_code"] = [](const Json&) -> Json { return Json(kOrg.toStdString()); };
  // Describes one save: how to build the screen, how to fill it in and which word must appear.
  // fill returns the button instead of pressing it, because the answers have to be held first.
  struct Case {
    const char* name;      // also the picture's name
    const char* signedIn;  // who is signed in first, or none
    std::function<QWidget*(AccountDeps)> make;
    // Fills in what the save needs and answers the button to press.
    std::function<QAbstractButton*(QWidget* screen, Hosted& host)> fill;
    const char* word;
  };
  const auto field = [](QWidget* w, const char* name) { return w->findChild<kit::LabeledField*>(name); };
  const std::vector<Case> cases = {
      {"LoginScreen_signingIn", nullptr, [](AccountDeps d) { return new LoginScreen(d); },
       [](QWidget* w, Hosted&) -> QAbstractButton* {
         auto* s = static_cast<LoginScreen*>(w);
         s->loginField()->edit()->setText("max@club.test");
         s->passwordField()->edit()->setText("secret");
         return s->signInButton();
       },
       "Anmeldung läuft …"},
      {"RegisterScreen_saving", nullptr, [](AccountDeps d) { return new RegisterScreen(d); },
       [](QWidget* w, Hosted&) -> QAbstractButton* {
         auto* s = static_cast<RegisterScreen*>(w);
         s->usernameField()->edit()->setText("ida");
         s->emailField()->edit()->setText("ida@club.test");
         s->passwordField()->edit()->setText("geheim1");
         s->repeatField()->edit()->setText("geheim1");
         return s->submitButton();
       },
       "Wird gespeichert …"},
      {"PasswordReset_sending", nullptr, [](AccountDeps d) { return new LoginScreen(d); },
       [field](QWidget* w, Hosted& host) -> QAbstractButton* {
         // The button to press is in the dialog and not on the screen, so it is looked for there.
         // If no dialog opened, null is returned and the check for the button fails in the loop.
         static_cast<LoginScreen*>(w)->forgotPassword();
         AppDialog* d = host.dialog();
         if (!d) return nullptr;
         field(d, "resetEmail")->edit()->setText("max@club.test");
         return d->findChild<QPushButton*>("sendLink");
       },
       "Wird gesendet …"},
      {"OnboardingScreen_joining", "neu", [](AccountDeps d) { return new OnboardingScreen(d, 1); },
       [](QWidget* w, Hosted&) -> QAbstractButton* {
         auto* s = static_cast<OnboardingScreen*>(w);
         s->codeField()->setText("ABC123");
         return s->joinButton();
       },
       "Beitritt läuft …"},
      {"ProfileScreen_saving", "max", [](AccountDeps d) { return new ProfileScreen(d); },
       [](QWidget* w, Hosted&) -> QAbstractButton* {
         auto* s = static_cast<ProfileScreen*>(w);
         s->currentPasswordField()->edit()->setText("secret");
         s->newPasswordField()->edit()->setText("abcdef");
         s->repeatPasswordField()->edit()->setText("abcdef");
         return s->saveButton();
       },
       "Wird gespeichert …"},
      {"SetupScreen_saving", nullptr, [](AccountDeps d) { return new SetupScreen(d); },
       [](QWidget* w, Hosted&) -> QAbstractButton* {
         auto* s = static_cast<SetupScreen*>(w);
         s->firstNameField()->edit()->setText("Eva");
         s->lastNameField()->edit()->setText("Chef");
         s->usernameField()->edit()->setText("eva");
         s->emailField()->edit()->setText("eva@club.test");
         s->passwordField()->edit()->setText("geheim1");
         s->repeatField()->edit()->setText("geheim1");
         return s->submitButton();
       },
       "Wird gespeichert …"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The fixture is shared by the cases, so the session and the user of the case before are
    // dropped first. The sign-in that follows still gets its answer at once, as holding starts
    // later.
    accounts.session.reset();
    auth.logout();
    if (c.signedIn) signInAs(c.signedIn);
    AccountDeps d = deps();
    // This answer and the one about the administrator are put into the same list as the fake's
    // own, so the loop can wait for them and release them in one way, whichever screen is being
    // tested.
    d.sendPasswordReset = [this](const QString&, std::function<void(std::exception_ptr)> done) {
      accounts.held.push_back([done] { done(nullptr); });
    };
    d.clubHasAdministrator = [this](std::function<void(bool)> done) {
      accounts.held.push_back([done] { done(false); });
    };
    QWidget* screen = c.make(d);
    Hosted host(screen, {800, 540});
    // A guarded pointer, which turns null if the button is deleted, for example together with a
    // dialog that closes.
    QPointer<QAbstractButton> press = c.fill(screen, host);
    ASSERT_NE(press, nullptr);
    // Holding starts after the form is filled and before the press, so the first thing the save
    // asks is already kept waiting.
    accounts.deferAnswers = true;
    access.holdCalls = true;
    QTest::mouseClick(press, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !accounts.held.empty(); }));
    const auto notes = shownSavingNotes(&host.window);
    // Exactly one note: none would leave the member without a word, two would mean that a dialog
    // and the screen behind it both speak.
    ASSERT_EQ(notes.size(), 1u) << "one word while the save waits";
    EXPECT_EQ(notes.front()->text(), QString::fromUtf8(c.word));
    // The word shows whole, at the smallest window and (made larger) a large one.
    for (const QSize size : {QSize(800, 540), QSize(1280, 800)}) {
      // The window is resized while the save is still waiting, so the note is checked in the
      // narrow layout and again after a change of size.
      host.window.resize(size);
      kx::test::drainEvents();
      kx::test::settleAnimations();  // as a member sees it, the entrance played
      const QStringList faults = kx::test::savingNoteFaults(&host.window);
      EXPECT_TRUE(faults.isEmpty()) << size.width() << "x" << size.height() << "\n"
                                    << faults.join(QStringLiteral("\n")).toStdString();
      kx::testing::saveScreenshot(&host.window, QString::fromLatin1(c.name), false);
    }
    EXPECT_FALSE(press->isEnabled()) << "greyed with the word";
    const size_t held = accounts.held.size();
    // Tries both ways of pressing, with a mouse event and with a direct click(). Neither may add a
    // request to those held.
    QTest::mouseClick(press, Qt::LeftButton);
    press->click();
    kx::test::drainEvents();
    EXPECT_EQ(accounts.held.size(), held) << "a second press saved again";
    // The answers come (each may ask the next thing of the server).
    accounts.deferAnswers = false;
    // Holding ends before the release, so what a released answer asks next is answered directly
    // and the loop below can empty the list.
    access.holdCalls = false;
    while (!accounts.held.empty()) accounts.release();
    ASSERT_TRUE(waitUntil([&] { return shownSavingNotes(&host.window).empty(); }));
  }
}

// Both first screens work from the keyboard: Enter in the set-up form's last
// field sends it, Tab reaches each role card (with a ring) and Enter chooses.
TEST_F(ScreensFixture, SetupAndRoleChooserByKeyboard) {
  {
    auto* s = new SetupScreen(deps());
    Hosted host(s, {800, 540});
    // All fields are empty, so the message at the first name proves that the form was sent,
    // although the key was pressed in the last field.
    QTest::keyClick(s->repeatField()->edit(), Qt::Key_Return);
    EXPECT_EQ(s->firstNameField()->error(), "Pflichtfeld") << "Enter in the last field sends the form";
  }
  addUser("chef", "chef@club.test", 1);
  signInAs("chef");
  auto* chooser = new RoleChooserScreen(deps(), [] { return 9; });
  Hosted host(chooser, {800, 540});
  QWidget* card = chooser->findChild<QWidget*>(QStringLiteral("roleCard2"));
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->focusPolicy(), Qt::StrongFocus);
  // The reason says that the focus came by Tab, as it would for someone using the keyboard.
  card->setFocus(Qt::TabFocusReason);
  ASSERT_TRUE(waitUntil([&] { return card->hasFocus(); }));
  // The picture with the ring is kept, then the focus goes to another card and the same card is
  // pictured again. Any difference must come from the focus, as nothing else about the card was
  // touched.
  const QImage ringed = card->grab().toImage();
  chooser->findChild<QWidget*>(QStringLiteral("roleCard1"))->setFocus(Qt::TabFocusReason);
  kx::test::drainEvents();
  EXPECT_NE(card->grab().toImage(), ringed) << "the focused card shows it";
  // The focus was moved away for the comparison, so it comes back before Enter is pressed. The
  // role stored must be the one of the card, 2.
  card->setFocus(Qt::TabFocusReason);
  QTest::keyClick(card, Qt::Key_Return);
  EXPECT_EQ(roleOverride, 2);
  EXPECT_TRUE(roleChosen);
}

}  // namespace

TEST_F(ScreensFixture, ProfileAsksOnlyAboutRealEdits) {
  const QString pid = newPlayer("Max", "Muster");
  addUser("max", "max@club.test", 2, pid);
  signInAs("max");
  int closes = 0;
  AccountDeps d = deps();
  // Counts the requests to close instead of removing the page, so the same screen can be used for
  // several attempts to leave.
  d.closePage = [&](QWidget*) { ++closes; };
  auto* s = new ProfileScreen(d);
  Hosted host(s);
  auto* back = s->findChild<QToolButton*>("backButton");
  ASSERT_NE(back, nullptr);
  // Typed and typed back: no edit, no question, no save.
  QTest::keyClicks(s->usernameField()->edit(), "x");
  EXPECT_TRUE(s->saveButton()->isEnabled());
  // The text is again what was loaded, so a comparison by value finds no change. A mere "was
  // touched" flag would keep the button enabled and ask a needless question on leaving.
  QTest::keyClick(s->usernameField()->edit(), Qt::Key_Backspace);
  EXPECT_FALSE(s->hasUnsavedChanges());
  EXPECT_FALSE(s->saveButton()->isEnabled());
  QTest::mouseClick(back, Qt::LeftButton);
  kx::test::drainEvents();
  EXPECT_EQ(host.dialog(), nullptr);
  EXPECT_EQ(closes, 1);
  // A real edit asks; "Verwerfen" closes.
  QTest::keyClicks(s->emailField()->edit(), "x");
  // The answer is queued before the click, so it runs from the event loop once the question is
  // open, even if the click does not return until the question is answered.
  QTimer::singleShot(0, [&] {
    AppDialog* q = host.dialog();
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->windowTitle(), "Ungespeicherte Änderungen");
    q->findChild<QPushButton*>("unsavedDiscard")->click();
  });
  QTest::mouseClick(back, Qt::LeftButton);
  kx::test::drainEvents();
  EXPECT_EQ(closes, 2);
  // The club row: shown, not editable; the logo box keeps its 56 px.
  auto* club = s->findChild<kit::LabeledField*>("clubField");
  EXPECT_TRUE(club->edit()->isReadOnly());
  EXPECT_EQ(club->edit()->focusPolicy(), Qt::NoFocus);
  EXPECT_EQ(s->findChild<QLabel*>("clubLogo")->size(), QSize(56, 56));
  // The password section's chevron turns with it.
  const QString closed = s->passwordChevron()->text();
  s->findChild<QPushButton*>("passwordToggle")->click();
  EXPECT_TRUE(s->passwordSectionOpen());
  EXPECT_NE(s->passwordChevron()->text(), closed);
  s->findChild<QPushButton*>("passwordToggle")->click();
  EXPECT_EQ(s->passwordChevron()->text(), closed);
}

TEST_F(ScreensFixture, SetupShowsThePlayerChoiceOnlyWithPlayersAndClearsMessagesOnTyping) {
  auto* s = new SetupScreen(deps());
  Hosted host(s, {800, 540});
  // The database has no player yet, so there is nothing to choose from and the heading and the
  // list stay hidden.
  EXPECT_FALSE(s->playerHeading()->isVisible());
  EXPECT_FALSE(s->playerChoice()->isVisible());
  QTest::mouseClick(s->submitButton(), Qt::LeftButton);
  EXPECT_EQ(s->firstNameField()->error(), "Pflichtfeld");
  EXPECT_EQ(s->usernameField()->error(), "Pflichtfeld");
  kx::test::drainEvents();
  // The messages lengthen the form; the button stays in view.
  QWidget* viewport = s->page()->scrollArea()->viewport();
  // The button's place is converted to the viewport's coordinates, because its position in the
  // form says nothing about what has been scrolled into view. The whole rectangle must lie inside.
  const QRect button(s->submitButton()->mapTo(viewport, QPoint()), s->submitButton()->size());
  EXPECT_TRUE(viewport->rect().contains(button))
      << button.y() << " " << viewport->height() << " " << s->page()->scrollArea()->verticalScrollBar()->value() << "/"
      << s->page()->scrollArea()->verticalScrollBar()->maximum();
  QTest::keyClicks(s->firstNameField()->edit(), "Greta");
  EXPECT_FALSE(s->firstNameField()->error());
  // Typing removes the message of the field typed in; the user name is still empty and keeps its
  // own.
  EXPECT_EQ(s->usernameField()->error(), "Pflichtfeld");
  newPlayer("Ida", "Ulm");
  // The player was added while the screen was open, so the choice has to appear by itself, without
  // the screen being built again.
  ASSERT_TRUE(waitUntil([&] { return s->playerHeading()->isVisible(); }));
  EXPECT_TRUE(s->playerChoice()->isVisible());
}

// The club may have got its administrator from another device since the
// setup was shown: the submit asks again and offers the sign-in instead.
TEST_F(ScreensFixture, SetupAsksAgainAtSubmitWhetherTheClubHasAnAdministrator) {
  for (const bool hasAdmin : {true, false}) {
    SCOPED_TRACE(hasAdmin);
    AccountDeps d = deps();
    int asked = 0, toSignIn = 0;
    d.clubHasAdministrator = [&](std::function<void(bool)> done) {
      ++asked;
      // The answer comes later, as from a server. Both values are captured by copy, since the
      // callback's parameter is gone by the time the timer fires.
      QTimer::singleShot(0, [done, hasAdmin] { done(hasAdmin); });
    };
    d.administratorCreated = [&] { ++toSignIn; };
    auto* s = new SetupScreen(d);
    Hosted host(s, {800, 540});
    bool started = false;
    // Remembers that the set-up was busy at some time. Polling busy() alone could miss a run that
    // starts and ends between two looks.
    QObject::connect(s->setup(), &account::FirstRunSetup::changed, s, [&] { started = started || s->setup()->busy(); });
    QTest::keyClicks(s->firstNameField()->edit(), "Greta");
    QTest::keyClicks(s->lastNameField()->edit(), "Berg");
    QTest::keyClicks(s->usernameField()->edit(), "greta");
    QTest::keyClicks(s->emailField()->edit(), "greta@club.test");
    QTest::keyClicks(s->passwordField()->edit(), "geheim1");
    QTest::keyClicks(s->repeatField()->edit(), "geheim1");
    QTest::mouseClick(s->submitButton(), Qt::LeftButton);
    if (hasAdmin) {
      ASSERT_TRUE(waitUntil([&] { return s->signInButton()->isVisible(); }));
      EXPECT_EQ(s->errorLabel()->text(),
                QStringLiteral("Der Verein hat inzwischen einen Administrator. Bitte melde dich an."));
      // With an administrator already there the set-up must not start at all, while the form stays
      // usable and the way to the sign-in is offered.
      EXPECT_FALSE(started);
      EXPECT_TRUE(s->submitButton()->isEnabled());
      QTest::mouseClick(s->signInButton(), Qt::LeftButton);
      EXPECT_EQ(toSignIn, 1);
    } else {
      ASSERT_TRUE(waitUntil([&] { return started; }));
      EXPECT_FALSE(s->signInButton()->isVisible());
    }
    // Both branches ask once: the question belongs to the submit and is not repeated.
    EXPECT_EQ(asked, 1);
  }
}

TEST_F(ScreensFixture, RegistrationWithATakenAddressSaysSignInInstead) {
  // The address is already taken by this account at the fake server, so the registration below is
  // refused there and not by a check of the fields.
  addUser("greta", "greta@club.test", 1);
  RegisterScreen s(deps());
  s.show();
  QTest::keyClicks(s.usernameField()->edit(), "neu");
  QTest::keyClicks(s.emailField()->edit(), "greta@club.test");
  QTest::keyClicks(s.passwordField()->edit(), "geheim");
  QTest::keyClicks(s.repeatField()->edit(), "geheim");
  s.submit();
  ASSERT_TRUE(waitUntil([&] { return !s.busy(); }));
  EXPECT_EQ(s.errorLabel()->text(), "Für diese E-Mail existiert bereits ein Konto. Bitte melde dich stattdessen an.");
}

TEST_F(ScreensFixture, UnknownUserNameAsksForTheEMailAndTheResetDialogKeepsABadAddress) {
  addUser("greta", "greta@club.test", 1);
  auto* s = new LoginScreen(deps());
  Hosted host(s);
  // No local user has this name, so the screen cannot find the account behind it. It asks for the
  // address, and the sign-in with that address works for the account added above.
  s->loginField()->edit()->setText("fremd");
  s->passwordField()->edit()->setText("secret");
  s->submit();
  ASSERT_TRUE(waitUntil([&] { return !s->busy(); }));
  EXPECT_EQ(s->errorLabel()->text(), "Die erste Anmeldung auf diesem Gerät geht nur mit der E-Mail-Adresse.");
  // The same account signs in with its address.
  s->loginField()->edit()->setText("greta@club.test");
  s->submit();
  ASSERT_TRUE(waitUntil([&] { return !s->busy(); }));
  EXPECT_TRUE(auth.currentUser().has_value());

  s->forgotPassword();
  AppDialog* reset = host.dialog();
  ASSERT_NE(reset, nullptr);
  QLineEdit* field = reset->findChild<kit::LabeledField*>("resetEmail")->edit();
  // The field takes the focus only after the dialog has opened, and the key presses below need it
  // there.
  ASSERT_TRUE(waitUntil([&] { return QApplication::focusWidget() == field; }));
  EXPECT_EQ(field->text(), "greta@club.test");  // the address of the login field
  field->clear();
  QTest::keyClicks(field, "kein-at");
  QTest::keyClick(field, Qt::Key_Return);
  kx::test::drainEvents();
  EXPECT_TRUE(reset->isVisible()) << "Enter with an unusable address closed the dialog";
  QTest::keyClick(field, Qt::Key_Escape);
  kx::test::drainEvents();
  EXPECT_EQ(host.dialog(), nullptr);
}

// The account whose changes wait on a shared device may never come back: the
// next member's refused sign-in offers to throw them away, says how many, and
// only once he agreed does his sign-in (with his password, as before) go
// ahead, throwing away exactly those.
TEST_F(ScreensFixture, ARefusalForAnotherAccountsChangesOffersToDiscardThem) {
  addUser("bob", "bob@club.test");
  OthersWaiting others;
  int64_t& waiting = others.waiting;
  int& checks = others.checks;
  std::vector<int64_t>& discarded = others.discarded;
  AccountDeps withUnsent = withOthersWaiting(others);
  for (const QSize size : {QSize(800, 540), QSize(1280, 800)}) {
    SCOPED_TRACE(size.width());
    // The window and the sign-in are made anew for each size, and the counters go back to their
    // starting values, so the numbers below are the same in both rounds.
    auth.logout();
    waiting = 3;
    checks = 0;
    discarded.clear();
    auto* s = new LoginScreen(withUnsent);
    Hosted host(s, size);
    s->loginField()->edit()->setText("bob");
    s->passwordField()->edit()->setText("secret");
    s->submit();
    ASSERT_TRUE(waitUntil([&] { return !s->busy(); }));
    EXPECT_TRUE(s->errorLabel()->text().contains("warten noch 3 Änderungen eines anderen Kontos"))
        << s->errorLabel()->text().toStdString();
    // Neither the app's user nor the server's session may remain: the password was right, but the
    // refused sign-in must leave nobody half signed in.
    EXPECT_FALSE(auth.currentUser());
    EXPECT_FALSE(accounts.session);
    ASSERT_TRUE(s->discardOthersButton()->isVisible());
    EXPECT_EQ(s->discardOthersButton()->text(), "Änderungen des anderen Kontos verwerfen …");
    kx::test::settleAnimations();
    // Scrolled to, on the small window too.
    EXPECT_FALSE(s->discardOthersButton()->visibleRegion().isEmpty());
    EXPECT_TRUE(kx::test::layoutFaults(&host.window).isEmpty())
        << kx::test::layoutFaults(&host.window).join("\n").toStdString();
    kx::testing::saveScreenshot(&host.window, QStringLiteral("LoginScreen-others-waiting"), false);

    // Cancelled: nothing thrown away, the offer stays.
    QTest::mouseClick(s->discardOthersButton(), Qt::LeftButton);
    AppDialog* d = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (d = host.dialog()) && d->isVisible(); }));
    EXPECT_EQ(d->objectName(), "DiscardOthersDialog");
    QString message;
    // Joins the texts of the dialog's labels, so the check does not depend on which label holds
    // which sentence.
    for (auto* l : d->findChildren<QLabel*>()) message += l->text() + '\n';
    EXPECT_TRUE(message.contains("3 Änderungen eines anderen Kontos warten")) << message.toStdString();
    EXPECT_TRUE(message.contains("endgültig verloren")) << message.toStdString();
    kx::test::drainEvents();
    EXPECT_TRUE(kx::test::controlsOutside(*d).isEmpty()) << kx::test::controlsOutside(*d).join("; ").toStdString();
    kx::testing::saveScreenshot(&host.window, QStringLiteral("DiscardOthersDialog"), false);
    d->findChild<QPushButton*>("CancelButton")->click();
    ASSERT_TRUE(waitUntil([&] { return host.dialog() == nullptr; }));
    // Still the one check of the first submit: opening the question and cancelling it does not ask
    // for the waiting changes again.
    EXPECT_EQ(checks, 1);
    EXPECT_TRUE(discarded.empty());
    EXPECT_EQ(waiting, 3);
    EXPECT_TRUE(s->discardOthersButton()->isVisible());

    // Other credentials are asked anew: the offer goes with a changed field.
    s->passwordField()->edit()->setText("secret!");
    // The agreement would count for the sign-in that was refused, so changed credentials take the
    // offer back. Putting the old password in again is not enough; it returns after another
    // refused submit.
    EXPECT_FALSE(s->discardOthersButton()->isVisible());
    s->passwordField()->edit()->setText("secret");
    s->submit();
    ASSERT_TRUE(waitUntil([&] { return !s->busy(); }));
    ASSERT_TRUE(s->discardOthersButton()->isVisible());

    QTest::mouseClick(s->discardOthersButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return (d = host.dialog()) && d->isVisible(); }));
    d->findChild<QPushButton*>("ConfirmDiscardButton")->click();
    ASSERT_TRUE(waitUntil([&] { return !s->busy() && host.dialog() == nullptr; }));
    // Asked again on the confirmed sign-in, thrown away, asked once more.
    EXPECT_EQ(checks, 4);
    EXPECT_EQ(discarded, std::vector<int64_t>{3});
    EXPECT_EQ(waiting, 0);
    ASSERT_TRUE(auth.currentUser());
    EXPECT_EQ(auth.currentUser()->username, "bob");
    EXPECT_FALSE(s->discardOthersButton()->isVisible());
    EXPECT_FALSE(s->errorLabel()->isVisible());
  }
}

// The register screen and the first-run setup sign the account they made in:
// held back by another account's waiting changes, they offer the same way on
// as the login screen, and going it signs in the account made, without
// making it again, throwing away exactly the changes named. The first-run
// setup stays until then (the gate is told only once the sign-in went ahead)
// and offers the sign-in of the account that made the changes too.
TEST_F(ScreensFixture, RegisterAndSetupOfferToDiscardAnotherAccountsChanges) {
  OthersWaiting others;
  int64_t& waiting = others.waiting;
  std::vector<int64_t>& discarded = others.discarded;
  int toSignIn = 0, closed = 0;
  AccountDeps withUnsent = withOthersWaiting(others);
  // The two ways in which these screens hand on are counted apart. The counters must stay at zero
  // until the sign-in has gone ahead.
  withUnsent.administratorCreated = [&] { ++toSignIn; };
  withUnsent.closePage = [&](QWidget*) { ++closed; };
  struct Case {
    QString screen;
    int64_t waiting;
    QString refusal, question;
  };
  // One waiting change and four, so both the singular and the plural wording are checked, in the
  // refusal and in the question.
  const std::vector<Case> cases = {
      {"RegisterScreen", 1, "wartet noch 1 Änderung eines anderen Kontos", "1 Änderung eines anderen Kontos wartet"},
      {"SetupScreen", 4, "warten noch 4 Änderungen eines anderen Kontos", "4 Änderungen eines anderen Kontos warten"}};
  int round = 0;
  for (const QSize size : {QSize(800, 540), QSize(1280, 800)}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.screen.toStdString() + " " + std::to_string(size.width()));
      auth.logout();
      waiting = c.waiting;
      discarded.clear();
      toSignIn = closed = 0;
      // Accounts made in earlier rounds stay at the fake server, so each of the four rounds needs
      // a name and an address of its own: neu1 to neu4.
      const QString name = QStringLiteral("neu%1").arg(++round);
      const size_t accountsBefore = accounts.accounts.size();
      QWidget* screen = nullptr;
      QLabel* error = nullptr;
      QPushButton* offer = nullptr;
      // The two screens have no common type for these parts, so the pointers and this function
      // give the steps below one form. The register screen answers for itself, the set-up through
      // its FirstRunSetup.
      std::function<bool()> busy;
      kit::LabeledField *username = nullptr, *email = nullptr;
      kit::PasswordField *password = nullptr, *repeat = nullptr;
      QPushButton* submit = nullptr;
      if (c.screen == "RegisterScreen") {
        auto* r = new RegisterScreen(withUnsent);
        screen = r;
        error = r->errorLabel();
        offer = r->discardOthersButton();
        busy = [r] { return r->busy(); };
        username = r->usernameField(), email = r->emailField();
        password = r->passwordField(), repeat = r->repeatField();
        submit = r->submitButton();
      } else {
        auto* st = new SetupScreen(withUnsent);
        screen = st;
        error = st->errorLabel();
        offer = st->discardOthersButton();
        busy = [st] { return st->setup()->busy(); };
        username = st->usernameField(), email = st->emailField();
        password = st->passwordField(), repeat = st->repeatField();
        submit = st->submitButton();
        st->firstNameField()->edit()->setText("Greta");
        st->lastNameField()->edit()->setText(name);
      }
      Hosted host(screen, size);
      username->edit()->setText(name);
      email->edit()->setText(name + "@club.test");
      password->edit()->setText("geheim1");
      repeat->edit()->setText("geheim1");
      QTest::mouseClick(submit, Qt::LeftButton);
      ASSERT_TRUE(waitUntil([&] { return offer->isVisible() && !busy(); }));
      EXPECT_TRUE(error->isVisible());
      EXPECT_TRUE(error->text().contains(c.refusal)) << error->text().toStdString();
      EXPECT_FALSE(auth.currentUser());
      EXPECT_FALSE(accounts.session);
      // The account was made although its sign-in was held back. That is why the way on must sign
      // in to this account and not send the form again, which would meet a taken address.
      EXPECT_EQ(accounts.accounts.size(), accountsBefore + 1);
      EXPECT_EQ(offer->text(), "Änderungen des anderen Kontos verwerfen …");
      EXPECT_EQ(toSignIn, 0) << "the gate was told before the sign-in went ahead";
      EXPECT_EQ(closed, 0);
      if (auto* st = qobject_cast<SetupScreen*>(screen)) {
        EXPECT_TRUE(st->signInButton()->isVisible());
      }
      kx::test::settleAnimations();
      // Scrolled to, whole, on the small window too.
      QScrollArea* area = nullptr;
      // Walks up from the button through its parents until one of them is a scroll area, so the
      // test need not know how either page is built.
      for (QWidget* p = offer; p && !area; p = p->parentWidget()) area = qobject_cast<QScrollArea*>(p);
      ASSERT_NE(area, nullptr);
      const QRect shown(offer->mapTo(area->viewport(), QPoint()), offer->size());
      EXPECT_TRUE(area->viewport()->rect().contains(shown)) << shown.y() << " " << area->viewport()->height();
      EXPECT_TRUE(kx::test::layoutFaults(&host.window).isEmpty())
          << kx::test::layoutFaults(&host.window).join("\n").toStdString();
      kx::testing::saveScreenshot(&host.window, c.screen + QStringLiteral("-others-waiting"), false);

      // Cancelled: nothing thrown away, the offer stays.
      QTest::mouseClick(offer, Qt::LeftButton);
      AppDialog* d = nullptr;
      ASSERT_TRUE(waitUntil([&] { return (d = host.dialog()) && d->isVisible(); }));
      EXPECT_EQ(d->objectName(), "DiscardOthersDialog");
      QString message;
      for (auto* l : d->findChildren<QLabel*>()) message += l->text() + '\n';
      EXPECT_TRUE(message.contains(c.question)) << message.toStdString();
      d->findChild<QPushButton*>("CancelButton")->click();
      ASSERT_TRUE(waitUntil([&] { return host.dialog() == nullptr; }));
      EXPECT_TRUE(discarded.empty());
      EXPECT_EQ(waiting, c.waiting);
      EXPECT_TRUE(offer->isVisible());
      EXPECT_FALSE(auth.currentUser());

      // Agreed: the account made signs in, made once.
      QTest::mouseClick(offer, Qt::LeftButton);
      ASSERT_TRUE(waitUntil([&] { return (d = host.dialog()) && d->isVisible(); }));
      d->findChild<QPushButton*>("ConfirmDiscardButton")->click();
      ASSERT_TRUE(waitUntil([&] { return !busy() && host.dialog() == nullptr && auth.currentUser(); }));
      EXPECT_EQ(discarded, std::vector<int64_t>{c.waiting});
      EXPECT_EQ(auth.currentUser()->username, name);
      // The same number as after the refusal: agreeing to discard did not make a second account.
      EXPECT_EQ(accounts.accounts.size(), accountsBefore + 1);
      EXPECT_FALSE(offer->isVisible());
      EXPECT_FALSE(error->isVisible());
      // The sum must be one, whichever way the screen uses: it hands on exactly once and does not
      // use both ways.
      EXPECT_EQ(toSignIn + closed, 1) << "the screen did not hand on after the sign-in";
    }
  }
}

// On the smallest window the account dialogs shrink their text to scroll, so
// that the tick box and the close button stand below it, not on it.
TEST(AccountDialogs, OnASmallWindowTheButtonsStayBelowTheText) {
  QTemporaryDir dir;
  PreferenceStore store(dir.filePath(QStringLiteral("prefs.json")));
  QWidget window;
  window.resize(800, 540);
  window.show();
  // Serves both dialogs. A failed ASSERT leaves this lambda and not the test, so the dialog's name
  // is added to the messages.
  const auto check = [&](const char* name) {
    AppDialog* d = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (d = AppDialog::current()) && d->isVisible(); })) << name;
    kx::test::drainEvents();
    const QWidget* surface = d->surface();
    auto* text = surface->findChild<QScrollArea*>();
    ASSERT_NE(text, nullptr) << name;
    // Text area and controls are all mapped to the dialog's surface, since rectangles from
    // different parents cannot be compared directly.
    const QRect textBox(text->mapTo(surface, QPoint()), text->size());
    for (const char* below : {"dontShowAgain", "closeButton"}) {
      auto* w = surface->findChild<QWidget*>(QString::fromLatin1(below));
      // A dialog may lack one of the two controls; what is not there is passed over.
      if (!w) continue;
      const QRect box(w->mapTo(surface, QPoint()), w->size());
      EXPECT_FALSE(box.intersects(textBox)) << name << " " << below;
      // QRect::bottom() is the last row inside the rectangle: a text area from 0 with a height of
      // 100 ends at 99, and a button starting right below it at 100 passes.
      EXPECT_GE(box.top(), textBox.bottom()) << name << " " << below;
    }
    EXPECT_TRUE(kx::test::controlsOutside(*d).isEmpty())
        << name << kx::test::controlsOutside(*d).join("; ").toStdString();
    d->finish(true);
    // Waits until the dialog is gone, because the next call finds its dialog through
    // AppDialog::current() and must not meet this one.
    ASSERT_TRUE(waitUntil([&] { return AppDialog::current() == nullptr; })) << name;
  };
  WhatsNewDialog::show(&window, store);
  check("WhatsNewDialog");
  WelcomeDialog::show(&window, store, {}, {});
  check("WelcomeDialog");
}

// The tick box of the what's-new and welcome dialogs is read when close is
// pressed, also on a second press before the dialog is gone; one closed by
// Escape records nothing and leaves nothing behind.
TEST(AccountDialogs, CloseReadsTheTickBoxOnEveryPressAndEscapeRecordsNothing) {
  struct Case {
    const char* name;
    std::function<void(QWidget*, PreferenceStore&)> show;
    QString suppressedKey;
  };
  const std::vector<Case> cases = {
      {"WhatsNew", [](QWidget* w, PreferenceStore& s) { WhatsNewDialog::show(w, s); }, WhatsNewState::kSuppressedKey},
      {"Welcome", [](QWidget* w, PreferenceStore& s) { WelcomeDialog::show(w, s, {}, {}); },
       WelcomeOnboarding::kSuppressedKey},
  };
  for (const auto& c : cases) {
    for (const bool byEscape : {false, true}) {
      // A new directory for each round, so a flag stored by the close button cannot be read in the
      // Escape round.
      QTemporaryDir dir;
      PreferenceStore store(dir.filePath(QStringLiteral("prefs.json")));
      QWidget window;
      window.resize(1280, 800);
      window.show();
      c.show(&window, store);
      AppDialog* d = nullptr;
      ASSERT_TRUE(waitUntil([&] { return (d = AppDialog::current()) && d->isVisible(); })) << c.name;
      auto* tick = d->findChild<QCheckBox*>(QStringLiteral("dontShowAgain"));
      auto* close = d->findChild<QPushButton*>(QStringLiteral("closeButton"));
      ASSERT_NE(tick, nullptr) << c.name;
      ASSERT_NE(close, nullptr) << c.name;
      // The box is ticked in both rounds. What differs is the way out, so a stored flag after
      // Escape could come only from the ticking itself or from the wrong way of closing.
      tick->setChecked(true);
      if (byEscape) {
        QTest::keyClick(d, Qt::Key_Escape);
      } else {
        close->click();
        close->click();  // before the dialog is deleted
      }
      ASSERT_TRUE(waitUntil([&] { return AppDialog::current() == nullptr; })) << c.name;
      // A key that was not stored counts as false. After the close button the flag must be true,
      // after Escape it must be missing or false.
      EXPECT_EQ(store.getBool(c.suppressedKey).value_or(false), !byEscape)
          << c.name << (byEscape ? " Escape" : " close");
    }
  }
}
