// The duel screens in a club of 300 members with 20 active challenges and
// 200 duels, 40 of them the viewer's: the battle page built, a frame of the
// clash painted at 1100 × 720 across its run, and a frame of the loudest
// celebration (both emitters in full flight) painted at that size.
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include "core/db/tables/players.h"
#include "core/providers/club_challenge_providers.h"
#include "core/providers/provider_container.h"
#include "core/settings/preference_store.h"
#include "core/util/clock.h"
#include "features/club_challenges/celebration_sheet.h"
#include "features/club_challenges/clash_animation.h"
#include "features/club_challenges/duel_battle_screen.h"
#include "shared/widgets/confetti_emitter.h"
#include "support/bench_club.h"
#include "support/bench_main.h"
#include "support/event_loop.h"

using namespace kx;

namespace {

const QString& kOrg = db::AppDatabase::kDefaultOrganizationId;
// The seeding and the waits below repeat these sizes as plain numbers: 299 is kMembers - 1, and
// the 40 waited for is a fifth of kDuels. Change them together, since with fewer members the index
// expressions would run past the end of the list.
constexpr int kMembers = 300, kChallenges = 20, kDuels = 200;

struct Club : bench::BenchClub {
  QStringList members;

  Club() : BenchClub({.shareStore = true}) {
    // The local variable takes the accessor's name, so this-> is needed: a bare db() in the
    // initializer would refer to the variable being declared.
    auto& db = this->db();
    auto& repo = providers::clubChallengeProviders(*c).clubChallengesRepositoryProvider();
    const Timestamp now = Clock::instance().nowUtc();
    members = addPlayers({.count = kMembers, .prefix = QStringLiteral("m"), .digits = 3, .lastNames = 37, .at = now});
    QStringList challenges;
    // One transaction spans the whole seeding, so the writes are committed together instead of
    // call by call.
    db.transaction([&] {
      for (int i = 0; i < kChallenges; ++i) {
        CreateChallengeArgs a;
        a.organizationId = kOrg;
        a.title = QStringLiteral("Challenge %1").arg(i);
        a.status = 1;
        a.displayPoints = 50 + 10 * (i % 6);
        a.measureLabel = QStringLiteral("m");
        challenges << repo.createChallenge(a);
      }
      for (int i = 0; i < kDuels; ++i) {
        CreateDuelArgs d;
        d.organizationId = kOrg;
        // Every fifth duel goes to members[0], the viewer, which makes 40 of 200. The other side
        // comes from indexes 1 to 299, so it never adds a duel for the viewer. For i = 5 the pair
        // is members[0] and members[1 + 38] = members[39].
        const QString a = i % 5 == 0 ? members[0] : members[1 + i % 299];
        const QString b = members[1 + (i * 7 + 3) % 299];
        // Multiples of ten are also multiples of five, so the swap makes the viewer the opponent
        // in 20 duels and leaves them the challenger in the other 20.
        d.challengerId = i % 10 == 0 ? b : a;
        d.opponentId = i % 10 == 0 ? a : b;
        // Three neighbouring challenges, wrapping at the end of the list: duel 18 gets 18, 19 and
        // 0.
        for (int k = 0; k < 3; ++k) d.challengeIds << challenges[(i + k) % kChallenges];
        const QString id = repo.createDuel(d);
        // A quarter of the duels stay unanswered. Ten of them are the viewer's (i = 0, 20, 40 and
        // so on), each with the viewer as the opponent.
        if (i % 4 == 0) continue;  // open
        repo.respondToDuel(id, true, d.opponentId);
        // With i % 4 == 1 the third challenge gets no values, which gives 50 partly played duels
        // beside 100 with all values recorded.
        for (int k = 0; k < (i % 4 == 1 ? 2 : 3); ++k) {
          // The gap between the two sides is i % 3 + i % 2 - 1 in each challenge of a duel. Duel 5
          // has 12 against 10, duel 3 is level at 10, and duel 6 has 10 against 11.
          repo.recordDuelChallengeValue(d.challengeIds[k], id, d.challengerId, 10 + k + i % 3);
          repo.recordDuelChallengeValue(d.challengeIds[k], id, d.opponentId, 11 + k - i % 2);
        }
      }
    });
    signIn(bench::clubUser(QStringLiteral("u1"), QStringLiteral("member"), QStringLiteral("member@club.test"),
                           members[0]));
    test::drainEvents(20);
  }
};

// Built on the first call, which the benchmarks make ahead of their timed loops, so the seeding is
// not measured. BM_ClashFrame does without it.
Club& club() {
  static Club c;
  return c;
}

void BM_BattleScreenShows(benchmark::State& state) {
  auto& cl = club();
  clubchallenges::ChallengeBattleScreen s(*cl.c);
  // Qt treats the widget as shown, so it can be laid out and painted, but no window appears on the
  // screen.
  s.setAttribute(Qt::WA_DontShowOnScreen);
  s.resize(1100, 720);
  s.show();
  // The duels arrive through the event loop; waiting here keeps their first read out of the
  // timing.
  test::waitUntil([&] { return s.shownDuels().size() == 40; }, 20000);
  for (auto _ : state) {
    s.rebuildNow();
    // repaint() paints at once, whereas update() would only queue the painting and leave it out of
    // the measured time.
    s.repaint();  // laid out and painted: the first frame the member sees
    state.PauseTiming();
    test::drainEvents(20);  // the cards below the window follow on the next turns
    state.ResumeTiming();
  }
  state.counters["duels"] = double(s.shownDuels().size());
  state.counters["cards"] = double(s.cards().size());
}
BENCHMARK(BM_BattleScreenShows)->Iterations(10)->Unit(benchmark::kMillisecond);

// Every card of the 40 built, for comparison.
void BM_BattleScreenAllCards(benchmark::State& state) {
  auto& cl = club();
  clubchallenges::ChallengeBattleScreen s(*cl.c);
  s.setAttribute(Qt::WA_DontShowOnScreen);
  s.resize(1100, 720);
  s.show();
  test::waitUntil([&] { return s.shownDuels().size() == 40; }, 20000);
  for (auto _ : state) {
    s.rebuildNow();
    // The wait belongs to the timed part here, because the cards that follow on later turns of the
    // event loop are what is being measured.
    test::waitUntil([&] { return s.cards().size() == 40; }, 20000);
  }
}
BENCHMARK(BM_BattleScreenAllCards)->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_ClashFrame(benchmark::State& state) {
  QWidget window;
  window.setAttribute(Qt::WA_DontShowOnScreen);
  window.resize(1100, 720);
  window.show();
  db::Player w, l;
  w.id = QStringLiteral("w");
  w.firstName = QStringLiteral("Anna");
  w.lastName = QStringLiteral("Alt");
  l.id = QStringLiteral("l");
  l.firstName = QStringLiteral("Ben");
  l.lastName = QStringLiteral("Berg");
  auto* o = clubchallenges::showDuelClashAnimation(&window, w, 200, l, 100, {});
  o->skip();
  // One image serves all frames, so its allocation is not timed.
  QImage frame(1100, 720, QImage::Format_ARGB32_Premultiplied);
  int i = 0;
  for (auto _ : state) {
    // Progress runs from 0.00 to 0.99 and starts again: frame 150 is painted at 0.50, and 200
    // iterations cover the run twice.
    o->setProgress(double(i++ % 100) / 100.0);  // the whole run, dust and words included
    QPainter p(&frame);
    o->render(&p);
  }
}
BENCHMARK(BM_ClashFrame)->Iterations(200)->Unit(benchmark::kMillisecond);

void BM_CelebrationFrame(benchmark::State& state) {
  auto& cl = club();
  QWidget window;
  window.setAttribute(Qt::WA_DontShowOnScreen);
  window.resize(1100, 720);
  window.show();
  ChallengeReward legend;
  legend.kind = RewardKind::legend;
  auto* v = clubchallenges::showVictoryCelebration(&window, *cl.c, QStringLiteral("Weitlegen"), std::nullopt,
                                                   QStringLiteral("Anna Alt"), {legend});
  test::drainEvents(5);
  v->settlePop();
  // Steps the confetti by hand, so the timed frames start from the same number of steps however
  // fast the machine is.
  for (int k = 0; k < 90; ++k) v->confetti()->advanceFrame();
  QImage frame(1100, 720, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    v->confetti()->advanceFrame();
    QPainter p(&frame);
    window.render(&p);
  }
  state.counters["pieces"] = double(v->confetti()->pieces().size());
}
// The timed loop takes steps 91 to 190 of the confetti, so another iteration count would also
// change which part of the flight is measured.
BENCHMARK(BM_CelebrationFrame)->Iterations(100)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return kx::bench::runBenchmarks(argc, argv); }
