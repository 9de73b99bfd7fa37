#include "core/ocr/tesseract_engine.h"

#include <QImage>
#include <QImageReader>
#include <QRegularExpression>
#include <QtConcurrent/QtConcurrent>
#include <algorithm>
#include <array>
#include <optional>
#include <memory>
#include <stdexcept>

#include "core/ocr/result_sheet_parser.h"
#include "core/ocr/sheet_picture.h"
#include "core/util/errors.h"

#ifdef KX_HAVE_TESSERACT
#include <QCoreApplication>
#include <QLibrary>
#include <QMutex>

#include "core/ocr/ocr_module.h"
#endif

namespace kx {

namespace {
#ifdef KX_HAVE_TESSERACT
// The recognition module beside the program, loaded on first use: linked in,
// its libraries cost every start about a third of the libraries it loads.
struct Module {
  kx_ocr_available_fn available = nullptr;
  kx_ocr_words_fn words = nullptr;
  kx_ocr_digit_words_fn digitWords = nullptr;  // none in a module that predates it
};

const Module& module() {
  static QMutex lock;
  static Module m;
  static bool tried = false;
  QMutexLocker hold(&lock);
  if (tried) return m;
  tried = true;
  static QLibrary lib;
  // Only the program's own folder: never a path from outside.
  lib.setFileName(QCoreApplication::applicationDirPath() + QStringLiteral("/" KX_OCR_MODULE_NAME));
  // Global, so that the engine's thread runtime can be found by name.
  lib.setLoadHints(QLibrary::ExportExternalSymbolsHint);
  if (!lib.load()) {
    qWarning("text recognition: %s", qPrintable(lib.errorString()));
    return m;
  }
  m.available = reinterpret_cast<kx_ocr_available_fn>(lib.resolve("kx_ocr_available"));
  m.words = reinterpret_cast<kx_ocr_words_fn>(lib.resolve("kx_ocr_words"));
  m.digitWords = reinterpret_cast<kx_ocr_digit_words_fn>(lib.resolve("kx_ocr_digit_words"));
  if (!m.available || !m.words) m = Module{};
  return m;
}

// The ink written into one score field, cleaned for reading: dark pieces of
// at least a third of the result word's height, inside the printed box when
// the field has one (the box itself, and whatever stands outside it, left
// out), none touching the field's edge.
struct FieldInk {
  QImage image;  // black ink on white, with a margin
  QRect box;     // the ink's bounds in the page image
  int pieces = 0;
  std::vector<QImage> digits;  // each piece alone, left to right, when there are two or three
};

std::optional<FieldInk> inkOf(const QImage& page, const QRect& field, double markerHeight) {
  const QRect f = field.intersected(page.rect());
  if (f.width() < 4 || f.height() < 4 || markerHeight <= 0) return std::nullopt;
  // Otsu's threshold between paper and ink; a field with no dark ink is empty.
  std::array<int, 256> histogram{};
  for (int y = f.top(); y <= f.bottom(); ++y) {
    const uchar* line = page.constScanLine(y);
    for (int x = f.left(); x <= f.right(); ++x) ++histogram[line[x]];
  }
  const int total = f.width() * f.height();
  double sum = 0;
  for (int i = 0; i < 256; ++i) sum += double(i) * histogram[i];
  double sumBelow = 0, best = -1;
  int below = 0, threshold = 0, darkest = 255, paper = 0;
  for (int i = 0, seen = 0; i < 256; ++i) {
    if (histogram[i] && darkest == 255) darkest = i;
    seen += histogram[i];
    if (seen <= total * 9 / 10) paper = i;
    below += histogram[i];
    sumBelow += double(i) * histogram[i];
    if (below == 0 || below == total) continue;
    const double mb = sumBelow / below, ma = (sum - sumBelow) / (total - below);
    const double between = double(below) * double(total - below) * (mb - ma) * (mb - ma);
    if (between > best) best = between, threshold = i;
  }
  if (paper - darkest < 60) return std::nullopt;
  threshold = std::min(threshold, paper - 30);
  const int w = f.width(), h = f.height();
  std::vector<int> label(size_t(w) * size_t(h), -1);
  auto dark = [&](int x, int y) { return page.constScanLine(f.top() + y)[f.left() + x] <= threshold; };
  struct Piece {
    QRect box;
    int pixels = 0;
  };
  std::vector<Piece> pieces;
  std::vector<QPoint> stack;
  for (int y0 = 0; y0 < h; ++y0)
    for (int x0 = 0; x0 < w; ++x0) {
      if (label[size_t(y0) * size_t(w) + size_t(x0)] >= 0 || !dark(x0, y0)) continue;
      const int id = int(pieces.size());
      Piece piece{QRect(x0, y0, 1, 1), 0};
      stack.push_back({x0, y0});
      label[size_t(y0) * size_t(w) + size_t(x0)] = id;
      while (!stack.empty()) {
        const QPoint p = stack.back();
        stack.pop_back();
        ++piece.pixels;
        piece.box |= QRect(p, QSize(1, 1));
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
            const int x = p.x() + dx, y = p.y() + dy;
            if (x < 0 || y < 0 || x >= w || y >= h) continue;
            int& l = label[size_t(y) * size_t(w) + size_t(x)];
            if (l >= 0 || !dark(x, y)) continue;
            l = id;
            stack.push_back({x, y});
          }
      }
      pieces.push_back(piece);
    }
  // The printed box: a thin outline, wider and higher than a digit, around the other pieces.
  std::optional<QRect> inside;
  for (const auto& p : pieces) {
    const QRect b = p.box;
    if (b.height() < 1.2 * markerHeight || b.width() < 1.2 * markerHeight) continue;
    if (p.pixels > 0.35 * double(b.width()) * b.height()) continue;
    const int edge = std::max(2, int(std::lround(0.12 * markerHeight)));
    inside = b.adjusted(edge, edge, -edge, -edge);
  }
  std::vector<int> kept;
  QRect ink;
  for (int i = 0; i < int(pieces.size()); ++i) {
    const QRect b = pieces[size_t(i)].box;
    if (b.height() < markerHeight / 3) continue;
    if (inside ? !inside->contains(b) : (b.left() == 0 || b.top() == 0 || b.right() == w - 1 || b.bottom() == h - 1))
      continue;
    kept.push_back(i);
    ink |= b;
  }
  if (kept.empty() || kept.size() > 3 || ink.height() > 2.5 * markerHeight) return std::nullopt;
  const int margin = std::max(8, ink.height() / 2);
  // The pieces `of` in black on white, cut to `bounds` with the margin.
  const auto drawn = [&](const std::vector<int>& of, const QRect& bounds) {
    QImage img(bounds.width() + 2 * margin, bounds.height() + 2 * margin, QImage::Format_Grayscale8);
    img.fill(255);
    for (int y = bounds.top(); y <= bounds.bottom(); ++y) {
      uchar* line = img.scanLine(y - bounds.top() + margin);
      for (int x = bounds.left(); x <= bounds.right(); ++x) {
        const int l = label[size_t(y) * size_t(w) + size_t(x)];
        if (l >= 0 && std::find(of.begin(), of.end(), l) != of.end()) line[x - bounds.left() + margin] = 0;
      }
    }
    return img;
  };
  FieldInk out;
  out.pieces = int(kept.size());
  out.box = ink.translated(f.topLeft());
  out.image = drawn(kept, ink);
  if (kept.size() > 1) {
    std::sort(kept.begin(), kept.end(),
              [&](int a, int b) { return pieces[size_t(a)].box.left() < pieces[size_t(b)].box.left(); });
    for (int k : kept) out.digits.push_back(drawn({k}, pieces[size_t(k)].box));
  }
  return out;
}

// What the engine read in a field or a digit, and how sure it is (0 to 100).
struct Reading {
  QString digits;  // empty unless digits only
  int confidence = 0;
  bool sure() const { return !digits.isEmpty() && confidence >= 50; }
};

Reading readingOf(const QString& text, int confidence) {
  QString t = text.simplified().remove(QLatin1Char(' '));
  for (QChar c : t)
    if (!c.isDigit()) t.clear();
  return {t, confidence};
}

// A score that fits the ink: 0 to 13, as many digits as pieces of ink (two
// digits written in one stroke are wider than high).
bool fitsInk(const QString& digits, const FieldInk& ink) {
  if (digits.isEmpty() || digits.size() > 2 || (digits.size() == 2 && digits[0] == QLatin1Char('0'))) return false;
  if (digits.toInt() > 13) return false;
  const bool joined = ink.pieces == 1 && digits.size() == 2 && ink.box.width() > 0.9 * ink.box.height();
  return ink.pieces == int(digits.size()) || joined;
}

// The field read as a word, and its pieces read one by one: the engine reads
// a word "11" as "1", so a field of several pieces is read by its pieces.
struct FieldReading {
  Reading word;
  std::vector<Reading> pieces;
  // The pieces' digits put together, whatever the engine's confidence.
  QString joined() const {
    QString out;
    for (const auto& r : pieces) {
      if (r.digits.size() != 1) return {};
      out += r.digits;
    }
    return out;
  }
  // What the field says when it can be trusted: every reading sure and none
  // saying another number with as many digits.
  std::optional<int> score(const FieldInk& ink) const {
    const QString pieced = joined();
    for (const auto& r : pieces)
      if (!r.sure()) return std::nullopt;
    const QString value = pieces.size() > 1 ? pieced : word.digits;
    if (pieces.size() <= 1 && !word.sure()) return std::nullopt;
    if (!fitsInk(value, ink) || saysOtherThan(value)) return std::nullopt;
    return value.toInt();
  }
  // Whether some reading of the field, sure or not, names another number of
  // as many digits as `value`.
  bool saysOtherThan(const QString& value) const {
    const QString pieced = joined();
    for (const QString& r : {word.digits, pieced})
      if (r.size() == value.size() && r != value) return true;
    return false;
  }
};

// Whether the page's reading of a field may stand beside an untrusted field
// reading: the number the parser takes from it fits the ink ("1 1" for 11
// gives 1, which does not) and no reading of the field says otherwise.
bool pageReadStands(const QString& text, const FieldInk& ink, const FieldReading& field) {
  static const QRegularExpression number(QStringLiteral("[0-9]{1,2}"));
  const auto m = number.match(text);
  if (!m.hasMatch()) return true;
  return fitsInk(m.captured(0), ink) && !field.saysOtherThan(m.captured(0));
}

// Reads each pairing's score fields on their own and puts what they read in
// place of what the page's reading found there. Where a field's reading
// cannot be trusted the page's stays, unless it does not fit the field's
// ink: then the score is left out, as a skipped score is better than a wrong one.
void readScoreFields(const Module& m, const QImage& page, double scale, std::vector<OcrLine>& lines) {
  struct Field {
    QRectF area;  // in the file's pixels
    FieldInk ink;
    int first = 0;  // its word's index among the images, its digits after it
  };
  std::vector<Field> fields;
  std::vector<kx_ocr_image> images;
  for (const auto& f : scoreFieldsOf(lines)) {
    if (f.inMarkerLine) continue;
    for (const QRectF& area : {f.a, f.b}) {
      const QRect inPage =
          QRectF(area.left() / scale, area.top() / scale, area.width() / scale, area.height() / scale).toAlignedRect();
      if (auto ink = inkOf(page, inPage, f.markerHeight / scale)) fields.push_back({area, std::move(*ink), 0});
    }
  }
  if (fields.empty()) return;
  for (auto& f : fields) {
    f.first = int(images.size());
    const auto add = [&](const QImage& img, int character) {
      images.push_back({img.constBits(), img.width(), img.height(), int(img.bytesPerLine()), character});
    };
    add(f.ink.image, 0);
    // A single piece is read as a character too, a second opinion on the word.
    if (f.ink.digits.empty()) add(f.ink.image, 1);
    for (const auto& d : f.ink.digits) add(d, 1);
  }
  std::vector<Reading> read(images.size());
  const auto onText = [](void* c, int i, const char* utf8, int confidence) {
    (*static_cast<std::vector<Reading>*>(c))[size_t(i)] = readingOf(QString::fromUtf8(utf8), confidence);
  };
  if (m.digitWords(images.data(), int(images.size()), int(300 / std::max(1.0, scale)), onText, &read) != kx_ocr_ok)
    return;
  for (const auto& f : fields) {
    FieldReading field;
    field.word = read[size_t(f.first)];
    const size_t pieces = std::max<size_t>(1, f.ink.digits.size());
    field.pieces.assign(read.begin() + f.first + 1, read.begin() + f.first + 1 + long(pieces));
    const auto score = field.score(f.ink);
    // The field stands clear of the names and of the result word: what the
    // page read in it are misreadings of the score ("ı1", "13]") or of its box.
    const auto inField = [&](const OcrLine& l) { return f.area.contains(QPointF(l.centerX(), l.centerY())); };
    if (!score) {
      std::erase_if(lines, [&](const OcrLine& l) { return inField(l) && !pageReadStands(l.text, f.ink, field); });
      continue;
    }
    std::erase_if(lines, inField);
    const QRect b = f.ink.box;
    OcrLine line;
    line.text = QString::number(*score);
    line.left = b.left() * scale, line.top = b.top() * scale;
    line.right = (b.right() + 1) * scale, line.bottom = (b.bottom() + 1) * scale;
    lines.push_back(line);
  }
}
#endif
}  // namespace

