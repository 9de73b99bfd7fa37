// How much of one core each screen takes while nobody touches it. The real
// application on the demo club with a season of club challenges of a club's
// real size (a hundred artifacts, a thousand trophies), an event, a poll and
// unread messages, signed in as an administrator with every optional part
// switched on, at 1366 × 768: every route the sweeps visit (the home shell's
// tabs, every screen, tournament view, tournament tool and player view the
// areas register), every page of the club challenges (boards and sections),
// every dialog, popup, celebration and detail page the sweeps open over a
// screen, the scoreboard's home, waiting screen, mode screen and every hosted
// presentation, each of its pages. Each is opened, its entrance left to end,
// then the process's CPU time is read over a few seconds. One line per
// screen, "at rest: <screen> <percent> %", the worst last, each against its
// goal: below 3 % of one core while a motion loops; still, below 1 % for a
// dialog and 2 % for any other screen. On X a screen whose motion loops is
// read once more while another window covers the program's window wholly,
// beside the first figure: "covered <percent> %", against a goal of 0.5 %
// (the motion rests; what is left is the program's own idle work).
//
// KX_AT_REST_SECONDS sets the measured seconds (default 4); a profiler that
// KX_PERF_CTL names records only the measured seconds. With
// KX_X11_SESSION set it runs on a virtual X display with a window manager,
// otherwise offscreen unless QT_QPA_PLATFORM names a platform. With
// KX_SCREENSHOT_DIR set, the window as measured goes there, one picture a
// screen. KX_TROPHY_MAGNIFY (1 to 3) is the trophy board's stored
// magnification. KX_AT_REST_ONLY (parts of names, split by commas) keeps to
// the screens it names.
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QRegularExpression>
#include <QScreen>
#include <QSet>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <optional>
#include <sys/resource.h>

#include "core/db/app_database.h"
#include "core/db/tables/club_challenge_artifacts.h"
#include "core/db/tables/club_challenge_trophies.h"
#include "core/db/tables/users.h"
#include "core/repositories/club_challenges_repository.h"
#include "core/repositories/tournaments_repository.h"
#include "core/services/demo_data_service.h"
#include "core/settings/on_demand_controllers.h"
#include "core/settings/preference_store.h"
#include "core/sync/sync_config.h"
#include "core/util/clock.h"
#include "wiring/account_registration.h"
#include "features/beamer/beamer_home_screen.h"
#include "features/beamer/beamer_waiting_screen.h"
#include "features/club_challenges/challenge_pages.h"
#include "wiring/home_registration.h"
#include "features/home/home_shell.h"
#include "features/shell/desktop_window.h"
#include "features/shell/kugelix_app.h"
#include "features/shell/startup.h"
#include "shared/navigation/navigator.h"
#include "shared/navigation/screen_host.h"
#include "shared/presentation/hosted_presentation.h"
#include "shared/widgets/motion.h"
#include "shared/widgets/presentation_scaffold.h"
#include "support/challenge_club.h"
#include "support/event_loop.h"
#include "support/every_route.h"
#include "support/home_start.h"
#include "support/profile_window.h"
#include "support/scratch_temp.h"
#include "support/signed_in.h"
#include "support/x11_session.h"
#include "support/app_start.h"

using namespace kx;

