// The round's views and dialogs on the real stores: the result dialog, the
// round timer, the pairing reveal, the pairing editor, the round parameters
// read back from the database, the round information and the player swap.
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QScrollArea>
#include <QScrollBar>
#include <nlohmann/json.hpp>

#include "core/db/tables/tournament_players.h"
#include "core/design/tokens.h"
#include "core/pdf/pdf_documents.h"
#include "core/diagnostics/error_log.h"
#include "core/providers/tournament_providers.h"
#include "core/util/cadence.h"
#include "features/turnier_run/round_log_dialog.h"
#include "features/turnier_run/round_matches_view.h"
#include "features/turnier_run/round_pairing_editor.h"
#include "features/turnier_run/round_params_editor.h"
#include "features/turnier_run/round_result_dialog.h"
#include "features/turnier_run/round_timer.h"
#include "shared/widgets/kit.h"
#include "l10n/app_localizations.h"
#include "run_fixture.h"
#include "shared/widgets/kugelix_snack_bar.h"
#include "shared/widgets/match_tile.h"
#include "shared/widgets/platform_layers.h"
#include "shared/widgets/score_picker.h"
#include "shared/style/theme_scope.h"

namespace kx::test {
namespace {

using turnierrun::RoundMatchResultDialog;

// Drives the round's views and dialogs over the fixture's database and checks what they show
// against what is stored. Tests write rows through the repository or by SQL, call settle() so that
// the views take them in, act on a widget and settle again before they look. Dialogs are found
// through AppDialog::current(), the one on top, so a refused dialog has to be closed before the
// next is opened. Time is in the tests' hands: the timer reads a fixed clock and the pairing
// reveal is moved on by hand. Such replacements and the motion preference hold for the whole
// process.
struct RoundViewsTest : RunFixture {
  // Two teams A and B (ids "A", "B") in round 1 of t1 and the match between them.
  QString twoTeams() {
    addTournament(1, 3);
    // Six teams are stored, so that tests can add matches among C to F; only A and B get a match
    // here. The team number follows the letter: A is 1, F is 6.
    for (const char* id : {"A", "B", "C", "D", "E", "F"}) {
      db::TournamentTeamsCompanion t;
      t.id = QString::fromLatin1(id);
      t.organizationId = org;
      t.tournamentId = tid;
      t.name = std::optional<QString>(QStringLiteral("Team ") + QString::fromLatin1(id));
      t.teamNo = int64_t(id[0] - 'A' + 1);
      t.createdAt = Timestamp::utc(0);
      t.updatedAt = Timestamp::utc(0);
      db().insert(t);
    }
    return addMatch(1, "A", QString("B"));
  }
  RoundMatchResultDialog* openResult(const QString& matchId, bool canEdit, QWidget* host) {
    // The match is read afresh for each opening, so the dialog starts from what is stored at that
    // moment. The result is null if no dialog opened or if the one on top holds no result entry.
    RoundMatchResultDialog::show(host, *c, canEdit, *db().byId<db::TournamentRoundMatch>(matchId),
                                 QStringLiteral("Team A"), QStringLiteral("Team B"));
    settle();
    auto* d = AppDialog::current();
    return d ? d->findChild<RoundMatchResultDialog*>() : nullptr;
  }
  db::TournamentRoundMatch row(const QString& id) { return *db().byId<db::TournamentRoundMatch>(id); }
  // A read-only list of round `r`, shown and settled.
  std::unique_ptr<turnierrun::RoundMatchesView> showRound(int r) {
    auto list = std::make_unique<turnierrun::RoundMatchesView>(*c, tid, r, RoundMatchesOptions{});
    list->resize(800, 600);
    list->show();
    settle();
    return list;
  }
  // Answers the confirmation on top; false when none is open.
  bool answerConfirm(bool yes) {
    // The confirmation lies above the result dialog, so the one on top is the one to answer.
    // Callers assert the return value where a question has to have been asked.
    auto* top = AppDialog::current();
    auto* b = top ? top->findChild<QPushButton*>(yes ? "ConfirmButton" : "CancelButton") : nullptr;
    if (!b) return false;
    b->click();
    settle();
    return true;
  }
  void setRoundSettings(std::optional<int64_t> tl, std::optional<bool> bump, std::optional<int64_t> pw = 13) {
    db::TournamentsCompanion u;
    u.roundTimeLimit = tl;
    u.bumpToTargetOnTimeLimit = bump;
    u.pointsToWin = pw;
    updateTournament(u);
    settle();
  }
};

TEST_F(RoundViewsTest, ResultsWithoutTimeLimit) {
  signIn(1);
  const QString m = twoTeams();
  QWidget host;
  host.resize(900, 700);
  auto* d = openResult(m, true, &host);
  ASSERT_NE(d, nullptr);
  struct Case {
    int a, b;
    QString error;
  };
  const QString reach = QStringLiteral("Ein Spieler muss 13 Punkte erreichen und mehr als der Gegner.");
  // 12:7 fails because nobody has 13, and 13:13 because nobody has more than the other; both get
  // the same message and leave the match undecided.
  for (const auto& k : {Case{12, 7, reach}, Case{13, 13, reach}}) {
    d->pick(0, k.a);
    d->pick(1, k.b);
    d->save();
    settle();
    EXPECT_EQ(d->error(), k.error) << k.a << ":" << k.b;
    EXPECT_FALSE(row(m).winnerTeamId.has_value());
  }
  d->deleteLater();
  // A refused save leaves the dialog open. It is closed here, or it would still be there when the
  // next one is opened.
  AppDialog::current()->finish(QVariant());
  settle();
  // Picking 9 for one side makes the other 13.
  d = openResult(m, true, &host);
  d->pick(0, 9);
  EXPECT_EQ(d->scoreB(), 13);
  // The 13 filled in for the second side is no more than a proposal: picking 7 there replaces it,
  // and the first side can still go from 9 to 13.
  d->pick(0, 13);
  d->pick(1, 7);
  d->save();
  settle();
  EXPECT_EQ(row(m).scoreA, 13);
  EXPECT_EQ(row(m).scoreB, 7);
  // A save that succeeds closes the dialog, unlike the refused ones above.
  EXPECT_EQ(AppDialog::current(), nullptr);
}

TEST_F(RoundViewsTest, ResultsWithTimeLimit) {
  signIn(1);
  const QString m = twoTeams();
  QWidget host;
  struct Case {
    bool bump;
    int a, b;
    std::optional<std::pair<int, int>> stored;
    QString error;
  };
  const QString drawMsg = QStringLiteral("Unentschieden ist nicht möglich — es muss einen Sieger geben.");
  // With the bump the winner is lifted to 13 and the loser by as much: 10:5 lacks 3 points, so
  // 13:8 is stored. 13:11 has already reached the target and stays as it is, and without the bump
  // 9:6 is stored as played. A draw is refused either way.
  const std::vector<Case> cases{{true, 10, 5, std::make_pair(13, 8), {}},
                                {true, 7, 7, std::nullopt, drawMsg},
                                {true, 13, 11, std::make_pair(13, 11), {}},
                                {false, 9, 6, std::make_pair(9, 6), {}},
                                {false, 6, 6, std::nullopt, drawMsg}};
  for (const auto& k : cases) {
    // The result of the case before is cleared first; otherwise the save would replace a decided
    // result and ask for confirmation.
    repo().clearMatchResult(m);
    setRoundSettings(45, k.bump);
    auto* d = openResult(m, true, &host);
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->hasTimeLimit());
    d->pick(0, k.a);
    d->pick(1, k.b);
    d->save();
    settle();
    if (k.stored) {
      EXPECT_EQ(std::make_pair(int(*row(m).scoreA), int(*row(m).scoreB)), *k.stored) << k.a << ":" << k.b;
    } else {
      EXPECT_EQ(d->error(), k.error);
      // Only the refused cases leave a dialog open, so only they have to close it.
      AppDialog::current()->finish(QVariant());
      settle();
    }
  }
}

TEST_F(RoundViewsTest, ParametersComeFromTheMatchsOwnTournament) {
  signIn(1);
  const QString m = twoTeams();
  // Another tournament is active, with 11 points to win and a lane list of its own.
  db::TournamentsCompanion other;
  other.id = QStringLiteral("t2");
  other.organizationId = org;
  other.name = QStringLiteral("Abendturnier");
  other.startDate = Timestamp::utc(0);
  other.status = int64_t(2);
  other.type = int64_t(4);
  other.pointsToWin = std::optional<int64_t>(11);
  other.roundTimeLimit = std::optional<int64_t>(30);
  other.createdAt = Timestamp::utc(0);
  other.updatedAt = Timestamp::utc(0);
  db().insert(other);
  // From here on the selected tournament has 11 points and a time limit of 30. A dialog that took
  // its rules from the selection, and not from the match, would show both.
  c->selectedTournamentControllerProvider().select(QStringLiteral("t2"));
  settle();
  QWidget host;
  auto* d = openResult(m, true, &host);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->pointsToWin(), 13);
  EXPECT_FALSE(d->hasTimeLimit());
  d->pick(0, 13);
  d->pick(1, 7);
  d->save();
  settle();
  EXPECT_EQ(row(m).scoreA, 13);
}

