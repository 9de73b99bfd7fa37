// The social club challenge screens on a club of 300 members in 20 groups,
// each member scoring in 52 challenges (15,600 score rows), the current
// member with 30 friends: each leaderboard tab from opening to its first
// painted frame (opened from the club challenges screen, which keeps the
// scores and players loaded, and once cold), and a share card rendered to PNG
// in both formats.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include "core/db/tables/club_challenge_scores.h"
#include "core/db/tables/player_friends.h"
#include "core/db/tables/player_groups.h"
#include "core/db/tables/players.h"
#include "core/providers/club_challenge_providers.h"
#include "core/providers/masterdata_providers.h"
#include "core/providers/provider_container.h"
#include "core/settings/preference_store.h"
#include "features/club_challenges/rankings_screen.h"
#include "features/club_challenges/share_cards.h"
#include "l10n/app_localizations.h"
#include "support/event_loop.h"
#include "support/stored_controllers.h"
#include "support/scratch_temp.h"

using namespace kx;

namespace {

const QString& kOrg = db::AppDatabase::kDefaultOrganizationId;
// Two relations must hold when these change: kFriends * 9 has to stay below kMembers, or
// friendships would point at players that were not inserted, and ids are padded to three digits.
constexpr int kMembers = 300, kGroups = 20, kChallenges = 52, kFriends = 30;

struct Club {
  QTemporaryDir dir;
  std::shared_ptr<PreferenceStore> store;
  std::unique_ptr<providers::ProviderContainer> c;
  // Kept here as well as in the container, so the user can be set on the same session object after
  // the seeding.
  std::shared_ptr<providers::FixedSession> session = std::make_shared<providers::FixedSession>();
  QWidget host;
  // What the club challenges screen, from which the leaderboard opens, keeps
  // watching while it stays underneath.
  struct Underneath {
    // Holding these two handles is what keeps the scores and players loaded between openings of
    // the leaderboard.
    providers::DerivedPtr<std::vector<db::ClubChallengeScore>> scores;
    providers::StreamPtr<std::vector<db::Player>> players;
  };
  // Optional so that the cold benchmark can let go of both handles and take them again.
  std::optional<Underneath> underneath;

  void openList() {
    underneath = Underneath{providers::clubChallengeProviders(*c).clubChallengeScoresProvider(),
                            providers::masterDataProviders(*c).playersStreamProvider()};
    // Returns once both have data, so a warm benchmark does not time their first read.
    test::waitUntil([&] { return underneath->scores->value().isData() && underneath->players->value().isData(); },
                    20000);
  }

