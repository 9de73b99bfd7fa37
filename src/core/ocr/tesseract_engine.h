#pragma once
// Tesseract behind OcrEngine: each recognition runs on a worker thread with
// its own engine instance, reading German (with English as a second language
// when its data is there).
#include <QString>

#include "core/ocr/ocr_engine.h"

namespace kx {

class TesseractOcrEngine : public OcrEngine {
 public:
  // Whether the German data loads (checked once per run).
  static bool available();
  QFuture<std::vector<OcrLine>> recognizeLines(const QString& imagePath) override;
  QFuture<QStringList> recognizeNames(const QString& imagePath) override;
  // The lines of an image file, on the calling thread; throws on a file that
  // is no image. The picture is evened out and levelled first, and the boxes
  // are those of the levelled picture, at the file's scale. The scores
  // beside a result sheet's result words are read field by field, as digits.
  static std::vector<OcrLine> recognizeNow(const QString& imagePath);
  // Name-like lines: letters kept, digits and punctuation dropped, at least two letters.
  static QStringList namesOf(const std::vector<OcrLine>& lines);
};

}  // namespace kx
