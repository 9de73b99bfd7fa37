#pragma once
// Which area each synced table belongs to and which roles write its rows:
// the permissions model (roles, module levels, tournament directors) applied
// to the tables. The backend's role rules are generated from this table
// (the newest backend/migrations/*_role_rules.sql, by kugelix-pg-schema --role-rules),
// so the server refuses what the application would not offer.
//
// Always, whatever a rule says: admins (1) and superadmins (3) write every
// row of their club; view-only (4) and scoreboard (5) users write nothing,
// as their sessions are read-only; nobody but a superadmin writes while the
// club is suspended. organizations, users and organization_invitations have
// hand-written rules of their own.
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "core/db/tables/users.h"

namespace kx::auth {

// A level no member reaches: only the other grants of the rule apply.
inline constexpr int kNoMemberLevel = 4;

struct TableWriteRule {
  QString table;
  // The module area whose level counts (see Permissions::moduleLevel).
  QString area;
  // The level in `area` that writes any row of the club, per operation.
  int insertLevel = kNoMemberLevel;
  int updateLevel = kNoMemberLevel;
  int deleteLevel = kNoMemberLevel;
  // A tournament director (role 2) writes any row with this level instead.
  std::optional<int> directorLevel;
  // The managers of the row's tournament (admins, its directors and its
  // creator) write the row; "challenge_id" finds the tournament through the
  // match-date challenge. Empty: the table is not tournament-bound.
  QString tournamentColumn;
  // ... when they also have this level in `area`, with these operations.
  int managerLevel = 0;
  QString managerOps = QStringLiteral("iud");
  // A row naming the member's own player, or a ward's, in one of these
  // columns may be written with `ownerOps` ("i", "u", "d") by a member with
  // `ownerLevel` in `area`.
  QStringList ownerColumns;
  QString ownerOps;
  int ownerLevel = 0;
  // Any member writes with `ladderOps` in tournaments of these types (ladder
  // games, seat moves and match-date challenges).
  QString ladderOps;
  QList<int> ladderTypes;
  // Rules the table's own flow needs, written by hand on the server:
  // "results_round" / "results_match": players enter the first result of
  // their own match where the tournament lets them; "chat": the tournament
  // chat's posting rules; "messages": inbox messages, by kind (see
  // messageKindRules); "directors": the creator of a tournament adds its
  // directors while he creates or duplicates it, its managers remove them
  // with the tournament from the trash; "deadlines": managers add
  // deadlines not yet processed and delete those, and any with the
  // tournament from the trash.
  QString special;
  // Rows read only by the addressed player, his guardians, admins and their
  // sender, except the kinds addressed to the whole club.
  bool privateRows = false;
};

// Every synced table but the three with hand-written rules, in schema order.
const std::vector<TableWriteRule>& tableWriteRules();
const TableWriteRule* tableWriteRule(const QString& table);

// What a rule lets `user` write with `op` ('i', 'u' or 'd') by his role and
// levels alone: any row of the club, or a row that names his own player or a
// ward's in the rule's owner columns. The grants that depend on the row
// (tournament managers, ladders, the special flows) are not in it.
struct TableRight {
  bool anyRow = false;
  bool ownRow = false;
};
TableRight tableRight(const TableWriteRule& rule, const db::User& user, QChar op);

// Who sends inbox messages of one kind, beyond admins and superadmins: the
// notices each flow writes and the private messages of the send dialog.
// Grants add up; a kind without a rule is the admins' alone.
struct MessageKindRule {
  int kind = 0;
  // Any member with `level` in `area` (an empty area: every member).
  QString area;
  int level = kNoMemberLevel;
  // The managers of the notice's tournament, with `managerLevel` in `area`.
  bool managers = false;
  int managerLevel = 0;
  // Whoever enters the tournament's results without managing it: every
  // member in a ladder, players where the running tournament lets them.
  bool results = false;
  // Every member, in tournaments of these types.
  QList<int> tournamentTypes;
};
const std::vector<MessageKindRule>& messageKindRules();
const MessageKindRule* messageKindRule(int kind);

// The message kinds the whole club reads (tournament lifecycle notices that
// display devices follow, chat announcements, club challenge broadcasts).
QList<int> clubWideMessageKinds();

// The backend migration that attaches the role rules to every table above.
QString postgresRoleRulesSql();

}  // namespace kx::auth
