/*
 * Moves player photos between three places: memory, a disk folder and the backend's bucket. A load
 * asks memory first, then a download already running, then the disk file and last the bucket, and
 * copies what it finds into the faster places. An upload goes to the bucket first and fills both
 * caches once that has worked. Upload, load and remove check a path's form before they touch disk
 * or bucket. Photos kept as base64 text go through the free functions at the end, which use none
 * of this state and have their own cache for decoded bytes.
 */
#include "core/photos/player_photo_storage.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPromise>
#include <QRegularExpression>
#include <QSaveFile>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>

#include "core/util/clock.h"

namespace kx {

const QString PlayerPhotoStorage::kBucket = QStringLiteral("player-photos");

// `backend` may be null: the caches then still answer, while an upload fails with cloud_disabled.
// The pointer is not owned, so the backend has to outlive this object.
PlayerPhotoStorage::PlayerPhotoStorage(BackendAccess* backend, QString cacheFolder)
    : backend_(backend), cacheFolder_(std::move(cacheFolder)) {}

// An exception from the backend counts as "not available", so remove() and loadUncached() can ask
// this outside their own try blocks.
bool PlayerPhotoStorage::isAvailable() const {
  try {
    return backend_ && backend_->isCloudEnabled() && backend_->hasSession();
  } catch (...) {
    return false;
  }
}

bool PlayerPhotoStorage::isValidPath(const QString& path) {
  // Ids may hold hyphens themselves, since the digits after the last hyphen are the time:
  // "a-b/players/c-d-1000.jpg" fits. An empty id, or one with a slash, blank or dot, does not.
  static const QRegularExpression form(QStringLiteral("^[A-Za-z0-9_-]+/players/[A-Za-z0-9_-]+-[0-9]+\\.jpg$"));
  return form.match(path).hasMatch();
}

QString PlayerPhotoStorage::pathFor(const QString& organizationId, const QString& playerId, qint64 uploadMillis) {
  return organizationId + QStringLiteral("/players/") + playerId + QLatin1Char('-') + QString::number(uploadMillis) +
         QStringLiteral(".jpg");
}

QString PlayerPhotoStorage::cacheFilePath(const QString& path) const {
  // A path contains slashes, which would turn into subfolders. Its hash is always 64 hex digits,
  // so the cache stays one flat folder.
  const QByteArray hash = QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Sha256).toHex();
  return QDir(cacheFolder_).filePath(QString::fromLatin1(hash) + QStringLiteral(".jpg"));
}

void PlayerPhotoStorage::putMemory(const QString& path, const QByteArray& bytes) {
  // Drops an older entry of the same path first, or its bytes would stay in the sum and its list
  // node would have no index entry.
  dropMemory(path);
  lru_.emplace_back(path, bytes);
  index_.insert(path, std::prev(lru_.end()));
  memoryBytes_ += bytes.size();
  // Evicts from the least recently used end. With 10 MiB held and 8 MiB added the sum is 18, so
  // the older photo goes and 8 remain. The size check keeps the newest entry even when it alone
  // exceeds the limit.
  while (memoryBytes_ > kMemoryLimit && lru_.size() > 1) {
    memoryBytes_ -= lru_.front().second.size();
    index_.remove(lru_.front().first);
    lru_.pop_front();
  }
}

void PlayerPhotoStorage::dropMemory(const QString& path) {
  auto it = index_.find(path);
  if (it == index_.end()) return;
  // The size is read before the node is erased; memoryBytes_ must equal the sum of the sizes in
  // lru_.
  memoryBytes_ -= it.value()->second.size();
  lru_.erase(it.value());
  index_.erase(it);
}

void PlayerPhotoStorage::writeDisk(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(cacheFolder_);
  // QSaveFile writes to a temporary file and replaces the target at commit(), so a short write
  // leaves an earlier file as it was. Failures are not reported: the photo is then merely fetched
  // again later.
  QSaveFile file(cacheFilePath(path));
  if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size()) file.commit();
}

// Looks in memory alone and never reads the disk, so none here does not mean the photo has to be
// downloaded.
std::optional<QByteArray> PlayerPhotoStorage::cached(const std::optional<QString>& path) {
  if (!path || path->isEmpty()) return std::nullopt;
  auto it = index_.find(*path);
  if (it == index_.end()) return std::nullopt;
  // splice() relinks the node without copying it, and the iterator kept in index_ stays valid.
  lru_.splice(lru_.end(), lru_, it.value());  // most recent now
  return it.value()->second;
}

