#pragma once
// The preview every document reaches the user through: page images in a
// single-page view, a two-page view or an overview of all pages, with zoom,
// paging, printing and saving. The layout and the zoom are kept in the
// preferences ("pdf.preview.layout", "pdf.preview.scale"), so the next
// preview opens as the last one was left.
#include <QByteArray>
#include <QFutureWatcher>
#include <QImage>
#include <QPointer>
#include <QTimer>
#include <QTransform>
#include <QWidget>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/design/theme_data.h"
#include "shared/pdf/pdf_preview_geometry.h"
#include "shared/pdf/pdf_raster.h"

class QLabel;
class QPrinter;
class QScrollArea;
class QStackedWidget;
class QToolButton;

namespace kx {

class PreferenceStore;
class PdfPageViewer;
class PdfOverviewGrid;

class PdfPreviewScreen : public QWidget {
  Q_OBJECT
 public:
  PdfPreviewScreen(QByteArray bytes, QString title, QString fileName, QString saveLabel, QWidget* parent = nullptr);
  ~PdfPreviewScreen() override;

  // State, for checks.
  bool rasterizing() const { return !raster_ && !error_; }
  bool failed() const { return bool(error_); }
  int pageCount() const { return raster_ ? raster_->pageCount() : 0; }
  const std::vector<QSize>& pageSizes() const;
  PreviewLayout layoutMode() const { return geometry_.layout; }
  int currentPage() const { return page_; }
  double scale() const { return scale_; }
  double minScale() const { return minScale_; }
  QTransform transform() const { return transform_; }
  const PdfPreviewGeometry& geometry() const { return geometry_; }
  const QString& fileName() const { return fileName_; }
  QString shownTitle() const;
  QString messageTitle() const;
  QString messageDetail() const;
  QWidget* retryButton() const;
  QToolButton* action(
      const QString& name) const;  // "single", "dual", "grid", "prev", "next", "zoomOut", "zoomIn", "print", "save"
  QString counterText() const;
  PdfOverviewGrid* overview() const { return grid_; }
  PdfPageViewer* viewer() const { return viewer_; }

  void setLayoutMode(PreviewLayout layout);
  void goToPage(int index);
  void zoom(double factor);
  void print();
  // Prints without the dialog (tests print to a PDF file printer).
  void printTo(QPrinter& printer);
  void save();
  void rasterize();
  // Waits until the rasterisation has ended (tests).
  void waitForRaster();

  // Called by the viewer when a pan or pinch ends.
  void panEnded(const QTransform& t);
  void openFromOverview(int index);

 signals:
  void pagesReady();
  void stateChanged();

 protected:
  void resizeEvent(QResizeEvent*) override;
  void changeEvent(QEvent*) override;

 private:
  void build();
  void loadPrefs();
  void savePrefs();
  void applyPageTransform(int page, double scale);
  void updateBody();
  void updateActions();
  void viewerResized(double w, double h);
  void fail(const QString& prefix, const std::exception_ptr& e);
  void close();

  QByteArray bytes_;
  QString title_;
  QString fileName_;
  QString saveLabel_;
  AppThemeData theme_;
  std::shared_ptr<PreferenceStore> prefs_;

  std::shared_ptr<const PdfPages> raster_;
  std::exception_ptr error_;
  QString errorText_;
  double scale_ = 1;
  double minScale_ = 1;
  int page_ = 0;
  QTransform transform_;
  PdfPreviewGeometry geometry_;
  std::unique_ptr<QFutureWatcher<std::shared_ptr<const PdfPages>>> job_;
  int generation_ = 0;

