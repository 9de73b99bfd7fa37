#include <gtest/gtest.h>

#include <QRegularExpression>

#include "core/db/app_database.h"
#include "core/db/pg_schema.h"
#include "core/db/row_links.h"
#include "support/source_files.h"

namespace {

const kx::db::RowReference* referenceOf(const QString& table, const QString& column) {
  for (const auto& r : kx::db::rowReferences())
    if (r.table == table && r.column == column) return &r;
  return nullptr;
}

}  // namespace

// Every column of the table definitions that names a row (declared as a
// reference, or named like one) is a reference the server checks, or is
// known to name no synced row. A new reference column fails here until the
// server checks it.
TEST(RowLinks, EveryReferenceColumnIsCheckedByTheServer) {
  static const QRegularExpression declared(QStringLiteral("REFERENCES\\s+([a-z_]+)"));
  const QSet<QString> synced = [] {
    QSet<QString> s;
    for (const kx::db::TableInfo* t : kx::db::schemaTables()) s.insert(t->sqlName);
    return s;
  }();
  for (const kx::db::TableInfo* t : kx::db::schemaTables()) {
    if (kx::db::hasHandWrittenLinks(t->sqlName)) continue;
    for (const auto& c : t->columns) {
      const bool names = declared.match(c.constraint).hasMatch() || c.sqlName.endsWith(QLatin1String("_id"));
      if (!names || c.sqlName == QLatin1String("id")) continue;
      const auto* r = referenceOf(t->sqlName, c.sqlName);
      EXPECT_TRUE(r || kx::db::isOutsideReference(t->sqlName, c.sqlName))
          << t->sqlName.toStdString() << '.' << c.sqlName.toStdString() << " names a row the server does not check";
      if (!r) continue;
      EXPECT_TRUE(synced.contains(r->target)) << r->target.toStdString();
      const auto m = declared.match(c.constraint);
      if (m.hasMatch()) {
        EXPECT_EQ(r->target, m.captured(1)) << t->sqlName.toStdString() << '.' << c.sqlName.toStdString();
      }
      // what the local schema does on deletion, the server does
      const QString local = c.constraint.contains(QLatin1String("ON DELETE CASCADE"))    ? QStringLiteral("cascade")
                            : c.constraint.contains(QLatin1String("ON DELETE SET NULL")) ? QStringLiteral("set null")
                            : m.hasMatch()                                               ? QStringLiteral("restrict")
                                                                                         : r->onDelete;
      EXPECT_EQ(r->onDelete, local) << t->sqlName.toStdString() << '.' << c.sqlName.toStdString();
    }
  }
  // the lanes and venues that deleting one clears
  for (const auto& [table, column] :
       {std::pair{"games", "lane_id"}, std::pair{"games", "venue_id"}, std::pair{"tournament_matches", "lane_id"},
        std::pair{"tournaments", "venue_id"}}) {
    const auto* r = referenceOf(QString::fromLatin1(table), QString::fromLatin1(column));
    ASSERT_TRUE(r) << table << '.' << column;
    EXPECT_EQ(r->onDelete, QStringLiteral("set null"));
    EXPECT_TRUE(r->forgetMissing);
  }
  EXPECT_FALSE(referenceOf(QStringLiteral("tournament_round_matches"), QStringLiteral("lane_id")));
}

// Of the timestamps, the dates a member picks are left as written; every other
// one is a stamp of a write, which the server reads on its clock. updated_at
// is the server's own.
TEST(RowLinks, StampsOfAWriteAreTheTimestampsAMemberDoesNotPick) {
  struct Case {
    const char* table;
    const char* column;
    bool stamp;
  } cases[] = {
      {"players", "created_at", true},
      {"players", "return_date", false},
      {"players", "deleted_at", true},
      {"games", "played_at", true},
      {"messages", "read_at", true},
      {"club_challenge_attempts", "recorded_at", true},
      {"club_challenges", "ends_at", false},
      {"helper_slots", "start_at", false},
      {"event_polls", "closes_at", false},
      {"tournament_deadlines", "deadline_at", false},
      {"tournament_deadlines", "processed_at", true},
      {"tournaments", "start_date", false},
      {"tournament_round_matches", "timer_started_at", true},
  };
  for (const auto& c : cases) {
    const auto* t = kx::db::schemaTable(QString::fromLatin1(c.table));
    ASSERT_TRUE(t && t->column(QString::fromLatin1(c.column))) << c.table << '.' << c.column;
    EXPECT_EQ(kx::db::writeStampColumns(*t).contains(QString::fromLatin1(c.column)), c.stamp)
        << c.table << '.' << c.column;
  }
  for (const kx::db::TableInfo* t : kx::db::schemaTables()) {
    const QStringList stamps = kx::db::writeStampColumns(*t);
    EXPECT_FALSE(stamps.contains(QStringLiteral("updated_at"))) << t->sqlName.toStdString();
    EXPECT_EQ(stamps.contains(QStringLiteral("created_at")), t->hasColumn(QStringLiteral("created_at")))
        << t->sqlName.toStdString();
    for (const auto& c : t->columns)
      if (c.kind == kx::db::ColKind::Timestamp && c.sqlName != QLatin1String("updated_at")) {
        EXPECT_NE(stamps.contains(c.sqlName), kx::db::isChosenTime(t->sqlName, c.sqlName))
            << t->sqlName.toStdString() << '.' << c.sqlName.toStdString();
      }
  }
}

// The newest committed row links migration is what the table definitions
// give; after changing one, generate a new numbered file.
TEST(RowLinks, CommittedMigrationMatchesTheTableDefinitions) {
  const auto [name, text] = kx::test::newestMigration(QStringLiteral("_row_links.sql"));
  ASSERT_FALSE(name.isEmpty());
  EXPECT_TRUE(text == kx::db::postgresRowLinksSql())
      << "run build/kugelix-pg-schema --row-links > backend/migrations/<next number>_row_links.sql";
}
