/*
 * Fills a team tournament with its players and teams and answers whether it has been drawn and
 * what its teams are called. Single players come in through registerPlayers and get no team, while
 * createTurnierTeams writes each team followed by its members. Both number the seats in row 1,
 * with position and slot equal, and both write in one transaction, so a failing insert leaves
 * nothing of the batch behind.
 */
#include "core/repositories/team_tournament_store.h"

#include "core/db/display_names.h"
#include "core/db/tables/players.h"
#include "core/db/tables/tournament_players.h"
#include "core/db/tables/tournament_teams.h"
#include "core/db/tables/tournaments.h"
#include "core/util/clock.h"
#include "core/util/uuid.h"

namespace kx {

using namespace kx::db;

namespace {
std::optional<QString> trimmedOrNone(const std::optional<QString>& s) {
  if (!s) return std::nullopt;
  const QString t = s->trimmed();
  return t;
}
}  // namespace

void BasicTeamTournamentStore::registerPlayers(const QString& organizationId, const QStringList& playerIds,
                                               const QString& tournamentId, std::optional<Timestamp> at,
                                               std::optional<QString> registeredBy) {
  if (playerIds.isEmpty()) return;
  const Timestamp now = Clock::instance().nowUtc();
  const Timestamp when = at ? *at : now;
  db_.transaction([&] {
    const auto t = db_.byId<Tournament>(tournamentId);
    auto existing = db_.selectRows<TournamentPlayer>(QStringLiteral("tournament_id = ?"), {tournamentId});
    // Holds the stored players and those already handled in this call, so a repeated call adds
    // only newcomers and an id listed twice gets one row.
    QSet<QString> registered;
    int64_t maxPos = 0;
    int64_t active = 0;
    for (const auto& p : existing) {
      registered.insert(p.playerId);
      // New seats continue after the highest position, not after the number of rows: with
      // positions 1, 2 and 5 the next player gets 6, which cannot collide.
      maxPos = std::max(maxPos, p.currentPosition);
      if (!p.waitlisted.value_or(false)) ++active;
    }
    // A missing tournament or an absent maximum gives 0, which the test below reads as no limit.
    const int64_t limit = t && t->maxParticipants ? *t->maxParticipants : 0;
    for (const auto& pid : playerIds) {
      if (registered.contains(pid)) continue;
      registered.insert(pid);
      const int64_t n = ++maxPos;
      // Rows on the waiting list do not use up places. With a limit of 8 and 7 active players, the
      // first of three newcomers is active and the other two wait, yet all three get consecutive
      // positions.
      const bool waitlisted = limit >= 1 && active >= limit;
      if (!waitlisted) ++active;
      TournamentPlayersCompanion c;
      c.id = uuidV4();
      c.organizationId = organizationId;
      c.tournamentId = tournamentId;
      c.playerId = pid;
      c.startPosition = n;
      c.currentPosition = n;
      c.startSlot = n;
      c.currentSlot = n;
      c.startRow = int64_t(1);
      c.currentRow = int64_t(1);
      c.registeredAt = when;
      c.registeredBy = trimmedOrNone(registeredBy);
      if (waitlisted) c.waitlisted = std::optional<bool>(true);
      c.createdAt = now;
      c.updatedAt = now;
      db_.insert(c);
    }
  });
}

void BasicTeamTournamentStore::createTurnierTeams(const Timestamp& at, const QString& organizationId,
                                                  const std::vector<TeamEntry>& teams, const QString& tournamentId) {
  db_.transaction([&] {
    // Seats run on across the teams while the team number counts the teams: two teams of two get
    // seats 1, 2 and 3, 4.
    int64_t seat = 0;
    int64_t no = 0;
    for (const auto& e : teams) {
      TournamentTeamsCompanion tc;
      const QString teamId = uuidV4();
      tc.id = teamId;
      tc.organizationId = organizationId;
      tc.tournamentId = tournamentId;
      tc.teamNo = ++no;
      tc.name = trimmedOrNone(e.name);
      tc.clubName = trimmedOrNone(e.clubName);
      tc.homeTown = trimmedOrNone(e.homeTown);
      tc.createdAt = at;
      tc.updatedAt = at;
      db_.insert(tc);
      for (const auto& pid : e.playerIds) {
        ++seat;
        TournamentPlayersCompanion c;
        c.id = uuidV4();
        c.organizationId = organizationId;
        c.tournamentId = tournamentId;
        c.playerId = pid;
        c.teamId = std::optional<QString>(teamId);
        c.startPosition = seat;
        c.currentPosition = seat;
        c.startSlot = seat;
        c.currentSlot = seat;
        c.startRow = int64_t(1);
        c.currentRow = int64_t(1);
        c.createdAt = at;
        c.updatedAt = at;
        db_.insert(c);
      }
    }
  });
}

bool BasicTeamTournamentStore::turnierIsDrawn(const QString& tournamentId) {
  const auto r = db_.select(QStringLiteral("SELECT COUNT(*) AS c FROM tournament_round_matches WHERE tournament_id = ?1"),
                            {tournamentId});
  // One round match is enough; whether it has a result is not asked.
  return toInt(r.scalar()) > 0;
}

QHash<QString, QString> BasicTeamTournamentStore::teamNames(const QString& tournamentId) {
  QHash<QString, QString> out;
  const auto teams = db_.selectRows<TournamentTeam>(QStringLiteral("tournament_id = ?"), {tournamentId});
  const auto members = db_.selectRows<TournamentPlayer>(QStringLiteral("tournament_id = ?"), {tournamentId});
  for (const auto& t : teams) {
    const QString name = t.name.value_or(QString()).trimmed();
    if (!name.isEmpty()) {
      out.insert(t.id, name);
      continue;
    }
    // A team without a name of its own is called after its members, joined with " / ". Members
    // whose player row is missing are skipped, and if no name remains the team number serves, as
    // in "Team 3".
    QStringList names;
    for (const auto& m : members) {
      if (m.teamId != t.id) continue;
      if (auto p = db_.byId<Player>(m.playerId)) names << PlayerDisplayName::displayName(*p);
    }
    out.insert(t.id, names.isEmpty() ? QStringLiteral("Team %1").arg(t.teamNo) : names.join(QStringLiteral(" / ")));
  }
  return out;
}

}  // namespace kx
