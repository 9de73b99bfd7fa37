#pragma once
// Reading lists from files: text encodings, delimited text and .xlsx/.xlsm
// workbooks, all turned into a grid of trimmed cell texts.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace kx::import {

using Grid = std::vector<QStringList>;

// Drops a UTF-8 byte-order mark, decodes strict UTF-8 and falls back to
// Latin-1 (one character per byte) when the bytes are not valid UTF-8.
QString decodeText(const QByteArray& bytes);
// The delimiter of a line: ';', '\t' or ',' by count (ties go in that order);
// ';' when the line has none.
QChar detectDelimiter(const QString& line);
// Splits one line at the delimiter; double quotes protect delimiters and a
// doubled quote inside quotes stands for one. Cells are trimmed.
QStringList splitLine(const QString& line, QChar delimiter);
// Lines of the decoded text (blank ones dropped), split at the delimiter of
// the first line.
Grid readDelimited(const QByteArray& bytes);
// The first sheet, in workbook order, that has a cell with a value; every
// cell as its text form. A workbook that cannot be read gives what was read
// before the failure (as a rule nothing).
Grid readWorkbook(const QByteArray& bytes);
// Workbook for names ending in .xlsx or .xlsm (any letter case), else
// delimited text.
Grid readSpreadsheetGrid(const QByteArray& bytes, const QString& fileName);
bool isWorkbookFileName(const QString& fileName);

}  // namespace kx::import
