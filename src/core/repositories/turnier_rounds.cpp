// Double knock-out rounds, round results and round administration.
#include <algorithm>

#include "core/repositories/store_support.h"
#include "core/turnier/system_table.h"
#include "core/repositories/turnier_repository.h"
#include "core/repositories/turnier_support.h"
#include "core/turnier/draw_structure.h"
#include "core/turnier/turnier_logic.h"
#include "core/util/json.h"
#include "core/util/errors.h"
#include "l10n/stored_text.h"
#include "l10n/texts/turnier_run_texts.h"
#include "l10n/texts/notice_texts.h"

namespace kx {

using namespace kx::db;
using namespace kx::turnier_detail;

namespace {

// A walkover (isWalkover) in SQL, of the tournament ?1: against a team that
// withdrew, stored as its winner's bye.
const QString kWalkover = QStringLiteral(
    "(team_b_id IN (SELECT id FROM tournament_teams WHERE tournament_id = ?1 AND waitlisted = 1 "
    "AND round_no IS NULL) AND winner_team_id = team_a_id AND lane_id IS NULL AND timer_started_at IS NULL "
    "AND score_b = (score_a + 1) / 2 AND played_at = created_at)");

}  // namespace

// ---- knock-out pieces -------------------------------------------------------------

std::optional<QString> TurnierRepository::_loserOf(const TournamentRoundMatch& m) { return plays::loserOf(m); }

std::optional<QString> TurnierRepository::_bracketChampion(const Matches& matches) {
  return plays::bracketChampion(matches);
}

// ---- results -----------------------------------------------------------------------

bool TurnierRepository::isLocked(const TournamentRoundMatch& m, const std::optional<Tournament>& t) {
  // An active match (a real match with a result or a started timer) of a
  // later round of the same draw, or of a stage built on this one, locks the
  // match. Asked of the database, so a result does not read every match.
  static const QString kActive =
      QStringLiteral(
          "SELECT COUNT(*) AS c FROM tournament_round_matches WHERE tournament_id = ?1 AND id <> ?2 "
          "AND team_b_id IS NOT NULL AND (winner_team_id IS NOT NULL OR timer_started_at IS NOT NULL) AND NOT ") +
      kWalkover + QStringLiteral(" AND ");
  // Poules and the double knock-out play their brackets first and bracket 0
  // last; the bracketed systems play bracket 0 first.
  static const QString kFinalStage = kActive + QStringLiteral("bracket = 0 AND round_no > ?3");
  // A bracket match in a system that plays its brackets first: later rounds of its own bracket
  // count, and so does bracket 0 at whatever round number, since the final stage follows every
  // bracket.
  static const QString kOwnBracketOrFinalStage =
      kActive + QStringLiteral("((bracket = ?4 AND round_no > ?3) OR bracket = 0)");
  // The mirror case for a bracket 0 match where bracket 0 comes first: the round number matters
  // only inside bracket 0, and an active match in another bracket locks it even in round 1.
  static const QString kPreliminaryOrBrackets =
      kActive + QStringLiteral("((bracket = 0 AND round_no > ?3) OR bracket <> 0)");
  static const QString kOwnBracket = kActive + QStringLiteral("bracket = ?4 AND round_no > ?3");
  // Without a tournament row the match is judged as if bracket 0 came first.
  const bool bracketFirst = t && systemRow(t->tournamentSystem).engine().bracketsBeforeFinalStage();
  // Positions must match the numbered parameters: ?1 tournament, ?2 the match itself, ?3 its
  // round, ?4 its bracket. The two queries for a bracket 0 match have no ?4, so they get the
  // shorter list.
  const SqlArgs args{m.tournamentId, m.id, m.roundNo};
  const SqlArgs withBracket{m.tournamentId, m.id, m.roundNo, m.bracket};
  // Example with brackets first: for a match of bracket 2, round 3, a started timer in bracket 2,
  // round 4 locks it, and so does a result in bracket 0, round 1. An active match in bracket 1
  // does not count here.
  const bool locked = bracketFirst ? (m.bracket == 0 ? store::count(db_, kFinalStage, args) > 0
                                                     : store::count(db_, kOwnBracketOrFinalStage, withBracket) > 0)
                                   : (m.bracket == 0 ? store::count(db_, kPreliminaryOrBrackets, args) > 0
                                                     : store::count(db_, kOwnBracket, withBracket) > 0);
  // The counts above settle most calls without loading the matches. Only an unlocked match of a
  // system with `bracketsApart` goes on to the costlier check, because its dependents may lie in a
  // bracket the queries did not look at.
  if (locked || !t || !systemRow(t->tournamentSystem).bracketsApart) return locked;
  // What was drawn from this match in another bracket (a loser who went on
  // in the losers' bracket) has results of its own.
  const auto all = getRoundMatches(t->id);
  const auto built = builtOnResult(*t, m, all);
  const QSet<QString> gone = withdrawnIds(t->id);
  return std::any_of(all.begin(), all.end(),
                     [&](const auto& x) { return built.contains(x.id) && isPlayedMatch(x, gone); });
}

// Follows the result of the single match `m` through `all`, where deleteRound follows a whole
// round's draw (BuiltOn::draw). A missing system or variant counts as 0.
QSet<QString> TurnierRepository::builtOnResult(const Tournament& t, const TournamentRoundMatch& m, const Matches& all) {
  return dependentMatches(all, t.tournamentSystem.value_or(0), t.variant.value_or(0) == TournamentVariant::supermelee,
                          QSet<QString>{m.id}, BuiltOn::result);
}

// Meant to run inside the caller's transaction, as it does for every caller here: the matches,
// their round teams and the tournament's phase have to change together. With no ids it returns at
// once and leaves even the phase and updatedAt alone.
void TurnierRepository::removeMatches(const QString& tournamentId, const QSet<QString>& ids, const Timestamp& at) {
  if (ids.isEmpty()) return;
  Json list = Json::array();
  for (const auto& id : ids) list.push_back(id.toStdString());
  // The ids travel as one JSON array in one bound parameter, so their number does not change the
  // statement or run into SQLite's limit on parameters.
  const QString json = QString::fromStdString(list.dump());
  db_.deleteWhere<TournamentRoundMatch>(QStringLiteral("tournament_id = ? AND id IN (SELECT value FROM json_each(?))"),
                                        {tournamentId, json});
  // A round none of whose matches is left takes its round teams along.
  static const QString kGone = QStringLiteral(
      "tournament_id = ?1 AND round_no IS NOT NULL AND round_no NOT IN "
      "(SELECT round_no FROM tournament_round_matches WHERE tournament_id = ?1)");
  // Has to follow the deletion of the matches, as the subquery looks at the rounds that still have
  // some. Teams without a round number belong to the whole tournament and are not touched.
  db_.deleteWhere<TournamentTeam>(kGone, {tournamentId});
  TournamentsCompanion tc;
  // The phase goes back to none after any removal, even when other rounds remain, so that it does
  // not go on describing a round that is gone.
  tc.roundPhase = std::optional<int64_t>(RoundPhase::none);
  tc.updatedAt = at;
  db_.update(tc, QStringLiteral("id = ?"), {tournamentId});
}

// Asked for one match and not for the system alone, as the engine may answer differently from
// match to match. In a supermelee nothing is drawn again automatically.
bool TurnierRepository::redrawsBuiltOn(const Tournament& t, const TournamentRoundMatch& m) {
  // Knock-out rounds follow from the winners alone: drawn again at once, as
  // the director would. Swiss-like rounds are paired anew by the director.
  return systemRow(t.tournamentSystem).engine().drawsFromWinners(m) &&
         t.variant.value_or(0) != TournamentVariant::supermelee;
}

// Enters a first result or corrects an earlier one. All checks stand before the first write, so a
// refused result changes nothing. After the write come, in this order, the removal of what was
// built on the old result, the notices, and the new draw.
void TurnierRepository::recordRoundResult(const QString& matchId, int64_t scoreA, int64_t scoreB,
                                          std::optional<QString> laneId, std::optional<QString> weather,
                                          std::optional<QString> enteredByPlayerId) {
  db_.transaction([&] {
    // This copy is read before the update and keeps the old winner; the comparisons further down
    // depend on that.
    const auto m = db_.byId<TournamentRoundMatch>(matchId);
    if (!m) throw StateError(QStringLiteral("match_not_found"));
    const auto t = db_.byId<Tournament>(m->tournamentId);
    if (isLocked(*m, t)) throw StateError(QStringLiteral("round_locked"));
    // A bye, or a match still waiting for one of its teams, takes no result.
    if (!m->teamAId || !m->teamBId) throw StateError(QStringLiteral("match_not_ready"));
    // The round's own points to win, as the result dialog checks them.
    const int64_t P = pointsToWinOf(t, m->roundNo);
    const auto params = t ? RoundParams::resolve(settingsOf(*t), m->roundNo) : RoundParams{};
    // A limit of zero or less counts as no time limit.
    const bool timeLimit = params.timeLimit && *params.timeLimit >= 1;
    // With the bump on, which is also the default, even a game ended by time must be entered with
    // the winner at the full points.
    const bool bump = t ? t->bumpToTargetOnTimeLimit.value_or(true) : true;
    bool valid;
    // Example with P = 13, a time limit and no bump: 9:7 is accepted here, 9:9 and 15:7 are
    // refused. 13:7 reaches the target and is checked by the other branch. With the bump on, 9:7
    // goes to the other branch too and is refused.
    if (timeLimit && !bump && scoreA != P && scoreB != P) {
      valid = scoreA >= 0 && scoreB >= 0 && scoreA != scoreB && scoreA < P && scoreB < P;
    } else {
      valid = scoreA >= 0 && scoreB >= 0 && scoreA != scoreB && std::max(scoreA, scoreB) == P &&
              std::min(scoreA, scoreB) < P;
    }
    if (!valid) throw StateError(QStringLiteral("invalid_score"));
    const Timestamp now = nowUtc();
    const QString winner = scoreA > scoreB ? *m->teamAId : *m->teamBId;
    // True as soon as the match had a result before, whether or not the new scores differ from the
    // old ones.
    const bool changed = m->winnerTeamId.has_value();
    const bool winnerChanged = changed && *m->winnerTeamId != winner;
    TournamentRoundMatchesCompanion c;
    c.scoreA = std::optional<int64_t>(scoreA);
    c.scoreB = std::optional<int64_t>(scoreB);
    c.winnerTeamId = std::optional<QString>(winner);
    // Lane and weather are written only when given; otherwise the match keeps what it has.
    if (laneId) c.laneId = laneId;
    if (weather) c.weather = weather;
    c.playedAt = std::optional<Timestamp>(now);
    c.updatedAt = now;
    db_.update(c, QStringLiteral("id = ?"), {matchId});
    // A changed result takes back what was drawn from it and not yet played:
    // rounds paired by the standings whenever a score changes, knock-out
    // rounds when the winner changes; those are drawn again at once.
    const bool byScores = t && systemRow(t->tournamentSystem).engine().pairsByScores(*m);
    bool redraw = false;
    // Example for a match whose next round follows from the winners: correcting 13:7 to 13:9
    // leaves that round alone, while 7:13 removes the matches built on it. Where rounds are paired
    // by scores, both corrections remove them. A first result has nothing to take back.
    if (t && (winnerChanged || (changed && byScores))) {
      const auto built = builtOnResult(*t, *m, getRoundMatches(m->tournamentId));
      removeMatches(m->tournamentId, built, now);
      // Only a draw that was really taken back is repeated, so entering a result never draws a
      // round that did not exist before.
      redraw = !built.isEmpty() && redrawsBuiltOn(*t, *m);
    }
    notifyResult(*m, scoreA, scoreB, winner, enteredByPlayerId, now);
    // Runs last, since the new pairings must be made from the stored result and without the
    // removed matches.
    if (redraw) generateNextRound(m->tournamentId, true);
  });
}

// Sends the result to the members of both teams and a second notice to a team that lost without a
// point. It stays silent when a side is empty or a team can no longer be found.
void TurnierRepository::notifyResult(const TournamentRoundMatch& m, int64_t scoreA, int64_t scoreB,
                                     const QString& winner, const std::optional<QString>& enteredBy,
                                     const Timestamp& at) {
  if (!m.teamAId || !m.teamBId) return;
  const auto teams = teamsWithMembers(m.tournamentId, QStringList{*m.teamAId, *m.teamBId});
  // These point into `teams`, so that vector must stay alive and unchanged to the end of the
  // method.
  const TurnierTeamWithMembers* a = nullptr;
  const TurnierTeamWithMembers* b = nullptr;
  for (const auto& tw : teams) {
    if (m.teamAId && tw.team.id == *m.teamAId) a = &tw;
    if (m.teamBId && tw.team.id == *m.teamBId) b = &tw;
  }
  if (!a || !b) return;
  const QString nameA = a->displayName();
  const QString nameB = b->displayName();
  const QString winnerName = winner == a->team.id ? nameA : nameB;
  // Stored as what it says, so that each player reads it in his own language.
  const QString body = storedText(
      texts::turnierRun::resultNoticeBody,
      {QString::number(m.roundNo), nameA, nameB, QString::number(scoreA), QString::number(scoreB), winnerName});
  // A player listed in both teams gets one notice, and whoever entered the result gets none.
  QStringList recipients;
  for (const auto* tw : {a, b})
    for (const auto& p : tw->members)
      if (!recipients.contains(p.id) && (!enteredBy || *enteredBy != p.id)) recipients << p.id;
  for (const auto& pid : recipients)
    store::insertNotice(db_, m.organizationId, pid, m.tournamentId, MessageKind::gameResult,
                        storedText(texts::turnierRun::resultNoticeTitle), body, at);
  const TurnierTeamWithMembers* loser = nullptr;
  const TurnierTeamWithMembers* other = nullptr;
  int64_t winnerScore = 0;
  // The winner needs at least one point. Example: 13:0 takes the second branch, so team B is the
  // loser and 13 the score quoted.
  if (scoreA == 0 && scoreB >= 1) {
    loser = a;
    other = b;
    winnerScore = scoreB;
  } else if (scoreB == 0 && scoreA >= 1) {
    loser = b;
    other = a;
    winnerScore = scoreA;
  }
  if (!loser) return;
  const QString fanny = storedText(texts::notices::fannyBody, {other->displayName(), QString::number(winnerScore)});
  // Here the person who entered the result is not left out: every member of the losing team is
  // told.
  for (const auto& p : loser->members)
    store::insertNotice(db_, m.organizationId, p.id, m.tournamentId, MessageKind::lostZeroThirteen,
                        storedText(texts::notices::fannyTitle), fanny, at);
}

// ---- round administration ------------------------------------------------------------

void TurnierRepository::reopenIfEnded(const QString& tournamentId, const Timestamp& at) {
  // Paused, completed and finished tournaments go back to running; any other status stays as it
  // is. Called when rounds are added, deleted or cleared, because there is then play left to do.
  const auto t = db_.byId<Tournament>(tournamentId);
  if (!t) return;
  if (t->status != TournamentStatus::paused && t->status != TournamentStatus::completed &&
      t->status != TournamentStatus::finished)
    return;
  TournamentsCompanion c;
  c.status = TournamentStatus::running;
  c.updatedAt = at;
  db_.update(c, QStringLiteral("id = ?"), {tournamentId});
}

namespace {
// The supermelee variant can change the answer for the same system, so both go into the lookup.
bool hasPlannedRounds(const Tournament& t) {
  return systemRow(t.tournamentSystem).plannedRounds(t.variant.value_or(0) == TournamentVariant::supermelee);
}
}  // namespace

// Returns the new number of planned rounds, or nothing when the tournament is missing or its
// system has no planned rounds. It only raises the plan; no round is drawn here.
std::optional<int64_t> TurnierRepository::extendByOneRound(const QString& tournamentId) {
  const Timestamp now = nowUtc();
  return db_.transaction([&]() -> std::optional<int64_t> {
    const auto t = db_.byId<Tournament>(tournamentId);
    if (!t || !hasPlannedRounds(*t)) return std::nullopt;
    const int64_t drawn = highestRound(getRoundMatches(tournamentId));
    const int64_t planned = t->rounds.value_or(drawn);
    // Counts on from whichever is larger. Planned 5 with 3 drawn gives 6; planned 3 with 4 drawn
    // gives 5; no plan with 3 drawn gives 4.
    const int64_t next = std::max(planned, drawn) + 1;
    TournamentsCompanion c;
    c.rounds = std::optional<int64_t>(next);
    c.updatedAt = now;
    db_.update(c, QStringLiteral("id = ?"), {tournamentId});
    reopenIfEnded(tournamentId, now);
    return next;
  });
}

std::optional<int64_t> TurnierRepository::shortenByOneRound(const QString& tournamentId) {
  const Timestamp now = nowUtc();
  return db_.transaction([&]() -> std::optional<int64_t> {
    const auto t = db_.byId<Tournament>(tournamentId);
    if (!t || !hasPlannedRounds(*t)) return std::nullopt;
    const int64_t drawn = highestRound(getRoundMatches(tournamentId));
    const int64_t planned = t->rounds.value_or(drawn);
    // The plan may not drop below the rounds already drawn, nor below 1. Planned 5 with 4 drawn
    // may become 4; planned 4 with 4 drawn is refused. Without a stored plan `planned` equals
    // `drawn`, so shortening is refused then as well.
    if (planned - 1 < std::max<int64_t>(drawn, 1)) throw StateError(QStringLiteral("cannot_shorten"));
    TournamentsCompanion c;
    c.rounds = std::optional<int64_t>(planned - 1);
    c.updatedAt = now;
    db_.update(c, QStringLiteral("id = ?"), {tournamentId});
    return planned - 1;
  });
}

void TurnierRepository::deleteRound(const QString& tournamentId, int64_t roundNo, std::optional<int64_t> bracket) {
  const Timestamp now = nowUtc();
  db_.transaction([&] {
    const auto t = db_.byId<Tournament>(tournamentId);
    if (!t) return;
    const bool supermelee = t->variant.value_or(0) == TournamentVariant::supermelee;
    // A fixed schedule keeps its rounds: taking one back takes back its results.
    if (systemRow(t->tournamentSystem).engine().fixedSchedule(supermelee)) {
      // The pairings stay in place here. The call makes its own lock check, so it can throw
      // "round_locked", and it reopens the tournament itself.
      clearRoundResults(tournamentId, roundNo);
      return;
    }
    const auto all = getRoundMatches(tournamentId);
    QSet<QString> seed;
    for (const auto& m : all)
      if (m.roundNo == roundNo && (!bracket || m.bracket == *bracket)) seed.insert(m.id);
    // A round that was never drawn changes nothing, not even the phase or the status.
    if (seed.isEmpty()) return;
    // Everything that depends on this round having been drawn, not only on its results. Example:
    // when round 4 was drawn from round 3, deleting round 3 takes both, but is refused once a
    // match of round 4 has been played.
    const auto built = dependentMatches(all, t->tournamentSystem.value_or(0), supermelee, seed, BuiltOn::draw);
    // What was played on top of this round is taken back first, on its own
    // (a walkover was not played: it goes with what it was drawn from).
    const QSet<QString> gone = withdrawnIds(tournamentId);
    for (const auto& m : all)
      if (built.contains(m.id) && isPlayedMatch(m, gone)) throw StateError(QStringLiteral("later_round_played"));
    removeMatches(tournamentId, seed | built, now);
    reopenIfEnded(tournamentId, now);
  });
}

// Exchanges two teams throughout one round, whether they sit in different matches, in the same one
// or in a bye. It is refused as soon as a real match of the round is decided; byes, which are
// decided from the start, do not count.
void TurnierRepository::swapRoundCompetitors(int64_t roundNo, const QString& firstTeamId, const QString& secondTeamId,
                                             const QString& tournamentId) {
  if (firstTeamId == secondTeamId) return;
  const Timestamp now = nowUtc();
  db_.transaction([&] {
    const auto ms = db_.selectRows<TournamentRoundMatch>(QStringLiteral("tournament_id = ? AND round_no = ?"),
                                                         {tournamentId, roundNo});
    if (ms.empty()) throw StateError(QStringLiteral("no_matches"));
    for (const auto& m : ms)
      if (isReal(m) && isDecided(m)) throw StateError(QStringLiteral("round_started"));
    // An empty side equals neither id and stays empty, so a bye remains a bye.
    auto swapped = [&](const std::optional<QString>& id) -> std::optional<QString> {
      if (id == firstTeamId) return secondTeamId;
      if (id == secondTeamId) return firstTeamId;
      return id;
    };
    // Each new row is worked out from the rows read at the start, so a team already moved is not
    // moved back by a later step.
    for (const auto& m : ms) {
      const auto a = swapped(m.teamAId);
      const auto b = swapped(m.teamBId);
      // Matches without either team are not written and keep their updatedAt.
      if (a == m.teamAId && b == m.teamBId) continue;
      TournamentRoundMatchesCompanion c;
      c.teamAId = a;
      c.teamBId = b;
      // A bye's win belongs to whoever now holds it.
      if (!m.teamBId && m.winnerTeamId) c.winnerTeamId = a;
      c.updatedAt = now;
      db_.update(c, QStringLiteral("id = ?"), {m.id});
    }
  });
}

// An empty `laneId` takes the lane away from the match. Nothing is checked here, neither the lock
// nor whether another match has the lane.
void TurnierRepository::setMatchLane(const QString& matchId, std::optional<QString> laneId) {
  TournamentRoundMatchesCompanion c;
  c.laneId = laneId;
  c.updatedAt = nowUtc();
  db_.update(c, QStringLiteral("id = ?"), {matchId});
}

// Changes the sides, not the outcome: the winner is stored by team id, so it stays right once the
// scores move along. A 13:7 for team A becomes a 7:13 with the same winner, now team B. Byes are
// left alone, since their one team has to stand on side A.
void TurnierRepository::swapMatchTeams(const QString& matchId) {
  const Timestamp now = nowUtc();
  db_.transaction([&] {
    const auto m = db_.byId<TournamentRoundMatch>(matchId);
    if (!m || !m->teamAId || !m->teamBId) return;
    TournamentRoundMatchesCompanion c;
    c.teamAId = m->teamBId;
    c.teamBId = m->teamAId;
    c.scoreA = m->scoreB;
    c.scoreB = m->scoreA;
    c.updatedAt = now;
    db_.update(c, QStringLiteral("id = ?"), {matchId});
  });
}

// Makes the match open again. Lane, weather and a started timer stay, as only the score, the
// winner and the time of play are emptied.
void TurnierRepository::clearMatchResult(const QString& matchId) {
  const Timestamp now = nowUtc();
  db_.transaction([&] {
    const auto m = db_.byId<TournamentRoundMatch>(matchId);
    // A walkover has no result to take back: its team withdrew.
    if (!m || !m->teamBId || isWalkover(*m, withdrawnIds(m->tournamentId))) return;
    const auto t = db_.byId<Tournament>(m->tournamentId);
    // Clearing undoes a result: the same lock as entering one.
    if (isLocked(*m, t)) throw StateError(QStringLiteral("round_locked"));
    TournamentRoundMatchesCompanion c;
    // An empty optional assigned to a field writes NULL, while a field that is never assigned
    // leaves its column alone. Dropping these lines would therefore keep the old result.
    c.scoreA = std::optional<int64_t>();
    c.scoreB = std::optional<int64_t>();
    c.winnerTeamId = std::optional<QString>();
    c.playedAt = std::optional<Timestamp>();
    c.updatedAt = now;
    db_.update(c, QStringLiteral("id = ?"), {matchId});
    // Nothing drawn from a result outlives it.
    if (t && m->winnerTeamId)
      removeMatches(m->tournamentId, builtOnResult(*t, *m, getRoundMatches(m->tournamentId)), now);
  });
}

// Gives each open match of the round a random result and leaves byes and decided matches alone. It
// writes the rows directly instead of through recordRoundResult, so no notices go out, and nothing
// has to be taken back because these matches had no result.
QStringList TurnierRepository::fillRoundRandomResults(const QString& tournamentId, int64_t roundNo,
                                                      std::optional<QString> weather) {
  const Timestamp now = nowUtc();
  QStringList filled;
  db_.transaction([&] {
    const auto ms = db_.selectRows<TournamentRoundMatch>(
        QStringLiteral("tournament_id = ? AND round_no = ? AND team_b_id IS NOT NULL AND winner_team_id IS NULL"),
        {tournamentId, roundNo});
    if (ms.empty()) return;
    // The same points to win the result entry accepts for this round.
    const int64_t P = pointsToWinOf(db_.byId<Tournament>(tournamentId), roundNo);
    RandomSource& r = rng();
    for (const auto& m : ms) {
      // The winner is drawn before the loser's score, and a seeded source gives the same results
      // only while this order stays. With P = 13 the loser gets 0 to 12, so there is no tie and
      // the score passes the checks of recordRoundResult.
      const bool aWins = r.nextInt(2) == 0;
      const int64_t loser = r.nextInt(P);
      TournamentRoundMatchesCompanion c;
      c.scoreA = std::optional<int64_t>(aWins ? P : loser);
      c.scoreB = std::optional<int64_t>(aWins ? loser : P);
      c.winnerTeamId = aWins ? m.teamAId : m.teamBId;
      if (weather) c.weather = weather;
      c.playedAt = std::optional<Timestamp>(now);
      c.updatedAt = now;
      db_.update(c, QStringLiteral("id = ?"), {m.id});
      filled << m.id;
    }
  });
  return filled;
}

// Works in two passes: first every played match of the round is checked and what depends on it is
// collected, then the dependents are removed and the results emptied. One locked match refuses the
// whole round before anything has been written.
void TurnierRepository::clearRoundResults(const QString& tournamentId, int64_t roundNo) {
  const Timestamp now = nowUtc();
  db_.transaction([&] {
    const auto t = db_.byId<Tournament>(tournamentId);
    if (!t) return;
    // The results go with what was drawn from them; what was played on them stays.
    const auto all = getRoundMatches(tournamentId);
    const QSet<QString> gone = withdrawnIds(tournamentId);
    QSet<QString> built;
    for (const auto& m : all) {
      if (m.roundNo != roundNo || !isPlayedMatch(m, gone) || !isDecided(m)) continue;
      // isLocked asks the database, so nothing may be removed until this loop has ended; otherwise
      // later matches would be judged against a half-cleared draw.
      if (isLocked(m, t)) throw StateError(QStringLiteral("round_locked"));
      built |= builtOnResult(*t, m, all);
    }
    removeMatches(tournamentId, built, now);
    TournamentRoundMatchesCompanion c;
    c.scoreA = std::optional<int64_t>();
    c.scoreB = std::optional<int64_t>();
    c.winnerTeamId = std::optional<QString>();
    c.playedAt = std::optional<Timestamp>();
    c.updatedAt = now;
    // Walkovers stay: their teams withdrew.
    for (const auto& m : all)
      if (m.roundNo == roundNo && m.teamBId && !isWalkover(m, gone)) db_.update(c, QStringLiteral("id = ?"), {m.id});
    reopenIfEnded(tournamentId, now);
  });
}

// Stores the settings of one round among the tournament's overrides. Reading and writing share a
// transaction, because the whole override value is written back and a change made in between would
// be lost. Results already entered are not checked against the new settings.
void TurnierRepository::setRoundParams(const QString& tournamentId, int64_t roundNo, const RoundParams& params) {
  const Timestamp now = nowUtc();
  db_.transaction([&] {
    const auto t = db_.byId<Tournament>(tournamentId);
    if (!t) return;
    TournamentsCompanion c;
    c.roundParams = RoundParams::upsertOverride(settingsOf(*t), roundNo, params);
    c.updatedAt = now;
    db_.update(c, QStringLiteral("id = ?"), {tournamentId});
  });
}

// Stamps every match of the round, in all brackets, with the same start, and starting again
// overwrites the earlier time. A running timer makes a real match active for isLocked, so from
// here on the results this round was built on can no longer be changed.
void TurnierRepository::startRoundTimer(const QString& tournamentId, int64_t roundNo) {
  const Timestamp now = nowUtc();
  TournamentRoundMatchesCompanion c;
  c.timerStartedAt = std::optional<Timestamp>(now);
  c.updatedAt = now;
  db_.update(c, QStringLiteral("tournament_id = ? AND round_no = ?"), {tournamentId, roundNo});
}

// Takes the start time back from the whole round. Matches without a result then no longer lock the
// earlier ones; those with a result still do.
void TurnierRepository::resetRoundTimer(const QString& tournamentId, int64_t roundNo) {
  TournamentRoundMatchesCompanion c;
  c.timerStartedAt = std::optional<Timestamp>();
  c.updatedAt = nowUtc();
  db_.update(c, QStringLiteral("tournament_id = ? AND round_no = ?"), {tournamentId, roundNo});
}

}  // namespace kx
