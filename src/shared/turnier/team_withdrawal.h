#pragma once
// Withdrawing a standing team, asked first: from the registration and from the
// running day alike. A team that has played stays with its games; every one
// of its open games goes to the opponent.
#include <QString>
#include <functional>

#include "core/db/tables/tournament_teams.h"
#include "core/providers/provider_container.h"

class QWidget;

namespace kx {

struct TeamWithdrawal {
  bool done = false;    // confirmed and written
  bool failed = false;  // confirmed, and the store refused
  QString message;      // what to tell the director afterwards
};

// Asks over `from`, then withdraws `team` (shown as `label`). `around` runs the
// store's write, for a busy flag around it.
TeamWithdrawal withdrawTeamAsked(QWidget* from, providers::ProviderContainer& c, const QString& tournamentId,
                                 const db::TournamentTeam& team, const QString& label,
                                 const std::function<void(const std::function<void()>&)>& around = {});

}  // namespace kx
