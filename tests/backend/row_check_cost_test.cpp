// What a row's checks and rules cost on the server does not grow with the
// tables they look into: a push into a club of years costs what it costs in a
// new one. Everything here runs in a transaction that is rolled back.
#include <gtest/gtest.h>

#include <QMap>
#include <QStringList>

#include "backend_fixture.h"

namespace kx::test {
namespace {

constexpr auto kClub = "sweep-club";
constexpr auto kAdminUid = "5e1ec7ed-0000-4000-8000-00000000a001";
constexpr auto kMemberUid = "5e1ec7ed-0000-4000-8000-00000000a002";

// Rows for any table from its columns alone: every value its own, so that a
// lookup by a key finds no other row; the organisation the sweep's club;
// then the values of `p_over`.
const char* const kRowsFunction = R"sql(
CREATE FUNCTION pg_temp.kx_sweep_rows(p_table regclass, p_org_column text, p_tag text, p_n integer,
                                      p_over jsonb DEFAULT '{}')
RETURNS jsonb LANGUAGE sql AS $$
  SELECT coalesce(jsonb_agg(r || p_over), '[]'::jsonb) FROM (
    SELECT (SELECT jsonb_object_agg(a.attname, CASE
              WHEN a.attname = 'id' THEN to_jsonb(p_tag || '-' || i)
              WHEN a.attname = p_org_column THEN to_jsonb('sweep-club'::text)
              WHEN a.attname IN ('created_at', 'updated_at', 'synced_at') THEN to_jsonb(now())
              WHEN a.atttypid = 'jsonb'::regtype THEN CASE WHEN a.attnotnull THEN '{}'::jsonb ELSE 'null'::jsonb END
              WHEN a.atttypid = 'text'::regtype THEN to_jsonb(a.attname || '-' || p_tag || '-' || i)
              WHEN a.atttypid = 'boolean'::regtype THEN 'false'::jsonb
              WHEN a.atttypid = 'timestamptz'::regtype THEN to_jsonb(timestamptz '2024-01-01 12:00Z' + i * interval '1 day')
              ELSE '0'::jsonb END)
              FROM pg_attribute a WHERE a.attrelid = p_table AND a.attnum > 0 AND NOT a.attisdropped) AS r
      FROM generate_series(1, p_n) AS i) s
$$)sql";

// The synced tables as the backend lists them, with the column that holds
// each row's organisation (the first argument of its change notice).
const char* const kSyncedTables = R"sql(
SELECT format('%I.%I', p.schemaname, p.tablename),
       split_part(encode(t.tgargs, 'escape'), '\000', 1),
       (SELECT string_agg(x.tgname, ', ' ORDER BY x.tgname) FROM pg_trigger x
         WHERE x.tgrelid = t.tgrelid AND NOT x.tgisinternal)
  FROM pg_publication_tables p
  JOIN pg_trigger t ON t.tgrelid = format('%I.%I', p.schemaname, p.tablename)::regclass AND t.tgname = 'kx_notify_change'
 WHERE p.pubname = 'supabase_realtime' ORDER BY 1
)sql";

struct Caller {
  const char* name;
  const char* role;
  const char* uid;  // none: the service
};
const Caller kCallers[] = {
    {"the service", "service_role", nullptr},
    {"a club admin", "authenticated", kAdminUid},
    {"a member with a player", "authenticated", kMemberUid},
};

struct Table {
  QString name, orgColumn, triggers;
};

// Rows read so far in this transaction, by table.
QMap<QString, qint64> rowsRead() {
  QMap<QString, qint64> out;
  for (const auto& r :
       LocalBackend::sql("SELECT format('%I.%I', schemaname, relname), seq_tup_read + coalesce(idx_tup_fetch, 0) "
                         "FROM pg_stat_xact_all_tables WHERE schemaname IN ('public', 'auth', 'storage')"))
    out[r[0].value_or(QString())] = r[1].value_or(QStringLiteral("0")).toLongLong();
  return out;
}

