/*
 * Pins the visual constants of the app themes and the way an appearance setting picks between
 * light and dark. The tests call the builders directly and compare plain values, so they need no
 * application window or stored settings. Changing a colour or radius in the theme code means
 * changing the number here too.
 */
#include <gtest/gtest.h>

#include "core/settings/app_theme.h"

namespace kx {
namespace {

TEST(AppThemeTest, SpecsOfBothThemes) {
  const AppThemeSpec ocean = AppThemeSpec::of(AppTheme::oceanBlue);
  EXPECT_EQ(ocean.seed, QColor(0x02, 0x77, 0xBD));
  EXPECT_EQ(ocean.radius, 22);
  EXPECT_EQ(ocean.variant, SchemeVariant::vibrant);
  const AppThemeSpec green = AppThemeSpec::of(AppTheme::classicGreen);
  EXPECT_EQ(green.seed, QColor(0x1F, 0x5F, 0x3F));
  EXPECT_EQ(green.radius, 12);
  EXPECT_EQ(green.variant, SchemeVariant::tonalSpot);
}

TEST(AppThemeTest, BuildsTheOceanBlueThemeForBothBrightnesses) {
  for (Brightness b : {Brightness::light, Brightness::dark}) {
    const AppThemeData t = buildAppTheme(b, UiPlatform::ios);
    EXPECT_EQ(t.brightness(), b);
    EXPECT_EQ(t.platform, UiPlatform::ios);
    EXPECT_EQ(t.radius, 22);
    EXPECT_EQ(t.dialogRadius, 26);
    EXPECT_EQ(t.card.radius, 22);
    EXPECT_TRUE(t.snackBarFloating);
    EXPECT_EQ(t.appBar.elevation, 0);
    EXPECT_EQ(t.appBar.scrolledUnderElevation, 3);
    EXPECT_FALSE(t.appBar.centerTitle);
    EXPECT_EQ(t.dataTable.headingBackground, t.scheme.surfaceContainerHighest);
    EXPECT_EQ(t.dataTable.headingText, t.scheme.onSurface);
    // Stops the test here if the colours are missing, because the next line dereferences the
    // optional.
    ASSERT_TRUE(t.kugelixColors.has_value());
    EXPECT_EQ(*t.kugelixColors, KugelixColors::of(b));
    EXPECT_EQ(t.scheme.primary, ColorScheme::oceanBlue(b).primary);
  }
}

TEST(AppThemeTest, AppearanceChoosesThemesAndMode) {
  const AppThemePair system = themesForAppearance(AppAppearance::system, UiStyle::material);
  EXPECT_EQ(system.mode, AppThemePair::Mode::system);
  // The argument is the dark state of the system: system mode follows it, while the fixed light
  // and dark modes below give the same result against it.
  EXPECT_FALSE(system.effective(false).isDark());
  EXPECT_TRUE(system.effective(true).isDark());
  EXPECT_FALSE(themesForAppearance(AppAppearance::light, UiStyle::material).effective(true).isDark());
  EXPECT_TRUE(themesForAppearance(AppAppearance::dark, UiStyle::material).effective(false).isDark());

  // "dunkel2": the branded theme for both, dark forced, with the chosen platform look.
  const AppThemePair branded = themesForAppearance(AppAppearance::dunkel2, UiStyle::cupertino);
  EXPECT_EQ(branded.mode, AppThemePair::Mode::dark);
  // Passing false would give a light theme in system mode, so it shows that dark is forced.
  const AppThemeData& t = branded.effective(false);
  EXPECT_EQ(t.platform, UiPlatform::ios);
  EXPECT_EQ(t.scheme.primary, QColor(0x2F, 0x80, 0xED));
  EXPECT_EQ(t.pageBackground, QColor(0x0C, 0x17, 0x26));
  EXPECT_EQ(t.card.radius, 18);
  EXPECT_EQ(t.card.border, QColor(0x23, 0x36, 0x4E));
  // Both halves of the pair hold the same theme, so the surfaces match whichever is used.
  EXPECT_EQ(branded.light.scheme.surface, branded.dark.scheme.surface);
  EXPECT_FALSE(t.kugelixColors.has_value());
}

}  // namespace
}  // namespace kx
