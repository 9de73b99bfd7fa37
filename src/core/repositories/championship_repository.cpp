/*
 * Runs a championship from the group matches in phase 0 through the knockout phases. Results are
 * stored on the match rows; once every match of the latest phase has a winner, the next phase is
 * computed from them and inserted as new matches. Changing or deleting an earlier result removes
 * the later phases, because they were built on it. The tournament's roundPhase follows along: 1
 * when a round is drawn, 2 when it is announced, 0 after a removal. Who may enter or change
 * something is decided through an actor function registered per database.
 */
#include "core/repositories/championship_repository.h"

#include <QSet>
#include <algorithm>
#include <functional>
#include <map>

#include "core/db/display_names.h"
#include "core/db/tables/players.h"
#include "core/db/tables/tournament_directors.h"
#include "core/db/tables/tournament_players.h"
#include "core/db/tables/tournaments.h"
#include "core/db/tables/venue_lanes.h"
#include "core/db/tables/venues.h"
#include "core/repositories/championship_rights.h"
#include "core/repositories/games_repository.h"
#include "core/repositories/store_support.h"
#include "core/util/clock.h"
#include "core/util/errors.h"
#include "core/util/random_source.h"
#include "core/util/uuid.h"
#include "l10n/stored_text.h"
#include "l10n/texts/notice_texts.h"
#include "l10n/texts/turnier_run_texts.h"

