// The chat tab on the real stores: who sees the composer, posting with its
// notices, keys, the font buttons, bubbles, deleting and clearing.
#include "l10n/stored_text.h"
#include "l10n/texts/messages_texts.h"
#include <gtest/gtest.h>

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include "core/db/read_only_guard.h"
#include "features/tournament_chat/tournament_chat_screen.h"
#include "messages_screens_fixture.h"
#include "shared/widgets/kugelix_snack_bar.h"
#include "shared/widgets/widget_helpers.h"
#include "support/event_loop.h"

namespace kx::test {
namespace {

using chat::TournamentChatScreen;

// The screen is a reference holder on the container c from the base fixture. A test therefore
// arranges tournament rows, roles and directors first and calls open() afterwards, so the screen
// is built on the state under test.
struct ChatScreenTest : MessagesScreensFixture {
  std::unique_ptr<TournamentChatScreen> screen;

  // Seeds four participants in t1 and none in t2, then makes t1 the selected tournament. The
  // notice counts further down rest on these four.
  void SetUp() override {
    MessagesScreensFixture::SetUp();
    addPlayer(QStringLiteral("pd"), QStringLiteral("Dora"), QStringLiteral("Direktor"));
    addPlayer(QStringLiteral("p1"), QStringLiteral("Anna"), QStringLiteral("Berg"));
    addPlayer(QStringLiteral("p2"), QStringLiteral("Bruno"), QStringLiteral("Kern"));
    addPlayer(QStringLiteral("p3"), QStringLiteral("Clara"), QStringLiteral("Stumm"));
    addTournament(QStringLiteral("t1"), QStringLiteral("Frühjahr"));
    addTournament(QStringLiteral("t2"), QStringLiteral("Herbst"));
    // The first entry spells out std::pair because the list's element type is deduced from it; the
    // bare braces after it then convert to that type.
    for (const auto& [p, row] : {std::pair{"pd", 1}, {"p1", 2}, {"p2", 3}, {"p3", 4}})
      addParticipant(QStringLiteral("t1"), QString::fromLatin1(p), row);
    c->selectedTournamentControllerProvider().select(QStringLiteral("t1"));
  }
  // The screen goes first because it was built with a reference to *c, which must outlive it. The
  // read-only mode is switched through a free function rather than through the fixture, so it is
  // put back here and cannot leak into the next test.
  void TearDown() override {
    screen.reset();
    db::setReadOnlyModeActive(false);
    MessagesScreensFixture::TearDown();
  }
  // Replaces any earlier screen. WA_DontShowOnScreen lets isVisible() answer as for a shown widget
  // without a window appearing. The width of 1100 keeps the layout above the 520 pixel limit, and
  // the forced rebuild between the two settle() calls makes the widgets reflect the stores before
  // a test looks at them.
  TournamentChatScreen& open() {
    screen = std::make_unique<TournamentChatScreen>(*c);
    screen->setAttribute(Qt::WA_DontShowOnScreen);
    screen->resize(1100, 720);
    screen->show();
    settle();
    screen->rebuildNow();
    settle();
    return *screen;
  }
  // Replaces the whole text without going through key handling, and leaves the cursor at the
  // start. Nothing is posted until send() or a key press follows.
  void type(const QString& text) {
    screen->composerField()->setFocus();
    screen->composerField()->setPlainText(text);
  }
  // Reads the posts of all tournaments, oldest first, so index 0 is the earliest one.
  std::vector<db::TournamentChatMessage> posts() {
    return db().selectRows<db::TournamentChatMessage>({}, {}, QStringLiteral("created_at"));
  }
};

// Runs one table of roles against the same tournament. The hint is expected exactly where the
// composer is missing, so a viewer sees one or the other.
TEST_F(ChatScreenTest, PostingRulesDecideComposerChipsAndClear) {
  // An empty allowPosts is written as SQL NULL, which is different from false. With directsT1
  // false the user still gets a director row, but for t2.
  struct Case {
    const char* who;
    int role;
    std::optional<QString> player;
    std::optional<bool> allowPosts;
    bool directsT1;
    bool composer;
    bool chips;
    bool clear;
  };
  // The two director cases differ just in directsT1: the same role and player get everything with
  // a row for t1 and nothing with a row for t2. So role 2 alone gives no rights here. A player
  // with posts on gets the composer but neither chips nor clear.
  const Case cases[] = {
      {"admin without player", 1, std::nullopt, std::nullopt, false, true, true, true},
      {"director of this tournament", 2, QStringLiteral("pd"), std::nullopt, true, true, true, true},
      {"director of another tournament", 2, QStringLiteral("pd"), std::nullopt, false, false, false, false},
      {"player, posts on", 0, QStringLiteral("p1"), true, false, true, false, false},
      {"player, posts off", 0, QStringLiteral("p1"), false, false, false, false, false},
      {"view-only member, posts on", 4, QStringLiteral("p1"), true, false, false, false, false},
      {"superadmin", 3, std::nullopt, std::nullopt, false, true, true, true},
  };
  int n = 0;
  for (const auto& k : cases) {
    SCOPED_TRACE(k.who);
    // A fresh id per case, u1 to u7, keeps one case's sign-in apart from the next.
    const QString user = QStringLiteral("u%1").arg(++n);
    // Written in each round because the row outlives the case; otherwise the setting of the case
    // before would still apply.
    db().execute(QStringLiteral("UPDATE tournaments SET chat_allow_player_posts = ? WHERE id = 't1'"),
                 {k.allowPosts ? db::SqlValue(int64_t(*k.allowPosts)) : db::sqlNull()});
    // Without this, director rows would pile up from round to round.
    db().execute(QStringLiteral("DELETE FROM tournament_directors"));
    signInAs(k.role, k.player, user);
    addDirector(k.directsT1 ? QStringLiteral("t1") : QStringLiteral("t2"), user);
    open();
    EXPECT_EQ(screen->composer()->isVisible(), k.composer);
    EXPECT_EQ(screen->readOnlyHint()->isVisible(), !k.composer);
    // The first chip stands for the whole row.
    EXPECT_EQ(screen->typeChips()[0]->isVisible(), k.chips);
    EXPECT_EQ(screen->clearButton()->isVisible(), k.clear);
  }
}

TEST_F(ChatScreenTest, LeadershipInReadOnlyModeSeesTheLockHintAndNoClear) {
  signInAs(1, std::nullopt);
  // The same admin sees composer and clear button in the table test above, so the override must
  // win over the signed-in role.
  c->sessionRoleOverrideProvider().set(5);  // the scoreboard role is read-only
  settle();
  open();
  EXPECT_FALSE(screen->composer()->isVisible());
  EXPECT_TRUE(screen->readOnlyHint()->isVisible());
  EXPECT_FALSE(screen->clearButton()->isVisible());
}

TEST_F(ChatScreenTest, WithoutActiveTournamentOnlyTheHintShows) {
  // SetUp selected t1 and the test does not undo that, so the screen has to cope with a selection
  // whose row is gone.
  db().execute(QStringLiteral("DELETE FROM tournaments"));
  signInAs(1, std::nullopt);
  open();
  EXPECT_TRUE(screen->noTournamentLabel()->isVisible());
  EXPECT_EQ(screen->noTournamentLabel()->text(), QStringLiteral("Kein aktives Turnier."));
  EXPECT_FALSE(screen->smallerButton()->isVisible());
  EXPECT_FALSE(screen->largerButton()->isVisible());
  EXPECT_FALSE(screen->clearButton()->isVisible());
}

// The active tournament's title stands over the chat's app bar, below 520
// pixels in a band of its own under the bar, and goes with the tournament.
TEST_F(ChatScreenTest, TheTournamentTitleStandsAboveTheAppBar) {
  signInAs(1, std::nullopt);
  open();
  auto* bar = screen->findChild<QWidget*>(QStringLiteral("AppBar"));
  ASSERT_TRUE(bar);
  // Collects the label texts below a widget, so the checks can ask whether the title is among them
  // without depending on what else is shown.
  const auto names = [](QWidget* w) {
    QStringList out;
    for (auto* l : w->findChildren<ElidedLabel*>()) out << l->text();
    return out;
  };
  ASSERT_TRUE(screen->tournamentTitle());
  EXPECT_FALSE(screen->tournamentBand());
  EXPECT_EQ(screen->tournamentTitle()->parentWidget(), bar);
  EXPECT_TRUE(screen->tournamentTitle()->isVisible());
  EXPECT_TRUE(names(screen->tournamentTitle()).contains(QStringLiteral("Frühjahr")));
  // A title that grows after it was placed is not cut off by the overlay's mask.
  {
    QWidget* overlay = screen->tournamentTitle();
    auto kids = overlay->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    ASSERT_FALSE(kids.isEmpty());
    QWidget* content = kids.front();
    // Forces the content 120 pixels wider than it was laid out, which makes a mask computed for
    // the old width too narrow.
    content->setMinimumWidth(content->width() + 120);
    // Tests both top corners, moved in by one pixel so that the outermost edge does not decide. It
    // is polled because layout and mask follow the new minimum width in later events.
    const auto covered = [&] {
      const QRect r = content->geometry();
      return r.width() >= content->minimumWidth() && overlay->mask().contains(r.adjusted(1, 1, -1, -1).topRight()) &&
             overlay->mask().contains(r.adjusted(1, 1, -1, -1).topLeft());
    };
    EXPECT_TRUE(waitUntil(covered));
    // Taken back before the window is narrowed, so the forced width does not influence the layout
    // tested next.
    content->setMinimumWidth(0);
  }

  // One pixel below the 520 limit, so the title has to move from the bar to the band.
  screen->resize(519, 720);
  ASSERT_TRUE(waitUntil([&] { return screen->tournamentBand() != nullptr; }));
  settle();
  EXPECT_FALSE(screen->tournamentTitle());
  QWidget* band = screen->tournamentBand();
  EXPECT_TRUE(band->isVisible());
  EXPECT_TRUE(names(band).contains(QStringLiteral("Frühjahr")));
  // The three rectangles are mapped to the screen's coordinates because geometry relative to
  // different parents cannot be compared. QRect::bottom() is top + height - 1: a bar at 0 with
  // height 56 ends at 55, and a band right below it starts at 56.
  const QRect barRect(bar->mapTo(screen.get(), QPoint()), bar->size());
  const QRect bandRect(band->mapTo(screen.get(), QPoint()), band->size());
  const QRect listRect(screen->messageList()->mapTo(screen.get(), QPoint()), screen->messageList()->size());
  EXPECT_GE(bandRect.top(), barRect.bottom());
  EXPECT_LE(bandRect.bottom(), listRect.top());

  // Switching to another tournament retitles the strip.
  c->selectedTournamentControllerProvider().select(QStringLiteral("t2"));
  // The band is fetched anew on each poll and checked for null, as it may be replaced while the
  // title changes.
  ASSERT_TRUE(waitUntil(
      [&] { return screen->tournamentBand() && names(screen->tournamentBand()).contains(QStringLiteral("Herbst")); }));

  // Selecting t1 after the delete gives a selection without a row; neither form of the title may
  // survive that.
  db().execute(QStringLiteral("DELETE FROM tournaments"));
  c->selectedTournamentControllerProvider().select(QStringLiteral("t1"));
  screen->rebuildNow();
  settle();
  EXPECT_FALSE(screen->tournamentBand());
  EXPECT_FALSE(screen->tournamentTitle());
}

// A post longer than the server takes is said at once and kept in the field;
// the bound itself is posted.
TEST_F(ChatScreenTest, APostTooLongIsToldAndKeptInTheField) {
  signInAs(2, QStringLiteral("pd"));
  addDirector(QStringLiteral("t1"), QStringLiteral("u1"));
  open();
  const QString tooLong(kChatPostMaxChars + 1, QLatin1Char('x'));
  type(tooLong);
  screen->send();
  settle();
  EXPECT_TRUE(posts().empty());
  EXPECT_EQ(screen->composerField()->toPlainText(), tooLong);
  auto* bar = KugelixSnackBar::current(screen.get());
  ASSERT_NE(bar, nullptr);
  // Built from the same text and constant as the limit, so a changed limit needs no change here.
  EXPECT_EQ(bar->message(), texts::messages::chatPostTooLong.in(Language::de).arg(kChatPostMaxChars));
  type(QString(kChatPostMaxChars, QLatin1Char('y')));
  screen->send();
  settle();
  EXPECT_EQ(posts().size(), 1u);
}

TEST_F(ChatScreenTest, ImportantPostNotifiesEveryParticipantButTheAuthorAndTheMuted) {
  signInAs(2, QStringLiteral("pd"));
  addDirector(QStringLiteral("t1"), QStringLiteral("u1"));
  // The mask has one bit per message kind: 1024 is 1 << 10, which mutes kind 10.
  mutePlayer(QStringLiteral("p3"), 1024);
  open();
  screen->chooseType(db::ChatMessageType::important);
  // The blanks at both ends must be gone from the post and from the notices.
  type(QStringLiteral("  Halle schließt um 20 Uhr  "));
  screen->send();
  settle();

  const auto p = posts();
  ASSERT_EQ(p.size(), 1u);
  EXPECT_EQ(p[0].body, QStringLiteral("Halle schließt um 20 Uhr"));
  EXPECT_EQ(p[0].messageType, db::ChatMessageType::important);
  EXPECT_EQ(p[0].isLeader, true);
  EXPECT_EQ(p[0].authorPlayerId, QStringLiteral("pd"));
  EXPECT_EQ(p[0].authorName, QStringLiteral("Dora Direktor"));
  EXPECT_TRUE(screen->composerField()->toPlainText().isEmpty());
  // The chosen type falls back to info after a post, so the next message is not marked important
  // by accident.
  EXPECT_EQ(screen->chosenType(), db::ChatMessageType::info);

  // Sorting by player_id gives the index checks below a fixed order.
  const auto notices = db().selectRows<db::Message>({}, {}, QStringLiteral("player_id"));
  ASSERT_EQ(notices.size(), 2u);  // p1 and p2; not the author, not p3 who muted kind 10
  EXPECT_EQ(notices[0].playerId, QStringLiteral("p1"));
  EXPECT_EQ(notices[1].playerId, QStringLiteral("p2"));
  for (const auto& m : notices) {
    EXPECT_EQ(m.kind, db::MessageKind::tournamentChatNotice);
    // The title is stored so that it can be shown in the reader's language; shownText resolves it
    // to English here.
    EXPECT_EQ(shownText(m.title, Language::en), QStringLiteral("Important: Frühjahr"));
    EXPECT_EQ(m.body, QStringLiteral("Halle schließt um 20 Uhr"));
    EXPECT_EQ(m.tournamentId, QStringLiteral("t1"));
  }

  // The director's own important message sits left, on the error container, with a border.
  const auto bubbles = screen->messageList()->bubbles();
  ASSERT_EQ(bubbles.size(), 1u);
  EXPECT_FALSE(bubbles[0]->alignedRight());
  EXPECT_EQ(bubbles[0]->background(), currentAppTheme().scheme.errorContainer);
  EXPECT_TRUE(bubbles[0]->border().has_value());
}

TEST_F(ChatScreenTest, PlayersPostInfoWithoutNoticeAndOwnInfoSitsRight) {
  db().execute(QStringLiteral("UPDATE tournaments SET chat_allow_player_posts = 1 WHERE id = 't1'"));
  signInAs(0, QStringLiteral("p1"));
  open();
  EXPECT_FALSE(screen->typeChips()[0]->isVisible());
  screen->chooseType(db::ChatMessageType::important);  // not offered; a player always posts info
  type(QStringLiteral("Wer fährt mit?"));
  screen->send();
  settle();
  const auto p = posts();
  ASSERT_EQ(p.size(), 1u);
  EXPECT_EQ(p[0].messageType, db::ChatMessageType::info);
  EXPECT_EQ(p[0].isLeader, false);
  // An info post from a player leaves the messages table empty, unlike the important and
  // announcement posts.
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM messages")), 0);
  const auto bubbles = screen->messageList()->bubbles();
  ASSERT_EQ(bubbles.size(), 1u);
  EXPECT_TRUE(bubbles[0]->alignedRight());
  EXPECT_EQ(bubbles[0]->background(), currentAppTheme().scheme.primaryContainer);
}

TEST_F(ChatScreenTest, AnAdminWithoutPlayerPostsUnderTheUserNameAndReachesEveryone) {
  signInAs(1, std::nullopt);
  open();
  screen->chooseType(db::ChatMessageType::announcement);
  type(QStringLiteral("Siegerehrung um 18 Uhr"));
  screen->send();
  settle();
  EXPECT_EQ(posts()[0].authorName, QStringLiteral("leitung"));
  EXPECT_FALSE(posts()[0].authorPlayerId.has_value());
  // There is no author player to leave out, so pd, p1, p2 and p3 each get a notice. The trailing %
  // allows for whatever is stored after the German wording.
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM messages WHERE title LIKE 'Ankündigung: Frühjahr%'")), 4);
}

TEST_F(ChatScreenTest, EnterPostsShiftEnterBreaksTheLineBlankDoesNothing) {
  signInAs(1, std::nullopt);
  open();
  auto* field = screen->composerField();
  type(QStringLiteral("   "));
  // Return is swallowed even though nothing is posted.
  QTest::keyClick(field, Qt::Key_Return);
  EXPECT_EQ(field->toPlainText(), QStringLiteral("   ")) << "no line break inserted";
  EXPECT_TRUE(posts().empty());

  type(QStringLiteral("Zeile eins"));
  // setPlainText left the cursor at the start. Without this move the result would be "\nZeile
  // zweiZeile eins".
  field->moveCursor(QTextCursor::End);
  QTest::keyClick(field, Qt::Key_Return, Qt::ShiftModifier);
  QTest::keyClicks(field, QStringLiteral("Zeile zwei"));
  EXPECT_EQ(field->toPlainText(), QStringLiteral("Zeile eins\nZeile zwei"));
  EXPECT_TRUE(posts().empty());
  // Key_Enter is the numeric keypad's key and distinct from Key_Return, so it needs a check of its
  // own.
  QTest::keyClick(field, Qt::Key_Enter, Qt::KeypadModifier);
  settle();
  ASSERT_EQ(posts().size(), 1u);
  EXPECT_EQ(posts()[0].body, QStringLiteral("Zeile eins\nZeile zwei"));
  EXPECT_TRUE(field->toPlainText().isEmpty());
}

TEST_F(ChatScreenTest, AFailedPostKeepsTheTextIsShownAndLogged) {
  signInAs(1, std::nullopt);
  open();
  // The trigger makes the insert fail in the database itself, so the failure travels the same path
  // as a real one.
  db().execute(
      QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON tournament_chat_messages "
                     "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
  type(QStringLiteral("geht nicht"));
  screen->send();
  settle();
  EXPECT_EQ(screen->composerField()->toPlainText(), QStringLiteral("geht nicht"));
  // If the posting state stayed set after an error, the user could not try again with the kept
  // text.
  EXPECT_FALSE(screen->posting());
  EXPECT_TRUE(screen->sendButton()->isEnabled());
  auto* bar = KugelixSnackBar::current(screen.get());
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->kind(), KugelixSnackBarKind::error);
  EXPECT_EQ(bar->message(),
            QStringLiteral("Es ist ein Fehler aufgetreten. Die Einzelheiten stehen im Fehlerprotokoll."));
  const auto log = ErrorLog::instance().entries();
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back().source, QStringLiteral("async"));
}

TEST_F(ChatScreenTest, FontButtonsStopAtTheLimits) {
  signInAs(1, std::nullopt);
  open();
  // The scale is a floating-point value reached in steps, so the loop stops within 1e-9 of the
  // minimum instead of asking for equality.
  auto& scale = c->chatFontScaleControllerProvider();
  while (scale.scale() > ChatFontScaleController::kMin + 1e-9) scale.decrease();
  settle();
  screen->rebuildNow();
  EXPECT_FALSE(screen->smallerButton()->isEnabled());
  EXPECT_TRUE(screen->largerButton()->isEnabled());
  // More clicks than needed are harmless: click() does nothing on a disabled button, so the scale
  // rests at the upper limit.
  for (int i = 0; i < 12; ++i) screen->largerButton()->click();
  settle();
  screen->rebuildNow();
  EXPECT_NEAR(scale.scale(), 2.0, 1e-9);
  EXPECT_TRUE(screen->smallerButton()->isEnabled());
  EXPECT_FALSE(screen->largerButton()->isEnabled());
}

TEST_F(ChatScreenTest, LongPressDeletesOnlyWhatTheViewerMay) {
  db().execute(QStringLiteral("UPDATE tournaments SET chat_allow_player_posts = 1 WHERE id = 't1'"));
  addChat(QStringLiteral("t1"), QStringLiteral("von Bruno"), QStringLiteral("p2"));
  const QString own = addChat(QStringLiteral("t1"), QStringLiteral("von Anna"), QStringLiteral("p1"));
  signInAs(0, QStringLiteral("p1"));
  open();
  auto bubbles = screen->messageList()->bubbles();
  ASSERT_EQ(bubbles.size(), 2u);
  // The signal is emitted directly, which spares the test a real press and its waiting time.
  emit bubbles[0]->longPressed();  // another member's: nothing
  settle();
  EXPECT_TRUE(dialogs.empty());
  // The answer has to be set before the long press, since the dialog is asked for while the press
  // is handled.
  answerConfirm(false);
  emit bubbles[1]->longPressed();
  settle();
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_EQ(posts().size(), 2u) << "cancel deletes nothing";
  answerConfirm(true);
  // The bubbles are fetched again because the list may have rebuilt them since the first call,
  // which would leave the old pointers dangling.
  emit screen->messageList()->bubbles()[1]->longPressed();
  settle();
  EXPECT_EQ(posts().size(), 1u);
  EXPECT_FALSE(db().byId<db::TournamentChatMessage>(own));
}

TEST_F(ChatScreenTest, LeadershipDeletesAnyMessageAndClearsTheHistory) {
  addChat(QStringLiteral("t1"), QStringLiteral("eins"), QStringLiteral("p2"));
  addChat(QStringLiteral("t1"), QStringLiteral("zwei"), QStringLiteral("p3"));
  addChat(QStringLiteral("t2"), QStringLiteral("anderes Turnier"), QStringLiteral("p3"));
  signInAs(1, std::nullopt);
  open();
  answerConfirm(true);
  emit screen->messageList()->bubbles()[0]->longPressed();
  settle();
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tournament_chat_messages WHERE tournament_id = 't1'")), 1);
  screen->clearButton()->click();
  settle();
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tournament_chat_messages WHERE tournament_id = 't1'")), 0);
  // The one row left is the message in t2: clearing is bound to the active tournament.
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tournament_chat_messages")), 1);
}

TEST_F(ChatScreenTest, NewMessagesButtonWhileReadingOlderOnes) {
  // Sixty messages make the list much taller than the window, so there is room to scroll up.
  for (int i = 0; i < 60; ++i)
    addChat(QStringLiteral("t1"), QStringLiteral("Nachricht %1").arg(i), QStringLiteral("p2"));
  signInAs(2, QStringLiteral("pd"));
  addDirector(QStringLiteral("t1"), QStringLiteral("u1"));
  open();
  auto* list = screen->messageList();
  settle();
  EXPECT_TRUE(kx::test::waitUntil([&] { return list->atBottom(); }));
  auto* bar = list->verticalScrollBar();
  bar->setValue(bar->maximum() - 600);
  // Read back instead of computed, because setValue clamps to the bar's range.
  const int position = bar->value();
  addChat(QStringLiteral("t1"), QStringLiteral("neu von Bruno"), QStringLiteral("p2"), 0, 1000);
  settle();
  EXPECT_TRUE(list->newMessagesBelow());
  EXPECT_TRUE(list->newMessagesButton()->isVisible());
  // The new message raises the maximum but not the value, so the lines being read stay in place.
  EXPECT_EQ(bar->value(), position);
  settle();
  // 40 pixels short of the end already counts as being at the bottom, while 600 did not. The
  // checks follow without settle(), so the button must react to the scroll itself.
  bar->setValue(bar->maximum() - 40);  // scrolling down by hand hides it
  EXPECT_FALSE(list->newMessagesBelow());
  EXPECT_FALSE(list->newMessagesButton()->isVisible());
  bar->setValue(bar->maximum());

  // At the bottom, a new message scrolls into view.
  addChat(QStringLiteral("t1"), QStringLiteral("noch eine"), QStringLiteral("p3"), 0, 2000);
  settle();
  // The maximum is read on each poll because it grows while the new bubble is laid out. A timeout
  // is reported by the two checks below.
  kx::test::waitUntil([&] { return !list->newMessagesBelow() && bar->value() == bar->maximum(); });
  EXPECT_FALSE(list->newMessagesBelow());
  EXPECT_EQ(bar->value(), bar->maximum());

  // The viewer's own post scrolls down even from far up.
  bar->setValue(0);
  settle();
  type(QStringLiteral("meine"));
  screen->send();
  settle();
  // Scrolling to the end may take further events after the post is stored, hence the wait before
  // the check.
  kx::test::waitUntil([&] { return bar->value() == bar->maximum(); });
  EXPECT_EQ(bar->value(), bar->maximum());
}

TEST_F(ChatScreenTest, Screenshots) {
  addChat(QStringLiteral("t1"), QStringLiteral("Willkommen zum Frühjahrsturnier! Die Auslosung beginnt um 10 Uhr."),
          std::nullopt, 2);
  addChat(QStringLiteral("t1"), QStringLiteral("Wo kann man parken?"), QStringLiteral("p2"), 0);
  addChat(QStringLiteral("t1"), QStringLiteral("Hinter der Halle, bitte nicht auf dem Rasen."), QStringLiteral("pd"),
          1);
  addChat(QStringLiteral("t1"), QStringLiteral("Bahn 3 ist gesperrt."), QStringLiteral("pd"), 3);
  addChat(QStringLiteral("t1"), QStringLiteral("Danke!"), QStringLiteral("p1"), 0);
  signInAs(2, QStringLiteral("pd"));
  addDirector(QStringLiteral("t1"), QStringLiteral("u1"));
  shoot(QStringLiteral("TournamentChatScreen"), [&] { return new TournamentChatScreen(*c); },
        {QSize(1280, 800), QSize(800, 540)});
  // A new user id, so the director row for u1 does not apply to this player and the lock hint
  // takes the composer's place.
  signInAs(0, QStringLiteral("p1"), QStringLiteral("u9"));
  shoot(QStringLiteral("TournamentChatScreen_lockHint"), [&] { return new TournamentChatScreen(*c); });
}

}  // namespace
}  // namespace kx::test
