#pragma once
// The standings and evaluation tab: the active tournament evaluated by its
// type, one tab per view (pyramid or bag-tag ladder, game history, ranking
// and trophies; a championship's overall ranking, tree, history and
// trophies; a team tournament's table, games and trophies), the PDF exports
// of that type and the way to the season leaderboard.
#include <QPointer>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "core/providers/provider_container.h"
#include "core/db/tables/tournaments.h"
#include "l10n/text.h"

class QHBoxLayout;
class QStackedWidget;
class QTabBar;
class QToolButton;
class QVBoxLayout;

namespace kx::kit {
class TournamentTitlePlacement;
}

namespace kx::evaluation {

// What the screen shows for the active tournament.
enum class EvaluationPdf { none, ladderMenu, championshipMenu, teamButton };
struct EvaluationTab {
  QString view;  // the view's class name
  const Text* label;
};
struct EvaluationLayout {
  QString key;  // changes when the tabs or their views change
  std::vector<EvaluationTab> tabs;
  EvaluationPdf pdf = EvaluationPdf::none;
  bool scrollingTabs = false;
};
// `known`: the active tournament has loaded (none counts as known once loaded).
EvaluationLayout evaluationLayout(const std::optional<db::Tournament>& active, bool known, bool canManage);

class EvaluationScreen : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kNarrowWidth = 520;

  EvaluationScreen(providers::ProviderContainer& c, QWidget* accountButton = nullptr, QWidget* parent = nullptr);
  ~EvaluationScreen() override;

  // ---- for tests ----
  void rebuildNow();
  const EvaluationLayout& currentLayout() const { return layout_; }
  QTabBar* tabBar() const { return tabBar_; }
  QStringList tabLabels() const;
  void selectTab(int index);
  // The view of a tab (built when first shown).
  QWidget* tabView(int index);
  QWidget* currentView() const;
  QToolButton* pdfButton() const { return pdf_; }
  // The PDF menu's entry values in order (empty without a menu).
  QStringList pdfEntries() const;
  QWidget* tournamentBand() const;
  bool isNarrow() const { return narrow_; }

  // ---- actions ----
  void choosePdf(const QString& value);
  void openLeaderboard();

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  void scheduleRebuild();
  void rebuild();
  void rebuildActions();
  QWidget* makeView(const EvaluationTab& tab);
  void showTab(int index);

  providers::ProviderContainer& c_;
  QWidget* accountButton_;
  providers::DerivedPtr<std::optional<db::Tournament>> active_;
  providers::DerivedPtr<std::vector<db::Tournament>> switchable_;
  providers::DerivedPtr<bool> canManage_;
  QString canManageFor_;
  std::optional<db::Tournament> tournament_;
  EvaluationLayout layout_;
  std::vector<QPointer<QWidget>> views_;

  QVBoxLayout* column_;
  QWidget* appBar_;
  QHBoxLayout* actions_;
  QToolButton* pdf_ = nullptr;
  QToolButton* leaderboard_ = nullptr;
  QTabBar* tabBar_;
  QStackedWidget* stack_;
  std::unique_ptr<kit::TournamentTitlePlacement> title_;
  bool narrow_ = false;
  bool titledNarrow_ = false;
  QString titledKey_;
  bool scheduled_ = false;
  bool rebuilding_ = false;
};

}  // namespace kx::evaluation
