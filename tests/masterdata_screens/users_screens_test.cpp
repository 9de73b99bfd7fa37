// The users tab, the permission matrix and user editing on a real database,
// with the backend replaced where an account is created.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

#include "core/repositories/users_repository.h"
#include "l10n/shared_texts.h"
#include "l10n/texts/club_admin_texts.h"
#include "core/sync/sync_config.h"
#include "features/masterdata/permission_matrix_screen.h"
#include "features/masterdata/quick_add_users_dialog.h"
#include "features/masterdata/user_edit_screen.h"
#include "features/masterdata/users_tab.h"
#include "shared/widgets/motion.h"
#include "masterdata/fake_backend.h"
#include "masterdata_screens/md_fixture.h"
#include "shared/widgets/kugelix_snack_bar.h"
#include "shared/widgets/module_permission_editor.h"
#include "shared/widgets/scroll_aware_fab.h"
#include "shared/widgets/search_field.h"
#include "shared/text/form_rules.h"
#include "support/test_outputs.h"
#include "support/languages.h"

using namespace kx;
using namespace kx::masterdata;
using kx::test::drainEvents;
using kx::test::waitUntil;

namespace {

using kx::test::de;

// Builds a list entry in memory, with no database behind it. The name doubles as the id, so a test
// can compare ids and still read who was meant. The player is attached to the entry alone; the
// account's own player link stays unset.
UserWithPlayer uwp(const QString& name, const QString& email, int role, std::optional<db::Player> player = {}) {
  UserWithPlayer u;
  u.user.id = name;
  u.user.username = name;
  u.user.email = email;
  u.user.role = role;
  u.player = std::move(player);
  return u;
}

// Plain rule functions, called without fixture, widgets or database, so a failure here points at
// the rule and not at a screen.
TEST(UsersRules, FilterCountsAndRoles) {
  db::Player meier;
  meier.id = QStringLiteral("p");
  meier.firstName = QStringLiteral("Hans");
  meier.lastName = QStringLiteral("Meier");
  const std::vector<UserWithPlayer> users{uwp("anna", "anna@club.de", 1), uwp("x1", "k.meier@club.de", 0),
                                          uwp("x2", "x2@club.de", 0, meier), uwp("senior", "s@club.de", 6),
                                          uwp("bert", "bert@club.de", 2)};
  // The role is optional because 0 is a real role: no value means no role filter, 0 means players
  // alone.
  struct Case {
    const char* query;
    std::optional<int> role;
    QStringList ids;
  } cases[] = {
      {"", std::nullopt, {"anna", "x1", "x2", "senior", "bert"}},
      {" MEIER ", std::nullopt, {"x1", "x2"}},  // e-mail and the linked player's name
      {"admin", std::nullopt, {}},              // never the role's name
      {"", 0, {"x1", "x2"}},
      {"meier", 0, {"x1", "x2"}},
      {"anna", 2, {}},
  };
  // Text and role have to match together. "anna" with role 2 finds nobody: the text fits anna, but
  // her role is 1.
  for (const auto& k : cases) {
    QStringList ids;
    for (const auto& u : users)
      if (userMatches(u, QString::fromUtf8(k.query), k.role)) ids << u.user.id;
    EXPECT_EQ(ids, k.ids) << k.query;
  }
  // The first number is how many are shown, the second how many there are. Equal numbers give the
  // short form; 3 of 12 gives "3 von 12", and 0 of 12 still names both.
  EXPECT_EQ(usersCountLine(12, 12, de()), QStringLiteral("12 Benutzer"));
  EXPECT_EQ(usersCountLine(1, 1, de()), QStringLiteral("1 Benutzer"));
  EXPECT_EQ(usersCountLine(3, 12, de()), QStringLiteral("3 von 12 Benutzern"));
  EXPECT_EQ(usersCountLine(0, 12, de()), QStringLiteral("0 von 12 Benutzern"));
  EXPECT_EQ(usersCountLine(2, 2, AppLocalizations::forLanguage(Language::en)), QStringLiteral("2 users"));
  // Pairs of role and head count, in the order 0, 6, 2, 1 and not by number or by first
  // appearance. The five users have roles 1, 0, 0, 6 and 2, so role 0 counts two, and roles nobody
  // holds get no pair.
  const auto counts = roleCounts(users);
  EXPECT_EQ(counts, (std::vector<std::pair<int, int>>{{0, 2}, {6, 1}, {2, 1}, {1, 1}}));
  EXPECT_EQ(roleIcon(6), roleIcon(0));
  EXPECT_NE(roleIcon(1), roleIcon(0));

  // The argument is the role of whoever is choosing. Role 3 is offered to a role 3 account and not
  // to an admin; an unknown chooser gets the admin's list.
  EXPECT_EQ(offeredRoles(1), (std::vector<int>{0, 6, 2, 1, 4, 5}));
  EXPECT_EQ(offeredRoles(3), (std::vector<int>{0, 6, 2, 1, 3, 4, 5}));
  EXPECT_EQ(offeredRoles(std::nullopt), (std::vector<int>{0, 6, 2, 1, 4, 5}));

  // matrix: no scoreboard or senior accounts, user names in lower case
  QStringList names;
  // Of the four, roles 5 and 6 drop out. "Bert" comes in first but has to leave second: a plain
  // comparison of characters would put the capital B before the small a.
  for (const auto& u :
       matrixUsers({uwp("Bert", "b", 0), uwp("tafel", "t", 5), uwp("anna", "a", 4), uwp("senior", "s", 6)}))
    names << u.user.username;
  EXPECT_EQ(names, (QStringList{"anna", "Bert"}));
}

// Failures arrive as free text, so the rows wrap the telling words in different prefixes and, in
// the first row, in capitals. Where two words occur in one text, the order of the checks decides
// which message the user sees.
TEST(UsersRules, FriendlyErrorsPasswordsAndDescriptions) {
  const struct {
    const char* failure;
    QString expected;
  } cases[] = {
      {"AuthApiError: User already REGISTERED", QStringLiteral("Diese E-Mail-Adresse ist bereits vergeben.")},
      {"Bad state: user_already_exists", QStringLiteral("Diese E-Mail-Adresse ist bereits vergeben.")},
      {"Database error saving new user", de()(texts::clubAdmin::errServerDb)},
      {"SocketException: Failed", de()(texts::clubAdmin::errNoConnection)},
      {"network down, weak_password", de()(texts::clubAdmin::errNoConnection)},  // the first row wins
      {"weak_password", QStringLiteral("Mindestens 6 Zeichen.")},
      {"something else", QStringLiteral("Das Konto konnte nicht angelegt werden. Bitte erneut versuchen.")},
      // What the server says of a new user's names, with what to do.
      {"Bad state: username_taken",
       QStringLiteral("Dieser Benutzername ist bereits vergeben. Bitte wähle einen anderen Benutzernamen.")},
      {"Bad state: name_taken", de()(texts::clubAdmin::nameLooksLikeAnother)},
      {"Bad state: invalid_name", de()(texts::shared::errInvalidName)},
      {"Bad state: player_already_linked", de()(texts::clubAdmin::playerAlreadyLinked)},
  };
  for (const auto& k : cases) EXPECT_EQ(userFriendlyError(QString::fromUtf8(k.failure), de()), k.expected) << k.failure;
  // An edit that failed says so: nothing was being created.
  EXPECT_EQ(userFriendlyError(QStringLiteral("something else"), de(), true),
            QStringLiteral("Die Änderungen konnten nicht gespeichert werden. Bitte erneut versuchen."));
  // The flag for an edit changes the fallback sentence; a failure with a message of its own, like
  // the missing connection, reads the same in both cases.
  EXPECT_EQ(userFriendlyError(QStringLiteral("SocketException: Failed"), de(), true),
            de()(texts::clubAdmin::errNoConnection));
  // The limit lies between five and six characters. An empty result means the password is
  // accepted, and the text is not trimmed before counting.
  EXPECT_EQ(passwordError(QStringLiteral("12345"), de()), QStringLiteral("Mindestens 6 Zeichen."));
  EXPECT_FALSE(passwordError(QStringLiteral("123456"), de()));
  EXPECT_FALSE(passwordError(QStringLiteral("      "), de()));  // blanks count
  // A role number without a text of its own, here 9, falls back to the description of role 0.
  EXPECT_EQ(roleDescription(9, de()), roleDescription(0, de()));
  EXPECT_EQ(roleDescription(3, de()), QStringLiteral("Plattform-Betreiber: verwaltet alle Organisationen."));
  // No overrides encode to no value at all, so the column is left empty instead of holding "{}". A
  // filled map has to survive encoding and decoding unchanged.
  EXPECT_FALSE(encodeModuleOverrides({}));
  EXPECT_EQ(moduleOverridesOf(encodeModuleOverrides({{QStringLiteral("venues"), 2}})),
            (QHash<QString, int>{{QStringLiteral("venues"), 2}}));
}

TEST(UsersRules, QuickAddRowsNamesAndSummary) {
  // The entry's fields are nickname, first name, last name and e-mail. Nickname or first name
  // satisfies the name rule, a last name alone does not. A blank address is missing but not
  // invalid; "max@club" is invalid but not missing, so a field has one complaint at a time.
  const struct {
    QuickUserEntry e;
    bool empty, nameMissing, emailMissing, emailInvalid, valid;
  } rows[] = {
      {{}, true, true, true, false, false},
      {{"", "", "Berg", ""}, false, true, true, false, false},  // only a last name
      {{"Max", "", "", "max@club"}, false, false, false, true, false},
      {{"", "Anna", "Berg", "anna@club.de"}, false, false, false, false, true},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.e.last.toStdString() + r.e.email.toStdString());
    EXPECT_EQ(r.e.isEmpty(), r.empty);
    EXPECT_EQ(r.e.nameMissing(), r.nameMissing);
    EXPECT_EQ(r.e.emailMissing(), r.emailMissing);
    EXPECT_EQ(r.e.emailInvalid(), r.emailInvalid);
    EXPECT_EQ(r.e.isValid(), r.valid);
  }
  // The number starts at 2 and climbs until a name is free: Max is taken, Max2 is taken, Max3 is
  // not. The lookup ignores case, while the result keeps the typed spelling. A free name comes
  // back as it is, inner blank included.
  const QSet<QString> taken{QStringLiteral("max"), QStringLiteral("max2")};
  auto isTaken = [&](const QString& n) { return taken.contains(n.trimmed().toLower()); };
  EXPECT_EQ(uniqueUsername(QStringLiteral("Max"), isTaken), QStringLiteral("Max3"));
  EXPECT_EQ(uniqueUsername(QStringLiteral("Anna Lena"), isTaken), QStringLiteral("Anna Lena"));
  // The failed part appears only when something failed, whereas the created part stays even at 0,
  // so a total failure still reads as a full sentence.
  EXPECT_EQ(quickUsersSummary(1, 0, de()), QStringLiteral("1 Benutzer erstellt"));
  EXPECT_EQ(quickUsersSummary(0, 2, de()), QStringLiteral("0 Benutzer erstellt · 2 fehlgeschlagen"));
  EXPECT_EQ(quickUsersSummary(1, 1, de()), QStringLiteral("1 Benutzer erstellt · 1 fehlgeschlagen"));
  EXPECT_EQ(quickUsersSummary(0, 2, AppLocalizations::forLanguage(Language::fr)),
            QStringLiteral("0 utilisateurs créés · 2 échecs"));
}

