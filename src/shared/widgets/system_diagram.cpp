/*
 * Nodes and edges are painted by hand on a fixed square canvas, and a view shows that canvas
 * either directly or inside a graphics scene. Node positions are fractions, and diagramNodeBox()
 * turns them into pixels for painting and hit testing alike, so a tap meets the box that is seen.
 * On each resize relayout() chooses the mode from the width and moves the one canvas between being
 * a plain child and being embedded in a proxy. Zooming changes only the viewer's transform, not
 * the canvas's own coordinates.
 */
#include "shared/widgets/system_diagram.h"

#include "shared/style/appearance_change.h"

#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTextLayout>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <cmath>

#include "l10n/app_localizations.h"
#include "shared/style/app_style.h"
#include "l10n/texts/component_texts.h"
#include "shared/widgets/form_widgets.h"
#include "shared/widgets/widget_helpers.h"
#include "shared/widgets/icons.h"

namespace kx {

std::vector<std::pair<QPointF, QPointF>> dashSegments(QPointF p, QPointF q) {
  std::vector<std::pair<QPointF, QPointF>> out;
  const QPointF delta = q - p;
  const double d = std::hypot(delta.x(), delta.y());
  // Equal ends have no direction, and the division below would be by zero.
  if (d <= 0) return out;
  const QPointF u = delta / d;
  // A line of length 25 gives the dashes 0 to 6, 10 to 16 and 20 to 25; std::min cuts the last one
  // at the end point.
  for (double c = 0; c < d; c += 10) out.emplace_back(p + u * c, p + u * std::min(c + 6, d));
  return out;
}

QRectF diagramNodeBox(const DiagramNode& node, const QSizeF& canvas) {
  // Position (0.5, 0.5) on the 360 canvas gives the box from (114, 150) to (246, 210). An x
  // fraction below about 0.18 (66 / 360) pushes the box past the left edge.
  return {node.position.x() * canvas.width() - 66, node.position.y() * canvas.height() - 30, 132, 60};
}

namespace {
// The values point into d.nodes, so the hash may be used only while that vector exists unchanged.
QHash<QString, const DiagramNode*> nodesById(const SystemDiagram& d) {
  QHash<QString, const DiagramNode*> byId;
  for (const auto& n : d.nodes) byId.insert(n.id, &n);  // a later node replaces an earlier one
  return byId;
}
}  // namespace

std::vector<int> drawnDiagramEdges(const SystemDiagram& d) {
  const auto byId = nodesById(d);
  std::vector<int> out;
  for (size_t i = 0; i < d.edges.size(); ++i)
    if (byId.contains(d.edges[i].from) && byId.contains(d.edges[i].to)) out.push_back(static_cast<int>(i));
  return out;
}

// ---- canvas ----

SystemDiagramCanvas::SystemDiagramCanvas(SystemDiagram diagram, const AppThemeData& theme, const AppLocalizations& l10n,
                                         QWidget* parent)
    : QWidget(parent), diagram_(std::move(diagram)), theme_(theme), l10n_(l10n) {
  followTheme(this, theme_);
  setFixedSize(kSize, kSize);
  setCursor(Qt::PointingHandCursor);
}

void SystemDiagramCanvas::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QSizeF canvas(width(), height());
  const auto byId = nodesById(diagram_);
  const QColor line = theme_.scheme.outline;
  QFont labelFont(theme_.fontFamily);
  labelFont.setPixelSize(10);
  // Edges under everything.
  for (int i : drawnDiagramEdges(diagram_)) {
    const DiagramEdge& e = diagram_.edges[static_cast<size_t>(i)];
    // The lookups can be dereferenced without a check, because drawnDiagramEdges() keeps only
    // edges whose two ids are in the same hash.
    const QPointF a(byId[e.from]->position.x() * canvas.width(), byId[e.from]->position.y() * canvas.height());
    const QPointF b(byId[e.to]->position.x() * canvas.width(), byId[e.to]->position.y() * canvas.height());
    p.setPen(QPen(line, 2));
    if (e.dashed) {
      for (const auto& [s, t] : dashSegments(a, b)) p.drawLine(s, t);
    } else {
      p.drawLine(a, b);
    }
    if (e.label && !e.label->isEmpty()) {
      p.setFont(labelFont);
      const QFontMetricsF fm(labelFont);
      const QSizeF ts(fm.horizontalAdvance(*e.label), fm.height());
      const QPointF mid = (a + b) / 2;
      // The plate is centred on the middle of the line and leaves 3 px at the sides and 1 px above
      // and below: a text of 40 × 12 gets 46 × 14. It is white at 80 % opacity, so the line shows
      // only faintly behind the label.
      const QRectF plate(mid.x() - (ts.width() + 6) / 2, mid.y() - (ts.height() + 2) / 2, ts.width() + 6,
                         ts.height() + 2);
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(255, 255, 255, 204));
      p.drawRoundedRect(plate, 3, 3);
      p.setPen(line);
      p.drawText(plate, Qt::AlignCenter, *e.label);
    }
  }
  // Boxes in list order, later ones on top.
  for (const auto& n : diagram_.nodes) {
    const QRectF box = diagramNodeBox(n, canvas);
    const QColor fill = n.accent ? theme_.scheme.primaryContainer : surfaceHighestOf(theme_);
    const QColor fg = n.accent ? theme_.scheme.onPrimaryContainer : theme_.scheme.onSurface;
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(box, 10, 10);
    p.setPen(fg);
    p.setFont(materialIconFont(22));
    p.drawText(QRectF(box.left() + 8, box.top(), 22, box.height()), Qt::AlignCenter, materialIconText(n.icon));
    QColor infoColor = fg;
    infoColor.setAlphaF(0.6);
    p.setPen(infoColor);
    p.setFont(materialIconFont(14));
    p.drawText(QRectF(box.right() - 8 - 14, box.top(), 14, box.height()), Qt::AlignCenter,
               materialIconText(kit::icons::info));
    // The label: at most two lines, cut with an ellipsis.
    const QFont lf = theme_.text.labelMedium.withWeight(600).toFont(theme_.fontFamily);
    p.setFont(lf);
    p.setPen(fg);
    const QFontMetricsF fm(lf);
    // Icon, info sign and gaps take 60 of the 132 px. The text gets the remaining 72, from 38 to
    // 110, where the info sign begins.
    const QRectF textBox(box.left() + 8 + 22 + 8, box.top(), box.width() - 8 - 22 - 8 - 14 - 8, box.height());
    QStringList lines;
    QTextLayout layout(n.label, lf);
    layout.beginLayout();
    for (int li = 0; li < 2; ++li) {
      QTextLine tl = layout.createLine();
      // A label that fits on one line has no valid second line and stops here.
      if (!tl.isValid()) break;
      // The width has to be set before textStart() and textLength() are read, since it decides
      // where the line breaks.
      tl.setLineWidth(textBox.width());
      // The second line takes the rest; any line too wide is cut.
      const QString part = li == 1 ? n.label.mid(tl.textStart()) : n.label.mid(tl.textStart(), tl.textLength());
      lines << fm.elidedText(part.trimmed(), Qt::ElideRight, textBox.width());
    }
    layout.endLayout();
    p.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft, lines.join(QLatin1Char('\n')));
  }
}

