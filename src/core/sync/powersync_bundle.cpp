/*
 * Supplies the sync service's client with its schema, its credentials and its upload path, and can
 * restart its connection. The schema is derived once from the application's own table definitions.
 * For an upload, the connector takes one batch from the client and sends its entries one after
 * another through the REST writer, each step started by the answer to the one before. The refresh
 * service disconnects, connects with a new connector and waits for a settled status or a timeout.
 * Results arrive through callbacks, so the objects involved must outlive the calls they start.
 */
#include "core/sync/powersync_bundle.h"

#include <QDebug>

#include "core/db/app_database.h"
#include "core/diagnostics/error_log.h"
#include "core/sync/sync_tracking_schema.h"

namespace kx::sync {

const PowerSyncSchema& powerSyncSchema() {
  static const PowerSyncSchema schema = [] {
    PowerSyncSchema s;
    QStringList order = {QStringLiteral("players"), QStringLiteral("player_groups")};
    // The two tables placed first are also synced tables, so the check keeps them from being
    // listed twice; the rest follow in the order of syncedTables().
    for (const QString& t : SyncTrackingSchema::syncedTables())
      if (!order.contains(t)) order << t;
    for (const QString& name : order) {
      const db::TableInfo* info = db::schemaTable(name);
      if (!info) continue;
      PowerSyncTable t;
      t.name = name;
      for (const auto& c : info->columns) {
        if (c.sqlName == QLatin1String("id")) continue;
        // Text is the fallback for each column kind not named below. Booleans become integers, as
        // SQLite has no boolean type of its own.
        PowerSyncColumnType type = PowerSyncColumnType::text;
        if (c.kind == db::ColKind::Integer || c.kind == db::ColKind::Boolean) type = PowerSyncColumnType::integer;
        if (c.kind == db::ColKind::Real) type = PowerSyncColumnType::real;
        t.columns.push_back({c.sqlName, type});
      }
      s.tables.push_back(std::move(t));
    }
    return s;
  }();
  return schema;
}

SupabaseConnector::SupabaseConnector(SessionSource& sessions, SyncRemote& remote, QString endpoint)
    : sessions_(sessions), writer_(remote), endpoint_(std::move(endpoint)) {}

std::optional<Json> SupabaseConnector::decodeJwtPayload(const QString& token) {
  const QStringList parts = token.split(QLatin1Char('.'));
  if (parts.size() < 2) return std::nullopt;
  // A JWT leaves out the base64 padding, so it is put back until the length divides by four: 10
  // characters get two '=' and become 12.
  QByteArray b64 = parts[1].toLatin1();
  while (b64.size() % 4 != 0) b64.append('=');
  // With the abort option a malformed character makes the decoding fail; without it Qt would skip
  // the character and return altered bytes.
  auto decoded =
      QByteArray::fromBase64Encoding(b64, QByteArray::Base64UrlEncoding | QByteArray::AbortOnBase64DecodingErrors);
  if (!decoded) return std::nullopt;
  // The last argument turns parse exceptions off, so bad JSON comes back as a discarded value that
  // the next check catches.
  Json j = Json::parse((*decoded).toStdString(), nullptr, false);
  if (j.is_discarded() || !j.is_object()) return std::nullopt;
  return j;
}

void SupabaseConnector::fetchCredentials(std::function<void(std::optional<SyncServiceCredentials>)> done) {
  auto session = sessions_.session();
  if (!session) return done(std::nullopt);
  auto build = [this, done](const SessionSource::Session& s) {
    SyncServiceCredentials c{endpoint_, s.accessToken, std::nullopt, std::nullopt};
    if (auto payload = decodeJwtPayload(s.accessToken)) {
      if (payload->contains("sub") && (*payload)["sub"].is_string())
        c.userId = QString::fromStdString((*payload)["sub"].get<std::string>());
      // exp counts seconds and Timestamp takes milliseconds: 1700000000 becomes 1700000000000. A
      // missing or non-integer exp leaves expiresAt unset, and the token is still handed over.
      if (payload->contains("exp") && (*payload)["exp"].is_number_integer())
        c.expiresAt = Timestamp::fromMillisUtc((*payload)["exp"].get<int64_t>() * 1000);
    }
    done(c);
  };
  if (!session->expired) return build(*session);
  // When the refresh fails, the expired session's token is passed on rather than none, so the
  // caller gets an answer with credentials either way.
  sessions_.refresh(
      [build, old = *session](std::optional<SessionSource::Session> fresh) { build(fresh ? *fresh : old); });
}

namespace {

struct Upload {
  std::unique_ptr<CrudBatch> batch;
  size_t index = 0;
  std::optional<BackendError> firstFatal;
  std::function<void(SyncFailure)> done;
};

}  // namespace

void SupabaseConnector::uploadData(SyncServiceClient& client, std::function<void(SyncFailure)> done) {
  auto up = std::make_shared<Upload>();
  up->batch = client.nextCrudBatch();
  up->done = std::move(done);
  if (!up->batch) return up->done(nullptr);
  // The function holds a pointer to itself, which keeps it alive while an answer is outstanding.
  // Each way out has to clear it, or the function and the batch would never be freed.
  auto step = std::make_shared<std::function<void()>>();
  *step = [this, up, step] {
    const auto& entries = up->batch->entries();
    if (up->index >= entries.size()) {
      up->batch->complete();
      // Copied out first, because clearing *step destroys the running closure together with its
      // captured pointers.
      auto done = up->done;
      auto fatal = up->firstFatal;
      *step = nullptr;  // break the cycle
      return done(fatal ? toFailure(*fatal) : nullptr);
    }
    const CrudEntry& e = entries[up->index];
    writer_.apply(e.id, e.table, e.kind, e.data, [up, step](const std::optional<BackendError>& error) {
      // Take entries A, B and C. If B fails recoverably, C is not sent and complete() is not
      // called; a later upload of the batch starts at index 0 and applies A again. If B fails
      // fatally, C still goes out, the batch is completed and done receives B's error.
      if (error && !SupabaseRestWriter::isFatal(*error)) {
        auto done = up->done;
        *step = nullptr;
        return done(toFailure(*error));
      }
      if (error) {
        qWarning().noquote() << QStringLiteral("SupabaseConnector: dropping unrecoverable CRUD op (code=") +
                                    error->code() + QStringLiteral("): ") + error->message();
        ErrorLog::instance().record(
            QStringLiteral("Sync-Upload verworfen (") + error->code() + QStringLiteral("): ") + error->message(),
            QStringLiteral("sync"));
        if (!up->firstFatal) up->firstFatal = *error;
      }
      ++up->index;
      (*step)();
    });
  };
  (*step)();
}

PowerSyncRefreshService::PowerSyncRefreshService(SyncServiceClient* client, ConnectorFactory connectors,
                                                 SyncScheduler& scheduler)
    : client_(client), connectors_(std::move(connectors)), scheduler_(scheduler) {}

void PowerSyncRefreshService::refresh(std::function<void()> done, int timeoutMs) {
  if (!client_) return done();
  auto finished = std::make_shared<bool>(false);
  auto timer = std::make_shared<int>(0);
  auto finish = [this, finished, timer, done] {
    // Both the status listener and the timer can get here; the flag lets done run once, whichever
    // comes first.
    if (*finished) return;
    *finished = true;
    scheduler_.cancel(*timer);
    client_->setStatusListener(nullptr);
    done();
  };
  // The listener is set after the disconnect has answered, so earlier reports of the old
  // connection cannot end the wait, and before connect, so that no report of the new one is
  // missed.
  client_->disconnect([this, finish, timer, timeoutMs] {
    client_->setStatusListener([finish](const SyncServiceStatus& s) {
      if (s.connected && !s.downloading) finish();
    });
    *timer = scheduler_.startOneShot(timeoutMs, finish);
    client_->connect(connectors_());
  });
}

}  // namespace kx::sync
