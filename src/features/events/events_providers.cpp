/*
 * Answers the event screens' questions about the current member, organisation and rights, reading
 * the provider container at the moment of the call and caching nothing. A screen therefore sees
 * changed rights the next time it asks. The permission checks return false until permissions have
 * arrived.
 */
#include "features/events/events_providers.h"

#include "core/auth/action_offers.h"
#include "core/db/app_database.h"
#include "core/providers/club_life_providers.h"
#include "shared/widgets/notice_row.h"

namespace kx::events {

EventsProviders::EventsProviders(providers::ProviderContainer& c) : c_(c) {}

ClubEventsRepository& EventsProviders::events() {
  return providers::clubLifeProviders(c_).clubEventsRepositoryProvider();
}

EventPollsRepository& EventsProviders::polls() {
  return providers::clubLifeProviders(c_).eventPollsRepositoryProvider();
}

std::optional<QString> EventsProviders::organizationId() {
  const auto& v = c_.currentOrganizationIdProvider().value();
  // Three misses give the same result: no value yet, a value that holds null, and an empty id. The
  // order matters, since a later test dereferences what an earlier one has proved.
  if (!v.data || !*v.data || (*v.data)->isEmpty()) return std::nullopt;
  return **v.data;
}

QString EventsProviders::organizationIdOrDefault() {
  return organizationId().value_or(db::AppDatabase::kDefaultOrganizationId);
}

std::optional<QString> EventsProviders::playerId() {
  const auto& v = c_.currentPlayerIdProvider().value();
  if (!v.data || !*v.data || (*v.data)->isEmpty()) return std::nullopt;
  return **v.data;
}

bool EventsProviders::mayWrite() {
  const auto& p = c_.permissionsProvider().value().data;
  return p && auth::offers(QStringLiteral("events.answer"), p->user(), {.own = true});
}

QString EventsProviders::takePartHint() {
  const auto& p = c_.permissionsProvider().value().data;
  const auto role = p && p->user() ? std::optional<int64_t>(p->user()->role) : std::nullopt;
  return kit::takePartHint(playerId().has_value(), mayWrite(), role);
}

// Counts as writable until a value has arrived, so manages() and answersForOthers() then rest on
// the permissions alone.
bool EventsProviders::readOnly() { return c_.readOnlyModeProvider().value().data.value_or(false); }

bool EventsProviders::manages() {
  const auto& p = c_.permissionsProvider().value().data;
  return p && auth::offers(QStringLiteral("events.create"), p->user()) && !readOnly();
}

bool EventsProviders::answersForOthers() {
  const auto& p = c_.permissionsProvider().value().data;
  return p && auth::offers(QStringLiteral("events.answerFor"), p->user()) && !readOnly();
}

bool EventsProviders::isAdmin() {
  const auto& p = c_.permissionsProvider().value().data;
  return p && p->isAdmin();
}

}  // namespace kx::events
