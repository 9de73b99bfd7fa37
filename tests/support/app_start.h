#pragma once
// What a test of the whole application does before it starts it: a backend
// nobody answers (the local database serves), the application's own wiring
// (wiring::wireApplication, as main), no page transitions; the users of the database the application
// opens, for the authentication service; a demo club with every optional part.
#include <memory>
#include <optional>

#include "core/auth/auth_service.h"
#include "core/db/app_database.h"
#include "core/services/demo_data_service.h"
#include "core/sync/sync_config.h"
#include "wiring/application_wiring.h"
#include "shared/navigation/navigator.h"

namespace kx::test {

inline void prepareAppStart() {
  sync::SyncBuildSettings s;
  s.supabaseUrl = QStringLiteral("http://127.0.0.1:9");
  s.supabasePublishableKey = QStringLiteral("key");
  sync::SyncConfig::setBuildSettingsForTests(s);
  wiring::wireApplication();
  nav::Navigator::setTransitionsEnabled(false);
}

// The users of the database the application opens, once it is open.
class LateLookup : public auth::AuthUserLookup {
 public:
  std::unique_ptr<auth::DbAuthUserLookup> db;
  std::optional<db::User> findBySupabaseUserId(const QString& id) override {
    return db ? db->findBySupabaseUserId(id) : std::nullopt;
  }
  std::optional<db::User> findByLogin(const QString& login) override {
    return db ? db->findByLogin(login) : std::nullopt;
  }
  std::optional<db::User> findById(const QString& id) override { return db ? db->findById(id) : std::nullopt; }
};

// The demo club's players and tournaments, with venues, helpers, events,
// challenges, the chat and the inbox switched on: every tab to visit.
inline void fillDemoClub(db::AppDatabase& db) {
  DemoDataService(db).generate(db::AppDatabase::kDefaultOrganizationId);
  db.execute(
      QStringLiteral("UPDATE organizations SET venues_enabled = 1, helpers_enabled = 1, events_enabled = 1, "
                     "challenges_enabled = 1, chat_enabled = 1, internal_notifications_enabled = 1 WHERE id = ?"),
      {db::AppDatabase::kDefaultOrganizationId});
}

}  // namespace kx::test
