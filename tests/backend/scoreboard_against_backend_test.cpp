// Two installations of one club through the local gateway, each with its own
// database, preferences and scoreboard id: a display (role 5) on the running
// tournament and an administrator's control dialog. The display applies the
// sent settings and commands within its poll interval and moves one page per
// command; its heartbeat makes the dialog read the command as arrived; an aged
// row reads as offline; a completed tournament brings the closing ceremony.
// Only those who steer the scoreboards may store the settings.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QTemporaryDir>

#include "backend_fixture.h"
#include "club_accounts.h"
#include "core/db/tables/organizations.h"
#include "core/db/tables/tournaments.h"
#include "core/db/tables/users.h"
#include "core/providers/masterdata_providers.h"
#include "core/providers/provider_container.h"
#include "core/providers/scoreboard_providers.h"
#include "core/repositories/backend_client_access.h"
#include "core/repositories/organizations_repository.h"
#include "core/scoreboard/scoreboard_backend_reads.h"
#include "core/settings/app_theme.h"
#include "core/settings/preference_store.h"
#include "features/beamer/beamer_mode_screen.h"
#include "features/beamer/scoreboard_control_dialog.h"
#include "shared/presentation/scoreboard_status_indicator.h"
#include "shared/presentation/presentation_support.h"
#include "features/turnier_results/turnier_presentation_screen.h"
#include "l10n/app_localizations.h"
#include "shared/navigation/navigator.h"
#include "shared/style/app_style.h"
#include "shared/widgets/presentation_scaffold.h"
#include "support/event_loop.h"
#include "support/stored_controllers.h"

using namespace kx;
using namespace kx::test;

namespace {

// One installation: its own database, preferences, scoreboard id and signed-in client.
struct Installation {
  // Declared first and so destroyed last, after the container whose database and preferences file
  // lie in this directory.
  QTemporaryDir dir;
  std::shared_ptr<PreferenceStore> prefs;
  providers::ProviderContainer c;
  std::shared_ptr<providers::FixedSession> session = std::make_shared<providers::FixedSession>();
  // The status repository gets raw pointers to access and reads, so both have to live as long as
  // that repository is used.
  std::shared_ptr<BackendClientAccess> access;
  std::shared_ptr<BackendTableReader> reads;

