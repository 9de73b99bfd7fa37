#pragma once
// Start-up in its fixed order, and the shutdown that reverses it. main()
// only creates the application object and runs this.
#include <QApplication>
#include <QElapsedTimer>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QTemporaryDir;

#include "features/shell/auth_gate.h"

namespace kx {
class PreferenceStore;
namespace db {
class AppDatabase;
}
namespace backend {
class BackendClient;
}
namespace sync {
class SupabaseDirectSync;
class QtSyncScheduler;
class BackendSyncRemote;
}  // namespace sync
}  // namespace kx

namespace kx::shell {

class DesktopWindow;
class KugelixApp;

// No exception escaping an event handler ends the program: it is recorded
// (source "async", with the receiver and event) and shown, and the loop goes on.
class KugelixApplication : public QApplication {
 public:
  KugelixApplication(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;
};

// The source under which the UI framework's own errors are recorded.
inline const QString kFrameworkErrorSource = QStringLiteral("framework");

// Step 3 and 4: the two error hooks. The framework hook hands every message
// to the previously installed handler first.
void installErrorHooks();

// The administrator check against the backend client and the local users.
AdminCheckSource adminCheckFor(providers::ProviderContainer& providers);

// What Print Screen and Ctrl+Shift+S do; the registration installs the
// screenshot tool's capture before start-up.
std::function<void()>& screenshotShortcutAction();

struct StartupOptions {
  std::shared_ptr<PreferenceStore> prefs;  // none: the shared store
  QString documentsFolder;                 // none: the platform's documents folder
  bool showWindow = true;
  // Stands in for the authentication service (benchmarks, tests).
  std::shared_ptr<GateAuth> auth;
  // A damaged database set aside for this start: its changes not yet sent
  // are carried into the fresh one (with a backend) and the member is told.
  QString carryFrom;
};

class AppRuntime {
 public:
  ~AppRuntime();
  // Runs start-up steps 2 to 9; the root view is showing when it returns.
  static std::unique_ptr<AppRuntime> start(StartupOptions options = {});
  // Disposes the database provider's charges: on the direct path the
  // synchroniser stops before the database closes.
  void shutdown();

  providers::ProviderContainer& providers() { return *container_; }
  DesktopWindow& window() { return *window_; }
  KugelixApp& app() { return *app_; }
  GateAuth& auth() { return *auth_; }
  // The settings of this run. When their file cannot be written (a read-only
  // home), a copy serves for this run only and the member is told so.
  PreferenceStore& preferences() { return *prefs_; }
  bool settingsKeptForThisRunOnly() const { return !unwritableSettings_.isEmpty(); }
  // The member chose to set the damaged database aside and start afresh:
  // the event loop ended for it, and shutdown() moved the file aside (the
  // new name; empty when it could not be moved, and then nothing was).
  bool startAfreshRequested() const { return startAfresh_; }
  const QString& databaseSetAside() const { return setAside_; }
  // Milliseconds each step took, in order.
  const std::vector<std::pair<QString, double>>& stepTimes() const { return steps_; }

 private:
  AppRuntime() = default;
  void step(const QString& name, QElapsedTimer& t);
  // A damage found while running: the offer a damaged start gets.
  void offerStartAfresh();
  void carryUnsentChanges(const QString& setAside);

  std::shared_ptr<PreferenceStore> prefs_;
  std::unique_ptr<DesktopWindow> window_;
  std::shared_ptr<backend::BackendClient> client_;
  std::shared_ptr<db::AppDatabase> db_;
  std::unique_ptr<sync::BackendSyncRemote> remote_;
  std::unique_ptr<sync::QtSyncScheduler> scheduler_;
  std::shared_ptr<sync::SupabaseDirectSync> directSync_;
  std::shared_ptr<void> pendingUploads_;  // the outbox, as the quit counts it
  std::unique_ptr<providers::ProviderContainer> container_;
  std::shared_ptr<GateAuth> auth_;
  std::shared_ptr<providers::Observable> syncStatus_;
  KugelixApp* app_ = nullptr;
  std::vector<std::pair<QString, double>> steps_;
  bool shutDown_ = false;
  bool afreshOffered_ = false;
  bool startAfresh_ = false;
  QString setAside_;
  QString carriedMessage_;      // what the carry from a file set aside tells, once the first screen stands
  QString unwritableSettings_;  // the settings file that could not be written
  std::unique_ptr<QTemporaryDir> settingsCopy_;  // holds this run's copy of it
  // The shared store this run replaced by its copy, given back at shutdown.
  std::shared_ptr<PreferenceStore> sharedBefore_;
  bool sharedSet_ = false;
};

}  // namespace kx::shell
