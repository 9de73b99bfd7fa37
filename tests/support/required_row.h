#pragma once
// A local row written straight into a table with every required column
// filled: what the values do not name gets a plain value of its kind.
#include <QHash>
#include <QString>
#include <QStringList>

#include "core/db/app_database.h"

namespace kx::test {

inline void insertRequiredRow(db::AppDatabase& db, const QString& table, const QString& id,
                              const QHash<QString, db::SqlValue>& values, const QString& stamp) {
  const db::TableInfo* t = db::schemaTable(table);
  QStringList cols, marks;
  db::SqlArgs args;
  for (const auto& c : t->columns) {
    db::SqlValue v;
    if (c.sqlName == QLatin1String("id")) v = id;
    else if (values.contains(c.sqlName)) v = values.value(c.sqlName);
    else if (!c.required()) continue;
    else if (c.kind == db::ColKind::Text) v = QStringLiteral("x");
    else if (c.kind == db::ColKind::Timestamp) v = stamp;
    else if (c.kind == db::ColKind::Real) v = 1.0;
    else v = int64_t(0);
    cols << QLatin1Char('"') + c.sqlName + QLatin1Char('"');
    marks << QStringLiteral("?");
    args.push_back(v);
  }
  db.execute(QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)").arg(table, cols.join(','), marks.join(',')), args);
}

}  // namespace kx::test
