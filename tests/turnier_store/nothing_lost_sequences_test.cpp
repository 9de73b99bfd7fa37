// Seeded random days of a tournament director in every system: register,
// draw, enter and correct results, take back a result or a round, delete
// the draw, withdraw a team, set the status back, restart. After every step
// the tournament is whole, and no result is gone but the one the step took
// back. A failure names the seed; KX_SEQ_SEED=<seed> replays just that one
// (KX_SEQ_STEPS sets the length).
#include <gtest/gtest.h>

#include <QProcessEnvironment>

#include "core/repositories/tournaments_repository.h"
#include "core/turnier/draw_structure.h"
#include "core/turnier/system_table.h"
#include "core/turnier/team_ranking.h"
#include "turnier_fixture.h"
#include "wholeness_checker.h"

namespace kx::test {
namespace {

// The part of a played match that must survive steps that have nothing to do with it. Teams, round
// and bracket are compared along with the score, so a result that kept its numbers but moved to
// another pairing counts as changed.
struct Result {
  std::optional<QString> a, b, winner;
  std::optional<int64_t> scoreA, scoreB;
  int64_t round = 0, bracket = 0;
  bool operator==(const Result&) const = default;
};

// One instance runs per system code. runDay drives a day: it sets up clock, dice and repositories,
// then calls step again and again and compares results() before and after each one.
class NothingLostSequences : public TurnierFixture, public ::testing::WithParamInterface<int64_t> {
 protected:
  std::unique_ptr<TournamentsRepository> tournaments;
  // Points at a local variable of runDay, so step, pick and score may be used only while runDay is
  // running.
  RandomSource* dice = nullptr;
  // Not reset between the days of one test. Player rows are not deleted between days either, and
  // the running number keeps names and ids apart.
  int players = 0;

  // Acts as a restart of the program on the same folder. The repositories refer to the database
  // object, so they go before it is closed and replaced, and attach builds new ones at the end.
  void reopen() {
    const QString folder = db.dir.path();
    repo.reset();
    tournaments.reset();
    db.db->close();
    db.db = std::make_unique<db::AppDatabase>(db::AppDatabase::localOnly(folder));
    db.db->open();
    // This setting belongs to the connection and is lost with it, so it is set again after each
    // reopening. It saves waiting for the disk, which matters with a write in nearly every step.
    db->execute(QStringLiteral("PRAGMA synchronous = OFF"));
    attach();
  }
  // Needed after every change of database or random source, since the repositories take both when
  // they are built. The random source itself carries on through a restart and does not begin
  // again.
  void attach() {
    repo = std::make_unique<TurnierRepository>(*db, random);
    tournaments = std::make_unique<TournamentsRepository>(*db);
  }

  std::map<QString, Result> results() {
    std::map<QString, Result> out;
    // A walkover was not played: it goes and comes with what it was drawn from.
    const auto ms = matches();
    // Walkovers can only be told from played games with the set of withdrawn teams, so it is
    // worked out once for the whole list.
    const QSet<QString> withdrawn = withdrawnTeamIds(repo->getTeams(QStringLiteral("t1")), ms);
    for (const auto& m : ms)
      if (m.teamBId && m.winnerTeamId && !isWalkover(m, withdrawn))
        out[m.id] = Result{m.teamAId, m.teamBId, m.winnerTeamId, m.scoreA, m.scoreB, m.roundNo, m.bracket};
    return out;
  }

  int64_t status() { return db->byId<db::Tournament>(QStringLiteral("t1"))->status; }

  void addOneTeam() {
    TeamDraft d;
    d.name = QStringLiteral("Team %1").arg(++players);
    d.playerIds = {addPlayer(QStringLiteral("s%1").arg(players))};
    repo->addTurnierTeam(kOrg, d, QStringLiteral("t1"));
  }

  // The list must not be empty, which each caller checks first. The result refers into the list,
  // so the list has to outlive it.
  template <class T>
  const T& pick(const std::vector<T>& xs) {
    return xs[size_t(dice->nextInt(int64_t(xs.size())))];
  }

  // One side gets 13 and the other 0 to 12, so there is never a draw and every score fits a target
  // of 13.
  std::pair<int64_t, int64_t> score() {
    const int64_t loser = dice->nextInt(13);
    return dice->nextInt(2) == 0 ? std::pair<int64_t, int64_t>{13, loser} : std::pair<int64_t, int64_t>{loser, 13};
  }

