// Team tournament summary, history, win/loss, round information and tips;
// the club challenge report and certificates.
#include <gtest/gtest.h>

#include <QPainter>
#include <QSet>

#include "core/pdf/pdf_documents.h"
#include "l10n/date_format.h"
#include "pdf/pdf_support.h"

namespace kx::pdftest {
namespace {

using TurnierDocsTest = FixedDay;

// Fills the row by position, so the order of the fields in `PdfTurnierStanding` matters. Only
// rank, name, difference and photos vary; 5, 3 and 60 are the same for every team.
PdfTurnierStanding standing(int rank, const QString& name, int diff, std::vector<QByteArray> avatars = {}) {
  return {rank, name, 5, 3, diff, 60, std::move(avatars)};
}

TEST_F(TurnierDocsTest, SummaryMedalRowsStatsAndAwards) {
  for (Language lang : languages()) {
    SCOPED_TRACE(langCode(lang));
    PdfTurnierSummaryArgs a;
    a.delivery = PdfDeliveryLabels::standard(lang);
    a.locale = QString::fromLatin1(langCode(lang));
    a.tournament = tournament();
    a.labels = PdfTurnierLabels::forLanguage(lang);
    // The differences 5, 0, −4 and −1 cover all signs. The first team has three photos, one more
    // than a row shows, and the others have none.
    a.standings = {standing(1, QStringLiteral("Team Gold"), 5, {photo(), photo(Qt::red), photo(Qt::green)}),
                   standing(2, QStringLiteral("Team Silber"), 0), standing(3, QStringLiteral("Team Bronze"), -4),
                   standing(4, QStringLiteral("Team Vier"), -1)};
    a.stats = {{QStringLiteral("Spiele"), QStringLiteral("24")}};
    // One award comes with photos and one without, since the card has to work in both cases.
    a.awards = {{QStringLiteral("Meiste Siege"),
                 QStringLiteral("Team Gold"),
                 QStringLiteral("5"),
                 QColor(0xB2, 0x6A, 0x00),
                 IconGlyph{0xEA3F},
                 {photo(), photo(), photo()}},
                {QStringLiteral("Ohne Foto"),
                 QStringLiteral("Team Vier"),
                 QStringLiteral("13:0"),
                 QColor(0xE6, 0x51, 0x00),
                 IconGlyph{0xEA0B},
                 {}}};
    const PdfDocument doc = PdfDocuments::turnierSummary(a);
    EXPECT_EQ(doc.fileName, QStringLiteral("Sommer Cup-") + inLang(lang, "Zusammenfassung", "Summary", "Résumé") +
                                QStringLiteral("-2025-05-03.pdf"));
    const PdfFacts f = checkPdf(doc, QStringLiteral("exportTurnierSummary-%1-%2").arg(langCode(lang), doc.fileName));
    const QStringList texts = doc.report.texts();
    // Each heading of the table stands whole on one line, in every language.
    for (const QString& heading : {a.labels.gamesLabel, a.labels.winsLabel, a.labels.pointsForLabel})
      EXPECT_TRUE(texts.contains(heading)) << "heading broken: " << heading.toStdString();
    // A positive difference gets a plus sign, a negative one a plain hyphen as its minus, and zero
    // no sign at all.
    EXPECT_TRUE(texts.contains(QStringLiteral("+5")));
    EXPECT_TRUE(texts.contains(QStringLiteral("-4")));
    EXPECT_TRUE(texts.contains(QStringLiteral("0")));
    // Fixes the order of the sections: statistics, then the table, then the awards.
    EXPECT_TRUE(inOrder(f.text, {a.labels.statisticsHeading, a.labels.standingsHeading, QStringLiteral("Team Gold"),
                                 a.labels.awardsHeading, QStringLiteral("Meiste Siege")}));
    // Three medal rows tinted; two photos at most per team.
    int tinted = 0;
    // Rows in the light grey #eeeeee are left out, and a row with any other fill counts as tinted.
    // Ranks 1 to 3 have to make up the whole count.
    for (const auto& b : doc.report.boxes)
      if (b.kind == QLatin1String("row") && b.fill != QColor(0xEE, 0xEE, 0xEE)) ++tinted;
    EXPECT_EQ(tinted, 3);
    if (lang == Language::de) {
      // From here on the rendered page is examined and not the report, which proves that the tints
      // really arrive in the file.
      const QImage page = firstPage(doc.bytes);
      const auto names = doc.report.withText(QStringLiteral("Team Vier"));
      const auto gold = doc.report.withText(QStringLiteral("Team Gold"));
      ASSERT_FALSE(names.empty());
      // Rank 4 is plain, rank 1 is tinted gold at 0.3 over white.
      EXPECT_EQ(colorAt(page, names[0]->rect, {0.5, 0.05}).name(), QStringLiteral("#ffffff"));
      // Takes a strip 2 points wide at the left of the row, at the height of the name, so that no
      // text lies under the point.
      const QColor g = colorAt(page, QRectF(40, gold[0]->rect.top(), 2, gold[0]->rect.height()), {0.5, 0.5});
      // The three values fit a gold of 212, 175, 55 mixed with white: 0.3 × 212 + 0.7 × 255 gives
      // 242, and likewise 231 and 195. The tolerance of 3 allows for rounding when the page is
      // rendered.
      EXPECT_NEAR(g.red(), 242, 3);
      EXPECT_NEAR(g.green(), 231, 3);
      EXPECT_NEAR(g.blue(), 195, 3);
      keepFirstPage(doc, QStringLiteral("exportTurnierSummary-de"));
    }
  }
}

// However long the table, the award cards stand together on one page: none
// is left alone on a page of its own.
TEST_F(TurnierDocsTest, SummaryKeepsItsAwardsOnOnePage) {
  // One set of arguments serves all table lengths below. Only the standings are replaced in each
  // pass, the awards stay the same.
  PdfTurnierSummaryArgs a;
  a.delivery = PdfDeliveryLabels::standard(Language::de);
  a.locale = QStringLiteral("de");
  a.tournament = tournament();
  a.labels = PdfTurnierLabels::forLanguage(Language::de);
  a.stats = {{QStringLiteral("Spiele"), QStringLiteral("24")}};
  for (int i = 0; i < 5; ++i)
    a.awards.push_back({QStringLiteral("Preis %1").arg(i + 1),
                        QStringLiteral("Team 1"),
                        QStringLiteral("5"),
                        QColor(0xB2, 0x6A, 0x00),
                        IconGlyph{0xEA3F},
                        {}});
  // Counts the table lengths at which the awards landed on a later page, to show that the page
  // break was met at all.
  int split = 0;
  // Trying 33 lengths in a row moves the end of the table down the page step by step, so the
  // awards meet the page end at many different heights.
  for (int teams = 8; teams <= 40; ++teams) {
    SCOPED_TRACE(teams);
    // The arguments are reused, so without this the teams of the pass before would remain and the
    // ranks would repeat.
    a.standings.clear();
    for (int i = 1; i <= teams; ++i) a.standings.push_back(standing(i, QStringLiteral("Team %1").arg(i), 0));
    const PdfDocument doc = PdfDocuments::turnierSummary(a);
    const auto cards = doc.report.withTag(QStringLiteral("turnier-award"));
    // Also guards `cards.front()` further down, which must not be called on an empty list.
    ASSERT_EQ(cards.size(), 5u);
    QSet<int> pages;
    for (const auto* c : cards) pages.insert(c->page);
    // A set keeps each page number once, so a size of 1 means that all five cards share a page.
    EXPECT_EQ(pages.size(), 1);
    // The heading goes with them.
    const auto heading = doc.report.withText(a.labels.awardsHeading);
    ASSERT_EQ(heading.size(), 1u);
    EXPECT_EQ(heading[0]->page, cards.front()->page);
    // Pages count from 0, so anything above that is a later page.
    if (cards.front()->page > 0) ++split;
  }
  // Without this check the test would also pass if every table were short enough to leave the
  // awards on the first page.
  EXPECT_GT(split, 0);  // some lengths did push the awards onto a later page
}

TEST_F(TurnierDocsTest, HistoryWithByesWinnersAndTheLog) {
  for (Language lang : languages()) {
    SCOPED_TRACE(langCode(lang));
    PdfTurnierHistoryArgs a;
    a.delivery = PdfDeliveryLabels::standard(lang);
    a.locale = QString::fromLatin1(langCode(lang));
    a.tournament = tournament();
    a.title = QStringLiteral("Spielhistorie");
    a.byeLabel = QStringLiteral("Freilos");
    // The three matches cover the three outcomes: a win for the first team, a bye, which has no
    // opponent, and a match without a winner. The optional flag is true when the first team won
    // and empty while nothing is decided. The last two lists are the photos of both sides, empty
    // here.
    a.rounds = {{QStringLiteral("Runde 1"),
                 {{QStringLiteral("Team A"), QStringLiteral("Team B"), QStringLiteral("13:7"), true, {}, {}},
                  {QStringLiteral("Team C"), std::nullopt, QStringLiteral("13:0"), true, {}, {}},
                  {QStringLiteral("Team D"), QStringLiteral("Team E"), QStringLiteral("0:0"), std::nullopt, {}, {}}}}};
    a.logTitle = QStringLiteral("Runden-Informationen");
    a.logSections = {{QStringLiteral("Runde 1"), {QStringLiteral("Team C erhält ein Freilos.")}}};
    const PdfDocument doc = PdfDocuments::turnierHistory(a);
    // The word in the file name follows the language, although the title handed over is German in
    // every pass.
    EXPECT_EQ(doc.fileName, QStringLiteral("Sommer Cup-") +
                                inLang(lang, "Spielhistorie", "Game history", "Historique des parties") +
                                QStringLiteral("-2025-05-03.pdf"));
    const PdfFacts f = checkPdf(doc, QStringLiteral("exportTurnierHistory-%1-%2").arg(langCode(lang), doc.fileName));
    EXPECT_TRUE(inOrder(
        f.text, {QStringLiteral("Team A"), QStringLiteral("13:7"), QStringLiteral("Team C"), QStringLiteral("Freilos"),
                 QStringLiteral("Runden-Informationen"), QStringLiteral("Team C erhält ein Freilos.")}));
    // The bye carries the score 13:0 in its data, but the list has to print the word "Freilos" and
    // leave the score out.
    EXPECT_FALSE(doc.report.texts().contains(QStringLiteral("13:0")));
    // Trophies: team A and team C won; the undecided match has none (the
    // product logo of the header, 34 pt, aside).
    EXPECT_EQ(std::count_if(doc.report.boxes.begin(), doc.report.boxes.end(),
                            [](const auto& b) {
                              return b.kind == QLatin1String("image") && std::abs(b.rect.width() - 34) > 0.1;
                            }),
              2);
    if (lang == Language::de) keepFirstPage(doc, QStringLiteral("exportTurnierHistory-de"));
  }
}

// A team's photos show in every round: each is written into the file once,
// and a wide photo is cut to the round avatar's middle.
TEST_F(TurnierDocsTest, HistoryStoresEachPhotoOnceCutToTheAvatar) {
  // Twice as wide as high, red with a blue square in the middle. A cut to the middle leaves the
  // columns 60 to 180, which are blue only, while squeezing the whole picture would keep red at
  // both sides.
  QImage wide(240, 120, QImage::Format_RGB32);
  wide.fill(Qt::red);
  // The painter is a temporary and ends with this statement, so the painting is finished before
  // the image is saved.
  QPainter(&wide).fillRect(60, 0, 120, 120, Qt::blue);
  QByteArray wideBytes;
  // The buffer writes straight into `wideBytes`, so the array has to outlive it and is declared
  // first.
  QBuffer b(&wideBytes);
  b.open(QIODevice::WriteOnly);
  wide.save(&b, "PNG");
  PdfTurnierHistoryArgs a;
  a.delivery = PdfDeliveryLabels::standard(Language::de);
  a.locale = QStringLiteral("de");
  a.tournament = tournament();
  a.title = QStringLiteral("Spielhistorie");
  a.byeLabel = QStringLiteral("Freilos");
  // The same photos are handed over in all four rounds, and the winner changes from round to
  // round, so the trophy appears on both sides. The second photo of team B is no image at all and
  // must be skipped without failing the document.
  for (int r = 1; r <= 4; ++r)
    a.rounds.push_back({QStringLiteral("Runde %1").arg(r),
                        {{QStringLiteral("Team A"),
                          QStringLiteral("Team B"),
                          QStringLiteral("13:7"),
                          r % 2 == 1,
                          {wideBytes},
                          {photo(Qt::green), QByteArray("kein Bild")}}}});
  const PdfDocument doc = PdfDocuments::turnierHistory(a);
  // Removes the folder with the file when the test ends, also when an ASSERT leaves it early.
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("doc.pdf"));
  QFile out(path);
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  out.write(doc.bytes);
  // Closing writes out what is still buffered. Without it the tool could read a file that is cut
  // short.
  out.close();
  const ToolRun list = runTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), path});
  ASSERT_EQ(list.exitCode, 0) << list.out.toStdString();
  // page num type width height color comp bpc enc interp object ...
  QSet<QString> objects;
  // The first two lines are the column titles and a rule of dashes.
  for (const QString& line : list.out.split(QLatin1Char('\n')).mid(2)) {
    const QStringList cols = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Columns count from 0, so 2 is the type and 10 the object number. The size check comes first
    // because the output ends with an empty line. Masks are listed with another type and are not
    // counted.
    if (cols.size() < 11 || cols[2] != QLatin1String("image")) continue;
    // An image used several times is listed with the same object number each time, so the set
    // holds it once. Photos written anew in each round would get new numbers and raise the count.
    objects.insert(cols[10]);
  }
  // The wide photo, the green one, the trophy and the product logo, however
  // many rounds show them.
  EXPECT_EQ(objects.size(), 4) << list.out.toStdString();
  std::vector<QRectF> avatars;
  // The avatars are told from the trophy and the logo by their width of 14 points.
  for (const auto& box : doc.report.boxes)
    if (box.kind == QLatin1String("image") && std::abs(box.rect.width() - 14) < 0.1) avatars.push_back(box.rect);
  ASSERT_EQ(avatars.size(), 8u);  // two readable photos in each of four rounds
  const QImage page = firstPage(doc.bytes);
  // At 0.15 of the width a squeezed picture would show column 0.15 × 240 = 36, which is red. Cut
  // to the middle, the point falls on column 60 + 0.15 × 120 = 78, which is blue.
  const QColor left = colorAt(page, avatars[0], {0.15, 0.5});  // squeezed whole, this would be red
  EXPECT_GT(left.blue(), 200) << left.name().toStdString();
  EXPECT_LT(left.red(), 60) << left.name().toStdString();
}

