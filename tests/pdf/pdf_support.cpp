/*
 * Rasters a page at 200 dpi and reads colours from it at positions given in PDF points, so that
 * pixel checks can use the boxes of a layout report.
 */
#include "pdf/pdf_support.h"

#include <QDir>

#include "shared/pdf/pdf_raster.h"

namespace kx::pdftest {

QImage firstPage(const QByteArray& bytes, int page) {
  const PdfRaster r = rasterizePdf(bytes, 200);
  // A page past the end gives a null image.
  if (page >= int(r.pages.size())) return {};
  return decodePage(r.pages[size_t(page)]);
}

QColor colorAt(const QImage& img, const QRectF& box, QPointF at) {
  // An inch has 72 points, so 36 pt lands on pixel 100.
  const double k = 200.0 / 72.0;
  const QPointF p(box.left() + box.width() * at.x(), box.top() + box.height() * at.y());
  return img.pixelColor(int(p.x() * k), int(p.y() * k));
}

void keepFirstPage(const PdfDocument& doc, const QString& name) {
  const QString dir = kx::testing::outputDir("KX_PDF_DIR");
  if (dir.isEmpty()) return;
  const QImage img = firstPage(doc.bytes);
  img.scaledToWidth(900, Qt::SmoothTransformation).save(QDir(dir).filePath(name + QStringLiteral(".png")));
}

}  // namespace kx::pdftest
