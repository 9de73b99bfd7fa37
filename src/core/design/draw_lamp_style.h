#pragma once
// The lamp panel shown while a round is drawn: a near-black box of 5 × 8
// lights in green, red and white over a dark veil, with a green caption. It
// looks the same in light and dark themes, like the display of a machine.
#include <QColor>
#include <array>

namespace kx {

struct DrawLampStyle {
  static constexpr int rows = 5;
  static constexpr int columns = 8;
  static constexpr int lamp = 18;        // diameter of one light
  static constexpr int lampMargin = 4;   // space on every side of a light
  static constexpr int padding = 20;     // inside the panel
  static constexpr int captionGap = 16;  // between the lights and the caption
  static constexpr int captionSize = 11;
  static constexpr int captionWeight = 600;
  static constexpr int captionLetterSpacing = 3;
  static constexpr int radius = 16;
  static constexpr int glowSpread = 3;
  static constexpr int flickerMs = 140;
  static constexpr double litChance = 0.55;

  static QColor panel() { return QColor::fromRgba(0xFF0A0E14u); }
  static QColor border() { return QColor(255, 255, 255, 61); }  // white at 24 %
  static QColor unlit() { return QColor(255, 255, 255, 26); }   // white at 10 %
  static QColor caption() { return QColor::fromRgba(0xFF00E676u); }
  static QColor veil() { return QColor(0, 0, 0, 222); }  // black at 87 %
  static constexpr double glowOpacity = 0.7 * 0.5;
  static std::array<QColor, 3> lights() {
    return {QColor::fromRgba(0xFF00E676u), QColor::fromRgba(0xFFFF1744u), QColor::fromRgba(0xFFFFFFFFu)};
  }
};

}  // namespace kx
