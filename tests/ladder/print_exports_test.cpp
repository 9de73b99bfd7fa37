// The ladder's two exports from the print menu, read back with the PDF tools.
#include <QPromise>

#include <QAction>
#include <QMenu>
#include <QToolButton>

#include "features/games/tournament_print_menu.h"
#include "features/games/tournament_toolbar_actions.h"
#include "ladder_fixture.h"
#include "pdf/pdf_support.h"
#include "shared/pdf/pdf_export_service.h"

namespace kx::test {
using namespace kx::games;

// Replaces the export service's delivery by a list, so a test can wait for the next document and
// then look at its bytes and file name. Deliveries are kept in the order they arrive.
struct PrintExports : LadderFixture {
  std::vector<PdfDelivery> documents;
  void SetUp() override {
    LadderFixture::SetUp();
    // The future handed back is already finished, so whoever waits for the delivery goes on at
    // once. The handler captures this, which ties it to the fixture's lifetime.
    PdfExportService::setDeliveryHandler([this](QWidget*, const PdfDelivery& d) {
      documents.push_back(d);
      QPromise<void> p;
      p.start();
      p.finish();
      return p.future();
    });
  }
  void TearDown() override {
    // Clears the handler while the fixture still exists; left in place, it would push into a list
    // that is gone by the next export.
    PdfExportService::setDeliveryHandler({});
    LadderFixture::TearDown();
  }
  // qpdf and pdfinfo accept it; answers its text without white space.
  QString read(const PdfDelivery& d) {
    // The directory and the file in it vanish when read() returns, so the tools have to run before
    // that.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("doc.pdf"));
    {
      // The inner block ends the file's life before the tools start: closing it flushes the bytes,
      // and qpdf would otherwise see a short document.
      QFile out(path);
      EXPECT_TRUE(out.open(QIODevice::WriteOnly));
      out.write(d.bytes);
    }
    kx::testing::keepPdf(d.bytes, d.fileName);
    const auto check = pdftest::runTool(QStringLiteral("qpdf"), {QStringLiteral("--check"), path});
    EXPECT_EQ(check.exitCode, 0) << check.out.toStdString();
    const auto info = pdftest::runTool(QStringLiteral("pdfinfo"), {path});
    EXPECT_TRUE(info.out.contains(QStringLiteral("(A4)"))) << info.out.toStdString();
    // The last "-" sends the text to standard output. Without white space a line break inside a
    // word cannot hide it, so the searched words must hold no spaces either.
    return pdftest::noSpace(
        pdftest::runTool(QStringLiteral("pdftotext"),
                         {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")})
            .out);
  }
};

TEST_F(PrintExports, PyramidAndGameHistoryComeOutAsReadableDocuments) {
  makeLadder(6);
  signIn(1, QStringLiteral("p1"));
  insertGame(QStringLiteral("g1"), "p4", "p2", 13, 7, localAt(2026, 3, 2, 18));
  insertGame(QStringLiteral("g2"), "p6", "p3", 5, 13, localAt(2026, 3, 3, 18));
  TournamentPrintMenu menu(*c, tournamentRow());
  menu.setAttribute(Qt::WA_DontShowOnScreen);
  menu.show();
  settle();
  // Each choice waits for its document before the next is made; that is why index 0 is the pyramid
  // and index 1 the history.
  menu.choose(QStringLiteral("pyramid"));
  ASSERT_TRUE(waitUntil([&] { return documents.size() == 1; }, 60000));
  menu.choose(QStringLiteral("history"));
  ASSERT_TRUE(waitUntil([&] { return documents.size() == 2; }, 60000));

  EXPECT_TRUE(documents[0].fileName.endsWith(QStringLiteral(".pdf"))) << documents[0].fileName.toStdString();
  const QString pyramid = read(documents[0]);
  EXPECT_TRUE(pyramid.contains(QStringLiteral("Frühjahrspyramide"))) << pyramid.toStdString();
  // With six players no label begins another. From ten on, "Nr10" would also satisfy the search
  // for "Nr1".
  for (int i = 1; i <= 6; ++i) EXPECT_TRUE(pyramid.contains(QStringLiteral("Nr%1").arg(i))) << i;

  const QString history = read(documents[1]);
  EXPECT_TRUE(history.contains(QStringLiteral("Frühjahrspyramide")));
  // The score may be set with a colon, an en dash or a hyphen.
  EXPECT_TRUE(history.contains(QStringLiteral("13:7")) || history.contains(QStringLiteral("13–7")) ||
              history.contains(QStringLiteral("13-7")))
      << history.toStdString();
  EXPECT_TRUE(history.contains(QStringLiteral("Nr4")) && history.contains(QStringLiteral("Nr6")));
  EXPECT_NE(documents[0].fileName, documents[1].fileName);
}

// The attendance list and the first-tournament tips print from the print menu
// of a ladder and of a championship.
TEST_F(PrintExports, AttendanceListAndTipsPrintFromBothMenus) {
  makeLadder(4);
  signIn(1, QStringLiteral("p1"));
  TournamentPrintMenu menu(*c, tournamentRow());
  menu.setAttribute(Qt::WA_DontShowOnScreen);
  menu.show();
  settle();
  menu.choose(QStringLiteral("attendance"));
  ASSERT_TRUE(waitUntil([&] { return documents.size() == 1; }, 60000));
  EXPECT_TRUE(read(documents[0]).contains(QStringLiteral("Nr3")));
  menu.choose(QStringLiteral("tips"));
  ASSERT_TRUE(waitUntil([&] { return documents.size() == 2; }, 60000));
  EXPECT_FALSE(read(documents[1]).isEmpty());
  EXPECT_TRUE(pushed.empty()) << "no page instead of a document";

  // The same button over a championship: no ladder exports, the tips print from its menu.
  db::Tournament championship = tournamentRow();
  // Only this copy becomes a championship; the stored tournament stays a ladder.
  championship.type = db::TournamentType::championship;
  TournamentPrintMenu other(*c, championship);
  // The whole list is compared in order, so a ladder export left in the menu would fail here.
  EXPECT_EQ(other.entryValues(), (QStringList{"attendance", "docs", "", "tips"}));
  auto* tips = other.menu()->findChild<QAction*>(QStringLiteral("tips"));
  ASSERT_NE(tips, nullptr);
  // Shown as written: the "&" is no shortcut marker.
  EXPECT_EQ(tips->iconText(), QStringLiteral("Tipps & Tricks fürs erste Turnier"));
  tips->trigger();
  ASSERT_TRUE(waitUntil([&] { return documents.size() == 3; }, 60000));
  // Compares the names up to the first underscore, as "a_b.pdf" gives "a": both tips documents
  // share that part, whatever follows it.
  EXPECT_EQ(documents[2].fileName.section(QLatin1Char('_'), 0, 0),
            documents[1].fileName.section(QLatin1Char('_'), 0, 0));
  EXPECT_TRUE(pushed.empty());
}

}  // namespace kx::test
