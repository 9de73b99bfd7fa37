#pragma once
// The round player picture of the club challenge views: the player's photo
// or initials; without a player an empty circle.
#include <optional>

#include "core/db/tables/players.h"
#include "shared/widgets/player_avatar.h"

namespace kx::clubchallenges {

class ChallengePlayerAvatar : public PlayerInitialsAvatar {
  Q_OBJECT
 public:
  ChallengePlayerAvatar(const db::Player* player, double radius, QWidget* parent = nullptr);
  bool hasPlayer() const { return hasPlayer_; }

 private:
  bool hasPlayer_;
};

}  // namespace kx::clubchallenges
