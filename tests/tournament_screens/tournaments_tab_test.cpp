// The tournaments tab and its trash: groups and filters, starting and status
// changes with their questions, who may do what, and the 30-day purge.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "core/db/tables/tournaments.h"
#include "core/util/clock.h"
#include "shared/widgets/account_dialogs.h"
#include "features/tournaments/tournament_create_screen.h"
#include "wiring/tournament_setup_registration.h"
#include "features/tournaments/miniturnier_wizard_screen.h"
#include "features/tournaments/tournaments_tab.h"
#include "features/tournaments/tournaments_tab_model.h"
#include "shared/widgets/scroll_aware_fab.h"
#include "shared/widgets/kugelix_snack_bar.h"
#include "shared/widgets/search_field.h"
#include "setup_fixture.h"
#include "support/animation_clock.h"
#include "support/at_rest.h"
#include "support/test_outputs.h"
#include "core/providers/tournament_providers.h"

namespace kx {
namespace {

// Days of May 2026 in local time, which is why a test that writes one to a column by hand converts
// it to UTC first.
Timestamp day(int d, int h = 10) { return Timestamp::fromQDateTime(QDateTime(QDate(2026, 5, d), QTime(h, 0))); }

// Keeps the tab beside the container it was built on. Tests that switch the user or restart reset
// the tab first, so that no old widget listens on.
struct TabTest : test::SetupFixture {
  std::unique_ptr<TournamentsTab> tab;
  // Replaces an earlier tab, so the returned reference holds only until the next `open()` or
  // `tab.reset()`.
  TournamentsTab& open() {
    tab = std::make_unique<TournamentsTab>(*c);
    tab->resize(1100, 720);
    tab->show();
    // Some tabs show neither at first; the tests look at what they expect themselves.
    test::waitAtMost(
        [&] { return tab->model()->rowCount() > 0 || tab->findChild<QWidget*>(QStringLiteral("tournamentsEmpty")); },
        5000);
    test::drainEvents();
    // Brings the rows up to date at once, so that tests can read the model right after opening.
    tab->refresh();
    return *tab;
  }
  // Reduces the list to its pattern of headers and tiles, which is what the filters visibly
  // change.
  std::vector<TabRow::Kind> kinds() {
    std::vector<TabRow::Kind> k;
    for (const auto& r : tab->model()->rows()) k.push_back(r.kind);
    return k;
  }
  // Gives empty text when no bar is showing, so a missing message fails the comparison instead of
  // crashing.
  QString snack() {
    auto* bar = KugelixSnackBar::current(tab.get());
    return bar ? bar->message() : QString();
  }
};

TEST_F(TabTest, GroupsHeadersAndFilters) {
  signIn(1);
  addTournament(QStringLiteral("Läuft"), 4, 2, day(3));
  const QString paused = addTournament(QStringLiteral("Pause"), 4, 3, day(4));
  // The one tournament with an end on a later day and the one of type 0, so both the multi-day
  // filter and the search for its type name below must find exactly this row.
  addTournament(QStringLiteral("Bald"), 0, 6, day(5), day(20));
  auto& t = open();
  using K = TabRow::Kind;
  // Three groups with one tournament each give six rows, a header before every tile.
  EXPECT_EQ(kinds(), (std::vector<K>{K::header, K::tile, K::header, K::tile, K::header, K::tile}));
  EXPECT_EQ(t.model()->rows().back().tournament.id, paused);  // paused counts as finished
  EXPECT_EQ(t.model()->rows()[4].group, StatusGroup::finished);
  t.chooseStatusGroup(StatusGroup::activeOrUpcoming);
  EXPECT_EQ(kinds(), (std::vector<K>{K::header, K::tile, K::header, K::tile}));
  t.chooseStatusGroup(StatusGroup::running);
  // With a single group chosen the header is left out, so one tile is the whole list.
  EXPECT_EQ(kinds(), (std::vector<K>{K::tile}));
  t.chooseStatusGroup(StatusGroup::all);
  t.toggleDuration(DurationFilter::multi);
  // The status is back to all here, so the one remaining group keeps its header.
  EXPECT_EQ(kinds(), (std::vector<K>{K::header, K::tile}));
  // Choosing the active duration again clears it, and the six rows return.
  t.toggleDuration(DurationFilter::multi);
  EXPECT_EQ(kinds().size(), 6u);

  // The search finds names, type names and years, trimmed and in any case.
  t.refresh();
  // These filters go straight into `buildTabRows`, leaving the tab's own filters and its search
  // field untouched.
  TabFilters f;
  f.search = QStringLiteral("  PYRAMIDE ");
  const auto rows = buildTabRows(tournamentProviders(*c).visibleTournamentsProvider()->value().valueOr({}), f, {},
                                 std::nullopt, AppLocalizations::forLanguage(Language::de), false);
  // The group header counts as a row too, so the one match sits at index 1.
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1].tournament.name, QStringLiteral("Bald"));
  // No name contains the year, so the match comes from the dates, and all three tournaments stay
  // with their headers.
  f.search = QStringLiteral("2026");
  EXPECT_EQ(buildTabRows(tournamentProviders(*c).visibleTournamentsProvider()->value().valueOr({}), f, {}, std::nullopt,
                         AppLocalizations::forLanguage(Language::de), false)
                .size(),
            6u);
}

