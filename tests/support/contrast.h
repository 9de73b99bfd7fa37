#pragma once
// WCAG's relative luminance and the contrast of two colours (1 to 21), and
// the contrast text drawn in a part of a picture shows against its ground.
#include <QColor>
#include <QImage>
#include <QRect>
#include <algorithm>
#include <cmath>

namespace kx::test {

inline double luminance(const QColor& c) {
  auto lin = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  return 0.2126 * lin(c.redF()) + 0.7152 * lin(c.greenF()) + 0.0722 * lin(c.blueF());
}

inline double contrast(const QColor& a, const QColor& b) {
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The strongest contrast of a pixel of `area` in `shot` against `ground`:
// the core of the glyphs drawn there, whatever colour they were given.
inline double inkContrast(const QImage& shot, const QRect& area, const QColor& ground) {
  double best = 1;
  const QRect r = area & shot.rect();
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x) best = std::max(best, contrast(shot.pixelColor(x, y), ground));
  return best;
}

}  // namespace kx::test
