// The championship in the evaluation tab and on the projector: its four tabs,
// the trophies with the champion of a decided final, the projector's text size
// and the two exports of the tab read back with the PDF tools.
#include <QLabel>
#include <QPromise>

#include "champ_fixture.h"
#include "features/championship/championship_bracket_view.h"
#include "features/championship/history_view.h"
#include "features/championship/presentation_screen.h"
#include "features/championship/ranking_view.h"
#include "features/championship/trophies_view.h"
#include "features/evaluation/evaluation_screen.h"
#include "pdf/pdf_support.h"
#include "shared/pdf/pdf_export_service.h"
#include "shared/style/theme_scope.h"
#include "shared/widgets/presentation_scaffold.h"

namespace kx::test {
using namespace kx::championship;

struct EvaluationTabsTest : ChampFixture {
  std::vector<PdfDelivery> documents;
  void SetUp() override {
    ChampFixture::SetUp();
    PdfExportService::setDeliveryHandler([this](QWidget*, const PdfDelivery& d) {
      documents.push_back(d);
      QPromise<void> p;
      p.start();
      p.finish();
      return p.future();
    });
  }
  void TearDown() override {
    PdfExportService::setDeliveryHandler({});
    ChampFixture::TearDown();
  }
  std::unique_ptr<evaluation::EvaluationScreen> open() {
    auto s = show(std::make_unique<evaluation::EvaluationScreen>(*c));
    s->rebuildNow();
    settle();
    return s;
  }
  // Knock-out stages to the decided final (side A wins every leg).
  void playToTheFinal() {
    decide(0);
    for (int64_t p : {2, 3, 4}) {
      champ().advanceToNextRound(tid);
      settle();
      decide(p, 6);
      if (p == 4) decide(5, 3);
    }
  }
  QString text(const PdfDelivery& d) { return pdftest::checkedLayoutText(d.bytes, d.fileName); }
};

TEST_F(EvaluationTabsTest, TabsShowTheChampionshipViewsAndTheTrophiesCrownTheFinalsWinner) {
  makeChampionship(12);
  signIn(1);
  auto s = open();
  EXPECT_EQ(s->tabLabels(), (QStringList{"Gesamtplatzierung", "Baum", "Spielhistorie", "Pokale"}));
  EXPECT_NE(qobject_cast<ChampionshipRankingView*>(s->tabView(0)), nullptr);
  EXPECT_NE(qobject_cast<ChampionshipBracketView*>(s->tabView(1)), nullptr);
  EXPECT_NE(qobject_cast<ChampionshipHistoryView*>(s->tabView(2)), nullptr);
  auto* trophies = qobject_cast<ChampionshipTrophiesView*>(s->tabView(3));
  ASSERT_NE(trophies, nullptr);
  // Nothing decided: no champion, the hint closes the list.
  ASSERT_FALSE(trophies->cardKinds().isEmpty());
  EXPECT_EQ(trophies->cardKinds().back(), QStringLiteral("HintCard"));
  EXPECT_EQ(trophies->championCard(), nullptr);
  // A decided group match is no final: awards appear, still no champion, no hint.
  champ().recordMatchResult(std::nullopt, phase(0)[0].id, 13, 0);
  settle();
  EXPECT_FALSE(trophies->cardKinds().contains(QStringLiteral("HintCard")));
  EXPECT_EQ(trophies->championCard(), nullptr);
  playToTheFinal();
  trophies->rebuildNow();
  const QStringList kinds = trophies->cardKinds();
  ASSERT_FALSE(kinds.isEmpty());
  EXPECT_EQ(kinds.front(), QStringLiteral("ChampionCard"));
  EXPECT_EQ(kinds.count(QStringLiteral("ChampionCard")), 1);
  EXPECT_EQ(trophies->entryIndexes().front(), 0);
  ASSERT_NE(trophies->championCard(), nullptr);
  EXPECT_EQ(trophies->championCard()->champion().id, *phase(4).front().winnerId);
  EXPECT_EQ(trophies->championCard()->label(), QStringLiteral("TURNIERSIEGER"));  // not the pyramid's front-runner
  // The presentation's third page is the same view.
  ChampionshipPresentationScreen presentation(*c, tid, false, {});
  const auto pages = presentation.findChildren<ChampionshipTrophiesView*>();
  EXPECT_EQ(pages.size(), 1);
  EXPECT_TRUE(ErrorLog::instance().entries().empty());
}

// On the projector the pages keep the frame's text size (1.2 times at the
// default font scale) when a result rebuilds them; the tab keeps the app's.
TEST_F(EvaluationTabsTest, ProjectorPagesKeepTheFrameTextSizeWhenAResultArrives) {
  makeChampionship(12);
  signIn(1);
  const AppThemeData base = buildAppTheme(Brightness::light, UiPlatform::material);
  applyScaledAppTheme(base, 1.0);
  const auto groups = phase(0);
  champ().recordMatchResult(std::nullopt, groups[0].id, 13, 4);
  settle();
  auto s = show(std::make_unique<ChampionshipPresentationScreen>(*c, tid, false, std::function<void()>{}),
                QSize(1920, 1080));
  settle();
  auto* frame = s->scaffold();
  ASSERT_NE(frame, nullptr);
  auto px = [](double size, double scale) { return int(std::lround(size * scale)); };
  // the frame's scale, grown with a board larger than 1280x800
  const double scale = 1.2 * presentationSizeFactor(frame->size());
  const int name = px(base.text.titleMedium.size, scale), header = px(base.text.labelSmall.size, scale);
  auto expectFrameSize = [&](const char* when) {
    const auto names = frame->page(QStringLiteral("ranking"))->findChildren<QLabel*>(QStringLiteral("rankName"));
    ASSERT_FALSE(names.isEmpty()) << when;
    for (auto* n : names) EXPECT_EQ(n->font().pixelSize(), name) << when << " " << n->text().toStdString();
    frame->runAction(QStringLiteral("show:history"));
    settle();
    const auto heads = frame->page(QStringLiteral("history"))->findChildren<QLabel*>(QStringLiteral("historyHeader"));
    ASSERT_FALSE(heads.isEmpty()) << when;
    for (auto* h : heads) EXPECT_EQ(h->font().pixelSize(), header) << when;
  };
  expectFrameSize("first build");
  champ().recordMatchResult(std::nullopt, groups[1].id, 13, 7);
  settle();
  ASSERT_EQ(s->scaffold(), frame) << "the frame stands while the pages rebuild";
  expectFrameSize("after a new result");
  auto tab = show(std::make_unique<ChampionshipRankingView>(*c, tid));
  const auto outside = tab->findChildren<QLabel*>(QStringLiteral("rankName"));
  ASSERT_FALSE(outside.isEmpty());
  EXPECT_EQ(outside.front()->font().pixelSize(), px(base.text.titleMedium.size, 1.0)) << "outside the frame";
  EXPECT_TRUE(ErrorLog::instance().entries().empty());
}

// One group match decided: its winner heads the ranking, and the group heads
// behind him, who have not played yet, win no silver or bronze.
TEST_F(EvaluationTabsTest, MedalsGoOnlyToPlayersWithADecidedMatch) {
  makeChampionship(12);
  const auto groups = phase(0);
  champ().recordMatchResult(std::nullopt, groups[0].id, 13, 4);
  settle();
  auto v = show(std::make_unique<ChampionshipRankingView>(*c, tid));
  settle();
  const auto records = overallRecords(matches());
  const auto order = rankingOrder(matches(), tp().championshipStandingsProvider(tid)->value().dataOr({}));
  ASSERT_EQ(order.size(), 12);
  for (auto* card : v->findChildren<QWidget*>(QStringLiteral("rankCard"))) {
    const int place = card->property("place").toInt();
    const bool played = records.contains(order[place - 1]);
    EXPECT_EQ(card->property("medal").toBool(), place <= 3 && played) << "place " << place;
  }
  ASSERT_FALSE(records.contains(order[2])) << "the fixture must put one who has not played on third place";
}

TEST_F(EvaluationTabsTest, NoParticipantsShowTheEmptyState) {
  auto v = show(std::make_unique<ChampionshipTrophiesView>(*c, QStringLiteral("no-such-tournament")));
  v->rebuildNow();
  EXPECT_TRUE(v->cardKinds().isEmpty());
  EXPECT_NE(v->findChild<QWidget*>(QStringLiteral("NoParticipants")), nullptr);
}

TEST_F(EvaluationTabsTest, RankingAndGroupExportsOfASeededChampionship) {
  makeChampionship(12);
  signIn(1);
  // Every group match but one decided: its pairing prints "—".
  const auto groups = phase(0);
  for (size_t i = 1; i < groups.size(); ++i) champ().recordMatchResult(std::nullopt, groups[i].id, 13, int(i % 12));
  settle();
  auto s = open();
  EXPECT_EQ(s->pdfEntries(), (QStringList{"ranking", "groups", "bracket"}));
  s->choosePdf(QStringLiteral("groups"));
  ASSERT_TRUE(test::waitUntil([&] { return !documents.empty(); }, 60000));
  const QString g = text(documents.back());
  documents.clear();
  for (const char* title : {"Gruppe 1", "Gruppe 2", "Gruppe 3"})
    EXPECT_TRUE(g.contains(QString::fromUtf8(title))) << title;
  EXPECT_TRUE(g.contains(QStringLiteral("—"))) << g.toStdString();
  EXPECT_TRUE(g.contains(QStringLiteral("Vereinsmeisterschaft")));

  s->choosePdf(QStringLiteral("ranking"));
  ASSERT_TRUE(test::waitUntil([&] { return !documents.empty(); }, 60000));
  const QString r = text(documents.back());
  // The players in the order the ranking tab shows, under their participant names.
  const auto order = rankingOrder(matches(), tp().championshipStandingsProvider(tid)->value().dataOr({}));
  const auto names = tp().championshipPlayerNamesProvider(tid)->value().dataOr({});
  ASSERT_EQ(order.size(), 12);
  int last = -1;
  for (const auto& id : order) {
    const int at = r.indexOf(names.value(id));
    EXPECT_GT(at, last) << names.value(id).toStdString() << "\n" << r.toStdString();
    last = at;
  }
  EXPECT_TRUE(ErrorLog::instance().entries().empty());
}

}  // namespace kx::test
