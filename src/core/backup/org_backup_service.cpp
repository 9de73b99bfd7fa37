/*
 * Turns a club's rows into a JSON document and reads such a document back in one transaction; it
 * also writes the player list as CSV. One list of row types drives both directions, and the
 * remaining schema tables with an organization column follow by their definitions. On the way in,
 * Loader checks that each row belongs to the document's club, applies the restorer's role to users
 * and invitations, and counts what it writes. A faulty row throws and ends the whole import, while
 * a user or invitation the restorer may not write is passed over.
 */
#include "core/backup/org_backup_service.h"

#include <QSet>
#include <algorithm>

#include "core/util/name_order.h"

#include "core/db/tables/games.h"
#include "core/db/tables/hometowns.h"
#include "core/db/tables/match_date_challenges.h"
#include "core/db/tables/messages.h"
#include "core/db/tables/organization_invitations.h"
#include "core/db/tables/organizations.h"
#include "core/db/tables/player_groups.h"
#include "core/db/tables/players.h"
#include "core/db/tables/position_history.h"
#include "core/db/tables/tournament_chat_messages.h"
#include "core/db/tables/tournament_deadlines.h"
#include "core/db/tables/tournament_directors.h"
#include "core/db/tables/tournament_matches.h"
#include "core/db/tables/tournament_phase_dates.h"
#include "core/db/tables/tournament_players.h"
#include "core/db/tables/tournament_round_matches.h"
#include "core/db/tables/tournament_teams.h"
#include "core/db/tables/tournaments.h"
#include "core/db/tables/users.h"
#include "core/db/tables/venue_lanes.h"
#include "core/db/tables/venues.h"
#include "core/util/clock.h"
#include "core/util/uuid.h"

#include <QDateTime>

namespace kx {

using namespace db;

namespace {

// A value of a column in the JSON form of the typed rows, and back.
template <class T>
Json jsonOf(const SqlValue& v) {
  // The detour through T gives the value the JSON form FieldTraits defines for that type, not the
  // form SQL stores it in.
  return FieldTraits<T>::toJson(FieldTraits<T>::fromSql(v));
}

// Null is settled before the switch, so the typed conversions see present values only.
Json jsonOf(ColKind kind, const SqlValue& v) {
  if (isNull(v)) return nullptr;
  switch (kind) {
    case ColKind::Text: return jsonOf<QString>(v);
    case ColKind::Integer: return jsonOf<int64_t>(v);
    case ColKind::Real: return jsonOf<double>(v);
    case ColKind::Boolean: return jsonOf<bool>(v);
    case ColKind::Timestamp: return jsonOf<Timestamp>(v);
  }
  return nullptr;
}

// On a value that does not fit the type, out stays untouched and false comes back; loadTable turns
// that into a wrongKind fault.
template <class T>
bool sqlOf(const Json& j, SqlValue& out) {
  T value{};
  if (!FieldTraits<T>::fromJson(j, value)) return false;
  out = FieldTraits<T>::toSql(value);
  return true;
}

bool sqlOf(ColKind kind, const Json& j, SqlValue& out) {
  switch (kind) {
    case ColKind::Text: return sqlOf<QString>(j, out);
    case ColKind::Integer: return sqlOf<int64_t>(j, out);
    case ColKind::Real: return sqlOf<double>(j, out);
    case ColKind::Boolean: return sqlOf<bool>(j, out);
    case ColKind::Timestamp: return sqlOf<Timestamp>(j, out);
  }
  return false;
}

// Insert, or update the given columns when the row's id exists. Names come
// from the table's definition only.
QString upsertSql(const TableInfo& t, const std::vector<int>& cols) {
  // cols holds indexes into t.columns, and the placeholders follow its order, so the caller must
  // bind the values in the same order. Columns not listed keep their stored value on an update.
  QStringList names, marks, sets;
  for (int c : cols) {
    const QString& name = t.columns[size_t(c)].sqlName;
    names << QLatin1Char('"') + name + QLatin1Char('"');
    marks << QStringLiteral("?");
    if (name != QLatin1String("id")) sets << QStringLiteral("\"%1\" = excluded.\"%1\"").arg(name);
  }
  // With the columns id and name the end reads ON CONFLICT ("id") DO UPDATE SET "name" =
  // excluded."name". With id alone there is nothing to set, and an existing row is left as it is.
  return QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3) ON CONFLICT (\"id\") DO %4")
      .arg(
          t.sqlName, names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")),
          sets.isEmpty() ? QStringLiteral("NOTHING") : QStringLiteral("UPDATE SET ") + sets.join(QStringLiteral(", ")));
}

// The restore's row check and filter, for the one table that needs it.
struct Loader {
  // These are references to the caller's objects, so a Loader must not outlive the importOrg call
  // that makes it.
  AppDatabase& db;
  const QString& orgId;
  const RestoringUser& restorer;
  const Json& tables;
  std::optional<Organization>* clubRow = nullptr;  // set: the club row is handed back, not written
  bool invitations = true;
  // Rows written, not rows read: users and invitations passed over, and a club row handed back,
  // are not in it.
  int count = 0;
  int invitationsLeftOut = 0;

