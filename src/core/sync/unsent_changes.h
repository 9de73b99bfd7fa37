#pragma once
// The changes a database file set aside still held for the server: counted
// for the member before he sets it aside, and carried into the fresh file
// afterwards, so that they are sent from there. The file set aside is never
// written: it is read through a copy (a rollback journal beside it rolls the
// copy back; a write-ahead log, which this program never makes, is left out).
#include <QString>
#include <optional>

#include "core/db/app_database.h"

namespace kx::sync {

struct CarriedChanges {
  bool readable = false;  // the outbox of the file set aside could be read
  int64_t found = 0;      // its entries
  int64_t carried = 0;    // entries now in the fresh file's outbox, with their rows
  int64_t lost() const { return found - carried; }
};

class UnsentChanges {
 public:
  // The entries of the file's outbox; none when the file or its outbox
  // cannot be read. A file without an outbox holds nothing unsent.
  static std::optional<int64_t> count(const QString& path);
  // Copies what can be read into `fresh` (opened, its tracking schema
  // installed): each outbox entry as it was, with its row as the file set
  // aside holds it and the times of its changed fields. The rows are written
  // with the outbox muted: the entries carried are the only ones.
  static CarriedChanges carry(const QString& setAside, db::AppDatabase& fresh);
};

}  // namespace kx::sync
