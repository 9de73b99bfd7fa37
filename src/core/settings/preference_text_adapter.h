#pragma once
// The preference store seen as the plain text store that the tournament
// setting presets use.
#include <memory>

#include "core/settings/preference_store.h"
#include "core/settings/safe_prefs.h"
#include "core/tournament_config/preference_text_store.h"

namespace kx {

class PreferenceStoreTextAdapter : public PreferenceTextStore {
 public:
  explicit PreferenceStoreTextAdapter(std::shared_ptr<PreferenceStore> store = PreferenceStore::shared())
      : store_(std::move(store)) {}
  // A value of another type reads as none (and stays stored).
  std::optional<QString> getString(const QString& key) const override { return SafePrefs::stringOrNone(*store_, key); }
  void setString(const QString& key, const QString& value) override { store_->setString(key, value); }

 private:
  std::shared_ptr<PreferenceStore> store_;
};

}  // namespace kx
