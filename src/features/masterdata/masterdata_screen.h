#pragma once
// The master-data destination of the home shell: an app bar, a tab bar and
// one page per tab (tournaments, players, venues, users, permissions). The
// screen holds no data; the tabs come and go with the effective role, the
// "venues" level and the organisation's venues switch.
//
// Pages of other areas are registered by tab:
//
//   kx::masterdata::registerMasterdataPage(MasterdataTab::tournaments,
//       [](const MasterdataContext& ctx, QWidget* parent) { return new TournamentsTab(ctx, parent); });
#include <QPointer>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "core/providers/provider_container.h"
#include "core/db/tables/tournaments.h"
#include "core/auth/permissions.h"
#include "shared/masterdata/masterdata_host.h"
#include "l10n/text.h"
#include "shared/widgets/tournament_title_placement.h"

class QStackedWidget;
class QTabBar;
class QVBoxLayout;
class QHBoxLayout;

namespace kx::kit {
class TournamentTitlePlacement;
}

namespace kx::masterdata {

enum class MasterdataTab { tournaments, players, venues, users, permissions };

struct MasterdataTabInputs {
  auth::Permissions permissions;
  bool venuesEnabled = false;
};

// The tabs in their order for these inputs.
std::vector<MasterdataTab> masterdataTabs(const MasterdataTabInputs& in);
const Text& masterdataTabLabel(MasterdataTab t);
char32_t masterdataTabIcon(MasterdataTab t);
// The page's screen class ("TournamentsTab", "PlayersTab", ...).
QString masterdataTabPageName(MasterdataTab t);

using MasterdataPageFactory = std::function<QWidget*(const MasterdataContext& ctx, QWidget* parent)>;
// Installs the page of a tab (replacing an earlier one); none removes it.
void registerMasterdataPage(MasterdataTab tab, MasterdataPageFactory factory);
// The registered factory, or none.
MasterdataPageFactory masterdataPageFactory(MasterdataTab tab);

class MasterdataScreen : public QWidget {
  Q_OBJECT
 public:
  // Below this width tabs show icons only.
  static constexpr int kNarrowWidth = kit::kTitleNarrowWidth;

  explicit MasterdataScreen(MasterdataContext ctx, QWidget* parent = nullptr);
  ~MasterdataScreen() override;

  const MasterdataContext& context() const { return ctx_; }

  // ---- for tests ----
  const std::vector<MasterdataTab>& tabs() const { return tabs_; }
  QTabBar* tabBar() const { return tabBar_; }
  QWidget* page(MasterdataTab t) const;
  QWidget* currentPage() const;
  void selectTab(MasterdataTab t);
  bool isNarrow() const { return narrow_; }
  // The tournament band below the app bar (narrow windows with an active tournament).
  QWidget* tournamentBand() const { return title_->band(); }
  QWidget* tournamentTitleOverlay() const { return title_->overlay(); }

 signals:
  void rebuilt();

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  void scheduleRebuild();
  void rebuild();
  void rebuildTitle();
  QWidget* makePage(MasterdataTab t);
  // The tab's page, built the first time it is asked for.
  QWidget* ensurePage(MasterdataTab t);

  MasterdataContext ctx_;
  ProviderWatch* watch_;
  providers::DerivedPtr<std::optional<db::Tournament>> active_;
  providers::DerivedPtr<bool> venuesEnabled_;
  providers::DerivedPtr<std::vector<db::Tournament>> switchable_;

  std::vector<MasterdataTab> tabs_;
  std::map<MasterdataTab, QWidget*> pages_;
  QVBoxLayout* column_;
  QWidget* appBar_;
  QTabBar* tabBar_;
  std::unique_ptr<kit::TournamentTitlePlacement> title_;
  QStackedWidget* stack_;
  bool narrow_ = false;
  bool rebuilding_ = false;
  bool scheduled_ = false;
};

}  // namespace kx::masterdata
