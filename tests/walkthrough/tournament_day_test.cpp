// A club's tournament day in the whole application as main() starts it, under
// a real X display with a window manager: the tournament title's "new" menu
// beside a long title, a Swiss day entered by pointer and keyboard as a
// director does it with the cards kept still under the pointer, through its
// ceremony and summary to its prints and the finish, a supermêlée, the new
// player form under the wheel and saved empty, and the ways to the
// mini-tournament wizard. Clicks go
// to the widget the window system finds at the point (masks and overlays
// count); keys go to the focused widget. Each step leaves its picture.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLocale>
#include <QComboBox>
#include <QTabBar>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QPointer>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "account/account_fakes.h"
#include "core/auth/auth_service.h"
#include "core/db/app_database.h"
#include "core/db/tables/tournament_round_matches.h"
#include "core/db/tables/tournaments.h"
#include "core/db/tables/users.h"
#include "core/diagnostics/error_log.h"
#include "core/providers/tournament_providers.h"
#include "core/providers/turnier_providers.h"
#include "core/repositories/turnier_repository.h"
#include "core/services/demo_data_service.h"
#include "core/settings/appearance_controllers.h"
#include "core/settings/preference_store.h"
#include "core/sync/sync_config.h"
#include "core/util/clock.h"
#include "wiring/account_registration.h"
#include "wiring/home_registration.h"
#include "features/home/home_shell.h"
#include "features/masterdata/masterdata_screen.h"
#include "features/menus/account_button.h"
#include "features/masterdata/player_edit_screen.h"
#include "features/shell/desktop_window.h"
#include "features/shell/kugelix_app.h"
#include "features/shell/startup.h"
#include "features/turnier_run/round_matches_view.h"
#include "features/turnier_run/round_result_dialog.h"
#include "features/turnier_run/turnier_view.h"
#include "pdf/pdf_support.h"
#include "shared/pdf/pdf_saver.h"
#include "shared/navigation/navigator.h"
#include "shared/navigation/screen_host.h"
#include "shared/style/app_style.h"
#include "shared/widgets/app_dialog.h"
#include "shared/widgets/match_tile.h"
#include "support/animation_clock.h"
#include "support/event_loop.h"
#include "walkthrough/app_session.h"
#include "support/test_outputs.h"
#include "support/app_start.h"
#include "support/shown_pixels.h"

namespace kx {
namespace {

using test::waitUntil;

std::string daySizeName(const ::testing::TestParamInfo<QSize>& info) {
  return std::to_string(info.param.width()) + "x" + std::to_string(info.param.height());
}

const QString kLongTitle = QStringLiteral("Frühjahrsturnier der Boulefreunde Musterstadt 2026 – Supermêlée");

struct TournamentDay : ::testing::TestWithParam<QSize> {
  QTemporaryDir dir;
  test::FakeAccounts accounts;
  struct Lookup : auth::AuthUserLookup {
    std::unique_ptr<auth::DbAuthUserLookup> db;
    std::optional<db::User> findBySupabaseUserId(const QString& id) override {
      return db ? db->findBySupabaseUserId(id) : std::nullopt;
    }
    std::optional<db::User> findByLogin(const QString& l) override { return db ? db->findByLogin(l) : std::nullopt; }
    std::optional<db::User> findById(const QString& id) override { return db ? db->findById(id) : std::nullopt; }
  } lookup;
  auth::AuthService service{lookup, &accounts};
  std::shared_ptr<shell::AuthServiceGateAuth> auth = std::make_shared<shell::AuthServiceGateAuth>(service);
  std::unique_ptr<shell::AppRuntime> rt;
  const QString org = db::AppDatabase::kDefaultOrganizationId;
  const QString tid = QStringLiteral("day-t1");

  void SetUp() override {
    test::prepareAppStart();  // a backend nobody answers: the local database serves
    auto prefs = std::make_shared<PreferenceStore>(dir.filePath(QStringLiteral("prefs.json")));
    rt = shell::AppRuntime::start({prefs, dir.path(), true, auth});
    rt->window().resize(GetParam());
    rt->providers().themeModeControllerProvider().setAppearance(AppAppearance::light);
    auto& db = rt->providers().databaseProvider();
    DemoDataService(db).generate(org);
    lookup.db = std::make_unique<auth::DbAuthUserLookup>(db);
    accounts.accounts.push_back(
        {QStringLiteral("uid-day"), QStringLiteral("mara@club.test"), QStringLiteral("geheim1")});
    db::User u;
    u.id = QStringLiteral("u-day");
    u.supabaseUserId = QStringLiteral("uid-day");
    u.username = QStringLiteral("mara");
    u.email = QStringLiteral("mara@club.test");
    u.role = 1;
    u.playerId = db::toText(db.select(QStringLiteral("SELECT id FROM players ORDER BY last_name LIMIT 1")).scalar());
    u.organizationId = org;
    u.createdAt = u.updatedAt = Clock::instance().nowUtc();
    db.insertRow(u);
    bool signedIn = false;
    service.login(u.email, QStringLiteral("geheim1"), [&](auto&&...) { signedIn = true; });
    ASSERT_TRUE(waitUntil([&] { return signedIn; }, 5000));
  }

  void TearDown() override { walk::stopApplication(rt); }

  QWidget* window() { return &rt->window(); }
  providers::ProviderContainer& c() { return rt->providers(); }
  db::AppDatabase& db() { return c().databaseProvider(); }
  TurnierRepository& turniers() { return providers::turnierProviders(c()).turnierRepositoryProvider(); }

  void settle() { test::settleAnimations(); }
  AppDialog* openDialog() {
    AppDialog* d = AppDialog::current();
    return d && d->isVisible() ? d : nullptr;
  }
  void closeDialogs() { test::closeOpenDialogs(); }
  void shot(const QString& step) {
    settle();
    kx::testing::saveScreenshot(window(), QStringLiteral("TournamentDay_") + step, false);
  }

  // A Swiss of `teams` single players (or a supermêlée doublette of that many
  // players), running with round 1 drawn, selected.
  void addRunningSwiss(const QString& name, int teams, int rounds, bool drawn = true, bool supermelee = false,
                       int64_t system = db::TournamentSystem::swiss) {
    db::TournamentsCompanion t;
    t.id = tid;
    t.organizationId = org;
    t.name = name;
    t.startDate = Clock::instance().nowUtc();
    t.status = int64_t(1);
    t.type = int64_t(4);
    t.tournamentSystem = std::optional<int64_t>(system);
    t.variant = std::optional<int64_t>(supermelee ? 1 : 0);
    t.teamSize = std::optional<int64_t>(supermelee ? 2 : 1);
    t.rounds = std::optional<int64_t>(rounds);
    t.manualPairing = std::optional<bool>(false);
    t.createdAt = t.updatedAt = Clock::instance().nowUtc();
    db().insert(t);
    const auto players = db().select(QStringLiteral("SELECT id, last_name FROM players WHERE active = 1 "
                                                    "ORDER BY last_name LIMIT ?"),
                                     {teams});
    ASSERT_EQ(int(players.size()), teams);
    if (supermelee) {
      QStringList ids;
      for (size_t i = 0; i < players.size(); ++i) ids << players[i].textValue(QStringLiteral("id"));
      turniers().registerPlayers(org, ids, tid);
    } else {
      std::vector<TeamDraft> drafts;
      for (size_t i = 0; i < players.size(); ++i) {
        TeamDraft d;
        d.name = players[i].textValue(QStringLiteral("last_name"));
        d.playerIds = {players[i].textValue(QStringLiteral("id"))};
        drafts.push_back(d);
      }
      turniers().createTurnierTeams(Clock::instance().nowUtc(), org, drafts, tid);
    }
    if (drawn) {
      turniers().generateFirstRound(tid);
      providers::tournamentProviders(c()).tournamentsRepositoryProvider().setStatus(tid, 2);
    }
    c().selectedTournamentControllerProvider().select(tid);
  }

  home::HomeShell* reachHome() { return walk::reachHome(*rt); }
  bool showTab(home::HomeShell* shell, home::ShellTab tab) {
    for (int i = 0; i < int(shell->tabs().size()); ++i)
      if (shell->tabs()[size_t(i)] == tab) {
        shell->selectDestination(i);
        settle();
        closeDialogs();
        return true;
      }
    return false;
  }

