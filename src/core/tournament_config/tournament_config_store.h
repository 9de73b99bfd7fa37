#pragma once
// Named presets of tournament settings, kept on this device only.
#include <QString>
#include <vector>

#include "core/tournament_config/preference_text_store.h"
#include "core/tournament_config/tournament_config.h"
#include "core/util/json.h"

namespace kx {

class TournamentConfigStore {
 public:
  virtual ~TournamentConfigStore() = default;
  // Sorted by name, ignoring letter case.
  virtual std::vector<SavedTournamentConfig> list() = 0;
  // A blank name does nothing; a name that exists (ignoring case) is replaced.
  virtual void save(const QString& name, const TournamentConfig& config) = 0;
  // `delete` in the screens' wording; removes every preset of that name, ignoring case.
  virtual void remove(const QString& name) = 0;
};

class LocalTournamentConfigStore : public TournamentConfigStore {
 public:
  static constexpr const char* kPresetsKey = "tournament_config_presets";

  explicit LocalTournamentConfigStore(PreferenceTextStore& prefs) : prefs_(prefs) {}

  std::vector<SavedTournamentConfig> list() override;
  void save(const QString& name, const TournamentConfig& config) override;
  void remove(const QString& name) override;

  // The stored objects in order; ok is false when the stored text is not
  // readable (not JSON, or not a list), in which case the list is empty.
  std::vector<Json> _read(bool* ok = nullptr) const;
  void _write(const std::vector<Json>& entries);

 private:
  PreferenceTextStore& prefs_;
};

}  // namespace kx
