#pragma once
// Two players compared by their direct games over every tournament: two
// slots filled through the player picker, then the balance of wins and
// points and one tile per game.
#include <QWidget>
#include <optional>
#include <vector>

#include "shared/widgets/kit_fwd.h"
#include "core/providers/provider_container.h"
#include "core/repositories/games_repository.h"

namespace kx::evaluation {

struct HeadToHeadTally {
  int winsA = 0, winsB = 0, pointsA = 0, pointsB = 0, games = 0;
};
HeadToHeadTally headToHeadTally(const std::vector<GameWithPlayers>& games, const QString& aId);
// "3 direkte Spiele  ·  Punkte 31 : 31".
QString headToHeadLine(const HeadToHeadTally& t, Language lang);

class HeadToHeadScreen : public QWidget {
  Q_OBJECT
 public:
  HeadToHeadScreen(providers::ProviderContainer& c, std::optional<db::Player> initialPlayer = std::nullopt,
                   QWidget* parent = nullptr);
  const std::optional<db::Player>& left() const { return left_; }
  const std::optional<db::Player>& right() const { return right_; }
  void setPlayer(bool leftSide, const db::Player& p);
  // Opens the picker for a slot (as a tap on it does).
  void pick(bool leftSide);
  // The admission test the picker gets for a slot.
  std::function<bool(const db::Player&)> pickFilter(bool leftSide) const;
  void rebuildNow();
  // The result's numbers as shown (none before both slots are filled).
  std::optional<HeadToHeadTally> shownTally() const { return tally_; }
  QString resultText() const;

 private:
  void rebuild();
  void rebuildResult();
  providers::ProviderContainer& c_;
  std::optional<db::Player> left_, right_;
  providers::StreamPtr<std::vector<GameWithPlayers>> games_;
  kit::RebuildScheduler* rebuilds_;
  kit::Page* page_;
  QWidget* body_ = nullptr;
  QWidget* result_ = nullptr;
  std::optional<HeadToHeadTally> tally_;
};

}  // namespace kx::evaluation