// Runs the account screens against the test database. Accounts are inserted as rows, a signed-in
// user is chosen from them, and pages a screen opens are caught in a list instead of going through
// the app's navigation. Sign-ups, server functions and procedures end in the fake, which records
// them for the assertions.
struct UsersTest : kx::test::MdFixture {
  // Parent of the pages and editors opened here, so whatever a test leaves open is deleted along
  // with it.
  QWidget host;
  // Open pages, oldest first, filled by the push hook and by openEditor. The pointers do not own
  // the widgets; the parent does.
  std::vector<QWidget*> pushed;
  // Counts the inserted accounts, so that each gets a later time stamp than the one before.
  int64_t userSeq = 0;
  // Installed before the users repository is first built over it.
  std::shared_ptr<kx::test::FakeBackend> fake = std::make_shared<kx::test::FakeBackend>();

  void SetUp() override {
    MdFixture::SetUp();
    masterDataProviders(c).overrideBackendAccess(fake);
    host.resize(1100, 720);
    host.show();
    // Stands in for navigation: the page becomes a child filling the host and can then be found
    // with top(). The caller's closing callback hangs on the page's destruction, so hiding a page
    // does not trigger it.
    masterdataPlatform().pushPage = [this](QWidget*, QWidget* page, std::function<void()> closed) {
      page->setParent(&host);
      page->resize(host.size());
      page->show();
      pushed.push_back(page);
      if (closed) QObject::connect(page, &QObject::destroyed, [closed] { closed(); });
    };
    // The page leaves the list before its deletion is scheduled, so top() cannot return one that
    // is on its way out. The deletion is deferred because the request may come from a slot of the
    // page itself, which still has to return. The closing callback therefore runs later, once
    // events are processed.
    masterdataPlatform().popPage = [this](QWidget* page) {
      pushed.erase(std::remove(pushed.begin(), pushed.end(), page), pushed.end());
      page->deleteLater();
    };
  }

