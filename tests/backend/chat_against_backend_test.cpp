// The tournament chat and the inbox on devices of one club against the local
// gateway and PostgreSQL: a director's important post reaches the others
// through the realtime nudge and the participants' inboxes (not the one who
// muted those notices), a private message travels, deletes reach the server,
// and a member's device cannot post as a leader or for another member, nor
// delete another's post.
#include <gtest/gtest.h>

#include "backend_fixture.h"
#include "core/db/tables/messages.h"
#include "core/db/tables/tournament_chat_messages.h"
#include "l10n/stored_text.h"
#include "core/diagnostics/error_log.h"
#include "core/repositories/messages_repository.h"
#include "core/repositories/tournament_chat_repository.h"
#include "core/sync/backend/realtime_client.h"
#include "sync_devices.h"

using namespace kx;
using namespace kx::sync;
using namespace kx::test;

namespace {

constexpr int64_t kChatNotice = db::MessageKind::tournamentChatNotice;

}  // namespace

struct ChatClub : ::testing::Test {
  void SetUp() override { ErrorLog::instance().resetForTests(); }
  Club club;
  const QString tournament = newId();
  const QString pBea = newId(), pCem = newId(), pDora = newId();
  QString beaMail, cemMail;

  // The admin's device sets up the club: three players, a running tournament
  // with Bea and Cem that allows player posts, Cem muting chat notices; Bea
  // and Cem get member accounts.
  void seed(Device& admin) {
    admin.addPlayer(pDora, QStringLiteral("Dora"));
    admin.addPlayer(pBea, QStringLiteral("Bea"));
    admin.insert(QStringLiteral("players"), pCem,
                 {{"first_name", QString("Cem")},
                  {"last_name", QString("L")},
                  {"notif_internal_muted_kinds", int64_t(1) << kChatNotice}});
    admin.insert(QStringLiteral("tournaments"), tournament,
                 {{"name", QString("Sommerturnier")},
                  {"type", int64_t(0)},
                  {"status", int64_t(2)},
                  {"chat_allow_player_posts", int64_t(1)}});
    int64_t pos = 1;
    for (const auto& p : {pBea, pCem}) {
      admin.insert(
          QStringLiteral("tournament_players"), newId(),
          {{"tournament_id", tournament}, {"player_id", p}, {"start_position", pos}, {"current_position", pos}});
      ++pos;
    }
    admin.cleanCycle();
    beaMail = club.addAccount(QStringLiteral("bea-") + newId().left(6), 0, pBea);
    cemMail = club.addAccount(QStringLiteral("cem-") + newId().left(6), 0, pCem);
  }

  static std::vector<db::TournamentChatMessage> chat(Device& d) {
    return d.db->selectRows<db::TournamentChatMessage>({}, {}, QStringLiteral("created_at"));
  }
  static std::vector<db::Message> inbox(Device& d, const QString& player) {
    return d.db->selectRows<db::Message>(QStringLiteral("player_id = ?"), {player});
  }
  static int serverRows(const char* table, const QString& id) {
    return serverCount(QStringLiteral("SELECT count(*) FROM %1 WHERE id = $1").arg(QLatin1String(table)), {id});
  }

  ChatPost draft(const std::optional<QString>& author, const QString& body, int64_t type, bool leader) const {
    ChatPost p;
    p.authorName = QStringLiteral("x");
    p.authorPlayerId = author;
    p.body = body;
    p.isLeader = leader;
    p.messageType = type;
    p.organizationId = club.org;
    p.tournamentId = tournament;
    return p;
  }
  // What the chat screen does: the post, then its notice to the participants.
  QString post(Device& d, const QString& author, const QString& body, int64_t type, bool leader) {
    const QString id = TournamentChatRepository(*d.db).sendMessage(draft(author, body, type, leader));
    if (const auto n = chatNoticeFor(type, QStringLiteral("Sommerturnier"), body, {pBea, pCem}, author)) {
      MessagesRepository(*d.db).broadcast(n->body, kChatNotice, club.org, n->recipients, n->title, tournament);
    }
    return id;
  }
};