QFuture<QString> PlayerPhotoStorage::upload(const QByteArray& bytes, const QString& organizationId,
                                            const QString& playerId, const std::optional<QString>& previousPath) {
  // Takes the clock, but at least one more than the last value: two uploads at millisecond 1000
  // get 1000 and 1001, and a clock set back cannot repeat a path either.
  lastUploadMillis_ = std::max<qint64>(Clock::instance().nowUtc().millis(), lastUploadMillis_ + 1);
  const QString path = pathFor(organizationId, playerId, lastUploadMillis_);
  if (!isValidPath(path)) {
    return QtFuture::makeExceptionalFuture<QString>(
        std::make_exception_ptr(ArgumentError(QStringLiteral("Not a valid photo owner id"))));
  }
  if (!backend_) {
    return QtFuture::makeExceptionalFuture<QString>(
        std::make_exception_ptr(StateError(QStringLiteral("cloud_disabled"))));
  }
  // QPromise cannot be copied, so the callback and its `finish` lambda share one through a
  // pointer.
  auto promise = std::make_shared<QPromise<QString>>();
  promise->start();
  QFuture<QString> future = promise->future();
  // The callback uses `this`, so the storage must still exist when the upload ends.
  backend_->storageUpload(kBucket, path, bytes, QStringLiteral("image/jpeg"),
                          [this, promise, path, bytes, previousPath](std::exception_ptr error) {
                            if (error) {
                              promise->setException(error);
                              promise->finish();
                              return;
                            }
                            putMemory(path, bytes);
                            writeDisk(path, bytes);
                            auto finish = [promise, path] {
                              promise->addResult(path);
                              promise->finish();
                            };
                            // The old photo goes only after the new one is stored, so a failed
                            // upload leaves it in place. The caller's future waits for that
                            // removal, whose backend errors remove() swallows.
                            if (previousPath && !previousPath->isEmpty() && *previousPath != path) {
                              remove(*previousPath).then([finish] { finish(); });
                            } else {
                              finish();
                            }
                          });
  return future;
}

QFuture<void> PlayerPhotoStorage::remove(const std::optional<QString>& path) {
  if (!path || path->isEmpty()) return QtFuture::makeReadyFuture();
  dropMemory(*path);
  // A path of another form names no cache file and no object of ours.
  if (!isValidPath(*path)) return QtFuture::makeReadyFuture();
  QFile::remove(cacheFilePath(*path));
  // Without a session the local copies are gone by now and the bucket is left alone.
  if (!isAvailable()) return QtFuture::makeReadyFuture();
  auto promise = std::make_shared<QPromise<void>>();
  promise->start();
  QFuture<void> future = promise->future();
  try {
    // The error is dropped on purpose of the contract: the future finishes normally whether or not
    // the backend removed the object.
    backend_->storageRemove(kBucket, {*path}, [promise](std::exception_ptr) { promise->finish(); });
  } catch (...) {
    promise->finish();
  }
  return future;
}

QFuture<std::optional<QByteArray>> PlayerPhotoStorage::load(const QString& path) {
  if (path.isEmpty() || !isValidPath(path)) return QtFuture::makeReadyFuture(std::optional<QByteArray>());
  if (auto hit = cached(path)) return QtFuture::makeReadyFuture(hit);
  auto running = inFlight_.find(path);
  if (running != inFlight_.end()) return running.value();
  auto future = loadUncached(path);
  // A disk hit or a missing session gives a finished future, which needs no entry in inFlight_.
  if (future.isFinished()) {
    if (auto bytes = future.result()) putMemory(path, *bytes);
    return future;
  }
  // Has to come before then(): the continuation runs at once if the download has ended by now, and
  // an insert after its remove() would leave a stale entry for the path.
  inFlight_.insert(path, future);
  return future.then([this, path](std::optional<QByteArray> bytes) {
    // A failed load is not remembered, so the next call for the path tries again.
    if (bytes) putMemory(path, *bytes);
    inFlight_.remove(path);
    return bytes;
  });
}

QFuture<std::optional<QByteArray>> PlayerPhotoStorage::loadUncached(const QString& path) {
  QFile file(cacheFilePath(path));
  if (file.open(QIODevice::ReadOnly)) {
    const QByteArray bytes = file.readAll();
    // An empty file counts as not cached and falls through to the download.
    if (!bytes.isEmpty()) return QtFuture::makeReadyFuture(std::optional<QByteArray>(bytes));
  }
  if (!isAvailable()) return QtFuture::makeReadyFuture(std::optional<QByteArray>());
  auto promise = std::make_shared<QPromise<std::optional<QByteArray>>>();
  promise->start();
  QFuture<std::optional<QByteArray>> future = promise->future();
  try {
    backend_->storageDownload(kBucket, path, [this, promise, path](const QByteArray& bytes, std::exception_ptr error) {
      std::optional<QByteArray> out;
      if (!error) {
        writeDisk(path, bytes);
        out = bytes;
      }
      // A failure also yields a result, an empty optional, because load() and its continuation
      // read the value and expect no exception.
      promise->addResult(out);
      promise->finish();
    });
  } catch (...) {
    promise->addResult(std::optional<QByteArray>());
    promise->finish();
  }
  return future;
}

