// The advisor: its scoring against known answers, the question flow, the
// result in plain and pick mode, and the create and edit screens' advisor
// button handing the pick back.
#include <gtest/gtest.h>

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>

#include "core/guides/tournament_advisor.h"
#include "features/guides/advisor_screen.h"
#include "wiring/guides_registration.h"
#include "features/guides/simulator_screen.h"
#include "shared/navigation/screen_host.h"
#include "features/tournaments/tournament_create_screen.h"
#include "features/tournaments/tournament_edit_screen.h"
#include "shared/widgets/choice_chips.h"
#include "support/test_outputs.h"
#include "tournament_screens/setup_fixture.h"

namespace kx {
namespace {

using guides::TournamentAdvisorScreen;
using T = AdvisorTime;
using W = AdvisorWant;
using S = AdvisorSkill;
using P = AdvisorPhases;

// One expected place in the ranking: the key of the catalogue entry and its total score.
struct Ranked {
  const char* id;
  double score;
};

// Ties are checked too. With the default answers the first three all score 5.25 and still have to
// come in the order given.
TEST(AdvisorScoring, KnownAnswersGiveTheirScoresAndOrder) {
  // The answers are filled by position: teams, time, many games, field, character, phases, full
  // ranking. `top` holds just the leading places, and an empty `bestReasons` means that the
  // reasons aren't compared.
  struct Case {
    const char* name;
    AdvisorAnswers answers;
    std::vector<Ranked> top;
    QStringList bestReasons;
  } cases[] = {
      {"defaults",
       {},
       {{"einfach_ko", 5.25}, {"doppel_ko", 5.25}, {"schweizer", 5.25}},
       {QStringLiteral("passt gut zur Teamzahl (16)")}},
      {"sociable evening",
       {8, T::short_, W::yes, S::mixed, 1, P::one, W::yes},
       {{"melee", 15.5}, {"schweizer", 14.25}, {"formule_x", 14.25}},
       {QStringLiteral("passt gut zur Teamzahl (8)"), QStringLiteral("viele garantierte Spiele"),
        QStringLiteral("gut für gemischte Stärken"), QStringLiteral("gesellig"),
        QStringLiteral("vollständige Rangliste")}},
      {"big championship",
       {128, T::full, W::yes, S::similar, 3, P::two, W::any},
       {{"nunkirchner", 12.25}, {"poule", 10.25}, {"maastricht", 10.25}},
       {}},
      {"four teams",
       {4, T::half, W::medium, S::any, 2, P::any, W::yes},
       {{"round_robin", 8.25}, {"doppel_ko", 3.25}, {"einfach_ko", 2.25}},
       {}},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.name);
    const auto ranked = _scoreSystems(tc.answers);
    // Low scores don't drop a system from the ranking. The assertion also keeps the indexing below
    // within bounds.
    ASSERT_EQ(ranked.size(), tournamentSystems().size());
    for (size_t i = 0; i < tc.top.size(); ++i) {
      EXPECT_EQ(ranked[i].info->idText(), QString::fromUtf8(tc.top[i].id)) << i;
      // The expected scores are multiples of a quarter, which a double holds exactly, so no
      // tolerance of its own is needed.
      EXPECT_DOUBLE_EQ(ranked[i].score, tc.top[i].score) << i;
    }
    if (!tc.bestReasons.isEmpty()) {
      // Compares the full list in its order. The sociable evening earns five reasons here, of
      // which the result page shows the first four.
      EXPECT_EQ(ranked[0].reasons, tc.bestReasons);
    }
    // Covers the places beyond `top` as well: scores may repeat but must not rise further down.
    for (size_t i = 1; i < ranked.size(); ++i) EXPECT_GE(ranked[i - 1].score, ranked[i].score);
  }
  // Defaults: every entry but mêlée and round robin 5.25; round robin is
  // far too small for 16 teams.
  for (const auto& s : _scoreSystems({})) {
    // The default answers assume 16 teams, the number named in the reason of the first case.
    const QString id = s.info->idText();
    EXPECT_DOUBLE_EQ(s.score, id == QLatin1String("melee")         ? 5.0
                              : id == QLatin1String("round_robin") ? 1.25
                                                                   : 5.25)
        << id.toStdString();
  }
}

TEST(AdvisorScoring, OneAndAHalfTimesTheMaximumStillEarnsAPoint) {
  // Einfach-K.-o. fits up to 64 teams: 96 is 1.5 × 64.
  auto scoreOf = [](int teams) {
    // All answers but the team count keep their defaults, so a difference between two results
    // comes from the team count alone.
    AdvisorAnswers a;
    a.teams = teams;
    for (const auto& s : _scoreSystems(a))
      if (s.info->idText() == QLatin1String("einfach_ko")) return s.score;
    // An entry that isn't found gives 0, which matches neither expected value, so a missing system
    // fails the test as well.
    return 0.0;
  };
  // The limit belongs to the range: 96 teams earn 1 point and give 3.25, while 97 lose 1 and give
  // 1.25. The other 2.25 points stay the same. With 16 teams the total is 5.25, so a number that
  // fits is worth 3.
  EXPECT_DOUBLE_EQ(scoreOf(96), 1 + 2 + 0.25);
  EXPECT_DOUBLE_EQ(scoreOf(97), -1 + 2 + 0.25);
}

// Fixture that records pages on two routes. The menu host fills `screens`, which the fixture
// deletes, and the setup services used by the create and edit screens fill `pushed`, along with
// the callbacks to run on closing.
struct AdvisorScreenTest : test::SetupFixture {
  std::vector<QWidget*> screens;  // pushed through the menu host
  // Runs parallel to `pushed`: the callback at an index belongs to the page at the same index, so
  // the two must grow and be cleared together.
  std::vector<std::function<void()>> onClose;

