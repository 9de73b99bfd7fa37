// The summary: its figures, the standings box, the notice to the participants,
// finishing the tournament and who may do it; the award ceremony's podium.
#include <QLabel>
#include <QPushButton>

#include "results_fixture.h"

namespace kx::test {
namespace {

using turnierresults::TurnierAwardsBoard;
using turnierresults::TurnierSummaryView;

// Fills a tournament in the fixture's database, opens the summary or the awards board over it, and
// checks the figures, the dialogs, the stored status and the message counts. Rows are written and
// settled first and the view is shown afterwards; later changes to the tournament reach the open
// view after another settle(). Finishing takes two steps, a click on the view's button and then an
// answer to the dialog it opens, and nothing is stored until that answer. The expected number of
// notices is read from the registrations, so it follows what the fixture has added.
struct SummaryFixture : ResultsFixture {
  // Four doublette teams, round 1 and 2 played, round 3 drawn with a bye.
  void fourTeams() {
    addTournament(1, 3, 0, 2);
    teams = addTeams(4);
    addMatch(1, teams[0], teams[1], 13, 5);
    addMatch(1, teams[2], teams[3], 13, 11);
    addMatch(2, teams[0], teams[2], 13, 9);
    addMatch(2, teams[1], teams[3], 13, 12);
    // This match gets no score and stays open. With the bye left out the tournament has 2 + 2 + 1
    // = 5 games, the figure the first test expects.
    addMatch(3, teams[0], teams[3]);
    addMatch(3, teams[1], std::nullopt);
    settle();
  }
  int participants() {
    return int(
        db().selectRows<db::TournamentPlayer>(QStringLiteral("tournament_id = ?"), {tid}, QStringLiteral("rowid"))
            .size());
  }
};

TEST_F(SummaryFixture, FiguresCountDrawnRoundsAndSkipByes) {
  fourTeams();
  signIn(1);
  auto v = show(std::make_unique<TurnierSummaryView>(*c, tid));
  EXPECT_EQ(v->statLabel(0), "Turniersieger");
  EXPECT_EQ(v->statValue(0), "T1");
  EXPECT_EQ(v->statLabel(1), "Gespielte Runden");
  EXPECT_EQ(v->statValue(1), "3");  // round 3 is drawn, not played
  EXPECT_EQ(v->statLabel(2), "Teams");
  EXPECT_EQ(v->statValue(2), "4");
  EXPECT_EQ(v->statLabel(3), "Spiele gesamt");
  EXPECT_EQ(v->statValue(3), "5");  // the bye is no game
  // Four teams and one further line of 56 each make 280, the same as the case of 4 entries in the
  // clamp test.
  EXPECT_EQ(v->standingsBox()->height(), 56 * 5);
  // The summary always names the champion.
  ASSERT_FALSE(v->awards().empty());
  EXPECT_EQ(v->awards().front().title, "Turniersieger");
  // A tête-à-tête counts "Teilnehmer".
  db::TournamentsCompanion u;
  u.teamSize = std::optional<int64_t>(1);
  updateTournament(u);
  settle();
  EXPECT_EQ(v->statLabel(2), "Teilnehmer");
}

TEST(SummaryBox, HeightIsClampedBetweenTwoAndTwelveLines) {
  // The height is (entries + 1) * 56 with the line count held between 2 and 12: 0 entries would be
  // one line and become 2 * 56 = 112, 11 give 12 * 56 = 672, and 30 stay at 672.
  const std::pair<int, int> cases[] = {{0, 112}, {1, 112}, {4, 280}, {11, 672}, {30, 672}};
  for (const auto& [entries, height] : cases)
    EXPECT_EQ(turnierresults::summaryStandingsHeight(entries), height) << entries;
}

TEST_F(SummaryFixture, OpenedTwiceSendsOneSummaryNoticePerParticipant) {
  fourTeams();
  signIn(1);
  { auto v = show(std::make_unique<TurnierSummaryView>(*c, tid)); }
  // The first view is destroyed by now, so the second opening cannot know from the view itself
  // that the notices went out.
  settle();
  { auto v = show(std::make_unique<TurnierSummaryView>(*c, tid)); }
  settle();
  EXPECT_EQ(messages(13), participants());
  // Without participants the comparison above would hold as 0 == 0 and prove nothing.
  EXPECT_GT(participants(), 0);
}

TEST_F(SummaryFixture, FinishingWritesStatusFiveAndTheNoticesOnce) {
  fourTeams();
  signIn(1);
  auto v = show(std::make_unique<TurnierSummaryView>(*c, tid));
  ASSERT_TRUE(v->finishButton()->isVisible());
  // Cancelling writes nothing.
  v->finishButton()->click();
  ASSERT_TRUE(answer("CancelButton"));
  EXPECT_EQ(tournament().status, 2);
  EXPECT_EQ(messages(9), 0);
  v->finishButton()->click();
  ASSERT_TRUE(answer("ConfirmButton"));
  EXPECT_EQ(tournament().status, 5);
  EXPECT_EQ(messages(9), participants());
  EXPECT_EQ(messages(12), participants());
  ASSERT_FALSE(snacks.empty());
  EXPECT_EQ(snacks.back(), "Turnier abgeschlossen.");
  settle();
  EXPECT_FALSE(v->finishButton()->isVisible());
}

// The text of the dialog on top, all its labels joined.
QString dialogText() {
  QStringList parts;
  if (auto* d = AppDialog::current())
    for (auto* l : d->findChildren<QLabel*>()) parts << l->text();
  return parts.join(QLatin1Char('\n'));
}

TEST_F(SummaryFixture, FinishingWithRoundsOpenWarnsFirst) {
  const QString warning = QStringLiteral("Achtung: Noch sind nicht alle Runden gespielt.");
  fourTeams();
  signIn(1);
  auto v = show(std::make_unique<TurnierSummaryView>(*c, tid));
  // Each call opens the dialog, reads it and cancels, so the tournament stays unfinished and the
  // next call can ask again; the status check at the end confirms it.
  auto warns = [&] {
    v->finishButton()->click();
    settle();
    const bool shown = dialogText().contains(warning);
    EXPECT_TRUE(answer("CancelButton"));
    return shown;
  };
  EXPECT_TRUE(warns()) << "round 3 is drawn without results";
  db().executeBatch({{QStringLiteral("DELETE FROM tournament_round_matches WHERE round_no = 3"), {}}});
  settle();
  EXPECT_TRUE(warns()) << "round 3 is planned, not drawn";
  db::TournamentsCompanion u;
  u.rounds = std::optional<int64_t>(2);
  updateTournament(u);
  settle();
  EXPECT_FALSE(warns()) << "both planned rounds are played";
  EXPECT_EQ(tournament().status, 2);
}

TEST_F(SummaryFixture, NoButtonAndNoNoticeForThoseWhoMayNotManage) {
  struct Case {
    const char* who;
    int role;
    bool directs;
  } cases[] = {{"read-only viewer", 4, false}, {"director of another tournament", 2, false}, {"player", 0, false}};
  fourTeams();
  for (const auto& k : cases) {
    SCOPED_TRACE(k.who);
    // Role 2 is signed in without directing this tournament, so the role alone must bring neither
    // the button nor the notices. The three cases share one database, and a notice sent in one
    // would show in the next.
    signIn(k.role, std::nullopt, k.directs);
    auto v = show(std::make_unique<TurnierSummaryView>(*c, tid));
    EXPECT_FALSE(v->finishButton()->isVisible());
    EXPECT_EQ(messages(13), 0);
  }
}

TEST_F(SummaryFixture, PodiumPutsSecondLeftOfFirst) {
  addTournament(1, 1);
  teams = addTeams(2);
  addMatch(1, teams[1], teams[0], 13, 2);
  settle();
  auto v = show(std::make_unique<TurnierAwardsBoard>(*c, tid));
  ASSERT_NE(v->podium(), nullptr);
  EXPECT_EQ(v->podium()->placesFromLeft(), (std::vector<int>{2, 1}));
  auto* first = v->podium()->findChild<QWidget*>("podium-1");
  auto* second = v->podium()->findChild<QWidget*>("podium-2");
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->findChild<QLabel*>("podiumName")->text(), "T2");
  // Both positions are mapped to the board, since x() alone would be relative to each widget's own
  // parent.
  EXPECT_LT(second->mapTo(v.get(), QPoint()).x(), first->mapTo(v.get(), QPoint()).x());
  EXPECT_EQ(v->podium()->findChild<QWidget*>("podium-3"), nullptr);
}

}  // namespace
}  // namespace kx::test
