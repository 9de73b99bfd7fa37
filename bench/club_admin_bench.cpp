// Club administration with 300 accounts, 400 lanes and 50,000 games: the
// users tab and the permission matrix, the lane counts and a venue's lane
// statistics, one map frame of about 40 cached tiles, and the backup's export
// and restore of 2,000 players and 300 tournaments, and the demo data made and
// removed in that club. Each step prints its time.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include "core/backup/org_backup_service.h"
#include "core/db/tables/players.h"
#include "core/providers/admin_providers.h"
#include "core/providers/masterdata_providers.h"
#include "core/providers/provider_container.h"
#include "core/providers/venue_providers.h"
#include "core/settings/list_filters_controller.h"
#include "core/settings/preference_store.h"
#include "core/settings/session_controllers.h"
#include "core/util/clock.h"
#include "features/masterdata/permission_matrix_screen.h"
#include "features/masterdata/users_tab.h"
#include "features/masterdata/venues_screens.h"
#include "l10n/app_localizations.h"
#include "shared/widgets/tile_map_view.h"
#include "support/event_loop.h"
#include "support/scratch_temp.h"

using namespace kx;
using namespace kx::masterdata;

namespace {

const QString& kOrg = db::AppDatabase::kDefaultOrganizationId;

// The screens under test are built as children of host, which makes a QApplication necessary
// before a Club can exist. The tile server's handlers capture this and read png on each request,
// so a Club must stay at its address while the server runs.
struct Club {
  QTemporaryDir dir;
  std::shared_ptr<PreferenceStore> store;
  std::unique_ptr<providers::ProviderContainer> c;
  std::shared_ptr<providers::FixedSession> session = std::make_shared<providers::FixedSession>();
  QWidget host;
  QString venueId;
  QTcpServer tiles;
  QByteArray png;

  Club() {
    AppLocalizations::install(AppLocalizations::forLanguage(Language::de));
    store = std::make_shared<PreferenceStore>(dir.filePath(QStringLiteral("prefs.json")));
    c = std::make_unique<providers::ProviderContainer>();
    c->overrideDatabase(std::make_shared<db::AppDatabase>(db::AppDatabase::directSync(dir.path())));
    c->overrideAuthService(session);
    c->overrideListFiltersController(ListFiltersController::load(store));
    auto& db = c->databaseProvider();
    const QString now = Clock::instance().nowUtc().toStorageText();
    QStringList players, lanes;
    // An UPDATE changes nothing when no row matches, so this counts on the default organization
    // being there as soon as the database is opened.
    db.execute(QStringLiteral("UPDATE organizations SET venues_enabled = 1 WHERE id = ?"), {kOrg});
    // One transaction for all three tables, rather than a commit per row. Players come first
    // because the accounts take their ids.
    db.transaction([&] {
      for (int i = 0; i < 2000; ++i) {
        const QString id = QStringLiteral("p%1").arg(i, 4, 10, QLatin1Char('0'));
        // Numbered placeholders may be used more than once: ?5 fills both time columns. Last names
        // repeat every 97 players, so player 100 is "Vorname100 Nachname3" and about 20 players
        // share each last name.
        db.execute(QStringLiteral("INSERT INTO players (id, organization_id, first_name, last_name, active, "
                                  "created_at, updated_at) VALUES (?1, ?2, ?3, ?4, 1, ?5, ?5)"),
                   {id, kOrg, QStringLiteral("Vorname%1").arg(i), QStringLiteral("Nachname%1").arg(i % 97), now});
        players << id;
      }
      // Account i belongs to player i. Roles follow from i: 0 gets role 1, other multiples of 5
      // get role 2 (59 accounts), and the remaining 240 get role 0.
      for (int i = 0; i < 300; ++i)
        db.execute(QStringLiteral("INSERT INTO users (id, organization_id, username, email, role, player_id, "
                                  "created_at, updated_at) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?7)"),
                   {QStringLiteral("u%1").arg(i), kOrg, QStringLiteral("konto%1").arg(i),
                    QStringLiteral("konto%1@club.test").arg(i),
                    int64_t(i == 0       ? 1
                            : i % 5 == 0 ? 2
                                         : 0),
                    players[i], now});
      for (int t = 0; t < 300; ++t)
        db.execute(QStringLiteral("INSERT INTO tournaments (id, organization_id, name, start_date, status, created_at, "
                                  "updated_at) VALUES (?1, ?2, ?3, ?4, 2, ?4, ?4)"),
                   {QStringLiteral("t%1").arg(t), kOrg, QStringLiteral("Turnier %1").arg(t), now});
    });
    auto& venues = providers::venueProviders(*c).venuesRepositoryProvider();
    VenueValues v;
    v.name = QStringLiteral("Boulodrome");
    // The repository hands out the venue's id, which the lanes and the statistics benchmark need
    // later.
    venueId = venues.createVenue(kOrg, v);
    db.transaction([&] {
      // The label counts from 1 and the last argument from 0. The ids are collected in this order
      // for the games to pick from.
      for (int i = 0; i < 400; ++i) lanes << venues.addLane(venueId, kOrg, QString::number(i + 1), i);
      // Opponents are neighbours among the first 200 players, wrapping at the end: game 199 is
      // player 199 against player 0, so nobody meets himself. As 7 and 400 share no factor, any
      // 400 games in a row use each lane once, which makes 125 games per lane. ?3 is challenger
      // and winner alike, in line with the fixed 13:7.
      for (int g = 0; g < 50000; ++g)
        db.execute(QStringLiteral("INSERT INTO games (id, tournament_id, played_at, challenger_id, opponent_id, "
                                  "score_challenger, score_opponent, winner_id, pos_challenger_before, "
                                  "pos_opponent_before, pos_challenger_after, pos_opponent_after, lane_id, created_at, "
                                  "updated_at) VALUES (?1, 't1', ?2, ?3, ?4, 13, 7, ?3, 2, 1, 1, 2, ?5, ?2, ?2)"),
                   {QStringLiteral("g%1").arg(g), now, players[g % 200], players[(g + 1) % 200], lanes[(g * 7) % 400]});
    });
    // Repeats the id, name and role of the stored account u0, so the signed-in user and the users
    // table agree.
    db::User u;
    u.id = QStringLiteral("u0");
    u.username = QStringLiteral("konto0");
    u.role = 1;
    u.organizationId = kOrg;
    session->setUser(u);
    host.resize(1100, 720);
    // A child widget becomes visible only when its parent is, so host has to be shown before a
    // benchmark shows a screen in it.
    host.show();
    startTileServer();
    test::drainEvents(20);
  }

