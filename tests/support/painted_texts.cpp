#include "support/painted_texts.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QHash>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPolygon>
#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <map>
#include <vector>

#include "support/contrast.h"

namespace kx::test {
namespace {

// Notes which widget is painting: the painter's device is the capture, not it.
class PaintingWidget : public QObject {
 public:
  QPointer<QWidget> now;
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() != QEvent::Paint || !o->isWidgetType()) return false;
    now = static_cast<QWidget*>(o);
    // A list, table or header paints in its viewport: it is named instead.
    if (now->objectName() == QLatin1String("qt_scrollarea_viewport") && now->parentWidget()) now = now->parentWidget();
    return false;
  }
};

// The colour of a picture drawn in one colour (a glyph, its edges softened),
// or none for a picture of several (a photo, a logo).
QColor oneColourOf(const QImage& picture) {
  const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
  int top = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) top = std::max(top, qAlpha(image.pixel(x, y)));
  if (top < 64) return {};
  // The core of the strokes: the edges blend into nothing and say little.
  long r = 0, g = 0, b = 0, n = 0;
  QList<QRgb> core;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (const QRgb c = image.pixel(x, y); qAlpha(c) >= top * 9 / 10) {
        core << c;
        r += qRed(c), g += qGreen(c), b += qBlue(c), ++n;
      }
  const QColor mean(int(r / n), int(g / n), int(b / n), top);
  const auto far = std::count_if(core.begin(), core.end(), [&](QRgb c) {
    return std::abs(qRed(c) - mean.red()) + std::abs(qGreen(c) - mean.green()) + std::abs(qBlue(c) - mean.blue()) > 24;
  });
  return far * 10 > n ? QColor() : mean;
}

// An engine that draws nothing and keeps every run of text it is given.
class TextEngine : public QPaintEngine {
 public:
  TextEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
  QList<PaintedText> texts;
  QList<PaintedGlyph> glyphs;
  QList<PaintedGlyph> fills;
  const PaintingWidget* painting = nullptr;

  bool begin(QPaintDevice*) override { return true; }
  bool end() override { return true; }
  void updateState(const QPaintEngineState&) override {}
  void drawPixmap(const QRectF& r, const QPixmap& pm, const QRectF& sr) override { keepGlyph(r, pm.toImage(), sr); }
  void drawPath(const QPainterPath& path) override { keepFill(path.controlPointRect()); }
  void drawPolygon(const QPointF* points, int n, PolygonDrawMode mode) override {
    if (mode != PolylineMode) keepFill(QPolygonF(QList<QPointF>(points, points + n)).boundingRect());
  }
  void drawPolygon(const QPoint* points, int n, PolygonDrawMode mode) override {
    if (mode != PolylineMode) keepFill(QPolygon(QList<QPoint>(points, points + n)).boundingRect());
  }
  void drawImage(const QRectF& r, const QImage& image, const QRectF& sr, Qt::ImageConversionFlags) override {
    keepGlyph(r, image, sr);
  }
  Type type() const override { return QPaintEngine::User; }

  QString paintingName() const {
    // A widget's ground is filled before its paint event, on a painter
    // begun on the widget itself.
    const QWidget* w = painting ? painting->now.data() : nullptr;
    if (painter() && painter()->device() && painter()->device()->devType() == QInternal::Widget)
      w = static_cast<const QWidget*>(painter()->device());
    if (w && w->objectName() == QLatin1String("qt_scrollarea_viewport") && w->parentWidget()) w = w->parentWidget();
    return w ? QString::fromLatin1(w->metaObject()->className()) + QLatin1Char('#') + w->objectName() : QString();
  }

  // A picture in one colour (a glyph drawn as an icon) is kept with that colour.
  void keepGlyph(const QRectF& r, const QImage& image, const QRectF& sr) {
    if (!painter() || image.isNull()) return;
    const QImage part = image.copy(sr.toAlignedRect());
    if (part.width() > 256 || part.height() > 256) return;
    const QColor ink = oneColourOf(part);
    if (!ink.isValid()) return;
    QRect shown = painter()->deviceTransform().mapRect(r).toAlignedRect();
    if (painter()->hasClipping())
      shown &= painter()->deviceTransform().mapRect(painter()->clipBoundingRect()).toAlignedRect();
    if (!systemClip().isEmpty()) shown = systemClip().intersected(shown).boundingRect();
    if (shown.isEmpty()) return;
    glyphs.push_back({ink, shown, paintingName()});
  }

