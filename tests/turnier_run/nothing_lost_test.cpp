// The whole program as main() starts it, in its own window: a result entered
// while the weather service accepts the connection and never answers is in
// the file at once, the quit says what is still on its way, and after the
// quit and a new start the result is there.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "core/db/app_database.h"
#include "core/db/tables/tournament_round_matches.h"
#include "core/db/tables/tournaments.h"
#include "core/db/tables/users.h"
#include "core/providers/auth_session.h"
#include "core/providers/turnier_providers.h"
#include "core/settings/preference_store.h"
#include "core/sync/sync_config.h"
#include "core/util/pending_work.h"
#include "core/weather/weather_service.h"
#include "wiring/account_registration.h"
#include "wiring/home_registration.h"
#include "features/home/home_shell.h"
#include "features/shell/desktop_window.h"
#include "features/shell/kugelix_app.h"
#include "features/shell/startup.h"
#include "features/turnier_run/round_result_dialog.h"
#include "services/loopback_http_server.h"
#include "shared/widgets/app_dialog.h"
#include "support/event_loop.h"
#include "support/session_gate_auth.h"
#include "support/test_outputs.h"
#include "support/app_start.h"
#include "walkthrough/app_session.h"

namespace kx {
namespace {

using test::waitUntil;

// Starts the program with its own window and a weather server on the local machine that takes
// requests without answering, then enters a result, quits and reads the file again. SetUp points
// the weather address at that server before the start, because the program reads its settings from
// there, and writes the rows once the database is open. The test follows one score from the keys
// typed into the dialog to the stored match and then to a second database on the same directory.
// It runs once for each window size, each time with its own directory and program.
struct NothingLostResults : ::testing::TestWithParam<QSize> {
  QTemporaryDir dir;
  test::LoopbackHttpServer weather;
  providers::FixedSession session;
  // Members are destroyed in reverse order, so the runtime goes first and the session, the weather
  // server and the directory it works with outlast it.
  std::unique_ptr<shell::AppRuntime> rt;
  const QString org = db::AppDatabase::kDefaultOrganizationId;
  const QString tid = QStringLiteral("t-weather");

  void SetUp() override {
    test::prepareAppStart();  // a backend nobody answers: the local database serves
    weather.stall();          // accepts, reads the request, never answers
    auto prefs = std::make_shared<PreferenceStore>(dir.filePath(QStringLiteral("prefs.json")));
    // The server's address is known only at run time, so it goes into the preferences before the
    // program starts with them.
    prefs->setString(kWeatherUrlKey, weather.baseUrl().toString());
    db::User u;
    u.id = QStringLiteral("u-admin");
    u.username = QStringLiteral("mara");
    u.email = QStringLiteral("mara@club.test");
    u.role = 1;
    u.organizationId = org;
    session.setUser(u);
    rt = shell::AppRuntime::start({prefs, dir.path(), true, std::make_shared<test::SessionGateAuth>(session)});
    rt->window().resize(GetParam());
    u.createdAt = u.updatedAt = Timestamp::utc(0);
    // The user is in the session before the start, but his row can only be written afterwards,
    // when the runtime has a database.
    db().insertRow(u);
    seed();
    ASSERT_NE(walk::reachHome(*rt), nullptr);
  }
  void TearDown() override {
    // The pointer is empty if SetUp ended before the program was started.
    if (rt) walk::stopApplication(rt);
    // Both settings belong to the process and not to the runtime, so they are put back here and do
    // not reach the next test.
    sync::SyncConfig::setBuildSettingsForTests(std::nullopt);
    WeatherServiceConfig::clearRunSettings();
  }

  db::AppDatabase& db() { return rt->providers().databaseProvider(); }

  // A running tournament at a venue with coordinates, two teams and their open match.
  void seed() {
    auto& d = db();
    const QString epoch = Timestamp::utc(0).toStorageText();  // as the program stores its times
    // The coordinates reappear in the weather request, which the test checks as latitude 48.1 and
    // longitude 11.6.
    d.execute(QStringLiteral("INSERT INTO venues (id, name, latitude, longitude, created_at, updated_at) "
                             "VALUES ('v1', 'Boulodrome', 48.1, 11.6, ?1, ?1)"),
              {epoch});
    db::TournamentsCompanion t;
    t.id = tid;
    t.organizationId = org;
    t.name = QStringLiteral("Sommercup");
    t.startDate = Timestamp::utc(0);
    t.status = int64_t(2);
    t.type = int64_t(4);
    t.tournamentSystem = std::optional<int64_t>(0);
    t.teamSize = std::optional<int64_t>(1);
    t.rounds = std::optional<int64_t>(3);
    t.venueId = std::optional<QString>(QStringLiteral("v1"));
    t.createdAt = t.updatedAt = Timestamp::utc(0);
    d.insert(t);
    auto& repo = providers::turnierProviders(rt->providers()).turnierRepositoryProvider();
    std::vector<TeamDraft> drafts;
    for (const char* name : {"Anna", "Bert"}) {
      // The name serves as both id and first name, which is why the draft below can use it as the
      // player's id.
      d.execute(QStringLiteral("INSERT INTO players (id, organization_id, first_name, last_name, created_at, "
                               "updated_at) VALUES (?1, ?2, ?1, 'Kugel', ?3, ?3)"),
                {QString::fromLatin1(name), org, epoch});
      TeamDraft team;
      team.name = QString::fromLatin1(name);
      team.playerIds = {QString::fromLatin1(name)};
      drafts.push_back(team);
    }
    repo.createTurnierTeams(Timestamp::utc(0), org, drafts, tid);
    // The teams are read back because their ids are given when they are created and the match has
    // to refer to them.
    const auto teams = repo.getTeams(tid);
    db::TournamentRoundMatchesCompanion m;
    m.id = QStringLiteral("m1");
    m.organizationId = org;
    m.tournamentId = tid;
    m.roundNo = int64_t(1);
    // The scores are left unset, so the match is open and storedScore() finds nothing until the
    // result is saved.
    m.teamAId = std::optional<QString>(teams.at(0).id);
    m.teamBId = std::optional<QString>(teams.at(1).id);
    m.createdAt = m.updatedAt = Timestamp::utc(0);
    d.insert(m);
  }

