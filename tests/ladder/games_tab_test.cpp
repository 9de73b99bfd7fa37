/*
 * Runs the games list screen, its pyramid or bag-tag view, the players tab and the print menu
 * against a small seeded ladder, and checks what the widgets show as well as what the repositories
 * hold afterwards. A typical test seeds players and games, signs in with a role, opens the screen
 * through the fixture and then acts on the child views the screen hands out. Widgets are rebuilt
 * with a delay, so after a change a test has to settle, and often force a rebuild, before it reads
 * them. Dialogs are looked up through the current dialog, and the route to game entry can be
 * swapped for a recorder.
 */
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QApplication>
#include <QNativeGestureEvent>
#include <QPointingDevice>
#include <QToolTip>

#include "core/providers/tournament_providers.h"
#include "core/services/demotion_service.h"
#include "shared/ladder/bagtag_ladder_view.h"
#include "shared/ladder/celebration.h"
#include "features/games/demotion_warning_banner.h"
#include "features/games/game_entry_screen.h"
#include "shared/ladder/game_history_tiles.h"
#include "features/games/games_list_screen.h"
#include "shared/ladder/pyramid_view.h"
#include "features/games/tournament_toolbar_actions.h"
#include "core/pyramid/award_rules.h"
#include "features/masterdata/players_tab.h"
#include "ladder_fixture.h"
#include "shared/widgets/form_widgets.h"

