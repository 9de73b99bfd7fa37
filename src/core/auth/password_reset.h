#pragma once
// Asks the backend to send a password-reset e-mail.
#include <QString>
#include <functional>
#include <optional>

#include "core/sync/backend/backend_client.h"

namespace kx::auth {

// `done` gets none on success, else the failure: StateError "cloud_disabled"
// (no request made), StateError "reset_email_failed_<status>" for a refusal,
// or the network failure unchanged.
using ResetDone = std::function<void(std::exception_ptr failure)>;
// Calls one backend function: the backend client's invokeFunction, or a test's.
using FunctionInvoker = std::function<void(const QString& name, const Json& body, backend::BackendCallback done)>;
void sendPasswordResetEmail(const FunctionInvoker& invoke, const QString& email, ResetDone done);
void sendPasswordResetEmail(backend::BackendClient* client, const QString& email, ResetDone done);

}  // namespace kx::auth
