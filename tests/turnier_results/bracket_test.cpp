// The bracket trees per system: round titles, headings, the qualifying note,
// and the round being drawn left out for those who may not manage it.
#include "core/turnier/system_table.h"
#include "features/turnier_results/turnier_bracket_view.h"
#include "results_fixture.h"
#include "support/test_outputs.h"

namespace kx::test {
namespace {

using turnierresults::TurnierBracketView;

// Adds bracket helpers to the shared fixture. They pair teams by index, so `teams` must be filled
// before rounds() is called: with an empty list the modulo would divide by zero.
struct BracketFixture : ResultsFixture {
  // The bracket number is written in a second step, using the id addMatch returns, as no bracket
  // is passed when the match is added.
  void inBracket(const QString& matchId, int64_t bracket) {
    db::TournamentRoundMatchesCompanion u;
    u.bracket = bracket;
    db().update(u, QStringLiteral("id = ?"), {matchId});
  }
  // No matches, and the tournament played in `system`.
  void startOver(int64_t system) {
    // Only the matches go; the tournament and its teams stay, so one test can run several systems
    // in turn.
    db().execute(QStringLiteral("DELETE FROM tournament_round_matches"), {});
    db::TournamentsCompanion u;
    u.tournamentSystem = std::optional<int64_t>(system);
    updateTournament(u);
  }
  // `counts[r]` matches in round r + 1 of `bracket`, team A winning 13:5.
  void rounds(std::initializer_list<int> counts, int64_t bracket = 0) {
    // Counts up even for a round with no matches. Pairs run (0,1), (2,3) and so on, wrapping round
    // at the end of the team list.
    int round = 0;
    for (int n : counts) {
      ++round;
      for (int i = 0; i < n; ++i)
        inBracket(addMatch(round, teams[(2 * i) % teams.size()], teams[(2 * i + 1) % teams.size()], 13, 5), bracket);
    }
  }
};

TEST_F(BracketFixture, TreesPerSystem) {
  struct Case {
    const char* name;
    int64_t system;
    // A count of 0 skips a round number: {0, 0, 1} puts a single match in round 3. The poules case
    // uses this to place its final after the poule rounds.
    std::vector<std::pair<std::vector<int>, int64_t>> brackets;  // match counts per round, bracket number
    QStringList headings;
    // One list per tree, in the same order as the headings. A system with a single tree has titles
    // but no heading.
    std::vector<QStringList> titles;
    QString message;
  };
  // Titles depend on match count and system together. In a knock-out, 4, 2, 1 gives quarter-final,
  // semi-final and final, but a first round of 3 is just "Runde 1", and Swiss rounds of 4 stay
  // numbered. A lone match in the winners' tree is "Runde 2", since the grand final is still to
  // come. Bracket 27 shows the fallback to a plain number, and after the split the qualifying
  // bracket 0 has no tree.
  const std::vector<Case> cases{
      {"knock-out of eight", 2, {{{4, 2, 1}, 0}}, {}, {{"Viertelfinale", "Halbfinale", "Finale"}}, {}},
      {"knock-out of six", 2, {{{3, 2, 1}, 0}}, {}, {{"Runde 1", "Halbfinale", "Finale"}}, {}},
      {"Swiss rounds of four matches", 1, {{{4, 4, 4}, 0}}, {}, {{"Runde 1", "Runde 2", "Runde 3"}}, {}},
      {"Maastricht in its qualifying rounds",
       6,
       {{{4, 4}, 0}},
       {},
       {},
       "Vorrunde läuft – die Aufteilung in A- und B-Turnier erfolgt nach den Vorrunden."},
      {"Ostbayerisch after the split",
       5,
       {{{4}, 0}, {{1}, 1}, {{1}, 27}},
       {"A-Turnier", "#27-Turnier"},
       {{"Finale"}, {"Finale"}},
       {}},
      {"double elimination before its grand final",
       9,
       {{{2, 1}, 1}, {{1}, 2}},
       {"Gewinnerbaum", "Verliererbaum"},
       {{"Runde 1", "Runde 2"}, {"Runde 1"}},
       {}},
      {"poules with their final stage",
       8,
       {{{2}, 1}, {{2}, 2}, {{0, 0, 1}, 0}},
       {"Endrunde (K.-o.)", "Poule A", "Poule B"},
       {{"Finale"}, {"Runde 1"}, {"Runde 1"}},
       {}},
  };
  addTournament(2, 3);
  teams = addTeams(8);
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    // Clears the previous case first; its matches would otherwise show up in this one's trees.
    startOver(k.system);
    for (const auto& [counts, b] : k.brackets) {
      int round = 0;
      for (int n : counts) {
        ++round;
        for (int i = 0; i < n; ++i) inBracket(addMatch(round, teams[(2 * i) % 8], teams[(2 * i + 1) % 8], 13, 5), b);
      }
    }
    settle();
    // A new view per case, built after the data has settled.
    auto v = show(std::make_unique<TurnierBracketView>(*c, tid));
    EXPECT_EQ(v->headings(), k.headings);
    EXPECT_EQ(v->roundTitles(), k.titles);
    EXPECT_EQ(v->message(), k.message);
  }
}

// Runs through three states of one tournament: no matches, then a second round still being drawn,
// seen first by someone who may not manage it and then by someone who may.
TEST_F(BracketFixture, NoMatchesAndTheRoundBeingDrawn) {
  addTournament(2, 3);
  teams = addTeams(4);
  {
    auto v = show(std::make_unique<TurnierBracketView>(*c, tid));
    EXPECT_NE(v->findChild<QWidget*>("bracketEmpty"), nullptr);
  }
  // Team A wins both games, so teams 0 and 2 advance, which is the pairing added next.
  rounds({2});
  addMatch(2, teams[0], teams[2]);
  db::TournamentsCompanion u;
  // Marks the newest round as still being drawn. Its match already exists in the database, so
  // hiding it is up to the view.
  u.roundPhase = std::optional<int64_t>(1);
  updateTournament(u);
  settle();
  signIn(0, QStringLiteral("p1"));
  {
    auto v = show(std::make_unique<TurnierBracketView>(*c, tid));
    EXPECT_EQ(v->roundTitles(), (std::vector<QStringList>{{"Halbfinale"}}));
  }
  // The data is unchanged; only the signed-in user differs, and the final now appears.
  signIn(1);
  auto v = show(std::make_unique<TurnierBracketView>(*c, tid));
  EXPECT_EQ(v->roundTitles(), (std::vector<QStringList>{{"Halbfinale", "Finale"}}));
}

// Poules and a double knock-out played to their end by the engine: every tree
// titles its rounds as the system calls them, and the round chips follow.
TEST_F(BracketFixture, SystemsPlayedToTheirEndTitleTheirRounds) {
  struct Case {
    const char* name;
    int64_t system;
    QStringList headings;
    std::vector<QStringList> titles;
    // Chips count rounds across the whole tournament, while titles belong to one tree. A poule's
    // second round is "Sieger- & Verliererspiel" in its tree but "Runde 2" as a chip, and the
    // semi-final is chip 4 though it comes first in its own tree.
    QStringList chips;
  };
  const std::vector<Case> cases{
      {"poules of four",
       8,
       {"Endrunde (K.-o.)", "Poule A", "Poule B"},
       {{"Halbfinale", "Finale"},
        {"Runde 1", "Sieger- & Verliererspiel", "Barrage"},
        {"Runde 1", "Sieger- & Verliererspiel", "Barrage"}},
       {"Runde 1", "Runde 2", "Barrage", "Halbfinale", "Finale"}},
      {"double elimination of eight",
       9,
       {"Gewinnerbaum", "Verliererbaum", "Grand Final"},
       {{"Runde 1", "Runde 2", "Runde 3"}, {"Runde 1", "Runde 2", "Runde 3", "Runde 4"}, {"Finale"}},
       {"Runde 1", "Runde 2", "Runde 3", "Runde 4", "Grand Final"}},
  };
  addTournament(8, 0);
  teams = addTeams(8);
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    startOver(k.system);
    repo().generateFirstRound(tid);
    // The limit keeps a system that never stops producing rounds from hanging the test. Open
    // matches are played before each draw, because the next round depends on their results.
    for (int guard = 0; guard < 20; ++guard) {
      playOpen();
      if (!repo().generateNextRound(tid)) break;
    }
    // Tells a finished tournament from a loop that merely ran out or stopped early; the titles
    // below hold only for a complete one.
    ASSERT_TRUE(TurnierRepository::isComplete(matches(), k.system, std::nullopt, 0));
    settle();
    auto v = show(std::make_unique<TurnierBracketView>(*c, tid), QSize(1280, 800));
    EXPECT_EQ(v->headings(), k.headings);
    EXPECT_EQ(v->roundTitles(), k.titles);
    const QString shot = QStringLiteral("TurnierBracketView-system%1").arg(k.system);
    kx::testing::saveScreenshot(v.get(), shot, false);
    // The same view is drawn again in a smaller window, settled first so the picture shows the new
    // layout.
    v->resize(800, 540);
    settle();
    kx::testing::saveScreenshot(v.get(), shot, false);
    QStringList chips;
    // Round numbers start at 1.
    for (int n = 1; n <= int(k.chips.size()); ++n) chips << roundChipTitle(k.system, matches(), n, Language::de);
    EXPECT_EQ(chips, k.chips);
  }
}

}  // namespace
}  // namespace kx::test
