/*
 * Checks the home shell from its tab rules up to the rendered window. The first tests call the
 * plain functions that turn conditions into an ordered tab list. The fixture tests then change
 * database rows, settings or providers and watch a real shell follow. The shell reacts through the
 * event loop, so a change has to be followed by draining events or by a wait before tabs, badges
 * or banners are read. Hooks passed to build() replace screens, popups and the change feed, and
 * have to be complete before the shell is constructed. The popup queue is also tested without a
 * shell.
 */
#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QRawFont>
#include <QTest>

#include "core/db/tables/tournament_chat_messages.h"
#include "core/repositories/messages_repository.h"
#include "core/repositories/store_support.h"
#include "core/settings/preference_classes.h"
#include "core/util/clock.h"

#include "core/sync/home_refresh.h"
#include "features/home/home_shell.h"
#include "features/home/navigation_bar.h"
#include "features/home/status_banner.h"
#include "core/settings/app_theme.h"
#include "features/menus/account_button.h"
#include <QMenu>
#include <QPointer>
#include "home/shell_fixture.h"
#include "shared/style/app_style.h"
#include "support/test_outputs.h"

namespace kx::home {
namespace {

using test::ShellFixture;
using T = ShellTab;

// In the tests below role 0 is a plain player, role 1 also gets the master data tab, and role 3 is
// the superadmin.
db::User userWithRole(int role) {
  db::User u;
  u.id = QStringLiteral("u");
  u.role = role;
  return u;
}

db::Tournament tournamentOfType(int type) {
  db::Tournament t;
  t.id = QStringLiteral("t");
  t.type = type;
  return t;
}

// Only this switch matters for the tabs: with it off, the messages tab disappears.
db::Organization orgWithNotices(bool on) {
  db::Organization o;
  o.id = QStringLiteral("o");
  o.internalNotificationsEnabled = on;
  return o;
}

// tabConditions() reduces the inputs to conditions and visibleTabs() puts the shown tabs in order.
// Most cases copy the full set and change a single input, so a difference in the expected list has
// one cause.
TEST(HomeTabs, OrderAndVisibilityFollowTheConditions) {
  struct Case {
    const char* name;
    TabInputs in;
    std::vector<ShellTab> expected;
  };
  TabInputs everything;
  everything.helpersEnabled = everything.eventsTabVisible = everything.challengesTabVisible = true;
  everything.chatEnabled = true;
  everything.permissions = auth::Permissions(userWithRole(1));
  everything.activeTournament = tournamentOfType(0);
  everything.organization = orgWithNotices(true);

  // Types 2 and 4 both take the challenges tab away, while having no tournament at all leaves it
  // in place.
  TabInputs type4 = everything;
  type4.activeTournament = tournamentOfType(4);
  TabInputs type2 = everything;
  type2.activeTournament = tournamentOfType(2);
  TabInputs noticesOff = everything;
  noticesOff.organization = orgWithNotices(false);
  // Chat needs two things, a tournament and the switch. This case removes the first and chatOff
  // the second, and each alone is enough to hide the tab.
  TabInputs noTournament = everything;
  noTournament.activeTournament.reset();
  TabInputs chatOff = everything;
  chatOff.chatEnabled = false;
  // The messages tab is still expected here: a missing organisation does not hide it, only one
  // whose internal notices are off.
  TabInputs player;  // a player without organisation: the tabs that need nothing
  player.permissions = auth::Permissions(userWithRole(0));
  // Two changes at once: type 4 removes challenges and the switch adds helpers. Chat stays away
  // despite the tournament, as chatEnabled is not set.
  TabInputs player4 = player;
  player4.activeTournament = tournamentOfType(4);
  player4.helpersEnabled = true;

  const std::vector<Case> cases{
      {"all nine",
       everything,
       {T::games, T::helpers, T::challenges, T::evaluation, T::events, T::clubChallenges, T::masterdata, T::chat,
        T::messages}},
      {"type 4 has no challenges",
       type4,
       {T::games, T::helpers, T::evaluation, T::events, T::clubChallenges, T::masterdata, T::chat, T::messages}},
      {"type 2 has no challenges",
       type2,
       {T::games, T::helpers, T::evaluation, T::events, T::clubChallenges, T::masterdata, T::chat, T::messages}},
      {"internal notices off hide messages",
       noticesOff,
       {T::games, T::helpers, T::challenges, T::evaluation, T::events, T::clubChallenges, T::masterdata, T::chat}},
      {"no tournament: challenges but no chat",
       noTournament,
       {T::games, T::helpers, T::challenges, T::evaluation, T::events, T::clubChallenges, T::masterdata, T::messages}},
      {"chat switched off",
       chatOff,
       {T::games, T::helpers, T::challenges, T::evaluation, T::events, T::clubChallenges, T::masterdata, T::messages}},
      {"player without organisation", player, {T::games, T::challenges, T::evaluation, T::messages}},
      {"player in a type-4 tournament", player4, {T::games, T::helpers, T::evaluation, T::messages}},
  };
  for (const auto& tc : cases) EXPECT_EQ(visibleTabs(tabConditions(tc.in)), tc.expected) << tc.name;
}

// A position counts the shown tabs in front of the requested one, so it moves with the conditions.
TEST(HomeTabs, RequestedTabPositions) {
  TabConditions c;  // helpers, events, master data shown; challenges and club challenges not
  c.helpers = true;
  c.challenges = false;
  c.events = true;
  c.clubChallenges = false;
  c.masterdata = true;
  c.chat = true;
  // The order here is games 0, helpers 1, evaluation 2, events 3, master data 4, chat 5, messages
  // 6. Games and evaluation take their places without a condition being set.
  EXPECT_EQ(tabRequestPosition(HomeTab::chat, c), 5);
  EXPECT_EQ(tabRequestPosition(HomeTab::messages, c), 6);
  EXPECT_EQ(tabRequestPosition(HomeTab::games, c), 0);
  EXPECT_EQ(tabRequestPosition(HomeTab::helpers, c), 1);
  EXPECT_EQ(tabRequestPosition(HomeTab::events, c), 3);
  // A hidden tab has no position at all, so a request for it cannot land on a neighbour.
  EXPECT_EQ(tabRequestPosition(HomeTab::challenges, c), std::nullopt);
  EXPECT_EQ(tabRequestPosition(HomeTab::clubChallenges, c), std::nullopt);
  // Challenges now comes in at 2 and pushes events to 4, club challenges follows at 5 and master
  // data at 6. Chat therefore moves from 5 to 7.
  c.challenges = c.clubChallenges = true;
  EXPECT_EQ(tabRequestPosition(HomeTab::challenges, c), 2);
  EXPECT_EQ(tabRequestPosition(HomeTab::clubChallenges, c), 5);
  EXPECT_EQ(tabRequestPosition(HomeTab::chat, c), 7);
}

TEST(HomeTabs, EveryIconIsInTheInstalledFont) {
  // A raw font stands for one physical font without fallback, so a glyph borrowed from another
  // installed font would not count as supported.
  const QRawFont raw = QRawFont::fromFont(materialIconFont(24));
  ASSERT_TRUE(raw.isValid());
  for (ShellTab t :
       {T::helpers, T::challenges, T::evaluation, T::events, T::clubChallenges, T::masterdata, T::chat, T::messages})
    for (bool selected : {false, true})
      EXPECT_TRUE(raw.supportsCharacter(uint(tabIcon(t, selected)))) << tabScreenName(t).toStdString();
}

// Derived members are destroyed before those of the base, so the shell goes before the fixture it
// was built on.
struct HomeShellTest : ShellFixture {
  std::unique_ptr<HomeShell> shell;
  // Collects the provider names handed to the default invalidate hook, in the order they come in.
  QStringList invalidated;

