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
#include "core/providers/provider_container.h"
#include "core/providers/tournament_providers.h"
#include "core/providers/turnier_providers.h"
#include "core/settings/app_theme.h"
#include "core/settings/appearance_controllers.h"
#include "core/settings/list_filters_controller.h"
#include "core/settings/preference_store.h"
#include "core/settings/session_controllers.h"
#include "core/db/tables/venue_lanes.h"
#include "core/db/tables/venues.h"
#include "features/turnier_results/awards_ceremony.h"
#include "features/turnier_results/standings_views.h"
#include "features/turnier_results/turnier_lanes_view.h"
#include "features/turnier_results/turnier_presentation_screen.h"
#include "features/turnier_results/turnier_pdf.h"
#include "features/turnier_results/win_loss.h"
#include "l10n/app_localizations.h"
#include "shared/pdf/pdf_export_service.h"
#include "shared/style/app_style.h"
#include "support/stored_controllers.h"

using namespace kx;

namespace {

const QString& kOrg = db::AppDatabase::kDefaultOrganizationId;
const QString kTid = QStringLiteral("t1");

void pump() {
  for (int i = 0; i < 4; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents);
  // What views let go of earlier goes now, not inside the next measurement.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Sleeps between events like the application's loop, so the CPU time is the
// work's and not this loop's spinning; the timer wakes it to look again.
bool waitFor(const std::function<bool()>& done, int ms = 30000) {
  QElapsedTimer t;
  t.start();
  QTimer tick;
  tick.start(1);
  while (!done() && t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  return done();
}

// Wall and process CPU time since the last restart.
struct Stopwatch {
  QElapsedTimer wall;
  std::clock_t cpu = 0;
  void restart() {
    wall.restart();
    cpu = std::clock();
  }
  void print(const char* what, const char* target, double divide = 1) const {
    std::printf("%s: %.1f ms wall, %.1f ms CPU (target %s)\n", what, double(wall.nsecsElapsed()) / 1e6 / divide,
                1000.0 * double(std::clock() - cpu) / CLOCKS_PER_SEC / divide, target);
  }
};

QString photoText(int i) {
  QImage img(96, 96, QImage::Format_RGB32);
  img.fill(QColor::fromHsv(i % 360, 160, 200));
  QByteArray bytes;
  QBuffer b(&bytes);
  b.open(QIODevice::WriteOnly);
  img.save(&b, "JPEG", 80);
  return QString::fromLatin1(bytes.toBase64());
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
      if (i < 512) p.photoData = std::optional<QString>(photoText(i));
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
  t.teamSize = std::optional<int64_t>(2);
  t.createdAt = now;
  t.updatedAt = now;
  db.insert(t);
  auto& repo = providers::turnierProviders(*c).turnierRepositoryProvider();
  std::vector<TeamDraft> drafts;
  for (int i = 0; i < 256; ++i) {
    TeamDraft d;
    d.name = QStringLiteral("Team %1").arg(i + 1);
    d.playerIds = {players[2 * i], players[2 * i + 1]};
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
  for (int r = 2; r <= 7; ++r) {
    playOpen();
    repo.generateNextRound(kTid);
  }
  PreferenceStore::setShared(store);
  pump();

  // ---- a result in the standings ----
  turnierresults::TurnierStandingsView standingsView(*c, kTid);
  standingsView.resize(1100, 720);
  standingsView.show();
  waitFor([&] { return standingsView.table() && standingsView.table()->rowCount() == 256; });
  std::optional<db::TournamentRoundMatch> open;
  for (const auto& m : repo.getRoundMatches(kTid))
    if (m.roundNo == 7 && m.teamBId && !m.winnerTeamId) {
      open = m;
      break;
    }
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
    std::optional<db::TournamentRoundMatch> next;
    for (const auto& m : repo.getRoundMatches(kTid))
      if (m.roundNo == 7 && m.teamBId && !m.winnerTeamId) {
        next = m;
        break;
      }
    pump();
    const QString before = screen.progressBar()->countText();
    const int decidedBefore = decided();
    clock.restart();
    repo.recordRoundResult(next->id, 13, 9);
    waitFor([&] { return screen.progressBar()->countText() != before && decided() == decidedBefore + 1; });
    clock.print("result on the live page and lanes", "< 100");
  }
  playOpen();
  pump();

  // ---- a fireworks-and-confetti frame ----
  {
    QImage frame(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    const int frames = 60;
    clock.restart();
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
    clock.print("win/loss overview open", "< 200");
  }

  // ---- documents ----
  int delivered = 0;
  PdfExportService::setDeliveryHandler([&](QWidget*, const PdfDelivery&) {
    ++delivered;
    QPromise<void> p;
    p.start();
    p.finish();
    return p.future();
  });
  QWidget host;
  auto held = providers::turnierProviders(*c).turnierRoundLogProvider(kTid);
  pump();
  clock.restart();
  turnierresults::exportTurnierSummary(&host, *c, kTid);
  waitFor([&] { return delivered == 1; });
  clock.print("summary PDF (two photos a team)", "< 1000");
  clock.restart();
  turnierresults::exportTurnierHistory(&host, *c, kTid);
  waitFor([&] { return delivered == 2; });
  clock.print("history PDF", "< 2000");
  PdfExportService::setDeliveryHandler({});
  return 0;
}
