/*
 * Stores the session bytes in a file or, where built with qtkeychain, in the system keyring with
 * that file as the fallback. Keyring jobs run asynchronously and report through their finished
 * signal, whereas the file store answers before load() returns, so callers of load() must cope
 * with both. A keyring failure switches the store to the file for the rest of its life.
 */
#include "core/sync/backend/session_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#ifdef KX_HAVE_QTKEYCHAIN
#include <qt6keychain/keychain.h>
#endif

namespace kx::backend {

void FileSessionStore::load(std::function<void(std::optional<QByteArray>)> done) {
  QFile f(path_);
  if (!f.open(QIODevice::ReadOnly)) {
    // A missing or unreadable file counts as no session, and so does an empty one below.
    done(std::nullopt);
    return;
  }
  const QByteArray data = f.readAll();
  done(data.isEmpty() ? std::nullopt : std::optional<QByteArray>(data));
}

void FileSessionStore::save(const QByteArray& session) {
  // QSaveFile does not create missing directories.
  QDir().mkpath(QFileInfo(path_).absolutePath());
  QSaveFile f(path_);
  if (!f.open(QIODevice::WriteOnly)) return;
  // Owner-only before a byte of the secret is written.
  f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  f.write(session);
  // Until commit() succeeds the earlier file stays in place, so a failed write does not lose the
  // session saved before.
  if (f.commit()) QFile::setPermissions(path_, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

void FileSessionStore::clear() { QFile::remove(path_); }

#ifdef KX_HAVE_QTKEYCHAIN
namespace {

class KeychainSessionStore : public SessionStore {
 public:
  KeychainSessionStore(QString service, QString fallbackFile)
      : service_(std::move(service)), file_(std::move(fallbackFile)) {}

  void load(std::function<void(std::optional<QByteArray>)> done) override {
    auto* job = new QKeychain::ReadPasswordJob(service_);
    job->setAutoDelete(true);
    job->setKey(kKey);
    QObject::connect(job, &QKeychain::Job::finished,
                     [this, alive = std::weak_ptr<bool>(alive_), job, done = std::move(done)]() {
                       // The connection has no context object and outlives the store, so this
                       // check must come before any member is touched. In that case the load is
                       // never answered.
                       if (alive.expired()) return;
                       if (job->error() == QKeychain::NoError) {
                         done(job->binaryData());
                       } else if (job->error() == QKeychain::EntryNotFound) {
                         // A session saved while no keyring answered lies in the file.
                         file_.load(done);
                       } else {
                         // An error other than a missing entry means the keyring cannot be used,
                         // so later saves go straight to the file. A missing entry leaves the flag
                         // alone, and the next save tries the keyring.
                         useFile_ = true;
                         file_.load(done);
                       }
                     });
    job->start();
  }

  void save(const QByteArray& session) override {
    if (useFile_) {
      file_.save(session);
      return;
    }
    auto* job = new QKeychain::WritePasswordJob(service_);
    job->setAutoDelete(true);
    job->setKey(kKey);
    job->setBinaryData(session);
    QObject::connect(job, &QKeychain::Job::finished, [this, alive = std::weak_ptr<bool>(alive_), job, session]() {
      if (alive.expired()) return;
      if (job->error() == QKeychain::NoError) {
        // The keyring now holds the session; a copy left in the file would be read as current if
        // the entry were ever missing.
        file_.clear();
      } else {
        useFile_ = true;
        file_.save(session);
      }
    });
    job->start();
  }

  void clear() override {
    // The file goes in either case, since it may hold a session from a time when the keyring
    // failed.
    file_.clear();
    if (useFile_) return;
    auto* job = new QKeychain::DeletePasswordJob(service_);
    job->setAutoDelete(true);
    job->setKey(kKey);
    job->start();
  }

 private:
  static constexpr const char* kKey = "backend-session";
  QString service_;
  FileSessionStore file_;
  bool useFile_ = false;
  // Jobs that finish after the store is gone find this expired.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace
#endif

std::unique_ptr<SessionStore> makeDefaultSessionStore(const QString& service, const QString& fallbackFile) {
#ifdef KX_HAVE_QTKEYCHAIN
  return std::make_unique<KeychainSessionStore>(service, fallbackFile);
#else
  Q_UNUSED(service);
  return std::make_unique<FileSessionStore>(fallbackFile);
#endif
}

}  // namespace kx::backend
