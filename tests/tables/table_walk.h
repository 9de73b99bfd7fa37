#pragma once
// Helpers that walk the tables of this folder generically, from their
// TableInfo, so that one test covers every table.
#include <QString>
#include <functional>
#include <vector>

#include "core/db/app_database.h"
#include "core/db/tables/games.h"
#include "core/db/tables/match_date_challenges.h"
#include "core/db/tables/organization_invitations.h"
#include "core/db/tables/player_friends.h"
#include "core/db/tables/player_groups.h"
#include "core/db/tables/player_guardians.h"
#include "core/db/tables/position_history.h"
#include "core/db/tables/tournament_chat_messages.h"
#include "core/db/tables/tournament_deadlines.h"
#include "core/db/tables/tournament_directors.h"
#include "core/db/tables/tournament_matches.h"
#include "core/db/tables/tournament_phase_dates.h"
#include "core/db/tables/tournament_players.h"
#include "core/db/tables/tournament_round_log.h"
#include "core/db/tables/tournament_round_matches.h"
#include "core/db/tables/tournament_teams.h"
#include "core/db/tables/tournaments.h"
#include "core/db/tables/venue_lanes.h"
#include "core/db/tables/venues.h"

namespace kx::test {

using db::SqlArgs;
using db::SqlValue;

// Type-erased access to one table's row class.
struct TableCase {
  const db::TableInfo* info;
  // JSON -> row -> JSON.
  std::function<Json(const Json&)> jsonRoundTrip;
  // Reads the row with the id through the typed layer and gives its JSON.
  std::function<Json(db::AppDatabase&, const QString&)> readJson;
  // JSON -> row, written through insertRow.
  std::function<void(db::AppDatabase&, const Json&)> insertFromJson;
  // The row's text form of the JSON's row.
  std::function<QString(const Json&)> rowText;
  // Inserts a value set with nothing present (to see what the check asks for).
  std::function<void(db::AppDatabase&)> insertEmpty;
};

template <class Row>
TableCase tableCase() {
  TableCase c;
  c.info = &Row::table();
  c.jsonRoundTrip = [](const Json& j) { return Row::fromJson(j).toJson(); };
  c.readJson = [](db::AppDatabase& d, const QString& id) {
    const auto r = d.byId<Row>(id);
    return r ? r->toJson() : Json();
  };
  c.insertFromJson = [](db::AppDatabase& d, const Json& j) { d.insertRow(Row::fromJson(j)); };
  c.rowText = [](const Json& j) { return Row::fromJson(j).toString(); };
  c.insertEmpty = [](db::AppDatabase& d) { d.insert(typename Row::Companion{}); };
  return c;
}

inline const std::vector<TableCase>& myTables() {
  static const std::vector<TableCase> all = {
      tableCase<db::PlayerGroup>(),
      tableCase<db::PlayerGroupMember>(),
      tableCase<db::Tournament>(),
      tableCase<db::TournamentRoundLogData>(),
      tableCase<db::TournamentDirector>(),
      tableCase<db::TournamentPlayer>(),
      tableCase<db::TournamentMatch>(),
      tableCase<db::TournamentRoundMatch>(),
      tableCase<db::TournamentTeam>(),
      tableCase<db::TournamentChatMessage>(),
      tableCase<db::TournamentPhaseDate>(),
      tableCase<db::Game>(),
      tableCase<db::Challenge>(),
      tableCase<db::ChallengeSlot>(),
      tableCase<db::TournamentDeadline>(),
      tableCase<db::PositionChange>(),
      tableCase<db::OrganizationInvitation>(),
      tableCase<db::Venue>(),
      tableCase<db::VenueLane>(),
      tableCase<db::PlayerFriend>(),
      tableCase<db::PlayerGuardian>(),
  };
  return all;
}

// A value of the column's kind, different for each `salt`.
inline SqlValue sampleValue(const db::ColumnInfo& c, int salt) {
  switch (c.kind) {
    case db::ColKind::Text: return QStringLiteral("%1-%2").arg(c.sqlName).arg(salt);
    case db::ColKind::Integer: return int64_t(100 + salt);
    case db::ColKind::Real: return 48.1374 + salt;
    case db::ColKind::Boolean: return int64_t(1);
    case db::ColKind::Timestamp: return Timestamp::utc(1741370709120000 + int64_t(salt) * 1000).toStorageText();
  }
  return {};
}

inline QString quotedName(const QString& n) { return QLatin1Char('"') + n + QLatin1Char('"'); }

// Inserts by plain SQL a row that names only the columns an insert must carry,
// plus `extra` (column -> value). Identifiers come from the table definition.
inline void insertRequiredOnly(db::AppDatabase& d, const db::TableInfo& t, const QString& id, int salt,
                               const std::vector<std::pair<QString, SqlValue>>& extra = {}) {
  QStringList names;
  SqlArgs args;
  for (const auto& c : t.columns) {
    if (!c.required()) continue;
    bool overridden = false;
    for (const auto& e : extra) overridden |= e.first == c.sqlName;
    if (overridden) continue;
    names << quotedName(c.sqlName);
    args.push_back(c.sqlName == QLatin1String("id") ? SqlValue(id) : sampleValue(c, salt));
  }
  for (const auto& [n, v] : extra) {
    names << quotedName(n);
    args.push_back(v);
  }
  QStringList marks;
  for (int i = 0; i < names.size(); ++i) marks << QStringLiteral("?");
  d.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(quotedName(t.sqlName), names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
            args);
}

// The JSON form of a row with every field set: a value per kind.
inline Json fullJson(const db::TableInfo& t, int salt = 1) {
  Json j = Json::object();
  for (const auto& c : t.columns) {
    const std::string key = c.fieldName.toStdString();
    switch (c.kind) {
      case db::ColKind::Text: j[key] = QStringLiteral("%1-%2").arg(c.fieldName).arg(salt).toStdString(); break;
      case db::ColKind::Integer:
        j[key] = 4293212469LL + salt;  // above 2^31, as group colours are
        break;
      case db::ColKind::Real: j[key] = -12.345678 + salt; break;
      case db::ColKind::Boolean: j[key] = (salt % 2) == 1; break;
      case db::ColKind::Timestamp: j[key] = 1741370709123LL + salt; break;
    }
  }
  return j;
}

}  // namespace kx::test
