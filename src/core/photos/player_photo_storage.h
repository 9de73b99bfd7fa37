#pragma once
// Player photos in the backend's bucket "player-photos", with a memory cache
// (16 MiB, least recently used out first), a disk cache that survives restarts
// and one shared download per path. Also the inline (base64 JPEG) form that
// rows store when no backend session is available.
#include <QByteArray>
#include <QFuture>
#include <QHash>
#include <QString>
#include <QStringList>
#include <list>
#include <memory>
#include <optional>
#include <vector>

#include "core/repositories/backend_access.h"

namespace kx {

class PlayerPhotoStorage {
 public:
  static constexpr qint64 kMemoryLimit = 16 * 1024 * 1024;
  static const QString kBucket;

  // `cacheFolder` is the disk cache ("player_photos" below the app-support folder).
  PlayerPhotoStorage(BackendAccess* backend, QString cacheFolder);

  // Cloud configured and a session present.
  bool isAvailable() const;
  // "<organisation>/players/<player>-<upload ms>.jpg", or none when the text
  // is not of that form (every stored path is checked before use).
  static bool isValidPath(const QString& path);
  static QString pathFor(const QString& organizationId, const QString& playerId, qint64 uploadMillis);

  // Uploads and returns the new path; removes `previousPath` when it differs.
  // Fails with the upload's error.
  QFuture<QString> upload(const QByteArray& bytes, const QString& organizationId, const QString& playerId,
                          const std::optional<QString>& previousPath = std::nullopt);
  // Removes the object from both caches and the bucket; never fails.
  QFuture<void> remove(const std::optional<QString>& path);
  // The bytes, or none when the photo is missing or unreachable.
  QFuture<std::optional<QByteArray>> load(const QString& path);
  std::optional<QByteArray> cached(const std::optional<QString>& path);
  QFuture<void> prefetch(const std::vector<std::optional<QString>>& paths);

  qint64 memoryBytes() const { return memoryBytes_; }
  // The disk-cache file of a valid path (named by a hash of the path).
  QString cacheFilePath(const QString& path) const;

 private:
  void putMemory(const QString& path, const QByteArray& bytes);
  void dropMemory(const QString& path);
  void writeDisk(const QString& path, const QByteArray& bytes);
  QFuture<std::optional<QByteArray>> loadUncached(const QString& path);

  BackendAccess* backend_;
  QString cacheFolder_;
  std::list<std::pair<QString, QByteArray>> lru_;  // least recently used first
  QHash<QString, std::list<std::pair<QString, QByteArray>>::iterator> index_;
  qint64 memoryBytes_ = 0;
  QHash<QString, QFuture<std::optional<QByteArray>>> inFlight_;
  qint64 lastUploadMillis_ = 0;  // two uploads never share a path
};

// Inline photos. Texts above 2,097,152 characters are never decoded; decoded
// texts are cached (24 MiB).
std::optional<QByteArray> decodePlayerPhoto(const std::optional<QString>& base64);
// JPEG of at most 256 px on the longer side, quality 82, as base64; none when
// the bytes are no image.
std::optional<QString> encodePlayerPhotoBytes(const QByteArray& imageBytes);
// Why bytes give no photo: no image at all, or one too large to be read
// here (more pixels than the reader may hold), or none of these (unreadable).
enum class PhotoFault { notAnImage, tooLarge, unreadable };
PhotoFault photoFaultOf(const QByteArray& imageBytes);
QFuture<std::optional<QString>> encodePlayerPhotoFile(const QString& path);

}  // namespace kx
