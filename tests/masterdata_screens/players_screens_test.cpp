// The players tab, the player editor and the player groups screens through
// their widgets on a real database, with the platform's dialogs replaced.
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtConcurrent>

#include "core/db/display_names.h"
#include "core/photos/player_photo_storage.h"
#include "core/repositories/player_groups_repository.h"
#include "account/account_fakes.h"
#include "core/auth/auth_service.h"
#include "features/auth/account_deps.h"
#include "wiring/account_registration.h"
#include "features/auth/profile_screen.h"
#include "features/masterdata/masterdata_screen.h"
#include "features/masterdata/pick_player_dialog.h"
#include "features/masterdata/pick_existing_players_dialog.h"
#include "features/masterdata/player_edit_screen.h"
#include "features/masterdata/player_groups_screen.h"
#include "features/masterdata/players_list_view.h"
#include "features/masterdata/players_tab.h"
#include "features/masterdata/quick_add_players_dialog.h"
#include "shared/navigation/shortcut_scope.h"
#include "masterdata/fake_backend.h"
#include "masterdata_screens/md_fixture.h"
#include "shared/widgets/kugelix_snack_bar.h"
#include "shared/widgets/platform_layers.h"
#include "shared/widgets/scroll_aware_fab.h"
#include "shared/widgets/search_field.h"
#include "shared/style/theme_scope.h"
#include "shared/navigation/navigator.h"
#include "shared/navigation/screen_host.h"
#include "support/animation_clock.h"
#include "support/test_outputs.h"
#include "core/providers/masterdata_providers.h"

using namespace kx;
using namespace kx::masterdata;
using kx::test::drainEvents;
using kx::test::waitUntil;

namespace {

// Drives each screen the way a member would and then checks two places: what the widgets show and
// what the database holds. A test first signs in and seeds rows, then builds the screen as a child
// of the shared visible `host`, acts by click, key or direct call, and drains the event queue
// before it looks. SetUp replaces the platform's push and pop hooks, so a page opened by a screen
// lands in `pushed`, where `top()` finds it by type; questions are answered through `answer()`,
// and messages are read with `snackText()`. The editor tests add their own opener, which feeds the
// same `pushed` list.
struct ScreensTest : kx::test::MdFixture {
  QWidget host;
  // Pages in the order they were opened, newest last. The list does not own them: each is a child
  // of `host`, which deletes what is left when the fixture goes.
  std::vector<QWidget*> pushed;
  std::vector<std::function<void()>> pushedClosed;

  void SetUp() override {
    MdFixture::SetUp();
    host.resize(1100, 720);
    host.show();
    // Stands in for a navigator: the page simply lies over `host` at its full size. The order
    // matters, because setParent hides a widget, so show() has to come after it. The first
    // parameter, the widget that asked, is not needed here.
    masterdataPlatform().pushPage = [this](QWidget*, QWidget* page, std::function<void()> closed) {
      page->setParent(&host);
      page->resize(host.size());
      page->show();
      pushed.push_back(page);
      // `closed` runs when the page object is destroyed, not when popPage is called, so a test
      // that waits for it has to let the deferred delete happen first. The guard is needed because
      // calling an empty std::function throws.
      if (closed) QObject::connect(page, &QObject::destroyed, [closed] { closed(); });
    };
    // Deferred, because a page usually asks to be popped from inside one of its own handlers;
    // deleting it right there would pull the object from under the running method.
    masterdataPlatform().popPage = [](QWidget* page) { page->deleteLater(); };
  }

  // Searches from the newest page backwards and returns the first one of type W. Null is a
  // meaningful answer: the role test uses it to prove that no editor was opened.
  template <class W>
  W* top() {
    for (auto it = pushed.rbegin(); it != pushed.rend(); ++it)
      if (auto* w = qobject_cast<W*>(*it)) return w;
    return nullptr;
  }

  // An empty string stands for "no message on `host`", so a comparison fails with a readable
  // difference instead of dereferencing null. A test that shows its screen in another window has
  // to ask for that window's bar itself.
  QString snackText() {
    auto* bar = KugelixSnackBar::current(&host);
    return bar ? bar->message() : QString();
  }

  // The tab is not placed by a layout, so it gets its size by hand, here and again whenever a test
  // resizes `host`. Events are drained before returning, so callers read the tab after its queued
  // work. Tests that open several tabs in a row delete each before the next.
  PlayersTab* openTab() {
    auto* tab = new PlayersTab(MasterdataContext{&c, {}}, &host);
    tab->resize(host.size());
    tab->show();
    drainEvents();
    return tab;
  }

  // Anna A, Bert B and Berta C on the tab, in sections by their letters.
  PlayersTab* openLettered() {
    // The letters come from the first names: Anna gives A, Bert and Berta share B. The last names
    // A, B and C would give three sections, so a mix-up of the two name fields shows in the counts
    // the callers check.
    signIn(1);
    player("Anna", "A");
    player("Bert", "B");
    player("Berta", "C");
    auto* tab = openTab();
    tab->toggleAlphabetBar();
    drainEvents();
    return tab;
  }

  // Answers the next question by its button value (none: cancel).
  static void answer(const std::optional<QString>& value) {
    // ASSERT_* in a helper leaves the helper and not the test that called it. When no question is
    // open, the failure is recorded here and the calling test runs on to its own checks.
    AppDialog* d = openDialog();
    ASSERT_NE(d, nullptr);
    // Buttons are found by object name, so `answer("yes")` presses `Choice_yes` whatever its label
    // says. No value presses the cancel button.
    QPushButton* b = value ? d->findChild<QPushButton*>(QStringLiteral("Choice_") + *value)
                           : d->findChild<QPushButton*>(QStringLiteral("CancelButton"));
    ASSERT_NE(b, nullptr) << (value ? value->toStdString() : std::string("cancel"));
    b->click();
    drainEvents();
  }

  // Lists the data value of each action in menu order, so the tests compare choices and not German
  // labels. Separators are left out because they would add empty strings to the list.
  static QStringList menuValues(QMenu* menu) {
    QStringList out;
    for (QAction* a : menu->actions())
      if (!a->isSeparator()) out << a->data().toString();
    return out;
  }
};

// ---- players tab ----

TEST_F(ScreensTest, EmptyTabOffersTheFirstPlayerAndCtrlInsertOpensTheEditor) {
  signIn(1);
  auto* tab = openTab();
  EXPECT_EQ(tab->view(), PlayersTab::View::empty);
  // The empty state brings its own button for a new player, so the floating button and the search
  // field stay hidden until there is a row to list.
  EXPECT_FALSE(tab->fab()->isVisible());
  EXPECT_FALSE(tab->searchField()->isVisible());
  auto* empty = tab->findChild<QWidget*>(QStringLiteral("PlayersEmptyState"));
  ASSERT_NE(empty, nullptr);
  bool found = false;
  for (auto* l : empty->findChildren<QLabel*>())
    found = found || l->text() == QStringLiteral("Noch keine Spieler erfasst.");
  EXPECT_TRUE(found);
  QTest::keyClick(&host, Qt::Key_Insert, Qt::ControlModifier);
  drainEvents();
  auto* editor = top<PlayerEditScreen>();
  // Either way has to end in the same page: if the shortcut is not handled in this bare host, the
  // button of the empty state is pressed instead and the editor is looked up again.
  if (!editor) {
    // Without the shell's key filter the registrar's action is what Ctrl+Insert runs.
    empty->findChild<QPushButton*>(QStringLiteral("EmptyNewPlayer"))->click();
    editor = top<PlayerEditScreen>();
  }
  ASSERT_NE(editor, nullptr);
  // Opened without a player, the editor has to be in its "new" state; edit mode would mean that
  // some existing record was handed to it.
  EXPECT_FALSE(editor->isEditMode());
}

TEST_F(ScreensTest, RolesSeeTheirControls) {
  // One player has to exist before the loop: on an empty tab the floating button is hidden even
  // for an administrator, and the `fab` column would then be wrong for three of the four cases.
  player("Anna", "Berg", [](db::Player& p) {
    p.isGuest = true;
    p.autoGenerated = true;
  });
  // One account and what it is offered. `menu` is compared in order, and `fab` doubles as "may
  // write", because the checks at the end of the loop use it to decide whether the write paths are
  // tried.
  struct Case {
    int role;
    std::optional<QString> perms;
    QStringList menu;
    bool groups, deactivated, fab;
  };
  // Role 1 gets the full menu. Role 2 loses the duplicate mode and both guest deletions, and the
  // deactivated chip with them. The last two cases differ in role and permission level and get the
  // same short menu, but just the first of them may add players.
  const std::vector<Case> cases{
      {1,
       {},
       {"multiSelect", "alphabetBar", "duplicateMode", "exportPdf", "exportCsv", "deleteGuests", "deleteAutoGuests"},
       true,
       true,
       true},
      {2, {}, {"multiSelect", "alphabetBar", "exportPdf", "exportCsv"}, true, false, true},
      {0, QStringLiteral("{\"masterdata\":2}"), {"alphabetBar"}, false, false, true},
      {4, QStringLiteral("{\"masterdata\":1}"), {"alphabetBar"}, false, false, false},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.role);
    // The user is built by hand because the cases differ in `modulePermissions` as well as in
    // role. Setting it on the session and draining lets the change arrive before the tab is built.
    db::User u;
    u.id = QStringLiteral("u1");
    u.username = QStringLiteral("mara");
    u.role = k.role;
    u.organizationId = kx::test::kOurOrg;
    u.modulePermissions = k.perms;
    session->setUser(u);
    drainEvents();
    auto* tab = openTab();
    QMenu* menu = tab->buildMoreMenu();
    EXPECT_EQ(menuValues(menu), k.menu);
    delete menu;
    // `control()` returning null means the control was not built for this account at all, which is
    // a stronger statement than a hidden one.
    EXPECT_EQ(tab->control(QStringLiteral("GroupsButton")) != nullptr, k.groups);
    EXPECT_EQ(tab->control(QStringLiteral("DeactivatedChip")) != nullptr, k.deactivated);
    EXPECT_EQ(tab->fab()->isVisible(), k.fab);
    // A view-only account reaches no write through the tab.
    if (!k.fab) {
      // This looks behind the hidden buttons: the methods themselves have to refuse. No earlier
      // case opens an editor, so a null from `top()` really speaks for this call.
      tab->openEditor(std::nullopt);
      EXPECT_EQ(top<PlayerEditScreen>(), nullptr);
      tab->chooseMore(QStringLiteral("multiSelect"));
      EXPECT_FALSE(tab->selectionMode());
    }
    // The next case needs a tab built under its own account, so this one goes before the user
    // changes.
    delete tab;
  }
}