  // What the window system finds under a point of `w`: the deepest visible
  // widget there, with masks and overlays taken into account.
  QWidget* under(QWidget* w, QPoint local) { return QApplication::widgetAt(w->mapToGlobal(local)); }
  // A click as the pointer gives it: moved there, then pressed on whatever is there.
  void clickAt(QWidget* w, QPoint local) {
    const QPoint global = w->mapToGlobal(local);
    QCursor::setPos(global);
    settle();
    QWidget* target = QApplication::widgetAt(global);
    ASSERT_NE(target, nullptr);
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFromGlobal(global));
    test::drainEvents();
  }
  // A button of the open dialog once a member could press it: shown,
  // enabled and the widget under its centre (the dialog may fill in late).
  QPushButton* pressable(const QString& name) {
    QWidget* d = openDialog();
    auto* b = d ? d->findChild<QPushButton*>(name) : nullptr;
    if (!b || !b->isVisible() || !b->isEnabled()) return nullptr;
    QWidget* at = under(b, b->rect().center());
    return at && (at == b || b->isAncestorOf(at)) ? b : nullptr;
  }
  // Runs `act` once `ready` holds, polled from the event loop: for what
  // opens in a loop of its own (a menu, a question that waits).
  void whenReady(std::function<bool()> ready, std::function<void()> act) {
    auto* timer = new QTimer(window());
    timer->setInterval(50);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, ready = std::move(ready), act = std::move(act)] {
      if (!ready()) return;
      timer->stop();
      timer->deleteLater();
      act();
    });
    timer->start();
  }
  // Keys as the keyboard gives them: to the focused widget.
  void type(const QString& keys) {
    for (QChar ch : keys) {
      QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : window();
      QTest::keyClick(target, ch.toLatin1());
    }
    test::drainEvents();
  }
  void wheelAt(QWidget* w, QPoint local, int delta) {
    const QPoint global = w->mapToGlobal(local);
    QCursor::setPos(global);
    settle();
    // To the widget under the pointer, passed on to its parents as the
    // application does with a wheel nobody takes (it passes on only the
    // window system's own: one sent here stops at its first widget).
    QWidget* target = QApplication::widgetAt(global);
    ASSERT_NE(target, nullptr);
    for (; target; target = target->parentWidget()) {
      QWheelEvent e(QPointF(target->mapFromGlobal(global)), QPointF(global), QPoint(), QPoint(0, delta), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
      QApplication::sendEvent(target, &e);
      if (e.isAccepted() || target->isWindow() || target->testAttribute(Qt::WA_NoMousePropagation)) break;
    }
    test::drainEvents();
  }
  // A button's or check box's text with a lone "&" loses it to a mnemonic.
  void expectTextsAsWritten(const char* where) {
    for (auto* b : window()->findChildren<QAbstractButton*>()) {
      if (!b->isVisible()) continue;
      const QString t = b->text();
      for (int i = 0; i < t.size(); ++i) {
        if (t[i] != QLatin1Char('&')) continue;
        if (i + 1 < t.size() && t[i + 1] == QLatin1Char('&')) {
          ++i;
          continue;
        }
        ADD_FAILURE() << where << ": \"" << t.toStdString() << "\" shows without its &";
        break;
      }
    }
  }
  void key(Qt::Key k) {
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : window();
    QTest::keyClick(target, k);
    test::drainEvents();
  }
  // The first column of a query about this tournament.
  QStringList column(const QString& sql) {
    const auto rows = db().select(sql, {tid});
    QStringList out;
    for (size_t i = 0; i < rows.size(); ++i) out << db::toText(rows[i].value(0));
    return out;
  }
  QString size() const { return QStringLiteral("%1x%2").arg(GetParam().width()).arg(GetParam().height()); }

  // A running Swiss of eight with round 1 drawn, on the games tab reached from home.
  turnierrun::TurnierView* openRunningSwiss() {
    addRunningSwiss(QStringLiteral("Frühjahrscup"), 8, 5);
    auto* shell = reachHome();
    return shell ? runningView(shell) : nullptr;
  }
  // The desk's "Auslosen und starten" on its teams tab, once it can be pressed.
  QPushButton* deskDrawButton() {
    settle();
    for (auto* tb : window()->findChildren<QTabBar*>())
      if (tb->isVisible())
        for (int i = 0; i < tb->count(); ++i)
          if (tb->tabText(i) == QStringLiteral("Teams")) clickAt(tb, tb->tabRect(i).center());
    QPushButton* draw = nullptr;
    waitUntil(
        [&] {
          draw = nullptr;
          for (auto* b : window()->findChildren<QPushButton*>(QStringLiteral("drawAndStartButton")))
            if (b->isVisible() && b->isEnabled()) draw = b;
          return draw != nullptr;
        },
        8000);
    settle();
    return draw;
  }
  turnierrun::TurnierView* runningView(home::HomeShell* shell) {
    if (!showTab(shell, home::ShellTab::games)) return nullptr;
    turnierrun::TurnierView* view = nullptr;
    if (!waitUntil(
            [&] {
              view = window()->findChild<turnierrun::TurnierView*>();
              return view && view->isVisible() && view->roundView();
            },
            8000))
      return nullptr;
    settle();
    return view;
  }
  std::vector<db::TournamentRoundMatch> gamesOf(int round) {
    std::vector<db::TournamentRoundMatch> out;
    for (const auto& m : turniers().getRoundMatches(tid))
      if (m.roundNo == round && m.teamBId) out.push_back(m);
    return out;
  }
  turnierrun::RoundMatchResultDialog* resultDialog() {
    auto* d = openDialog();
    return d ? d->findChild<turnierrun::RoundMatchResultDialog*>() : nullptr;
  }
  QWidget* tileOf(turnierrun::TurnierView* view, const QString& matchId) {
    return view->findChild<QWidget*>(QStringLiteral("tile-") + matchId);
  }
  // One result as a director enters it: a click on the visible part of the
  // card, the score typed (digits, Tab, digits), Enter; `typed` runs before Enter.
  void enterResult(turnierrun::TurnierView* view, const QString& matchId, int a, int b,
                   const std::function<void()>& typed = {}) {
    QWidget* t = tileOf(view, matchId);
    ASSERT_NE(t, nullptr) << matchId.toStdString();
    const QRect visible = t->visibleRegion().boundingRect();
    ASSERT_FALSE(visible.isEmpty()) << "the card is not in view";
    clickAt(t, visible.center());
    ASSERT_TRUE(waitUntil([&] { return resultDialog() != nullptr; }, 5000)) << "no result dialog";
    settle();
    type(QString::number(a));
    key(Qt::Key_Tab);
    type(QString::number(b));
    EXPECT_EQ(resultDialog()->scoreA(), a);
    EXPECT_EQ(resultDialog()->scoreB(), b);
    if (typed) typed();
    key(Qt::Key_Return);
    const auto row = [&] { return *db().byId<db::TournamentRoundMatch>(matchId); };
    ASSERT_TRUE(waitUntil([&] { return row().scoreA.has_value(); }, 5000)) << "Enter saved nothing";
    EXPECT_EQ(row().scoreA, a);
    EXPECT_EQ(row().scoreB, b);
    ASSERT_TRUE(waitUntil([&] { return openDialog() == nullptr; }, 5000)) << "a dialog stays after the result";
    settle();
  }
  // Every round from the first to `rounds`, each drawn from the banner's
  // button once the one before is decided; no question and no notice comes
  // in between, and the cards do not move while a round's results come in.
  void playTheDay(turnierrun::TurnierView* view, int rounds, const QString& what) {
    for (int round = 1; round <= rounds; ++round) {
      ASSERT_TRUE(waitUntil(
          [&] {
            const auto t = view->terms();
            return !view->busy() && t.latestRound == round && !t.drawing && view->roundView() &&
                   !gamesOf(round).empty() && tileOf(view, gamesOf(round).front().id);
          },
          20000))
          << "round " << round << " is not shown";
      settle();
      EXPECT_EQ(openDialog(), nullptr) << "a dialog over round " << round;
      closeDialogs();
      const auto games = gamesOf(round);
      // Within the view: the shell's offline banner folds away on its own timer, which moves the whole view.
      auto tops = [&] {
        std::vector<int> out;
        for (const auto& m : games)
          out.push_back(tileOf(view, m.id) ? tileOf(view, m.id)->mapTo(view, QPoint()).y() : -1);
        return out;
      };
      const auto before = tops();
      for (size_t i = 0; i < games.size(); ++i) {
        enterResult(view, games[i].id, 13, int(i + size_t(round)) % 12);
        if (HasFatalFailure()) return;
        EXPECT_EQ(tops(), before) << "round " << round << ": the cards moved after result " << i + 1;
      }
      shot(QStringLiteral("%1Round%2Decided_%3").arg(what).arg(round).arg(size()));
      expectChipsWhole(view, round);
      expectTextsAsWritten("the running round");
      if (round == rounds) break;
      QPushButton* next = nullptr;
      ASSERT_TRUE(waitUntil(
          [&] {
            next = nullptr;
            for (auto* b : view->findChildren<QPushButton*>(QStringLiteral("bannerAdvance")))
              if (b->isVisible() && b->isEnabled()) next = b;
            return next != nullptr;
          },
          5000))
          << "no way to the next round after round " << round;
      clickAt(next, next->rect().center());
    }
  }

  // Saved documents land here, under the name the save dialog proposes.
  QString pdfFolder() {
    QString base = kx::testing::outputDir("KX_PDF_DIR");
    if (base.isEmpty()) base = dir.path();
    const QString folder = QDir(base).filePath(QStringLiteral("TournamentDay_") + size());
    QDir().mkpath(folder);
    return folder;
  }
  // A print as the director makes it: `open` leads to the preview, whose
  // save button stores the file; qpdf checks it, and its text as pdftotext
  // -layout reads it is returned. The preview goes back afterwards.
  QString printed(const QString& what, const std::function<void()>& open, QString* fileName = nullptr) {
    QString proposed;
    setSaveDialogForTesting([&](const QString&, const QString& suggested) {
      proposed = QFileInfo(suggested).fileName();
      return QDir(pdfFolder()).filePath(proposed);
    });
    open();
    QWidget* preview = nullptr;
    QToolButton* save = nullptr;
    const bool shown = waitUntil(
        [&] {
          preview = nullptr;
          for (auto* p : window()->findChildren<QWidget*>(QStringLiteral("PdfPreviewScreen")))
            if (p->isVisible()) preview = p;
          save = preview ? preview->findChild<QToolButton*>(QStringLiteral("save")) : nullptr;
          return save && save->isEnabled();
        },
        20000);
    EXPECT_TRUE(shown) << "no preview of " << what.toStdString();
    if (!shown) {
      setSaveDialogForTesting(SaveDialog());
      return {};
    }
    settle();
    shot(QStringLiteral("Pdf%1_%2").arg(what, size()));
    clickAt(save, save->rect().center());
    setSaveDialogForTesting(SaveDialog());
    const QString path = QDir(pdfFolder()).filePath(proposed);
    EXPECT_FALSE(proposed.isEmpty()) << what.toStdString() << " was not saved";
    EXPECT_TRUE(waitUntil([&] { return QFileInfo::exists(path); }, 5000)) << path.toStdString();
    if (fileName) *fileName = proposed;
    QPointer<QWidget> shownPreview(preview);
    if (auto* back = preview->findChild<QToolButton*>(QStringLiteral("back"))) clickAt(back, back->rect().center());
    EXPECT_TRUE(waitUntil([&] { return !shownPreview || !shownPreview->isVisible(); }, 5000)) << "the preview stays";
    settle();
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray bytes = f.readAll();
    const auto check = pdftest::runTool(QStringLiteral("qpdf"), {QStringLiteral("--check"), path});
    EXPECT_EQ(check.exitCode, 0) << what.toStdString() << ": " << check.out.toStdString();
    return pdftest::runTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-enc"),
                                                          QStringLiteral("UTF-8"), path, QStringLiteral("-")})
        .out;
  }
  // An entry of the print menu beside the chips, chosen in its real menu.
  void fromPrintMenu(turnierrun::TurnierView* view, const QString& entry) {
    QToolButton* print = nullptr;
    for (auto* b : view->findChildren<QToolButton*>(QStringLiteral("TournamentPrintMenu")))
      if (b->isVisible()) print = b;
    ASSERT_NE(print, nullptr) << "no print menu";
    auto chosen = std::make_shared<bool>(false);
    whenReady([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr; },
              [chosen, entry] {
                auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                for (QAction* a : menu->actions())
                  if (a->objectName() == entry) {
                    *chosen = true;
                    menu->setActiveAction(a);
                  }
                QTest::keyClick(menu, *chosen ? Qt::Key_Return : Qt::Key_Escape);
              });
    clickAt(print, print->rect().center());
    EXPECT_TRUE(waitUntil([&] { return *chosen; }, 5000)) << "no entry " << entry.toStdString();
  }
  // The chips keep to one line that scrolls sideways: each one, scrolled to,
  // shows whole, and none stands below the first.
  void expectChipsWhole(turnierrun::TurnierView* view, int round) {
    QWidget* row = view->findChild<QWidget*>(QStringLiteral("chipRow"));
    ASSERT_NE(row, nullptr);
    auto* strip = view->findChild<QScrollArea*>(QStringLiteral("chipStrip"));
    ASSERT_NE(strip, nullptr);
    const int was = strip->horizontalScrollBar()->value();
    QPushButton* first = nullptr;
    for (auto* chip : row->findChildren<QPushButton*>()) {
      if (!chip->isVisible()) continue;
      if (!first) first = chip;
      strip->ensureWidgetVisible(chip, 0, 0);
      EXPECT_EQ(chip->visibleRegion().boundingRect(), chip->rect())
          << "round " << round << ": chip \"" << chip->text().toStdString() << "\" is cut";
      EXPECT_NEAR(chip->mapTo(row, QPoint()).y() + chip->height() / 2,
                  first->mapTo(row, QPoint()).y() + first->height() / 2, 2)
          << "round " << round << ": chip \"" << chip->text().toStdString() << "\" off the line";
    }
    strip->horizontalScrollBar()->setValue(was);
  }
  void chooseChip(turnierrun::TurnierView* view, const QString& name) {
    QWidget* chip = nullptr;
    for (auto* b : view->findChildren<QPushButton*>(name))
      if (b->isVisible()) chip = b;
    ASSERT_NE(chip, nullptr) << "no chip " << name.toStdString();
    // Scrolled to first, as a member scrolls the line to a chip out of sight.
    if (auto* strip = view->findChild<QScrollArea*>(QStringLiteral("chipStrip")))
      strip->ensureWidgetVisible(chip, 0, 0);
    const QRect inWindow(chip->mapTo(window(), QPoint()), chip->size());
    EXPECT_TRUE(window()->rect().contains(inWindow)) << name.toStdString() << " is cut off";
    clickAt(chip, chip->rect().center());
    settle();
  }
};

