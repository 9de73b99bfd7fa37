/*
 * Chooses the widget for each championship stage and opens the presentation and the result scan,
 * so that callers need only the header and not the individual views.
 */
#include "features/championship/stage_content.h"

#include "features/championship/bracket_view.h"
#include "features/championship/championship_bracket_view.h"
#include "features/championship/group_stage_view.h"
#include "features/championship/presentation_screen.h"
#include "features/championship/ranking_view.h"
#include "features/championship/result_scan_import_screen.h"
#include "features/championship/summary_view.h"
#include "shared/widgets/effects.h"

namespace kx::championship {

QWidget* makeStageContent(providers::ProviderContainer& c, const QString& tid, Stage s, QWidget* parent) {
  switch (s) {
    case Stage::group: return new GroupStageView(c, tid, parent);
    // The three knock-out stages share one view and differ only in the phases that stagePhases()
    // gives it.
    case Stage::roundOf16:
    case Stage::quarterfinal:
    case Stage::finals: return new BracketView(c, tid, stagePhases(s), parent);
    case Stage::bracket: return new ChampionshipBracketView(c, tid, parent);
    case Stage::awards: {
      // The ranking is created without a parent and handed to the overlay, which is the widget the
      // caller gets. The last text contains the tournament id, so it differs between
      // championships.
      auto* overlay =
          new ConfettiOverlay(new ChampionshipRankingView(c, tid), 70, 4200, QStringLiteral("awards-") + tid, parent);
      overlay->setObjectName(QStringLiteral("awardsConfetti"));
      return overlay;
    }
    case Stage::summary: return new TournamentSummaryView(c, tid, parent);
    case Stage::table: break;
  }
  // Reached by the table stage, which shows the same ranking as the awards but without confetti.
  return new ChampionshipRankingView(c, tid, parent);
}

QWidget* makePresentationScreen(providers::ProviderContainer& c, const QString& tid) {
  return new ChampionshipPresentationScreen(c, tid, false, {});
}

void openResultScan(QWidget* from, providers::ProviderContainer& c, const QString& tid,
                    std::function<void(int, int)> applied) {
  ResultScanImportScreen::show(from, c, tid, std::move(applied));
}

}  // namespace kx::championship
