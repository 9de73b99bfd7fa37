#include "app/bench_probe.h"
#include "wiring/account_registration.h"
#include "wiring/home_registration.h"
#include "wiring/kit_registration.h"
#include "features/masterdata/device_position.h"
#include "features/shell/startup.h"
#include "features/shell/startup_failure_dialog.h"

int main(int argc, char** argv) {
  kx::shell::KugelixApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Kugelix"));
  QApplication::setOrganizationName(QStringLiteral("Kugelix"));
  // Every failure before the first screen is told in the member's language,
  // in the application's own dialog; a damaged database the member set aside
  // is followed by a fresh start.
  try {
    kx::home::registerWithKit();
    // The screens the gate routes to.
    kx::authui::registerAccountScreens();
    kx::home::registerHomeShell();
    kx::masterdata::installDevicePosition();
  } catch (...) {
    kx::shell::explainStartupFailure(std::current_exception());
    return 1;
  }
  // A database found damaged while running, and set aside, starts afresh too;
  // the fresh start takes over the changes the file set aside had not sent.
  QString setAside;
  for (;;) {
    std::unique_ptr<kx::shell::AppRuntime> runtime;
    while (!runtime) {
      try {
        kx::shell::StartupOptions options;
        options.carryFrom = setAside;
        runtime = kx::shell::AppRuntime::start(options);
      } catch (...) {
        QString aside;
        if (!kx::shell::explainStartupFailure(std::current_exception(), &aside)) return 1;
        if (!aside.isEmpty()) setAside = aside;
      }
    }
    setAside.clear();
    kx::app::installBenchProbeIfAsked(*runtime);
    const int rc = app.exec();
    runtime->shutdown();
    if (!runtime->startAfreshRequested() || runtime->databaseSetAside().isEmpty()) return rc;
    setAside = runtime->databaseSetAside();
  }
}