  void SetUp() override {
    SetupFixture::SetUp();
    nav::screenHost().pushScreen = [this](QWidget*, QWidget* s, std::function<void()>) { screens.push_back(s); };
    auto& s = kx::setupServices();
    s.pushPage = [this](QWidget*, QWidget* page, std::function<void()> closed) {
      pushed.push_back(page);
      onClose.push_back(std::move(closed));
    };
    // Plays the part of closing a page: it notes the page and runs its callback but doesn't delete
    // it, so a test can still look at the page afterwards.
    s.popPage = [this](QWidget* page) {
      popped.push_back(page);
      // std::exchange empties the slot before the callback runs, so popping the same page again,
      // even from within the callback, doesn't call it twice.
      for (size_t i = 0; i < pushed.size(); ++i)
        if (pushed[i] == page && onClose[i]) std::exchange(onClose[i], nullptr)();
    };
  }
  void TearDown() override {
    for (QWidget* w : screens) delete w;
    screens.clear();
    // Both kinds of hook capture `this`, and this call removes the menu host's while the fixture
    // still exists.
    nav::resetScreenHost();
    // Drops the screens that registerGuides added, so they don't carry over into the next test.
    nav::clearScreens();
    SetupFixture::TearDown();
  }

  static QStringList labels(QWidget* w, const QString& name) {
    QStringList out;
    for (auto* l : w->findChildren<QLabel*>(name)) out << l->text();
    return out;
  }
  static QStringList optionTexts(QWidget* w) {
    QStringList out;
    // Counts on each tile holding a label named OptionText, as the result isn't tested for null.
    for (auto* tile : w->findChildren<guides::TapCard*>(QStringLiteral("OptionTile")))
      out << tile->findChild<QLabel*>(QStringLiteral("OptionText"))->text();
    return out;
  }
  // Finds an option by its visible text and taps it. It returns straight after the events have
  // run, so no other tile from the list is touched once the page may have been rebuilt.
  static void choose(QWidget* w, const QString& text) {
    for (auto* tile : w->findChildren<guides::TapCard*>(QStringLiteral("OptionTile")))
      if (tile->findChild<QLabel*>(QStringLiteral("OptionText"))->text() == text) {
        emit tile->tapped();
        test::drainEvents();
        return;
      }
    // Reached when no tile matched. The test is marked as failed but goes on with the option that
    // was selected before.
    ADD_FAILURE() << "no option " << text.toStdString();
  }
  // Reads the dynamic property "selected" of the tiles and returns the text of the first one that
  // has it set, or an empty string when none does.
  static QString selected(QWidget* w) {
    for (auto* tile : w->findChildren<guides::TapCard*>(QStringLiteral("OptionTile")))
      if (tile->property("selected").toBool()) return tile->findChild<QLabel*>(QStringLiteral("OptionText"))->text();
    return {};
  }
  static void next(TournamentAdvisorScreen& s) {
    s.nextButton()->click();
    test::drainEvents();
  }
  // Answers the seven questions by their option texts (empty: keep).
  static void answer(TournamentAdvisorScreen& s, int teams, const QStringList& choices) {
    // The screen has to stand on its first question, the team count. Six choices then make seven
    // clicks in all, which lead to the result.
    s.teamSlider()->setValue(teams);
    next(s);
    for (const QString& c : choices) {
      // An empty entry clicks on without a tap, so the answer already selected stays in force.
      if (!c.isEmpty()) choose(s.content(), c);
      next(s);
    }
  }
};

TEST_F(AdvisorScreenTest, QuestionsOneAtATimeWithProgressAndBackAndForth) {
  signIn(1);
  TournamentAdvisorScreen s(*c, false);
  s.resize(800, 540);
  s.show();
  test::drainEvents();
  EXPECT_EQ(s.titleLabel()->text(), QStringLiteral("Turnierratgeber"));
  EXPECT_EQ(s.progress()->value(), 0);
  EXPECT_FALSE(s.previousButton()->isVisible()) << "no way back on the first question";
  EXPECT_EQ(labels(s.content(), QStringLiteral("QuestionLine")), QStringList{QStringLiteral("Aktuell: 16 Teams")});
  ASSERT_NE(s.teamChips(), nullptr);
  EXPECT_EQ(s.teamChips()->count(), 9);
  // The chip that matches the default of 16 teams is checked from the start.
  EXPECT_TRUE(s.teamChips()->chipFor(16)->isChecked());

  // A chip sets the number; the slider follows.
  s.teamChips()->chipFor(48)->click();
  test::drainEvents();
  EXPECT_EQ(s.answers().teams, 48);
  EXPECT_EQ(s.teamSlider()->value(), 48);
  EXPECT_TRUE(s.teamChips()->chipFor(48)->isChecked());
  // The other direction: moving the slider changes the line above it. No events are drained in
  // between, so the text has to follow at once.
  s.teamSlider()->setValue(50);
  EXPECT_EQ(labels(s.content(), QStringLiteral("QuestionLine")), QStringList{QStringLiteral("Aktuell: 50 Teams")});

  // `initial` is the option that should be selected before any tap, which pins down the default
  // answers in their visible form.
  struct Step {
    const char* title;
    QStringList options;
    const char* initial;
  } steps[] = {
      {"Wie viel Zeit habt ihr?", {"Wenige Stunden", "Halber Tag", "Ganzer Tag", "Egal / flexibel"}, "Egal / flexibel"},
      {"Soll jedes Team viele Spiele garantiert haben?", {"Ja, wichtig", "Wäre schön", "Egal"}, "Egal"},
      {"Wie ist das Teilnehmerfeld?", {"Bunt gemischte Spielstärken", "Ähnlich starke Teams", "Egal"}, "Egal"},
      {"Welchen Charakter soll das Turnier haben?",
       {"Gesellig & locker", "Sportlicher Wettkampf", "Meisterschaft / ambitioniert"},
       "Sportlicher Wettkampf"},
      {"Ein- oder zweiphasig?", {"Egal", "Lieber einphasig", "Lieber zweiphasig"}, "Egal"},
      {"Ist eine vollständige Abschlussrangliste wichtig?", {"Ja, alle Plätze", "Sieger reicht"}, "Sieger reicht"},
  };
  // The team question is step 0, so entry i describes step i + 1, and the loop ends on step 6, the
  // last question.
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(steps[i].title);
    // Checked before the click, that is on steps 0 to 5. The last question has a label of its own,
    // checked after the loop.
    EXPECT_EQ(s.nextButton()->text(), QStringLiteral("Weiter"));
    next(s);
    EXPECT_EQ(s.step(), i + 1);
    EXPECT_EQ(s.progress()->value(), i + 1);
    EXPECT_TRUE(s.previousButton()->isVisible());
    EXPECT_EQ(labels(s.content(), QStringLiteral("QuestionTitle")), QStringList{QString::fromUtf8(steps[i].title)});
    EXPECT_EQ(optionTexts(s.content()), steps[i].options);
    EXPECT_EQ(selected(s.content()), QString::fromUtf8(steps[i].initial));
  }
  EXPECT_EQ(s.nextButton()->text(), QStringLiteral("Empfehlung"));
  // A tap selects at once; going back and forth keeps it.
  choose(s.content(), QStringLiteral("Ja, alle Plätze"));
  EXPECT_EQ(selected(s.content()), QStringLiteral("Ja, alle Plätze"));
  // From step 6 back to 5 and forward again, so the selection must be restored from the stored
  // answer when the question comes up again.
  s.previousButton()->click();
  test::drainEvents();
  EXPECT_EQ(s.step(), 5);
  next(s);
  EXPECT_EQ(selected(s.content()), QStringLiteral("Ja, alle Plätze"));
  // Ties the visible option to the value that the scoring works with.
  EXPECT_EQ(s.answers().ranking, AdvisorWant::yes);