  // A shape filled in a colour (or a gradient, its stops) over more than a
  // hairline is kept with that colour, as the painter's opacity shows it.
  void keepFill(const QRectF& r) {
    if (!painter()) return;
    const QBrush brush = painter()->brush();
    QList<QColor> colours;
    if (brush.style() == Qt::SolidPattern) colours << brush.color();
    else if (const QGradient* g = brush.gradient())
      for (const auto& stop : g->stops()) colours << stop.second;
    if (colours.isEmpty()) return;
    QRect shown = painter()->deviceTransform().mapRect(r).toAlignedRect();
    if (painter()->hasClipping())
      shown &= painter()->deviceTransform().mapRect(painter()->clipBoundingRect()).toAlignedRect();
    if (!systemClip().isEmpty()) shown = systemClip().intersected(shown).boundingRect();
    if (shown.width() * shown.height() < kFillArea) return;
    for (QColor c : colours) {
      c.setAlphaF(float(c.alphaF() * painter()->opacity()));
      if (c.alpha() >= 8) fills.push_back({c, shown, paintingName()});
    }
  }
  static constexpr int kFillArea = 24;

  void drawTextItem(const QPointF& p, const QTextItem& ti) override {
    const QString text = ti.text().simplified();
    if (text.isEmpty() || !painter()) return;
    const QRectF logical(p.x(), p.y() - ti.ascent(), ti.width(), ti.ascent() + ti.descent());
    const QRect whole = painter()->deviceTransform().mapRect(logical).toAlignedRect();
    QRect shown = whole;
    int cutDown = 0;
    if (painter()->hasClipping()) {
      const QRect clip = painter()->deviceTransform().mapRect(painter()->clipBoundingRect()).toAlignedRect();
      // The glyphs' own ink, not the line's box: a box may well cut a line's
      // leading, not a letter's tail.
      const QRect tight = QFontMetrics(ti.font()).tightBoundingRect(ti.text());
      const QRect ink = painter()
                            ->deviceTransform()
                            .mapRect(QRectF(logical.left(), p.y() + tight.top(), logical.width(), tight.height()))
                            .toAlignedRect();
      // Cut by the painter's own clip while the widget itself shows the line.
      const QRect inWidget = systemClip().isEmpty() ? ink : systemClip().intersected(ink).boundingRect();
      if (inWidget.height() == ink.height()) cutDown = ink.height() - (ink & clip).height();
      shown &= clip;
    }
    if (!systemClip().isEmpty()) shown = systemClip().intersected(shown).boundingRect();
    if (shown.isEmpty()) return;
    QString cls;
    if (painting && painting->now)
      cls = QString::fromLatin1(painting->now->metaObject()->className()) + QLatin1Char('#') +
            painting->now->objectName();
    texts.push_back(
        {text, painter()->pen().color(), QFontInfo(ti.font()).pixelSize(), shown, cls, whole.size(), cutDown});
  }
};

class TextDevice : public QPaintDevice {
 public:
  TextDevice(QSize size, int dpiX, int dpiY) : size_(size), dpiX_(dpiX), dpiY_(dpiY) {}
  ~TextDevice() override = default;
  QPaintEngine* paintEngine() const override { return &engine; }
  mutable TextEngine engine;

 protected:
  int metric(PaintDeviceMetric m) const override {
    switch (m) {
      case PdmWidth: return size_.width();
      case PdmHeight: return size_.height();
      case PdmWidthMM: return size_.width() * 254 / (10 * dpiX_);
      case PdmHeightMM: return size_.height() * 254 / (10 * dpiY_);
      case PdmNumColors: return INT_MAX;
      case PdmDepth: return 32;
      case PdmDpiX:
      case PdmPhysicalDpiX: return dpiX_;
      case PdmDpiY:
      case PdmPhysicalDpiY: return dpiY_;
      case PdmDevicePixelRatio: return 1;
      case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
      default: return 0;
    }
  }

