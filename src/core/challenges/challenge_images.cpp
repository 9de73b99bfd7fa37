/*
 * Turns picture bytes into the stored text in one pass through memory buffers: read the header,
 * refuse or shrink, decode, flatten, write. The size rule is applied to the declared size and
 * again to the decoded one, so a picture whose header gives no size still ends up within the
 * limit.
 */
#include "core/challenges/challenge_images.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>

namespace kx {

QSize challengeImageTargetSize(const QSize& size) {
  const int w = size.width(), h = size.height();
  if (w <= kChallengeImageMaxSide && h <= kChallengeImageMaxSide) return size;
  // The shorter side follows in proportion, so 4000 x 3000 becomes 1280 x 960. The floor of 1
  // keeps a 5000 x 1 strip from rounding to a height of 0.
  if (w >= h) return {kChallengeImageMaxSide, std::max(1, int(qRound64(double(h) * kChallengeImageMaxSide / w)))};
  return {std::max(1, int(qRound64(double(w) * kChallengeImageMaxSide / h))), kChallengeImageMaxSide};
}

std::optional<QString> encodeChallengeImageBytes(const QByteArray& bytes) {
  if (bytes.isEmpty()) return std::nullopt;
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  reader.setDecideFormatFromContent(true);
  const QSize declared = reader.size();
  if (declared.isValid()) {
    // Multiplied in 64 bits, because the product of two int sides can overflow an int.
    if (declared.isEmpty() || qint64(declared.width()) * declared.height() > kChallengeImageMaxPixels)
      return std::nullopt;
    const QSize target = challengeImageTargetSize(declared);
    // JPEG decodes straight at the smaller size; other formats scale after decoding.
    if (target != declared) reader.setScaledSize(target);
  }
  QImage image = reader.read();
  if (image.isNull()) return std::nullopt;
  const QSize target = challengeImageTargetSize(image.size());
  if (target != image.size()) image = image.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  if (image.hasAlphaChannel()) image = image.convertToFormat(QImage::Format_RGB32);
  QByteArray jpeg;
  QBuffer out(&jpeg);
  out.open(QIODevice::WriteOnly);
  QImageWriter writer(&out, "jpeg");
  writer.setQuality(80);
  if (!writer.write(image)) return std::nullopt;
  return QString::fromLatin1(jpeg.toBase64());
}

}  // namespace kx
