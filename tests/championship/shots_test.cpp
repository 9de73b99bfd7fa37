// Pictures of every stage, the result dialog, the pairing editor, the scan
// screen with rows, the presentation and the evaluation tab's championship
// tabs, light and dark at both sizes.
#include <QTimer>

#include "champ_fixture.h"
#include "features/championship/bracket_view.h"
#include "features/championship/championship_view.h"
#include "features/championship/match_result_dialog.h"
#include "features/championship/presentation_screen.h"
#include "features/championship/result_scan_import_screen.h"
#include "features/evaluation/evaluation_screen.h"
#include "shared/widgets/presentation_scaffold.h"

namespace kx::test {
using namespace kx::championship;

using ChampionshipShots = ChampFixture;

// One championship is played forward from the groups to the awards, and each picture shows the
// data as it stands at that moment. Moving a shots call past a champ() or decide() call therefore
// changes what it pictures.
TEST_F(ChampionshipShots, StagesDialogsScanAndPresentation) {
  if (kx::testing::outputDir("KX_SCREENSHOT_DIR").isEmpty()) GTEST_SKIP() << "KX_SCREENSHOT_DIR unset";
  makeChampionship(12, true);
  signIn(1);
  // The group stage half played.
  int k = 0;
  // k has already gone up when the score is worked out, so matches 0, 2, 4 get 13:1, 13:3, 13:5.
  // An odd k % 12 is at most 11, which keeps every loser below 13.
  for (const auto& m : phase(0))
    if (k++ % 2 == 0) champ().recordMatchResult(std::nullopt, m.id, 13, k % 12);
  settle();
  auto stage = [&](Stage s, const QString& name) {
    shots(name, [&, s]() -> QWidget* {
      auto* v = new ChampionshipView(*c, tid);
      v->choose(s);
      return v;
    });
  };
  stage(Stage::group, QStringLiteral("ChampionshipView-group"));
  stage(Stage::table, QStringLiteral("ChampionshipView-table"));
  // The dialog over the view.
  shots(QStringLiteral("MatchResultDialog"), [&]() -> QWidget* {
    auto* v = new ChampionshipView(*c, tid);
    v->resize(1100, 720);
    // The timer fires only once the event loop runs, after the builder has returned v. With v as
    // its context it is dropped if v goes first. Match 1 is one the loop above left open.
    QTimer::singleShot(0, v, [this, v] {
      MatchResultDialog::show(v, *c, phase(0)[1], QStringLiteral("Bernd Schäfer"), QStringLiteral("Carla Bäcker"),
                              true);
    });
    return v;
  });
  // The dialogs opened by timer are ended here, one after another until none is current, before
  // the championship moves on.
  while (auto* d = AppDialog::current()) {
    d->finish(QVariant());
    settle();
  }
  decide(0);
  // The draw is started but not yet announced, so the stage picture and the pairing editor, opened
  // for phase 2, both show the quarter-finals in between.
  champ().startNextRoundDraw(tid);
  settle();
  stage(Stage::quarterfinal, QStringLiteral("ChampionshipView-quarterfinal-draw"));
  shots(QStringLiteral("KnockoutPairingEditor"), [&]() -> QWidget* {
    auto* v = new ChampionshipView(*c, tid);
    QTimer::singleShot(0, v, [this, v] { showKnockoutPairingEditor(v, *c, tid, 2); });
    return v;
  });
  while (auto* d = AppDialog::current()) {
    d->finish(QVariant());
    settle();
  }
  champ().announceDrawnRound(tid);
  decide(2, 9);
  champ().advanceToNextRound(tid);
  decide(3, 7);
  champ().advanceToNextRound(tid);
  settle();
  const auto finals = phase(4);
  // Only the first match of phase 4 gets a result before the finals picture; the rest follow with
  // decide(4, 11).
  champ().recordMatchResult(std::nullopt, finals[0].id, 13, 8);
  settle();
  stage(Stage::finals, QStringLiteral("ChampionshipView-finals"));
  decide(4, 11);
  decide(5, 3);
  stage(Stage::bracket, QStringLiteral("ChampionshipView-bracket"));
  stage(Stage::awards, QStringLiteral("ChampionshipView-awards"));
  stage(Stage::summary, QStringLiteral("ChampionshipView-summary"));
  shots(QStringLiteral("ChampionshipPresentationScreen"),
        [&]() -> QWidget* { return new ChampionshipPresentationScreen(*c, tid, false, {}); },
        {QSize(1920, 1080), QSize(800, 540)});  // a projector and a small display
  for (const QString& page : {QStringLiteral("history"), QStringLiteral("trophies")})
    shots(QStringLiteral("ChampionshipPresentationScreen-") + page,
          [&, page]() -> QWidget* {
            auto* s = new ChampionshipPresentationScreen(*c, tid, false, {});
            // s and page are captured by value because the builder has returned by the time this
            // runs.
            QTimer::singleShot(
                100, s, [s, page] { s->scaffold()->runAction(QStringLiteral("show:") + page); });  // once it stands
            return s;
          },
          {QSize(1920, 1080), QSize(800, 540)});
  // The evaluation tab's four championship tabs.
  const QStringList tabs{"ChampionshipRankingView", "ChampionshipBracketView", "ChampionshipHistoryView",
                         "ChampionshipTrophiesView"};
  // Only the index reaches selectTab, so the order of the names must follow the screen's tabs, or
  // pictures are saved under the wrong name.
  for (int i = 0; i < tabs.size(); ++i)
    shots(QStringLiteral("EvaluationScreen-") + tabs[i], [&, i]() -> QWidget* {
      auto* s = new evaluation::EvaluationScreen(*c);
      s->rebuildNow();
      s->selectTab(i);
      return s;
    });
  const auto g = phase(0);
  shots(QStringLiteral("ResultScanImportScreen"), [&]() -> QWidget* {
    auto* s = new ResultScanImportScreen(*c, tid, {});
    s->addRow();
    // 13:1 is the score the first loop gave this match, whereas 12:10 in the next row has no side
    // at 13. The third row stays empty.
    s->setRow(0, {g[0].playerAId, 13, 1, g[0].playerBId, true});
    s->addRow();
    s->setRow(1, {g[1].playerAId, 12, 10, g[1].playerBId, true});
    s->addRow();
    return s;
  });
}

}  // namespace kx::test
