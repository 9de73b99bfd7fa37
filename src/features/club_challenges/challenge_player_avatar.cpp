/*
 * Builds the round player picture from a player record that may be missing: a null player becomes
 * empty names and no photo for the base class, and only the fact that there was one is kept, not
 * the pointer.
 */
#include "features/club_challenges/challenge_player_avatar.h"

#include "features/club_challenges/challenge_widgets.h"

namespace kx::clubchallenges {

ChallengePlayerAvatar::ChallengePlayerAvatar(const db::Player* p, double radius, QWidget* parent)
    : PlayerInitialsAvatar(p ? p->firstName : QString(), p ? p->lastName : QString(), p ? p->nickname : std::nullopt,
                           p ? p->photoData : std::nullopt, p ? p->photoPath : std::nullopt,
                           p ? p->photoStoragePath : std::nullopt, radius, kugelixThemeData(),
                           PlayerPhotoSource::standard(), parent),
      hasPlayer_(p != nullptr) {
  setObjectName(QStringLiteral("ChallengePlayerAvatar"));
}

}  // namespace kx::clubchallenges

#include "moc_challenge_player_avatar.cpp"
