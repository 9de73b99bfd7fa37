/*
 * Plays ladder tournaments through the repositories and the demotion service against the fixture's
 * database. The tests draw a ladder with a fixed seed, look players up by seat, record games or
 * run demotions, and then read seats, messages and statistics back. Seats change with a game or a
 * demotion, so a player has to be looked up before the step that moves him if the test still needs
 * him afterwards. Time comes from the fixture's clock, which the tests move by hand to pass
 * deadlines and the end day.
 */
#include "core/services/ladder_demotion_run.h"
#include "core/db/tables/games.h"
#include "core/db/tables/position_history.h"
#include "core/db/tables/tournament_deadlines.h"
#include "core/db/tables/users.h"
#include "core/repositories/championship_rights.h"
#include "core/repositories/games_repository.h"
#include "core/repositories/ranking_repository.h"
#include "core/repositories/tournaments_repository.h"
#include "core/services/demotion_service.h"
#include "store_fixture.h"
#include "l10n/stored_text.h"

namespace kx::test {
using namespace kx::db;

struct LadderTest : StoreFixture {
  QString makeLadder(int n, int64_t type = 0, std::optional<Timestamp> end = std::nullopt, int64_t target = 13) {
    ids = addPlayers(n);
    CreateTournamentOptions o;
    o.endDate = end;
    o.pointsToWin = target;
    // The fixed seed makes the draw repeatable. The options hold a pointer to this local, so it
    // has to live until createAndDraw returns.
    RandomSource rng(7);
    o.random = &rng;
    return TournamentsRepository(*db).createAndDraw(QStringLiteral("L"), AppDatabase::kDefaultOrganizationId, ids,
                                                    clock->nowUtc(), type, o);
  }
  // Reads the seats again on each call, so the same row and slot name a different player after a
  // swap. A free seat gives a null string.
  QString at(const QString& t, int64_t row, int64_t slot) {
    for (const auto& p : seats(t))
      if (p.currentRow == row && p.currentSlot == slot) return p.playerId;
    return {};
  }
  // Turns a refusal into its code so that it can be compared. An empty result means no StateError
  // was thrown; other exceptions pass through and fail the test.
  QString code(const std::function<void()>& f) {
    try {
      f();
    } catch (const StateError& e) {
      return e.code();
    }
    return {};
  }
  QStringList ids;
};

TEST_F(LadderTest, ScoreRule) {
  struct Case {
    int64_t a, b, target;
    bool ok;
  };
  // Exactly one side must stand on the target and the other between 0 and one below it. So 11:9 is
  // valid for a target of 11, while 13:11 is not, since 13 overshoots it.
  for (const auto& c : std::vector<Case>{{13, 7, 13, true},
                                         {5, 13, 13, true},
                                         {13, 13, 13, false},
                                         {14, 12, 13, false},
                                         {12, 10, 13, false},
                                         {-1, 13, 13, false},
                                         {11, 9, 11, true},
                                         {13, 11, 11, false}})
    EXPECT_EQ(GamesRepository::isValidScore(c.a, c.b, c.target), c.ok) << c.a << ":" << c.b << "/" << c.target;
  const QString t = makeLadder(3);
  GamesRepository games(*db);
  // The pairing, row 2 against row 1, is an allowed challenge, so the refusal can come only from
  // the score.
  EXPECT_EQ(code([&] {
              games.recordGame({t, at(t, 2, 1), at(t, 1, 1), 13, 13, clock->nowUtc()});
            }),
            QStringLiteral("invalid_score"));
}

TEST_F(LadderTest, RowBelowWinSwapsAndWritesTwoHistoryRows) {
  const QString t = makeLadder(6);
  GamesRepository games(*db);
  // Both ids are taken before the game, because afterwards these two seats hold each other's
  // player.
  const QString c = at(t, 3, 2), o = at(t, 2, 1);
  RecordGameArgs a{t, c, o, 13, 0, clock->nowUtc()};
  a.enteredByPlayerId = c;
  const QString gid = games.recordGame(a);
  EXPECT_EQ(seatOf(t, c).currentRow, 2);
  EXPECT_EQ(seatOf(t, c).currentSlot, 1);
  EXPECT_EQ(seatOf(t, o).currentRow, 3);
  // One history row for each of the two players who changed seats, both tied to the game's id.
  EXPECT_EQ(db->selectRows<PositionChange>(QStringLiteral("game_id = ?"), {gid}).size(), 2u);
  EXPECT_EQ(messages(t, 1).size(), 1u);  // only the opponent: the challenger entered it
  const auto fanny = messages(t, 4);
  ASSERT_EQ(fanny.size(), 1u);
  EXPECT_EQ(fanny[0].playerId, o);
  // The stored title is turned into words on reading, so one message yields a different text for
  // each language.
  EXPECT_EQ(shownText(fanny[0].title, Language::de), QStringLiteral("Küss die Fany"));
  EXPECT_EQ(shownText(fanny[0].title, Language::en), QStringLiteral("Kiss Fanny"));
  // The result notice, line by line in the reader's language.
  const auto result = messages(t, 1);
  ASSERT_EQ(result.size(), 1u);
  EXPECT_TRUE(shownText(result[0].body, Language::de).startsWith(QStringLiteral("Du hast gegen ")));
  EXPECT_TRUE(shownText(result[0].body, Language::fr).startsWith(QStringLiteral("Tu as perdu contre ")));
  // The score is written from the reader's side: the challenger's 13:0 reads 0:13 for the loser.
  EXPECT_TRUE(shownText(result[0].body, Language::fr).contains(QStringLiteral("\n\nRésultat : 0:13\nSaisi par : ")));
  const auto stats = RankingRepository(*db).statsForTournament(t);
  EXPECT_EQ(stats.size(), 6u);
  // The numbers after the id are games, wins, losses, points scored and points conceded, so the
  // two rows mirror each other.
  EXPECT_EQ(*stats.find(c), (PlayerStats{c, 1, 1, 0, 13, 0}));
  EXPECT_EQ(*stats.find(o), (PlayerStats{o, 1, 0, 1, 0, 13}));
}

TEST_F(LadderTest, OnlyTheTournamentsManagersReseatTheLadder) {
  const QString t = makeLadder(3);
  TournamentsRepository repo(*db);
  db::User user;
  user.id = QStringLiteral("u1");
  auto actingAs = [&](int64_t role) {
    user.role = role;
    setChampionshipActor(*db, [&] { return ChampionshipActor{user, std::nullopt}; });
  };
  const QString top = at(t, 1, 1);
  // Role 2 is refused here because the user has no tournament_directors row for this ladder yet;
  // the same role succeeds once that row exists.
  for (int64_t role : {0, 4, 5, 2}) {
    actingAs(role);
    EXPECT_EQ(code([&] { repo.movePlayer(top, 2, 1, t); }), QStringLiteral("permission_denied")) << role;
    EXPECT_EQ(code([&] { repo.assignPositions(t, {{top, {2, 2}}}); }), QStringLiteral("permission_denied")) << role;
  }
  // The refused calls must have left the ladder as it was.
  EXPECT_EQ(at(t, 1, 1), top);
  // A director of this tournament, and an admin.
  UsersCompanion u;
  u.id = user.id;
  u.username = QStringLiteral("leiter");
  u.email = QStringLiteral("leiter@club.test");
  u.role = 2;
  u.createdAt = clock->nowUtc();
  u.updatedAt = clock->nowUtc();
  db->insert(u);
  db->execute(QStringLiteral("INSERT INTO tournament_directors (id, tournament_id, user_id, created_at) VALUES "
                             "('d1', ?, 'u1', '2026-01-01T00:00:00.000Z')"),
              {t});
  EXPECT_EQ(code([&] { repo.movePlayer(top, 2, 1, t); }), QString());
  EXPECT_EQ(at(t, 2, 1), top);
  actingAs(1);
  EXPECT_EQ(code([&] { repo.movePlayer(top, 1, 1, t); }), QString());
  // The installed callback refers to the local user, so it is removed before that variable goes
  // out of scope.
  setChampionshipActor(*db, nullptr);
}

TEST_F(LadderTest, SameRowWinnerTakesLowestFreeSlotAbove) {
  const QString t = makeLadder(6);
  TournamentsRepository repo(*db);
  GamesRepository games(*db);
  // Row 2 keeps only the player in slot 2.
  repo.movePlayer(at(t, 2, 1), 4, 1, t);
  const QString c = at(t, 3, 1), o = at(t, 3, 3);
  // The challenged player wins 13:7, so moving up within a row pairing does not depend on having
  // made the challenge.
  games.recordGame({t, c, o, 7, 13, clock->nowUtc()});
  EXPECT_EQ(seatOf(t, o).currentRow, 2);
  EXPECT_EQ(seatOf(t, o).currentSlot, 1);
  int64_t k = 0;
  // Positions must still run 1, 2, 3 and so on without a gap after the move, in the order seats()
  // returns them.
  for (const auto& p : seats(t)) EXPECT_EQ(p.currentPosition, ++k);
  EXPECT_EQ(code([&] {
              games.recordGame({t, at(t, 1, 1), at(t, 1, 1), 13, 1, clock->nowUtc()});
            }),
            QStringLiteral("challenge_not_allowed"));
}

TEST_F(LadderTest, EndDayClosesAtLocalMidnight) {
  // The end date stored as local noon of today; games until 23:59:59 local.
  const Timestamp noonLocal = [&] {
    auto f = clock->nowUtc().toLocal().fields();
    f.hour = 12;
    f.minute = f.second = f.millisecond = f.microsecond = 0;
    return Timestamp::fromFields(f, false);
  }();
  clock->set(noonLocal);
  const QString t = makeLadder(3, 0, noonLocal);
  GamesRepository games(*db);
  // Noon plus 12 hours less one second is 23:59:59, the last second in which a game counts.
  const Timestamp closing = noonLocal.addSeconds(12 * 3600 - 1);
  clock->set(closing);
  EXPECT_NO_THROW(games.recordGame({t, at(t, 2, 1), at(t, 1, 1), 13, 5, clock->nowUtc()}));
  clock->set(closing.addSeconds(1));
  // The seats are looked up again after the first game swapped them, so this is still row 2
  // challenging row 1 and only the end day can refuse it.
  EXPECT_EQ(code([&] {
              games.recordGame({t, at(t, 2, 1), at(t, 1, 1), 13, 5, clock->nowUtc()});
            }),
            QStringLiteral("tournament_ended"));
}

TEST_F(LadderTest, BagTagSwapsPositions) {
  const QString t = makeLadder(5, 3);
  GamesRepository games(*db);
  auto byPos = [&](int64_t pos) {
    for (const auto& p : seats(t))
      if (p.currentPosition == pos) return p.playerId;
    return QString();
  };
  const QString c = byPos(5), o = byPos(2);
  // Position 2 may not challenge position 5; the same pair is accepted below with the roles
  // reversed.
  EXPECT_EQ(code([&] {
              games.recordGame({t, o, c, 13, 5, clock->nowUtc()});
            }),
            QStringLiteral("challenge_not_allowed"));
  games.recordGame({t, c, o, 13, 5, clock->nowUtc()});
  EXPECT_EQ(seatOf(t, c).currentPosition, 2);
  EXPECT_EQ(seatOf(t, c).currentRow, 2);
  EXPECT_EQ(seatOf(t, o).currentPosition, 5);
  // Row and slot follow from the position: rows 1 and 2 hold positions 1 to 3, so position 5 is
  // row 3, slot 2.
  EXPECT_EQ(seatOf(t, o).currentSlot, 2);
}

TEST_F(LadderTest, DemotionCompactsRowsAndCounts) {
  const QString t = makeLadder(6);
  TournamentsRepository repo(*db);
  repo.addDeadline(clock->nowUtc().addSeconds(60), t);
  const auto before = seats(t);
  clock->advanceSeconds(3600);
  DemotionService svc(*db);
  EXPECT_EQ(svc.processDueDeadlines(), 1);
  // A processed deadline is not taken up again by a second run.
  EXPECT_EQ(svc.processDueDeadlines(), 0);
  // Row 1 empty, row 2 holds the former top, row 3 its three then the two arrivals.
  const auto after = seats(t);
  std::vector<std::tuple<QString, int64_t, int64_t>> got;
  for (const auto& p : after) got.emplace_back(p.playerId, p.currentRow, p.currentSlot);
  // Nobody has played, so rows 1 and 2 drop by one while the bottom row stays. Row 3 ends up with
  // five players, and those who were already there keep the front slots.
  const std::vector<std::tuple<QString, int64_t, int64_t>> want{{before[0].playerId, 2, 1}, {before[3].playerId, 3, 1},
                                                                {before[4].playerId, 3, 2}, {before[5].playerId, 3, 3},
                                                                {before[1].playerId, 3, 4}, {before[2].playerId, 3, 5}};
  EXPECT_EQ(got, want);
  const auto demoted = messages(t, 0);
  ASSERT_EQ(demoted.size(), 3u);
  // Each reads it in his own language: the greeting, the text, the players
  // he may challenge now, the closing line.
  const QString de = shownText(demoted[0].body, Language::de), en = shownText(demoted[0].body, Language::en);
  EXPECT_TRUE(de.startsWith(QStringLiteral("Hallo "))) << de.toStdString();
  EXPECT_TRUE(de.endsWith(
      QStringLiteral("\n\nSuch mal gleich deine Kugeln, schnapp dir einen Gegner und kämpf dich zurück nach oben!")));
  EXPECT_TRUE(en.startsWith(QStringLiteral("Hi "))) << en.toStdString();
  EXPECT_TRUE(en.contains(QStringLiteral(",\n\nyou dropped a row at the deadline check"))) << en.toStdString();
  EXPECT_TRUE(en.endsWith(QStringLiteral("\n\nFind your boules, grab an opponent and fight your way back up!")))
      << en.toStdString();
  EXPECT_EQ(shownText(demoted[0].title, Language::fr), QStringLiteral("Descente d'une rangée"));
}

TEST_F(LadderTest, ADemotionRunTakesItsLadderOnlyAndEachDeadlineItsOwnInterval) {
  const QString t = makeLadder(3);
  // The second ladder uses the same players, so the run must be limited by tournament and not by
  // player.
  const QString other = TournamentsRepository(*db).createAndDraw(
      QStringLiteral("M"), AppDatabase::kDefaultOrganizationId, ids, clock->nowUtc(), 0);
  TournamentsRepository repo(*db);
  repo.addDeadline(clock->nowUtc().addSeconds(60), t);
  repo.addDeadline(clock->nowUtc().addSeconds(60), other);
  const QString top = at(t, 1, 1);
  // The top player plays only after the first deadline, before the second.
  clock->advanceSeconds(120);
  // The top player is challenged and wins 13:5, which keeps him in row 1 and gives him a game
  // inside the second interval.
  GamesRepository(*db).recordGame({t, at(t, 2, 1), top, 5, 13, clock->nowUtc()});
  repo.addDeadline(clock->nowUtc().addSeconds(86400), t);  // one a day
  clock->advanceSeconds(2 * 86400);
  DemotionService svc(*db);
  EXPECT_EQ(processDueDeadlinesOf(svc, *db, t), 2);
  // Missed the first deadline: down one row, although he played before the run.
  EXPECT_EQ(seatOf(t, top).currentRow, 2);
  // One notice for two processed deadlines: his game covers the second one.
  EXPECT_EQ(messages(t, 0).size(), 1u);
  // The other ladder's deadline waits for a run of its own.
  EXPECT_EQ(
      db->selectRows<TournamentDeadline>(QStringLiteral("tournament_id = ? AND processed_at IS NULL"), {other}).size(),
      1u);
  EXPECT_EQ(processDueDeadlinesOf(svc, *db, other), 1);
}

}  // namespace kx::test
