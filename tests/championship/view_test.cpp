// The championship view, the result dialog, the group stage and the
// knock-out stage on a real database.
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

#include "champ_fixture.h"
#include "support/test_outputs.h"
#include "core/db/read_only_guard.h"
#include "core/db/tables/player_guardians.h"
#include "core/db/tables/venue_lanes.h"
#include "core/db/tables/venues.h"
#include "features/championship/bracket_view.h"
#include "features/championship/championship_view.h"
#include "features/championship/group_stage_view.h"
#include "shared/widgets/platform_layers.h"
#include "shared/widgets/scale_pop.h"
#include "features/championship/match_result_dialog.h"
#include "shared/widgets/match_tile.h"
#include "shared/widgets/score_picker.h"
#include "shared/widgets/scroll_strip.h"
#include "shared/widgets/widget_helpers.h"
#include "support/layout_checks.h"

namespace kx::test {
using namespace kx::championship;

namespace {
MatchResultDialog* openDialog(QWidget* host, providers::ProviderContainer& c, const db::TournamentMatch& m,
                              bool manage = true) {
  MatchResultDialog::show(host, c, m, QStringLiteral("A"), QStringLiteral("B"), manage);
  drainEvents(10);
  auto* d = AppDialog::current();
  return d ? d->findChild<MatchResultDialog*>() : nullptr;
}
}  // namespace

using ChampionshipDialogTest = ChampFixture;

TEST_F(ChampionshipDialogTest, ScoresValidatedAndStoredWithTheRightWinner) {
  makeChampionship(12);
  signIn(1);
  QWidget host;
  host.resize(1100, 720);
  const auto g = phase(0);
  const QString rule = QStringLiteral("Ein Spieler muss 13 Punkte erreichen und mehr als der Gegner.");
  struct Case {
    std::vector<std::pair<int, int>> picks;  // side, value, in order
    QString error;
  } refused[] = {{{{0, 13}, {1, 13}}, rule},
                 {{{0, 12}, {1, 10}}, rule},
                 {{{0, 14}, {1, 12}}, rule},
                 {{{0, 13}}, QStringLiteral("Pflichtfeld")}};
  for (const auto& c : refused) {
    auto* d = openDialog(&host, *this->c, g[0]);
    ASSERT_TRUE(d);
    for (const auto& [side, value] : c.picks) d->pick(side, value);
    d->save();
    settle();
    EXPECT_EQ(d->error(), c.error);
    d->close();
    settle();
  }
  EXPECT_FALSE(champ().getMatches(tid)[0].winnerId);
  // In a low window the refusal stands in view, and a changed score takes it away.
  {
    QWidget low;
    low.resize(800, 540);
    low.show();
    auto* d = openDialog(&low, *this->c, g[0]);
    ASSERT_TRUE(d);
    d->pick(0, 13);
    d->pick(1, 13);
    settle();
    d->save();
    settle();
    auto* shown = d->findChild<QLabel*>(QStringLiteral("resultError"));
    ASSERT_TRUE(shown);
    EXPECT_TRUE(shown->isVisible());
    QWidget* window = shown->window();
    const QRect at(shown->mapTo(window, QPoint()), shown->size());
    EXPECT_TRUE(window->rect().contains(at))
        << at.y() << "+" << at.height() << " in a window " << window->height() << " high";
    kx::testing::saveScreenshot(window, QStringLiteral("MatchResultDialog_refused_800"), false);
    d->pick(1, 9);
    settle();
    EXPECT_TRUE(d->error().isEmpty());
    EXPECT_FALSE(shown->isVisible());
    d->close();
    settle();
  }
  // 13:7 for A, 7:13 for B.
  auto* d = openDialog(&host, *c, g[0]);
  d->pick(1, 7);  // A becomes 13
  EXPECT_EQ(d->scoreA(), 13);
  d->save();
  settle();
  d = openDialog(&host, *c, g[1]);
  d->pick(0, 7);
  d->pick(1, 13);
  d->save();
  settle();
  const auto after = phase(0);
  EXPECT_EQ(after[0].winnerId, after[0].playerAId);
  EXPECT_EQ(after[1].winnerId, after[1].playerBId);
  EXPECT_EQ(AppDialog::current(), nullptr);
}

// Every score button and "Speichern" lie inside what the dialog shows, from
// the smallest window up: a 10 must be enterable.
TEST_F(ChampionshipDialogTest, EveryScoreButtonAndSaveFitTheDialog) {
  makeChampionship(12);
  signIn(1);
  const auto g = phase(0);
  for (QSize size : {QSize(800, 540), QSize(1100, 720), QSize(1280, 800)}) {
    SCOPED_TRACE(size.width());
    QWidget host;
    host.setAttribute(Qt::WA_DontShowOnScreen);
    host.resize(size);
    host.show();
    auto* d = openDialog(&host, *c, g[0]);
    ASSERT_TRUE(d);
    settle();
    auto* picker = d->findChild<ScorePicker*>();
    auto* scroll = d->findChild<QScrollArea*>();
    ASSERT_TRUE(picker && scroll);
    // Inside the viewport and on the dialog's surface, which cuts what sticks out.
    QWidget* surface = AppDialog::current()->surface();
    for (QWidget* frame : {scroll->viewport(), surface})
      for (int side : {0, 1})
        for (int n = 0; n < picker->buttonCount(); ++n) {
          const QRect r = picker->buttonRect(side, n).translated(picker->mapTo(frame, QPoint()));
          EXPECT_GE(r.left(), 0) << side << "/" << n;
          EXPECT_LE(r.right(), frame->width() - 1) << side << "/" << n;
        }
    auto* save = d->findChild<QPushButton*>(QStringLiteral("saveResult"));
    ASSERT_TRUE(save);
    EXPECT_TRUE(save->isVisible());
    const QStringList faults = layoutFaults(AppDialog::current());
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    d->close();
    settle();
  }
}

TEST_F(ChampionshipDialogTest, PointsToWinElevenAndPickingRules) {
  makeChampionship(12, false, false, 11);
  signIn(1);
  // Another tournament chosen in the header does not lend the match its points to win.
  const QString other =
      tp().tournamentsRepositoryProvider().createAndDraw(QStringLiteral("Andere"), org, players, Timestamp::utc(0), 1);
  db::TournamentsCompanion u;
  u.pointsToWin = std::optional<int64_t>(9);
  db().update(u, QStringLiteral("id = ?"), {other});
  tp().tournamentsRepositoryProvider().setStatus(other, 2);
  c->selectedTournamentControllerProvider().select(other);
  settle();
  const auto chosen = tp().activeTournamentProvider()->value().valueOr(std::nullopt);
  ASSERT_TRUE(chosen && chosen->id == other);
  QWidget host;
  auto* d = openDialog(&host, *c, phase(0)[0]);
  EXPECT_EQ(d->pointsToWin(), 11);
  d->pick(0, 11);  // the target leaves the other side unset
  EXPECT_FALSE(d->scoreB());
  d->pick(1, 5);
  d->save();
  settle();
  EXPECT_EQ(phase(0)[0].scoreA, 11);
  d = openDialog(&host, *c, phase(0)[1]);
  d->pick(0, 5);
  EXPECT_EQ(d->scoreB(), 11);
  d->pick(1, 3);  // a set side is never changed by the other
  EXPECT_EQ(d->scoreA(), 5);
}

TEST_F(ChampionshipDialogTest, SwapLanesAndReadOnlyForParticipants) {
  makeChampionship(12);
  // A venue with two lanes, one switched off and stored on the match.
  db::VenuesCompanion v;
  v.id = QStringLiteral("v1");
  v.organizationId = org;
  v.name = QStringLiteral("Platz");
  v.createdAt = Timestamp::utc(0);
  v.updatedAt = Timestamp::utc(0);
  db().insert(v);
  for (auto [id, active] : {std::pair{"L1", true}, std::pair{"L2", false}}) {
    db::VenueLanesCompanion l;
    l.id = QString::fromLatin1(id);
    l.organizationId = org;
    l.venueId = QStringLiteral("v1");
    l.label = QString::fromLatin1(id);
    l.active = active;
    l.sortOrder = int64_t(0);
    l.createdAt = Timestamp::utc(0);
    l.updatedAt = Timestamp::utc(0);
    db().insert(l);
  }
  db::TournamentsCompanion tu;
  tu.venueId = std::optional<QString>(QStringLiteral("v1"));
  db().update(tu, QStringLiteral("id = ?"), {tid});
  const auto m = phase(0)[0];
  champ().recordMatchResult(std::nullopt, m.id, 13, 5, QString("L2"));
  signIn(1);
  QWidget host;
  host.resize(1100, 720);
  auto* d = openDialog(&host, *c, phase(0)[0]);
  settle();
  d->swapSides();
  settle();
  EXPECT_EQ(d->scoreA(), 5);
  EXPECT_EQ(d->scoreB(), 13);
  EXPECT_EQ(d->nameA(), QStringLiteral("B"));
  auto stored = phase(0)[0];
  EXPECT_EQ(stored.scoreA, 5);
  EXPECT_EQ(stored.winnerId, m.playerAId);  // the winner stays the same player
  // "Keine Bahn" clears the stored lane.
  d->setLane(std::nullopt);
  d->save();
  settle();
  EXPECT_FALSE(phase(0)[0].laneId);
  // A participant sees his decided match read-only and cannot change it.
  signIn(0, m.playerAId);
  d = openDialog(&host, *c, phase(0)[0], false);
  ASSERT_TRUE(d);
  EXPECT_TRUE(d->readOnly());
  EXPECT_EQ(d->findChild<QPushButton*>("saveResult"), nullptr);
  EXPECT_EQ(d->findChild<QPushButton*>("deleteResult"), nullptr);
  // And the store refuses him too.
  EXPECT_THROW(champ().recordMatchResult(m.playerAId, m.id, 13, 2), StateError);
  EXPECT_THROW(champ().deleteMatchResult(m.id), StateError);
  // His own open match he may enter.
  const auto open = phase(0);
  for (const auto& o : open)
    if (!o.winnerId && (o.playerAId == m.playerAId || o.playerBId == m.playerAId)) {
      champ().recordMatchResult(m.playerAId, o.id, 13, 4);
      break;
    }
}

TEST_F(ChampionshipDialogTest, KeysOnlyWhileIdleAndCorrectionAsksFirst) {
  makeChampionship(12);
  signIn(1);
  decide(0);
  champ().advanceToNextRound(tid);
  QWidget host;
  host.resize(1100, 720);
  auto* d = openDialog(&host, *c, phase(0)[0]);
  d->pick(1, 9);
  QTest::keyClick(d, Qt::Key_Return);
  settle();
  // A correction while the quarter-finals exist asks first; cancelling stores nothing.
  EXPECT_TRUE(answer("CancelButton"));
  EXPECT_EQ(phase(0)[0].scoreB, 5);
  EXPECT_FALSE(phase(2).empty());
  d->save();
  EXPECT_TRUE(answer("ConfirmButton"));
  EXPECT_EQ(phase(0)[0].scoreB, 9);
  EXPECT_TRUE(phase(2).empty());
  // Escape closes an idle dialog.
  d = openDialog(&host, *c, phase(0)[1]);
  QTest::keyClick(d, Qt::Key_Escape);
  settle();
  EXPECT_EQ(AppDialog::current(), nullptr);
}

// The store judges every write by the session in force at that moment: a
// session switch (or a ward chosen) followed at once by a write, before any
// provider has followed the switch on the event loop.
TEST_F(ChampionshipDialogTest, StoreJudgesEachWriteByTheSessionInForce) {
  makeChampionship(12);
  const QString a = *phase(0)[0].playerAId;
  QSet<QString> withA{a};
  for (const auto& m : phase(0))
    if (m.playerAId == a || m.playerBId == a) withA << *m.playerAId << *m.playerBId;
  QStringList outside;  // players who meet A nowhere
  for (const auto& p : players)
    if (!withA.contains(p)) outside << p;
  ASSERT_GE(outside.size(), 2);
  const QString guardian = outside[0], other = outside[1];
  db::PlayerGuardiansCompanion link;
  link.id = QStringLiteral("g1");
  link.organizationId = org;
  link.guardianPlayerId = guardian;
  link.childPlayerId = a;
  link.createdAt = Timestamp::utc(0);
  link.updatedAt = Timestamp::utc(0);
  db().insert(link);
  auto user = [&](int role, std::optional<QString> player) {
    db::User u;
    u.id = QStringLiteral("u-%1-%2").arg(role).arg(player.value_or(QStringLiteral("x")));
    u.username = u.id;
    u.role = role;
    u.playerId = player;
    u.organizationId = org;
    return u;
  };
  const std::optional<QString> none;
  const struct {
    const char* name;
    db::User before;
    std::optional<QString> actingBefore;
    db::User after;
    std::optional<QString> actingAfter;  // the choice in force at the write
    bool written;
  } cases[] = {
      {"admin, then a member of neither side", user(1, none), none, user(0, other), none, false},
      {"a member of neither side, then an admin", user(0, other), none, user(1, none), none, true},
      {"guardian acting for A, then another member (choice left over)", user(0, guardian), a, user(0, other), a, false},
      {"guardian, then acting for A", user(0, guardian), none, user(0, guardian), a, true},
  };
  for (const auto& k : cases) {
    std::optional<db::TournamentMatch> open;
    for (const auto& m : phase(0))
      if (!m.winnerId && (m.playerAId == a || m.playerBId == a)) open = m;
    ASSERT_TRUE(open) << k.name;
    session->setUser(k.before);
    c->activePlayerOverrideProvider().set(k.actingBefore);
    settle();
    session->setUser(k.after);
    c->activePlayerOverrideProvider().set(k.actingAfter);
    bool wrote = true;
    try {
      champ().recordMatchResult(std::nullopt, open->id, 13, 7);
    } catch (const StateError& e) {
      wrote = false;
      EXPECT_EQ(e.code(), QStringLiteral("permission_denied")) << k.name;
    }
    EXPECT_EQ(wrote, k.written) << k.name;
    EXPECT_EQ(db().byId<db::TournamentMatch>(open->id)->winnerId.has_value(), k.written) << k.name;
  }
}

using ChampionshipViewTest = ChampFixture;

TEST_F(ChampionshipViewTest, WholeChampionshipWithManualPairing) {
  makeChampionship(12, true);
  signIn(2);
  auto view = show(std::make_unique<ChampionshipView>(*c, tid));
  EXPECT_EQ(view->currentStage(), Stage::group);
  EXPECT_EQ(view->advanceBar(), nullptr);
  // Every group result through the dialog.
  for (const auto& m : phase(0)) {
    auto* d = openDialog(view.get(), *c, m);
    d->pick(1, 4);
    d->save();
    settle();
  }
  ASSERT_TRUE(view->advanceBar());
  EXPECT_EQ(child(view->advanceBar(), "advanceAction")->text(), QStringLiteral("Verlosung starten"));
  view->runAdvance();
  settle();
  EXPECT_EQ(tournament().roundPhase, 1);
  EXPECT_EQ(view->currentStage(), Stage::quarterfinal);
  // The pairing editor swaps two players of different ties.
  auto* bracket = view->content()->findChild<BracketView*>();
  ASSERT_TRUE(bracket || qobject_cast<BracketView*>(view->content()));
  auto* bv = bracket ? bracket : qobject_cast<BracketView*>(view->content());
  child(bv, "editPairings")->click();
  settle();
  auto* editor = AppDialog::current()->findChild<KnockoutPairingEditor*>();
  ASSERT_TRUE(editor);
  const auto before = pairingsOf(matches(), 2);
  editor->tap(*before[0].playerAId);
  editor->tap(*before[1].playerAId);
  settle();
  const auto afterSwap = pairingsOf(matches(), 2);
  EXPECT_EQ(afterSwap[0].playerAId, before[1].playerAId);
  EXPECT_EQ(afterSwap[1].playerAId, before[0].playerAId);
  EXPECT_TRUE(answer("pairingBack"));
  EXPECT_EQ(child(view->advanceBar(), "advanceAction")->text(), QStringLiteral("Paarungen bekanntgeben"));
  view->runAdvance();
  settle();
  EXPECT_EQ(tournament().roundPhase, 2);
  // Both legs of every tie, then semi-finals and the finals.
  for (int64_t p : {2, 3}) {
    decide(p, 6);
    ASSERT_TRUE(view->advanceBar()) << p;
    view->runAdvance();  // draw
    settle();
    view->runAdvance();  // announce
    settle();
  }
  EXPECT_EQ(view->currentStage(), Stage::finals);
  const auto finals = phase(4);
  ASSERT_EQ(finals.size(), 2u);
  champ().recordMatchResult(std::nullopt, finals[0].id, 13, 8);
  settle();
  EXPECT_FALSE(view->facts().decided);
  decide(5);
  champ().recordMatchResult(std::nullopt, finals[1].id, 13, 8);
  settle();
  EXPECT_TRUE(view->facts().decided);
  EXPECT_EQ(view->currentStage(), Stage::awards);
  view->choose(Stage::summary);
  EXPECT_EQ(view->currentStage(), Stage::summary);
  EXPECT_TRUE(ErrorLog::instance().entries().empty());
}

// The stage chips keep to one line that scrolls sideways. A stage chosen at
// the line's far end makes the chips anew: the line stays where the member
// scrolled it, the chosen chip in view, not back at its start.
TEST_F(ChampionshipViewTest, AStageChosenAtTheFarEndOfTheChipsStaysInView) {
  makeChampionship(12, true);
  signIn(2);
  auto view = show(std::make_unique<ChampionshipView>(*c, tid), QSize(420, 640));
  for (const auto& m : phase(0)) champ().recordMatchResult(std::nullopt, m.id, 13, 4);
  settle();
  view->runAdvance();
  settle();
  ASSERT_EQ(view->currentStage(), Stage::quarterfinal);
  view->choose(Stage::table);
  settle();
  auto* strip = view->findChild<kit::ScrollStrip*>();
  ASSERT_NE(strip, nullptr);
  QScrollBar* across = strip->horizontalScrollBar();
  auto* far = view->findChild<QPushButton*>(QStringLiteral("chip-quarterfinal"));
  ASSERT_NE(far, nullptr);
  strip->ensureWidgetVisible(far, 0, 0);  // as the member scrolls the line to it
  ASSERT_GT(across->value(), 0) << "the chips fit: no line to scroll";
  ASSERT_EQ(far->visibleRegion().boundingRect(), far->rect()) << "the chip is not in view to be chosen";
  far->click();
  settle();
  ASSERT_EQ(view->currentStage(), Stage::quarterfinal);
  auto* chosen = view->findChild<QPushButton*>(QStringLiteral("chip-quarterfinal"));
  ASSERT_NE(chosen, nullptr);
  EXPECT_TRUE(chosen->isChecked());
  EXPECT_EQ(chosen->visibleRegion().boundingRect(), chosen->rect()) << "the line went back to its start";
}

TEST_F(ChampionshipViewTest, TestToolsOnlyForTestTournamentsAndFailuresAreShown) {
  makeChampionship(12, false, true);
  signIn(1);
  auto view = show(std::make_unique<ChampionshipView>(*c, tid));
  view->runMenu("fill");
  settle();
  auto g = phase(0);
  EXPECT_TRUE(std::all_of(g.begin(), g.end(), [](const auto& m) { return m.winnerId.has_value(); }));
  view->runMenu("clear");
  EXPECT_TRUE(answer("ConfirmButton"));
  g = phase(0);
  EXPECT_TRUE(std::none_of(g.begin(), g.end(), [](const auto& m) { return m.winnerId.has_value(); }));
  decide(0);
  ASSERT_TRUE(view->advanceBar());
  view->runAdvance();
  settle();
  EXPECT_FALSE(phase(2).empty());
  EXPECT_FALSE(view->advanceBusy());
  EXPECT_EQ(view->currentStage(), Stage::quarterfinal);
}

using GroupStageTest = ChampFixture;

TEST_F(GroupStageTest, CardsTilesMovesAndRights) {
  makeChampionship(12);
  signIn(2, std::nullopt, false);  // a director who does not direct this championship
  auto v = show(std::make_unique<GroupStageView>(*c, tid), QSize(720, 700));
  EXPECT_EQ(v->columns(), 2);
  auto tiles = v->findChildren<MatchTile*>("matchTile");
  EXPECT_EQ(tiles.size(), 18);
  EXPECT_TRUE(std::none_of(tiles.begin(), tiles.end(), [](auto* t) { return bool(t->data().onTap); }));
  // The directing admin moves a player before the first result.
  signIn(1);
  v->rebuildNow();
  auto rows = v->findChildren<QWidget*>("standingsRow");
  ASSERT_EQ(rows.size(), 12);
  const QString moved = rows[0]->property("playerId").toString();
  v->moveTo(moved, 2);
  settle();
  v->rebuildNow();
  int inTwo = 0;
  for (const auto& m : phase(0))
    if (m.groupNo == 2 && (m.playerAId == moved || m.playerBId == moved)) ++inTwo;
  EXPECT_EQ(inTwo, 4);  // five players in group 2
  decide(0);
  v->rebuildNow();
  EXPECT_EQ(v->findChildren<QWidget*>("verifiedBadge").size(), 3);
  // Each completed group's badge popped in once; a later rebuild shows them standing.
  EXPECT_EQ(v->poppedBadges(), 3);
  ASSERT_TRUE(waitUntil(
      [&] {
        const auto bs = v->findChildren<QWidget*>("verifiedBadge");
        return std::none_of(bs.begin(), bs.end(), [](QWidget* b) { return isPopping(b); });
      },
      5000));
  v->rebuildNow();
  EXPECT_EQ(v->poppedBadges(), 3);
  for (auto* b : v->findChildren<QWidget*>("verifiedBadge")) {
    EXPECT_FALSE(isPopping(b));
    EXPECT_EQ(b->graphicsEffect(), nullptr);
  }
  // Moves are refused once results exist; nothing is shown.
  v->moveTo(moved, 1);
  settle();
  EXPECT_TRUE(ErrorLog::instance().entries().empty());
  // Narrow: pages with chips and dots.
  v->resize(500, 700);
  settle();
  EXPECT_FALSE(v->wide());
  EXPECT_EQ(v->shownGroup(), 1);
  v->jumpTo(3);
  // The page slides over; afterwards nothing of the slide is left.
  EXPECT_TRUE(v->findChild<QWidget*>("SlideTransition"));
  EXPECT_EQ(v->shownGroup(), 3);
  ASSERT_TRUE(waitUntil([&] { return !v->findChild<QWidget*>("SlideTransition"); }, 5000));
  EXPECT_TRUE(v->findChild<QWidget*>("pageDots"));
  MotionPreference::setReducedMotion(true);
  v->jumpTo(1);
  EXPECT_FALSE(v->findChild<QWidget*>("SlideTransition"));
  settle();
  EXPECT_EQ(v->shownGroup(), 1);
  MotionPreference::setReducedMotion(false);
}

// At 1100 px (three cards a row) a manager's tables, with the swap icon
// beside each name, show the players' whole names.
TEST_F(GroupStageTest, NamesStayWholeInThreeColumns) {
  makeChampionship(12);
  signIn(1);
  auto v = show(std::make_unique<GroupStageView>(*c, tid), QSize(1100, 720));
  settle();
  ASSERT_EQ(v->columns(), 3);
  const auto names = v->findChildren<ElidedLabel*>("standingsName");
  ASSERT_EQ(names.size(), 12);
  for (auto* n : names) EXPECT_EQ(n->shownText(), n->text());
}

// The match tiles of three columns at 1100 px: a name that does not fit its
// side takes a second line instead of being cut, and the tile grows for it.
TEST_F(GroupStageTest, MatchTileNamesStayWholeInThreeColumns) {
  makeChampionship(12);
  champ().recordMatchResult(std::nullopt, phase(0)[0].id, 13, 4);  // a winner's trophy takes room too
  signIn(1);
  auto v = show(std::make_unique<GroupStageView>(*c, tid), QSize(1100, 720));
  settle();
  ASSERT_EQ(v->columns(), 3);
  const auto tiles = v->findChildren<MatchTile*>("matchTile");
  ASSERT_FALSE(tiles.isEmpty());
  int twoLines = 0;
  for (auto* t : tiles) {
    for (int side = 0; side < 2; ++side) {
      const QString name = side == 0 ? t->data().nameA : t->data().nameB;
      EXPECT_EQ(t->shownNameLines(side).join(QLatin1Char(' ')), name) << t->width();
    }
    if (t->nameLineCount(t->width()) == 2) {
      ++twoLines;
      EXPECT_GE(t->height(), t->heightForWidth(t->width())) << "the second line has its room";
    }
  }
  EXPECT_GT(twoLines, 0) << "the fixture's names must need the second line somewhere";
}

TEST_F(GroupStageTest, OnlyGroupChangesRebuildTheCards) {
  makeChampionship(12);
  signIn(1);
  auto v = show(std::make_unique<GroupStageView>(*c, tid));
  QPointer<QWidget> before = v->findChild<QWidget*>("groupGrid");
  ASSERT_TRUE(before);
  decide(0);
  QPointer<QWidget> decided = v->findChild<QWidget*>("groupGrid");
  EXPECT_NE(decided.data(), before.data());  // group results are drawn
  champ().advanceToNextRound(tid);
  settle();
  QPointer<QWidget> advanced = v->findChild<QWidget*>("groupGrid");
  const auto ko = phase(2);
  ASSERT_FALSE(ko.empty());
  champ().recordMatchResult(std::nullopt, ko[0].id, 13, 4);
  settle();
  EXPECT_TRUE(advanced);
  EXPECT_EQ(v->findChild<QWidget*>("groupGrid"), advanced.data());  // a knock-out result leaves them standing
}

TEST_F(GroupStageTest, OpenCountAndPlayerMayEnterOwnMatch) {
  makeChampionship(12);
  const auto g1 = phase(0);
  for (size_t i = 1; i < g1.size(); ++i)
    if (g1[i].groupNo == 1 && i < 6) champ().recordMatchResult(std::nullopt, g1[i].id, 13, 2);
  signIn(0, g1[0].playerAId);
  // Only where the players enter results, as the server takes them.
  auto tapped = [&] {
    auto v = show(std::make_unique<GroupStageView>(*c, tid));
    int n = 0;
    for (auto* t : v->findChildren<MatchTile*>("matchTile"))
      if (t->data().onTap) ++n;
    return n;
  };
  EXPECT_EQ(tapped(), 0);
  db::TournamentsCompanion entry;
  entry.resultEntryByPlayers = std::optional<bool>(true);
  db().update(entry, QStringLiteral("id = ?"), {tid});
  // His own open match opens the dialog; his decided ones open it read-only.
  EXPECT_EQ(tapped(), 3);
  auto v = show(std::make_unique<GroupStageView>(*c, tid));
  QStringList counts;
  for (auto* l : v->findChildren<QLabel*>("openCount")) counts << l->text();
  EXPECT_TRUE(counts.contains(QStringLiteral("1 Spiel offen"))) << counts.join(',').toStdString();
}

}  // namespace kx::test
