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

const SyncBuildSettings& settings() { return g_testSettings ? *g_testSettings : SyncBuildSettings::compiledIn(); }
}  // namespace

QString toText(SyncBackendKind kind) {
  return kind == SyncBackendKind::powersync ? QStringLiteral("powersync") : QStringLiteral("supabase");
}

const SyncBuildSettings& SyncBuildSettings::compiledIn() {
  static const SyncBuildSettings s{QStringLiteral(KX_SUPABASE_URL), QStringLiteral(KX_SUPABASE_PUBLISHABLE_KEY),
                                   QStringLiteral(KX_POWERSYNC_URL), QStringLiteral(KX_SYNC_BACKEND)};
  return s;
}

SyncBackendKind SyncConfig::configuredBackend(const SyncBuildSettings& s) {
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
SyncBackendKind SyncConfig::backend() { return g_override.value_or(configuredBackend()); }
QStringList SyncConfig::missingKeys() { return missingKeys(settings(), backend()); }
bool SyncConfig::isCloudEnabled() { return missingKeys().isEmpty(); }
bool SyncConfig::usesPowerSync() { return isCloudEnabled() && backend() == SyncBackendKind::powersync; }
void SyncConfig::setStartupOverride(std::optional<SyncBackendKind> kind) { g_override = kind; }
void SyncConfig::setBuildSettingsForTests(std::optional<SyncBuildSettings> s) { g_testSettings = std::move(s); }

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
