#pragma once
// The one service that turns a screen's records into a PDF and shows it: each
// export lays its document out (PdfDocuments), opens the preview above the
// calling screen and finishes when the user has closed it, so a busy flag
// held around the returned future lasts until then.
//
// Failures are not caught: the future carries them, and the caller shows its
// failure text followed by the error ("PDF-Export fehlgeschlagen: " ...).
// When the calling screen is gone before the document is ready, nothing is
// shown and the future simply finishes.
//
//   whenFinished(PdfExportService::exportPlayers(this, {...}), this, [](QFuture<void> f) { ... });
#include <QFuture>
#include <QWidget>
#include <functional>

#include "core/pdf/pdf_documents.h"

namespace kx {

// A finished document on its way to the preview.
struct PdfDelivery {
  QByteArray bytes;
  QString fileName;
  PdfDeliveryLabels labels;
};

class PdfExportService {
 public:
  PdfExportService() = delete;

  static QFuture<void> exportRanking(QWidget* context, PdfRankingArgs args);
  static QFuture<void> exportPyramid(QWidget* context, PdfPyramidArgs args);
  // An empty award list shows nothing and finishes at once.
  static QFuture<void> exportTrophies(QWidget* context, PdfTrophiesArgs args);
  static QFuture<void> exportGamesHistory(QWidget* context, PdfGamesHistoryArgs args);

  static QFuture<void> exportChampionshipRanking(QWidget* context, PdfChampionshipRankingArgs args);
  static QFuture<void> exportChampionshipGroups(QWidget* context, PdfChampionshipGroupsArgs args);
  static QFuture<void> exportChampionshipRounds(QWidget* context, PdfChampionshipRoundsArgs args);
  static QFuture<void> exportChampionshipBracketTree(QWidget* context, PdfChampionshipBracketTreeArgs args);
  static QFuture<void> exportChampionshipSummary(QWidget* context, PdfChampionshipSummaryArgs args);

  static QFuture<void> exportTournamentDocuments(QWidget* context, TournamentDocumentsArgs args);
  static QFuture<void> exportAttendanceList(QWidget* context, AttendanceListArgs args);
  static QFuture<void> exportPlayers(QWidget* context, PdfPlayersArgs args);

  static QFuture<void> exportHelperGrid(QWidget* context, PdfHelperGridArgs args);
  static QFuture<void> exportHelperList(QWidget* context, PdfHelperListArgs args);
  static QFuture<void> exportEventParticipants(QWidget* context, PdfEventParticipantsArgs args);

  static QFuture<void> exportChallengeReport(QWidget* context, PdfChallengeReportArgs args);
  static QFuture<void> exportChallengeCertificate(QWidget* context, PdfChallengeCertificateArgs args);

  static QFuture<void> exportTurnierSummary(QWidget* context, PdfTurnierSummaryArgs args);
  static QFuture<void> exportTurnierHistory(QWidget* context, PdfTurnierHistoryArgs args);
  static QFuture<void> exportWinLoss(QWidget* context, PdfWinLossArgs args);
  static QFuture<void> exportRoundInfo(QWidget* context, PdfRoundInfoArgs args);
  static QFuture<void> exportFirstTournamentTips(QWidget* context, PdfFirstTournamentTipsArgs args);

  // Opens the preview for finished bytes above `context` (the tournament
  // systems catalogue brings its own); finishes when the preview is closed.
  static QFuture<void> deliver(QWidget* context, PdfDelivery delivery);

  // Tests take the finished documents here instead of opening the preview.
  using DeliveryHandler = std::function<QFuture<void>(QWidget* context, const PdfDelivery& delivery)>;
  static void setDeliveryHandler(DeliveryHandler handler);  // empty restores the preview
};

}  // namespace kx