  // A stand-in tile server on this machine, so the frame paints cached tiles.
  void startTileServer() {
    QImage img(256, 256, QImage::Format_RGB32);
    img.fill(QColor(0x3C, 0x8C, 0x3C));
    // The buffer writes straight into the member png, so the encoded picture outlives this
    // function and can be sent for every request.
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    // Port 0 lets the system pick a free one; serverPort() below is therefore meaningful only
    // after listen().
    tiles.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&tiles, &QTcpServer::newConnection, [this] {
      // One signal may stand for several waiting connections, hence the loop. The sockets are
      // children of the server, and using each as its own context ends the connection with it.
      while (QTcpSocket* s = tiles.nextPendingConnection())
        QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] {
          s->readAll();
          // The request is not parsed, as every tile gets the same picture. The connection stays
          // open, so the client needs Content-Length to know where the picture ends; max-age lets
          // it keep the tile for a day.
          s->write("HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nCache-Control: max-age=86400\r\nContent-Length: " +
                   QByteArray::number(png.size()) + "\r\n\r\n" + png);
        });
    });
    // Changes the shared tile source, so it has to happen before a map asks for tiles. The map
    // benchmark gets this order by calling club() first.
    MapTileSource::current().baseUrl = QStringLiteral("http://127.0.0.1:%1").arg(tiles.serverPort());
  }
};

// Never destroyed: it would outlive the application object.
Club& club() {
  // The first benchmark to run pays for the setup, outside its timed loop. Later ones see whatever
  // earlier ones left in the database.
  static Club* c = new Club;
  return *c;
}

void BM_UsersTab(benchmark::State& state) {
  auto& cl = club();
  for (auto _ : state) {
    // Being on the stack, the tab is destroyed at the end of each iteration and leaves host again;
    // that teardown is part of the measured time.
    UsersTab tab(MasterdataContext{cl.c.get(), {}}, &cl.host);
    tab.resize(cl.host.size());
    tab.show();
    // Showing the tab is not enough: the iteration lasts until it has switched to its content. The
    // events run after that take in layout and painting still queued.
    test::waitUntil([&] { return tab.view() == UsersTab::View::content; }, 20000);
    QCoreApplication::processEvents();
  }
}
BENCHMARK(BM_UsersTab)->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_PermissionMatrix(benchmark::State& state) {
  auto& cl = club();
  for (auto _ : state) {
    PermissionMatrixScreen m(MasterdataContext{cl.c.get(), {}}, &cl.host);
    m.resize(cl.host.size());
    m.show();
    // Ends when the first card exists, so the figure is the time until something can be seen, not
    // until each card is built.
    test::waitUntil([&] { return m.builtCard(0) != nullptr; }, 20000);
    QCoreApplication::processEvents();
  }
}
BENCHMARK(BM_PermissionMatrix)->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_LaneCounts(benchmark::State& state) {
  auto& repo = providers::venueProviders(*club().c).venuesRepositoryProvider();
  int64_t n = 0;
  // The counter keeps the size of the last result and shows that the query did find lanes with
  // games.
  for (auto _ : state) n = repo.laneGameCounts().size();
  state.counters["lanes"] = double(n);
}
BENCHMARK(BM_LaneCounts)->Iterations(10)->Unit(benchmark::kMillisecond);

