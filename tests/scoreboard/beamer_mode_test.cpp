// The display's full-screen scoreboard over the real stores: which view each
// status and type brings, the offline badge, the poll timer, the battery
// badge, back refused, the awake lock, work without a backend, and polls
// whose answers overlap.
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

#include "core/providers/masterdata_providers.h"
#include "core/providers/scoreboard_providers.h"
#include "core/repositories/backend_client_access.h"
#include "core/share/image_share.h"
#include "core/sync/backend/backend_client.h"
#include "core/sync/backend/request_time_limit.h"
#include "features/beamer/beamer_mode_screen.h"
#include "features/beamer/beamer_waiting_screen.h"
#include "features/beamer/beamer_widgets.h"
#include "features/turnier_results/turnier_presentation_screen.h"
#include "scoreboard_fixture.h"
#include "services/loopback_http_server.h"
#include "shared/style/tournament_status_chip.h"
#include "shared/widgets/platform_layers.h"
#include "shared/widgets/presentation_scaffold.h"
#include "support/contrast.h"
#include "turnier_run/run_fixture.h"

namespace kx::test {
namespace {

using beamer::BeamerModeScreen;
using View = BeamerModeScreen::View;

// Reports its level once and ends inside watch(), so the badge has its value without waiting. An
// empty level stands for a device that gives no reading.
class FixedBattery : public BatteryLevelSource {
 public:
  explicit FixedBattery(std::optional<int> l) : level(l) {}
  std::optional<int> level;
  void watch(std::function<void(std::optional<int>)> onLevel, std::function<void()> onEnd) override {
    onLevel(level);
    onEnd();
  }
};

struct Mode : RunFixture {
  std::shared_ptr<TableBackend> backend = std::make_shared<TableBackend>();
  std::shared_ptr<FixedClock> clock = std::make_shared<FixedClock>(Timestamp::utc(0));
  std::vector<QPointer<QWidget>> popped;