TEST_F(RoundViewsTest, LaneOfferedAfterDeactivationAndPlayerEntry) {
  addPlayer("pa", "Anna");
  // Role 0 is signed in with the player's id, so the dialog is used by someone who plays in the
  // match himself.
  signIn(0, QStringLiteral("pa"));
  const QString m = twoTeams();
  db::VenuesCompanion v;
  v.id = QStringLiteral("v1");
  v.organizationId = org;
  v.name = QStringLiteral("Platz");
  v.createdAt = Timestamp::utc(0);
  v.updatedAt = Timestamp::utc(0);
  db().insert(v);
  db().execute(QStringLiteral("UPDATE organizations SET venues_enabled = 1 WHERE id = ?"), {org});
  for (int i = 1; i <= 2; ++i) {
    db::VenueLanesCompanion l;
    l.id = QStringLiteral("l%1").arg(i);
    l.organizationId = org;
    l.venueId = QStringLiteral("v1");
    l.label = QStringLiteral("Bahn %1").arg(i);
    // Only l1 is active; l2 is stored as inactive from the start.
    l.active = std::optional<bool>(i == 1);
    l.createdAt = Timestamp::utc(0);
    l.updatedAt = Timestamp::utc(0);
    db().insert(l);
  }
  db::TournamentsCompanion u;
  u.venueId = std::optional<QString>(QStringLiteral("v1"));
  u.resultEntryByPlayers = std::optional<bool>(true);
  updateTournament(u);
  repo().setMatchLane(m, QStringLiteral("l2"));  // since deactivated
  // Anna plays for team A.
  db::TournamentPlayersCompanion r;
  r.id = QStringLiteral("r1");
  r.organizationId = org;
  r.tournamentId = tid;
  r.playerId = QStringLiteral("pa");
  r.teamId = std::optional<QString>(QStringLiteral("A"));
  r.currentPosition = int64_t(1);
  r.currentRow = int64_t(1);
  r.currentSlot = int64_t(1);
  r.startPosition = int64_t(1);
  r.startRow = int64_t(1);
  r.startSlot = int64_t(1);
  r.createdAt = Timestamp::utc(0);
  r.updatedAt = Timestamp::utc(0);
  db().insert(r);
  // Bruno plays for team B.
  addPlayer("pb", "Bruno");
  // The row for Anna is used again with a new id, player and team; its other columns stay the
  // same.
  r.id = QStringLiteral("r2");
  r.playerId = QStringLiteral("pb");
  r.teamId = std::optional<QString>(QStringLiteral("B"));
  db().insert(r);
  auto view = makeView();
  ASSERT_NE(view->roundView(), nullptr);
  EXPECT_TRUE(view->terms().playersEnterResults);
  ASSERT_TRUE(view->roundView()->openResult(m));
  settle();
  auto* d = AppDialog::current()->findChild<RoundMatchResultDialog*>();
  ASSERT_NE(d, nullptr);
  // An inactive lane is offered as long as the match holds it, so that opening and saving the
  // dialog does not take the lane away.
  EXPECT_EQ(d->laneChoiceIds(), (QStringList{"l1", "l2"}));
  EXPECT_EQ(d->laneId(), QStringLiteral("l2"));
  // The field's first entry is no lane; choosing follows the field.
  auto* lanes = d->findChild<QComboBox*>(QStringLiteral("laneField"));
  ASSERT_NE(lanes, nullptr);
  lanes->setCurrentIndex(0);
  EXPECT_EQ(d->laneId(), std::nullopt);
  lanes->setCurrentIndex(1);
  EXPECT_EQ(d->laneId(), QStringLiteral("l1"));
  // The choice ends on l2, the lane the match had before, and the save below has to keep it.
  lanes->setCurrentIndex(2);
  // The player's dialog has no button for swapping the sides.
  EXPECT_EQ(d->findChild<QPushButton*>("swapSides"), nullptr);
  d->pick(0, 13);
  d->pick(1, 4);
  d->save();
  settle();
  EXPECT_EQ(row(m).laneId, QStringLiteral("l2"));
  // Bruno hears of the result; Anna, who entered it, does not.
  const auto notices = db().selectRows<db::Message>(QStringLiteral("kind = 1"), {}, QStringLiteral("rowid"));
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices.front().playerId, QStringLiteral("pb"));
  // A decided match can no longer be opened by the player.
  EXPECT_FALSE(view->roundView()->openResult(m));
}

