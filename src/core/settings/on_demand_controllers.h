#pragma once
// Settings whose controllers are made on first use rather than at start-up:
// they begin with their default and load the stored value on the next turn of
// the event loop, notifying listeners only when a stored value was found.
#include <QString>
#include <memory>
#include <optional>

#include "core/settings/settings_controller.h"

namespace kx {

class TrophyMagnifyController : public SettingsController {
  Q_OBJECT
 public:
  static inline const QString kKey = QStringLiteral("settings.trophyMagnify");
  static constexpr double kDefault = 1.5;
  explicit TrophyMagnifyController(std::shared_ptr<PreferenceStore> store = PreferenceStore::shared(),
                                   QObject* parent = nullptr);
  // No setter: a stored value only ever comes from outside the application.
  double value() const { return value_; }
  bool loaded() const { return loaded_; }

 private:
  void loadStored();
  double value_ = kDefault;
  bool loaded_ = false;
};

class ShowPlayerNamesController : public SettingsController {
  Q_OBJECT
 public:
  static inline const QString kKey = QStringLiteral("settings.showTeamMemberNames");
  explicit ShowPlayerNamesController(std::shared_ptr<PreferenceStore> store = PreferenceStore::shared(),
                                     QObject* parent = nullptr);
  // None: the reading screen decides (names from 600 logical pixels of width).
  std::optional<bool> value() const { return value_; }
  bool loaded() const { return loaded_; }
  // Before the load has run the change stays in memory only.
  void set(bool value);

 private:
  void loadStored();
  std::optional<bool> value_;
  bool loaded_ = false;
};

class AdminToolsController : public SettingsController {
  Q_OBJECT
 public:
  static inline const QString kKey = QStringLiteral("settings.adminDebugTools");
  explicit AdminToolsController(std::shared_ptr<PreferenceStore> store = PreferenceStore::shared(),
                                QObject* parent = nullptr);
  bool enabled() const { return enabled_; }
  bool loaded() const { return loaded_; }
  // Notifies first, then writes.
  void setEnabled(bool value);

 private:
  void loadStored();
  bool enabled_ = true;
  bool loaded_ = false;
};

}  // namespace kx
