#pragma once
// The printed set for a tournament day: which documents (cover sheet, scoring
// and rules, registration list, team cards) the director wants, and every
// text and entry they carry, handed to the PDF service.
#include <QByteArray>
#include <QString>
#include <optional>
#include <utility>
#include <vector>

#include "core/db/tables/tournament_teams.h"
#include "core/db/tables/tournaments.h"
#include "core/pdf/pdf_documents.h"
#include "core/providers/provider_container.h"

class QWidget;

namespace kx {

class AppLocalizations;

namespace docs {

using Pairs = std::vector<std::pair<QString, QString>>;

// A number field's value: the trimmed whole number, else the default; then 1 .. max.
int countFromText(const QString& text, int fallback, int max);
Pairs rulesRows(const AppLocalizations& l10n, const db::Tournament& t);
Pairs explanations(const AppLocalizations& l10n, const db::Tournament& t);
// One entry per fixed team by team number; without fixed teams one per
// participant not on the waiting list.
std::vector<TournamentDocsCardEntry> cardEntries(const std::vector<db::TournamentTeam>& teams,
                                                 const std::vector<TournamentWithPlayer>& participants);
// Everything the PDF service is handed for a tournament row (stored or a draft).
TournamentDocumentsArgs buildArgs(providers::ProviderContainer& c, const db::Tournament& t,
                                  const TournamentDocsSelection& s, const AppLocalizations& l10n);

// "Unterlagen auswählen"; none when cancelled or dismissed.
std::optional<TournamentDocsSelection> showDocsDialog(QWidget* parent);

}  // namespace docs

// Asks which documents to make and has the PDF service make them.
void printTournamentDocs(QWidget* from, providers::ProviderContainer& c, const db::Tournament& t);

}  // namespace kx
