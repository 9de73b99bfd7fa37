// The test data of the three club-life modules over real SQLite, with
// foreign keys on and off: the seeds' rows and flags, and clean-ups that put
// every table back as it was; and the menu's two confirmation flows.
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include "admin_fixture.h"
#include "core/db/tables/club_challenge_awards.h"
#include "core/db/tables/club_challenge_duels.h"
#include "core/db/tables/club_challenges.h"
#include "core/db/tables/helper_slots.h"
#include "core/providers/club_challenge_providers.h"
#include "core/providers/club_life_providers.h"
#include "core/services/test_data_service.h"
#include "shared/admin/test_data_actions.h"
#include "shared/widgets/app_dialog.h"
#include "support/test_outputs.h"

namespace kx::test {
namespace {

const QString kOrgId = QStringLiteral("00000000-0000-0000-0000-000000000001");

struct TestDataTest : AdminFixture, ::testing::WithParamInterface<bool> {
  void SetUp() override {
    AdminFixture::SetUp();
    auto options = GetParam() ? db::AppDatabase::localOnly(dir.path()) : db::AppDatabase::directSync(dir.path());
    c->overrideDatabase(std::make_shared<db::AppDatabase>(options));
  }
  db::AppDatabase& db() { return c->databaseProvider(); }
  TestDataService& service() { return providers::adminProviders(*c).testDataServiceProvider(); }
  int64_t count(const QString& sql, const db::SqlArgs& args = {}) { return db::toInt(db().select(sql, args).scalar()); }
  QString exec(const QString& sql, const db::SqlArgs& args = {}) {
    db().execute(sql, args);
    return {};
  }
  // The club's own data: a player, a season, a tournament with one slot and a sign-up.
  QString clubData() {
    const QString ts = Timestamp::utc(1700000000LL * 1000000).toStorageText();
    exec(
        "INSERT INTO players (id, organization_id, first_name, last_name, created_at, updated_at) "
        "VALUES ('me', ?, 'Mara', 'Muster', ?, ?)",
        {kOrgId, ts, ts});
    exec(
        "INSERT INTO tournaments (id, organization_id, name, start_date, status, type, created_at, updated_at) "
        "VALUES ('t1', ?, 'Sommer', ?, 1, 4, ?, ?)",
        {kOrgId, Timestamp::fromQDateTime(QDateTime(QDate::currentDate().addDays(5), QTime(9, 0))).toStorageText(), ts,
         ts});
    auto& helpers = providers::clubLifeProviders(*c).helperRepositoryProvider();
    HelperSlotValues v;
    v.taskKind = 3;
    v.start = Timestamp::fromQDateTime(QDateTime(QDate::currentDate().addDays(5), QTime(10, 0)));
    v.end = v.start.addSeconds(3600);
    v.capacity = 3;
    const QString own = helpers.createSlot(kOrgId, "t1", v);
    helpers.enroll(kOrgId, "me", own, "t1");
    providers::clubChallengeProviders(*c).clubChallengesRepositoryProvider().createSeason("Frühjahr", kOrgId);
    return own;
  }
  // Every table's row count.
  std::map<QString, int64_t> counts() {
    std::map<QString, int64_t> out;
    for (const db::TableInfo* t : db::schemaTables()) out[t->sqlName] = count("SELECT COUNT(*) FROM " + t->sqlName);
    return out;
  }
  std::vector<QString> foreignKeyProblems() {
    std::vector<QString> out;
    const auto r = db().select("PRAGMA foreign_key_check");
    for (size_t i = 0; i < r.size(); ++i) out.push_back(db::toText(r[i].value(0)));
    return out;
  }
};

TEST_P(TestDataTest, SeedsAndCleanUpsPutEveryTableBack) {
  const QString own = clubData();
  const auto before = counts();

  EXPECT_EQ(service().seedChallenges(kOrgId, QStringLiteral("me")), 21);
  EXPECT_EQ(service().seedEvents(kOrgId, QStringLiteral("me")), 5);
  EXPECT_EQ(service().seedHelperSlots(kOrgId, QStringLiteral("t1")), 8);

  // Challenges: 21 flagged, the daily one of today with its awards of 25 and 50.
  EXPECT_EQ(count("SELECT COUNT(*) FROM club_challenges WHERE auto_generated = 1"), 21);
  const QDate today = QDate::currentDate();
  const QString daily = QStringLiteral("Tagesziel %1.%2.").arg(today.day()).arg(today.month());
  const auto todayId = db().select("SELECT id FROM club_challenges WHERE title = ?", {daily});
  ASSERT_EQ(todayId.size(), 1u);
  const QString dailyId = db::toText(todayId[0].value(0));
  EXPECT_EQ(count("SELECT COUNT(*) FROM club_challenge_awards WHERE challenge_id = ? AND min_points IN (1, 25, 50)",
                  {dailyId}),
            3);
  EXPECT_EQ(count("SELECT COUNT(*) FROM club_challenges WHERE title LIKE 'Wochen-Challenge ab %' AND status = 2"), 3);
  EXPECT_EQ(count("SELECT COUNT(*) FROM club_challenges WHERE status = 0"), 1);
  // The current player leads the daily challenge (11 beats every other value).
  EXPECT_EQ(db::toText(db().select("SELECT player_id FROM club_challenge_attempts WHERE challenge_id = ? "
                                   "ORDER BY value DESC LIMIT 1",
                                   {dailyId})[0]
                           .value(0)),
            QStringLiteral("me"));
  // Four duels, the last an open one to the current player.
  EXPECT_EQ(count("SELECT COUNT(*) FROM club_challenge_duels WHERE auto_generated = 1"), 4);
  EXPECT_EQ(count("SELECT COUNT(*) FROM club_challenge_duels WHERE opponent_id = 'me'"), 1);
  // 6 + 8 + 6 test guests.
  EXPECT_EQ(count("SELECT COUNT(*) FROM players WHERE is_guest = 1 AND auto_generated = 1"), 20);
  // Events with their dates; the training repeats weekly.
  EXPECT_EQ(count("SELECT COUNT(*) FROM club_events WHERE auto_generated = 1"), 5);
  EXPECT_GT(count("SELECT COUNT(*) FROM club_event_occurrences o JOIN club_events e ON e.id = o.event_id "
                  "WHERE e.title = 'Vereinstraining'"),
            5);
  // Eight test slots; the club's own slot keeps only its own helper.
  EXPECT_EQ(count("SELECT COUNT(*) FROM helper_slots WHERE auto_generated = 1"), 8);
  EXPECT_EQ(count("SELECT COUNT(*) FROM helper_slot_signups WHERE slot_id = ?", {own}), 1);

  // One clean-up leaves the other modules whole.
  EXPECT_EQ(service().cleanupEvents(kOrgId), 5);
  EXPECT_EQ(count("SELECT COUNT(*) FROM club_events WHERE auto_generated = 1"), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM club_challenges WHERE auto_generated = 1"), 21);
  EXPECT_EQ(count("SELECT COUNT(*) FROM helper_slots WHERE auto_generated = 1"), 8);

  EXPECT_EQ(service().cleanupChallenges(kOrgId), 21);
  EXPECT_EQ(service().cleanupHelperSlots(kOrgId), 8);
  // The legends the test attempts earned the club's own player stay (a legend
  // names no challenge); everything else is as before.
  auto after = counts();
  EXPECT_EQ(count("SELECT COUNT(*) FROM club_challenge_legends WHERE player_id <> 'me'"), 0);
  after["club_challenge_legends"] = before.at("club_challenge_legends");
  EXPECT_EQ(after, before);
  EXPECT_TRUE(foreignKeyProblems().empty());
  // Nothing left: zero found.
  EXPECT_EQ(service().cleanupChallenges(kOrgId), 0);
}

TEST_P(TestDataTest, WithoutCurrentPlayerOrTournament) {
  const auto before = counts();
  EXPECT_EQ(service().seedChallenges(kOrgId, std::nullopt), 21);
  EXPECT_EQ(count("SELECT COUNT(*) FROM club_challenge_duels"), 3);
  // Only the six test players take part.
  EXPECT_EQ(count("SELECT COUNT(DISTINCT player_id) FROM club_challenge_attempts"), 6);
  EXPECT_EQ(service().seedHelperSlots(kOrgId, QStringLiteral("nope")), 8);
  EXPECT_EQ(count("SELECT COUNT(*) FROM helper_slots"), 0);
  service().cleanupChallenges(kOrgId);
  service().cleanupHelperSlots(kOrgId);
  EXPECT_EQ(counts(), before);
}

INSTANTIATE_TEST_SUITE_P(ForeignKeys, TestDataTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "on" : "off"; });

TEST(TestDataRules, NextTraining) {
  const QDate tuesday(2026, 12, 15);
  ASSERT_EQ(tuesday.dayOfWeek(), 2);
  struct Case {
    QDateTime now;
    QDateTime expected;
  } cases[] = {
      {QDateTime(tuesday, QTime(9, 0)), QDateTime(tuesday, QTime(18, 0))},
      {QDateTime(tuesday, QTime(18, 0)), QDateTime(tuesday, QTime(18, 0))},
      {QDateTime(tuesday, QTime(18, 0, 1)), QDateTime(tuesday.addDays(7), QTime(18, 0))},
      {QDateTime(tuesday.addDays(1), QTime(8, 0)), QDateTime(tuesday.addDays(7), QTime(18, 0))},
      // Across the change to summer time the hour stays 18:00.
      {QDateTime(QDate(2026, 3, 25), QTime(12, 0)), QDateTime(QDate(2026, 3, 31), QTime(18, 0))},
  };
  for (const auto& k : cases)
    EXPECT_EQ(TestDataService::nextTraining(k.now), k.expected) << k.now.toString().toStdString();
}

struct TestDataFlowsTest : AdminFixture {};

TEST_F(TestDataFlowsTest, ConfirmCancelAndTheCount) {
  QWidget host;
  host.resize(800, 540);
  host.show();
  int runs = 0;
  // Cancelling runs nothing and shows nothing.
  kx::runTestDataSeed(&host, [&] { return ++runs; });
  drainEvents();
  auto* d = AppDialog::current();
  ASSERT_NE(d, nullptr);
  kx::testing::saveScreenshot(host.window(), "TestDataDialog", false);
  d->buttons().front()->click();
  drainEvents();
  EXPECT_EQ(runs, 0);
  EXPECT_EQ(snackText(&host), QString());
  // A clean-up with nothing to remove: "0 Testdatensätze entfernt.".
  kx::runTestDataCleanup(&host, [] { return 0; });
  drainEvents();
  AppDialog::current()->findChild<QPushButton*>("TestDataConfirm")->click();
  drainEvents();
  EXPECT_EQ(snackText(&host), QStringLiteral("0 Testdatensätze entfernt."));
  kx::runTestDataSeed(&host, [] { return 21; });
  drainEvents();
  AppDialog::current()->findChild<QPushButton*>("TestDataConfirm")->click();
  drainEvents();
  EXPECT_EQ(snackText(&host), QStringLiteral("21 Testdatensätze angelegt."));
  // A failing action says so in the member's words; its code goes to the log.
  kx::runTestDataSeed(&host, []() -> int { throw StateError(QStringLiteral("read_only")); });
  drainEvents();
  AppDialog::current()->findChild<QPushButton*>("TestDataConfirm")->click();
  drainEvents();
  EXPECT_EQ(snackText(&host),
            QStringLiteral("Es ist ein Fehler aufgetreten. Die Einzelheiten stehen im Fehlerprotokoll."));
  // The hidden button takes no room; the shown one has the two entries.
  auto* hidden = kx::testDataAdminButton(false, {}, {}, &host);
  EXPECT_EQ(hidden->size(), QSize(0, 0));
  EXPECT_FALSE(hidden->isVisibleTo(&host));
  auto* shown = kx::testDataAdminButton(
      true, [] { return 1; }, [] { return 1; }, &host);
  ASSERT_NE(shown->menu(), nullptr);
  EXPECT_EQ(shown->menu()->actions().size(), 2);
  EXPECT_EQ(shown->toolTip(), QStringLiteral("Testdaten anlegen"));
}

}  // namespace
}  // namespace kx::test
