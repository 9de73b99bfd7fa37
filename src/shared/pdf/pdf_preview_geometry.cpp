/*
 * Computes where the pages of a PDF preview lie, in single or dual column layout, and how many
 * thumbnails fit side by side in its overview. Heights build on each other: page aspects give row
 * heights, and their running sum gives page positions, hit tests and the content height. Row gaps
 * must therefore stay equal in all of these.
 */
#include "shared/pdf/pdf_preview_geometry.h"

#include <QRectF>
#include <algorithm>
#include <cmath>

namespace kx {

using G = PdfPreviewGeometry;

// Finds the zoom at which the tallest page, laid out in one column, fits the height, limited to
// 0.1 to 1. With w 816, h 600 and a largest aspect of 1.5 the page needs 800 * 1.5 + 16 = 1216,
// giving about 0.49.
double PdfPreviewGeometry::fitScale(double w, double h) const {
  if (w - 16 <= 0 || h <= 0) return 1;
  double r = kDefaultAspect;
  for (const auto& s : sizes)
    if (s.width() > 0) r = std::max(r, double(s.height()) / s.width());
  const double f = h / ((w - 16) * r + 16);
  if (f >= 1) return 1;
  if (f < 0.1) return 0.1;
  return f;
}

double PdfPreviewGeometry::aspectOf(int page) const {
  if (page < 0 || page >= pageCount() || sizes[size_t(page)].width() <= 0) return kDefaultAspect;
  return double(sizes[size_t(page)].height()) / sizes[size_t(page)].width();
}

double PdfPreviewGeometry::pageWidth() const {
  return layout == PreviewLayout::dual ? (viewportWidth - 24) / 2 : viewportWidth - 16;
}

int PdfPreviewGeometry::rowCount() const { return layout == PreviewLayout::dual ? (pageCount() + 1) / 2 : pageCount(); }

double PdfPreviewGeometry::rowHeight(int row) const {
  if (layout != PreviewLayout::dual) return (viewportWidth - 16) * aspectOf(row);
  const double w = (viewportWidth - 24) / 2;
  double h = w * aspectOf(2 * row);
  // An odd page count leaves the last row with a single page, so the right one is measured only if
  // it exists.
  if (2 * row + 1 < pageCount()) h = std::max(h, w * aspectOf(2 * row + 1));
  return h;
}

double PdfPreviewGeometry::pageTopChild(int page) const {
  double y = 0;
  if (layout != PreviewLayout::dual) {
    for (int i = 0; i < page; ++i) y += aspectOf(i) * (viewportWidth - 16) + 16;
  } else {
    // Both pages of a row share one top: pages 2 and 3 each sum row 0 only.
    for (int r = 0; r < page / 2; ++r) y += rowHeight(r) + 16;
  }
  return y;
}

int PdfPreviewGeometry::pageAtChildY(double y) const {
  if (pageCount() == 0) return 0;
  const int step = layout == PreviewLayout::dual ? 2 : 1;
  double t = 0;
  for (int r = 0, page = 0; r < rowCount(); ++r, page += step) {
    const double h = rowHeight(r);
    // With a first row 100 high, y 107 still gives page 0 and y 108 moves on. In dual layout a row
    // answers with its left page, and positions past the end give the last page.
    if (y >= t + h + 8) {
      t += h + 16;
      continue;
    }
    return page;
  }
  return pageCount() - 1;
}

double PdfPreviewGeometry::contentHeight() const {
  double h = 0;
  for (int r = 0; r < rowCount(); ++r) h += rowHeight(r) + 16;
  return h;
}

QRectF PdfPreviewGeometry::pageRect(int page) const {
  const double w = pageWidth();
  const double top = pageTopChild(page) + kPadding;
  double left = kPadding;
  if (layout == PreviewLayout::dual && page % 2 == 1) left = kPadding + w + 2 * kPadding;
  return QRectF(left, top, w, w * aspectOf(page));
}

QTransform PdfPreviewGeometry::pageTransform(int page, double scale) const {
  QTransform t;
  // Points are scaled first and then shifted, so the page's top edge lands at 8 for any scale.
  // With scale 0.5 and top 1000 the shift is -496, and 1008 * 0.5 - 496 = 8.
  t.translate(0, 8 - scale * (pageTopChild(page) + 8));
  t.scale(scale, scale);
  return t;
}

PdfPreviewGeometry::Grid PdfPreviewGeometry::overview(double w, double h, int n) {
  Grid g;
  if (n <= 0) return g;
  double best = -1;
  int bestColumns = 1;
  for (int c = 1; c <= n; ++c) {
    // Rounds up: 5 pages in 2 columns need 3 rows.
    const int rows = (n + c - 1) / c;
    const double byWidth = (w - 24 - (c - 1) * kGridSpacing) / c;
    const double byHeight = (h - 24 - (rows - 1) * kGridSpacing) / rows * kThumbRatio;
    const double t = std::min(byWidth, byHeight);
    // The small margin lets a tie keep the fewer columns despite rounding noise.
    if (t > best + 1e-9) {
      best = t;
      bestColumns = c;
    }
  }
  g.columns = bestColumns;
  g.thumbWidth = best;
  if (best < kMinThumbWidth) {
    // Once thumbnails would be too small, height no longer limits them and the grid scrolls. A
    // width of 600 gives 588 / 142, so 4 columns, capped at the page count.
    g.columns = std::clamp(int((w - 24 + 12) / 142), 1, n);
    g.scrolls = true;
    g.thumbWidth = (w - 24 - (g.columns - 1) * kGridSpacing) / g.columns;
  }
  return g;
}

}  // namespace kx
