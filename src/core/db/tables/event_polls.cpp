/*
 * Defines the tables for polls, their options and votes; a player can vote for several options,
 * but once for each.
 */
#include "core/db/tables/event_polls.h"

namespace kx::db {
KX_DEFINE_TABLE(EventPoll, EventPollsCompanion, KX_EVENT_POLLS_COLUMNS, "event_polls")
KX_DEFINE_TABLE(EventPollOption, EventPollOptionsCompanion, KX_EVENT_POLL_OPTIONS_COLUMNS, "event_poll_options")
KX_DEFINE_TABLE(EventPollVote, EventPollVotesCompanion, KX_EVENT_POLL_VOTES_COLUMNS, "event_poll_votes",
                {"option_id", "player_id"})
}  // namespace kx::db