  // A user row of our club (or another); the signed-in admin is "u1".
  QString addUser(const QString& id, const QString& username, int role, std::optional<QString> playerId = {},
                  const QString& org = kx::test::kOurOrg, std::optional<QString> modules = {}) {
    // The counter goes up first, so the first row is stamped with 1000000 and the second with
    // 2000000. Creation and update time of a row are equal.
    const QString now = Timestamp::utc(++userSeq * 1000000).toStorageText();
    // Written straight into the table, past the repository and the sign-up, so a test can have
    // rows no form would produce, such as another club's account or one without a user name. A
    // missing player or missing module rights are stored as NULL, not as empty text.
    db().execute(QStringLiteral("INSERT INTO users (id, organization_id, username, email, role, player_id, "
                                "module_permissions, created_at, updated_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {id, org, username, username.toLower() + QStringLiteral("@club.test"), int64_t(role),
                  playerId ? db::SqlValue(*playerId) : db::SqlValue(),
                  modules ? db::SqlValue(*modules) : db::SqlValue(), now, now});
    return id;
  }
  // Signs in as the stored row `id`.
  void signInAs(const QString& id) {
    // The row must have been added before. The session gets the account as the repository reads
    // it, and the events are drained so that listeners have reacted before the test goes on.
    session->setUser(masterDataProviders(c).usersRepositoryProvider().findById(id));
    drainEvents();
  }
  // Fetches the account together with its player, as the editor wants it. Mind the id: an unknown
  // one gives no value, and openEditor takes no value as a request for a new account, so a typo
  // opens the wrong form without an error here.
  std::optional<UserWithPlayer> withPlayer(const QString& id) {
    for (const auto& u : masterDataProviders(c).usersRepositoryProvider().allWithPlayers())
      if (u.user.id == id) return u;
    return std::nullopt;
  }
  template <class W>
  W* top() {
    // Searches from the newest page back and skips pages of other types, so a page lying above the
    // wanted one does not hide it. Without a match the result is null, which tests assert before
    // use.
    for (auto it = pushed.rbegin(); it != pushed.rend(); ++it)
      if (auto* w = qobject_cast<W*>(*it)) return w;
    return nullptr;
  }
  // Opens the editor directly and not through the push hook, so no closing callback is attached;
  // tests set onClose themselves. No account given means the form for a new one.
  UserEditScreen* openEditor(std::optional<UserWithPlayer> u) {
    auto* s = new UserEditScreen(MasterdataContext{&c, {}}, std::move(u), &host);
    s->resize(host.size());
    s->show();
    pushed.push_back(s);
    drainEvents();
    return s;
  }
  // Qt emits textEdited for input by the user but not for setText, so the signal is sent by hand.
  // Without it a form listening for edits would hold the text without noticing that anything was
  // typed.
  static void type(QLineEdit* e, const QString& text) {
    e->setText(text);
    emit e->textEdited(text);
  }
  // Empty text stands for no message showing, so comparing with the expected text also fails when
  // the bar is missing.
  QString snackText() {
    auto* bar = KugelixSnackBar::current(&host);
    return bar ? bar->message() : QString();
  }
};

TEST_F(UsersTest, TabListsOurClubWithChipsCounterAndStoredFilter) {
  const QString p = player("Hans", "Meier");
  addUser(QStringLiteral("u1"), QStringLiteral("anna"), 1);
  addUser(QStringLiteral("u2"), QStringLiteral("bert"), 0, p);
  addUser(QStringLiteral("u3"), QStringLiteral("senior"), 6);
  addUser(QStringLiteral("u9"), QStringLiteral("fremd"), 1, std::nullopt, kx::test::kOtherOrg);
  signInAs(QStringLiteral("u1"));
  // Set before the tab exists: the tab has to start from the stored filter and keep it even though
  // it hides every account.
  c.listFiltersControllerProvider().setUsersRole(4);  // a role nobody has
  auto* tab = new UsersTab(MasterdataContext{&c, {}}, &host);
  tab->resize(host.size());
  tab->show();
  // The view counts as having content because the club has accounts; that the filter hides all of
  // them is shown by the no-match hint, not by the empty view.
  ASSERT_TRUE(waitUntil([&] { return tab->view() == UsersTab::View::content; }));
  // A star marks a checked chip. None is expected: role 4 has no chip, as nobody holds it, and
  // "Alle" must not pretend that no filter is set.
  QStringList chips;
  for (auto* chip : tab->chips()) chips << chip->text() + (chip->isChecked() ? QStringLiteral("*") : QString());
  EXPECT_EQ(chips, (QStringList{"Alle", "Spieler (1)", "Senior (1)", "Admin (1)"}));
  EXPECT_TRUE(tab->noMatches()->isVisible());
  EXPECT_EQ(tab->countLabel()->text(), QStringLiteral("0 von 3 Benutzern"));
  // "Alle" clears the stored filter to no value. A 0 would mean players.
  tab->chips()[0]->click();
  drainEvents();
  EXPECT_FALSE(c.listFiltersControllerProvider().usersRole());
  ASSERT_EQ(tab->listed().size(), 3u);  // never another club's account
  EXPECT_EQ(tab->countLabel()->text(), QStringLiteral("3 Benutzer"));
  // The signed-in account carries the "(Du)" mark, and the stored "anna" is shown with a capital.
  // Below, the linked player's name forms a second line under the address.
  EXPECT_EQ(tab->row(0)->findChild<QLabel*>(QStringLiteral("UserTitle"))->text(), QStringLiteral("Anna (Du)"));
  EXPECT_EQ(tab->row(1)->findChild<QLabel*>(QStringLiteral("UserSubtitle"))->text(),
            QStringLiteral("bert@club.test\nHans Meier"));
  EXPECT_EQ(tab->row(2)->findChild<QLabel*>(QStringLiteral("RoleBadge"))->text(), QStringLiteral("Senior"));
  // The rows come in staggered the first time they show, not on every search.
  EXPECT_NE(qobject_cast<FadeSlideIn*>(tab->row(2)->parentWidget()), nullptr);
  // Finds bert through the linked Hans Meier, since neither his user name nor his address contains
  // the text. Blanks around the query and its capitals are ignored.
  tab->setQuery(QStringLiteral(" MEIER "));
  drainEvents();
  EXPECT_EQ(qobject_cast<FadeSlideIn*>(tab->row(0)->parentWidget()), nullptr);
  EXPECT_EQ(tab->listed().size(), 1u);
  EXPECT_EQ(tab->countLabel()->text(), QStringLiteral("1 von 3 Benutzern"));
  EXPECT_EQ(tab->chips()[1]->text(), QStringLiteral("Spieler (1)"));  // counts ignore the search
  tab->chips()[1]->click();
  EXPECT_EQ(c.listFiltersControllerProvider().usersRole(), 0);
  tab->chips()[1]->click();  // chips do not toggle off
  EXPECT_EQ(tab->roleFilter(), 0);
  kx::testing::saveScreenshot(tab, QStringLiteral("UsersTab"), false);
  // A row opens the account's editor.
  tab->setQuery(QString());
  // Search and role filter both have to be gone before the click: with either left, bert would be
  // the single row at index 0 and index 1 would not be his.
  tab->setRoleFilter(std::nullopt);
  QTest::mouseClick(tab->row(1), Qt::LeftButton, {}, tab->row(1)->rect().center());
  drainEvents();
  ASSERT_NE(top<UserEditScreen>(), nullptr);
  EXPECT_EQ(top<UserEditScreen>()->usernameField()->text(), QStringLiteral("bert"));
}

