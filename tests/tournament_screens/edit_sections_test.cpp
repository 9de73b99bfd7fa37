// The edit screen's sections that write at once, offscreen on a fresh
// database: participants and draws of ladders and championships, directors,
// deadlines and round dates, the tournament actions, the participant CSV and
// the entry fee sheet.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>
#include <QTabBar>
#include <QToolButton>

#include "core/db/display_names.h"
#include "core/db/tables/tournament_deadlines.h"
#include "core/db/tables/tournament_players.h"
#include "core/db/tables/tournaments.h"
#include "core/providers/tournament_providers.h"
#include "core/util/errors.h"
#include "features/tournaments/entry_fee_screen.h"
#include "features/tournaments/participant_csv_export.h"
#include "shared/widgets/kit.h"
#include "shared/widgets/widget_helpers.h"
#include "features/tournaments/tournament_edit_screen.h"
#include "shared/text/csv_export.h"
#include "shared/widgets/kugelix_snack_bar.h"
#include "shared/widgets/side_sheet.h"
#include "setup_fixture.h"
#include "support/test_outputs.h"

namespace kx {
namespace {

using Tab = TournamentEditScreen::Tab;

// The fixture keeps one edit screen open at a time over the base fixture's container and database,
// and records what the screen hands to the page and picker services. A test signs in, seeds rows,
// calls open(), then drives the screen's methods directly and reads the result from the tables,
// the labels or the last snack bar.
struct EditSectionsTest : test::SetupFixture {
  std::unique_ptr<TournamentEditScreen> screen;
  // Pairs of the page that asked and the page meant to take its place. Nothing shows the new page,
  // so the fixture owns it until TearDown.
  std::vector<std::pair<QWidget*, QWidget*>> replaced;
  // Stays empty until the picker is asked for, so a test can tell "never opened" from "opened with
  // nobody to exclude".
  std::optional<QSet<QString>> pickerExcluded;

  void SetUp() override {
    SetupFixture::SetUp();
    auto& s = kx::setupServices();
    s.replacePage = [this](QWidget* current, QWidget* page) { replaced.push_back({current, page}); };
    s.pickExistingPlayers = [this](QWidget*, providers::ProviderContainer&, QSet<QString> exclude,
                                   kx::PlayerIdsDone done) {
      pickerExcluded = exclude;
      done(std::nullopt);
    };
  }
  void TearDown() override {
    // Only the second of the pair is deleted: the first is a screen that the unique_ptr owns, and
    // that a later open() may already have destroyed.
    for (auto& [from, page] : replaced) delete page;
    // The screen was built on the base fixture's container, so it has to go before the base takes
    // that down.
    screen.reset();
    SetupFixture::TearDown();
  }

  TournamentsRepository& repo() { return providers::tournamentProviders(*c).tournamentsRepositoryProvider(); }
  // Reads the row anew and returns a copy. The lookup is dereferenced unchecked, so the id must
  // exist.
  db::Tournament row(const QString& id) { return *db().byId<db::Tournament>(id); }
  QString make(int type, int status, const QString& name = QStringLiteral("Sommer-Cup")) {
    return addTournament(name, type, status, Timestamp::utc(1782900000000000));
  }