// The tiles go by keys past the group headers; Enter opens the current one.
TEST_F(TabTest, TheTilesGoByKeysPastTheHeaders) {
  signIn(1);
  addTournament(QStringLiteral("Läuft"), 4, 2, day(3));
  addTournament(QStringLiteral("Pause"), 4, 3, day(4));
  addTournament(QStringLiteral("Bald"), 0, 6, day(5), day(20));
  // The tournament a key opens, whatever edit screen another test registered.
  QString opened;
  // The factory is static and this lambda refers to a local variable, so the last line of the test
  // has to take it back.
  TournamentsTab::setEditScreenFactory([&](providers::ProviderContainer&, const db::Tournament& tour) -> QWidget* {
    opened = tour.name;
    return new QWidget;
  });
  auto& t = open();
  ASSERT_EQ(kinds().size(), 6u);
  QListView* list = t.list();
  const auto name = [&] {
    const QModelIndex i = list->currentIndex();
    return i.isValid() ? t.model()->data(i, Qt::DisplayRole).toString() : QString();
  };
  // Taking the focus by Tab must already make a tile current, otherwise the first arrow key would
  // have no starting point.
  list->setFocus(Qt::TabFocusReason);
  test::drainEvents();
  const QString first = name();
  EXPECT_FALSE(first.isEmpty());
  QStringList walked{first};
  // Two steps reach the third tile and the third step has nowhere to go, so the names read first,
  // second, third, third.
  for (int i = 0; i < 3; ++i) {
    QTest::keyClick(list, Qt::Key_Down);
    walked << name();
  }
  // Three tiles, no header between them, and the last one holds.
  EXPECT_EQ(walked.size(), 4);
  EXPECT_EQ(walked[3], walked[2]);
  // A header stepped on along the way would show up as a further name or in place of a tile, so
  // exactly three different ones must remain.
  walked.removeDuplicates();
  EXPECT_EQ(walked.size(), 3) << walked.join(QLatin1Char(',')).toStdString();
  QTest::keyClick(list, Qt::Key_Up);
  const QString second = name();
  EXPECT_EQ(second, walked[1]);
  // From the search field the rows move too, and Enter opens the tile.
  QLineEdit* field = t.searchField()->edit();
  field->setFocus();
  // The field passes the arrow key on to the list but keeps the focus, so typing can continue.
  QTest::keyClick(field, Qt::Key_Up);
  EXPECT_EQ(name(), first);
  EXPECT_TRUE(field->hasFocus());
  // Goes back to the second tile. The focus change and the resizing that follow must leave it
  // current, since that tile is expected to open.
  QTest::keyClick(list, Qt::Key_Down);
  list->setFocus(Qt::OtherFocusReason);
  for (const QSize size : {QSize(1280, 800), QSize(800, 540)}) {
    tab->resize(size);
    test::drainEvents();
    test::settleAnimations();
    kx::testing::saveScreenshot(tab.get(), QStringLiteral("TournamentsTab_keys"), false);
  }
  const size_t before = pushed.size();
  // Space opens the current tile: one page more on the stack, made by the factory for the
  // tournament the cursor was on.
  QTest::keyClick(list, Qt::Key_Space);
  EXPECT_EQ(pushed.size(), before + 1);
  EXPECT_EQ(opened, second);
  TournamentsTab::setEditScreenFactory({});
}

