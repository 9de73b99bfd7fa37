// The idea board offscreen over a recording repository: the states of the
// list, the tiles' chips and vote counts, the vote toggle and the idea
// dialog with what it sends.
#include <QLabel>
#include <QScrollArea>
#include <QWheelEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "core/providers/provider_container.h"
#include "features/guides/voting_screen.h"
#include "shared/widgets/kugelix_snack_bar.h"
#include "shared/widgets/scroll_aware_fab.h"
#include "support/test_outputs.h"
#include "tools_fixture.h"

namespace kx {
namespace {

using guides::FeatureIdeaDialog;
using guides::FeatureVotingScreen;

// Answers inside the call itself, so a test can check the screen right after a click without
// waiting. The overrides are const, which is why the members they record into are mutable.
struct FakeBoard : FeatureVotingRepository {
  FakeBoard() : FeatureVotingRepository({}) {}
  std::vector<FeatureRequestItem> items;
  // Passed to done as they stand: unset for success, a text for failure. Loading and writing fail
  // independently, so a test can break a vote while the list still loads.
  std::optional<QString> listError, writeError;
  mutable QStringList calls;
  // Two levels: the outer one tells whether submit ran at all, the inner one whether it was given
  // a description.
  mutable std::optional<std::optional<QString>> sentDescription;
  void list(ListDone done) const override {
    calls << QStringLiteral("list");
    done(items, listError);
  }
  void submit(const QString& title, const std::optional<QString>& d, Done done) const override {
    calls << QStringLiteral("submit:") + title;
    sentDescription = d;
    done(writeError);
  }
  void vote(const QString& id, Done done) const override {
    calls << QStringLiteral("vote:") + id;
    done(writeError);
  }
  void unvote(const QString& id, Done done) const override {
    calls << QStringLiteral("unvote:") + id;
    done(writeError);
  }
};

// One number fills both the score and the votes, as these tests have no need to tell them apart.
FeatureRequestItem item(const char* id, const char* title, int status, int votes, bool mine,
                        std::optional<QString> description = std::nullopt) {
  return {QString::fromUtf8(id), QString::fromUtf8(title), description, status, votes, votes, mine};
}

struct VotingTest : test::ToolsFixture {
  providers::ProviderContainer c;
  std::shared_ptr<FakeBoard> board = std::make_shared<FakeBoard>();
  // The caller owns the screen. Held by a local variable, it is gone before TearDown resets the
  // host it talks to. Draining the events lets the first load and layout settle before the test
  // looks.
  std::unique_ptr<FeatureVotingScreen> open() {
    auto s = std::make_unique<FeatureVotingScreen>(c, board);
    s->resize(800, 540);
    s->show();
    test::drainEvents();
    return s;
  }
};

// A missing title reads as an empty text, missing votes as 0 and a missing vote flag as false,
// while 1.9 is cut to 1 and not rounded to 2. The id has no default: without one, or with the
// number 5 in its place, the whole list is refused.
TEST(FeatureRequestRows, ReadWithDefaultsAndRefuseRowsWithoutId) {
  const auto items = FeatureRequestItem::listFromJson(Json::parse(
      R"([{"id":"a","title":"T","description":null,"status":1.9,"score":3.0,"votes":2,"voted_by_me":true},{"id":"b"}])"));
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].status, 1);
  EXPECT_EQ(items[0].score, 3);
  EXPECT_TRUE(items[0].votedByMe);
  EXPECT_FALSE(items[0].description);
  EXPECT_EQ(items[1].title, QString());
  EXPECT_EQ(items[1].votes, 0);
  EXPECT_FALSE(items[1].votedByMe);
  EXPECT_THROW(FeatureRequestItem::listFromJson(Json::parse(R"([{"title":"x"}])")), InvalidDataException);
  EXPECT_THROW(FeatureRequestItem::listFromJson(Json::parse(R"([{"id":5}])")), InvalidDataException);
}

