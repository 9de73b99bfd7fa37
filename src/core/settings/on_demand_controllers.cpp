/*
 * Each constructor only queues loadStored with a zero timer, so the object keeps its default until
 * the event loop runs the call. Passing this as the context drops the call if the controller is
 * destroyed first. loaded_ tells that the read has been tried, even when nothing was stored.
 */
#include "core/settings/on_demand_controllers.h"

#include <QTimer>
#include <algorithm>

#include "core/settings/safe_prefs.h"

namespace kx {

TrophyMagnifyController::TrophyMagnifyController(std::shared_ptr<PreferenceStore> store, QObject* parent)
    : SettingsController(std::move(store), parent) {
  QTimer::singleShot(0, this, [this] { loadStored(); });
}

void TrophyMagnifyController::loadStored() {
  loaded_ = true;
  const auto stored = SafePrefs::doubleOrNone(*store_, kKey);
  if (!stored) return;
  // Limits what was stored: 5.0 becomes 3.0 and 0.4 becomes 1.0.
  value_ = std::clamp(*stored, 1.0, 3.0);
  notifyListeners();
}

ShowPlayerNamesController::ShowPlayerNamesController(std::shared_ptr<PreferenceStore> store, QObject* parent)
    : SettingsController(std::move(store), parent) {
  QTimer::singleShot(0, this, [this] { loadStored(); });
}

void ShowPlayerNamesController::loadStored() {
  loaded_ = true;
  const auto stored = SafePrefs::getBoolSafe(*store_, kKey);
  if (!stored) return;
  value_ = stored;
  notifyListeners();
}

void ShowPlayerNamesController::set(bool value) {
  // An empty value_ differs from false, so a first set(false) counts as a change.
  if (value_ == value) return;
  value_ = value;
  if (loaded_) store_->setBool(kKey, value);
  notifyListeners();
}

AdminToolsController::AdminToolsController(std::shared_ptr<PreferenceStore> store, QObject* parent)
    : SettingsController(std::move(store), parent) {
  QTimer::singleShot(0, this, [this] { loadStored(); });
}

void AdminToolsController::loadStored() {
  loaded_ = true;
  const auto stored = SafePrefs::getBoolSafe(*store_, kKey);
  if (!stored) return;
  enabled_ = *stored;
  notifyListeners();
}

void AdminToolsController::setEnabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  notifyListeners();
  store_->setBool(kKey, value);
}

}  // namespace kx

#include "moc_on_demand_controllers.cpp"
