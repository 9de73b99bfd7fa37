#include "core/scoreboard/scoreboard_status_repository.h"

#include <QUuid>

#include "core/repositories/backend_access.h"
#include "core/settings/preference_store.h"

namespace kx {

ScoreboardStatusRepository::ScoreboardStatusRepository(BackendAccess* backend,
                                                       std::shared_ptr<PreferenceStore> preferences)
    : backend_(backend), prefs_(std::move(preferences)) {}

QString ScoreboardStatusRepository::deviceId() {
  const QString key = QString::fromLatin1(kDeviceIdKey);
  std::optional<QString> stored;
  try {
    if (prefs_) stored = prefs_->getString(key);
  } catch (...) {
    stored.reset();  // a value of another type is replaced
  }
  if (stored && !stored->isEmpty()) return *stored;
  const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
  if (prefs_) prefs_->setString(key, id);
  return id;
}

bool ScoreboardStatusRepository::cloudEnabled() const { return backend_ && backend_->isCloudEnabled(); }

void ScoreboardStatusRepository::beat(const QString& deviceId, const QString& deviceName,
                                      const QString& tournamentName, int64_t appliedActionSeq) {
  if (!cloudEnabled()) return;
  Json p = Json::object();
  p["p_device_id"] = deviceId.toStdString();
  p["p_device_name"] = deviceName.toStdString();
  p["p_tournament_name"] = tournamentName.toStdString();
  p["p_applied_action_seq"] = appliedActionSeq;
  try {
    backend_->callProcedure(QStringLiteral("scoreboard_heartbeat"), p, [](const Json&, std::exception_ptr) {});
  } catch (...) {
  }
}

}  // namespace kx
