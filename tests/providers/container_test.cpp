/*
 * Tests the provider container against a local database in a temporary directory and a fixed
 * session whose user a test can swap. A test changes an input, such as the session user, a role
 * override, the selection or a table row, lets the event loop run, and reads the derived value
 * again. Changes reach derived values through events, so a wait or a drain comes between the
 * change and the check. Ownership is tested too: dropping the last handle of a keyed provider must
 * end its query.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "core/providers/provider_container.h"
#include "core/providers/masterdata_providers.h"
#include "core/providers/tournament_providers.h"
#include "core/providers/turnier_providers.h"
#include "core/settings/preference_store.h"
#include "support/event_loop.h"

namespace kx::providers {
namespace {

// Members are destroyed in reverse order, so the container goes before the temporary directory its
// database was opened in. Keep dir declared first.
struct ContainerFixture : ::testing::Test {
  QTemporaryDir dir;
  ProviderContainer c;
  // SetUp hands this same object to the container, so a later setUser reaches providers that were
  // already read.
  std::shared_ptr<FixedSession> session = std::make_shared<FixedSession>();
  void SetUp() override {
    c.overrideDatabase(std::make_shared<db::AppDatabase>(db::AppDatabase::localOnly(dir.path())));
    c.overrideAuthService(session);
  }
  // The id stays u1 whatever the role or player, so tests that switch users change the role or
  // player of one account.
  static db::User user(int role, QString playerId = QStringLiteral("p1")) {
    db::User u;
    u.id = QStringLiteral("u1");
    u.role = role;
    u.playerId = playerId;
    return u;
  }
};

TEST_F(ContainerFixture, RepositoriesAreBuiltOnceAndOverridesReplaceThem) {
  // Addresses are compared, not contents: two reads have to return the same object.
  EXPECT_EQ(&masterDataProviders(c).playersRepositoryProvider(), &masterDataProviders(c).playersRepositoryProvider());
  EXPECT_EQ(&tournamentProviders(c).tournamentsRepositoryProvider(),
            &tournamentProviders(c).tournamentsRepositoryProvider());

  // The repositories of c have been built by now, so a second container shows an override that
  // goes in before the first read.
  ProviderContainer other;
  other.overrideDatabase(std::make_shared<db::AppDatabase>(db::AppDatabase::localOnly(dir.path())));
  auto mine = std::make_shared<PlayersRepository>(other.databaseProvider());
  masterDataProviders(other).overridePlayersRepository(mine);
  EXPECT_EQ(&masterDataProviders(other).playersRepositoryProvider(), mine.get());
}

TEST_F(ContainerFixture, SettingsControllersMustBeInstalled) {
  // Wrapping the reads in lambdas delays them until the try block below, where the exception can
  // be caught one read at a time.
  const std::vector<std::function<void()>> reads = {
      [&] { c.themeModeControllerProvider(); },          [&] { c.localeControllerProvider(); },
      [&] { c.appThemeControllerProvider(); },           [&] { c.uiStyleControllerProvider(); },
      [&] { c.chatFontScaleControllerProvider(); },      [&] { c.appFontScaleControllerProvider(); },
      [&] { c.ocrEngineControllerProvider(); },          [&] { c.listFiltersControllerProvider(); },
      [&] { c.gamesSeenControllerProvider(); },          [&] { c.chatSeenControllerProvider(); },
      [&] { c.selectedTournamentControllerProvider(); }, [&] { c.ttsVoiceControllerProvider(); },
  };
  for (const auto& read : reads) {
    // UnimplementedError is the one accepted refusal. A read that returns is reported and the loop
    // goes on; another exception type leaves the loop and fails the test.
    try {
      read();
      ADD_FAILURE() << "read without override succeeded";
    } catch (const UnimplementedError& e) {
      EXPECT_EQ(e.message(), QStringLiteral("Must be overridden in main()"));
    }
  }
  auto store = std::make_shared<PreferenceStore>(dir.filePath(QStringLiteral("prefs.json")));
  std::shared_ptr<SelectedTournamentController> sel = SelectedTournamentController::load(store);
  c.overrideSelectedTournamentController(sel);
  EXPECT_EQ(&c.selectedTournamentControllerProvider(), sel.get());
}

TEST_F(ContainerFixture, FamiliesSharePerKeyAndCloseWithTheLastHolder) {
  // Two handles on t1 and one on t2 make two live instances, not three: the count goes by key, not
  // by holder.
  auto a1 = tournamentProviders(c).participantsStreamProvider(QStringLiteral("t1"));
  auto a2 = tournamentProviders(c).participantsStreamProvider(QStringLiteral("t1"));
  auto b = tournamentProviders(c).participantsStreamProvider(QStringLiteral("t2"));
  EXPECT_EQ(a1.get(), a2.get());
  EXPECT_NE(a1.get(), b.get());
  EXPECT_EQ(tournamentProviders(c).liveTournamentFamilyCount(), 2);

  // Both need data before the handles are dropped. Otherwise the loading state checked at the end
  // could not tell a restart from a first query that had not finished.
  ASSERT_TRUE(test::waitUntil([&] { return a1->value().isData() && b->value().isData(); }));
  // A QPointer does not keep its object alive and turns null when the object is destroyed, so it
  // can witness the release without delaying it.
  QPointer<const db::WatchBase> watchA = a1->watch();
  a1.reset();
  EXPECT_EQ(tournamentProviders(c).liveTournamentFamilyCount(), 2);  // still held by a2
  a2.reset();
  EXPECT_TRUE(watchA.isNull());                                      // the query went with its last holder
  EXPECT_EQ(tournamentProviders(c).liveTournamentFamilyCount(), 1);  // the other key lives on
  EXPECT_TRUE(b->value().isData());
  // The state is read before the event loop runs again, since a wait here could let the first
  // result arrive and hide the restart.
  auto again = tournamentProviders(c).participantsStreamProvider(QStringLiteral("t1"));
  EXPECT_TRUE(again->value().isLoading());  // a fresh instance starts its query anew
}

TEST_F(ContainerFixture, DerivedValueHoldsOnlyWhatItsCurrentInputsNeed) {
  // A derived value that follows the session; the old inputs are released on change.
  session->setUser(user(1));
  // The reference is taken once and read again after the change, so the same derived object has to
  // follow its inputs.
  auto& perms = c.permissionsProvider();
  EXPECT_EQ(perms.value().data->user()->role, 1);
  // The session user keeps role 1; the override changes the effective user that the permissions
  // are built from. Read-only mode then follows role 5.
  c.sessionRoleOverrideProvider().set(5);
  ASSERT_TRUE(test::waitUntil([&] { return perms.value().data->user()->role == 5; }));
  EXPECT_TRUE(c.readOnlyModeProvider().value().data.value());
}

TEST_F(ContainerFixture, ReadOnlyFollowsTheEffectiveRole) {
  struct Case {
    int role;
    std::optional<int> sessionRole;
    bool readOnly;
  } cases[] = {{4, std::nullopt, true}, {5, std::nullopt, true}, {3, std::nullopt, false}, {1, 5, true},
               {1, 4, false},           {1, 3, false},           {0, std::nullopt, false}};
  auto& ro = c.readOnlyModeProvider();
  for (const auto& k : cases) {
    session->setUser(user(k.role));
    // Set in each round, nullopt included, so the override of one case does not leak into the
    // next.
    c.sessionRoleOverrideProvider().set(k.sessionRole);
    test::drainEvents();
    EXPECT_EQ(ro.value().data.value(), k.readOnly) << "role " << k.role;
  }
}

TEST_F(ContainerFixture, ChangingTheSignedInPlayerClearsTheWardOverride) {
  session->setUser(user(0, QStringLiteral("p1")));
  auto& current = c.currentPlayerIdProvider();
  // While set, the override wins over the signed-in player, so the current id is ward and not p1.
  c.activePlayerOverrideProvider().set(QStringLiteral("ward"));
  ASSERT_TRUE(test::waitUntil([&] { return current.value().data.value() == QStringLiteral("ward"); }));
  // The user id is u1 before and after. The change of player id from p1 to p2 is enough to drop
  // the override.
  session->setUser(user(0, QStringLiteral("p2")));
  ASSERT_TRUE(test::waitUntil([&] { return current.value().data.value() == QStringLiteral("p2"); }));
  EXPECT_FALSE(c.activePlayerOverrideProvider().get().has_value());
}

TEST_F(ContainerFixture, ActiveTournamentIsNoneWithoutTournaments) {
  auto store = std::make_shared<PreferenceStore>(dir.filePath(QStringLiteral("prefs.json")));
  std::shared_ptr<SelectedTournamentController> sel = SelectedTournamentController::load(store);
  sel->select(QStringLiteral("gone"));
  c.overrideSelectedTournamentController(sel);
  auto active = tournamentProviders(c).activeTournamentProvider();
  // Loading and having no tournament are different states: the first has no data yet, the second
  // has data that holds an empty optional.
  EXPECT_TRUE(active->value().isLoading());
  ASSERT_TRUE(test::waitUntil([&] { return active->value().isData(); }));
  EXPECT_FALSE(active->value().data->has_value());
}

struct TournamentData : ContainerFixture {
  std::shared_ptr<SelectedTournamentController> selected;
  void SetUp() override {
    // The base SetUp has to run first, because it installs the database that receives the rows
    // below.
    ContainerFixture::SetUp();
    selected = SelectedTournamentController::load(
        std::make_shared<PreferenceStore>(dir.filePath(QStringLiteral("prefs.json"))));
    c.overrideSelectedTournamentController(selected);
    auto& db = c.databaseProvider();
    const QString now = Timestamp::utc(0).toStorageText();
    // The day becomes a start date in microseconds: day 2 gives 172800000000. Of the two rows with
    // status 2, run2 therefore starts one day after run1.
    auto tournament = [&](const char* id, int status, int day) {
      db.execute(
          QStringLiteral("INSERT INTO tournaments (id, name, start_date, status, created_at, updated_at) "
                         "VALUES (?, ?, ?, ?, ?, ?)"),
          {QString(id), QString(id), Timestamp::utc(int64_t(day) * 86400000000LL).toStorageText(), status, now, now});
    };
    tournament("old", 0, 1);
    tournament("run1", 2, 2);
    tournament("run2", 2, 3);
    tournament("newest", 1, 4);
    tournament("done", 3, 5);
    db.execute(QStringLiteral("INSERT INTO players (id, first_name, last_name, created_at, updated_at) "
                              "VALUES ('p1', 'Anna', 'Berg', ?, ?)"),
               {now, now});
    // p1 takes part in old alone, which makes it the single tournament visible to that player.
    db.execute(QStringLiteral("INSERT INTO tournament_players (id, tournament_id, player_id, start_position, "
                              "current_position, created_at, updated_at) VALUES ('tp1', 'old', 'p1', 1, 1, ?, ?)"),
               {now, now});
  }
  // The dash stands for missing data as well as for no tournament, so a caller first waits until
  // data has arrived.
  QString activeId(const std::shared_ptr<Derived<std::optional<db::Tournament>>>& a) {
    test::drainEvents(20);
    return a->value().data && *a->value().data ? (*a->value().data)->id : QStringLiteral("-");
  }
};

TEST_F(TournamentData, ActiveTournamentFollowsSelectionAndVisibility) {
  session->setUser(user(1));
  auto active = tournamentProviders(c).activeTournamentProvider();
  ASSERT_TRUE(test::waitUntil([&] { return active->value().isData(); }));
  EXPECT_EQ(activeId(active), "run2");  // no selection: the running one with the later start
  selected->select(QStringLiteral("old"));
  EXPECT_EQ(activeId(active), "old");
  selected->select(QStringLiteral("done"));  // not in the header list
  EXPECT_EQ(activeId(active), "run2");

  // The selection is still done, so old is reached through the fallback among visible tournaments,
  // not through the earlier selection.
  session->setUser(user(0));  // a player sees only his tournament
  EXPECT_EQ(activeId(active), "old");
  session->setUser(user(0, QStringLiteral("nobody")));
  EXPECT_EQ(activeId(active), "-");
}

TEST_F(TournamentData, DirectorsManageOnlyTheirTournaments) {
  auto& db = c.databaseProvider();
  const QString now = Timestamp::utc(0).toStorageText();
  // The user row and the director row both use u1, the id that user() gives the session, so the
  // entry applies to the signed-in user.
  db.execute(
      QStringLiteral(
          "INSERT INTO users (id, username, email, role, created_at, updated_at) VALUES ('u1', 'u1', 'u1@x', 2, ?, ?)"),
      {now, now});
  db.execute(QStringLiteral("INSERT INTO tournament_directors (id, tournament_id, user_id, created_at) "
                            "VALUES ('d1', 'run1', 'u1', ?)"),
             {now});
  session->setUser(user(2));
  auto run1 = tournamentProviders(c).canManageTournamentProvider(QStringLiteral("run1"));
  auto run2 = tournamentProviders(c).canManageTournamentProvider(QStringLiteral("run2"));
  // A true value shows that the director entry has been loaded, so the refusal for run2 after it
  // is not just a missing result.
  ASSERT_TRUE(test::waitUntil([&] { return run1->value().data.value_or(false); }));
  EXPECT_FALSE(run2->value().data.value());
  // The director entry for run1 is still in the table, yet role 4 is refused. Role 1 below may
  // manage run2 without an entry.
  session->setUser(user(4));
  test::drainEvents(20);
  EXPECT_FALSE(run1->value().data.value());
  session->setUser(user(1));
  test::drainEvents(20);
  EXPECT_TRUE(run2->value().data.value());
}

TEST_F(TournamentData, TeamNamesFollowWritesAndReleaseTheirQueries) {
  auto& db = c.databaseProvider();
  const QString now = Timestamp::utc(0).toStorageText();
  db.execute(QStringLiteral("INSERT INTO tournament_teams (id, tournament_id, team_no, created_at, updated_at) "
                            "VALUES ('tm', 'run1', 3, ?, ?)"),
             {now, now});
  // The team row has no name, so the text is made from its number 3 until the update below
  // supplies one.
  auto names = turnierProviders(c).turnierTeamNamesProvider(QStringLiteral("run1"));
  ASSERT_TRUE(test::waitUntil([&] { return names->value().data->value(QStringLiteral("tm")) == "Team 3"; }));
  // The handle returned here is a temporary that dies at the end of the statement, so it adds no
  // lasting holder. The check after names.reset() depends on that.
  QPointer<const db::WatchBase> teamsWatch = turnierProviders(c).turnierTeamsProvider(QStringLiteral("run1"))->watch();
  db.execute(QStringLiteral("UPDATE tournament_teams SET name = 'Boule Brüder' WHERE id = 'tm'"));
  ASSERT_TRUE(test::waitUntil([&] { return names->value().data->value(QStringLiteral("tm")) == "Boule Brüder"; }));
  names.reset();
  EXPECT_TRUE(teamsWatch.isNull());  // the derived value held the teams query alone
}

}  // namespace
}  // namespace kx::providers
