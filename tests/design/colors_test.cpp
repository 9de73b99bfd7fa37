/*
 * Pins the app's colours and its motion curve. Palette entries that were chosen by hand are
 * compared as exact values, while blended colours, schemes and curves are checked by rules such as
 * channel arithmetic, contrast, hue and symmetry. Most tests run for light and dark brightness,
 * since each has its own set. A deliberate change to a palette value or to the number of scheme
 * roles has to be made here too.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/design/branded_theme.h"
#include "core/design/color_scheme.h"
#include "core/design/kugelix_colors.h"
#include "core/design/tokens.h"
#include "core/settings/app_theme.h"
#include "support/contrast.h"

namespace kx {
namespace {

using test::contrast;
using test::luminance;

TEST(KugelixColorsTest, LightAndDarkSets) {
  const KugelixColors light = KugelixColors::of(Brightness::light);
  const KugelixColors dark = KugelixColors::of(Brightness::dark);
  // rgba() packs alpha, red, green and blue from the top byte down, so the leading FF also checks
  // that the colour is opaque.
  EXPECT_EQ(light.success.rgba(), 0xFF2E7D32u);
  EXPECT_EQ(light.danger.rgba(), 0xFFC62828u);
  EXPECT_EQ(light.gold.rgba(), 0xFFF2A900u);
  EXPECT_EQ(light.silver.rgba(), 0xFF8A9299u);
  EXPECT_EQ(light.bronze.rgba(), 0xFFA9712Fu);
  EXPECT_EQ(light.accent.rgba(), 0xFF0A2472u);
  EXPECT_EQ(dark.success.rgba(), 0xFF6FCF7Bu);
  EXPECT_EQ(dark.danger.rgba(), 0xFFEF9A9Au);
  EXPECT_EQ(dark.gold.rgba(), 0xFFFFD24Au);
  EXPECT_EQ(dark.silver.rgba(), 0xFFCBD3D8u);
  EXPECT_EQ(dark.bronze.rgba(), 0xFFD49A6Au);
  EXPECT_EQ(dark.accent.rgba(), 0xFF8AB4F8u);
  EXPECT_EQ(warmStatusColor(Brightness::light).rgba(), 0xFFE65100u);
  EXPECT_EQ(warmStatusColor(Brightness::dark).rgba(), 0xFFFFB74Du);
  const auto podium = dark.podium();
  EXPECT_EQ(podium[0], dark.gold);
  EXPECT_EQ(podium[1], dark.silver);
  EXPECT_EQ(podium[2], dark.bronze);
}

TEST(KugelixColorsTest, InterpolationIsChannelWise) {
  const KugelixColors light = KugelixColors::of(Brightness::light);
  const KugelixColors dark = KugelixColors::of(Brightness::dark);
  // The ends must give back the two sets exactly, with no rounding drift in any colour.
  EXPECT_EQ(light.lerp(dark, 0.0), light);
  EXPECT_EQ(light.lerp(dark, 1.0), dark);
  const QColor half = light.lerp(dark, 0.5).gold;
  // Halfway between F2A900 and FFD24A in every channel.
  EXPECT_NEAR(half.red(), (0xF2 + 0xFF) / 2.0, 0.5);
  // (169 + 210) / 2 is 189.5, so the tolerance of 0.5 takes 189 and 190 alike and does not depend
  // on the way of rounding. Blue comes to exactly 37.
  EXPECT_NEAR(half.green(), (0xA9 + 0xD2) / 2.0, 0.5);
  EXPECT_NEAR(half.blue(), (0x00 + 0x4A) / 2.0, 0.5);
  EXPECT_EQ(half.alpha(), 255);
}

TEST(KugelixColorsTest, ThemesWithoutTheirOwnSetFallBackByBrightness) {
  const AppThemeData branded = brandedDarkTheme(UiPlatform::material);
  EXPECT_EQ(kugelixColorsOf(branded), KugelixColors::of(Brightness::dark));
  const AppThemeData light = buildAppTheme(Brightness::light, UiPlatform::material);
  EXPECT_EQ(kugelixColorsOf(light), KugelixColors::of(Brightness::light));
}

TEST(KugelixColorsTest, AwardAccentLightensOnlyOnDarkSurfaces) {
  const QColor gold = QColor::fromRgba(0xFFF2A900u);
  // On a light surface the colour must come back unchanged, not merely close to it.
  EXPECT_EQ(awardAccentOnSurface(buildAppTheme(Brightness::light, UiPlatform::material), gold), gold);
  const QColor onDark = awardAccentOnSurface(buildAppTheme(Brightness::dark, UiPlatform::material), gold);
  // white at 42 % over the colour: c + (255 - c) * 0.42
  EXPECT_NEAR(onDark.red(), 0xF2 + (255 - 0xF2) * 0.42, 0.5);
  // 169 + 86 * 0.42 is 205.12, so only 205 lies within the tolerance. Red comes to 247 and blue to
  // 107 in the same way.
  EXPECT_NEAR(onDark.green(), 0xA9 + (255 - 0xA9) * 0.42, 0.5);
  EXPECT_NEAR(onDark.blue(), 255 * 0.42, 0.5);
  EXPECT_EQ(onDark.alpha(), 255);
}

// Every role of every scheme is set and opaque.
TEST(ColorSchemeTest, SchemesDefineEveryRole) {
  for (const ColorScheme& s :
       {ColorScheme::oceanBlue(Brightness::light), ColorScheme::oceanBlue(Brightness::dark), ColorScheme::dunkel2()}) {
    // The primary colour's hex name tells in a failure message which scheme was being checked.
    SCOPED_TRACE(s.primary.name().toStdString());
    // Counted because the checks sit in a callback: a role that forEachRole left out would
    // otherwise pass unseen. Adding a role means raising the number below.
    int roles = 0;
    s.forEachRole([&](const char* name, const QColor& c) {
      ++roles;
      EXPECT_TRUE(c.isValid()) << name;
      EXPECT_EQ(c.alpha(), 255) << name;
    });
    EXPECT_EQ(roles, 46);
  }
  const ColorScheme d = ColorScheme::dunkel2();
  EXPECT_EQ(d.surfaceContainerLowest, QColor(0x0C, 0x17, 0x26));
  EXPECT_EQ(d.onSurfaceVariant, QColor(0x93, 0xA7, 0xBE));
  EXPECT_EQ(d.tertiary, QColor(0xF5, 0xB7, 0x39));
}

// The precomputed schemes must stay readable: every "on" colour against its
// container meets the 4.5:1 contrast of body text.
TEST(ColorSchemeTest, PrecomputedSchemesAreReadable) {
  for (const ColorScheme& s : {ColorScheme::oceanBlue(Brightness::light), ColorScheme::oceanBlue(Brightness::dark)}) {
    SCOPED_TRACE(s.primary.name().toStdString());
    EXPECT_GE(contrast(s.primary, s.onPrimary), 4.5);
    EXPECT_GE(contrast(s.primaryContainer, s.onPrimaryContainer), 4.5);
    EXPECT_GE(contrast(s.secondaryContainer, s.onSecondaryContainer), 4.5);
    EXPECT_GE(contrast(s.error, s.onError), 4.5);
    EXPECT_GE(contrast(s.surface, s.onSurface), 4.5);
    EXPECT_GE(contrast(s.surface, s.onSurfaceVariant), 4.5);
  }
}

TEST(ColorSchemeTest, OceanBlueFollowsItsSeed) {
  // The seed's hue is about 202 degrees, so the primary may lie between roughly 192 and 212. That
  // is far from the wrap at 360, and a plain difference is enough.
  const QColor seed(0x02, 0x77, 0xBD);
  for (Brightness b : {Brightness::light, Brightness::dark}) {
    const ColorScheme s = ColorScheme::oceanBlue(b);
    EXPECT_EQ(s.brightness, b);
    // The primary role keeps the seed's hue (within a few degrees).
    EXPECT_NEAR(s.primary.hsvHue(), seed.hsvHue(), 10);
    EXPECT_EQ(s.surfaceTint, s.primary);
  }
  // Catches the two brightnesses being swapped, which the hue check alone would let through.
  EXPECT_LT(luminance(ColorScheme::oceanBlue(Brightness::dark).surface),
            luminance(ColorScheme::oceanBlue(Brightness::light).surface));
}

TEST(MotionTest, EmphasizedCurveAndItsFlip) {
  const QEasingCurve c = Motion::emphasized();
  const QEasingCurve f = Motion::emphasizedFlipped();
  EXPECT_NEAR(c.valueForProgress(0.0), 0.0, 1e-6);
  EXPECT_NEAR(c.valueForProgress(1.0), 1.0, 1e-6);
  EXPECT_NEAR(c.valueForProgress(1.0 / 6.0), 0.4, 0.02);  // the curve's knot
  // The value at progress 0. From there the curve may not fall over 20 steps of 0.05, with 1e-9
  // allowed for rounding.
  double prev = 0;
  for (int i = 1; i <= 20; ++i) {
    const double t = i / 20.0;
    EXPECT_GE(c.valueForProgress(t), prev - 1e-9);
    prev = c.valueForProgress(t);
    // The flip is the curve turned by half a circle about its middle: where the curve is near 0.4
    // at 1/6, the flipped one is near 0.6 at 5/6.
    EXPECT_NEAR(f.valueForProgress(t), 1.0 - c.valueForProgress(1.0 - t), 1e-6);
  }
  EXPECT_EQ(Motion::routeForwardMs, 350);
  EXPECT_EQ(Motion::routeBackMs, 250);
}

}  // namespace
}  // namespace kx
