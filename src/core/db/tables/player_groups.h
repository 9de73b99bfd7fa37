#pragma once
// Named groups of players and their memberships.
#include "core/db/table.h"

namespace kx::db {

#define KX_PLAYER_GROUPS_COLUMNS(X)                                                             \
  X(id, "id", TEXT, NOTNULL, KX_NODEF, "")                                                      \
  X(organizationId, "organization_id", TEXT, NOTNULL, "'00000000-0000-0000-0000-000000000001'", \
    "REFERENCES organizations (id) ON DELETE CASCADE")                                          \
  X(name, "name", TEXT, NOTNULL, KX_NODEF, "")                                                  \
  X(minSize, "min_size", INT, NULLABLE, KX_NODEF, "")                                           \
  X(maxSize, "max_size", INT, NULLABLE, KX_NODEF, "")                                           \
  X(color, "color", INT, NULLABLE, KX_NODEF, "")                                                \
  X(logoData, "logo_data", TEXT, NULLABLE, KX_NODEF, "")                                        \
  X(leaderPlayerId, "leader_player_id", TEXT, NULLABLE, KX_NODEF, "")                           \
  X(groupType, "group_type", INT, NULLABLE, "0", "")                                            \
  X(createdAt, "created_at", TS, NOTNULL, KX_NODEF, "")                                         \
  X(updatedAt, "updated_at", TS, NOTNULL, KX_NODEF, "")

KX_DECLARE_TABLE(PlayerGroup, PlayerGroupsCompanion, KX_PLAYER_GROUPS_COLUMNS)

#define KX_PLAYER_GROUP_MEMBERS_COLUMNS(X)                                                           \
  X(id, "id", TEXT, NOTNULL, KX_NODEF, "")                                                           \
  X(organizationId, "organization_id", TEXT, NOTNULL, "'00000000-0000-0000-0000-000000000001'",      \
    "REFERENCES organizations (id) ON DELETE CASCADE")                                               \
  X(groupId, "group_id", TEXT, NOTNULL, KX_NODEF, "REFERENCES player_groups (id) ON DELETE CASCADE") \
  X(playerId, "player_id", TEXT, NOTNULL, KX_NODEF, "REFERENCES players (id) ON DELETE CASCADE")     \
  X(createdAt, "created_at", TS, NOTNULL, KX_NODEF, "")

KX_DECLARE_TABLE(PlayerGroupMember, PlayerGroupMembersCompanion, KX_PLAYER_GROUP_MEMBERS_COLUMNS)

}  // namespace kx::db

#include <QHash>
#include <QSet>
#include <array>

#include "l10n/text.h"

namespace kx::db {
class AppDatabase;

// Kinds of group (group_type), with their label and Material icon name.
struct GroupTypeInfo {
  int64_t code;
  Text label;
  const char* icon;
};
inline constexpr std::array<GroupTypeInfo, 13> kGroupTypes{{
    {0, {"groupTypeGeneral", "Allgemein", "General", "Général"}, "label_outline"},
    {1, {"groupTypeTraining", "Training", "Training", "Entraînement"}, "fitness_center"},
    {2,
     {"groupTypeTournamentSquad", "Turniergruppe", "Tournament squad", "Groupe de tournoi"},
     "emoji_events_outlined"},
    {3, {"groupTypeTeamLeague", "Mannschaft / Liga", "Team / league", "Équipe / ligue"}, "groups_2_outlined"},
    {4, {"groupTypeYouth", "Jugend", "Youth", "Jeunes"}, "child_care"},
    {5, {"groupTypeSeniors", "Senioren", "Seniors", "Seniors"}, "elderly"},
    {6, {"groupTypeCoaches", "Trainer", "Coaches", "Entraîneurs"}, "sports"},
    {7, {"groupTypeBoard", "Vorstand", "Board", "Comité"}, "gavel"},
    {8, {"groupTypeHelpers", "Helfer", "Helpers", "Bénévoles"}, "volunteer_activism"},
    {9, {"groupTypeProspects", "Interessenten", "Prospects", "Personnes intéressées"}, "person_search"},
    {10, {"groupTypeGuests", "Gäste", "Guests", "Invités"}, "card_giftcard"},
    {11, {"groupTypeChallenge", "Challenge", "Challenge", "Challenge"}, "sports_kabaddi"},
    {12, {"groupTypeRegistration", "Anmeldung", "Registration", "Inscription"}, "how_to_reg_outlined"},
}};
// The order in which the group editor offers the types.
inline constexpr std::array<int64_t, 13> kGroupTypeEditorOrder{0, 1, 2, 3, 4, 5, 6, 7, 8, 11, 12, 9, 10};

// NULL and codes outside 0..12 read as 0 (general).
inline const GroupTypeInfo& groupTypeInfo(std::optional<int64_t> code) {
  const int64_t c = code.value_or(0);
  return (c >= 0 && c < int64_t(kGroupTypes.size())) ? kGroupTypes[size_t(c)] : kGroupTypes[0];
}

// The colours the group editor offers, as stored (ARGB as a non-negative
// 64-bit number: opaque colours lie above 2^31).
inline constexpr std::array<int64_t, 13> kGroupColors{
    4293212469,  // E53935 red
    4292352864,  // D81B60 pink
    4287505578,  // 8E24AA purple
    4281944491,  // 3949AB indigo
    4280191205,  // 1E88E5 blue
    4278234305,  // 00ACC1 cyan
    4278225275,  // 00897B teal
    4282622023,  // 43A047 green
    4286362434,  // 7CB342 light green
    4294826037,  // FDD835 yellow
    4294675456,  // FB8C00 orange
    4285353025,  // 6D4C41 brown
    4283723386,  // 546E7A blue grey
};

// Relative luminance (0..1) of the colour's RGB part.
double relativeLuminance(int64_t argb);
// The icon on a group colour: black at 87 % opacity on light colours
// (luminance above 0.5), white otherwise; as ARGB.
inline constexpr int64_t kGroupIconOnLight = 0xDE000000;
inline constexpr int64_t kGroupIconOnDark = 0xFFFFFFFF;
inline int64_t groupIconColor(int64_t argb) {
  return relativeLuminance(argb) > 0.5 ? kGroupIconOnLight : kGroupIconOnDark;
}

// Player id -> group id of the player's primary group among the groups and
// memberships of an organisation: the group whose name sorts first (plain
// character codes); between equal names the first membership read wins. A
// membership of a group that is not among the organisation's counts as the
// empty name.
QHash<QString, QString> primaryGroupByPlayer(const std::vector<PlayerGroup>& groups,
                                             const std::vector<PlayerGroupMember>& members);
QHash<QString, QString> primaryGroupByPlayer(AppDatabase& db, const QString& organizationId);

}  // namespace kx::db
