#pragma once
#include <QString>

namespace kx {

// One player's record in a competition (a championship group, a ladder).
struct PlayerStats {
  QString id;
  int played = 0;
  int wins = 0;
  int losses = 0;
  int pointsFor = 0;
  int pointsAgainst = 0;

  int diff() const { return pointsFor - pointsAgainst; }
  bool operator==(const PlayerStats&) const = default;
};

}  // namespace kx
