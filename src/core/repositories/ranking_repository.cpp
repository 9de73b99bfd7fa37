#include "core/repositories/ranking_repository.h"

namespace kx {

using namespace kx::db;

StatsMap RankingRepository::statsForTournament(const QString& tournamentId) {
  // Each game as two sides (one per player), summed per player first and
  // then joined to the participants: the same sums as joining games on
  // "challenger or opponent", without a lookup of every side per participant.
  static const QString sql = QStringLiteral(
      "SELECT p.player_id AS player_id, COALESCE(s.games, 0) AS games, COALESCE(s.wins, 0) AS wins, "
      "COALESCE(s.losses, 0) AS losses, COALESCE(s.pf, 0) AS pf, COALESCE(s.pa, 0) AS pa "
      "FROM tournament_players p LEFT JOIN ("
      "SELECT pid, COUNT(*) AS games, SUM(winner_id = pid) AS wins, SUM(winner_id <> pid) AS losses, "
      "SUM(own) AS pf, SUM(other) AS pa FROM ("
      "SELECT challenger_id AS pid, winner_id, score_challenger AS own, score_opponent AS other "
      "FROM games WHERE tournament_id = ?1 "
      "UNION ALL SELECT opponent_id AS pid, winner_id, score_opponent AS own, score_challenger AS other "
      "FROM games WHERE tournament_id = ?1) GROUP BY pid) s ON s.pid = p.player_id "
      "WHERE p.tournament_id = ?1 ORDER BY p.player_id");
  StatsMap out;
  const auto r = db_.select(sql, {tournamentId});
  for (size_t i = 0; i < r.size(); ++i) {
    const auto row = r[i];
    PlayerStats s;
    s.id = row.textValue(QStringLiteral("player_id"));
    s.played = int(row.intValue(QStringLiteral("games")));
    s.wins = int(row.intValue(QStringLiteral("wins")));
    s.losses = int(row.intValue(QStringLiteral("losses")));
    s.pointsFor = int(row.intValue(QStringLiteral("pf")));
    s.pointsAgainst = int(row.intValue(QStringLiteral("pa")));
    out.entries.emplace_back(s.id, s);
  }
  return out;
}

std::shared_ptr<Watch<StatsMap>> RankingRepository::watchStatsForTournament(const QString& tournamentId) {
  // Re-runs on any change of games or participants.
  return db_.watch<StatsMap>({QStringLiteral("games"), QStringLiteral("tournament_players")},
                             [this, tournamentId] { return statsForTournament(tournamentId); });
}

}  // namespace kx
