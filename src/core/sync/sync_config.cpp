/*
 * Works out which backend a run uses and whether its settings are complete. Values compiled in
 * through macros are the base; loadRunSettings lays the environment and the preference file over
 * them, and settings set for tests replace both. The backend is the startup override if there is
 * one, else the build's choice. The cloud counts as enabled only when no key that backend needs is
 * missing, so load the run settings before asking.
 */
#include "core/sync/sync_config.h"

#include "core/settings/preference_store.h"

#ifndef KX_SUPABASE_URL
#define KX_SUPABASE_URL ""
#endif
#ifndef KX_SUPABASE_PUBLISHABLE_KEY
#define KX_SUPABASE_PUBLISHABLE_KEY ""
#endif
#ifndef KX_POWERSYNC_URL
#define KX_POWERSYNC_URL ""
#endif
#ifndef KX_SYNC_BACKEND
#define KX_SYNC_BACKEND "supabase"
#endif

namespace kx::sync {

namespace {
std::optional<SyncBackendKind> g_override;
std::optional<SyncBuildSettings> g_testSettings;
std::optional<SyncBuildSettings> g_runSettings;

const SyncBuildSettings& settings() {
  if (g_testSettings) return *g_testSettings;
  return g_runSettings ? *g_runSettings : SyncBuildSettings::compiledIn();
}

QString fromFile(const PreferenceStore* file, const QString& key) {
  if (!file) return {};
  try {
    return file->getString(key).value_or(QString()).trimmed();
  } catch (...) {
    return {};  // a wrongly typed value counts as unset
  }
}
}  // namespace

// SyncBackendPreference stores these words and compares them exactly on loading, so a changed
// spelling would make saved choices unreadable.
QString toText(SyncBackendKind kind) {
  return kind == SyncBackendKind::powersync ? QStringLiteral("powersync") : QStringLiteral("supabase");
}

const SyncBuildSettings& SyncBuildSettings::compiledIn() {
  // The macros must expand to string literals, since QStringLiteral builds its data at compile
  // time.
  static const SyncBuildSettings s{QStringLiteral(KX_SUPABASE_URL), QStringLiteral(KX_SUPABASE_PUBLISHABLE_KEY),
                                   QStringLiteral(KX_POWERSYNC_URL), QStringLiteral(KX_SYNC_BACKEND)};
  return s;
}

SyncBuildSettings SyncBuildSettings::resolve(const SyncBuildSettings& built, const PreferenceStore* file,
                                             const std::function<QString(const char*)>& environment) {
  // The first source with text left after trimming wins: with only blanks in the environment and "
  // abc " in the file, the result is "abc".
  auto pick = [&](const char* variable, const QString& key, const QString& fallback) {
    if (const QString v = environment ? environment(variable).trimmed() : QString(); !v.isEmpty()) return v;
    if (const QString v = fromFile(file, key); !v.isEmpty()) return v;
    return fallback;
  };
  // The copy carries the backend choice over unchanged; only the three values below can be
  // replaced at run time.
  SyncBuildSettings s = built;
  s.supabaseUrl = pick("SUPABASE_URL", kSupabaseUrlKey, built.supabaseUrl);
  s.supabasePublishableKey = pick("SUPABASE_PUBLISHABLE_KEY", kSupabasePublishableKeyKey, built.supabasePublishableKey);
  s.powerSyncUrl = pick("POWERSYNC_URL", kPowerSyncUrlKey, built.powerSyncUrl);
  return s;
}

SyncBackendKind SyncConfig::configuredBackend(const SyncBuildSettings& s) {
  // Case and surrounding blanks do not matter, so " PowerSync " selects powersync; any other word
  // means supabase.
  return s.backendChoice.trimmed().toLower() == QLatin1String("powersync") ? SyncBackendKind::powersync
                                                                           : SyncBackendKind::supabase;
}

QStringList SyncConfig::missingKeys(const SyncBuildSettings& s, SyncBackendKind backend) {
  QStringList out;
  if (s.supabaseUrl.isEmpty()) out << QStringLiteral("SUPABASE_URL");
  if (s.supabasePublishableKey.isEmpty()) out << QStringLiteral("SUPABASE_PUBLISHABLE_KEY");
  if (backend == SyncBackendKind::powersync && s.powerSyncUrl.isEmpty()) out << QStringLiteral("POWERSYNC_URL");
  return out;
}

SyncBackendKind SyncConfig::configuredBackend() { return configuredBackend(settings()); }
SyncBackendKind SyncConfig::backend() {
  // A switch made in a build with the sync service's address must not stop
  // a run without it at the configuration-missing screen.
  if (g_override == SyncBackendKind::powersync && !powerSyncConfigured()) return SyncBackendKind::supabase;
  // Only an override falls back for want of an address. A build that itself chose powersync keeps
  // it, and missingKeys then names POWERSYNC_URL.
  return g_override.value_or(configuredBackend());
}
bool SyncConfig::powerSyncConfigured() { return !settings().powerSyncUrl.trimmed().isEmpty(); }
QStringList SyncConfig::missingKeys() { return missingKeys(settings(), backend()); }
bool SyncConfig::isCloudEnabled() { return missingKeys().isEmpty(); }
bool SyncConfig::usesPowerSync() { return isCloudEnabled() && backend() == SyncBackendKind::powersync; }
// Passing nullopt returns to the configured backend.
void SyncConfig::setStartupOverride(std::optional<SyncBackendKind> kind) { g_override = kind; }
void SyncConfig::loadRunSettings(const PreferenceStore& file) {
  // Resolving starts from the compiled-in values, not from an earlier load, so a key since removed
  // from the file gets its built value back.
  g_runSettings = SyncBuildSettings::resolve(SyncBuildSettings::compiledIn(), &file,
                                             [](const char* v) { return qEnvironmentVariable(v); });
}
void SyncConfig::clearRunSettings() { g_runSettings.reset(); }
// Refers to the stored settings themselves, so don't keep it across a call that loads, clears or
// replaces them.
const SyncBuildSettings& SyncConfig::current() { return settings(); }
void SyncConfig::setBuildSettingsForTests(std::optional<SyncBuildSettings> s) { g_testSettings = std::move(s); }

// Gives nullopt for an unset, unreadable or unknown value. It only reads: the choice takes effect
// once it is passed to setStartupOverride.
std::optional<SyncBackendKind> SyncBackendPreference::load(PreferenceStore& store) {
  std::optional<QString> v;
  try {
    v = store.getString(kKey);
  } catch (...) {
    return std::nullopt;
  }
  if (v == QLatin1String("supabase")) return SyncBackendKind::supabase;
  if (v == QLatin1String("powersync")) return SyncBackendKind::powersync;
  return std::nullopt;
}

void SyncBackendPreference::save(PreferenceStore& store, SyncBackendKind kind) { store.setString(kKey, toText(kind)); }

}  // namespace kx::sync
