// The master-data host frame and the three player dialogs other screens open:
// the pick player dialog, the pick existing players dialog and the quick add.
#include <QApplication>
#include <QCheckBox>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QtConcurrent>
#include <QLabel>
#include <QVBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QToolButton>

#include "core/db/display_names.h"
#include "core/ocr/ocr_providers.h"
#include "core/ocr/tesseract_engine.h"
#include "core/providers/tournament_providers.h"
#include "core/settings/appearance_controllers.h"
#include "core/repositories/player_groups_repository.h"
#include "features/masterdata/masterdata_screen.h"
#include "features/masterdata/players_list_view.h"
#include "features/masterdata/players_tab.h"
#include "features/masterdata/permission_matrix_screen.h"
#include "features/masterdata/users_tab.h"
#include "features/masterdata/venues_screens.h"
#include "core/providers/venue_providers.h"
#include "core/repositories/venues_repository.h"
#include "shared/widgets/app_bar_title.h"
#include "features/masterdata/pick_existing_players_dialog.h"
#include "features/masterdata/pick_player_dialog.h"
#include "features/masterdata/quick_add_players_dialog.h"
#include "masterdata_screens/md_fixture.h"
#include "import/fixtures.h"
#include "shared/widgets/kugelix_snack_bar.h"
#include "shared/widgets/player_filters.h"
#include "shared/widgets/saving_note.h"
#include "shared/widgets/scan_image_picker.h"
#include "shared/widgets/search_field.h"
#include "support/test_outputs.h"
#include "support/event_loop.h"
#include "core/providers/masterdata_providers.h"

using namespace kx;
using namespace kx::masterdata;
using kx::test::drainEvents;
using kx::test::waitUntil;