bool SystemDiagramCanvas::tapAt(const QPoint& pos) {
  const QSizeF canvas(width(), height());
  const DiagramNode* hit = nullptr;
  for (const auto& n : diagram_.nodes)
    if (diagramNodeBox(n, canvas).contains(pos)) hit = &n;  // the topmost
  if (!hit) return false;
  // The dialog's builder captures this copy, so it does not rely on a pointer into the node list.
  const DiagramNode node = *hit;
  QPointer<SystemDiagramCanvas> self(this);
  showAppDialogAsync<int>(
      this,
      [node, self](AppDialog& d) -> QWidget* {
        auto* box = new QWidget;
        auto* col = new QVBoxLayout(box);
        auto* head = new QHBoxLayout;
        head->addWidget(iconLabel(node.icon, 24, &ColorScheme::primary, self->theme_, box));
        head->addSpacing(8);
        head->addWidget(
            styledLabel(node.label, self->theme_.text.titleLarge, self->theme_, &ColorScheme::onSurface, box), 1);
        col->addLayout(head);
        col->addSpacing(12);
        auto* text = styledLabel(node.description, self->theme_.text.bodyMedium, self->theme_, onSurfaceVariantOf, box);
        text->setWordWrap(true);
        text->setMaximumWidth(360);
        col->addWidget(text);
        d.addButton(self->l10n_(texts::widgets::close), AppDialog::Button::plain);
        if (self) self->dialog_ = &d;
        return box;
      },
      {});
  return true;
}