  void SetUp() override {
    RunFixture::SetUp();
    providers::masterDataProviders(*c).overrideBackendAccess(backend);
    providers::scoreboardProviders(*c).overrideScoreboardTableReader(backend);
    nav::screenHost().popScreen = [this](QWidget* w) { popped.push_back(w); };
    // 14:05 local time on a winter day.
    clock->set(*Timestamp::parseIso(u"2026-12-16T14:05:30"));
    // Installed before any screen opens, so the badge's times come from this clock: 14:05 now, and
    // 14:10 once a test has moved it on by 300 seconds.
    Clock::setInstance(clock);
    signIn(5);
  }
  // An empty status stores an empty table: the read succeeds and finds no row. A test that needs
  // the read to fail removes the table's entry instead, so the two cases must not be mixed up.
  void cloudStatus(std::optional<int64_t> status) {
    backend->rows.insert("tournaments", status ? Json::array({Json{{"status", *status}}}) : Json::array());
  }
  // The settings are JSON kept as text within the row, so they are stored as a string and not as a
  // nested object.
  void cloudConfig(const QString& text) {
    backend->rows.insert("organizations", Json::array({Json{{"scoreboard_config", text.toStdString()}}}));
  }
  std::unique_ptr<BeamerModeScreen> open(QSize size = QSize(1100, 720)) {
    auto s = std::make_unique<BeamerModeScreen>(*c, tid);
    s->setAttribute(Qt::WA_DontShowOnScreen);
    s->resize(size);
    s->show();
    drainEvents(10);
    return s;
  }
  // Polls at once instead of waiting for the timer. The drain covers both reads, as the settings
  // are asked for only after the status has arrived. Tests that look at a poll under way call
  // refreshNow() alone.
  void tick(BeamerModeScreen& s) {
    s.refreshNow();
    drainEvents(10);
  }
  // Changes the local row only; what the backend reports is set apart with cloudStatus.
  void setType(int64_t type, int64_t status) {
    db::TournamentsCompanion u;
    u.type = type;
    u.status = status;
    updateTournament(u);
    drainEvents(10);
  }
};

TEST_F(Mode, ShowsTheViewOfEachStatusAndType) {
  cloudStatus(2);
  cloudConfig("");
  {
    auto s = open();
    EXPECT_EQ(s->view(), View::waiting) << "running in the backend, not yet on this device";
  }
  addTournament(1, 3, 0, 1, 1);
  cloudStatus(std::nullopt);
  auto s = open();
  EXPECT_EQ(s->view(), View::waiting) << "no status from the backend: the local one (ready)";
  // Each row gives the backend's status, the type, the settings and the view expected. Status 4
  // shows how they combine: type 4 brings the closing view, or the turnier view with
  // closingCeremony off, while type 1 brings the championship.
  struct Step {
    std::optional<int64_t> cloud;
    int64_t type;
    const char* config;
    View want;
  } steps[] = {
      {2, 4, "{}", View::turnier},      {3, 4, "{}", View::turnier},
      {4, 4, "{}", View::closing},      {4, 4, R"({"closingCeremony":false})", View::turnier},
      {4, 2, "{}", View::closing},      {6, 4, "{}", View::waiting},
      {4, 1, "{}", View::championship}, {5, 0, "{}", View::evaluation},
      {2, 3, "{}", View::evaluation},   {0, 3, "{}", View::waiting},
      {5, 4, "{}", View::turnier},
  };
  // One screen goes through all the steps, so the views also have to change in place. Each step
  // sets type, status and settings anew and inherits nothing from the one before.
  for (const auto& k : steps) {
    // The local status stays at 1, which alone would give the waiting view; any other view proves
    // that the backend's status wins.
    setType(k.type, 1);
    cloudStatus(k.cloud);
    cloudConfig(k.config);
    tick(*s);
    EXPECT_EQ(s->view(), k.want) << "status " << *k.cloud << " type " << k.type << " " << k.config;
  }
  // Left over from the last step, and the value that must survive the empty answer below.
  EXPECT_EQ(s->cloudStatus(), 5);
  backend->rows.insert("tournaments", Json::array());
  tick(*s);
  EXPECT_EQ(s->cloudStatus(), 5) << "a missing row keeps the last status";
}

// The waiting screen's texts stand out from the ground they are shown on, in
// either theme and size: each text's ink against the colour just around it.
TEST_F(Mode, TheWaitingScreensTextsStandOutInBothThemes) {
  addTournament(1, 3, 0, 1, 1);
  for (bool dark : {false, true}) {
    applyAppTheme(buildAppTheme(dark ? Brightness::dark : Brightness::light, UiPlatform::material));
    for (QSize size : {QSize(800, 540), QSize(1280, 800)}) {
      auto s = open(size);
      ASSERT_EQ(s->view(), View::waiting);
      QWidget* screen = s->hosted();
      // Only the hosted screen is grabbed, so positions in the picture are relative to it and not
      // to the window around it.
      const QImage shot = screen->grab().toImage();
      std::vector<std::pair<QString, QWidget*>> texts;
      for (auto* l : screen->findChildren<QLabel*>())
        if (l->isVisible() && !l->text().isEmpty()) texts.emplace_back(l->text(), l);
      // The clock and the status chips are looked up by name and by type, beside the labels
      // collected above.
      if (auto* clock = screen->findChild<QWidget*>("waitingClock")) texts.emplace_back("clock", clock);
      for (auto* chip : screen->findChildren<TournamentStatusChip*>())
        if (chip->isVisible()) texts.emplace_back(chip->label(), chip);
      // Without a lower bound the loop below would pass even if no text had been found.
      EXPECT_GE(texts.size(), 6u) << "clock, product, club, tournament, facts, please wait";
      for (const auto& [text, w] : texts) {
        const QRect area(w->mapTo(screen, QPoint(0, 0)), w->size());
        // The ground is taken from the top left corner of the text's own widget, so that pixel
        // must stay free of ink.
        const QColor ground = shot.pixelColor(area.topLeft());
        EXPECT_GE(inkContrast(shot, area, ground), 4.5)
            << text.toStdString() << (dark ? " dark " : " light ") << size.width() << "x" << size.height();
      }
    }
  }
  applyAppTheme(buildAppTheme(Brightness::light, UiPlatform::material));
}

TEST_F(Mode, OfflineBadgePulseAndPollTimer) {
  addTournament(1, 3);
  // The backend has no tables yet, so the status read made on opening fails.
  auto s = open();
  ASSERT_TRUE(s->badgeText());
  EXPECT_EQ(*s->badgeText(), "Verbindung zur Cloud unterbrochen") << "no read has succeeded yet";
  s->refreshNow();
  // Looked at before any event runs: the pulse has to start within refreshNow().
  EXPECT_TRUE(s->pulseOn()) << "a poll has just started";
  EXPECT_TRUE(waitUntil([&] { return !s->pulseOn(); }, 3000)) << "and the pulse fades";
  cloudStatus(2);
  cloudConfig("");
  tick(*s);
  EXPECT_FALSE(s->badgeText()) << "a success removes the badge";
  // Opening and the first refresh made one failed status read each, and the successful poll made
  // two reads: 1 + 1 + 2 = 4. Its reads are therefore at index 2 and 3.
  ASSERT_EQ(backend->reads.size(), 4u) << "a failed status read reads no settings";
  EXPECT_EQ(backend->reads[2].table, "tournaments");
  EXPECT_EQ(backend->reads[2].columns, "status");
  EXPECT_EQ(backend->reads[2].equals, (QList<QPair<QString, QString>>{{"id", tid}}));
  EXPECT_EQ(backend->reads[2].limit, 1);
  EXPECT_EQ(backend->reads[2].timeoutMs, 5000);
  EXPECT_EQ(backend->reads[3].table, "organizations");
  EXPECT_EQ(backend->reads[3].columns, "scoreboard_config");
  EXPECT_EQ(backend->reads[3].equals, (QList<QPair<QString, QString>>{{"id", org}}));
  EXPECT_EQ(backend->reads[3].timeoutMs, 5000);

  // The clock moves to 14:10 before the read fails, yet the badge must name 14:05, the time of the
  // last success, and not the time of the failure.
  clock->advanceSeconds(300);
  backend->rows.remove("tournaments");
  tick(*s);
  ASSERT_TRUE(s->badgeText());
  EXPECT_EQ(*s->badgeText(), "Offline · Stand 14:05");
  EXPECT_EQ(s->view(), View::turnier) << "the last known status stays";
  // The status now succeeds at 14:10 and moves the time in the badge forward, but the failed
  // settings read still keeps the badge up.
  cloudStatus(2);
  backend->rows.remove("organizations");
  tick(*s);
  EXPECT_EQ(*s->badgeText(), "Offline · Stand 14:10") << "the status was read, the settings were not";

  // No settings so far have named an interval, so the default of 3 seconds holds.
  EXPECT_EQ(s->pollSeconds(), 3);
  EXPECT_EQ(s->pollTimer().interval(), 3000);
  // Puts the settings table back with a new interval, which the running timer has to take over: 10
  // seconds become 10000 ms.
  cloudConfig(R"({"pollSeconds":10})");
  tick(*s);
  EXPECT_EQ(s->pollSeconds(), 10);
  EXPECT_EQ(s->pollTimer().interval(), 10000);
  EXPECT_TRUE(s->pollTimer().isActive());
}

TEST_F(Mode, WithoutABackendLocalDataOnly) {
  // Switched off before the screen opens, because opening already starts a poll when there is a
  // backend.
  backend->cloud = false;
  addTournament(1, 3);
  // With no backend to ask, the interval has to come from this local row; 7 differs from the
  // default of 3, so the source can be told.
  db().execute(QStringLiteral("UPDATE organizations SET scoreboard_config = ? WHERE id = ?"),
               {QStringLiteral(R"({"pollSeconds":7})"), org});
  auto s = open();
  EXPECT_TRUE(backend->reads.empty());
  EXPECT_FALSE(s->badgeText());
  EXPECT_FALSE(s->pulseOn());
  EXPECT_EQ(s->view(), View::turnier) << "the local status";
  EXPECT_EQ(s->pollSeconds(), 7) << "the club's own row";
}

TEST_F(Mode, BatteryBackAndAwake) {
  addTournament(1, 3);
  // The cases sit on both sides of each limit: 30 shows nothing and 29 shows the badge, 10 is
  // steady and 9 blinks. Without a reading there is no badge.
  struct Case {
    std::optional<int> level;
    bool shown, blinking;
  } cases[] = {{30, false, false}, {29, true, false}, {10, true, false}, {9, true, true}, {std::nullopt, false, false}};
  for (const auto& k : cases) {
    // Replaced before each opening, so that every screen starts with the level of its own case.
    providers::scoreboardProviders(*c).overrideBatteryLevelSource(std::make_shared<FixedBattery>(k.level));
    auto s = open();
    EXPECT_EQ(s->batteryBadge()->isVisible(), k.shown) << k.level.value_or(-1);
    if (k.shown) {
      EXPECT_EQ(s->batteryBadge()->blinking(), k.blinking) << *k.level;
    }
    if (k.blinking) {
      // The phase is passed in, so both halves of the blinking are checked without waiting for
      // them.
      EXPECT_TRUE(s->batteryBadge()->visibleAt(200));
      EXPECT_FALSE(s->batteryBadge()->visibleAt(700));
    }
  }

  // Each screen of the loop was destroyed at the end of its turn, so none may still hold the lock.
  EXPECT_FALSE(KeepAwake::isEnabled());
  auto s = open();
  EXPECT_TRUE(KeepAwake::isEnabled()) << "the display stays awake while open";
  int asked = 0;
  bool answer = false;
  // Stands in for the question to the user. It reads answer by reference, so setting it to true
  // further down changes the next reply.
  s->confirmExit = [&](QWidget*) {
    ++asked;
    return answer;
  };
  for (int key : {Qt::Key_Escape, Qt::Key_Back}) {
    QTest::keyClick(s.get(), Qt::Key(key));
    // The nested presentation frame can receive keys too, so both keys are sent there as well and
    // must not get past the screen.
    if (auto* frame = s->hosted()->findChild<PresentationScaffold*>()) QTest::keyClick(frame, Qt::Key(key));
  }
  drainEvents();
  EXPECT_TRUE(popped.empty()) << "back is refused, Escape asks first";
  // At least one and not exactly one, since Escape may have gone to both the screen and the frame.
  EXPECT_GE(asked, 1) << "Escape asks \"Anzeigetafel beenden?\"";
  const int escapes = asked;
  QTest::keyClick(s.get(), Qt::Key_Back);
  EXPECT_EQ(asked, escapes) << "only Escape asks";
  answer = true;
  QTest::keyClick(s.get(), Qt::Key_Escape);
  // The pop hook only records the widget, so the screen is still alive here and keeps the display
  // awake until the reset below.
  EXPECT_EQ(popped.size(), 1u);
  s.reset();
  EXPECT_FALSE(KeepAwake::isEnabled()) << "released on close";
  EXPECT_FALSE(providers::scoreboardProviders(*c).scoreboardConfigCloudProvider().get())
      << "the rest of the application reads the club's row again";
}

// Leaving the display gives the window back in the state it had: full
// screen stays, a maximised window is maximised again, not of its own size.
TEST_F(Mode, FullScreenIsLeftOnlyWhenItWasEnteredAndTheWindowGetsItsStateBack) {
  addTournament(1, 3);
  for (Qt::WindowState before : {Qt::WindowNoState, Qt::WindowMaximized, Qt::WindowFullScreen}) {
    SCOPED_TRACE(int(before));
    QWidget window;
    auto* col = new QVBoxLayout(&window);
    window.setWindowState(before);
    window.show();
    drainEvents();
    // Placed in a window that is already shown, so the screen has to change the state of its
    // surrounding window and remember the earlier one.
    auto* s = new BeamerModeScreen(*c, tid);
    col->addWidget(s);
    drainEvents();
    EXPECT_TRUE(window.isFullScreen());
    // Deleted by hand while the window lives on, since the state is given back on destruction. A
    // window that was full screen before must stay so.
    delete s;
    drainEvents();
    EXPECT_EQ(window.windowState(), Qt::WindowStates(before));
  }
}

TEST_F(Mode, OverlappingPollsApplyOnlyTheNewestAnswers) {
  addTournament(1, 3);
  cloudStatus(2);
  // Sequence 4 is known before the starting page is read, so whatever the first settings do is
  // already part of start.
  cloudConfig(R"({"action":"next","actionSeq":4})");
  auto s = open();
  auto* screen = qobject_cast<turnierresults::TurnierPresentationScreen*>(s->hosted());
  ASSERT_TRUE(screen);
  drainEvents(10);
  PresentationScaffold* frame = screen->frame();
  // With three pages or more, start, start + 1 and start + 2 are different pages even after the
  // modulo, so a missing or extra step shows.
  ASSERT_GE(frame->pageIds().size(), 3);
  const int start = frame->currentIndex();

  // Poll A reads seq 5, poll B (started later) reads seq 6; A's answer lands last.
  backend->holdReads = true;
  cloudConfig(R"({"action":"next","actionSeq":5})");
  s->refreshNow();
  backend->releaseReads();  // A's status answer; its config read is now held
  // A's read is taken out of the backend so that the releases for B do not answer it. The clear()
  // puts the moved-from list into a known state.
  auto heldA = std::move(backend->heldReads);
  backend->heldReads.clear();
  cloudConfig(R"({"action":"next","actionSeq":6})");
  s->refreshNow();
  // Two releases are needed: the first answers B's status, which leads to its settings read, and
  // the second answers that one.
  backend->releaseReads();
  backend->releaseReads();  // B's config: seq 6
  drainEvents(10);
  // From 4 to 6 is one step and not two: a changed number runs the action once, however far it
  // jumped.
  EXPECT_EQ(frame->currentIndex(), (start + 1) % int(frame->pageIds().size())) << "one step for seq 6";
  // The table goes back to 5 so that A answers with its old value. Were it applied, the page would
  // move for 5 and once more when 6 is read again.
  cloudConfig(R"({"action":"next","actionSeq":5})");
  for (auto& f : heldA) f();  // A's config lands after B's: dropped
  drainEvents(10);
  EXPECT_EQ(providers::scoreboardProviders(*c).scoreboardConfigCloudProvider().get(),
            std::optional<QString>(R"({"action":"next","actionSeq":6})"));
  EXPECT_EQ(frame->currentIndex(), (start + 1) % int(frame->pageIds().size())) << "no step back and forth";

  backend->holdReads = false;
  // A lower number from the newest poll does count. What is dropped depends on the order of the
  // polls and not on the size of the number.
  cloudConfig(R"({"action":"next","actionSeq":0})");
  tick(*s);
  drainEvents(10);
  EXPECT_EQ(providers::scoreboardProviders(*c).scoreboardConfigCloudProvider().get(),
            std::optional<QString>(R"({"action":"next","actionSeq":0})"));
  // The page indexes can only be compared while it is the same frame; a rebuilt one would start
  // afresh.
  EXPECT_EQ(frame, screen->frame());
  EXPECT_EQ(frame->currentIndex(), (start + 2) % int(frame->pageIds().size())) << "a real drop 6 → 0 runs once";
  // The same number read again must not run the action a second time.
  tick(*s);
  EXPECT_EQ(frame->currentIndex(), (start + 2) % int(frame->pageIds().size()));
}

TEST_F(Mode, ReadsThroughTheRealClientWithItsLimits) {
  addTournament(1, 3);
  LoopbackHttpServer server;
  // Answers by the start of the path, as the query follows it. The settings come as JSON text
  // within JSON, hence the escaped quotes.
  server.route = [](const QByteArray& path) -> std::optional<std::pair<QByteArray, QByteArray>> {
    if (path.startsWith("/rest/v1/tournaments"))
      return std::make_pair(QByteArray("application/json"), QByteArray(R"([{"status":2}])"));
    if (path.startsWith("/rest/v1/organizations"))
      return std::make_pair(QByteArray("application/json"),
                            QByteArray(R"([{"scoreboard_config":"{\"pollSeconds\":5}"}])"));
    return std::nullopt;
  };
  // Declared before the screen, so it is destroyed after it; the readers hold only a pointer to
  // this client.
  backend::BackendClient client(backend::BackendConfig{server.baseUrl(), QStringLiteral("key")});
  // Both overrides replace the table backend from SetUp and must be in place before the screen
  // opens and starts to poll.
  providers::masterDataProviders(*c).overrideBackendAccess(std::make_shared<BackendClientAccess>(&client));
  providers::scoreboardProviders(*c).overrideScoreboardTableReader(std::make_shared<BackendTableReader>(&client));
  auto s = open();
  // The answers come over a real socket and need a wait. The interval of 5 arrives with the second
  // read, so by then the status is there too.
  ASSERT_TRUE(waitUntil([&] { return s->pollSeconds() == 5; }));
  EXPECT_EQ(s->view(), View::turnier);
  EXPECT_FALSE(s->badgeText());
  EXPECT_TRUE(server.requestLine(0).startsWith("GET /rest/v1/tournaments?select=status&id=eq.t1&limit=1"))
      << server.requestLine(0).toStdString();
  // The routes are cleared so that the 503 applies to the status read. An HTTP error has to count
  // as offline, and the clock has not moved, so the badge says 14:05.
  server.route = {};
  server.respond(503, R"({"message":"down"})");
  s->refreshNow();
  ASSERT_TRUE(waitUntil([&] { return s->badgeText().has_value(); }));
  EXPECT_EQ(*s->badgeText(), "Offline · Stand 14:05");
}

TEST(RequestTimeLimitTest, ARequestPastItsLimitFailsInTime) {
  LoopbackHttpServer server;
  // The server gives no answer, so only the time limit can call the callback.
  server.stall();
  backend::BackendClient client(backend::BackendConfig{server.baseUrl(), QStringLiteral("key")});
  std::optional<backend::BackendResponse> answer;
  // The limit wraps the callback and reports its end as an ordinary network error, so callers need
  // no separate path for it.
  client.from("tournaments")
      .select("status")
      .get(backend::withinTimeLimit(150, &client, [&](const backend::BackendResponse& r) { answer = r; }));
  // The wait is far longer than the limit of 150 ms, so a slow machine passes, while a limit that
  // does not work fails here instead of hanging.
  ASSERT_TRUE(waitUntil([&] { return answer.has_value(); }, 5000));
  ASSERT_TRUE(answer->error);
  EXPECT_TRUE(answer->error->isNetwork());
  EXPECT_EQ(answer->error->message(), "timeout");
}

}  // namespace
}  // namespace kx::test