namespace {

// Runs the master-data tab frame and three player dialogs as live widgets over a seeded database.
// A test opens a dialog with a callback, works its content widget and waits until the callback has
// stored an answer. Such results are doubled optionals: the outer one is empty until the callback
// ran, the inner one when the dialog was cancelled. Database changes reach the widgets through
// providers and the event loop, hence the waiting. Replacements such as the page registry, the
// duplicates question and the text recogniser are global and stay in force until they are set
// again.
struct HostTest : kx::test::MdFixture {};

TEST_F(HostTest, TabSetFollowsRoleVenuesSwitchAndSessionRole) {
  // The permissions text sets levels for single modules; without it the role's own levels apply. A
  // session role makes the user act under another role than the stored one.
  struct Case {
    const char* name;
    int role;
    std::optional<int> sessionRole;
    bool venuesOn;
    std::optional<QString> permissions;
    std::vector<MasterdataTab> expected;
  };
  using T = MasterdataTab;
  // The JSON changes just the module it names: {"venues":0} takes the venues tab from a director
  // and leaves the other two. {"masterdata":1} lets a player, role 0, see tournaments and players,
  // but no venues tab although the switch is on.
  const std::vector<Case> cases{
      {"admin, venues off", 1, {}, false, {}, {T::tournaments, T::players, T::users, T::permissions}},
      {"admin, venues on", 1, {}, true, {}, {T::tournaments, T::players, T::venues, T::users, T::permissions}},
      {"director, venues on", 2, {}, true, {}, {T::tournaments, T::players, T::venues}},
      {"director without venues level", 2, {}, true, QStringLiteral("{\"venues\":0}"), {T::tournaments, T::players}},
      {"superadmin acting as director", 3, 2, true, {}, {T::tournaments, T::players, T::venues}},
      {"player with read access", 0, {}, true, QStringLiteral("{\"masterdata\":1}"), {T::tournaments, T::players}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    db::User u;
    u.id = QStringLiteral("u1");
    u.role = k.role;
    u.organizationId = kx::test::kOurOrg;
    u.modulePermissions = k.permissions;
    MasterdataTabInputs in{auth::Permissions(u), k.venuesOn};
    // The override lives in the container and not in the user, so the permissions have to come
    // from the provider here. Role 3 acting as 2 then loses the users and permissions tabs, as a
    // director has neither.
    if (k.sessionRole) {
      session->setUser(u);
      c.sessionRoleOverrideProvider().set(k.sessionRole);
      drainEvents();
      in.permissions = c.permissionsProvider().value().valueOr(auth::Permissions());
      // Taken back at once, so that the following cases are not read under this role.
      c.sessionRoleOverrideProvider().set(std::nullopt);
    }
    EXPECT_EQ(masterdataTabs(in), k.expected);
  }
}

TEST_F(HostTest, ScreenShowsRegisteredPagesAndIconTabsWhenNarrow) {
  signIn(1);
  // Puts a plain label in place of the tournaments page. The registry is global, so the empty
  // builder at the end of the test undoes this.
  registerMasterdataPage(MasterdataTab::tournaments, [](const MasterdataContext&, QWidget* parent) -> QWidget* {
    auto* w = new QLabel(QStringLiteral("Turnierliste"), parent);
    w->setObjectName(QStringLiteral("TournamentsTab"));
    return w;
  });
  {
    // The screen lives in an inner block, so it is destroyed before the registration is taken
    // back.
    MasterdataScreen screen(MasterdataContext{&c, {}});
    screen.resize(1100, 720);
    screen.show();
    drainEvents();
    ASSERT_EQ(screen.tabBar()->count(), 4);
    EXPECT_EQ(screen.tabBar()->tabText(0), QStringLiteral("Turniere"));
    EXPECT_EQ(screen.tabBar()->tabText(3), QStringLiteral("Berechtigungen"));
    EXPECT_EQ(screen.currentPage()->objectName(), QStringLiteral("TournamentsTab"));
    // The built-in page has the same object name, so only the type shows that the registered
    // builder was used.
    EXPECT_TRUE(qobject_cast<QLabel*>(screen.currentPage()));
    screen.selectTab(MasterdataTab::users);
    EXPECT_EQ(screen.currentPage()->objectName(), QStringLiteral("UsersTab"));

    // 519 and 520 are the two sides of the limit: below 520 pixels a tab shows its icon and keeps
    // its name as tool tip, from 520 on it shows the name alone.
    screen.resize(519, 720);
    waitUntil([&] { return screen.isNarrow(); });
    EXPECT_EQ(screen.tabBar()->tabToolTip(1), QStringLiteral("Spieler"));
    EXPECT_NE(screen.tabBar()->tabText(1), QStringLiteral("Spieler"));
    EXPECT_FALSE(screen.tabBar()->tabIcon(1).isNull()) << "narrow tabs show their icons";
    screen.resize(520, 720);
    waitUntil([&] { return !screen.isNarrow(); });
    EXPECT_EQ(screen.tabBar()->tabText(1), QStringLiteral("Spieler"));
    EXPECT_TRUE(screen.tabBar()->tabIcon(1).isNull()) << "wide tabs carry their names only";
    // The role changing takes the admin tabs away at once.
    signIn(2);
    waitUntil([&] { return screen.tabs().size() == 2; });
    // The open screen drops the users and permissions tabs without being built again. Venues are
    // off here, so a director keeps two tabs.
    EXPECT_EQ(screen.tabBar()->count(), 2);
  }
  registerMasterdataPage(MasterdataTab::tournaments, {});
}

// The opening builds the shown tab only; a tab hidden again catches up with
// what changed meanwhile once it is shown, not while it is hidden.
TEST_F(HostTest, TabsAreBuiltWhenFirstShownAndRefreshedWhenShownAgain) {
  signIn(1);
  player(QStringLiteral("Anna"), QStringLiteral("Arnold"));
  MasterdataScreen screen(MasterdataContext{&c, {}});
  screen.resize(1100, 720);
  screen.show();
  drainEvents();
  EXPECT_EQ(screen.currentPage()->objectName(), QStringLiteral("TournamentsTab"));
  // The search covers all descendants by type, so null means the tab was not built at all, rather
  // than built and hidden.
  EXPECT_EQ(screen.findChild<PlayersTab*>(), nullptr) << "the players list waits until it is shown";

  screen.selectTab(MasterdataTab::players);
  auto* tab = qobject_cast<PlayersTab*>(screen.currentPage());
  ASSERT_NE(tab, nullptr);
  ASSERT_TRUE(waitUntil([&] { return tab->list()->model()->rowCount() > 0; }));
  // The later checks compare with this count instead of a fixed number, so they do not depend on
  // how many rows the model uses for one player.
  const int rowsBefore = tab->list()->model()->rowCount();
  EXPECT_EQ(screen.page(MasterdataTab::players), tab) << "built once";

  screen.selectTab(MasterdataTab::tournaments);
  int rebuilds = 0;
  // Connected after the tab was hidden, so the rebuilds of its first showing are not counted.
  QObject::connect(tab, &PlayersTab::rebuilt, [&] { ++rebuilds; });
  player(QStringLiteral("Berta"), QStringLiteral("Bauer"));
  const auto players = masterDataProviders(c).currentOrgPlayersProvider();
  // The new player must have reached the provider first. Otherwise a count of no rebuilds could
  // just mean that the change had not arrived yet.
  ASSERT_TRUE(waitUntil([&] { return players->value().valueOr({}).size() == 2; }));
  drainEvents();
  EXPECT_EQ(rebuilds, 0) << "hidden, the list is not rebuilt";
  EXPECT_EQ(tab->list()->model()->rowCount(), rowsBefore);

  screen.selectTab(MasterdataTab::players);
  EXPECT_TRUE(waitUntil([&] { return tab->list()->model()->rowCount() > rowsBefore; }))
      << "shown again, it shows the new player";
  EXPECT_GE(rebuilds, 1);
}

// The users, venues and permissions tabs wait behind another tab as the
// players list does: not rebuilt while hidden, and what changed meanwhile
// shows once the tab is shown again.
TEST_F(HostTest, AdminTabsHiddenBehindAnotherWaitAndShowTheChangeWhenShownAgain) {
  // Without this switch the venues tab is missing from the screen and could not be selected.
  db().execute(QStringLiteral("UPDATE organizations SET venues_enabled = 1 WHERE id = ?"), {kx::test::kOurOrg});
  signIn(1);
  int users = 0;
  // The counter goes up in the first statement, so the first user is n1 with the name neu1. The
  // time stamp grows with it, which gives each user a different one.
  auto addUser = [&] {
    const QString now = Timestamp::utc(++users * 1000000).toStorageText();
    db().execute(QStringLiteral("INSERT INTO users (id, organization_id, username, email, role, created_at, "
                                "updated_at) VALUES (?, ?, ?, ?, 0, ?, ?)"),
                 {QStringLiteral("n%1").arg(users), kx::test::kOurOrg, QStringLiteral("neu%1").arg(users),
                  QStringLiteral("neu%1@club.test").arg(users), now, now});
  };
  int venues = 0;
  auto addVenue = [&] {
    VenueValues v;
    v.name = QStringLiteral("Platz %1").arg(++venues);
    providers::venueProviders(c).venuesRepositoryProvider().createVenue(kx::test::kOurOrg, v);
  };
  // One user and one venue exist before a page is first read, so a later addition changes a count
  // instead of filling an empty page.
  addUser();
  addVenue();
  // "shown" reads a text that changes with the number of entries, and "change" adds one such
  // entry. The permissions page is counted by its cards, one of the things a new user adds to.
  struct Case {
    const char* name;
    MasterdataTab tab;
    std::function<QString(QWidget*)> shown;
    std::function<void(QWidget*, int&)> countRebuilds;
    std::function<void()> change;
  };
  // The three pages are different classes, each with its own rebuilt signal. The generic lambda
  // takes the class from the pointer it gets, so one body serves them all.
  auto countOf = [](auto* page, int& n) {
    QObject::connect(page, &std::remove_pointer_t<decltype(page)>::rebuilt, [&n] { ++n; });
  };
  const std::vector<Case> cases{
      {"users", MasterdataTab::users, [](QWidget* p) { return qobject_cast<UsersTab*>(p)->countLabel()->text(); },
       [&](QWidget* p, int& n) { countOf(qobject_cast<UsersTab*>(p), n); }, addUser},
      {"venues", MasterdataTab::venues, [](QWidget* p) { return qobject_cast<VenuesTab*>(p)->countLabel()->text(); },
       [&](QWidget* p, int& n) { countOf(qobject_cast<VenuesTab*>(p), n); }, addVenue},
      {"permissions", MasterdataTab::permissions,
       [](QWidget* p) { return QString::number(qobject_cast<PermissionMatrixScreen*>(p)->cardCount()); },
       [&](QWidget* p, int& n) { countOf(qobject_cast<PermissionMatrixScreen*>(p), n); }, addUser},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    // A new screen for each case, so the tab under test is built afresh and nothing carries over
    // from the case before.
    MasterdataScreen screen(MasterdataContext{&c, {}});
    screen.resize(1100, 720);
    screen.show();
    drainEvents();
    screen.selectTab(k.tab);
    QWidget* page = screen.currentPage();
    ASSERT_NE(page, nullptr);
    drainEvents();
    const QString before = k.shown(page);
    ASSERT_FALSE(before.isEmpty());

    screen.selectTab(MasterdataTab::tournaments);
    int rebuilds = 0;
    k.countRebuilds(page, rebuilds);
    k.change();
    const auto usersNow = masterDataProviders(c).currentOrgUsersProvider();
    ASSERT_TRUE(waitUntil([&] { return usersNow->value().valueOr({}).size() == size_t(users); }));
    drainEvents();
    EXPECT_EQ(rebuilds, 0) << "hidden, the tab is not rebuilt";
    EXPECT_EQ(k.shown(page), before);

    screen.selectTab(k.tab);
    EXPECT_TRUE(waitUntil([&] { return k.shown(page) != before; })) << "shown again, it shows the change";
    // Counting began when the tab was already hidden, so this single rebuild belongs to showing it
    // again.
    EXPECT_EQ(rebuilds, 1) << "once";
  }
}

TEST_F(HostTest, ActiveTournamentShowsItsBandWhenNarrowAndTitleWhenWide) {
  signIn(1);
  addTournament(QStringLiteral("t1"), 0);
  MasterdataScreen screen(MasterdataContext{&c, {}});
  screen.resize(1100, 720);
  screen.show();
  // The title and the band exclude each other: wide, the title overlay exists and the band is
  // null; narrow, it is the other way round.
  ASSERT_TRUE(waitUntil([&] { return screen.tournamentTitleOverlay() != nullptr; }));
  EXPECT_EQ(screen.tournamentBand(), nullptr);
  screen.resize(519, 720);
  ASSERT_TRUE(waitUntil([&] { return screen.tournamentBand() != nullptr; }));
  EXPECT_EQ(screen.tournamentTitleOverlay(), nullptr);
  // The band takes the tab bar in as its child, so the bar changes its parent when the screen
  // turns narrow. Code that looks for it by parent has to expect both places.
  EXPECT_EQ(screen.tabBar()->parentWidget(), screen.tournamentBand());
}

// Any tab screen may carry the title (the helpers and evaluation tabs do): its
// edit entry reaches the hook with the container, whatever the owner is.
TEST_F(HostTest, TitleOfAnyTabScreenOpensTheEditorThroughTheHook) {
  signIn(1);
  addTournament(QStringLiteral("t1"), 0);
  // The result is dereferenced without a check, which holds because the tournament was added just
  // before.
  const auto t = *tournamentProviders(c).tournamentsRepositoryProvider().findById(QStringLiteral("t1"));
  // A plain widget stands for the tab screen, which shows that the title needs nothing of the
  // master-data screen's class.
  QWidget owner;
  auto* column = new QVBoxLayout(&owner);
  auto* bar = new QWidget;
  column->addWidget(bar);
  kit::TournamentTitlePlacement placement(&owner, column, bar, nullptr);
  // The container is kept by address, so the check below proves that the hook got this very
  // container and not just an equal one.
  std::vector<std::pair<providers::ProviderContainer*, QString>> edited;
  kit::TournamentTitleHooks hooks;
  hooks.edit = [&](QWidget* from, providers::ProviderContainer& cc, const db::Tournament& tt) {
    EXPECT_EQ(from, &owner);
    edited.emplace_back(&cc, tt.id);
  };
  kit::setTournamentTitleHooks(hooks);
  owner.resize(1100, 80);
  owner.show();
  placement.place(c, t, {t}, false);
  auto* content = owner.findChild<TournamentTitleContent*>();
  ASSERT_NE(content, nullptr);
  // Chooses the edit entry directly, without opening a menu. The hook runs within this call, so
  // the result can be checked without waiting.
  content->choose(kEditTournamentItem);
  ASSERT_EQ(edited.size(), 1u);
  EXPECT_EQ(edited.front().first, &c);
  EXPECT_EQ(edited.front().second, QStringLiteral("t1"));
  // The hook captures locals of this test and must not remain set after it.
  kit::setTournamentTitleHooks({});
}

// ---- pick player dialog ----

struct PickPlayerTest : kx::test::MdFixture {};

// Checks sorting and filtering on plain player values, without a dialog or a signed-in user.
TEST_F(PickPlayerTest, MatchingAndOrder) {
  std::vector<db::Player> ps;
  auto mk = [&](const char* id, const char* first, const char* last, std::optional<bool> guest) {
    db::Player p;
    p.id = QString::fromUtf8(id);
    p.firstName = QString::fromUtf8(first);
    p.lastName = QString::fromUtf8(last);
    p.isGuest = guest;
    ps.push_back(p);
  };
  mk("a", "Anna", "Müller", false);
  mk("b", "dora", "", std::nullopt);
  mk("c", "Zoe", "", true);
  mk("d", "Max", "MÜLLERS", false);
  // The list names are "Müller, Anna", "dora", "Zoe" and "MÜLLERS, Max". "MÜLLERS" comes first
  // because the capital Ü has a lower code than ü, and "Zoe" precedes "dora" because Z has a lower
  // code than d.
  sortByListName(ps);
  QStringList order;
  for (const auto& p : ps) order << p.id;
  // Plain code-unit order: capitals before small letters.
  EXPECT_EQ(order, (QStringList{"d", "a", "c", "b"}));

  GroupsByPlayer groups;
  db::PlayerGroup g1, g2;
  g1.id = QStringLiteral("g1");
  g2.id = QStringLiteral("g2");
  // Anna is in both groups, so a filter by either must find her. The others have no entry in the
  // map, which counts as no group.
  groups[QStringLiteral("a")] = {g1, g2};
  // The query holds search text, guest filter and group in this order; an empty optional leaves
  // that filter off.
  auto ids = [&](const PickPlayerQuery& q) {
    QStringList out;
    for (const auto& p : pickPlayerMatches(ps, q, groups)) out << p.id;
    return out;
  };
  // The search text is trimmed and compared without regard to case, so " MÜ " finds "Müller" and
  // "MÜLLERS". The matches keep the order of the list they come from.
  EXPECT_EQ(ids({QStringLiteral(" MÜ "), {}, {}}), (QStringList{"d", "a"}));
  EXPECT_EQ(ids({QString(), false, {}}), (QStringList{"d", "a", "b"}));  // unset guest counts as member
  EXPECT_EQ(ids({QString(), true, {}}), (QStringList{"c"}));
  EXPECT_EQ(ids({QString(), {}, QStringLiteral("g1")}), (QStringList{"a"}));
  EXPECT_EQ(ids({QString(), {}, QStringLiteral("g2")}), (QStringList{"a"}));
}

TEST_F(PickPlayerTest, ListsOnlyOurClubNarrowedByTheCallerAndAnswersTheTappedPlayer) {
  signIn(1);
  const QString anna = player("Anna", "Berg");
  player("Bert", "Acker");
  player("Anna", "Fremd", {}, kx::test::kOtherOrg);
  QWidget host;
  host.resize(1100, 720);
  host.show();
  std::optional<std::optional<db::Player>> result;
  showPickPlayerDialog(&host, c, QStringLiteral("Spieler wählen"), [&](std::optional<db::Player> p) { result = p; });
  AppDialog* d = openDialog();
  auto* content = contentOf<PickPlayerDialog>(d);
  ASSERT_NE(content, nullptr);
  ASSERT_EQ(content->shown().size(), 2u);  // the other club's Anna is not there
  EXPECT_EQ(content->shown()[0].lastName, QStringLiteral("Acker"));
  kx::testing::saveScreenshot(d, QStringLiteral("PickPlayerDialog"), false);
  // The list narrows while the keys are handled, so the new contents can be read at once. "ann"
  // finds "Anna" although the case differs.
  QTest::keyClicks(content->searchField()->edit(), QStringLiteral("ann"));
  ASSERT_EQ(content->shown().size(), 1u);
  clickRow(content->list(), 0);
  ASSERT_TRUE(waitUntil([&] { return result.has_value(); }));
  ASSERT_TRUE(result->has_value());
  EXPECT_EQ((*result)->id, anna);

  // Every candidate filtered away by the caller: the dialog opens with "Keine Treffer.".
  result.reset();
  // The predicate refuses each candidate. The text must then speak of no matches and not of a club
  // without players, which the database does have.
  showPickPlayerDialog(
      &host, c, QStringLiteral("Spieler wählen"), [&](std::optional<db::Player> p) { result = p; },
      [](const db::Player&) { return false; });
  d = openDialog();
  content = contentOf<PickPlayerDialog>(d);
  ASSERT_NE(content, nullptr);
  EXPECT_TRUE(content->emptyLabel()->isVisible());
  EXPECT_EQ(content->emptyLabel()->text(), QStringLiteral("Keine Treffer."));
  d->findChild<QPushButton*>(QStringLiteral("CancelButton"))->click();
  // Cancelling still calls the callback, with an empty player. A caller can therefore rely on an
  // answer either way.
  ASSERT_TRUE(waitUntil([&] { return result.has_value(); }));
  EXPECT_FALSE(result->has_value());
}

// ---- pick existing players dialog ----

struct PickExistingTest : kx::test::MdFixture {};

TEST_F(PickExistingTest, HomeTownMatchingIgnoresCaseAndBlanks) {
  db::Player p;
  // Changes the shared player and returns a copy, so the calls do not affect each other's
  // argument.
  auto town = [&](std::optional<QString> t) {
    p.homeTown = t;
    return p;
  };
  EXPECT_TRUE(matchesHomeTown(town(QStringLiteral("  bergheim ")), QStringLiteral("Bergheim"), kPickNoHomeTown));
  EXPECT_FALSE(matchesHomeTown(town(QStringLiteral("Bergdorf")), QStringLiteral("Bergheim"), kPickNoHomeTown));
  // The marker for "no home town" is handed in beside the filter. If the filter equals it, a
  // player matches whose town is missing or blank; an empty filter lets every town through.
  EXPECT_TRUE(matchesHomeTown(town(std::nullopt), kPickNoHomeTown, kPickNoHomeTown));
  EXPECT_TRUE(matchesHomeTown(town(QStringLiteral("   ")), kPickNoHomeTown, kPickNoHomeTown));
  EXPECT_FALSE(matchesHomeTown(town(QStringLiteral("Bergheim")), kPickNoHomeTown, kPickNoHomeTown));
  EXPECT_TRUE(matchesHomeTown(town(QStringLiteral("x")), std::nullopt, kPickNoHomeTown));
}

TEST_F(PickExistingTest, ExcludedNeverListedAndHiddenChoicesStillCount) {
  signIn(1);
  const QString a = player("Anna", "Müller", [](db::Player& p) { p.homeTown = QStringLiteral(" Bergheim "); });
  const QString b = player("Bernd", "Müller");
  const QString cc = player("Carla", "Müller", [](db::Player& p) { p.isGuest = true; });
  const QString excluded = player("Dora", "Müller");
  player("Emil", "Fremd", {}, kx::test::kOtherOrg);
  QWidget host;
  host.resize(1100, 720);
  host.show();
  std::optional<std::optional<QStringList>> result;
  showPickExistingPlayersDialog(&host, c, {excluded}, [&](std::optional<QStringList> ids) { result = ids; });
  AppDialog* d = openDialog();
  auto* dlg = contentOf<PickExistingPlayersDialog>(d);
  ASSERT_NE(dlg, nullptr);
  // While the list loads the dialog says there are no players yet.
  if (dlg->shown().empty()) {
    EXPECT_EQ(dlg->emptyLabel()->text(), QStringLiteral("Noch keine Spieler erfasst."));
  }
  // Three of the five players remain: Dora is excluded by the caller and Emil belongs to another
  // club.
  ASSERT_TRUE(waitUntil([&] { return dlg->shown().size() == 3u; }));
  EXPECT_EQ(dlg->homeTownChip(), nullptr);  // no home town rows yet
  EXPECT_EQ(dlg->groupChip(), nullptr);     // no groups
  EXPECT_FALSE(dlg->addButton()->isEnabled());
  kx::testing::saveScreenshot(d, QStringLiteral("PickExistingPlayersDialog"), false);

  // "Alle" then "Keiner" leaves the selection as it was.
  dlg->toggle(a);
  PickExistingQuery guests;
  guests.guest = true;
  dlg->setQuery(guests);
  // Anna was chosen before and is now hidden, as only the guest Carla passes this filter.
  ASSERT_EQ(dlg->shown().size(), 1u);
  EXPECT_EQ(dlg->selectAllButton()->text(), QStringLiteral("Alle"));
  // The button works on the shown rows only. The selection goes from Anna to Anna and Carla, and
  // back to Anna, who must survive "Keiner" because she is hidden.
  dlg->selectAllButton()->click();
  EXPECT_EQ(dlg->selectAllButton()->text(), QStringLiteral("Keiner"));
  dlg->selectAllButton()->click();
  EXPECT_EQ(dlg->selection(), QStringList{a});

  dlg->setQuery({});
  // Once the filter is cleared the rows read Anna, Bernd, Carla, so row 1 is Bernd.
  clickRow(dlg->list(), 1);  // Bernd
  dlg->toggle(cc);
  // All three filtered away: the button still counts them.
  PickExistingQuery none;
  none.search = QStringLiteral("zzz");
  dlg->setQuery(none);
  EXPECT_TRUE(dlg->shown().empty());
  EXPECT_EQ(dlg->emptyLabel()->text(), QStringLiteral("Keine Treffer."));
  EXPECT_EQ(dlg->addButton()->text(), QStringLiteral("Hinzufügen (3)"));
  dlg->addButton()->click();
  ASSERT_TRUE(waitUntil([&] { return result.has_value(); }));
  ASSERT_TRUE(result->has_value());
  EXPECT_EQ(**result, (QStringList{a, b, cc}));
}

TEST_F(PickExistingTest, FiltersFollowTownsGroupsAndActivity) {
  signIn(1);
  const QString a = player("Anna", "Acker", [](db::Player& p) { p.homeTown = QStringLiteral("bergheim"); });
  const QString b = player("Bernd", "Bach");
  // The chip appears once the club has a home town row; a town written in a player is not enough.
  // The row says "Bergheim" and the player "bergheim", so the filter below also has to ignore
  // case.
  masterDataProviders(c).hometownsRepositoryProvider().ensure(QStringLiteral("Bergheim"), kx::test::kOurOrg);
  const QString g = masterDataProviders(c).playerGroupsRepositoryProvider().createGroup(
      kx::test::kOurOrg, GroupValues{QStringLiteral("Jugend")});
  masterDataProviders(c).playerGroupsRepositoryProvider().setMembers(g, kx::test::kOurOrg, {b});
  QWidget host;
  host.resize(1100, 720);
  host.show();
  showPickExistingPlayersDialog(&host, c, {}, {});
  auto* dlg = contentOf<PickExistingPlayersDialog>(openDialog());
  ASSERT_NE(dlg, nullptr);
  // Towns and groups are loaded independently, so the test waits for both chips before it filters.
  ASSERT_TRUE(waitUntil([&] { return dlg->homeTownChip() && dlg->groupChip(); }));
  // Each call replaces the whole query, so a filter of an earlier step stays on only if the caller
  // leaves it in q.
  auto ids = [&](PickExistingQuery q) {
    dlg->setQuery(q);
    QStringList out;
    for (const auto& p : dlg->shown()) out << p.id;
    return out;
  };
  PickExistingQuery q;
  q.homeTown = QStringLiteral("Bergheim");
  EXPECT_EQ(ids(q), QStringList{a});
  q.homeTown = kPickNoHomeTown;
  EXPECT_EQ(ids(q), QStringList{b});
  q = {};
  q.group = g;
  EXPECT_EQ(ids(q), QStringList{b});
  q = {};
  q.active = true;  // nobody played within a year
  EXPECT_TRUE(ids(q).isEmpty());
  // Neither player has played, so the opposite filter lists both. An unset value would apply no
  // such filter at all.
  q.active = false;
  EXPECT_EQ(ids(q), (QStringList{a, b}));
}

// ---- quick add ----

struct QuickAddTest : kx::test::MdFixture {
  QWidget host;
  // The outer level tells a dialog that is still open from one that was closed without a choice.
  std::optional<std::optional<QStringList>> result;

  void SetUp() override {
    MdFixture::SetUp();
    signIn(1);
    host.resize(1100, 720);
    host.show();
  }

  // Forgets the former answer first, or a wait for the new dialog could end on the old one. The
  // returned content belongs to the dialog and must not be used after that has closed.
  QuickAddPlayersDialog* open() {
    result.reset();
    showQuickAddPlayersDialog(&host, c, [this](std::optional<QStringList> ids) { result = ids; });
    return contentOf<QuickAddPlayersDialog>(openDialog());
  }

  // Sets the texts directly from row 0 on, so the rows must already exist. Unlike typed keys, this
  // leaves small first letters as they are, which the duplicate tests need for "max".
  static void type(QuickAddPlayersDialog* d, const QStringList& names) {
    for (int i = 0; i < names.size(); ++i) d->rowField(i)->setText(names[i]);
  }

  QString snackText() {
    auto* bar = KugelixSnackBar::current(&host);
    return bar ? bar->message() : QString();
  }

  // Answers the question about duplicates in place of a dialog, within the call that asks. An
  // empty choice stands for a question left unanswered. "asked" is kept as a pointer, so it must
  // live until the submit is over.
  void answerDuplicates(std::optional<DupChoice> choice, QStringList* asked = nullptr) {
    QuickAddPlayersDialog::askDuplicatesHook() = [choice, asked](QWidget*, const QStringList& names,
                                                                 std::function<void(std::optional<DupChoice>)> a) {
      if (asked) *asked = names;
      a(choice);
    };
  }

  void TearDown() override {
    // The hook is shared by all dialogs of the class and would otherwise answer for the next test
    // too.
    QuickAddPlayersDialog::askDuplicatesHook() = nullptr;
    MdFixture::TearDown();
  }
};

TEST_F(QuickAddTest, NamesKeysAndMarks) {
  // Names are compared by this key: trimmed, runs of blanks reduced to one, and in small letters.
  EXPECT_EQ(normName(QStringLiteral("  Anna  MÜLLER ")), QStringLiteral("anna müller"));
  db::Player bobo;
  bobo.firstName = QStringLiteral("Robert");
  bobo.lastName = QStringLiteral("Braun");
  bobo.nickname = QStringLiteral("Bobo");
  const PlayerNameMatcher club({bobo});
  // A club player is known by nickname, by full name and by "last name, first name", whatever the
  // case and blanks. "Rob" stays unknown, since the beginning of a name is not a match.
  EXPECT_EQ(classifyEntries({QStringLiteral("bobo"), QStringLiteral("robert   braun"), QStringLiteral("Braun, Robert"),
                             QStringLiteral("Rob")},
                            club),
            (std::vector<bool>{true, true, true, false}));
  // The first row of a name is not marked, the repeats are. Empty rows are left out, so several of
  // them do not count as duplicates of one another.
  EXPECT_EQ(duplicateMarks({QStringLiteral("Max"), QStringLiteral("max "), QString(), QStringLiteral("MAX")}, {}),
            (std::vector<bool>{false, true, false, true}));
  EXPECT_EQ(quickAddEntries({QStringLiteral(" Max "), QStringLiteral("  "), QStringLiteral("Eva")}),
            (QStringList{"Max", "Eva"}));

  struct Case {
    const char* entry;
    PlayerNameMode mode;
    const char* first;
    const char* last;
    std::optional<QString> nick;
  };
  for (const Case& k : std::vector<Case>{
           {"Anna Maria von Berg", PlayerNameMode::fullName, "Anna", "Maria von Berg", std::nullopt},
           {"Cher", PlayerNameMode::fullName, "Cher", "", std::nullopt},
           {"Bobo", PlayerNameMode::nickname, "Bobo", "", QStringLiteral("Bobo")},
           {"Anna \"Mimi\" Weiß", PlayerNameMode::fullName, "Anna", "Weiß", QStringLiteral("Mimi")},
           {"Karl „Charly“ von Berg", PlayerNameMode::fullName, "Karl", "von Berg", QStringLiteral("Charly")},
           {"Eva \"\" Roth", PlayerNameMode::fullName, "Eva", "Roth", std::nullopt},
           {"Schmidt, Peter", PlayerNameMode::fullName, "Peter", "Schmidt", std::nullopt},  // "Nachname, Vorname"
       }) {
    // The first word becomes the first name and the rest the last name, so "Anna Maria von Berg"
    // gives "Anna" and "Maria von Berg". A comma turns the order round. A quoted part is taken out
    // as the nickname, and empty quotes give none. In nickname mode the entry fills the nickname
    // and the first name.
    const auto n = quickAddNames(QString::fromUtf8(k.entry), k.mode);
    EXPECT_EQ(n.firstName, QString::fromUtf8(k.first));
    EXPECT_EQ(n.lastName, QString::fromUtf8(k.last));
    EXPECT_EQ(n.nickname, k.nick);
  }
}

TEST_F(QuickAddTest, RowsGrowFromTheLastRowAndMarkDuplicates) {
  player("Robert", "Braun", [](db::Player& p) { p.nickname = QStringLiteral("Bobo"); });
  auto* d = open();
  ASSERT_NE(d, nullptr);
  ASSERT_EQ(d->rowCount(), 20);
  EXPECT_FALSE(d->createButton()->isEnabled());
  EXPECT_EQ(d->scanButton() != nullptr, TesseractOcrEngine::available());  // only with a text recogniser
  // The first letter typed into the last row, index 19, adds one row below it. Clearing the field
  // does not take that row away again, so the count stays at 21.
  QTest::keyClicks(d->rowField(19), QStringLiteral("anna"));
  EXPECT_EQ(d->rowCount(), 21);
  EXPECT_EQ(d->rowField(19)->text(), QStringLiteral("Anna"));  // first letter capitalised
  d->rowField(19)->clear();
  EXPECT_EQ(d->rowCount(), 21);
  type(d, {QStringLiteral("Max"), QStringLiteral("max "), QStringLiteral("MAX"), QStringLiteral("bobo")});
  d->rowField(5)->setFocus();
  drainEvents();
  // The first "Max" is free, while rows 1 and 2 repeat it. Row 3 is marked for another reason:
  // "bobo" is the nickname of a player the club already has.
  EXPECT_FALSE(d->rowMarked(0));
  EXPECT_TRUE(d->rowMarked(1));
  EXPECT_TRUE(d->rowMarked(2));
  EXPECT_TRUE(d->rowMarked(3));
  EXPECT_TRUE(d->createButton()->isEnabled());
  kx::testing::saveScreenshot(AppDialog::current(), QStringLiteral("QuickAddPlayersDialog"), false);
  d->removeRow(0);
  EXPECT_EQ(d->rowCount(), 20);
  EXPECT_FALSE(d->rowMarked(0));  // "max " is now the first of its name
}

TEST_F(QuickAddTest, SkipOrCreateAllDuplicates) {
  for (DupChoice choice : {DupChoice::skip, DupChoice::createAll}) {
    SCOPED_TRACE(int(choice));
    // The second pass needs a club without Max. Left-over players would make the first row a known
    // name and change the counts.
    db().execute(QStringLiteral("DELETE FROM messages"));
    db().execute(QStringLiteral("DELETE FROM players"));
    auto* d = open();
    type(d, {QStringLiteral("Max"), QStringLiteral("max "), QStringLiteral("MAX")});
    QStringList asked;
    answerDuplicates(choice, &asked);
    d->submit();
    ASSERT_TRUE(waitUntil([&] { return result.has_value(); }));
    // Only the repeated rows are asked about, in row order and trimmed; the first "Max" is not
    // among them. Skipping therefore creates one player and creating all makes three.
    EXPECT_EQ(asked, (QStringList{"max", "MAX"}));
    ASSERT_TRUE(result->has_value());
    EXPECT_EQ((*result)->size(), choice == DupChoice::skip ? 1 : 3);
    EXPECT_EQ(ourPlayers().size(), size_t(choice == DupChoice::skip ? 1 : 3));
    EXPECT_EQ(snackText(),
              choice == DupChoice::skip ? QStringLiteral("1 Spieler erstellt") : QStringLiteral("3 Spieler erstellt"));
  }
}

// A known name skipped is that player: the dialog hands him back, creates no
// copy and says nothing was created.
TEST_F(QuickAddTest, UnansweredQuestionCreatesNothingAndASkippedKnownNameTakesThePlayer) {
  const QString max = player("Max", "");
  auto* d = open();
  type(d, {QStringLiteral("max"), QStringLiteral("MAX ")});
  // Without an answer the submit is given up as a whole, and the dialog stays open for another
  // try.
  answerDuplicates(std::nullopt);
  d->submit();
  drainEvents();
  EXPECT_FALSE(result.has_value());  // still open
  EXPECT_EQ(ourPlayers().size(), 1u);
  answerDuplicates(DupChoice::skip);
  d->submit();
  ASSERT_TRUE(waitUntil([&] { return result.has_value(); }));
  ASSERT_TRUE(result->has_value());
  // Two rows name this player, yet his id is handed back once.
  EXPECT_EQ(**result, QStringList{max});
  EXPECT_EQ(ourPlayers().size(), 1u);
  EXPECT_TRUE(snackText().isEmpty());
}

// Two club players of one name: a skipped name takes neither silently; the
// member says which, or someone else, who is then made new.
TEST_F(QuickAddTest, ASkippedNameOfTwoPlayersIsAChoice) {
  const QString first = player("Peter", "Schmidt");
  const QString second = player("Peter", "Schmidt");
  // An empty pick stands for "someone else". It comes second because it creates a third Peter
  // Schmidt, who would otherwise be offered in the other pass.
  for (const QString& pick : {second, QString()}) {
    SCOPED_TRACE(pick.toStdString());
    auto* d = open();
    d->setMode(PlayerNameMode::fullName);
    type(d, {QStringLiteral("Schmidt, Peter")});
    answerDuplicates(DupChoice::skip);
    d->submit();
    // The question opens as a dialog of its own on top, so it is recognised by the object name of
    // the current dialog.
    ASSERT_TRUE(waitUntil([&] {
      return AppDialog::current() && AppDialog::current()->objectName() == QStringLiteral("NameChoiceDialog");
    }));
    QStringList offered;
    // Both buttons stand for players of the same name, so the id kept as a property is what tells
    // them apart.
    for (auto* b : AppDialog::current()->findChildren<QPushButton*>(QStringLiteral("nameChoicePlayer")))
      offered << b->property("playerId").toString();
    EXPECT_EQ(offered, (QStringList{first, second}));
    if (pick.isEmpty()) {
      AppDialog::current()->findChild<QPushButton*>(QStringLiteral("nameChoiceSomeoneElse"))->click();
    } else {
      for (auto* b : AppDialog::current()->findChildren<QPushButton*>(QStringLiteral("nameChoicePlayer")))
        if (b->property("playerId").toString() == pick) b->click();
    }
    ASSERT_TRUE(waitUntil([&] { return result.has_value(); }));
    ASSERT_TRUE(result->has_value());
    ASSERT_EQ((*result)->size(), 1);
    if (!pick.isEmpty()) {
      EXPECT_EQ((**result)[0], pick);
      EXPECT_EQ(ourPlayers().size(), 2u);
    } else {
      EXPECT_EQ(ourPlayers().size(), 3u);
      const auto made = masterDataProviders(c).playersRepositoryProvider().findById((**result)[0]);
      ASSERT_TRUE(made);
      EXPECT_EQ(made->firstName, QStringLiteral("Peter"));
      EXPECT_EQ(made->lastName, QStringLiteral("Schmidt"));
    }
  }
}

// Typed by keys in the real dialog: Enter goes to the next row and neither
// saves nor closes; only "Erstellen" does.
TEST_F(QuickAddTest, EnterInARowMovesToTheNextRow) {
  host.activateWindow();
  // Key focus needs an active window. Without this wait focusWidget() could still be null when the
  // first key is sent.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&host, kx::test::patientMs()));
  auto* d = open();
  ASSERT_TRUE(waitUntil([&] { return QApplication::focusWidget() == d->rowField(0); }));
  for (const QString& name : {QStringLiteral("anna"), QStringLiteral("bert"), QStringLiteral("carl")}) {
    // The keys go to whatever widget has the focus and not to a given row, so the names reach the
    // right rows only if Enter really moved on.
    QTest::keyClicks(QApplication::focusWidget(), name);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    drainEvents();
  }
  EXPECT_EQ(QApplication::focusWidget(), d->rowField(3));
  EXPECT_FALSE(result.has_value());
  // A closed dialog, or another one opened by Enter, would no longer be the current one.
  EXPECT_EQ(AppDialog::current(), AppDialog::of(d));
  EXPECT_EQ(d->entries(), (QStringList{"Anna", "Bert", "Carl"}));
  EXPECT_TRUE(ourPlayers().empty());
  d->createButton()->click();
  ASSERT_TRUE(waitUntil([&] { return result.has_value(); }));
  ASSERT_TRUE(result->has_value());
  EXPECT_EQ((*result)->size(), 3);
}

TEST_F(QuickAddTest, GuestsInANewGroupHoldExactlyTheNewPlayers) {
  // An older player, who must not end up in the new group.
  player("Alt", "Bekannt");
  auto* d = open();
  d->groupField()->setText(QStringLiteral(" Neue "));
  d->guestBox()->setChecked(true);
  d->setMode(PlayerNameMode::fullName);
  type(d, {QStringLiteral("Anna Maria von Berg"), QStringLiteral("Cher"), QStringLiteral("Tom Kurz")});
  d->submit();
  ASSERT_TRUE(waitUntil([&] { return result.has_value(); }));
  ASSERT_TRUE(result->has_value());
  const QStringList ids = **result;
  ASSERT_EQ(ids.size(), 3);
  const auto groups = masterDataProviders(c).playerGroupsRepositoryProvider().groups(kx::test::kOurOrg);
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_EQ(groups[0].group.name, QStringLiteral("Neue"));
  // Compared as sets, since the order of the members does not matter. Equality also rules out a
  // member who was not created here.
  EXPECT_EQ(groups[0].memberIds, QSet<QString>(ids.begin(), ids.end()));
  // The ids come in row order, so the first one is Anna.
  const auto anna = masterDataProviders(c).playersRepositoryProvider().findById(ids[0]);
  ASSERT_TRUE(anna);
  EXPECT_EQ(anna->firstName, QStringLiteral("Anna"));
  EXPECT_EQ(anna->lastName, QStringLiteral("Maria von Berg"));
  EXPECT_TRUE(anna->isGuest.value_or(false));
  EXPECT_FALSE(anna->nickname);
}

TEST_F(QuickAddTest, WithoutOrganisationNothingIsCreated) {
  signIn(1);
  // Works on a copy of the signed-in user and sets it again, so that the session passes the change
  // on before the dialog opens.
  db::User u = *session->currentUser();
  u.organizationId = std::nullopt;
  session->setUser(u);
  drainEvents();
  auto* d = open();
  type(d, {QStringLiteral("Max")});
  d->submit();
  drainEvents();
  // The callback has not run, so the dialog is still open and the typed name is not lost.
  EXPECT_FALSE(result.has_value());
  EXPECT_EQ(snackText(), QStringLiteral("Kein Verein zugeordnet — Onboarding noch nicht abgeschlossen."));
  EXPECT_TRUE(ourPlayers().empty());
}

// A failure half-way says so, leaves the dialog usable, and a second
// "Erstellen" makes only what is still missing.
TEST_F(QuickAddTest, RetryAfterAFailureCreatesNothingTwice) {
  // Refuses just the insert of "Boom". ABORT takes back the failing statement and leaves rows
  // stored earlier alone, so Anna remains.
  db().execute(
      QStringLiteral("CREATE TEMP TRIGGER boom BEFORE INSERT ON players WHEN NEW.first_name = 'Boom' "
                     "BEGIN SELECT RAISE(ABORT, 'boom'); END"));
  // Set from the start, but it takes effect only when the players exist, because the group is made
  // after them.
  db().execute(
      QStringLiteral("CREATE TEMP TRIGGER groupBoom BEFORE INSERT ON player_groups "
                     "BEGIN SELECT RAISE(ABORT, 'group boom'); END"));
  auto* d = open();
  d->groupField()->setText(QStringLiteral("Neue"));
  type(d, {QStringLiteral("Anna"), QStringLiteral("Boom")});
  d->submit();
  drainEvents();
  EXPECT_FALSE(result.has_value());
  EXPECT_FALSE(d->busy());
  EXPECT_TRUE(d->createButton()->isEnabled());
  EXPECT_TRUE(snackText().startsWith(QStringLiteral("Anlegen fehlgeschlagen: ")));
  EXPECT_EQ(ourPlayers().size(), 1u);  // Anna stays

  db().execute(QStringLiteral("DROP TRIGGER boom"));
  d->submit();  // now the group fails, after Boom was made
  drainEvents();
  EXPECT_FALSE(result.has_value());
  EXPECT_EQ(ourPlayers().size(), 2u);

  db().execute(QStringLiteral("DROP TRIGGER groupBoom"));
  // The players number one, two and again two over the three tries. The dialog remembers whom it
  // has made, so this last try adds the group alone and still hands back both players.
  d->submit();
  ASSERT_TRUE(waitUntil([&] { return result.has_value(); }));
  ASSERT_TRUE(result->has_value());
  EXPECT_EQ((*result)->size(), 2);
  EXPECT_EQ(ourPlayers().size(), 2u);
  const auto groups = masterDataProviders(c).playerGroupsRepositoryProvider().groups(kx::test::kOurOrg);
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_EQ(groups[0].memberIds.size(), 2);
}

// The player form's name rule, row by row: a refused row stops the whole
// submit with its row number, and nothing is reported created.
TEST_F(QuickAddTest, NamesThePlayerFormRefusesAreRefusedPerRow) {
  struct Case {
    QString entry;
    PlayerNameMode mode;
    bool refused;
  };
  const QString nul = QString(QChar(u'B')) + QChar(0) + QStringLiteral("ob");
  const std::vector<Case> cases = {
      {QStringLiteral("Anna Berg"), PlayerNameMode::fullName, false},
      {QStringLiteral("Ana\u00EFs"), PlayerNameMode::nickname, false},
      {nul, PlayerNameMode::nickname, true},
      {QStringLiteral("Bo\u0007b"), PlayerNameMode::fullName, true},
      {QStringLiteral("Anna Be\u200Brg"), PlayerNameMode::fullName, true},  // a zero-width space in the last name
      {QStringLiteral("Eve\u202Egro"), PlayerNameMode::nickname, true},     // a direction override
      {QStringLiteral("Karl ") + QString(101, u'x'), PlayerNameMode::fullName, true},  // a last name too long
      {QString(100, u'y'), PlayerNameMode::nickname, false},
  };
  // An empty row goes in front, so a refused entry must be reported as index 1: rows are counted
  // from zero and empty ones are not left out. A name part may have 100 characters, and the one of
  // 101 is refused.
  for (const auto& k : cases)
    EXPECT_EQ(refusedRows({QString(), k.entry}, k.mode), k.refused ? QList<int>{1} : QList<int>{})
        << k.entry.toStdString();

  auto* d = open();
  d->setMode(PlayerNameMode::fullName);
  // The bad name has index 2 and is reported as row 3. The names beside it would be accepted, but
  // they are not created either, as the check comes before the first insert.
  type(d, {QStringLiteral("Anna Berg"), QString(), QStringLiteral("Bo\u0007b Roth"), QStringLiteral("Carl Mohr")});
  d->submit();
  drainEvents();
  EXPECT_FALSE(result.has_value());
  EXPECT_TRUE(ourPlayers().empty());
  EXPECT_TRUE(snackText().startsWith(QStringLiteral("Nichts erstellt"))) << snackText().toStdString();
  EXPECT_TRUE(snackText().endsWith(QStringLiteral("Zeile 3"))) << snackText().toStdString();
  d->removeRow(2);
  d->submit();
  ASSERT_TRUE(waitUntil([&] { return result.has_value(); }));
  ASSERT_TRUE(result->has_value());
  EXPECT_EQ((*result)->size(), 2);
  EXPECT_EQ(snackText(), QStringLiteral("2 Spieler erstellt"));
}

// A long imported list: the rows live in a list shown through a few row
// widgets; creating goes in batches, and "Abbrechen" stops between them with
// what was made handed back, every row once.
TEST_F(QuickAddTest, ALongListShowsThroughAFewRowsAndCreatingCanBeStopped) {
  const int n = 3000;
  // The file has a header and 3000 names, far more than the rows of an empty dialog.
  QByteArray file("Vorname;Nachname\r\n");
  for (int i = 0; i < n; ++i) file += QStringLiteral("Neu%1;Mitglied\r\n").arg(i).toUtf8();
  masterdataPlatform().pickFile = [&](QWidget*, const QStringList&) -> std::optional<PickedFile> {
    return PickedFile{QStringLiteral("liste.csv"), file};
  };
  auto* d = open();
  d->importButton()->click();
  drainEvents();
  // One empty row follows the imported names.
  ASSERT_EQ(d->rowCount(), n + 1);
  EXPECT_LT(d->rowWidgets(), 40);
  // A few widgets serve 3001 rows, so asking for a row first brings it into one of them. A field
  // got earlier may then stand for another row and should be fetched again.
  EXPECT_EQ(d->rowField(n - 1)->text(), QStringLiteral("Neu%1 Mitglied").arg(n - 1));
  EXPECT_EQ(d->rowField(0)->text(), QStringLiteral("Neu0 Mitglied"));
  const int before = QuickAddPlayersDialog::batchMs();
  // The time for a batch is global, so the old value is put back below. With zero the dialog
  // returns to the event loop after each entry, which lets the cancel click get in between.
  QuickAddPlayersDialog::batchMs() = 0;  // one entry a batch
  d->submit();
  ASSERT_TRUE(waitUntil([&] { return ourPlayers().size() >= 3; }));
  EXPECT_TRUE(d->creating());
  // While players are being created, the cancel button must stay usable and a second submit must
  // not be possible.
  EXPECT_TRUE(AppDialog::of(d)->findChild<QPushButton*>(QStringLiteral("CancelButton"))->isEnabled());
  EXPECT_FALSE(d->createButton()->isEnabled());
  AppDialog::of(d)->findChild<QPushButton*>(QStringLiteral("CancelButton"))->click();
  ASSERT_TRUE(waitUntil([&] { return result.has_value(); }));
  QuickAddPlayersDialog::batchMs() = before;
  ASSERT_TRUE(result->has_value());
  const auto made = ourPlayers();
  EXPECT_LT(int(made.size()), n);
  // The sizes agree here and the sets agree below. Together this means that no id is handed back
  // twice and none is left out.
  EXPECT_EQ((*result)->size(), int(made.size()));
  QSet<QString> ids;
  for (const auto& p : made) ids.insert(p.id);
  EXPECT_EQ(ids, QSet<QString>((*result)->begin(), (*result)->end()));
  EXPECT_TRUE(snackText().endsWith(QStringLiteral(" Spieler erstellt (abgebrochen)"))) << snackText().toStdString();
}

TEST_F(QuickAddTest, ImportFillsRowsFromTextFilesAndSpreadsheets) {
  struct Case {
    const char* name;
    QByteArray bytes;
    QStringList expectedRows;
  };
  const QByteArray latin1 = QByteArray("Jürgen Groß\r\nBerg, Anna\r\n");  // UTF-8 source, converted below
  // The row "Max" typed by hand stays first, and the empty rows give way to the imported names and
  // one empty row. Headers are dropped, and "Berg, Anna" comes out as "Anna Berg". The Latin-1
  // bytes of the umlauts are not valid UTF-8, so the reader has to tell the encodings apart.
  std::vector<Case> cases{
      {"liste.csv", QByteArray("Vorname;Nachname\r\nAnna;Berg\r\nTom;Kurz\r\n"), {"Max", "Anna Berg", "Tom Kurz", ""}},
      {"namen.txt", QString::fromUtf8(latin1).toLatin1(), {"Max", "Jürgen Groß", "Anna Berg", ""}},
  };
#ifdef KX_HAVE_XLSXWRITER
  // A workbook written by another program, names in two columns below a header.
  cases.push_back({"mitglieder.xlsx",
                   kx::test::writeXlsx({{{QStringLiteral("Vorname"), QStringLiteral("Nachname")},
                                         {QStringLiteral("Lea"), QStringLiteral("Lang")},
                                         {QStringLiteral("Udo"), QStringLiteral("Ulm")}}}),
                   {"Max", "Lea Lang", "Udo Ulm", ""}});
#endif
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    auto* d = open();
    type(d, {QStringLiteral("Max")});
    masterdataPlatform().pickFile = [&](QWidget*, const QStringList&) -> std::optional<PickedFile> {
      return PickedFile{QString::fromUtf8(k.name), k.bytes};
    };
    d->importButton()->click();
    drainEvents();
    QStringList rows = d->rowTexts();
    EXPECT_EQ(rows, k.expectedRows);
    // An import switches the dialog to full names, unlike a scan, which keeps the mode that was
    // set.
    EXPECT_EQ(d->mode(), PlayerNameMode::fullName);
    EXPECT_EQ(snackText(), QStringLiteral("2 Namen aus der Datei übernommen."));
    // Closes the dialog, so that the next pass starts with an empty one.
    AppDialog::current()->reject();
    drainEvents();
  }
  // Columns beside the names are not taken, and the message says so.
  {
    auto* d = open();
    masterdataPlatform().pickFile = [](QWidget*, const QStringList&) -> std::optional<PickedFile> {
      return PickedFile{QStringLiteral("club.csv"),
                        QByteArray("Vorname;Nachname;Geburtsjahr;E-Mail\r\nAnna;Berg;1970;a@b.de\r\n")};
    };
    d->importButton()->click();
    drainEvents();
    EXPECT_EQ(d->rowTexts(), (QStringList{"Anna Berg", ""}));
    EXPECT_EQ(snackText(),
              QStringLiteral("1 Namen aus der Datei übernommen. Nicht übernommen (nur Namen): Geburtsjahr, E-Mail"));
    AppDialog::current()->reject();
    drainEvents();
  }
  // A file that could not be read, and one without names.
  auto* d = open();
  masterdataPlatform().pickFile = [](QWidget*, const QStringList&) -> std::optional<PickedFile> {
    // A file was picked but has no contents to offer, which is reported as unreadable.
    return PickedFile{QStringLiteral("x.csv"), std::nullopt};
  };
  d->importButton()->click();
  EXPECT_EQ(snackText(), QStringLiteral("Datei konnte nicht gelesen werden."));
  masterdataPlatform().pickFile = [](QWidget*, const QStringList&) -> std::optional<PickedFile> {
    // The file can be read but its lines are blank. The rows stay as they were, so the dialog
    // still has its 20.
    return PickedFile{QStringLiteral("x.csv"), QByteArray("\r\n  \r\n")};
  };
  d->importButton()->click();
  EXPECT_EQ(snackText(), QStringLiteral("Keine Namen in der Datei gefunden."));
  EXPECT_EQ(d->rowCount(), 20);
}

// A recogniser that answers what the test gives it (or throws).
struct FixedNamesEngine : OcrEngine {
  std::optional<QStringList> names;  // none: recognition fails
  // No test here reads lines, so an empty future is enough.
  QFuture<std::vector<OcrLine>> recognizeLines(const QString&) override { return {}; }
  QFuture<QStringList> recognizeNames(const QString&) override {
    // The worker thread gets its own copy, since the test sets the member again between cases.
    auto n = names;
    return QtConcurrent::run([n] {
      // Thrown on the worker thread, the exception travels in the future and comes out where the
      // result is taken.
      if (!n) throw std::runtime_error("unreadable");
      return *n;
    });
  }
};

TEST_F(QuickAddTest, ScanAddsTheRecognisedNamesAndReportsEveryOutcome) {
  auto engine = std::make_shared<FixedNamesEngine>();
  overrideOcrEngine(engine);
  // The file need not exist, because the engine in use ignores the path.
  std::optional<QString> picked = QStringLiteral("/tmp/liste.jpg");
  bool pickFails = false;
  // Reads both variables by reference when it is called, so changing them later in the test
  // changes what the picker does. It must therefore be removed before the test ends.
  setScanImagePicker([&](QWidget*) -> std::optional<QString> {
    if (pickFails) throw std::runtime_error("no dialog");
    return picked;
  });
  struct Case {
    const char* what;
    std::optional<QStringList> names;
    QStringList rows;
    QString snack;
  };
  const std::vector<Case> cases{
      {"two names", QStringList{"Anna Berg", "Tom Kurz"}, {"Max", "Anna Berg", "Tom Kurz", ""}, "2 Namen erkannt"},
      {"one name", QStringList{"Lea"}, {"Max", "Lea", ""}, "1 Name erkannt"},
      {"nothing",
       QStringList{},
       {"Max"},
       "Kein Text erkannt. Bitte näher und mit besserem Licht erneut fotografieren."},
      {"failure", std::nullopt, {"Max"}, "Texterkennung fehlgeschlagen."},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    engine->names = k.names;
    auto* d = open();
    ASSERT_NE(d->scanButton(), nullptr);
    type(d, {QStringLiteral("Max")});
    d->scanButton()->click();
    // Recognition runs on another thread and its result comes back through the event loop, so the
    // dialog is certainly still busy right after the click.
    EXPECT_TRUE(d->busy());
    // The greyed form says in words what it waits for.
    auto* note = d->findChild<kit::SavingNote*>(QStringLiteral("ScanNote"));
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->isVisible());
    EXPECT_EQ(note->text(), QStringLiteral("Texterkennung läuft …"));
    ASSERT_TRUE(waitUntil([&] { return !d->busy(); }));
    EXPECT_FALSE(note->isVisible());
    QStringList rows = d->rowTexts();
    if (k.rows.size() == 1) rows = rows.mid(0, 1);  // the 20 rows stay
    EXPECT_EQ(rows, k.rows);
    EXPECT_EQ(d->mode(), PlayerNameMode::nickname);  // the name mode is kept
    EXPECT_EQ(snackText(), k.snack);
    AppDialog::current()->reject();
    drainEvents();
  }
  // Cancelling the picker does nothing; a failing picker says so.
  auto* d = open();
  // An empty path means that the user cancelled the picker. No recognition starts, so the dialog
  // is not even busy for a moment.
  picked.reset();
  d->scanButton()->click();
  EXPECT_FALSE(d->busy());
  EXPECT_EQ(d->rowCount(), QuickAddPlayersDialog::kInitialRows);
  pickFails = true;
  d->scanButton()->click();
  EXPECT_EQ(snackText(), QStringLiteral("Texterkennung fehlgeschlagen."));
  AppDialog::current()->reject();
  drainEvents();
  // Without a recogniser ("cloud" has none) there is no scan button.
  overrideOcrEngine(nullptr);
  // The preference decides only when no engine is set from outside, so the override had to go
  // first. It is set back to automatic afterwards for the tests that follow.
  c.ocrEngineControllerProvider().setPref(OcrEnginePref::cloud);
  EXPECT_EQ(open()->scanButton(), nullptr);
  AppDialog::current()->reject();
  drainEvents();
  c.ocrEngineControllerProvider().setPref(OcrEnginePref::automatic);
  setScanImagePicker(nullptr);
}

