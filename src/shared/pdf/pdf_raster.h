#pragma once
// PDF bytes to page images (the preview) and to a printer.
#include <QByteArray>
#include <QImage>
#include <QSize>
#include <memory>
#include <mutex>
#include <vector>

class QBuffer;
class QPdfDocument;
class QPrinter;

namespace kx {

struct PdfRaster {
  std::vector<QByteArray> pages;   // PNG, one per page
  std::vector<QSize> sizes;        // pixels
  std::vector<QImage> thumbnails;  // small copies for the overview
};

// A document's pages, each rendered when it is asked for: a preview holds
// only the pages in view, not a long list's hundreds of pages at 200 dpi.
class PdfPages {
 public:
  // Reads the document and its page sizes, at `dpi`; throws
  // StateError("pdf_unreadable") for bytes that are no PDF.
  explicit PdfPages(const QByteArray& bytes, double dpi = 200);
  ~PdfPages();
  PdfPages(const PdfPages&) = delete;
  PdfPages& operator=(const PdfPages&) = delete;
  int pageCount() const { return int(sizes_.size()); }
  const std::vector<QSize>& sizes() const { return sizes_; }
  // The page at `size` pixels (at most its size at the dpi), laid on white.
  // From any thread; the renders take turns.
  QImage render(int page, QSize size) const;

 private:
  QByteArray bytes_;
  std::unique_ptr<QBuffer> buffer_;
  std::unique_ptr<QPdfDocument> doc_;
  std::vector<QSize> sizes_;
  mutable std::mutex rendering_;
};

// Renders every page at `dpi` (an A4 page at 200 dpi is about 1654 × 2339).
// Safe on a worker thread; throws StateError("pdf_unreadable") for bytes that
// are no PDF.
PdfRaster rasterizePdf(const QByteArray& bytes, double dpi = 200);

// Decodes one page image of a raster.
QImage decodePage(const QByteArray& png);

// Prints each page's raster at the printer's resolution (at most 600 dpi),
// each page in its own orientation. Returns the pages printed; throws
// StateError for unreadable bytes or a printer that cannot start.
int printPdf(const QByteArray& bytes, QPrinter& printer);

}  // namespace kx