bool TesseractOcrEngine::available() {
#ifdef KX_HAVE_TESSERACT
  static const bool ok = [] {
    const Module& m = module();
    return m.available && m.available() == 1;
  }();
  return ok;
#else
  return false;
#endif
}

std::vector<OcrLine> TesseractOcrEngine::recognizeNow(const QString& imagePath) {
  QImageReader reader(imagePath);
  reader.setAutoTransform(true);
  QImage image = reader.read();
  if (image.isNull()) throw StateError(QStringLiteral("image_unreadable"));
  image = image.convertToFormat(QImage::Format_Grayscale8);
  // A phone photo or a 300 dpi scan reads as well at 2000 pixels across, in
  // half the time; the boxes are given back in the file's pixels.
  double scale = 1;
  if (image.width() > 2000) {
    scale = double(image.width()) / 2000;
    image = image.scaledToWidth(2000, Qt::SmoothTransformation);
  } else if (image.width() >= 400 && image.width() < 1600) {
    // A small photo's letters are too few pixels high for the engine.
    scale = double(image.width()) / 2000;
    image = image.scaledToWidth(2000, Qt::SmoothTransformation);
  }
  // The paper evened out and the lines levelled, as a hand-held photo
  // needs; the boxes are those of the levelled picture.
  image = preparedSheet(image).image;
  std::vector<OcrLine> out;
#ifdef KX_HAVE_TESSERACT
  const Module& m = module();
  if (!m.words) throw StateError(QStringLiteral("ocr_unavailable"));
  // Words of one text line that stand far apart (a score beside "Ergebnis:",
  // two names on one row) become lines of their own.
  struct Word {
    QString text;
    int l, t, r, b;
  };
  struct Reading {
    std::vector<Word> line;
    std::vector<OcrLine>* out;
    double scale;
    void flush() {
      if (line.empty()) return;
      // The median word height: a speck or a frame in the line must not widen it.
      std::vector<int> heights;
      for (const auto& w : line) heights.push_back(w.b - w.t);
      std::nth_element(heights.begin(), heights.begin() + long(heights.size() / 2), heights.end());
      const int height = heights[heights.size() / 2];
      size_t start = 0;
      for (size_t i = 1; i <= line.size(); ++i) {
        if (i < line.size() && line[i].l - line[i - 1].r <= 3 * height / 2) continue;
        OcrLine o;
        QStringList words;
        o.left = line[start].l, o.top = line[start].t, o.right = line[start].r, o.bottom = line[start].b;
        for (size_t k = start; k < i; ++k) {
          words << line[k].text;
          o.left = std::min(o.left, double(line[k].l));
          o.top = std::min(o.top, double(line[k].t));
          o.right = std::max(o.right, double(line[k].r));
          o.bottom = std::max(o.bottom, double(line[k].b));
        }
        o.text = words.join(QLatin1Char(' ')).trimmed();
        o.left *= scale, o.top *= scale, o.right *= scale, o.bottom *= scale;
        if (!o.text.isEmpty()) out->push_back(o);
        start = i;
      }
      line.clear();
    }
  } reading{{}, &out, scale};
  const auto onWord = [](void* context, const char* utf8, int l, int t, int r, int b, int beginsLine) {
    auto& rd = *static_cast<Reading*>(context);
    if (beginsLine) rd.flush();
    Word w{QString::fromUtf8(utf8).trimmed(), l, t, r, b};
    if (!w.text.isEmpty()) rd.line.push_back(std::move(w));
  };
  const int result = m.words(image.constBits(), image.width(), image.height(), int(image.bytesPerLine()),
                             int(300 / std::max(1.0, scale)), onWord, &reading);
  if (result == kx_ocr_unavailable) throw StateError(QStringLiteral("ocr_unavailable"));
  if (result != kx_ocr_ok) throw StateError(QStringLiteral("ocr_failed"));
  reading.flush();
  if (m.digitWords) readScoreFields(m, image, scale, out);
#else
  throw StateError(QStringLiteral("ocr_unavailable"));
#endif
  return out;
}

QStringList TesseractOcrEngine::namesOf(const std::vector<OcrLine>& lines) {
  static const QRegularExpression notName(QStringLiteral("[^\\p{L}\\s'-]"));
  QStringList out;
  for (const auto& l : lines) {
    QString s = l.text;
    s.replace(notName, QStringLiteral(" "));
    s = s.simplified();
    int letters = 0;
    for (QChar ch : s) letters += ch.isLetter();
    if (letters >= 2) out << s;
  }
  return out;
}

QFuture<std::vector<OcrLine>> TesseractOcrEngine::recognizeLines(const QString& imagePath) {
  return QtConcurrent::run([imagePath] { return recognizeNow(imagePath); });
}

QFuture<QStringList> TesseractOcrEngine::recognizeNames(const QString& imagePath) {
  return QtConcurrent::run([imagePath] { return namesOf(recognizeNow(imagePath)); });
}

}  // namespace kx
