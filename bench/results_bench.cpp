// The result screens of a large Swiss tournament: 256 teams of two players
// with photos, 7 rounds. Prints one line per step in ms: a saved result until
// the standings table shows it, opening the win/loss overview, and the
// summary and game history documents until they are laid out.
#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QPromise>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <ctime>

#include "core/db/tables/players.h"
#include "core/db/tables/tournaments.h"
#include "core/db/tables/venue_lanes.h"
#include "core/db/tables/venues.h"
#include "core/providers/provider_container.h"
#include "core/providers/turnier_providers.h"
#include "core/settings/app_theme.h"
#include "core/settings/appearance_controllers.h"
#include "core/settings/list_filters_controller.h"
#include "core/settings/preference_store.h"
#include "core/settings/session_controllers.h"
#include "features/turnier_results/awards_ceremony.h"
#include "features/turnier_results/standings_views.h"
#include "features/turnier_results/turnier_lanes_view.h"
#include "features/turnier_results/turnier_pdf.h"
#include "features/turnier_results/turnier_presentation_screen.h"
#include "features/turnier_results/win_loss.h"
#include "l10n/app_localizations.h"
#include "shared/pdf/pdf_export_service.h"
#include "shared/style/app_style.h"
#include "support/profile_window.h"
#include "support/scratch_temp.h"
#include "support/swiss_fixture.h"

using namespace kx;

