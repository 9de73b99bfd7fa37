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
