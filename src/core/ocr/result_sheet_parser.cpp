/*
 * Turns loose text lines into pairings by position alone. sheetColumns does the groundwork for
 * both public parsers: it finds the lines with the result word, groups them into columns, drops
 * headings and gives each column its lines, its split between left and right names and its pitch.
 * parseResultSheet then gathers names above and scores beside each marker, while scoreFieldsOf
 * works out the areas where scores stand. Distances are measured against the text's width, the
 * pitch or a line's height, so the picture's resolution does not matter.
 */
#include "core/ocr/result_sheet_parser.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <limits>

#include "core/util/text.h"

namespace kx {
namespace {

const QRegularExpression& markerRe() {
  // The result word of a pairing in the sheet's language: "Ergebnis",
  // "Result", "Résultat" (also read without its accent).
  static const QRegularExpression re(
      QStringLiteral("ergebn|result|r[eé]sultat"),
      QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
  return re;
}
const QRegularExpression& headingRe() {
  static const QRegularExpression re(
      QStringLiteral("vereinsmeister|spielpaarung|zeitraum|wetterkapri|nachholtermin|tete a tete|"
                     "club championship|championnat du club"),
      QRegularExpression::CaseInsensitiveOption);
  return re;
}
const QRegularExpression& groupRe() {
  static const QRegularExpression re(QStringLiteral("poule"), QRegularExpression::CaseInsensitiveOption);
  return re;
}
const QRegularExpression& scoreRe() {
  static const QRegularExpression re(QStringLiteral("[0-9]{1,2}"));
  return re;
}
const QRegularExpression& letterRe() {
  static const QRegularExpression re(QStringLiteral("[a-zA-ZäöüÄÖÜßéèêàâçñ]"));
  return re;
}

bool has(const QRegularExpression& re, const QString& text) { return re.match(text).hasMatch(); }

// Needs at least one value; the caller passes the gaps between two or more markers.
double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// The midpoint of the widest gap between the lines' horizontal centres.
double nameSplit(const std::vector<OcrLine>& lines) {
  std::vector<double> xs;
  for (const auto& l : lines) xs.push_back(l.centerX());
  std::sort(xs.begin(), xs.end());
  if (xs.empty()) return 0;
  if (xs.size() == 1) return xs[0];
  size_t widest = 0;
  // Centres 100, 120, 400 and 430 have gaps of 20, 280 and 30, so the split is (120 + 400) / 2 =
  // 260. Of equal gaps the leftmost stays.
  for (size_t i = 1; i + 1 < xs.size(); ++i)
    if (xs[i + 1] - xs[i] > xs[widest + 1] - xs[widest]) widest = i;
  return (xs[widest] + xs[widest + 1]) / 2;
}

void splitNames(std::vector<OcrLine> names, double x, ParsedResultLine& out) {
  if (names.size() == 1 && names[0].text.count(QLatin1Char('/')) == 1) {
    // One line "A / B", as printed sheets write a pairing.
    const QStringList sides = names[0].text.split(QLatin1Char('/'));
    out.nameA = trimText(sides[0]);
    out.nameB = trimText(sides[1]);
    return;
  }
  // A single line lying across the split holds both names with no gap to part them, so its words
  // are halved. An odd count favours the left: of five words, three go left and two right.
  if (names.size() == 1 && names[0].left < x && names[0].right > x) {
    const QStringList words = names[0].text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    if (words.size() >= 2) {
      const int h = int(std::lround(double(words.size()) / 2));
      out.nameA = words.mid(0, h).join(QLatin1Char(' '));
      out.nameB = words.mid(h).join(QLatin1Char(' '));
      return;
    }
  }
  std::stable_sort(names.begin(), names.end(),
                   [](const OcrLine& a, const OcrLine& b) { return a.centerX() < b.centerX(); });
  QStringList a, b;
  // Lines are already ordered left to right, so the parts of a name join in reading order; a
  // centre exactly on the split counts as right.
  for (const auto& l : names) (l.centerX() < x ? a : b) << l.text;
  out.nameA = trimText(a.join(QLatin1Char(' ')));
  out.nameB = trimText(b.join(QLatin1Char(' ')));
}

// The scores of a pairing: those written into the marker's own line
// ("Ergebnis: 13 9", or "Ergebnis: 13" with the other beside it) in their
// order, then the separate ones by the side they stand on. After a score in
// the marker's line the next one beside it is the other side's.
void readScores(const OcrLine& marker, std::vector<OcrLine> scores, double x, ParsedResultLine& out) {
  const QString text = marker.text;
  const auto m = markerRe().match(text);
  const QString afterMarker = m.hasMatch() ? text.mid(m.capturedEnd()) : QString();
  bool inMarker = false;
  for (auto it = scoreRe().globalMatch(afterMarker); it.hasNext();) {
    const int value = it.next().captured(0).toInt();
    // Numbers above 13 are skipped, which keeps the stored scores within 0 to 13.
    if (value > 13) continue;
    if (!out.scoreA) out.scoreA = value;
    else if (!out.scoreB) out.scoreB = value;
    inMarker = true;
  }
  std::stable_sort(scores.begin(), scores.end(),
                   [](const OcrLine& a, const OcrLine& b) { return a.centerX() < b.centerX(); });
  for (const auto& l : scores) {
    const int value = scoreRe().match(l.text).captured(0).toInt();
    if (value > 13) continue;
    auto& side = l.centerX() < x ? out.scoreA : out.scoreB;
    auto& other = l.centerX() < x ? out.scoreB : out.scoreA;
    // With "Ergebnis: 13" and a separate 9 on the left, side A is already taken, so the 9 goes to
    // B. Without a score in the marker's line, a second number on the same side is dropped.
    if (!side) side = value;
    else if (inMarker && !other) other = value;
  }
}

// Where each column begins. Between two marker centres the column gutter is
// the widest stretch that no line covers: wherever the marker stands in its
// column (at its left edge or in its middle), the names beside it stay in it.
// Without such a stretch a column begins a little left of its marker centre.
std::vector<double> columnStarts(const std::vector<OcrLine>& lines, const std::vector<double>& centres, double W) {
  // Minus infinity lets the first column take every line left of the second one.
  std::vector<double> starts{-std::numeric_limits<double>::infinity()};
  for (size_t i = 1; i < centres.size(); ++i) {
    const double lo = centres[i - 1], hi = centres[i];
    std::vector<std::pair<double, double>> spans;
    for (const auto& l : lines)
      if (l.right > lo && l.left < hi) spans.push_back({std::max(l.left, lo), std::min(l.right, hi)});
    std::sort(spans.begin(), spans.end());
    // `reach` is the furthest right edge so far, so a short line under a longer one opens no false
    // gap. Between centres 100 and 500, lines covering 100–220 and 300–500 leave 80 free, and the
    // next column begins at 260.
    double reach = lo, bestWidth = 0, best = hi - 0.03 * W;
    for (const auto& [left, right] : spans) {
      if (left - reach > bestWidth) {
        bestWidth = left - reach;
        best = (reach + left) / 2;
      }
      reach = std::max(reach, right);
    }
    // The free stretch between the last line and the next marker centre competes as well.
    if (hi - reach > bestWidth) best = (reach + hi) / 2;
    starts.push_back(best);
  }
  return starts;
}

}  // namespace

// One result word settles the answer at once. Lines of digits alone count as nothing, since only
// letters make words here.
ResultSheetReading readingOf(const std::vector<OcrLine>& lines) {
  bool text = false;
  for (const auto& l : lines) {
    if (has(markerRe(), l.text)) return ResultSheetReading::resultWords;
    if (has(letterRe(), l.text)) text = true;
  }
  return text ? ResultSheetReading::otherWords : ResultSheetReading::nothing;
}

namespace {

// One column of pairings: its lines, its markers top to bottom, where its
// names split into the two sides and the distance from pairing to pairing.
struct SheetColumn {
  std::vector<OcrLine> lines, markers;
  double split = 0, pitch = 0;
};

std::vector<SheetColumn> sheetColumns(const std::vector<OcrLine>& input) {
  std::vector<SheetColumn> out;
  std::vector<OcrLine> lines;
  for (const auto& l : input)
    if (!isBlank(l.text)) lines.push_back(l);
  if (lines.empty()) return out;

  double minLeft = lines[0].left, maxRight = lines[0].right;
  for (const auto& l : lines) {
    minLeft = std::min(minLeft, l.left);
    maxRight = std::max(maxRight, l.right);
  }
  const double W = maxRight - minLeft;
  // Every threshold below is a share of this width, so without one there are no columns.
  if (!(W > 0)) return out;

  std::vector<double> markerXs;
  for (const auto& l : lines)
    if (has(markerRe(), l.text)) markerXs.push_back(l.centerX());
  if (markerXs.empty()) return out;

  std::sort(markerXs.begin(), markerXs.end());
  std::vector<std::vector<double>> clusters;
  for (double x : markerXs) {
    // Each marker is compared with the last one in the cluster, so slightly slanted columns stay
    // together. At a width of 1000, markers at 200, 210 and 700 form two clusters with centres 205
    // and 700.
    if (clusters.empty() || x > clusters.back().back() + 0.15 * W) clusters.push_back({x});
    else clusters.back().push_back(x);
  }
  std::vector<double> centres;
  for (const auto& c : clusters) {
    double sum = 0;
    for (double x : c) sum += x;
    centres.push_back(sum / double(c.size()));
  }
  std::sort(centres.begin(), centres.end());
  std::vector<double> bounds;
  for (size_t i = 0; i + 1 < centres.size(); ++i) bounds.push_back((centres[i] + centres[i + 1]) / 2);

  std::vector<OcrLine> body;
  for (const auto& l : lines) {
    bool heading = has(headingRe(), l.text) || has(groupRe(), l.text);
    // A wide line crossing the middle between two columns would cover the gutter columnStarts
    // looks for, so it is dropped first. With one column there are no bounds and wide lines stay.
    if (!heading && l.width() > 0.5 * W) {
      for (double b : bounds)
        if (l.left < b && b < l.right) heading = true;
    }
    if (!heading) body.push_back(l);
  }
  const std::vector<double> starts = columnStarts(body, centres, W);
  out.resize(centres.size());
  for (const auto& l : body) {
    // Starts ascend, so the last one at or left of the line's centre is its column.
    size_t col = 0;
    for (size_t i = 0; i < starts.size(); ++i)
      if (starts[i] <= l.centerX()) col = i;
    out[col].lines.push_back(l);
  }

  for (auto& column : out) {
    std::vector<OcrLine> nameLines;
    for (const auto& l : column.lines) {
      if (has(markerRe(), l.text)) column.markers.push_back(l);
      else if (has(letterRe(), l.text)) nameLines.push_back(l);
    }
    // Split and pitch stay 0 here; parseResultSheet finds no marker to loop over and scoreFieldsOf
    // skips the column.
    if (column.markers.empty()) continue;
    auto& markers = column.markers;
    std::stable_sort(markers.begin(), markers.end(),
                     [](const OcrLine& a, const OcrLine& b) { return a.centerY() < b.centerY(); });
    column.split = nameSplit(nameLines.empty() ? column.lines : nameLines);
    // A lone marker has no neighbour to measure from, so four line heights stand in for the pitch.
    if (markers.size() == 1) {
      column.pitch = 4 * markers[0].height();
    } else {
      std::vector<double> gaps;
      for (size_t i = 1; i < markers.size(); ++i) gaps.push_back(markers[i].centerY() - markers[i - 1].centerY());
      // The median shrugs off an unrecognised marker: gaps of 100, 100 and 200 still give 100.
      column.pitch = median(gaps);
    }
  }
  return out;
}

}  // namespace

std::vector<ParsedResultLine> parseResultSheet(const std::vector<OcrLine>& input) {
  std::vector<ParsedResultLine> result;
  for (const auto& c : sheetColumns(input)) {
    const auto& column = c.lines;
    const auto& markers = c.markers;
    const double x = c.split, pitch = c.pitch;
    for (size_t m = 0; m < markers.size(); ++m) {
      const double v = markers[m].centerY();
      const double top = m == 0 ? v - pitch : markers[m - 1].centerY();
      std::vector<OcrLine> names, scores;
      for (const auto& l : column) {
        if (has(markerRe(), l.text)) continue;
        const double cy = l.centerY();
        // With pitch 100 and markers at 300 and 400, names for the second must be centred between
        // 320 and 380, and scores between 375 and 425. A line with letters and digits may serve as
        // both.
        if (has(letterRe(), l.text) && cy > top + 0.2 * pitch && cy < v - 0.2 * pitch) names.push_back(l);
        if (has(scoreRe(), l.text) && std::fabs(cy - v) < 0.25 * pitch) scores.push_back(l);
      }
      ParsedResultLine line;
      splitNames(names, x, line);
      readScores(markers[m], scores, x, line);
      // A marker with no name near it yields no pairing even if scores were read, whereas
      // scoreFieldsOf returns an entry for each marker, so the two results can differ in length.
      if (!line.nameA.isEmpty() || !line.nameB.isEmpty()) result.push_back(line);
    }
  }
  return result;
}

std::vector<ScoreFields> scoreFieldsOf(const std::vector<OcrLine>& lines) {
  std::vector<ScoreFields> out;
  for (const auto& c : sheetColumns(lines)) {
    if (c.markers.empty()) continue;
    // The column's edges are the outermost edges of its lines, headings already excluded.
    double left = c.markers[0].left, right = c.markers[0].right;
    for (const auto& l : c.lines) {
      left = std::min(left, l.left);
      right = std::max(right, l.right);
    }
    for (const auto& m : c.markers) {
      // As far up and down as a score may stand, but clear of the names above.
      const double reach = std::min(1.5 * m.height(), 0.25 * c.pitch);
      // At height 20 and pitch 100 the reach is min(30, 25) = 25. A lone marker's pitch is four
      // heights, so its reach is one height.
      const double top = m.centerY() - reach, bottom = m.centerY() + reach;
      const double inner = 0.25 * m.height();
      ScoreFields f;
      // The quarter-height margin keeps the word itself out of both fields. In a column from 0 to
      // 400 split at 200, a word from 160 to 240 of height 20 gives 0–155 and 245–400. A word
      // wholly on one side of the split leaves the other field ending or starting at the split.
      f.a = {left, top, std::min(m.left, c.split) - left - inner, bottom - top};
      f.b = {std::max(m.right, c.split) + inner, top, right - std::max(m.right, c.split) - inner, bottom - top};
      f.markerHeight = m.height();
      const auto word = markerRe().match(m.text);
      f.inMarkerLine = scoreRe().match(m.text.mid(word.capturedEnd())).hasMatch();
      out.push_back(f);
    }
  }
  return out;
}

}  // namespace kx