// The "+▾" menu beside a long title: whole, painted, on top where it stands,
// and opening its menu, whose mini-tournament entry opens the wizard.
TEST_P(TournamentDay, TheNewTournamentMenuStaysWholeBesideALongTitle) {
  addRunningSwiss(kLongTitle, 8, 5);
  auto* shell = reachHome();
  ASSERT_NE(shell, nullptr);
  ASSERT_TRUE(showTab(shell, home::ShellTab::masterdata));
  QToolButton* menuButton = nullptr;
  QWidget* overlay = nullptr;
  ASSERT_TRUE(waitUntil(
      [&] {
        menuButton = nullptr;
        for (auto* o : window()->findChildren<QWidget*>(QStringLiteral("AppBarTournamentTitle")))
          if (o->isVisible()) overlay = o;
        if (!overlay) return false;
        for (auto* b : overlay->findChildren<QToolButton*>())
          if (b->isVisible() && b->toolTip() == QStringLiteral("Neues Turnier")) menuButton = b;
        return menuButton != nullptr;
      },
      5000))
      << "no visible \"+▾\" beside the title";
  settle();
  shot(QStringLiteral("LongTitle_%1x%2").arg(GetParam().width()).arg(GetParam().height()));

  const QRect inWindow(menuButton->mapTo(window(), QPoint(0, 0)), menuButton->size());
  EXPECT_EQ(menuButton->size(), QSize(52, 28)) << "the menu shrank";
  EXPECT_TRUE(window()->rect().contains(inWindow)) << "the menu is outside the window";
  // Whole inside every parent up to the overlay, and inside the overlay's mask.
  for (QWidget* p = menuButton->parentWidget(); p && p != overlay->parentWidget(); p = p->parentWidget()) {
    const QRect r(menuButton->mapTo(p, QPoint(0, 0)), menuButton->size());
    EXPECT_TRUE(p->rect().contains(r)) << "cut off by " << p->metaObject()->className() << " "
                                       << p->objectName().toStdString();
  }
  const QRect inOverlay(menuButton->mapTo(overlay, QPoint(0, 0)), menuButton->size());
  if (!overlay->mask().isEmpty()) {
    EXPECT_EQ(overlay->mask().intersected(inOverlay), QRegion(inOverlay)) << "the overlay's mask cuts the menu";
  }
  // On top at each of its points, and painted in its own colour.
  const QImage screen = test::shownPixels(window());
  const QColor pill = currentAppTheme().scheme.secondaryContainer;
  int painted = 0;
  for (QPoint p : {QPoint(6, 14), QPoint(46, 14), QPoint(26, 3), QPoint(26, 25)}) {
    EXPECT_EQ(under(menuButton, p), menuButton) << "another widget takes the click at " << p.x() << "," << p.y();
    const QColor got = screen.pixelColor(menuButton->mapTo(window(), p) * window()->devicePixelRatio());
    if (std::abs(got.red() - pill.red()) + std::abs(got.green() - pill.green()) + std::abs(got.blue() - pill.blue()) <
        24)
      ++painted;
  }
  EXPECT_GE(painted, 3) << "the menu's pill is not on screen";

  // Its menu opens at a click and its mini-tournament entry opens the wizard.
  QStringList entries;
  whenReady([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr; },
            [&] {
              auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
              test::settleAnimations();
              kx::testing::saveScreenshot(
                  window(),
                  QStringLiteral("TournamentDay_NewMenu_%1x%2").arg(GetParam().width()).arg(GetParam().height()),
                  false);
              for (QAction* a : menu->actions()) entries << a->text();
              // Chosen as the keyboard chooses it: the menu answers with that entry.
              menu->setActiveAction(menu->actions().last());
              QTest::keyClick(menu, Qt::Key_Return);
            });
  const int depth = nav::Navigator::root()->depth();
  clickAt(menuButton, QPoint(26, 14));
  ASSERT_EQ(entries.size(), 2) << "the menu did not open";
  EXPECT_TRUE(entries.last().contains(QStringLiteral("Miniturnier"))) << entries.last().toStdString();
  EXPECT_TRUE(waitUntil([&] { return nav::Navigator::root()->depth() > depth; }, 5000)) << "no wizard";
  settle();
  EXPECT_NE(window()->findChild<QWidget*>(QStringLiteral("MiniturnierWizardScreen")), nullptr);
  shot(QStringLiteral("Wizard_%1x%2").arg(GetParam().width()).arg(GetParam().height()));
}

