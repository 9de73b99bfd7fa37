/*
 * Stores friendship links and moves them from pending to accepted or declined. A request first
 * looks for a link between the two players in either direction and reuses it, so asking again does
 * not add a second row. Changes to a stored link or a new one pass a row-right check that is given
 * both ends of the link. The query functions at the end touch no database; they filter a list of
 * links the caller already holds.
 */
#include "core/repositories/friends_repository.h"

#include "core/repositories/member_rights.h"
#include "core/util/errors.h"
#include "core/util/uuid.h"

namespace kx {

using namespace db;

QString FriendsRepository::sendRequest(const QString& addresseeId, const QString& organizationId,
                                       const QString& requesterId) {
  if (requesterId == addresseeId) throw ArgumentError(QStringLiteral("Cannot befriend yourself"));
  requireRowRight(db_, PlayerFriend::table().sqlName, u'i', {requesterId, addresseeId});
  const Timestamp at = now();
  // The pair is bound twice, the second time swapped, so a link from A to B is also found when B
  // asks A.
  const auto existing = db_.selectFirst<PlayerFriend>(
      QStringLiteral("(requester_id = ? AND addressee_id = ?) OR (requester_id = ? AND addressee_id = ?)"),
      {requesterId, addresseeId, addresseeId, requesterId});
  if (existing) {
    // Friends who ask again keep their accepted link; without this return it would fall back to
    // pending.
    if (existing->status == FriendStatus::accepted) return existing->id;
    PlayerFriendsCompanion change;
    // The link turns to face the new addressee. If B declined A's request and later asks A, the
    // row becomes B to A and pending, and respond() now takes the answer from A. Its id and
    // organization stay as they were.
    change.requesterId = requesterId;
    change.addresseeId = addresseeId;
    change.status = FriendStatus::pending;
    change.updatedAt = at;
    db_.update(change, QStringLiteral("id = ?"), {existing->id});
    return existing->id;
  }
  PlayerFriendsCompanion link;
  link.id = uuidV4();
  link.organizationId = organizationId;
  link.requesterId = requesterId;
  link.addresseeId = addresseeId;
  link.status = FriendStatus::pending;
  link.createdAt = at;
  link.updatedAt = at;
  db_.insert(link);
  return link.id.value;
}

void FriendsRepository::respond(const QString& linkId, bool accept, const QString& actingPlayerId) {
  const auto link = db_.byId<PlayerFriend>(linkId);
  if (!link) return;
  // The link is read first because this check needs its two stored ends.
  requireRowRight(db_, PlayerFriend::table().sqlName, u'u', {link->requesterId, link->addresseeId});
  // This comes before the status check, so someone other than the addressee gets this error even
  // for a link already answered.
  if (actingPlayerId != link->addresseeId) throw StateError(QStringLiteral("not_friend_addressee"));
  if (link->status != FriendStatus::pending) throw StateError(QStringLiteral("friend_request_not_pending"));
  PlayerFriendsCompanion change;
  // Either answer ends the pending state, so a second one is refused until sendRequest() reopens a
  // declined link.
  change.status = accept ? FriendStatus::accepted : FriendStatus::declined;
  change.updatedAt = now();
  db_.update(change, QStringLiteral("id = ?"), {linkId});
}

void FriendsRepository::remove(const QString& linkId) {
  // The status does not matter here: a pending, declined or accepted link can go. An unknown id
  // has no ends to check, and the delete then matches no row.
  if (const auto link = db_.byId<PlayerFriend>(linkId))
    requireRowRight(db_, PlayerFriend::table().sqlName, u'd', {link->requesterId, link->addresseeId});
  db_.deleteWhere<PlayerFriend>(QStringLiteral("id = ?"), {linkId});
}

std::shared_ptr<Watch<std::vector<PlayerFriend>>> FriendsRepository::watchFriends() {
  return db_.watchRows<PlayerFriend>();
}

std::shared_ptr<Watch<std::vector<PlayerFriend>>> FriendsRepository::watchFriends(const QString& organizationId) {
  return db_.watchRows<PlayerFriend>(QStringLiteral("organization_id = ?"), {organizationId});
}

namespace FriendQueries {

// For player P, accepted links P to A, B to P and A to P give A, B: the other end is taken from
// either side, and a repeated friend is listed once.
QStringList acceptedFriendIds(const std::vector<PlayerFriend>& links, const QString& playerId) {
  QStringList out;
  for (const auto& l : links) {
    if (l.status != FriendStatus::accepted) continue;
    QString other;
    if (l.requesterId == playerId) other = l.addresseeId;
    else if (l.addresseeId == playerId) other = l.requesterId;
    else continue;
    if (!out.contains(other)) out << other;
  }
  return out;
}

std::vector<PlayerFriend> incomingRequests(const std::vector<PlayerFriend>& links, const QString& playerId) {
  std::vector<PlayerFriend> out;
  for (const auto& l : links)
    if (l.status == FriendStatus::pending && l.addresseeId == playerId) out.push_back(l);
  return out;
}

// The counterpart of incomingRequests(): a pending link from A to B is outgoing for A and incoming
// for B, and swaps lists when sendRequest() turns it.
std::vector<PlayerFriend> outgoingRequests(const std::vector<PlayerFriend>& links, const QString& playerId) {
  std::vector<PlayerFriend> out;
  for (const auto& l : links)
    if (l.status == FriendStatus::pending && l.requesterId == playerId) out.push_back(l);
  return out;
}

// Both directions are tested, so swapping a and b gives the same answer.
std::optional<PlayerFriend> linkBetween(const std::vector<PlayerFriend>& links, const QString& a, const QString& b) {
  for (const auto& l : links)
    if ((l.requesterId == a && l.addresseeId == b) || (l.requesterId == b && l.addresseeId == a)) return l;
  return std::nullopt;
}

}  // namespace FriendQueries

}  // namespace kx
