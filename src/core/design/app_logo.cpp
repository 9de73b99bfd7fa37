/*
 * Renders the logo's SVG resource into a square image, returning a null image for a size of zero
 * or less.
 */
#include "core/design/app_logo.h"

#include <QPainter>
#include <QSvgRenderer>

namespace kx {

QString appLogoResource() { return QStringLiteral(":/assets/branding/app_logo.svg"); }

QImage appLogoImage(int pixels) {
  if (pixels <= 0) return {};
  QSvgRenderer renderer(appLogoResource());
  if (!renderer.isValid()) return {};
  QImage img(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
  // A new QImage holds uninitialised pixels, which would show around the logo.
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  renderer.setAspectRatioMode(Qt::KeepAspectRatio);
  renderer.render(&p, QRectF(0, 0, pixels, pixels));
  p.end();
  return img;
}

}  // namespace kx