TEST_F(TabTest, RoleFiltersExcludeEachOtherAndSurviveARestart) {
  signIn(1);
  addTournament(QStringLiteral("Meins"), 4, 0, day(3), std::nullopt, false, QStringLiteral("u1"));
  auto& t = open();
  t.setOnlyMine(true);
  EXPECT_TRUE(t.filters().onlyMine);
  // Both role filters cannot be on together, so setting this one has to clear the other.
  t.setOnlyDirector(true);
  EXPECT_TRUE(t.filters().onlyDirector);
  EXPECT_FALSE(t.filters().onlyMine);
  t.chooseStatusGroup(StatusGroup::upcoming);
  t.toggleDuration(DurationFilter::single);
  // The tab works on the container that is about to be replaced, so it goes first.
  tab.reset();
  makeContainer();  // the next start reads the stored filters
  // The user row is still in the database file, so this finds it and does not insert it again.
  signIn(1);
  auto& again = open();
  EXPECT_EQ(again.filters().status, StatusGroup::upcoming);
  EXPECT_EQ(again.filters().duration, DurationFilter::single);
  EXPECT_TRUE(again.filters().onlyDirector);
  EXPECT_FALSE(again.filters().onlyMine);
  // An empty name must not hide anything, so it reads as the filter for all groups.
  EXPECT_EQ(statusGroupFromName(QString()), StatusGroup::all);
}

TEST_F(TabTest, StartingAndStatusQuestions) {
  signIn(1);
  const QString champ = addTournament(QStringLiteral("VM"), 1, 0, day(3));
  const QString pyramid = addTournament(QStringLiteral("Pyramide"), 0, 1, day(4));
  const QString running = addTournament(QStringLiteral("Läuft"), 4, 2, day(5));
  auto& t = open();
  EXPECT_TRUE(t.showsStartButton(champ));
  EXPECT_FALSE(t.showsStartButton(running));
  // Returns a copy of the row as the list has it now. The id must be listed: a negative row, cast
  // to `size_t`, would index far outside the vector.
  const auto row = [&](const QString& id) { return t.model()->rows()[size_t(t.model()->rowOf(id))].tournament; };
  t.changeStatus(row(champ), 2);
  EXPECT_EQ(snack(), QStringLiteral("Bitte zuerst die Gruppen auslosen, bevor das Turnier gestartet wird."));
  // A refused start must leave the stored status alone, not just show the message.
  EXPECT_EQ(db().byId<db::Tournament>(champ)->status, 0);
  // A Swiss or mini tournament has no groups: its first round is what is missing; a poule tournament draws groups.
  const std::pair<int64_t, const char*> systems[] = {
      {db::TournamentSystem::swiss, "Bitte zuerst die erste Runde auslosen, bevor das Turnier gestartet wird."},
      {db::TournamentSystem::poule, "Bitte zuerst die Gruppen auslosen, bevor das Turnier gestartet wird."}};
  // Running both types through each system shows that the wording follows the system and not the
  // type.
  for (const auto& [system, text] : systems) {
    for (int type : {2, 4}) {
      const QString id = addTournament(QStringLiteral("Tag"), type, 0, day(6));
      // `addTournament` has no parameter for the system, so the column is set afterwards.
      db().execute(QStringLiteral("UPDATE tournaments SET tournament_system = ? WHERE id = ?"), {system, id});
      test::drainEvents();
      // Takes the tournament from the database, because the list may not have caught up with the
      // new row yet.
      t.changeStatus(*db().byId<db::Tournament>(id), 2);
      EXPECT_EQ(snack(), QString::fromUtf8(text)) << type << " " << system;
      EXPECT_EQ(db().byId<db::Tournament>(id)->status, 0);
    }
  }
  // None of the refused starts may have selected a tournament; the one that succeeds below does.
  EXPECT_FALSE(c->selectedTournamentControllerProvider().tournamentId());
  t.changeStatus(row(pyramid), 2);  // a ladder needs no draw
  EXPECT_EQ(db().byId<db::Tournament>(pyramid)->status, 2);
  EXPECT_EQ(c->selectedTournamentControllerProvider().tournamentId(), pyramid);

  // Counts the dialogs that really opened, so a change without a question shows as an unchanged
  // number.
  int asked = 0;
  // Has to be called before the status change, since the question blocks until it is answered.
  auto answerNo = [&] {
    answerDialog([&](AppDialog* d) {
      ++asked;
      d->finish(false);
    });
  };
  answerNo();
  // The answer is no, so nothing is written and the tournament is still running for the next
  // question.
  t.onStatusSelected(row(running), 4);  // completed always asks
  EXPECT_EQ(asked, 1);
  answerNo();
  t.onStatusSelected(row(running), 0);  // back to preparation from running asks
  EXPECT_EQ(asked, 2);
  test::drainEvents();
  t.refresh();
  t.onStatusSelected(row(champ), 6);  // any other change writes at once
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(db().byId<db::Tournament>(champ)->status, 6);
  // The list has to show 6 before the next step, because `row` hands over the status from there
  // and the rule depends on the status being left.
  EXPECT_TRUE(test::waitUntil([&] {
    t.refresh();
    return row(champ).status == 6;
  }));
  asked = 0;
  // The counterpart to the question above: the target is the same 0, but coming from 6 there is
  // nothing to confirm.
  t.onStatusSelected(row(champ), 0);  // 0 from 6 does not ask
  test::drainEvents();
  EXPECT_EQ(asked, 0);
  EXPECT_EQ(db().byId<db::Tournament>(champ)->status, 0);
  QMenu* menu = t.buildStatusMenu(running);
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->actions().size(), 6);  // paused is not offered
  // The menu belongs to the caller.
  delete menu;
}

