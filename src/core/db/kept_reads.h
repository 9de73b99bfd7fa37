#pragma once
// The last reads of a few keys, handed out again while nothing has been
// written since, or brought up to date from the rows written since. For the
// long reads a screen makes anew each time it opens (a ladder's thousands of
// games behind every player's profile), which would otherwise be read again
// whole after every game recorded.
#include <QString>
#include <functional>
#include <list>
#include <optional>
#include <utility>

#include "core/db/app_database.h"

namespace kx::db {

// Where the data stands: which opening of the connection, the rows it changed
// (by any statement, the synchroniser's included) and the commits of other
// connections on the file. Equal stamps mean nothing was written in between;
// both counters start again when a connection opens anew. None inside a
// transaction, where a read may see writes that are rolled back later.
struct WriteStamp {
  uint64_t opening = 0;
  int64_t ownChanges = 0;
  int64_t otherCommits = 0;
  bool operator==(const WriteStamp&) const = default;

  static std::optional<WriteStamp> of(AppDatabase& db) {
    if (db.inTransaction()) return std::nullopt;
    const auto r = db.select(QStringLiteral("SELECT total_changes(), data_version FROM pragma_data_version"));
    if (r.empty()) return std::nullopt;
    return WriteStamp{db.openGeneration(), toInt(r.rows_[0][0]), toInt(r.rows_[0][1])};
  }
};

// At most `capacity` keys, the most recently read ones.
template <class K, class T>
class KeptReads {
 public:
  explicit KeptReads(size_t capacity) : capacity_(capacity) {}
  // Brings a kept value up to date from the rows that commits of this
  // connection changed since it was read; false where it cannot (the value
  // is then read again whole).
  using CatchUp = std::function<bool(T&, const ChangeSet&)>;

  // The value kept for `key` of `db` while nothing was written since, or
  // caught up on what was, else `read()`, kept when nothing was written
  // while it read.
  T get(AppDatabase& db, const K& key, const std::function<T()>& read, const CatchUp& catchUp = {}) {
    const auto before = WriteStamp::of(db);
    if (!before) return read();
    const uint64_t commit = db.commitCount();
    for (auto it = kept_.begin(); it != kept_.end(); ++it)
      if (it->db == &db && it->key == key) {
        if (it->stamp == *before || (catchUp && caughtUp(db, *it, *before, catchUp))) {
          it->stamp = *before;
          it->commit = commit;
          kept_.splice(kept_.begin(), kept_, it);  // the most recent first
          return kept_.front().value;
        }
        kept_.erase(it);
        break;
      }
    T value = read();
    if (WriteStamp::of(db) == before) {
      kept_.push_front(Entry{&db, key, *before, commit, value});
      if (kept_.size() > capacity_) kept_.pop_back();
    }
    return value;
  }
  size_t size() const { return kept_.size(); }

 private:
  struct Entry {
    const AppDatabase* db;
    K key;
    WriteStamp stamp;
    uint64_t commit;  // the connection's commit count when read
    T value;
  };
  // Only the connection's own commits are known row by row; another
  // connection's, or a new opening, read everything again.
  static bool caughtUp(AppDatabase& db, Entry& e, const WriteStamp& now, const CatchUp& catchUp) {
    if (e.stamp.opening != now.opening || e.stamp.otherCommits != now.otherCommits) return false;
    const auto changes = db.changesSince(e.commit);
    if (!changes) return false;
    try {
      return catchUp(e.value, *changes) && WriteStamp::of(db) == now;
    } catch (const std::exception&) {
      return false;  // a half caught-up value is dropped with its entry
    }
  }
  size_t capacity_;
  std::list<Entry> kept_;
};

}  // namespace kx::db
