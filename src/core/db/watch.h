#pragma once
// A watched query: re-runs on the event loop after a committed write to one of
// the tables it reads, and emits `updated` with the new result.
#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <functional>
#include <optional>
#include <utility>

namespace kx::db {

// Which rows of a table a write touched, by rowid. `all` when they were too
// many to list or when they are not known.
struct RowChanges {
  bool all = false;
  QSet<qint64> rowids;
  void merge(const RowChanges& o);
  // The rowids as a JSON array, bound to `rowid IN (SELECT value FROM json_each(?))`.
  QString rowidArray() const;
};
using ChangeSet = QHash<QString, RowChanges>;

class WatchBase : public QObject {
  Q_OBJECT
 public:
  explicit WatchBase(QSet<QString> tables, QObject* parent = nullptr) : QObject(parent), tables_(std::move(tables)) {}
  const QSet<QString>& tables() const { return tables_; }
  // Tables its query was seen to read beyond those it was given: a change
  // there reads it whole, so that a list shows every table it reads anew.
  const QSet<QString>& observedTables() const { return observed_; }
  bool reads(const QSet<QString>& changed) const {
    return tables_.intersects(changed) || observed_.intersects(changed);
  }
  // Runs a read and returns the tables it read (the database sets it).
  using ReadRecorder = std::function<QSet<QString>(const std::function<void()>&)>;
  void setReadRecorder(ReadRecorder recorder) { recorder_ = std::move(recorder); }
  // Queues one re-run; several requests before it runs collapse into one.
  // Without changes the re-run reads everything again.
  void schedule();
  void schedule(const ChangeSet& changes);
  const QString& error() const { return error_; }
  int runCount() const { return runs_; }
  // Whether the database is inside a transaction: a read there may see
  // writes that are rolled back later.
  void setTransactionProbe(std::function<bool()> probe) { inTransaction_ = std::move(probe); }
  // True once after a read made inside a transaction.
  bool takeReadInTransaction() { return std::exchange(readInTransaction_, false); }

 signals:
  void updated();
  void failed(const QString& message);

 protected:
  virtual void run() = 0;
  // The changes collected since the last run; `whole` when a plain schedule()
  // asked for a whole read.
  ChangeSet takeChanges(bool& whole);
  // The value was just read whole: earlier requests are met.
  void markFresh();
  void noteRead() {
    if (inTransaction_ && inTransaction_()) readInTransaction_ = true;
  }
  void recordReads(const std::function<void()>& read);
  QString error_;

 private:
  void runNow();
  QSet<QString> tables_;
  QSet<QString> observed_;
  ReadRecorder recorder_;
  bool scheduled_ = false;
  bool full_ = false;
  bool readInTransaction_ = false;
  std::function<bool()> inTransaction_;
  ChangeSet changes_;
  int runs_ = 0;
};

// Optionally with an incremental update: `delta` brings the last result up to
// date from the changed rows and returns false when it cannot (the query then
// runs whole). For long lists where a write touches a few rows.
template <class T>
class Watch : public WatchBase {
 public:
  using Delta = std::function<bool(T&, const ChangeSet&)>;
  Watch(QSet<QString> tables, std::function<T()> query, Delta delta = {})
      : WatchBase(std::move(tables)), query_(std::move(query)), delta_(std::move(delta)) {}
  bool hasValue() const { return value_.has_value(); }
  const T& value() const { return *value_; }
  // Runs the query now (a first synchronous read), without emitting. The
  // queued first run then only emits, unless a write came in between.
  const T& current() {
    if (!value_) {
      recordReads([this] { value_ = query_(); });
      markFresh();
      noteRead();
    }
    return *value_;
  }

 protected:
  void run() override {
    bool whole = false;
    const ChangeSet changes = takeChanges(whole);
    try {
      // `stale_` stays set when an update or a read failed half-way: the kept
      // state is not trusted again until a whole read succeeded.
      const bool upToDate = value_ && !stale_ && !whole && changes.isEmpty();
      const bool incremental = delta_ && value_ && !stale_ && !whole && !changes.isEmpty();
      if (!upToDate) {
        stale_ = true;
        bool applied = false;
        try {
          if (incremental) recordReads([&] { applied = delta_(*value_, changes); });
        } catch (const std::exception&) {
          // A half-applied update is not left standing: read whole instead.
        }
        if (!applied) recordReads([this] { value_ = query_(); });
        stale_ = false;
        noteRead();
      }
      error_.clear();
      emit updated();
    } catch (const std::exception& e) {
      error_ = QString::fromUtf8(e.what());
      emit failed(error_);
    }
  }

 private:
  std::function<T()> query_;
  Delta delta_;
  bool stale_ = false;
  std::optional<T> value_;
};

}  // namespace kx::db
