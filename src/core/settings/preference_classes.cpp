/*
 * Answers small questions from the preference store and keeps no state of its own: whatever lasts
 * lives in the store passed in. Reads go through SafePrefs, so a value of the wrong type counts as
 * unset and the default applies, while writes go straight to the store and can throw
 * PreferenceWriteError. The two launch methods can write as well as answer, so they fit one call
 * per start, not a repeated check. Entries kept per module use one key builder for both reading
 * and writing.
 */
#include "core/settings/preference_classes.h"

#include "core/settings/safe_prefs.h"

namespace kx {

bool WelcomeOnboarding::registerLaunchAndShouldShow(PreferenceStore& store) {
  // The count includes the current launch: with 4 stored it becomes 5 and the dialog still shows,
  // and the launch after that gives 6 and does not.
  const int64_t count = SafePrefs::intOrNone(store, kLaunchCountKey).value_or(0) + 1;
  store.setInt(kLaunchCountKey, count);
  if (SafePrefs::getBoolOr(store, kSuppressedKey, false)) return false;
  return count <= kLaunchesShown;
}

void WelcomeOnboarding::setSuppressed(PreferenceStore& store) { store.setBool(kSuppressedKey, true); }

bool WhatsNewState::registerLaunchAndShouldShow(int64_t build, PreferenceStore& store) {
  const auto seen = SafePrefs::intOrNone(store, kSeenBuildKey);
  if (!seen) {
    store.setInt(kSeenBuildKey, build);
    return false;
  }
  if (SafePrefs::getBoolOr(store, kSuppressedKey, false)) return false;
  // The stored build is not advanced here, so the answer stays true on later launches until
  // markSeen runs. With 41 stored and build 42 this is true; after markSeen(42) it is false.
  return *seen < build;
}

void WhatsNewState::markSeen(int64_t build, PreferenceStore& store) { store.setInt(kSeenBuildKey, build); }

void WhatsNewState::setSuppressed(PreferenceStore& store) { store.setBool(kSuppressedKey, true); }

QString ModuleIntro::suppressedKey(const QString& module) {
  return QStringLiteral("module_intro.") + module + QStringLiteral(".suppressed");
}

bool ModuleIntro::isSuppressed(const QString& module, PreferenceStore& store) {
  return SafePrefs::getBoolOr(store, suppressedKey(module), false);
}

void ModuleIntro::setSuppressed(const QString& module, PreferenceStore& store) {
  store.setBool(suppressedKey(module), true);
}

QString LearningProgress::scoreKey(const QString& module) {
  return QStringLiteral("learning.") + module + QStringLiteral(".score");
}

QString LearningProgress::doneKey(const QString& module) {
  return QStringLiteral("learning.") + module + QStringLiteral(".done");
}

std::optional<int64_t> LearningProgress::bestScore(const QString& module, PreferenceStore& store) {
  return SafePrefs::intOrNone(store, scoreKey(module));
}

bool LearningProgress::isDone(const QString& module, PreferenceStore& store) {
  return SafePrefs::getBoolOr(store, doneKey(module), false);
}

void LearningProgress::markDone(const QString& module, PreferenceStore& store) { store.setBool(doneKey(module), true); }

void LearningProgress::recordScore(const QString& module, int64_t score, PreferenceStore& store) {
  // The -1 stands in for a missing score, so that a first score of 0 is still stored. With 7
  // stored, a new 5 leaves the 7 in place.
  const int64_t stored = bestScore(module, store).value_or(-1);
  if (score > stored) store.setInt(scoreKey(module), score);
  store.setBool(doneKey(module), true);
}

bool ScreenshotSettings::enabled(PreferenceStore& store) { return SafePrefs::getBoolOr(store, kEnabledKey, false); }

QString ScreenshotSettings::mode(PreferenceStore& store) {
  return SafePrefs::stringOrNone(store, kModeKey).value_or(QStringLiteral("manual"));
}

std::optional<QString> ScreenshotSettings::directory(PreferenceStore& store) {
  auto dir = SafePrefs::stringOrNone(store, kDirKey);
  // An empty stored text counts as no directory, which matches setDirectory removing the key for
  // an empty value.
  if (!dir || dir->isEmpty()) return std::nullopt;
  return dir;
}

void ScreenshotSettings::setEnabled(bool value, PreferenceStore& store) { store.setBool(kEnabledKey, value); }

void ScreenshotSettings::setMode(const QString& value, PreferenceStore& store) { store.setString(kModeKey, value); }

void ScreenshotSettings::setDirectory(const QString& value, PreferenceStore& store) {
  if (value.isEmpty()) {
    store.remove(kDirKey);
  } else {
    store.setString(kDirKey, value);
  }
}

}  // namespace kx
