// The fixed order of the schema: tables first, then indexes. Creating the
// schema, the club backup and the synchroniser all walk these lists.
#include "core/db/app_database.h"
#include "core/db/tables/hometowns.h"
#include "core/db/tables/games.h"
#include "core/db/tables/match_date_challenges.h"
#include "core/db/tables/organization_invitations.h"
#include "core/db/tables/player_friends.h"
#include "core/db/tables/player_groups.h"
#include "core/db/tables/player_guardians.h"
#include "core/db/tables/position_history.h"
#include "core/db/tables/tournament_chat_messages.h"
#include "core/db/tables/tournament_deadlines.h"
#include "core/db/tables/tournament_directors.h"
#include "core/db/tables/tournament_matches.h"
#include "core/db/tables/tournament_phase_dates.h"
#include "core/db/tables/tournament_players.h"
#include "core/db/tables/tournament_round_log.h"
#include "core/db/tables/tournament_round_matches.h"
#include "core/db/tables/tournament_teams.h"
#include "core/db/tables/tournaments.h"
#include "core/db/tables/venue_lanes.h"
#include "core/db/tables/venues.h"
#include "core/db/tables/organizations.h"
#include "core/db/tables/players.h"
#include "core/db/tables/users.h"
#include "core/db/tables/club_challenge_artifacts.h"
#include "core/db/tables/club_challenge_attempts.h"
#include "core/db/tables/club_challenge_awards.h"
#include "core/db/tables/club_challenge_duels.h"
#include "core/db/tables/club_challenge_images.h"
#include "core/db/tables/club_challenge_legends.h"
#include "core/db/tables/club_challenge_reactions.h"
#include "core/db/tables/club_challenge_scores.h"
#include "core/db/tables/club_challenge_season_awards.h"
#include "core/db/tables/club_challenge_seasons.h"
#include "core/db/tables/club_challenge_team_achievements.h"
#include "core/db/tables/club_challenge_templates.h"
#include "core/db/tables/club_challenge_trophies.h"
#include "core/db/tables/club_challenges.h"
#include "core/db/tables/club_event_occurrences.h"
#include "core/db/tables/club_event_signups.h"
#include "core/db/tables/club_event_templates.h"
#include "core/db/tables/club_events.h"
#include "core/db/tables/event_polls.h"
#include "core/db/tables/helper_slot_signups.h"
#include "core/db/tables/helper_slots.h"
#include "core/db/tables/messages.h"