  // The database is a parameter so that the same reading serves the running program and the
  // database opened after the quit. A match without both scores counts as having none.
  static std::optional<std::pair<int64_t, int64_t>> storedScore(db::AppDatabase& d) {
    const auto m = d.byId<db::TournamentRoundMatch>(QStringLiteral("m1"));
    if (!m || !m->scoreA || !m->scoreB) return std::nullopt;
    return std::make_pair(*m->scoreA, *m->scoreB);
  }
};

TEST_P(NothingLostResults, AQuitWhileTheWeatherHangsKeepsTheResult) {
  const auto match = *db().byId<db::TournamentRoundMatch>(QStringLiteral("m1"));
  turnierrun::RoundMatchResultDialog::show(&rt->window(), rt->providers(), true, match, QStringLiteral("Anna"),
                                           QStringLiteral("Bert"));
  turnierrun::RoundMatchResultDialog* entry = nullptr;
  ASSERT_TRUE(waitUntil(
      [&] { return (entry = rt->window().findChild<turnierrun::RoundMatchResultDialog*>()) && entry->isVisible(); }));
  // 13:7 as a director types it, then "Speichern".
  for (int key : {Qt::Key_1, Qt::Key_3, Qt::Key_Tab, Qt::Key_7}) QTest::keyClick(entry, Qt::Key(key));
  test::drainEvents();
  // The dialog may be deleted as it closes. The QPointer turns null then, while the plain pointer
  // would dangle in the wait below.
  QPointer<turnierrun::RoundMatchResultDialog> open(entry);
  auto* save = entry->findChild<QPushButton*>(QStringLiteral("saveResult"));
  ASSERT_NE(save, nullptr);
  save->click();
  // Stored and closed at once, the weather still asked for and never answered.
  ASSERT_TRUE(waitUntil([&] { return !open || !open->isVisible(); }));
  // The score is checked while the weather request still hangs, so saving cannot have waited for
  // the answer.
  EXPECT_EQ(storedScore(db()), std::make_optional(std::make_pair<int64_t, int64_t>(13, 7)));
  ASSERT_TRUE(waitUntil([&] { return weather.requests().size() == 1; }));
  EXPECT_TRUE(weather.requestLine().startsWith("GET /v1/forecast?latitude=48.1&longitude=11.6"));
  // This is the unfinished work that the quit dialog has to name.
  EXPECT_GT(PendingWork::instance().count(PendingKind::weather), 0);

  // The quit says what it would cut short; the member quits anyway.
  bool destroyed = false;
  // The hook is set before close(), or the window could be gone before anyone notes it.
  rt->window().setDestroyHook([&] { destroyed = true; });
  rt->window().close();
  AppDialog* quit = nullptr;
  ASSERT_TRUE(waitUntil([&] {
    quit = AppDialog::current();
    // The name is compared too, since another dialog could be the current one.
    return quit && quit->objectName() == QLatin1String("quitDialog") && quit->isVisible();
  }));
  auto* label = quit->findChild<QLabel*>(QStringLiteral("DialogMessage"));
  // Without the label the text is empty, and the check below fails instead of reading through a
  // null pointer.
  const QString message = label ? label->text() : QString();
  EXPECT_TRUE(message.contains(QStringLiteral("Die Ergebnisse sind gespeichert; das Wetter dazu wird noch abgefragt")))
      << message.toStdString();
  kx::testing::saveScreenshot(&rt->window(), QStringLiteral("QuitDialog"), false);
  QPushButton* yes = quit->findChild<QPushButton*>(QStringLiteral("quitButton"));
  ASSERT_NE(yes, nullptr);
  yes->click();
  // The window goes although the weather has not answered: after the member's yes the quit does
  // not wait for the service.
  ASSERT_TRUE(waitUntil([&] { return destroyed; }));
  // The program is stopped before the directory is opened again, so the second database can only
  // know what reached the file.
  walk::stopApplication(rt);

  // A new start reads the result from the file.
  db::AppDatabase again(db::AppDatabase::directSync(dir.path()));
  EXPECT_EQ(storedScore(again), std::make_optional(std::make_pair<int64_t, int64_t>(13, 7)));
}

INSTANTIATE_TEST_SUITE_P(Sizes, NothingLostResults, ::testing::Values(QSize(800, 540), QSize(1280, 800)),
                         [](const ::testing::TestParamInfo<QSize>& info) {
                           // The sizes become test names such as 800x540; GoogleTest allows only
                           // letters, digits and underscores in them.
                           return std::to_string(info.param.width()) + "x" + std::to_string(info.param.height());
                         });

}  // namespace
}  // namespace kx
