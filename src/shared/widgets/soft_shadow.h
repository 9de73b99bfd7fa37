#pragma once
// A widget's shape blurred once into a shared picture, the drop shadow made
// of it, and the copy of a still picture under a moving one (all in
// motion.cpp).
#include <QColor>
#include <QGraphicsEffect>
#include <QPixmap>
#include <QPointer>
#include <QRegion>
#include <QWidget>
#include <functional>
#include <vector>

namespace kx {

// `shape` (painted at `size`, any colour: only its cover counts) in `color`,
// blurred by `blur` px, inside a margin of `room` px: made once and shared.
QPixmap blurredShape(const QString& key, const QSize& size, qreal dpr, int room, double blur, const QColor& color,
                     const std::function<void(QPainter&)>& shape);

// Which tiles of a picture hold anything and which are opaque: copying a
// part of it that is clear can be left out, and what lies under an opaque
// part need not be drawn.
class PictureInk {
 public:
  PictureInk() = default;
  explicit PictureInk(const QPixmap& picture);
  // Whether `part` (in the picture's own pixels) holds anything.
  bool inked(const QRect& part) const;
  // The tiles it covers whole, in the picture's own pixels.
  QRegion solid() const { return solid_; }

 private:
  static constexpr int kTile = 16;
  enum Tile : unsigned char { clearTile, inkedTile, solidTile };
  int columns_ = 0, rows_ = 0;
  std::vector<Tile> tiles_;
  QRegion solid_;
};

// Copies what of `picture`, drawn with its top left at `at`, lies in
// `region`, one rectangle after another, each as a blit of its own part of
// the picture. A frame of a loop repaints many small rectangles: copied
// under the clip of them all, a picture taller than about a hundred rows is
// blended over the raster engine's thread pool, and clipped to each in turn
// every rectangle costs an intersection with all the others. With `ink`,
// rectangles where the picture is clear are left out.
void copyEachRect(QPainter& p, const QRegion& region, const QPointF& at, const QPixmap& picture,
                  const PictureInk* ink = nullptr);

// A widget with its children drawn from one picture of it, made anew only
// when one of them was marked for repainting: a motion passing over or under
// it then copies the picture instead of painting them all again.
class KeptPicture : public QGraphicsEffect {
  Q_OBJECT
 public:
  explicit KeptPicture(QWidget* owner, bool keep = true);
  // Whether a picture of the widget is held and still current.
  bool drawsKeptPicture() const;
  // Where the current picture covers whole what lies under the widget, in
  // the widget's coordinates (empty without a current picture).
  QRegion solidRegion() const;
  // Drawn at this opacity (0 to 1), from its picture.
  void setOpacity(double opacity);
  double opacity() const { return opacity_; }

 protected:
  void draw(QPainter* painter) override;
  // What the painter repaints, in its own coordinates (empty: everything).
  static QRegion repainted(QPainter* painter);
  // Copies `picture` at `at` into what the painter repaints.
  static void copyRepainted(QPainter* painter, const QPointF& at, const QPixmap& picture,
                            const PictureInk* ink = nullptr);
  QPointer<QWidget> owner_;

 private:
  bool keep_;
  double opacity_ = 1;
  QPixmap still_;
  QPoint stillAt_;
  PictureInk ink_;  // of still_
  QRegion solid_;   // what still_ covers whole, in the widget's coordinates
};

// A drop shadow under a widget: its shape in a colour, blurred and offset.
// The blurred picture is made once per size and shared, so that a motion
// passing over the widget copies it instead of blurring the widget anew on
// every frame, as a drop shadow effect does.
class SoftShadow : public KeptPicture {
  Q_OBJECT
 public:
  struct Look {
    QColor color;
    double blur = 12;  // radius in px
    QPointF offset;
    bool keepPicture = false;  // drawn as a KeptPicture
  };
  // `shape` paints the widget's silhouette at its size; `key` names it among
  // the pictures shared.
  SoftShadow(QWidget* owner, const Look& look, const QString& key, std::function<void(QPainter&)> shape);
  // Draws the shadow of the widget standing at `box` (in the painter's
  // coordinates): what the parent paints under it while the effect is off.
  void drawBeneath(QPainter* painter, const QRectF& box) const;

 protected:
  QRectF boundingRectFor(const QRectF& rect) const override;
  void draw(QPainter* painter) override;

 private:
  int room() const;
  Look look_;
  QString key_;
  std::function<void(QPainter&)> shape_;
};

}  // namespace kx
