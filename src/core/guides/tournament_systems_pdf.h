#pragma once
// The rules of one or all tournament systems as an A4 document: each system
// from a new page, its name in the header of every page but the first, and
// "Seite n/N" at the foot. German only, like the catalogue.
#include <QString>
#include <vector>

#include "core/guides/tournament_systems.h"
#include "core/pdf/pdf_documents.h"

namespace kx {

// The introduction comes first when the list holds more than one system. The
// file is named "turniersysteme.pdf", or "turniersystem_<id>.pdf" for one.
// Needs PdfFrame::theme() (the embedded fonts); throws what the layout throws.
PdfDocument buildTournamentSystemsPdf(const std::vector<const TournamentSystemInfo*>& systems, const QString& title);

// Every entry of the catalogue, in its order.
std::vector<const TournamentSystemInfo*> allTournamentSystems();

}  // namespace kx
