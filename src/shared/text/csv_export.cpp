/*
 * Turns a table of strings into the text of an export and stores a finished text where the user
 * wants it. toCsv passes each cell through csvCell and joins the results, while saveTextFile takes
 * a text as it is, so a caller links the two steps. The dialog slot is state shared by the whole
 * process: while it holds no function, saveTextFile asks Qt's own file dialog.
 */
#include "shared/text/csv_export.h"

#include <QDir>
#include <QFileDialog>

#include "core/share/desktop_share_sheet.h"
#include <QSaveFile>
#include <QStandardPaths>
#include <stdexcept>

namespace kx {

namespace {

SaveDialogFn& dialogSlot() {
  static SaveDialogFn fn;
  return fn;
}

bool startsLikeFormula(const QString& cell) {
  if (cell.isEmpty()) return false;
  const QChar c = cell.at(0);
  return c == u'=' || c == u'+' || c == u'-' || c == u'@' || c == u'\t' || c == u'\r';
}

}  // namespace

QString csvCell(const QString& raw) {
  // The apostrophe goes in before the quoting test, so it ends up inside the quotes: =a;b becomes
  // "'=a;b", and -5 becomes '-5 without quotes.
  QString cell = startsLikeFormula(raw) ? QStringLiteral("'") + raw : raw;
  const bool quote = cell.contains(u';') || cell.contains(u'"') || cell.contains(u'\n') || cell.contains(u'\r');
  if (!quote) return cell;
  cell.replace(QStringLiteral("\""), QStringLiteral("\"\""));
  return u'"' + cell + u'"';
}

QString toCsv(const CsvTable& table) {
  QStringList rows;
  rows.reserve(qsizetype(table.size()));
  for (const QStringList& row : table) {
    QStringList cells;
    cells.reserve(row.size());
    for (const QString& c : row) cells << csvCell(c);
    rows << cells.join(u';');
  }
  return rows.join(QStringLiteral("\r\n"));
}

void setSaveDialogForTesting(SaveDialogFn fn) { dialogSlot() = std::move(fn); }

QString withExtension(const QString& path, const QString& extension) {
  if (path.toLower().endsWith(u'.' + extension.toLower())) return path;
  return path + u'.' + extension;
}

std::optional<QString> saveTextFile(QWidget* parent, const QString& dialogTitle, const QString& suggestedName,
                                    const QString& content, bool bom, const QString& extension) {
  QByteArray bytes;
  if (bom) bytes.append("\xEF\xBB\xBF", 3);
  bytes.append(content.toUtf8());

  const QString start = proposedSavePath(suggestedName);
  const QString filter = QStringLiteral("*.") + extension;
  const QString chosen = dialogSlot() ? dialogSlot()(parent, dialogTitle, start, filter)
                                      : QFileDialog::getSaveFileName(parent, dialogTitle, start, filter);
  // Cancelling leaves here, before any file is opened.
  if (chosen.isEmpty()) return std::nullopt;
  const QString path = withExtension(chosen, extension);
  QSaveFile file(path);
  // The order matters: commit runs only after a complete write, and until then QSaveFile holds the
  // data in a temporary file, so an earlier file at this path survives a failed write.
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
    throw std::runtime_error(("cannot write " + path + ": " + file.errorString()).toStdString());
  return path;
}

}  // namespace kx