 private:
  QSize size_;
  int dpiX_, dpiY_;
};

QString shortText(const QString& s) { return s.size() > 40 ? s.left(37) + QStringLiteral("…") : s; }

// Two colours alike but for rounding.
bool nearColour(const QColor& a, const QColor& b) {
  return std::abs(a.red() - b.red()) <= 3 && std::abs(a.green() - b.green()) <= 3 &&
         std::abs(a.blue() - b.blue()) <= 3 && std::abs(a.alpha() - b.alpha()) <= 8;
}

}  // namespace

namespace {
struct Painted {
  QList<PaintedText> texts;
  QList<PaintedGlyph> glyphs, fills;
};
Painted paintedBy(QWidget* root) {
  TextDevice device(root->size(), root->logicalDpiX(), root->logicalDpiY());
  PaintingWidget painting;
  device.engine.painting = &painting;
  qApp->installEventFilter(&painting);
  root->render(&device, QPoint(), QRegion(), QWidget::DrawChildren);
  qApp->removeEventFilter(&painting);
  return {device.engine.texts, device.engine.glyphs, device.engine.fills};
}
}  // namespace

QList<PaintedText> paintedTexts(QWidget* root) { return paintedBy(root).texts; }

QList<PaintedGlyph> paintedGlyphs(QWidget* root) {
  Painted painted = paintedBy(root);
  // The icon font's glyphs lie in the private use area.
  for (const PaintedText& t : painted.texts)
    if (!t.text.isEmpty() &&
        std::all_of(t.text.begin(), t.text.end(), [](QChar c) { return c.category() == QChar::Other_PrivateUse; }))
      painted.glyphs.push_back({t.pen, t.rect, t.cls});
  return painted.glyphs;
}

namespace {
// Paint of one screen after a switch in a colour that the same piece built
// fresh paints none of its paint of that kind in.
QStringList colourDifferences(const QList<PaintedGlyph>& switched, const QList<PaintedGlyph>& fresh,
                              const QString& what) {
  const auto near = nearColour;
  std::map<QString, QList<QColor>> freshBy;
  for (const PaintedGlyph& g : fresh) freshBy[g.cls] << g.colour;
  QStringList out;
  for (const PaintedGlyph& g : switched) {
    const auto f = freshBy.find(g.cls);
    if (f == freshBy.end() ||
        std::any_of(f->second.begin(), f->second.end(), [&](const QColor& c) { return near(c, g.colour); }))
      continue;
    QStringList names;
    for (const QColor& c : f->second) names << c.name(QColor::HexArgb);
    names.removeDuplicates();
    if (names.size() > 6) names = names.mid(0, 6) << QStringLiteral("…");
    out << QStringLiteral("%1 in %2 painted %3, built fresh %4")
               .arg(what, g.cls, g.colour.name(QColor::HexArgb), names.join(QLatin1Char('/')));
  }
  out.removeDuplicates();
  return out;
}
}  // namespace

QStringList glyphDifferences(const QList<PaintedGlyph>& switched, const QList<PaintedGlyph>& fresh) {
  return colourDifferences(switched, fresh, QStringLiteral("icon"));
}

QList<PaintedGlyph> paintedFills(QWidget* root) { return paintedBy(root).fills; }

QStringList fillDifferences(const QList<PaintedGlyph>& switched, const QList<PaintedGlyph>& fresh) {
  return colourDifferences(switched, fresh, QStringLiteral("fill"));
}

QStringList textsCutDown(const QList<PaintedText>& texts) {
  QStringList out;
  for (const PaintedText& t : texts) {
    // The icon font's glyphs stand in boxes of their own size, whatever their line height.
    const bool glyph =
        std::all_of(t.text.begin(), t.text.end(), [](QChar c) { return c.category() == QChar::Other_PrivateUse; });
    if (glyph || t.cutDown <= 2) continue;
    out << QStringLiteral("painted \"%1\" in %2 cut by %3 px of its letters' height")
               .arg(shortText(t.text), t.cls)
               .arg(t.cutDown);
  }
  out.removeDuplicates();
  return out;
}

