// Venues: the list, the edit screen with its lanes and location, and the lane
// statistics, on a real database.
#include <QBuffer>
#include <QDropEvent>
#include <QMimeData>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUuid>
#include <QUrlQuery>
#include <cmath>

#include "core/auth/permissions.h"
#include "core/providers/venue_providers.h"
#include "features/masterdata/map_picker_screen.h"
#include "features/masterdata/venues_screens.h"
#include "shared/widgets/tile_map_view.h"
#include "l10n/texts/club_admin_texts.h"
#include "masterdata/fake_backend.h"
#include "masterdata_screens/md_fixture.h"
#include "shared/widgets/kugelix_snack_bar.h"
#include "shared/widgets/motion.h"
#include "shared/widgets/progress_circle.h"
#include "shared/widgets/pull_to_refresh.h"
#include "shared/widgets/scroll_aware_fab.h"
#include "support/test_outputs.h"
#include "support/languages.h"

using namespace kx;
using namespace kx::masterdata;
using kx::test::drainEvents;
using kx::test::waitUntil;

namespace {

using kx::test::de;

// Builds a lane in memory for the pure rule tests, without a database row behind it. The active
// flag is an optional because a lane may carry no value there at all, and that case has to be
// tested apart from true and false.
db::VenueLane lane(const QString& id, const QString& label, std::optional<bool> active = true) {
  db::VenueLane l;
  l.id = id;
  l.label = label;
  l.active = active;
  return l;
}

// Pure text functions, so neither the fixture nor a database is needed. The pairs of calls mostly
// sit on either side of a singular and plural border, and the expected strings are spelled out so
// that a changed translation shows up here.
TEST(VenueRules, CountsLanesAndMessages) {
  EXPECT_EQ(venuesCountLine(1, de()), QStringLiteral("1 Spielort"));
  EXPECT_EQ(venuesCountLine(2, de()), QStringLiteral("2 Spielorte"));
  EXPECT_EQ(lanesSummary({}, de()), QString());
  // Lane b has no active value and still counts as active. Three lanes with none switched off
  // therefore give the short form "3 Bahnen", not "2 von 3 Bahnen aktiv".
  EXPECT_EQ(lanesSummary({lane("a", "1"), lane("b", "2", std::nullopt), lane("c", "3")}, de()),
            QStringLiteral("3 Bahnen"));
  EXPECT_EQ(lanesSummary({lane("a", "1"), lane("b", "2", false), lane("c", "3")}, de()),
            QStringLiteral("2 von 3 Bahnen aktiv"));
  // The French text puts the active count before the total, the reverse of the German order, so
  // swapped arguments would show as "2 terrains actifs sur 1".
  EXPECT_EQ(lanesSummary({lane("a", "1"), lane("b", "2", false)}, AppLocalizations::forLanguage(Language::fr)),
            QStringLiteral("1 terrains actifs sur 2"));
  EXPECT_EQ(lanesSummary({lane("a", "1")}, de()), QStringLiteral("1 Bahn"));
  EXPECT_EQ(gamesCount(1, de()), QStringLiteral("1 Spiel"));
  EXPECT_EQ(gamesCount(7, de()), QStringLiteral("7 Spiele"));
  EXPECT_EQ(lanesAddedText(0, de()), QStringLiteral("Keine neuen Bahnen"));
  EXPECT_EQ(lanesAddedText(6, de()), QStringLiteral("6 Bahnen angelegt"));
  // With nothing attached the question falls back to the plain text. As soon as one of the two
  // counts is above zero, both parts are named, and a zero on the tournament side is worded as
  // "Kein Turnier".
  EXPECT_EQ(venueDeleteMessage(0, 0, de()), de()(texts::clubAdmin::venueDeletePlain));
  EXPECT_EQ(venueDeleteMessage(0, 2, de()),
            QStringLiteral("Diesen Spielort löschen? Kein Turnier entkoppelt und 2 Bahnen entfernt."));
  EXPECT_EQ(venueDeleteMessage(1, 1, de()),
            QStringLiteral("Diesen Spielort löschen? 1 Turnier wird entkoppelt und 1 Bahn entfernt."));
  EXPECT_EQ(laneDeleteQuestion(QStringLiteral("A"), 3, de()),
            QStringLiteral("Bahn „A\" löschen? 3 erfasste Spiele verlieren die Bahn-Zuordnung."));
  EXPECT_EQ(laneDeleteQuestion(QStringLiteral("A"), 1, AppLocalizations::forLanguage(Language::en)),
            QStringLiteral("Delete lane \"A\"? 1 recorded game loses the lane reference."));
}

TEST(VenueRules, CoordinatesAndTheMapSearch) {
  // Input as a user types it: a decimal comma is accepted and surrounding blanks are dropped. Text
  // with more than one comma is refused as a whole instead of being read up to the second one, so
  // "1,2,3" gives nothing rather than 1.2.
  const struct {
    const char* text;
    std::optional<double> value;
  } parsed[] = {{"48,1234", 48.1234}, {" 7,5 ", 7.5},        {"-180", -180.0},
                {"", std::nullopt},   {"abc", std::nullopt}, {"1,2,3", std::nullopt}};
  for (const auto& k : parsed) EXPECT_EQ(parseCoordinate(QString::fromUtf8(k.text)), k.value) << k.text;
  // The limit holds for both signs and is itself allowed: -90.5 fails against 90, while 90 and
  // -180 pass against 90 and 180. Empty text is no error, since a venue may have no coordinates,
  // but text that is not a number is one.
  const struct {
    const char* text;
    double limit;
    bool refused;
  } checked[] = {{"91", 90, true},     {"-90.5", 90, true}, {"90", 90, false},  {"-180", 180, false},
                 {"180.5", 180, true}, {"", 90, false},     {"nord", 90, true}, {"48,1", 90, false}};
  for (const auto& k : checked)
    EXPECT_EQ(coordinateError(QString::fromUtf8(k.text), k.limit, de()).has_value(), k.refused) << k.text;
  EXPECT_EQ(coordinateError(QStringLiteral("91"), 90, de()), QStringLiteral("Ungültiger Wert"));
  // Coordinates are written with a dot and exactly six decimals. 9.1234567 is rounded, not cut,
  // and ends in 457.
  EXPECT_EQ(formatCoordinate(48), QStringLiteral("48.000000"));
  EXPECT_EQ(formatCoordinate(9.1234567), QStringLiteral("9.123457"));

  // The address reaches the search as one value, "&" and "#" included.
  const auto byAddress = mapSearchUrl(QString(), QString(), QStringLiteral(" A & B #1 "));
  ASSERT_TRUE(byAddress);
  EXPECT_EQ(byAddress->path(), QStringLiteral("/maps/search/"));
  // FullyDecoded turns the percent escapes back into characters, so the comparison is with the
  // address as it was typed, minus the blanks around it.
  EXPECT_EQ(QUrlQuery(*byAddress).queryItemValue(QStringLiteral("query"), QUrl::FullyDecoded),
            QStringLiteral("A & B #1"));
  EXPECT_EQ(QUrlQuery(*byAddress).queryItemValue(QStringLiteral("api")), QStringLiteral("1"));
  // An unescaped "#" would end the query and turn the rest into a fragment, so an empty fragment
  // shows that it was escaped.
  EXPECT_TRUE(byAddress->fragment().isEmpty());
  // Readable coordinates win over the address, and need no valid range here.
  const auto byPoint = mapSearchUrl(QStringLiteral("48,5"), QStringLiteral("9"), QStringLiteral("Bergheim"));
  // The typed decimal comma has to become a dot, because the comma separates latitude and
  // longitude in the result. The whole number 9 comes out as 9.0.
  EXPECT_EQ(QUrlQuery(*byPoint).queryItemValue(QStringLiteral("query"), QUrl::FullyDecoded),
            QStringLiteral("48.5,9.0"));
  // One coordinate without the other is no point, and a blank address is no address, so there is
  // nothing to search for and no URL comes back.
  EXPECT_FALSE(mapSearchUrl(QStringLiteral("48"), QString(), QStringLiteral("  ")));
}

TEST(VenueRules, LaneOrderNumberingAndLabels) {
  // The target is a gap in the list as it stands before the move, from 0 above the first row to 3
  // below the last of three. Moving a from 0 to gap 3 gives b, c, a.
  EXPECT_EQ(reorderedIds({"a", "b", "c"}, 0, 3), (QStringList{"b", "c", "a"}));  // first dragged below the last
  EXPECT_EQ(reorderedIds({"a", "b", "c"}, 2, 0), (QStringList{"c", "a", "b"}));
  // Gap 2 lies directly below the dragged row 1, so dropping there leaves the order as it was.
  // Reading the target as an index after the removal would wrongly swap b and c.
  EXPECT_EQ(reorderedIds({"a", "b", "c"}, 1, 2), (QStringList{"a", "b", "c"}));
  // The second argument is the highest number wanted, not how many lanes to add. Labels are
  // compared trimmed, so " 2" takes the number 2, and "A" takes none. That leaves 3 to 8.
  EXPECT_EQ(numberedLanesToAdd({lane("1", "1"), lane("2", " 2"), lane("3", "A")}, 8),
            (QStringList{"3", "4", "5", "6", "7", "8"}));
  std::vector<db::VenueLane> eight;
  for (int i = 1; i <= 8; ++i) eight.push_back(lane(QString::number(i), QString::number(i)));
  EXPECT_TRUE(numberedLanesToAdd(eight, 8).isEmpty());
  // Zero and negative numbers add nothing, and a huge one is cut to kMaxNumberedLanes, so a slip
  // of the keyboard cannot fill the venue with thousands of lanes.
  EXPECT_TRUE(numberedLanesToAdd({}, 0).isEmpty());
  EXPECT_TRUE(numberedLanesToAdd({}, -3).isEmpty());
  EXPECT_EQ(numberedLanesToAdd({}, 5000).size(), kMaxNumberedLanes);
  // Labels are compared without outer blanks and without regard to case. The last argument is the
  // id of the lane being edited, which is left out of the comparison; an empty id stands for a new
  // lane.
  EXPECT_TRUE(laneLabelTaken({lane("x", " A")}, QStringLiteral("a"), QString()));
  EXPECT_FALSE(laneLabelTaken({lane("x", " A")}, QStringLiteral("a"), QStringLiteral("x")));  // the lane itself
  // Lanes missing from the count map are kept with 0 games. A and D tie at 0 and stay in the order
  // in which they were passed in.
  const auto sorted =
      lanesByGames({lane("a", "A"), lane("b", "B"), lane("c", "C"), lane("d", "D")}, {{"b", 5}, {"c", 2}});
  QStringList order;
  for (const auto& [l, n] : sorted) order << l.label + QString::number(n);
  EXPECT_EQ(order, (QStringList{"B5", "C2", "A0", "D0"}));
}

// Runs the venue screens on the real database of the base fixture, but replaces what lies outside
// them. Opening and closing pages, opening a URL and the backend all end in members here, so a
// test can check where a screen wanted to go. The screens become children of one host widget,
// which is also where the snack bars are looked up.
struct VenuesTest : kx::test::MdFixture {
  QWidget host;
  // The open pages, the newest last. The push hook and edit() add to it and the pop hook removes
  // from it, so whether a screen has closed itself can be read from whether its pointer is still
  // in the list.
  std::vector<QWidget*> pushed;
  std::shared_ptr<kx::test::FakeBackend> fake = std::make_shared<kx::test::FakeBackend>();
  std::vector<QUrl> opened;