namespace {

// Walks once through the result screens of a single Swiss tournament and prints the time of each
// step beside its target. The live steps share one pattern: wait until the view is complete, note
// its state, restart the stopwatch, record a result and wait until the view shows it. All steps
// use the same club in sequence, so their order counts: the first two each need an open pairing in
// round 7, and the remaining ones are played before the overview and the documents.
const QString& kOrg = bench::clubId();
const QString& kTid = bench::swissId();
using bench::waitFor;

// The event type has to be named, because a plain sendPostedEvents() leaves deferred deletions to
// the event loop. The null receiver covers all objects of this thread.
void pump() {
  bench::pump();
  // What views let go of earlier goes now, not inside the next measurement.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Wall and process CPU time since the last restart; a profiler records from
// the restart to the print.
struct Stopwatch {
  QElapsedTimer wall;
  std::clock_t cpu = 0;
  // Optional so that one stopwatch can end a recording and begin another: reset() closes the
  // window and emplace() opens the next.
  std::optional<bench::ProfileWindow> profiled;
  void restart() {
    profiled.reset();
    profiled.emplace();
    // The clocks start after the profiler is set up, which keeps that work out of the figures.
    wall.restart();
    cpu = std::clock();
  }
  // divide turns a total into a mean: 480 ms over 60 frames print as 8.0. CPU time adds up all
  // threads of the process on Linux, so it can exceed the wall time.
  void print(const char* what, const char* target, double divide = 1) {
    profiled.reset();
    std::printf("%s: %.1f ms wall, %.1f ms CPU (target %s)\n", what, double(wall.nsecsElapsed()) / 1e6 / divide,
                1000.0 * double(std::clock() - cpu) / CLOCKS_PER_SEC / divide, target);
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  bench::SwissClub club;
  auto& c = club.c;
  auto& db = club.db();
  auto& repo = club.repo();
  auto playOpen = [&] { club.playOpen(); };
  PreferenceStore::setShared(club.store);
  pump();

  // ---- a result in the standings ----
  turnierresults::TurnierStandingsView standingsView(*c, kTid);
  standingsView.resize(1100, 720);
  standingsView.show();
  // All 256 rows must be there before the wins are added up, or rows arriving later would look
  // like the new result.
  waitFor([&] { return standingsView.table() && standingsView.table()->rowCount() == 256; });
  std::optional<db::TournamentRoundMatch> open;
  // A pairing without a second team can't take a result, so it is passed over along with those
  // already decided.
  for (const auto& m : repo.getRoundMatches(kTid))
    if (m.roundNo == 7 && m.teamBId && !m.winnerTeamId) {
      open = m;
      break;
    }
  // Adding up the whole column makes the check independent of sorting: one more decided match
  // raises the sum by one, say from 768 to 769, wherever the winner's row moves. Without a table
  // the sum is 0.
  auto sumOfWins = [&] {
    int sum = 0;
    auto* t = standingsView.table();
    for (int r = 0; t && r < t->rowCount(); ++r) sum += t->cell(r, QStringLiteral("Siege")).toInt();
    return sum;
  };
  const int before = sumOfWins();
  Stopwatch clock;
  clock.restart();
  repo.recordRoundResult(open->id, 13, 11);
  waitFor([&] { return sumOfWins() == before + 1; });
  clock.print("result in the standings", "< 100");

  // ---- a result on the presentation's live page and lanes ----
  {
    db::VenuesCompanion v;
    v.id = QStringLiteral("v1");
    v.organizationId = kOrg;
    v.name = QStringLiteral("Halle");
    v.createdAt = Timestamp::utc(0);
    v.updatedAt = Timestamp::utc(0);
    db.insert(v);
    db.execute(QStringLiteral("UPDATE organizations SET venues_enabled = 1 WHERE id = ?"), {kOrg});
    db.transaction([&] {
      int n = 0;
      for (const auto& m : repo.getRoundMatches(kTid)) {
        if (m.roundNo != 7 || !m.teamBId) continue;
        db::VenueLanesCompanion l;
        // n rises only for pairings that pass the filter, so the lanes are numbered from 1 without
        // gaps. Each lane is inserted before its match refers to it.
        const QString laneId = QStringLiteral("l%1").arg(++n);
        l.id = laneId;
        l.organizationId = kOrg;
        l.venueId = QStringLiteral("v1");
        l.label = QString::number(n);
        l.createdAt = Timestamp::utc(0);
        l.updatedAt = Timestamp::utc(0);
        db.insert(l);
        repo.setMatchLane(m.id, laneId);
      }
    });
    pump();
    turnierresults::TurnierPresentationScreen screen(*c, kTid, true);
    screen.resize(1920, 1080);
    screen.show();
    turnierresults::TurnierLanesView lanes(*c, kTid);
    lanes.resize(1920, 1080);
    lanes.show();
    auto decided = [&] {
      int n = 0;
      for (const auto& k : lanes.cards()) n += k.decided;
      return n;
    };
    // Until the courts show their lane labels (the lanes arrive on their own stream).
    waitFor([&] {
      return screen.progressBar() && lanes.cards().size() >= 100 && lanes.cards()[0].lane != QStringLiteral("—");
    });
    // Searched afresh, since the pairing used for the standings now has a winner.
    std::optional<db::TournamentRoundMatch> next;
    for (const auto& m : repo.getRoundMatches(kTid))
      if (m.roundNo == 7 && m.teamBId && !m.winnerTeamId) {
        next = m;
        break;
      }
    pump();
    // Both views are noted before the write and both must change, so the slower one determines the
    // time.
    const QString before = screen.progressBar()->countText();
    const int decidedBefore = decided();
    clock.restart();
    repo.recordRoundResult(next->id, 13, 9);
    waitFor([&] { return screen.progressBar()->countText() != before && decided() == decidedBefore + 1; });
    clock.print("result on the live page and lanes", "< 100");
  }
  // The presentation and lanes views have gone out of scope by now, so they no longer react to
  // these results.
  playOpen();
  pump();

  // ---- a fireworks-and-confetti frame ----
  {
    // Premultiplied ARGB is the format QPainter blends into without converting each pixel.
    QImage frame(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    const int frames = 60;
    clock.restart();
    // Each frame moves on by 0.01: the fireworks run from 0.2 to 0.79 and the confetti from 0 to
    // 0.59, so the mean covers different stages.
    for (int i = 0; i < frames; ++i) {
      frame.fill(QColor(0x14, 0x10, 0x1F));
      QPainter p(&frame);
      turnierresults::paintFireworks(p, 0.2 + 0.01 * i, 1.0, frame.size());
      turnierresults::paintConfetti(p, 0.01 * i, frame.size());
    }
    clock.print("fireworks and confetti frame at 1920 x 1080", "< 8", frames);
  }

  // ---- the win/loss overview ----
  clock.restart();
  {
    turnierresults::WinLossGroupsScreen screen(*c, kTid);
    screen.resize(1100, 720);
    screen.show();
    waitFor([&] { return screen.shownGroups().size() >= 7; });
    // Printed inside the block, so closing the screen is not counted.
    clock.print("win/loss overview open", "< 200");
  }

  // ---- documents ----
  int delivered = 0;
  // Stands in for the real delivery: it counts the document and returns a finished future, so
  // nothing waits for a dialog. finish() is needed because a QPromise destroyed unfinished cancels
  // its future.
  PdfExportService::setDeliveryHandler([&](QWidget*, const PdfDelivery&) {
    ++delivered;
    QPromise<void> p;
    p.start();
    p.finish();
    return p.future();
  });
  QWidget host;
  // Held but not read, which keeps the round log provider in use across both exports. The pump
  // after it lets pending loading run before the clock starts.
  auto held = providers::turnierProviders(*c).turnierRoundLogProvider(kTid);
  pump();
  clock.restart();
  turnierresults::exportTurnierSummary(&host, *c, kTid);
  waitFor([&] { return delivered == 1; });
  clock.print("summary PDF (two photos a team)", "< 1000");
  clock.restart();
  turnierresults::exportTurnierHistory(&host, *c, kTid);
  // The counter is not reset between the exports, so the second document brings it to 2.
  waitFor([&] { return delivered == 2; });
  clock.print("history PDF", "< 2000");
  // The handler refers to the local counter, so it is removed before main returns.
  PdfExportService::setDeliveryHandler({});
  return 0;
}
