// The players tab of a club with 2,000 players (a hundred of them twice), 40
// groups and 50,000 games: the first rows after opening, a search keystroke
// and a grouping change, duplicate detection, opening a picker, the CSV and
// the PDF of all 2,000 rows, one scrolled frame of the painted list, and a
// list of 2,000 names imported into the quick add dialog (goal: below 2 s
// until the rows are marked and the window answers again). Each step prints
// its own time.
#include <benchmark/benchmark.h>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFutureWatcher>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QThread>

#include "core/db/tables/players.h"
#include "core/providers/masterdata_providers.h"
#include "core/providers/provider_container.h"
#include "core/repositories/player_groups_repository.h"
#include "core/settings/appearance_controllers.h"
#include "core/settings/list_filters_controller.h"
#include "core/settings/preference_store.h"
#include "core/settings/session_controllers.h"
#include "core/util/clock.h"
#include "features/masterdata/pick_player_dialog.h"
#include "features/masterdata/quick_add_players_dialog.h"
#include "shared/masterdata/masterdata_host.h"
#include "shared/widgets/app_dialog.h"
#include "features/masterdata/player_master_csv_export.h"
#include "features/masterdata/players_list_rules.h"
#include "features/masterdata/players_list_view.h"
#include "features/masterdata/players_tab.h"
#include "l10n/app_localizations.h"
#include "shared/pdf/pdf_export_service.h"
#include "shared/text/csv_export.h"
#include "shared/widgets/form_widgets.h"
#include "support/event_loop.h"
#include "support/stored_controllers.h"
#include "support/scratch_temp.h"

using namespace kx;
using namespace kx::masterdata;

namespace {

// Measures the players tab, its dialogs and its exports against one club that is built at first
// use and never destroyed. The constructor fills the database, signs in an admin, shows a host
// widget and holds the players stream until it has delivered all players. Benchmarks on the tab
// open a new one on that host, wait for its rows and then let the event loop settle, so that
// loading is not counted in the step they time. Nothing may touch the club before main has made
// the QApplication, because it contains a widget.
const QString& kOrg = db::AppDatabase::kDefaultOrganizationId;

struct Club {
  QTemporaryDir dir;
  std::shared_ptr<PreferenceStore> store;
  std::unique_ptr<providers::ProviderContainer> c;
  std::shared_ptr<providers::FixedSession> session = std::make_shared<providers::FixedSession>();
  QWidget host;