TEST(FeatureVotingTexts, StatusLabelsAndVoteCountsInThreeLanguages) {
  // This test runs without the fixture, so it has to set the theme and the languages itself.
  applyAppTheme(buildAppTheme(Brightness::light, UiPlatform::material));
  struct Row {
    Language lang;
    const char* zero;
    const char* one;
    const char* open;
  };
  for (const Row& r :
       {Row{Language::de, "0 Stimmen", "1 Stimme", "Offen"}, Row{Language::en, "0 votes", "1 vote", "Open"},
        Row{Language::fr, "0 voix", "1 voix", "Ouvert"}}) {
    AppLocalizations::install(AppLocalizations::forLanguage(r.lang));
    EXPECT_EQ(guides::featureVotesText(0), QString::fromUtf8(r.zero));
    EXPECT_EQ(guides::featureVotesText(1), QString::fromUtf8(r.one));
    // 7 stands for a status the program doesn't know; it reads as open, and further down it gets
    // the colour of status 0 as well.
    EXPECT_EQ(guides::featureStatusLabel(7), QString::fromUtf8(r.open));
  }
  // The loop ends on French, so German is installed again for the remaining labels.
  AppLocalizations::install(AppLocalizations::forLanguage(Language::de));
  EXPECT_EQ(guides::featureStatusLabel(1), QStringLiteral("Geplant"));
  EXPECT_EQ(guides::featureStatusLabel(2), QStringLiteral("Erledigt"));
  EXPECT_EQ(guides::featureStatusLabel(3), QStringLiteral("Abgelehnt"));
  EXPECT_EQ(guides::featureStatusColor(2), QColor(0x2E, 0x7D, 0x32));
  EXPECT_EQ(guides::featureStatusColor(7), guides::featureStatusColor(0));
}

