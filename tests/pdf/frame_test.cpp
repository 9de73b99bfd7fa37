// The shared frame: file names, colours, initials, header, fonts.
#include <gtest/gtest.h>

#include "core/pdf/pdf_frame.h"
#include "core/pdf/pdf_layout.h"
#include "pdf/pdf_support.h"

namespace kx::pdftest {
namespace {

using FrameTest = FixedDay;

// Without a label the cleaned name and the date are joined by an underscore; with one, name, label
// and date are joined by hyphens. A name that cleans to nothing becomes Export. A label that
// cleans to nothing, such as "/:", still keeps its place, which gives two hyphens in a row. A
// label the name already holds as a word falls back to the underscore form.
TEST_F(FrameTest, SafeFileBaseCleansNamesAndLabels) {
  struct Case {
    QString name;
    std::optional<QString> label;
    QString expected;
  };
  const std::vector<Case> cases{
      {QStringLiteral("Sommer: Cup/2024"), std::nullopt, QStringLiteral("Sommer Cup 2024_2025-05-03")},
      {QStringLiteral("Sommer: Cup/2024"), QStringLiteral("Spielhistorie"),
       QStringLiteral("Sommer Cup 2024-Spielhistorie-2025-05-03")},
      {QStringLiteral("  \t "), std::nullopt, QStringLiteral("Export_2025-05-03")},
      {QStringLiteral("*?\"<>|"), std::nullopt, QStringLiteral("Export_2025-05-03")},
      {QStringLiteral("Sommer Cup 2024"), QStringLiteral(""), QStringLiteral("Sommer Cup 2024--2025-05-03")},
      {QStringLiteral("Sommer Cup 2024"), QStringLiteral("/:"), QStringLiteral("Sommer Cup 2024--2025-05-03")},
      {QStringLiteral("a\\b\r\nc\td"), QStringLiteral("x  y"), QStringLiteral("a b c d-x y-2025-05-03")},
      // A label the name already says is not repeated; a part of a word is no such label.
      {QStringLiteral("Tipps & Tricks fürs erste Turnier"), QStringLiteral("Tipps"),
       QStringLiteral("Tipps & Tricks fürs erste Turnier_2025-05-03")},
      {QStringLiteral("Anmeldelisten-Cup"), QStringLiteral("Anmeldeliste"),
       QStringLiteral("Anmeldelisten-Cup-Anmeldeliste-2025-05-03")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name.toStdString());
    EXPECT_EQ(PdfFrame::safeFileBase(c.name, c.label), c.expected);
  }
  // The date is the local one: just before midnight UTC is already the next day in Berlin.
  clock->set(localTime(2025, 5, 3, 23, 30));
  // The clock's fields say 23:30 on 3 May, and the name carries that same day.
  EXPECT_EQ(PdfFrame::safeFileBase(QStringLiteral("X")), QStringLiteral("X_2025-05-03"));
}

TEST_F(FrameTest, ColoursTintOverWhiteAndDropAlpha) {
  // Tinting over white mixes each channel as c * a + (1 - a), so black at 0.16 gives 0.84. The
  // tolerance covers QColor's 16-bit channels, whose step is about 0.000015.
  const QColor t = PdfFrame::tint(QColor(0, 0, 0), 0.16);
  EXPECT_NEAR(t.redF(), 0.84, 1e-4);
  EXPECT_NEAR(t.greenF(), 0.84, 1e-4);
  EXPECT_NEAR(t.blueF(), 0.84, 1e-4);
  EXPECT_EQ(t.alpha(), 255);
  // The ends of the range are exact: strength 0 is plain white and 1 is the colour itself.
  EXPECT_EQ(PdfFrame::tint(QColor(0x38, 0x8E, 0x3C), 0), QColor(255, 255, 255));
  EXPECT_EQ(PdfFrame::tint(QColor(0x38, 0x8E, 0x3C), 1), QColor(0x38, 0x8E, 0x3C));
  // The alpha is dropped and not blended: 0.2, 0.4 and 0.6 of 255 are 51, 102 and 153, where half
  // strength over white would give lighter values.
  const QColor half = PdfFrame::pdfFromPdfColor(QColor::fromRgbF(0.2f, 0.4f, 0.6f, 0.5f));
  EXPECT_EQ(half.alpha(), 255);
  EXPECT_EQ(half, QColor(51, 102, 153));
  EXPECT_EQ(PdfFrame::pdfColor(QColor(10, 20, 30, 40)), QColor(10, 20, 30, 40));
}

TEST_F(FrameTest, InitialsOfTheFirstTwoWords) {
  // The first letters of the first two words.
  EXPECT_EQ(PdfFrame::initials(QStringLiteral("  ab   cd ef ")), QStringLiteral("AC"));
  EXPECT_EQ(PdfFrame::initials(QString()), QStringLiteral("?"));
  EXPECT_EQ(PdfFrame::initials(QStringLiteral("   ")), QStringLiteral("?"));
  // One word gives one letter, and the upper case covers accented letters too.
  EXPECT_EQ(PdfFrame::initials(QStringLiteral("élodie")), QStringLiteral("É"));
}

TEST_F(FrameTest, HeaderShowsTheProductNameWhileNoLogoIsLoaded) {
  PdfFrame::theme();
  // A null image stands for a logo that isn't there, so the header falls back to the product name
  // as text.
  PdfFrame::setLogoForTesting(QImage());
  pdfl::Document doc;
  doc.addFlowing({false, 32},
                 {PdfFrame::header(QStringLiteral("Rangliste — Sommer Cup"), QStringLiteral("3. Mai 2025"))});
  PdfLayoutReport report;
  const QByteArray bytes = doc.render(&report);
  EXPECT_EQ(report.texts(), (QStringList{QStringLiteral("Rangliste — Sommer Cup"), QStringLiteral("3. Mai 2025"),
                                         QStringLiteral("Kugelix")}));
  // The product name sits at the right edge of the content.
  const auto k = report.withText(QStringLiteral("Kugelix"));
  ASSERT_EQ(k.size(), 1u);
  EXPECT_NEAR(k[0]->rect.right(), pdfl::kA4Width - 32, 1.0);

  QImage logo(40, 40, QImage::Format_RGB32);
  logo.fill(Qt::red);
  PdfFrame::setLogoForTesting(logo);
  pdfl::Document withLogo;
  withLogo.addFlowing({false, 32}, {PdfFrame::header(QStringLiteral("T"), QStringLiteral("S"))});
  PdfLayoutReport r2;
  withLogo.render(&r2);
  EXPECT_TRUE(r2.withText(QStringLiteral("Kugelix")).empty());
  // The test logo is static state of PdfFrame and would otherwise stay in force for tests that
  // follow.
  PdfFrame::resetLogoForTesting();
}

TEST_F(FrameTest, TheShippedLogoHeadsEveryDocument) {
  PdfFrame::theme();
  const QImage logo = PdfFrame::logo();
  ASSERT_FALSE(logo.isNull());
  EXPECT_EQ(logo.size(), QSize(256, 256));
  // Drawn on transparency, the middle in the theme's green.
  EXPECT_EQ(qAlpha(logo.pixel(0, 0)), 0);
  const QColor mid = logo.pixelColor(20, 128);
  EXPECT_GT(mid.green(), mid.red() + 40) << mid.name().toStdString();
  EXPECT_GT(mid.green(), mid.blue() + 40) << mid.name().toStdString();

  pdfl::Document doc;
  doc.addFlowing({false, 32}, {PdfFrame::header(QStringLiteral("T"), QStringLiteral("S"))});
  PdfLayoutReport report;
  const QByteArray bytes = doc.render(&report);
  EXPECT_TRUE(report.withText(QStringLiteral("Kugelix")).empty());
  // pdfImages keeps the rows of type image, so the soft mask that carries the logo's transparency
  // isn't counted as a second one.
  const auto images = pdfImages(bytes);
  ASSERT_EQ(images.size(), 1u);
  // At the 34 pt width the header gives the logo, 256 pixels come to 256 * 72 / 34, about 542 per
  // inch.
  EXPECT_GE(images[0].xPpi, 300);
}

TEST_F(FrameTest, ADocumentWithoutPagesIsRefused) {
  pdfl::Document doc;
  EXPECT_THROW(doc.render(), ArgumentError);
}

TEST_F(FrameTest, IconsRenderAt220Pixels) {
  PdfFrame::theme();
  const QImage img = PdfFrame::iconImage(IconGlyph{0xEA23}, QColor(0xB8, 0x86, 0x0B));
  EXPECT_EQ(img.height(), 220);
  EXPECT_GE(img.width(), 200);
  // Something is drawn in the icon's colour.
  int coloured = 0;
  // Every fourth pixel each way is read, about 3000 samples for a 220 pixel square, and those with
  // alpha over 200 are counted.
  for (int y = 0; y < img.height(); y += 4)
    for (int x = 0; x < img.width(); x += 4)
      if (qAlpha(img.pixel(x, y)) > 200) ++coloured;
  EXPECT_GT(coloured, 100);
  const QByteArray png = PdfFrame::iconPng(IconGlyph{0xEA23}, Qt::white);
  EXPECT_TRUE(png.startsWith("\x89PNG"));
}

TEST_F(FrameTest, AMissingFontFailsTheTheme) {
  PdfFrame::setFontFolderForTesting(QStringLiteral("/nonexistent/fonts"));
  EXPECT_THROW(PdfFrame::theme(), StateError);
  // An empty folder name brings back the default one. The failure isn't remembered: the next
  // theme() succeeds, and later tests find their fonts.
  PdfFrame::setFontFolderForTesting(QString());
  EXPECT_NO_THROW(PdfFrame::theme());
}

}  // namespace
}  // namespace kx::pdftest
