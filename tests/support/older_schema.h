#pragma once
// A file as an older table definition left it: `table` without `column`, its
// rows kept, the file's schema version unchanged.
#include <QStringList>

#include "core/db/app_database.h"

namespace kx::test {

inline void dropColumnAsAnOlderDefinition(db::AppDatabase& db, const QString& table, const QString& column) {
  QStringList kept;
  for (const auto& c : db::schemaTable(table)->columns)
    if (c.sqlName != column) kept << QLatin1Char('"') + c.sqlName + QLatin1Char('"');
  db.transaction([&] {
    db.execute(QStringLiteral("CREATE TABLE kx_older AS SELECT %1 FROM \"%2\"").arg(kept.join(','), table));
    db.execute(QStringLiteral("DROP TABLE \"%1\"").arg(table));
    db.execute(QStringLiteral("ALTER TABLE kx_older RENAME TO \"%1\"").arg(table));
  });
}

}  // namespace kx::test