  next(s);
  EXPECT_EQ(s.step(), TournamentAdvisorScreen::kResultStep);
  // The result counts as full progress. It has no bottom bar, so the way back to the questions is
  // the restart button.
  EXPECT_EQ(s.progress()->value(), s.progress()->maximum());
  EXPECT_FALSE(s.bottomBar()->isVisible());
  // The team count last set with the slider has survived all the later steps.
  EXPECT_EQ(s.answers().teams, 50);
}

TEST_F(AdvisorScreenTest, PlainResultShowsTheBestWithReasonsAndLeadsToRulesAndCreate) {
  signIn(1);
  TournamentAdvisorScreen s(*c, false);
  s.show();
  test::drainEvents();
  // 8 teams, few hours, many games, mixed, sociable, one phase, full ranking.
  answer(
      s, 8,
      {QStringLiteral("Wenige Stunden"), QStringLiteral("Ja, wichtig"), QStringLiteral("Bunt gemischte Spielstärken"),
       QStringLiteral("Gesellig & locker"), QStringLiteral("Lieber einphasig"), QStringLiteral("Ja, alle Plätze")});
  ASSERT_EQ(s.step(), TournamentAdvisorScreen::kResultStep);
  // These are the answers of the sociable evening in the scoring test, where melee leads with 15.5
  // and schweizer and formule_x follow with 14.25 each.
  EXPECT_EQ(labels(s.content(), QStringLiteral("RecommendedName")), QStringList{QStringLiteral("Mêlée / Supermêlée")});
  // Five reasons earned, four shown.
  EXPECT_EQ(labels(s.content(), QStringLiteral("Reason")),
            (QStringList{QStringLiteral("passt gut zur Teamzahl (8)"), QStringLiteral("viele garantierte Spiele"),
                         QStringLiteral("gut für gemischte Stärken"), QStringLiteral("gesellig")}));
  EXPECT_EQ(labels(s.content(), QStringLiteral("AlternativeName")),
            (QStringList{QStringLiteral("Schweizer System"), QStringLiteral("Formule X / Formule 4")}));
  // Plain mode offers to create a tournament, pick mode to take the system over. The result
  // carries one of the two buttons, not both.
  EXPECT_EQ(s.content()->findChild<QPushButton*>(QStringLiteral("PickButton")), nullptr);

  auto* create = s.content()->findChild<QPushButton*>(QStringLiteral("CreateButton"));
  ASSERT_NE(create, nullptr);
  EXPECT_EQ(create->text(), QStringLiteral("Turnier anlegen"));
  create->click();
  auto* screen = qobject_cast<TournamentCreateScreen*>(screens.back());
  ASSERT_NE(screen, nullptr);
  // The recommended melee reaches the create form as variant 1.
  EXPECT_EQ(screen->form().variant, 1);

  s.content()->findChild<QPushButton*>(QStringLiteral("ViewRulesButton"))->click();
  auto* rules = qobject_cast<guides::TournamentSystemRulesScreen*>(screens.back());
  ASSERT_NE(rules, nullptr);
  EXPECT_EQ(rules->info().idText(), QStringLiteral("melee"));
  // Index 1 is the second alternative, so formule_x has to open and not schweizer. This shows that
  // each of the two cards is tied to its own entry.
  emit s.content()->findChildren<guides::TapCard*>(QStringLiteral("AlternativeCard")).at(1)->tapped();
  rules = qobject_cast<guides::TournamentSystemRulesScreen*>(screens.back());
  ASSERT_NE(rules, nullptr);
  EXPECT_EQ(rules->info().idText(), QStringLiteral("formule_x"));

  // Starting again keeps the answers.
  s.content()->findChild<QPushButton*>(QStringLiteral("RestartButton"))->click();
  test::drainEvents();
  EXPECT_EQ(s.step(), 0);
  EXPECT_EQ(s.answers().teams, 8);
  // Character 1 is the option "Gesellig & locker" tapped above, so the restart goes back to the
  // first question without resetting the answers.
  EXPECT_EQ(s.answers().character, 1);
  EXPECT_FALSE(s.previousButton()->isVisible());
}

