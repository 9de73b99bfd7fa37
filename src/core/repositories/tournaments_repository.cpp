/*
 * Carries a tournament through its life in the database: creation and draw, seating, status
 * changes with their notices, participants, fees, trash, deletion and copying. The type decides
 * the path: a championship has groups with fixtures, the mini and tournament types leave teams and
 * rounds to the team store, and the remaining types seat players by row and slot. Changes are
 * written through companions, where a field left unassigned keeps its stored value and an assigned
 * empty optional clears it. Private helpers that take a time run inside the caller's steps and
 * share its one clock reading.
 */
#include "core/repositories/tournaments_repository.h"

#include <QSet>
#include <algorithm>

#include "core/championship/championship_logic.h"
#include "core/db/display_names.h"
#include "core/db/kept_reads.h"
#include "core/db/tables/games.h"
#include "core/db/tables/helper_slot_signups.h"
#include "core/db/tables/helper_slots.h"
#include "core/db/tables/match_date_challenges.h"
#include "core/db/tables/messages.h"
#include "core/db/tables/player_groups.h"
#include "core/db/tables/position_history.h"
#include "core/db/tables/tournament_chat_messages.h"
#include "core/db/tables/tournament_matches.h"
#include "core/db/tables/tournament_phase_dates.h"
#include "core/db/tables/tournament_round_log.h"
#include "core/db/tables/tournament_round_matches.h"
#include "core/db/tables/tournament_teams.h"
#include "core/db/tables/users.h"
#include "core/pyramid/pyramid_logic.h"
#include "core/repositories/championship_rights.h"
#include "core/repositories/store_support.h"
#include "core/repositories/turnier_repository.h"
#include "core/turnier/group_draw.h"
#include "core/util/clock.h"
#include "core/util/errors.h"
#include "core/util/uuid.h"

