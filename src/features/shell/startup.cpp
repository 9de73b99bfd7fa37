#include "features/shell/startup.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QPointer>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTimer>
#include <algorithm>
#include <ctime>
#include <exception>
#ifdef __linux__
#include <unistd.h>
#endif

#include "core/db/app_database.h"
#include "core/db/damage.h"
#include "core/geo/geocoding_service.h"
#include "core/util/errors.h"
#include "core/util/pending_work.h"
#include "core/diagnostics/error_log.h"
#include "core/diagnostics/startup_failure.h"
#include "core/settings/preference_store.h"
#include "core/settings/startup_settings.h"
#include "core/sync/backend/auth_client.h"
#include "core/sync/backend/backend_client.h"
#include "core/sync/backend/session_store.h"
#include "core/sync/backend_sync_remote.h"
#include "core/sync/supabase_direct_sync.h"
#include "core/sync/sync_config.h"
#include "core/sync/sync_tracking_schema.h"
#include "core/sync/unsent_changes.h"
#include "core/weather/weather_service.h"
#include "features/shell/auth_gate.h"
#include "features/shell/desktop_window.h"
#include "shared/widgets/error_boundary.h"
#include "features/shell/kugelix_app.h"
#include "features/shell/startup_failure_dialog.h"
#include "l10n/app_localizations.h"
#include "l10n/texts/failure_texts.h"
#include "shared/widgets/app_dialog.h"
#include "shared/widgets/player_avatar.h"
#include "shared/navigation/shortcut_scope.h"
#include "shared/widgets/kugelix_logo.h"
#include "shared/widgets/refused_changes_view.h"
#include "core/providers/masterdata_providers.h"

namespace kx::shell {

namespace {

QtMessageHandler gPreviousHandler = nullptr;
std::terminate_handler gPreviousTerminate = nullptr;

void frameworkMessage(QtMsgType type, const QMessageLogContext& ctx, const QString& msg) {
  if (gPreviousHandler) gPreviousHandler(type, ctx, msg);
  if (type != QtCriticalMsg && type != QtFatalMsg) return;
  try {
    std::optional<QString> where;
    if (ctx.file) where = QStringLiteral("%1:%2").arg(QString::fromUtf8(ctx.file)).arg(ctx.line);
    ErrorLog::instance().record(msg, kFrameworkErrorSource, where);
  } catch (...) {
  }
}

void recordAsync(const QString& message) {
  try {
    ErrorLog::instance().record(message, QStringLiteral("async"));
  } catch (...) {
  }
}

void terminateHook() {
  recordAsync(describeFailure(std::current_exception()));
  if (gPreviousTerminate) gPreviousTerminate();
  std::abort();
}

// The database of this run, opened; a failure names the file and whether the
// club's server copy could fill a fresh one.
std::shared_ptr<db::AppDatabase> openDatabase(db::AppDatabase::Options options, bool serverCopy) {
  const QString path = options.path;
  try {
    auto database = std::make_shared<db::AppDatabase>(std::move(options));
    database->open();
    return database;
  } catch (...) {
    StartupFailure failure = describeStartupFailure(std::current_exception(), path, serverCopy);
    // The server gives a fresh file everything but this device's changes not yet sent.
    if (serverCopy && failure.canStartAfresh()) failure.setUnsentChanges(sync::UnsentChanges::count(path));
    throw failure;
  }
}

// Whether the settings file can be written: its folder (created when missing)
// takes a file, and an existing file is not read-only. A real file tells what
// permission bits do not (read-only mounts, a full disk).
bool settingsFileWritable(const QString& filePath) {
  const QFileInfo info(filePath);
  if (!QDir().mkpath(info.absolutePath())) return false;
  if (info.exists() && !info.isWritable()) return false;
  QTemporaryFile probe(QDir(info.absolutePath()).filePath(QStringLiteral(".write-probe-XXXXXX")));
  return probe.open() && probe.write("1", 1) == 1 && probe.flush();
}

}  // namespace

std::function<void()>& screenshotShortcutAction() {
  static std::function<void()> action;
  return action;
}

namespace {
// How long ago the system started this process (loading its libraries
// included), 0 where that cannot be read.
qint64 processAgeMs() {
#ifdef __linux__
  QFile stat(QStringLiteral("/proc/self/stat"));
  if (!stat.open(QIODevice::ReadOnly)) return 0;
  const QByteArray text = stat.readAll();
  // After the program's name in brackets (which may hold blanks): field 22 is the start in clock ticks.
  const qsizetype close = text.lastIndexOf(')');
  if (close < 0) return 0;
  const QList<QByteArray> fields = text.mid(close + 2).split(' ');
  if (fields.size() < 20) return 0;
  bool ok = false;
  const qint64 ticks = fields[19].toLongLong(&ok);
  const long perSecond = sysconf(_SC_CLK_TCK);
  timespec boot{};
  if (!ok || perSecond <= 0 || clock_gettime(CLOCK_BOOTTIME, &boot) != 0) return 0;
  const qint64 age = qint64(boot.tv_sec) * 1000 + boot.tv_nsec / 1000000 - ticks * 1000 / perSecond;
  return std::clamp<qint64>(age, 0, 10000);
#else
  return 0;
#endif
}
}  // namespace

KugelixApplication::KugelixApplication(int& argc, char** argv) : QApplication(argc, argv) {
  QElapsedTimer now;
  now.start();
  AuthGate::markLaunch(now.msecsSinceReference() - processAgeMs());
  setWindowIcon(appLogoIcon());
}

bool KugelixApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    // Event handlers, queued calls, timers and continuations all arrive here.
    reportEscapedFailure(std::current_exception(), eventOrigin(receiver, event));
    return false;
  }
}

