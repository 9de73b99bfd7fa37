// The account logic below the screens: known logins, sign-in across an e-mail
// change, the profile's save, first-run setup, onboarding, the data export and
// the notification settings.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>

#include "account/account_fakes.h"
#include "core/account/account_rules.h"
#include "core/account/data_export.h"
#include "core/account/first_run_setup.h"
#include "core/account/known_logins.h"
#include "core/account/notification_settings.h"
#include "core/account/onboarding.h"
#include "core/account/profile_save.h"
#include "core/account/sign_in.h"
#include "core/repositories/players_repository.h"
#include "core/repositories/users_repository.h"
#include "core/settings/preference_store.h"
#include "l10n/app_localizations.h"
#include "support/event_loop.h"
#include "support/temp_db.h"
#include "support/test_outputs.h"

using namespace kx;
using namespace kx::account;
using kx::test::waitUntil;

// Runs the account code against a temporary database, a preference file and fake backend accounts,
// so a test can compare what a call answers with what it left behind. One user exists twice, as a
// database row and as a backend account, tied by the same "auth-" id, and most fixture tests start
// by adding one and signing in. Sign-in and profile save answer through callbacks, which the
// helpers turn into return values by waiting on the event loop. Members are built in the order
// they stand, so the database and the fakes come before the services that take them.
struct AccountFixture : ::testing::Test {
  kx::test::CloudOn cloud;
  kx::test::TempDb db;
  QTemporaryDir dir;
  PreferenceStore prefs{dir.filePath("prefs.json")};
  auth::DbAuthUserLookup lookup{*db};
  kx::test::FakeAccounts accounts;
  kx::test::FakeAccess access{accounts};
  auth::AuthService auth{lookup, &accounts};
  UsersRepository users{*db, &access, [this] { return auth.currentUser(); }};
  PlayersRepository players{*db};

  // The ids are made from the user name as spelled, so names that differ in case give separate
  // rows and accounts. Passing no organisation stores NULL, which the onboarding test needs; the
  // default is a fixed organisation id.
  QString addUser(const QString& username, const QString& email, const QString& password = "secret",
                  std::optional<QString> org = QString("00000000-0000-0000-0000-000000000001")) {
    const QString id = QStringLiteral("u-") + username;
    const QString uid = QStringLiteral("auth-") + username;
    db->execute(
        "INSERT INTO users (id, organization_id, supabase_user_id, username, email, role, created_at, updated_at) "
        "VALUES (?, ?, ?, ?, ?, 0, '2026-01-01T00:00:00.000Z', '2026-01-01T00:00:00.000Z')",
        {id, org ? db::SqlValue(*org) : db::SqlValue(), uid, username, email});
    accounts.accounts.push_back({uid, email, password, std::nullopt});
    return id;
  }

  SignInDeps signInDeps() {
    // The struct holds plain pointers to fixture members and lambdas that capture the fixture, so
    // it must not outlive the test.
    SignInDeps d;
    d.auth = &auth;
    d.prefs = &prefs;
    d.findUserByLogin = [this](const QString& l) { return users.findByLogin(l); };
    d.findOrganization = [this](const QString& id) { return db->byId<db::Organization>(id); };
    // Waiting for the write here means the row already holds the new address when the callback
    // returns, so a test can read it right after the sign-in answers.
    d.updateRowEmail = [this](const db::User& u, const QString& email) {
      users.updateProfile(u.id, u.username, email, false).waitForFinished();
    };
    return d;
  }

  // Returns failed if no answer comes in time; the failed expectation then tells a timeout from a
  // real failed outcome.
  SignInOutcome signInAs(const QString& login, const QString& password) {
    std::optional<SignInResult> r;
    signIn(signInDeps(), login, password, [&](const SignInResult& x) { r = x; });
    EXPECT_TRUE(waitUntil([&] { return r.has_value(); }));
    return r ? r->outcome : SignInOutcome::failed;
  }

  // Needs a signed-in user, because the current user is dereferenced without a check. The text "no
  // answer" in the fallback marks a save whose callback did not come.
  ProfileSaveResult save(const ProfileEdits& e) {
    std::optional<ProfileSaveResult> r;
    ProfileSaveDeps d{&users, &auth, &accounts, &prefs};
    saveProfile(d, *auth.currentUser(), e, [&](const ProfileSaveResult& x) { r = x; });
    EXPECT_TRUE(waitUntil([&] { return r.has_value(); }));
    return r.value_or(ProfileSaveResult{ProfileSaveOutcome::failed, "no answer"});
  }

  // Reads the row afresh from the database, so it shows what was written rather than what the
  // session holds. The id must exist.
  db::User row(const QString& id) { return *db->byId<db::User>(id); }
};

namespace {

// With false the list comes back as stored, blank entries included, which KnownLoginsReading
// relies on when it expects " " to survive an update.
QStringList stored(const PreferenceStore& p) { return readKnownLogins(p, false); }

}  // namespace

