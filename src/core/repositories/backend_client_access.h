/*
 * Puts the BackendAccess interface in front of the application's shared client, so that
 * repositories depend on the interface and not on the client itself. Calls that deliver an answer
 * or an outcome take a callback instead of returning a value.
 */
#pragma once
// The master-data repositories' view of the hosted backend, served by the real client.
#include <QPointer>

#include "core/repositories/backend_access.h"
#include "core/sync/backend/backend_client.h"

namespace kx {

class BackendClientAccess : public BackendAccess {
 public:
  // `client` is the application's shared client; none means no cloud configuration.
  explicit BackendClientAccess(backend::BackendClient* client) : client_(client) {}

  bool isCloudEnabled() const override;
  bool hasSession() const override;
  void callProcedure(const QString& name, const Json& params, JsonDone done) override;
  void signInSeparately(const QString& email, const QString& password, SignUpDone done) override;
  void signUpSeparately(const QString& email, const QString& password, const Json& metadata, SignUpDone done) override;
  void invokeFunction(const QString& name, const Json& body, JsonDone done) override;
  void updateSignedInEmail(const QString& email, Done done) override;
  void updateSignedInPassword(const QString& password, Done done) override;
  void storageUpload(const QString& bucket, const QString& path, const QByteArray& bytes, const QString& contentType,
                     Done done) override;
  void storageDownload(const QString& bucket, const QString& path, BytesDone done) override;
  void storageRemove(const QString& bucket, const QStringList& paths, Done done) override;

 private:
  // Not owned. QPointer turns null by itself once the client is destroyed, so a null here can mean
  // either that none was given or that it is gone already.
  QPointer<backend::BackendClient> client_;
};

}  // namespace kx