QFuture<void> PlayerPhotoStorage::prefetch(const std::vector<std::optional<QString>>& paths) {
  // Keeps the first of equal paths: A, none, A, B starts loads for A and B.
  QStringList distinct;
  for (const auto& p : paths)
    if (p && !p->isEmpty() && !distinct.contains(*p)) distinct << *p;
  QList<QFuture<std::optional<QByteArray>>> loads;
  for (const QString& p : distinct) loads << load(p);
  if (loads.isEmpty()) return QtFuture::makeReadyFuture();
  return QtFuture::whenAll(loads.begin(), loads.end()).then([](const QList<QFuture<std::optional<QByteArray>>>&) {});
}

// ---- inline photos ----

namespace {
// Four base64 characters carry three bytes, so the longest accepted text decodes to at most
// 1,572,864 bytes.
constexpr qsizetype kMaxInlineChars = 2097152;
// Counts decoded bytes, not the key texts: sixteen photos of the largest size fill it exactly.
constexpr qint64 kDecodeLimit = 24 * 1024 * 1024;

struct DecodeCache {
  std::list<std::pair<QString, QByteArray>> lru;
  QHash<QString, std::list<std::pair<QString, QByteArray>>::iterator> index;
  qint64 total = 0;
};
// One cache for the whole process, created at first use. It has no lock, so calls to
// decodePlayerPhoto() must not overlap across threads.
DecodeCache& decodeCache() {
  static DecodeCache cache;
  return cache;
}
}  // namespace

std::optional<QByteArray> decodePlayerPhoto(const std::optional<QString>& base64) {
  if (!base64 || base64->isEmpty() || base64->size() > kMaxInlineChars) return std::nullopt;
  DecodeCache& c = decodeCache();
  auto it = c.index.find(*base64);
  if (it != c.index.end()) {
    c.lru.splice(c.lru.end(), c.lru, it.value());
    return it.value()->second;
  }
  // The flag makes a foreign character fail the decoding; by default Qt would skip it and return
  // bytes anyway.
  const auto decoded = QByteArray::fromBase64Encoding(base64->toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
  // The two encodings agree for pure ASCII alone: "é" is one byte in Latin-1 and two in UTF-8.
  // Rejected texts are not cached.
  if (!decoded || base64->toLatin1() != base64->toUtf8()) return std::nullopt;
  c.lru.emplace_back(*base64, decoded.decoded);
  c.index.insert(*base64, std::prev(c.lru.end()));
  c.total += decoded.decoded.size();
  while (c.total > kDecodeLimit && c.lru.size() > 1) {
    c.total -= c.lru.front().second.size();
    c.index.remove(c.lru.front().first);
    c.lru.pop_front();
  }
  return decoded.decoded;
}

std::optional<QString> encodePlayerPhotoBytes(const QByteArray& imageBytes) {
  QImage image;
  if (!image.loadFromData(imageBytes) || image.isNull()) return std::nullopt;
  // Scales by the longer side and keeps the proportions: 1024 x 768 becomes 256 x 192, 600 x 1200
  // becomes 128 x 256. Smaller images are not enlarged, but still written anew as JPEG.
  if (image.width() > 256 || image.height() > 256) {
    image = image.width() >= image.height() ? image.scaledToWidth(256, Qt::SmoothTransformation)
                                            : image.scaledToHeight(256, Qt::SmoothTransformation);
  }
  QByteArray jpeg;
  QBuffer buffer(&jpeg);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "JPEG", 82)) return std::nullopt;
  return QString::fromLatin1(jpeg.toBase64());
}

// Meant for bytes that encodePlayerPhotoBytes() has refused: there is no value for a good image,
// which would come out as unreadable.
PhotoFault photoFaultOf(const QByteArray& imageBytes) {
  QByteArray bytes = imageBytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  if (!reader.canRead()) return PhotoFault::notAnImage;
  // The reader's limit is in megabytes of the decoded image (4 bytes a pixel).
  const QSize size = reader.size();
  // A limit of 0 means no limit. At 256, the bound is 268,435,456 bytes; 10000 x 8000 pixels need
  // 320,000,000 and are too large. The products are 64-bit because an int could overflow here.
  const qint64 limit = qint64(QImageReader::allocationLimit()) * 1024 * 1024;
  if (size.isValid() && limit > 0 && qint64(size.width()) * size.height() * 4 > limit) return PhotoFault::tooLarge;
  return PhotoFault::unreadable;
}

QFuture<std::optional<QString>> encodePlayerPhotoFile(const QString& path) {
  QFile file(path);
  if (!file.exists() || !file.open(QIODevice::ReadOnly)) return QtFuture::makeReadyFuture(std::optional<QString>());
  const QByteArray bytes = file.readAll();
  // The file is read on the caller's thread; decoding, scaling and encoding run on the thread
  // pool. The lambda holds its own QByteArray, so nothing of the caller has to stay alive.
  return QtConcurrent::run([bytes]() -> std::optional<QString> {
    try {
      return encodePlayerPhotoBytes(bytes);
    } catch (...) {
      return std::nullopt;
    }
  });
}

}  // namespace kx
