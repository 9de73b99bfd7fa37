#pragma once
// One competition of a club, of any type, with every setting the rules read.
#include "core/db/table.h"

namespace kx::db {

#define KX_TOURNAMENTS_COLUMNS(X)                                                               \
  X(id, "id", TEXT, NOTNULL, KX_NODEF, "")                                                      \
  X(organizationId, "organization_id", TEXT, NOTNULL, "'00000000-0000-0000-0000-000000000001'", \
    "REFERENCES organizations (id) ON DELETE CASCADE")                                          \
  X(name, "name", TEXT, NOTNULL, KX_NODEF, "")                                                  \
  X(description, "description", TEXT, NULLABLE, KX_NODEF, "")                                   \
  X(startDate, "start_date", TS, NOTNULL, KX_NODEF, "")                                         \
  X(endDate, "end_date", TS, NULLABLE, KX_NODEF, "")                                            \
  X(status, "status", INT, NOTNULL, KX_NODEF, "")                                               \
  X(type, "type", INT, NOTNULL, "0", "")                                                        \
  X(createdByUserId, "created_by_user_id", TEXT, NULLABLE, KX_NODEF, "")                        \
  X(venueId, "venue_id", TEXT, NULLABLE, KX_NODEF, "")                                          \
  X(teamSize, "team_size", INT, NULLABLE, "1", "")                                              \
  X(tournamentSystem, "tournament_system", INT, NULLABLE, "0", "")                              \
  X(variant, "variant", INT, NULLABLE, "0", "")                                                 \
  X(rounds, "rounds", INT, NULLABLE, KX_NODEF, "")                                              \
  X(roundTimeLimit, "round_time_limit", INT, NULLABLE, KX_NODEF, "")                            \
  X(endsAfterTimeLimit, "ends_after_time_limit", INT, NULLABLE, KX_NODEF, "")                   \
  X(bumpToTargetOnTimeLimit, "bump_to_target_on_time_limit", BOOL, NULLABLE, "1", "")           \
  X(roundParams, "round_params", TEXT, NULLABLE, KX_NODEF, "")                                  \
  X(resultEntryByPlayers, "result_entry_by_players", BOOL, NULLABLE, "0", "")                   \
  X(isTest, "is_test", BOOL, NULLABLE, "0", "")                                                 \
  X(pointsWin, "points_win", INT, NULLABLE, "1", "")                                            \
  X(tieBreak, "tie_break", INT, NULLABLE, "0", "")                                              \
  X(chatAllowPlayerPosts, "chat_allow_player_posts", BOOL, NULLABLE, "0", "")                   \
  X(autoDelete, "auto_delete", BOOL, NULLABLE, "0", "")                                         \
  X(entryFee, "entry_fee", INT, NULLABLE, KX_NODEF, "")                                         \
  X(maxTeams, "max_teams", INT, NULLABLE, KX_NODEF, "")                                         \
  X(maxParticipants, "max_participants", INT, NULLABLE, KX_NODEF, "")                           \
  X(pointsToWin, "points_to_win", INT, NULLABLE, "13", "")                                      \
  X(assignLanesOnDraw, "assign_lanes_on_draw", BOOL, NULLABLE, "0", "")                         \
  X(laneIds, "lane_ids", TEXT, NULLABLE, KX_NODEF, "")                                          \
  X(keepGroupsTogether, "keep_groups_together", BOOL, NULLABLE, "0", "")                        \
  X(showOnScoreboard, "show_on_scoreboard", BOOL, NULLABLE, "0", "")                            \
  X(swissBuchholz, "swiss_buchholz", BOOL, NULLABLE, "1", "")                                   \
  X(swissPairingPattern, "swiss_pairing_pattern", INT, NULLABLE, "0", "")                       \
  X(finalRoundDrawPattern, "final_round_draw_pattern", INT, NULLABLE, "0", "")                  \
  X(swissAvoidRepeats, "swiss_avoid_repeats", BOOL, NULLABLE, "1", "")                          \
  X(swissAvoidDoubleByes, "swiss_avoid_double_byes", BOOL, NULLABLE, "1", "")                   \
  X(ostbayerischMinTeams, "ostbayerisch_min_teams", INT, NULLABLE, KX_NODEF, "")                \
  X(ostbayerischBAwards, "ostbayerisch_b_awards", BOOL, NULLABLE, KX_NODEF, "")                 \
  X(roundPhase, "round_phase", INT, NULLABLE, "0", "")                                          \
  X(manualPairing, "manual_pairing", BOOL, NULLABLE, "0", "")                                   \
  X(helpersEnabled, "helpers_enabled", BOOL, NULLABLE, KX_NODEF, "")                            \
  X(cateringAvailable, "catering_available", BOOL, NULLABLE, KX_NODEF, "")                      \
  X(cateringType, "catering_type", INT, NULLABLE, KX_NODEF, "")                                 \
  X(cateringNote, "catering_note", TEXT, NULLABLE, KX_NODEF, "")                                \
  X(deletedAt, "deleted_at", TS, NULLABLE, KX_NODEF, "")                                        \
  X(createdAt, "created_at", TS, NOTNULL, KX_NODEF, "")                                         \
  X(updatedAt, "updated_at", TS, NOTNULL, KX_NODEF, "")

KX_DECLARE_TABLE(Tournament, TournamentsCompanion, KX_TOURNAMENTS_COLUMNS)

}  // namespace kx::db

#include <QStringList>
#include <utility>
#include <vector>

