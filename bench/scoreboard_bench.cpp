// The scoreboard display on a large Swiss tournament (256 teams of two
// players, 7 rounds): one poll tick of a display polling every second (the
// backend's answer, the re-read and the redraw), parsing a settings document
// with a 256 px logo in it and in each of its 20 scenes, and the control
// dialog's change count per keystroke. Prints each in ms.
#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <cstdio>
#include <sys/resource.h>

#include "core/db/tables/players.h"
#include "core/db/tables/tournaments.h"
#include "core/photos/player_photo_storage.h"
#include "core/providers/masterdata_providers.h"
#include "core/providers/provider_container.h"
#include "core/providers/scoreboard_providers.h"
#include "core/providers/turnier_providers.h"
#include "core/scoreboard/scoreboard_backend_reads.h"
#include "core/settings/app_theme.h"
#include "core/settings/preference_store.h"
#include "features/beamer/beamer_mode_screen.h"
#include "features/beamer/scoreboard_control_logic.h"
#include "features/turnier_results/turnier_presentation_screen.h"
#include "shared/widgets/presentation_scaffold.h"
#include "l10n/app_localizations.h"
#include "masterdata/fake_backend.h"
#include "shared/style/app_style.h"
#include "support/profile_window.h"
#include "support/scratch_temp.h"
#include "support/swiss_fixture.h"

using namespace kx;

namespace {

const QString& kTid = bench::swissId();
using bench::pump;
using bench::waitFor;

// Answers every read at once: the running status and the club's settings.
class InstantReads : public TableReader {
 public:
  QString config = QStringLiteral("{}");
  void read(const TableRead& r, Done done) override {
    if (r.table == QLatin1String("tournaments")) return done(Json::array({Json{{"status", 2}}}), nullptr);
    done(Json::array({Json{{"scoreboard_config", config.toStdString()}}}), nullptr);
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  bench::SwissClub club;
  auto& c = club.c;
  auto& session = club.session;
  db::User u = club.admin;
  PreferenceStore::setShared(club.store);
  pump();

  // ---- one tick of a display polling every second ----
  auto backend = std::make_shared<test::FakeBackend>();
  auto reads = std::make_shared<InstantReads>();
  providers::masterDataProviders(*c).overrideBackendAccess(backend);
  providers::scoreboardProviders(*c).overrideScoreboardTableReader(reads);
  reads->config = QStringLiteral(R"({"pollSeconds":1})");
  u.role = 5;
  session->setUser(u);
  {
    beamer::BeamerModeScreen screen(*c, kTid);
    screen.resize(1920, 1080);
    screen.show();
    waitFor([&] { return screen.view() == beamer::BeamerModeScreen::View::turnier; });
    for (int i = 0; i < 3; ++i) pump();
    double worst = 0, total = 0;
    const int ticks = 10;
    for (int i = 0; i < ticks; ++i) {
      QElapsedTimer t;
      t.start();
      screen.refreshNow();
      pump();
      screen.repaint();
      const double ms = t.nsecsElapsed() / 1e6;
      worst = std::max(worst, ms);
      total += ms;
    }
    std::printf("display tick (poll, re-read, redraw at 1920x1080): %.1f ms mean, %.1f ms worst (target < 100)\n",
                total / ticks, worst);
    const auto cpuMs = [] {
      rusage r{};
      getrusage(RUSAGE_SELF, &r);
      return (r.ru_utime.tv_sec + r.ru_stime.tv_sec) * 1e3 + (r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e3;
    };
    worst = 0, total = 0;
    double worstCpu = 0;
    QString each;
    // Each command tick is a profile window of its own (KX_PERF_WINDOW=n: the n-th).
    for (int i = 0; i < ticks; ++i) {
      reads->config = QStringLiteral(R"({"pollSeconds":1,"action":"next","actionSeq":%1})").arg(i + 1);
      const double cpu0 = cpuMs();
      QElapsedTimer t;
      t.start();
      {
        const bench::ProfileWindow profiled;
        screen.refreshNow();
        pump();
        screen.repaint();
      }
      const double ms = t.nsecsElapsed() / 1e6;
      const double cpu = cpuMs() - cpu0;
      worstCpu = std::max(worstCpu, cpu);
      worst = std::max(worst, ms);
      total += ms;
      const auto* shown = qobject_cast<turnierresults::TurnierPresentationScreen*>(screen.hosted());
      each += QStringLiteral(" %1/%2 (%3)")
                  .arg(ms, 0, 'f', 1)
                  .arg(cpu, 0, 'f', 0)
                  .arg(shown ? shown->frame()->currentPageId().value_or(QString()) : QString());
    }
    std::printf(
        "display tick with a new command (next page): %.1f ms mean, %.1f ms worst (target < 100); "
        "CPU %.1f ms worst; each (wall/CPU ms, page shown):%s\n",
        total / ticks, worst, worstCpu, qPrintable(each));
    // At rest between changes: the share of one core the screen takes while
    // nothing changes (polls answer with the same status).
    for (int i = 0; i < 3; ++i) pump();
    QElapsedTimer wall;
    const double cpu0 = cpuMs();
    wall.start();
    QEventLoop rest;
    QTimer::singleShot(3000, &rest, &QEventLoop::quit);
    rest.exec();
    std::printf("at rest (3 s, polls every second): %.1f %% of one core (target < 5)\n",
                100.0 * (cpuMs() - cpu0) / double(wall.elapsed()));
  }

  // ---- parsing a document with a logo in it and in 20 scenes ----
  QImage logo(256, 128, QImage::Format_RGB32);
  {
    QPainter p(&logo);
    for (int y = 0; y < 128; y += 8)
      for (int x = 0; x < 256; x += 8) p.fillRect(x, y, 8, 8, QColor((x * 7) % 255, (y * 5) % 255, (x + y) % 255));
  }
  QByteArray png;
  QBuffer buf(&png);
  buf.open(QIODevice::WriteOnly);
  logo.save(&buf, "PNG");
  const QString logoText = encodePlayerPhotoBytes(png).value_or(QString());
  ScoreboardConfig doc = ScoreboardConfig::defaults().copyWith(
      {.sponsorText = QStringLiteral("Bäckerei Huber\nMetzgerei"), .sponsorLogo = logoText});
  std::vector<ScoreboardScene> scenes;
  for (int i = 0; i < 20; ++i) scenes.push_back({QStringLiteral("Szene %1").arg(i), doc.copyWith({.fontScale = 1.5})});
  doc = doc.copyWith({.scenes = scenes});
  const QString text = doc.toJson();
  {
    const int runs = 20;
    QElapsedTimer t;
    t.start();
    size_t check = 0;
    for (int i = 0; i < runs; ++i) check += ScoreboardConfig::parse(text).scenes.size();
    std::printf("parsing a %lld kB document (logo in it and in 20 scenes): %.2f ms (target < 10) [%zu]\n",
                (long long)(text.size() / 1024), t.nsecsElapsed() / 1e6 / runs, check);
  }

  // ---- the dialog's change count per keystroke ----
  {
    const ScoreboardConfig draft = doc.copyWith({.showClock = false});
    const int runs = 200;
    QElapsedTimer t;
    t.start();
    qsizetype check = 0;
    for (int i = 0; i < runs; ++i)
      check += beamer::changedKeys(doc, draft, QStringLiteral("Bäckerei Huber\nMetzgerei") + QString::number(i)).size();
    std::printf("change count per keystroke: %.3f ms (target < 2) [%lld]\n", t.nsecsElapsed() / 1e6 / runs,
                (long long)check);
  }
  PreferenceStore::setShared(nullptr);
  return 0;
}
