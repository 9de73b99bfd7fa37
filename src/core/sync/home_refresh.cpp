/*
 * Translates changed database tables into the names of the providers that have to be invalidated.
 * A listener subscribes with watchedTables() and passes the tables reported to it to
 * tableRefreshProviders(), which looks each one up in a fixed map or falls back to
 * fullRefreshProviders() when no table is named. The lists are constant and tied together by
 * spelling alone, so a table added to one usually needs an entry in the others.
 */
#include "core/sync/home_refresh.h"

#include <QHash>

namespace kx::sync {

// Built on the first call and shared from then on, so the returned reference stays valid and
// callers need no copy. Each name listed here also has an entry in byTable below; one without it
// would be listened to but refresh nothing.
const QStringList& watchedTables() {
  static const QStringList tables{
      QStringLiteral("organizations"),
      QStringLiteral("users"),
      QStringLiteral("organization_invitations"),
      QStringLiteral("players"),
      QStringLiteral("player_groups"),
      QStringLiteral("player_group_members"),
      QStringLiteral("tournaments"),
      QStringLiteral("tournament_directors"),
      QStringLiteral("tournament_players"),
      QStringLiteral("tournament_matches"),
      QStringLiteral("tournament_teams"),
      QStringLiteral("tournament_round_matches"),
      QStringLiteral("tournament_chat_messages"),
      QStringLiteral("tournament_phase_dates"),
      QStringLiteral("games"),
      QStringLiteral("challenges"),
      QStringLiteral("challenge_slots"),
      QStringLiteral("tournament_deadlines"),
      QStringLiteral("position_history"),
      QStringLiteral("messages"),
      QStringLiteral("venues"),
      QStringLiteral("venue_lanes"),
  };
  return tables;
}

// The order is the order in which callers receive the names. venueLanesProvider is left out, so a
// full refresh does not name it, while a change of venues or venue_lanes does.
const QStringList& fullRefreshProviders() {
  static const QStringList names{
      QStringLiteral("tournamentsStreamProvider"),
      QStringLiteral("headerTournamentsProvider"),
      QStringLiteral("managedTournamentIdsProvider"),
      QStringLiteral("tournamentDirectorsProvider"),
      QStringLiteral("playersStreamProvider"),
      QStringLiteral("playerGroupsStreamProvider"),
      QStringLiteral("usersStreamProvider"),
      QStringLiteral("tournamentPlayerCountsProvider"),
      QStringLiteral("participantsStreamProvider"),
      QStringLiteral("gamesStreamProvider"),
      QStringLiteral("statsStreamProvider"),
      QStringLiteral("challengesStreamProvider"),
      QStringLiteral("championshipMatchesProvider"),
      QStringLiteral("championshipPhaseDatesProvider"),
      QStringLiteral("tournamentDeadlinesStreamProvider"),
      QStringLiteral("unreadMessagesProvider"),
      QStringLiteral("playerMessagesProvider"),
      QStringLiteral("tournamentChatMessagesProvider"),
      QStringLiteral("playerPositionHistoryProvider"),
      QStringLiteral("currentOrganizationProvider"),
      QStringLiteral("currentOrgInvitationsProvider"),
      QStringLiteral("venuesStreamProvider"),
      QStringLiteral("turnierTeamsProvider"),
      QStringLiteral("turnierRoundMatchesProvider"),
  };
  return names;
}

// Names are not made unique: a provider fed by several changed tables appears once for each. For
// example, "challenges" with "challenge_slots" gives challengesStreamProvider twice, and "players"
// with "tournament_players" gives participantsStreamProvider twice among four names. A caller for
// whom a repeated invalidation is costly has to remove the duplicates.
QStringList tableRefreshProviders(const QStringList& changedTables) {
  // The feed's first notification carries no table names, so it ends here and refreshes
  // everything. A list that holds nothing but unknown tables is not empty and gives an empty
  // result instead.
  if (changedTables.isEmpty()) return fullRefreshProviders();
  // A table maps to several providers where its rows feed several views, as games feeds both the
  // games and the statistics. Apart from venueLanesProvider, the names used here also stand in
  // fullRefreshProviders(), and a new one belongs in both places if a full refresh is to reach it.
  static const QHash<QString, QStringList> byTable{
      {QStringLiteral("tournaments"),
       {QStringLiteral("tournamentsStreamProvider"), QStringLiteral("headerTournamentsProvider")}},
      {QStringLiteral("tournament_directors"),
       {QStringLiteral("managedTournamentIdsProvider"), QStringLiteral("tournamentDirectorsProvider")}},
      {QStringLiteral("organizations"), {QStringLiteral("currentOrganizationProvider")}},
      {QStringLiteral("users"), {QStringLiteral("usersStreamProvider")}},
      {QStringLiteral("organization_invitations"), {QStringLiteral("currentOrgInvitationsProvider")}},
      {QStringLiteral("players"),
       {QStringLiteral("playersStreamProvider"), QStringLiteral("participantsStreamProvider")}},
      {QStringLiteral("player_groups"), {QStringLiteral("playerGroupsStreamProvider")}},
      {QStringLiteral("player_group_members"), {QStringLiteral("playerGroupsStreamProvider")}},
      {QStringLiteral("tournament_players"),
       {QStringLiteral("participantsStreamProvider"), QStringLiteral("tournamentPlayerCountsProvider")}},
      {QStringLiteral("tournament_matches"), {QStringLiteral("championshipMatchesProvider")}},
      {QStringLiteral("tournament_phase_dates"), {QStringLiteral("championshipPhaseDatesProvider")}},
      {QStringLiteral("tournament_teams"), {QStringLiteral("turnierTeamsProvider")}},
      {QStringLiteral("tournament_round_matches"), {QStringLiteral("turnierRoundMatchesProvider")}},
      {QStringLiteral("games"), {QStringLiteral("gamesStreamProvider"), QStringLiteral("statsStreamProvider")}},
      {QStringLiteral("challenges"), {QStringLiteral("challengesStreamProvider")}},
      {QStringLiteral("challenge_slots"), {QStringLiteral("challengesStreamProvider")}},
      {QStringLiteral("tournament_deadlines"), {QStringLiteral("tournamentDeadlinesStreamProvider")}},
      {QStringLiteral("position_history"), {QStringLiteral("playerPositionHistoryProvider")}},
      {QStringLiteral("messages"),
       {QStringLiteral("unreadMessagesProvider"), QStringLiteral("playerMessagesProvider")}},
      {QStringLiteral("tournament_chat_messages"), {QStringLiteral("tournamentChatMessagesProvider")}},
      {QStringLiteral("venues"), {QStringLiteral("venuesStreamProvider"), QStringLiteral("venueLanesProvider")}},
      {QStringLiteral("venue_lanes"), {QStringLiteral("venuesStreamProvider"), QStringLiteral("venueLanesProvider")}},
  };
  QStringList out;
  // value() gives an empty list for a table without an entry, so unknown names pass through
  // without effect.
  for (const auto& t : changedTables) out += byTable.value(t);
  return out;
}

}  // namespace kx::sync