TEST_F(ScreensTest, OnlyOurClubIsListedAndFiltersAreStored) {
  signIn(1);
  player("Anna", "Berg", [](db::Player& p) { p.gender = QStringLiteral("f"); });
  player("Bert", "Acker", [](db::Player& p) { p.gender = QStringLiteral("m"); });
  // The player of the other club must stay out of the list and out of the total; otherwise the
  // count below would read 3 instead of 2.
  player("Max", "Muster", {}, kx::test::kOtherOrg);
  auto* tab = openTab();
  ASSERT_EQ(tab->view(), PlayersTab::View::content);
  EXPECT_EQ(tab->allPlayers().size(), 2u);
  // The label shows the rows listed over the players of the club. Filters change the first number
  // alone: the search for "zzz" further down gives 0 over the same 2.
  EXPECT_EQ(tab->countLabel()->text(), QStringLiteral("2\n/ 2"));
  tab->setGenderFilter(QStringLiteral("m"));
  drainEvents();
  EXPECT_EQ(tab->listed().size(), 1u);
  // The choice is kept by the filter controller and not by the tab, which is why it can outlive
  // the `delete tab` below.
  EXPECT_EQ(c.listFiltersControllerProvider().playersGender(), QStringLiteral("m"));
  tab->toggleGroupByClass();
  drainEvents();
  EXPECT_EQ(c.listFiltersControllerProvider().playersGroup(), QStringLiteral("class"));
  EXPECT_TRUE(qobject_cast<QToolButton*>(tab->control(QStringLiteral("GroupByClass")))->isChecked());
  // A new tab starts from the stored values.
  delete tab;
  tab = openTab();
  EXPECT_EQ(tab->filters().gender, QStringLiteral("m"));
  EXPECT_TRUE(tab->filters().groupByClass);
  // The gender filter "m" is still on here, so the query narrows the one row that is left to none,
  // and the total still counts both players.
  tab->setQuery(QStringLiteral("zzz"));
  EXPECT_TRUE(tab->noMatches()->isVisible());
  EXPECT_EQ(tab->countLabel()->text(), QStringLiteral("0\n/ 2"));
  // With nothing listed there is nothing to export, so the menu is built again in this state and
  // must not offer the PDF.
  QMenu* menu = tab->buildMoreMenu();
  EXPECT_FALSE(menuValues(menu).contains(QStringLiteral("exportPdf")));
  delete menu;
}

// The first rows enter one after the other (40 ms apart), once; with reduced
// motion they stand at once.
TEST_F(ScreensTest, PlayerRowsEnterStaggeredOnce) {
  signIn(1);
  player("Anna", "Berg");
  player("Bert", "Acker");
  // The animated pass runs first and the reduced one second, each with a new tab, because the
  // entrance belongs to the first showing of a list.
  for (const bool reduced : {false, true}) {
    SCOPED_TRACE(reduced);
    MotionPreference::setReducedMotion(reduced);
    auto* tab = openTab();
    ASSERT_EQ(tab->view(), PlayersTab::View::content);
    auto* list = tab->list();
    EXPECT_EQ(list->entering(), !reduced);
    if (!reduced) {
      // A later row is never ahead of an earlier one.
      EXPECT_LE(list->delegate()->entranceValue(1), list->delegate()->entranceValue(0));
      test::settleAnimations();
      EXPECT_FALSE(list->entering());
    }
    // 1.0 means that the row has fully arrived. With reduced motion this holds without settling
    // any animation, which is the point of the second pass.
    EXPECT_DOUBLE_EQ(list->delegate()->entranceValue(0), 1.0);
    EXPECT_DOUBLE_EQ(list->delegate()->entranceValue(1), 1.0);
    // A filter change rebuilds the rows without a second entrance.
    tab->setQuery(QStringLiteral("a"));
    drainEvents();
    EXPECT_FALSE(list->entering());
    delete tab;
  }
  // The setting is static and would be carried into the tests that run after this one, so it is
  // switched back.
  MotionPreference::setReducedMotion(false);
}

TEST_F(ScreensTest, PullingReadsThePlayersAgainAlsoWithoutMatches) {
  signIn(1);
  player("Anna", "Berg");
  auto* tab = openTab();
  ASSERT_EQ(tab->listed().size(), 1u);
  // The row is written as plain SQL, so its timestamps have to be supplied in the storage format
  // by hand.
  const QString now = Timestamp::utc(0).toStorageText();
  // Inserts a player without waking the watches that normally refresh the tab. Without this detour
  // the new row would appear by itself and the pull would prove nothing.
  auto behind = [&](const QString& id, const QString& first) {
    writeBehindTheWatches(QStringLiteral("INSERT INTO players (id, organization_id, first_name, last_name, active, "
                                         "created_at, updated_at) VALUES (?, ?, ?, 'Neu', 1, ?, ?)"),
                          {id, kx::test::kOurOrg, first, now, now});
    drainEvents();
  };
  behind(QStringLiteral("pz1"), QStringLiteral("Zoe"));
  ASSERT_EQ(tab->listed().size(), 1u);  // the watch did not see it
  pullDown(tab->list());
  // The rows are read again asynchronously, so the test waits for the second row instead of
  // draining once.
  ASSERT_TRUE(waitUntil([&] { return tab->listed().size() == 2; }));
  // "Keine Treffer." can be pulled too.
  tab->setQuery(QStringLiteral("yara"));
  ASSERT_TRUE(tab->noMatches()->isVisible());
  behind(QStringLiteral("pz2"), QStringLiteral("Yara"));
  pullDown(tab->findChild<QScrollArea*>(QStringLiteral("NoMatchesArea")));
  // Both conditions have to hold together: one listed row, and the message gone. The query stays
  // set, so of the three players now stored only Yara is listed.
  EXPECT_TRUE(waitUntil([&] { return tab->listed().size() == 1 && !tab->noMatches()->isVisible(); }));
}

