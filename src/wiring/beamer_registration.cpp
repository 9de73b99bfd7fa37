/*
 * Offers the projector's views in two ways. registerBeamerScreens ties the control dialog's screen
 * name to one container, whereas registerPresentations stores no container: its factories receive
 * one, with the tournament and an exit callback, when a view is made. Each of these factories
 * passes the exit callback on to its view.
 */
#include "wiring/beamer_registration.h"

#include "features/beamer/scoreboard_control_dialog.h"
#include "features/championship/presentation_screen.h"
#include "features/evaluation/evaluation_presentation_screen.h"
#include "features/turnier_results/closing_ceremony.h"
#include "features/turnier_results/results_data.h"
#include "features/turnier_results/turnier_presentation_screen.h"
#include "features/turnier_results/turnier_ranking.h"
#include "l10n/app_localizations.h"
#include "l10n/texts/scoreboard_texts.h"
#include "shared/navigation/screen_host.h"
#include "shared/presentation/hosted_presentation.h"
#include "shared/presentation/presentation_support.h"

namespace kx::wiring {

// The factory runs later and keeps only a pointer, so the container has to outlive the
// registration.
void registerBeamerScreens(providers::ProviderContainer& c) {
  providers::ProviderContainer* container = &c;
  nav::registerScreen(QStringLiteral("ScoreboardControlDialog"),
                      [container]() -> QWidget* { return new beamer::ScoreboardControlDialog(*container, nullptr); });
}

namespace {
using C = providers::ProviderContainer;

// The final order's names, "—" for a team without one.
QStringList rankingNames(const turnierresults::ResultsWatch& w) {
  QStringList out;
  // Trimming serves the test alone: "Anna", "  ", "Ben" becomes "Anna", "—", "Ben", so each team
  // keeps its place, and a name with outer spaces is passed on unchanged.
  for (const auto& e : turnierresults::resolveTurnierRanking(w.data()))
    out << (e.name.trimmed().isEmpty() ? QStringLiteral("—") : e.name);
  return out;
}
}  // namespace

// What the projector's scoreboard mode shows of each tournament, and the
// scoreboard control dialog.
void registerPresentations() {
  using namespace presentation;
  registerScoreboardControl([](QWidget* over, C& c) { beamer::showScoreboardControlDialog(over, c); });
  registerHostedPresentation(HostedKind::championship,
                             [](C& c, const db::Tournament& t, std::function<void()> exit) -> QWidget* {
                               return new championship::ChampionshipPresentationScreen(c, t.id, true, std::move(exit));
                             });
  registerHostedPresentation(HostedKind::turnier,
                             [](C& c, const db::Tournament& t, std::function<void()> exit) -> QWidget* {
                               return new turnierresults::TurnierPresentationScreen(c, t.id, true, std::move(exit));
                             });
  registerHostedPresentation(
      HostedKind::evaluation, [](C& c, const db::Tournament& t, std::function<void()> exit) -> QWidget* {
        return new evaluation::EvaluationPresentationScreen(c, t.id, t.type == 3, true, std::move(exit));
      });
  // The closing ceremony keeps its names up to date with the final order; the
  // watch lives as long as the view.
  registerHostedPresentation(
      HostedKind::closingCeremony, [](C& c, const db::Tournament& t, std::function<void()> exit) -> QWidget* {
        const auto& l =
            AppLocalizations::isInstalled() ? AppLocalizations::of() : AppLocalizations::forLanguage(Language::de);
        // Made before the view because the view's constructor needs the first names. It has no
        // parent until setParent below hands it to the view, which then deletes it.
        auto* watch = new turnierresults::ResultsWatch(c, t.id);
        auto* view = new turnierresults::ClosingCeremonyView(rankingNames(*watch),
                                                             l(texts::scoreboardDisplay::farewell), std::move(exit));
        watch->setParent(view);
        // With view as the context the connection ends with it, so the lambda never runs on a view
        // that has gone.
        QObject::connect(watch, &turnierresults::ResultsWatch::changed, view,
                         [watch, view] { view->setNames(rankingNames(*watch)); });
        return view;
      });
}

}  // namespace kx::wiring
