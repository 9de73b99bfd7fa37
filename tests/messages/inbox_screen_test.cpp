// The messages tab on the real stores: groups, marking, deleting, read-only
// mode, the compose button and the reload.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "core/providers/sync_state.h"
#include "core/sync/powersync_bundle.h"
#include "core/util/pending_work.h"
#include "shared/messages/message_looks.h"
#include "shared/widgets/saving_note.h"
#include "features/messages/messages_screen.h"
#include "messages_screens_fixture.h"
#include "shared/widgets/scroll_aware_fab.h"
#include "shared/widgets/icons.h"

namespace kx::test {
namespace {

using messages::MessagesScreen;

// Checks buildInbox on its own, without a database or widgets. It gets the messages, the known
// tournament names, the keys of collapsed groups and the label for general messages, and returns
// the rows to draw plus the unread ids.
TEST(InboxModel, GroupsByTournamentNewestGroupFirst) {
  // Makes a message with the fields the grouping looks at. A message counts as read once readAt is
  // set; its actual time plays no part in the checks.
  auto msg = [](const char* id, std::optional<QString> t, int hour, bool read = false) {
    db::Message m;
    m.id = QString::fromLatin1(id);
    m.tournamentId = t;
    m.createdAt = at(hour);
    if (read) m.readAt = at(hour);
    return m;
  };
  // Newest first, as the store lists them.
  const std::vector<db::Message> list{msg("t12", QStringLiteral("T"), 12), msg("g11", std::nullopt, 11, true),
                                      msg("t10", QStringLiteral("T"), 10), msg("x9", QStringLiteral("trashed"), 9),
                                      msg("g8", std::nullopt, 8)};
  // The id "trashed" is left out on purpose: a tournament without a known name gets the general
  // label but remains a group of its own.
  const QHash<QString, QString> names{{QStringLiteral("T"), QStringLiteral("Frühjahr")}};
  auto model = messages::buildInbox(list, names, {}, QStringLiteral("Allgemein"));
  // Flattens the rows into one string: a header as [label count], a message as its id, with a bar
  // where a divider follows. Groups are placed by their newest message, here 12, 11 and 9, so t10
  // stands above the later g11. The bar closes each group but the last.
  QStringList shape;
  for (const auto& r : model.rows)
    shape << (r.header ? QStringLiteral("[%1 %2]").arg(r.label).arg(r.count)
                       : r.message->id + (r.divider ? QStringLiteral("|") : QString()));
  EXPECT_EQ(shape.join(QLatin1Char(' ')),
            QStringLiteral("[Frühjahr 2] t12 t10| [Allgemein 2] g11 g8| [Allgemein 1] x9"));
  // These ids keep the order of the incoming list, not of the groups: x9 comes before g8 although
  // its group is drawn last. The read g11 is left out.
  EXPECT_EQ(model.unreadIds,
            (QStringList{QStringLiteral("t12"), QStringLiteral("t10"), QStringLiteral("x9"), QStringLiteral("g8")}));

  // A collapsed group keeps its header, count and ids; its rows go.
  model = messages::buildInbox(list, names, {QStringLiteral("T"), QString()}, QStringLiteral("Allgemein"));
  // Three headers and x9 remain. The empty string in the collapsed set is the key for messages
  // without a tournament.
  ASSERT_EQ(model.rows.size(), 4u);
  EXPECT_TRUE(model.rows[0].collapsed);
  EXPECT_EQ(model.rows[0].groupIds, (QStringList{QStringLiteral("t12"), QStringLiteral("t10")}));
  EXPECT_TRUE(model.rows[1].collapsed);
  // Shows the same label as the collapsed general group but stays open, because collapsing goes by
  // tournament id and not by the text shown.
  EXPECT_FALSE(model.rows[2].collapsed);
  // Unread ids include those in collapsed groups, so marking all as read also reaches messages
  // that are currently folded away.
  EXPECT_EQ(model.unreadIds.size(), 4);
}

// Adds two players, one tournament and the screen under test to the shared fixture. Tests sign in
// and add messages, call open(), act on the screen, then call refresh() before looking at it
// again. Effects on stored data are counted in the database.
struct InboxScreenTest : MessagesScreensFixture {
  std::unique_ptr<MessagesScreen> screen;
  void SetUp() override {
    MessagesScreensFixture::SetUp();
    addPlayer(QStringLiteral("p1"), QStringLiteral("Anna"), QStringLiteral("Berg"));
    addPlayer(QStringLiteral("p2"), QStringLiteral("Bruno"), QStringLiteral("Kern"));
    addTournament(QStringLiteral("T"), QStringLiteral("Frühjahr"));
  }
  // The screen is built on the container *c, so it has to go before the base fixture takes its own
  // parts down.
  void TearDown() override {
    screen.reset();
    MessagesScreensFixture::TearDown();
  }
  // Shows the screen without putting a window on the display. It must really be shown, because
  // isVisible() on a child is true only when its parents are shown too. The rebuild is forced
  // after the stores have settled, and buildAll() then fills the list so that messageRows() is
  // complete.
  MessagesScreen& open() {
    screen = std::make_unique<MessagesScreen>(*c);
    screen->setAttribute(Qt::WA_DontShowOnScreen);
    screen->resize(1100, 720);
    screen->show();
    settle();
    screen->rebuildNow();
    settle();
    screen->list()->buildAll();
    return *screen;
  }
  // Lets outstanding work finish first, so the forced rebuild sees the new data. Tests ask for
  // messageRows() again afterwards instead of keeping older row pointers.
  void refresh() {
    settle();
    screen->rebuildNow();
    screen->list()->buildAll();
  }
  // Asks the database and not the screen, so a test notices when a message merely looks read.
  int64_t unread(const QString& player = QStringLiteral("p1")) {
    return count(QStringLiteral("SELECT COUNT(*) FROM messages WHERE player_id = ? AND read_at IS NULL"), {player});
  }
  // Counts the messages of all players, which is how tests see that someone else's messages
  // survive.
  int64_t total() { return count(QStringLiteral("SELECT COUNT(*) FROM messages")); }
};

TEST_F(InboxScreenTest, ShowsGroupsNewestFirstWithLocalizedLifecycleTexts) {
  signInAs(0, QStringLiteral("p1"));
  addMessage(QStringLiteral("p1"), 7, QStringLiteral("zehn"), QStringLiteral("T"), at(10));
  addMessage(QStringLiteral("p1"), 3, QStringLiteral("elf"), std::nullopt, at(11));
  addMessage(QStringLiteral("p1"), 11, QStringLiteral("Neue Runde ausgelost"), QStringLiteral("T"), at(12));
  // The newest message of all, but addressed to p2: it must neither appear nor affect the order of
  // the groups.
  addMessage(QStringLiteral("p2"), 7, QStringLiteral("fremd"), std::nullopt, at(13));
  open();
  const auto rows = screen->messageRows();
  // The tournament group leads because of its message at 12, so "zehn" from 10 o'clock stands
  // above "elf" from 11.
  ASSERT_EQ(rows.size(), 3u);
  // Kind 11 reads in the reader's language, with the info look and "Systemmeldung".
  EXPECT_EQ(rows[0]->titleLabel()->text(), QStringLiteral("Neue Runde ausgelost"));
  EXPECT_TRUE(rows[0]->bodyLabel()->text().startsWith(QStringLiteral("Für das Turnier „Frühjahr\" wurde")));
  EXPECT_TRUE(rows[0]->kindLabel()->text().startsWith(QStringLiteral("Systemmeldung · ")));
  EXPECT_EQ(rows[0]->icon(), kit::icons::info);
  EXPECT_EQ(rows[1]->titleLabel()->text(), QStringLiteral("zehn"));
  EXPECT_EQ(rows[2]->titleLabel()->text(), QStringLiteral("elf"));
  // Two headers plus three messages. Header 0 is followed by its two messages, which puts the
  // second header at index 3.
  ASSERT_EQ(screen->model().rows.size(), 5u);
  EXPECT_EQ(screen->model().rows[0].label, QStringLiteral("Frühjahr"));
  EXPECT_EQ(screen->model().rows[3].label, QStringLiteral("Allgemein"));
  EXPECT_NE(rows[0]->unreadPill(), nullptr);
}

TEST_F(InboxScreenTest, CollapsedGroupsAreStillMarkedAndDeleted) {
  signInAs(0, QStringLiteral("p1"));
  addMessage(QStringLiteral("p1"), 7, QStringLiteral("a"), QStringLiteral("T"), at(10));
  addMessage(QStringLiteral("p1"), 7, QStringLiteral("b"), QStringLiteral("T"), at(12));
  addMessage(QStringLiteral("p1"), 7, QStringLiteral("c"), std::nullopt, at(11));
  addMessage(QStringLiteral("p2"), 7, QStringLiteral("fremd"), std::nullopt, at(11));
  open();
  screen->toggleGroup(QStringLiteral("T"));
  refresh();
  // Only "c" is left as a row, since "a" and "b" are hidden under their collapsed header.
  EXPECT_EQ(screen->messageRows().size(), 1u);
  EXPECT_TRUE(screen->markAllButton()->isVisible());
  screen->markAllButton()->click();
  settle();
  // All three messages of p1 are read now, including the two that had no row on the screen.
  EXPECT_EQ(unread(), 0);
  EXPECT_EQ(unread(QStringLiteral("p2")), 1);
  refresh();
  EXPECT_FALSE(screen->markAllButton()->isVisible()) << "only delete all without unread messages";
  EXPECT_TRUE(screen->deleteAllButton()->isVisible());

  // Cancelling deletes nothing; confirming deletes the whole collapsed group.
  const auto group = screen->model().rows[0];
  ASSERT_TRUE(group.header);
  // The answer has to be set before the action that opens the dialog, and it is set anew for each
  // of the four questions in this test.
  answerConfirm(false);
  screen->confirmDeleteGroup(group.label, group.groupIds);
  settle();
  EXPECT_EQ(total(), 4);
  auto* text = dialogs.back()->findChild<QLabel*>(QStringLiteral("ConfirmText"));
  ASSERT_NE(text, nullptr);
  // The number comes from the group's ids, not from visible rows: the group is collapsed and the
  // question still says 2.
  EXPECT_EQ(text->text(), QStringLiteral("Alle 2 Nachrichten in „Frühjahr“ löschen?"));
  answerConfirm(true);
  screen->confirmDeleteGroup(group.label, group.groupIds);
  settle();
  // Four messages less the two of the group leave "c" and the one for p2.
  EXPECT_EQ(total(), 2);

  answerConfirm(false);
  screen->deleteAllButton()->click();
  settle();
  EXPECT_EQ(total(), 2);
  answerConfirm(true);
  screen->deleteAllButton()->click();
  settle();
  EXPECT_EQ(total(), 1) << "only the current player's messages go";
}

TEST_F(InboxScreenTest, TappingMarksReadAndOpensTheTarget) {
  signInAs(0, QStringLiteral("p1"));
  addMessage(QStringLiteral("p1"), 10, QStringLiteral("Wichtig: Frühjahr"), QStringLiteral("T"), at(10));
  open();
  // Emitting the signal stands in for a real tap and runs whatever the screen has connected to it.
  emit screen->messageRows()[0]->tapped();
  settle();
  EXPECT_EQ(unread(), 0);
  // Kind 10 leads to the chat tab, and the message's tournament becomes the selected one, so the
  // chat opens on the right tournament.
  EXPECT_EQ(c->pendingTabProvider().get(), providers::HomeTab::chat);
  EXPECT_EQ(c->selectedTournamentControllerProvider().tournamentId(), QStringLiteral("T"));
  // The row's own delete button removes it without asking.
  refresh();
  screen->messageRows()[0]->deleteButton()->click();
  settle();
  EXPECT_EQ(total(), 0);
  // Deleting a single row asks no question, unlike deleting a group or everything.
  EXPECT_TRUE(dialogs.empty());
}

TEST_F(InboxScreenTest, ReadOnlyModeOffersNoActionAndTapOnlyOpens) {
  // Signing in with 4 here, where the other tests use 0, is what puts the screen into read-only
  // mode.
  signInAs(4, QStringLiteral("p1"));
  addMessage(QStringLiteral("p1"), 2, QStringLiteral("Neue Herausforderung"), std::nullopt, at(10));
  open();
  EXPECT_FALSE(screen->markAllButton()->isVisible());
  EXPECT_FALSE(screen->deleteAllButton()->isVisible());
  // The button is not merely hidden, it does not exist. Code that uses deleteButton() must expect
  // null in this mode.
  EXPECT_EQ(screen->messageRows()[0]->deleteButton(), nullptr);
  EXPECT_FALSE(screen->composeButton()->isVisible());
  EXPECT_TRUE(screen->list()->findChildren<QToolButton*>(QStringLiteral("DeleteGroup")).isEmpty());
  emit screen->messageRows()[0]->tapped();
  settle();
  // The tap still leads to the target tab but writes nothing, so the message stays unread.
  EXPECT_EQ(unread(), 1);
  EXPECT_EQ(c->pendingTabProvider().get(), providers::HomeTab::challenges);
}

TEST_F(InboxScreenTest, EmptyStatesAndComposeButton) {
  signInAs(0, std::nullopt);
  open();
  ASSERT_NE(screen->emptyState(), nullptr);
  EXPECT_EQ(screen->emptyState()->objectName(), QStringLiteral("MessagesNotLinked"));
  EXPECT_FALSE(screen->composeButton()->isVisible());
  // Another user signs in while the screen is open. The same screen has to move from the unlinked
  // notice to the empty inbox and bring up the compose button.
  signInAs(0, QStringLiteral("p1"), QStringLiteral("u2"));
  refresh();
  EXPECT_EQ(screen->emptyState()->objectName(), QStringLiteral("MessagesEmpty"));
  EXPECT_TRUE(screen->composeButton()->isVisible());
  EXPECT_EQ(screen->reloadButton(), nullptr) << "local-only: no reload from the server";
  screen->composeButton()->click();
  settle();
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_EQ(dialogs[0]->objectName(), QStringLiteral("SendMessageDialog"));
}

TEST_F(InboxScreenTest, PullingPastTheTopOnlyRereadsLocally) {
  signInAs(0, QStringLiteral("p1"));
  addMessage(QStringLiteral("p1"), 7, QStringLiteral("a"), std::nullopt, at(10));
  open();
  // No server database is set in this test, so the pull has to finish on local data and leave the
  // row in place.
  screen->pullToRefresh();
  settle();
  EXPECT_EQ(screen->messageRows().size(), 1u);
}

// A sync service client that answers when the test says so.
class HeldSyncClient : public sync::SyncServiceClient {
 public:
  bool isConnected() const override { return false; }
  void connect(std::shared_ptr<sync::SupabaseConnector>) override {}
  // Calls back at once, as close() does, so a caller waiting for the end of the connection is
  // never held up by this client.
  void disconnect(std::function<void()> done) override { done(); }
  void close(std::function<void()> done) override { done(); }
  std::unique_ptr<sync::CrudBatch> nextCrudBatch() override { return nullptr; }
  // Only keeps the listener. No status is reported until the test calls it, which holds the reload
  // in its waiting state for as long as the checks need. A later call replaces the listener, also
  // with an empty one.
  void setStatusListener(std::function<void(const sync::SyncServiceStatus&)> l) override { listener = std::move(l); }
  std::function<void(const sync::SyncServiceStatus&)> listener;
};

// While a reload or a pull waits for the server the screen says so in words
// beside the turning circle, and the words go with the answer.
TEST_F(InboxScreenTest, AReloadFromTheServerSaysSoUntilTheServerAnswers) {
  signInAs(0, QStringLiteral("p1"));
  static HeldSyncClient client;  // outlives the database that holds it, also on a failed check
  auto database = std::make_shared<providers::ClientSyncServiceDatabase>(client, nullptr);
  // Set before open(), so the screen finds a server database when it is built. Without one there
  // is no reload button to click.
  c->overridePowerSyncDatabase(database);
  open();
  auto* note = screen->findChild<kit::SavingNote*>(QStringLiteral("ReloadNote"));
  ASSERT_NE(note, nullptr);
  EXPECT_FALSE(note->isVisible());
  // Taken as a baseline, so the check below compares against what was already pending instead of
  // assuming zero.
  const int pending = PendingWork::instance().count(PendingKind::save);
  // Both ways to start a reload go through the same checks. The lambdas look up the screen when
  // they run, not when the table is built.
  const std::vector<std::pair<const char*, std::function<void()>>> ways = {
      {"reload button", [&] { QTest::mouseClick(screen->reloadButton(), Qt::LeftButton); }},
      {"pull", [&] { screen->pullToRefresh(); }},
  };
  for (const auto& [name, start] : ways) {
    SCOPED_TRACE(name);
    // Cleared so that the wait below can end only on a listener registered by this round, not on
    // one left from the round before.
    client.listener = nullptr;
    start();
    ASSERT_TRUE(waitUntil([&] { return bool(client.listener); }));
    EXPECT_TRUE(note->isVisible());
    EXPECT_EQ(note->text(), QStringLiteral("Wird vom Server geladen …"));
    EXPECT_EQ(PendingWork::instance().count(PendingKind::save), pending) << "a reload writes nothing a quit waits for";
    auto answer = client.listener;  // the answer takes the listener away while it runs
    answer(sync::SyncServiceStatus{true, false});
    ASSERT_TRUE(waitUntil([&] { return !note->isVisible(); }));
  }
  // The screen goes first, while its database is still in place. Then the override is removed so
  // the container lets go of the database.
  screen.reset();
  c->overridePowerSyncDatabase(nullptr);
}

TEST_F(InboxScreenTest, Screenshots) {
  signInAs(0, QStringLiteral("p1"));
  addTournament(QStringLiteral("H"), QStringLiteral("Herbstturnier"));
  addMessage(QStringLiteral("p1"), 8, QStringLiteral("Turnier gestartet"), QStringLiteral("T"), at(9));
  addMessage(QStringLiteral("p1"), 10, QStringLiteral("Wichtig: Frühjahr"), QStringLiteral("T"), at(12));
  addMessage(QStringLiteral("p1"), 1, QStringLiteral("Spielergebnis eingetragen"), QStringLiteral("T"), at(11), true);
  addMessage(QStringLiteral("p1"), 4, QStringLiteral("Küss die Fany"), QStringLiteral("H"), at(8));
  addMessage(QStringLiteral("p1"), 7, QStringLiteral("Training am Donnerstag?"), std::nullopt, at(10));
  addMessage(QStringLiteral("p1"), 5, QStringLiteral("Herzlich willkommen!"), std::nullopt, at(7), true);
  // The screen is made inside the callback, so shoot() decides when it is built. Collapsing "H"
  // puts a folded group into the picture beside two open ones.
  shoot(QStringLiteral("MessagesScreen"), [&] {
    auto* s = new MessagesScreen(*c);
    s->toggleGroup(QStringLiteral("H"));
    return s;
  });
  db().execute(QStringLiteral("DELETE FROM messages"));
  shoot(QStringLiteral("MessagesScreen_empty"), [&] { return new MessagesScreen(*c); });
  // A new user without a player, on the already emptied table, so the picture shows the unlinked
  // notice and not the empty inbox.
  signInAs(0, std::nullopt, QStringLiteral("u3"));
  shoot(QStringLiteral("MessagesScreen_unlinked"), [&] { return new MessagesScreen(*c); });
}

}  // namespace
}  // namespace kx::test