TEST_F(AccountFixture, KnownLoginsAfterSignIns) {
  addUser("user1", "one@club.test");
  addUser("user2", "two@club.test");
  // Trimmed, newest first; an existing login moves to the front; case makes two entries.
  EXPECT_EQ(signInAs("user1 ", "secret"), SignInOutcome::signedIn);
  EXPECT_EQ(stored(prefs), QStringList{"user1"});
  // "User1" finds the same account as "user1", since the user name lookup ignores case, but it is
  // kept as a second entry because the list compares the text exactly.
  EXPECT_EQ(signInAs("User1", "secret"), SignInOutcome::signedIn);
  EXPECT_EQ(signInAs("two@club.test", "secret"), SignInOutcome::signedIn);
  EXPECT_EQ(signInAs("user1", "secret"), SignInOutcome::signedIn);
  EXPECT_EQ(stored(prefs), QStringList({"user1", "two@club.test", "User1"}));
  // A refusal changes nothing.
  EXPECT_EQ(signInAs("user1", "wrong"), SignInOutcome::refused);
  // A user name no row of this device knows: the first sign-in needs the address.
  EXPECT_EQ(signInAs("stranger", "secret"), SignInOutcome::unknownUserName);
  // Neither the wrong password nor the unknown name has added an entry: three logins before, three
  // after.
  EXPECT_EQ(stored(prefs).size(), 3);
  // A user name of two accounts here (two clubs' "Kassenwart", or names of
  // one club stored before case made them one) asks for the address instead
  // of taking either; each address still signs in.
  addUser("Kassenwart", "kasse@club-a.test");
  addUser("kassenwart", "kasse@club-b.test");
  // The second spelling equals neither stored name and has a trailing blank, so the ambiguity must
  // be found after trimming and without regard to case.
  for (const char* login : {"Kassenwart", "KASSENWART "}) {
    SCOPED_TRACE(login);
    EXPECT_EQ(signInAs(login, "secret"), SignInOutcome::ambiguousUserName);
  }
  EXPECT_EQ(signInAs("kasse@club-b.test", "secret"), SignInOutcome::signedIn);
  // An ambiguous name must not be remembered, even though one of its two accounts has since signed
  // in by address.
  EXPECT_FALSE(stored(prefs).contains("Kassenwart"));

  // Twenty are kept: the oldest goes.
  QStringList twenty;
  for (int i = 0; i < 20; ++i) twenty << QStringLiteral("old%1").arg(i);
  // Written straight into the store as a JSON array of strings, newest first, which makes old19
  // the oldest entry.
  prefs.setString(kKnownLoginsKey, QString::fromStdString(Json(std::vector<std::string>([&] {
                                                            std::vector<std::string> v;
                                                            for (auto& s : twenty) v.push_back(s.toStdString());
                                                            return v;
                                                          }()))
                                                              .dump()));
  // Twenty entries plus "new" would be 21, so old19 drops off the end and old18 becomes the last.
  rememberKnownLogin(prefs, "new");
  const QStringList after = stored(prefs);
  EXPECT_EQ(after.size(), 20);
  EXPECT_EQ(after.first(), "new");
  EXPECT_EQ(after.last(), "old18");
}

TEST_F(AccountFixture, KnownLoginsReading) {
  // A stored value of nullopt stands for a missing key, which is a different case from an empty
  // string; both must give an empty list.
  struct Case {
    std::optional<QString> stored;
    QStringList shown;
  };
  const std::vector<Case> cases = {
      {std::nullopt, {}},
      {QString(""), {}},
      {QString("not json"), {}},
      {QString(R"({"a":1})"), {}},
      {QString(R"(["a","b",3,"  ",null])"), {"a", "b"}},
  };
  for (const auto& c : cases) {
    if (c.stored) prefs.setString(kKnownLoginsKey, *c.stored);
    else prefs.remove(kKnownLoginsKey);
    QStringList shown;
    // Empty lookups are accepted, so this part checks the parsing alone. In the last case the
    // number, the blank string and the null are skipped one by one while "a" and "b" remain.
    for (const auto& k : loadKnownLogins(prefs, {}, {})) shown << k.login;
    EXPECT_EQ(shown, c.shown) << c.stored.value_or("<none>").toStdString();
  }
  // The update keeps blank entries as stored; an unreadable value starts a list of one.
  prefs.setString(kKnownLoginsKey, R"(["a"," "])");
  rememberKnownLogin(prefs, "c");
  EXPECT_EQ(stored(prefs), QStringList({"c", "a", " "}));
  // An object is valid JSON but not a list. It is replaced rather than extended, so the result
  // holds just "c".
  prefs.setString(kKnownLoginsKey, "{}");
  rememberKnownLogin(prefs, "c");
  EXPECT_EQ(stored(prefs), QStringList{"c"});

  // The avatar lookup ignores case; the field match does not.
  const QString pid = players.create(NewPlayer{"Ana", "Berg", "00000000-0000-0000-0000-000000000001"}).result();
  const QString uid = addUser("ana", "ana@club.test");
  // The avatar comes through two steps, login to user row and row to player, so the row must point
  // at the player before the list is loaded.
  db->execute("UPDATE users SET player_id = ? WHERE id = ?", {pid, uid});
  prefs.setString(kKnownLoginsKey, R"(["ANA","bob"])");
  const auto list = loadKnownLogins(
      prefs, [this](const QString& l) { return users.findByLogin(l); },
      [this](const QString& id) { return players.findById(id); });
  ASSERT_EQ(list.size(), 2u);
  ASSERT_TRUE(list[0].player);
  EXPECT_EQ(list[0].player->firstName, "Ana");
  // No row is called "bob". The entry still appears in the list, without a player.
  EXPECT_FALSE(list[1].player);
  // The typed text is trimmed before it is compared, then must match exactly: " ANA " finds the
  // entry "ANA", "ana" does not, although the avatar lookup treats them as the same user.
  EXPECT_NE(knownLoginFor(list, " ANA "), nullptr);
  EXPECT_EQ(knownLoginFor(list, "ana"), nullptr);
}

