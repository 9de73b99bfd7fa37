/*
 * Rethrows the exception pointer that sync callbacks carry and sorts it by type; a null one gives
 * no error, false or empty text.
 */
#include "core/sync/sync_failure.h"

namespace kx::sync {

std::optional<backend::BackendError> backendErrorOf(const SyncFailure& failure) {
  if (!failure) return std::nullopt;
  try {
    std::rethrow_exception(failure);
  } catch (const backend::BackendError& e) {
    return e;
  } catch (...) {
    return std::nullopt;
  }
}

bool serverUnreachable(const SyncFailure& failure) {
  const auto be = backendErrorOf(failure);
  // Status 503 counts, 404 does not; a failure that is no BackendError gives false, so pullFrom
  // goes on to the next table.
  return be && (be->isNetwork() || be->status() == 0 || be->status() >= 500);
}

QString failureText(const SyncFailure& failure) {
  if (!failure) return {};
  try {
    std::rethrow_exception(failure);
  } catch (const backend::BackendError& e) {
    // With an empty code the text would begin with a bare colon.
    if (e.code().isEmpty()) return e.message();
    return e.code() + QStringLiteral(": ") + e.message();
  } catch (const KxError& e) {
    return e.message();
  } catch (const std::exception& e) {
    return QString::fromUtf8(e.what());
  } catch (...) {
    return QStringLiteral("unbekannter Fehler");
  }
}

}  // namespace kx::sync
