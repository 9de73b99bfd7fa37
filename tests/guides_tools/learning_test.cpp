// The learning modules' content and the list, reader and quiz offscreen,
// with the progress they leave in the preference store.
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <string>
#include <vector>

#include "core/guides/learning_modules.h"
#include "core/providers/provider_container.h"
#include "core/settings/preference_classes.h"
#include "features/guides/learning_screens.h"
#include "wiring/tools_registration.h"
#include "features/guides/tournament_systems_screen.h"
#include "shared/widgets/system_diagram.h"
#include "shared/widgets/tournament_bracket.h"
#include "support/test_outputs.h"
#include "tools_fixture.h"

namespace kx {
namespace {

using guides::kLearningModules;
using guides::LearningListScreen;
using guides::LearningQuizScreen;
using guides::LearningReaderScreen;

// Checks the learning modules' content as plain data, then the list, reader and quiz screens as a
// user passes through them. A tapped card opens the reader, which marks the module done at once,
// and the reader's button opens the quiz, which stores a score only when it is finished. The list
// shows both from the preference store, but reads it again only after the reader has closed. The
// tests therefore close the screens and drain the events before they look at a card.
TEST(LearningContent, ThreeModulesWithTheirBlocksFiguresAndQuestions) {
  // The same modules in two forms: the plain contents carry no figures, and the list the screens
  // use has them added.
  const auto& plain = learningModuleContents();
  const auto& modules = kLearningModules();
  ASSERT_EQ(modules.size(), 3u);
  EXPECT_EQ(&kLearningModules(), &modules);  // built once
  // What is expected of each module; the last field holds the index of the right option for each
  // of the five questions.
  struct Row {
    int level;
    const char* id;
    const char* title;
    int blocks;
    size_t figures;
    std::vector<int> correct;
  };
  const Row rows[] = {{0, "basics", "Erste Schritte", 9, 1, {1, 1, 1, 0, 1}},
                      {1, "running", "Turniere leiten", 9, 1, {1, 1, 1, 1, 2}},
                      {2, "systems", "Systeme im Detail", 7, 2, {1, 0, 1, 1, 1}}};
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(rows[i].id);
    EXPECT_EQ(modules[i].level, rows[i].level);
    EXPECT_EQ(modules[i].idText(), QString::fromUtf8(rows[i].id));
    EXPECT_EQ(modules[i].titleText(), QString::fromUtf8(rows[i].title));
    EXPECT_EQ(int(modules[i].blocks.size()), rows[i].blocks);
    EXPECT_EQ(modules[i].figures.size(), rows[i].figures);
    EXPECT_TRUE(plain[i].figures.empty());
    // Asserted, not merely expected, because the loop below indexes five questions.
    ASSERT_EQ(modules[i].quiz.size(), 5u);
    for (size_t q = 0; q < 5; ++q) {
      EXPECT_EQ(modules[i].quiz[q].options.size(), 3u);
      EXPECT_EQ(modules[i].quiz[q].correctIndex, rows[i].correct[q]) << q;
    }
  }
  EXPECT_EQ(modules[2].icon, char32_t(0xE7AF));
  EXPECT_EQ(modules[0].quiz[1].questionText(), QStringLiteral("Was passiert bei \u201EJeder gegen Jeden\" (Liga)?"));
  EXPECT_EQ(modules[0].quiz[4].questionText(), QStringLiteral("Was ist eine \u201ERunde\"?"));
  // This question has no explanation, which the quiz test relies on when it reaches the last
  // question of this module.
  EXPECT_FALSE(modules[0].quiz[4].explanationText());
  EXPECT_EQ(modules[1].quiz[4].optionText(2), QStringLiteral("\u201EAuslosen und starten\""));
  // The two ball-count questions use 2, 3 and 6 in different orders.
  // By their texts: the sanitizer build gives equal literals addresses of their own.
  const auto& counts = modules[1].quiz[1].options;
  EXPECT_EQ(std::vector<std::string>(counts.begin(), counts.end()), (std::vector<std::string>{"2", "3", "6"}));
  EXPECT_EQ(QStringList(
                {modules[1].quiz[2].optionText(0), modules[1].quiz[2].optionText(1), modules[1].quiz[2].optionText(2)}),
            QStringList({"3", "6", "2"}));
  // The systems text: a level-2 heading, and the bracket sentence ends the text before the figures.
  const auto* h = std::get_if<RuleHeading>(&modules[2].blocks[5]);
  ASSERT_TRUE(h);
  EXPECT_EQ(h->level, 2);
  EXPECT_TRUE(QString::fromUtf8(std::get<RuleParagraph>(modules[2].blocks[4]).text)
                  .endsWith(QStringLiteral("So sieht ein Turnierbaum aus:")));

