/*
 * Exercises a club's backup from export through restore to the players' CSV list, each time on
 * temporary databases. fillClub writes a small club into one database, exportOrg turns it into a
 * JSON document, and importOrg reads that document, often spoilt on purpose, into another
 * database. The tests then compare the tables, the returned row count or the fault raised. What a
 * restore may write depends on the RestoringUser handed in, so the same document gives different
 * results for a player, an admin and a superadmin.
 */
#include <gtest/gtest.h>

#include <functional>

#include <QProcess>

#include "core/backup/org_backup_service.h"
#include "core/db/tables/organization_invitations.h"
#include "core/db/tables/players.h"
#include "core/db/tables/users.h"
#include "support/temp_db.h"

using namespace kx;
using namespace kx::db;

namespace {

const QString kOrg = QStringLiteral("00000000-0000-0000-0000-000000000001");
// The id and the role of the person restoring. Role 3 equals the highest role in fillClub's data,
// so no account there stands above this user and none has the id "me".
const RestoringUser kSuperadmin{QStringLiteral("me"), 3};

// Writes three players, two users and one invitation. The organization's own row is not inserted
// here: a new database already holds it under kOrg, and the foreign keys of these rows need it.
void fillClub(AppDatabase& db) {
  const QString ts = QStringLiteral("2024-03-01T10:00:00.000Z");
  // A null nick is stored as NULL, not as an empty text, and any deleted other than 0 fills
  // deleted_at.
  auto player = [&](const char* id, const char* first, const char* last, const QVariant& nick, int deleted) {
    db.execute(QStringLiteral("INSERT INTO players (id, organization_id, first_name, last_name, nickname, created_at, "
                              "updated_at, deleted_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
               {QString::fromUtf8(id), kOrg, QString::fromUtf8(first), QString::fromUtf8(last),
                nick.isNull() ? SqlValue{} : SqlValue(nick.toString()), ts, ts, deleted ? SqlValue(ts) : SqlValue{}});
  };
  // The odd values serve the CSV tests: a nickname that a spreadsheet would take for a formula,
  // quotes inside a last name, and a deleted player who belongs in the backup but not in the list.
  player("p1", "Anna", "Zorn", QStringLiteral("=SUM(A1)"), 0);
  player("p2", "Ben", "Alt \"B\"", QVariant(), 0);
  player("p3", "Cara", "Mitte", QStringLiteral("-x;y"), 1);
  db.execute(QStringLiteral("INSERT INTO users (id, organization_id, username, email, role, player_id, created_at, "
                            "updated_at) VALUES ('u1', ?, 'anna', 'a@x.de', 1, 'p1', ?, ?)"),
             {kOrg, ts, ts});
  db.execute(QStringLiteral("INSERT INTO users (id, organization_id, username, email, role, created_at, updated_at) "
                            "VALUES ('u2', ?, 'boss', 'b@x.de', 3, ?, ?)"),
             {kOrg, ts, ts});
  db.execute(QStringLiteral("INSERT INTO organization_invitations (id, organization_id, invited_email, invited_role, "
                            "invited_by_user_id, token, expires_at, created_at, updated_at) VALUES ('i1', ?, "
                            "'n@x.de', 0, 'u1', 'secret-token', ?, ?, ?)"),
             {kOrg, ts, ts, ts});
}

Json tablesOf(AppDatabase& db) { return OrgBackupService(db).exportOrg(kOrg)["tables"]; }

TEST(OrgBackup, ExportThenRestoreIntoEmptyDatabaseGivesTheSameTablesTwice) {
  kx::test::TempDb a;
  fillClub(*a);
  const Json doc = OrgBackupService(*a).exportOrg(kOrg);
  EXPECT_EQ(doc["format"], "kugelix-org-backup");
  // Tables without rows are in the document too, as empty arrays; otherwise the two sizes would
  // differ, since fillClub fills only a few tables.
  EXPECT_EQ(doc["tables"].size(), schemaTables().size());
  EXPECT_EQ(doc["tables"].begin().key(), "organizations");
  // The token is blanked on export, so the file does not carry the text fillClub stored.
  EXPECT_TRUE(doc["tables"]["organization_invitations"][0]["token"].is_null());
  EXPECT_EQ(doc["tables"]["players"].size(), 3u);  // the deleted one too

  kx::test::TempDb b;  // foreign keys on: users come before the players they link to
  OrgBackupService restore(*b);
  const int first = restore.importOrg(doc, kSuperadmin);
  const Json after = tablesOf(*b);
  // Restoring the same document again into the now filled database must return the same count and
  // leave the tables as they were: rows are matched by id and not doubled.
  EXPECT_EQ(restore.importOrg(doc, kSuperadmin), first);
  EXPECT_EQ(tablesOf(*b), after);
  EXPECT_EQ(after, doc["tables"]);
  // A new invitation row gets a fresh token, never the file's.
  EXPECT_NE(b->byId<OrganizationInvitation>("i1")->token, QStringLiteral("secret-token"));
  // One organization, two users, three players and one invitation make 7; the deleted player
  // counts like the others.
  EXPECT_EQ(first, 1 + 2 + 3 + 1);
}

TEST(OrgBackup, OneForeignRowWritesNothingAndFailsWithTheMessage) {
  kx::test::TempDb a;
  fillClub(*a);
  Json doc = OrgBackupService(*a).exportOrg(kOrg);
  // Everything else in the document stays valid, so the only reason to refuse it is this row's
  // organizationId.
  doc["tables"]["games"] = Json::array({Json{{"organizationId", "elsewhere"}}});
  kx::test::TempDb b;
  try {
    OrgBackupService(*b).importOrg(doc, kSuperadmin);
    FAIL();
  } catch (const BackupRowFault& e) {
    EXPECT_EQ(e.kind(), BackupRowFault::Kind::foreignClub);
    EXPECT_EQ(e.table(), QStringLiteral("games"));
    // Rows are counted from 1 in a fault, so the first element of the array is row 1.
    EXPECT_EQ(e.row(), 1);
    EXPECT_EQ(e.value(), QStringLiteral("elsewhere"));
  }
  // The players in the document were in order, yet none may be there: one bad row stops the whole
  // restore.
  EXPECT_EQ(b->selectRows<Player>().size(), 0u);
  Json noOrg = doc;
  noOrg.erase("organizationId");
  // A document that names no club at all is refused with a different exception, as no single row
  // is to blame.
  EXPECT_THROW(OrgBackupService(*b).importOrg(noOrg, kSuperadmin), InvalidDataException);
}

// A backup of this very club with one bad value: refused as that value,
// named with its table, its place and its field; nothing written.
TEST(OrgBackup, ABadValueIsNamedWithItsTableRowAndField) {
  kx::test::TempDb a;
  fillClub(*a);
  const Json doc = OrgBackupService(*a).exportOrg(kOrg);
  // Each case changes one value through spoil, which gets the tables object only. The indices in
  // spoil count from 0 and the expected rows from 1, so users[1] is reported as row 2 and
  // players[2] as row 3.
  const struct {
    const char* what;
    std::function<void(Json&)> spoil;
    BackupRowFault::Kind kind;
    const char* table;
    int row;
    const char* field;
    const char* value;
  } cases[] = {
      {"a user's role as a word", [](Json& t) { t["users"][1]["role"] = "zwei"; }, BackupRowFault::Kind::wrongKind,
       "users", 2, "role", "zwei"},
      {"a player without a first name", [](Json& t) { t["players"][2]["firstName"] = nullptr; },
       BackupRowFault::Kind::missing, "players", 3, "firstName", ""},
      {"a tournament without a name",
       [](Json& t) {
         // fillClub makes no tournaments, so this case brings its own row. It carries the right
         // organizationId, which leaves the null name as the fault to be found.
         t["tournaments"] =
             Json::array({Json{{"id", "t1"}, {"organizationId", kOrg.toStdString()}, {"name", nullptr}}});
       },
       BackupRowFault::Kind::missing, "tournaments", 1, "name", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh copy for each case keeps the fault of one from showing up in the next.
    Json spoilt = doc;
    c.spoil(spoilt["tables"]);
    kx::test::TempDb b;
    try {
      OrgBackupService(*b).importOrg(spoilt, kSuperadmin);
      ADD_FAILURE() << "restored";
    } catch (const BackupRowFault& f) {
      EXPECT_EQ(f.kind(), c.kind);
      EXPECT_EQ(f.table(), QString::fromLatin1(c.table));
      EXPECT_EQ(f.row(), c.row);
      EXPECT_EQ(f.field(), QString::fromLatin1(c.field));
      EXPECT_EQ(f.value(), QString::fromLatin1(c.value));
    }
    EXPECT_TRUE(b->selectRows<Player>().empty());
  }
}

// With a server, invitations are left out (the server makes them only as
// its own procedure does) and counted; everything else is restored.
TEST(OrgBackup, InvitationsLeftOutAreCountedAndNotWritten) {
  kx::test::TempDb a;
  fillClub(*a);
  const Json doc = OrgBackupService(*a).exportOrg(kOrg);
  kx::test::TempDb b;
  // Starts at -1 so that a count that was never written differs from every real count, 0 included.
  int leftOut = -1;
  const int restored = OrgBackupService(*b).importOrg(doc, kSuperadmin, nullptr, false, &leftOut);
  EXPECT_EQ(leftOut, 1);
  EXPECT_TRUE(b->selectRows<OrganizationInvitation>().empty());
  // A full restore counts 7 rows, so 6 are expected here: the single invitation is the only
  // difference.
  EXPECT_EQ(restored, OrgBackupService(*a).importOrg(doc, kSuperadmin) - 1);
}

TEST(OrgBackup, RestoreRaisesNoRoleAndTakesNoIdentity) {
  kx::test::TempDb a;
  fillClub(*a);
  Json doc = OrgBackupService(*a).exportOrg(kOrg);
  // Every account in the file claims an identity, so a restore that took it over would be noticed
  // in the last block of this test.
  for (Json& u : doc["tables"]["users"]) u["supabaseUserId"] = "attacker";
  kx::test::TempDb b;
  // An admin restoring: the superadmin row is above them, their own row is left alone.
  const RestoringUser admin{QStringLiteral("u1"), 1};
  OrgBackupService(*b).importOrg(doc, admin);
  EXPECT_FALSE(b->byId<User>("u2"));
  EXPECT_FALSE(b->byId<User>("u1"));
  // A player restores no accounts and no invitations.
  kx::test::TempDb c;
  OrgBackupService(*c).importOrg(doc, RestoringUser{QStringLiteral("x"), 0});
  EXPECT_TRUE(c->selectRows<User>().empty());
  EXPECT_TRUE(c->selectRows<OrganizationInvitation>().empty());
  EXPECT_EQ(c->selectRows<Player>().size(), 3u);
  // A superadmin restores both, without the backend identity.
  kx::test::TempDb d;
  OrgBackupService(*d).importOrg(doc, kSuperadmin);
  EXPECT_FALSE(d->byId<User>("u2")->supabaseUserId.has_value());
}

TEST(OrgBackup, DocumentRecognition) {
  // The version is passed as Json so that whole numbers, a fraction and a text can all be tried in
  // the same frame.
  auto doc = [](Json v) {
    return Json{{"format", "kugelix-org-backup"}, {"formatVersion", v}, {"tables", Json::object()}};
  };
  EXPECT_TRUE(OrgBackupService::isBackupDocument(doc(1)));
  EXPECT_TRUE(OrgBackupService::isBackupDocument(doc(0)));
  EXPECT_FALSE(OrgBackupService::isBackupDocument(doc(2)));
  EXPECT_FALSE(OrgBackupService::isBackupDocument(doc(1.5)));
  EXPECT_FALSE(OrgBackupService::isBackupDocument(doc("1")));
  EXPECT_FALSE(OrgBackupService::isBackupDocument(Json{{"format", "kugelix-org-backup"}, {"formatVersion", 1}}));
  EXPECT_EQ(OrgBackupService::backupOrganizationId(Json{{"organizationId", "o"}}), QStringLiteral("o"));
  EXPECT_EQ(OrgBackupService::backupOrganizationId(Json::object()), std::nullopt);
  // A missing id gives an empty result, but one of the wrong kind throws, so the two cases stay
  // apart for the caller.
  EXPECT_THROW(OrgBackupService::backupOrganizationId(Json{{"organizationId", 3}}), ArgumentError);
}

// The players list follows the language's order, not the code points: "Özdemir"
// between "Ott" and "Pohl", lower case beside upper case.
TEST(OrgBackup, PlayersCsvFollowsTheLanguagesCollation) {
  kx::test::TempDb a;
  const QString ts = QStringLiteral("2024-03-01T10:00:00.000Z");
  int n = 0;
  for (const char* last : {"Zander", "Özdemir", "Pohl", "ackermann", "Ott"})
    a->execute(
        QStringLiteral("INSERT INTO players (id, organization_id, first_name, last_name, created_at, updated_at) "
                       "VALUES (?, ?, ?, ?, ?, ?)"),
        {QStringLiteral("p%1").arg(++n), kOrg, QStringLiteral("F%1").arg(n), QString::fromUtf8(last), ts, ts});
  QStringList order;
  const QStringList lines = OrgBackupService(*a).playersCsv(kOrg).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  // Starts at 1 to pass over the header line, then takes the second cell, the last name, without
  // its quotes. Splitting at line ends and semicolons works only because no name here contains
  // either.
  for (int i = 1; i < lines.size(); ++i) order << lines[i].section(QLatin1Char(';'), 1, 1).remove(QLatin1Char('"'));
  EXPECT_EQ(order, (QStringList{"ackermann", "Ott", "Özdemir", "Pohl", "Zander"}));
}

TEST(OrgBackup, PlayersCsvReadsBackCellForCell) {
  kx::test::TempDb a;
  fillClub(*a);
  const QString csv = OrgBackupService(*a).playersCsv(kOrg);
  // Ben comes before Anna because the list goes by last name, Alt before Zorn. Cara is deleted and
  // missing. A quote inside a cell is doubled, and the nickname beginning with "=" gets an
  // apostrophe in front so that a spreadsheet shows it as text.
  EXPECT_EQ(csv, QStringLiteral("Vorname;Nachname;Spitzname;Geschlecht;E-Mail;Telefon;Gast;Aktiv\n"
                                "\"Ben\";\"Alt \"\"B\"\"\";\"\";\"\";\"\";\"\";0;1\n"
                                "\"Anna\";\"Zorn\";\"'=SUM(A1)\";\"\";\"\";\"\";0;1\n"));
  QProcess py;
  py.start(QStringLiteral("python3"),
           {QStringLiteral("-c"),
            QStringLiteral("import csv,sys,json; print(json.dumps(list(csv.reader(sys.stdin, delimiter=';'))))")});
  if (!py.waitForStarted(-1)) GTEST_SKIP() << "no python3";
  py.write(csv.toUtf8());
  // Python reads its input to the end before it prints. Without closing the channel it would go on
  // waiting, and so would waitForFinished, which has no time limit here.
  py.closeWriteChannel();
  py.waitForFinished(-1);
  const Json rows = Json::parse(py.readAllStandardOutput().toStdString());
  // The header and two players. The doubled quotes come back as single ones, while the apostrophe
  // stays, as it is part of the cell's value and not of the CSV quoting.
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[1][1], "Alt \"B\"");
  EXPECT_EQ(rows[2][2], "'=SUM(A1)");
  EXPECT_EQ(rows[2].size(), 8u);
}

}  // namespace
