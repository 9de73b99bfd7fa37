// The Swiss-system simulator screen: runs of the two rule sets on one seeded
// world, the seed field, the tie-break editor, the result's summary,
// standings and round flow, and the random team names.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QToolButton>

#include "core/settings/app_theme.h"
#include "features/guides/simulator_screen.h"
#include "shared/widgets/kit.h"
#include "shared/widgets/widget_helpers.h"
#include "l10n/app_localizations.h"
#include "shared/style/app_style.h"
#include "support/event_loop.h"
#include "support/test_outputs.h"
#include "support/qt_print.h"

namespace kx {
namespace {

using guides::SwissSimulatorScreen;

// The tests drive the simulator screen through its own widgets, found by object name, and compare
// what it shows with the comparison it holds and with the engine run directly. Input changes reach
// that comparison only through simulate(), so most tests set the inputs, simulate and then read.
// The theme is applied once for the suite and shared by its tests, so a test that changes it has
// to put it back. German is installed before each test, ahead of building a screen, because the
// expected strings are German.
struct SimulatorTest : ::testing::Test {
  static void SetUpTestSuite() { applyAppTheme(buildAppTheme(Brightness::light, UiPlatform::material)); }
  void SetUp() override { AppLocalizations::install(AppLocalizations::forLanguage(Language::de)); }