// A Swiss round as the director enters it: a click on a card, the score by
// keyboard (digits, Tab, Enter), the cards kept still under the pointer as
// the banner changes, and a decided result replaced only after a question.
TEST_P(TournamentDay, ARoundIsEnteredByKeyboardAndTheCardsStayUnderThePointer) {
  auto* view = openRunningSwiss();
  ASSERT_NE(view, nullptr);
  shot(QStringLiteral("RoundStart_") + size());
  const auto ms = gamesOf(1);
  ASSERT_EQ(ms.size(), 4u);
  // Within the view: the shell's offline banner folds away on its own timer, which moves the whole view.
  auto tops = [&] {
    std::vector<int> out;
    for (const auto& m : ms) out.push_back(tileOf(view, m.id) ? tileOf(view, m.id)->mapTo(view, QPoint(0, 0)).y() : -1);
    return out;
  };
  auto row = [&](const QString& id) { return *db().byId<db::TournamentRoundMatch>(id); };
  for (const auto& m : ms) ASSERT_NE(tileOf(view, m.id), nullptr) << m.id.toStdString();
  const auto before = tops();

  for (size_t i = 0; i < ms.size(); ++i) {
    enterResult(view, ms[i].id, 13, int(i) + 5, [&] {
      if (i == 0) shot(QStringLiteral("ResultTyped_") + size());
    });
    if (HasFatalFailure()) return;
    // The pointer is still over the card it clicked: nothing moved under it.
    EXPECT_EQ(tops(), before) << "the cards moved after result " << i + 1;
    if (i == 0) shot(QStringLiteral("AfterFirstResult_") + size());
  }
  shot(QStringLiteral("RoundDecided_") + size());

  // A second click on a decided card, another score: asked first, kept on "no".
  QWidget* first = tileOf(view, ms[0].id);
  ASSERT_NE(first, nullptr);
  clickAt(first, first->visibleRegion().boundingRect().center());
  ASSERT_TRUE(waitUntil([&] { return resultDialog() != nullptr; }, 5000));
  settle();
  shot(QStringLiteral("ResultDialog_") + size());
  type(QStringLiteral("10"));
  key(Qt::Key_Tab);
  type(QStringLiteral("13"));
  key(Qt::Key_Return);
  AppDialog* question = nullptr;
  ASSERT_TRUE(waitUntil(
      [&] {
        question = openDialog();
        return question && !question->findChild<turnierrun::RoundMatchResultDialog*>();
      },
      5000))
      << "a decided result was replaced without a question";
  settle();
  shot(QStringLiteral("ReplaceQuestion_") + size());
  key(Qt::Key_Escape);
  settle();
  EXPECT_EQ(row(ms[0].id).scoreA, 13);
  EXPECT_EQ(row(ms[0].id).scoreB, 5);
  closeDialogs();
}

// A director without a mouse: Tab reaches the cards, the arrows go to the
// first one, and each result is Enter, the score typed, Enter, whereupon the
// next open card has the focus, until the whole round of 16 teams is in.
TEST_P(TournamentDay, AWholeRoundOfSixteenTeamsGoesByKeyboardAlone) {
  addRunningSwiss(QStringLiteral("Sommerturnier"), 16, 4);
  auto* shell = reachHome();
  ASSERT_NE(shell, nullptr);
  auto* view = runningView(shell);
  ASSERT_NE(view, nullptr);
  auto* round = view->roundView();
  ASSERT_TRUE(waitUntil([&] { return round->shownMatchIds().size() == 8; })) << round->shownMatchIds().size();
  const QStringList order = round->shownMatchIds();
  auto focusedTile = [] { return qobject_cast<MatchTile*>(QApplication::focusWidget()); };
  for (int presses = 0; !focusedTile() && presses < 200; ++presses) key(Qt::Key_Tab);
  ASSERT_NE(focusedTile(), nullptr) << "Tab never reaches a card";
  for (int presses = 0; presses < 8; ++presses) key(Qt::Key_Up);
  ASSERT_EQ(focusedTile(), tileOf(view, order.front())) << "the arrows do not lead to the first card";
  key(Qt::Key_Down);
  EXPECT_EQ(focusedTile(), tileOf(view, order[1]));
  shot(QStringLiteral("KeyboardFocus_") + size());
  key(Qt::Key_Up);
  for (int i = 0; i < int(order.size()); ++i) {
    SCOPED_TRACE(i);
    ASSERT_EQ(focusedTile(), tileOf(view, order[i]));
    // The list may lay out again after a save; the card comes into view once it has.
    EXPECT_TRUE(waitUntil([&] {
      return focusedTile() && focusedTile()->visibleRegion().boundingRect().height() == focusedTile()->height();
    })) << "the focused card is not wholly in view";
    key(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return resultDialog() != nullptr; })) << "Enter opens no result";
    settle();
    type(QStringLiteral("13"));
    key(Qt::Key_Tab);
    type(QString::number(i + 2));
    key(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return openDialog() == nullptr; })) << "the result dialog stays";
    if (i + 1 == int(order.size())) break;
    ASSERT_TRUE(waitUntil([&] { return focusedTile() && focusedTile() == tileOf(view, order[i + 1]); }))
        << "the focus is on "
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "nothing");
  }
  // After the round's last result the keyboard goes on to "Weiter".
  ASSERT_TRUE(waitUntil([] {
    auto* f = qobject_cast<QPushButton*>(QApplication::focusWidget());
    return f && f->objectName() == QStringLiteral("bannerAdvance");
  })) << "the focus is on "
      << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "nothing");
  EXPECT_EQ(static_cast<QPushButton*>(QApplication::focusWidget())->text(), QStringLiteral("Weiter"));
  shot(QStringLiteral("KeyboardRoundDecided_") + size());
  // Enter draws the next round; the keyboard then stands on its first open
  // match, not on the bottom bar.
  key(Qt::Key_Return);
  ASSERT_TRUE(waitUntil([&] { return gamesOf(2).size() == 8; }, 10000)) << "Enter on \"Weiter\" draws no round";
  ASSERT_TRUE(waitUntil(
      [&] {
        auto* t = focusedTile();
        auto* now = view->roundView();
        return t && now && now->shownMatchIds().size() == 8 && t == tileOf(view, now->shownMatchIds().front());
      },
      10000))
      << "after the draw the focus is on "
      << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() + std::string(" ") +
                                            QApplication::focusWidget()->objectName().toStdString()
                                      : std::string("nothing"));
  EXPECT_FALSE(focusedTile()->data().played());
  shot(QStringLiteral("KeyboardAfterDraw_") + size());
  const auto rows =
      db().select(QStringLiteral("SELECT id, score_a, score_b, winner_team_id = team_a_id "
                                 "FROM tournament_round_matches WHERE tournament_id = ? AND round_no = 1"),
                  {tid});
  ASSERT_EQ(int(rows.size()), int(order.size()));
  for (size_t r = 0; r < rows.size(); ++r) {
    const int i = int(order.indexOf(db::toText(rows[r].value(0))));
    SCOPED_TRACE(i);
    EXPECT_EQ(db::toText(rows[r].value(1)), QStringLiteral("13"));
    EXPECT_EQ(db::toText(rows[r].value(2)), QString::number(i + 2));
    EXPECT_EQ(db::toText(rows[r].value(3)), QStringLiteral("1"));
  }
}

