#pragma once
// Database files a statement found damaged ("malformed", "not a database").
// From then on such a file is only read, never written, so that it stays as
// it was found; the shell offers to set it aside and start afresh.
#include <QMutex>
#include <QObject>
#include <QSet>
#include <QString>
#include <atomic>

namespace kx::db {

class DamagedFiles : public QObject {
  Q_OBJECT
 public:
  static DamagedFiles& instance();
  // Whether `resultCode` tells of damage: SQLITE_CORRUPT or SQLITE_NOTADB.
  static bool isDamage(int resultCode);
  // Notes the file after a failed statement; the first damage of a file is
  // announced once, on the event loop.
  void noteFailure(int resultCode, const QString& path);
  bool isDamaged(const QString& path) const;
  // Any file at all: the one check each statement pays.
  static bool any() { return any_.load(std::memory_order_relaxed); }
  // The file was set aside: a new one at its place starts whole.
  void forget(const QString& path);

 signals:
  void found(const QString& path);

 private:
  static QString key(const QString& path);
  mutable QMutex mutex_;  // statements may run on other threads
  QSet<QString> paths_;
  static inline std::atomic<bool> any_{false};
};

}  // namespace kx::db