namespace kx::db {

// The list holds pointers to the objects the table() functions return by reference, so those
// objects must live as long as the list does. The order is not parents first: tournaments stands
// at 5 and tournament_matches at 10, yet their venue_id and lane_id name rows of venues at 22 and
// venue_lanes at 23. Code that walks the list must not expect the table a column names to have
// come earlier. postgresSyncedTablesSql and postgresRowLinksSql write their statements in this
// order too, so moving an entry reorders the generated SQL.
const std::vector<const TableInfo*>& schemaTables() {
  // Built on the first call and kept for the rest of the run; C++ makes that first construction
  // safe when several threads arrive together. The trailing numbers count from 1 while the vector
  // counts from 0, so players is number 2 but sits at index 1. A table belongs here exactly once:
  // without an entry schemaTable does not find it, its indexes are dropped below and no PostgreSQL
  // statements are generated for it, and with two entries those statements would be written twice.
  static const std::vector<const TableInfo*> tables = {
      &Organization::table(),                  // 1 organizations
      &Player::table(),                        // 2 players
      &PlayerGroup::table(),                   // 3 player_groups
      &PlayerGroupMember::table(),             // 4 player_group_members
      &Tournament::table(),                    // 5 tournaments
      &TournamentRoundLogData::table(),        // 6 tournament_round_log
      &User::table(),                          // 7 users
      &TournamentDirector::table(),            // 8 tournament_directors
      &TournamentPlayer::table(),              // 9 tournament_players
      &TournamentMatch::table(),               // 10 tournament_matches
      &TournamentRoundMatch::table(),          // 11 tournament_round_matches
      &TournamentTeam::table(),                // 12 tournament_teams
      &TournamentChatMessage::table(),         // 13 tournament_chat_messages
      &TournamentPhaseDate::table(),           // 14 tournament_phase_dates
      &Game::table(),                          // 15 games
      &Challenge::table(),                     // 16 challenges
      &ChallengeSlot::table(),                 // 17 challenge_slots
      &TournamentDeadline::table(),            // 18 tournament_deadlines
      &PositionChange::table(),                // 19 position_history
      &Message::table(),                       // 20 messages
      &OrganizationInvitation::table(),        // 21 organization_invitations
      &Venue::table(),                         // 22 venues
      &VenueLane::table(),                     // 23 venue_lanes
      &Hometown::table(),                      // 24 hometowns
      &HelperSlot::table(),                    // 25 helper_slots
      &HelperSlotSignup::table(),              // 26 helper_slot_signups
      &ClubEvent::table(),                     // 27 club_events
      &ClubEventOccurrence::table(),           // 28 club_event_occurrences
      &ClubEventSignup::table(),               // 29 club_event_signups
      &ClubEventTemplate::table(),             // 30 club_event_templates
      &EventPoll::table(),                     // 31 event_polls
      &EventPollOption::table(),               // 32 event_poll_options
      &EventPollVote::table(),                 // 33 event_poll_votes
      &ClubChallengeSeason::table(),           // 34 club_challenge_seasons
      &ClubChallenge::table(),                 // 35 club_challenges
      &ClubChallengeImage::table(),            // 36 club_challenge_images
      &ClubChallengeAward::table(),            // 37 club_challenge_awards
      &ClubChallengeScore::table(),            // 38 club_challenge_scores
      &ClubChallengeTrophy::table(),           // 39 club_challenge_trophies
      &ClubChallengeAttempt::table(),          // 40 club_challenge_attempts
      &ClubChallengeTemplate::table(),         // 41 club_challenge_templates
      &ClubChallengeArtifact::table(),         // 42 club_challenge_artifacts
      &ClubChallengeLegend::table(),           // 43 club_challenge_legends
      &ClubChallengeTeamAchievement::table(),  // 44 club_challenge_team_achievements
      &ClubChallengeSeasonAward::table(),      // 45 club_challenge_season_awards
      &ClubChallengeDuel::table(),             // 46 club_challenge_duels
      &ClubChallengeReaction::table(),         // 47 club_challenge_reactions
      &PlayerFriend::table(),                  // 48 player_friends
      &PlayerGuardian::table(),                // 49 player_guardians
  };
  // Callers get a reference to the one shared vector, so walking it in a loop copies nothing and
  // the reference stays valid between calls.
  return tables;
}

// The indexes of the local database, each as its name, its table and the full statement that
// creates it. The server's indexes do not come from here: postgresSyncedTablesSql and
// postgresRowLinksSql derive theirs from the table definitions, such as games_organization_id_idx
// for games.
const std::vector<IndexDef>& schemaIndexes() {
  // The lambda is called on the spot, so the filtering runs once, on the first call, and the
  // result stays const. It reaches schemaTables through schemaTable, which builds the table list
  // first if nobody has asked for it yet. The dependency may only run this way: if building the
  // table list called schemaIndexes, a static would be entered again during its own
  // initialisation, which C++ leaves undefined.
  static const std::vector<IndexDef> all = [] {
    // Name and table appear twice in an entry, once as fields and once inside the statement, so a
    // rename has to change both. The statements carry no IF NOT EXISTS: SQLite refuses one whose
    // index name is already taken. Column order matters in the composite ones: (tournament_id,
    // round_no, seq) finds one tournament's rows and yields them by round and then seq without a
    // sort. A game names its two players in separate columns, so challenger_id and opponent_id
    // each need an index of their own to find a player's games from either side.
    const std::vector<IndexDef> defs = {
        {"idx_player_group_members_group", "player_group_members",
         "CREATE INDEX idx_player_group_members_group ON player_group_members (group_id)"},
        {"idx_tournament_round_log_tournament", "tournament_round_log",
         "CREATE INDEX idx_tournament_round_log_tournament ON tournament_round_log (tournament_id, round_no, seq)"},
        {"idx_tournament_directors_tournament", "tournament_directors",
         "CREATE INDEX idx_tournament_directors_tournament ON tournament_directors (tournament_id)"},
        {"idx_tournament_players_tournament", "tournament_players",
         "CREATE INDEX idx_tournament_players_tournament ON tournament_players (tournament_id)"},
        {"idx_games_tournament", "games", "CREATE INDEX idx_games_tournament ON games (tournament_id)"},
        {"idx_games_challenger", "games", "CREATE INDEX idx_games_challenger ON games (challenger_id)"},
        {"idx_games_opponent", "games", "CREATE INDEX idx_games_opponent ON games (opponent_id)"},
        {"idx_helper_slots_tournament", "helper_slots",
         "CREATE INDEX idx_helper_slots_tournament ON helper_slots (tournament_id)"},
        {"idx_helper_slot_signups_slot", "helper_slot_signups",
         "CREATE INDEX idx_helper_slot_signups_slot ON helper_slot_signups (slot_id)"},
        {"idx_helper_slot_signups_tournament", "helper_slot_signups",
         "CREATE INDEX idx_helper_slot_signups_tournament ON helper_slot_signups (tournament_id)"},
        {"idx_club_event_occurrences_event", "club_event_occurrences",
         "CREATE INDEX idx_club_event_occurrences_event ON club_event_occurrences (event_id)"},
        {"idx_club_event_occurrences_start", "club_event_occurrences",
         "CREATE INDEX idx_club_event_occurrences_start ON club_event_occurrences (start_at)"},
        {"idx_club_event_signups_occurrence", "club_event_signups",
         "CREATE INDEX idx_club_event_signups_occurrence ON club_event_signups (occurrence_id)"},
        {"idx_club_challenge_images_challenge", "club_challenge_images",
         "CREATE INDEX idx_club_challenge_images_challenge ON club_challenge_images (challenge_id)"},
        {"idx_club_challenge_awards_challenge", "club_challenge_awards",
         "CREATE INDEX idx_club_challenge_awards_challenge ON club_challenge_awards (challenge_id)"},
        {"idx_club_challenge_scores_challenge", "club_challenge_scores",
         "CREATE INDEX idx_club_challenge_scores_challenge ON club_challenge_scores (challenge_id)"},
        {"idx_club_challenge_trophies_player", "club_challenge_trophies",
         "CREATE INDEX idx_club_challenge_trophies_player ON club_challenge_trophies (player_id)"},
        {"idx_club_challenge_attempts_challenge", "club_challenge_attempts",
         "CREATE INDEX idx_club_challenge_attempts_challenge ON club_challenge_attempts (challenge_id)"},
        {"idx_club_challenge_artifacts_player", "club_challenge_artifacts",
         "CREATE INDEX idx_club_challenge_artifacts_player ON club_challenge_artifacts (player_id)"},
        {"idx_club_challenge_legends_player", "club_challenge_legends",
         "CREATE INDEX idx_club_challenge_legends_player ON club_challenge_legends (player_id)"},
        {"idx_club_challenge_team_achievements_group", "club_challenge_team_achievements",
         "CREATE INDEX idx_club_challenge_team_achievements_group ON club_challenge_team_achievements (group_id)"},
        {"idx_club_challenge_season_awards_season", "club_challenge_season_awards",
         "CREATE INDEX idx_club_challenge_season_awards_season ON club_challenge_season_awards (season_id)"},
        {"idx_club_challenge_duels_challenge", "club_challenge_duels",
         "CREATE INDEX idx_club_challenge_duels_challenge ON club_challenge_duels (challenge_id)"},
        {"idx_club_challenge_reactions_challenge", "club_challenge_reactions",
         "CREATE INDEX idx_club_challenge_reactions_challenge ON club_challenge_reactions (challenge_id)"},
        // the next player number of a club is looked up at every create
        {"idx_players_organization_number", "players",
         "CREATE INDEX idx_players_organization_number ON players (organization_id, player_number)"},
    };
    // Only indexes of tables that are part of the schema.
    std::vector<IndexDef> present;
    // The table field decides, not the name inside the statement. An entry for "players" is kept
    // because schemaTable finds that table; one whose table field matches no sqlName is left out
    // without an error. The kept entries stay in the order written above.
    for (const auto& d : defs)
      if (schemaTable(d.table)) present.push_back(d);
    // Only the filtered list outlives the lambda; defs is gone once it returns.
    return present;
  }();
  return all;
}

// Finds a table's definition by its SQL name. The match is exact and case-sensitive, so "Players"
// does not find players. The pointer refers to the shared definition, which the caller neither
// owns nor frees.
const TableInfo* schemaTable(const QString& sqlName) {
  // A linear scan in schema order: "players" is found at the second comparison, an unknown name
  // only after the whole list has been tried.
  for (const TableInfo* t : schemaTables())
    if (t->sqlName == sqlName) return t;
  // An unknown name is an ordinary answer here, not an error: schemaIndexes relies on the null to
  // drop an entry. Other callers must test for it before they dereference the result.
  return nullptr;
}

}  // namespace kx::db
