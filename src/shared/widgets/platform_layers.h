#pragma once
// Small layers over platform facilities that Qt does not give on every
// desktop: keeping the display awake and haptic feedback. Where the platform
// offers nothing they do nothing, but keep count so callers can be checked.
#include <Qt>
#include <QtGlobal>

class QWidget;

namespace kx {

// A window taken to full screen for a display and given back as it was
// (maximised stays maximised, a window of its own size gets that size).
class FullScreenWindow {
 public:
  // Takes `window` to full screen unless it already is or is not shown.
  void enter(QWidget* window);
  // Puts it back in the state it had before enter; nothing when it was
  // full screen already, is no longer shown or was never taken.
  void leave(QWidget* window);
  bool wasFullScreen() const { return before_.testFlag(Qt::WindowFullScreen); }

 private:
  Qt::WindowStates before_;
  bool taken_ = false;
};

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
