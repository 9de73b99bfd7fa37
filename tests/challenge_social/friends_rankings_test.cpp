// Friends and the leaderboard over friend links, players, groups and score
// rows in the real database.
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include "core/diagnostics/error_log.h"
#include "core/db/tables/messages.h"
#include "features/club_challenges/challenge_pages.h"
#include "features/club_challenges/challenge_player_avatar.h"
#include "features/club_challenges/friends_screen.h"
#include "features/club_challenges/rankings_screen.h"
#include "features/masterdata/pick_player_dialog.h"
#include "shared/widgets/kugelix_snack_bar.h"
#include "social_fixture.h"
#include "l10n/stored_text.h"

namespace kx {
namespace {

using namespace clubchallenges;

// Sets up five players whose links each test adds itself; p1 is the member at the screen whenever
// a member with a player is signed in at the start. The helpers read the tables anew on every
// call, so they show what was stored and not what a screen still holds.
struct FriendsTest : test::SocialFixture {
  void SetUp() override {
    SocialFixture::SetUp();
    addPlayer(QStringLiteral("p1"), QStringLiteral("Mia"), QStringLiteral("Member"));
    addPlayer(QStringLiteral("p2"), QStringLiteral("Bea"), QStringLiteral("Boule"));
    addPlayer(QStringLiteral("p3"), QStringLiteral("Cem"), QStringLiteral("Carreau"));
    addPlayer(QStringLiteral("p4"), QStringLiteral("Dora"), QStringLiteral("Dribbel"));
    addPlayer(QStringLiteral("p5"), QStringLiteral("Emil"), QStringLiteral("Ecke"));
  }
  std::vector<db::PlayerFriend> links() { return db().selectRows<db::PlayerFriend>(); }
  // Finds the row by its `playerId` property and then the button inside it. Null means either that
  // the row is missing or that the row has no such button; tests that expect null should therefore
  // check the row's name separately.
  QToolButton* rowButton(ChallengeFriendsScreen* s, const QString& playerId, const QString& name) {
    for (auto* r : s->findChildren<QFrame*>(QStringLiteral("PersonRow")))
      if (r->property("playerId").toString() == playerId) return r->findChild<QToolButton*>(name);
    return nullptr;
  }
  std::vector<db::Message> messages() { return db().selectRows<db::Message>(); }
};

TEST_F(FriendsTest, SectionsFollowTheLinksAndTheRowButtonsWrite) {
  signInAs(0, QStringLiteral("p1"), 2);
  // The first id is the one who asked, the second the one who was asked. Status 0 is a request, so
  // the direction decides between incoming and outgoing; for status 1 it makes no difference.
  link("p2", "p1", 0);    // incoming
  link("p1", "p3", 0);    // outgoing
  link("p4", "p1", 1);    // friends
  link("p5", "p1", 2);    // declined: shown to nobody
  link("p1", "gone", 1);  // a friend whose player row is gone
  auto s = openScreen<ChallengeFriendsScreen>(QSize(800, 540));
  EXPECT_EQ(s->headings(), (QStringList{"Anfragen", "Deine Freunde", "Ausstehende Anfragen"}));
  EXPECT_EQ(s->names("incoming"), QStringList{"Bea Boule"});
  // A friend without a player row stays in the list as a dash, so that the link can still be
  // removed. The dash comes after the names.
  EXPECT_EQ(s->names("friends"), (QStringList{"Dora Dribbel", "—"}));
  EXPECT_EQ(s->names("outgoing"), QStringList{"Cem Carreau"});
  auto avatarOf = [&](const QString& id) -> ChallengePlayerAvatar* {
    for (auto* r : s->findChildren<QFrame*>(QStringLiteral("PersonRow")))
      if (r->property("playerId").toString() == id) return r->findChild<ChallengePlayerAvatar*>();
    return nullptr;
  };
  ASSERT_TRUE(avatarOf("gone"));
  EXPECT_FALSE(avatarOf("gone")->hasPlayer());
  EXPECT_TRUE(avatarOf("p4")->hasPlayer());

  rowButton(s.get(), "p2", "AcceptButton")->click();
  settle();
  // Builds the rows again at once, so the next check and the next click meet the new state and not
  // rows from before.
  s->rebuildNow();
  EXPECT_EQ(s->names("friends"), (QStringList{"Bea Boule", "Dora Dribbel", "—"}));
  EXPECT_TRUE(s->names("incoming").isEmpty());
  // Removing works on the link and needs no player row, so even the dash row can be cleared away.
  rowButton(s.get(), "gone", "RemoveButton")->click();
  settle();
  s->rebuildNow();
  EXPECT_EQ(s->names("friends"), (QStringList{"Bea Boule", "Dora Dribbel"}));
  for (auto* b : s->findChildren<QPushButton*>(QStringLiteral("WithdrawButton"))) b->click();
  settle();
  s->rebuildNow();
  // With the request accepted and the outgoing one withdrawn, two sections are empty, and an empty
  // section loses its heading too.
  EXPECT_EQ(s->headings(), (QStringList{"Deine Freunde"}));
  // The declined link stays stored; withdrawn and removed ones are gone.
  QStringList left;
  // Accepting changes the status in the existing row: p2 remains the one who asked, giving
  // "p2>p1:1". Removing and withdrawing delete their rows instead.
  for (const auto& f : links()) left << f.requesterId + ">" + f.addresseeId + ":" + QString::number(f.status);
  // The rows are read without a requested order, so they are sorted before the comparison.
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (QStringList{"p2>p1:1", "p4>p1:1", "p5>p1:2"}));
}

TEST_F(FriendsTest, ARowButtonRefusedByTheStoreIsReportedNotThrown) {
  signInAs(0, QStringLiteral("p1"), 2);
  link("p2", "p1", 0);
  auto s = openScreen<ChallengeFriendsScreen>(QSize(800, 540));
  // The log is shared by the whole process; entries from before would spoil the count of one
  // below.
  ErrorLog::instance().clear();
  // Answered elsewhere before this screen heard of it: the store refuses.
  db().execute(QStringLiteral("UPDATE player_friends SET status = 1"));
  rowButton(s.get(), "p2", "DeclineButton")->click();  // would end the program if it escaped
  settle();
  const auto logged = ErrorLog::instance().entries();
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_EQ(logged[0].source, QStringLiteral("async"));
  EXPECT_FALSE(logged[0].message.isEmpty());
  // The answer given elsewhere stands; a decline that got through would have left a 2.
  EXPECT_EQ(links()[0].status, 1);
}

TEST_F(FriendsTest, ARowButtonRightAfterASignInActsAsTheNewMember) {
  // The rows were built for p1; the click comes before the screen heard of the sign-in.
  const struct {
    std::optional<QString> member;
    int64_t status;
  } cases[] = {{QStringLiteral("p1"), 1}, {QStringLiteral("p3"), 0}, {std::nullopt, 0}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.member.value_or(QStringLiteral("no player")).toStdString());
    // Clears the link of the previous case, so that one row remains to be checked at the end.
    db().execute(QStringLiteral("DELETE FROM player_friends"));
    signInAs(0, QStringLiteral("p1"), 2);
    link("p2", "p1", 0);
    auto s = openScreen<ChallengeFriendsScreen>(QSize(800, 540));
    db::User u;
    u.id = QStringLiteral("u-other");
    u.username = QStringLiteral("other");
    u.role = 0;
    u.playerId = k.member;
    u.organizationId = org;
    // The new user gets write level 2 as well. A refusal can then come from the player he stands
    // for and not from a missing right.
    u.modulePermissions = auth::encodeModulePermissions({{QStringLiteral("challenges"), 2}});
    // The user is switched directly on the session and the click follows without `settle`, which
    // keeps the rows built for p1 on the screen.
    session->setUser(u);
    rowButton(s.get(), "p2", "AcceptButton")->click();
    settle();
    ASSERT_EQ(links().size(), 1u);
    EXPECT_EQ(links()[0].status, k.status);
  }
}

