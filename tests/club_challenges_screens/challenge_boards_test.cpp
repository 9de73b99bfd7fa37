// The boards of the club challenge area over rows in the real database: the
// weekly board's window, season standings with crowning, the trophy board and
// the badges, with the reward views they embed.
#include <malloc.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QScreen>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <QToolButton>
#include <iostream>
#include <mutex>
#include <set>

#include "cc_screens_fixture.h"
#include "shared/widgets/kit_page.h"
#include "support/paint_log.h"
#include "support/shown_pixels.h"
#include "core/challenges/reward_assets.h"
#include "core/settings/on_demand_controllers.h"
#include "core/settings/preference_store.h"
#include "features/club_challenges/challenge_badges_screen.h"
#include "features/club_challenges/challenge_reward_views.h"
#include "features/club_challenges/hall_of_fame_screen.h"
#include "features/club_challenges/season_standings_screen.h"
#include "features/club_challenges/trophy_board_screen.h"
#include "features/club_challenges/weekly_leaderboard_screen.h"
#include "shared/widgets/app_dialog.h"
#include "shared/widgets/platform_layers.h"
#include "shared/widgets/kugelix_snack_bar.h"

// Qt's object hooks, as its private qhooks_p.h declares them: callbacks for
// every object made and every object gone.
extern quintptr Q_CORE_EXPORT qtHookData[];
namespace QHooks {
// Writes rows into a test database and reads back what the challenge boards make of them, from
// ranking and crowning to animation, painting and memory use. The screen tests mostly follow one
// course: write rows, sign a user in, settle, open a screen, then rebuild it and read its widgets.
// Their fixture numbers the rows it writes and works on a fixed clock that moves when told to.
// Beside it, callbacks entered in two slots of Qt's hook table keep a set of living objects, with
// which one test compares what is left after each closing of a board.
enum { AddQObject = 3, RemoveQObject = 4 };
}

