// Championship ranking, groups, rounds, bracket tree and summary documents.
#include <gtest/gtest.h>

#include "core/pdf/pdf_doc_support.h"
#include "core/pdf/pdf_documents.h"
#include "l10n/texts/pdf_texts.h"
#include "pdf/pdf_support.h"

namespace kx::pdftest {
namespace {

using ChampionshipDocsTest = FixedDay;

// Builds a knockout tie for the rounds and bracket tests. `winner` is the index of the winning
// side, 1 for player B as the "★ Dora" card below shows, and nullopt while the tie is open. The
// aggregates are stored in A, B order whoever won.
PdfKnockoutTie tie(const QString& a, const QString& b, std::optional<int> winner, int aggA = 0, int aggB = 0,
                   bool withScores = true) {
  PdfKnockoutTie t;
  t.playerA = {a, std::nullopt};
  t.playerB = {b, std::nullopt};
  t.winner = winner;
  t.aggregateA = aggA;
  t.aggregateB = aggB;
  if (withScores) {
    t.legs.push_back({QStringLiteral("Hinspiel"), 13, 7});
    // A leg without scores, next to the 13:7 one, lets a single tie cover both ways a leg is
    // printed: "13 : 7" and "– : –".
    t.legs.push_back({QStringLiteral("Rückspiel"), std::nullopt, std::nullopt});
  }
  return t;
}

TEST_F(ChampionshipDocsTest, RankingCardsWithMedalsForTheFirstThree) {
  // Arguments are built afresh for each language, because the delivery labels, the locale and the
  // document labels all have to come from the same one. The trace names the language in a failure
  // message.
  for (Language lang : languages()) {
    SCOPED_TRACE(langCode(lang));
    PdfChampionshipRankingArgs a;
    a.delivery = PdfDeliveryLabels::standard(lang);
    a.locale = QString::fromLatin1(langCode(lang));
    a.tournament = tournament();
    a.labels = PdfChampionshipLabels::forLanguage(lang);
    // Five rows put two cards beyond the medals. Wins run from 5 down to 1 while the other figures
    // stay equal, so the first row gives the German line "Siege 5 · Punkte 52 · 52:41". Only that
    // row has a photo; the others must do without one.
    for (int i = 1; i <= 5; ++i)
      a.rows.push_back({QStringLiteral("Spieler %1").arg(i), 6 - i, 52, 41, i == 1 ? PdfPhoto(photo()) : std::nullopt});
    const PdfDocument doc = PdfDocuments::championshipRanking(a);
    EXPECT_EQ(doc.fileName, QStringLiteral("Sommer Cup-") + inLang(lang, "Platzierung", "Placings", "Classement") +
                                QStringLiteral("-2025-05-03.pdf"));
    const PdfFacts f =
        checkPdf(doc, QStringLiteral("exportChampionshipRanking-%1-%2").arg(langCode(lang), doc.fileName));
    EXPECT_EQ(f.pages, 1);
    // Three stars for five rows: ranks 4 and 5 get none.
    EXPECT_EQ(doc.report.withText(QStringLiteral("★")).size(), 3u);
    EXPECT_EQ(doc.report.withTag(QStringLiteral("avatar-gold")).size(), 1u);
    if (lang == Language::de) {
      EXPECT_TRUE(doc.report.texts().contains(QStringLiteral("Siege 5   ·   Punkte 52   ·   52:41")));
      const QImage page = firstPage(doc.bytes);
      const auto first = doc.report.withTag(QStringLiteral("ranking-card-1"));
      const auto fourth = doc.report.withTag(QStringLiteral("ranking-card-4"));
      // The two lists are indexed below, so a missing card has to end the test here.
      ASSERT_EQ(first.size(), 1u);
      ASSERT_EQ(fourth.size(), 1u);
      // Gold tinted at 0.16 over white; the fourth card has no fill.
      const QColor gold = colorAt(page, first[0]->rect, {0.6, 0.2});
      // A channel c at 0.16 over white becomes 255 - 0.16 × (255 - c). Red stays at 255 only if
      // the gold's red is full; green 246 corresponds to a gold green near 199, blue 226 to a blue
      // near 74. The tolerances take up the rounding.
      EXPECT_NEAR(gold.red(), 255, 2);
      EXPECT_NEAR(gold.green(), 246, 2);
      EXPECT_NEAR(gold.blue(), 226, 3);
      EXPECT_EQ(colorAt(page, fourth[0]->rect, {0.6, 0.2}), QColor(Qt::white));
      keepFirstPage(doc, QStringLiteral("exportChampionshipRanking-de"));
    }
  }
}

TEST_F(ChampionshipDocsTest, GroupsShowStandingsAndPairings) {
  for (Language lang : languages()) {
    SCOPED_TRACE(langCode(lang));
    PdfChampionshipGroupsArgs a;
    a.delivery = PdfDeliveryLabels::standard(lang);
    a.locale = QString::fromLatin1(langCode(lang));
    a.tournament = tournament();
    a.labels = PdfChampionshipLabels::forLanguage(lang);
    a.groups.push_back({QStringLiteral("Gruppe 3"),
                        {{QStringLiteral("Anna"), 2, 1, -12, 40}, {QStringLiteral("Ben"), 2, 1, 12, 52}},
                        {{QStringLiteral("Anna"), QStringLiteral("Ben"), QStringLiteral("7:13")},
                         {QStringLiteral("Ben"), QStringLiteral("Cleo"), QStringLiteral("—")}}});
    // No standings and no pairings. The table count of 4 below is two tables for each of the two
    // groups, so it holds only if this group's tables are drawn without rows too.
    a.groups.push_back({QStringLiteral("Gruppe 4"), {}, {}});
    const PdfDocument doc = PdfDocuments::championshipGroups(a);
    EXPECT_EQ(doc.fileName, QStringLiteral("Sommer Cup-") +
                                inLang(lang, "Gruppenspiele", "Group games", "Matchs de poule") +
                                QStringLiteral("-2025-05-03.pdf"));
    const PdfFacts f =
        checkPdf(doc, QStringLiteral("exportChampionshipGroups-%1-%2").arg(langCode(lang), doc.fileName));
    // The order also fixes the layout inside a group: the standings, with their signed difference,
    // come before the pairings, and a group is finished before the next begins. The dash is the
    // second pairing's result, passed in as text.
    EXPECT_TRUE(inOrder(f.text, {QStringLiteral("Gruppe 3"), QStringLiteral("-12"), QStringLiteral("7:13"),
                                 QStringLiteral("—"), QStringLiteral("Gruppe 4")}));
    // The points-for column is headed as the group table on the screen heads it.
    const QStringList texts = doc.report.texts();
    EXPECT_TRUE(texts.contains(inLang(lang, "Pkt+", "Pts+", "Pts+")));
    // `contains` on a string list compares whole entries, so this rules out the general points
    // label as a text of its own, not as part of a longer one.
    EXPECT_FALSE(texts.contains(a.labels.pointsLabel));
    // An empty group still shows both header rows.
    EXPECT_EQ(std::count_if(doc.report.boxes.begin(), doc.report.boxes.end(),
                            [](const auto& b) { return b.kind == QLatin1String("table"); }),
              4);
    if (lang == Language::de) keepFirstPage(doc, QStringLiteral("exportChampionshipGroups-de"));
  }
}

TEST_F(ChampionshipDocsTest, RoundsShowTieCardsAndTheAggregateOnlyWhenDecided) {
  for (Language lang : languages()) {
    SCOPED_TRACE(langCode(lang));
    PdfChampionshipRoundsArgs a;
    a.delivery = PdfDeliveryLabels::standard(lang);
    a.locale = QString::fromLatin1(langCode(lang));
    a.tournament = tournament();
    a.title = QStringLiteral("Viertelfinale");
    a.aggregateLabel = texts::pdf::aggregate.in(lang);
    // One open tie and one won by Dora, both with the same legs, so any difference between the two
    // cards comes from the winner and the aggregate.
    a.rounds.push_back({QStringLiteral("Viertelfinale"),
                        {tie(QStringLiteral("Anna"), QStringLiteral("Ben"), std::nullopt),
                         tie(QStringLiteral("Cleo"), QStringLiteral("Dora"), 1, 20, 26)}});
    // A round without ties keeps its heading here, whereas the bracket tree drops such a round.
    a.rounds.push_back({QStringLiteral("Halbfinale"), {}});
    const PdfDocument doc = PdfDocuments::championshipRounds(a);
    // The title goes into the file name as given, so the name is the same in all languages.
    EXPECT_EQ(doc.fileName, QStringLiteral("Sommer Cup-Viertelfinale-2025-05-03.pdf"));
    const PdfFacts f =
        checkPdf(doc, QStringLiteral("exportChampionshipRounds-%1-%2").arg(langCode(lang), doc.fileName));
    EXPECT_EQ(doc.report.withTag(QStringLiteral("tie-open")).size(), 1u);
    EXPECT_EQ(doc.report.withTag(QStringLiteral("tie-decided")).size(), 1u);
    // One strip for two ties: the open tie's aggregate of 0:0 must not be printed.
    EXPECT_EQ(doc.report.withTag(QStringLiteral("aggregate-strip")).size(), 1u);
    const QStringList texts = doc.report.texts();
    EXPECT_TRUE(texts.contains(QStringLiteral("★ Dora")));
    // The winner's score comes first. The tie holds 20 for Cleo and 26 for Dora, which has to be
    // turned round to 26:20.
    EXPECT_TRUE(texts.contains(a.aggregateLabel + QStringLiteral(": Dora  26:20")));
    EXPECT_TRUE(texts.contains(QStringLiteral("– : –")));
    EXPECT_TRUE(texts.contains(QStringLiteral("13 : 7")));
    EXPECT_TRUE(inOrder(f.text, {QStringLiteral("Viertelfinale"), QStringLiteral("Halbfinale")}));
    if (lang == Language::de) {
      const QImage page = firstPage(doc.bytes);
      const auto decided = doc.report.withTag(QStringLiteral("tie-decided"));
      EXPECT_EQ(colorAt(page, decided[0]->rect, {0.5, 0.04}), QColor(0xE8, 0xF5, 0xE9));
      const auto open = doc.report.withTag(QStringLiteral("tie-open"));
      EXPECT_EQ(colorAt(page, open[0]->rect, {0.5, 0.04}), QColor(0xF5, 0xF5, 0xF5));
      keepFirstPage(doc, QStringLiteral("exportChampionshipRounds-de"));
    }
  }
}

TEST_F(ChampionshipDocsTest, BracketTreeGeometry) {
  // The list gives the number of ties in each round, one column per round. Four columns of 198.47
  // span about 794; a card takes 0.74 of its column, 146.87, leaving 51.6 for the gap to the next.
  const BracketGeometry four = BracketGeometry::of({8, 4, 2, 1});
  EXPECT_NEAR(four.colW, 198.47, 0.01);
  EXPECT_NEAR(four.cardW, 146.87, 0.01);
  EXPECT_NEAR(four.cardH, 36.83, 0.01);
  const BracketGeometry final = BracketGeometry::of({1});
  // A lone final does not grow to fill the page: its card is 220 by 56, whole numbers, hence the
  // tight tolerance.
  EXPECT_NEAR(final.cardW, 220, 1e-9);
  EXPECT_NEAR(final.cardH, 56, 1e-9);
  // The top 16 are kept free and the card is centred in what remains: a height of 516 would put
  // its centre at 16 + 250 = 266.
  EXPECT_NEAR(final.centerY(0, 0), 16 + (final.height - 16) / 2, 1e-9);

  for (Language lang : languages()) {
    SCOPED_TRACE(langCode(lang));
    PdfChampionshipBracketTreeArgs a;
    a.delivery = PdfDeliveryLabels::standard(lang);
    a.locale = QString::fromLatin1(langCode(lang));
    a.tournament = tournament();
    a.title = texts::pdf::bracketTitle.in(lang);
    for (int n : {8, 4, 2, 1}) {
      PdfKnockoutRound r{QStringLiteral("Runde %1").arg(n), {}};
      // The first tie of every round has an empty player B, which must print as "—". Odd ties are
      // won by player A with 26:14, even ones are open, and none has legs.
      for (int j = 0; j < n; ++j)
        r.ties.push_back(tie(QStringLiteral("A%1-%2").arg(n).arg(j), j == 0 ? QString() : QStringLiteral("B%1").arg(j),
                             j % 2 ? std::optional<int>(0) : std::nullopt, 26, 14, false));
      a.rounds.push_back(r);
    }
    // Counted as a fifth column, this round would narrow the columns to about 159, and the card
    // width and column distance checked below would fail.
    a.rounds.push_back({QStringLiteral("leer"), {}});
    const PdfDocument doc = PdfDocuments::championshipBracketTree(a);
    const PdfFacts f =
        checkPdf(doc, QStringLiteral("exportChampionshipBracketTree-%1-%2").arg(langCode(lang), doc.fileName));
    EXPECT_EQ(f.pages, 1);
    EXPECT_TRUE(f.landscape);
    const auto cards = doc.report.withTag(QStringLiteral("tree-card"));
    // 8 + 4 + 2 + 1 ties. Cards are reported round by round, so index 8 is the first card of the
    // second column, and its distance from card 0 is one column width.
    ASSERT_EQ(cards.size(), 15u);
    for (const auto* c : cards) {
      EXPECT_NEAR(c->rect.width(), 146.87, 0.01);
      EXPECT_NEAR(c->rect.height(), 36.83, 0.01);
    }
    // Columns close up: the empty round is left out; a nameless player shows "—".
    EXPECT_NEAR(cards[8]->rect.left() - cards[0]->rect.left(), 198.47, 0.01);
    EXPECT_FALSE(doc.report.texts().contains(QStringLiteral("leer")));
    EXPECT_TRUE(doc.report.texts().contains(QStringLiteral("—")));
    if (lang == Language::de) keepFirstPage(doc, QStringLiteral("exportChampionshipBracketTree-de"));
  }
  // Checks that the drawn card, not just the computed geometry, has the size of a lone final. One
  // language is enough for a size.
  PdfChampionshipBracketTreeArgs finalOnly;
  finalOnly.locale = QStringLiteral("de");
  finalOnly.tournament = tournament();
  finalOnly.title = QStringLiteral("Baum");
  finalOnly.rounds.push_back({QStringLiteral("Finale"), {tie(QStringLiteral("A"), QStringLiteral("B"), 1, 10, 26)}});
  const PdfDocument doc = PdfDocuments::championshipBracketTree(finalOnly);
  const auto cards = doc.report.withTag(QStringLiteral("tree-card"));
  ASSERT_EQ(cards.size(), 1u);
  EXPECT_NEAR(cards[0]->rect.width(), 220, 0.01);
  EXPECT_NEAR(cards[0]->rect.height(), 56, 0.01);
}

TEST_F(ChampionshipDocsTest, SummaryAwardsThenStatistics) {
  for (Language lang : languages()) {
    SCOPED_TRACE(langCode(lang));
    PdfChampionshipSummaryArgs a;
    a.delivery = PdfDeliveryLabels::standard(lang);
    a.locale = QString::fromLatin1(langCode(lang));
    a.tournament = tournament();
    a.title = texts::pdf::summaryTitle.in(lang);
    a.awardsHeading = texts::pdf::awardsHeading.in(lang);
    a.statisticsHeading = texts::pdf::statisticsHeading.in(lang);
    a.awards = {{QStringLiteral("Meiste Siege"), QStringLiteral("Anna"), QStringLiteral("7"), photo()}};
    a.stats = {{QStringLiteral("Spiele gesamt"), QStringLiteral("12")},
               {QStringLiteral("Gruppensieger"),
                QStringLiteral("Anna, Ben, Cleo, Dora, Emil, Frieda, Gustav, Hanna, Ida, Jakob, Karl, Lena, Max")}};
    const PdfDocument doc = PdfDocuments::championshipSummary(a);
    EXPECT_EQ(doc.fileName, QStringLiteral("Sommer Cup-") + inLang(lang, "Zusammenfassung", "Summary", "Résumé") +
                                QStringLiteral("-2025-05-03.pdf"));
    const PdfFacts f =
        checkPdf(doc, QStringLiteral("exportChampionshipSummary-%1-%2").arg(langCode(lang), doc.fileName));
    // The award's value was passed as "7"; the document adds the star itself. Using the headings
    // from the arguments keeps the check the same for every language.
    EXPECT_TRUE(inOrder(f.text, {a.awardsHeading, QStringLiteral("Meiste Siege"), QStringLiteral("★ 7"),
                                 a.statisticsHeading, QStringLiteral("Spiele gesamt")}));
    if (lang == Language::de) keepFirstPage(doc, QStringLiteral("exportChampionshipSummary-de"));
  }
}

}  // namespace
}  // namespace kx::pdftest
