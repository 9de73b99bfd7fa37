#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "core/providers/provider_container.h"
#include "core/settings/preference_store.h"
#include "support/event_loop.h"

namespace kx::providers {
namespace {

struct ContainerFixture : ::testing::Test {
  QTemporaryDir dir;
  ProviderContainer c;
  std::shared_ptr<FixedSession> session = std::make_shared<FixedSession>();
  void SetUp() override {
    c.overrideDatabase(std::make_shared<db::AppDatabase>(db::AppDatabase::localOnly(dir.path())));
    c.overrideAuthService(session);
  }
  static db::User user(int role, QString playerId = QStringLiteral("p1")) {
    db::User u;
    u.id = QStringLiteral("u1");
    u.role = role;
    u.playerId = playerId;
    return u;
  }
};

TEST_F(ContainerFixture, RepositoriesAreBuiltOnceAndOverridesReplaceThem) {
  EXPECT_EQ(&c.playersRepositoryProvider(), &c.playersRepositoryProvider());
  EXPECT_EQ(&c.tournamentsRepositoryProvider(), &c.tournamentsRepositoryProvider());

  ProviderContainer other;
  other.overrideDatabase(std::make_shared<db::AppDatabase>(db::AppDatabase::localOnly(dir.path())));
  auto mine = std::make_shared<PlayersRepository>(other.databaseProvider());
  other.overridePlayersRepository(mine);
  EXPECT_EQ(&other.playersRepositoryProvider(), mine.get());
  EXPECT_FALSE(other.ocrAvailableProvider());
}

TEST_F(ContainerFixture, SettingsControllersMustBeInstalled) {
  const std::vector<std::function<void()>> reads = {
      [&] { c.themeModeControllerProvider(); },       [&] { c.localeControllerProvider(); },
      [&] { c.appThemeControllerProvider(); },        [&] { c.uiStyleControllerProvider(); },
      [&] { c.chatFontScaleControllerProvider(); },   [&] { c.appFontScaleControllerProvider(); },
      [&] { c.ocrEngineControllerProvider(); },       [&] { c.listFiltersControllerProvider(); },
      [&] { c.gamesSeenControllerProvider(); },       [&] { c.chatSeenControllerProvider(); },
      [&] { c.selectedTournamentControllerProvider(); }, [&] { c.ttsVoiceControllerProvider(); },
  };
  for (const auto& read : reads) {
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
  auto a1 = c.participantsStreamProvider(QStringLiteral("t1"));
  auto a2 = c.participantsStreamProvider(QStringLiteral("t1"));
  auto b = c.participantsStreamProvider(QStringLiteral("t2"));
  EXPECT_EQ(a1.get(), a2.get());
  EXPECT_NE(a1.get(), b.get());
  EXPECT_EQ(c.liveTournamentFamilyCount(), 2);

  ASSERT_TRUE(test::waitUntil([&] { return a1->value().isData() && b->value().isData(); }));
  QPointer<const db::WatchBase> watchA = a1->watch();
  a1.reset();
  EXPECT_EQ(c.liveTournamentFamilyCount(), 2);  // still held by a2
  a2.reset();
  EXPECT_TRUE(watchA.isNull());                 // the query went with its last holder
  EXPECT_EQ(c.liveTournamentFamilyCount(), 1);  // the other key lives on
  EXPECT_TRUE(b->value().isData());
  auto again = c.participantsStreamProvider(QStringLiteral("t1"));
  EXPECT_TRUE(again->value().isLoading());  // a fresh instance starts its query anew
}

TEST_F(ContainerFixture, DerivedValueHoldsOnlyWhatItsCurrentInputsNeed) {
  // A derived value that follows the session; the old inputs are released on change.
  session->setUser(user(1));
  auto& perms = c.permissionsProvider();
  EXPECT_EQ(perms.value().data->user()->role, 1);
  c.sessionRoleOverrideProvider().set(5);
  ASSERT_TRUE(test::waitUntil([&] { return perms.value().data->user()->role == 5; }));
  EXPECT_TRUE(c.readOnlyModeProvider().value().data.value());
}

TEST_F(ContainerFixture, ReadOnlyFollowsTheEffectiveRole) {
  struct Case {
    int role;
    std::optional<int> sessionRole;
    bool readOnly;
  } cases[] = {{4, std::nullopt, true}, {5, std::nullopt, true}, {3, std::nullopt, false},
               {1, 5, true},            {1, 4, false},           {1, 3, false},
               {0, std::nullopt, false}};
  auto& ro = c.readOnlyModeProvider();
  for (const auto& k : cases) {
    session->setUser(user(k.role));
    c.sessionRoleOverrideProvider().set(k.sessionRole);
    test::drainEvents();
    EXPECT_EQ(ro.value().data.value(), k.readOnly) << "role " << k.role;
  }
}

TEST_F(ContainerFixture, ChangingTheSignedInPlayerClearsTheWardOverride) {
  session->setUser(user(0, QStringLiteral("p1")));
  auto& current = c.currentPlayerIdProvider();
  c.activePlayerOverrideProvider().set(QStringLiteral("ward"));
  ASSERT_TRUE(test::waitUntil([&] { return current.value().data.value() == QStringLiteral("ward"); }));
  session->setUser(user(0, QStringLiteral("p2")));
  ASSERT_TRUE(test::waitUntil([&] { return current.value().data.value() == QStringLiteral("p2"); }));
  EXPECT_FALSE(c.activePlayerOverrideProvider().get().has_value());
}

TEST_F(ContainerFixture, ActiveTournamentIsNoneWithoutTournaments) {
  auto store = std::make_shared<PreferenceStore>(dir.filePath(QStringLiteral("prefs.json")));
  std::shared_ptr<SelectedTournamentController> sel = SelectedTournamentController::load(store);
  sel->select(QStringLiteral("gone"));
  c.overrideSelectedTournamentController(sel);
  auto active = c.activeTournamentProvider();
  EXPECT_TRUE(active->value().isLoading());
  ASSERT_TRUE(test::waitUntil([&] { return active->value().isData(); }));
  EXPECT_FALSE(active->value().data->has_value());
}

}  // namespace
}  // namespace kx::providers
