#pragma once
// Sharing a part of the screen as a PNG picture, and the device battery
// level. Both sit behind small interfaces: the screens supply the renderer of
// their layers, the platform the share sheet and the battery source; on this
// desktop build the defaults do nothing and the battery level is unknown.
#include <QByteArray>
#include <QImage>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace kx {

// Renders the screen element of a key, when it is drawn in a layer of its own.
class LayerRenderer {
 public:
  virtual ~LayerRenderer() = default;
  // None when the key names no element on screen or the element has no
  // layer of its own.
  virtual std::optional<QImage> renderLayer(const QString& key, double devicePixelRatio) = 0;
};

// The operating system's share sheet. `done` is called when it reports back;
// a failure is reported as an error text.
class ShareSheet {
 public:
  virtual ~ShareSheet() = default;
  virtual void share(const QString& filePath, const QString& mimeType, const QString& text,
                     std::function<void(std::optional<QString> error)> done) = 0;
};

// No share sheet on this platform: completes at once without an error.
class NoShareSheet : public ShareSheet {
 public:
  void share(const QString&, const QString&, const QString&, std::function<void(std::optional<QString>)> done) override;
};

class ImageSharing {
 public:
  // `tempFolder` empty: the system's temporary folder.
  ImageSharing(std::shared_ptr<LayerRenderer> renderer, std::shared_ptr<ShareSheet> sheet, QString tempFolder = {});

  // PNG bytes of the element's layer at a device pixel ratio of 3, or none.
  void captureBoundaryPng(const QString& key, std::function<void(std::optional<QByteArray>)> done);
  // Writes the bytes to "<temp folder>/<fileName>" (replacing an earlier file)
  // and hands that file to the share sheet. `done` gets none on success, else
  // the error text.
  void shareImagePng(const QByteArray& png, const QString& fileName, const QString& text,
                     std::function<void(std::optional<QString> error)> done);

  QString tempFilePath(const QString& fileName) const;

 private:
  std::shared_ptr<LayerRenderer> renderer_;
  std::shared_ptr<ShareSheet> sheet_;
  QString tempFolder_;
};

// The battery charge in percent, or none when unknown.
class BatteryLevelSource {
 public:
  virtual ~BatteryLevelSource() = default;
  // Calls `onLevel` for each reading and `onEnd` when no more follow.
  virtual void watch(std::function<void(std::optional<int>)> onLevel, std::function<void()> onEnd) = 0;
};

// No battery source on this build: one unknown reading, then the end.
class NoBatteryLevelSource : public BatteryLevelSource {
 public:
  void watch(std::function<void(std::optional<int>)> onLevel, std::function<void()> onEnd) override;
};

}  // namespace kx
