#pragma once
// A ladder tournament's evaluation on a projector: the ladder, the ranking,
// the game history and the trophies as pages of the presentation frame.
#include <QWidget>
#include <functional>

#include "core/providers/provider_container.h"
#include "shared/presentation/hosted_presentation.h"

namespace kx {
class PresentationScaffold;
}

namespace kx::evaluation {

class EvaluationPresentationScreen : public QWidget, public presentation::HostedPresentation {
  Q_OBJECT
 public:
  // `kiosk`: inside the scoreboard mode, which owns leaving it; `onExit`
  // leaves the presentation (none: the page closes).
  EvaluationPresentationScreen(providers::ProviderContainer& c, QString tournamentId, bool bagTag, bool kiosk,
                               std::function<void()> onExit = {}, QWidget* parent = nullptr);
  PresentationScaffold* scaffold() const { return scaffold_; }
  QStringList pageLabels() const { return labels_; }
  QString title() const { return title_; }
  // Opens the frame once the scoreboard mode hosts it.
  void openHosted() override;

 private:
  PresentationScaffold* scaffold_;
  QStringList labels_;
  QString title_;
};

}  // namespace kx::evaluation
