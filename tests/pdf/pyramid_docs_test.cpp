// Ranking, pyramid, trophies and game history of a pyramid ladder.
#include <gtest/gtest.h>

#include "core/pdf/pdf_documents.h"
#include "pdf/pdf_support.h"

namespace kx::pdftest {
namespace {

using PyramidDocsTest = FixedDay;

// Fills a pyramid from the top, row r holding r places, until n players are placed; both loops
// test pos, so the last row may stay short. ladder(8) gives rows of 1, 2 and 3 players and a
// fourth with players 7 and 8. The names start with Vor and Nach, so each player's initials are
// VN.
std::vector<TournamentWithPlayer> ladder(int n) {
  std::vector<TournamentWithPlayer> out;
  int pos = 1;
  for (int row = 1; pos <= n; ++row)
    for (int slot = 1; slot <= row && pos <= n; ++slot, ++pos)
      out.push_back(participant(
          player(QStringLiteral("p%1").arg(pos), QStringLiteral("Vor%1").arg(pos), QStringLiteral("Nach%1").arg(pos)),
          pos, row, slot));
  return out;
}

TEST_F(PyramidDocsTest, RankingListsEveryParticipantWithStatistics) {
  for (Language lang : languages()) {
    SCOPED_TRACE(langCode(lang));
    PdfRankingArgs a;
    a.delivery = PdfDeliveryLabels::standard(lang);
    a.locale = QString::fromLatin1(langCode(lang));
    a.tournament = tournament();
    a.labels = PdfExportLabels::forLanguage(lang);
    // The participants come in the order 2, 1, so the expected table order needs a sort by
    // position. Just Anton has statistics.
    a.participants = {participant(player(QStringLiteral("b"), QStringLiteral("Berta"), QStringLiteral("Zander")), 2),
                      participant(player(QStringLiteral("a"), QStringLiteral("Anton"), QStringLiteral("Meier")), 1)};
    a.stats.entries.push_back({QStringLiteral("a"), PlayerStats{QStringLiteral("a"), 4, 3, 1, 52, 41}});
    const PdfDocument doc = PdfDocuments::ranking(a);
    EXPECT_EQ(doc.fileName, QStringLiteral("Sommer Cup-") + inLang(lang, "Rangliste", "Ranking", "Classement") +
                                QStringLiteral("-2025-05-03.pdf"));
    const PdfFacts f = checkPdf(doc, QStringLiteral("exportRanking-%1-%2").arg(langCode(lang), doc.fileName));
    EXPECT_EQ(f.pages, 1);
    EXPECT_FALSE(f.landscape);
    const QStringList texts = doc.report.texts();
    // Sorted by position; a player without statistics shows six zeros.
    const int meier = int(texts.indexOf(QStringLiteral("Meier, Anton")));
    const int zander = int(texts.indexOf(QStringLiteral("Zander, Berta")));
    // indexOf gives -1 for a missing name, and the slices below would then read the wrong cells.
    ASSERT_GE(meier, 0);
    ASSERT_GT(zander, meier);
    // The first five cells are the stored numbers; the sixth is the difference of the last two, 52
    // - 41 = 11.
    EXPECT_EQ(texts.mid(meier + 1, 6), (QStringList{"4", "3", "1", "52", "41", "11"}));
    EXPECT_EQ(texts.mid(zander + 1, 6), (QStringList{"0", "0", "0", "0", "0", "0"}));
    // The minus is U+2212 and not a hyphen. It is looked up in the layout report and again in the
    // text read back from the PDF, which shows that the glyph maps to the right character.
    EXPECT_TRUE(texts.contains(lang == Language::de ? QStringLiteral("Pkt−") : QStringLiteral("Pts−")));
    EXPECT_TRUE(textHas(f, lang == Language::de ? QStringLiteral("Pkt−") : QStringLiteral("Pts−")));
    if (lang == Language::de) {
      EXPECT_TRUE(
          inOrder(f.text, {QStringLiteral("Rangliste — Sommer Cup"), QStringLiteral("3. Mai 2025"),
                           QStringLiteral("Pos."), QStringLiteral("Meier, Anton"), QStringLiteral("Zander, Berta")}));
      keepFirstPage(doc, QStringLiteral("exportRanking-de"));
    }
  }
}

TEST_F(PyramidDocsTest, PyramidRowsWithEmptyPlacesAndTheGoldLeader) {
  for (Language lang : languages()) {
    SCOPED_TRACE(langCode(lang));
    PdfPyramidArgs a;
    a.delivery = PdfDeliveryLabels::standard(lang);
    a.locale = QString::fromLatin1(langCode(lang));
    a.tournament = tournament();
    a.labels = PdfExportLabels::forLanguage(lang);
    // Rows 1-3 full, row 4 with two players: 8 players.
    a.participants = ladder(8);
    // Player 2 gets a real picture and player 3 bytes that can't be decoded, which must not stop
    // the export.
    PdfPhotoMap photos;
    photos.insert(QStringLiteral("p2"), photo());
    photos.insert(QStringLiteral("p3"), QByteArray("not an image"));
    const PdfDocument doc = PdfDocuments::pyramid(a, photos);
    const PdfFacts f = checkPdf(doc, QStringLiteral("exportPyramid-%1-%2").arg(langCode(lang), doc.fileName));
    EXPECT_EQ(f.pages, 1);
    EXPECT_EQ(doc.report.withTag(QStringLiteral("pyramid-row")).size(), 4u);
    // Row 4 has four places and two players, so two stay empty. The leader has a tag of its own,
    // which leaves 8 - 1 = 7 ordinary slots.
    EXPECT_EQ(doc.report.withTag(QStringLiteral("slot-empty")).size(), 2u);
    EXPECT_EQ(doc.report.withTag(QStringLiteral("slot-leader")).size(), 1u);
    EXPECT_EQ(doc.report.withTag(QStringLiteral("slot")).size(), 7u);
    EXPECT_EQ(doc.report.withText(QStringLiteral("★")).size(), 1u);
    // The photo that is no image leaves its player with initials.
    EXPECT_EQ(doc.report.withText(QStringLiteral("VN")).size(), 7u);
    for (const auto* b : doc.report.withTag(QStringLiteral("slot"))) EXPECT_NEAR(b->rect.width(), 110, 0.01);
    if (lang == Language::de) {
      const QImage page = firstPage(doc.bytes);
      const auto leader = doc.report.withTag(QStringLiteral("slot-leader"));
      // The point a tenth across and nine tenths down the card shows its fill, where the default
      // centre could land on what is drawn inside.
      EXPECT_EQ(colorAt(page, leader[0]->rect, {0.1, 0.9}), QColor(0xFF, 0xF8, 0xE1));
      const auto other = doc.report.withTag(QStringLiteral("slot"));
      EXPECT_EQ(colorAt(page, other[0]->rect, {0.1, 0.9}), QColor(0xE8, 0xF5, 0xE9));
      keepFirstPage(doc, QStringLiteral("exportPyramid-de"));
    }
  }
}

TEST_F(PyramidDocsTest, BigPyramidsShrinkToOnePage) {
  // 16 players fill five rows and start a sixth; 55 fill exactly ten, as 10 * 11 / 2 = 55. At the
  // 110 pt of the small pyramid ten cards would need 1100 pt, while A4 less two 32 pt margins has
  // about 531, so the cards must shrink.
  for (int n : {16, 55}) {
    SCOPED_TRACE(n);
    PdfPyramidArgs a;
    a.delivery = PdfDeliveryLabels::standard(Language::de);
    a.locale = QStringLiteral("de");
    a.tournament = tournament();
    a.labels = PdfExportLabels::forLanguage(Language::de);
    a.participants = ladder(n);
    const PdfDocument doc = PdfDocuments::pyramid(a, {});
    EXPECT_EQ(doc.pageCount, 1);
    const auto rows = doc.report.withTag(QStringLiteral("pyramid-row"));
    ASSERT_FALSE(rows.empty());
    // Every row stays inside the page's content box.
    for (const auto* r : rows) {
      // The limits are the page size less the 32 pt margin, with half a point of tolerance.
      EXPECT_LE(r->rect.bottom(), pdfl::kA4Height - 32 + 0.5);
      EXPECT_GE(r->rect.left(), 32 - 0.5);
      EXPECT_LE(r->rect.right(), pdfl::kA4Width - 32 + 0.5);
    }
    // Rows are one line each: the pyramid keeps its shape.
    EXPECT_LT(rows.back()->rect.height(), rows.front()->rect.height() * 1.01);
    if (n == 55) {
      checkPdf(doc, QStringLiteral("exportPyramid-55-de-") + doc.fileName);
      keepFirstPage(doc, QStringLiteral("exportPyramid-55-de"));
    }
  }
}

// Icon and colour follow from the kind. Value, decimals, suffix and value text stay at their
// defaults for the caller to set.
Award award(AwardKind kind, const QString& title, std::vector<db::Player> winners) {
  Award a;
  a.kind = kind;
  a.title = title;
  a.subtitle = QStringLiteral("Untertitel");
  a.icon = awardIcon(kind);
  a.color = awardColor(kind);
  a.winners = std::move(winners);
  return a;
}

TEST_F(PyramidDocsTest, TrophiesChampionCardThenAwardCards) {
  const auto anna = player(QStringLiteral("a"), QStringLiteral("Anna"), QStringLiteral("Alt"));
  const auto ben = player(QStringLiteral("b"), QStringLiteral("Ben"), QStringLiteral("Bauer"));
  for (Language lang : languages()) {
    SCOPED_TRACE(langCode(lang));
    PdfTrophiesArgs a;
    a.delivery = PdfDeliveryLabels::standard(lang);
    a.locale = QString::fromLatin1(langCode(lang));
    a.tournament = tournament();
    a.labels = PdfExportLabels::forLanguage(lang);
    // No decimals are set, so 66.67 is printed as 67%.
    Award rate = award(AwardKind::winRate, QStringLiteral("Eiskalt"), {ben});
    rate.value = 66.67;
    rate.suffix = QStringLiteral("%");
    Award champ = award(AwardKind::champion, QStringLiteral("Spitzenreiter"), {anna});
    champ.valueText = QStringLiteral("#1");
    Award defense = award(AwardKind::bestDefense, QStringLiteral("Bollwerk"), {anna, ben});
    // 20 / 3 with one decimal is rounded to 6.7.
    defense.value = 20.0 / 3;
    defense.decimals = 1;
    // The champion stands second here and must still come first in the document; the other two
    // keep their order.
    a.awards = {rate, champ, defense};
    PdfPhotoMap photos;
    photos.insert(QStringLiteral("a"), photo());
    const PdfDocument doc = PdfDocuments::trophies(a, photos);
    const PdfFacts f = checkPdf(doc, QStringLiteral("exportTrophies-%1-%2").arg(langCode(lang), doc.fileName));
    EXPECT_EQ(f.pages, 1);
    EXPECT_EQ(doc.report.withTag(QStringLiteral("champion-card")).size(), 1u);
    EXPECT_EQ(doc.report.withTag(QStringLiteral("award-card")).size(), 2u);
    // The texts are joined with a bar because inOrder removes white space, and neighbours would
    // otherwise run together. The champion's title is expected in capitals, the others as given.
    EXPECT_TRUE(inOrder(
        doc.report.texts().join(QLatin1Char('|')),
        {QStringLiteral("SPITZENREITER"), QStringLiteral("Anna Alt"), QStringLiteral("Eiskalt"), QStringLiteral("67%"),
         QStringLiteral("Bollwerk"), QStringLiteral("Anna Alt, Ben Bauer"), QStringLiteral("6.7")}));
    if (lang == Language::de) keepFirstPage(doc, QStringLiteral("exportTrophies-de"));
  }
  // Without awards the builder throws instead of returning an empty document.
  PdfTrophiesArgs none;
  EXPECT_THROW(PdfDocuments::trophies(none, {}), ArgumentError);
}

// Builds a finished game from c, the challenger, and o, the opponent. sc and so are their scores,
// cb and ca the challenger's position before and after, ob and oa the opponent's. An equal score
// counts as a win for the opponent. The id joins both player ids, so a second game with the same
// roles gets the same id.
GameWithPlayers game(const db::Player& c, const db::Player& o, Timestamp at, int sc, int so, int cb, int ca, int ob,
                     int oa) {
  GameWithPlayers g;
  g.challenger = std::make_shared<db::Player>(c);
  g.opponent = std::make_shared<db::Player>(o);
  g.game.id = c.id + o.id;
  g.game.playedAt = at.toUtc();
  g.game.scoreChallenger = sc;
  g.game.scoreOpponent = so;
  g.game.winnerId = sc > so ? c.id : o.id;
  g.game.posChallengerBefore = cb;
  g.game.posChallengerAfter = ca;
  g.game.posOpponentBefore = ob;
  g.game.posOpponentAfter = oa;
  g.game.createdAt = g.game.playedAt;
  g.game.updatedAt = g.game.playedAt;
  return g;
}

TEST_F(PyramidDocsTest, GameHistoryNewestFirstWithPositionMoves) {
  const auto anna = player(QStringLiteral("a"), QStringLiteral("Anna"), QStringLiteral("Alt"));
  const auto ben = player(QStringLiteral("b"), QStringLiteral("Ben"), QStringLiteral("Bauer"));
  for (Language lang : languages()) {
    SCOPED_TRACE(langCode(lang));
    PdfGamesHistoryArgs a;
    a.delivery = PdfDeliveryLabels::standard(lang);
    a.locale = QString::fromLatin1(langCode(lang));
    a.tournament = tournament();
    a.labels = PdfGamesHistoryLabels::forLanguage(lang);
    // Anna challenges from 5, wins 13:7 and swaps places with Ben.
    auto older = game(anna, ben, localTime(2025, 4, 1), 13, 7, 5, 3, 3, 5);
    older.game.notes = QStringLiteral("Regen");
    // Ben challenges from 5 and loses 9:13, so both positions stay.
    auto newer = game(ben, anna, localTime(2025, 4, 20), 9, 13, 5, 5, 3, 3);
    // Handed over oldest first, while the document must list the newest first.
    a.games = {older, newer};
    const PdfDocument doc = PdfDocuments::gamesHistory(a);
    EXPECT_EQ(doc.fileName, QStringLiteral("Sommer Cup-") +
                                inLang(lang, "Spielhistorie", "Game history", "Historique des parties") +
                                QStringLiteral("-2025-05-03.pdf"));
    const PdfFacts f = checkPdf(doc, QStringLiteral("exportGamesHistory-%1-%2").arg(langCode(lang), doc.fileName));
    const QStringList texts = doc.report.texts();
    // A changed position shows both numbers with an arrow, an unchanged one just its number.
    // contains() compares whole entries, so the entry ending in #5 can't be met by a longer text.
    EXPECT_TRUE(texts.contains(QStringLiteral("Anna Alt  #5→#3")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Ben Bauer  #5")));
    EXPECT_TRUE(inOrder(texts.join(QLatin1Char('|')),
                        {QStringLiteral("9:13"), QStringLiteral("13:7"), QStringLiteral("Regen")}));
    // One trophy per game, on the winner's side (the header's 34 pt product logo aside).
    EXPECT_EQ(std::count_if(doc.report.boxes.begin(), doc.report.boxes.end(),
                            [](const auto& b) {
                              return b.kind == QLatin1String("image") && std::abs(b.rect.width() - 34) > 0.1;
                            }),
              2);
    // 20 April 2025 is a Sunday; weekday, order and separators follow the language.
    const QString newest = lang == Language::de   ? QStringLiteral("So., 20.4.2025")
                           : lang == Language::en ? QStringLiteral("Sun, 4/20/2025")
                                                  : QStringLiteral("dim. 20/04/2025");
    EXPECT_TRUE(texts.contains(newest)) << texts.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(textHas(f, QStringLiteral("#5→#3")));
    if (lang == Language::de) keepFirstPage(doc, QStringLiteral("exportGamesHistory-de"));
  }
}

}  // namespace
}  // namespace kx::pdftest