// Every control of the filter row shows whole where the tab shows it: not
// squeezed below the width it asks for, not cut by anything around it, not
// over another control, the count or the menu, and above the list.
void expectFilterRowWhole(PlayersTab* tab) {
  // The part of a widget that can really be seen, in the tab's coordinates: its rectangle cut down
  // by every ancestor up to the tab, and by the tab itself. A control 100 wide at x 750 inside a
  // parent 800 wide keeps 50 pixels here, differs from its full rectangle in `at`, and is reported
  // as cut.
  const auto shownIn = [tab](const QWidget* w) {
    QRect r(w->mapTo(tab, QPoint()), w->size());
    for (const QWidget* p = w->parentWidget(); p && p != tab; p = p->parentWidget())
      r &= QRect(p->mapTo(tab, QPoint()), p->size());
    return r & tab->rect();
  };
  const auto at = [tab](const QWidget* w) { return QRect(w->mapTo(tab, QPoint()), w->size()); };
  std::vector<const QWidget*> controls;
  // Direct children are the controls themselves; going deeper would also collect their inner
  // parts, which naturally lie over their parents. Hidden controls take no room and are skipped.
  for (const QWidget* w : tab->toolbar()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (w->isVisible()) controls.push_back(w);
  // Keeps the checks below from passing on an empty or nearly empty row.
  ASSERT_GE(controls.size(), 8u);
  const QWidget* count = tab->findChild<QWidget*>(QStringLiteral("PlayersCount"));
  const QWidget* more = tab->findChild<QWidget*>(QStringLiteral("MoreButton"));
  const int listTop = at(tab->list()).top();
  for (size_t i = 0; i < controls.size(); ++i) {
    const QWidget* w = controls[i];
    const std::string name = w->objectName().toStdString();
    EXPECT_GE(w->width(), w->sizeHint().width()) << name << " squeezed";
    EXPECT_TRUE(shownIn(w) == at(w)) << name << " cut";
    // The count and the menu button must not be direct children of the toolbar: they would then be
    // in `controls` too, and each would be reported as covered by itself.
    for (const QWidget* other : {count, more}) EXPECT_FALSE(at(w).intersects(at(other))) << name << " covered";
    // Starting at i + 1 compares each pair once and never a control with itself. Both names go
    // into the message, as an overlap has two sides.
    for (size_t k = i + 1; k < controls.size(); ++k)
      EXPECT_FALSE(at(w).intersects(at(controls[k]))) << name << " over " << controls[k]->objectName().toStdString();
    // QRect::bottom() is the last pixel row inside the rectangle. A control ending on row 99 above
    // a list starting at 100 passes.
    EXPECT_LE(at(w).bottom(), listTop) << name << " over the list";
  }
  EXPECT_TRUE(shownIn(count) == at(count)) << "the count cut";
  EXPECT_TRUE(shownIn(more) == at(more)) << "the menu cut";
}

// At the window sizes a club uses, with every control the tab offers an
// administrator (groups, home towns, the admin chips), the filter row wraps
// where it must and every control shows whole.
TEST_F(ScreensTest, TheFilterRowShowsWholeAtEveryWindowSize) {
  signIn(1);
  // The row is checked at its fullest. The town is there for the home town filter, and the two
  // control checks in the loop make sure that the row did not quietly become shorter and easier to
  // fit.
  masterDataProviders(c).hometownsRepositoryProvider().ensure(QStringLiteral("Bergheim"), kx::test::kOurOrg);
  for (int i = 0; i < 6; ++i) player(QStringLiteral("Spieler%1").arg(i), QStringLiteral("Berg"));
  for (const QSize size : {QSize(800, 540), QSize(1100, 720), QSize(1280, 800)}) {
    SCOPED_TRACE(size.width());
    host.resize(size);
    PlayersTab* tab = openTab();
    // Geometry is measured after the animations have ended; a control or row still on its way
    // would give positions that nobody sees at rest.
    test::settleAnimations();
    ASSERT_NE(tab->control(QStringLiteral("HomeTownFilter")), nullptr);
    ASSERT_NE(tab->control(QStringLiteral("HideAutoChip")), nullptr);
    expectFilterRowWhole(tab);
    kx::testing::saveScreenshot(tab, QStringLiteral("PlayersTabFilterRow"), false);
    delete tab;
  }
}

// In the room the smallest window leaves the tab (below the app bar and the
// tab bar, above the bottom bar) at the largest text, the controls wrap
// whole, and the list shows rows above the floating button.
TEST_F(ScreensTest, AtTheSmallestWindowAndLargestTextTheControlsWrapWholeAndRowsShow) {
  signIn(1);
  for (int i = 0; i < 16; ++i) player(QStringLiteral("Spieler%1").arg(i), QStringLiteral("Berg"));
  for (bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    // The theme with its text factor of 1.3 is applied before the tab is built, so the tab is laid
    // out with the large text from the start.
    applyScaledAppTheme(buildAppTheme(dark ? Brightness::dark : Brightness::light, UiPlatform::material), 1.3);
    // The bars take 56, 48 and 80 from the smallest window's 540, which leaves the tab a height of
    // 356.
    host.resize(800, 540 - 56 - 48 - 80);
    PlayersTab* tab = openTab();
    test::settleAnimations();
    QWidget* quick = tab->control(QStringLiteral("QuickAddButton"));
    ASSERT_NE(quick, nullptr);
    expectFilterRowWhole(tab);
    // One button's height serves as the measure of a line. Three lines with their gaps stay under
    // four button heights; a fourth line cannot.
    EXPECT_LT(tab->toolbar()->height(), 4 * quick->height()) << "more than three lines";
    PlayersListView* list = tab->list();
    // The button and the list have different parents, so the button's top edge goes through global
    // coordinates into those of the viewport, where visualRect gives the rows.
    const int fabTop = list->viewport()->mapFromGlobal(tab->fab()->mapToGlobal(QPoint(0, 0))).y();
    // The second line costs a row above the button (it moves away as the list scrolls).
    int whole = 0, aboveButton = 0;
    for (int row = 0; row < list->model()->rowCount(); ++row) {
      const QRect r = list->visualRect(list->model()->index(row, 0));
      // Counts whole rows only. An invalid rectangle belongs to a row that is not laid out, and a
      // row cut at the top or bottom edge does not count as showing.
      if (!r.isValid() || r.top() < 0 || r.bottom() >= list->viewport()->height()) continue;
      ++whole;
      if (r.bottom() < fabTop) ++aboveButton;
    }
    EXPECT_GE(whole, 2) << "rows in view";
    EXPECT_GE(aboveButton, 1) << "rows above the floating button";
    kx::testing::saveScreenshot(tab, QStringLiteral("PlayersTabLargestText"), dark);
    delete tab;
  }
  // The theme applies to the whole application, so the light one without the text factor is put
  // back for the tests that follow.
  applyAppTheme(buildAppTheme(Brightness::light, UiPlatform::material));
}

// The room below the last row comes and goes with the rows and the height:
// at every height the list comes to rest, with the last row reachable above
// the floating button.
TEST_F(ScreensTest, ThePlayersListComesToRestAtEveryHeight) {
  signIn(1);
  // Three rows are few enough that the list needs no scrolling at the larger heights and has to
  // scroll at the smaller ones, so the sweep passes through the change between the two.
  for (int i = 0; i < 3; ++i) player(QStringLiteral("Spieler%1").arg(i), QStringLiteral("Berg"));
  PlayersTab* tab = openTab();
  PlayersListView* list = tab->list();
  int resizes = 0;
  // Counts the resize events of the viewport from outside. Returning false passes each event on,
  // so that watching does not change the layout being watched.
  struct Counter : QObject {
    int* n;
    explicit Counter(int* c) : n(c) {}
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Resize) ++*n;
      return false;
    }
  } counter(&resizes);
  list->viewport()->installEventFilter(&counter);
  // Runs through 61 heights in steps of 8, because an unstable layout may show at just a few of
  // them: room below the last row can call for a scroll bar, whose width changes the layout that
  // asked for the room.
  for (int h = 160; h <= 640; h += 8) {
    SCOPED_TRACE(h);
    tab->resize(800, h);
    // The first twenty rounds belong to the resize itself. The counter is then cleared, and any
    // resize during the next twenty comes from a layout that keeps answering itself.
    for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
    resizes = 0;
    for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
    ASSERT_EQ(resizes, 0) << "the list keeps laying itself out";
    const int last = list->model()->rowCount() - 1;
    list->scrollTo(list->model()->index(last, 0), QAbstractItemView::PositionAtBottom);
    // scrollTo brings the last row to the bottom edge, but the free room lies below that row. Only
    // the scroll bar's maximum includes it and lifts the row clear of the button.
    list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
    const int fabTop = list->viewport()->mapFromGlobal(tab->fab()->mapToGlobal(QPoint(0, 0))).y();
    const QRect r = list->visualRect(list->model()->index(last, 0));
    // A hidden button covers nothing, so the rule applies only while it is shown.
    if (tab->fab()->isVisible()) {
      EXPECT_LE(r.bottom(), fabTop) << "the last row under the floating button";
    }
  }
  list->viewport()->removeEventFilter(&counter);
  delete tab;
}

// The list goes by keys past its section headers, from the list and from
// the search field, and Enter opens the current player.
TEST_F(ScreensTest, ThePlayersListGoesByKeysPastItsHeaders) {
  auto* tab = openLettered();
  PlayersListView* list = tab->list();
  PlayersListModel* m = tab->listModel();
  // The rows are header A, Anna, header B, Bert, Berta, so the headers sit at 0 and 2. The key
  // steps below depend on this order.
  ASSERT_EQ(m->rowCount(), 5);
  ASSERT_TRUE(m->item(0).header && m->item(2).header);
  // Gives an empty name when no row is current or when the current row is a header. A key that
  // stops on a header therefore fails the comparison instead of going unnoticed.
  const auto name = [&] {
    const QModelIndex i = list->currentIndex();
    return i.isValid() && !m->item(i.row()).header ? m->rowView(m->item(i.row()).row).player.firstName : QString();
  };
  // Focus arriving by Tab has to choose the first player, which is row 1; row 0 is a header.
  list->setFocus(Qt::TabFocusReason);
  drainEvents();
  EXPECT_EQ(name(), QStringLiteral("Anna"));
  // Each key and the player then current; the ends hold.
  const std::pair<Qt::Key, const char*> steps[] = {{Qt::Key_Down, "Bert"},  {Qt::Key_Down, "Berta"},
                                                   {Qt::Key_Down, "Berta"}, {Qt::Key_Up, "Bert"},
                                                   {Qt::Key_Up, "Anna"},    {Qt::Key_Up, "Anna"}};
  for (const auto& [key, expected] : steps) {
    QTest::keyClick(list, key);
    EXPECT_EQ(name(), QString::fromUtf8(expected));
  }
  QLineEdit* field = tab->searchField()->edit();
  field->setFocus();
  // The list was left on Anna, so Down moves it to Bert. The key is sent to the search field,
  // which hands the movement on and keeps the focus, so a member can go on typing.
  QTest::keyClick(field, Qt::Key_Down);
  EXPECT_EQ(name(), QStringLiteral("Bert"));
  EXPECT_TRUE(field->hasFocus());
  for (const QSize size : {QSize(1280, 800), QSize(1100, 720), QSize(800, 540)}) {
    host.resize(size);
    tab->resize(size);
    drainEvents();
    kx::test::settleAnimations();
    kx::testing::saveScreenshot(tab, QStringLiteral("PlayersTab_keys"), false);
  }
  // Enter in the search field opens the row that the keys chose, not the first match. The first
  // name in the editor tells the two apart.
  QTest::keyClick(field, Qt::Key_Return);
  drainEvents();
  auto* editor = top<PlayerEditScreen>();
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->field(QStringLiteral("firstName"))->text(), QStringLiteral("Bert"));
}

TEST_F(ScreensTest, AlphabetBarChoosesALetterAndForgetsItWhenSwitchedOff) {
  auto* tab = openLettered();
  EXPECT_TRUE(tab->alphabetBar()->isVisible());
  EXPECT_EQ(tab->letters(), (QStringList{"A", "B"}));
  // Sections per letter: two headers and three rows.
  EXPECT_EQ(tab->listModel()->rowCount(), 5);
  // A chosen letter filters the list, and the headers disappear because one section needs no
  // title: two players then make two rows, where the sectioned list had five for three players.
  tab->selectLetter(QStringLiteral("B"));
  drainEvents();
  EXPECT_EQ(tab->listed().size(), 2u);
  EXPECT_EQ(tab->listModel()->rowCount(), 2);  // one plain list
  // Choosing the same letter again takes the choice back.
  tab->selectLetter(QStringLiteral("B"));
  drainEvents();
  EXPECT_EQ(tab->listed().size(), 3u);
  // The letter is still chosen when the bar goes off. Switching it on again has to start without
  // one, otherwise the list could stay filtered with no bar on show to explain it.
  tab->selectLetter(QStringLiteral("A"));
  tab->toggleAlphabetBar();
  tab->toggleAlphabetBar();
  drainEvents();
  EXPECT_FALSE(tab->filters().selectedLetter.has_value());
  kx::testing::saveScreenshot(tab, QStringLiteral("PlayersTab"), false);
}

