// A tournament day run on a device without the network reaches the server
// and another device whole, whatever order its outbox holds the rows in: a
// row whose tournament, team or player is not on the server yet waits for it
// and is never given up, and a refused row between them costs only itself.
// What the creator may write of his tournament does not depend on when his
// rows arrive, and nobody else gains it.
#include <gtest/gtest.h>

#include <QUuid>

#include "club_accounts.h"
#include "core/db/tables/tournaments.h"
#include "core/repositories/turnier_repository.h"
#include "core/sync/refused_changes.h"
#include "core/util/clock.h"
#include "sync_devices.h"

namespace kx::test {
namespace {

// The ids of the rows of `table` that belong to the tournament, locally.
QStringList localIds(Device& d, const QString& table, const QString& column, const QString& tournament) {
  QStringList out;
  for (const auto& r :
       d.db->select(QStringLiteral("SELECT id FROM \"%1\" WHERE \"%2\" = ? ORDER BY id").arg(table, column),
                    {tournament})
           .rows_)
    out << db::toText(r[0]);
  return out;
}
QStringList serverIds(const QString& table, const QString& column, const QString& tournament) {
  QStringList out;
  for (const auto& r : LocalBackend::sql(
           QStringLiteral("SELECT id::text FROM public.%1 WHERE %2 = $1 ORDER BY id").arg(table, column), {tournament}))
    out << r[0].value_or(QString());
  out.sort();
  return out;
}

const struct {
  const char* table;
  const char* column;
} kDayTables[] = {
    {"tournaments", "id"},
    {"tournament_directors", "tournament_id"},
    {"tournament_teams", "tournament_id"},
    {"tournament_players", "tournament_id"},
    {"tournament_round_matches", "tournament_id"},
    {"tournament_round_log", "tournament_id"},
    {"messages", "tournament_id"},
};

// A director runs a Swiss of ten players offline: he makes the players, the
// tournament, registers them, draws and plays two rounds. His outbox is then
// put in the worst order (the last row written first: children before their
// parents, across tables), with a row the server refuses in the middle. One
// synchronisation later the server has every row of the day, the refused one
// alone is reported, and the administrator's device holds the same day.
TEST(ParentsFirst, ATournamentDayQueuedChildrenFirstArrivesWhole) {
  Club club;
  const QString tag = newId().left(8);
  const QString directorRow = newId();
  const QString directorEmail = club.addAccount(QStringLiteral("dir-") + tag, 2, std::nullopt, nullptr, directorRow,
                                                QStringLiteral("dora") + tag);
  Device director(club, false);
  director.signInAs(directorEmail);
  director.cleanCycle();

  // the day, offline
  const QString tournament = newId();
  const QString now = Clock::instance().nowUtc().toStorageText();
  director.insert(QStringLiteral("tournaments"), tournament,
                  {{"name", QStringLiteral("Sommer-Swiss ") + tag},
                   {"start_date", now},
                   {"status", int64_t(2)},
                   {"type", int64_t(4)},
                   {"tournament_system", db::TournamentSystem::swiss},
                   {"variant", int64_t(0)},
                   {"team_size", int64_t(1)},
                   {"rounds", int64_t(3)},
                   {"created_by_user_id", directorRow}});
  director.insert(QStringLiteral("tournament_directors"), newId(),
                  {{"tournament_id", tournament}, {"user_id", directorRow}, {"created_at", now}});
  QStringList players;
  for (int i = 0; i < 10; ++i) {
    players << newId();
    director.addPlayer(players.back(), QStringLiteral("Spieler%1").arg(i), QStringLiteral("Tag") + tag);
  }
  TurnierRepository repo(*director.db, std::make_shared<RandomSource>(7));
  std::vector<TeamDraft> teams;
  for (int i = 0; i < 10; ++i) {
    TeamDraft d;
    d.name = QStringLiteral("Team %1").arg(i);
    d.playerIds = {players[i]};
    teams.push_back(d);
  }
  repo.createTurnierTeams(Clock::instance().nowUtc(), club.org, teams, tournament);
  repo.generateFirstRound(tournament);
  ASSERT_EQ(repo.getRoundMatches(tournament).size(), 5u);
  for (int round = 1; round <= 2; ++round) {
    int k = 0;
    for (const auto& m : repo.getRoundMatches(tournament))
      if (m.teamBId && !m.winnerTeamId) repo.recordRoundResult(m.id, 13, (k++ % 12));
    if (round == 1) {
      ASSERT_EQ(repo.generateNextRound(tournament), std::optional<int64_t>(2));
    }
  }
  // a row the server refuses, written in the middle of the day: a deadline
  // marked processed, which is the administrators' to do
  const QString refused = newId();
  director.insert(QStringLiteral("tournament_deadlines"), refused,
                  {{"tournament_id", tournament}, {"deadline_at", now}, {"processed_at", now}});
  {
    db::AppDatabase::UnguardedScope unguarded(*director.db);
    ASSERT_EQ(director.count(QStringLiteral("SELECT count(*) FROM _sync_outbox WHERE op = 'delete'")), 0);
    const int64_t entries = director.count(QStringLiteral("SELECT count(*) FROM _sync_outbox"));
    ASSERT_GT(entries, 40);
    // the last written first; the refused row halfway
    const int64_t last = director.count(QStringLiteral("SELECT max(seq) FROM _sync_outbox"));
    director.db->execute(QStringLiteral("UPDATE _sync_outbox SET seq = -seq"));
    director.db->execute(QStringLiteral("UPDATE _sync_outbox SET seq = 2 * (? + seq) + 2"), {last});
    const int64_t middle = director.count(QStringLiteral("SELECT min(seq) FROM _sync_outbox")) + 2 * (entries / 2) + 1;
    const auto seqs =
        director.db->select(QStringLiteral("SELECT seq FROM _sync_outbox WHERE row_id = ?"), {refused}).rows_;
    for (size_t i = 0; i < seqs.size(); ++i)
      director.db->execute(QStringLiteral("UPDATE _sync_outbox SET seq = ? WHERE seq = ?"),
                           {middle + 2 * int64_t(i), db::toInt(seqs[i][0])});
  }
  QHash<QString, QStringList> day;
  for (const auto& t : kDayTables)
    day.insert(QString::fromLatin1(t.table),
               localIds(director, QString::fromLatin1(t.table), QString::fromLatin1(t.column), tournament));
  ASSERT_EQ(day.value(QStringLiteral("tournament_teams")).size(), 10);
  ASSERT_GE(day.value(QStringLiteral("tournament_round_matches")).size(), 10u);

  director.cleanCycle();
  EXPECT_EQ(director.pending(), 0);
  for (const auto& t : kDayTables) {
    SCOPED_TRACE(t.table);
    const std::string expected = day.value(QString::fromLatin1(t.table)).join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(serverIds(QString::fromLatin1(t.table), QString::fromLatin1(t.column), tournament)
                  .join(QLatin1Char(' '))
                  .toStdString(),
              expected);
    // and the device still has the day
    EXPECT_EQ(localIds(director, QString::fromLatin1(t.table), QString::fromLatin1(t.column), tournament)
                  .join(QLatin1Char(' '))
                  .toStdString(),
              expected);
  }
  EXPECT_EQ(serverCount(QStringLiteral("SELECT count(*) FROM players WHERE id = ANY(string_to_array($1, ','))"),
                        {players.join(QLatin1Char(','))}),
            10);
  const auto refusals = sync::RefusedChanges::list(*director.db);
  ASSERT_EQ(refusals.size(), 1u);
  EXPECT_EQ(refusals[0].rowId, refused);
  EXPECT_EQ(refusals[0].code, QStringLiteral("42501"));
  EXPECT_EQ(
      serverCount(QStringLiteral("SELECT count(*) FROM tournament_deadlines WHERE tournament_id = $1"), {tournament}),
      0);

  // the administrator's device holds the same day
  Device admin(club);
  admin.cleanCycle();
  for (const auto& t : kDayTables) {
    SCOPED_TRACE(t.table);
    EXPECT_EQ(localIds(admin, QString::fromLatin1(t.table), QString::fromLatin1(t.column), tournament)
                  .join(QLatin1Char(' '))
                  .toStdString(),
              day.value(QString::fromLatin1(t.table)).join(QLatin1Char(' ')).toStdString());
  }
}

// The creator adds his directors and deadlines when his rows arrive, hours
// after the tournament; another director, who did not create it, does not,
// though the row names him as creator.
TEST(ParentsFirst, TheCreatorsSetupRowsArriveAnyTimeAndOnlyHis) {
  const QString org = makeOrg(QStringLiteral("Spaet-Club"));
  Account creator = signUp(QStringLiteral("creator")), other = signUp(QStringLiteral("other"));
  addUserRow(creator, org, 2);
  addUserRow(other, org, 2);
  const auto upsert = [](Account& a, const QString& table, const Json& row) {
    return await([&](backend::BackendCallback cb) { a.client->from(table).upsert(stamps(row), cb); });
  };
  const auto codeOf = [](const backend::BackendResponse& r) {
    return r.error ? r.error->code().toStdString() : std::string("passed");
  };
  const QString tournament = newId();
  ASSERT_EQ(codeOf(upsert(creator, QStringLiteral("tournaments"),
                          requiredRow(QStringLiteral("tournaments"), org,
                                      {{"id", tournament.toStdString()},
                                       {"type", 0},
                                       {"created_by_user_id", creator.rowId.toStdString()}},
                                      0))),
            "passed");
  // the push was cut: the rest comes hours later
  LocalBackend::sql(QStringLiteral("UPDATE kx_tournament_births SET born_at = now() - interval '9 hours' "
                                   "WHERE tournament_id = $1"),
                    {tournament});
  const auto director = [&](Account& who) {
    return requiredRow(QStringLiteral("tournament_directors"), org,
                       {{"tournament_id", tournament.toStdString()}, {"user_id", who.rowId.toStdString()}}, 0);
  };
  const auto deadline = [&] {
    return requiredRow(QStringLiteral("tournament_deadlines"), org,
                       {{"tournament_id", tournament.toStdString()}, {"deadline_at", isoIn(3 * kDay).toStdString()}},
                       0);
  };
  EXPECT_EQ(codeOf(upsert(creator, QStringLiteral("tournament_directors"), director(creator))), "passed");
  EXPECT_EQ(codeOf(upsert(creator, QStringLiteral("tournament_deadlines"), deadline())), "passed");
  // the other director makes himself one: the row naming him creator does not do it
  LocalBackend::sql(QStringLiteral("UPDATE tournaments SET created_by_user_id = $2 WHERE id = $1"),
                    {tournament, other.rowId});
  EXPECT_EQ(codeOf(upsert(other, QStringLiteral("tournament_directors"), director(other))), "42501");
  EXPECT_EQ(
      serverCount(QStringLiteral("SELECT count(*) FROM tournament_directors WHERE tournament_id = $1"), {tournament}),
      1);
}

// A member given the write level for tournaments makes one, as the app
// offers him: the server takes the whole creation, his director row and then
// its teams; another member of that level, who does not direct it, makes no
// team of it.
TEST(ParentsFirst, AMemberWhoMayCreateTournamentsManagesWhatHeCreated) {
  const QString org = makeOrg(QStringLiteral("Mitglieder-Club"));
  Account creator = signUp(QStringLiteral("member-creator")), other = signUp(QStringLiteral("member-other"));
  addUserRow(creator, org, 0, true, QStringLiteral("{\"tournaments\":2}"));
  addUserRow(other, org, 0, true, QStringLiteral("{\"tournaments\":2}"));
  const auto upsert = [](Account& a, const QString& table, const Json& row) {
    const auto r = await([&](backend::BackendCallback cb) { a.client->from(table).upsert(stamps(row), cb); });
    return r.error ? r.error->code().toStdString() : std::string("passed");
  };
  const QString tournament = newId();
  ASSERT_EQ(
      upsert(
          creator, QStringLiteral("tournaments"),
          requiredRow(
              QStringLiteral("tournaments"), org,
              {{"id", tournament.toStdString()}, {"type", 4}, {"created_by_user_id", creator.rowId.toStdString()}}, 0)),
      "passed");
  const auto team = [&] {
    return requiredRow(QStringLiteral("tournament_teams"), org, {{"tournament_id", tournament.toStdString()}}, 0);
  };
  // before his director row the tournament is not his to run
  EXPECT_EQ(upsert(creator, QStringLiteral("tournament_teams"), team()), "42501");
  EXPECT_EQ(
      upsert(creator, QStringLiteral("tournament_directors"),
             requiredRow(QStringLiteral("tournament_directors"), org,
                         {{"tournament_id", tournament.toStdString()}, {"user_id", creator.rowId.toStdString()}}, 0)),
      "passed");
  EXPECT_EQ(upsert(creator, QStringLiteral("tournament_teams"), team()), "passed");
  EXPECT_EQ(upsert(other, QStringLiteral("tournament_teams"), team()), "42501");
  EXPECT_EQ(
      upsert(other, QStringLiteral("tournament_directors"),
             requiredRow(QStringLiteral("tournament_directors"), org,
                         {{"tournament_id", tournament.toStdString()}, {"user_id", other.rowId.toStdString()}}, 0)),
      "42501");
  // removed as director by the board, the creator cannot make himself one again
  LocalBackend::sql(QStringLiteral("DELETE FROM tournament_directors WHERE tournament_id = $1 AND user_id = $2"),
                    {tournament, creator.rowId});
  EXPECT_EQ(
      upsert(creator, QStringLiteral("tournament_directors"),
             requiredRow(QStringLiteral("tournament_directors"), org,
                         {{"tournament_id", tournament.toStdString()}, {"user_id", creator.rowId.toStdString()}}, 0)),
      "42501");
  EXPECT_EQ(upsert(creator, QStringLiteral("tournament_teams"), team()), "42501");
}

}  // namespace
}  // namespace kx::test
