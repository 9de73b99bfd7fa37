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
#include "support/scratch_temp.h"
#include "support/swiss_fixture.h"

using namespace kx;

namespace {

const QString& kTid = bench::swissId();
using bench::pump;

bool waitFor(const std::function<bool()>& done, int ms = 20000) { return bench::waitFor(done, ms); }

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  bench::SwissClub club({.teamSize = 1, .photos = 0, .roundsDrawn = 4});
  auto& c = club.c;
  auto& repo = club.repo();
  auto playOpen = [&] { club.playOpen(); };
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
