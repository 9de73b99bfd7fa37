#pragma once
// Per-user markers the home shell keeps: when the games and chat tabs were last
// seen, the selected tournament and the text-to-speech voice.
#include <QString>
#include <memory>
#include <optional>

#include "core/settings/settings_controller.h"
#include "core/util/timestamp.h"

namespace kx {

// A "last seen" time in UTC. It never holds none: the first load stores the
// time of loading, so nothing counts as new on a fresh installation.
class SeenController : public SettingsController {
  Q_OBJECT
 public:
  const Timestamp& lastSeenAt() const { return lastSeenAt_; }
  const QString& key() const { return key_; }
  // Always sets the current time, writes and notifies.
  void markSeen();

 protected:
  SeenController(std::shared_ptr<PreferenceStore> store, QString key);

 private:
  QString key_;
  Timestamp lastSeenAt_;
};

class GamesSeenController : public SeenController {
  Q_OBJECT
 public:
  static inline const QString kKey = QStringLiteral("games.lastSeenAt");
  static std::unique_ptr<GamesSeenController> load(std::shared_ptr<PreferenceStore> store = PreferenceStore::shared());

 private:
  explicit GamesSeenController(std::shared_ptr<PreferenceStore> store) : SeenController(std::move(store), kKey) {}
};

class ChatSeenController : public SeenController {
  Q_OBJECT
 public:
  static inline const QString kKey = QStringLiteral("chat.lastSeenAt");
  static std::unique_ptr<ChatSeenController> load(std::shared_ptr<PreferenceStore> store = PreferenceStore::shared());

 private:
  explicit ChatSeenController(std::shared_ptr<PreferenceStore> store) : SeenController(std::move(store), kKey) {}
};

class SelectedTournamentController : public SettingsController {
  Q_OBJECT
 public:
  static inline const QString kKey = QStringLiteral("settings.selectedTournamentId");
  static std::unique_ptr<SelectedTournamentController> load(
      std::shared_ptr<PreferenceStore> store = PreferenceStore::shared());
  const std::optional<QString>& tournamentId() const { return id_; }
  // None removes the stored id.
  void select(const std::optional<QString>& id);

 private:
  SelectedTournamentController(std::shared_ptr<PreferenceStore> store, std::optional<QString> id)
      : SettingsController(std::move(store)), id_(std::move(id)) {}
  std::optional<QString> id_;
};

// The chosen text-to-speech voice; none for both means the system voice.
class TtsVoiceController : public SettingsController {
  Q_OBJECT
 public:
  static inline const QString kNameKey = QStringLiteral("settings.ttsVoiceName");
  static inline const QString kLocaleKey = QStringLiteral("settings.ttsVoiceLocale");
  static std::unique_ptr<TtsVoiceController> load(std::shared_ptr<PreferenceStore> store = PreferenceStore::shared());
  const std::optional<QString>& voiceName() const { return name_; }
  const std::optional<QString>& voiceLocale() const { return locale_; }
  // Empty texts count as none; without a name both keys are removed.
  void setVoice(const std::optional<QString>& name, const std::optional<QString>& locale);

 private:
  TtsVoiceController(std::shared_ptr<PreferenceStore> store, std::optional<QString> name, std::optional<QString> locale)
      : SettingsController(std::move(store)), name_(std::move(name)), locale_(std::move(locale)) {}
  std::optional<QString> name_;
  std::optional<QString> locale_;
};

}  // namespace kx
