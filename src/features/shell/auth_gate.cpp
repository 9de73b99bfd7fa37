/*
 * Decides which start screen the application shows and swaps it when the decision changes.
 * rebuild() gathers the sign-in state, session role, permissions, administrator check and minimum
 * delay, asks chooseGateScreen() and has build() create a widget only for a new answer. Role and
 * permission changes are gathered by scheduleRebuild() into one later rebuild, while sign-in
 * changes rebuild at once. Each administrator check has a number in checkRun_, so that a late
 * answer to an earlier check is dropped.
 */
#include "features/shell/auth_gate.h"

#include <QElapsedTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>

#include "core/sync/sync_config.h"
#include "features/shell/gate_views.h"
#include "shared/navigation/cross_fade_switcher.h"

namespace kx::shell {

namespace {
// Launch time in milliseconds on QElapsedTimer's reference clock. It has to be set before the gate
// is constructed, and the first gate uses it up; a later one waits the full delay.
std::optional<qint64> launchedAt;
}  // namespace

void AuthGate::markLaunch(qint64 msecsSinceReference) { launchedAt = msecsSinceReference; }

AuthGate::AuthGate(ShellContext ctx, AdminCheckSource admin, const GateScreens& screens, QWidget* parent)
    : QWidget(parent), ctx_(ctx), source_(std::move(admin)), screens_(screens) {
  setObjectName(QStringLiteral("AuthGate"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  switcher_ = new nav::CrossFadeSwitcher(this);
  layout->addWidget(switcher_);

  // The connections come before restoreSession(), so that a change it reports immediately is not
  // missed.
  connect(&ctx_.auth, &GateAuth::changed, this, &AuthGate::onAuthChanged);
  connect(&ctx_.auth, &GateAuth::administratorCreated, this, [this] {
    // The check at start no longer holds: signing out now leads to login.
    ++checkRun_;
    // With the number raised, the answer of a check still under way no longer matches and cannot
    // overwrite this yes.
    admin_ = AdminState::yes;
    scheduleRebuild();
  });
  connect(&ctx_.providers.sessionRoleChosenProvider(), &providers::Observable::changed, this,
          &AuthGate::scheduleRebuild);
  connect(&ctx_.providers.sessionRoleOverrideProvider(), &providers::Observable::changed, this,
          &AuthGate::scheduleRebuild);
  connect(&ctx_.providers.permissionsProvider(), &providers::Observable::changed, this, &AuthGate::scheduleRebuild);

  ctx_.auth.restoreSession();
  startAdminCheck();
  int wait = kMinDelayMs;
  if (launchedAt) {
    QElapsedTimer now;
    now.start();
    // Time already spent since launch counts towards the delay. After 300 ms, kMinDelayMs - 300
    // remain; after more than kMinDelayMs nothing does, and a launch time ahead of the clock
    // cannot stretch the wait beyond kMinDelayMs.
    wait = int(std::clamp<qint64>(kMinDelayMs - (now.msecsSinceReference() - *launchedAt), 0, kMinDelayMs));
    launchedAt.reset();
  }
  QTimer::singleShot(wait, this, [this] {
    minDelayElapsed_ = true;
    rebuild();
  });
  rebuild();
}

AuthGate::~AuthGate() = default;

QWidget* AuthGate::currentWidget() const { return switcher_->screen(); }

void AuthGate::startAdminCheck() {
  admin_ = AdminState::pending;
  const int run = ++checkRun_;
  std::weak_ptr<bool> alive = alive_;
  auto finish = [this, alive, run](AdminProbe probe) {
    // The answer may arrive after the gate is gone, so alive is tested first; checkRun_ is a
    // member and must not be read before that.
    if (alive.expired() || run != checkRun_) return;
    std::optional<int64_t> count;
    // The local user count is asked only when the probe brought no yes or no. If it is missing or
    // throws, count stays empty and resolveAdminCheck() decides without it.
    if (probe.kind != AdminProbe::Kind::boolean && source_.localUserCount) {
      try {
        count = source_.localUserCount();
      } catch (...) {
        count.reset();
      }
    }
    admin_ = resolveAdminCheck(probe, count);
    scheduleRebuild();
  };
  // Having nothing to ask is treated like a failed call, so the local count gets its turn here
  // too.
  if (!source_.callHasAdminUser) {
    finish(AdminProbe{AdminProbe::Kind::failed});
    return;
  }
  try {
    source_.callHasAdminUser(finish);
  } catch (...) {
    finish(AdminProbe{AdminProbe::Kind::failed});
  }
}

void AuthGate::retryAdminCheck() {
  startAdminCheck();
  // Rebuilds directly, so the gate reacts to the pending state without waiting for the answer.
  rebuild();
}

void AuthGate::onAuthChanged() {
  // Gone user: the next sign-in asks for the session role again.
  if (!ctx_.auth.currentUser()) {
    ctx_.providers.sessionRoleOverrideProvider().set(std::nullopt);
    ctx_.providers.sessionRoleChosenProvider().set(false);
  }
  // Runs after the role choice is cleared, so a signed-out state is not judged with the previous
  // user's role.
  rebuild();
}

void AuthGate::scheduleRebuild() {
  if (rebuildQueued_) return;
  rebuildQueued_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        // Cleared before rebuild(), so that a change raised during it can queue another one.
        rebuildQueued_ = false;
        rebuild();
      },
      Qt::QueuedConnection);
}

void AuthGate::rebuild() {
  GateInputs in;
  in.cloudEnabled = sync::SyncConfig::isCloudEnabled();
  in.minDelayElapsed = minDelayElapsed_;
  in.authInitialized = ctx_.auth.isInitialized();
  in.user = ctx_.auth.currentUser();
  in.hasSession = ctx_.auth.hasSession();
  in.admin = admin_;
  in.sessionRoleChosen = ctx_.providers.sessionRoleChosenProvider().get();
  if (in.user) {
    // The permissions follow the user on the event loop; until they caught up
    // the chosen session role stands in, as it is what they will hold.
    const auto& perms = ctx_.providers.permissionsProvider().value();
    const auto override = ctx_.providers.sessionRoleOverrideProvider().get();
    // Permissions count only if they belong to this user and agree with a chosen session role.
    // With role 1 stored and 2 chosen, permissions still saying 1 are passed over and 2 is used.
    if (perms.data && perms.data->user() && perms.data->user()->id == in.user->id &&
        (!override || perms.data->user()->role == *override))
      in.effectiveRole = perms.data->user()->role;
    else in.effectiveRole = override ? int64_t(*override) : in.user->role;
  }
  const GateScreen next = chooseGateScreen(in);
  // Keeps the widget, and whatever the user has entered in it, when the decision is the same.
  // hasScreen_ lets the first decision through even if it equals the initial current_.
  if (hasScreen_ && next == current_) return;
  hasScreen_ = true;
  current_ = next;
  switcher_->setScreen([this, next] { return build(next); });
  emit screenChanged(next);
}

QWidget* AuthGate::build(GateScreen s) {
  switch (s) {
    case GateScreen::configMissing: return new CloudConfigMissingScreen(sync::SyncConfig::missingKeys());
    case GateScreen::loading: return new LoadingScreen;
    case GateScreen::syncing: return new SyncingScreen(ctx_.auth, ctx_.syncStatus);
    case GateScreen::unreachable: return new BackendUnreachableScreen([this] { retryAdminCheck(); });
    case GateScreen::login: return screens_.create(GateTarget::login, ctx_);
    case GateScreen::setup: return screens_.create(GateTarget::setup, ctx_);
    case GateScreen::onboarding: return screens_.create(GateTarget::onboarding, ctx_);
    case GateScreen::beamerHome: return screens_.create(GateTarget::beamerHome, ctx_);
    case GateScreen::seniorHome: return screens_.create(GateTarget::seniorHome, ctx_);
    case GateScreen::roleChooser: return screens_.create(GateTarget::roleChooser, ctx_);
    case GateScreen::homeShell: return screens_.create(GateTarget::homeShell, ctx_);
  }
  // Reached only by a value outside the enumeration. A new GateScreen needs its own case above, or
  // it ends here as a loading screen.
  return new LoadingScreen;
}

}  // namespace kx::shell

#include "moc_auth_gate.cpp"