  void SetUp() override {
    MdFixture::SetUp();
    masterDataProviders(c).overrideBackendAccess(fake);
    // The module switch of the organization. The main venue test later expects this value to go
    // out with the procedure call as p_venues_enabled.
    db().execute(QStringLiteral("UPDATE organizations SET venues_enabled = 1 WHERE id = ?"), {kx::test::kOurOrg});
    host.resize(1100, 720);
    host.show();
    // Stands in for the navigation: the page is put into the host at full size and shown at once,
    // without a transition. The callback in the third argument is ignored.
    masterdataPlatform().pushPage = [this](QWidget*, QWidget* page, std::function<void()>) {
      page->setParent(&host);
      page->resize(host.size());
      page->show();
      pushed.push_back(page);
    };
    // The page leaves the list at once but is only deleted later, because a screen closes itself
    // from within its own code and must outlive that call. After the events are drained its
    // pointer may only be compared, not followed.
    masterdataPlatform().popPage = [this](QWidget* page) {
      pushed.erase(std::remove(pushed.begin(), pushed.end(), page), pushed.end());
      page->hide();
      page->deleteLater();
    };
    masterdataPlatform().openUrl = [this](const QUrl& u) { opened.push_back(u); };
  }
  // Signs in a user of our organization. In these tests role 1 may write without any module
  // permissions, while role 2 gets its level from the encoded string. Events are drained so that
  // the change of user has reached its listeners before a screen is built.
  void signIn(int role, std::optional<QString> modules = {}) {
    db::User u;
    u.id = QStringLiteral("me");
    u.organizationId = kx::test::kOurOrg;
    u.username = QStringLiteral("anna");
    u.role = role;
    u.modulePermissions = modules;
    session->setUser(u);
    drainEvents();
  }
  VenuesRepository& repo() { return providers::venueProviders(c).venuesRepositoryProvider(); }
  // Creates the row through the repository without going through the editor's checks, so a test
  // can store values such as a blank club name and see how the list shows them.
  QString venue(const QString& name, std::optional<QString> club = {}, std::optional<QString> address = {},
                const QString& org = kx::test::kOurOrg) {
    VenueValues v;
    v.name = name;
    v.clubName = club;
    v.address = address;
    return repo().createVenue(org, v);
  }
  QString snackText() {
    auto* bar = KugelixSnackBar::current(&host);
    return bar ? bar->message() : QString();
  }
  // Opens the editor directly instead of through the list. It must be entered in pushed by hand,
  // since the push hook is not involved and the tests later look there to see whether the screen
  // closed. An id that has no row opens the editor as for a new venue.
  VenueEditScreen* edit(std::optional<QString> id) {
    auto* s = new VenueEditScreen(MasterdataContext{&c, {}}, id ? repo().findById(*id) : std::nullopt, &host);
    s->resize(host.size());
    s->show();
    pushed.push_back(s);
    drainEvents();
    return s;
  }
  // QLineEdit::setText emits textChanged but not textEdited, which Qt keeps for input by the user.
  // It is emitted by hand so that code listening for typing sees the change as well.
  static void type(QLineEdit* e, const QString& text) {
    e->setText(text);
    emit e->textEdited(text);
  }
  // Joins label and stored sort order, as in "A@2", so that one comparison checks both the order
  // in which lanes are read and the numbers that produce it.
  QStringList laneLabels(const QString& venueId) {
    QStringList out;
    for (const auto& l : repo().lanes(venueId)) out << l.label + QLatin1Char('@') + QString::number(l.sortOrder);
    return out;
  }
  void gameOn(const QString& laneId, int n) {
    // Static, so that game ids stay unique when a test calls this for several lanes, as the
    // statistics test does.
    static int seqNo = 0;
    const QString a = player(QStringLiteral("A"), QStringLiteral("X")),
                  b = player(QStringLiteral("B"), QStringLiteral("Y"));
    for (int i = 0; i < n; ++i) {
      const QString id = QStringLiteral("g%1").arg(++seqNo);
      addGame(id, a, b);
      // The lane is set by a direct update after the game has been added, because addGame is given
      // only the id and the two players.
      db().execute(QStringLiteral("UPDATE games SET lane_id = ? WHERE id = ?"), {laneId, id});
    }
  }
};

TEST_F(VenuesTest, TabListsOurVenuesWithLanesAndFollowsTheWriteLevel) {
  signIn(1);
  const QString a = venue(QStringLiteral("Boulodrome"), QStringLiteral(" BC Nord "), QStringLiteral("Am See 1"));
  // A blank club and an empty address count as absent. The row must then have no subtitle label at
  // all rather than an empty one, which is checked below.
  venue(QStringLiteral("Halle"), QStringLiteral("  "), QStringLiteral(""));
  // Belongs to the other organization and must not show up, which is why exactly two rows are
  // expected.
  venue(QStringLiteral("Fremd"), {}, {}, kx::test::kOtherOrg);
  repo().addLane(a, kx::test::kOurOrg, QStringLiteral("1"), 0);
  const QString off = repo().addLane(a, kx::test::kOurOrg, QStringLiteral("2"), 1);
  repo().addLane(a, kx::test::kOurOrg, QStringLiteral("3"), 2);
  repo().setLaneActive(off, false);
  auto* tab = new VenuesTab(MasterdataContext{&c, {}}, &host);
  tab->resize(host.size());
  tab->show();
  ASSERT_TRUE(waitUntil([&] { return tab->view() == VenuesTab::View::content && tab->rows().size() == 2; }));
  EXPECT_EQ(tab->countLabel()->text(), QStringLiteral("2 Spielorte"));
  auto* first = tab->rows()[0];
  EXPECT_EQ(first->findChild<QLabel*>(QStringLiteral("VenueSubtitle"))->text(), QStringLiteral("BC Nord · Am See 1"));
  // The lane summary may arrive after the row itself, so it is waited for separately. The row is
  // fetched anew in each round, as a pointer taken earlier could belong to a row that has since
  // been replaced.
  waitUntil([&] { return tab->rows()[0]->findChild<QLabel*>(QStringLiteral("VenueLanes")) != nullptr; });
  EXPECT_EQ(tab->rows()[0]->findChild<QLabel*>(QStringLiteral("VenueLanes"))->text(),
            QStringLiteral("2 von 3 Bahnen aktiv"));
  auto* second = tab->rows()[1];
  EXPECT_EQ(second->findChild<QLabel*>(QStringLiteral("VenueSubtitle")), nullptr);  // its name only
  EXPECT_EQ(second->findChild<QLabel*>(QStringLiteral("VenueLanes")), nullptr);
  EXPECT_TRUE(tab->fab()->isVisible());
  kx::testing::saveScreenshot(tab, QStringLiteral("VenuesTab"), false);
  // A row opens the editor, its chart button the statistics.
  QTest::mouseClick(tab->rows()[0], Qt::LeftButton, {}, QPoint(60, 10));
  drainEvents();
  ASSERT_FALSE(pushed.empty());
  EXPECT_NE(qobject_cast<VenueEditScreen*>(pushed.back()), nullptr);
  tab->rows()[0]->findChild<QToolButton*>(QStringLiteral("VenueStatsButton"))->click();
  drainEvents();
  EXPECT_NE(qobject_cast<VenueStatsScreen*>(pushed.back()), nullptr);
  // The first tab goes before the user changes, so that the next one is built under the read-only
  // sign-in and is the only list reacting to the deletions below.
  delete tab;

  // Read-only: no new venue anywhere, the editor takes no input.
  signIn(2, auth::encodeModulePermissions({{QStringLiteral("venues"), 1}}));
  tab = new VenuesTab(MasterdataContext{&c, {}}, &host);
  tab->show();
  ASSERT_TRUE(waitUntil([&] { return tab->view() == VenuesTab::View::content; }));
  EXPECT_FALSE(tab->fab()->isVisible());
  auto* ro = edit(a);
  EXPECT_FALSE(ro->writable());
  EXPECT_TRUE(ro->field(QStringLiteral("name"))->isReadOnly());
  EXPECT_FALSE(ro->saveButton()->isEnabled());
  EXPECT_FALSE(ro->deleteButton()->isEnabled());
  // Called directly, past any disabled button: the method itself has to refuse without write
  // access, so the three lanes stay three.
  ro->addNumberedLanes(3);
  EXPECT_EQ(repo().lanes(a).size(), 3u);
  // Lanes go before the venues they belong to. With both tables cleared the open tab has to switch
  // to its empty state by itself, and for a reader that state has no button to create a venue.
  db().execute(QStringLiteral("DELETE FROM venue_lanes"));
  db().execute(QStringLiteral("DELETE FROM venues"));
  drainEvents();
  ASSERT_TRUE(waitUntil([&] { return tab->view() == VenuesTab::View::empty; }));
  EXPECT_EQ(tab->findChild<QPushButton*>(QStringLiteral("EmptyNewVenue")), nullptr);
}

// The two ways to create a venue exclude each other: the empty state shows its own button and
// hides the floating one, and the filled list shows the floating one.
TEST_F(VenuesTest, AnEmptyListOffersOneNewVenueButtonAndTheListItsFloatingOne) {
  signIn(1);
  auto* tab = new VenuesTab(MasterdataContext{&c, {}}, &host);
  tab->resize(host.size());
  tab->show();
  ASSERT_TRUE(waitUntil([&] { return tab->view() == VenuesTab::View::empty; }));
  auto* button = tab->findChild<QPushButton*>(QStringLiteral("EmptyNewVenue"));
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(button->isVisible());
  EXPECT_EQ(button->text(), QStringLiteral("Neuer Spielort"));
  EXPECT_FALSE(tab->fab()->isVisible());
  for (bool dark : {false, true}) {
    applyAppTheme(buildAppTheme(dark ? Brightness::dark : Brightness::light, UiPlatform::material));
    for (QSize size : {QSize(1100, 720), QSize(800, 540)}) {
      // A local widget with a parent is fine here, because it is destroyed at the end of each
      // round, before the host, and takes itself off the host's child list.
      VenuesTab shown(MasterdataContext{&c, {}}, &host);
      shown.resize(size);
      shown.show();
      ASSERT_TRUE(waitUntil([&] { return shown.view() == VenuesTab::View::empty; }));
      // Waits until the fade-in has reached its end, so that the picture does not show a half
      // transparent state. The result is ignored on purpose: a slow animation spoils the picture
      // but does not fail the test.
      waitUntil([&] { return shown.findChild<FadeSlideIn*>()->currentValue() >= 1; }, 2000);  // at rest
      kx::testing::saveScreenshot(&shown, QStringLiteral("VenuesTab_empty"), dark);
    }
  }
  // The theme applies to the whole application, so it is set back to light before anything else
  // runs.
  applyAppTheme(buildAppTheme(Brightness::light, UiPlatform::material));
  button->click();
  drainEvents();
  ASSERT_FALSE(pushed.empty());
  auto* editor = qobject_cast<VenueEditScreen*>(pushed.back());
  ASSERT_NE(editor, nullptr);
  EXPECT_TRUE(editor->isNew());
  // The first venue: the list with its floating button instead.
  venue(QStringLiteral("Boulodrome"));
  ASSERT_TRUE(waitUntil([&] { return tab->view() == VenuesTab::View::content; }));
  EXPECT_TRUE(tab->fab()->isVisible());
  delete tab;
}

TEST_F(VenuesTest, PullingReadsTheVenuesAgainAlsoAfterAFailure) {
  signIn(1);
  venue(QStringLiteral("Boulodrome"));
  auto* tab = new VenuesTab(MasterdataContext{&c, {}}, &host);
  tab->resize(host.size());
  tab->show();
  ASSERT_TRUE(waitUntil([&] { return tab->view() == VenuesTab::View::content && tab->rows().size() == 1; }));
  const QString now = Timestamp::utc(0).toStorageText();
  // Writes past the change notifications, so the open list cannot know of the second venue. Only
  // then does its appearance after the pull prove that the pull itself read the table again.
  writeBehindTheWatches(QStringLiteral("INSERT INTO venues (id, organization_id, name, created_at, updated_at) "
                                       "VALUES ('v9', ?, 'Halle', ?, ?)"),
                        {kx::test::kOurOrg, now, now});
  drainEvents();
  ASSERT_EQ(tab->rows().size(), 1u);  // the watch did not see it
  auto* pull = tab->pullToRefresh();
  pullDown(tab->findChild<QScrollArea*>(QStringLiteral("VenuesList")));
  EXPECT_TRUE(pull->isRefreshing());
  ASSERT_TRUE(waitUntil([&] { return tab->rows().size() == 2; }));
  // Both conditions are needed: the refresh has to be over, and its indicator has to have left the
  // screen as well.
  EXPECT_TRUE(waitUntil([&] { return !pull->isRefreshing() && !pull->indicator()->isVisible(); }));
  EXPECT_EQ(tab->countLabel()->text(), QStringLiteral("2 Spielorte"));
  delete tab;

  // A list that failed from the start comes once a pull finds the table again.
  db().execute(QStringLiteral("ALTER TABLE venues RENAME TO venues_away"));
  tab = new VenuesTab(MasterdataContext{&c, {}}, &host);
  tab->show();
  ASSERT_TRUE(waitUntil([&] { return tab->view() == VenuesTab::View::error; }));
  db().execute(QStringLiteral("ALTER TABLE venues_away RENAME TO venues"));
  drainEvents();
  ASSERT_EQ(tab->view(), VenuesTab::View::error);
  pullDown(tab->findChild<QScrollArea*>(QStringLiteral("VenuesError")));
  EXPECT_TRUE(waitUntil([&] { return tab->view() == VenuesTab::View::content && tab->rows().size() == 2; }));
  delete tab;
}

// One venue goes through its whole life in the editor, and each block builds on the lanes the
// previous one left behind. Changing an early step shifts the indexes and counts expected further
// down.
TEST_F(VenuesTest, NewVenueStaysOpenAndItsLanesAreKept) {
  signIn(1);
  auto* s = edit(std::nullopt);
  EXPECT_TRUE(s->isNew());
  EXPECT_FALSE(s->deleteButton()->isVisible());
  // Two faults at once: a name of blanks only and a latitude above 90. Saving has to report both
  // fields in one go and write no row.
  type(s->field(QStringLiteral("name")), QStringLiteral("   "));
  type(s->field(QStringLiteral("latitude")), QStringLiteral("91"));
  s->save();
  EXPECT_EQ(s->fieldError(QStringLiteral("name")), QStringLiteral("Pflichtfeld"));
  EXPECT_EQ(s->fieldError(QStringLiteral("latitude")), QStringLiteral("Ungültiger Wert"));
  EXPECT_TRUE(repo().venues(kx::test::kOurOrg).empty());
  type(s->field(QStringLiteral("name")), QStringLiteral("  Boulodrome "));
  // A club name of blanks is stored as null, not as an empty string.
  type(s->field(QStringLiteral("club")), QStringLiteral("   "));
  type(s->field(QStringLiteral("latitude")), QStringLiteral("48,1234"));
  type(s->field(QStringLiteral("longitude")), QStringLiteral("-180"));
  s->saveButton()->click();
  drainEvents();
  // After the first save the screen turns into the editor of the stored row: it has an id, offers
  // deletion and stays open so that lanes can be added.
  ASSERT_FALSE(s->isNew());
  EXPECT_TRUE(std::find(pushed.begin(), pushed.end(), s) != pushed.end());  // still open
  const auto stored = repo().findById(*s->venueId());
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->name, QStringLiteral("Boulodrome"));
  EXPECT_FALSE(stored->clubName);
  EXPECT_EQ(stored->latitude, 48.1234);
  EXPECT_EQ(stored->longitude, -180.0);
  EXPECT_TRUE(s->deleteButton()->isVisible());
  // The lane section can only work once there is a venue id to attach lanes to, so its button is
  // waited for after the save.
  ASSERT_TRUE(waitUntil([&] { return s->findChild<QPushButton*>(QStringLiteral("AddNumberedLanes")) != nullptr; }));

