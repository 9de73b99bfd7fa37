#pragma once
// Every PDF document of the application, laid out from its records alone:
// records in, bytes out. Pure of any screen: PdfExportService (shared/pdf)
// takes the same arguments, prefetches photos and shows the result.
//
// Each builder may run on a worker thread once the fonts are loaded
// (PdfFrame::theme() on the UI thread); photo bytes come in the records or,
// for the pyramid documents, in a map by player id.
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

#include "core/pdf/pdf_layout_report.h"
#include "core/pdf/pdf_records.h"

namespace kx {

class PlayerPhotoStorage;

// ---- arguments of each document ---------------------------------------------

struct PdfRankingArgs {
  PdfDeliveryLabels delivery;
  QString locale;
  db::Tournament tournament;
  PdfExportLabels labels;
  std::vector<TournamentWithPlayer> participants;
  StatsMap stats;
};

struct PdfPyramidArgs {
  PdfDeliveryLabels delivery;
  QString locale;
  db::Tournament tournament;
  PdfExportLabels labels;
  std::vector<TournamentWithPlayer> participants;
  // Where stored photos are prefetched from; without it only inline photos show.
  PlayerPhotoStorage* photoStorage = nullptr;
};

struct PdfTrophiesArgs {
  PdfDeliveryLabels delivery;
  QString locale;
  db::Tournament tournament;
  PdfExportLabels labels;
  std::vector<Award> awards;
  PlayerPhotoStorage* photoStorage = nullptr;
};

struct PdfGamesHistoryArgs {
  PdfDeliveryLabels delivery;
  QString locale;
  db::Tournament tournament;
  PdfGamesHistoryLabels labels;
  std::vector<GameWithPlayers> games;
};

struct PdfChampionshipRankingArgs {
  PdfDeliveryLabels delivery;
  QString locale;
  db::Tournament tournament;
  PdfChampionshipLabels labels;
  std::vector<PdfChampionshipRankingRow> rows;
};

struct PdfChampionshipGroupsArgs {
  PdfDeliveryLabels delivery;
  QString locale;
  db::Tournament tournament;
  PdfChampionshipLabels labels;
  std::vector<PdfChampionshipGroup> groups;
};

struct PdfChampionshipRoundsArgs {
  PdfDeliveryLabels delivery;
  QString locale;
  db::Tournament tournament;
  QString title;  // also the file label
  QString aggregateLabel;
  std::vector<PdfKnockoutRound> rounds;
};

struct PdfChampionshipBracketTreeArgs {
  PdfDeliveryLabels delivery;
  QString locale;
  db::Tournament tournament;
  QString title;  // also the file label
  std::vector<PdfKnockoutRound> rounds;
};

struct PdfChampionshipSummaryArgs {
  PdfDeliveryLabels delivery;
  QString locale;
  db::Tournament tournament;
  QString title;
  QString awardsHeading;
  std::vector<PdfSummaryAward> awards;
  QString statisticsHeading;
  std::vector<PdfSummaryStat> stats;
};

struct TournamentDocumentsArgs {
  PdfDeliveryLabels delivery;
  QString locale;
  db::Tournament tournament;
  TournamentDocsLabels labels;
  std::optional<QString> venueName;
  PdfPhoto organizerLogo;
  QString organizerName;
  int rounds = 6;                                         // rows per team card, 1..20
  std::vector<std::pair<QString, QString>> explanations;  // term, explanation
  std::vector<std::pair<QString, QString>> rules;         // label, value
  std::vector<TournamentDocsCardEntry> cardEntries;
  TournamentDocsSelection selection;
};

struct AttendanceListArgs {
  PdfDeliveryLabels delivery;
  QString locale;
  db::Tournament tournament;
  AttendanceListLabels labels;
  QStringList directors;
  bool grouped = false;   // fixed teams: one row per player, grouped by team
  bool teamRows = false;  // one row per team (only when grouped)
  PdfPhoto organizerLogo;
  QString organizerName;
  std::vector<TournamentWithPlayer> participants;
  QHash<QString, QString> teamNames;  // team id -> trimmed name; blank names absent
  QHash<QString, int64_t> teamNumbers;
};

struct PdfPlayersArgs {
  PdfDeliveryLabels delivery;
  QString locale;
  PdfPlayersLabels labels;
  std::vector<PdfPlayerRow> rows;
};

struct PdfHelperGridArgs {
  PdfDeliveryLabels delivery;
  QString locale;
  db::Tournament tournament;
  PdfHelperTimetableLabels labels;
  std::vector<PdfHelperGridDay> days;
};

struct PdfHelperListArgs {
  PdfDeliveryLabels delivery;
  QString locale;
  db::Tournament tournament;
  PdfHelperListLabels labels;
  std::vector<PdfHelperListGroup> groups;
};

struct PdfEventParticipantsArgs {
  PdfDeliveryLabels delivery;
  QString locale;
  QString title;  // also the file name
  QString subtitle;
  QString nameLabel;
  QString checkLabel;
  bool withCheckBoxes = false;
  std::vector<PdfEventParticipantGroup> groups;
};

struct PdfChallengeReportArgs {
  PdfDeliveryLabels delivery;
  QString locale;
  QString title;
  // What the file is named after (the challenge's or the season's own name;
  // the title when empty), and whether the report is of a whole season.
  QString fileSubject;
  bool season = false;
  QString awardsHeading;
  QStringList columns;  // rank, name, result, points
  std::vector<PdfChallengeReportSection> sections;
};

struct PdfChallengeCertificateArgs {
  PdfDeliveryLabels delivery;
  QString locale;
  QString title;  // the challenge, also the file name
  QString heading;
  QString clubName;
  std::vector<PdfCertificatePlace> winners;  // one page each
};

struct PdfTurnierSummaryArgs {
  PdfDeliveryLabels delivery;
  QString locale;
  db::Tournament tournament;
  PdfTurnierLabels labels;
  std::vector<PdfTurnierStanding> standings;
  // The columns that decided the order among equal wins (Buchholz and the
  // like), printed after the wins in the order they were applied.
  QStringList tieBreakLabels;
  std::vector<PdfSummaryStat> stats;
  std::vector<PdfTurnierAward> awards;
};

struct PdfTurnierHistoryArgs {
  PdfDeliveryLabels delivery;
  QString locale;
  db::Tournament tournament;
  QString title;
  QString byeLabel;
  std::vector<PdfTurnierHistoryRound> rounds;
  QString logTitle;
  std::vector<PdfRoundLogSection> logSections;
};

struct PdfWinLossArgs {
  PdfDeliveryLabels delivery;
  db::Tournament tournament;
  QString title;  // also the file label
  std::vector<TurnierWinLossRound> rounds;
};

struct PdfRoundInfoArgs {
  PdfDeliveryLabels delivery;
  QString locale;
  db::Tournament tournament;
  RoundInfoLabels labels;
  std::vector<TurnierRoundInfo> rounds;
};

struct PdfFirstTournamentTipsArgs {
  PdfDeliveryLabels delivery;
  QString title;  // also the file name
  PdfPhoto logo;  // the organisation's
  QString organizationName;
};

// ---- a finished document --------------------------------------------------------

struct PdfDocument {
  QByteArray bytes;
  QString fileName;  // the suggested name, ".pdf" included
  int pageCount = 0;
  PdfLayoutReport report;  // the placed boxes, for checks
};

// Player id -> photo bytes, resolved before layout.
using PdfPhotoMap = QHash<QString, QByteArray>;

// Each builder throws what the layout raises: ArgumentError for a document
// that would have no page (no section, no place, no round), the font loader's
// error when the embedded fonts cannot be installed.
class PdfDocuments {
 public:
  PdfDocuments() = delete;

