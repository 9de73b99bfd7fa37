#pragma once
// The scoreboard heartbeats: this installation's scoreboard id (kept in the
// preferences), the heartbeat call to the backend and the read of the club's
// heartbeats. Failures are swallowed: a lost heartbeat is followed by the
// next one, a failed read reads as no heartbeat at all.
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/util/json.h"
#include "core/util/timestamp.h"

namespace kx {

class BackendAccess;
class PreferenceStore;
class TableReader;

struct ScoreboardHeartbeat {
  static constexpr int64_t kOnlineMicros = 40'000'000;

  std::optional<QString> deviceId, deviceName, tournamentName;
  int64_t appliedActionSeq = 0;
  Timestamp lastSeen;  // the epoch when unreadable: offline

  // Less than 40 s old at `now`.
  bool isOnline(const Timestamp& now) const { return now.micros() - lastSeen.micros() < kOnlineMicros; }
  // None when a name column holds something other than text or null.
  static std::optional<ScoreboardHeartbeat> fromRow(const Json& row);
};

class ScoreboardStatusRepository {
 public:
  static constexpr const char* kDeviceIdKey = "scoreboard.deviceId";
  static constexpr const char* kDeviceName = "Anzeigetafel · windows";

  ScoreboardStatusRepository(BackendAccess* backend, std::shared_ptr<PreferenceStore> preferences,
                             TableReader* reads = nullptr);

  // The stored id; a new random UUID is made and stored when none is there.
  QString deviceId();
  bool cloudEnabled() const;
  // Calls `scoreboard_heartbeat` when a backend is configured; nothing otherwise.
  void beat(const QString& deviceId, const QString& deviceName, const QString& tournamentName,
            int64_t appliedActionSeq);
  // The club's heartbeats in the order received; empty without a backend and
  // on any failure. Answers once, on the caller's thread.
  void fetch(std::function<void(std::vector<ScoreboardHeartbeat>)> done);

 private:
  BackendAccess* backend_;
  std::shared_ptr<PreferenceStore> prefs_;
  TableReader* reads_;
};

}  // namespace kx