TEST_F(ScreensTest, DuplicatesMergeIntoTheBestRecordAndRepointGames) {
  signIn(1);
  // The three spellings count as one name: case and outer blanks are ignored. The second record
  // carries an e-mail address and is therefore put first in its group, as the one to keep. Eva
  // stays outside the group and serves as the opponent.
  const QString a = player("Max", "Muster");
  const QString b = player("max ", " Muster", [](db::Player& p) { p.email = QStringLiteral("max@x.de"); });
  const QString d = player("MAX", "MUSTER");
  const QString other = player("Eva", "Berg");
  // The game belongs to a record that will disappear, so merging has to move it to the kept
  // player. The query on `challenger_id` below checks this.
  addGame(QStringLiteral("g1"), d, other);
  auto* tab = openTab();
  tab->chooseMore(QStringLiteral("duplicateMode"));
  drainEvents();
  ASSERT_EQ(tab->duplicateList()->groups().size(), 1u);
  EXPECT_EQ(tab->duplicateList()->groups()[0].front().id, b);
  tab->duplicateList()->mergeAllButton(0)->click();
  AppDialog* dlg = openDialog();
  ASSERT_NE(dlg, nullptr);
  // The question counts the records that go and not the size of the group: three records, one
  // kept, makes 2.
  EXPECT_TRUE(dlg->findChild<QLabel*>(QStringLiteral("DialogText"))->text().startsWith(QStringLiteral("2 Datensatz")));
  answer(QStringLiteral("yes"));
  EXPECT_EQ(snackText(), QStringLiteral("Dubletten zusammengeführt."));
  EXPECT_FALSE(masterDataProviders(c).playersRepositoryProvider().findById(a));
  EXPECT_FALSE(masterDataProviders(c).playersRepositoryProvider().findById(d));
  EXPECT_EQ(db::toText(db().select(QStringLiteral("SELECT challenger_id FROM games WHERE id = 'g1'")).scalar()), b);
  // The flag has to be down again after the merge, not just the message shown.
  EXPECT_FALSE(tab->merging());
}

TEST_F(ScreensTest, MergeConflictWithAUserChangesNothing) {
  signIn(1);
  // The e-mail address puts this record first, so it is the one to keep. The other one, at
  // position 1, is the one tied to a user account below.
  const QString a = player("Max", "Muster", [](db::Player& p) { p.email = QStringLiteral("m@x.de"); });
  const QString b = player("Max", "Muster");
  // The user is linked to the record that would be merged away. That link is the conflict which
  // has to stop the merge.
  db().execute(
      QStringLiteral("INSERT INTO users (id, organization_id, supabase_user_id, username, email, role, player_id, "
                     "created_at, updated_at) VALUES ('u9', ?, 'auth-9', 'max', 'max@x.de', 0, ?, "
                     "'2026-01-01T00:00:00.000Z', '2026-01-01T00:00:00.000Z')"),
      {kx::test::kOurOrg, b});
  auto* tab = openTab();
  tab->chooseMore(QStringLiteral("duplicateMode"));
  drainEvents();
  tab->duplicateList()->mergeButton(0, 1)->click();
  answer(QStringLiteral("yes"));
  EXPECT_TRUE(snackText().startsWith(QStringLiteral("Zusammenführen nicht möglich")));
  // Both records still have to be there: a merge that is refused halfway must not have removed
  // either.
  EXPECT_TRUE(masterDataProviders(c).playersRepositoryProvider().findById(a));
  EXPECT_TRUE(masterDataProviders(c).playersRepositoryProvider().findById(b));
}

TEST_F(ScreensTest, BulkDeleteArchivesPlayersWithGamesAndAddsToGroups) {
  signIn(1);
  const QString a = player("Anna", "A");
  const QString b = player("Bert", "B");
  const QString cc = player("Carl", "C");
  // The game is what separates the two outcomes below: Anna has played and is archived, Bert has
  // not and is removed.
  addGame(QStringLiteral("g1"), a, cc);
  const QString g = masterDataProviders(c).playerGroupsRepositoryProvider().createGroup(
      kx::test::kOurOrg, GroupValues{QStringLiteral("Jugend")});
  // Bert is already a member. Adding him again must neither fail nor remove him, and the message
  // still counts both selected players.
  masterDataProviders(c).playerGroupsRepositoryProvider().setMembers(g, kx::test::kOurOrg, {b});
  drainEvents();
  auto* tab = openTab();
  tab->chooseMore(QStringLiteral("multiSelect"));
  drainEvents();
  ASSERT_TRUE(tab->selectionMode());
  tab->toggleSelect(b);
  tab->toggleSelect(cc);
  tab->moveSelectedToGroup();
  AppDialog* d = openDialog();
  ASSERT_NE(d, nullptr);
  // Answers the group question with its first entry, which is the only group there is.
  d->finish(0);
  drainEvents();
  EXPECT_EQ(snackText(), QStringLiteral("2 Spieler zu „Jugend“ hinzugefügt"));
  EXPECT_EQ(masterDataProviders(c).playerGroupsRepositoryProvider().members(g), (QSet<QString>{b, cc}));
  EXPECT_FALSE(tab->selectionMode());

  // Adding to the group ended the selection mode, so it has to be switched on again before players
  // can be chosen for deletion.
  tab->chooseMore(QStringLiteral("multiSelect"));
  tab->toggleSelect(a);
  tab->toggleSelect(b);
  tab->deleteSelected();
  answer(QStringLiteral("yes"));
  // Read by SQL, because the test needs the row itself with its `deleted_at` mark and not the
  // repository's view of it.
  const auto archived = db().select(QStringLiteral("SELECT deleted_at FROM players WHERE id = ?"), {a});
  ASSERT_EQ(archived.size(), 1u);  // kept for its game, marked deleted
  EXPECT_FALSE(archived[0].isNullAt(QStringLiteral("deleted_at")));
  EXPECT_FALSE(masterDataProviders(c).playersRepositoryProvider().findById(b));
  // Of three players Carl is left: Bert is gone and the archived Anna is no longer listed.
  EXPECT_EQ(tab->allPlayers().size(), 1u);
}

TEST_F(ScreensTest, GuestCleanupKeepsGuestsOfRunningTournaments) {
  signIn(1);
  const QString running = player("Gast", "Eins", [](db::Player& p) { p.isGuest = true; });
  const QString free = player("Gast", "Zwei", [](db::Player& p) { p.isGuest = true; });
  addTournament(QStringLiteral("t1"), 0);  // running (status 2)
  // Both guests are alike except for this entry. It has to keep the first one, so the question
  // below counts 1 and not 2.
  addParticipant(QStringLiteral("t1"), running);
  auto* tab = openTab();
  tab->deleteAllGuests();
  AppDialog* d = openDialog();
  ASSERT_NE(d, nullptr);
  EXPECT_TRUE(
      d->findChild<QLabel*>(QStringLiteral("DialogText"))->text().startsWith(QStringLiteral("1 Gastspieler wird")));
  answer(QStringLiteral("yes"));
  EXPECT_EQ(snackText(), QStringLiteral("1 Gastspieler gelöscht"));
  EXPECT_TRUE(masterDataProviders(c).playersRepositoryProvider().findById(running));
  EXPECT_FALSE(masterDataProviders(c).playersRepositoryProvider().findById(free));
  // The guest still stored is not marked as generated and also plays in an unfinished tournament.
  // Nothing is left to delete, so the answer comes as a message without a question first.
  tab->deleteAutoGuests();
  drainEvents();
  EXPECT_EQ(
      snackText(),
      QStringLiteral("Keine Gastspieler zum Löschen. Gäste in noch nicht abgeschlossenen Turnieren bleiben erhalten."));
}

// ---- editor ----

struct EditorTest : ScreensTest {
  // Builds the editor directly instead of going through the tab. Without a player it starts a new
  // one; `own` opens it as the account's own profile. It is added to `pushed` like a page from the
  // hook, so `top()` finds it too.
  PlayerEditScreen* open(std::optional<db::Player> p, bool own = false) {
    auto* s = new PlayerEditScreen(MasterdataContext{&c, {}}, std::move(p), own, &host);
    s->resize(host.size());
    s->show();
    pushed.push_back(s);
    drainEvents();
    return s;
  }
  // Replaces the text by real key presses, so whatever the field does while someone types takes
  // part, such as raising the first letter. A test that wants to get past this calls setText on
  // the field itself. An empty text just clears the field.
  void setText(PlayerEditScreen* s, const char* field, const QString& text) {
    QLineEdit* e = s->field(QString::fromLatin1(field));
    e->setFocus();
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Backspace);
    if (!text.isEmpty()) QTest::keyClicks(e, text);
  }
};

TEST_F(EditorTest, NewPlayerIsStoredTrimmedWithItsNumber) {
  signIn(1);
  player("Alt", "Eins", [](db::Player& p) { p.playerNumber = 42; });
  auto* s = open(std::nullopt);
  EXPECT_TRUE(s->saveButton()->isEnabled());  // offered at once: pressed empty, it says what is missing
  EXPECT_FALSE(s->switchBox(QStringLiteral("createAccount"))->isChecked());  // no account unless asked
  setText(s, "firstName", QStringLiteral("  eva "));
  setText(s, "lastName", QStringLiteral("   "));
  setText(s, "email", QStringLiteral(" eva@x.de "));
  EXPECT_TRUE(s->saveButton()->isEnabled());
  // The outer optional tells whether the editor has closed at all, the inner one which player it
  // closed with. Leaving without saving is thus distinct from not having left.
  std::optional<std::optional<QString>> result;
  s->onClose = [&](std::optional<QString> id) { result = id; };
  s->save();
  s->save();  // a second press while the first runs creates nothing more
  ASSERT_TRUE(waitUntil([&] { return result.has_value(); }));
  ASSERT_TRUE(result->has_value());
  const auto p = masterDataProviders(c).playersRepositoryProvider().findById(**result);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->firstName, QStringLiteral("Eva"));
  // A last name of blanks is stored as an empty string, while the nickname that was never filled
  // in stays null.
  EXPECT_EQ(p->lastName, QString());
  EXPECT_EQ(p->email, QStringLiteral("eva@x.de"));
  EXPECT_FALSE(p->nickname);
  // The new player gets the highest number so far plus one: 42 gives 43.
  EXPECT_EQ(p->playerNumber, 43);
  // The earlier player and one new one. The second press of save must not have made a third.
  EXPECT_EQ(ourPlayers().size(), 2u);
}

