// The preview: page geometry, layouts, zoom and paging, the stored view,
// failures, printing, saving and pictures of every state.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "core/settings/app_theme.h"
#include "core/pdf/pdf_documents.h"
#include "core/pdf/pdf_frame.h"
#include "core/pdf/pdf_layout.h"
#include "core/settings/preference_store.h"
#include "core/util/clock.h"
#include "l10n/app_localizations.h"
#include "shared/pdf/pdf_preview_screen.h"
#include "shared/pdf/pdf_raster.h"
#include "shared/pdf/pdf_saver.h"
#include "shared/style/app_style.h"
#include "shared/widgets/kugelix_snack_bar.h"
#include "support/test_outputs.h"
#include "support/event_loop.h"

namespace kx {
namespace {

// A document of `n` pages, each with its number; landscape where asked.
QByteArray pages(int n, std::vector<bool> landscape = {}) {
  // Builds the input of the tests that need a readable PDF. `landscape` may be shorter than `n`:
  // the index check comes before the lookup, and pages past its end are upright. So `pages(6,
  // {false, false, true})` gives six pages of which only the third is wide.
  PdfFrame::theme();
  pdfl::Document doc;
  for (int i = 0; i < n; ++i) {
    const bool wide = i < int(landscape.size()) && landscape[size_t(i)];
    doc.addFixed({wide, 32}, pdfl::column({pdfl::text(QStringLiteral("Seite %1").arg(i + 1), pdfl::style(40, true)),
                                           pdfl::gap(20), pdfl::rule(4, QColor(0x38, 0x8E, 0x3C))}));
  }
  return doc.render();
}

// The temporary folder gives each test its own preference file, so a layout or zoom stored by one
// test is not found by the next. Tests that need a stored view write it to `prefs` before they
// open a screen.
struct PreviewFixture : ::testing::Test {
  QTemporaryDir dir;
  std::shared_ptr<PreferenceStore> prefs;
  void SetUp() override {
    prefs = std::make_shared<PreferenceStore>(dir.filePath(QStringLiteral("prefs.json")));
    PreferenceStore::setShared(prefs);
    applyAppTheme(buildAppTheme(Brightness::light, UiPlatform::material));
    // The expected texts further down are German, so the language is fixed here rather than taken
    // from the machine.
    AppLocalizations::install(AppLocalizations::forLanguage(Language::de));
  }
  void TearDown() override {
    PreferenceStore::setShared(nullptr);
    setSaveDialogForTesting({});
  }
  // Returns a screen whose first render has ended, well or badly, so page count, sizes and failure
  // state can be read at once. The event round afterwards delivers what was queued meanwhile. A
  // test that wants the loading state has to build the screen itself.
  std::unique_ptr<PdfPreviewScreen> open(const QByteArray& bytes, QSize size = {1100, 720}) {
    auto s = std::make_unique<PdfPreviewScreen>(bytes, QStringLiteral("PDF-Vorschau"), QStringLiteral("x.pdf"),
                                                QStringLiteral("PDF speichern"));
    s->resize(size);
    s->show();
    s->waitForRaster();
    QApplication::processEvents();
    return s;
  }
};

TEST(PreviewGeometryTest, OverviewColumns) {
  // Eight pages in four columns make two rows, which are expected not to fit a height of 300. The
  // second case has one row in a height of 800 and needs no scrolling.
  const auto eight = PdfPreviewGeometry::overview(600, 300, 8);
  EXPECT_EQ(eight.columns, 4);
  EXPECT_TRUE(eight.scrolls);
  const auto four = PdfPreviewGeometry::overview(1200, 800, 4);
  EXPECT_EQ(four.columns, 4);
  EXPECT_FALSE(four.scrolls);
  EXPECT_GE(four.thumbWidth, 130);
}

TEST(PreviewGeometryTest, PagePositionsInBothViews) {
  PdfPreviewGeometry g;
  g.sizes = std::vector<QSize>(5, QSize(1654, 2339));
  // Of the 816 px, 800 are left for a page. A page is then 800 * 2339 / 1654 = 1131.3 px high and
  // a row takes 16 px more, so the page with index 2 starts at 2 * 1147.3 = 2294.6.
  g.viewportWidth = 816;
  const double aspect = 2339.0 / 1654.0;
  EXPECT_NEAR(g.pageTopChild(2), 2 * (800 * aspect + 16), 1e-6);
  EXPECT_EQ(g.pageAtChildY(g.pageTopChild(3) + 10), 3);
  // A position far below the last page answers the last index, 4, and not one past the end.
  EXPECT_EQ(g.pageAtChildY(1e9), 4);
  g.layout = PreviewLayout::dual;
  // Two pages a row: page 5 shares the third row with an empty space.
  EXPECT_EQ(g.rowCount(), 3);
  // Two pages share the 800 px with 8 px between them: (800 - 8) / 2 = 396. The page with index 4
  // opens the third row, so two rows of 396 * aspect + 16, about 576 px, lie above it.
  EXPECT_NEAR(g.pageTopChild(4), 2 * (396 * aspect + 16), 1e-6);
  // Index 5 is one past the last page. It stands for the empty place in the third row and still
  // gets that row's top.
  EXPECT_EQ(g.pageTopChild(4), g.pageTopChild(5));
  EXPECT_EQ(g.pageAtChildY(g.pageTopChild(4) + 1), 4);
  // The fit scale lets the tallest page fit the height, at least 0.1.
  EXPECT_NEAR(g.fitScale(816, 500), 500 / (800 * aspect + 16), 1e-9);
  // The two limits of the scale: 5000 / 1147.3 would be 4.36 and is cut to 1, while 10 / 1147.3
  // would be 0.009 and is raised to 0.1. The layout is still dual here, yet the scale is worked
  // out from the full 800 px page.
  EXPECT_EQ(g.fitScale(816, 5000), 1);
  EXPECT_EQ(g.fitScale(816, 10), 0.1);
  // A width of 10 leaves nothing for a page once the 16 px are taken off, so the answer is 1
  // instead of a scale from a negative size.
  EXPECT_EQ(g.fitScale(10, 500), 1);
}

TEST_F(PreviewFixture, PagesAtTwoHundredDpiAndPaging) {
  auto s = open(pages(5));
  ASSERT_EQ(s->pageCount(), 5);
  // The size in pixels comes from rounding a paper size, hence the tolerance of 2.
  EXPECT_NEAR(s->pageSizes()[0].width(), 1654, 2);
  EXPECT_NEAR(s->pageSizes()[0].height(), 2339, 2);
  EXPECT_EQ(s->counterText(), QStringLiteral("1 / 5"));
  s->setLayoutMode(PreviewLayout::dual);
  // Indexes count from 0 while the counter text counts from 1. With two pages a row, index 3 is
  // the right-hand page of the second row, and it stays the current page instead of falling back
  // to its left neighbour 2.
  s->goToPage(3);
  EXPECT_EQ(s->currentPage(), 3);
  s->action(QStringLiteral("next"))->click();
  EXPECT_EQ(s->currentPage(), 4);
  EXPECT_FALSE(s->action(QStringLiteral("next"))->isEnabled());
  // The third row's top sits 8 px below the viewer's top.
  EXPECT_NEAR(s->transform().dy(), 8 - s->scale() * (s->geometry().pageTopChild(4) + 8), 1e-6);
  EXPECT_EQ(s->counterText(), QStringLiteral("5 / 5"));
}

TEST_F(PreviewFixture, ZoomStopsAtFiveAndNeverBelowFit) {
  auto s = open(pages(3));
  // Zoom takes a factor, not a target. From 1.0 the eighth step would give 5.96, so the remaining
  // ones push against the upper stop.
  for (int i = 0; i < 20; ++i) s->zoom(1.25);
  EXPECT_DOUBLE_EQ(s->scale(), 5.0);
  // Forty steps of 0.8 would bring 5.0 below 0.001, so the lower stop is surely reached. It has to
  // be below 1.0 here, as a page that fills the width is much taller than the window.
  for (int i = 0; i < 40; ++i) s->zoom(0.8);
  EXPECT_DOUBLE_EQ(s->scale(), s->minScale());
  EXPECT_LT(s->minScale(), 1.0);
  // Switching the layout resets the zoom and stores it.
  s->zoom(1.25);
  // The zoom is off 1.0 at this point, so reading 1.0 afterwards shows a real reset. The layout is
  // stored as a number, 1 for dual.
  s->setLayoutMode(PreviewLayout::dual);
  EXPECT_EQ(s->scale(), 1.0);
  EXPECT_EQ(prefs->getInt(QStringLiteral("pdf.preview.layout")), 1);
  EXPECT_EQ(prefs->getDouble(QStringLiteral("pdf.preview.scale")), 1.0);
}

TEST_F(PreviewFixture, StoredViewOpensAgainAndBadValuesAreIgnored) {
  prefs->setInt(QStringLiteral("pdf.preview.layout"), 2);
  prefs->setDouble(QStringLiteral("pdf.preview.scale"), 9.0);
  {
    // The stored 2 means grid, and the stored 9.0 is cut to the upper stop of 5.0 instead of being
    // dropped. The inner block ends this screen before the next values are written, so the two
    // screens never use the store at the same time.
    auto s = open(pages(8), {600, 360});
    EXPECT_EQ(s->layoutMode(), PreviewLayout::grid);
    EXPECT_EQ(s->scale(), 5.0);
    EXPECT_FALSE(s->action(QStringLiteral("zoomIn"))->isEnabled());
    // A thumbnail opens the single page view at that page.
    s->openFromOverview(6);
    // The change of view may need event rounds, so the test waits for it. The two checks below
    // then tell which half is wrong if the wait runs out.
    EXPECT_TRUE(kx::test::waitUntil([&] { return s->layoutMode() == PreviewLayout::single && s->currentPage() == 6; }));
    EXPECT_EQ(s->layoutMode(), PreviewLayout::single);
    EXPECT_EQ(s->currentPage(), 6);
  }
  prefs->setInt(QStringLiteral("pdf.preview.layout"), 7);
  prefs->setString(QStringLiteral("pdf.preview.scale"), QStringLiteral("groß"));
  auto s = open(pages(2));
  // The number 7 names no layout and the scale holds a text, so both fall back to their defaults
  // independently of the rest of the store.
  EXPECT_EQ(s->layoutMode(), PreviewLayout::single);
  EXPECT_EQ(s->scale(), 1.0);
}

TEST_F(PreviewFixture, OnePageHasNoPagerAndAFailureOffersRetry) {
  auto one = open(pages(1));
  // `isVisibleTo` asks whether the button itself is hidden inside the screen, whatever the state
  // of the window around it.
  EXPECT_FALSE(one->action(QStringLiteral("prev"))->isVisibleTo(one.get()));
  EXPECT_FALSE(one->action(QStringLiteral("next"))->isVisibleTo(one.get()));

  // The bytes begin like a PDF but have no content that could be read, so the failure comes from
  // reading the document and not from an empty input.
  auto broken = open(QByteArray("%PDF-1.4 nothing here"));
  EXPECT_TRUE(broken->failed());
  EXPECT_EQ(broken->messageTitle(), QStringLiteral("Vorschau konnte nicht erstellt werden"));
  EXPECT_FALSE(broken->messageDetail().isEmpty());
  EXPECT_FALSE(broken->action(QStringLiteral("print"))->isEnabled());
  EXPECT_FALSE(broken->action(QStringLiteral("save"))->isEnabled());
  auto* retry = qobject_cast<QAbstractButton*>(broken->retryButton());
  ASSERT_NE(retry, nullptr);
  EXPECT_TRUE(retry->text().contains(QStringLiteral("Erneut versuchen")));
  retry->click();
  // The bytes are the same, so the end state alone would not show that the click did anything.
  // This check has to come before the wait, while the new run is still going.
  EXPECT_TRUE(broken->rasterizing());
  broken->waitForRaster();
  EXPECT_TRUE(broken->failed());
}

TEST_F(PreviewFixture, SavingAddsTheSuffixAndAFailedWriteKeepsTheOldFile) {
  // The suffix is compared without regard to case, so `.PDF` does not become `.PDF.pdf`.
  EXPECT_EQ(withPdfSuffix(QStringLiteral("/tmp/x.PDF")), QStringLiteral("/tmp/x.PDF"));
  EXPECT_EQ(withPdfSuffix(QStringLiteral("/tmp/x")), QStringLiteral("/tmp/x.pdf"));
  QString askedTitle, suggested;
  // The chosen name has no suffix on purpose: the file is expected at `liste.pdf`, which shows
  // that saving adds it to the dialog's answer.
  const QString target = dir.filePath(QStringLiteral("liste"));
  setSaveDialogForTesting([&](const QString& title, const QString& path) {
    askedTitle = title;
    suggested = path;
    return target;
  });
  auto s = open(pages(1));
  s->save();
  EXPECT_EQ(askedTitle, QStringLiteral("PDF speichern"));
  EXPECT_TRUE(suggested.endsWith(QStringLiteral("/x.pdf")));
  QFile saved(target + QStringLiteral(".pdf"));
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  EXPECT_TRUE(saved.readAll().startsWith("%PDF"));

  // The target is taken by a folder: the write fails, nothing is replaced and the user is told.
  const QString blocked = dir.filePath(QStringLiteral("belegt.pdf"));
  // The folder has something in it, so it can be neither overwritten as a file nor replaced by a
  // plain rename.
  QDir().mkpath(blocked + QStringLiteral("/inhalt"));
  setSaveDialogForTesting([&](const QString&, const QString&) { return blocked; });
  s->save();
  EXPECT_TRUE(QFileInfo(blocked + QStringLiteral("/inhalt")).isDir());
  auto* bar = KugelixSnackBar::current(s.get());
  ASSERT_NE(bar, nullptr);
  EXPECT_TRUE(bar->message().startsWith(QStringLiteral("PDF-Export fehlgeschlagen: "))) << bar->message().toStdString();
  EXPECT_EQ(bar->kind(), KugelixSnackBarKind::error);
  // The same failure without the screen: the writing function throws, whereas the screen shows a
  // message and carries on.
  EXPECT_THROW(writePdfFile(blocked, QByteArray("x")), StateError);

  // A cancelled dialog writes nothing.
  setSaveDialogForTesting([](const QString&, const QString&) { return QString(); });
  EXPECT_FALSE(savePdfBytes(QByteArray("x"), QStringLiteral("t"), QStringLiteral("y.pdf")).has_value());
}

// A long document holds only what is in view: the pages shown, rendered at
// the size they are shown at, and the thumbnails of the cards near the view.
TEST_F(PreviewFixture, HoldsOnlyThePagesInViewAtTheirShownSize) {
  auto s = open(pages(12));
  auto* viewer = s->viewer();
  const double dpr = viewer->devicePixelRatioF();
  // Maps the page from layout coordinates to the viewer and then to device pixels, the unit of the
  // held images.
  auto shownWidth = [&](int page) { return s->transform().mapRect(s->geometry().pageRect(page)).width() * dpr; };
  // An image left over from a smaller zoom does not count. The limit is nine tenths of the shown
  // width less one pixel: a page shown 1000 px wide needs 899, and one shown 2000 px wide needs
  // 1487.6, because renders stop at 1654. Painting first makes the answer match the current
  // position.
  auto heldAsShown = [&](int page) {
    viewer->repaint();
    for (const auto& [p, size] : viewer->heldImages())
      if (p == page && size.width() >= std::min(shownWidth(page), 1654.0) * 0.9 - 1) return true;
    return false;
  };
  // The factors build on each other: the first leaves the scale at 1.0, the second takes it to
  // about 1.95, so the pages are needed again at a larger size.
  for (double zoom : {1.0, 1.25 * 1.25 * 1.25}) {
    s->zoom(zoom);
    for (int p = 0; p < s->pageCount(); ++p) {
      SCOPED_TRACE(p);
      s->goToPage(p);
      ASSERT_TRUE(test::waitUntil([&] { return heldAsShown(p); }));
      for (const auto& [held, size] : viewer->heldImages()) {
        // Only a direct neighbour may be held beside the page gone to, and the next check demands
        // that it is really in view.
        EXPECT_LE(std::abs(held - p), 1);
        EXPECT_TRUE(s->transform().mapRect(s->geometry().pageRect(held)).intersects(QRectF(viewer->rect())));
        // Never above the shown size by more than a render's rounding, nor above 200 dpi.
        EXPECT_LE(size.width(), std::min(shownWidth(held) + 1, 1654.0 + 1));
      }
    }
  }

  auto many = open(pages(40), {600, 360});
  many->setLayoutMode(PreviewLayout::grid);
  auto* grid = many->overview();
  // A scroll area puts its content into a viewport widget, so the area is the grandparent of the
  // grid. If that nesting changes, the cast gives null and the test stops here.
  auto* scroll = qobject_cast<QScrollArea*>(grid->parentWidget()->parentWidget());
  ASSERT_NE(scroll, nullptr);
  // Every card in view gets its thumbnail.
  auto cardsInViewReady = [&] {
    grid->repaint();
    // The visible region leaves out what the scroll area cuts off, and it is in the grid's own
    // coordinates, as are the cells.
    const QRectF shown(grid->visibleRegion().boundingRect());
    const auto held = grid->heldThumbnails();
    for (int i = 0; i < many->pageCount(); ++i)
      if (grid->cellRect(i).intersects(shown) && std::find(held.begin(), held.end(), i) == held.end()) return false;
    return true;
  };
  ASSERT_TRUE(test::waitUntil(cardsInViewReady));
  EXPECT_LT(grid->heldThumbnails().size(), 40u);
  const auto first = grid->heldThumbnails();
  EXPECT_NE(std::find(first.begin(), first.end(), 0), first.end());
  // Scrolled to the end, the first cards let go of theirs.
  scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
  // Waiting for the cards now in view also gives the grid the paints in which it can drop the old
  // ones.
  ASSERT_TRUE(test::waitUntil(cardsInViewReady));
  const auto last = grid->heldThumbnails();
  EXPECT_EQ(std::find(last.begin(), last.end(), 0), last.end());
  EXPECT_NE(std::find(last.begin(), last.end(), 39), last.end());
}

TEST_F(PreviewFixture, PrintingKeepsPagesAndTheirOrientation) {
  const QByteArray bytes = pages(3, {false, true, false});
  const QString out = dir.filePath(QStringLiteral("print.pdf"));
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(out);
  // Writing to a file needs no device, and the lower resolution replaces the one that comes with
  // the high resolution mode.
  printer.setResolution(150);
  EXPECT_EQ(printPdf(bytes, printer), 3);
  QProcess info;
  // The page range makes `pdfinfo` list a size for every page in it instead of one size for the
  // document. The tool has to be installed: without it the text is empty and the checks below
  // fail.
  info.start(QStringLiteral("pdfinfo"),
             {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("3"), out});
  info.waitForFinished(-1);
  const QString text = QString::fromUtf8(info.readAllStandardOutput());
  EXPECT_TRUE(text.contains(QStringLiteral("Pages:           3"))) << text.toStdString();
  // One digit for the page number is enough for three pages. Groups 2 and 3 are width and height,
  // so a page with the larger width counts as landscape.
  const QRegularExpression size(QStringLiteral("Page\\s+(\\d) size:\\s+([\\d.]+) x ([\\d.]+)"));
  std::vector<bool> wide;
  for (auto it = size.globalMatch(text); it.hasNext();) {
    const auto m = it.next();
    wide.push_back(m.captured(2).toDouble() > m.captured(3).toDouble());
  }
  EXPECT_EQ(wide, (std::vector<bool>{false, true, false}));
}

TEST_F(PreviewFixture, PicturesOfEveryLayoutAndState) {
  const QByteArray doc = pages(6, {false, false, true});
  for (Brightness b : {Brightness::light, Brightness::dark}) {
    applyAppTheme(buildAppTheme(b, UiPlatform::material));
    const bool dark = b == Brightness::dark;
    for (QSize size : {QSize(1100, 720), QSize(800, 540)}) {
      // The round before ended in the grid, and that layout would be opened again from the store.
      prefs->clear();
      auto s = open(doc, size);
      // The pages and cards in view render on a worker; white until then.
      auto settle = [&] {
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
              // Both views are painted on each try, as the held images follow from what is in
              // view. Only the view of the current layout is then checked: pages in single and
              // dual, cards in the grid.
              s->viewer()->repaint();
              s->overview()->repaint();
              const QRectF shown(s->overview()->visibleRegion().boundingRect());
              const auto thumbs = s->overview()->heldThumbnails();
              for (int i = 0; i < s->pageCount(); ++i) {
                const bool page =
                    s->layoutMode() != PreviewLayout::grid &&
                    s->transform().mapRect(s->geometry().pageRect(i)).intersects(QRectF(s->viewer()->rect()));
                const auto images = s->viewer()->heldImages();
                if (page && std::none_of(images.begin(), images.end(), [i](const auto& e) { return e.first == i; }))
                  return false;
                const bool card =
                    s->layoutMode() == PreviewLayout::grid && s->overview()->cellRect(i).intersects(shown);
                if (card && std::find(thumbs.begin(), thumbs.end(), i) == thumbs.end()) return false;
              }
              return true;
            },
            kx::test::patientMs()));
        QApplication::processEvents();
      };
      settle();
      kx::testing::saveScreenshot(s.get(), QStringLiteral("PdfPreviewScreen_single"), dark);
      s->zoom(1.25);
      s->goToPage(2);
      settle();
      kx::testing::saveScreenshot(s.get(), QStringLiteral("PdfPreviewScreen_zoomed"), dark);
      s->setLayoutMode(PreviewLayout::dual);
      s->goToPage(0);
      settle();
      kx::testing::saveScreenshot(s.get(), QStringLiteral("PdfPreviewScreen_dual"), dark);
      s->setLayoutMode(PreviewLayout::grid);
      // The grid needs its size before `settle` looks at it. With an empty visible region no card
      // would count as in view and the wait would end at once.
      QApplication::processEvents();
      settle();
      kx::testing::saveScreenshot(s.get(), QStringLiteral("PdfPreviewScreen_grid"), dark);
      auto broken = open(QByteArray("kaputt"), size);
      kx::testing::saveScreenshot(broken.get(), QStringLiteral("PdfPreviewScreen_failed"), dark);
      // Built without `open`, which would wait for the render and miss the loading state.
      auto loading = std::make_unique<PdfPreviewScreen>(doc, QStringLiteral("PDF-Vorschau"), QStringLiteral("x.pdf"),
                                                        QStringLiteral("PDF speichern"));
      loading->resize(size);
      loading->show();
      EXPECT_TRUE(loading->rasterizing());
      kx::testing::saveScreenshot(loading.get(), QStringLiteral("PdfPreviewScreen_loading"), dark);
      // Lets the render end before the screen goes out of scope.
      loading->waitForRaster();
    }
  }
  // The last round leaves the dark theme on, and the theme is not part of the fixture.
  applyAppTheme(buildAppTheme(Brightness::light, UiPlatform::material));
}

}  // namespace
}  // namespace kx
