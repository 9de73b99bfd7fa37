// The running tournament screen with a large Swiss tournament: 256 teams in a
// club of 2,000 players, round 4 of 7 drawn (128 pairings). Prints one line
// per step in ms: opening until every tile shows, a saved result until its
// tile and the standings show it, "Weiter" until the new pairings show after
// the animation closed (with the draw's own time), and the slowest frame
// while scrolling the list.
#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <cstdio>

#include "core/db/tables/players.h"
#include "core/db/tables/tournaments.h"
#include "core/providers/provider_container.h"
#include "core/providers/tournament_providers.h"
#include "core/providers/turnier_providers.h"
#include "core/settings/app_theme.h"
#include "core/settings/appearance_controllers.h"
#include "core/settings/list_filters_controller.h"
#include "core/settings/preference_store.h"
#include "core/settings/session_controllers.h"
#include "features/turnier_run/round_matches_view.h"
#include "features/turnier_run/turnier_view.h"
#include "l10n/app_localizations.h"
#include "shared/style/app_style.h"
#include "shared/widgets/match_tile.h"
#include "support/stored_controllers.h"

using namespace kx;

namespace {

const QString& kOrg = db::AppDatabase::kDefaultOrganizationId;
const QString kTid = QStringLiteral("t1");

void pump() {
  for (int i = 0; i < 4; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents);
}

bool waitFor(const std::function<bool()>& done, int ms = 20000) {
  QElapsedTimer t;
  t.start();
  while (!done() && t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
  return done();
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QTemporaryDir dir;
  auto store = std::make_shared<PreferenceStore>(dir.filePath(QStringLiteral("prefs.json")));
  auto c = std::make_unique<providers::ProviderContainer>();
  c->overrideDatabase(std::make_shared<db::AppDatabase>(db::AppDatabase::localOnly(dir.path())));
  auto session = std::make_shared<providers::FixedSession>();
  c->overrideAuthService(session);
  kx::test::overrideStoredControllers(*c, store);
  AppLocalizations::install(AppLocalizations::forLanguage(Language::de));
  applyAppTheme(buildAppTheme(Brightness::light, UiPlatform::material));
  auto& db = c->databaseProvider();
  db.execute(QStringLiteral("PRAGMA synchronous = OFF"));
  const Timestamp now = Timestamp::utc(0);
  QStringList players;
  db.transaction([&] {
    for (int i = 0; i < 2000; ++i) {
      db::PlayersCompanion p;
      p.id = QStringLiteral("p%1").arg(i, 4, 10, QLatin1Char('0'));
      p.organizationId = kOrg;
      p.firstName = QStringLiteral("Vorname%1").arg(i);
      p.lastName = QStringLiteral("Nachname%1").arg(i % 97);
      p.createdAt = now;
      p.updatedAt = now;
      db.insert(p);
      players << p.id.value;
    }
  });
  db::User u;
  u.id = QStringLiteral("admin");
  u.username = QStringLiteral("admin");
  u.email = QStringLiteral("admin@example.org");
  u.role = 1;
  u.organizationId = kOrg;
  session->setUser(u);
  db::TournamentsCompanion t;
  t.id = kTid;
  t.organizationId = kOrg;
  t.name = QStringLiteral("Großes Turnier");
  t.startDate = now;
  t.status = int64_t(2);
  t.type = int64_t(4);
  t.tournamentSystem = std::optional<int64_t>(1);
  t.rounds = std::optional<int64_t>(7);
  t.teamSize = std::optional<int64_t>(1);
  t.createdAt = now;
  t.updatedAt = now;
  db.insert(t);
  auto& repo = providers::turnierProviders(*c).turnierRepositoryProvider();
  std::vector<TeamDraft> drafts;
  for (int i = 0; i < 256; ++i) {
    TeamDraft d;
    d.name = QStringLiteral("Team %1").arg(i + 1);
    d.playerIds = {players[i]};
    drafts.push_back(d);
  }
  repo.createTurnierTeams(now, kOrg, drafts, kTid);
  auto playOpen = [&] {
    db.transaction([&] {
      int k = 0;
      for (const auto& m : repo.getRoundMatches(kTid))
        if (m.teamBId && !m.winnerTeamId) repo.recordRoundResult(m.id, 13, (k++ % 13));
    });
  };
  repo.generateFirstRound(kTid);
  for (int r = 2; r <= 4; ++r) {
    playOpen();
    repo.generateNextRound(kTid);
  }
  // Keep the standings provider alive, as the standings section would.
  auto standings = providers::turnierProviders(*c).turnierStandingsProvider(kTid);
  pump();

  // ---- open ----
  auto hooks = turnierrun::defaultTurnierViewHooks();
  QElapsedTimer animClosed;
  hooks.drawAnimation = [&](QWidget* from, int ms, std::function<void()> done) {
    QTimer::singleShot(ms, Qt::PreciseTimer, from, [&animClosed, done] {
      animClosed.start();
      done();
    });
  };
  QElapsedTimer clock;
  clock.start();
  turnierrun::TurnierView view(*c, kTid, hooks);
  view.resize(1100, 720);
  view.show();
  const bool opened = waitFor([&] {
    auto* rv = view.roundView();
    return rv && rv->shownMatchIds().size() == 128 && rv->findChildren<MatchTile*>().size() >= 127;
  });
  std::printf("open: %.1f ms (%s tiles)\n", double(clock.nsecsElapsed()) / 1e6, opened ? "128" : "missing");

  // ---- result ----
  std::optional<db::TournamentRoundMatch> open;
  for (const auto& m : repo.getRoundMatches(kTid))
    if (m.roundNo == 4 && m.teamBId && !m.winnerTeamId) {
      open = m;
      break;
    }
  const int computes = standings->computeCount();
  clock.restart();
  repo.recordRoundResult(open->id, 13, 11);
  const QString name = QStringLiteral("tile-") + open->id;
  waitFor([&] {
    auto* tile = view.findChild<MatchTile*>(name);
    return tile && tile->data().played() && standings->computeCount() > computes;
  });
  std::printf("result: %.1f ms\n", double(clock.nsecsElapsed()) / 1e6);

  // ---- next round ----
  playOpen();
  pump();
  QPushButton* advance = view.findChild<QPushButton*>(QStringLiteral("bannerAdvance"));
  waitFor([&] { return (advance = view.findChild<QPushButton*>(QStringLiteral("bannerAdvance"))) != nullptr; });
  advance->click();
  waitFor([&] { return animClosed.isValid(); }, 10000);
  const bool shown = waitFor([&] {
    auto* rv = view.roundView();
    return !view.busy() && rv && rv->roundNo() == 5 && rv->shownMatchIds().size() == 128;
  });
  const double afterAnim = double(animClosed.nsecsElapsed()) / 1e6;
  // The draw's own time, for round 6 straight through the store.
  playOpen();
  QElapsedTimer draw;
  draw.start();
  repo.generateNextRound(kTid);
  const double drawMs = double(draw.nsecsElapsed()) / 1e6;
  std::printf("next round: %.1f ms after the animation closed%s (a draw alone: %.1f ms)\n", afterAnim,
              shown ? "" : " (not shown)", drawMs);

  // ---- scrolling ----
  pump();
  auto* rv = view.roundView();
  auto* scroll = rv ? rv->findChild<QScrollArea*>() : nullptr;
  double worst = 0;
  if (scroll) {
    auto* bar = scroll->verticalScrollBar();
    for (int y = 0; y <= bar->maximum(); y += 40) {
      QElapsedTimer f;
      f.start();
      bar->setValue(y);
      scroll->viewport()->repaint();
      worst = std::max(worst, double(f.nsecsElapsed()) / 1e6);
    }
  }
  std::printf("scroll: slowest frame %.1f ms\n", worst);
  return 0;
}
