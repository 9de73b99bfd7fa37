#pragma once
// Which notices reach a player and how; every switch writes at once and the
// screen shows what is stored.
#include <QCheckBox>
#include <QWidget>
#include <map>
#include <memory>
#include <optional>

#include "core/account/notification_settings.h"
#include "core/db/tables/players.h"
#include "core/db/watch.h"
#include "features/auth/account_deps.h"
#include "shared/widgets/kit.h"
#include "shared/widgets/widget_helpers.h"

namespace kx::authui {

class NotificationSettingsScreen : public QWidget {
  Q_OBJECT
 public:
  // Without a player id: the current player.
  NotificationSettingsScreen(AccountDeps deps, std::optional<QString> playerId, QWidget* parent = nullptr);

  QString titleText() const;
  QCheckBox* masterSwitch(account::NoticeChannel c) const;
  QCheckBox* kindSwitch(account::NoticeChannel c, int kind) const;
  QCheckBox* eventsSwitch() const { return events_; }
  QCheckBox* challengesSwitch() const { return challenges_; }
  QWidget* missingPlayerNotice() const { return missing_; }
  // Re-reads the player row (the watched list does this after each write).
  void reload();

 private:
  void rebuild();

  AccountDeps deps_;
  AppThemeData theme_;
  std::optional<QString> givenId_;
  kit::Page* page_;
  QWidget* body_ = nullptr;
  QWidget* missing_ = nullptr;
  QCheckBox* events_ = nullptr;
  QCheckBox* challenges_ = nullptr;
  QCheckBox* internalMaster_ = nullptr;
  QCheckBox* emailMaster_ = nullptr;
  std::map<std::pair<int, int>, QCheckBox*> kinds_;
  std::optional<db::Player> player_;
  std::shared_ptr<db::Watch<std::vector<db::Player>>> watch_;
};

}  // namespace kx::authui
