#pragma once
// A statement's current row as SQLite holds it: a text as its UTF-8 bytes,
// an integer as it is, without a QString per value. For the few reads that
// walk a club's whole game history, where those conversions cost more than
// the read itself. AppDatabase::forEach hands out its rows in this form.
#include <sqlite3.h>

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/db/connection.h"
#include "core/util/errors.h"

namespace kx::db {

class RawRow final : public StatementRow {
 public:
  explicit RawRow(sqlite3_stmt* s) : StatementRow(s), stmt_(s) {}
  // The row of AppDatabase::forEach behind `src`.
  static const RawRow& of(const RowSource& src) {
    if (const auto* raw = dynamic_cast<const RawRow*>(&src)) return *raw;
    throw StateError(QStringLiteral("raw_row_unavailable"));
  }
  // SQLITE_NULL, SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT or SQLITE_BLOB: one call where a value may be any.
  int type(int i) const { return sqlite3_column_type(stmt_, i); }
  bool isNull(int i) const { return sqlite3_column_type(stmt_, i) == SQLITE_NULL; }
  bool isInteger(int i) const { return sqlite3_column_type(stmt_, i) == SQLITE_INTEGER; }
  bool isReal(int i) const { return sqlite3_column_type(stmt_, i) == SQLITE_FLOAT; }
  bool isText(int i) const { return sqlite3_column_type(stmt_, i) == SQLITE_TEXT; }
  // A text value's bytes, valid until the next row; only where isText(i).
  std::string_view text(int i) const {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, i));
    return {p ? p : "", size_t(sqlite3_column_bytes(stmt_, i))};
  }
  int64_t integer(int i) const { return sqlite3_column_int64(stmt_, i); }
  double real(int i) const { return sqlite3_column_double(stmt_, i); }
  // The value as toText() reads it, in UTF-8: a text's own bytes, any other
  // value converted into `scratch`.
  std::string_view textKey(int i, std::string& scratch) const {
    if (isText(i)) return text(i);
    scratch = toText(value(i)).toStdString();
    return scratch;
  }

 private:
  sqlite3_stmt* stmt_;
};

// Dense numbers 0, 1, 2, … for texts, found again from their bytes without
// building a string: the few thousand ids of a club, looked up twice for
// each of tens of thousands of games (open addressing, so a lookup touches
// one or two slots).
class TextIndex {
 public:
  // The number of `key`, or -1.
  int find(std::string_view key) const {
    if (slots_.empty()) return -1;
    const size_t h = hash(key);
    for (size_t i = h & mask();; i = (i + 1) & mask()) {
      const Slot& s = slots_[i];
      if (s.index < 0) return -1;
      if (s.hash == h && keys_[size_t(s.index)] == key) return s.index;
    }
  }
  // The number of `key`, the next one when it is new.
  int insert(std::string_view key) {
    if ((keys_.size() + 1) * 2 > slots_.size()) grow();
    const size_t h = hash(key);
    size_t i = h & mask();
    for (; slots_[i].index >= 0; i = (i + 1) & mask())
      if (slots_[i].hash == h && keys_[size_t(slots_[i].index)] == key) return slots_[i].index;
    slots_[i] = {h, int(keys_.size())};
    keys_.emplace_back(key);
    return slots_[i].index;
  }
  size_t size() const { return keys_.size(); }
  const std::string& key(int i) const { return keys_[size_t(i)]; }

 private:
  struct Slot {
    size_t hash = 0;
    int index = -1;
  };
  static size_t hash(std::string_view key) { return std::hash<std::string_view>{}(key); }
  size_t mask() const { return slots_.size() - 1; }
  void grow() {
    std::vector<Slot> old = std::exchange(slots_, std::vector<Slot>(std::max<size_t>(64, slots_.size() * 2)));
    for (const Slot& s : old) {
      if (s.index < 0) continue;
      size_t i = s.hash & mask();
      while (slots_[i].index >= 0) i = (i + 1) & mask();
      slots_[i] = s;
    }
  }
  std::vector<std::string> keys_;
  std::vector<Slot> slots_;  // a power of two, at most half full
};

}  // namespace kx::db
