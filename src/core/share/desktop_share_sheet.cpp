/*
 * Shares a picture by reading it into memory, deleting its file, filling the clipboard and then
 * offering to save a copy. Both the clipboard and the later save work from the bytes in memory, so
 * neither depends on the file. The path helpers supply a private folder for such pictures and a
 * starting point for save dialogs.
 */
#include "core/share/desktop_share_sheet.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QSaveFile>
#include <QStandardPaths>

namespace kx {

QString privateShareFolder() {
  QString base = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
  if (base.isEmpty()) base = QDir::homePath() + QStringLiteral("/.cache/kugelix");
  const QString path = base + QStringLiteral("/share");
  QDir().mkpath(path);
  // Only this user may list or read what is about to be shared.
  QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  QDir dir(path);
  // Hidden and system entries are listed as well, so that dot files and broken links are cleared;
  // subfolders stay. Anything put here before the call is gone afterwards, so call this before
  // writing a picture, not between writing and sharing it.
  for (const QString& f : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) dir.remove(f);
  return path;
}

QString proposedSavePath(const QString& fileName) {
  QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  // A save dialog given a folder that does not exist opens in the working
  // folder: make the documents folder, else start at home.
  if (docs.isEmpty() || !QDir().mkpath(docs)) docs = QDir::homePath();
  // Only the last component of the name is kept: "a/b.png" becomes "b.png" in the chosen folder.
  return docs + QLatin1Char('/') + QFileInfo(fileName).fileName();
}

void DesktopShareSheet::share(const QString& filePath, const QString& mimeType, const QString& text,
                              std::function<void(std::optional<QString>)> done) {
  QFile in(filePath);
  if (!in.open(QIODevice::ReadOnly)) {
    const QString error = in.errorString();
    QFile::remove(filePath);
    if (done) done(error);
    return;
  }
  const QByteArray bytes = in.readAll();
  in.close();
  QFile::remove(filePath);

  if (auto* clipboard = QGuiApplication::clipboard()) {
    auto* mime = new QMimeData;
    mime->setData(mimeType, bytes);
    const QImage image = QImage::fromData(bytes);
    // Bytes that Qt cannot decode are still offered under their own type, only without an image
    // form.
    if (!image.isNull()) mime->setImageData(image);
    mime->setText(text);
    // The clipboard takes ownership of the mime object, so it must not be deleted here.
    clipboard->setMimeData(mime);
  }

  // Everything is captured by value because the chooser may answer after share() has returned. The
  // callback is moved in, so the code below must reach it through save. A cancelled choice skips
  // the writing and reports no error.
  auto save = [bytes, done = std::move(done)](std::optional<QString> target) {
    if (target && !target->isEmpty()) {
      QSaveFile out(*target);
      if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit()) {
        if (done) done(out.errorString());
        return;
      }
    }
    if (done) done(std::nullopt);
  };
  if (!choose_) return save(std::nullopt);
  choose_(proposedSavePath(QFileInfo(filePath).fileName()), std::move(save));
}

}  // namespace kx
