// The duel picker, the card's controls and texts for each viewer, the
// battle list and the duels of a challenge, and announcing a result.
#include <QToolButton>

#include "duel_fixture.h"
#include "l10n/app_localizations.h"
#include "features/club_challenges/challenge_detail_screen.h"
#include "features/club_challenges/challenge_record_sheet.h"
#include "features/club_challenges/duel_battle_screen.h"
#include "features/club_challenges/duel_section.h"
#include "l10n/stored_text.h"

namespace kx {
namespace {

using namespace clubchallenges;

// Builds a challenge in memory without storing it, which is enough for the picker because it is
// handed its candidates directly. The title is derived from the id, and without `points` the
// display points stay unset.
db::ClubChallenge ch(const QString& id, std::optional<int64_t> points = std::nullopt, int64_t status = 1) {
  db::ClubChallenge c;
  c.id = id;
  c.title = QStringLiteral("T ") + id;
  c.displayPoints = points;
  c.status = status;
  return c;
}

// Builds a duel row in memory for the list rules. `created` is a small ordinal scaled up to a
// timestamp, so 50 is later than 40. The challenge id is the fixed text "x", not the fixture's
// member x, because the order under test does not depend on it.
db::ClubChallengeDuel duelRow(const QString& id, const QString& a, const QString& b, int64_t status, int64_t created) {
  db::ClubChallengeDuel d;
  d.id = id;
  d.challengeId = QStringLiteral("x");
  d.challengerId = a;
  d.opponentId = b;
  d.status = status;
  d.createdAt = Timestamp::utc(created * 1000000);
  return d;
}

// Gives every test three players without friendships and two challenges. In the challenge sheet x
// is row 0 and y is row 1, which the tests that answer the sheet with {1} rely on when they expect
// y.
struct DuelViewsTest : test::DuelFixture {
  QString x, y;
  void SetUp() override {
    DuelFixture::SetUp();
    addPlayer(QStringLiteral("a"), QStringLiteral("Anna"), QStringLiteral("Alt"));
    addPlayer(QStringLiteral("b"), QStringLiteral("Ben"), QStringLiteral("Berg"));
    addPlayer(QStringLiteral("c"), QStringLiteral("Cem"), QStringLiteral("Cox"));
    y = challenge(QStringLiteral("Schießen"));
    x = challenge(QStringLiteral("Weitlegen"));
  }
  // Builds a card from what the database holds at the moment of the call: players, challenges and
  // the duel row are read once and handed over. A test that changes or deletes rows has to do so
  // before calling this if the card is to show it. The duel must exist, since the result of
  // `stored` is dereferenced, and `shared` must outlive the card because the share callback keeps
  // the pointer.
  std::unique_ptr<DuelCard> card(const QString& duelId, std::optional<QString> me, bool canAct,
                                 std::vector<QString>* shared = nullptr) {
    QHash<QString, db::Player> players;
    for (const auto& p : db().selectRows<db::Player>()) players.insert(p.id, p);
    QHash<QString, db::ClubChallenge> challenges;
    for (const auto& c : db().selectRows<db::ClubChallenge>()) challenges.insert(c.id, c);
    auto share = [shared, duelId](const DuelOutcome&) {
      if (shared) shared->push_back(duelId);
    };
    auto w = std::make_unique<DuelCard>(*c, *stored(duelId), me, canAct, players, challenges, share);
    // The card is really shown, so layout and visibility behave as usual, but no window appears on
    // the desktop.
    w->setAttribute(Qt::WA_DontShowOnScreen);
    w->resize(700, 400);
    w->show();
    return w;
  }
  // Names the kinds of control that exist below `w`, in the fixed order of the list here, so
  // expected lists must use the same order. A name appears once however many such buttons there
  // are, and a hidden button counts too, because the search goes by existence and not by
  // visibility.
  static QStringList controls(QWidget* w) {
    QStringList out;
    for (const char* n :
         {"DuelEnterButton", "DuelAcceptButton", "DuelDeclineButton", "DuelDeleteButton", "DuelShareButton"})
      if (w->findChild<QWidget*>(QString::fromLatin1(n))) out << QString::fromLatin1(n);
    return out;
  }
};

TEST_F(DuelViewsTest, PickerKeepsAtMostFiveInCandidateOrder) {
  // Six candidates are one more than the picker lets through, so the sixth row can show the limit.
  // Points are set on the first one alone, which gives the "40 Pkt." label checked below.
  std::vector<db::ClubChallenge> cands;
  for (int i = 0; i < 6; ++i)
    cands.push_back(ch(QString::number(i), i == 0 ? std::optional<int64_t>(40) : std::nullopt));
  // Of the two preselected ids just "4" is among the candidates "0" to "5", hence a count of one.
  DuelChallengePicker p(cands, {QStringLiteral("inactive"), QStringLiteral("4")});
  EXPECT_TRUE(p.rows()[4]->isChecked());
  EXPECT_EQ(p.confirmButton()->text(), QStringLiteral("1 gewählt"));
  // Back at nothing chosen, the button is disabled and its text turns from a count into a prompt.
  p.rows()[4]->setChecked(false);
  EXPECT_FALSE(p.confirmButton()->isEnabled());
  EXPECT_EQ(p.confirmButton()->text(), QStringLiteral("Challenges wählen"));
  EXPECT_TRUE(labelTexts(&p).contains(QStringLiteral("40 Pkt.")));
  // Ticked third, then first: the first comes back first.
  p.rows()[2]->setChecked(true);
  p.rows()[0]->setChecked(true);
  ASSERT_EQ(p.chosen().size(), 2u);
  EXPECT_EQ(p.chosen()[0].id, QStringLiteral("0"));
  // Rows 0 and 2 are already ticked, so these three make five. The remaining unticked row is then
  // locked, while ticked rows stay usable, as otherwise no choice could be taken back.
  for (int i : {1, 3, 4}) p.rows()[size_t(i)]->setChecked(true);
  EXPECT_FALSE(p.rows()[5]->isEnabled());
  EXPECT_TRUE(p.rows()[4]->isEnabled());
  p.rows()[5]->setChecked(true);  // a disabled box cannot be clicked; the limit holds for code too
  EXPECT_EQ(p.chosen().size(), 5u);
  // Going from five to four frees a place and unlocks row 5 again.
  p.rows()[1]->setChecked(false);
  EXPECT_TRUE(p.rows()[5]->isEnabled());

  // A preselected challenge that is not a candidate (an inactive one) is not ticked.
  DuelChallengePicker q(cands, {QStringLiteral("gone")});
  EXPECT_TRUE(q.chosen().empty());
}

TEST_F(DuelViewsTest, BattleListRandomOpponentAndOpponentSheetRules) {
  // The creation times work against the expected order on purpose. The open duel is the oldest of
  // all (1) and still comes first, so status weighs more than date; among the accepted ones 40
  // comes before 20, newest first; the finished one comes last despite its 50. The declined duel
  // and the one between b and c have the latest times and are left out altogether.
  const std::vector<db::ClubChallengeDuel> all = {
      duelRow(QStringLiteral("done"), QStringLiteral("me"), QStringLiteral("b"), 3, 50),
      duelRow(QStringLiteral("acc-new"), QStringLiteral("b"), QStringLiteral("me"), 1, 40),
      duelRow(QStringLiteral("declined"), QStringLiteral("me"), QStringLiteral("b"), 2, 60),
      duelRow(QStringLiteral("others"), QStringLiteral("b"), QStringLiteral("c"), 0, 70),
      duelRow(QStringLiteral("acc-old"), QStringLiteral("me"), QStringLiteral("c"), 1, 20),
      duelRow(QStringLiteral("open-old"), QStringLiteral("c"), QStringLiteral("me"), 0, 1)};
  QStringList order;
  for (const auto& d : viewerDuels(all, QStringLiteral("me"))) order << d.id;
  EXPECT_EQ(order, (QStringList{QStringLiteral("open-old"), QStringLiteral("acc-new"), QStringLiteral("acc-old"),
                                QStringLiteral("done")}));

  // The first name equals the id, so a list sorted by name can be checked by its ids.
  auto player = [](const char* id, bool active, bool guest) {
    db::Player p;
    p.id = QString::fromLatin1(id);
    p.firstName = p.id;
    p.active = active;
    p.isGuest = guest;
    return p;
  };
  // Zed stands before Abe here, so the sorted sheet below cannot come out right just by keeping
  // the input order.
  const std::vector<db::Player> players = {player("me", true, false), player("Zed", true, false),
                                           player("off", false, false), player("guest", true, true),
                                           player("Abe", true, false)};
  QSet<QString> drawn;
  // Forty seeds are used so that each possible opponent turns up at least once. Comparing the
  // whole set then proves both directions: the guest can be drawn, while the member himself and
  // the inactive player are not.
  for (uint32_t seed = 0; seed < 40; ++seed) {
    RandomSource rng(seed);
    drawn.insert(randomDuelOpponent(players, QStringLiteral("me"), rng)->id);
  }
  EXPECT_EQ(drawn, (QSet<QString>{QStringLiteral("Zed"), QStringLiteral("guest"), QStringLiteral("Abe")}));
  RandomSource rng(1);
  // With nobody but the member himself and an inactive player there is no one to draw, and the
  // result is empty instead of a fallback.
  EXPECT_FALSE(randomDuelOpponent({player("me", true, false), player("off", false, false)}, QStringLiteral("me"), rng));
  QStringList sheet;
  // The sheet for choosing by hand is stricter than the random draw: the guest, who could be drawn
  // above, is missing here.
  for (const auto& p : duelOpponentCandidates(players, QStringLiteral("me"))) sheet << p.id;
  EXPECT_EQ(sheet, (QStringList{QStringLiteral("Abe"), QStringLiteral("Zed")}));
}

TEST_F(DuelViewsTest, CardControlsFollowTheViewerAndTheRight) {
  // Player a is the challenger and b the opponent; both the stored roles and `canAct` decide which
  // buttons the cases below expect.
  const QString open = duel({x, y}, QStringLiteral("a"), QStringLiteral("b"));
  struct Case {
    std::optional<QString> me;
    bool canAct;
    QStringList expected;
  };
  // The opponent may answer, the challenger may withdraw, and both may enter values while the duel
  // is still open. Without the right to act, as a third player or without a player, no control is
  // built at all.
  const Case cases[] = {
      {QStringLiteral("b"), true, {"DuelEnterButton", "DuelAcceptButton", "DuelDeclineButton"}},
      {QStringLiteral("a"), true, {"DuelEnterButton", "DuelDeleteButton"}},
      {QStringLiteral("a"), false, {}},
      {QStringLiteral("b"), false, {}},
      {QStringLiteral("c"), true, {}},
      {std::nullopt, true, {}},
  };
  for (const auto& k : cases) {
    auto w = card(open, k.me, k.canAct);
    EXPECT_EQ(controls(w.get()), k.expected) << k.me.value_or(QStringLiteral("-")).toStdString() << k.canAct;
    // There is one entry button per challenge, so the two challenges x and y give two of them for
    // a participant who may act. `controls` alone would not notice a missing second one.
    EXPECT_EQ(w->findChildren<QPushButton*>(QStringLiteral("DuelEnterButton")).size(), k.expected.isEmpty() ? 0 : 2);
    // The same texts for every viewer.
    EXPECT_TRUE(labelTexts(w.get(), QStringLiteral("DuelFooterText")).contains(QStringLiteral("Anfrage offen")) ||
                k.me == QStringLiteral("b"));
  }
  // Declining, accepting or withdrawing an already answered duel is shown, not passed on.
  store().respondToDuel(open, true, QStringLiteral("b"));
  // The buttons act as the member signed in, so b has to be signed in here; otherwise the refusal
  // below could come from the wrong member instead of the answered duel.
  signInMember(QStringLiteral("b"));
  auto w = card(open, QStringLiteral("b"), true);  // built from the row as it was loaded
  // Puts the status back to 0 in a copy while the stored row is at 1. The card therefore still
  // offers the decline button, as a screen would that has not yet heard of the answer.
  auto stale = *stored(open);
  stale.status = 0;
  QHash<QString, db::Player> players;
  DuelCard old(*c, stale, QStringLiteral("b"), true, players, {}, {});
  old.setAttribute(Qt::WA_DontShowOnScreen);
  old.show();
  button(&old, QStringLiteral("DuelDeclineButton"))->click();
  settle();
  // The stored answer stands, and the store's refusal ends up as one recorded error instead of
  // leaving the click handler.
  EXPECT_EQ(stored(open)->status, 1);
  ASSERT_EQ(recordedErrors().size(), 1);
  EXPECT_TRUE(recordedErrors()[0].contains(QStringLiteral("duel_not_pending")));
}

TEST_F(DuelViewsTest, CardButtonsActAsTheMemberSignedInNow) {
  // Each card was drawn for the opponent b or the challenger a; then `member` signed in.
  const struct {
    const char* drawnFor;
    const char* button;
    const char* member;
    std::optional<int64_t> status;  // none: the duel is gone
  } cases[] = {
      {"b", "DuelAcceptButton", "b", 1},
      {"b", "DuelAcceptButton", "c", 0},
      {"a", "DuelDeleteButton", "a", std::nullopt},
      {"a", "DuelDeleteButton", "b", 0},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(std::string(k.button) + " as " + k.member);
    // Each case gets a duel of its own, because an accepted or deleted one could not serve the
    // next case.
    const QString id = duel({x, y}, QStringLiteral("a"), QStringLiteral("b"));
    auto w = card(id, QString::fromLatin1(k.drawnFor), true);
    // Signing in after the card was built separates the member it was drawn for from the member
    // who clicks. In the second case the card shows b's accept button, but the click counts as c's
    // and is refused.
    signInMember(QString::fromLatin1(k.member));
    auto* b = w->findChild<QAbstractButton*>(QString::fromLatin1(k.button));
    ASSERT_TRUE(b);
    b->click();
    settle();
    const auto row = stored(id);
    // A deleted row becomes an empty optional, so one comparison covers both a changed status and
    // a duel that is gone.
    EXPECT_EQ(row ? std::optional<int64_t>(row->status) : std::nullopt, k.status);
  }
}

TEST_F(DuelViewsTest, CardReadsOlderRowsDrawsAndUnknownPlayers) {
  // An older row with only the single value: shown, and no entry for that side.
  db::ClubChallengeDuelsCompanion d;
  // The row is inserted directly, because the store's own calls record values per challenge and
  // would not leave a row with just the single `challengerValue`.
  d.id = QStringLiteral("old");
  d.organizationId = org;
  d.challengeId = x;
  d.challengerId = QStringLiteral("a");
  d.opponentId = QStringLiteral("ghost");
  d.challengerValue = std::optional<double>(7.5);
  d.createdAt = clock->nowUtc();
  d.updatedAt = clock->nowUtc();
  // Lets the row name the opponent "ghost", who has no player row. The setting stays off for the
  // rest of the test, which also deletes player b while duels still refer to him.
  db().execute(QStringLiteral("PRAGMA foreign_keys = OFF"));
  db().insert(d);
  {
    auto w = card(QStringLiteral("old"), QStringLiteral("a"), true);
    // The missing side is shown as a dash. Since a already has a value there is nothing left for
    // him to enter, and with one value there is no comparison, so his points stay at 0.
    EXPECT_EQ(labelTexts(w.get(), QStringLiteral("DuelValues")), QStringList{QStringLiteral("7.5  :  –")});
    EXPECT_FALSE(button(w.get(), QStringLiteral("DuelEnterButton")));
    EXPECT_EQ(labelTexts(w.get(), QStringLiteral("DuelOpponentName")), QStringList{QStringLiteral("—")});
    EXPECT_EQ(labelTexts(w.get(), QStringLiteral("DuelChallengerPoints")), QStringList{QStringLiteral("0")});
  }
  // A draw: the handshake text, no clash, no announcement.
  const QString draw = duel({x, y}, QStringLiteral("a"), QStringLiteral("b"));
  // Player a takes x with 5 to 4 and b takes y with 2 to 1, so the two challenges cancel out. The
  // duel counts as complete with the fourth value, which is why the result of the last call is
  // asserted.
  store().recordDuelChallengeValue(x, draw, QStringLiteral("a"), 5);
  store().recordDuelChallengeValue(x, draw, QStringLiteral("b"), 4);
  store().recordDuelChallengeValue(y, draw, QStringLiteral("a"), 1);
  ASSERT_TRUE(store().recordDuelChallengeValue(y, draw, QStringLiteral("b"), 2)->complete);
  settle();
  std::vector<QString> shared;
  auto w = card(draw, QStringLiteral("a"), true, &shared);
  EXPECT_EQ(labelTexts(w.get(), QStringLiteral("DuelBannerText")), QStringList{QStringLiteral("Unentschieden")});
  EXPECT_FALSE(button(w.get(), QStringLiteral("DuelReplayButton")));
  EXPECT_FALSE(button(w.get(), QStringLiteral("DuelShareButton")));
  // Called directly, because a draw has no replay button to click; the method itself has to
  // decline to start the animation.
  w->playClash(w->outcome());
  EXPECT_FALSE(w->window()->findChild<QWidget*>(QStringLiteral("DuelClashOverlay")));
  // A won duel of a player no longer listed: no clash either.
  const QString won = duel({x}, QStringLiteral("a"), QStringLiteral("b"));
  store().recordDuelChallengeValue(x, won, QStringLiteral("a"), 9);
  store().recordDuelChallengeValue(x, won, QStringLiteral("b"), 2);
  // The player is deleted before the card is built, so the card's player table no longer contains
  // b although a has won 9 to 2.
  db().execute(QStringLiteral("DELETE FROM players WHERE id = 'b'"));
  auto v = card(won, QStringLiteral("a"), true);
  v->playClash(v->outcome());
  EXPECT_FALSE(v->window()->findChild<QWidget*>(QStringLiteral("DuelClashOverlay")));
  // A declined duel: no entry, the declined footer.
  const QString no = duel({x}, QStringLiteral("a"), QStringLiteral("c"));
  store().respondToDuel(no, false, QStringLiteral("c"));
  // The card is drawn for the opponent c with the right to act, so the empty list of controls
  // comes from the declined status alone.
  auto n = card(no, QStringLiteral("c"), true);
  EXPECT_TRUE(controls(n.get()).isEmpty());
  EXPECT_EQ(labelTexts(n.get(), QStringLiteral("DuelFooterText")),
            QStringList{QStringLiteral("Herausforderung abgelehnt")});
}

TEST_F(DuelViewsTest, BattleScreenRefusalsAndTheReadOnlyMember) {
  signInMember(QStringLiteral("a"), 1);
  {
    // The screen lives in its own block, so it is gone before the same member signs in again with
    // more rights.
    auto s = openScreen<ChallengeBattleScreen>(QSize(800, 540));
    EXPECT_FALSE(s->offersChallenge());
    EXPECT_FALSE(button(s.get(), QStringLiteral("BattleChallengeButton")));
  }
  signInMember(QStringLiteral("a"));
  auto s = openScreen<ChallengeBattleScreen>(QSize(800, 540));
  EXPECT_TRUE(labelTexts(s.get(), QStringLiteral("BattleEmpty"))
                  .contains(QStringLiteral("Noch keine Duelle. Fordere jemanden heraus!")));
  // Without friends: told at once, before any challenge is picked for nobody.
  auto friends = providers::clubChallengeProviders(*c).myFriendIdsProvider();
  // The list of friends loads asynchronously. Clicking earlier would test a list that is still
  // unknown instead of one known to be empty.
  ASSERT_TRUE(test::waitUntil([&] { return friends->value().data.has_value(); }));
  button(s.get(), QStringLiteral("BattleChallengeButton"))->click();
  settle();
  EXPECT_FALSE(dialog(QStringLiteral("DuelChallengeSheet")));
  EXPECT_EQ(snack(s.get()), QStringLiteral("Du hast noch keine Freunde zum Herausfordern."));
  // Nobody else active: the random duel says so first as well.
  db().execute(QStringLiteral("UPDATE players SET active = 0 WHERE id IN ('b', 'c')"));
  settle();
  button(s.get(), QStringLiteral("BattleRandomButton"))->click();
  settle();
  EXPECT_FALSE(dialog(QStringLiteral("DuelChallengeSheet")));
  EXPECT_EQ(snack(s.get()), QStringLiteral("Kein Gegner verfügbar."));
  db().execute(QStringLiteral("UPDATE players SET active = 1 WHERE id = 'b'"));
  // Random: a duel against the only other active player.
  db().execute(QStringLiteral("UPDATE players SET active = 0 WHERE id = 'c'"));
  settle();
  // The seed is fixed for repeatability; as b is the one opponent left, any seed would lead to
  // him.
  s->setRandomSource(std::make_shared<RandomSource>(3));
  button(s.get(), QStringLiteral("BattleRandomButton"))->click();
  settle();
  // Row 1 of the sheet is y, which the stored duel is compared with below.
  answerChallengeSheet({1});
  auto duels = db().selectRows<db::ClubChallengeDuel>();
  ASSERT_EQ(duels.size(), 1u);
  EXPECT_EQ(duels[0].opponentId, QStringLiteral("b"));
  EXPECT_EQ(duels[0].challengeId, y);
  // No active challenge left.
  store().setStatus(x, 2);
  store().setStatus(y, 2);
  settle();
  s->startBattle(true);
  settle();
  EXPECT_FALSE(AppDialog::current());
  EXPECT_EQ(snack(s.get()), QStringLiteral("Keine aktive Challenge verfügbar."));
}

TEST_F(DuelViewsTest, AFailedCreateIsShownNotPassedOn) {
  signInMember(QStringLiteral("a"));
  befriend(QStringLiteral("a"), QStringLiteral("b"));
  auto s = openScreen<ChallengeBattleScreen>(QSize(800, 540));
  // The friendship has to reach the screen before the click, otherwise the message about missing
  // friends would end the attempt before the picker is asked.
  awaitFriends(1);
  // The friend picked was removed meanwhile: the store refuses the duel.
  kit::pickers().pickPlayer = [&](QWidget*, providers::ProviderContainer&, const QString&,
                                  std::function<bool(const db::Player&)>,
                                  std::function<void(std::optional<db::Player>)> done) {
    auto b = db().byId<db::Player>(QStringLiteral("b"));
    b->id = QStringLiteral("gone");
    done(b);
  };
  button(s.get(), QStringLiteral("BattleChallengeButton"))->click();
  settle();
  answerChallengeSheet({0});
  // A refused duel must leave nothing half done: no row, no message to the opponent, no success
  // text, and the cause recorded exactly once.
  EXPECT_TRUE(db().selectRows<db::ClubChallengeDuel>().empty());
  EXPECT_TRUE(messages(db::MessageKind::duelStarted).empty());
  EXPECT_NE(snack(s.get()), QStringLiteral("Herausforderung gesendet"));
  EXPECT_EQ(recordedErrors().size(), 1);
}

TEST_F(DuelViewsTest, SectionListsTheDuelsWhoseFirstChallengeItIs) {
  addPlayer(QStringLiteral("g"), QStringLiteral("Gast"), QStringLiteral("G"), true);
  // All three duels contain x, but the second has y in first place. The section for x therefore
  // shows two cards, and the declined duel is one of them.
  const QString first = duel({x, y}, QStringLiteral("b"), QStringLiteral("c"));
  duel({y, x}, QStringLiteral("a"), QStringLiteral("b"));
  const QString declined = duel({x}, QStringLiteral("c"), QStringLiteral("b"));
  store().respondToDuel(declined, false, QStringLiteral("b"));
  settle();
  const auto challenge = *db().byId<db::ClubChallenge>(x);
  signInMember(QStringLiteral("a"), 1);
  {
    auto s = openScreen<ChallengeDuelsSection>(QSize(700, 900), challenge);
    EXPECT_FALSE(s->offersChallenge());
    ASSERT_EQ(s->cards().size(), 2u);
    QSet<QString> ids;
    for (auto* card : s->cards()) {
      ids.insert(card->duel().id);
      // Player a takes part in neither of these duels and is signed in at the read level, so the
      // cards carry no buttons.
      EXPECT_TRUE(controls(card).isEmpty());
    }
    EXPECT_EQ(ids, (QSet<QString>{first, declined}));
  }
  signInMember(QStringLiteral("a"));
  auto s = openScreen<ChallengeDuelsSection>(QSize(700, 900), challenge);
  ASSERT_TRUE(s->offersChallenge());
  button(s.get(), QStringLiteral("SectionChallengeButton"))->click();
  settle();
  auto* sheet = dialog(QStringLiteral("DuelOpponentSheet"));
  ASSERT_TRUE(sheet);
  QStringList names;
  for (auto* row : sheet->findChildren<QPushButton*>(QStringLiteral("DuelOpponentRow"))) names << row->accessibleName();
  // The signed-in member a and the guest are left out of the opponents; the other two come in
  // order of name.
  EXPECT_EQ(names, (QStringList{QStringLiteral("Ben Berg"), QStringLiteral("Cem Cox")}));
  sheet->findChildren<QPushButton*>(QStringLiteral("DuelOpponentRow"))[1]->click();
  settle();
  auto* picker = dialog(QStringLiteral("DuelChallengeSheet"))->findChild<DuelChallengePicker*>();
  // The sheet opened from the section starts with that section's challenge already ticked.
  ASSERT_EQ(picker->chosen().size(), 1u);
  EXPECT_EQ(picker->chosen()[0].id, x);
  // Unticked and another chosen: the duel belongs to that challenge.
  answerChallengeSheet({1});
  // Limited to duels from a to c, because the three created at the start are in the same table.
  const auto made = db().selectRows<db::ClubChallengeDuel>(QStringLiteral("challenger_id = 'a' AND opponent_id = 'c'"));
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0].challengeId, y);
  const auto notices = messages(db::MessageKind::duelStarted);
  ASSERT_EQ(notices.size(), 1u);
  // The message is stored in a form that is put into words when read, here in German. It names the
  // challenge actually chosen, not the one whose section was open.
  EXPECT_EQ(shownText(notices[0].body, Language::de), QStringLiteral("Anna Alt fordert dich heraus: Schießen"));
  // The new duel has y as its first challenge, so the section for x still counts two cards.
  s->rebuildNow();
  EXPECT_EQ(s->cards().size(), 2u);
}

