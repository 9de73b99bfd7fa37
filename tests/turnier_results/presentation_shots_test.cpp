// Pictures of the presentation in its states and pages, light and dark, at
// 1100 × 720, 800 × 540 and 1920 × 1080, animations at fixed times.
#include "core/db/tables/venue_lanes.h"
#include "features/turnier_results/awards_ceremony.h"
#include "features/turnier_results/closing_ceremony.h"
#include "features/turnier_results/turnier_presentation_screen.h"
#include "results_fixture.h"
#include "shared/widgets/platform_layers.h"
#include "shared/widgets/presentation_scaffold.h"

namespace kx::test {
namespace {

using namespace turnierresults;

// Renders the screen and the two ceremony widgets off screen and saves them as screenshots; the
// checks are few, as the pictures are the result. The first test grows one tournament step by
// step, from no round through a running fourth round to the ceremony, so its shots depend on the
// order of the database writes. shoot() builds a fresh screen for each theme and size. Theme and
// motion preference are shared by the whole application, so they are set back after use.
struct PresentationShots : ResultsFixture {
  const std::vector<QSize> sizes{{1100, 720}, {800, 540}, {1920, 1080}};
  // Stores lane "l<n>" and then puts the match on it. The lane refers to venue "v1", which the
  // test inserts beforehand.
  void lanesFor(const QString& matchId, int n) {
    db::VenueLanesCompanion l;
    const QString id = QStringLiteral("l%1").arg(n);
    l.id = id;
    l.organizationId = org;
    l.venueId = QStringLiteral("v1");
    l.label = QString::number(n);
    l.createdAt = Timestamp::utc(0);
    l.updatedAt = Timestamp::utc(0);
    db().insert(l);
    repo().setMatchLane(matchId, id);
  }
  // The prepare callback runs between two settle() calls: the first lets the new screen load its
  // data, the second lets what the callback changed take effect before the picture. An empty size
  // list means all three sizes.
  void shoot(const QString& name, const std::function<void(TurnierPresentationScreen&)>& prepare,
             const std::vector<QSize>& only = {}) {
    for (bool dark : {false, true}) {
      applyAppTheme(buildAppTheme(dark ? Brightness::dark : Brightness::light, UiPlatform::material));
      for (QSize size : only.empty() ? sizes : only) {
        auto s = std::make_unique<TurnierPresentationScreen>(*c, tid, true);
        s->setAttribute(Qt::WA_DontShowOnScreen);
        s->resize(size);
        s->show();
        settle();
        prepare(*s);
        settle();
        testing::saveScreenshot(s.get(), name, dark);
      }
    }
    applyAppTheme(buildAppTheme(Brightness::light, UiPlatform::material));
  }
};

TEST_F(PresentationShots, StatesAndPages) {
  MotionPreference::setReducedMotion(true);  // still pictures of the stage and the marquee
  signIn(1);
  // Inside the raw string the \n stays two characters, which JSON then reads as a line break,
  // giving two sponsor lines.
  db().execute(QStringLiteral("UPDATE organizations SET scoreboard_config = ? WHERE id = ?"),
               {QStringLiteral(R"({"sponsorText":"Bäckerei Huber\nGetränke Maier"})"), org});
  addTournament(1, 3, 0, 3);
  teams = addTeams(8);
  settle();
  shoot("TurnierPresentationScreen_noRound", [](TurnierPresentationScreen&) {});

  // Rows hold two team numbers counted from 1 and their scores, four rows to a round. Row 4, {1,
  // 3, 13, 9}, becomes round 4 / 4 + 1 = 2, teams[0] against teams[2], 13:9.
  const int results[][4] = {{1, 2, 13, 5},  {3, 4, 13, 7}, {5, 6, 13, 11}, {7, 8, 8, 13}, {1, 3, 13, 9}, {5, 8, 13, 10},
                            {2, 4, 13, 12}, {6, 7, 13, 0}, {1, 5, 13, 4},  {3, 8, 13, 6}, {2, 6, 7, 13}, {4, 7, 13, 3}};
  for (int i = 0; i < 12; ++i)
    addMatch(i / 4 + 1, teams[results[i][0] - 1], teams[results[i][1] - 1], results[i][2], results[i][3]);
  db::VenuesCompanion v;
  v.id = QStringLiteral("v1");
  v.organizationId = org;
  v.name = QStringLiteral("Platz");
  v.createdAt = Timestamp::utc(0);
  v.updatedAt = Timestamp::utc(0);
  db().insert(v);
  db().execute(QStringLiteral("UPDATE organizations SET venues_enabled = 1 WHERE id = ?"), {org});
  db::TournamentsCompanion u;
  u.rounds = std::optional<int64_t>(4);
  updateTournament(u);
  const auto t = teams;
  // Round 4 mixes one decided match with three open ones, so the running state shows partial
  // progress.
  QStringList r4{addMatch(4, t[0], t[2]), addMatch(4, t[4], t[1], 13, 8), addMatch(4, t[5], t[3]),
                 addMatch(4, t[7], t[6])};
  for (int i = 0; i < 4; ++i) lanesFor(r4[i], i + 1);
  settle();
  shoot("TurnierPresentationScreen_running", [](TurnierPresentationScreen&) {});
  for (const char* page : {"lanes", "history", "records", "rules", "sponsor", "trophies"})
    shoot(QStringLiteral("TurnierPresentationScreen_%1").arg(page),
          [page](TurnierPresentationScreen& s) { s.frame()->runAction(QStringLiteral("show:") + page); },
          {{1920, 1080}});

  // The open matches have to be decided before status 4 is set, because status 4 with an open
  // match still counts as running.
  playOpen();
  u = {};
  u.status = int64_t(4);
  updateTournament(u);
  settle();
  shoot("TurnierPresentationScreen_ceremony", [](TurnierPresentationScreen& s) {
    auto* page = s.findChild<TurnierAwardsPage*>();
    // ASSERT_TRUE needs a function returning void and leaves just this lambda, not the test.
    ASSERT_TRUE(page);
    // The last place is revealed at 5300 ms, so this is 700 ms into the final stage.
    page->reveal()->setElapsedForTest(5300 + 700);
  });
  MotionPreference::setReducedMotion(false);
}

TEST_F(PresentationShots, CeremonyPreviewAndFarewell) {
  for (bool dark : {false, true}) {
    applyAppTheme(buildAppTheme(dark ? Brightness::dark : Brightness::light, UiPlatform::material));
    for (QSize size : sizes) {
      QWidget window;
      window.setAttribute(Qt::WA_DontShowOnScreen);
      window.resize(size);
      window.show();
      bool closed = false;
      auto* layer = showAwardsCeremonyPreview(&window, [&] { closed = true; });
      ASSERT_TRUE(layer);
      auto* reveal = layer->findChild<AwardsReveal*>();
      // 600 ms after the second reveal at 3000 ms.
      reveal->setElapsedForTest(3000 + 600);
      settle();
      testing::saveScreenshot(&window, "AwardsPreviewDialog", dark);
      QTest::mouseClick(layer, Qt::LeftButton);
      settle();
      EXPECT_TRUE(closed) << "a tap closes the preview";

      ClosingCeremonyView farewell(
          {"Die Kugelblitze", "Boule Brüder", "Carreau Club", "Les Amis", "Team Süd", "Pointeure", "Schießbuden"},
          "Auf Wiedersehen!", [] {});
      farewell.setAttribute(Qt::WA_DontShowOnScreen);
      farewell.resize(size);
      farewell.show();
      farewell.setElapsedForTest(3000);
      testing::saveScreenshot(&farewell, "ClosingCeremonyView", dark);
    }
  }
  applyAppTheme(buildAppTheme(Brightness::light, UiPlatform::material));
}

}  // namespace
}  // namespace kx::test
