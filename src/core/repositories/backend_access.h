#pragma once
// What the master-data repositories and the photo storage need of the hosted
// backend. The backend client implements it; tests use a fake. Every call
// answers exactly once through its callback, on the caller's thread.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <exception>
#include <functional>
#include <optional>

#include "core/util/errors.h"
#include "core/util/json.h"

namespace kx {

// A failure the backend's REST layer reported for a remote procedure (a
// database or procedure error); `message` is the backend's text word for word.
// Network and authentication failures are passed as their own errors.
class RemoteProcedureError : public KxError {
 public:
  using KxError::KxError;
};

class BackendAccess {
 public:
  using Done = std::function<void(std::exception_ptr error)>;
  using JsonDone = std::function<void(const Json& answer, std::exception_ptr error)>;
  using BytesDone = std::function<void(const QByteArray& bytes, std::exception_ptr error)>;
  // The new account's id, none when the answer carried no user.
  using SignUpDone = std::function<void(const std::optional<QString>& userId, std::exception_ptr error)>;

  virtual ~BackendAccess() = default;

  // A backend address and key are configured.
  virtual bool isCloudEnabled() const = 0;
  // The shared client has a signed-in session.
  virtual bool hasSession() const = 0;

  // Remote procedure `name` with named parameters.
  virtual void callProcedure(const QString& name, const Json& params, JsonDone done) = 0;
  // Creates an account through a separate, short-lived client, so that the
  // signed-in session stays as it is; the client is disposed before `done`.
  virtual void signUpSeparately(const QString& email, const QString& password, const Json& metadata,
                                SignUpDone done) = 0;
  // Proves an account's password through a separate, short-lived client and
  // answers its id (none: not proven); the signed-in session stays as it is.
  virtual void signInSeparately(const QString& /*email*/, const QString& /*password*/, SignUpDone done) {
    done(std::nullopt, nullptr);
  }
  // A backend function with a JSON body.
  virtual void invokeFunction(const QString& name, const Json& body, JsonDone done) = 0;
  // Changes of the signed-in account through the shared client.
  virtual void updateSignedInEmail(const QString& email, Done done) = 0;
  virtual void updateSignedInPassword(const QString& password, Done done) = 0;

  // Storage bucket objects.
  virtual void storageUpload(const QString& bucket, const QString& path, const QByteArray& bytes,
                             const QString& contentType, Done done) = 0;
  virtual void storageDownload(const QString& bucket, const QString& path, BytesDone done) = 0;
  virtual void storageRemove(const QString& bucket, const QStringList& paths, Done done) = 0;
};

}  // namespace kx
