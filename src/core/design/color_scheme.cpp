/*
 * Builds the three sets of colour roles that themes draw on: a light and a dark one for oceanBlue,
 * and the single dark dunkel2. The oceanBlue pair is built once and kept, while dunkel2 is
 * assembled anew on each call. Each builder starts from a ColorScheme whose colours are invalid
 * and sets all 46 roles. forEachRole hands them out by name, so a new role needs a field, a value
 * in each builder and a line in that list.
 */
#include "core/design/color_scheme.h"

namespace kx {

namespace {

// The literals are 0xAARRGGBB, and fromRgba keeps the alpha byte. The leading FF makes a role
// opaque; 0x0000629E would give a fully transparent colour instead.
ColorScheme oceanBlueLight() {
  ColorScheme s;
  s.brightness = Brightness::light;
  s.primary = QColor::fromRgba(0xFF00629Eu);
  s.onPrimary = QColor::fromRgba(0xFFFFFFFFu);
  s.primaryContainer = QColor::fromRgba(0xFFCFE5FFu);
  s.onPrimaryContainer = QColor::fromRgba(0xFF004A78u);
  // The fixed roles, here and for secondary and tertiary, hold the same values as in
  // oceanBlueDark, so whatever is painted with them does not change with the brightness. A change
  // to one builder has to be repeated in the other.
  s.primaryFixed = QColor::fromRgba(0xFFCFE5FFu);
  s.primaryFixedDim = QColor::fromRgba(0xFF99CBFFu);
  s.onPrimaryFixed = QColor::fromRgba(0xFF001D34u);
  s.onPrimaryFixedVariant = QColor::fromRgba(0xFF004A78u);
  s.secondary = QColor::fromRgba(0xFF515E7Du);
  s.onSecondary = QColor::fromRgba(0xFFFFFFFFu);
  s.secondaryContainer = QColor::fromRgba(0xFFD9E2FFu);
  s.onSecondaryContainer = QColor::fromRgba(0xFF3A4664u);
  s.secondaryFixed = QColor::fromRgba(0xFFD9E2FFu);
  s.secondaryFixedDim = QColor::fromRgba(0xFFB9C6EAu);
  s.onSecondaryFixed = QColor::fromRgba(0xFF0D1B37u);
  s.onSecondaryFixedVariant = QColor::fromRgba(0xFF3A4664u);
  s.tertiary = QColor::fromRgba(0xFF595A8Bu);
  s.onTertiary = QColor::fromRgba(0xFFFFFFFFu);
  s.tertiaryContainer = QColor::fromRgba(0xFFE1DFFFu);
  s.onTertiaryContainer = QColor::fromRgba(0xFF414271u);
  s.tertiaryFixed = QColor::fromRgba(0xFFE1DFFFu);
  s.tertiaryFixedDim = QColor::fromRgba(0xFFC2C2F9u);
  s.onTertiaryFixed = QColor::fromRgba(0xFF151643u);
  s.onTertiaryFixedVariant = QColor::fromRgba(0xFF414271u);
  s.error = QColor::fromRgba(0xFFBA1A1Au);
  s.onError = QColor::fromRgba(0xFFFFFFFFu);
  s.errorContainer = QColor::fromRgba(0xFFFFDAD6u);
  s.onErrorContainer = QColor::fromRgba(0xFF93000Au);
  // In the light scheme surface equals surfaceBright, and surfaceDim is the darker variant; in the
  // dark scheme surface equals surfaceDim instead.
  s.surface = QColor::fromRgba(0xFFF7F9FFu);
  s.onSurface = QColor::fromRgba(0xFF151C24u);
  s.surfaceDim = QColor::fromRgba(0xFFD4DAE5u);
  s.surfaceBright = QColor::fromRgba(0xFFF7F9FFu);
  // The container steps run from white down to DCE3EE, so a higher container is darker here. Code
  // that needs contrast between two layers should pick roles by step and not assume that higher
  // means lighter.
  s.surfaceContainerLowest = QColor::fromRgba(0xFFFFFFFFu);
  s.surfaceContainerLow = QColor::fromRgba(0xFFEDF4FFu);
  s.surfaceContainer = QColor::fromRgba(0xFFE8EEF9u);
  s.surfaceContainerHigh = QColor::fromRgba(0xFFE2E9F4u);
  s.surfaceContainerHighest = QColor::fromRgba(0xFFDCE3EEu);
  s.onSurfaceVariant = QColor::fromRgba(0xFF3E4852u);
  s.outline = QColor::fromRgba(0xFF6F7884u);
  s.outlineVariant = QColor::fromRgba(0xFFBEC7D4u);
  s.shadow = QColor::fromRgba(0xFF000000u);
  s.scrim = QColor::fromRgba(0xFF000000u);
  // The inverse roles give a dark patch on a light screen. inversePrimary is the dark scheme's
  // primary, 99CBFF, which stays readable on that patch.
  s.inverseSurface = QColor::fromRgba(0xFF2A3139u);
  s.onInverseSurface = QColor::fromRgba(0xFFEBF1FCu);
  s.inversePrimary = QColor::fromRgba(0xFF99CBFFu);
  s.surfaceTint = QColor::fromRgba(0xFF00629Eu);
  return s;
}

// The dark counterpart mostly swaps the tones of each light pair: primaryContainer is 004A78 with
// CFE5FF on it, where the light scheme has CFE5FF with 004A78 on it. Secondary, tertiary and error
// containers are swapped the same way.
ColorScheme oceanBlueDark() {
  ColorScheme s;
  s.brightness = Brightness::dark;
  s.primary = QColor::fromRgba(0xFF99CBFFu);
  s.onPrimary = QColor::fromRgba(0xFF003355u);
  s.primaryContainer = QColor::fromRgba(0xFF004A78u);
  s.onPrimaryContainer = QColor::fromRgba(0xFFCFE5FFu);
  s.primaryFixed = QColor::fromRgba(0xFFCFE5FFu);
  s.primaryFixedDim = QColor::fromRgba(0xFF99CBFFu);
  s.onPrimaryFixed = QColor::fromRgba(0xFF001D34u);
  s.onPrimaryFixedVariant = QColor::fromRgba(0xFF004A78u);
  s.secondary = QColor::fromRgba(0xFFB9C6EAu);
  s.onSecondary = QColor::fromRgba(0xFF23304Du);
  s.secondaryContainer = QColor::fromRgba(0xFF3A4664u);
  s.onSecondaryContainer = QColor::fromRgba(0xFFD9E2FFu);
  s.secondaryFixed = QColor::fromRgba(0xFFD9E2FFu);
  s.secondaryFixedDim = QColor::fromRgba(0xFFB9C6EAu);
  s.onSecondaryFixed = QColor::fromRgba(0xFF0D1B37u);
  s.onSecondaryFixedVariant = QColor::fromRgba(0xFF3A4664u);
  s.tertiary = QColor::fromRgba(0xFFC2C2F9u);
  s.onTertiary = QColor::fromRgba(0xFF2B2B59u);
  s.tertiaryContainer = QColor::fromRgba(0xFF414271u);
  s.onTertiaryContainer = QColor::fromRgba(0xFFE1DFFFu);
  s.tertiaryFixed = QColor::fromRgba(0xFFE1DFFFu);
  s.tertiaryFixedDim = QColor::fromRgba(0xFFC2C2F9u);
  s.onTertiaryFixed = QColor::fromRgba(0xFF151643u);
  s.onTertiaryFixedVariant = QColor::fromRgba(0xFF414271u);
  s.error = QColor::fromRgba(0xFFFFB4ABu);
  s.onError = QColor::fromRgba(0xFF690005u);
  s.errorContainer = QColor::fromRgba(0xFF93000Au);
  s.onErrorContainer = QColor::fromRgba(0xFFFFDAD6u);
  s.surface = QColor::fromRgba(0xFF0D141Bu);
  s.onSurface = QColor::fromRgba(0xFFDCE3EEu);
  s.surfaceDim = QColor::fromRgba(0xFF0D141Bu);
  s.surfaceBright = QColor::fromRgba(0xFF333A42u);
  // The steps run the other way from the light scheme, from 080F16 up to 2E353E. The lowest
  // container is even darker than surface (0D141B), so it reads as sunken.
  s.surfaceContainerLowest = QColor::fromRgba(0xFF080F16u);
  s.surfaceContainerLow = QColor::fromRgba(0xFF151C24u);
  s.surfaceContainer = QColor::fromRgba(0xFF192028u);
  s.surfaceContainerHigh = QColor::fromRgba(0xFF242B33u);
  s.surfaceContainerHighest = QColor::fromRgba(0xFF2E353Eu);
  s.onSurfaceVariant = QColor::fromRgba(0xFFBEC7D4u);
  s.outline = QColor::fromRgba(0xFF88929Eu);
  s.outlineVariant = QColor::fromRgba(0xFF3E4852u);
  s.shadow = QColor::fromRgba(0xFF000000u);
  s.scrim = QColor::fromRgba(0xFF000000u);
  s.inverseSurface = QColor::fromRgba(0xFFDCE3EEu);
  s.onInverseSurface = QColor::fromRgba(0xFF2A3139u);
  s.inversePrimary = QColor::fromRgba(0xFF00629Eu);
  s.surfaceTint = QColor::fromRgba(0xFF99CBFFu);
  return s;
}

}  // namespace

// Both schemes are built on the first call, whichever brightness is asked for, and the
// initialisation of the local statics is thread-safe. The caller gets a copy, so changing it
// leaves the kept scheme as it was.
ColorScheme ColorScheme::oceanBlue(Brightness b) {
  static const ColorScheme light = oceanBlueLight();
  static const ColorScheme dark = oceanBlueDark();
  return b == Brightness::dark ? dark : light;
}

// Has no light variant and takes no brightness. The roles are set in two steps: first the
// literals, then the roles derived from them.
ColorScheme ColorScheme::dunkel2() {
  ColorScheme s;
  s.brightness = Brightness::dark;
  s.primary = QColor::fromRgba(0xFF2F80EDu);
  s.onPrimary = QColor::fromRgba(0xFFFFFFFFu);
  s.primaryContainer = QColor::fromRgba(0xFF1B3A5Cu);
  s.onPrimaryContainer = QColor::fromRgba(0xFFD7E6FBu);
  s.secondary = QColor::fromRgba(0xFF5AA0FFu);
  s.onSecondary = QColor::fromRgba(0xFF06203Au);
  s.secondaryContainer = QColor::fromRgba(0xFF1E3550u);
  s.onSecondaryContainer = QColor::fromRgba(0xFFD7E6FBu);
  s.tertiary = QColor::fromRgba(0xFFF5B739u);
  s.onTertiary = QColor::fromRgba(0xFF2A1C00u);
  s.tertiaryContainer = QColor::fromRgba(0xFF4A3A10u);
  s.onTertiaryContainer = QColor::fromRgba(0xFFFCEFCBu);
  s.error = QColor::fromRgba(0xFFF87171u);
  s.onError = QColor::fromRgba(0xFF2A0A0Au);
  s.errorContainer = QColor::fromRgba(0xFF5A1E1Eu);
  s.onErrorContainer = QColor::fromRgba(0xFFFBD9D9u);
  // surface and surfaceContainer share 152538, and the two highest containers share 1C2F46. Layers
  // that differ only by such a pair of roles look the same here and need an outline or a gap to be
  // told apart.
  s.surface = QColor::fromRgba(0xFF152538u);
  s.onSurface = QColor::fromRgba(0xFFEAF1FAu);
  s.surfaceContainerLowest = QColor::fromRgba(0xFF0C1726u);
  s.surfaceContainerLow = QColor::fromRgba(0xFF11202Fu);
  s.surfaceContainer = QColor::fromRgba(0xFF152538u);
  s.surfaceContainerHigh = QColor::fromRgba(0xFF1C2F46u);
  s.surfaceContainerHighest = QColor::fromRgba(0xFF1C2F46u);
  s.onSurfaceVariant = QColor::fromRgba(0xFF93A7BEu);
  s.outline = QColor::fromRgba(0xFF23364Eu);
  s.outlineVariant = QColor::fromRgba(0xFF1B2A3Eu);
  s.shadow = QColor::fromRgba(0xFF000000u);
  s.scrim = QColor::fromRgba(0xFF000000u);
  s.inverseSurface = QColor::fromRgba(0xFFEAF1FAu);
  s.onInverseSurface = QColor::fromRgba(0xFF0C1726u);
  // From here on roles are copied from ones set above, so this block must stay last: copied
  // earlier, they would take over invalid colours. The base and the dim variant are one colour,
  // for example 2F80ED for both primaryFixed and primaryFixedDim.
  s.primaryFixed = s.primary;
  s.primaryFixedDim = s.primary;
  s.onPrimaryFixed = s.onPrimary;
  s.onPrimaryFixedVariant = s.onPrimary;
  s.secondaryFixed = s.secondary;
  s.secondaryFixedDim = s.secondary;
  s.onSecondaryFixed = s.onSecondary;
  s.onSecondaryFixedVariant = s.onSecondary;
  s.tertiaryFixed = s.tertiary;
  s.tertiaryFixedDim = s.tertiary;
  s.onTertiaryFixed = s.onTertiary;
  s.onTertiaryFixedVariant = s.onTertiary;
  // Dim and bright do not differ from surface in this scheme, so switching between the three has
  // no visible effect.
  s.surfaceDim = s.surface;
  s.surfaceBright = s.surface;
  // White, as onPrimary is. It is a copy, so a new onPrimary changes this role as well.
  s.inversePrimary = s.onPrimary;
  s.surfaceTint = s.primary;
  return s;
}

// Calls f once per role, in the order of the fields, and passes brightness to nobody. The names
// are written out by hand and must match the fields, since a caller may look roles up by them. A
// role left unset arrives as an invalid QColor, and an empty f throws std::bad_function_call.
void ColorScheme::forEachRole(const std::function<void(const char*, const QColor&)>& f) const {
  f("primary", primary);
  f("onPrimary", onPrimary);
  f("primaryContainer", primaryContainer);
  f("onPrimaryContainer", onPrimaryContainer);
  f("primaryFixed", primaryFixed);
  f("primaryFixedDim", primaryFixedDim);
  f("onPrimaryFixed", onPrimaryFixed);
  f("onPrimaryFixedVariant", onPrimaryFixedVariant);
  f("secondary", secondary);
  f("onSecondary", onSecondary);
  f("secondaryContainer", secondaryContainer);
  f("onSecondaryContainer", onSecondaryContainer);
  f("secondaryFixed", secondaryFixed);
  f("secondaryFixedDim", secondaryFixedDim);
  f("onSecondaryFixed", onSecondaryFixed);
  f("onSecondaryFixedVariant", onSecondaryFixedVariant);
  f("tertiary", tertiary);
  f("onTertiary", onTertiary);
  f("tertiaryContainer", tertiaryContainer);
  f("onTertiaryContainer", onTertiaryContainer);
  f("tertiaryFixed", tertiaryFixed);
  f("tertiaryFixedDim", tertiaryFixedDim);
  f("onTertiaryFixed", onTertiaryFixed);
  f("onTertiaryFixedVariant", onTertiaryFixedVariant);
  f("error", error);
  f("onError", onError);
  f("errorContainer", errorContainer);
  f("onErrorContainer", onErrorContainer);
  f("surface", surface);
  f("onSurface", onSurface);
  f("surfaceDim", surfaceDim);
  f("surfaceBright", surfaceBright);
  f("surfaceContainerLowest", surfaceContainerLowest);
  f("surfaceContainerLow", surfaceContainerLow);
  f("surfaceContainer", surfaceContainer);
  f("surfaceContainerHigh", surfaceContainerHigh);
  f("surfaceContainerHighest", surfaceContainerHighest);
  f("onSurfaceVariant", onSurfaceVariant);
  f("outline", outline);
  f("outlineVariant", outlineVariant);
  f("shadow", shadow);
  f("scrim", scrim);
  f("inverseSurface", inverseSurface);
  f("onInverseSurface", onInverseSurface);
  f("inversePrimary", inversePrimary);
  f("surfaceTint", surfaceTint);
}

}  // namespace kx