// At the read level his role gives him a member sees his friends and
// requests but is offered neither a request nor an answer; the store would
// refuse them.
TEST_F(FriendsTest, OnlyWriteLevelOffersRequestsAndAnswers) {
  // One incoming request and one friend give both kinds of row, so a missing button can be told
  // from a missing row by the names checked in the loop.
  link("p2", "p1", 0);
  link("p4", "p1", 1);
  for (int level : {-1, 2}) {
    SCOPED_TRACE(level);
    signInAs(0, QStringLiteral("p1"), level);
    auto s = openScreen<ChallengeFriendsScreen>(QSize(800, 540));
    const bool writes = level == 2;
    EXPECT_EQ(s->names("incoming"), QStringList{"Bea Boule"});
    EXPECT_EQ(s->names("friends"), QStringList{"Dora Dribbel"});
    // The add button exists at both levels and is hidden for a reader, so its visibility is
    // checked. The row buttons are not built at all for him, so those checks look for null.
    EXPECT_EQ(!s->findChild<QToolButton*>(QStringLiteral("AddFriendButton"))->isHidden(), writes);
    EXPECT_EQ(rowButton(s.get(), "p2", "AcceptButton") != nullptr, writes);
    EXPECT_EQ(rowButton(s.get(), "p4", "RemoveButton") != nullptr, writes);
    auto ranking = openScreen<ChallengeRankingScreen>(QSize(800, 540));
    // The button for adding friends belongs to the friends tab of the leaderboard, which has index
    // 1.
    ranking->selectTab(1);
    settle();
    auto* add = ranking->findChild<QPushButton*>(QStringLiteral("RankingAddFriend"));
    ASSERT_TRUE(add);
    EXPECT_EQ(!add->isHidden(), writes);
  }
}

