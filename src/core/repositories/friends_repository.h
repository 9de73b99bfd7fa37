#pragma once
// Friendship links between players: a request, its answer and its end, and
// the questions the screens ask about a list of links.
#include <QSet>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

#include "core/db/app_database.h"
#include "core/db/tables/player_friends.h"
#include "core/util/clock.h"

namespace kx {

class FriendsRepository {
 public:
  explicit FriendsRepository(db::AppDatabase& db, const Clock* clock = nullptr) : db_(db), clock_(clock) {}

  // The link that now stands for the request: an existing one between the
  // two (turned to this direction and pending again unless already
  // accepted) or a new pending one. ArgumentError "Cannot befriend yourself".
  QString sendRequest(const QString& addresseeId, const QString& organizationId, const QString& requesterId);
  // Only the addressee answers, and only a pending link: StateError
  // "not_friend_addressee" or "friend_request_not_pending". An unknown id
  // changes nothing.
  void respond(const QString& linkId, bool accept, const QString& actingPlayerId);
  void remove(const QString& linkId);
  // Every link stored locally, unordered.
  std::shared_ptr<db::Watch<std::vector<db::PlayerFriend>>> watchFriends();
  // The club's links only: a device may hold another club's rows.
  std::shared_ptr<db::Watch<std::vector<db::PlayerFriend>>> watchFriends(const QString& organizationId);

 private:
  Timestamp now() const { return (clock_ ? *clock_ : Clock::instance()).nowUtc(); }
  db::AppDatabase& db_;
  const Clock* clock_;
};

namespace FriendQueries {
// The other ends of the player's accepted links, first seen first.
QStringList acceptedFriendIds(const std::vector<db::PlayerFriend>& links, const QString& playerId);
std::vector<db::PlayerFriend> incomingRequests(const std::vector<db::PlayerFriend>& links, const QString& playerId);
std::vector<db::PlayerFriend> outgoingRequests(const std::vector<db::PlayerFriend>& links, const QString& playerId);
// The first link joining the two in either direction, whatever its status.
std::optional<db::PlayerFriend> linkBetween(const std::vector<db::PlayerFriend>& links, const QString& a,
                                            const QString& b);
}  // namespace FriendQueries

}  // namespace kx
