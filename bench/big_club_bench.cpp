// A big club beside a small one in one run: 6,000 players in 40 groups with
// 2,000 messages for the signed-in member, 300 finished knock-outs of 64 and
// 128 teams over three seasons, a ladder of 5,000 games and 200 events with
// 8,000 sign-ups, against 50 players in 2 groups, 3 knock-outs, 50 games and
// 5 events with 100 sign-ups; both members come back to 1,000 unread
// messages. Per club: the unread popup from reading the unread list until it
// stands laid out; quick add of 2,000 and of 50,000 names from a file, the
// import until the rows show and "Erstellen" until the dialog has closed; the
// process's memory after the first and after the 30th opening of the popup
// and of the quick add with 2,000 rows; the summary PDF of a 128-team
// knock-out 30 times, apart and in the preview; Stammdaten from its
// construction until it stands laid out on its first tab; back from a
// sub-screen on every home tab; the documents of a 128-team knock-out, apart
// and in the preview. Goal: every figure of the big club within 1.5 times
// the small one's, the popup and every opening under 300 ms, the way back
// under 100 ms, the memory level after the first opening; the season
// leaderboard and the ladder's trophies ("Pokale") from their construction
// until they stand painted with their data. Figures in
// big_club_notes.md.
#include <benchmark/benchmark.h>

#include <QAbstractEventDispatcher>
#include <QDialog>
#include <QApplication>
#include <QElapsedTimer>
#include <QBuffer>
#include <QFile>
#include <QtConcurrent/QtConcurrentRun>
#include <QImage>
#include <QThread>
#include <cstdio>
#include <malloc.h>
#include <map>

#include "core/db/tables/messages.h"
#include "core/db/tables/tournaments.h"
#include "core/pdf/pdf_documents.h"
#include "core/pdf/pdf_frame.h"
#include "shared/pdf/pdf_preview_screen.h"
#include "shared/pdf/pdf_raster.h"
#include "core/providers/ladder_providers.h"
#include "core/providers/masterdata_providers.h"
#include "core/providers/tournament_providers.h"
#include "features/evaluation/season_leaderboard_screen.h"
#include "features/turnier_results/turnier_awards.h"
#include "shared/ladder/trophies_view.h"
#include "shared/widgets/motion.h"
#include "core/repositories/player_groups_repository.h"
#include "features/masterdata/masterdata_screen.h"
#include "features/masterdata/quick_add_players_dialog.h"
#include "features/messages/messages_popup_dialog.h"
#include "wiring/tournament_setup_registration.h"
#include "wiring/home_registration.h"
#include "features/home/home_shell.h"
#include "features/shell/gate_screens.h"
#include "shared/navigation/navigator.h"
#include "support/home_start.h"
#include "support/profile_window.h"
#include "support/signed_in.h"
#include "shared/masterdata/masterdata_host.h"
#include "shared/widgets/app_dialog.h"
#include "support/bench_club.h"
#include "support/bench_main.h"
#include "support/event_loop.h"

using namespace kx;

namespace {

// What the process holds, with the allocator's free lists given back first:
// memory kept, not the slack of the worker threads' arenas.
long rssMb() {
  malloc_trim(0);
  QFile f(QStringLiteral("/proc/self/status"));
  if (!f.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : f.readAll().split('\n'))
    if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').first().toLong() / 1024;
  return -1;
}

// Runs the event loop until it has been idle for 100 ms. Outside a running
// loop, what was deleted later goes only when asked for.
void settle() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QElapsedTimer idle, total;
  idle.start();
  total.start();
  while (idle.elapsed() < 100 && total.elapsed() < 60000) {
    if (QCoreApplication::eventDispatcher()->processEvents(QEventLoop::AllEvents)) idle.restart();
    else QThread::msleep(2);
  }
}

void drain() {
  while (QCoreApplication::eventDispatcher()->processEvents(QEventLoop::AllEvents)) {
  }
}

// What the club has played and planned besides: finished knock-outs over
// three seasons (half of 64, half of 128 teams of two, every match played),
// a ladder with its games, and events with their sign-ups. Written row by
// row in one transaction, as the synchroniser would leave them.
struct History {
  int tournaments = 0;
  int ladderGames = 0;
  int events = 0;
  int signups = 0;
};

