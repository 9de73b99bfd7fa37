/*
 * Checks the ladder's rules and text helpers on rows built in memory, without a database. Two
 * small builders make the participants and games, and the tests hand them to the functions for
 * places, layout, zoom, history, demotion warning, opponents and scores. Times come from localAt
 * and "now" is passed in as an argument, so day boundaries fall at local midnight and no clock has
 * to be set. Many tests are tables of cases that sit on either side of a limit.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/design/ladder_metrics.h"
#include "features/games/game_entry_screen.h"
#include "shared/ladder/game_history_tiles.h"
#include "core/pyramid/ladder_rules.h"
#include "shared/ladder/pyramid_view.h"
#include "support/local_time.h"

namespace kx::test {
using namespace kx::games;

namespace {
// Nothing ties pos to row and slot here; the caller gives all three. The id doubles as the first
// name, so expected texts can be written with ids.
TournamentWithPlayer participant(const QString& id, int64_t row, int64_t slot, int64_t pos, bool active = true) {
  TournamentWithPlayer p;
  p.participant.playerId = id;
  p.participant.currentRow = row;
  p.participant.currentSlot = slot;
  p.participant.currentPosition = pos;
  p.player.id = id;
  p.player.firstName = id;
  p.player.active = active;
  return p;
}

// The default score of 13:7 makes a the winner. Both player records are filled in, since the
// tooltip lines print the other player's name.
GameWithPlayers game(const QString& id, const QString& a, const QString& b, const Timestamp& played,
                     const Timestamp& created, int64_t sa = 13, int64_t sb = 7) {
  GameWithPlayers g;
  g.game.id = id;
  g.game.challengerId = a;
  g.game.opponentId = b;
  g.game.scoreChallenger = sa;
  g.game.scoreOpponent = sb;
  g.game.winnerId = sa > sb ? a : b;
  g.game.playedAt = played;
  g.game.createdAt = created;
  db::Player pa, pb;
  pa.id = a;
  pa.firstName = a;
  pb.id = b;
  pb.firstName = b;
  g.challenger = std::make_shared<const db::Player>(pa);
  g.opponent = std::make_shared<const db::Player>(pb);
  return g;
}
}  // namespace

// Row n has n places numbered from 1, so row 4 with 2 and 4 taken leaves 1 and 3. The vectors are
// compared in order, so the free places must come out ascending.
TEST(LadderPlaces, FreePlacesAreTheMissingSlotsOfTheRow) {
  struct Case {
    int row;
    std::vector<int> occupied;
    std::vector<int> free;
  };
  for (const auto& c : std::vector<Case>{
           {4, {1, 2}, {3, 4}},
           {4, {2, 4}, {1, 3}},  // a gap is a free place, never a place beyond the row
           {3, {}, {1, 2, 3}},
           {5, {1, 2, 3, 4, 5, 6}, {}},  // more players than places: none
           {1, {1}, {}},
       })
    EXPECT_EQ(freeSlots(c.row, c.occupied), c.free) << "row " << c.row;
}

TEST(LadderPlaces, CardHeightFollowsLinesAndTextScale) {
  struct Case {
    int lines;
    double scale;
    int height;
  };
  // Growth with the text scale has limits at both ends: two lines stay at 100 for scale 0.8, and
  // reach 160 at scale 2.0 instead of 200. In between, one line goes from 84 to 105 at 1.25.
  for (const auto& c : std::vector<Case>{{1, 1.0, 84}, {2, 1.0, 100}, {2, 2.0, 160}, {2, 0.8, 100}, {1, 1.25, 105}})
    EXPECT_EQ(slotHeight(c.lines, c.scale), c.height) << c.lines << " @ " << c.scale;
}

TEST(LadderPlaces, RowsWithoutPlayersGetAllPlacesFreeAndAPillOfZero) {
  std::vector<TournamentWithPlayer> ps{participant("a", 1, 1, 1), participant("b", 2, 1, 2), participant("c", 4, 2, 8)};
  // Row 3 has no player but must still appear as an empty entry, because the vector index is the
  // row number minus one; leaving it out would shift row 4 to index 2.
  const auto rows = pyramidRows(ps);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_TRUE(rows[2].empty());
  const auto layout = layoutPyramid(rows, 600, 1.0);
  int freeInRow3 = 0;
  // An item without a participant is a free place.
  for (const auto& i : layout.items)
    if (i.row == 3 && !i.participant) ++freeInRow3;
  EXPECT_EQ(freeInRow3, 3);
  EXPECT_EQ(layout.headers[2].players, 0);
  // Row 4 keeps its player at slot 2; the free places stand for slots 1, 3 and 4.
  std::vector<int> numbers;
  for (const auto& i : layout.items)
    if (i.row == 4 && !i.participant) numbers.push_back(i.slot);
  EXPECT_EQ(numbers, (std::vector<int>{1, 3, 4}));
}

TEST(LadderZoom, FitScaleHeightsAndSteps) {
  // The result is held between 0.05 and 0.5: the small content of 200 stops at the upper end and
  // 30000 at the lower. For 600 the plain quotient would be 0.5, but 0.46 is expected, so part of
  // the 300 is kept back.
  EXPECT_EQ(*measureFitScale(300, 200, std::nullopt), 0.5);
  EXPECT_NEAR(*measureFitScale(300, 600, std::nullopt), 0.46, 1e-9);
  EXPECT_EQ(*measureFitScale(300, 30000, std::nullopt), 0.05);
  EXPECT_FALSE(measureFitScale(300, 600, 0.463));  // within 0.005: no rebuild
  // A height of zero gives no value, so a caller has to test the result before using it.
  EXPECT_FALSE(measureFitScale(300, 0, std::nullopt));
  // 416 is 52 percent of 800. The same share would give 208 for 400 and 1040 for 2000, where 300
  // and 560 are expected instead.
  for (auto [screen, height] : std::vector<std::pair<int, int>>{{400, 300}, {800, 416}, {2000, 560}})
    EXPECT_EQ(embeddedPyramidHeight(screen), height) << screen;
  // The target is the current zoom times the step, held between the last argument and 3.0: 2.9 ×
  // 1.25 = 3.625 becomes 3.0, and 0.55 × 0.8 = 0.44 becomes 0.5.
  EXPECT_DOUBLE_EQ(zoomTarget(2.9, 1.25, 0.5), 3.0);
  EXPECT_DOUBLE_EQ(zoomTarget(3.0, 1.25, 0.5), 3.0);
  EXPECT_DOUBLE_EQ(zoomTarget(0.55, 0.8, 0.5), 0.5);
}

TEST(LadderHistory, OldGamesShowThreeThenFiveMoreThenTheRest) {
  const Timestamp now = localAt(2026, 3, 10, 12);
  std::vector<GameWithPlayers> games;
  // The games run from 20 back to 11 February, before the cutoff and recorded before seen, so none
  // is recent or new and the list consists of older games alone.
  for (int i = 0; i < 10; ++i)
    games.push_back(game(QString::number(i), "x", "y", localAt(2026, 2, 20 - i, 10), localAt(2026, 2, 20 - i, 10)));
  const Timestamp seen = localAt(2026, 3, 1);
  auto v = visibleGames(games, seen, QStringLiteral("me"), historyCutoff(now), 0);
  EXPECT_EQ(v.shown.size(), 3u);
  EXPECT_TRUE(v.hasMore());
  v = visibleGames(games, seen, QStringLiteral("me"), historyCutoff(now), 5);
  EXPECT_EQ(v.shown.size(), 8u);
  // The extra count comes on top of the first three: 3 + 5 gives 8, while 3 + 10 passes the ten
  // games there are, so all are shown and nothing is left.
  v = visibleGames(games, seen, QStringLiteral("me"), historyCutoff(now), 10);
  EXPECT_EQ(v.shown.size(), 10u);
  EXPECT_FALSE(v.hasMore());
}

TEST(LadderHistory, CutoffAndNewMarks) {
  const Timestamp now = localAt(2026, 3, 10, 12);
  const Timestamp seen = localAt(2026, 3, 9);
  std::vector<GameWithPlayers> games;
  // With now on 10 March the cutoff is 9 March, 00:00, and a game played at that very minute is
  // still recent. oldButNew is shown despite its 2025 date because it was recorded after seen;
  // mineNew was too, but the viewer's own game is not new and counts as older.
  for (int i = 0; i < 3; ++i) games.push_back(game("top" + QString::number(i), "x", "y", now, localAt(2026, 3, 1)));
  games.push_back(game("yesterday0000", "x", "y", localAt(2026, 3, 9, 0, 0), localAt(2026, 3, 1)));
  games.push_back(game("minuteEarlier", "x", "y", localAt(2026, 3, 8, 23, 59), localAt(2026, 3, 1)));
  games.push_back(game("oldButNew", "x", "y", localAt(2025, 1, 1), localAt(2026, 3, 9, 8)));
  games.push_back(game("mineNew", "me", "y", localAt(2025, 1, 1), localAt(2026, 3, 9, 8)));
  const auto v = visibleGames(games, seen, QStringLiteral("me"), historyCutoff(now), 0);
  QStringList shown;
  for (const auto& g : v.shown) shown << g.game->game.id + (g.isNew ? "*" : "");
  EXPECT_EQ(shown, (QStringList{"top0", "top1", "top2", "yesterday0000", "oldButNew*"}));
  // The older games are minuteEarlier and mineNew. None is added to fill up, as the list already
  // has five entries.
  EXPECT_EQ(v.olderCount, 2);
  // "Weitere" adds the older games in the list's place.
  const auto k = visibleGames(games, seen, QStringLiteral("me"), historyCutoff(now), 1);
  QStringList picked;
  for (const auto& g : k.shown) picked << g.game->game.id + (g.isNew ? "*" : "");
  EXPECT_EQ(picked, (QStringList{"top0", "top1", "top2", "yesterday0000", "minuteEarlier", "oldButNew*"}));
  // olderCount covers all older games, shown or not, so it stays at 2 after one has been added;
  // mineNew is still hidden, hence hasMore.
  EXPECT_EQ(k.olderCount, 2);
  EXPECT_TRUE(k.hasMore());
}

TEST(LadderHistory, DateTextAndPositionChange) {
  // A game stored at exactly midnight counts as having no time of day, so the text is the date
  // alone; one minute later the time appears.
  EXPECT_FALSE(gameDateText(localAt(2026, 3, 5, 0, 0), Language::de).contains(':'));
  EXPECT_TRUE(gameDateText(localAt(2026, 3, 5, 0, 1), Language::de).endsWith("00:01"));
  EXPECT_EQ(positionDeltaText(7, 4), QStringLiteral("#7→#4"));
  EXPECT_EQ(positionDeltaText(3, 3), QStringLiteral("#3"));
}

TEST(LadderHistory, CardTooltipListsTwelveGamesAndCountsTheRest) {
  std::vector<GameWithPlayers> store;
  for (int i = 0; i < 15; ++i)
    store.push_back(game(QString::number(i), "p", "q", localAt(2026, 3, 1 + i), localAt(2026, 3, 1)));
  std::vector<const GameWithPlayers*> games;
  // The pointers are taken once store is complete, because a push_back that reallocates would
  // leave them dangling.
  for (const auto& g : store) games.push_back(&g);
  auto lines = historyLines("p", games, Language::de);
  // One heading, twelve games and one line for the remaining 15 - 12 = 3 make 14.
  ASSERT_EQ(lines.size(), 14);
  EXPECT_EQ(lines.front(), QStringLiteral("15 Spiele"));
  EXPECT_TRUE(lines[1].endsWith(QStringLiteral("q  13:7  ✓"))) << lines[1].toStdString();
  EXPECT_EQ(lines.back(), QStringLiteral("… und 3 weitere"));
  // Exactly twelve games need no closing line, so 1 + 12 = 13. Seen from q the score is turned
  // round to 7:13 and marked as lost.
  games.resize(12);
  lines = historyLines("q", games, Language::de);
  EXPECT_EQ(lines.size(), 13);
  EXPECT_TRUE(lines[1].endsWith(QStringLiteral("p  7:13  ✗")));
  games.resize(1);
  EXPECT_EQ(historyLines("q", games, Language::en).front(), QStringLiteral("1 game"));
  EXPECT_EQ(historyLines("q", {}, Language::de), QStringList{QStringLiteral("Noch keine Spiele gespielt")});
}

// secondsAhead is the distance from now to the open deadline, and shown is the expected answer.
struct BannerCase {
  const char* name;
  int64_t secondsAhead;
  bool gameSinceStart;
  int64_t myRow;
  bool participant;
  bool shown;
};

TEST(LadderBanner, ShowsInTheLastSeventyTwoHoursToParticipantsAboveTheBottomRow) {
  const Timestamp now = localAt(2026, 3, 10, 12);
  for (const auto& c : std::vector<BannerCase>{
           {"71 h", 71 * 3600, false, 2, true, true},
           {"72 h", 72 * 3600, false, 2, true, true},
           {"72 h + 1 s", 72 * 3600 + 1, false, 2, true, false},
           {"played since the interval start", 24 * 3600, true, 2, true, false},
           {"bottom row", 24 * 3600, false, 3, true, false},
           {"not a participant", 24 * 3600, false, 2, false, false},
       }) {
    db::Tournament t;
    t.id = "t";
    t.startDate = localAt(2026, 1, 1);
    // The processed deadline starts the interval and the open one ends it. The start is the
    // midnight of the processed deadline's day, 3 March 00:00, not its 18:00.
    std::vector<db::TournamentDeadline> deadlines(2);
    deadlines[0].deadlineAt = localAt(2026, 3, 3, 18);  // processed: the previous deadline
    deadlines[0].processedAt = localAt(2026, 3, 3, 18);
    deadlines[1].deadlineAt = now.addSeconds(c.secondsAhead);
    std::vector<GameWithPlayers> games;
    // Played on the previous deadline's day, after its midnight: inside the interval.
    if (c.gameSinceStart) games.push_back(game("g", "me", "o", localAt(2026, 3, 3, 9), localAt(2026, 3, 3, 9)));
    // Played an hour before the interval starts, so it must not hold the warning back in any case.
    games.push_back(game("old", "me", "o", localAt(2026, 3, 2, 23), localAt(2026, 3, 2, 23)));
    // x in row 3 makes that the bottom row, so "me" is above it in row 2 and has nowhere to fall
    // in row 3.
    std::vector<TournamentWithPlayer> ps{participant("o", 1, 1, 1), participant("x", 3, 1, 4)};
    if (c.participant) ps.push_back(participant("me", c.myRow, 2, 5));
    const auto w = demotionWarning("me", deadlines, games, t, &ps, now);
    EXPECT_EQ(w.has_value(), c.shown) << c.name;
    // The games tab asks SQLite about the interval only once everything else calls for the warning.
    std::vector<std::pair<Timestamp, Timestamp>> asked;
    // Stands in for the database read: it notes each interval asked for and answers as the game
    // list would, so both forms of demotionWarning must agree.
    const PlayedBetween played = [&](const Timestamp& from, const Timestamp& to) {
      asked.push_back({from, to});
      return c.gameSinceStart;
    };
    EXPECT_EQ(demotionWarning("me", deadlines, played, t, &ps, now).has_value(), c.shown) << c.name;
    // The question is due when deadline, row and membership all call for a warning, whatever its
    // answer, so the case with a game played asks too. The other three cases must end before it.
    if (c.shown || c.gameSinceStart) {
      ASSERT_EQ(asked.size(), 1u) << c.name;
      EXPECT_TRUE(asked[0].first.isAtSameMomentAs(localAt(2026, 3, 3))) << c.name;
      EXPECT_TRUE(asked[0].second.isAtSameMomentAs(deadlines[1].deadlineAt)) << c.name;
    } else {
      EXPECT_TRUE(asked.empty()) << c.name;
    }
  }
}

TEST(LadderBanner, WithoutPendingDeadlineTheEndDayCounts) {
  const Timestamp now = localAt(2026, 3, 10, 23, 0);
  db::Tournament t;
  t.startDate = localAt(2026, 1, 1);
  t.endDate = localAt(2026, 3, 10);
  std::vector<TournamentWithPlayer> ps{participant("o", 1, 1, 1), participant("me", 2, 1, 2),
                                       participant("x", 3, 1, 4)};
  // A typed vector chooses the form that takes a list of games over the one that takes a callback.
  const std::vector<GameWithPlayers> noGames;
  const auto w = demotionWarning("me", {}, noGames, t, &ps, now);
  ASSERT_TRUE(w);
  // The end date stands for the whole day, up to 23:59:59, so at 23:00 that evening the warning is
  // still due. With neither a deadline nor an end date there is nothing to warn of.
  EXPECT_TRUE(w->deadline.isAtSameMomentAs(localAt(2026, 3, 10, 23, 59, 59)));
  t.endDate.reset();
  EXPECT_FALSE(demotionWarning("me", {}, noGames, t, &ps, now));
  EXPECT_FALSE(demotionWarning("", {}, noGames, t, &ps, now));
}

TEST(LadderOpponents, EligibilityByRowsCountsEveryParticipantOfTheRowAbove) {
  // Row 3 holds two players, one of them inactive: it still counts as seated.
  std::vector<TournamentWithPlayer> ps{participant("r1", 1, 1, 1),         participant("r2a", 2, 1, 2),
                                       participant("r2b", 2, 2, 3),        participant("r3a", 3, 1, 4),
                                       participant("r3b", 3, 2, 5, false), participant("me", 4, 1, 7),
                                       participant("r4b", 4, 2, 8),        participant("r5", 5, 1, 11)};
  // Reduces the result to ids in the order returned, so the comparisons below check order as well.
  auto ids = [](const std::vector<const TournamentWithPlayer*>& v) {
    QStringList out;
    for (auto* p : v) out << p->participant.playerId;
    return out;
  };
  // Row 3 has 2 of 3 places taken: row 4 players are fair game, the inactive one never.
  EXPECT_EQ(ids(eligibleOpponents(ps, "me", false)), (QStringList{"r3a", "r4b"}));
  // The top player has no row above and no one else in row 1.
  EXPECT_TRUE(ids(eligibleOpponents(ps, "r1", false)).isEmpty());
  // Now row 3 is full with 3 of 3, the inactive r3b included, so r4b from the player's own row
  // drops out. r3b takes up a place but is still not offered.
  ps.push_back(participant("r3c", 3, 3, 6));
  EXPECT_EQ(ids(eligibleOpponents(ps, "me", false)), (QStringList{"r3a", "r3c"}));
  // Bag tag: every better tag.
  EXPECT_EQ(ids(eligibleOpponents(ps, "r3a", true)), (QStringList{"r1", "r2a", "r2b"}));
}

TEST(LadderScore, RuleAndAutoFill) {
  struct Case {
    std::optional<int> a, b;
    int target;
    bool ok;
  };
  // One side must have exactly the target and the other less; a lead of one is enough, as in
  // 13:12. A missing side is not valid, and 13:4 fails when the target is 11.
  for (const auto& c : std::vector<Case>{{13, 7, 13, true},
                                         {0, 13, 13, true},
                                         {13, 12, 13, true},
                                         {13, 13, 13, false},
                                         {12, 10, 13, false},
                                         {13, std::nullopt, 13, false},
                                         {11, 4, 11, true},
                                         {13, 4, 11, false}})
    EXPECT_EQ(isValidLadderScore(c.a, c.b, c.target), c.ok);
  // Picking a losing score settles the other side, which must be the target. Picking the target
  // leaves it open, since many losing scores fit. A side already filled in is kept, so 7 against 5
  // stays as it is although it is not a valid result.
  EXPECT_EQ(otherSideAfterPick(7, std::nullopt, 13), 13);
  EXPECT_EQ(otherSideAfterPick(13, std::nullopt, 13), std::nullopt);
  EXPECT_EQ(otherSideAfterPick(7, 5, 13), 5);
}

}  // namespace kx::test
