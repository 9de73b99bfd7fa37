/*
 * Builds the dependency bundle of the sign-in screens from the shell's context and registers
 * screen factories with the gate. A factory runs when the gate needs its screen and makes a fresh
 * bundle through accountDepsFor, whose callbacks mostly read the providers at the moment they are
 * called. The senior home also gets a data source that holds the streams it reads and turns their
 * changes into refreshes. The container and the auth object are captured by reference, so both
 * have to outlive the screens.
 */
#include "wiring/account_registration.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QStandardPaths>
#include <QFileDialog>
#include <QPointer>
#include <QSaveFile>
#include <map>

#include "core/account/profile_save.h"
#include "core/account/voice_service.h"
#include "core/auth/auth_service.h"
#include "core/auth/password_reset.h"
#include "core/settings/preference_store.h"
#include "core/sync/sync_config.h"
#include "features/auth/login_screen.h"
#include "features/auth/onboarding_screen.h"
#include "features/auth/role_chooser_screen.h"
#include "features/auth/senior_home_screen.h"
#include "features/auth/setup_screen.h"
#include "l10n/app_localizations.h"
#include "l10n/texts/picker_texts.h"
#include "features/masterdata/player_edit_screen.h"
#include "features/menus/settings_dialogs.h"
#include "features/shell/gate_screens.h"
#include "features/shell/kugelix_app.h"
#include "features/shell/startup.h"
#include "shared/navigation/navigator.h"
#include "core/providers/feature_providers.h"
#include "core/providers/masterdata_providers.h"
#include "core/providers/tournament_providers.h"
#include "core/providers/turnier_providers.h"