void addHistory(db::AppDatabase& database, const QStringList& players, const History& h) {
  const QString org = bench::clubId();
  const QString ts = Timestamp::utc(int64_t(1735689600) * 1000000).toStorageText();
  auto at = [](int64_t day) { return Timestamp::utc((int64_t(1672531200) + day * 86400) * 1000000).toStorageText(); };
  const auto n = players.size();
  database.transaction([&] {
    for (int t = 0; t < h.tournaments; ++t) {
      const QString tid = QStringLiteral("kt%1").arg(t, 4, 10, QLatin1Char('0'));
      const int teams = t % 2 == 0 ? 64 : 128;
      database.execute(
          QStringLiteral("INSERT INTO tournaments (id, organization_id, name, start_date, status, type, "
                         "team_size, tournament_system, rounds, created_at, updated_at) "
                         "VALUES (?, ?, ?, ?, ?, ?, 2, ?, ?, ?, ?)"),
          {tid, org, QStringLiteral("Pokal %1").arg(t), at(t * 3), db::TournamentStatus::finished,
           db::TournamentType::tournament, db::TournamentSystem::knockout, int64_t(teams == 64 ? 6 : 7), ts, ts});
      QStringList teamIds;
      for (int k = 0; k < teams; ++k) {
        const QString id = QStringLiteral("%1-%2").arg(tid).arg(k);
        teamIds << id;
        const QString members = players[(t * 7 + 2 * k) % n] + QLatin1Char(',') + players[(t * 7 + 2 * k + 1) % n];
        database.execute(QStringLiteral("INSERT INTO tournament_teams (id, organization_id, tournament_id, name, "
                                        "team_no, member_ids, created_at, updated_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                         {id, org, tid, QStringLiteral("Team %1").arg(k + 1), int64_t(k + 1), members, ts, ts});
      }
      // Every round played: the lower team number wins.
      int round = 1, m = 0;
      for (QStringList alive = teamIds; alive.size() > 1; ++round) {
        QStringList next;
        for (int k = 0; k + 1 < alive.size(); k += 2) {
          database.execute(QStringLiteral("INSERT INTO tournament_round_matches (id, organization_id, tournament_id, "
                                          "round_no, team_a_id, team_b_id, score_a, score_b, winner_team_id, "
                                          "played_at, created_at, updated_at) "
                                          "VALUES (?, ?, ?, ?, ?, ?, 13, ?, ?, ?, ?, ?)"),
                           {QStringLiteral("%1-m%2").arg(tid).arg(m++), org, tid, int64_t(round), alive[k],
                            alive[k + 1], int64_t(k % 13), alive[k], at(t * 3), ts, ts});
          next << alive[k];
        }
        alive = next;
      }
    }
    if (h.ladderGames > 0) {
      const QString lid = QStringLiteral("ladder");
      database.execute(QStringLiteral("INSERT INTO tournaments (id, organization_id, name, start_date, status, type, "
                                      "created_at, updated_at) VALUES (?, ?, 'Rangliste', ?, ?, ?, ?, ?)"),
                       {lid, org, at(0), db::TournamentStatus::running, db::TournamentType::pyramid, ts, ts});
      const int ranked = int(std::min<qsizetype>(n, 200));
      for (int k = 0; k < ranked; ++k)
        database.execute(
            QStringLiteral("INSERT INTO tournament_players (id, organization_id, tournament_id, player_id, "
                           "start_position, current_position, created_at, updated_at) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
            {QStringLiteral("lp%1").arg(k), org, lid, players[k], int64_t(k + 1), int64_t(k + 1), ts, ts});
      for (int g = 0; g < h.ladderGames; ++g) {
        const int a = (g * 37) % ranked, b = (a + 1 + g % 5) % ranked;
        database.execute(
            QStringLiteral("INSERT INTO games (id, organization_id, tournament_id, played_at, challenger_id, "
                           "opponent_id, score_challenger, score_opponent, winner_id, pos_challenger_before, "
                           "pos_opponent_before, pos_challenger_after, pos_opponent_after, created_at, updated_at) "
                           "VALUES (?, ?, ?, ?, ?, ?, 13, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {QStringLiteral("lg%1").arg(g), org, lid, at(g / 5), players[a], players[b], int64_t(g % 13), players[a],
             int64_t(a + 1), int64_t(b + 1), int64_t(a + 1), int64_t(b + 1), ts, ts});
      }
    }
    for (int e = 0; e < h.events; ++e) {
      const QString eid = QStringLiteral("ev%1").arg(e), oid = QStringLiteral("eo%1").arg(e);
      database.execute(QStringLiteral("INSERT INTO club_events (id, organization_id, title, created_at, updated_at) "
                                      "VALUES (?, ?, ?, ?, ?)"),
                       {eid, org, QStringLiteral("Training %1").arg(e), ts, ts});
      database.execute(QStringLiteral("INSERT INTO club_event_occurrences (id, organization_id, event_id, start_at, "
                                      "end_at, created_at, updated_at) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                       {oid, org, eid, at(e * 5 + 900), at(e * 5 + 900), ts, ts});
      const int per = h.events ? h.signups / h.events : 0;
      for (int k = 0; k < per; ++k)
        database.execute(QStringLiteral("INSERT INTO club_event_signups (id, organization_id, event_id, "
                                        "occurrence_id, player_id, response, created_at, updated_at) "
                                        "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                         {QStringLiteral("%1-s%2").arg(eid).arg(k), org, eid, oid, players[(e * 11 + k) % n],
                          int64_t(k % 3), ts, ts});
    }
  });
}

struct Club {
  bench::BenchClub b;
  QWidget host;
  QString member;
  providers::DerivedPtr<std::vector<db::Player>> players;

  explicit Club(bool big) {
    const QStringList ids = b.addPlayers({.count = big ? 6000 : 50});
    member = ids.front();
    auto& database = b.db();
    addHistory(database, ids, big ? History{300, 5000, 200, 8000} : History{3, 50, 5, 100});
    auto count = [&](const char* table) {
      return db::toInt(database.select(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(table)).scalar());
    };
    std::printf("%s club: %lld tournaments, %lld teams, %lld matches, %lld games, %lld events, %lld sign-ups\n",
                big ? "big" : "small", static_cast<long long>(count("tournaments")),
                static_cast<long long>(count("tournament_teams")),
                static_cast<long long>(count("tournament_round_matches")), static_cast<long long>(count("games")),
                static_cast<long long>(count("club_events")), static_cast<long long>(count("club_event_signups")));
    PlayerGroupsRepository groups(database);
    const int groupCount = big ? 40 : 2;
    for (int g = 0; g < groupCount; ++g) {
      const QString id = groups.createGroup(bench::clubId(), GroupValues{QStringLiteral("Gruppe %1").arg(g)});
      QStringList members;
      for (int k = 0; k < 25; ++k) members << ids[(g * 25 + k) % ids.size()];
      groups.setMembers(id, bench::clubId(), members);
    }
    // 1,000 unread for the member (1,000 read besides in the big club), the newest last.
    const int messages = big ? 2000 : 1000;
    database.transaction([&] {
      for (int i = 0; i < messages; ++i) {
        db::MessagesCompanion m;
        m.id = QStringLiteral("m%1").arg(i, 5, 10, QLatin1Char('0'));
        m.organizationId = bench::clubId();
        m.playerId = member;
        m.kind = int64_t(i % 3 == 0 ? db::MessageKind::privateMessage : db::MessageKind::systemNotice);
        m.title = QStringLiteral("Nachricht %1").arg(i);
        m.body =
            QStringLiteral("Der Text der Nachricht %1, lang genug für zwei Zeilen im Fenster der Nachrichten.").arg(i);
        const Timestamp at = Timestamp::utc((int64_t(1767225600) + i * 60) * 1000000);
        if (i < messages - 1000) m.readAt = std::optional<Timestamp>(at);
        m.createdAt = at;
        m.updatedAt = at;
        database.insert(m);
      }
    });
    b.signIn(bench::clubUser(QStringLiteral("u1"), QStringLiteral("admin"), QStringLiteral("admin@club.test"), member));
    host.resize(1280, 800);
    host.show();
    players = providers::masterDataProviders(*b.c).currentOrgPlayersProvider();
    test::waitUntil([&] { return players->value().isData(); }, 60000);
    settle();
  }
};

Club& club(bool big) {
  static std::map<bool, Club*> clubs;  // never destroyed: they would outlive the application
  auto& c = clubs[big];
  if (!c) c = new Club(big);
  return *c;
}

const char* name(bool big) { return big ? "big" : "small"; }

// From reading the unread list until the popup stands laid out.
double openPopup(Club& cl) {
  QElapsedTimer t;
  t.start();
  const auto unread = cl.b.db().selectRows<db::Message>(QStringLiteral("player_id = ? AND read_at IS NULL"),
                                                        {cl.member}, QStringLiteral("created_at"));
  messages::MessagesPopupDialog::showOver(&cl.host, *cl.b.c, unread, {});
  drain();
  const double ms = t.nsecsElapsed() / 1e6;
  if (auto* d = AppDialog::current()) d->reject();
  settle();
  return ms;
}

void BM_UnreadPopup(benchmark::State& state) {
  const bool big = state.range(0) != 0;
  auto& cl = club(big);
  double worst = 0;
  for (auto _ : state) worst = std::max(worst, openPopup(cl));
  state.counters["worst_ms"] = worst;
  std::printf("unread popup, %s club, 1,000 unread: worst %.1f ms (goal < 300)\n", name(big), worst);
}
BENCHMARK(BM_UnreadPopup)->Arg(0)->Arg(1)->Iterations(5)->Unit(benchmark::kMillisecond);

// Stammdaten from its construction until it stands shown and laid out on
// its tournaments list; then the players list's first showing.
struct MasterdataTimes {
  double openMs = 0;
  double playersMs = 0;
};

MasterdataTimes openMasterdata(Club& cl) {
  wiring::registerTournamentSetupScreens();
  MasterdataTimes out;
  QElapsedTimer t;
  t.start();
  auto* screen = new masterdata::MasterdataScreen(MasterdataContext{cl.b.c.get(), {}}, &cl.host);
  screen->resize(cl.host.size());
  screen->show();
  drain();
  out.openMs = t.nsecsElapsed() / 1e6;
  t.restart();
  screen->selectTab(masterdata::MasterdataTab::players);
  drain();
  out.playersMs = t.nsecsElapsed() / 1e6;
  delete screen;
  settle();
  return out;
}

void BM_MasterdataOpening(benchmark::State& state) {
  const bool big = state.range(0) != 0;
  auto& cl = club(big);
  openMasterdata(cl);  // the caches of the first opening
  std::vector<double> open, players;
  for (auto _ : state) {
    const auto t = openMasterdata(cl);
    open.push_back(t.openMs);
    players.push_back(t.playersMs);
  }
  std::sort(open.begin(), open.end());
  std::sort(players.begin(), players.end());
  state.counters["open_ms"] = open[open.size() / 2];
  state.counters["players_ms"] = players[players.size() / 2];
  std::printf(
      "Stammdaten, %s club: opening median %.1f ms (worst %.1f, goal < 300); players tab shown median %.1f ms\n",
      name(big), open[open.size() / 2], open.back(), players[players.size() / 2]);
}
BENCHMARK(BM_MasterdataOpening)->Arg(0)->Arg(1)->Iterations(5)->UseRealTime()->Unit(benchmark::kMillisecond);

QByteArray nameFile(int n, int seed) {
  QByteArray file("Vorname;Nachname\r\n");
  file.reserve(n * 24);
  for (int i = 0; i < n; ++i) file += QStringLiteral("Neu%1x%2;Mitglied%3\r\n").arg(seed).arg(i).arg(i % 131).toUtf8();
  return file;
}

struct QuickAddTimes {
  double importMs = 0;
  double createMs = 0;
  int rows = 0;
};

// Imports `file` into a fresh dialog, then (when `create`) creates them all.
QuickAddTimes quickAdd(Club& cl, const QByteArray& file, bool create) {
  masterdataPlatform().pickFile = [&](QWidget*, const QStringList&) -> std::optional<PickedFile> {
    return PickedFile{QStringLiteral("liste.csv"), file};
  };
  bool done = false;
  masterdata::showQuickAddPlayersDialog(&cl.host, *cl.b.c, [&](std::optional<QStringList>) { done = true; });
  test::waitUntil([] { return AppDialog::current() != nullptr; }, 20000);
  auto* d = AppDialog::current()->findChild<masterdata::QuickAddPlayersDialog*>();
  settle();
  QuickAddTimes out;
  QElapsedTimer t;
  t.start();
  d->importFile();
  drain();
  out.importMs = t.nsecsElapsed() / 1e6;
  out.rows = d->rowCount();
  if (create) {
    t.restart();
    d->submit();
    test::waitUntil([&] { return done; }, 600000);
    out.createMs = t.nsecsElapsed() / 1e6;
  } else {
    AppDialog::current()->reject();
  }
  settle();
  return out;
}

void BM_QuickAdd(benchmark::State& state) {
  const bool big = state.range(0) != 0;
  const int n = int(state.range(1));
  auto& cl = club(big);
  static int seed = 0;
  QuickAddTimes t;
  long before = 0, after = 0;
  for (auto _ : state) {
    before = rssMb();
    t = quickAdd(cl, nameFile(n, ++seed), true);
    after = rssMb();
  }
  state.counters["import_ms"] = t.importMs;
  state.counters["create_ms"] = t.createMs;
  std::printf("quick add %d names, %s club: import %.0f ms, create %.0f ms (%.0f rows/s), %ld -> %ld MB\n", n,
              name(big), t.importMs, t.createMs, n / (t.createMs / 1000.0), before, after);
}
BENCHMARK(BM_QuickAdd)
    ->Args({0, 2000})
    ->Args({1, 2000})
    ->Args({0, 50000})
    ->Args({1, 50000})
    ->Args({1, 10000})
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// The memory after the first and after the 30th opening and closing.
void BM_MemoryAfter30Openings(benchmark::State& state) {
  const bool big = state.range(0) != 0;
  auto& cl = club(big);
  const QByteArray file = nameFile(2000, 999);
  for (auto _ : state) {
    openPopup(cl);
    const long popupFirst = rssMb();
    for (int i = 1; i < 30; ++i) openPopup(cl);
    const long popup30 = rssMb();
    quickAdd(cl, file, false);
    const long quickFirst = rssMb();
    for (int i = 1; i < 30; ++i) quickAdd(cl, file, false);
    const long quick30 = rssMb();
    std::printf("dialogs left under the window: %lld\n",
                static_cast<long long>(cl.host.findChildren<QDialog*>().size()));
    state.counters["popup_growth_mb"] = double(popup30 - popupFirst);
    state.counters["quick_add_growth_mb"] = double(quick30 - quickFirst);
    std::printf("%s club, 30 openings: popup %ld -> %ld MB; quick add of 2,000 rows %ld -> %ld MB\n", name(big),
                popupFirst, popup30, quickFirst, quick30);
  }
}
BENCHMARK(BM_MemoryAfter30Openings)->Arg(0)->Arg(1)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

QByteArray photo(int seed) {
  QImage img(120, 120, QImage::Format_RGB32);
  img.fill(QColor::fromHsv(seed * 37 % 360, 120, 200));
  QByteArray bytes;
  QBuffer b(&bytes);
  b.open(QIODevice::WriteOnly);
  img.save(&b, "JPEG", 80);
  return bytes;
}

// The summary of a finished 128-team knock-out, built and shown in the
// preview, then closed: the memory after the first and the 30th time.
void BM_SummaryPdfMemory(benchmark::State& state) {
  PdfFrame::theme();
  PdfTurnierSummaryArgs a;
  a.delivery = PdfDeliveryLabels::standard(Language::de);
  a.locale = QStringLiteral("de");
  a.tournament.id = QStringLiteral("t1");
  a.tournament.name = QStringLiteral("Sommer Cup");
  a.tournament.startDate = Timestamp::utc(1746262800LL * 1000000);
  a.tournament.createdAt = a.tournament.startDate;
  a.tournament.updatedAt = a.tournament.startDate;
  a.labels = PdfTurnierLabels::forLanguage(Language::de);
  for (int i = 1; i <= 128; ++i)
    a.standings.push_back({i, QStringLiteral("Team %1").arg(i), 7 - i % 8, i % 8, 40 - i % 80, 60 + i % 30,
                           std::vector<QByteArray>{photo(i), photo(i + 200)}});
  for (int i = 0; i < 8; ++i) a.stats.push_back({QStringLiteral("Statistik %1").arg(i), QString::number(i * 17)});
  for (int i = 0; i < 6; ++i)
    a.awards.push_back({QStringLiteral("Auszeichnung %1").arg(i),
                        QStringLiteral("Team %1").arg(i + 1),
                        QString::number(13 + i),
                        QColor::fromHsv(i * 50, 200, 180),
                        IconGlyph{0xEA3F},
                        {photo(i), photo(i + 7)}});
  // 0 the document alone; 1 its pages read and one rendered here; 2 shown in
  // the preview; 3 read and rendered on workers; 4 the preview read, not shown.
  const int mode = int(state.range(0));
  const bool preview = mode == 2;
  QWidget host;
  host.resize(1280, 800);
  host.show();
  auto once = [&] {
    const PdfDocument doc = PdfDocuments::turnierSummary(a);
    if (mode == 1) {
      const PdfPages pages(doc.bytes);
      benchmark::DoNotOptimize(pages.render(0, QSize(800, 1100)));
    }
    if (mode == 5) {
      const PdfPages pages(doc.bytes);
      for (int i = 0; i < pages.pageCount(); ++i) benchmark::DoNotOptimize(pages.render(i, QSize(560, 790)));
      for (int i = 0; i < pages.pageCount(); ++i) benchmark::DoNotOptimize(pages.render(i, QSize(160, 226)));
    }
    if (mode == 3) {
      auto pages = QtConcurrent::run([b = doc.bytes] { return std::make_shared<const PdfPages>(b); }).result();
      benchmark::DoNotOptimize(QtConcurrent::run([pages] { return pages->render(0, QSize(800, 1100)); }).result());
    }
    if (mode == 4) {
      auto* p = new PdfPreviewScreen(doc.bytes, QStringLiteral("Auswertung"), QStringLiteral("auswertung.pdf"),
                                     QStringLiteral("Speichern"));
      p->waitForRaster();
      settle();
      delete p;
      settle();
    }
    if (!preview) return;
    auto* p = new PdfPreviewScreen(doc.bytes, QStringLiteral("Auswertung"), QStringLiteral("auswertung.pdf"),
                                   QStringLiteral("Speichern"), &host);
    p->resize(host.size());
    p->show();
    settle();
    delete p;
    settle();
  };
  for (auto _ : state) {
    once();
    const long first = rssMb();
    for (int i = 1; i < 30; ++i) once();
    const long last = rssMb();
    state.counters["growth_mb"] = double(last - first);
    std::printf("summary PDF of 128 teams%s, 30 times: %ld -> %ld MB\n",
                mode == 2   ? " in the preview"
                : mode == 1 ? ", its pages read"
                            : "",
                first, last);
  }
}
BENCHMARK(BM_SummaryPdfMemory)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Arg(3)
    ->Arg(4)
    ->Arg(5)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// Back from a sub-screen: the home shell under the window's navigator, on a
// tab, a page pushed over it and shown; from the pop until the shell stands
// shown again and the event loop is idle. Transitions off: what is measured
// is the work, not the slide.
struct ShellUnderNavigator {
  nav::Navigator navigator;
  bench::SignedIn auth{1};
  home::HomeShell* shell = nullptr;
};

ShellUnderNavigator& shellOf(Club& cl) {
  static std::map<Club*, ShellUnderNavigator*> shells;  // kept as the clubs are
  auto*& s = shells[&cl];
  if (s) return *s;
  s = new ShellUnderNavigator;
  wiring::registerHomeShell();
  nav::Navigator::setTransitionsEnabled(false);
  nav::Navigator::setRoot(&s->navigator);
  s->auth.user = *cl.b.session->currentUser();
  QWidget* w = shell::GateScreens::global().create(shell::GateTarget::homeShell,
                                                   shell::ShellContext{*cl.b.c, s->auth, cl.b.store}, nullptr);
  s->shell = qobject_cast<home::HomeShell*>(w);
  s->navigator.resize(1280, 800);
  s->navigator.push(w, QStringLiteral("home"));
  s->navigator.show();
  settle();
  test::waitAtMost(
      [&] {
        test::closeOpenDialogs();
        return test::startDialogsOver(*cl.b.c, w);
      },
      20000);
  settle();
  return *s;
}

double backFromSubScreen(Club& cl, int tab, bool slide = false) {
  auto& s = shellOf(cl);
  nav::Navigator::setTransitionsEnabled(slide);
  s.shell->selectDestination(tab);
  settle();
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("SubScreen"));
  s.navigator.push(page, QStringLiteral("sub"));
  settle();
  QElapsedTimer t;
  t.start();
  double ms = 0;
  {
    bench::ProfileWindow window;
    s.navigator.pop();
    drain();
    if (slide) test::waitUntil([&] { return !s.navigator.transitioning(); }, 5000);
    ms = t.nsecsElapsed() / 1e6;
  }
  nav::Navigator::setTransitionsEnabled(false);
  settle();
  return ms;
}

void BM_BackFromSubScreen(benchmark::State& state) {
  const bool big = state.range(0) != 0;
  auto& cl = club(big);
  auto& s = shellOf(cl);
  for (int tab = 0; tab < int(s.shell->tabs().size()); ++tab) {
    // the chat needs the chat service, which the benchmark's club has not
    if (s.shell->tabs()[size_t(tab)] == home::ShellTab::chat) continue;
    backFromSubScreen(cl, tab);  // the tab's first showing
    std::vector<double> ms;
    for (int i = 0; i < 3; ++i) ms.push_back(backFromSubScreen(cl, tab));
    std::sort(ms.begin(), ms.end());
    std::printf("back from a sub-screen, %s club, tab %d (%s): median %.1f ms (goal < 100)\n", name(big), tab,
                qPrintable(home::tabScreenName(s.shell->tabs()[size_t(tab)])), ms[1]);
  }
  // The same with the page sliding back (250 ms) until it has ended.
  std::vector<double> slid;
  for (int i = 0; i < 3; ++i) slid.push_back(backFromSubScreen(cl, 0, true));
  std::sort(slid.begin(), slid.end());
  std::printf("back from a sub-screen, %s club, tab 0, with the slide back: median %.1f ms\n", name(big), slid[1]);
  for (auto _ : state) {
  }
}
BENCHMARK(BM_BackFromSubScreen)->Arg(0)->Arg(1)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

// The season leaderboard pushed on the window's navigator over the home
// shell, until it stands with its rows and the page route has ended: with
// the route's 350 ms fade and scale in, or without it (the work alone).
double pushLeaderboard(Club& cl, bool slide) {
  auto& s = shellOf(cl);
  nav::Navigator::setTransitionsEnabled(slide);
  QElapsedTimer t;
  t.start();
  auto* screen = new evaluation::SeasonLeaderboardScreen(*cl.b.c);
  s.navigator.push(screen, QStringLiteral("season"));
  test::waitUntil([&] { return !screen->rows().empty() && !s.navigator.transitioning(); }, 60000);
  drain();
  const double ms = t.nsecsElapsed() / 1e6;
  nav::Navigator::setTransitionsEnabled(false);
  s.navigator.pop();
  settle();
  return ms;
}

void BM_LeaderboardPushed(benchmark::State& state) {
  const bool big = state.range(0) != 0;
  auto& cl = club(big);
  for (auto _ : state) {
    for (const bool slide : {false, true}) {
      std::vector<double> ms;
      for (int i = 0; i < 3; ++i) ms.push_back(pushLeaderboard(cl, slide));
      std::sort(ms.begin(), ms.end());
      state.counters[slide ? "with_route_ms" : "work_ms"] = ms[1];
      std::printf("season leaderboard pushed, %s club, %s: median %.1f ms\n", name(big),
                  slide ? "with the 350 ms route" : "work only", ms[1]);
    }
  }
}
BENCHMARK(BM_LeaderboardPushed)->Arg(0)->Arg(1)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

// The documents of a 128-team knock-out (cover, rules, registration list and
// a card of 7 rounds per team) from their arguments until the bytes stand;
// with KX_PDF_DIR set the document goes there as documents_128.pdf.
void BM_DocumentsPdf128(benchmark::State& state) {
  PdfFrame::theme();
  TournamentDocumentsArgs a;
  a.delivery = PdfDeliveryLabels::standard(Language::de);
  a.locale = QStringLiteral("de");
  a.tournament.id = QStringLiteral("t1");
  a.tournament.name = QStringLiteral("Sommer Cup");
  a.tournament.startDate = Timestamp::utc(1746262800LL * 1000000);
  a.tournament.createdAt = a.tournament.startDate;
  a.tournament.updatedAt = a.tournament.startDate;
  a.tournament.teamSize = std::optional<int64_t>(2);
  a.labels = TournamentDocsLabels::forLanguage(Language::de);
  a.organizerName = QStringLiteral("Boule Club Velmora");
  a.venueName = QStringLiteral("Boulodrome am See");
  a.rounds = 7;
  for (int i = 0; i < 6; ++i) a.rules.push_back({QStringLiteral("Regel %1").arg(i), QStringLiteral("Wert %1").arg(i)});
  for (int i = 0; i < 4; ++i)
    a.explanations.push_back(
        {QStringLiteral("Begriff %1").arg(i), QStringLiteral("Die Erklärung des Begriffs %1.").arg(i)});
  for (int i = 1; i <= 128; ++i)
    a.cardEntries.push_back({QStringLiteral("Team %1").arg(i), QStringLiteral("Team %1 (Berg / Ahn)").arg(i)});
  a.selection = TournamentDocsSelection{};
  PdfDocuments::tournamentDocuments(a);  // fonts and caches of the first document
  std::vector<double> ms;
  PdfDocument doc;
  for (auto _ : state) {
    QElapsedTimer t;
    t.start();
    doc = PdfDocuments::tournamentDocuments(a);
    ms.push_back(t.nsecsElapsed() / 1e6);
  }
  std::sort(ms.begin(), ms.end());
  state.counters["median_ms"] = ms[ms.size() / 2];
  std::printf("documents PDF of 128 teams: %d pages, median %.1f ms\n", doc.pageCount, ms[ms.size() / 2]);
  // Then as the member sees it: built and shown in the preview until its pages stand.
  QWidget host;
  host.resize(1280, 800);
  host.show();
  std::vector<double> shown;
  for (int i = 0; i < 3; ++i) {
    QElapsedTimer t;
    t.start();
    const PdfDocument d = PdfDocuments::tournamentDocuments(a);
    auto* p = new PdfPreviewScreen(d.bytes, QStringLiteral("Turnierunterlagen"), QStringLiteral("unterlagen.pdf"),
                                   QStringLiteral("Speichern"), &host);
    p->resize(host.size());
    p->show();
    p->waitForRaster();
    drain();
    shown.push_back(t.nsecsElapsed() / 1e6);
    delete p;
    settle();
  }
  std::sort(shown.begin(), shown.end());
  state.counters["preview_ms"] = shown[1];
  std::printf("documents PDF of 128 teams in the preview: median %.1f ms (goal < 300)\n", shown[1]);
  if (const QString dir = qEnvironmentVariable("KX_PDF_DIR"); !dir.isEmpty()) {
    QFile f(dir + QStringLiteral("/documents_128.pdf"));
    if (f.open(QIODevice::WriteOnly)) f.write(doc.bytes);
  }
}
BENCHMARK(BM_DocumentsPdf128)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

// The season leaderboard and the trophies, from `make` until `ready` holds
// of the screen, it is painted and the event loop idle. Their reads are
// released with the screen, so every opening reads afresh (the awards' memo
// aside).
template <class Make, class Ready>
double opening(Club& cl, Make make, Ready ready) {
  QElapsedTimer t;
  t.start();
  auto* w = make();
  w->resize(cl.host.size());
  w->show();
  test::waitUntil([&] { return ready(w); }, 60000);
  drain();
  benchmark::DoNotOptimize(w->grab());
  const double ms = t.nsecsElapsed() / 1e6;
  delete w;
  settle();
  return ms;
}

double openLeaderboard(Club& cl) {
  return opening(
      cl, [&] { return new evaluation::SeasonLeaderboardScreen(*cl.b.c, &cl.host); },
      [](auto* s) { return !s->rows().empty(); });
}

// The last card's entrance index of the trophies last opened: its card comes
// to rest 40 ms per index (at most 10) and 250 ms after the board shows.
int lastEntryIndex = 0;

double openTrophies(Club& cl) {
  const QString ladder = QStringLiteral("ladder");
  return opening(
      cl, [&] { return new TrophiesView(*cl.b.c, ladder, &cl.host); },
      [&](TrophiesView* v) {
        // the view's own reads, shared while it holds them
        auto& tp = providers::tournamentProviders(*cl.b.c);
        if (!tp.participantsStreamProvider(ladder)->value().hasData() ||
            !tp.statsStreamProvider(ladder)->value().hasData() ||
            !providers::ladderProviders(*cl.b.c).awardGamesProvider(ladder)->value().hasData() ||
            !v->cardKinds().contains(QStringLiteral("ChampionCard")))
          return false;
        const auto indexes = v->entryIndexes();
        lastEntryIndex = indexes.empty() ? 0 : *std::max_element(indexes.begin(), indexes.end());
        return true;
      });
}

// A finished 128-team knock-out's trophies, until its awards stand painted.
double openKnockoutTrophies(Club& cl) {
  return opening(
      cl, [&] { return new turnierresults::TurnierTrophiesView(*cl.b.c, QStringLiteral("kt0001"), &cl.host); },
      [](auto* v) { return !v->awards().empty(); });
}

void BM_SeasonOpenings(benchmark::State& state) {
  const bool big = state.range(0) != 0;
  auto& cl = club(big);
  for (auto _ : state) {
    const std::pair<const char*, double (*)(Club&)> screens[] = {
        {"season leaderboard", openLeaderboard},
        {"ladder trophies (Pokale)", openTrophies},
        {"trophies (Pokale) of a 128-team knock-out", openKnockoutTrophies}};
    for (const auto& [what, open] : screens) {
      std::vector<double> ms;
      for (int i = 0; i < 4; ++i) ms.push_back(open(cl));
      const double first = ms.front();
      ms.erase(ms.begin());
      std::sort(ms.begin(), ms.end());
      state.counters[what] = ms[1];
      std::printf("%s, %s club: first %.1f ms, then median of three %.1f ms (goal < 300)\n", what, name(big), first,
                  ms[1]);
    }
    std::printf("ladder trophies, %s club: last card's entrance index %d, at rest %d ms after the board shows\n",
                name(big), lastEntryIndex, staggeredDelayMs(lastEntryIndex) + 250);
  }
}
BENCHMARK(BM_SeasonOpenings)->Arg(0)->Arg(1)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench::runBenchmarks(argc, argv, bench::Look::themed); }
