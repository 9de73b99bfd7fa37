#pragma once
// A display device's full-screen scoreboard of one tournament, unattended:
// full screen and awake while open, polling the backend every `pollSeconds`
// (tournament status and the club's settings, each read limited to 5 s),
// showing the waiting screen, the closing ceremony or the presentation of the
// tournament's type, under the offline badge, the poll pulse and the battery
// badge. Back navigation is refused; it closes through its exit action, and
// Escape asks whether to close it.
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "core/db/tables/tournaments.h"
#include "core/providers/provider_container.h"
#include "core/util/timestamp.h"
#include "shared/widgets/platform_layers.h"

class QLabel;

namespace kx::beamer {

class BatteryBlinker;
class BeamerLiveEffects;

class BeamerModeScreen : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kReadLimitMs = 5000;
  static constexpr int kPulseMs = 250;
  enum class View { none, waiting, championship, closing, turnier, evaluation };

  BeamerModeScreen(providers::ProviderContainer& c, QString tournamentId, QWidget* parent = nullptr);
  ~BeamerModeScreen() override;

  View view() const { return view_; }
  QWidget* hosted() const { return hosted_; }
  bool cloudOk() const { return cloudOk_; }
  std::optional<int64_t> cloudStatus() const { return cloudStatus_; }
  // The offline badge's text while shown.
  std::optional<QString> badgeText() const;
  bool pulseOn() const { return pollPulse_; }
  int pollSeconds() const { return pollSeconds_; }
  const QTimer& pollTimer() const { return pollTimer_; }
  BatteryBlinker* batteryBadge() const { return battery_; }
  BeamerLiveEffects& effects() { return *effects_; }
  const QString& tournamentId() const { return tid_; }
  // One tick of the poll timer.
  void refreshNow();
  // Leaves full screen and closes the screen (the hosted views' exit).
  void exitScreen();
  // Asks before Escape closes the display; the default asks "Anzeigetafel beenden?".
  std::function<bool(QWidget*)> confirmExit;

 signals:
  void viewChanged(kx::beamer::BeamerModeScreen::View view);
  void polled();

 protected:
  void showEvent(QShowEvent*) override;
  void keyPressEvent(QKeyEvent*) override;
  void resizeEvent(QResizeEvent*) override;

 private:
  void scheduleBuild();
  void build();
  void pollCloudStatus();
  void pollFailed(int64_t poll, bool configRead);
  // The presentation of `view` from the registered ones.
  void host(View view, const db::Tournament& t, std::function<void()> exit);
  void setHosted(View view, QWidget* w);
  void placeOverlays();
  void updateOverlays();
  void enterFullScreen();
  void exitFullScreen();
  std::optional<db::Tournament> localTournament() const;

  providers::ProviderContainer& c_;
  QString tid_;
  int pollSeconds_ = 3;
  QTimer pollTimer_;
  FullScreenWindow fullScreen_;
  bool fullScreenLeft_ = false;
  bool fullScreenEntered_ = false;
  std::optional<int64_t> cloudStatus_;
  bool cloudOk_ = true;
  std::optional<Timestamp> lastCloudOk_;
  std::optional<bool> wasWaiting_;
  bool pollPulse_ = false;
  QTimer pulseTimer_;
  // Polls overlap: an answer counts only while no later poll's answer of the
  // same read has been applied.
  int64_t pollsStarted_ = 0, statusApplied_ = 0, configApplied_ = 0;
  std::unique_ptr<BeamerLiveEffects> effects_;
  std::vector<std::shared_ptr<void>> held_;
  View view_ = View::none;
  QPointer<QWidget> hosted_;
  QWidget* badge_ = nullptr;
  QLabel* badgeText_ = nullptr;
  QWidget* pulse_ = nullptr;
  BatteryBlinker* battery_ = nullptr;
  bool scheduled_ = false;
  bool awake_ = false;
  bool askingExit_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace kx::beamer