namespace kx::db {

// Codes of tournaments.type.
namespace TournamentType {
inline constexpr int64_t pyramid = 0;
inline constexpr int64_t championship = 1;
inline constexpr int64_t mini = 2;
inline constexpr int64_t bagTag = 3;
inline constexpr int64_t tournament = 4;
}  // namespace TournamentType

// Codes of tournaments.status.
namespace TournamentStatus {
inline constexpr int64_t preparation = 0;
inline constexpr int64_t ready = 1;
inline constexpr int64_t running = 2;
inline constexpr int64_t paused = 3;
inline constexpr int64_t completed = 4;
inline constexpr int64_t finished = 5;
inline constexpr int64_t registrationOpen = 6;
// From a tournament that has begun (running, paused, ended) back to one that takes registrations.
inline constexpr bool setsBack(int64_t from, int64_t to) {
  return (from == running || from == paused || from == completed || from == finished) &&
         (to == preparation || to == ready || to == registrationOpen);
}
}  // namespace TournamentStatus

// Codes of tournaments.round_phase (meaningful while running).
namespace RoundPhase {
inline constexpr int64_t none = 0;
inline constexpr int64_t drawInProgress = 1;
inline constexpr int64_t drawAnnounced = 2;
}  // namespace RoundPhase

// Codes of tournaments.tournament_system; 4 is not used.
namespace TournamentSystem {
inline constexpr int64_t roundRobin = 0;
inline constexpr int64_t swiss = 1;
inline constexpr int64_t knockout = 2;
inline constexpr int64_t formule4 = 3;
inline constexpr int64_t ostbayerisch = 5;
inline constexpr int64_t maastricht = 6;
inline constexpr int64_t nunkirchen = 7;
inline constexpr int64_t poule = 8;
inline constexpr int64_t doubleElimination = 9;
}  // namespace TournamentSystem

// Codes of tournaments.variant.
namespace TournamentVariant {
inline constexpr int64_t formee = 0;
inline constexpr int64_t supermelee = 1;
}  // namespace TournamentVariant

// Codes of tournaments.tie_break.
namespace TieBreak {
inline constexpr int64_t ballDifference = 0;
inline constexpr int64_t headToHead = 1;
inline constexpr int64_t ballsScored = 2;
inline constexpr int64_t ballRatio = 3;
}  // namespace TieBreak

// Codes of tournaments.swiss_pairing_pattern (per block of four positions).
namespace SwissPairingPattern {
inline constexpr int64_t neighbours = 0;  // 1-2, 3-4
inline constexpr int64_t fold = 1;        // 1-4, 2-3
inline constexpr int64_t slide = 2;       // 1-3, 2-4
inline constexpr int64_t random = 3;
}  // namespace SwissPairingPattern

// Codes of tournaments.final_round_draw_pattern.
namespace FinalRoundDrawPattern {
inline constexpr int64_t standardWithOffset = 0;  // 1-6, 2-7, 3-8, 4-5 for eight
inline constexpr int64_t fipjp = 1;               // 1-8, 2-7, 3-6, 4-5
}  // namespace FinalRoundDrawPattern

// Codes of tournaments.catering_type.
namespace CateringType {
inline constexpr int64_t shopNearby = 0;
inline constexpr int64_t foodAndDrinks = 1;
inline constexpr int64_t drinksOnly = 2;
inline constexpr int64_t none = 3;
}  // namespace CateringType

// Match-date challenges exist for every type but the mini tournament and the
// tournament, unknown codes included.
inline bool typeSupportsChallenges(int64_t type) {
  return type != TournamentType::mini && type != TournamentType::tournament;
}

// Tournaments stay in the trash this long; one moved there exactly this long
// ago is not yet purged.
inline constexpr int64_t kTrashRetentionSeconds = 2592000;
inline bool isTrashExpired(const Tournament& t, const Timestamp& now) {
  return t.deletedAt && t.deletedAt->isBefore(now.addSeconds(-kTrashRetentionSeconds));
}

// ---- Stored text of round_params -------------------------------------------
// A JSON object keyed by round number in decimal, each value {"tl", "ea", "pw"}
// (time limit in minutes with 0 for none, ends after the time limit, points to
// win). A member here is what the text holds, read as an integer; a missing or
// unreadable member is no value, and the reader applies the tournament's.
struct RoundParamsEntry {
  std::optional<int64_t> tl;
  std::optional<int64_t> ea;
  std::optional<int64_t> pw;
  bool operator==(const RoundParamsEntry&) const = default;
};
using RoundParamsEntries = std::vector<std::pair<int64_t, RoundParamsEntry>>;

// An integer, another number truncated towards zero, or a decimal text; else no value.
std::optional<int64_t> roundParamsInt(const Json& value);
// The entries in the order of the object. NULL, blank, non-JSON and non-object
// text gives none; keys that are not integers and values that are not objects
// are skipped; a later key for the same round replaces the earlier entry in place.
RoundParamsEntries parseRoundParamsText(const std::optional<QString>& text);
// Compact JSON of the entries (members tl, ea, pw in that order; a member
// without value is left out); no value when there is no entry, so the column
// is written as NULL.
std::optional<QString> roundParamsText(const RoundParamsEntries& entries);

// ---- Stored text of lane_ids -----------------------------------------------
// The pieces between "," trimmed, empty ones dropped, in order.
QStringList splitLaneIds(const std::optional<QString>& text);
// The trimmed non-empty ids joined by "," without spaces; no value when none remain.
std::optional<QString> joinLaneIds(const QStringList& ids);

}  // namespace kx::db
