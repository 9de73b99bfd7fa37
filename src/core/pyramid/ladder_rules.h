#pragma once
// The rules of the games tab that need no pixels: which pyramid places are
// free, card heights, the smallest zoom, which history games show, when the
// demotion warning shows and who may be challenged.
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "core/db/tables/tournament_deadlines.h"
#include "core/db/tables/tournaments.h"
#include "core/repositories/game_history_reads.h"
#include "core/repositories/games_repository.h"
#include "core/repositories/tournaments_repository.h"
#include "core/util/timestamp.h"

namespace kx {

// The slot numbers 1..row that no player of the row holds, ascending; none
// when the row holds as many players as places or more.
std::vector<int> freeSlots(int row, const std::vector<int>& occupiedSlots);

// Card height for one or two name lines at a text scale (clamped to 1.0 .. 1.6).
int slotHeight(int lines, double textScale);
inline constexpr int kSlotWidth = 84;

// The new smallest zoom after a layout, or none when it stays (no size yet,
// or within 0.005 of the current one).
std::optional<double> measureFitScale(double viewportHeight, double contentHeight, std::optional<double> current);
// The zoom a zoom button leads to: s × factor within fit .. 3.0.
double zoomTarget(double scale, double factor, double fitScale);
inline constexpr double kMaxZoom = 3.0;
// The embedded pyramid's height for a screen height: 0.52 × h within 300 .. 560.
int embeddedPyramidHeight(int screenHeight);

// ---- game history ----
struct VisibleGame {
  const GameWithPlayers* game = nullptr;
  bool isNew = false;
};
struct VisibleGames {
  std::vector<VisibleGame> shown;
  int olderCount = 0;  // games hidden by the age rule
  int olderShown = 0;  // of those, shown through "Weitere"
  bool hasMore() const { return olderShown < olderCount; }
};
// The rows of the games tab: the three latest, the new ones and those played
// since `cutoff`, then `extraOlder` of the older games. (The tab picks the
// same rows in SQLite: pickGameHistory.)
VisibleGames visibleGames(const std::vector<GameWithPlayers>& games, const Timestamp& lastSeen,
                          const std::optional<QString>& currentPlayerId, const Timestamp& cutoff, int extraOlder);
// A game created after the last visit between two other players.
bool isNewGame(const GameWithPlayers& g, const Timestamp& lastSeen, const std::optional<QString>& currentPlayerId);
// Local midnight at the start of yesterday.
Timestamp historyCutoff(const Timestamp& now);

// ---- demotion warning ----
struct DemotionWarning {
  Timestamp deadline;
};
// Whether the current player played a game at `from` .. `to`, both included.
using PlayedBetween = std::function<bool(const Timestamp& from, const Timestamp& to)>;
// The deadline to warn of, or none. `participants` is none while loading;
// `played` is asked only when everything else calls for the warning.
std::optional<DemotionWarning> demotionWarning(const QString& currentPlayerId,
                                               const std::vector<db::TournamentDeadline>& deadlines,
                                               const PlayedBetween& played, const db::Tournament& tournament,
                                               const std::vector<TournamentWithPlayer>* participants,
                                               const Timestamp& now);
// The same over a list of the tournament's games.
std::optional<DemotionWarning> demotionWarning(const QString& currentPlayerId,
                                               const std::vector<db::TournamentDeadline>& deadlines,
                                               const std::vector<GameWithPlayers>& games,
                                               const db::Tournament& tournament,
                                               const std::vector<TournamentWithPlayer>* participants,
                                               const Timestamp& now);

// ---- opponents ----
// The players `challengerId` may take on, in the given (ladder) order. The row
// above counts every participant; inactive players are offered to nobody.
std::vector<const TournamentWithPlayer*> eligibleOpponents(const std::vector<TournamentWithPlayer>& participants,
                                                           const QString& challengerId, bool bagTag);
bool isEligible(const std::vector<TournamentWithPlayer>& participants, const QString& challengerId,
                const QString& opponentId, bool bagTag);

}  // namespace kx
