#include "core/window/single_instance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>

namespace kx {

namespace {

const QByteArray kRaise = QByteArrayLiteral("raise\n");

QString absoluteFolder(const QString& folder) {
  QDir().mkpath(folder);
  const QString canonical = QFileInfo(folder).canonicalFilePath();
  return canonical.isEmpty() ? QFileInfo(folder).absoluteFilePath() : canonical;
}

}  // namespace

SingleInstance::SingleInstance(const QString& folder, QObject* parent)
    : QObject(parent), folder_(absoluteFolder(folder)), lock_(QDir(folder_).filePath(kLockName)) {
  // A running first run keeps its lock however long it runs; only a lock
  // whose process is gone counts as stale.
  lock_.setStaleLockTime(0);
  if (lock_.tryLock(0)) {
    listen();
    return;
  }
  if (lock_.error() != QLockFile::LockFailedError) {
    // No lock can be made in this folder at all; opening the database there
    // reports the folder itself.
    return;
  }
  QLocalSocket other;
  other.connectToServer(serverName());
  if (other.waitForConnected(3000)) {
    other.write(kRaise);
    if (other.waitForBytesWritten(3000)) {
      other.disconnectFromServer();
      outcome_ = Outcome::raisedOther;
      return;
    }
  }
  outcome_ = Outcome::refused;
}

SingleInstance::~SingleInstance() {
  if (server_) server_->close();
  if (outcome_ == Outcome::first) lock_.unlock();
}

QString SingleInstance::serverName() const {
  return QStringLiteral("kugelix-") +
         QString::fromLatin1(QCryptographicHash::hash(folder_.toUtf8(), QCryptographicHash::Sha256).toHex().left(24));
}

void SingleInstance::listen() {
  server_ = std::make_unique<QLocalServer>();
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  // A socket left by a run that crashed; the lock says none runs now.
  QLocalServer::removeServer(serverName());
  if (!server_->listen(serverName())) return;
  connect(server_.get(), &QLocalServer::newConnection, this, [this] {
    while (QLocalSocket* s = server_->nextPendingConnection()) {
      connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
      connect(s, &QLocalSocket::readyRead, this, [this, s] {
        if (!s->canReadLine()) return;
        const bool raise = s->readLine() == kRaise;
        s->disconnectFromServer();
        if (raise && onLaterStart_) onLaterStart_();
      });
    }
  });
}

}  // namespace kx

#include "moc_single_instance.cpp"