// The running screen's buttons take Enter as they take Space: "Tabelle"
// shows the standings, the print menu and the director's menu open.
TEST_P(TournamentDay, TheRunningScreensButtonsTakeEnter) {
  auto* view = openRunningSwiss();
  ASSERT_NE(view, nullptr);
  auto focusOn = [&](const QString& name) {
    for (int presses = 0; presses < 200; ++presses) {
      QWidget* f = QApplication::focusWidget();
      if (f && f->objectName() == name && view->isAncestorOf(f)) return true;
      key(Qt::Key_Tab);
    }
    return false;
  };
  ASSERT_TRUE(focusOn(QStringLiteral("chip-standings"))) << "Tab never reaches \"Tabelle\"";
  key(Qt::Key_Return);
  EXPECT_TRUE(waitUntil([&] { return view->content() == Content::standings; }))
      << "Enter on \"Tabelle\" shows no standings";
  shot(QStringLiteral("EnterOnTabelle_") + size());
  for (const char* name : {"TournamentPrintMenu", "directorMenu"}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(focusOn(QLatin1String(name))) << "Tab never reaches it";
    bool opened = false;
    whenReady([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr; },
              [&] {
                opened = true;
                shot(QStringLiteral("EnterOn%1_%2").arg(QLatin1String(name), size()));
                QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
              });
    key(Qt::Key_Return);
    EXPECT_TRUE(waitUntil([&] { return opened && !QApplication::activePopupWidget(); })) << "Enter opens no menu";
  }
}

// The scoreboard takes the whole screen and gives the window back as it
// was: a maximised window is maximised again, not put back at its own size.
TEST_P(TournamentDay, LeavingTheScoreboardGivesAMaximisedWindowBack) {
  auto* view = openRunningSwiss();
  ASSERT_NE(view, nullptr);
  window()->showMaximized();
  ASSERT_TRUE(waitUntil([&] { return window()->isMaximized() && window()->size() != GetParam(); }, 10000))
      << "the window manager does not maximise the window";
  settle();
  const QSize maximised = window()->size();
  QWidget* tv = nullptr;
  ASSERT_TRUE(waitUntil([&] {
    for (auto* b : view->findChildren<QWidget*>(QStringLiteral("scoreboardButton")))
      if (b->isVisible()) tv = b;
    return tv != nullptr;
  })) << "no scoreboard button";
  clickAt(tv, tv->rect().center());
  ASSERT_TRUE(waitUntil([&] { return window()->isFullScreen(); }, 10000))
      << "the scoreboard leaves the window as it is";
  QWidget* exit = nullptr;
  ASSERT_TRUE(waitUntil([&] {
    for (auto* b : window()->findChildren<QWidget*>(QStringLiteral("presentationExit")))
      if (b->isVisible()) exit = b;
    return exit != nullptr;
  })) << "no way out of the scoreboard";
  settle();
  clickAt(exit, exit->rect().center());
  EXPECT_TRUE(waitUntil(
      [&] { return !window()->isFullScreen() && window()->isMaximized() && window()->size() == maximised; }, 10000))
      << "after the scoreboard the window is " << window()->width() << "x" << window()->height()
      << (window()->isMaximized() ? " maximised" : " not maximised") << ", was " << maximised.width() << "x"
      << maximised.height();
  shot(QStringLiteral("AfterScoreboardMaximised_") + size());
}

// The registration desk without a mouse: Tab reaches the rows, the arrows
// go from row to row, Enter opens a registration, Tab goes on to the row's
// own buttons with a visible mark and Space presses them.
TEST_P(TournamentDay, TheRegistrationDeskGoesByKeyboard) {
  addRunningSwiss(QStringLiteral("Frühjahrscup"), 8, 5, /*drawn=*/false);
  db().execute(QStringLiteral("UPDATE tournaments SET entry_fee = 500 WHERE id = ?"), {tid});
  auto* shell = reachHome();
  ASSERT_NE(shell, nullptr);
  ASSERT_TRUE(showTab(shell, home::ShellTab::games));
  QWidget* firstRow = nullptr;
  ASSERT_TRUE(waitUntil(
      [&] {
        for (auto* r : window()->findChildren<QWidget*>(QStringLiteral("registrationRow")))
          if (r->isVisible()) return (firstRow = r) != nullptr;
        return false;
      },
      8000))
      << "no registration rows";
  settle();
  auto focused = [] { return QApplication::focusWidget(); };
  auto focusedRow = [&]() -> QWidget* {
    QWidget* f = focused();
    return f && f->objectName() == QStringLiteral("registrationRow") ? f : nullptr;
  };
  // On the way: the rings on the desk's tabs and on the tips' header, and
  // what stands above the rows before them.
  QStringList passed;
  for (int presses = 0; !focusedRow() && presses < 200; ++presses) {
    key(Qt::Key_Tab);
    QWidget* f = focused();
    if (!f) continue;
    passed << f->objectName();
    if (qobject_cast<QTabBar*>(f) || f->objectName() == QStringLiteral("tipsToggle"))
      shot(QStringLiteral("RegistrationRingOn%1_%2")
               .arg(qobject_cast<QTabBar*>(f) ? QStringLiteral("Tabs") : f->objectName(), size()));
  }
  ASSERT_NE(focusedRow(), nullptr) << "Tab never reaches a registration";
  for (const char* above : {"tipsToggle", "composeTeamsButton", "markAllPaid"}) {
    bool shown = false;
    for (auto* w : window()->findChildren<QWidget*>(QLatin1String(above))) shown = shown || w->isVisible();
    if (shown) {
      EXPECT_TRUE(passed.contains(QLatin1String(above))) << above << " comes after the rows";
    }
  }
  for (int presses = 0; presses < 12; ++presses) key(Qt::Key_Up);
  QWidget* top = focusedRow();
  ASSERT_NE(top, nullptr);
  key(Qt::Key_Down);
  ASSERT_NE(focusedRow(), nullptr);
  EXPECT_NE(focusedRow(), top) << "Down stays on the row";
  EXPECT_GT(focusedRow()->mapTo(window(), QPoint()).y(), top->mapTo(window(), QPoint()).y());
  EXPECT_EQ(focusedRow()->visibleRegion().boundingRect().height(), focusedRow()->height())
      << "the row is not wholly in view";
  shot(QStringLiteral("RegistrationFocus_") + size());
  // The ring is drawn in the primary colour along the row's edge.
  {
    const QImage img = focusedRow()->grab().toImage();
    const QColor primary = currentAppTheme().scheme.primary;
    int ring = 0;
    for (int x = 4; x < img.width() - 4; ++x) {
      const QColor px = img.pixelColor(x, 1);
      ring += std::abs(px.red() - primary.red()) + std::abs(px.green() - primary.green()) +
                  std::abs(px.blue() - primary.blue()) <
              60;
    }
    EXPECT_GT(ring, (img.width() - 8) / 2) << "no ring on the focused row";
  }
  const QString player = focusedRow()->property("playerId").toString();
  // The registration opens as a sheet that waits for its answer.
  bool opened = false;
  whenReady([&] { return openDialog() != nullptr; },
            [&] {
              opened = true;
              shot(QStringLiteral("RegistrationByKey_") + size());
              key(Qt::Key_Escape);
            });
  key(Qt::Key_Return);
  ASSERT_TRUE(waitUntil([&] { return opened && openDialog() == nullptr; })) << "Enter opens nothing";
  settle();
  // On from the row to its buttons: attendance and fee are pressed by Space.
  QWidget* row = nullptr;
  for (auto* r : window()->findChildren<QWidget*>(QStringLiteral("registrationRow")))
    if (r->isVisible() && r->property("playerId").toString() == player) row = r;
  ASSERT_NE(row, nullptr);
  if (!row->hasFocus()) row->setFocus(Qt::TabFocusReason);
  const auto flag = [&](const char* col) {
    return db::toInt(
        db().select(QStringLiteral("SELECT COALESCE(") + QLatin1String(col) +
                        QStringLiteral(", 0) FROM tournament_players WHERE tournament_id = ? AND player_id = ?"),
                    {tid, player})
            .scalar());
  };
  ASSERT_NE(row->findChild<QWidget*>(QStringLiteral("presentToggle")), nullptr);
  for (const char* name : {"presentToggle", "feeChip"}) {
    SCOPED_TRACE(name);
    if (!row->findChild<QWidget*>(QLatin1String(name))) continue;  // fees of fixed teams are kept per team
    const char* col = QByteArray(name) == "presentToggle" ? "present" : "fee_paid";
    const int64_t before = flag(col);
    for (int presses = 0; presses < 12 && !(focused() && focused()->objectName() == QLatin1String(name)); ++presses)
      key(Qt::Key_Tab);
    ASSERT_TRUE(focused() && focused()->objectName() == QLatin1String(name)) << "Tab does not reach the row's button";
    if (QByteArray(name) == "presentToggle") shot(QStringLiteral("RegistrationButtonFocus_") + size());
    key(Qt::Key_Space);
    EXPECT_TRUE(waitUntil([&] { return flag(col) != before; })) << "Space changed nothing";
    // The row is made anew and the focus stays on its button, not run on to
    // the bottom bar.
    settle();
    ASSERT_TRUE(waitUntil([&] { return focused() && focused()->objectName() == QLatin1String(name); }))
        << "the focus went to " << (focused() ? focused()->objectName().toStdString() : std::string("nothing"));
    QWidget* rowOfFocus = focused()->parentWidget();
    while (rowOfFocus && rowOfFocus->objectName() != QLatin1String("registrationRow"))
      rowOfFocus = rowOfFocus->parentWidget();
    ASSERT_NE(rowOfFocus, nullptr);
    EXPECT_EQ(rowOfFocus->property("playerId").toString(), player) << "the focus went to another row";
    // Tab goes on from the control used as from any other: to the next
    // control to its right in the row, else to the row below.
    {
      QWidget* used = focused();
      const QPoint at = used->mapTo(window(), QPoint());
      QWidget* right = nullptr;
      for (auto* w : rowOfFocus->findChildren<QWidget*>())
        if (w != used && w->isVisible() && (w->focusPolicy() & Qt::TabFocus) &&
            w->mapTo(window(), QPoint()).x() > at.x() &&
            (!right || w->mapTo(window(), QPoint()).x() < right->mapTo(window(), QPoint()).x()))
          right = w;
      // In the list's own coordinates: Tab scrolls the row it reaches into view.
      QWidget* content = rowOfFocus;
      while (content &&
             !qobject_cast<QScrollArea*>(content->parentWidget() ? content->parentWidget()->parentWidget() : nullptr))
        content = content->parentWidget();
      ASSERT_NE(content, nullptr);
      const int rowTop = rowOfFocus->mapTo(content, QPoint()).y();
      key(Qt::Key_Tab);
      QWidget* next = focused();
      ASSERT_NE(next, nullptr);
      if (right) {
        EXPECT_EQ(next, right) << "Tab went to " << next->objectName().toStdString() << " instead of "
                               << right->objectName().toStdString();
      } else {
        EXPECT_EQ(next->objectName(), QStringLiteral("registrationRow"))
            << "Tab went to " << next->objectName().toStdString();
        ASSERT_TRUE(content->isAncestorOf(next)) << "Tab left the list";
        EXPECT_GT(next->mapTo(content, QPoint()).y(), rowTop) << "Tab went to a row above";
      }
    }
    for (auto* r : window()->findChildren<QWidget*>(QStringLiteral("registrationRow")))
      if (r->isVisible() && r->property("playerId").toString() == player) row = r;
    row->setFocus(Qt::TabFocusReason);
    settle();
  }
}

