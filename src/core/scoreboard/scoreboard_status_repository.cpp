/*
 * Reports a scoreboard to the backend and reads the reported heartbeats back as typed values.
 * deviceId supplies a lasting id for beat to carry, and fetch passes each row it receives through
 * ScoreboardHeartbeat::fromRow. Both directions do nothing useful unless cloudEnabled holds.
 * Backend errors stop here: beat drops them and fetch answers with an empty list.
 */
#include "core/scoreboard/scoreboard_status_repository.h"

#include <QUuid>
#include <cmath>

#include "core/repositories/backend_access.h"
#include "core/scoreboard/scoreboard_backend_reads.h"
#include "core/settings/preference_store.h"

namespace kx {

ScoreboardStatusRepository::ScoreboardStatusRepository(BackendAccess* backend,
                                                       std::shared_ptr<PreferenceStore> preferences, TableReader* reads)
    : backend_(backend), prefs_(std::move(preferences)), reads_(reads) {}

// An empty stored id counts as none. Without preferences nothing can be kept, so each call returns
// a different id.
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

void ScoreboardStatusRepository::beat(const QString& deviceId, const QString& deviceName, const QString& tournamentName,
                                      int64_t appliedActionSeq) {
  if (!cloudEnabled()) return;
  Json p = Json::object();
  p["p_device_id"] = deviceId.toStdString();
  p["p_device_name"] = deviceName.toStdString();
  p["p_tournament_name"] = tournamentName.toStdString();
  p["p_applied_action_seq"] = appliedActionSeq;
  try {
    // Fire and forget: the empty callback drops an error in the answer, and the catch drops one
    // thrown by the call itself.
    backend_->callProcedure(QStringLiteral("scoreboard_heartbeat"), p, [](const Json&, std::exception_ptr) {});
  } catch (...) {
  }
}

std::optional<ScoreboardHeartbeat> ScoreboardHeartbeat::fromRow(const Json& row) {
  if (!row.is_object()) return std::nullopt;
  ScoreboardHeartbeat h;
  // The helper returns none both for null and for a wrong type; this flag tells them apart, as
  // only the wrong type rejects the row.
  bool ok = true;
  auto text = [&](const char* key) -> std::optional<QString> {
    const auto it = row.find(key);
    if (it == row.end() || it->is_null()) return std::nullopt;
    if (!it->is_string()) {
      ok = false;
      return std::nullopt;
    }
    return QString::fromStdString(it->get<std::string>());
  };
  h.deviceId = text("device_id");
  h.deviceName = text("device_name");
  h.tournamentName = text("tournament_name");
  if (!ok) return std::nullopt;
  // More lenient than the names: a missing or non-numeric value leaves 0 and the row is kept.
  if (const auto it = row.find("applied_action_seq"); it != row.end() && it->is_number()) {
    if (it->is_number_integer()) {
      h.appliedActionSeq = it->get<int64_t>();
    } else {
      const double v = std::trunc(it->get<double>());
      // The cast is only defined within the int64 range, so anything from 9.2e18 up, in either
      // direction, becomes 0; 4.7 becomes 4.
      h.appliedActionSeq = std::isfinite(v) && std::fabs(v) < 9.2e18 ? int64_t(v) : 0;
    }
  }
  if (const auto it = row.find("last_seen"); it != row.end() && !it->is_null()) {
    // Values other than text are tried in their JSON spelling; if that does not parse, lastSeen
    // keeps its initial value.
    const QString t =
        it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString::fromStdString(it->dump());
    if (const auto ts = Timestamp::parseIso(t)) h.lastSeen = ts->toLocal();
  }
  return h;
}

void ScoreboardStatusRepository::fetch(std::function<void(std::vector<ScoreboardHeartbeat>)> done) {
  if (!cloudEnabled() || !reads_) return done({});
  // Sets no filter and no limit, so which rows come back is decided by the backend.
  TableRead read;
  read.table = QStringLiteral("scoreboard_heartbeats");
  read.columns = QStringLiteral("device_id,device_name,tournament_name,applied_action_seq,last_seen");
  try {
    reads_->read(read, [done](const Json& rows, std::exception_ptr error) {
      std::vector<ScoreboardHeartbeat> out;
      // On an error or a non-array answer `out` stays empty, so callers cannot tell a failed read
      // from a club without heartbeats.
      if (!error && rows.is_array()) {
        for (const Json& r : rows) {
          auto h = ScoreboardHeartbeat::fromRow(r);
          if (!h) return done({});  // one unreadable row fails the whole read
          out.push_back(std::move(*h));
        }
      }
      done(std::move(out));
    });
  } catch (...) {
    done({});
  }
}

}  // namespace kx