TEST_F(AccountFixture, CachedLogo) {
  // A real PNG is needed, because the cached value has to survive both the base64 step and the
  // image decoding to be returned.
  QImage img(8, 8, QImage::Format_RGB32);
  img.fill(Qt::red);
  QByteArray png;
  QBuffer buf(&png);
  buf.open(QIODevice::WriteOnly);
  img.save(&buf, "PNG");
  const QString logo = QString::fromLatin1(png.toBase64());
  const QString org = "00000000-0000-0000-0000-000000000001";
  db->execute("UPDATE organizations SET logo_data = ? WHERE id = ?", {logo, org});
  auto find = [this](const QString& id) { return db->byId<db::Organization>(id); };

  persistCachedOrgLogo(prefs, org, find);
  EXPECT_TRUE(loadCachedOrgLogo(prefs).has_value());
  // Without an organisation there is nothing to compare the cache with, so the logo from the last
  // one is kept.
  persistCachedOrgLogo(prefs, std::nullopt, find);  // no organisation: stays
  EXPECT_TRUE(loadCachedOrgLogo(prefs).has_value());
  db->execute("UPDATE organizations SET logo_data = NULL WHERE id = ?", {org});
  persistCachedOrgLogo(prefs, org, find);  // organisation without logo: removed
  // Checks the key itself, since loading would also return nothing if a broken value had been left
  // in place.
  EXPECT_FALSE(prefs.contains(kCachedOrgLogoKey));
  // The two values fail at different steps: the first is not base64, the second decodes cleanly to
  // bytes that are no image. Both must read as no logo.
  for (const QString& bad : {QString("%%%not base64"), QString::fromLatin1(QByteArray("no image").toBase64())}) {
    prefs.setString(kCachedOrgLogoKey, bad);
    EXPECT_FALSE(loadCachedOrgLogo(prefs).has_value()) << bad.toStdString();
  }
}

// While the backend waits for the new address to be confirmed, signing in by
// user name still works with the address that is still valid; after the
// confirmation the user name signs in with the new one and the row follows.
TEST_F(AccountFixture, UserNameSignInAcrossUnconfirmedEmailChange) {
  const QString id = addUser("mia", "old@club.test");
  ASSERT_EQ(signInAs("mia", "secret"), SignInOutcome::signedIn);

  // Empty password fields mean the password is not part of this save, so the address is the single
  // change sent.
  const auto r = save(ProfileEdits{"mia", "new@club.test", "", ""});
  EXPECT_EQ(r.outcome, ProfileSaveOutcome::saved) << r.failure.toStdString();
  EXPECT_EQ(accounts.emailChanges, 1);
  // The save counts as saved while the row keeps the old address. The new one is held in the
  // preferences under the user's id until a later sign-in finds it confirmed.
  EXPECT_EQ(row(id).email, "old@club.test");
  EXPECT_EQ(pendingEmailChange(prefs, id), "new@club.test");

  // Logging out forces the next sign-in to resolve the user name to an address again instead of
  // reusing the session.
  auth.logout();
  EXPECT_EQ(signInAs("mia", "secret"), SignInOutcome::signedIn);
  EXPECT_EQ(accounts.signIns.last(), "old@club.test");

  // Confirmation happens on the backend fake alone; the row still holds the old address here and
  // is brought up to date by the sign-in that follows.
  accounts.confirm("auth-mia");
  auth.logout();
  EXPECT_EQ(signInAs("mia", "secret"), SignInOutcome::signedIn);
  EXPECT_EQ(accounts.signIns.last(), "new@club.test");
  EXPECT_EQ(row(id).email, "new@club.test");
  // Once the row has followed, the pending entry must be gone, or later sign-ins would still treat
  // the change as open.
  EXPECT_FALSE(pendingEmailChange(prefs, id));
  EXPECT_EQ(signInAs("mia", "wrong"), SignInOutcome::refused);

  // A backend that takes the address at once: the row follows at once.
  accounts.confirmEmailChanges = false;
  ASSERT_EQ(signInAs("mia", "secret"), SignInOutcome::signedIn);
  EXPECT_EQ(save(ProfileEdits{"mia", "third@club.test", "", ""}).outcome, ProfileSaveOutcome::saved);
  EXPECT_EQ(row(id).email, "third@club.test");
  // With no confirmation to wait for, nothing is left pending, and the user name resolves through
  // the row alone.
  EXPECT_FALSE(pendingEmailChange(prefs, id));
  auth.logout();
  EXPECT_EQ(signInAs("mia", "secret"), SignInOutcome::signedIn);
}

