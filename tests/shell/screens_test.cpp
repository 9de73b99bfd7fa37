// Renders every gate screen offscreen; with KX_SCREENSHOT_DIR set, the pictures
// are kept there for a look.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QLabel>

#include "core/settings/app_theme.h"
#include "features/shell/gate_screens.h"
#include "features/shell/gate_views.h"
#include "features/shell/kugelix_app.h"
#include "l10n/app_localizations.h"
#include "shared/style/app_style.h"
#include "support/at_rest.h"
#include "support/event_loop.h"
#include "support/test_outputs.h"

using namespace kx::shell;

namespace {

// Stands for a session whose user row has not come: initialised, with a session, but without a
// user. Restoring, reloading and logging out do nothing, and logout drops its callback, so a
// screen given this object stays as it is while its picture is taken.
class NoAuth : public GateAuth {
 public:
  std::optional<kx::db::User> currentUser() const override { return std::nullopt; }
  bool isInitialized() const override { return true; }
  bool hasSession() const override { return true; }
  void restoreSession() override {}
  void reloadProfile() override {}
  void logout(std::function<void()>) override {}
};

// Grabs `w` at 900 × 600 after its entry animations; fails on a blank picture.
void shoot(QWidget* w, const QString& screenClass, bool dark) {
  w->resize(900, 600);
  w->show();
  kx::test::waitForRest(w);
  const QImage img = w->grab().toImage();
  // Every seventh pixel in both directions is enough to tell a drawn screen from a flat one; at
  // 900 × 600 pixels that is 129 × 86 samples. Three different colours must turn up, so a plain
  // background with one more colour still counts as blank.
  QSet<QRgb> colours;
  for (int y = 0; y < img.height(); y += 7)
    for (int x = 0; x < img.width(); x += 7) colours.insert(img.pixel(x, y));
  EXPECT_GT(colours.size(), 2) << screenClass.toStdString() << " looks blank";
  kx::testing::saveScreenshot(img, screenClass, dark, w->size());
  // Takes over the widget: callers pass a fresh one without a parent and must not touch it
  // afterwards.
  delete w;
}

}  // namespace

TEST(GateScreensRender, EveryScreenInLightAndDark) {
  NoAuth auth;
  for (const bool dark : {false, true}) {
    // Applied before the screens are made, so that each is built and drawn under the theme its
    // picture is named for.
    kx::applyAppTheme(
        themeFor(dark ? kx::AppAppearance::dark : kx::AppAppearance::light, kx::UiStyle::material, false));
    shoot(new LoadingScreen, QStringLiteral("LoadingScreen"), dark);
    shoot(new SyncingScreen(auth, nullptr), QStringLiteral("SyncingScreen"), dark);
    shoot(new CloudConfigMissingScreen({QStringLiteral("SUPABASE_URL"), QStringLiteral("SUPABASE_PUBLISHABLE_KEY")}),
          QStringLiteral("CloudConfigMissingScreen"), dark);
    shoot(new BackendUnreachableScreen({}), QStringLiteral("BackendUnreachableScreen"), dark);
  }
  // The theme is not tied to a widget and outlasts this test, so the light one is put back for
  // later tests in the same process.
  kx::applyAppTheme(kx::buildAppTheme(kx::Brightness::light, kx::UiPlatform::material));
}

TEST(TextScale, ClampedToOnePointThreeTimesTheFontFactor) {
  EXPECT_DOUBLE_EQ(effectiveTextScale(2.0, 1.0), 1.3);
  // The cap grows with the font factor: 2.0 is cut to 1.3, then 1.3 × 1.15 gives 1.495. Scales
  // under the cap are only multiplied, as 0.8 × 0.9 = 0.72 below.
  EXPECT_DOUBLE_EQ(effectiveTextScale(2.0, 1.15), 1.3 * 1.15);
  EXPECT_DOUBLE_EQ(effectiveTextScale(0.8, 1.0), 0.8);
  EXPECT_NEAR(effectiveTextScale(0.8, 0.9), 0.72, 1e-12);
  const auto base = kx::buildAppTheme(kx::Brightness::light, kx::UiPlatform::material);
  EXPECT_DOUBLE_EQ(scaledTheme(base, 1.3).text.bodyMedium.size, base.text.bodyMedium.size * 1.3);
}

TEST(Themes, Dunkel2ForcesTheBrandedDarkTheme) {
  EXPECT_TRUE(themeFor(kx::AppAppearance::dunkel2, kx::UiStyle::material, false).isDark());
  // The last argument, the system's own darkness, decides only for the system appearance; dunkel2
  // above is dark although it is false.
  EXPECT_FALSE(themeFor(kx::AppAppearance::system, kx::UiStyle::material, false).isDark());
  EXPECT_TRUE(themeFor(kx::AppAppearance::system, kx::UiStyle::material, true).isDark());
  EXPECT_EQ(themeFor(kx::AppAppearance::light, kx::UiStyle::cupertino, true).platform, kx::UiPlatform::ios);
}
