/*
 * Replaces ten settings controllers of one ProviderContainer with ones that share a single
 * PreferenceStore, so that whatever reads its settings through the container works on that store.
 */
#pragma once
// The container's settings controllers, each loaded from one preference
// store, as tests and benchmarks set up a club's device.
#include <memory>

#include "core/providers/provider_container.h"
#include "core/settings/appearance_controllers.h"
#include "core/settings/list_filters_controller.h"
#include "core/settings/preference_store.h"
#include "core/settings/session_controllers.h"

namespace kx::test {

// Each load runs during this call, so values that the controllers should start with belong in the
// store beforehand. Controllers not listed here stay as the container has them.
inline void overrideStoredControllers(providers::ProviderContainer& c, const std::shared_ptr<PreferenceStore>& store) {
  c.overrideThemeModeController(ThemeModeController::load(store));
  c.overrideLocaleController(LocaleController::load(store));
  c.overrideUiStyleController(UiStyleController::load(store));
  c.overrideAppFontScaleController(AppFontScaleController::load(store));
  c.overrideOcrEngineController(OcrEngineController::load(store));
  c.overrideGamesSeenController(GamesSeenController::load(store));
  c.overrideChatSeenController(ChatSeenController::load(store));
  c.overrideSelectedTournamentController(SelectedTournamentController::load(store));
  c.overrideTtsVoiceController(TtsVoiceController::load(store));
  c.overrideListFiltersController(ListFiltersController::load(store));
}

}  // namespace kx::test
