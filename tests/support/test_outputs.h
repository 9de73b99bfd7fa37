#pragma once
// Where tests leave what they produce for a look with real tools:
// pictures in KX_SCREENSHOT_DIR as <ScreenClass>_<light|dark>_<W>x<H>.png,
// documents in KX_PDF_DIR and exported files in KX_EXPORT_DIR under the name
// a user would get. Each does nothing while its variable is unset.
#include <QByteArray>
#include <QImage>
#include <QString>

class QWidget;

namespace kx::testing {

// The folder a variable names (created), or empty when it is unset.
QString outputDir(const char* variable);

// Grabs `w` at its current size; returns the file written, or empty.
QString saveScreenshot(QWidget* w, const QString& screenClass, bool dark);
// A picture already taken; `logicalSize` names it (the image's own size when empty).
QString saveScreenshot(const QImage& image, const QString& screenClass, bool dark, QSize logicalSize = {});

// Full paths for a document or an export, or empty while the folder is unset.
QString pdfOutputPath(const QString& fileName);
QString exportOutputPath(const QString& fileName);

// Writes the bytes there; returns the file written, or empty.
QString keepPdf(const QByteArray& bytes, const QString& fileName);
QString keepExport(const QByteArray& bytes, const QString& fileName);

}  // namespace kx::testing
