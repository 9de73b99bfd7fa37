/*
 * Defines the club_challenge_images table from the column list in its header.
 */
#include "core/db/tables/club_challenge_images.h"

namespace kx::db {
KX_DEFINE_TABLE(ClubChallengeImage, ClubChallengeImagesCompanion, KX_CLUB_CHALLENGE_IMAGES_COLUMNS,
                "club_challenge_images")
}  // namespace kx::db