  Installation(Account& account, const QString& org, int role, const QString& tournamentId) {
    prefs = std::make_shared<PreferenceStore>(dir.filePath(QStringLiteral("prefs.json")));
    // A local-only database receives nothing from the other installation. What the two learn of
    // each other has to pass through the backend.
    c.overrideDatabase(std::make_shared<db::AppDatabase>(db::AppDatabase::localOnly(dir.path())));
    c.overrideAuthService(session);
    overrideStoredControllers(c, prefs);
    access = std::make_shared<BackendClientAccess>(account.client.get());
    reads = std::make_shared<BackendTableReader>(account.client.get());
    providers::masterDataProviders(c).overrideBackendAccess(access);
    providers::scoreboardProviders(c).overrideScoreboardTableReader(reads);
    providers::scoreboardProviders(c).overrideScoreboardStatusRepository(
        std::make_shared<ScoreboardStatusRepository>(access.get(), prefs, reads.get()));
    // The overrides above are in place before the database is first asked for. The organization
    // goes in before the tournament, which names it, and both carry the ids that the caller chose.
    auto& db = c.databaseProvider();
    db::OrganizationsCompanion o;
    o.id = org;
    o.name = QStringLiteral("Scoreboard-Club");
    o.createdAt = Timestamp::utc(0);
    o.updatedAt = Timestamp::utc(0);
    db.insert(o);
    db::TournamentsCompanion t;  // as synchronisation brought it
    t.id = tournamentId;
    t.organizationId = org;
    t.name = QStringLiteral("Sommercup");
    t.startDate = Timestamp::utc(0);
    t.status = int64_t(2);
    t.type = int64_t(4);
    t.tournamentSystem = std::optional<int64_t>(1);
    t.rounds = std::optional<int64_t>(3);
    t.showOnScoreboard = std::optional<bool>(true);
    t.createdAt = Timestamp::utc(0);
    t.updatedAt = Timestamp::utc(0);
    db.insert(t);
    // The user is not stored in the local database but set on the fixed session. Its id is that of
    // the account's row in the backend's users table, and role has to be the number given to
    // addUserRow, or the app and the server would disagree about who is signed in.
    db::User u;
    u.id = account.rowId;
    u.username = account.email;
    u.email = account.email;
    u.role = role;
    u.organizationId = org;
    session->setUser(u);
    // Lets events queued by the set-up run before the test builds widgets on this container.
    drainEvents(10);
  }
};

TEST(ScoreboardAgainstBackend, TwoInstallationsSteerAndReportThroughTheGateway) {
  // The status texts compared further down are German, so the language is fixed here. Language and
  // transitions are process-wide and are put back at the end of the test.
  AppLocalizations::install(AppLocalizations::forLanguage(Language::de));
  applyAppTheme(buildAppTheme(Brightness::light, UiPlatform::material));
  nav::Navigator::setTransitionsEnabled(false);
  const QString org = makeOrg(QStringLiteral("Scoreboard-Club"));
  // One id is used for the backend row and for the row in both local databases, so all three mean
  // the same tournament.
  const QString tid = newId();
  LocalBackend::sql(QStringLiteral("INSERT INTO tournaments (id, organization_id, name, start_date, status, type, "
                                   "created_at, updated_at) VALUES ($1, $2, 'Sommercup', now(), 2, 4, now(), now())"),
                    {tid, org});
  Account admin = signUp(QStringLiteral("board-admin")), display = signUp(QStringLiteral("board-display")),
          player = signUp(QStringLiteral("board-player"));
  addUserRow(admin, org, 1);
  addUserRow(display, org, 5);
  addUserRow(player, org, 0, true);
  Installation tv(display, org, 5, tid), desk(admin, org, 1, tid);
  // Each repository was built on its own preference store. With equal ids the two installations
  // could not be told apart by device in the heartbeat rows.
  EXPECT_NE(providers::scoreboardProviders(tv.c).scoreboardStatusRepositoryProvider().deviceId(),
            providers::scoreboardProviders(desk.c).scoreboardStatusRepositoryProvider().deviceId());

  // The display polls every second.
  LocalBackend::sql(QStringLiteral("UPDATE organizations SET scoreboard_config = $1 WHERE id = $2"),
                    {QStringLiteral(R"({"pollSeconds":1})"), org});
  beamer::BeamerModeScreen screen(tv.c, tid);
  screen.setAttribute(Qt::WA_DontShowOnScreen);
  screen.resize(1100, 720);
  screen.show();
  // Shows that the display has read its settings from the backend. The five-second waits below
  // rest on this interval: at one poll a second they leave room for several.
  ASSERT_TRUE(waitUntil([&] { return screen.pollSeconds() == 1; }, 15000));
  EXPECT_EQ(screen.view(), beamer::BeamerModeScreen::View::turnier);
  // The cast gives null if the screen hosts something else, and the next line then stops the test
  // before frame is fetched.
  auto* presentation = qobject_cast<turnierresults::TurnierPresentationScreen*>(screen.hosted());
  ASSERT_TRUE(presentation);
  PresentationScaffold* frame = presentation->frame();
  const int pages = int(frame->pageIds().size());
  // With one page a move could not be seen, and with two a command applied three times would end
  // where a single one does. From page 0 of three, one move ends on 1 and two moves on 2.
  ASSERT_GE(pages, 3);

  QWidget window;
  window.setAttribute(Qt::WA_DontShowOnScreen);
  window.resize(1100, 720);
  window.show();
  auto* dialog = new beamer::ScoreboardControlDialog(desk.c, &window);
  dialog->openOver(&window);
  drainEvents(10);
  // A text size.
  const int fontIndex = dialog->dropOf("fontScale")->findData(2.0);
  dialog->dropOf("fontScale")->setCurrentIndex(fontIndex);
  // QComboBox emits activated for a choice made by the user, not for setCurrentIndex, so the test
  // emits it to let the dialog take the new value.
  emit dialog->dropOf("fontScale")->activated(fontIndex);
  dialog->send();
  ASSERT_TRUE(waitUntil([&] { return !dialog->sending(); }, 15000));
  // Read from the display's container while the dialog wrote through the desk's, so the value has
  // made the whole way through the backend.
  ASSERT_TRUE(waitUntil([&] { return presentation::currentScoreboardConfig(tv.c).fontScale == 2.0; }, 5000))
      << "applied within the poll interval";

  // "Weiter": exactly one page.
  const int before = frame->currentIndex();
  dialog->remoteButton("next")->click();
  ASSERT_TRUE(waitUntil([&] { return !dialog->sending(); }, 15000));
  // The modulo covers the wrap from the last page to the first: with three pages and before at 2,
  // the expected page is 0.
  ASSERT_TRUE(waitUntil([&] { return frame->currentIndex() == (before + 1) % pages; }, 5000));
  // Three polls answered (status and settings each), besides the timer's.
  int polled = 0;
  const auto counting = QObject::connect(&screen, &beamer::BeamerModeScreen::polled, [&] { ++polled; });
  for (int i = 0; i < 3; ++i) {
    // This before counts poll answers and hides the outer one, which holds the page index and is
    // used again after the loop.
    const int before = polled;
    screen.refreshNow();
    // A refresh brings two answers, so the count has to rise by at least 2. Answers to the timer's
    // own polls count too, hence >= and not ==.
    ASSERT_TRUE(waitUntil([&] { return polled >= before + 2; }));
    drainEvents();
  }
  // The lambda writes to polled, a local that is destroyed before screen, so the connection must
  // not outlast the counting.
  QObject::disconnect(counting);
  EXPECT_EQ(frame->currentIndex(), (before + 1) % pages) << "one page per command, whatever the polls";
  // Its heartbeat after the command reaches the dialog.
  auto* status = dialog->statusIndicator();
  // The display reports in its own time, so the indicator is refreshed on each check until the row
  // shows the command. The number is 1 because sending the text size took none and "next" was the
  // first command.
  ASSERT_TRUE(waitUntil(
      [&] {
        status->refresh();
        return status->commandText() == QStringLiteral("Tafel aktuell (Befehl Nr. 1)");
      },
      10000))
      << status->statusText().toStdString() << " / " << status->commandText().toStdString();

  // A scene goes to the stored document without a command.
  dialog->persistScenes({ScoreboardScene{QStringLiteral("Abend"), ScoreboardConfig::defaults()}});
  ASSERT_TRUE(waitUntil([&] { return !dialog->sending(); }, 15000));
  ASSERT_TRUE(waitUntil([&] { return presentation::currentScoreboardConfig(tv.c).scenes.size() == 1; }, 5000));
  // The stored document has changed but its command number is still 1. The display therefore has
  // no new command to carry out and stays on its page.
  EXPECT_EQ(presentation::currentScoreboardConfig(tv.c).actionSeq, 1);
  EXPECT_EQ(frame->currentIndex(), (before + 1) % pages);

  // Aged past 40 s: no scoreboard.
  screen.hide();
  // There is no WHERE clause, so all heartbeat rows are aged, to one second past the limit. A new
  // heartbeat would write a fresh last_seen and undo this, which is why the screen is hidden for
  // this step and shown again after it.
  LocalBackend::sql(QStringLiteral("UPDATE scoreboard_heartbeats SET last_seen = now() - interval '41 seconds'"));
  status->refresh();
  ASSERT_TRUE(waitUntil([&] { return status->statusText() == QStringLiteral("Keine Tafel verbunden"); }, 10000))
      << status->statusText().toStdString();
  screen.show();

  // Completed in the backend: the closing ceremony.
  LocalBackend::sql(QStringLiteral("UPDATE tournaments SET status = 4 WHERE id = $1"), {tid});
  // The test changes the backend's row alone; the local rows were inserted with status 2. The
  // display has to learn of the completion from the backend. frame is not used from here on, since
  // the view that hosted it has been replaced.
  ASSERT_TRUE(waitUntil([&] { return screen.view() == beamer::BeamerModeScreen::View::closing; }, 10000));

  // Only those who steer the scoreboards store the settings.
  const QString storedText =
      LocalBackend::sqlValue(QStringLiteral("SELECT scoreboard_config FROM organizations WHERE id = $1"), {org});
  // A plain member and the display account itself both try the two ways of storing: replacing the
  // whole document and merging into it.
  for (Account* who : {&player, &display}) {
    auto r = rpc(*who, QStringLiteral("set_organization_scoreboard_config"), Json{{"p_config", "{}"}});
    ASSERT_TRUE(r.error);
    EXPECT_EQ(r.error->message(), "not_authorized");
    r = rpc(*who, QStringLiteral("merge_organization_scoreboard_config"), Json{{"p_base", "{}"}, {"p_config", "{}"}});
    ASSERT_TRUE(r.error);
    EXPECT_EQ(r.error->message(), "not_authorized");
  }
  // The refusals alone would not show that nothing was written, so the stored text is compared
  // with the one read before the attempts.
  EXPECT_EQ(LocalBackend::sqlValue(QStringLiteral("SELECT scoreboard_config FROM organizations WHERE id = $1"), {org}),
            storedText);
  // Another club's administrator reads none of these heartbeats.
  TwoClubs other;
  // The request itself is allowed. The foreign rows are missing from its answer, which is an empty
  // list and not an error.
  auto seen = await([&](backend::BackendCallback cb) {
    other.adminA.client->from(QStringLiteral("scoreboard_heartbeats")).select(QStringLiteral("device_id")).get(cb);
  });
  EXPECT_EQ(seen.json(), Json::array());
  // The dialog is closed and its pending events run while window and the desk's container still
  // exist.
  dialog->finish(QVariant());
  drainEvents();
  nav::Navigator::setTransitionsEnabled(true);
  AppLocalizations::uninstall();
}

}  // namespace

