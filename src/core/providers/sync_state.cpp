/*
 * Turns the sync client's status reports into the kept status and announces each with changed().
 */
#include "core/providers/sync_state.h"

#include "core/util/clock.h"

namespace kx::providers {

ClientSyncServiceDatabase::ClientSyncServiceDatabase(sync::SyncServiceClient& client, ConnectorFactory connectors)
    : client_(client), connectors_(std::move(connectors)) {
  listen();
}

ClientSyncServiceDatabase::~ClientSyncServiceDatabase() { client_.setStatusListener(nullptr); }

void ClientSyncServiceDatabase::listen() {
  std::weak_ptr<bool> alive = alive_;
  client_.setStatusListener([this, alive](const sync::SyncServiceStatus& s) {
    if (alive.lock()) report(s);
  });
}

void ClientSyncServiceDatabase::report(const sync::SyncServiceStatus& s) {
  SyncServiceStatus next = status_.value_or(SyncServiceStatus{});
  next.connected = s.connected;
  next.downloading = s.downloading;
  // A download that ends while connected counts as a completed synchronisation; one that ends with
  // the connection lost keeps the earlier time, which `next` carried over from `status_`.
  if (wasDownloading_ && s.connected && !s.downloading) {
    next.hasSynced = true;
    next.lastSyncedAt = Clock::instance().nowUtc();
  }
  // Set after the check above, which needs the previous report's value.
  wasDownloading_ = s.downloading;
  status_ = next;
  emit changed();
}

}  // namespace kx::providers

#include "moc_sync_state.cpp"
