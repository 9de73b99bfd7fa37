// A whole duel through the real stores: challenged from the battle screen,
// answered, both sides' values entered on the cards, the clash and the
// announcement to members and a group.
#include "duel_fixture.h"
#include "features/club_challenges/clash_animation.h"
#include "features/club_challenges/duel_battle_screen.h"
#include "shared/widgets/kit.h"
#include "l10n/stored_text.h"

namespace kx {
namespace {

using namespace clubchallenges;

// Plays duels on the battle screen against the real stores, switching the signed-in member to act
// for both sides. SetUp provides five players, a group, three challenges and one friendship,
// between a and b. The helpers rebuild the screen, fetch its single card and type values through
// the real dialog, and the tests compare the stored duel with what the card, the clash and the
// messages show. A card pointer holds only until the next rebuild or sign-in, so the tests fetch
// it again after such a step.
struct DuelFlowTest : test::DuelFixture {
  QString x, y, z;
  void SetUp() override {
    DuelFixture::SetUp();
    addPlayer(QStringLiteral("a"), QStringLiteral("Anna"), QStringLiteral("Alt"));
    addPlayer(QStringLiteral("b"), QStringLiteral("Ben"), QStringLiteral("Berg"));
    addPlayer(QStringLiteral("c"), QStringLiteral("Cem"), QStringLiteral("Cox"));
    addPlayer(QStringLiteral("d"), QStringLiteral("Dora"), QStringLiteral("Dahl"));
    addPlayer(QStringLiteral("e"), QStringLiteral("Emil"), QStringLiteral("Eck"));
    addGroup(QStringLiteral("g"), QStringLiteral("Dienstag"),
             {QStringLiteral("c"), QStringLiteral("d"), QStringLiteral("e")});
    // One group member refuses this kind of message, so sending to the group also shows that the
    // setting is respected.
    setMuted(QStringLiteral("e"), db::MessageKind::duelResult);
    // Created oldest first: the picker lists the newest first.
    z = challenge(QStringLiteral("Schießen"), 1, 2, [](auto& a) { a.displayPoints = 100; });
    y = challenge(QStringLiteral("Zeitlegen"), 1, 2, [](auto& a) {
      a.displayPoints = 100;
      // In this mode the lower value wins, unlike in the other two challenges: below, 7 beats 8.
      a.scoringMode = 1;
    });
    x = challenge(QStringLiteral("Weitlegen"), 1, 2, [](auto& a) {
      a.displayPoints = 100;
      // The spaces around the unit are deliberate input. The card has to show "12.5 m" without
      // doubling or trailing blanks.
      a.measureLabel = QStringLiteral(" m ");
    });
    befriend(QStringLiteral("a"), QStringLiteral("b"));
  }
  // Returns null when the screen shows no card. The count is checked with EXPECT, which does not
  // stop the test, so callers must check the pointer before using it.
  DuelCard* onlyCard(ChallengeBattleScreen& s) {
    s.rebuildNow();
    settle();
    auto cards = s.cards();
    EXPECT_EQ(cards.size(), 1u);
    return cards.empty() ? nullptr : cards.front();
  }
  // Enters the values one by one, and they fill the duel's challenges in their order. The card is
  // fetched anew for each value because saving changes the duel. A failed ASSERT leaves just this
  // helper and not the calling test.
  void enterAll(ChallengeBattleScreen& s, const QStringList& values) {
    for (const QString& v : values) {
      auto* card = onlyCard(s);
      ASSERT_TRUE(card);
      auto* enter = button(card, QStringLiteral("DuelEnterButton"));
      ASSERT_TRUE(enter);
      enter->click();
      settle();
      answerValue(v);
    }
  }
};

TEST_F(DuelFlowTest, AWholeDuelFromTheChallengeToTheAnnouncement) {
  signInMember(QStringLiteral("a"));
  auto s = openScreen<ChallengeBattleScreen>(QSize(1100, 720));
  // The friend links arrive through the event loop. Without the wait the filter could still turn b
  // down when the picker asks.
  awaitFriends(1);
  QString pickedTitle;
  // Replaces the picker dialog by a function that answers at once. It also runs the filter over
  // all stored players, the challenger included, who must not be able to pick himself.
  kit::pickers().pickPlayer = [&](QWidget*, providers::ProviderContainer&, const QString& title,
                                  std::function<bool(const db::Player&)> filter,
                                  std::function<void(std::optional<db::Player>)> done) {
    pickedTitle = title;
    // Only friends are offered.
    for (const auto& p : db().selectRows<db::Player>())
      EXPECT_EQ(filter(p), p.id == QLatin1String("b")) << p.id.toStdString();
    done(db().byId<db::Player>(QStringLiteral("b")));
  };
  button(s.get(), QStringLiteral("BattleChallengeButton"))->click();
  settle();
  // Rows 0, 1 and 2 are the newest challenges first, hence x, y, z. This order is stored with the
  // duel and decides which value belongs to which challenge.
  answerChallengeSheet({0, 1, 2});
  EXPECT_EQ(pickedTitle, QStringLiteral("Herausfordern"));
  EXPECT_EQ(snack(s.get()), QStringLiteral("Herausforderung gesendet"));
  const auto duels = db().selectRows<db::ClubChallengeDuel>();
  ASSERT_EQ(duels.size(), 1u);
  EXPECT_EQ(duels[0].challengeIds, x + QLatin1Char(',') + y + QLatin1Char(',') + z);
  EXPECT_EQ(duels[0].status, 0);
  const auto notices = messages(db::MessageKind::duelStarted);
  // The challenger gets no notice of his own challenge.
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0].playerId, QStringLiteral("b"));
  EXPECT_EQ(shownText(notices[0].title, Language::de), QStringLiteral("Neue Herausforderung"));
  // The text names the first of the three challenges and leaves out the others.
  EXPECT_EQ(shownText(notices[0].body, Language::de), QStringLiteral("Anna Alt fordert dich heraus: Weitlegen"));

