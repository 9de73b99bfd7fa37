// The scoreboard display on a large Swiss tournament (256 teams of two
// players, 7 rounds): one poll tick of a display polling every second (the
// backend's answer, the re-read and the redraw), parsing a settings document
// with a 256 px logo in it and in each of its 20 scenes, and the control
// dialog's change count per keystroke. Prints each in ms.
#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <cstdio>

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
#include "l10n/app_localizations.h"
#include "masterdata/fake_backend.h"
#include "shared/style/app_style.h"
#include "support/stored_controllers.h"

using namespace kx;

namespace {

const QString& kOrg = db::AppDatabase::kDefaultOrganizationId;
const QString kTid = QStringLiteral("t1");

void pump() {
  for (int i = 0; i < 4; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents);
}

bool waitFor(const std::function<bool()>& done, int ms = 30000) {
  QElapsedTimer t;
  t.start();
  while (!done() && t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
  return done();
}

QString photoText(int i) {
  QImage img(96, 96, QImage::Format_RGB32);
  img.fill(QColor::fromHsv(i % 360, 160, 200));
  QByteArray bytes;
  QBuffer b(&bytes);
  b.open(QIODevice::WriteOnly);
  img.save(&b, "JPEG", 80);
  return QString::fromLatin1(bytes.toBase64());
}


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
    worst = 0, total = 0;
    for (int i = 0; i < ticks; ++i) {
      reads->config = QStringLiteral(R"({"pollSeconds":1,"action":"next","actionSeq":%1})").arg(i + 1);
      QElapsedTimer t;
      t.start();
      screen.refreshNow();
      pump();
      screen.repaint();
      const double ms = t.nsecsElapsed() / 1e6;
      worst = std::max(worst, ms);
      total += ms;
    }
    std::printf("display tick with a new command (next page): %.1f ms mean, %.1f ms worst (target < 100)\n",
                total / ticks, worst);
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
  ScoreboardConfig doc = ScoreboardConfig::defaults().copyWith({.sponsorText = QStringLiteral("Bäckerei Huber\nMetzgerei"),
                                                                .sponsorLogo = logoText});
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
