/*
 * Picks the recogniser for scans, with an override ahead of the setting and of the check for
 * Tesseract.
 */
#include "core/ocr/ocr_providers.h"

#include <memory>

#include "core/ocr/tesseract_engine.h"
#include "core/providers/provider_container.h"
#include "core/settings/appearance_controllers.h"

namespace kx {

namespace {
std::shared_ptr<OcrEngine>& overridden() {
  static std::shared_ptr<OcrEngine> e;
  return e;
}
}  // namespace

void overrideOcrEngine(std::shared_ptr<OcrEngine> engine) { overridden() = std::move(engine); }

OcrEngine* ocrEngineOf(providers::ProviderContainer& c) {
  if (overridden()) return overridden().get();
  if (c.ocrEngineControllerProvider().pref() == OcrEnginePref::cloud) return nullptr;
  if (!TesseractOcrEngine::available()) return nullptr;
  // Built on the first call that gets this far, then shared; the caller must not delete the
  // returned pointer.
  static TesseractOcrEngine engine;
  return &engine;
}

}  // namespace kx
