#pragma once
// The screen on which a team tournament is run, from registration through its
// rounds to the award ceremony: the section and round chips, the print menu,
// the scoreboard button and the director's menu; one status banner with the
// control that moves the tournament on; and the chosen section below. It
// writes only through the two tournament stores.
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/providers/provider_container.h"
#include "core/turnier/turnier_run_rules.h"

class QHBoxLayout;
class QVBoxLayout;
class QToolButton;

namespace kx::kit {
class ScrollStrip;
}

namespace kx::turnierrun {

class RoundMatchesView;
class RoundTimer;

struct TurnierViewHooks {
  // The registration section; `started` is called once it has drawn and started round 1.
  std::function<QWidget*(providers::ProviderContainer& c, QWidget* parent, const QString& tournamentId,
                         std::function<void()> started)>
      registrationView;
  // The draw animation over `from`; `done` runs once it has closed.
  std::function<void(QWidget* from, int durationMs, std::function<void()> done)> drawAnimation;
};

// The hooks the program uses until start-up installs the registration's: no
// registration view (the view shows the not-available page), a plain wait of
// the animation's length.
TurnierViewHooks defaultTurnierViewHooks();
// Replaces the program's hooks (the registration screens install theirs).
void setTurnierViewHooks(TurnierViewHooks hooks);
const TurnierViewHooks& turnierViewHooks();

class TurnierView : public QWidget {
  Q_OBJECT
 public:
  TurnierView(providers::ProviderContainer& c, QString tournamentId, QWidget* parent = nullptr);
  TurnierView(providers::ProviderContainer& c, QString tournamentId, TurnierViewHooks hooks, QWidget* parent = nullptr);
  ~TurnierView() override;

  const QString& tournamentId() const { return tournamentId_; }
  void setTournamentId(const QString& id);

  // ---- for tests and the director's menu ----
  ViewInputs inputs() const;
  ViewTerms terms() const { return computeTerms(inputs()); }
  std::optional<int> selected() const { return selected_; }
  bool busy() const { return busy_; }
  Content content() const { return content_; }
  // Chooses a chip as a tap does (a round number, or a section value).
  void choose(std::optional<int> value);
  std::vector<RoundMenuEntry> currentMenu() const;
  // Runs a menu entry as choosing it does (after the next frame).
  void runMenuKey(const QString& key);
  RoundMatchesView* roundView() const;
  RoundTimer* timer() const;
  void rebuildNow();

  // ---- the advancing actions ----
  void advanceOneShot();
  void startDraw();
  void announceRound();
  void extendRound();
  void startTimer(int round);
  void resetTimer(int round);

 protected:
  void resizeEvent(QResizeEvent*) override;
  void showEvent(QShowEvent*) override;
  void leaveEvent(QEvent*) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  // The thresholds follow the window's width, not the view's.
  int windowWidth() const;
  void checkWidthClass();
  void watchAll();
  void scheduleRebuild();
  void rebuild();
  void buildHeader(const ViewTerms& t, const ViewInputs& in);
  void buildBanner(const ViewTerms& t);
  void buildContent(const ViewTerms& t, const ViewInputs& in);
  void setBusy(bool b);
  void runDraw(bool announce);
  void triggerReveal(int round);
  void resumeTournament();
  void withdrawTeam();
  void finishTournament();
  void annulAwards();
  void deleteDraw();
  void undoLatestRoundDraw();
  // Chooses a round (per bracket) to take back, asks, and deletes it with
  // what was drawn from it: with its results, or a draw not yet played.
  void takeBackRound(bool withResults);
  void shortenRound();
  void undoRoundResults();
  void clearRound(int round);
  void fillRound(int round);
  void runKey(const QString& key);
  void openMenu();
  std::optional<db::Tournament> tournamentRow() const;

  providers::ProviderContainer& c_;
  QString tournamentId_;
  TurnierViewHooks hooks_;
  QPointer<QWidget> watchedWindow_;
  std::optional<int> selected_;
  bool busy_ = false;
  Content content_ = Content::standings;
  QString contentKey_;

  QVBoxLayout* column_ = nullptr;
  QWidget* header_ = nullptr;
  kit::ScrollStrip* chipStrip_ = nullptr;
  QWidget* tools_ = nullptr;  // the print menu, the scoreboard and the director's menu beside the chips
  QWidget* banner_ = nullptr;
  bool roomHeld_ = false;  // an empty banner room kept only while the pointer is over the screen
  QWidget* contentHost_ = nullptr;
  QVBoxLayout* contentLayout_ = nullptr;
  QPointer<QWidget> contentWidget_;
  QPointer<RoundMatchesView> roundView_;
  QPointer<RoundTimer> timer_;
  QPointer<QToolButton> menuButton_;
  bool rebuildScheduled_ = false;
  int lastWidthClass_ = -1;
  // The closing chips in view since their entrance: a rebuild (a resize, a
  // result) shows them at rest instead of entering again from nothing.
  QSet<int> goldShown_;
  std::vector<std::shared_ptr<void>> held_;
  std::vector<QMetaObject::Connection> connections_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace kx::turnierrun
