#pragma once
// Reading lists from files: text encodings, delimited text and .xlsx/.xlsm
// workbooks, all turned into a grid of trimmed cell texts.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <stdexcept>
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
// The most one part of a workbook may unpack to. A few kilobytes of a
// crafted file could otherwise unpack to gigabytes.
inline constexpr qint64 kMaxWorkbookPartBytes = 64LL * 1024 * 1024;

// A workbook part that unpacks to more than the limit.
class WorkbookTooLarge : public std::runtime_error {
 public:
  WorkbookTooLarge() : std::runtime_error("workbook_part_too_large") {}
};

// The first sheet, in workbook order, that has a cell with a value; every
// cell as its text form. A workbook that cannot be read gives what was read
// before the failure (as a rule nothing); a part that unpacks to more than
// `maxPartBytes` throws WorkbookTooLarge.
Grid readWorkbook(const QByteArray& bytes, qint64 maxPartBytes = kMaxWorkbookPartBytes);
// Workbook for names ending in .xlsx or .xlsm (any letter case), else
// delimited text.
Grid readSpreadsheetGrid(const QByteArray& bytes, const QString& fileName);
bool isWorkbookFileName(const QString& fileName);

}  // namespace kx::import
