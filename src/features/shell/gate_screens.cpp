#include "features/shell/gate_screens.h"

#include <QLabel>
#include <QVBoxLayout>

#include "l10n/app_localizations.h"
#include "l10n/texts/shell_texts.h"
#include "shared/style/app_style.h"

namespace kx::shell {

namespace {
const Text& titleOf(GateTarget t) {
  using namespace texts::shell;
  switch (t) {
    case GateTarget::login: return placeholderLogin;
    case GateTarget::setup: return placeholderSetup;
    case GateTarget::onboarding: return placeholderOnboarding;
    case GateTarget::roleChooser: return placeholderRoleChooser;
    case GateTarget::homeShell: return placeholderHomeShell;
    case GateTarget::seniorHome: return placeholderSeniorHome;
    case GateTarget::beamerHome: return placeholderBeamerHome;
  }
  return placeholderHomeShell;
}

const AppLocalizations& l10n() {
  return AppLocalizations::isInstalled() ? AppLocalizations::of() : AppLocalizations::forLanguage(Language::de);
}
}  // namespace

QString gateTargetName(GateTarget t) {
  switch (t) {
    case GateTarget::login: return QStringLiteral("LoginScreen");
    case GateTarget::setup: return QStringLiteral("SetupScreen");
    case GateTarget::onboarding: return QStringLiteral("OnboardingScreen");
    case GateTarget::roleChooser: return QStringLiteral("RoleChooserScreen");
    case GateTarget::homeShell: return QStringLiteral("HomeShell");
    case GateTarget::seniorHome: return QStringLiteral("SeniorHomeScreen");
    case GateTarget::beamerHome: return QStringLiteral("BeamerHomeScreen");
  }
  return {};
}

GateScreens& GateScreens::global() {
  static GateScreens registry;
  return registry;
}

void GateScreens::setFactory(GateTarget t, ScreenFactory f) { factories_[size_t(t)] = std::move(f); }
void GateScreens::resetFactory(GateTarget t) { factories_[size_t(t)] = nullptr; }
bool GateScreens::hasFactory(GateTarget t) const { return bool(factories_[size_t(t)]); }

QWidget* GateScreens::create(GateTarget t, const ShellContext& ctx, QWidget* parent) const {
  QWidget* w = nullptr;
  if (const auto& f = factories_[size_t(t)]) w = f(ctx, parent);
  if (!w) w = new PlaceholderScreen(gateTargetName(t), l10n()(titleOf(t)), parent);
  if (w->objectName().isEmpty()) w->setObjectName(gateTargetName(t));
  return w;
}

PlaceholderScreen::PlaceholderScreen(const QString& screenName, const QString& title, QWidget* parent)
    : QWidget(parent), screenName_(screenName) {
  const AppThemeData& theme = currentAppTheme();
  setAutoFillBackground(true);
  auto* col = new QVBoxLayout(this);
  col->setContentsMargins(24, 24, 24, 24);
  col->addStretch(1);
  auto* heading = new QLabel(title, this);
  heading->setObjectName(QStringLiteral("placeholderTitle"));
  heading->setFont(theme.text.headlineSmall.toFont(theme.fontFamily));
  heading->setAlignment(Qt::AlignCenter);
  col->addWidget(heading);
  col->addSpacing(12);
  auto* line = new QLabel(l10n()(texts::shell::placeholderNotAvailable), this);
  line->setObjectName(QStringLiteral("placeholderText"));
  line->setFont(theme.text.bodyMedium.toFont(theme.fontFamily));
  line->setAlignment(Qt::AlignCenter);
  line->setWordWrap(true);
  col->addWidget(line);
  col->addStretch(1);
}

}  // namespace kx::shell
