#pragma once
// Settings that one screen reads once: small static classes over the
// preference store. Each operation takes the store, the application's by default.
#include <QString>
#include <optional>

#include "core/settings/preference_store.h"

namespace kx {

// Shows the welcome dialog on the first five launches unless suppressed.
class WelcomeOnboarding {
 public:
  static inline const QString kLaunchCountKey = QStringLiteral("welcome.launchCount");
  static inline const QString kSuppressedKey = QStringLiteral("welcome.suppressed");
  static constexpr int kLaunchesShown = 5;
  // Counts this launch (also while suppressed) and answers whether to show.
  static bool registerLaunchAndShouldShow(PreferenceStore& store = *PreferenceStore::shared());
  static void setSuppressed(PreferenceStore& store = *PreferenceStore::shared());
};

class WhatsNewState {
 public:
  static inline const QString kSeenBuildKey = QStringLiteral("whatsNew.seenBuild");
  static inline const QString kSuppressedKey = QStringLiteral("whatsNew.suppressed");
  // A first installation records the build and shows nothing; afterwards the
  // dialog shows while the seen build is lower than `build`.
  static bool registerLaunchAndShouldShow(int64_t build, PreferenceStore& store = *PreferenceStore::shared());
  static void markSeen(int64_t build, PreferenceStore& store = *PreferenceStore::shared());
  static void setSuppressed(PreferenceStore& store = *PreferenceStore::shared());
};

class ModuleIntro {
 public:
  static QString suppressedKey(const QString& module);
  static bool isSuppressed(const QString& module, PreferenceStore& store = *PreferenceStore::shared());
  static void setSuppressed(const QString& module, PreferenceStore& store = *PreferenceStore::shared());
};

class LearningProgress {
 public:
  static QString scoreKey(const QString& module);
  static QString doneKey(const QString& module);
  static std::optional<int64_t> bestScore(const QString& module, PreferenceStore& store = *PreferenceStore::shared());
  static bool isDone(const QString& module, PreferenceStore& store = *PreferenceStore::shared());
  static void markDone(const QString& module, PreferenceStore& store = *PreferenceStore::shared());
  // Keeps the best score and always marks the module done.
  static void recordScore(const QString& module, int64_t score, PreferenceStore& store = *PreferenceStore::shared());
};

class ScreenshotSettings {
 public:
  static inline const QString kEnabledKey = QStringLiteral("screenshot.enabled");
  static inline const QString kModeKey = QStringLiteral("screenshot.mode");
  static inline const QString kDirKey = QStringLiteral("screenshot.dir");
  static bool enabled(PreferenceStore& store = *PreferenceStore::shared());
  static QString mode(PreferenceStore& store = *PreferenceStore::shared());  // "manual" when missing
  static std::optional<QString> directory(PreferenceStore& store = *PreferenceStore::shared());
  static void setEnabled(bool value, PreferenceStore& store = *PreferenceStore::shared());
  static void setMode(const QString& value, PreferenceStore& store = *PreferenceStore::shared());
  // An empty text removes the key.
  static void setDirectory(const QString& value, PreferenceStore& store = *PreferenceStore::shared());
};

}  // namespace kx
