#include "core/ocr/sheet_picture.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace kx {

namespace {

// A plane of numbers, row by row.
struct Plane {
  int w = 0, h = 0;
  std::vector<float> v;
  float& at(int x, int y) { return v[size_t(y) * size_t(w) + size_t(x)]; }
  float at(int x, int y) const { return v[size_t(y) * size_t(w) + size_t(x)]; }
};

// Each value the largest (or, with `mean`, the mean) of those within
// `radius` along rows, then along columns.
Plane filtered(const Plane& in, int radius, bool mean) {
  Plane out = in;
  std::vector<float> line;
  for (int pass = 0; pass < 2; ++pass) {
    const bool rows = pass == 0;
    const int outer = rows ? out.h : out.w, inner = rows ? out.w : out.h;
    line.resize(size_t(inner));
    for (int o = 0; o < outer; ++o) {
      for (int i = 0; i < inner; ++i) line[size_t(i)] = rows ? out.at(i, o) : out.at(o, i);
      for (int i = 0; i < inner; ++i) {
        float r = mean ? 0.f : line[size_t(i)];
        int n = 0;
        for (int k = std::max(0, i - radius); k <= std::min(inner - 1, i + radius); ++k, ++n)
          r = mean ? r + line[size_t(k)] : std::max(r, line[size_t(k)]);
        (rows ? out.at(i, o) : out.at(o, i)) = mean ? r / float(n) : r;
      }
    }
  }
  return out;
}

float sample(const Plane& p, double x, double y) {
  x = std::clamp(x, 0.0, double(p.w - 1));
  y = std::clamp(y, 0.0, double(p.h - 1));
  const int x0 = int(x), y0 = int(y), x1 = std::min(x0 + 1, p.w - 1), y1 = std::min(y0 + 1, p.h - 1);
  const float fx = float(x - x0), fy = float(y - y0);
  return (p.at(x0, y0) * (1 - fx) + p.at(x1, y0) * fx) * (1 - fy) + (p.at(x0, y1) * (1 - fx) + p.at(x1, y1) * fx) * fy;
}

}  // namespace

// Paper at nine tenths of its surroundings' brightness is white: the grain
// of a small sensor does not stand out as specks.
constexpr double kPaperWhite = 0.9;

QImage evenLight(const QImage& grey) {
  const int w = grey.width(), h = grey.height();
  if (w < 16 || h < 16) return grey;
  // The paper's brightness, from blocks of the picture: the brightest block
  // near each place is paper (ink covers no stretch of 70 pixels whole),
  // then smoothed, so that the light's fall across the sheet remains.
  constexpr int block = 8;
  Plane paper{(w + block - 1) / block, (h + block - 1) / block, {}};
  paper.v.assign(size_t(paper.w) * size_t(paper.h), 0.f);
  std::vector<int> counts(paper.v.size(), 0);
  for (int y = 0; y < h; ++y) {
    const uchar* line = grey.constScanLine(y);
    for (int x = 0; x < w; ++x) {
      const size_t i = size_t(y / block) * size_t(paper.w) + size_t(x / block);
      paper.v[i] += line[x];
      ++counts[i];
    }
  }
  for (size_t i = 0; i < paper.v.size(); ++i) paper.v[i] /= float(std::max(1, counts[i]));
  paper = filtered(filtered(paper, 4, false), 3, true);
  QImage out(w, h, QImage::Format_Grayscale8);
  for (int y = 0; y < h; ++y) {
    const uchar* in = grey.constScanLine(y);
    uchar* line = out.scanLine(y);
    const double py = (y + 0.5) / block - 0.5;
    for (int x = 0; x < w; ++x) {
      const float bright = std::max(16.f, sample(paper, (x + 0.5) / block - 0.5, py));
      line[x] = uchar(std::clamp(int(std::lround(255.0 * in[x] / (bright * kPaperWhite))), 0, 255));
    }
  }
  return out;
}

double sheetTurn(const QImage& grey) {
  if (grey.width() < 16 || grey.height() < 16) return 0;
  // The dark points of a picture about 800 pixels across: the turn that
  // gathers them into the fewest, fullest rows is that of the lines.
  const int step = std::max(1, std::max(grey.width(), grey.height()) / 800);
  std::vector<std::pair<float, float>> dark;
  const double cx = grey.width() / 2.0, cy = grey.height() / 2.0;
  for (int y = 0; y + step <= grey.height(); y += step)
    for (int x = 0; x + step <= grey.width(); x += step) {
      int sum = 0;
      for (int dy = 0; dy < step; ++dy) {
        const uchar* line = grey.constScanLine(y + dy);
        for (int dx = 0; dx < step; ++dx) sum += line[x + dx];
      }
      if (sum < 150 * step * step) dark.push_back({float((x - cx) / step), float((y - cy) / step)});
    }
  if (dark.size() < 50) return 0;
  const int rows = int(std::hypot(grey.width(), grey.height()) / step) + 4;
  std::vector<int> count(static_cast<size_t>(rows));
  const auto gathered = [&](double degrees) {
    const double a = degrees * std::numbers::pi / 180, s = std::sin(a), c = std::cos(a);
    std::fill(count.begin(), count.end(), 0);
    for (const auto& [x, y] : dark) {
      const int r = int(std::lround(y * c - x * s)) + rows / 2;
      if (r >= 0 && r < rows) ++count[size_t(r)];
    }
    double score = 0;
    for (int n : count) score += double(n) * n;
    return score;
  };
  double best = 0, bestScore = -1;
  for (int k = -100; k <= 100; k += 2)
    if (const double s = gathered(k / 10.0); s > bestScore) bestScore = s, best = k / 10.0;
  const double coarse = best;
  for (int k = -20; k <= 20; ++k)
    if (const double s = gathered(coarse + k / 100.0); s > bestScore) bestScore = s, best = coarse + k / 100.0;
  return best;
}

