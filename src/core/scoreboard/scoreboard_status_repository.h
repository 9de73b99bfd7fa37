#pragma once
// The scoreboard heartbeats: this installation's scoreboard id (kept in the
// preferences) and the heartbeat call to the backend. Failures are swallowed:
// a lost heartbeat is followed by the next one.
#include <QString>
#include <cstdint>
#include <memory>

namespace kx {

class BackendAccess;
class PreferenceStore;

class ScoreboardStatusRepository {
 public:
  static constexpr const char* kDeviceIdKey = "scoreboard.deviceId";
  static constexpr const char* kDeviceName = "Anzeigetafel · windows";

  ScoreboardStatusRepository(BackendAccess* backend, std::shared_ptr<PreferenceStore> preferences);

  // The stored id; a new random UUID is made and stored when none is there.
  QString deviceId();
  bool cloudEnabled() const;
  // Calls `scoreboard_heartbeat` when a backend is configured; nothing otherwise.
  void beat(const QString& deviceId, const QString& deviceName, const QString& tournamentName,
            int64_t appliedActionSeq);

 private:
  BackendAccess* backend_;
  std::shared_ptr<PreferenceStore> prefs_;
};

}  // namespace kx