// Without friends the empty text points at "Freund hinzufügen" only for a
// member who has that button.
TEST_F(FriendsTest, TheEmptyTextNamesTheAddButtonOnlyWhereItIsOffered) {
  // A level of -1 leaves the member with what his role gives him, which is reading; 2 is the write
  // level. Both screens have to show the same text in each case.
  const struct {
    int level;
    const char* text;
  } cases[] = {{-1, "Noch keine Freunde."}, {2, "Noch keine Freunde. Tippe auf „Freund hinzufügen\"."}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.level);
    signInAs(0, QStringLiteral("p1"), k.level);
    auto s = openScreen<ChallengeFriendsScreen>(QSize(800, 540));
    auto* none = s->findChild<QLabel*>(QStringLiteral("NoFriends"));
    ASSERT_TRUE(none);
    EXPECT_EQ(none->text(), QString::fromUtf8(k.text));
    auto ranking = openScreen<ChallengeRankingScreen>(QSize(800, 540));
    EXPECT_EQ(ranking->emptyText(1), QString::fromUtf8(k.text));
    // The picture is taken at the read level, where the text lacks the hint.
    if (k.level < 2)
      shoot(QStringLiteral("ChallengeFriendsScreenReader"), [&] { return new ChallengeFriendsScreen(*c); },
            {QSize(800, 540), QSize(1280, 800)});
  }
}

TEST_F(FriendsTest, WithoutAPlayerTheBodyIsEmptyAndAddingExplains) {
  // This account has no player, so there is no one whose friends could be listed. The add button
  // is still there, and the click explains the reason instead of opening a player dialog.
  signInAs(1, std::nullopt);
  auto s = openScreen<ChallengeFriendsScreen>(QSize(800, 540));
  EXPECT_TRUE(s->headings().isEmpty());
  s->findChild<QToolButton*>(QStringLiteral("AddFriendButton"))->click();
  settle();
  EXPECT_FALSE(AppDialog::current());
  EXPECT_EQ(KugelixSnackBar::current(s.get())->message(),
            QStringLiteral("Dein Konto ist keinem Spieler zugeordnet — du kannst keine Freundschaftsanfrage senden."));
}

