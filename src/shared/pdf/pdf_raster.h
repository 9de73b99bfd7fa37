#pragma once
// PDF bytes to page images (the preview) and to a printer.
#include <QByteArray>
#include <QImage>
#include <QSize>
#include <vector>

class QPrinter;

namespace kx {

struct PdfRaster {
  std::vector<QByteArray> pages;  // PNG, one per page
  std::vector<QSize> sizes;       // pixels
  std::vector<QImage> thumbnails;  // small copies for the overview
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