TEST_F(RoundViewsTest, ReplacingADecidedResultAsksFirst) {
  signIn(1);
  const QString m = twoTeams();
  repo().recordRoundResult(m, 13, 8);
  QWidget host;
  host.resize(900, 700);
  auto* d = openResult(m, true, &host);
  ASSERT_NE(d, nullptr);
  // The same score again is no replacement and needs no question.
  d->save();
  settle();
  EXPECT_EQ(AppDialog::current(), nullptr);
  d = openResult(m, true, &host);
  d->pick(0, 10);
  d->pick(1, 13);
  d->save();
  settle();
  // The answer no must leave 13:8 stored, and the result dialog stays open beneath the question.
  ASSERT_TRUE(answerConfirm(false));
  EXPECT_EQ(row(m).scoreA, 13);
  EXPECT_EQ(row(m).scoreB, 8);
  EXPECT_FALSE(d->busy());
  // The refused question keeps the picked 10:13, so saving again without picking asks the same
  // question once more.
  d->save();
  settle();
  ASSERT_TRUE(answerConfirm(true));
  EXPECT_EQ(row(m).scoreA, 10);
  EXPECT_EQ(row(m).scoreB, 13);
  EXPECT_EQ(AppDialog::current(), nullptr);
}

TEST_F(RoundViewsTest, TheKeyboardEntersAScore) {
  signIn(1);
  const QString m = twoTeams();
  QWidget host;
  host.resize(900, 700);
  auto* d = openResult(m, true, &host);
  ASSERT_NE(d, nullptr);
  // The side the digits go to is marked on the picker, and only that side.
  auto markedSide = [&]() -> std::optional<int> {
    settle();
    auto* p = d->findChild<ScorePicker*>(QStringLiteral("scorePicker"));
    if (!p) return std::nullopt;
    const QImage img = p->grab().toImage();
    const QColor tint = themeOf(p).scheme.primaryContainer;
    std::optional<int> marked;
    for (int side = 0; side < 2; ++side) {
      // The point lies in the middle of the header and 2 pixels below its upper edge. It is
      // multiplied by the device pixel ratio because the grabbed image is in physical pixels,
      // while the header's rectangle is in logical ones.
      const QPoint at = p->headerRect(side).topLeft() + QPoint(p->headerRect(side).width() / 2, 2);
      if (img.pixelColor(at * img.devicePixelRatio()) == tint) {
        if (marked) return -1;
        marked = side;
      }
    }
    return marked;
  };
  // The mark is whole inside the picker: its rounded corners show, its
  // straight edges reach the picker's sides.
  auto markWhole = [&](int side) {
    auto* p = d->findChild<ScorePicker*>(QStringLiteral("scorePicker"));
    const QImage img = p->grab().toImage();
    const QColor tint = themeOf(p).scheme.primaryContainer;
    const QRect h = p->headerRect(side);
    auto tinted = [&](int x, int y) { return img.pixelColor(QPoint(x, y) * img.devicePixelRatio()) == tint; };
    // At half height the tint has to reach the first and the last column of the picker, and at the
    // four corners it must be absent. A mark cut off at the edge would have square corners and
    // fail here.
    return tinted(0, h.center().y()) && tinted(p->width() - 1, h.center().y()) && !tinted(0, h.top()) &&
           !tinted(p->width() - 1, h.top()) && !tinted(0, h.bottom()) && !tinted(p->width() - 1, h.bottom());
  };
  EXPECT_EQ(markedSide(), 0);
  EXPECT_TRUE(markWhole(0)) << "the mark is cut at the picker's edge";
  // "1" fills in the other side's 13; "3" makes 13 and takes that back: 13:13 never shows.
  QTest::keyClick(d, Qt::Key_1);
  settle();
  EXPECT_EQ(d->scoreA(), 1);
  EXPECT_EQ(d->scoreB(), 13);
  QTest::keyClick(d, Qt::Key_3);
  EXPECT_EQ(d->scoreA(), 13);
  // The second digit makes the first side 13, so the 13 filled in for the other side is taken back
  // and that side is empty again.
  EXPECT_EQ(d->scoreB(), std::nullopt);
  EXPECT_EQ(markedSide(), 0);
  QTest::keyClick(d, Qt::Key_Tab);
  EXPECT_EQ(d->typingSide(), 1);
  EXPECT_EQ(markedSide(), 1);
  EXPECT_TRUE(markWhole(1)) << "the mark is cut at the picker's edge";
  // 1 and 9 make no 19 beyond the 13 to win: the 9 starts anew.
  QTest::keyClicks(d, QStringLiteral("19"));
  EXPECT_EQ(d->scoreB(), 9);
  // Return saves the entry as the button would, and the dialog closes.
  QTest::keyClick(d, Qt::Key_Return);
  settle();
  EXPECT_EQ(row(m).scoreA, 13);
  EXPECT_EQ(row(m).scoreB, 9);
  EXPECT_EQ(AppDialog::current(), nullptr);
}

// Digits typed without Tab name their side: "13" then "7" is 13:7, the
// winner as typed, never 7:13; the mark follows to the side typed.
TEST_F(RoundViewsTest, TypedScoresKeepTheirSides) {
  signIn(1);
  const QString m = twoTeams();
  QWidget host;
  host.resize(900, 700);
  auto* d = openResult(m, true, &host);
  ASSERT_NE(d, nullptr);
  // 1 and 3 make 13 on the first side. 137 is no score, so the 7 goes to the other side, and the
  // typing side is 1 afterwards.
  QTest::keyClicks(d, QStringLiteral("137"));
  settle();
  EXPECT_EQ(d->scoreA(), 13);
  EXPECT_EQ(d->scoreB(), 7);
  EXPECT_EQ(d->typingSide(), 1);
  QTest::keyClick(d, Qt::Key_Return);
  settle();
  EXPECT_EQ(row(m).scoreA, 13);
  EXPECT_EQ(row(m).scoreB, 7);
  EXPECT_EQ(row(m).winnerTeamId, row(m).teamAId);
}

// A digit past a whole score starts a new entry, never a third score made of
// the old one and the new digit; a refusal stands in view at every window
// size, where Enter was pressed.
TEST_F(RoundViewsTest, ADigitPastAWholeScoreStartsAnewAndTheRefusalIsInView) {
  signIn(1);
  const QString m = twoTeams();
  // Each pass refuses its entry and stores nothing, so the same match is still open for the next
  // size.
  for (const QSize size : {QSize(800, 540), QSize(1100, 720), QSize(1280, 800)}) {
    SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
    QWidget host;
    host.resize(size);
    // The host is really shown, as the place of the message inside the window is what counts here.
    host.show();
    auto* d = openResult(m, true, &host);
    ASSERT_NE(d, nullptr);
    QTest::keyClicks(d, QStringLiteral("137"));
    settle();
    EXPECT_EQ(d->scoreA(), 13);
    EXPECT_EQ(d->scoreB(), 7);
    // "8" is no 13:8: it begins anew, and the other side fills in as for any first digit.
    QTest::keyClick(d, Qt::Key_8);
    settle();
    EXPECT_EQ(d->scoreA(), 8);
    EXPECT_EQ(d->scoreB(), 13);
    // "5" is the other side's: 8:5 reaches no 13 and is refused.
    QTest::keyClick(d, Qt::Key_5);
    settle();
    EXPECT_EQ(d->scoreB(), 5);
    QTest::keyClick(d, Qt::Key_Return);
    settle();
    EXPECT_FALSE(row(m).winnerTeamId);
    auto* error = d->findChild<QLabel*>(QStringLiteral("resultError"));
    ASSERT_NE(error, nullptr);
    ASSERT_TRUE(error->isVisibleTo(&host));
    EXPECT_FALSE(error->text().isEmpty());
    // The label's rectangle is mapped to the host, since its own position is relative to its
    // parent.
    const QRect shown(error->mapTo(&host, QPoint(0, 0)), error->size());
    EXPECT_TRUE(host.rect().contains(shown)) << "the refusal lies outside the window";
    // Lying in view now is not enough: inside a scroll area the message could be scrolled away, so
    // none of its parents may be one.
    for (QWidget* p = error->parentWidget(); p; p = p->parentWidget())
      if (qobject_cast<QScrollArea*>(p)) ADD_FAILURE() << "the refusal scrolls out of view";
    // Escape closes the dialog before its host is destroyed at the end of the pass.
    QTest::keyClick(d, Qt::Key_Escape);
    settle();
  }
}

