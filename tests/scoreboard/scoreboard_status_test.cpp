// The displays' heartbeats as read back: the row rules, the online rule at
// its 40 s edge, the ages, the status and command lines; the indicator over a
// backend that answers, fails and answers late.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include "core/settings/app_theme.h"
#include "core/settings/preference_store.h"
#include "core/util/clock.h"
#include "shared/presentation/scoreboard_status_indicator.h"
#include "l10n/app_localizations.h"
#include "scoreboard_fixture.h"
#include "shared/style/app_style.h"
#include "support/event_loop.h"
#include "support/test_outputs.h"

namespace kx::test {
namespace {

using presentation::ScoreboardStatusLines;

// Ages are counted back from this fixed instant, and the fixture's clock starts at it too, so the
// expected texts do not depend on when the test runs.
const Timestamp kNow = Timestamp::utc(1'800'000'000'000'000);

// Builds a heartbeat as the table would return it, with last_seen as ISO text. A fraction counts,
// so 39.9 lies 39,900,000 µs back, and a negative age puts the row ahead of kNow.
Json row(double agoSeconds, int64_t seq, const char* id = "d1") {
  return Json{{"device_id", id},
              {"device_name", "Anzeigetafel · windows"},
              {"tournament_name", "Cup"},
              {"applied_action_seq", seq},
              {"last_seen", kNow.addMicros(-int64_t(agoSeconds * 1e6)).toIso8601().toStdString()}};
}

// Dereferences without a check, so the row must be one that fromRow() accepts. Beats made here all
// carry the id d1.
ScoreboardHeartbeat beat(double agoSeconds, int64_t seq) { return *ScoreboardHeartbeat::fromRow(row(agoSeconds, seq)); }

TEST(ScoreboardHeartbeatTest, ReadsRowsLeniently) {
  auto h = ScoreboardHeartbeat::fromRow(row(5, 4));
  ASSERT_TRUE(h);
  EXPECT_EQ(h->deviceId, "d1");
  EXPECT_EQ(h->appliedActionSeq, 4);
  // The time is converted for display but stays the same instant, so the microseconds below still
  // compare directly with the UTC value.
  EXPECT_FALSE(h->lastSeen.isUtc()) << "local time";
  EXPECT_EQ(h->lastSeen.micros(), kNow.micros() - 5'000'000);

  Json r = row(0, 0);
  // A real number loses its fraction, 7.9 to 7, while a number sent as text counts as 0.
  r["applied_action_seq"] = 7.9;
  EXPECT_EQ(ScoreboardHeartbeat::fromRow(r)->appliedActionSeq, 7);
  r["applied_action_seq"] = "7";
  EXPECT_EQ(ScoreboardHeartbeat::fromRow(r)->appliedActionSeq, 0);
  // A null, an unreadable text and a plain number do not cost the row its place. They give time
  // zero, which is far older than the 40 s limit.
  for (Json lastSeen : {Json(), Json("yesterday"), Json(12)}) {
    r["last_seen"] = lastSeen;
    EXPECT_EQ(ScoreboardHeartbeat::fromRow(r)->lastSeen.micros(), 0) << lastSeen.dump() << ": the epoch, offline";
  }
  r = row(0, 0);
  // A null in a text column is accepted, but a value of another type rejects the row, so fromRow()
  // gives nothing.
  r["tournament_name"] = nullptr;
  EXPECT_TRUE(ScoreboardHeartbeat::fromRow(r));
  r["device_id"] = 5;
  EXPECT_FALSE(ScoreboardHeartbeat::fromRow(r)) << "a non-text name fails the row";
}

TEST(ScoreboardHeartbeatTest, StatusAndCommandLines) {
  const auto& de = AppLocalizations::forLanguage(Language::de);
  // The limit itself is already offline: 39.9 s is online, 40 s is not.
  EXPECT_TRUE(beat(39.9, 0).isOnline(kNow));
  EXPECT_FALSE(beat(40, 0).isOnline(kNow));

  struct AgeCase {
    int64_t seconds;
    // Ages are rounded down, so 150 s is 2 min and not 3, and a negative age shows as 0 s.
    const char* text;
  } ages[] = {{59, "59 s"}, {60, "1 min"}, {150, "2 min"}, {-4, "0 s"}};
  for (const auto& a : ages) EXPECT_EQ(presentation::heartbeatAge(a.seconds), a.text) << a.seconds;
  // 39.9 is cut to 39, so a board that counts as online never shows the limit of 40 s.
  EXPECT_EQ(presentation::scoreboardStatusLines({beat(39.9, 0)}, kNow, {}, false, de).detail, "aktualisiert vor 39 s");
  EXPECT_EQ(presentation::scoreboardStatusLines({beat(-4, 0)}, kNow, {}, false, de).detail, "aktualisiert vor 0 s")
      << "a last_seen ahead of the local clock";

  struct Case {
    std::vector<std::pair<double, int64_t>> beats;  // age, applied number
    // Empty means that there is no command to compare with, and 0 has the same effect.
    std::optional<int64_t> expected;
    const char* label;
    ScoreboardStatusLines::Command command;
    const char* commandText;
  } cases[] = {
      {{{3, 5}}, 5, "Tafel online", ScoreboardStatusLines::Command::current, "Tafel aktuell (Befehl Nr. 5)"},
      {{{3, 5}, {10, 3}},
       5,
       "Tafel online (2)",
       ScoreboardStatusLines::Command::current,
       "Tafel aktuell (Befehl Nr. 5)"},
      {{{3, 3}, {10, 4}},
       5,
       "Tafel online (2)",
       ScoreboardStatusLines::Command::lagging,
       "Tafel hängt: Befehl Nr. 5 nicht angekommen (Tafel bei Nr. 4)"},
      {{{3, 7}}, 5, "Tafel online", ScoreboardStatusLines::Command::current, "Tafel aktuell (Befehl Nr. 5)"},
      {{{3, 3}, {45, 9}},
       5,
       "Tafel online",
       ScoreboardStatusLines::Command::lagging,
       "Tafel hängt: Befehl Nr. 5 nicht angekommen (Tafel bei Nr. 3)"},
      {{{3, 3}}, 0, "Tafel online", ScoreboardStatusLines::Command::none, ""},
      {{{3, 3}}, std::nullopt, "Tafel online", ScoreboardStatusLines::Command::none, ""},
      {{{45, 5}}, 5, "Keine Tafel verbunden", ScoreboardStatusLines::Command::none, ""},
      {{}, 5, "Keine Tafel verbunden", ScoreboardStatusLines::Command::none, ""},
  };
  // The highest number applied by a board that is online decides. With numbers 3 and 4 against 5
  // the text names 4; with 3 online and 9 at 45 s, the 9 is ignored and the text names 3. A board
  // at 7 is ahead of 5 and counts as current. If no board is online, there is no command line.
  for (const auto& k : cases) {
    std::vector<ScoreboardHeartbeat> list;
    // These beats share one device id, yet two of them give "(2)": the label counts rows, not
    // different ids.
    for (const auto& [ago, seq] : k.beats) list.push_back(beat(ago, seq));
    const auto s = presentation::scoreboardStatusLines(list, kNow, k.expected, false, de);
    EXPECT_EQ(s.label, k.label) << k.commandText;
    EXPECT_EQ(s.command, k.command) << k.label << " " << k.commandText;
    EXPECT_EQ(s.commandText, k.commandText);
    EXPECT_EQ(s.hidden, false);
  }
  // The fourth argument asks for hiding while no board is online; the cases above pass false and
  // stay shown even when nothing is connected.
  EXPECT_TRUE(presentation::scoreboardStatusLines({}, kNow, {}, true, de).hidden);
  // Every frame that beats is a board, whatever name an older version sent.
  auto older = beat(3, 9);
  older.deviceName = QString::fromUtf8("Präsentation · windows");
  EXPECT_EQ(presentation::scoreboardStatusLines({older}, kNow, 9, false, de).commandText,
            "Tafel aktuell (Befehl Nr. 9)");
  EXPECT_EQ(presentation::scoreboardStatusLines({beat(3, 3), beat(8, 1)}, kNow, {}, false, de).detail,
            "aktualisiert vor 3 s")
      << "the newest heartbeat's age";
  const auto& en = AppLocalizations::forLanguage(Language::en);
  const auto& fr = AppLocalizations::forLanguage(Language::fr);
  // The 4 comes from the older beat. The command line follows the largest number and the age line
  // the newest beat, so the two may speak of different boards.
  EXPECT_EQ(presentation::scoreboardStatusLines({beat(3, 3), beat(8, 4)}, kNow, 5, false, en).commandText,
            "Board lagging: command no. 5 not received (board at no. 4)");
  EXPECT_EQ(presentation::scoreboardStatusLines({beat(3, 3)}, kNow, {}, false, fr).detail, "mis à jour il y a 3 s");
}

// repo holds a pointer to backend and is declared after it, so it is destroyed first. The clock is
// shared with the tests, which move it forward by hand.
struct Indicator : ::testing::Test {
  QTemporaryDir dir;
  TableBackend backend;
  std::unique_ptr<ScoreboardStatusRepository> repo;
  std::shared_ptr<FixedClock> clock = std::make_shared<FixedClock>(kNow);
  void SetUp() override {
    Clock::setInstance(clock);
    // The same object is passed twice, once as the backend and once as the reader of its tables.
    repo = std::make_unique<ScoreboardStatusRepository>(
        &backend, std::make_shared<PreferenceStore>(dir.filePath(QStringLiteral("p.json"))), &backend);
    AppLocalizations::install(AppLocalizations::forLanguage(Language::de));
  }
  void TearDown() override {
    // Clock and language are global, so they are taken back here or they would reach the tests
    // that run next.
    Clock::setInstance(nullptr);
    AppLocalizations::uninstall();
  }
};

TEST_F(Indicator, ReadsOnItsIntervalAndDropsLateAnswers) {
  // The rows must stand before the widget is built, because its constructor already reads.
  // TableBackend answers inside the call, so the texts can be checked without running the event
  // loop.
  backend.rows.insert("scoreboard_heartbeats", Json::array({row(3, 5), row(10, 4, "d2")}));
  presentation::ScoreboardStatusIndicator::Options o;
  o.expectedActionSeq = 5;
  presentation::ScoreboardStatusIndicator w(*repo, o);
  ASSERT_EQ(backend.reads.size(), 1u) << "read at once";
  EXPECT_EQ(backend.reads[0].table, "scoreboard_heartbeats");
  EXPECT_EQ(backend.reads[0].columns, "device_id,device_name,tournament_name,applied_action_seq,last_seen");
  EXPECT_TRUE(backend.reads[0].equals.isEmpty()) << "the backend keeps each club's rows to itself";
  EXPECT_EQ(w.statusText(), "Tafel online (2) · aktualisiert vor 3 s");
  EXPECT_EQ(w.commandText(), "Tafel aktuell (Befehl Nr. 5)");
  // The options leave the interval alone, so this is its default.
  EXPECT_EQ(w.refreshIntervalMs(), 6000);
  // The best board is at 5, so expecting 6 turns the line to lagging without a call of refresh().
  w.setExpectedActionSeq(6);
  EXPECT_EQ(w.commandText(), "Tafel hängt: Befehl Nr. 6 nicht angekommen (Tafel bei Nr. 5)");

  // With a time to answer, a command just sent is no warning until that time is up.
  w.setAnswerSeconds(18);
  // The new number starts the 18 s wait. At 17 s the line is still empty; one second later the
  // wait is over and the warning may show.
  w.setExpectedActionSeq(7);
  EXPECT_TRUE(w.commandText().isEmpty());
  clock->advanceSeconds(17);
  w.refresh();
  EXPECT_TRUE(w.commandText().isEmpty());
  clock->advanceSeconds(1);
  // row() counts from kNow and not from the moved clock, so this beat is by now 3 + 18 = 21 s old,
  // still within the 40 s.
  backend.rows.insert("scoreboard_heartbeats", Json::array({row(3, 5)}));
  w.refresh();
  EXPECT_EQ(w.commandText(), "Tafel hängt: Befehl Nr. 7 nicht angekommen (Tafel bei Nr. 5)");
  backend.rows.insert("scoreboard_heartbeats", Json::array({row(3, 7)}));
  w.refresh();
  EXPECT_EQ(w.commandText(), "Tafel aktuell (Befehl Nr. 7)");
  w.setAnswerSeconds(0);

  // Without its rows the table answers with an error. The heartbeats read before are not kept, so
  // the board counts as gone.
  backend.rows.remove("scoreboard_heartbeats");
  w.refresh();
  EXPECT_EQ(w.statusText(), "Keine Tafel verbunden") << "a failed read: no scoreboard";
  EXPECT_TRUE(w.commandText().isEmpty());

  Json bad = row(3, 5);
  // The first row is good, but a single rejected row discards the whole answer instead of being
  // left out.
  bad["device_name"] = Json::array();
  backend.rows.insert("scoreboard_heartbeats", Json::array({row(3, 5), bad}));
  w.refresh();
  EXPECT_TRUE(w.heartbeats().empty()) << "one row with a non-text name empties the read";

  backend.rows.insert("scoreboard_heartbeats", Json::array({row(3, 5)}));
  // The read started by the constructor is queued, so its answer can be let out after the widget
  // is destroyed.
  backend.holdReads = true;
  auto late = std::make_unique<presentation::ScoreboardStatusIndicator>(*repo, o);
  late.reset();
  backend.releaseReads();  // answers after the view closed: dropped without a crash

  backend.cloud = false;
  // TableBackend records a read before it looks at cloud, so even a refused read would raise this
  // count. An equal count shows that the repository did not ask at all.
  const size_t before = backend.reads.size();
  backend.holdReads = false;
  w.refresh();
  EXPECT_EQ(backend.reads.size(), before) << "no backend: nothing is read";
  EXPECT_EQ(w.statusText(), "Keine Tafel verbunden");
}

TEST_F(Indicator, HidesWhileOfflineAndTapsThroughItsSurface) {
  // 50 s is past the limit, so the widget starts out hidden.
  backend.rows.insert("scoreboard_heartbeats", Json::array({row(50, 5)}));
  QWidget host;
  host.setAttribute(Qt::WA_DontShowOnScreen);
  int taps = 0;
  presentation::ScoreboardStatusIndicator::Options o;
  o.hideWhenOffline = true;
  o.stacked = true;
  o.refreshMs = 15000;
  o.onTap = [&] { ++taps; };
  auto* w = new presentation::ScoreboardStatusIndicator(*repo, o, &host);
  // A child counts as visible only while its parent is shown, so without this the checks of
  // isVisible() would say nothing about the widget's own choice.
  host.show();
  EXPECT_FALSE(w->isVisible());
  backend.rows.insert("scoreboard_heartbeats", Json::array({row(2, 5)}));
  w->refresh();
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(w->refreshIntervalMs(), 15000);
  EXPECT_TRUE(w->commandText().isEmpty()) << "no expected number: no command line";
  QTest::mouseClick(w, Qt::LeftButton);
  EXPECT_EQ(taps, 1);
}

TEST_F(Indicator, Screenshots) {
  struct Shot {
    const char* name;
    // The rows are put in place before each widget is built, since it reads in its constructor.
    Json rows;
    std::optional<int64_t> expected;
    bool stacked;
  } shots[] = {
      {"ScoreboardStatusIndicator_none", Json::array(), 3, false},
      {"ScoreboardStatusIndicator_current", Json::array({row(3, 3), row(9, 2, "d2")}), 3, false},
      {"ScoreboardStatusIndicator_lagging", Json::array({row(3, 2)}), 3, false},
      {"ScoreboardStatusIndicator_stacked", Json::array({row(12, 2)}), {}, true},
  };
  for (bool dark : {false, true}) {
    // The theme is global and is applied before the widgets of the round are made.
    applyAppTheme(buildAppTheme(dark ? Brightness::dark : Brightness::light, UiPlatform::material));
    for (const auto& s : shots) {
      backend.rows.insert("scoreboard_heartbeats", s.rows);
      QWidget host;
      host.setAttribute(Qt::WA_DontShowOnScreen);
      host.setAutoFillBackground(true);
      auto* col = new QVBoxLayout(&host);
      presentation::ScoreboardStatusIndicator::Options o;
      o.expectedActionSeq = s.expected;
      o.stacked = s.stacked;
      if (s.stacked) o.onTap = [] {};
      col->addWidget(new presentation::ScoreboardStatusIndicator(*repo, o, &host));
      col->addStretch();
      host.resize(420, 90);
      host.show();
      // Lets layout and painting settle before the picture is taken.
      drainEvents();
      testing::saveScreenshot(&host, s.name, dark);
    }
  }
  // Puts the light theme back for the tests that follow.
  applyAppTheme(buildAppTheme(Brightness::light, UiPlatform::material));
}

}  // namespace
}  // namespace kx::test