  // B accepts and enters his three values.
  signInMember(QStringLiteral("b"));
  auto* card = onlyCard(*s);
  ASSERT_TRUE(card);
  button(card, QStringLiteral("DuelAcceptButton"))->click();
  settle();
  EXPECT_EQ(stored(duels[0].id)->status, 1);
  // A decimal comma is accepted but stored as a point, because the comma separates the values:
  // "12,5", "7" and "1" become "12.5,7,1".
  enterAll(*s, {QStringLiteral("12,5"), QStringLiteral("7"), QStringLiteral("1")});
  EXPECT_EQ(stored(duels[0].id)->opponentValues, QStringLiteral("12.5,7,1"));
  card = onlyCard(*s);
  ASSERT_TRUE(card);
  const QStringList values = labelTexts(card, QStringLiteral("DuelValues"));
  ASSERT_EQ(values.size(), 3);
  // The dash stands for the side that has not entered a value yet.
  EXPECT_EQ(values[0], QStringLiteral("–  :  12.5 m"));
  EXPECT_TRUE(labelTexts(card, QStringLiteral("DuelFooterText")).contains(QStringLiteral("Warten auf Ergebnis")));

  // A's last value completes the duel and plays the clash.
  signInMember(QStringLiteral("a"));
  enterAll(*s, {QStringLiteral("13"), QStringLiteral("8")});
  // Two of three values are not enough: the duel stays open and no clash plays.
  EXPECT_EQ(stored(duels[0].id)->status, 1);
  EXPECT_FALSE(s->window()->findChild<DuelClashOverlay*>());
  // The last value decides: 13 beats 12.5, 8 loses to 7 where the lower value wins, and 3 beats 1.
  // That is two challenges of 100 points against one, so 200 : 100 for Anna.
  enterAll(*s, {QStringLiteral("3")});
  const auto done = stored(duels[0].id);
  EXPECT_EQ(done->status, 3);
  EXPECT_EQ(done->winnerId, QStringLiteral("a"));
  auto* clash = s->window()->findChild<DuelClashOverlay*>();
  ASSERT_TRUE(clash);
  ASSERT_TRUE(clash->shareButton());
  EXPECT_EQ(clash->winnerLine(), QStringLiteral("Anna Alt gewinnt!"));
  EXPECT_EQ(clash->scoreLine(), QStringLiteral("200 : 100 Pkt."));
  // The share button belongs to the panel, which comes at the end of the run.
  clash->skip();
  clash->shareButton()->click();
  settle();

  auto* sheet = dialog(QStringLiteral("DuelRecipientsSheet"));
  ASSERT_TRUE(sheet);
  auto* picker = sheet->findChild<DuelRecipientsPicker*>();
  ASSERT_TRUE(picker);
  // With nobody ticked there is no one to send to, so the sheet cannot be confirmed.
  EXPECT_FALSE(picker->confirmButton()->isEnabled());
  picker->groupRows()[0]->setChecked(true);
  for (auto* row : picker->playerRows())
    if (row->text() == QLatin1String("Cem Cox")) row->setChecked(true);
  picker->confirmButton()->click();
  settle();
  const auto results = messages(db::MessageKind::duelResult);
  ASSERT_EQ(results.size(), 2u);  // c once although ticked and in the group, d; e muted
  // The helper sorts by player id, which makes the positions in the list dependable.
  EXPECT_EQ(results[0].playerId, QStringLiteral("c"));
  EXPECT_EQ(results[1].playerId, QStringLiteral("d"));
  // The same stored message is read in French and in German: the language is chosen when it is
  // shown, not when it is sent.
  EXPECT_EQ(shownText(results[0].title, Language::fr), QStringLiteral("💥 Résultat du duel 💥"));
  EXPECT_EQ(shownText(results[0].body, Language::de),
            QStringLiteral("🥊 Anna Alt schlägt Ben Berg mit 200:100 Punkten! 💥 POW! 💨 Der Staub "
                           "legt sich – einer steht, einer liegt. 🏆"));
  EXPECT_EQ(results[0].organizationId, org);
  EXPECT_EQ(snack(s.get()), QStringLiteral("Ergebnis verschickt."));

