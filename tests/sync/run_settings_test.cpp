/*
 * Checks how the cloud settings of a run are resolved from the environment, the preference file
 * and the values built in. The first two tests call resolve directly with sources of their own,
 * while the last goes through SyncConfig, whose loaded settings outlive the call and are cleared
 * at its end.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <map>

#include "core/settings/preference_store.h"
#include "core/sync/sync_config.h"

namespace kx::sync {
namespace {

// env is keyed by variable name and file by preference key; url, key and powerSync are the results
// expected.
struct Case {
  const char* name;
  std::map<std::string, QString> env;
  std::map<QString, QString> file;
  QString url, key, powerSync;
};

TEST(RunSettings, EnvironmentThenSettingsFileThenBuild) {
  const SyncBuildSettings built{QStringLiteral("https://built.example"), QStringLiteral("built-key"),
                                QStringLiteral("https://ps.built.example"), QStringLiteral("supabase")};
  // Each value falls back on its own: with the environment over the file, the key becomes k rather
  // than fk, yet the PowerSync address, set in neither, is still the build's.
  const std::vector<Case> cases = {
      {"nothing set: the build's", {}, {}, built.supabaseUrl, built.supabasePublishableKey, built.powerSyncUrl},
      {"file over build",
       {},
       {{kSupabaseUrlKey, QStringLiteral("http://file:1")}, {kPowerSyncUrlKey, QStringLiteral("http://ps.file")}},
       QStringLiteral("http://file:1"),
       built.supabasePublishableKey,
       QStringLiteral("http://ps.file")},
      {"environment over file",
       {{"SUPABASE_URL", QStringLiteral("http://127.0.0.1:5433")}, {"SUPABASE_PUBLISHABLE_KEY", QStringLiteral("k")}},
       {{kSupabaseUrlKey, QStringLiteral("http://file:1")}, {kSupabasePublishableKeyKey, QStringLiteral("fk")}},
       QStringLiteral("http://127.0.0.1:5433"),
       QStringLiteral("k"),
       built.powerSyncUrl},
      {"blank values count as unset",
       {{"SUPABASE_URL", QStringLiteral("  ")}},
       {{kSupabaseUrlKey, QStringLiteral(" ")}},
       built.supabaseUrl,
       built.supabasePublishableKey,
       built.powerSyncUrl},
  };
  for (const Case& c : cases) {
    // A new directory for each case, so no preference of the case before is left in the file.
    QTemporaryDir dir;
    PreferenceStore file(dir.filePath(QStringLiteral("prefs.json")));
    for (const auto& [k, v] : c.file) file.setString(k, v);
    // Stands in for the process environment, so variables set on the machine cannot sway these
    // cases; an unset name gives a null string.
    const auto env = [&](const char* v) {
      auto it = c.env.find(v);
      return it == c.env.end() ? QString() : it->second;
    };
    const SyncBuildSettings s = SyncBuildSettings::resolve(built, &file, env);
    EXPECT_EQ(s.supabaseUrl, c.url) << c.name;
    EXPECT_EQ(s.supabasePublishableKey, c.key) << c.name;
    EXPECT_EQ(s.powerSyncUrl, c.powerSync) << c.name;
    EXPECT_EQ(s.backendChoice, built.backendChoice) << c.name;
  }
}

TEST(RunSettings, AWronglyTypedFileValueCountsAsUnset) {
  QTemporaryDir dir;
  PreferenceStore file(dir.filePath(QStringLiteral("prefs.json")));
  // Stored as a boolean where resolve expects text; the build's address has to come through.
  file.setBool(kSupabaseUrlKey, true);
  const SyncBuildSettings built{QStringLiteral("https://built.example"), QStringLiteral("k"), {}, {}};
  EXPECT_EQ(SyncBuildSettings::resolve(built, &file, {}).supabaseUrl, built.supabaseUrl);
}

TEST(RunSettings, LoadedSettingsDecideWhetherTheCloudIsOn) {
  QTemporaryDir dir;
  PreferenceStore file(dir.filePath(QStringLiteral("prefs.json")));
  file.setString(kSupabaseUrlKey, QStringLiteral("http://127.0.0.1:9"));
  file.setString(kSupabasePublishableKeyKey, QStringLiteral("pk"));
  SyncConfig::loadRunSettings(file);
  // A variable really set on the machine outranks the file, so the address is compared only when
  // there is none.
  if (qEnvironmentVariableIsEmpty("SUPABASE_URL")) {
    EXPECT_EQ(SyncConfig::current().supabaseUrl, "http://127.0.0.1:9");
  }
  EXPECT_TRUE(SyncConfig::isCloudEnabled());
  // Reached even when a check above fails, because EXPECT does not end the test; otherwise later
  // tests in this process would see these settings.
  SyncConfig::clearRunSettings();
}

}  // namespace
}  // namespace kx::sync
