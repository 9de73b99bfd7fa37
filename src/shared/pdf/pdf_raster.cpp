#include "shared/pdf/pdf_raster.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfDocument>
#include <QPrinter>
#include <QtConcurrent/QtConcurrentMap>
#include <cmath>

#include "core/util/errors.h"

namespace kx {

namespace {

void load(QPdfDocument& doc, QBuffer& buffer) {
  buffer.open(QIODevice::ReadOnly);
  doc.load(&buffer);
  if (doc.status() != QPdfDocument::Status::Ready || doc.error() != QPdfDocument::Error::None)
    throw StateError(QStringLiteral("pdf_unreadable"));
}

QSize pixelSize(const QSizeF& points, double dpi) {
  return QSize(std::max(1, int(std::lround(points.width() * dpi / 72.0))),
               std::max(1, int(std::lround(points.height() * dpi / 72.0))));
}

}  // namespace

PdfRaster rasterizePdf(const QByteArray& bytes, double dpi) {
  QByteArray copy = bytes;
  QBuffer buffer(&copy);
  QPdfDocument doc;
  load(doc, buffer);
  PdfRaster out;
  const int n = doc.pageCount();
  std::vector<QImage> images;
  images.reserve(size_t(n));
  for (int i = 0; i < n; ++i) {
    const QSize px = pixelSize(doc.pagePointSize(i), dpi);
    QPdfDocumentRenderOptions opts;
    QImage img = doc.render(i, px, opts);
    if (img.isNull()) throw StateError(QStringLiteral("pdf_unreadable"));
    // Pages are drawn on white; the rasteriser leaves the background open.
    QImage page(img.size(), QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter p(&page);
    p.drawImage(0, 0, img);
    p.end();
    out.sizes.push_back(page.size());
    images.push_back(std::move(page));
  }
  // Encoding is the slow part and runs on all cores; fast compression keeps it short.
  const std::vector<QByteArray> encoded = QtConcurrent::blockingMapped<std::vector<QByteArray>>(
      images, [](const QImage& img) {
        QByteArray png;
        QBuffer b(&png);
        b.open(QIODevice::WriteOnly);
        img.save(&b, "PNG", 80);
        return png;
      });
  out.pages = encoded;
  for (const auto& img : images) out.thumbnails.push_back(img.scaledToWidth(280, Qt::SmoothTransformation));
  return out;
}

QImage decodePage(const QByteArray& png) { return QImage::fromData(png, "PNG"); }

int printPdf(const QByteArray& bytes, QPrinter& printer) {
  QByteArray copy = bytes;
  QBuffer buffer(&copy);
  QPdfDocument doc;
  load(doc, buffer);
  const int n = doc.pageCount();
  if (n == 0) return 0;
  const double dpi = std::min(600, printer.resolution());
  auto orientationOf = [&](int i) {
    const QSizeF s = doc.pagePointSize(i);
    return s.width() > s.height() ? QPageLayout::Landscape : QPageLayout::Portrait;
  };
  printer.setPageOrientation(orientationOf(0));
  QPainter p;
  if (!p.begin(&printer)) throw StateError(QStringLiteral("printer_unavailable"));
  for (int i = 0; i < n; ++i) {
    if (i > 0) {
      printer.setPageOrientation(orientationOf(i));
      printer.newPage();
    }
    const QImage img = doc.render(i, pixelSize(doc.pagePointSize(i), dpi));
    const QRectF target = printer.pageLayout().fullRectPixels(printer.resolution());
    p.save();
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    p.drawImage(QRectF(0, 0, target.width(), target.height()), img);
    p.restore();
  }
  p.end();
  return n;
}

}  // namespace kx
