#pragma once
// What a member calls a synced row: its title or name, else its date, else
// the title or name of the row it belongs to. The kind of thing comes from
// the table; the screens put the two together in the member's language.
#include <QString>

#include "core/db/app_database.h"

namespace kx::sync {

struct RowSubject {
  QString table;  // the kind of thing: the row's own table or the one it belongs to
  QString name;   // a title or name as written
  QString at;     // else a time, as stored (ISO 8601)
  bool empty() const { return name.isEmpty() && at.isEmpty(); }

  // The local row's subject; empty when the row is not there.
  static RowSubject of(db::AppDatabase& db, const QString& table, const QString& rowId);
};

}  // namespace kx::sync
