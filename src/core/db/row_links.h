#pragma once
// What the server checks of the links between synced rows and of the times a
// device writes, from the same table definitions as the local schema: every
// column that names another synced row, what becomes of the row when the one
// it names is deleted, and which timestamp columns are stamps of a device's
// write (read on the server's clock) rather than dates a member picked. The
// backend migration that attaches these checks is generated from here (the
// newest backend/migrations/*_row_links.sql, by kugelix-pg-schema --row-links).
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace kx::db {

struct TableInfo;

struct RowReference {
  QString table;
  QString column;
  QString target;  // the synced table whose row the column names
  // When the named row is deleted: "cascade" (the row goes too), "set null",
  // "restrict" (the deletion is refused while the row names it) or "keep"
  // (nothing: a pointer the local schema does not hold to either).
  QString onDelete;
  // A write naming a row that does not exist is refused; a pointer that only
  // describes the row (a venue, a lane, a witness) is emptied instead, so
  // that what was played is never refused for it.
  bool forgetMissing = false;
};

// Every reference between synced tables, in schema order: those the local
// schema declares and those it keeps without a declaration.
const std::vector<RowReference>& rowReferences();

// Columns named like references that the server does not hold to a row: ids
// of accounts of the sign-in service, the club's own id (the row rules check
// it), and a round match's lane, kept when the lane goes.
bool isOutsideReference(const QString& table, const QString& column);

// Whether a timestamp column holds a date or time a member chose (an
// event's start, a deadline, a return date) rather than when a device wrote.
bool isChosenTime(const QString& table, const QString& column);
// Every (table, column) isChosenTime names.
std::vector<std::pair<QString, QString>> chosenTimes();
// The timestamp columns of a table that record when a device wrote: the
// server moves them by the device's clock offset and never past its now. (A
// created_at the local table lacks is the server's from the start.)
QStringList writeStampColumns(const TableInfo& table);
// Those the server reads so: the local ones and the server's created_at.
QStringList serverWriteStampColumns(const TableInfo& table);

// The (column, table) pairs of a table's rows that name a row without which
// the row cannot stand (every reference that is not only describing, and
// those only the server's table holds): a write naming one the server does not
// hold yet is answered as waiting for it.
std::vector<std::pair<QString, QString>> parentsOf(const QString& table);

// The tables whose rules are written by hand on the server and so are left
// out of the generated checks of references.
bool hasHandWrittenLinks(const QString& table);

// The backend migration that attaches the checks to every synced table.
QString postgresRowLinksSql();

}  // namespace kx::db
