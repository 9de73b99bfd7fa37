#pragma once
// The rules the session, selection and badge providers compute, as plain
// functions over values so that they can be checked without a container.
#include <QHash>
#include <QSet>
#include <QString>
#include <optional>
#include <vector>

#include "core/auth/permissions.h"
#include "core/db/tables/organizations.h"
#include "core/db/tables/players.h"
#include "core/db/tables/tournaments.h"
#include "core/db/tables/users.h"
#include "core/db/tables/club_event_signups.h"
#include "core/db/tables/club_events.h"
#include "core/db/tables/player_friends.h"
#include "core/db/tables/tournament_chat_messages.h"
#include "core/db/tables/player_groups.h"
#include "core/util/json.h"
#include "core/util/timestamp.h"

namespace kx {
struct GameWithPlayers;
struct PlayerGroupWithMembers;
struct ChallengeBundle;
namespace providers {
using kx::ChallengeBundle;
}
}  // namespace kx

namespace kx::providers {

// The signed-in user with the chosen session role in its place, when that role
// is one the user's own role may choose; otherwise the user unchanged.
std::optional<db::User> effectiveUser(const std::optional<db::User>& user, const std::optional<int>& sessionRole);

// Roles 4 (view only) and 5 (scoreboard) are read-only, a superadmin never,
// everybody else while the organisation is suspended.
bool readOnlyMode(const auth::Permissions& permissions, bool orgSuspended);

// The selected tournament when listed, else the first running one, else the first.
std::optional<db::Tournament> activeTournamentOf(const std::vector<db::Tournament>& header,
                                                 const std::optional<QString>& selectedId);

// A player (effective role 0) sees only the tournaments of `playerTournamentIds`.
std::vector<db::Tournament> visibleFor(const auth::Permissions& permissions, const std::vector<db::Tournament>& all,
                                       const QSet<QString>& playerTournamentIds);

// Admins and superadmins manage every tournament, a director those he
// directs, and so does a member given the write level for tournaments.
bool canManageTournament(const auth::Permissions& permissions, const std::optional<QSet<QString>>& managedIds,
                         const QString& tournamentId);

// Games created after `lastSeen` in which `playerId` takes no part.
int newGamesCount(const std::vector<GameWithPlayers>& games, const Timestamp& lastSeen,
                  const std::optional<QString>& playerId);

// What the feature switches, the permissions and the member's own opt-outs
// decide about the optional areas.
struct FeatureInputs {
  std::optional<db::Organization> organization;  // none while loading or without organisation
  auth::Permissions permissions;
  std::optional<db::Player> currentPlayer;  // found in the players list, else none
};
struct FeatureVisibility {
  bool weatherEnabled, venuesEnabled, chatEnabled;
  bool helpersEnabled, eventsEnabled, challengesEnabled;
  bool eventsTabVisible, challengesTabVisible;
  bool helpersWritable, eventsWritable, challengesWritable;
};
FeatureVisibility featureVisibility(const FeatureInputs& in);

// The sync service's status as its client reports it.
struct SyncServiceStatus {
  bool connected = false;
  bool downloading = false;
  bool hasSynced = false;
  std::optional<Timestamp> lastSyncedAt;
};

// Stalled: connected, and either the last synchronisation lies more than 300 s
// back, or none has completed more than 90 s after watching began.
bool syncStalled(const std::optional<SyncServiceStatus>& status, const Timestamp& watchedSince, const Timestamp& now);

// Open (status 0) match-date challenges in which `playerId` is challenger or opponent.
int openChallengeCount(const std::vector<ChallengeBundle>& bundles, const std::optional<QString>& playerId);

// Chat messages created after `lastSeen` by someone other than `playerId`
// (a message without author counts).
int unreadChatCount(const std::vector<db::TournamentChatMessage>& messages, const Timestamp& lastSeen,
                    const std::optional<QString>& playerId);

// The events that concern `playerId`: created by him, open to everybody (no
// target group), signed up for, or aimed at a group he leads or belongs to.
QSet<QString> myEventIds(const std::vector<db::ClubEvent>& events, const std::vector<db::ClubEventSignup>& signups,
                         const std::vector<PlayerGroupWithMembers>& groups, const QString& playerId);

// Player id to the groups he belongs to, in group order.
QHash<QString, std::vector<db::PlayerGroup>> groupsByPlayer(const std::vector<PlayerGroupWithMembers>& groups);

// The partner club's administrators see the administration tools only while
// their switch is on; everybody else always.
bool adminToolsVisible(const auth::Permissions& permissions, const std::optional<db::Organization>& organization,
                       bool switchOn);
inline const QString kPartnerClubName = QStringLiteral("Velmora");

// The scoreboard configuration text that applies: the backend's text while a
// beamer polls (empty: none), else the local organisation's.
std::optional<QString> effectiveScoreboardConfigText(const std::optional<QString>& cloudText,
                                                     const std::optional<db::Organization>& organization);

}  // namespace kx::providers
