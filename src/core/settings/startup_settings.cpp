/*
 * Builds the settings controllers one after another on the same store, so a change made through
 * one is visible to the others' store, and returns them as a single struct that owns them. Loading
 * can write too: the two seen controllers store the current time when they find none.
 */
#include "core/settings/startup_settings.h"

namespace kx {

StartupSettings StartupSettings::load(const std::shared_ptr<PreferenceStore>& store) {
  StartupSettings s;
  s.themeMode = ThemeModeController::load(store);
  s.locale = LocaleController::load(store);
  s.appTheme = AppThemeController::load(store);
  s.uiStyle = UiStyleController::load(store);
  s.chatFontScale = ChatFontScaleController::load(store);
  s.appFontScale = AppFontScaleController::load(store);
  s.ocrEngine = OcrEngineController::load(store);
  s.listFilters = ListFiltersController::load(store);
  s.gamesSeen = GamesSeenController::load(store);
  s.chatSeen = ChatSeenController::load(store);
  s.selectedTournament = SelectedTournamentController::load(store);
  s.ttsVoice = TtsVoiceController::load(store);
  return s;
}

}  // namespace kx
