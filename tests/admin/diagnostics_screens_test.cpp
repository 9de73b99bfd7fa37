// Server monitoring and the sync status screen offscreen: the report's
// figures against the tier, the failure card, and the diagnostics of this
// build (direct synchroniser, no sync-service client).
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "core/sync/sync_config.h"
#include "admin_fixture.h"
#include "core/diagnostics/error_log.h"
#include "core/settings/preference_store.h"
#include "core/sync/sync_tracking_schema.h"
#include "features/admin/monitoring_rules.h"
#include "features/admin/server_monitoring_screen.h"
#include "features/admin/sync_status_screen.h"
#include "shared/widgets/app_dialog.h"
#include "shared/widgets/refused_changes_view.h"
#include "sync/fake_remote.h"
#include "support/older_schema.h"
#include "support/test_outputs.h"

namespace kx::test {
namespace {

using admin::SupabasePlan;

// These rules are plain functions over figures, so each one is checked without a screen, a
// database or a backend.
TEST(MonitoringRules, BytesGroupsLevelsAndHints) {
  // The unit is picked from the raw byte count before any rounding: 1073741823 is one byte short
  // of a gigabyte, so it stays in MB and reads "1024.0 MB", while one byte more reads "1.00 GB".
  // Steps are 1024, not 1000, and only GB carries two decimals.
  for (auto [n, text] : {std::pair<int64_t, const char*>(1023, "1023 B"),
                         {1024, "1.0 KB"},
                         {1536, "1.5 KB"},
                         {524288000, "500.0 MB"},
                         {1073741823, "1024.0 MB"},
                         {1073741824, "1.00 GB"},
                         {107374182400LL, "100.00 GB"}})
    EXPECT_EQ(admin::formatBytes(n), QString::fromUtf8(text)) << n;
  // Thousands are separated by a comma even though the surrounding texts are German.
  EXPECT_EQ(admin::formatGrouped(50000), QStringLiteral("50,000"));

  // An empty object is a valid report: absent figures count as zero, which gives a usage level of
  // 0.0.
  ServerMetrics m = ServerMetrics::fromJson(Json::object());
  EXPECT_EQ(admin::usageLevel(m, SupabasePlan::free), 0.0);
  // 524288000 bytes is 500 × 1024 × 1024, which fills the free plan exactly. The level becomes
  // 1.0, and the advice below already speaks of an exceeded limit at that point, so the upper
  // bound is inclusive.
  m.dbSizeBytes = 524288000;
  EXPECT_EQ(admin::usageLevel(m, SupabasePlan::free), 1.0);
  const auto& de = AppLocalizations::forLanguage(Language::de);
  EXPECT_EQ(admin::bannerHeadline(de, 1.0), QStringLiteral("100% ausgelastet"));
  EXPECT_EQ(admin::bannerAdvice(de, 1.0, SupabasePlan::free),
            QStringLiteral("Limit überschritten – ein größerer Tarif ist nötig."));
  // The level depends on the plan as well as the report: the same 500 MB rounds to 6% on pro.
  EXPECT_EQ(admin::bannerHeadline(de, admin::usageLevel(m, SupabasePlan::pro)), QStringLiteral("6% ausgelastet"));
  // The near level starts at 0.8 inclusive; 0.79 is still ok.
  EXPECT_EQ(admin::levelOf(0.8), admin::Level::near);
  EXPECT_EQ(admin::levelOf(0.79), admin::Level::ok);
  EXPECT_EQ(admin::bannerAdvice(de, 0.8, SupabasePlan::pro),
            QStringLiteral("Nähert sich dem Limit – Verbrauch im Auge behalten."));
  // A limit of zero yields an empty gauge instead of a division by zero, and 15 of 10 is capped at
  // a full gauge rather than 1.5.
  EXPECT_EQ(admin::gaugeShare(5, 0), 0.0);
  EXPECT_EQ(admin::gaugeShare(15, 10), 1.0);

  // The hint needs two things at once: at least 1000 dead rows, and a dead share of at least 20%
  // of live plus dead rows. 999 fails the first. 1000 / (4000 + 1000) is exactly 20% and passes.
  ServerTableMetric t;
  t.deadTuples = 999;
  EXPECT_FALSE(admin::vacuumHint(de, t));
  t.deadTuples = 1000;
  t.rowEstimate = 4000;
  EXPECT_EQ(admin::vacuumHint(de, t),
            std::optional<QString>(QStringLiteral("VACUUM empfohlen: 20% tote Zeilen (1000)")));
  // 1000 / 5001 is about 19.996%, which would print as 20% but gives no hint, so the unrounded
  // share is what gets compared.
  t.rowEstimate = 4001;
  EXPECT_FALSE(admin::vacuumHint(de, t));

  // A bar is drawn relative to the largest table, not to the plan's limit: the table with 5 fills
  // its bar and the one with 0 has none.
  ServerMetrics bars;
  bars.tables = {ServerTableMetric{"a", 0, 0, 0}, ServerTableMetric{"b", 5, 0, 0}};
  EXPECT_EQ(admin::tableBar(bars, 1), 1.0);
  EXPECT_EQ(admin::tableBar(bars, 0), 0.0);

  // Zero, one and many each have their own wording; the singular also changes the ending of the
  // adjective.
  EXPECT_EQ(admin::pendingText(de, 0), QStringLiteral("Keine offenen Operationen"));
  EXPECT_EQ(admin::pendingText(de, 1), QStringLiteral("1 offene Operation"));
  EXPECT_EQ(admin::pendingText(de, 100), QStringLiteral("100 offene Operationen"));
  // Timestamp::utc takes microseconds, while tokenLine takes the expiry in whole seconds, hence
  // the factor of a million on this side only. An expiry one second before now counts as expired,
  // one an hour ahead as valid, and no expiry at all shows a dash.
  const Timestamp now = Timestamp::utc(1800000000LL * 1000000);
  const auto expired = admin::tokenLine(de, 1800000000LL - 1, now);
  EXPECT_TRUE(expired.expired);
  EXPECT_EQ(expired.label, QStringLiteral("Token abgelaufen"));
  const auto valid = admin::tokenLine(de, 1800000000LL + 3600, now);
  EXPECT_FALSE(valid.expired);
  EXPECT_EQ(valid.label, QStringLiteral("Token läuft ab"));
  EXPECT_EQ(admin::tokenLine(de, std::nullopt, now).value, QStringLiteral("—"));
}

TEST(MonitoringRules, ReportParsing) {
  // Numbers of any kind are cut; wrong types fail the parse.
  const auto m = ServerMetrics::fromJson(Json{{"db_size_bytes", 12.9},
                                              {"tables", Json::array({Json{{"name", nullptr}, {"seq_scan", 3}}})},
                                              {"db_connections", "x"},
                                              {"cache_hit_ratio", 99.5}});
  // 12.9 becomes 12: fractions are dropped, not rounded.
  EXPECT_EQ(m.dbSizeBytes, 12);
  ASSERT_EQ(m.tables.size(), 1u);
  // A null name does not fail the parse; the table is kept and listed under a dash.
  EXPECT_EQ(m.tables[0].name, QStringLiteral("—"));
  // The connections block is the exception to strict types: a string in its place is read as no
  // connection figures, and the rest of the report survives.
  EXPECT_FALSE(m.dbConnections);
  EXPECT_EQ(m.cacheHitRatio, std::optional<double>(99.5));
  // Strictness reaches into the lists too: a table entry that is no object, or a bucket whose
  // bytes are a string, rejects the whole report. A numeric string such as "12" is not converted.
  for (const Json& bad : {Json{{"tables", "x"}}, Json{{"tables", Json::array({1})}}, Json{{"db_size_bytes", "12"}},
                          Json{{"generated_at", 5}}, Json{{"storage_buckets", Json::array({Json{{"bytes", "1"}}})}}})
    EXPECT_THROW(ServerMetrics::fromJson(bad), InvalidDataException) << bad.dump();
}

struct MonitoringTest : AdminFixture {};

// Runs the screen through three kinds of answer: an empty report, a full one in both themes and
// two window sizes, and two failures that must look alike.
TEST_F(MonitoringTest, ReportErrorAndTier) {
  // The answer is in place before the screen is built. The screen lives in its own block, so it is
  // gone before the answer is replaced further down.
  backend->answers["server_metrics"] = Json::object();
  {
    admin::ServerMonitoringScreen s(*c);
    s.resize(1100, 720);
    s.show();
    // The banner exists only once the report has arrived, so its presence marks the end of
    // loading. Looking up the labels earlier could return null.
    waitUntil([&] { return s.findChild<QWidget*>("Banner") != nullptr; });
    // Its own name in the app bar, not the product's.
    EXPECT_EQ(s.titleLabel()->text(), QStringLiteral("Server-Monitoring"));
    EXPECT_EQ(s.findChild<QLabel*>("BannerHeadline")->text(), QStringLiteral("0% ausgelastet"));
    EXPECT_EQ(s.findChild<QWidget*>("Buckets"), nullptr);
    EXPECT_NE(s.findChild<QLabel*>("NoTables"), nullptr);
    // Connections and cache ratio are optional: without figures their widgets are not created at
    // all, whereas the commit, rollback and deadlock counters fall back to 0.
    EXPECT_EQ(s.findChild<QWidget*>("GaugeConnections"), nullptr);
    EXPECT_EQ(s.findChild<QLabel*>("CacheRatio"), nullptr);
    EXPECT_EQ(s.findChild<QLabel*>("CommitsLine")->text(), QStringLiteral("0 Commits · 0 Rollbacks · 0 Deadlocks"));
    EXPECT_EQ(s.findChild<QWidget*>("DeadlockWarning"), nullptr);
    EXPECT_TRUE(s.findChild<QLabel*>("AsOf")->text().startsWith(QStringLiteral("Stand: ")));
    // The direct synchroniser is in force: the offline text.
    EXPECT_NE(s.findChild<QLabel*>("PowerSyncOffline"), nullptr);
  }
  // The figures sit on the edges of the rules: the database fills the free plan exactly, "games"
  // has 1000 dead of 5000 rows and so just earns a VACUUM hint, and "players" leaves out
  // dead_tuples and earns none.
  backend->answers["server_metrics"] = Json{
      {"db_size_bytes", 524288000},
      {"tables",
       Json::array({Json{{"name", "games"}, {"total_bytes", 4000000}, {"row_estimate", 4000}, {"dead_tuples", 1000}},
                    Json{{"name", "players"}, {"total_bytes", 1000000}, {"row_estimate", 900}}})},
      {"auth_users_total", 120},
      {"auth_users_active_30d", 80},
      {"auth_users_new_7d", 3},
      {"auth_users_new_30d", 9},
      {"storage_objects", 42},
      {"storage_bytes", 10485760},
      {"storage_buckets", Json::array({Json{{"name", "player-photos"}, {"objects", 42}, {"bytes", 10485760}}})},
      {"db_connections", Json{{"active", 2}, {"idle", 5}, {"total", 7}, {"max", 60}}},
      {"cache_hit_ratio", 97.25},
      {"db_commits", 123456},
      {"db_rollbacks", 12},
      {"db_deadlocks", 1},
      {"generated_at", "2026-12-16T01:00:00Z"}};
  for (bool dark : {false, true}) {
    applyAppTheme(buildAppTheme(dark ? Brightness::dark : Brightness::light, UiPlatform::material));
    for (QSize size : {QSize(1100, 720), QSize(800, 540)}) {
      // Discards the report loaded earlier, so that the new screen fetches the current answer.
      providers::adminProviders(*c).invalidateServerMetrics();
      admin::ServerMonitoringScreen s(*c);
      s.resize(size);
      s.show();
      waitUntil([&] { return s.findChild<QWidget*>("Banner") != nullptr; });
      drainEvents();
      // No plan has been chosen yet, so this also fixes free as the screen's initial plan.
      EXPECT_EQ(s.findChild<QLabel*>("BannerHeadline")->text(), QStringLiteral("100% ausgelastet"));
      EXPECT_EQ(s.findChild<QWidget*>("GaugeDatabase")->findChild<QLabel*>("GaugePercent")->text(),
                QStringLiteral("100%"));
      // The gauge measures the 80 users active in 30 days against the limit; the total of 120 is
      // only mentioned beside it.
      EXPECT_EQ(s.findChild<QWidget*>("GaugeUsers")->findChild<QLabel*>("GaugeCaption")->text(),
                QStringLiteral("80 / 50,000  ·  120 insgesamt  ·  +3 (7 T.) · +9 (30 T.)"));
      EXPECT_EQ(s.findChild<QLabel*>("CommitsLine")->text(),
                QStringLiteral("123,456 Commits · 12 Rollbacks · 1 Deadlock"));
      EXPECT_NE(s.findChild<QWidget*>("DeadlockWarning"), nullptr);
      EXPECT_EQ(s.findChildren<QWidget*>("VacuumHint").size(), 1);
      // 97.25 is exactly representable in binary, so this pins a half being rounded up; rounding
      // to even would give 97.2.
      EXPECT_EQ(s.findChild<QLabel*>("CacheRatio")->text(), QStringLiteral("97.3 %"));
      kx::testing::saveScreenshot(&s, "ServerMonitoringScreen", dark);
      // Pro: the same database is a green 6 %.
      s.setPlan(SupabasePlan::pro);
      // Read straight after setPlan without running events: changing the plan recalculates the
      // banner at once from the report already loaded.
      EXPECT_EQ(s.findChild<QLabel*>("BannerHeadline")->text(), QStringLiteral("6% ausgelastet"));
    }
  }
  // The theme belongs to the whole application, so the light one is restored after the dark
  // passes.
  applyAppTheme(buildAppTheme(Brightness::light, UiPlatform::material));
  // A list, or a refusal: the one error card.
  for (bool refuse : {false, true}) {
    // A list is well-formed JSON but no report, so this pass fails in parsing, while the next one
    // is refused by the backend.
    backend->answers["server_metrics"] = Json::array();
    if (refuse) backend->refusals["server_metrics"] = "not_authorized";
    providers::adminProviders(*c).invalidateServerMetrics();
    admin::ServerMonitoringScreen s(*c);
    s.resize(800, 540);
    s.show();
    waitUntil([&] { return s.findChild<QWidget*>("ReportError") != nullptr; });
    // Both failures name the SQL file that belongs to the report function.
    EXPECT_TRUE(s.findChild<QLabel*>("ReportErrorText")->text().contains(QStringLiteral("„0120_server_metrics.sql“")));
    if (refuse) kx::testing::saveScreenshot(&s, "ServerMonitoringScreen-error", false);
  }
}

// Replaces two process-wide objects, the shared preference store and the error log, so each test
// starts with an empty log and its own preferences.
struct SyncStatusTest : AdminFixture {
  std::shared_ptr<PreferenceStore> store;
  void SetUp() override {
    AdminFixture::SetUp();
    // The base SetUp has to run first, because the preferences file goes into the fixture's
    // directory.
    store = std::make_shared<PreferenceStore>(dir.filePath(QStringLiteral("prefs.json")));
    PreferenceStore::setShared(store);
    ErrorLog::instance().resetForTests();
  }
  void TearDown() override {
    // Undone in the reverse order of SetUp, so that no later test finds these errors or this
    // store.
    ErrorLog::instance().resetForTests();
    PreferenceStore::setShared(nullptr);
    AdminFixture::TearDown();
  }
  // Reads the value of a named row. A row that is absent gives an empty string, so a comparison
  // fails with a readable message instead of dereferencing null; a row that exists must contain a
  // KvValue label.
  static QString value(QWidget* s, const QString& line) {
    auto* w = s->findChild<QWidget*>(line);
    return w ? w->findChild<QLabel*>("KvValue")->text() : QString();
  }
};

TEST_F(SyncStatusTest, ThisBuildsDiagnostics) {
  // This one entry is what the error list near the end expects to find and clear.
  ErrorLog::instance().record(QStringLiteral("push failed: timeout"), QStringLiteral("sync"));
  // Dropped before the screen is built, so that counting this table fails; it is the last of the
  // 22 lines.
  c->databaseProvider().execute(QStringLiteral("DROP TABLE venue_lanes"));
  admin::SyncStatusScreen s(*c);
  s.resize(1100, 720);
  s.show();
  drainEvents();
  EXPECT_EQ(s.titleLabel()->text(), QStringLiteral("Diagnose"));
  // The backend row names the synchroniser of this run; the offline text for the sync service.
  EXPECT_EQ(s.findChild<QWidget*>("BackendRow")->findChild<QLabel*>("RowValue")->text(),
            QStringLiteral("Supabase direkt"));
  // No sync service address in this build: nothing to switch back to.
  EXPECT_EQ(s.switchButton(), nullptr);
  EXPECT_EQ(s.findChild<QWidget*>("StalledBox"), nullptr);
  EXPECT_NE(s.findChild<QLabel*>("PowerSyncOffline"), nullptr);
  EXPECT_NE(s.findChild<QLabel*>("NoSession"), nullptr);
  // The local database: no file size or path without the sync service, the 22 counts.
  ASSERT_TRUE(s.stats());
  EXPECT_EQ(value(&s, "LocalSize"), QStringLiteral("—"));
  // The two rows treat a missing value differently: the size stays with a dash, the path is left
  // out.
  EXPECT_EQ(s.findChild<QWidget*>("LocalPath"), nullptr);
  EXPECT_EQ(value(&s, "LocalQueue"), QStringLiteral("Keine offenen Operationen"));
  const auto lines = s.findChildren<QWidget*>("CountLine");
  ASSERT_EQ(lines.size(), 22);
  EXPECT_EQ(lines[0]->property("table").toString(), QStringLiteral("organizations"));
  EXPECT_EQ(lines[0]->findChild<QLabel*>("Count")->text(), QStringLiteral("1"));
  // A missing table shows "—".
  EXPECT_EQ(lines[21]->findChild<QLabel*>("Count")->text(), QStringLiteral("—"));
  // A count that could not be taken is held as -1, which keeps it apart from a table that is
  // merely empty.
  EXPECT_EQ(s.stats()->counts[21].second, -1);
  kx::testing::saveScreenshot(&s, "SyncStatusScreen", false);

  // With the sync service's address the switch stores the other backend for the next start and says so;
  // twice stores the same.
  {
    // Starts from the current settings and fills in only the address, which is enough to make the
    // switch appear.
    auto settings = sync::SyncConfig::current();
    settings.powerSyncUrl = QStringLiteral("http://127.0.0.1:9");
    sync::SyncConfig::setBuildSettingsForTests(settings);
    admin::SyncStatusScreen configured(*c);
    configured.resize(1100, 720);
    configured.show();
    drainEvents();
    ASSERT_TRUE(configured.switchButton());
    EXPECT_EQ(configured.switchButton()->text(), QStringLiteral("Zurück zu PowerSync"));
    configured.switchButton()->click();
    drainEvents();
    EXPECT_EQ(store->getString(QStringLiteral("sync_backend_override")), std::optional<QString>("powersync"));
    EXPECT_NE(configured.findChild<QWidget*>("RestartHint"), nullptr);
    // The row still names the running synchroniser: the click changed only the stored preference.
    EXPECT_EQ(configured.findChild<QWidget*>("BackendRow")->findChild<QLabel*>("RowValue")->text(),
              QStringLiteral("Supabase direkt"));
    // The button sets a fixed backend rather than toggling, so a second click must not undo the
    // first.
    configured.switchButton()->click();
    EXPECT_EQ(store->getString(QStringLiteral("sync_backend_override")), std::optional<QString>("powersync"));
    // The settings override outlives the screen, so it is cleared before the remaining screens are
    // built.
    sync::SyncConfig::setBuildSettingsForTests(std::nullopt);
  }

  // The error log, cleared at once.
  ASSERT_EQ(s.findChildren<QWidget*>("ErrorEntry").size(), 1);
  // Back on the first screen, which has stayed open and still lists the entry recorded at the
  // start.
  s.findChild<QPushButton*>("ClearErrors")->click();
  drainEvents();
  EXPECT_TRUE(s.findChildren<QWidget*>("ErrorEntry").isEmpty());
  EXPECT_NE(s.findChild<QLabel*>("NoErrors"), nullptr);
  applyAppTheme(buildAppTheme(Brightness::dark, UiPlatform::material));
  for (QSize size : {QSize(1100, 720), QSize(800, 540)}) {
    admin::SyncStatusScreen dark(*c);
    dark.resize(size);
    dark.show();
    drainEvents();
    kx::testing::saveScreenshot(&dark, "SyncStatusScreen", true);
  }
  applyAppTheme(buildAppTheme(Brightness::light, UiPlatform::material));
  admin::SyncStatusScreen small(*c);
  small.resize(800, 540);
  small.show();
  drainEvents();
  kx::testing::saveScreenshot(&small, "SyncStatusScreen", false);
}

// Follows one refused change all the way: local insert, push, refusal, snack bar, dialog and
// finally the status screen.
TEST_F(SyncStatusTest, ARefusedPushIsToldAndListedWithItsReason) {
  // A database of its own in a subdirectory, separate from the fixture's files; c is then pointed
  // at it so that the screen reads what the synchroniser writes.
  auto direct = std::make_shared<db::AppDatabase>(db::AppDatabase::directSync(dir.filePath(QStringLiteral("direct"))));
  direct->open();
  c->overrideDatabase(direct);
  // Tracking has to be installed before the player is inserted, otherwise the insert would not be
  // noted as a change to push.
  sync::SyncTrackingSchema::ensureInstalled(*direct);
  FakeRemote remote;
  FakeScheduler scheduler;
  // Only upserts are refused; returning nullopt lets other requests through. 42501 is PostgreSQL's
  // code for insufficient privilege, the one a row-level security violation raises.
  remote.refuse = [](const FakeRequest& r) -> std::optional<sync::BackendError> {
    if (r.kind != QLatin1String("upsert")) return std::nullopt;
    return sync::BackendError(sync::BackendError::Kind::Rest, 403, QStringLiteral("42501"),
                              QStringLiteral("new row violates row-level security policy"));
  };
  insertMinimal(*direct, QStringLiteral("players"), QStringLiteral("p1"));
  QWidget window;
  window.resize(900, 640);
  window.show();
  sync::SupabaseDirectSync syncer(*direct, remote, scheduler);
  // Created before start() so that it is already listening when the refusal comes in, and declared
  // after the synchroniser so that it is destroyed first. The window is obtained through a
  // callback.
  RefusedChangesNotifier notifier(&syncer, *direct, [&]() -> QWidget* { return &window; });
  syncer.start();
  waitUntil([&] { return !snackText(&window).isEmpty(); });
  // The server's English text is not shown: the member sees the player's name, a translated reason
  // and the fact that the local row was taken back.
  EXPECT_EQ(snackText(&window),
            QStringLiteral("Spieler „x x“: Keine Berechtigung für diese Änderung. Auf diesem Gerät wieder entfernt."));

  // The bar's action opens the list of refused changes.
  auto* bar = KugelixSnackBar::current(&window);
  ASSERT_TRUE(bar && bar->hasAction());
  // The action is a region of the bar rather than a button of its own, so the click is aimed at
  // the centre of that rectangle.
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionRect().center());
  waitUntil([&] { return AppDialog::current() != nullptr; });
  auto* dialog = AppDialog::current();
  EXPECT_EQ(dialog->objectName(), QStringLiteral("RefusedChangesDialog"));
  EXPECT_EQ(dialog->findChildren<QWidget*>(QStringLiteral("RefusedChange")).size(), 1);
  delete dialog;

