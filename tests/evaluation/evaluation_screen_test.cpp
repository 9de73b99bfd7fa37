// The standings and evaluation tab over a real database: tabs by tournament
// type, the narrow tab band, the ladder exports read back with the PDF
// tools, the ranking and the trophies.
#include <QLabel>
#include <QPromise>
#include <QTabBar>
#include <QToolButton>

#include "core/db/tables/tournaments.h"
#include "features/evaluation/evaluation_screen.h"
#include "features/evaluation/games_history_view.h"
#include "features/evaluation/ranking_view.h"
#include "shared/ladder/trophies_view.h"
#include "shared/ladder/pyramid_view.h"
#include "ladder/ladder_fixture.h"
#include "l10n/app_localizations.h"
#include "pdf/pdf_support.h"
#include "shared/pdf/pdf_export_service.h"
#include "shared/widgets/platform_layers.h"
#include "support/animation_clock.h"
#include "support/test_outputs.h"

namespace kx::test {
using namespace kx::evaluation;

namespace {
// A variant left out stays unset, which the fixed-teams case below relies on.
db::Tournament tournamentOf(int64_t type, std::optional<int64_t> variant = std::nullopt) {
  db::Tournament t;
  t.id = QStringLiteral("t1");
  t.name = QStringLiteral("T");
  t.type = type;
  t.variant = variant;
  return t;
}

QStringList views(const EvaluationLayout& l) {
  QStringList out;
  for (const auto& t : l.tabs) out << t.view;
  return out;
}
// Takes the German text straight from the label, so the expected lists do not depend on the
// installed language.
QStringList labels(const EvaluationLayout& l) {
  QStringList out;
  for (const auto& t : l.tabs) out << t.label->de;
  return out;
}
}  // namespace

TEST(EvaluationLayout, TabsAndPdfActionByTournamentType) {
  namespace T = db::TournamentType;
  // Also the tabs shown while the tournament is still loading and when there is none, so the tab
  // row has its four entries before a type is known.
  const QStringList ladder{"Pyramide", "Spielhistorie", "Rangliste", "Pokale"};
  struct Case {
    const char* label;
    std::optional<db::Tournament> active;
    bool known, canManage;
    // An empty views list means the views are not compared for that case, not that there are none.
    QStringList tabs, views;
    EvaluationPdf pdf;
  };
  // The two championship rows differ only in canManage: the tabs stay the same and only the PDF
  // menu depends on it. A bag tag tournament differs from a pyramid in its first tab alone.
  const std::vector<Case> cases{
      {"still loading", std::nullopt, false, false, ladder, {}, EvaluationPdf::none},
      {"no tournament", std::nullopt, true, false, ladder, {}, EvaluationPdf::none},
      {"pyramid",
       tournamentOf(T::pyramid),
       true,
       false,
       ladder,
       {"PyramidView", "GamesHistoryView", "RankingView", "TrophiesView"},
       EvaluationPdf::ladderMenu},
      {"bag tag",
       tournamentOf(T::bagTag),
       true,
       false,
       {"Tag-Rangliste", "Spielhistorie", "Rangliste", "Pokale"},
       {"BagtagLadderView", "GamesHistoryView", "RankingView", "TrophiesView"},
       EvaluationPdf::ladderMenu},
      {"championship, member",
       tournamentOf(T::championship),
       true,
       false,
       {"Gesamtplatzierung", "Baum", "Spielhistorie", "Pokale"},
       {"ChampionshipRankingView", "ChampionshipBracketView", "ChampionshipHistoryView", "ChampionshipTrophiesView"},
       EvaluationPdf::none},
      {"championship, director",
       tournamentOf(T::championship),
       true,
       true,
       {"Gesamtplatzierung", "Baum", "Spielhistorie", "Pokale"},
       {"ChampionshipRankingView", "ChampionshipBracketView", "ChampionshipHistoryView", "ChampionshipTrophiesView"},
       EvaluationPdf::championshipMenu},
      {"supermêlée",
       tournamentOf(T::mini, db::TournamentVariant::supermelee),
       true,
       true,
       {"Tabelle", "Spielhistorie", "Pokale"},
       {"TurnierPlayerStandingsView", "TurnierGamesView", "TurnierTrophiesView"},
       EvaluationPdf::teamButton},
      {"fixed teams, variant unset",
       tournamentOf(T::tournament),
       true,
       false,
       {"Tabelle", "Spielhistorie", "Pokale"},
       {"TurnierStandingsView", "TurnierGamesView", "TurnierTrophiesView"},
       EvaluationPdf::none},
  };
  for (const auto& k : cases) {
    const auto l = evaluationLayout(k.active, k.known, k.canManage);
    EXPECT_EQ(labels(l), k.tabs) << k.label;
    if (!k.views.isEmpty()) {
      EXPECT_EQ(views(l), k.views) << k.label;
    }
    EXPECT_EQ(l.pdf, k.pdf) << k.label;
  }
}

struct EvaluationScreenTest : LadderFixture {
  // The PDFs in the order they were delivered; the handler keeps them here in place of the normal
  // delivery.
  std::vector<PdfDelivery> documents;
  // Supplies the outcome of a delivery when set; left empty, each delivery succeeds. It is read at
  // the moment of delivery, so a test may set it after the screen is open.
  std::function<QFuture<void>()> deliveryResult;
  void SetUp() override {
    LadderFixture::SetUp();
    // The handler holds this fixture's pointer, so it must not stay installed beyond the test.
    PdfExportService::setDeliveryHandler([this](QWidget*, const PdfDelivery& d) {
      documents.push_back(d);
      if (deliveryResult) return deliveryResult();
      QPromise<void> p;
      p.start();
      // Finished before p goes out of scope, because a QPromise destroyed unfinished cancels its
      // future and the export would not see a success.
      p.finish();
      return p.future();
    });
  }
  void TearDown() override {
    // Removed before the base class tears down, so no late delivery reaches a fixture that is
    // going away.
    PdfExportService::setDeliveryHandler({});
    LadderFixture::TearDown();
  }
  // The default width lies well above the 520 pixels below which the tab bar moves.
  std::unique_ptr<EvaluationScreen> open(int width = 1100) {
    auto s = std::make_unique<EvaluationScreen>(*c);
    // The widget still gets its show event and its layout, but no window appears.
    s->setAttribute(Qt::WA_DontShowOnScreen);
    s->resize(width, 720);
    s->show();
    settle();
    // Rebuilds at once instead of waiting for a scheduled rebuild; the second settle lets work
    // started by the rebuild finish.
    s->rebuildNow();
    settle();
    return s;
  }
  QString text(const PdfDelivery& d) { return pdftest::checkedLayoutText(d.bytes, d.fileName); }
};

TEST_F(EvaluationScreenTest, WithoutTournamentFourTabsNoPdfAndTheLeaderboardStillOpens) {
  signIn(0, std::nullopt);
  auto s = open();
  EXPECT_EQ(s->tabLabels(), (QStringList{"Pyramide", "Spielhistorie", "Rangliste", "Pokale"}));
  EXPECT_EQ(s->pdfButton(), nullptr);
  auto* none = s->currentView()->findChild<QLabel*>(QStringLiteral("NoTournament"));
  // findChild looks only at descendants, so the case where the current view is the label itself
  // needs this second look.
  if (!none) none = qobject_cast<QLabel*>(s->currentView());
  ASSERT_NE(none, nullptr);
  EXPECT_EQ(none->text(), QStringLiteral("Kein Turnier vorhanden."));
  s->openLeaderboard();
  EXPECT_FALSE(pushed.empty());
}

TEST_F(EvaluationScreenTest, PyramidTabsBuildTheirViewsAndTheTabBarMovesUnderTheTitleBelow520) {
  makeLadder(6);
  signIn(0, QStringLiteral("p2"));
  auto s = open();
  EXPECT_EQ(s->pdfEntries(), (QStringList{"pyramid", "ranking", "trophies", "history"}));
  EXPECT_NE(qobject_cast<kx::PyramidView*>(s->tabView(0)), nullptr);
  EXPECT_NE(qobject_cast<GamesHistoryView*>(s->tabView(1)), nullptr);
  EXPECT_NE(qobject_cast<RankingView*>(s->tabView(2)), nullptr);
  EXPECT_NE(qobject_cast<TrophiesView*>(s->tabView(3)), nullptr);
  // At the default width of 1100 there is no band yet; the loop below then tries both sides of the
  // limit.
  EXPECT_EQ(s->tournamentBand(), nullptr);
  // 519 is the last narrow width and 520 the first wide one. Going from narrow to wide also shows
  // that the tab bar leaves the band again.
  for (int w : {519, 520}) {
    s->resize(w, 720);
    settle();
    // A band alone is not enough: the tab bar must really be its child.
    const bool banded = s->tournamentBand() && s->tabBar()->parentWidget() == s->tournamentBand();
    EXPECT_EQ(banded, w == 519) << w;
  }
}

TEST_F(EvaluationScreenTest, LadderExportsReadBackInRankingOrder) {
  makeLadder(4);
  signIn(0, QStringLiteral("p2"));
  // p1 loses both of its games and p2 wins both, yet the order expected below is Nr1 to Nr4: the
  // ranking does not follow the wins.
  insertGame(QStringLiteral("g1"), "p3", "p1", 13, 7, localAt(2026, 3, 2, 18));
  insertGame(QStringLiteral("g2"), "p4", "p2", 5, 13, localAt(2026, 3, 3, 18));
  insertGame(QStringLiteral("g3"), "p2", "p1", 13, 12, localAt(2026, 3, 4, 18));
  auto s = open();
  for (const QString v : {"pyramid", "ranking", "trophies", "history"}) {
    s->choosePdf(v);
    // The export finishes later, so the test waits for the delivery, for up to a minute.
    ASSERT_TRUE(waitUntil([&] { return !documents.empty(); }, 60000)) << v.toStdString();
    const QString t = text(documents.back());
    // Emptied after each export, or the next wait would end at once on the previous document.
    documents.clear();
    EXPECT_TRUE(t.contains(QStringLiteral("Frühjahrspyramide"))) << v.toStdString();
    if (v == QLatin1String("ranking")) {
      // The heading has a true minus sign, not a hyphen, so this also shows that the character
      // survives the way into the PDF and back.
      EXPECT_TRUE(t.contains(QStringLiteral("Pkt−"))) << t.toStdString();
      const int a = t.indexOf(QStringLiteral("Nr1")), b = t.indexOf(QStringLiteral("Nr2")),
                c3 = t.indexOf(QStringLiteral("Nr3")), d = t.indexOf(QStringLiteral("Nr4"));
      // indexOf gives -1 for a missing name. The check on a and the strict chain therefore also
      // prove that all four names are there: without Nr2, a < b would fail.
      EXPECT_TRUE(a >= 0 && a < b && b < c3 && c3 < d) << t.toStdString();
    }
  }
}

TEST_F(EvaluationScreenTest, AFailingServiceReportsTheExportFailure) {
  makeLadder(3);
  signIn(0, QStringLiteral("p2"));
  auto s = open();
  // Set once the screen is open and before the export starts, so just this delivery fails.
  deliveryResult = [] {
    QPromise<void> p;
    p.start();
    // The exception has to be stored before finish(), since a finished promise takes no further
    // result.
    p.setException(std::make_exception_ptr(std::runtime_error("Platte voll")));
    p.finish();
    return p.future();
  };
  s->choosePdf(QStringLiteral("pyramid"));
  ASSERT_TRUE(waitUntil([&] { return !snackText(s.get()).isEmpty(); }, 60000));
  // Only the start and the end of the message are fixed; the text between them is left open.
  EXPECT_TRUE(snackText(s.get()).startsWith(QStringLiteral("PDF-Export fehlgeschlagen: ")))
      << snackText(s.get()).toStdString();
  EXPECT_FALSE(snackText(s.get()).contains(QStringLiteral("Platte voll"))) << "the technical text stays in the log";
  EXPECT_TRUE(snackText(s.get()).endsWith(QStringLiteral("Die Einzelheiten stehen im Fehlerprotokoll.")));
}

TEST_F(EvaluationScreenTest, TrophiesWithoutGamesShowNoChampionAndTheHintLast) {
  makeLadder(4);
  signIn(0, QStringLiteral("p2"));
  // Built on its own, without the screen around it, so its cards can be read directly.
  TrophiesView view(*c, tournament);
  view.setAttribute(Qt::WA_DontShowOnScreen);
  view.resize(800, 600);
  view.show();
  settle();
  view.rebuildNow();
  const auto kinds = view.cardKinds();
  ASSERT_FALSE(kinds.isEmpty());
  EXPECT_FALSE(kinds.contains(QStringLiteral("ChampionCard")));
  EXPECT_EQ(kinds.back(), QStringLiteral("HintCard"));

  // With games the leader's card comes first and the first award card still enters at index 1.
  insertGame(QStringLiteral("g1"), "p1", "p2", 13, 7, localAt(2026, 3, 2, 18));
  insertGame(QStringLiteral("g2"), "p1", "p3", 13, 2, localAt(2026, 3, 3, 18));
  settle();
  // The same view is rebuilt after the games arrive, so the hint card has to disappear from an
  // existing list.
  view.rebuildNow();
  ASSERT_EQ(view.cardKinds().value(0), QStringLiteral("ChampionCard"));
  EXPECT_EQ(view.entryIndexes().at(0), 0);
  // How many awards two games bring is not fixed here, and at(1) on a shorter list would abort the
  // test run.
  if (view.entryIndexes().size() > 1) {
    EXPECT_EQ(view.entryIndexes().at(1), 1);
  }
  EXPECT_FALSE(view.cardKinds().contains(QStringLiteral("HintCard")));
  // Nothing is rebuilt between this line and the next, so the card's label must follow the new
  // language by itself.
  AppLocalizations::install(AppLocalizations::forLanguage(Language::fr));
  EXPECT_EQ(view.championCard()->label(), QStringLiteral("TÊTE DE FILE"));
  // The installed language holds for the whole process; left in place, later tests would meet
  // French where they expect German.
  AppLocalizations::uninstall();
}

TEST_F(EvaluationScreenTest, TrophiesWithoutParticipants) {
  makeLadder(2);
  // Removes only the participations, so the tournament is still there but nobody takes part.
  db().execute(QStringLiteral("DELETE FROM tournament_players"), {});
  TrophiesView view(*c, tournament);
  settle();
  view.rebuildNow();
  EXPECT_NE(view.findChild<QWidget*>(QStringLiteral("NoParticipants")), nullptr);
}

TEST_F(EvaluationScreenTest, RankingMarksEachColumnsBestAndOpensTheProfile) {
  makeLadder(3);
  signIn(0, QStringLiteral("p2"));
  insertGame(QStringLiteral("g1"), "p2", "p1", 13, 7, localAt(2026, 3, 2, 18));
  RankingView view(*c, tournament);
  view.setAttribute(Qt::WA_DontShowOnScreen);
  view.resize(1100, 600);
  view.show();
  settle();
  view.rebuildNow();
  ASSERT_NE(view.table(), nullptr);
  // Wins: p2 alone holds the most (row 2); p3 with no statistics counts 0 everywhere.
  EXPECT_TRUE(view.table()->item(1, 3)->data(Qt::UserRole).toBool());
  EXPECT_FALSE(view.table()->item(0, 3)->data(Qt::UserRole).toBool());
  // A player without games gets a written zero, not an empty cell.
  EXPECT_EQ(view.table()->item(2, 2)->text(), QStringLiteral("0"));
  EXPECT_EQ(view.table()->horizontalHeaderItem(6)->text(), QStringLiteral("Pkt−"));
  QString opened;
  // The route is replaced by one that only notes the player id, so opening a row can be checked
  // without a profile page.
  kx::ladderRoutes().playerDetail = [&](QWidget*, kx::Container&, const QString&, const QString& p) { opened = p; };
  view.openRow(1);
  EXPECT_EQ(opened, QStringLiteral("p2"));
}

TEST(RankingBest, BestValuesNeedADifference) {
  // The second argument says whether the highest value is best. Without values, or when all are
  // equal, there is no best; a best shared by some still counts, as 4 does in 1, 4, 4. With false
  // the lowest wins, so 0, 2, 5 gives 0.
  EXPECT_EQ(bestOf({}, true), std::nullopt);
  EXPECT_EQ(bestOf({3, 3, 3}, true), std::nullopt);
  EXPECT_EQ(bestOf({1, 4, 4}, true), 4);
  EXPECT_EQ(bestOf({0, 2, 5}, false), 0);
  EXPECT_FALSE(higherIsBetter(2));
  EXPECT_FALSE(higherIsBetter(4));
  EXPECT_TRUE(higherIsBetter(5));
}

TEST_F(EvaluationScreenTest, Screenshots) {
  makeLadder(10);
  signIn(0, QStringLiteral("p2"));
  insertGame(QStringLiteral("g1"), "p3", "p1", 13, 7, localAt(2026, 3, 2, 18));
  insertGame(QStringLiteral("g2"), "p4", "p2", 5, 13, localAt(2026, 3, 3, 18));
  insertGame(QStringLiteral("g3"), "p2", "p1", 13, 12, localAt(2026, 3, 4, 18));
  // Keeps movement out of the pictures. The setting holds for the whole process and is switched
  // back at the end.
  MotionPreference::setReducedMotion(true);
  for (int tab = 0; tab < 4; ++tab) {
    // The order must match the tab indexes, because the loop uses the same number for the tab and
    // the picture's name.
    const QString names[] = {QStringLiteral("EvaluationScreen"), QStringLiteral("GamesHistoryView"),
                             QStringLiteral("RankingView"), QStringLiteral("TrophiesView")};
    // After the cross-fades and the cards' staggered entry.
    for (bool dark : {false, true}) {
      // Applied before the screen is built, so its widgets are created under the right theme.
      applyAppTheme(buildAppTheme(dark ? Brightness::dark : Brightness::light, UiPlatform::material));
      for (QSize size : {QSize(1100, 720), QSize(800, 540)}) {
        // Each size gets a fresh screen, so nothing carries over from the picture before. Four
        // tabs, two themes and two sizes make 16 pictures.
        EvaluationScreen s(*c);
        s.setAttribute(Qt::WA_DontShowOnScreen);
        s.resize(size);
        s.show();
        settle();
        s.selectTab(tab);
        test::settleAnimations();
        testing::saveScreenshot(&s, names[tab], dark);
      }
    }
    // Back to light after each tab, so whatever runs next does not start in the dark theme.
    applyAppTheme(buildAppTheme(Brightness::light, UiPlatform::material));
  }
  MotionPreference::setReducedMotion(false);
}

}  // namespace kx::test
