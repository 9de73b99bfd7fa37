// This program runs under the application object itself, so that failures
// reach the same event-loop boundary as in the program.
#include <gtest/gtest.h>

#include <cstdio>
#include <exception>
#include <memory>

#include "features/shell/startup.h"
#include "support/scratch_home.h"

int main(int argc, char** argv) {
  static std::unique_ptr<kx::testing::ScratchHome> home;  // as in support/test_main.cpp
  try {
    home = std::make_unique<kx::testing::ScratchHome>();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "Cannot prepare this test program: %s\n", e.what());
    return 1;
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  kx::shell::KugelixApplication app(argc, argv);
  QApplication::setOrganizationName(QStringLiteral("KugelixTests"));
  QApplication::setApplicationName(QStringLiteral("kugelix-tests"));
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