TEST_F(TabTest, PlayersGetNoStartStatusOrTrash) {
  addPlayer(QStringLiteral("Pia"), QStringLiteral("P"));
  const QString id = addTournament(QStringLiteral("Offen"), 0, 0, day(3));
  const QString gone = addTournament(QStringLiteral("Weg"), 0, 0, day(2));
  // Marks the tournament as trashed directly, so the trash has an entry for the admin to see and
  // the viewer to miss.
  db().execute(QStringLiteral("UPDATE tournaments SET deleted_at = ? WHERE id = ?"),
               {day(9).toUtc().toStorageText(), gone});
  // The admin comes first as the control: with the same data the button and the trash are there,
  // so their absence later is due to the role.
  signIn(1);
  auto& admin = open();
  EXPECT_TRUE(admin.showsStartButton(id));
  EXPECT_NE(admin.trashSection(), nullptr);
  tab.reset();
  // The id stays the same, so only the role in the session changes while the stored row keeps the
  // admin role.
  signIn(4);  // view only: read-only, manages nothing
  auto& viewer = open();
  EXPECT_FALSE(viewer.showsStartButton(id));
  EXPECT_FALSE(viewer.statusMenuEnabled(id));
  EXPECT_EQ(viewer.trashSection(), nullptr);
  // The button object exists for viewers too and is merely hidden, so this asks for visibility and
  // not for null.
  EXPECT_EQ(viewer.fab()->isVisibleTo(&viewer), false);
  // Even when asked directly, a viewer's status change is refused.
  viewer.changeStatus(viewer.model()->rows().back().tournament, 2);
  // Read from the database, since an unchanged list alone would not show that nothing was written.
  EXPECT_EQ(db().byId<db::Tournament>(id)->status, 0);
}

TEST_F(TabTest, DirectorsSeeAndManageOnlyTheirTournaments) {
  // Stored before the assignment refers to the id; the sign-in below then finds the row and does
  // not add a second one.
  addUser(QStringLiteral("d1"), QStringLiteral("dora"), 2);
  const QString mine = addTournament(QStringLiteral("Meins"), 0, 0, day(3));
  addTournament(QStringLiteral("Fremd"), 0, 0, day(4));
  tournamentProviders(*c).tournamentsRepositoryProvider().assignDirector(test::kOrg, mine, QStringLiteral("d1"));
  signIn(2, QStringLiteral("d1"));
  auto& t = open();
  // The result is not used here; if the wait runs out, the check after the refresh reports it.
  test::waitUntil([&] { return t.model()->rowOf(mine) >= 0; });
  t.refresh();
  EXPECT_GE(t.model()->rowOf(mine), 0);
  EXPECT_EQ(t.model()->rows().size(), 2u);  // header and their one tournament
  EXPECT_TRUE(t.showsStartButton(mine));
}

