#pragma once
// A small schematic of how parts of a club's setup work together: labelled
// boxes at relative positions, joined by solid or dashed lines; tapping a box
// explains it.
#include <QGraphicsView>
#include <QPointF>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <optional>
#include <vector>

#include "l10n/live_localizations.h"
#include "core/design/theme_data.h"

class QPainter;

namespace kx {

class AppLocalizations;

struct DiagramNode {
  QString id;
  QString label;
  char32_t icon = 0;
  QPointF position;  // fractions of the canvas: the box's centre
  QString description;
  bool accent = false;
};

struct DiagramEdge {
  QString from;
  QString to;
  std::optional<QString> label;
  bool dashed = false;
};

struct SystemDiagram {
  QString title;
  std::vector<DiagramNode> nodes;
  std::vector<DiagramEdge> edges;
};

// The dashes of a line from p to q (6 in every 10); none when p equals q.
std::vector<std::pair<QPointF, QPointF>> dashSegments(QPointF p, QPointF q);
// A node's box on a canvas of the given size (132 × 60, centred on it).
QRectF diagramNodeBox(const DiagramNode& node, const QSizeF& canvas);
// The lines that are drawn (edges whose ends both exist), by index into edges.
std::vector<int> drawnDiagramEdges(const SystemDiagram& d);

// The 360 × 360 canvas.
class SystemDiagramCanvas : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kSize = 360;
  SystemDiagramCanvas(SystemDiagram diagram, const AppThemeData& theme, const AppLocalizations& l10n,
                      QWidget* parent = nullptr);
  const SystemDiagram& diagram() const { return diagram_; }
  // Opens the explanation of the topmost box at a point; false when none.
  bool tapAt(const QPoint& pos);
  // The dialog the last tap opened (null when none is open).
  QWidget* openDialog() const { return dialog_; }

 protected:
  void paintEvent(QPaintEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;

 private:
  SystemDiagram diagram_;
  AppThemeData theme_;
  LiveLocalizations l10n_;
  QPointer<QWidget> dialog_;
};

// Centred on windows at least 520 wide; below, in a pan-and-zoom viewer 360
// high (zoom 0.4 .. 2.5, panning 120 beyond the canvas).
class SystemDiagramView : public QWidget {
  Q_OBJECT
 public:
  static constexpr double kMinZoom = 0.4, kMaxZoom = 2.5;
  SystemDiagramView(SystemDiagram diagram, const AppThemeData& theme, const AppLocalizations& l10n,
                    QWidget* parent = nullptr);
  bool isZoomable() const;
  double zoom() const { return zoom_; }
  // Zooms by a factor within the bounds (only while zoomable).
  void zoomBy(double factor);
  SystemDiagramCanvas* canvas() const { return canvas_; }

 protected:
  void resizeEvent(QResizeEvent*) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void relayout();
  SystemDiagramCanvas* canvas_;
  QGraphicsView* viewer_;
  QGraphicsScene* scene_;
  QGraphicsProxyWidget* proxy_ = nullptr;
  double zoom_ = 1;
};

}  // namespace kx
