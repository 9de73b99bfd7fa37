// Settings update, demotion deadlines, archiving and the trash purge.
#include "core/db/tables/tournament_deadlines.h"
#include "core/repositories/tournaments_repository.h"
#include "store_fixture.h"
#include "support/event_loop.h"

namespace kx::test {
using namespace kx::db;

// Adds ladder creation, row access and clock steps to the store fixture, shared by the settings,
// archive, purge and deadline tests.
struct MaintenanceTest : StoreFixture {
  // Tests that draw several ladders pass a different prefix for each, which keeps their players
  // apart.
  QString makeLadder(int n = 3, const QString& prefix = QStringLiteral("p")) {
    return TournamentsRepository(*db).createAndDraw(QStringLiteral("L"), AppDatabase::kDefaultOrganizationId,
                                                    addPlayers(n, prefix), clock->nowUtc(), 0);
  }
  // The lookup is dereferenced unchecked, so the id must exist. Where a row may be gone, the purge
  // test asks byId itself.
  Tournament row(const QString& id) { return *db->byId<Tournament>(id); }
  // Moves the clock on so that a timestamp written afterwards differs from one written at
  // creation.
  void tick(int64_t seconds = 60) { clock->set(clock->nowUtc().addSeconds(seconds)); }
};

// ---- updateMeta ----

TEST_F(MaintenanceTest, UpdateMetaTreatsEachColumnAsAlwaysGivenOrCleared) {
  TournamentsRepository repo(*db);
  // Timestamps count microseconds. The LL suffix makes the multiplication 64-bit, since the
  // product does not fit into an int.
  const Timestamp e0 = Timestamp::utc(1790000000LL * 1000000);
  const Timestamp e1 = Timestamp::utc(1791000000LL * 1000000);
  const Timestamp s1 = Timestamp::utc(1785000000LL * 1000000);

  // Every column holds a value the update could disturb.
  auto baseline = [&](const QString& id) {
    TournamentsCompanion c;
    c.description = std::optional<QString>(QStringLiteral("Alt"));
    c.endDate = std::optional<Timestamp>(e0);
    c.venueId = std::optional<QString>(QStringLiteral("v-alt"));
    // No case changes the status, and the same goes for isTest, roundParams, maxParticipants,
    // roundPhase, cateringAvailable and createdByUserId. The comparison of whole rows at the end
    // shows that the update leaves them alone.
    c.status = int64_t(2);
    c.isTest = std::optional<bool>(true);
    c.roundParams = std::optional<QString>(QStringLiteral("1:13"));
    c.maxParticipants = std::optional<int64_t>(40);
    c.roundPhase = std::optional<int64_t>(1);
    c.cateringAvailable = std::optional<bool>(true);
    c.createdByUserId = std::optional<QString>(QStringLiteral("u-creator"));
    c.teamSize = std::optional<int64_t>(3);
    c.tournamentSystem = std::optional<int64_t>(2);
    c.variant = std::optional<int64_t>(1);
    c.rounds = std::optional<int64_t>(5);
    c.roundTimeLimit = std::optional<int64_t>(45);
    c.endsAfterTimeLimit = std::optional<int64_t>(1);
    c.entryFee = std::optional<int64_t>(500);
    c.maxTeams = std::optional<int64_t>(16);
    c.pointsWin = std::optional<int64_t>(2);
    c.tieBreak = std::optional<int64_t>(1);
    c.cateringType = std::optional<int64_t>(2);
    c.cateringNote = std::optional<QString>(QStringLiteral("Kuchen"));
    c.assignLanesOnDraw = std::optional<bool>(true);
    c.laneIds = std::optional<QString>(QStringLiteral("l1"));
    // The baseline is the opposite of the value given later, so a column that is not written shows
    // up as a difference.
    c.swissBuchholz = std::optional<bool>(false);
    c.swissPairingPattern = std::optional<int64_t>(2);
    c.finalRoundDrawPattern = std::optional<int64_t>(1);
    c.swissAvoidRepeats = std::optional<bool>(false);
    c.swissAvoidDoubleByes = std::optional<bool>(false);
    c.bumpToTargetOnTimeLimit = std::optional<bool>(true);
    c.resultEntryByPlayers = std::optional<bool>(true);
    c.chatAllowPlayerPosts = std::optional<bool>(true);
    c.autoDelete = std::optional<bool>(true);
    c.keepGroupsTogether = std::optional<bool>(true);
    c.showOnScoreboard = std::optional<bool>(true);
    c.manualPairing = std::optional<bool>(true);
    c.helpersEnabled = std::optional<bool>(true);
    db->update(c, QStringLiteral("id = ?"), {id});
  };
  // Sets each optional argument to something valid, including 0 and false, which must be stored
  // and not be taken for a missing value.
  auto giveValues = [&](UpdateMetaArgs& a) {
    a.description = QStringLiteral("Neu");
    a.endDate = e1;
    a.venueId = QStringLiteral("v-neu");
    a.teamSize = 2;
    a.tournamentSystem = 0;  // a given 0 is a value, not "none"
    a.variant = 0;
    a.rounds = 7;
    a.roundTimeLimit = 30;
    a.endsAfterTimeLimit = 2;
    a.entryFee = 900;
    a.maxTeams = 8;
    a.pointsWin = 3;
    a.tieBreak = 0;
    a.cateringType = 1;
    a.cateringNote = QStringLiteral("Grill");
    a.assignLanesOnDraw = false;
    a.laneIds = QStringLiteral("l2,l3");
    a.swissBuchholz = true;
    a.swissPairingPattern = 1;
    a.finalRoundDrawPattern = 0;
    a.swissAvoidRepeats = true;
    a.swissAvoidDoubleByes = true;
    a.bumpToTargetOnTimeLimit = true;
    a.resultEntryByPlayers = true;
    a.chatAllowPlayerPosts = true;
    a.autoDelete = true;
    a.keepGroupsTogether = true;
    a.showOnScoreboard = true;
    a.manualPairing = true;
    a.helpersEnabled = true;
  };
  // Mirrors giveValues on the expected row. The eight switches from bumpToTargetOnTimeLimit to
  // helpersEnabled are left out because baseline and arguments are both true there.
  auto expectValues = [&](Tournament& t) {
    t.description = QStringLiteral("Neu");
    t.endDate = e1;
    t.venueId = QStringLiteral("v-neu");
    t.teamSize = 2;
    t.tournamentSystem = 0;
    t.variant = 0;
    t.rounds = 7;
    t.roundTimeLimit = 30;
    t.endsAfterTimeLimit = 2;
    t.entryFee = 900;
    t.maxTeams = 8;
    t.pointsWin = 3;
    t.tieBreak = 0;
    t.cateringType = 1;
    t.cateringNote = QStringLiteral("Grill");
    t.assignLanesOnDraw = false;
    t.laneIds = QStringLiteral("l2,l3");
    t.swissBuchholz = true;
    t.swissPairingPattern = 1;
    t.finalRoundDrawPattern = 0;
    t.swissAvoidRepeats = true;
    t.swissAvoidDoubleByes = true;
  };
  // Covers the nine columns that have a clear flag in this test; expectCleared must reset the same
  // nine.
  auto setClearFlags = [](UpdateMetaArgs& a) {
    a.clearEndDate = a.clearVenueId = a.clearRounds = a.clearRoundTimeLimit = a.clearEndsAfterTimeLimit = true;
    a.clearEntryFee = a.clearMaxTeams = a.clearCateringType = a.clearCateringNote = true;
  };
  auto expectCleared = [](Tournament& t) {
    t.endDate.reset();
    t.venueId.reset();
    t.rounds.reset();
    t.roundTimeLimit.reset();
    t.endsAfterTimeLimit.reset();
    t.entryFee.reset();
    t.maxTeams.reset();
    t.cateringType.reset();
    t.cateringNote.reset();
  };

  struct Case {
    const char* label;
    std::function<void(UpdateMetaArgs&)> args;
    std::function<void(Tournament&)> expect;  // applied to the row before the update
  };
  // Only this switch is set by hand. The other seven keep the defaults of UpdateMetaArgs and are
  // expected to come out false, although the baseline stored true.
  const std::vector<Case> cases{
      {"no optional value given", [](UpdateMetaArgs& a) { a.bumpToTargetOnTimeLimit = false; },
       [](Tournament& t) {
         // Always written: none becomes NULL, switches take the argument.
         t.description.reset();
         // The end date and venue become NULL even without their clear flags, unlike rounds or the
         // entry fee, which keep their values when nothing is given.
         t.endDate.reset();
         t.venueId.reset();
         t.laneIds.reset();
         t.bumpToTargetOnTimeLimit = false;
         t.resultEntryByPlayers = false;
         t.chatAllowPlayerPosts = false;
         t.autoDelete = false;
         t.keepGroupsTogether = false;
         t.showOnScoreboard = false;
         t.manualPairing = false;
         t.helpersEnabled = false;
         // Written when given (or cleared): everything else stays.
       }},
      {"every value given", giveValues, expectValues},
      {"clear flags win over given values",
       [&](UpdateMetaArgs& a) {
         giveValues(a);
         setClearFlags(a);
       },
       [&](Tournament& t) {
         expectValues(t);
         // Has to come after expectValues, which would otherwise put the given values back into
         // the cleared columns.
         expectCleared(t);
       }},
      {"clear flags without values",
       [&](UpdateMetaArgs& a) {
         setClearFlags(a);
         // Description and lanes are written on every update, so the baseline values are passed
         // again; left out, they would become NULL and differ from the expected row.
         a.description = QStringLiteral("Alt");
         a.laneIds = QStringLiteral("l1");
         // The switches are also written on every update and are repeated as true to match the
         // baseline.
         a.bumpToTargetOnTimeLimit = a.resultEntryByPlayers = a.chatAllowPlayerPosts = a.autoDelete = true;
         a.keepGroupsTogether = a.showOnScoreboard = a.manualPairing = a.helpersEnabled = true;
       },
       expectCleared},
  };

  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const QString id = makeLadder(2, QStringLiteral("m%1_").arg(++n));
    baseline(id);
    // The expected row starts as the stored row before the update, so a column not named by the
    // case must come back unchanged.
    Tournament expected = row(id);
    // Without this step the new updatedAt could equal the old one, and the check would pass even
    // if the column were not written.
    tick();
    UpdateMetaArgs a;
    a.name = QStringLiteral("Sommerpokal");
    a.startDate = s1;
    a.pointsToWin = 11;
    c.args(a);
    repo.updateMeta(id, a);
    expected.name = QStringLiteral("Sommerpokal");
    expected.startDate = s1;
    expected.pointsToWin = 11;
    expected.updatedAt = clock->nowUtc();
    c.expect(expected);
    const Tournament after = row(id);
    EXPECT_EQ(after, expected) << "\n got      " << after.toString().toStdString() << "\n expected "
                               << expected.toString().toStdString();
  }
}