  // The row's value of `field` as the file has it, for the member to find it.
  static QString shown(const Json& element, const QString& field) {
    auto v = element.find(field.toStdString());
    if (v == element.end() || v->is_null()) return {};
    // Texts are shown bare, other values as their JSON, such as 12 or true.
    const QString text = QString::fromStdString(v->is_string() ? v->get<std::string>() : v->dump());
    // The result has at most 40 characters: a text of 41 becomes its first 39 and an ellipsis, one
    // of 40 stays whole.
    return text.size() > 40 ? text.left(39) + QChar(0x2026) : text;
  }
  // The table's check said what is wrong and where; that goes to the member.
  static BackupRowFault fault(const QString& table, int row, const Json& element, const QString& message) {
    // The kind and the field are read out of the wording of the row check's message: one ending in
    // ": missing value for lastName" gives missing and lastName. If that wording changes, these
    // pieces must follow, or the fault falls through to the one below, without field or value.
    for (const auto& [piece, kind] :
         {std::pair{QStringLiteral(": missing value for "), BackupRowFault::Kind::missing},
          std::pair{QStringLiteral(": wrong kind of value for "), BackupRowFault::Kind::wrongKind}}) {
      const auto at = message.indexOf(piece);
      if (at < 0) continue;
      const QString field = message.mid(at + piece.size()).trimmed();
      return BackupRowFault(kind, table, row, field, shown(element, field));
    }
    return BackupRowFault(BackupRowFault::Kind::wrongKind, table, row, QString(), QString());
  }

  // The role numbers are not in order of power, so they are compared by rank. Comparisons refuse a
  // higher rank only: an admin (3) may write another admin, but not a superadmin (4).
  static int rank(int64_t role) {
    switch (role) {
      case 3: return 4;   // superadmin
      case 1: return 3;   // admin
      case 2: return 2;   // tournament director
      case 0: return 1;   // player
      default: return 0;  // view only, unknown
    }
  }
  bool mayManageUsers() const { return restorer.role == 1 || restorer.role == 3; }

  template <class R>
  void load(const char* name) {
    const QString member = QString::fromLatin1(name);
    auto it = tables.find(name);
    // A table the document does not have is skipped, and its stored rows stay. Import adds and
    // updates rows; it deletes none.
    if (it == tables.end() || it->is_null()) return;
    if (!it->is_array()) throw ArgumentError(QStringLiteral("member \"%1\" is not an array").arg(member));
    const bool isOrg = member == QLatin1String("organizations");
    int place = 0;
    for (const Json& element : *it) {
      // Rows are numbered from 1 for the member who reads the fault.
      ++place;
      if (!element.is_object()) throw ArgumentError(QStringLiteral("row in \"%1\" is not an object").arg(member));
      // The club row names its club by its own id, every other row by organizationId.
      auto owner = element.find(isOrg ? "id" : "organizationId");
      // The type is tested before get, which throws its own error for a value that is not a text.
      if (owner == element.end() || !owner->is_string() || QString::fromStdString(owner->get<std::string>()) != orgId) {
        throw BackupRowFault(BackupRowFault::Kind::foreignClub, member, place,
                             QString::fromLatin1(isOrg ? "id" : "organizationId"),
                             shown(element, QString::fromLatin1(isOrg ? "id" : "organizationId")));
      }
      if constexpr (std::is_same_v<R, OrganizationInvitation>) {
        // Comes after the club check, so an invitation of a foreign club fails the import even
        // when invitations are left out.
        if (!invitations) {
          ++invitationsLeftOut;
          continue;
        }
      }
      Json j = element;
      if constexpr (std::is_same_v<R, OrganizationInvitation>) {
        // Exports write the token as null; a text stands in so that the row can be read. It is not
        // stored: writeInvitation keeps the existing token or makes a new one.
        if (!j.contains("token") || j["token"].is_null()) j["token"] = "";
      }
      R row{};
      try {
        row = R::fromJson(j);
      } catch (const InvalidDataException& e) {
        // Adds the table and the row's place, which the row's own check does not know.
        throw fault(member, place, element, e.message());
      }
      if constexpr (std::is_same_v<R, Organization>) {
        // The continue skips the count, so whoever asked for the club row counts it himself.
        if (clubRow) {
          *clubRow = row;
          continue;
        }
        db.upsertRow(row);
      } else if constexpr (std::is_same_v<R, User>) {
        if (!writeUser(row)) continue;
      } else if constexpr (std::is_same_v<R, OrganizationInvitation>) {
        if (!writeInvitation(row)) continue;
      } else {
        db.upsertRow(row);
      }
      ++count;
    }
  }

