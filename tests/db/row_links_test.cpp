#include <gtest/gtest.h>

#include <QRegularExpression>

#include "core/db/app_database.h"
#include "core/db/pg_schema.h"
#include "core/db/row_links.h"
#include "support/source_files.h"
#include "support/temp_db.h"

namespace {

const kx::db::RowReference* referenceOf(const std::vector<kx::db::RowReference>& refs, const QString& table,
                                        const QString& column) {
  for (const auto& r : refs)
    if (r.table == table && r.column == column) return &r;
  return nullptr;
}
const kx::db::RowReference* referenceOf(const QString& table, const QString& column) {
  return referenceOf(kx::db::rowReferences(), table, column);
}

// The sweep: every column of the tables that names a row (declared as a
// reference, or named like one) is one of the references the server checks,
// or is known to name no synced row; the check follows the local schema's
// target and what it does on deletion. Answers "table.column: why" for each
// column that breaks it.
QStringList uncheckedReferences(const std::vector<const kx::db::TableInfo*>& tables,
                                const std::vector<kx::db::RowReference>& refs) {
  static const QRegularExpression declared(QStringLiteral("REFERENCES\\s+([a-z_]+)"));
  QSet<QString> synced;
  for (const kx::db::TableInfo* t : kx::db::schemaTables()) synced.insert(t->sqlName);
  QStringList out;
  for (const kx::db::TableInfo* t : tables) {
    if (kx::db::hasHandWrittenLinks(t->sqlName)) continue;
    for (const auto& c : t->columns) {
      const auto m = declared.match(c.constraint);
      const bool names = m.hasMatch() || c.sqlName.endsWith(QLatin1String("_id"));
      if (!names || c.sqlName == QLatin1String("id")) continue;
      const QString at = t->sqlName + QLatin1Char('.') + c.sqlName + QStringLiteral(": ");
      const auto* r = referenceOf(refs, t->sqlName, c.sqlName);
      if (!r) {
        if (!kx::db::isOutsideReference(t->sqlName, c.sqlName)) out << at + QStringLiteral("unchecked");
        continue;
      }
      if (!synced.contains(r->target)) out << at + QStringLiteral("names no synced table");
      if (m.hasMatch() && r->target != m.captured(1)) out << at + QStringLiteral("checked against another table");
      // what the local schema does on deletion, the server does
      const QString local = c.constraint.contains(QLatin1String("ON DELETE CASCADE"))    ? QStringLiteral("cascade")
                            : c.constraint.contains(QLatin1String("ON DELETE SET NULL")) ? QStringLiteral("set null")
                            : m.hasMatch()                                               ? QStringLiteral("restrict")
                                                                                         : r->onDelete;
      if (r->onDelete != local) out << at + QStringLiteral("deleted otherwise than locally");
    }
  }
  return out;
}

}  // namespace

