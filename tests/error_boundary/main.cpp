// This program runs under the application object itself, so that failures
// reach the same event-loop boundary as in the program.
#include <gtest/gtest.h>

#include "features/shell/startup.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  kx::shell::KugelixApplication app(argc, argv);
  QApplication::setOrganizationName(QStringLiteral("KugelixTests"));
  QApplication::setApplicationName(QStringLiteral("kugelix-tests"));
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
