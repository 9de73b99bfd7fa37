// The scoreboard role's home over the real tournaments table: which
// tournaments it offers and in which order, the accents, the role switch and
// the refresh; a tap opens the scoreboard.
#include <QLabel>
#include <QPushButton>

#include "features/beamer/beamer_home_screen.h"
#include "features/beamer/beamer_mode_screen.h"
#include "scoreboard_fixture.h"
#include "turnier_run/run_fixture.h"

namespace kx::test {
namespace {

using beamer::BeamerHomeScreen;

struct Home : RunFixture {
  // Ids follow the order of insertion: h1, h2, h3. The tap test relies on this to name the
  // tournament it opened.
  int n = 0;
  // All rows share one start date, so the date cannot decide the order of the tiles. A deleted
  // tournament keeps its row and only gets a deletion time.
  QString add(const QString& name, int64_t status, bool onBoard = true, bool deleted = false) {
    db::TournamentsCompanion t;
    t.id = QStringLiteral("h%1").arg(++n);
    t.organizationId = org;
    t.name = name;
    t.startDate = Timestamp::utc(0);
    t.status = status;
    t.type = int64_t(4);
    t.showOnScoreboard = std::optional<bool>(onBoard);
    if (deleted) t.deletedAt = std::optional<Timestamp>(Timestamp::utc(1));
    t.createdAt = Timestamp::utc(0);
    t.updatedAt = Timestamp::utc(0);
    db().insert(t);
    drainEvents();
    return t.id.value;
  }
  // The role comes from the hook and not from signIn, so a test can set the two apart. It is
  // captured by value because the hook outlives this call.
  std::unique_ptr<BeamerHomeScreen> open(std::optional<int64_t> role, QSize size = QSize(1100, 720)) {
    BeamerHomeScreen::Hooks h;
    h.ownRole = [role] { return role; };
    auto s = std::make_unique<BeamerHomeScreen>(*c, h);
    s->setAttribute(Qt::WA_DontShowOnScreen);
    s->resize(size);
    s->show();
    drainEvents(10);
    return s;
  }
  static QStringList names(const BeamerHomeScreen& s) {
    QStringList out;
    for (auto* t : s.tiles()) out << t->findChild<QLabel*>(QStringLiteral("tileName"))->text();
    return out;
  }
};

TEST_F(Home, OffersTheScoreboardTournamentsInGroupOrder) {
  signIn(5);
  // Opened on an empty table and kept open while the rows are added, so the list checked later
  // also proves that the screen follows the table.
  auto s = open(5);
  EXPECT_TRUE(s->tiles().empty());
  for (bool dark : {false, true}) {
    applyAppTheme(buildAppTheme(dark ? Brightness::dark : Brightness::light, UiPlatform::material));
    for (QSize size : {QSize(1100, 720), QSize(800, 540)}) {
      auto shot = open(5, size);
      testing::saveScreenshot(shot.get(), QStringLiteral("BeamerHomeScreen_empty"), dark);
    }
  }
  // The theme is global; without this the rest of the test would run in the dark one.
  applyAppTheme(buildAppTheme(Brightness::light, UiPlatform::material));

  add("Zeta finished", 5);
  add("beta", 2);
  add("Alpha", 2);
  add("Completed", 4);
  add("Off the board", 2, false);
  add("In the trash", 2, true, true);
  add("Paused", 3);
  add("Ready", 1);
  add("Open", 6);
  add("Preparing", 0);
  drainEvents(10);
  // Ten rows give seven tiles: status 4, the one off the board and the deleted one are left out.
  // Status 2 leads, then 6, 0 and 1 together by name, then 3 and 5.
  EXPECT_EQ(names(*s), QStringList({"Alpha", "beta", "Open", "Preparing", "Ready", "Paused", "Zeta finished"}))
      << "running, then not yet begun, then the rest; by name in lower case";
  const auto tiles = s->tiles();
  ASSERT_EQ(tiles.size(), 7u);
  // The seventh tile starts the colours again: index 6 modulo 6 is 0.
  EXPECT_EQ(tiles[6]->accent(), tiles[0]->accent()) << "six accents in turn";
  EXPECT_NE(tiles[1]->accent(), tiles[0]->accent());
  EXPECT_EQ(tiles[0]->accent(), QColor(0x15, 0x65, 0xC0));
  EXPECT_TRUE(tiles[0]->lineText().startsWith("Läuft")) << tiles[0]->lineText().toStdString();

  for (bool dark : {false, true}) {
    applyAppTheme(buildAppTheme(dark ? Brightness::dark : Brightness::light, UiPlatform::material));
    for (QSize size : {QSize(1100, 720), QSize(800, 540)}) {
      auto shot = open(5, size);
      testing::saveScreenshot(shot.get(), QStringLiteral("BeamerHomeScreen_list"), dark);
    }
  }
  applyAppTheme(buildAppTheme(Brightness::light, UiPlatform::material));

  QTest::mouseClick(tiles[0], Qt::LeftButton);
  ASSERT_EQ(pushed.size(), 1u);
  auto* mode = qobject_cast<beamer::BeamerModeScreen*>(pushed[0].data());
  ASSERT_TRUE(mode);
  // Alpha is the first tile but was the third row added, hence h3.
  EXPECT_EQ(mode->tournamentId(), "h3");
}

TEST_F(Home, RoleSwitchAndRefresh) {
  signIn(5);
  // The temporary screen lives to the end of the statement, so its button pointer is only tested
  // here and not kept.
  EXPECT_FALSE(open(5)->switchRoleButton()) << "a scoreboard user has no other role";
  EXPECT_FALSE(open(std::nullopt)->switchRoleButton()) << "an unknown role offers none";
  signIn(1);
  // Both session values are set before the screen is built, the state of a user with role 1 who
  // chose role 5; the click must clear both.
  c->sessionRoleOverrideProvider().set(5);
  c->sessionRoleChosenProvider().set(true);
  auto s = open(1);
  ASSERT_TRUE(s->switchRoleButton());
  EXPECT_EQ(s->switchRoleButton()->text(), "Rolle wechseln");
  s->switchRoleButton()->click();
  EXPECT_FALSE(c->sessionRoleOverrideProvider().get());
  EXPECT_FALSE(c->sessionRoleChosenProvider().get()) << "the gate asks for the role again";

  EXPECT_EQ(s->refreshButton()->toolTip(), "Aktualisieren");
  s->refreshButton()->click();
  // Checked before any event runs, so the click itself has to set the state.
  EXPECT_TRUE(s->refreshing()) << "the indicator shows, also with nothing listed";
  ASSERT_TRUE(waitUntil([&] { return !s->refreshing(); }));
  // Added after the refresh has ended, to show that the list still follows the table.
  add("Later", 2);
  drainEvents(10);
  EXPECT_EQ(names(*s), QStringList({"Later"}));
}

}  // namespace
}  // namespace kx::test