  // The search covers all descendants, and callers that compare whole lists rely on the labels
  // coming back in the order they stand on the screen.
  static QStringList texts(QWidget* w, const QString& name) {
    QStringList out;
    for (auto* l : w->findChildren<QLabel*>(name)) out << l->text();
    return out;
  }
  // The flag picks the rule set: false is panel A, true is panel B.
  static QStringList tieBreaks(SwissSimulatorScreen& s, bool b) {
    return texts(s.panel(b), QStringLiteral("TieBreakLabel"));
  }
  static QWidget* stepper(QWidget* w, const QString& name) { return w->findChild<QWidget*>(name); }
  // Clicking a disabled button does nothing, so a test may press more often than the range allows
  // and land exactly on the bound.
  static void press(QWidget* stepper, bool plus, int times = 1) {
    auto* b = stepper->findChild<QToolButton*>(plus ? QStringLiteral("PlusButton") : QStringLiteral("MinusButton"));
    for (int i = 0; i < times; ++i) b->click();
  }
  // Opens every round of the round flow (its lines are made on opening).
  static void openRounds(QWidget* results) {
    // Only unchecked headers are clicked, so a round that is already open stays open.
    for (auto* h : results->findChildren<QToolButton*>(QStringLiteral("RoundHeader")))
      if (!h->isChecked()) h->click();
  }
  static void simulate(SwissSimulatorScreen& s) {
    // The events are drained after the click so that work left to the event loop is done before a
    // test reads the results.
    s.simulateButton()->click();
    test::drainEvents();
  }
  // The ids in standing order: comparing two of these lists checks the ranking, not the values
  // behind it.
  static QStringList standingIds(const SimResult& r) {
    QStringList out;
    for (const auto& st : r.standings) out << st.id;
    return out;
  }
};

TEST_F(SimulatorTest, InitialRunDiffersOnlyInThePatternAndRepeatsExactly) {
  SwissSimulatorScreen s;
  s.show();
  test::drainEvents();
  EXPECT_EQ(s.titleLabel()->text(), QStringLiteral("Schweizer-System simulieren"));
  EXPECT_EQ(s.teams(), 8);
  EXPECT_EQ(s.rounds(), 5);
  EXPECT_EQ(s.seedField()->text(), QStringLiteral("42"));
  SimRules a = s.rulesA();
  EXPECT_EQ(a.pairingPattern, 0);
  EXPECT_EQ(s.rulesB().pairingPattern, 1);
  // Giving the copy of A the pattern of B must make the two equal, which shows that no other
  // compared rule differs at the start.
  a.pairingPattern = 1;
  EXPECT_EQ(a, s.rulesB());
  // The numbers stand for criteria. With this order the editor lists Buchholzzahl (3),
  // Fein-Buchholz (4), Schochzahl (5), Kugeldifferenz (0), Kugelverhältnis (1), Direkter Vergleich
  // (2) and Erzielte Punkte (6), as the Buchholz test below checks.
  EXPECT_EQ(a.tieBreakOrder, (std::vector<int>{3, 4, 5, 0, 1, 2, 6}));
  EXPECT_FALSE(s.comparison());
  EXPECT_TRUE(s.results()->findChildren<QWidget*>().isEmpty());

  simulate(s);
  ASSERT_TRUE(s.comparison());
  // Both results are copied by value, so they outlast the second simulate() they are compared
  // with.
  const SimResult a1 = s.comparison()->a();
  const SimResult b1 = s.comparison()->b();
  EXPECT_EQ(a1.rounds.size(), 5u);
  EXPECT_EQ(a1.standings.size(), 8u);
  // The same world: what the engine gives for these rules and this seed.
  SwissSimulator sim(42, 8);
  EXPECT_EQ(standingIds(sim.run(s.rulesA())), standingIds(a1));
  simulate(s);
  EXPECT_EQ(s.comparison()->a().rounds, a1.rounds);
  EXPECT_EQ(s.comparison()->b().rounds, b1.rounds);
  EXPECT_EQ(standingIds(s.comparison()->b()), standingIds(b1));
  // A pairing both runs drew got the same score in both.
  QHash<QString, std::pair<int, int>> scores;
  // Keys are the two ids in drawn order, such as "T1-T2". A bye has no second team and is left
  // out.
  for (const auto& r : a1.rounds)
    for (const auto& m : r.matches)
      if (m.pairing.b) scores.insert(m.pairing.a + QLatin1Char('-') + *m.pairing.b, {m.scoreA, m.scoreB});
  for (const auto& r : b1.rounds)
    for (const auto& m : r.matches)
      if (m.pairing.b && scores.contains(m.pairing.a + QLatin1Char('-') + *m.pairing.b)) {
        // Only pairings with the same first and second team are found here; the same two teams
        // drawn the other way round have another key and are not compared.
        EXPECT_EQ(scores.value(m.pairing.a + QLatin1Char('-') + *m.pairing.b), std::make_pair(m.scoreA, m.scoreB));
      }
}

TEST_F(SimulatorTest, SeedFieldAndDice) {
  SwissSimulatorScreen s;
  // Spaces around a number are ignored, while text that is not a number as a whole gives 0: "12x"
  // becomes 0, not 12.
  struct Case {
    const char* text;
    int64_t seed;
  } cases[] = {{" 17 ", 17}, {"abc", 0}, {"", 0}, {"12x", 0}, {"999999", 999999}};
  for (const auto& tc : cases) {
    s.seedField()->setText(QString::fromUtf8(tc.text));
    EXPECT_EQ(s._seed(), tc.seed) << tc.text;
  }
  s.seedField()->setText(QStringLiteral(" 17 "));
  simulate(s);
  EXPECT_EQ(s.comparison()->a().rounds, SwissSimulator(17, 8)
                                            .run([&] {
                                              SimRules r = s.rulesA();
                                              // Five is also the round count the screen starts
                                              // with, so the direct run plays as many rounds as
                                              // the one on the screen.
                                              r.rounds = 5;
                                              return r;
                                            }())
                                            .rounds);
  // A copy of the rounds, held against the screen's result once the dice has been clicked.
  const auto before = s.comparison()->a().rounds;
  // The dice only changes the field; the shown result waits for the next run.
  auto* dice = s.findChild<QToolButton*>(QStringLiteral("DiceButton"));
  ASSERT_NE(dice, nullptr);
  EXPECT_EQ(dice->toolTip(), QStringLiteral("Neuer Zufalls-Seed"));
  QSet<QString> seen;
  for (int i = 0; i < 5; ++i) {
    dice->click();
    // toInt() returns 0 on failure, and 0 lies in the allowed range, so only the flag tells a
    // valid seed from unreadable text.
    bool ok = false;
    const int v = s.seedField()->text().toInt(&ok);
    EXPECT_TRUE(ok && v >= 0 && v <= 999999) << s.seedField()->text().toStdString();
    seen.insert(s.seedField()->text());
  }
  // A single roll may repeat an earlier number, so the test asks only for two different seeds
  // among five.
  EXPECT_GT(seen.size(), 1);
  EXPECT_EQ(s.comparison()->a().rounds, before);
}

TEST_F(SimulatorTest, StepperBoundsAndInputsWaitForTheNextRun) {
  SwissSimulatorScreen s;
  s.show();
  test::drainEvents();
  QWidget* teams = stepper(&s, QStringLiteral("TeamsStepper"));
  QWidget* rounds = stepper(&s, QStringLiteral("RoundsStepper"));
  // From the initial 8, six presses reach the minimum of 2 and the other four have no effect.
  press(teams, false, 10);
  EXPECT_EQ(s.teams(), 2);
  EXPECT_FALSE(teams->findChild<QToolButton*>(QStringLiteral("MinusButton"))->isEnabled());
  // From 2, 62 presses reach the maximum of 64 and the last eight have no effect.
  press(teams, true, 70);
  EXPECT_EQ(s.teams(), 64);
  EXPECT_FALSE(teams->findChild<QToolButton*>(QStringLiteral("PlusButton"))->isEnabled());
  press(rounds, true, 20);
  EXPECT_EQ(s.rounds(), 15);
  // Rounds went from 5 to their maximum of 15; now 14 of the 20 presses bring them down to 1, the
  // count the run below uses.
  press(rounds, false, 20);
  EXPECT_EQ(s.rounds(), 1);
  EXPECT_FALSE(rounds->findChild<QToolButton*>(QStringLiteral("MinusButton"))->isEnabled());
  QWidget* points = stepper(s.panel(false), QStringLiteral("PointsStepper"));
  press(points, true, 12);
  EXPECT_EQ(s.rulesA().pointsWin, 10);
  // One step back from the maximum of 10 leaves 9 points per win, the factor in the score check
  // below.
  press(points, false, 1);
  EXPECT_EQ(s.rulesA().pointsWin, 9);

  simulate(s);
  EXPECT_EQ(s.comparison()->a().rounds.size(), 1u);
  EXPECT_EQ(s.comparison()->a().standings.size(), 64u);
  // Wins × points per win.
  for (const auto& st : s.comparison()->a().standings) EXPECT_EQ(st.score(), st.wins * 9);
  // Changing inputs leaves the shown result alone.
  press(teams, false, 60);
  press(rounds, true, 3);
  EXPECT_EQ(s.comparison()->a().standings.size(), 64u);
  // The stepper now stands at 4 teams, but both standings still show the 64 of the last run: 2 ×
  // 64 = 128 rows.
  EXPECT_EQ(s.results()->findChildren<QWidget*>(QStringLiteral("StandingRow")).size(), 128);
}

TEST_F(SimulatorTest, OddFieldShowsOneByeLinePerRoundInEachLanguage) {
  // The language is installed before the screen is built, so a new screen is made for each one.
  for (Language lang : {Language::de, Language::en, Language::fr}) {
    AppLocalizations::install(AppLocalizations::forLanguage(lang));
    SwissSimulatorScreen s;
    press(stepper(&s, QStringLiteral("TeamsStepper")), false, 1);  // 7 teams
    simulate(s);
    // French expects the same word as English here.
    const QString bye = lang == Language::de ? QStringLiteral("Freilos") : QStringLiteral("Bye");
    for (const char* card : {"RoundFlowA", "RoundFlowB"}) {
      auto* flow = s.results()->findChild<QWidget*>(QString::fromUtf8(card));
      ASSERT_NE(flow, nullptr);
      const auto entries = flow->findChildren<QWidget*>(QStringLiteral("RoundEntry"));
      ASSERT_EQ(entries.size(), 5);
      for (QWidget* e : entries) {
        // Collapsed until opened.
        auto* body = e->findChild<QWidget*>(QStringLiteral("RoundBody"));
        // The screen is never shown in this test, so isVisible() would be false either way.
        // isHidden() reads the body's own state and can tell collapsed from open.
        EXPECT_TRUE(body->isHidden());
        e->findChild<QToolButton*>(QStringLiteral("RoundHeader"))->click();
        EXPECT_FALSE(body->isHidden());
        const QStringList lines = texts(e, QStringLiteral("MatchLine"));
        // Seven teams give three matches and one bye, so four lines in each round.
        EXPECT_EQ(lines.size(), 4);
        EXPECT_EQ(lines.filter(QStringLiteral(": ") + bye).size(), 1) << lines.join(QLatin1Char('|')).toStdString();
      }
    }
    // The match lines exist by now because the loop above opened each round. With no bye line,
    // value(0) gives an empty string and the check fails without reading past the end.
    const QString bye1 = texts(s.results(), QStringLiteral("MatchLine")).filter(bye).value(0);
    EXPECT_TRUE(bye1.startsWith(QLatin1Char('T')) && bye1.endsWith(QStringLiteral(": ") + bye)) << bye1.toStdString();
  }
}

// The row counts visible criteria only, and the delta is -1 for up and +1 for down. The returned
// rules carry the new order, and a move past either end returns the order as it was.
TEST(TieBreakEditor, MovesSwapVisibleNeighboursAndLeaveHiddenOnesInPlace) {
  SimRules on;
  on.tieBreakOrder = {3, 4, 5, 0, 1, 2, 6};
  SimRules off = on;
  // With Buchholz off, criteria 3, 4 and 5 are hidden, so visible rows 0 to 3 are criteria 0, 1, 2
  // and 6. Moving row 0 down therefore swaps 0 and 1, which sit at positions 3 and 4 of the full
  // order.
  off.swissBuchholz = false;
  struct Case {
    const char* name;
    SimRules rules;
    int row, delta;
    std::vector<int> order;
  } cases[] = {
      {"first up: nothing", on, 0, -1, {3, 4, 5, 0, 1, 2, 6}},
      {"last down: nothing", on, 6, +1, {3, 4, 5, 0, 1, 2, 6}},
      {"second up", on, 1, -1, {4, 3, 5, 0, 1, 2, 6}},
      {"off: first visible down", off, 0, +1, {3, 4, 5, 1, 0, 2, 6}},
      {"off: last visible up skips nothing hidden", off, 3, -1, {3, 4, 5, 0, 1, 6, 2}},
      {"off: last visible down: nothing", off, 3, +1, {3, 4, 5, 0, 1, 2, 6}},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.name);
    EXPECT_EQ(guides::moveTieBreak(tc.rules, tc.row, tc.delta).tieBreakOrder, tc.order);
  }
  // Hidden criteria between visible ones: a swap jumps over them.
  SimRules mixed = off;
  // The visible criteria 0, 1, 2 and 6 stand at positions 0, 2, 4 and 6. Moving the first one down
  // swaps positions 0 and 2, and criterion 3 between them stays at position 1.
  mixed.tieBreakOrder = {0, 3, 1, 4, 2, 5, 6};
  EXPECT_EQ(guides::moveTieBreak(mixed, 0, +1).tieBreakOrder, (std::vector<int>{1, 3, 0, 4, 2, 5, 6}));
}

TEST_F(SimulatorTest, BuchholzOffHidesItsCriteriaAndZeroesTheValues) {
  SwissSimulatorScreen s;
  s.show();
  test::drainEvents();
  EXPECT_EQ(tieBreaks(s, true), (QStringList{"Buchholzzahl", "Fein-Buchholz", "Schochzahl", "Kugeldifferenz",
                                             "Kugelverhältnis", "Direkter Vergleich", "Erzielte Punkte"}));
  auto* sw = s.panel(true)->findChild<kit::SwitchTile*>(QStringLiteral("BuchholzSwitch"));
  ASSERT_NE(sw, nullptr);
  sw->toggle()->click();
  test::drainEvents();
  EXPECT_FALSE(s.rulesB().swissBuchholz);
  EXPECT_EQ(tieBreaks(s, true),
            (QStringList{"Kugeldifferenz", "Kugelverhältnis", "Direkter Vergleich", "Erzielte Punkte"}));
  // Looked up only after the switch was clicked and the events drained, when the editor shows the
  // shorter list.
  const auto rows = s.panel(true)->findChildren<QWidget*>(QStringLiteral("TieBreakRow"));
  ASSERT_EQ(rows.size(), 4);
  QStringList numbers;
  // The first label in a row is its number. The numbers count visible rows, so they start at 1
  // although three hidden criteria come earlier in the order.
  for (QWidget* r : rows) numbers << r->findChildren<QLabel*>().first()->text();
  EXPECT_EQ(numbers, (QStringList{"1.", "2.", "3.", "4."}));
  // The ends are those of the visible list: the first visible row cannot move up, even with hidden
  // criteria before it.
  EXPECT_FALSE(rows.first()->findChild<QToolButton*>(QStringLiteral("UpButton"))->isEnabled());
  EXPECT_TRUE(rows.first()->findChild<QToolButton*>(QStringLiteral("DownButton"))->isEnabled());
  EXPECT_FALSE(rows.last()->findChild<QToolButton*>(QStringLiteral("DownButton"))->isEnabled());
  // Moving a visible row keeps the hidden ones where they were.
  rows.last()->findChild<QToolButton*>(QStringLiteral("UpButton"))->click();
  test::drainEvents();
  // The last visible row is criterion 6 and its visible neighbour above is 2, so the two trade
  // places while 3, 4 and 5 keep the front.
  EXPECT_EQ(s.rulesB().tieBreakOrder, (std::vector<int>{3, 4, 5, 0, 1, 6, 2}));

  simulate(s);
  for (const auto& st : s.comparison()->b().standings) EXPECT_EQ(st.buchholz, 0) << st.id.toStdString();
  for (const QString& t :
       texts(s.results()->findChild<QWidget*>(QStringLiteral("StandingsB")), QStringLiteral("Buchholz")))
    EXPECT_EQ(t, QStringLiteral(" · BHZ 0"));

  // Switching Buchholz on again brings its criteria back to the places they kept, and the move
  // made while they were hidden remains.
  s.panel(true)->findChild<kit::SwitchTile*>(QStringLiteral("BuchholzSwitch"))->toggle()->click();
  test::drainEvents();
  EXPECT_EQ(tieBreaks(s, true), (QStringList{"Buchholzzahl", "Fein-Buchholz", "Schochzahl", "Kugeldifferenz",
                                             "Kugelverhältnis", "Erzielte Punkte", "Direkter Vergleich"}));
}

TEST_F(SimulatorTest, SummaryStandingsAndPlaceChanges) {
  // Seeds give both outcomes; the summary names the winners either way.
  bool sawChanged = false, sawUnchanged = false;
  // The search stops as soon as both outcomes have been seen, and gives up after seed 40.
  for (int seed = 1; seed <= 40 && !(sawChanged && sawUnchanged); ++seed) {
    SwissSimulatorScreen s;
    s.seedField()->setText(QString::number(seed));
    simulate(s);
    // A reference into the screen's current comparison, valid here because this screen is not
    // simulated again.
    const SimComparison& cmp = *s.comparison();
    // Standings are sorted best first, so the front entry is the winner.
    const QString a1 = cmp.a().standings.front().id, b1 = cmp.b().standings.front().id;
    const QString line = texts(s.results(), QStringLiteral("SummaryLine")).value(0);
    if (cmp.championChanged()) {
      sawChanged = true;
      EXPECT_EQ(line, QStringLiteral("Sieger wechselt: ") + a1 + QStringLiteral(" → ") + b1);
    } else {
      sawUnchanged = true;
      EXPECT_EQ(line, QStringLiteral("Sieger unverändert: ") + a1);
    }
    EXPECT_EQ(texts(s.results(), QStringLiteral("PlaceChanges")),
              QStringList{QString::number(cmp.changedPlaces()) + QStringLiteral(" Platzänderungen")});
    // Only the B card carries the arrows, one per moved team, green when it placed better.
    auto* cardB = s.results()->findChild<QWidget*>(QStringLiteral("StandingsB"));
    auto* cardA = s.results()->findChild<QWidget*>(QStringLiteral("StandingsA"));
    EXPECT_TRUE(cardA->findChildren<QLabel*>(QStringLiteral("Delta")).isEmpty());
    const auto deltas = cardB->findChildren<QLabel*>(QStringLiteral("Delta"));
    EXPECT_EQ(deltas.size(), cmp.changedPlaces());
    for (QWidget* row : cardB->findChildren<QWidget*>(QStringLiteral("StandingRow"))) {
      // A negative delta means a better place in B. A delta of -2 is shown as "2" with the
      // property "better" set, since the label carries only the amount.
      const int d = cmp.placeDelta(row->property("teamId").toString());
      auto* label = row->findChild<QLabel*>(QStringLiteral("Delta"));
      if (d == 0) {
        // A team that kept its place has no label at all, not one reading 0.
        EXPECT_EQ(label, nullptr);
        continue;
      }
      ASSERT_NE(label, nullptr);
      EXPECT_EQ(label->text(), QString::number(std::abs(d)));
      EXPECT_EQ(label->property("better").toBool(), d < 0);
    }
  }
  // Without these two checks the test could pass with one of the summary texts never compared.
  EXPECT_TRUE(sawChanged);
  EXPECT_TRUE(sawUnchanged);
}

TEST_F(SimulatorTest, RandomNamesRelabelAtOnceAndDependOnTheSeedOnly) {
  SwissSimulatorScreen s;
  press(stepper(&s, QStringLiteral("TeamsStepper")), true, 8);  // 16 teams
  simulate(s);
  EXPECT_TRUE(texts(s.results(), QStringLiteral("TeamLabel")).contains(QStringLiteral("T16")));
  // There is no simulate() after this: ticking the box has to rename the teams in the result
  // already shown.
  s.randomNamesBox()->setChecked(true);
  test::drainEvents();
  const auto names = s.names();
  ASSERT_EQ(names.size(), 16);
  EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), 16) << "no two teams share a name";
  // Matches a bare id such as "T16" at the start of a label. A name that merely begins with T has
  // no digit after it and does not match.
  static const QRegularExpression teamId(QStringLiteral("^T\\d+\\b"));
  EXPECT_TRUE(texts(s.results(), QStringLiteral("TeamLabel")).filter(teamId).isEmpty());
  openRounds(s.results());
  // Two runs of five rounds with eight matches each make 80 lines, which exist only because
  // openRounds() came first.
  EXPECT_EQ(texts(s.results(), QStringLiteral("MatchLine")).size(), 2 * 5 * 8);
  EXPECT_TRUE(texts(s.results(), QStringLiteral("MatchLine")).filter(teamId).isEmpty());

  // Same seed, same names; lowering the count afterwards leaves the teams beyond it with their ids.
  s.randomNamesBox()->setChecked(false);
  EXPECT_TRUE(s.names().isEmpty());
  EXPECT_TRUE(texts(s.results(), QStringLiteral("TeamLabel")).contains(QStringLiteral("T3")));
  // The count drops from 16 to 10 without a new run, so the shown result still has 16 teams while
  // names are made for ten.
  press(stepper(&s, QStringLiteral("TeamsStepper")), false, 6);  // 10 teams
  s.randomNamesBox()->setChecked(true);
  EXPECT_EQ(s.names().size(), 10);
  for (int i = 1; i <= 10; ++i)
    EXPECT_EQ(s.names().value(QStringLiteral("T%1").arg(i)), names.value(QStringLiteral("T%1").arg(i)));
  // T12 has no entry among the ten names, so its label falls back to the id.
  EXPECT_EQ(s._label(QStringLiteral("T12")), QStringLiteral("T12"));
  EXPECT_TRUE(texts(s.results(), QStringLiteral("TeamLabel")).contains(QStringLiteral("T12")));
  simulate(s);
  EXPECT_EQ(s.names().size(), 10);
  s.seedField()->setText(QStringLiteral("43"));
  simulate(s);
  // The names so far came from seed 42, and the run with 43 has to give T1 another one.
  EXPECT_NE(s.names().value(QStringLiteral("T1")), names.value(QStringLiteral("T1")));
}

