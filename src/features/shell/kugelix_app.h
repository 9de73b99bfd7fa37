#pragma once
// The root view: turns the loaded settings into the frame (theme, look,
// language, text scale, read-only flag, global keys) and holds the root
// navigator whose first page is the authentication gate. Every page sits
// below the stalled-sync banner.
#include <QPointer>
#include <QWidget>
#include <memory>

#include "core/design/theme_data.h"
#include "core/settings/appearance_controllers.h"
#include "features/shell/auth_gate.h"
#include "features/shell/shell_context.h"
#include "shared/style/theme_scope.h"

class QLabel;
class QPushButton;

namespace kx::nav {
class GlobalShortcutFilter;
class Navigator;
}  // namespace kx::nav

namespace kx::shell {

// The system scale clamped to at most 1.3, times the font factor.
double effectiveTextScale(double systemScale, double fontFactor);
using kx::scaledTheme;
// Loads Qt's own translations ("qtbase_de", ...) for the language; answers
// whether they were found.
bool installQtTranslations(const QString& languageCode);
// The theme the appearance and look give; `systemDark` decides `system`.
AppThemeData themeFor(AppAppearance appearance, UiStyle style, bool systemDark);

// Warns while the sync service stalls and offers the switch to the direct
// synchroniser (effective from the next start).
class GlobalSyncBanner : public QWidget {
  Q_OBJECT
 public:
  GlobalSyncBanner(providers::ProviderContainer& providers, std::shared_ptr<PreferenceStore> prefs, QWidget* child,
                   QWidget* parent = nullptr);
  bool bannerShown() const;
  bool dismissed() const { return dismissed_; }
  bool switched() const { return switched_; }
  void dismiss();
  void switchToDirect();

 private:
  void refresh();

  providers::ProviderContainer& providers_;
  std::shared_ptr<PreferenceStore> prefs_;
  std::shared_ptr<providers::TickingDerived<bool>> stalled_;
  QWidget* bar_;
  QLabel* text_;
  QPushButton* switchButton_;
  bool dismissed_ = false;
  bool switched_ = false;
};

class KugelixApp : public QWidget {
  Q_OBJECT
 public:
  KugelixApp(ShellContext ctx, AdminCheckSource admin, const GateScreens& screens = GateScreens::global(),
             QWidget* parent = nullptr);
  ~KugelixApp() override;

  nav::Navigator& navigator() { return *navigator_; }
  AuthGate& gate() { return *gate_; }
  GlobalSyncBanner& banner() { return *banner_; }
  nav::GlobalShortcutFilter& shortcuts() { return *shortcuts_; }
  double textScale() const { return textScale_; }
  // Re-applies theme, language, text scale and the read-only flag.
  void applyFrame();

 private:
  ShellContext ctx_;
  nav::Navigator* navigator_;
  AuthGate* gate_;
  GlobalSyncBanner* banner_;
  nav::GlobalShortcutFilter* shortcuts_;
  double textScale_ = 1.0;
  bool systemDark_ = false;
  QString lastThemeKey_;
};

}  // namespace kx::shell