  Club() {
    // Installed first, because the benchmarks later read their texts through
    // AppLocalizations::of().
    AppLocalizations::install(AppLocalizations::forLanguage(Language::de));
    store = std::make_shared<PreferenceStore>(dir.filePath(QStringLiteral("prefs.json")));
    c = std::make_unique<providers::ProviderContainer>();
    c->overrideDatabase(std::make_shared<db::AppDatabase>(db::AppDatabase::directSync(dir.path())));
    c->overrideAuthService(session);
    kx::test::overrideStoredControllers(*c, store);
    auto& db = c->databaseProvider();
    const Timestamp now = Clock::instance().nowUtc();
    const QString nowText = now.toStorageText();
    static const char* towns[] = {"Bergheim", "Talstadt", "Au", "Neudorf", "Seeburg", "Hochfeld"};
    QStringList players;
    db.transaction([&] {
      for (int i = 0; i < 2000; ++i) {
        db::PlayersCompanion p;
        p.id = QStringLiteral("p%1").arg(i, 4, 10, QLatin1Char('0'));
        p.organizationId = kOrg;
        // The last hundred repeat earlier names: duplicates to find.
        const int n = i >= 1900 ? i - 1900 : i;
        // Player 1950 has n = 50 and so becomes Vorname50 Nachname50, exactly like player 50.
        // Among the first 1,900 each first name occurs once, so the only equal names are these
        // hundred pairs.
        p.firstName = QStringLiteral("Vorname%1").arg(n);
        p.lastName = QStringLiteral("Nachname%1").arg(n % 97);
        // Town and age class follow i and not n, so a repeated name differs from its first holder
        // in both: player 0 lives in Bergheim, player 1900 in Seeburg (1900 % 6 = 4). As both use
        // i % 6, grouping by town or by class splits the club into the same six sets.
        p.homeTown = std::optional<QString>(QString::fromLatin1(towns[i % 6]));
        p.ageClass = std::optional<int64_t>(1 + i % 6);
        p.active = true;
        p.playerNumber = std::optional<int64_t>(i + 1);
        if (i % 3 == 0) p.email = std::optional<QString>(QStringLiteral("s%1@club.test").arg(i));
        p.createdAt = now;
        p.updatedAt = now;
        db.insert(p);
        players << p.id.value;
      }
      // Plain SQL in place of companions; ?1 is bound once and used for the start date and both
      // time stamps.
      db.execute(QStringLiteral("INSERT INTO tournaments (id, name, start_date, status, created_at, updated_at) "
                                "VALUES ('t1', 'Liga', ?1, 2, ?1, ?1)"),
                 {nowText});
      for (int i = 0; i < 200; ++i)
        db.execute(QStringLiteral("INSERT INTO tournament_players (id, tournament_id, player_id, start_position, "
                                  "current_position, created_at, updated_at) VALUES (?1, 't1', ?2, ?3, ?3, ?4, ?4)"),
                   {QStringLiteral("tp%1").arg(i), players[i], i + 1, nowText});
      for (int g = 0; g < 50000; ++g) {
        // Both indexes stay below 200, so games are played only among the players entered in t1;
        // the other 1,800 have none. For g = 30 the pair is players 30 and 11 (211 % 200).
        const QString a = players[g % 200], b = players[(g * 7 + 1) % 200];
        db.execute(QStringLiteral("INSERT INTO games (id, tournament_id, played_at, challenger_id, opponent_id, "
                                  "score_challenger, score_opponent, winner_id, pos_challenger_before, "
                                  "pos_opponent_before, pos_challenger_after, pos_opponent_after, created_at, "
                                  "updated_at) VALUES (?1, 't1', ?2, ?3, ?4, 13, 7, ?3, 2, 1, 1, 2, ?2, ?2)"),
                   {QStringLiteral("g%1").arg(g), nowText, a, a == b ? players[(g + 3) % 200] : b});
      }
    });
    PlayerGroupsRepository groups(db);
    for (int g = 0; g < 40; ++g) {
      const QString id = groups.createGroup(kOrg, GroupValues{QStringLiteral("Gruppe %1").arg(g)});
      QStringList members;
      // 40 groups of 50 make 2,000, so the groups run through the list once and each player is in
      // exactly one of them. The modulo keeps the index in range if either number is raised.
      for (int k = 0; k < 50; ++k) members << players[(g * 50 + k) % players.size()];
      groups.setMembers(id, kOrg, members);
    }
    db::User u;
    u.id = QStringLiteral("u1");
    u.username = QStringLiteral("admin");
    u.email = QStringLiteral("admin@club.test");
    u.role = 1;
    u.playerId = players[0];
    u.organizationId = kOrg;
    session->setUser(u);
    host.resize(1100, 720);
    // The host must be visible itself, since a child widget becomes visible only inside a shown
    // parent.
    host.show();
    // Replaces the delivery of a finished PDF for the whole process, so that an export ends
    // without handing the document on.
    PdfExportService::setDeliveryHandler([](QWidget*, const PdfDelivery&) {
      QPromise<void> p;
      // The promise has to be finished before it goes out of scope: QPromise cancels an unfinished
      // future when it is destroyed.
      p.start();
      p.finish();
      return p.future();
    });
    // The players stream is read once and kept, as the running program has it.
    stream = providers::masterDataProviders(*c).currentOrgPlayersProvider();
    // valueOr({}) makes a stream without a value look like an empty list, so the wait goes on
    // until all 2,000 players have arrived.
    test::waitUntil([&] { return stream->value().valueOr({}).size() == 2000; }, 20000);
    test::drainEvents(20);
  }

