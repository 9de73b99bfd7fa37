// Date polls on screen: the list's status lines, the form's suggestions and
// checks, voting, the front-runner and the manager's menu.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/events/event_rules.h"
#include "core/repositories/event_polls_repository.h"
#include "l10n/date_format.h"
#include "features/events/event_poll_detail_screen.h"
#include "features/events/event_polls_screen.h"
#include "screens_fixture.h"
#include "shared/widgets/kugelix_snack_bar.h"

namespace kx {
namespace {

using events::EventPollDetailScreen;
using events::EventPollEditScreen;
using events::EventPollsScreen;
using test::localAt;

// Tests date polls from the scoring rule up to the screens that create, list, show and manage
// them. Polls and votes are mostly written through a repository on the fixture's database, and the
// open screens must follow; in the other direction, a test acts on a screen and reads the rows
// back. After a change the tests let the screen settle and look up the option cards again before
// using them. The players a, b and c stand beside the admin so that votes can come from different
// people.
struct EventPollsTest : test::ScreensFixture {
  std::unique_ptr<EventPollsRepository> repo;
  void SetUp() override {
    ScreensFixture::SetUp();
    repo = std::make_unique<EventPollsRepository>(db());
    addPlayer(QStringLiteral("admin"), QStringLiteral("Ada"), QStringLiteral("Admin"));
    for (const char* p : {"a", "b", "c"}) addPlayer(QLatin1String(p), QLatin1String(p), QStringLiteral("M"));
  }
  // Takes ownership of a screen made with new and shows it without a window on the display. Where
  // the class has a rebuildNow(), it is called so that the test finds finished widgets; the
  // requires test is made per type, so screens without that method compile too.
  template <class W>
  std::unique_ptr<W> show(W* w) {
    std::unique_ptr<W> s(w);
    s->setAttribute(Qt::WA_DontShowOnScreen);
    s->resize(1100, 720);
    s->show();
    settle();
    if constexpr (requires { s->rebuildNow(); }) s->rebuildNow();
    return s;
  }
  // Sorted by sort_order, so that an index into the result fits the index that the screen uses for
  // its cards and its front-runner.
  std::vector<db::EventPollOption> options(const QString& poll) {
    return db().selectRows<db::EventPollOption>(QStringLiteral("poll_id = ?"), {poll}, QStringLiteral("sort_order"));
  }
};

TEST_F(EventPollsTest, FrontRunnerTakesTheFirstOfEqualScores) {
  using events::OptionTally;
  EXPECT_EQ(events::frontRunner({OptionTally{1, 0, 0}, OptionTally{1, 0, 0}}), std::optional<size_t>(0));
  // A single yes does not beat everything: three answers of the middle kind outweigh it.
  EXPECT_EQ(events::frontRunner({OptionTally{1, 0, 0}, OptionTally{0, 3, 0}}), std::optional<size_t>(1));
  // No answers earn nothing, however many there are. If no option has a score, there is no
  // front-runner, as with an empty list.
  EXPECT_EQ(events::frontRunner({OptionTally{0, 0, 4}, OptionTally{}}), std::nullopt);
  EXPECT_EQ(events::frontRunner({OptionTally{0, 0, 4}, OptionTally{0, 1, 0}}), std::optional<size_t>(1));
  EXPECT_EQ(events::frontRunner({}), std::nullopt);
}

TEST_F(EventPollsTest, SuggestionsFollowTheClockAndTheLatestProposal) {
  // Without proposals the time goes up to the next full hour and the day to tomorrow: 3 May 14:37
  // gives 4 May 15:00.
  EXPECT_EQ(events::suggestedOption(localAt(2030, 5, 3, 14, 37), {}), localAt(2030, 5, 4, 15));
  // With proposals the clock no longer matters: one day is added to 10 May 19:00 and the time
  // stays.
  EXPECT_EQ(events::suggestedOption(localAt(2030, 5, 3, 14, 37), {localAt(2030, 5, 4, 18), localAt(2030, 5, 10, 19)}),
            localAt(2030, 5, 11, 19));
  // The form asks for the day on 4 May, then the time at 15:00.
  Clock::setInstance(std::make_shared<FixedClock>(localAt(2030, 5, 3, 14, 37)));
  signIn(1, QStringLiteral("admin"));
  auto form = show(new EventPollEditScreen(*c));
  QDate askedDay;
  QTime askedTime;
  bool cancelTime = true;
  // Stands in for the date dialog and answers at once with the day it was offered, so addOption()
  // runs to its end within the call.
  kit::pickers().pickDate = [&](QWidget*, QDate initial, QDate first, QDate,
                                std::function<void(std::optional<QDate>)> done) {
    askedDay = initial;
    // The earliest day offered is the one before the fixed today, 3 May.
    EXPECT_EQ(first, QDate(2030, 5, 2));
    done(initial);
  };
  // An empty answer means that the member cancelled. The flag is captured by reference, so
  // changing it later switches this picker to accepting.
  kit::pickers().pickTime = [&](QWidget*, QTime initial, std::function<void(std::optional<QTime>)> done) {
    askedTime = initial;
    done(cancelTime ? std::nullopt : std::optional<QTime>(initial));
  };
  form->addOption();
  EXPECT_EQ(askedDay, QDate(2030, 5, 4));
  EXPECT_EQ(askedTime, QTime(15, 0));
  EXPECT_TRUE(form->options().empty());  // the time picker was cancelled
  cancelTime = false;
  form->addOption();
  form->addOption();
  ASSERT_EQ(form->options().size(), 2u);
  // The first accepted proposal is 4 May 15:00, and the next suggestion builds on it, one day
  // later at the same time.
  EXPECT_EQ(form->options()[1], localAt(2030, 5, 5, 15));

  // Checks: the title first, then two proposals.
  form->titleField()->setText(QStringLiteral("  "));
  // With one proposal left and a blank title both checks would refuse, so the message shows which
  // comes first.
  form->removeOption(1);
  form->save();
  EXPECT_EQ(KugelixSnackBar::current(form.get())->message(), QStringLiteral("Bitte einen Titel eingeben."));
  form->titleField()->setText(QStringLiteral("Sommerfest"));
  form->save();
  EXPECT_EQ(KugelixSnackBar::current(form.get())->message(),
            QStringLiteral("Bitte mindestens zwei Termine vorschlagen."));
  form->addOption();
  // Sets a closing date through the pickers above and then removes it. The saved poll must have
  // none, not the one chosen in between.
  form->pickCloses();
  EXPECT_TRUE(form->closesAt());
  form->clearCloses();
  EXPECT_EQ(form->findChild<QLabel*>(QStringLiteral("ClosesValue"))->text(), QStringLiteral("Kein Enddatum"));
  form->save();
  const auto polls = db().selectRows<db::EventPoll>();
  ASSERT_EQ(polls.size(), 1u);
  EXPECT_FALSE(polls[0].closesAt);
  EXPECT_EQ(polls[0].createdBy, std::optional<QString>(QStringLiteral("admin")));
  EXPECT_EQ(options(polls[0].id).size(), 2u);
}

TEST_F(EventPollsTest, ListStatusAndVoting) {
  signIn(0, QStringLiteral("a"), 2);
  // The closing date lies in the past, but the poll has not been closed. The list still shows that
  // date and mayVote() stays true: the status decides, not the day.
  const QString open =
      repo->createPoll(localAt(2020, 1, 1, 12), std::nullopt, QStringLiteral("Wann passt es?"),
                       {localAt(2030, 5, 5, 18), localAt(2030, 5, 12, 18)}, org, QStringLiteral("Sommerfest"));
  // This poll has a closing date as well, but once its status is 1 the list says that it is closed
  // and leaves the date out.
  const QString closed = repo->createPoll(localAt(2030, 1, 1), std::nullopt, std::nullopt, {localAt(2030, 5, 5, 18)},
                                          org, QStringLiteral("Alt"));
  repo->setStatus(closed, 1);
  auto list = show(new EventPollsScreen(*c));
  QStringList lines;
  for (auto* l : list->findChildren<QLabel*>(QStringLiteral("PollStatus"))) lines << l->text();
  // The order counts too: the closed poll, created second, comes first.
  EXPECT_EQ(lines, (QStringList{"Abgeschlossen", QStringLiteral("Bis ") +
                                                     formatDate(u"yMMMEd", Language::de, localAt(2020, 1, 1, 12))}));
  EXPECT_FALSE(list->findChild<QWidget*>(QStringLiteral("NewPollButton")));

  auto detail = show(new EventPollDetailScreen(*c, open));
  ASSERT_TRUE(detail->resolved());
  EXPECT_TRUE(detail->mayVote());
  EXPECT_TRUE(detail->menuValues().isEmpty());
  const auto opts = options(open);
  // The one vote so far is a yes from b for the second option, which puts it in front.
  arrange([&] { repo->setVote(opts[1].id, org, QStringLiteral("b"), open, 2); });
  settle();
  EXPECT_EQ(detail->frontRunnerIndex(), std::optional<size_t>(1));
  auto cards = detail->findChildren<QWidget*>(QStringLiteral("OptionCard"));
  QTest::mouseClick(cards[0]->findChild<QPushButton*>(QStringLiteral("Vote2")), Qt::LeftButton);
  settle();
  EXPECT_EQ(detail->frontRunnerIndex(), std::optional<size_t>(0));  // equal scores: the first wins
  // The vote may have rebuilt the cards, so pointers from before it must not be used again.
  cards = detail->findChildren<QWidget*>(QStringLiteral("OptionCard"));
  QTest::mouseClick(cards[0]->findChild<QPushButton*>(QStringLiteral("Vote0")), Qt::LeftButton);
  settle();
  EXPECT_EQ(detail->optionTallies()[0].yes, 0);
  EXPECT_EQ(detail->optionTallies()[0].no, 1);
  // Changing the answer from yes to no replaces the vote of a; there is no second row.
  EXPECT_EQ(db().selectRows<db::EventPollVote>(QStringLiteral("player_id = 'a'")).size(), 1u);

  // Closed: the tallies stay, voting is off.
  repo->setStatus(open, 1);
  settle();
  EXPECT_FALSE(detail->mayVote());
  cards = detail->findChildren<QWidget*>(QStringLiteral("OptionCard"));
  EXPECT_FALSE(cards[0]->findChild<QPushButton*>(QStringLiteral("Vote2"))->isEnabled());
  // Calls vote() directly, past the disabled button, so the method itself has to refuse on a
  // closed poll.
  detail->vote(opts[0].id, 2);
  EXPECT_EQ(detail->optionTallies()[0].yes, 0);
}

TEST_F(EventPollsTest, AMemberWithoutAPlayerIsToldWhyHeCannotVote) {
  // The account is signed in without a player, which is what stops it from voting although the
  // poll is open.
  signIn(0, std::nullopt, 2);
  const QString open = repo->createPoll(std::nullopt, std::nullopt, std::nullopt, {localAt(2030, 5, 5, 18)}, org,
                                        QStringLiteral("Sommerfest"));
  auto detail = show(new EventPollDetailScreen(*c, open));
  EXPECT_FALSE(detail->mayVote());
  auto* hint = detail->findChild<QWidget*>(QStringLiteral("TakePartHint"));
  ASSERT_TRUE(hint);
  EXPECT_EQ(
      hint->findChild<QLabel*>(QStringLiteral("noticeText"))->text(),
      QStringLiteral("Zum Mitmachen brauchst du ein mit deinem Konto verknüpftes Spielerprofil. Ein Administrator "
                     "deines Vereins kann es verknüpfen."));
  // Once closed, nobody votes: nothing is missing.
  repo->setStatus(open, 1);
  settle();
  EXPECT_FALSE(detail->findChild<QWidget*>(QStringLiteral("TakePartHint")));
}

TEST_F(EventPollsTest, ManagersCloseReopenAndDelete) {
  signIn(1, QStringLiteral("admin"));
  const QString id = repo->createPoll(std::nullopt, std::nullopt, std::nullopt,
                                      {localAt(2030, 5, 5, 18), localAt(2030, 5, 12, 18)}, org, QStringLiteral("P"));
  // One vote is stored so that the deletion at the end has a dependent row to remove.
  repo->setVote(options(id)[0].id, org, QStringLiteral("a"), id, 1);
  auto detail = show(new EventPollDetailScreen(*c, id));
  EXPECT_EQ(detail->menuValues(), (QStringList{"close", "delete"}));
  detail->runMenu(QStringLiteral("close"));
  settle();
  EXPECT_EQ(detail->menuValues(), (QStringList{"reopen", "delete"}));
  detail->runMenu(QStringLiteral("reopen"));
  settle();
  // Reopening must bring back voting, not just the menu entry.
  EXPECT_TRUE(detail->mayVote());
  // Confirms the deletion. The queued accept runs after this handler has returned.
  onDialog = [](QDialog* d) { QMetaObject::invokeMethod(d, "accept", Qt::QueuedConnection); };
  detail->runMenu(QStringLiteral("delete"));
  settle();
  EXPECT_TRUE(db().selectRows<db::EventPoll>().empty());
  // back() on an empty container is undefined, so the test stops here if no screen was popped.
  ASSERT_FALSE(popped.empty());
  // The detail screen has to leave by itself, as its poll no longer exists.
  EXPECT_EQ(popped.back().data(), detail.get());
  EXPECT_TRUE(db().selectRows<db::EventPollVote>().empty());
  EXPECT_TRUE(db().selectRows<db::EventPollOption>().empty());
}

TEST_F(EventPollsTest, Pictures) {
  signIn(1, QStringLiteral("admin"));
  const QString id = repo->createPoll(localAt(2030, 4, 30, 20), std::nullopt, QStringLiteral("Wann feiern wir?"),
                                      {localAt(2030, 5, 5, 18), localAt(2030, 5, 12, 18), localAt(2030, 5, 19, 18)},
                                      org, QStringLiteral("Sommerfest"));
  const auto opts = options(id);
  // The second option gets a yes and a middle answer, the first one a no and the third nothing, so
  // the picture shows a front-runner that is not simply the first card.
  repo->setVote(opts[1].id, org, QStringLiteral("a"), id, 2);
  repo->setVote(opts[1].id, org, QStringLiteral("b"), id, 1);
  repo->setVote(opts[0].id, org, QStringLiteral("c"), id, 0);
  // A poll without a closing date gives the list picture a second kind of status line.
  repo->createPoll(std::nullopt, std::nullopt, std::nullopt, {localAt(2030, 6, 1, 18)}, org,
                   QStringLiteral("Grillabend"));
  shoot(QStringLiteral("EventPollsScreen"), [&] { return new EventPollsScreen(*c); });
  shoot(QStringLiteral("EventPollDetailScreen"), [&] { return new EventPollDetailScreen(*c, id); });
  shoot(QStringLiteral("EventPollEditScreen"), [&] {
    auto* s = new EventPollEditScreen(*c);
    s->titleField()->setText(QStringLiteral("Sommerfest"));
    return s;
  });
}

}  // namespace
}  // namespace kx