// Another account's changes hold the sign-in back until the member agrees to
// throw them away: they go only for the password that signed in, only when
// as many wait as he was told of, and then the sign-in goes ahead.
TEST_F(AccountFixture, ASignInHeldBackByAnotherAccountsChangesGoesAheadOnlyByDiscardingThem) {
  addUser("bob", "bob@club.test");
  // Each case starts with three waiting changes; told is the number the member agreed to discard,
  // where 0 stands for not having been asked yet.
  struct Case {
    const char* name;
    const char* password;
    int64_t told;
    bool fileAgrees;  // the file still holds as many as told
    SignInOutcome outcome;
    int discards;
  };
  const std::vector<Case> cases = {
      {"not agreed", "secret", 0, true, SignInOutcome::othersWaiting, 0},
      {"told fewer than wait", "secret", 2, true, SignInOutcome::othersWaiting, 0},
      {"a wrong password", "wrong", 3, true, SignInOutcome::refused, 0},
      {"more came since", "secret", 3, false, SignInOutcome::othersWaiting, 0},
      {"agreed", "secret", 3, true, SignInOutcome::signedIn, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The last case ends signed in and others leave no user, so logging out first gives each round
    // the same starting point.
    auth.logout();
    int64_t waiting = 3;
    int discards = 0;
    // The check reads this round's counter by reference, so once the discard sets it to 0 the same
    // sign-in can pass.
    auth.setAccountCheck([&](const QString&) { return waiting; });
    SignInDeps d = signInDeps();
    d.discardOthers = [&](int64_t n) {
      // The discard must be asked for with the number that is really waiting. In the case told 2
      // of 3 it must not run at all, which the count of discards confirms.
      EXPECT_EQ(n, waiting);
      // Stands for changes that arrived between the check and the discard: the discard refuses,
      // nothing is thrown away, and the sign-in must stay held back.
      if (!c.fileAgrees) return false;
      ++discards;
      waiting = 0;
      return true;
    };
    std::optional<SignInResult> r;
    signIn(
        d, "bob", c.password, [&](const SignInResult& x) { r = x; }, c.told);
    ASSERT_TRUE(waitUntil([&] { return r.has_value(); }));
    EXPECT_EQ(r->outcome, c.outcome);
    EXPECT_EQ(discards, c.discards);
    EXPECT_EQ(auth.currentUser().has_value(), c.outcome == SignInOutcome::signedIn);
    // The backend session is checked as well as the local user, because a held-back or refused
    // sign-in must not leave the backend signed in.
    EXPECT_EQ(accounts.session.has_value(), c.outcome == SignInOutcome::signedIn);
    if (c.outcome == SignInOutcome::othersWaiting) {
      // The answer carries the current number, 3, even when the member was told 2, so a new
      // question can name the right count.
      EXPECT_EQ(r->waiting, 3);
      EXPECT_TRUE(r->failure.contains("unsent_changes_of_another_account")) << r->failure.toStdString();
    }
  }
}

TEST_F(AccountFixture, ProfileSave) {
  const QString id = addUser("max", "max@club.test");
  ASSERT_EQ(signInAs("max", "secret"), SignInOutcome::signedIn);

  // A wrong current password changes nothing, the profile included.
  auto r = save(ProfileEdits{"maxi", "max@club.test", "nope", "newpass"});
  EXPECT_EQ(r.outcome, ProfileSaveOutcome::wrongCurrentPassword);
  EXPECT_TRUE(access.passwordsSet.isEmpty());
  EXPECT_EQ(row(id).username, "max");

  r = save(ProfileEdits{"max", "max@club.test", "secret", "newpass"});
  EXPECT_EQ(r.outcome, ProfileSaveOutcome::saved);
  EXPECT_EQ(access.passwordsSet, QStringList{"newpass"});
  auth.logout();
  // Signing in again with the new password shows that the change reached the backend account and
  // not just the recorded call.
  EXPECT_EQ(signInAs("max", "newpass"), SignInOutcome::signedIn);

  // Blanks around the user name are no change; a change of case is; neither asks the backend.
  const auto before = row(id).updatedAt;
  EXPECT_EQ(save(ProfileEdits{"  max ", " max@club.test", "", ""}).outcome, ProfileSaveOutcome::saved);
  // An unchanged timestamp shows that no write took place; comparing the name alone would not tell
  // a skipped write from one that stored the same text.
  EXPECT_EQ(row(id).updatedAt, before);
  EXPECT_EQ(save(ProfileEdits{"Max", "max@club.test", "", ""}).outcome, ProfileSaveOutcome::saved);
  EXPECT_EQ(row(id).username, "Max");
  // The session must follow the row, otherwise screens would go on showing "max" until the next
  // sign-in.
  EXPECT_EQ(auth.currentUser()->username, "Max");
  EXPECT_EQ(accounts.emailChanges, 0);
}

TEST(AccountRules, PasswordFields) {
  const auto& de = AppLocalizations::forLanguage(Language::de);
  EXPECT_EQ(passwordLengthError("12345", de), "Mindestens 6 Zeichen.");
  // Six blanks pass, because the length is counted without trimming; a password may contain
  // blanks. The required check below does trim, so three blanks count as empty there.
  EXPECT_FALSE(passwordLengthError("      ", de));
  EXPECT_EQ(passwordRepeatError("secret", "secret ", de), "Passwörter stimmen nicht überein.");
  EXPECT_TRUE(passwordRepeatError("Secret", "secret", de));
  EXPECT_EQ(requiredError("   ", de), "Pflichtfeld");

  struct Case {
    const char *current, *next, *repeat;
    bool currentErr, nextErr, repeatErr;
  };
  // Three empty fields mean no password change and give no errors. As soon as one is filled the
  // others are judged: a lone repeat of "abc" flags the missing current password and the mismatch,
  // but puts no error on the empty new one.
  for (const Case& c : std::vector<Case>{{"", "", "", false, false, false},
                                         {"", "abcdef", "abcdef", true, false, false},
                                         {"x", "abcde", "abcde", false, true, false},
                                         {"x", "abcdef", "", false, false, true},
                                         {"", "", "abc", true, false, true}}) {
    const auto e = passwordChangeErrors(c.current, c.next, c.repeat, de);
    EXPECT_EQ(e.current.has_value(), c.currentErr) << c.next << "/" << c.repeat;
    EXPECT_EQ(e.next.has_value(), c.nextErr) << c.next;
    EXPECT_EQ(e.repeat.has_value(), c.repeatErr) << c.repeat;
  }
  // The texts are matched by fragments and without regard to case, so codes, English sentences and
  // German ones are all recognised.
  for (const char* dup : {"User already registered", "EMAIL_EXISTS", "ist schon VERGEBEN", "already", "email_taken"})
    EXPECT_TRUE(looksLikeDuplicateAccount(dup)) << dup;
  EXPECT_FALSE(looksLikeDuplicateAccount("network down"));
}

TEST(AccountRules, RolesAndGreeting) {
  // The user's own role comes first. Role 3 gets itself ahead of the five offered to role 1, while
  // role 6 has nothing to choose and gets an empty list.
  EXPECT_EQ(offeredSessionRoles(0), (std::vector<int>{0, 6}));
  EXPECT_EQ(offeredSessionRoles(1), (std::vector<int>{1, 2, 0, 6, 5}));
  EXPECT_EQ(offeredSessionRoles(3), (std::vector<int>{3, 1, 2, 0, 6, 5}));
  EXPECT_TRUE(offeredSessionRoles(6).empty());
  const auto& de = AppLocalizations::forLanguage(Language::de);
  const auto& en = AppLocalizations::forLanguage(Language::en);
  // The hours sit on the edges: 4 is still evening and 5 is morning, 11 has left the morning, and
  // 18 is evening again. An empty name gives no greeting at all.
  EXPECT_EQ(greeting("Ana", 4, de), "Guten Abend, Ana!");
  EXPECT_EQ(greeting("Ana", 5, de), "Guten Morgen, Ana!");
  EXPECT_EQ(greeting("Ana", 11, de), "Hallo, Ana!");
  EXPECT_EQ(greeting("Ana", 18, en), "Good evening, Ana!");
  EXPECT_EQ(greeting("", 9, de), "");
  // The same number has two labels: role 6 reads "Spieler" in the profile but "Senior" as a
  // session role, so the two functions are not interchangeable.
  EXPECT_EQ(de(profileRoleLabel(6)), "Spieler");
  EXPECT_EQ(de(sessionRoleLabel(6)), "Senior");
  EXPECT_EQ(en(profileRoleLabel(2)), "Tournament Director");
}

TEST_F(AccountFixture, FirstRunSetupCreatesAdminAndSignsInByUserName) {
  FirstRunSetup setup(players, users, auth);
  // The submit returns before the work is done; results such as the failure text may be read once
  // busy has gone back to false.
  auto run = [&](const SetupInput& in) {
    setup.submit(in);
    EXPECT_TRUE(waitUntil([&] { return !setup.busy(); }));
  };
  const auto playerCount = [&] { return db::toInt(db->select("SELECT COUNT(*) FROM players").scalar()); };

  // The account creation fails: the new player is taken back, and a retry makes one player.
  access.failSignUp = QString("network down");
  run(SetupInput{std::nullopt, " Eva ", "", "admin", "eva@club.test", "secret1"});
  EXPECT_EQ(setup.failure(), "network down");
  EXPECT_EQ(playerCount(), 0);
  access.failSignUp.reset();
  // The blanks around the first name, user name and address are there to be trimmed; the lookups
  // by "admin" and the stored "Eva" below depend on it.
  run(SetupInput{std::nullopt, " Eva ", "", " admin ", " eva@club.test ", "secret1"});
  EXPECT_TRUE(setup.failure().isEmpty()) << setup.failure().toStdString();
  EXPECT_FALSE(setup.signInRefused());
  EXPECT_EQ(playerCount(), 1);

  const auto u = users.findByLogin("admin");
  ASSERT_TRUE(u);
  EXPECT_EQ(u->role, 1);
  EXPECT_EQ(u->organizationId, kDefaultOrganizationId);
  EXPECT_EQ(u->email, "eva@club.test");
  const auto p = players.findById(*u->playerId);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->firstName, "Eva");
  EXPECT_EQ(p->lastName, "");
  ASSERT_TRUE(auth.currentUser());
  EXPECT_EQ(auth.currentUser()->id, u->id);
  EXPECT_EQ(accounts.signIns.last(), "eva@club.test");  // resolved from the user name
}

