// The tournament chat store on real SQLite, and the posting rules.
#include <gtest/gtest.h>

#include "core/db/read_only_guard.h"
#include "core/repositories/tournament_chat_repository.h"
#include "core/util/errors.h"
#include "l10n/stored_text.h"
#include "messages_fixture.h"

namespace kx::test {
namespace {

using db::TournamentChatMessage;

// The chat tests run on this fixture twice, once with foreign keys enforced and once without. The
// repository member takes db() in its initializer, so the database has to be usable before SetUp
// runs. Two tournaments exist from the start, which lets a test show that an action on t1 leaves
// t2 alone.
struct ChatStoreTest : MessagesDbTest {
  TournamentChatRepository chat{db()};
  void SetUp() override {
    m.addTournament(QStringLiteral("t1"), QStringLiteral("Frühjahr"));
    m.addTournament(QStringLiteral("t2"), QStringLiteral("Herbst"));
  }
  // Builds a complete, valid post, so a test names just the text and tournament it cares about.
  // Leader and announcement differ from the non-leader and info that a row with missing values
  // reads as, so a column lost on the way to the table would show up.
  ChatPost post(const QString& body, const QString& tournament = QStringLiteral("t1")) {
    ChatPost p;
    p.authorName = QStringLiteral("Anna Berg");
    p.authorPlayerId = QStringLiteral("p1");
    p.body = body;
    p.isLeader = true;
    p.messageType = db::ChatMessageType::announcement;
    p.organizationId = db::AppDatabase::kDefaultOrganizationId;
    p.tournamentId = tournament;
    return p;
  }
  // The watch delivers asynchronously, so this waits for its first value and returns a copy, since
  // the watch ends with the function. If nothing arrives, the failure is recorded and an empty
  // list comes back, so the caller never reads a value that isn't there.
  std::vector<TournamentChatMessage> rows(const QString& t = QStringLiteral("t1")) {
    auto w = chat.watchMessages(t);
    EXPECT_TRUE(waitUntil([&] { return w->hasValue(); }));
    return w->hasValue() ? w->value() : std::vector<TournamentChatMessage>{};
  }
};

TEST_P(ChatStoreTest, StoresTheTrimmedTextWithEveryColumn) {
  // Two spaces in front and a space plus line break behind must go, while the spaces between the
  // words stay.
  const QString id = chat.sendMessage(post(QStringLiteral("  Anpfiff um 10 Uhr \n")));
  const auto r = db().byId<TournamentChatMessage>(id);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->body, QStringLiteral("Anpfiff um 10 Uhr"));
  EXPECT_EQ(r->authorName, QStringLiteral("Anna Berg"));
  EXPECT_EQ(r->authorPlayerId, QStringLiteral("p1"));
  EXPECT_EQ(r->isLeader, true);
  EXPECT_EQ(r->messageType, db::ChatMessageType::announcement);
  EXPECT_EQ(r->tournamentId, QStringLiteral("t1"));
  // The test clock is not moved between sending and checking, so exact equality holds. A new
  // message carries the same time in both columns.
  EXPECT_EQ(r->createdAt, m.clock->nowUtc());
  EXPECT_EQ(r->updatedAt, r->createdAt);
}

TEST_P(ChatStoreTest, BlankTextIsRefusedAndNothingWritten) {
  // Covers a null string, plain spaces, and a mix of line break, tab and space: each is empty once
  // trimmed.
  for (const QString& body : {QString(), QStringLiteral("   "), QStringLiteral("\n\t ")}) {
    try {
      chat.sendMessage(post(body));
      // Reached only when sendMessage returns normally. The failure is not fatal, so the remaining
      // texts are still tried. An exception of another type leaves the loop and fails the test.
      ADD_FAILURE() << "accepted " << body.toStdString();
    } catch (const StateError& e) {
      EXPECT_EQ(e.code(), QStringLiteral("empty_message"));
    }
  }
  // Counts the whole table after all three attempts, so a row written before the exception would
  // be noticed.
  EXPECT_EQ(m.count("tournament_chat_messages"), 0);
}

TEST_P(ChatStoreTest, WatchListsOneTournamentOldestFirstAndFollowsWrites) {
  chat.sendMessage(post(QStringLiteral("erste")));
  // Moving the clock gives each message its own creation time. With equal times, oldest first
  // would not settle the order of the two t1 messages, which end up 120 seconds apart.
  m.clock->advanceSeconds(60);
  chat.sendMessage(post(QStringLiteral("anderes Turnier"), QStringLiteral("t2")));
  m.clock->advanceSeconds(60);
  const QString second = chat.sendMessage(post(QStringLiteral("zweite")));
  auto w = chat.watchMessages(QStringLiteral("t1"));
  ASSERT_TRUE(waitUntil([&] { return w->hasValue(); }));
  ASSERT_EQ(w->value().size(), 2u);
  EXPECT_EQ(w->value()[0].body, QStringLiteral("erste"));
  EXPECT_EQ(w->value()[1].body, QStringLiteral("zweite"));

  // The watch opened above stays in use: the deletion has to reach it without a new query from the
  // test. That takes a moment, hence the wait instead of an immediate check.
  chat.deleteMessage(second);
  ASSERT_TRUE(waitUntil([&] { return w->value().size() == 1; }));
  // The return value is the number of messages removed. It is 1 because the second message is
  // already gone.
  EXPECT_EQ(chat.clearMessages(QStringLiteral("t1")), 1);
  ASSERT_TRUE(waitUntil([&] { return w->value().empty(); }));
  EXPECT_EQ(rows(QStringLiteral("t2")).size(), 1u);
}

TEST_P(ChatStoreTest, MissingTypeAndLeaderReadAsInfoFromANonLeader) {
  // Raw SQL is used because post() fills both columns, while this row needs NULL in is_leader and
  // message_type.
  db().execute(
      QStringLiteral("INSERT INTO tournament_chat_messages (id, tournament_id, author_name, is_leader, "
                     "message_type, body, created_at, updated_at) VALUES ('x', 't1', 'Bo', NULL, NULL, "
                     "'hallo', '2026-03-14T09:30:00.000Z', '2026-03-14T09:30:00.000Z')"));
  const auto r = rows();
  ASSERT_EQ(r.size(), 1u);
  // Passes for an absent value as well as for a stored false, so readers of the row have to allow
  // for an empty optional.
  EXPECT_FALSE(r[0].isLeader.value_or(false));
  EXPECT_EQ(r[0].messageType.value_or(0), db::ChatMessageType::info);
  // The label function gets the optional itself, without a fallback from the caller, and has to
  // answer "Info" for a missing type.
  EXPECT_EQ(db::chatMessageTypeLabel(r[0].messageType).de, std::string("Info"));
}

TEST_P(ChatStoreTest, ReadOnlyModeRefusesEveryWrite) {
  // The message must be stored before the mode is switched on, otherwise there would be no row for
  // the two deletions to spare.
  const QString id = chat.sendMessage(post(QStringLiteral("steht")));
  db::setReadOnlyModeActive(true);
  EXPECT_THROW(chat.sendMessage(post(QStringLiteral("neu"))), ReadOnlyModeException);
  EXPECT_THROW(chat.deleteMessage(id), ReadOnlyModeException);
  EXPECT_THROW(chat.clearMessages(QStringLiteral("t1")), ReadOnlyModeException);
  // The switch takes no database and so is not tied to this fixture. Left on, it could refuse
  // writes in later tests. The checks above are EXPECT, not ASSERT, so a failed one still lets the
  // test get here.
  db::setReadOnlyModeActive(false);
  EXPECT_EQ(m.count("tournament_chat_messages"), 1);
}

TEST_P(ChatStoreTest, DeletingTheTournamentDeletesItsChatWhereKeysAreEnforced) {
  // SQLite ignores ON DELETE CASCADE while foreign keys are off, so that variant has nothing to
  // check.
  if (GetParam() == Keys::off) GTEST_SKIP() << "cascades only with enforced foreign keys";
  chat.sendMessage(post(QStringLiteral("weg")));
  chat.sendMessage(post(QStringLiteral("bleibt"), QStringLiteral("t2")));
  // The tournament is deleted with plain SQL, past the repository, so just the schema can take the
  // chat along. Of two messages, the one in t2 remains.
  db().execute(QStringLiteral("DELETE FROM tournaments WHERE id = 't1'"));
  EXPECT_EQ(m.count("tournament_chat_messages"), 1);
}

INSTANTIATE_TEST_SUITE_P(Keys, ChatStoreTest, ::testing::Values(Keys::on, Keys::off), keysName);

// ---- posting rules ----

TEST(ChatRules, WhoMayPostAndClear) {
  struct Case {
    const char* who;
    // The four values, in order: signed in, read-only, leader of this tournament, and the switch
    // that lets members post, which may be missing.
    ChatRightsInput in;
    bool mayPost;
    bool mayClear;
  };
  // Being signed in and not read-only comes first, and even an admin fails without it. A leader
  // then posts and clears whatever the switch says. Others post only with the switch on and never
  // clear: a director of another tournament gets {true, false, false, true}, which gives post yes,
  // clear no. A missing switch counts as off.
  const Case cases[] = {
      {"admin without player", {true, false, true, std::nullopt}, true, true},
      {"director of this tournament", {true, false, true, false}, true, true},
      {"director of another tournament, posts off", {true, false, false, false}, false, false},
      {"director of another tournament, posts on", {true, false, false, true}, true, false},
      {"player, posts on", {true, false, false, true}, true, false},
      {"player, posts off", {true, false, false, false}, false, false},
      {"player, switch missing", {true, false, false, std::nullopt}, false, false},
      {"view-only member, posts on", {true, true, false, true}, false, false},
      {"admin in read-only mode", {true, true, true, true}, false, false},
      {"nobody signed in, posts on", {false, false, false, true}, false, false},
  };
  for (const auto& c : cases) {
    const auto r = chatRights(c.in);
    EXPECT_EQ(r.mayPost, c.mayPost) << c.who;
    EXPECT_EQ(r.mayClear, c.mayClear) << c.who;
  }
}

TEST(ChatRules, DeleteRightsAndPostedType) {
  TournamentChatMessage own;
  own.authorPlayerId = QStringLiteral("p1");
  TournamentChatMessage other;
  other.authorPlayerId = QStringLiteral("p2");
  TournamentChatMessage anonymous;  // posted by an admin without a player
  const std::optional<QString> me = QStringLiteral("p1");
  EXPECT_TRUE(mayDeleteChatMessage(false, own, me));
  EXPECT_FALSE(mayDeleteChatMessage(false, other, me));
  EXPECT_FALSE(mayDeleteChatMessage(false, anonymous, me));
  // Two missing players must not pass for the same person. Two empty std::optional values compare
  // equal, so a bare comparison is not enough here.
  EXPECT_FALSE(mayDeleteChatMessage(false, anonymous, std::nullopt));
  // With the first argument true the author no longer matters, and the one deleting needs no
  // player either.
  EXPECT_TRUE(mayDeleteChatMessage(true, other, me));
  EXPECT_TRUE(mayDeleteChatMessage(true, anonymous, std::nullopt));

  // A leader's choice of type is kept. From others, important is lowered to info, so the post goes
  // through but loses its weight.
  EXPECT_EQ(chatPostType(true, db::ChatMessageType::important), db::ChatMessageType::important);
  EXPECT_EQ(chatPostType(false, db::ChatMessageType::important), db::ChatMessageType::info);
}

TEST(ChatRules, NoticeGoesToEveryParticipantButTheAuthorForTypesTwoAndThree) {
  // Deliberately unsorted, with the author p1 in the middle: the recipients must come out as p3,
  // p2, in the given order.
  const QStringList participants{QStringLiteral("p3"), QStringLiteral("p1"), QStringLiteral("p2")};
  const auto n = chatNoticeFor(db::ChatMessageType::important, QStringLiteral("Frühjahr"),
                               QStringLiteral("  Halle zu  "), participants, QStringLiteral("p1"));
  ASSERT_TRUE(n);
  EXPECT_EQ(n->recipients, (QStringList{QStringLiteral("p3"), QStringLiteral("p2")}));
  // The title is kept in a stored form and turned into words per language on display, which is why
  // one notice yields both the German and the French line.
  EXPECT_EQ(shownText(n->title, Language::de), QStringLiteral("Wichtig: Frühjahr"));
  EXPECT_EQ(shownText(n->title, Language::fr), QStringLiteral("Important : Frühjahr"));
  EXPECT_EQ(n->body, QStringLiteral("Halle zu"));

  // An admin without a player reaches everybody.
  const auto all = chatNoticeFor(db::ChatMessageType::announcement, QStringLiteral("Frühjahr"), QStringLiteral("x"),
                                 participants, std::nullopt);
  ASSERT_TRUE(all);
  EXPECT_EQ(all->recipients, participants);

  // Info and questions send nothing; nor does a chat whose only participant is the author.
  EXPECT_FALSE(
      chatNoticeFor(db::ChatMessageType::info, QStringLiteral("F"), QStringLiteral("x"), participants, std::nullopt));
  EXPECT_FALSE(chatNoticeFor(db::ChatMessageType::question, QStringLiteral("F"), QStringLiteral("x"), participants,
                             std::nullopt));
  EXPECT_FALSE(chatNoticeFor(db::ChatMessageType::important, QStringLiteral("F"), QStringLiteral("x"),
                             {QStringLiteral("p1")}, QStringLiteral("p1")));
}

}  // namespace
}  // namespace kx::test
