#pragma once
// Upgrade of older database files to the current schema version.

namespace kx::db {
class AppDatabase;

// Runs every upgrade step above `from` up to `to`, inside the caller's transaction.
void runUpgradeSteps(AppDatabase& db, int from, int to);
}  // namespace kx::db