TEST_F(MaintenanceTest, UpdateMetaOfUnknownTournamentWritesNothing) {
  TournamentsRepository repo(*db);
  const QString id = makeLadder();
  const Tournament before = row(id);
  UpdateMetaArgs a;
  a.name = QStringLiteral("X");
  a.startDate = clock->nowUtc();
  EXPECT_NO_THROW(repo.updateMeta(QStringLiteral("missing"), a));
  EXPECT_EQ(row(id), before);
  // A single row also rules out that the update inserted one for the unknown id.
  EXPECT_EQ(db->selectRows<Tournament>().size(), 1u);
}

// ---- deadlines ----

struct DeadlineTest : MaintenanceTest {
  // A zone one hour east of UTC, whatever the machine's zone.
  void SetUp() override {
    MaintenanceTest::SetUp();
    // With this offset, local noon is 11:00 UTC and local midnight is 23:00 UTC of the day before,
    // so local and UTC days differ in the last UTC hour.
    Timestamp::setLocalOffsetProvider([](int64_t) { return 3600; });
  }
  void TearDown() override {
    // The provider is set on the Timestamp type and not on the fixture, so it would otherwise stay
    // in force for later tests.
    Timestamp::setLocalOffsetProvider({});
    MaintenanceTest::TearDown();
  }
  // Local wall-clock time on 2026-06-10 + dayOffset.
  static Timestamp localAt(int dayOffset, int hour, int minute) {
    // The offset is added to the day without carrying into another month. The tests use -1 to 2,
    // which gives 9 to 12 June.
    Timestamp::Fields f{2026, 6, 10 + dayOffset, hour, minute, 0, 0, 0};
    return Timestamp::fromFields(f, false);
  }
  // Same date fields read as UTC: utcAt(0, 23, 30) is 00:30 local time on 11 June.
  static Timestamp utcAt(int dayOffset, int hour, int minute) {
    Timestamp::Fields f{2026, 6, 10 + dayOffset, hour, minute, 0, 0, 0};
    return Timestamp::fromFields(f, true);
  }
  // Gives the code of a StateError, or an empty string when the call went through.
  QString refusal(const std::function<void()>& f) {
    try {
      f();
    } catch (const StateError& e) {
      return e.code();
    }
    return {};
  }
  // Counts processed and open deadlines alike.
  size_t deadlineCount(const QString& t) {
    return db->selectRows<TournamentDeadline>(QStringLiteral("tournament_id = ?"), {t}).size();
  }
};

