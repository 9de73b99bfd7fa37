/*
 * Describes the organizations row once as a macro list and reads its nullable switches through
 * static helpers. KX_DECLARE_TABLE takes the list here and the source file hands the same list to
 * KX_DEFINE_TABLE, so a column is added or changed in one place. The helpers hold no state: each
 * takes an Organization and settles what an unset column means, so callers that go through them
 * agree on the answer.
 */
#pragma once
// A club: its name, join code, logo and feature switches.
#include "core/db/table.h"

namespace kx::db {

// An entry gives the field, the column, the type, nullability, a default and a trailing constraint
// text, which is empty throughout this table. joinCodeActive is the one column with a default.
// NULLABLE fields such as venuesEnabled are read as optionals, which the value_or calls below rely
// on.
#define KX_ORGANIZATIONS_COLUMNS(X)                                                               \
  X(id, "id", TEXT, NOTNULL, KX_NODEF, "")                                                        \
  X(name, "name", TEXT, NOTNULL, KX_NODEF, "")                                                    \
  X(joinCode, "join_code", TEXT, NULLABLE, KX_NODEF, "")                                          \
  X(joinCodeActive, "join_code_active", BOOL, NOTNULL, "1", "")                                   \
  X(logoData, "logo_data", TEXT, NULLABLE, KX_NODEF, "")                                          \
  X(demoDataExpiresAt, "demo_data_expires_at", TS, NULLABLE, KX_NODEF, "")                        \
  X(venuesEnabled, "venues_enabled", BOOL, NULLABLE, KX_NODEF, "")                                \
  X(mainVenueId, "main_venue_id", TEXT, NULLABLE, KX_NODEF, "")                                   \
  X(emailNotificationsEnabled, "email_notifications_enabled", BOOL, NULLABLE, KX_NODEF, "")       \
  X(chatEnabled, "chat_enabled", BOOL, NULLABLE, KX_NODEF, "")                                    \
  X(internalNotificationsEnabled, "internal_notifications_enabled", BOOL, NULLABLE, KX_NODEF, "") \
  X(weatherEnabled, "weather_enabled", BOOL, NULLABLE, KX_NODEF, "")                              \
  X(helpersEnabled, "helpers_enabled", BOOL, NULLABLE, KX_NODEF, "")                              \
  X(eventsEnabled, "events_enabled", BOOL, NULLABLE, KX_NODEF, "")                                \
  X(challengesEnabled, "challenges_enabled", BOOL, NULLABLE, KX_NODEF, "")                        \
  X(selfServiceSignup, "self_service_signup", BOOL, NULLABLE, KX_NODEF, "")                       \
  X(defaultMemberRole, "default_member_role", INT, NULLABLE, KX_NODEF, "")                        \
  X(suspended, "suspended", BOOL, NULLABLE, KX_NODEF, "")                                         \
  X(scoreboardConfig, "scoreboard_config", TEXT, NULLABLE, KX_NODEF, "")                          \
  X(createdAt, "created_at", TS, NOTNULL, KX_NODEF, "")                                           \
  X(updatedAt, "updated_at", TS, NOTNULL, KX_NODEF, "")

KX_DECLARE_TABLE(Organization, OrganizationsCompanion, KX_ORGANIZATIONS_COLUMNS)

}  // namespace kx::db

namespace kx::db {

// The organisation's feature switches as the application reads them: a value
// of 1 is on; NULL counts as on for some switches and as off for others.
struct OrganizationSwitches {
  // Off while unset: NULL gives false, so venues need a stored 1.
  static bool venues(const Organization& o) { return o.venuesEnabled.value_or(false); }
  // On while unset: NULL gives true and a stored 0 turns it off. chat, internalNotifications and
  // weather follow the same rule; changing the fallback would flip the switch for the rows that
  // hold NULL.
  static bool emailNotifications(const Organization& o) { return o.emailNotificationsEnabled.value_or(true); }
  static bool chat(const Organization& o) { return o.chatEnabled.value_or(true); }
  static bool internalNotifications(const Organization& o) { return o.internalNotificationsEnabled.value_or(true); }
  static bool weather(const Organization& o) { return o.weatherEnabled.value_or(true); }
  static bool helpers(const Organization& o) { return o.helpersEnabled.value_or(false); }
  static bool events(const Organization& o) { return o.eventsEnabled.value_or(false); }
  static bool challenges(const Organization& o) { return o.challengesEnabled.value_or(false); }
  // NULL reads as not suspended, so a row without a value is not locked out by this test.
  static bool suspended(const Organization& o) { return o.suspended.value_or(false); }
  // The optional is tested first, since the short-circuit keeps the dereference away from an empty
  // one. An empty string counts as no logo, just like NULL.
  static bool hasLogo(const Organization& o) { return o.logoData && !o.logoData->isEmpty(); }
};

}  // namespace kx::db
