#pragma once
// The players' full master data as a CSV file for spreadsheets: 20 columns
// with headers in the user's language, rows ordered by list name.
#include <QDate>
#include <vector>

#include "core/db/tables/players.h"
#include "shared/text/csv_export.h"

class QWidget;

namespace kx {
class AppLocalizations;
}

namespace kx::masterdata {

// The header row, then one row per player (sorted by lower-cased list name).
CsvTable buildPlayersMasterCsv(const std::vector<db::Player>& players, const AppLocalizations& l10n);
// "Spieler-Stammdaten-2025-05-03.csv" for today's local date.
QString playersMasterCsvFileName(const AppLocalizations& l10n, const QDate& today);
// Asks where to save the table of `players` and writes it (UTF-8 with BOM);
// reports the outcome on `messenger`.
void exportPlayersMasterCsv(QWidget* messenger, const AppLocalizations& l10n, const std::vector<db::Player>& players);

}  // namespace kx::masterdata
