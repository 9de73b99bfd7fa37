#pragma once
// A player's profile within one tournament: contact details and usual
// playing times, the awards held there, the statistics and the player's
// games (seen from the player's side), with the way to a head-to-head
// comparison. Only reads.
#include <QPointer>
#include <QWidget>
#include <optional>
#include <vector>

#include "core/db/tables/players.h"
#include "core/providers/provider_container.h"
#include "core/repositories/ranking_repository.h"
#include "core/repositories/tournaments_repository.h"
#include "core/pyramid/award.h"
#include "core/repositories/award_games.h"
#include "shared/widgets/kit_fwd.h"

class QVBoxLayout;
class QToolButton;

namespace kx::evaluation {

// One game from the player's side.
struct PlayerGameLine {
  bool won = false;
  QString title;     // date, " vs. ", the other player
  QString subtitle;  // "7 : 13   ·   #4 → #5", then the notes on a line of their own
};
PlayerGameLine playerGameLine(const GameWithPlayers& g, const QString& playerId, Language lang);
// The trimmed nickname in „…", or none for a blank one.
std::optional<QString> nicknameLine(const std::optional<QString>& nickname);
// The awards among `awards` that the player holds, in their order.
std::vector<Award> awardsHeldBy(const std::vector<Award>& awards, const QString& playerId);

class PlayerDetailScreen : public QWidget {
  Q_OBJECT
 public:
  PlayerDetailScreen(providers::ProviderContainer& c, QString tournamentId, QString playerId,
                     QWidget* parent = nullptr);
  void rebuildNow();
  QToolButton* headToHeadButton() const { return h2h_; }
  void openHeadToHead();
  // The texts of the body's labels, top first (tests).
  QStringList texts() const;
  int awardBadgeCount() const { return badges_; }

 private:
  void rebuild();
  providers::ProviderContainer& c_;
  QString tournamentId_;
  QString playerId_;
  std::optional<db::Player> player_;
  bool lookupFailed_ = false;
  providers::StreamPtr<StatsMap> stats_;
  providers::StreamPtr<std::vector<TournamentWithPlayer>> participants_;
  providers::StreamPtr<AwardGameList> awardGames_;
  providers::StreamPtr<std::vector<GameWithPlayers>> playerGames_;
  providers::DerivedPtr<bool> weather_;
  kit::RebuildScheduler* rebuilds_;
  kit::Page* page_;
  QToolButton* h2h_ = nullptr;
  QWidget* body_ = nullptr;
  int badges_ = 0;
  bool shownWhole_ = false;  // the profile stood once with the tournament's values
};

}  // namespace kx::evaluation
