/*
 * Compares two seat maps of a ladder and stores one history row for each player whose seat
 * differs, then offers the stored rows as live queries, newest change first. A caller builds one
 * map from the participant rows before a move and another after it, and hands both to the
 * recording method. That method takes the organisation from the tournament row, so the tournament
 * must still exist at that point.
 */
#include "core/repositories/position_history_repository.h"

#include "core/db/tables/tournaments.h"
#include "core/util/errors.h"
#include "core/util/uuid.h"

namespace kx {

using namespace kx::db;

const SeatRecord* SeatMap::find(const QString& playerId) const {
  // The index holds an offset into entries, so the returned pointer is good only while entries
  // neither grows nor goes away.
  auto it = index.constFind(playerId);
  return it == index.constEnd() ? nullptr : &entries[size_t(*it)].second;
}

SeatMap PositionHistoryRepository::seatMap(const std::vector<TournamentPlayer>& rows) {
  SeatMap m;
  for (const auto& r : rows) {
    const SeatRecord s{r.currentPosition, r.currentRow, r.currentSlot};
    auto it = m.index.constFind(r.playerId);
    if (it != m.index.constEnd()) {
      // A repeated player id overwrites the seat but keeps its first place: rows A, B, A give the
      // entries A, B with the last seat of A.
      m.entries[size_t(*it)].second = s;
    } else {
      m.index.insert(r.playerId, int(m.entries.size()));
      m.entries.emplace_back(r.playerId, s);
    }
  }
  return m;
}

void PositionHistoryRepository::recordChanges(const SeatMap& after, const Timestamp& changedAt, const SeatMap& before,
                                              const QString& cause, const SeatComment& comment,
                                              const QString& tournamentId, const std::optional<QString>& gameId,
                                              const std::optional<QString>& deadlineId) {
  const auto t = db_.byId<Tournament>(tournamentId);
  if (!t) throw StateError(QStringLiteral("tournament_not_found"));
  for (const auto& [pid, a] : after.entries) {
    const SeatRecord* b = before.find(pid);
    // A player found only in `after` has no earlier seat to compare and gets no row; one found
    // only in `before` is not visited at all.
    if (!b || *b == a) continue;
    PositionHistoryCompanion c;
    c.id = uuidV4();
    c.organizationId = t->organizationId;
    c.tournamentId = tournamentId;
    c.playerId = pid;
    c.cause = cause;
    c.comment = comment(pid, *b, a);
    c.positionBefore = b->position;
    c.rowBefore = b->row;
    c.slotBefore = b->slot;
    c.positionAfter = a.position;
    c.rowAfter = a.row;
    c.slotAfter = a.slot;
    c.gameId = gameId;
    c.deadlineId = deadlineId;
    c.changedAt = changedAt;
    c.createdAt = changedAt;
    c.updatedAt = changedAt;
    db_.insert(c);
  }
}

void PositionHistoryRepository::deleteForTournament(const QString& tournamentId) {
  db_.deleteWhere<PositionChange>(QStringLiteral("tournament_id = ?"), {tournamentId});
}

std::shared_ptr<Watch<std::vector<PositionChange>>> PositionHistoryRepository::watchForPlayer(
    const QString& tournamentId, const QString& playerId) {
  return db_.watchRows<PositionChange>(QStringLiteral("tournament_id = ? AND player_id = ?"), {tournamentId, playerId},
                                       QStringLiteral("changed_at DESC"));
}

std::shared_ptr<Watch<std::vector<PositionChange>>> PositionHistoryRepository::watchForTournament(
    const QString& tournamentId) {
  return db_.watchRows<PositionChange>(QStringLiteral("tournament_id = ?"), {tournamentId},
                                       QStringLiteral("changed_at DESC"));
}

}  // namespace kx
