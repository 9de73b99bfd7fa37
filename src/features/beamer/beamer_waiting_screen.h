#pragma once
// The scoreboard's waiting screen while its tournament has not begun (or is
// not on this device yet): clock, product logo with the kiosk exit, the
// club, the tournament with its status and facts, orbiting balls and "Bitte
// warten …", on a dark ground. Follows the settings, the club, the venues and
// the weather as they change.
#include <QWidget>
#include <functional>
#include <optional>

#include "core/db/tables/tournaments.h"
#include "core/providers/provider_container.h"
#include "core/weather/weather_info.h"

class QVBoxLayout;

namespace kx {
class KioskExitTap;
}

namespace kx::beamer {

class BeamerWaitingScreen : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kCompactBelow = 820;
  BeamerWaitingScreen(providers::ProviderContainer& c, std::optional<db::Tournament> tournament,
                      std::function<void()> onExit, QWidget* parent = nullptr);
  void setTournament(const std::optional<db::Tournament>& t);
  bool compact() const { return height() < kCompactBelow; }
  // The texts shown, top to bottom (tests).
  QStringList shownTexts() const;
  bool clockShown() const;
  KioskExitTap* exitTap() const { return tap_; }

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;

 private:
  void schedule();
  void rebuild();
  providers::ProviderContainer& c_;
  std::optional<db::Tournament> t_;
  std::function<void()> onExit_;
  std::vector<std::shared_ptr<void>> held_;
  std::shared_ptr<providers::Derived<std::optional<WeatherInfo>>> weather_;
  QString key_;
  bool scheduled_ = false;
  QWidget* body_ = nullptr;
  QWidget* clock_ = nullptr;
  KioskExitTap* tap_ = nullptr;
};

}  // namespace kx::beamer
