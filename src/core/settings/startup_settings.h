#pragma once
// The twelve settings controllers that exist before the first screen: loaded
// together at start-up and handed to the provider container.
#include <memory>

#include "core/settings/appearance_controllers.h"
#include "core/settings/list_filters_controller.h"
#include "core/settings/session_controllers.h"

namespace kx {

struct StartupSettings {
  std::unique_ptr<ThemeModeController> themeMode;
  std::unique_ptr<LocaleController> locale;
  std::unique_ptr<AppThemeController> appTheme;
  std::unique_ptr<UiStyleController> uiStyle;
  std::unique_ptr<ChatFontScaleController> chatFontScale;
  std::unique_ptr<AppFontScaleController> appFontScale;
  std::unique_ptr<OcrEngineController> ocrEngine;
  std::unique_ptr<ListFiltersController> listFilters;
  std::unique_ptr<GamesSeenController> gamesSeen;
  std::unique_ptr<ChatSeenController> chatSeen;
  std::unique_ptr<SelectedTournamentController> selectedTournament;
  std::unique_ptr<TtsVoiceController> ttsVoice;

  static StartupSettings load(const std::shared_ptr<PreferenceStore>& store = PreferenceStore::shared());
};

}  // namespace kx