TEST_F(FriendsTest, AddingOffersOnlyUnlinkedActivePlayersAndTellsTheAddressee) {
  signInAs(0, QStringLiteral("p1"), 2);
  addPlayer(QStringLiteral("p6"), QStringLiteral("Fritz"), QStringLiteral("Fern"));
  addPlayer(QStringLiteral("p7"), QStringLiteral("Gerd"), QStringLiteral("Gast"));
  addPlayer(QStringLiteral("p8"), QStringLiteral("Hans"), QStringLiteral("Hinweg"));
  // Neither the inactive p7 nor the deleted p8 may be offered, although neither has a link to p1.
  db().execute(QStringLiteral("UPDATE players SET active = 0 WHERE id = 'p7'"));
  db().execute(QStringLiteral("UPDATE players SET deleted_at = '2026-01-01T00:00:00.000Z' WHERE id = 'p8'"));
  // p6 muted friend requests.
  db().execute(QStringLiteral("UPDATE players SET notif_internal_muted_kinds = ? WHERE id = 'p6'"),
               {qint64(1) << db::MessageKind::friendAdded});
  // Any link rules a player out, whichever way it points and whatever its status. With p3, p4 and
  // p5 linked and p7 and p8 unavailable, p2 and p6 remain.
  link("p5", "p1", 2);  // declined: neither is offered to the other
  link("p1", "p3", 0);
  link("p4", "p1", 1);
  auto s = openScreen<ChallengeFriendsScreen>(QSize(800, 540));
  // Opens the dialog, picks `id` if it is on offer and returns the ids that were offered before
  // the pick. An id not in the list picks nothing, so `pick(QString())` just reads the offer. An
  // empty result also covers the case where no dialog opened.
  auto pick = [&](const QString& id) -> QStringList {
    s->addFriend();
    settle();
    auto* d = AppDialog::current();
    auto* picker = d ? d->findChild<masterdata::PickPlayerDialog*>() : nullptr;
    if (!picker) return {};
    QStringList ids;
    int row = -1;
    for (const auto& p : picker->shown()) {
      // The position is the number of ids collected so far, so it is taken before the id is added.
      if (p.id == id) row = int(ids.size());
      ids << p.id;
    }
    if (row >= 0) picker->pick(row);
    settle();
    return ids;
  };
  EXPECT_EQ(pick(QStringLiteral("p2")), (QStringList{"p2", "p6"}));
  EXPECT_EQ(KugelixSnackBar::current(s.get())->message(), QStringLiteral("Freundschaftsanfrage gesendet"));
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_EQ(messages()[0].playerId, QStringLiteral("p2"));
  EXPECT_EQ(messages()[0].kind, db::MessageKind::friendAdded);
  EXPECT_EQ(shownText(messages()[0].title, Language::de), QStringLiteral("Neue Freundschaftsanfrage"));
  EXPECT_EQ(shownText(messages()[0].body, Language::de), QStringLiteral("Mia Member möchte mit dir befreundet sein."));
  // The muted one gets the stored link and no message; the sender still hears success.
  EXPECT_EQ(pick(QStringLiteral("p6")), QStringList{"p6"});
  EXPECT_EQ(KugelixSnackBar::current(s.get())->message(), QStringLiteral("Freundschaftsanfrage gesendet"));
  // Still the one message to p2: muting stops the message but not the request itself.
  EXPECT_EQ(messages().size(), 1u);
  const auto l = FriendQueries::linkBetween(links(), "p1", "p6");
  ASSERT_TRUE(l);
  EXPECT_EQ(l->status, 0);
  EXPECT_EQ(l->requesterId, QStringLiteral("p1"));
  // After a withdrawal both are offered again.
  s->rebuildNow();
  // Three outgoing requests now have this button; the player id on the surrounding row picks out
  // the one to p3.
  for (auto* b : s->findChildren<QPushButton*>(QStringLiteral("WithdrawButton")))
    if (b->parentWidget()->property("playerId") == QStringLiteral("p3")) b->click();
  settle();
  // p2 and p6 have pending requests, so p3, whose link was just deleted, is the one player on
  // offer again.
  EXPECT_EQ(pick(QString()), QStringList{"p3"});
}