TEST_F(DuelViewsTest, TheDetailPageHoldsTheSection) {
  signInMember(QStringLiteral("a"));
  // The page takes the id of the challenge, whereas the section on its own is opened with the
  // loaded row.
  auto s = openScreen<ChallengeDetailScreen>(QSize(1100, 720), x);
  ASSERT_TRUE(s->findChild<ChallengeDuelsSection*>());
  EXPECT_TRUE(labelTexts(s.get()).contains(QStringLiteral("Duelle (1 gegen 1)")));
}

TEST_F(DuelViewsTest, SharingSendsNothingWithoutAWinnerOrRecipients) {
  const QString open = duel({x}, QStringLiteral("a"), QStringLiteral("b"));
  auto w = card(open, QStringLiteral("a"), true);
  // A default outcome has no winner, so sharing has to return before any recipient sheet opens.
  DuelOutcome none;
  shareDuelResult(w.get(), *c, *stored(open), none);
  settle();
  EXPECT_FALSE(AppDialog::current());
  // Only an empty group ticked: the button works, nothing is sent, no confirmation.
  addGroup(QStringLiteral("empty"), QStringLiteral("Leer"), {});
  store().recordDuelChallengeValue(x, open, QStringLiteral("a"), 3);
  // The second value completes the duel 3 to 1 for a; the returned outcome has a winner, and the
  // same call now gets as far as the sheet.
  const auto outcome = *store().recordDuelChallengeValue(x, open, QStringLiteral("b"), 1);
  settle();
  shareDuelResult(w.get(), *c, *stored(open), outcome);
  settle();
  auto* picker = dialog(QStringLiteral("DuelRecipientsSheet"))->findChild<DuelRecipientsPicker*>();
  picker->groupRows()[0]->setChecked(true);
  // The button follows the ticked rows and not the number of people behind them, so an empty group
  // enables it. That nobody is left to write to shows after the click.
  EXPECT_TRUE(picker->confirmButton()->isEnabled());
  picker->confirmButton()->click();
  settle();
  EXPECT_TRUE(messages(db::MessageKind::duelResult).empty());
  EXPECT_TRUE(snack(w.get()).isEmpty());
}

// The first name contains "%2" on purpose. If the names and points were filled in one after the
// other, that text would be taken for a placeholder and replaced by a later value; it has to come
// through unchanged in both languages.
TEST_F(DuelViewsTest, ResultBodyInEachLanguage) {
  struct Case {
    Language lang;
    const char* body;
  };
  const Case cases[] = {
      {Language::en,
       "🥊 A %2 beats B 13:7 on points! 💥 POW! 💨 The dust settles – one stands, one is flat out. 🏆"},
      {Language::fr,
       "🥊 A %2 bat B 13:7 aux points ! 💥 POW ! 💨 La poussière retombe – l'un debout, l'autre à terre. 🏆"},
  };
  for (const auto& k : cases)
    EXPECT_EQ(shownText(duelResultBody(QStringLiteral("A %2"), QStringLiteral("B"), 13, 7), k.lang),
              QString::fromUtf8(k.body));
}

}  // namespace
}  // namespace kx
