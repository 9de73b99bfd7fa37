// Pictures of the scoreboard screens, light and dark, in both sizes (the mode
// screen also at 1920 × 1080): the waiting screen, the mode screen with its
// offline badge, the control dialog as a panel with its sections open and as
// a sheet, and the scene name prompt.
#include <QLineEdit>

#include "core/providers/masterdata_providers.h"
#include "core/providers/scoreboard_providers.h"
#include "features/beamer/beamer_mode_screen.h"
#include "features/beamer/beamer_waiting_screen.h"
#include "features/beamer/scoreboard_control_dialog.h"
#include "scoreboard_fixture.h"
#include "shared/navigation/navigator.h"
#include "turnier_run/run_fixture.h"

namespace kx::test {
namespace {

// The base is set up first and torn down last, so everything replaced here lies within its
// lifetime. Store, transitions and theme are global and are put back in TearDown().
struct Shots : RunFixture {
  std::shared_ptr<TableBackend> backend = std::make_shared<TableBackend>();
  void SetUp() override {
    RunFixture::SetUp();
    // Without transitions a picture shows the finished screen and not a moment of the animation.
    nav::Navigator::setTransitionsEnabled(false);
    PreferenceStore::setShared(store);
    // One backend serves both overrides, so filling or clearing its rows steers what a screen can
    // read.
    providers::masterDataProviders(*c).overrideBackendAccess(backend);
    providers::scoreboardProviders(*c).overrideScoreboardTableReader(backend);
    // Any time shown on a screen is then the same in every run.
    Clock::setInstance(std::make_shared<FixedClock>(*Timestamp::parseIso(u"2026-12-16T14:05:30")));
  }
  void TearDown() override {
    PreferenceStore::setShared(nullptr);
    nav::Navigator::setTransitionsEnabled(true);
    applyAppTheme(buildAppTheme(Brightness::light, UiPlatform::material));
    RunFixture::TearDown();
  }
  void theme(bool dark) {
    applyAppTheme(buildAppTheme(dark ? Brightness::dark : Brightness::light, UiPlatform::material));
  }
};

TEST_F(Shots, WaitingAndModeScreens) {
  signIn(5);
  addTournament(1, 3, 0, 1, 1);
  for (bool dark : {false, true}) {
    theme(dark);
    for (QSize size : {QSize(1100, 720), QSize(800, 540), QSize(1920, 1080)}) {
      // With no rows each table read fails, so the waiting view has to come from the local
      // tournament.
      backend->rows.clear();
      auto s = std::make_unique<beamer::BeamerModeScreen>(*c, tid);
      s->setAttribute(Qt::WA_DontShowOnScreen);
      s->resize(size);
      s->show();
      drainEvents(20);
      ASSERT_EQ(s->view(), beamer::BeamerModeScreen::View::waiting);
      // hosted() gives the inner screen alone, so the two smaller sizes yield one picture without
      // the surrounding mode screen.
      if (size.width() < 1920) testing::saveScreenshot(s->hosted(), "BeamerWaitingScreen", dark);
      testing::saveScreenshot(s.get(), "BeamerModeScreen", dark);
    }
  }
  db::TournamentsCompanion run;
  // Only the status is set in the companion, and the backend rows below carry the same number.
  run.status = int64_t(2);
  updateTournament(run);
  addTeams(4);
  for (bool dark : {false, true}) {
    theme(dark);
    for (QSize size : {QSize(1100, 720), QSize(800, 540), QSize(1920, 1080)}) {
      // The screen first needs a read that succeeds. The rows are then cleared and read again, so
      // the badge comes from a failure after a good start. They are filled anew in each round,
      // because the round before left them empty.
      backend->rows.insert("tournaments", Json::array({Json{{"status", 2}}}));
      backend->rows.insert("organizations", Json::array({Json{{"scoreboard_config", ""}}}));
      auto s = std::make_unique<beamer::BeamerModeScreen>(*c, tid);
      s->setAttribute(Qt::WA_DontShowOnScreen);
      s->resize(size);
      s->show();
      drainEvents(20);
      backend->rows.clear();
      // Reads at once instead of waiting for the next poll.
      s->refreshNow();
      drainEvents(20);
      // Stops before a picture without the badge could be saved under the offline name.
      ASSERT_TRUE(s->badgeText());
      testing::saveScreenshot(s.get(), "BeamerModeScreen_offline", dark);
    }
  }
}

TEST_F(Shots, ControlDialogAndScenePrompt) {
  signIn(1);
  // The settings go straight into the local database. The first scene has an empty config and so
  // stands for the defaults; the second changes only the font scale.
  db().execute(
      QStringLiteral("UPDATE organizations SET scoreboard_config = ? WHERE id = ?"),
      {QStringLiteral(R"({"actionSeq":3,"sponsorText":"Bäckerei Huber","scenes":[{"name":"Abend","config":{}},)"
                      R"({"name":"Finale","config":{"fontScale":1.5}}]})"),
       org});
  drainEvents(10);
  for (bool dark : {false, true}) {
    theme(dark);
    for (QSize size : {QSize(1100, 720), QSize(800, 540), QSize(1280, 800), QSize(560, 720)}) {
      QWidget window;
      window.setAttribute(Qt::WA_DontShowOnScreen);
      window.setAutoFillBackground(true);
      window.resize(size);
      window.show();
      auto* d = new beamer::ScoreboardControlDialog(*c, &window);
      d->openOver(&window);
      drainEvents(10);
      // The sections are opened after the dialog is in place, and the events are drained again so
      // that the picture has the new layout.
      for (const char* id : {"display", "pages", "live"}) d->setSectionExpanded(id, true);
      drainEvents(10);
      testing::saveScreenshot(&window, size.width() < 600 ? "ScoreboardControlDialog_sheet" : "ScoreboardControlDialog",
                              dark);
      if (size == QSize(1100, 720)) {
        d->saveScene();
        drainEvents(10);
        // saveScene() opens its prompt as the current dialog; the cast gives null for a dialog of
        // another type.
        if (auto* p = qobject_cast<beamer::SceneNameDialog*>(AppDialog::current())) {
          p->field()->setText("Halbfinale");
          drainEvents();
          testing::saveScreenshot(&window, "SceneNameDialog", dark);
          // The empty result hands no name back. The prompt is closed before the control dialog
          // beneath it.
          p->finish(QVariant());
        }
      }
      d->finish(QVariant());
      drainEvents(10);
    }
  }
}

}  // namespace
}  // namespace kx::test