TEST_F(AdvisorScreenTest, CreateScreensAdvisorButtonTakesThePick) {
  signIn(1);
  wiring::registerGuides(*c);
  // `pickSystem` and `pickVariant` are what the advisor hands over, `system` and `variant` what
  // the form holds afterwards. A value missing from the pick ends up as 0: melee hands over just
  // variant 1 and the form gets system 0, variant 1.
  struct Case {
    const char* name;
    int teams;
    QStringList choices;
    std::optional<int64_t> pickSystem, pickVariant;
    int64_t system, variant;
  } cases[] = {
      {"melee",
       8,
       {QStringLiteral("Wenige Stunden"), QStringLiteral("Ja, wichtig"), QStringLiteral("Bunt gemischte Spielstärken"),
        QStringLiteral("Gesellig & locker"), QStringLiteral("Lieber einphasig"), QStringLiteral("Ja, alle Plätze")},
       std::nullopt,
       1,
       0,
       1},
      {"round_robin",
       4,
       {QStringLiteral("Halber Tag"), QStringLiteral("Wäre schön"), {}, {}, {}, QStringLiteral("Ja, alle Plätze")},
       0,
       std::nullopt,
       0,
       0},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.name);
    // The pages of the previous case are deleted here, and both parallel lists are emptied
    // together so that their indexes match again.
    for (QWidget* w : pushed) delete w;
    pushed.clear();
    onClose.clear();
    // Starts from system 2, which neither case expects, so a pick that was ignored would show up
    // in the form.
    TournamentCreateScreen create(*c, TournamentCreateScreen::Presets{4, 2, std::nullopt});
    create.show();
    test::drainEvents();
    auto* button = create.findChild<QPushButton*>(QStringLiteral("advisorButton"));
    ASSERT_NE(button, nullptr);
    button->click();
    ASSERT_EQ(pushed.size(), 1u);
    auto* advisor = qobject_cast<TournamentAdvisorScreen*>(pushed.back());
    ASSERT_NE(advisor, nullptr);
    EXPECT_TRUE(advisor->pickMode);
    advisor->show();
    answer(*advisor, tc.teams, tc.choices);
    EXPECT_EQ(advisor->content()->findChild<QPushButton*>(QStringLiteral("CreateButton")), nullptr);
    auto* take = advisor->content()->findChild<QPushButton*>(QStringLiteral("PickButton"));
    ASSERT_NE(take, nullptr);
    EXPECT_EQ(take->text(), QStringLiteral("Übernehmen"));
    // What the advisor hands back, then what the create screen makes of it.
    std::optional<kx::AdvisorPick> heard;
    // The create screen's own handler is copied before it is replaced. The wrapper notes the pick
    // and passes it on, so both ends of the handover can be checked.
    auto forward = advisor->onPick;
    advisor->onPick = [&](const kx::AdvisorPick& p) {
      heard = p;
      forward(p);
    };
    take->click();
    test::drainEvents();
    ASSERT_TRUE(heard);
    EXPECT_EQ(heard->system, tc.pickSystem);
    EXPECT_EQ(heard->variant, tc.pickVariant);
    EXPECT_EQ(popped.size(), 1u) << "the advisor closes";
    popped.clear();
    EXPECT_EQ(create.form().system, tc.system);
    EXPECT_EQ(create.form().variant, tc.variant);
    // Taking a pick counts as an edit of the form, so leaving the screen afterwards would drop a
    // change.
    EXPECT_TRUE(create.hasUnsavedChanges());
  }
}

