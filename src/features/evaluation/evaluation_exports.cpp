#include "features/evaluation/evaluation_exports.h"

#include "features/championship/championship_pdf.h"
#include "features/games/tournament_toolbar_actions.h"
#include "features/turnier_results/turnier_pdf.h"

namespace kx::evaluation {

void runEvaluationExport(QWidget* from, providers::ProviderContainer& c, const db::Tournament& t, const QString& value) {
  if (t.type == db::TournamentType::championship) {
    if (value == QLatin1String("ranking")) ChampionshipPdf::exportParticipantRanking(from, c, t);
    if (value == QLatin1String("groups")) ChampionshipPdf::exportGroups(from, c, t);
    if (value == QLatin1String("bracket")) ChampionshipPdf::exportBracketTree(from, c, t);
    return;
  }
  if (t.type == db::TournamentType::mini || t.type == db::TournamentType::tournament) {
    if (value == QLatin1String("summary")) turnierresults::exportTurnierSummary(from, c, t.id);
    return;
  }
  if (value == QLatin1String("pyramid")) games::exportTournamentPyramid(from, c, t);
  if (value == QLatin1String("ranking")) games::exportTournamentRanking(from, c, t);
  if (value == QLatin1String("trophies")) games::exportTournamentTrophies(from, c, t);
  if (value == QLatin1String("history")) games::exportTournamentGames(from, c, t);
}

}  // namespace kx::evaluation
