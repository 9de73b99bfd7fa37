#pragma once
// Tolerant reads over the preference store. Booleans are read safely: a value
// of another type is removed and counts as unset, so a damaged entry cannot
// keep a setting stuck. Texts, integers and reals of the wrong type count as
// unset too, but stay stored (nothing but booleans is cleaned up on read).
#include <QString>
#include <optional>

#include "core/settings/preference_store.h"

namespace kx {

class SafePrefs {
 public:
  static std::optional<bool> getBoolSafe(PreferenceStore& store, const QString& key);
  static bool getBoolOr(PreferenceStore& store, const QString& key, bool fallback) {
    return getBoolSafe(store, key).value_or(fallback);
  }

  static std::optional<QString> stringOrNone(const PreferenceStore& store, const QString& key);
  static std::optional<int64_t> intOrNone(const PreferenceStore& store, const QString& key);
  static std::optional<double> doubleOrNone(const PreferenceStore& store, const QString& key);
};

}  // namespace kx
