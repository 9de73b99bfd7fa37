#pragma once
// Text recognition on photographed lists and sheets. No engine is built in;
// the provider graph hands out one or none, and scan actions need one.
#include <QFuture>
#include <QString>
#include <QStringList>
#include <vector>

namespace kx {

// One recognised text line; the box is in image pixels, y growing downwards.
struct OcrLine {
  QString text;
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;

  double centerX() const { return (left + right) / 2; }
  double centerY() const { return (top + bottom) / 2; }
  double height() const { return bottom - top; }
  double width() const { return right - left; }
};

class OcrEngine {
 public:
  virtual ~OcrEngine() = default;
  // The text lines of the image file at `imagePath`; a failure ends the future
  // with an exception.
  virtual QFuture<std::vector<OcrLine>> recognizeLines(const QString& imagePath) = 0;
  // The person names found in the image.
  virtual QFuture<QStringList> recognizeNames(const QString& imagePath) = 0;
};

}  // namespace kx
