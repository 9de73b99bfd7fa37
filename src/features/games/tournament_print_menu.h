#pragma once
// The print button of a tournament's toolbar with its menu of documents, for
// those who manage the tournament; nothing for anybody else.
#include <QWidget>

#include "core/db/tables/tournaments.h"
#include "core/providers/provider_container.h"

namespace kx::games {

struct PrintMenuEntry {
  QString value;  // "attendance", "docs", "pyramid", "history", "tips"
  bool dividerBefore = false;
};
// The entries for a tournament, in order.
std::vector<PrintMenuEntry> printMenuEntries(const db::Tournament& t);

// The button, or null when the user may not manage the tournament.
QWidget* makeTournamentPrintMenu(providers::ProviderContainer& c, const db::Tournament& t, QWidget* parent);

}  // namespace kx::games
