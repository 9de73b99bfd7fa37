#pragma once
// The image file a scan reads: the native open dialog for one image, shared by
// every "photograph a list" action (tests replace it).
#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace kx {

// The path the user picked, or none when he cancels; a failure throws. An
// empty picker restores the native dialog.
using ScanImagePicker = std::function<std::optional<QString>(QWidget* from)>;
void setScanImagePicker(ScanImagePicker picker);
std::optional<QString> pickScanImage(QWidget* from);

}  // namespace kx
