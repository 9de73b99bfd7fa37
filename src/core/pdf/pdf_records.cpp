#include "core/pdf/pdf_records.h"

#include "l10n/texts/pdf_texts.h"

namespace kx {

namespace t = texts::pdf;

PdfDeliveryLabels PdfDeliveryLabels::standard(Language l) { return {t::saveLabel.in(l), t::previewTitle.in(l), l}; }

PdfExportLabels PdfExportLabels::forLanguage(Language l) {
  return {t::pyramidTitle.in(l),     t::rankingTitle.in(l),       t::trophiesTitle.in(l),
          t::rowLabel.in(l),         t::posLabel.in(l),           t::playerLabel.in(l),
          t::gamesLabel.in(l),       t::winsShortLabel.in(l),     t::lossesShortLabel.in(l),
          t::pointsForLabel.in(l),   t::pointsAgainstLabel.in(l), t::diffLabel.in(l)};
}

PdfGamesHistoryLabels PdfGamesHistoryLabels::forLanguage(Language l) {
  return {t::historyTitle.in(l),  t::dateLabel.in(l),   t::challengerLabel.in(l),
          t::opponentLabel.in(l), t::resultLabel.in(l), t::notesLabel.in(l)};
}

PdfChampionshipLabels PdfChampionshipLabels::forLanguage(Language l) {
  return {t::championshipRankingTitle.in(l), t::groupsTitle.in(l), t::posLabel.in(l),
          t::playerLabel.in(l),              t::gamesLabel.in(l),  t::winsLabel.in(l),
          t::diffLabel.in(l),                t::pointsLabel.in(l), t::resultLabel.in(l),
          t::pointsForLabel.in(l)};
}

TournamentDocsLabels TournamentDocsLabels::forLanguage(Language l) {
  return {t::docsTitle.in(l),    t::organizer.in(l),        t::location.in(l),  t::contents.in(l),
          t::scoringRules.in(l), t::explanations.in(l),     t::registrationList.in(l),
          t::teamCards.in(l),    t::name.in(l),             t::teamName.in(l),  t::club.in(l),
          t::present.in(l),      t::court.in(l),            t::resultLabel.in(l),
          t::player.in(l),       t::round.in(l),            t::team.in(l)};
}

AttendanceListLabels AttendanceListLabels::forLanguage(Language l) {
  return {t::registrationList.in(l), t::directors.in(l), t::name.in(l),    t::dateLabel.in(l),
          t::preferredTeam.in(l),    t::comment.in(l),   t::presentShort.in(l), t::fee.in(l),
          t::noTeam.in(l),           t::team.in(l),      t::players.in(l), t::teamCard.in(l)};
}

PdfPlayersLabels PdfPlayersLabels::forLanguage(Language l, const QString& countLine) {
  return {t::players.in(l), t::name.in(l), t::email.in(l), t::phone.in(l), countLine};
}

PdfHelperTimetableLabels PdfHelperTimetableLabels::forLanguage(Language l) { return {t::helperPlan.in(l)}; }

PdfHelperListLabels PdfHelperListLabels::forLanguage(Language l) {
  return {t::helperPlan.in(l), t::time.in(l), t::task.in(l), t::location.in(l), t::helpers.in(l)};
}

PdfTurnierLabels PdfTurnierLabels::forLanguage(Language l) {
  return {t::turnierSummaryTitle.in(l), t::standingsHeading.in(l), t::statisticsHeading.in(l),
          t::awardsHeading.in(l),       t::posLabel.in(l),         t::playerLabel.in(l),
          t::gamesLabel.in(l),          t::winsLabel.in(l),        t::diffLabel.in(l),
          t::pointsForLabel.in(l)};
}

RoundInfoLabels RoundInfoLabels::forLanguage(Language l) {
  return {t::roundInfoTitle.in(l), t::drawHeading.in(l), t::pairingsHeading.in(l), t::manualPairing.in(l),
          t::bye.in(l),            t::recorded.in(l),    t::changed.in(l),         t::open.in(l)};
}

}  // namespace kx
