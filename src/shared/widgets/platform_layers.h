#pragma once
// Small layers over platform facilities that Qt does not give on every
// desktop: keeping the display awake and haptic feedback. Where the platform
// offers nothing they do nothing, but keep count so callers can be checked.
namespace kx {

class KeepAwake {
 public:
  // Nested: the display may sleep again once every enable has been disabled.
  static void enable();
  static void disable();
  static bool isEnabled();
};

class Haptics {
 public:
  static void lightImpact();
  static void selectionClick();
  // How many feedbacks were asked for (no device gives them on a desktop).
  static int lightImpactCount();
  static int selectionClickCount();
};

// The user's wish for reduced motion: effects that move by themselves are
// left out; fades, rises and scales stay.
class MotionPreference {
 public:
  static bool reducedMotion();
  static void setReducedMotion(bool on);
};

}  // namespace kx
