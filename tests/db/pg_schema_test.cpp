#include <gtest/gtest.h>

#include <QFile>

#include "core/db/pg_schema.h"

namespace {

// The first line where the two texts part, with the lines around it, as text.
std::string firstDifference(const QString& committed, const QString& generated) {
  const QStringList a = committed.split(QLatin1Char('\n')), b = generated.split(QLatin1Char('\n'));
  qsizetype at = 0;
  while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
  auto lines = [&](const QStringList& l) {
    QString out;
    for (qsizetype i = std::max<qsizetype>(0, at - 2); i < std::min(l.size(), at + 3); ++i)
      out +=
          QStringLiteral("  %1%2 %3\n").arg(i == at ? QStringLiteral("> ") : QStringLiteral("  ")).arg(i + 1).arg(l[i]);
    return out;
  };
  return QStringLiteral("the files part at line %1 (committed %2 lines, generated %3)\ncommitted:\n%4generated:\n%5")
      .arg(at + 1)
      .arg(a.size())
      .arg(b.size())
      .arg(lines(a), lines(b))
      .toStdString();
}

}  // namespace

// The committed backend migration must be what the table definitions give;
// after changing a table, regenerate it with the kugelix-pg-schema tool.
TEST(PostgresSchema, CommittedMigrationMatchesTableDefinitions) {
  const QString dir = qEnvironmentVariable("KX_SOURCE_DIR");
  ASSERT_FALSE(dir.isEmpty());
  QFile f(dir + "/backend/migrations/050_synced_tables.sql");
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QString committed = QString::fromUtf8(f.readAll());
  const QString generated = kx::db::postgresSyncedTablesSql(kx::db::handWrittenBackendTables());
  EXPECT_TRUE(committed == generated) << firstDifference(committed, generated)
                                      << "run build/kugelix-pg-schema > backend/migrations/050_synced_tables.sql";
  EXPECT_FALSE(committed.contains("public.users ("));
  EXPECT_TRUE(committed.contains("notif_internal_muted_kinds bigint DEFAULT 0"));
}
