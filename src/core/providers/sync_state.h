#pragma once
// The sync service's database as the shell sees it: its status (for the
// offline banner, the account menu and the stalled check) and its client (for
// signing in and out and the manual refresh). Start-up installs one when the
// sync service is the backend in use; otherwise there is none.
#include <memory>
#include <optional>

#include "core/auth/auth_service.h"
#include "core/providers/observable.h"
#include "core/providers/session_rules.h"
#include "core/sync/powersync_bundle.h"

namespace kx::providers {

class SyncServiceDatabase : public Observable {
  Q_OBJECT
 public:
  using Observable::Observable;
  // None until the client has reported a status; `changed` on every report.
  virtual std::optional<SyncServiceStatus> status() const = 0;
  virtual sync::SyncServiceClient& client() = 0;
  // A connector for (re)connecting the client.
  virtual std::shared_ptr<sync::SupabaseConnector> newConnector() = 0;
};

// What signing in and out touch of the sync service.
class SyncServiceAuthLink : public auth::SyncServiceLink {
 public:
  explicit SyncServiceAuthLink(SyncServiceDatabase& db) : db_(db) {}
  bool isConnected() const override { return db_.client().isConnected(); }
  void connect() override { db_.client().connect(db_.newConnector()); }
  void disconnect(std::function<void()> done) override { db_.client().disconnect(std::move(done)); }

 private:
  SyncServiceDatabase& db_;
};

}  // namespace kx::providers

namespace kx::providers {

// The sync service's database over its client: the client's status reports,
// with a completed download (downloading, then connected and not downloading)
// counted as a synchronisation at that moment.
class ClientSyncServiceDatabase : public SyncServiceDatabase {
  Q_OBJECT
 public:
  using ConnectorFactory = std::function<std::shared_ptr<sync::SupabaseConnector>()>;
  ClientSyncServiceDatabase(sync::SyncServiceClient& client, ConnectorFactory connectors);
  ~ClientSyncServiceDatabase() override;
  std::optional<SyncServiceStatus> status() const override { return status_; }
  sync::SyncServiceClient& client() override { return client_; }
  std::shared_ptr<sync::SupabaseConnector> newConnector() override { return connectors_ ? connectors_() : nullptr; }
  // Installs the status listener again (after something else took it over).
  void listen();

 private:
  void report(const sync::SyncServiceStatus& s);

  sync::SyncServiceClient& client_;
  ConnectorFactory connectors_;
  std::optional<SyncServiceStatus> status_;
  bool wasDownloading_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace kx::providers
