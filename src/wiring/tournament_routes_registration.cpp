// The tournament views, tools and actions and the player views one area
// shows inside another's screens (see shared/navigation/tournament_routes.h).
#include "wiring/tournament_routes_registration.h"

#include "features/championship/championship_bracket_view.h"
#include "features/championship/championship_pdf.h"
#include "features/championship/championship_view.h"
#include "features/championship/history_view.h"
#include "features/championship/ranking_view.h"
#include "features/championship/trophies_view.h"
#include "features/club_challenges/challenge_reward_views.h"
#include "features/club_challenges/player_season_honors.h"
#include "features/games/tournament_print_menu.h"
#include "features/games/tournament_toolbar_actions.h"
#include "features/helpers/helper_view.h"
#include "features/tournaments/tournament_docs.h"
#include "features/turnier/registration_prints.h"
#include "features/turnier/turnier_registration_view.h"
#include "features/turnier_results/standings_views.h"
#include "features/turnier_results/turnier_awards.h"
#include "features/turnier_results/turnier_bracket_view.h"
#include "features/turnier_results/turnier_games_view.h"
#include "features/turnier_results/turnier_pdf.h"
#include "features/turnier_results/turnier_presentation_screen.h"
#include "features/turnier_results/turnier_summary_view.h"
#include "features/turnier_results/win_loss.h"
#include "features/turnier_run/turnier_view.h"
#include "l10n/texts/evaluation_texts.h"
#include "shared/navigation/tournament_routes.h"
#include "shared/widgets/kit.h"

