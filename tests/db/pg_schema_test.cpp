#include <gtest/gtest.h>

#include <QFile>

#include "core/db/pg_schema.h"

// The committed backend migration must be what the table definitions give;
// after changing a table, regenerate it with the kugelix-pg-schema tool.
TEST(PostgresSchema, CommittedMigrationMatchesTableDefinitions) {
  const QString dir = qEnvironmentVariable("KX_SOURCE_DIR");
  ASSERT_FALSE(dir.isEmpty());
  QFile f(dir + "/backend/migrations/050_synced_tables.sql");
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QString committed = QString::fromUtf8(f.readAll());
  EXPECT_EQ(committed, kx::db::postgresSyncedTablesSql(kx::db::handWrittenBackendTables()))
      << "run build/kugelix-pg-schema > backend/migrations/050_synced_tables.sql";
  EXPECT_FALSE(committed.contains("public.users ("));
  EXPECT_TRUE(committed.contains("notif_internal_muted_kinds bigint DEFAULT 0"));
}
