/*
 * Renders a layer to PNG bytes and hands such bytes to a share sheet by way of a file. Capturing
 * and sharing are separate steps, and the caller passes the bytes from one to the other. Results
 * produced here are posted to the event loop instead of being called directly, so the thread needs
 * a running loop; once a sheet takes over, the timing of the callback is up to the sheet.
 */
#include "core/share/image_share.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QTimer>

namespace kx {

void NoShareSheet::share(const QString&, const QString&, const QString&,
                         std::function<void(std::optional<QString>)> done) {
  if (done) done(std::nullopt);
}

ImageSharing::ImageSharing(std::shared_ptr<LayerRenderer> renderer, std::shared_ptr<ShareSheet> sheet,
                           QString tempFolder)
    : renderer_(std::move(renderer)),
      sheet_(sheet ? std::move(sheet) : std::make_shared<NoShareSheet>()),
      tempFolder_(tempFolder.isEmpty() ? QDir::tempPath() : std::move(tempFolder)) {}

void ImageSharing::captureBoundaryPng(const QString& key, std::function<void(std::optional<QByteArray>)> done) {
  std::optional<QByteArray> result;
  if (renderer_) {
    std::optional<QImage> image = renderer_->renderLayer(key, 3.0);
    if (image && !image->isNull()) {
      QByteArray bytes;
      QBuffer buffer(&bytes);
      buffer.open(QIODevice::WriteOnly);
      if (image->save(&buffer, "PNG") && !bytes.isEmpty()) result = std::move(bytes);
    }
  }
  // The picture is already rendered by now; only the answer is delayed, so the callback does not
  // run before this method returns. The lambda is mutable so that it can move the bytes out.
  QTimer::singleShot(0, [done = std::move(done), result = std::move(result)]() mutable {
    if (done) done(std::move(result));
  });
}

QString ImageSharing::tempFilePath(const QString& fileName) const {
  // Only the last name component is used, so a name cannot point outside
  // the temporary folder.
  return tempFolder_ + QLatin1Char('/') + QFileInfo(fileName).fileName();
}

void ImageSharing::shareImagePng(const QByteArray& png, const QString& fileName, const QString& text,
                                 std::function<void(std::optional<QString>)> done) {
  auto fail = [&done](const QString& error) {
    // The callback is copied into the timer, which leaves the original intact for the move into
    // the sheet at the end.
    QTimer::singleShot(0, [done, error] {
      if (done) done(error);
    });
  };
  const QString base = QFileInfo(fileName).fileName();
  // A name ending in a slash has an empty last component, and ".." would name a folder. A name
  // such as "a/../b.png" passes as "b.png".
  if (base.isEmpty() || base == QLatin1String("..") || base == QLatin1String(".")) {
    fail(QStringLiteral("invalid file name"));
    return;
  }
  const QString path = tempFilePath(base);
  QSaveFile file(path);
  // The commit has to succeed before the sheet is called, because the file only appears under its
  // path at that point.
  if (!file.open(QIODevice::WriteOnly) || file.write(png) != png.size() || !file.commit()) {
    fail(file.errorString());
    return;
  }
  sheet_->share(path, QStringLiteral("image/png"), text, std::move(done));
}

void NoBatteryLevelSource::watch(std::function<void(std::optional<int>)> onLevel, std::function<void()> onEnd) {
  // Reports one unknown level and then the end, in that order and after watch() has returned.
  QTimer::singleShot(0, [onLevel = std::move(onLevel), onEnd = std::move(onEnd)] {
    if (onLevel) onLevel(std::nullopt);
    if (onEnd) onEnd();
  });
}

}  // namespace kx