TEST_F(UsersTest, EmptyClubOffersTheFirstAccount) {
  // The only stored account belongs to the other club. It must not keep this club's list from
  // counting as empty.
  addUser(QStringLiteral("u9"), QStringLiteral("fremd"), 1, std::nullopt, kx::test::kOtherOrg);
  signIn(1);
  // Lives on the stack although it has a parent: it goes out of scope before the host does and
  // takes itself off the host's children, so it is not deleted twice.
  UsersTab tab(MasterdataContext{&c, {}}, &host);
  tab.show();
  ASSERT_TRUE(waitUntil([&] { return tab.view() == UsersTab::View::empty; }));
  EXPECT_TRUE(tab.fab()->isVisible());
  auto* create = tab.findChild<QPushButton*>(QStringLiteral("EmptyNewUser"));
  ASSERT_NE(create, nullptr);
  create->click();
  drainEvents();
  // The button opens the editor through the push hook, which is why top() finds it.
  auto* editor = top<UserEditScreen>();
  ASSERT_NE(editor, nullptr);
  EXPECT_FALSE(editor->isEditMode());
}

TEST_F(UsersTest, MatrixWritesEachChangeAndForgetsEmptyOverrides) {
  addUser(QStringLiteral("u1"), QStringLiteral("anna"), 1, std::nullopt, kx::test::kOurOrg,
          QStringLiteral("{\"venues\":1}"));
  addUser(QStringLiteral("u2"), QStringLiteral("Bert"), 4);
  addUser(QStringLiteral("u3"), QStringLiteral("tafel"), 5);
  // An account with neither user name nor player; the empty name sorts before "anna" and so
  // becomes card 0.
  addUser(QStringLiteral("u4"), QString(), 0);
  addUser(QStringLiteral("u9"), QStringLiteral("aaa-fremd"), 0, std::nullopt, kx::test::kOtherOrg);
  signInAs(QStringLiteral("u1"));
  PermissionMatrixScreen matrix(MasterdataContext{&c, {}}, &host);
  matrix.resize(host.size());
  matrix.show();
  // Five accounts are stored and three get a card: role 5 has no place in the matrix and u9
  // belongs to the other club.
  ASSERT_TRUE(waitUntil([&] { return matrix.cardCount() == 3; }));
  EXPECT_EQ(matrix.card(0)->avatarText(), QStringLiteral("?"));  // no name, no player
  EXPECT_EQ(matrix.card(1)->name(), QStringLiteral("anna"));
  EXPECT_EQ(matrix.card(1)->badgeCount(), 1);  // counted even for an admin
  // An admin's card opens to a note about full access instead of the editor, even though an
  // override is stored for the account.
  matrix.card(1)->setExpanded(true);
  EXPECT_NE(matrix.card(1)->body()->findChild<QWidget*>(QStringLiteral("AdminFullAccess")), nullptr);
  EXPECT_EQ(matrix.card(1)->body()->findChild<ModulePermissionEditor*>(), nullptr);
  auto* bert = matrix.card(2);
  // No overrides means no badge value at all, not a badge with 0.
  EXPECT_FALSE(bert->badgeCount());
  bert->setExpanded(true);
  auto* editor = bert->body()->findChild<ModulePermissionEditor*>();
  ASSERT_NE(editor, nullptr);
  kx::testing::saveScreenshot(&matrix, QStringLiteral("PermissionMatrixScreen"), false);
  // A view-only account's level is stored as chosen.
  matrix.setLevel(bert->user(), QStringLiteral("masterdata"), 2);
  // The write makes the screen read its accounts again, so the card is fetched anew by index here
  // and below instead of through the pointer taken earlier.
  ASSERT_TRUE(waitUntil([&] { return matrix.cardCount() == 3 && matrix.card(2)->badgeCount() == 1; }));
  EXPECT_TRUE(matrix.card(2)->isExpanded());  // stays open across the re-read
  EXPECT_EQ(masterDataProviders(c).usersRepositoryProvider().findById("u2")->modulePermissions,
            QStringLiteral("{\"masterdata\":2}"));
  // Level -1 stands for the role's default and removes the override. It was the last one, so the
  // column becomes empty.
  matrix.setLevel(matrix.card(2)->user(), QStringLiteral("masterdata"), -1);
  ASSERT_TRUE(waitUntil([&] { return !matrix.card(2)->badgeCount(); }));
  EXPECT_FALSE(masterDataProviders(c).usersRepositoryProvider().findById("u2")->modulePermissions);
  // A refused write says so and changes nothing.
  signInAs(QStringLiteral("u2"));
  // The matrix was opened by an admin and stays open while the session changes to a role 4
  // account. The right to write is thus judged at the moment of the change, not when the screen
  // was opened.
  matrix.setLevel(matrix.card(2)->user(), QStringLiteral("venues"), 1);
  EXPECT_EQ(snackText(), QStringLiteral("Dafür fehlt dir die Berechtigung."));
  EXPECT_FALSE(masterDataProviders(c).usersRepositoryProvider().findById("u2")->modulePermissions);
}