void SystemDiagramCanvas::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton) tapAt(e->position().toPoint());
}

// ---- view ----

SystemDiagramView::SystemDiagramView(SystemDiagram diagram, const AppThemeData& theme, const AppLocalizations& l10n,
                                     QWidget* parent)
    : QWidget(parent) {
  canvas_ = new SystemDiagramCanvas(std::move(diagram), theme, l10n, this);
  scene_ = new QGraphicsScene(this);
  viewer_ = new QGraphicsView(scene_, this);
  viewer_->setFrameShape(QFrame::NoFrame);
  viewer_->setDragMode(QGraphicsView::ScrollHandDrag);
  viewer_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  viewer_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Makes each change of scale in zoomBy() keep the point under the cursor in place.
  viewer_->setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
  viewer_->setBackgroundBrush(Qt::NoBrush);
  viewer_->setStyleSheet(QStringLiteral("background: transparent;"));
  // Wheel events reach a graphics view through its viewport, so the filter has to sit there and
  // not on the view itself.
  viewer_->viewport()->installEventFilter(this);
  viewer_->hide();
  setMinimumHeight(SystemDiagramCanvas::kSize);
}

bool SystemDiagramView::isZoomable() const { return width() < 520; }

void SystemDiagramView::zoomBy(double factor) {
  if (!isZoomable()) return;
  const double next = std::clamp(zoom_ * factor, kMinZoom, kMaxZoom);
  // At a bound the clamped value stops changing: 2.4 × 1.2 is held at 2.5, and further steps
  // inwards end here.
  if (next == zoom_) return;
  zoom_ = next;
  viewer_->setTransform(QTransform::fromScale(zoom_, zoom_));
}

bool SystemDiagramView::eventFilter(QObject* watched, QEvent* event) {
  if (watched == viewer_->viewport() && event->type() == QEvent::Wheel) {
    const auto* w = static_cast<QWheelEvent*>(event);
    // The exponent makes steps multiply: a usual notch of 120 gives a factor of about 1.2, and a
    // notch back gives its inverse, so the two cancel out between the bounds. Returning true keeps
    // the viewer from scrolling as well.
    zoomBy(std::pow(1.0015, w->angleDelta().y()));
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void SystemDiagramView::resizeEvent(QResizeEvent*) { relayout(); }

void SystemDiagramView::relayout() {
  const int s = SystemDiagramCanvas::kSize;
  if (!isZoomable()) {
    if (proxy_) {
      // A proxy deletes the widget it embeds, so the canvas must be released before the proxy
      // goes.
      proxy_->setWidget(nullptr);
      delete proxy_;
      proxy_ = nullptr;
      canvas_->setParent(this);
      // Changing the parent hides a widget, so it has to be shown again.
      canvas_->show();
    }
    viewer_->hide();
    // Zoom and transform are reset together, so the next narrow layout starts at 1 and zoom()
    // agrees with what is shown.
    zoom_ = 1;
    viewer_->resetTransform();
    canvas_->move((width() - s) / 2, std::max(0, (height() - s) / 2));
    return;
  }
  if (!proxy_) {
    // A scene accepts only a widget without a parent, so the canvas leaves this view first; the
    // proxy owns it from then on.
    canvas_->setParent(nullptr);
    proxy_ = scene_->addWidget(canvas_);
    // Starting at -120 with a side of 600 leaves 120 to pan on each side of the 360 canvas.
    scene_->setSceneRect(QRectF(-120, -120, s + 240, s + 240));
  }
  viewer_->setGeometry(0, 0, width(), s);
  viewer_->show();
  // Runs on every narrow resize: the panned position returns to the middle, while the zoom stays
  // as it was.
  viewer_->centerOn(s / 2.0, s / 2.0);
}

}  // namespace kx

#include "moc_system_diagram.cpp"
