/*
 * Holds the user's appearance, language, font and text recognition choices in memory and writes
 * changes to the preference store. The load functions that read a setting fall back to a default
 * when the stored value is missing or unknown. The setters return early on an unchanged value;
 * otherwise they set the field, write the store and notify last, so that a listener already sees
 * the new value in both places.
 */
#include "core/settings/appearance_controllers.h"

#include <algorithm>

#include "core/settings/safe_prefs.h"

namespace kx {

// ---- theme mode ----

QString appAppearanceName(AppAppearance a) {
  // These names are what gets stored, so a renamed one would make settings saved earlier load as
  // system.
  switch (a) {
    case AppAppearance::light: return QStringLiteral("light");
    case AppAppearance::dark: return QStringLiteral("dark");
    case AppAppearance::dunkel2: return QStringLiteral("dunkel2");
    case AppAppearance::system: break;
  }
  return QStringLiteral("system");
}

// The match is exact, including case, and any other name gives system: "Dark" is not read as dark.
AppAppearance appAppearanceFromName(const QString& name) {
  if (name == QLatin1String("light")) return AppAppearance::light;
  if (name == QLatin1String("dark")) return AppAppearance::dark;
  if (name == QLatin1String("dunkel2")) return AppAppearance::dunkel2;
  return AppAppearance::system;
}

std::unique_ptr<ThemeModeController> ThemeModeController::load(std::shared_ptr<PreferenceStore> store) {
  const auto stored = SafePrefs::stringOrNone(*store, kKey);
  // The store is read before it is moved into the controller, and it must not be null.
  const AppAppearance value = stored ? appAppearanceFromName(*stored) : AppAppearance::system;
  return std::unique_ptr<ThemeModeController>(new ThemeModeController(std::move(store), value));
}

void ThemeModeController::setAppearance(AppAppearance value) {
  if (value == appearance_) return;
  appearance_ = value;
  store_->setString(kKey, appAppearanceName(value));
  notifyListeners();
}

// ---- locale ----

QLocale LocaleController::decode(const std::optional<QString>& stored) {
  // An empty optional equals no string, so a missing setting passes both checks and ends as
  // German, just like an unknown code.
  if (stored == QLatin1String("en")) return QLocale(QLocale::English);
  if (stored == QLatin1String("fr")) return QLocale(QLocale::French);
  return QLocale(QLocale::German);
}

std::unique_ptr<LocaleController> LocaleController::load(std::shared_ptr<PreferenceStore> store) {
  QLocale value = decode(SafePrefs::stringOrNone(*store, kKey));
  return std::unique_ptr<LocaleController>(new LocaleController(std::move(store), std::move(value)));
}

// Gives the language without its territory, so English for the United Kingdom is stored as "en"
// and loads as plain English.
QString LocaleController::languageCode() const { return QLocale::languageToCode(locale_.language()); }

void LocaleController::setLocale(const QLocale& value) {
  if (value == locale_) return;
  locale_ = value;
  store_->setString(kKey, languageCode());
  notifyListeners();
}

// ---- app theme ----

std::unique_ptr<AppThemeController> AppThemeController::load(std::shared_ptr<PreferenceStore> store) {
  // Reads no setting; the controller is given the store alone.
  return std::unique_ptr<AppThemeController>(new AppThemeController(std::move(store)));
}

// ---- UI style ----

std::unique_ptr<UiStyleController> UiStyleController::load(std::shared_ptr<PreferenceStore> store) {
  const auto stored = SafePrefs::stringOrNone(*store, kKey);
  // Anything but an exact "cupertino", including no stored value, means material.
  const UiStyle value = stored == QLatin1String("cupertino") ? UiStyle::cupertino : UiStyle::material;
  return std::unique_ptr<UiStyleController>(new UiStyleController(std::move(store), value));
}

void UiStyleController::setStyle(UiStyle value) {
  if (value == style_) return;
  style_ = value;
  store_->setString(kKey, value == UiStyle::cupertino ? QStringLiteral("cupertino") : QStringLiteral("material"));
  notifyListeners();
}

// ---- chat font scale ----

std::unique_ptr<ChatFontScaleController> ChatFontScaleController::load(std::shared_ptr<PreferenceStore> store) {
  // A stored scale outside the limits is pulled to the nearest one in memory; the store keeps its
  // old value until the next change.
  const double value = std::clamp(SafePrefs::doubleOrNone(*store, kKey).value_or(kDefault), kMin, kMax);
  return std::unique_ptr<ChatFontScaleController>(new ChatFontScaleController(std::move(store), value));
}

void ChatFontScaleController::set(double requested) {
  // One decimal, so repeated steps do not drift (1.2 - 0.1 is 1.0999…).
  const double rounded = QString::number(requested, 'f', 1).toDouble();
  // Clamped after rounding, so the limits have the last word. A further step beyond a limit yields
  // the same number again, and the exact comparison below then skips the write and the
  // notification.
  const double next = std::clamp(rounded, kMin, kMax);
  if (next == scale_) return;
  scale_ = next;
  store_->setDouble(kKey, next);
  notifyListeners();
}

// ---- app font size ----

QString appFontSizeName(AppFontSize s) {
  switch (s) {
    case AppFontSize::small: return QStringLiteral("small");
    case AppFontSize::large: return QStringLiteral("large");
    case AppFontSize::extraLarge: return QStringLiteral("extraLarge");
    case AppFontSize::normal: break;
  }
  return QStringLiteral("normal");
}

// The reverse of appFontSizeName; a size added to one must be added to the other, or it loads as
// normal.
AppFontSize appFontSizeFromName(const QString& name) {
  if (name == QLatin1String("small")) return AppFontSize::small;
  if (name == QLatin1String("large")) return AppFontSize::large;
  if (name == QLatin1String("extraLarge")) return AppFontSize::extraLarge;
  return AppFontSize::normal;
}

// Only the size's name is stored, so these factors can change without touching saved settings.
double appFontSizeFactor(AppFontSize s) {
  switch (s) {
    case AppFontSize::small: return 0.9;
    case AppFontSize::large: return 1.15;
    case AppFontSize::extraLarge: return 1.3;
    case AppFontSize::normal: break;
  }
  return 1.0;
}

std::unique_ptr<AppFontScaleController> AppFontScaleController::load(std::shared_ptr<PreferenceStore> store) {
  const auto stored = SafePrefs::stringOrNone(*store, kKey);
  const AppFontSize value = stored ? appFontSizeFromName(*stored) : AppFontSize::normal;
  return std::unique_ptr<AppFontScaleController>(new AppFontScaleController(std::move(store), value));
}

void AppFontScaleController::setSize(AppFontSize value) {
  if (value == size_) return;
  size_ = value;
  store_->setString(kKey, appFontSizeName(value));
  notifyListeners();
}

// ---- OCR engine ----

QString ocrEnginePrefName(OcrEnginePref p) {
  // automatic is stored as "auto", which differs from its enum name.
  switch (p) {
    case OcrEnginePref::onDevice: return QStringLiteral("onDevice");
    case OcrEnginePref::cloud: return QStringLiteral("cloud");
    case OcrEnginePref::automatic: break;
  }
  return QStringLiteral("auto");
}

// "auto" needs no check of its own: it reaches the last line like any unknown name and gives
// automatic.
OcrEnginePref ocrEnginePrefFromName(const QString& name) {
  if (name == QLatin1String("onDevice")) return OcrEnginePref::onDevice;
  if (name == QLatin1String("cloud")) return OcrEnginePref::cloud;
  return OcrEnginePref::automatic;
}

std::unique_ptr<OcrEngineController> OcrEngineController::load(std::shared_ptr<PreferenceStore> store) {
  const auto stored = SafePrefs::stringOrNone(*store, kKey);
  const OcrEnginePref value = stored ? ocrEnginePrefFromName(*stored) : OcrEnginePref::automatic;
  return std::unique_ptr<OcrEngineController>(new OcrEngineController(std::move(store), value));
}

void OcrEngineController::setPref(OcrEnginePref value) {
  if (value == pref_) return;
  pref_ = value;
  store_->setString(kKey, ocrEnginePrefName(value));
  notifyListeners();
}

}  // namespace kx

#include "moc_appearance_controllers.cpp"
