// The games tab reads its history, its badge and its banner in SQLite; each
// read must give what the rules give over the full list, to the microsecond
// and whatever offset a time was stored with.
#include "core/providers/session_rules.h"
#include "core/repositories/game_history_reads.h"
#include "core/pyramid/ladder_rules.h"
#include "ladder_fixture.h"

namespace kx::test {

struct HistoryReads : LadderFixture {
  // insertGame stamps created_at with the played time, so the update by id has to come second. The
  // two times must differ in these tests, because the cutoff goes by when a game was played and
  // the new mark by when it was recorded.
  void addGame(const QString& id, const QString& a, const QString& b, const Timestamp& played,
               const Timestamp& created) {
    insertGame(id, a, b, 13, 5, played);
    db::GamesCompanion g;
    g.createdAt = created;
    db().update(g, QStringLiteral("id = ?"), {id});
  }
};

TEST_F(HistoryReads, PickCountAndIntervalMatchTheRulesOverTheFullList) {
  makeLadder(6);
  const Timestamp now = clock->nowUtc();
  const Timestamp cutoff = historyCutoff(now);
  const Timestamp seen = localAt(2026, 3, 1, 12);
  const Timestamp old = localAt(2026, 2, 1, 10);
  for (int i = 0; i < 12; ++i)
    addGame(QStringLiteral("old%1").arg(i), "p1", "p2", localAt(2026, 2, 20 - i, 18), localAt(2026, 2, 20 - i, 18));
  // atCutoff lies on the cutoff and justBefore one microsecond ahead of it; seenEdge and afterSeen
  // do the same around seen with created_at. toUtc keeps the moment but changes the offset, so the
  // reads must compare moments, not local clock times.
  addGame("atCutoff", "p4", "p5", cutoff, old);
  addGame("justBefore", "p4", "p5", cutoff.addMicros(-1).toUtc(), old);
  addGame("seenEdge", "p4", "p5", old, seen);
  addGame("afterSeen", "p4", "p5", old.addSeconds(60), seen.addMicros(1).toUtc());
  addGame("mineNew", "p3", "p5", old.addSeconds(30), seen.addSeconds(3600));
  addGame("tieLater", "p1", "p6", localAt(2026, 2, 15, 18), localAt(2026, 2, 16));  // same played_at as old5
  const auto full = gamesRepo().getForTournament(tournament);
  ASSERT_EQ(full.size(), 18u);
  // Taken after the last insert and handed to the reads below; a game added later would leave it
  // out of date.
  const GameListSize size = gameListSize(db(), tournament);
  EXPECT_EQ(size.count, 18);
  EXPECT_FALSE(size.playersMissing);

  struct Viewer {
    Timestamp lastSeen;
    std::optional<QString> player;
    int extraOlder;
  };
  // The viewers move the seen time over its edges, change whose own games are involved and ask for
  // 0 to 100 more older games. 100 exceeds the 18 stored, so that read must stop at the end of the
  // list.
  for (const auto& v : std::vector<Viewer>{{seen, QStringLiteral("p3"), 0},
                                           {seen, std::nullopt, 5},
                                           {seen.addMicros(1), QStringLiteral("p4"), 10},
                                           {old, QStringLiteral("p1"), 100},
                                           {now, QStringLiteral("p3"), 1}}) {
    const QString label = v.lastSeen.toString() + " " + v.player.value_or("-") + " +" + QString::number(v.extraOlder);
    const auto rule = visibleGames(full, v.lastSeen, v.player, cutoff, v.extraOlder);
    const auto pick = pickGameHistory(db(), tournament, size, {v.lastSeen, v.player, cutoff}, v.extraOlder);
    QStringList expected, picked;
    // The star folds the new mark into the id, so one list comparison checks choice, order and
    // mark.
    for (const auto& g : rule.shown) expected << g.game->game.id + (g.isNew ? "*" : "");
    for (const auto& g : pick.shown) picked << g.game.game.id + (g.isNew ? "*" : "");
    EXPECT_EQ(picked, expected) << label.toStdString();
    EXPECT_EQ(pick.total, int64_t(full.size()));
    EXPECT_EQ(pick.olderCount, rule.olderCount) << label.toStdString();
    EXPECT_EQ(pick.hasMore(), rule.hasMore()) << label.toStdString();
    EXPECT_EQ(countUnseenGames(db(), tournament, size, v.lastSeen, v.player),
              providers::newGamesCount(full, v.lastSeen, v.player))
        << label.toStdString();
  }

  // Both ends of a demotion interval count, to the microsecond.
  struct Interval {
    QString player;
    Timestamp from, to;
    bool played;
  };
  // p4 has atCutoff on the lower end, so raising that end by a microsecond empties the interval.
  // The fourth case fits between afterSeen at old + 60 s and justBefore at cutoff - 1 µs and
  // touches neither. p5 and p6 are opponents in their games, so both sides count.
  for (const auto& c : std::vector<Interval>{{"p4", cutoff, now, true},
                                             {"p4", cutoff.addMicros(1), now, false},
                                             {"p5", cutoff.addMicros(-1), cutoff.addMicros(-1), true},
                                             {"p4", old.addSeconds(61), cutoff.addMicros(-2), false},
                                             {"p6", localAt(2026, 2, 15, 18), localAt(2026, 2, 15, 18), true},
                                             {"p3", cutoff, now, false}})
    EXPECT_EQ(playedBetween(db(), tournament, size, c.player, c.from, c.to), c.played)
        << c.player.toStdString() << " " << c.from.toString().toStdString();
}

}  // namespace kx::test