TEST_F(DeadlineTest, AtMostOneDeadlinePerLocalDay) {
  TournamentsRepository repo(*db);
  struct Case {
    const char* label;
    Timestamp existing;
    Timestamp added;
    bool refused;
  };
  // The calendar day decides, not the distance in time. 23:30 local on 10 June and the midnight
  // after it are 30 minutes apart and both fall on 10 June in UTC, yet they are two local days, so
  // both are accepted.
  const std::vector<Case> cases{
      {"noon on a day with a deadline at 23:30", localAt(0, 23, 30), localAt(0, 12, 0), true},
      {"midnight of the following day", localAt(0, 23, 30), localAt(1, 0, 0), false},
      {"the last minute of the day before", localAt(0, 0, 0), localAt(-1, 23, 59), false},
      {"23:30 UTC falls on the next local day", localAt(1, 12, 0), utcAt(0, 23, 30), true},
      {"23:30 UTC is not the UTC day locally", localAt(0, 12, 0), utcAt(0, 23, 30), false},
      {"a UTC deadline already stored, local noon added", utcAt(0, 23, 30), localAt(1, 12, 0), true},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const QString t = makeLadder(2, QStringLiteral("d%1_").arg(++n));
    repo.addDeadline(c.existing, t);
    const QString code = refusal([&] { repo.addDeadline(c.added, t); });
    EXPECT_EQ(code, c.refused ? QStringLiteral("deadline_duplicate_day") : QString());
    // A refused deadline leaves just the existing one; an accepted one makes two.
    EXPECT_EQ(deadlineCount(t), c.refused ? 1u : 2u);
  }
}

