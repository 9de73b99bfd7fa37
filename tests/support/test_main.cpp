// One main for every test program: a home of its own (support/scratch_home.h),
// a QApplication (offscreen) so that widgets, timers and queued signals work
// in any test. A program that asks for a real window system (KX_X11_SESSION)
// gets its own X display and window manager. Animations run on a clock that
// tests can move on (support/animation_clock.h).
#include <QApplication>
#include <gtest/gtest.h>

#include <cstdio>
#include <exception>
#include <memory>

#include "support/animation_clock.h"
#include "support/scratch_home.h"
#include "support/x11_session.h"

int main(int argc, char** argv) {
  // Static: it is removed after whatever the tests left to the program's end.
  static std::unique_ptr<kx::testing::ScratchHome> home;
  std::unique_ptr<kx::testing::X11Session> x11;  // outlives the application
  try {
    home = std::make_unique<kx::testing::ScratchHome>();
    x11 = kx::testing::X11Session::startIfRequested();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "Cannot prepare this test program: %s\n", e.what());
    return 1;
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QApplication::setOrganizationName(QStringLiteral("KugelixTests"));
  QApplication::setApplicationName(QStringLiteral("kugelix-tests"));
  kx::test::AnimationClock::instance().install();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