  // The sync status keeps the notice and the entry: the thing, kind, time, the reason in words.
  admin::SyncStatusScreen s(*c);
  // This synchroniser was never registered with c; the screen has only the database in common with
  // it.
  s.resize(1100, 720);
  s.show();
  drainEvents();
  ASSERT_NE(s.findChild<QLabel*>("RefusedNoticeText"), nullptr);
  EXPECT_EQ(s.findChild<QLabel*>("RefusedNoticeText")->text(),
            QStringLiteral("1 Änderung hat der Server abgelehnt; sie ist nicht gespeichert."));
  const auto rows = s.findChildren<QWidget*>("RefusedChange");
  ASSERT_EQ(rows.size(), 1);
  // Only the beginning is compared, because the time that follows differs from run to run.
  EXPECT_TRUE(
      rows[0]->findChild<QLabel*>("RefusedHead")->text().startsWith(QStringLiteral("Spieler „x x“ · Änderung · ")));
  EXPECT_EQ(rows[0]->findChild<QLabel*>("RefusedReason")->text(),
            QStringLiteral("Keine Berechtigung für diese Änderung"));
  kx::testing::saveScreenshot(&s, "SyncStatusScreen-refused", false);
}

// A cycle that failed (here one table the file cannot take) is not shown as
// ready: the state says the last sync failed, and why, until one succeeds.
TEST_F(SyncStatusTest, AFailedCycleShowsAsAnErrorNotAsReady) {
  auto direct = std::make_shared<db::AppDatabase>(db::AppDatabase::directSync(dir.filePath(QStringLiteral("direct"))));
  direct->open();
  c->overrideDatabase(direct);
  sync::SyncTrackingSchema::ensureInstalled(*direct);
  // The local table loses its "note" column, while the remote row below still carries one, so the
  // pull has a value it cannot store.
  dropColumnAsAnOlderDefinition(*direct, QStringLiteral("helper_slots"), QStringLiteral("note"));
  FakeRemote remote;
  FakeScheduler scheduler;
  remote.put(QStringLiteral("helper_slots"),
             fullRow(QStringLiteral("helper_slots"), QStringLiteral("s1"), {{"note", "Kasse"}}));
  auto syncer = std::make_shared<sync::SupabaseDirectSync>(*direct, remote, scheduler);
  // Registered with c this time, because the screen takes the state of the last cycle from the
  // synchroniser.
  c->overrideSupabaseDirectSync(syncer);
  syncer->start();
  admin::SyncStatusScreen s(*c);
  s.resize(1100, 720);
  s.show();
  drainEvents();
  // Counterpart of value() for rows whose message is in the label; an absent row again gives an
  // empty string.
  auto label = [&](const char* row) {
    auto* w = s.findChild<QWidget*>(QString::fromLatin1(row));
    return w ? w->findChild<QLabel*>(QStringLiteral("RowLabel"))->text() : QString();
  };
  EXPECT_EQ(label("DirectState"), QStringLiteral("Letzter Abgleich fehlgeschlagen"));
  // The error must name the column, so that the cause can be found from the screen alone.
  EXPECT_TRUE(value(&s, "DirectError").contains(QStringLiteral("note"))) << value(&s, "DirectError").toStdString();
  kx::testing::saveScreenshot(&s, "SyncStatusScreen-failed", false);
  // c would otherwise keep the synchroniser alive after the local remote and scheduler it works
  // with are destroyed at the end of the test.
  c->overrideSupabaseDirectSync(nullptr);
}

}  // namespace
}  // namespace kx::test