// A save that fails below the screen (here the store refuses with its own
// technical text) says so in the member's words; the text stays in the log.
TEST_F(RoundViewsTest, AFailedSaveSaysSoInTheMembersLanguage) {
  signIn(1);
  const QString m = twoTeams();
  QWidget host;
  auto* d = openResult(m, true, &host);
  ASSERT_NE(d, nullptr);
  // The trigger makes every update of a match fail in the store. 13:4 is a valid score, so the
  // dialog's own checks pass and the error can come only from below.
  db().execute(
      QStringLiteral("CREATE TRIGGER refuse_result BEFORE UPDATE ON tournament_round_matches "
                     "BEGIN SELECT RAISE(ABORT, 'Cannot read timestamp from ''0'''); END"));
  d->pick(0, 13);
  d->pick(1, 4);
  d->save();
  settle();
  ASSERT_FALSE(d->error().isEmpty());
  EXPECT_FALSE(d->error().contains(QStringLiteral("timestamp"))) << d->error().toStdString();
  EXPECT_EQ(d->error(), QStringLiteral("Es ist ein Fehler aufgetreten. Die Einzelheiten stehen im Fehlerprotokoll."));
  const auto log = ErrorLog::instance().entries();
  ASSERT_FALSE(log.empty());
  // The technical text is not lost: the newest entry of the log carries it, while the dialog shows
  // the general sentence.
  EXPECT_TRUE(log.back().message.contains(QStringLiteral("Cannot read timestamp"))) << log.back().message.toStdString();
}

TEST_F(RoundViewsTest, LockedRoundAndSwissDeleteDropsLaterRounds) {
  signIn(1);
  const QString m1 = twoTeams();
  repo().recordRoundResult(m1, 13, 3);
  const QString m2 = addMatch(2, "A", QString("C"));
  QWidget host;
  // The dialog is opened while round 1 can still be changed. It therefore knows nothing of the
  // later result, and the refusal has to come when the store is asked to save.
  auto* d = openResult(m1, true, &host);
  // A later round's result locks round 1 in the store.
  repo().recordRoundResult(m2, 13, 2);
  d->pick(0, 13);
  d->pick(1, 9);
  d->save();
  settle();
  // 13:9 replaces the stored 13:3, so the dialog asks first; the refusal follows only after the
  // yes.
  answerConfirm(true);
  EXPECT_EQ(d->error(), QStringLiteral("Die Runde ist abgeschlossen und kann nicht mehr geändert werden."));
  AppDialog::current()->finish(QVariant());
  settle();
  // Without a result in round 2 the first round is open to changes again.
  repo().clearMatchResult(m2);
  d = openResult(m1, true, &host);
  auto* del = AppDialog::current()->findChild<QPushButton*>("deleteResult");
  ASSERT_NE(del, nullptr);
  del->click();
  settle();
  EXPECT_FALSE(row(m1).winnerTeamId.has_value());
  // Taking back the result of round 1 removes the matches of round 2 as well, not just their
  // scores.
  EXPECT_TRUE(round(2).empty());
}

TEST_F(RoundViewsTest, TimerFaceFromTheClock) {
  auto clock = std::make_shared<FixedClock>(Timestamp::fromMillisUtc(1760000000000));
  // The fixed clock stands still until the test moves it, so the remaining times below are exact
  // to the second.
  Clock::setInstance(clock);
  const Timestamp now = clock->nowUtc();
  QWidget window;
  window.resize(900, 200);
  // The round began 44 minutes and 59.9 seconds ago, which leaves 0.1 seconds of 45 minutes. The
  // face shows 00:01, so a started second counts as a whole one and 00:00 does not appear while
  // time is left.
  auto* t = new turnierrun::RoundTimer(45, now.addMicros(-(44 * 60 + 59) * 1000000LL - 900000), true, {}, {}, &window);
  window.show();
  settle();
  EXPECT_EQ(t->timeText(), QStringLiteral("00:01"));
  EXPECT_TRUE(t->tickerRunning());
  struct Case {
    int64_t left;
    bool warning;
  };
  for (const auto& k : {Case{300, true}, Case{301, false}, Case{0, false}}) {
    // The start is set back by 45 minutes less the time left: for 300 seconds it lies 2400 seconds
    // ago. The warning is on at exactly five minutes, off one second earlier, and off again once
    // the time is up.
    t->setInputs(45, now.addSeconds(-(45 * 60 - k.left)), true);
    EXPECT_EQ(t->warningShown(), k.warning) << k.left;
  }
  // These checks rely on the last case of the loop, which left the timer with no time at all.
  EXPECT_EQ(t->timeText(), QStringLiteral("Zeit abgelaufen!"));
  EXPECT_FALSE(t->tickerRunning());
  EXPECT_EQ(t->button()->text(), QStringLiteral("Zurücksetzen"));
  // Without a start the full time stands there, in minutes even beyond the hour. With the last
  // argument false the button is hidden.
  t->setInputs(120, std::nullopt, false);
  EXPECT_EQ(t->timeText(), QStringLiteral("120:00"));
  EXPECT_TRUE(t->button()->isHidden());
  // Minimised, the clock stops ticking; restored, it shows the true time at once.
  t->setInputs(45, now, true);
  EXPECT_TRUE(t->tickerRunning());
  window.setWindowState(Qt::WindowMinimized);
  settle();
  EXPECT_FALSE(t->tickerRunning());
  // Three minutes pass while the window is minimised and nothing ticks. 42:00 afterwards shows
  // that the face is worked out from the start time and not counted down tick by tick.
  clock->advanceSeconds(180);
  window.setWindowState(Qt::WindowNoState);
  settle();
  EXPECT_TRUE(t->tickerRunning());
  EXPECT_EQ(t->timeText(), QStringLiteral("42:00"));
}