namespace {

double cpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// Runs the event loop for `ms`, sleeping between events as the program does.
void runFor(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

double loadAverage() {
  double l[1] = {0};
  return getloadavg(l, 1) == 1 ? l[0] : -1;
}

struct Reading {
  QString screen;
  double percent;
  double load;
  double goal;                    // 3 % while a motion loops, else 1 % for a dialog and 2 % for the rest
  std::optional<double> covered;  // while another window covers the window wholly (X only)
};

constexpr double kCoveredGoal = 0.5;

class AtRest {
 public:
  AtRest(shell::AppRuntime& rt, int seconds) : rt_(rt), ms_(seconds * 1000) {}

  // KX_AT_REST_ONLY (parts of names, split by commas) keeps to the screens it names.
  static bool wanted(const QString& screen) {
    const QStringList only = qEnvironmentVariable("KX_AT_REST_ONLY").split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (only.isEmpty()) return true;
    for (const QString& part : only)
      if (screen.contains(part.trimmed(), Qt::CaseInsensitive)) return true;
    return false;
  }

  // The share of one core the process takes over the measured seconds.
  double readCpu(bool* moving = nullptr) {
    const double cpu0 = cpuSeconds();
    QElapsedTimer wall;
    wall.start();
    {
      const bench::ProfileWindow profiled;
      // A motion that loops keeps the frame beat going; it is read a few times a second.
      for (int left = ms_; left > 0; left -= 250) {
        runFor(std::min(250, left));
        if (moving) *moving = *moving || FrameBeat::intervalMs() > 0;
      }
    }
    return 100.0 * (cpuSeconds() - cpu0) / (double(wall.nsecsElapsed()) / 1e9);
  }

  // The same while a window as large as the screen, another program's as
  // far as the window manager knows, stands over the program's window.
  std::optional<double> readCovered() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return std::nullopt;
    QWidget cover(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    cover.setObjectName(QStringLiteral("CoveringWindow"));
    cover.setGeometry(rt_.window().screen()->geometry());
    cover.show();
    cover.raise();
    // The X server tells the covered window, and the motion comes to rest.
    QElapsedTimer settling;
    settling.start();
    while (FrameBeat::intervalMs() > 0 && settling.elapsed() < 5000) runFor(50);
    runFor(500);
    const double percent = readCpu();
    cover.hide();
    runFor(500);
    return percent;
  }

  // Lets the screen's entrance end, then reads the process's CPU time. A
  // dialog the screen opened by itself is closed first, unless the dialog
  // is what is measured.
  void measure(const QString& screen, bool keepDialogs = false) {
    if (!wanted(screen)) return;
    runFor(2000);
    if (!keepDialogs) test::closeOpenDialogs();
    if (const QString shots = qEnvironmentVariable("KX_SCREENSHOT_DIR"); !shots.isEmpty()) {
      QString file = screen;
      file.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("_"));
      QDir().mkpath(shots);
      rt_.window().grab().save(QDir(shots).filePath(QStringLiteral("at_rest_%1.png").arg(file)));
      runFor(500);
    }
    bool moving = false;
    const double percent = readCpu(&moving);
    const double load = loadAverage();
    const std::optional<double> covered = moving ? readCovered() : std::nullopt;
    const bool dialog = screen.startsWith(QLatin1String("dialog/"));
    readings_.push_back({screen, percent, load, moving ? 3.0 : dialog ? 1.0 : 2.0, covered});
    std::fprintf(stderr, "  measured %s\n", qPrintable(screen));
  }

  // An overlay opened over the home shell, measured with it open, then closed.
  void overlay(const test::SweepOverlay& o, providers::ProviderContainer& c, QWidget* over) {
    if (!wanted(o.name)) return;
    const int depth = nav::Navigator::root()->depth();
    QPointer<QWidget> shown = o.open(c, over);
    if (!shown) {
      std::printf("nothing to open for %s\n", qPrintable(o.name));
    } else {
      measure(o.name, true);
    }
    test::closeOverlay(depth);
  }

  // A page pushed over the home shell, measured, then taken away. A
  // presentation is measured on each of its pages.
  void page(const QString& screen, QWidget* w) {
    if (!w) return;
    if (!wanted(screen)) return delete w;
    auto* nav = nav::Navigator::root();
    const int depth = nav->depth();
    if (auto* d = qobject_cast<QDialog*>(w)) nav->showDialog(d);
    else nav->push(w, screen);
    runFor(0);
    QPointer<PresentationScaffold> frame = qobject_cast<PresentationScaffold*>(w);
    if (!frame) frame = w->findChild<PresentationScaffold*>();
    if (!frame) {
      measure(screen);
    } else {
      const int pages = std::max<int>(1, int(frame->pageIds().size()));
      for (int i = 0; i < pages && frame; ++i) {
        if (i) frame->runAction(QStringLiteral("next"));
        measure(QStringLiteral("%1 › %2").arg(screen, frame->currentLabel()));
      }
    }
    while (nav->depth() > depth && nav->pop()) test::drainEvents();
    test::drainEvents();
  }

  // Answers how many readings are over their goal.
  int print() {
    std::stable_sort(readings_.begin(), readings_.end(),
                     [](const Reading& a, const Reading& b) { return a.percent < b.percent; });
    int over = 0;
    for (const auto& r : readings_) {
      const bool bad = r.percent >= r.goal;
      const bool badCovered = r.covered && *r.covered >= kCoveredGoal;
      over += bad || badCovered;
      const QString covered = r.covered ? QStringLiteral("   covered %1 %   (goal %2 %%3)")
                                              .arg(*r.covered, 0, 'f', 2)
                                              .arg(kCoveredGoal, 0, 'f', 1)
                                              .arg(badCovered ? QStringLiteral(", OVER") : QString())
                                        : QString();
      std::printf("at rest: %s %.2f %%   (goal %.0f %%%s, load %.1f)%s\n", qPrintable(r.screen), r.percent, r.goal,
                  bad ? ", OVER" : "", r.load, qPrintable(covered));
    }
    std::printf("%zu screens, %d over their goal\n", readings_.size(), over);
    std::fflush(stdout);
    return over;
  }

 private:
  shell::AppRuntime& rt_;
  int ms_;
  std::vector<Reading> readings_;
};

}  // namespace

