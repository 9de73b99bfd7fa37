/*
 * Reads the notification columns of a player row per channel and writes changes through the
 * repository. Unset columns have defaults: a master reads as on and a mask as 0, so nothing is
 * muted. The writers fill just the argument that changes and pass std::nullopt for the others.
 */
#include "core/account/notification_settings.h"

#include "core/repositories/players_repository.h"

namespace kx::account {

bool NotificationView::masterOn(NoticeChannel c) const {
  return c == NoticeChannel::internal ? player.notifInternalEnabled.value_or(true)
                                      : player.notifEmailEnabled.value_or(true);
}

int64_t NotificationView::mask(NoticeChannel c) const {
  return c == NoticeChannel::internal ? player.notifInternalMutedKinds.value_or(0)
                                      : player.notifEmailMutedKinds.value_or(0);
}

// Switching the master off leaves the mask alone, so the earlier choice per kind shows again once
// the master is back on.
bool NotificationView::kindOn(NoticeChannel c, int kind) const {
  return masterOn(c) && !db::isKindMuted(mask(c), kind);
}

void toggleNotificationKind(PlayersRepository& players, const db::Player& p, NoticeChannel c, int kind, bool mute) {
  // The new mask is built from `p`, so `p` must be the current row, or bits set since then are
  // overwritten. With mask 5, muting kind 1 gives 7; unmuting kind 0 instead gives 4.
  const int64_t next = db::withKindMuted(NotificationView(p).mask(c), kind, mute);
  if (c == NoticeChannel::internal) players.setNotificationPrefs(p.id, std::nullopt, std::nullopt, next, std::nullopt);
  else players.setNotificationPrefs(p.id, std::nullopt, std::nullopt, std::nullopt, next);
}

void setNotificationMaster(PlayersRepository& players, const QString& playerId, NoticeChannel c, bool on) {
  if (c == NoticeChannel::internal)
    players.setNotificationPrefs(playerId, on, std::nullopt, std::nullopt, std::nullopt);
  else players.setNotificationPrefs(playerId, std::nullopt, on, std::nullopt, std::nullopt);
}

void setEventsShown(PlayersRepository& players, const QString& playerId, bool shown) {
  // The column stores the opt-out, hence the inversion.
  players.setEventsOptOut(playerId, !shown);
}

void setChallengesShown(PlayersRepository& players, const QString& playerId, bool shown) {
  players.setChallengeOptOut(playerId, !shown);
}

}  // namespace kx::account