  // Lanes: {1, 2, A} and a run of 8 adds six; " A" blocks "a"; reordering; deactivating.
  const QString id = *s->venueId();
  // The arguments are the lane to change, or none for a new one, then the label and the notes.
  // Empty or blank notes are stored as null, and label and notes are trimmed.
  s->addOrEditLane(std::nullopt, QStringLiteral("1"), QString());
  s->addOrEditLane(std::nullopt, QStringLiteral("2"), QStringLiteral("  "));
  s->addOrEditLane(std::nullopt, QStringLiteral(" A"), QStringLiteral(" am Zaun "));
  drainEvents();
  s->addOrEditLane(std::nullopt, QStringLiteral("a"), QString());
  EXPECT_EQ(snackText(), QStringLiteral("Eine Bahn mit diesem Namen existiert bereits."));
  s->addOrEditLane(std::nullopt, QStringLiteral("   "), QString());  // nothing
  EXPECT_EQ(laneLabels(id), (QStringList{"1@0", "2@1", "A@2"}));
  EXPECT_EQ(repo().lanes(id)[2].notes, QStringLiteral("am Zaun"));
  EXPECT_FALSE(repo().lanes(id)[1].notes);
  // 1 and 2 exist already, so 3 to 8 are added, which makes six. They are appended behind A, with
  // sort orders 3 to 8, and do not close up with 1 and 2.
  s->addNumberedLanes(8);
  EXPECT_EQ(snackText(), QStringLiteral("6 Bahnen angelegt"));
  EXPECT_EQ(laneLabels(id), (QStringList{"1@0", "2@1", "A@2", "3@3", "4@4", "5@5", "6@6", "7@7", "8@8"}));
  s->addNumberedLanes(8);
  EXPECT_EQ(snackText(), QStringLiteral("Keine neuen Bahnen"));
  drainEvents();
  // The first lane dragged by its handle and dropped below the last row.
  ASSERT_TRUE(waitUntil([&] { return s->laneRows().size() == 9; }));
  // The drop position is taken from the geometry of the rows, so the box has to be laid out first.
  s->lanesBox()->adjustSize();
  ASSERT_NE(s->laneRows().front()->findChild<QLabel*>(QStringLiteral("DragHandle")), nullptr);
  {
    // The drag is replayed by sending its events straight to the box, because a real drag would
    // run its own event loop and block the test. The data carries only the id of the dragged lane.
    QMimeData mime;
    mime.setData(QStringLiteral("application/x-kugelix-lane"), repo().lanes(id).front().id.toUtf8());
    // Just inside the lower edge of the last row, which means the gap below it. For nine rows that
    // moves the first lane to the end.
    const QPointF below(10, s->laneRows().back()->geometry().bottom() - 1);
    QDragEnterEvent enter(below.toPoint(), Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(s->lanesBox(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(below, Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(s->lanesBox(), &drop);
    EXPECT_TRUE(drop.isAccepted());
  }
  drainEvents();
  // All lanes are renumbered after the move: the former second one is now at 0 and the dragged one
  // at 8, without a gap or a duplicate.
  EXPECT_EQ(laneLabels(id).first(), QStringLiteral("2@0"));
  EXPECT_EQ(laneLabels(id).last(), QStringLiteral("1@8"));
  const auto a = repo().lanes(id)[1];
  ASSERT_EQ(a.label, QStringLiteral("A"));
  // "a" differs from the stored "A" only in case. This is allowed because the lane is not compared
  // with itself. The empty notes also clear the "am Zaun" stored earlier.
  s->addOrEditLane(a, QStringLiteral("a"), QString());  // the lane itself may change its case
  EXPECT_EQ(repo().lanes(id)[1].label, QStringLiteral("a"));
  EXPECT_FALSE(repo().lanes(id)[1].notes);
  s->toggleLaneActive(repo().lanes(id)[1]);
  drainEvents();
  EXPECT_EQ(repo().lanes(id)[1].active, false);
  // The rows are built anew after the change, so the test waits until all nine are back before it
  // reads the second one.
  waitUntil([&] { return s->findChildren<QWidget*>(QStringLiteral("LaneRow")).size() == 9; });
  EXPECT_EQ(s->findChildren<QWidget*>(QStringLiteral("LaneRow"))[1]
                ->findChild<QLabel*>(QStringLiteral("LaneSubtitle"))
                ->text(),
            QStringLiteral("Inaktiv"));
  kx::testing::saveScreenshot(s, QStringLiteral("VenueEditScreen"), false);

  // A lane with 3 games asks first; one without asks nothing.
  const auto played = repo().lanes(id)[0];
  gameOn(played.id, 3);
  s->deleteLane(played);
  auto* ask = openDialog();
  ASSERT_NE(ask, nullptr);
  EXPECT_EQ(ask->findChild<QLabel*>(QStringLiteral("DialogText"))->text(),
            QStringLiteral("Bahn „2\" löschen? 3 erfasste Spiele verlieren die Bahn-Zuordnung."));
  ask->findChild<QPushButton*>(QStringLiteral("Choice_yes"))->click();
  drainEvents();
  EXPECT_EQ(repo().lanes(id).size(), 8u);
  // The games survive the deletion and only lose their lane. The three added here are the only
  // games in this test, so the count is exactly 3.
  EXPECT_EQ(db::toInt(db().select(QStringLiteral("SELECT COUNT(*) FROM games WHERE lane_id IS NULL")).scalar()), 3);
  s->deleteLane(repo().lanes(id)[0]);
  drainEvents();
  EXPECT_EQ(AppDialog::current(), nullptr);
  EXPECT_EQ(repo().lanes(id).size(), 7u);

  // A numbering run that fails half-way reports the failure, not a success.
  db().execute(
      QStringLiteral("CREATE TRIGGER refuse_lane BEFORE INSERT ON venue_lanes WHEN NEW.label = '11' "
                     "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
  s->addNumberedLanes(12);
  EXPECT_EQ(snackText(), QStringLiteral("Es ist ein Fehler aufgetreten. Die Einzelheiten stehen im Fehlerprotokoll."));
  EXPECT_EQ(KugelixSnackBar::current(s)->kind(), KugelixSnackBarKind::error);
}

TEST_F(VenuesTest, MainVenueWithoutCloudAndDeleting) {
  signIn(1);
  // The main venue is set by a procedure of the backend, while the venue itself is stored locally.
  // Switching the cloud off separates the two.
  fake->cloud = false;
  const QString id = venue(QStringLiteral("Boulodrome"));
  repo().addLane(id, kx::test::kOurOrg, QStringLiteral("1"), 0);
  repo().addLane(id, kx::test::kOurOrg, QStringLiteral("2"), 1);
  auto* s = edit(id);
  // Untouched switch: no backend call.
  type(s->field(QStringLiteral("comment")), QStringLiteral("Schlüssel beim Wirt"));
  s->save();
  drainEvents();
  EXPECT_TRUE(fake->procedureCalls.empty());
  EXPECT_EQ(repo().findById(id)->comment, QStringLiteral("Schlüssel beim Wirt"));
  EXPECT_TRUE(std::find(pushed.begin(), pushed.end(), s) == pushed.end());  // closed

  s = edit(id);
  auto* sw = s->findChild<QCheckBox*>(QStringLiteral("MainVenueSwitch"));
  ASSERT_NE(sw, nullptr);
  sw->click();
  drainEvents();
  type(s->field(QStringLiteral("name")), QStringLiteral("Boulodrome Nord"));
  s->save();
  // The switch was turned on without a cloud. The new name is stored all the same, only the main
  // venue is reported as failed, and the screen closes. The message is read from the host and so
  // outlives the page.
  ASSERT_TRUE(waitUntil([&] { return !snackText().isEmpty(); }));
  EXPECT_EQ(snackText(), QStringLiteral("Hauptspielort konnte nicht gesetzt werden."));
  EXPECT_EQ(repo().findById(id)->name, QStringLiteral("Boulodrome Nord"));
  drainEvents();
  EXPECT_TRUE(std::find(pushed.begin(), pushed.end(), s) == pushed.end());

  // With a cloud the main venue goes out with every switch as the row holds it.
  fake->cloud = true;
  s = edit(id);
  s->findChild<QCheckBox*>(QStringLiteral("MainVenueSwitch"))->click();
  drainEvents();
  s->save();
  drainEvents();
  // Exactly one call in the whole test: neither the untouched switch nor the attempt without a
  // cloud left one behind.
  ASSERT_EQ(fake->procedureCalls.size(), 1u);
  EXPECT_EQ(fake->procedureCalls[0].params["p_main_venue_id"], id.toStdString());
  EXPECT_TRUE(fake->procedureCalls[0].params["p_venues_enabled"].get<bool>());
  EXPECT_EQ(fake->procedureCalls[0].params.size(), 9u);

  // Deleting: two lanes, no tournament.
  s = edit(id);
  s->deleteButton()->click();
  auto* ask = openDialog();
  ASSERT_NE(ask, nullptr);
  EXPECT_EQ(ask->findChild<QLabel*>(QStringLiteral("DialogText"))->text(),
            QStringLiteral("Diesen Spielort löschen? Kein Turnier entkoppelt und 2 Bahnen entfernt."));
  ask->findChild<QPushButton*>(QStringLiteral("Choice_yes"))->click();
  drainEvents();
  // Deleting the venue takes its lanes with it, as the question announced.
  EXPECT_FALSE(repo().findById(id));
  EXPECT_TRUE(repo().lanes(id).empty());
}

TEST_F(VenuesTest, LocationLookupAndMapSearch) {
  signIn(1);
  auto* s = edit(std::nullopt);
  // Without an address the lookup stops at a hint. The same holds for the map search below, which
  // must not open a URL: the list of opened addresses has exactly one entry after the later,
  // successful call.
  s->geocodeAddress();
  EXPECT_EQ(snackText(), QStringLiteral("Bitte zuerst eine Adresse eingeben."));
  s->openMap();
  EXPECT_EQ(snackText(), QStringLiteral("Keine Koordinaten/Adresse hinterlegt."));
  // The address is typed but not saved, so the search has to work from the fields on the screen
  // and not from the stored row.
  type(s->field(QStringLiteral("address")), QStringLiteral("A & B #1"));
  s->openMap();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(QUrlQuery(opened[0]).queryItemValue(QStringLiteral("query"), QUrl::FullyDecoded),
            QStringLiteral("A & B #1"));
  kx::testing::saveScreenshot(s, QStringLiteral("VenueEditScreen_new"), false);
}

TEST_F(VenuesTest, StatisticsOrderLanesByGames) {
  signIn(1);
  const QString id = venue(QStringLiteral("Boulodrome"));
  const QString a = repo().addLane(id, kx::test::kOurOrg, QStringLiteral("A"), 0);
  const QString b = repo().addLane(id, kx::test::kOurOrg, QStringLiteral("B"), 1);
  const QString cc = repo().addLane(id, kx::test::kOurOrg, QStringLiteral("C"), 2);
  (void)a;
  // The venue has three lanes but no games on them. The screen then shows a note in place of the
  // bars.
  auto* empty = new VenueStatsScreen(MasterdataContext{&c, {}}, *repo().findById(id), &host);
  empty->show();
  ASSERT_TRUE(waitUntil([&] { return empty->findChild<QLabel*>(QStringLiteral("NoLaneGames")) != nullptr; }));
  EXPECT_EQ(empty->findChild<QLabel*>(QStringLiteral("NoLaneGames"))->text(),
            QStringLiteral("Noch keine Spiele auf Bahnen erfasst."));
  delete empty;
  gameOn(b, 5);
  gameOn(cc, 2);
  repo().setLaneActive(b, false);  // games on an inactive lane still count
  auto* stats = new VenueStatsScreen(MasterdataContext{&c, {}}, *repo().findById(id), &host);
  stats->resize(host.size());
  stats->show();
  ASSERT_TRUE(waitUntil([&] { return !stats->barTexts().isEmpty(); }));
  // B leads with 5 games although it is inactive, and A is listed with 0 instead of being left
  // out. The total below is 5 + 2 + 0 = 7.
  EXPECT_EQ(stats->barTexts(), (QStringList{"Bahn B=5 Spiele", "Bahn C=2 Spiele", "Bahn A=0 Spiele"}));
  EXPECT_EQ(stats->findChild<QLabel*>(QStringLiteral("TotalGames"))->text(), QStringLiteral("7 Spiele"));
  kx::testing::saveScreenshot(stats, QStringLiteral("VenueStatsScreen"), false);
}

// Every venue screen and the lane dialog in both themes and sizes.
TEST_F(VenuesTest, PicturesInBothThemesAndSizes) {
  signIn(1);
  const QString id = venue(QStringLiteral("Boulodrome am See"), QStringLiteral("BC Nord"), QStringLiteral("Am See 1"));
  venue(QStringLiteral("Halle"));
  const QString a = repo().addLane(id, kx::test::kOurOrg, QStringLiteral("1"), 0);
  repo().addLane(id, kx::test::kOurOrg, QStringLiteral("2"), 1, QStringLiteral("am Zaun"));
  repo().setLaneActive(repo().addLane(id, kx::test::kOurOrg, QStringLiteral("3"), 2), false);
  gameOn(a, 4);
  for (bool dark : {false, true}) {
    applyAppTheme(buildAppTheme(dark ? Brightness::dark : Brightness::light, UiPlatform::material));
    for (QSize size : {QSize(1100, 720), QSize(800, 540)}) {
      host.resize(size);
      const auto row = repo().findById(id);
      // The screens are built anew for each theme and size, so no picture shows styles or layouts
      // left over from the round before.
      std::vector<std::pair<QString, QWidget*>> screens{
          {QStringLiteral("VenuesTab"), new VenuesTab(MasterdataContext{&c, {}}, &host)},
          {QStringLiteral("VenueEditScreen"), new VenueEditScreen(MasterdataContext{&c, {}}, row, &host)},
          {QStringLiteral("VenueStatsScreen"), new VenueStatsScreen(MasterdataContext{&c, {}}, *row, &host)},
      };
      for (auto& [name, w] : screens) {
        w->resize(size);
        w->show();
        drainEvents(10);
        kx::testing::saveScreenshot(w, name, dark);
        if (auto* e = qobject_cast<VenueEditScreen*>(w)) {
          e->findChild<QPushButton*>(QStringLiteral("AddLane"))->click();
          AppDialog* d = openDialog();
          ASSERT_NE(d, nullptr);
          drainEvents(10);
          kx::testing::saveScreenshot(d, QStringLiteral("LaneDialog"), dark);
          // The dialog is closed and its events are drained before the screen that opened it is
          // deleted below.
          d->reject();
          drainEvents();
        }
        delete w;
      }
    }
  }
  applyAppTheme(buildAppTheme(Brightness::light, UiPlatform::material));
}

// A stand-in tile server: every tile one green square, cacheable for a day.
// Its address carries a prefix of its own: the tile disk cache is shared by
// every test program, and a tile cached under a port that another run used
// would never be asked for.
struct TileServer {
  QTcpServer server;
  QString prefix = QStringLiteral("/run-") + QUuid::createUuid().toString(QUuid::Id128);
  // Requested tiles without the leading slash and without the prefix, for example
  // "15/17203/11322.png", which is the form visibleTiles() gives plus the file ending.
  QStringList paths;
  QStringList agents;
  QByteArray png;
  // Paints the tile once, starts the server and then points the application's tile source at it.
  // Views created afterwards ask here instead of the network, so a test has to create this object
  // before its first map.
  TileServer() {
    QImage img(256, 256, QImage::Format_RGB32);
    img.fill(QColor(0x3C, 0x8C, 0x3C));
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    // Port 0 lets the system choose a free port, so test programs running side by side do not
    // collide. The chosen one is read back for the base URL.
    server.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&server, &QTcpServer::newConnection, [this] {
      // One signal may stand for several waiting connections, so they are taken until none is
      // left.
      while (QTcpSocket* s = server.nextPendingConnection()) {
        // The socket is also the context object, so the handler ends together with it.
        QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] {
          const QByteArray req = s->readAll();
          const QList<QByteArray> lines = req.split('\n');
          if (lines.isEmpty()) return;
          // The path is the second word of the request line, as in "GET /path HTTP/1.1". value(1)
          // gives an empty array when there is no second word, where an index would be out of
          // range.
          QString path = QString::fromLatin1(lines[0].split(' ').value(1));
          if (path.startsWith(prefix)) path = path.mid(prefix.size());
          paths << path.mid(1);
          // Header names may come in any case, so the line is compared in lower case but cut from
          // the original. "user-agent:" has 11 characters, hence mid(11).
          for (const auto& line : lines)
            if (line.toLower().startsWith("user-agent:")) agents << QString::fromLatin1(line.mid(11).trimmed());
          // The content length tells the client where the image ends, because the connection is
          // not closed after the answer.
          s->write("HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nCache-Control: max-age=86400\r\nContent-Length: " +
                   QByteArray::number(png.size()) + "\r\n\r\n" + png);
          s->flush();
        });
      }
    });
    MapTileSource::current().baseUrl = QStringLiteral("http://127.0.0.1:%1").arg(server.serverPort()) + prefix;
    // Tiles kept in memory by an earlier test would be shown without a request and upset the
    // counts.
    TileMapView::clearMemoryCache();
  }
  // The tile source is shared by the whole program, so its defaults are restored once the server
  // is gone.
  ~TileServer() { MapTileSource::current() = MapTileSource(); }
};

TEST_F(VenuesTest, MapAsksTheTilesInViewOnceAndPicksAPoint) {
  TileServer tiles;
  auto* picker = new MapPickerScreen(48.5, 9.0, &host);
  picker->resize(800, 540);
  picker->show();
  drainEvents();
  const QStringList visible = picker->map()->visibleTiles();
  ASSERT_FALSE(visible.isEmpty());
  EXPECT_TRUE(picker->map()->rotatable());  // two fingers may turn the picker's map
  // Waits for at least as many requests as there are visible tiles. Surplus or repeated requests
  // are caught by the exact comparison of both lists further down.
  ASSERT_TRUE(waitUntil([&] { return tiles.paths.size() >= visible.size(); }, 5000));
  // The slippy-map tiles around the point at zoom 15, each once, with our User-Agent.
  const int x = int(std::floor((9.0 + 180.0) / 360.0 * 32768));
  const double lat = 48.5 * 3.14159265358979 / 180.0;
  const int y = int(std::floor((1 - std::log(std::tan(lat) + 1 / std::cos(lat)) / 3.14159265358979) / 2 * 32768));
  EXPECT_TRUE(tiles.paths.contains(QStringLiteral("15/%1/%2.png").arg(x).arg(y)))
      << tiles.paths.join(' ').toStdString();
  // The answers may come in any order, so both lists are sorted first. Comparing whole lists
  // instead of sets also rules out a tile that was asked for twice.
  QStringList sortedPaths = tiles.paths, expected;
  for (const auto& t : visible) expected << t + QStringLiteral(".png");
  sortedPaths.sort();
  expected.sort();
  EXPECT_EQ(sortedPaths, expected);
  for (const auto& a : tiles.agents) EXPECT_EQ(a, QStringLiteral("Kugelix/1.0"));
  EXPECT_TRUE(picker->applyButton()->isEnabled());
  EXPECT_EQ(picker->infoLabel()->text(), QStringLiteral("48.50000, 9.00000"));
  // Every tile arrives and is painted.
  ASSERT_TRUE(waitUntil(
      [&] {
        // Reads single pixels from a picture of the map. The tile is one plain colour and PNG
        // loses nothing, so an exact comparison works; a tile not yet painted would show another
        // colour there.
        const QImage img = picker->map()->grab().toImage();
        const QColor green(0x3C, 0x8C, 0x3C);
        return img.pixelColor(5, 5) == green && img.pixelColor(img.width() - 5, 5) == green &&
               img.pixelColor(5, img.height() - 5) == green &&
               img.pixelColor(img.width() / 2, img.height() - 40) == green;
      },
      5000));
  kx::testing::saveScreenshot(picker, QStringLiteral("MapPickerScreen"), false);
  std::optional<GeoPointF> result;
  bool heard = false;
  QObject::connect(picker, &MapPickerScreen::finished, [&](std::optional<GeoPointF> p) {
    heard = true;
    result = p;
  });
  // The point passed to the constructor already counts as the choice, so applying it without a tap
  // has to return the same coordinates.
  picker->applyChoice();  // without a tap: the same point
  ASSERT_TRUE(heard);
  ASSERT_TRUE(result);
  EXPECT_EQ(*result, (GeoPointF{48.5, 9.0}));
  drainEvents();

  // Reopening asks nothing more.
  const int asked = int(tiles.paths.size());
  auto* again = new MapPickerScreen(48.5, 9.0, &host);
  again->resize(800, 540);
  again->show();
  drainEvents(20);
  EXPECT_EQ(tiles.paths.size(), asked);
  delete again;

  // Without a point: the default centre at 5.5, nothing to apply until a tap.
  auto* empty = new MapPickerScreen(48.5, std::nullopt, &host);
  empty->resize(800, 540);
  empty->show();
  drainEvents();
  EXPECT_EQ(empty->map()->zoom(), 5.5);
  EXPECT_FALSE(empty->applyButton()->isEnabled());
  EXPECT_EQ(empty->infoLabel()->text(), QStringLiteral("Tippe auf die Karte, um den Standort festzulegen."));
  const QPoint centre = empty->map()->rect().center();
  QTest::mouseClick(empty->map(), Qt::LeftButton, {}, centre);
  ASSERT_TRUE(empty->selected());
  // The map is asked which coordinate lies under the clicked pixel, so the expectation does not
  // depend on the default centre or on the size of the widget.
  const GeoPointF tappedAt = empty->map()->geoAt(centre);
  EXPECT_NEAR(empty->selected()->lat, tappedAt.lat, 1e-9);
  EXPECT_TRUE(empty->applyButton()->isEnabled());
  // No position source: the service counts as off and the selection stays.
  const auto before = empty->selected();
  empty->goToCurrentLocation();
  EXPECT_EQ(KugelixSnackBar::current(&host) ? KugelixSnackBar::current(&host)->message() : QString(),
            QStringLiteral("Standortdienste sind deaktiviert."));
  EXPECT_EQ(empty->selected(), before);
  // All three steps are replaced: whether the service is on, whether permission is given, and the
  // position itself. The position is delivered within the call, so the result can be checked right
  // afterwards without waiting.
  positionLayer().serviceEnabled = [] { return true; };
  positionLayer().ensurePermission = [] { return true; };
  positionLayer().currentPosition = [](std::function<void(std::optional<GeoPointF>)> done) {
    done(GeoPointF{47.0, 8.0});
  };
  empty->goToCurrentLocation();
  EXPECT_EQ(empty->selected(), (GeoPointF{47.0, 8.0}));
  EXPECT_EQ(empty->map()->zoom(), 16);
  // The layer is shared like the tile source, so the defaults come back before other tests use it.
  positionLayer() = PositionLayer();
  delete empty;
}

TEST_F(VenuesTest, MapPickerPicturesInBothThemesAndSizes) {
  TileServer tiles;
  const QColor green(0x3C, 0x8C, 0x3C);
  for (bool dark : {false, true}) {
    applyAppTheme(buildAppTheme(dark ? Brightness::dark : Brightness::light, UiPlatform::material));
    for (QSize size : {QSize(1100, 720), QSize(800, 540)}) {
      auto* picker = new MapPickerScreen(48.5, 9.0, &host);
      picker->resize(size);
      picker->show();
      // The picture is taken only once the tiles are painted. If the wait runs out, the test ends
      // here instead of saving a half empty map.
      ASSERT_TRUE(waitUntil(
          [&] {
            const QImage img = picker->map()->grab().toImage();
            // Every corner's tile, the lower right one under neither button nor attribution.
            return img.pixelColor(5, 5) == green && img.pixelColor(img.width() - 5, 5) == green &&
                   img.pixelColor(5, img.height() - 5) == green &&
                   img.pixelColor(img.width() * 3 / 5, img.height() - 5) == green;
          },
          5000));
      kx::testing::saveScreenshot(picker, QStringLiteral("MapPickerScreen"), dark);
      delete picker;
    }
  }
  applyAppTheme(buildAppTheme(Brightness::light, UiPlatform::material));
}

TEST_F(VenuesTest, EditScreenShowsTheSmallMapAndTakesThePickedPoint) {
  TileServer tiles;
  signIn(1);
  auto* s = edit(std::nullopt);
  EXPECT_EQ(s->miniMap(), nullptr);
  type(s->field(QStringLiteral("latitude")), QStringLiteral("48,5"));
  drainEvents();
  EXPECT_EQ(s->miniMap(), nullptr);  // one coordinate only
  // Only with a second readable coordinate is there a point to show, and the small map is created
  // from the unsaved text of the two fields.
  type(s->field(QStringLiteral("longitude")), QStringLiteral("9"));
  drainEvents();
  ASSERT_NE(s->miniMap(), nullptr);
  EXPECT_TRUE(s->miniMap()->isVisibleTo(s));
  s->pickOnMap();
  // The picker was opened through the push hook and is therefore the last entry in pushed.
  auto* picker = qobject_cast<MapPickerScreen*>(pushed.back());
  ASSERT_NE(picker, nullptr);
  // The chosen point goes into the text fields with six decimals and counts as an unsaved change;
  // nothing has been stored yet.
  picker->select(GeoPointF{48.25, 9.125});
  picker->applyChoice();
  drainEvents();
  EXPECT_EQ(s->field(QStringLiteral("latitude"))->text(), QStringLiteral("48.250000"));
  EXPECT_EQ(s->field(QStringLiteral("longitude"))->text(), QStringLiteral("9.125000"));
  EXPECT_TRUE(s->hasUnsavedChanges());
  // Leaving the picker by back changes nothing.
  s->pickOnMap();
  picker = qobject_cast<MapPickerScreen*>(pushed.back());
  picker->select(GeoPointF{1, 1});
  // A point was selected but not applied, so going back has to drop it and leave the earlier 48.25
  // in the field.
  picker->back();
  drainEvents();
  EXPECT_EQ(s->field(QStringLiteral("latitude"))->text(), QStringLiteral("48.250000"));
}

}  // namespace
