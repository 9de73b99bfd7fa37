// The registration desk of a doublette tournament with 256 teams (512
// registrations) in a club of 2,000 players: the teams tab with every team
// block (target < 300 ms after opening), a presence tick until it shows
// (< 100 ms), and random teams for 512 players without a team (< 300 ms).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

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
#include "features/turnier/turnier_registration_view.h"
#include "l10n/app_localizations.h"
#include "shared/style/app_style.h"
#include "support/event_loop.h"

using namespace kx;

namespace {

const QString kOrg = db::AppDatabase::kDefaultOrganizationId;

struct Club {
  QTemporaryDir dir;
  std::shared_ptr<PreferenceStore> prefs;
  std::unique_ptr<providers::ProviderContainer> c;
  std::shared_ptr<providers::FixedSession> session = std::make_shared<providers::FixedSession>();
  QStringList players;
  QString teamed, loose;

  Club() {
    prefs = std::make_shared<PreferenceStore>(dir.filePath(QStringLiteral("prefs.json")));
    PreferenceStore::setShared(prefs);
    c = std::make_unique<providers::ProviderContainer>();
    c->overrideDatabase(std::make_shared<db::AppDatabase>(db::AppDatabase::localOnly(dir.path())));
    c->overrideAuthService(session);
    c->overrideListFiltersController(ListFiltersController::load(prefs));
    c->overrideSelectedTournamentController(SelectedTournamentController::load(prefs));
    auto& database = c->databaseProvider();
    const Timestamp now = Clock::instance().nowUtc();
    database.transaction([&] {
      for (int i = 0; i < 2000; ++i) {
        db::PlayersCompanion p;
        p.id = QStringLiteral("p%1").arg(i, 4, 10, QLatin1Char('0'));
        p.firstName = QStringLiteral("Vorname%1").arg(i);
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
    teamed = doublettes(QStringLiteral("Großturnier"));
    std::vector<TeamEntry> teams;
    for (int t = 0; t < 256; ++t) {
      TeamEntry e;
      e.name = QStringLiteral("Team %1").arg(t + 1);
      e.playerIds = players.mid(t * 2, 2);
      teams.push_back(e);
    }
    turnierProviders(*c).turnierRepositoryProvider().createTurnierTeams(now, kOrg, teams, teamed);
    loose = doublettes(QStringLiteral("Zufallsturnier"));
  }

  QString doublettes(const QString& name) {
    auto& repo = tournamentProviders(*c).tournamentsRepositoryProvider();
    CreateTournamentOptions o;
    o.draw = false;
    o.teamSize = 2;
    o.variant = 0;
    const QString id = repo.createAndDraw(name, kOrg, {}, Clock::instance().nowLocal(), 4, o);
    if (name != QLatin1String("Großturnier"))
      turnierProviders(*c).turnierRepositoryProvider().registerPlayers(kOrg, players.mid(0, 512), id);
    return id;
  }
};

Club& club() {
  static Club* c = new Club;
  return *c;
}

void BM_TeamsTabShowsEveryTeam(benchmark::State& state) {
  auto& k = club();
  for (auto _ : state) {
    QElapsedTimer t;
    t.start();
    TurnierRegistrationView view(*k.c, k.teamed);
    view.resize(1100, 720);
    view.show();
    view.showTab(1);
    test::waitUntil([&] { return view.values() && view.values()->fixedTeamCount() == 256; }, 10000);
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
    present = !present;
    QElapsedTimer t;
    t.start();
    view.setRegistrationPresent(k.players[0], present);
    test::waitUntil([&] {
      for (const auto& r : view.values()->registrations)
        if (r.player.id == k.players[0]) return r.participant.present.value_or(false) == present;
      return false;
    }, 5000);
    QApplication::processEvents();
    state.SetIterationTime(t.nsecsElapsed() / 1e9);
  }
}
BENCHMARK(BM_PresenceTickShows)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_RandomTeamsFor512(benchmark::State& state) {
  auto& k = club();
  auto& repo = turnierProviders(*k.c).turnierRepositoryProvider();
  QStringList names;
  for (int i = 0; i < 256; ++i) names << QStringLiteral("Zufall %1").arg(i);
  for (auto _ : state) {
    state.PauseTiming();
    k.c->databaseProvider().execute(QStringLiteral("UPDATE tournament_players SET team_id = NULL WHERE tournament_id = ?"),
                                    {k.loose});
    k.c->databaseProvider().execute(QStringLiteral("DELETE FROM tournament_teams WHERE tournament_id = ?"), {k.loose});
    state.ResumeTiming();
    benchmark::DoNotOptimize(repo.formRandomTeams(names, kOrg, k.loose));
  }
}
BENCHMARK(BM_RandomTeamsFor512)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  applyAppTheme(buildAppTheme(Brightness::light, UiPlatform::material));
  AppLocalizations::install(AppLocalizations::forLanguage(Language::de));
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
