#pragma once
// Replaces one member of a team by another player, before or during a team
// tournament: a sheet of the teams and their members, then the player picker
// for the replacement; the new player takes over the team's schedule and results.
#include <QPointer>
#include <QSet>
#include <QWidget>

#include "core/providers/provider_container.h"

namespace kx {
class AppDialog;
}

namespace kx::turnierrun {

struct SwapSelection {
  QString oldPlayerId;
  QSet<QString> partIds;
  QString teamId;
};

void showTeamPlayerSwapSheet(QWidget* from, providers::ProviderContainer& c, const QString& tournamentId);

class TeamPlayerSwapSheet : public QWidget {
  Q_OBJECT
 public:
  TeamPlayerSwapSheet(providers::ProviderContainer& c, QString tournamentId, AppDialog* dialog);
  // As tapping a member's row does.
  bool tapMember(const QString& playerId);
  QStringList teamLabels() const { return labels_; }

 private:
  providers::ProviderContainer& c_;
  QString tournamentId_;
  QPointer<AppDialog> dialog_;
  QStringList labels_;
  std::vector<std::shared_ptr<void>> held_;
};

}  // namespace kx::turnierrun
