#pragma once
// The text recogniser of the scan actions (result sheets, name lists, team
// lists): Tesseract for the "auto" and "onDevice" settings while its German
// data loads; none for "cloud" (no cloud recogniser exists) or without the data.
#include "core/ocr/ocr_engine.h"

namespace kx::providers {
class ProviderContainer;
}

namespace kx {

OcrEngine* ocrEngineOf(providers::ProviderContainer& c);
inline bool ocrAvailableOf(providers::ProviderContainer& c) { return ocrEngineOf(c) != nullptr; }
// Replaces the engine (tests); none restores the setting's choice.
void overrideOcrEngine(std::shared_ptr<OcrEngine> engine);

}  // namespace kx