TEST_F(UsersTest, MatrixCardBuiltOnScrollShowsAndSavesItsOwnRights) {
  addUser(QStringLiteral("u1"), QStringLiteral("anna"), 1);
  // Two digits with a leading zero keep order by name and order by number the same. With anna at
  // index 0, mitglied39 lands at index 40, the last of 41 cards, and is the one account with an
  // override.
  for (int i = 0; i < 40; ++i) {
    const QString n = QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
    addUser(QStringLiteral("m") + n, QStringLiteral("mitglied") + n, 4, std::nullopt, kx::test::kOurOrg,
            i == 39 ? std::optional<QString>(QStringLiteral("{\"venues\":2}")) : std::nullopt);
  }
  signInAs(QStringLiteral("u1"));
  PermissionMatrixScreen matrix(MasterdataContext{&c, {}}, &host);
  matrix.resize(800, 540);
  matrix.show();
  // The card count covers every account, built or not, so it cannot show that anything is on
  // screen; the first built card does.
  ASSERT_TRUE(waitUntil([&] { return matrix.cardCount() == 41 && matrix.builtCard(0); }));
  drainEvents();
  const int last = 40;
  EXPECT_EQ(matrix.builtCard(last), nullptr);  // out of view: not built yet
  auto* bar = matrix.findChild<QScrollArea*>()->verticalScrollBar();
  // The scroll range may still change while cards are built and laid out, so the bar is pushed to
  // its current maximum on every try and not just once.
  ASSERT_TRUE(waitUntil([&] {
    bar->setValue(bar->maximum());
    return matrix.builtCard(last) != nullptr;
  }));
  auto* card = matrix.builtCard(last);
  EXPECT_EQ(card->name(), QStringLiteral("mitglied39"));
  EXPECT_EQ(card->badgeCount(), 1);
  card->setExpanded(true);
  auto* editor = card->body()->findChild<ModulePermissionEditor*>();
  ASSERT_NE(editor, nullptr);
  const auto& keys = moduleKeys();
  ASSERT_EQ(editor->rows().size(), keys.size());
  // Editor rows follow the order of the module keys. The card's own override must show as 2 and
  // all other areas as -1, which would fail if a late card took over another account's values.
  for (size_t i = 0; i < keys.size(); ++i)
    EXPECT_EQ(editor->rows()[i]->levelBox()->currentData().toInt(), keys[i] == QStringLiteral("venues") ? 2 : -1)
        << keys[i].toStdString();
  // Looks the row up by key, so the test holds if areas are added or reordered. The assertion
  // below catches a missing key before it is used as an index.
  const size_t masterdata = size_t(std::find(keys.begin(), keys.end(), QStringLiteral("masterdata")) - keys.begin());
  ASSERT_LT(masterdata, keys.size());
  QComboBox* box = editor->rows()[masterdata]->levelBox();
  // Qt sends activated for a choice by the user, not for an index set in code, so it is emitted
  // directly. The box's current index does not move; the level has to come from the index sent
  // along.
  emit box->activated(box->findData(1));
  // Changing one area keeps the other: venues stays at 2 while masterdata is added. The
  // neighbour's row is checked too, since a card tied to the wrong account would write there.
  EXPECT_EQ(masterDataProviders(c).usersRepositoryProvider().findById("m39")->modulePermissions,
            QStringLiteral("{\"masterdata\":1,\"venues\":2}"));
  EXPECT_FALSE(masterDataProviders(c).usersRepositoryProvider().findById("m38")->modulePermissions);
  // The re-read keeps it open and shows both overrides.
  ASSERT_TRUE(waitUntil([&] { return matrix.card(last)->badgeCount() == 2; }));
  EXPECT_TRUE(matrix.card(last)->isExpanded());
}

TEST_F(UsersTest, NewAccountFormValidatesAndCreatesThroughTheBackend) {
  addUser(QStringLiteral("u1"), QStringLiteral("anna"), 1);
  addUser(QStringLiteral("u9"), QStringLiteral("Fremd"), 0, std::nullopt, kx::test::kOtherOrg);
  signInAs(QStringLiteral("u1"));
  auto* s = openEditor(std::nullopt);
  // Deleting, module rights and account details need an existing account, so the form for a new
  // one leaves those parts out.
  EXPECT_EQ(s->deleteButton(), nullptr);
  EXPECT_EQ(s->moduleSection(), nullptr);
  EXPECT_EQ(s->accountSection(), nullptr);
  EXPECT_FALSE(s->emailField()->isReadOnly());
  // Inviting is the default, and the password fields stay hidden as long as it is on.
  ASSERT_TRUE(s->inviteSwitch()->isChecked());
  EXPECT_FALSE(s->passwordField()->isVisible());
  EXPECT_FALSE(s->saveButton()->isEnabled());  // nothing typed yet

  s->inviteSwitch()->setChecked(false);
  EXPECT_TRUE(s->passwordField()->isVisible());
  // Every field is wrong at once, to show that saving reports all of them together instead of
  // stopping at the first. The player error comes from the preselected role 0, which needs a
  // linked player.
  type(s->passwordField(), QStringLiteral("12345"));
  type(s->repeatField(), QStringLiteral("1234x"));
  type(s->emailField(), QStringLiteral("neu@club"));
  s->save();
  EXPECT_EQ(s->fieldError(QStringLiteral("username")), QStringLiteral("Pflichtfeld"));
  EXPECT_EQ(s->fieldError(QStringLiteral("email")), QStringLiteral("Ungültige E-Mail-Adresse"));
  EXPECT_EQ(s->fieldError(QStringLiteral("password")), QStringLiteral("Mindestens 6 Zeichen."));
  EXPECT_EQ(s->fieldError(QStringLiteral("repeat")), QStringLiteral("Passwörter stimmen nicht überein."));
  EXPECT_EQ(s->fieldError(QStringLiteral("player")),
            QStringLiteral("Für die Rechtegruppe „Spieler“ ist ein Spieler-Stammsatz nötig."));
  s->inviteSwitch()->setChecked(true);  // the password fields go and are not checked
  // The same name as the stored "anna" apart from blanks and capitals. The clash is found before
  // the backend is asked, so no sign-up may have been recorded.
  type(s->usernameField(), QStringLiteral(" ANNA "));
  type(s->emailField(), QStringLiteral("neu@club.test"));
  s->chooseRole(2);  // a director needs no player
  s->save();
  EXPECT_EQ(s->fieldError(QStringLiteral("password")), QString());
  EXPECT_EQ(s->errorLabel()->text(), QStringLiteral("Dieser Benutzername ist bereits vergeben."));  // in our club
  EXPECT_TRUE(fake->signUps.empty());

  type(s->usernameField(), QStringLiteral("Fremd"));  // names are the club's: another club's is no clash
  bool closed = false;
  // Saving waits for the backend's answers, so the form's closing is what tells the test that the
  // account is finished.
  s->onClose = [&] { closed = true; };
  s->save();
  ASSERT_TRUE(waitUntil([&] { return closed; }));
  // Two accounts are called Fremd by now, one per club, so the new one is looked up by name and
  // club together.
  const auto id = db().select(QStringLiteral("SELECT id FROM users WHERE username = 'Fremd' AND organization_id = ?"),
                              {kx::test::kOurOrg});
  ASSERT_EQ(id.size(), 1u);
  const auto made = masterDataProviders(c).usersRepositoryProvider().findById(db::toText(id.scalar()));
  ASSERT_TRUE(made);
  EXPECT_EQ(made->role, 2);
  EXPECT_EQ(made->organizationId, kx::test::kOurOrg);
  EXPECT_FALSE(made->playerId);  // no empty link
  EXPECT_EQ(db::toInt(db().select(QStringLiteral("SELECT count(*) FROM users WHERE username = 'Fremd'")).scalar()), 2);
  // The invitation goes out as a password reset call, exactly one for the one new account.
  ASSERT_EQ(fake->functionCalls.size(), 1u);
  EXPECT_EQ(fake->functionCalls[0].name, QStringLiteral("send-password-reset"));
}

