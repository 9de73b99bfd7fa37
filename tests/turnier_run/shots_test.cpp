// Pictures of the running tournament screen in its states, of its menu and of
// its dialogs, light and dark, at 1100 × 720 and 800 × 540.
#include <QMenu>
#include <QToolButton>

#include "core/db/tables/venue_lanes.h"
#include "core/db/tables/venues.h"
#include "core/providers/tournament_providers.h"
#include "features/turnier_run/round_matches_view.h"
#include "shared/widgets/kit.h"
#include "l10n/app_localizations.h"
#include "run_fixture.h"

namespace kx::test {
namespace {

struct ShotsTest : RunFixture {
  // A Swiss tournament of 8 teams of two with lanes, two rounds drawn, round 1 played.
  void world(bool timeLimit = true) {
    addPlayer("pd", "Dora", "Direktor");
    signIn(2, QStringLiteral("pd"));
    addTournament(1, 4, 0, 2);
    db::VenuesCompanion v;
    v.id = QStringLiteral("v1");
    v.organizationId = org;
    v.name = QStringLiteral("Boulodrome");
    v.createdAt = Timestamp::utc(0);
    v.updatedAt = Timestamp::utc(0);
    db().insert(v);
    db().execute(QStringLiteral("UPDATE organizations SET venues_enabled = 1 WHERE id = ?"), {org});
    for (int i = 1; i <= 4; ++i) {
      db::VenueLanesCompanion l;
      l.id = QStringLiteral("lane%1").arg(i);
      l.organizationId = org;
      l.venueId = QStringLiteral("v1");
      l.label = QStringLiteral("Bahn %1").arg(i);
      l.sortOrder = int64_t(i);
      l.createdAt = Timestamp::utc(0);
      l.updatedAt = Timestamp::utc(0);
      db().insert(l);
    }
    db::TournamentsCompanion u;
    u.venueId = std::optional<QString>(QStringLiteral("v1"));
    u.assignLanesOnDraw = std::optional<bool>(true);
    if (timeLimit) u.roundTimeLimit = std::optional<int64_t>(45);
    updateTournament(u);
    std::vector<TeamDraft> drafts;
    const QStringList names{"Boule-Freunde", "Kugelblitze",  "Les Pointeurs", "Tireurs Süd",
                            "Carreau",       "Petanque Ost", "Cochonnet",     "Rollende Steine"};
    for (int i = 0; i < 8; ++i) {
      TeamDraft d;
      d.name = names[i];
      d.playerIds = {addPlayer(QStringLiteral("a%1").arg(i), QStringLiteral("Anna%1").arg(i), QStringLiteral("Berg")),
                     addPlayer(QStringLiteral("b%1").arg(i), QStringLiteral("Ben%1").arg(i), QStringLiteral("Kern"))};
      drafts.push_back(d);
    }
    repo().createTurnierTeams(Timestamp::utc(0), org, drafts, tid);
    repo().generateFirstRound(tid);
  }

  template <class Prepare>
  void shootView(const QString& name, Prepare prepare) {
    shoot(name, [&](QSize size) -> QWidget* {
      auto* v = new turnierrun::TurnierView(*c, tid, quickHooks());
      v->resize(size);
      prepare(*v);
      return v;
    });
  }

