#pragma once
// The small choice dialogs behind the account menu's display, style, voice and
// text recognition entries. Each marks the current value and writes a choice
// through its controller only when it differs from the current value.
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/settings/appearance_controllers.h"
#include "core/settings/session_controllers.h"

namespace kx::menus {

void showDisplaySettingsMenu(QWidget* from, ThemeModeController& theme, AppFontScaleController& font,
                             LocaleController& locale);
void showThemeMenu(QWidget* from, ThemeModeController& theme);
void showFontSizeMenu(QWidget* from, AppFontScaleController& font);
void showLanguageMenu(QWidget* from, LocaleController& locale);
void showStyleMenu(QWidget* from, UiStyleController& style);
void showOcrEngineMenu(QWidget* from, OcrEngineController& ocr);

// A text-to-speech voice of the device.
struct Voice {
  QString name;
  QString locale;
};

// The device's speech voices. Failures are swallowed: listing then gives
// nothing and speaking plays nothing.
class VoiceService {
 public:
  virtual ~VoiceService() = default;
  virtual std::vector<Voice> voices() = 0;
  virtual void speak(const QString& text, const std::optional<Voice>& voice) = 0;
  virtual void stop() = 0;
};

// The voices whose locale begins with "de" (any letter case), each name once,
// sorted by name ignoring letter case.
std::vector<Voice> germanVoices(const std::vector<Voice>& all);

// Makes the voice service the dialog uses; the default has no voices (no
// speech engine is built into this program).
using VoiceServiceFactory = std::function<std::unique_ptr<VoiceService>()>;
void setVoiceServiceFactory(VoiceServiceFactory f);

void showTtsVoiceMenu(QWidget* from, TtsVoiceController& voice);

}  // namespace kx::menus