TEST_F(AdvisorScreenTest, EditScreensAdvisorAndRulesButtons) {
  signIn(1);
  wiring::registerGuides(*c);
  const QString id = addTournament(QStringLiteral("Sommer-Cup"), 4, 0, Timestamp::utc(1782900000000000));
  // Written straight to the database before the row is loaded, so the edit screen opens with
  // system 9, for which the rules button has to show doppel_ko.
  db().execute(QStringLiteral("UPDATE tournaments SET tournament_system = 9, team_size = 2 WHERE id = ?"), {id});
  TournamentEditScreen edit(*c, *db().byId<db::Tournament>(id));
  edit.show();
  test::drainEvents();
  edit.refresh();
  test::drainEvents();
  // The rules button opens the entry of the stored settings.
  auto* rulesButton = edit.findChild<QPushButton*>(QStringLiteral("rulesButton"));
  ASSERT_NE(rulesButton, nullptr);
  rulesButton->click();
  ASSERT_EQ(pushed.size(), 1u);
  auto* rules = qobject_cast<guides::TournamentSystemRulesScreen*>(pushed.back());
  ASSERT_NE(rules, nullptr);
  EXPECT_EQ(rules->info().idText(), QStringLiteral("doppel_ko"));

  edit.findChild<QPushButton*>(QStringLiteral("advisorButton"))->click();
  // The rules page is still in the list, which makes the advisor the second entry.
  ASSERT_EQ(pushed.size(), 2u);
  auto* advisor = qobject_cast<TournamentAdvisorScreen*>(pushed.back());
  ASSERT_NE(advisor, nullptr);
  advisor->show();
  answer(
      *advisor, 8,
      {QStringLiteral("Wenige Stunden"), QStringLiteral("Ja, wichtig"), QStringLiteral("Bunt gemischte Spielstärken"),
       QStringLiteral("Gesellig & locker"), QStringLiteral("Lieber einphasig"), QStringLiteral("Ja, alle Plätze")});
  advisor->content()->findChild<QPushButton*>(QStringLiteral("PickButton"))->click();
  test::drainEvents();
  EXPECT_EQ(edit.form().cur.variant, 1);
  // The pick names a variant but no system, and the stored 9 must not remain beside it: the form
  // goes to system 0 with variant 1.
  EXPECT_EQ(edit.form().cur.system, 0);
}

