// The computed awards: which are given, their winners and values, and the
// trophies page that names the champion only once play is over.
#include "core/weather/weather_info.h"
#include "results_fixture.h"

namespace kx::test {
namespace {

using turnierresults::computeTurnierAwards;
using turnierresults::TurnierAward;
using turnierresults::TurnierRankEntry;

// Builds a finished match; an empty `b` makes it a bye. Callers pass the weather as
// "code|temperature", for example "61|8", or leave it out.
db::TournamentRoundMatch game(int round, const QString& a, std::optional<QString> b, int sa, int sb,
                              std::optional<QString> weather = std::nullopt) {
  db::TournamentRoundMatch m;
  // Gives ids such as "a1b", or "a1-" for a bye, so an id stays distinct as long as a pairing
  // occurs once per round.
  m.id = a + QString::number(round) + b.value_or(QStringLiteral("-"));
  m.roundNo = round;
  m.teamAId = a;
  m.teamBId = b;
  m.scoreA = sa;
  m.scoreB = sb;
  // Testing `!b` keeps `*b` from being read on a bye, where `a` wins whatever the score. With two
  // teams, an equal score would go to `b`, so cases need a clear winner.
  m.winnerTeamId = (sa > sb || !b) ? a : *b;
  m.weather = std::move(weather);
  return m;
}

// Matches carry team ids while ranking rows carry names, so these names must be spelled exactly as
// in ranking() for the expected winners to agree.
const QHash<QString, QString> kNames{{"a", "Alpha"}, {"b", "Beta"}, {"c", "Gamma"}, {"d", "Delta"}};

// Each row is name, wins, points. Row order is the ranking itself: nothing is sorted here, so the
// first row is the one expected as champion and ties are named in this order.
std::vector<TurnierRankEntry> ranking(std::initializer_list<std::tuple<const char*, int, int>> rows) {
  std::vector<TurnierRankEntry> out;
  for (const auto& [name, wins, points] : rows) out.push_back({QString::fromUtf8(name), wins, 0, 3, points, {}});
  return out;
}

// "Title=winner|value" for each award, in order.
QStringList summary(const std::vector<TurnierAward>& awards) {
  QStringList out;
  for (const auto& a : awards) out << a.title + "=" + a.winner + "|" + a.value;
  return out;
}

TEST(TurnierAwards, EdgeCases) {
  struct Case {
    // Printed through SCOPED_TRACE, so a failing row can be told from the others.
    const char* name;
    std::vector<TurnierRankEntry> ranking;
    std::vector<db::TournamentRoundMatch> matches;
    bool weather;
    // Whether play is over. The champion is expected only with this set and a ranking that isn't
    // empty.
    bool complete;
    // Compared as a whole list, so an extra award, a missing one or a changed order fails the row
    // too.
    QStringList expected;
  };
  const std::vector<Case> cases{
      {"empty ranking gives nothing, weather included", {}, {game(1, "a", "b", 13, 2, "61|8")}, true, true, {}},
      {"no wins and no points give neither count award",
       ranking({{"Alpha", 0, 0}, {"Beta", 0, 0}}),
       {},
       false,
       true,
       {"Turniersieger=Alpha|#1"}},
      {"shared most wins in ranking order",
       ranking({{"Beta", 2, 26}, {"Alpha", 2, 20}, {"Gamma", 0, 30}}),
       {},
       false,
       false,
       {"Seriensieger=Beta, Alpha|2", "Scharfschütze=Gamma|30"}},
      {"byes count for neither biggest nor closest game",
       ranking({{"Alpha", 2, 26}}),
       {game(1, "a", std::nullopt, 13, 0), game(2, "a", "b", 13, 9), game(2, "c", "d", 13, 11)},
       false,
       false,
       {"Seriensieger=Alpha|2", "Scharfschütze=Alpha|26", "Kantersieg=Alpha|13:9", "Herzschlagfinale=Gamma|13:11"}},
      {"a team winning two 13:0 is named once",
       ranking({{"Alpha", 2, 26}}),
       {game(1, "a", "b", 13, 0), game(2, "c", "a", 0, 13), game(2, "d", "b", 13, 12)},
       false,
       false,
       {"Seriensieger=Alpha|2", "Scharfschütze=Alpha|26", "Kantersieg=Alpha|13:0", "Herzschlagfinale=Delta|13:12"}},
      {"equal margins: the first score line decides, only it is named",
       ranking({{"Alpha", 1, 13}}),
       {game(1, "a", "b", 13, 2), game(1, "c", "d", 12, 1), game(2, "b", "d", 13, 10)},
       false,
       false,
       {"Seriensieger=Alpha|1", "Scharfschütze=Alpha|13", "Kantersieg=Alpha|13:2", "Herzschlagfinale=Beta|13:10"}},
      {"the loser's side does not matter for the score line",
       ranking({{"Alpha", 1, 13}}),
       {game(1, "b", "a", 4, 13), game(1, "c", "d", 13, 4)},
       false,
       false,
       {"Seriensieger=Alpha|1", "Scharfschütze=Alpha|13", "Kantersieg=Alpha, Gamma|13:4"}},
      {"all games 13:5: no nail-biter",
       ranking({{"Alpha", 1, 13}}),
       {game(1, "a", "b", 13, 5), game(1, "c", "d", 13, 5)},
       false,
       false,
       {"Seriensieger=Alpha|1", "Scharfschütze=Alpha|13", "Kantersieg=Alpha, Gamma|13:5"}},
      {"same temperature everywhere: no hottest or coldest, rain still counts",
       ranking({{"Alpha", 1, 13}}),
       {game(1, "a", "b", 13, 5, "0|21"), game(1, "c", "d", 13, 5, "61|21")},
       true,
       false,
       {"Seriensieger=Alpha|1", "Scharfschütze=Alpha|13", "Kantersieg=Alpha, Gamma|13:5",
        QStringLiteral("Schlechtwetter-Held=Gamma|") + WeatherInfo(61, 21).label()}},
      {"weather switched off: no weather awards",
       ranking({{"Alpha", 1, 13}}),
       {game(1, "a", "b", 13, 5, "0|30"), game(1, "c", "d", 13, 5, "95|2")},
       false,
       false,
       {"Seriensieger=Alpha|1", "Scharfschütze=Alpha|13", "Kantersieg=Alpha, Gamma|13:5"}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    // The German titles in the expected lists depend on this language.
    const auto got = summary(computeTurnierAwards(Language::de, k.ranking, k.matches, kNames, k.weather, k.complete));
    EXPECT_EQ(got, k.expected) << got.join(" ; ").toStdString();
  }
}

TEST(TurnierAwards, WeatherAwardsNameTiesAndLeaveOutUndecodable) {
  // Two games at 28 degrees tie for hottest, and 3 degrees is the single coldest. The "garbage"
  // weather belongs to Delta's 13:12 win, which must drop out of the weather awards without
  // disturbing the others.
  const std::vector<db::TournamentRoundMatch> matches{
      game(1, "a", "b", 13, 5, "1|28"), game(1, "c", "d", 13, 5, "1|28"), game(2, "b", "a", 13, 11, "71|3"),
      game(2, "d", "c", 13, 12, "garbage"), game(3, "a", std::nullopt, 13, 7, "45|12")};
  const auto awards = computeTurnierAwards(Language::en, ranking({{"Alpha", 2, 37}}), matches, kNames, true, true);
  // Has to stop the test on failure, because fixed positions up to 7 are read below. The eight are
  // the champion, two count awards, two score awards and three weather awards, in that order.
  ASSERT_EQ(awards.size(), 8u);
  EXPECT_EQ(awards[0].title, "Champion");
  EXPECT_EQ(awards[5].title, "Hottest game");
  // Both winners of the 28-degree games are named, in match order.
  EXPECT_EQ(awards[5].winner, "Alpha, Gamma");
  // Only the ending is checked, which leaves the text before the temperature free to change.
  EXPECT_TRUE(awards[5].value.endsWith("28°C"));
  EXPECT_EQ(awards[6].winner, "Beta");
  EXPECT_TRUE(awards[6].value.endsWith("3°C"));
  EXPECT_EQ(awards[7].title, "Foul-weather hero");
  EXPECT_EQ(awards[7].winner, "Beta");  // snow (71) beats fog (45)
  EXPECT_EQ(awards[7].color, QColor(0x455A64));
}

TEST_F(ResultsFixture, TrophiesNameTheChampionOnlyOncePlayIsOver) {
  addTournament(1, 3);
  teams = addTeams(4);
  addMatch(1, teams[0], teams[1], 13, 5);
  addMatch(1, teams[2], teams[3], 13, 11);
  settle();
  // The view stays open for the rest of the test, so each later check also proves that it follows
  // changes in the database.
  auto v = show(std::make_unique<turnierresults::TurnierTrophiesView>(*c, tid));
  // Reads the awards anew on each call, so the same lambda serves before and after later results.
  auto titles = [&] {
    QStringList out;
    for (const auto& a : v->awards()) out << a.title;
    return out;
  };
  // Every drawn match has a winner, but two rounds remain.
  EXPECT_FALSE(titles().contains("Turniersieger"));
  EXPECT_TRUE(titles().contains("Seriensieger"));
  // A result that changes some winners or values remakes only those cards.
  const QString open = addMatch(2, teams[0], teams[3]);
  addMatch(2, teams[1], teams[2], 13, 9);
  settle();
  // A copy, needed because the view's own list changes once the new result arrives.
  const auto before = v->awards();
  const auto cards = v->findChildren<turnierresults::TurnierAwardCard*>();
  ASSERT_EQ(cards.size(), qsizetype(before.size()));
  // QPointer turns null when its card is deleted. A plain pointer could dangle, or equal the
  // address of a new card and pass for a kept one.
  std::vector<QPointer<turnierresults::TurnierAwardCard>> olds;
  // Pairs each award with its card by value, so `olds[i]` belongs to `before[i]` whatever order
  // the children come in. The size check above backs the dereference of the search result.
  for (const auto& a : before)
    olds.emplace_back(*std::find_if(cards.begin(), cards.end(), [&](auto* k) { return k->award() == a; }));
  // 13:12 replaces 13:11 as the closest game, while the biggest win stays 13:5. So some awards
  // change and at least one doesn't.
  repo().recordRoundResult(open, 13, 12);
  settle();
  const auto after = v->findChildren<turnierresults::TurnierAwardCard*>();
  // Equal size and, below, equal titles make it valid to compare old and new awards index by
  // index.
  ASSERT_EQ(v->awards().size(), before.size());
  int kept = 0;
  for (size_t i = 0; i < before.size(); ++i) {
    ASSERT_EQ(v->awards()[i].title, before[i].title);
    const bool same = v->awards()[i] == before[i];
    // Checks both directions: an unchanged award must keep the very same card object, and a
    // changed one must no longer have its old card in the view.
    EXPECT_EQ(olds[i] && after.contains(olds[i].data()), same) << before[i].title.toStdString();
    kept += same;
  }
  // Together with the next check this makes sure the loop met both a kept and a remade card;
  // otherwise one direction would go untested.
  EXPECT_GT(kept, 0);
  EXPECT_LT(kept, int(before.size()));
  // These two results complete the third and last round, which is what lets the champion appear.
  addMatch(3, teams[0], teams[2], 13, 3);
  addMatch(3, teams[1], teams[3], 13, 9);
  settle();
  EXPECT_TRUE(titles().contains("Turniersieger"));
  // Catches cards left behind from earlier results as well as missing ones.
  EXPECT_EQ(v->findChildren<turnierresults::TurnierAwardCard*>().size(), v->awards().size());
}

}  // namespace
}  // namespace kx::test
