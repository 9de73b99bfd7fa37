// The registration desk of a doublette tournament with 256 teams (512
// registrations) in a club of 2,000 players: the teams tab with every team
// block (target < 300 ms after opening; the blocks within reach of the screen
// are built, the others as they scroll into view), a presence or fee tick and a drop
// until they show (< 100 ms), a keystroke in the add-player list (< 50 ms),
// and random teams and the leftover preview for 512 players without a team
// (< 300 ms).
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>

#include "core/db/app_database.h"
#include "core/db/tables/players.h"
#include "core/providers/provider_container.h"
#include "core/providers/tournament_providers.h"
#include "core/providers/turnier_providers.h"
#include "core/settings/app_theme.h"
#include "core/settings/list_filters_controller.h"
#include "core/settings/preference_store.h"
#include "core/settings/session_controllers.h"
#include "core/util/clock.h"
#include "features/turnier/add_participant_dialog.h"
#include "features/turnier/turnier_registration_view.h"
#include "l10n/app_localizations.h"
#include "shared/style/app_style.h"
#include "shared/widgets/app_dialog.h"
#include "shared/widgets/search_field.h"
#include "support/bench_main.h"
#include "support/event_loop.h"
#include "support/scratch_temp.h"

using namespace kx;

namespace {

// A reference: a copy made during static initialisation may run before the
// library's own constant exists and come out empty.
const QString& kOrg = db::AppDatabase::kDefaultOrganizationId;

// One seeded club shared by the benchmarks, with three tournaments: teamed has 256 full teams,
// loose has 512 registrations and no teams, late has both. Changes one benchmark makes stay in the
// database for those that run after it.
struct Club {
  QTemporaryDir dir;
  std::shared_ptr<PreferenceStore> prefs;
  std::unique_ptr<providers::ProviderContainer> c;
  std::shared_ptr<providers::FixedSession> session = std::make_shared<providers::FixedSession>();
  QStringList players;
  QString teamed, loose, late;

  Club() {
    prefs = std::make_shared<PreferenceStore>(dir.filePath(QStringLiteral("prefs.json")));
    PreferenceStore::setShared(prefs);
    c = std::make_unique<providers::ProviderContainer>();
    // The overrides are in place before databaseProvider() and the repositories are first asked
    // for, so the seeding below goes to the temporary folder.
    c->overrideDatabase(std::make_shared<db::AppDatabase>(db::AppDatabase::localOnly(dir.path())));
    c->overrideAuthService(session);
    c->overrideListFiltersController(ListFiltersController::load(prefs));
    c->overrideSelectedTournamentController(SelectedTournamentController::load(prefs));
    auto& database = c->databaseProvider();
    const Timestamp now = Clock::instance().nowUtc();
    database.transaction([&] {
      for (int i = 0; i < 2000; ++i) {
        db::PlayersCompanion p;
        // Padded to four digits, so ids sort as text in the order of their numbers: p0002 comes
        // before p0010.
        p.id = QStringLiteral("p%1").arg(i, 4, 10, QLatin1Char('0'));
        p.firstName = QStringLiteral("Vorname%1").arg(i);
        // Only 97 last names exist, so each is shared by 20 or 21 players; player 97 is Nachname0
        // again, like player 0.
        p.lastName = QStringLiteral("Nachname%1").arg(i % 97);
        p.createdAt = now;
        p.updatedAt = now;
        database.insert(p);
        players << p.id.value;
      }
    });
    db::User u;
    u.id = QStringLiteral("admin");
    u.username = QStringLiteral("admin");
    u.email = QStringLiteral("admin@club.test");
    u.role = 1;
    u.organizationId = kOrg;
    database.insertRow(u);
    session->setUser(u);
    teamed = doublettes(QStringLiteral("Großturnier"), false);
    std::vector<TeamEntry> teams;
    for (int t = 0; t < 256; ++t) {
      TeamEntry e;
      e.name = QStringLiteral("Team %1").arg(t + 1);
      e.playerIds = players.mid(t * 2, 2);
      teams.push_back(e);
    }
    turnierProviders(*c).turnierRepositoryProvider().createTurnierTeams(now, kOrg, teams, teamed);
    loose = doublettes(QStringLiteral("Zufallsturnier"), true);
    // 256 teams of two and 512 registrations without a team.
    late = doublettes(QStringLiteral("Nachzügler"), true);
    std::vector<TeamEntry> others;
    for (int t = 0; t < 256; ++t) {
      TeamEntry e;
      e.name = QStringLiteral("Team %1").arg(t + 1);
      // Starts at player 1000 to keep clear of the 512 loose registrations: team 1 has p1000 and
      // p1001, team 256 has p1510 and p1511. A player in both groups would be entered twice in one
      // tournament.
      e.playerIds = players.mid(1000 + t * 2, 2);
      others.push_back(e);
    }
    turnierProviders(*c).turnierRepositoryProvider().createTurnierTeams(now, kOrg, others, late);
  }