namespace kx {

using namespace kx::db;

namespace {

// Holds one actor function for each database, with the address as the key. The map is created at
// first use, so it does not depend on the order in which other static objects are set up. An entry
// stays until setChampionshipActor is called with an empty function.
std::map<const AppDatabase*, std::function<ChampionshipActor()>>& actors() {
  static std::map<const AppDatabase*, std::function<ChampionshipActor()>> a;
  return a;
}

// Refuses unless the actor may manage the match's tournament, or (when
// `participantMay`) is one of its players.
void checkActor(AppDatabase& db, const TournamentMatch& m, bool participantMay) {
  if (participantMay) {
    const auto a = championshipActor(db);
    // The actor's player id is tested first because two empty optionals compare as equal: an actor
    // without a player would otherwise match a seat that is still empty.
    if (a && a->playerId && (m.playerAId == a->playerId || m.playerBId == a->playerId)) return;
  }
  // Reached by everyone who is not a player of the match, and by its players too when
  // participantMay is false.
  requireTournamentManager(db, m.tournamentId);
}
const QString kByTournament = QStringLiteral("tournament_id = ?");

// Turns a match row into the input for the next-round calculation. A missing leg counts as leg 1,
// missing scores and a missing slot as 0.
LegResult legOf(const TournamentMatch& m) {
  return {m.playerAId.value_or(QString()), m.playerBId.value_or(QString()), int(m.leg.value_or(1)),
          int(m.scoreA.value_or(0)),       int(m.scoreB.value_or(0)),       int(m.bracketSlot.value_or(0))};
}
}  // namespace

// Throws when the id is unknown, so the methods built on it can use the row without a further
// check.
TournamentMatch ChampionshipRepository::matchById(const QString& id) {
  auto m = db_.byId<TournamentMatch>(id);
  if (!m) throw StateError(QStringLiteral("no_element"));
  return *m;
}

std::vector<TournamentMatch> ChampionshipRepository::getMatches(const QString& tournamentId) {
  return db_.selectRows<TournamentMatch>(kByTournament, {tournamentId},
                                         QStringLiteral("phase ASC, group_no ASC, bracket_slot ASC"));
}

std::shared_ptr<Watch<std::vector<TournamentMatch>>> ChampionshipRepository::watchMatches(const QString& tournamentId) {
  return db_.watchRows<TournamentMatch>(kByTournament, {tournamentId},
                                        QStringLiteral("phase ASC, group_no ASC, bracket_slot ASC"));
}

// Computes the tables afresh from the stored matches at each call. Nothing is cached, so a
// corrected result shows up at once.
GroupTables ChampionshipRepository::groupStandings(const QString& tournamentId) {
  const auto players = db_.selectRows<TournamentPlayer>(kByTournament, {tournamentId});
  const auto matches = getMatches(tournamentId);
  const auto t = db_.byId<Tournament>(tournamentId);
  const int tieBreak = t ? int(t->tieBreak.value_or(0)) : 0;
  std::map<int, QStringList> members;
  // The groups come from the players, so a group without any result still gets a table. Players
  // without a group are left out.
  for (const auto& p : players)
    if (p.groupNo) members[int(*p.groupNo)] << p.playerId;
  std::map<int, std::vector<GroupMatchResult>> results;
  // Only decided group matches with both players and both scores count; open ones are not treated
  // as 0:0.
  for (const auto& m : matches)
    if (m.phase == 0 && m.winnerId && m.playerAId && m.playerBId && m.scoreA && m.scoreB && m.groupNo)
      results[int(*m.groupNo)].push_back({*m.playerAId, *m.playerBId, int(*m.scoreA), int(*m.scoreB)});
  GroupTables out;
  // The index operator adds an empty result list for a group that has none yet.
  for (const auto& [g, ids] : members) out[g] = ChampionshipLogic::standings(ids, results[g], tieBreak);
  return out;
}

// True only when the highest phase present between 0 and 3 is completely decided. With phases 0
// and 1 stored, one open match in phase 1 gives false, even if the groups are finished.
bool ChampionshipRepository::canAdvance(const std::vector<TournamentMatch>& matches) {
  if (matches.empty()) return false;
  int64_t current = -1;
  for (const auto& m : matches) {
    // Once a match of phase 4 or 5 exists there is no further round to draw, whatever its result.
    if (m.phase == 4 || m.phase == 5) return false;
    if (m.phase >= 0 && m.phase <= 3) current = std::max(current, m.phase);
  }
  if (current < 0) return false;
  bool any = false;
  for (const auto& m : matches)
    if (m.phase == current) {
      any = true;
      if (!m.winnerId) return false;
    }
  return any;
}

// Does nothing when the round is not finished. Matches and marker are written in one transaction,
// so roundPhase 1 does not appear without the matches that belong to it.
void ChampionshipRepository::startNextRoundDraw(const QString& tournamentId) {
  db_.transaction([&] {
    const auto matches = getMatches(tournamentId);
    if (matches.empty() || !canAdvance(matches)) return;
    const Timestamp now = Clock::instance().nowUtc();
    _maybeAdvance(tournamentId, matches.front().organizationId, now);
    TournamentsCompanion c;
    c.roundPhase = std::optional<int64_t>(1);
    c.updatedAt = now;
    db_.update(c, QStringLiteral("id = ?"), {tournamentId});
  });
}

// Second step after startNextRoundDraw: only the marker changes, the matches are already stored.
void ChampionshipRepository::announceDrawnRound(const QString& tournamentId) {
  TournamentsCompanion c;
  c.roundPhase = std::optional<int64_t>(2);
  c.updatedAt = Clock::instance().nowUtc();
  db_.update(c, QStringLiteral("id = ?"), {tournamentId});
}

// The order matters: announcing first would leave roundPhase at 1 after the draw.
void ChampionshipRepository::advanceToNextRound(const QString& tournamentId) {
  startNextRoundDraw(tournamentId);
  announceDrawnRound(tournamentId);
}

// Looks at what is stored and inserts a phase only if it has no matches yet, so a second call for
// the same state adds nothing.
void ChampionshipRepository::_maybeAdvance(const QString& tournamentId, const QString& organizationId,
                                           const Timestamp& now) {
  const auto matches = getMatches(tournamentId);
  std::map<int64_t, std::vector<TournamentMatch>> byPhase;
  for (const auto& m : matches) byPhase[m.phase].push_back(m);
  // A phase without matches is not complete. The explicit test is needed because all_of over an
  // empty list would yield true.
  auto complete = [&](int64_t ph) {
    auto it = byPhase.find(ph);
    if (it == byPhase.end() || it->second.empty()) return false;
    return std::all_of(it->second.begin(), it->second.end(), [](const auto& m) { return m.winnerId.has_value(); });
  };
  // The first knockout round may be phase 1 or phase 2, so either one being present means that it
  // has been drawn.
  if (complete(0) && !byPhase.count(1) && !byPhase.count(2)) {
    const auto tables = groupStandings(tournamentId);
    // Up to four groups send 8 players on, five or more send 16.
    const int qualifiers = tables.size() > 4 ? 16 : 8;
    const auto t = db_.byId<Tournament>(tournamentId);
    const int pattern = t ? int(t->finalRoundDrawPattern.value_or(0)) : 0;
    _insertKnockout(tournamentId, organizationId, now, ChampionshipLogic::seedFirstRound(tables, qualifiers, pattern));
    return;
  }
  // byPhase was read before the loop, so a round inserted here is not seen as complete in the same
  // pass. Older phases also pass the completeness test; they are stopped below because their
  // successor already exists.
  for (int64_t ph : {1, 2, 3}) {
    if (!complete(ph)) continue;
    std::vector<LegResult> legs;
    for (const auto& m : byPhase[ph]) legs.push_back(legOf(m));
    const auto next = ChampionshipLogic::nextRound(int(ph), legs);
    if (next.empty()) continue;
    bool exists = false;
    // The fixtures may belong to more than one phase. If even one of these phases already has
    // matches, none of them is inserted.
    for (const auto& f : next)
      if (byPhase.count(f.phase)) exists = true;
    if (!exists) _insertKnockout(tournamentId, organizationId, now, next);
  }
}

// Stores each fixture as an open match without scores, winner or group. The transaction makes the
// round appear as a whole or not at all.
void ChampionshipRepository::_insertKnockout(const QString& tournamentId, const QString& organizationId,
                                             const Timestamp& now, const std::vector<KnockoutFixture>& fixtures) {
  db_.transaction([&] {
    for (const auto& f : fixtures) {
      TournamentMatchesCompanion c;
      c.id = uuidV4();
      c.organizationId = organizationId;
      c.tournamentId = tournamentId;
      c.phase = int64_t(f.phase);
      c.playerAId = std::optional<QString>(f.a);
      c.playerBId = std::optional<QString>(f.b);
      c.bracketSlot = std::optional<int64_t>(f.slot);
      c.leg = std::optional<int64_t>(f.leg);
      c.createdAt = now;
      c.updatedAt = now;
      db_.insert(c);
    }
  });
}

// 13 applies when the tournament is unknown or has no target of its own.
int64_t ChampionshipRepository::_pointsToWin(const QString& tournamentId) {
  const auto t = db_.byId<Tournament>(tournamentId);
  return t && t->pointsToWin ? *t->pointsToWin : 13;
}

// Passing an empty function removes the entry; a later call for the same database replaces the
// earlier one.
void setChampionshipActor(const AppDatabase& db, std::function<ChampionshipActor()> actor) {
  if (actor) actors()[&db] = std::move(actor);
  else actors().erase(&db);
}

std::optional<ChampionshipActor> championshipActor(const AppDatabase& db) {
  const auto it = actors().find(&db);
  if (it == actors().end() || !it->second) return std::nullopt;
  // The function is called at each check, so a change of the signed-in user takes effect without
  // registering again.
  return it->second();
}

// The role check applies once an actor with a user is known. Roles 1 and 3 pass for every
// tournament, role 2 only with a director entry for this one; everyone else gets
// permission_denied.
void requireTournamentManager(AppDatabase& db, const QString& tournamentId) {
  const auto a = championshipActor(db);
  if (!a || !a->user) return;
  const int64_t role = a->user->role;
  if (role == 1 || role == 3) return;
  if (role == 2 && db.selectFirst<TournamentDirector>(QStringLiteral("tournament_id = ? AND user_id = ?"),
                                                      {tournamentId, a->user->id}))
    return;
  throw StateError(QStringLiteral("permission_denied"));
}

// Here a missing lane means "no lane". recordMatchResult reads the same value as "leave the lane
// as it is", so the stored lane has to be removed by a second update in the same transaction.
void recordMatchResultWithLane(ChampionshipRepository& repo, AppDatabase& db,
                               const std::optional<QString>& enteredByPlayerId, const QString& matchId, int64_t scoreA,
                               int64_t scoreB, const std::optional<QString>& laneId,
                               const std::optional<QString>& weather) {
  db.transaction([&] {
    repo.recordMatchResult(enteredByPlayerId, matchId, scoreA, scoreB, laneId, weather);
    if (!laneId) {
      TournamentMatchesCompanion c;
      // The field is assigned, with an empty value, which writes null. A field that is not
      // assigned keeps what is stored.
      c.laneId = std::optional<QString>();
      db.update(c, QStringLiteral("id = ?"), {matchId});
    }
  });
}

// Serves both the first entry and a later correction; whether the stored match already has a
// winner makes the difference.
void ChampionshipRepository::recordMatchResult(const std::optional<QString>& enteredByPlayerId, const QString& matchId,
                                               int64_t scoreA, int64_t scoreB, const std::optional<QString>& laneId,
                                               const std::optional<QString>& weather) {
  db_.transaction([&] {
    const TournamentMatch before = matchById(matchId);
    // The two players may enter the first result. Once a winner stands, only a manager may change
    // it.
    checkActor(db_, before, !before.winnerId);
    if (!before.playerAId || !before.playerBId) throw StateError(QStringLiteral("match_not_ready"));
    // The same score rule as ladder games: a draw or an off-target result
    // would give a winner the scores do not support.
    if (!GamesRepository::isValidScore(scoreA, scoreB, _pointsToWin(before.tournamentId)))
      throw StateError(QStringLiteral("invalid_score"));
    const Timestamp now = Clock::instance().nowUtc();
    // Only correct after the score check above, since equal scores would fall to player B. With
    // 13:7 the winner is player A.
    const QString winner = scoreA > scoreB ? *before.playerAId : *before.playerBId;
    TournamentMatchesCompanion c;
    c.scoreA = std::optional<int64_t>(scoreA);
    c.scoreB = std::optional<int64_t>(scoreB);
    c.winnerId = std::optional<QString>(winner);
    c.playedAt = std::optional<Timestamp>(now);
    c.updatedAt = now;
    // Lane and weather are written only when given, so a correction without them keeps the earlier
    // values.
    if (laneId) c.laneId = laneId;
    if (weather) c.weather = weather;
    db_.update(c, QStringLiteral("id = ?"), {matchId});
    // A correction removes all later phases, even if the winner stays the same, as the scores may
    // count for the next round too. A first entry leaves them alone. The phase is taken from the
    // row read before the update.
    if (before.winnerId) _teardownAfter(before.tournamentId, before.phase);
    _notifyResult(enteredByPlayerId, before, now, scoreA, scoreB, winner);
  });
}

// Both players must be set, as they are dereferenced without a test; recordMatchResult has made
// sure of that.
void ChampionshipRepository::_notifyResult(const std::optional<QString>& enteredBy, const TournamentMatch& m,
                                           const Timestamp& now, int64_t scoreA, int64_t scoreB,
                                           const QString& winnerId) {
  auto name = [&](const QString& id) {
    const auto p = db_.byId<Player>(id);
    return p ? PlayerDisplayName::displayName(*p) : QString();
  };
  const QString a = *m.playerAId, b = *m.playerBId;
  const QString nameA = name(a), nameB = name(b);
  const auto local = now.toLocal().fields();
  // Day and month are padded to two digits and the year to four, so 5 March 2026 gives
  // "05.03.2026".
  const QString date = QStringLiteral("%1.%2.%3")
                           .arg(local.day, 2, 10, QLatin1Char('0'))
                           .arg(local.month, 2, 10, QLatin1Char('0'))
                           .arg(local.year, 4, 10, QLatin1Char('0'));
  const QString time =
      QStringLiteral("%1:%2").arg(local.hour, 2, 10, QLatin1Char('0')).arg(local.minute, 2, 10, QLatin1Char('0'));
  // Stored as what they say, so that each player reads them in his own language.
  StoredLines lines;
  lines.add(texts::notices::versus, {nameA, nameB}).plain(QStringLiteral("\n\n"));
  lines.add(texts::notices::resultLine, {QString::number(scoreA), QString::number(scoreB)}).plain(QStringLiteral("\n"));
  lines.add(texts::notices::winnerLine, {winnerId == a ? nameA : nameB}).plain(QStringLiteral("\n"));
  lines.add(texts::notices::whenLine, {date, time});
  // The venue line appears only if the tournament names a venue that is found. With a known lane
  // it carries the lane's label as well.
  if (const auto t = db_.byId<Tournament>(m.tournamentId); t && t->venueId) {
    if (const auto v = db_.byId<Venue>(*t->venueId)) {
      const auto lane = m.laneId ? db_.byId<VenueLane>(*m.laneId) : std::nullopt;
      lines.plain(QStringLiteral("\n"));
      if (lane) lines.add(texts::notices::venueLaneLine, {v->name, lane->label});
      else lines.add(texts::notices::venueLine, {v->name});
    }
  }
  // Names the person who entered the result only if it was neither of the two players.
  if (enteredBy && *enteredBy != a && *enteredBy != b)
    lines.plain(QStringLiteral("\n")).add(texts::notices::enteredByLine, {name(*enteredBy)});
  const QString body = lines.stored();
  for (const QString& p : {a, b}) {
    // Whoever entered the result gets no notice of it. If player A did, only B is told; if a third
    // person did, or nobody is named, both are.
    if (enteredBy && *enteredBy == p) continue;
    store::insertNotice(db_, m.organizationId, p, m.tournamentId, 1, storedText(texts::turnierRun::resultNoticeTitle),
                        body, now);
  }
}

// Takes back scores, winner and time of play, while lane and weather stay. The match counts as
// open again, so its players may enter a new result, whereas deleting a standing one takes a
// manager.
void ChampionshipRepository::deleteMatchResult(const QString& matchId) {
  db_.transaction([&] {
    const TournamentMatch m = matchById(matchId);
    checkActor(db_, m, !m.winnerId);
    TournamentMatchesCompanion c;
    c.scoreA = std::optional<int64_t>();
    c.scoreB = std::optional<int64_t>();
    c.winnerId = std::optional<QString>();
    c.playedAt = std::optional<Timestamp>();
    c.updatedAt = Clock::instance().nowUtc();
    db_.update(c, QStringLiteral("id = ?"), {matchId});
    // Later phases rest on the winner just removed, so they go in the same transaction.
    _teardownAfter(m.tournamentId, m.phase);
  });
}

// Empties the results of whole phases but keeps their matches, except for those that the removal
// below deletes.
void ChampionshipRepository::clearPhaseResults(const QString& tournamentId, const std::vector<int64_t>& phases) {
  if (phases.empty()) return;
  db_.transaction([&] {
    const Timestamp now = Clock::instance().nowUtc();
    for (int64_t ph : phases) {
      TournamentMatchesCompanion c;
      c.scoreA = std::optional<int64_t>();
      c.scoreB = std::optional<int64_t>();
      c.winnerId = std::optional<QString>();
      c.playedAt = std::optional<Timestamp>();
      c.updatedAt = now;
      db_.update(c, QStringLiteral("tournament_id = ? AND phase = ?"), {tournamentId, ph});
    }
    // The lowest phase decides. For phases 2 and 3, everything after 2 is deleted, including the
    // matches of phase 3 that were only emptied a moment ago.
    _teardownAfter(tournamentId, *std::min_element(phases.begin(), phases.end()));
    _reopenIfEnded(tournamentId, now);
  });
}

// Deletes the matches after the given phase: for phase 1 these are phases 2 to 5. After 4 or 5
// there is nothing to delete, so the method returns and leaves roundPhase as it is.
void ChampionshipRepository::_teardownAfter(const QString& tournamentId, int64_t phase) {
  if (phase < 0 || phase > 3) return;
  db_.execute(QStringLiteral("DELETE FROM tournament_matches WHERE tournament_id = ?1 AND phase > ?2 AND phase <= 5"),
              {tournamentId, phase});
  TournamentsCompanion c;
  // The drawn round is gone, so its marker goes back to 0 and the next draw starts from the
  // beginning.
  c.roundPhase = std::optional<int64_t>(0);
  db_.update(c, QStringLiteral("id = ?"), {tournamentId});
}

// With results missing again, the tournament has to be running for them to be played. Statuses 0,
// 1, 2 and 6 are left as they are; all others change to running.
void ChampionshipRepository::_reopenIfEnded(const QString& tournamentId, const Timestamp& now) {
  const auto t = db_.byId<Tournament>(tournamentId);
  if (!t || t->status == 0 || t->status == 1 || t->status == 2 || t->status == 6) return;
  TournamentsCompanion c;
  c.status = int64_t(TournamentStatus::running);
  c.updatedAt = now;
  db_.update(c, QStringLiteral("id = ?"), {tournamentId});
}

// Gives random results to the open matches that pick accepts and returns the ids of those filled.
// Matches with a winner or an empty seat are passed over, so real results are not overwritten. No
// notices are written and no next round is drawn.
QStringList ChampionshipRepository::fillOpen(const QString& tournamentId,
                                             const std::function<bool(const TournamentMatch&)>& pick,
                                             const std::optional<QString>& weather) {
  QStringList filled;
  db_.transaction([&] {
    std::vector<TournamentMatch> open;
    for (const auto& m : getMatches(tournamentId))
      if (!m.winnerId && m.playerAId && m.playerBId && pick(m)) open.push_back(m);
    if (open.empty()) return;
    // A target below 1 leaves no loser score to draw; treat it as 1.
    const int64_t target = std::max<int64_t>(1, _pointsToWin(tournamentId));
    const Timestamp now = Clock::instance().nowUtc();
    RandomSource rng;
    for (const auto& m : open) {
      const bool aWins = rng.nextInt(2) == 0;
      // The winner gets exactly the target and the loser less than that, so there is no draw: with
      // a target of 13 the loser has 0 to 12.
      const int64_t loser = rng.nextInt(target);
      TournamentMatchesCompanion c;
      c.scoreA = std::optional<int64_t>(aWins ? target : loser);
      c.scoreB = std::optional<int64_t>(aWins ? loser : target);
      c.winnerId = std::optional<QString>(aWins ? *m.playerAId : *m.playerBId);
      if (weather) c.weather = weather;
      c.playedAt = std::optional<Timestamp>(now);
      c.updatedAt = now;
      db_.update(c, QStringLiteral("id = ?"), {m.id});
      filled << m.id;
    }
  });
  return filled;
}

QStringList ChampionshipRepository::fillGroupRandomResults(int64_t groupNo, const QString& tournamentId,
                                                           const std::optional<QString>& weather) {
  // Capturing by reference is enough because fillOpen uses the function only before it returns. A
  // match without a group does not equal any group number.
  return fillOpen(
      tournamentId, [&](const TournamentMatch& m) { return m.phase == 0 && m.groupNo == groupNo; }, weather);
}

QStringList ChampionshipRepository::fillPhaseRandomResults(const QString& tournamentId,
                                                           const std::vector<int64_t>& phases,
                                                           const std::optional<QString>& weather) {
  // Without phases nothing could match, so no transaction is opened.
  if (phases.empty()) return {};
  return fillOpen(
      tournamentId,
      [&](const TournamentMatch& m) { return std::find(phases.begin(), phases.end(), m.phase) != phases.end(); },
      weather);
}

// Exchanges two players throughout one phase, so all legs of their pairings change together. With
// A against B and C against D, swapping B and C gives A against C and B against D.
void ChampionshipRepository::swapKnockoutCompetitors(int64_t phase, const QString& x, const QString& y,
                                                     const QString& tournamentId) {
  if (x == y) return;
  db_.transaction([&] {
    const auto matches =
        db_.selectRows<TournamentMatch>(QStringLiteral("tournament_id = ? AND phase = ?"), {tournamentId, phase});
    if (matches.empty()) throw StateError(QStringLiteral("no_matches"));
    // Passing false keeps the players themselves out: only a manager may change the draw.
    checkActor(db_, matches.front(), false);
    // One match already played blocks the swap for the whole phase, and this is checked before the
    // first write.
    for (const auto& m : matches)
      if (m.winnerId || m.playedAt) throw StateError(QStringLiteral("round_started"));
    const Timestamp now = Clock::instance().nowUtc();
    // Each seat is mapped once from its old value. Replacing x by y in all rows and then y by x
    // would turn the first change back.
    auto swap = [&](const std::optional<QString>& v) -> std::optional<QString> {
      if (v == x) return y;
      if (v == y) return x;
      return v;
    };
    for (const auto& m : matches) {
      const auto a = swap(m.playerAId), b = swap(m.playerBId);
      // Matches without either player are not written, so their update time stays as it was.
      if (a == m.playerAId && b == m.playerBId) continue;
      TournamentMatchesCompanion c;
      c.playerAId = a;
      c.playerBId = b;
      c.updatedAt = now;
      db_.update(c, QStringLiteral("id = ?"), {m.id});
    }
  });
}

// Changes the sides of one match. The scores move along with the players: A 13, B 7 becomes B 7, A
// 13. The winner is stored as a player id and therefore stays right, and no later phase has to be
// removed.
void ChampionshipRepository::swapMatchPlayers(const QString& matchId) {
  db_.transaction([&] {
    const TournamentMatch m = matchById(matchId);
    checkActor(db_, m, !m.winnerId);
    if (!m.playerAId || !m.playerBId) throw StateError(QStringLiteral("match_not_ready"));
    TournamentMatchesCompanion c;
    c.playerAId = m.playerBId;
    c.playerBId = m.playerAId;
    c.scoreA = m.scoreB;
    c.scoreB = m.scoreA;
    c.updatedAt = Clock::instance().nowUtc();
    db_.update(c, QStringLiteral("id = ?"), {matchId});
  });
}

// Keeps one row per tournament and phase: updates it if it exists, inserts it otherwise. Both
// dates are written each time, so passing an empty one deletes the stored date.
void ChampionshipRepository::setPhaseDate(const QString& tournamentId, const QString& organizationId, int64_t phase,
                                          const std::optional<Timestamp>& start, const std::optional<Timestamp>& end) {
  const Timestamp now = Clock::instance().nowUtc();
  const auto row =
      db_.selectFirst<TournamentPhaseDate>(QStringLiteral("tournament_id = ? AND phase = ?"), {tournamentId, phase});
  TournamentPhaseDatesCompanion c;
  c.startAt = start;
  c.endAt = end;
  c.updatedAt = now;
  // Id, owner, phase and creation time are set only for a new row; an update leaves them
  // untouched.
  if (!row) {
    c.id = uuidV4();
    c.organizationId = organizationId;
    c.tournamentId = tournamentId;
    c.phase = phase;
    c.createdAt = now;
    db_.insert(c);
  } else {
    db_.update(c, QStringLiteral("id = ?"), {row->id});
  }
}

std::shared_ptr<Watch<PhaseDates>> ChampionshipRepository::watchPhaseDates(const QString& tournamentId) {
  // The map is rebuilt whenever the watch runs its query. A phase without a row has no entry,
  // while a phase with cleared dates has one with empty values.
  return db_.watch<PhaseDates>({QStringLiteral("tournament_phase_dates")}, [this, tournamentId] {
    PhaseDates out;
    for (const auto& r : db_.selectRows<TournamentPhaseDate>(kByTournament, {tournamentId}))
      out[r.phase] = {r.startAt, r.endAt};
    return out;
  });
}

}  // namespace kx