QColor groundOf(const QImage& picture, const QRect& rect, const QColor& pen) {
  const qreal dpr = picture.devicePixelRatio();
  const QRect r =
      QRect((QRectF(rect).topLeft() * dpr).toPoint(), (QSizeF(rect.size()) * dpr).toSize()) & picture.rect();
  // Colours in steps of 8, so that a gradient's neighbouring pixels count as
  // one; the glyphs' own colour counts only when little else is there (the
  // text as dark as its ground).
  QHash<QRgb, int> counts;
  QHash<QRgb, QRgb> sample;
  int far = 0, all = 0;
  const QColor ink = pen.isValid() ? QColor(pen.rgb()) : QColor();
  // A run of pixels of one colour is counted at once: flat grounds are most of a picture.
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right();) {
      const QRgb c = picture.pixel(x, y) | 0xFF000000;
      int run = 1;
      while (x + run <= r.right() && (picture.pixel(x + run, y) | 0xFF000000) == c) ++run;
      x += run;
      all += run;
      if (ink.isValid() && contrast(QColor::fromRgb(c), ink) < 1.5) continue;
      const QRgb key = c & 0xFFF8F8F8;
      far += run;
      counts[key] += run;
      sample.insert(key, c);
    }
  if (all == 0) return {};
  if (far * 4 < all) return ink;
  QRgb best = 0;
  int most = 0;
  for (auto it = counts.cbegin(); it != counts.cend(); ++it)
    if (it.value() > most) most = it.value(), best = it.key();
  return QColor::fromRgb(sample.value(best));
}

double paintedContrast(const QImage& picture, const PaintedText& text) {
  const QColor ground = groundOf(picture, text.rect, text.pen);
  if (!ground.isValid()) return 21;
  const double a = text.pen.alphaF();
  const QColor shown = QColor::fromRgbF(float(a * text.pen.redF() + (1 - a) * ground.redF()),
                                        float(a * text.pen.greenF() + (1 - a) * ground.greenF()),
                                        float(a * text.pen.blueF() + (1 - a) * ground.blueF()));
  return contrast(shown, ground);
}

// How much of a run a clip hides, across and down.
static QSize cutOf(const PaintedText& t) {
  return {std::max(0, t.whole.width() - t.rect.width()), std::max(0, t.whole.height() - t.rect.height())};
}

