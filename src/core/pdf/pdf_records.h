#pragma once
// The records every PDF document is laid out from. Screens fill them in the
// user's language; the documents read nothing else (no database, no
// providers). "Photo" is the bytes of a JPEG or PNG image, or none.
#include <QByteArray>
#include <QColor>
#include <QHash>
#include <QString>
#include <QStringList>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "core/championship/player_stats.h"
#include "core/db/tables/tournaments.h"
#include "core/design/icon_glyph.h"
#include "core/pyramid/award.h"
#include "core/repositories/games_repository.h"
#include "core/repositories/ranking_repository.h"
#include "core/repositories/tournaments_repository.h"
#include "core/util/timestamp.h"
#include "l10n/text.h"

namespace kx {

using PdfPhoto = std::optional<QByteArray>;

// ---- delivery -------------------------------------------------------------

// How a finished document reaches the preview.
struct PdfDeliveryLabels {
  QString saveLabel;                 // title of the save dialog
  QString previewTitle;              // title of the preview
  Language language = Language::de;  // of the file name's label

  // "PDF speichern" / "PDF-Vorschau" and their English and French forms.
  static PdfDeliveryLabels standard(Language lang);
  // A document's label in its file name ("Zusammenfassung"), in the member's language.
  QString fileLabel(const Text& label) const { return label.in(language); }
};

// ---- pyramid ladder ---------------------------------------------------------

struct PdfExportLabels {
  QString pyramidTitle;
  QString rankingTitle;
  QString trophiesTitle;
  QString rowLabel;
  QString posLabel;
  QString playerLabel;
  QString gamesLabel;
  QString winsLabel;
  QString lossesLabel;
  QString pointsForLabel;
  QString pointsAgainstLabel;
  QString diffLabel;

  static PdfExportLabels forLanguage(Language lang);
};

struct PdfGamesHistoryLabels {
  QString title;
  QString dateLabel;
  QString challengerLabel;
  QString opponentLabel;
  QString resultLabel;
  QString notesLabel;

  static PdfGamesHistoryLabels forLanguage(Language lang);
};

// ---- club championship ------------------------------------------------------

struct PdfChampionshipLabels {
  QString rankingTitle;
  QString groupsTitle;
  QString posLabel;
  QString playerLabel;
  QString gamesLabel;
  QString winsLabel;
  QString diffLabel;
  QString pointsLabel;
  QString resultLabel;
  QString pointsForLabel;  // the groups' column, as the screen heads it

  static PdfChampionshipLabels forLanguage(Language lang);
};

struct PdfChampionshipRankingRow {
  QString name;
  int wins = 0;
  int pointsFor = 0;
  int pointsAgainst = 0;
  PdfPhoto photo;
};

struct PdfChampionshipStanding {
  QString name;
  int played = 0;
  int wins = 0;
  int diff = 0;
  int pointsFor = 0;
};

struct PdfChampionshipPairing {
  QString nameA;
  QString nameB;
  QString score;  // "13:7", or "—" while not played
};

struct PdfChampionshipGroup {
  QString title;
  std::vector<PdfChampionshipStanding> standings;
  std::vector<PdfChampionshipPairing> pairings;
};

struct PdfKnockoutPlayer {
  QString name;
  PdfPhoto photo;
};

// The points of the tie's playerA and playerB in one leg.
struct PdfKnockoutLeg {
  QString label;
  std::optional<int> scoreA;
  std::optional<int> scoreB;
};

struct PdfKnockoutTie {
  PdfKnockoutPlayer playerA;
  PdfKnockoutPlayer playerB;
  std::vector<PdfKnockoutLeg> legs;
  std::optional<int> winner;  // 0 playerA, 1 playerB, none while undecided
  int aggregateA = 0;
  int aggregateB = 0;
};

struct PdfKnockoutRound {
  QString label;
  std::vector<PdfKnockoutTie> ties;
};

struct PdfSummaryStat {
  QString label;
  QString value;
};

struct PdfSummaryAward {
  QString title;
  QString name;
  QString value;
  PdfPhoto photo;
};

// ---- tournament documents ---------------------------------------------------

struct TournamentDocsLabels {
  QString title;
  QString organizer;
  QString location;
  QString contents;
  QString scoringRules;
  QString explanations;
  QString registrationList;
  QString teamCards;
  QString name;
  QString teamName;
  QString club;
  QString present;
  QString court;
  QString result;
  QString player;
  QString round;
  QString team;

