/*
 * Turns the type errors of the store's getters into an unset value, and lets other exceptions
 * through.
 */
#include "core/settings/safe_prefs.h"

namespace kx {

std::optional<bool> SafePrefs::getBoolSafe(PreferenceStore& store, const QString& key) {
  try {
    return store.getBool(key);
  } catch (const PreferenceTypeError&) {
    // Removing the entry rewrites the file, so this read needs a store it can change and can
    // itself throw PreferenceWriteError.
    store.remove(key);
    return std::nullopt;
  }
}

std::optional<QString> SafePrefs::stringOrNone(const PreferenceStore& store, const QString& key) {
  try {
    return store.getString(key);
  } catch (const PreferenceTypeError&) {
    return std::nullopt;
  }
}

std::optional<int64_t> SafePrefs::intOrNone(const PreferenceStore& store, const QString& key) {
  try {
    return store.getInt(key);
  } catch (const PreferenceTypeError&) {
    return std::nullopt;
  }
}

std::optional<double> SafePrefs::doubleOrNone(const PreferenceStore& store, const QString& key) {
  try {
    // A stored integer is no type error here: 2 reads as 2.0.
    return store.getDouble(key);
  } catch (const PreferenceTypeError&) {
    return std::nullopt;
  }
}

}  // namespace kx