// Every column of the table definitions that names a row is a reference the
// server checks, or is known to name no synced row. A new reference column
// fails here until the server checks it.
TEST(RowLinks, EveryReferenceColumnIsCheckedByTheServer) {
  EXPECT_EQ(uncheckedReferences(kx::db::schemaTables(), kx::db::rowReferences()).join(QLatin1Char('\n')).toStdString(),
            "");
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

// The sweep finds a reference column without its check: a new column named
// like one, a declared one under another name, and a known one whose check
// was dropped, or points elsewhere, or deletes otherwise.
TEST(RowLinks, TheSweepNamesAReferenceColumnWithoutItsCheck) {
  const kx::db::TableInfo* votes = kx::db::schemaTable(QStringLiteral("event_poll_votes"));
  ASSERT_TRUE(votes);
  const auto* option = votes->column(QStringLiteral("option_id"));
  ASSERT_TRUE(option && option->constraint.contains(QLatin1String("REFERENCES event_poll_options")));
  kx::db::TableInfo grown = *votes;
  grown.columns.push_back({QStringLiteral("coach_player_id"), QStringLiteral("coachPlayerId"), kx::db::ColKind::Text,
                           true, std::nullopt, QString()});
  grown.columns.push_back({QStringLiteral("proxy"), QStringLiteral("proxy"), kx::db::ColKind::Text, true, std::nullopt,
                           QStringLiteral("REFERENCES players(id) ON DELETE CASCADE")});
  EXPECT_EQ(uncheckedReferences({&grown}, kx::db::rowReferences()),
            QStringList({"event_poll_votes.coach_player_id: unchecked", "event_poll_votes.proxy: unchecked"}));

  const auto without = [](const char* table, const char* column) {
    std::vector<kx::db::RowReference> refs;
    for (const auto& r : kx::db::rowReferences())
      if (r.table != QLatin1String(table) || r.column != QLatin1String(column)) refs.push_back(r);
    return refs;
  };
  EXPECT_EQ(uncheckedReferences({votes}, without("event_poll_votes", "option_id")),
            QStringList({"event_poll_votes.option_id: unchecked"}));
  // an undeclared one is found by its name
  const kx::db::TableInfo* entries = kx::db::schemaTable(QStringLiteral("tournament_players"));
  ASSERT_TRUE(entries);
  EXPECT_EQ(uncheckedReferences({entries}, without("tournament_players", "team_id")),
            QStringList({"tournament_players.team_id: unchecked"}));

  std::vector<kx::db::RowReference> refs = kx::db::rowReferences();
  for (auto& r : refs)
    if (r.table == QLatin1String("event_poll_votes") && r.column == QLatin1String("option_id")) {
      r.target = QStringLiteral("event_polls");
      r.onDelete = QStringLiteral("restrict");
    }
  EXPECT_EQ(uncheckedReferences({votes}, refs), QStringList({"event_poll_votes.option_id: checked against another "
                                                             "table",
                                                             "event_poll_votes.option_id: deleted otherwise than "
                                                             "locally"}));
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
      {"challenge_slots", "proposed_at", false},
      {"event_poll_options", "start_at", false},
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

namespace {

// The entries of `pairs` that name no timestamp column of the local schema
// as the database creates it, as "table.column".
QStringList notTimestampColumns(kx::db::AppDatabase& db, const std::vector<std::pair<QString, QString>>& pairs) {
  QStringList out;
  for (const auto& [table, column] : pairs) {
    const auto rows =
        db.select(QStringLiteral("SELECT type FROM pragma_table_info(?) WHERE name = ?"), {table, column});
    const auto* t = kx::db::schemaTable(table);
    const auto* c = t ? t->column(column) : nullptr;
    if (rows.empty() || !c || c->kind != kx::db::ColKind::Timestamp) out << table + QLatin1Char('.') + column;
  }
  return out;
}

}  // namespace

// Every date a member picks and every stamp of a write names a timestamp
// column its table has: an entry naming none leaves the column it meant
// read as the other kind.
TEST(RowLinks, EveryPickedDateAndStampNamesAColumnOfItsTable) {
  kx::test::TempDb db;
  EXPECT_EQ(notTimestampColumns(*db, kx::db::chosenTimes()).join(QLatin1Char('\n')).toStdString(), "");
  std::vector<std::pair<QString, QString>> stamps;
  for (const kx::db::TableInfo* t : kx::db::schemaTables())
    for (const QString& c : kx::db::writeStampColumns(*t)) stamps.emplace_back(t->sqlName, c);
  EXPECT_EQ(notTimestampColumns(*db, stamps).join(QLatin1Char('\n')).toStdString(), "");
  // and the check names entries of the kinds the list once held
  EXPECT_EQ(notTimestampColumns(*db, {{"challenges", "proposed_at"},
                                      {"event_polls", "start_at"},
                                      {"event_polls", "closes_at"},
                                      {"players", "first_name"}}),
            QStringList({"challenges.proposed_at", "event_polls.start_at", "players.first_name"}));
}

// The newest committed row links migration is what the table definitions
// give; after changing one, generate a new numbered file.
TEST(RowLinks, CommittedMigrationMatchesTheTableDefinitions) {
  const auto [name, text] = kx::test::newestMigration(QStringLiteral("_row_links.sql"));
  ASSERT_FALSE(name.isEmpty());
  EXPECT_TRUE(text == kx::db::postgresRowLinksSql())
      << "run build/kugelix-pg-schema --row-links > backend/migrations/<next number>_row_links.sql";
}