namespace kx {
namespace {

using namespace clubchallenges;
using test::localAt;

// The objects of the user interface's thread alive now, counted through Qt's
// object hooks; a worker pool's threads come and go on their own.
std::mutex liveLock;
// A set, so erasing an object that was never entered, because it was made before the hooks or on
// another thread, does nothing.
std::set<QObject*> live;
// Qt calls this while the object is still being constructed as a plain QObject. The pointer is
// merely noted here; its real type is first asked for in count().
void objectAdded(QObject* o) {
  // The filter goes by the thread that makes the object.
  if (QThread::currentThread() != QCoreApplication::instance()->thread()) return;
  std::lock_guard hold(liveLock);
  live.insert(o);
}
// Does not ask for the thread, since an object may be destroyed on another one than it was made
// on. A pointer left behind here would be dereferenced by count().
void objectRemoved(QObject* o) {
  std::lock_guard hold(liveLock);
  live.erase(o);
}
// Counts for as long as it lives and then puts the former hooks back. Objects made before it are
// unknown to it, so its counts can be compared with each other but are no total for the program.
struct CountedObjects {
  // Initialised before the constructor's body runs, so they hold the former callbacks. Read after
  // the assignments below, they would hold this struct's own, and the destructor would restore
  // nothing.
  quintptr added = qtHookData[QHooks::AddQObject], removed = qtHookData[QHooks::RemoveQObject];
  CountedObjects() {
    qtHookData[QHooks::AddQObject] = reinterpret_cast<quintptr>(&objectAdded);
    qtHookData[QHooks::RemoveQObject] = reinterpret_cast<quintptr>(&objectRemoved);
  }
  ~CountedObjects() {
    qtHookData[QHooks::AddQObject] = added;
    qtHookData[QHooks::RemoveQObject] = removed;
    live.clear();
  }
  size_t count() {
    std::lock_guard hold(liveLock);
    // The cast looks into each object, which is why destroyed ones must have left the set by now.
    return size_t(std::count_if(live.begin(), live.end(), [](QObject* o) { return !qobject_cast<QThread*>(o); }));
  }
};

struct ChallengeBoardsTest : test::ChallengeScreensFixture {
  // Rounds of opening and closing in the memory test. It has to stay above 4, because the heap's
  // growth is averaged over the rounds after the fourth.
  static constexpr int kOpens = 24;
  // One counter for the rows of several tables; the letters put before it tell their ids apart.
  int n = 0;
  void SetUp() override {
    ChallengeScreensFixture::SetUp();
    // As in a synchronised database: rows may name players this device does not hold.
    db().execute(QStringLiteral("PRAGMA foreign_keys = OFF"));
  }
  // Takes the key as it is, also one the catalogue does not know, and leaves the clock where it
  // stands.
  void artifact(const QString& playerId, const QString& key) {
    db::ClubChallengeArtifactsCompanion a;
    a.id = QStringLiteral("a%1").arg(++n);
    a.organizationId = org;
    a.playerId = playerId;
    a.artifactKey = key;
    a.earnedAt = clock->nowUtc();
    a.createdAt = clock->nowUtc();
    db().insert(a);
  }
  // Goes through the store, unlike trophy(), and returns the award's id for trophy() to use.
  QString awardOf(const QString& challengeId, const QString& title, int64_t tier) {
    AddAwardArgs a;
    a.challengeId = challengeId;
    a.organizationId = org;
    a.title = title;
    a.tier = tier;
    return store().addAward(a);
  }
  // Writes the row directly, so awardId may name an award that does not exist; the trophy board
  // test makes use of that.
  void trophy(const QString& challengeId, const QString& awardId, const QString& playerId) {
    db::ClubChallengeTrophiesCompanion t;
    t.id = QStringLiteral("t%1").arg(++n);
    t.organizationId = org;
    t.challengeId = challengeId;
    t.playerId = playerId;
    t.awardId = awardId;
    t.earnedAt = clock->nowUtc();
    t.createdAt = clock->nowUtc();
    db().insert(t);
    // Gives the next trophy a later time.
    clock->advanceSeconds(60);
  }
};

TEST_F(ChallengeBoardsTest, WeeklyBoardCountsExactlySevenDaysAndOnlyPositiveSums) {
  const Timestamp now = clock->nowUtc();
  std::vector<db::ClubChallengeScore> rows;
  std::vector<db::ClubChallengeAttempt> attempts;
  // Times are counted back from the one fixed now that is later handed to weeklyStandings, so the
  // window's edge can be hit to the second.
  auto row = [&](const QString& p, int64_t pts, int64_t secondsAgo, const QString& ch = QStringLiteral("c1")) {
    db::ClubChallengeScore s;
    s.playerId = p;
    s.challengeId = ch;
    s.points = pts;
    s.recordedAt = now.addSeconds(-secondsAgo);
    rows.push_back(s);
  };
  auto attempt = [&](const QString& p, int64_t secondsAgo, const QString& ch = QStringLiteral("c1")) {
    db::ClubChallengeAttempt a;
    a.playerId = p;
    a.challengeId = ch;
    a.recordedAt = now.addSeconds(-secondsAgo);
    attempts.push_back(a);
  };
  const int64_t day = 86400;
  // 604,800 seconds are 7 x 86,400: exactly seven days ago still counts, one second more does not.
  row(QStringLiteral("edge"), 3, 604800);
  row(QStringLiteral("late"), 9, 604801);
  // Two results, but a sum of 0: the player stays off the board.
  row(QStringLiteral("zero"), 0, 10);
  row(QStringLiteral("zero"), 0, 20);
  // 5 + 0 = 5 points from two results: the row with 0 adds nothing to the sum but is counted as a
  // result.
  row(QStringLiteral("mix"), 5, 30);
  row(QStringLiteral("mix"), 0, 40);
  // Best set ten days ago, played again yesterday without beating it: on the board.
  row(QStringLiteral("daily"), 4, 10 * day);
  attempt(QStringLiteral("daily"), 1 * day);
  // Played again, but eight days ago; or this week, but another challenge: off it.
  row(QStringLiteral("lapsed"), 8, 10 * day);
  attempt(QStringLiteral("lapsed"), 8 * day);
  row(QStringLiteral("elsewhere"), 7, 10 * day);
  attempt(QStringLiteral("elsewhere"), 1 * day, QStringLiteral("c2"));
  // Expected by points: mix 5, daily 4, edge 3. daily's score is ten days old and stays in through
  // an attempt at the same challenge within the week.
  const auto e = weeklyStandings(rows, attempts, now);
  ASSERT_EQ(e.size(), 3u);
  EXPECT_EQ(e[0].playerId, QStringLiteral("mix"));
  EXPECT_EQ(e[0].points, 5);
  EXPECT_EQ(e[0].results, 2);
  EXPECT_EQ(e[1].playerId, QStringLiteral("daily"));
  EXPECT_EQ(e[1].points, 4);
  EXPECT_EQ(e[2].playerId, QStringLiteral("edge"));
}

TEST_F(ChallengeBoardsTest, WeeklyBoardHighlightsTheMemberAndNamesUnknownPlayersById) {
  addPlayer(QStringLiteral("p1"), QStringLiteral("Mia"), QStringLiteral("M"));
  signInAs(0, QStringLiteral("p1"));
  const QString ch = challenge(QStringLiteral("Legen"));
  {
    // This first screen lives just inside the braces; the second one is opened after the rows are
    // written and starts from them.
    auto s = openScreen<WeeklyLeaderboardScreen>(QSize(800, 540));
    EXPECT_TRUE(s->showsEmpty());
    EXPECT_TRUE(s->findChild<QLabel*>(QStringLiteral("WeeklyEmpty")));
  }
  scoreRow(ch, QStringLiteral("p1"), 10, clock->nowUtc());
  // No player has this id. The row can be written because the fixture switched foreign keys off,
  // and the board shows the id in place of a name.
  scoreRow(ch, QStringLiteral("ghost"), 20, clock->nowUtc());
  settle();
  auto s = openScreen<WeeklyLeaderboardScreen>(QSize(800, 540));
  ASSERT_EQ(s->entries().size(), 2u);
  EXPECT_EQ(s->highlighted(), QStringLiteral("p1"));
  QStringList texts;
  for (auto* l : s->findChildren<QLabel*>()) texts << l->text();
  EXPECT_TRUE(texts.contains(QStringLiteral("ghost")));
  EXPECT_TRUE(texts.contains(QStringLiteral("1 Ergebnis")));
  EXPECT_TRUE(texts.contains(QStringLiteral("20 Punkte")));
}

TEST_F(ChallengeBoardsTest, SeasonStandingsRankByPointsThenChallengesAndCrownTiedLeaders) {
  addPlayer(QStringLiteral("a"), QStringLiteral("Ada"), QStringLiteral("A"));
  addPlayer(QStringLiteral("b"), QStringLiteral("Bea"), QStringLiteral("B"));
  addPlayer(QStringLiteral("d"), QStringLiteral("Dan"), QStringLiteral("D"));
  const QString season = store().createSeason(QStringLiteral("Sommer"), org);
  // The callback sets the season before the challenge is stored. The third challenge gets none and
  // so stays outside the standings.
  const QString c1 = challenge(QStringLiteral("Eins"), 1, 2, [&](CreateChallengeArgs& a) { a.seasonId = season; });
  const QString c2 = challenge(QStringLiteral("Zwei"), 1, 2, [&](CreateChallengeArgs& a) { a.seasonId = season; });
  const QString other = challenge(QStringLiteral("Außerhalb"));
  // a: 30 in one challenge; b: 30 over two; c (unknown player): 10; d: 0.
  scoreRow(c1, QStringLiteral("a"), 30, clock->nowUtc());
  scoreRow(c1, QStringLiteral("b"), 20, clock->nowUtc());
  scoreRow(c2, QStringLiteral("b"), 10, clock->nowUtc());
  scoreRow(c2, QStringLiteral("c"), 10, clock->nowUtc());
  scoreRow(c2, QStringLiteral("d"), 0, clock->nowUtc());
  // With these 500 points d would lead if challenges outside the season counted.
  scoreRow(other, QStringLiteral("d"), 500, clock->nowUtc());
  signInAs(1, QStringLiteral("a"));
  auto s = openScreen<ChallengeSeasonStandingsScreen>(QSize(1100, 720));
  // d is among the four although its points are 0.
  ASSERT_EQ(s->standings().size(), 4u);
  // Both have 30 points, but b played two challenges and a one.
  EXPECT_EQ(s->standings()[0].playerId, QStringLiteral("b"));
  EXPECT_EQ(s->standings()[1].playerId, QStringLiteral("a"));
  EXPECT_TRUE(s->rankCardShown());
  EXPECT_FALSE(s->boardShown());
  ASSERT_TRUE(s->finalizeButton());
  EXPECT_TRUE(s->finalizeButton()->isEnabled());
  s->finalize();
  settle();
  ASSERT_TRUE(AppDialog::current());
  // finalize() opens a confirmation dialog; the season is crowned once its button is clicked.
  AppDialog::current()->findChild<QPushButton*>(QStringLiteral("ConfirmButton"))->click();
  settle();
  s->rebuildNow();
  ASSERT_TRUE(s->boardShown());
  using M = std::pair<int64_t, QString>;
  // The medals go by points alone: a and b share first place although b played more challenges.
  // Second place is then skipped and c comes third. d, without points, gets no medal.
  EXPECT_EQ(s->medalists(), (std::vector<M>{{1, "a"}, {1, "b"}, {3, "c"}}));
  EXPECT_EQ(KugelixSnackBar::current(s.get())->message(), QStringLiteral("Saison gekürt."));
  const auto* footer = s->findChild<QLabel*>(QStringLiteral("HonorFooter"));
  ASSERT_TRUE(footer);
  // The footer counts the participants, not the medals, so d is included.
  EXPECT_TRUE(footer->text().startsWith(QStringLiteral("4 Teilnehmer · Gekürt am "))) << footer->text().toStdString();
}

TEST_F(ChallengeBoardsTest, OnlyAdminsAndDirectorsWithWriteLevelCrown) {
  addPlayer(QStringLiteral("a"), QStringLiteral("Ada"), QStringLiteral("A"));
  store().createSeason(QStringLiteral("Sommer"), org);
  settle();
  struct Case {
    int role, level;
    bool offered;
  };
  // Level -1 leaves the permission unset, so the role's own level applies. Role 2 loses the button
  // when set to level 1, while roles 0 and 4 do not get it even at level 3: it takes both the role
  // and the level.
  for (const auto& k :
       {Case{1, -1, true}, Case{2, -1, true}, Case{2, 1, false}, Case{0, 3, false}, Case{4, 3, false}}) {
    signInAs(k.role, QStringLiteral("a"), k.level);
    auto s = openScreen<ChallengeSeasonStandingsScreen>(QSize(800, 540));
    EXPECT_EQ(s->finalizeButton() != nullptr, k.offered) << k.role << " " << k.level;
    if (s->finalizeButton()) {
      EXPECT_FALSE(s->finalizeButton()->isEnabled());
    }  // no scores yet
  }
}

TEST_F(ChallengeBoardsTest, SeasonStandingsWithoutSeasonsAndAGoneChosenSeason) {
  signInAs(0, std::nullopt);
  {
    auto s = openScreen<ChallengeSeasonStandingsScreen>(QSize(800, 540));
    EXPECT_TRUE(s->findChild<QLabel*>(QStringLiteral("NoSeasons")));
    EXPECT_FALSE(s->finalizeButton());
  }
  const QString older = store().createSeason(QStringLiteral("Alt"), org, false, localAt(2025, 1, 1));
  const QString newer = store().createSeason(QStringLiteral("Neu"), org, false, localAt(2026, 1, 1));
  settle();
  auto s = openScreen<ChallengeSeasonStandingsScreen>(QSize(800, 540));
  // Nothing has been chosen yet, so the newer season is shown.
  EXPECT_EQ(s->shownSeason(), newer);
  s->chooseSeason(older);
  EXPECT_EQ(s->shownSeason(), older);
  // Removes the chosen season while the screen is open. The screen must fall back to the newer one
  // instead of holding on to an id without a row.
  db().execute(QStringLiteral("DELETE FROM club_challenge_seasons WHERE id = ?"), {older});
  settle();
  s->rebuildNow();
  EXPECT_EQ(s->shownSeason(), newer);
  EXPECT_TRUE(s->findChild<QLabel*>(QStringLiteral("NoSeasonScores")));
}

TEST_F(ChallengeBoardsTest, TrophyBoardGroupsByMemberAndSortsByTrophiesAndArtifacts) {
  addPlayer(QStringLiteral("p1"), QStringLiteral("Mia"), QStringLiteral("M"));
  addPlayer(QStringLiteral("p2"), QStringLiteral("Bea"), QStringLiteral("B"));
  addPlayer(QStringLiteral("p3"), QStringLiteral("Cem"), QStringLiteral("C"));
  const QString ch = challenge(QStringLiteral("Schießen"));
  const QString gold = awardOf(ch, QStringLiteral("Meister"), 0);
  const QString white = awardOf(ch, QStringLiteral("Weiß"), 3);
  // p1 gets four trophies for four different awards: the one made above, then three made in the
  // loop.
  for (int i = 0; i < 4; ++i)
    trophy(ch, i == 0 ? gold : awardOf(ch, QStringLiteral("Gold %1").arg(i), 0), QStringLiteral("p1"));
  trophy(ch, white, QStringLiteral("p2"));
  // No award has this id, so the trophy's tile shows a dash for its title and counts as tier 0.
  trophy(ch, QStringLiteral("gone"), QStringLiteral("p2"));
  for (const char* k : {"kelch_der_champions", "stern_der_provence", "krone_von_marseille"})
    artifact(QStringLiteral("p2"), QString::fromLatin1(k));
  artifact(QStringLiteral("p3"), QStringLiteral("kelch_der_champions"));
  settle();
  signInAs(0, QStringLiteral("p3"));
  auto s = openScreen<TrophyBoardScreen>(QSize(1032, 720));
  // Every member's section, also those below the view.
  s->findChild<kit::LazyColumn*>(QStringLiteral("TrophyBoardList"))->buildAll();
  settle();
  // p2: 2 trophies + 3 artifacts before p1's 4; p3 has artifacts only.
  EXPECT_EQ(s->members(), (QStringList{"p2", "p1", "p3"}));
  EXPECT_EQ(s->columns(), 3);
  const auto tiles = s->tiles();
  // p1's four trophies and p2's two; p3 has none.
  ASSERT_EQ(tiles.size(), 6u);
  int dash = 0, whiteTiles = 0;
  for (auto* t : tiles) {
    if (t->title() == QStringLiteral("—")) {
      ++dash;
      EXPECT_EQ(t->tier(), 0);
      EXPECT_EQ(t->subtitle(), QStringLiteral("Schießen · 2. Apr. 2026"));
    }
    // A medallion of tier 3 does not glint.
    if (t->tier() == 3) {
      ++whiteTiles;
      EXPECT_FALSE(t->findChild<TrophyMedallion*>()->glints());
    }
  }
  EXPECT_EQ(dash, 1);
  EXPECT_EQ(whiteTiles, 1);
  QList<BadgeShowcase*> showcases = s->findChildren<BadgeShowcase*>();
  ASSERT_EQ(showcases.size(), 3);
  // The showcases stand in the order of the members, so the third belongs to p3.
  EXPECT_EQ(showcases[2]->shownArtifacts(), (QStringList{"kelch_der_champions"}));
  ASSERT_TRUE(s->onlyMineSwitch());
  s->onlyMineSwitch()->setChecked(true);
  s->rebuildNow();
  EXPECT_EQ(s->members(), (QStringList{"p3"}));
  EXPECT_TRUE(s->tiles().empty());
  // p3 has no trophy tile, but an artifact alone is enough to keep the board from its empty state.
  EXPECT_FALSE(s->showsEmpty());
}

// Opened and closed again and again, the board leaves behind neither objects
// nor what caches keep for its widgets: every byte it took is given back.
TEST_F(ChallengeBoardsTest, TrophyBoardLeavesNothingBehindWhenClosed) {
  for (int p = 0; p < 6; ++p)
    addPlayer(QStringLiteral("p%1").arg(p), QStringLiteral("M%1").arg(p), QStringLiteral("N"));
  const QString ch = challenge(QStringLiteral("Schießen"));
  // i % 6 gives each of the six players three trophies, and i % 4 spreads them over the tiers 0 to
  // 3.
  for (int i = 0; i < 18; ++i)
    trophy(ch, awardOf(ch, QStringLiteral("Gold %1").arg(i), i % 4), QStringLiteral("p%1").arg(i % 6));
  for (int p = 0; p < 6; ++p) artifact(QStringLiteral("p%1").arg(p), QStringLiteral("kelch_der_champions"));
  settle();
  signInAs(0, QStringLiteral("p0"));
  // Set up after the rows and the sign-in, so objects made for those are not in the counts.
  CountedObjects objects;
  std::vector<size_t> left, heap, open;
  for (int i = 0; i < kOpens; ++i) {
    {
      auto s = openScreen<TrophyBoardScreen>(QSize(1032, 720));
      s->findChild<kit::LazyColumn*>(QStringLiteral("TrophyBoardList"))->buildAll();
      settle();
      ASSERT_EQ(s->tiles().size(), 18u);
      // Taken while the board is open; it serves the message of the last check, as a measure of
      // what an open board takes.
      open.push_back(mallinfo2().uordblks);
    }
    // The board is gone with the brace above. The loop settles first, and then objects and heap
    // are measured.
    settle();
    left.push_back(objects.count());
    heap.push_back(mallinfo2().uordblks);
  }
  // The first opens fill what the process keeps once (fonts, pictures, the
  // lists' readers); after them every close leaves as many objects as it
  // found, and the heap stays where it was: a widget's style rules kept after
  // it went cost some 170 kB an open, what is left is a few hundred bytes.
  for (size_t i = 3; i < left.size(); ++i) EXPECT_EQ(left[i], left[2]) << "after open " << i + 1;
  // heap[3] belongs to the fourth open, so the difference up to heap[23] covers 24 - 4 = 20
  // rounds. The values are made double before subtracting, because the heap may also shrink and an
  // unsigned difference would wrap round to a huge number.
  const double perOpen = (double(heap.back()) - double(heap[3])) / double(heap.size() - 4);
  // The bound leaves room for the allocator's own small changes, yet lies far below what a board's
  // kept style rules would cost.
  EXPECT_LT(perOpen, 16 * 1024.0) << "an open takes " << open.back() - heap.back() << " bytes";
}

TEST_F(ChallengeBoardsTest, TrophyBoardEmptyStatesAndGrid) {
  // The tiles share the width left after gaps of 8: three columns have two gaps, (1000 - 16) / 3 =
  // 328, and four have three, (2000 - 24) / 4 = 494. A single column takes the full width, as at
  // 639.
  for (const auto& [w, cols, tile] : std::vector<std::tuple<int, int, double>>{
           {1000, 3, (1000 - 16) / 3.0}, {200, 1, 200}, {2000, 4, (2000 - 24) / 4.0}, {639, 1, 639}}) {
    EXPECT_EQ(trophyGridColumns(w), cols) << w;
    EXPECT_DOUBLE_EQ(trophyTileWidth(w), tile) << w;
  }
  signInAs(0, std::nullopt);
  {
    auto s = openScreen<TrophyBoardScreen>(QSize(800, 540));
    EXPECT_TRUE(s->showsEmpty());
    EXPECT_FALSE(s->onlyMineSwitch());
  }
  addPlayer(QStringLiteral("p1"), QStringLiteral("Mia"), QStringLiteral("M"));
  // The artifact belongs to another player than the one who signs in, so the board has content
  // until it is narrowed to the user's own.
  artifact(QStringLiteral("p2"), QStringLiteral("kelch_der_champions"));
  signInAs(0, QStringLiteral("p1"));
  auto s = openScreen<TrophyBoardScreen>(QSize(800, 540));
  EXPECT_FALSE(s->showsEmpty());
  s->setOnlyMine(true);
  s->rebuildNow();
  EXPECT_TRUE(s->showsEmpty());
}

TEST_F(ChallengeBoardsTest, BadgesScreenCountsTheMembersArtifactsAndSplitsThem) {
  // The widths come in pairs around the two steps: the third column appears at 380 and the fourth
  // at 720.
  for (const auto& [w, cols] : std::vector<std::pair<int, int>>{{379, 2}, {380, 3}, {719, 3}, {720, 4}})
    EXPECT_EQ(badgeGridColumns(w), cols) << w;
  addPlayer(QStringLiteral("p1"), QStringLiteral("Mia"), QStringLiteral("M"));
  signInAs(0, QStringLiteral("p1"));
  {
    auto s = openScreen<ChallengeBadgesScreen>(QSize(800, 540));
    EXPECT_EQ(s->countText(), QStringLiteral("0 / 9 erhalten"));
    // The number selects a part of the catalogue: 0 is the whole of it, 1 the earned artifacts and
    // 2 the ones still missing. Parts 1 and 2 add up to part 0.
    EXPECT_EQ(s->cards(0).size(), 9u);
    EXPECT_TRUE(s->cards(1).empty());
    ASSERT_EQ(s->cards(2).size(), 9u);
    for (auto* c : s->cards(2)) EXPECT_FALSE(c->earned());
  }
  artifact(QStringLiteral("p1"), QStringLiteral("stern_der_provence"));
  // Neither a key the catalogue does not know nor another player's artifact may raise the count,
  // so it comes to 1 of 9.
  artifact(QStringLiteral("p1"), QStringLiteral("not_in_catalogue"));
  artifact(QStringLiteral("p2"), QStringLiteral("kelch_der_champions"));
  settle();
  auto s = openScreen<ChallengeBadgesScreen>(QSize(800, 540));
  EXPECT_EQ(s->countText(), QStringLiteral("1 / 9 erhalten"));
  ASSERT_EQ(s->cards(1).size(), 1u);
  EXPECT_EQ(s->cards(1)[0]->key(), QStringLiteral("stern_der_provence"));
  EXPECT_FALSE(s->cards(1)[0]->rarityText().isEmpty());
  EXPECT_EQ(s->cards(2).size(), 8u);
  // The rarity is told on earned cards and kept back on the others.
  EXPECT_TRUE(s->cards(2)[0]->rarityText().isEmpty());
  // An unearned card still opens its detail.
  s->cards(2)[0]->openDetail();
  settle();
  ASSERT_TRUE(AppDialog::current());
  EXPECT_EQ(AppDialog::current()->objectName(), QStringLiteral("ArtifactDetailDialog"));
  AppDialog::current()->finish(QVariant());
  settle();
}

TEST_F(ChallengeBoardsTest, ShowcaseRankAndPrestige) {
  signInAs(0, std::nullopt);
  const QString ch = challenge(QStringLiteral("Eins"));
  struct Case {
    int64_t points;
    QString rank;
  };
  int i = 0;
  // 399 is one point below legende, and 600 is legende with its first prestige level, shown by the
  // star and the number.
  for (const auto& k : {Case{0, "Starter"}, Case{399, "Champion"}, Case{600, "Legende ★ 1"}}) {
    // Each case gets a player of its own. With one player the points of the three cases would add
    // up.
    const QString p = QStringLiteral("x%1").arg(i++);
    scoreRow(ch, p, k.points, clock->nowUtc());
    settle();
    BadgeShowcase v(*c, p);
    settle();
    v.rebuildNow();
    EXPECT_EQ(v.rankText(), k.rank) << k.points;
    EXPECT_EQ(v.totalPoints(), k.points);
  }
}

// The badge enters on out-back; the two upper ranks then glow without end;
// with reduced motion it stands at rest.
TEST_F(ChallengeBoardsTest, RankBadgesEnterAndTheUpperRanksPulse) {
  EXPECT_NEAR(RewardBadgeWidget::entryScale(0), 0.82, 1e-9);
  EXPECT_NEAR(RewardBadgeWidget::entryScale(1), 1.0, 1e-9);
  double peak = 0;
  // The peak is searched in steps of a hundredth, so the test does not depend on where in the
  // curve the overshoot lies.
  for (int i = 0; i <= 100; ++i) peak = std::max(peak, RewardBadgeWidget::entryScale(i / 100.0));
  EXPECT_GT(peak, 1.0);  // the overshoot
  for (const bool reduced : {false, true}) {
    SCOPED_TRACE(reduced);
    // Set before the badges are made, since they are asked whether they are entering right after
    // their construction.
    MotionPreference::setReducedMotion(reduced);
    RewardBadgeWidget starter(RewardRank::starter, 60, true);
    RewardBadgeWidget champion(RewardRank::champion, 60, true);
    EXPECT_EQ(starter.entering(), !reduced);
    EXPECT_FALSE(starter.pulsing());
    EXPECT_EQ(champion.pulsing(), !reduced);
    // Waits in real time, as the fixed clock does not drive the animations. With reduced motion
    // neither badge is entering and the wait ends at once.
    ASSERT_TRUE(test::waitUntil([&] { return !starter.entering() && !champion.entering(); }, 5000));
    EXPECT_NEAR(champion.entryValue(), 1.0, 1e-9);
    if (!reduced) {
      // The glow swells and fades back, again and again.
      ASSERT_TRUE(test::waitUntil([&] { return champion.glowValue() > 0.8; }, 5000));
      ASSERT_TRUE(test::waitUntil([&] { return champion.glowValue() < 0.2; }, 5000));
      EXPECT_TRUE(champion.pulsing());
    } else {
      EXPECT_EQ(champion.graphicsEffect(), nullptr);
    }
  }
  // The preference applies to the whole process; left on, it would still the animations in the
  // tests that follow.
  MotionPreference::setReducedMotion(false);
}

// The showcase draws its badge and its artifact cards by the stored
// magnification factor, clamped to 1..3; 1.5 while none is stored. The
// pictures keep the default zoom, so a large factor crops none of them more.
TEST_F(ChallengeBoardsTest, ShowcaseFollowsTheStoredMagnification) {
  signInAs(0, std::nullopt);
  const QString ch = challenge(QStringLiteral("Eins"));
  scoreRow(ch, QStringLiteral("m1"), 399, clock->nowUtc());
  artifact(QStringLiteral("m1"), artifactCatalog().front().key);
  QTemporaryDir dir;
  int n = 0;
  struct Case {
    std::optional<double> stored;
    int badge;
    int card;
  };
  // The sizes grow from those at the default of 1.5: the badge's 130 becomes 130 x 3 / 1.5 = 260,
  // and at factor 1 it is 86.7, rounded to 87. The card's 112 becomes 224 and 74.7, rounded to 75.
  // The stored 9.0 and 0.2 give the same sizes as 3 and 1.
  for (const auto& k :
       {Case{std::nullopt, 130, 112}, Case{3.0, 260, 224}, Case{1.0, 87, 75}, Case{9.0, 260, 224}, Case{0.2, 87, 75}}) {
    SCOPED_TRACE(k.stored.value_or(-1));
    // A preference file for each case, so that a stored factor does not carry over into the next
    // one.
    auto prefs = std::make_shared<PreferenceStore>(dir.filePath(QStringLiteral("p%1.json").arg(n++)));
    if (k.stored) prefs->setDouble(TrophyMagnifyController::kKey, *k.stored);
    auto magnify = std::make_shared<TrophyMagnifyController>(prefs);
    // Put in place before the showcase is made, so the showcase finds this controller and not the
    // default one.
    providers::clubChallengeProviders(*c).overrideTrophyMagnify(magnify);
    BadgeShowcase v(*c, QStringLiteral("m1"));
    // Sizes are read after the stored factor is in and the showcase has been rebuilt; read
    // earlier, they could still be those of the default.
    ASSERT_TRUE(test::waitUntil([&] { return magnify->loaded(); }));
    settle();
    v.rebuildNow();
    EXPECT_EQ(v.badgeSize(), k.badge);
    const auto cards = v.findChildren<ArtifactCard*>();
    ASSERT_FALSE(cards.isEmpty());
    EXPECT_EQ(cards.front()->pictureSize(), k.card);
    // The frame takes 5 pixels on each side of the picture, 10 in all.
    EXPECT_GE(cards.front()->width(), k.card + 10) << "the frame holds the whole picture";
    EXPECT_DOUBLE_EQ(cards.front()->pictureScale(), 1.5);
  }
}

// An earned artifact's glow fades out inside its card: the card's edge stays
// clear all round, the glow shows just outside the frame.
TEST_F(ChallengeBoardsTest, ArtifactGlowFadesOutInsideTheCard) {
  // The space around the frame in which the glow has to fade out; 3 is the tight case, where the
  // edge must be just as clear.
  for (const int room : {16, 3}) {
    ArtifactCard card(artifactCatalog().front(), true, 112, 1.5, nullptr, room);
    QImage img(card.size(), QImage::Format_ARGB32_Premultiplied);
    // On a fully transparent ground, whatever alpha is found later was painted by the card.
    img.fill(Qt::transparent);
    // Without flags neither the window's background nor child widgets are drawn; a background
    // would fill the edge that is measured below.
    card.render(&img, QPoint(), QRegion(), QWidget::RenderFlags());
    // The picture's 112 pixels and twice 5 for the frame give 122. Below this height the sides are
    // not looked at.
    const int frameBottom = room + 122;  // the frame: the picture and 5 px around it
    int edge = 0;
    // Keeps the strongest alpha found along the top row and down both sides, so a single tinted
    // pixel is enough to fail.
    for (int x = 0; x < img.width(); ++x) edge = std::max(edge, qAlpha(img.pixel(x, 0)));
    for (int y = 0; y < frameBottom; ++y)
      edge = std::max({edge, qAlpha(img.pixel(0, y)), qAlpha(img.pixel(img.width() - 1, y))});
    EXPECT_EQ(edge, 0) << room;
    // The pixel looked at lies three above the frame. With a room of 3 that would be row 0, the
    // very edge that has to be clear.
    if (room > 3) {
      EXPECT_GT(qAlpha(img.pixel(img.width() / 2, room - 3)), 0);
    }
  }
}

// An earned card's moving layers are pictures made once and shared: painting
// the card again, or a second card of its rarity, draws none of them anew.
TEST_F(ChallengeBoardsTest, ArtifactCardsCopyTheirLoopFromPicturesMadeOnce) {
  const auto render = [](ArtifactCard& card) {
    QImage img(card.size(), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    card.render(&img, QPoint(), QRegion(), QWidget::RenderFlags());
    return img;
  };
  const auto& def = artifactCatalog().front();
  ArtifactCard first(def, true, 112, 1.5, nullptr, 16);
  const QImage look = render(first);
  // Counted after the first rendering, which may have to make the shared pictures; from here on
  // the number must stand still.
  const int drawn = sharedFramesDrawn();
  EXPECT_EQ(render(first), look);
  // Same artifact, size and room as the first card, so the shared pictures fit it without a new
  // drawing.
  ArtifactCard second(def, true, 112, 1.5, nullptr, 16);
  EXPECT_EQ(render(second), look);
  // Stands after both later renderings and so covers the repeated one as well as the second card.
  EXPECT_EQ(sharedFramesDrawn(), drawn);
}

// An earned card's frames repaint only around its face and where the band
// moves, yet leave the window as a whole new paint shows it.
TEST_F(ChallengeBoardsTest, ArtifactCardFramesRepaintAllThatChanges) {
  QWidget window;
  // An opaque ground under the card, so that its translucent parts blend with the same colour in
  // both pictures compared below.
  window.setAutoFillBackground(true);
  window.resize(300, 340);
  auto* card = new ArtifactCard(artifactCatalog().front(), true, 230, 1.5, &window, 16);
  // Attached before the window is shown, so the first paint is logged too and ends the wait below.
  test::PaintLog frames(card);
  window.show();
  ASSERT_TRUE(test::waitUntil([&] { return !frames.regions.empty(); }));
  settle();
  for (int n = 1; n <= 12; ++n) {
    frames.regions.clear();  // the pictures below paint the card whole
    ASSERT_TRUE(test::waitUntil([&] { return !frames.regions.empty(); }));
    test::drainEvents();
    // Something of the card must be left once the painted region is taken away. A frame that
    // repainted the whole card would look right but fail here.
    for (const QRegion& painted : frames.regions)
      EXPECT_FALSE(QRegion(card->rect()).subtracted(painted).isEmpty()) << n;
    // What the window holds after the partial repaints, against a grab that paints it whole. They
    // are taken one right after the other, so that the animation gets no turn in between, and are
    // brought to one format without alpha before they are compared.
    const QImage shown = test::shownPixels(&window).convertToFormat(QImage::Format_RGB32);
    const QImage fresh = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), fresh.size());
    EXPECT_TRUE(shown == fresh) << "frame " << n << " left a stale part";
  }
}

TEST_F(ChallengeBoardsTest, HallOfFameTellsLegendsTeamsAndSeasons) {
  signInAs(0, std::nullopt);
  {
    auto s = openScreen<HallOfFameScreen>(QSize(800, 540));
    EXPECT_TRUE(s->showsEmpty());
  }
  addPlayer(QStringLiteral("p1"), QStringLiteral("Mia"), QStringLiteral("M"));
  addPlayer(QStringLiteral("p2"), QStringLiteral("Bea"), QStringLiteral("B"));
  const QString ch = challenge(QStringLiteral("Eins"));
  // The legends carry the same count, points and days; the kind alone decides which of these
  // numbers the sentence tells. Here 5 tells the points, 0 the days and 1 the challenges.
  auto legend = [&](const QString& player, int64_t kind) {
    db::ClubChallengeLegendsCompanion g;
    g.id = QStringLiteral("l%1").arg(++n);
    g.organizationId = org;
    g.playerId = player;
    g.storyKind = kind;
    g.challengeCount = 7;
    g.points = 450;
    g.spanDays = 12;
    g.earnedAt = clock->nowUtc();
    g.createdAt = clock->nowUtc();
    db().insert(g);
  };
  legend(QStringLiteral("p1"), 5);
  legend(QStringLiteral("p2"), 0);
  // A legend whose player is not there is still told, with the id in place of the name.
  legend(QStringLiteral("gone"), 1);
  scoreRow(ch, QStringLiteral("p1"), 600, clock->nowUtc());
  scoreRow(ch, QStringLiteral("p2"), 599, clock->nowUtc());
  artifact(QStringLiteral("p1"), QStringLiteral("stern_der_provence"));
  artifact(QStringLiteral("p1"), QStringLiteral("not_in_catalogue"));
  addGroup(QStringLiteral("g1"), QStringLiteral("Jugend"), {QStringLiteral("p1")});
  for (const char* key : {"team_teamsieg", "team_other"}) {
    db::ClubChallengeTeamAchievementsCompanion t;
    t.id = QStringLiteral("ta%1").arg(++n);
    t.organizationId = org;
    t.groupId = QStringLiteral("g1");
    t.achievementKey = QString::fromLatin1(key);
    t.earnedAt = clock->nowUtc();
    t.createdAt = clock->nowUtc();
    db().insert(t);
    // Puts a minute between the two achievements, so that they do not share a time.
    clock->advanceSeconds(60);
  }
  settle();
  auto s = openScreen<HallOfFameScreen>(QSize(1100, 720));
  EXPECT_FALSE(s->showsEmpty());
  QStringList stories;
  for (auto* l : s->findChildren<QLabel*>(QStringLiteral("LegendStory"))) stories << l->text();
  // Sorted, so the check does not depend on the order of the entries on the screen. Capitals sort
  // before small letters, which puts gone last.
  stories.sort();
  EXPECT_EQ(stories, (QStringList{"Bea B wurde zur Boule-Legende – an 12 Tagen konsequent dabei.",
                                  "Mia M erreichte den Rang Legende mit 450 Punkten.",
                                  "gone erreichte den Rang Legende und meisterte 7 Challenges."}));
  // 600 points: prestige 1; 599: none. One picture for the one catalogue artifact.
  const auto levels = s->findChildren<QLabel*>(QStringLiteral("PrestigeLevel"));
  ASSERT_EQ(levels.size(), 1);
  EXPECT_EQ(levels[0]->text(), QStringLiteral(" 1"));
  EXPECT_EQ(s->findChildren<QLabel*>(QStringLiteral("LegendArtifact")).size(), 1);
  auto* badges = s->findChild<TeamAchievementBadges*>();
  ASSERT_TRUE(badges);
  EXPECT_EQ(badges->keys(), (QStringList{"team_other", "team_teamsieg"}));
  // A key without a name of its own is shown as it is and has an empty description.
  EXPECT_EQ(teamAchievementName(ccL10n(), QStringLiteral("team_other")), QStringLiteral("team_other"));
  EXPECT_TRUE(teamAchievementDesc(ccL10n(), QStringLiteral("team_other")).isEmpty());
  EXPECT_EQ(teamAchievementName(ccL10n(), QStringLiteral("team_teamsieg")), QStringLiteral("Teamsieg"));
}

TEST_F(ChallengeBoardsTest, Screenshots) {
  addPlayer(QStringLiteral("p1"), QStringLiteral("Mia"), QStringLiteral("Member"));
  addPlayer(QStringLiteral("p2"), QStringLiteral("Bea"), QStringLiteral("Boule"));
  addPlayer(QStringLiteral("p3"), QStringLiteral("Cem"), QStringLiteral("Carreau"));
  signInAs(1, QStringLiteral("p1"));
  const QString season = store().createSeason(QStringLiteral("Sommer 2026"), org);
  const QString ch =
      challenge(QStringLiteral("Schießen auf 7 Meter"), 1, 2, [&](CreateChallengeArgs& a) { a.seasonId = season; });
  const QString ch2 =
      challenge(QStringLiteral("Legen auf 6 Meter"), 1, 2, [&](CreateChallengeArgs& a) { a.seasonId = season; });
  scoreRow(ch, QStringLiteral("p1"), 120, clock->nowUtc());
  scoreRow(ch, QStringLiteral("p2"), 260, clock->nowUtc());
  scoreRow(ch2, QStringLiteral("p2"), 80, clock->nowUtc());
  scoreRow(ch2, QStringLiteral("p3"), 40, clock->nowUtc());
  trophy(ch, awardOf(ch, QStringLiteral("Scharfschütze"), 0), QStringLiteral("p2"));
  trophy(ch, awardOf(ch, QStringLiteral("Silberkugel"), 1), QStringLiteral("p1"));
  trophy(ch2, awardOf(ch2, QStringLiteral("Bronzesau"), 2), QStringLiteral("p2"));
  artifact(QStringLiteral("p1"), QStringLiteral("stern_der_provence"));
  artifact(QStringLiteral("p1"), QStringLiteral("kelch_der_champions"));
  // Crowned before the pictures are taken, so the standings show the board of medals: p2 leads
  // with 260 + 80 = 340, before p1 with 120 and p3 with 40.
  store().finalizeSeason(org, season);
  settle();
  shoot(QStringLiteral("WeeklyLeaderboardScreen"), [&] { return new WeeklyLeaderboardScreen(*c); });
  shoot(QStringLiteral("ChallengeSeasonStandingsScreen"), [&] { return new ChallengeSeasonStandingsScreen(*c); });
  shoot(QStringLiteral("TrophyBoardScreen"), [&] { return new TrophyBoardScreen(*c); });
  shoot(QStringLiteral("ChallengeBadgesScreen"), [&] { return new ChallengeBadgesScreen(*c); });
  shoot(QStringLiteral("HallOfFameScreen"), [&] { return new HallOfFameScreen(*c); });
}

}  // namespace
}  // namespace kx
