#pragma once
// The Material 3 colour roles of a theme. The application's schemes are
// precomputed from the seed colour #0277BD (vibrant variant) so nothing has to
// derive colours at run time, and screens never carry colour literals.
#include <QColor>
#include <QString>
#include <functional>

namespace kx {

enum class Brightness { light, dark };

struct ColorScheme {
  Brightness brightness = Brightness::light;
  QColor primary;
  QColor onPrimary;
  QColor primaryContainer;
  QColor onPrimaryContainer;
  QColor primaryFixed;
  QColor primaryFixedDim;
  QColor onPrimaryFixed;
  QColor onPrimaryFixedVariant;
  QColor secondary;
  QColor onSecondary;
  QColor secondaryContainer;
  QColor onSecondaryContainer;
  QColor secondaryFixed;
  QColor secondaryFixedDim;
  QColor onSecondaryFixed;
  QColor onSecondaryFixedVariant;
  QColor tertiary;
  QColor onTertiary;
  QColor tertiaryContainer;
  QColor onTertiaryContainer;
  QColor tertiaryFixed;
  QColor tertiaryFixedDim;
  QColor onTertiaryFixed;
  QColor onTertiaryFixedVariant;
  QColor error;
  QColor onError;
  QColor errorContainer;
  QColor onErrorContainer;
  QColor surface;
  QColor onSurface;
  QColor surfaceDim;
  QColor surfaceBright;
  QColor surfaceContainerLowest;
  QColor surfaceContainerLow;
  QColor surfaceContainer;
  QColor surfaceContainerHigh;
  QColor surfaceContainerHighest;
  QColor onSurfaceVariant;
  QColor outline;
  QColor outlineVariant;
  QColor shadow;
  QColor scrim;
  QColor inverseSurface;
  QColor onInverseSurface;
  QColor inversePrimary;
  QColor surfaceTint;

  // Seed #0277BD, vibrant variant: the scheme of the application theme.
  static ColorScheme oceanBlue(Brightness b);
  // The fixed dark blue scheme of the branded appearance "dunkel2".
  static ColorScheme dunkel2();

  // Every role with its name, for palettes, style sheets and checks.
  void forEachRole(const std::function<void(const char* name, const QColor& color)>& f) const;
  // The tertiary role, or the secondary where a scheme has none.
  QColor tertiaryOrSecondary() const { return tertiary.isValid() ? tertiary : secondary; }
};

}  // namespace kx
