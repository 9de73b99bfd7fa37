#pragma once
// The screen that runs a club championship inside the games tab: the stage
// chips (standings, groups, knock-out phases, tree, award ceremony, summary)
// with swipes between them, the bar that draws or announces the next stage,
// the print menu, the scoreboard button and the "more" menu with the PDF of
// the shown stage, the result sheet scan, the test tools and the admin undo.
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

#include "features/championship/championship_rules.h"
#include "features/championship/championship_widgets.h"

class QHBoxLayout;
class QPushButton;
class QToolButton;

namespace kx::kit {
class ScrollStrip;
}

namespace kx::championship {

class ChampionshipView : public WatchingView {
  Q_OBJECT
 public:
  ChampionshipView(providers::ProviderContainer& c, QString tournamentId, QWidget* parent = nullptr);
  const QString& tournamentId() const { return tid_; }

  // ---- for tests ----
  StageInputs inputs() const;
  StageFacts facts() const { return stageFacts(inputs()); }
  Stage currentStage() const { return facts().current; }
  void choose(Stage s);
  void swipe(double velocity);
  std::vector<MoreEntry> menuEntries() const { return moreEntries(inputs(), facts()); }
  // Runs a "more" entry as choosing it does.
  void runMenu(const QString& value);
  QWidget* content() const { return content_; }
  QWidget* advanceBar() const { return bar_; }
  bool advanceBusy() const { return barBusy_; }
  void runAdvance();

  // ---- the actions ----
  void startDraw();
  void announceRound();
  void advanceOneShot();
  void exportStage(Stage s);
  void fillStage(Stage s);
  void clearStage(Stage s);
  void scanResults();

 protected:
  void rebuild() override;
  void resizeEvent(QResizeEvent*) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  std::optional<db::Tournament> tournamentRow() const;
  void buildHead(const StageInputs& in, const StageFacts& f);
  void buildBar(const StageInputs& in, const StageFacts& f);
  void buildContent(const StageFacts& f);
  void openMenu();
  void afterAdvance();
  void runBarAction(std::function<void()> action);

  QString tid_;
  std::optional<Stage> chosen_;
  bool awardsShown_ = false;
  bool barBusy_ = false;
  QWidget* page_ = nullptr;
  QWidget* head_ = nullptr;
  QWidget* phase_ = nullptr;  // the phase chip before the stage chips
  kit::ScrollStrip* stageStrip_ = nullptr;
  QWidget* tools_ = nullptr;  // the print menu, the scoreboard and the menu after them
  QWidget* barHost_ = nullptr;
  QWidget* contentHost_ = nullptr;
  QPointer<QWidget> bar_;
  QPointer<QWidget> content_;
  QString contentKey_;
  QToolButton* menuButton_ = nullptr;
  QPoint pressAt_;
  qint64 pressMs_ = 0;
  int widthClass_ = -1;
};

}  // namespace kx::championship