  // Rows and settings that the start should see must be in place before this call. A second call
  // constructs the new shell before the old one is destroyed, so a test that must not have two at
  // once resets the pointer first.
  void build(HomeShellHooks hooks = {}) {
    // Filled in only when the caller brought no hook of his own; such a test finds the list above
    // empty.
    if (!hooks.invalidate) hooks.invalidate = [this](const QStringList& p) { invalidated += p; };
    shell = std::make_unique<HomeShell>(c, std::move(hooks));
    shell->resize(900, 640);
    shell->show();
    test::drainEvents();
  }
  // Waits until the shell's tabs equal `expected`.
  bool tabsBecome(const std::vector<ShellTab>& expected) {
    // The comparison includes the order. On a timeout the result is false, which the callers turn
    // into a failure.
    return test::waitUntil([&] { return shell->tabs() == expected; }, 3000);
  }
};

TEST_F(HomeShellTest, ActiveTournamentOfType4DropsChallengesAndIgnoresItsRequest) {
  signIn(0);
  addPlayer(QStringLiteral("p1"), QStringLiteral("Mara"), QStringLiteral("Sommer"));
  addTournament(QStringLiteral("t4"), 4);
  addParticipant(QStringLiteral("t4"), QStringLiteral("p1"));
  build();
  ASSERT_TRUE(tabsBecome({T::games, T::evaluation, T::chat, T::messages}));
  // Type 4 hides the challenges tab, so this request has nowhere to go. It must still be used up,
  // or it would remain pending for a later moment, and the selection must stay on games.
  c.pendingTabProvider().set(HomeTab::challenges);
  test::drainEvents();
  EXPECT_EQ(c.pendingTabProvider().get(), std::nullopt);  // cleared although not shown
  EXPECT_EQ(shell->selectedIndex(), 0);
  // The same route with a tab that is shown: here the request is carried out before it is cleared.
  c.pendingTabProvider().set(HomeTab::chat);
  test::drainEvents();
  EXPECT_EQ(shell->shownTab(), T::chat);
  EXPECT_EQ(c.pendingTabProvider().get(), std::nullopt);
}

TEST_F(HomeShellTest, ChatMessagesReadWhileTheChatIsOpenRaiseNoBadge) {
  signIn(0);
  addPlayer(QStringLiteral("p1"), QStringLiteral("Mara"), QStringLiteral("Sommer"));
  addTournament(QStringLiteral("t4"), 4);
  addParticipant(QStringLiteral("t4"), QStringLiteral("p1"));
  build();
  ASSERT_TRUE(tabsBecome({T::games, T::evaluation, T::chat, T::messages}));
  // The author is someone other than p1, so the message is not the member's own. Its time comes
  // from the application clock.
  auto post = [&](const QString& id) {
    db::TournamentChatMessagesCompanion m;
    m.id = id;
    m.tournamentId = QStringLiteral("t4");
    m.authorName = QStringLiteral("Jo");
    m.authorPlayerId = std::optional<QString>(QStringLiteral("someone-else"));
    m.body = QStringLiteral("Hallo");
    m.createdAt = Clock::instance().nowUtc();
    m.updatedAt = m.createdAt;
    db().insert(m);
  };
  // Gives -1 when the bar has no chat tab at all, which keeps that case apart from a chat tab
  // without a badge.
  auto chatBadge = [&] {
    for (const auto& d : shell->navigationBar()->destinations())
      if (d.tab == T::chat) return d.badge;
    return -1;
  };
  c.pendingTabProvider().set(HomeTab::chat);
  test::drainEvents();
  ASSERT_EQ(shell->shownTab(), T::chat);
  // Arrives while the chat is on screen. The events are drained before leaving, so the shell has
  // handled it while the tab is still open.
  post(QStringLiteral("c1"));
  test::drainEvents();
  c.pendingTabProvider().set(HomeTab::games);
  test::drainEvents();
  // Only what came after leaving counts: one, not two.
  post(QStringLiteral("c2"));
  // Waits for any badge instead of exactly 1. A wrong count of 2 then ends the wait and shows up
  // as a number in the check below.
  ASSERT_TRUE(test::waitUntil([&] {
    test::drainEvents();
    return chatBadge() > 0;
  }));
  EXPECT_EQ(chatBadge(), 1);
}

TEST_F(HomeShellTest, InternalNoticesOffHideTheMessagesTabAndStopThePopup) {
  addPlayer(QStringLiteral("p1"), QStringLiteral("Mara"), QStringLiteral("Sommer"));
  signIn(0);
  build();
  ASSERT_TRUE(tabsBecome({T::games, T::challenges, T::evaluation, T::messages}));
  setInternalNotices(false);
  ASSERT_TRUE(tabsBecome({T::games, T::challenges, T::evaluation}));
  // The message arrives only once the tab is gone, so the switch is known to be in effect.
  addUnreadMessage(QStringLiteral("m1"));
  test::drainEvents();
  EXPECT_FALSE(shell->popupQueue().popupOpen());
  // The id must not be recorded either: the queue does not pop up an id it already holds as shown.
  EXPECT_TRUE(shell->popupQueue().shownIds().isEmpty());
}

// Back from a sub-screen (the shell hidden under it, then shown again): with
// nothing changed meanwhile the shell is not rebuilt; a change made while it
// was covered shows once it is back, in one rebuild.
TEST_F(HomeShellTest, BackFromASubScreenRebuildsOnlyWhatChangedMeanwhile) {
  addPlayer(QStringLiteral("p1"), QStringLiteral("Mara"), QStringLiteral("Sommer"));
  signIn(0);
  build();
  ASSERT_TRUE(tabsBecome({T::games, T::challenges, T::evaluation, T::messages}));
  int rebuilds = 0;
  // The signal is the measure of this test: it tells a shell that rebuilt to the same tabs from
  // one that did nothing.
  QObject::connect(shell.get(), &HomeShell::rebuilt, [&] { ++rebuilds; });
  test::drainEvents();  // what the start still had to show
  rebuilds = 0;
  // Hiding and showing is all the shell notices of a sub-screen laid over it.
  shell->hide();
  test::drainEvents();
  shell->show();
  test::drainEvents();
  EXPECT_EQ(rebuilds, 0) << "nothing changed: back costs no rebuild";

  shell->hide();
  setInternalNotices(false);
  test::drainEvents();
  EXPECT_EQ(rebuilds, 0) << "covered, the shell waits";
  // The messages tab is still in the list although notices are already off, since the hidden shell
  // has not applied the change.
  EXPECT_EQ(shell->tabs().size(), 4u);
  shell->show();
  EXPECT_TRUE(tabsBecome({T::games, T::challenges, T::evaluation})) << "back, it shows the change";
  test::drainEvents();
  // Events are drained once more before counting, so a second rebuild that was merely late would
  // be caught.
  EXPECT_EQ(rebuilds, 1);
}

TEST_F(HomeShellTest, OfflineBannerMinimisesAfterTwoSecondsAndReturnsOnTheNextLoss) {
  signIn(0);
  setOffline(false);
  build();
  EXPECT_FALSE(shell->offlineBanner()->isVisible());
  // The second round proves the reset. The first leaves the banner minimised, and only coming back
  // online clears that flag; if it stayed set, the next loss would show nothing.
  for (int round = 0; round < 2; ++round) {
    QElapsedTimer since;  // started before the banner's timer: never shorter than it
    since.start();
    setOffline(true);
    test::drainEvents();
    ASSERT_TRUE(shell->offlineBanner()->isVisible()) << round;
    EXPECT_TRUE(shell->offlineTimerRunning());
    ASSERT_TRUE(test::waitUntil([&] { return !shell->offlineBanner()->isVisible(); })) << round;
    // The limit lies below the two seconds to allow for a timer that fires somewhat early. A
    // banner that vanished at once would still fail.
    EXPECT_GE(since.elapsed(), 1500) << "still shown after 1.5 s";
    EXPECT_TRUE(c.offlineBannerMinimizedProvider().get());
    setOffline(false);
    test::drainEvents();
    EXPECT_FALSE(c.offlineBannerMinimizedProvider().get());
    // Back online nothing may be left running that could minimise the banner of a later loss.
    EXPECT_FALSE(shell->offlineTimerRunning());
  }
}

// The shell keeps the chosen tab apart from the one it shows. selectedTab() is the choice,
// selectedIndex() its place or -1 while it is hidden, and shownIndex() falls back to 0 in that
// case.
TEST_F(HomeShellTest, TheSelectedTabSurvivesTabsComingAndGoingAndOnlyTapsMarkSeen) {
  signIn(1);
  addTournament(QStringLiteral("t0"), 0);
  build();
  ASSERT_TRUE(tabsBecome({T::games, T::challenges, T::evaluation, T::masterdata, T::chat, T::messages}));
  // The places are games 0, challenges 1, evaluation 2, master data 3, chat 4, messages 5.
  shell->selectDestination(5);
  EXPECT_EQ(shell->shownTab(), T::messages);
  QWidget* messages = shell->tabScreen(T::messages);
  ASSERT_NE(messages, nullptr);
  shell->selectDestination(3);
  EXPECT_EQ(shell->tabScreen(T::messages), messages);  // hidden tabs keep their screen

  setInternalNotices(false);
  // Taken without waiting for the tabs to follow. Place 4 is the chat in the old list and in the
  // new one, as only messages behind it goes.
  shell->selectDestination(4);
  ASSERT_TRUE(tabsBecome({T::games, T::challenges, T::evaluation, T::masterdata, T::chat}));
  EXPECT_EQ(shell->selectedTab(), T::chat);
  db().execute(QStringLiteral("UPDATE tournaments SET status = 3"));  // no active tournament: no chat
  ASSERT_TRUE(tabsBecome({T::games, T::challenges, T::evaluation, T::masterdata}));
  // The selection is the chat tab, kept though not shown (once it was its
  // place, 4, which the next tab to arrive there would have taken over).
  EXPECT_EQ(shell->selectedTab(), T::chat);
  EXPECT_EQ(shell->selectedIndex(), -1);
  EXPECT_EQ(shell->shownIndex(), 0);
  // The bar highlights what is on screen, so it follows the fallback and not the hidden choice.
  EXPECT_EQ(shell->navigationBar()->selectedIndex(), 0);
  setInternalNotices(true);  // the messages tab moves into the chat's old place
  ASSERT_TRUE(tabsBecome({T::games, T::challenges, T::evaluation, T::masterdata, T::messages}));
  EXPECT_EQ(shell->shownTab(), T::games) << "a tab that moved into the place is not the member's choice";
  EXPECT_EQ(shell->navigationBar()->selectedIndex(), 0);
  // Status 2 makes the tournament active again. Chat returns to place 4 and messages moves on to
  // 5.
  db().execute(QStringLiteral("UPDATE tournaments SET status = 2"));
  ASSERT_TRUE(tabsBecome({T::games, T::challenges, T::evaluation, T::masterdata, T::chat, T::messages}));
  EXPECT_EQ(shell->shownTab(), T::chat) << "the chosen tab back, at its new place";
  EXPECT_EQ(shell->navigationBar()->selectedIndex(), 4);

  const Timestamp before = c.gamesSeenControllerProvider().lastSeenAt();
  c.pendingTabProvider().set(HomeTab::games);
  test::drainEvents();
  EXPECT_EQ(c.gamesSeenControllerProvider().lastSeenAt(), before);  // a request marks nothing
  // A later moment than `before` on the clock the mark is taken from.
  ASSERT_TRUE(test::waitUntil([&] { return Clock::instance().nowUtc().isAfter(before); }));
  // Games is already the shown tab after the request. The tap must move the mark all the same, so
  // marking cannot depend on the selection changing.
  shell->selectDestination(0);
  EXPECT_TRUE(c.gamesSeenControllerProvider().lastSeenAt().isAfter(before));
}

TEST_F(HomeShellTest, TheShownTabStaysWhenTabsBeforeItComeOrGo) {
  signIn(1);
  addPlayer(QStringLiteral("p1"), QStringLiteral("Mara"), QStringLiteral("Sommer"));
  build();
  ASSERT_TRUE(tabsBecome({T::games, T::challenges, T::evaluation, T::masterdata, T::messages}));
  shell->selectDestination(3);
  ASSERT_EQ(shell->shownTab(), T::masterdata);
  // A tournament of type 4 starts: the challenges tab goes, chat comes.
  addTournament(QStringLiteral("t4"), 4);
  addParticipant(QStringLiteral("t4"), QStringLiteral("p1"));
  // The list has five tabs before and after: challenges goes and chat comes. The size alone could
  // miss the change, so the second tab is looked at as well. Master data moves from 3 to 2.
  ASSERT_TRUE(test::waitUntil([&] { return shell->tabs().size() != 5 || shell->tabs()[1] != T::challenges; }, 3000));
  test::drainEvents();
  const auto tabs = shell->tabs();
  // Guards the point of the test: if master data still stood at 3, a shell that kept only the
  // number would pass too.
  ASSERT_NE(std::find(tabs.begin(), tabs.end(), T::masterdata) - tabs.begin(), 3) << "no tab before it changed";
  EXPECT_EQ(shell->shownTab(), T::masterdata);
  // Bar and shell have to agree on the new place, not just on the tab.
  EXPECT_EQ(shell->navigationBar()->selectedIndex(), shell->selectedIndex());
  // A request is taken wherever its tab then stands.
  c.pendingTabProvider().set(HomeTab::games);
  test::drainEvents();
  EXPECT_EQ(shell->shownTab(), T::games);
}

// A tap that began on one tab selects nothing when another stands there at
// its release; a tap that stays on its tab selects it.
TEST_F(HomeShellTest, ATapSelectsTheTabItBeganOn) {
  signIn(1);
  addPlayer(QStringLiteral("p1"), QStringLiteral("Mara"), QStringLiteral("Sommer"));
  build();
  ASSERT_TRUE(tabsBecome({T::games, T::challenges, T::evaluation, T::masterdata, T::messages}));
  // The same bar is used before and after the tabs change, so the test relies on the shell keeping
  // this widget through a rebuild.
  auto* bar = shell->navigationBar();
  // Fixed before the change and reused for the release and the click, so the pointer stays still
  // while the tabs move beneath it.
  const QPoint onChallenges = bar->destinationRect(1).center();
  QTest::mousePress(bar, Qt::LeftButton, {}, onChallenges);
  addTournament(QStringLiteral("t4"), 4);  // the challenges tab goes, evaluation slides under the pointer
  addParticipant(QStringLiteral("t4"), QStringLiteral("p1"));
  ASSERT_TRUE(test::waitUntil([&] { return shell->tabs()[1] != T::challenges; }, 3000));
  QTest::mouseRelease(bar, Qt::LeftButton, {}, onChallenges);
  test::drainEvents();
  // Press and release hit different tabs, so the selection stays where it was, on games.
  EXPECT_EQ(shell->shownTab(), T::games);
  // Press and release now both fall on the tab that moved in, which makes it a normal tap.
  QTest::mouseClick(bar, Qt::LeftButton, {}, onChallenges);
  test::drainEvents();
  EXPECT_EQ(shell->shownTab(), shell->tabs()[1]);
}

// A start builds the shown tab's screen only; every other tab's screen is
// built once, when it is first shown, and kept from then on.
TEST_F(HomeShellTest, TabScreensAreBuiltWhenFirstShown) {
  signIn(1);
  // Counts builds per tab. A tab whose screen was not built has no entry, so comparing the whole
  // map also proves that no other screen was made.
  std::map<ShellTab, int> built;
  HomeShellHooks hooks;
  hooks.tabScreen = [&built](ShellTab t, QWidget* p) -> QWidget* {
    ++built[t];
    auto* w = new QWidget(p);
    w->setObjectName(tabScreenName(t));
    return w;
  };
  build(std::move(hooks));
  ASSERT_TRUE(tabsBecome({T::games, T::challenges, T::evaluation, T::masterdata, T::messages}));
  EXPECT_EQ(built, (std::map<ShellTab, int>{{T::games, 1}})) << "only the shown tab at the start";
  // Asked through tabScreenBuilt(), because tabScreen() hands out a widget even for a tab that was
  // not shown yet, as the next test uses it.
  for (ShellTab t : {T::challenges, T::evaluation, T::masterdata, T::messages})
    EXPECT_FALSE(shell->tabScreenBuilt(t)) << tabScreenName(t).toStdString();
  shell->selectDestination(3);
  test::drainEvents();
  ASSERT_TRUE(shell->tabScreenBuilt(T::masterdata));
  EXPECT_TRUE(shell->tabScreen(T::masterdata)->isVisible());
  // Leaving and coming back must find the existing screen; a rebuild would raise the count for
  // master data to 2.
  shell->selectDestination(0);
  shell->selectDestination(3);
  test::drainEvents();
  EXPECT_EQ(built, (std::map<ShellTab, int>{{T::games, 1}, {T::masterdata, 1}})) << "a shown tab is built once";
  EXPECT_FALSE(shell->tabScreenBuilt(T::messages));
}

// A tab the hook gives no screen holds an empty widget named after its screen.
TEST_F(HomeShellTest, TabsHoldTheHooksScreensAndNamedEmptyWidgetsForTheRest) {
  signIn(0);
  HomeShellHooks hooks;
  hooks.tabScreen = [](ShellTab t, QWidget* p) -> QWidget* {
    // Null tells the shell that the hook has nothing for this tab, and the shell then supplies the
    // empty widget itself.
    if (t != ShellTab::games) return nullptr;
    auto* w = new QLabel(QStringLiteral("Spiele"), p);
    w->setObjectName(QStringLiteral("FakeGames"));
    return w;
  };
  build(std::move(hooks));
  ASSERT_GT(shell->tabs().size(), 1u);
  // Most of these tabs were not shown before, so the loop also covers screens made at the moment
  // they are asked for.
  for (ShellTab t : shell->tabs()) {
    QWidget* screen = shell->tabScreen(t);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->objectName(), t == ShellTab::games ? QStringLiteral("FakeGames") : tabScreenName(t));
  }
}

TEST_F(HomeShellTest, ActingForAWardShowsTheBannerUntilBackToMe) {
  signIn(0);
  addPlayer(QStringLiteral("kid"), QStringLiteral("Lina"), QStringLiteral("Berg"));
  build();
  // Acting for someone is nothing more than this override; the banner looks up the name that
  // belongs to the id.
  c.activePlayerOverrideProvider().set(QStringLiteral("kid"));
  ASSERT_TRUE(test::waitUntil([&] { return shell->actingBanner()->isVisible(); }));
  EXPECT_TRUE(shell->actingBanner()->text().contains(QStringLiteral("Lina Berg")));
  shell->actingBanner()->action()->click();
  // The override is cleared within the click and can be read at once. The banner follows it later
  // and needs the wait.
  EXPECT_EQ(c.activePlayerOverrideProvider().get(), std::nullopt);
  ASSERT_TRUE(test::waitUntil([&] { return !shell->actingBanner()->isVisible(); }));
}

db::Message message(const char* id) {
  db::Message m;
  m.id = QString::fromLatin1(id);
  m.title = m.id;
  return m;
}

// Keeps the order, so the comparisons below also check the sequence in which messages are shown.
QStringList ids(const std::vector<db::Message>& ms) {
  QStringList out;
  for (const auto& m : ms) out << m.id;
  return out;
}

TEST(UnreadPopup, ArrivalsDuringAPopupComeTogetherAndNoMessagePopsTwice) {
  std::vector<QStringList> shown;
  std::function<void()> close;
  // The popup stays open until the test calls the stored close function. That leaves room to offer
  // more messages in between.
  UnreadPopupQueue q([&](const std::vector<db::Message>& ms, std::function<void()> closed) {
    shown.push_back(ids(ms));
    close = std::move(closed);
  });
  q.offer({message("a")}, false);
  // The queue counts as open as soon as a popup is due, before the callback has run. A second
  // offer in that gap cannot start another one.
  EXPECT_TRUE(q.popupOpen());
  ASSERT_TRUE(test::waitUntil([&] { return shown.size() == 1; }));
  // Each offer repeats the unread list as it stands. Here a was shown already and b comes twice,
  // so b and c remain, each once.
  q.offer({message("a"), message("b")}, false);
  q.offer({message("a"), message("b"), message("c")}, false);
  EXPECT_EQ(ids(q.pending()), (QStringList{"b", "c"}));
  close();
  ASSERT_TRUE(test::waitUntil([&] { return shown.size() == 2; }));
  EXPECT_EQ(shown[1], (QStringList{"b", "c"}));
  close();
  test::drainEvents();
  EXPECT_FALSE(q.popupOpen());
  q.offer({message("a"), message("b"), message("c")}, false);  // all shown this session
  // Proving that nothing appears takes real time: twice the delay, so a popup that was still due
  // would have come by then.
  test::runFor(UnreadPopupQueue::kDelayMs * 2);
  EXPECT_EQ(shown.size(), 2u);
  // c was shown before and d is doubled within a single offer, which leaves one d.
  q.offer({message("c"), message("d"), message("d")}, false);
  ASSERT_TRUE(test::waitUntil([&] { return shown.size() == 3; }));
  EXPECT_EQ(shown[2], (QStringList{"d"}));
}

TEST(UnreadPopup, AFailingPopupCountsAsClosedAndShowsTheQueue) {
  int calls = 0;
  // The closed function is not called here, so only the queue's own handling of the exception can
  // end the popup.
  UnreadPopupQueue q([&](const std::vector<db::Message>&, std::function<void()>) {
    ++calls;
    throw std::runtime_error("no window");
  });
  q.offer({message("a")}, false);
  ASSERT_TRUE(test::waitUntil([&] { return calls == 1; }));
  test::drainEvents();
  EXPECT_FALSE(q.popupOpen());
  // The id stays recorded in spite of the failure, so the same message does not come up again and
  // again.
  EXPECT_TRUE(q.shownIds().contains(QStringLiteral("a")));
}

TEST_F(HomeShellTest, UnreadMessagesPopUpAfterTheFirstFrameOnce) {
  addPlayer(QStringLiteral("p1"), QStringLiteral("Mara"), QStringLiteral("Sommer"));
  signIn(0);
  std::vector<QStringList> shown;
  std::function<void()> close;
  HomeShellHooks hooks;
  hooks.showMessagesPopup = [&](QWidget*, const std::vector<db::Message>& ms, std::function<void()> closed) {
    shown.push_back(ids(ms));
    close = std::move(closed);
  };
  // Already in the database when the shell is built, so this one belongs to the start and not to a
  // later change.
  addUnreadMessage(QStringLiteral("m1"));
  build(std::move(hooks));
  ASSERT_TRUE(test::waitUntil([&] { return shown.size() == 1; }));
  EXPECT_EQ(shown[0], (QStringList{"m1"}));
  // Draining after each message makes the two reach the shell as separate changes while the first
  // popup is open. They still have to come out as one popup.
  addUnreadMessage(QStringLiteral("m2"));
  test::drainEvents();
  addUnreadMessage(QStringLiteral("m3"));
  test::drainEvents();
  close();
  ASSERT_TRUE(test::waitUntil([&] { return shown.size() == 2; }));
  EXPECT_EQ(shown[1], (QStringList{"m2", "m3"}));
  // The badge counts the unread list.
  const auto& d = shell->navigationBar()->destinations();
  // Confirms which tab is last before its badge is read.
  ASSERT_EQ(d.back().tab, T::messages);
  // m1, m2 and m3 all count: being shown in a popup does not make a message read.
  EXPECT_EQ(d.back().badge, 3);
}

TEST_F(HomeShellTest, NoticesOfTheMembersOwnDoingWaitInTheInbox) {
  addPlayer(QStringLiteral("p1"), QStringLiteral("Mara"), QStringLiteral("Sommer"));
  addPlayer(QStringLiteral("p2"), QStringLiteral("Kai"), QStringLiteral("Ernst"));
  addTournament(QStringLiteral("t1"), 3);
  signIn(0);
  std::vector<QStringList> shown;
  HomeShellHooks hooks;
  hooks.showMessagesPopup = [&](QWidget*, const std::vector<db::Message>& ms, std::function<void()> closed) {
    shown.push_back(ids(ms));
    // Closes at once, so each popup is over before the next is due and would add an entry of its
    // own to the list.
    closed();
  };
  build(std::move(hooks));
  // What the member does here: the store's tournament notice (a draw, a start,
  // the summary) and a message he sends to everyone, himself among them.
  store::insertNotice(db(), db::AppDatabase::kDefaultOrganizationId, QStringLiteral("p1"), QStringLiteral("t1"),
                      db::MessageKind::newRoundDrawn, QStringLiteral("Runde 2 ausgelost"), QString(),
                      Clock::instance().nowUtc());
  // The copy for p2 does not reach p1's badge. The 3 at the end is made up of the notice, p1's own
  // copy of this message and the one from elsewhere.
  MessagesRepository(db()).broadcast(QStringLiteral("Bitte alle zur Siegerehrung"), db::MessageKind::privateMessage,
                                     db::AppDatabase::kDefaultOrganizationId,
                                     {QStringLiteral("p1"), QStringLiteral("p2")}, QStringLiteral("Info"),
                                     std::nullopt);
  // Three times the popup delay, so an empty list means that nothing was queued and not that it
  // was still waiting.
  test::runFor(UnreadPopupQueue::kDelayMs * 3);
  EXPECT_TRUE(shown.empty());
  // A notice that arrives from elsewhere still pops up, alone.
  addUnreadMessage(QStringLiteral("m-other"));
  ASSERT_TRUE(test::waitUntil([&] { return shown.size() == 1; }));
  EXPECT_EQ(shown[0], (QStringList{"m-other"}));
  // The own ones stay unread: the badge counts all three.
  EXPECT_EQ(shell->navigationBar()->destinations().back().badge, 3);
}

TEST_F(HomeShellTest, SuperadminGetsTheConsoleAndNeverTheWelcome) {
  signIn(3);
  int consoles = 0, welcomes = 0, whatsNew = 0;
  HomeShellHooks hooks;
  hooks.pushOrganizationsAdmin = [&](QWidget*) { ++consoles; };
  hooks.showWelcome = [&](QWidget*, std::function<void()> done) {
    ++welcomes;
    done();
  };
  hooks.showWhatsNew = [&](QWidget*, std::function<void()>) { ++whatsNew; };
  // The stored build 1 lies below the latest release 5, so the news are due on this start.
  store->setInt(WhatsNewState::kSeenBuildKey, 1);
  hooks.latestReleaseBuild = 5;
  build(std::move(hooks));
  ASSERT_TRUE(test::waitUntil([&] { return consoles == 1; }));
  EXPECT_EQ(welcomes, 0);
  // Read straight after the wait for the console, so the news must have been shown by the time the
  // console opens.
  EXPECT_EQ(whatsNew, 1);
}

TEST(HomeRefresh, TablesMapToTheirProviders) {
  // The two counts are fixed on purpose: whoever adds a table or a provider has to come past this
  // test and update the mapping with it.
  EXPECT_EQ(sync::watchedTables().size(), 22);
  EXPECT_EQ(sync::fullRefreshProviders().size(), 24);
  EXPECT_FALSE(sync::fullRefreshProviders().contains(QStringLiteral("venueLanesProvider")));
  // No table named means that anything may have changed, so everything is refreshed.
  EXPECT_EQ(sync::tableRefreshProviders({}), sync::fullRefreshProviders());
  EXPECT_EQ(sync::tableRefreshProviders({QStringLiteral("venue_lanes")}),
            (QStringList{"venuesStreamProvider", "venueLanesProvider"}));
  // Several tables give one joined list, in which a table can bring providers beyond its own name.
  EXPECT_EQ(sync::tableRefreshProviders({QStringLiteral("players"), QStringLiteral("games")}),
            (QStringList{"playersStreamProvider", "participantsStreamProvider", "gamesStreamProvider",
                         "statsStreamProvider"}));
  // A table without a mapping refreshes nothing, in contrast to the empty set above. As the loop
  // below requires a result for each watched table, this one cannot be among them.
  EXPECT_TRUE(sync::tableRefreshProviders({QStringLiteral("helper_slots")}).isEmpty());
  // Every watched table refreshes something.
  for (const auto& t : sync::watchedTables())
    EXPECT_FALSE(sync::tableRefreshProviders({t}).isEmpty()) << t.toStdString();
}

// Keeps the listener so that a test can send notifications by hand. The function returned by
// subscribe() refers to this object, so the feed has to live until the shell has cancelled.
class FakeFeed : public sync::TableChangeFeed {
 public:
  Listener listener;
  bool cancelled = false;
  int throttle = 0;
  std::function<void()> subscribe(const QStringList&, int throttleMs, Listener l) override {
    listener = std::move(l);
    throttle = throttleMs;
    listener({});  // the first notification carries no tables
    return [this] { cancelled = true; };
  }
};

TEST_F(HomeShellTest, ChangeNotificationsRefreshWhileTheShellLives) {
  signIn(0);
  FakeFeed feed;
  HomeShellHooks hooks;
  hooks.changeFeed = &feed;
  build(std::move(hooks));
  EXPECT_EQ(feed.throttle, 500);
  // The first notification, sent during subscribing, names no tables and so asks for the full
  // refresh. Only the first 24 entries are compared, since the start may add others behind them.
  EXPECT_EQ(invalidated.mid(0, 24), sync::fullRefreshProviders());
  invalidated.clear();
  // The listener works within the call, so the result can be read without draining events.
  feed.listener({QStringLiteral("messages")});
  EXPECT_EQ(invalidated, (QStringList{"unreadMessagesProvider", "playerMessagesProvider"}));
  // Has to happen inside the test: the feed is a local here, while the shell belongs to the
  // fixture and would otherwise cancel on a feed that is gone.
  shell.reset();
  EXPECT_TRUE(feed.cancelled);
}

}  // namespace
}  // namespace kx::home

