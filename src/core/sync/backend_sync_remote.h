/*
 * Puts the synchroniser's SyncRemote interface on top of a backend client that it points to
 * without owning. Session questions are answered by the return value, whereas writes, reads and
 * the horizon come back through the callback passed in. Between calls the object keeps one auth
 * listener and two flags about server procedures.
 */
#pragma once
// The synchroniser's view of the hosted backend, filled by the backend client.
#include <QObject>
#include <QPointer>

#include "core/sync/backend/auth_client.h"
#include "core/sync/backend/backend_client.h"
#include "core/sync/sync_remote.h"

namespace kx::sync {

class BackendSyncRemote : public QObject, public SyncRemote {
  Q_OBJECT
 public:
  explicit BackendSyncRemote(backend::BackendClient& client, QObject* parent = nullptr);

  bool hasSession() const override;
  std::optional<QString> sessionUserId() const override;
  void upsert(const QString& table, const Json& rows, RemoteDone done) override;
  void upsertReturning(const QString& table, const Json& rows, const QString& columns, RemoteRowsDone done) override;
  void pushRows(const QString& table, const Json& rows, RemoteRowsDone done) override;
  void update(const QString& table, const QString& id, const Json& values, RemoteDone done) override;
  void remove(const QString& table, const QStringList& ids, RemoteDone done) override;
  void fetch(const RemotePage& page, RemoteRowsDone done) override;
  void horizon(RemoteTimeDone done) override;
  bool subscribeChanges(const QString& channel, const QStringList& tables, std::function<void()> onChange) override;
  void removeChannel(const QString& channel) override;
  void setAuthListener(std::function<void(RemoteAuthEvent)> listener) override;

 private:
  // Turns null by itself when the client is destroyed, so it has to be tested before use.
  QPointer<backend::BackendClient> client_;
  std::function<void(RemoteAuthEvent)> listener_;
  // Both flags start true in each new object, so an earlier object's answer is not carried over.
  bool pushProcedure_ = true;  // false once the backend answered that it has none
  bool horizonProcedure_ = true;
};

}  // namespace kx::sync