TEST_F(AdvisorScreenTest, LeavingThePickerWithoutAPickChangesNothing) {
  signIn(1);
  wiring::registerGuides(*c);
  TournamentCreateScreen create(*c, TournamentCreateScreen::Presets{4, 2, std::nullopt});
  create.show();
  test::drainEvents();
  // Noted beforehand, because the presets might already count as a change. The test just requires
  // that the state stays as it was.
  const bool changedBefore = create.hasUnsavedChanges();
  create.findChild<QPushButton*>(QStringLiteral("advisorButton"))->click();
  ASSERT_EQ(onClose.size(), 1u);
  // Runs the close callback by hand, as if the page had been left, without onPick ever being
  // called.
  onClose[0]();
  test::drainEvents();
  EXPECT_EQ(create.form().system, 2);
  EXPECT_EQ(create.form().variant, 0);
  EXPECT_EQ(create.hasUnsavedChanges(), changedBefore);
}

TEST_F(AdvisorScreenTest, MenusOpenThePlainAdvisorAndTheSimulator) {
  signIn(0);
  wiring::registerGuides(*c);
  // Creates the page by its registered name, as the menus do. Nothing takes it over here, so the
  // test deletes it itself.
  QWidget* page = nav::makeScreen(QStringLiteral("TournamentAdvisorScreen"));
  auto* advisor = qobject_cast<TournamentAdvisorScreen*>(page);
  ASSERT_NE(advisor, nullptr);
  EXPECT_FALSE(advisor->pickMode);
  delete page;
  page = nav::makeScreen(QStringLiteral("SwissSimulatorScreen"));
  EXPECT_NE(qobject_cast<guides::SwissSimulatorScreen*>(page), nullptr);
  delete page;
  guides::TournamentSystemsScreen list(*c);
  // The card in the systems list takes the route through the menu host, so this advisor lands in
  // `screens` and is deleted in TearDown.
  emit list.advisorCard()->tapped();
  ASSERT_FALSE(screens.empty());
  advisor = qobject_cast<TournamentAdvisorScreen*>(screens.back());
  ASSERT_NE(advisor, nullptr);
  EXPECT_FALSE(advisor->pickMode);
}

TEST_F(AdvisorScreenTest, Pictures) {
  signIn(1);
  for (bool dark : {false, true}) {
    applyAppTheme(buildAppTheme(dark ? Brightness::dark : Brightness::light, UiPlatform::material));
    for (QSize size : {QSize(1100, 720), QSize(800, 540)}) {
      // A new screen for each theme and size starts at the first question again. Each run saves
      // one question and the result, eight pictures in all.
      TournamentAdvisorScreen s(*c, false);
      s.resize(size);
      s.show();
      test::drainEvents();
      next(s);  // a choice question
      kx::testing::saveScreenshot(&s, QStringLiteral("TournamentAdvisorScreen"), dark);
      while (s.step() < TournamentAdvisorScreen::kResultStep) next(s);
      kx::testing::saveScreenshot(&s, QStringLiteral("TournamentAdvisorScreen_result"), dark);
    }
  }
  applyAppTheme(buildAppTheme(Brightness::light, UiPlatform::material));
}

}  // namespace
}  // namespace kx
