/*
 * Runs TournamentsRepository against a real temporary database: creating and drawing, status
 * changes, notices, copying, deleting, late entries and the live list. Tests call the repository
 * and then read the tables directly, so they check what was stored as well as what was returned.
 * Tournament types, statuses and notice kinds are passed as plain numbers. The fixture supplies
 * players and the clock, while the copy-and-delete test opens further databases of its own.
 */
#include "core/db/display_names.h"
#include "core/db/tables/games.h"
#include "core/db/tables/tournament_matches.h"
#include "core/db/tables/tournament_teams.h"
#include "core/db/tables/users.h"
#include "core/repositories/tournaments_repository.h"
#include "store_fixture.h"
#include "support/event_loop.h"

namespace kx::test {
using namespace kx::db;

using TournamentsRepoTest = StoreFixture;

TEST_F(TournamentsRepoTest, MinimumFieldByType) {
  TournamentsRepository repo(*db);
  const auto ids = addPlayers(12);
  const Timestamp start = clock->nowUtc();
  struct Case {
    int64_t type;
    int n;
    bool draw;
    int64_t variant;
    const char* message;
  };
  // The player counts sit one below the minimum: 11 of 12, 3 of 4, 1 of 2. Type 4 has 12 players
  // but no teams in its options, so there the team count is what fails. Type 1 appears twice
  // because its minimum holds with and without a draw.
  for (const auto& c : std::vector<Case>{{1, 11, true, 0, "At least 12 players required."},
                                         {1, 11, false, 0, "At least 12 players required."},
                                         {2, 3, true, 1, "At least 4 players required."},
                                         {4, 12, true, 0, "At least 2 teams required."},
                                         {0, 1, true, 0, "At least 2 players required."}}) {
    CreateTournamentOptions o;
    o.draw = c.draw;
    o.variant = c.variant;
    try {
      repo.createAndDraw(QStringLiteral("T"), AppDatabase::kDefaultOrganizationId, ids.mid(0, c.n), start, c.type, o);
      FAIL() << c.message;
    } catch (const ArgumentError& e) {
      EXPECT_EQ(e.plainMessage(), QString::fromUtf8(c.message));
    }
  }
  // A refused creation must leave no tournament row, whichever case refused it.
  EXPECT_TRUE(db->selectRows<Tournament>().empty());
}

TEST_F(TournamentsRepoTest, ChampionshipDrawGivesThreeGroupsOfFour) {
  TournamentsRepository repo(*db);
  const auto ids = addPlayers(12);
  const QString t =
      repo.createAndDraw(QStringLiteral("C"), AppDatabase::kDefaultOrganizationId, ids, clock->nowUtc(), 1);
  const auto ps = seats(t);
  ASSERT_EQ(ps.size(), 12u);
  std::map<int64_t, int> groups;
  for (size_t i = 0; i < ps.size(); ++i) {
    // seats() sorts by position, so this demands exactly 1 to 12 with no gap and no position used
    // twice.
    EXPECT_EQ(ps[i].currentPosition, int64_t(i + 1));
    groups[*ps[i].groupNo]++;
  }
  EXPECT_EQ(groups, (std::map<int64_t, int>{{1, 4}, {2, 4}, {3, 4}}));
  // Within a group everybody meets everybody once: 4 * 3 / 2 = 6 matches, times 3 groups gives 18.
  EXPECT_EQ(db->selectRows<TournamentMatch>(QStringLiteral("phase = 0")).size(), 18u);
  // The counterpart of the undrawn championship in the next test, where the same status change is
  // refused.
  EXPECT_NO_THROW(repo.setStatus(t, 2));
}

TEST_F(TournamentsRepoTest, LadderSeatsAndNotDrawnChampionship) {
  TournamentsRepository repo(*db);
  const auto ids = addPlayers(12);
  const QString t =
      repo.createAndDraw(QStringLiteral("P"), AppDatabase::kDefaultOrganizationId, ids.mid(0, 7), clock->nowUtc(), 0);
  std::vector<std::pair<int64_t, int64_t>> cells;
  for (const auto& p : seats(t)) cells.emplace_back(p.currentRow, p.currentSlot);
  // Row r of the ladder has r slots. Seven players fill rows 1 to 3 (1 + 2 + 3 = 6), and the
  // seventh opens row 4.
  EXPECT_EQ(cells, (std::vector<std::pair<int64_t, int64_t>>{{1, 1}, {2, 1}, {2, 2}, {3, 1}, {3, 2}, {3, 3}, {4, 1}}));

  CreateTournamentOptions o;
  // Twelve players satisfy the minimum, so creation succeeds; what is lacking is the draw, and
  // that only matters once the status is to change.
  o.draw = false;
  const QString c =
      repo.createAndDraw(QStringLiteral("C"), AppDatabase::kDefaultOrganizationId, ids, clock->nowUtc(), 1, o);
  try {
    repo.setStatus(c, 2);
    FAIL();
  } catch (const StateError& e) {
    EXPECT_EQ(e.code(), QStringLiteral("not_drawn"));
  }
  // The refused change must not have been stored either.
  EXPECT_EQ(repo.findById(c)->status, 0);
}

TEST_F(TournamentsRepoTest, MilestoneNoticesGoOutOnceWithExactTexts) {
  TournamentsRepository repo(*db);
  const auto ids = addPlayers(3);
  const QString t =
      repo.createAndDraw(QStringLiteral("Sommer"), AppDatabase::kDefaultOrganizationId, ids, clock->nowUtc(), 0);
  // An administrator's test effect must not use up the real end notice.
  EXPECT_EQ(repo.fireEventEffect(9, t), 3);
  // Not every kind has an effect to send: this one reports 0 recipients, where kind 9 reported all
  // 3 participants.
  EXPECT_EQ(repo.fireEventEffect(7, t), 0);
  repo.setStatus(t, 2);
  repo.setStatus(t, 3);
  // Going back to status 2 after 3 is a second start. The count of kind 8 stays at one per
  // participant, so the start notice is not repeated.
  repo.setStatus(t, 2);
  EXPECT_EQ(messages(t, 8).size(), 3u);
  repo.setStatus(t, 5);
  repo.setStatus(t, 4);
  repo.markSummaryShown(t);
  // The second call must add nothing; the counts below would otherwise exceed one notice per
  // participant.
  repo.markSummaryShown(t);
  EXPECT_EQ(messages(t, 9).size(), 6u);  // 3 effects + 3 real
  EXPECT_EQ(messages(t, 12).size(), 3u);
  EXPECT_EQ(messages(t, 14).size(), 3u);
  EXPECT_EQ(messages(t, 13).size(), 3u);
  // No game is played in this test, so the player at the first position is also the winner named
  // in the end notice.
  const auto top = seats(t).front();
  const auto starts =
      db->selectRows<Message>(QStringLiteral("tournament_id = ? AND kind = 8 AND player_id = ?"), {t, top.playerId});
  ASSERT_EQ(starts.size(), 1u);
  // Rebuilds the first name from the id: p002 gives 2 and so Name2, without the spaces addPlayers
  // stored around it.
  const QString n = QStringLiteral("Name%1").arg(top.playerId.right(3).toInt());
  EXPECT_EQ(starts[0].body.toStdString(),
            (QStringLiteral("Hallo ") + n +
             QStringLiteral(", das Turnier \u201ESommer\" hat begonnen! Wir wünschen dir viel "
                            "Erfolg und allzeit eine ruhige Kugel."))
                .toStdString());
  // Kind 9 went out twice, as test effect and as real notice. Just one row per player may be
  // unread, and its text must be the real one.
  const auto ends = db->selectRows<Message>(
      QStringLiteral("tournament_id = ? AND kind = 9 AND player_id = ? AND read_at IS NULL"), {t, top.playerId});
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_EQ(ends[0].body.toStdString(),
            (QStringLiteral("Hallo ") + n +
             QStringLiteral(", vielen Dank fürs Mitspielen beim Turnier \u201ESommer\"! Das Turnier ist beendet. 3 "
                            "Teilnehmer, 0 Spiele. Sieger: ") +
             PlayerDisplayName::displayName(*db->byId<Player>(top.playerId)) +
             QStringLiteral(". Herzlichen Glückwunsch! Und das Beste: Du hast dieses Turnier gewonnen — "
                            "herzlichen Glückwunsch zum 1. Platz von 3! Wir hoffen, du warst dabei und freuen "
                            "uns aufs nächste Mal."))
                .toStdString());
}

TEST_F(TournamentsRepoTest, DuplicateThenDeleteLeavesNothingInEveryConfiguration) {
  // Each configuration is exercised on its own database, created and dropped within one turn of
  // the loop; the fixture's db is not used here.
  for (auto config : {&AppDatabase::localOnly, &AppDatabase::directSync}) {
    TempDb local(config);
    auto& d = *local;
    Clock::setInstance(clock);
    TournamentsRepository repo(d);
    const QStringList ids = addPlayers(4, QStringLiteral("x"), &d);
    UsersCompanion u;
    u.id = QStringLiteral("u1");
    u.username = QStringLiteral("u");
    u.email = QStringLiteral("u@x");
    u.role = int64_t(1);
    u.createdAt = clock->nowUtc();
    u.updatedAt = clock->nowUtc();
    // The user row goes in before the tournament that names u1 as its creator and the copy made
    // for u1.
    d.insert(u);
    CreateTournamentOptions o;
    o.draw = false;
    o.createdByUserId = QStringLiteral("u1");
    // Two teams of two cover all four players; the second is given without the text the first one
    // has.
    o.teams = std::vector<TeamEntry>{{QStringLiteral("A"), {}, {}, ids.mid(0, 2)}, {{}, {}, {}, ids.mid(2, 2)}};
    const QString src =
        repo.createAndDraw(QStringLiteral("Cup"), AppDatabase::kDefaultOrganizationId, ids, clock->nowUtc(), 4, o);
    repo.fireEventEffect(1, src);
    const QString copy = repo.duplicateTournament(src, QStringLiteral("u1"), QStringLiteral(" (Kopie)"));
    const auto t = *repo.findById(copy);
    EXPECT_EQ(t.name, QStringLiteral("Cup (Kopie)"));
    EXPECT_EQ(t.status, 6);
    const auto newTeams = d.selectRows<TournamentTeam>(QStringLiteral("tournament_id = ?"), {copy});
    ASSERT_EQ(newTeams.size(), 2u);
    for (const auto& p : d.selectRows<TournamentPlayer>(QStringLiteral("tournament_id = ?"), {copy})) {
      ASSERT_TRUE(p.teamId);
      // Team ids must be those of the copy. A player still pointing at a team of the source would
      // break when the source is deleted.
      EXPECT_TRUE(*p.teamId == newTeams[0].id || *p.teamId == newTeams[1].id);
    }
    EXPECT_EQ(d.selectRows<TournamentDirector>(QStringLiteral("tournament_id = ?"), {copy}).size(), 1u);
    // The source goes first, while its copy still exists; each deletion has to work without the
    // other tournament.
    repo.deleteTournament(src);
    repo.deleteTournament(copy);
    // Walks the schema instead of a fixed list, so a table that gains a tournament_id column is
    // checked without changing this test.
    for (const auto* table : schemaTables()) {
      bool hasTournament = false;
      for (const auto& c : table->columns) hasTournament |= c.sqlName == QStringLiteral("tournament_id");
      if (!hasTournament) continue;
      // Counts all rows, not those of one id: both tournaments are gone and nothing else was
      // created, so each of these tables must be empty.
      EXPECT_EQ(
          toInt(d.select(QStringLiteral("SELECT COUNT(*) FROM \"") + table->sqlName + QStringLiteral("\"")).scalar()),
          0)
          << table->sqlName.toStdString();
    }
    EXPECT_TRUE(d.selectRows<Tournament>().empty());
  }
}

TEST_F(TournamentsRepoTest, AddParticipantTakesLowestFreeSlotOfLastRow) {
  TournamentsRepository repo(*db);
  const auto ids = addPlayers(6);
  const QString t =
      repo.createAndDraw(QStringLiteral("P"), AppDatabase::kDefaultOrganizationId, ids.mid(0, 5), clock->nowUtc(), 0);
  // Row 3 holds slots 1 and 2; move slot 1 away to (4,1), leaving a hole at (3,1).
  const auto s = seats(t);
  // Five players sit at (1,1), (2,1), (2,2), (3,1), (3,2), so s[3] is the one at (3,1).
  repo.movePlayer(s[3].playerId, 4, 1, t);
  repo.addParticipant(ids[5], t, QStringLiteral("  "));
  const auto added = seatOf(t, ids[5]);
  // Row 4 is now the last row and its slot 1 is taken, so the newcomer gets (4,2). The hole at
  // (3,1) stays open.
  EXPECT_EQ(added.currentRow, 4);
  EXPECT_EQ(added.currentSlot, 2);
  // A registrar made of spaces alone counts as none and is stored as null.
  EXPECT_FALSE(added.registeredBy);
}

TEST_F(TournamentsRepoTest, WatchAllReemitsAfterWrite) {
  TournamentsRepository repo(*db);
  auto w = repo.watchAll();
  // This read comes before any write, so the tournament seen later can only have arrived through
  // an update.
  EXPECT_TRUE(w->current().empty());
  int emits = 0;
  QObject::connect(w.get(), &WatchBase::updated, [&] { ++emits; });
  const auto ids = addPlayers(2);
  const QString t =
      repo.createAndDraw(QStringLiteral("P"), AppDatabase::kDefaultOrganizationId, ids, clock->nowUtc(), 0);
  // The update arrives through the event loop, so the test waits for the signal as well as the new
  // value.
  waitUntil([&] { return emits > 0 && w->value().size() == 1; });
  EXPECT_EQ(w->value().size(), 1u);
  repo.moveToTrash(t);
  // Moving to the trash is enough to take the tournament off the list; no delete is called.
  waitUntil([&] { return w->value().empty(); });
  EXPECT_TRUE(w->value().empty());
}

}  // namespace kx::test
