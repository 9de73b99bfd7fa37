// The challenge documents from the detail page's menu: the report ranks as
// the page does, certificates for up to three, the season report oldest
// first; the files are read back with qpdf and pdftotext.
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "cc_screens_fixture.h"
#include "features/club_challenges/challenge_detail_screen.h"
#include "features/club_challenges/challenge_pdf.h"
#include "features/club_challenges/challenge_record_sheet.h"
#include "shared/pdf/pdf_export_service.h"

namespace kx {
namespace {

using clubchallenges::ChallengeDetailScreen;
using clubchallenges::ChallengePdf;

// Starts each PDF export from the detail screen's menu, catches the finished bytes in a delivery
// handler and checks them with external programs. The handler appends to `delivered`; `readBack`
// waits for a first entry, writes the newest one to a temporary file and answers its text. `run`
// blocks until the tool ends, without a time limit, and joins standard output and standard error,
// so a message is found on either stream. qpdf, pdfinfo and pdftotext must be on the search path.
// The argument builders are also checked directly, without making a PDF.
QString run(const QString& tool, const QStringList& args) {
  QProcess p;
  p.start(tool, args);
  p.waitForFinished(-1);
  return QString::fromUtf8(p.readAllStandardOutput()) + QString::fromUtf8(p.readAllStandardError());
}

struct ChallengePdfTest : test::ChallengeScreensFixture {
  std::vector<std::pair<QString, QByteArray>> delivered;
  void SetUp() override {
    ChallengeScreensFixture::SetUp();
    // The handler captures the test object, so TearDown has to take it out again before the object
    // is gone. It answers a future that is already finished, so whoever waits for the delivery can
    // go on at once.
    PdfExportService::setDeliveryHandler([this](QWidget*, const PdfDelivery& d) {
      delivered.push_back({d.fileName, d.bytes});
      return QtFuture::makeReadyFuture();
    });
  }
  void TearDown() override {
    PdfExportService::setDeliveryHandler({});
    ChallengeScreensFixture::TearDown();
  }
  // Checks the last document and answers its text.
  QString readBack(int pages) {
    // The export delivers after the menu action has returned, hence the wait of up to 30 seconds.
    // If nothing came, the early return keeps `back()` from being called on an empty vector.
    EXPECT_TRUE(test::waitUntil([&] { return !delivered.empty(); }, 30000));
    if (delivered.empty()) return {};
    const auto [name, bytes] = delivered.back();
    kx::testing::keepPdf(bytes, name);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("doc.pdf"));
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    // Closing writes out what is still buffered; the tools below are separate processes and read
    // the file from disk.
    f.close();
    EXPECT_TRUE(run(QStringLiteral("qpdf"), {QStringLiteral("--check"), path})
                    .contains(QStringLiteral("No syntax or stream encoding errors")));
    const QString info = run(QStringLiteral("pdfinfo"), {path});
    // The word boundary ends the number: with one page expected, "Pages: 1" matches and "Pages:
    // 12" does not.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\b").arg(pages)))) << info.toStdString();
    // `-layout` keeps the columns of a table side by side in the text, and the final "-" sends the
    // text to standard output, where `run` collects it.
    return run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
  }
};

TEST_F(ChallengePdfTest, ReportRanksLowerIsBetterAndListsAwards) {
  addPlayer(QStringLiteral("p1"), QStringLiteral("Mia"), QStringLiteral("Member"));
  addPlayer(QStringLiteral("p2"), QStringLiteral("Bea"), QStringLiteral("Boule"));
  signInAs(1, QStringLiteral("p1"));
  // Scoring mode 1 makes the lower result the better one, so Bea's 12.0 must rank ahead of Mia's
  // 12.5.
  const QString id = challenge(QStringLiteral("Zeitlauf"), 1, 2, [](CreateChallengeArgs& a) {
    a.scoringMode = 1;
    a.difficulty = 3;
  });
  AddAwardArgs award;
  award.challengeId = id;
  award.organizationId = org;
  award.title = QStringLiteral("Blitz");
  award.minPoints = 10;
  store().addAward(award);
  score(id, QStringLiteral("p1"), 12.5);
  score(id, QStringLiteral("p2"), 12.0);
  // A synchronised database may hold results of players this device lacks.
  db().execute(QStringLiteral("PRAGMA foreign_keys = OFF"));
  // No player row exists for this id, so the report shows the id itself as the name. 30 is the
  // highest result and lands in the third row.
  score(id, QStringLiteral("ghost"), 30);
  const auto args = ChallengePdf::challengeArgs(*c, *store()._challenge(id));
  ASSERT_EQ(args.sections.size(), 1u);
  const auto& rows = args.sections[0].rows;
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].name, QStringLiteral("Bea Boule"));
  EXPECT_EQ(rows[0].result, QStringLiteral("12"));
  EXPECT_EQ(rows[1].result, QStringLiteral("12.5"));
  EXPECT_EQ(rows[2].name, QStringLiteral("ghost"));
  EXPECT_EQ(args.sections[0].subtitle, QStringLiteral("Schwierigkeit 3 · Niedriger ist besser (Zeit/Versuche)"));
  EXPECT_EQ(args.sections[0].awards, (QStringList{"Blitz — ab 10 Punkten"}));
  auto s = openScreen<ChallengeDetailScreen>(QSize(1100, 720), id);
  // The challenge belongs to no season, so the menu must not offer the season report.
  EXPECT_FALSE(s->menuActions().contains(QStringLiteral("pdfSeason")));
  s->runMenuAction(QStringLiteral("pdf"));
  const QString text = readBack(1);
  for (const char* t : {"Rang", "Name", "Ergebnis", "Punkte", "ab 10 Punkten", "Zeitlauf"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(t))) << t;
  EXPECT_LT(text.indexOf(QStringLiteral("Bea Boule")), text.indexOf(QStringLiteral("Mia Member")));
}

