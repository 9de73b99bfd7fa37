#include "core/pyramid/ladder_rules.h"

#include <QHash>
#include <algorithm>
#include <cmath>

#include "core/pyramid/pyramid_logic.h"
#include "core/repositories/store_support.h"

namespace kx {

std::vector<int> freeSlots(int row, const std::vector<int>& occupiedSlots) {
  std::vector<int> out;
  if (row < 1) return out;
  const int missing = std::clamp(row - int(occupiedSlots.size()), 0, row);
  QSet<int> used(occupiedSlots.begin(), occupiedSlots.end());
  for (int s = 1; s <= row && int(out.size()) < missing; ++s)
    if (!used.contains(s)) out.push_back(s);
  return out;
}

int slotHeight(int lines, double textScale) {
  const double base = lines == 2 ? 100 : 84;
  return int(std::lround(base * std::clamp(textScale, 1.0, 1.6)));
}

std::optional<double> measureFitScale(double viewportHeight, double contentHeight, std::optional<double> current) {
  if (!(contentHeight > 0) || !(viewportHeight > 0)) return std::nullopt;
  const double ratio = viewportHeight / contentHeight;
  const double next = ratio >= 1 ? 0.5 : std::clamp(ratio * 0.92, 0.05, 0.5);
  if (current && std::abs(*current - next) <= 0.005) return std::nullopt;
  return next;
}

double zoomTarget(double scale, double factor, double fitScale) {
  return std::clamp(scale * factor, fitScale, kMaxZoom);
}

int embeddedPyramidHeight(int screenHeight) { return int(std::clamp(0.52 * screenHeight, 300.0, 560.0)); }

bool isNewGame(const GameWithPlayers& g, const Timestamp& lastSeen, const std::optional<QString>& currentPlayerId) {
  return isUnseenGame(g.game.createdAt, g.game.challengerId, g.game.opponentId, lastSeen, currentPlayerId);
}

Timestamp historyCutoff(const Timestamp& now) {
  // Calendar arithmetic in the local zone: yesterday 00:00 also across a clock change.
  const Timestamp today = store::localMidnight(now);
  return store::localMidnight(today.addSeconds(-12 * 3600));
}

VisibleGames visibleGames(const std::vector<GameWithPlayers>& games, const Timestamp& lastSeen,
                          const std::optional<QString>& currentPlayerId, const Timestamp& cutoff, int extraOlder) {
  VisibleGames v;
  for (size_t i = 0; i < games.size(); ++i) {
    const auto& g = games[i];
    const bool fresh = isNewGame(g, lastSeen, currentPlayerId);
    if (i < size_t(kLatestGamesShown) || fresh || !g.game.playedAt.isBefore(cutoff)) {
      v.shown.push_back({&g, fresh});
      continue;
    }
    ++v.olderCount;
    if (v.olderShown < extraOlder) {
      ++v.olderShown;
      v.shown.push_back({&g, fresh});
    }
  }
  return v;
}

std::optional<DemotionWarning> demotionWarning(const QString& currentPlayerId,
                                               const std::vector<db::TournamentDeadline>& deadlines,
                                               const PlayedBetween& played, const db::Tournament& tournament,
                                               const std::vector<TournamentWithPlayer>* participants,
                                               const Timestamp& now) {
  if (currentPlayerId.isEmpty()) return std::nullopt;
  std::optional<Timestamp> deadline;
  for (const auto& d : deadlines) {
    if (d.processedAt || !d.deadlineAt.isAfter(now)) continue;
    if (!deadline || d.deadlineAt.isBefore(*deadline)) deadline = d.deadlineAt;
  }
  if (!deadline) {
    if (!tournament.endDate) return std::nullopt;
    const Timestamp end = store::closingMoment(*tournament.endDate);
    if (!end.isAfter(now)) return std::nullopt;
    deadline = end;
  }
  if (deadline->micros() - now.micros() > int64_t(72) * 3600 * 1000000) return std::nullopt;
  // Only participants can drop a row, and never from the bottom row.
  if (!participants) return std::nullopt;
  const TournamentWithPlayer* mine = nullptr;
  int64_t bottom = 0;
  for (const auto& p : *participants) {
    bottom = std::max(bottom, p.participant.currentRow);
    if (!mine && p.participant.playerId == currentPlayerId) mine = &p;
  }
  if (!mine || mine->participant.currentRow >= bottom) return std::nullopt;
  // The demotion run counts games from midnight of the previous deadline's day.
  std::optional<Timestamp> previous;
  for (const auto& d : deadlines)
    if (d.deadlineAt.isBefore(*deadline) && (!previous || d.deadlineAt.isAfter(*previous))) previous = d.deadlineAt;
  const Timestamp start = store::localMidnight(previous ? *previous : tournament.startDate);
  if (played(start, *deadline)) return std::nullopt;
  return DemotionWarning{*deadline};
}

std::optional<DemotionWarning> demotionWarning(const QString& currentPlayerId,
                                               const std::vector<db::TournamentDeadline>& deadlines,
                                               const std::vector<GameWithPlayers>& games,
                                               const db::Tournament& tournament,
                                               const std::vector<TournamentWithPlayer>* participants,
                                               const Timestamp& now) {
  const PlayedBetween played = [&](const Timestamp& from, const Timestamp& to) {
    for (const auto& game : games) {
      const auto& g = game.game;
      if (g.challengerId != currentPlayerId && g.opponentId != currentPlayerId) continue;
      if (!g.playedAt.isBefore(from) && !g.playedAt.isAfter(to)) return true;
    }
    return false;
  };
  return demotionWarning(currentPlayerId, deadlines, played, tournament, participants, now);
}

namespace {
const TournamentWithPlayer* findParticipant(const std::vector<TournamentWithPlayer>& ps, const QString& id) {
  for (const auto& p : ps)
    if (p.participant.playerId == id) return &p;
  return nullptr;
}

bool eligibleAgainst(const TournamentWithPlayer& challenger, const TournamentWithPlayer& o, const RowOccupancy& rows,
                     bool bagTag) {
  if (o.participant.playerId == challenger.participant.playerId) return false;
  if (!o.player.active) return false;
  if (bagTag) return o.participant.currentPosition < challenger.participant.currentPosition;
  const int64_t c = challenger.participant.currentRow, r = o.participant.currentRow;
  if (c < 1 || r < 1) return false;
  if (c - r == 1) return true;
  if (r == c) return PyramidLogic::rowHasFreeSpot(int(c - 1), rows);
  return false;
}

RowOccupancy occupancy(const std::vector<TournamentWithPlayer>& ps) {
  RowOccupancy rows;
  for (const auto& p : ps) rows[int(p.participant.currentRow)] += 1;
  return rows;
}
}  // namespace

std::vector<const TournamentWithPlayer*> eligibleOpponents(const std::vector<TournamentWithPlayer>& participants,
                                                           const QString& challengerId, bool bagTag) {
  std::vector<const TournamentWithPlayer*> out;
  const auto* ch = findParticipant(participants, challengerId);
  if (!ch || !ch->player.active) return out;
  const RowOccupancy rows = occupancy(participants);
  for (const auto& p : participants)
    if (eligibleAgainst(*ch, p, rows, bagTag)) out.push_back(&p);
  return out;
}

bool isEligible(const std::vector<TournamentWithPlayer>& participants, const QString& challengerId,
                const QString& opponentId, bool bagTag) {
  const auto* ch = findParticipant(participants, challengerId);
  const auto* op = findParticipant(participants, opponentId);
  if (!ch || !op || !ch->player.active) return false;
  return eligibleAgainst(*ch, *op, occupancy(participants), bagTag);
}

}  // namespace kx
