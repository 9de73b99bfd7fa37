#include "shared/pdf/pdf_saver.h"

#include <QFileDialog>
#include <QSaveFile>

#include "core/share/desktop_share_sheet.h"
#include "core/util/errors.h"

namespace kx {

namespace {
SaveDialog& dialogOverride() {
  static SaveDialog d;
  return d;
}
}  // namespace

void setSaveDialogForTesting(SaveDialog dialog) { dialogOverride() = std::move(dialog); }

QString withPdfSuffix(const QString& path) {
  if (path.toLower().endsWith(QLatin1String(".pdf"))) return path;
  return path + QStringLiteral(".pdf");
}

void writePdfFile(const QString& path, const QByteArray& bytes) {
  QSaveFile f(path);
  if (!f.open(QIODevice::WriteOnly)) throw StateError(QStringLiteral("pdf_save_failed: ") + f.errorString());
  if (f.write(bytes) != bytes.size()) {
    const QString reason = f.errorString();
    f.cancelWriting();
    throw StateError(QStringLiteral("pdf_save_failed: ") + reason);
  }
  if (!f.commit()) throw StateError(QStringLiteral("pdf_save_failed: ") + f.errorString());
}

std::optional<QString> savePdfBytes(const QByteArray& bytes, const QString& dialogTitle, const QString& fileName,
                                    QWidget* parent) {
  const QString suggested = proposedSavePath(fileName);
  QString chosen;
  if (dialogOverride()) {
    chosen = dialogOverride()(dialogTitle, suggested);
  } else {
    chosen = QFileDialog::getSaveFileName(parent, dialogTitle, suggested, QStringLiteral("PDF (*.pdf)"));
  }
  if (chosen.isEmpty()) return std::nullopt;
  const QString path = withPdfSuffix(chosen);
  writePdfFile(path, bytes);
  return path;
}

}  // namespace kx
