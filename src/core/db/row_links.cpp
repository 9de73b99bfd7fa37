#include "core/db/row_links.h"

#include <QRegularExpression>
#include <nlohmann/json.hpp>

#include "core/db/app_database.h"
#include "core/db/pg_schema.h"

namespace kx::db {

namespace {

// References the local schema keeps without a declaration (a declared one
// would refuse deletions the screens make). A describing pointer is emptied
// when its row is gone; the others are refused like declared ones. Deleting a
// lane or a venue clears the lanes and venues of games, championship matches
// and tournaments; the other undeclared pointers stay when their row goes.
struct Undeclared {
  const char* table;
  const char* column;
  const char* target;
  bool forget;
  const char* onDelete;
};
const Undeclared kUndeclared[] = {
    {"club_challenge_artifacts", "challenge_id", "club_challenges", false, "keep"},
    {"club_challenge_artifacts", "season_id", "club_challenge_seasons", false, "keep"},
    {"club_challenge_attempts", "witness_player_id", "players", true, "keep"},
    {"club_challenge_duels", "winner_id", "players", false, "keep"},
    {"club_challenge_scores", "witness_player_id", "players", true, "keep"},
    {"club_challenge_team_achievements", "challenge_id", "club_challenges", false, "keep"},
    {"club_challenge_team_achievements", "season_id", "club_challenge_seasons", false, "keep"},
    {"games", "venue_id", "venues", true, "set null"},
    {"games", "lane_id", "venue_lanes", true, "set null"},
    {"challenges", "venue_id", "venues", true, "keep"},
    {"player_groups", "leader_player_id", "players", true, "keep"},
    {"position_history", "game_id", "games", false, "keep"},
    {"position_history", "deadline_id", "tournament_deadlines", false, "keep"},
    {"tournament_chat_messages", "author_player_id", "players", true, "keep"},
    {"tournament_matches", "lane_id", "venue_lanes", true, "set null"},
    {"tournament_players", "team_id", "tournament_teams", false, "keep"},
    {"tournament_round_matches", "team_a_id", "tournament_teams", false, "keep"},
    {"tournament_round_matches", "team_b_id", "tournament_teams", false, "keep"},
    {"tournament_round_matches", "winner_team_id", "tournament_teams", false, "keep"},
    {"tournaments", "venue_id", "venues", true, "set null"},
};

// Dates and times a member sets; every other timestamp records a write.
const char* const kChosen[][2] = {
    {"club_challenge_seasons", "starts_at"},
    {"club_challenge_seasons", "ends_at"},
    {"club_challenges", "starts_at"},
    {"club_challenges", "ends_at"},
    {"club_event_occurrences", "start_at"},
    {"club_event_occurrences", "end_at"},
    {"club_events", "recurrence_until"},
    {"event_polls", "closes_at"},
    {"event_poll_options", "start_at"},
    {"event_poll_options", "end_at"},
    {"helper_slots", "start_at"},
    {"helper_slots", "end_at"},
    {"challenge_slots", "proposed_at"},
    {"organization_invitations", "expires_at"},
    {"organizations", "demo_data_expires_at"},
    {"players", "return_date"},
    {"tournament_deadlines", "deadline_at"},
    {"tournament_phase_dates", "start_at"},
    {"tournament_phase_dates", "end_at"},
    {"tournaments", "start_date"},
    {"tournaments", "end_date"},
};

// Columns only the server's tables hold that name another row: a game names
// the game of the same pair its device held when it was entered, which tells
// a rematch from a second entry of one result.
struct ServerOnly {
  const char* table;
  const char* column;
  const char* target;
};
const ServerOnly kServerOnlyParents[] = {
    {"games", "after_game_id", "games"},
};

std::vector<RowReference> buildReferences() {
  static const QRegularExpression declared(
      QStringLiteral("REFERENCES\\s+([a-z_]+)\\s*\\(id\\)(?:\\s+ON DELETE\\s+(CASCADE|SET NULL|RESTRICT))?"));
  std::vector<RowReference> out;
  for (const TableInfo* t : schemaTables()) {
    if (hasHandWrittenLinks(t->sqlName)) continue;
    for (const auto& c : t->columns) {
      if (c.sqlName == QLatin1String("organization_id")) continue;
      const auto m = declared.match(c.constraint);
      if (m.hasMatch()) {
        const QString action = m.captured(2).toLower();
        out.push_back({t->sqlName, c.sqlName, m.captured(1), action.isEmpty() ? QStringLiteral("restrict") : action});
        continue;
      }
      for (const auto& u : kUndeclared)
        if (t->sqlName == QLatin1String(u.table) && c.sqlName == QLatin1String(u.column))
          out.push_back(
              {t->sqlName, c.sqlName, QString::fromLatin1(u.target), QString::fromLatin1(u.onDelete), u.forget});
    }
  }
  return out;
}

QString sqlLiteral(const std::string& text) {
  QString s = QString::fromStdString(text);
  s.replace(QLatin1Char('\''), QStringLiteral("''"));
  return QLatin1Char('\'') + s + QLatin1Char('\'');
}

}  // namespace

const std::vector<RowReference>& rowReferences() {
  static const std::vector<RowReference> refs = buildReferences();
  return refs;
}

bool hasHandWrittenLinks(const QString& table) { return handWrittenBackendTables().contains(table); }

bool isOutsideReference(const QString& table, const QString& column) {
  if (column == QLatin1String("organization_id")) return true;
  // A round match keeps the lane it was played on when the lane goes.
  if (table == QLatin1String("tournament_round_matches") && column == QLatin1String("lane_id")) return true;
  // ids of accounts of the sign-in service
  return (table == QLatin1String("tournaments") && column == QLatin1String("created_by_user_id")) ||
         (table == QLatin1String("users") && column == QLatin1String("supabase_user_id")) ||
         (table == QLatin1String("organization_invitations") && column == QLatin1String("invited_by_user_id"));
}

std::vector<std::pair<QString, QString>> chosenTimes() {
  std::vector<std::pair<QString, QString>> out;
  for (const auto& c : kChosen) out.emplace_back(QString::fromLatin1(c[0]), QString::fromLatin1(c[1]));
  return out;
}

std::vector<std::pair<QString, QString>> parentsOf(const QString& table) {
  std::vector<std::pair<QString, QString>> out;
  for (const auto& r : rowReferences())
    if (r.table == table && !r.forgetMissing) out.emplace_back(r.column, r.target);
  for (const auto& p : kServerOnlyParents)
    if (table == QLatin1String(p.table)) out.emplace_back(QString::fromLatin1(p.column), QString::fromLatin1(p.target));
  return out;
}

bool isChosenTime(const QString& table, const QString& column) {
  for (const auto& c : kChosen)
    if (table == QLatin1String(c[0]) && column == QLatin1String(c[1])) return true;
  return false;
}

QStringList writeStampColumns(const TableInfo& table) {
  QStringList out;
  for (const auto& c : table.columns)
    // updated_at is the server's own, set by it on every write
    if (c.kind == ColKind::Timestamp && c.sqlName != QLatin1String("updated_at") &&
        !isChosenTime(table.sqlName, c.sqlName))
      out << c.sqlName;
  return out;
}

QStringList serverWriteStampColumns(const TableInfo& table) {
  QStringList out = writeStampColumns(table);
  // the server's table has it whether or not the local one does
  if (!table.hasColumn(QStringLiteral("created_at"))) out << QStringLiteral("created_at");
  return out;
}

QString postgresRowLinksSql() {
  QString out = QStringLiteral(
      "-- Generated from the application's table definitions (src/core/db/row_links.cpp) by\n"
      "-- kugelix-pg-schema --row-links; do not edit by hand. The functions are in\n"
      "-- 0180_server_times_and_links.sql, 0225_rows_named_exist.sql and 0240_parents_first.sql.\n"
      "-- A change goes into a new numbered file; those applied before stay as they were.\n\n");
  for (const TableInfo* t : schemaTables()) {
    nlohmann::ordered_json spec;
    auto stamps = nlohmann::ordered_json::array();
    for (const QString& c : serverWriteStampColumns(*t)) stamps.push_back(c.toStdString());
    spec["stamps"] = stamps;
    out += QStringLiteral("DROP TRIGGER IF EXISTS kx_0_row_links ON public.%1;\n").arg(t->sqlName);
    out += QStringLiteral(
               "CREATE TRIGGER kx_0_row_links BEFORE INSERT OR UPDATE ON public.%1\n"
               "  FOR EACH ROW EXECUTE FUNCTION public.kx_row_links(%2);\n")
               .arg(t->sqlName, sqlLiteral(spec.dump()));
    // The references are checked after the role rules (triggers run in the
    // order of their names), so that a refused right reads as one.
    auto refs = nlohmann::ordered_json::array();
    for (const auto& r : rowReferences())
      if (r.table == t->sqlName) refs.push_back({r.column.toStdString(), r.target.toStdString(), r.forgetMissing});
    // A row whose parent is not on the server yet is told so before any
    // other rule answers: the device sends it again after the parent.
    auto parents = nlohmann::ordered_json::array();
    for (const auto& [column, target] : parentsOf(t->sqlName))
      parents.push_back({column.toStdString(), target.toStdString()});
    out += QStringLiteral("DROP TRIGGER IF EXISTS kx_0_row_parents ON public.%1;\n").arg(t->sqlName);
    if (!parents.empty())
      out += QStringLiteral(
                 "CREATE TRIGGER kx_0_row_parents BEFORE INSERT OR UPDATE ON public.%1\n"
                 "  FOR EACH ROW EXECUTE FUNCTION public.kx_row_parents(%2);\n")
                 .arg(t->sqlName, sqlLiteral(parents.dump()));
    out += QStringLiteral("DROP TRIGGER IF EXISTS kx_y_row_refs ON public.%1;\n").arg(t->sqlName);
    if (!refs.empty())
      out += QStringLiteral(
                 "CREATE TRIGGER kx_y_row_refs BEFORE INSERT OR UPDATE ON public.%1\n"
                 "  FOR EACH ROW EXECUTE FUNCTION public.kx_row_refs(%2);\n")
                 .arg(t->sqlName, sqlLiteral(refs.dump()));
    auto dependants = nlohmann::ordered_json::array();
    for (const auto& r : rowReferences())
      if (r.target == t->sqlName && r.onDelete != QLatin1String("keep"))
        dependants.push_back({r.table.toStdString(), r.column.toStdString(), r.onDelete.toStdString()});
    // the deletion of a row it names finds the row by this column
    for (const auto& r : rowReferences())
      if (r.table == t->sqlName && r.onDelete != QLatin1String("keep"))
        out += QStringLiteral("CREATE INDEX IF NOT EXISTS %1_%2_ref_idx ON public.%1 (%2);\n").arg(r.table, r.column);
    out += QStringLiteral("DROP TRIGGER IF EXISTS kx_0_row_dependants ON public.%1;\n").arg(t->sqlName);
    if (!dependants.empty())
      out += QStringLiteral(
                 "CREATE TRIGGER kx_0_row_dependants AFTER DELETE ON public.%1\n"
                 "  FOR EACH ROW EXECUTE FUNCTION public.kx_row_dependants(%2);\n")
                 .arg(t->sqlName, sqlLiteral(dependants.dump()));
    out += QLatin1Char('\n');
  }
  out += QStringLiteral("SELECT public.kx_clamp_planted_stamps();\n");
  return out;
}

}  // namespace kx::db
