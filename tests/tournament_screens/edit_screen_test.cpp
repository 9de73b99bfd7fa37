// The tournament edit screen offscreen on a fresh database: its tabs by type,
// the check for unsaved changes, what a save writes by type, the status
// field, the format fields and the read-only form for those who may not
// manage the tournament.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

#include "core/db/tables/tournaments.h"
#include "core/turnier/system_table.h"
#include "shared/widgets/kit.h"
#include "shared/widgets/widget_helpers.h"
#include "core/providers/tournament_providers.h"
#include "features/tournaments/tournament_edit_screen.h"
#include "wiring/tournament_setup_registration.h"
#include "features/tournaments/tournaments_tab.h"
#include "shared/widgets/choice_chips.h"
#include "shared/widgets/kugelix_snack_bar.h"
#include "shared/widgets/segmented_choice.h"
#include "setup_fixture.h"
#include "support/test_outputs.h"

namespace kx {
namespace {

using kit::DropdownField;
using Tab = TournamentEditScreen::Tab;

// Each test here stores a tournament with make(), builds the screen on it with open(), drives it
// through its widgets or directly through form(), and reads the table back with column(). The
// fixture owns one screen at a time: a second open() destroys the first, so references and widget
// pointers taken from the earlier screen must not be used after it.
struct EditScreenTest : test::SetupFixture {
  std::unique_ptr<TournamentEditScreen> screen;
  // Filled by the hook set in SetUp, in call order, so a test can check both how often the rules
  // were asked for and with which key.
  std::vector<QString> rulesOpened;

  void SetUp() override {
    SetupFixture::SetUp();
    // Records the key instead of opening anything. The lambda holds this, so it is good only while
    // the fixture lives.
    kx::setupServices().openSystemRules = [this](QWidget*, const QString& key) { rulesOpened.push_back(key); };
  }
  void TearDown() override {
    // The screen was built on *c, so it has to be gone before the base fixture tears down.
    screen.reset();
    SetupFixture::TearDown();
  }

  // Dereferences the lookup without a check, so the id must belong to a stored row.
  db::Tournament row(const QString& id) { return *db().byId<db::Tournament>(id); }

  // A tournament with the given columns set after insertion.
  QString make(int type, int status, const QString& set = {}, const db::SqlArgs& args = {}) {
    const QString id = addTournament(QStringLiteral("Sommer-Cup"), type, status, Timestamp::utc(1782900000000000));
    if (!set.isEmpty()) {
      // The id is bound last because "WHERE id = ?" comes after the placeholders in set. With
      // "venue_id = ?, lane_ids = ?" and two args, the three values bind as venue, lane, id; args
      // must therefore follow the order of the question marks.
      db::SqlArgs all = args;
      all.push_back(id);
      db().execute(QStringLiteral("UPDATE tournaments SET ") + set + QStringLiteral(" WHERE id = ?"), all);
    }
    return id;
  }

  TournamentEditScreen& open(const QString& id, QSize size = QSize(1100, 720)) {
    // The row is read at this moment, so columns have to be set before open(). The new screen is
    // fully built before the assignment destroys the old one.
    screen = std::make_unique<TournamentEditScreen>(*c, row(id));
    screen->resize(size);
    screen->show();
    settle();
    return *screen;
  }

  // Drains twice on purpose: first what a click or show() left queued, then what refresh() itself
  // queues. Checks on widgets made right after a change to the form may otherwise see the state
  // before it.
  void settle() {
    test::drainEvents();
    if (screen) screen->refresh();
    test::drainEvents();
  }

  template <class W>
  W* find(Tab tab, const QString& name) {
    // Null has two meanings here: the tab has no page, or the page has no child of that type and
    // name. Tests that look into the venue or options tab call showTab() and settle() first.
    QWidget* p = screen->page(tab);
    return p ? p->findChild<W*>(name) : nullptr;
  }

  QString lastSnack() {
    auto* bar = KugelixSnackBar::current(screen.get());
    // An empty string also stands for "no bar showing", so a non-empty result proves that a
    // message is on screen.
    return bar ? bar->message() : QString();
  }

  kit::SwitchTile* tile(Tab tab, const QString& title) {
    // Needs a tab whose page exists, as the page is used unchecked. A null result then means that
    // no switch on it has exactly this title.
    for (auto* t : screen->page(tab)->findChildren<kit::SwitchTile*>())
      if (t->title() == title) return t;
    return nullptr;
  }

