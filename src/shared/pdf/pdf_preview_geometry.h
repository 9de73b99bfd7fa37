#pragma once
// Where the preview puts its pages: the fit scale, page positions in the
// single and two-page views, the page at a scroll position and the columns
// of the overview. Page positions come from the recorded page sizes alone,
// so paging needs no measuring on screen.
#include <QSize>
#include <QTransform>
#include <vector>

namespace kx {

enum class PreviewLayout { single = 0, dual = 1, grid = 2 };

class PdfPreviewGeometry {
 public:
  static constexpr double kPadding = 8;
  static constexpr double kDefaultAspect = 1.414;
  static constexpr double kMaxScale = 5.0;
  static constexpr double kBoundaryMargin = 120;
  static constexpr double kGridSpacing = 12;
  static constexpr double kGridPadding = 12;
  static constexpr double kThumbRatio = 0.707;  // width / height
  static constexpr double kMinThumbWidth = 130;

  std::vector<QSize> sizes;
  PreviewLayout layout = PreviewLayout::single;
  double viewportWidth = 0;

  int pageCount() const { return int(sizes.size()); }
  // The scale at which the tallest page fits the viewer's height (0.1 .. 1).
  double fitScale(double w, double h) const;
  double aspectOf(int page) const;
  double pageWidth() const;  // of one page image in the current layout
  int rowCount() const;
  double rowHeight(int row) const;
  double pageTopChild(int page) const;
  int pageAtChildY(double y) const;
  double contentHeight() const;
  // The content rectangle of a page image, in content coordinates.
  QRectF pageRect(int page) const;
  // The top of the page's image 8 px below the viewer's top, flush left.
  QTransform pageTransform(int page, double scale) const;

  struct Grid {
    int columns = 1;
    double thumbWidth = 0;
    bool scrolls = false;
  };
  static Grid overview(double w, double h, int n);
};

}  // namespace kx