// One screen passes through empty, failed and filled; each change is made in the fake first and
// picked up by a press on refresh.
TEST_F(VotingTest, EmptyFailedAndFilledBoards) {
  auto s = open();
  EXPECT_EQ(texts(s->listColumn(), QStringLiteral("BoardEmpty")),
            QStringList{"Noch keine Vorschläge — reiche den ersten ein!"});
  EXPECT_TRUE(s->listColumn()->findChild<QWidget*>(QStringLiteral("BoardHint")));

  board->listError = QStringLiteral("offline");
  s->refreshButton()->click();
  EXPECT_EQ(texts(s->listColumn(), QStringLiteral("BoardFailed")),
            QStringList{"Das Board konnte nicht geladen werden."});

  board->listError.reset();
  // The rows cover the edge cases: a description of blanks, a padded one and none at all; an
  // unknown status next to two known ones; and 0, 1 and 5 votes for the plural.
  board->items = {item("a", "Dunkles Thema", 7, 0, false, QStringLiteral("  ")),
                  item("b", "Bahnplan", 2, 1, true, QStringLiteral(" Als PDF ")), item("c", "Export", 1, 5, false)};
  s->refreshButton()->click();
  EXPECT_EQ(texts(s->listColumn(), QStringLiteral("RequestTitle")),
            QStringList({"Dunkles Thema", "Bahnplan", "Export"}));
  EXPECT_EQ(texts(s->listColumn(), QStringLiteral("StatusChip")), QStringList({"Offen", "Erledigt", "Geplant"}));
  EXPECT_EQ(texts(s->listColumn(), QStringLiteral("RequestVotes")),
            QStringList({"0 Stimmen", "1 Stimme", "5 Stimmen"}));
  // One label for three tiles: blanks count as no description, and the padded text is shown
  // trimmed.
  EXPECT_EQ(texts(s->listColumn(), QStringLiteral("RequestDescription")), QStringList{"Als PDF"});
  EXPECT_TRUE(texts(s->listColumn(), QStringLiteral("BoardEmpty")).isEmpty());

  // Pulling the list down past its top loads the board again.
  board->items.push_back(item("d", "Turnierplan", 0, 0, false));
  auto* scroll = s->findChild<QScrollArea*>();
  ASSERT_NE(scroll, nullptr);
  // The list was never scrolled, so a wheel notch upwards (+120) pulls past its top. The events go
  // to the viewport, because that is where a scroll area takes its wheel input.
  for (int i = 0; i < 2; ++i) {
    QWheelEvent up(QPointF(20, 20), scroll->viewport()->mapToGlobal(QPointF(20, 20)), QPoint(), QPoint(0, 120),
                   Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(scroll->viewport(), &up);
  }
  test::drainEvents();
  // The fourth title was added to the fake after the last refresh, so it can only appear through
  // another load.
  EXPECT_EQ(texts(s->listColumn(), QStringLiteral("RequestTitle")),
            QStringList({"Dunkles Thema", "Bahnplan", "Export", "Turnierplan"}));
}

TEST_F(VotingTest, VoteBoxTogglesAndReloadsOnlyAfterSuccess) {
  board->items = {item("a", "Eins", 0, 2, true), item("b", "Zwei", 0, 0, false)};
  auto s = open();
  auto boxes = s->listColumn()->findChildren<QWidget*>(QStringLiteral("VoteBox"));
  ASSERT_EQ(boxes.size(), 2);
  // Drops the "list" that opening the screen recorded.
  board->calls.clear();
  QTest::mouseClick(boxes[0], Qt::LeftButton);
  // The first click reloaded the list, which may have replaced the tiles, so the second box is
  // looked up again instead of using boxes[1].
  QTest::mouseClick(s->listColumn()->findChildren<QWidget*>(QStringLiteral("VoteBox"))[1], Qt::LeftButton);
  // A tile already voted for sends unvote, the other one vote, and each success is followed by a
  // reload.
  EXPECT_EQ(board->calls, QStringList({"unvote:a", "list", "vote:b", "list"}));

  board->writeError = QStringLiteral("not_found");
  board->calls.clear();
  // The fake never changes its items, so b still counts as not voted for and sends a vote once
  // more.
  s->toggleVote(board->items[1]);
  EXPECT_EQ(board->calls, QStringList{"vote:b"});  // no reload after a failure
  auto* snack = KugelixSnackBar::current(s.get());
  ASSERT_TRUE(snack);
  // The repository's error text reaches the user unchanged.
  EXPECT_EQ(snack->message(), QStringLiteral("not_found"));
  EXPECT_EQ(snack->kind(), KugelixSnackBarKind::error);
}

TEST_F(VotingTest, IdeaDialogSendsTrimmedTextsAndNothingForABlankTitle) {
  auto s = open();
  struct Case {
    const char* title;
    const char* description;
    QStringList calls;
    std::optional<QString> sent;
  };
  // A blank title sends nothing, whatever the description holds. A blank description is sent as no
  // value rather than as an empty text, and the line break after "Als CSV" is trimmed along with
  // the spaces.
  const Case cases[] = {
      {"   ", "egal", {}, std::nullopt},
      {"  Dunkles Thema ", "   ", {"submit:Dunkles Thema", "list"}, std::nullopt},
      {"Export", " Als CSV \n", {"submit:Export", "list"}, QStringLiteral("Als CSV")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    board->calls.clear();
    // Without the reset, a description left from the case before could satisfy the check below.
    board->sentDescription.reset();
    s->submit();
    // The search runs from the newest dialog back, so one from an earlier case isn't picked up.
    auto* d = lastDialog<FeatureIdeaDialog>();
    ASSERT_TRUE(d);
    EXPECT_EQ(d->titleField()->maxLength(), 160);
    d->titleField()->setText(QString::fromUtf8(c.title));
    d->descriptionField()->setPlainText(QString::fromUtf8(c.description));
    d->submitButton()->click();
    test::drainEvents();
    EXPECT_EQ(board->calls, c.calls);
    // After a blank title submit never ran, so there is neither a description nor a thank-you to
    // look at.
    if (!c.calls.isEmpty()) {
      ASSERT_TRUE(board->sentDescription);
      EXPECT_EQ(*board->sentDescription, c.sent);
      EXPECT_EQ(KugelixSnackBar::current(s.get())->message(),
                QStringLiteral("Danke! Dein Vorschlag wurde eingereicht."));
    }
  }
  // Cancelling sends nothing.
  board->calls.clear();
  s->submit();
  // The title is filled in, so an empty list of calls is owed to the cancelling and not to the
  // blank-title rule.
  lastDialog<FeatureIdeaDialog>()->titleField()->setText(QStringLiteral("Neu"));
  lastDialog<FeatureIdeaDialog>()->reject();
  test::drainEvents();
  EXPECT_TRUE(board->calls.isEmpty());
}

TEST_F(VotingTest, Screenshots) {
  board->items = {item("a", "Dunkles Thema für die Anzeigetafel", 1, 7, true, QStringLiteral("Abends besser lesbar.")),
                  item("b", "Bahnplan als PDF", 2, 1, false), item("c", "Export nach Excel", 0, 0, false),
                  item("d", "Alte Idee", 3, 2, false)};
  // Two themes in two sizes make four rounds, with a new screen in each so that it is built under
  // the theme just applied.
  for (bool dark : {false, true}) {
    applyAppTheme(buildAppTheme(dark ? Brightness::dark : Brightness::light, UiPlatform::material));
    for (QSize size : {QSize(1100, 720), QSize(800, 540)}) {
      FeatureVotingScreen s(c, board);
      s.resize(size);
      s.show();
      test::drainEvents();
      kx::testing::saveScreenshot(&s, QStringLiteral("FeatureVotingScreen"), dark);
      s.submit();
      test::drainEvents();
      kx::testing::saveScreenshot(&s, QStringLiteral("FeatureIdeaDialog"), dark);
      // Closed before the screen goes out of scope, so that the next round starts without a
      // dialog.
      lastDialog<FeatureIdeaDialog>()->reject();
      test::drainEvents();
    }
  }
}

}  // namespace
}  // namespace kx