TEST_F(AccountFixture, FirstRunSetupReportsRefusedSignIn) {
  const QString existing = players.create(NewPlayer{"Olaf", "Ott", kDefaultOrganizationId}).result();
  FirstRunSetup setup(players, users, auth);
  // The backend refuses the new account's first sign-in (e.g. it waits for confirmation).
  accounts.deferAnswers = true;
  setup.submit(SetupInput{existing, "", "", "olaf", "olaf@club.test", "secret1"});
  ASSERT_TRUE(waitUntil([&] { return !accounts.held.empty(); }));
  accounts.accounts.clear();
  accounts.release();
  ASSERT_TRUE(waitUntil([&] { return !setup.busy(); }));
  EXPECT_TRUE(setup.signInRefused());
  EXPECT_EQ(db::toInt(db->select("SELECT COUNT(*) FROM players").scalar()), 1);  // the chosen one, no new
  // A refused sign-in does not undo the setup: the user row stays and is linked to the player that
  // was chosen.
  EXPECT_EQ(users.findByLogin("olaf")->playerId, existing);
}

TEST(Onboarding, RefusalTextsAndCodeFilter) {
  const std::vector<std::pair<QString, QString>> cases = {
      {"invalid_join_code", "Code unbekannt oder abgelaufen."},
      {"already_in_other_organization", "Du bist bereits einem anderen Verein zugeordnet."},
      {"not_authenticated", "Du bist nicht eingeloggt."},
      {"user_row_missing", "Profil noch nicht angelegt — bitte einen Moment warten und erneut versuchen."},
      {"cloud_disabled", "Die App läuft im lokalen Modus — Beitritt erfordert Cloud-Anbindung."},
      {"P0001: invalid_token", "Einladung unbekannt oder abgelaufen."},
      {"Cannot read timestamp from '0'", "Beitritt fehlgeschlagen. Die Einzelheiten stehen im Fehlerprotokoll."},
  };
  // The code is found inside longer text too, as "P0001: invalid_token" shows. A failure without a
  // known code gets the general sentence and not its raw text.
  for (const auto& [failure, text] : cases) EXPECT_EQ(onboardingErrorText(failure), text) << failure.toStdString();
  EXPECT_EQ(filterJoinCode("ab-12c"), "AB12C");
  // Codes are cut at six characters, so the trailing X is dropped.
  EXPECT_EQ(filterJoinCode("ab12cdX"), "AB12CD");
  // Upper-casing turns ß into SS, which then passes the filter, while Ä and Ö are dropped.
  // Filtering first would have left just "1".
  EXPECT_EQ(filterJoinCode("äö ß1"), "SS1");  // upper-cased before filtering
}