// Each row written, changed and deleted as the caller, each in a block of
// its own: a row the rules refuse has cost its checks all the same.
QMap<QString, qint64> batchCost(const Table& t, const Caller& c, const QString& tag, int rows, const QString& over) {
  const QString json = LocalBackend::sqlValue("SELECT pg_temp.kx_sweep_rows($1::regclass, $2, $3, $4, $5::jsonb)::text",
                                              {t.name, t.orgColumn, tag, QString::number(rows), over});
  const QMap<QString, qint64> before = rowsRead();
  LocalBackend::sql(QStringLiteral("SELECT set_config('role', $1, true), set_config('request.jwt.claims', $2, true)"),
                    {QString::fromLatin1(c.role),
                     c.uid ? QStringLiteral(R"({"sub":"%1","role":"authenticated"})").arg(QLatin1String(c.uid))
                           : QStringLiteral(R"({"role":"service_role"})")});
  LocalBackend::sql(QStringLiteral(R"sql(
DO $sweep$
DECLARE
  r jsonb;
BEGIN
  FOR r IN SELECT jsonb_array_elements($rows$%2$rows$::jsonb) LOOP
    BEGIN
      INSERT INTO %1 SELECT * FROM jsonb_populate_record(NULL::%1, r);
    EXCEPTION WHEN others THEN NULL;
    END;
    BEGIN
      UPDATE %1 SET updated_at = updated_at + interval '1 second' WHERE id = r ->> 'id';
    EXCEPTION WHEN others THEN NULL;
    END;
    BEGIN
      DELETE FROM %1 WHERE id = r ->> 'id';
    EXCEPTION WHEN others THEN NULL;
    END;
  END LOOP;
END
$sweep$)sql")
                        .arg(t.name, json));
  LocalBackend::sql(QStringLiteral("RESET ROLE"));
  LocalBackend::sql(QStringLiteral("SELECT set_config('request.jwt.claims', '', true)"));
  QMap<QString, qint64> cost = rowsRead();
  for (auto it = cost.begin(); it != cost.end(); ++it) it.value() -= before.value(it.key());
  // What the rules let the caller write but not delete goes now, unseen by
  // them: the next batch meets the table as it was.
  LocalBackend::sql("SET LOCAL session_replication_role = replica");
  LocalBackend::sql(QStringLiteral("DELETE FROM %1 WHERE id LIKE $1").arg(t.name), {tag + QStringLiteral("-%")});
  LocalBackend::sql("SET LOCAL session_replication_role = origin");
  return cost;
}

qint64 total(const QMap<QString, qint64>& m) {
  qint64 n = 0;
  for (qint64 v : m) n += v;
  return n;
}

// Writes a batch into every synced table (or `only`) while the tables are
// nearly empty and again once every one of them holds `grown` rows more of
// the club; answers, for each table whose batch then reads more than a tenth
// of that growth per row, what grew. `setup` runs first, in the transaction;
// `only` names the tables swept (all when empty) with the values their
// batches' rows take (a JSON object).
QStringList growingChecks(const QStringList& setup = {}, const QMap<QString, QString>& only = {}) {
  constexpr int kBatch = 20;
  constexpr int kGrown = 1000;
  LocalBackend::sql("BEGIN");
  LocalBackend::sql(kRowsFunction);
  LocalBackend::sql(QStringLiteral("INSERT INTO public.organizations (id, name, created_at, updated_at) "
                                   "VALUES ('%1', 'Sweep club', now(), now())")
                        .arg(QLatin1String(kClub)));
  LocalBackend::sql(
      QStringLiteral("INSERT INTO public.players (id, organization_id, first_name, last_name, created_at, "
                     "updated_at) VALUES ('sweep-player', '%1', 'Sweep', 'Member', now(), now())")
          .arg(QLatin1String(kClub)));
  LocalBackend::sql(
      QStringLiteral("INSERT INTO public.users (id, organization_id, username, email, role, supabase_user_id, "
                     "player_id, created_at, updated_at) VALUES "
                     "('sweep-admin', '%1', 'sweep-admin', 'sweep-admin@example.org', 1, '%2', NULL, now(), now()), "
                     "('sweep-member', '%1', 'sweep-member', 'sweep-member@example.org', 0, '%3', 'sweep-player', "
                     "now(), now())")
          .arg(QLatin1String(kClub), QLatin1String(kAdminUid), QLatin1String(kMemberUid)));
  for (const QString& s : setup) LocalBackend::sql(s);

  std::vector<Table> tables;
  for (const auto& r : LocalBackend::sql(kSyncedTables)) {
    Table t{r[0].value_or(QString()), r[1].value_or(QString()), r[2].value_or(QString())};
    if (only.isEmpty() || only.contains(t.name)) tables.push_back(t);
  }
  EXPECT_FALSE(tables.empty());

  std::map<std::pair<QString, int>, QMap<QString, qint64>> small;
  for (const Table& t : tables)
    for (int c = 0; c < int(std::size(kCallers)); ++c)
      small[{t.name, c}] = batchCost(t, kCallers[c], QStringLiteral("small-%1").arg(c), kBatch,
                                     only.value(t.name, QStringLiteral("{}")));

  // The club grows in every table at once: a row's rules look into others.
  LocalBackend::sql("SET LOCAL session_replication_role = replica");
  for (const auto& r : LocalBackend::sql(kSyncedTables))
    LocalBackend::sql(QStringLiteral("INSERT INTO %1 SELECT * FROM jsonb_populate_recordset(NULL::%1, "
                                     "pg_temp.kx_sweep_rows('%1'::regclass, $1, 'grown', %2))")
                          .arg(r[0].value_or(QString()))
                          .arg(kGrown),
                      {r[1]});
  // And the deletions the sync machinery keeps, spread over the tables.
  LocalBackend::sql(QStringLiteral("INSERT INTO public.sync_tombstones (table_name, row_id, organization_id) "
                                   "SELECT p.tablename, 'grown-' || i, '%1' FROM pg_publication_tables p, "
                                   "generate_series(1, %2) AS i WHERE p.pubname = 'supabase_realtime'")
                        .arg(QLatin1String(kClub))
                        .arg(kGrown / 20));
  LocalBackend::sql("SET LOCAL session_replication_role = origin");
  for (const auto& r : LocalBackend::sql(kSyncedTables)) LocalBackend::sql(QStringLiteral("ANALYZE %1").arg(*r[0]));
  LocalBackend::sql("ANALYZE public.sync_tombstones");

  QStringList found;
  for (const Table& t : tables) {
    for (int c = 0; c < int(std::size(kCallers)); ++c) {
      const QMap<QString, qint64> large = batchCost(t, kCallers[c], QStringLiteral("large-%1").arg(c), kBatch,
                                                    only.value(t.name, QStringLiteral("{}")));
      const QMap<QString, qint64>& before = small[{t.name, c}];
      if (total(large) - total(before) <= qint64(kBatch) * kGrown / 10) continue;
      QStringList grew;
      for (auto it = large.begin(); it != large.end(); ++it)
        if (it.value() - before.value(it.key()) > kBatch)
          grew << QStringLiteral("%1 (%2 rows read, %3 before)")
                      .arg(it.key())
                      .arg(it.value())
                      .arg(before.value(it.key()));
      found << QStringLiteral("%1 writing %2 (triggers %3) reads more as the club grows: %4")
                   .arg(QLatin1String(kCallers[c].name), t.name, t.triggers, grew.join(QStringLiteral(", ")));
    }
  }
  LocalBackend::sql("ROLLBACK");
  return found;
}

