#pragma once
// What the registration desk prints: the attendance list of a tournament
// (grouped, or one row per team in landscape) and the first-tournament tips.
#include <QFuture>
#include <QString>
#include <optional>

#include "core/db/tables/tournaments.h"
#include "core/pdf/pdf_documents.h"
#include "core/providers/provider_container.h"

class QWidget;

namespace kx {

// The document's arguments from the providers' current values; none when the
// tournament has no participants. `teamRows` is the layout choice.
std::optional<AttendanceListArgs> attendanceListArgs(providers::ProviderContainer& c, const db::Tournament& t,
                                                     bool teamRows);
// "Gruppiert" (false), "Eine Zeile pro Team" (true), none when cancelled.
std::optional<bool> askAttendanceLayout(QWidget* parent);
// Prints the list; "Keine Teilnehmer zum Exportieren." without participants,
// and in formée team tournaments the layout question first.
void printTournamentAttendanceList(QWidget* context, providers::ProviderContainer& c, const db::Tournament& t);

PdfFirstTournamentTipsArgs firstTournamentTipsArgs(providers::ProviderContainer& c);
void printFirstTournamentTips(QWidget* context, providers::ProviderContainer& c);

}  // namespace kx
