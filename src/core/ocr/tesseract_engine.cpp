#include "core/ocr/tesseract_engine.h"

#include <QImage>
#include <QImageReader>
#include <QRegularExpression>
#include <QtConcurrent/QtConcurrent>
#include <algorithm>
#include <memory>
#include <stdexcept>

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
  if (!m.available || !m.words) m = Module{};
  return m;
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
  }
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
                             int(300 / scale), onWord, &reading);
  if (result == kx_ocr_unavailable) throw StateError(QStringLiteral("ocr_unavailable"));
  if (result != kx_ocr_ok) throw StateError(QStringLiteral("ocr_failed"));
  reading.flush();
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
