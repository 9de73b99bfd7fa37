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
#include <dlfcn.h>
#include <tesseract/baseapi.h>
#include <tesseract/resultiterator.h>
#endif

namespace kx {

namespace {
#ifdef KX_HAVE_TESSERACT
// The engine's parallel loops wait by spinning: beside a busy user interface
// (or other programs) on two cores one recognition took minutes instead of a
// second. One thread per recognition keeps it quick and the screen live. The
// runtime comes with the engine's library, so it is looked up, not linked.
void singleThreadedRecognition() {
  // No level of parallel loops is active, whatever thread count a loop asks for.
  using SetLevels = void (*)(int);
  static const auto set = reinterpret_cast<SetLevels>(dlsym(RTLD_DEFAULT, "omp_set_max_active_levels"));
  if (set) set(0);
}

// German covers the sheets' names and words; a second language doubles the time.
std::unique_ptr<tesseract::TessBaseAPI> makeApi() {
  singleThreadedRecognition();
  auto api = std::make_unique<tesseract::TessBaseAPI>();
  if (api->Init(nullptr, "deu") == 0) return api;
  return nullptr;
}
#endif
}  // namespace

bool TesseractOcrEngine::available() {
#ifdef KX_HAVE_TESSERACT
  static const bool ok = [] {
    tesseract::TessBaseAPI api;
    const bool loaded = api.Init(nullptr, "deu") == 0;
    api.End();
    return loaded;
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
  auto api = makeApi();
  if (!api) throw StateError(QStringLiteral("ocr_unavailable"));
  api->SetPageSegMode(tesseract::PSM_AUTO);
  api->SetImage(image.constBits(), image.width(), image.height(), 1, int(image.bytesPerLine()));
  api->SetSourceResolution(int(300 / scale));
  if (api->Recognize(nullptr) != 0) throw StateError(QStringLiteral("ocr_failed"));
  // Words of one text line that stand far apart (a score beside "Ergebnis:",
  // two names on one row) become lines of their own.
  struct Word {
    QString text;
    int l, t, r, b;
  };
  std::vector<Word> line;
  auto flush = [&] {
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
      if (!o.text.isEmpty()) out.push_back(o);
      start = i;
    }
    line.clear();
  };
  std::unique_ptr<tesseract::ResultIterator> it(api->GetIterator());
  if (it && !it->Empty(tesseract::RIL_WORD)) {
    do {
      if (it->IsAtBeginningOf(tesseract::RIL_TEXTLINE)) flush();
      std::unique_ptr<char[]> text(it->GetUTF8Text(tesseract::RIL_WORD));
      if (!text) continue;
      Word w{QString::fromUtf8(text.get()).trimmed(), 0, 0, 0, 0};
      if (w.text.isEmpty()) continue;
      it->BoundingBox(tesseract::RIL_WORD, &w.l, &w.t, &w.r, &w.b);
      line.push_back(w);
    } while (it->Next(tesseract::RIL_WORD));
    flush();
  }
  api->End();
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
