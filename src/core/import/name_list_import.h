#pragma once
// Player names from a member or participant list (.xlsx, .xlsm, CSV or one
// name per line), each written first name before last name.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include "core/import/spreadsheet_reader.h"

namespace kx::import {

struct NameListParseResult {
  QStringList names;  // file order, repeats kept
  // Headings of filled columns no name was read from ("Geburtsjahr", "E-Mail"):
  // the list takes names only, and says what it left.
  QStringList ignoredColumns;
  bool isEmpty() const { return names.isEmpty(); }
};

NameListParseResult parseNameList(const QByteArray& bytes, const QString& fileName);
// The names of a grid: header row (German, English or French words) or not.
NameListParseResult namesFromGrid(const Grid& grid);

}  // namespace kx::import