TEST_F(AccountFixture, OnboardingWaitsForTheOrganization) {
  const QString id = addUser("neu", "neu@club.test", "secret", std::nullopt);
  ASSERT_EQ(signInAs("neu", "secret"), SignInOutcome::signedIn);
  QStringList codes;
  int reloads = 0;
  OnboardingDeps deps;
  deps.auth = &auth;
  // A pause of one millisecond keeps the run of 25 reloads short.
  deps.pauseMs = 1;
  deps.joinByCode = [&](const QString& code) {
    codes << code;
    // The comparison is with the upper-case form, so the input " bad " reaches this branch only
    // after it has been trimmed and normalised.
    if (code == "BAD")
      return QtFuture::makeExceptionalFuture<QString>(std::make_exception_ptr(StateError("invalid_join_code")));
    return QtFuture::makeReadyFuture(QStringLiteral("org"));
  };
  deps.acceptByToken = [&](const QString&) {
    return QtFuture::makeExceptionalFuture<QString>(std::make_exception_ptr(StateError("user_row_missing")));
  };
  // The organisation is written after the second reload has been announced, so that reload has
  // already read the row without it and the third is the first to find it.
  QObject::connect(&auth, &auth::AuthService::changed, [&] {
    if (++reloads == 2)
      db->execute  // seen by the third reload
          ("UPDATE users SET organization_id = ? WHERE id = ?", {kDefaultOrganizationId, id});
  });
  OnboardingFlow flow(deps);
  QStringList notices;
  QObject::connect(&flow, &OnboardingFlow::joinedPendingSync, [&](const QString& m) { notices << m; });

  flow.submitCode("   ");
  EXPECT_EQ(flow.codeError(), "Bitte einen Code eingeben.");
  // A blank code is refused before the join is called, so no request is recorded.
  EXPECT_TRUE(codes.isEmpty());
  flow.submitToken("tok");
  ASSERT_TRUE(waitUntil([&] { return !flow.busy(); }));
  EXPECT_EQ(flow.tokenError(), "Profil noch nicht angelegt — bitte einen Moment warten und erneut versuchen.");
  EXPECT_EQ(flow.codeError(), "");  // a join clears both
  flow.submitCode(" bad ");
  ASSERT_TRUE(waitUntil([&] { return !flow.busy(); }));
  EXPECT_EQ(flow.codeError(), "Code unbekannt oder abgelaufen.");

  // Earlier steps may have reloaded the user as well, so the count restarts here to make the
  // organisation arrive on this join's second reload.
  reloads = 0;
  flow.submitCode("ab12cd");
  ASSERT_TRUE(waitUntil([&] { return !flow.busy(); }));
  EXPECT_EQ(codes.last(), "AB12CD");
  EXPECT_EQ(flow.refreshRounds(), 3);
  EXPECT_TRUE(notices.isEmpty());
  EXPECT_EQ(auth.currentUser()->organizationId, kDefaultOrganizationId);

  // Never arriving: 25 reloads, then the notice; the screen stays usable.
  db->execute("UPDATE users SET organization_id = NULL WHERE id = ?", {id});
  // The session still holds the organisation from the last join, so it must be reloaded after the
  // row is cleared.
  auth.refresh();
  // Starting this far below 2 keeps the handler from writing the organisation again during the 25
  // reloads.
  reloads = -1000;
  flow.submitCode("ab12cd");
  ASSERT_TRUE(waitUntil([&] { return !flow.busy(); }));
  EXPECT_EQ(flow.refreshRounds(), 25);
  EXPECT_EQ(notices, QStringList{"Beigetreten — wird synchronisiert…"});
}

