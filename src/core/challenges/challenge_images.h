#pragma once
// The stored form of a challenge picture or proof photo: a JPEG (quality 80)
// no larger than 1280 pixels on its longer side, as base64 text.
#include <QByteArray>
#include <QSize>
#include <QString>
#include <optional>

namespace kx {

inline constexpr int kChallengeImageMaxSide = 1280;
// Pictures declaring more pixels than this are refused from their header,
// before anything is decoded: at four bytes a pixel they would not fit the
// image library's 256 MB allocation limit anyway.
inline constexpr qint64 kChallengeImageMaxPixels = 60'000'000;

// The size a picture of `size` is stored at.
QSize challengeImageTargetSize(const QSize& size);
// None when the bytes are no picture that can be decoded, or declare a
// picture too large to decode. Pure; callers run it on a worker.
std::optional<QString> encodeChallengeImageBytes(const QByteArray& bytes);

}  // namespace kx
