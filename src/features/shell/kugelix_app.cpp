/*
 * Builds the root view and keeps language, theme, text size and read-only mode in step with the
 * settings. KugelixApp applies the settings once before it creates any child, then nests the
 * navigator in the sync banner and pushes the gate as first route. Later changes of the observed
 * settings all lead to applyFrame, which reads everything afresh, compares it with what was
 * applied before and updates existing screens only on a difference. The banner runs separately,
 * driven by the stalled provider and its own two flags.
 */
#include "features/shell/kugelix_app.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QLibraryInfo>
#include <QPushButton>
#include <QTranslator>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/db/read_only_guard.h"
#include "core/design/branded_theme.h"
#include "core/settings/app_theme.h"
#include "core/settings/preference_store.h"
#include "core/sync/sync_config.h"
#include "shared/navigation/shortcut_scope.h"
#include "l10n/app_localizations.h"
#include "l10n/texts/shell_texts.h"
#include "shared/navigation/navigator.h"
#include "shared/style/app_style.h"
#include "shared/style/appearance_change.h"
#include "shared/style/theme_scope.h"
#include "shared/widgets/icons.h"
#include "shared/widgets/kit_buttons.h"

namespace kx::shell {

double effectiveTextScale(double systemScale, double fontFactor) {
  // The limit of 1.3 applies to the system's scale alone, before the font factor. A system scale
  // of 2.0 with a factor of 1.2 becomes 1.3 * 1.2 = 1.56.
  double s = std::clamp(systemScale, 0.0, 1.3);
  if (fontFactor != 1.0) s *= fontFactor;
  return s;
}

AppThemeData themeFor(AppAppearance appearance, UiStyle style, bool systemDark) {
  const UiPlatform platform = style == UiStyle::cupertino ? UiPlatform::ios : UiPlatform::material;
  switch (appearance) {
    case AppAppearance::dunkel2: return brandedDarkTheme(platform);
    case AppAppearance::light: return buildAppTheme(Brightness::light, platform);
    case AppAppearance::dark: return buildAppTheme(Brightness::dark, platform);
    // Leaves the switch so that the system's brightness decides below; the other appearances
    // ignore systemDark.
    case AppAppearance::system: break;
  }
  return buildAppTheme(systemDark ? Brightness::dark : Brightness::light, platform);
}

// Keeps at most one of these translators installed. Asking again for the language already in place
// returns true without loading. The QPointer turns null when the application deletes its child
// translator, so a stale pointer is never used.
bool installQtTranslations(const QString& languageCode) {
  static QPointer<QTranslator> installed;
  static QString current;
  if (installed && current == languageCode) return true;
  if (installed) {
    QCoreApplication::removeTranslator(installed);
    delete installed;
  }
  current = languageCode;
  // Qt's own texts (file dialogs, standard buttons) in the program's language.
  auto* t = new QTranslator(QCoreApplication::instance());
  // After a failed load `installed` is null, so the next call tries again even for the same
  // language. Qt's texts then stay untranslated by this function, and the caller carries on.
  if (!t->load(QStringLiteral("qtbase_") + languageCode, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete t;
    return false;
  }
  QCoreApplication::installTranslator(t);
  installed = t;
  return true;
}

// ---- banner ----

GlobalSyncBanner::GlobalSyncBanner(providers::ProviderContainer& providers, std::shared_ptr<PreferenceStore> prefs,
                                   QWidget* child, QWidget* parent)
    : QWidget(parent), providers_(providers), prefs_(std::move(prefs)) {
  auto* col = new QVBoxLayout(this);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(0);
  bar_ = new QWidget(this);
  bar_->setObjectName(QStringLiteral("stalledBanner"));
  bar_->setAutoFillBackground(true);
  auto* row = new QHBoxLayout(bar_);
  row->setContentsMargins(12, 8, 4, 8);
  auto* icon = new QLabel(materialIconText(kit::icons::warning), bar_);
  icon->setFont(materialIconFont(20));
  row->addWidget(icon);
  text_ = new QLabel(bar_);
  text_->setWordWrap(true);
  row->addWidget(text_, 1);
  switchButton_ = kit::makeButton(kit::ButtonKind::text, QString(),
                                  {.parent = bar_, .look = kit::ButtonLook::toolkit, .pointer = false});
  switchButton_->setObjectName(QStringLiteral("switchToDirectButton"));
  row->addWidget(switchButton_);
  auto* close = kit::makeIconButton(kit::icons::close, QString(),
                                    {.parent = bar_, .size = 18, .look = kit::IconButtonLook::text});
  close->setObjectName(QStringLiteral("closeBannerButton"));
  row->addWidget(close);
  col->addWidget(bar_);
  // The stretch gives the child all the height the bar does not need. While the bar is hidden, the
  // child fills the whole widget.
  if (child) col->addWidget(child, 1);
  connect(close, &QToolButton::clicked, this, &GlobalSyncBanner::dismiss);
  connect(switchButton_, &QPushButton::clicked, this, &GlobalSyncBanner::switchToDirect);
  // The provider is requested only when this sync is in use. Otherwise stalled_ stays null, which
  // refresh reads as not stalled.
  if (sync::SyncConfig::usesPowerSync()) {
    stalled_ = providers_.powerSyncStalledProvider();
    connect(stalled_.get(), &providers::Observable::changed, this, &GlobalSyncBanner::refresh);
  }
  // Fills in texts and colours and sets the first visibility; without this call the bar would
  // appear empty together with its parent.
  refresh();
}

// Asks whether the bar itself was hidden, so the answer is also right before the window is shown,
// when isVisible would be false.
bool GlobalSyncBanner::bannerShown() const { return !bar_->isHidden(); }

void GlobalSyncBanner::dismiss() {
  // The flag lives in this object and is not saved, so a new run can show the banner again.
  dismissed_ = true;
  stalled_.reset();  // nothing shows it again in this run
  refresh();
}

void GlobalSyncBanner::switchToDirect() {
  try {
    if (prefs_) sync::SyncBackendPreference::save(*prefs_, sync::SyncBackendKind::supabase);
  } catch (const std::exception&) {
    return;  // stays as it was; the next attempt may succeed
  }
  // Reached only if saving did not throw. The flag changes the text and removes the switch button
  // but does not itself hide the bar, so the note about restarting can be read.
  switched_ = true;
  refresh();
}

void GlobalSyncBanner::refresh() {
  // A provider that has no data yet counts as not stalled, so the bar does not flash up at the
  // start.
  const bool stalled = stalled_ && stalled_->value().data.value_or(false);
  const bool show = sync::SyncConfig::usesPowerSync() && stalled && !dismissed_;
  // German texts stand in while no localization is installed, so the banner can also be built on
  // its own.
  const AppLocalizations& t =
      AppLocalizations::isInstalled() ? AppLocalizations::of() : AppLocalizations::forLanguage(Language::de);
  const AppThemeData& theme = currentAppTheme();
  QPalette p = bar_->palette();
  // A scheme without container colours falls back to its plain error colours; background and
  // foreground are each checked separately.
  const QColor bg = theme.scheme.errorContainer.isValid() ? theme.scheme.errorContainer : theme.scheme.error;
  const QColor fg = theme.scheme.onErrorContainer.isValid() ? theme.scheme.onErrorContainer : theme.scheme.onError;
  p.setColor(QPalette::Window, bg);
  p.setColor(QPalette::WindowText, fg);
  p.setColor(QPalette::ButtonText, fg);
  bar_->setPalette(p);
  text_->setFont(theme.text.bodySmall.toFont(theme.fontFamily));
  text_->setText(switched_ ? t(texts::shell::stalledRestart) : t(texts::shell::stalledText));
  switchButton_->setText(t(texts::shell::stalledSwitch));
  switchButton_->setVisible(!switched_);
  bar_->setVisible(show);
}

// ---- root view ----

KugelixApp::KugelixApp(ShellContext ctx, AdminCheckSource admin, const GateScreens& screens, QWidget* parent)
    : QWidget(parent), ctx_(ctx) {
  setObjectName(QStringLiteral("KugelixApp"));
  // Read before applyFrame applies the first theme, so it reflects the palette found at the start.
  // A window colour of lightness 30 counts as dark, one of 240 as light.
  systemDark_ = QGuiApplication::palette().color(QPalette::Window).lightness() < 128;
  auto* col = new QVBoxLayout(this);
  col->setContentsMargins(0, 0, 0, 0);
  // Must come before the children are built, because they read the current theme and texts in
  // their constructors.
  applyFrame();

  navigator_ = new nav::Navigator;
  navigator_->setObjectName(QStringLiteral("rootNavigator"));
  // The desktop window's quit question and closing message find their host through this root.
  nav::Navigator::setRoot(navigator_);
  navigator_->addObserver(&nav::DialogAutofocusObserver::instance());
  nav::DialogAutofocusObserver::instance().watchAllDialogs();
  banner_ = new GlobalSyncBanner(ctx_.providers, ctx_.prefs, navigator_, this);
  col->addWidget(banner_);
  gate_ = new AuthGate(ctx_, std::move(admin), screens);
  navigator_->push(gate_, QStringLiteral("/"));

  nav::WidgetShortcutEnvironment::install();
  shortcuts_ = new nav::GlobalShortcutFilter(this);
  // Installed on the application object, the filter sees events for all its widgets, not just
  // those below this one.
  qApp->installEventFilter(shortcuts_);

  auto& p = ctx_.providers;
  // These five controllers cover appearance, language and text size. Since applyFrame reads every
  // value itself, it does not matter which of them fired.
  for (SettingsController* c : std::initializer_list<SettingsController*>{
           &p.themeModeControllerProvider(), &p.localeControllerProvider(), &p.appThemeControllerProvider(),
           &p.uiStyleControllerProvider(), &p.appFontScaleControllerProvider()})
    connect(c, &SettingsController::changed, this, &KugelixApp::applyFrame);
  connect(&p.readOnlyModeProvider(), &providers::Observable::changed, this, &KugelixApp::applyFrame);
}

KugelixApp::~KugelixApp() {
  // The root is cleared only if it is still this navigator, so a newer one set in the meantime
  // stays.
  if (nav::Navigator::root() == navigator_) nav::Navigator::setRoot(nullptr);
  qApp->removeEventFilter(shortcuts_);
}

void KugelixApp::applyFrame() {
  auto& p = ctx_.providers;
  // The guard follows the effective role and the organisation's suspension.
  db::setReadOnlyModeActive(p.readOnlyModeProvider().value().data.value_or(false));

  // Any code other than en or fr means German, including an empty one.
  const Language lang = [&] {
    const QString code = p.localeControllerProvider().languageCode();
    return code == QStringLiteral("en") ? Language::en : code == QStringLiteral("fr") ? Language::fr : Language::de;
  }();
  const bool first = lastThemeKey_.isEmpty();
  std::optional<Language> langBefore;
  if (AppLocalizations::isInstalled()) langBefore = AppLocalizations::of().language();
  // With nothing installed, langBefore is empty and differs from every language, so the first run
  // installs one.
  if (langBefore != lang) AppLocalizations::install(AppLocalizations::forLanguage(lang));
  installQtTranslations(lang == Language::en   ? QStringLiteral("en")
                        : lang == Language::fr ? QStringLiteral("fr")
                                               : QStringLiteral("de"));

  const double scaleBefore = textScale_;
  textScale_ = effectiveTextScale(1.0, p.appFontScaleControllerProvider().factor());
  const AppAppearance appearance = p.themeModeControllerProvider().appearance();
  const UiStyle style = p.uiStyleControllerProvider().style();
  // Appearance 2, style 1 and scale 1.15 give "2/1/1.15". The slashes keep the key from ever being
  // empty, which is why an empty lastThemeKey_ marks the first run.
  const QString key = QStringLiteral("%1/%2/%3").arg(int(appearance)).arg(int(style)).arg(textScale_);
  const bool themeChanged = key != lastThemeKey_;
  // Copied before the new theme is applied, since existing screens need both the old and the new
  // values to be converted.
  const AppThemeData themeBefore = currentAppTheme();
  if (themeChanged) {
    lastThemeKey_ = key;
    // Applied at once, without a theme animation.
    applyScaledAppTheme(themeFor(appearance, style, systemDark_), textScale_);
  }
  // Screens built before the change follow it in place.
  if (first || (!themeChanged && langBefore == lang)) return;
  // A change of language alone also gets here, with equal themes and a ratio of 1. A change of
  // read-only mode alone has already returned.
  AppearanceChange change;
  change.themeBefore = themeBefore;
  change.themeAfter = currentAppTheme();
  // Going from 1.0 to 1.2 gives a ratio of 1.2. The test avoids dividing by zero, as the scale may
  // be 0.
  change.textRatio = scaleBefore > 0 ? textScale_ / scaleBefore : 1.0;
  change.languageBefore = langBefore.value_or(lang);
  change.languageAfter = lang;
  applyAppearanceChange(change);
}

}  // namespace kx::shell

#include "moc_kugelix_app.cpp"