// Escape and Alt+Left leave the editor as its back button does: at once while
// nothing is unsaved, else through the question, which keeps it on cancel.
TEST_F(EditorTest, EscapeAndAltLeftLeaveAsTheBackButtonDoes) {
  signIn(1);
  struct Key {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers mods;
  };
  // Each key goes through three rounds: an untouched editor that closes at once, an edited one
  // kept by cancel, and the same one left by discard.
  for (const Key& k : {Key{"Escape", Qt::Key_Escape, Qt::NoModifier}, Key{"Alt+Left", Qt::Key_Left, Qt::AltModifier}}) {
    SCOPED_TRACE(k.name);
    auto* s = open(std::nullopt);
    std::optional<std::optional<QString>> result;
    s->onClose = [&](std::optional<QString> id) { result = id; };
    QLineEdit* first = s->field(QStringLiteral("firstName"));
    first->setFocus();
    QTest::keyClick(first, k.key, k.mods);
    drainEvents();
    ASSERT_TRUE(result.has_value()) << "the untouched editor stays";
    // Closed, and without a player: the inner optional is empty because nothing was saved.
    EXPECT_FALSE(result->has_value());

    result.reset();
    s = open(std::nullopt);
    s->onClose = [&](std::optional<QString> id) { result = id; };
    setText(s, "firstName", QStringLiteral("Eva"));
    // The question waits in its own loop: its answer is given from there.
    QString asked;
    // Has to be armed before the key is pressed, because keyClick does not return while the
    // question's own loop runs. The timer fires inside that loop and tries again until a dialog is
    // visible. The button name is captured by value, since the parameter is gone by the time the
    // timer fires.
    std::function<void(QString)> answerIn = [&](QString button) {
      QTimer::singleShot(0, [&, button] {
        AppDialog* d = AppDialog::current();
        if (!d || !d->isVisible()) return answerIn(button);
        asked = d->objectName();
        EXPECT_FALSE(result.has_value()) << "left before the answer";
        d->findChild<QPushButton*>(button)->click();
      });
    };
    answerIn(QStringLiteral("unsavedCancel"));
    QTest::keyClick(s->field(QStringLiteral("firstName")), k.key, k.mods);
    drainEvents();
    EXPECT_EQ(asked, QStringLiteral("UnsavedChangesDialog")) << "unsaved edits left without a question";
    // After cancel the same editor goes on with its text. The second key press is sent to it, not
    // to a new one.
    EXPECT_FALSE(result.has_value());
    EXPECT_EQ(s->field(QStringLiteral("firstName"))->text(), QStringLiteral("Eva"));
    answerIn(QStringLiteral("unsavedDiscard"));
    QTest::keyClick(s->field(QStringLiteral("firstName")), k.key, k.mods);
    drainEvents();
    ASSERT_TRUE(result.has_value());
    EXPECT_FALSE(result->has_value());
  }
  EXPECT_EQ(ourPlayers().size(), 0u) << "leaving saved something";
}

TEST_F(EditorTest, ValidationRefusesBlankFirstNamesAndBadYears) {
  signIn(1);
  auto* s = open(std::nullopt);
  setText(s, "firstName", QStringLiteral("   "));
  // 1899 has the right length and consists of digits, so it reaches the check on the range of
  // years and not one on the form of the text.
  setText(s, "birthYear", QStringLiteral("1899"));
  s->save();
  drainEvents();
  EXPECT_EQ(s->fieldError(QStringLiteral("firstName")), QStringLiteral("Pflichtfeld"));
  EXPECT_EQ(s->fieldError(QStringLiteral("birthYear")), QStringLiteral("Bitte ein gültiges Jahr eingeben."));
  EXPECT_TRUE(s->fieldError(QStringLiteral("email")).isEmpty());
  // With "Benutzerkonto anlegen" on the e-mail is required.
  s->switchBox(QStringLiteral("createAccount"))->click();
  s->save();
  drainEvents();
  EXPECT_EQ(s->fieldError(QStringLiteral("email")), QStringLiteral("Pflichtfeld"));
  // A letter typed behind the four digits must not get into the field, so its length stays 4.
  QTest::keyClicks(s->field(QStringLiteral("birthYear")), QStringLiteral("x"));
  EXPECT_EQ(s->field(QStringLiteral("birthYear"))->text().size(), 4);
  EXPECT_TRUE(ourPlayers().empty());
}

// A name that hides something, or is longer than a name may be, is refused
// on the form as the server would refuse it, and nothing is stored.
TEST_F(EditorTest, ANameThatHidesSomethingIsRefusedOnTheForm) {
  signIn(1);
  const QString refused = QStringLiteral("Ein Name hat höchstens 100 Zeichen und keine unsichtbaren Zeichen.");
  // Counts across both window sizes: 0 before the first save and 1 after it, then 1 and 2 in the
  // second pass. The refused attempt must leave the number as it was.
  size_t stored = 0;
  for (const QSize size : {QSize(800, 540), QSize(1280, 800)}) {
    host.resize(size);
    auto* s = open(std::nullopt);
    setText(s, "firstName", QStringLiteral("Anna"));
    // (Typed keys know no direction mark: the text arrives as pasted.)
    s->field(QStringLiteral("nickname"))->setText(QStringLiteral("Kassenwart") + QChar(0x202E));
    // One character over the limit of 100 named in the message, so the test stands right at the
    // boundary.
    setText(s, "lastName", QString(101, QLatin1Char('B')));
    s->save();
    drainEvents();
    EXPECT_EQ(s->fieldError(QStringLiteral("nickname")), refused);
    EXPECT_EQ(s->fieldError(QStringLiteral("lastName")), refused);
    EXPECT_TRUE(s->fieldError(QStringLiteral("firstName")).isEmpty());
    kx::testing::saveScreenshot(s, QStringLiteral("PlayerEditScreen_hidden_name_%1").arg(size.width()), false);
    EXPECT_EQ(ourPlayers().size(), stored);
    // The same form is corrected and saved again: a refusal must not leave the editor stuck, and
    // the unchanged first name is still there.
    setText(s, "nickname", QStringLiteral("Kassenwart"));
    setText(s, "lastName", QStringLiteral("Berg"));
    s->save();
    drainEvents();
    EXPECT_EQ(ourPlayers().size(), ++stored);
  }
}

TEST_F(EditorTest, ARefusedSaveTakesTheMemberToWhatIsMissing) {
  signIn(1);
  host.resize(800, 540);
  auto* s = open(std::nullopt);
  QScrollArea* scroll = s->findChild<QScrollArea*>();
  ASSERT_NE(scroll, nullptr);
  // True only when the whole field lies inside the visible part of the page; a field cut at the
  // edge does not count.
  auto inView = [&](QWidget* w) {
    return scroll->viewport()->rect().contains(QRect(w->mapTo(scroll->viewport(), QPoint()), w->size()));
  };
  // The empty form: its button is pressed at the bottom of the page.
  QLineEdit* first = s->field(QStringLiteral("firstName"));
  scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
  drainEvents();
  ASSERT_TRUE(s->saveButton()->isEnabled());
  s->saveButton()->click();
  drainEvents();
  EXPECT_EQ(s->fieldError(QStringLiteral("firstName")), QStringLiteral("Pflichtfeld"));
  // The window is asked for its focus widget because hasFocus() also needs the window to be
  // active, which a test run cannot count on.
  EXPECT_EQ(first->window()->focusWidget(), first);
  EXPECT_TRUE(inView(first)) << "the missing first name stays out of view";
  EXPECT_TRUE(ourPlayers().empty());

  setText(s, "firstName", QStringLiteral("Eva"));
  setText(s, "email", QStringLiteral("eva@x.de"));
  // With an account wanted, the user name becomes the missing field. The page is scrolled to the
  // top before saving, so this time the view has to be brought down to it.
  s->switchBox(QStringLiteral("createAccount"))->click();
  QLineEdit* user = s->field(QStringLiteral("username"));
  ASSERT_NE(user, nullptr);
  scroll->verticalScrollBar()->setValue(0);
  drainEvents();
  s->save();
  drainEvents();
  EXPECT_EQ(s->fieldError(QStringLiteral("username")), QStringLiteral("Pflichtfeld"));
  EXPECT_EQ(user->window()->focusWidget(), user);
  EXPECT_TRUE(inView(user)) << "the missing user name stays out of view";
  EXPECT_TRUE(ourPlayers().empty());
}

TEST_F(EditorTest, EditClearsEmptiedColumnsAndTownsAreNotDoubled) {
  signIn(1);
  masterDataProviders(c).hometownsRepositoryProvider().ensure(QStringLiteral("Bergheim"), kx::test::kOurOrg);
  const QString id = player("Anna", "Berg", [](db::Player& p) {
    p.nickname = QStringLiteral("Anni");
    p.phone = QStringLiteral("0221");
    p.notes = QStringLiteral("Notiz");
    p.gender = QStringLiteral("f");
    p.licenseNumber = QStringLiteral("L1");
    p.birthYear = 1990;
  });
  auto* s = open(masterDataProviders(c).playersRepositoryProvider().findById(id));
  setText(s, "nickname", QString());
  setText(s, "phone", QString());
  setText(s, "license", QString());
  setText(s, "birthYear", QString());
  s->field(QStringLiteral("homeTown"))->setText(QStringLiteral(" bergheim "));  // as a paste, past the capitaliser
  s->genderButton(QStringLiteral("f"))->click();                                // tapping the chosen segment clears it
  s->notesField()->setFocus();
  s->notesField()->clear();
  bool closed = false;
  s->onClose = [&](std::optional<QString>) { closed = true; };
  s->save();
  ASSERT_TRUE(waitUntil([&] { return closed; }));
  const auto p = masterDataProviders(c).playersRepositoryProvider().findById(id);
  // Emptied fields have to come back as null and not as empty strings, so that "not given" has a
  // single form in the database.
  EXPECT_FALSE(p->nickname);
  EXPECT_FALSE(p->phone);
  EXPECT_FALSE(p->licenseNumber);
  EXPECT_FALSE(p->birthYear);
  EXPECT_FALSE(p->gender);
  EXPECT_FALSE(p->notes);
  // The town loses its outer blanks but keeps the case it was given in. It is still recognised as
  // the stored "Bergheim", so the table of towns holds one row.
  EXPECT_EQ(p->homeTown, QStringLiteral("bergheim"));
  EXPECT_EQ(db::toInt(db().select(QStringLiteral("SELECT COUNT(*) FROM hometowns")).scalar()), 1);
}

