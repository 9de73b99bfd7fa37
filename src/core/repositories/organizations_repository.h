#pragma once
// The organisation as a whole: the local row, and the changes that go through
// the backend's remote procedures (the row itself then arrives by sync).
#include <QFuture>
#include <QString>
#include <memory>
#include <optional>

#include "core/db/app_database.h"
#include "core/db/tables/organizations.h"
#include "core/repositories/backend_access.h"

namespace kx {

struct OrganizationSettings {
  bool venuesEnabled = false;
  bool emailNotificationsEnabled = true;
  bool chatEnabled = true;
  bool weatherEnabled = true;
  bool internalNotificationsEnabled = true;
  bool helpersEnabled = false;
  bool eventsEnabled = false;
  bool challengesEnabled = false;
  std::optional<QString> mainVenueId;
};

// Runs a remote procedure in the common frame: "cloud_disabled" without a
// cloud configuration; backend refusals become StateError with the backend's
// message; other failures pass unchanged. With `refusal`, the answer must be a
// non-empty text, else that code.
QFuture<QString> callRemoteProcedure(BackendAccess* backend, const QString& name, const Json& params,
                                     const std::optional<QString>& refusal);

class OrganizationsRepository {
 public:
  OrganizationsRepository(db::AppDatabase& db, BackendAccess* backend) : db_(db), backend_(backend) {}

  std::optional<db::Organization> findById(const QString& id);
  std::shared_ptr<db::Watch<std::optional<db::Organization>>> watchById(const QString& id);

  QFuture<void> setSettings(const OrganizationSettings& s);
  // The scoreboard document `configJson`, made from the stored `baseJson`:
  // the server applies the difference onto what is stored by then, so two
  // controllers keep each other's changes.
  QFuture<void> setScoreboardConfig(const QString& configJson, const QString& baseJson);
  QFuture<void> setLogo(const std::optional<QString>& base64);
  QFuture<QString> regenerateJoinCode();
  QFuture<void> setJoinCodeActive(bool active);
  QFuture<QString> joinByCode(const QString& code);

 private:
  db::AppDatabase& db_;
  BackendAccess* backend_;
};

}  // namespace kx
