// Draws of team tournaments: round 1 and the next rounds, each drawn by the
// system's play through what the store offers it (pairings stored on lanes,
// the round log, names, the qualifying ranking), and the notices.
#include <algorithm>

#include "core/db/incremental_rows.h"
#include "core/db/tables/player_groups.h"
#include "core/db/tables/venue_lanes.h"
#include "core/repositories/store_support.h"
#include "core/repositories/turnier_repository.h"
#include "core/turnier/draw_structure.h"
#include "core/turnier/system_table.h"
#include "core/repositories/turnier_support.h"
#include "core/turnier/group_draw.h"
#include "core/turnier/lane_planning.h"
#include "core/turnier/turnier_logic.h"
#include "core/util/errors.h"
#include "core/util/uuid.h"
#include "l10n/stored_text.h"
#include "l10n/texts/messages_texts.h"
#include "l10n/texts/notice_texts.h"

namespace kx {

using namespace kx::db;
using namespace kx::turnier_detail;

namespace {

// QHash::value gives an empty string for an absent key, so one test covers both a team without a
// name and an unknown team. The id is shown then rather than a gap.
QString nameOr(const QHash<QString, QString>& names, const QString& id) {
  const QString n = names.value(id);
  return n.isEmpty() ? id : n;
}

// Byes are logged with kind 2, while the lines an engine writes itself get kind 0. A pairing with
// two teams adds nothing.
std::vector<DrawLogEntry> byeEntries(const std::vector<Pairing>& pairings,
                                     const std::function<QString(const QString&)>& nameOf) {
  std::vector<DrawLogEntry> out;
  for (const auto& p : pairings)
    if (p.isBye()) out.push_back({2, nameOf(p.a) + QStringLiteral(" erhält das Freilos.")});
  return out;
}

// A bye has no second team and so leaves no key. As a set, it holds a pair that met twice once.
QSet<QString> metPairsOf(const Matches& ms) {
  QSet<QString> out;
  for (const auto& m : ms)
    if (m.teamAId && m.teamBId) out.insert(TurnierLogic::pairKey(*m.teamAId, *m.teamBId));
  return out;
}

// Looking at team A is enough: withoutWithdrawn moves the team that is still in the tournament to
// the first place, and insertPairings stores that one as the winner.
QSet<QString> byeReceiversOf(const Matches& ms, const QSet<QString>& withdrawn) {
  // A walkover's winner had the round off, as with a bye.
  QSet<QString> out;
  for (const auto& m : ms)
    if (m.teamAId && (!m.teamBId || isWalkover(m, withdrawn))) out.insert(*m.teamAId);
  return out;
}

}  // namespace

// The returned function holds this repository's pointer and must not be kept longer than the
// repository. The cache sits behind a shared pointer because it has to outlive this call, and so
// that copies of the function fill one cache together.
std::function<QString(const QString&)> TurnierRepository::lazyTeamName(const QString& tournamentId) {
  // A Swiss log names only byes and repeat pairings: look up just those teams
  // (once each) instead of every team with all its players.
  auto cache = std::make_shared<QHash<QString, QString>>();
  return [this, tournamentId, cache](const QString& id) {
    auto it = cache->constFind(id);
    if (it == cache->constEnd()) {
      const auto found = teamsWithMembers(tournamentId, QStringList{id});
      // A team that is not found is cached as an empty string, so that a second question about it
      // does not go to the database again.
      it = cache->insert(id, found.empty() ? QString() : found.front().displayName());
    }
    return it->isEmpty() ? id : *it;
  };
}

// The target is resolved for one round and may differ between rounds, so callers pass the round
// they are drawing. Without a tournament it is 13.
int64_t TurnierRepository::pointsToWinOf(const std::optional<Tournament>& t, int64_t roundNo) {
  if (!t) return 13;
  return RoundParams::resolve(settingsOf(*t), roundNo).pointsToWin;
}

QStringList TurnierRepository::drawTeamIds(const QString& tournamentId) {
  // Waitlisted teams and the round teams of a supermêlée never enter a draw of fixed teams.
  QStringList ids;
  // A set round number marks a team made for a single round, whatever the number is. A waiting
  // flag that was never set counts as not waiting.
  for (const auto& t : getTeams(tournamentId))
    if (!t.roundNo && !t.waitlisted.value_or(false)) ids << t.id;
  return ids;
}

// ---- storage ---------------------------------------------------------------------

std::vector<TournamentRoundMatch> TurnierRepository::getRoundMatches(const QString& tournamentId) {
  // The games of one draw share their creation time, so that column cannot order them. The rowid
  // does, and gives them back in the order in which they were inserted.
  return db_.selectAs<TournamentRoundMatch>(
      QStringLiteral("SELECT * FROM tournament_round_matches WHERE tournament_id = ? "
                     "ORDER BY round_no ASC, created_at ASC, rowid ASC"),
      {tournamentId});
}

std::shared_ptr<Watch<std::vector<TournamentRoundMatch>>> TurnierRepository::watchRoundMatches(
    const QString& tournamentId) {
  // A result touches one row of the day's hundreds: only that one is read again.
  return watchRowsIncrementally<TournamentRoundMatch>(db_, QStringLiteral("tournament_id = ?"), {tournamentId},
                                                      {{QStringLiteral("round_no")}, {QStringLiteral("created_at")}});
}

std::shared_ptr<Watch<std::vector<TournamentRoundLogData>>> TurnierRepository::watchRoundLog(
    const QString& tournamentId) {
  // The sequence starts at 0 in each round, so it orders lines only within a round and has to come
  // second.
  return db_.watchRows<TournamentRoundLogData>(QStringLiteral("tournament_id = ?"), {tournamentId},
                                               QStringLiteral("round_no ASC, seq ASC"));
}

// Finds the cheapest lane for a game: 1000 for each of the two teams that has already played
// there, plus the games the lane has in this round. With lane X known to one team and empty (1000)
// and lane Y new to both with 3 games (3), Y is taken. A fresh lane therefore counts for more than
// an even load.
QString TurnierRepository::_pickLane(const QStringList& laneIds, const std::optional<QString>& teamA,
                                     const std::optional<QString>& teamB,
                                     const QHash<QString, QSet<QString>>& usedByTeam,
                                     const QHash<QString, int>& loadByLane) {
  // The start value is 2^30, far above a real cost, which is at most 2000 plus the lane's games.
  // The first lane looked at is therefore accepted.
  int64_t best = int64_t(1) << 30;
  QString kept;
  for (const auto& lane : laneIds) {
    int teams = 0;
    if (teamA && usedByTeam.value(*teamA).contains(lane)) ++teams;
    if (teamB && usedByTeam.value(*teamB).contains(lane)) ++teams;
    const int64_t cost = 1000 * int64_t(teams) + loadByLane.value(lane, 0);
    // Strictly less, so among equal costs the lane that comes first in the list wins. The shuffle
    // in drawLaneIds thereby decides between equal lanes.
    if (cost < best) {
      best = cost;
      kept = lane;
    }
  }
  // With no lanes at all the result is an empty string, which must not be stored as a lane.
  // insertPairings asks only when it has lanes.
  if (kept.isEmpty() && !laneIds.isEmpty()) return laneIds.first();
  return kept;
}

QSet<QString> TurnierRepository::withdrawnIds(const QString& tournamentId) {
  // A fixed team on the waiting list that has played withdrew (it is never drawn otherwise).
  QSet<QString> gone;
  // A waiting team that has never played is in the set too; drawTeamIds leaves it out, so it does
  // not come up in a draw of fixed teams. Round teams of a supermêlée are excluded by the missing
  // round number.
  db_.forEach(QStringLiteral("SELECT id FROM tournament_teams WHERE tournament_id = ? AND waitlisted = 1 "
                             "AND round_no IS NULL"),
              {tournamentId}, [&](const RowSource& src) {
                const SqlValue v = src.value(0);
                // get_if gives null when the column holds something other than text, and such a
                // row is passed over.
                if (const auto* id = std::get_if<QString>(&v)) gone.insert(*id);
              });
  return gone;
}

// Leaves pairings in which a withdrawn team, if one remains, stands second. With B withdrawn, A
// against B and B against A both become A against B when walkovers count, and a bye for A
// otherwise. A pairing of two withdrawn teams, or the bye of a withdrawn one, falls away.
std::vector<Pairing> TurnierRepository::withoutWithdrawn(const QSet<QString>& gone,
                                                         const std::vector<Pairing>& pairings, bool walkovers) {
  if (gone.isEmpty()) return pairings;
  std::vector<Pairing> out;
  for (const auto& p : pairings) {
    const bool aGone = gone.contains(p.a);
    const bool bGone = p.b && gone.contains(*p.b);
    if (!aGone && !bGone) out.push_back(p);
    else if (aGone && p.b && !bGone)
      out.push_back(Pairing{*p.b, walkovers ? std::optional<QString>(p.a) : std::nullopt});
    else if (!aGone) out.push_back(Pairing{p.a, walkovers ? p.b : std::nullopt});
  }
  return out;
}

// Turns drawn pairings into stored games in a fixed order: take out withdrawn teams, refuse a team
// drawn twice, then choose lanes and insert. The refusal throws before the first insert, so this
// call leaves no rows behind it. No transaction is opened here; the callers that draw a round
// provide it.
void TurnierRepository::insertPairings(const QString& tournamentId, const QString& organizationId, int64_t roundNo,
                                       const std::vector<Pairing>& drawn, const Timestamp& at,
                                       const QStringList& laneIds, int64_t pointsToWin, int64_t bracket) {
  // Where the loser's place counts (a tree, a poule), a withdrawn team's game
  // is a walkover it lost; elsewhere its opponent has the bye.
  const QSet<QString> gone = withdrawnIds(tournamentId);
  bool walkovers = false;
  if (!gone.isEmpty()) {
    const auto t = db_.byId<Tournament>(tournamentId);
    // The engine is asked with a game that carries nothing but its round and bracket, since that
    // is what is known before the games exist. Without a withdrawn team the question and the read
    // of the tournament are spared.
    PlayMatch probe;
    probe.roundNo = roundNo;
    probe.bracket = bracket;
    walkovers = t && systemRow(t->tournamentSystem).engine().drawsFromWinners(probe);
  }
  const std::vector<Pairing> pairings = withoutWithdrawn(gone, drawn, walkovers);
  const auto existing = getRoundMatches(tournamentId);
  // A draw never takes one team twice into a round of a bracket.
  QSet<QString> inRound;
  auto take = [&](const QString& id) {
    if (inRound.contains(id)) throw StateError(QStringLiteral("team_drawn_twice"));
    inRound.insert(id);
  };
  // The bracket has to match as well, so a team may have games of the same round in two brackets,
  // but not two in one.
  for (const auto& m : existing)
    if (m.roundNo == roundNo && m.bracket == bracket)
      for (const auto& id : {m.teamAId, m.teamBId})
        if (id) take(*id);
  for (const auto& p : pairings) {
    take(p.a);
    if (p.b) take(*p.b);
  }
  QHash<QString, QSet<QString>> used;
  QHash<QString, int> load;
  if (!laneIds.isEmpty()) {
    for (const auto& m : existing) {
      if (!m.laneId) continue;
      // This round's games fill the load and other rounds' games fill the lanes a team knows. The
      // bracket is not asked, because games of another bracket in the same round take up the same
      // lanes.
      if (m.roundNo == roundNo) {
        load[*m.laneId] += 1;
      } else {
        if (m.teamAId) used[*m.teamAId].insert(*m.laneId);
        if (m.teamBId) used[*m.teamBId].insert(*m.laneId);
      }
    }
  }
  // The score of a bye follows the round's target, so it is worked out once for all pairings of
  // this call.
  const ByeScore bye = byeScore(pointsToWin);
  for (const auto& p : pairings) {
    TournamentRoundMatchesCompanion c;
    c.id = uuidV4();
    c.organizationId = organizationId;
    c.tournamentId = tournamentId;
    c.roundNo = roundNo;
    c.bracket = bracket;
    c.teamAId = std::optional<QString>(p.a);
    c.teamBId = p.b;
    // A withdrawn team can stand only in second place after withoutWithdrawn, so looking at B is
    // enough.
    const bool walkover = p.b && gone.contains(*p.b);
    // Byes and walkovers are not played, so they take no lane and do not add to a lane's load.
    if (!p.isBye() && !walkover && !laneIds.isEmpty()) {
      const QString lane = _pickLane(laneIds, p.a, p.b, used, load);
      // Counted at once, so that the next pairing sees it. With four lanes L1 to L4, six games and
      // teams that have not played yet, the games go to L1, L2, L3, L4, L1, L2.
      load[lane] += 1;
      used[p.a].insert(lane);
      used[*p.b].insert(lane);
      c.laneId = std::optional<QString>(lane);
    }
    if (p.isBye() || walkover) {
      // A walkover is stored as its winner's bye: decided at the draw.
      c.scoreA = std::optional<int64_t>(bye.scoreA);
      c.scoreB = std::optional<int64_t>(bye.scoreB);
      c.winnerTeamId = std::optional<QString>(p.a);
      c.playedAt = std::optional<Timestamp>(at);
    }
    c.createdAt = at;
    c.updatedAt = at;
    db_.insert(c);
  }
}

// An empty list means that the games get no lane: the setting is off, no venue is chosen or no
// lane is left. Each call that finds lanes shuffles anew, so a draw that stores several times
// should keep one list, as both Draw classes do.
QStringList TurnierRepository::drawLaneIds(const Tournament& t, RandomSource& random) {
  if (!t.assignLanesOnDraw.value_or(false) || !t.venueId) return {};
  const QStringList named = parseLaneIds(t.laneIds);
  std::vector<QString> ids;
  for (const auto& lane :
       db_.selectRows<VenueLane>(QStringLiteral("venue_id = ?"), {*t.venueId}, QStringLiteral("sort_order ASC"))) {
    if (!isLaneActive(lane)) continue;
    // With no lanes named for the tournament, all active lanes of the venue take part; otherwise
    // just the named ones that are active.
    if (!named.isEmpty() && !named.contains(lane.id)) continue;
    ids.push_back(lane.id);
  }
  random.shuffle(ids);
  return QStringList(ids.begin(), ids.end());
}

// Numbers the lines from 0 in the order given. A second call for the same round would start at 0
// again, so the lines of a round belong in one call. An empty list writes nothing.
void TurnierRepository::writeRoundLog(const QString& tournamentId, const QString& organizationId, int64_t roundNo,
                                      const std::vector<DrawLogEntry>& entries, const Timestamp& at) {
  int64_t seq = 0;
  for (const auto& e : entries) {
    TournamentRoundLogCompanion c;
    c.id = uuidV4();
    c.organizationId = organizationId;
    c.tournamentId = tournamentId;
    c.roundNo = roundNo;
    c.seq = seq++;
    c.kind = int64_t(e.kind);
    c.message = e.text;
    c.createdAt = at;
    db_.insert(c);
  }
}

void TurnierRepository::clearRoundLog(const QString& tournamentId) {
  db_.deleteWhere<TournamentRoundLogData>(QStringLiteral("tournament_id = ?"), {tournamentId});
}

// Waiting players are included, so notices of a draw go to them too. drawSupermeleeRound reads the
// rows itself because it has to leave them out.
QStringList TurnierRepository::participantPlayerIds(const QString& tournamentId) {
  QStringList out;
  for (const auto& r : db_.selectRows<TournamentPlayer>(QStringLiteral("tournament_id = ?"), {tournamentId}))
    out << r.playerId;
  return out;
}

void TurnierRepository::notifyRoundDrawn(const Tournament& t, int64_t roundNo, const Timestamp& at) {
  // Stored as what it says, so that each player reads it in his own language.
  const QString body = storedText(texts::notices::roundDrawnBody, {QString::number(roundNo), store::quoted(t.name)});
  // One transaction for all notices of a draw (a savepoint inside the draw's own).
  db_.transaction([&] {
    for (const auto& pid : participantPlayerIds(t.id))
      store::insertNotice(db_, t.organizationId, pid, t.id, MessageKind::newRoundDrawn,
                          storedText(texts::messages::roundDrawn), body, at);
  });
}

// ---- supermêlée -------------------------------------------------------------------

bool TurnierRepository::drawSupermeleeRound(const Tournament& t, int64_t roundNo, RandomSource& random,
                                            const Timestamp& at) {
  // Forms new teams from the players who are not waiting, stores them for this round alone and
  // pairs them by what their players have met before.
  QStringList players;
  for (const auto& r : db_.selectRows<TournamentPlayer>(QStringLiteral("tournament_id = ?"), {t.id}))
    if (!r.waitlisted.value_or(false)) players << r.playerId;
  // Two teams of two are the least that can play. Below that the method gives up before anything
  // is written.
  if (players.size() < 4) return false;
  // A team size that is unset or 1 is raised to 2, while 3 stays 3.
  const int size = int(std::max<int64_t>(2, t.teamSize.value_or(1)));
  std::vector<QStringList> formed;
  if (t.keepGroupsTogether.value_or(false)) {
    std::vector<GroupNameRecord> groups;
    for (const auto& g : db_.selectRows<PlayerGroup>(QStringLiteral("organization_id = ?"), {t.organizationId}))
      groups.push_back({g.id, g.name});
    std::vector<GroupMembershipRecord> members;
    for (const auto& m : db_.selectRows<PlayerGroupMember>(QStringLiteral("organization_id = ?"), {t.organizationId}))
      members.push_back({m.groupId, m.playerId});
    // The random source is used up in this ordering. supermeleeTeams then gets none, as it has to
    // cut the teams from the order found here.
    const auto order = orderKeepingGroupsTogether(players, primaryGroupByPlayer(groups, members), random);
    formed = TurnierLogic::supermeleeTeams(order, size, nullptr);
  } else {
    formed = TurnierLogic::supermeleeTeams(players, size, &random);
  }
  // Read before the new teams are inserted: the list gives both the history of the players and the
  // number from which the new teams are counted on.
  const auto existing = getTeams(t.id);
  // Games name teams, but teams here last one round. To know who has met whom, each game has to be
  // traced back to its players.
  QHash<QString, QStringList> membersOf;
  for (const auto& tm : existing) membersOf.insert(tm.id, splitMemberIds(tm.memberIds));
  QSet<QString> byePlayers;
  QSet<QString> metPairs;
  for (const auto& m : getRoundMatches(t.id)) {
    const QStringList a = m.teamAId ? membersOf.value(*m.teamAId) : QStringList();
    // Without an opponent the players of team A had the round off. The loop must go on here, as
    // the lines below read the second team's id.
    if (!m.teamBId) {
      for (const auto& p : a) byePlayers.insert(p);
      continue;
    }
    const QStringList b = membersOf.value(*m.teamBId);
    // Each player of one side is paired with each of the other: two against two gives 4 keys,
    // three against three gives 9.
    for (const auto& x : a)
      for (const auto& y : b) metPairs.insert(TurnierLogic::pairKey(x, y));
  }
  std::vector<TeamOfPlayers> teams;
  // Numbers continue after the teams already stored: with 8 teams the next ones are 9, 10 and so
  // on.
  int64_t no = int64_t(existing.size());
  for (const auto& members : formed) {
    TournamentTeamsCompanion c;
    const QString id = uuidV4();
    c.id = id;
    c.organizationId = t.organizationId;
    c.tournamentId = t.id;
    c.teamNo = ++no;
    c.roundNo = std::optional<int64_t>(roundNo);
    c.memberIds = joinMemberIds(members);
    c.createdAt = at;
    c.updatedAt = at;
    db_.insert(c);
    // The id is kept beside the members, because the pairings must name stored teams while the
    // history is held by player.
    teams.push_back({members, id});
  }
  const auto pairings = TurnierLogic::supermeleePairings(teams, byePlayers, metPairs);
  insertPairings(t.id, t.organizationId, roundNo, pairings, at, drawLaneIds(t, random), pointsToWinOf(t, roundNo));
  return !pairings.empty();
}

// Forms teams and pairings from the players' ranking instead of by chance; randomness enters here
// only through the order of the lanes. Too few players or no matchups return false before a team
// is stored.
bool TurnierRepository::drawSupermeleeFormule4Round(const Tournament& t, int64_t roundNo, const Timestamp& at) {
  QStringList ranked;
  for (const auto& s : playerStandings(t.id)) ranked << s.id;
  if (ranked.size() < 4) return false;
  const int size = int(std::max<int64_t>(2, t.teamSize.value_or(1)));
  const auto matchups = TurnierLogic::supermeleeFormule4Round(ranked, size);
  if (matchups.empty()) return false;
  int64_t no = int64_t(getTeams(t.id).size());
  // Stores one round team and returns its id for the pairing. The counter is captured by
  // reference, so numbers run on from call to call.
  auto storeTeam = [&](const QStringList& members) {
    TournamentTeamsCompanion c;
    const QString id = uuidV4();
    c.id = id;
    c.organizationId = t.organizationId;
    c.tournamentId = t.id;
    c.teamNo = ++no;
    c.roundNo = std::optional<int64_t>(roundNo);
    c.memberIds = joinMemberIds(members);
    c.createdAt = at;
    c.updatedAt = at;
    db_.insert(c);
    return id;
  };
  std::vector<Pairing> pairings;
  for (const auto& mu : matchups) {
    Pairing p;
    p.a = storeTeam(mu.a);
    // A matchup without a second side stays a pairing with one team, which insertPairings stores
    // as a bye.
    if (mu.b) p.b = storeTeam(*mu.b);
    pairings.push_back(p);
  }
  insertPairings(t.id, t.organizationId, roundNo, pairings, at, drawLaneIds(t, rng()), pointsToWinOf(t, roundNo));
  return true;
}

// ---- round 1 ---------------------------------------------------------------------------

void TurnierRepository::generateFirstRound(const QString& tournamentId, RandomSource* random) {
  const auto t = db_.byId<Tournament>(tournamentId);
  if (!t) return;
  // A second call on a drawn tournament does nothing, and neither does one for an unknown id.
  // redraw has to delete the old games first for this reason.
  if (turnierIsDrawn(tournamentId)) return;
  // A caller's source is used if there is one, which lets the caller control the draw; otherwise
  // the repository's own.
  RandomSource& gen = random ? *random : rng();
  const Timestamp now = nowUtc();
  // The round, its log and its notices commit together: one write to disk
  // per draw, and a failure leaves no half-announced round.
  if (t->variant.value_or(0) == TournamentVariant::supermelee) {
    db_.transaction([&] {
      if (drawSupermeleeRound(*t, 1, gen, now)) notifyRoundDrawn(*t, 1, now);
    });
  } else {
    // One team alone has nobody to play, so nothing is stored, logged or announced.
    const QStringList ids = drawTeamIds(tournamentId);
    if (ids.size() < 2) return;
    const QStringList lanes = drawLaneIds(*t, gen);
    db_.transaction([&] {
      // Asked again inside the transaction, because the round may have been drawn between the
      // first check and this point. Without it two calls could both store a first round.
      if (turnierIsDrawn(tournamentId)) return;
      std::vector<DrawLogEntry> log;
      // What the system's engine draws round 1 with.
      class Draw final : public FirstRoundDraw {
       public:
        // Nearly all members are references to locals of this call, so the object must not be kept
        // after drawFirstRound returns. The name lookup is the exception and is moved in.
        Draw(TurnierRepository& repo, const Tournament& t, const QStringList& ids, RandomSource& gen,
             const Timestamp& now, const QStringList& lanes, std::vector<DrawLogEntry>& log,
             std::function<QString(const QString&)> names)
            : repo_(repo), t_(t), ids_(ids), gen_(gen), now_(now), lanes_(lanes), log_(log), names_(std::move(names)) {}
        const QStringList& teams() const override { return ids_; }
        RandomSource& random() override { return gen_; }
        // An engine may store more than one round or bracket here. The target is resolved for the
        // round being stored, not for round 1.
        void store(int64_t round, const std::vector<Pairing>& ps, int64_t bracket) override {
          repo_.insertPairings(t_.id, t_.organizationId, round, ps, now_, lanes_, pointsToWinOf(t_, round), bracket);
        }
        // Lines are collected and not written at once, so that the whole log gets one unbroken
        // sequence at the end.
        void log(const QString& line) override { log_.push_back({0, line}); }
        void logByes(const std::vector<Pairing>& ps) override {
          for (auto& e : byeEntries(ps, names_)) log_.push_back(e);
        }

       private:
        TurnierRepository& repo_;
        const Tournament& t_;
        const QStringList& ids_;
        RandomSource& gen_;
        const Timestamp& now_;
        const QStringList& lanes_;
        std::vector<DrawLogEntry>& log_;
        std::function<QString(const QString&)> names_;
      };
      Draw d(*this, *t, ids, gen, now, lanes, log, lazyTeamName(tournamentId));  // names looked up on first use
      systemRow(t->tournamentSystem).engine().drawFirstRound(d);
      // All lines go under round 1, also when the engine has stored later rounds in the same draw.
      writeRoundLog(t->id, t->organizationId, 1, log, now);
      // An engine may find nothing to store. Asking once more keeps the players from being told of
      // a round that does not exist.
      if (turnierIsDrawn(tournamentId)) notifyRoundDrawn(*t, 1, now);
    });
  }
}

// Throws when results exist, before anything is deleted. Games, round teams and log are then
// removed together and round 1 is drawn again.
void TurnierRepository::redraw(const QString& tournamentId) {
  if (turnierHasResults(tournamentId)) throw StateError(QStringLiteral("tournament_has_results"));
  db_.transaction([&] {
    db_.deleteWhere<TournamentRoundMatch>(QStringLiteral("tournament_id = ?"), {tournamentId});
    // Only teams made for a round go. Fixed teams have no round number and are needed for the new
    // draw.
    db_.deleteWhere<TournamentTeam>(QStringLiteral("tournament_id = ? AND round_no IS NOT NULL"), {tournamentId});
    clearRoundLog(tournamentId);
  });
  generateFirstRound(tournamentId, nullptr);
}

// Removes the same rows as redraw and under the same condition, but draws nothing and sets the
// phase back to none.
void TurnierRepository::clearDraw(const QString& tournamentId) {
  if (turnierHasResults(tournamentId)) throw StateError(QStringLiteral("tournament_has_results"));
  db_.transaction([&] {
    db_.deleteWhere<TournamentRoundMatch>(QStringLiteral("tournament_id = ?"), {tournamentId});
    db_.deleteWhere<TournamentTeam>(QStringLiteral("tournament_id = ? AND round_no IS NOT NULL"), {tournamentId});
    clearRoundLog(tournamentId);
    TournamentsCompanion c;
    c.roundPhase = std::optional<int64_t>(RoundPhase::none);
    db_.update(c, QStringLiteral("id = ?"), {tournamentId});
  });
}

// ---- next rounds --------------------------------------------------------------------------

std::optional<int64_t> TurnierRepository::swissLikeRound(const Tournament& t, const Matches& matches, int64_t roundNo,
                                                         bool formule4, bool buchholz, bool writeLog,
                                                         const Timestamp& at) {
  // Ranks the fixed teams by the games handed in, pairs them and stores the round. The games must
  // be those from before this draw, since met pairs, byes and the ranking are all taken from them.
  const QStringList ids = drawTeamIds(t.id);
  const auto met = metPairsOf(matches);
  const QSet<QString> gone = withdrawnIds(t.id);
  const auto byes = byeReceiversOf(matches, gone);
  const auto played = _playedFrom(matches, gone);
  const int pointsWin = int(t.pointsWin.value_or(1));
  std::vector<Pairing> pairings;
  // A setting that was never made counts as true, so double byes and repeat pairings are avoided
  // unless someone has switched that off.
  const bool avoidDouble = t.swissAvoidDoubleByes.value_or(true);
  const bool avoidRepeats = t.swissAvoidRepeats.value_or(true);
  const int pattern = int(t.swissPairingPattern.value_or(0));
  if (formule4) {
    // This way of pairing takes neither the Swiss switches nor a random source.
    pairings = TurnierLogic::formule4NextRound(met, TurnierLogic::standings(ids, played, pointsWin, 1), byes);
  } else {
    auto rows = TurnierLogic::standings(ids, played, pointsWin, 0);
    // Buchholz values have to be in the rows before the sort, so that the comparison can use them.
    // The stable sort leaves teams that compare equal in the order standings gave them.
    if (buchholz) TurnierLogic::applyBuchholz(rows, played);
    std::stable_sort(rows.begin(), rows.end(),
                     [](const TeamStats& x, const TeamStats& y) { return TurnierLogic::compareSwiss(x, y) < 0; });
    pairings = TurnierLogic::swissNextRound(avoidDouble, avoidRepeats, pattern, met, rows, byes, &rng());
  }
  // No pairings means no round. The caller learns it from the empty result, and nothing has been
  // stored or logged.
  if (pairings.empty()) return std::nullopt;
  insertPairings(t.id, t.organizationId, roundNo, pairings, at, drawLaneIds(t, rng()),
                 pointsToWinOf(std::optional<Tournament>(t), roundNo));
  // The met pairs and byes still describe the time before this round, although its games are
  // already stored. Read anew, they would make every pairing look like a repeat.
  if (writeLog)
    writeRoundLog(
        t.id, t.organizationId, roundNo,
        TurnierLogic::describeSwissDraw(avoidDouble, avoidRepeats, pairings, pattern, met, byes, lazyTeamName(t.id)),
        at);
  return roundNo;
}

// Gives the drawn round's number, or nothing if there was none to draw. The engine decides which
// kind of round it is and calls back into the Draw object, which reads and stores through this
// repository.
std::optional<int64_t> TurnierRepository::generateNextRound(const QString& tournamentId, bool announce) {
  const auto t = db_.byId<Tournament>(tournamentId);
  if (!t) return std::nullopt;
  const int64_t system = t->tournamentSystem.value_or(0);
  const bool supermelee = t->variant.value_or(0) == TournamentVariant::supermelee;
  const Play& play = systemRow(system).engine();
  // A round robin has all its pairings from the start.
  if (play.fixedSchedule(supermelee)) return std::nullopt;
  const Timestamp now = nowUtc();
  // What the system's engine draws the next round with.
  class Draw final : public NextRoundDraw {
   public:
    // Holds references to the tournament, the games and the time of the running call, so it lives
    // no longer than the draw function below.
    Draw(TurnierRepository& repo, const Tournament& t, const Matches& matches, bool supermelee, int64_t system,
         const Timestamp& now)
        : repo_(repo), t_(t), matches_(matches), supermelee_(supermelee), system_(system), now_(now) {}
    const PlayMatches& matches() const override { return matches_; }
    bool supermelee() const override { return supermelee_; }
    // The tournament's own number of rounds wins over the engine's: with 3 set and 5 handed in the
    // answer is 3, with none set it is 5.
    int64_t plannedRounds(int64_t last) const override { return t_.rounds.value_or(last); }
    std::optional<int64_t> supermeleeRound(int64_t round, bool formule4) override {
      const bool ok = formule4 ? repo_.drawSupermeleeFormule4Round(t_, round, now_)
                               : repo_.drawSupermeleeRound(t_, round, repo_.rng(), now_);
      return ok ? std::optional<int64_t>(round) : std::nullopt;
    }
    std::optional<int64_t> swissLikeRound(int64_t round, bool formule4) override {
      // The Swiss round writes a log and the Formule 4 round does not. Buchholz is passed as true
      // for both, but the Formule 4 branch does not read it.
      return repo_.swissLikeRound(t_, matches_, round, formule4, true, !formule4, now_);
    }
    std::optional<int64_t> qualifyingRound(int64_t round) override {
      // Unlike the plain Swiss round, whether Buchholz counts depends here on the system and the
      // tournament's setting, and no log is written.
      return repo_.swissLikeRound(t_, matches_, round, false, systemRow(system_).buchholzOn(t_.swissBuchholz), false,
                                  now_);
    }
    // Ranks the teams after the qualifying games and lets the system's split row cut the ranking
    // into brackets. A system without such a row throws.
    std::vector<QStringList> splitBrackets() override {
      const SystemRow& row = systemRow(system_);
      const SplitRow* split = row.splitRow();
      if (!split) throw StateError(QStringLiteral("unknown_tournament_system"));
      const bool buchholz = row.buchholzOn(t_.swissBuchholz);
      const QStringList ids = repo_.drawTeamIds(t_.id);
      // Games of bracket 0 alone count, so results from brackets already split off cannot change
      // the ranking.
      const auto played = _playedFrom(ofBracket(matches_, 0), repo_.withdrawnIds(t_.id));
      auto rows = TurnierLogic::standings(ids, played, int(t_.pointsWin.value_or(1)), 0);
      if (buchholz) TurnierLogic::applyBuchholz(rows, played);
      QStringList ranked;
      // The tie-break setting comes in here, after the Buchholz values are in the rows. An unset
      // one counts as 0.
      for (const auto& r : TurnierLogic::sortStandings(rows, played, buchholz, int(t_.tieBreak.value_or(0))))
        ranked << r.id;
      return split->brackets(ranked);
    }
    QString splitTitle() const override {
      const SplitRow* split = systemRow(system_).splitRow();
      return split ? split->logTitle : QString();
    }

    const QStringList& lanes() override {
      // Drawn on first use and then kept, so that several brackets stored in one draw share one
      // shuffled order. A draw that stores nothing through here does not shuffle for it.
      if (!lanes_) lanes_ = repo_.drawLaneIds(t_, repo_.rng());
      return *lanes_;
    }
    void store(int64_t round, const std::vector<Pairing>& pairings, int64_t bracket) override {
      repo_.insertPairings(t_.id, t_.organizationId, round, pairings, now_, lanes(), pointsToWinOf(t_, round), bracket);
    }
    // Reads afresh and so includes what this draw has just stored, while matches() stays at the
    // state before the draw.
    PlayMatches stored() override { return repo_.getRoundMatches(t_.id); }
    void log(int64_t round, const QStringList& lines) override {
      std::vector<DrawLogEntry> entries;
      for (const auto& line : lines) entries.push_back({0, line});
      repo_.writeRoundLog(t_.id, t_.organizationId, round, entries, now_);
    }
    QString teamName(const QString& id) override {
      // Reads all names at the first question and keeps them, where lazyTeamName looks up one team
      // at a time.
      if (!names_) names_ = repo_.teamNames(t_.id);
      return nameOr(*names_, id);
    }

   private:
    TurnierRepository& repo_;
    const Tournament& t_;
    const Matches& matches_;
    bool supermelee_;
    int64_t system_;
    const Timestamp& now_;
    std::optional<QStringList> lanes_;
    std::optional<QHash<QString, QString>> names_;
  };
  auto draw = [&]() -> std::optional<int64_t> {
    const auto matches = getRoundMatches(tournamentId);
    // A next round needs a first one. With no games stored there is nothing to continue from, and
    // generateFirstRound is the way in.
    if (matches.empty()) return std::nullopt;
    Draw d(*this, *t, matches, supermelee, system, now);
    return play.drawNextRound(d);
  };
  // Round, phase and notices in one transaction: a single commit per draw.
  return db_.transaction([&]() -> std::optional<int64_t> {
    // The games are read inside the transaction too, so the round is built on the same state it is
    // written to.
    const auto drawn = draw();
    // Without a round the phase stays as it was and no notice goes out.
    if (!drawn) return std::nullopt;
    TournamentsCompanion c;
    // An unannounced round is marked as still being drawn; announceDrawnRound moves it on later.
    c.roundPhase = std::optional<int64_t>(announce ? RoundPhase::drawAnnounced : RoundPhase::drawInProgress);
    c.updatedAt = now;
    db_.update(c, QStringLiteral("id = ?"), {tournamentId});
    if (announce) notifyRoundDrawn(*t, *drawn, now);
    return drawn;
  });
}

// Draws and stores the round but sends no notices. announceDrawnRound follows once the draw may be
// made known.
std::optional<int64_t> TurnierRepository::startNextRoundDraw(const QString& tournamentId) {
  return generateNextRound(tournamentId, false);
}

std::optional<int64_t> TurnierRepository::announceDrawnRound(const QString& tournamentId) {
  const auto t = db_.byId<Tournament>(tournamentId);
  if (!t) return std::nullopt;
  // The round to announce is not handed over: it is the highest one stored, so announce a round
  // before drawing the next. 0 means that there are no games.
  const int64_t m = highestRound(getRoundMatches(tournamentId));
  if (m == 0) return std::nullopt;
  const Timestamp now = nowUtc();
  // Phase and notices commit together, so the round is not marked as announced while its notices
  // are missing.
  db_.transaction([&] {
    TournamentsCompanion c;
    c.roundPhase = std::optional<int64_t>(RoundPhase::drawAnnounced);
    c.updatedAt = now;
    db_.update(c, QStringLiteral("id = ?"), {tournamentId});
    notifyRoundDrawn(*t, m, now);
  });
  return m;
}

// Passes on both the rounds planned for this tournament and those the system has by default, and
// leaves it to the engine to weigh them. Without games the answer is false, as the next round is
// not the first.
bool TurnierRepository::canAdvance(const Matches& matches, int64_t system, std::optional<int64_t> plannedRounds,
                                   int64_t variant) {
  if (matches.empty()) return false;
  const auto& row = systemRow(system);
  const bool supermelee = variant == TournamentVariant::supermelee;
  return row.engine().canAdvance(matches, supermelee, plannedRounds, row.plannedRounds(supermelee));
}

// For the same arguments this and canAdvance are never both true, because a tournament that can go
// on is not over. Both are false without games, and also while the engine finds the games not yet
// complete.
bool TurnierRepository::isComplete(const Matches& matches, int64_t system, std::optional<int64_t> plannedRounds,
                                   int64_t variant) {
  if (matches.empty()) return false;
  if (canAdvance(matches, system, plannedRounds, variant)) return false;
  return systemRow(system).engine().complete(matches);
}

// ---- poules ------------------------------------------------------------------------------------

std::optional<std::pair<QString, std::optional<QString>>> TurnierRepository::_pouleQualifiers(const Matches& poule) {
  // The two optionals in the result say different things: nothing at all, or a first team for
  // which the second is still missing. Test the outer one before reading the pair.
  return plays::pouleQualifiers(poule);
}

}  // namespace kx
