// The whole application as started by main(), on a fresh database with the
// club's demo data, toured by an administrator and by a plain member: every
// tab of the home shell, every master-data tab, every account-menu entry and
// the choices of its sub-menus. No screen on the way may say it is not
// available, every pushed screen's back button goes back, and each step
// leaves its picture.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QToolButton>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cmath>

#include "account/account_fakes.h"
#include "core/auth/auth_service.h"
#include "core/db/app_database.h"
#include "core/db/tables/players.h"
#include "core/db/tables/users.h"
#include "core/services/demo_data_service.h"
#include "core/settings/appearance_controllers.h"
#include "core/settings/preference_store.h"
#include "core/sync/sync_config.h"
#include "core/util/clock.h"
#include "wiring/account_registration.h"
#include "features/club_challenges/challenge_edit_screen.h"
#include "features/club_challenges/challenge_widgets.h"
#include "features/club_challenges/club_challenges_screen.h"
#include "features/evaluation/evaluation_screen.h"
#include "core/pyramid/ladder_rules.h"
#include "shared/ladder/pyramid_view.h"
#include "wiring/home_registration.h"
#include "features/home/home_shell.h"
#include "features/masterdata/masterdata_screen.h"
#include "features/menus/account_button.h"
#include "shared/widgets/choice_dialog.h"
#include "shared/navigation/screen_host.h"
#include "features/shell/desktop_window.h"
#include "features/shell/kugelix_app.h"
#include "features/shell/startup.h"
#include "l10n/text_tables.h"
#include "shared/style/app_style.h"
#include "shared/style/appearance_change.h"
#include "shared/navigation/navigator.h"
#include "shared/style/palette.h"
#include "shared/widgets/app_dialog.h"
#include "shared/widgets/kugelix_snack_bar.h"
#include "shared/widgets/scroll_aware_fab.h"
#include "shared/widgets/sync_button.h"
#include "shared/widgets/simple_markdown.h"
#include "support/animation_clock.h"
#include "support/event_loop.h"
#include "walkthrough/app_session.h"
#include "support/shown_pixels.h"
#include "support/test_outputs.h"
#include "support/app_start.h"

namespace kx {
namespace {

using test::waitUntil;

struct TourRun {
  int role;
  bool dark;
};

std::string tourName(const ::testing::TestParamInfo<TourRun>& info) {
  return std::string(info.param.role == 1 ? "admin" : "member") + (info.param.dark ? "_dark" : "_light");
}

// Entries that end the session or switch who is signed in.
const QStringList kLeavesTheSession = {QStringLiteral("logout"), QStringLiteral("switch_role"),
                                       QStringLiteral("switch_profile"), QStringLiteral("sync_now")};
// Sub-menus whose choices change settings only (their dialogs are pictured).
const QStringList kSettingsMenus = {QStringLiteral("displaySettings"), QStringLiteral("ttsVoice"),
                                    QStringLiteral("style")};

// The back arrow's glyph, for screens whose button has no name.
const QString kArrowBack = QString::fromUcs4(U"\U0000E5C4");

// Choices that take other entries of their menu away.
const QStringList kHidesEntries = {QStringLiteral("admin_tools")};

// The tour's language: KX_TOUR_LANGUAGE ("en", "fr"), German when unset.
Language tourLanguage() {
  const QString v = qEnvironmentVariable("KX_TOUR_LANGUAGE").trimmed().toLower();
  return v == QLatin1String("en") ? Language::en : v == QLatin1String("fr") ? Language::fr : Language::de;
}

// Texts of the German table that the tour's language writes otherwise.
QSet<QString> germanOnlyTexts(Language lang) {
  QSet<QString> german, theirs;
  for (const TextTable* table : allTextTables())
    for (const Text* t : *table) {
      theirs.insert(t->in(lang));
      if (t->in(Language::de) != t->in(lang) && t->in(Language::de).size() > 3) german.insert(t->in(Language::de));
    }
  return german.subtract(theirs);
}

struct AppTour : ::testing::TestWithParam<TourRun> {
  QTemporaryDir dir;
  const Language lang = tourLanguage();
  const QSet<QString> german = lang == Language::de ? QSet<QString>() : germanOnlyTexts(lang);
  QStringList germanLeft;
  test::FakeAccounts accounts;
  test::LateLookup lookup;
  auth::AuthService service{lookup, &accounts};
  std::shared_ptr<shell::AuthServiceGateAuth> auth = std::make_shared<shell::AuthServiceGateAuth>(service);
  std::unique_ptr<shell::AppRuntime> rt;
  QStringList faults;
  QString where;
  QString memberPlayerId;