  // The new screen is built first and then replaces the old one, which is destroyed. References
  // from an earlier open(), and widgets found in that screen, are dead from then on, which is why
  // tests that switch user or tournament take a new reference.
  TournamentEditScreen& open(const QString& id, QSize size = QSize(1100, 720)) {
    screen = std::make_unique<TournamentEditScreen>(*c, row(id));
    screen->resize(size);
    screen->show();
    settle();
    return *screen;
  }
  // The first drain delivers what is still queued, refresh() picks up rows written behind the
  // screen's back, and the second drain lets the widgets follow. Without a screen it just drains.
  void settle() {
    test::drainEvents();
    if (screen) screen->refresh();
    test::drainEvents();
  }
  // Fetch the page again after a change instead of keeping child widgets from before, since a
  // refresh may have replaced them.
  QWidget* tab(Tab t) {
    screen->showTab(t);
    settle();
    return screen->page(t);
  }
  // Gives the message of the bar on show, or an empty string if there is none. It tells nothing
  // about how many messages came before.
  QString lastSnack() {
    auto* bar = KugelixSnackBar::current(screen.get());
    return bar ? bar->message() : QString();
  }
  // Has to be called before the action whose question it answers, because the answer must be
  // waiting when the dialog opens. The dialog must have a ConfirmButton.
  static void confirmNext() {
    answerDialog([](AppDialog* d) { d->findChild<QPushButton*>(QStringLiteral("ConfirmButton"))->click(); });
  }
  // The texts come in the order in which Qt finds the labels, so an index into the list stands for
  // a row of the page.
  QStringList texts(QWidget* root, const QString& name) {
    QStringList out;
    for (auto* l : root->findChildren<QLabel*>(name)) out << l->text();
    return out;
  }
  // Sorted by place: on a ladder without gaps, element 0 is place 1.
  std::vector<db::TournamentPlayer> seats(const QString& id) {
    return db().selectRows<db::TournamentPlayer>(QStringLiteral("tournament_id = ? ORDER BY current_position"), {id});
  }
};

TEST_F(EditSectionsTest, TabsOfLaddersAndChampionships) {
  signIn(1);
  const QStringList five{QStringLiteral("Allgemein"), QStringLiteral("Spielort & Startgeld"),
                         QStringLiteral("Optionen"), QStringLiteral("Teilnehmer"), QStringLiteral("Termine")};
  EXPECT_EQ(open(make(0, 1)).tabTitles(), five);
  EXPECT_EQ(open(make(1, 0)).tabTitles(), five);
  // mid(0, 4) drops the last title, so type 3 is expected to have no Termine tab.
  EXPECT_EQ(open(make(3, 1)).tabTitles(), five.mid(0, 4));
}

// Walks one ladder through its whole life: append, pick, redraw, record a game, be refused, clear.
// The steps build on each other, so the seat counts further down depend on the ones above.
TEST_F(EditSectionsTest, LadderParticipantsAreAppendedAndRedrawn) {
  signIn(1);
  const QString id = make(0, 1);
  const QStringList p = addPlayers(6);
  // The guest is never seated. He is there to show that the picker leaves out guests who do not
  // take part as well.
  const QString guest = addPlayer(QStringLiteral("Gast"), QStringLiteral("Gästin"), true);
  // Row n of the ladder has n slots, so these two take row 1 slot 1 and row 2 slot 1.
  repo().addParticipant(p[0], id);
  repo().addParticipant(p[1], id);
  auto& s = open(id);
  // Row 2 is half full: the next goes to row 2 slot 2, the one after to row 3 slot 1.
  s.addParticipantIds({p[2], p[3]});
  settle();
  EXPECT_EQ(lastSnack(), QStringLiteral("An letzter Reihe angehängt."));
  auto seated = seats(id);
  ASSERT_EQ(seated.size(), 4u);
  EXPECT_EQ(std::make_pair(seated[2].currentRow, seated[2].currentSlot), std::make_pair(int64_t(2), int64_t(2)));
  EXPECT_EQ(std::make_pair(seated[3].currentRow, seated[3].currentSlot), std::make_pair(int64_t(3), int64_t(1)));
  QWidget* page = tab(Tab::participants);
  const QStringList titles = texts(page, QStringLiteral("participantTitle"));
  ASSERT_EQ(titles.size(), 4);
  // Names from addPlayers count from 1, so p[2] on place 3 is Spieler3.
  EXPECT_EQ(titles[2], QStringLiteral("3. Nachname3, Spieler3"));
  EXPECT_EQ(texts(page, QStringLiteral("participantSubtitle"))[1], QStringLiteral("Reihe 2 · Slot 1"));
  EXPECT_EQ(page->findChild<QLabel*>(QStringLiteral("participantCount"))->text(), QStringLiteral("4 Teilnehmer"));
  // The picker never offers participants or guests.
  s.addExistingParticipants();
  ASSERT_TRUE(pickerExcluded);
  EXPECT_EQ(*pickerExcluded, (QSet<QString>{p[0], p[1], p[2], p[3], guest}));
  // An already taking part player stops the run with the store's refusal.
  s.addParticipantIds({p[4], p[0], p[5]});
  // Four were seated. p[4] becomes the fifth, p[0] is refused, and p[5] behind him is never
  // reached, so the count is 5 and not 6.
  EXPECT_EQ(seats(id).size(), 5u);
  // A redraw of six: rows 1, 2, 2, 3, 3, 3 and slots 1, 1, 2, 1, 2, 3.
  s.addParticipantIds({p[5]});
  confirmNext();
  s.redrawPositions();
  std::vector<int64_t> rows, slotNos;
  // Just the shape of the ladder is compared, not who sits where, as the order of players is up to
  // the draw.
  for (const auto& t : seats(id)) {
    rows.push_back(t.currentRow);
    slotNos.push_back(t.currentSlot);
  }
  EXPECT_EQ(rows, (std::vector<int64_t>{1, 2, 2, 3, 3, 3}));
  EXPECT_EQ(slotNos, (std::vector<int64_t>{1, 1, 2, 1, 2, 3}));
  // A screen left busy after the redraw would show here, before the next actions are tried.
  EXPECT_FALSE(s.busy());
  // Once a game is recorded the draw is refused.
  RecordGameArgs g;
  g.tournamentId = id;
  // Read after the redraw, since the players' places have changed. The local name hides the
  // fixture's now() for the rest of this test.
  const auto now = seats(id);
  // The challenger sits on place 2 and the opponent on place 1, and he wins 13 to 5.
  g.challengerId = now[1].playerId;
  g.opponentId = now[0].playerId;
  g.scoreChallenger = 13;
  g.scoreOpponent = 5;
  g.playedAt = Timestamp::utc(1783000000000000);
  providers::tournamentProviders(*c).gamesRepositoryProvider().recordGame(g);
  confirmNext();
  s.redrawPositions();
  EXPECT_EQ(lastSnack(), QStringLiteral("Neu auslosen nicht möglich — es wurden bereits Spiele erfasst."));
  // Removing a player with games is refused.
  s.removeParticipant(now[1].playerId);
  EXPECT_EQ(lastSnack(), QStringLiteral("Spieler hat schon Spiele und kann nicht entfernt werden."));
  // Clearing the history brings back the drawn start places.
  confirmNext();
  s.clearHistory();
  EXPECT_EQ(lastSnack(), QStringLiteral("Spielhistorie geleert."));
  for (const auto& t : seats(id)) EXPECT_EQ(t.currentPosition, t.startPosition);
}

// Unlike a list given to addParticipantIds(), where a seated player stops the run, a group passes
// over him and seats the others.
TEST_F(EditSectionsTest, AddingAGroupSkipsMembersAlreadyTakingPart) {
  signIn(1);
  const QString id = make(0, 1);
  const QStringList p = addPlayers(4);
  db().execute(QStringLiteral("INSERT INTO player_groups (id, organization_id, name, created_at, updated_at) "
                              "VALUES ('g1', ?, 'Montag', ?, ?)"),
               {test::kOrg, now(), now()});
  // The member row's id is "m" plus the player's id, which keeps the four rows distinct.
  for (const QString& m : p)
    db().execute(QStringLiteral("INSERT INTO player_group_members (id, organization_id, group_id, player_id, "
                                "created_at) VALUES (?, ?, 'g1', ?, ?)"),
                 {QStringLiteral("m") + m, test::kOrg, m, now()});
  // The third member is seated beforehand, so the run meets him in the middle of the group. Ending
  // with four seats shows that the one after him was still added and that he was not seated twice.
  repo().addParticipant(p[2], id);
  auto& s = open(id);
  answerDialog([](AppDialog* d) { d->finish(0); });  // the first (only) group
  s.addGroupParticipants();
  settle();
  EXPECT_EQ(seats(id).size(), 4u);
  EXPECT_EQ(lastSnack(), QStringLiteral("An letzter Reihe angehängt."));
}

// Removing championship participants, from the middle and the end, closes
// up their places; the next one added comes last, on a place of his own.
TEST_F(EditSectionsTest, RemovingAChampionshipParticipantClosesUpThePlaces) {
  signIn(1);
  const QString id = make(1, 0);
  const QStringList p = addPlayers(6);
  // Five players on places 1 to 5.
  for (const QString& x : p.mid(0, 5)) repo().addChampionshipParticipant(x, id);
  auto& s = open(id);
  // Taking out place 2 moves the three behind it to 2, 3 and 4. p[4] is then last on place 4, so
  // the next removal is the one from the end.
  s.removeParticipant(p[1]);
  s.removeParticipant(p[4]);
  repo().addChampionshipParticipant(p[5], id);
  QStringList order;
  std::vector<int64_t> current, start;
  for (const auto& t : seats(id)) {
    order << t.playerId;
    current.push_back(t.currentPosition);
    start.push_back(t.startPosition);
  }
  // With the gaps left open the places would be 1, 3 and 4, and a newcomer numbered by the count
  // of three plus one would share place 4 with p[3]. Closed up they are 1, 2 and 3, and p[5] gets
  // 4 to himself.
  EXPECT_EQ(order, (QStringList{p[0], p[2], p[3], p[5]}));
  EXPECT_EQ(current, (std::vector<int64_t>{1, 2, 3, 4}));
  EXPECT_EQ(start, (std::vector<int64_t>{1, 2, 3, 4}));
}

// Follows a championship from too few players through the draw to the first result and the reset,
// checking at each stage what the participants page offers.
TEST_F(EditSectionsTest, ChampionshipGroupsPickersAndRefusals) {
  signIn(1);
  const QString id = make(1, 0);
  const QStringList p = addPlayers(12);
  auto& s = open(id);
  // Eleven is one short of the minimum, so the first draw below has to be refused and the twelfth
  // player makes the second one pass.
  s.addParticipantIds(p.mid(0, 11));
  QWidget* page = tab(Tab::participants);
  for (const QString& sub : texts(page, QStringLiteral("participantSubtitle")))
    EXPECT_EQ(sub, QStringLiteral("Noch nicht ausgelost"));
  EXPECT_EQ(page->findChild<QPushButton*>(QStringLiteral("drawGroups"))->text(), QStringLiteral("Gruppen auslosen"));
  // There are no groups to choose from before the draw, so no row has a picker.
  EXPECT_TRUE(page->findChildren<QComboBox*>(QStringLiteral("groupPicker")).isEmpty());
  confirmNext();
  s.drawGroups(false);
  EXPECT_EQ(lastSnack(), QStringLiteral("Für eine Vereinsmeisterschaft sind mindestens 12 Spieler nötig."));
  s.addParticipantIds({p[11]});
  confirmNext();
  s.drawGroups(false);
  EXPECT_EQ(lastSnack(), QStringLiteral("Gruppen wurden ausgelost."));
  // Fetched again because the draw changes both the rows and the button's text.
  page = tab(Tab::participants);
  int64_t groups = 0;
  // Groups are numbered from 1, so the highest number is also how many there are. A seat without a
  // group counts as 0, and the check below then fails if nothing was drawn.
  for (const auto& t : seats(id)) groups = std::max(groups, t.groupNo.value_or(0));
  ASSERT_GT(groups, 0);
  const auto pickers = page->findChildren<QComboBox*>(QStringLiteral("groupPicker"));
  ASSERT_EQ(pickers.size(), 12);
  // A picker lists one entry per group, starting with group 1 at index 0.
  EXPECT_EQ(pickers[0]->count(), int(groups));
  EXPECT_EQ(pickers[0]->itemText(0), QStringLiteral("Gruppe 1"));
  EXPECT_EQ(page->findChild<QPushButton*>(QStringLiteral("drawGroups"))->text(),
            QStringLiteral("Gruppen neu auslosen"));
  // Once a match has a winner: no pickers, no draw, no removing.
  db().execute(QStringLiteral("UPDATE tournament_matches SET winner_id = player_a_id, score_a = 13, score_b = 7 "
                              "WHERE id = (SELECT id FROM tournament_matches WHERE tournament_id = ? LIMIT 1)"),
               {id});
  // The winner was written by plain SQL, so the screen knows of it only after this refresh.
  settle();
  page = tab(Tab::participants);
  EXPECT_TRUE(page->findChildren<QComboBox*>(QStringLiteral("groupPicker")).isEmpty());
  EXPECT_FALSE(page->findChild<QPushButton*>(QStringLiteral("drawGroups"))->isEnabled());
  s.removeParticipant(p[0]);
  EXPECT_EQ(lastSnack(), QStringLiteral("Spieler hat schon Spiele und kann nicht entfernt werden."));
  // Reset brings the championship back to its group stage.
  repo().setStatus(id, 4);
  confirmNext();
  s.resetChampionship();
  EXPECT_EQ(lastSnack(), QStringLiteral("Turnier wurde zurückgesetzt."));
  // One match had a winner before the reset, so a count of 0 shows that the result is gone,
  // whether or not the match itself remains.
  EXPECT_EQ(
      count(QStringLiteral("SELECT COUNT(*) FROM tournament_matches WHERE tournament_id = ? AND winner_id IS NOT NULL"),
            {id}),
      0);
}

TEST_F(EditSectionsTest, DirectorsAreOfferedByNameAndOnlyToAdmins) {
  // The users are added out of order and in mixed case, so the expected list proves a sort by name
  // that ignores case and a capital first letter for "bernd" and "carla". xaver has role 1, not 2,
  // and must not be offered.
  addUser(QStringLiteral("b"), QStringLiteral("bernd"), 2);
  addUser(QStringLiteral("a"), QStringLiteral("Anna"), 2);
  addUser(QStringLiteral("k"), QStringLiteral("carla"), 2);
  addUser(QStringLiteral("x"), QStringLiteral("xaver"), 1);
  signIn(1);
  const QString id = make(0, 1);
  auto& s = open(id);
  QWidget* card = s.page(Tab::general)->findChild<QWidget*>(QStringLiteral("directorsSection"));
  ASSERT_NE(card, nullptr);
  QStringList offered;
  // The options exist only while the dialog is open, so they are read and clicked inside its
  // handler.
  answerDialog([&](AppDialog* d) {
    for (auto* b : d->findChildren<QPushButton*>(QStringLiteral("directorOption"))) offered << b->text();
    // Index 1 in the sorted list is Bernd, whose id "b" the count below looks for.
    d->findChildren<QPushButton*>(QStringLiteral("directorOption"))[1]->click();
  });
  s.addDirector();
  EXPECT_EQ(offered, (QStringList{QStringLiteral("Anna"), QStringLiteral("Bernd"), QStringLiteral("Carla")}));
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tournament_directors WHERE tournament_id = ? AND user_id = 'b'"),
                  {id}),
            1);
  // Bernd, now directing it, sees no directors card.
  signIn(2, QStringLiteral("b"));
  // This replaces the administrator's screen, so s and card must not be used from here on.
  auto& d = open(id);
  // Directing a tournament gives the right to manage it, but not the right to name further
  // directors.
  EXPECT_TRUE(d.manager());
  EXPECT_EQ(d.page(Tab::general)->findChild<QWidget*>(QStringLiteral("directorsSection")), nullptr);
}

