#include "shared/widgets/scan_image_picker.h"

#include <QFileDialog>

namespace kx {

namespace {
std::optional<QString> nativeDialog(QWidget* from) {
  const QString path = QFileDialog::getOpenFileName(
      from, QString(), QString(), QStringLiteral("Images (*.png *.jpg *.jpeg *.webp *.bmp *.tif *.tiff)"));
  if (path.isEmpty()) return std::nullopt;
  return path;
}

ScanImagePicker& picker() {
  static ScanImagePicker p = nativeDialog;
  return p;
}
}  // namespace

void setScanImagePicker(ScanImagePicker p) { picker() = p ? std::move(p) : ScanImagePicker(nativeDialog); }
std::optional<QString> pickScanImage(QWidget* from) { return picker()(from); }

}  // namespace kx
