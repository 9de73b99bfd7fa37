#pragma once
// The one CSV dialect of every export, and storing exported texts.
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace kx {

using CsvTable = std::vector<QStringList>;

// ";" between cells, CR LF between rows (none at the end). A cell holding ";",
// a double quote, LF or CR is quoted with its quotes doubled. A cell beginning
// with =, +, -, @, TAB or CR gets a leading apostrophe first, so a spreadsheet
// never runs a member's name as a formula.
QString toCsv(const CsvTable& table);
// The written form of one cell.
QString csvCell(const QString& cell);

// Asks where to store `content` and writes it in UTF-8 (with the byte-order
// mark when `bom`). Returns the path written, or nothing when cancelled.
// Write failures throw std::runtime_error for the caller to report.
std::optional<QString> saveTextFile(QWidget* parent, const QString& dialogTitle, const QString& suggestedName,
                                    const QString& content, bool bom = true,
                                    const QString& extension = QStringLiteral("csv"));

// The save dialog: (parent, title, start path, filter) → chosen path or empty.
// Tests replace it; the default is the platform's native dialog.
using SaveDialogFn = std::function<QString(QWidget*, const QString&, const QString&, const QString&)>;
void setSaveDialogForTesting(SaveDialogFn fn);

// The path with "." + extension appended unless it already ends so (any case).
QString withExtension(const QString& path, const QString& extension);

}  // namespace kx
