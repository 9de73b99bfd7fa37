#pragma once
// A failure somewhere in a synchronisation step, carried through callbacks.
#include <QString>
#include <exception>
#include <functional>
#include <optional>

#include "core/sync/backend/backend_client.h"

namespace kx::sync {

using SyncFailure = std::exception_ptr;
using SyncDone = std::function<void(SyncFailure failure)>;

inline SyncFailure toFailure(const backend::BackendError& e) { return std::make_exception_ptr(e); }

// The backend's refusal inside a failure, when it is one.
std::optional<backend::BackendError> backendErrorOf(const SyncFailure& failure);
// No answer at all, or the gateway without its database behind it.
bool serverUnreachable(const SyncFailure& failure);
// The failure's text for logs and the status.
QString failureText(const SyncFailure& failure);

}  // namespace kx::sync
