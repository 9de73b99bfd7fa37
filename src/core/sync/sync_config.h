#pragma once
// Whether the hosted backend is configured, and which synchroniser runs.
// The settings are fixed at build time (compile definitions KX_SUPABASE_URL,
// KX_SUPABASE_PUBLISHABLE_KEY, KX_POWERSYNC_URL, KX_SYNC_BACKEND); the
// override preference, read once at start-up, takes effect from the next run.
#include <QString>
#include <QStringList>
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
};

class SyncConfig {
 public:
  static SyncBackendKind configuredBackend();
  static SyncBackendKind backend();
  static QStringList missingKeys();
  static bool isCloudEnabled();
  static bool usesPowerSync();

  // Called by start-up once, with what SyncBackendPreference::load gave.
  static void setStartupOverride(std::optional<SyncBackendKind> kind);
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