TEST(DataExport, DocumentAsListed) {
  db::User u{};
  u.id = "u1";
  u.username = "mia";
  u.email = "mia@club.test";
  u.role = 6;
  // Milliseconds here and microseconds in the player's timestamp below: the export must write each
  // with the digits it came with.
  u.createdAt = Timestamp::parseIso(u"2026-01-02T03:04:05.123Z").value();
  db::Organization org{};
  org.id = "o1";
  org.name = "Velmora";
  db::Player p{};
  p.id = "p1";
  p.firstName = "Mia";
  p.lastName = "Öz";
  p.email = QString("p@club.test");
  p.active = true;
  p.createdAt = Timestamp::parseIso(u"2026-01-02T03:04:05.123456Z").value();
  PlayerActivity a{3, 2, 1, Timestamp::parseIso(u"2026-02-03T10:00:00.000Z")};
  // Half past midnight at +01:00 is 23:30 UTC on the day before, so the expected text shows that
  // the export time is converted to UTC.
  const Timestamp now = Timestamp::parseIso(u"2026-03-01T00:30:00.000+01:00").value();
  const auto& de = AppLocalizations::forLanguage(Language::de);
  const QByteArray text = encodePersonalData(personalDataDocument(u, de(profileRoleLabel(u.role)), org, p, a, now));
  // Compared byte for byte, so the key order, the two-space indent, the unescaped Ö and the
  // explicit null for unset fields are all part of the format. Adding or moving a field means
  // changing this text.
  const QByteArray expected = R"({
  "exportedAt": "2026-02-28T23:30:00.000Z",
  "app": "Kugelix",
  "account": {
    "id": "u1",
    "username": "mia",
    "email": "mia@club.test",
    "role": "Spieler",
    "createdAt": "2026-01-02T03:04:05.123Z"
  },
  "organization": {
    "id": "o1",
    "name": "Velmora"
  },
  "player": {
    "id": "p1",
    "firstName": "Mia",
    "lastName": "Öz",
    "nickname": null,
    "email": "p@club.test",
    "phone": null,
    "gender": null,
    "active": true,
    "createdAt": "2026-01-02T03:04:05.123456Z"
  },
  "activity": {
    "games": 3,
    "wins": 2,
    "runningTournaments": 1,
    "lastGameAt": "2026-02-03T10:00:00.000Z"
  }
})";
  EXPECT_EQ(text, expected);
  // The first bytes must be the JSON itself, with no byte order mark in front.
  EXPECT_FALSE(text.startsWith("\xEF\xBB\xBF"));
  kx::testing::keepExport(text, personalDataFileName(QDate(2026, 2, 28)));

  const auto& en = AppLocalizations::forLanguage(Language::en);
  // Missing parts stay in the document as null instead of being left out, so a reader finds the
  // same top-level keys in both documents.
  const Json bare =
      personalDataDocument(u, en(profileRoleLabel(u.role)), std::nullopt, std::nullopt, std::nullopt, now);
  EXPECT_EQ(bare["account"]["role"], "Player");
  EXPECT_TRUE(bare["organization"].is_null());
  EXPECT_TRUE(bare["player"].is_null());
  EXPECT_TRUE(bare["activity"].is_null());
  EXPECT_EQ(personalDataFileName(QDate(2026, 3, 1)), "kugelix-export-2026-03-01.json");
}