  // A row of a table known by its definition: the same checks as a typed
  // row's; fields the table does not have are left out.
  void loadTable(const TableInfo& t) {
    // The document names tables by their SQL name but fields by fieldName, as dumpTable writes
    // them.
    const std::string member = t.sqlName.toStdString();
    auto it = tables.find(member);
    if (it == tables.end() || it->is_null()) return;
    if (!it->is_array()) throw ArgumentError(QStringLiteral("member \"%1\" is not an array").arg(t.sqlName));
    int place = 0;
    for (const Json& element : *it) {
      ++place;
      if (!element.is_object()) throw ArgumentError(QStringLiteral("row in \"%1\" is not an object").arg(t.sqlName));
      auto owner = element.find("organizationId");
      if (owner == element.end() || !owner->is_string() || QString::fromStdString(owner->get<std::string>()) != orgId)
        throw BackupRowFault(BackupRowFault::Kind::foreignClub, t.sqlName, place, QStringLiteral("organizationId"),
                             shown(element, QStringLiteral("organizationId")));
      // Both lists grow together, so each value stands at the place of its column's placeholder.
      std::vector<int> cols;
      SqlArgs vals;
      for (size_t i = 0; i < t.columns.size(); ++i) {
        const ColumnInfo& c = t.columns[i];
        auto v = element.find(c.fieldName.toStdString());
        if (v == element.end() || v->is_null()) {
          // A required column must be present even when the row already exists and would only be
          // updated.
          if (!c.nullable)
            throw BackupRowFault(BackupRowFault::Kind::missing, t.sqlName, place, c.fieldName, QString());
          continue;  // as with typed rows: an empty field is not written
        }
        SqlValue value;
        if (!sqlOf(c.kind, *v, value))
          throw BackupRowFault(BackupRowFault::Kind::wrongKind, t.sqlName, place, c.fieldName,
                               shown(element, c.fieldName));
        cols.push_back(int(i));
        vals.push_back(std::move(value));
      }
      // The statement is built for each row, because the columns written depend on which fields
      // that row fills.
      db.execute(upsertSql(t, cols), vals);
      ++count;
    }
  }

  bool writeUser(User row) {
    // The restorer's own account is passed over, so a restore cannot change his own role or lock
    // him out of it.
    if (!mayManageUsers() || row.id == restorer.userId) return false;
    if (rank(row.role) > rank(restorer.role)) return false;
    const auto existing = db.byId<User>(row.id);
    // Both ranks count, the file's above and the stored one here. If the file lists a present
    // superadmin as a player, an admin passes the first check (1 against 3) and is stopped by this
    // one (4 against 3).
    if (existing && rank(existing->role) > rank(restorer.role)) return false;
    // A backend identity is never taken from a file; the one the row has stays,
    // or the account could never sign in again.
    row.supabaseUserId = existing ? existing->supabaseUserId : std::nullopt;
    db.upsertRow(row);
    return true;
  }

