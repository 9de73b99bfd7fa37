// The profile's figures and the progress page over score, attempt and
// artifact rows, on local calendar days in both test time zones.
#include "core/challenges/reward_assets.h"
#include "features/club_challenges/challenge_pages.h"
#include "features/club_challenges/challenge_profile_screen.h"
#include "features/club_challenges/challenge_progress_screen.h"
#include "features/club_challenges/challenge_reward_views.h"
#include "social_fixture.h"

namespace kx {
namespace {

using namespace clubchallenges;
using test::localAt;

// Checks how score, attempt and artifact rows turn into profile and progress numbers, first as
// plain calculations and then as text on the screens. The TEST cases build rows in memory with
// score and attempt and hand them straight to profileFigures or progressFigures. The
// ProfileScreenTest cases insert rows into the fixture's database, call settle, and then read the
// labels of an opened screen by name. Rows have to be in place and settled before a screen opens;
// one that is already open is refreshed with rebuildNow.
db::ClubChallengeScore score(const QString& challenge, const QString& player, int64_t points,
                             Timestamp at = Timestamp::utc(0)) {
  db::ClubChallengeScore s;
  s.challengeId = challenge;
  s.playerId = player;
  s.points = points;
  s.recordedAt = at;
  return s;
}
// Sets no challenge id, so the figures that use these rows rest on the player and the time alone.
db::ClubChallengeAttempt attempt(const QString& player, Timestamp at) {
  db::ClubChallengeAttempt a;
  a.playerId = player;
  a.recordedAt = at;
  return a;
}

// Each case gives wins, the rate in whole percent and the average. In "5 over 2" the player is
// alone on a (4 points, a win) and loses b with 1 against 9: 1 of 2 is 50%, and (4 + 1) / 2 is
// 2.5.
TEST(ProfileFigures, WinsRatesAndAverages) {
  db::Player me;
  me.id = QStringLiteral("me");
  me.firstName = QStringLiteral("Mia");
  // Holds only Mia, although the scores also name a rival x. A rival beats her through the score
  // rows alone, without a player row.
  const std::vector<db::Player> players{me};
  struct Case {
    const char* what;
    std::vector<db::ClubChallengeScore> scores;
    std::vector<db::ClubChallenge> challenges;
    int wins;
    int rate;
    const char* average;
  };
  // The figures learn that a challenge has fixed points only from this list. Its 50 points still
  // enter the average: with b at 1 point that is 51 / 2 = 25.5, while the rate looks at b alone,
  // which is lost.
  db::ClubChallenge fixed;
  fixed.id = QStringLiteral("f");
  fixed.displayPoints = 50;
  const std::vector<Case> cases{
      {"7 over 3 scores", {score("a", "me", 3), score("b", "me", 2), score("c", "me", 2)}, {}, 3, 100, "2,3"},
      {"5 over 2", {score("a", "me", 4), score("b", "me", 1), score("b", "x", 9)}, {}, 1, 50, "2,5"},
      {"equal bests both win",
       {score("a", "me", 8), score("a", "x", 8), score("b", "me", 1), score("b", "x", 2)},
       {},
       1,
       50,
       "4,5"},
      {"a score of 0 never wins", {score("a", "me", 0)}, {}, 0, 0, "0,0"},
      {"1 of 3 rounds to 33",
       {score("a", "me", 5), score("b", "me", 1), score("c", "me", 0), score("b", "x", 3), score("c", "x", 1)},
       {},
       1,
       33,
       "2,0"},
      {"2 of 3 rounds to 67",
       {score("a", "me", 5), score("b", "me", 4), score("c", "me", 0), score("c", "x", 1)},
       {},
       2,
       67,
       "3,0"},
      // Everyone who scores a fixed-points challenge gets its points: no win, no loss.
      {"fixed points stay out of the rate",
       {score("f", "me", 50), score("f", "x", 50), score("b", "me", 1), score("b", "x", 2)},
       {fixed},
       0,
       0,
       "25,5"},
      {"only fixed points: no rate", {score("f", "me", 50)}, {fixed}, 0, 0, "50,0"},
  };
  for (const auto& k : cases) {
    const auto f = profileFigures(QStringLiteral("me"), players, k.scores, {}, {}, k.challenges);
    EXPECT_EQ(f.wins, k.wins) << k.what;
    EXPECT_EQ(f.winRate, k.rate) << k.what;
    // The text has one decimal place and a comma whatever the locale of the machine, so 7 / 3 must
    // read "2,3".
    EXPECT_EQ(f.averageText, QString::fromLatin1(k.average)) << k.what;
  }
  // Without a player everything is empty.
  const auto none = profileFigures(std::nullopt, players, cases[0].scores, {attempt("me", Timestamp::utc(0))}, {}, {});
  EXPECT_FALSE(none.player);
  EXPECT_EQ(none.rank, RewardRank::starter);
  EXPECT_EQ(none.games, 0);
  EXPECT_EQ(none.winRate, 0);
  EXPECT_EQ(none.averageText, QStringLiteral("0,0"));
}

struct ProfileScreenTest : test::SocialFixture {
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
  // Files every attempt under the one challenge c1, so a figure that follows the number of calls
  // counts rows and not distinct challenges. The row is not visible to a screen until the test
  // settles.
  void attemptRow(const QString& playerId, Timestamp at) {
    db::ClubChallengeAttemptsCompanion a;
    a.id = QStringLiteral("t%1").arg(++n);
    a.organizationId = org;
    a.challengeId = QStringLiteral("c1");
    a.playerId = playerId;
    a.recordedAt = at;
    a.updatedAt = at;
    db().insert(a);
  }
};

// The whole catalogue earned: the cabinet grows with the lines its cards
// wrap onto, at every width, so no card is cut at its bottom.
TEST_F(ProfileScreenTest, TheCabinetHoldsEveryCardItWrapsOnto) {
  addPlayer(QStringLiteral("p1"), QStringLiteral("Mia"), QStringLiteral("Member"));
  signInAs(0, QStringLiteral("p1"));
  // Walks the catalogue itself instead of a fixed list, so a badge added later is covered without
  // touching the test.
  for (const auto& def : artifactCatalog()) artifact(QStringLiteral("p1"), def.key);
  settle();
  for (const QSize size : {QSize(800, 540), QSize(1024, 600), QSize(1366, 768), QSize(420, 700)}) {
    SCOPED_TRACE(size.width());
    auto s = openScreen<ChallengeProfileScreen>(size);
    const auto cards = s->cabinet();
    ASSERT_EQ(cards.size(), artifactCatalog().size());
    QWidget* box = s->findChild<QWidget*>(QStringLiteral("ProfileCabinet"));
    ASSERT_NE(box, nullptr);
    QSet<int> lines;
    for (auto* card : cards) {
      // Maps the card's corner into the cabinet's coordinates, since a card's own position is
      // relative to its direct parent, which need not be the cabinet.
      const QRect r(card->mapTo(box, QPoint()), card->size());
      EXPECT_TRUE(box->rect().contains(r)) << card->key().toStdString() << " cut by the cabinet";
      // Cards on one line share a top edge, so the number of different y values is the number of
      // lines.
      lines.insert(r.y());
    }
    // Keeps the check above meaningful: at 800 and 420 pixels the cards must really wrap,
    // otherwise the cabinet's growth would not be exercised. The two wider sizes may fit on one
    // line.
    if (size.width() < 1000) {
      EXPECT_GT(lines.size(), 1) << "all on one line";
    }
  }
}

TEST_F(ProfileScreenTest, ShowsTheCurrentPlayersProfile) {
  addPlayer(QStringLiteral("p1"), QStringLiteral("Mia"), QStringLiteral("Member"));
  signInAs(0, QStringLiteral("p1"));
  db().execute(QStringLiteral("UPDATE organizations SET name = 'BC Ost'"));
  // The player has 120 + 40 = 160 points over two scores, hence the average 80,0. c1 is won
  // unopposed and c2 is lost with 40 against 60, which makes 1 of 2, or 50%.
  scoreRow("c1", "p1", 120, clock->nowUtc());
  scoreRow("c2", "p1", 40, clock->nowUtc());
  scoreRow("c2", "p2", 60, clock->nowUtc());
  attemptRow("p1", clock->nowUtc());
  attemptRow("p1", clock->nowUtc());
  // Another player's attempt; the games figure must stay at 2.
  attemptRow("p2", clock->nowUtc());
  // Earned in the reverse of the expected card order, so the key list below shows that the order
  // does not come from the rows. The last key has no catalogue entry: it raises the count to 3 but
  // gets no card.
  artifact("p1", "die_goldene_sau");
  artifact("p1", "auge_des_tireurs");
  artifact("p1", "kein_katalog");
  settle();
  auto s = openScreen<ChallengeProfileScreen>(QSize(1100, 720));
  EXPECT_EQ(s->shownText("ProfileName"), QStringLiteral("Mia Member"));
  EXPECT_EQ(s->shownText("ProfileRank"), QStringLiteral("Champion"));  // 160 points
  EXPECT_EQ(s->shownText("ProfileClub"), QStringLiteral("BC Ost"));
  EXPECT_EQ(s->shownText("StatGames"), QStringLiteral("2"));
  EXPECT_EQ(s->shownText("StatWinRate"), QStringLiteral("50%"));
  EXPECT_EQ(s->shownText("StatAverage"), QStringLiteral("80,0"));
  // Every key counts, the one outside the catalogue too; cards in catalogue order.
  EXPECT_EQ(s->shownText("CabinetCount"), QStringLiteral("3 / 9 erhalten"));
  QStringList keys;
  for (auto* card : s->cabinet()) keys << card->key();
  EXPECT_EQ(keys, (QStringList{"auge_des_tireurs", "die_goldene_sau"}));

  // No player: "—", nothing counted, the empty cabinet.
  signInAs(1, std::nullopt);
  // The same screen stays open through the change of player, so the checks below also show that
  // the old name, figures and cards are replaced and do not linger. The emptied name must leave
  // the club label blank.
  db().execute(QStringLiteral("UPDATE organizations SET name = ''"));
  settle();
  s->rebuildNow();
  EXPECT_EQ(s->shownText("ProfileName"), QStringLiteral("—"));
  EXPECT_EQ(s->shownText("ProfileRank"), QStringLiteral("Starter"));
  EXPECT_EQ(s->shownText("StatWinRate"), QStringLiteral("0%"));
  EXPECT_EQ(s->shownText("StatAverage"), QStringLiteral("0,0"));
  EXPECT_EQ(s->shownText("CabinetCount"), QStringLiteral("0 / 9 erhalten"));
  EXPECT_EQ(s->shownText("CabinetEmpty"), QStringLiteral("Noch keine Abzeichen erhalten."));
  EXPECT_TRUE(s->shownText("ProfileClub").isEmpty());
}

// The streak runs back from today and ends at the first day without a row. A day still empty today
// does not break it: rows one and two days back give 2, while a last row two days back gives 0.
TEST(ProgressFigures, StreakCountsLocalDaysWithScoresOrAttempts) {
  const QDate today(2026, 4, 2);
  // Builds the time from local calendar parts, at noon unless told otherwise, so the day it falls
  // on does not depend on the zone the test runs in.
  auto at = [](QDate d, int h = 12, int m = 0) { return localAt(d.year(), d.month(), d.day(), h, m); };
  struct Case {
    const char* what;
    std::vector<int> scoreDaysBack, attemptDaysBack;
    int streak;
  };
  for (const Case& k :
       {Case{"today, yesterday, three days ago", {0, 1, 3}, {}, 2}, Case{"yesterday and the day before", {1, 2}, {}, 2},
        Case{"last two days ago", {2}, {}, 0}, Case{"an attempt without a score keeps it going", {0, 2}, {1}, 3},
        Case{"nothing", {}, {}, 0}}) {
    std::vector<db::ClubChallengeScore> scores;
    std::vector<db::ClubChallengeAttempt> attempts;
    for (int b : k.scoreDaysBack) scores.push_back(score("c", "me", 1, at(today.addDays(-b))));
    for (int b : k.attemptDaysBack) attempts.push_back(attempt("me", at(today.addDays(-b))));
    // A stranger's row for yesterday in every case. If the player filter were lost, "last two days
    // ago" would give 2 and "nothing" would give 1.
    attempts.push_back(attempt("other", at(today.addDays(-1))));
    EXPECT_EQ(progressFigures(QStringLiteral("me"), scores, attempts, today).streak, k.streak) << k.what;
  }
  // Around both clock changes of either test zone: 23:30 local belongs to
  // that local day, however the UTC date reads.
  for (const QDate day : {QDate(2026, 3, 9), QDate(2026, 3, 30), QDate(2026, 10, 26), QDate(2026, 11, 2)}) {
    std::vector<db::ClubChallengeScore> scores;
    // Puts 10, 20 and 30 points on the day itself and the two before it. For 9 March these are the
    // 9th, 8th and 7th, so the rows span a day that may have 23 or 25 hours, where stepping by 24
    // hours could miss a date.
    for (int b = 0; b < 3; ++b)
      scores.push_back(score("c" + QString::number(b), "me", 10 * (b + 1), at(day.addDays(-b), 23, 30)));
    const auto f = progressFigures(QStringLiteral("me"), scores, {}, day);
    EXPECT_EQ(f.streak, 3) << day.toString(Qt::ISODate).toStdString();
    // The seven days run from oldest to newest, so index 6 is the day asked for and 6 - b is b
    // days earlier.
    EXPECT_EQ(f.days[6].points, 10);
    EXPECT_EQ(f.days[5].points, 20);
    EXPECT_EQ(f.days[4].points, 30);
    // Fractions are relative to the best day in the window: 30 of 30 is 1.0 and 10 of 30 is a
    // third.
    EXPECT_DOUBLE_EQ(f.days[4].fraction, 1.0);
    EXPECT_DOUBLE_EQ(f.days[6].fraction, 1.0 / 3);
    EXPECT_EQ(f.completed, 3);
  }
}

TEST(ProgressFigures, EmptyDaysAndRankGoals) {
  const QDate today(2026, 4, 2);
  const auto empty = progressFigures(QStringLiteral("me"), {}, {}, today);
  for (const auto& d : empty.days) {
    EXPECT_EQ(d.points, 0);
    // Without points the best day is 0 as well, so the fraction has to be set to 0 and not come
    // from 0 / 0.
    EXPECT_EQ(d.fraction, 0.0);
  }
  // The window includes today, so it starts six days back: 2 April minus 6 is 27 March.
  EXPECT_EQ(empty.days[0].date, QDate(2026, 3, 27));
  EXPECT_EQ(empty.days[6].date, today);
  EXPECT_EQ(empty.goal, 50);
  EXPECT_EQ(progressRingSentence(empty.progress), QStringLiteral("Noch 50 Punkte bis Aufsteiger"));
  // Older than seven days: in the total, not in the history.
  const auto old = progressFigures(QStringLiteral("me"), {score("c", "me", 420, localAt(2026, 3, 1, 12))}, {}, today);
  // The score lies 32 days back, well outside the window.
  EXPECT_EQ(old.total, 420);
  // At the highest rank there is no next one to aim for, and the goal becomes the total itself,
  // 420, so the ring has a non-zero goal to divide by.
  EXPECT_FALSE(old.progress.next);
  EXPECT_EQ(old.goal, 420);
  for (const auto& d : old.days) EXPECT_EQ(d.points, 0);
  EXPECT_EQ(progressRingSentence(old.progress), QStringLiteral("Höchster Rang erreicht – Legende!"));
}

TEST_F(ProfileScreenTest, ProgressPageShowsRingStatsAndMilestone) {
  addPlayer(QStringLiteral("p1"), QStringLiteral("Mia"), QStringLiteral("Member"));
  signInAs(0, QStringLiteral("p1"));
  // Made through the page registry to check which screen the section maps to. It has no parent, so
  // the pointer owns it; the screen examined below is a separate one.
  std::unique_ptr<QWidget> page(challengePages().section(*c, ChallengeSection::progress));
  ASSERT_TRUE(qobject_cast<ChallengeProgressScreen*>(page.get()));
  auto s = openScreen<ChallengeProgressScreen>(QSize(800, 540));
  EXPECT_EQ(s->shownText("RingPoints"), QStringLiteral("0 / 50"));
  EXPECT_EQ(s->shownText("RingSentence"), QStringLiteral("Noch 50 Punkte bis Aufsteiger"));
  scoreRow("c1", "p1", 30, clock->nowUtc());
  // One day earlier and on another challenge, so the two rows give 2 completed, a streak of 2 and
  // a total of 60. That passes the goal of 50, and the ring moves on to 150.
  scoreRow("c2", "p1", 30, clock->nowUtc().addSeconds(-86400));
  settle();
  s->rebuildNow();
  EXPECT_EQ(s->shownText("RingPoints"), QStringLiteral("60 / 150"));
  EXPECT_EQ(s->shownText("StatCompleted"), QStringLiteral("2"));
  EXPECT_EQ(s->shownText("StatStreak"), QStringLiteral("2"));
  EXPECT_EQ(s->shownText("StatTotal"), QStringLiteral("60"));
  auto* card = s->findChild<RankProgressCard*>();
  ASSERT_TRUE(card);
  EXPECT_EQ(card->rankText(), QStringLiteral("Aufsteiger"));
  std::unique_ptr<QWidget> profile(challengePages().section(*c, ChallengeSection::profile));
  EXPECT_TRUE(qobject_cast<ChallengeProfileScreen*>(profile.get()));
}

}  // namespace
}  // namespace kx
