#pragma once
// The values the home shell and the account menu need beyond what the provider
// container offers today: connection state, requested tab, unread messages,
// open challenges, unread chat, the user's wards and the sync service's status.
// Each is a plain observable value; attach() feeds the database-backed ones
// from watched queries over the container's current player and active
// tournament, and tests set them directly.
#include <QObject>
#include <QSet>
#include <memory>
#include <optional>
#include <vector>

#include "core/db/tables/messages.h"
#include "core/providers/observable.h"
#include "core/providers/session_rules.h"
#include "features/home/home_tabs.h"

namespace kx::providers {
class ProviderContainer;
}

namespace kx::home {

// A value whose state (loading, data, failed) the owner sets.
template <class T>
class SettableValue : public providers::Value<T> {
 public:
  void set(providers::AsyncValue<T> v) { this->publish(std::move(v)); }
  void setData(T v) { this->publish(providers::AsyncValue<T>::ofData(std::move(v))); }
};

class HomeSources : public QObject {
  Q_OBJECT
 public:
  HomeSources();
  ~HomeSources() override;

  providers::StateValue<bool> offline{false};
  providers::StateValue<std::optional<HomeTab>> pendingTab{std::nullopt};
  SettableValue<std::vector<db::Message>> unreadMessages;  // oldest first
  providers::StateValue<int> openChallengeCount{0};
  providers::StateValue<int> unreadChatCount{0};
  providers::StateValue<QSet<QString>> myWardIds{QSet<QString>{}};
  // Present only while the sync service is the active backend.
  providers::StateValue<std::optional<providers::SyncServiceStatus>> syncServiceStatus{std::nullopt};

  // Feeds unread messages, open challenges, unread chat and wards from the
  // container's database. The container must outlive this object.
  void attach(providers::ProviderContainer& container);

 private:
  struct Feeds;
  std::unique_ptr<Feeds> feeds_;
};

}  // namespace kx::home
