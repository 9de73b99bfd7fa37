/*
 * Checks the awards computed from a ladder's players, statistics and games, and the memo that
 * keeps computed lists. Data collects the three inputs by hand, and its awards() runs the rules
 * without the memo. The memo tests call computeAwards() instead and compare what it returns by
 * identity: the same list means a stored answer, another list a new computation. Where a new list
 * is expected after a changed game, its content is also held against the uncached result.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "core/pyramid/award_rules.h"
#include "shared/ladder/celebration.h"

namespace kx::test {

namespace {
// Statistics and games are entered separately and need not agree: game() does not touch stats, and
// several tests give statistics with no games at all. Copying a Data copies the pointers to the
// player rows, not the rows.
struct Data {
  std::vector<TournamentWithPlayer> participants;
  StatsMap stats;
  std::vector<GameWithPlayers> games;
  std::map<QString, std::shared_ptr<const db::Player>> players;

  // The id also serves as first name, so an expected order by name can be read off the ids.
  void player(const QString& id, int64_t pos) {
    TournamentWithPlayer p;
    p.participant.playerId = id;
    p.participant.currentPosition = pos;
    p.player.id = id;
    p.player.firstName = id;
    participants.push_back(p);
    players[id] = std::make_shared<const db::Player>(p.player);
  }
  // Losses are what remains of the games played: 3 played and 2 won give 1 lost. There is no draw.
  void stat(const QString& id, int played, int wins, int pf, int pa) {
    stats.entries.push_back({id, PlayerStats{id, played, wins, played - wins, pf, pa}});
  }
  // Call player() for both ids first: players[] adds a null row for an id it does not know, and
  // the game would carry that null. The winner follows from the scores, so 9:13 makes b the
  // winner.
  void game(const QString& a, const QString& b, int sa, int sb, std::optional<QString> weather = std::nullopt) {
    GameWithPlayers g;
    g.game.challengerId = a;
    g.game.opponentId = b;
    g.game.scoreChallenger = sa;
    g.game.scoreOpponent = sb;
    g.game.winnerId = sa > sb ? a : b;
    g.game.weather = weather;
    g.challenger = players[a];
    g.opponent = players[b];
    games.push_back(g);
  }
  std::vector<Award> awards(bool weather = false) const {
    return computeAwardsUncached(participants, stats, games, Language::de, weather);
  }
};

// Returns a pointer into the given list, or null if the award was not given. It is valid while
// that list lives, so a test that keeps the pointer must keep the list in a variable too.
const Award* find(const std::vector<Award>& list, AwardKind k) {
  for (const auto& a : list)
    if (a.kind == k) return &a;
  return nullptr;
}

// Three players, their statistics and three games, two with weather.
Data threeWithWeather() {
  // Each call makes new player rows with the same content. The memo tests use this to show that
  // equal facts count, not equal addresses.
  Data d;
  // The position is worked out before the player is added, so a, b and c get 1, 2 and 3.
  for (const char* id : {"a", "b", "c"}) d.player(QString::fromLatin1(id), d.participants.size() + 1);
  d.stat("a", 3, 2, 35, 20);
  d.stat("b", 3, 2, 33, 25);
  d.stat("c", 2, 0, 12, 26);
  d.game("a", "b", 13, 0, QStringLiteral("0|28.0"));
  d.game("b", "c", 13, 12, QStringLiteral("61|8.0"));
  d.game("c", "a", 9, 13);
  return d;
}

// A missing award gives an empty list, so a comparison with expected names fails instead of
// reading through null.
QStringList winners(const Award* a) {
  QStringList out;
  if (a)
    for (const auto& w : a->winners) out << w.id;
  return out;
}
}  // namespace

TEST(Awards, EmptyInputsGiveNothingAndAnIdleLeaderIsNoChampion) {
  Data d;
  EXPECT_TRUE(d.awards().empty());
  d.player("a", 1);
  d.player("b", 2);
  d.stat("b", 2, 2, 26, 4);
  d.stat("a", 0, 0, 0, 0);
  // a stands first on the ladder but has played no game; b has played but stands second. Neither
  // is champion.
  EXPECT_EQ(find(d.awards(), AwardKind::champion), nullptr);
  EXPECT_EQ(winners(find(d.awards(), AwardKind::mostWins)), QStringList{"b"});
}

TEST(Awards, TiesUpToThreeShareAnAwardInNameOrder) {
  Data d;
  // Added in reverse and all at position 9, so neither the order of entry nor the ladder place can
  // produce the expected b, c, d.
  for (const char* id : {"d", "c", "b", "a"}) d.player(id, 9);
  for (const char* id : {"d", "c", "b"}) d.stat(id, 2, 1, 10, 10);
  EXPECT_EQ(winners(find(d.awards(), AwardKind::mostWins)), (QStringList{"b", "c", "d"}));
  d.stat("a", 2, 1, 10, 10);
  EXPECT_EQ(find(d.awards(), AwardKind::mostWins), nullptr);  // four holders: none
}

TEST(Awards, RatesAndDefenceWithTheirDecimals) {
  Data d;
  d.player("a", 1);
  d.player("b", 2);
  d.stat("a", 3, 2, 30, 20);
  // With 100% wins and no points against, b would take both awards if two games were enough. So a
  // holds them: 2 of 3 wins is 66.7, shown as "67%", and 20 points against in 3 games is 6.67,
  // shown as "6.7".
  d.stat("b", 2, 2, 26, 0);  // two games: not considered for rate or defence
  const auto list = d.awards();
  const Award* rate = find(list, AwardKind::winRate);
  ASSERT_TRUE(rate);
  EXPECT_EQ(awardValueText(*rate), QStringLiteral("67%"));
  const Award* wall = find(list, AwardKind::bestDefense);
  ASSERT_TRUE(wall);
  EXPECT_EQ(awardValueText(*wall), QStringLiteral("6.7"));
}

TEST(Awards, BiggestAndClosestGames) {
  Data d;
  d.player("a", 1);
  d.player("b", 2);
  d.player("c", 3);
  d.stat("a", 2, 2, 26, 0);
  d.stat("b", 2, 1, 13, 13);
  d.stat("c", 2, 0, 0, 26);
  d.game("a", "c", 13, 0);
  // A margin of 12 stays behind the two 13:0 games, whose winners a and b share the award.
  d.game("b", "a", 12, 0);
  d.game("b", "c", 13, 0);
  auto list = d.awards();
  const Award* big = find(list, AwardKind::biggestWin);
  ASSERT_TRUE(big);
  EXPECT_EQ(*big->valueText, QStringLiteral("13:0"));
  EXPECT_EQ(winners(big), (QStringList{"a", "b"}));
  Data same;
  same.player("a", 1);
  same.player("b", 2);
  same.stat("a", 2, 1, 25, 25);
  same.stat("b", 2, 1, 25, 25);
  // Both games end 13:12, so one margin is the largest and the smallest at once. The biggest win
  // is still given, the closest game is not.
  same.game("a", "b", 13, 12);
  same.game("b", "a", 13, 12);
  list = same.awards();
  EXPECT_TRUE(find(list, AwardKind::biggestWin));
  EXPECT_EQ(find(list, AwardKind::closestGame), nullptr);
}

TEST(Awards, WeatherAwardsOnlyWithTheSwitch) {
  Data d;
  d.player("a", 1);
  d.player("b", 2);
  d.stat("a", 2, 1, 20, 20);
  d.stat("b", 2, 1, 20, 20);
  d.game("a", "b", 13, 7, QStringLiteral("45|12.0"));
  d.game("b", "a", 13, 7, QStringLiteral("45|12.0"));
  // The games carry weather here too; the switch alone keeps the award away.
  EXPECT_EQ(find(d.awards(false), AwardKind::foulWeather), nullptr);
  const auto list = d.awards(true);
  EXPECT_EQ(find(list, AwardKind::hottestGame), nullptr);  // one temperature: neither hottest nor coldest
  EXPECT_EQ(winners(find(list, AwardKind::foulWeather)), (QStringList{"a", "b"}));
}

TEST(Awards, TheMemoAnswersEqualInputsWithTheSameList) {
  Data d;
  d.player("a", 1);
  d.stat("a", 2, 2, 26, 0);
  const auto first = computeAwards(d.participants, d.stats, d.games, Language::de, false);
  EXPECT_EQ(computeAwards(d.participants, d.stats, d.games, Language::de, false), first);
  // The memo holds a limited number of lists, and four other inputs are enough to push the first
  // one out. Each round starts from a new copy of d and adds a different id, "x0" to "x3", so no
  // two of them are equal.
  for (int i = 0; i < 4; ++i) {
    Data other = d;
    other.stat("x" + QString::number(i), 2, 1, 3, 3);
    computeAwards(other.participants, other.stats, other.games, Language::de, false);
  }
  EXPECT_NE(computeAwards(d.participants, d.stats, d.games, Language::de, false), first);  // fell out
}

// Every fact of a game the rules read is in the memo's key: a list that
// differs in one of them is computed, never answered with the stored list.
TEST(Awards, TheMemoTellsApartListsThatDifferInOneGameFact) {
  // Each entry names one fact and the change made to it; the name appears in the failure message.
  const std::vector<std::pair<const char*, std::function<void(Data&)>>> changes{
      {"the other side won", [](Data& d) { d.games[1].game.winnerId = QStringLiteral("c"); }},
      {"a score", [](Data& d) { d.games[0].game.scoreOpponent = 1; }},
      {"the weather", [](Data& d) { d.games[1].game.weather = QStringLiteral("61|9.0"); }},
      {"no weather", [](Data& d) { d.games[0].game.weather.reset(); }},
      {"a renamed player",
       [](Data& d) {
         // The rows are const, so the renamed player is a new row that replaces the old one in the
         // games. The participants keep the old name, which leaves the games as the one place that
         // differs.
         db::Player renamed = *d.players["b"];
         renamed.firstName = QStringLiteral("B.");
         const auto p = std::make_shared<const db::Player>(renamed);
         for (auto& g : d.games) {
           // Both sides need the check: b is the opponent in the first game and the challenger in
           // the second.
           if (g.challenger->id == QLatin1String("b")) g.challenger = p;
           if (g.opponent->id == QLatin1String("b")) g.opponent = p;
         }
       }},
      {"sides swapped",
       [](Data& d) {
         // c against a at 9:13 becomes a against c at 13:9. Rows, ids and scores have to be
         // swapped together; winnerId stays "a", so the result is the same seen from the other
         // side.
         auto& g = d.games[2];
         std::swap(g.challenger, g.opponent);
         std::swap(g.game.challengerId, g.game.opponentId);
         std::swap(g.game.scoreChallenger, g.game.scoreOpponent);
       }},
  };
  for (const auto& [what, change] : changes) {
    const Data d = threeWithWeather();
    Data other = threeWithWeather();
    change(other);
    // Weather is switched on so that the changes to the weather concern facts the rules read.
    const auto first = computeAwards(d.participants, d.stats, d.games, Language::de, true);
    // The same facts in fresh player rows give the stored list.
    EXPECT_EQ(computeAwards(d.participants, d.stats, threeWithWeather().games, Language::de, true), first) << what;
    const auto changed = computeAwards(other.participants, other.stats, other.games, Language::de, true);
    EXPECT_NE(changed, first) << what;
    // A different list is not yet a right one, so its content is compared with a computation that
    // bypasses the memo.
    const auto fresh = computeAwardsUncached(other.participants, other.stats, other.games, Language::de, true);
    // The loop indexes both lists by the size of one, so a difference in length has to stop the
    // test first.
    ASSERT_EQ(changed->size(), fresh.size()) << what;
    for (size_t i = 0; i < fresh.size(); ++i) {
      EXPECT_EQ(winners(&(*changed)[i]), winners(&fresh[i])) << what;
      EXPECT_EQ(awardValueText((*changed)[i]), awardValueText(fresh[i])) << what;
    }
  }
}

namespace {
// The values are matched to the fields by position. Ids and scores are neighbours of the same
// type, so a mix-up would compile unnoticed. The opponent's id is not passed on its own; the
// opponent's row comes last.
std::vector<AwardGame> narrowGames(const Data& d) {
  std::vector<AwardGame> narrow;
  for (const auto& g : d.games)
    narrow.push_back({g.game.id, g.game.challengerId, g.game.winnerId, g.game.scoreChallenger, g.game.scoreOpponent,
                      g.game.weather, g.challenger, g.opponent});
  return narrow;
}
}  // namespace

// A shared list is its own key while it lives; a list read anew gets the
// stored awards only with the same facts (in fresh player rows too), also
// when it comes at the address of one let go.
TEST(Awards, ASharedListReadAnewIsNeverAnsweredWithTheOldOnesAwards) {
  const std::vector<std::pair<const char*, std::function<void(Data&)>>> changes{
      {"the other side won", [](Data& d) { d.games[1].game.winnerId = QStringLiteral("c"); }},
      {"a score", [](Data& d) { d.games[0].game.scoreOpponent = 1; }},
      {"the weather", [](Data& d) { d.games[1].game.weather = QStringLiteral("61|9.0"); }},
  };
  for (const auto& [what, change] : changes) {
    const Data d = threeWithWeather();
    Data other = threeWithWeather();
    change(other);
    // Kept on the heap so that the list can be let go in the middle of the test and another one
    // built after it.
    auto list = std::make_unique<AwardGameList>(narrowGames(d));
    const auto first = computeAwards(d.participants, d.stats, *list, Language::de, true);
    EXPECT_EQ(computeAwards(d.participants, d.stats, *list, Language::de, true), first) << what;
    // Another object at another address while the first still lives: the stored awards have to be
    // found through the facts.
    const AwardGameList sameFacts(narrowGames(threeWithWeather()));
    EXPECT_EQ(computeAwards(d.participants, d.stats, sameFacts, Language::de, true), first) << what;
    // Letting go first gives the next list the chance to land at the same address. Assigning the
    // new list directly would build it while the old one still exists, and the case would not
    // arise.
    list.reset();
    list = std::make_unique<AwardGameList>(narrowGames(other));
    const auto changed = computeAwards(other.participants, other.stats, *list, Language::de, true);
    EXPECT_NE(changed, first) << what;
    // Computed from the full games, so the narrow list is also checked against the other form of
    // input.
    const auto fresh = computeAwardsUncached(other.participants, other.stats, other.games, Language::de, true);
    ASSERT_EQ(changed->size(), fresh.size()) << what;
    for (size_t i = 0; i < fresh.size(); ++i) {
      EXPECT_EQ(winners(&(*changed)[i]), winners(&fresh[i])) << what;
      EXPECT_EQ(awardValueText((*changed)[i]), awardValueText(fresh[i])) << what;
    }
  }
}

TEST(Awards, TheNarrowGameReadGivesTheSameAwardsAndSharesTheMemo) {
  Data d = threeWithWeather();
  d.game("b", "a", 13, 7, QStringLiteral("3|15.0"));
  std::vector<AwardGame> narrow;
  for (const auto& g : d.games)
    narrow.push_back({g.game.id, g.game.challengerId, g.game.winnerId, g.game.scoreChallenger, g.game.scoreOpponent,
                      g.game.weather, g.challenger, g.opponent});
  const auto full = d.awards(true);
  const auto fromNarrow = computeAwardsUncached(d.participants, d.stats, narrow, Language::de, true);
  ASSERT_EQ(fromNarrow.size(), full.size());
  // Two empty lists would agree without showing anything.
  ASSERT_FALSE(full.empty());
  for (size_t i = 0; i < full.size(); ++i) {
    EXPECT_EQ(fromNarrow[i].kind, full[i].kind);
    EXPECT_EQ(winners(&fromNarrow[i]), winners(&full[i]));
    EXPECT_EQ(awardValueText(fromNarrow[i]), awardValueText(full[i]));
  }
  const auto first = computeAwards(d.participants, d.stats, d.games, Language::de, true);
  // The stored list came from the full games, so the narrow ones must lead to the same key.
  EXPECT_EQ(computeAwards(d.participants, d.stats, narrow, Language::de, true), first);
}

TEST(Awards, NewlyWonNeedsAHolderBefore) {
  Data d;
  d.player("a", 1);
  d.player("b", 2);
  d.stat("a", 2, 2, 26, 0);
  d.stat("b", 2, 1, 13, 13);
  const auto before = d.awards();
  Data after = d;
  // stat() appends, so without clearing, a and b would each have an old and a new entry.
  after.stats.entries.clear();
  // Both now have 2 wins in 3 games. With two games each before, nobody was considered for the win
  // rate, so b's share in it does not count as newly won.
  after.stat("a", 3, 2, 26, 13);
  after.stat("b", 3, 2, 26, 13);
  const auto fresh = kx::newlyWonAwards(before, after.awards(), "b", "a");
  // The awards are told apart by their titles, which are German because awards() asks for
  // Language::de.
  QStringList kinds;
  for (const auto& a : fresh) kinds << a.title;
  // Most wins had a holder and b joins him; the win rate had none before.
  EXPECT_TRUE(kinds.contains(QStringLiteral("Seriensieger")));
  EXPECT_FALSE(kinds.contains(QStringLiteral("Eiskalt")));
}

}  // namespace kx::test