TEST_F(ChatClub, AnImportantPostReachesTheClubAndOnlyTheInboxesThatWantIt) {
  Device admin(club);
  seed(admin);
  Device live(club, false), bea(club, false), cem(club, false);
  live.signInAs(beaMail);
  bea.signInAs(beaMail);
  cem.signInAs(cemMail);
  bea.cleanCycle();
  cem.cleanCycle();
  ASSERT_EQ(bea.count(QStringLiteral("SELECT count(*) FROM tournament_players")), 2);

  // Bea's listening device gets the post without a cycle being asked of it.
  live.sync.start();
  ASSERT_TRUE(waitUntil([&] { return live.sync.lastSyncAt().has_value() && !live.sync.isRunning(); }, 15000));
  auto* channel = live.client.realtime().channel(SupabaseDirectSync::kChannel);
  ASSERT_TRUE(waitUntil([&] { return channel->state() == backend::RealtimeChannel::State::Joined; }, 10000));
  const QString important =
      post(admin, pDora, QStringLiteral("Start verschoben auf 14 Uhr"), db::ChatMessageType::important, true);
  admin.cleanCycle();
  ASSERT_TRUE(waitUntil([&] { return !chat(live).empty() && !inbox(live, pBea).empty(); }, 10000));
  EXPECT_EQ(chat(live)[0].id, important);
  EXPECT_EQ(chat(live)[0].body, QStringLiteral("Start verschoben auf 14 Uhr"));
  EXPECT_TRUE(chat(live)[0].isLeader);
  live.sync.dispose();

  bea.cleanCycle();
  const auto notice = inbox(bea, pBea);
  ASSERT_EQ(notice.size(), 1u);
  EXPECT_EQ(notice[0].kind, kChatNotice);
  EXPECT_EQ(shownText(notice[0].title, Language::de), QStringLiteral("Wichtig: Sommerturnier"));
  EXPECT_EQ(notice[0].tournamentId, tournament);

  // Cem muted chat notices: he reads the post, but no notice was written for him.
  cem.cleanCycle();
  EXPECT_EQ(chat(cem).size(), 1u);
  EXPECT_TRUE(inbox(cem, pCem).empty());
  EXPECT_EQ(serverCount(QStringLiteral("SELECT count(*) FROM messages WHERE player_id = $1"), {pCem}), 0);

  // A private message from Bea reaches Cem, headed by the name the server
  // knows her by, whatever name her device put at its head.
  MessagesRepository(*bea.db).create(QStringLiteral("Von Vorstand:\n\nFährst du mit?"), db::MessageKind::privateMessage,
                                     club.org, pCem, QStringLiteral("Von Bea"));
  bea.cleanCycle();
  cem.cleanCycle();
  ASSERT_EQ(inbox(cem, pCem).size(), 1u);
  EXPECT_EQ(inbox(cem, pCem)[0].body, QStringLiteral("Von Bea L:\n\nFährst du mit?"));

  // Bea posts, then deletes her post and her notice: both deletes reach the server.
  const QString mine = post(bea, pBea, QStringLiteral("Bin dabei"), db::ChatMessageType::info, false);
  bea.cleanCycle();
  EXPECT_EQ(serverRows("tournament_chat_messages", mine), 1);
  MessagesRepository(*bea.db).deleteMessage(notice[0].id);
  TournamentChatRepository(*bea.db).deleteMessage(mine);
  bea.cleanCycle();
  EXPECT_EQ(serverRows("tournament_chat_messages", mine), 0);
  EXPECT_EQ(serverRows("messages", notice[0].id), 0);
  admin.cleanCycle();
  ASSERT_EQ(chat(admin).size(), 1u);
  EXPECT_EQ(chat(admin)[0].id, important);
}

TEST_F(ChatClub, AMembersDeviceCannotSpeakForTheLeadershipOrForOthers) {
  Device admin(club);
  seed(admin);
  const QString leaders =
      post(admin, pDora, QStringLiteral("Auslosung um 10"), db::ChatMessageType::announcement, true);
  admin.cleanCycle();
  Device bea(club, false);
  bea.signInAs(beaMail);
  bea.cleanCycle();
  ASSERT_EQ(chat(bea).size(), 1u);

  struct Attempt {
    const char* name;
    QString author;
    int64_t type;
    bool leader;
    bool allowed;
  };
  const std::vector<Attempt> attempts{
      {"as leader", pBea, db::ChatMessageType::info, true, false},
      {"important", pBea, db::ChatMessageType::important, false, false},
      {"for another member", pCem, db::ChatMessageType::info, false, false},
      {"plain, as herself", pBea, db::ChatMessageType::info, false, true},
  };
  std::vector<QString> ids;
  for (const auto& a : attempts)
    ids.push_back(
        TournamentChatRepository(*bea.db).sendMessage(draft(a.author, QString::fromLatin1(a.name), a.type, a.leader)));
  const auto s = bea.cycle();
  EXPECT_EQ(s.dropped, 3);
  EXPECT_EQ(s.pending, 0);
  for (size_t i = 0; i < attempts.size(); ++i)
    EXPECT_EQ(serverRows("tournament_chat_messages", ids[i]), attempts[i].allowed ? 1 : 0) << attempts[i].name;

  // Deleting the director's post is refused on the server; it stays for everybody.
  TournamentChatRepository(*bea.db).deleteMessage(leaders);
  bea.cycle();
  EXPECT_EQ(serverRows("tournament_chat_messages", leaders), 1);
  admin.cleanCycle();
  bool kept = false;
  for (const auto& m : chat(admin)) kept = kept || m.id == leaders;
  EXPECT_TRUE(kept);
}
