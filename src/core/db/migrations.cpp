#include "core/db/migrations.h"

#include "core/db/app_database.h"

namespace kx::db {

void runUpgradeSteps(AppDatabase& db, int from, int to) {
  // Until the upgrade steps exist, bring an old file to the current tables.
  (void)from;
  (void)to;
  for (const TableInfo* t : schemaTables()) db.execute(t->createTableSql());
}

}  // namespace kx::db
