#include "shared/pdf/pdf_raster.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QPainter>
#include <QPdfDocument>
#include <QPrinter>
#include <QThread>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>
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

PdfPages::PdfPages(const QByteArray& bytes, double dpi)
    : bytes_(bytes), buffer_(std::make_unique<QBuffer>(&bytes_)), doc_(std::make_unique<QPdfDocument>()) {
  load(*doc_, *buffer_);
  for (int i = 0; i < doc_->pageCount(); ++i) sizes_.push_back(pixelSize(doc_->pagePointSize(i), dpi));
  // Read on a worker, rendered on others, let go on the UI thread: the
  // document belongs to the application's thread.
  if (auto* app = QCoreApplication::instance()) {
    doc_->moveToThread(app->thread());
    buffer_->moveToThread(app->thread());
  }
}

PdfPages::~PdfPages() = default;

QImage PdfPages::render(int page, QSize size) const {
  if (page < 0 || page >= pageCount()) return {};
  const QSize full = sizes_[size_t(page)];
  const QSize px = size.isEmpty() ? full : size.boundedTo(full);
  QImage img;
  {
    const std::lock_guard<std::mutex> lock(rendering_);
    img = doc_->render(page, px, QPdfDocumentRenderOptions());
  }
  if (img.isNull() || !img.hasAlphaChannel()) return img;
  // The rasteriser leaves the page's background open.
  QImage onWhite(img.size(), QImage::Format_RGB32);
  onWhite.fill(Qt::white);
  QPainter p(&onWhite);
  p.drawImage(0, 0, img);
  p.end();
  return onWhite;
}

PdfRaster rasterizePdf(const QByteArray& bytes, double dpi) {
  QByteArray copy = bytes;
  QBuffer buffer(&copy);
  QPdfDocument doc;
  load(doc, buffer);
  PdfRaster out;
  const int n = doc.pageCount();
  // The rasteriser renders one page at a time; encoding runs on the other
  // cores meanwhile. Only a few rendered pages wait for their encoder at
  // once, so a long document never holds all its rasters in memory.
  QThreadPool pool;
  pool.setMaxThreadCount(std::clamp(QThread::idealThreadCount() - 1, 2, 4));
  const int window = pool.maxThreadCount();
  std::vector<QFuture<QByteArray>> encoded;
  encoded.reserve(size_t(n));
  for (int i = 0; i < n; ++i) {
    const QSize px = pixelSize(doc.pagePointSize(i), dpi);
    QImage img = doc.render(i, px, QPdfDocumentRenderOptions());
    if (img.isNull()) throw StateError(QStringLiteral("pdf_unreadable"));
    out.sizes.push_back(img.size());
    QImage thumb = img.scaledToWidth(220, Qt::SmoothTransformation);
    // The raster keeps the rasteriser's open background; decodePage lays it on white.
    encoded.push_back(QtConcurrent::run(&pool, [img = std::move(img)]() {
      QByteArray png;
      QBuffer b(&png);
      b.open(QIODevice::WriteOnly);
      img.save(&b, "PNG", 80);  // fast compression
      return png;
    }));
    QImage onWhite(thumb.size(), QImage::Format_RGB32);
    onWhite.fill(Qt::white);
    QPainter tp(&onWhite);
    tp.drawImage(0, 0, thumb);
    tp.end();
    out.thumbnails.push_back(std::move(onWhite));
    if (i >= window) encoded[size_t(i - window)].waitForFinished();
  }
  for (auto& f : encoded) out.pages.push_back(f.result());
  return out;
}

QImage decodePage(const QByteArray& png) {
  const QImage img = QImage::fromData(png, "PNG");
  if (img.isNull() || !img.hasAlphaChannel()) return img;
  QImage page(img.size(), QImage::Format_RGB32);
  page.fill(Qt::white);
  QPainter p(&page);
  p.drawImage(0, 0, img);
  p.end();
  return page;
}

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
