#pragma once
// A team tournament full screen on a projector or scoreboard: the round being
// played beside the standings, the award ceremony once play is over, and the
// information pages the presentation frame pages through by itself or on
// remote command. Every change of the watched data updates the frame in place.
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <optional>

#include "core/db/tables/tournament_round_matches.h"
#include "core/providers/provider_container.h"
#include "core/scoreboard/scoreboard_config.h"

namespace kx {
class PresentationScaffold;
}

namespace kx::turnierresults {

class ResultsWatch;
struct ResultsData;
class ScoreboardTicker;
class TurnierAwardsPage;

// What the screen shows for the data and settings at hand.
struct PresentationPlan {
  enum class State { noRound, running, ceremony } state = State::noRound;
  QStringList pageIds;  // in order, "live" first
  std::optional<int64_t> currentRound;
  int64_t plannedRounds = 0;
  QString roundTitle;  // "Runde 2 / 5"; empty outside a running round
  std::optional<QString> status;
  int decided = 0, total = 0;
  std::optional<int64_t> roundStartMicros;
  std::optional<int64_t> timeLimit;
  bool playerVariant = false;
  QString sponsorText;  // trimmed
};
// The round being drawn stays out until it is announced, for everyone.
std::vector<db::TournamentRoundMatch> presentationMatches(const ResultsData& d);
PresentationPlan presentationPlan(const ResultsData& d, const ScoreboardConfig& cfg, bool foodOpen);

// The round's progress: decided of total games and the time left.
class RoundProgressBar : public QWidget {
  Q_OBJECT
 public:
  explicit RoundProgressBar(QWidget* parent = nullptr);
  void setInputs(int decided, int total, std::optional<int64_t> startMicros, std::optional<int64_t> limitMinutes);
  QString countText() const;
  // The countdown's text ("07:05", "Zeit aus") and whether one is shown.
  std::optional<QString> countdownText() const;
  QColor countdownColor() const;
  bool ticking() const;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  int decided_ = 0, total_ = 0;
  std::optional<int64_t> start_, limit_;
};

class TurnierPresentationScreen : public QWidget {
  Q_OBJECT
 public:
  TurnierPresentationScreen(providers::ProviderContainer& c, QString tournamentId, bool embedded = false,
                            std::function<void()> onExit = {}, QWidget* parent = nullptr);
  ~TurnierPresentationScreen() override;
  PresentationScaffold* frame() const { return frame_; }
  const PresentationPlan& plan() const { return plan_; }
  RoundProgressBar* progressBar() const { return progress_; }
  // The round's pairings beside the pages (a kx::RoundPairings).
  QWidget* roundView() const;
  void rebuildNow() { rebuild(); }
  // Call once shown as its own screen: full screen, keep-awake, heartbeats.
  void open();

 protected:
  void showEvent(QShowEvent*) override;

 private:
  void rebuild();
  QWidget* buildSidePanel(const PresentationPlan& plan, const ScoreboardConfig& cfg);
  QWidget* buildLive(const PresentationPlan& plan, const ScoreboardConfig& cfg);
  QWidget* pageBody(const QString& id, const PresentationPlan& plan, const ScoreboardConfig& cfg);

  providers::ProviderContainer& c_;
  QString tournamentId_;
  bool embedded_;
  ResultsWatch* watch_ = nullptr;
  PresentationScaffold* frame_ = nullptr;
  std::shared_ptr<void> config_, venues_, food_;
  PresentationPlan plan_;
  QString sideKey_, liveKey_, tickerKey_;
  QPointer<RoundProgressBar> progress_;
  QPointer<QWidget> roundView_;
  QPointer<QWidget> roundTitle_;
  QPointer<ScoreboardTicker> ticker_;
  bool opened_ = false;
  bool scheduled_ = false;
  bool freshPages_ = false;  // the next rebuild makes every page anew
};

// A body framed on the rounded presentation panel.
QWidget* presentationPanel(QWidget* body);

}  // namespace kx::turnierresults
