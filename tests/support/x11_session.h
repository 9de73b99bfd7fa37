#pragma once
// A real window system for one test program: a virtual X display (Xvfb) on a
// free display number and a window manager without a compositor (openbox)
// on it, started before the program's QApplication and stopped after it.
// The program's tests then see what a member sees on a plain X desktop:
// separate native windows, what the window manager does with them, and
// whatever a compositor would otherwise paint for the program.
//
// test_main starts one when KX_X11_SESSION is set (CMakeLists.txt sets it
// for the walk-through program; every other program stays offscreen).
#include <QString>
#include <memory>
#include <sys/types.h>

namespace kx::testing {

class X11Session {
 public:
  // Starts Xvfb and the window manager; throws std::runtime_error when
  // either cannot be started.
  X11Session();
  ~X11Session();
  X11Session(const X11Session&) = delete;
  X11Session& operator=(const X11Session&) = delete;

  // ":<n>", the display both run on.
  const QString& display() const { return display_; }

  // A session when KX_X11_SESSION is set, with DISPLAY and QT_QPA_PLATFORM
  // pointing at it; none otherwise.
  static std::unique_ptr<X11Session> startIfRequested();

 private:
  void stop();
  QString display_;
  pid_t server_ = -1;
  pid_t windowManager_ = -1;
};

}  // namespace kx::testing