  db::SqlValue column(const QString& id, const QString& col) {
    // A column name cannot be bound as a parameter, so it is joined into the SQL. Reading the
    // table directly shows what a save really wrote, whatever the form holds.
    return db()
        .select(QStringLiteral("SELECT ") + col + QStringLiteral(" FROM tournaments WHERE id = ?"), {id})
        .scalar();
  }
};

TEST_F(EditScreenTest, TabsFollowTheStoredTypeAndNarrowWindows) {
  signIn(1);
  struct Case {
    int type;
    QStringList tabs;
  };
  // Types 4 and 2 must give the same four tabs in the same order.
  const QStringList teamRun{QStringLiteral("Allgemein"), QStringLiteral("Spielort & Startgeld"),
                            QStringLiteral("Optionen"), QStringLiteral("Anmeldungen")};
  for (const Case& k : {Case{4, teamRun}, Case{2, teamRun}}) {
    auto& s = open(make(k.type, 6));
    EXPECT_EQ(s.tabTitles(), k.tabs) << k.type;
    EXPECT_TRUE(s.advancedToggle()->isVisible());
    EXPECT_FALSE(s.saveButton()->isEnabled());
  }
  {
    // The caller owns the menu that buildMoreMenu() returns, hence the unique_ptr.
    std::unique_ptr<QMenu> wide(open(make(4, 6)).buildMoreMenu());
    QStringList values;
    // Entries are compared by their data key and not by their text; separators are left out.
    for (QAction* a : wide->actions())
      if (!a->isSeparator()) values << a->data().toString();
    EXPECT_EQ(values,
              (QStringList{QStringLiteral("printAttendance"), QStringLiteral("printDocs"), QStringLiteral("export")}));
  }
  // At 599 wide the second tab gets its short title and the toggle for advanced fields disappears.
  // Its job moves into the menu, which here also gains "archive" compared with the wide one.
  auto& s = open(make(4, 6), QSize(599, 720));
  EXPECT_EQ(s.tabTitles().at(1), QStringLiteral("Spielort"));
  EXPECT_FALSE(s.advancedToggle()->isVisible());
  EXPECT_TRUE(s.moreButton()->isVisible());
  std::unique_ptr<QMenu> menu(s.buildMoreMenu());
  QStringList values;
  for (QAction* a : menu->actions())
    if (!a->isSeparator()) values << a->data().toString();
  EXPECT_EQ(values, (QStringList{QStringLiteral("advanced"), QStringLiteral("printAttendance"),
                                 QStringLiteral("printDocs"), QStringLiteral("archive"), QStringLiteral("export")}));
  EXPECT_EQ(menu->actions().at(0)->text(), QStringLiteral("Erweitert"));
  // Triggering the action has to reach the form just as the hidden toggle would, which is why the
  // form is checked next and not the menu.
  menu->actions().at(0)->trigger();
  settle();
  EXPECT_TRUE(s.form().advanced);
  EXPECT_FALSE(s.hasUnsavedChanges());  // showing more is no change
}

TEST_F(EditScreenTest, AdvancedFieldsOpenForNonDefaultValues) {
  signIn(1);
  EXPECT_FALSE(open(make(4, 6)).form().advanced);
  // The field exists while the advanced part is closed; it is hidden, not missing.
  EXPECT_EQ(screen->descriptionField()->isVisible(), false);
  // One stored value off its default is enough to open the advanced part, here 11 points to win
  // and below a description. Otherwise a setting in force would be out of sight.
  auto& s = open(make(4, 6, QStringLiteral("points_to_win = 11")));
  EXPECT_TRUE(s.form().advanced);
  EXPECT_TRUE(s.descriptionField()->isVisible());
  EXPECT_TRUE(open(make(0, 1, QStringLiteral("description = 'x'"))).form().advanced);
}

TEST_F(EditScreenTest, ChangingBackClearsTheUnsavedStateAndTheFeeReadsAsCents) {
  signIn(1);
  const QString id = make(4, 6, QStringLiteral("entry_fee = 500"));
  auto& s = open(id);
  s.showTab(Tab::venue);
  settle();
  EXPECT_EQ(s.feeField()->text(), QStringLiteral("5.00"));
  auto* quick = find<ChoiceChips>(Tab::venue, QStringLiteral("feeQuickAmounts"));
  ASSERT_NE(quick, nullptr);
  EXPECT_TRUE(quick->chipFor(5)->isChecked());
  // The fee is compared by value, not by text: all three spellings mean the stored 500 cents, so
  // none of them may count as a change, with comma or point.
  for (const QString& same : {QStringLiteral("5"), QStringLiteral("5,00"), QStringLiteral("5.00")}) {
    s.feeField()->setText(same);
    settle();
    EXPECT_FALSE(s.hasUnsavedChanges()) << same.toStdString();
  }
  // Signs and exponents cannot be typed.
  s.feeField()->clear();
  // Typed key by key, since setText() would not pass through key input. The minus and the "e" are
  // dropped, which leaves "1" and "3", so the field reads "13".
  QTest::keyClicks(s.feeField(), QStringLiteral("-1e3"));
  EXPECT_EQ(s.feeField()->text(), QStringLiteral("13"));
  // Puts the fee back to its stored value, so that the name alone decides the next checks.
  s.feeField()->setText(QStringLiteral("5"));
  settle();
  s.nameField()->setText(QStringLiteral("Herbst-Cup"));
  EXPECT_TRUE(s.hasUnsavedChanges());
  EXPECT_TRUE(s.saveButton()->isEnabled());
  // The trailing space does not count: the name equals the stored one again, and the save button
  // goes off with the unsaved state.
  s.nameField()->setText(QStringLiteral("Sommer-Cup "));
  EXPECT_FALSE(s.hasUnsavedChanges());
  EXPECT_FALSE(s.saveButton()->isEnabled());
  // An empty fee differs from 500 and is saved as NULL, not as 0.
  s.feeField()->clear();
  settle();
  EXPECT_TRUE(s.hasUnsavedChanges());
  s.save();
  test::drainEvents();
  EXPECT_TRUE(db::isNull(column(id, QStringLiteral("entry_fee"))));
  // A successful save closes the screen exactly once. The size is asserted first because back() on
  // an empty list is undefined.
  ASSERT_EQ(popped.size(), 1u);
  EXPECT_EQ(popped.back(), screen.get());
}

TEST_F(EditScreenTest, StoredMaximumThatIsNoChipIsKept) {
  signIn(1);
  const QString id = make(4, 6, QStringLiteral("max_teams = 20"));
  auto& s = open(id);
  EXPECT_FALSE(s.hasUnsavedChanges());
  auto* chips = find<ChoiceChips>(Tab::general, QStringLiteral("maxTeamsChips"));
  ASSERT_NE(chips, nullptr);
  // 20 matches no chip, so none may be checked; yet opening the screen must neither count as a
  // change nor lose the number when only the name is saved.
  for (int i = 0; i < chips->count(); ++i) EXPECT_FALSE(chips->chip(i)->isChecked());
  s.nameField()->setText(QStringLiteral("Herbst-Cup"));
  s.save();
  EXPECT_EQ(db::toInt(column(id, QStringLiteral("max_teams"))), 20);
  // Only a chip changes it; tapping the chosen chip again removes the maximum.
  auto& t = open(id);
  auto* c16 = find<ChoiceChips>(Tab::general, QStringLiteral("maxTeamsChips"))->chipFor(16);
  c16->click();
  settle();
  EXPECT_EQ(t.form().cur.maxTeams, 16);
  // Looked up again instead of reusing c16, so that the click reaches the chip the page holds
  // after settle().
  find<ChoiceChips>(Tab::general, QStringLiteral("maxTeamsChips"))->chipFor(16)->click();
  settle();
  EXPECT_FALSE(t.form().cur.maxTeams);
  t.save();
  EXPECT_TRUE(db::isNull(column(id, QStringLiteral("max_teams"))));
}

// The Buchholz switch of the systems that offer it on the create screen,
// Ostbayerisch's qualifying rounds too; unset, it shows the system's default,
// and a save of something else keeps that default.
TEST_F(EditScreenTest, TheBuchholzSwitchShowsWhereTheCreateScreenOffersIt) {
  signIn(1);
  struct Case {
    int system;
    bool offered;
    bool on;  // as shown when unset
  };
  // System 1 shows the switch on when unset, system 5 shows it off, and 6 and 8 do not show it at
  // all.
  for (const Case& k : {Case{1, true, true}, Case{5, true, false}, Case{6, false, false}, Case{8, false, false}}) {
    SCOPED_TRACE(k.system);
    // The 11 points are there to open the advanced part, which is asserted below; without that, a
    // missing switch would prove nothing. The column is set to NULL explicitly so that the default
    // is what shows.
    const QString id =
        make(4, 0, QStringLiteral("tournament_system = ?, variant = 0, points_to_win = 11, swiss_buchholz = NULL"),
             {int64_t(k.system)});
    auto& s = open(id);
    ASSERT_TRUE(s.form().advanced);
    kit::SwitchTile* found = nullptr;
    // Searches all three tabs, so the test does not depend on where the switch sits, and a system
    // without it is shown to lack it everywhere.
    for (Tab tab : {Tab::general, Tab::venue, Tab::options}) {
      s.showTab(tab);
      settle();
      if (!found && s.page(tab)) found = tile(tab, QStringLiteral("Buchholz-Wertung"));
    }
    EXPECT_EQ(found != nullptr, k.offered);
    if (found) {
      EXPECT_EQ(found->toggle()->isChecked(), k.on);
    }
    // Changes something unrelated so that there is something to save, while the switch stays
    // untouched. The column must then read as the default shown: 1 for system 1 and 0 for system
    // 5.
    s.form().cur.description = QStringLiteral("Mit Buchholz?");
    s.refresh();
    s.save();
    const auto stored = column(id, QStringLiteral("swiss_buchholz"));
    if (k.offered) {
      EXPECT_EQ(db::toInt(stored), k.on ? 1 : 0);
    }
  }
}

TEST_F(EditScreenTest, SaveWritesTheColumnsOfTheType) {
  signIn(1);
  struct Case {
    int type;
    bool format;     // team size, system, variant, rounds written
    bool finalDraw;  // final-round draw pattern written
    bool maxTeams;   // maximum of teams written
  };
  // Each column checked below starts with a value other than the one the form gets, such as 3
  // against 2 for the team size. The number read back thus tells whether the save wrote the column
  // or left it alone.
  const QString stored = QStringLiteral(
      "team_size = 3, tournament_system = 1, variant = 0, rounds = 6, round_time_limit = 45, "
      "ends_after_time_limit = 2, final_round_draw_pattern = 0, max_teams = 8, points_win = 1");
  // Types 0 and 3 write none of the three groups, type 1 only the draw pattern, type 2 only the
  // format, and type 4 the format and the maximum.
  for (const Case& k : {Case{0, false, false, false}, Case{1, false, true, false}, Case{3, false, false, false},
                        Case{2, true, false, false}, Case{4, true, false, true}}) {
    const QString id = make(k.type, 0, stored);
    auto& s = open(id);
    // Sets the values in the form directly, including ones that do not belong to the type. That
    // way it is the save that has to leave them out, not a missing widget.
    auto& v = s.form().cur;
    v.teamSize = 2;
    v.system = 0;
    v.rounds = 3;
    v.finalRoundDrawPattern = 1;
    v.maxTeams = 16;
    v.endsAfterTimeLimit = 1;
    s.refresh();
    s.save();
    SCOPED_TRACE(k.type);
    EXPECT_EQ(db::toInt(column(id, QStringLiteral("team_size"))), k.format ? 2 : 3);
    EXPECT_EQ(db::toInt(column(id, QStringLiteral("tournament_system"))), k.format ? 0 : 1);
    EXPECT_EQ(db::toInt(column(id, QStringLiteral("rounds"))), k.format ? 3 : 6);
    EXPECT_EQ(db::toInt(column(id, QStringLiteral("final_round_draw_pattern"))), k.finalDraw ? 1 : 0);
    // Only type 4 turns 8 into 16; type 2 writes the format yet keeps its stored maximum.
    EXPECT_EQ(db::toInt(column(id, QStringLiteral("max_teams"))), k.maxTeams ? 16 : 8);
    // Ends after the time limit: only a team-run type with a limit keeps a value.
    if (k.format) EXPECT_EQ(db::toInt(column(id, QStringLiteral("ends_after_time_limit"))), 1);
    else EXPECT_TRUE(db::isNull(column(id, QStringLiteral("ends_after_time_limit"))));
    // The status was not touched, so saving the other columns must leave it at 0.
    EXPECT_EQ(column(id, QStringLiteral("status")), db::SqlValue(int64_t(0)));
  }
}

TEST_F(EditScreenTest, OnlyTheTestFlagChangedWritesSettingsThenTheFlag) {
  signIn(1);
  const QString id = make(4, 6);
  // Read before the screen opens, as the reference for the check after the save.
  const QString before = db::toText(column(id, QStringLiteral("updated_at")));
  auto& s = open(id);
  s.showTab(Tab::options);
  settle();
  auto* test = tile(Tab::options, QStringLiteral("Testturnier"));
  ASSERT_NE(test, nullptr);
  test->toggle()->click();
  settle();
  EXPECT_TRUE(s.hasUnsavedChanges());
  s.save();
  EXPECT_EQ(db::toInt(column(id, QStringLiteral("is_test"))), 1);
  // The flag alone was changed, yet the row's change time has to move too. Both writes belong to
  // one save, so the screen still closes only once.
  EXPECT_NE(db::toText(column(id, QStringLiteral("updated_at"))), before);
  EXPECT_EQ(popped.size(), 1u);
}

TEST_F(EditScreenTest, CompletedLocksAtOnceAndSavingSendsTheNoticesOnce) {
  signIn(1);
  const QString id = make(0, 2);
  const QStringList players = addPlayers(2);
  // The notices go to participants, so without these two the counts below would stay at zero.
  for (const QString& p : players)
    providers::tournamentProviders(*c).tournamentsRepositoryProvider().addParticipant(p, id);
  auto& s = open(id);
  auto* status = find<kit::DropdownField>(Tab::general, QStringLiteral("statusField"));
  ASSERT_NE(status, nullptr);
  QStringList labels;
  for (int i = 0; i < status->combo()->count(); ++i) labels << status->combo()->itemText(i);
  EXPECT_EQ(labels, (QStringList{QStringLiteral("In Bearbeitung"), QStringLiteral("Anmeldung läuft"),
                                 QStringLiteral("Bereit zum Start"), QStringLiteral("Läuft"), QStringLiteral("Beendet"),
                                 QStringLiteral("Abgeschlossen")}));
  // Choosing 4 locks the form at once, before any save. The start date and the fee are disabled,
  // while the name stays open and so does the status field, as it is the way back out of the lock.
  status->choose(qint64(4));
  settle();
  EXPECT_TRUE(s.form().locked());
  EXPECT_FALSE(find<QPushButton>(Tab::general, QStringLiteral("startDateButton"))->isEnabled());
  EXPECT_TRUE(s.nameField()->isEnabled());
  EXPECT_TRUE(find<kit::DropdownField>(Tab::general, QStringLiteral("statusField"))->isEnabled());
  s.showTab(Tab::venue);
  settle();
  EXPECT_FALSE(s.feeField()->isEnabled());
  // Back to the stored status: nothing left to save.
  s.changeStatus(2);
  settle();
  EXPECT_FALSE(s.hasUnsavedChanges());
  s.changeStatus(4);
  s.save();
  EXPECT_EQ(db::toInt(column(id, QStringLiteral("status"))), 4);
  // Counts the stored messages of one kind for this tournament. With two participants each kind
  // must give 2, one per player.
  const auto kinds = [&](int kind) {
    return count(QStringLiteral("SELECT COUNT(*) FROM messages WHERE tournament_id = ? AND kind = ?"),
                 {id, int64_t(kind)});
  };
  EXPECT_EQ(kinds(9), 2);
  EXPECT_EQ(kinds(12), 2);
  EXPECT_EQ(kinds(14), 2);
  auto& again = open(id);
  // Moves on from 4 to 5 with a second save. Sending again would raise the count from 2 to 4.
  again.changeStatus(5);
  again.save();
  EXPECT_EQ(kinds(9), 2);  // each kind once per tournament
}

TEST_F(EditScreenTest, RefusedStartsGoBackAndAreShown) {
  signIn(1);
  // A championship without groups: refused when chosen.
  const QString champ = make(1, 0);
  for (const QString& p : addPlayers(3))
    providers::tournamentProviders(*c).tournamentsRepositoryProvider().addChampionshipParticipant(p, champ);
  auto& s = open(champ);
  // Goes through the real field, because the refusal has to undo the widget as well as the form.
  // Both are checked: the status is 0 again and the combo shows its label.
  find<kit::DropdownField>(Tab::general, QStringLiteral("statusField"))->choose(qint64(2));
  settle();
  EXPECT_EQ(lastSnack(), QStringLiteral("Bitte zuerst die Gruppen auslosen, bevor das Turnier gestartet wird."));
  EXPECT_EQ(s.form().cur.status, 0);
  EXPECT_EQ(find<kit::DropdownField>(Tab::general, QStringLiteral("statusField"))->combo()->currentText(),
            QStringLiteral("In Bearbeitung"));
  EXPECT_FALSE(s.hasUnsavedChanges());
  // A tournament without a drawn round: refused by the store when saving.
  const QString turnier = make(4, 6);
  auto& t = open(turnier);
  t.nameField()->setText(QStringLiteral("Neu"));
  // Choosing 2 raises no objection here; only the save finds that no round is drawn. The save then
  // takes effect in part: the name is stored, the status stays 6, and the form falls back to 6, so
  // nothing is left unsaved. The screen stays open so the message can be read.
  t.changeStatus(2);
  t.save();
  test::drainEvents();
  EXPECT_EQ(lastSnack(), QStringLiteral("Bitte zuerst die erste Runde auslosen, bevor das Turnier gestartet wird."));
  EXPECT_EQ(db::toText(column(turnier, QStringLiteral("name"))), QStringLiteral("Neu"));
  EXPECT_EQ(db::toInt(column(turnier, QStringLiteral("status"))), 6);
  EXPECT_EQ(t.form().cur.status, 6);
  EXPECT_FALSE(t.hasUnsavedChanges());
  // The busy state must end after a refusal too, or the next save in this test could not run.
  EXPECT_FALSE(t.busy());
  EXPECT_TRUE(popped.empty());
  // Any other failure is shown too, and the screen keeps what was typed.
  db().execute(
      QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON tournaments BEGIN SELECT RAISE(ABORT, 'refused'); END"));
  t.nameField()->setText(QStringLiteral("Noch neuer"));
  t.save();
  test::drainEvents();
  EXPECT_FALSE(lastSnack().isEmpty());
  // Unlike the refused start, nothing was stored here, so the typed name still counts as unsaved
  // and the button stays on for another try.
  EXPECT_TRUE(t.hasUnsavedChanges());
  EXPECT_TRUE(t.saveButton()->isEnabled());
  EXPECT_TRUE(popped.empty());
}

TEST_F(EditScreenTest, FormatFieldsFollowTheStoredStatus) {
  signIn(1);
  // With status 2 stored, team size, system and advisor are fixed, but reading the rules is still
  // allowed. System 1 has to arrive at the hook as "schweizer".
  open(make(4, 2, QStringLiteral("team_size = 2, tournament_system = 1")));
  auto* size = find<SegmentedChoice>(Tab::general, QStringLiteral("teamSizeChoice"));
  ASSERT_NE(size, nullptr);
  EXPECT_FALSE(size->isEnabled());
  EXPECT_FALSE(find<kit::DropdownField>(Tab::general, QStringLiteral("systemField"))->isEnabled());
  EXPECT_FALSE(find<QPushButton>(Tab::general, QStringLiteral("advisorButton"))->isEnabled());
  auto* rules = find<QPushButton>(Tab::general, QStringLiteral("rulesButton"));
  ASSERT_TRUE(rules->isEnabled());
  rules->click();
  ASSERT_EQ(rulesOpened.size(), 1u);
  EXPECT_EQ(rulesOpened[0], QStringLiteral("schweizer"));

  // Set back to take registrations after its draw, the format stays as drawn.
  const QString drawnId = make(4, 6, QStringLiteral("team_size = 2, tournament_system = 1"));
  // Inserts the match directly, which leaves the status at 6. The lock can then come only from the
  // existing round, not from the status.
  db().execute(QStringLiteral("INSERT INTO tournament_round_matches (id, organization_id, tournament_id, round_no, "
                              "team_a_id, created_at, updated_at) VALUES ('drawn-m', ?, ?, 1, 'x', ?, ?)"),
               {db::AppDatabase::kDefaultOrganizationId, drawnId, QStringLiteral("2026-01-01T00:00:00.000Z"),
                QStringLiteral("2026-01-01T00:00:00.000Z")});
  open(drawnId);
  EXPECT_FALSE(find<SegmentedChoice>(Tab::general, QStringLiteral("teamSizeChoice"))->isEnabled());
  EXPECT_FALSE(find<kit::DropdownField>(Tab::general, QStringLiteral("systemField"))->isEnabled());

  // Supermêlée offers "Standard" and Formule 4 only; no stored rounds shows 5.
  const QString id = make(4, 6, QStringLiteral("team_size = 2, tournament_system = 1"));
  auto& t = open(id);
  // The stored system 1 is not among those the new variant offers, so the choice also has to move
  // the form to system 0; otherwise a save would keep a pair the screen cannot show.
  find<kit::DropdownField>(Tab::general, QStringLiteral("variantField"))->choose(qint64(1));
  settle();
  auto* sys = find<kit::DropdownField>(Tab::general, QStringLiteral("systemField"));
  QStringList offered;
  for (int i = 0; i < sys->combo()->count(); ++i) offered << sys->combo()->itemText(i);
  EXPECT_EQ(offered, (QStringList{QStringLiteral("Standard"), QStringLiteral("Formule 4")}));
  EXPECT_EQ(t.form().cur.system, 0);
  EXPECT_EQ(find<SegmentedChoice>(Tab::general, QStringLiteral("teamSizeChoice"))->count(), 2);  // no "Einzel"
  auto* rounds = find<ChoiceChips>(Tab::general, QStringLiteral("roundsChips"));
  ASSERT_NE(rounds, nullptr);
  EXPECT_TRUE(rounds->chipFor(5)->isChecked());
  // The 5 is only displayed. Saving the variant must leave the rounds NULL and not turn the shown
  // default into a stored choice.
  t.save();
  EXPECT_TRUE(db::isNull(column(id, QStringLiteral("rounds"))));
  EXPECT_EQ(db::toInt(column(id, QStringLiteral("variant"))), 1);
}

// As on the create screen, the info button beside the system field is there
// for the stored Ostbayerisch system alone.
TEST_F(EditScreenTest, TheSystemsExplanationIsOfferedBesideItsSystemAlone) {
  signIn(1);
  // Guards against an empty pass: if the list of codes lacked the one system, each comparison in
  // the loop would be false against false and still succeed.
  bool seen = false;
  for (int64_t code : systemCodesFor(false)) {
    open(make(4, 2, QStringLiteral("team_size = 2, tournament_system = ?"), {qint64(code)}));
    const bool offered = find<QToolButton>(Tab::general, QStringLiteral("systemExplainer")) != nullptr;
    EXPECT_EQ(offered, code == db::TournamentSystem::ostbayerisch) << "system " << code;
    seen = seen || offered;
  }
  EXPECT_TRUE(seen);
}

TEST_F(EditScreenTest, PickedDatesAndVenueFollowTheCreateScreensRules) {
  signIn(1);
  enableVenues();
  const QString v1 = addVenue(QStringLiteral("Boulodrome"));
  const QString v2 = addVenue(QStringLiteral("Park"));
  const QString lane = addLane(v1, QStringLiteral("A"), 1);
  // Gives the tournament an end date and a lane of the first venue, the two values that the
  // changes below have to carry along.
  const QString id = make(4, 6, QStringLiteral("venue_id = ?, lane_ids = ?, end_date = ?"),
                          {v1, lane, Timestamp::utc(1783000000000000).toStorageText()});
  auto& s = open(id);
  const QDate end = s.form().cur.endDate->toQDateTime().date();
  // Answers the date picker without a dialog. The day returned is three days after the stored end,
  // so keeping that end would put it before the start; it has to move to the same day.
  setDatePickerOverride([&](QDate, QDate, QDate) { return std::optional<QDate>(end.addDays(3)); });
  find<QPushButton>(Tab::general, QStringLiteral("startDateButton"))->click();
  settle();
  EXPECT_EQ(s.form().cur.startDate.toQDateTime().date(), end.addDays(3));
  EXPECT_EQ(s.form().cur.endDate->toQDateTime().date(), end.addDays(3));
  s.showTab(Tab::venue);
  settle();
  // The lane belongs to the first venue, so switching to the second must empty the selection. The
  // save then writes NULL for the lanes.
  find<kit::DropdownField>(Tab::venue, QStringLiteral("venueField"))->choose(v2);
  settle();
  EXPECT_TRUE(s.form().cur.laneIds.isEmpty());
  s.save();
  EXPECT_EQ(db::toText(column(id, QStringLiteral("venue_id"))), v2);
  EXPECT_TRUE(db::isNull(column(id, QStringLiteral("lane_ids"))));
}

TEST_F(EditScreenTest, ANonManagerChangesNothing) {
  addUser(QStringLiteral("d1"), QStringLiteral("dora"), 2);
  signIn(2, QStringLiteral("d1"));
  const QString id = make(4, 6, QStringLiteral("entry_fee = 500"));
  auto& s = open(id);
  EXPECT_FALSE(s.manager());
  EXPECT_FALSE(s.saveButton()->isVisible());
  EXPECT_FALSE(s.moreButton()->isVisible());
  for (Tab tab : {Tab::general, Tab::venue, Tab::options}) {
    s.showTab(tab);
    settle();
    QWidget* p = s.page(tab);
    // Stops the test on a missing page, since the lookups below use it unchecked.
    ASSERT_NE(p, nullptr);
    // Goes over every button, line edit and combo box on the page, so a control added later
    // without the check for the right makes this fail.
    for (auto* b : p->findChildren<QAbstractButton*>()) EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    for (auto* e : p->findChildren<QLineEdit*>()) EXPECT_FALSE(e->isEnabled());
    for (auto* e : p->findChildren<QComboBox*>()) EXPECT_FALSE(e->isEnabled());
  }
  // The test switch is left out altogether for this user, not just disabled.
  EXPECT_EQ(tile(Tab::options, QStringLiteral("Testturnier")), nullptr);
  // A save reached anyway (the shortcut, a stale button) asks for the right again.
  s.form().cur.name = QStringLiteral("Fremd");
  s.save();
  EXPECT_EQ(db::toText(column(id, QStringLiteral("name"))), QStringLiteral("Sommer-Cup"));
  EXPECT_EQ(lastSnack(), QStringLiteral("Dafür fehlt dir die Berechtigung."));
}

TEST_F(EditScreenTest, ATileTapOpensTheEditScreen) {
  signIn(1);
  // Registration has to come before the tap, as the tab is expected to reach the edit screen
  // through it.
  wiring::registerTournamentSetupScreens();
  const QString id = make(4, 6);
  TournamentsTab tab(*c);
  tab.openTournament(row(id));
  ASSERT_FALSE(pushed.empty());
  // The cast gives null for any other kind of screen, so it checks the type; the id below then
  // shows that the right tournament was opened.
  auto* edit = qobject_cast<TournamentEditScreen*>(pushed.back());
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->form().stored.id, id);
}

// Makes no assertions and only writes images: two themes, two sizes and four views give 16 calls.
TEST_F(EditScreenTest, Screenshots) {
  signIn(1);
  enableVenues();
  addVenue(QStringLiteral("Boulodrome am See"));
  const QString swiss = make(4, 6,
                             QStringLiteral("team_size = 2, tournament_system = 1, rounds = 5, round_time_limit = 45, "
                                            "entry_fee = 500, swiss_buchholz = 0"));
  const QString locked = make(4, 4, QStringLiteral("team_size = 3, entry_fee = 800"));
  for (bool dark : {false, true}) {
    // The theme is applied before open(), so each screen is built under the one it is shown in.
    applyAppTheme(buildAppTheme(dark ? Brightness::dark : Brightness::light, UiPlatform::material));
    for (QSize size : {QSize(1100, 720), QSize(800, 540)}) {
      auto& s = open(swiss, size);
      kx::testing::saveScreenshot(&s, QStringLiteral("TournamentEditScreen"), dark);
      s.showTab(Tab::venue);
      settle();
      kx::testing::saveScreenshot(&s, QStringLiteral("TournamentEditScreen_venue"), dark);
      s.showTab(Tab::options);
      settle();
      kx::testing::saveScreenshot(&s, QStringLiteral("TournamentEditScreen_options"), dark);
      // This open() destroys the screen behind s, so all pictures of the first tournament must be
      // taken before it.
      auto& l = open(locked, size);
      kx::testing::saveScreenshot(&l, QStringLiteral("TournamentEditScreen_locked"), dark);
    }
  }
  // The loop ends on dark, and the theme is not tied to the fixture's screen, so light is put
  // back.
  applyAppTheme(buildAppTheme(Brightness::light, UiPlatform::material));
}

}  // namespace
}  // namespace kx
