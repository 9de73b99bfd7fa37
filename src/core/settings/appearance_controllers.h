/*
 * Pairs each stored setting with a controller that keeps the typed value in memory next to the
 * preference store held by the base class. The static load functions are the way in, because the
 * constructors are private and expect a value that is already decoded. Getters then answer from
 * memory without reading the store. Where an enum has a name function and a FromName function, the
 * two must agree on the texts. The app theme is the exception: it has a fixed answer and no state
 * of its own.
 */
#pragma once
// The appearance and language settings the root view watches: theme mode,
// language, app theme, UI style and the two font scales.
#include <QLocale>
#include <QString>
#include <memory>

#include "core/settings/settings_controller.h"

namespace kx {

enum class AppAppearance { system, light, dark, dunkel2 };
// A new enumerator needs a text here and the same text in appAppearanceFromName, otherwise it
// would read back as system.
QString appAppearanceName(AppAppearance a);
// Exact texts only; anything else (also "Dark") is system.
AppAppearance appAppearanceFromName(const QString& name);

class ThemeModeController : public SettingsController {
  Q_OBJECT
 public:
  // Changing this text would leave a mode saved under the old key unread.
  static inline const QString kKey = QStringLiteral("settings.themeMode");
  // The default argument is evaluated on each call; passing another store keeps the controller
  // apart from the shared one.
  static std::unique_ptr<ThemeModeController> load(std::shared_ptr<PreferenceStore> store = PreferenceStore::shared());
  // Hands out system as it stands, so the caller has to handle that case itself.
  AppAppearance appearance() const { return appearance_; }
  void setAppearance(AppAppearance value);

 private:
  // Reads nothing, so the value must be decoded beforehand. The base is initialised first and
  // takes over the pointer; the store parameter is empty after that.
  ThemeModeController(std::shared_ptr<PreferenceStore> store, AppAppearance value)
      : SettingsController(std::move(store)), appearance_(value) {}
  AppAppearance appearance_;
};

class LocaleController : public SettingsController {
  Q_OBJECT
 public:
  static inline const QString kKey = QStringLiteral("settings.locale");
  static std::unique_ptr<LocaleController> load(std::shared_ptr<PreferenceStore> store = PreferenceStore::shared());
  // "en" English, "fr" French, anything else (or nothing) German.
  static QLocale decode(const std::optional<QString>& stored);
  const QLocale& locale() const { return locale_; }
  QString languageCode() const;
  // Writes the locale's language code.
  void setLocale(const QLocale& value);

 private:
  LocaleController(std::shared_ptr<PreferenceStore> store, QLocale value)
      : SettingsController(std::move(store)), locale_(std::move(value)) {}
  QLocale locale_;
};

enum class AppTheme { classicGreen, oceanBlue };

// Only one theme is in use; there is nothing to choose and nothing is stored.
class AppThemeController : public SettingsController {
  Q_OBJECT
 public:
  static std::unique_ptr<AppThemeController> load(std::shared_ptr<PreferenceStore> store = PreferenceStore::shared());
  // Depends on neither the store nor any member, so classicGreen is not returned.
  AppTheme theme() const { return AppTheme::oceanBlue; }

 private:
  explicit AppThemeController(std::shared_ptr<PreferenceStore> store) : SettingsController(std::move(store)) {}
};

enum class UiStyle { material, cupertino };

class UiStyleController : public SettingsController {
  Q_OBJECT
 public:
  static inline const QString kKey = QStringLiteral("settings.uiStyle");
  static std::unique_ptr<UiStyleController> load(std::shared_ptr<PreferenceStore> store = PreferenceStore::shared());
  UiStyle style() const { return style_; }
  void setStyle(UiStyle value);

 private:
  UiStyleController(std::shared_ptr<PreferenceStore> store, UiStyle value)
      : SettingsController(std::move(store)), style_(value) {}
  UiStyle style_;
};

class ChatFontScaleController : public SettingsController {
  Q_OBJECT
 public:
  static inline const QString kKey = QStringLiteral("settings.chatFontScale");
  // Lies on the grid counted from kMin: 1.0 plus two steps of 0.1, with eight more steps up to
  // kMax.
  static constexpr double kDefault = 1.2;
  static constexpr double kMin = 1.0;
  static constexpr double kMax = 2.0;
  static constexpr double kStep = 0.1;
  static std::unique_ptr<ChatFontScaleController> load(
      std::shared_ptr<PreferenceStore> store = PreferenceStore::shared());
  double scale() const { return scale_; }
  // Hands set the plain sum, which may lie outside the limits or off the grid: 2.0 asks for 2.1,
  // and 1.1 + 0.1 gives 1.2000000000000002 in doubles.
  void increase() { set(scale_ + kStep); }
  void decrease() { set(scale_ - kStep); }

 private:
  ChatFontScaleController(std::shared_ptr<PreferenceStore> store, double value)
      : SettingsController(std::move(store)), scale_(value) {}
  // Private, so outside code moves the scale one step at a time and cannot ask for a number of its
  // own.
  void set(double requested);
  double scale_;
};

enum class AppFontSize { small, normal, large, extraLarge };
QString appFontSizeName(AppFontSize s);
AppFontSize appFontSizeFromName(const QString& name);  // unknown: normal
double appFontSizeFactor(AppFontSize s);

class AppFontScaleController : public SettingsController {
  Q_OBJECT
 public:
  static inline const QString kKey = QStringLiteral("settings.appFontSize");
  static std::unique_ptr<AppFontScaleController> load(
      std::shared_ptr<PreferenceStore> store = PreferenceStore::shared());
  AppFontSize size() const { return size_; }
  // Worked out from size_ on each call, so there is no second value that setSize would have to
  // keep in step.
  double factor() const { return appFontSizeFactor(size_); }
  void setSize(AppFontSize value);

 private:
  AppFontScaleController(std::shared_ptr<PreferenceStore> store, AppFontSize value)
      : SettingsController(std::move(store)), size_(value) {}
  AppFontSize size_;
};

// Which text-recognition engine the user prefers. No engine is built in, so
// the choice is only stored and shown.
enum class OcrEnginePref { automatic, onDevice, cloud };
// auto is a reserved word in C++, so the enumerator cannot be spelled like its text; do not derive
// the texts from the enumerator names.
QString ocrEnginePrefName(OcrEnginePref p);  // "auto", "onDevice", "cloud"
OcrEnginePref ocrEnginePrefFromName(const QString& name);

class OcrEngineController : public SettingsController {
  Q_OBJECT
 public:
  static inline const QString kKey = QStringLiteral("settings.ocrEngine");
  static std::unique_ptr<OcrEngineController> load(std::shared_ptr<PreferenceStore> store = PreferenceStore::shared());
  OcrEnginePref pref() const { return pref_; }
  void setPref(OcrEnginePref value);

 private:
  OcrEngineController(std::shared_ptr<PreferenceStore> store, OcrEnginePref value)
      : SettingsController(std::move(store)), pref_(value) {}
  OcrEnginePref pref_;
};

}  // namespace kx