TEST_F(RoundViewsTest, TimerStartedFromTheScreenIsStoredOnTheRound) {
  signIn(1);
  twoTeams();
  // With a second match in the round the test sees that the start is written to each of its
  // matches and not just to the first.
  addMatch(1, "C", QString("D"));
  db::TournamentsCompanion u;
  u.roundTimeLimit = std::optional<int64_t>(45);
  updateTournament(u);
  auto v = makeView();
  ASSERT_NE(v->timer(), nullptr);
  EXPECT_EQ(v->timer()->timeText(), QStringLiteral("45:00"));
  v->timer()->button()->click();
  settle();
  for (const auto& m : round(1)) EXPECT_TRUE(m.timerStartedAt.has_value());
  // The timer is asked for again after settling instead of being kept, since the view may have
  // made a new one for the changed round.
  ASSERT_NE(v->timer(), nullptr);
  EXPECT_EQ(v->timer()->button()->text(), QStringLiteral("Zurücksetzen"));
  v->timer()->button()->click();
  settle();
  for (const auto& m : round(1)) EXPECT_FALSE(m.timerStartedAt.has_value());
}

TEST_F(RoundViewsTest, FivePairingsRevealedEveryTwoSeconds) {
  signIn(1);
  twoTeams();
  // With the match from twoTeams() these four make five pairings.
  for (const auto& [a, b] : std::vector<std::pair<QString, QString>>{{"C", "D"}, {"E", "F"}, {"A", "C"}, {"B", "D"}})
    addMatch(1, a, b);
  // The reveal has the same beat with and without reduced motion; only the effects checked at the
  // end differ.
  for (bool reduced : {false, true}) {
    MotionPreference::setReducedMotion(reduced);
    kx::RoundMatchesOptions opt;
    opt.revealPairings = true;
    Cadence::Hand hand;  // the test moves the reveal's beats on
    turnierrun::RoundMatchesView list(*c, tid, 1, opt);
    list.resize(800, 600);
    list.show();
    auto& tp = providers::turnierProviders(*c);
    tp.requestPairingReveal(1, tid);
    settle();
    // The first pairing is there at once, without waiting for a beat, so four of the five are
    // still to come.
    EXPECT_EQ(list.pendingCount(), 4);
    for (int shown = 2; shown <= 5; ++shown) {
      // Not a moment before its two seconds, and at them.
      hand.moveOn(std::chrono::milliseconds(1999));
      settle();
      // For the second pairing 6 - 2 = 4 are pending after 1999 ms and 5 - 2 = 3 after one more.
      // The last step brings the count to 0.
      EXPECT_EQ(list.pendingCount(), 6 - shown) << "pairing " << shown << " came early";
      hand.moveOn(std::chrono::milliseconds(1));
      settle();
      EXPECT_EQ(list.pendingCount(), 5 - shown) << "pairing " << shown << " did not come at its moment";
    }
    // The list clears the request after the last pairing, or it would stay behind and could start
    // the reveal again.
    EXPECT_FALSE(tp.turnierRevealProvider().get().has_value());
    const auto reveals = list.findChildren<QWidget*>(QRegularExpression(QStringLiteral("^reveal-")));
    EXPECT_EQ(reveals.size(), 5);
    // Reduced motion leaves out the sweep and the confetti (the growth stays).
    for (auto* r : reveals) EXPECT_EQ(r->property("kxEffects").toBool(), !reduced);
  }
  // The preference outlives this test and is put back for the ones that follow.
  MotionPreference::setReducedMotion(false);
}

// A result makes again only the tile of its pairing; the others keep their
// widgets, and a drawn pairing more builds the list anew.
TEST_F(RoundViewsTest, AResultReplacesOnlyItsOwnTile) {
  signIn(1);
  const QString first = twoTeams();
  const QString second = addMatch(1, "C", QString("D"));
  const QString third = addMatch(1, "E", QString("F"));
  turnierrun::RoundMatchesView list(*c, tid, 1, {});
  list.resize(800, 600);
  list.show();
  settle();
  auto tile = [&](const QString& id) { return list.findChild<MatchTile*>(QStringLiteral("tile-") + id); };
  // A QPointer turns null when its tile is deleted, so a new tile that happens to get the old
  // address cannot pass for the one kept.
  QPointer<MatchTile> a = tile(first), b = tile(second), cc = tile(third);
  ASSERT_TRUE(a && b && cc);
  repo().recordRoundResult(second, 13, 8);
  settle();
  EXPECT_EQ(tile(first), a.data());
  EXPECT_EQ(tile(third), cc.data());
  ASSERT_NE(tile(second), nullptr);
  // The tile of the decided pairing has to be another widget, with the new score in its data; the
  // order of the list stays the same.
  EXPECT_NE(tile(second), b.data());
  EXPECT_EQ(tile(second)->data().scoreA, 13);
  EXPECT_EQ(list.shownMatchIds(), (QStringList{first, second, third}));

  addMatch(1, "A", QString("C"));
  settle();
  EXPECT_EQ(list.shownMatchIds().size(), 4);
  // One more pairing changes the rows themselves, and then even a tile whose match has not changed
  // is made anew.
  EXPECT_NE(tile(first), a.data());
}

// The tiles wrap their names by their width, so a bar that takes room can
// make them taller: whether the list scrolls follows from its rows and its
// size alone, not from the order it was measured in (a list shown lower
// first kept its bar and wrapped names that fit whole without it).
TEST_F(RoundViewsTest, TheRoundsListHasOneLayoutWhateverTheOrderOfItsMeasures) {
  signIn(1);
  twoTeams();
  addMatch(1, "C", QString("D"));
  addMatch(1, "E", QString("F"));
  addMatch(1, "A", QString("C"));
  auto tilesOf = [](QWidget* w) { return w->findChildren<MatchTile*>(); };
  // The width at which every name just fits on one line and the bar's room makes one wrap.
  const auto probe = showRound(1);
  const auto tiles = tilesOf(probe.get());
  ASSERT_EQ(tiles.size(), 4);
  auto* area = probe->findChild<QScrollArea*>();
  ASSERT_TRUE(area);
  const int bar = area->verticalScrollBar()->sizeHint().width();
  // The highest line count among the tiles at this width: 1 means that each name fits on one line,
  // 2 that at least one wraps.
  auto lines = [&](int w) {
    int n = 0;
    for (auto* t : tiles) n = std::max(n, t->nameLineCount(w));
    return n;
  };
  // Looks for the narrowest tile at which the names fit on one line but wrap once the bar takes
  // its room. Only at such a width does the bar itself decide the height of the rows.
  int tileW = 0;
  for (int w = 120; w < 600 && !tileW; ++w)
    if (lines(w) == 1 && lines(w - bar) == 2) tileW = w;
  ASSERT_GT(tileW, 0);
  auto rowsHeight = [&](int w) {
    int h = 0;
    // The rows are as high as their tiles, with the list's space above and below added. Likewise
    // the width below adds the margin on both sides of a tile.
    for (auto* t : tiles) h += t->heightForWidth(w);
    return h + Spacing::s + Spacing::l;
  };
  const int width = tileW + 2 * Spacing::m, whole = rowsHeight(tileW), wrapped = rowsHeight(tileW - bar);
  ASSERT_LT(whole, wrapped);
  struct Case {
    const char* what;
    // The first height lies halfway between the two row heights. The rows fit without a bar, but
    // with one they would wrap, become too high and seem to need it, so a list that keeps its bar
    // gets stuck here. The second is 20 pixels too low even without wrapping and has to scroll.
    int height;
    bool scrolls;
  } cases[] = {{"fits whole", (whole + wrapped) / 2, false}, {"does not fit", whole - 20, true}};
  struct Order {
    const char* what;
    QSize first;
  };
  for (const auto& k : cases) {
    const QSize size(width, k.height);
    // Each order starts from another size and ends at the same one, so the layout after the second
    // resize has to be the same for the five of them.
    const Order orders[] = {{"at once", size},
                            {"lower first", size - QSize(0, 150)},
                            {"taller first", size + QSize(0, 300)},
                            {"narrower first", size - QSize(60, 0)},
                            {"wider first", size + QSize(60, 0)}};
    for (const auto& o : orders) {
      SCOPED_TRACE(std::string(k.what) + ", " + o.what);
      turnierrun::RoundMatchesView list(*c, tid, 1, {});
      list.resize(o.first);
      list.show();
      settle();
      list.resize(size);
      settle();
      auto* scroll = list.findChild<QScrollArea*>();
      EXPECT_EQ(scroll->verticalScrollBar()->isVisible(), k.scrolls);
      EXPECT_EQ(scroll->verticalScrollBar()->maximum() > 0, k.scrolls) << "what the bar would scroll";
      for (auto* t : tilesOf(&list)) {
        // A bar that shows has to take its room from the tiles, and their height has to belong to
        // the width they really have, not to one measured before the bar came or went.
        EXPECT_EQ(t->width(), k.scrolls ? tileW - bar : tileW);
        EXPECT_EQ(t->nameLineCount(t->width()), k.scrolls ? 2 : 1);
        EXPECT_EQ(t->height(), t->heightForWidth(t->width()));
      }
    }
  }
}