TEST_F(TabTest, TrashRestoreDeleteAndEmpty) {
  signIn(1);
  // Stays out of the trash, so the count of 2 in the title shows that live tournaments are not
  // included.
  addTournament(QStringLiteral("Bleibt"), 0, 0, day(3));
  const QString a = addTournament(QStringLiteral("A"), 0, 0, day(4));
  const QString b = addTournament(QStringLiteral("B"), 0, 0, day(5));
  tournamentProviders(*c).tournamentsRepositoryProvider().moveToTrash(a);
  tournamentProviders(*c).tournamentsRepositoryProvider().moveToTrash(b);
  auto& t = open();
  ASSERT_NE(t.trashSection(), nullptr);
  EXPECT_EQ(t.trashSection()->findChild<QLabel*>(QStringLiteral("trashTitle"))->text(),
            QStringLiteral("Papierkorb (2)"));
  // The trash is tied to the status filter: choosing the running group hides it, choosing all
  // brings it back.
  t.chooseStatusGroup(StatusGroup::running);
  EXPECT_EQ(t.trashSection(), nullptr);
  t.chooseStatusGroup(StatusGroup::all);
  // Restoring clears the deletion mark and leaves B as the single tournament for the emptying
  // below.
  t.restoreFromTrash(*db().byId<db::Tournament>(a));
  EXPECT_FALSE(db().byId<db::Tournament>(a)->deletedAt);
  QString question;
  answerDialog([&](AppDialog* d) {
    // Takes the second label in the dialog as the question, so a label added ahead of it would
    // change what is read here.
    question = d->findChildren<QLabel*>().value(1)->text();
    d->finish(true);
  });
  // With one tournament in the list, both the question and the closing message use the singular.
  t.emptyTrash({*db().byId<db::Tournament>(b)});
  EXPECT_EQ(question, QStringLiteral("Dieses Turnier endgültig löschen? Das kann nicht rückgängig gemacht werden."));
  // The row itself is gone now, whereas moving to the trash had only set its deletion date.
  EXPECT_FALSE(db().byId<db::Tournament>(b));
  EXPECT_EQ(snack(), QStringLiteral("Turnier gelöscht."));
}

TEST_F(TabTest, TrashOlderThanThirtyDaysGoesAtTheNextStart) {
  signIn(1);
  const QString old = addTournament(QStringLiteral("Alt"), 0, 0, day(3));
  const QString recent = addTournament(QStringLiteral("Neu"), 0, 0, day(4));
  // Both dates are counted back from the current time, so the test does not depend on the day it
  // runs.
  const auto now = Clock::instance().nowUtc();
  // 31 and 29 days lie on either side of the 30-day limit, so exactly one of the two may go.
  db().execute(QStringLiteral("UPDATE tournaments SET deleted_at = ? WHERE id = ?"),
               {now.addSeconds(-31 * 86400).toStorageText(), old});
  db().execute(QStringLiteral("UPDATE tournaments SET deleted_at = ? WHERE id = ?"),
               {now.addSeconds(-29 * 86400).toStorageText(), recent});
  EXPECT_EQ(tournamentProviders(*c).tournamentsRepositoryProvider().purgeExpiredTrash(),
            1);  // what the home shell runs at its start
  EXPECT_FALSE(db().byId<db::Tournament>(old));
  EXPECT_TRUE(db().byId<db::Tournament>(recent));
}

TEST_F(TabTest, EmptyListAndTheCreateButton) {
  // Nothing is added before opening, so the tab has to show its empty state with the create
  // buttons.
  signIn(1);
  auto& t = open();
  auto* empty = t.findChild<QWidget*>(QStringLiteral("tournamentsEmpty"));
  ASSERT_NE(empty, nullptr);
  auto* button = t.findChild<QPushButton*>(QStringLiteral("emptyCreate"));
  ASSERT_NE(button, nullptr);
  // The replaced `pushPage` records the page without showing it, so the test can go on clicking in
  // the tab.
  button->click();
  ASSERT_EQ(pushed.size(), 1u);
  EXPECT_NE(dynamic_cast<TournamentCreateScreen*>(pushed[0]), nullptr);
  // The mini-tournament wizard is reached from here too, also with tournaments listed.
  t.findChild<QPushButton*>(QStringLiteral("emptyCreateMini"))->click();
  ASSERT_EQ(pushed.size(), 2u);
  EXPECT_NE(dynamic_cast<MiniturnierWizardScreen*>(pushed[1]), nullptr);
  addTournament(QStringLiteral("Sommerturnier"), 4, 2, day(1));
  // Either outcome will do: the empty state may be removed or just hidden once a tournament
  // arrives.
  ASSERT_TRUE(test::waitUntil([&] {
    return t.findChild<QWidget*>(QStringLiteral("tournamentsEmpty")) == nullptr ||
           !t.findChild<QWidget*>(QStringLiteral("tournamentsEmpty"))->isVisible();
  }));
  test::drainEvents();
  t.refresh();
  // A different button from the one in the empty state, so the wizard stays reachable when the
  // list has rows.
  auto* mini = t.findChild<QPushButton*>(QStringLiteral("newMiniTournament"));
  ASSERT_NE(mini, nullptr);
  ASSERT_TRUE(mini->isVisibleTo(&t));
  mini->click();
  ASSERT_EQ(pushed.size(), 3u);
  EXPECT_NE(dynamic_cast<MiniturnierWizardScreen*>(pushed[2]), nullptr);
  tab.reset();
  signIn(0);
  auto& p = open();
  EXPECT_EQ(p.findChild<QPushButton*>(QStringLiteral("emptyCreate")), nullptr);
}

