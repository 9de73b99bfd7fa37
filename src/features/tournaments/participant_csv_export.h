#pragma once
// The participants of a tournament as a CSV file for spreadsheets: position,
// names, guest flag and, where the tournament has them, team and group.
#include <QDate>
#include <QHash>
#include <QString>
#include <vector>

#include "core/db/tables/tournament_teams.h"
#include "core/db/tables/tournaments.h"
#include "core/repositories/tournaments_repository.h"
#include "shared/text/csv_export.h"

class QWidget;

namespace kx {

class AppLocalizations;

// The header and one row per participant, by current position.
CsvTable buildParticipantsCsv(const AppLocalizations& l10n, const std::vector<TournamentWithPlayer>& participants,
                              const QHash<QString, QString>& teamNames, const db::Tournament& t);
// Team id to the name shown: the trimmed name, or "Team <n>" for a blank one;
// only formée tournaments of type 4 with teams of two or more have them.
QHash<QString, QString> participantsCsvTeamNames(const db::Tournament& t, const std::vector<db::TournamentTeam>& teams);
// "<cleaned name>-yyyy-MM-dd.csv"; characters no file system takes become blanks.
QString participantsCsvFileName(const AppLocalizations& l10n, const QString& tournamentName, const QDate& today);
// Checks, names and saves the file, reporting on `from`.
void exportParticipantsCsv(QWidget* from, const AppLocalizations& l10n,
                           const std::vector<TournamentWithPlayer>& participants,
                           const QHash<QString, QString>& teamNames, const db::Tournament& t);

}  // namespace kx