  // Kept as a member so that the stream stays referenced for as long as the club lives.
  providers::DerivedPtr<std::vector<db::Player>> stream;
  // Returns the list by value, empty while the stream has no value; callers take it once, before
  // their loop.
  std::vector<db::Player> all() { return stream->value().valueOr({}); }
};

// Never destroyed: it would outlive the application object.
Club& club() {
  static Club* c = new Club;
  return *c;
}

// The tab has the host as its parent but is owned by the returned pointer. This works because a
// deleted widget takes itself out of its parent, and the host outlives each tab.
std::unique_ptr<PlayersTab> openTab() {
  auto& cl = club();
  auto tab = std::make_unique<PlayersTab>(MasterdataContext{cl.c.get(), {}}, &cl.host);
  tab->resize(cl.host.size());
  tab->show();
  return tab;
}

// Runs the event loop until it has been idle for 200 ms, so that what opening
// the tab queued (the running tournament's games for the trophy marks) is not
// timed as part of the step after it.
void settle() {
  // idle restarts whenever an event was handled, so the loop ends only after 200 ms without one.
  // total caps the wait at 20 seconds, in case something such as a repeating timer keeps the loop
  // busy.
  QElapsedTimer idle, total;
  idle.start();
  total.start();
  while (idle.elapsed() < 200 && total.elapsed() < 20000) {
    if (QCoreApplication::eventDispatcher()->processEvents(QEventLoop::AllEvents)) idle.restart();
    else QThread::msleep(5);
  }
}

void BM_TabFirstRows(benchmark::State& state) {
  for (auto _ : state) {
    // The tab is destroyed at the end of the pass with the clock still running, so its teardown is
    // part of the time.
    auto tab = openTab();
    test::waitUntil([&] { return !tab->listed().empty(); }, 20000);
    QCoreApplication::processEvents();
    benchmark::DoNotOptimize(tab->listModel()->rowCount());
  }
}
BENCHMARK(BM_TabFirstRows)->Iterations(10)->Unit(benchmark::kMillisecond);

void BM_SearchKeystroke(benchmark::State& state) {
  auto tab = openTab();
  test::waitUntil([&] { return !tab->listed().empty(); }, 20000);
  settle();
  const QString word = QStringLiteral("vorname12");
  int i = 0;
  for (auto _ : state) {
    // The query grows letter by letter to nine and then falls back to "v", so a pass either
    // narrows the list or, once per word, widens it again. 36 passes type the word four times.
    tab->setQuery(word.left(1 + (i++ % word.size())));
    QCoreApplication::processEvents();
  }
}
BENCHMARK(BM_SearchKeystroke)->Iterations(36)->Unit(benchmark::kMillisecond);

void BM_GroupingChange(benchmark::State& state) {
  auto tab = openTab();
  test::waitUntil([&] { return !tab->listed().empty(); }, 20000);
  settle();
  int i = 0;
  for (auto _ : state) {
    // The two toggles alternate, starting with the class, so each is switched ten times in 20
    // passes.
    if (i++ % 2) tab->toggleGroupByTown();
    else tab->toggleGroupByClass();
    QCoreApplication::processEvents();
  }
}
BENCHMARK(BM_GroupingChange)->Iterations(20)->Unit(benchmark::kMillisecond);

void BM_DuplicateDetection(benchmark::State& state) {
  // The list is taken before the loop, so only the search for duplicates is timed.
  const auto players = club().all();
  size_t groups = 0;
  for (auto _ : state) groups = duplicateGroups(players).size();
  state.counters["groups"] = double(groups);
}
BENCHMARK(BM_DuplicateDetection)->Iterations(20)->Unit(benchmark::kMillisecond);

void BM_PickerOpen(benchmark::State& state) {
  auto& cl = club();
  for (auto _ : state) {
    showPickPlayerDialog(&cl.host, *cl.c, QStringLiteral("Spieler wählen"), [](std::optional<db::Player>) {});
    // Opening counts until the dialog is visible, not merely until the call that asks for it has
    // returned.
    test::waitUntil([] { return AppDialog::current() && AppDialog::current()->isVisible(); }, 20000);
    QCoreApplication::processEvents();
    state.PauseTiming();
    // Closed with the clock stopped, so that the next pass does not find this dialog as the
    // current one and end its wait too early.
    AppDialog::current()->reject();
    test::drainEvents();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_PickerOpen)->Iterations(10)->Unit(benchmark::kMillisecond);

void BM_MasterCsv(benchmark::State& state) {
  const auto players = club().all();
  qsizetype size = 0;
  for (auto _ : state) size = toCsv(buildPlayersMasterCsv(players, AppLocalizations::of())).size();
  state.counters["chars"] = double(size);
}
BENCHMARK(BM_MasterCsv)->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_PlayerListPdf(benchmark::State& state) {
  auto tab = openTab();
  // The rows of the document are taken from the tab's own list, so it must hold all 2,000 and not
  // just the first ones, as the other benchmarks ask.
  test::waitUntil([&] { return tab->listed().size() == 2000; }, 20000);
  settle();
  for (auto _ : state) {
    // Built anew in each pass because exportPlayers takes the arguments by move. Making the 2,000
    // rows is therefore part of the time.
    PdfPlayersArgs args;
    const auto& l = AppLocalizations::of();
    args.delivery = PdfDeliveryLabels::standard(l.language());
    args.labels = PdfPlayersLabels::forLanguage(l.language(), playerPdfCountLine(2000, 2000, l));
    for (const auto& p : tab->listed()) {
      const auto r = playerPdfRow(p, l);
      args.rows.push_back(PdfPlayerRow{r.name, r.info, r.email, r.phone});
    }
    auto f = PdfExportService::exportPlayers(tab.get(), std::move(args));
    // Waits without spinning, so that the CPU time is the document's.
    QFutureWatcher<void> done;
    QEventLoop loop;
    // Connected before the future is set, so that its end cannot slip by between the two calls. If
    // the export is already finished, the loop is not entered at all.
    QObject::connect(&done, &QFutureWatcherBase::finished, &loop, &QEventLoop::quit);
    done.setFuture(f);
    if (!f.isFinished()) loop.exec();
  }
}
// The document is made on a worker: the process's CPU time counts it.
BENCHMARK(BM_PlayerListPdf)->Iterations(3)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_ScrolledFrame(benchmark::State& state) {
  auto tab = openTab();
  test::waitUntil([&] { return !tab->listed().empty(); }, 20000);
  settle();
  tab->toggleGroupByTown();  // with pinned section headers
  test::drainEvents();
  auto* view = tab->list();
  // One image is reused for all frames, so its allocation stays out of the time.
  QImage frame(view->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
  QScrollBar* bar = view->verticalScrollBar();
  int step = 0;
  for (auto _ : state) {
    // Each frame scrolls 97 further and wraps at the end: with a maximum of 1,000, step 11 lands
    // on 1067 % 1000 = 67. std::max avoids a modulo by zero when there is nothing to scroll.
    bar->setValue((step++ * 97) % std::max(1, bar->maximum()));
    QPainter painter(&frame);
    // render() paints into the image right away, without waiting for a paint event.
    view->viewport()->render(&painter);
  }
  state.counters["rows"] = double(view->model()->rowCount());
}
BENCHMARK(BM_ScrolledFrame)->Iterations(60)->Unit(benchmark::kMillisecond);

// 2,000 names from a file into the quick add dialog, until the window has
// done what the rows asked of it (marks, focus, sizes) and is idle again. A
// few hundred of the names are the club's own: they get their marks.
void BM_QuickAddImport2000(benchmark::State& state) {
  auto& cl = club();
  // Each seventh line follows the club's own naming: i = 98 gives Vorname98 Nachname1, as player
  // 98 has. First names in the club end at Vorname1899, so 272 of these 286 lines match a player;
  // the rest of the file is new names.
  QByteArray file("Vorname;Nachname\r\n");
  for (int i = 0; i < 2000; ++i)
    file += (i % 7 == 0 ? QStringLiteral("Vorname%1;Nachname%2\r\n").arg(i).arg(i % 97)
                        : QStringLiteral("Neu%1;Mitglied%2\r\n").arg(i).arg(i % 131))
                .toUtf8();
  // Takes the place of the file chooser, so importFile() receives these bytes without anyone
  // picking a file.
  masterdataPlatform().pickFile = [&](QWidget*, const QStringList&) -> std::optional<PickedFile> {
    return PickedFile{QStringLiteral("mitglieder.csv"), file};
  };
  int rows = 0;
  for (auto _ : state) {
    state.PauseTiming();
    showQuickAddPlayersDialog(&cl.host, *cl.c, [](std::optional<QStringList>) {});
    test::waitUntil([] { return AppDialog::current() != nullptr; }, 20000);
    // The current dialog is a frame around the content, so the quick add widget is looked up among
    // its children.
    auto* d = AppDialog::current()->findChild<QuickAddPlayersDialog*>();
    // What opening the dialog queued is finished while the clock stands; only the import and its
    // consequences are timed.
    settle();
    state.ResumeTiming();
    d->importFile();
    // Until the event loop has nothing left that the import queued.
    while (QCoreApplication::eventDispatcher()->processEvents(QEventLoop::AllEvents)) {
    }
    // Delivers what is still posted after the first loop; the second loop then handles what that
    // delivery has caused.
    QCoreApplication::sendPostedEvents();
    while (QCoreApplication::eventDispatcher()->processEvents(QEventLoop::AllEvents)) {
    }
    state.PauseTiming();
    // Read before reject(), because the widget belongs to the dialog that is being closed.
    rows = d->rowCount();
    AppDialog::current()->reject();
    settle();
    state.ResumeTiming();
  }
  state.counters["rows"] = rows;
}
BENCHMARK(BM_QuickAddImport2000)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Has to come before QApplication, which reads the platform when it is constructed.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