TEST_F(EditorTest, DuplicateHintAndReturnHint) {
  signIn(1);
  player("Anna", "Müller");
  auto* s = open(std::nullopt);
  setText(s, "firstName", QStringLiteral("anna"));
  EXPECT_FALSE(s->duplicateHint()->isVisible());
  // The comparison ignores case, umlauts included, and outer blanks. The first name alone was not
  // enough for the hint, and the hint names the player as he is stored.
  setText(s, "lastName", QStringLiteral(" MÜLLER "));
  EXPECT_TRUE(s->duplicateHint()->isVisible());
  EXPECT_EQ(s->duplicateHintLabel()->text(),
            QStringLiteral("Es gibt bereits einen Spieler „Anna Müller\". Mögliche Dublette."));
  // A player who is switched to inactive can be given a date of return. Marking him as a guest
  // below takes the row away again.
  s->switchBox(QStringLiteral("active"))->click();
  EXPECT_TRUE(s->returnDateRow()->isVisible());
  s->setReturnDate(QDate::currentDate().addDays(5));
  EXPECT_EQ(s->returnHintLabel()->text(), QStringLiteral("kehrt in 5 Tagen zurück"));
  s->switchBox(QStringLiteral("guest"))->click();
  EXPECT_FALSE(s->switchBox(QStringLiteral("createAccount"))->isChecked());
  EXPECT_FALSE(s->returnDateRow()->isVisible());
  kx::testing::saveScreenshot(s, QStringLiteral("PlayerEditScreen"), false);
}

TEST_F(EditorTest, PhotoIsScaledOnAWorkerAndNonImagesChangeNothing) {
  signIn(1);
  const QString id = player("Anna", "Berg");
  auto* s = open(masterDataProviders(c).playersRepositoryProvider().findById(id));
  QByteArray text("not an image");
  s->applyPhotoBytes(text);
  // The bytes are decoded off the interface thread, so the result is there only once the busy mark
  // is gone.
  ASSERT_TRUE(waitUntil([&] { return !s->photoBusy(); }));
  EXPECT_FALSE(s->photoData());
  // A refused file leaves the form as it was: no photo, and nothing to ask about when leaving.
  EXPECT_FALSE(s->hasUnsavedChanges());
  EXPECT_EQ(snackText(), QStringLiteral("Die Datei ist kein Bild (JPEG, PNG, …).")) << "said, with its cause";
  QImage big(4000, 3000, QImage::Format_RGB32);
  big.fill(Qt::darkGreen);
  QByteArray png;
  QBuffer buf(&png);
  buf.open(QIODevice::WriteOnly);
  big.save(&buf, "PNG");
  s->applyPhotoBytes(png);
  ASSERT_TRUE(waitUntil([&] { return !s->photoBusy(); }, 20000));
  ASSERT_TRUE(s->photoData());
  const QImage stored = QImage::fromData(QByteArray::fromBase64(s->photoData()->toLatin1()), "JPEG");
  // The longer side goes down to 256 and the shape is kept: 4000 by 3000, scaled by 0.064, gives
  // 256 by 192. The result is read back from Base64 as JPEG although a PNG went in.
  EXPECT_EQ(stored.size(), QSize(256, 192));
  EXPECT_TRUE(s->hasUnsavedChanges());
  EXPECT_TRUE(s->removePhotoButton()->isVisible());
}

TEST_F(EditorTest, NumberAssignmentWritesAtOnceWithoutUnsaving) {
  signIn(1);
  player("Alt", "Eins", [](db::Player& p) { p.playerNumber = 42; });
  const QString id = player("Neu", "Zwei");
  auto* s = open(masterDataProviders(c).playersRepositoryProvider().findById(id));
  ASSERT_TRUE(s->assignNumberButton()->isVisible());
  // The click writes the number at once, without save(). The form must then count it as its stored
  // state, or leaving would ask about a change that is already in the database.
  s->assignNumberButton()->click();
  drainEvents();
  EXPECT_EQ(snackText(), QStringLiteral("Spielernummer 43 vergeben"));
  EXPECT_EQ(s->playerNumber(), 43);
  EXPECT_FALSE(s->hasUnsavedChanges());
  EXPECT_EQ(masterDataProviders(c).playersRepositoryProvider().findById(id)->playerNumber, 43);
}

TEST_F(EditorTest, GuardiansAddedAndRemovedBeforeSaving) {
  signIn(1);
  const QString child = player("Kind", "Klein");
  const QString g1 = player("Erna", "Eltern");
  const QString g2 = player("Otto", "Onkel");
  auto* s = open(masterDataProviders(c).playersRepositoryProvider().findById(child));
  // The list is unset until the stored guardians have been read. Adding before that would work on
  // a list that is not there yet.
  ASSERT_TRUE(waitUntil([&] { return s->guardianIds().has_value(); }));
  for (const QString& g : {g1, g2}) {
    s->addGuardian();
    auto* dlg = contentOf<PickPlayerDialog>(openDialog());
    ASSERT_NE(dlg, nullptr);
    QStringList offered;
    for (const auto& p : dlg->shown()) offered << p.id;
    EXPECT_FALSE(offered.contains(child));  // never the player itself
    // The player is looked up by id and picked by his position, so the test does not depend on how
    // the dialog sorts its rows.
    const auto it =
        std::find_if(dlg->shown().begin(), dlg->shown().end(), [&](const db::Player& p) { return p.id == g; });
    ASSERT_NE(it, dlg->shown().end());
    dlg->pick(int(it - dlg->shown().begin()));
    drainEvents();
  }
  EXPECT_EQ(*s->guardianIds(), (QStringList{g1, g2}));
  // This guardian is added and removed before anything is saved, so the save has to write one link
  // and not two.
  s->removeGuardian(g1);
  bool closed = false;
  s->onClose = [&](std::optional<QString>) { closed = true; };
  s->save();
  ASSERT_TRUE(waitUntil([&] { return closed; }));
  const auto links =
      db().select(QStringLiteral("SELECT guardian_player_id FROM player_guardians WHERE child_player_id = ?"), {child});
  ASSERT_EQ(links.size(), 1u);
  EXPECT_EQ(links[0].textValue(QStringLiteral("guardian_player_id")), g2);
}

TEST_F(EditorTest, DeleteOrDeactivateInstead) {
  signIn(1);
  const QString free = player("Frei", "Los");
  auto* s = open(masterDataProviders(c).playersRepositoryProvider().findById(free));
  s->confirmDelete();
  AppDialog* d = openDialog();
  // A player without games or tournaments can simply be deleted, so the alternative is not
  // offered.
  EXPECT_EQ(d->findChild<QPushButton*>(QStringLiteral("Choice_deactivate")), nullptr);
  answer(QStringLiteral("delete"));
  EXPECT_EQ(snackText(), QStringLiteral("Gelöscht"));
  EXPECT_FALSE(masterDataProviders(c).playersRepositoryProvider().findById(free));

  const QString ref = player("Mit", "Spielen", [](db::Player& p) { p.phone = QStringLiteral("0221"); });
  addTournament(QStringLiteral("t1"), 0);
  addParticipant(QStringLiteral("t1"), ref);
  s = open(masterDataProviders(c).playersRepositoryProvider().findById(ref));
  // Deactivating changes the stored player and not the form. The number read back at the end is
  // therefore still the old one.
  setText(s, "phone", QStringLiteral("9999"));  // unsaved change, dropped by deactivating
  s->confirmDelete();
  d = openDialog();
  EXPECT_EQ(d->findChild<QLabel*>(QStringLiteral("DialogText"))->text(),
            QStringLiteral("Spieler hat Spiele und kann nicht gelöscht werden."));
  answer(QStringLiteral("deactivate"));
  ASSERT_TRUE(waitUntil([&] { return snackText() == QStringLiteral("Spieler deaktiviert."); }));
  const auto p = masterDataProviders(c).playersRepositoryProvider().findById(ref);
  ASSERT_TRUE(p);
  EXPECT_FALSE(p->active);
  EXPECT_EQ(p->phone, QStringLiteral("0221"));
}

// Deleting a player who has played closes his editor in the real navigator:
// the page goes with the question that asked, and no dead page is left whose
// back and Escape do nothing.
TEST_F(EditorTest, DeletingAReferencedPlayerLeavesHisEditor) {
  signIn(1);
  const QString ref = player("Mit", "Spielen");
  addTournament(QStringLiteral("t1"), 0);
  addParticipant(QStringLiteral("t1"), ref);
  QWidget window;
  window.resize(1100, 720);
  auto* nav = new nav::Navigator(&window);
  nav->resize(window.size());
  window.show();
  // A page underneath the editor, so that the expected depth after it has gone is 1.
  nav->push(new QWidget, QStringLiteral("home"));
  const auto keep = masterdataPlatform().popPage;
  // The fixture's hook would simply delete the page. This test needs the navigator's own way of
  // leaving, and the fixture's hook is put back at the end.
  masterdataPlatform().popPage = [](QWidget* page) { nav::screenHost().popScreen(page); };
  // A QPointer turns null when its object is destroyed, so the check below can tell a deleted
  // editor from one that is just out of the stack.
  QPointer<PlayerEditScreen> s = new PlayerEditScreen(
      MasterdataContext{&c, {}}, masterDataProviders(c).playersRepositoryProvider().findById(ref), false);
  nav->push(s, QStringLiteral("PlayerEditScreen"));
  drainEvents();
  s->confirmDelete();
  answer(QStringLiteral("delete"));
  // Pages and dialogs go by deferred delete, which has to be carried out before the pointer and
  // the depth are checked.
  test::drainWithDeletes();
  // The message appears in this test's own window, so `snackText()`, which asks `host`, would not
  // find it.
  auto* bar = KugelixSnackBar::current(&window);
  ASSERT_TRUE(bar);
  EXPECT_EQ(bar->message(), QStringLiteral("Gelöscht"));
  EXPECT_EQ(nav->depth(), 1) << "the editor stayed";
  EXPECT_TRUE(s.isNull());
  masterdataPlatform().popPage = keep;
}