// All players share the last name "Club", so their first names decide the order. The challenge ids
// are plain texts without challenge rows; the totals are summed over score rows per player.
struct RankingTest : test::SocialFixture {
  QString ch1, ch2;
  void SetUp() override {
    SocialFixture::SetUp();
    // Equal totals keep the players' order (by name).
    for (auto [id, first] : {std::pair{"p1", "Mia"}, {"p2", "Bea"}, {"p3", "Cem"}, {"p4", "Dora"}, {"p5", "Emil"}})
      addPlayer(QString::fromLatin1(id), QString::fromUtf8(first), QStringLiteral("Club"));
    ch1 = QStringLiteral("c1");
    ch2 = QStringLiteral("c2");
  }
  // Turns an entry into one line such as "2 Mia Club 50*", with a star for a highlighted row, so
  // rank, order, points and highlighting are compared together.
  static QStringList shown(const std::vector<RankEntry>& rows) {
    QStringList out;
    for (const auto& r : rows)
      out << QStringLiteral("%1 %2 %3%4").arg(r.rank).arg(r.name).arg(r.points).arg(r.highlighted ? "*" : "");
    return out;
  }
};

TEST_F(RankingTest, TabsRankTotalsOfPlayersFriendsAndGroups) {
  signInAs(0, QStringLiteral("p1"));
  const Timestamp at = clock->nowUtc();
  // Two challenges give p1 30 + 20 = 50, level with the 50 of p2. Totals run across challenges,
  // and the tie shows how equal players are placed.
  scoreRow(ch1, "p1", 30, at);
  scoreRow(ch2, "p1", 20, at);  // p1: 50
  scoreRow(ch1, "p2", 50, at);  // p2: 50, equal
  scoreRow(ch1, "p3", 70, at);
  scoreRow(ch1, "p4", 0, at);   // a total of 0 still ranks
  scoreRow(ch1, "p9", 40, at);  // no such player: not ranked, yet counts in groups
  db().execute(QStringLiteral("UPDATE players SET deleted_at = '2026-01-01T00:00:00.000Z' WHERE id = 'p3'"));
  link("p1", "p2", 1);
  link("p5", "p1", 1);                                                              // a friend without scores
  link("p4", "p1", 2);                                                              // declined: no friend
  addGroup(QStringLiteral("g1"), QStringLiteral("Dienstagsgruppe"), {"p3", "p4"});  // 70 from a deleted player
  addGroup(QStringLiteral("g2"), QStringLiteral("Jugend"), {"p4", "p5"});           // 0: not listed
  addGroup(QStringLiteral("g3"), QStringLiteral("Senioren"), {"p1", "p9"});         // 90
  db().execute(QStringLiteral("UPDATE player_groups SET color = ? WHERE id = 'g3'"), {qint64(0xFF3366CC)});
  settle();
  auto s = openScreen<ChallengeRankingScreen>(QSize(1100, 720));

  ASSERT_TRUE(s->list(0));
  // Bea comes before Mia by name, and they take ranks 1 and 2 instead of sharing one. Cem is
  // deleted and p9 has no player row, so their 70 and 40 points are missing here. Dora has a score
  // row worth 0 and is listed; Emil has none and is not.
  EXPECT_EQ(shown(s->list(0)->entries()), (QStringList{"1 Bea Club 50", "2 Mia Club 50*", "3 Dora Club 0"}));
  EXPECT_EQ(rankTrophyColor(1), QColor(0xFFC107));
  EXPECT_EQ(rankTrophyColor(2), QColor(0xB0BEC5));
  EXPECT_EQ(rankTrophyColor(3), QColor(0xCD7F32));
  // Ranks below third have no trophy colour, which is an empty result and not a default colour.
  EXPECT_FALSE(rankTrophyColor(4));

  ASSERT_TRUE(s->list(1));
  // The circle is the accepted friends plus the member himself. Unlike in the first tab, Emil
  // appears here without a score row, at 0, while Dora is missing because her link was declined.
  EXPECT_EQ(shown(s->list(1)->entries()), (QStringList{"1 Bea Club 50", "2 Mia Club 50*", "3 Emil Club 0"}));

  ASSERT_TRUE(s->list(2));
  // Groups add up their members' points even where a member is no longer listed: 50 + 40 = 90 for
  // p1 and p9, 70 + 0 = 70 for p3 and p4. The group with a total of 0 is left out, unlike a player
  // with 0.
  EXPECT_EQ(shown(s->list(2)->entries()), (QStringList{"1 Senioren 90", "2 Dienstagsgruppe 70"}));
  // The stored number holds opacity in its top byte, so it is read with `fromRgba`; a group
  // without a stored colour leaves the entry's colour empty.
  EXPECT_EQ(s->list(2)->entries()[0].color, QColor::fromRgba(0xFF3366CC));
  EXPECT_FALSE(s->list(2)->entries()[1].color);
  EXPECT_FALSE(s->list(2)->entries()[0].player);
}

