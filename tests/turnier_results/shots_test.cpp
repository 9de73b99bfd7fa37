// Pictures of the result views, light and dark, at both window sizes.
#include "support/animation_clock.h"
#include "features/turnier_results/turnier_bracket_view.h"
#include "features/turnier_results/win_loss.h"
#include "results_fixture.h"

namespace kx::test {
namespace {

// Seeds a finished eight-team Swiss tournament, then renders the result views off screen and saves
// a picture of each. The tests call finishedSwiss first, because the views are built from the
// tournament it stores; shootEntered then builds a new widget for each theme and size, so one call
// saves 2 x 2 = 4 pictures.
struct ShotsFixture : ResultsFixture {
  void finishedSwiss() {
    swissOfEight();
    db::TournamentsCompanion u;
    // Tie-break 3 adds the "Quot." column to the standings, so the pictures show the widest Swiss
    // table.
    u.tieBreak = std::optional<int64_t>(3);
    updateTournament(u);
    signIn(1);
    settle();
  }
  // As the running screen's pictures, after the cards' entrance (250 ms and the stagger).
  template <class Make>
  void shootEntered(const QString& screenClass, Make make) {
    for (bool dark : {false, true}) {
      applyAppTheme(buildAppTheme(dark ? Brightness::dark : Brightness::light, UiPlatform::material));
      for (QSize size : {QSize(1100, 720), QSize(800, 540)}) {
        // Takes ownership of the raw pointer from make; the widget is gone before the next size or
        // theme starts.
        std::unique_ptr<QWidget> w(make(size));
        w->setAttribute(Qt::WA_DontShowOnScreen);
        w->resize(size);
        w->show();
        test::settleAnimations();
        testing::saveScreenshot(w.get(), screenClass, dark);
      }
    }
    // The theme is application-wide, so the loop's last one, dark, would otherwise carry over into
    // whatever runs next.
    applyAppTheme(buildAppTheme(Brightness::light, UiPlatform::material));
  }
};

TEST_F(ShotsFixture, StandingsSummaryTrophiesAndBoard) {
  finishedSwiss();
  shootEntered("TurnierStandingsView", [&](QSize) { return new turnierresults::TurnierStandingsView(*c, tid); });
  shootEntered("TurnierSummaryView", [&](QSize) { return new turnierresults::TurnierSummaryView(*c, tid); });
  shootEntered("TurnierTrophiesView", [&](QSize) { return new turnierresults::TurnierTrophiesView(*c, tid); });
  shootEntered("TurnierAwardsBoard", [&](QSize) { return new turnierresults::TurnierAwardsBoard(*c, tid); });
  shootEntered("TurnierBracketView", [&](QSize) { return new turnierresults::TurnierBracketView(*c, tid); });
  // The shared store is global: set only around this screen and cleared again, so no pointer to
  // the fixture's store stays behind.
  PreferenceStore::setShared(store);
  shootEntered("WinLossGroupsScreen", [&](QSize) { return new turnierresults::WinLossGroupsScreen(*c, tid); });
  PreferenceStore::setShared(nullptr);
  // The running screen with its standings chip.
  auto v = makeView();
  v->choose(kx::section::standings);
  settle();
  testing::saveScreenshot(v.get(), "TurnierView_standings", false);
}

TEST_F(ShotsFixture, NarrowListAndPlayerStandings) {
  finishedSwiss();
  // With the table not forced, a shorter side of 480, below the 520 px limit, gives the list.
  turnierresults::setStandingsForceTable(tid, false);
  for (bool dark : {false, true}) {
    applyAppTheme(buildAppTheme(dark ? Brightness::dark : Brightness::light, UiPlatform::material));
    auto v = show(std::make_unique<turnierresults::TurnierStandingsView>(*c, tid), QSize(480, 800));
    testing::saveScreenshot(v.get(), "TurnierStandingsView_list", dark);
  }
  applyAppTheme(buildAppTheme(Brightness::light, UiPlatform::material));
}

}  // namespace
}  // namespace kx::test