// An open match of a completed or finished tournament was not played: the
// scoreboard's round list does not call it running.
TEST_F(RoundViewsTest, AnOpenMatchOfAnEndedTournamentIsNotRunning) {
  signIn(1);
  const QString open = twoTeams();
  struct Case {
    int64_t status;
    const char* centre;
    bool live;
  };
  // The match has no result in any of the four cases; only the tournament's status changes. With 2
  // and 3 it counts as running, with 4 and 5 as not played, and then the live border goes too.
  for (const auto& k : {Case{2, "Läuft", true}, Case{3, "Läuft", true}, Case{4, "nicht gespielt", false},
                        Case{5, "nicht gespielt", false}}) {
    db::TournamentsCompanion u;
    u.status = k.status;
    updateTournament(u);
    settle();
    const auto list = showRound(1);
    auto* tile = list->findChild<MatchTile*>(QStringLiteral("tile-") + open);
    ASSERT_NE(tile, nullptr) << k.status;
    EXPECT_EQ(tile->centerText(), QString::fromUtf8(k.centre)) << k.status;
    EXPECT_EQ(tile->liveBorder(), k.live) << k.status;
  }
}

// Under each team's name the players it does not name already: a team of
// one under a name of its own shows its player, in every team size.
TEST_F(RoundViewsTest, ATeamOfOneUnderANameOfItsOwnShowsItsPlayer) {
  signIn(1);
  addTournament(1, 3);
  TeamDraft solo, pair;
  solo.name = QStringLiteral("Die Kugelblitze");
  solo.playerIds = {addPlayer(QStringLiteral("pa"), QStringLiteral("Anna"), QStringLiteral("Weiß"))};
  pair.name = QStringLiteral("Eiserne Kugeln");
  pair.playerIds = {addPlayer(QStringLiteral("pb"), QStringLiteral("Bernd"), QStringLiteral("Kurz")),
                    addPlayer(QStringLiteral("pc"), QStringLiteral("Cem"), QStringLiteral("Lang"))};
  repo().createTurnierTeams(Timestamp::utc(0), org, {solo, pair}, tid);
  const auto teams = repo().getTeams(tid);
  ASSERT_EQ(teams.size(), 2u);
  const QString m = addMatch(1, teams[0].id, teams[1].id);
  // A row without a second team is a bye; it brings the card checked at the end of the loop.
  addMatch(2, teams[0].id, std::nullopt, 13, 7);
  // The names of the members appear only when this switch is on.
  providers::turnierProviders(*c).showTeamMemberNamesProvider().set(true);
  // Only the tournament's team size changes, not the teams. The line under a name must therefore
  // depend on the members a team has and not on the size set.
  for (const int64_t size : {1, 3}) {
    db::TournamentsCompanion u;
    u.teamSize = size;
    updateTournament(u);
    settle();
    const auto list = showRound(1);
    auto* tile = list->findChild<MatchTile*>(QStringLiteral("tile-") + m);
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->data().subtitleA, std::optional<QString>(QStringLiteral("Anna Weiß"))) << size;
    EXPECT_EQ(tile->data().subtitleB, std::optional<QString>(QStringLiteral("Bernd Kurz, Cem Lang"))) << size;
    // Its bye card the same way.
    const auto byes = showRound(2);
    auto* members = byes->findChild<QLabel*>(QStringLiteral("byeMembers"));
    ASSERT_NE(members, nullptr) << size;
    EXPECT_EQ(members->text(), QStringLiteral("Anna Weiß"));
  }
}

TEST_F(RoundViewsTest, SwitchingTheRoundCancelsTheReveal) {
  signIn(1);
  twoTeams();
  // With two pairings the reveal still waits for the second after the first has appeared, so there
  // is something running to cancel.
  addMatch(1, "C", QString("D"));
  addMatch(2, "A", QString("C"));
  kx::RoundMatchesOptions opt;
  opt.revealPairings = true;
  turnierrun::RoundMatchesView list(*c, tid, 1, opt);
  auto& tp = providers::turnierProviders(*c);
  tp.requestPairingReveal(1, tid);
  settle();
  EXPECT_TRUE(list.revealRunning());
  list.setRound(tid, 2, opt);
  settle();
  EXPECT_FALSE(list.revealRunning());
  // Changing the round stops the reveal and also removes its request. Otherwise going back to
  // round 1 would find it and begin again.
  EXPECT_FALSE(tp.turnierRevealProvider().get().has_value());
  // A record for another round is left alone.
  tp.requestPairingReveal(1, tid);
  settle();
  EXPECT_FALSE(list.revealRunning());
  // The list shows round 2, so it neither starts the reveal nor clears the request; whoever shows
  // round 1 can still take it.
  EXPECT_TRUE(tp.turnierRevealProvider().get().has_value());
}

