/*
 * Turns environment variables into output folders and writes test pictures, documents and exports
 * into them. An empty path stands for an unset folder and travels through the helpers as an empty
 * result, so callers need no check of their own.
 */
#include "support/test_outputs.h"

#include <QDir>
#include <QFile>
#include <QPixmap>
#include <QWidget>

namespace kx::testing {
namespace {

QString shotName(const QString& screenClass, bool dark, QSize size) {
  return QStringLiteral("%1_%2_%3x%4.png")
      .arg(screenClass, dark ? QStringLiteral("dark") : QStringLiteral("light"))
      .arg(size.width())
      .arg(size.height());
}

QString pathIn(const char* variable, const QString& fileName) {
  const QString dir = outputDir(variable);
  return dir.isEmpty() ? QString() : QDir(dir).filePath(fileName);
}

// A short write counts as a failure too: the caller gets a path only when write accepted all the
// bytes.
QString keep(const char* variable, const QByteArray& bytes, const QString& fileName) {
  const QString path = pathIn(variable, fileName);
  if (path.isEmpty()) return {};
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size()) return {};
  return path;
}

}  // namespace

QString outputDir(const char* variable) {
  const QString dir = qEnvironmentVariable(variable);
  if (dir.isEmpty()) return {};
  QDir().mkpath(dir);
  return dir;
}

QString saveScreenshot(QWidget* w, const QString& screenClass, bool dark) {
  // The folder is checked before the grab, so that a run without screenshots does not render the
  // widget for nothing.
  if (!w || outputDir("KX_SCREENSHOT_DIR").isEmpty()) return {};
  // With a device pixel ratio of 2, a 400x300 widget grabs as 800x600 pixels; passing the widget's
  // size keeps 400x300 in the name.
  return saveScreenshot(w->grab().toImage(), screenClass, dark, w->size());
}

QString saveScreenshot(const QImage& image, const QString& screenClass, bool dark, QSize logicalSize) {
  if (logicalSize.isEmpty()) logicalSize = image.size();
  const QString path = pathIn("KX_SCREENSHOT_DIR", shotName(screenClass, dark, logicalSize));
  if (path.isEmpty() || !image.save(path, "PNG")) return {};
  return path;
}

QString pdfOutputPath(const QString& fileName) { return pathIn("KX_PDF_DIR", fileName); }
QString exportOutputPath(const QString& fileName) { return pathIn("KX_EXPORT_DIR", fileName); }

QString keepPdf(const QByteArray& bytes, const QString& fileName) { return keep("KX_PDF_DIR", bytes, fileName); }
QString keepExport(const QByteArray& bytes, const QString& fileName) { return keep("KX_EXPORT_DIR", bytes, fileName); }

}  // namespace kx::testing
