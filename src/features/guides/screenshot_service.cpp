/*
 * Renders the root view into PNG bytes and files them as numbered pictures beside a Markdown
 * index. captureAndSave drives the path: it takes the bytes from capturePng, resolves the folder,
 * picks a free name, writes the picture and then appends the index entry. The folder is looked up
 * again on each call, so a changed setting takes effect at once. Three function-local statics hold
 * the replaceable parts (view, folder opener, documents path) and are shared by the whole process.
 */
#include "features/guides/screenshot_service.h"

#include <QBuffer>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>

#include "core/settings/preference_classes.h"
#include "shared/navigation/navigator.h"

namespace kx::guides {

namespace {

// A QPointer turns null when the widget is destroyed, so boundary() then falls back to the root
// navigator instead of using a dangling view.
QPointer<QWidget>& boundaryOverride() {
  static QPointer<QWidget> w;
  return w;
}

std::function<void(const QString&)>& opener() {
  static std::function<void(const QString&)> f;
  return f;
}

std::optional<QString>& documentsOverride() {
  static std::optional<QString> p;
  return p;
}

bool isPng(const QFileInfo& f) {
  return f.isFile() && f.fileName().endsWith(QStringLiteral(".png"), Qt::CaseInsensitive);
}

}  // namespace

void ScreenshotService::setBoundary(QWidget* view) { boundaryOverride() = view; }

QWidget* ScreenshotService::boundary() {
  if (boundaryOverride()) return boundaryOverride();
  nav::Navigator* root = nav::Navigator::root();
  // The walk starts at the navigator itself and goes outwards; without a match the whole window's
  // widget is taken.
  if (!root) return nullptr;
  // The root view holds the banner and the navigator.
  for (QWidget* w = root; w; w = w->parentWidget())
    if (w->objectName() == QStringLiteral("KugelixApp")) return w;
  return root->window();
}

std::optional<QByteArray> ScreenshotService::capturePng() {
  QWidget* view = boundary();
  if (!view || view->size().isEmpty()) return std::nullopt;
  // The image has twice the pixels per side, and the device pixel ratio lets render() keep
  // painting in logical coordinates: a view of 400 x 300 fills 800 x 600 pixels.
  QImage image(view->size() * kPixelRatio, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(kPixelRatio);
  image.fill(Qt::transparent);
  view->render(&image);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "png");
  if (!writer.write(image) || bytes.isEmpty()) return std::nullopt;
  return bytes;
}

QString ScreenshotService::slug(const QString& title) {
  QString s = title.toLower();
  // Umlauts must go before the pattern below, which would turn each of them into "_". "Größe &
  // Maß" becomes "groesse_mass".
  s.replace(QStringLiteral("ä"), QStringLiteral("ae"))
      .replace(QStringLiteral("ö"), QStringLiteral("oe"))
      .replace(QStringLiteral("ü"), QStringLiteral("ue"))
      .replace(QStringLiteral("ß"), QStringLiteral("ss"));
  static const QRegularExpression other(QStringLiteral("[^a-z0-9]+"));
  s.replace(other, QStringLiteral("_"));
  while (s.startsWith(QLatin1Char('_'))) s.remove(0, 1);
  while (s.endsWith(QLatin1Char('_'))) s.chop(1);
  return s.isEmpty() ? QStringLiteral("screenshot") : s;
}

QString ScreenshotService::targetDirectoryPath(PreferenceStore& store) {
  QString path = ScreenshotSettings::directory(store).value_or(QString());
  if (path.isEmpty()) {
    const QString docs = documentsOverride() ? *documentsOverride()
                                             : QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    path = docs + QLatin1Char('/') + kDefaultFolder;
  }
  // Runs on lookups too, so listing the pictures or reading the index also creates the folder.
  QDir().mkpath(path);
  return path;
}

QFileInfoList ScreenshotService::savedImages(PreferenceStore& store) {
  QFileInfoList out;
  for (const QFileInfo& f : QDir(targetDirectoryPath(store)).entryInfoList(QDir::Files | QDir::NoDotAndDotDot))
    if (isPng(f)) out << f;
  // Compares paths as text; the two-digit numbers from captureAndSave therefore sort in order up
  // to 99.
  std::sort(out.begin(), out.end(), [](const QFileInfo& a, const QFileInfo& b) { return a.filePath() < b.filePath(); });
  return out;
}

QString ScreenshotService::indexText(PreferenceStore& store) {
  QFile f(targetDirectoryPath(store) + QLatin1Char('/') + kIndexFile);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(f.readAll());
}

std::optional<QString> ScreenshotService::captureAndSave(const QString& title, const QString& description,
                                                         PreferenceStore& store) {
  const auto png = capturePng();
  // Leaving here, before the folder is looked up, keeps the disk untouched when there is nothing
  // to show.
  if (!png) return std::nullopt;
  const QString dir = targetDirectoryPath(store);
  int number = int(savedImages(store).size()) + 1;
  const QString stem = slug(title);
  QString name, path;
  // The count of pictures can meet a name already taken (files removed or
  // added by hand): take the next free number instead of overwriting.
  do {
    // With three pictures saved, the first try is "04_<slug>.png", then 05 if that name exists.
    name = QStringLiteral("%1_%2.png").arg(number++, 2, 10, QLatin1Char('0')).arg(stem);
    path = dir + QLatin1Char('/') + name;
  } while (QFileInfo::exists(path));
  QFile image(path);
  if (!image.open(QIODevice::NewOnly | QIODevice::WriteOnly) || image.write(*png) != png->size()) {
    image.remove();
    return std::nullopt;
  }
  image.close();
  // A blank description falls back to the title, so the entry has text under its file name.
  const QString text = description.trimmed().isEmpty() ? title : description.trimmed();
  QFile index(dir + QLatin1Char('/') + kIndexFile);
  if (!index.open(QIODevice::Append)) return std::nullopt;
  index.write((QStringLiteral("## ") + name + QLatin1Char('\n') + text + QStringLiteral("\n\n")).toUtf8());
  return path;
}

void ScreenshotService::openTargetDirectory(PreferenceStore& store) {
  const QString path = targetDirectoryPath(store);
  if (opener()) opener()(path);
  else QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void ScreenshotService::setFolderOpener(std::function<void(const QString&)> f) { opener() = std::move(f); }

void ScreenshotService::setDocumentsPath(std::optional<QString> path) { documentsOverride() = std::move(path); }

}  // namespace kx::guides