TEST(RowCheckCost, NoRowCheckOfASyncedTableReadsMoreAsTheClubGrows) {
  const QStringList found = growingChecks();
  EXPECT_TRUE(found.isEmpty()) << found.join('\n').toStdString();
}

// A row made from generated values with the given ones (SQL of a JSON object).
QString sweepRow(const QString& table, const QString& values) {
  return QStringLiteral(
             "INSERT INTO %1 SELECT * FROM jsonb_populate_record(NULL::%1, "
             "pg_temp.kx_sweep_rows('%1'::regclass, 'organization_id', 'setup', 1) -> 0 || %2)")
      .arg(table, values);
}

// A member's own ladder and challenge: the rules a member's rows meet go on
// to what they look up (generated rows stop at the role rules).
const QStringList kMembersClub = {
    QStringLiteral("UPDATE public.users SET module_permissions = '{\"challenges\": 2}' WHERE id = 'sweep-member'"),
    sweepRow(QStringLiteral("public.tournaments"),
             QStringLiteral(R"('{"id": "sweep-ladder", "type": 0, "points_to_win": 13, "status": 2}')")),
    sweepRow(QStringLiteral("public.players"), QStringLiteral(R"('{"id": "sweep-rival"}')")),
    sweepRow(QStringLiteral("public.tournament_players"),
             QStringLiteral(R"('{"id": "sweep-seat-1", "tournament_id": "sweep-ladder", "player_id": "sweep-rival",
                                 "current_position": 1, "current_row": 1, "current_slot": 1}')")),
    sweepRow(QStringLiteral("public.tournament_players"),
             QStringLiteral(R"('{"id": "sweep-seat-2", "tournament_id": "sweep-ladder", "player_id": "sweep-player",
                                 "current_position": 2, "current_row": 2, "current_slot": 1}')")),
    sweepRow(QStringLiteral("public.games"),
             QStringLiteral(R"('{"id": "sweep-game", "tournament_id": "sweep-ladder", "challenger_id": "sweep-player",
                                 "opponent_id": "sweep-rival"}')")),
    sweepRow(QStringLiteral("public.club_challenges"), QStringLiteral(R"('{"id": "sweep-challenge"}')")),
    sweepRow(
        QStringLiteral("public.club_challenge_attempts"),
        QStringLiteral(R"('{"id": "sweep-attempt", "challenge_id": "sweep-challenge", "player_id": "sweep-player"}')")),
};
struct MemberRow {
  const char* table;
  const char* values;
};
const MemberRow kMemberRows[] = {
    {"public.games",
     R"({"tournament_id": "sweep-ladder", "challenger_id": "sweep-player", "opponent_id": "sweep-rival",
         "score_challenger": 13, "score_opponent": 5})"},
    {"public.position_history",
     R"({"tournament_id": "sweep-ladder", "player_id": "sweep-player", "game_id": "sweep-game", "cause": "game"})"},
    {"public.club_challenge_attempts", R"({"challenge_id": "sweep-challenge", "player_id": "sweep-player"})"},
    {"public.club_challenge_scores", R"({"challenge_id": "sweep-challenge", "player_id": "sweep-player"})"},
    {"public.club_challenge_legends", R"({"player_id": "sweep-player"})"},
    {"public.club_challenge_artifacts", R"({"player_id": "sweep-player"})"},
};

TEST(RowCheckCost, AMembersOwnRowsCostTheSameInAGrownClub) {
  QMap<QString, QString> rows;
  for (const MemberRow& r : kMemberRows) rows[QLatin1String(r.table)] = QLatin1String(r.values);
  const QStringList grown = growingChecks(kMembersClub, rows);
  EXPECT_TRUE(grown.isEmpty()) << grown.join('\n').toStdString();
  // The member's rows reach the rules behind the role rules: without the
  // index they use, the sweep says so.
  QStringList withoutIndex = kMembersClub;
  withoutIndex << QStringLiteral("DROP INDEX public.position_history_game_player_idx")
               << QStringLiteral("DROP INDEX public.position_history_player_id_ref_idx")  // would serve it too
               // the generated deadline it names is none the server holds: the
               // check of a row's parents (by id) would answer first
               << QStringLiteral("ALTER TABLE public.position_history DISABLE TRIGGER kx_0_row_parents");
  const QStringList found =
      growingChecks(withoutIndex, {{QStringLiteral("public.position_history"), QLatin1String(kMemberRows[1].values)}});
  ASSERT_EQ(found.size(), 1) << found.join('\n').toStdString();
  EXPECT_TRUE(found[0].startsWith(QLatin1String("a member with a player writing public.position_history")))
      << found[0].toStdString();
  EXPECT_TRUE(found[0].contains(QLatin1String("kx_rules_confirm_seat_history"))) << found[0].toStdString();
}

TEST(RowCheckCost, TheSweepFindsALookupNoIndexServes) {
  struct Case {
    const char* what;
    QStringList setup;
    QString table;
    int callers;        // how many of the callers reach the lookup
    const char* reads;  // the table read more
  };
  const Case cases[] = {
      // A rule of the kind that slips in: a venue's name once per club,
      // looked up by a column no index holds; first of the table's triggers,
      // so that it runs before the role rules refuse a member's row.
      {"a planted rule",
       {QStringLiteral(R"sql(
CREATE FUNCTION public.kx_sweep_planted() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
  IF EXISTS (SELECT 1 FROM public.venues v WHERE v.name = NEW.name AND v.organization_id = NEW.organization_id
                                             AND v.id <> NEW.id) THEN
    RAISE EXCEPTION 'a venue of this name exists';
  END IF;
  RETURN NEW;
END
$$)sql"),
        QStringLiteral("CREATE TRIGGER kx_0_sweep_planted BEFORE INSERT ON public.venues "
                       "FOR EACH ROW EXECUTE FUNCTION public.kx_sweep_planted()")},
       QStringLiteral("public.venues"),
       int(std::size(kCallers)),
       "public.venues"},
      // The one-result check without its index (the rules refuse a member's
      // game before it runs).
      // (The indexes of the rows a game names, which their deletion uses,
      // would serve it too.)
      {"the games' check without its index",
       {QStringLiteral("DROP INDEX public.games_tournament_day_pair_idx"),
        QStringLiteral("DROP INDEX public.games_challenger_id_ref_idx"),
        QStringLiteral("DROP INDEX public.games_lane_id_ref_idx"),
        QStringLiteral("DROP INDEX public.games_opponent_id_ref_idx"),
        QStringLiteral("DROP INDEX public.games_tournament_id_ref_idx"),
        QStringLiteral("DROP INDEX public.games_venue_id_ref_idx"),
        QStringLiteral("DROP INDEX public.games_winner_id_ref_idx"),
        // (the generated rows name players the server does not hold)
        QStringLiteral("ALTER TABLE public.games DISABLE TRIGGER kx_0_row_parents")},
       QStringLiteral("public.games"),
       2,
       "public.games"},
      // Clearing a tombstone without the index its comparison can use (after
      // the insert, which the rules refuse a member).
      {"tombstones without their index",
       {QStringLiteral("DROP INDEX public.sync_tombstones_table_row_c_idx")},
       QStringLiteral("public.hometowns"),
       2,
       "public.sync_tombstones"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QStringList found = growingChecks(c.setup, {{c.table, QStringLiteral("{}")}});
    ASSERT_EQ(found.size(), c.callers) << found.join('\n').toStdString();
    for (const QString& f : found) {
      EXPECT_TRUE(f.contains(QStringLiteral("writing %1 (triggers ").arg(c.table))) << f.toStdString();
      EXPECT_TRUE(f.contains(QStringLiteral("%1 (").arg(QLatin1String(c.reads)))) << f.toStdString();
    }
  }
  // Nothing of it stays.
  EXPECT_EQ(LocalBackend::sqlValue("SELECT count(*) FROM pg_proc WHERE proname = 'kx_sweep_planted'"), "0");
  EXPECT_EQ(LocalBackend::sqlValue("SELECT count(*) FROM pg_indexes WHERE indexname = 'games_tournament_day_pair_idx'"),
            "1");
}

TEST(RowCheckCost, TheOneResultCheckReadsOneTournamentDayThroughItsIndex) {
  // A club with many games, and the plan the check's statement runs with
  // inside its function, as a function's cached plan is: generic.
  LocalBackend::sql("BEGIN");
  LocalBackend::sql("SET LOCAL session_replication_role = replica");
  LocalBackend::sql(R"sql(
INSERT INTO public.games (id, organization_id, tournament_id, played_at, challenger_id, opponent_id, score_challenger,
                          score_opponent, winner_id, pos_challenger_before, pos_opponent_before, pos_challenger_after,
                          pos_opponent_after, created_at, updated_at)
SELECT 'plan-' || i, 'plan-club', 'plan-t' || (i % 30), timestamptz '2024-01-01 10:00Z' + i * interval '1 hour',
       'plan-p' || (i % 200), 'plan-p' || ((i * 7 + 1) % 200), 13, 5, 'plan-p' || (i % 200), 1, 2, 1, 2, now(), now()
  FROM generate_series(1, 20000) AS i)sql");
  LocalBackend::sql("SET LOCAL session_replication_role = origin");
  LocalBackend::sql("ANALYZE public.games");
  LocalBackend::sql("LOAD 'auto_explain'");
  for (const char* s :
       {"SET LOCAL auto_explain.log_min_duration = 0", "SET LOCAL auto_explain.log_nested_statements = on",
        "SET LOCAL auto_explain.log_level = notice", "SET LOCAL plan_cache_mode = force_generic_plan"})
    LocalBackend::sql(s);
  const QStringList notices = LocalBackend::sqlNotices(R"sql(
INSERT INTO public.games (id, organization_id, tournament_id, played_at, challenger_id, opponent_id, score_challenger,
                          score_opponent, winner_id, pos_challenger_before, pos_opponent_before, pos_challenger_after,
                          pos_opponent_after, created_at, updated_at)
VALUES ('plan-new', 'plan-club', 'plan-t3', timestamptz '2024-02-01 10:00Z', 'plan-p3', 'plan-p22', 13, 7, 'plan-p3',
        1, 2, 1, 2, now(), now()))sql");
  LocalBackend::sql("ROLLBACK");
  QString plan;
  for (const QString& n : notices)
    if (n.contains(QLatin1String("g.tournament_id = NEW.tournament_id"))) plan = n;
  ASSERT_FALSE(plan.isEmpty()) << notices.join('\n').toStdString();
  EXPECT_TRUE(plan.contains(QLatin1String("Index Scan using games_tournament_day_pair_idx")) ||
              plan.contains(QLatin1String("Bitmap Index Scan on games_tournament_day_pair_idx")))
      << plan.toStdString();
  // The tournament and the day are the index's leading columns: the scan
  // reads one day of one tournament.
  const QString cond = plan.section(QLatin1String("Index Cond: "), 1).section(QLatin1Char('\n'), 0, 0);
  EXPECT_TRUE(cond.startsWith(QLatin1String("((tournament_id = $"))) << plan.toStdString();
  EXPECT_TRUE(cond.contains(QLatin1String("played_at AT TIME ZONE"))) << plan.toStdString();
  EXPECT_FALSE(plan.contains(QLatin1String("Seq Scan"))) << plan.toStdString();
}

}  // namespace
}  // namespace kx::test