  bool writeInvitation(OrganizationInvitation row) {
    // The invited role is held to the same limit as a user's role: an admin cannot restore an
    // invitation for a superadmin.
    if (!mayManageUsers() || rank(row.invitedRole) > rank(restorer.role)) return false;
    if (db.byId<OrganizationInvitation>(row.id)) {
      auto values = row.toCompanion(false);
      // The id selects the row in the condition below and is not itself set.
      values.id = Value<QString>::absent();
      values.token = Value<QString>::absent();  // the existing token stays
      db.update(values, QStringLiteral("\"id\" = ?"), {row.id});
    } else {
      row.token = randomHexId();  // tokens are not in backups; a new row gets a fresh one
      db.insertRow(row);
    }
    return true;
  }
};

// The filter must hold exactly one placeholder, which is bound to orgId. A table without matching
// rows is written as an empty array, not left out.
template <class R>
void dump(AppDatabase& db, Json& tables, const char* name, const QString& filter, const QString& orgId) {
  Json rows = Json::array();
  for (const R& r : db.selectRows<R>(filter, {orgId})) {
    Json j = r.toJson();
    if constexpr (std::is_same_v<R, OrganizationInvitation>) j["token"] = nullptr;  // a secret: left out
    rows.push_back(std::move(j));
  }
  tables[name] = std::move(rows);
}

// Calls f.template operator()<Row>(name) for the tables that need their row type, in backup order.
template <class F>
void forEachBackupTable(F&& f) {
  // Import follows this order too, whatever the order of the members in the document. The name
  // must equal the table's SQL name: otherBackupTables compares by it, and a table under another
  // name would be exported a second time by its definition.
  f.template operator()<Organization>("organizations");
  f.template operator()<User>("users");
  f.template operator()<Player>("players");
  f.template operator()<PlayerGroup>("player_groups");
  f.template operator()<PlayerGroupMember>("player_group_members");
  f.template operator()<Hometown>("hometowns");
  f.template operator()<Venue>("venues");
  f.template operator()<VenueLane>("venue_lanes");
  f.template operator()<Tournament>("tournaments");
  f.template operator()<TournamentDirector>("tournament_directors");
  f.template operator()<TournamentPlayer>("tournament_players");
  f.template operator()<TournamentTeam>("tournament_teams");
  f.template operator()<TournamentRoundMatch>("tournament_round_matches");
  f.template operator()<TournamentMatch>("tournament_matches");
  f.template operator()<TournamentPhaseDate>("tournament_phase_dates");
  f.template operator()<TournamentDeadline>("tournament_deadlines");
  f.template operator()<TournamentChatMessage>("tournament_chat_messages");
  f.template operator()<Game>("games");
  f.template operator()<Challenge>("challenges");
  f.template operator()<ChallengeSlot>("challenge_slots");
  f.template operator()<PositionChange>("position_history");
  f.template operator()<Message>("messages");
  f.template operator()<OrganizationInvitation>("organization_invitations");
}

// Every other table of the schema, in schema order: a table added later is
// in the file by itself. Its rows take the same JSON form as the typed ones.
const std::vector<const TableInfo*>& otherBackupTables() {
  // Built on first use and kept. A table without organization_id is left out, since neither the
  // export's filter nor the import's club check could be applied to it.
  static const std::vector<const TableInfo*> tables = [] {
    QSet<QString> typed;
    forEachBackupTable([&]<class R>(const char* name) { typed.insert(QString::fromLatin1(name)); });
    std::vector<const TableInfo*> out;
    for (const TableInfo* t : schemaTables())
      if (!typed.contains(t->sqlName) && t->hasColumn(QStringLiteral("organization_id"))) out.push_back(t);
    return out;
  }();
  return tables;
}

void dumpTable(AppDatabase& db, Json& tables, const TableInfo& t, const QString& orgId) {
  Json rows = Json::array();
  db.forEach(QStringLiteral("SELECT * FROM \"%1\" WHERE \"organization_id\" = ? ORDER BY rowid").arg(t.sqlName),
             {orgId}, [&](const RowSource& src) {
               // Finds each defined column in the result by position. A negative position means
               // the result lacks the column, and the field is written as null.
               const std::vector<int> map = t.mapColumns(src);
               Json j = Json::object();
               for (size_t i = 0; i < t.columns.size(); ++i)
                 j[t.columns[i].fieldName.toStdString()] =
                     map[i] >= 0 ? jsonOf(t.columns[i].kind, src.value(map[i])) : Json(nullptr);
               rows.push_back(std::move(j));
             });
  tables[t.sqlName.toStdString()] = std::move(rows);
}

// Quotes are doubled and the cell is always quoted, so semicolons and line breaks stay inside it;
// null gives an empty cell. Spreadsheets read a text starting with one of the characters below as
// a formula, so an apostrophe goes first: =A1 becomes "'=A1". Phone numbers starting with + get it
// as well.
QString esc(const std::optional<QString>& v) {
  QString s = v.value_or(QString());
  s.replace(QLatin1Char('"'), QStringLiteral("\"\""));
  if (!s.isEmpty()) {
    const QChar c = s.front();
    if (c == QLatin1Char('=') || c == QLatin1Char('+') || c == QLatin1Char('-') || c == QLatin1Char('@') ||
        c == QLatin1Char('\t') || c == QLatin1Char('\r'))
      s.prepend(QLatin1Char('\''));
  }
  return QLatin1Char('"') + s + QLatin1Char('"');
}

}  // namespace