QStringList paintedDifferences(const QList<PaintedText>& switched, const QImage& switchedPicture,
                               const QList<PaintedText>& fresh, const QImage& freshPicture) {
  struct Shown {
    int px;
    double contrast;
    QString cls;
    QSize cut, whole;
    QColor pen;
  };
  auto byText = [](const QList<PaintedText>& texts, const QImage& picture) {
    std::map<QString, std::vector<Shown>> out;
    for (const PaintedText& t : texts)
      out[t.text].push_back({t.px, paintedContrast(picture, t), t.cls, cutOf(t), t.whole, t.pen});
    return out;
  };
  auto was = byText(switched, switchedPicture), now = byText(fresh, freshPicture);
  QStringList out;
  // A readable text in an ink the same piece built fresh paints it in
  // nowhere: a colour kept from the old theme.
  for (const auto& [text, shown] : was) {
    const auto f = now.find(text);
    if (f == now.end()) continue;
    for (const Shown& a : shown) {
      if (a.contrast < 3.0) continue;  // told as hard to read
      QStringList inks;
      bool same = false;
      for (const Shown& b : f->second)
        if (b.cls == a.cls) {
          same = same || nearColour(a.pen, b.pen);
          inks << b.pen.name(QColor::HexArgb);
        }
      inks.removeDuplicates();
      if (!same && !inks.isEmpty())
        out << QStringLiteral("painted \"%1\" in %2 in %3, built fresh %4")
                   .arg(shortText(text), a.cls, a.pen.name(QColor::HexArgb), inks.join(QLatin1Char('/')));
    }
  }
  std::vector<std::pair<QString, QString>> onlyOld, onlyNew;  // text, painter
  for (const auto& [text, shown] : was) {
    const auto f = now.find(text);
    const size_t other = f == now.end() ? 0 : f->second.size();
    for (size_t i = other; i < shown.size(); ++i) onlyOld.emplace_back(text, shown[i].cls);
    if (f == now.end()) continue;
    // A text painted more than once is compared smallest with smallest,
    // least readable with least readable, most cut with most cut.
    auto a = shown, b = f->second;
    const size_t n = std::min(a.size(), b.size());
    auto bySize = [](const Shown& x, const Shown& y) { return x.px < y.px; };
    std::sort(a.begin(), a.end(), bySize);
    std::sort(b.begin(), b.end(), bySize);
    for (size_t i = 0; i < n; ++i)
      if (std::abs(a[i].px - b[i].px) > 1)
        out << QStringLiteral("painted \"%1\" in %2 at %3 px, built fresh %4 px")
                   .arg(shortText(text), a[i].cls)
                   .arg(a[i].px)
                   .arg(b[i].px);
    auto byContrast = [](const Shown& x, const Shown& y) { return x.contrast < y.contrast; };
    std::sort(a.begin(), a.end(), byContrast);
    std::sort(b.begin(), b.end(), byContrast);
    for (size_t i = 0; i < n; ++i)
      if (a[i].contrast < 3.0 && b[i].contrast >= 3.0)
        out << QStringLiteral("painted \"%1\" in %2 hard to read (%3:1), built fresh %4:1")
                   .arg(shortText(text), a[i].cls)
                   .arg(a[i].contrast, 0, 'f', 1)
                   .arg(b[i].contrast, 0, 'f', 1);
    auto byCut = [](const Shown& x, const Shown& y) {
      return x.cut.width() + x.cut.height() > y.cut.width() + y.cut.height();
    };
    std::sort(a.begin(), a.end(), byCut);
    std::sort(b.begin(), b.end(), byCut);
    // A pixel or two is a glyph's overhang or rounding, not a cut.
    for (size_t i = 0; i < n; ++i)
      if (a[i].cut.width() > b[i].cut.width() + 2 || a[i].cut.height() > b[i].cut.height() + 2)
        out << QStringLiteral("painted \"%1\" in %2 cut to %3x%4 of %5x%6, built fresh %7x%8 shown")
                   .arg(shortText(text), a[i].cls)
                   .arg(a[i].whole.width() - a[i].cut.width())
                   .arg(a[i].whole.height() - a[i].cut.height())
                   .arg(a[i].whole.width())
                   .arg(a[i].whole.height())
                   .arg(b[i].whole.width() - b[i].cut.width())
                   .arg(b[i].whole.height() - b[i].cut.height());
  }
  for (const auto& [text, shown] : now) {
    const auto f = was.find(text);
    for (size_t i = f == was.end() ? 0 : f->second.size(); i < shown.size(); ++i)
      onlyNew.emplace_back(text, shown[i].cls);
  }
  // A text shortened to "…" where the fresh screen paints more of it, by the
  // same piece.
  const QChar ellipsis(0x2026);
  for (auto it = onlyOld.begin(); it != onlyOld.end();) {
    const QString stem = it->first.endsWith(ellipsis) ? it->first.chopped(1).trimmed() : QString();
    const auto longer =
        stem.isEmpty() ? onlyNew.end() : std::find_if(onlyNew.begin(), onlyNew.end(), [&](const auto& n) {
          return n.second == it->second && n.first.size() > it->first.size() && n.first.startsWith(stem);
        });
    if (longer == onlyNew.end()) {
      ++it;
      continue;
    }
    out << QStringLiteral("painted \"%1\" in %2 cut to \"%3\"").arg(shortText(longer->first), it->second, it->first);
    onlyNew.erase(longer);
    it = onlyOld.erase(it);
  }
  auto listed = [](const std::vector<std::pair<QString, QString>>& texts) {
    QStringList l;
    for (const auto& [text, cls] : texts) l << shortText(text) + QStringLiteral(" (") + cls + QLatin1Char(')');
    return l.join(QStringLiteral(" | "));
  };
  if (!onlyOld.empty() || !onlyNew.empty())
    out.prepend(QStringLiteral("paints [") + listed(onlyOld) + QStringLiteral("] instead of [") + listed(onlyNew) +
                QLatin1Char(']'));
  return out;
}

}  // namespace kx::test