void installErrorHooks() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  gPreviousHandler = qInstallMessageHandler(frameworkMessage);
  gPreviousTerminate = std::set_terminate(terminateHook);
}

AdminCheckSource adminCheckFor(providers::ProviderContainer& providers) {
  AdminCheckSource s;
  if (backend::BackendClient* client = providers.backendClientProvider()) {
    QPointer<backend::BackendClient> c = client;
    s.callHasAdminUser = [c](std::function<void(AdminProbe)> done) {
      if (!c) return done(AdminProbe{AdminProbe::Kind::failed});
      c->rpc(QStringLiteral("has_admin_user"), Json::object(), [done](const backend::BackendResponse& r) {
        if (!r.ok()) {
          done(AdminProbe{r.error->isNetwork() ? AdminProbe::Kind::unreachable : AdminProbe::Kind::failed});
          return;
        }
        const Json j = r.json();
        if (j.is_boolean()) return done(AdminProbe::answer(j.get<bool>()));
        done(AdminProbe{AdminProbe::Kind::otherValue});
      });
    };
  }
  s.localUserCount = [&providers]() -> std::optional<int64_t> {
    return masterDataProviders(providers).usersRepositoryProvider().count();
  };
  return s;
}

AppRuntime::~AppRuntime() { shutdown(); }

void AppRuntime::step(const QString& name, QElapsedTimer& t) {
  steps_.emplace_back(name, t.nsecsElapsed() / 1e6);
  t.restart();
}