namespace kx::wiring {

namespace {

// The profile's backend view over the container's client, rebuilt when the client changes.
account::AccountBackend* accountBackendFor(backend::BackendClient* client) {
  // The two statics belong together: current names the client that access was built for. The
  // caller only borrows the view, which stays owned here and is replaced at the next call with
  // another client.
  static backend::BackendClient* current = nullptr;
  static std::unique_ptr<account::BackendAccountAccess> access;
  // The test for an empty access matters when the first client is null: current is null as well,
  // and comparing the clients alone would return no view.
  if (!access || current != client) {
    access = std::make_unique<account::BackendAccountAccess>(client);
    current = client;
  }
  return access.get();
}

}  // namespace

// Services and repositories are looked up once, here, while the lambdas ask their provider anew on
// each call. They refer to the container and the auth object rather than to ctx, so ctx itself
// need not outlive this call.
authui::AccountDeps accountDepsFor(const shell::ShellContext& ctx) {
  auto& c = ctx.providers;
  authui::AccountDeps d;
  d.auth = ctx.auth.service();
  d.unsent = sync::unsentAtSignOut(c.databaseProvider(), c.supabaseDirectSyncProvider());
  d.prefs = ctx.prefs.get();
  d.users = &masterDataProviders(c).usersRepositoryProvider();
  d.players = &masterDataProviders(c).playersRepositoryProvider();
  d.organizations = &masterDataProviders(c).organizationsRepositoryProvider();
  d.invitations = &masterDataProviders(c).invitationsRepositoryProvider();
  d.accountBackend = accountBackendFor(c.backendClientProvider());
  d.cloudEnabled = [] { return sync::SyncConfig::isCloudEnabled(); };
  d.sendPasswordReset = [&c](const QString& email, std::function<void(std::exception_ptr)> done) {
    auth::sendPasswordResetEmail(c.backendClientProvider(), email, std::move(done));
  };
  d.pushPage = [](QWidget* page) {
    if (auto* n = nav::Navigator::root()) n->push(page, page->objectName());
  };
  d.closePage = [](QWidget* page) {
    if (auto* n = nav::Navigator::of(page)) n->pop();
  };
  d.setSessionRoleOverride = [&c](std::optional<int> r) { c.sessionRoleOverrideProvider().set(r); };
  d.setSessionRoleChosen = [&c](bool chosen) { c.sessionRoleChosenProvider().set(chosen); };
  // A provider without a value counts as not read-only; the two feature switches below fall back
  // to off in the same way.
  d.readOnly = [&c] { return c.readOnlyModeProvider().value().valueOr(false); };
  d.administratorCreated = [&auth = ctx.auth] { emit auth.administratorCreated(); };
  d.clubHasAdministrator = [&c](std::function<void(bool)> done) {
    // Without a check, done is called at once, before this callback returns. Otherwise only a
    // probe of the boolean kind holding true reports an administrator; a probe of another kind
    // counts as false.
    const auto check = shell::adminCheckFor(c).callHasAdminUser;
    if (!check) return done(false);
    check([done](shell::AdminProbe probe) { done(probe.kind == shell::AdminProbe::Kind::boolean && probe.value); });
  };
  d.currentPlayerId = [&c] { return c.currentPlayerIdProvider().value().valueOr(std::nullopt); };
  d.eventsFeatureEnabled = [&c] { return featureProviders(c).eventsFeatureEnabledProvider()->value().valueOr(false); };
  d.challengesFeatureEnabled = [&c] {
    return featureProviders(c).challengesFeatureEnabledProvider()->value().valueOr(false);
  };
  d.openUrl = [](const QUrl& url) { QDesktopServices::openUrl(url); };
  d.openPlayerEditor = [&c](const QString& playerId) { masterdata::openOwnPlayerEditor(c, playerId); };
  d.textScale = [&c] { return shell::effectiveTextScale(1.0, c.appFontScaleControllerProvider().factor()); };
  d.saveFile = [](const QString& title, const QString& name, const QByteArray& bytes) -> std::optional<QString> {
    // Over the program's window, starting in the user's documents folder.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString path = QFileDialog::getSaveFileName(QApplication::activeWindow(), title, QDir(folder).filePath(name));
    if (path.isEmpty()) return std::nullopt;
    // QSaveFile writes to a temporary file that replaces the target at commit, so a failed write
    // leaves an existing file as it was. Commit is reached only after every byte was written;
    // cancelling the dialog gives none, a failure throws.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
      throw StateError(QStringLiteral("file_write_failed"));
    return path;
  };
  d.pickImage = []() -> std::optional<QByteArray> {
    const QString imageFilter =
        (AppLocalizations::isInstalled() ? AppLocalizations::of()
                                         : AppLocalizations::forLanguage(Language::de))(texts::pickers::imageFiles);
    const QString path = QFileDialog::getOpenFileName(
        QApplication::activeWindow(), QString(), QStandardPaths::writableLocation(QStandardPaths::PicturesLocation),
        imageFilter + QStringLiteral(" (*.png *.jpg *.jpeg *.webp *.bmp *.gif)"));
    if (path.isEmpty()) return std::nullopt;
    QFile f(path);
    // A file that can't be opened gives the same answer as a cancelled dialog, whereas an empty
    // file gives empty bytes.
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    return f.readAll();
  };
  return d;
}

namespace {

// Wires the page in three steps: a source whose per-tournament reads also subscribe to the stream
// they read, the screen over that source, and last the streams that belong to no single
// tournament.
QWidget* seniorHome(const shell::ShellContext& ctx, QWidget* parent) {
  auto& c = ctx.providers;
  // Per-tournament lists stay held while the page is open, so their updates reach it.
  struct Held {
    std::map<QString, std::shared_ptr<providers::Observable>> lists;
  };
  auto held = std::make_shared<Held>();
  // The source must exist before the screen that takes it, so the subscriptions share a pointer
  // that is filled in after construction. It turns null with the page, and a stream that outlives
  // the page then changes without effect.
  auto screenRef = std::make_shared<QPointer<authui::SeniorHomeScreen>>();
  // Keeps o under its key and connects it once: emplace adds nothing for a key already held, so
  // repeated reads don't pile up connections. The connection's context is o itself, which ends it
  // with the stream.
  auto hold = [held, screenRef](const QString& key, std::shared_ptr<providers::Observable> o) {
    auto [it, added] = held->lists.emplace(key, o);
    if (added)
      QObject::connect(o.get(), &providers::Observable::changed, o.get(), [screenRef] {
        // Queued, the refresh runs from the event loop after the change signal has returned; if
        // the screen is deleted meanwhile, Qt drops the pending call.
        if (*screenRef)
          QMetaObject::invokeMethod(screenRef->data(), &authui::SeniorHomeScreen::refresh, Qt::QueuedConnection);
      });
    return it->second;
  };
  authui::SeniorHomeSource src;
  src.ownRole = [&auth = ctx.auth]() -> std::optional<int64_t> {
    const auto u = auth.currentUser();
    return u ? std::optional<int64_t>(u->role) : std::nullopt;
  };
  src.currentPlayer = [&c]() -> std::optional<db::Player> {
    const auto id = c.currentPlayerIdProvider().value().valueOr(std::nullopt);
    if (!id) return std::nullopt;
    // A current player's id that is not in the loaded list gives none, as does a list without a
    // value.
    for (const auto& p : masterDataProviders(c).playersStreamProvider()->value().valueOr({}))
      if (p.id == *id) return p;
    return std::nullopt;
  };
  src.headerTournaments = [&c] { return tournamentProviders(c).headerTournamentsProvider()->value().valueOr({}); };
  src.playerTournamentIds = [&c] { return tournamentProviders(c).playerTournamentIdsProvider()->value().valueOr({}); };
  src.participants = [&c, hold](const QString& t) {
    auto p = tournamentProviders(c).participantsStreamProvider(t);
    // The prefix keeps the streams of one tournament apart: for t = "7" the keys are p:7, r:7,
    // n:7, c:7 and cn:7. The map's reference also outlasts p, which ends at the return.
    hold(QStringLiteral("p:") + t, p);
    return p->value().valueOr({});
  };
  src.roundMatches = [&c, hold](const QString& t) {
    auto p = turnierProviders(c).turnierRoundMatchesProvider(t);
    hold(QStringLiteral("r:") + t, p);
    return p->value().valueOr({});
  };
  src.teamNames = [&c, hold](const QString& t) {
    auto p = turnierProviders(c).turnierTeamNamesProvider(t);
    hold(QStringLiteral("n:") + t, p);
    return p->value().valueOr({});
  };
  src.championshipMatches = [&c, hold](const QString& t) {
    auto p = tournamentProviders(c).championshipMatchesProvider(t);
    hold(QStringLiteral("c:") + t, p);
    return p->value().valueOr({});
  };
  src.championshipNames = [&c, hold](const QString& t) {
    auto p = tournamentProviders(c).championshipPlayerNamesProvider(t);
    hold(QStringLiteral("cn:") + t, p);
    return p->value().valueOr({});
  };
  auto* screen = new authui::SeniorHomeScreen(accountDepsFor(ctx), src, parent);
  *screenRef = screen;
  // These three are read above without hold, so they are subscribed here. Their address serves as
  // the key: it is digits only and can't meet a prefixed key, and it stays unique while the map
  // keeps the objects alive.
  for (std::shared_ptr<providers::Observable> o :
       {std::shared_ptr<providers::Observable>(tournamentProviders(c).headerTournamentsProvider()),
        std::shared_ptr<providers::Observable>(masterDataProviders(c).playersStreamProvider()),
        std::shared_ptr<providers::Observable>(tournamentProviders(c).playerTournamentIdsProvider())})
    hold(QString::number(quintptr(o.get())), o);
  // The holder lives as long as the page.
  QObject::connect(screen, &QObject::destroyed, [held] { held->lists.clear(); });
  return screen;
}

}  // namespace

// Registering makes no screen. Each factory builds its dependencies when it runs, so they carry
// the container's client of that moment.
void registerAccountScreens(shell::GateScreens& screens) {
  using shell::GateTarget;
  screens.setFactory(GateTarget::login, [](const shell::ShellContext& ctx, QWidget* parent) -> QWidget* {
    return new authui::LoginScreen(accountDepsFor(ctx), parent);
  });
  screens.setFactory(GateTarget::setup, [](const shell::ShellContext& ctx, QWidget* parent) -> QWidget* {
    return new authui::SetupScreen(accountDepsFor(ctx), parent);
  });
  screens.setFactory(GateTarget::onboarding, [](const shell::ShellContext& ctx, QWidget* parent) -> QWidget* {
    return new authui::OnboardingScreen(accountDepsFor(ctx), 400, parent);
  });
  screens.setFactory(GateTarget::roleChooser, [](const shell::ShellContext& ctx, QWidget* parent) -> QWidget* {
    return new authui::RoleChooserScreen(accountDepsFor(ctx), {}, parent);
  });
  screens.setFactory(GateTarget::seniorHome, &seniorHome);
}

namespace {

// The voice picker's view of the account voice service; closing the picker
// releases the service.
class PickerVoices : public menus::VoiceService {
 public:
  // Takes over the service, which must not be null: the destructor calls dispose on it without a
  // test.
  explicit PickerVoices(std::unique_ptr<account::VoiceService> service) : service_(std::move(service)) {}
  ~PickerVoices() override { service_->dispose(); }
  std::vector<menus::Voice> voices() override {
    std::vector<menus::Voice> out;
    for (const auto& v : service_->germanVoices()) out.push_back(menus::Voice{v.name, v.locale});
    return out;
  }
  void speak(const QString& text, const std::optional<menus::Voice>& voice) override {
    // previewVoice takes the locale before the name, the reverse of the order in menus::Voice.
    // Without a choice both are passed as none.
    if (voice) service_->previewVoice(voice->locale, voice->name, text);
    else service_->previewVoice(std::nullopt, std::nullopt, text);
  }
  void stop() override { service_->stopSpeaking(); }

 private:
  std::unique_ptr<account::VoiceService> service_;
};

}  // namespace

std::unique_ptr<menus::VoiceService> voicePickerService(std::unique_ptr<account::VoiceService> service) {
  return std::make_unique<PickerVoices>(std::move(service));
}

void registerAccountScreens() {
  registerAccountScreens(shell::GateScreens::global());
  // The system's speech engine is made only when the voice picker opens.
  menus::setVoiceServiceFactory([] { return voicePickerService(std::make_unique<account::VoiceService>()); });
}

}  // namespace kx::wiring
