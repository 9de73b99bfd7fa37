// The ladder game lists, head-to-head and the recently active players.
#include "core/db/tables/games.h"
#include "core/repositories/award_games.h"
#include "core/repositories/game_history_reads.h"
#include "core/repositories/games_repository.h"
#include "core/repositories/season_games.h"
#include "core/repositories/tournaments_repository.h"
#include "store_fixture.h"
#include "support/event_loop.h"

namespace kx::test {
using namespace kx::db;

namespace {

// Reduces a list to its ids in order, so one comparison checks both which games are there and how
// they are sorted. The overload below does the same for the narrower award rows.
QStringList gameIds(const std::vector<GameWithPlayers>& list) {
  QStringList ids;
  for (const auto& g : list) ids << g.game.id;
  return ids;
}
QStringList gameIds(const std::vector<AwardGame>& list) {
  QStringList ids;
  for (const auto& g : list) ids << g.id;
  return ids;
}

// Writes the row directly instead of through recordGame(), so a test can choose the times freely
// and force ties. The challenger wins 13:4 and moves from position 2 to 1, whatever the ladder's
// real seats are.
void addGame(AppDatabase& db, const QString& id, const QString& tournament, const QString& challenger,
             const QString& opponent, const Timestamp& playedAt, const Timestamp& createdAt) {
  GamesCompanion g;
  g.id = id;
  g.tournamentId = tournament;
  g.playedAt = playedAt;
  g.challengerId = challenger;
  g.opponentId = opponent;
  g.scoreChallenger = int64_t(13);
  g.scoreOpponent = int64_t(4);
  g.winnerId = challenger;
  g.posChallengerBefore = int64_t(2);
  g.posOpponentBefore = int64_t(1);
  g.posChallengerAfter = int64_t(1);
  g.posOpponentAfter = int64_t(2);
  g.createdAt = createdAt;
  g.updatedAt = createdAt;
  db.insert(g);
}

}  // namespace

struct GameQueriesTest : StoreFixture {
  // Takes the database as an argument because one test works on a second one beside the fixture's.
  // Each call creates a new tournament, even for the same players.
  QString makeLadder(AppDatabase& d, const QStringList& ids) {
    return TournamentsRepository(d).createAndDraw(QStringLiteral("L"), AppDatabase::kDefaultOrganizationId, ids,
                                                  clock->nowUtc(), 0);
  }
  // Times are offsets from the fixture's clock, so at(20) is later than at(10) and negative values
  // lie in the past.
  Timestamp at(int seconds) { return clock->nowUtc().addSeconds(seconds); }
};

TEST_F(GameQueriesTest, ListsFilterAndOrder) {
  const auto p = addPlayers(3);
  const QString &a = p[0], &b = p[1], &c = p[2];
  // The third ladder gets no games and serves the empty case.
  const QString t1 = makeLadder(*db, p), t2 = makeLadder(*db, p), empty = makeLadder(*db, p);
  addGame(*db, "g1", t1, a, b, at(10), at(0));
  addGame(*db, "g2", t1, b, a, at(20), at(0));
  addGame(*db, "g3", t1, a, c, at(20), at(5));  // same time as g2, created later: first in t1's list
  addGame(*db, "g4", t2, a, b, at(30), at(0));
  addGame(*db, "g5", t2, c, b, at(5), at(0));
  GamesRepository games(*db);

  // Lists whose order is total.
  struct Case {
    const char* label;
    std::shared_ptr<Watch<std::vector<GameWithPlayers>>> watch;
    QStringList expected;
  };
  // Head to head of a and b crosses tournaments: g4 at 30 s in t2, then g2 at 20 and g1 at 10 in
  // t1. g3 and g5 involve c and stay out. Swapping the arguments must not change the result.
  const std::vector<Case> cases{
      {"tournament, later creation first on a tie", games.watchForTournament(t1), {"g3", "g2", "g1"}},
      {"tournament without games", games.watchForTournament(empty), {}},
      {"player b in t1, as challenger and opponent", games.watchForPlayer(b, t1), {"g2", "g1"}},
      {"player c in t2 only", games.watchForPlayer(c, t2), {"g5"}},
      {"head to head a-b over every tournament", games.watchHeadToHead(a, b), {"g4", "g2", "g1"}},
      {"head to head b-a lists the same", games.watchHeadToHead(b, a), {"g4", "g2", "g1"}},
      {"head to head without games", games.watchHeadToHead(b, b), {}},
  };
  for (const auto& k : cases) EXPECT_EQ(gameIds(k.watch->current()), k.expected) << k.label;
  EXPECT_EQ(gameIds(games.getForTournament(t1)), (QStringList{"g3", "g2", "g1"}));

  // Ties on played_at outside one tournament keep the database's order.
  const QStringList all = gameIds(games.watchAllWithPlayers()->current());
  ASSERT_EQ(all.size(), 5);
  EXPECT_EQ(all[0], QStringLiteral("g4"));
  // g2 and g3 were both played at 20 s, so positions 1 and 2 are compared as a set; the end of the
  // range is exclusive. The games around them have times of their own and are checked exactly.
  EXPECT_EQ(QSet<QString>(all.begin() + 1, all.begin() + 3), (QSet<QString>{"g2", "g3"}));
  EXPECT_EQ(all.mid(3), (QStringList{"g1", "g5"}));
  const auto mixed = gameIds(games.watchForPlayer(a, t1)->current());
  EXPECT_EQ(QSet<QString>(mixed.begin(), mixed.begin() + 2), (QSet<QString>{"g2", "g3"}));
  EXPECT_EQ(mixed.mid(2), QStringList{"g1"});

  // Each game comes with its stored sides and their player rows.
  const auto h2h = games.watchHeadToHead(b, a)->current();
  // The ids show that the two sides were not swapped in the join, and the row comparison shows
  // that the whole player came along and not just the id.
  for (const auto& g : h2h) {
    EXPECT_EQ(g.challenger->id, g.game.challengerId);
    EXPECT_EQ(g.opponent->id, g.game.opponentId);
    EXPECT_EQ(*g.challenger, *db->byId<Player>(g.game.challengerId));
    EXPECT_EQ(*g.opponent, *db->byId<Player>(g.game.opponentId));
  }
  EXPECT_EQ(h2h[1].game.challengerId, b);  // g2 as stored, not turned round
}

// The award read fetches fewer columns than getForTournament() and must still give the same games
// in the same order. Comparing the two row by row catches a change made to only one of them.
TEST_F(GameQueriesTest, AwardReadKeepsTheFullListsOrderAndAwardFields) {
  const auto p = addPlayers(3);
  const QString t = makeLadder(*db, p), other = makeLadder(*db, p);
  addGame(*db, "g1", t, p[0], p[1], at(10), at(0));
  addGame(*db, "g2", t, p[1], p[2], at(20), at(0));
  addGame(*db, "g3", t, p[2], p[0], at(20), at(5));  // a tie on played_at, created later
  addGame(*db, "g4", other, p[0], p[2], at(30), at(0));
  addGame(*db, "g5", t, p[0], p[2], at(20), at(5));  // a tie on both times: the row order decides
  addGame(*db, "g6", t, p[1], p[0], at(15), at(9));
  GamesCompanion w;
  w.weather = QStringLiteral("61|12");
  // g3 becomes a 9:13 defeat of its challenger, unlike the uniform 13:4 of the others, so swapped
  // scores or a winner assumed to be the challenger would show up.
  w.scoreOpponent = int64_t(13);
  w.scoreChallenger = int64_t(9);
  w.winnerId = p[0];
  db->update(w, QStringLiteral("id = ?"), {QStringLiteral("g3")});
  GamesRepository games(*db);
  const auto full = games.getForTournament(t);
  const auto narrow = awardGamesForTournament(*db, t);
  ASSERT_EQ(gameIds(narrow), gameIds(full));
  // At 20 s stand g3, g5 and g2. g3 and g5 were created at 5 s, before g2's 0 in descending order,
  // and g3 comes first because it was inserted first. Then follow g6 at 15 s and g1 at 10 s.
  EXPECT_EQ(gameIds(narrow), (QStringList{"g3", "g5", "g2", "g6", "g1"}));
  for (size_t i = 0; i < full.size(); ++i) {
    const auto& f = full[i].game;
    const auto& n = narrow[i];
    EXPECT_EQ(n.challengerId, f.challengerId);
    EXPECT_EQ(n.opponent->id, f.opponentId);
    EXPECT_EQ(n.scoreChallenger, f.scoreChallenger);
    EXPECT_EQ(n.scoreOpponent, f.scoreOpponent);
    EXPECT_EQ(n.winnerId, f.winnerId);
    EXPECT_EQ(n.weather, f.weather);
    EXPECT_EQ(*narrow[i].challenger, *full[i].challenger);
    EXPECT_EQ(*narrow[i].opponent, *full[i].opponent);
  }
  EXPECT_EQ(narrow[0].weather, QStringLiteral("61|12"));
  // Row 1 is g5, which never got a weather value: an unset column has to arrive as no value, not
  // as an empty text.
  EXPECT_FALSE(narrow[1].weather.has_value());
  // g4 belongs to the other ladder and is not counted.
  EXPECT_EQ(countGamesForTournament(*db, t), 5);
  // One player's games of this tournament, read through the player indexes, in the list's order.
  EXPECT_EQ(gameIds(games.watchForPlayer(p[0], t)->current()), (QStringList{"g3", "g5", "g6", "g1"}));
  // p[0] is challenger in g1 and g5 and opponent in g3 and g6, so both sides have to be searched
  // and merged back into the list's order. g2 is without him.
  EXPECT_EQ(gameIds(playerGamesInTournament(*db, t, p[0])), (QStringList{"g3", "g5", "g6", "g1"}));
  // Times as a synced row may hold them are ordered as the database orders
  // them: numbers before texts, texts by their bytes, longer after shorter.
  struct Times {
    const char* game;
    // SqlValue instead of Timestamp, so that integers, reals and malformed texts can be stored as
    // well.
    SqlValue playedAt, createdAt;
  };
  // In the first case the texts part after the microseconds: a space sorts below Z and a longer
  // text above its prefix, so descending gives g2, g1, g3. The third case separates byte order
  // from QString's UTF-16 order, where a surrogate pair would come before the character starting
  // with byte ee although f0 is the higher byte. In the last case played_at is equal and
  // created_at decides: text "3", then integer 3, then 2.5.
  const std::vector<std::vector<Times>> cases{
      {{"g1", sqlText("2025-03-01T10:00:00.000000Z"), sqlText("a")},
       {"g2", sqlText("2025-03-01T10:00:00.000000Z "), sqlText("b")},
       {"g3", sqlText("2025-03-01T10:00:00.000000 +01:00"), sqlText("c")}},
      {{"g1", sqlInt(20250301), sqlText("a")}, {"g2", 1.5, sqlText("a")}, {"g3", sqlText("1"), sqlText("a")}},
      {{"g1", sqlText("2025-03-01 \u00e9"), sqlText("x")},
       {"g2", sqlText(QString::fromUtf8("2025-03-01 \xf0\x9f\x8e\xb3")), sqlText("x")},
       {"g3", sqlText(QString::fromUtf8("2025-03-01 \xee\x80\x80")), sqlText("x")}},
      {{"g5", sqlText("2025"), sqlInt(3)}, {"g6", sqlText("2025"), sqlText("3")}, {"g2", sqlText("2025"), 2.5}},
  };
  // The changes add up: a row not named in a case keeps the times an earlier one gave it and still
  // takes part in the ordering.
  for (size_t c = 0; c < cases.size(); ++c) {
    for (const auto& row : cases[c])
      db->execute(QStringLiteral("UPDATE games SET played_at = ?2, created_at = ?3 WHERE id = ?1"),
                  {QString::fromLatin1(row.game), row.playedAt, row.createdAt});
    // The expected order is not written down but asked of the database, so the award read is
    // measured against the very sorting it has to reproduce.
    const auto ordered = db->select(
        QStringLiteral("SELECT id FROM games WHERE tournament_id = ?1 ORDER BY played_at DESC, created_at DESC, rowid"),
        {t});
    QStringList expected;
    for (size_t i = 0; i < ordered.size(); ++i) expected << ordered[i].textValue(QStringLiteral("id"));
    EXPECT_EQ(gameIds(awardGamesForTournament(*db, t)), expected) << "case " << c;
  }
  // Games recorded in the order played, against it, late or at equal times:
  // the list keeps the database's order however the rows stand in the table.
  const std::vector<std::pair<const char*, std::function<int(int)>>> recordings{
      {"as played", [](int k) { return k; }},
      {"newest first", [](int k) { return 100 - k; }},
      {"some late", [](int k) { return k % 7 == 3 ? k - 40 : k; }},
      {"shuffled with ties", [](int k) { return (k * 17) % 23; }},
  };
  for (const auto& [what, playedAt] : recordings) {
    // A new ladder for each pattern, so the rows of the previous one don't mix in.
    const QString ladder = makeLadder(*db, p);
    // p[k % 3] and p[(k + 1) % 3] are always two different players. The creation time alternates
    // between 0 and 1 s; tied games k and k + 23 differ in parity, so created_at separates them:
    // of 0 and 23, the later one comes first.
    for (int k = 0; k < 41; ++k)
      addGame(*db, QStringLiteral("%1-%2").arg(QLatin1String(what)).arg(k), ladder, p[k % 3], p[(k + 1) % 3],
              at(playedAt(k)), at(k % 2));
    const auto ordered = db->select(
        QStringLiteral("SELECT id FROM games WHERE tournament_id = ?1 ORDER BY played_at DESC, created_at DESC, rowid"),
        {ladder});
    QStringList expected;
    for (size_t i = 0; i < ordered.size(); ++i) expected << ordered[i].textValue(QStringLiteral("id"));
    EXPECT_EQ(gameIds(awardGamesForTournament(*db, ladder)), expected) << what;
  }
}

TEST_F(GameQueriesTest, HistoryCountAndPickedRowsFollowTheFullList) {
  const auto p = addPlayers(3);
  const QString t = makeLadder(*db, p), other = makeLadder(*db, p);
  addGame(*db, "g1", t, p[0], p[1], at(10), at(0));
  addGame(*db, "g2", t, p[1], p[2], at(20), at(0));
  addGame(*db, "g3", t, p[2], p[0], at(20), at(5));  // a tie on played_at, created later
  addGame(*db, "g4", other, p[0], p[2], at(30), at(0));
  GamesRepository games(*db);
  const auto full = games.getForTournament(t);
  EXPECT_EQ(gameListSize(*db, t).count, 3);
  EXPECT_FALSE(gameListSize(*db, t).playersMissing);
  // Whole rows in the asked order; an unknown id is left out.
  const auto picked = gamesWithPlayersByIds(*db, {"g1", "nope", "g3"});
  ASSERT_EQ(gameIds(picked), (QStringList{"g1", "g3"}));
  // full is g3, g2, g1 while picked follows the request, so picked[0] matches full[2] and
  // picked[1] matches full[0].
  EXPECT_EQ(picked[0].game, full[2].game);
  EXPECT_EQ(*picked[1].challenger, *full[0].challenger);
  // An empty request has to give an empty result, not the whole table.
  EXPECT_TRUE(gamesWithPlayersByIds(*db, {}).empty());
  // The season sums: every game summed as the all-games list sums them, in
  // the order players first show there.
  auto sameSums = [&] {
    const auto all = games.watchAllWithPlayers()->current();
    std::vector<const GameWithPlayers*> newestFirst;
    // Stores addresses of elements in all, so g must be a reference, and all has to stay unchanged
    // while the pointers are in use.
    for (const auto& g : all) newestFirst.push_back(&g);
    // seasonTotalsOf() sums rows already loaded and seasonTotals() reads the database itself. The
    // comparison is by index, so the order of the totals must agree as well as the sums.
    const auto expected = seasonTotalsOf(newestFirst);
    const auto season = seasonTotals(*db);
    if (season.size() != expected.size()) return ::testing::AssertionFailure() << season.size() << " totals";
    for (size_t i = 0; i < season.size(); ++i) {
      const auto& a = season[i];
      const auto& e = expected[i];
      if (a.localYear != e.localYear || *a.player != *e.player || a.games != e.games || a.wins != e.wins ||
          a.pointsFor != e.pointsFor || a.pointsAgainst != e.pointsAgainst)
        return ::testing::AssertionFailure() << "total " << i << ": " << a.player->id.toStdString() << " "
                                             << a.localYear << " " << a.games << " " << a.wins;
    }
    return ::testing::AssertionSuccess();
  };
  EXPECT_TRUE(sameSums());
  EXPECT_EQ(seasonTotals(*db).size(), 3u);  // all four games in one year
  // The year as the exact stored time gives it, also a hair before New Year
  // and in texts the database does not read as dates.
  for (const char* text :
       {"2025-12-31T23:59:59.999900 +01:00", "2025-12-31T23:30:00.000000Z", "2026-01-01T00:30:00.000000 +14:00",
        "2025-07-01T12:00:00.000000 +02:00", "2026-01-02T23:30:00.000000 -12:00", "2025-12-30T00:30:00.000000 +14:00",
        "2025-06-30T12:00:00+02:00"}) {
    // Only g1 moves. The other three games keep their times, so a wrongly read year shows as a
    // shifted or additional total.
    db->execute(QStringLiteral("UPDATE games SET played_at = ?1 WHERE id = 'g1'"), {QString::fromLatin1(text)});
    EXPECT_TRUE(sameSums()) << text;
  }
  // Values that are no date text at all keep the year the database made of them.
  struct OddTime {
    SqlValue playedAt;
    int year;
  };
  for (const auto& [value, year] :
       {OddTime{sqlText("12a4-05-06"), 12}, OddTime{sqlText("2025-0\u00e9-01"), 2025}, OddTime{1.0e-5, 1}}) {
    db->execute(QStringLiteral("UPDATE games SET played_at = ?1 WHERE id = 'g1'"), {value});
    int counted = 0;
    // Adds up the totals of the odd year alone. g1 counts once for each of its two players, which
    // makes 2, and no other game falls into that year. The expected years are the leading digits
    // of the values: 12 from 12a4, 1 from 1.0e-5.
    for (const auto& total : seasonTotals(*db))
      if (total.localYear == year) counted += total.games;
    EXPECT_EQ(counted, 2) << describe(value).toStdString();
  }
  // Puts g1 back to its ordinary time, since the list order checked at the end of the test depends
  // on it.
  db->execute(QStringLiteral("UPDATE games SET played_at = ?1 WHERE id = 'g1'"), {at(10).toStorageText()});
  // Every recorded game counts: a test tournament's and a trashed tournament's alike.
  db->execute(QStringLiteral("UPDATE tournaments SET is_test = 1 WHERE id = ?1"), {other});
  // From here one ladder is marked as a test and the other as deleted, and the sums must not
  // filter on either.
  db->execute(QStringLiteral("UPDATE tournaments SET deleted_at = ?2 WHERE id = ?1"), {t, at(40).toStorageText()});
  int counted = 0;
  for (const auto& total : seasonTotals(*db)) counted += total.games;
  EXPECT_EQ(counted, 8);  // four games, two sides each
  EXPECT_TRUE(sameSums());
  // One player's games for a card's tooltip: this tournament only, in the list's order.
  EXPECT_EQ(gameIds(playerGamesInTournament(*db, t, p[0])), (QStringList{"g3", "g1"}));
  // An unknown player gives an empty list, not an error.
  EXPECT_TRUE(playerGamesInTournament(*db, t, QStringLiteral("nobody")).empty());
}

TEST_F(GameQueriesTest, RecordingAndRenamingReemitTheLists) {
  const auto p = addPlayers(4);
  const QString t = makeLadder(*db, p);
  const QString other = makeLadder(*db, p);
  const auto s = seats(t);
  // The player in the second seat challenges the one in the first.
  const QString challenger = s[1].playerId, opponent = s[0].playerId;
  GamesRepository games(*db);
  auto forTournament = games.watchForTournament(t);
  auto all = games.watchAllWithPlayers();
  auto forPlayer = games.watchForPlayer(challenger, t);
  auto forPlayerElsewhere = games.watchForPlayer(challenger, other);
  auto h2h = games.watchHeadToHead(opponent, challenger);
  auto active = games.watchActivePlayerIds(at(-60));
  auto awardGames = watchAwardGamesForTournament(*db, t);
  auto size = watchGameListSize(*db, t);
  auto season = watchSeasonTotals(*db);
  // The first results arrive through the event loop. Waiting for them before recording makes sure
  // that what follows is a new emission and not a late first one.
  waitUntil([&] {
    return forTournament->hasValue() && all->hasValue() && active->hasValue() && h2h->hasValue() &&
           awardGames->hasValue() && size->hasValue() && season->hasValue();
  });
  EXPECT_TRUE(forTournament->value().empty());

  const QString id = games.recordGame({t, challenger, opponent, 13, 6, clock->nowUtc()});
  // One recorded game must reach each of these watches: the active list grows by two ids and the
  // season by two totals, one for each side.
  waitUntil([&] {
    return forTournament->value().size() == 1 && all->value().size() == 1 && h2h->value().size() == 1 &&
           forPlayer->value().size() == 1 && active->value().size() == 2 && awardGames->value().size() == 1 &&
           size->value().count == 1 && season->value().size() == 2;
  });
  EXPECT_EQ(forTournament->value()[0].game.id, id);
  EXPECT_EQ(awardGames->value()[0].id, id);
  EXPECT_EQ(all->value()[0].game.id, id);
  EXPECT_EQ(forPlayer->value()[0].game.id, id);
  EXPECT_EQ(h2h->value()[0].game.id, id);
  // The same player's list in the other ladder stays empty, so the filter by tournament holds for
  // watches too.
  EXPECT_TRUE(forPlayerElsewhere->value().empty());
  EXPECT_EQ(active->value(), (QStringList{challenger, opponent}));

  // A new name reaches the joined lists; the active ids read games only.
  const int activeRuns = active->runCount();
  PlayersCompanion rename;
  rename.nickname = std::optional<QString>(QStringLiteral("Kugelblitz"));
  db->update(rename, QStringLiteral("id = ?"), {challenger});
  waitUntil([&] { return forTournament->value()[0].challenger->nickname == std::optional<QString>("Kugelblitz"); });
  // The wait alone reports nothing if it runs out; this check makes the test fail and prints the
  // name found.
  EXPECT_EQ(forTournament->value()[0].challenger->nickname, std::optional<QString>("Kugelblitz"));
  waitUntil([&] { return h2h->value()[0].challenger->nickname.has_value() && all->value()[0].challenger->nickname; });
  EXPECT_EQ(h2h->value()[0].challenger->nickname, std::optional<QString>("Kugelblitz"));
  EXPECT_EQ(all->value()[0].challenger->nickname, std::optional<QString>("Kugelblitz"));
  waitUntil([&] { return awardGames->value()[0].challenger->nickname.has_value(); });
  EXPECT_EQ(awardGames->value()[0].challenger->nickname, std::optional<QString>("Kugelblitz"));
  // Checked last, after the joined lists have shown the new name, so a needless rerun of the
  // active query would have had time to happen.
  EXPECT_EQ(active->runCount(), activeRuns);
}

TEST_F(GameQueriesTest, MissingPlayerRowsAndActivePlayers) {
  // The synced database enforces no foreign keys: a game may name a player row that is not there.
  TempDb synced(&AppDatabase::directSync);
  Clock::setInstance(clock);
  auto& d = *synced;
  QStringList p;
  for (const char* id : {"a", "b", "c"}) {
    // Inserted by hand with the ids a, b and c, so the expected lists can name them directly.
    PlayersCompanion c;
    c.id = QString::fromLatin1(id);
    c.firstName = QStringLiteral("F");
    c.lastName = QStringLiteral("L");
    c.createdAt = clock->nowUtc();
    c.updatedAt = clock->nowUtc();
    d.insert(c);
    p << c.id.value;
  }
  const QString t = makeLadder(d, p);
  addGame(d, "g1", t, "a", "b", at(-100), at(0));
  // No row exists for ghost. Lists that join the players lose this game, while reads of the games
  // table alone still see it.
  addGame(d, "g2", t, "ghost", "a", at(-50), at(0));
  addGame(d, "g3", t, "c", "b", at(-10), at(0));
  addGame(d, "g4", t, "b", "c", at(-5), at(0));
  GamesRepository games(d);
  EXPECT_EQ(gameIds(games.getForTournament(t)), (QStringList{"g4", "g3", "g1"}));
  EXPECT_EQ(gameIds(awardGamesForTournament(d, t)), (QStringList{"g4", "g3", "g1"}));
  // The games tab's reads leave the game without its player out as well.
  const GameListSize size = gameListSize(d, t);
  EXPECT_EQ(size.count, 3);
  // Tells the later history reads, which are handed size, that some games have no player row.
  EXPECT_TRUE(size.playersMissing);
  const auto pick = pickGameHistory(d, t, size, {at(-1000), std::nullopt, at(-20)}, 5);
  QStringList picked;
  // The star marks a game as new. g2 lies within the same span of time but appears neither among
  // the shown games nor in olderCount.
  for (const auto& g : pick.shown) picked << g.game.game.id + (g.isNew ? "*" : "");
  EXPECT_EQ(picked, (QStringList{"g4*", "g3*", "g1*"}));
  EXPECT_EQ(pick.olderCount, 0);
  EXPECT_EQ(countUnseenGames(d, t, size, at(-1000), std::nullopt), 3);
  // Between -60 and -40 player a has only g2, which is left out because of ghost, so the answer is
  // no.
  EXPECT_FALSE(playedBetween(d, t, size, "a", at(-60), at(-40)));
  // Both bounds are included: g1 was played at exactly -100.
  EXPECT_TRUE(playedBetween(d, t, size, "a", at(-100), at(-100)));
  int seasonGamesCounted = 0;
  for (const auto& total : seasonTotals(d)) seasonGamesCounted += total.games;
  EXPECT_EQ(seasonGamesCounted, 6);  // three games, two sides each
  // Counts 4 where gameListSize() says 3, because the game without its player row is included
  // here.
  EXPECT_EQ(countGamesForTournament(d, t), 4);
  EXPECT_EQ(gameIds(games.watchAllWithPlayers()->current()), (QStringList{"g4", "g3", "g1"}));
  EXPECT_EQ(gameIds(games.watchForPlayer("a", t)->current()), QStringList{"g1"});

  struct Case {
    const char* label;
    Timestamp since;
    QStringList expected;
  };
  // Ids come in the order of first appearance from the oldest game on, challenger before opponent:
  // g1 gives a and b, g2 adds ghost, g3 adds c, and g4 adds nobody. Starting at -50 drops g1, so
  // ghost and a lead. ghost is listed because the query does not need the player row.
  const std::vector<Case> cases{
      {"since every game", at(-1000), {"a", "b", "ghost", "c"}},
      {"a game exactly at since counts", at(-50), {"ghost", "a", "c", "b"}},
      {"since after every game", at(1), {}},
      // The same instant written in another offset form.
      {"since given in local time", Timestamp::withOffset(at(-10).micros(), -12600), {"c", "b"}},
  };
  for (const auto& k : cases) EXPECT_EQ(games.watchActivePlayerIds(k.since)->current(), k.expected) << k.label;
}

}  // namespace kx::test