  void SetUp() override {
    test::prepareAppStart();  // a backend nobody answers: the local database serves
    auto prefs = std::make_shared<PreferenceStore>(dir.filePath(QStringLiteral("prefs.json")));
    if (lang != Language::de)
      prefs->setString(LocaleController::kKey, lang == Language::en ? QStringLiteral("en") : QStringLiteral("fr"));
    rt = shell::AppRuntime::start({prefs, dir.path(), true, auth});
    rt->window().resize(1280, 800);
    rt->providers().themeModeControllerProvider().setAppearance(GetParam().dark ? AppAppearance::dark
                                                                                : AppAppearance::light);
    auto& db = rt->providers().databaseProvider();
    test::fillDemoClub(db);
    const auto players = db.select(QStringLiteral("SELECT id FROM players ORDER BY last_name LIMIT 1"));
    lookup.db = std::make_unique<auth::DbAuthUserLookup>(db);
    accounts.accounts.push_back(
        {QStringLiteral("uid-tour"), QStringLiteral("mara@club.test"), QStringLiteral("geheim1")});
    db::User u;
    u.id = QStringLiteral("u-tour");
    u.supabaseUserId = QStringLiteral("uid-tour");
    u.username = QStringLiteral("mara");
    u.email = QStringLiteral("mara@club.test");
    u.role = GetParam().role;
    memberPlayerId = db::toText(players.scalar());
    u.playerId = memberPlayerId;
    u.organizationId = db::AppDatabase::kDefaultOrganizationId;
    u.createdAt = u.updatedAt = Clock::instance().nowUtc();
    db.insertRow(u);
    bool signedIn = false;  // as the sign-in screen does
    service.login(u.email, QStringLiteral("geheim1"), [&](auto&&...) { signedIn = true; });
    ASSERT_TRUE(waitUntil([&] { return signedIn; }, 5000));
  }

  void TearDown() override { walk::stopApplication(rt); }

  QWidget* window() { return &rt->window(); }
  home::HomeShell* home() { return qobject_cast<home::HomeShell*>(rt->app().gate().currentWidget()); }

  void settle() { test::settleAnimations(); }

  AppDialog* openDialog() {
    AppDialog* d = AppDialog::current();
    return d && d->isVisible() ? d : nullptr;
  }

  void closeDialogs() { test::closeOpenDialogs(); }

  // What is on screen says it is not there yet.
  void lookForPlaceholders() {
    for (QWidget* w : window()->findChildren<QWidget*>()) {
      if (!w->isVisible()) continue;
      const bool named = w->objectName() == QLatin1String("PlaceholderTitle");
      auto* label = qobject_cast<QLabel*>(w);
      const bool says = label && (label->text().contains(QStringLiteral("nicht verfügbar")) ||
                                  label->text().contains(QStringLiteral("not available")));
      if (named || says) faults << where + QStringLiteral(": placeholder ") + (label ? label->text() : w->objectName());
    }
  }

  // In English or French, a German text of the tables on screen was left untranslated.
  // The rulebook and the systems catalogue are German in every language; a stored
  // message keeps the words it was written in.
  static bool germanByDesign(const QWidget* w) {
    if (w->objectName() == QLatin1String("MessageTitle") || w->objectName() == QLatin1String("MessageBody"))
      return true;
    for (; w; w = w->parentWidget())
      if (w->inherits("kx::guides::RulebookListScreen") || w->inherits("kx::guides::TournamentSystemsScreen"))
        return true;
    return false;
  }
  void lookForGerman(const QString& step) {
    if (german.isEmpty()) return;
    for (QWidget* w : window()->findChildren<QWidget*>()) {
      if (!w->isVisible() || germanByDesign(w)) continue;
      QString text;
      if (auto* l = qobject_cast<QLabel*>(w)) text = l->text();
      if (auto* b = qobject_cast<QAbstractButton*>(w)) text = b->text();
      if (german.contains(text)) germanLeft << step + QStringLiteral(": \"") + text + QLatin1Char('"');
    }
  }

  void shot(const QString& step) {
    settle();
    lookForPlaceholders();
    lookForGerman(step);
    const QString lead = lang == Language::de   ? QStringLiteral("Tour")
                         : lang == Language::en ? QStringLiteral("Tour_en")
                                                : QStringLiteral("Tour_fr");
    kx::testing::saveScreenshot(
        window(),
        QStringLiteral("%1_%2_%3")
            .arg(lead, GetParam().role == 1 ? QStringLiteral("admin") : QStringLiteral("member"), step),
        GetParam().dark);
  }

  nav::Navigator* navigator() { return nav::Navigator::root(); }

  // A pushed screen: its picture, then its back button must take it away.
  void leaveByBack(const QString& step, int depthBefore) {
    shot(step);
    QWidget* top = navigator()->topPage();
    QAbstractButton* back = nullptr;
    for (auto* b : top->findChildren<QAbstractButton*>())
      if (b->isVisible() &&
          (b->objectName().compare(QLatin1String("BackButton"), Qt::CaseInsensitive) == 0 || b->text() == kArrowBack)) {
        back = b;
        break;
      }
    if (!back) {
      faults << where + QStringLiteral(": no back button on ") + top->objectName();
      navigator()->pop();
    } else {
      back->click();
    }
    settle();
    if (navigator()->depth() > depthBefore) {
      faults << where + QStringLiteral(": back stays on ") + top->objectName();
      while (navigator()->depth() > depthBefore && navigator()->pop()) settle();
    }
  }

  // Whatever the last action opened: a dialog or a pushed screen.
  void pictureWhatOpened(const QString& step, int depthBefore) {
    settle();
    if (navigator()->depth() > depthBefore && !openDialog()) return leaveByBack(step, depthBefore);
    if (openDialog()) {
      shot(step);
      closeDialogs();
    }
    while (navigator()->depth() > depthBefore && navigator()->pop()) settle();
  }

  menus::AccountButton* accountButton() {
    for (auto* b : window()->findChildren<menus::AccountButton*>())
      if (b->isVisible()) return b;
    return nullptr;
  }