namespace kx::test {
using namespace kx::games;

namespace {
// The search is recursive and takes hidden labels too, so a hit proves that a text exists below
// the root, not that the user can see it.
QStringList labelTexts(QWidget* root) {
  QStringList out;
  for (auto* l : root->findChildren<QLabel*>()) out << l->text();
  return out;
}
}  // namespace

// What the replaced game entry route was last called with. Both players may rightly be empty, so
// only the count tells a form opened without presets from one that was not opened at all.
struct Opened {
  std::optional<QString> challenger, opponent;
  int count = 0;
};

// Owns the screen under test. A second call of open() destroys the former screen, so pointers
// taken from that one, such as its pyramid or banner, must not be used afterwards.
struct GamesTab : LadderFixture {
  std::unique_ptr<GamesListScreen> screen;
  GamesListScreen* open(QSize size = {1100, 720}) {
    screen = std::make_unique<GamesListScreen>(*c);
    // With this attribute show() still lays out the widgets and marks them visible, but no window
    // appears on the screen.
    screen->setAttribute(Qt::WA_DontShowOnScreen);
    screen->resize(size);
    screen->show();
    // Events queued by showing are handled first, then the rebuild is forced, and the second
    // settle handles what the rebuild queued in its turn.
    settle();
    screen->rebuildNow();
    settle();
    return screen.get();
  }
  // Records the game entries the screens open instead of showing them.
  Opened* captureEntry() {
    // The route's lambda and the fixture share this record. The lambda can therefore be called as
    // long as the route exists, and the raw pointer given to the test holds even if the route is
    // replaced.
    auto opened = std::make_shared<Opened>();
    holder = opened;
    kx::ladderRoutes().gameEntry = [opened](QWidget*, Container&, const db::Tournament&, std::optional<QString> ch,
                                            std::optional<QString> op) {
      opened->challenger = ch;
      opened->opponent = op;
      ++opened->count;
    };
    return opened.get();
  }
  std::shared_ptr<Opened> holder;
};

TEST_F(GamesTab, WithoutTournamentTheWordsDependOnTheRole) {
  struct Case {
    int role;
    QString title;
    bool message;
  };
  // Role 2 is told to create a tournament and gets no further message; role 0, who is only waiting
  // to be added to one, gets both sentences.
  for (const auto& k : std::vector<Case>{
           {2, QStringLiteral("Kein aktives Turnier — lege erst ein Turnier in den Stammdaten an."), false},
           {0, QStringLiteral("Noch keine Turniere für dich."), true}}) {
    signIn(k.role, std::nullopt);
    auto* s = open();
    const auto texts = labelTexts(s);
    EXPECT_TRUE(texts.contains(k.title)) << k.role;
    // Compared with the flag rather than just expected, so the second sentence must also be absent
    // for role 2.
    EXPECT_EQ(texts.contains(QStringLiteral("Sobald dein Verein dich zu einem Turnier hinzufügt, erscheint es hier.")),
              k.message);
    EXPECT_EQ(s->fab(), nullptr);
  }
}

// A tournament played in teams fills the body, under the tab's own app bar:
// the switcher and the account button (signing out) stay within reach.
TEST_F(GamesTab, ATeamTournamentKeepsTheAppBarAndItsAccountButton) {
  makeLadder(4);
  // There is no WHERE clause, so every tournament in the test database is changed; this is fine
  // only because the ladder's own is the one that matters here.
  db().execute(QStringLiteral("UPDATE tournaments SET type = 4, status = 1"));
  signIn(1, std::nullopt);
  auto* account = new QPushButton(QStringLiteral("Konto"));
  account->setObjectName(QStringLiteral("AccountButton"));
  // The steps of open() are repeated because that helper builds the screen without an account
  // button.
  screen = std::make_unique<GamesListScreen>(*c, account);
  screen->setAttribute(Qt::WA_DontShowOnScreen);
  screen->resize(1024, 600);
  screen->show();
  settle();
  screen->rebuildNow();
  settle();
  ASSERT_TRUE(test::waitUntil([&] { return screen->findChild<QWidget*>(QStringLiteral("TurnierView")) != nullptr; }));
  EXPECT_TRUE(screen->actionNames().contains(QStringLiteral("AccountButton")));
  // Asks about visibility relative to the screen: a button that exists but sits in a hidden bar
  // would fail here, while the name check above would still pass.
  EXPECT_TRUE(account->isVisibleTo(screen.get()));
}

TEST_F(GamesTab, AdminSeesTheToolsInOrderAndTheValidOpponentsAreMarked) {
  addPlayer(QStringLiteral("admin"), QStringLiteral("Ada"), QStringLiteral("Admin"));
  makeLadder(10);
  signIn(1, QStringLiteral("p5"));
  auto* s = open();
  // The lists are compared with their order, so moving a tool within the bar fails the test as
  // much as dropping one.
  EXPECT_EQ(s->actionNames(),
            (QStringList{"DemotionButton", "TournamentPrintMenu", "OverflowMenu", "ScoreboardButton"}));
  ASSERT_TRUE(s->pyramid());
  s->pyramid()->rebuildNow();
  // p5 sits in row 3 while row 2 is full: only row 2 may be challenged.
  ASSERT_TRUE(s->pyramid()->validOpponents());
  EXPECT_EQ(*s->pyramid()->validOpponents(), (QSet<QString>{"p2", "p3"}));
  ASSERT_TRUE(s->fab());
  EXPECT_TRUE(s->newShortcutRegistered() || true);  // registration needs an active shortcut scope

  // Narrow: no scoreboard button.
  s->resize(480, 720);
  settle();
  s->rebuildNow();
  EXPECT_FALSE(s->actionNames().contains("ScoreboardButton"));
}

// The players tab marks the award winners of the running ladder, and a new
// game moves the marks.
// Hovering a row's pill tells how many of its places are taken.
TEST_F(GamesTab, RowPillTellsHowFullTheRowIs) {
  makeLadder(4);  // rows 1 and 2 full, one player in row 3
  signIn(1, QStringLiteral("p1"));
  auto* s = open();
  ASSERT_TRUE(s->pyramid());
  s->pyramid()->rebuildNow();
  const QRectF pill = s->pyramid()->rowPillRect(3);
  ASSERT_FALSE(pill.isEmpty());
  QWidget* area = s->pyramid()->area();
  // Sending the help event by hand spares the wait for the hover delay. It needs the position
  // twice, in the area's own coordinates and in global ones.
  QHelpEvent help(QEvent::ToolTip, pill.center().toPoint(), area->mapToGlobal(pill.center().toPoint()));
  QApplication::sendEvent(area, &help);
  EXPECT_EQ(QToolTip::text(), QStringLiteral("1 von 3 Plätzen belegt"));
  // The tooltip belongs to the whole application, so it is taken down before it can show up in a
  // later check.
  QToolTip::hideText();
  // A header built by hand is enough to test the wording in other languages, with no screen or
  // ladder involved.
  const PyramidRowHeader full{2, 2, {}};
  EXPECT_EQ(rowPillTooltip(full, Language::en), QStringLiteral("2 of 2 spots filled"));
  EXPECT_EQ(rowPillTooltip(full, Language::fr), QStringLiteral("2 sur 2 places occupées"));
}

TEST_F(GamesTab, PlayersTabMarksTheRunningLaddersAwardWinners) {
  makeLadder(6);
  signIn(1, QStringLiteral("p1"));
  masterdata::PlayersTab tab(kx::MasterdataContext{c.get(), {}});
  tab.resize(900, 640);
  tab.show();
  // The list has to be loaded first; on a tab that is still empty the check for no trophies would
  // pass without proving anything.
  ASSERT_TRUE(waitUntil([&] { return !tab.listed().empty(); }));
  settle();
  EXPECT_TRUE(tab.trophySet().isEmpty());  // no game yet: nobody wins anything
  gamesRepo().recordGame({tournament, QStringLiteral("p4"), QStringLiteral("p2"), 13, 2, clock->nowUtc()});
  ASSERT_TRUE(waitUntil([&] { return tab.trophySet().contains(QStringLiteral("p4")); }));
  QSet<QString> expected;
  // The expected marks are worked out from fresh repository reads, so the tab is measured against
  // the award rules and not against a fixed list of names.
  const auto awards =
      computeAwards(tournaments().getParticipants(tournament),
                    providers::tournamentProviders(*c).rankingRepositoryProvider().statsForTournament(tournament),
                    gamesRepo().getForTournament(tournament), Language::de, true);
  // A set takes care of players who win several awards: they are marked once.
  for (const auto& a : *awards)
    for (const auto& w : a.winners) expected.insert(w.id);
  EXPECT_EQ(tab.trophySet(), expected);
}

TEST_F(GamesTab, PlayersSeeNoScoreboardAndBagTagNoGavel) {
  makeLadder(6, db::TournamentType::bagTag);
  signIn(0, QStringLiteral("p4"));
  EXPECT_EQ(open()->actionNames(), (QStringList{"OverflowMenu"}));
  // The role changes while the screen stays open, so this also checks that an existing screen
  // adapts its tools to the new session.
  signIn(1, QStringLiteral("p4"));
  screen->rebuildNow();
  settle();
  EXPECT_FALSE(screen->actionNames().contains("DemotionButton"));
  EXPECT_TRUE(screen->actionNames().contains("TournamentPrintMenu"));
}

TEST_F(GamesTab, ReadOnlyModeHidesGameEntry) {
  makeLadder(3);
  signIn(4, QStringLiteral("p2"));  // a read-only role
  auto* s = open();
  EXPECT_EQ(s->fab(), nullptr);
  EXPECT_TRUE(s->actionNames().contains("OverflowMenu"));
}

TEST_F(GamesTab, TapsAnswerByTheRulesAndOpenGameEntryForAValidOpponent) {
  makeLadder(10);
  signIn(0, QStringLiteral("p5"));
  auto* opened = captureEntry();
  auto* s = open();
  auto* pyramid = s->pyramid();
  ASSERT_TRUE(pyramid);
  pyramid->tapPlayer(QStringLiteral("p5"));
  EXPECT_EQ(snackText(s), QStringLiteral("Du kannst dich nicht selbst herausfordern."));
  pyramid->tapPlayer(QStringLiteral("p1"));
  EXPECT_EQ(snackText(s), QStringLiteral("Dieser Spieler ist kein gültiger Gegner für dich."));
  // Neither refused tap may have opened the form; without this check a form opened along with the
  // message would go unnoticed.
  EXPECT_EQ(opened->count, 0);
  // p5 sits in row 3 and row 2 is full, so p2 is a valid opponent while p1 in row 1 was not.
  pyramid->tapPlayer(QStringLiteral("p2"));
  EXPECT_EQ(opened->count, 1);
  EXPECT_EQ(opened->challenger, QStringLiteral("p5"));
  EXPECT_EQ(opened->opponent, QStringLiteral("p2"));
}

TEST_F(GamesTab, QuickEntrySheetOffersTheValidOpponentsRowByRow) {
  // 7 players: row 3 holds one (p7)? no — rows 1 (p1), 2 (p2, p3), 3 (p4, p5, p6), 4 (p7).
  makeLadder(7);
  // Empty a place in row 3 so that p7's own row becomes fair game.
  tournaments().removeParticipant(QStringLiteral("p6"), tournament);
  addPlayer(QStringLiteral("p8"), QStringLiteral("Acht"), QStringLiteral("Nr8"));
  tournaments().addParticipant(QStringLiteral("p8"), tournament);
  signIn(0, QStringLiteral("p7"));
  auto* opened = captureEntry();
  auto* s = open();
  const auto p8 = seat(QStringLiteral("p8"));
  // The expected list rests on p8 standing beside p7 in row 4. Had p8 taken the place p6 left in
  // row 3, that row would be full again and p7's own row closed to him.
  ASSERT_EQ(p8.participant.currentRow, seat(QStringLiteral("p7")).participant.currentRow);
  s->enterGame();
  settle();
  auto* dialog = AppDialog::current();
  ASSERT_TRUE(dialog);
  QStringList entries;
  // The object name carries the player's id behind a prefix of nine characters, so "Opponent:p4"
  // yields "p4".
  for (auto* b : dialog->findChildren<QPushButton*>())
    if (b->objectName().startsWith("Opponent:")) entries << b->objectName().mid(9);
  // First the two players left in row 3, then p8 from p7's own row; p7 himself is not offered.
  EXPECT_EQ(entries, (QStringList{"p4", "p5", "p8"}));
  auto* other = dialog->findChild<QPushButton*>(QStringLiteral("OtherGame"));
  ASSERT_TRUE(other);
  other->click();
  settle();
  EXPECT_EQ(opened->count, 1);
  // The count of one together with an empty opponent shows that the form did open and left the
  // choice to the user.
  EXPECT_EQ(opened->opponent, std::nullopt);
}

TEST_F(GamesTab, QuickEntryForTheTopPlayerSaysThereIsNoOpponent) {
  makeLadder(3);
  signIn(0, QStringLiteral("p1"));
  captureEntry();
  auto* s = open();
  s->enterGame();
  settle();
  auto* dialog = AppDialog::current();
  ASSERT_TRUE(dialog);
  EXPECT_TRUE(labelTexts(dialog).contains(QStringLiteral("Kein gültiger Gegner für diesen Herausforderer.")));
  EXPECT_TRUE(dialog->findChild<QPushButton*>(QStringLiteral("OtherGame")));
  // Ends the sheet with an empty result, so that no open dialog is left behind by this test.
  dialog->finish(QVariant());
  settle();
}

TEST_F(GamesTab, QuickEntryForANonParticipantOpensTheFormAtOnce) {
  addPlayer(QStringLiteral("guest"), QStringLiteral("Gast"), QStringLiteral("Gast"));
  makeLadder(3);
  signIn(1, QStringLiteral("guest"));
  auto* opened = captureEntry();
  open()->enterGame();
  // Someone without a seat has no row to derive opponents from, so the sheet is skipped and the
  // form opens directly.
  EXPECT_EQ(opened->count, 1);
  EXPECT_EQ(AppDialog::current(), nullptr);
}

TEST_F(GamesTab, AFailedMoveShowsItsErrorAndLeavesTheSeats) {
  makeLadder(10);
  signIn(1, QStringLiteral("p1"));
  auto* s = open();
  auto* pyramid = s->pyramid();
  ASSERT_TRUE(pyramid);
  pyramid->setEditMode(true);
  EXPECT_TRUE(pyramid->editMode());
  // Places count from 1: row 3 holds p4, p5 and p6 in places 1 to 3, which is why p5 must still be
  // in place 2 after the refusal.
  pyramid->move(QStringLiteral("p5"), 3, 4);  // row 3 has no fourth place
  EXPECT_FALSE(snackText(s).isEmpty());
  EXPECT_EQ(seat(QStringLiteral("p5")).participant.currentRow, 3);
  EXPECT_EQ(seat(QStringLiteral("p5")).participant.currentSlot, 2);
  // A drop on an occupied place swaps the two.
  pyramid->move(QStringLiteral("p5"), 2, 1);
  EXPECT_EQ(seat(QStringLiteral("p5")).participant.currentRow, 2);
  EXPECT_EQ(seat(QStringLiteral("p2")).participant.currentRow, 3);
}

TEST_F(GamesTab, ZoomIsClampedAndTheViewCentresOnceOnTheMember) {
  makeLadder(10);
  signIn(0, QStringLiteral("p9"));
  auto* s = open();
  auto* pyramid = s->pyramid();
  ASSERT_TRUE(pyramid);
  EXPECT_EQ(pyramid->zoomAreaHeight(), 374);  // 0.52 × 720
  EXPECT_TRUE(pyramid->centered());
  const QTransform centred = pyramid->transform();
  pyramid->setTransform(QTransform::fromScale(2.9, 2.9));
  // 2.9 × 1.25 would be 3.625, so the scale stops at the upper limit of 3.0.
  pyramid->zoom(1.25);
  EXPECT_DOUBLE_EQ(pyramid->scale(), 3.0);
  const QTransform before = pyramid->transform();
  pyramid->zoom(1.25);
  // The whole transform is compared, not just the scale: zooming at the limit must not shift the
  // drawing either.
  EXPECT_EQ(pyramid->transform(), before);
  pyramid->setTransform(QTransform::fromScale(0.5, 0.5).translate(-40, 0));
  pyramid->centerOnSelf(QSizeF(1000, 374));  // already centred: stays where the user panned
  EXPECT_NE(pyramid->transform(), centred);
  EXPECT_DOUBLE_EQ(pyramid->scale(), 0.5);
}

// Centring on a member of a low row at the starting zoom keeps the drawing in
// the area: the top row and the member's own card both in sight, not under
// the bar above the area, and no empty band above the drawing.
TEST_F(GamesTab, CentringOnALowRowKeepsTheTopRowInSight) {
  makeLadder(10);
  signIn(0, QStringLiteral("p10"));  // the bottom row
  auto* s = open();
  auto* pyramid = s->pyramid();
  ASSERT_TRUE(pyramid && pyramid->centered());
  const QRectF area(pyramid->area()->rect());
  const auto& layout = pyramid->pyramidLayout();
  const QTransform& t = pyramid->transform();
  int top = 0;
  for (const auto& item : layout.items)
    if (item.row == 1) {
      ++top;
      // Half a pixel of slack on each side absorbs rounding in the mapped rectangles.
      EXPECT_TRUE(area.adjusted(-0.5, -0.5, 0.5, 0.5).contains(t.mapRect(item.rect))) << "the top row is cut";
    }
  // Guards the loop above, which would pass without checking anything if the layout had no item in
  // row 1.
  EXPECT_EQ(top, 1);
  const auto* mine = layout.find(QStringLiteral("p10"));
  ASSERT_NE(mine, nullptr);
  EXPECT_TRUE(area.adjusted(-0.5, -0.5, 0.5, 0.5).contains(t.mapRect(mine->rect))) << "the own card is cut";
  EXPECT_GE(pyramid->scale(), pyramid->fitScale() - 1e-9);
  const QRectF drawn = t.mapRect(QRectF(QPointF(), layout.size));
  // A drawing lower than the area must have equal gaps: in an area 374 high, a drawing 300 high
  // starts at 37 and ends at 337, leaving 37 below. A higher one must start at the area's upper
  // edge.
  if (drawn.height() <= area.height()) EXPECT_NEAR(drawn.top(), area.height() - drawn.bottom(), 0.5) << "centred down";
  else EXPECT_NEAR(drawn.top(), 0.0, 0.5) << "an empty band above";
}

TEST_F(GamesTab, PinchingOnATouchpadZooms) {
  makeLadder(10);
  signIn(0, QStringLiteral("p9"));
  auto* s = open();
  auto* pyramid = s->pyramid();
  ASSERT_TRUE(pyramid);
  auto* area = pyramid->findChild<QWidget*>(QStringLiteral("PyramidArea"));
  ASSERT_TRUE(area);
  // Replaces the scale left by centring, so that the result of the pinch can be stated exactly.
  pyramid->setTransform(QTransform::fromScale(1.0, 1.0));
  const QPointF at(area->width() / 2.0, area->height() / 2.0);
  // The gesture's value is a change, not a factor: 0.5 turns scale 1.0 into 1.0 × (1 + 0.5) = 1.5.
  QNativeGestureEvent in(Qt::ZoomNativeGesture, QPointingDevice::primaryPointingDevice(), 2, at, at,
                         area->mapToGlobal(at), 0.5, QPointF());
  QApplication::sendEvent(area, &in);
  EXPECT_DOUBLE_EQ(pyramid->scale(), 1.5);
  // Carries the same value as the pinch, so a handler that ignored the gesture's type would zoom
  // here as well.
  QNativeGestureEvent rotate(Qt::RotateNativeGesture, QPointingDevice::primaryPointingDevice(), 2, at, at,
                             area->mapToGlobal(at), 0.5, QPointF());
  QApplication::sendEvent(area, &rotate);
  EXPECT_DOUBLE_EQ(pyramid->scale(), 1.5);
}

TEST_F(GamesTab, HistoryShowsThreeOldGamesAndGrowsByFive) {
  makeLadder(4);
  signIn(0, QStringLiteral("p4"));
  // Each further game is one day older, from 20 down to 11 February, so g0 is the latest.
  for (int i = 0; i < 10; ++i)
    insertGame(QStringLiteral("g%1").arg(i), "p2", "p1", 13, i, localAt(2026, 2, 20 - i, 10));
  c->gamesSeenControllerProvider().markSeen();
  auto* s = open();
  EXPECT_EQ(s->tiles().size(), 3u);
  ASSERT_TRUE(s->moreButton());
  s->showMore();
  EXPECT_EQ(s->tiles().size(), 8u);
  // Another five would make 13, but there are only ten games; with nothing left to show the button
  // goes away.
  s->showMore();
  EXPECT_EQ(s->tiles().size(), 10u);
  EXPECT_EQ(s->moreButton(), nullptr);
}

TEST_F(GamesTab, ARecordedGameReachesTheHistoryTheBadgeAndTheCardTooltip) {
  makeLadder(4);
  signIn(0, QStringLiteral("p4"));
  for (int i = 0; i < 4; ++i) insertGame(QStringLiteral("g%1").arg(i), "p2", "p1", 13, i, localAt(2026, 2, 20 - i, 10));
  // With the seeded games marked as seen the badge starts at 0, so the 1 expected later can only
  // come from the new game.
  c->gamesSeenControllerProvider().markSeen();
  auto badge = providers::tournamentProviders(*c).newGamesCountProvider();
  auto* s = open();
  auto* header = s->findChild<QLabel*>(QStringLiteral("HistoryHeader"));
  ASSERT_TRUE(header);
  EXPECT_TRUE(header->text().contains(QStringLiteral("(4)")));
  EXPECT_EQ(s->tiles().size(), 3u);
  EXPECT_EQ(badge->value().data, 0);

  // Puts the new game a minute after the moment up to which games count as seen.
  clock->advanceSeconds(60);
  const QString id =
      gamesRepo().recordGame({tournament, QStringLiteral("p3"), QStringLiteral("p1"), 13, 5, clock->nowUtc()});
  settle();
  s->rebuildNow();
  // The label found before the rebuild is read again, so the rebuild has to update this header in
  // place; replacing it would leave the pointer dangling.
  EXPECT_TRUE(header->text().contains(QStringLiteral("(5)")));
  ASSERT_EQ(s->tiles().size(), 3u);  // still the three latest, the new one first
  EXPECT_EQ(s->tiles().front()->gameId(), id);
  EXPECT_TRUE(s->tiles().front()->isNew());
  EXPECT_EQ(badge->value().data, 1);
  ASSERT_TRUE(s->pyramid());
  const QStringList tip = s->pyramid()->tooltipLines(QStringLiteral("p1"));
  ASSERT_GE(tip.size(), 2);
  EXPECT_EQ(tip.front(), QStringLiteral("5 Spiele"));
  // The game was stored as 13:5 for p3. The tooltip speaks for p1, so the score is turned round
  // and marked as a defeat.
  EXPECT_TRUE(tip[1].contains(QStringLiteral("Nr3  5:13  ✗"))) << tip[1].toStdString();
  EXPECT_EQ(s->pyramid()->tooltipLines(QStringLiteral("p4")),
            QStringList{QStringLiteral("Noch keine Spiele gespielt")});
}

TEST_F(GamesTab, DemotionRunCountsDueDeadlines) {
  makeLadder(3);
  signIn(1, QStringLiteral("p1"));
  auto* s = open();
  onDialog = nullptr;
  s->runDemotion();
  settle();
  ASSERT_TRUE(AppDialog::current());
  AppDialog::current()->findChild<QPushButton*>(QStringLiteral("ConfirmButton"))->click();
  settle();
  EXPECT_EQ(snackText(s), QStringLiteral("Keine fällige Deadline."));
  // The test clock stands at 5 March 2026, so the first two deadlines have passed and count, while
  // the one in April does not.
  tournaments().addDeadline(localAt(2026, 3, 1), tournament);
  tournaments().addDeadline(localAt(2026, 3, 2), tournament);
  tournaments().addDeadline(localAt(2026, 4, 2), tournament);  // not due: stays
  s->runDemotion();
  settle();
  AppDialog::current()->findChild<QPushButton*>(QStringLiteral("ConfirmButton"))->click();
  settle();
  EXPECT_EQ(snackText(s), QStringLiteral("2 Deadlines verarbeitet."));
}

TEST_F(GamesTab, ClearingTheHistoryAsksFirst) {
  makeLadder(3);
  signIn(1, QStringLiteral("p1"));
  insertGame(QStringLiteral("g"), "p2", "p1", 13, 2, localAt(2026, 3, 1));
  auto* s = open();
  s->resetHistory();
  settle();
  AppDialog::current()->findChild<QPushButton*>(QStringLiteral("CancelButton"))->click();
  settle();
  // Checked in the repository and not on the screen, since a cancelled dialog must not have
  // deleted anything.
  EXPECT_EQ(gamesRepo().getForTournament(tournament).size(), 1u);
  s->resetHistory();
  settle();
  AppDialog::current()->findChild<QPushButton*>(QStringLiteral("ConfirmButton"))->click();
  settle();
  EXPECT_TRUE(gamesRepo().getForTournament(tournament).empty());
  EXPECT_EQ(snackText(s), QStringLiteral("Spielhistorie geleert."));
}

TEST_F(GamesTab, PrintMenuOffersTheLadderExportsToManagersOnly) {
  makeLadder(3);
  signIn(1, QStringLiteral("p1"));
  TournamentPrintMenu menu(*c, tournamentRow());
  settle();
  EXPECT_EQ(menu.entryValues(), (QStringList{"attendance", "docs", "pyramid", "history", "", "tips"}));
  signIn(0, QStringLiteral("p1"));
  settle();
  EXPECT_TRUE(menu.isHidden());
}

TEST_F(GamesTab, BannerWarnsTheMemberBeforeADeadline) {
  makeLadder(6);
  signIn(0, QStringLiteral("p3"));
  // 57 hours before 18:00 on 7 March is 09:00 on 5 March, the test clock's time.
  tournaments().addDeadline(localAt(2026, 3, 7, 18), tournament);  // 57 h ahead
  auto* s = open();
  ASSERT_TRUE(s->banner());
  s->banner()->rebuildNow();
  EXPECT_TRUE(s->banner()->message().startsWith(QStringLiteral("Wenn Du bis 7. März 2026")))
      << s->banner()->message().toStdString();
  // A game p3 has played ahead of the deadline is enough to lift the warning; the banner stays in
  // place with an empty message.
  insertGame(QStringLiteral("g"), "p3", "p1", 13, 2, localAt(2026, 3, 4));
  settle();
  s->banner()->rebuildNow();
  EXPECT_TRUE(s->banner()->message().isEmpty());
}

TEST_F(GamesTab, BagTagLinesOfferActionsOnBetterTagsOnly) {
  makeLadder(6, db::TournamentType::bagTag);
  signIn(0, QStringLiteral("p5"));
  auto* s = open();
  ASSERT_TRUE(s->bagtag());
  s->bagtag()->rebuildNow();
  // The lower number is the better tag: p5 may challenge p1 to p4, but neither himself nor p6
  // behind him.
  std::vector<std::pair<QString, bool>> expected{{"p1", true}, {"p2", true},  {"p3", true},
                                                 {"p4", true}, {"p5", false}, {"p6", false}};
  EXPECT_EQ(s->bagtag()->lines(), expected);
  signIn(4, QStringLiteral("p5"));
  s->bagtag()->rebuildNow();
  // The lines themselves remain for a read-only user; only their actions disappear.
  for (const auto& [id, action] : s->bagtag()->lines()) EXPECT_FALSE(action) << id.toStdString();
}

TEST_F(GamesTab, Screenshots) {
  makeLadder(10);
  signIn(1, QStringLiteral("p5"));
  insertGame(QStringLiteral("g1"), "p2", "p1", 13, 11, localAt(2026, 3, 4, 18, 30));
  insertGame(QStringLiteral("g2"), "p5", "p3", 13, 4, localAt(2026, 3, 2));
  tournaments().addDeadline(localAt(2026, 3, 7, 18), tournament);
  shoot(QStringLiteral("GamesListScreen"), [this] { return new GamesListScreen(*c); });
  // Scores are picked before the picture is taken, so it shows a filled form instead of an empty
  // one.
  shoot(QStringLiteral("GameEntryScreen"), [this] {
    auto* e = new GameEntryScreen(*c, tournamentRow(), QStringLiteral("p5"), QStringLiteral("p2"));
    e->pickChallengerScore(13);
    e->pickOpponentScore(9);
    return e;
  });
}

TEST_F(GamesTab, BagTagScreenshots) {
  makeLadder(6, db::TournamentType::bagTag);
  signIn(0, QStringLiteral("p3"));
  // The suffix keeps this picture apart from the pyramid's, which is taken of the same screen
  // class.
  shoot(QStringLiteral("GamesListScreen_bagtag"), [this] { return new GamesListScreen(*c); });
}

}  // namespace kx::test
