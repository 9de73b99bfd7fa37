#include "core/repositories/backend_client_access.h"

#include "core/sync/backend/auth_client.h"

namespace kx {

namespace {
std::exception_ptr noClient() { return std::make_exception_ptr(StateError(QStringLiteral("cloud_disabled"))); }

// Procedure failures reported by the REST layer carry the backend's message word for word.
std::exception_ptr procedureError(const backend::BackendError& e) {
  if (e.kind() == backend::BackendError::Kind::Rest) return std::make_exception_ptr(RemoteProcedureError(e.message()));
  return std::make_exception_ptr(e);
}

std::exception_ptr errorOf(const backend::BackendResponse& r) {
  return r.error ? std::make_exception_ptr(*r.error) : std::exception_ptr();
}
}  // namespace

bool BackendClientAccess::isCloudEnabled() const {
  return client_ && client_->config().url.isValid() && !client_->config().publishableKey.isEmpty();
}

bool BackendClientAccess::hasSession() const { return client_ && client_->auth().session().has_value(); }

void BackendClientAccess::callProcedure(const QString& name, const Json& params, JsonDone done) {
  if (!client_) return done(Json(), noClient());
  client_->rpc(name, params, [done](const backend::BackendResponse& r) {
    if (r.error) return done(Json(), procedureError(*r.error));
    done(r.json(), nullptr);
  });
}

void BackendClientAccess::signUpSeparately(const QString& email, const QString& password, const Json& metadata,
                                           SignUpDone done) {
  if (!client_) return done(std::nullopt, noClient());
  // A second client without a stored session: the signed-in session stays untouched.
  auto* separate = new backend::BackendClient(client_->config());
  separate->auth().signUp(
      email, password, metadata,
      [separate, done](const std::optional<backend::Session>& s, const std::optional<backend::BackendError>& e) {
        std::optional<QString> id;
        if (s && !s->userId().isEmpty()) id = s->userId();
        separate->deleteLater();
        if (e) return done(std::nullopt, std::make_exception_ptr(*e));
        done(id, nullptr);
      });
}

void BackendClientAccess::signInSeparately(const QString& email, const QString& password, SignUpDone done) {
  if (!client_) return done(std::nullopt, noClient());
  auto* separate = new backend::BackendClient(client_->config());
  separate->auth().signInWithPassword(
      email, password,
      [separate, done](const std::optional<backend::Session>& s, const std::optional<backend::BackendError>& e) {
        std::optional<QString> id;
        if (!e && s && !s->userId().isEmpty()) id = s->userId();
        separate->deleteLater();
        done(id, nullptr);
      });
}

void BackendClientAccess::invokeFunction(const QString& name, const Json& body, JsonDone done) {
  if (!client_) return done(Json(), noClient());
  client_->invokeFunction(name, body, [done](const backend::BackendResponse& r) {
    if (r.error) return done(Json(), std::make_exception_ptr(*r.error));
    done(r.json(), nullptr);
  });
}

void BackendClientAccess::updateSignedInEmail(const QString& email, Done done) {
  if (!client_) return done(noClient());
  client_->auth().updateUser(Json{{"email", email.toStdString()}},
                             [done](const backend::BackendResponse& r) { done(errorOf(r)); });
}

void BackendClientAccess::updateSignedInPassword(const QString& password, Done done) {
  if (!client_) return done(noClient());
  client_->auth().updateUser(Json{{"password", password.toStdString()}},
                             [done](const backend::BackendResponse& r) { done(errorOf(r)); });
}

void BackendClientAccess::storageUpload(const QString& bucket, const QString& path, const QByteArray& bytes,
                                        const QString& contentType, Done done) {
  if (!client_) return done(noClient());
  client_->upload(bucket, path, bytes, contentType, true,
                  [done](const backend::BackendResponse& r) { done(errorOf(r)); });
}

void BackendClientAccess::storageDownload(const QString& bucket, const QString& path, BytesDone done) {
  if (!client_) return done({}, noClient());
  client_->download(bucket, path, [done](const backend::BackendResponse& r) {
    if (r.error) return done({}, std::make_exception_ptr(*r.error));
    done(r.body, nullptr);
  });
}

void BackendClientAccess::storageRemove(const QString& bucket, const QStringList& paths, Done done) {
  if (!client_) return done(noClient());
  client_->removeObjects(bucket, paths, [done](const backend::BackendResponse& r) { done(errorOf(r)); });
}

}  // namespace kx
