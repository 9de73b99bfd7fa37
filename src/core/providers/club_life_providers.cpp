/*
 * Wires up messages, tournament chat, club events, polls and helper slots. The constructor only
 * hands builders to the holders: repositories are made from the container's database, and the
 * lists are streams opened on those repositories, keyed by tournament, poll, player or
 * organisation. Two derived values, the unread chat count and the member's own event ids, combine
 * these lists with session state and with the master data and tournament areas.
 */
#include "core/providers/club_life_providers.h"

#include "core/providers/masterdata_providers.h"
#include "core/settings/preference_store.h"
#include "core/providers/provider_helpers.h"
#include "core/providers/session_in_force.h"
#include "core/providers/session_rules.h"
#include "core/providers/tournament_providers.h"

namespace kx::providers {

// This constructor asks for the master data and tournament areas, so the dependency has to stay
// one way: neither may ask for this area while it is being built.
ClubLifeProviders& clubLifeProviders(ProviderContainer& c) { return c.area<ClubLifeProviders>(); }

ClubLifeProviders::ClubLifeProviders(ProviderContainer& c) : c_(c) {
  // Built first, so they outlive these values.
  masterDataProviders(c_);
  // The unread count needs the active tournament from here, and the member's event ids need the
  // player groups from the master data.
  tournamentProviders(c_);
  messagesRepository_.setBuilder([this] { return std::make_shared<kx::MessagesRepository>(c_.databaseProvider()); });
  tournamentChatRepository_.setBuilder(
      [this] { return std::make_shared<kx::TournamentChatRepository>(c_.databaseProvider()); });
  // Events and polls are wrapped by checkedBySession inside the builder, so whoever uses the
  // provider gets the wrapped repository and not the bare one.
  clubEventsRepository_.setBuilder(
      [this] { return checkedBySession(c_, std::make_shared<kx::ClubEventsRepository>(c_.databaseProvider())); });
  eventPollsRepository_.setBuilder(
      [this] { return checkedBySession(c_, std::make_shared<kx::EventPollsRepository>(c_.databaseProvider())); });
  helperRepository_.setBuilder([this] { return std::make_shared<kx::HelperRepository>(c_.databaseProvider()); });
  // Captures nothing, because the run sheets come from the shared preference store and not from
  // the container's database.
  helperRunsheetStore_.setBuilder(
      [] { return std::make_shared<helpers::LocalHelperRunsheetStore>(PreferenceStore::shared()); });

  chatMessages_.setBuilder(
      [this](const QString& t) { return streamOf(tournamentChatRepositoryProvider().watchMessages(t)); });
  // The kind is passed to the query, so these rows hold summary messages only and readers need not
  // filter them.
  summaryEvents_.setBuilder([this](const QString& t) {
    return streamOf(messagesRepositoryProvider().watchKindForTournament(t, db::MessageKind::tournamentSummary));
  });
  // playerList supplies the player's id to the lambda, which only has to name the query for that
  // id.
  playerMessages_ = Guarded<std::vector<db::Message>>(playerList<std::vector<db::Message>>(
      c_, [this](const QString& p) { return messagesRepositoryProvider().watchAllForPlayer(p); }));
  unreadMessages_ = Guarded<std::vector<db::Message>>(playerList<std::vector<db::Message>>(
      c_, [this](const QString& p) { return messagesRepositoryProvider().watchUnreadForPlayer(p); }));

  // orgList does the same for the organisation's id in this and the next four lists.
  events_ = Guarded<std::vector<db::ClubEvent>>(orgList<std::vector<db::ClubEvent>>(
      c_, [this](const QString& org) { return clubEventsRepositoryProvider().watchEvents(org); }));
  occurrences_ = Guarded<std::vector<db::ClubEventOccurrence>>(orgList<std::vector<db::ClubEventOccurrence>>(
      c_, [this](const QString& org) { return clubEventsRepositoryProvider().watchOccurrences(org); }));
  eventSignups_ = Guarded<std::vector<db::ClubEventSignup>>(orgList<std::vector<db::ClubEventSignup>>(
      c_, [this](const QString& org) { return clubEventsRepositoryProvider().watchSignups(org); }));
  eventTemplates_ = Guarded<std::vector<db::ClubEventTemplate>>(orgList<std::vector<db::ClubEventTemplate>>(
      c_, [this](const QString& org) { return clubEventsRepositoryProvider().watchTemplates(org); }));
  polls_ = Guarded<std::vector<db::EventPoll>>(orgList<std::vector<db::EventPoll>>(
      c_, [this](const QString& org) { return eventPollsRepositoryProvider().watchPolls(org); }));
  // Options and votes are keyed by the poll's id, so one open poll does not read the votes of the
  // others.
  pollOptions_.setBuilder(
      [this](const QString& p) { return streamOf(eventPollsRepositoryProvider().watchOptions(p)); });
  pollVotes_.setBuilder([this](const QString& p) { return streamOf(eventPollsRepositoryProvider().watchVotes(p)); });
  helperSlots_.setBuilder([this](const QString& t) { return streamOf(helperRepositoryProvider().watchSlots(t)); });
  helperSignups_.setBuilder([this](const QString& t) { return streamOf(helperRepositoryProvider().watchSignups(t)); });

  unreadChatCount_ = Single<Derived<int>>([this] {
    return std::make_shared<Derived<int>>([this](Scope& s) {
      // Each value is read through the scope's watch, which ties the count to it: marking the chat
      // as seen or changing the player leads to a new count.
      const Timestamp seen = s.watch(&c_.chatSeenControllerProvider()).lastSeenAt();
      // The data is an optional inside an optional. value_or folds "not loaded yet" and "loaded,
      // but no player" into the same nullopt.
      const auto player = s.watch(&c_.currentPlayerIdProvider()).value().data.value_or(std::nullopt);
      const auto active =
          s.watch(tournamentProviders(c_).activeTournamentProvider()).value().data.value_or(std::nullopt);
      // Comes before the chat is watched, since the stream needs the tournament's id. Without an
      // active tournament the count is 0, and no chat stream is opened for it.
      if (!active) return dataValue(0);
      const auto messages = s.watch(tournamentChatMessagesProvider(active->id)).value().valueOr({});
      return dataValue(unreadChatCount(messages, seen, player));
    });
  });
  myEventIds_ = Single<Derived<QSet<QString>>>([this] {
    return std::make_shared<Derived<QSet<QString>>>([this](Scope& s) {
      const auto player = s.watch(&c_.currentPlayerIdProvider()).value().data.value_or(std::nullopt);
      // Without a player the set is empty at once, and events, signups and groups are not watched.
      if (!player) return dataValue(QSet<QString>{});
      // A list that has no data yet counts as empty, so the set may be incomplete at first; it is
      // worked out again when the missing list arrives.
      const auto events = s.watch(clubEventsProvider()).value().dataOr({});
      const auto signups = s.watch(clubEventSignupsProvider()).value().dataOr({});
      const auto groups = s.watch(masterDataProviders(c_).playerGroupsStreamProvider()).value().valueOr({});
      return dataValue(myEventIds(events, signups, groups, *player));
    });
  });
}

}  // namespace kx::providers