// The totals are summed by the database: only this organisation's rows, and
// a row written while the leaderboard is open moves it.
TEST_F(RankingTest, TotalsCountTheOrganisationsRowsAndFollowNewOnes) {
  signInAs(0, QStringLiteral("p1"));
  const Timestamp at = clock->nowUtc();
  scoreRow(ch1, "p1", 30, at);
  scoreRow(ch2, "p1", 5, at);
  scoreRow(ch1, "p2", 20, at);
  // Belongs to another organisation but names the same player p2. If it were counted, Bea would
  // have 120 points and lead, so the expected 35 to 20 shows that it is kept out.
  db::ClubChallengeScoresCompanion elsewhere;
  elsewhere.id = QStringLiteral("elsewhere");
  elsewhere.organizationId = QStringLiteral("another club");
  elsewhere.challengeId = QStringLiteral("c9");
  elsewhere.playerId = QStringLiteral("p2");
  elsewhere.value = 1.0;
  elsewhere.points = int64_t(100);
  elsewhere.recordedAt = at;
  elsewhere.updatedAt = at;
  db().insert(elsewhere);
  settle();
  auto s = openScreen<ChallengeRankingScreen>(QSize(1100, 720));
  ASSERT_TRUE(s->list(0));
  EXPECT_EQ(shown(s->list(0)->entries()), (QStringList{"1 Mia Club 35*", "2 Bea Club 20"}));
  scoreRow(ch2, "p2", 15, at);
  // This row is written last and brings in a third player, so a list of three entries is a sign
  // that the new rows have arrived.
  scoreRow(ch2, "p5", 1, at);
  // The list pointer is checked again on every try, because the tab may have no list for a moment
  // while it is being rebuilt.
  ASSERT_TRUE(test::waitUntil([&] { return s->list(0) && s->list(0)->entries().size() == 3; }, 20000));
  // With 20 + 15 Bea draws level with Mia at 35 and moves ahead of her by name.
  EXPECT_EQ(shown(s->list(0)->entries()), (QStringList{"1 Bea Club 35", "2 Mia Club 35*", "3 Emil Club 1"}));
}

TEST_F(RankingTest, EmptyStatesAndTheFriendsButtons) {
  signInAs(0, QStringLiteral("p1"));
  auto s = openScreen<ChallengeRankingScreen>(QSize(800, 540));
  // No score row exists yet, so the players' tab and the groups' tab share one text, while the
  // friends' tab has its own.
  EXPECT_EQ(s->emptyText(0), QStringLiteral("Noch keine Punkte vergeben."));
  EXPECT_EQ(s->emptyText(2), QStringLiteral("Noch keine Punkte vergeben."));
  // At his read level he has no add button to be pointed at.
  EXPECT_EQ(s->emptyText(1), QStringLiteral("Noch keine Freunde."));
  s->selectTab(1);
  auto* manage = s->findChild<QPushButton*>(QStringLiteral("RankingManageFriends"));
  ASSERT_TRUE(manage);
  manage->click();
  settle();
  ASSERT_FALSE(pushed.empty());
  EXPECT_TRUE(qobject_cast<ChallengeFriendsScreen*>(pushed.back().data()));
  // With friends but no scores, everyone in the circle stands at 0.
  link("p2", "p1", 1);
  settle();
  s->rebuildNow();
  ASSERT_TRUE(s->list(1));
  EXPECT_EQ(shown(s->list(1)->entries()), (QStringList{"1 Bea Club 0", "2 Mia Club 0*"}));
  // The section opens the leaderboard.
  std::unique_ptr<QWidget> page(challengePages().section(*c, ChallengeSection::ranking));
  EXPECT_TRUE(qobject_cast<ChallengeRankingScreen*>(page.get()));
}

}  // namespace
}  // namespace kx
