#pragma once
// The tournament advisor: seven questions one at a time, then the best
// system with its reasons and two alternatives. In plain mode its create
// button opens a new create screen; in pick mode it hands the choice back to
// the create or edit screen that opened it. German only.
#include <functional>

#include "core/guides/tournament_advisor.h"
#include "core/providers/provider_container.h"
#include "shared/widgets/kit.h"
#include "features/guides/tournament_systems_screen.h"
#include "shared/turnier_setup/setup_services.h"

class QProgressBar;
class QPushButton;
class QSlider;
class QVBoxLayout;

namespace kx {
class ChoiceChips;
}

namespace kx::guides {

// The pick for an entry: mêlée as the supermêlée variant without a system,
// every other entry as its system code.
kx::AdvisorPick advisorPickFor(const TournamentSystemInfo& info);

class TournamentAdvisorScreen : public kit::Page {
  Q_OBJECT
 public:
  static constexpr int kResultStep = 7;

  TournamentAdvisorScreen(providers::ProviderContainer& c, bool pickMode, QWidget* parent = nullptr);

  const bool pickMode;
  // Pick mode: hears the choice of "Übernehmen"; the owner closes the screen.
  std::function<void(const kx::AdvisorPick&)> onPick;

  int step() const { return step_; }
  AdvisorAnswers& answers() { return answers_; }

  // ---- for tests ----
  QProgressBar* progress() const { return progress_; }
  QPushButton* previousButton() const { return back_; }
  QPushButton* nextButton() const { return next_; }
  QWidget* bottomBar() const { return bar_; }
  QSlider* teamSlider() const { return slider_; }
  ChoiceChips* teamChips() const { return chips_; }
  QWidget* content() const { return content_; }

 private:
  void go(int step);
  void rebuild();
  void buildQuestion(QVBoxLayout* col);
  void buildTeams(QVBoxLayout* col);
  void buildResult(QVBoxLayout* col);
  void rebuildTeamChips();
  void openRules(const TournamentSystemInfo& info);
  void create(const TournamentSystemInfo& info);

  providers::ProviderContainer& c_;
  AdvisorAnswers answers_;
  int step_ = 0;
  QProgressBar* progress_ = nullptr;
  QWidget* form_ = nullptr;
  QWidget* content_ = nullptr;
  QWidget* bar_ = nullptr;
  QPushButton* back_ = nullptr;
  QPushButton* next_ = nullptr;
  QSlider* slider_ = nullptr;
  class QLabel* teamsLine_ = nullptr;
  QWidget* chipsHolder_ = nullptr;
  ChoiceChips* chips_ = nullptr;
};

}  // namespace kx::guides
