/*
 * Puts four evaluation views of one tournament into a presentation frame and fills the widget with
 * it. The constructor looks up the title, collects the pages and hands them to the frame together
 * with the scoreboard configuration, which the frame then follows. Opening is a separate step for
 * the caller, either through openHosted or on the scaffold directly.
 */
#include "features/evaluation/evaluation_presentation_screen.h"

#include "core/providers/tournament_providers.h"
#include "shared/presentation/presentation_support.h"

#include <QVBoxLayout>

#include "features/evaluation/games_history_view.h"
#include "features/evaluation/ranking_view.h"
#include "shared/ladder/trophies_view.h"
#include "shared/ladder/bagtag_ladder_view.h"
#include "shared/ladder/pyramid_view.h"
#include "shared/navigation/screen_host.h"
#include "shared/widgets/kit.h"
#include "l10n/app_localizations.h"
#include "l10n/texts/evaluation_texts.h"
#include "l10n/texts/ladder_texts.h"
#include "shared/style/app_style.h"
#include "shared/widgets/presentation_scaffold.h"

namespace kx::evaluation {

namespace tx = texts::evaluation;
namespace lx = texts::ladder;

EvaluationPresentationScreen::EvaluationPresentationScreen(providers::ProviderContainer& c, QString tournamentId,
                                                           bool bagTag, bool kiosk, std::function<void()> onExit,
                                                           QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("EvaluationPresentationScreen"));
  const auto& l = kit::l10n();
  // The name of a tournament not in the trash; empty for any other id.
  try {
    // A failing lookup is swallowed and leaves the title empty, the same as an unknown id, so the
    // presentation still comes up.
    if (const auto t = providers::tournamentProviders(c).tournamentsRepositoryProvider().findById(tournamentId))
      if (!t->deletedAt) title_ = t->name;
  } catch (const std::exception&) {
  }
  PresentationScaffold::Params p;
  p.title = title_;
  // The ladder, the ranking, the history, the trophies (the tab order differs).
  QWidget* ladder = nullptr;
  if (bagTag) {
    ladder = new kx::BagtagLadderView(c, tournamentId, true);
  } else {
    // Kept under its own type for a moment, because setPresenting is called on the pyramid before
    // it becomes a plain page.
    auto* pyramid = new kx::PyramidView(c, tournamentId, true, false);
    pyramid->setPresenting(true);
    ladder = pyramid;
  }
  p.pages.push_back({l(bagTag ? lx::tagStandings : tx::tabPyramid), ladder, std::nullopt});
  p.pages.push_back({l(tx::tabRanking), new RankingView(c, tournamentId), std::nullopt});
  p.pages.push_back({l(lx::gameHistory), new GamesHistoryView(c, tournamentId), std::nullopt});
  p.pages.push_back({l(tx::tabTrophies), new TrophiesView(c, tournamentId), std::nullopt});
  // Has to happen before p is moved into the frame below; afterwards its pages can no longer be
  // relied on.
  for (const auto& page : p.pages) labels_ << page.label;
  p.kiosk = kiosk;
  // Noted before the move in the next line, since a moved-from function no longer tells whether it
  // was set.
  const bool ownExit = !onExit;
  p.onExit = std::move(onExit);
  auto* col = new QVBoxLayout(this);
  col->setContentsMargins(0, 0, 0, 0);
  scaffold_ = new PresentationScaffold(std::move(p),
                                       presentation::presentationConfigOf(presentation::currentScoreboardConfig(c)),
                                       presentation::presentationServices(c), currentAppTheme(), l, this);
  presentation::followScoreboardConfig(c, scaffold_);
  col->addWidget(scaffold_);
  // Without an exit of its own the frame's close returns to where it was opened.
  if (ownExit)
    connect(scaffold_, &PresentationScaffold::closed, this, [this] {
      // popScreen is a replaceable function and may be empty; then closing the frame leaves this
      // page where it is.
      if (auto& pop = nav::screenHost().popScreen) pop(this);
    });
}

void EvaluationPresentationScreen::openHosted() {
  // The constructor sets the frame last but for its wiring, so a finished screen has one; opening
  // it is left until the host has taken the screen in.
  if (scaffold_) scaffold_->open();
}

}  // namespace kx::evaluation

#include "moc_evaluation_presentation_screen.cpp"