TEST_F(UsersTest, NewAccountWithoutOrganisationOrWithAFailureSaysSo) {
  addUser(QStringLiteral("u1"), QStringLiteral("anna"), 1);
  signInAs(QStringLiteral("u1"));
  // Stays in force until it is cleared below. The word "network" in the text leads to the message
  // about the missing connection.
  fake->signUpError = std::make_exception_ptr(StateError(QStringLiteral("network unreachable")));
  auto* s = openEditor(std::nullopt);
  type(s->usernameField(), QStringLiteral("neu"));
  type(s->emailField(), QStringLiteral("neu@club.test"));
  s->chooseRole(4);
  s->save();
  ASSERT_TRUE(waitUntil([&] { return !s->errorLabel()->text().isEmpty(); }));
  EXPECT_EQ(s->errorLabel()->text(), de()(texts::clubAdmin::errNoConnection));
  EXPECT_TRUE(s->saveButton()->isEnabled());  // usable again
  // Takes the club away from the signed-in user while the form is open. The form keeps its input,
  // so the second attempt differs in the session alone and shows that the club is looked up on
  // saving.
  db::User u = *session->currentUser();
  u.organizationId = std::nullopt;
  session->setUser(u);
  drainEvents();
  // With the sign-up working again, the missing club is the one thing left that can stop the save.
  fake->signUpError = nullptr;
  s->save();
  drainEvents();
  EXPECT_EQ(s->errorLabel()->text(), QStringLiteral("Kein Verein zugeordnet — Onboarding noch nicht abgeschlossen."));
  // Neither of the two attempts may leave an account row behind.
  EXPECT_FALSE(masterDataProviders(c).usersRepositoryProvider().findByLogin(QStringLiteral("neu")));
}

// The server says, before a login is made, that it would refuse the new
// user's row: the form says why and what to do at once, makes no login and
// keeps no row; once the name is one of its own, the account is made.
TEST_F(UsersTest, ANewUserTheServerWouldRefuseIsToldAtOnceAndMakesNoLogin) {
  addUser(QStringLiteral("u1"), QStringLiteral("anna"), 1);
  signInAs(QStringLiteral("u1"));
  // Captured by reference in the fake's reply, so emptying it later turns the refusal into consent
  // without installing a new reply.
  QString answer = QStringLiteral("name_taken");
  fake->procedure = [&answer](const QString& name, const Json&, BackendAccess::JsonDone done) {
    // A text is the reason for a refusal, a null value means no objection. The second argument is
    // the error of the call itself: the server did answer, so it is empty in both cases.
    done(name == QStringLiteral("check_new_user") && !answer.isEmpty() ? Json(answer.toStdString()) : Json(), nullptr);
  };
  // The whole refusal is played through once per window size, each time with a fresh form, and
  // pictured.
  for (QSize size : {QSize(800, 540), QSize(1280, 800)}) {
    host.resize(size);
    auto* s = openEditor(std::nullopt);
    s->resize(size);
    type(s->usernameField(), QStringLiteral("anna1"));
    type(s->emailField(), QStringLiteral("anna1@club.test"));
    s->chooseRole(4);
    bool closed = false;
    s->onClose = [&] { closed = true; };
    s->save();
    ASSERT_TRUE(waitUntil([&] { return !s->errorLabel()->text().isEmpty(); }));
    EXPECT_EQ(s->errorLabel()->text(), de()(texts::clubAdmin::nameLooksLikeAnother));
    EXPECT_FALSE(closed);
    EXPECT_TRUE(s->saveButton()->isEnabled());
    EXPECT_TRUE(fake->signUps.empty());
    EXPECT_FALSE(masterDataProviders(c).usersRepositoryProvider().findByLogin(QStringLiteral("anna1")));
    ASSERT_FALSE(fake->procedureCalls.empty());
    // The latest call must carry the typed user name, since that is what the server judges.
    EXPECT_EQ(fake->procedureCalls.back().params["p_username"], "anna1");
    drainEvents();
    kx::testing::saveScreenshot(s, QStringLiteral("UserEditScreen-refused"), false);
    // Hidden, not deleted: the form stays a child of the host and an entry in the list of open
    // pages.
    s->hide();
  }
  answer.clear();
  auto* s = openEditor(std::nullopt);
  type(s->usernameField(), QStringLiteral("anna1"));
  type(s->emailField(), QStringLiteral("anna1@club.test"));
  s->chooseRole(4);
  bool closed = false;
  s->onClose = [&] { closed = true; };
  s->save();
  ASSERT_TRUE(waitUntil([&] { return closed; }));
  // One sign-up in total. The two refused attempts used the same name and address and must not
  // have added any.
  EXPECT_EQ(fake->signUps.size(), 1u);
  EXPECT_TRUE(masterDataProviders(c).usersRepositoryProvider().findByLogin(QStringLiteral("anna1")));
}

TEST_F(UsersTest, EditWritesOnlyWhatChangedAndKeepsTheLastAdmin) {
  const QString p = player("Bert", "Acker");
  addUser(QStringLiteral("u1"), QStringLiteral("anna"), 1);
  addUser(QStringLiteral("u2"), QStringLiteral("bert"), 0, p, kx::test::kOurOrg, QStringLiteral("{\"venues\":2}"));
  addUser(QStringLiteral("u3"), QStringLiteral("zweit"), 1, std::nullopt, kx::test::kOtherOrg);  // another club's admin
  addUser(QStringLiteral("u4"), QStringLiteral("chef"), 3);
  signInAs(QStringLiteral("u4"));  // a superadmin may demote an admin ...
  auto* s = openEditor(withPlayer(QStringLiteral("u1")));
  s->chooseRole(2);
  s->save();
  // Read right after saving, without waiting, as the rule is decided locally. Neither the
  // superadmin of this club nor the admin of the other one counts as a remaining admin.
  EXPECT_EQ(s->errorLabel()->text(),
            QStringLiteral("Der letzte Admin der Organisation kann nicht herabgestuft werden."));
  EXPECT_EQ(masterDataProviders(c).usersRepositoryProvider().findById("u1")->role, 1);  // ... but not the club's last

  signInAs(QStringLiteral("u1"));
  s = openEditor(withPlayer(QStringLiteral("u2")));
  EXPECT_EQ(s->roleNote()->text(), roleDescription(0, de()));
  ASSERT_NE(s->moduleSection(), nullptr);
  s->setModuleLevel(QStringLiteral("venues"), -1);  // every area back to the role's default
  type(s->usernameField(), QStringLiteral("bert2"));
  bool closed = false;
  s->onClose = [&] { closed = true; };
  s->save();
  ASSERT_TRUE(waitUntil([&] { return closed; }));
  auto u2 = masterDataProviders(c).usersRepositoryProvider().findById("u2");
  EXPECT_EQ(u2->username, QStringLiteral("bert2"));
  EXPECT_FALSE(u2->modulePermissions);  // none, not "{}"
  // The link to the player and the role were not touched in the form and must come out of the save
  // as they went in.
  EXPECT_EQ(u2->playerId, p);
  EXPECT_EQ(u2->role, 0);

  // Admin makes the role's module section follow the chosen role.
  s = openEditor(withPlayer(QStringLiteral("u2")));
  // Chosen but not saved; the section has to follow the selection at once. For role 5 it is hidden
  // rather than removed, so the pointer stays usable.
  s->chooseRole(1);
  EXPECT_NE(s->moduleSection()->findChild<QWidget*>(QStringLiteral("AdminFullAccess")), nullptr);
  s->chooseRole(5);
  EXPECT_FALSE(s->moduleSection()->isVisible());
}