TEST_F(RoundViewsTest, RevealSequenceCountsOnAfterAListClearedIt) {
  signIn(1);
  twoTeams();  // one pairing: the reveal ends after the first frame
  kx::RoundMatchesOptions opt;
  opt.revealPairings = true;
  turnierrun::RoundMatchesView list(*c, tid, 1, opt);
  auto& tp = providers::turnierProviders(*c);
  tp.requestPairingReveal(1, tid);
  settle();
  EXPECT_EQ(list.revealSeq(), 1);
  EXPECT_FALSE(tp.turnierRevealProvider().get().has_value());
  // A redraw of round 1 while the presentation shows round 1 is revealed again.
  EXPECT_EQ(tp.requestPairingReveal(1, tid).seq, 2);
  settle();
  EXPECT_EQ(list.revealSeq(), 2);
}

TEST_F(RoundViewsTest, PairingEditorShowsAndResolvesTheRematch) {
  signIn(1);
  twoTeams();  // round 1: A–B
  addMatch(1, "C", QString("D"));
  repo().recordRoundResult(round(1)[0].id, 13, 5);
  repo().recordRoundResult(round(1)[1].id, 13, 6);
  addMatch(2, "A", QString("B"));
  addMatch(2, "C", QString("E"));
  addMatch(2, "D", QString("F"));
  QWidget host;
  host.resize(900, 700);
  turnierrun::showRoundPairingEditor(&host, *c, tid, 2);
  settle();
  auto* e = AppDialog::current()->findChild<turnierrun::RoundPairingEditor*>();
  ASSERT_NE(e, nullptr);
  // A and B met in round 1, and the other two pairings of round 2 are new, so there is one
  // conflict.
  EXPECT_EQ(e->conflicts(), 1);
  EXPECT_EQ(AppDialog::current()->findChild<QLabel*>("conflictText")->text(),
            QStringLiteral("1 Paarung spielt zum zweiten Mal gegeneinander."));
  e->resolve(0);
  settle();
  QStringList pairs;
  // Each match of this round has two teams, so both ids can be read without asking.
  for (const auto& m : round(2)) pairs << *m.teamAId + QLatin1Char('-') + *m.teamBId;
  // A and C have changed places: A-B and C-E became C-B and A-E, and neither of these was played
  // in round 1. D-F is left alone.
  EXPECT_EQ(pairs, (QStringList{"C-B", "A-E", "D-F"}));
  EXPECT_EQ(e->conflicts(), 0);
  // Tapping a team twice only clears the selection.
  e->tap(QStringLiteral("A"));
  e->tap(QStringLiteral("A"));
  EXPECT_FALSE(e->selectedTeam().has_value());
  // A result entered meanwhile locks every chip and says why.
  repo().recordRoundResult(round(2)[0].id, 13, 1);
  settle();
  // The editor follows the store while it is open; nobody has to open it again to see that the
  // round has begun.
  EXPECT_TRUE(e->started());
  EXPECT_EQ(e->hintText(), QStringLiteral("Die Runde ist bereits gestartet — die Paarungen sind gesperrt."));
}

TEST_F(RoundViewsTest, PairingEditorLateRefusalClosesAndByeSwap) {
  signIn(1);
  twoTeams();
  addMatch(1, "C", std::nullopt);  // C has the bye, 13:7
  QWidget host;
  host.resize(900, 700);
  turnierrun::showRoundPairingEditor(&host, *c, tid, 1);
  settle();
  auto* e = AppDialog::current()->findChild<turnierrun::RoundPairingEditor*>();
  ASSERT_NE(e, nullptr);
  // The bye is stored with a winner and a score, yet it does not count as a started round.
  // Otherwise a round with a bye could not be edited at all.
  EXPECT_FALSE(e->started());
  // B takes C's bye with its result.
  e->tap(QStringLiteral("B"));
  e->tap(QStringLiteral("C"));
  settle();
  const auto r = round(1);
  // The bye is the row without a second team. The swap leaves A against C, so B now stands there
  // as the winner with 13 points.
  const auto bye = std::find_if(r.begin(), r.end(), [](const auto& m) { return !m.teamBId; });
  ASSERT_NE(bye, r.end());
  EXPECT_EQ(bye->teamAId, QStringLiteral("B"));
  EXPECT_EQ(bye->winnerTeamId, QStringLiteral("B"));
  EXPECT_EQ(bye->scoreA, 13);
  // A result arrives before the editor has seen it: the store refuses, the editor closes.
  const auto real = std::find_if(r.begin(), r.end(), [](const auto& m) { return m.teamBId.has_value(); });
  db().execute(
      QStringLiteral("UPDATE tournament_round_matches SET score_a = 13, score_b = 2, winner_team_id = team_a_id "
                     "WHERE id = ?"),
      {real->id});
  // Nothing settles between the write and these taps, so the editor still offers the swap and the
  // refusal comes from the store.
  e->tap(QStringLiteral("A"));
  e->tap(QStringLiteral("B"));
  settle();
  EXPECT_EQ(AppDialog::current(), nullptr);
  // The editor is closed by now, so the message has to appear on the window beneath it.
  auto* snack = KugelixSnackBar::current(&host);
  ASSERT_NE(snack, nullptr);
  EXPECT_EQ(snack->message(), QStringLiteral("Die Runde ist bereits gestartet — die Paarungen sind gesperrt."));
}

TEST_F(RoundViewsTest, NoConflictFreeSwap) {
  signIn(1);
  twoTeams();
  repo().recordRoundResult(round(1)[0].id, 13, 5);
  // This is the only pairing of the round, so there is no other team to swap with and the rematch
  // has to stay.
  addMatch(2, "A", QString("B"));
  QWidget host;
  host.resize(900, 700);
  turnierrun::showRoundPairingEditor(&host, *c, tid, 2);
  settle();
  auto* e = AppDialog::current()->findChild<turnierrun::RoundPairingEditor*>();
  e->resolve(0);
  settle();
  // Nothing was changed and the editor stays open, so here the message appears on the editor
  // itself and not on the host.
  ASSERT_NE(KugelixSnackBar::current(e), nullptr);
  EXPECT_EQ(KugelixSnackBar::current(e)->message(), QStringLiteral("Keine konfliktfreie Umsetzung möglich."));
}

