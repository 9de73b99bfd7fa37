#pragma once
// Whether the hosted backend is configured, and which synchroniser runs.
// The backend address, publishable key and sync service address are read at
// start-up: the environment (SUPABASE_URL, SUPABASE_PUBLISHABLE_KEY,
// POWERSYNC_URL) first, then the settings file, with the values fixed at build
// time (KX_SUPABASE_URL, ...) as defaults. The override preference, read once
// at start-up, takes effect from the next run.
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

namespace kx {
class PreferenceStore;
}

namespace kx::sync {

enum class SyncBackendKind { supabase, powersync };
QString toText(SyncBackendKind kind);

struct SyncBuildSettings {
  QString supabaseUrl;
  QString supabasePublishableKey;
  QString powerSyncUrl;
  QString backendChoice = QStringLiteral("supabase");

  static const SyncBuildSettings& compiledIn();
  // Each value from `environment` when set and not blank, else from the
  // settings file, else the build-time one.
  static SyncBuildSettings resolve(const SyncBuildSettings& built, const PreferenceStore* file,
                                   const std::function<QString(const char*)>& environment);
};

// The settings file's keys for the backend.
inline const QString kSupabaseUrlKey = QStringLiteral("backend.supabase_url");
inline const QString kSupabasePublishableKeyKey = QStringLiteral("backend.supabase_publishable_key");
inline const QString kPowerSyncUrlKey = QStringLiteral("backend.powersync_url");

class SyncConfig {
 public:
  static SyncBackendKind configuredBackend();
  // The synchroniser of this run: the override when given, but the direct
  // one in place of a chosen sync service whose address is not configured.
  static SyncBackendKind backend();
  static bool powerSyncConfigured();
  static QStringList missingKeys();
  static bool isCloudEnabled();
  static bool usesPowerSync();

  // Called by start-up once, with what SyncBackendPreference::load gave.
  static void setStartupOverride(std::optional<SyncBackendKind> kind);
  // Called by start-up once: the settings of this run from the environment,
  // the settings file and the build.
  static void loadRunSettings(const PreferenceStore& file);
  // Back to the build's settings (tests).
  static void clearRunSettings();
  // The settings in force (the build's until loadRunSettings ran).
  static const SyncBuildSettings& current();
  // Tests replace the compiled-in settings; none restores them.
  static void setBuildSettingsForTests(std::optional<SyncBuildSettings> settings);

  // The rules on explicit settings.
  static SyncBackendKind configuredBackend(const SyncBuildSettings& s);
  static QStringList missingKeys(const SyncBuildSettings& s, SyncBackendKind backend);
};

class SyncBackendPreference {
 public:
  static inline const QString kKey = QStringLiteral("sync_backend_override");
  static std::optional<SyncBackendKind> load(PreferenceStore& store);
  static void save(PreferenceStore& store, SyncBackendKind kind);
};

}  // namespace kx::sync