  // The dialog on top of a view, pictured over it.
  template <class Open>
  void shootDialog(const QString& name, Open open) {
    for (bool dark : {false, true}) {
      applyAppTheme(buildAppTheme(dark ? Brightness::dark : Brightness::light, UiPlatform::material));
      for (QSize size : {QSize(1100, 720), QSize(800, 540)}) {
        auto v = makeView(size);
        open(*v);
        settle();
        auto* d = AppDialog::current();
        ASSERT_NE(d, nullptr) << name.toStdString();
        test::settleAnimations();
        // A dialog that is a window of its own is pictured by itself, a layer with its window.
        testing::saveScreenshot(d->isWindow() ? static_cast<QWidget*>(d) : v->window(), name, dark);
        d->finish(QVariant());
        settle();
      }
    }
    applyAppTheme(buildAppTheme(Brightness::light, UiPlatform::material));
  }
};

TEST_F(ShotsTest, ScreenStates) {
  world();
  // Round 1 in progress with lanes and the timer started 41 minutes ago.
  repo().startRoundTimer(tid, 1);
  db().execute(QStringLiteral("UPDATE tournament_round_matches SET timer_started_at = ?"),
               {Timestamp::fromMillisUtc(QDateTime::currentMSecsSinceEpoch() - 41 * 60000).toStorageText()});
  const auto first = round(1);
  repo().recordRoundResult(first[0].id, 13, 8, first[0].laneId);
  shootView(QStringLiteral("TurnierView_round"), [](auto&) {});
  playOpen();
  shootView(QStringLiteral("TurnierView_advance"), [](auto&) {});
  db::TournamentsCompanion manual;
  manual.manualPairing = std::optional<bool>(true);
  updateTournament(manual);
  repo().startNextRoundDraw(tid);
  shootView(QStringLiteral("TurnierView_drawing"), [](auto&) {});
  // A player sees only the notice on the round being drawn.
  addPlayer("pp", "Paul", "Spieler");
  signIn(0, QStringLiteral("pp"));
  shootView(QStringLiteral("TurnierView_unannounced"), [](auto&) {});
  signIn(2, QStringLiteral("pd"));
  repo().announceDrawnRound(tid);
  playOpen();
  repo().generateNextRound(tid);
  playOpen();
  repo().generateNextRound(tid);
  playOpen();
  shootView(QStringLiteral("TurnierView_allPlayed"), [](auto&) {});
  providers::tournamentProviders(*c).tournamentsRepositoryProvider().setStatus(tid, 5);
  shootView(QStringLiteral("TurnierView_awards"), [](auto&) {});
}

// The way back and on: a tournament set back after its first round, with
// its banner to resume, and the team choice of "Team abmelden" on the running
// day, at the smallest and a large window.
TEST_F(ShotsTest, TheWayBackAndOn) {
  world(false);
  playOpen();
  auto& tours = providers::tournamentProviders(*c).tournamentsRepositoryProvider();
  for (bool dark : {false, true}) {
    applyAppTheme(buildAppTheme(dark ? Brightness::dark : Brightness::light, UiPlatform::material));
    for (QSize size : {QSize(1280, 800), QSize(800, 540)}) {
      tours.setStatus(tid, 6);
      {
        auto v = makeView(size);
        test::settleAnimations();
        testing::saveScreenshot(v.get(), QStringLiteral("TurnierView_setBack"), dark);
      }
      tours.setStatus(tid, 2);
      auto v = makeView(size);
      v->runMenuKey(QStringLiteral("withdrawTeam"));
      settle();
      auto* d = AppDialog::current();
      ASSERT_NE(d, nullptr);
      test::settleAnimations();
      testing::saveScreenshot(d->isWindow() ? static_cast<QWidget*>(d) : v->window(),
                              QStringLiteral("WithdrawTeamChoice"), dark);
      d->finish(QVariant());
      settle();
    }
  }
  applyAppTheme(buildAppTheme(Brightness::light, UiPlatform::material));
}

TEST_F(ShotsTest, Menus) {
  world();
  playOpen();
  for (int role : {2, 1}) {
    signIn(role, role == 2 ? std::optional<QString>(QStringLiteral("pd")) : std::nullopt);
    for (bool dark : {false, true}) {
      applyAppTheme(buildAppTheme(dark ? Brightness::dark : Brightness::light, UiPlatform::material));
      auto v = makeView();
      auto* b = v->findChild<QToolButton*>("directorMenu");
      ASSERT_NE(b, nullptr);
      b->click();
      settle();
      auto* menu = v->findChild<QMenu*>("directorMenuPopup");
      ASSERT_NE(menu, nullptr);
      menu->adjustSize();
      if (role == 1) {
        // The administrators' heading cannot be chosen.
        auto* heading = menu->findChild<QWidget*>("menu-adminTools");
        ASSERT_NE(heading, nullptr);
        EXPECT_FALSE(heading->isEnabled());
      }
      testing::saveScreenshot(
          menu, role == 2 ? QStringLiteral("DirectorMenu_director") : QStringLiteral("DirectorMenu_admin"), dark);
      menu->close();
      settle();
    }
  }
  applyAppTheme(buildAppTheme(Brightness::light, UiPlatform::material));
}

TEST_F(ShotsTest, Dialogs) {
  world();
  const auto m = round(1).front();
  shootDialog(QStringLiteral("RoundMatchResultDialog"), [&](auto& v) { v.roundView()->openResult(m.id); });
  shootDialog(QStringLiteral("LaneSheet"), [&](auto& v) { v.roundView()->openLaneSheet(m.id); });
  shootDialog(QStringLiteral("RoundPairingEditor"), [&](auto& v) { v.runMenuKey(QStringLiteral("editPairings")); });
  shootDialog(QStringLiteral("RoundParamsEditor"), [&](auto& v) { v.runMenuKey(QStringLiteral("roundParams")); });
  shootDialog(QStringLiteral("TeamPlayerSwapSheet"), [&](auto& v) { v.runMenuKey(QStringLiteral("swapPlayer")); });
  shootDialog(QStringLiteral("ConfirmDeleteDraw"), [&](auto& v) { v.runMenuKey(QStringLiteral("deleteDraw")); });
  playOpen();
  shootDialog(QStringLiteral("RoundLogDialog"), [&](auto& v) { v.runMenuKey(QStringLiteral("roundLog")); });
}

// The corrections of a double knock-out: which round of which bracket to take
// back, and the question that names it.
TEST_F(ShotsTest, CorrectionDialogs) {
  signIn(1);
  addTournament(9, 0);
  addTeams(8);
  repo().generateFirstRound(tid);
  playOpen();
  repo().generateNextRound(tid);
  playOpen();
  repo().generateNextRound(tid);
  playOpen();
  shootDialog(QStringLiteral("UndoRoundChoice"), [&](auto& v) { v.runMenuKey(QStringLiteral("undoRoundResults")); });
  shootDialog(QStringLiteral("ConfirmTakeBackRound"), [&](auto& v) {
    // Finishing the last picture's question took the losers' round back: drawn and played again.
    const auto r2 = round(2);
    if (std::none_of(r2.begin(), r2.end(), [](const auto& m) { return m.bracket == 2; })) {
      repo().generateNextRound(tid);
      playOpen();
      settle();
    }
    v.runMenuKey(QStringLiteral("undoRoundResults"));
    settle();
    auto* choice = AppDialog::current();
    ASSERT_NE(choice, nullptr);
    // A round of the losers' bracket (finishing the picture's question may take one back).
    QPushButton* losers = nullptr;
    for (auto* b : choice->findChildren<QPushButton*>())
      if (b->objectName().endsWith(QStringLiteral("-2"))) losers = b;
    ASSERT_NE(losers, nullptr);
    losers->click();
  });
}

}  // namespace
}  // namespace kx::test