  EXPECT_EQ(guides::overviewDiagram().nodes.size(), 4u);
  EXPECT_EQ(guides::overviewDiagram().edges.size(), 4u);
  EXPECT_TRUE(guides::overviewDiagram().edges[3].dashed);
  EXPECT_EQ(guides::offlineDiagram().edges[1].label, QStringLiteral("bei Verbindung"));
  const auto& bracket = guides::exampleBracket();
  ASSERT_EQ(bracket.size(), 2u);
  EXPECT_EQ(bracket[0].title, QStringLiteral("Halbfinale"));
  // The final has to follow from the semi-finals: side a of the first one and side b of the second
  // one meet there.
  EXPECT_EQ(bracket[1].matches[0].a->name, bracket[0].matches[0].a->name);  // first semi-final's winner
  EXPECT_EQ(bracket[1].matches[0].b->name, bracket[0].matches[1].b->name);
  EXPECT_EQ(bracket[1].matches[0].a->score, 13);
  EXPECT_EQ(bracket[1].matches[0].b->score, 11);
}

// Works on a list screen and reads its cards afresh at each call, so no widget pointer is kept
// while the list reloads.
struct LearningTest : test::ToolsFixture {
  // Empty until openList() has run, and the card helpers below dereference it, so a test has to
  // call that first.
  std::unique_ptr<LearningListScreen> list;

  void openList() {
    list = std::make_unique<LearningListScreen>();
    list->resize(800, 540);
    list->show();
    test::drainEvents();
  }
  // Gives null for an unknown id, which the two helpers below do not check.
  QWidget* card(const char* id) { return list->findChild<QWidget*>(QStringLiteral("ModuleCard_") + id); }
  QString subtitle(const char* id) { return card(id)->findChild<QLabel*>(QStringLiteral("ModuleSubtitle"))->text(); }
  // The label exists only on the card of a finished module, so its presence is the answer.
  bool done(const char* id) { return card(id)->findChild<QLabel*>(QStringLiteral("ModuleDone")) != nullptr; }

