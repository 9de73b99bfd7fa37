/*
 * Draws result sheets with made-up scores, turns them into photo-like pictures, and scores how
 * well a reading of such a picture matches what was written. Data runs from names to pairings, to
 * a drawn sheet, to a degraded photo, and the pairings are kept beside the photo as the truth for
 * the judgement. The random choices come from generators seeded by the caller, and the steps mix
 * the seed differently so that one seed gives them separate streams. Within a stream the order of
 * draws matters: adding, dropping or moving one changes what every later draw yields for that
 * seed.
 */
#include "support/sheet_photos.h"

#include <QBuffer>
#include <QFont>
#include <QPainter>
#include <QRandomGenerator>
#include <QTransform>
#include <algorithm>
#include <cmath>

#include "core/ocr/name_match.h"

namespace kx::test {

namespace {

constexpr int kSheetWidth = 2480, kSheetHeight = 3508;

// Three box blurs come close to a Gaussian; radius 1 to 2 is a phone's focus
// on a sheet held by hand.
void boxBlur(QImage& img, int radius) {
  if (radius <= 0) return;
  const int w = img.width(), h = img.height();
  // Holds three channels per pixel and is sized for the longer side, so one buffer serves both the
  // row pass and the column pass. Each line is copied here first, since the averages must read
  // values the pass has not yet overwritten.
  std::vector<int> line(size_t(std::max(w, h)) * 3);
  for (int pass = 0; pass < 2; ++pass) {
    const bool rows = pass == 0;
    const int outer = rows ? h : w, inner = rows ? w : h;
    for (int o = 0; o < outer; ++o) {
      // Reads pixels as QRgb, so the image must be in a 32-bit format.
      auto px = [&](int i) -> QRgb* {
        return rows ? reinterpret_cast<QRgb*>(img.scanLine(o)) + i : reinterpret_cast<QRgb*>(img.scanLine(i)) + o;
      };
      for (int i = 0; i < inner; ++i) {
        const QRgb c = *px(i);
        line[size_t(i) * 3] = qRed(c), line[size_t(i) * 3 + 1] = qGreen(c), line[size_t(i) * 3 + 2] = qBlue(c);
      }
      for (int i = 0; i < inner; ++i) {
        int r = 0, g = 0, b = 0, n = 0;
        // The window is cut off at the borders and n counts what is left, so edges do not darken:
        // with radius 2 the first pixel averages 3 values, one in the middle 5.
        for (int k = std::max(0, i - radius); k <= std::min(inner - 1, i + radius); ++k, ++n)
          r += line[size_t(k) * 3], g += line[size_t(k) * 3 + 1], b += line[size_t(k) * 3 + 2];
        *px(i) = qRgb(r / n, g / n, b / n);
      }
    }
  }
}

}  // namespace

// Twenty-four names make twelve pairings, six in each column of a sheet.
QStringList sheetMemberNames() {
  return {QStringLiteral("Hans Müller"),      QStringLiteral("Erika Brandt"),     QStringLiteral("Jörg Weißmann"),
          QStringLiteral("Anna-Lena Krüger"), QStringLiteral("Peter Schäfer"),    QStringLiteral("Monika Vogel"),
          QStringLiteral("Klaus Dietrich"),   QStringLiteral("Sabine Hoffmann"),  QStringLiteral("Uwe Lehmann"),
          QStringLiteral("Gisela Köhler"),    QStringLiteral("René Fournier"),    QStringLiteral("Birgit Lorenz"),
          QStringLiteral("Dieter Braun"),     QStringLiteral("Heike Zimmermann"), QStringLiteral("Werner Roth"),
          QStringLiteral("Ursula Franke"),    QStringLiteral("Jürgen Sommer"),    QStringLiteral("Karin Böhm"),
          QStringLiteral("Horst Winkler"),    QStringLiteral("Renate Scholz"),    QStringLiteral("Frank Pohl"),
          QStringLiteral("Elke Haas"),        QStringLiteral("Bernd Kuhn"),       QStringLiteral("Marion Engel")};
}

std::vector<SheetPairing> sheetPairings(const QStringList& names, quint32 seed) {
  QRandomGenerator rng(seed);
  // Losing scores as a day gives them: mostly one digit, the close games 10 to 12.
  static const int losing[] = {7, 5, 9, 0, 6, 8, 4, 3, 2, 1, 7, 5, 9, 6, 10, 11, 12, 11, 10};
  std::vector<SheetPairing> out;
  // With an odd number of names the last one is left out: five names give two pairings.
  for (int i = 0; i + 1 < names.size(); i += 2) {
    // Repeated entries weight the draw: 14 of the 19 are one-digit scores.
    const int lose = losing[rng.bounded(int(std::size(losing)))];
    const bool aWins = rng.bounded(2) == 0;
    out.push_back({names[i], names[i + 1], aWins ? 13 : lose, aWins ? lose : 13});
  }
  return out;
}

QImage sheetWithHeadings() {
  QImage sheet(kSheetWidth, kSheetHeight, QImage::Format_RGB32);
  sheet.fill(Qt::white);
  QPainter p(&sheet);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  p.setPen(Qt::black);
  QFont head(QStringLiteral("Noto Sans"));
  // Pixel sizes keep the text's height independent of any screen or image resolution.
  head.setPixelSize(72);
  head.setBold(true);
  p.setFont(head);
  p.drawText(QRect(150, 140, 2180, 110), Qt::AlignLeft, QStringLiteral("Vereinsmeisterschaft 2026"));
  head.setPixelSize(52);
  head.setBold(false);
  p.setFont(head);
  p.drawText(QRect(150, 270, 2180, 80), Qt::AlignLeft, QStringLiteral("Spielpaarungen Vorrunde"));
  return sheet;
}

namespace {

QImage drawnSheet(const std::vector<SheetPairing>& pairings, quint32 seed, bool ruled) {
  QRandomGenerator rng(seed ^ 0x5eedu);
  QImage sheet = sheetWithHeadings();
  QPainter p(&sheet);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  QFont f(QStringLiteral("Noto Sans"));
  f.setPixelSize(50);
  // Pens and hands differ from sheet to sheet, and a little from box to box.
  static const char* const hands[] = {"DejaVu Sans", "Nimbus Sans", "Noto Sans", "DejaVu Sans Condensed"};
  const QString hand = QString::fromLatin1(hands[rng.bounded(int(std::size(hands)))]);
  const QColor ink = rng.bounded(2) ? QColor(20, 32, 110) : QColor(30, 30, 36);
  // Rounds up, so the left column takes the odd pairing: five split into three and two. No
  // pairings give 0, and the loop that divides by it does not run.
  const int perColumn = int((pairings.size() + 1) / 2);
  // Six rows give 2808 / 6 = 468; three would give 936 and are held to 470. Boxes reach about 225
  // below a row's top and the rule lies at pitch - 90, so it clears them up to eight rows (351);
  // nine would give 312.
  const int pitch = perColumn > 0 ? std::min(470, (kSheetHeight - 700) / perColumn) : 470;
  // Font, pen and transform change here, hence the save and restore. A ruled sheet draws one
  // random number fewer per score, so for the same seed both kinds share pen and ink but their
  // handwriting soon differs.
  auto writeScore = [&](const QRect& box, int score) {
    p.save();
    QFont w(hand);
    w.setPixelSize(int(rng.bounded(72, 96)));
    w.setBold(rng.bounded(3) == 0);
    p.setFont(w);
    p.setPen(ink);
    // On a ruled sheet the hand goes down to the box's lower rule.
    const QPointF c = QRectF(box).center() + QPointF(rng.bounded(-14, 15), ruled ? 24 : rng.bounded(-10, 11));
    // Moving the origin to the score's centre before rotating tilts the number about its own
    // middle, by up to 6 degrees either way.
    p.translate(c);
    p.rotate(rng.bounded(-60, 61) / 10.0);
    p.drawText(QRectF(-box.width() / 2.0, -box.height() / 2.0, box.width(), box.height()), Qt::AlignCenter,
               QString::number(score));
    p.restore();
  };
  for (size_t i = 0; i < pairings.size(); ++i) {
    const int column = int(i) / perColumn, row = int(i) % perColumn;
    const int x0 = column == 0 ? 150 : 1330, x1 = x0 + 1000;
    const int y = 520 + row * pitch;
    p.setFont(f);
    p.setPen(Qt::black);
    p.drawText(QRect(x0, y, 480, 70), Qt::AlignLeft | Qt::AlignVCenter, pairings[i].nameA);
    p.drawText(QRect(x1 - 480, y, 480, 70), Qt::AlignRight | Qt::AlignVCenter, pairings[i].nameB);
    p.drawText(QRect(x0 + 330, y + 130, 340, 70), Qt::AlignCenter, QStringLiteral("Ergebnis:"));
    const QRect boxA(x0 + 20, y + 105, 170, 120), boxB(x1 - 190, y + 105, 170, 120);
    p.setPen(QPen(QColor(60, 60, 60), 3));
    p.setBrush(Qt::NoBrush);
    p.drawRect(boxA);
    p.drawRect(boxB);
    if (ruled) {
      // Rules under each pairing, the boxes standing on them and hung from
      // the sheet's frame: one dark piece from corner to corner.
      const int rule = y + pitch - 90;
      p.setPen(QPen(QColor(40, 40, 40), 4));
      p.drawLine(x0 - 30, rule, x1 + 30, rule);
      p.drawLine(boxA.left(), boxA.bottom(), boxA.left(), rule);
      p.drawLine(boxB.right(), boxB.bottom(), boxB.right(), rule);
    } else {
      p.setPen(QPen(QColor(170, 170, 170), 2));
      p.drawLine(x0, y + pitch - 90, x1, y + pitch - 90);
    }
    // Scores come after the boxes and rules, so the ink lies on top of them.
    writeScore(boxA, pairings[i].scoreA);
    writeScore(boxB, pairings[i].scoreB);
  }
  if (ruled && perColumn > 0) {
    // The bottom equals the rule under the left column's last row, so the two lines coincide. With
    // an odd count the right column's frame still reaches down there, around an empty place.
    const int top = 520 - 40, bottom = 520 + (perColumn - 1) * pitch + pitch - 90;
    p.setPen(QPen(QColor(40, 40, 40), 4));
    for (const int x : {120, 1180, 1300, 2360}) p.drawLine(x, top, x, bottom);
    p.drawLine(120, top, 2360, top);
    p.drawLine(120, bottom, 2360, bottom);
  }
  p.end();
  return sheet;
}

}  // namespace

QImage printedSheet(const std::vector<SheetPairing>& pairings, quint32 seed) {
  return drawnSheet(pairings, seed, false);
}

QImage ruledSheet(const std::vector<SheetPairing>& pairings, quint32 seed) { return drawnSheet(pairings, seed, true); }

namespace {

QImage photographedWith(const QImage& sheet, const PhotoTake& take, QRandomGenerator& rng) {
  // The sheet lies on a table, turned, and fills most of the frame.
  QImage turned = sheet.transformed(QTransform().rotate(take.angle), Qt::SmoothTransformation);
  const int margin = int(sheet.width() * 0.03);
  QImage photo(turned.width() + 2 * margin, turned.height() + 2 * margin, QImage::Format_RGB32);
  photo.fill(QColor(150, 128, 102));
  {
    QPainter p(&photo);
    p.drawImage(margin, margin, turned);
  }
  // Scaling comes before the blur, so the blur radius counts pixels of the finished photo. The
  // conversion gives the 32-bit pixels that the blur and the shading loop read.
  photo = photo.scaledToWidth(take.width, Qt::SmoothTransformation).convertToFormat(QImage::Format_RGB32);
  boxBlur(photo, take.blur);
  // Light from one side: `depth` darker in the far corner, a softer
  // falloff towards the edges, and the noise of a small sensor.
  const double depth = take.shade;
  const double lx = rng.bounded(2) ? 0.0 : 1.0, ly = rng.bounded(2) ? 0.0 : 1.0;
  const int noise = 6 + int(rng.bounded(7));
  const int w = photo.width(), h = photo.height();
  for (int y = 0; y < h; ++y) {
    auto* line = reinterpret_cast<QRgb*>(photo.scanLine(y));
    const double fy = double(y) / h;
    for (int x = 0; x < w; ++x) {
      const double fx = double(x) / w;
      const double d = std::hypot(fx - lx, fy - ly) / std::sqrt(2.0);
      const double edge = std::hypot(fx - 0.5, fy - 0.5) / std::sqrt(0.5);
      // d is 0 at the lit corner and nears 1 at the opposite one; edge is 0 in the middle and 1 at
      // the corners. With a shade of 0.3 the lit corner gets 0.88, the middle 0.85 and the far
      // corner 0.58.
      const double light = 1.0 - depth * d - 0.12 * edge * edge;
      // Two even draws added make small deviations likelier than large ones. Halved below, n stays
      // within plus or minus `noise`, and sharing it among the three channels changes brightness
      // rather than hue.
      const int n = int(rng.bounded(2 * noise + 1)) + int(rng.bounded(2 * noise + 1)) - 2 * noise;
      const QRgb c = line[x];
      auto ch = [&](int v) { return std::clamp(int(v * light) + n / 2, 0, 255); };
      line[x] = qRgb(ch(qRed(c)), ch(qGreen(c)), ch(qBlue(c)));
    }
  }
  // Encoding and decoding again leaves real compression marks in the pixels. If either fails, the
  // returned image is null.
  QByteArray jpeg;
  {
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    photo.save(&buffer, "JPEG", int(rng.bounded(60, 86)));
  }
  QImage out;
  out.loadFromData(jpeg, "JPEG");
  return out;
}

}  // namespace

// Draws the take first and then goes on with the same generator for light, noise and JPEG quality.
QImage photographed(const QImage& sheet, quint32 seed) {
  QRandomGenerator rng(seed ^ 0xca3e7au);
  PhotoTake take;
  take.angle = rng.bounded(-150, 151) / 100.0;
  take.width = int(rng.bounded(2000, 2500));
  take.blur = 1 + int(rng.bounded(2));
  take.shade = rng.bounded(20, 46) / 100.0;
  return photographedWith(sheet, take, rng);
}

// The take is fixed here, so the seed only varies the lit corner, the noise and the JPEG quality.
QImage photographed(const QImage& sheet, const PhotoTake& take, quint32 seed) {
  QRandomGenerator rng(seed ^ 0x7a4eu);
  return photographedWith(sheet, take, rng);
}

SheetJudgement& SheetJudgement::operator+=(const SheetJudgement& o) {
  pairings += o.pairings, found += o.found, right += o.right, wrongScores += o.wrongScores;
  missingScores += o.missingScores, oneDigit += o.oneDigit, oneDigitRead += o.oneDigitRead;
  wrong << o.wrong;
  return *this;
}

// Lines are matched in reading order, each to the best pairing still free, so a pairing read twice
// counts once. Scores of pairings not found enter no score count; they show only as the gap
// between `pairings` and `found`.
SheetJudgement judgeReading(const std::vector<SheetPairing>& truth, const std::vector<ParsedResultLine>& read) {
  SheetJudgement j;
  j.pairings = int(truth.size());
  std::vector<bool> taken(truth.size());
  for (const auto& line : read) {
    const QString a = normalizeMatchName(line.nameA), b = normalizeMatchName(line.nameB);
    int best = -1, bestScore = 0;
    for (size_t i = 0; i < truth.size(); ++i) {
      const int sa = nameMatchScore(a, normalizeMatchName(truth[i].nameA));
      const int sb = nameMatchScore(b, normalizeMatchName(truth[i].nameB));
      // Both names must match on their own side, so one strong name cannot carry a line. On a tie
      // the earlier pairing stays.
      if (!taken[i] && sa > 0 && sb > 0 && sa + sb > bestScore) best = int(i), bestScore = sa + sb;
    }
    if (best < 0) continue;
    taken[size_t(best)] = true;
    ++j.found;
    const auto& t = truth[size_t(best)];
    bool right = true;
    const auto judge = [&](const std::optional<int>& got, int written, const QString& name) {
      // Counted before the comparison, so missed and misread digits are included: a written 7 read
      // as 1 raises oneDigit and wrongScores but not oneDigitRead.
      if (written < 10) ++j.oneDigit;
      if (!got) {
        ++j.missingScores;
        right = false;
      } else if (*got != written) {
        ++j.wrongScores;
        right = false;
        j.wrong << QStringLiteral("%1: read %2, written %3").arg(name).arg(*got).arg(written);
      } else if (written < 10) {
        ++j.oneDigitRead;
      }
    };
    judge(line.scoreA, t.scoreA, t.nameA);
    judge(line.scoreB, t.scoreB, t.nameB);
    // Adds one only if neither call to judge cleared the flag, so it must follow both.
    j.right += right;
  }
  return j;
}

// Keeps the pairings that were drawn, so a reading of the image can be judged against them.
SheetPhoto sheetPhoto(const QStringList& names, quint32 seed) {
  SheetPhoto s;
  s.pairings = sheetPairings(names, seed);
  s.image = photographed(printedSheet(s.pairings, seed), seed);
  return s;
}

}  // namespace kx::test