// The stored round parameters as the sqlite3 command line reads them.
std::optional<nlohmann::json> storedParams(const QString& dbPath) {
  QProcess p;
  // A separate process reads the file, so the test sees what was written to it and not what the
  // program still holds in memory. quote() gives an empty column as the bare word NULL and puts
  // text in single quotes, so the two cannot be confused.
  p.start(QStringLiteral("sqlite3"),
          {dbPath, QStringLiteral("SELECT quote(round_params) FROM tournaments WHERE id = 't1'")});
  p.waitForFinished(-1);
  const QString out = QString::fromUtf8(p.readAllStandardOutput()).trimmed();
  if (out == QStringLiteral("NULL")) return std::nullopt;
  // Removes the outer quotes and turns each doubled quote inside back into one, which leaves the
  // JSON as it was stored.
  QString text = out.mid(1, out.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'"));
  return nlohmann::json::parse(text.toStdString());
}

TEST_F(RoundViewsTest, RoundParametersReadBackFromTheDatabase) {
  signIn(1);
  twoTeams();
  const QString path = db().options().path;
  QWidget host;
  // Opens the editor for a round, makes the change and saves. The tournament is read anew each
  // time, so every opening starts from what the save before has stored.
  auto edit = [&](int round, std::function<void(turnierrun::RoundParamsEditor&)> change) {
    turnierrun::showRoundParamsEditor(&host, *c, tournament(), round);
    settle();
    auto* e = AppDialog::current()->findChild<turnierrun::RoundParamsEditor*>();
    ASSERT_NE(e, nullptr);
    change(*e);
    e->save();
    settle();
  };
  edit(3, [](auto&) {});
  // Saving without a change stores no entry, and the column stays NULL.
  EXPECT_EQ(storedParams(path), std::nullopt);
  edit(3, [](auto& e) {
    e.chooseTimeLimit(45);
    EXPECT_TRUE(e.endsFieldShown());
    e.chooseEndsAfter(1);
  });
  EXPECT_EQ(storedParams(path), nlohmann::json::parse(R"({"3":{"tl":45,"ea":1,"pw":13}})"));
  // The JSON comparison above ignores the order of the keys; this one fixes the exact text. The
  // points to win are in the entry although only the time and the ends were chosen.
  EXPECT_EQ(tournament().roundParams, QStringLiteral("{\"3\":{\"tl\":45,\"ea\":1,\"pw\":13}}"));
  // Back to the defaults: the last entry goes, and the column is NULL.
  edit(3, [](auto& e) {
    e.chooseTimeLimit(std::nullopt);
    e.chooseEndsAfter(2);
  });
  EXPECT_EQ(storedParams(path), std::nullopt);
  // "Kein Limit" over a default time limit stores 0; three default ends open as 2.
  db::TournamentsCompanion u;
  u.roundTimeLimit = std::optional<int64_t>(40);
  u.endsAfterTimeLimit = std::optional<int64_t>(3);
  updateTournament(u);
  edit(2, [](auto& e) {
    EXPECT_EQ(e.timeLimit(), 40);
    EXPECT_EQ(e.endsAfter(), 2);
    e.chooseTimeLimit(std::nullopt);
  });
  const auto stored = storedParams(path);
  ASSERT_TRUE(stored);
  // The 0 has to be written out: an entry left away would mean the default of 40 minutes, and the
  // choice of no limit would be lost.
  EXPECT_EQ((*stored)["2"]["tl"], 0);
  EXPECT_EQ((*stored)["2"]["ea"], 2);
}

TEST_F(RoundViewsTest, RoundInformationCopyAndPdf) {
  signIn(1);
  addTournament(1, 3);
  // Five teams leave one without an opponent, so the round has a bye and its word can be looked
  // for in the text and in the document.
  addTeams(5);
  repo().generateFirstRound(tid);
  playOpen();
  QWidget host;
  host.resize(1100, 720);
  turnierrun::RoundLogDialog::show(&host, *c, tid);
  settle();
  auto* d = AppDialog::current()->findChild<turnierrun::RoundLogDialog*>();
  ASSERT_NE(d, nullptr);
  const auto rounds = d->rounds();
  ASSERT_EQ(rounds.size(), 1u);
  d->copyAll();
  // The clipboard has to hold exactly what the text function makes of the rounds the dialog shows.
  EXPECT_EQ(QApplication::clipboard()->text(), kx::roundLogText(rounds, Language::de));
  EXPECT_TRUE(QApplication::clipboard()->text().contains(QStringLiteral("Freilos")));
  PdfRoundInfoArgs args;
  args.delivery = PdfDeliveryLabels::standard(Language::de);
  args.labels = RoundInfoLabels::forLanguage(Language::de);
  args.locale = QStringLiteral("de");
  args.rounds = rounds;
  args.tournament = tournament();
  const auto doc = PdfDocuments::roundInfo(args);
  testing::keepPdf(doc.bytes, doc.fileName);
  // Checked from a file of its own, whether or not outputs are kept.
  const QString file = dir.filePath(QStringLiteral("round-info.pdf"));
  {
    // The file is closed at the end of this block, so its bytes are written out before the tools
    // below open it.
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(doc.bytes);
  }
  QProcess check;
  // qpdf examines the structure of the file and ends with 0 if it finds nothing wrong; its output
  // is shown if the check fails.
  check.start(QStringLiteral("qpdf"), {QStringLiteral("--check"), file});
  check.waitForFinished(-1);
  EXPECT_EQ(check.exitCode(), 0) << check.readAllStandardOutput().toStdString();
  QProcess text;
  // The dash sends the text to standard output, where the test reads it.
  text.start(QStringLiteral("pdftotext"), {file, QStringLiteral("-")});
  text.waitForFinished(-1);
  const QString out = QString::fromUtf8(text.readAllStandardOutput());
  EXPECT_TRUE(out.contains(QStringLiteral("Runden-Informationen")));
  EXPECT_TRUE(out.contains(QStringLiteral("Freilos")));
}

TEST_F(RoundViewsTest, SwapInARoundTeamRegistersTheReplacement) {
  signIn(1);
  addTournament(1, 2, 1, 2);
  QStringList ids;
  for (int i = 1; i <= 8; ++i) ids << addPlayer(QStringLiteral("s%1").arg(i), QStringLiteral("S%1").arg(i));
  repo().registerPlayers(org, ids, tid);
  repo().generateFirstRound(tid);
  // The new player is added after the registration and the draw, so at this point he is in neither
  // the tournament nor a team.
  addPlayer("new", "Neu");
  const auto teams = repo().getTeams(tid);
  // Looks for a team that belongs to a round, the kind whose members are swapped here.
  const auto team = std::find_if(teams.begin(), teams.end(), [](const auto& t) { return t.roundNo.has_value(); });
  ASSERT_NE(team, teams.end());
  // The members are stored as one text with commas between the ids; the first of them makes room.
  const QString old = team->memberIds->split(QLatin1Char(',')).front();
  repo().replaceTeamPlayer(QStringLiteral("new"), old, team->id, tid);
  // Nobody has registered the new player, so he can be among the participants only through the
  // swap.
  const auto regs = providers::tournamentProviders(*c).tournamentsRepositoryProvider().getParticipants(tid);
  EXPECT_TRUE(
      std::any_of(regs.begin(), regs.end(), [](const auto& r) { return r.player.id == QStringLiteral("new"); }));
  // His name shows for the team, and he earns the team's result.
  settle();
  const auto names = providers::turnierProviders(*c).turnierTeamMembersProvider(tid);
  settle();
  EXPECT_FALSE(names->value().valueOr({}).value(team->id).contains(QStringLiteral("?")));
  // The round is played after the swap. The game then counts for the new player, who has to stand
  // in the table with exactly one.
  playOpen();
  const auto standings = repo().playerStandings(tid);
  EXPECT_TRUE(std::any_of(standings.begin(), standings.end(),
                          [](const auto& s) { return s.id == QStringLiteral("new") && s.played == 1; }));
}

}  // namespace
}  // namespace kx::test