  static PdfDocument ranking(const PdfRankingArgs& a);
  static PdfDocument pyramid(const PdfPyramidArgs& a, const PdfPhotoMap& photos);
  static PdfDocument trophies(const PdfTrophiesArgs& a, const PdfPhotoMap& photos);
  static PdfDocument gamesHistory(const PdfGamesHistoryArgs& a);
  static PdfDocument championshipRanking(const PdfChampionshipRankingArgs& a);
  static PdfDocument championshipGroups(const PdfChampionshipGroupsArgs& a);
  static PdfDocument championshipRounds(const PdfChampionshipRoundsArgs& a);
  static PdfDocument championshipBracketTree(const PdfChampionshipBracketTreeArgs& a);
  static PdfDocument championshipSummary(const PdfChampionshipSummaryArgs& a);
  static PdfDocument tournamentDocuments(const TournamentDocumentsArgs& a);
  static PdfDocument attendanceList(const AttendanceListArgs& a);
  static PdfDocument players(const PdfPlayersArgs& a);
  static PdfDocument helperGrid(const PdfHelperGridArgs& a);
  static PdfDocument helperList(const PdfHelperListArgs& a);
  static PdfDocument eventParticipants(const PdfEventParticipantsArgs& a);
  static PdfDocument challengeReport(const PdfChallengeReportArgs& a);
  static PdfDocument challengeCertificate(const PdfChallengeCertificateArgs& a);
  static PdfDocument turnierSummary(const PdfTurnierSummaryArgs& a);
  static PdfDocument turnierHistory(const PdfTurnierHistoryArgs& a);
  static PdfDocument winLoss(const PdfWinLossArgs& a);
  static PdfDocument roundInfo(const PdfRoundInfoArgs& a);
  static PdfDocument firstTournamentTips(const PdfFirstTournamentTipsArgs& a);
};

}  // namespace kx
