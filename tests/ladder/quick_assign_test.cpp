/*
 * Tries out placing players in ladder cells by hand and taking back championship results or a
 * whole draw. The cell rules run first on plain text input, then through the screen, whose saved
 * seats are read back from the store. The championship half draws twelve players, fills in group
 * results and compares matches, status and messages after each correction. Both halves work on the
 * fixture's current tournament, which has to be made before a screen or an action uses it, and
 * they let the event loop settle before reading the outcome.
 */
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "core/providers/tournament_providers.h"
#include "core/repositories/championship_repository.h"
#include "features/games/quick_assign_screen.h"
#include "features/games/tournament_toolbar_actions.h"
#include "shared/widgets/choice_dialog.h"
#include "ladder_fixture.h"
#include "l10n/app_localizations.h"
#include "shared/widgets/form_widgets.h"
#include "support/test_outputs.h"

namespace kx::test {
using namespace kx::games;

namespace {
// Drops the player ids and keeps the order of the cells, so an expected list is written as plain
// (row, column) pairs.
std::vector<std::pair<int64_t, int64_t>> cellsOf(const AssignCells& a) {
  std::vector<std::pair<int64_t, int64_t>> out;
  for (const auto& [id, cell] : a.cells) out.push_back({cell.row, cell.slot});
  return out;
}
}  // namespace

TEST(QuickAssignCells, RowsColumnsAndDoubles) {
  const auto& l = AppLocalizations::forLanguage(Language::de);
  struct Case {
    const char* name;
    std::vector<AssignInput> lines;
    QString error;
    std::vector<std::pair<int64_t, int64_t>> cells;
  };
  const QString rowMissing = QStringLiteral("Jeder Spieler braucht eine Reihe ab 1.");
  // Columns given by hand are taken first, then the blanks get the lowest free ones in list order.
  // In row 3 with c on column 2, a gets 1, b gets 3 and d gets 4. A column of 0 is a blank too: b
  // holds 1, so a moves to 2.
  const std::vector<Case> cases{
      {"row 0", {{"a", "1", "1"}, {"b", "0", "1"}}, rowMissing, {}},
      {"row empty", {{"a", "", "1"}}, rowMissing, {}},
      {"row blank", {{"a", "  ", ""}}, rowMissing, {}},
      {"cell twice",
       {{"a", "2", "1"}, {"b", "2", "1"}, {"c", "2", "1"}},
       QStringLiteral("Reihe 2, Spalte 1 ist mehrfach belegt."),
       {}},
      {"free columns in list order",
       {{"a", "3", ""}, {"b", "3", ""}, {"c", "3", "2"}, {"d", "3", ""}},
       {},
       {{3, 1}, {3, 3}, {3, 2}, {3, 4}}},
      {"column 0 counts as empty", {{"a", "2", "0"}, {"b", "2", "1"}}, {}, {{2, 2}, {2, 1}}},
      {"blanks around are ignored", {{"a", " 1 ", " 1 "}, {"b", "2 ", " "}}, {}, {{1, 1}, {2, 1}}},
  };
  for (const auto& k : cases) {
    const auto got = collectAssignCells(k.lines, l);
    // An expected error goes with an empty cell list: a refused input yields no partial placement.
    EXPECT_EQ(got.error, k.error) << k.name;
    EXPECT_EQ(cellsOf(got), k.cells) << k.name;
  }
  // The message follows the language handed in, with row and column filled into its text.
  EXPECT_EQ(collectAssignCells({{"a", "2", "1"}, {"b", "2", "1"}}, AppLocalizations::forLanguage(Language::fr)).error,
            QStringLiteral("La rangée 2, colonne 1 est attribuée plusieurs fois."));
}

struct QuickAssign : LadderFixture {
  // The fixture owns the screen. A second open() destroys the first one, so pointers from an
  // earlier call must not be used afterwards.
  std::unique_ptr<QuickAssignScreen> screen;
  // Takes the participants as they are stored at this moment; the ladder has to be made before.
  QuickAssignScreen* open() {
    screen = std::make_unique<QuickAssignScreen>(*c, tournament, tournaments().getParticipants(tournament));
    screen->setAttribute(Qt::WA_DontShowOnScreen);
    screen->resize(1100, 720);
    screen->show();
    settle();
    return screen.get();
  }
  // Answers the seats in the order of the ids asked for, not in ladder order, so a test can list
  // the players as it expects them to stand.
  std::vector<std::pair<int64_t, int64_t>> stored(const QStringList& ids) {
    std::vector<std::pair<int64_t, int64_t>> out;
    for (const auto& id : ids) out.push_back({seat(id).participant.currentRow, seat(id).participant.currentSlot});
    return out;
  }
};

TEST_F(QuickAssign, OpensInLadderOrderAndSavesADraggedOrder) {
  makeLadder(6);
  signInAsDirector();
  auto* s = open();
  ASSERT_EQ(s->lines().size(), 6u);
  // Positions count from 1, lines from 0. Six players fill the rows 1, 2 and 3 completely.
  for (int i = 0; i < 6; ++i) {
    const auto [row, slot] = PyramidLogic::rowSlotOfPosition(i + 1);
    EXPECT_EQ(s->lines()[size_t(i)].playerId, QStringLiteral("p%1").arg(i + 1));
    EXPECT_EQ(s->lines()[size_t(i)].row, QString::number(row));
    EXPECT_EQ(s->lines()[size_t(i)].column, QString::number(slot));
  }
  EXPECT_FALSE(s->saveEnabled());
  EXPECT_FALSE(s->findChild<QPushButton*>(QStringLiteral("SaveButton"))->isEnabled());

  s->columnField(5)->setText(QStringLiteral("9"));  // overwritten by the move
  // Moves the fifth line to the front: p5 takes cell (1, 1) and p1 to p4 each slide one cell on.
  // p6 keeps its place, but the move numbers all lines anew, so the 9 typed into its column
  // becomes 3 again.
  s->onReorderItem(4, 0);
  EXPECT_TRUE(s->saveEnabled());
  EXPECT_EQ(s->lines()[0].playerId, QStringLiteral("p5"));
  s->findChild<QPushButton*>(QStringLiteral("SaveButton"))->click();
  settle();
  EXPECT_EQ(stored({"p5", "p1", "p2", "p3", "p4", "p6"}),
            (std::vector<std::pair<int64_t, int64_t>>{{1, 1}, {2, 1}, {2, 2}, {3, 1}, {3, 2}, {3, 3}}));
  EXPECT_EQ(seat(QStringLiteral("p5")).participant.currentPosition, 1);
  // A successful save closes the screen; the refusals below must leave this list empty.
  ASSERT_FALSE(popped.empty());
  EXPECT_EQ(popped.back().data(), s);
}

TEST_F(QuickAssign, RefusalsKeepTheEntriesAndTheDatabase) {
  makeLadder(6);
  signInAsDirector();
  auto* s = open();
  // Taken before any edit, as the yardstick for the store after both refusals.
  const auto before = stored({"p1", "p2", "p3", "p4", "p5", "p6"});
  // Digits only.
  QTest::keyClicks(s->rowField(1), QStringLiteral("x"));
  EXPECT_EQ(s->rowField(1)->text(), QStringLiteral("2"));

  // setText sends no key events, so the row can be emptied here and the check is left to save().
  s->rowField(1)->setText(QString());
  s->save();
  settle();
  EXPECT_EQ(snackText(s), QStringLiteral("Jeder Spieler braucht eine Reihe ab 1."));
  EXPECT_EQ(s->rowField(1)->text(), QString());

  // A fourth line in row 3: the store refuses a column beyond the row.
  s->rowField(1)->setText(QStringLiteral("3"));
  // With p2 and p4 left blank in row 3, and p5 and p6 on columns 2 and 3, p2 gets column 1 and p4
  // gets column 4. The cells are distinct, so the text rules find nothing wrong, yet row 3 has
  // three places.
  s->columnField(1)->setText(QString());
  s->columnField(3)->setText(QString());
  s->save();
  settle();
  EXPECT_FALSE(snackText(s).isEmpty());
  // All six seats are compared, so an order written halfway would show.
  EXPECT_EQ(stored({"p1", "p2", "p3", "p4", "p5", "p6"}), before);
  EXPECT_TRUE(popped.empty());
  EXPECT_TRUE(s->saveEnabled());
}

TEST_F(QuickAssign, TheLadderOpensItForItsTournament) {
  makeLadder(3);
  signInAsDirector();
  QWidget host;
  ladderRoutes().quickAssign(&host, *c, tournament);
  auto* s = pushedOf<QuickAssignScreen>();
  ASSERT_TRUE(s);
  EXPECT_EQ(s->lines().size(), 3u);
}

TEST_F(QuickAssign, Screenshots) {
  makeLadder(8);
  signInAsDirector();
  for (bool dark : {false, true}) {
    // The theme is set before open(), so the screen is built under it.
    applyAppTheme(buildAppTheme(dark ? Brightness::dark : Brightness::light, UiPlatform::material));
    for (QSize size : {QSize(1100, 720), QSize(800, 540)}) {
      auto* s = open();
      // Needed after open(), which sets its own size of 1100 by 720.
      s->resize(size);
      settle();
      testing::saveScreenshot(s, QStringLiteral("QuickAssignScreen"), dark);
    }
  }
}

// ---- championship corrections ----

struct ChampionshipUndo : LadderFixture {
  // Leaves the new championship as the fixture's tournament, drawn and with status 2, the state
  // from which the corrections start.
  QString makeChampionship() {
    QStringList ids;
    for (int i = 1; i <= 12; ++i)
      ids << addPlayer(QStringLiteral("c%1").arg(i), QStringLiteral("Spieler"), QStringLiteral("C%1").arg(i));
    tournament = tournaments().createAndDraw(QStringLiteral("Meisterschaft"), org, ids, localAt(2026, 1, 1),
                                             db::TournamentType::championship);
    tournaments().setStatus(tournament, 2);
    settle();
    return tournament;
  }
  ChampionshipRepository& champ() { return providers::tournamentProviders(*c).championshipRepositoryProvider(); }
  size_t matches() { return champ().getMatches(tournament).size(); }
  // Null when no dialog has been recorded, or when the last one is already destroyed.
  QDialog* lastDialog() { return dialogs.empty() ? nullptr : dialogs.back().data(); }
  static void showHost(QWidget& host) {
    host.setAttribute(Qt::WA_DontShowOnScreen);
    host.show();
  }
};

TEST(UndoStages, OffersOnlyStagesWithResultsInOrder) {
  // A set winner is what makes a match count as played; the id itself does not matter.
  auto match = [](int64_t phase, bool result) {
    db::TournamentMatch m;
    m.phase = phase;
    if (result) m.winnerId = QStringLiteral("w");
    return m;
  };
  struct Case {
    std::vector<db::TournamentMatch> matches;
    QStringList labels;
    std::vector<std::vector<int64_t>> phases;
  };
  // Stages come in playing order, not in the order of the matches: results in phases 2 and 0 offer
  // the phase 0 stage first, and phase 1 without a result is left out. Phases 3, 5 and 4 form one
  // stage, so a single result in phase 4 offers all three together.
  const std::vector<Case> cases{
      {{}, {}, {}},
      {{match(0, false), match(2, false)}, {}, {}},
      {{match(3, true)}, {"Finalrunde"}, {{3, 5, 4}}},
      {{match(2, true), match(0, true), match(1, false)}, {"Vorrunde", "Viertelfinale"}, {{0}, {2}}},
      {{match(4, true), match(1, true)}, {"Achtelfinale", "Finalrunde"}, {{1}, {3, 5, 4}}},
  };
  for (const auto& k : cases) {
    QStringList labels;
    std::vector<std::vector<int64_t>> phases;
    for (const auto& ch : undoStageChoices(k.matches)) {
      labels << ch.label;
      phases.push_back(ch.phases);
    }
    EXPECT_EQ(labels, k.labels);
    EXPECT_EQ(phases, k.phases);
  }
}

TEST_F(ChampionshipUndo, StageUndoAsksWhichAndClearsIt) {
  makeChampionship();
  signIn(1, std::nullopt);
  QWidget host;
  showHost(host);
  adminUndoChampionshipStage(&host, *c, *tournaments().findById(tournament));
  settle();
  EXPECT_EQ(snackText(&host), QStringLiteral("Keine Rundenergebnisse zum Zurücknehmen vorhanden."));
  EXPECT_TRUE(dialogs.empty());

  // Only group matches get results, so exactly one stage can be offered.
  champ().fillGroupRandomResults(1, tournament);
  settle();
  adminUndoChampionshipStage(&host, *c, *tournaments().findById(tournament));
  settle();
  auto* d = qobject_cast<kx::ChoiceDialog*>(lastDialog());
  ASSERT_TRUE(d);
  ASSERT_EQ(d->options().size(), 1u);
  EXPECT_EQ(d->options()[0].entry.label, QStringLiteral("Vorrunde"));
  d->reject();  // closing without a choice changes nothing
  settle();
  // Counts results rather than matches, because undoing a stage empties the winners and keeps the
  // drawn matches.
  auto withWinner = [this] {
    int n = 0;
    for (const auto& m : champ().getMatches(tournament)) n += m.winnerId ? 1 : 0;
    return n;
  };
  EXPECT_GT(withWinner(), 0);

  adminUndoChampionshipStage(&host, *c, *tournaments().findById(tournament));
  settle();
  // The rejected dialog is done with; the second call opened a new one, which has to be fetched
  // again.
  d = qobject_cast<kx::ChoiceDialog*>(lastDialog());
  ASSERT_TRUE(d);
  d->choose(d->options()[0].entry.value);
  settle();
  EXPECT_EQ(withWinner(), 0);
  EXPECT_EQ(snackText(&host), QStringLiteral("Gelöscht"));
}

TEST_F(ChampionshipUndo, DrawDeletionIsRefusedOnceAMatchHasAResult) {
  makeChampionship();
  signIn(1, std::nullopt);
  QWidget host;
  showHost(host);
  const size_t drawn = matches();
  ASSERT_GT(drawn, 0u);
  // A failed ASSERT_TRUE leaves only this lambda, not the test.
  auto answer = [this](const char* button) {
    onDialog = nullptr;
    auto* d = AppDialog::current();
    ASSERT_TRUE(d);
    d->findChild<QPushButton*>(QString::fromLatin1(button))->click();
    settle();
  };
  // Reads the tournament afresh each time, so the action sees the current status.
  auto ask = [&] {
    adminUndoChampionshipDraw(&host, *c, *tournaments().findById(tournament));
    settle();
  };
  ask();
  answer("CancelButton");
  EXPECT_EQ(matches(), drawn);
  EXPECT_EQ(tournaments().findById(tournament)->status, 2);

  // The question still appears once results exist; the refusal comes after confirming, and neither
  // matches nor status change.
  champ().fillGroupRandomResults(1, tournament);
  ask();
  answer("ConfirmButton");
  EXPECT_EQ(snackText(&host), QStringLiteral("Neu auslosen nicht möglich — es wurden bereits Spiele erfasst."));
  EXPECT_EQ(matches(), drawn);
  EXPECT_EQ(tournaments().findById(tournament)->status, 2);

  // Phase 0 holds the only results, so clearing it opens the way for the deletion again.
  champ().clearPhaseResults(tournament, {0});
  ask();
  answer("ConfirmButton");
  EXPECT_EQ(snackText(&host), QStringLiteral("Gelöscht"));
  EXPECT_EQ(matches(), 0u);
  EXPECT_EQ(tournaments().findById(tournament)->status, db::TournamentStatus::registrationOpen);
}

TEST_F(ChampionshipUndo, MembersCannotCorrect) {
  makeChampionship();
  // With results in place there is something to undo, so only the missing permission can stop the
  // two actions.
  champ().fillGroupRandomResults(1, tournament);
  signIn(0, QStringLiteral("c1"));
  QWidget host;
  showHost(host);
  const size_t drawn = matches();
  adminUndoChampionshipDraw(&host, *c, *tournaments().findById(tournament));
  adminUndoChampionshipStage(&host, *c, *tournaments().findById(tournament));
  settle();
  // The stage choice shows up in the recorded list and the draw question as the current AppDialog,
  // so both are checked.
  EXPECT_TRUE(dialogs.empty());
  EXPECT_EQ(AppDialog::current(), nullptr);
  EXPECT_EQ(matches(), drawn);
  EXPECT_EQ(snackText(&host), QStringLiteral("Dafür fehlt dir die Berechtigung."));
}

}  // namespace kx::test