TEST_F(EditSectionsTest, DeadlinesAndRoundDates) {
  signIn(1);
  const QString pyramid = make(0, 1);
  auto& s = open(pyramid);
  // Counted from today, so the date lies ahead on whatever day the test runs.
  const QDate may3 = QDate::currentDate().addDays(20);
  // Answers the pickers of this test with the same day, ignoring the dates it is given: twice for
  // addDeadline() and, further down, for the start and end of a round.
  setDatePickerOverride([&](QDate, QDate, QDate) { return std::optional<QDate>(may3); });
  s.addDeadline();
  // The second call picks the same day again and must be refused, which leaves one stored row.
  s.addDeadline();
  EXPECT_EQ(lastSnack(), QStringLiteral("Für diesen Tag ist bereits eine Frist eingetragen."));
  const auto stored = db().selectRows<db::TournamentDeadline>(QStringLiteral("tournament_id = ?"), {pyramid});
  ASSERT_EQ(stored.size(), 1u);
  // A picked day is stored as noon in local time, so the comparison is made in local time too.
  EXPECT_EQ(stored[0].deadlineAt.toLocal().toQDateTime(), QDateTime(may3, QTime(12, 0)));
  // Marks the deadline as processed without running the processing. The update has no WHERE
  // because this is the only deadline in the fresh database.
  db().execute(QStringLiteral("UPDATE tournament_deadlines SET processed_at = updated_at"));
  settle();
  QWidget* page = tab(Tab::dates);
  // An administrator may still reset or delete a processed deadline. The director below gets
  // neither button.
  EXPECT_NE(page->findChild<QToolButton*>(QStringLiteral("resetDeadline")), nullptr);
  EXPECT_NE(page->findChild<QToolButton*>(QStringLiteral("deleteDeadline")), nullptr);
  // A director sees no buttons on a processed deadline.
  addUser(QStringLiteral("d"), QStringLiteral("dora"), 2);
  repo().assignDirector(test::kOrg, pyramid, QStringLiteral("d"));
  signIn(2, QStringLiteral("d"));
  open(pyramid);
  page = tab(Tab::dates);
  EXPECT_EQ(page->findChild<QToolButton*>(QStringLiteral("resetDeadline")), nullptr);
  EXPECT_EQ(page->findChild<QToolButton*>(QStringLiteral("deleteDeadline")), nullptr);

  signIn(1);
  const QString champ = make(1, 0);
  const QStringList p = addPlayers(24);
  // 23 players is the last count here that leads to a Viertelfinale. The 24th, added below, turns
  // the second phase into an Achtelfinale.
  for (int i = 0; i < 23; ++i) repo().addChampionshipParticipant(p[i], champ);
  auto& cs = open(champ);
  EXPECT_EQ(texts(tab(Tab::dates), QStringLiteral("phaseName")),
            (QStringList{QStringLiteral("Vorrunde"), QStringLiteral("Viertelfinale"), QStringLiteral("Finalrunde")}));
  repo().addChampionshipParticipant(p[23], champ);
  settle();
  EXPECT_EQ(texts(tab(Tab::dates), QStringLiteral("phaseName")).at(1), QStringLiteral("Achtelfinale"));
  // The flag tells the start of the round (true) from its end (false). Both are set through the
  // picker override, with a drain after each so that its write is in before the next step.
  cs.pickRoundDate(0, true);
  test::drainEvents();
  cs.pickRoundDate(0, false);
  test::drainEvents();
  // Clearing the start must leave the row and its end date alone, as the count checks: start NULL,
  // end set.
  cs.setRoundDate(0, true, std::nullopt);
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tournament_phase_dates WHERE tournament_id = ? AND phase = 0 "
                                 "AND start_at IS NULL AND end_at IS NOT NULL"),
                  {champ}),
            1);
}