namespace kx {

using namespace kx::db;

namespace {
const QString kById = QStringLiteral("id = ?");
const QString kByTournament = QStringLiteral("tournament_id = ?");
const QString kByTournamentPlayer = QStringLiteral("tournament_id = ? AND player_id = ?");

// Leaves position, seat and group unset; the caller fills in those that the tournament's type
// needs before inserting.
TournamentPlayersCompanion newParticipant(const QString& org, const QString& tournamentId, const QString& playerId,
                                          const Timestamp& now) {
  TournamentPlayersCompanion c;
  c.id = uuidV4();
  c.organizationId = org;
  c.tournamentId = tournamentId;
  c.playerId = playerId;
  c.createdAt = now;
  c.updatedAt = now;
  return c;
}

// Writes one group match for each pair that roundRobinPairs returns. Phase 0 marks the group
// stage, by which _placements and _rebuildGroupFixtures tell these rows from the later rounds.
// Existing fixtures are not looked for, so a caller that draws again has to delete them first.
void insertFixtures(AppDatabase& db, const QString& org, const QString& tournamentId, int64_t g, const QStringList& ids,
                    const Timestamp& now) {
  for (const auto& p : ChampionshipLogic::roundRobinPairs(std::vector<QString>(ids.begin(), ids.end()))) {
    TournamentMatchesCompanion m;
    m.id = uuidV4();
    m.organizationId = org;
    m.tournamentId = tournamentId;
    m.phase = int64_t(0);
    m.groupNo = std::optional<int64_t>(g);
    m.playerAId = std::optional<QString>(p.a);
    m.playerBId = std::optional<QString>(p.b);
    m.createdAt = now;
    m.updatedAt = now;
    db.insert(m);
  }
}
}  // namespace

TournamentsRepository::TournamentsRepository(AppDatabase& db, TeamTournamentStoreFactory teamStore)
    : db_(db),
      teamStoreFactory_(std::move(teamStore)),
      keptParticipants_(std::make_shared<db::KeptReads<QString, std::vector<TournamentWithPlayer>>>(2)) {}

// Each call builds a new store over the same database, owned by the caller. An empty factory is
// allowed and gives the standard store.
std::unique_ptr<TeamTournamentStore> TournamentsRepository::teamStore() {
  if (teamStoreFactory_) return teamStoreFactory_(db_);
  return std::make_unique<TurnierRepository>(db_);
}

// For steps that cannot go on without the tournament row, mostly because they copy its
// organisation id into new rows.
Tournament TournamentsRepository::requireTournament(const QString& id) {
  auto t = db_.byId<Tournament>(id);
  if (!t) throw StateError(QStringLiteral("no_element"));
  return *t;
}

// ===================== creation and draw =====================

QStringList TournamentsRepository::keepGroupsOrder(const QStringList& ids, const QString& organizationId,
                                                   RandomSource& rng) {
  // Groups and memberships are read for the whole organisation, not just for the given ids; the
  // ordering then picks out the players it needs. The caller's generator is passed on, so the draw
  // uses one source of chance throughout.
  std::vector<GroupNameRecord> groups;
  for (const auto& g : db_.selectRows<PlayerGroup>(QStringLiteral("organization_id = ?"), {organizationId}))
    groups.push_back({g.id, g.name});
  std::vector<GroupMembershipRecord> members;
  for (const auto& m : db_.selectRows<PlayerGroupMember>(QStringLiteral("organization_id = ?"), {organizationId}))
    members.push_back({m.groupId, m.playerId});
  return orderKeepingGroupsTogether(ids, primaryGroupByPlayer(groups, members), rng);
}

// Splits the players into groups, writes group and position for each, and adds the fixtures of
// each group. Creation passes insertPlayers as true because no participant rows exist yet; a later
// draw passes false and updates the rows in place. It opens no transaction and deletes no old
// fixtures: both are the caller's part.
void TournamentsRepository::drawGroups(bool keepTogether, const Timestamp& now, const QString& organizationId,
                                       RandomSource& rng, const QStringList& shuffled, const QString& tournamentId,
                                       bool insertPlayers) {
  const QStringList ids = keepTogether ? keepGroupsOrder(shuffled, organizationId, rng) : shuffled;
  const std::vector<QString> v(ids.begin(), ids.end());
  const auto groups = ChampionshipLogic::distribute(v, ChampionshipLogic::planGroups(int(v.size())));
  // k numbers the players across all groups and g numbers the groups from 1. With two groups of
  // six, the first player of the second group gets position 7 and group 2.
  int64_t k = 0;
  int64_t g = 0;
  for (const auto& group : groups) {
    ++g;
    for (const auto& pid : group) {
      ++k;
      if (insertPlayers) {
        auto c = newParticipant(organizationId, tournamentId, pid, now);
        c.groupNo = std::optional<int64_t>(g);
        c.startPosition = k;
        c.currentPosition = k;
        db_.insert(c);
      } else {
        // Only the draw's own fields are assigned, so the row keeps its id, its fee mark and its
        // registration data.
        TournamentPlayersCompanion c;
        c.startPosition = k;
        c.currentPosition = k;
        c.groupNo = std::optional<int64_t>(g);
        c.updatedAt = now;
        db_.update(c, kByTournamentPlayer, {tournamentId, pid});
      }
    }
    insertFixtures(db_, organizationId, tournamentId, g, QStringList(group.begin(), group.end()), now);
  }
}

// Works in two stages: one transaction writes the tournament, its director and, for types without
// teams, the players; the team store then adds teams or players and the first round. All checks on
// numbers come before the first write, so a refused call leaves nothing in the database. Returns
// the new tournament's id.
QString TournamentsRepository::createAndDraw(const QString& name, const QString& organizationId,
                                             const QStringList& playerIds, const Timestamp& startDate, int64_t type,
                                             const CreateTournamentOptions& o) {
  const auto n = playerIds.size();
  const bool team = type == TournamentType::mini || type == TournamentType::tournament;
  if (type == TournamentType::championship) {
    if (n < 12) throw ArgumentError(QStringLiteral("At least 12 players required."));
  } else if (team) {
    // A team tournament that is not drawn yet may start with nobody in it. With a draw, supermelee
    // counts players and needs 4, while the other variants count ready teams and need 2. The
    // championship's minimum of 12 above holds with or without a draw.
    if (o.draw) {
      if (o.variant == TournamentVariant::supermelee) {
        if (n < 4) throw ArgumentError(QStringLiteral("At least 4 players required."));
      } else if (!o.teams || o.teams->size() < 2) {
        throw ArgumentError(QStringLiteral("At least 2 teams required."));
      }
    }
  } else if (n < 2) {
    throw ArgumentError(QStringLiteral("At least 2 players required."));
  }
  RandomSource own;
  // The caller's generator wins over the local one. The same generator serves the shuffle, the
  // group draw and the first round, so their order of use is part of the outcome for a given
  // starting state.
  RandomSource& rng = o.random ? *o.random : own;
  std::vector<QString> shuffledV(playerIds.begin(), playerIds.end());
  rng.shuffle(shuffledV);
  const QStringList shuffled(shuffledV.begin(), shuffledV.end());
  const QString id = uuidV4();
  const Timestamp now = nowUtc();

  db_.transaction([&] {
    TournamentsCompanion t;
    t.id = id;
    t.organizationId = organizationId;
    t.name = name;
    t.description = o.description;
    t.startDate = startDate;
    t.endDate = o.endDate;
    t.status = int64_t(0);
    t.type = type;
    t.createdByUserId = o.createdByUserId;
    t.venueId = o.venueId;
    t.teamSize = std::optional<int64_t>(o.teamSize);
    t.tournamentSystem = std::optional<int64_t>(o.tournamentSystem);
    t.variant = std::optional<int64_t>(o.variant);
    t.rounds = o.rounds;
    t.roundTimeLimit = o.roundTimeLimit;
    t.endsAfterTimeLimit = o.endsAfterTimeLimit;
    t.bumpToTargetOnTimeLimit = std::optional<bool>(o.bumpToTargetOnTimeLimit);
    t.resultEntryByPlayers = std::optional<bool>(o.resultEntryByPlayers);
    t.isTest = std::optional<bool>(o.isTest);
    t.pointsWin = std::optional<int64_t>(o.pointsWin);
    t.tieBreak = std::optional<int64_t>(o.tieBreak);
    t.chatAllowPlayerPosts = std::optional<bool>(o.chatAllowPlayerPosts);
    t.autoDelete = std::optional<bool>(o.autoDelete);
    t.entryFee = o.entryFee;
    t.maxTeams = o.maxTeams;
    // A new tournament starts without a participant limit, so
    // BasicTeamTournamentStore::registerPlayers puts nobody on the waiting list during creation.
    t.maxParticipants = std::optional<int64_t>();
    t.pointsToWin = std::optional<int64_t>(o.pointsToWin);
    t.assignLanesOnDraw = std::optional<bool>(o.assignLanesOnDraw);
    t.laneIds = o.laneIds;
    t.keepGroupsTogether = std::optional<bool>(o.keepGroupsTogether);
    t.showOnScoreboard = std::optional<bool>(o.showOnScoreboard);
    t.swissBuchholz = o.swissBuchholz;
    t.swissPairingPattern = o.swissPairingPattern;
    t.swissAvoidRepeats = o.swissAvoidRepeats;
    t.swissAvoidDoubleByes = o.swissAvoidDoubleByes;
    t.ostbayerischMinTeams = o.ostbayerischMinTeams;
    t.ostbayerischBAwards = o.ostbayerischBAwards;
    t.manualPairing = o.manualPairing;
    t.helpersEnabled = o.helpersEnabled;
    t.cateringType = o.cateringType;
    t.cateringNote = o.cateringNote;
    t.createdAt = now;
    t.updatedAt = now;
    db_.insert(t);

    // The creator becomes a director only if the user row exists here; the creator's id is kept on
    // the tournament either way.
    if (o.createdByUserId && db_.byId<User>(*o.createdByUserId)) {
      TournamentDirectorsCompanion d;
      d.id = uuidV4();
      d.organizationId = organizationId;
      d.tournamentId = id;
      d.userId = *o.createdByUserId;
      d.createdAt = now;
      db_.insert(d);
    }

    if (type == TournamentType::championship) {
      if (o.draw) {
        drawGroups(o.keepGroupsTogether, now, organizationId, rng, shuffled, id, true);
      } else {
        // Without a draw the players still get positions 1 to n in shuffled order, but no group
        // and no fixtures. drawChampionship can supply both later.
        int64_t k = 0;
        for (const auto& pid : shuffled) {
          auto c = newParticipant(organizationId, id, pid, now);
          c.startPosition = ++k;
          c.currentPosition = k;
          db_.insert(c);
        }
      }
    } else if (!team) {
      int64_t p = 0;
      for (const auto& pid : shuffled) {
        ++p;
        // The cell's first part is the row and its second the slot. Start and current seat are the
        // same here and part ways once a player moves.
        const auto cell = store::cellOf(p);
        auto c = newParticipant(organizationId, id, pid, now);
        c.startPosition = p;
        c.currentPosition = p;
        c.startRow = cell.first;
        c.currentRow = cell.first;
        c.startSlot = cell.second;
        c.currentSlot = cell.second;
        db_.insert(c);
      }
      // Deadlines given for another type are dropped without an error.
      if (type == TournamentType::pyramid) {
        for (const auto& at : o.demotionDeadlines) {
          TournamentDeadlinesCompanion d;
          d.id = uuidV4();
          d.organizationId = organizationId;
          d.tournamentId = id;
          d.deadlineAt = at;
          d.createdAt = now;
          d.updatedAt = now;
          db_.insert(d);
        }
      }
    }
  });

  if (team) {
    // The team steps commit on their own; a failure there must not leave a
    // half-created tournament behind.
    try {
      auto store = teamStore();
      // Single players are registered for supermelee, even if teams were given, and also when no
      // team list came. They go in the caller's order, not the shuffled one; the draw itself
      // brings in the chance.
      if (o.variant == TournamentVariant::supermelee || !o.teams)
        store->registerPlayers(organizationId, playerIds, id, now);
      else store->createTurnierTeams(now, organizationId, *o.teams, id);
      if (o.draw) store->generateFirstRound(id, &rng);
    } catch (...) {
      // The first transaction is already committed at this point, so it cannot be rolled back and
      // its rows have to be deleted. The caller still gets the exception that stopped the team
      // step.
      deleteTournament(id);
      throw;
    }
  }
  return id;
}

// Draws a championship anew from the players already entered. One recorded winner is enough to
// refuse it, since the draw throws away the matches. The checks stand inside the transaction,
// together with the deletion they protect.
void TournamentsRepository::drawChampionship(const QString& tournamentId) {
  db_.transaction([&] {
    if (championshipHasResults(tournamentId)) throw StateError(QStringLiteral("tournament_has_results"));
    const Tournament t = requireTournament(tournamentId);
    const auto players = db_.selectRows<TournamentPlayer>(kByTournament, {tournamentId});
    if (players.size() < 12) throw ArgumentError(QStringLiteral("At least 12 players required."));
    const Timestamp now = nowUtc();
    // Has to come before drawGroups, which only adds fixtures; otherwise old and new matches would
    // stand side by side. Matches of later phases go as well.
    db_.deleteWhere<TournamentMatch>(kByTournament, {tournamentId});
    std::vector<QString> ids;
    for (const auto& p : players) ids.push_back(p.playerId);
    RandomSource rng;
    rng.shuffle(ids);
    drawGroups(t.keepGroupsTogether.value_or(false), now, t.organizationId, rng, QStringList(ids.begin(), ids.end()),
               tournamentId, false);
  });
}

// Reshuffles all players over the seats of the ladder and overwrites the start seat along with the
// current one, so the new order counts as the start. A single game in the tournament blocks it.
void TournamentsRepository::redraw(const QString& tournamentId) {
  db_.transaction([&] {
    if (store::count(db_, QStringLiteral("SELECT COUNT(*) AS c FROM games WHERE tournament_id = ?1"), {tournamentId}) >
        0)
      throw StateError(QStringLiteral("tournament_has_games"));
    auto players = db_.selectRows<TournamentPlayer>(kByTournament, {tournamentId});
    if (players.size() < 2) throw ArgumentError(QStringLiteral("At least 2 players required."));
    RandomSource rng;
    rng.shuffle(players);
    const Timestamp now = nowUtc();
    int64_t p = 0;
    for (const auto& tp : players) {
      ++p;
      const auto cell = store::cellOf(p);
      TournamentPlayersCompanion c;
      c.startPosition = p;
      c.currentPosition = p;
      c.startRow = cell.first;
      c.currentRow = cell.first;
      c.startSlot = cell.second;
      c.currentSlot = cell.second;
      c.updatedAt = now;
      db_.update(c, kById, {tp.id});
    }
  });
}

void TournamentsRepository::assignPositions(const QString& tournamentId,
                                            const std::vector<std::pair<QString, Cell>>& cells) {
  requireTournamentManager(db_, tournamentId);
  // The whole list is checked before the first write. Row 3 has slots 1 to 3, so row 3 with slot 4
  // is refused, and row 2 with slot 1 given to two players throws "duplicate_cell".
  QSet<QPair<int64_t, int64_t>> seen;
  for (const auto& [pid, cell] : cells) {
    if (cell.row < 1 || cell.slot < 1) throw ArgumentError(QStringLiteral("Row and slot must be >= 1."));
    // Row r has the places 1..r; a cell beyond them would stand outside the pyramid.
    if (cell.slot > cell.row) throw ArgumentError(QStringLiteral("Slot must not exceed the row."));
    if (seen.contains({cell.row, cell.slot})) throw StateError(QStringLiteral("duplicate_cell"));
    seen.insert({cell.row, cell.slot});
  }
  db_.transaction([&] {
    const Timestamp now = nowUtc();
    QHash<QString, TournamentPlayer> byPlayer;
    for (const auto& p : db_.selectRows<TournamentPlayer>(kByTournament, {tournamentId}))
      byPlayer.insert(p.playerId, p);
    for (const auto& [pid, cell] : cells) {
      auto it = byPlayer.constFind(pid);
      // An unknown player undoes the moves made before it, because the exception leaves the
      // transaction. Entries before this one have already been written by then.
      if (it == byPlayer.constEnd()) throw StateError(QStringLiteral("player_not_in_tournament"));
      // A player already on the given cell is not written, so the row's update time stays as it
      // was.
      if (it->currentRow == cell.row && it->currentSlot == cell.slot) continue;
      TournamentPlayersCompanion c;
      c.currentRow = cell.row;
      c.currentSlot = cell.slot;
      c.updatedAt = now;
      db_.update(c, kById, {it->id});
    }
    // Has to follow the last move: the positions depend on the finished seating, and a run in
    // between would number a half-changed ladder.
    _recomputePositions(tournamentId, now);
  });
}

void TournamentsRepository::_recomputePositions(const QString& tournamentId, const Timestamp& now) {
  store::recomputePositions(db_, tournamentId, now);
}

// ===================== status and notices =====================

bool TournamentsRepository::_championshipIsDrawn(const QString& id) {
  return store::count(db_, QStringLiteral("SELECT COUNT(*) AS c FROM tournament_matches WHERE tournament_id = ?1"),
                      {id}) > 0;
}

// A result means a stored winner. This is the guard in front of each championship change that
// would throw fixtures away: drawing, clearing the draw, adding or removing a participant and
// changing a group.
bool TournamentsRepository::championshipHasResults(const QString& id) {
  return store::count(db_,
                      QStringLiteral("SELECT COUNT(*) AS c FROM tournament_matches WHERE tournament_id = ?1 AND "
                                     "winner_id IS NOT NULL"),
                      {id}) > 0;
}

// Recognises such a test message by equal read and creation times, as fireEventEffect writes them.
// A notice that somebody opened later has a different read time and still counts as sent.
bool TournamentsRepository::_hasMessageOfKind(const QString& id, int64_t kind) {
  // Event-effect messages are stored already read; they stand for an
  // administrator's test and must not use up the real notice of the kind.
  return store::count(db_,
                      QStringLiteral("SELECT COUNT(*) AS c FROM messages WHERE tournament_id = ?1 AND kind = ?2 "
                                     "AND NOT (read_at IS NOT NULL AND read_at = created_at)"),
                      {id, kind}) > 0;
}

// The inner join leaves out participants whose player row is missing, so they neither get a notice
// nor count in the numbers the texts mention.
std::vector<Player> TournamentsRepository::_participantPlayers(const QString& id) {
  return db_.selectAs<Player>(QStringLiteral("SELECT players.* FROM tournament_players INNER JOIN players ON "
                                             "players.id = tournament_players.player_id WHERE "
                                             "tournament_players.tournament_id = ?1"),
                              {id});
}

// A tournament without an end date is not ended, whatever its status. With one, it ends only after
// the closing moment of that date; at that very moment it is still open.
bool TournamentsRepository::isEnded(const Tournament& t) {
  if (!t.endDate) return false;
  return Clock::instance().nowUtc().isAfter(store::closingMoment(*t.endDate));
}

// Sends one notice of a kind to the participants, once per tournament. A single stored notice of
// the kind stops further sending for everybody, so a player who joins afterwards gets none. With
// no recipients nothing is stored, and a later call can still send it.
void TournamentsRepository::sendOnce(const Tournament& t, int64_t kind, const Timestamp& now) {
  if (_hasMessageOfKind(t.id, kind)) return;
  const auto recipients = _participantPlayers(t.id);
  const QString T = store::quoted(t.name);
  QString title;
  // Called only in the loop at the end of this method, which is why the texts may refer to local
  // variables by reference, among them the summary and places that kind 9 fills in.
  std::function<QString(const Player&)> body;
  QString summary;
  QHash<QString, int> places;
  const int n = int(recipients.size());
  switch (kind) {
    case 8:
      title = QStringLiteral("Turnier gestartet");
      body = [&](const Player& p) {
        return QStringLiteral("Hallo ") + store::greetingName(p) + QStringLiteral(", das Turnier ") + T +
               QStringLiteral(" hat begonnen! Wir wünschen dir viel Erfolg und allzeit eine ruhige Kugel.");
      };
      break;
    case 9:
      title = QStringLiteral("Turnier beendet");
      // Summary and places are worked out once, outside the text function, since they need several
      // queries and are the same for all recipients.
      summary = _shortSummary(t, recipients);
      places = _placements(t);
      body = [&](const Player& p) {
        QString phrase;
        // A player without a place gets the thanks and the summary but no sentence on a placing.
        // Place 1 has its own wording; place 3 among 12 recipients reads "Du hast den 3. Platz von
        // 12 belegt."
        if (places.contains(p.id)) {
          const int k = places.value(p.id);
          phrase = k == 1 ? QStringLiteral(
                                " Und das Beste: Du hast dieses Turnier gewonnen — herzlichen Glückwunsch "
                                "zum 1. Platz von %1!")
                                .arg(n)
                          : QStringLiteral(" Du hast den %1. Platz von %2 belegt.").arg(k).arg(n);
        }
        return QStringLiteral("Hallo ") + store::greetingName(p) +
               QStringLiteral(", vielen Dank fürs Mitspielen beim Turnier ") + T + QStringLiteral("! ") + summary +
               phrase + QStringLiteral(" Wir hoffen, du warst dabei und freuen uns aufs nächste Mal.");
      };
      break;
    case 12:
      title = QStringLiteral("Siegerehrung");
      body = [&](const Player& p) {
        return QStringLiteral("Hallo ") + store::greetingName(p) +
               QStringLiteral(", die Siegerehrung für das Turnier ") + T +
               QStringLiteral(
                   " wird jetzt gezeigt. Schau auf die Anzeigetafel — herzlichen Glückwunsch an die Sieger!");
      };
      break;
    case 14:
      title = QStringLiteral("Turnier abgeschlossen");
      body = [&](const Player& p) {
        return QStringLiteral("Hallo ") + store::greetingName(p) + QStringLiteral(", das Turnier ") + T +
               QStringLiteral(
                   " ist jetzt abgeschlossen. Vielen Dank fürs Mitspielen — wir winken zum Abschied und "
                   "freuen uns schon aufs nächste Mal!");
      };
      break;
    case 13:
      title = QStringLiteral("Turnier-Zusammenfassung");
      body = [&](const Player& p) {
        return QStringLiteral("Hallo ") + store::greetingName(p) +
               QStringLiteral(", die Zusammenfassung zum Turnier ") + T +
               QStringLiteral(
                   " ist jetzt verfügbar — Endstand, Highlights und alle Ergebnisse auf einen Blick. "
                   "Viel Spaß beim Nachlesen!");
      };
      break;
    // A kind without a text here sends nothing and raises no error.
    default: return;
  }
  for (const auto& p : recipients) store::insertNotice(db_, t.organizationId, p.id, t.id, kind, title, body(p), now);
}

void TournamentsRepository::_notifyTournamentEnd(const Tournament& t, const Timestamp& now) { sendOnce(t, 9, now); }

void TournamentsRepository::setStatus(const QString& tournamentId, int64_t status) {
  // The tournament is read before the update so that a refused start changes nothing. Only
  // championships and the two team types must be drawn before they run; other types pass without a
  // check.
  const Timestamp now = nowUtc();
  const auto t = findById(tournamentId);
  if (status == TournamentStatus::running && t) {
    if (t->type == TournamentType::championship && !_championshipIsDrawn(tournamentId))
      throw StateError(QStringLiteral("not_drawn"));
    if ((t->type == TournamentType::mini || t->type == TournamentType::tournament) &&
        !teamStore()->turnierIsDrawn(tournamentId))
      throw StateError(QStringLiteral("not_drawn"));
  }
  TournamentsCompanion c;
  c.status = status;
  c.updatedAt = now;
  db_.update(c, kById, {tournamentId});
  // For an unknown id the update above matches no row, and there is nobody to notify.
  if (!t) return;
  // Each kind goes out once, so passing through several statuses repeats nothing: status 5 sends
  // kinds 9 and 12, and a later change to status 4 adds only kind 14.
  switch (status) {
    case 2: sendOnce(*t, 8, now); break;
    case 4:
      sendOnce(*t, 9, now);
      sendOnce(*t, 12, now);
      sendOnce(*t, 14, now);
      break;
    case 5:
      sendOnce(*t, 9, now);
      sendOnce(*t, 12, now);
      break;
    default: break;
  }
}

// May be called each time the summary is shown: sendOnce lets only the first notice through, and
// an unknown tournament is ignored.
void TournamentsRepository::markSummaryShown(const QString& tournamentId) {
  const auto t = findById(tournamentId);
  if (t) sendOnce(*t, 13, nowUtc());
}

// Writes a test message of the given kind to each participant and returns how many were written.
// It bypasses sendOnce, so each call writes again. An unknown tournament or a kind without a text
// gives 0.
int TournamentsRepository::fireEventEffect(int64_t kind, const QString& tournamentId) {
  const auto t = findById(tournamentId);
  if (!t) return 0;
  const QString T = store::quoted(t->name);
  QString title, body;
  switch (kind) {
    case 1:
      title = QStringLiteral("Neues Ergebnis");
      body = QStringLiteral("Im Turnier ") + T + QStringLiteral(" wurde ein neues Ergebnis eingetragen.");
      break;
    case 4:
      title = QStringLiteral("Küss die Fanny!");
      body = QStringLiteral("Im Turnier ") + T +
             QStringLiteral(" ist gerade ein 13:0 gefallen — Zeit, die Fanny zu küssen! 😘");
      break;
    case 9:
      title = QStringLiteral("Turnier beendet");
      body = QStringLiteral("Das Turnier ") + T + QStringLiteral(" ist beendet. Vielen Dank fürs Mitspielen!");
      break;
    case 11:
      title = QStringLiteral("Neue Runde ausgelost");
      body = QStringLiteral("Für das Turnier ") + T +
             QStringLiteral(" wurde eine neue Runde ausgelost. Schau auf die Anzeigetafel — viel Erfolg!");
      break;
    case 12:
      title = QStringLiteral("Siegerehrung");
      body = QStringLiteral("Die Siegerehrung für das Turnier ") + T +
             QStringLiteral(" wird jetzt gezeigt — herzlichen Glückwunsch an die Sieger!");
      break;
    case 13:
      title = QStringLiteral("Turnier-Zusammenfassung");
      body = QStringLiteral("Die Zusammenfassung zum Turnier ") + T + QStringLiteral(" ist jetzt verfügbar.");
      break;
    default: return 0;
  }
  const auto recipients = _participantPlayers(tournamentId);
  const Timestamp now = nowUtc();
  // The same time is passed twice, as creation and as read time. _hasMessageOfKind looks for
  // exactly this equality; two separate clock readings would make the test pass for the real
  // notice and hold that one back.
  for (const auto& p : recipients)
    store::insertNotice(db_, t->organizationId, p.id, t->id, kind, title, body, now, now);
  return int(recipients.size());
}

// Builds the sentence for the end notice from the number of participants, the number of games and,
// if one can be named, the winner. What counts as a game and who wins depends on the type, so each
// branch asks its own tables.
QString TournamentsRepository::_shortSummary(const Tournament& t, const std::vector<Player>& recipients) {
  const int n = int(recipients.size());
  QString s = QStringLiteral("Das Turnier ist beendet. %1 Teilnehmer").arg(n);
  std::optional<QString> winnerName;
  auto recipientName = [&](const QString& id) -> std::optional<QString> {
    for (const auto& p : recipients)
      if (p.id == id) return PlayerDisplayName::displayName(p);
    return std::nullopt;
  };
  if (t.type == TournamentType::mini || t.type == TournamentType::tournament) {
    // Only decided matches with a second team are counted. A bye has no team B, so a round of
    // three matches and one bye adds 3.
    const int64_t c = store::count(db_,
                                   QStringLiteral("SELECT COUNT(*) AS c FROM tournament_round_matches WHERE "
                                                  "tournament_id = ?1 AND winner_team_id IS NOT NULL AND team_b_id IS "
                                                  "NOT NULL"),
                                   {t.id});
    s += QStringLiteral(", %1 Spiele.").arg(c);
    auto store = teamStore();
    // Supermelee ranks single players, so the winner's name is a player's; the other variants rank
    // teams and take the name from teamNames. An empty ranking leaves the winner out.
    if (t.variant.value_or(0) == TournamentVariant::supermelee) {
      const auto ranking = store->playerFinalRanking(t.id);
      if (!ranking.isEmpty()) winnerName = recipientName(ranking.first());
    } else {
      const auto ranking = store->finalRanking(t.id);
      if (!ranking.isEmpty()) {
        const auto names = store->teamNames(t.id);
        if (names.contains(ranking.first())) winnerName = names.value(ranking.first());
      }
    }
  } else {
    std::optional<QString> winnerId;
    int64_t c = 0;
    if (t.type == TournamentType::championship) {
      // The champion is whoever the final ranking puts first, not the winner
      // of whichever final leg happens to be read first.
      const auto places = _placements(t);
      // The map leads from player to place, so the winner has to be searched for by the value 1.
      // Without any ranking no winner is set.
      for (auto it = places.constBegin(); it != places.constEnd(); ++it)
        if (it.value() == 1) winnerId = it.key();
      c = store::count(db_,
                       QStringLiteral("SELECT COUNT(*) AS c FROM tournament_matches WHERE tournament_id = ?1 AND "
                                      "winner_id IS NOT NULL"),
                       {t.id});
    } else {
      // On the ladder the top seat wins: the lowest row and, within it, the lowest slot. All
      // stored games of the tournament are counted here, with no condition on a result.
      if (const auto top = db_.selectFirst<TournamentPlayer>(kByTournament, {t.id},
                                                             QStringLiteral("current_row ASC, current_slot ASC")))
        winnerId = top->playerId;
      c = store::count(db_, QStringLiteral("SELECT COUNT(*) AS c FROM games WHERE tournament_id = ?1"), {t.id});
    }
    s += QStringLiteral(", %1 Spiele.").arg(c);
    if (winnerId) {
      winnerName = recipientName(*winnerId);
      // The recipients are already loaded and are searched first; the database is asked only when
      // the winner is not among them. If that finds nobody either, the sentence about the winner
      // is left out.
      if (!winnerName)
        if (const auto p = db_.byId<Player>(*winnerId)) winnerName = PlayerDisplayName::displayName(*p);
    }
  }
  if (winnerName) s += QStringLiteral(" Sieger: ") + *winnerName + QStringLiteral(". Herzlichen Glückwunsch!");
  return s;
}

// Maps player ids to places counted from 1. A player the ranking does not contain is absent from
// the map, so callers must test for presence: reading a missing key would give 0.
QHash<QString, int> TournamentsRepository::_placements(const Tournament& t) {
  QHash<QString, int> out;
  if (t.type == TournamentType::championship) {
    const auto matches = db_.selectRows<TournamentMatch>(kByTournament, {t.id});
    const auto players = db_.selectRows<TournamentPlayer>(kByTournament, {t.id});
    std::map<int, QStringList> members;
    for (const auto& p : players)
      if (p.groupNo) members[int(*p.groupNo)] << p.playerId;
    std::map<int, std::vector<GroupMatchResult>> results;
    LegsByPhase legs;
    for (const auto& m : matches) {
      // A match counts only when both players, both scores and the winner are there; open or
      // half-entered matches do not influence the tables.
      if (!m.winnerId || !m.playerAId || !m.playerBId || !m.scoreA || !m.scoreB) continue;
      // Phase 0 feeds the group tables and anything else the knockout legs. A missing leg number
      // counts as leg 1 and a missing bracket slot as 0, while a group match without a group
      // number is left out.
      if (m.phase == 0) {
        if (m.groupNo) results[int(*m.groupNo)].push_back({*m.playerAId, *m.playerBId, int(*m.scoreA), int(*m.scoreB)});
      } else {
        legs[int(m.phase)].push_back({*m.playerAId, *m.playerBId, int(m.leg.value_or(1)), int(*m.scoreA),
                                      int(*m.scoreB), int(m.bracketSlot.value_or(0))});
      }
    }
    GroupTables tables;
    // The loop runs over the groups' members, not over the results, so a group without any
    // finished match still gets a table: results[g] then creates an empty list.
    for (const auto& [g, ids] : members)
      tables[g] = ChampionshipLogic::standings(ids, results[g], int(t.tieBreak.value_or(0)));
    const auto ranking = ChampionshipLogic::finalRanking(tables, legs);
    for (int i = 0; i < ranking.size(); ++i) out.insert(ranking[i], i + 1);
  } else if (t.type == TournamentType::mini || t.type == TournamentType::tournament) {
    auto store = teamStore();
    if (t.variant.value_or(0) == TournamentVariant::supermelee) {
      const auto ranking = store->playerFinalRanking(t.id);
      for (int i = 0; i < ranking.size(); ++i) out.insert(ranking[i], i + 1);
    } else {
      const auto ranking = store->finalRanking(t.id);
      QHash<QString, int> teamPlace;
      for (int i = 0; i < ranking.size(); ++i) teamPlace.insert(ranking[i], i + 1);
      // Each member takes the place of the team, so places repeat: three players of the second
      // team all get 2. Players without a team or with an unranked one get no entry.
      for (const auto& p : db_.selectRows<TournamentPlayer>(kByTournament, {t.id}))
        if (p.teamId && teamPlace.contains(*p.teamId)) out.insert(p.playerId, teamPlace.value(*p.teamId));
    }
  } else {
    int i = 0;
    for (const auto& p :
         db_.selectRows<TournamentPlayer>(kByTournament, {t.id}, QStringLiteral("current_row ASC, current_slot ASC")))
      out.insert(p.playerId, ++i);
  }
  return out;
}

// The guarded way in for callers from outside. The variant with the underscore neither checks nor
// opens a transaction, because the participant changes that use it have already done both.
void TournamentsRepository::clearChampionshipDraw(const QString& tournamentId) {
  db_.transaction([&] {
    if (championshipHasResults(tournamentId)) throw StateError(QStringLiteral("tournament_has_results"));
    _clearChampionshipDraw(tournamentId, nowUtc());
  });
}

// Deletes the matches of all phases and takes the group from each participant, so the championship
// counts as undrawn. The assigned empty optional clears the column; an unassigned field would
// leave the old group standing. Positions are kept.
void TournamentsRepository::_clearChampionshipDraw(const QString& tournamentId, const Timestamp& now) {
  db_.deleteWhere<TournamentMatch>(kByTournament, {tournamentId});
  TournamentPlayersCompanion c;
  c.groupNo = std::optional<int64_t>();
  c.updatedAt = now;
  db_.update(c, kByTournament, {tournamentId});
}

// ===================== queries =====================

std::optional<Tournament> TournamentsRepository::findById(const QString& id) { return db_.byId<Tournament>(id); }

// Tournaments in the trash stay out of this list and of the header's; watchTrash shows them
// instead.
std::shared_ptr<Watch<std::vector<Tournament>>> TournamentsRepository::watchAll() {
  return db_.watchRows<Tournament>(QStringLiteral("deleted_at IS NULL"), {},
                                   QStringLiteral("status ASC, start_date DESC"));
}

std::shared_ptr<Watch<std::vector<Tournament>>> TournamentsRepository::watchHeaderTournaments() {
  // The order of the numbers in the list has no effect: it only filters, and the rows come sorted
  // by start date alone, latest first.
  return db_.watchRows<Tournament>(QStringLiteral("deleted_at IS NULL AND status IN (2, 0, 6, 1, 5)"), {},
                                   QStringLiteral("start_date DESC"));
}

std::shared_ptr<Watch<std::vector<Tournament>>> TournamentsRepository::watchTrash() {
  return db_.watchRows<Tournament>(QStringLiteral("deleted_at IS NOT NULL"), {}, QStringLiteral("deleted_at DESC"));
}

std::vector<TournamentWithPlayer> TournamentsRepository::participantsQuery(const QString& tournamentId) {
  // Both tables have columns of the same name, such as id, so the player's columns are selected
  // under the prefix "players." and can be told apart when read. The column list comes from the
  // table's description, so it follows changes there. The text is built once, on first use.
  static const QString sql = [] {
    QString cols = QStringLiteral("SELECT tournament_players.*");
    for (const auto& c : Player::table().columns)
      cols += QStringLiteral(", players.\"%1\" AS \"players.%1\"").arg(c.sqlName);
    return cols + QStringLiteral(
                      " FROM tournament_players INNER JOIN players ON players.id = "
                      "tournament_players.player_id WHERE tournament_players.tournament_id = ?1 "
                      "ORDER BY tournament_players.current_row ASC, tournament_players.current_slot ASC");
  }();
  std::vector<TournamentWithPlayer> out;
  std::vector<int> pm, plm;
  bool mapped = false;
  db_.forEach(sql, {tournamentId}, [&](const RowSource& src) {
    // The columns are looked up by name on the first row only; the later rows reuse the found
    // indexes. Without a row the mapping is not needed and the result is empty.
    if (!mapped) {
      pm = TournamentPlayer::table().mapColumns(src, {});
      plm = Player::table().mapColumns(src, QStringLiteral("players"));
      mapped = true;
    }
    out.push_back({TournamentPlayer::table().readRow(src, pm), Player::table().readRow(src, plm)});
  });
  return out;
}

std::shared_ptr<Watch<std::vector<TournamentWithPlayer>>> TournamentsRepository::watchParticipants(
    const QString& tournamentId) {
  // Each profile of a ladder watches its participants: one opened after
  // another takes them from the last reading while neither table was written.
  return db_.watch<std::vector<TournamentWithPlayer>>(
      {QStringLiteral("tournament_players"), QStringLiteral("players")},
      [this, tournamentId, kept = keptParticipants_] {
        // The closure holds its own share of the kept readings but only a plain pointer to this
        // repository, which therefore has to outlive the watch.
        return kept->get(
            db_, tournamentId, [&] { return participantsQuery(tournamentId); },
            [](std::vector<TournamentWithPlayer>&, const ChangeSet& changes) {
              // Both tables matter because each result row joins them: a renamed player makes the
              // kept reading stale just as a changed seat does.
              return !changes.contains(QStringLiteral("tournament_players")) &&
                     !changes.contains(QStringLiteral("players"));
            });
      });
}

std::vector<TournamentWithPlayer> TournamentsRepository::getParticipants(const QString& tournamentId) {
  return participantsQuery(tournamentId);
}

std::shared_ptr<Watch<QStringList>> TournamentsRepository::watchTournamentIdsForPlayer(const QString& playerId) {
  return db_.watch<QStringList>({QStringLiteral("tournament_players")}, [this, playerId] {
    QStringList ids;
    for (const auto& p : db_.selectRows<TournamentPlayer>(QStringLiteral("player_id = ?"), {playerId}))
      if (!ids.contains(p.tournamentId)) ids << p.tournamentId;
    return ids;
  });
}

std::shared_ptr<Watch<std::map<QString, int64_t>>> TournamentsRepository::watchPlayerCounts() {
  // Only tournaments with at least one participant appear in the map, since the grouping runs over
  // participant rows. A missing key means 0.
  return db_.watch<std::map<QString, int64_t>>({QStringLiteral("tournament_players")}, [this] {
    std::map<QString, int64_t> out;
    const auto r =
        db_.select(QStringLiteral("SELECT tournament_id, COUNT(id) AS c FROM tournament_players GROUP BY "
                                  "tournament_id"));
    for (size_t i = 0; i < r.size(); ++i)
      out[r[i].textValue(QStringLiteral("tournament_id"))] = r[i].intValue(QStringLiteral("c"), 0);
    return out;
  });
}

std::shared_ptr<Watch<std::vector<TournamentDirector>>> TournamentsRepository::watchDirectorsForTournament(
    const QString& id) {
  return db_.watchRows<TournamentDirector>(kByTournament, {id});
}

std::shared_ptr<Watch<QStringList>> TournamentsRepository::watchManagedTournamentIds(const QString& userId) {
  return db_.watch<QStringList>({QStringLiteral("tournament_directors")}, [this, userId] {
    // Each tournament is listed once, even if several director rows join it to the same user.
    QStringList ids;
    for (const auto& d : db_.selectRows<TournamentDirector>(QStringLiteral("user_id = ?"), {userId}))
      if (!ids.contains(d.tournamentId)) ids << d.tournamentId;
    return ids;
  });
}

std::shared_ptr<Watch<std::vector<TournamentDeadline>>> TournamentsRepository::watchDeadlines(
    const QString& tournamentId) {
  return db_.watch<std::vector<TournamentDeadline>>({QStringLiteral("tournament_deadlines")}, [this, tournamentId] {
    auto rows = db_.selectRows<TournamentDeadline>(kByTournament, {tournamentId});
    // Sorted by the moment itself rather than by a database order, so deadlines written with
    // different offsets still come in true order. Equal moments keep the order in which they were
    // read.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const auto& a, const auto& b) { return a.deadlineAt.isBefore(b.deadlineAt); });
    return rows;
  });
}

// ===================== participants and fees =====================

void TournamentsRepository::addParticipant(const QString& playerId, const QString& tournamentId,
                                           const std::optional<QString>& registeredBy) {
  const Timestamp now = nowUtc();
  db_.transaction([&] {
    const Tournament t = requireTournament(tournamentId);
    // Checked inside the transaction that inserts, so that the check and the new row belong
    // together.
    if (db_.selectFirst<TournamentPlayer>(kByTournamentPlayer, {tournamentId, playerId}))
      throw StateError(QStringLiteral("already_participant"));
    const auto all = db_.selectRows<TournamentPlayer>(kByTournament, {tournamentId});
    int64_t row = 1, slot = 1;
    // The first participant gets row 1, slot 1. After that only the last row is looked at: if row
    // 3 has slots 1 and 3 taken, the newcomer gets slot 2; if all three are taken, row 4 begins
    // with slot 1. Holes in higher rows are not filled.
    if (!all.empty()) {
      int64_t last = 0;
      for (const auto& p : all) last = std::max(last, p.currentRow);
      QSet<int64_t> used;
      for (const auto& p : all)
        if (p.currentRow == last) used.insert(p.currentSlot);
      if (used.size() < last) {
        // The lowest free slot of the last row: after a move the row may have
        // a hole, and one past the highest slot could lie beyond its width.
        row = last;
        slot = 1;
        while (used.contains(slot)) ++slot;
      } else {
        row = last + 1;
        slot = 1;
      }
    }
    // A newcomer goes to the end of the order, so the position is the number of participants plus
    // one: with 7 entered, the next gets 8.
    const int64_t n = int64_t(all.size());
    auto c = newParticipant(t.organizationId, tournamentId, playerId, now);
    c.startPosition = n + 1;
    c.currentPosition = n + 1;
    c.startRow = row;
    c.currentRow = row;
    c.startSlot = slot;
    c.currentSlot = slot;
    c.registeredAt = std::optional<Timestamp>(now);
    // A registrar given as blank text is stored as none, the same as one not given.
    const QString by = registeredBy.value_or(QString()).trimmed();
    c.registeredBy = by.isEmpty() ? std::optional<QString>() : std::optional<QString>(by);
    db_.insert(c);
  });
}

void TournamentsRepository::removeParticipant(const QString& playerId, const QString& tournamentId) {
  db_.transaction([&] {
    // Games name their players by id, so somebody who appears in one, on either side, must stay in
    // the tournament.
    if (store::count(db_,
                     QStringLiteral("SELECT COUNT(*) AS c FROM games WHERE tournament_id = ?1 AND (challenger_id = ?2 "
                                    "OR opponent_id = ?2)"),
                     {tournamentId, playerId}) > 0)
      throw StateError(QStringLiteral("participant_has_games"));
    const auto p = db_.selectFirst<TournamentPlayer>(kByTournamentPlayer, {tournamentId, playerId});
    // Removing somebody who does not take part is no error and changes nothing.
    if (!p) return;
    db_.deleteWhere<TournamentPlayer>(kById, {p->id});
    const Timestamp now = nowUtc();
    // Only the row of the removed player closes up. If slot 2 of 1 to 4 goes, slots 3 and 4 become
    // 2 and 3. Going through them in ascending order means each player moves into a slot that is
    // already free.
    const auto rest =
        db_.selectRows<TournamentPlayer>(QStringLiteral("tournament_id = ? AND current_row = ?"),
                                         {tournamentId, p->currentRow}, QStringLiteral("current_slot ASC"));
    int64_t i = 0;
    for (const auto& r : rest) {
      ++i;
      if (r.currentSlot == i) continue;
      TournamentPlayersCompanion c;
      c.currentSlot = i;
      c.updatedAt = now;
      db_.update(c, kByTournamentPlayer, {tournamentId, r.playerId});
    }
    // Needed even if no slot changed: removing the last player of a row still shifts the order of
    // those below.
    _recomputePositions(tournamentId, now);
  });
}

void TournamentsRepository::movePlayer(const QString& playerId, int64_t row, int64_t slot,
                                       const QString& tournamentId) {
  if (row < 1 || slot < 1) throw ArgumentError(QStringLiteral("Row and slot must be >= 1."));
  if (slot > row) throw ArgumentError(QStringLiteral("Slot must not exceed the row."));
  // Only the tournament's managers reseat the ladder, whatever the screen offered.
  requireTournamentManager(db_, tournamentId);
  db_.transaction([&] {
    const Timestamp now = nowUtc();
    const auto p = db_.selectFirst<TournamentPlayer>(kByTournamentPlayer, {tournamentId, playerId});
    if (!p) throw StateError(QStringLiteral("player_not_in_tournament"));
    // Putting a player on the present seat writes nothing and leaves the update time alone.
    if (p->currentRow == row && p->currentSlot == slot) return;
    // The occupant is read before the player moves; afterwards the same query would find the mover
    // as well. More than one occupant is refused, because then it would be unclear with whom to
    // swap.
    const auto occ = db_.selectRows<TournamentPlayer>(
        QStringLiteral("tournament_id = ? AND current_row = ? AND current_slot = ?"), {tournamentId, row, slot});
    if (occ.size() > 1) throw StateError(QStringLiteral("too_many_elements"));
    TournamentPlayersCompanion c;
    c.currentRow = row;
    c.currentSlot = slot;
    c.updatedAt = now;
    db_.update(c, kById, {p->id});
    // On a taken seat the two players swap. Moving from row 3, slot 2 to row 2, slot 1 sends the
    // occupant to row 3, slot 2; p still holds the old seat because it was read before the update.
    // Moving to a free seat leaves the old one empty.
    if (!occ.empty()) {
      TournamentPlayersCompanion o;
      o.currentRow = p->currentRow;
      o.currentSlot = p->currentSlot;
      o.updatedAt = now;
      db_.update(o, kById, {occ.front().id});
    }
    _recomputePositions(tournamentId, now);
  });
}

// Adds the player behind the others and throws the existing draw away, since its groups and
// fixtures do not include the newcomer. The championship has to be drawn again before it can
// start. Once a result exists, nobody can be added.
void TournamentsRepository::addChampionshipParticipant(const QString& playerId, const QString& tournamentId) {
  db_.transaction([&] {
    if (championshipHasResults(tournamentId)) throw StateError(QStringLiteral("tournament_has_results"));
    const Tournament t = requireTournament(tournamentId);
    const auto all = db_.selectRows<TournamentPlayer>(kByTournament, {tournamentId});
    for (const auto& p : all)
      if (p.playerId == playerId) throw StateError(QStringLiteral("already_participant"));
    const Timestamp now = nowUtc();
    auto c = newParticipant(t.organizationId, tournamentId, playerId, now);
    c.startPosition = int64_t(all.size()) + 1;
    c.currentPosition = int64_t(all.size()) + 1;
    db_.insert(c);
    _clearChampionshipDraw(tournamentId, now);
  });
}

// Any result in the championship blocks the removal, not only one of this player's, because the
// draw is cleared for everybody. Removing somebody who does not take part raises no error, but
// still clears the draw.
void TournamentsRepository::removeChampionshipParticipant(const QString& playerId, const QString& tournamentId) {
  db_.transaction([&] {
    if (championshipHasResults(tournamentId)) throw StateError(QStringLiteral("participant_has_games"));
    db_.deleteWhere<TournamentPlayer>(kByTournamentPlayer, {tournamentId, playerId});
    const Timestamp now = nowUtc();
    // Those behind move up, in the start list and in the current order: the
    // places stay 1..n, and the next one added gets n + 1.
    auto rest = db_.selectRows<TournamentPlayer>(kByTournament, {tournamentId}, QStringLiteral("id ASC"));
    // place reads a field and column names the same field in the companion, so both arguments must
    // refer to the same one. Places 1, 2, 4, 5 become 1, 2, 3, 4, and only the last two rows are
    // written.
    auto closeUp = [&](auto place, auto column) {
      // The rows were read by id and the sort is stable, so equal places are settled by id.
      std::stable_sort(rest.begin(), rest.end(), [&](const auto& a, const auto& b) { return place(a) < place(b); });
      int64_t n = 0;
      for (const auto& r : rest) {
        // The counter advances for each row, also for those that already stand right and are
        // skipped.
        if (place(r) == ++n) continue;
        TournamentPlayersCompanion c;
        c.*column = n;
        c.updatedAt = now;
        db_.update(c, kById, {r.id});
      }
    };
    // The two lists are closed separately, since a player may stand third at the start and first
    // now. The first pass writes only start positions, so the current positions held in memory are
    // still valid for the second.
    closeUp([](const TournamentPlayer& r) { return r.startPosition; }, &TournamentPlayersCompanion::startPosition);
    closeUp([](const TournamentPlayer& r) { return r.currentPosition; }, &TournamentPlayersCompanion::currentPosition);
    _clearChampionshipDraw(tournamentId, now);
  });
}

void TournamentsRepository::setChampionshipPlayerGroup(int64_t groupNo, const QString& playerId,
                                                       const QString& tournamentId) {
  db_.transaction([&] {
    if (championshipHasResults(tournamentId)) throw StateError(QStringLiteral("tournament_has_results"));
    const auto p = db_.selectFirst<TournamentPlayer>(kByTournamentPlayer, {tournamentId, playerId});
    if (!p) throw StateError(QStringLiteral("player_not_in_tournament"));
    // A player without a group is unequal to any number and so goes on to be assigned.
    if (p->groupNo == groupNo) return;
    const Timestamp now = nowUtc();
    TournamentPlayersCompanion c;
    c.groupNo = std::optional<int64_t>(groupNo);
    c.updatedAt = now;
    db_.update(c, kById, {p->id});
    std::vector<int64_t> groups;
    // Both the group left and the group joined need new fixtures. Moving from group 1 to group 3
    // rebuilds these two; the matches of group 2 stay untouched. A player who had no group affects
    // only the new one.
    if (p->groupNo) groups.push_back(*p->groupNo);
    groups.push_back(groupNo);
    _rebuildGroupFixtures(tournamentId, p->organizationId, groups, now);
  });
}

void TournamentsRepository::_rebuildGroupFixtures(const QString& tournamentId, const QString& organizationId,
                                                  const std::vector<int64_t>& groups, const Timestamp& now) {
  // The members are read from the database, so the changed group number must already be written
  // when this runs. The start order sets the order in which they are paired.
  const auto all =
      db_.selectRows<TournamentPlayer>(kByTournament, {tournamentId}, QStringLiteral("start_position ASC"));
  for (int64_t g : groups) {
    // Limited to phase 0 and one group, so the fixtures of other groups and of later phases
    // remain.
    db_.deleteWhere<TournamentMatch>(QStringLiteral("tournament_id = ? AND phase = 0 AND group_no = ?"),
                                     {tournamentId, g});
    QStringList ids;
    for (const auto& p : all)
      if (p.groupNo == g) ids << p.playerId;
    insertFixtures(db_, organizationId, tournamentId, g, ids, now);
  }
}

void TournamentsRepository::setFeePaid(bool paid, const QString& playerId, const QString& tournamentId) {
  TournamentPlayersCompanion c;
  c.feePaid = std::optional<bool>(paid);
  c.updatedAt = nowUtc();
  // For somebody who does not take part no row matches, and the call ends without an error.
  db_.update(c, kByTournamentPlayer, {tournamentId, playerId});
}

void TournamentsRepository::setTeamFeePaid(bool paid, const QString& teamId, const QString& tournamentId) {
  TournamentPlayersCompanion c;
  c.feePaid = std::optional<bool>(paid);
  c.updatedAt = nowUtc();
  // The fee is kept per participant, so a team's payment marks each of its players.
  db_.update(c, QStringLiteral("tournament_id = ? AND team_id = ?"), {tournamentId, teamId});
}

void TournamentsRepository::setAllFeesPaid(const QString& tournamentId) {
  TournamentPlayersCompanion c;
  c.feePaid = std::optional<bool>(true);
  c.updatedAt = nowUtc();
  db_.update(c, kByTournament, {tournamentId});
}

// ===================== trash, archive, deletion, duplication =====================

void TournamentsRepository::moveToTrash(const QString& tournamentId) {
  const Timestamp now = nowUtc();
  TournamentsCompanion c;
  // Only the mark is set; players, games and messages stay in place. That is what lets
  // restoreFromTrash bring the tournament back by clearing this one field.
  c.deletedAt = std::optional<Timestamp>(now);
  c.updatedAt = now;
  db_.update(c, kById, {tournamentId});
}

void TournamentsRepository::restoreFromTrash(const QString& tournamentId) {
  TournamentsCompanion c;
  c.deletedAt = std::optional<Timestamp>();
  c.updatedAt = nowUtc();
  db_.update(c, kById, {tournamentId});
}

int TournamentsRepository::purgeExpiredTrash() {
  // 2592000 seconds are 30 days of 86400 seconds. A tournament stays until its time in the trash
  // exceeds that.
  const Timestamp cutoff = nowUtc().addSeconds(-2592000);
  // Instants, not stored texts: deleted_at may carry any offset.
  QStringList ids;
  for (const auto& t : db_.selectRows<Tournament>(QStringLiteral("deleted_at IS NOT NULL")))
    if (t.deletedAt && t.deletedAt->isBefore(cutoff)) ids << t.id;
  // The ids are collected first and then deleted one by one, each in a transaction of its own. If
  // one fails, those before it stay deleted and the rest are left for the next run.
  for (const auto& id : ids) deleteTournament(id);
  return int(ids.size());
}

// Removes the tournament and the rows that hang on it, in one transaction, so no part of it can
// remain alone. A new table with a tournament_id needs its own line here. Deleting an unknown id
// removes nothing and raises no error.
void TournamentsRepository::deleteTournament(const QString& tournamentId) {
  db_.transaction([&] {
    const SqlArgs a{tournamentId};
    // The slots carry no tournament id here and are found through their challenges, so they must
    // go first; once the challenges are deleted, this query would find nothing.
    db_.execute(QStringLiteral("DELETE FROM challenge_slots WHERE challenge_id IN (SELECT id FROM challenges WHERE "
                               "tournament_id = ?1)"),
                a);
    db_.deleteWhere<Challenge>(kByTournament, a);
    db_.deleteWhere<Game>(kByTournament, a);
    db_.deleteWhere<TournamentMatch>(kByTournament, a);
    db_.deleteWhere<TournamentRoundMatch>(kByTournament, a);
    db_.deleteWhere<TournamentTeam>(kByTournament, a);
    db_.deleteWhere<TournamentPhaseDate>(kByTournament, a);
    db_.deleteWhere<PositionChange>(kByTournament, a);
    db_.deleteWhere<TournamentDeadline>(kByTournament, a);
    db_.deleteWhere<Message>(kByTournament, a);
    db_.deleteWhere<TournamentPlayer>(kByTournament, a);
    // The synced databases do not enforce the cascades: delete these too.
    db_.deleteWhere<TournamentDirector>(kByTournament, a);
    db_.deleteWhere<TournamentChatMessage>(kByTournament, a);
    db_.deleteWhere<TournamentRoundLogData>(kByTournament, a);
    db_.deleteWhere<HelperSlotSignup>(kByTournament, a);
    db_.deleteWhere<HelperSlot>(kByTournament, a);
    db_.deleteWhere<Tournament>(kById, a);
  });
}

// Completes the tournament at once: unlike setStatus it asks for no draw, sets the end date to now
// and sends only the end notice. An earlier end date is overwritten.
void TournamentsRepository::archive(const QString& tournamentId) {
  const Timestamp now = nowUtc();
  TournamentsCompanion c;
  c.status = int64_t(TournamentStatus::completed);
  c.endDate = std::optional<Timestamp>(now);
  c.updatedAt = now;
  db_.update(c, kById, {tournamentId});
  // Read again after the update, so the notice works with the stored state; for an unknown id
  // there is nothing to send.
  if (const auto t = findById(tournamentId)) _notifyTournamentEnd(*t, now);
}

void TournamentsRepository::setTestFlag(const QString& tournamentId, bool flag) {
  TournamentsCompanion c;
  c.isTest = std::optional<bool>(flag);
  c.updatedAt = nowUtc();
  db_.update(c, kById, {tournamentId});
}

// Copies the set-up of a tournament under a new id: settings, teams, players, directors, deadlines
// and phase dates. Games, matches, messages and chat are not copied. The source is read before the
// transaction and stays unchanged.
QString TournamentsRepository::duplicateTournament(const QString& sourceId, const std::optional<QString>& creator,
                                                   const QString& nameSuffix) {
  const auto src = findById(sourceId);
  if (!src) throw ArgumentError(QStringLiteral("Tournament not found: ") + sourceId);
  const QString id = uuidV4();
  const Timestamp now = nowUtc();
  db_.transaction([&] {
    // The whole row is copied and then corrected, so a setting added to the table later is carried
    // over without a change here. Anything that must start afresh has to be reset below, as
    // status, round phase and the trash mark are.
    Tournament copy = *src;
    copy.id = id;
    copy.name = src->name + nameSuffix;
    copy.status = TournamentStatus::registrationOpen;
    copy.roundPhase = int64_t(0);
    copy.createdByUserId = creator ? creator : src->createdByUserId;
    copy.deletedAt.reset();
    copy.createdAt = now;
    copy.updatedAt = now;
    db_.insert(copy.toCompanion(false));

    // Leads from each copied team to its new id. It has to be complete before the players are
    // copied, as they are attached to their new teams through it.
    QHash<QString, QString> teamMap;
    // A team withdrawn after playing (kept on the list with its games) took
    // its leave: the copy starts without it and its players.
    QSet<QString> withdrawn;
    // Both conditions are needed: a waiting team that appears in no match is merely on the waiting
    // list and is copied, while one with matches has withdrawn.
    for (const auto& team : db_.selectRows<TournamentTeam>(
             QStringLiteral("tournament_id = ?1 AND round_no IS NULL AND waitlisted = 1 AND EXISTS "
                            "(SELECT 1 FROM tournament_round_matches m WHERE m.tournament_id = ?1 "
                            "AND (m.team_a_id = tournament_teams.id OR m.team_b_id = tournament_teams.id))"),
             {sourceId}))
      withdrawn.insert(team.id);
    // Teams that belong to a single round are left out; only those without a round number make up
    // the entry list.
    for (const auto& team :
         db_.selectRows<TournamentTeam>(QStringLiteral("tournament_id = ? AND round_no IS NULL"), {sourceId})) {
      if (withdrawn.contains(team.id)) continue;
      TournamentTeam t2 = team;
      t2.id = uuidV4();
      t2.tournamentId = id;
      t2.createdAt = now;
      t2.updatedAt = now;
      teamMap.insert(team.id, t2.id);
      db_.insert(t2.toCompanion(false));
    }
    for (const auto& p : db_.selectRows<TournamentPlayer>(kByTournament, {sourceId})) {
      if (p.teamId && withdrawn.contains(*p.teamId)) continue;
      TournamentPlayer p2 = p;
      p2.id = uuidV4();
      p2.tournamentId = id;
      // A player whose team was not copied, such as one formed for a single round, joins the copy
      // without a team. Keeping the old id would point into the source tournament.
      p2.teamId = p.teamId && teamMap.contains(*p.teamId) ? std::optional<QString>(teamMap.value(*p.teamId))
                                                          : std::optional<QString>();
      // Payment and attendance belong to the event itself, so nobody starts the copy as paid or
      // present.
      p2.feePaid = false;
      p2.present.reset();
      p2.createdAt = now;
      p2.updatedAt = now;
      db_.insert(p2.toCompanion(false));
    }
    // Remembers whether the source's directors already include the new creator, who would
    // otherwise get a second row below.
    bool creatorIsDirector = false;
    for (const auto& d : db_.selectRows<TournamentDirector>(kByTournament, {sourceId})) {
      if (creator && d.userId == *creator) creatorIsDirector = true;
      TournamentDirector d2 = d;
      d2.id = uuidV4();
      d2.tournamentId = id;
      d2.createdAt = now;
      db_.insert(d2.toCompanion(false));
    }
    // As at creation, the user must exist to become a director. Without a given creator the copied
    // directors are all there are.
    if (creator && !creatorIsDirector && db_.byId<User>(*creator)) {
      TournamentDirectorsCompanion d;
      d.id = uuidV4();
      d.organizationId = src->organizationId;
      d.tournamentId = id;
      d.userId = *creator;
      d.createdAt = now;
      db_.insert(d);
    }
    for (const auto& d : db_.selectRows<TournamentDeadline>(kByTournament, {sourceId})) {
      TournamentDeadline d2 = d;
      d2.id = uuidV4();
      d2.tournamentId = id;
      // The copied deadlines keep their dates but count as not yet processed, whatever happened to
      // them in the source.
      d2.processedAt.reset();
      d2.createdAt = now;
      d2.updatedAt = now;
      db_.insert(d2.toCompanion(false));
    }
    for (const auto& pd : db_.selectRows<TournamentPhaseDate>(kByTournament, {sourceId})) {
      TournamentPhaseDate p2 = pd;
      p2.id = uuidV4();
      p2.tournamentId = id;
      p2.createdAt = now;
      p2.updatedAt = now;
      db_.insert(p2.toCompanion(false));
    }
  });
  return id;
}

// ===================== settings =====================

void TournamentsRepository::updateMeta(const QString& tournamentId, const UpdateMetaArgs& a) {
  TournamentsCompanion c;
  // Gives a field three outcomes: clearing wins over a value, a value is written, and with neither
  // the stored one stays. For rounds, a given 5 writes 5, a given 5 with clearRounds set empties
  // the column, and no value without the flag leaves it alone.
  auto givenOrCleared = [](auto& field, const auto& value, bool clear) {
    using Opt = std::decay_t<decltype(value)>;
    if (clear) field = Opt();
    else if (value) field = value;
  };
  c.name = a.name;
  c.description = a.description;
  c.startDate = a.startDate;
  c.endDate = a.clearEndDate ? std::optional<Timestamp>() : a.endDate;
  c.venueId = a.clearVenueId ? std::optional<QString>() : a.venueId;
  // An absent value means unchanged for the fields guarded this way; they have no flag for
  // clearing and cannot be emptied here.
  if (a.teamSize) c.teamSize = a.teamSize;
  if (a.tournamentSystem) c.tournamentSystem = a.tournamentSystem;
  if (a.variant) c.variant = a.variant;
  givenOrCleared(c.rounds, a.rounds, a.clearRounds);
  givenOrCleared(c.roundTimeLimit, a.roundTimeLimit, a.clearRoundTimeLimit);
  givenOrCleared(c.endsAfterTimeLimit, a.endsAfterTimeLimit, a.clearEndsAfterTimeLimit);
  // Written on each call, unlike the guarded fields, so the caller has to pass the present setting
  // even when it only wants to change another.
  c.bumpToTargetOnTimeLimit = std::optional<bool>(a.bumpToTargetOnTimeLimit);
  c.resultEntryByPlayers = std::optional<bool>(a.resultEntryByPlayers);
  if (a.pointsWin) c.pointsWin = a.pointsWin;
  if (a.tieBreak) c.tieBreak = a.tieBreak;
  c.chatAllowPlayerPosts = std::optional<bool>(a.chatAllowPlayerPosts);
  c.autoDelete = std::optional<bool>(a.autoDelete);
  givenOrCleared(c.entryFee, a.entryFee, a.clearEntryFee);
  givenOrCleared(c.maxTeams, a.maxTeams, a.clearMaxTeams);
  c.pointsToWin = std::optional<int64_t>(a.pointsToWin);
  if (a.assignLanesOnDraw) c.assignLanesOnDraw = a.assignLanesOnDraw;
  c.laneIds = a.laneIds;
  c.keepGroupsTogether = std::optional<bool>(a.keepGroupsTogether);
  c.showOnScoreboard = std::optional<bool>(a.showOnScoreboard);
  if (a.swissBuchholz) c.swissBuchholz = a.swissBuchholz;
  if (a.swissPairingPattern) c.swissPairingPattern = a.swissPairingPattern;
  if (a.finalRoundDrawPattern) c.finalRoundDrawPattern = a.finalRoundDrawPattern;
  if (a.swissAvoidRepeats) c.swissAvoidRepeats = a.swissAvoidRepeats;
  if (a.swissAvoidDoubleByes) c.swissAvoidDoubleByes = a.swissAvoidDoubleByes;
  c.manualPairing = std::optional<bool>(a.manualPairing);
  c.helpersEnabled = std::optional<bool>(a.helpersEnabled);
  givenOrCleared(c.cateringType, a.cateringType, a.clearCateringType);
  givenOrCleared(c.cateringNote, a.cateringNote, a.clearCateringNote);
  c.updatedAt = nowUtc();
  db_.update(c, kById, {tournamentId});
}

// ===================== deadlines and directors =====================

QString TournamentsRepository::addDeadline(const Timestamp& deadlineAt, const QString& tournamentId) {
  // Two deadlines on the same local day are refused even if their times differ: 10:00 and 18:00
  // share one midnight. Only the comparison uses midnight; the deadline is stored with its full
  // time.
  const Timestamp day = store::localMidnight(deadlineAt);
  for (const auto& d : db_.selectRows<TournamentDeadline>(kByTournament, {tournamentId}))
    if (store::localMidnight(d.deadlineAt).isAtSameMomentAs(day))
      throw StateError(QStringLiteral("deadline_duplicate_day"));
  const Tournament t = requireTournament(tournamentId);
  const Timestamp now = nowUtc();
  TournamentDeadlinesCompanion c;
  const QString id = uuidV4();
  c.id = id;
  c.organizationId = t.organizationId;
  c.tournamentId = tournamentId;
  c.deadlineAt = deadlineAt;
  c.createdAt = now;
  c.updatedAt = now;
  db_.insert(c);
  return id;
}

void TournamentsRepository::deleteDeadline(const QString& deadlineId) {
  db_.deleteWhere<TournamentDeadline>(kById, {deadlineId});
}

void TournamentsRepository::resetDeadlineProcessed(const QString& deadlineId) {
  TournamentDeadlinesCompanion c;
  // The assigned empty optional clears the mark, so the deadline counts as unprocessed again; its
  // date is not touched.
  c.processedAt = std::optional<Timestamp>();
  c.updatedAt = nowUtc();
  db_.update(c, kById, {deadlineId});
}

void TournamentsRepository::assignDirector(const QString& organizationId, const QString& tournamentId,
                                           const QString& userId) {
  // Assigning the same user twice leaves the first row as it is and raises no error.
  if (db_.selectFirst<TournamentDirector>(QStringLiteral("tournament_id = ? AND user_id = ?"), {tournamentId, userId}))
    return;
  TournamentDirectorsCompanion d;
  d.id = uuidV4();
  d.organizationId = organizationId;
  d.tournamentId = tournamentId;
  d.userId = userId;
  d.createdAt = nowUtc();
  db_.insert(d);
}

void TournamentsRepository::removeDirector(const QString& tournamentId, const QString& userId) {
  db_.deleteWhere<TournamentDirector>(QStringLiteral("tournament_id = ? AND user_id = ?"), {tournamentId, userId});
}

}  // namespace kx