// "Auslosen und starten" with the real lamps: the drawn round takes the
// desk's place while they play, and the tournament still starts, on the
// games tab, with results to enter.
TEST_P(TournamentDay, DrawAndStartLandsOnTheRunningRound) {
  addRunningSwiss(QStringLiteral("Frühjahrscup"), 8, 5, /*drawn=*/false);
  auto* shell = reachHome();
  ASSERT_NE(shell, nullptr);
  ASSERT_TRUE(showTab(shell, home::ShellTab::games));
  const QString size = QStringLiteral("%1x%2").arg(GetParam().width()).arg(GetParam().height());
  QPushButton* draw = deskDrawButton();
  ASSERT_NE(draw, nullptr) << "no \"Auslosen und starten\"";
  settle();
  shot(QStringLiteral("BeforeDraw_") + size);
  bool asked = false;
  whenReady([&] { return pressable(QStringLiteral("ConfirmButton")); },
            [&] {
              asked = true;
              auto* yes = openDialog()->findChild<QPushButton*>(QStringLiteral("ConfirmButton"));
              clickAt(yes, yes->rect().center());
            });
  clickAt(draw, draw->rect().center());
  EXPECT_TRUE(asked);
  const auto status = [&] { return int(db().byId<db::Tournament>(tid)->status); };
  ASSERT_TRUE(waitUntil([&] { return status() == 2; }, 20000)) << "still status " << status() << " after the draw";
  turnierrun::TurnierView* view = nullptr;
  ASSERT_TRUE(waitUntil(
      [&] {
        view = window()->findChild<turnierrun::TurnierView*>();
        return view && view->isVisible() && view->roundView() && !view->busy();
      },
      5000));
  settle();
  shot(QStringLiteral("Started_") + size);
  EXPECT_EQ(shell->shownTab(), std::optional<home::ShellTab>(home::ShellTab::games)) << "the draw left the games tab";
  std::vector<db::TournamentRoundMatch> first;
  for (const auto& m : turniers().getRoundMatches(tid))
    if (m.roundNo == 1 && m.teamBId) first.push_back(m);
  ASSERT_FALSE(first.empty());
  QWidget* tile = nullptr;
  ASSERT_TRUE(
      waitUntil([&] { return (tile = view->findChild<QWidget*>(QStringLiteral("tile-") + first.front().id)); }, 5000));
  clickAt(tile, tile->visibleRegion().boundingRect().center());
  EXPECT_TRUE(
      waitUntil([&] { return openDialog() && openDialog()->findChild<turnierrun::RoundMatchResultDialog*>(); }, 5000))
      << "no result to enter after the start";
  closeDialogs();
}

// "Auslosen und starten" by keys: Enter on the button and on the question,
// and once the round shows, the keyboard stands on its first open match
// instead of the bottom bar.
TEST_P(TournamentDay, DrawAndStartByKeysLeavesTheKeyboardOnTheFirstMatch) {
  addRunningSwiss(QStringLiteral("Frühjahrscup"), 8, 5, /*drawn=*/false);
  auto* shell = reachHome();
  ASSERT_NE(shell, nullptr);
  ASSERT_TRUE(showTab(shell, home::ShellTab::games));
  QPushButton* draw = deskDrawButton();
  ASSERT_NE(draw, nullptr) << "no \"Auslosen und starten\"";
  for (int presses = 0; QApplication::focusWidget() != draw && presses < 200; ++presses) key(Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), draw) << "Tab never reaches \"Auslosen und starten\"";
  bool asked = false;
  whenReady([&] { return pressable(QStringLiteral("ConfirmButton")) != nullptr; },
            [&] {
              asked = true;
              key(Qt::Key_Return);
            });
  key(Qt::Key_Return);
  EXPECT_TRUE(asked) << "Enter asks nothing";
  ASSERT_TRUE(waitUntil([&] { return int(db().byId<db::Tournament>(tid)->status) == 2; }, 20000))
      << "Enter drew nothing";
  const auto first = gamesOf(1);
  ASSERT_FALSE(first.empty());
  turnierrun::TurnierView* view = nullptr;
  auto focusedTile = [] { return qobject_cast<MatchTile*>(QApplication::focusWidget()); };
  EXPECT_TRUE(waitUntil(
      [&] {
        view = window()->findChild<turnierrun::TurnierView*>();
        auto* round = view ? view->roundView() : nullptr;
        return round && !round->shownMatchIds().isEmpty() && focusedTile() &&
               focusedTile() == tileOf(view, round->shownMatchIds().front());
      },
      20000))
      << "after the draw the focus is on "
      << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() + std::string(" ") +
                                            QApplication::focusWidget()->objectName().toStdString()
                                      : std::string("nothing"));
  if (focusedTile()) {
    EXPECT_FALSE(focusedTile()->data().played());
  }
  shot(QStringLiteral("KeyboardAfterDeskDraw_") + size());
}