// The three actions run on the same tournament, and the screen is opened again before each one so
// that it starts from the stored row.
TEST_F(EditSectionsTest, ArchiveTrashAndDuplicate) {
  signIn(1);
  const QStringList p = addPlayers(3);
  const QString id = make(0, 2);
  for (const QString& x : p) repo().addParticipant(x, id);
  repo().addDeadline(Timestamp::utc(1783500000000000), id);
  auto& s = open(id);
  confirmNext();
  s.archive();
  EXPECT_EQ(db::toInt(db().select(QStringLiteral("SELECT status FROM tournaments WHERE id = ?"), {id}).scalar()), 4);
  // One message for each of the three players.
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM messages WHERE tournament_id = ? AND kind = 9"), {id}), 3);
  // An archived tournament can no longer be edited. Its new status must not count as an edit by
  // the user either, or leaving the screen would find unsaved changes.
  EXPECT_TRUE(s.form().locked());
  EXPECT_FALSE(s.hasUnsavedChanges());

  // The suffix of the copy's name comes from the language installed when it is made: French gives
  // "(copie)".
  AppLocalizations::install(AppLocalizations::forLanguage(Language::fr));
  auto& d = open(id);
  confirmNext();
  d.duplicateTournament();
  // Set back at once, as the installed language is shared by the whole program and other tests
  // compare German texts.
  AppLocalizations::install(AppLocalizations::forLanguage(Language::de));
  ASSERT_EQ(replaced.size(), 1u);
  // The copy is handed over as a new edit screen, which the recorder holds and TearDown deletes.
  auto* copy = qobject_cast<TournamentEditScreen*>(replaced[0].second);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->form().stored.name, QStringLiteral("Sommer-Cup (copie)"));
  // The copy does not inherit status 4 from its archived original.
  EXPECT_EQ(copy->form().stored.status, 6);
  const QString copyId = copy->form().stored.id;
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tournament_players WHERE tournament_id = ?"), {copyId}), 3);
  // The deadline is copied too, and still waits to be processed.
  EXPECT_EQ(count(QStringLiteral(
                      "SELECT COUNT(*) FROM tournament_deadlines WHERE tournament_id = ? AND processed_at IS NULL"),
                  {copyId}),
            1);

  auto& t = open(id);
  confirmNext();
  t.deleteTournament();
  ASSERT_EQ(popped.size(), 1u);
  // Deleting marks the row and keeps it, which is what lets the trash list it.
  EXPECT_FALSE(
      db::isNull(db().select(QStringLiteral("SELECT deleted_at FROM tournaments WHERE id = ?"), {id}).scalar()));
  auto trash = providers::tournamentProviders(*c).tournamentTrashProvider();
  // The list is read after a drain so that it has time to load. valueOr({}) gives an empty list if
  // there is still no value, and the check below then fails.
  test::drainEvents();
  bool listed = false;
  for (const auto& x : trash->value().valueOr({})) listed = listed || x.id == id;
  EXPECT_TRUE(listed);
}