TEST(NotificationSettings, SwitchesWriteAtOnceAndSurviveARestart) {
  QTemporaryDir dir;
  const auto opts = db::AppDatabase::localOnly(dir.path());
  QString pid;
  {
    db::AppDatabase d(opts);
    d.open();
    PlayersRepository repo(d);
    pid = repo.create(NewPlayer{"Ida", "Ulm", "00000000-0000-0000-0000-000000000001"}).result();
    // NULL stands for a setting nobody has touched. The expectations that follow require it to
    // read as switched on and shown.
    d.execute(
        "UPDATE players SET notif_internal_enabled = NULL, notif_email_enabled = NULL, "
        "notif_internal_muted_kinds = NULL, notif_email_muted_kinds = NULL, events_opt_out = NULL, "
        "challenge_opt_out = NULL WHERE id = ?",
        {pid});
    auto p = *repo.findById(pid);
    NotificationView v(p);
    EXPECT_TRUE(v.masterOn(NoticeChannel::internal) && v.masterOn(NoticeChannel::email));
    EXPECT_TRUE(v.eventsShown() && v.challengesShown());
    for (int k : internalNotificationKinds()) EXPECT_TRUE(v.kindOn(NoticeChannel::internal, k)) << k;

    // The mask has one bit per muted kind. From NULL, muting 1 gives 2, muting 0 gives 3, unmuting
    // 1 leaves 1, and muting 14 adds 16384 for 16385.
    const std::vector<std::tuple<int, bool, int64_t>> steps = {
        {1, true, 2}, {0, true, 3}, {1, false, 1}, {14, true, 1 | (1 << 14)}};
    for (const auto& [kind, mute, mask] : steps) {
      // The player is read again for each step so that the next change starts from the mask just
      // stored.
      toggleNotificationKind(repo, *repo.findById(pid), NoticeChannel::internal, kind, mute);
      EXPECT_EQ(repo.findById(pid)->notifInternalMutedKinds, mask) << kind;
    }
    // The channels keep separate masks: muting kind 1 for e-mail stores 2 there and leaves the
    // internal 16385 as it is.
    toggleNotificationKind(repo, *repo.findById(pid), NoticeChannel::email, 1, true);
    setNotificationMaster(repo, pid, NoticeChannel::internal, false);
    setEventsShown(repo, pid, false);
    p = *repo.findById(pid);
    NotificationView off(p);
    // Kind 4 was never muted; it is off because the master switch overrides the kinds. The mask
    // underneath is kept for when the master comes back.
    EXPECT_FALSE(off.kindOn(NoticeChannel::internal, 4));
    EXPECT_EQ(off.mask(NoticeChannel::internal), 1 | (1 << 14));
    EXPECT_TRUE(off.kindOn(NoticeChannel::email, 0));
    EXPECT_FALSE(off.kindOn(NoticeChannel::email, 1));
  }
  // The first database has been closed by the end of the block, so what is read here came from the
  // files in the directory.
  db::AppDatabase again(opts);
  again.open();
  PlayersRepository repo(again);
  const auto p = *repo.findById(pid);
  EXPECT_EQ(p.notifInternalEnabled, false);
  EXPECT_EQ(p.notifEmailEnabled, std::nullopt);  // untouched
  EXPECT_EQ(p.notifInternalMutedKinds, 1 | (1 << 14));
  EXPECT_EQ(p.notifEmailMutedKinds, 2);
  // The switch says shown but the column says opted out, so storing false for the one writes true
  // to the other.
  EXPECT_EQ(p.eventsOptOut, true);
  EXPECT_EQ(p.challengeOptOut, std::nullopt);
  setNotificationMaster(repo, pid, NoticeChannel::internal, true);
  const auto back = *repo.findById(pid);
  EXPECT_TRUE(NotificationView(back).kindOn(NoticeChannel::internal, 4));
  // Turning the master on again restores the earlier choices: bit 0 is still set, so kind 0 stays
  // muted while kind 4 is back.
  EXPECT_FALSE(NotificationView(back).kindOn(NoticeChannel::internal, 0));
}