// The new player: no account unless asked; the wheel over its class box
// changes no class.
TEST_P(TournamentDay, TheNewPlayerFormNeedsNoAccountAndKeepsItsClassUnderTheWheel) {
  auto* shell = reachHome();
  ASSERT_NE(shell, nullptr);
  ASSERT_TRUE(showTab(shell, home::ShellTab::masterdata));
  auto* md = window()->findChild<masterdata::MasterdataScreen*>();
  ASSERT_NE(md, nullptr);
  md->selectTab(masterdata::MasterdataTab::players);
  QWidget* fab = nullptr;
  ASSERT_TRUE(waitUntil(
      [&] { return (fab = window()->findChild<QWidget*>(QStringLiteral("NewPlayerFab"))) && fab->isVisible(); }, 5000));
  settle();
  clickAt(fab, fab->rect().center());
  masterdata::PlayerEditScreen* form = nullptr;
  ASSERT_TRUE(waitUntil(
      [&] { return (form = window()->findChild<masterdata::PlayerEditScreen*>()) && form->isVisible(); }, 5000));
  settle();
  const QString size = QStringLiteral("%1x%2").arg(GetParam().width()).arg(GetParam().height());
  shot(QStringLiteral("NewPlayer_") + size);
  expectTextsAsWritten("new player");
  ASSERT_NE(form->switchBox(QStringLiteral("createAccount")), nullptr);
  EXPECT_FALSE(form->switchBox(QStringLiteral("createAccount"))->isChecked()) << "an account by default";

  // The wheel over the class box: the form scrolls, the class stays.
  QComboBox* classBox = form->classBox();
  QScrollArea* scroll = nullptr;
  for (QWidget* p = classBox->parentWidget(); p && !scroll; p = p->parentWidget())
    scroll = qobject_cast<QScrollArea*>(p);
  ASSERT_NE(scroll, nullptr);
  scroll->ensureWidgetVisible(classBox, 0, 80);
  settle();
  const int classBefore = classBox->currentIndex();
  QPoint over = classBox->rect().center();
  for (int i = 0; i < 3; ++i) {
    // Wherever the box now stands, the pointer stays where it was put.
    wheelAt(classBox, over, -120);
    settle();
    over = classBox->mapFromGlobal(QCursor::pos());
  }
  EXPECT_EQ(classBox->currentIndex(), classBefore) << "the wheel changed \"Leistungsklasse\"";
  shot(QStringLiteral("NewPlayerWheel_") + size);

  // "Speichern" on the still empty form, scrolled down: it says what is
  // missing and shows it.
  scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
  settle();
  auto* save = form->saveButton();
  ASSERT_TRUE(save->isVisible() && save->isEnabled()) << "no save to press on the empty form";
  clickAt(save, save->rect().center());
  settle();
  QLineEdit* first = form->field(QStringLiteral("firstName"));
  EXPECT_EQ(form->fieldError(QStringLiteral("firstName")), QStringLiteral("Pflichtfeld"));
  EXPECT_EQ(QApplication::focusWidget(), first);
  const QRect inView(first->mapTo(scroll->viewport(), QPoint()), first->size());
  EXPECT_TRUE(scroll->viewport()->rect().contains(inView)) << "the missing first name is out of view";
  shot(QStringLiteral("NewPlayerRefused_") + size);
}

// The mini-tournament wizard without any tournament opens from the tournaments
// tab by a click; the welcome's "Turnierassistent" row only tells of it.
TEST_P(TournamentDay, TheWizardOpensFromTheTournamentsTab) {
  db().execute(QStringLiteral("DELETE FROM tournaments"));
  auto* shell = reachHome();
  ASSERT_NE(shell, nullptr);
  const QString size = QStringLiteral("%1x%2").arg(GetParam().width()).arg(GetParam().height());
  auto wizardOpened = [&](const char* from) {
    const bool shown = waitUntil(
        [&] {
          auto* w = window()->findChild<QWidget*>(QStringLiteral("MiniturnierWizardScreen"));
          return w && w->isVisible();
        },
        5000);
    EXPECT_TRUE(shown) << "no wizard from " << from;
    if (!shown) return;
    settle();
    auto* w = window()->findChild<QWidget*>(QStringLiteral("MiniturnierWizardScreen"));
    QWidget* top = under(window(), QPoint(window()->width() / 2, window()->height() / 2));
    EXPECT_TRUE(top && (top == w || w->isAncestorOf(top)))
        << "the wizard opened below " << (top ? top->metaObject()->className() : "nothing") << " from " << from;
    shot(QStringLiteral("WizardFrom%1_%2").arg(QString::fromLatin1(from), size));
    expectTextsAsWritten(from);
    while (nav::Navigator::root()->depth() > 1 && nav::Navigator::root()->pop()) settle();
  };
  ASSERT_TRUE(showTab(shell, home::ShellTab::masterdata));
  auto* md = window()->findChild<masterdata::MasterdataScreen*>();
  ASSERT_NE(md, nullptr);
  md->selectTab(masterdata::MasterdataTab::tournaments);
  QWidget* mini = nullptr;
  ASSERT_TRUE(waitUntil(
      [&] {
        mini = nullptr;
        for (const char* name : {"newMiniTournament", "emptyCreateMini"})
          for (auto* b : window()->findChildren<QWidget*>(QString::fromLatin1(name)))
            if (b->isVisible()) mini = b;
        return mini != nullptr;
      },
      5000))
      << "no mini-tournament button on the tournaments tab";
  settle();
  shot(QStringLiteral("TournamentsTab_") + size);
  clickAt(mini, mini->rect().center());
  wizardOpened("TournamentsTab");

  menus::AccountButton* account = nullptr;
  for (auto* b : window()->findChildren<menus::AccountButton*>())
    if (b->isVisible()) account = b;
  ASSERT_NE(account, nullptr);
  account->handleSelection(QStringLiteral("welcome"));
  QWidget* row = nullptr;
  ASSERT_TRUE(waitUntil(
      [&] {
        return openDialog() && (row = openDialog()->findChild<QWidget*>(QStringLiteral("assistantRow"))) &&
               row->isVisible();
      },
      5000));
  settle();
  shot(QStringLiteral("Welcome_") + size);
  // The welcome only tells of the wizard; its way in is the tournaments tab.
  clickAt(row, row->rect().center());
  settle();
  auto* wizard = window()->findChild<QWidget*>(QStringLiteral("MiniturnierWizardScreen"));
  EXPECT_FALSE(wizard && wizard->isVisible()) << "the welcome's assistant row opened the wizard";
  EXPECT_NE(openDialog(), nullptr) << "a click on the assistant row closed the welcome";
  closeDialogs();
}