// Two controllers who send before either hears of the other's write, from
// the same stored document: both settings, both scenes and both commands
// stand, the second command numbered above the first; a scene one of them
// removes goes, the other's stays.
TEST(ScoreboardAgainstBackend, TwoControllersWithinOneRoundTripKeepEachOthersChanges) {
  const QString org = makeOrg(QStringLiteral("Zwei-Pulte-Club"));
  Account admin = signUp(QStringLiteral("desk-admin")), director = signUp(QStringLiteral("desk-director"));
  addUserRow(admin, org, 1);
  addUserRow(director, org, 2);
  // These tournament ids exist in the local databases alone, which is enough here: the test
  // touches nothing but the organization's settings.
  Installation one(admin, org, 1, newId()), two(director, org, 2, newId());
  const ScoreboardConfig base = ScoreboardConfig::defaults();
  // The backend must hold exactly the document that both controllers pass as their base below.
  LocalBackend::sql(QStringLiteral("UPDATE organizations SET scoreboard_config = $1 WHERE id = $2"),
                    {base.toJson(), org});
  // Reads the column by SQL and not through either client, so neither installation's cached state
  // can colour the result.
  auto stored = [&] {
    return ScoreboardConfig::parse(
        LocalBackend::sqlValue(QStringLiteral("SELECT scoreboard_config FROM organizations WHERE id = $1"), {org}));
  };
  // The explicit return type keeps this a reference; with plain deduction the lambda would try to
  // return a copy of the repository.
  auto repo = [](Installation& i) -> OrganizationsRepository& {
    return providers::masterDataProviders(i.c).organizationsRepositoryProvider();
  };
  // The two documents change different settings, fontScale here and showClock below, but both
  // claim command number 1 and both add a scene to the same empty place.
  const ScoreboardConfig mine =
      base.copyWith({.fontScale = 2.0,
                     .action = QStringLiteral("next"),
                     .actionSeq = 1,
                     .scenes = std::vector<ScoreboardScene>{{QStringLiteral("Abend"), base}}});
  const ScoreboardConfig theirs =
      base.copyWith({.showClock = false,
                     .action = QStringLiteral("prev"),
                     .actionSeq = 1,
                     .scenes = std::vector<ScoreboardScene>{{QStringLiteral("Mittag"), base}}});
  // Both calls are made before the event loop runs again, so neither controller can have seen the
  // other's result. The second argument is the document the change started from; it lets the merge
  // tell a changed value from one merely carried along.
  auto first = repo(one).setScoreboardConfig(mine.toJson(), base.toJson());
  auto second = repo(two).setScoreboardConfig(theirs.toJson(), base.toJson());
  ASSERT_TRUE(waitUntil([&] { return first.isFinished() && second.isFinished(); }, 15000));
  // The future has already finished, so this does not block; it rethrows an exception the write
  // ended with.
  EXPECT_NO_THROW(first.waitForFinished());
  EXPECT_NO_THROW(second.waitForFinished());
  ScoreboardConfig now = stored();
  EXPECT_EQ(now.fontScale, 2.0);
  EXPECT_FALSE(now.showClock);
  QStringList names;
  for (const auto& scene : now.scenes) names << scene.name;
  // Either write may arrive first and the order of the merged scenes may follow from that, so the
  // names are sorted before the comparison.
  names.sort();
  EXPECT_EQ(names, (QStringList{"Abend", "Mittag"}));
  // Both sent 1. The first to arrive keeps it and the other is raised to 2, so a display that has
  // carried out command 1 still sees a new one.
  EXPECT_EQ(now.actionSeq, 2) << "no command number twice";
  // Which command ends up stored depends on which write came last, so both are accepted.
  EXPECT_TRUE(now.action == QLatin1String("next") || now.action == QLatin1String("prev"));
  EXPECT_TRUE(now.rotatePanel) << "what neither changed stays";

  // The first removes his scene from what he knew: the other's stays, and so
  // do the settings and the command number.
  auto removed =
      repo(one).setScoreboardConfig(mine.copyWith({.scenes = std::vector<ScoreboardScene>{}}).toJson(), mine.toJson());
  ASSERT_TRUE(waitUntil([&] { return removed.isFinished(); }, 15000));
  EXPECT_NO_THROW(removed.waitForFinished());
  now = stored();
  // The base of this write was mine, which held "Abend" and knew nothing of "Mittag". A scene in
  // the base but not in the new document is removed; one in neither is left alone.
  ASSERT_EQ(now.scenes.size(), 1u);
  EXPECT_EQ(now.scenes.front().name, QStringLiteral("Mittag"));
  EXPECT_FALSE(now.showClock);
  // The document sent still says 1, as did its base. That counts as unchanged, so the stored 2 is
  // not set back.
  EXPECT_EQ(now.actionSeq, 2);
}
