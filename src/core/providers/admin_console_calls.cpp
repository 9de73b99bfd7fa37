#include "core/providers/admin_console_calls.h"

#include "core/sync/backend/backend_client.h"
#include "core/util/errors.h"

namespace kx::providers {
namespace {

const QString kCloudDisabled = QStringLiteral("cloud_disabled");

QString messageOf(std::exception_ptr e) {
  try {
    std::rethrow_exception(e);
  } catch (const KxError& k) {
    return k.message();
  } catch (const std::exception& x) {
    return QString::fromUtf8(x.what());
  }
}

AsyncValue<Json> asIs(const Json& j) { return AsyncValue<Json>::ofData(j); }

}  // namespace

void AdminConsoleCalls::call(const QString& procedure, const Json& params,
                             std::function<AsyncValue<Json>(const Json&)> map, Done done) {
  if (!backend_.isCloudEnabled()) return done(AsyncValue<Json>::failed(kCloudDisabled));
  backend_.callProcedure(procedure, params, [map, done](const Json& answer, std::exception_ptr error) {
    if (error) return done(AsyncValue<Json>::failed(messageOf(error)));
    done(map(answer));
  });
}

void AdminConsoleCalls::listOrganizations(Done done) {
  call(QStringLiteral("admin_list_organizations"), Json::object(), asIs, std::move(done));
}

void AdminConsoleCalls::orgCounts(const QString& organizationId, Done done) {
  call(QStringLiteral("admin_org_counts"), Json{{"p_org_id", organizationId}},
       [](const Json& rows) {
         if (rows.is_array() && !rows.empty()) return asIs(rows.front());
         if (rows.is_object()) return asIs(rows);
         return asIs(Json::object());
       },
       std::move(done));
}

void AdminConsoleCalls::listOrgUsers(const QString& organizationId, Done done) {
  call(QStringLiteral("admin_list_org_users"), Json{{"p_org_id", organizationId}}, asIs, std::move(done));
}

void AdminConsoleCalls::orgAudit(const QString& organizationId, Done done) {
  call(QStringLiteral("admin_org_audit"), Json{{"p_org_id", organizationId}, {"p_limit", 50}}, asIs,
       std::move(done));
}

void AdminConsoleCalls::orgRunningTournaments(const QString& organizationId, Done done) {
  call(QStringLiteral("admin_org_running_tournaments"), Json{{"p_org_id", organizationId}}, asIs, std::move(done));
}

void AdminConsoleCalls::serverMetrics(Done done) {
  call(QStringLiteral("server_metrics"), Json::object(),
       [](const Json& answer) {
         if (answer.is_object()) return asIs(answer);
         return AsyncValue<Json>::failed(QStringLiteral("server_metrics_unexpected_response"));
       },
       std::move(done));
}

void AdminConsoleCalls::featureRequests(Done done) {
  auto* client = client_ ? client_() : nullptr;
  if (!client || !backend_.isCloudEnabled()) return done(AsyncValue<Json>::failed(kCloudDisabled));
  client->from(QStringLiteral("feature_request_list"))
      .order(QStringLiteral("score"), false)
      .order(QStringLiteral("created_at"), false)
      .get([done](const backend::BackendResponse& r) {
        if (r.error) return done(AsyncValue<Json>::failed(r.error->message()));
        done(asIs(r.json()));
      });
}

}  // namespace kx::providers