TEST_F(UsersTest, OwnAndSuperadminAccountsAreProtected) {
  addUser(QStringLiteral("u1"), QStringLiteral("anna"), 1);
  addUser(QStringLiteral("u4"), QStringLiteral("chef"), 3);
  signInAs(QStringLiteral("u1"));
  // On the own account deleting is not offered and the role is locked, so an admin cannot lock
  // themselves out by accident.
  auto* own = openEditor(withPlayer(QStringLiteral("u1")));
  EXPECT_TRUE(own->isOwnAccount());
  EXPECT_EQ(own->deleteButton(), nullptr);
  EXPECT_FALSE(own->roleBox()->isEnabled());
  EXPECT_EQ(own->roleNote()->text(), QStringLiteral("Die eigene Rolle kann nicht geändert werden."));

  auto* boss = openEditor(withPlayer(QStringLiteral("u4")));
  EXPECT_TRUE(boss->isReadOnly());
  EXPECT_FALSE(boss->saveButton()->isVisible());
  EXPECT_EQ(boss->deleteButton(), nullptr);
  EXPECT_FALSE(boss->roleBox()->isEnabled());
  // The box cannot show the real role and falls back to its first entry, while the note beside it
  // describes role 3. What the box displays must therefore not be taken for the account's role.
  EXPECT_EQ(boss->roleBox()->currentText(), QStringLiteral("Spieler"));  // role 3 is not offered to an admin
  EXPECT_EQ(boss->roleNote()->text(), roleDescription(3, de()));
  EXPECT_NE(boss->moduleSection()->findChild<QWidget*>(QStringLiteral("AdminFullAccess")), nullptr);
  kx::testing::saveScreenshot(boss, QStringLiteral("UserEditScreen"), false);
  // Goes past the disabled controls and calls the form directly: even then nothing may be written,
  // and the stored role stays 3.
  boss->chooseRole(0);
  boss->save();
  drainEvents();
  EXPECT_EQ(masterDataProviders(c).usersRepositoryProvider().findById("u4")->role, 3);

  // A superadmin sees the same account editable, and saving untouched keeps role 3.
  signInAs(QStringLiteral("u4"));
  addUser(QStringLiteral("u5"), QStringLiteral("zweiter"), 3);
  // A second superadmin is needed, because the signed-in one's own account would have its role
  // locked for a different reason.
  auto* other = openEditor(withPlayer(QStringLiteral("u5")));
  EXPECT_FALSE(other->isReadOnly());
  EXPECT_EQ(other->roleBox()->currentText(), QStringLiteral("Superadmin"));
}

TEST_F(UsersTest, DeleteAsksAndResetNeedsTheCloud) {
  addUser(QStringLiteral("u1"), QStringLiteral("anna"), 1);
  addUser(QStringLiteral("u2"), QStringLiteral("bert"), 4);
  signInAs(QStringLiteral("u1"));
  auto* s = openEditor(withPlayer(QStringLiteral("u2")));
  // No backend is configured in this test, so the reset ends with a message in the form.
  s->resetButton()->click();
  EXPECT_EQ(s->errorLabel()->text(), de()(texts::clubAdmin::cloudMissing));
  bool closed = false;
  s->onClose = [&] { closed = true; };
  ASSERT_NE(s->deleteButton(), nullptr);
  // The order counts: cancelling has to leave the account and the form alone, and only then is the
  // deletion confirmed. Each pass opens a new dialog and looks its button up again.
  for (const char* button : {"CancelButton", "Choice_yes"}) {
    s->deleteButton()->click();
    AppDialog* d = openDialog();
    ASSERT_NE(d, nullptr);
    auto* b = d->findChild<QPushButton*>(QString::fromLatin1(button));
    ASSERT_NE(b, nullptr) << button;
    b->click();
    drainEvents();
    if (QLatin1String(button) == QLatin1String("CancelButton")) {
      EXPECT_TRUE(masterDataProviders(c).usersRepositoryProvider().findById("u2"));
      EXPECT_FALSE(closed);
    }
  }
  EXPECT_TRUE(closed);
  EXPECT_FALSE(masterDataProviders(c).usersRepositoryProvider().findById("u2"));
}

