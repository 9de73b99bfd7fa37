#pragma once
// What the event screens read from the provider graph, in one place.
#include <QString>
#include <optional>

#include "core/providers/provider_container.h"
#include "core/repositories/club_events_repository.h"
#include "core/repositories/event_polls_repository.h"

namespace kx::events {

class EventsProviders {
 public:
  explicit EventsProviders(providers::ProviderContainer& c);
  providers::ProviderContainer& container() { return c_; }

  ClubEventsRepository& events();
  EventPollsRepository& polls();

  std::optional<QString> organizationId();
  // The current organisation id, or the default one.
  QString organizationIdOrDefault();
  std::optional<QString> playerId();
  bool mayWrite();  // write level in the events area
  // What the member lacks to answer and vote, empty when nothing.
  QString takePartHint();
  bool manages();           // manage level and not read-only
  bool answersForOthers();  // answers, adds and checks in others, and not read-only
  bool isAdmin();
  bool readOnly();

  providers::ProviderContainer& c_;
};

}  // namespace kx::events