  // The home shell once the start's dialogs are closed; none when it does not come.
  home::HomeShell* reachHome() { return walk::reachHome(*rt); }
  // Selects one of the shell's tabs and lets it settle; false when the
  // session has no such tab.
  bool openTab(home::HomeShell* shell, home::ShellTab tab) {
    const auto tabs = shell->tabs();
    const auto at = std::find(tabs.begin(), tabs.end(), tab);
    if (at == tabs.end()) return false;
    shell->selectDestination(int(at - tabs.begin()));
    settle();
    closeDialogs();
    return true;
  }
};

TEST_P(AppTour, EveryTabAndMenuEntryShowsItsScreen) {
  auto* shell = reachHome();
  ASSERT_NE(shell, nullptr);

  for (int i = 0; i < int(shell->tabs().size()); ++i) {
    const auto tab = shell->tabs()[size_t(i)];
    where = home::tabScreenName(tab);
    shell->selectDestination(i);
    settle();
    closeDialogs();
    shot(QStringLiteral("Tab_") + where);
    if (tab != home::ShellTab::masterdata) continue;
    auto* md = qobject_cast<masterdata::MasterdataScreen*>(shell->tabScreen(tab));
    ASSERT_NE(md, nullptr);
    for (const auto t : md->tabs()) {
      md->selectTab(t);
      settle();
      where = masterdata::masterdataTabPageName(t);
      shot(QStringLiteral("Masterdata_") + where);
    }
  }

  menus::AccountButton* account = accountButton();
  ASSERT_NE(account, nullptr);
  const int depth = navigator()->depth();
  for (const auto& e : account->menuEntries()) {
    if (e.divider || e.header || !e.enabled || kLeavesTheSession.contains(e.value)) continue;
    where = QStringLiteral("menu ") + e.value;
    account->handleSelection(e.value);
    settle();
    auto* choice = qobject_cast<kx::ChoiceDialog*>(openDialog());
    if (!choice || kSettingsMenus.contains(e.value)) {
      pictureWhatOpened(QStringLiteral("Menu_") + e.value, depth);
      continue;
    }
    shot(QStringLiteral("Menu_") + e.value);
    std::vector<QString> values;
    for (const auto& o : choice->options())
      if (!o.entry.divider && !o.entry.header && o.entry.enabled) values.push_back(o.entry.value);
    // Switches that hide other entries go last.
    std::stable_partition(values.begin(), values.end(), [](const QString& v) { return !kHidesEntries.contains(v); });
    closeDialogs();
    for (const QString& v : values) {
      where = QStringLiteral("menu ") + e.value + QStringLiteral(" / ") + v;
      account->handleSelection(e.value);
      settle();
      auto* again = qobject_cast<kx::ChoiceDialog*>(openDialog());
      if (!again) {
        faults << where + QStringLiteral(": the sub-menu did not open again");
        break;
      }
      if (!again->choose(v)) faults << where + QStringLiteral(": the choice does not react");
      pictureWhatOpened(QStringLiteral("Menu_") + e.value + QStringLiteral("_") + v, depth);
    }
  }
  EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
  germanLeft.removeDuplicates();
  EXPECT_TRUE(germanLeft.isEmpty()) << germanLeft.join(QLatin1Char('\n')).toStdString();
}

// The evaluation tab's ladder is made while its page is still hidden; once
// shown it must still be drawn, fitted and centred at the size it shows in.
TEST_P(AppTour, TheEvaluationTabDrawsTheDemoPyramid) {
  auto* shell = reachHome();
  ASSERT_NE(shell, nullptr);
  ASSERT_TRUE(openTab(shell, home::ShellTab::evaluation));
  auto* screen = qobject_cast<evaluation::EvaluationScreen*>(shell->tabScreen(home::ShellTab::evaluation));
  ASSERT_NE(screen, nullptr);
  screen->selectTab(0);
  settle();
  auto* pyramid = qobject_cast<kx::PyramidView*>(screen->currentView());
  ASSERT_NE(pyramid, nullptr);
  QWidget* area = pyramid->area();
  ASSERT_TRUE(area && area->isVisible());
  ASSERT_GT(area->height(), 300);
  const auto& layout = pyramid->pyramidLayout();
  int cardsShown = 0;
  for (const auto& item : layout.items)
    if (item.participant && pyramid->transform().mapRect(item.rect).intersects(QRectF(area->rect()))) ++cardsShown;
  EXPECT_GT(cardsShown, 0);
  // The smallest zoom as measured from the height shown (a stored one stays within 0.005).
  EXPECT_NEAR(pyramid->fitScale(),
              kx::measureFitScale(area->height(), layout.size.height(), std::nullopt).value_or(0.5), 0.0051);
  if (const auto* mine = layout.find(memberPlayerId)) {
    EXPECT_TRUE(pyramid->centered());
    // Centred as far as the drawing reaches: off the middle only where the
    // drawing then meets the area's edge, or stands whole inside it.
    const QPointF centre = pyramid->transform().map(mine->rect.center());
    const QRectF drawn = pyramid->transform().mapRect(QRectF(QPointF(), layout.size));
    const QRectF shown(area->rect());
    if (std::abs(centre.x() - shown.width() / 2) > 1.0) {
      EXPECT_TRUE(drawn.width() <= shown.width() + 0.5 || std::abs(drawn.left()) < 0.5 ||
                  std::abs(drawn.right() - shown.width()) < 0.5);
    }
    if (std::abs(centre.y() - shown.height() / 2) > 1.0) {
      EXPECT_TRUE(drawn.height() <= shown.height() + 0.5 || std::abs(drawn.top()) < 0.5 ||
                  std::abs(drawn.bottom() - shown.height()) < 0.5);
    }
    EXPECT_GE(drawn.top(), std::min(0.0, shown.height() - drawn.height()) - 0.5) << "an empty band above";
  }
  shot(QStringLiteral("Evaluation_Pyramid"));

  // The projector's ladder from the games tab, whole in the full screen it enters.
  if (GetParam().role == 0) return;  // a player has no scoreboard button
  shell->selectDestination(0);
  settle();
  QAbstractButton* scoreboard = nullptr;
  for (auto* b : window()->findChildren<QAbstractButton*>(QStringLiteral("ScoreboardButton")))
    if (b->isVisible()) scoreboard = b;
  ASSERT_NE(scoreboard, nullptr);
  scoreboard->click();
  settle();
  auto* presentation = navigator()->topPage()->findChild<kx::PyramidView*>();
  ASSERT_NE(presentation, nullptr);
  QWidget* page = presentation->area();
  ASSERT_TRUE(page && page->isVisible());
  const QRect inWindow(page->mapTo(window(), QPoint(0, 0)), page->size());
  EXPECT_TRUE(window()->rect().contains(inWindow));
  for (const auto& item : presentation->pyramidLayout().items)
    EXPECT_TRUE(QRectF(page->rect()).contains(presentation->transform().mapRect(item.rect)))
        << item.row << "/" << item.slot;
  shot(QStringLiteral("Presentation_Pyramid"));
}

// At the starting zoom the ladder's top row stands whole in what is shown of
// the pyramid's area, below its controls, on the games tab and in the
// evaluation, with the member's own card in sight too.
void expectTopRowInSight(AppTour& t, QSize size) {
  t.window()->resize(size);
  auto* shell = t.reachHome();
  ASSERT_NE(shell, nullptr);
  const QString sz = QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
  const auto tabs = shell->tabs();
  for (const auto tab : {home::ShellTab::games, home::ShellTab::evaluation}) {
    const auto at = std::find(tabs.begin(), tabs.end(), tab);
    ASSERT_NE(at, tabs.end());
    shell->selectDestination(int(at - tabs.begin()));
    t.settle();
    t.closeDialogs();
    if (auto* ev = qobject_cast<evaluation::EvaluationScreen*>(shell->tabScreen(tab))) {
      ev->selectTab(0);
      t.settle();
    }
    kx::PyramidView* pyramid = nullptr;
    for (auto* v : shell->tabScreen(tab)->findChildren<kx::PyramidView*>())
      if (v->isVisible()) pyramid = v;
    ASSERT_NE(pyramid, nullptr) << home::tabScreenName(tab).toStdString();
    QWidget* area = pyramid->area();
    ASSERT_TRUE(area && area->isVisible());
    const std::string where = home::tabScreenName(tab).toStdString() + " " + sz.toStdString();
    // What of the area shows in the window: its own rect less what its frames cut.
    const QRect shown = area->visibleRegion().boundingRect();
    ASSERT_FALSE(shown.isEmpty()) << where;
    ASSERT_NE(pyramid->controls(), nullptr);
    const int controlsBottom = pyramid->controls()->mapTo(t.window(), QPoint(0, pyramid->controls()->height())).y();
    int topRow = 0;
    for (const auto& item : pyramid->pyramidLayout().items) {
      const QRectF r = pyramid->transform().mapRect(item.rect);
      if (item.row == 1) {
        ++topRow;
        EXPECT_TRUE(QRectF(shown).adjusted(-0.5, -0.5, 0.5, 0.5).contains(r))
            << where << ": the top row at " << r.top() << " in " << shown.top() << ".." << shown.bottom();
        EXPECT_GE(area->mapTo(t.window(), r.topLeft().toPoint()).y(), controlsBottom)
            << where << ": under the controls";
      }
      if (item.participant && item.participant->participant.playerId == t.memberPlayerId) {
        EXPECT_TRUE(QRectF(shown).adjusted(-0.5, -0.5, 0.5, 0.5).contains(r))
            << where << ": the own card is not in sight";
      }
    }
    EXPECT_EQ(topRow, 1) << where;
    t.shot(QStringLiteral("TopRow_") + home::tabScreenName(tab) + QLatin1Char('_') + sz);
  }
}

TEST_P(AppTour, TheTopRowOfTheLadderShowsAt800x540) { expectTopRowInSight(*this, QSize(800, 540)); }
TEST_P(AppTour, TheTopRowOfTheLadderShowsAt1280x800) { expectTopRowInSight(*this, QSize(1280, 800)); }

// The "+" of a new tournament beside a long tournament title, on the real
// window at 1100 and 1280 px: whole, not cut by the title's overlay or
// covered by a neighbour.
TEST_P(AppTour, TheNewTournamentPillIsWholeBesideALongTitle) {
  if (GetParam().role != 1) GTEST_SKIP() << "members make no tournaments";
  rt->providers().databaseProvider().execute(
      QStringLiteral("UPDATE tournaments SET name = ?"),
      {QStringLiteral("Vereinsmeisterschaft Frühjahr 2026 – Doublette Mixte Hauptrunde")});
  auto* shell = reachHome();
  ASSERT_NE(shell, nullptr);
  // A tab whose bar carries the tournament's title.
  ASSERT_TRUE(openTab(shell, home::ShellTab::evaluation));
  for (QSize size : {QSize(1100, 720), QSize(1280, 800)}) {
    const std::string at = QStringLiteral("%1x%2").arg(size.width()).arg(size.height()).toStdString();
    window()->resize(size);
    settle();
    int pills = 0;
    for (auto* b : window()->findChildren<QToolButton*>()) {
      if (!b->isVisible() || b->toolTip() != QStringLiteral("Neues Turnier")) continue;
      ++pills;
      EXPECT_EQ(b->visibleRegion().boundingRect().size(), b->size()) << at << " the pill is cut";
      EXPECT_GE(b->width(), 52) << at;
      for (QWidget* w = b->parentWidget(); w; w = w->parentWidget()) {
        if (w->mask().isEmpty()) continue;
        const QRect inW(b->mapTo(w, QPoint(0, 0)), b->size());
        EXPECT_EQ(w->mask().intersected(inW), QRegion(inW)) << at << " the mask of " << w->objectName().toStdString();
      }
      // Nothing of another branch lies over it.
      const QRect inWindow(b->mapTo(window(), QPoint(0, 0)), b->size());
      QWidget* top = window()->childAt(inWindow.center());
      EXPECT_TRUE(top && (top == b || b->isAncestorOf(top)))
          << at << " covered by " << (top ? top->metaObject()->className() : "nothing");
    }
    EXPECT_GT(pills, 0) << at;
    kx::testing::saveScreenshot(test::shownPixels(window()), QStringLiteral("Tour_admin_LongTitlePill"),
                                GetParam().dark, size);
  }
}

// Theme, language and text size switched while screens are open: every open
// screen shows the change at once, without a restart. What was built with the
// old theme may keep none of its colours, no text of the tables may stay in
// the old language, and texts of a size of their own grow with the new size.
TEST_P(AppTour, SwitchingThemeLanguageAndTextSizeReachesEveryOpenScreen) {
  auto* shell = reachHome();
  ASSERT_NE(shell, nullptr);
  // Every tab once, so that each has built its screen.
  for (int i = 0; i < int(shell->tabs().size()); ++i) {
    shell->selectDestination(i);
    settle();
    closeDialogs();
  }
  shell->selectDestination(0);
  settle();
  auto& p = rt->providers();
  const AppThemeData before = currentAppTheme();
  // Fonts of their own before the switch.
  std::vector<std::pair<QPointer<QLabel>, int>> sized;
  for (auto* l : window()->findChildren<QLabel*>())
    if (l->isVisible() && l->testAttribute(Qt::WA_SetFont) && l->font().pixelSize() > 0 &&
        l->font().family() != QLatin1String("Material Icons") && !l->text().isEmpty())
      sized.emplace_back(l, l->font().pixelSize());
  ASSERT_FALSE(sized.empty());

  p.themeModeControllerProvider().setAppearance(GetParam().dark ? AppAppearance::light : AppAppearance::dark);
  p.localeControllerProvider().setLocale(QLocale(QLocale::English));
  p.appFontScaleControllerProvider().setSize(AppFontSize::extraLarge);
  settle();
  const AppThemeData after = currentAppTheme();
  ASSERT_NE(after.isDark(), before.isDark());

  // Colours only the old theme has.
  QSet<QRgb> now;
  after.scheme.forEachRole([&](const char*, const QColor& c) { now.insert(c.rgb() & 0xFFFFFF); });
  for (const QColor& c : {after.textColor, after.pageBackground, after.card.color, after.divider})
    now.insert(c.rgb() & 0xFFFFFF);
  QSet<QRgb> stale;
  auto old = [&](const QColor& c) {
    const QRgb k = c.rgb() & 0xFFFFFF;
    if (k != 0xFFFFFF && k != 0 && !now.contains(k)) stale.insert(k);
  };
  before.scheme.forEachRole([&](const char*, const QColor& c) { old(c); });
  for (const QColor& c : {before.textColor, before.pageBackground, before.card.color}) old(c);

  QSet<QString> german;
  for (const TextTable* table : allTextTables())
    for (const Text* t : *table)
      if (t->in(Language::de) != t->in(Language::en) && t->in(Language::de).size() > 3)
        german.insert(t->in(Language::de));

  QStringList faults;
  auto name = [](QWidget* w) {
    return QString::fromLatin1(w->metaObject()->className()) + QLatin1Char('#') + w->objectName();
  };
  static const QRegularExpression hex(QStringLiteral("#(?:[0-9a-fA-F]{2})?([0-9a-fA-F]{6})\\b"));
  auto ownColours = [](const QWidget* w) {
    for (; w; w = w->parentWidget())
      if (w->property(kOwnColoursProperty).toBool()) return true;
    return false;
  };
  for (QWidget* w : window()->findChildren<QWidget*>()) {
    if (!w->isVisible()) continue;
    if (w->testAttribute(Qt::WA_SetPalette) && !ownColours(w))
      for (auto role : {QPalette::WindowText, QPalette::Window, QPalette::Text, QPalette::Base, QPalette::ButtonText})
        if (w->palette().isBrushSet(QPalette::Active, role) &&
            stale.contains(w->palette().color(QPalette::Active, role).rgb() & 0xFFFFFF))
          faults << name(w) + QStringLiteral(": a colour of the old theme in its palette");
    for (auto it = hex.globalMatch(ownColours(w) ? QString() : w->styleSheet()); it.hasNext();)
      if (stale.contains(QColor(QLatin1Char('#') + it.next().captured(1)).rgb() & 0xFFFFFF))
        faults << name(w) + QStringLiteral(": a colour of the old theme in its style sheet");
    QString text;
    if (auto* l = qobject_cast<QLabel*>(w)) text = l->text();
    if (auto* b = qobject_cast<QAbstractButton*>(w)) text = b->text();
    if (german.contains(text)) faults << name(w) + QStringLiteral(": still German \"") + text + QLatin1Char('"');
  }
  int grown = 0, kept = 0;
  for (const auto& [label, px] : sized) {
    if (!label || !label->isVisible()) continue;
    if (label->font().pixelSize() > px) ++grown;
    else ++kept;
  }
  EXPECT_GT(grown, 0);
  EXPECT_EQ(kept, 0) << "texts that kept their size at \"Very large\"";
  faults.removeDuplicates();
  EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
  shot(QStringLiteral("AfterSwitch"));
  p.localeControllerProvider().setLocale(QLocale(QLocale::German));
  p.appFontScaleControllerProvider().setSize(AppFontSize::normal);
  settle();
}

// What sits at the window's edges, at the smallest and a usual size: the
// account menu at the largest text size stays inside the window, the "+"
// beside the tournament selector is whole, the profile's read-only club
// field is as high as a field, and the product name takes the dark theme's colour.
TEST_P(AppTour, TheShellFitsItsWindowAtBothSizes) {
  auto* shell = reachHome();
  ASSERT_NE(shell, nullptr);
  auto& p = rt->providers();
  const bool dark = GetParam().dark;
  const QString who = GetParam().role == 1 ? QStringLiteral("admin") : QStringLiteral("member");
  for (QSize size : {QSize(800, 540), QSize(1280, 800)}) {
    const QString at = QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
    window()->resize(size);
    settle();
    // The "+" of a new tournament, where the member may make one.
    for (auto* b : window()->findChildren<QToolButton*>())
      if (b->isVisible() && b->toolTip() == QStringLiteral("Neues Turnier")) {
        EXPECT_EQ(b->visibleRegion().boundingRect().size(), b->size()) << at.toStdString() << " the pill is cut";
        EXPECT_GE(b->width(), 52) << at.toStdString();
      }
    // The account menu at "Sehr groß".
    p.appFontScaleControllerProvider().setSize(AppFontSize::extraLarge);
    settle();
    auto* account = accountButton();
    ASSERT_NE(account, nullptr);
    QMenu* menu = account->openMenu();
    settle();
    ASSERT_TRUE(menu && menu->isVisible());
    EXPECT_TRUE(window()->geometry().contains(menu->geometry()))
        << at.toStdString() << " menu " << menu->geometry().y() << "+" << menu->geometry().height() << " in window "
        << window()->geometry().y() << "+" << window()->geometry().height();
    kx::testing::saveScreenshot(test::shownArea(window()->frameGeometry(), {window(), menu}),
                                QStringLiteral("Tour_%1_AccountMenuLarge").arg(who), dark,
                                window()->frameGeometry().size());
    menu->close();
    settle();
    p.appFontScaleControllerProvider().setSize(AppFontSize::normal);
    settle();
    // The profile: its club field as high as the name field above it.
    const int depth = navigator()->depth();
    menu = account->openMenu();
    settle();
    for (QAction* a : menu->actions())
      if (a->data().toString() == QLatin1String("profile")) a->trigger();
    settle();
    if (auto* club = window()->findChild<QWidget*>(QStringLiteral("clubField")); club && club->isVisible()) {
      auto* field = club->findChild<QLineEdit*>();
      int usual = 0;
      for (auto* e : navigator()->topPage()->findChildren<QLineEdit*>())
        if (e->isVisible() && !e->isReadOnly()) usual = std::max(usual, e->height());
      ASSERT_NE(field, nullptr);
      EXPECT_GE(field->height(), usual) << at.toStdString() << " the club field is squashed";
      shot(QStringLiteral("Profile_") + at);
    } else {
      ADD_FAILURE() << "no profile with its club field";
    }
    while (navigator()->depth() > depth && navigator()->pop()) settle();
    closeDialogs();
  }
  // The product name follows a switch of the theme.
  p.themeModeControllerProvider().setAppearance(dark ? AppAppearance::light : AppAppearance::dark);
  settle();
  const AppThemeData now = currentAppTheme();
  const QColor expected = now.appBar.foreground.isValid() ? now.appBar.foreground : now.scheme.onSurface;
  int names = 0;
  for (auto* l : window()->findChildren<QLabel*>(QStringLiteral("AppBarTitle")))
    if (l->isVisible()) {
      ++names;
      EXPECT_EQ(l->palette().color(QPalette::WindowText).rgb(), expected.rgb()) << l->text().toStdString();
    }
  EXPECT_GT(names, 0);
  shot(QStringLiteral("ProductNameAfterSwitch"));
  p.themeModeControllerProvider().setAppearance(dark ? AppAppearance::dark : AppAppearance::light);
  settle();
}

// Every club challenge page pushed from the tab (the five sections and, for a
// manager, the catalogue) shows the area's dark page in the real window.
TEST_P(AppTour, TheClubChallengePagesAreDarkInsideTheApplication) {
  window()->resize(800, 540);
  auto* shell = reachHome();
  ASSERT_NE(shell, nullptr);
  ASSERT_TRUE(openTab(shell, home::ShellTab::clubChallenges));
  QWidget* list = shell->tabScreen(home::ShellTab::clubChallenges);
  ASSERT_NE(list, nullptr);
  const QColor page = paletteFor(clubchallenges::kugelixThemeData()).color(QPalette::Window);
  const int depth = navigator()->depth();
  auto expectDark = [&](const QString& what) {
    settle();
    ASSERT_GT(navigator()->depth(), depth) << what.toStdString() << " opened nothing";
    const QImage shown = test::shownPixels(window());
    const QColor c(shown.pixel((QPointF(2, window()->height() / 2) * shown.devicePixelRatio()).toPoint()));
    EXPECT_LT(std::max({std::abs(c.red() - page.red()), std::abs(c.green() - page.green()),
                        std::abs(c.blue() - page.blue())}),
              12)
        << what.toStdString() << ": " << c.name().toStdString();
    kx::testing::saveScreenshot(
        shown,
        QStringLiteral("Tour_%1_ChallengePage_%2")
            .arg(GetParam().role == 1 ? QStringLiteral("admin") : QStringLiteral("member"), what),
        GetParam().dark, window()->size());
    while (navigator()->depth() > depth && navigator()->pop()) settle();
  };
  for (const char* name : {"SectionProgress", "SectionBattle", "SectionBadges", "SectionRanking", "SectionProfile"}) {
    auto* b = list->findChild<QToolButton*>(QLatin1String(name));
    ASSERT_TRUE(b && b->isVisible()) << name;
    b->click();
    expectDark(QLatin1String(name));
  }
  if (GetParam().role != 1) return;
  auto* fab = list->findChild<ScrollAwareFab*>();
  ASSERT_TRUE(fab && fab->isVisible());
  fab->click();
  settle();
  ASSERT_NE(openDialog(), nullptr);
  auto* catalog = openDialog()->findChild<QAbstractButton*>(QStringLiteral("FromCatalogEntry"));
  ASSERT_NE(catalog, nullptr);
  catalog->click();
  expectDark(QStringLiteral("Catalog"));
}

// The app bar's cloud icon answers a tap in the running application: the
// sync it starts ends in a snack bar saying how it went (here no backend
// answers), or one says at once that none could start.
TEST_P(AppTour, TheSyncIconSaysWhatATapDid) {
  auto* shell = reachHome();
  ASSERT_NE(shell, nullptr);
  ASSERT_TRUE(openTab(shell, home::ShellTab::evaluation));
  SupabaseSyncButton* cloud = nullptr;
  for (auto* b : window()->findChildren<SupabaseSyncButton*>())
    if (b->isVisible() && b->face() != SupabaseSyncButton::Face::none) cloud = b;
  ASSERT_NE(cloud, nullptr) << "no sync icon in the bar";
  ASSERT_TRUE(waitUntil([&] { return cloud->isEnabled(); }, 20000)) << "a sync that does not end";
  if (auto* old = KugelixSnackBar::current(window())) old->hide();
  QTest::mouseClick(cloud, Qt::LeftButton);
  const QStringList answers = {QStringLiteral("Synchronisation abgeschlossen."),
                               QStringLiteral("Sync fehlgeschlagen — bitte später erneut versuchen."),
                               QStringLiteral("Sync nicht gestartet — nicht beim Server angemeldet.")};
  EXPECT_TRUE(waitUntil(
      [&] {
        auto* bar = KugelixSnackBar::current(window());
        return bar && bar->isVisible() && answers.contains(bar->message());
      },
      20000))
      << "the tap showed nothing";
  shot(QStringLiteral("SyncIconTapped"));
}

// The club challenge editor as a manager opens it: the challenges tab, "+",
// a blank challenge. Hosted in the running application its page behind the
// cards is the area's dark page, as on the real screen at both sizes, and the
// saved challenge's long description shows on its lines in the detail.
TEST_P(AppTour, TheChallengeEditorAndDetailInsideTheApplication) {
  if (GetParam().role != 1) GTEST_SKIP() << "members make no club challenges";
  auto* shell = reachHome();
  ASSERT_NE(shell, nullptr);
  ASSERT_TRUE(openTab(shell, home::ShellTab::clubChallenges));
  auto* list = qobject_cast<clubchallenges::ClubChallengesScreen*>(shell->tabScreen(home::ShellTab::clubChallenges));
  ASSERT_NE(list, nullptr);
  const int depth = navigator()->depth();
  auto* fab = list->findChild<ScrollAwareFab*>();
  ASSERT_TRUE(fab && fab->isVisible());
  fab->click();
  settle();
  ASSERT_NE(openDialog(), nullptr);
  auto* blank = openDialog()->findChild<QAbstractButton*>(QStringLiteral("BlankChallengeEntry"));
  ASSERT_NE(blank, nullptr);
  blank->click();
  settle();
  clubchallenges::ChallengeEditScreen* editor = nullptr;
  for (auto* e : window()->findChildren<clubchallenges::ChallengeEditScreen*>())
    if (e->isVisible()) editor = e;
  ASSERT_NE(editor, nullptr);
  auto* scroll = editor->titleField()->parentWidget();
  while (scroll && !qobject_cast<QScrollArea*>(scroll)) scroll = scroll->parentWidget();
  ASSERT_NE(scroll, nullptr);
  const QColor page = paletteFor(clubchallenges::kugelixThemeData()).color(QPalette::Window);
  for (QSize size : {QSize(800, 540), QSize(1280, 800)}) {
    const QString sz = QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
    window()->resize(size);
    settle();
    // What the window system shows of the window.
    const QImage shown = test::shownPixels(window());
    const qreal dpr = shown.devicePixelRatio();
    auto pixel = [&](QPoint inWindow) { return QColor(shown.pixel((QPointF(inWindow) * dpr).toPoint())); };
    auto* viewport = static_cast<QScrollArea*>(scroll)->viewport();
    const QPoint origin = viewport->mapTo(window(), QPoint(0, 0));
    // The left edge of the scrolling page, its middle and near its bottom,
    // its top right corner and the band above the first card.
    QWidget* column = editor->titleField();
    while (column->parentWidget() && column->parentWidget() != static_cast<QScrollArea*>(scroll)->widget())
      column = column->parentWidget();
    const QList<QPoint> probes = {origin + QPoint(3, viewport->height() / 2),
                                  origin + QPoint(3, viewport->height() - 6),
                                  QPoint(origin.x() + viewport->width() - 14, origin.y() + 6),
                                  column->mapTo(window(), QPoint(column->width() / 2, 4))};
    for (const QPoint& p : probes) {
      const QColor c = pixel(p);
      EXPECT_LT(std::max({std::abs(c.red() - page.red()), std::abs(c.green() - page.green()),
                          std::abs(c.blue() - page.blue())}),
                12)
          << sz.toStdString() << " at " << p.x() << "," << p.y() << ": " << c.name().toStdString() << " instead of "
          << page.name().toStdString();
    }
    kx::testing::saveScreenshot(shown, QStringLiteral("Tour_admin_ChallengeEditScreen"), GetParam().dark, size);
  }

  // Saved as a draft with a long description, then its detail.
  const QString text = QStringLiteral(
      "Stell dich auf 7 Meter und schieße zehn Kugeln nacheinander auf die Zielkugel. Zähle jeden Treffer, "
      "der die Zielkugel bewegt, und trage danach die Zahl der Treffer ein. Wer zweimal übertritt, beginnt neu.");
  editor->titleField()->setText(QStringLiteral("Schießen auf 7 Meter"));
  editor->descriptionField()->setPlainText(text);
  editor->saveButton()->click();
  settle();
  closeDialogs();
  while (navigator()->depth() > depth && navigator()->pop()) settle();
  auto& db = rt->providers().databaseProvider();
  const QString id = db::toText(db.select(QStringLiteral("SELECT id FROM club_challenges WHERE title = ?"),
                                          {QStringLiteral("Schießen auf 7 Meter")})
                                    .scalar());
  ASSERT_FALSE(id.isEmpty()) << "the challenge was not saved";
  for (QSize size : {QSize(800, 540), QSize(1280, 800)}) {
    window()->resize(size);
    settle();
    list->setStatusFilter(std::nullopt);
    list->rebuildNow();
    settle();
    clubchallenges::ChallengeCard* card = nullptr;
    for (auto* c : list->cards())
      if (c->challengeId() == id) card = c;
    ASSERT_NE(card, nullptr) << "the draft is not in the list";
    QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(24, 12));
    settle();
    ASSERT_GT(navigator()->depth(), depth) << "the card opened nothing";
    {
      const QImage shown = test::shownPixels(window());
      const QColor c(shown.pixel((QPointF(3, size.height() / 2) * shown.devicePixelRatio()).toPoint()));
      EXPECT_LT(std::max({std::abs(c.red() - page.red()), std::abs(c.green() - page.green()),
                          std::abs(c.blue() - page.blue())}),
                12)
          << size.width() << ": the detail's page is " << c.name().toStdString();
    }
    SimpleMarkdown* md = nullptr;
    for (auto* m : navigator()->topPage()->findChildren<SimpleMarkdown*>())
      if (m->isVisible()) md = m;
    ASSERT_NE(md, nullptr);
    auto* label = md->findChild<QLabel*>();
    ASSERT_NE(label, nullptr);
    const QFontMetrics fm(label->font());
    EXPECT_GE(label->height(), 2 * fm.lineSpacing()) << size.width() << ": one clipped line";
    EXPECT_GE(label->height(), label->heightForWidth(label->width())) << size.width();
    EXPECT_GE(md->height(), label->y() + label->height()) << size.width();
    shot(QStringLiteral("ChallengeDetail_%1").arg(size.width()));
    while (navigator()->depth() > depth && navigator()->pop()) settle();
  }
}

INSTANTIATE_TEST_SUITE_P(AdminAndMember, AppTour, ::testing::Values(TourRun{1, false}, TourRun{0, true}), tourName);

}  // namespace
}  // namespace kx
