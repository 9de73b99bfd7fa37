// The inbox store on real SQLite, with and without enforced foreign keys.
#include <gtest/gtest.h>

#include "core/repositories/messages_repository.h"
#include "core/util/errors.h"
#include "messages_fixture.h"

namespace kx::test {
namespace {

using db::Message;

// What a notice says, whoever receives it.
struct Draft {
  QString body;
  int64_t kind = 0;
  QString organizationId;
  QString title;
  std::optional<QString> tournamentId;
};

struct MessagesStoreTest : MessagesDbTest {
  // The base class is constructed before this member, so db() already returns an open database
  // here.
  MessagesRepository repo{db()};
  void create(const Draft& d, const QString& id) {
    repo.create(d.body, d.kind, d.organizationId, id, d.title, d.tournamentId);
  }
  void broadcast(const Draft& d, const QStringList& ids) {
    repo.broadcast(d.body, d.kind, d.organizationId, ids, d.title, d.tournamentId);
  }
  // The defaults make a private message of the default organisation without a tournament; tests
  // change just the fields they are about.
  Draft draft(int64_t kind = db::MessageKind::privateMessage) {
    Draft d;
    d.body = QStringLiteral("Text");
    d.kind = kind;
    d.organizationId = db::AppDatabase::kDefaultOrganizationId;
    d.title = QStringLiteral("Titel");
    return d;
  }
  // Reads the table directly and not through the repository, so a mistake in the repository's own
  // queries cannot hide a wrong write.
  std::vector<Message> of(const QString& player) {
    return db().selectRows<Message>(QStringLiteral("player_id = ?"), {player}, QStringLiteral("created_at"));
  }
};

TEST_P(MessagesStoreTest, BroadcastWritesOneRowPerDistinctIdWithOneTime) {
  m.addPlayer(QStringLiteral("a"));
  m.addPlayer(QStringLiteral("b"));
  auto d = draft(db::MessageKind::tournamentChatNotice);
  d.tournamentId = std::nullopt;
  // Four ids go in, one of them empty and one repeated; "a" and "b" are left, which gives the two
  // rows expected below.
  broadcast(d, {QStringLiteral("a"), QString(), QStringLiteral("a"), QStringLiteral("b")});
  const auto rows = db().selectRows<Message>();
  ASSERT_EQ(rows.size(), 2u);
  // The query above asks for no order, so the checks on rows[0] are ones that hold for either
  // recipient's row.
  EXPECT_EQ(rows[0].createdAt, rows[1].createdAt);
  EXPECT_EQ(rows[0].createdAt, m.clock->nowUtc());
  EXPECT_EQ(rows[0].updatedAt, rows[0].createdAt);
  EXPECT_NE(rows[0].id, rows[1].id);
  EXPECT_EQ(of(QStringLiteral("a")).size(), 1u);
  EXPECT_EQ(of(QStringLiteral("b")).size(), 1u);
  EXPECT_FALSE(rows[0].readAt);
  EXPECT_FALSE(rows[0].tournamentId);
}

TEST_P(MessagesStoreTest, RecipientFilterByMasterSwitchAndMutedKinds) {
  struct Case {
    const char* who;
    std::optional<bool> enabled;
    std::optional<int64_t> mask;
    int64_t kind;
    bool receives;
  };
  // Bit number kind in the mask mutes that kind: 1024 is bit 10, so kind 10 is held back and kind
  // 7 arrives. A mask of -1 sets bits 0 to 63, which mutes kinds 0 and 63 but has no bit for 64.
  // The master switch has no such limit and holds back kind 64 too. Missing settings count as
  // wanting notices.
  const Case cases[] = {
      {"kind 10 muted, chat notice", true, 1024, 10, false},
      {"kind 10 muted, private message", true, 1024, 7, true},
      {"notices off, private message", false, 0, 7, false},
      {"notices off, kind 64", false, 0, 64, false},
      {"settings missing", std::nullopt, std::nullopt, 10, true},
      {"every bit muted, kind 64", true, -1, 64, true},
      {"every bit muted, kind 63", true, -1, 63, false},
      {"every bit muted, kind 0", true, -1, 0, false},
      {"bit 0 muted, kind 0", true, 1, 0, false},
  };
  int n = 0;
  for (const auto& c : cases) {
    const QString id = QStringLiteral("p%1").arg(++n);
    m.addPlayer(id, QStringLiteral("A"), QStringLiteral("B"), c.enabled, c.mask);
    create(draft(c.kind), id);
    // A second player with the same settings takes the broadcast, so the row count of one path
    // cannot cover for the other.
    const QString other = id + QStringLiteral("x");
    m.addPlayer(other, QStringLiteral("A"), QStringLiteral("B"), c.enabled, c.mask);
    broadcast(draft(c.kind), {other});
    EXPECT_EQ(of(id).size(), c.receives ? 1u : 0u) << c.who << " (create)";
    EXPECT_EQ(of(other).size(), c.receives ? 1u : 0u) << c.who << " (broadcast)";
  }
}

TEST_P(MessagesStoreTest, AnIdWithoutPlayerRowIsKeptAndRefusedOnlyWhereKeysAreEnforced) {
  m.addPlayer(QStringLiteral("a"));
  if (GetParam() == Keys::on) {
    EXPECT_ANY_THROW(create(draft(), QStringLiteral("ghost")));
    // "a" has a player row and would be accepted alone; it stands in the list to show what happens
    // to valid recipients when another one fails.
    EXPECT_ANY_THROW(broadcast(draft(), {QStringLiteral("a"), QStringLiteral("ghost")}));
    EXPECT_EQ(m.count("messages"), 0) << "the batch rolls back whole";
  } else {
    create(draft(), QStringLiteral("ghost"));
    broadcast(draft(), {QStringLiteral("a"), QStringLiteral("ghost")});
    // One row comes from create and one from broadcast: an unknown id has no settings row to
    // filter by and is treated as a recipient.
    EXPECT_EQ(of(QStringLiteral("ghost")).size(), 2u);
    EXPECT_EQ(of(QStringLiteral("a")).size(), 1u);
  }
}

TEST_P(MessagesStoreTest, EmptyIdsRunNoStatement) {
  // In read-only mode any statement that writes would throw.
  db::setReadOnlyModeActive(true);
  EXPECT_NO_THROW(create(draft(), QString()));
  EXPECT_NO_THROW(broadcast(draft(), {}));
  EXPECT_NO_THROW(broadcast(draft(), {QString(), QString()}));
  EXPECT_NO_THROW(repo.markReadAll({}));
  EXPECT_NO_THROW(repo.deleteMany({}));
  // The recipient query is a read, which read-only mode need not refuse, so it is checked by its
  // empty result as well.
  EXPECT_TRUE(repo.internalRecipients({}, 7).isEmpty());
  db::setReadOnlyModeActive(false);
  EXPECT_EQ(m.count("messages"), 0);
}

TEST_P(MessagesStoreTest, ReadOnlyModeRefusesEveryWrite) {
  m.addPlayer(QStringLiteral("a"));
  create(draft(), QStringLiteral("a"));
  // Fetched while writing is still allowed, because the mark and delete calls below need the id of
  // an existing row.
  const QString id = of(QStringLiteral("a"))[0].id;
  db::setReadOnlyModeActive(true);
  EXPECT_THROW(create(draft(), QStringLiteral("a")), ReadOnlyModeException);
  EXPECT_THROW(broadcast(draft(), {QStringLiteral("a")}), ReadOnlyModeException);
  EXPECT_THROW(repo.markRead(id), ReadOnlyModeException);
  EXPECT_THROW(repo.markReadAll({id}), ReadOnlyModeException);
  EXPECT_THROW(repo.deleteMessage(id), ReadOnlyModeException);
  EXPECT_THROW(repo.deleteMany({id}), ReadOnlyModeException);
  EXPECT_THROW(repo.deleteAllForPlayer(QStringLiteral("a")), ReadOnlyModeException);
  db::setReadOnlyModeActive(false);
  // One row, still unread, shows that the refused calls changed nothing before they threw: no
  // second message, no read mark, no delete.
  const auto rows = of(QStringLiteral("a"));
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_FALSE(rows[0].readAt);
}

TEST_P(MessagesStoreTest, WatchedListsFollowMarksAndDeletes) {
  m.addPlayer(QStringLiteral("a"));
  m.addPlayer(QStringLiteral("b"));
  m.addTournament(QStringLiteral("t"), QStringLiteral("Frühjahr"));
  for (int i = 0; i < 3; ++i) {
    auto d = draft(i == 1 ? db::MessageKind::tournamentSummary : db::MessageKind::privateMessage);
    d.title = QStringLiteral("m%1").arg(i);
    d.tournamentId = QStringLiteral("t");
    create(d, QStringLiteral("a"));
    // A minute between the messages gives them distinct creation times; with equal times the order
    // of the lists below would not be determined.
    m.clock->advanceSeconds(60);
  }
  create(draft(), QStringLiteral("b"));
  auto all = repo.watchAllForPlayer(QStringLiteral("a"));
  auto unread = repo.watchUnreadForPlayer(QStringLiteral("a"));
  auto summaries = repo.watchKindForTournament(QStringLiteral("t"), db::MessageKind::tournamentSummary);
  // The watched queries deliver through the event loop, so value() is read only after each of the
  // three has a first result.
  ASSERT_TRUE(waitUntil([&] { return all->hasValue() && unread->hasValue() && summaries->hasValue(); }));
  auto titles = [](const std::vector<Message>& v) {
    QStringList t;
    for (const auto& x : v) t << x.title;
    return t.join(QLatin1Char(','));
  };
  // The full list runs newest first and the unread list oldest first, over the same three rows.
  EXPECT_EQ(titles(all->value()), QStringLiteral("m2,m1,m0"));
  EXPECT_EQ(titles(unread->value()), QStringLiteral("m0,m1,m2"));
  EXPECT_EQ(titles(summaries->value()), QStringLiteral("m1"));

  // Copied as a string of its own, since the unread list is about to lose this row.
  const QString first = unread->value()[0].id;
  repo.markRead(first);
  // The marked row leaves the unread list by itself, three to two, while the full list checked
  // next keeps it.
  ASSERT_TRUE(waitUntil([&] { return unread->value().size() == 2; }));
  EXPECT_EQ(titles(all->value()), QStringLiteral("m2,m1,m0"));
  const auto read = db().byId<Message>(first);
  EXPECT_EQ(read->readAt, m.clock->nowUtc());
  EXPECT_EQ(read->updatedAt, m.clock->nowUtc());

  // Marking again moves the time; marking several uses one time.
  m.clock->advanceSeconds(5);
  repo.markRead(first);
  EXPECT_EQ(db().byId<Message>(first)->readAt, m.clock->nowUtc());
  // These are m1 and m2, the two left after m0 was marked.
  repo.markReadAll({unread->value()[0].id, unread->value()[1].id});
  ASSERT_TRUE(waitUntil([&] { return unread->value().empty(); }));

  // The full list starts with the newest, so this removes m2 and m1 and leaves m0 for the single
  // delete.
  repo.deleteMany({all->value()[0].id, all->value()[1].id});
  ASSERT_TRUE(waitUntil([&] { return all->value().size() == 1; }));
  repo.deleteMessage(all->value()[0].id);
  ASSERT_TRUE(waitUntil([&] { return all->value().empty(); }));
  // The other player's message has outlived the marks and deletes made for "a"; it goes with the
  // next call.
  EXPECT_EQ(of(QStringLiteral("b")).size(), 1u);
  repo.deleteAllForPlayer(QStringLiteral("b"));
  EXPECT_EQ(m.count("messages"), 0);
}

TEST_P(MessagesStoreTest, RowMappingLeavesOutUnreadableRowsOnly) {
  // A row is made up in a bare SELECT, so kinds and times can have types that the table's own
  // writers would not produce. %1 is the id, %2 and %3 are SQL literals and bring their own
  // quotes.
  const QString cols = QStringLiteral(
      "SELECT '%1' AS id, 'org' AS organization_id, 'a' AS player_id, NULL AS tournament_id, %2 AS kind, "
      "'T' AS title, 'B' AS body, NULL AS read_at, %3 AS created_at, '2026-03-14T09:30:00.000Z' AS updated_at");
  struct Case {
    const char* what;
    QString kind;
    QString created;
    // The kind expected after mapping, or none if the row is to be left out.
    std::optional<int64_t> mappedKind;
  };
  const Case cases[] = {
      {"integer kind", QStringLiteral("7"), QStringLiteral("'2026-03-14T09:30:00.000Z'"), 7},
      {"text kind", QStringLiteral("'7'"), QStringLiteral("'2026-03-14T09:30:00.000Z'"), 7},
      {"real kind", QStringLiteral("7.9"), QStringLiteral("'2026-03-14T09:30:00.000Z'"), 7},
      {"letter kind", QStringLiteral("'x'"), QStringLiteral("'2026-03-14T09:30:00.000Z'"), std::nullopt},
      {"missing kind", QStringLiteral("NULL"), QStringLiteral("'2026-03-14T09:30:00.000Z'"), std::nullopt},
      {"millisecond time", QStringLiteral("3"), QStringLiteral("1773480600000"), 3},
  };
  // SQLite hands over each literal with its own type. Text '7' and the real 7.9 both become 7, the
  // latter cut and not rounded, while 'x' and NULL give no number and drop the row. The integer
  // time 1773480600000 is read as milliseconds and means the same 09:30 UTC as the text form.
  for (const auto& c : cases) {
    const auto rows = MessagesRepository::mapRows(db().select(cols.arg(QStringLiteral("m"), c.kind, c.created)));
    ASSERT_EQ(rows.size(), c.mappedKind ? 1u : 0u) << c.what;
    if (!c.mappedKind) continue;
    EXPECT_EQ(rows[0].kind, *c.mappedKind) << c.what;
    EXPECT_EQ(rows[0].createdAt.toUtc(), Timestamp::fromFields({2026, 3, 14, 9, 30, 0, 0, 0}, true)) << c.what;
  }
  // An unreadable time becomes now; the neighbours stay in order.
  const auto rows = MessagesRepository::mapRows(db().select(
      cols.arg(QStringLiteral("a"), QStringLiteral("1"), QStringLiteral("'2026-03-14T09:30:00.000Z'")) +
      QStringLiteral(" UNION ALL ") + cols.arg(QStringLiteral("b"), QStringLiteral("'x'"), QStringLiteral("'x'")) +
      QStringLiteral(" UNION ALL ") + cols.arg(QStringLiteral("c"), QStringLiteral("2"), QStringLiteral("'kaputt'"))));
  // "b" is dropped for its kind 'x'. "c" has a usable kind and stays although 'kaputt' is no time,
  // which is why the result is "a" followed by "c".
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].id, QStringLiteral("a"));
  EXPECT_EQ(rows[1].id, QStringLiteral("c"));
  // The fixed clock makes "now" a value that can be compared exactly.
  EXPECT_EQ(rows[1].createdAt, m.clock->nowLocal());
  EXPECT_FALSE(rows[1].readAt);
}

// Runs each test once per mode; keysName supplies the ending, as in
// EmptyIdsRunNoStatement/foreignKeysOff.
INSTANTIATE_TEST_SUITE_P(Keys, MessagesStoreTest, ::testing::Values(Keys::on, Keys::off), keysName);

}  // namespace
}  // namespace kx::test
