// One main for every test program: a QApplication (offscreen) so that widgets,
// timers and queued signals work in any test. A program that asks for a real
// window system (KX_X11_SESSION) gets its own X display and window manager.
// Animations run on a clock that tests can move on (support/animation_clock.h).
#include <QApplication>
#include <gtest/gtest.h>

#include <cstdio>
#include <exception>

#include "support/animation_clock.h"
#include "support/x11_session.h"

int main(int argc, char** argv) {
  std::unique_ptr<kx::testing::X11Session> x11;  // outlives the application
  try {
    x11 = kx::testing::X11Session::startIfRequested();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "No X session for this test program: %s\n", e.what());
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
