#include "core/diagnostics/error_log.h"
#include "core/settings/preference_store.h"
#include "features/auth/account_registration.h"
#include "features/home/home_registration.h"
#include "features/masterdata/device_position.h"
#include "features/shell/startup.h"
#include "features/shell/startup_failure_dialog.h"

int main(int argc, char** argv) {
  kx::shell::KugelixApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Kugelix"));
  QApplication::setOrganizationName(QStringLiteral("Kugelix"));
  // The screens the gate routes to.
  kx::authui::registerAccountScreens();
  kx::home::registerHomeShell();
  kx::masterdata::installDevicePosition();
  std::unique_ptr<kx::shell::AppRuntime> runtime;
  // A start that fails is explained; a damaged database the member set aside
  // is followed by a fresh start.
  while (!runtime) {
    try {
      runtime = kx::shell::AppRuntime::start();
    } catch (...) {
      const kx::StartupFailure failure = kx::describeStartupFailure(std::current_exception());
      try {
        kx::ErrorLog::instance().record(failure.message(), QStringLiteral("startup"));
      } catch (...) {
      }
      std::shared_ptr<kx::PreferenceStore> prefs;
      try {
        prefs = kx::PreferenceStore::shared();
      } catch (...) {
      }
      if (!kx::shell::askAfterStartupFailure(failure, kx::shell::startupLanguage(prefs.get()))) return 1;
    }
  }
  const int rc = app.exec();
  runtime->shutdown();
  return rc;
}
