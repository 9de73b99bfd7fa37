#pragma once
// The full-screen presentation of a championship for a projector or a
// scoreboard display: overall ranking, game history and trophies in turn,
// with the draw or round-finished badge while it runs.
#include <QWidget>
#include <functional>
#include <optional>

#include "core/providers/provider_container.h"
#include "features/championship/championship_widgets.h"
#include "shared/presentation/hosted_presentation.h"

namespace kx {
class PresentationScaffold;
}

namespace kx::championship {

// The phase badge's text, or none (paused or finished championships never show one).
std::optional<QString> presentationBadge(int64_t status, int64_t roundPhase, bool canAdvance, Language lang);

class ChampionshipPresentationScreen : public WatchingView, public presentation::HostedPresentation {
  Q_OBJECT
 public:
  ChampionshipPresentationScreen(providers::ProviderContainer& c, QString tournamentId, bool kiosk,
                                 std::function<void()> onExit, QWidget* parent = nullptr);
  PresentationScaffold* scaffold() const { return scaffold_; }
  // Once shown as its screen: heartbeats (and, outside a scoreboard, full
  // screen); a frame built anew later is opened too.
  void open();
  void openHosted() override { open(); }

 protected:
  void rebuild() override;

 private:
  bool opened_ = false;
  QString tid_;
  bool kiosk_;
  std::function<void()> onExit_;
  QString key_;
  PresentationScaffold* scaffold_ = nullptr;
};

}  // namespace kx::championship
