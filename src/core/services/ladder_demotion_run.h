#pragma once
// The demotion check a director starts on one ladder: that ladder's due
// deadlines only, oldest first. Answers how many were processed.
#include <QString>

namespace kx {

class DemotionService;
namespace db {
class AppDatabase;
}

int processDueDeadlinesOf(DemotionService& service, db::AppDatabase& db, const QString& tournamentId);

}  // namespace kx