  Club() {
    // A fixed language keeps the texts, and with them the layout work, the same whatever the
    // machine's locale.
    AppLocalizations::install(AppLocalizations::forLanguage(Language::de));
    store = std::make_shared<PreferenceStore>(dir.filePath(QStringLiteral("prefs.json")));
    c = std::make_unique<providers::ProviderContainer>();
    // The overrides come before the first databaseProvider() call below, so the seeding goes into
    // the database in the temporary directory.
    c->overrideDatabase(std::make_shared<db::AppDatabase>(db::AppDatabase::directSync(dir.path())));
    c->overrideAuthService(session);
    test::overrideStoredControllers(*c, store);
    auto& db = c->databaseProvider();
    // Seconds scaled to microseconds; the LL suffix is needed because the product does not fit in
    // 32 bits. A constant start gives the same rows in each run.
    const Timestamp t0 = Timestamp::utc(1767225600LL * 1000000);
    // Pads the number to three digits: id("m", 7) gives m007. Rows refer to each other by calling
    // it with the same arguments.
    auto id = [](const char* p, int i) {
      return QStringLiteral("%1%2").arg(QLatin1String(p)).arg(i, 3, 10, QLatin1Char('0'));
    };
    db.transaction([&] {
      for (int i = 0; i < kMembers; ++i) {
        db::PlayersCompanion p;
        p.id = id("m", i);
        p.organizationId = kOrg;
        p.firstName = QStringLiteral("Vorname%1").arg(i);
        p.lastName = QStringLiteral("Nachname%1").arg(i % 37);
        p.createdAt = t0;
        p.updatedAt = t0;
        db.insert(p);
      }
      for (int g = 0; g < kGroups; ++g) {
        db::PlayerGroupsCompanion group;
        group.id = id("g", g);
        group.organizationId = kOrg;
        group.name = QStringLiteral("Gruppe %1").arg(g);
        // The OR sets full opacity and the product varies the colour. At g = 19 the product is
        // 0xC00444, still clear of the alpha byte; from g = 26 it would spill into it.
        group.color = int64_t(0xFF000000u | uint32_t(g * 0x0A1B2C));
        group.createdAt = t0;
        group.updatedAt = t0;
        db.insert(group);
        // Stepping by kGroups puts each member in exactly one group, 15 to a group: member 23
        // lands in group 3.
        for (int k = g; k < kMembers; k += kGroups) {
          db::PlayerGroupMembersCompanion m;
          m.id = id("g", g) + id("-m", k);
          m.groupId = id("g", g);
          m.playerId = id("m", k);
          m.createdAt = t0;
          db.insert(m);
        }
      }
      // Counts on across the challenges, so the score ids stay unique from s1 to s15600.
      int n = 0;
      for (int ch = 0; ch < kChallenges; ++ch)
        for (int i = 0; i < kMembers; ++i) {
          db::ClubChallengeScoresCompanion s;
          s.id = QStringLiteral("s%1").arg(++n);
          s.organizationId = kOrg;
          s.challengeId = id("c", ch);
          s.playerId = id("m", i);
          // Values run from 0 to 49: member 3 in challenge 2 gets (21 + 26) % 50 = 47. Members 50
          // apart score the same in each challenge, so the ranking has to order ties of at least
          // six; members 0, 50 and on to 250 all total 1238.
          s.value = double((i * 7 + ch * 13) % 50);
          s.points = int64_t((i * 7 + ch * 13) % 50);
          s.recordedAt = t0.addSeconds(ch * 7 * 86400);
          s.updatedAt = t0;
          db.insert(s);
        }
      // Starts at 1 because f = 0 would befriend member 0 with itself. The friends are members 9,
      // 18 and so on up to 270.
      for (int f = 1; f <= kFriends; ++f) {
        db::PlayerFriendsCompanion link;
        link.id = id("f", f);
        link.organizationId = kOrg;
        link.requesterId = id("m", 0);
        link.addresseeId = id("m", f * 9);
        link.status = 1;
        link.createdAt = t0;
        link.updatedAt = t0;
        db.insert(link);
      }
    });
    db::User u;
    u.id = QStringLiteral("u0");
    u.username = QStringLiteral("konto0");
    u.role = 0;
    // Ties the account to member 0, the requester of all the friendships above.
    u.playerId = id("m", 0);
    u.organizationId = kOrg;
    session->setUser(u);
    host.resize(1100, 720);
    host.show();
    test::drainEvents(20);
    openList();
  }
};

// Never destroyed: it would outlive the application object.
Club& club() {
  static Club* c = new Club;
  return *c;
}

// Each iteration opens a new screen and also times its destruction at the end of the loop body.
// The club is fetched ahead of the loop, so building it is not counted.
void rankingTab(benchmark::State& state, int tab) {
  auto& cl = club();
  for (auto _ : state) {
    clubchallenges::ChallengeRankingScreen s(*cl.c, &cl.host);
    s.resize(cl.host.size());
    s.selectTab(tab);
    // The host is already visible, and Qt does not show a child added later until it is asked to.
    s.show();
    test::waitUntil([&] { return s.list(tab) != nullptr; }, 20000);
    // Paints synchronously once the tab's list exists, so the measured time includes the first
    // frame with rows.
    s.repaint();
    QCoreApplication::processEvents();
  }
}
void BM_RankingGlobal(benchmark::State& state) { rankingTab(state, 0); }
void BM_RankingFriends(benchmark::State& state) { rankingTab(state, 1); }
void BM_RankingClubs(benchmark::State& state) { rankingTab(state, 2); }
BENCHMARK(BM_RankingGlobal)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RankingFriends)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RankingClubs)->Iterations(5)->Unit(benchmark::kMillisecond);

// Opened without anything else watching the scores: their 15,600 rows are read first.
void BM_RankingGlobalCold(benchmark::State& state) {
  auto& cl = club();
  // Drops the handles so that nothing in the club watches the scores while the screens open.
  cl.underneath.reset();
  rankingTab(state, 0);
  // Takes the handles back outside the timed loop; otherwise a warm benchmark run later would be
  // measured cold.
  cl.openList();
}
BENCHMARK(BM_RankingGlobalCold)->Iterations(5)->Unit(benchmark::kMillisecond);

void shareCard(benchmark::State& state, bool story) {
  // Called only for its effect: the constructor installs the German texts. The card itself uses
  // none of the club's data.
  club();
  // Composed once ahead of the loop, so just the rendering to PNG is timed.
  const auto card = clubchallenges::trophyShareCard(
      QStringLiteral("Scharfschütze des Jahres"), QStringLiteral("Schießen auf 7 Meter"),
      QStringLiteral("Vorname0 Nachname0"), QStringLiteral("2. Apr. 2026"), 0, QStringLiteral("Boule-Club Ost"), story);
  for (auto _ : state) benchmark::DoNotOptimize(clubchallenges::shareCardPng(card));
}
void BM_ShareCardPost(benchmark::State& state) { shareCard(state, false); }
void BM_ShareCardStory(benchmark::State& state) { shareCard(state, true); }
BENCHMARK(BM_ShareCardPost)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShareCardStory)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Has to be set before QApplication is constructed, which is when Qt picks its platform plugin.
  // It replaces any value already in the environment.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