  // One step; returns what it did, and which results it may take back.
  QString step(QSet<QString>& mayChange) {
    const QString tid = QStringLiteral("t1");
    const auto ms = matches();
    // Copies sorted by whether a winner is set. Byes go into neither list, as there is nothing to
    // enter or correct on them.
    std::vector<db::TournamentRoundMatch> open, decided;
    for (const auto& m : ms)
      if (m.teamBId) (m.winnerTeamId ? decided : open).push_back(m);
    // Each band of the roll is a step's share in percent, for example 4 to 23 for drawing. A band
    // whose condition fails falls through to the next that fits: a roll of 30 enters a result if a
    // game is open, otherwise corrects one, and with no matches at all ends at deleting the draw.
    const int roll = dice->nextInt(100);
    // A refusal by the store is a normal outcome, not a failure. Its code goes into the trail, and
    // the checks after the step still apply.
    auto guarded = [&](const QString& what, const std::function<void()>& f) {
      const QString code = codeOf(f);
      return code.isEmpty() ? what : what + QStringLiteral(" refused: ") + code;
    };
    if (roll < 4) {
      const auto s = status();
      if (s == 0 || s == 1 || s == 6) {
        addOneTeam();
        return QStringLiteral("register");
      }
      return QStringLiteral("register (closed)");
    }
    if (roll < 24) {
      if (ms.empty()) {
        repo->generateFirstRound(tid, random.get());
        // The status moves on only if the draw really left matches behind.
        if (repo->turnierIsDrawn(tid)) tournaments->setStatus(tid, db::TournamentStatus::running);
        return QStringLiteral("draw round 1");
      }
      // A 0 in the trail means that no further round was drawn.
      return QStringLiteral("draw next: ") + QString::number(repo->generateNextRound(tid).value_or(0));
    }
    if (roll < 66 && !open.empty()) {
      const auto& m = pick(open);
      const auto s = score();
      return guarded(QStringLiteral("enter %1").arg(m.id), [&] { repo->recordRoundResult(m.id, s.first, s.second); });
    }
    if (roll < 74 && !decided.empty()) {
      const auto& m = pick(decided);
      const auto s = score();
      // Only the corrected match may differ afterwards. If the correction swept away played games
      // of later rounds, runDay would report them as lost.
      mayChange.insert(m.id);
      return guarded(QStringLiteral("correct %1").arg(m.id), [&] { repo->recordRoundResult(m.id, s.first, s.second); });
    }
    if (roll < 77 && !decided.empty()) {
      const auto& m = pick(decided);
      mayChange.insert(m.id);
      return guarded(QStringLiteral("clear %1").arg(m.id), [&] { repo->clearMatchResult(m.id); });
    }
    if (roll < 82 && !ms.empty()) {
      const auto& m = pick(ms);
      // Undoing covers one bracket of one round, so results in the other brackets of that round
      // must stay.
      for (const auto& x : ms)
        if (x.roundNo == m.roundNo && x.bracket == m.bracket) mayChange.insert(x.id);
      return guarded(QStringLiteral("undo round %1 bracket %2").arg(m.roundNo).arg(m.bracket),
                     [&] { repo->deleteRound(tid, m.roundNo, m.bracket); });
    }
    // Nothing is added to mayChange, so the draw may go only while no played result exists. The
    // status change sits in the same function and is skipped when clearDraw refuses.
    if (roll < 84)
      return guarded(QStringLiteral("delete draw"), [&] {
        repo->clearDraw(tid);
        tournaments->setStatus(tid, db::TournamentStatus::registrationOpen);
      });
    if (roll < 88) {
      const auto teams = repo->getTeams(tid);
      // At least two teams must be left after the withdrawal. Results of the withdrawn team are
      // not released either: its played games have to remain.
      if (teams.size() <= 2) return QStringLiteral("withdraw (too few)");
      const auto& team = pick(teams);
      return guarded(QStringLiteral("withdraw ") + team.id, [&] { repo->withdrawTurnierTeam(team.id, tid); });
    }
    if (roll < 94) {
      // A running tournament is always set back, without using up a throw of the dice. Otherwise
      // half the throws set it back and the rest try to set it running, which needs a draw.
      const bool back = status() == db::TournamentStatus::running || dice->nextInt(2) == 0;
      if (back) {
        tournaments->setStatus(tid, db::TournamentStatus::registrationOpen);
        return QStringLiteral("status back");
      }
      if (repo->turnierIsDrawn(tid)) tournaments->setStatus(tid, db::TournamentStatus::running);
      return QStringLiteral("status running");
    }
    reopen();
    return QStringLiteral("restart");
  }

