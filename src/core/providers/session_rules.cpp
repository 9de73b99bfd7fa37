/*
 * Computes the rules behind roles, tournaments, feature switches, badges and the scoreboard text
 * from the values passed in. The functions keep no state between calls, and the current time
 * arrives as an argument. Role checks read the user inside the permissions, so a chosen session
 * role counts here only if the caller built them from effectiveUser's result.
 */
#include "core/providers/session_rules.h"

#include <algorithm>

#include "core/auth/action_offers.h"
#include "core/providers/table_stores.h"
#include "core/repositories/game_history_reads.h"
#include "core/repositories/games_repository.h"
#include "core/repositories/player_groups_repository.h"

namespace kx::providers {

std::optional<db::User> effectiveUser(const std::optional<db::User>& user, const std::optional<int>& sessionRole) {
  if (!user || !sessionRole || *sessionRole == user->role) return user;
  const auto allowed = auth::sessionRolesFor(int(user->role));
  // A role outside the allowed list is ignored without an error, so a stale override leaves the
  // user with his own role.
  if (std::find(allowed.begin(), allowed.end(), *sessionRole) == allowed.end()) return user;
  db::User acting = *user;
  acting.role = *sessionRole;
  return acting;
}

bool readOnlyMode(const auth::Permissions& permissions, bool orgSuspended) {
  const auto& u = permissions.user();
  if (u) {
    // The role decides before the suspension does: role 4 stays read-only in an active
    // organisation, role 3 is not read-only even in a suspended one.
    if (u->role == 4 || u->role == 5) return true;
    if (u->role == 3) return false;
  }
  return orgSuspended;
}

std::optional<db::Tournament> activeTournamentOf(const std::vector<db::Tournament>& header,
                                                 const std::optional<QString>& selectedId) {
  if (header.empty()) return std::nullopt;
  if (selectedId) {
    for (const auto& t : header)
      if (t.id == *selectedId) return t;
  }
  // Also reached when the selected id is not in the list, so a stale selection falls back instead
  // of giving none.
  for (const auto& t : header)
    if (t.status == 2) return t;
  return header.front();
}

std::vector<db::Tournament> visibleFor(const auth::Permissions& permissions, const std::vector<db::Tournament>& all,
                                       const QSet<QString>& playerTournamentIds) {
  const auto& u = permissions.user();
  // With nobody signed in the whole list is returned, as for the roles other than 0.
  if (!u || u->role != 0) return all;
  std::vector<db::Tournament> out;
  for (const auto& t : all)
    if (playerTournamentIds.contains(t.id)) out.push_back(t);
  return out;
}

bool canManageTournament(const auth::Permissions& permissions, const std::optional<QSet<QString>>& managedIds,
                         const QString& tournamentId) {
  const auto& u = permissions.user();
  if (!u) return false;
  if (u->role == 1 || u->role == 3) return true;
  // a member given the write level for tournaments directs those he creates
  if (u->role != 2 && !((u->role == 0 || u->role == 6) && permissions.canWriteArea(QStringLiteral("tournaments"))))
    return false;
  // Role 2 and the permitted members still need the tournament in their set; while that set is
  // unknown (none) the answer is no.
  return managedIds && managedIds->contains(tournamentId);
}

int newGamesCount(const std::vector<GameWithPlayers>& games, const Timestamp& lastSeen,
                  const std::optional<QString>& playerId) {
  int n = 0;
  for (const auto& g : games)
    if (isUnseenGame(g.game.createdAt, g.game.challengerId, g.game.opponentId, lastSeen, playerId)) ++n;
  return n;
}

FeatureVisibility featureVisibility(const FeatureInputs& in) {
  using S = db::OrganizationSwitches;
  const auto& o = in.organization;
  const auto& p = in.permissions;
  FeatureVisibility f{};
  // Without an organisation, as while it loads, weather and chat default to on and venues to off;
  // the three areas after them need an organisation row and stay off.
  f.weatherEnabled = o ? S::weather(*o) : true;
  f.venuesEnabled = o ? S::venues(*o) : false;
  f.chatEnabled = o ? S::chat(*o) : true;
  f.helpersEnabled = o && o->helpersEnabled.value_or(false) && p.canAccess(auth::area::helpers);
  f.eventsEnabled = o && o->eventsEnabled.value_or(false) && p.canAccess(auth::area::events);
  f.challengesEnabled = o && o->challengesEnabled.value_or(false) && p.canAccess(auth::area::challenges);
  const bool eventsOut = in.currentPlayer && in.currentPlayer->eventsOptOut.value_or(false);
  const bool challengesOut = in.currentPlayer && in.currentPlayer->challengeOptOut.value_or(false);
  // An opt-out hides just the tab: with events enabled and the player opted out, eventsEnabled
  // stays true and eventsTabVisible is false.
  f.eventsTabVisible = f.eventsEnabled && !eventsOut;
  f.challengesTabVisible = f.challengesEnabled && !challengesOut;
  // What a member writes for himself in these areas: the screens show their
  // forms to those whom the catalogue offers them.
  f.helpersWritable = auth::offers(QStringLiteral("helpers.signUp"), p.user(), {.own = true});
  f.eventsWritable = auth::offers(QStringLiteral("events.answer"), p.user(), {.own = true});
  f.challengesWritable = auth::offers(QStringLiteral("challenges.duel"), p.user(), {.own = true});
  return f;
}

bool syncStalled(const std::optional<SyncServiceStatus>& status, const Timestamp& watchedSince, const Timestamp& now) {
  if (!status || !status->connected) return false;
  constexpr int64_t kSecond = 1000000;
  if (status->hasSynced) {
    // A synchronisation without a known time has no age to measure, so it does not count as
    // stalled.
    if (!status->lastSyncedAt) return false;
    // The difference is in microseconds: 301 s gives 301000000 > 300000000 and is stalled, exactly
    // 300 s is not.
    return now.micros() - status->lastSyncedAt->micros() > 300 * kSecond;
  }
  return now.micros() - watchedSince.micros() > 90 * kSecond;
}

int openChallengeCount(const std::vector<ChallengeBundle>& bundles, const std::optional<QString>& playerId) {
  if (!playerId) return 0;
  int n = 0;
  for (const auto& b : bundles)
    if (b.challenge.status == 0 && (b.challenge.challengerId == *playerId || b.challenge.opponentId == *playerId)) ++n;
  return n;
}

int unreadChatCount(const std::vector<db::TournamentChatMessage>& messages, const Timestamp& lastSeen,
                    const std::optional<QString>& playerId) {
  int n = 0;
  for (const auto& m : messages) {
    // A message created at exactly `lastSeen` counts as read.
    if (!m.createdAt.isAfter(lastSeen)) continue;
    if (m.authorPlayerId == playerId) continue;
    ++n;
  }
  return n;
}

QSet<QString> myEventIds(const std::vector<db::ClubEvent>& events, const std::vector<db::ClubEventSignup>& signups,
                         const std::vector<PlayerGroupWithMembers>& groups, const QString& playerId) {
  QSet<QString> signedUp;
  for (const auto& s : signups)
    if (s.playerId == playerId) signedUp.insert(s.eventId);
  // Holds pointers into `groups`, which stays unchanged during the call; an id not listed yields a
  // null pointer, hence the check on `g` below.
  QHash<QString, const PlayerGroupWithMembers*> byId;
  for (const auto& g : groups) byId.insert(g.group.id, &g);
  QSet<QString> mine;
  for (const auto& e : events) {
    // Blank pieces are dropped: "g1, ,g2" gives g1 and g2, while "," gives no target and so opens
    // the event to everybody.
    QStringList targets;
    for (const auto& piece : e.targetGroupIds.value_or(QString()).split(QLatin1Char(',')))
      if (const QString t = piece.trimmed(); !t.isEmpty()) targets << t;
    bool isMine = e.createdBy == playerId || targets.isEmpty() || signedUp.contains(e.id);
    for (const auto& t : targets) {
      if (isMine) break;
      const auto* g = byId.value(t);
      if (g && (g->group.leaderPlayerId == playerId || g->memberIds.contains(playerId))) isMine = true;
    }
    if (isMine) mine.insert(e.id);
  }
  return mine;
}

QHash<QString, std::vector<db::PlayerGroup>> groupsByPlayer(const std::vector<PlayerGroupWithMembers>& groups) {
  QHash<QString, std::vector<db::PlayerGroup>> out;
  // A player in two groups gets two entries under his id; a player in none has no key.
  for (const auto& g : groups)
    for (const auto& id : g.memberIds) out[id].push_back(g.group);
  return out;
}

bool adminToolsVisible(const auth::Permissions& permissions, const std::optional<db::Organization>& organization,
                       bool switchOn) {
  // -1 stands for nobody signed in; it matches neither administrator role, so the answer is true.
  const int role = permissions.user() ? int(permissions.user()->role) : -1;
  if (role != 1 && role != 3) return true;
  if (!organization || organization->name.trimmed().toLower() != kPartnerClubName.trimmed().toLower()) return true;
  return switchOn;
}

std::optional<QString> effectiveScoreboardConfigText(const std::optional<QString>& cloudText,
                                                     const std::optional<db::Organization>& organization) {
  // No text and an empty text differ: none falls back to the organisation's, while an empty one
  // gives no configuration and blocks that fallback.
  if (!cloudText) return organization ? organization->scoreboardConfig : std::nullopt;
  if (cloudText->isEmpty()) return std::nullopt;
  return cloudText;
}

}  // namespace kx::providers