namespace kx::home {
namespace {

// Renders the shell with the account menu in both brightnesses; with
// KX_SCREENSHOT_DIR set the pictures are kept there for a look.
TEST_F(HomeShellTest, RendersInLightAndDark) {
  addPlayer(QStringLiteral("p1"), QStringLiteral("Mara"), QStringLiteral("Sommer"));
  addPlayer(QStringLiteral("kid"), QStringLiteral("Lina"), QStringLiteral("Berg"));
  addTournament(QStringLiteral("t0"), 0);
  addParticipant(QStringLiteral("t0"), QStringLiteral("p1"));
  addOpenChallenge(QStringLiteral("c1"), QStringLiteral("t0"), QStringLiteral("p1"), QStringLiteral("kid"));
  addOpenChallenge(QStringLiteral("c2"), QStringLiteral("t0"), QStringLiteral("kid"), QStringLiteral("p1"));
  addUnreadMessage(QStringLiteral("m1"));
  addUnreadMessage(QStringLiteral("m2"), QStringLiteral("kid"));  // the inbox follows the acting player
  signIn(1);
  const bool keep = !kx::testing::outputDir("KX_SCREENSHOT_DIR").isEmpty();
  std::vector<QColor> offlineColors;
  for (Brightness b : {Brightness::light, Brightness::dark}) {
    // The theme is applied before the shell is built, so its widgets take their colours from it
    // from the start.
    applyAppTheme(buildAppTheme(b, UiPlatform::material));
    setOffline(true);
    build();
    shell->resize(1100, 720);
    c.activePlayerOverrideProvider().set(QStringLiteral("kid"));
    ASSERT_TRUE(test::waitUntil([&] { return shell->actingBanner()->isVisible(); }));
    test::drainEvents();
    const QImage img = shell->grab().toImage();
    ASSERT_FALSE(img.isNull());
    // Two pixels in from the banner's corner lies its background, clear of the text. The sample is
    // taken from the wide picture, before the shell is resized.
    offlineColors.push_back(img.pixelColor(shell->offlineBanner()->geometry().topLeft() + QPoint(2, 2)));
    if (keep) {
      const bool dark = b == Brightness::dark;
      kx::testing::saveScreenshot(img, QStringLiteral("HomeShell"), dark, shell->size());
      // A second picture at a narrow width, for the layout that has less room.
      shell->resize(480, 720);
      test::drainEvents();
      kx::testing::saveScreenshot(shell.get(), QStringLiteral("HomeShell"), dark);
      menus::AccountContext a;
      a.providers = &c;
      menus::AccountButton button(a, shell.get());
      QPointer<QMenu> menu = button.openMenu();
      // Closing must not delete the menu, since it is deleted by hand further down, while the
      // button it came from still exists.
      menu->setAttribute(Qt::WA_DeleteOnClose, false);
      menu->ensurePolished();
      menu->adjustSize();
      kx::testing::saveScreenshot(menu.data(), QStringLiteral("AccountMenu"), dark);
      delete menu.data();
    }
    // The badges come from the container's counts.
    for (const auto& d : shell->navigationBar()->destinations()) {
      if (d.tab == T::challenges) {
        // Both open challenges involve the acting player kid, one in each direction, and both
        // count.
        EXPECT_EQ(d.badge, 2);
      }
      if (d.tab == T::messages) {
        // Acting as kid only m2 counts; m1 belongs to the member and is left out.
        EXPECT_EQ(d.badge, 1);
      }
    }
    // The shell goes first, so the next round starts with no other shell alive and builds one
    // under the new theme.
    shell.reset();
    setOffline(false);
    test::drainEvents();
    // Reset by hand, because no shell is left to do it on coming back online. If the first round
    // had minimised the banner, the flag would keep it hidden in the second.
    c.offlineBannerMinimizedProvider().set(false);
  }
  // Equal colours would mean that the banner ignores the theme.
  EXPECT_NE(offlineColors[0], offlineColors[1]);
  // The theme applies to the whole application, so it is put back to light for the tests that
  // follow in this process.
  applyAppTheme(buildAppTheme(Brightness::light, UiPlatform::material));
}

}  // namespace
}  // namespace kx::home