int main(int argc, char** argv) {
  auto x11 = testing::X11Session::startIfRequested();
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const int seconds = std::max(
      1, qEnvironmentVariableIsSet("KX_AT_REST_SECONDS") ? qEnvironmentVariableIntValue("KX_AT_REST_SECONDS") : 4);
  std::printf("platform %s, %d s a screen\n", qPrintable(QGuiApplication::platformName()), seconds);
  test::prepareAppStart();  // a backend nobody answers: the local database serves

  QTemporaryDir dir;
  auto prefs = std::make_shared<PreferenceStore>(dir.filePath(QStringLiteral("prefs.json")));
  PreferenceStore::setShared(prefs);
  if (const QString magnify = qEnvironmentVariable("KX_TROPHY_MAGNIFY"); !magnify.isEmpty())
    prefs->setDouble(TrophyMagnifyController::kKey, magnify.toDouble());
  auto auth = std::make_shared<bench::SignedIn>(1);
  auth->user.playerId = QStringLiteral("m000");
  auto rt = shell::AppRuntime::start({prefs, dir.path(), true, auth});
  rt->window().resize(1366, 768);
  auto& db = rt->providers().databaseProvider();
  const QString org = db::AppDatabase::kDefaultOrganizationId;
  DemoDataService(db).generate(org);
  {
    ClubChallengesRepository repo(db);
    RandomSource rng(11);
    constexpr int kWeeks = 12;
    const auto club = test::buildChallengeClub(
        db, repo, rng, org, Clock::instance().nowUtc().addSeconds(-kWeeks * 7 * 86400), 40, 4, kWeeks, 3);
    test::fillClubToSize(db, club.members, 100, 1000);
    test::seedOverlaySubjects(db, org, club.members.front());
  }
  std::printf(
      "club: %s members, %s trophies, %s artifacts\n",
      qPrintable(db::toText(db.select(QStringLiteral("SELECT COUNT(*) FROM players")).scalar())),
      qPrintable(db::toText(db.select(QStringLiteral("SELECT COUNT(*) FROM club_challenge_trophies")).scalar())),
      qPrintable(db::toText(db.select(QStringLiteral("SELECT COUNT(*) FROM club_challenge_artifacts")).scalar())));
  db.execute(
      QStringLiteral("UPDATE organizations SET venues_enabled = 1, helpers_enabled = 1, events_enabled = 1, "
                     "challenges_enabled = 1, chat_enabled = 1, internal_notifications_enabled = 1 WHERE id = ?"),
      {org});
  auth->user.createdAt = auth->user.updatedAt = Clock::instance().nowUtc();
  db.insertRow(auth->user);
  auth->restoreSession();

  auto& gate = rt->app().gate();
  test::waitUntil(
      [&] {
        return gate.currentScreen() == shell::GateScreen::homeShell ||
               gate.currentScreen() == shell::GateScreen::roleChooser;
      },
      20000);
  if (gate.currentScreen() == shell::GateScreen::roleChooser) {
    rt->providers().sessionRoleChosenProvider().set(true);
    test::waitUntil([&] { return gate.currentScreen() == shell::GateScreen::homeShell; }, 20000);
  }
  test::waitAtMost(
      [&] {
        test::closeOpenDialogs();
        return test::startDialogsOver(rt->providers(), gate.currentWidget());
      },
      20000);
  auto* shell = qobject_cast<home::HomeShell*>(gate.currentWidget());
  if (!shell) {
    std::fprintf(stderr, "the home shell did not come (gate screen %d)\n", int(gate.currentScreen()));
    return 1;
  }
  AtRest bench(*rt, seconds);
  auto& c = rt->providers();

  // Every route the sweeps visit, found in the registries by itself.
  test::RouteSubjects ids;
  const auto idOf = [&](int64_t type) {
    return db::toText(
        db.select(QStringLiteral("SELECT id FROM tournaments WHERE type = ? ORDER BY status = 1 DESC, name LIMIT 1"),
                  {type})
            .scalar());
  };
  ids.turnier = idOf(db::TournamentType::tournament);
  ids.championship = idOf(db::TournamentType::championship);
  ids.player = auth->user.playerId.value_or(QString());
  const auto routes = test::everyRoute(shell, ids);
  std::printf("%zu routes\n", routes.size());
  for (const test::SweepRoute& r : routes) {
    // A tab not measured is not visited either: what it opens by itself (a
    // module's introduction) would stand over the screens that are.
    if (!AtRest::wanted(r.name)) continue;
    if (r.tab >= 0) {
      shell->selectDestination(r.tab);
      bench.measure(r.name);
      continue;
    }
    if (shell->selectedIndex() != 0) shell->selectDestination(0);
    QWidget* w = r.make(c);
    if (!w) std::printf("no page for %s\n", qPrintable(r.name));
    bench.page(r.name, w);
  }

  // The pages of the club challenges (editor, catalogue, every board and
  // section), then every dialog, popup, celebration and detail page.
  for (const test::SweepRoute& r : test::challengePageRoutes()) bench.page(r.name, r.make(c));
  for (const test::SweepOverlay& o : test::everyOverlay()) {
    if (shell->selectedIndex() != 0) shell->selectDestination(0);
    bench.overlay(o, c, shell);
  }

  // The scoreboard: its home, the waiting screen and every hosted presentation
  // of a tournament of a fitting type.
  bench.page(QStringLiteral("scoreboard › home"), new beamer::BeamerHomeScreen(c, {}));
  TournamentsRepository tournaments(db);
  const auto rows = db.select(QStringLiteral("SELECT id, type FROM tournaments ORDER BY created_at DESC"));
  const auto ofType = [&](std::initializer_list<int64_t> types) -> std::optional<db::Tournament> {
    for (size_t i = 0; i < rows.size(); ++i)
      if (std::find(types.begin(), types.end(), rows[i].intValue(QStringLiteral("type"))) != types.end())
        return tournaments.findById(rows[i].textValue(QStringLiteral("id")));
    return rows.empty() ? std::nullopt : tournaments.findById(rows[0].textValue(QStringLiteral("id")));
  };
  bench.page(QStringLiteral("scoreboard › waiting"), new beamer::BeamerWaitingScreen(c, ofType({2, 4}), [] {}));
  using presentation::HostedKind;
  for (const HostedKind kind : presentation::kHostedKinds) {
    const auto t = kind == HostedKind::championship ? ofType({1})
                   : kind == HostedKind::evaluation ? ofType({3, 0})
                                                    : ofType({2, 4});
    if (!t) continue;
    QWidget* w = presentation::makeHostedPresentation(kind, c, *t, [] {});
    if (!w) continue;
    QPointer<QWidget> hosted(w);
    QTimer::singleShot(0, [hosted] {
      if (hosted) presentation::openHosted(hosted.data());
    });
    const QString name = kind == HostedKind::championship      ? QStringLiteral("championship")
                         : kind == HostedKind::closingCeremony ? QStringLiteral("closing ceremony")
                         : kind == HostedKind::turnier         ? QStringLiteral("tournament")
                         : kind == HostedKind::evaluation      ? QStringLiteral("evaluation")
                                                               : QStringLiteral("hosted %1").arg(int(kind));
    bench.page(QStringLiteral("scoreboard › ") + name, w);
  }

  const int over = bench.print();
  rt->shutdown();
  rt.reset();
  sync::SyncConfig::setBuildSettingsForTests(std::nullopt);
  return over ? 2 : 0;
}