TEST_F(TurnierDocsTest, WinLossAndRoundInfoStartEachRoundOnANewPage) {
  for (Language lang : languages()) {
    SCOPED_TRACE(langCode(lang));
    PdfWinLossArgs w;
    w.delivery = PdfDeliveryLabels::standard(lang);
    w.tournament = tournament();
    w.title = QStringLiteral("Sieg/Niederlagen-Übersicht");
    // The second round has no groups. It still has to get its own page with its heading.
    w.rounds = {{QStringLiteral("Runde 1"),
                 {{QStringLiteral("1 Siege · 0 Niederlagen"),
                   {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")}}}},
                {QStringLiteral("Runde 2"), {}}};
    const PdfDocument wl = PdfDocuments::winLoss(w);
    // A slash cannot stand in a file name, so the one in the title becomes a blank. The title
    // itself names the kind of document here, so the name is the same in every language.
    EXPECT_EQ(wl.fileName, QStringLiteral("Sommer Cup-Sieg Niederlagen-Übersicht-2025-05-03.pdf"));
    const PdfFacts wf = checkPdf(wl, QStringLiteral("exportWinLoss-%1-%2").arg(langCode(lang), wl.fileName));
    EXPECT_EQ(wf.pages, 2);
    // The number in brackets is the count of teams in the group, here A to D, added to the heading
    // after two blanks.
    EXPECT_TRUE(wl.report.texts(0).contains(QStringLiteral("1 Siege · 0 Niederlagen  (4)")));
    EXPECT_TRUE(wl.report.texts(1).contains(QStringLiteral("Runde 2")));

    PdfRoundInfoArgs r;
    r.delivery = w.delivery;
    r.locale = QString::fromLatin1(langCode(lang));
    r.tournament = tournament();
    r.labels = RoundInfoLabels::forLanguage(lang);
    // The times are handed over in UTC, while the text expected below shows local time. A missing
    // conversion would appear as a shifted hour wherever the local zone is not UTC.
    TurnierRoundPairing played{QStringLiteral("Team 1"),
                               QStringLiteral("Team 2"),
                               13,
                               7,
                               QStringLiteral("Bahn 3"),
                               localTime(2025, 5, 3, 14, 5).toUtc(),
                               localTime(2025, 5, 3, 14, 30).toUtc()};
    // The second score is missing, so the match counts as open although the first score is already
    // 13.
    TurnierRoundPairing open{QStringLiteral("Team 3"), QStringLiteral("Team 4"), 13, std::nullopt, {}, {}, {}};
    // A bye is known by the missing opponent and not by its score of 13 to 0.
    TurnierRoundPairing bye{QStringLiteral("Team 5"), std::nullopt, 13, 0, {}, {}, {}};
    // The flag at the end of a round says that it was paired by hand, which adds the bullet
    // checked below. The second round has neither notes nor pairings.
    r.rounds = {{1, QStringLiteral("Runde 1"), {QStringLiteral("Auslosung nach Zufall")}, {played, open, bye}, true},
                {2, QStringLiteral("Runde 2"), {}, {}, false}};
    const PdfDocument ri = PdfDocuments::roundInfo(r);
    const PdfFacts rf = checkPdf(ri, QStringLiteral("exportRoundInfo-%1-%2").arg(langCode(lang), ri.fileName));
    EXPECT_EQ(rf.pages, 2);
    const QStringList texts = ri.report.texts(0);
    EXPECT_TRUE(texts.contains(QStringLiteral("13 : 7")));
    EXPECT_TRUE(texts.contains(r.labels.openLabel));
    EXPECT_TRUE(texts.contains(r.labels.byeLabel));
    EXPECT_TRUE(texts.contains(QStringLiteral("Team 1  –  Team 2")));
    EXPECT_TRUE(texts.contains(QStringLiteral("• ") + r.labels.manualPairingLabel));
    // The date follows the language, while the time is written with 24 hours in all of them.
    const QString stamp = formatDate(u"yMd", lang, QDate(2025, 5, 3)) + QStringLiteral(" 14:05");
    // Lane, time of entry and time of change form one single text. The whole line has to match,
    // including the three blanks on each side of the dots.
    EXPECT_TRUE(texts.contains(QStringLiteral("Bahn 3   ·   ") + r.labels.recordedLabel + QStringLiteral(": ") + stamp +
                               QStringLiteral("   ·   ") + r.labels.changedLabel + QStringLiteral(": ") +
                               formatDate(u"yMd", lang, QDate(2025, 5, 3)) + QStringLiteral(" 14:30")))
        << texts.join(QLatin1Char('|')).toStdString();
    // A round without notes on its draw leaves out the heading for them as well, so no empty
    // section is printed.
    EXPECT_FALSE(ri.report.texts(1).contains(r.labels.drawHeading));
    if (lang == Language::de) {
      keepFirstPage(wl, QStringLiteral("exportWinLoss-de"));
      keepFirstPage(ri, QStringLiteral("exportRoundInfo-de"));
    }
  }
  PdfWinLossArgs none;
  // Without a round there would be no page, so the call is refused. A round without content, as in
  // the second one above, is fine.
  EXPECT_THROW(PdfDocuments::winLoss(none), ArgumentError);
  PdfRoundInfoArgs noRounds;
  EXPECT_THROW(PdfDocuments::roundInfo(noRounds), ArgumentError);
}

TEST_F(TurnierDocsTest, TipSheetIsGermanAndNamedAfterItsTitle) {
  for (Language lang : languages()) {
    SCOPED_TRACE(langCode(lang));
    PdfFirstTournamentTipsArgs a;
    a.delivery = PdfDeliveryLabels::standard(lang);
    a.title = inLang(lang, "Tipps & Tricks fürs erste Turnier", "Tips & tricks for your first tournament",
                     "Conseils & astuces pour votre premier tournoi");
    a.organizationName = QStringLiteral("BC Kugelfreunde");
    const PdfDocument doc = PdfDocuments::firstTournamentTips(a);
    // The title already says "Tipps" / "Tips" / "astuces": it is not said twice.
    EXPECT_EQ(doc.fileName, a.title + QStringLiteral("_2025-05-03.pdf"));
    // `doc` was made before this change and keeps the first title. Only the name of the second
    // sheet depends on the new one.
    a.title = QStringLiteral("Turniertag");
    // This title does not contain the word for tips, so the name gets it added, in the language of
    // the labels.
    EXPECT_EQ(
        PdfDocuments::firstTournamentTips(a).fileName,
        QStringLiteral("Turniertag-") + inLang(lang, "Tipps", "Tips", "Astuces") + QStringLiteral("-2025-05-03.pdf"));
    const PdfFacts f =
        checkPdf(doc, QStringLiteral("exportFirstTournamentTips-%1-%2").arg(langCode(lang), doc.fileName));
    // The phrases are German in every pass: only the title and the file name follow the language,
    // the sheet itself does not.
    EXPECT_TRUE(inOrder(
        f.text, {QStringLiteral("Kugelix"), QStringLiteral("BC Kugelfreunde"), QStringLiteral("Helfer einplanen"),
                 QStringLiteral("Wenn mehr kommen als geplant"), QStringLiteral("pünktlich")}));
    if (lang == Language::de) keepFirstPage(doc, QStringLiteral("exportFirstTournamentTips-de"));
  }
}

TEST_F(TurnierDocsTest, ChallengeReportAndCertificates) {
  for (Language lang : languages()) {
    SCOPED_TRACE(langCode(lang));
    PdfChallengeReportArgs r;
    r.delivery = PdfDeliveryLabels::standard(lang);
    r.locale = QString::fromLatin1(langCode(lang));
    // The colon is there to be removed: the file name expected below reads "Saison 2025".
    r.title = QStringLiteral("Saison: 2025");
    r.awardsHeading = QStringLiteral("Zu erspielende Auszeichnungen");
    r.columns = {QStringLiteral("Rang"), QStringLiteral("Name"), QStringLiteral("Ergebnis"), QStringLiteral("Punkte")};
    // Ben has rank 0 and 0 points, the lowest values a row can show here. The second section has
    // neither awards nor rows, and its heading must be printed all the same.
    r.sections = {
        {QStringLiteral("Schießen"),
         QStringLiteral("Schwierigkeit 3 · Höher ist besser (Punkte/Treffer)"),
         {QStringLiteral("Gold — ab 30 Punkten")},
         {{1, QStringLiteral("Anna"), QStringLiteral("34"), 30}, {0, QStringLiteral("Ben"), QStringLiteral("2.5"), 0}}},
        {QStringLiteral("Legen"), QStringLiteral("Schwierigkeit 1"), {}, {}}};
    const PdfDocument report = PdfDocuments::challengeReport(r);
    EXPECT_EQ(report.fileName, QStringLiteral("Saison 2025-Challenge-2025-05-03.pdf"));
    // A season's report is named after the season once, and as a season's.
    PdfChallengeReportArgs season = r;
    // This takes the place of the title in the file name, while the printed title stays as it was
    // copied from `r`.
    season.fileSubject = QStringLiteral("Saison 2025");
    season.season = true;
    // The word for the kind is "Saison" in German and French. The subject already contains it, so
    // it is dropped and an underscore leads to the date. The English "Season" is not in "Saison
    // 2025" and is therefore added.
    EXPECT_EQ(PdfDocuments::challengeReport(season).fileName, lang == Language::en
                                                                  ? QStringLiteral("Saison 2025-Season-2025-05-03.pdf")
                                                                  : QStringLiteral("Saison 2025_2025-05-03.pdf"));
    const PdfFacts rf =
        checkPdf(report, QStringLiteral("exportChallengeReport-%1-%2").arg(langCode(lang), report.fileName));
    EXPECT_TRUE(inOrder(rf.text, {QStringLiteral("Schießen"), QStringLiteral("Gold — ab 30 Punkten"),
                                  QStringLiteral("Rang"), QStringLiteral("Anna"), QStringLiteral("Legen")}));
    // A zero from Ben's row has to be printed as a digit and must not turn into an empty cell.
    EXPECT_TRUE(report.report.texts().contains(QStringLiteral("0")));

    PdfChallengeCertificateArgs c;
    c.delivery = r.delivery;
    c.locale = r.locale;
    c.title = QStringLiteral("Schießen");
    // French gets the German heading here, yet its file name below says "Certificat". The name of
    // the file therefore does not come from this heading.
    c.heading = lang == Language::en ? QStringLiteral("Certificate") : QStringLiteral("Urkunde");
    c.clubName = QString();
    // One page is made per winner in the order of this list, so page 0 belongs to Anna and page 2
    // to Cleo.
    c.winners = {{QStringLiteral("Anna"), QStringLiteral("30 Punkte"), 1},
                 {QStringLiteral("Ben"), QStringLiteral("20 Punkte"), 2},
                 {QStringLiteral("Cleo"), QStringLiteral("10 Punkte"), 3}};
    const PdfDocument cert = PdfDocuments::challengeCertificate(c);
    EXPECT_EQ(cert.fileName, QStringLiteral("Schießen-") + inLang(lang, "Urkunde", "Certificate", "Certificat") +
                                 QStringLiteral("-2025-05-03.pdf"));
    const PdfFacts cf =
        checkPdf(cert, QStringLiteral("exportChallengeCertificate-%1-%2").arg(langCode(lang), cert.fileName));
    EXPECT_EQ(cf.pages, 3);
    // The place is built from the winner's rank. Its wording is expected in German whatever the
    // language of the labels is.
    EXPECT_TRUE(cert.report.texts(0).contains(QStringLiteral("1. Platz")));
    EXPECT_TRUE(cert.report.texts(2).contains(QStringLiteral("3. Platz")));
    EXPECT_TRUE(cert.report.texts(0).contains(c.heading));
    if (lang == Language::de) {
      keepFirstPage(report, QStringLiteral("exportChallengeReport-de"));
      keepFirstPage(cert, QStringLiteral("exportChallengeCertificate-de"));
    }
  }
  PdfChallengeCertificateArgs none;
  // One page per winner means no page at all for an empty list, so this is refused like the round
  // papers without rounds.
  EXPECT_THROW(PdfDocuments::challengeCertificate(none), ArgumentError);
}

}  // namespace
}  // namespace kx::pdftest
