#pragma once
// Saving a finished document: a save dialog opening in the documents folder,
// then the bytes written through QSaveFile, so a failed write leaves the old
// file as it was.
#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace kx {

// The chosen path with ".pdf" appended unless it already ends so (any case).
QString withPdfSuffix(const QString& path);

// Asks for a path and writes the bytes; none when the user cancelled. A write
// failure throws StateError("pdf_save_failed: <reason>").
std::optional<QString> savePdfBytes(const QByteArray& bytes, const QString& dialogTitle, const QString& fileName,
                                    QWidget* parent = nullptr);

// Writes atomically; throws StateError("pdf_save_failed: <reason>").
void writePdfFile(const QString& path, const QByteArray& bytes);

// Tests answer the dialog: (title, suggested path) -> chosen path, empty for cancel.
using SaveDialog = std::function<QString(const QString& title, const QString& suggestedPath)>;
void setSaveDialogForTesting(SaveDialog dialog);

}  // namespace kx
