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

// Why a list file is not read: it holds a NUL byte or another control
// character (other than tab and line breaks) on a line, or it is not a
// spreadsheet or text at all (a picture, a document, an archive). `what()`
// is the code; `line` counts from 1, 0 where no line applies.
class ListFileFault : public std::runtime_error {
 public:
  enum class Kind { nul, control, notSpreadsheet };
  ListFileFault(Kind kind, int line);
  Kind kind() const { return kind_; }
  int line() const { return line_; }

 private:
  Kind kind_;
  int line_;
};

// Text as spreadsheet programs export it: UTF-16 (little or big endian, with
// its byte-order mark or recognised by its zero bytes without one), UTF-8
// with or without its mark, else Latin-1 (one character per byte) when the
// bytes are not valid UTF-8.
QString decodeText(const QByteArray& bytes);
// Throws ListFileFault for a NUL or a control character (below U+0020 but
// tab and line breaks, or DEL) in the decoded text.
void checkListText(const QString& text);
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
// delimited text. Throws ListFileFault for bytes that are no spreadsheet
// (what a workbook's name ends in cannot be opened as one; a known picture,
// document or archive under a text name) and for text with NUL or control
// characters: a member's list is never read as something it is not.
Grid readSpreadsheetGrid(const QByteArray& bytes, const QString& fileName);
// Whether the bytes open as a workbook package.
bool opensAsWorkbook(const QByteArray& bytes);
bool isWorkbookFileName(const QString& fileName);

}  // namespace kx::import