  static TournamentDocsLabels forLanguage(Language lang);
};

struct TournamentDocsSelection {
  bool coverSheet = true;
  bool scoringRules = true;
  bool registrationList = true;
  bool teamCards = true;
  int registrationRows = 34;  // 1..200
  int cardCount = 8;          // 1..50
};

struct TournamentDocsCardEntry {
  QString heading;               // printed trimmed, "—" when empty
  std::optional<QString> teamA;  // pre-printed in the A column; none or blank leaves it empty
};

// ---- attendance and player lists -------------------------------------------

struct AttendanceListLabels {
  QString title;
  QString directors;
  QString name;
  QString date;
  QString preferredTeam;
  QString comment;
  QString present;
  QString fee;
  QString noTeam;
  QString team;
  QString players;
  QString teamCard;

  static AttendanceListLabels forLanguage(Language lang);
};

struct PdfPlayersLabels {
  QString title;
  QString name;
  QString email;
  QString phone;
  QString countLine;  // the caller's count text

  // Everything but the count line.
  static PdfPlayersLabels forLanguage(Language lang, const QString& countLine = {});
};

struct PdfPlayerRow {
  QString name;
  QString info;
  QString email;
  QString phone;
};

// ---- helper roster and events -----------------------------------------------

struct PdfHelperGridCell {
  QString time;      // "09:00–11:00"
  QString location;  // empty when none
  QStringList helpers;
};

struct PdfHelperGridColumn {
  QString title;
  std::vector<PdfHelperGridCell> cells;
};

struct PdfHelperGridDay {
  QString dayLabel;
  std::vector<PdfHelperGridColumn> columns;
};

struct PdfHelperTimetableLabels {
  QString title;

  static PdfHelperTimetableLabels forLanguage(Language lang);
};

struct PdfHelperListRow {
  QString time;
  QString task;
  QString location;
  QStringList helpers;
};

struct PdfHelperListGroup {
  QString dayLabel;
  std::vector<PdfHelperListRow> rows;
};

struct PdfHelperListLabels {
  QString title;
  QString time;
  QString task;
  QString location;
  QString helpers;

  static PdfHelperListLabels forLanguage(Language lang);
};

struct PdfEventParticipantGroup {
  QString heading;
  QStringList names;
};

// ---- team tournaments ---------------------------------------------------------

struct PdfTurnierLabels {
  QString title;
  QString standingsHeading;
  QString statisticsHeading;
  QString awardsHeading;
  QString positionLabel;
  QString playerLabel;
  QString gamesLabel;
  QString winsLabel;
  QString diffLabel;
  QString pointsForLabel;

  static PdfTurnierLabels forLanguage(Language lang);
};

struct PdfTurnierStanding {
  int rank = 0;  // 1 to 3 are medal rows
  QString name;
  int games = 0;
  int wins = 0;
  int diff = 0;
  int pointsFor = 0;
  std::vector<QByteArray> avatars;  // the first two are shown
  QStringList tieBreaks;            // one value per tie-break column of the summary
};

struct PdfTurnierAward {
  QString title;
  QString winner;
  QString value;
  QColor color;
  IconGlyph icon;
  std::vector<QByteArray> avatars;
};

struct PdfTurnierHistoryMatch {
  QString teamA;
  std::optional<QString> teamB;  // none for a bye
  QString score;                 // "13:7"
  std::optional<bool> teamAWon;  // none while undecided
  std::vector<QByteArray> avatarsA;
  std::vector<QByteArray> avatarsB;
};

struct PdfTurnierHistoryRound {
  QString heading;
  std::vector<PdfTurnierHistoryMatch> matches;
};

struct PdfRoundLogSection {
  QString heading;
  QStringList messages;
};

struct TurnierWinLossGroup {
  QString heading;  // "2 Siege · 1 Niederlagen"
  QStringList teams;
};

struct TurnierWinLossRound {
  QString heading;
  std::vector<TurnierWinLossGroup> groups;
};

struct TurnierRoundPairing {
  QString teamA;
  std::optional<QString> teamB;  // none for a bye
  std::optional<int> scoreA;
  std::optional<int> scoreB;
  std::optional<QString> lane;
  std::optional<Timestamp> playedAt;
  std::optional<Timestamp> changedAt;
};

struct TurnierRoundInfo {
  int roundNo = 0;
  QString heading;
  QStringList logMessages;
  std::vector<TurnierRoundPairing> pairings;
  bool manualPairing = false;
};

struct RoundInfoLabels {
  QString title;
  QString drawHeading;
  QString pairingsHeading;
  QString manualPairingLabel;
  QString byeLabel;
  QString recordedLabel;
  QString changedLabel;
  QString openLabel;

  static RoundInfoLabels forLanguage(Language lang);
};

// ---- club challenges ----------------------------------------------------------

struct PdfChallengeRow {
  int rank = 0;  // 0 for a player without place
  QString name;
  QString result;
  int points = 0;
};

struct PdfChallengeReportSection {
  QString title;
  QString subtitle;
  QStringList awards;
  std::vector<PdfChallengeRow> rows;
};

struct PdfCertificatePlace {
  QString name;
  QString points;  // "12 Punkte"
  int rank = 1;
};

}  // namespace kx