Json OrgBackupService::exportOrg(const QString& organizationId) {
  Json tables = Json::object();
  forEachBackupTable([&]<class R>(const char* name) {
    // The organizations table has its club in id, so it needs a filter of its own.
    const QString filter =
        std::is_same_v<R, Organization> ? QStringLiteral("\"id\" = ?") : QStringLiteral("\"organization_id\" = ?");
    dump<R>(db_, tables, name, filter, organizationId);
  });
  for (const TableInfo* t : otherBackupTables()) dumpTable(db_, tables, *t, organizationId);
  Json doc = Json::object();
  // The format and its version are what isBackupDocument tests; the organizationId is what every
  // row is checked against on import.
  doc["format"] = kFormat;
  doc["formatVersion"] = kFormatVersion;
  doc["organizationId"] = organizationId.toStdString();
  doc["exportedAt"] = Clock::instance().nowUtc().toIso8601().toStdString();
  doc["tables"] = std::move(tables);
  return doc;
}

// The message reads like: row 3 of "players": missing value for lastName. It leaves out the value,
// which is kept in its own field with the other parts. The base class is built first, so table and
// field are still whole when the message uses them, before they are moved into the members.
BackupRowFault::BackupRowFault(Kind kind, QString table, int row, QString field, QString value)
    : InvalidDataException(QStringLiteral("row %1 of \"%2\": %3 %4")
                               .arg(row)
                               .arg(table,
                                    kind == Kind::missing       ? QStringLiteral("missing value for")
                                    : kind == Kind::foreignClub ? QStringLiteral("belongs to a foreign organization by")
                                                                : QStringLiteral("wrong kind of value for"),
                                    field)),
      kind_(kind),
      table_(std::move(table)),
      row_(row),
      field_(std::move(field)),
      value_(std::move(value)) {}

// Returns the number of rows written. The format and version are not looked at here;
// isBackupDocument answers for those. A null clubRow has the club row written like the other
// tables, otherwise it is handed back through it.
int OrgBackupService::importOrg(const Json& document, const RestoringUser& restorer,
                                std::optional<Organization>* clubRow, bool invitations, int* invitationsLeftOut) {
  const std::optional<QString> orgId = backupOrganizationId(document);
  if (!orgId || orgId->isEmpty()) throw InvalidDataException(QStringLiteral("backup document has no organizationId"));
  auto tables = document.find("tables");
  if (tables == document.end() || !tables->is_object())
    throw ArgumentError(QStringLiteral("member \"tables\" is not an object"));
  // Every upsert under foreign keys keeps a statement journal; kept in a temp
  // file it was written to disk row after row, which dominated the restore.
  // In memory for the restore; only speed depends on it (SQLite refuses the
  // switch inside an open transaction, and then the restore runs as before).
  struct TempStoreInMemory {
    AppDatabase& db;
    bool switched = false;
    int64_t previous = 0;
    explicit TempStoreInMemory(AppDatabase& d) : db(d) {
      // Inside a caller's transaction nothing is switched, and the destructor then has nothing to
      // put back.
      if (db.inTransaction()) return;
      previous = toInt(db.select(QStringLiteral("PRAGMA temp_store")).scalar());
      db.execute(QStringLiteral("PRAGMA temp_store = MEMORY"));
      switched = true;
    }
    // The object is declared outside the transaction below, so this runs after that has ended,
    // when SQLite accepts the switch again. A failure is swallowed, as an exception must not leave
    // a destructor.
    ~TempStoreInMemory() {
      if (!switched) return;
      try {
        db.execute(QStringLiteral("PRAGMA temp_store = %1").arg(previous));
      } catch (...) {
      }
    }
  } tempStore(db_);
  // The deferral has to be set inside the transaction, because SQLite drops it at every commit or
  // rollback. A reference still open at the end makes the commit fail.
  return db_.transaction([&] {
    // Users refer to players that come later in the document: check references at commit.
    db_.execute(QStringLiteral("PRAGMA defer_foreign_keys = ON"));
    // Cleared first, so that an empty value afterwards means the file held no club row.
    if (clubRow) clubRow->reset();
    Loader loader{db_, *orgId, restorer, *tables, clubRow};
    loader.invitations = invitations;
    forEachBackupTable([&]<class R>(const char* name) { loader.load<R>(name); });
    for (const TableInfo* t : otherBackupTables()) loader.loadTable(*t);
    // Set only when all tables went through; after a failure the caller's number is unchanged.
    if (invitationsLeftOut) *invitationsLeftOut = loader.invitationsLeftOut;
    return loader.count;
  });
}

