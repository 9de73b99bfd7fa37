#pragma once
// The hosted backend's copy of the synced tables, written from the same table
// definitions as the local schema, so that both sides always have the same columns.
#include <QSet>
#include <QString>

namespace kx::db {

// PostgreSQL statements for every synced table not in `skip`: the table with
// the local columns (booleans as boolean, integers as bigint, timestamps as
// timestamptz), its unique keys, a server-maintained updated_at, the indexes
// the row rules and the pull cursor use, and the standard sync machinery.
QString postgresSyncedTablesSql(const QSet<QString>& skip);
// The tables the backend's hand-written migrations already define.
QSet<QString> handWrittenBackendTables();

}  // namespace kx::db
