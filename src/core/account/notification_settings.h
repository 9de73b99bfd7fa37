#pragma once
// The notification settings of one player row: what each switch shows and
// the single-column writes each switch makes at once.
#include <cstdint>
#include <optional>

#include "core/db/tables/players.h"

namespace kx {
class PlayersRepository;
}

namespace kx::account {

enum class NoticeChannel { internal, email };

struct NotificationView {
  explicit NotificationView(const db::Player& p) : player(p) {}
  bool masterOn(NoticeChannel c) const;
  int64_t mask(NoticeChannel c) const;
  // A kind's switch: on while its master is on and its bit is clear.
  bool kindOn(NoticeChannel c, int kind) const;
  bool kindEnabled(NoticeChannel c) const { return masterOn(c); }
  bool eventsShown() const { return !player.eventsOptOut.value_or(false); }
  bool challengesShown() const { return !player.challengeOptOut.value_or(false); }
  const db::Player& player;
};

// Writes only the one mask that changed: 1 << kind set (mute) or cleared.
void toggleNotificationKind(PlayersRepository& players, const db::Player& p, NoticeChannel c, int kind, bool mute);
void setNotificationMaster(PlayersRepository& players, const QString& playerId, NoticeChannel c, bool on);
void setEventsShown(PlayersRepository& players, const QString& playerId, bool shown);
void setChallengesShown(PlayersRepository& players, const QString& playerId, bool shown);

}  // namespace kx::account
