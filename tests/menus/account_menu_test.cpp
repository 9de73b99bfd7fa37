/*
 * Checks the account menu, the dialogs it opens and the administration menu. The first tests feed
 * plain inputs to functions that build entry lists and labels, and compare values, order and
 * German, English or French text. The widget tests run a real AccountButton on a fixture that
 * replaces the global screen host: dialogs are shown without blocking, pushed pages are reduced to
 * their object names, and snack texts are collected. A test signs in, builds the button, calls
 * handleSelection with an entry value, drives the newest dialog and drains events before reading
 * providers, snacks or pushed names. Hooks, registered screens and the theme are global, so tests
 * that change them put them back.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QLayout>
#include <QTest>

#include "core/sync/refused_changes.h"
#include "core/util/clock.h"
#include "features/menus/account_button.h"
#include "features/menus/admin_menu.h"
#include "features/menus/account_menu_model.h"
#include "shared/widgets/choice_dialog.h"
#include "shared/navigation/screen_host.h"
#include "features/menus/settings_dialogs.h"
#include "home/shell_fixture.h"
#include "l10n/app_localizations.h"
#include "shared/style/app_style.h"
#include "shared/style/theme_scope.h"
#include "core/settings/appearance_controllers.h"
#include "core/settings/app_theme.h"
#include "support/test_outputs.h"
#include "support/event_loop.h"

namespace kx::menus {
namespace {

// The LastSyncedLabel cases store the address of what these functions return, so the references
// must stay valid beyond the call.
const AppLocalizations& de() { return AppLocalizations::forLanguage(Language::de); }
const AppLocalizations& en() { return AppLocalizations::forLanguage(Language::en); }
const AppLocalizations& fr() { return AppLocalizations::forLanguage(Language::fr); }

// Drops headers and dividers, so an expected list names just the entries that can be chosen, in
// menu order. Dividers have checks of their own in EntriesByRole.
QStringList values(const std::vector<MenuEntry>& entries) {
  QStringList out;
  for (const auto& e : entries)
    if (!e.divider && !e.header) out << e.value;
  return out;
}

TEST(AccountMenu, EntriesByRole) {
  struct Case {
    // The stored role belongs to the account, the effective role is the one in force for the
    // session. They differ in the cases {0, 6} and {1, 2}.
    int storedRole;
    int effectiveRole;
    bool scoreboard;
    bool syncService;
    bool wards;
    QStringList expected;
  };
  // This block sits between the role-dependent head and the closing entries. Role 5 lacks
  // "roadmap", so its case spells out the whole list instead of using with().
  const QStringList tail{"rules_menu", "roadmap", "welcome", "whats_new", "about"};
  auto with = [&](QStringList head, QStringList end) { return head + tail + end; };
  // Compare neighbouring cases to see which input drives an entry. Stored 1 with effective 2 loses
  // "admin_menu" but keeps "switch_role", so switching back depends on the stored role. "sync_now"
  // appears where syncService is true, "settings" where scoreboard is true, and "switch_profile"
  // in the one case with wards. "style" appears for role 3 alone.
  const std::vector<Case> cases{
      {0, 0, false, false, false, with({"profile", "displaySettings", "ttsVoice"}, {"switch_role", "logout"})},
      {0, 6, false, false, true,
       with({"profile", "switch_profile", "displaySettings", "ttsVoice"}, {"switch_role", "logout"})},
      {1, 1, true, false, false,
       with({"profile", "organization", "settings", "displaySettings", "ttsVoice", "admin_menu"},
            {"switch_role", "logout"})},
      {1, 2, false, true, false,
       with({"profile", "organization", "displaySettings", "ttsVoice", "sync_now"}, {"switch_role", "logout"})},
      {2, 2, false, false, false,
       with({"profile", "organization", "displaySettings", "ttsVoice"}, {"switch_role", "logout"})},
      {3, 3, true, true, false,
       with({"profile", "organization", "settings", "displaySettings", "style", "ttsVoice", "admin_menu", "sync_now"},
            {"switch_role", "logout"})},
      {4, 4, false, false, false, with({"profile", "displaySettings", "ttsVoice"}, {"logout"})},
      // The scoreboard account has no say on the idea board.
      {5, 5, true, false, false,
       QStringList{"profile", "settings", "displaySettings", "ttsVoice", "rules_menu", "welcome", "whats_new", "about",
                   "logout"}},
      {6, 6, false, false, false, with({"profile", "displaySettings", "ttsVoice"}, {"logout"})},
  };
  for (const auto& tc : cases) {
    AccountMenuInputs in;
    in.storedRole = tc.storedRole;
    in.effectiveRole = tc.effectiveRole;
    in.canControlScoreboard = tc.scoreboard;
    in.syncServiceInUse = tc.syncService;
    in.hasWards = tc.wards;
    in.headerLine = QStringLiteral("Mara Sommer (Mara)");
    const auto entries = accountMenuEntries(in, de());
    EXPECT_EQ(values(entries), tc.expected) << "stored " << tc.storedRole << " effective " << tc.effectiveRole;
    // The first entry carries headerLine and is there to be read, not chosen, which is why it must
    // be disabled.
    ASSERT_TRUE(entries.front().header);
    EXPECT_FALSE(entries.front().enabled);
    // No two dividers in a row, none at the end.
    for (size_t i = 1; i < entries.size(); ++i) EXPECT_FALSE(entries[i].divider && entries[i - 1].divider);
    EXPECT_FALSE(entries.back().divider);
  }
}

TEST(AccountMenu, SubtitlesOfDisplayStyleAndSync) {
  AccountMenuInputs in;
  in.storedRole = in.effectiveRole = 3;
  in.syncServiceInUse = true;
  // Timestamps are in microseconds. The LL suffix matters: 10 * 3600 * 1000000 is 36,000,000,000,
  // which does not fit a 32-bit int.
  in.now = Timestamp::utc(10LL * 3600 * 1000000);
  // 125 seconds are 2 minutes and 5 seconds. The label drops the rest, so the subtitle below reads
  // 2 minutes.
  in.lastSynced = in.now.addSeconds(-125);
  in.languageCode = QStringLiteral("fr");
  in.style = UiStyle::cupertino;
  // Keyed by entry value, so the checks do not depend on positions. A missing entry gives an empty
  // string and fails its comparison.
  QHash<QString, QString> sub;
  for (const auto& e : accountMenuEntries(in, de())) sub.insert(e.value, e.subtitle);
  // Appearance and font size keep the defaults of AccountMenuInputs. The language is named in its
  // own language, even though the menu is German.
  EXPECT_EQ(sub.value("displaySettings"), QStringLiteral("System · Normal · Français"));
  EXPECT_EQ(sub.value("style"), QStringLiteral("Cupertino (iOS)"));
  EXPECT_EQ(sub.value("sync_now"), QStringLiteral("Zuletzt synchronisiert: vor 2 Min."));
  // An unknown language code falls back to "Deutsch", here within an otherwise English summary.
  EXPECT_EQ(displaySettingsSummary(en(), AppAppearance::dunkel2, AppFontSize::extraLarge, QStringLiteral("xx")),
            QStringLiteral("Dark 2 · Very large · Deutsch"));
}

TEST(AccountMenu, LastSyncedLabel) {
  const Timestamp now = Timestamp::utc(100LL * 86400 * 1000000);
  struct Case {
    // No value means that there has been no synchronisation yet, which is different from 0 seconds
    // ago.
    std::optional<int64_t> agoSeconds;
    const AppLocalizations* l;
    const char* expected;
  };
  // The cases sit on both sides of each change of unit, and the label rounds down. 59 s is still
  // "just now" and 60 s is 1 minute; 59 * 60 + 59 = 3599 s is 59 minutes; 23 * 3600 + 3599 = 86399
  // s is 23 hours, and one second more is 1 day. One day and several days have different wording
  // in each of the three languages.
  const std::vector<Case> cases{
      {std::nullopt, &de(), "noch nie"},
      {0, &de(), "gerade eben"},
      {59, &de(), "gerade eben"},
      {60, &de(), "vor 1 Min."},
      {59 * 60 + 59, &de(), "vor 59 Min."},
      {61 * 60, &de(), "vor 1 Std."},
      {23 * 3600 + 3599, &de(), "vor 23 Std."},
      {24 * 3600, &de(), "vor 1 Tag"},
      {48 * 3600, &de(), "vor 2 Tagen"},
      {59, &en(), "just now"},
      {5 * 60, &en(), "5 min ago"},
      {3600, &en(), "1 h ago"},
      {24 * 3600, &en(), "1 day ago"},
      {72 * 3600, &en(), "3 days ago"},
      {30, &fr(), "à l’instant"},
      {7200, &fr(), "il y a 2 h"},
      {24 * 3600, &fr(), "il y a 1 jour"},
      {48 * 3600, &fr(), "il y a 2 jours"},
  };
  for (const auto& tc : cases) {
    std::optional<Timestamp> at;
    // The time is handed over as local time while now is UTC, so the label has to compare instants
    // and not clock readings. Otherwise the result would shift with the time zone of the machine.
    if (tc.agoSeconds) at = now.addSeconds(-*tc.agoSeconds).toLocal();
    // In the failure message, -1 stands for the case without a time.
    EXPECT_EQ(lastSyncedLabel(*tc.l, at, now), QString::fromUtf8(tc.expected))
        << (tc.agoSeconds ? *tc.agoSeconds : -1) << " " << tc.l->localeName().toStdString();
  }
}

TEST(AccountMenu, RoleLabelsAndPartnerClub) {
  // The position in the array is the role number. A number outside the known roles, such as 42
  // below, gets the label of role 0.
  const char* names[] = {"Spieler", "Admin", "Turnierleiter", "Superadmin", "Ansehen", "Anzeigetafel", "Senior"};
  for (int r = 0; r < 7; ++r) EXPECT_EQ(roleLabel(de(), r), QString::fromUtf8(names[r]));
  EXPECT_EQ(roleLabel(de(), 42), QStringLiteral("Spieler"));
  EXPECT_EQ(roleLabel(fr(), 5), QStringLiteral("Tableau d'affichage"));
  db::Organization org;
  // Capitals and surrounding spaces do not prevent a match, but the name must match as a whole:
  // the variant with a "2" appended is refused below. Roles 1 and 3 qualify, role 2 does not, and
  // without an organization the answer is false.
  org.name = QStringLiteral("  VELMORA ");
  EXPECT_TRUE(isPartnerClubAdmin(1, org));
  EXPECT_TRUE(isPartnerClubAdmin(3, org));
  EXPECT_FALSE(isPartnerClubAdmin(2, org));
  org.name = QStringLiteral("Velmora 2");
  EXPECT_FALSE(isPartnerClubAdmin(1, org));
  EXPECT_FALSE(isPartnerClubAdmin(1, std::nullopt));
  // With the second argument false, the first one decides: the tools are hidden when it is true
  // and visible when it is false.
  EXPECT_FALSE(adminToolsVisible(true, false));
  EXPECT_TRUE(adminToolsVisible(false, false));
}

TEST(AdminMenu, OptionsByFlags) {
  // The flags are positional. The first adds the "admin_tools" switch at the top, which is why it
  // is absent here and present in the two lists below.
  const auto superadmin = adminMenuEntries({false, true, true, true}, de());
  EXPECT_EQ(values(superadmin), (QStringList{"ocrEngine", "send_message", "event_effects", "diagnostics", "screenshots",
                                             "swiss_sim", "manage_orgs", "server_monitoring"}));
  // With the last three flags off, the list shrinks to the switch and three entries, and the
  // switch is unticked. Turning on the last two flags ticks it.
  const auto partnerOff = adminMenuEntries({true, false, false, false}, de());
  EXPECT_EQ(values(partnerOff), (QStringList{"admin_tools", "ocrEngine", "send_message", "diagnostics"}));
  EXPECT_FALSE(partnerOff.front().checked);
  EXPECT_EQ(partnerOff.front().label, QStringLiteral("Admin-Werkzeuge anzeigen"));
  EXPECT_TRUE(adminMenuEntries({true, false, true, true}, de()).front().checked);
  QStringList effects;
  // Joining value and code into one string lets a single comparison check both the order of the
  // effects and the code belonging to each.
  for (const auto& e : eventEffects()) effects << e.value + QStringLiteral("=") + QString::number(e.code);
  EXPECT_EQ(effects, (QStringList{"draw=11", "fanny=4", "update=1", "awards=12", "ended=9", "summary=13"}));
}

TEST(VoiceDialog, GermanVoicesFilteredOnceAndSorted) {
  // The language part is matched without regard to case, so "DE-at" counts as German. A repeated
  // name keeps its first German voice: "zora" stays with de-DE and its de-AT entry is dropped.
  // "Anna" and "anna" count as different names.
  const std::vector<Voice> all{{"zora", "de-DE"}, {"Anna", "DE-at"}, {"bob", "en-US"},
                               {"anna", "de-CH"}, {"Zora", "fr-FR"}, {"zora", "de-AT"}};
  QStringList got;
  for (const auto& v : germanVoices(all)) got << v.name + QStringLiteral("/") + v.locale;
  EXPECT_EQ(got, (QStringList{"Anna/DE-at", "anna/de-CH", "zora/de-DE"}));
}

// ---- widgets ----

struct MenuWidgetTest : test::ShellFixture {
  // Dialogs delete themselves on closing, so these are guarded pointers that turn null instead of
  // dangling.
  std::vector<QPointer<QDialog>> dialogs;
  QStringList snacks;
  int logouts = 0;
  std::unique_ptr<AccountButton> button;
  // Handed to the context in build(), so a test has to set it before building the button that
  // should use it.
  std::function<QWidget*()> profileScreen;
  QStringList pushed;  // object names of the pushed pages

  void SetUp() override {
    ShellFixture::SetUp();
    auto& host = nav::screenHost();
    // Uses show() rather than a blocking exec(), so the call returns at once and the test can
    // operate the dialog. The result reaches the caller through finished, whichever way the dialog
    // was closed.
    host.showDialog = [this](QWidget*, QDialog* d, std::function<void(int)> done) {
      d->setAttribute(Qt::WA_DeleteOnClose);
      QObject::connect(d, &QDialog::finished, d, [done](int r) {
        if (done) done(r);
      });
      dialogs.emplace_back(d);
      d->show();
    };
    // The page is deleted right after its name is noted, and the callback for its closing is not
    // kept, so code that waits for a page to close does not run here.
    host.pushScreen = [this](QWidget*, QWidget* s, std::function<void()>) {
      pushed << s->objectName();
      delete s;
    };
    host.snack = [this](QWidget*, const QString& m, bool) { snacks << m; };
  }
  // Dialogs that are still open are deleted first, then the button. The host's hooks capture this
  // fixture and must be reset before it is destroyed.
  void TearDown() override {
    for (auto& d : dialogs)
      if (d) delete d.data();
    button.reset();
    nav::resetScreenHost();
  }
  // Replaces an earlier button, so a test may call it again after changing profileScreen. Draining
  // the events lets pending updates reach the button before it is inspected.
  void build() {
    AccountContext ctx;
    ctx.providers = &c;
    ctx.profileScreen = profileScreen;
    ctx.logout = [this] { ++logouts; };
    button = std::make_unique<AccountButton>(ctx);
    button->show();
    test::drainEvents();
  }
  // Gives the most recently shown dialog. The result is null if none was shown, if that dialog has
  // already been deleted, or if it is not of type D.
  template <class D = QDialog>
  D* lastDialog() {
    return dialogs.empty() ? nullptr : qobject_cast<D*>(dialogs.back().data());
  }
};

TEST_F(MenuWidgetTest, RoleLineUnderTheName) {
  signIn(0);
  build();
  EXPECT_EQ(button->nameLabel()->text(), QStringLiteral("Mara"));  // displayed capitalised
  EXPECT_FALSE(button->roleLine()->isVisibleTo(button.get()));     // a player has no role line
  // The button already exists here, so the change of role has to reach it through the providers,
  // hence the wait. The line shows the override 2, not the stored role 1.
  signIn(1);
  c.sessionRoleOverrideProvider().set(2);
  ASSERT_TRUE(test::waitUntil([&] { return button->roleLine()->isVisibleTo(button.get()); }));
  EXPECT_EQ(button->roleLine()->text(), QStringLiteral("Turnierleiter"));
  // Signing out hides the whole button and not just its role line.
  session->setUser(std::nullopt);
  ASSERT_TRUE(test::waitUntil([&] { return !button->isVisible(); }));
}

TEST_F(MenuWidgetTest, HeaderLineNamesTheLinkedPlayer) {
  addPlayer(QStringLiteral("p1"), QStringLiteral("Mara"), QStringLiteral("Sommer"));
  signIn(0);
  build();
  EXPECT_EQ(button->menuEntries().front().label, QStringLiteral("Mara Sommer (Mara)"));
  // No player was added under "nobody", so the header falls back to the bare name. The entries are
  // read again without rebuilding the button.
  signIn(0, QStringLiteral("nobody"));
  EXPECT_EQ(button->menuEntries().front().label, QStringLiteral("Mara"));
  QMenu* menu = button->openMenu();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->actions().last()->text(), QStringLiteral("Abmelden"));
  menu->close();
}

TEST_F(MenuWidgetTest, SignOutOnlyAfterConfirmation) {
  signIn(0);
  build();
  button->handleSelection(QStringLiteral("logout"));
  ASSERT_NE(lastDialog(), nullptr);
  EXPECT_EQ(lastDialog()->windowTitle(), QStringLiteral("Wirklich abmelden?"));
  lastDialog()->reject();  // Escape
  // The closed dialog is deleted through the event loop. Draining here clears it away before the
  // second attempt opens a new one.
  test::drainEvents();
  EXPECT_EQ(logouts, 0);
  button->handleSelection(QStringLiteral("logout"));
  lastDialog()->findChild<QPushButton*>(QStringLiteral("ConfirmButton"))->click();
  test::drainEvents();
  EXPECT_EQ(logouts, 1);
}

TEST_F(MenuWidgetTest, SwitchRoleClearsTheChosenSessionRole) {
  signIn(1);
  c.sessionRoleOverrideProvider().set(2);
  c.sessionRoleChosenProvider().set(true);
  build();
  button->handleSelection(QStringLiteral("switch_role"));
  // Read straight after the selection, with no turn of the event loop: both the override and the
  // mark that a role was chosen must be cleared before handleSelection returns.
  EXPECT_EQ(c.sessionRoleOverrideProvider().get(), std::nullopt);
  EXPECT_FALSE(c.sessionRoleChosenProvider().get());
}

TEST_F(MenuWidgetTest, ChoosingTheCurrentValueWritesNothing) {
  signIn(3);
  build();
  auto& theme = c.themeModeControllerProvider();
  // The spy must exist before the first choice, and it is not reset in between. A count of 1 at
  // the end therefore also proves that choosing the ticked "system" row emitted nothing.
  QSignalSpy changed(&theme, &SettingsController::changed);
  showThemeMenu(button.get(), theme);
  auto* dlg = lastDialog<ChoiceDialog>();
  ASSERT_NE(dlg, nullptr);
  ASSERT_NE(dlg->rowFor(QStringLiteral("system"))->findChild<QLabel*>(QStringLiteral("CheckMark")), nullptr);
  dlg->choose(QStringLiteral("system"));
  test::drainEvents();
  EXPECT_EQ(changed.count(), 0);
  showThemeMenu(button.get(), theme);
  lastDialog<ChoiceDialog>()->choose(QStringLiteral("dark"));
  test::drainEvents();
  EXPECT_EQ(changed.count(), 1);
  EXPECT_EQ(theme.appearance(), AppAppearance::dark);

  // Only "Automatisch" reacts in the text recognition dialog.
  auto& ocr = c.ocrEngineControllerProvider();
  showOcrEngineMenu(button.get(), ocr);
  // A row that cannot be chosen makes choose() return false and leaves the dialog open, so the
  // test has to reject it itself.
  EXPECT_FALSE(lastDialog<ChoiceDialog>()->choose(QStringLiteral("cloud")));
  lastDialog<ChoiceDialog>()->reject();
  test::drainEvents();
  EXPECT_EQ(ocr.pref(), OcrEnginePref::automatic);
}

TEST_F(MenuWidgetTest, DisplayDialogOpensTheLanguageDialogNamedInItsOwnLanguage) {
  signIn(0);
  build();
  auto& locale = c.localeControllerProvider();
  locale.setLocale(QLocale(QStringLiteral("fr")));
  showDisplaySettingsMenu(button.get(), c.themeModeControllerProvider(), c.appFontScaleControllerProvider(), locale);
  auto* display = lastDialog<ChoiceDialog>();
  ASSERT_NE(display, nullptr);
  // Index 2 is the language row, so its place in the list matters here.
  EXPECT_EQ(display->options()[2].entry.subtitle, QStringLiteral("Français"));
  display->choose(QStringLiteral("language"));
  test::drainEvents();
  auto* language = lastDialog<ChoiceDialog>();
  // Choosing the language row leads to a second dialog, so the newest dialog must no longer be the
  // first one.
  ASSERT_NE(language, display);
  language->choose(QStringLiteral("en"));
  test::drainEvents();
  EXPECT_EQ(locale.languageCode(), QStringLiteral("en"));
}

TEST_F(MenuWidgetTest, ProfileEntryPushesTheInstalledProfilePage) {
  signIn(0);
  build();  // without a profile page: the named placeholder
  button->handleSelection(QStringLiteral("profile"));
  profileScreen = [] {
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("RealProfile"));
    return w;
  };
  // The first button took its context while profileScreen was empty. A new one is needed to pick
  // up the page, and the two names in the final check come from the two buttons in that order.
  build();
  button->handleSelection(QStringLiteral("profile"));
  EXPECT_EQ(pushed, (QStringList{"ProfileScreen", "RealProfile"}));
}

TEST_F(MenuWidgetTest, ProfileSwitchSetsTheWardAndSaysSo) {
  addPlayer(QStringLiteral("p1"), QStringLiteral("Mara"), QStringLiteral("Sommer"));
  addPlayer(QStringLiteral("kid"), QStringLiteral("Lina"), QStringLiteral("Berg"));
  signIn(0);
  // Makes "p1" the guardian of "kid". This link is what brings "switch_profile" into the menu.
  addGuardian(QStringLiteral("p1"), QStringLiteral("kid"));
  build();
  EXPECT_TRUE(values(button->menuEntries()).contains(QStringLiteral("switch_profile")));
  button->handleSelection(QStringLiteral("switch_profile"));
  auto* dlg = lastDialog<ChoiceDialog>();
  ASSERT_NE(dlg, nullptr);
  dlg->choose(QStringLiteral("kid"));
  test::drainEvents();
  EXPECT_EQ(c.activePlayerOverrideProvider().get(), QStringLiteral("kid"));
  EXPECT_EQ(snacks, (QStringList{"Profil gewechselt: Lina Berg"}));
  button->handleSelection(QStringLiteral("switch_profile"));
  lastDialog<ChoiceDialog>()->choose(QStringLiteral("kid"));  // already active: nothing
  test::drainEvents();
  EXPECT_EQ(snacks.size(), 1);
}

TEST_F(MenuWidgetTest, ManualSyncThatTimesOutSaysNotConnected) {
  signIn(1);
  std::optional<SyncRefreshResult> answer;
  AccountContext ctx;
  ctx.providers = &c;
  // Reads answer at the moment of the call and reports back at once, so one button can go through
  // three results and the snacks need no event loop. build() is not used because its context has
  // no refreshSync.
  ctx.refreshSync = [&](std::function<void(SyncRefreshResult)> done) { done(*answer); };
  button = std::make_unique<AccountButton>(ctx);
  answer = SyncRefreshResult::timedOut;
  button->handleSelection(QStringLiteral("sync_now"));
  answer = SyncRefreshResult::done;
  button->handleSelection(QStringLiteral("sync_now"));
  // The failed result adds no snack here, which is why two messages are expected for three
  // attempts.
  answer = SyncRefreshResult::failed;
  button->handleSelection(QStringLiteral("sync_now"));
  EXPECT_EQ(snacks, (QStringList{"Nicht verbunden – die Synchronisierung wurde nicht abgeschlossen.",
                                 "Synchronisierung abgeschlossen."}));
}

// A plain member, who has no administrator menu, opens the list of what the
// server refused from his account menu once there is something in it.
TEST_F(MenuWidgetTest, APlainMemberOpensTheRefusedChangesFromHisMenu) {
  signIn(0);
  build();
  // Builds the entries anew on each call, so it sees a refusal recorded after the button was
  // built.
  auto entry = [&]() -> std::optional<MenuEntry> {
    for (const auto& e : button->menuEntries())
      if (e.value == QLatin1String("refused_changes")) return e;
    return std::nullopt;
  };
  EXPECT_FALSE(entry());
  // The raw code and message are stored here, while the dialog has to show a readable German
  // reason, checked below.
  sync::RefusedChanges::record(c.databaseProvider(), QStringLiteral("club_event_signups"), QStringLiteral("r1"),
                               QStringLiteral("upsert"), QStringLiteral("42501"), QStringLiteral("permission denied"));
  const auto e = entry();
  ASSERT_TRUE(e);
  EXPECT_EQ(e->label, QStringLiteral("Vom Server abgelehnte Änderungen"));
  EXPECT_EQ(e->subtitle, QStringLiteral("1 Änderung hat der Server abgelehnt; sie ist nicht gespeichert."));
  if (QMenu* menu = button->openMenu()) {
    test::drainEvents();
    testing::saveScreenshot(menu, QStringLiteral("AccountMenu"), false);
    menu->close();
  }
  // Opened over the window, as in the application, at both sizes, light and dark.
  QWidget window;
  // Changing the parent hides a widget, so the button must be shown again. The window now counts
  // as its owner as well as the unique_ptr, a state that has to end before the window is
  // destroyed.
  button->setParent(&window);
  button->show();
  window.show();
  struct Look {
    QSize size;
    bool dark;
  };
  for (const Look& look : {Look{{800, 540}, false}, Look{{1280, 800}, false}, Look{{800, 540}, true}}) {
    applyAppTheme(buildAppTheme(look.dark ? Brightness::dark : Brightness::light, UiPlatform::material));
    window.resize(look.size);
    test::drainEvents();
    button->handleSelection(QStringLiteral("refused_changes"));
    QWidget* dialog = nullptr;
    // Looks through all widgets for a visible one with this object name, and waits because the
    // dialog may take some turns of the event loop to appear.
    ASSERT_TRUE(test::waitUntil([&] {
      for (QWidget* w : QApplication::allWidgets())
        if (w->objectName() == QLatin1String("RefusedChangesDialog") && w->isVisible()) dialog = w;
      return dialog != nullptr;
    }));
    test::drainEvents();
    EXPECT_EQ(dialog->findChildren<QWidget*>(QStringLiteral("RefusedChange")).size(), 1);
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("RefusedReason"))->text(),
              QStringLiteral("Keine Berechtigung für diese Änderung"));
    testing::saveScreenshot(&window, QStringLiteral("RefusedChangesDialog"), look.dark);
    // Deleted before the next look, so that the search by name cannot find the dialog of the
    // previous round.
    delete dialog;
  }
  applyAppTheme(buildAppTheme(Brightness::light, UiPlatform::material));
  // The window is a local and would delete the button along with its children. Without this line
  // the fixture would delete it a second time.
  button->setParent(nullptr);
}

// At the largest text size on the smallest window the menu closes up its
// lines to stay inside the window: a line that leaves out its second line
// takes no more room than what it still shows.
TEST_F(MenuWidgetTest, AClosedUpMenuLeavesNoRoomForTheLinesItLeftOut) {
  signIn(1);
  build();
  QWidget window;
  button->setParent(&window);
  button->show();
  window.resize(800, 540);
  window.show();
  // The menu is meant to fit itself to the window, so the window has to be on screen before the
  // menu opens.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, kx::test::patientMs()));
  applyScaledAppTheme(buildAppTheme(Brightness::light, UiPlatform::material),
                      appFontSizeFactor(AppFontSize::extraLarge));
  test::drainEvents();
  QMenu* menu = button->openMenu();
  ASSERT_NE(menu, nullptr);
  test::drainEvents();
  QStringList loose;
  int compacted = 0;
  for (const QWidget* row : menu->findChildren<QWidget*>(QStringLiteral("AccountMenuRow"))) {
    // A layout leaves hidden widgets out of its size hint, so this is the height needed by what
    // the row still shows.
    const int need = row->layout()->sizeHint().height();
    // isHidden() is true for a label that was hidden itself, not for one that is merely out of
    // view because its parent is.
    for (const QLabel* l : row->findChildren<QLabel*>()) compacted += l->isHidden();
    // Two pixels of slack are allowed: with a need of 30, a height of 32 passes and 33 is
    // reported.
    if (row->height() > need + 2)
      loose << QStringLiteral("%1: %2 high for %3").arg(row->findChild<QLabel*>()->text()).arg(row->height()).arg(need);
  }
  // Without at least one hidden label the height check would pass without having tested a
  // closed-up row.
  EXPECT_GT(compacted, 0) << "the menu did not close up";
  EXPECT_TRUE(loose.isEmpty()) << loose.join(QLatin1Char('\n')).toStdString();
  testing::saveScreenshot(menu, QStringLiteral("AccountMenu_closedUp"), false);
  menu->close();
  applyAppTheme(buildAppTheme(Brightness::light, UiPlatform::material));
  button->setParent(nullptr);
}

TEST_F(MenuWidgetTest, EventEffectWithoutTournamentOnlyPlays) {
  signIn(1);
  build();
  QStringList played;
  // Calls done at once, so whatever follows the effect runs during the test. The lambda holds a
  // reference to the local list, so the global hooks must be emptied before the test returns.
  adminHooks().playEffect = [&](QWidget*, const QString& v, std::function<void()> done) {
    played << v;
    done();
  };
  showEventEffects(button.get(), c);
  lastDialog<ChoiceDialog>()->choose(QStringLiteral("fanny"));
  test::drainEvents();
  EXPECT_EQ(played, (QStringList{"fanny"}));
  EXPECT_EQ(snacks, (QStringList{"Kein aktives Turnier — nur der Effekt wurde abgespielt."}));
  // Playing the effect must not leave a row in the messages table when there is no tournament.
  EXPECT_EQ(db::toInt(db().select(QStringLiteral("SELECT COUNT(*) FROM messages")).scalar()), 0);
  adminHooks() = {};
}

}  // namespace
}  // namespace kx::menus

namespace kx::menus {
namespace {

TEST_F(MenuWidgetTest, EntriesWhoseScreensAreMissingSayItInTheirTooltip) {
  signIn(3);
  build();
  // Returns a copy taken from a freshly built list, so a later call reflects screens registered in
  // the meantime.
  auto entry = [&](const char* value) {
    for (const auto& e : button->menuEntries())
      if (e.value == QLatin1String(value)) return e;
    return MenuEntry{};
  };
  for (const auto& [value, title] :
       std::vector<std::pair<const char*, const char*>>{{"organization", "Verein"},
                                                        {"roadmap", "Mitbestimmen"},
                                                        {"rules_menu", "Regelwerk"},
                                                        {"welcome", "Willkommensdialog anzeigen"}}) {
    const MenuEntry e = entry(value);
    EXPECT_FALSE(e.enabled) << value;
    EXPECT_EQ(e.tooltip, QString::fromUtf8(title) + QStringLiteral(" ist noch nicht verfügbar")) << value;
  }
  // Calling the handler directly goes past the disabled menu entry, so the handler itself has to
  // refuse as well.
  button->handleSelection(QStringLiteral("organization"));
  EXPECT_TRUE(pushed.isEmpty()) << "no page that only says it is missing";
  // Registering the screen is enough to enable the entry on the existing button. The registry is
  // global and is emptied again below.
  nav::registerScreen(QStringLiteral("OrganizationScreen"), [] {
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("OrganizationScreen"));
    return w;
  });
  EXPECT_TRUE(entry("organization").enabled);
  button->handleSelection(QStringLiteral("organization"));
  EXPECT_EQ(pushed, QStringList{"OrganizationScreen"});
  nav::clearScreens();

  // The voice picker has its entry; style and display have icons of their own.
  const MenuEntry voice = entry("ttsVoice");
  EXPECT_TRUE(voice.enabled);
  EXPECT_EQ(voice.label, QStringLiteral("Sprachausgabe-Stimme"));
  EXPECT_EQ(voice.subtitle, QStringLiteral("Standard (System)"));
  EXPECT_NE(entry("style").icon, entry("displaySettings").icon);
  // Icons are code points in this font. A missing glyph would show as an empty box, so each one is
  // looked up in the font itself.
  QFont icons(QStringLiteral("Material Icons"));
  for (const char* v : {"style", "displaySettings", "ttsVoice"})
    EXPECT_TRUE(QFontMetrics(icons).inFontUcs4(entry(v).icon)) << v;
  button->handleSelection(QStringLiteral("ttsVoice"));
  ASSERT_NE(lastDialog(), nullptr);
  EXPECT_EQ(lastDialog()->objectName(), QStringLiteral("VoiceDialog"));

  // In the administration dialog too.
  button->handleSelection(QStringLiteral("admin_menu"));
  auto* admin = lastDialog<ChoiceDialog>();
  ASSERT_NE(admin, nullptr);
  QWidget* diagnostics = admin->rowFor(QStringLiteral("diagnostics"));
  ASSERT_NE(diagnostics, nullptr);
  EXPECT_EQ(diagnostics->toolTip(), QStringLiteral("Diagnose ist noch nicht verfügbar"));
  // The row exists and explains itself in its tooltip, but cannot be chosen. The "ocrEngine" row
  // is the counterpart, with no tooltip.
  EXPECT_FALSE(admin->choose(QStringLiteral("diagnostics")));
  EXPECT_TRUE(admin->rowFor(QStringLiteral("ocrEngine"))->toolTip().isEmpty());
}

}  // namespace
}  // namespace kx::menus
