/*
 * pickScanImage() calls the function held in one process-wide slot, which starts as the native
 * file dialog and is swapped by setScanImagePicker().
 */
#include "shared/widgets/scan_image_picker.h"

#include <QFileDialog>

#include "l10n/app_localizations.h"
#include "l10n/texts/picker_texts.h"

namespace kx {

namespace {
std::optional<QString> nativeDialog(QWidget* from) {
  // Without installed localizations the filter's label falls back to German.
  const AppLocalizations& l =
      AppLocalizations::isInstalled() ? AppLocalizations::of() : AppLocalizations::forLanguage(Language::de);
  const QString path = QFileDialog::getOpenFileName(
      from, QString(), QString(),
      l(texts::pickers::imageFiles) + QStringLiteral(" (*.png *.jpg *.jpeg *.webp *.bmp *.tif *.tiff)"));
  // A cancelled dialog returns an empty path, passed on as no value.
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
