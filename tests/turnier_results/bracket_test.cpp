// The bracket trees per system: round titles, headings, the qualifying note,
// and the round being drawn left out for those who may not manage it.
#include "features/turnier_results/turnier_bracket_view.h"
#include "results_fixture.h"

namespace kx::test {
namespace {

using turnierresults::TurnierBracketView;

struct BracketFixture : ResultsFixture {
  void inBracket(const QString& matchId, int64_t bracket) {
    db::TournamentRoundMatchesCompanion u;
    u.bracket = bracket;
    db().update(u, QStringLiteral("id = ?"), {matchId});
  }
  // `counts[r]` matches in round r + 1 of `bracket`, team A winning 13:5.
  void rounds(std::initializer_list<int> counts, int64_t bracket = 0) {
    int round = 0;
    for (int n : counts) {
      ++round;
      for (int i = 0; i < n; ++i) inBracket(addMatch(round, teams[(2 * i) % teams.size()], teams[(2 * i + 1) % teams.size()], 13, 5), bracket);
    }
  }
};

TEST_F(BracketFixture, TreesPerSystem) {
  struct Case {
    const char* name;
    int64_t system;
    std::vector<std::pair<std::vector<int>, int64_t>> brackets;  // match counts per round, bracket number
    QStringList headings;
    std::vector<QStringList> titles;
    QString message;
  };
  const std::vector<Case> cases{
      {"knock-out of eight", 2, {{{4, 2, 1}, 0}}, {}, {{"Viertelfinale", "Halbfinale", "Finale"}}, {}},
      {"knock-out of six", 2, {{{3, 2, 1}, 0}}, {}, {{"Runde 1", "Halbfinale", "Finale"}}, {}},
      {"Swiss rounds of four matches", 1, {{{4, 4, 4}, 0}}, {}, {{"Runde 1", "Runde 2", "Runde 3"}}, {}},
      {"Maastricht in its qualifying rounds", 6, {{{4, 4}, 0}}, {}, {},
       "Vorrunde läuft – die Aufteilung in A- und B-Turnier erfolgt nach den Vorrunden."},
      {"Ostbayerisch after the split", 5, {{{4}, 0}, {{1}, 1}, {{1}, 27}}, {"A-Turnier", "#27-Turnier"}, {{"Finale"}, {"Finale"}}, {}},
      {"double elimination before its grand final", 9, {{{2, 1}, 1}, {{1}, 2}}, {"Gewinnerbaum", "Verliererbaum"},
       {{"Halbfinale", "Finale"}, {"Finale"}}, {}},
      {"poules with their final stage", 8, {{{2}, 1}, {{2}, 2}, {{0, 0, 1}, 0}}, {"Endrunde (K.-o.)", "Poule A", "Poule B"},
       {{"Finale"}, {"Halbfinale"}, {"Halbfinale"}}, {}},
  };
  addTournament(2, 3);
  teams = addTeams(8);
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    db().execute(QStringLiteral("DELETE FROM tournament_round_matches"), {});
    db::TournamentsCompanion u;
    u.tournamentSystem = std::optional<int64_t>(k.system);
    updateTournament(u);
    for (const auto& [counts, b] : k.brackets) {
      int round = 0;
      for (int n : counts) {
        ++round;
        for (int i = 0; i < n; ++i) inBracket(addMatch(round, teams[(2 * i) % 8], teams[(2 * i + 1) % 8], 13, 5), b);
      }
    }
    settle();
    auto v = show(std::make_unique<TurnierBracketView>(*c, tid));
    EXPECT_EQ(v->headings(), k.headings);
    EXPECT_EQ(v->roundTitles(), k.titles);
    EXPECT_EQ(v->message(), k.message);
  }
}

TEST_F(BracketFixture, NoMatchesAndTheRoundBeingDrawn) {
  addTournament(2, 3);
  teams = addTeams(4);
  {
    auto v = show(std::make_unique<TurnierBracketView>(*c, tid));
    EXPECT_NE(v->findChild<QWidget*>("bracketEmpty"), nullptr);
  }
  rounds({2});
  addMatch(2, teams[0], teams[2]);
  db::TournamentsCompanion u;
  u.roundPhase = std::optional<int64_t>(1);
  updateTournament(u);
  settle();
  signIn(0, QStringLiteral("p1"));
  {
    auto v = show(std::make_unique<TurnierBracketView>(*c, tid));
    EXPECT_EQ(v->roundTitles(), (std::vector<QStringList>{{"Halbfinale"}}));
  }
  signIn(1);
  auto v = show(std::make_unique<TurnierBracketView>(*c, tid));
  EXPECT_EQ(v->roundTitles(), (std::vector<QStringList>{{"Halbfinale", "Finale"}}));
}

}  // namespace
}  // namespace kx::test
