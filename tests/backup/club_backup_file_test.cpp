// The club's backup file holds every table the program keeps for a club, and
// a restore into a fresh club brings each of them back; members the reader
// does not know are passed over, so older and newer files keep working.
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>

#include "core/backup/org_backup_service.h"
#include "support/temp_db.h"

using namespace kx;
using namespace kx::db;

namespace club_file {

const QString kOrg = QStringLiteral("00000000-0000-0000-0000-000000000001");  // the fresh file's club
const RestoringUser kAdmin{QStringLiteral("me"), 1};

QString rowId(const QString& table) { return QStringLiteral("row-") + table; }

// One row in every table of the schema, each reference naming the one row of
// the table it points to, so that the club is whole under foreign keys.
void fillEveryTable(AppDatabase& db) {
  static const QRegularExpression ref(QStringLiteral("REFERENCES (\\w+) \\(id\\)"));
  db.transaction([&] {
    db.execute(QStringLiteral("PRAGMA defer_foreign_keys = ON"));
    for (const TableInfo* t : schemaTables()) {
      if (t->sqlName == QLatin1String("organizations")) continue;
      QStringList cols, marks;
      SqlArgs args;
      for (const ColumnInfo& c : t->columns) {
        SqlValue v;
        const auto target = ref.match(c.constraint);
        if (c.sqlName == QLatin1String("id")) v = rowId(t->sqlName);
        else if (c.sqlName == QLatin1String("organization_id")) v = kOrg;
        else if (target.hasMatch())
          v = target.captured(1) == QLatin1String("organizations") ? kOrg : rowId(target.captured(1));
        else if (c.kind == ColKind::Text) v = QStringLiteral("x");
        else if (c.kind == ColKind::Timestamp) v = Timestamp::utc(1772359200000000).toStorageText();
        else if (c.kind == ColKind::Real) v = 1.5;
        else if (c.kind == ColKind::Boolean) v = int64_t(1);
        else v = int64_t(1);
        cols << QLatin1Char('"') + c.sqlName + QLatin1Char('"');
        marks << QStringLiteral("?");
        args.push_back(v);
      }
      db.execute(QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)").arg(t->sqlName, cols.join(','), marks.join(',')),
                 args);
    }
  });
}

void writeFile(const QString& path, const Json& doc) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(QByteArray::fromStdString(doc.dump(2)));
}

Json readFile(const QString& path) {
  QFile f(path);
  EXPECT_TRUE(f.open(QIODevice::ReadOnly));
  return Json::parse(f.readAll().toStdString());
}

// The club's rows of a table as the file holds them, for comparing two databases.
Json rowsOf(AppDatabase& db, const QString& table) {
  return OrgBackupService(db).exportOrg(kOrg)["tables"][table.toStdString()];
}

TEST(NothingLostBackup, EveryClubTableGoesIntoTheFileAndComesBackInAFreshClub) {
  kx::test::TempDb club;
  fillEveryTable(*club);
  const QString file = club.dir.filePath(QStringLiteral("kugelix-backup.json"));
  writeFile(file, OrgBackupService(*club).exportOrg(kOrg));

  const Json doc = readFile(file);
  ASSERT_TRUE(OrgBackupService::isBackupDocument(doc));
  kx::test::TempDb fresh;
  OrgBackupService(*fresh).importOrg(doc, kAdmin);
  for (const TableInfo* t : schemaTables()) {
    SCOPED_TRACE(t->sqlName.toStdString());
    EXPECT_TRUE(doc["tables"].contains(t->sqlName.toStdString())) << "left out of the file";
    // Identities and invitation tokens never come from a file (own test).
    if (t->sqlName == QLatin1String("users") || t->sqlName == QLatin1String("organization_invitations")) continue;
    const Json& before = doc["tables"][t->sqlName.toStdString()];
    EXPECT_EQ(before.size(), 1u);
    EXPECT_EQ(rowsOf(*fresh, t->sqlName), before);
  }
}

TEST(NothingLostBackup, MembersTheReaderDoesNotKnowArePassedOver) {
  kx::test::TempDb club;
  fillEveryTable(*club);
  Json doc = OrgBackupService(*club).exportOrg(kOrg);
  // A newer writer's table and column; an older writer's file without the club life tables.
  Json newer = doc;
  newer["tables"]["tables_of_tomorrow"] = Json::array({Json{{"organizationId", kOrg.toStdString()}, {"id", "t1"}}});
  newer["tables"]["club_events"][0]["colourOfTomorrow"] = "blau";
  Json older = doc;
  for (const char* gone : {"club_events", "club_event_occurrences", "club_event_signups", "event_polls",
                           "event_poll_options", "event_poll_votes", "helper_slots", "helper_slot_signups"})
    older["tables"].erase(gone);
  for (const Json* file : {&newer, &older}) {
    kx::test::TempDb fresh;
    const QString path = fresh.dir.filePath(QStringLiteral("backup.json"));
    writeFile(path, *file);
    EXPECT_NO_THROW(OrgBackupService(*fresh).importOrg(readFile(path), kAdmin));
    EXPECT_EQ(rowsOf(*fresh, QStringLiteral("players")), doc["tables"]["players"]);
    EXPECT_EQ(rowsOf(*fresh, QStringLiteral("club_events")).size(), file == &newer ? 1u : 0u);
  }
}

}  // namespace club_file