// Accepts the present format version and older ones and refuses newer ones. Each type is tested
// before the value is read, so a document of any shape gives an answer instead of an exception.
// The organizationId is not part of the test.
bool OrgBackupService::isBackupDocument(const Json& document) {
  if (!document.is_object()) return false;
  auto f = document.find("format");
  auto v = document.find("formatVersion");
  auto t = document.find("tables");
  return f != document.end() && f->is_string() && f->get<std::string>() == kFormat && v != document.end() &&
         v->is_number_integer() && v->get<int64_t>() <= kFormatVersion && t != document.end() && t->is_object();
}

// A missing or null id gives no value, and so does a document that is not an object, as find then
// returns end. An id of another kind throws.
std::optional<QString> OrgBackupService::backupOrganizationId(const Json& document) {
  auto it = document.find("organizationId");
  if (it == document.end() || it->is_null()) return std::nullopt;
  if (!it->is_string()) throw ArgumentError(QStringLiteral("organizationId is not a text"));
  return QString::fromStdString(it->get<std::string>());
}

QString OrgBackupService::playersCsv(const QString& organizationId) {
  QString out = QStringLiteral("Vorname;Nachname;Spitzname;Geschlecht;E-Mail;Telefon;Gast;Aktiv\n");
  // Deleted players are left out; inactive ones stay in and show 0 in the last column.
  auto players = db_.selectRows<Player>(QStringLiteral("\"organization_id\" = ? AND \"deleted_at\" IS NULL"),
                                        {organizationId}, QStringLiteral("\"last_name\" ASC, \"first_name\" ASC"));
  // In the language's order, as the club reads its list ("Özdemir" beside "Ott").
  const QCollator collator = nameCollator();
  // The first name decides only between equal last names. Players the collator holds equal in both
  // keep the order of the query, as the sort is stable.
  std::stable_sort(players.begin(), players.end(), [&](const Player& a, const Player& b) {
    const int last = collator.compare(a.lastName, b.lastName);
    return last != 0 ? last < 0 : collator.compare(a.firstName, b.firstName) < 0;
  });
  for (const Player& p : players) {
    // The cells must keep the order of the heading line above. An unset guest flag counts as 0.
    QStringList cells{esc(p.firstName),
                      esc(p.lastName),
                      esc(p.nickname),
                      esc(p.gender),
                      esc(p.email),
                      esc(p.phone),
                      p.isGuest.value_or(false) ? QStringLiteral("1") : QStringLiteral("0"),
                      p.active ? QStringLiteral("1") : QStringLiteral("0")};
    out += cells.join(QLatin1Char(';')) + QLatin1Char('\n');
  }
  return out;
}

// The day is the local one, while exportedAt in the document is UTC: at 22:30 UTC, two hours
// ahead, the name already carries the next day.
QString OrgBackupService::backupFileName(const Timestamp& now) {
  return QStringLiteral("kugelix-backup-") + now.toLocal().toQDateTime().date().toString(QStringLiteral("yyyy-MM-dd")) +
         QStringLiteral(".json");
}

}  // namespace kx
