#pragma once
// A row on each side of the synchronisation: SQLite values as the typed
// layer stores them locally, JSON objects with real booleans on the wire.
#include <QHash>
#include <QString>
#include <QStringList>

#include "core/db/app_database.h"
#include "core/util/json.h"

namespace kx::sync {

class SyncRowCodec {
 public:
  // Column kinds of every table of the schema, keyed by SQL name.
  SyncRowCodec();

  bool hasColumn(const QString& table, const QString& column) const;
  std::optional<db::ColKind> columnKind(const QString& table, const QString& column) const;

  struct LocalRow {
    QStringList columns;
    db::SqlArgs values;
  };
  // Keys that are no column of the local table are left out.
  LocalRow toLocal(const QString& table, const Json& remote) const;
  Json toRemote(const QString& table, const db::RowSource& local) const;

 private:
  QHash<QString, QHash<QString, db::ColKind>> columnTypes_;
};

}  // namespace kx::sync