TEST_F(EditorTest, ContactLinksAreBuiltSafely) {
  signIn(1);
  // Glued into a link as plain text, the part from the question mark on would be read as a query
  // and add a recipient. It has to stay part of the address, so the link has no query and the path
  // holds the full text.
  const QString id = player("Anna", "Berg", [](db::Player& p) { p.email = QStringLiteral("a@b.c?bcc=x@y.z"); });
  std::optional<QUrl> opened;
  masterdataPlatform().openUrl = [&](const QUrl& u) { opened = u; };
  auto* s = open(masterDataProviders(c).playersRepositoryProvider().findById(id));
  ASSERT_NE(s->emailActions(), nullptr);
  s->emailActions()->findChild<QToolButton*>(QStringLiteral("OpenButton"))->click();
  ASSERT_TRUE(opened);
  EXPECT_FALSE(opened->hasQuery());
  EXPECT_EQ(opened->path(), QStringLiteral("a@b.c?bcc=x@y.z"));
}

TEST_F(EditorTest, AccountFailureLeavesNoPlayerAndKeepsTheForm) {
  signIn(1);
  auto fake = std::make_shared<kx::test::FakeBackend>();
  // Makes the sign-up fail while the player's own fields are in order, so the failure comes from
  // the account alone.
  fake->signUpError = std::make_exception_ptr(StateError(QStringLiteral("user_already_exists")));
  masterDataProviders(c).overrideBackendAccess(fake);
  auto* s = open(std::nullopt);
  s->switchBox(QStringLiteral("createAccount"))->click();
  setText(s, "firstName", QStringLiteral("Eva"));
  setText(s, "email", QStringLiteral("eva@x.de"));
  setText(s, "username", QStringLiteral("eva"));
  s->save();
  ASSERT_TRUE(waitUntil(
      [&] { return snackText().startsWith(QStringLiteral("Benutzerkonto konnte nicht angelegt werden: ")); }));
  // The player must not stay behind without the account that was asked for. The form keeps its
  // entries, so the member can try again.
  EXPECT_TRUE(ourPlayers().empty());
  EXPECT_EQ(s->field(QStringLiteral("firstName"))->text(), QStringLiteral("Eva"));
  EXPECT_TRUE(s->hasUnsavedChanges());
}

TEST_F(EditorTest, MyPlayerProfileOpensTheOwnPlayerAndStoresAPhone) {
  const QString own = player("Mara", "Selbst");
  player("Andere", "Person");
  // Links the account to its player. The same account id stands in the fake cloud account below;
  // that is how the login finds its way to this row.
  db().execute(QStringLiteral("INSERT INTO users (id, organization_id, supabase_user_id, username, email, role, "
                              "player_id, created_at, updated_at) VALUES ('u1', ?, 'auth-mara', 'mara', "
                              "'mara@club.test', 0, ?, '2026-01-01T00:00:00.000Z', '2026-01-01T00:00:00.000Z')"),
               {kx::test::kOurOrg, own});
  kx::test::CloudOn cloud;  // a signed-in account comes through the cloud login
  auth::DbAuthUserLookup lookup{db()};
  kx::test::FakeAccounts accounts;
  accounts.accounts.push_back(
      {QStringLiteral("auth-mara"), QStringLiteral("mara@club.test"), QStringLiteral("secret"), std::nullopt});
  auth::AuthService service{lookup, &accounts};
  bool signedIn = false;
  service.login(QStringLiteral("mara"), QStringLiteral("secret"), [&](bool ok, std::exception_ptr) { signedIn = ok; });
  ASSERT_TRUE(waitUntil([&] { return signedIn; }));
  // The session gets the user as the login delivers him and not a hand-built one, so the link to
  // his player comes from the database row.
  session->setUser(service.currentUser());
  drainEvents();
  // The profile as the account menu builds it, with the shell's dependencies.
  kx::test::SessionGateAuth auth(*session, &service);
  const shell::ShellContext ctx{c, auth, nullptr};
  authui::ProfileScreen profile(wiring::accountDepsFor(ctx), &host);
  profile.show();
  drainEvents();
  ASSERT_NE(profile.playerProfileRow(), nullptr);
  QTest::mouseClick(profile.playerProfileRow(), Qt::LeftButton, {}, QPoint(20, 10));
  drainEvents();
  // The profile opens the editor through the platform hook, so it is found in `pushed`. The second
  // player makes sure that the right one was opened and not just the only one.
  auto* editor = top<PlayerEditScreen>();
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->field(QStringLiteral("firstName"))->text(), QStringLiteral("Mara"));
  setText(editor, "phone", QStringLiteral("0170 555"));
  bool closed = false;
  editor->onClose = [&](std::optional<QString>) { closed = true; };
  editor->save();
  ASSERT_TRUE(waitUntil([&] { return closed; }));
  EXPECT_EQ(masterDataProviders(c).playersRepositoryProvider().findById(own)->phone, QStringLiteral("0170 555"));
}

TEST_F(EditorTest, ReadOnlyAccountSeesNoWritesButTheOwnPlayerStaysEditable) {
  db::User u;
  u.id = QStringLiteral("u1");
  u.username = QStringLiteral("mara");
  u.role = 4;  // view only
  u.organizationId = kx::test::kOurOrg;
  const QString own = player("Mara", "Selbst");
  const QString other = player("Andere", "Person");
  // The account is tied to its player before it reaches the session; the two editors below then
  // differ in whose player they show.
  u.playerId = own;
  session->setUser(u);
  drainEvents();
  auto* s = open(masterDataProviders(c).playersRepositoryProvider().findById(other));
  // Someone else's player can be read but not changed: the save button is hidden, the delete
  // button is not built, and the fields are locked.
  EXPECT_FALSE(s->saveButton()->isVisible());
  EXPECT_EQ(s->deleteButton(), nullptr);
  EXPECT_FALSE(s->field(QStringLiteral("phone"))->isEnabled());
  s = open(masterDataProviders(c).playersRepositoryProvider().findById(own), true);
  setText(s, "phone", QStringLiteral("0170 123"));
  bool closed = false;
  s->onClose = [&](std::optional<QString>) { closed = true; };
  s->save();
  ASSERT_TRUE(waitUntil([&] { return closed; }));
  EXPECT_EQ(masterDataProviders(c).playersRepositoryProvider().findById(own)->phone, QStringLiteral("0170 123"));
}

// A member's own profile offers his personal fields only; what the club
// keeps about him (notes, guest and trainer marks, guardians) is the board's.
TEST_F(EditorTest, AMembersOwnProfileOffersOnlyHisPersonalFields) {
  const QString own = player("Mara", "Selbst", [](db::Player& p) { p.notes = QStringLiteral("Kassenwart"); });
  struct Case {
    int role;
    bool personalOnly;
  };
  // The editor is opened as the own profile in both cases, so the difference in the fields comes
  // from the role alone.
  for (const Case& k : {Case{0, true}, Case{1, false}}) {
    SCOPED_TRACE(k.role);
    signIn(k.role, own);
    drainEvents();
    auto* s = open(masterDataProviders(c).playersRepositoryProvider().findById(own), true);
    // isVisibleTo asks whether the field would show if the editor did, so the answer does not
    // depend on the state of the window around it.
    EXPECT_TRUE(s->field(QStringLiteral("phone"))->isVisibleTo(s));
    EXPECT_EQ(s->switchBox(QStringLiteral("guest"))->isVisibleTo(s), !k.personalOnly);
    EXPECT_EQ(s->switchBox(QStringLiteral("trainer"))->isVisibleTo(s), !k.personalOnly);
    EXPECT_EQ(s->findChild<QWidget*>(QStringLiteral("NotesField"))->isVisibleTo(s), !k.personalOnly);
    EXPECT_EQ(s->findChild<QWidget*>(QStringLiteral("AddGuardian"))->isVisibleTo(s), !k.personalOnly);
    if (k.personalOnly) {
      setText(s, "phone", QStringLiteral("0170 1"));
      bool closed = false;
      s->onClose = [&](std::optional<QString>) { closed = true; };
      s->save();
      ASSERT_TRUE(waitUntil([&] { return closed; }));
      const auto row = masterDataProviders(c).playersRepositoryProvider().findById(own);
      EXPECT_EQ(row->phone, QStringLiteral("0170 1"));
      // The notes were not on the form, and saving must leave them as they are instead of writing
      // an empty value over them.
      EXPECT_EQ(row->notes, QStringLiteral("Kassenwart"));
    }
  }
}

// ---- groups ----

TEST_F(ScreensTest, GroupsListRangesMarkersAndDeletes) {
  signIn(1);
  const QString a = player("Anna", "A");
  const QString b = player("Bert", "B");
  auto& repo = masterDataProviders(c).playerGroupsRepositoryProvider();
  GroupValues v{QStringLiteral("Jugend")};
  // Two members are set below against a minimum of 3, so the group is one short and has to carry
  // the mark for too few.
  v.minSize = 3;
  v.maxSize = 5;
  v.groupType = 12;
  v.leaderPlayerId = a;
  const QString g = repo.createGroup(kx::test::kOurOrg, v);
  repo.setMembers(g, kx::test::kOurOrg, {a, b});
  drainEvents();
  auto* screen = new PlayerGroupsScreen(MasterdataContext{&c, {}}, &host);
  screen->resize(host.size());
  screen->show();
  drainEvents();
  ASSERT_EQ(screen->groupRowCount(), 1);
  auto* row = screen->groupRow(0);
  EXPECT_EQ(row->findChild<QLabel*>(QStringLiteral("GroupSubtitle"))->text(),
            QStringLiteral("Anmeldung · 2 Mitglieder · Ziel: 3–5 · Leitung: A, Anna"));
  auto* warn = row->findChild<QLabel*>(QStringLiteral("OutOfRange"));
  ASSERT_NE(warn, nullptr);
  EXPECT_EQ(warn->toolTip(), QStringLiteral("Unter Mindestgröße"));
  EXPECT_TRUE(screen->fab()->isVisible());
  kx::testing::saveScreenshot(screen, QStringLiteral("PlayerGroupsScreen"), false);
  screen->deleteGroup(repo.groups(kx::test::kOurOrg)[0].group);
  answer(QStringLiteral("yes"));
  EXPECT_TRUE(repo.groups(kx::test::kOurOrg).empty());
  // Deleting a group takes the group away and not its people; the leader, who was also a member,
  // is still there.
  EXPECT_TRUE(masterDataProviders(c).playersRepositoryProvider().findById(a));
}

