#pragma once
// WCAG's relative luminance and the contrast of two colours (1 to 21), and
// the contrast text drawn in a part of a picture shows against its ground.
#include <QColor>
#include <QImage>
#include <QRect>
#include <QRgba64>
#include <algorithm>
#include <cmath>
#include <vector>

namespace kx::test {

inline double linearChannel(double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); }

inline double luminance(const QColor& c) {
  if (c.spec() == QColor::Rgb) {
    // A sweep asks this of every pixel of every picture: the channels' linear
    // values are looked up by their 16 bits, worked out once from the same
    // channel values as below.
    static const std::vector<double> linear = [] {
      std::vector<double> t(65536);
      for (int i = 0; i < 65536; ++i)
        t[size_t(i)] = linearChannel(QColor(QRgba64::fromRgba64(quint16(i), 0, 0, 0xffff)).redF());
      return t;
    }();
    const QRgba64 v = c.rgba64();
    return 0.2126 * linear[v.red()] + 0.7152 * linear[v.green()] + 0.0722 * linear[v.blue()];
  }
  return 0.2126 * linearChannel(c.redF()) + 0.7152 * linearChannel(c.greenF()) + 0.0722 * linearChannel(c.blueF());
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