namespace kx::wiring {

namespace {
using C = providers::ProviderContainer;

// Registers View under `name` with a factory that calls its constructor with container, id and
// parent. It fits only views that take exactly these three in this order; a view with further
// arguments before the parent needs a lambda of its own, as below.
template <class View>
void view(const char* name) {
  nav::registerTournamentView(QString::fromLatin1(name), [](C& c, const QString& id, QWidget* parent) -> QWidget* {
    return new View(c, id, parent);
  });
}
}  // namespace

// registerWithKit calls this inside the initializer of a static, after the system table has passed
// its check. If something here throws, that static stays uninitialized and the next
// registerWithKit call runs all the registrations again from the start. The names are plain
// strings that the compiler does not compare with the types: renaming a class leaves its key as it
// was, and a key changed here must also change wherever it is looked up.
void registerTournamentRoutes() {
  view<championship::ChampionshipRankingView>("ChampionshipRankingView");
  view<championship::ChampionshipBracketView>("ChampionshipBracketView");
  view<championship::ChampionshipHistoryView>("ChampionshipHistoryView");
  view<championship::ChampionshipTrophiesView>("ChampionshipTrophiesView");
  view<championship::ChampionshipView>("ChampionshipView");
  view<turnierrun::TurnierView>("TurnierView");
  view<helpers::HelperView>("HelperView");
  view<turnierresults::TurnierGamesView>("TurnierGamesView");
  view<turnierresults::TurnierTrophiesView>("TurnierTrophiesView");
  view<turnierresults::TurnierAwardsBoard>("TurnierAwardsBoard");
  view<turnierresults::TurnierSummaryView>("TurnierSummaryView");
  view<turnierresults::WinLossGroupsScreen>("WinLossGroupsScreen");
  // The parent comes fourth in this constructor, after a bool, so view<>() would pass it in the
  // bool's place.
  nav::registerTournamentView(QStringLiteral("TurnierBracketView"),
                              [](C& c, const QString& id, QWidget* parent) -> QWidget* {
                                return new turnierresults::TurnierBracketView(c, id, false, parent);
                              });
  // Two fixed arguments stand before the parent here, so this one cannot go through view<>()
  // either.
  nav::registerTournamentView(QStringLiteral("TurnierPresentationScreen"),
                              [](C& c, const QString& id, QWidget* parent) -> QWidget* {
                                return new turnierresults::TurnierPresentationScreen(c, id, false, {}, parent);
                              });
  // The team and the player standings (the supermêlée's).
  nav::registerTournamentView(QStringLiteral("TurnierStandingsView"), [](C& c, const QString& id, QWidget* parent) {
    // Both standings keys lead to makeStandingsView and differ only in the third argument: false
    // gives the team table, true the player table registered next.
    return turnierresults::makeStandingsView(c, id, false, {}, parent);
  });
  nav::registerTournamentView(QStringLiteral("TurnierPlayerStandingsView"),
                              [](C& c, const QString& id, QWidget* parent) {
                                return turnierresults::makeStandingsView(c, id, true, {}, parent);
                              });

  // The empty third argument is the callback that registerTurnierRegistrationScreens fills with
  // `started`. A view opened through this route gets no such callback, and no draw animation is
  // set on it here.
  nav::registerTournamentView(QStringLiteral("TurnierRegistrationView"),
                              [](C& c, const QString& id, QWidget* parent) -> QWidget* {
                                return new TurnierRegistrationView(c, id, {}, parent);
                              });

  // A tool is built from the whole tournament record, while the views above get only its id and
  // load what they need themselves.
  nav::registerTournamentTool(QStringLiteral("TournamentPrintMenu"),
                              [](C& c, const db::Tournament& t, QWidget* parent) -> QWidget* {
                                return new games::TournamentPrintMenu(c, t, parent);
                              });

  // An action gives back no widget: it is called with the widget it was started from, the
  // container and the tournament. Functions that already take these three are registered directly,
  // the others through a small lambda that adapts the arguments.
  nav::registerTournamentAction(QStringLiteral("tournamentDocsPdf"), printTournamentDocs);
  nav::registerTournamentAction(QStringLiteral("attendanceListPdf"), printTournamentAttendanceList);
  // The tips do not depend on a tournament, so the record is dropped.
  nav::registerTournamentAction(QStringLiteral("firstTournamentTipsPdf"),
                                [](QWidget* from, C& c, const db::Tournament&) { printFirstTournamentTips(from, c); });
  // The summary and the history export take the id, not the record, hence the wrappers.
  nav::registerTournamentAction(QStringLiteral("turnierSummaryPdf"), [](QWidget* from, C& c, const db::Tournament& t) {
    turnierresults::exportTurnierSummary(from, c, t.id);
  });
  nav::registerTournamentAction(QStringLiteral("turnierHistoryPdf"), [](QWidget* from, C& c, const db::Tournament& t) {
    turnierresults::exportTurnierHistory(from, c, t.id);
  });
  nav::registerTournamentAction(QStringLiteral("championshipRankingPdf"), ChampionshipPdf::exportParticipantRanking);
  nav::registerTournamentAction(QStringLiteral("championshipGroupsPdf"), ChampionshipPdf::exportGroups);
  nav::registerTournamentAction(QStringLiteral("championshipBracketPdf"), ChampionshipPdf::exportBracketTree);
  nav::registerTournamentAction(QStringLiteral("ladderPyramidPdf"), games::exportTournamentPyramid);
  nav::registerTournamentAction(QStringLiteral("ladderRankingPdf"), games::exportTournamentRanking);
  nav::registerTournamentAction(QStringLiteral("ladderTrophiesPdf"), games::exportTournamentTrophies);
  nav::registerTournamentAction(QStringLiteral("ladderGamesPdf"), games::exportTournamentGames);
  // The undo functions share the table with the exports because they are called with the same
  // three arguments.
  nav::registerTournamentAction(QStringLiteral("championshipUndoDraw"), games::adminUndoChampionshipDraw);
  nav::registerTournamentAction(QStringLiteral("championshipUndoStage"), games::adminUndoChampionshipStage);

  // The club challenge rewards in the evaluation's player details.
  nav::registerPlayerView(
      QStringLiteral("BadgeShowcase"), [](C& c, const QString& playerId, QWidget* parent) -> QWidget* {
        // Player views receive a player's id, not a tournament's. The showcase takes its title
        // between the id and the parent, so it is supplied here and the embedding screen need not
        // know it.
        return new clubchallenges::BadgeShowcase(c, playerId, kit::LiveText(texts::evaluation::awardsTitle), parent);
      });
  // The constructor has the three-argument shape of view<>(), but that template fills the table of
  // tournament views, so a player view has to be registered by hand.
  nav::registerPlayerView(QStringLiteral("PlayerSeasonHonors"),
                          [](C& c, const QString& playerId, QWidget* parent) -> QWidget* {
                            return new PlayerSeasonHonors(c, playerId, parent);
                          });
}

}  // namespace kx::wiring