TEST_F(DeadlineTest, AddedDeadlineIsListedInOrderAndOtherTournamentsDoNotCount) {
  TournamentsRepository repo(*db);
  const QString t = makeLadder(2, QStringLiteral("a"));
  const QString other = makeLadder(2, QStringLiteral("b"));
  repo.addDeadline(localAt(0, 12, 0), other);
  auto w = repo.watchDeadlines(t);
  EXPECT_TRUE(w->current().empty());
  // The later deadline is added first, so the expected order can come only from the date and not
  // from insertion.
  const QString late = repo.addDeadline(localAt(2, 12, 0), t);
  const QString early = repo.addDeadline(localAt(0, 12, 0), t);  // the other tournament's day is free here
  // The watched list changes through the event loop, so the test waits for both rows before
  // reading it. The size check after it guards the indexing.
  waitUntil([&] { return w->value().size() == 2; });
  ASSERT_EQ(w->value().size(), 2u);
  EXPECT_EQ(w->value()[0].id, early);
  EXPECT_EQ(w->value()[1].id, late);
  const auto& d = w->value()[0];
  EXPECT_TRUE(d.deadlineAt.isAtSameMomentAs(localAt(0, 12, 0)));  // the instant given, unchanged
  EXPECT_FALSE(d.processedAt);
  EXPECT_EQ(d.organizationId, AppDatabase::kDefaultOrganizationId);
  EXPECT_EQ(d.createdAt, clock->nowUtc());
}

TEST_F(DeadlineTest, MissingTournamentWritesNothing) {
  TournamentsRepository repo(*db);
  // Unlike updateMeta, archive and resetDeadlineProcessed, which accept an unknown id silently,
  // adding a deadline throws.
  EXPECT_THROW(repo.addDeadline(localAt(0, 12, 0), QStringLiteral("missing")), StateError);
  EXPECT_TRUE(db->selectRows<TournamentDeadline>().empty());
}

TEST_F(DeadlineTest, ResetClearsProcessedAndTouchesUpdatedAt) {
  TournamentsRepository repo(*db);
  const QString t = makeLadder(2);
  const QString processed = repo.addDeadline(localAt(0, 12, 0), t);
  const QString open = repo.addDeadline(localAt(1, 12, 0), t);
  TournamentDeadlinesCompanion c;
  c.processedAt = std::optional<Timestamp>(clock->nowUtc());
  // Marks the deadline as processed directly in the table, so no demotion run is needed and the
  // ladder stays as drawn.
  db->update(c, QStringLiteral("id = ?"), {processed});
  tick();
  repo.resetDeadlineProcessed(processed);
  // Resetting a deadline that was open already still touches its updatedAt, as the loop below
  // checks.
  repo.resetDeadlineProcessed(open);
  EXPECT_NO_THROW(repo.resetDeadlineProcessed(QStringLiteral("missing")));
  for (const auto& id : {processed, open}) {
    const auto d = *db->byId<TournamentDeadline>(id);
    EXPECT_FALSE(d.processedAt);
    EXPECT_EQ(d.updatedAt, clock->nowUtc());
  }
}

// ---- archive ----

