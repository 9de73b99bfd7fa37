/*
 * Fills the label records of the PDF documents with the texts of one language. Each factory looks
 * up its texts with in(l) and returns them as a braced list, which is matched to the fields in
 * pdf_records.h by position and not by name. The order here must therefore follow the declaration:
 * two swapped QString entries still compile but print under the wrong heading.
 */
#include "core/pdf/pdf_records.h"

#include "l10n/texts/pdf_texts.h"

namespace kx {

namespace px = texts::pdf;

// The language is stored next to the two finished texts because fileLabel translates a document's
// label later.
PdfDeliveryLabels PdfDeliveryLabels::standard(Language l) { return {px::saveLabel.in(l), px::previewTitle.in(l), l}; }

// Wins and losses take the short forms here, while the championship and team tournament records
// take the full winsLabel.
PdfExportLabels PdfExportLabels::forLanguage(Language l) {
  return {px::pyramidTitle.in(l),     px::rankingTitle.in(l),   px::trophiesTitle.in(l),      px::rowLabel.in(l),
          px::posLabel.in(l),         px::playerLabel.in(l),    px::gamesLabel.in(l),         px::winsShortLabel.in(l),
          px::lossesShortLabel.in(l), px::pointsForLabel.in(l), px::pointsAgainstLabel.in(l), px::diffLabel.in(l)};
}

PdfGamesHistoryLabels PdfGamesHistoryLabels::forLanguage(Language l) {
  return {px::historyTitle.in(l),  px::dateLabel.in(l),   px::challengerLabel.in(l),
          px::opponentLabel.in(l), px::resultLabel.in(l), px::notesLabel.in(l)};
}

// The points-for label stands last, apart from pointsLabel, as in the struct.
PdfChampionshipLabels PdfChampionshipLabels::forLanguage(Language l) {
  return {px::championshipRankingTitle.in(l),
          px::groupsTitle.in(l),
          px::posLabel.in(l),
          px::playerLabel.in(l),
          px::gamesLabel.in(l),
          px::winsLabel.in(l),
          px::diffLabel.in(l),
          px::pointsLabel.in(l),
          px::resultLabel.in(l),
          px::pointsForLabel.in(l)};
}

TournamentDocsLabels TournamentDocsLabels::forLanguage(Language l) {
  return {px::docsTitle.in(l),
          px::organizer.in(l),
          px::location.in(l),
          px::contents.in(l),
          px::scoringRules.in(l),
          px::explanations.in(l),
          px::registrationList.in(l),
          px::teamCards.in(l),
          px::name.in(l),
          px::teamName.in(l),
          px::club.in(l),
          px::present.in(l),
          px::court.in(l),
          px::resultLabel.in(l),
          px::player.in(l),
          px::round.in(l),
          px::team.in(l)};
}

// The title is the same text as the registration list entry in TournamentDocsLabels, so changing
// it alters both. The presence column takes the short form.
AttendanceListLabels AttendanceListLabels::forLanguage(Language l) {
  return {px::registrationList.in(l), px::directors.in(l), px::name.in(l),         px::dateLabel.in(l),
          px::preferredTeam.in(l),    px::comment.in(l),   px::presentShort.in(l), px::fee.in(l),
          px::noTeam.in(l),           px::team.in(l),      px::players.in(l),      px::teamCard.in(l)};
}

// The count line is passed through as given, since it depends on the caller's number of players
// and not just on the language.
PdfPlayersLabels PdfPlayersLabels::forLanguage(Language l, const QString& countLine) {
  return {px::players.in(l), px::name.in(l), px::email.in(l), px::phone.in(l), countLine};
}

PdfHelperTimetableLabels PdfHelperTimetableLabels::forLanguage(Language l) { return {px::helperPlan.in(l)}; }

// Shares its title text with the timetable above, so both forms of the helper plan carry the same
// heading.
PdfHelperListLabels PdfHelperListLabels::forLanguage(Language l) {
  return {px::helperPlan.in(l), px::time.in(l), px::task.in(l), px::location.in(l), px::helpers.in(l)};
}

PdfTurnierLabels PdfTurnierLabels::forLanguage(Language l) {
  return {px::turnierSummaryTitle.in(l), px::standingsHeading.in(l), px::statisticsHeading.in(l),
          px::awardsHeading.in(l),       px::posLabel.in(l),         px::playerLabel.in(l),
          px::gamesLabel.in(l),          px::winsLabel.in(l),        px::diffLabel.in(l),
          px::pointsForLabel.in(l)};
}

// The last three texts name the states of a pairing: recorded, changed and open.
RoundInfoLabels RoundInfoLabels::forLanguage(Language l) {
  return {px::roundInfoTitle.in(l), px::drawHeading.in(l), px::pairingsHeading.in(l),
          px::manualPairing.in(l),  px::bye.in(l),         px::recorded.in(l),
          px::changed.in(l),        px::open.in(l)};
}

}  // namespace kx