TEST_F(EditSectionsTest, ParticipantCsvByType) {
  auto& l = AppLocalizations::forLanguage(Language::de);
  // Builds a participant in memory, without the database. The first name doubles as the id.
  auto player = [](const QString& first, const QString& last, std::optional<QString> nick, bool guest, int pos,
                   std::optional<int64_t> group = std::nullopt, std::optional<QString> team = std::nullopt) {
    TournamentWithPlayer w;
    w.player.id = first;
    w.player.firstName = first;
    w.player.lastName = last;
    w.player.nickname = nick;
    w.player.isGuest = guest;
    w.participant.currentPosition = pos;
    w.participant.groupNo = group;
    w.participant.teamId = team;
    return w;
  };
  // Bea comes first here but has place 2, so the rows prove a sort by place. Her nickname holds
  // the separator ";" and must be quoted. Al's last name starts with "=", which a spreadsheet
  // would take for a formula.
  const std::vector<TournamentWithPlayer> list{
      player(QStringLiteral("Bea"), QStringLiteral("B"), QStringLiteral("a;b"), true, 2, 1, QStringLiteral("t2")),
      player(QStringLiteral("Al"), QStringLiteral("=1+1"), std::nullopt, false, 1, std::nullopt, QStringLiteral("t1"))};
  db::Tournament t;
  t.name = QStringLiteral("A/B: Cup?");
  struct Case {
    int64_t type;
    int64_t teamSize;
    int64_t variant;
    QStringList head;
  };
  const QStringList five{QStringLiteral("#"), QStringLiteral("Vorname"), QStringLiteral("Nachname"),
                         QStringLiteral("Spitzname"), QStringLiteral("Gastspieler")};
  for (const Case& k : {Case{0, 1, 0, five}, Case{1, 1, 0, five + QStringList{QStringLiteral("Gruppe")}},
                        Case{4, 2, 0, five + QStringList{QStringLiteral("Team")}},
                        Case{4, 2, 1, five + QStringList{QStringLiteral("Team")}}}) {
    t.type = k.type;
    t.teamSize = k.teamSize;
    t.variant = k.variant;
    db::TournamentTeam t1;
    t1.id = QStringLiteral("t1");
    t1.teamNo = 1;
    // A team name made of blanks counts as no name, so the export falls back to "Team 1".
    t1.name = QStringLiteral("  ");
    db::TournamentTeam t2 = t1;
    t2.id = QStringLiteral("t2");
    t2.teamNo = 2;
    t2.name = QStringLiteral("Kugelblitz");
    const auto names = participantsCsvTeamNames(t, {t1, t2});
    const CsvTable rows = buildParticipantsCsv(l, list, names, t);
    // Names the case in a failure message: type 4 with variant 1 shows as 41.
    SCOPED_TRACE(k.type * 10 + k.variant);
    EXPECT_EQ(rows[0], k.head);
    EXPECT_EQ(rows[1][0], QStringLiteral("1"));  // by position
    if (k.type == 4 && k.variant == 0) {
      EXPECT_EQ(rows[1][5], QStringLiteral("Team 1"));
    }
    // Variant 1 keeps the Team column but leaves its cells empty, even though the players carry a
    // team id.
    if (k.type == 4 && k.variant == 1) {
      EXPECT_EQ(rows[1][5], QString());
    }
    // Row 0 is the head and row 1 is Al, so row 2 is Bea, who is in group 1.
    if (k.type == 1) {
      EXPECT_EQ(rows[2][5], QStringLiteral("1"));
    }
  }
  // Characters that file names cannot hold give way without leaving double or trailing blanks:
  // "A/B: Cup?" becomes "A B Cup".
  EXPECT_EQ(participantsCsvFileName(l, t.name, QDate(2026, 5, 3)), QStringLiteral("A B Cup-2026-05-03.csv"));
  // A name of blanks only: the file is named in the member's language.
  for (auto [lang, file] :
       {std::pair{Language::de, "Teilnehmer-2026-05-03.csv"}, std::pair{Language::en, "Participants-2026-05-03.csv"},
        std::pair{Language::fr, "Participants-2026-05-03.csv"}})
    EXPECT_EQ(participantsCsvFileName(AppLocalizations::forLanguage(lang), QStringLiteral("   "), QDate(2026, 5, 3)),
              QString::fromUtf8(file));

  // The saved file read back with Python's csv module.
  t.type = 1;
  const QString path = dir.filePath(QStringLiteral("out.csv"));
  setSaveDialogForTesting([&](QWidget*, const QString&, const QString&, const QString&) { return path; });
  QWidget host;
  exportParticipantsCsv(&host, l, list, {}, t);
  // Takes the override out again, so that no later save dialog is answered with this path.
  setSaveDialogForTesting({});
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray bytes = f.readAll();
  // The byte order mark lets a spreadsheet recognise the file as UTF-8, which matters for umlauts.
  EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
  EXPECT_TRUE(bytes.contains("\r\n"));
  kx::testing::keepExport(bytes, participantsCsvFileName(l, t.name, QDate::currentDate()));
  QProcess py;
  py.start(QStringLiteral("python3"),
           {QStringLiteral("-c"),
            QStringLiteral("import csv,sys\nrows=list(csv.reader(open(sys.argv[1],encoding='utf-8-sig',newline=''),"
                           "delimiter=';'))\nprint(len(rows), len(rows[0]), rows[2][3], rows[1][2], sep='|')"),
            path});
  ASSERT_TRUE(py.waitForFinished(-1));
  // Three rows are the head and two players, and six columns are the five common ones plus Gruppe.
  // The nickname comes back whole, and the last name carries the apostrophe that keeps it plain
  // text.
  EXPECT_EQ(QString::fromUtf8(py.readAllStandardOutput()).trimmed(), QStringLiteral("3|6|a;b|'=1+1"));
}

