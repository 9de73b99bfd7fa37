/*
 * Declares the signup row and its companion from one column list, shared with the table
 * definition.
 */
#pragma once
// A player signed up for a helper slot, at most once per slot.
#include "core/db/table.h"

namespace kx::db {

// Deleting the tournament, the slot or the player deletes the signup, so none is left pointing at
// a missing parent. tournamentId is kept beside slotId, which lets the signups of a tournament be
// selected without a join; a writer must set both.
#define KX_HELPER_SLOT_SIGNUPS_COLUMNS(X)                                                                    \
  X(id, "id", TEXT, NOTNULL, KX_NODEF, "")                                                                   \
  X(organizationId, "organization_id", TEXT, NOTNULL, "'00000000-0000-0000-0000-000000000001'",              \
    "REFERENCES organizations (id) ON DELETE CASCADE")                                                       \
  X(tournamentId, "tournament_id", TEXT, NOTNULL, KX_NODEF, "REFERENCES tournaments (id) ON DELETE CASCADE") \
  X(slotId, "slot_id", TEXT, NOTNULL, KX_NODEF, "REFERENCES helper_slots (id) ON DELETE CASCADE")            \
  X(playerId, "player_id", TEXT, NOTNULL, KX_NODEF, "REFERENCES players (id) ON DELETE CASCADE")             \
  X(createdAt, "created_at", TS, NOTNULL, KX_NODEF, "")                                                      \
  X(updatedAt, "updated_at", TS, NOTNULL, KX_NODEF, "")

KX_DECLARE_TABLE(HelperSlotSignup, HelperSlotSignupsCompanion, KX_HELPER_SLOT_SIGNUPS_COLUMNS)

}  // namespace kx::db
