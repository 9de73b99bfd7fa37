#pragma once
// The two documents of a team tournament, gathered from the providers and
// handed to the PDF service: the summary (figures, standings with member
// photos, awards) and the game history (every round, byes, the round log).
#include <QFuture>
#include <QString>
#include <QWidget>
#include <vector>

#include "core/db/tables/tournament_round_log.h"
#include "core/pdf/pdf_documents.h"
#include "core/providers/provider_container.h"
#include "features/turnier_results/results_data.h"

namespace kx::turnierresults {

PdfDeliveryLabels pdfDeliveryLabels();
// Shows "PDF-Export fehlgeschlagen: …" when the export fails and the screen is still there.
void runPdfExport(QWidget* context, QFuture<void> export_);

// The team's name with its boules note: "(je 3 Kugeln)" for two of a triplette,
// "(Solo · 6 Kugeln)" for one; unchanged when the team is complete or size < 2.
QString teamNameWithBalls(const QString& name, int members, int teamSize);

// Photos that are images, by player id (bytes that decode to no image are left out).
QHash<QString, QByteArray> photosByPlayer(providers::ProviderContainer& c);

PdfTurnierSummaryArgs turnierSummaryArgs(const ResultsData& d, const QHash<QString, QByteArray>& photos);
PdfTurnierHistoryArgs turnierHistoryArgs(const ResultsData& d, const std::vector<db::TournamentRoundLogData>& log,
                                         const QHash<QString, QByteArray>& photos);

// Read the providers once (waiting for them when they are still loading) and export.
void exportTurnierSummary(QWidget* context, providers::ProviderContainer& c, const QString& tournamentId);
void exportTurnierHistory(QWidget* context, providers::ProviderContainer& c, const QString& tournamentId);

}  // namespace kx::turnierresults