TEST_F(EditSectionsTest, EntryFeeSheetByPlayersAndTeams) {
  signIn(1);
  const QString id = make(0, 1);
  db().execute(QStringLiteral("UPDATE tournaments SET entry_fee = 1000 WHERE id = ?"), {id});
  const QStringList p = addPlayers(8);
  for (const QString& x : p) repo().addParticipant(x, id);
  for (int i = 0; i < 3; ++i) repo().setFeePaid(true, p[i], id);
  EntryFeeScreen sheet(*c, row(id));
  test::drainEvents();
  // The fee is stored in cents: 1000 is 10,00 €, and five unpaid players make 50,00 €. The text
  // has a no-break space before the euro sign.
  EXPECT_EQ(sheet.summary()->text(), QStringLiteral("3 von 8 bezahlt · Offen: 50,00\u00A0€"));
  // p[0] to p[2] have paid, so index 3 is the first open row. Ticking it takes 10,00 € off the
  // open sum.
  sheet.boxes()[3].second->click();
  test::drainEvents();
  EXPECT_EQ(sheet.summary()->text(), QStringLiteral("4 von 8 bezahlt · Offen: 40,00\u00A0€"));

  // A formée triplette lists teams; a tick marks its three members.
  const QString turnier = make(4, 6, QStringLiteral("Triplette"));
  db().execute(QStringLiteral("UPDATE tournaments SET team_size = 3, variant = 0, entry_fee = 500 WHERE id = ?"),
               {turnier});
  for (int team = 0; team < 2; ++team) {
    const QString tid = QStringLiteral("team%1").arg(team);
    db().execute(
        QStringLiteral("INSERT INTO tournament_teams (id, organization_id, tournament_id, team_no, created_at, "
                       "updated_at) VALUES (?, ?, ?, ?, ?, ?)"),
        {tid, test::kOrg, turnier, int64_t(team + 1), now(), now()});
    for (int m = 0; m < 3; ++m) {
      // Team 0 gets p[0] to p[2] and team 1 gets p[3] to p[5]. The last two players stay out.
      repo().addParticipant(p[team * 3 + m], turnier);
      db().execute(
          QStringLiteral("UPDATE tournament_players SET team_id = ? WHERE tournament_id = ? AND player_id = ?"),
          {tid, turnier, p[team * 3 + m]});
    }
  }
  repo().setFeePaid(true, p[3], turnier);
  repo().setFeePaid(true, p[4], turnier);
  EntryFeeScreen teams(*c, row(turnier));
  test::drainEvents();
  EXPECT_EQ(teams.rowTitles(), (QStringList{QStringLiteral("Team 1"), QStringLiteral("Team 2")}));
  // Two of the three members have paid, and a team's box is ticked only when all of them have.
  EXPECT_FALSE(teams.boxes()[1].second->isChecked());  // one member unpaid
  teams.boxes()[0].second->click();
  test::drainEvents();
  EXPECT_EQ(
      count(QStringLiteral("SELECT COUNT(*) FROM tournament_players WHERE tournament_id = ? AND team_id = 'team0' "
                           "AND fee_paid = 1"),
            {turnier}),
      3);
  EXPECT_TRUE(teams.boxes()[0].second->isChecked());
  // The fee of 5,00 € is counted once per team, so one open team owes 5,00 € and not 15,00 €.
  EXPECT_EQ(teams.summary()->text(), QStringLiteral("1 von 2 bezahlt · Offen: 5,00\u00A0€"));
}