  // The finished card: the viewer's win, watch again and share.
  card = onlyCard(*s);
  ASSERT_TRUE(card);
  EXPECT_EQ(labelTexts(card, QStringLiteral("DuelBannerText")), QStringList{QStringLiteral("Sieger: Anna Alt")});
  EXPECT_TRUE(button(card, QStringLiteral("DuelReplayButton")));
  EXPECT_TRUE(button(card, QStringLiteral("DuelShareButton")));
  // The viewer's own side reads "Du", while the banner above keeps the full name.
  EXPECT_EQ(labelTexts(card, QStringLiteral("DuelChallengerName")), QStringList{QStringLiteral("Du")});
  EXPECT_EQ(labelTexts(card, QStringLiteral("DuelChallengerPoints")), QStringList{QStringLiteral("200")});
}

// The value dialog was opened for b; another member signed in before it was
// answered (with manage level, so the store alone would take a value for b).
TEST_F(DuelFlowTest, AValueAnsweredAfterAnotherSignInIsNotTakenForTheCardsMember) {
  const QString id = duel({x}, QStringLiteral("a"), QStringLiteral("b"));
  signInMember(QStringLiteral("b"));
  auto s = openScreen<ChallengeBattleScreen>(QSize(800, 540));
  button(onlyCard(*s), QStringLiteral("DuelEnterButton"))->click();
  settle();
  auto* d = dialog(QStringLiteral("DuelValueDialog"));
  ASSERT_TRUE(d);
  db::User u;
  u.id = QStringLiteral("u-a");
  u.username = QStringLiteral("a");
  u.role = 0;
  u.playerId = QStringLiteral("a");
  u.organizationId = org;
  // The level is high on purpose: the store would accept the value, so the refusal has to come
  // from comparing the signed-in member with the one the dialog was opened for.
  u.modulePermissions = auth::encodeModulePermissions({{QStringLiteral("challenges"), 3}});
  // The user is set directly and the dialog confirmed before the screen can react to the change.
  // Letting the loop settle here would test a different situation.
  session->setUser(u);  // no turn of the event loop since
  d->findChild<QLineEdit*>(QStringLiteral("DuelValueField"))->setText(QStringLiteral("4"));
  d->findChild<QPushButton*>(QStringLiteral("ConfirmButton"))->click();
  settle();
  EXPECT_EQ(stored(id)->opponentValues, QStringLiteral(""));
  // The value must not land on the new member's side either, although he is the challenger in this
  // duel.
  EXPECT_EQ(stored(id)->challengerValues, QStringLiteral(""));
  EXPECT_EQ(stored(id)->status, 0);
}

TEST_F(DuelFlowTest, BadValuesStoreNothingAndADeclinedDuelTakesNone) {
  const QString id = duel({x}, QStringLiteral("a"), QStringLiteral("b"));
  signInMember(QStringLiteral("b"));
  auto s = openScreen<ChallengeBattleScreen>(QSize(800, 540));
  // Nothing at all, two decimal points, a point without digits, and a comma between blanks: input
  // that yields no number.
  for (const QString& bad : {QStringLiteral(""), QStringLiteral("1.2.3"), QStringLiteral("."), QStringLiteral(" , ")}) {
    auto* card = onlyCard(*s);
    button(card, QStringLiteral("DuelEnterButton"))->click();
    settle();
    answerValue(bad);
    // The status is checked along with the values, because a stored first value would also move
    // the duel from 0 to 1.
    EXPECT_EQ(stored(id)->opponentValues, QStringLiteral("")) << bad.toStdString();
    EXPECT_EQ(stored(id)->status, 0);
  }
  // Cancel ends the entry without a write.
  button(onlyCard(*s), QStringLiteral("DuelEnterButton"))->click();
  settle();
  dialog(QStringLiteral("DuelValueDialog"))->findChild<QPushButton*>(QStringLiteral("CancelButton"))->click();
  settle();
  EXPECT_EQ(stored(id)->opponentValues, QStringLiteral(""));

  // The first value of an open duel moves it on without an acceptance.
  button(onlyCard(*s), QStringLiteral("DuelEnterButton"))->click();
  settle();
  answerValue(QStringLiteral("4"));
  EXPECT_EQ(stored(id)->status, 1);

  // Declined: gone from the battle list, and no entry on the section's card.
  const QString other = duel({x}, QStringLiteral("a"), QStringLiteral("b"));
  // The second duel has the same challenge and players as the first, so the id is what shows which
  // of the two remains.
  store().respondToDuel(other, false, QStringLiteral("b"));
  settle();
  // The list is read directly and not through onlyCard, so it has to be rebuilt first.
  s->rebuildNow();
  ASSERT_EQ(s->shownDuels().size(), 1u);
  EXPECT_EQ(s->shownDuels()[0].id, id);
}

}  // namespace
}  // namespace kx
