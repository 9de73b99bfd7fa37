#pragma once
// The text recogniser the result sheet scan uses: Tesseract for the "auto"
// and "onDevice" settings while its German data loads; none for "cloud" (no
// cloud recogniser exists) or without the data.
#include "core/ocr/ocr_engine.h"

namespace kx::providers {
class ProviderContainer;
}

namespace kx {

OcrEngine* championshipOcrEngine(providers::ProviderContainer& c);
inline bool championshipOcrAvailable(providers::ProviderContainer& c) { return championshipOcrEngine(c) != nullptr; }
// Replaces the engine (tests); none restores the setting's choice.
void overrideChampionshipOcrEngine(std::shared_ptr<OcrEngine> engine);

}  // namespace kx