QImage turned(const QImage& grey, double degrees) {
  const int w = grey.width(), h = grey.height();
  const double a = degrees * std::numbers::pi / 180, s = std::sin(a), c = std::cos(a);
  const double cx = (w - 1) / 2.0, cy = (h - 1) / 2.0;
  QImage out(w, h, QImage::Format_Grayscale8);
  for (int y = 0; y < h; ++y) {
    uchar* line = out.scanLine(y);
    const double dy = y - cy;
    for (int x = 0; x < w; ++x) {
      const double dx = x - cx;
      const double sx = cx + dx * c + dy * s, sy = cy - dx * s + dy * c;
      const int x0 = int(std::floor(sx)), y0 = int(std::floor(sy));
      if (x0 < 0 || y0 < 0 || x0 + 1 >= w || y0 + 1 >= h) {
        line[x] = 255;
        continue;
      }
      const double fx = sx - x0, fy = sy - y0;
      const uchar* r0 = grey.constScanLine(y0);
      const uchar* r1 = grey.constScanLine(y0 + 1);
      const double v = (r0[x0] * (1 - fx) + r0[x0 + 1] * fx) * (1 - fy) + (r1[x0] * (1 - fx) + r1[x0 + 1] * fx) * fy;
      line[x] = uchar(std::clamp(int(std::lround(v)), 0, 255));
    }
  }
  return out;
}

QImage withoutFrame(const QImage& grey) {
  const int w = grey.width(), h = grey.height();
  constexpr int cell = 4;
  const int cw = (w + cell - 1) / cell, ch = (h + cell - 1) / cell;
  // A cell is dark when its darkest point is.
  std::vector<uchar> dark(size_t(cw) * size_t(ch), 0);
  for (int y = 0; y < h; ++y) {
    const uchar* line = grey.constScanLine(y);
    for (int x = 0; x < w; ++x)
      if (line[x] < 200) dark[size_t(y / cell) * size_t(cw) + size_t(x / cell)] = 1;
  }
  std::vector<int> label(dark.size(), -1);
  std::vector<uchar> frame;
  std::vector<int> members;
  std::vector<int> stack;
  for (size_t start = 0; start < dark.size(); ++start) {
    if (!dark[start] || label[start] >= 0) continue;
    const int id = int(frame.size());
    int left = cw, right = -1, top = ch, bottom = -1;
    label[start] = id;
    stack.push_back(int(start));
    members.clear();
    while (!stack.empty()) {
      const int i = stack.back();
      stack.pop_back();
      members.push_back(i);
      const int x = i % cw, y = i / cw;
      left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          const int nx = x + dx, ny = y + dy;
          if (nx < 0 || ny < 0 || nx >= cw || ny >= ch) continue;
          const size_t n = size_t(ny) * size_t(cw) + size_t(nx);
          if (!dark[n] || label[n] >= 0) continue;
          label[n] = id;
          stack.push_back(int(n));
        }
    }
    // The sheet's edge and the shadow around it reach round most of the
    // picture and leave the sheet inside them bright. A sheet's own ruling,
    // photographed close up, may reach as far, but it runs through the
    // sheet's middle: a piece with any point there is kept.
    bool outer = right - left > cw * 3 / 5 && bottom - top > ch * 3 / 5;
    if (outer) {
      const int insetX = (right - left) / 5, insetY = (bottom - top) / 5;
      for (const int i : members) {
        const int x = i % cw, y = i / cw;
        if (x > left + insetX && x < right - insetX && y > top + insetY && y < bottom - insetY) {
          outer = false;
          break;
        }
      }
    }
    frame.push_back(outer);
  }
  QImage out = grey.copy();
  for (int y = 0; y < h; ++y) {
    uchar* line = out.scanLine(y);
    for (int x = 0; x < w; ++x) {
      const int l = label[size_t(y / cell) * size_t(cw) + size_t(x / cell)];
      if (l >= 0 && frame[size_t(l)]) line[x] = 255;
    }
  }
  return out;
}

PreparedSheet preparedSheet(const QImage& grey) {
  PreparedSheet out;
  out.image = evenLight(grey.convertToFormat(QImage::Format_Grayscale8));
  const double turn = sheetTurn(out.image);
  // Under half a degree the engine reads the lines as they are; turning
  // would only soften the ink.
  if (std::abs(turn) >= 0.5) {
    out.image = turned(out.image, -turn);
    out.turned = turn;
  }
  out.image = withoutFrame(out.image);
  return out;
}

}  // namespace kx