std::unique_ptr<AppRuntime> AppRuntime::start(StartupOptions options) {
  std::unique_ptr<AppRuntime> rt(new AppRuntime);
  QElapsedTimer t;
  t.start();
  rt->prefs_ = options.prefs ? options.prefs : PreferenceStore::shared();
  // A settings file that cannot be written (a read-only home) costs the settings
  // of this run, not the run: a copy takes the changes until the program ends.
  if (!settingsFileWritable(rt->prefs_->filePath())) {
    rt->unwritableSettings_ = rt->prefs_->filePath();
    auto copyDir = std::make_unique<QTemporaryDir>();
    if (copyDir->isValid()) {
      const QString copy = copyDir->filePath(QStringLiteral("preferences.json"));
      QFile::copy(rt->unwritableSettings_, copy);  // nothing to copy on a first start
      QFile::setPermissions(copy, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
      rt->prefs_ = std::make_shared<PreferenceStore>(copy);
      if (!options.prefs) {
        rt->sharedBefore_ = PreferenceStore::shared();
        PreferenceStore::setShared(rt->prefs_);
        rt->sharedSet_ = true;
      }
      rt->settingsCopy_ = std::move(copyDir);
    }
  }

  // 2-4: error log, then the two hooks.
  ErrorLog::instance().init(rt->prefs_, QCoreApplication::applicationVersion());
  installErrorHooks();
  rt->step(QStringLiteral("error log"), t);

  // 5: the window, sized, centred and shown before the first screen.
  rt->window_ = std::make_unique<DesktopWindow>(rt->prefs_);
  if (options.showWindow) rt->window_->initDesktopWindow();
  rt->step(QStringLiteral("window"), t);

  // 6: the backend settings and override, fixed for this run.
  sync::SyncConfig::loadRunSettings(*rt->prefs_);
  sync::SyncConfig::setStartupOverride(sync::SyncBackendPreference::load(*rt->prefs_));
  WeatherServiceConfig::loadRunSettings(*rt->prefs_);
  GeocodingServiceConfig::loadRunSettings(*rt->prefs_);

  // 7: the twelve settings controllers.
  StartupSettings settings = StartupSettings::load(rt->prefs_);
  rt->container_ = std::make_unique<providers::ProviderContainer>();
  auto& c = *rt->container_;
  c.overrideThemeModeController(std::move(settings.themeMode));
  c.overrideLocaleController(std::move(settings.locale));
  c.overrideAppThemeController(std::move(settings.appTheme));
  c.overrideUiStyleController(std::move(settings.uiStyle));
  c.overrideChatFontScaleController(std::move(settings.chatFontScale));
  c.overrideAppFontScaleController(std::move(settings.appFontScale));
  c.overrideOcrEngineController(std::move(settings.ocrEngine));
  c.overrideListFiltersController(std::move(settings.listFilters));
  c.overrideGamesSeenController(std::move(settings.gamesSeen));
  c.overrideChatSeenController(std::move(settings.chatSeen));
  c.overrideSelectedTournamentController(std::move(settings.selectedTournament));
  c.overrideTtsVoiceController(std::move(settings.ttsVoice));
  rt->step(QStringLiteral("settings"), t);

  // 8: the hosted backend and the synchroniser of this run.
  if (sync::SyncConfig::isCloudEnabled()) {
    const auto& build = sync::SyncConfig::current();
    backend::BackendConfig config;
    config.url = QUrl(build.supabaseUrl);
    config.publishableKey = build.supabasePublishableKey;
    const QString dataDir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(dataDir);
    rt->client_ = std::make_shared<backend::BackendClient>(
        config, backend::makeDefaultSessionStore(QStringLiteral("Kugelix"),
                                                 QDir(dataDir).filePath(QStringLiteral("session.json"))));
    {
      // The stored session, refreshed when expired; a dead backend only delays
      // this. An answer after the wait gave up touches nothing of it.
      auto done = std::make_shared<bool>(false);
      QEventLoop wait;
      QPointer<QEventLoop> waiting(&wait);
      rt->client_->auth().restoreSession([done, waiting](const auto&, const auto&) {
        *done = true;
        if (waiting) waiting->quit();
      });
      if (!*done) {
        QTimer::singleShot(10000, &wait, &QEventLoop::quit);
        wait.exec();
      }
    }
    c.overrideBackendClient(rt->client_);
    if (sync::SyncConfig::usesPowerSync())
      // This build carries no client of the sync service; the direct path serves instead.
      ErrorLog::instance().record(QStringLiteral("sync service client not available; using direct sync"),
                                  QStringLiteral("sync"));
    rt->db_ = openDatabase(db::AppDatabase::directSync(options.documentsFolder), true);
    if (!options.carryFrom.isEmpty()) rt->carryUnsentChanges(options.carryFrom);
    rt->remote_ = std::make_unique<sync::BackendSyncRemote>(*rt->client_);
    rt->scheduler_ = std::make_unique<sync::QtSyncScheduler>();
    rt->directSync_ = std::make_shared<sync::SupabaseDirectSync>(*rt->db_, *rt->remote_, *rt->scheduler_);
    c.overrideDatabase(rt->db_);
    c.overrideSupabaseDirectSync(rt->directSync_);
    rt->pendingUploads_ = PendingWork::instance().addQueue(
        PendingKind::upload, [sync = std::weak_ptr<sync::SupabaseDirectSync>(rt->directSync_)] {
          const auto s = sync.lock();
          return s ? int(s->status().pending) : 0;
        });
    // A change the server refuses is told to the member at once; the notifier lives as long as the synchroniser.
    QPointer<QWidget> window(rt->window_.get());
    new RefusedChangesNotifier(
        rt->directSync_.get(), *rt->db_, [window]() -> QWidget* { return window.data(); }, rt->directSync_.get());
    // Started from the event loop, under the loading screen's first
    // 600 ms: its realtime socket alone loads the TLS configuration. The
    // window's end (shutdown) cancels a start not yet made.
    std::weak_ptr<sync::SupabaseDirectSync> directSync = rt->directSync_;
    QTimer::singleShot(0, rt->window_.get(), [directSync] {
      if (auto s = directSync.lock()) s->start();
    });
  } else {
    rt->db_ = openDatabase(db::AppDatabase::localOnly(options.documentsFolder), false);
    c.overrideDatabase(rt->db_);
  }
  QObject::connect(&db::DamagedFiles::instance(), &db::DamagedFiles::found, rt->window_.get(),
                   [raw = rt.get()](const QString& path) {
                     if (raw->db_ && QFileInfo(raw->db_->options().path).absoluteFilePath() == path)
                       raw->offerStartAfresh();
                   });
  rt->step(QStringLiteral("database and sync"), t);

  // 9: the root view inside the container.
  if (options.auth) {
    rt->auth_ = options.auth;
    c.overrideAuthService(options.auth);
  } else {
    auth::AuthService* service = c.authService();
    if (!service) throw StateError(QStringLiteral("no_auth_service"));
    rt->auth_ = std::make_shared<AuthServiceGateAuth>(*service);
  }
  // Every avatar shows the photos kept in the backend's storage, from its caches first.
  PlayerPhotoSource::installStandard(PlayerPhotoSource::stored(masterDataProviders(c).playerPhotoStorageProvider()));
  rt->syncStatus_ = c.syncStatusProvider();
  rt->app_ = new KugelixApp(ShellContext{c, *rt->auth_, rt->prefs_, rt->syncStatus_.get()}, adminCheckFor(c));
  rt->window_->setContent(rt->app_);
  // Print Screen and Ctrl+Shift+S: a capture while the screenshot tool is on.
  rt->app_->shortcuts().setScreenshotAction([] {
    if (const auto& capture = screenshotShortcutAction()) capture();
  });
  if (!rt->carriedMessage_.isEmpty()) {
    // Once the first screen stands, so that the notice lies over it.
    QPointer<QWidget> window(rt->window_.get());
    std::weak_ptr<PreferenceStore> prefs = rt->prefs_;
    QTimer::singleShot(0, rt->window_.get(), [window, prefs, message = rt->carriedMessage_] {
      if (auto p = prefs.lock()) showCarriedChangesNotice(window, startupLanguage(p.get()), message);
    });
  }
  if (rt->settingsKeptForThisRunOnly()) {
    ErrorLog::instance().record(
        QStringLiteral("settings kept for this run only: cannot write ") + rt->unwritableSettings_,
        QStringLiteral("startup"));
    // Once the first screen stands, so that the notice lies over it; in the
    // language chosen, also when it was chosen a moment ago.
    QPointer<QWidget> window(rt->window_.get());
    std::weak_ptr<PreferenceStore> prefs = rt->prefs_;
    const QString file = rt->unwritableSettings_;
    QTimer::singleShot(0, rt->window_.get(), [window, prefs, file] {
      if (auto p = prefs.lock()) showSettingsNotSavedNotice(window, startupLanguage(p.get()), file);
    });
  }
  rt->step(QStringLiteral("root view"), t);
  return rt;
}

void AppRuntime::carryUnsentChanges(const QString& setAside) {
  try {
    sync::SyncTrackingSchema::ensureInstalled(*db_);
    const sync::CarriedChanges carried = sync::UnsentChanges::carry(setAside, *db_);
    carriedMessage_ = carriedChangesMessage(carried, setAside, startupLanguage(prefs_.get()));
    ErrorLog::instance().record(QStringLiteral("unsent changes carried from %1: %2 of %3%4")
                                    .arg(setAside)
                                    .arg(carried.carried)
                                    .arg(carried.found)
                                    .arg(carried.readable ? QString() : QStringLiteral(" (outbox unreadable)")),
                                QStringLiteral("database"));
  } catch (...) {
    // The fresh file stays as it is; the file set aside keeps what it holds.
    ErrorLog::instance().record(QStringLiteral("could not carry unsent changes from ") + setAside +
                                    QStringLiteral(": ") + describeFailure(std::current_exception()),
                                QStringLiteral("database"));
    carriedMessage_ = carriedChangesMessage(sync::CarriedChanges{}, setAside, startupLanguage(prefs_.get()));
  }
}

void AppRuntime::offerStartAfresh() {
  if (afreshOffered_ || !db_ || !window_) return;
  afreshOffered_ = true;
  const QString path = db_->options().path;
  ErrorLog::instance().record(QStringLiteral("database damaged while running: ") + path, QStringLiteral("database"));
  StartupFailure failure(StartupFailureKind::databaseDamaged, QStringLiteral("database disk image is malformed"), path,
                         sync::SyncConfig::isCloudEnabled());
  if (failure.serverCopy()) failure.setUnsentChanges(sync::UnsentChanges::count(path));
  const AppLocalizations& l = startupLanguage(prefs_.get());
  auto* d = new AppDialog(window_.get());
  d->setObjectName(QStringLiteral("DatabaseDamagedDialog"));
  d->setDismissible(false);
  d->setTitle(l(texts::failures::damagedTitle));
  d->setMessage(startupFailureMessage(failure, l))->setTextInteractionFlags(Qt::TextSelectableByMouse);
  d->addButton(l(texts::failures::quit), AppDialog::Button::plain);
  d->addButton(l(texts::failures::startAfresh), AppDialog::Button::primary);
  d->openOver(window_.get(), [this](int result) {
    startAfresh_ = result == QDialog::Accepted;
    QCoreApplication::exit(0);
  });
}

void AppRuntime::shutdown() {
  if (shutDown_) return;
  shutDown_ = true;
  pendingUploads_.reset();
  if (directSync_) directSync_->dispose();
  if (window_) {
    window_->setDestroyHook([] {});
    window_.reset();  // the root view first: screens let go of the providers
  }
  PlayerPhotoSource::installStandard(std::nullopt);  // the storage goes with the providers
  container_.reset();
  // The process-wide pieces this run set up are taken back, so that a later
  // run in the same process (a fresh start, the next test) writes nothing
  // into this run's settings.
  if (sharedSet_ && PreferenceStore::shared() == prefs_) PreferenceStore::setShared(sharedBefore_);
  sharedBefore_.reset();
  const QString path = db_ ? db_->options().path : QString();
  if (db_ && db_->isOpen()) db_->close();
  db_.reset();
  // Only once nothing holds the file any more; its bytes stay as they are.
  if (startAfresh_) {
    setAside_ = setDatabaseAside(path, QDateTime::currentDateTime());
    if (setAside_.isEmpty())
      ErrorLog::instance().record(QStringLiteral("could not set the damaged database aside: ") + path,
                                  QStringLiteral("database"));
  }
  ErrorLog::instance().release(prefs_);
}

}  // namespace kx::shell
