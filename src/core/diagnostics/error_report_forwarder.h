#pragma once
// Sends error-log entries to the backend table "error_reports".
#include "core/diagnostics/error_log.h"

namespace kx::backend {
class BackendClient;
}

namespace kx {

// Start-up installs this only with the backend configured. Without a
// session it sends nothing; the insert is not awaited and its failure ignored.
ErrorLog::Forwarder makeErrorReportForwarder(backend::BackendClient* client);

}  // namespace kx