  void runDay(uint64_t seed, int steps) {
    clock = std::make_shared<TickingClock>(Timestamp::fromMillisUtc(1760000000000));
    Clock::setInstance(clock);
    RandomSource d(seed);
    dice = &d;
    // A second sequence for the store, derived from the same seed: the director's choices and the
    // draws do not disturb each other, yet one number replays both. It must be set before attach.
    random = std::make_shared<RandomSource>(seed * 7 + 1);
    attach();
    db::TournamentsCompanion c;
    c.status = int64_t(db::TournamentStatus::registrationOpen);
    c.rounds = std::optional<int64_t>(3);
    setTournament(c);
    // Between 4 and 12 teams, so both even and odd fields occur.
    const int n = 4 + d.nextInt(9);
    for (int i = 0; i < n; ++i) addOneTeam();
    QStringList trail;
    for (int i = 0; i < steps; ++i) {
      const auto before = results();
      QSet<QString> mayChange;
      trail << step(mayChange);
      const auto after = results();
      QStringList faults = checkWholeness(*db, *repo, QStringLiteral("t1"));
      // The loop walks the results from before the step, so newly entered ones are no fault; only
      // missing or altered ones are.
      for (const auto& [id, r] : before) {
        if (mayChange.contains(id)) continue;
        const auto it = after.find(id);
        if (it == after.end()) faults << QStringLiteral("result of %1 lost").arg(id);
        else if (!(it->second == r)) faults << QStringLiteral("result of %1 changed").arg(id);
      }
      // The day ends at its first fault, because later steps would build on a broken tournament.
      // The last eight steps are printed as the way there.
      if (!faults.isEmpty()) {
        ADD_FAILURE() << "system " << GetParam() << ", seed " << seed << " (KX_SEQ_SEED=" << seed << "), step " << i
                      << "\n  steps: "
                      << trail.mid(std::max<qsizetype>(0, trail.size() - 8)).join(QStringLiteral(" | ")).toStdString()
                      << "\n  faults: " << faults.join(QStringLiteral("\n          ")).toStdString();
        return;
      }
    }
  }
};

TEST_P(NothingLostSequences, EveryStepLeavesTheTournamentWhole) {
  const auto env = QProcessEnvironment::systemEnvironment();
  const int steps = env.value(QStringLiteral("KX_SEQ_STEPS"), QStringLiteral("150")).toInt();
  attach();
  addTournament(GetParam());
  // The given number is used as it stands, without the system's share added below, because failure
  // messages print the finished seed.
  if (env.contains(QStringLiteral("KX_SEQ_SEED"))) {
    runDay(env.value(QStringLiteral("KX_SEQ_SEED")).toULongLong(), steps);
    return;
  }
  // A few days per system, each in a fresh tournament of its own.
  for (uint64_t seed = 1; seed <= 3 && !HasFailure(); ++seed) {
    // Gives each system seeds of its own: code 2 runs 2001, 2002 and 2003.
    const uint64_t s = uint64_t(GetParam()) * 1000 + seed;
    // The tournament row stays and runDay resets its status and rounds. Matches, log, teams and
    // registrations must go, or the next day would begin with a draw already made.
    db->execute(QStringLiteral("DELETE FROM tournament_round_matches"));
    db->execute(QStringLiteral("DELETE FROM tournament_round_log"));
    db->execute(QStringLiteral("DELETE FROM tournament_teams"));
    db->execute(QStringLiteral("DELETE FROM tournament_players"));
    runDay(s, steps);
  }
}

// Every system of the table, in its order.
std::vector<int64_t> everySystem() {
  std::vector<int64_t> out;
  // Taken from the table itself, so a system added there gets its random days without a change
  // here.
  for (const auto& r : systemRows()) out.push_back(r.code);
  return out;
}

INSTANTIATE_TEST_SUITE_P(AllSystems, NothingLostSequences, ::testing::ValuesIn(everySystem()));

}  // namespace
}  // namespace kx::test