TEST_F(ChallengePdfTest, CertificatesForTheBestAndNoneWithoutScores) {
  addPlayer(QStringLiteral("p1"), QStringLiteral("Mia"), QStringLiteral("Member"));
  addPlayer(QStringLiteral("p2"), QStringLiteral("Bea"), QStringLiteral("Boule"));
  signInAs(1, QStringLiteral("p1"));
  const QString empty = challenge(QStringLiteral("Leer"));
  EXPECT_FALSE(ChallengePdf::certificateArgs(*c, *store()._challenge(empty)));
  {
    // The block destroys this screen before the second one is opened for the challenge with
    // scores.
    auto s = openScreen<ChallengeDetailScreen>(QSize(1100, 720), empty);
    s->runMenuAction(QStringLiteral("certificate"));
    settle();
    EXPECT_TRUE(delivered.empty());
  }
  const QString id = challenge(QStringLiteral("Schießen"));
  score(id, QStringLiteral("p1"), 6);
  score(id, QStringLiteral("p2"), 8);
  auto s = openScreen<ChallengeDetailScreen>(QSize(1100, 720), id);
  s->runMenuAction(QStringLiteral("certificate"));
  // Two players have results, so two pages are expected, not three. Without a scoring mode set,
  // the higher result wins, which puts 8 before 6.
  const QString text = readBack(2);
  EXPECT_TRUE(text.contains(QStringLiteral("Urkunde")));
  EXPECT_LT(text.indexOf(QStringLiteral("Bea Boule")), text.indexOf(QStringLiteral("Mia Member")));
}

TEST_F(ChallengePdfTest, SeasonReportListsItsChallengesOldestFirst) {
  addPlayer(QStringLiteral("p1"), QStringLiteral("Mia"), QStringLiteral("Member"));
  signInAs(1, QStringLiteral("p1"));
  const QString season = store().createSeason(QStringLiteral("Sommer"), org);
  const QString first = challenge(QStringLiteral("Erste"), 1, 2, [&](CreateChallengeArgs& a) { a.seasonId = season; });
  challenge(QStringLiteral("Zweite"), 1, 2, [&](CreateChallengeArgs& a) { a.seasonId = season; });
  // This one has no season and must be missing from the report. "Zweite" has no result but is
  // still listed, because membership of the season decides.
  challenge(QStringLiteral("Fremd"));
  score(first, QStringLiteral("p1"), 5);
  auto s = openScreen<ChallengeDetailScreen>(QSize(1100, 720), first);
  ASSERT_TRUE(s->menuActions().contains(QStringLiteral("pdfSeason")));
  s->runMenuAction(QStringLiteral("pdfSeason"));
  const QString text = readBack(1);
  EXPECT_TRUE(text.contains(QStringLiteral("Saison: Sommer")));
  EXPECT_LT(text.indexOf(QStringLiteral("Erste")), text.indexOf(QStringLiteral("Zweite")));
  EXPECT_FALSE(text.contains(QStringLiteral("Fremd")));
}

}  // namespace
}  // namespace kx