// A long sheet builds its rows as it is scrolled: the summary counts every
// row from the start, a tick before the rest are built is kept, and scrolling
// to the end shows each row once, in order.
TEST_F(EditSectionsTest, ALongFeeSheetCountsAndShowsEveryRowWhenScrolled) {
  signIn(1);
  const QString id = make(0, 1);
  db().execute(QStringLiteral("UPDATE tournaments SET entry_fee = 100 WHERE id = ?"), {id});
  const QStringList p = addPlayers(90);
  for (const QString& x : p) repo().addParticipant(x, id);
  // The last player has paid, and his row is not built yet at first. The summary must count him
  // all the same.
  repo().setFeePaid(true, p[89], id);
  EntryFeeScreen sheet(*c, row(id));
  sheet.resize(480, 400);
  sheet.show();
  test::drainEvents();
  // The small window has to leave rows unbuilt. If all 90 were there at once, the rest of the test
  // would show nothing about scrolling.
  ASSERT_LT(sheet.list()->builtRows(), 90);
  EXPECT_EQ(sheet.summary()->text(), QStringLiteral("1 von 90 bezahlt · Offen: 89,00\u00A0€"));
  sheet.boxes()[0].second->click();
  // Read before any drain: the click itself must bring the summary up to date.
  EXPECT_EQ(sheet.summary()->text(), QStringLiteral("2 von 90 bezahlt · Offen: 88,00\u00A0€"));
  test::drainEvents();
  auto* bar = sheet.list()->verticalScrollBar();
  // Scrolling to the end builds more rows, which moves the end further down, so it is repeated.
  // The limit of 40 rounds makes a list that stops growing fail at the check below instead of
  // looping forever.
  for (int i = 0; i < 40 && sheet.list()->builtRows() < 90; ++i) {
    bar->setValue(bar->maximum());
    test::drainEvents();
  }
  ASSERT_EQ(sheet.list()->builtRows(), 90);
  const QStringList titles = sheet.rowTitles();
  ASSERT_EQ(titles.size(), 90);
  // A set drops duplicates, so 90 entries mean that no row was shown twice.
  EXPECT_EQ(QSet<QString>(titles.begin(), titles.end()).size(), 90);
  const auto participants = repo().getParticipants(id);
  QStringList expected;
  auto sorted = participants;
  std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
    return a.participant.currentPosition < b.participant.currentPosition;
  });
  for (const auto& x : sorted) expected << db::PlayerDisplayName::displayName(x.player);
  EXPECT_EQ(titles, expected);
  int ticked = 0;
  // The last player's box is built long after his payment was stored and must come up ticked. The
  // first box must have kept its tick, which makes two.
  for (auto& [pid, box] : sheet.boxes()) {
    ticked += box->isChecked() ? 1 : 0;
    if (pid == p[89]) {
      EXPECT_TRUE(box->isChecked());
    }
  }
  EXPECT_EQ(ticked, 2);
  EXPECT_EQ(sheet.summary()->text(), QStringLiteral("2 von 90 bezahlt · Offen: 88,00\u00A0€"));
}

// dora has the role of the directors above but is not assigned to this tournament, so she may look
// and not change. First the buttons are checked, then the methods behind them are called directly.
TEST_F(EditSectionsTest, ANonManagerChangesNothingInTheSections) {
  addUser(QStringLiteral("d1"), QStringLiteral("dora"), 2);
  signIn(2, QStringLiteral("d1"));
  const QString id = make(0, 1);
  const QStringList p = addPlayers(3);
  for (const QString& x : p) repo().addParticipant(x, id);
  repo().addDeadline(Timestamp::utc(1783500000000000), id);
  auto& s = open(id);
  for (Tab t : {Tab::participants, Tab::dates}) {
    QWidget* page = tab(t);
    for (auto* b : page->findChildren<QAbstractButton*>())
      EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
  }
  // Reached anyway, every write asks for the right again.
  s.addParticipantIds({addPlayer(QStringLiteral("Neu"), QStringLiteral("Ling"))});
  s.removeParticipant(p[0]);
  s.archive();
  s.deleteTournament();
  s.addDeadline();
  s.setRoundDate(0, true, Timestamp::utc(1783500000000000));
  // Neither the new player was added (4) nor p[0] removed (2).
  EXPECT_EQ(seats(id).size(), 3u);
  EXPECT_EQ(db::toInt(db().select(QStringLiteral("SELECT status FROM tournaments WHERE id = ?"), {id}).scalar()), 1);
  EXPECT_TRUE(
      db::isNull(db().select(QStringLiteral("SELECT deleted_at FROM tournaments WHERE id = ?"), {id}).scalar()));
  EXPECT_EQ(lastSnack(), QStringLiteral("Dafür fehlt dir die Berechtigung."));
  EntryFeeScreen sheet(*c, row(id));
  test::drainEvents();
  for (auto& [pid, box] : sheet.boxes()) EXPECT_FALSE(box->isEnabled());
  // Goes past the disabled box, so the sheet itself has to refuse the write.
  sheet.toggle(p[0], true);
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tournament_players WHERE fee_paid = 1")), 0);
}

TEST_F(EditSectionsTest, OnlyThoseWhoManageATournamentAreOfferedItsActions) {
  const QStringList p = addPlayers(4);
  const QString pyramid = make(0, 1, QStringLiteral("Vereinspyramide"));
  const QString bagtag = make(3, 1, QStringLiteral("Bag-Tag"));
  const QString champ = make(1, 0, QStringLiteral("Vereinsmeisterschaft"));
  for (const QString& x : p) {
    repo().addParticipant(x, pyramid);
    repo().addParticipant(x, bagtag);
    repo().addChampionshipParticipant(x, champ);
  }
  repo().addDeadline(Timestamp::utc(1783500000000000), pyramid);
  // The object names of the buttons that change something. Give a new writing button a name in
  // this list, or the check that members are not offered it will miss it.
  const QStringList writes{
      "addPlayer",       "quickAdd",      "addGroup",          "drawGroups",  "redrawPositions", "removeParticipant",
      "clearHistory",    "archive",       "resetChampionship", "addDeadline", "deleteDeadline",  "resetDeadline",
      "clearPhaseStart", "clearPhaseEnd", "editSave",          "editMore",    "editDuplicate",   "editDelete"};
  const QString refused = QStringLiteral("Dafür fehlt dir die Berechtigung.");
  struct Case {
    const char* who;
    int role;
    bool manages;
  };
  for (const Case& cs : {Case{"member with read level", 0, false}, Case{"admin", 1, true}}) {
    signIn(cs.role);
    for (const QString& id : {pyramid, bagtag, champ}) {
      SCOPED_TRACE(std::string(cs.who) + " / " + row(id).name.toStdString());
      auto& s = open(id);
      ASSERT_EQ(s.manager(), cs.manages);
      EXPECT_EQ(s.findChild<kit::Page*>()->titleLabel()->text(),
                cs.manages ? QStringLiteral("Turnier bearbeiten") : QStringLiteral("Turnier ansehen"));
      auto* notice = s.findChild<QWidget*>(QStringLiteral("noticeRow"));
      ASSERT_TRUE(notice);
      // The notice exists for both users and is hidden from those who manage. isVisibleTo() asks
      // about visibility within the screen, whatever the state of the window around it.
      EXPECT_EQ(notice->isVisibleTo(&s), !cs.manages);
      QSet<QString> offered;
      for (int i = 0; i < s.tabBar()->count(); ++i) {
        s.tabBar()->setCurrentIndex(i);
        settle();
        // Buttons on the tabs behind the current one are not visible and do not count, so the set
        // is gathered tab by tab.
        for (auto* b : s.findChildren<QAbstractButton*>())
          if (b->isVisibleTo(&s) && writes.contains(b->objectName())) offered << b->objectName();
        if (cs.manages) continue;
        // Whatever is still offered is no write the store refuses.
        std::vector<QPointer<QAbstractButton>> all;
        // A click may rebuild the page and delete buttons still waiting in the list. QPointer
        // turns null when that happens, and the loop passes over them.
        for (auto* b : s.findChildren<QAbstractButton*>()) all.emplace_back(b);
        for (const auto& b : all) {
          if (!b || !b->isVisibleTo(&s) || !b->isEnabled()) continue;
          b->click();
          settle();
          // A refusal here would mean that a member was offered something he has no right to do.
          EXPECT_NE(lastSnack(), refused) << b->objectName().toStdString();
        }
      }
      if (cs.manages) {
        EXPECT_TRUE(offered.contains(QStringLiteral("removeParticipant")));
        EXPECT_TRUE(offered.contains(QStringLiteral("quickAdd")));
        EXPECT_TRUE(offered.contains(QStringLiteral("editDelete")));
      } else {
        EXPECT_TRUE(offered.isEmpty()) << offered.values().join(QLatin1Char(' ')).toStdString();
      }
    }
  }
  // Clicking through everything on offer has left the four seats as they were.
  EXPECT_EQ(seats(pyramid).size(), 4u);

  // What a member sees of a ladder, at the three window sizes.
  signIn(0);
  for (QSize size : {QSize(800, 540), QSize(1024, 600), QSize(1366, 768)}) {
    auto& s = open(pyramid, size);
    tab(Tab::participants);
    kx::testing::saveScreenshot(&s, QStringLiteral("TournamentEditScreen_member"), false);
    tab(Tab::general);
    kx::testing::saveScreenshot(&s, QStringLiteral("TournamentEditScreen_memberGeneral"), false);
  }
}