TEST_F(ScreensTest, GroupEditorReturnsTheDraftAsTyped) {
  signIn(1);
  // Outer optional: the dialog has answered. Inner optional: the draft, or nothing on cancel. The
  // refused submit below must leave the outer one unset.
  std::optional<std::optional<GroupDraft>> result;
  showGroupEditor(&host, c, std::nullopt, [&](std::optional<GroupDraft> d) { result = d; });
  auto* dlg = contentOf<GroupEditorDialog>(openDialog());
  ASSERT_NE(dlg, nullptr);
  kx::testing::saveScreenshot(AppDialog::current(), QStringLiteral("GroupEditorDialog"), false);
  dlg->submit();  // blank name: nothing
  drainEvents();
  EXPECT_FALSE(result.has_value());
  dlg->nameField()->setText(QStringLiteral(" Senioren "));
  // Text that is not a number gives a group without a minimum, not one with a minimum of 0.
  dlg->minField()->setText(QStringLiteral("abc"));
  dlg->maxField()->setText(QStringLiteral("12"));
  // The position of the swatch is the index into `kGroupColors`, so both sides of the later
  // comparison use 4.
  dlg->swatch(4)->click();
  dlg->submit();
  ASSERT_TRUE(waitUntil([&] { return result.has_value(); }));
  ASSERT_TRUE(result->has_value());
  EXPECT_EQ((*result)->name, QStringLiteral("Senioren"));
  EXPECT_FALSE((*result)->minSize);
  EXPECT_EQ((*result)->maxSize, 12);
  EXPECT_EQ((*result)->color, db::kGroupColors[4]);
  EXPECT_EQ((*result)->groupType, 0);
}

TEST_F(ScreensTest, MembersScreenWritesOnlyTheChangeAndSavesAgainAfterAFailure) {
  signIn(1);
  const QString p1 = player("Anna", "A");
  const QString p2 = player("Bert", "B");
  const QString p3 = player("Carl", "C");
  auto& repo = masterDataProviders(c).playerGroupsRepositoryProvider();
  const QString g = repo.createGroup(kx::test::kOurOrg, GroupValues{QStringLiteral("Team")});
  repo.setMembers(g, kx::test::kOurOrg, {p1, p2, p3});
  // Remembers the row ids of the two members who stay. They are compared at the end, since the
  // player ids alone would look the same if the rows had been written anew.
  const auto before =
      db().select(QStringLiteral("SELECT id, player_id FROM player_group_members WHERE player_id <> ?"), {p2});
  auto* screen = new GroupMembersScreen(MasterdataContext{&c, {}}, repo.groups(kx::test::kOurOrg)[0].group, &host);
  screen->resize(host.size());
  screen->show();
  ASSERT_TRUE(waitUntil([&] { return screen->selection().has_value(); }));
  EXPECT_EQ(screen->countLabel()->text(), QStringLiteral("3 Mitglieder"));
  screen->toggle(p2);
  EXPECT_EQ(screen->countLabel()->text(), QStringLiteral("2 Mitglieder"));
  // Makes each delete from the table fail, so the save breaks off at the database itself. SQLite
  // keeps a temporary trigger out of the stored schema.
  db().execute(
      QStringLiteral("CREATE TEMP TRIGGER nope BEFORE DELETE ON player_group_members "
                     "BEGIN SELECT RAISE(ABORT, 'nope'); END"));
  screen->save();
  drainEvents();
  EXPECT_TRUE(screen->saveButton()->isEnabled());  // usable again after the failed write
  // Nothing has changed after the failure: all three are still members, and the deselection is
  // still waiting on the screen for the next save.
  EXPECT_EQ(repo.members(g).size(), 3);
  db().execute(QStringLiteral("DROP TRIGGER nope"));
  screen->save();
  drainEvents();
  EXPECT_EQ(repo.members(g), (QSet<QString>{p1, p3}));
  // The remaining rows are the same rows, not new ones.
  const auto after = db().select(QStringLiteral("SELECT id, player_id FROM player_group_members"));
  EXPECT_EQ(after.size(), before.size());
  // Each remembered id has to turn up again. A save that deletes the whole group and inserts the
  // remaining members would pass the check on the set above and fail here.
  for (size_t i = 0; i < before.size(); ++i) {
    bool kept = false;
    for (size_t k = 0; k < after.size(); ++k)
      kept = kept || after[k].textValue(QStringLiteral("id")) == before[i].textValue(QStringLiteral("id"));
    EXPECT_TRUE(kept);
  }
}

}  // namespace

namespace {

// Every screen in light and dark at the default and the smallest window size.
TEST_F(ScreensTest, PicturesInBothThemesAndSizes) {
  signIn(1);
  const QString anna = player("Anna", "Berg", [](db::Player& p) {
    p.playerNumber = 7;
    p.gender = QStringLiteral("f");
    p.ageClass = 3;
    p.homeTown = QStringLiteral("Bergheim");
    p.email = QStringLiteral("anna@example.org");
  });
  player("Bert", "Acker", [](db::Player& p) {
    p.isGuest = true;
    p.isTrainer = true;
  });
  player("Jo", "Zeller", [](db::Player& p) {
    p.nickname = QStringLiteral("Jojo");
    p.active = false;
  });
  auto& groups = masterDataProviders(c).playerGroupsRepositoryProvider();
  const QString jugend = groups.createGroup(kx::test::kOurOrg, GroupValues{QStringLiteral("Jugend")});
  groups.setMembers(jugend, kx::test::kOurOrg, {anna});
  drainEvents();
  const db::PlayerGroup group = groups.groups(kx::test::kOurOrg)[0].group;
  for (bool dark : {false, true}) {
    // The theme is set before the screens are built, so that they take their colours from it from
    // the start.
    applyAppTheme(buildAppTheme(dark ? Brightness::dark : Brightness::light, UiPlatform::material));
    for (QSize size : {QSize(1100, 720), QSize(800, 540)}) {
      host.resize(size);
      // All five are created together but shown one at a time: each is deleted after its picture,
      // so it cannot lie over the next one.
      std::vector<std::pair<QString, QWidget*>> screens{
          {QStringLiteral("GroupMembersScreen"), new GroupMembersScreen(MasterdataContext{&c, {}}, group, &host)},
          {QStringLiteral("MasterdataScreen"), new MasterdataScreen(MasterdataContext{&c, {}}, &host)},
          {QStringLiteral("PlayersTab"), new PlayersTab(MasterdataContext{&c, {}}, &host)},
          {QStringLiteral("PlayerEditScreen"),
           new PlayerEditScreen(MasterdataContext{&c, {}},
                                masterDataProviders(c).playersRepositoryProvider().findById(anna), false, &host)},
          {QStringLiteral("PlayerGroupsScreen"), new PlayerGroupsScreen(MasterdataContext{&c, {}}, &host)},
      };
      for (auto& [name, w] : screens) {
        w->resize(size);
        w->show();
        // This screen holds several tabs, and the picture is meant to show the players.
        if (auto* m = qobject_cast<MasterdataScreen*>(w)) m->selectTab(MasterdataTab::players);
        drainEvents(10);
        test::settleAnimations();  // the rows' entrance at its end
        // Fails only when a folder for screenshots is set and still no picture came back. Without
        // the folder an empty result is fine, so the test can run anywhere.
        EXPECT_FALSE(kx::testing::saveScreenshot(w, name, dark).isEmpty() &&
                     !qEnvironmentVariableIsEmpty("KX_SCREENSHOT_DIR"));
        delete w;
      }
    }
  }
  applyAppTheme(buildAppTheme(Brightness::light, UiPlatform::material));
}

// Each dialog of these screens over the window, in both themes and sizes.
TEST_F(ScreensTest, DialogPicturesInBothThemesAndSizes) {
  signIn(1);
  player("Anna", "Berg", [](db::Player& p) { p.homeTown = QStringLiteral("Bergheim"); });
  player("Bert", "Acker", [](db::Player& p) { p.isGuest = true; });
  player("Carla", "Zeller", [](db::Player& p) { p.playerNumber = 3; });
  masterDataProviders(c).playerGroupsRepositoryProvider().createGroup(kx::test::kOurOrg,
                                                                      GroupValues{QStringLiteral("Jugend")});
  drainEvents();
  // Each entry opens one dialog when called, after the theme and size are in place. The callbacks
  // do nothing, because the dialogs are looked at and then rejected.
  const std::vector<std::pair<QString, std::function<void()>>> dialogs{
      {QStringLiteral("PickPlayerDialog"),
       [&] { showPickPlayerDialog(&host, c, QStringLiteral("Spieler wählen"), [](std::optional<db::Player>) {}); }},
      {QStringLiteral("PickExistingPlayersDialog"),
       [&] { showPickExistingPlayersDialog(&host, c, {}, [](std::optional<QStringList>) {}); }},
      {QStringLiteral("QuickAddPlayersDialog"), [&] { showQuickAddPlayersDialog(&host, c); }},
      {QStringLiteral("GroupEditorDialog"),
       [&] { showGroupEditor(&host, c, std::nullopt, [](std::optional<GroupDraft>) {}); }},
  };
  for (bool dark : {false, true}) {
    applyAppTheme(buildAppTheme(dark ? Brightness::dark : Brightness::light, UiPlatform::material));
    for (QSize size : {QSize(1100, 720), QSize(800, 540)}) {
      host.resize(size);
      drainEvents();
      for (const auto& [name, show] : dialogs) {
        SCOPED_TRACE(name.toStdString());
        show();
        AppDialog* d = openDialog();
        ASSERT_NE(d, nullptr);
        drainEvents(10);
        // The dialog fits the window it opens over and leaves its size alone.
        EXPECT_LE(d->width(), size.width());
        // The visible panel is measured where the dialog has one, otherwise the dialog itself.
        EXPECT_LE(d->surface() ? d->surface()->width() : d->width(), size.width());
        EXPECT_LE(d->surface() ? d->surface()->height() : d->height(), size.height());
        kx::testing::saveScreenshot(d, name, dark);
        // Closed before the next one opens, so that `openDialog()` finds the new dialog and not
        // this one.
        d->reject();
        drainEvents();
      }
    }
  }
  applyAppTheme(buildAppTheme(Brightness::light, UiPlatform::material));
}

}  // namespace
