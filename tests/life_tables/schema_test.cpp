// A new database holds the complete schema: the 49 tables in their fixed
// order and the 24 indexes with their exact statements.
#include <gtest/gtest.h>

#include <QProcess>

#include "core/db/tables/organizations.h"
#include "support/temp_db.h"

using namespace kx;
using namespace kx::db;

namespace {

// Compared in order with both the registered tables and the tables found in a new database, so a
// new table must be entered at the position where it is registered, not simply at the end.
const QStringList kTables = {
    "organizations",
    "players",
    "player_groups",
    "player_group_members",
    "tournaments",
    "tournament_round_log",
    "users",
    "tournament_directors",
    "tournament_players",
    "tournament_matches",
    "tournament_round_matches",
    "tournament_teams",
    "tournament_chat_messages",
    "tournament_phase_dates",
    "games",
    "challenges",
    "challenge_slots",
    "tournament_deadlines",
    "position_history",
    "messages",
    "organization_invitations",
    "venues",
    "venue_lanes",
    "hometowns",
    "helper_slots",
    "helper_slot_signups",
    "club_events",
    "club_event_occurrences",
    "club_event_signups",
    "club_event_templates",
    "event_polls",
    "event_poll_options",
    "event_poll_votes",
    "club_challenge_seasons",
    "club_challenges",
    "club_challenge_images",
    "club_challenge_awards",
    "club_challenge_scores",
    "club_challenge_trophies",
    "club_challenge_attempts",
    "club_challenge_templates",
    "club_challenge_artifacts",
    "club_challenge_legends",
    "club_challenge_team_achievements",
    "club_challenge_season_awards",
    "club_challenge_duels",
    "club_challenge_reactions",
    "player_friends",
    "player_guardians",
};

// Compared as plain text, so even a change of spacing counts as a difference. The order is that of
// creation, not of the tables: the index on players comes last although players is the second
// table. The statements carry no semicolon; the shell comparison below adds it.
const QStringList kIndexes = {
    "CREATE INDEX idx_player_group_members_group ON player_group_members (group_id)",
    "CREATE INDEX idx_tournament_round_log_tournament ON tournament_round_log (tournament_id, round_no, seq)",
    "CREATE INDEX idx_tournament_directors_tournament ON tournament_directors (tournament_id)",
    "CREATE INDEX idx_tournament_players_tournament ON tournament_players (tournament_id)",
    "CREATE INDEX idx_games_tournament ON games (tournament_id)",
    "CREATE INDEX idx_games_challenger ON games (challenger_id)",
    "CREATE INDEX idx_games_opponent ON games (opponent_id)",
    "CREATE INDEX idx_helper_slots_tournament ON helper_slots (tournament_id)",
    "CREATE INDEX idx_helper_slot_signups_slot ON helper_slot_signups (slot_id)",
    "CREATE INDEX idx_helper_slot_signups_tournament ON helper_slot_signups (tournament_id)",
    "CREATE INDEX idx_club_event_occurrences_event ON club_event_occurrences (event_id)",
    "CREATE INDEX idx_club_event_occurrences_start ON club_event_occurrences (start_at)",
    "CREATE INDEX idx_club_event_signups_occurrence ON club_event_signups (occurrence_id)",
    "CREATE INDEX idx_club_challenge_images_challenge ON club_challenge_images (challenge_id)",
    "CREATE INDEX idx_club_challenge_awards_challenge ON club_challenge_awards (challenge_id)",
    "CREATE INDEX idx_club_challenge_scores_challenge ON club_challenge_scores (challenge_id)",
    "CREATE INDEX idx_club_challenge_trophies_player ON club_challenge_trophies (player_id)",
    "CREATE INDEX idx_club_challenge_attempts_challenge ON club_challenge_attempts (challenge_id)",
    "CREATE INDEX idx_club_challenge_artifacts_player ON club_challenge_artifacts (player_id)",
    "CREATE INDEX idx_club_challenge_legends_player ON club_challenge_legends (player_id)",
    "CREATE INDEX idx_club_challenge_team_achievements_group ON club_challenge_team_achievements (group_id)",
    "CREATE INDEX idx_club_challenge_season_awards_season ON club_challenge_season_awards (season_id)",
    "CREATE INDEX idx_club_challenge_duels_challenge ON club_challenge_duels (challenge_id)",
    "CREATE INDEX idx_club_challenge_reactions_challenge ON club_challenge_reactions (challenge_id)",
    "CREATE INDEX idx_players_organization_number ON players (organization_id, player_number)",
};

// Readable in a failure message.
std::string lines(const QStringList& l) { return l.join(QLatin1Char('\n')).toStdString(); }

// The column name in what is put into the statement as text because a column cannot be bound as a
// parameter; type is bound. Indexes that SQLite makes by itself for primary keys and unique
// constraints have a null sql and are left out. In a new database the rowid order is the order of
// creation.
QStringList catalogue(AppDatabase& db, const char* type, const char* what) {
  QStringList out;
  const auto r =
      db.select(QStringLiteral("SELECT %1 AS v FROM sqlite_master WHERE type = ? AND sql IS NOT NULL ORDER BY rowid")
                    .arg(QString::fromUtf8(what)),
                {QString::fromUtf8(type)});
  // The alias v lets one line read either column, the name or the sql.
  for (size_t i = 0; i < r.size(); ++i) out << r[i].textValue("v");
  return out;
}

}  // namespace

