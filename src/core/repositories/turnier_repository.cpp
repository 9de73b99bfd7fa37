/*
 * Stores and reads a tournament's teams and player registrations, and turns its stored matches
 * into team and player rankings. A player belongs to a team in one of two ways: the registration
 * row carries a team id, or the team row holds its own comma-separated member list, which wins
 * when it is not blank. Reads join both forms into teams with members, and writes that change
 * members have to respect the same rule. Multi-step changes run inside one database transaction,
 * with checks and number lookups made on the same state as the writes. Match rows act as a gate: a
 * decided match between two teams blocks edits to a team, and any match of its own turns a team's
 * withdrawal from a deletion into a walkover. Rankings are recomputed from the stored matches on
 * every call.
 */
#include "core/repositories/turnier_repository.h"

#include <algorithm>

#include "core/turnier/system_table.h"
#include "core/db/display_names.h"
#include "core/repositories/store_support.h"
#include "core/repositories/turnier_support.h"
#include "core/turnier/draw_structure.h"
#include "core/turnier/team_ranking.h"
#include "core/turnier/turnier_logic.h"
#include "core/util/errors.h"
#include "core/util/json.h"
#include "core/util/uuid.h"

namespace kx {

using namespace kx::db;
using namespace kx::turnier_detail;

// Falls back in steps: the trimmed name, then the members' names joined with " / ", then the
// number. A team numbered 4 with a blank name and no members shows as "Team 4". Members have to be
// loaded first, or an unnamed team with players also ends up with its number.
QString TurnierTeamWithMembers::displayName() const {
  const QString name = team.name.value_or(QString()).trimmed();
  if (!name.isEmpty()) return name;
  if (members.empty()) return QStringLiteral("Team ") + QString::number(team.teamNo);
  QStringList names;
  for (const auto& p : members) names << PlayerDisplayName::displayName(p);
  return names.join(QStringLiteral(" / "));
}

// The random source may be null here; rng() then creates one on first use. Passing one in lets the
// caller control the shuffle in formRandomTeams.
TurnierRepository::TurnierRepository(AppDatabase& db, std::shared_ptr<RandomSource> random)
    : db_(db), random_(std::move(random)) {}

// Creates the generator once and keeps it, so later draws continue the same sequence instead of
// starting a new one.
RandomSource& TurnierRepository::rng() {
  if (!random_) random_ = std::make_shared<RandomSource>();
  return *random_;
}

// ---- team queries ----------------------------------------------------------

std::shared_ptr<Watch<std::vector<TournamentTeam>>> TurnierRepository::watchTeams(const QString& tournamentId) {
  return db_.watchRows<TournamentTeam>(QStringLiteral("tournament_id = ?"), {tournamentId},
                                       QStringLiteral("team_no ASC"));
}

// Returns waitlisted teams and teams bound to a single round as well; callers that want only fixed
// or active teams filter on roundNo and waitlisted themselves.
std::vector<TournamentTeam> TurnierRepository::getTeams(const QString& tournamentId) {
  return db_.selectRows<TournamentTeam>(QStringLiteral("tournament_id = ?"), {tournamentId},
                                        QStringLiteral("team_no ASC"));
}

std::vector<TurnierTeamWithMembers> TurnierRepository::getTeamsWithMembers(const QString& tournamentId) {
  return teamsWithMembers(tournamentId, getTeams(tournamentId), std::nullopt);
}

// Loads just the named teams. The result is ordered by team number, not by the order of teamIds,
// and ids unknown to this tournament are simply absent.
std::vector<TurnierTeamWithMembers> TurnierRepository::teamsWithMembers(const QString& tournamentId,
                                                                        const QStringList& teamIds) {
  // The ids travel as one JSON array that json_each unpacks in SQL, so a single bound parameter
  // serves a list of any length. An empty list becomes "[]" and selects no team.
  Json ids = Json::array();
  for (const auto& id : teamIds) ids.push_back(id.toStdString());
  const auto teams =
      db_.selectRows<TournamentTeam>(QStringLiteral("tournament_id = ? AND id IN (SELECT value FROM json_each(?))"),
                                     {tournamentId, QString::fromStdString(ids.dump())}, QStringLiteral("team_no ASC"));
  return teamsWithMembers(tournamentId, teams, teamIds);
}

std::vector<TurnierTeamWithMembers> TurnierRepository::teamsWithMembers(const QString& tournamentId,
                                                                        const std::vector<TournamentTeam>& teams,
                                                                        const std::optional<QStringList>& only) {
  // One pass over the tournament's registrations joined with their players;
  // with `only`, just the rows those teams can use (their registrations and
  // the players their member lists name), so a single result does not read
  // every player of a large field.
  static const QString kAll = QStringLiteral(
      "SELECT p.*, tp.team_id AS kx_member_team FROM tournament_players tp INNER JOIN players p ON p.id = tp.player_id "
      "WHERE tp.tournament_id = ?1");
  // The second half of the OR is needed for teams with a member list: their players' registrations
  // may carry another team id or none, so a filter on team_id alone would miss them.
  static const QString kSome = QStringLiteral(
      "SELECT p.*, tp.team_id AS kx_member_team FROM tournament_players tp INNER JOIN players p ON p.id = tp.player_id "
      "WHERE tp.tournament_id = ?1 AND (tp.team_id IN (SELECT value FROM json_each(?2)) "
      "OR tp.player_id IN (SELECT value FROM json_each(?3)))");
  // The order of the arguments must match the numbered placeholders: ?1 is the tournament, and
  // only the narrower query has ?2 for team ids and ?3 for player ids.
  SqlArgs args{tournamentId};
  if (only) {
    Json teamIds = Json::array();
    for (const auto& id : *only) teamIds.push_back(id.toStdString());
    Json memberIds = Json::array();
    for (const auto& t : teams)
      if (t.memberIds)
        for (const auto& id : t.memberIds->split(QLatin1Char(','))) memberIds.push_back(id.trimmed().toStdString());
    args.push_back(QString::fromStdString(teamIds.dump()));
    args.push_back(QString::fromStdString(memberIds.dump()));
  }
  std::vector<Player> players;
  // Both lookups hold indexes into players rather than pointers, because the vector keeps growing
  // while rows are read and may move its elements.
  QHash<QString, size_t> byId;
  QHash<QString, std::vector<size_t>> byTeam;
  std::vector<int> map;
  int teamColumn = -1;
  db_.forEach(only ? kSome : kAll, args, [&](const RowSource& src) {
    // The column positions are worked out on the first row and reused for the rest; an empty map
    // doubles as the sign that this has not happened yet.
    if (map.empty()) {
      map = Player::table().mapColumns(src);
      teamColumn = src.indexOf(QStringLiteral("kx_member_team"));
    }
    players.push_back(Player::table().readRow(src, map));
    const size_t i = players.size() - 1;
    byId.insert(players[i].id, i);
    // A registration without a team holds no string here. Its player is still reachable through
    // byId, which is how a member list can name him.
    const SqlValue team = src.value(teamColumn);
    if (const auto* t = std::get_if<QString>(&team)) byTeam[*t].push_back(i);
  });
  std::vector<TurnierTeamWithMembers> out;
  out.reserve(teams.size());
  for (const auto& t : teams) {
    TurnierTeamWithMembers tw{t, {}};
    // A non-blank member list replaces the team ids on registrations; the two are never merged.
    // Members then come out in list order, and a listed id with no registration in this tournament
    // is dropped, since byId was filled from registrations only.
    if (t.memberIds && !t.memberIds->trimmed().isEmpty()) {
      for (const auto& id : t.memberIds->split(QLatin1Char(','))) {
        auto it = byId.constFind(id.trimmed());
        if (it != byId.constEnd()) tw.members.push_back(players[*it]);
      }
    } else if (auto it = byTeam.constFind(t.id); it != byTeam.constEnd()) {
      tw.members.reserve(it->size());
      for (const size_t i : *it) tw.members.push_back(players[i]);
    }
    out.push_back(std::move(tw));
  }
  return out;
}

// Goes through the member-loading path because displayName() may need the players of an unnamed
// team.
QHash<QString, QString> TurnierRepository::teamNames(const QString& tournamentId) {
  QHash<QString, QString> out;
  for (const auto& t : getTeamsWithMembers(tournamentId)) out.insert(t.team.id, t.displayName());
  return out;
}

// One stored match row is enough, whether or not it has been played.
bool TurnierRepository::turnierIsDrawn(const QString& tournamentId) {
  return store::count(db_,
                      QStringLiteral("SELECT COUNT(*) AS c FROM tournament_round_matches WHERE tournament_id = ?1"),
                      {tournamentId}) > 0;
}

// Byes do not count, as they have no team B. A walkover written by keepWithdrawnTeam does, because
// it has both a team B and a winner; from then on renameTurnierTeam and updateTurnierTeam refuse
// to work.
bool TurnierRepository::turnierHasResults(const QString& tournamentId) {
  return store::count(db_,
                      QStringLiteral("SELECT COUNT(*) AS c FROM tournament_round_matches WHERE tournament_id = ?1 "
                                     "AND winner_team_id IS NOT NULL AND team_b_id IS NOT NULL"),
                      {tournamentId}) > 0;
}

// ---- registrations -----------------------------------------------------------

namespace {
// Builds the row without inserting it, so callers can still add a team id or waitlist flag. The
// same number fills the start and current position and slot, and both rows begin at 1. Counting
// the number up is the caller's job.
TournamentPlayersCompanion newRegistration(const QString& org, const QString& tournamentId, const QString& playerId,
                                           int64_t number, const Timestamp& at) {
  TournamentPlayersCompanion c;
  c.id = uuidV4();
  c.organizationId = org;
  c.tournamentId = tournamentId;
  c.playerId = playerId;
  c.startPosition = number;
  c.currentPosition = number;
  c.startSlot = number;
  c.currentSlot = number;
  c.startRow = int64_t(1);
  c.currentRow = int64_t(1);
  c.createdAt = at;
  c.updatedAt = at;
  return c;
}

// Parameters go in the order tournament, then player. Many methods here take the player first, so
// the argument lists passed with this filter are deliberately the other way round.
const QString kByPlayer = QStringLiteral("tournament_id = ? AND player_id = ?");
}  // namespace

// Adds players who are not yet registered and leaves existing registrations untouched. Once the
// limit is reached, further players are still stored, but on the waiting list.
void TurnierRepository::registerPlayers(const QString& organizationId, const QStringList& playerIds,
                                        const QString& tournamentId, std::optional<Timestamp> at,
                                        std::optional<QString> registeredBy) {
  if (playerIds.isEmpty()) return;
  const Timestamp when = at ? *at : nowUtc();
  const auto by = cleanText(registeredBy);
  db_.transaction([&] {
    const auto t = db_.byId<Tournament>(tournamentId);
    // A missing tournament, a null limit and 0 all mean no limit, since the test below requires at
    // least 1.
    const int64_t limit = t ? t->maxParticipants.value_or(0) : 0;
    const auto existing = db_.selectRows<TournamentPlayer>(QStringLiteral("tournament_id = ?"), {tournamentId});
    QSet<QString> before;
    int64_t active = 0;
    for (const auto& r : existing) {
      before.insert(r.playerId);
      // Only registrations off the waiting list use up places, while the numbering counts every
      // row. With 5 rows, 2 of them waitlisted, active is 3 and the next number is 6.
      if (!r.waitlisted.value_or(false)) ++active;
    }
    int64_t number = int64_t(existing.size());
    for (const auto& pid : playerIds) {
      if (before.contains(pid)) continue;
      // Decided anew for each player, as every accepted one raises active. With a limit of 4 and 3
      // active, the first new player gets the last place and the second is waitlisted.
      const bool waitlisted = limit >= 1 && active >= limit;
      auto c = newRegistration(organizationId, tournamentId, pid, ++number, when);
      c.registeredAt = std::optional<Timestamp>(when);
      c.registeredBy = by;
      c.waitlisted = std::optional<bool>(waitlisted);
      db_.insert(c);
      if (!waitlisted) ++active;
    }
  });
}

// Writes every field listed here, so an argument left empty clears the stored value instead of
// keeping it. To change one flag alone, use setRegistrationPresent or setRegistrationWaitlisted.
void TurnierRepository::updateRegistration(const QString& playerId, const QString& tournamentId,
                                           std::optional<Timestamp> registeredAt, std::optional<QString> registeredTeam,
                                           std::optional<QString> registeredBy, std::optional<QString> note,
                                           std::optional<bool> present, std::optional<bool> waitlisted) {
  TournamentPlayersCompanion c;
  c.registeredAt = registeredAt;
  c.registeredTeam = cleanText(registeredTeam);
  c.registeredBy = cleanText(registeredBy);
  c.registrationNote = cleanText(note);
  c.present = present;
  c.waitlisted = waitlisted;
  c.updatedAt = nowUtc();
  db_.update(c, kByPlayer, {tournamentId, playerId});
}

// The companion carries only the fields to be written, so the rest of the registration stays as it
// is. An empty value is a third state beside true and false.
void TurnierRepository::setRegistrationPresent(const QString& playerId, std::optional<bool> present,
                                               const QString& tournamentId) {
  TournamentPlayersCompanion c;
  c.present = present;
  c.updatedAt = nowUtc();
  db_.update(c, kByPlayer, {tournamentId, playerId});
}

void TurnierRepository::setRegistrationWaitlisted(const QString& playerId, const QString& tournamentId,
                                                  std::optional<bool> waitlisted) {
  TournamentPlayersCompanion c;
  c.waitlisted = waitlisted;
  c.updatedAt = nowUtc();
  db_.update(c, kByPlayer, {tournamentId, playerId});
}

// Changes the registration only. For a team with its own member list this has no effect on the
// members shown, because teamsWithMembers reads that list first.
void TurnierRepository::setPlayerTeam(const QString& playerId, std::optional<QString> teamId,
                                      const QString& tournamentId) {
  TournamentPlayersCompanion c;
  c.teamId = teamId;
  c.updatedAt = nowUtc();
  db_.update(c, kByPlayer, {tournamentId, playerId});
}

void TurnierRepository::clearPlayerTeam(const QString& playerId, const QString& tournamentId) {
  setPlayerTeam(playerId, std::nullopt, tournamentId);
}

// The bulk form of updateRegistration, with the same rule that empty fields overwrite. All entries
// share one timestamp and one transaction. It only updates, so a player without a registration is
// not added.
void TurnierRepository::applyRegistrationMetadata(const QString& tournamentId,
                                                  const std::map<QString, RegistrationMetadata>& entries) {
  if (entries.empty()) return;
  const Timestamp now = nowUtc();
  db_.transaction([&] {
    for (const auto& [pid, e] : entries) {
      TournamentPlayersCompanion c;
      c.registeredAt = e.registeredAt;
      c.registeredTeam = cleanText(e.registeredTeam);
      c.registeredBy = cleanText(e.registeredBy);
      c.registrationNote = cleanText(e.note);
      c.present = e.present;
      c.waitlisted = e.waitlisted;
      c.updatedAt = now;
      db_.update(c, kByPlayer, {tournamentId, pid});
    }
  });
}

// ---- teams ---------------------------------------------------------------------

int64_t TurnierRepository::nextTeamNo(const QString& tournamentId) {
  const auto r = db_.select(QStringLiteral("SELECT MAX(team_no) AS m FROM tournament_teams WHERE tournament_id = ?"),
                            {tournamentId});
  return toInt(r.scalar(), 0) + 1;
}

void TurnierRepository::renameTurnierTeam(const QString& name, const QString& teamId, const QString& tournamentId) {
  // Names are frozen once a match between two teams has been decided; the caller receives the
  // error key as the exception's text.
  if (turnierHasResults(tournamentId)) throw StateError(QStringLiteral("tournament_has_results"));
  TournamentTeamsCompanion c;
  c.name = cleanText(name);
  c.updatedAt = nowUtc();
  db_.update(c, QStringLiteral("id = ?"), {teamId});
}

// Makes the team's registrations match the draft: players missing from it are removed, new ones
// are attached or registered. It works through the team id on registrations and does not touch a
// member list on the team row.
void TurnierRepository::updateTurnierTeam(const QString& organizationId, const TeamDraft& draft, const QString& teamId,
                                          const QString& tournamentId) {
  if (turnierHasResults(tournamentId)) throw StateError(QStringLiteral("tournament_has_results"));
  const Timestamp now = nowUtc();
  db_.transaction([&] {
    TournamentTeamsCompanion c;
    c.name = cleanText(draft.name);
    c.clubName = cleanText(draft.clubName);
    c.homeTown = cleanText(draft.homeTown);
    c.updatedAt = now;
    db_.update(c, QStringLiteral("id = ?"), {teamId});
    const auto members =
        db_.selectRows<TournamentPlayer>(QStringLiteral("tournament_id = ? AND team_id = ?"), {tournamentId, teamId});
    QSet<QString> current;
    for (const auto& m : members) {
      current.insert(m.playerId);
      // This deletes the whole registration, so a player dropped from the team leaves the
      // tournament too, together with his note, presence and other registration data.
      if (!draft.playerIds.contains(m.playerId)) db_.deleteWhere<TournamentPlayer>(QStringLiteral("id = ?"), {m.id});
    }
    for (const auto& pid : draft.playerIds) {
      if (current.contains(pid)) continue;
      // A player already registered keeps his row and only changes team, even if he belonged to
      // another one; a second registration would list him twice.
      if (db_.selectFirst<TournamentPlayer>(kByPlayer, {tournamentId, pid})) {
        TournamentPlayersCompanion u;
        u.teamId = std::optional<QString>(teamId);
        u.updatedAt = now;
        db_.update(u, kByPlayer, {tournamentId, pid});
      } else {
        // Counted afresh for each player, so rows deleted or inserted earlier in this transaction
        // are included.
        const int64_t n =
            store::count(db_, QStringLiteral("SELECT COUNT(*) AS c FROM tournament_players WHERE tournament_id = ?1"),
                         {tournamentId}) +
            1;
        auto r = newRegistration(organizationId, tournamentId, pid, n, now);
        r.teamId = std::optional<QString>(teamId);
        db_.insert(r);
      }
      // Keeps a player named twice in the draft from being handled a second time.
      current.insert(pid);
    }
  });
}

// Swaps one player for another, in the member list if the team has one, otherwise on the
// registration. An unknown team, or an old player who is not in it, leaves everything unchanged.
void TurnierRepository::replaceTeamPlayer(const QString& newPlayerId, const QString& oldPlayerId, const QString& teamId,
                                          const QString& tournamentId) {
  if (newPlayerId == oldPlayerId) return;
  const Timestamp now = nowUtc();
  db_.transaction([&] {
    const auto team = db_.byId<TournamentTeam>(teamId);
    if (!team) return;
    if (team->memberIds && !team->memberIds->trimmed().isEmpty()) {
      QStringList out;
      // The new player takes the old one's position in the list. If he was already in it, the
      // duplicate is dropped: replacing b by c in "a,b,c" gives "a,c".
      for (auto id : team->memberIds->split(QLatin1Char(','))) {
        id = id.trimmed();
        if (id.isEmpty()) continue;
        if (id == oldPlayerId) id = newPlayerId;
        if (!out.contains(id)) out << id;
      }
      TournamentTeamsCompanion c;
      c.memberIds = std::optional<QString>(out.join(QLatin1Char(',')));
      c.updatedAt = now;
      db_.update(c, QStringLiteral("id = ?"), {teamId});
      // The team lists its members itself (a round team of a supermêlée):
      // the replacement needs a registration too, or his name, his sheet
      // entry and his player standing would be missing.
      if (out.contains(newPlayerId) && db_.byId<Player>(newPlayerId) &&
          !db_.selectFirst<TournamentPlayer>(kByPlayer, {tournamentId, newPlayerId})) {
        // A fixed team hands the old member's registration on, as without a member list.
        const auto old = team->roundNo ? std::nullopt
                                       : db_.selectFirst<TournamentPlayer>(
                                             QStringLiteral("tournament_id = ? AND player_id = ? AND team_id = ?"),
                                             {tournamentId, oldPlayerId, teamId});
        // Only a fixed team gets here with a value, as old is left empty for round teams. Moving
        // the row keeps its number and team id, so no new registration is needed.
        if (old) {
          TournamentPlayersCompanion u;
          u.playerId = newPlayerId;
          u.updatedAt = now;
          db_.update(u, QStringLiteral("id = ?"), {old->id});
          return;
        }
        const int64_t n =
            store::count(db_, QStringLiteral("SELECT COUNT(*) AS c FROM tournament_players WHERE tournament_id = ?1"),
                         {tournamentId}) +
            1;
        auto r = newRegistration(team->organizationId, tournamentId, newPlayerId, n, now);
        // A round team's replacement is registered without a team id, because his membership lasts
        // for that round only and is recorded in the member list.
        if (!team->roundNo) r.teamId = std::optional<QString>(teamId);
        db_.insert(r);
      }
      return;
    }
    const auto reg = db_.selectFirst<TournamentPlayer>(
        QStringLiteral("tournament_id = ? AND player_id = ? AND team_id = ?"), {tournamentId, oldPlayerId, teamId});
    if (!reg) return;
    // Without a member list the old registration is handed over, which would give a player already
    // in the tournament two rows. The check comes before any write in this branch.
    if (db_.selectFirst<TournamentPlayer>(kByPlayer, {tournamentId, newPlayerId}))
      throw StateError(QStringLiteral("player_already_in_tournament"));
    TournamentPlayersCompanion c;
    c.playerId = newPlayerId;
    c.updatedAt = now;
    db_.update(c, QStringLiteral("id = ?"), {reg->id});
  });
}

// Takes a team out of the tournament. The return value is the id of the waitlisted team that moved
// up, or empty if none did, so an empty result does not mean the withdrawal failed.
std::optional<QString> TurnierRepository::withdrawTurnierTeam(const QString& teamId, const QString& tournamentId) {
  const Timestamp now = nowUtc();
  return db_.transaction([&]() -> std::optional<QString> {
    const auto team = db_.byId<TournamentTeam>(teamId);
    if (!team) return std::nullopt;
    // A team that appears in any match cannot be deleted, since those rows refer to its id; it is
    // kept and marked instead, and nobody moves up.
    if (teamHasMatches(tournamentId, teamId)) {
      keepWithdrawnTeam(*team, now);
      return std::nullopt;
    }
    // A team that was itself waiting frees no place, so its removal must not pull another one up.
    const bool heldPlace = !team->waitlisted.value_or(false);
    db_.deleteWhere<TournamentPlayer>(QStringLiteral("tournament_id = ? AND team_id = ?"), {tournamentId, teamId});
    db_.deleteWhere<TournamentTeam>(QStringLiteral("id = ?"), {teamId});
    if (!heldPlace) return std::nullopt;
    const auto t = db_.byId<Tournament>(tournamentId);
    if (!t) return std::nullopt;
    // Moving up is limited to the states before play; in any other state the freed place stays
    // empty.
    if (t->status != TournamentStatus::preparation && t->status != TournamentStatus::ready &&
        t->status != TournamentStatus::registrationOpen)
      return std::nullopt;
    // A withdrawn team (on the list with games of its own) never moves up.
    const auto next = db_.selectFirst<TournamentTeam>(
        QStringLiteral("tournament_id = ?1 AND waitlisted = 1 AND round_no IS NULL AND NOT EXISTS "
                       "(SELECT 1 FROM tournament_round_matches m WHERE m.tournament_id = ?1 "
                       "AND (m.team_a_id = tournament_teams.id OR m.team_b_id = tournament_teams.id))"),
        {tournamentId}, QStringLiteral("team_no ASC"));
    if (!next) return std::nullopt;
    TournamentTeamsCompanion c;
    c.waitlisted = std::optional<bool>(false);
    c.updatedAt = now;
    db_.update(c, QStringLiteral("id = ?"), {next->id});
    return next->id;
  });
}

// Counts open matches and byes too, as either side and regardless of a result.
bool TurnierRepository::teamHasMatches(const QString& tournamentId, const QString& teamId) {
  return store::count(db_,
                      QStringLiteral("SELECT COUNT(*) AS c FROM tournament_round_matches WHERE tournament_id = ?1 "
                                     "AND (team_a_id = ?2 OR team_b_id = ?2)"),
                      {tournamentId, teamId}) > 0;
}

bool TurnierRepository::isWithdrawn(const TournamentTeam& team, const std::vector<TournamentRoundMatch>& matches) {
  return isWithdrawnTeam(team, matches);
}

void TurnierRepository::keepWithdrawnTeam(const TournamentTeam& team, const Timestamp& at) {
  // What it played stays, with its registrations: off the draw, it waits on
  // the list for good, and every match it has not played goes to its
  // opponent as a walkover: the withdrawn team stays as team B, so that it
  // keeps its mark and what follows (a barrage, the losers' bracket) is drawn
  // for it and decided against it. The opponent has it as a bye, stored as a
  // bye is: the bye score, no lane, decided at the time of its draw.
  TournamentTeamsCompanion c;
  c.waitlisted = std::optional<bool>(true);
  c.updatedAt = at;
  db_.update(c, QStringLiteral("id = ?"), {team.id});
  const auto t = db_.byId<Tournament>(team.tournamentId);
  // Only undecided matches are selected, so results the team has already earned or lost remain.
  // The first plain ? takes number 1, which makes ?2 the team id in both comparisons.
  const auto open = db_.selectRows<TournamentRoundMatch>(
      QStringLiteral("tournament_id = ? AND (team_a_id = ?2 OR team_b_id = ?2) AND winner_team_id IS NULL"),
      {team.tournamentId, team.id});
  for (const auto& m : open) {
    // Finds the opponent whichever side the team is on. Without one there is nobody to award the
    // match to, and the row is left open.
    const std::optional<QString> other = m.teamAId == team.id ? m.teamBId : m.teamAId;
    if (!other) continue;
    const ByeScore bye = byeScore(pointsToWinOf(t, m.roundNo));
    TournamentRoundMatchesCompanion u;
    // Both sides are rewritten because the bye score favours side A. If the withdrawn team X stood
    // as A against Y, the row becomes Y against X with Y as winner; if X was already B, the sides
    // stay put.
    u.teamAId = other;
    u.teamBId = std::optional<QString>(team.id);
    u.scoreA = std::optional<int64_t>(bye.scoreA);
    u.scoreB = std::optional<int64_t>(bye.scoreB);
    u.winnerTeamId = other;
    u.laneId = std::optional<QString>();
    u.timerStartedAt = std::optional<Timestamp>();
    u.playedAt = std::optional<Timestamp>(m.createdAt);
    u.updatedAt = at;
    db_.update(u, QStringLiteral("id = ?"), {m.id});
  }
}

// Writes a complete field in one go, numbering teams and seats from 1 without looking at rows
// already stored, so it expects a tournament that has none. Seats run on across teams: with pairs,
// team 1 gets 1 and 2, team 2 gets 3 and 4.
void TurnierRepository::createTurnierTeams(const Timestamp& at, const QString& organizationId,
                                           const std::vector<TeamDraft>& teams, const QString& tournamentId) {
  db_.transaction([&] {
    int64_t seat = 0;
    int64_t no = 0;
    for (const auto& d : teams) {
      TournamentTeamsCompanion tc;
      const QString id = uuidV4();
      tc.id = id;
      tc.organizationId = organizationId;
      tc.tournamentId = tournamentId;
      tc.teamNo = ++no;
      tc.name = cleanText(d.name);
      tc.clubName = cleanText(d.clubName);
      tc.homeTown = cleanText(d.homeTown);
      tc.createdAt = at;
      tc.updatedAt = at;
      db_.insert(tc);
      for (const auto& pid : d.playerIds) {
        auto r = newRegistration(organizationId, tournamentId, pid, ++seat, at);
        r.teamId = std::optional<QString>(id);
        db_.insert(r);
      }
    }
  });
}

// ---- team formation ---------------------------------------------------------------

namespace {
// Builds the team row without inserting it, so callers can add the club, home town or waitlist
// flag first. A missing name is allowed; displayName() then falls back to the members.
TournamentTeamsCompanion newTeam(const QString& id, const QString& org, const QString& tournamentId, int64_t no,
                                 std::optional<QString> name, const Timestamp& at) {
  TournamentTeamsCompanion c;
  c.id = id;
  c.organizationId = org;
  c.tournamentId = tournamentId;
  c.teamNo = no;
  c.name = cleanText(name);
  c.createdAt = at;
  c.updatedAt = at;
  return c;
}

// Players on the waiting list are left out, so team formation does not bring them into play;
// applyLeftoverDistribution is the one that does.
bool isUnassigned(const TournamentPlayer& r) { return !r.teamId && !r.waitlisted.value_or(false); }
}  // namespace

// Splits the active players without a team into random groups and returns how many were placed.
// Existing teams are not filled up; new ones are numbered after them.
int TurnierRepository::formRandomTeams(const QStringList& names, const QString& organizationId,
                                       const QString& tournamentId) {
  const Timestamp now = nowUtc();
  return db_.transaction([&]() -> int {
    const auto t = db_.byId<Tournament>(tournamentId);
    if (!t) return 0;
    // A missing team size counts as 2, and values outside 2 to 3 are pulled to the nearer end, so
    // a stored 1 forms pairs.
    const int size = int(std::clamp<int64_t>(t->teamSize.value_or(2), 2, 3));
    std::vector<QString> ids;
    for (const auto& r : db_.selectRows<TournamentPlayer>(QStringLiteral("tournament_id = ?"), {tournamentId}))
      if (isUnassigned(r)) ids.push_back(r.playerId);
    rng().shuffle(ids);
    int64_t no = nextTeamNo(tournamentId);
    int placed = 0;
    // Cuts the shuffled list into consecutive blocks. Seven players at size 3 give teams of 3, 3
    // and 1: the rest still forms a short team. Team k takes the k-th name, and teams beyond the
    // end of the names stay unnamed.
    for (size_t start = 0, k = 0; start < ids.size(); start += size_t(size), ++k) {
      const QString teamId = uuidV4();
      const std::optional<QString> name =
          k < size_t(names.size()) ? std::optional<QString>(names[int(k)]) : std::nullopt;
      db_.insert(newTeam(teamId, organizationId, tournamentId, no++, name, now));
      // The upper bound stops at the end of the list for that short last block.
      for (size_t i = start; i < std::min(ids.size(), start + size_t(size)); ++i) {
        TournamentPlayersCompanion c;
        c.teamId = std::optional<QString>(teamId);
        c.updatedAt = now;
        db_.update(c, kByPlayer, {tournamentId, ids[i]});
        ++placed;
      }
    }
    return placed;
  });
}

// Groups active players without a team by the team name they registered with, ignoring case and
// outer spaces. They join an existing team of that name or a new one. Group size is not checked,
// and players who gave no name stay unassigned.
int TurnierRepository::formTeamsFromWishNames(const QString& organizationId, const QString& tournamentId) {
  const Timestamp now = nowUtc();
  return db_.transaction([&]() -> int {
    QHash<QString, QString> index;
    for (const auto& t : getTeams(tournamentId)) {
      const QString n = t.name.value_or(QString()).trimmed();
      // Round teams are skipped so that nobody is attached to a team of a single round. If two
      // teams share a name, the one with the higher number wins, as teams arrive in number order
      // and insert replaces the entry.
      if (!t.roundNo && !n.isEmpty()) index.insert(n.toLower(), t.id);
    }
    // The key is the lower-case form used for matching; the text keeps the spelling of the first
    // player who gave the name and becomes the new team's name.
    struct Group {
      QString key;
      QString text;
      QStringList players;
    };
    // A vector rather than a hash, so new teams are numbered in the order in which their names
    // first appear.
    std::vector<Group> groups;
    for (const auto& r : db_.selectRows<TournamentPlayer>(QStringLiteral("tournament_id = ?"), {tournamentId})) {
      if (!isUnassigned(r)) continue;
      const QString wish = r.registeredTeam.value_or(QString()).trimmed();
      if (wish.isEmpty()) continue;
      const QString key = wish.toLower();
      auto it = std::find_if(groups.begin(), groups.end(), [&](const Group& g) { return g.key == key; });
      if (it == groups.end()) {
        groups.push_back({key, wish, {}});
        // push_back may move the elements and invalidate the iterator, so it is taken again from
        // the end.
        it = groups.end() - 1;
      }
      it->players << r.playerId;
    }
    int64_t no = nextTeamNo(tournamentId);
    int placed = 0;
    for (const auto& g : groups) {
      QString teamId = index.value(g.key);
      if (teamId.isEmpty()) {
        teamId = uuidV4();
        db_.insert(newTeam(teamId, organizationId, tournamentId, no++, g.text, now));
        index.insert(g.key, teamId);
      }
      for (const auto& pid : g.players) {
        TournamentPlayersCompanion c;
        c.teamId = std::optional<QString>(teamId);
        c.updatedAt = now;
        db_.update(c, kByPlayer, {tournamentId, pid});
        ++placed;
      }
    }
    return placed;
  });
}

// Attaches players who are already registered. It only updates registrations, so an id without one
// is not added; addTurnierTeam is the method that registers players along with the team.
QString TurnierRepository::createNamedTeam(const QString& name, const QString& organizationId,
                                           const QStringList& playerIds, const QString& tournamentId,
                                           std::optional<QString> clubName, std::optional<QString> homeTown) {
  const QString teamId = uuidV4();
  const Timestamp now = nowUtc();
  db_.transaction([&] {
    auto c = newTeam(teamId, organizationId, tournamentId, nextTeamNo(tournamentId), name, now);
    c.clubName = cleanText(clubName);
    c.homeTown = cleanText(homeTown);
    db_.insert(c);
    for (const auto& pid : playerIds) {
      TournamentPlayersCompanion u;
      u.teamId = std::optional<QString>(teamId);
      u.updatedAt = now;
      db_.update(u, kByPlayer, {tournamentId, pid});
    }
  });
  return teamId;
}

// Enters a team together with new registrations for its players. When the field is full it is
// stored as waitlisted and can later move up through withdrawTurnierTeam.
QString TurnierRepository::addTurnierTeam(const QString& organizationId, const TeamDraft& draft,
                                          const QString& tournamentId) {
  const QString teamId = uuidV4();
  const Timestamp now = nowUtc();
  db_.transaction([&] {
    const auto teams = getTeams(tournamentId);
    const auto t = db_.byId<Tournament>(tournamentId);
    if (!t) throw StateError(QStringLiteral("tournament_not_found"));
    // Only fixed teams off the waiting list use up places. With a limit of 8 and 8 such teams the
    // new one waits; a limit of 0 or null means no limit.
    int64_t active = 0;
    for (const auto& tm : teams)
      if (!tm.roundNo && !tm.waitlisted.value_or(false)) ++active;
    const int64_t maxTeams = t->maxTeams.value_or(0);
    const bool waitlisted = maxTeams >= 1 && active >= maxTeams;
    // Counted once before the loop, with k carrying on from there: 10 registrations and three new
    // players give 11, 12 and 13.
    const int64_t count = store::count(
        db_, QStringLiteral("SELECT COUNT(*) AS c FROM tournament_players WHERE tournament_id = ?1"), {tournamentId});
    auto c = newTeam(teamId, organizationId, tournamentId, nextTeamNo(tournamentId), draft.name, now);
    c.clubName = cleanText(draft.clubName);
    c.homeTown = cleanText(draft.homeTown);
    // The flag is set on the team only; its players' registrations are not marked as waiting.
    c.waitlisted = std::optional<bool>(waitlisted);
    db_.insert(c);
    int64_t k = 0;
    for (const auto& pid : draft.playerIds) {
      auto r = newRegistration(organizationId, tournamentId, pid, count + ++k, now);
      r.teamId = std::optional<QString>(teamId);
      db_.insert(r);
    }
  });
  return teamId;
}

// Carries out an assignment worked out beforehand. Each entry without a team id creates a team of
// its own, so two such entries never share one.
int TurnierRepository::applyLeftoverDistribution(const std::vector<LeftoverAssignment>& assignments,
                                                 const QString& organizationId, const QStringList& names,
                                                 const QString& tournamentId) {
  if (assignments.empty()) return 0;
  const Timestamp now = nowUtc();
  return db_.transaction([&]() -> int {
    int64_t no = nextTeamNo(tournamentId);
    int nameIndex = 0;
    for (const auto& a : assignments) {
      QString teamId = a.teamId.value_or(QString());
      if (!a.teamId) {
        teamId = uuidV4();
        const std::optional<QString> name =
            nameIndex < names.size() ? std::optional<QString>(names[nameIndex]) : std::nullopt;
        // Advances only when a team is created, so names are used up in order by new teams and not
        // by entries that join an existing one.
        ++nameIndex;
        db_.insert(newTeam(teamId, organizationId, tournamentId, no++, name, now));
      }
      TournamentPlayersCompanion c;
      c.teamId = std::optional<QString>(teamId);
      // Being placed in a team also takes the player off the waiting list.
      c.waitlisted = std::optional<bool>(false);
      c.updatedAt = now;
      db_.update(c, kByPlayer, {tournamentId, a.playerId});
    }
    return int(assignments.size());
  });
}

// ---- standings ----------------------------------------------------------------------

std::vector<PlayedMatch> TurnierRepository::_playedFrom(const std::vector<TournamentRoundMatch>& matches,
                                                        const QSet<QString>& withdrawn) {
  std::vector<PlayedMatch> out;
  out.reserve(matches.size());
  for (const auto& m : matches) {
    if (!m.winnerTeamId || !m.teamAId || !m.scoreA || !m.scoreB) continue;
    out.push_back(countedAs(m, withdrawn));
  }
  return out;
}

std::vector<TeamStats> TurnierRepository::standings(const QString& tournamentId) {
  // The ranking the screens show, so that a member is told the place he sees.
  return rankTeams(db_.byId<Tournament>(tournamentId), getTeams(tournamentId), getRoundMatches(tournamentId));
}

QStringList TurnierRepository::finalRanking(const QString& tournamentId) {
  QStringList out;
  for (const auto& r : standings(tournamentId)) out << r.id;
  return out;
}

// Ranks players instead of teams by crediting each match to the members of the teams that played
// it. Waitlisted registrations are left out of the participants.
std::vector<PlayerStanding> TurnierRepository::playerStandings(const QString& tournamentId) {
  const auto t = db_.byId<Tournament>(tournamentId);
  QStringList participants;
  for (const auto& r : db_.selectRows<TournamentPlayer>(QStringLiteral("tournament_id = ?"), {tournamentId}))
    if (!r.waitlisted.value_or(false)) participants << r.playerId;
  QHash<QString, QStringList> members;
  // Only teams with their own member list contribute players here. A team whose members are known
  // through registrations gets an empty list, so its matches credit nobody.
  for (const auto& tm : getTeams(tournamentId))
    members.insert(tm.id, tm.memberIds && !tm.memberIds->trimmed().isEmpty() ? tm.memberIds->split(QLatin1Char(','))
                                                                             : QStringList());
  std::vector<PlayerMatch> games;
  for (const auto& m : getRoundMatches(tournamentId)) {
    // The same conditions as in _playedFrom, so both rankings rest on the same set of matches; a
    // change to one belongs in the other.
    if (!m.winnerTeamId || !m.teamAId || !m.scoreA || !m.scoreB) continue;
    PlayerMatch g;
    g.scoreA = int(*m.scoreA);
    g.scoreB = int(*m.scoreB);
    g.teamA = members.value(*m.teamAId);
    g.teamAWon = *m.winnerTeamId == *m.teamAId;
    // In a bye, side B stays empty and only the members of team A are credited.
    if (m.teamBId) g.teamB = members.value(*m.teamBId);
    games.push_back(std::move(g));
  }
  // Without a tournament row the own-scoring rule is off and a win counts 1 point, which is also
  // the value used when pointsWin is null.
  const bool formula = t && systemRow(t->tournamentSystem).ownScoring;
  return TurnierLogic::playerStandings(participants, games, t ? int(t->pointsWin.value_or(1)) : 1, formula ? 1 : 0);
}

QStringList TurnierRepository::playerFinalRanking(const QString& tournamentId) {
  QStringList out;
  for (const auto& r : playerStandings(tournamentId)) out << r.id;
  return out;
}

}  // namespace kx
