#pragma once
// Upgrade of older database files to the current schema version.
#include <functional>

namespace kx::db {
class AppDatabase;

// Runs every upgrade step above `from` up to `to`, inside the caller's transaction,
// then brings every table and index to exactly the form a fresh file has.
// Foreign keys must be off (they are: the open switches them on only afterwards).
void runUpgradeSteps(AppDatabase& db, int from, int to);

// Whether every table and index of the file is exactly what a fresh file of
// today's definitions holds. A definition changed without an upgrade step of
// its own shows here on the next open.
bool schemaMatchesDefinitions(AppDatabase& db);
// Brings every table and index to the form of today's definitions, keeping
// the rows (columns the definitions no longer have go). Foreign keys off.
void settleToDefinitions(AppDatabase& db);

// Called before each step with its number; tests throw from it to inject a failure.
std::function<void(int step)>& upgradeStepHookForTesting();
}  // namespace kx::db
