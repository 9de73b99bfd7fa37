/*
 * Sends the reset request through one replaceable function call and reduces the response to
 * success or one failure.
 */
#include "core/auth/password_reset.h"

#include "core/sync/sync_config.h"

namespace kx::auth {

void sendPasswordResetEmail(backend::BackendClient* client, const QString& email, ResetDone done) {
  // Stays empty without a client, which the other overload answers with "cloud_disabled".
  FunctionInvoker invoke;
  if (client)
    invoke = [client](const QString& name, const Json& body, backend::BackendCallback cb) {
      client->invokeFunction(name, body, std::move(cb));
    };
  sendPasswordResetEmail(invoke, email, std::move(done));
}

void sendPasswordResetEmail(const FunctionInvoker& invoke, const QString& email, ResetDone done) {
  if (!sync::SyncConfig::isCloudEnabled() || !invoke)
    return done(std::make_exception_ptr(StateError(QStringLiteral("cloud_disabled"))));
  Json body = Json::object();
  body["email"] = email.trimmed().toStdString();
  invoke(QStringLiteral("send-password-reset"), body, [done](const backend::BackendResponse& r) {
    // Tested first because a network failure is passed on as it is; a refusal with status 429, for
    // example, becomes "reset_email_failed_429".
    if (r.error && r.error->isNetwork()) return done(std::make_exception_ptr(*r.error));
    const int status = r.error ? r.error->status() : r.status;
    if (status >= 400)
      return done(std::make_exception_ptr(StateError(QStringLiteral("reset_email_failed_") + QString::number(status))));
    done(nullptr);
  });
}

}  // namespace kx::auth