TEST_F(MaintenanceTest, ArchiveCompletesAndSendsTheEndNoticeOnce) {
  TournamentsRepository repo(*db);
  const QString t = makeLadder(3);
  repo.setStatus(t, 2);
  tick();
  repo.archive(t);
  Tournament a = row(t);
  EXPECT_EQ(a.status, 4);
  ASSERT_TRUE(a.endDate);
  EXPECT_TRUE(a.endDate->isAtSameMomentAs(clock->nowUtc()));
  EXPECT_EQ(a.updatedAt, clock->nowUtc());
  // One end notice for each of the three players.
  EXPECT_EQ(messages(t, 9).size(), 3u);
  EXPECT_TRUE(messages(t, 12).empty());  // only the end notice, not the ceremony or closing
  EXPECT_TRUE(messages(t, 14).empty());

  tick();
  // Archiving again sends no further notice, but it does move the end date to the new time.
  repo.archive(t);
  EXPECT_EQ(messages(t, 9).size(), 3u);
  a = row(t);
  EXPECT_EQ(a.status, 4);
  EXPECT_TRUE(a.endDate->isAtSameMomentAs(clock->nowUtc()));
}

TEST_F(MaintenanceTest, ArchiveIgnoresTheTrashAndUnknownIds) {
  TournamentsRepository repo(*db);
  const QString t = makeLadder(2);
  repo.moveToTrash(t);
  // Kept before the clock moves, so a deletedAt rewritten by archive would be noticed.
  const auto deletedAt = row(t).deletedAt;
  tick();
  repo.archive(t);
  EXPECT_EQ(row(t).status, 4);
  EXPECT_EQ(row(t).deletedAt, deletedAt);  // stays in the trash
  EXPECT_NO_THROW(repo.archive(QStringLiteral("missing")));
  EXPECT_EQ(db->selectRows<Message>().size(), 2u);  // the two end notices of `t` only
}

// ---- purge ----

TEST_F(MaintenanceTest, PurgeDeletesTrashOlderThanThirtyDaysByInstant) {
  TournamentsRepository repo(*db);
  const int64_t now = clock->nowUtc().micros();
  const int64_t s = 1000000;
  // Thirty days are 2592000 seconds. The limit itself is kept: a row is purged only if its instant
  // lies before the cutoff, so one second more is enough.
  const int64_t cutoff = now - 2592000 * s;
  struct Case {
    const char* label;
    std::optional<Timestamp> deletedAt;
    bool purged;
  };
  const std::vector<Case> cases{
      {"30 days and 1 second ago", Timestamp::utc(cutoff - s), true},
      {"29 days and 23 hours ago", Timestamp::utc(now - (29 * 86400 + 23 * 3600) * s), false},
      {"exactly 30 days ago", Timestamp::utc(cutoff), false},
      {"not in the trash", std::nullopt, false},
      // Stored with an offset whose text sorts the other way round than the instant.
      {"an hour too young, written at -03:30", Timestamp::withOffset(cutoff + 3600 * s, -12600), false},
      {"an hour too old, written at +05:00", Timestamp::withOffset(cutoff - 3600 * s, 18000), true},
  };
  // All ladders are set up before the single purge, which then has to tell them apart.
  std::vector<QString> ids;
  int n = 0;
  for (const auto& c : cases) {
    const QString t = makeLadder(2, QStringLiteral("g%1_").arg(++n));
    // Gives the tournament messages, so the check below can tell whether the purge removes them
    // along with the seats.
    repo.fireEventEffect(1, t);  // a notice that names the tournament
    TournamentsCompanion tc;
    tc.deletedAt = c.deletedAt;
    // Writes the deletion time directly, because moving to the trash would not allow a chosen
    // instant or offset. An empty value leaves the tournament outside the trash.
    db->update(tc, QStringLiteral("id = ?"), {t});
    ids.push_back(t);
  }
  // The first and the last case are due. The last one reads four hours after the cutoff at +05:00
  // but lies one hour before it, while the -03:30 case reads two and a half hours before the
  // cutoff and is kept.
  EXPECT_EQ(repo.purgeExpiredTrash(), 2);
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].label);
    const bool gone = !db->byId<Tournament>(ids[i]);
    EXPECT_EQ(gone, cases[i].purged);
    EXPECT_EQ(seats(ids[i]).size(), gone ? 0u : 2u);
    EXPECT_EQ(db->selectRows<Message>(QStringLiteral("tournament_id = ?"), {ids[i]}).empty(), gone);
  }
  // A second run at the same time finds nothing left to delete.
  EXPECT_EQ(repo.purgeExpiredTrash(), 0);
}

}  // namespace kx::test
