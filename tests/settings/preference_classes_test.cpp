/*
 * Checks the small classes that keep one preference apiece, in two styles. The first take the
 * store as an argument and hold no state of their own, so consecutive calls see each other through
 * the store alone. The others are controllers that start with a default and read the store on a
 * later turn of the event loop. Their tests therefore have to wait for loaded() before the stored
 * value, or a write, can be expected.
 */
#include "core/settings/on_demand_controllers.h"
#include "core/settings/preference_classes.h"
#include "prefs_fixture.h"
#include "support/event_loop.h"

namespace kx::test {
namespace {

using PreferenceClassesTest = PrefsTest;

// Asking counts as a launch, so the call must be made once per start. The count runs from 1 to 6
// and the dialog shows up to 5; the sixth call answers false but is still counted.
TEST_F(PreferenceClassesTest, WelcomeShowsOnTheFirstFiveLaunches) {
  std::vector<bool> answers;
  for (int i = 0; i < 6; ++i) answers.push_back(WelcomeOnboarding::registerLaunchAndShouldShow(*store));
  EXPECT_EQ(answers, std::vector<bool>({true, true, true, true, true, false}));
  EXPECT_EQ(reopen()->getInt(WelcomeOnboarding::kLaunchCountKey), 6);
}

TEST_F(PreferenceClassesTest, SuppressedWelcomeStillCountsLaunches) {
  WelcomeOnboarding::setSuppressed(*store);
  EXPECT_FALSE(WelcomeOnboarding::registerLaunchAndShouldShow(*store));
  EXPECT_FALSE(WelcomeOnboarding::registerLaunchAndShouldShow(*store));
  EXPECT_EQ(store->getInt(WelcomeOnboarding::kLaunchCountKey), 2);

  // A damaged suppression flag is dropped and the dialog shows again.
  store->setString(WelcomeOnboarding::kSuppressedKey, QStringLiteral("true"));
  // The counter stood at 2, so this is launch 3 and still within the first five: the flag alone
  // decides the answer. The call must come before the next check, because reading the flag is what
  // removes it.
  EXPECT_TRUE(WelcomeOnboarding::registerLaunchAndShouldShow(*store));
  EXPECT_FALSE(store->contains(WelcomeOnboarding::kSuppressedKey));
}

TEST_F(PreferenceClassesTest, WhatsNewStaysQuietOnAFirstInstallation) {
  // With no build stored there is nothing to compare with, so build 10 is recorded silently and
  // becomes the base for later launches.
  EXPECT_FALSE(WhatsNewState::registerLaunchAndShouldShow(10, *store));
  EXPECT_EQ(store->getInt(WhatsNewState::kSeenBuildKey), 10);
  EXPECT_FALSE(WhatsNewState::registerLaunchAndShouldShow(10, *store));
  EXPECT_TRUE(WhatsNewState::registerLaunchAndShouldShow(12, *store));
  // Showing the news does not record the build. It is offered again on the next launch with build
  // 12, until markSeen stores that number.
  EXPECT_TRUE(WhatsNewState::registerLaunchAndShouldShow(12, *store));
  WhatsNewState::markSeen(12, *store);
  EXPECT_FALSE(WhatsNewState::registerLaunchAndShouldShow(12, *store));
  WhatsNewState::setSuppressed(*store);
  EXPECT_FALSE(WhatsNewState::registerLaunchAndShouldShow(20, *store));
}

TEST_F(PreferenceClassesTest, LearningKeepsTheBestScoreAndMarksDone) {
  const QString m = QStringLiteral("boule_basics");
  EXPECT_FALSE(LearningProgress::bestScore(m, *store).has_value());
  EXPECT_FALSE(LearningProgress::isDone(m, *store));
  LearningProgress::recordScore(m, 7, *store);
  // The lower score must leave the 7 in place, while the 9 further down replaces it. Recording a
  // score is also what marks the module as done.
  LearningProgress::recordScore(m, 5, *store);
  EXPECT_EQ(LearningProgress::bestScore(m, *store), 7);
  EXPECT_TRUE(LearningProgress::isDone(m, *store));
  // The module's id is part of the key, so renaming a module would cut users off from their stored
  // progress.
  EXPECT_TRUE(store->contains(QStringLiteral("learning.boule_basics.score")));
  LearningProgress::recordScore(m, 9, *store);
  EXPECT_EQ(LearningProgress::bestScore(m, *store), 9);

  EXPECT_FALSE(ModuleIntro::isSuppressed(m, *store));
  ModuleIntro::setSuppressed(m, *store);
  EXPECT_TRUE(ModuleIntro::isSuppressed(m, *store));
  EXPECT_EQ(store->getBool(QStringLiteral("module_intro.boule_basics.suppressed")), true);
}

TEST_F(PreferenceClassesTest, ScreenshotSettingsDefaultsAndEmptyDirectory) {
  EXPECT_FALSE(ScreenshotSettings::enabled(*store));
  EXPECT_EQ(ScreenshotSettings::mode(*store), QStringLiteral("manual"));
  EXPECT_FALSE(ScreenshotSettings::directory(*store).has_value());
  ScreenshotSettings::setEnabled(true, *store);
  ScreenshotSettings::setMode(QStringLiteral("auto"), *store);
  ScreenshotSettings::setDirectory(QStringLiteral("/tmp/shots"), *store);
  EXPECT_TRUE(ScreenshotSettings::enabled(*store));
  EXPECT_EQ(ScreenshotSettings::mode(*store), QStringLiteral("auto"));
  EXPECT_EQ(ScreenshotSettings::directory(*store), QStringLiteral("/tmp/shots"));
  // An empty path is the way to unset the directory: the key goes away and the reading is none
  // again, not an empty string.
  ScreenshotSettings::setDirectory(QString(), *store);
  EXPECT_FALSE(store->contains(ScreenshotSettings::kDirKey));
  EXPECT_FALSE(ScreenshotSettings::directory(*store).has_value());
}

TEST_F(PreferenceClassesTest, OnDemandControllersLoadOnTheNextTurn) {
  store->setDouble(TrophyMagnifyController::kKey, 5.0);
  store->setBool(AdminToolsController::kKey, false);
  TrophyMagnifyController magnify(store);
  AdminToolsController admin(store);
  ShowPlayerNamesController names(store);
  // The listeners join after construction and still hear of the load, because the controllers read
  // the store on a later turn and not in their constructors.
  Notifications nMagnify(magnify), nAdmin(admin), nNames(names);
  EXPECT_EQ(magnify.value(), 1.5);
  EXPECT_TRUE(admin.enabled());
  ASSERT_TRUE(waitUntil([&] { return magnify.loaded() && admin.loaded() && names.loaded(); }));
  // The stored 5.0 arrives as 3.0, so loading limits the value and does not take it over
  // unchecked.
  EXPECT_EQ(magnify.value(), 3.0);
  EXPECT_FALSE(admin.enabled());
  EXPECT_FALSE(names.value().has_value());
  EXPECT_EQ(nMagnify.count, 1);
  EXPECT_EQ(nAdmin.count, 1);
  EXPECT_EQ(nNames.count, 0);  // nothing stored, nothing to tell
}

TEST_F(PreferenceClassesTest, ShowPlayerNamesSetBeforeLoadIsNotWritten) {
  ShowPlayerNamesController names(store);
  Notifications n(names);
  names.set(true);
  EXPECT_EQ(names.value(), true);
  EXPECT_EQ(n.count, 1);
  // Before loading, a set value takes effect in memory and is announced, but it is not written.
  // Writing starts once loading is done.
  EXPECT_FALSE(store->contains(ShowPlayerNamesController::kKey));
  ASSERT_TRUE(waitUntil([&] { return names.loaded(); }));
  names.set(false);
  EXPECT_EQ(store->getBool(ShowPlayerNamesController::kKey), false);
  names.set(false);
  // The two notices are those of true and of the first false. The load in between and the repeated
  // false add none.
  EXPECT_EQ(n.count, 2);
}

TEST_F(PreferenceClassesTest, AdminToolsNotifiesBeforeWriting) {
  AdminToolsController admin(store);
  ASSERT_TRUE(waitUntil([&] { return admin.loaded(); }));
  // Starts as true so that the false expected below can come from the slot alone; if the signal
  // were never sent, the test would fail.
  std::optional<bool> storedDuringNotify = true;
  QObject::connect(&admin, &AdminToolsController::changed,
                   [&] { storedDuringNotify = store->contains(AdminToolsController::kKey); });
  admin.setEnabled(false);
  // The slot runs inside setEnabled, as a direct connection, so it sees the store as it is at the
  // moment of the notice: the key is not there yet.
  EXPECT_EQ(storedDuringNotify, false);
  EXPECT_EQ(store->getBool(AdminToolsController::kKey), false);
}

}  // namespace
}  // namespace kx::test
