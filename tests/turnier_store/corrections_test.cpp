// The day's corrections keep what was played: a withdrawn team keeps its
// games, a round is taken back per bracket with what was drawn from it, a
// corrected poule result redraws the barrage drawn from it, and the final's
// winner is the champion.
#include <gtest/gtest.h>

#include "core/providers/turnier_views.h"
#include "core/turnier/draw_structure.h"
#include "core/turnier/team_ranking.h"
#include "core/repositories/tournaments_repository.h"
#include "turnier_fixture.h"
#include "wholeness_checker.h"

namespace kx::test {
namespace {

using db::TournamentRoundMatch;
using db::TournamentSystem::doubleElimination;

class Corrections : public TurnierFixture {
 protected:
  // Plays every open match: `favourite` wins 13:12, everyone else's side A 13:0.
  void playAll(const QString& favourite) {
    for (int guard = 0; guard < 40; ++guard) {
      bool played = false;
      for (const auto& m : matches()) {
        if (!m.teamBId || m.winnerTeamId) continue;
        const bool favA = m.teamAId == favourite, favB = m.teamBId == favourite;
        if (favA || favB) repo->recordRoundResult(m.id, favA ? 13 : 12, favA ? 12 : 13);
        else repo->recordRoundResult(m.id, 13, 0);
        played = true;
      }
      if (!played && !repo->generateNextRound(QStringLiteral("t1"))) return;
    }
  }
  std::vector<TournamentRoundMatch> of(int64_t round, int64_t bracket) {
    std::vector<TournamentRoundMatch> out;
    for (const auto& m : matches())
      if (m.roundNo == round && m.bracket == bracket) out.push_back(m);
    return out;
  }
  providers::TurnierInputs inputs() {
    providers::TurnierInputs in;
    in.teams = repo->getTeams(QStringLiteral("t1"));
    in.matches = matches();
    in.tournament = db->byId<db::Tournament>(QStringLiteral("t1"));
    return in;
  }
};

TEST_F(Corrections, TheGrandFinalsWinnerIsChampionOverABetterRecord) {
  addTournament(doubleElimination);
  addTeams(8);
  repo->generateFirstRound(QStringLiteral("t1"), random.get());
  const QString favourite = *matches().front().teamAId;
  playAll(favourite);
  const auto fin = decidedFinal(doubleElimination, matches());
  ASSERT_TRUE(fin);
  ASSERT_EQ(fin->winner, favourite);
  // The losers' champion won as often, by far more: the tie-break columns
  // would put it first.
  const auto table = repo->standings(QStringLiteral("t1"));
  const auto view = providers::turnierStandings(inputs());
  for (const auto* rows : {&table, &view}) {
    ASSERT_GE(rows->size(), 2u);
    EXPECT_EQ(rows->at(0).id, fin->winner);
    EXPECT_EQ(rows->at(1).id, fin->loser);
    EXPECT_LE(rows->at(0).diff(), rows->at(1).diff());
  }
  EXPECT_TRUE(checkWholeness(*db, *repo, QStringLiteral("t1")).isEmpty());
}

TEST_F(Corrections, AWithdrawnTeamKeepsItsGamesAndIsDrawnNoMore) {
  addTournament(db::TournamentSystem::swiss);
  db::TournamentsCompanion c;
  c.rounds = std::optional<int64_t>(3);
  setTournament(c);
  const auto teams = addTeams(6);
  repo->generateFirstRound(QStringLiteral("t1"), random.get());
  playOpen();
  const auto first = round(1).front();
  const QString gone = *first.teamAId;
  EXPECT_FALSE(repo->withdrawTurnierTeam(gone, QStringLiteral("t1")));
  // Still there, with its game, its registration and its table row.
  ASSERT_TRUE(db->byId<db::TournamentTeam>(gone));
  EXPECT_TRUE(TurnierRepository::isWithdrawn(*db->byId<db::TournamentTeam>(gone), matches()));
  EXPECT_EQ(db->byId<TournamentRoundMatch>(first.id)->winnerTeamId, first.winnerTeamId);
  EXPECT_EQ(db->selectRows<db::TournamentPlayer>(QStringLiteral("team_id = ?"), {gone}).size(), 1u);
  const auto table = repo->standings(QStringLiteral("t1"));
  EXPECT_TRUE(
      std::any_of(table.begin(), table.end(), [&](const TeamStats& s) { return s.id == gone && s.played == 1; }));
  ASSERT_TRUE(repo->generateNextRound(QStringLiteral("t1")));
  for (const auto& m : round(2)) EXPECT_TRUE(m.teamAId != gone && m.teamBId != gone);
  // A team that withdraws with an open game hands it to its opponent as a walkover.
  const auto r2 = round(2);
  const auto open = *std::find_if(r2.begin(), r2.end(), [](const auto& m) { return m.teamBId.has_value(); });
  repo->withdrawTurnierTeam(*open.teamBId, QStringLiteral("t1"));
  const auto walkover = db->byId<TournamentRoundMatch>(open.id);
  EXPECT_EQ(walkover->winnerTeamId, open.teamAId);
  EXPECT_EQ(walkover->teamBId, open.teamBId);
  EXPECT_TRUE(isWalkover(*walkover, withdrawnTeamIds(repo->getTeams(QStringLiteral("t1")), matches())));
  // Never played: deleted as before.
  TeamDraft late;
  late.name = QStringLiteral("Spät");
  late.playerIds = {addPlayer(QStringLiteral("late"))};
  const QString lateId = repo->addTurnierTeam(kOrg, late, QStringLiteral("t1"));
  repo->withdrawTurnierTeam(lateId, QStringLiteral("t1"));
  EXPECT_FALSE(db->byId<db::TournamentTeam>(lateId));
  EXPECT_TRUE(checkWholeness(*db, *repo, QStringLiteral("t1")).isEmpty());
  // A copy of the tournament starts without the teams that took their leave
  // and their players; the others come along, none on the waiting list.
  TournamentsRepository tours(*db);
  const QString copy = tours.duplicateTournament(QStringLiteral("t1"), std::nullopt, QStringLiteral(" (Kopie)"));
  const auto copied = db->selectRows<db::TournamentTeam>(QStringLiteral("tournament_id = ?"), {copy});
  EXPECT_EQ(copied.size(), size_t(teams.size()) - 2);
  for (const auto& t : copied) EXPECT_FALSE(t.waitlisted.value_or(false)) << t.name.value_or(QString()).toStdString();
  const auto goneMember = db->selectRows<db::TournamentPlayer>(QStringLiteral("team_id = ?"), {gone}).front().playerId;
  EXPECT_TRUE(
      db->selectRows<db::TournamentPlayer>(QStringLiteral("tournament_id = ? AND player_id = ?"), {copy, goneMember})
          .empty());
  EXPECT_EQ(db->selectRows<db::TournamentPlayer>(QStringLiteral("tournament_id = ?"), {copy}).size(),
            size_t(teams.size()) - 2);
}

TEST_F(Corrections, ARoundIsTakenBackPerBracketWithWhatWasDrawnFromIt) {
  addTournament(doubleElimination);
  addTeams(8);
  const QString tid = QStringLiteral("t1");
  repo->generateFirstRound(tid, random.get());
  playOpen();
  ASSERT_TRUE(repo->generateNextRound(tid));  // winners' 2 and losers' 1
  playOpen();
  ASSERT_TRUE(repo->generateNextRound(tid));  // winners' 3 and losers' 2
  ASSERT_FALSE(of(2, 1).empty());
  ASSERT_FALSE(of(2, 2).empty());
  const auto winners2 = of(2, 1);
  // The losers' round 2 goes alone; the winners' round 2 with its results stays.
  repo->deleteRound(tid, 2, 2);
  EXPECT_TRUE(of(2, 2).empty());
  EXPECT_EQ(of(2, 1).size(), winners2.size());
  EXPECT_TRUE(TurnierRepository::canAdvance(matches(), doubleElimination, std::nullopt, 0));
  EXPECT_TRUE(checkWholeness(*db, *repo, tid).isEmpty());
  // Taking back the winners' round 2 takes its round 3 and the losers' rounds
  // that took its losers; refused while something drawn from it has results.
  ASSERT_TRUE(repo->generateNextRound(tid));
  ASSERT_FALSE(of(2, 2).empty());
  repo->recordRoundResult(of(2, 2).front().id, 13, 4);
  EXPECT_EQ(codeOf([&] { repo->deleteRound(tid, 2, 1); }), QStringLiteral("later_round_played"));
  repo->clearMatchResult(of(2, 2).front().id);
  repo->deleteRound(tid, 2, 1);
  EXPECT_TRUE(of(2, 1).empty());
  EXPECT_TRUE(of(3, 1).empty());
  EXPECT_TRUE(of(2, 2).empty());
  EXPECT_FALSE(of(1, 2).empty());
  ASSERT_TRUE(repo->generateNextRound(tid));
  EXPECT_FALSE(of(2, 1).empty());
  EXPECT_TRUE(checkWholeness(*db, *repo, tid).isEmpty());
}

// A split's brackets are taken back one by one: undoing one bracket's first
// round (the first, or the last) leaves the other's as it is, results and
// all; the draw is offered at once, and gives it the same first round again.
TEST_F(Corrections, UndoingOneBracketsFirstRoundLeavesTheOthers) {
  for (const int64_t system : {db::TournamentSystem::ostbayerisch, db::TournamentSystem::maastricht})
    for (const bool last : {false, true}) {
      SCOPED_TRACE(std::to_string(system) + (last ? ", the last bracket" : ", the first bracket"));
      const QString tid = QStringLiteral("s%1%2").arg(system).arg(last);
      addTournament(system, 0, tid);
      db::TournamentsCompanion c;
      c.rounds = std::optional<int64_t>(3);
      setTournament(c, tid);
      addTeams(12, tid);
      repo->generateFirstRound(tid, random.get());
      for (int r = 0; r < 3; ++r) {
        playOpen(tid);
        ASSERT_TRUE(repo->generateNextRound(tid));
      }
      auto bracket = [&](int64_t k) {
        std::vector<TournamentRoundMatch> out;
        for (const auto& m : matches(tid))
          if (m.bracket == k) out.push_back(m);
        return out;
      };
      auto pairs = [](const std::vector<TournamentRoundMatch>& ms) {
        QStringList out;
        for (const auto& m : ms)
          out << m.teamAId.value_or(QString()) + QLatin1Char('-') + m.teamBId.value_or(QString());
        return out;
      };
      int64_t top = 0;
      for (const auto& m : matches(tid)) top = std::max(top, m.bracket);
      ASSERT_GE(top, 2);
      const int64_t undone = last ? top : 1;
      const int64_t kept = last ? 1 : 2;
      // The kept bracket has a result; the other's first round goes back.
      const auto k = bracket(kept);
      const auto open = std::find_if(k.begin(), k.end(), [](const auto& m) { return m.teamBId && !m.winnerTeamId; });
      ASSERT_NE(open, k.end());
      repo->recordRoundResult(open->id, 13, 4);
      // Another game of it is still open: the kept bracket cannot advance.
      const auto k2 = bracket(kept);
      ASSERT_TRUE(std::any_of(k2.begin(), k2.end(), [](const auto& m) { return m.teamBId && !m.winnerTeamId; }));
      const auto kBefore = bracket(kept);
      const QStringList uBefore = pairs(bracket(undone));
      repo->deleteRound(tid, 4, undone);
      EXPECT_TRUE(bracket(undone).empty());
      ASSERT_EQ(bracket(kept).size(), kBefore.size());
      for (size_t i = 0; i < kBefore.size(); ++i) {
        EXPECT_EQ(bracket(kept)[i].id, kBefore[i].id);
        EXPECT_EQ(bracket(kept)[i].winnerTeamId, kBefore[i].winnerTeamId);
      }
      // Offered while the kept bracket cannot advance yet.
      EXPECT_TRUE(TurnierRepository::canAdvance(matches(tid), system, 3, 0));
      ASSERT_TRUE(repo->generateNextRound(tid));
      EXPECT_EQ(pairs(bracket(undone)), uBefore);
      EXPECT_TRUE(checkWholeness(*db, *repo, tid).isEmpty())
          << checkWholeness(*db, *repo, tid).join('\n').toStdString();
    }
}

// A walkover was not played: a team withdrawn from the latest round leaves
// the round before it to be taken back, its walkover going with what was
// drawn from it; the day is drawn again and ends whole.
TEST_F(Corrections, AWalkoverDoesNotHoldBackTheRoundBefore) {
  namespace TS = db::TournamentSystem;
  int n = 0;
  for (const int64_t system : {TS::swiss, TS::knockout, TS::formule4, TS::ostbayerisch, TS::maastricht, TS::nunkirchen,
                               TS::poule, TS::doubleElimination}) {
    SCOPED_TRACE(system);
    const QString tid = QStringLiteral("w%1").arg(++n);
    addTournament(system, 0, tid);
    db::TournamentsCompanion c;
    c.rounds = std::optional<int64_t>(3);
    setTournament(c, tid);
    addTeams(8, tid);
    repo->generateFirstRound(tid, random.get());
    playOpen(tid);
    const auto drawn = repo->generateNextRound(tid);
    ASSERT_TRUE(drawn);
    std::optional<TournamentRoundMatch> open;
    for (const auto& m : matches(tid))
      if (!open && m.roundNo == *drawn && m.teamBId && !m.winnerTeamId) open = m;
    ASSERT_TRUE(open);
    repo->withdrawTurnierTeam(*open->teamBId, tid);
    const QSet<QString> withdrawn = withdrawnTeamIds(repo->getTeams(tid), matches(tid));
    ASSERT_TRUE(isWalkover(*db->byId<TournamentRoundMatch>(open->id), withdrawn));
    // Offered, and taken back: round 1, of every bracket, what the walkover's round was drawn from.
    const auto offered = roundsToTakeBack(matches(tid), system, false, withdrawn);
    EXPECT_TRUE(std::any_of(offered.begin(), offered.end(), [](const DrawRound& r) { return r.round == 1; }));
    EXPECT_EQ(codeOf([&] { repo->deleteRound(tid, 1, std::nullopt); }), QString());
    EXPECT_FALSE(db->byId<TournamentRoundMatch>(open->id));
    EXPECT_TRUE(checkWholeness(*db, *repo, tid).isEmpty()) << checkWholeness(*db, *repo, tid).join('\n').toStdString();
    if (!repo->turnierIsDrawn(tid)) repo->generateFirstRound(tid, random.get());
    for (int guard = 0; guard < 100; ++guard) {
      playOpen(tid);
      if (!repo->generateNextRound(tid)) break;
    }
    const auto t = db->byId<db::Tournament>(tid);
    EXPECT_TRUE(TurnierRepository::isComplete(matches(tid), system, t->rounds, 0));
    EXPECT_TRUE(checkWholeness(*db, *repo, tid).isEmpty()) << checkWholeness(*db, *repo, tid).join('\n').toStdString();
  }
}

// Taking a result back leaves a walkover of its round as it is.
TEST_F(Corrections, ClearingARoundKeepsItsWalkovers) {
  addTournament(db::TournamentSystem::swiss);
  db::TournamentsCompanion c;
  c.rounds = std::optional<int64_t>(3);
  setTournament(c);
  addTeams(6);
  repo->generateFirstRound(QStringLiteral("t1"), random.get());
  const auto r1 = round(1);
  repo->withdrawTurnierTeam(*r1.front().teamBId, QStringLiteral("t1"));
  playOpen();
  repo->clearRoundResults(QStringLiteral("t1"), 1);
  const QSet<QString> withdrawn = withdrawnTeamIds(repo->getTeams(QStringLiteral("t1")), matches());
  const auto walkover = db->byId<TournamentRoundMatch>(r1.front().id);
  EXPECT_TRUE(isWalkover(*walkover, withdrawn));
  EXPECT_EQ(walkover->winnerTeamId, r1.front().teamAId);
  repo->clearMatchResult(r1.front().id);
  EXPECT_TRUE(isWalkover(*db->byId<TournamentRoundMatch>(r1.front().id), withdrawn));
  // Stored as a bye is: every part of its result set.
  EXPECT_TRUE(walkover->playedAt && walkover->scoreA && walkover->scoreB);
}

TEST_F(Corrections, APouleResultCorrectedAfterTheBarrageRedrawsIt) {
  addTournament(db::TournamentSystem::poule);
  addTeams(8);
  const QString tid = QStringLiteral("t1");
  repo->generateFirstRound(tid, random.get());
  playOpen();
  ASSERT_TRUE(repo->generateNextRound(tid));
  playOpen();
  ASSERT_TRUE(repo->generateNextRound(tid));  // the barrages
  ASSERT_EQ(of(3, 1).size(), 1u);
  // The winners' game of poule A turns round: its loser is another team now.
  const auto winnersGame = of(2, 1).front();
  repo->recordRoundResult(winnersGame.id, 5, 13);
  const auto barrage = of(3, 1);
  ASSERT_EQ(barrage.size(), 1u);
  const auto corrected = db->byId<TournamentRoundMatch>(winnersGame.id);
  EXPECT_EQ(barrage.front().teamAId, corrected->teamAId);  // the new loser of the winners' game
  EXPECT_EQ(barrage.front().teamBId, of(2, 1).at(1).winnerTeamId);
  EXPECT_TRUE(checkWholeness(*db, *repo, tid).isEmpty());
  // Once the barrage has its result, the round before is refused with a reason.
  repo->recordRoundResult(barrage.front().id, 13, 3);
  EXPECT_EQ(codeOf([&] { repo->recordRoundResult(winnersGame.id, 13, 5); }), QStringLiteral("round_locked"));
  EXPECT_EQ(db->byId<TournamentRoundMatch>(winnersGame.id)->scoreB, std::optional<int64_t>(13));
}

}  // namespace
}  // namespace kx::test
