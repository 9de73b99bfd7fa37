#include <QMessageBox>

#include "features/auth/account_registration.h"
#include "features/home/home_registration.h"
#include "features/masterdata/device_position.h"
#include "features/shell/startup.h"

int main(int argc, char** argv) {
  kx::shell::KugelixApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Kugelix"));
  QApplication::setOrganizationName(QStringLiteral("Kugelix"));
  // The screens the gate routes to.
  kx::authui::registerAccountScreens();
  kx::home::registerHomeShell();
  kx::masterdata::installDevicePosition();
  std::unique_ptr<kx::shell::AppRuntime> runtime;
  try {
    runtime = kx::shell::AppRuntime::start();
  } catch (const std::exception& e) {
    QMessageBox::critical(nullptr, QStringLiteral("Kugelix"), QString::fromUtf8(e.what()));
    return 1;
  }
  const int rc = app.exec();
  runtime->shutdown();
  return rc;
}