  QStackedWidget* body_ = nullptr;
  QWidget* progress_ = nullptr;
  QWidget* message_ = nullptr;
  QLabel* messageIcon_ = nullptr;
  QLabel* messageTitle_ = nullptr;
  QLabel* messageDetail_ = nullptr;
  QWidget* retry_ = nullptr;
  PdfPageViewer* viewer_ = nullptr;
  QScrollArea* gridScroll_ = nullptr;
  PdfOverviewGrid* grid_ = nullptr;
  QLabel* titleLabel_ = nullptr;
  QLabel* counter_ = nullptr;
  QWidget* pager_ = nullptr;
  std::vector<std::pair<QString, QToolButton*>> actions_;
};

// Page images that are rendered on a worker when they come into view and
// let go once they are out of it.
class PdfPageImages {
 public:
  explicit PdfPageImages(QObject* owner) : owner_(owner) {}
  void setPages(std::shared_ptr<const PdfPages> pages) {
    pages_ = std::move(pages);
    held_.clear();
    ++generation_;
  }
  const std::shared_ptr<const PdfPages>& pages() const { return pages_; }
  // The page's image as held, or none; asks for one of `size` pixels when
  // none or a smaller one is held. `ready` runs once a render arrived.
  const QImage* image(int page, QSize size, const std::function<void()>& ready);
  // Lets go of every image but those of `keep`'s pages.
  void keepOnly(const std::function<bool(int)>& keep);
  int held() const { return int(held_.size()); }
  // The pages held and their images' sizes (tests).
  std::vector<std::pair<int, QSize>> heldSizes() const {
    std::vector<std::pair<int, QSize>> out;
    for (const auto& [page, img] : held_) out.emplace_back(page, img.size());
    return out;
  }

 private:
  QObject* owner_;
  std::shared_ptr<const PdfPages> pages_;
  std::vector<std::pair<int, QImage>> held_;
  std::vector<int> pending_;
  int generation_ = 0;
};

// The single and two-page views: page images under a zoom-and-pan transform,
// rendered at the size they are shown for the pages in view only.
class PdfPageViewer : public QWidget {
  Q_OBJECT
 public:
  explicit PdfPageViewer(PdfPreviewScreen* screen, QWidget* parent = nullptr);
  void setRaster(std::shared_ptr<const PdfPages> pages) {
    images_.setPages(std::move(pages));
    update();
  }
  void setTransform(const QTransform& t);
  const QTransform& viewTransform() const { return t_; }
  int decodedPages() const { return images_.held(); }
  std::vector<std::pair<int, QSize>> heldImages() const { return images_.heldSizes(); }
  // Pans by a screen offset, within the boundary margin.
  void panBy(QPointF delta);
  void zoomAt(QPointF pos, double factor);

 signals:
  void resized(double w, double h);

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;
  void wheelEvent(QWheelEvent*) override;

 private:
  bool isPageVisible(int page) const;
  void clamp();
  void interactionEnded();

  PdfPreviewScreen* screen_;
  PdfPageImages images_{this};
  QTransform t_;
  std::optional<QPointF> dragFrom_;
  QTimer settle_;
};

// The overview: every page as a thumbnail card in a grid, rendered for the
// cards in view.
class PdfOverviewGrid : public QWidget {
  Q_OBJECT
 public:
  PdfOverviewGrid(PdfPreviewScreen* screen, const AppThemeData& theme, QWidget* parent = nullptr);
  void setRaster(std::shared_ptr<const PdfPages> pages);
  // The pages whose thumbnails are held (tests).
  std::vector<int> heldThumbnails() const {
    std::vector<int> out;
    for (const auto& e : thumbs_.heldSizes()) out.push_back(e.first);
    return out;
  }
  void setViewport(QSize size);
  const PdfPreviewGeometry::Grid& grid() const { return grid_; }
  QRectF cellRect(int index) const;

 protected:
  void paintEvent(QPaintEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;

 private:
  int pageCount() const { return thumbs_.pages() ? thumbs_.pages()->pageCount() : 0; }
  PdfPreviewScreen* screen_;
  AppThemeData theme_;
  PdfPageImages thumbs_{this};
  QSize viewport_;
  PdfPreviewGeometry::Grid grid_;
};

}  // namespace kx