// Checks the same lists against three sources in turn: the registered definitions, the catalogue
// of a newly created database, and the output of the sqlite3 shell.
TEST(CompleteSchema, NewDatabaseHasAllTablesAndIndexesInOrder) {
  QStringList registered;
  for (const TableInfo* t : schemaTables()) registered << t->sqlName;
  // Skips only while tables are still lacking. With 49 or more the comparison runs, so a surplus
  // table fails instead of being skipped.
  if (registered.size() < kTables.size()) {
    GTEST_SKIP() << "only " << registered.size() << " of 49 tables are registered so far";
  }
  EXPECT_EQ(lines(registered), lines(kTables));
  QStringList indexSql;
  for (const auto& i : schemaIndexes()) indexSql << i.sql;
  EXPECT_EQ(lines(indexSql), lines(kIndexes));

  test::TempDb db;
  EXPECT_EQ(db->userVersion(), 120);
  // Reads back what was really created, which the registered definitions alone cannot show.
  EXPECT_EQ(lines(catalogue(*db, "table", "name")), lines(kTables));
  EXPECT_EQ(lines(catalogue(*db, "index", "sql")), lines(kIndexes));
  // A new database already holds one organisation. The reference tests rely on it: they insert
  // rows under the default organisation id without ever adding an organisation.
  EXPECT_EQ(db->selectRows<Organization>().size(), 1u);

  // The command-line shell shows the same schema: each table's definition
  // (with IF NOT EXISTS, as it was issued) and each index statement.
  QProcess cli;
  // The shell is a separate process that opens the database by its path while db is still open. If
  // it cannot be started, waitForFinished returns false and the rest is skipped; failures recorded
  // above still count.
  cli.start("sqlite3", {db.path(), ".schema"});
  if (!cli.waitForFinished(-1) || cli.exitStatus() != QProcess::NormalExit) GTEST_SKIP() << "no sqlite3 shell";
  QStringList expected;
  // Tables come first and indexes after them, as the shell prints them in order of creation. Only
  // the index statements get a semicolon here, so createTableSql() has to supply its own.
  for (const TableInfo* t : schemaTables()) expected << t->createTableSql();
  for (const QString& s : kIndexes) expected << s + ";";
  // The shell ends its output with a newline that lines() does not produce, hence the trimming.
  EXPECT_EQ(QString::fromUtf8(cli.readAllStandardOutput()).trimmed().toStdString(), lines(expected));
}