// A Swiss day from the first result to its end: five rounds entered by
// keyboard and drawn from the banner, the ceremony that finishes it, the
// summary, and every print of the day saved from its preview and read back.
TEST_P(TournamentDay, TheSwissDayRunsToItsSummaryAndPrints) {
  // The day the players register on; the print may come after midnight.
  const QDate registeredOn = QDate::currentDate();
  auto* view = openRunningSwiss();
  ASSERT_NE(view, nullptr);
  playTheDay(view, 5, QStringLiteral("Swiss"));
  if (HasFatalFailure()) return;
  ASSERT_TRUE(waitUntil([&] { return view->terms().allPlannedRoundsPlayed; }, 5000));
  EXPECT_FALSE(view->findChildren<QPushButton*>(QStringLiteral("bannerAddRound")).isEmpty());
  QStringList names;
  names = column(QStringLiteral("SELECT name FROM tournament_teams WHERE tournament_id = ?"));
  ASSERT_EQ(names.size(), 8);

  EXPECT_EQ(int(db().byId<db::Tournament>(tid)->status), 2);
  chooseChip(view, QStringLiteral("chip-awards"));
  EXPECT_EQ(view->content(), kx::Content::awards);
  // The ceremony finishes the tournament.
  EXPECT_TRUE(waitUntil([&] { return int(db().byId<db::Tournament>(tid)->status) == 5; }, 5000));
  shot(QStringLiteral("SwissAwards_") + size());
  chooseChip(view, QStringLiteral("chip-summary"));
  EXPECT_EQ(view->content(), kx::Content::summary);
  // The pointer is over the screen, but no card is under it any more: no
  // blank strip is kept above the summary.
  for (auto* b : view->findChildren<QWidget*>(QStringLiteral("statusBanner")))
    EXPECT_FALSE(b->isVisible()) << "a blank strip above the summary";
  shot(QStringLiteral("SwissSummary_") + size());
  EXPECT_EQ(openDialog(), nullptr) << "a notice of the director's own doing";

  QStringList files;
  QString file;
  const QString summary = printed(
      QStringLiteral("Summary"), [&] { view->runMenuKey(QStringLiteral("pdfSummary")); }, &file);
  files << file;
  for (const QString& n : names) EXPECT_TRUE(summary.contains(n)) << "summary without " << n.toStdString();
  EXPECT_TRUE(summary.contains(QStringLiteral("Buchholz"))) << summary.toStdString();
  const QString history = printed(
      QStringLiteral("History"), [&] { view->runMenuKey(QStringLiteral("pdfHistory")); }, &file);
  files << file;
  for (int r = 1; r <= 5; ++r) EXPECT_TRUE(history.contains(QStringLiteral("Runde %1").arg(r))) << r;
  const QString rounds = printed(
      QStringLiteral("RoundInfo"),
      [&] {
        whenReady([&] { return pressable(QStringLiteral("logPdf")); },
                  [&] {
                    kx::testing::saveScreenshot(window(), QStringLiteral("TournamentDay_RoundInfo_") + size(), false);
                    auto* pdf = openDialog()->findChild<QPushButton*>(QStringLiteral("logPdf"));
                    clickAt(pdf, pdf->rect().center());
                  });
        view->runMenuKey(QStringLiteral("roundLog"));
      },
      &file);
  files << file;
  closeDialogs();
  // Each result was entered once: none is shown as changed.
  EXPECT_FALSE(rounds.contains(QStringLiteral("geändert"))) << rounds.toStdString();
  const QString attendance = printed(
      QStringLiteral("Attendance"), [&] { fromPrintMenu(view, QStringLiteral("attendance")); }, &file);
  files << file;
  for (const QString& n : names) EXPECT_TRUE(attendance.contains(n)) << "attendance list without " << n.toStdString();
  const auto german = [](QDate d) { return QLocale(QLocale::German).toString(d, QStringLiteral("dd.MM.yyyy")); };
  EXPECT_TRUE(attendance.contains(german(registeredOn)) || attendance.contains(german(QDate::currentDate())))
      << "the date wraps: " << attendance.toStdString();
  const QString docs = printed(
      QStringLiteral("Docs"),
      [&] {
        whenReady([&] { return pressable(QStringLiteral("docsCreate")); },
                  [&] {
                    kx::testing::saveScreenshot(window(), QStringLiteral("TournamentDay_DocsDialog_") + size(), false);
                    expectTextsAsWritten("the documents dialog");
                    auto* create = openDialog()->findChild<QPushButton*>(QStringLiteral("docsCreate"));
                    clickAt(create, create->rect().center());
                  });
        fromPrintMenu(view, QStringLiteral("docs"));
      },
      &file);
  files << file;
  EXPECT_TRUE(docs.contains(QStringLiteral("Frühjahrscup")));
  const QString tips = printed(
      QStringLiteral("Tips"), [&] { fromPrintMenu(view, QStringLiteral("tips")); }, &file);
  files << file;
  EXPECT_TRUE(tips.contains(QStringLiteral("Tipps & Tricks"))) << tips.left(400).toStdString();
  files.removeDuplicates();
  EXPECT_EQ(files.size(), 6) << files.join(QStringLiteral(", ")).toStdString();

  // The ceremony ended the day: the summary offers no second finish.
  EXPECT_EQ(int(db().byId<db::Tournament>(tid)->status), 5);
  EXPECT_EQ(view->content(), kx::Content::summary);
  for (auto* b : window()->findChildren<QPushButton*>(QStringLiteral("finishTournament")))
    EXPECT_FALSE(b->isVisible()) << "a finish after the ceremony";
  shot(QStringLiteral("SwissFinished_") + size());
}

// A Formule 4 that has played its first round, set back to take
// registrations: the games tab's registration chip shows the desk, whose
// teams tab the wheel scrolls to its end and back to its top, the window
// staying open and nothing failing on the way (the walk once ended the
// program there).
TEST_P(TournamentDay, AFormule4SetBackToRegistrationScrollsThroughItsTeams) {
  addRunningSwiss(QStringLiteral("Formule-4-Pokal"), 16, 3, true, false, db::TournamentSystem::formule4);
  ASSERT_FALSE(turniers().fillRoundRandomResults(tid, 1).isEmpty());
  providers::tournamentProviders(c()).tournamentsRepositoryProvider().setStatus(tid,
                                                                                db::TournamentStatus::registrationOpen);
  ErrorLog::instance().resetForTests();
  auto* shell = reachHome();
  ASSERT_NE(shell, nullptr);
  ASSERT_TRUE(showTab(shell, home::ShellTab::games));
  turnierrun::TurnierView* view = nullptr;
  ASSERT_TRUE(waitUntil(
      [&] {
        view = window()->findChild<turnierrun::TurnierView*>();
        return view && view->isVisible();
      },
      8000));
  settle();
  chooseChip(view, QStringLiteral("chip-registration"));
  ASSERT_EQ(view->content(), kx::Content::registration);
  QTabBar* tabs = nullptr;
  for (auto* tb : view->findChildren<QTabBar*>())
    for (int i = 0; tb->isVisible() && i < tb->count(); ++i)
      if (tb->tabText(i) == QStringLiteral("Teams")) {
        tabs = tb;
        clickAt(tb, tb->tabRect(i).center());
      }
  ASSERT_NE(tabs, nullptr) << "no teams tab";
  settle();
  // The list that scrolls: the visible scroll area with the most to scroll.
  QScrollBar* bar = nullptr;
  QAbstractScrollArea* list = nullptr;
  for (auto* area : view->findChildren<QAbstractScrollArea*>())
    if (area->isVisible() && area->verticalScrollBar()->maximum() > 0 &&
        (!bar || area->verticalScrollBar()->maximum() > bar->maximum()))
      list = area, bar = area->verticalScrollBar();
  ASSERT_NE(bar, nullptr) << "nothing to scroll on the teams tab";
  const QPoint middle = list->viewport()->rect().center();
  for (int step = 0; step < 400 && bar->value() < bar->maximum(); ++step) {
    wheelAt(list->viewport(), middle, -120);
    if (HasFatalFailure()) return;
  }
  EXPECT_EQ(bar->value(), bar->maximum());
  shot(QStringLiteral("Formule4SetBackTeams_") + size());
  for (int step = 0; step < 400 && bar->value() > bar->minimum(); ++step) {
    wheelAt(list->viewport(), middle, 120);
    if (HasFatalFailure()) return;
  }
  EXPECT_EQ(bar->value(), bar->minimum());
  EXPECT_TRUE(window()->isVisible());
  EXPECT_EQ(view->content(), kx::Content::registration);
  EXPECT_TRUE(ErrorLog::instance().entries().empty()) << ErrorLog::instance().entries().front().message.toStdString();
}

// A supermêlée doublette of eight: three rounds of new pairs, its player
// standings in the summary and its summary print.
TEST_P(TournamentDay, ASupermeleeRunsToItsSummaryAndPrints) {
  addRunningSwiss(QStringLiteral("Supermêlée am Abend"), 8, 3, true, true);
  auto* shell = reachHome();
  ASSERT_NE(shell, nullptr);
  auto* view = runningView(shell);
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(view->terms().supermelee);
  playTheDay(view, 3, QStringLiteral("Supermelee"));
  if (HasFatalFailure()) return;
  chooseChip(view, QStringLiteral("chip-summary"));
  EXPECT_EQ(view->content(), kx::Content::summary);
  shot(QStringLiteral("SupermeleeSummary_") + size());
  EXPECT_EQ(openDialog(), nullptr) << "a notice of the director's own doing";
  const QString summary =
      printed(QStringLiteral("SupermeleeSummary"), [&] { view->runMenuKey(QStringLiteral("pdfSummary")); });
  for (const QString& n : column(QStringLiteral("SELECT p.last_name FROM tournament_players tp JOIN players p "
                                                "ON p.id = tp.player_id WHERE tp.tournament_id = ?")))
    EXPECT_TRUE(summary.contains(n)) << "summary without " << n.toStdString();
  const QString attendance =
      printed(QStringLiteral("SupermeleeAttendance"), [&] { fromPrintMenu(view, QStringLiteral("attendance")); });
  EXPECT_FALSE(attendance.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Sizes, TournamentDay, ::testing::Values(QSize(800, 540), QSize(1100, 720), QSize(1280, 800)),
                         daySizeName);

}  // namespace
}  // namespace kx
