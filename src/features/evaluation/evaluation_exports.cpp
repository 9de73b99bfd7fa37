/*
 * Translates the value of a chosen PDF menu entry into the name of a tournament action and runs
 * it, with the tournament's type deciding which values count. A value that does not belong to the
 * type does nothing.
 */
#include "features/evaluation/evaluation_exports.h"

#include "shared/navigation/tournament_routes.h"

namespace kx::evaluation {

void runEvaluationExport(QWidget* from, providers::ProviderContainer& c, const db::Tournament& t,
                         const QString& value) {
  // The return keeps championships away from the ladder lines at the end: "ranking" exists in both
  // sets and would otherwise run the ladder export as well.
  if (t.type == db::TournamentType::championship) {
    if (value == QLatin1String("ranking"))
      nav::runTournamentAction(QStringLiteral("championshipRankingPdf"), from, c, t);
    if (value == QLatin1String("groups")) nav::runTournamentAction(QStringLiteral("championshipGroupsPdf"), from, c, t);
    if (value == QLatin1String("bracket"))
      nav::runTournamentAction(QStringLiteral("championshipBracketPdf"), from, c, t);
    return;
  }
  if (t.type == db::TournamentType::mini || t.type == db::TournamentType::tournament) {
    if (value == QLatin1String("summary")) nav::runTournamentAction(QStringLiteral("turnierSummaryPdf"), from, c, t);
    return;
  }
  // Reached by every type not handled above, so bag tag tournaments use the ladder exports too.
  if (value == QLatin1String("pyramid")) nav::runTournamentAction(QStringLiteral("ladderPyramidPdf"), from, c, t);
  if (value == QLatin1String("ranking")) nav::runTournamentAction(QStringLiteral("ladderRankingPdf"), from, c, t);
  if (value == QLatin1String("trophies")) nav::runTournamentAction(QStringLiteral("ladderTrophiesPdf"), from, c, t);
  if (value == QLatin1String("history")) nav::runTournamentAction(QStringLiteral("ladderGamesPdf"), from, c, t);
}

}  // namespace kx::evaluation
