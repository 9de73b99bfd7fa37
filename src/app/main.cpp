#include <cstdio>

#include "core/db/app_database.h"
#include "core/window/single_instance.h"
#include "wiring/application_wiring.h"
#ifdef KX_BENCH_PROBE_BUILD
#include "app/bench_probe.h"
#endif
#include "features/shell/startup.h"
#include "features/shell/desktop_window.h"
#include "features/shell/startup_failure_dialog.h"
#include "l10n/app_localizations.h"
#include "l10n/texts/failure_texts.h"
#include "shared/navigation/screen_host.h"
#include "shared/widgets/kit_buttons.h"

int main(int argc, char** argv) {
  kx::shell::KugelixApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Kugelix"));
  QApplication::setOrganizationName(QStringLiteral("Kugelix"));
  // One run per data folder: a later start brings the running one to the
  // front and ends.
  std::unique_ptr<kx::SingleInstance> instance;
  // Every failure before the first screen is told in the member's language,
  // in the application's own dialog; a damaged database the member set aside
  // is followed by a fresh start.
  try {
    instance = std::make_unique<kx::SingleInstance>(kx::db::AppDatabase::documentsFolder());
    if (instance->outcome() == kx::SingleInstance::Outcome::raisedOther) {
      std::fputs("Kugelix is already running on this data folder; its window was brought to the front.\n", stderr);
      return 0;
    }
    if (instance->outcome() == kx::SingleInstance::Outcome::refused)
      throw kx::StartupFailure(kx::StartupFailureKind::alreadyRunning,
                               QStringLiteral("another run holds the data folder and does not answer"),
                               instance->folder());
    kx::wiring::wireApplication();
    kx::wiring::installPlatformServices();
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
    kx::shell::DesktopWindow* window = &runtime->window();
    instance->setOnLaterStart([window] {
      window->setWindowState((window->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
      window->show();
      window->raise();
      window->activateWindow();
      kx::nav::screenHost().snack(window, kx::kit::l10n()(kx::texts::failures::alreadyRunningNotice), true);
    });
#ifdef KX_BENCH_PROBE_BUILD
    kx::app::installBenchProbeIfAsked(*runtime);
#endif
    const int rc = app.exec();
    instance->setOnLaterStart({});
    runtime->shutdown();
    if (!runtime->startAfreshRequested() || runtime->databaseSetAside().isEmpty()) return rc;
    setAside = runtime->databaseSetAside();
  }
}
