// The administration console at size: the organisations list of 500 clubs
// shown after the backend's answer and a search keystroke over it; the sync
// status screen's 22 counts on a club of 2,000 players, 300 tournaments and
// 50,000 games; and seeding the club challenges' test data.
#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

#include "core/db/app_database.h"
#include "core/providers/admin_providers.h"
#include "core/providers/masterdata_providers.h"
#include "core/providers/provider_container.h"
#include "core/settings/app_theme.h"
#include "core/util/clock.h"
#include "features/admin/organizations_admin_screen.h"
#include "features/admin/sync_status_screen.h"
#include "l10n/app_localizations.h"
#include "shared/style/app_style.h"
#include "shared/widgets/search_field.h"
#include "support/bench_main.h"
#include "support/event_loop.h"

using namespace kx;

namespace {

// Held by reference, so nothing is copied while static objects are still being set up; the id is
// first read when a benchmark runs.
const QString& kOrg = db::AppDatabase::kDefaultOrganizationId;

// Answers the organisations list from memory.
class ListBackend : public BackendAccess {
 public:
  Json orgs = Json::array();
  bool isCloudEnabled() const override { return true; }
  bool hasSession() const override { return true; }
  // Whatever procedure is named, the same list is answered, and `done` runs before this call
  // returns. The benchmarks therefore time the screen's own work and no waiting for a network.
  void callProcedure(const QString&, const Json&, JsonDone done) override { done(orgs, nullptr); }
  // From here on the calls drop their callbacks: code that waits for one of these answers would
  // wait for good.
  void signUpSeparately(const QString&, const QString&, const Json&, SignUpDone) override {}
  void invokeFunction(const QString&, const Json&, JsonDone) override {}
  void updateSignedInEmail(const QString&, Done) override {}
  void updateSignedInPassword(const QString&, Done) override {}
  void storageUpload(const QString&, const QString&, const QByteArray&, const QString&, Done) override {}
  void storageDownload(const QString&, const QString&, BytesDone) override {}
  void storageRemove(const QString&, const QStringList&, Done) override {}
};

// Member order matters: the directory is declared first and so destroyed last, after the container
// that uses the database inside it.
struct Console {
  QTemporaryDir dir;
  std::unique_ptr<providers::ProviderContainer> c = std::make_unique<providers::ProviderContainer>();
  std::shared_ptr<ListBackend> backend = std::make_shared<ListBackend>();
  Console() {
    c->overrideDatabase(std::make_shared<db::AppDatabase>(db::AppDatabase::localOnly(dir.path())));
    providers::masterDataProviders(*c).overrideBackendAccess(backend);
    static const char* words[] = {"Boule", "Kugel", "Petanque", "Club", "Freunde", "Verein", "Sport", "Union"};
    // The first word changes with each club, the second every eight, and the number keeps names
    // unique: i = 10 gives "Petanque Kugel 10". "Kugel" stands in 119 of the 500 names, which
    // gives the search something to find and something to drop.
    for (int i = 0; i < 500; ++i)
      backend->orgs.push_back(
          Json{{"id", QStringLiteral("o%1").arg(i).toStdString()},
               {"name", QStringLiteral("%1 %2 %3").arg(words[i % 8], words[(i / 8) % 8]).arg(i).toStdString()},
               {"active_players", i % 90},
               {"member_count", i % 7},
               {"tournaments_year", i % 12},
               {"suspended", i % 25 == 0}});
  }
};

void BM_OrganizationsListShows(benchmark::State& state) {
  Console k;
  for (auto _ : state) {
    // The container outlives the iteration, so without this a later screen could be served the
    // list already loaded for an earlier one.
    providers::adminProviders(*k.c).invalidateAllOrganizations();
    admin::OrganizationsAdminScreen s(*k.c);
    s.resize(1100, 720);
    s.show();
    // Showing the window is not the end of the work; the iteration goes on until the list has
    // rows.
    test::waitUntil([&] { return !s.visible().empty(); });
    state.counters["organisations"] = double(s.visible().size());
  }
}
BENCHMARK(BM_OrganizationsListShows)->Iterations(10)->Unit(benchmark::kMillisecond);

void BM_OrganizationsSearchKeystroke(benchmark::State& state) {
  Console k;
  admin::OrganizationsAdminScreen s(*k.c);
  s.resize(1100, 720);
  s.show();
  test::waitUntil([&] { return !s.visible().empty(); });
  const char* keys[] = {"k", "u", "g"};
  int i = 0;
  for (auto _ : state) {
    // Each round of three types "k", "ku", "kug" into an emptied field. `clear()` does not emit
    // `textEdited`, so the signal is sent by hand to let the screen take the filter back, with the
    // clock stopped.
    if (i % 3 == 0) {
      state.PauseTiming();
      s.searchField()->edit()->clear();
      emit s.searchField()->edit()->textEdited(QString());
      state.ResumeTiming();
    }
    QTest::keyClicks(s.searchField()->edit(), keys[i++ % 3]);
  }
  // After 30 iterations the last key was "g", so this counts the rows left for "kug". An iteration
  // count that is no multiple of three would end on a shorter text.
  state.counters["shown"] = double(s.visible().size());
}
BENCHMARK(BM_OrganizationsSearchKeystroke)->Iterations(30)->Unit(benchmark::kMillisecond);

void BM_SyncStatusCounts(benchmark::State& state) {
  QTemporaryDir dir;
  providers::ProviderContainer c;
  c.overrideDatabase(std::make_shared<db::AppDatabase>(db::AppDatabase::directSync(dir.path())));
  auto& db = c.databaseProvider();
  const QString ts = Clock::instance().nowUtc().toStorageText();
  // One transaction holds all 52,300 inserts, so they are committed together instead of one by
  // one.
  db.transaction([&] {
    for (int i = 0; i < 2000; ++i)
      db.execute(
          QStringLiteral("INSERT INTO players (id, organization_id, first_name, last_name, created_at, updated_at) "
                         "VALUES (?, ?, 'P', ?, ?, ?)"),
          {QStringLiteral("p%1").arg(i), kOrg, QString::number(i), ts, ts});
    for (int i = 0; i < 300; ++i)
      db.execute(
          QStringLiteral("INSERT INTO tournaments (id, organization_id, name, start_date, status, type, created_at, "
                         "updated_at) VALUES (?, ?, 'T', ?, 4, 0, ?, ?)"),
          {QStringLiteral("t%1").arg(i), kOrg, ts, ts, ts});
    // The moduli repeat the row counts above, so the ids used here exist; change them together.
    // Game 1999 is p1999 against p0, and each player is challenger 25 times and opponent 25 times.
    // The challenger wins 13 to 7 and moves from position 2 to 1.
    for (int i = 0; i < 50000; ++i)
      db.execute(
          QStringLiteral("INSERT INTO games (id, organization_id, tournament_id, challenger_id, opponent_id, "
                         "played_at, score_challenger, score_opponent, winner_id, pos_challenger_before, "
                         "pos_opponent_before, pos_challenger_after, pos_opponent_after, created_at, updated_at) "
                         "VALUES (?, ?, ?, ?, ?, ?, 13, 7, ?, 2, 1, 1, 2, ?, ?)"),
          {QStringLiteral("g%1").arg(i), kOrg, QStringLiteral("t%1").arg(i % 300), QStringLiteral("p%1").arg(i % 2000),
           QStringLiteral("p%1").arg((i + 1) % 2000), ts, QStringLiteral("p%1").arg(i % 2000), ts, ts});
  });
  for (auto _ : state) {
    const auto stats = admin::loadLocalStats(c);
    // Uses the result, so that the compiler cannot discard the work as unneeded.
    benchmark::DoNotOptimize(stats.counts.size());
  }
}
BENCHMARK(BM_SyncStatusCounts)->Iterations(10)->Unit(benchmark::kMillisecond);

void BM_SeedChallenges(benchmark::State& state) {
  QTemporaryDir dir;
  providers::ProviderContainer c;
  c.overrideDatabase(std::make_shared<db::AppDatabase>(db::AppDatabase::directSync(dir.path())));
  // The database is shared by the iterations: the second and third seed one that has been seeded
  // before, and the counter keeps the last run's number.
  for (auto _ : state) {
    const int n = providers::adminProviders(c).testDataServiceProvider().seedChallenges(kOrg, std::nullopt);
    state.counters["challenges"] = n;
  }
}
BENCHMARK(BM_SeedChallenges)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return kx::bench::runBenchmarks(argc, argv, kx::bench::Look::themed); }
