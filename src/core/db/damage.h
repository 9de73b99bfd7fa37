#pragma once
// Database files a statement found damaged ("malformed", "not a database").
// From then on such a file is only read, never written, so that it stays as
// it was found; the shell offers to set it aside and start afresh.
#include <QMutex>
#include <QObject>
#include <QSet>
#include <QString>
#include <atomic>

#include "core/util/errors.h"

namespace kx::db {

// A write-ahead log beside a database that is not in that mode. The program
// runs with a rollback journal and never makes one: such a log came from
// elsewhere, and SQLite would replay it into the file unasked. It counts as
// damage (SQLITE_CORRUPT), and opening stops before SQLite sees it.
class ForeignJournalError : public SqlError {
 public:
  explicit ForeignJournalError(const QString& journal);
  const QString& journal() const { return journal_; }

 private:
  QString journal_;
};
// Throws ForeignJournalError when `path` has such a log beside it.
void refuseForeignJournal(const QString& path);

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