TEST_F(EditSectionsTest, Screenshots) {
  signIn(1);
  const QStringList p = addPlayers(14);
  const QString pyramid = make(0, 1, QStringLiteral("Vereinspyramide"));
  for (int i = 0; i < 10; ++i) repo().addParticipant(p[i], pyramid);
  repo().addDeadline(Timestamp::utc(1783500000000000), pyramid);
  db().execute(QStringLiteral("UPDATE tournaments SET entry_fee = 500 WHERE id = ?"), {pyramid});
  repo().setFeePaid(true, p[0], pyramid);
  const QString champ = make(1, 0, QStringLiteral("Vereinsmeisterschaft"));
  for (const QString& x : p.mid(0, 12)) repo().addChampionshipParticipant(x, champ);
  // The groups are drawn beforehand, so the pictures show them and the later drawGroups(true) asks
  // about a redraw.
  repo().drawChampionship(champ);
  // A dialog is taken with the window it covers, then answered no.
  auto shootDialog = [&](const QString& name, bool dark, std::function<void()> open) {
    answerDialog([&, name, dark](AppDialog* d) {
      kx::testing::saveScreenshot(screen->window(), name, dark);
      d->reject();
    });
    open();
  };
  for (bool dark : {false, true}) {
    // The theme is applied before the screen is opened, so that the screen is built with it.
    applyAppTheme(buildAppTheme(dark ? Brightness::dark : Brightness::light, UiPlatform::material));
    for (QSize size : {QSize(1100, 720), QSize(800, 540)}) {
      auto& s = open(pyramid, size);
      tab(Tab::participants);
      kx::testing::saveScreenshot(&s, QStringLiteral("TournamentEditScreen_pyramid"), dark);
      tab(Tab::dates);
      kx::testing::saveScreenshot(&s, QStringLiteral("TournamentEditScreen_deadlines"), dark);
      shootDialog(QStringLiteral("ClearHistoryDialog"), dark, [&] { s.clearHistory(); });
      shootDialog(QStringLiteral("RedrawPositionsDialog"), dark, [&] { s.redrawPositions(); });
      shootDialog(QStringLiteral("ArchiveDialog"), dark, [&] { s.archive(); });
      shootDialog(QStringLiteral("DeleteTournamentDialog"), dark, [&] { s.deleteTournament(); });
      shootDialog(QStringLiteral("DuplicateTournamentDialog"), dark, [&] { s.duplicateTournament(); });
      shootDialog(QStringLiteral("AddDirectorDialog"), dark, [&] { s.addDirector(); });
      s.openAddPlayerSheet();
      test::drainEvents();
      // The two sheets are not answered by a handler. They are opened, given a drain to appear,
      // and then looked up as the current dialog. If none is showing, no picture is taken.
      if (auto* d = AppDialog::current()) {
        kx::testing::saveScreenshot(s.window(), QStringLiteral("AddParticipantSheet"), dark);
        d->reject();
      }
      s.openEntryFee();
      test::drainEvents();
      if (auto* d = AppDialog::current()) {
        kx::testing::saveScreenshot(s.window(), QStringLiteral("EntryFeeScreen"), dark);
        d->reject();
      }
      // Lets the closed sheet finish before open() destroys the screen it belonged to.
      test::drainEvents();
      auto& cs = open(champ, size);
      tab(Tab::participants);
      kx::testing::saveScreenshot(&cs, QStringLiteral("TournamentEditScreen_championship"), dark);
      tab(Tab::dates);
      kx::testing::saveScreenshot(&cs, QStringLiteral("TournamentEditScreen_rounds"), dark);
      shootDialog(QStringLiteral("DrawGroupsDialog"), dark, [&] { cs.drawGroups(true); });
      shootDialog(QStringLiteral("ResetChampionshipDialog"), dark, [&] { cs.resetChampionship(); });
    }
  }
  // The theme belongs to the whole application, so the light one is put back for the tests that
  // follow.
  applyAppTheme(buildAppTheme(Brightness::light, UiPlatform::material));
}

}  // namespace
}  // namespace kx