TEST_F(QuickAddTest, ScanReadsAPhotographedListWithTheBuiltInRecogniser) {
  // Needs the real recogniser and its language data, so a machine without them skips the test
  // instead of failing it.
  if (!TesseractOcrEngine::available()) GTEST_SKIP() << "no German Tesseract data";
  QTemporaryDir tmp;
  const QString path = tmp.filePath(QStringLiteral("liste.png"));
  QImage img(1240, 900, QImage::Format_RGB32);
  img.fill(Qt::white);
  {
    // The painter has its own block, so it has finished with the image before that is saved.
    QPainter p(&img);
    QFont f(QStringLiteral("DejaVu Sans"));
    // A size in pixels keeps the letters equally large whatever the screen resolution is.
    f.setPixelSize(44);
    p.setFont(f);
    p.setPen(Qt::black);
    p.drawText(120, 200, QStringLiteral("Jürgen Groß"));
    p.drawText(120, 320, QStringLiteral("Anna Berger"));
    p.drawText(120, 440, QStringLiteral("Tom Kurz"));
  }
  ASSERT_TRUE(img.save(path));
  setScanImagePicker([&](QWidget*) -> std::optional<QString> { return path; });
  auto* d = open();
  ASSERT_NE(d->scanButton(), nullptr);
  d->scanButton()->click();
  // Real recognition takes far longer than the fixed answers of the other scan test, hence the
  // limit of a minute.
  ASSERT_TRUE(waitUntil([&] { return !d->busy(); }, 60000));
  // Row 3 must be empty: the three names fill rows 0 to 2, and nothing else may be read out of the
  // picture.
  EXPECT_EQ(d->rowTexts().mid(0, 4), (QStringList{QStringLiteral("Jürgen Groß"), QStringLiteral("Anna Berger"),
                                                  QStringLiteral("Tom Kurz"), QString()}));
  EXPECT_EQ(snackText(), QStringLiteral("3 Namen erkannt"));
  AppDialog::current()->reject();
  drainEvents();
  setScanImagePicker(nullptr);
}

}  // namespace
