// The systems' rules as PDF: all ten with the introduction and one alone,
// read back with the standard tools page by page, and the list's and rules
// page's actions that open the preview.
#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>
#include <QToolButton>

#include "core/guides/tournament_systems.h"
#include "core/guides/tournament_systems_pdf.h"
#include "features/guides/tournament_systems_screen.h"
#include "pdf/pdf_support.h"
#include "shared/pdf/pdf_export_service.h"
#include "tournament_screens/setup_fixture.h"

namespace kx {
namespace {

// What a tool says about the document.
QString toolOutput(const QByteArray& bytes, const QString& tool, QStringList args) {
  // The folder and the file in it are deleted when the function returns, so the tool's output has
  // to be complete by then.
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("doc.pdf"));
  QFile f(path);
  EXPECT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
  // Closing writes out what is still buffered; otherwise the tool could read a shortened file.
  f.close();
  // Each "%f" in the arguments becomes the file's path. The list was taken by value, so the
  // caller's stays unchanged.
  args.replaceInStrings(QStringLiteral("%f"), path);
  return pdftest::runTool(tool, args).out;
}

// pdftotext's lines of each page, blank lines dropped.
std::vector<QStringList> pageLines(const QByteArray& bytes) {
  // The final "-" sends the text to standard output, where a form feed ends each page.
  const QString out =
      toolOutput(bytes, QStringLiteral("pdftotext"),
                 {QStringLiteral("-enc"), QStringLiteral("UTF-8"), QStringLiteral("%f"), QStringLiteral("-")});
  std::vector<QStringList> pages;
  // The form feed after the last page leaves an empty piece at the end, which the check below
  // drops. A page without any text would be dropped too, and then the callers' comparison with the
  // real page count fails.
  for (const QString& page : out.split(QLatin1Char('\f'))) {
    QStringList lines;
    for (const QString& l : page.split(QLatin1Char('\n')))
      if (!l.trimmed().isEmpty()) lines << l.trimmed();
    if (!lines.isEmpty()) pages.push_back(lines);
  }
  return pages;
}

QString pdfTitle(const QByteArray& bytes) {
  // pdfinfo prints one field per line. The six characters of "Title:" are cut off, and a document
  // without that line gives an empty string.
  for (const QString& l : toolOutput(bytes, QStringLiteral("pdfinfo"), {QStringLiteral("%f")}).split(QLatin1Char('\n')))
    if (l.startsWith(QStringLiteral("Title:"))) return l.mid(6).trimmed();
  return {};
}

QString footer(int page, int pages) { return QStringLiteral("Seite %1/%2").arg(page).arg(pages); }

TEST(SystemsPdf, AllTenSystemsWithIntroductionHeadersAndPageCount) {
  const auto doc =
      buildTournamentSystemsPdf(allTournamentSystems(), QStringLiteral("Turniersysteme für Boule / Pétanque"));
  EXPECT_EQ(doc.fileName, QStringLiteral("turniersysteme.pdf"));
  const auto facts = pdftest::checkPdf(doc, doc.fileName);
  EXPECT_EQ(pdfTitle(doc.bytes), QStringLiteral("Turniersysteme für Boule / Pétanque"));
  const auto pages = pageLines(doc.bytes);
  ASSERT_EQ(int(pages.size()), facts.pages);
  ASSERT_GE(pages.size(), 10u);
  const int n = int(pages.size());

  // Page 1: the introduction, no header above it.
  EXPECT_EQ(pages[0].first(), QStringLiteral("Kugelix"));
  EXPECT_TRUE(pages[0].contains(QStringLiteral("Turniersysteme für Boule / Pétanque")));
  // Extracted text may break or space a heading differently from its source, so it is compared
  // without spaces. The number in it comes from the catalogue.
  EXPECT_TRUE(pdftest::noSpace(pages[0].join(QString()))
                  .contains(QStringLiteral("Alle%1SystemeimÜberblick").arg(tournamentSystems().size())));

  // Every page ends with its number of the whole; every later page opens with
  // the name of the system it belongs to, and a system's first page then
  // shows its name as the title.
  int system = 0;  // the entry page 1 belongs to
  const int systems = int(tournamentSystems().size());
  // -1 marks a system whose first page has not been met yet.
  std::vector<int> firstPageOf(size_t(systems), -1);
  firstPageOf[0] = 0;
  for (int p = 0; p < n; ++p) {
    SCOPED_TRACE(p + 1);
    EXPECT_EQ(pages[p].last(), footer(p + 1, n));
    EXPECT_GT(pages[p].size(), 2) << "no page holds only its header and footer";
    if (p == 0) continue;
    const QString header = pages[p].first();
    // A header that differs from the current system's name must belong to the next one in the
    // catalogue, so a skipped or swapped system fails here. The bound is asserted before the
    // catalogue is indexed.
    if (header != tournamentSystems()[size_t(system)].nameText()) {
      ++system;
      ASSERT_LT(system, systems);
      EXPECT_EQ(header, tournamentSystems()[size_t(system)].nameText());
      // The first line is the header and the second the title, so on a system's first page the
      // name stands twice.
      EXPECT_EQ(pages[p].value(1), header) << "a system starts on a page of its own";
      firstPageOf[size_t(system)] = p;
    }
  }
  EXPECT_EQ(system, systems - 1) << "every system in catalogue order";

  // The layout keeps the margins: 40 left and right, 36 top, 40 bottom.
  for (const auto& b : doc.report.boxes) {
    if (b.kind != QLatin1String("text")) continue;
    // The small tolerance absorbs rounding in the computed positions.
    EXPECT_GE(b.rect.left(), 40 - 0.01) << b.text.toStdString();
    EXPECT_LE(b.rect.right(), pdfl::kA4Width - 40 + 0.01) << b.text.toStdString();
    EXPECT_GE(b.rect.top(), 36 - 0.01) << b.text.toStdString();
    EXPECT_LE(b.rect.bottom(), pdfl::kA4Height - 40 + 0.01) << b.text.toStdString();
  }
  // The second system's first page carries its name in the header, at the top right.
  const QString second = tournamentSystems()[1].nameText();
  const PdfPlacedBox* header = nullptr;
  // The name occurs on that page as header and as title, so the topmost box is the header. Page
  // numbers in the report and in firstPageOf both count from 0.
  for (const auto* b : doc.report.withText(second))
    if (b->page == firstPageOf[1] && (!header || b->rect.top() < header->rect.top())) header = b;
  ASSERT_NE(header, nullptr);
  EXPECT_NEAR(header->rect.top(), 36, 0.5);
  EXPECT_NEAR(header->rect.right(), pdfl::kA4Width - 40, 0.5);
}

TEST(SystemsPdf, OneSystemHasNoIntroductionAndNoHeaderOnItsFirstPage) {
  for (const char* id : {"schweizer", "melee"}) {
    SCOPED_TRACE(id);
    const auto* info = tournamentSystemById(QString::fromUtf8(id));
    // The document title is the system's own name, while the file name is built from its id.
    const auto doc = buildTournamentSystemsPdf({info}, info->nameText());
    EXPECT_EQ(doc.fileName, QStringLiteral("turniersystem_") + QString::fromUtf8(id) + QStringLiteral(".pdf"));
    const auto facts = pdftest::checkPdf(doc, doc.fileName);
    EXPECT_EQ(pdfTitle(doc.bytes), info->nameText());
    const auto pages = pageLines(doc.bytes);
    ASSERT_EQ(int(pages.size()), facts.pages);
    EXPECT_FALSE(pdftest::textHas(facts, QStringLiteral("Turniersysteme für Boule")));
    EXPECT_FALSE(pdftest::textHas(facts, QStringLiteral("Systeme im Überblick")));
    // The title, then the summary: no header line above the name.
    EXPECT_EQ(pages[0].value(0), info->nameText());
    EXPECT_EQ(pages[0].value(1), info->summaryText());
    // The expected line follows the catalogue's playable flag, so the check holds for either kind
    // of system.
    const QString engine = info->playable() ? QStringLiteral("In der App spielbar") : QStringLiteral("Engine folgt");
    EXPECT_TRUE(pdftest::textHas(facts, engine));
    for (int p = 0; p < int(pages.size()); ++p) {
      EXPECT_EQ(pages[size_t(p)].last(), footer(p + 1, int(pages.size())));
      // The header starts on the second page, because the first one opens with the name as its
      // title.
      if (p > 0) {
        EXPECT_EQ(pages[size_t(p)].first(), info->nameText());
      }
    }
    // The rules follow in full: the section headings and the closing advice.
    EXPECT_TRUE(pdftest::inOrder(
        facts.text, {QStringLiteral("Ablauf"), QStringLiteral("Besonderheiten"), QStringLiteral("Vorteile"),
                     QStringLiteral("Nachteile"), QStringLiteral("Wann verwenden?")}));
  }
}

// Collects the PDFs the screens hand over, so the tests can examine their names, labels and bytes
// without a preview opening.
struct SystemsPdfScreensTest : test::SetupFixture {
  // Filled in the order of the clicks, so the index tells which action a document came from.
  std::vector<PdfDelivery> delivered;
  void SetUp() override {
    SetupFixture::SetUp();
    PdfExportService::setDeliveryHandler([this](QWidget*, const PdfDelivery& d) {
      delivered.push_back(d);
      // An already finished future stands for a delivery that is done, so nothing is left waiting
      // for it.
      return QtFuture::makeReadyFuture();
    });
  }
  void TearDown() override {
    // The handler holds a pointer to this fixture, so it has to be taken out before the fixture is
    // gone; a later export would otherwise call into a dead object.
    PdfExportService::setDeliveryHandler({});
    SetupFixture::TearDown();
  }
};

TEST_F(SystemsPdfScreensTest, ListExportsAllAndRulesPagePrintsItsSystem) {
  signIn(0);
  guides::TournamentSystemsScreen list(*c);
  list.show();
  test::drainEvents();
  ASSERT_NE(list.exportAllButton(), nullptr);
  EXPECT_EQ(list.exportAllButton()->toolTip(), QStringLiteral("Alle als PDF"));
  list.exportAllButton()->click();
  // No events are drained after the click: the delivery has to arrive within it. The size is
  // asserted first because the next lines index the vector.
  ASSERT_EQ(delivered.size(), 1u);
  EXPECT_EQ(delivered[0].fileName, QStringLiteral("turniersysteme.pdf"));
  EXPECT_EQ(delivered[0].labels.previewTitle, QStringLiteral("Turniersysteme"));
  EXPECT_EQ(delivered[0].labels.saveLabel, QStringLiteral("Turniersysteme speichern"));
  // The title inside the PDF is longer than the preview's title, so the two are checked
  // separately.
  EXPECT_EQ(pdfTitle(delivered[0].bytes), QStringLiteral("Turniersysteme für Boule / Pétanque"));

  guides::TournamentSystemRulesScreen rules(*c, *tournamentSystemById(QStringLiteral("nunkirchner")));
  rules.show();
  test::drainEvents();
  ASSERT_NE(rules.printButton(), nullptr);
  EXPECT_EQ(rules.printButton()->toolTip(), QStringLiteral("Drucken"));
  rules.printButton()->click();
  // The list's export is still at index 0, and the rules page adds the second delivery.
  ASSERT_EQ(delivered.size(), 2u);
  EXPECT_EQ(delivered[1].fileName, QStringLiteral("turniersystem_nunkirchner.pdf"));
  EXPECT_EQ(delivered[1].labels.previewTitle, QStringLiteral("Nunkirchner System"));
  EXPECT_EQ(delivered[1].labels.saveLabel, QStringLiteral("Regeln speichern"));
  EXPECT_EQ(pdfTitle(delivered[1].bytes), QStringLiteral("Nunkirchner System"));
}

}  // namespace
}  // namespace kx
