#pragma once
// Club life: messages, tournament chat, club events, polls and helper slots.
// The organisation's lists are empty without a current organisation, the
// player's messages without a current player.
#include <QSet>

#include "core/providers/provider_container.h"
#include "core/providers/table_stores.h"
#include "core/repositories/club_events_repository.h"
#include "core/repositories/event_polls_repository.h"
#include "core/repositories/messages_repository.h"
#include "core/repositories/tournament_chat_repository.h"
#include "core/repositories/helper_repository.h"

namespace kx::providers {

class ClubLifeProviders {
 public:
  explicit ClubLifeProviders(ProviderContainer& c);

  // The stores of messages, chat, events, polls and helpers.
  KX_KEPT_PROVIDER(kx::MessagesRepository, messagesRepository, MessagesRepository)
  KX_KEPT_PROVIDER(kx::TournamentChatRepository, tournamentChatRepository, TournamentChatRepository)
  KX_KEPT_PROVIDER(kx::ClubEventsRepository, clubEventsRepository, ClubEventsRepository)
  KX_KEPT_PROVIDER(kx::EventPollsRepository, eventPollsRepository, EventPollsRepository)
  KX_KEPT_PROVIDER(kx::HelperRepository, helperRepository, HelperRepository)
  // The club's own run sheets, in the device's preferences.
  KX_KEPT_PROVIDER(helpers::HelperRunsheetStore, helperRunsheetStore, HelperRunsheetStore)

  StreamPtr<std::vector<db::TournamentChatMessage>> tournamentChatMessagesProvider(const QString& t) {
    return chatMessages_.get(t);
  }
  // Kept: messages of kind 13 (tournament summary), oldest first.
  StreamPtr<std::vector<db::Message>> tournamentSummaryEventsProvider(const QString& t) {
    return summaryEvents_.get(t);
  }

  // Messages of the current player; empty without one.
  DerivedPtr<std::vector<db::Message>> playerMessagesProvider() { return playerMessages_.get(); }
  DerivedPtr<std::vector<db::Message>> unreadMessagesProvider() { return unreadMessages_.get(); }

  // Club life of the current organisation; empty without one.
  DerivedPtr<std::vector<db::ClubEvent>> clubEventsProvider() { return events_.get(); }
  DerivedPtr<std::vector<db::ClubEventOccurrence>> clubEventOccurrencesProvider() { return occurrences_.get(); }
  DerivedPtr<std::vector<db::ClubEventSignup>> clubEventSignupsProvider() { return eventSignups_.get(); }
  DerivedPtr<std::vector<db::ClubEventTemplate>> clubEventTemplatesProvider() { return eventTemplates_.get(); }
  DerivedPtr<std::vector<db::EventPoll>> eventPollsProvider() { return polls_.get(); }
  StreamPtr<std::vector<db::EventPollOption>> eventPollOptionsProvider(const QString& pollId) {
    return pollOptions_.get(pollId);
  }
  StreamPtr<std::vector<db::EventPollVote>> eventPollVotesProvider(const QString& pollId) {
    return pollVotes_.get(pollId);
  }
  // Kept once read.
  StreamPtr<std::vector<db::HelperSlot>> helperSlotsProvider(const QString& t) { return helperSlots_.get(t); }
  StreamPtr<std::vector<db::HelperSlotSignup>> helperSlotSignupsProvider(const QString& t) {
    return helperSignups_.get(t);
  }

  // ---- badges and personal sets ----
  DerivedPtr<int> unreadChatCountProvider() { return unreadChatCount_.get(); }
  DerivedPtr<QSet<QString>> myEventIdsProvider() { return myEventIds_.get(); }

  // The events list's "mine only" choice (kept).
  StateValue<bool>& eventsShowMineOnlyProvider() { return eventsShowMineOnly_; }

 private:
  ProviderContainer& c_;
  Kept<kx::MessagesRepository> messagesRepository_;
  Kept<kx::TournamentChatRepository> tournamentChatRepository_;
  Kept<kx::ClubEventsRepository> clubEventsRepository_;
  Kept<kx::EventPollsRepository> eventPollsRepository_;
  Kept<kx::HelperRepository> helperRepository_;
  Kept<helpers::HelperRunsheetStore> helperRunsheetStore_;

  Family<QString, Stream<std::vector<db::TournamentChatMessage>>> chatMessages_;
  KeptFamily<QString, Stream<std::vector<db::Message>>> summaryEvents_;
  Guarded<std::vector<db::Message>> playerMessages_;
  Guarded<std::vector<db::Message>> unreadMessages_;
  Guarded<std::vector<db::ClubEvent>> events_;
  Guarded<std::vector<db::ClubEventOccurrence>> occurrences_;
  Guarded<std::vector<db::ClubEventSignup>> eventSignups_;
  Guarded<std::vector<db::ClubEventTemplate>> eventTemplates_;
  Guarded<std::vector<db::EventPoll>> polls_;
  Family<QString, Stream<std::vector<db::EventPollOption>>> pollOptions_;
  Family<QString, Stream<std::vector<db::EventPollVote>>> pollVotes_;
  KeptFamily<QString, Stream<std::vector<db::HelperSlot>>> helperSlots_;
  KeptFamily<QString, Stream<std::vector<db::HelperSlotSignup>>> helperSignups_;
  Single<Derived<int>> unreadChatCount_;
  Single<Derived<QSet<QString>>> myEventIds_;
  StateValue<bool> eventsShowMineOnly_{false};
};

ClubLifeProviders& clubLifeProviders(ProviderContainer& c);

}  // namespace kx::providers
