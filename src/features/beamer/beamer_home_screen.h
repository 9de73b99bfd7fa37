#pragma once
// The home of the scoreboard role: the club's tournaments meant for the
// scoreboards (switch on, not deleted, not completed), running ones first,
// then those not yet begun, then the rest, each by name; a tap opens the
// full-screen scoreboard. The list follows the local database.
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "core/db/tables/tournaments.h"
#include "core/providers/provider_container.h"
#include "shared/widgets/kit_fwd.h"

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace kx::beamer {

// The tournaments to offer, in list order.
std::vector<db::Tournament> scoreboardTournaments(const std::vector<db::Tournament>& all);
// Accent i of the six tile colours (blue 800, green 800, orange 900, purple 800, cyan 800, pink 700).
QColor beamerAccent(int index);

class BeamerTournamentTile : public QWidget {
  Q_OBJECT
 public:
  BeamerTournamentTile(providers::ProviderContainer& c, const db::Tournament& t, QColor accent,
                       std::function<void()> onTap, QWidget* parent = nullptr);
  QColor accent() const { return accent_; }
  const QString& tournamentId() const { return id_; }
  QString lineText() const;

 protected:
  void paintEvent(QPaintEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;
  void keyPressEvent(QKeyEvent*) override;
  void focusInEvent(QFocusEvent*) override;
  void focusOutEvent(QFocusEvent*) override;

 private:
  QColor accent_;
  QString id_;
  std::function<void()> onTap_;
  QLabel* line_ = nullptr;
};

class BeamerHomeScreen : public QWidget {
  Q_OBJECT
 public:
  struct Hooks {
    // The signed-in user's own role, when known.
    std::function<std::optional<int64_t>()> ownRole;
    std::function<QWidget*(QWidget* parent)> accountButton;
  };
  BeamerHomeScreen(providers::ProviderContainer& c, Hooks hooks, QWidget* parent = nullptr);

  // The refresh: the sync service's reconnect (failures ignored), then a re-read.
  void refresh();
  bool refreshing() const { return refreshing_; }
  std::vector<BeamerTournamentTile*> tiles() const;
  QPushButton* switchRoleButton() const { return switchRole_; }
  QPushButton* refreshButton() const { return refresh_; }
  // Opens the scoreboard of a tournament.
  void open(const QString& tournamentId);

 private:
  void schedule();
  void rebuild();
  providers::ProviderContainer& c_;
  Hooks hooks_;
  kit::Page* page_ = nullptr;
  QWidget* body_ = nullptr;
  QPushButton* refresh_ = nullptr;
  QPushButton* switchRole_ = nullptr;
  std::shared_ptr<void> list_, venues_;
  bool scheduled_ = false;
  bool refreshing_ = false;
};

}  // namespace kx::beamer
