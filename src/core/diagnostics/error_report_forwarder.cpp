/*
 * Builds the callback that writes an error report as a row under the signed-in user's id.
 */
#include "core/diagnostics/error_report_forwarder.h"

#include <QPointer>

#include "core/sync/backend/auth_client.h"
#include "core/sync/backend/backend_client.h"

namespace kx {

ErrorLog::Forwarder makeErrorReportForwarder(backend::BackendClient* client) {
  // The callback may outlive the client; QPointer turns null when the client is destroyed, and
  // reports are then declined.
  QPointer<backend::BackendClient> c(client);
  return [c](const ErrorReport& report) {
    if (!c || !c->auth().session()) return false;
    Json row = Json::object();
    row["supabase_user_id"] = c->auth().session()->userId().toStdString();
    row["source"] = report.source.toStdString();
    row["message"] = report.message.toStdString();
    if (report.appVersion) row["app_version"] = report.appVersion->toStdString();
    c->from(QStringLiteral("error_reports")).insert(row, [](const backend::BackendResponse&) {});
    // True means the insert was issued, not that it succeeded.
    return true;
  };
}

}  // namespace kx