// Each row gets its own player and account; a failed row leaves no player.
TEST_F(UsersTest, QuickAddMakesAccountsOneAfterTheOther) {
  addUser(QStringLiteral("u1"), QStringLiteral("anna"), 1);
  signInAs(QStringLiteral("u1"));
  // From here the fake keeps its answers back until release() is called, which lets the test look
  // at the state between a request and its answer.
  fake->holdAnswers = true;
  showQuickAddUsersDialog(&host, c);
  auto* d = contentOf<QuickAddUsersDialog>(openDialog());
  ASSERT_NE(d, nullptr);
  // Starts with eight blank rows, and creating is off while none of them is filled.
  EXPECT_EQ(d->rowCount(), 8);
  EXPECT_FALSE(d->createButton()->isEnabled());
  kx::testing::saveScreenshot(AppDialog::current(), QStringLiteral("QuickAddUsersDialog"), false);
  // Columns are nickname, first name, last name and e-mail, counted from 0. A plain setText is
  // enough here, unlike in the account form.
  d->rowField(0, 2)->setText(QStringLiteral("Berg"));  // a last name alone
  EXPECT_EQ(d->rowError(0, 0), QStringLiteral("Spitzname oder Vorname nötig"));
  EXPECT_EQ(d->rowError(0, 3), QStringLiteral("Pflichtfeld"));
  EXPECT_FALSE(d->createButton()->isEnabled());
  // Emptied again, the row no longer counts as incomplete and does not block creating.
  d->rowField(0, 2)->clear();
  // Two rows share the nickname Max, so the second account has to become Max2. The third has a
  // first name but no nickname and is the one the server will refuse.
  const QStringList filled[] = {
      {"Max", "", "", "max@club.test"}, {"Max", "", "Zwei", "max2@club.test"}, {"", "Anna", "Berg", "annab@club.test"}};
  for (int r = 0; r < 3; ++r)
    for (int f = 0; f < 4; ++f) d->rowField(r, f)->setText(filled[r][f]);
  EXPECT_EQ(d->rowCount(), 8);  // the last row was not typed into
  // Typing into the last row, index 7, appends a ninth. The letter is then removed, as it would
  // leave an incomplete row behind.
  d->rowField(7, 3)->setText(QStringLiteral("x"));
  EXPECT_EQ(d->rowCount(), 9);
  d->rowField(7, 3)->clear();
  ASSERT_TRUE(d->createButton()->isEnabled());

  // Without a configured backend nothing happens.
  d->submit();
  EXPECT_EQ(snackText(), de()(texts::clubAdmin::cloudMissing));
  EXPECT_TRUE(fake->signUps.empty());
  // Makes the app count as configured; the requests still go to the fake. The setting is static
  // and outlives this test, so it is taken back further down.
  sync::SyncConfig::setBuildSettingsForTests(
      sync::SyncBuildSettings{QStringLiteral("http://127.0.0.1:9"), QStringLiteral("key"), {}, "supabase"});
  d->submit();
  EXPECT_TRUE(d->busy());
  // One sign-up at a time: the next is asked only after the one before was answered.
  const char* ids[] = {"auth-1", "auth-2", nullptr};  // the third is refused
  // Each round passes two held answers: the check whether the server would take the user, then the
  // sign-up. In round i there have been i + 1 of each, so in the first round one check and one
  // sign-up.
  for (size_t i = 0; i < 3; ++i) {
    // (First the server is asked whether it would take the user.)
    ASSERT_TRUE(waitUntil([&] { return fake->procedureCalls.size() == i + 1; })) << i;
    EXPECT_EQ(fake->procedureCalls[i].name, QStringLiteral("check_new_user"));
    fake->release();
    ASSERT_TRUE(waitUntil([&] { return fake->signUps.size() == i + 1; })) << i;
    drainEvents();
    // Counted again after draining the events: had the next row been started too early, the number
    // would have grown by now.
    EXPECT_EQ(fake->signUps.size(), i + 1);
    // The outcome has to be set before the release that delivers it. Two rows get an id of their
    // own, the third an error.
    if (ids[i]) fake->signUpUserId = QString::fromLatin1(ids[i]);
    else fake->signUpError = std::make_exception_ptr(StateError(QStringLiteral("user_already_exists")));
    fake->release();  // the sign-up, and a reset mail held before it
  }
  // Finishing may bring further held requests, so the release is repeated on every try until the
  // dialog has closed.
  ASSERT_TRUE(waitUntil([&] {
    fake->release();
    return AppDialog::current() == nullptr;
  }));
  sync::SyncConfig::setBuildSettingsForTests(std::nullopt);
  EXPECT_EQ(snackText(), QStringLiteral("2 Benutzer erstellt · 1 fehlgeschlagen"));
  auto& users = masterDataProviders(c).usersRepositoryProvider();
  const auto max = users.findByLogin(QStringLiteral("Max"));
  const auto max2 = users.findByLogin(QStringLiteral("Max2"));
  ASSERT_TRUE(max && max2);
  EXPECT_EQ(max->role, 0);
  // The first row had a nickname and nothing else as a name, so the player takes Max as first name
  // as well as nickname.
  const auto p = masterDataProviders(c).playersRepositoryProvider().findById(*max->playerId);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->firstName, QStringLiteral("Max"));
  EXPECT_EQ(p->nickname, QStringLiteral("Max"));
  std::vector<QString> names;
  for (const auto& q : ourPlayers()) names.push_back(q.firstName);
  EXPECT_EQ(names.size(), 2u);  // Anna's player went again
  EXPECT_EQ(std::count(names.begin(), names.end(), QStringLiteral("Anna")), 0);
}

// Every screen of the accounts in both themes and sizes.
TEST_F(UsersTest, PicturesInBothThemesAndSizes) {
  const QString p = player("Anna", "Berg");
  addUser(QStringLiteral("u1"), QStringLiteral("anna"), 1, p);
  addUser(QStringLiteral("u2"), QStringLiteral("bert"), 0, std::nullopt, kx::test::kOurOrg,
          QStringLiteral("{\"venues\":2}"));
  addUser(QStringLiteral("u3"), QStringLiteral("tafel"), 4);
  signInAs(QStringLiteral("u1"));
  for (bool dark : {false, true}) {
    // The theme applies to the whole application, so the light one is set again at the end for
    // whatever runs next.
    applyAppTheme(buildAppTheme(dark ? Brightness::dark : Brightness::light, UiPlatform::material));
    for (QSize size : {QSize(1100, 720), QSize(800, 540)}) {
      host.resize(size);
      std::vector<std::pair<QString, QWidget*>> screens{
          {QStringLiteral("UsersTab"), new UsersTab(MasterdataContext{&c, {}}, &host)},
          {QStringLiteral("PermissionMatrixScreen"), new PermissionMatrixScreen(MasterdataContext{&c, {}}, &host)},
          {QStringLiteral("UserEditScreen"),
           new UserEditScreen(MasterdataContext{&c, {}}, withPlayer(QStringLiteral("u2")), &host)},
          {QStringLiteral("UserEditScreen-new"), new UserEditScreen(MasterdataContext{&c, {}}, std::nullopt, &host)},
      };
      for (auto& [name, w] : screens) {
        w->resize(size);
        w->show();
        drainEvents(10);
        // Index 1 is bert, who has an override and is no admin, so the picture shows the editor;
        // anna's card would show the note about full access. The guard covers accounts that are
        // not loaded yet.
        if (auto* m = qobject_cast<PermissionMatrixScreen*>(w))
          if (m->cardCount() > 1) m->card(1)->setExpanded(true);
        drainEvents();
        kx::testing::saveScreenshot(w, name, dark);
        delete w;
      }
      showQuickAddUsersDialog(&host, c);
      AppDialog* d = openDialog();
      ASSERT_NE(d, nullptr);
      drainEvents(10);
      kx::testing::saveScreenshot(d, QStringLiteral("QuickAddUsersDialog"), dark);
      // Closed and drained before the next round, so that the next openDialog() finds the new
      // dialog and not this one.
      d->reject();
      drainEvents();
    }
  }
  applyAppTheme(buildAppTheme(Brightness::light, UiPlatform::material));
}

}  // namespace