  // `loosePlayers`: the first 512 players registered without a team.
  QString doublettes(const QString& name, bool loosePlayers) {
    // Needs the players list filled when loosePlayers is set. The draw option is off, so creating
    // the tournament pairs nobody yet.
    auto& repo = tournamentProviders(*c).tournamentsRepositoryProvider();
    CreateTournamentOptions o;
    o.draw = false;
    o.teamSize = 2;
    o.variant = 0;
    const QString id = repo.createAndDraw(name, kOrg, {}, Clock::instance().nowLocal(), 4, o);
    if (loosePlayers) turnierProviders(*c).turnierRepositoryProvider().registerPlayers(kOrg, players.mid(0, 512), id);
    return id;
  }
};

// Built on the first call, which each benchmark makes before its clock starts, so seeding is not
// timed. It is never deleted, so no database or session is torn down while the program exits.
Club& club() {
  static Club* c = new Club;
  return *c;
}

void BM_TeamsTabShowsEveryTeam(benchmark::State& state) {
  auto& k = club();
  for (auto _ : state) {
    // Starts before the view is constructed, so building and loading both count. The view is
    // destroyed at the end of the pass, after the time has been set, so that part does not count.
    QElapsedTimer t;
    t.start();
    TurnierRegistrationView view(*k.c, k.teamed);
    view.resize(1100, 720);
    view.show();
    view.showTab(1);
    test::waitUntil([&] { return view.values() && view.values()->fixedTeamCount() == 256; }, 10000);
    // Lets events queued by the new data, such as layout and paint, run before the clock is read.
    QApplication::processEvents();
    state.SetIterationTime(t.nsecsElapsed() / 1e9);
  }
}
BENCHMARK(BM_TeamsTabShowsEveryTeam)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_PresenceTickShows(benchmark::State& state) {
  auto& k = club();
  TurnierRegistrationView view(*k.c, k.teamed);
  view.resize(1100, 720);
  view.show();
  view.showTab(1);
  test::waitUntil([&] { return view.values() && view.values()->fixedTeamCount() == 256; }, 10000);
  bool present = false;
  for (auto _ : state) {
    // Flipped on each pass so that each tick is a real change; setting the same value again would
    // let the wait below end at once on the old data.
    present = !present;
    QElapsedTimer t;
    t.start();
    view.setRegistrationPresent(k.players[0], present);
    test::waitUntil(
        [&] {
          // Reads the view's own registrations, not the database, so the wait ends only when the
          // view holds the new value. An unset flag counts as absent.
          for (const auto& r : view.values()->registrations)
            if (r.player.id == k.players[0]) return r.participant.present.value_or(false) == present;
          return false;
        },
        5000);
    QApplication::processEvents();
    state.SetIterationTime(t.nsecsElapsed() / 1e9);
  }
}
BENCHMARK(BM_PresenceTickShows)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// The teams tab of the big tournament, every team shown.
std::unique_ptr<TurnierRegistrationView> openTeams(const QString& tid, int teams) {
  auto view = std::make_unique<TurnierRegistrationView>(*club().c, tid);
  view->resize(1100, 720);
  view->show();
  view->showTab(1);
  test::waitUntil([&] { return view->values() && view->values()->fixedTeamCount() == teams; }, 10000);
  QApplication::processEvents();
  return view;
}

void BM_FeeTickShows(benchmark::State& state) {
  auto& k = club();
  auto view = openTeams(k.teamed, 256);
  bool paid = false;
  for (auto _ : state) {
    paid = !paid;
    QElapsedTimer t;
    t.start();
    view->toggleFee(k.players[2], paid);
    test::waitUntil(
        [&] {
          for (const auto& r : view->values()->registrations)
            if (r.player.id == k.players[2]) return r.participant.feePaid.value_or(false) == paid;
          return false;
        },
        5000);
    QApplication::processEvents();
    state.SetIterationTime(t.nsecsElapsed() / 1e9);
  }
}
BENCHMARK(BM_FeeTickShows)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// A player dropped onto the next team and back.
void BM_DropShows(benchmark::State& state) {
  auto& k = club();
  auto view = openTeams(k.teamed, 256);
  // The ids are copied out because the view's values change with each drop.
  const QString first = view->values()->fixedTeamList[0].id, second = view->values()->fixedTeamList[1].id;
  bool there = false;
  for (auto _ : state) {
    there = !there;
    const QString to = there ? second : first;
    QElapsedTimer t;
    t.start();
    view->assignPlayerToTeam(k.players[0], to);
    test::waitUntil(
        [&] {
          for (const auto& r : view->values()->registrations)
            if (r.player.id == k.players[0]) return r.participant.teamId.value_or(QString()) == to;
          return false;
        },
        5000);
    QApplication::processEvents();
    state.SetIterationTime(t.nsecsElapsed() / 1e9);
  }
}
// An even number of passes makes whole round trips, so the last drop goes back to the first team.
BENCHMARK(BM_DropShows)->UseManualTime()->Iterations(6)->Unit(benchmark::kMillisecond);

void BM_AddPlayerKeystroke(benchmark::State& state) {
  auto& k = club();
  QWidget host;
  host.resize(1100, 720);
  host.show();
  std::vector<db::Player> candidates;
  for (const auto& p : k.c->databaseProvider().selectRows<db::Player>(QStringLiteral("deleted_at IS NULL"), {}))
    candidates.push_back(p);
  // Declared after host and so destroyed before it, while the window it was opened over still
  // exists.
  AppDialog dialog(&host);
  auto* content = new AddParticipantDialog(dialog, *k.c, candidates);
  dialog.setContent(content);
  dialog.openOver(&host);
  QApplication::processEvents();
  // Typed one character further on each pass, from "v" and "vo" up to all nine, then back to "v".
  // The 18 passes go through it twice and end on the full word, so the "shown" counter is the list
  // length for that search.
  const QString word = QStringLiteral("vorname12");
  int i = 0;
  auto* edit = content->searchField()->findChild<QLineEdit*>();
  for (auto _ : state) {
    // As typed: the field's edit signal, which a program's setText does not send.
    const QString text = word.left(1 + (i++ % word.size()));
    edit->setText(text);
    emit edit->textEdited(text);
    QApplication::processEvents();
  }
  state.counters["shown"] = double(content->shown().size());
  dialog.reject();
}
BENCHMARK(BM_AddPlayerKeystroke)->Iterations(18)->Unit(benchmark::kMillisecond);

// From the leftover button until the preview of 512 moves is open.
void BM_LeftoverPreviewFor512(benchmark::State& state) {
  auto& k = club();
  auto view = openTeams(k.late, 256);
  view->setAllowSoloTeams(true);
  for (auto _ : state) {
    QElapsedTimer t;
    t.start();
    double seconds = 0;
    // The function holds a shared pointer to itself so that it can queue its next run. That is a
    // cycle, which emptying the function after the call breaks.
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [&, poll] {
      AppDialog* d = AppDialog::current();
      if (d && d->isVisible()) {
        // Read before reject(), so closing the dialog is not counted. Polls are about 1 ms apart,
        // which limits how exactly the opening is caught.
        seconds = t.nsecsElapsed() / 1e9;
        // Dismissed, not confirmed, so that the 512 stay without a team for the next pass.
        d->reject();
      } else {
        QTimer::singleShot(1, [poll] { (*poll)(); });
      }
    };
    // Queued before distributeLeftovers(), so a poll is already pending when that call opens its
    // dialog.
    QTimer::singleShot(0, [poll] { (*poll)(); });
    view->distributeLeftovers();
    *poll = {};
    state.SetIterationTime(seconds);
  }
}
BENCHMARK(BM_LeftoverPreviewFor512)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_RandomTeamsFor512(benchmark::State& state) {
  auto& k = club();
  auto& repo = turnierProviders(*k.c).turnierRepositoryProvider();
  QStringList names;
  for (int i = 0; i < 256; ++i) names << QStringLiteral("Zufall %1").arg(i);
  for (auto _ : state) {
    state.PauseTiming();
    // The registrations let go of their teams first, so none points at a team the DELETE removes.
    // Together the two statements bring back 512 players without a team, whom the previous pass
    // had placed.
    k.c->databaseProvider().execute(
        QStringLiteral("UPDATE tournament_players SET team_id = NULL WHERE tournament_id = ?"), {k.loose});
    k.c->databaseProvider().execute(QStringLiteral("DELETE FROM tournament_teams WHERE tournament_id = ?"), {k.loose});
    state.ResumeTiming();
    benchmark::DoNotOptimize(repo.formRandomTeams(names, kOrg, k.loose));
  }
}
BENCHMARK(BM_RandomTeamsFor512)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return kx::bench::runBenchmarks(argc, argv, kx::bench::Look::themed); }