  // Opens the module from its card and answers the questions with these option indices.
  LearningQuizScreen* runQuiz(const char* id, const std::vector<int>& answers) {
    // The signal is emitted directly, without a mouse event, so the card's position and visibility
    // do not matter.
    emit static_cast<guides::TapCard*>(card(id))->tapped();
    auto* reader = lastPushed<LearningReaderScreen>();
    EXPECT_TRUE(reader);
    reader->quizButton()->click();
    auto* quiz = lastPushed<LearningQuizScreen>();
    EXPECT_TRUE(quiz);
    // The pick has to come before next(). After the fifth pair of calls the quiz stands on its
    // result.
    for (int a : answers) {
      quiz->pick(a);
      quiz->next();
    }
    return quiz;
  }
  // The answer that is right (true) or wrong for each question of a module.
  static std::vector<int> answers(const char* id, const std::vector<bool>& right) {
    // A wrong answer is the option after the right one, wrapping at three: with 2 correct it picks
    // 0. An unknown id gives an empty list.
    std::vector<int> out;
    for (const auto& m : kLearningModules())
      if (m.idText() == QString::fromUtf8(id))
        for (size_t i = 0; i < right.size(); ++i)
          out.push_back(right[i] ? m.quiz[i].correctIndex : (m.quiz[i].correctIndex + 1) % 3);
    return out;
  }
};

TEST_F(LearningTest, ListGroupsByLevelAndOpeningAModuleMarksItDone) {
  wiring::registerGuideTools(*std::make_unique<providers::ProviderContainer>());
  // The screen is made by its registered name, and the cast below checks that the name leads to
  // the right class.
  std::unique_ptr<QWidget> made(nav::makeScreen(QStringLiteral("LearningListScreen")));
  ASSERT_TRUE(qobject_cast<LearningListScreen*>(made.get()));
  openList();
  EXPECT_EQ(list->titleLabel()->text(), QStringLiteral("Lernmodus"));
  EXPECT_EQ(texts(list.get(), QStringLiteral("LevelName")), QStringList({"Einsteiger", "Fortgeschrittener", "Profi"}));
  EXPECT_EQ(texts(list.get(), QStringLiteral("LevelBadge")), QStringList({"1", "2", "3"}));
  // Fresh: chevrons and subtitles only.
  for (const char* id : {"basics", "running", "systems"}) {
    // A card without a score has a one-line subtitle; a stored score adds a second line.
    EXPECT_FALSE(done(id)) << id;
    EXPECT_FALSE(subtitle(id).contains(QLatin1Char('\n'))) << id;
  }
  emit static_cast<guides::TapCard*>(card("basics"))->tapped();
  auto* reader = lastPushed<LearningReaderScreen>();
  ASSERT_TRUE(reader);
  // Opening the reader is enough to count as done, with no quiz taken.
  EXPECT_TRUE(LearningProgress::isDone(QStringLiteral("basics")));
  EXPECT_EQ(reader->titleLabel()->text(), QStringLiteral("Erste Schritte"));
  EXPECT_EQ(reader->quizButton()->text(), QStringLiteral("Quiz starten (freiwillig)"));
  ASSERT_EQ(reader->figures().size(), 1u);
  EXPECT_TRUE(qobject_cast<SystemDiagramView*>(reader->figures()[0]));
  EXPECT_FALSE(done("basics"));  // the list reads again only when the reader closes
  QTest::mouseClick(reader->backButton(), Qt::LeftButton);
  test::drainEvents();
  EXPECT_TRUE(done("basics"));
  // Done but without a score: the quiz is voluntary, so the subtitle stays on one line.
  EXPECT_FALSE(subtitle("basics").contains(QLatin1Char('\n')));
  EXPECT_FALSE(done("running"));
}

TEST_F(LearningTest, SystemsReaderShowsTheBracketThenTheDiagramAfterTheText) {
  LearningReaderScreen reader(kLearningModules()[2]);
  reader.resize(1100, 720);
  reader.show();
  test::drainEvents();
  ASSERT_EQ(reader.figures().size(), 2u);
  EXPECT_TRUE(qobject_cast<TournamentBracket*>(reader.figures()[0]));
  EXPECT_TRUE(qobject_cast<SystemDiagramView*>(reader.figures()[1]));
  auto* blocks = reader.findChild<QWidget*>(QStringLiteral("RuleBlocks"));
  ASSERT_TRUE(blocks);
  // The bottom edge of the text in the reader's coordinates. Text and figures may have different
  // parents, so all positions are mapped to the reader before they are compared.
  const int textEnd = blocks->mapTo(&reader, QPoint(0, blocks->height())).y();
  EXPECT_GE(reader.figures()[0]->mapTo(&reader, QPoint()).y(), textEnd);
  EXPECT_GT(reader.figures()[1]->mapTo(&reader, QPoint()).y(), reader.figures()[0]->mapTo(&reader, QPoint()).y());
}

TEST_F(LearningTest, QuizCountsTheFirstPickOnlyAndShowsTheVerdict) {
  LearningQuizScreen quiz(kLearningModules()[0]);
  quiz.resize(800, 540);
  quiz.show();
  test::drainEvents();
  EXPECT_EQ(texts(&quiz, QStringLiteral("QuizCounter")), QStringList{"Frage 1 von 5"});
  ASSERT_EQ(quiz.optionTiles().size(), 3u);
  // The button to go on does not exist until an option has been picked.
  EXPECT_FALSE(quiz.nextButton());
  QTest::mouseClick(quiz.optionTiles()[0], Qt::LeftButton);  // wrong
  test::drainEvents();
  EXPECT_EQ(quiz.picked(), 0);
  EXPECT_EQ(texts(quiz.body(), QStringLiteral("QuizVerdict")), QStringList{"Leider falsch."});
  EXPECT_EQ(texts(quiz.body(), QStringLiteral("QuizExplanation")).size(), 1);
  // The right tile shows its check, the wrong pick its cancel mark.
  EXPECT_TRUE(quiz.optionTiles()[1]->findChild<QLabel*>(QStringLiteral("QuizOptionIcon")));
  EXPECT_TRUE(quiz.optionTiles()[0]->findChild<QLabel*>(QStringLiteral("QuizOptionIcon")));
  EXPECT_FALSE(quiz.optionTiles()[2]->findChild<QLabel*>(QStringLiteral("QuizOptionIcon")));
  QTest::mouseClick(quiz.optionTiles()[1], Qt::LeftButton);  // a second tap changes nothing
  // The rule that the first pick counts holds for the direct call as well as for the mouse.
  quiz.pick(1);
  EXPECT_EQ(quiz.picked(), 0);
  EXPECT_EQ(quiz.correct(), 0);
  EXPECT_EQ(quiz.nextButton()->text(), QStringLiteral("Weiter"));
  // Questions two to four are answered correctly. With the first one wrong and the last one right,
  // that makes the 4 of 5 checked at the end.
  for (int i = 1; i < 4; ++i) {
    quiz.nextButton()->click();
    quiz.pick(kLearningModules()[0].quiz[size_t(i)].correctIndex);
    EXPECT_EQ(texts(quiz.body(), QStringLiteral("QuizVerdict")), QStringList{"Richtig!"});
  }
  quiz.nextButton()->click();
  quiz.pick(1);
  // On the last question the button leads to the result, so its text changes from "Weiter".
  EXPECT_EQ(quiz.nextButton()->text(), QStringLiteral("Auswertung"));
  EXPECT_TRUE(texts(quiz.body(), QStringLiteral("QuizExplanation")).isEmpty());  // the last one has none
  quiz.nextButton()->click();
  EXPECT_TRUE(quiz.finished());
  EXPECT_EQ(quiz.correct(), 4);
  EXPECT_EQ(texts(quiz.body(), QStringLiteral("ResultText")), QStringList{"4 von 5 richtig"});
  EXPECT_EQ(LearningProgress::bestScore(QStringLiteral("basics")), 4);
}

TEST_F(LearningTest, ResultIconAndBestScoreInTheList) {
  openList();
  // The cases share one store and run in this order. The trophy depends on the current run alone,
  // the stored score on the best run so far.
  struct Case {
    std::vector<bool> right;
    bool trophy;
    int64_t stored;
  };
  // 2 of 5 the school cap, 3 of 5 the trophy; 4 then 1 keeps 4.
  const Case cases[] = {{{true, true, false, false, false}, false, 2},
                        {{true, true, true, false, false}, true, 3},
                        {{true, true, true, true, false}, true, 4},
                        {{true, false, false, false, false}, false, 4}};
  for (const auto& c : cases) {
    auto* quiz = runQuiz("running", answers("running", c.right));
    ASSERT_TRUE(quiz->finished());
    EXPECT_EQ(quiz->trophy(), c.trophy);
    EXPECT_TRUE(
        quiz->body()->findChild<QLabel*>(c.trophy ? QStringLiteral("ResultTrophy") : QStringLiteral("ResultSchool")));
    // "Schließen" returns to the reader; the list reads the score once the reader is closed too.
    quiz->closeButton()->click();
    // The quiz is closed by now, so the last pushed screen is the reader it was started from.
    auto* reader = lastPushed<LearningReaderScreen>();
    ASSERT_TRUE(reader);
    closeScreen(reader);
    test::drainEvents();
    // Everything after the first line break is the score line.
    EXPECT_EQ(subtitle("running").section(QLatin1Char('\n'), 1),
              QString::number(c.stored) + QStringLiteral(" von 5 richtig"));
    EXPECT_TRUE(done("running"));
  }
}

TEST_F(LearningTest, ZeroRightAnswersAreStoredAndShown) {
  openList();
  auto* quiz = runQuiz("systems", answers("systems", {false, false, false, false, false}));
  EXPECT_TRUE(quiz->finished());
  // No right answer is still a result: 0 has to be stored and shown, unlike a quiz that was never
  // finished.
  EXPECT_EQ(LearningProgress::bestScore(QStringLiteral("systems")), 0);
  // The quiz goes first, because only then is the reader the last pushed screen.
  closeScreen(quiz);
  closeScreen(lastPushed<LearningReaderScreen>());
  test::drainEvents();
  EXPECT_EQ(subtitle("systems").section(QLatin1Char('\n'), 1), QStringLiteral("0 von 5 richtig"));
}

TEST_F(LearningTest, LeavingAQuizEarlyRecordsNothing) {
  LearningQuizScreen quiz(kLearningModules()[1]);
  quiz.pick(kLearningModules()[1].quiz[0].correctIndex);
  quiz.next();
  EXPECT_EQ(quiz.index(), 1);
  // One question was answered correctly, but the score is written only at the end of the quiz.
  EXPECT_FALSE(LearningProgress::bestScore(QStringLiteral("running")));
  // A new quiz starts from the first question and does not take up the one left above.
  LearningQuizScreen again(kLearningModules()[1]);
  EXPECT_EQ(again.index(), 0);
  EXPECT_EQ(again.correct(), 0);
}

TEST_F(LearningTest, Screenshots) {
  // The progress is written straight to the store before any screen is built, so the list's
  // picture shows a finished module with its score.
  store->setBool(LearningProgress::doneKey(QStringLiteral("basics")), true);
  store->setInt(LearningProgress::scoreKey(QStringLiteral("basics")), 4);
  for (bool dark : {false, true}) {
    applyAppTheme(buildAppTheme(dark ? Brightness::dark : Brightness::light, UiPlatform::material));
    for (QSize size : {QSize(1100, 720), QSize(800, 540)}) {
      LearningListScreen l;
      l.resize(size);
      l.show();
      test::drainEvents();
      kx::testing::saveScreenshot(&l, QStringLiteral("LearningListScreen"), dark);
      LearningReaderScreen r(kLearningModules()[2]);
      r.resize(size);
      r.show();
      test::drainEvents();
      kx::testing::saveScreenshot(&r, QStringLiteral("LearningReaderScreen"), dark);
      // The figures stand below the text, so the reader is scrolled to its end for their picture.
      for (auto* bar : r.findChildren<QScrollBar*>()) bar->setValue(bar->maximum());
      test::drainEvents();
      kx::testing::saveScreenshot(&r, QStringLiteral("LearningReaderScreenFigures"), dark);
      LearningQuizScreen q(kLearningModules()[0]);
      q.resize(size);
      q.show();
      // Option 0 is wrong for this question, so the picture shows the verdict with both marks.
      q.pick(0);
      test::drainEvents();
      kx::testing::saveScreenshot(&q, QStringLiteral("LearningQuizScreen"), dark);
      // The first question keeps its earlier pick of 0, so picking 1 there changes nothing. The
      // right options are 1, 1, 1, 0, 1, so the run ends with 3 of 5 and the result picture shows
      // the trophy. That is below the stored 4, so later pictures of the list still show 4.
      for (int i = 0; i < 5; ++i) {
        q.pick(1);
        q.next();
      }
      test::drainEvents();
      kx::testing::saveScreenshot(&q, QStringLiteral("LearningQuizScreenResult"), dark);
    }
  }
}

}  // namespace
}  // namespace kx