void BM_LaneStatistics(benchmark::State& state) {
  auto& cl = club();
  // The venue is looked up and copied once, so the loop times the screen and its statistics
  // without this query.
  const auto venue = *providers::venueProviders(*cl.c).venuesRepositoryProvider().findById(cl.venueId);
  for (auto _ : state) {
    VenueStatsScreen s(MasterdataContext{cl.c.get(), {}}, venue, &cl.host);
    s.resize(cl.host.size());
    s.show();
    // Bars with text mean that the statistics have arrived; an empty chart would end the iteration
    // too early.
    test::waitUntil([&] { return !s.barTexts().isEmpty(); }, 20000);
    QCoreApplication::processEvents();
  }
}
BENCHMARK(BM_LaneStatistics)->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_MapFrameOfCachedTiles(benchmark::State& state) {
  auto& cl = club();
  TileMapView map(&cl.host);
  map.resize(1700, 1150);  // 7 to 8 by 5 to 6 tiles: about 40
  map.setCenter(GeoPointF{48.5, 9.0}, 15);
  map.show();
  // The premultiplied format is one Qt's raster painter handles fast, so conversion of pixels does
  // not distort the frame time.
  QImage frame(map.size(), QImage::Format_ARGB32_Premultiplied);
  {
    // A first frame outside the measurement, from which the map knows the tiles it needs. The
    // block ends this painter before the loop opens another on the same image, since a device
    // takes one painter at a time.
    QPainter p(&frame);
    map.render(&p);
  }
  // A requested tile has not necessarily arrived, so the events drained next give the replies time
  // to come in before cached frames are timed.
  test::waitUntil([&] { return map.requestedTiles().size() >= map.visibleTiles().size(); }, 20000);
  test::drainEvents(50);
  for (auto _ : state) {
    QPainter p(&frame);
    map.render(&p);
  }
  state.counters["tiles"] = double(map.visibleTiles().size());
}
BENCHMARK(BM_MapFrameOfCachedTiles)->Iterations(50)->Unit(benchmark::kMillisecond);

void BM_BackupExport(benchmark::State& state) {
  auto& svc = providers::adminProviders(*club().c).orgBackupServiceProvider();
  size_t bytes = 0;
  // Times the export together with writing it out as indented JSON text; the counter is the length
  // of that text.
  for (auto _ : state) bytes = svc.exportOrg(kOrg).dump(2).size();
  state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_BackupExport)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_BackupRestore(benchmark::State& state) {
  auto& svc = providers::adminProviders(*club().c).orgBackupServiceProvider();
  // Exported once ahead of the loop, so only the restore is timed. Each iteration puts the same
  // document back into the club it came from, acting as account u0 with the role it has in the
  // table.
  const Json doc = svc.exportOrg(kOrg);
  int rows = 0;
  for (auto _ : state) rows = svc.importOrg(doc, RestoringUser{QStringLiteral("u0"), 1});
  state.counters["rows"] = double(rows);
}
BENCHMARK(BM_BackupRestore)->Iterations(3)->Unit(benchmark::kMillisecond);

// Demo data for a club of 2,000 players: made and removed again.
void BM_DemoDataGenerate(benchmark::State& state) {
  auto& svc = providers::adminProviders(*club().c).demoDataServiceProvider();
  for (auto _ : state) {
    svc.generate(kOrg);
    // Purging with the clock stopped gives each generate the same starting point, a club without
    // demo data, and leaves none behind for the next benchmark.
    state.PauseTiming();
    svc.purge(kOrg);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_DemoDataGenerate)->Iterations(2)->Unit(benchmark::kMillisecond);

void BM_DemoDataPurge(benchmark::State& state) {
  auto& svc = providers::adminProviders(*club().c).demoDataServiceProvider();
  for (auto _ : state) {
    // The mirror image of the benchmark above: the data is made unmeasured, so that each purge has
    // a full set to remove.
    state.PauseTiming();
    svc.generate(kOrg);
    state.ResumeTiming();
    svc.purge(kOrg);
  }
}
BENCHMARK(BM_DemoDataPurge)->Iterations(2)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Set without looking at the environment, so a platform chosen there is overridden. It has to
  // come before QApplication, which reads it when constructed.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // QApplication has already taken Qt's own options out of argc and argv, so the benchmark library
  // sees what is left.
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