TEST_F(SimulatorTest, Pictures) {
  for (bool dark : {false, true}) {
    // The theme is set before the screens are built, so each one is created in the colours of its
    // picture.
    applyAppTheme(buildAppTheme(dark ? Brightness::dark : Brightness::light, UiPlatform::material));
    for (QSize size : {QSize(1100, 720), QSize(800, 540)}) {
      SwissSimulatorScreen s;
      s.resize(size);
      s.show();
      test::drainEvents();
      kx::testing::saveScreenshot(&s, QStringLiteral("SwissSimulatorScreen"), dark);
      s.randomNamesBox()->setChecked(true);
      simulate(s);
      // The first round is opened so that the picture also shows match lines.
      s.results()->findChildren<QToolButton*>(QStringLiteral("RoundHeader")).first()->click();
      test::drainEvents();
      // The results are scrolled into view, and the events drained again, before the second
      // picture is taken.
      if (auto* scroll = s.findChild<QScrollArea*>()) scroll->ensureWidgetVisible(s.results(), 0, 0);
      test::drainEvents();
      kx::testing::saveScreenshot(&s, QStringLiteral("SwissSimulatorScreen_result"), dark);
    }
  }
  // The suite sets the light theme only once, so it is restored here for any test that runs
  // afterwards.
  applyAppTheme(buildAppTheme(Brightness::light, UiPlatform::material));
}

}  // namespace
}  // namespace kx
