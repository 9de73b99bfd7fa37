// Watched game lists and the ladder aggregate follow writes row by row; after
// every kind of change they must equal a fresh read.
#include "core/db/tables/games.h"
#include "core/repositories/games_repository.h"
#include "core/repositories/ranking_repository.h"
#include "core/repositories/tournaments_repository.h"
#include "store_fixture.h"
#include "support/event_loop.h"

namespace kx::test {
using namespace kx::db;

namespace {

// Ids and the player fields a list shows, so a stale shared player row shows up too.
std::string describe(const std::vector<GameWithPlayers>& list) {
  // One line per game, in list order, so a wrong order fails the comparison just as a wrong row
  // does. A missing nickname prints as an empty one.
  QStringList out;
  for (const auto& e : list)
    out << e.game.id + QLatin1Char(' ') + e.game.playedAt.toIso8601() + QLatin1Char(' ') + e.challenger->id +
               QLatin1Char('/') + e.challenger->nickname.value_or(QString()) + QLatin1Char(' ') + e.opponent->id +
               QLatin1Char('/') + e.opponent->nickname.value_or(QString()) + QLatin1Char(' ') +
               QString::number(e.game.scoreChallenger);
  return out.join(QLatin1Char('\n')).toStdString();
}

// One line per player, for example "p001 3 2-1 33:20": played, wins and losses, points for and
// against.
std::string describe(const StatsMap& stats) {
  QStringList out;
  for (const auto& [id, s] : stats.entries)
    out << QStringLiteral("%1 %2 %3-%4 %5:%6")
               .arg(id)
               .arg(s.played)
               .arg(s.wins)
               .arg(s.losses)
               .arg(s.pointsFor)
               .arg(s.pointsAgainst);
  return out.join(QLatin1Char('\n')).toStdString();
}

}  // namespace

// The watches are opened once and live through all the steps, while the expected value is read
// anew after each one. The steps build on each other: they refer to games and players that earlier
// ones added, changed or deleted, so moving one changes what the later ones test.
TEST_F(StoreFixture, WatchedListsEqualFreshReadsAfterEveryChange) {
  // No foreign keys in the synced file: games may name missing players.
  TempDb synced(&AppDatabase::directSync);
  auto& d = *synced;
  const QStringList p = addPlayers(4, QStringLiteral("p"), &d);
  TournamentsRepository tournaments(d);
  const QString t = tournaments.createAndDraw("L", AppDatabase::kDefaultOrganizationId, p, clock->nowUtc(), 0);
  // A second ladder with the same players, so games can move between ladders and the lists bound
  // to t must let them go.
  const QString other = tournaments.createAndDraw("M", AppDatabase::kDefaultOrganizationId, p, clock->nowUtc(), 0);
  GamesRepository games(d);
  RankingRepository ranking(d);
  int next = 0;
  // Only builds the row; add and replaceGame write it. An empty `in` means the main ladder t.
  auto game = [&](const QString& id, const QString& a, const QString& b, int seconds, const QString& in) {
    GamesCompanion g;
    g.id = id;
    g.tournamentId = in.isEmpty() ? t : in;
    g.playedAt = clock->nowUtc().addSeconds(seconds);
    g.challengerId = a;
    g.opponentId = b;
    g.scoreChallenger = int64_t(13);
    // The remainder keeps the loser between 0 and 12, so the challenger's 13 always wins: g0015
    // gives 15 % 13 = 2, a 13:2.
    g.scoreOpponent = int64_t(id.right(2).toInt() % 13);
    g.winnerId = a;
    g.posChallengerBefore = g.posOpponentBefore = g.posChallengerAfter = g.posOpponentAfter = int64_t(1);
    g.createdAt = clock->nowUtc();
    g.updatedAt = clock->nowUtc();
    return g;
  };
  auto add = [&](const QString& a, const QString& b, int seconds, const QString& in = {}) {
    const QString id = QStringLiteral("g%1").arg(++next, 4, 10, QLatin1Char('0'));
    d.insert(game(id, a, b, seconds, in));
    return id;
  };
  // Writes a whole new row under an id that exists already; `next` is not advanced.
  auto replaceGame = [&](const QString& id, const QString& a, const QString& b, int seconds, const QString& in) {
    d.insert(game(id, a, b, seconds, in), InsertMode::InsertOrReplace);
  };
  // The id is appended as the last argument, so assignments number theirs from ?1. With one
  // argument the id becomes ?2, with none it is ?1.
  auto setGame = [&](const QString& id, const QString& assignments, const SqlArgs& args) {
    SqlArgs all = args;
    all.push_back(id);
    d.execute(QStringLiteral("UPDATE games SET ") + assignments + QStringLiteral(" WHERE id = ?%1").arg(all.size()),
              all);
  };
  // Games g0001 to g0006, ten seconds apart, go round the four players: p[0]-p[1], p[1]-p[2] and
  // so on. The steps below address them by these ids.
  for (int i = 0; i < 6; ++i) add(p[i % 4], p[(i + 1) % 4], i * 10);

  // Pairs a long-lived watch with the read it must agree with.
  struct Watched {
    QString label;
    std::shared_ptr<Watch<std::vector<GameWithPlayers>>> watch;
    std::function<std::vector<GameWithPlayers>()> fresh;
  };
  // The fresh reads are the one-shot queries; the lists without one use a
  // new watch, whose first read is a whole one.
  std::vector<Watched> lists{
      {"tournament", games.watchForTournament(t), [&] { return games.getForTournament(t); }},
      {"all", games.watchAllWithPlayers(), [&] { return games.watchAllWithPlayers()->current(); }},
      {"player", games.watchForPlayer(p[1], t), [&] { return games.watchForPlayer(p[1], t)->current(); }},
      {"head to head", games.watchHeadToHead(p[1], p[2]), [&] { return games.watchHeadToHead(p[1], p[2])->current(); }},
  };
  auto stats = ranking.watchStatsForTournament(t);
  // Lets the events of the setup run out, so the first step starts from settled watches.
  drainEvents();

  struct Step {
    const char* label;
    std::function<void()> write;
  };
  const std::vector<Step> steps{
      {"a game recorded",
       [&] {
         // The seats are read when the step runs, because the draw decides who sits where. The
         // second position challenges the first.
         const auto s = d.selectRows<TournamentPlayer>("tournament_id = ?", {t}, "current_position ASC");
         games.recordGame({t, s[1].playerId, s[0].playerId, 13, 7, clock->nowUtc().addSeconds(100)});
       }},
      {"a game moved back in time",
       [&] { setGame("g0006", "played_at = ?1", {clock->nowUtc().addSeconds(-500).toIso8601()}); }},
      {"a score corrected",
       [&] { setGame("g0002", "score_challenger = 9, score_opponent = 13, winner_id = opponent_id", {}); }},
      {"a game's opponent changed", [&] { setGame("g0003", "opponent_id = ?1", {p[2]}); }},
      {"a game deleted", [&] { d.execute("DELETE FROM games WHERE id = 'g0004'"); }},
      {"a player renamed", [&] { d.execute("UPDATE players SET nickname = 'Blitz' WHERE id = ?1", {p[1]}); }},
      {"a game naming a missing player", [&] { add("ghost", p[1], 200); }},
      {"the missing player arrives",
       [&] {
         // The game naming ghost was written one step earlier. Inserting the player changes no
         // game row, yet the lists have to take it into account.
         d.execute(
             "INSERT INTO players (id, first_name, last_name, created_at, updated_at) "
             "VALUES ('ghost', 'G', 'H', '2026-01-01T00:00:00Z', '2026-01-01T00:00:00Z')");
       }},
      {"a listed player deleted", [&] { d.execute("DELETE FROM players WHERE id = ?1", {p[0]}); }},
      {"a game moved to the other ladder", [&] { setGame("g0005", "tournament_id = ?1", {other}); }},
      {"a game of the other ladder", [&] { add(p[1], p[2], 300, other); }},
      {"a new participant", [&] { tournaments.addParticipant("ghost", t); }},
      // SQLite does not report the rows a REPLACE deletes.
      {"a game replaced in place", [&] { replaceGame("g0001", p[1], p[2], 15, {}); }},
      {"a game replaced into the other ladder", [&] { replaceGame("g0002", p[1], p[2], 25, other); }},
      {"a player replaced",
       [&] {
         // The row keeps its id but gets a new nickname, which describe prints, so a cached player
         // row would show up as a difference.
         d.execute(
             "INSERT OR REPLACE INTO players (id, first_name, last_name, nickname, created_at, updated_at) "
             "VALUES (?1, 'F', 'L', 'Neu', '2026-01-01T00:00:00Z', '2026-01-01T00:00:00Z')",
             {p[2]});
       }},
      {"the replaced player deleted", [&] { d.execute("DELETE FROM players WHERE id = ?1", {p[2]}); }},
      {"games at one time",
       [&] {
         // Three games with the same time: their order among themselves must match the fresh read
         // too. The next step edits the first of them (next - 2) in a column describe does not
         // print, and it must not change places.
         for (int i = 0; i < 3; ++i) add(p[1], p[3], 700);
       }},
      {"one of them edited",
       [&] { setGame(QStringLiteral("g%1").arg(next - 2, 4, 10, QLatin1Char('0')), "notes = 'x'", {}); }},
      {"many games in one commit",
       [&] {
         // One commit carries 300 inserts, so the watches face them as a single large change. p[2]
         // was deleted before, so only every third game, p[3] against p[1], names two existing
         // players.
         d.transaction([&] {
           for (int i = 0; i < 300; ++i) add(p[1 + i % 3], p[1 + (i + 1) % 3], 1000 + i);
         });
       }},
      {"one more after the whole read", [&] { add(p[2], p[1], 5000); }},
      {"a game deleted and its rowid reused",
       [&] {
         // SQLite normally gives a new row the highest rowid plus one. Deleting the last row and
         // inserting another therefore reuses its number, and within one transaction the watches
         // see that rowid with a different game behind it.
         d.transaction([&] {
           const QString last = toText(d.select("SELECT id FROM games ORDER BY rowid DESC LIMIT 1").scalar());
           d.execute("DELETE FROM games WHERE id = ?1", {last});
           add(p[3], p[1], 6000);
         });
       }},
      {"the ladder's games cleared", [&] { games.clearHistory(t); }},
  };
  for (const auto& step : steps) {
    step.write();
    // Updates reach the watches through the event loop; without this, value() could still hold the
    // state before the step.
    drainEvents();
    for (auto& l : lists)
      EXPECT_EQ(describe(l.watch->value()), describe(l.fresh())) << step.label << " / " << l.label.toStdString();
    // The aggregate is checked after each step as well, since a changed score, a deleted game or a
    // new participant alters it.
    EXPECT_EQ(describe(stats->value()), describe(ranking.statsForTournament(t))) << step.label;
  }
}

}  // namespace kx::test
