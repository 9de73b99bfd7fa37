/*
 * Draws two emblems: a logo image that is rendered again when the screen density asks for another
 * pixel size, with an icon-font glyph as fallback, and three balls laid out as fractions of a box.
 * The same image source also fills a multi-size window icon. The ball painter is a free function
 * that takes a finished colour, so the icon widget resolves its theme role on each paint.
 */
#include "shared/widgets/kugelix_logo.h"

#include "shared/style/appearance_change.h"

#include <QPainter>
#include <cmath>

#include "core/design/app_logo.h"

#include "shared/style/app_style.h"
#include "shared/widgets/icons.h"

namespace kx {

KugelixLogo::KugelixLogo(int size, const AppThemeData& theme, QWidget* parent)
    : QWidget(parent), size_(size), theme_(theme), image_(appLogoImage(size)) {
  followTheme(this, theme_);
  setFixedSize(size, size);
}

void KugelixLogo::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  if (!image_.isNull()) {
    // Drawn afresh from the vector at the screen's pixel density.
    const int px = int(std::ceil(size_ * devicePixelRatioF()));
    // Size 40 at density 1.5 needs 60 pixels. Later paints reuse the stored image until the
    // density changes, and a null result keeps the old one, which is then scaled.
    if (image_.width() != px) {
      QImage sharp = appLogoImage(px);
      if (!sharp.isNull()) image_ = sharp;
    }
    p.drawImage(QRectF(0, 0, size_, size_), image_);
    return;
  }
  p.setFont(materialIconFont(size_));
  p.setPen(theme_.scheme.primary);
  p.drawText(rect(), Qt::AlignCenter, materialIconText(kit::icons::sports));
}

QIcon appLogoIcon() {
  QIcon icon;
  for (int px : {16, 24, 32, 48, 64, 128, 256}) {
    const QImage img = appLogoImage(px);
    if (!img.isNull()) icon.addPixmap(QPixmap::fromImage(img));
  }
  return icon;
}

void paintBouleBalls(QPainter& p, const QRectF& box, bool filled, const QColor& color) {
  const double s = std::min(box.width(), box.height());
  const QPointF o = box.topLeft();
  const double r = 0.175 * s;
  // For s = 24 the radius is 4.2 and the lower centres lie 9.6 apart, which leaves a gap of 1.2.
  const QPointF centres[3] = {{0.5 * s, 0.32 * s}, {0.3 * s, 0.68 * s}, {0.7 * s, 0.68 * s}};
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  if (filled) {
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    for (const QPointF& c : centres) p.drawEllipse(o + c, r, r);
  } else {
    const double stroke = 0.083 * s;
    QPen pen(color);
    pen.setWidthF(stroke);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // The pen straddles the path, so half its width comes off the radius; outlined and filled
    // balls end at the same outer edge.
    for (const QPointF& c : centres) p.drawEllipse(o + c, r - stroke / 2, r - stroke / 2);
  }
  p.restore();
}

BouleBallsIcon::BouleBallsIcon(bool filled, QColor color, int size, QWidget* parent)
    : QWidget(parent), filled_(filled), color_(ThemeColor::fixed(color)), size_(size) {
  setFixedSize(size, size);
}

BouleBallsIcon::BouleBallsIcon(bool filled, ThemeColor color, const AppThemeData& theme, int size, QWidget* parent)
    : QWidget(parent), filled_(filled), color_(color), theme_(theme), size_(size) {
  setFixedSize(size, size);
  keepApplied(this, [this] {
    if (appearanceChangeInProgress() && !keepsOwnColours(this)) *theme_ = followedColours(*theme_);
  });
}

void BouleBallsIcon::paintEvent(QPaintEvent*) {
  QPainter p(this);
  static const AppThemeData unused;  // a fixed colour needs none
  paintBouleBalls(p, rect(), filled_, color_.of(theme_ ? *theme_ : unused));
}

}  // namespace kx

#include "moc_kugelix_logo.cpp"
