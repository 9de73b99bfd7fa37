/*
 * Defines the club_challenge_reactions table; its key includes the emoji, so different emojis can
 * coexist.
 */
#include "core/db/tables/club_challenge_reactions.h"

namespace kx::db {
KX_DEFINE_TABLE(ClubChallengeReaction, ClubChallengeReactionsCompanion, KX_CLUB_CHALLENGE_REACTIONS_COLUMNS,
                "club_challenge_reactions", {"challenge_id", "target_player_id", "reactor_id", "emoji"})
}  // namespace kx::db
