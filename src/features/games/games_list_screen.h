#pragma once
// The games tab: for a pyramid or bag-tag tournament the demotion warning,
// the ladder and the game history with quick game entry, printing and the
// directors' tools; championships and team tournaments show their own views;
// without a tournament an empty state.
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

#include "core/providers/provider_container.h"
#include "core/repositories/game_history_reads.h"
#include "shared/widgets/kit_fwd.h"

class QLabel;
class QPushButton;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

namespace kx {
class BagtagLadderView;
class GameHistoryTile;
class PyramidView;
class ScrollAwareFab;
class ScrollAwareFabController;
}  // namespace kx
namespace kx::nav {
class NewShortcutRegistrar;
}

namespace kx::games {

class DemotionWarningBanner;

// Views of other areas the tab shows for their tournament types.
struct GamesTabViews {
  std::function<QWidget*(providers::ProviderContainer&, const QString& tournamentId, QWidget* parent)> championship;
  // The body for a tournament played in teams (mini tournament, tournament).
  std::function<QWidget*(providers::ProviderContainer&, const QString& tournamentId, QWidget* parent)> teams;
  // The toolbar's print menu for a ladder tournament (none: no menu).
  std::function<QWidget*(providers::ProviderContainer&, const db::Tournament&, QWidget* parent)> printMenu;
};
GamesTabViews& gamesTabViews();

class GamesListScreen : public QWidget {
  Q_OBJECT
 public:
  GamesListScreen(providers::ProviderContainer& c, QWidget* accountButton = nullptr, QWidget* parent = nullptr);
  ~GamesListScreen() override;

  // ---- for tests ----
  void rebuildNow();
  kit::Page* page() const { return page_; }
  PyramidView* pyramid() const { return pyramid_; }
  BagtagLadderView* bagtag() const { return bagtag_; }
  DemotionWarningBanner* banner() const { return banner_; }
  std::vector<GameHistoryTile*> tiles() const;
  QPushButton* moreButton() const { return more_; }
  ScrollAwareFab* fab() const { return fab_; }
  // The action names of the app bar, in order.
  QStringList actionNames() const;
  bool newShortcutRegistered() const;
  int extraOlder() const { return extraOlder_; }

  // ---- actions ----
  void enterGame();
  void runDemotion();
  void resetHistory();
  void showMore();
  void openPositionHistory();

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  void rebuild();
  void rebuildActions(const std::optional<db::Tournament>& t);
  void rebuildBody(const std::optional<db::Tournament>& t, bool loading, bool failed);
  void rebuildHistory();
  void placeFab();
  bool narrow() const;

  providers::ProviderContainer& c_;
  QWidget* accountButton_;
  providers::DerivedPtr<std::optional<db::Tournament>> active_;
  // The length of the tournament's list of games; when it emits, SQLite picks the rows
  // the history shows and only those are read whole.
  providers::StreamPtr<GameListSize> games_;
  GameHistoryPick shown_;
  kit::RebuildScheduler* rebuilds_;
  kit::RebuildScheduler* historyRebuilds_;

  kit::Page* page_;
  QWidget* body_ = nullptr;
  QString bodyKey_;
  QScrollArea* scroll_ = nullptr;
  QVBoxLayout* historyColumn_ = nullptr;
  QLabel* historyHeader_ = nullptr;
  PyramidView* pyramid_ = nullptr;
  BagtagLadderView* bagtag_ = nullptr;
  DemotionWarningBanner* banner_ = nullptr;
  QPushButton* more_ = nullptr;
  std::vector<QPointer<GameHistoryTile>> tiles_;
  ScrollAwareFabController* fabController_;
  ScrollAwareFab* fab_ = nullptr;
  nav::NewShortcutRegistrar* newShortcut_;
  std::optional<db::Tournament> tournament_;
  int extraOlder_ = 0;
  bool lastNarrow_ = false;
};

}  // namespace kx::games
