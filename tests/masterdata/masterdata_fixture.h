/*
 * Fills a test database with minimal rows straight through SQL, without going through the
 * repositories. insertAny reads the table's column list from the schema and builds one INSERT from
 * it, addOrganization is a shorthand on top, and countRows reads results back.
 */
#pragma once
#include <QCoreApplication>
#include <gtest/gtest.h>

#include <map>

#include "core/db/app_database.h"
#include "core/db/tables/organizations.h"
#include "core/util/clock.h"
#include "support/temp_db.h"

namespace kx::test {

// One counter for the whole test program, so made-up ids differ even between databases.
inline int& serial() {
  static int n = 0;
  return n;
}

// Inserts a row into any table: the given values, and a plain value for every
// other column that needs one.
inline void insertAny(db::AppDatabase& d, const QString& table, const std::map<QString, db::SqlValue>& values) {
  const db::TableInfo* t = db::schemaTable(table);
  ASSERT_NE(t, nullptr) << table.toStdString();
  QStringList cols, marks;
  db::SqlArgs args;
  for (const auto& c : t->columns) {
    auto it = values.find(c.sqlName);
    db::SqlValue v;
    if (it != values.end()) {
      v = it->second;
    } else if (c.required()) {
      switch (c.kind) {
        case db::ColKind::Text:
          v = c.sqlName == QStringLiteral("id") ? QStringLiteral("id-%1").arg(++serial()) : QStringLiteral("x");
          break;
        case db::ColKind::Integer: v = int64_t(0); break;
        case db::ColKind::Real: v = 0.0; break;
        case db::ColKind::Boolean: v = int64_t(0); break;
        case db::ColKind::Timestamp: v = Clock::instance().nowUtc().toStorageText(); break;
      }
    } else {
      // Left out of the INSERT, so the database applies its own default or NULL.
      continue;
    }
    cols << QLatin1Char('"') + c.sqlName + QLatin1Char('"');
    marks << QStringLiteral("?");
    args.push_back(v);
  }
  d.execute(QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)").arg(table, cols.join(','), marks.join(',')), args);
}

// The where text is pasted into the SQL and its ? marks are bound from args; the default 1 is true
// for each row.
inline int64_t countRows(db::AppDatabase& d, const QString& table, const QString& where = QStringLiteral("1"),
                         const db::SqlArgs& args = {}) {
  return db::toInt(d.select(QStringLiteral("SELECT COUNT(*) FROM \"%1\" WHERE ").arg(table) + where, args).scalar());
}

inline void addOrganization(db::AppDatabase& d, const QString& id, const QString& name) {
  insertAny(d, QStringLiteral("organizations"), {{"id", id}, {"name", name}});
}

}  // namespace kx::test