// Creating follows the write level for tournaments, as the server does: a
// director lowered to reading gets no create button, a member given the
// write level gets it, a plain member not.
TEST_F(TabTest, TheCreateButtonFollowsTheWriteLevelForTournaments) {
  // The permissions override what the role alone would give, in both directions: a director with
  // level 1 loses the buttons, and a member with 2 or 3 gains them.
  struct Case {
    const char* id;
    int role;
    const char* perms;
    bool creates;
  } cases[] = {{"director-reads", 2, R"({"tournaments":1})", false},
               {"member-writes", 0, R"({"tournaments":2})", true},
               {"member-manages", 0, R"({"tournaments":3})", true},
               {"member-reads", 0, R"({"tournaments":1})", false},
               {"member", 0, "{}", false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.id);
    tab.reset();
    // Built by hand because `signIn` cannot set module permissions. Each case has its own id, so
    // the inserts do not collide.
    db::User u;
    u.id = QString::fromLatin1(k.id);
    u.username = u.id;
    u.email = u.id + QStringLiteral("@example.org");
    u.role = k.role;
    u.organizationId = test::kOrg;
    u.modulePermissions = QString::fromLatin1(k.perms);
    db().insertRow(u);
    session->setUser(u);
    test::drainEvents();
    auto& t = open();
    // No tournament is ever added here, so each case sees the empty state. Without the right to
    // create, the button must be absent altogether and not simply hidden.
    EXPECT_EQ(t.findChild<QPushButton*>(QStringLiteral("emptyCreate")) != nullptr, k.creates);
    // the mini tournament as well, by the same rule
    EXPECT_EQ(t.findChild<QPushButton*>(QStringLiteral("emptyCreateMini")) != nullptr, k.creates);
    for (QSize s : {QSize(1280, 800), QSize(800, 540)}) {
      t.resize(s);
      t.refresh();
      // Waits until nothing moves any more, so the picture does not catch a half-finished
      // animation.
      test::waitForRest(&t);
      kx::testing::saveScreenshot(&t, QStringLiteral("TournamentsTab_create_%1").arg(QLatin1String(k.id)), false);
    }
  }
}

// Checks nothing itself; it fills the tab with varied rows and saves pictures in both themes and
// at two sizes.
TEST_F(TabTest, Pictures) {
  signIn(1);
  // The remainders spread the values: types 0 to 4, statuses 0 to 6, and numbers 1, 4 and 7 marked
  // as test tournaments.
  for (int i = 0; i < 8; ++i)
    addTournament(QStringLiteral("Sommerturnier %1").arg(i + 1), i % 5, i % 7, day(1 + i), std::nullopt, i % 3 == 0);
  // One trashed tournament, so that the trash section is in the picture as well.
  const QString gone = addTournament(QStringLiteral("Altes Turnier"), 4, 4, day(2));
  tournamentProviders(*c).tournamentsRepositoryProvider().moveToTrash(gone);
  for (bool dark : {false, true}) {
    // Applied before `open()`, so the tab is built under the theme it is pictured in.
    applyAppTheme(buildAppTheme(dark ? Brightness::dark : Brightness::light, UiPlatform::material));
    auto& t = open();
    for (QSize s : {QSize(1100, 720), QSize(800, 540)}) {
      t.resize(s);
      t.refresh();
      test::waitForRest(&t);
      kx::testing::saveScreenshot(&t, QStringLiteral("TournamentsTab"), dark);
    }
  }
  // The theme is global and set just once per suite, so tests that run later would otherwise stay
  // dark.
  applyAppTheme(buildAppTheme(Brightness::light, UiPlatform::material));
}

}  // namespace
}  // namespace kx
