#pragma once
// A club's played-in demo data for thirty days: sixteen demo players and one
// running test tournament of each competition kind with results, and its
// removal by hand or once expired. Everything goes through the repositories.
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

#include "core/db/app_database.h"
#include "core/repositories/team_tournament_store.h"
#include "core/util/random_source.h"

namespace kx {

class GamesRepository;
class PlayerPhotoStorage;
class TurnierRepository;

class DemoDataService {
 public:
  static constexpr int64_t kLifetimeSeconds = 30 * 24 * 3600;

  // `photos` may be null (demo players have none; a stored photo of another
  // flagged player then stays).
  explicit DemoDataService(db::AppDatabase& db, PlayerPhotoStorage* photos = nullptr) : db_(db), photos_(photos) {}

  // Throws when a demo player cannot be created; a failing tournament is skipped.
  void generate(const QString& organizationId);
  void purge(const QString& organizationId) { _purge(organizationId); }
  // The organisations whose expired demo data went; one that fails is skipped.
  int cleanupExpired();

  void _purge(const QString& organizationId);
  void _seedLadderGames(GamesRepository& games, const QString& tournamentId, RandomSource& random, bool pyramid);
  void _seedTurnierResults(TurnierRepository& turnier, const QString& tournamentId, RandomSource& random);
  std::vector<int64_t> _groupNumbers(const QString& tournamentId);
  static std::vector<TeamEntry> _buildTeams(const QStringList& playerIds);
  // 13 for one side, 0..12 for the other, as (first, second).
  static std::pair<int64_t, int64_t> _score(RandomSource& random);

  // "Demo Pyramide", "Demo Bagtag", "Demo Vereinsmeisterschaft", "Demo Turnier".
  static const QStringList& demoTournamentNames();
  static const QStringList& demoFirstNames();
  static const QStringList& demoLastNames();

 private:
  db::AppDatabase& db_;
  PlayerPhotoStorage* photos_;
};

}  // namespace kx
