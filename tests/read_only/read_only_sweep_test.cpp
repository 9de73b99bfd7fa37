// Every route of the application opened by accounts that may only look: a
// member with read level in every area (with a linked player, and one who
// joined by code without), a view-only account and a scoreboard account.
// Everything pressable is pressed (buttons, rows and tiles, list rows, cards
// that take a tap), with each entry of a menu or choice it opens, the answer
// of a question it asks, and what a page it opens offers in turn. None may
// lead to a write that is refused: no refusal said on screen or handed to
// friendlyError, and nothing queued for the server that the table's write
// rules refuse this user. Each dialog a press opens is also held to the
// layout check, in the smallest window. A route registered later is swept by
// itself.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QKeyEvent>
#include <QTest>
#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QSet>
#include <QTemporaryDir>
#include <QTimer>
#include <map>

#include "account/account_fakes.h"
#include "core/auth/auth_service.h"
#include "core/auth/permissions.h"
#include "core/auth/table_write_rules.h"
#include "core/db/app_database.h"
#include "core/db/tables/tournaments.h"
#include "core/db/tables/users.h"
#include "core/util/clock.h"
#include "features/home/home_shell.h"
#include "features/shell/desktop_window.h"
#include "features/shell/kugelix_app.h"
#include "features/shell/startup.h"
#include "l10n/app_localizations.h"
#include "l10n/shared_texts.h"
#include "l10n/texts/failure_texts.h"
#include "shared/navigation/navigator.h"
#include "shared/text/friendly_error.h"
#include "shared/widgets/app_dialog.h"
#include "shared/widgets/choice_dialog.h"
#include "shared/widgets/kit_buttons.h"
#include "shared/widgets/kugelix_snack_bar.h"
#include "core/repositories/member_rights.h"
#include "core/providers/session_in_force.h"
#include <QPushButton>
#include <QVBoxLayout>
#include "support/app_start.h"
#include "support/every_route.h"
#include "support/home_start.h"
#include "support/layout_checks.h"
#include "walkthrough/app_session.h"

namespace kx {
namespace {

using test::waitUntil;

struct Viewer {
  const char* name;
  int role;
  bool player;  // a linked player
};

std::string viewerName(const ::testing::TestParamInfo<Viewer>& info) { return info.param.name; }

// Choices that end the session, switch who is signed in or leave the program.
const QStringList kLeavesTheSession = {QStringLiteral("logout"), QStringLiteral("switch_role"),
                                       QStringLiteral("switch_profile"), QStringLiteral("sync_now")};

// What the server takes from `user`: the table's rule for the row's area
// level, the owner's own rows, the ladders' moves, a tournament's creator;
// the flows with hand-written rules (results, chat, inbox) and his own user
// row are taken as written.
bool serverTakes(db::AppDatabase& db, const db::User& user, const QString& table, const QString& rowId,
                 const QString& op) {
  if (user.role == 4 || user.role == 5) return false;
  const auth::TableWriteRule* rule = auth::tableWriteRule(table);
  if (!rule) return table == QLatin1String("users") && rowId == user.id;
  if (!rule->special.isEmpty()) return true;
  const int level = auth::Permissions(user).moduleLevel(rule->area);
  const QString ops = op == QLatin1String("delete") ? QStringLiteral("d") : QStringLiteral("iu");
  auto column = [&](const QString& name) {
    return db::toText(db.select(QStringLiteral("SELECT %1 FROM %2 WHERE id = ?").arg(name, table), {rowId}).scalar());
  };
  QString tournamentId;
  if (rule->tournamentColumn == QLatin1String("challenge_id"))
    tournamentId = db::toText(
        db.select(QStringLiteral("SELECT tournament_id FROM challenges WHERE id = ?"), {column(rule->tournamentColumn)})
            .scalar());
  else if (!rule->tournamentColumn.isEmpty()) tournamentId = column(rule->tournamentColumn);
  const auto tournament =
      tournamentId.isEmpty() ? std::nullopt : db.selectFirst<db::Tournament>(QStringLiteral("id = ?"), {tournamentId});
  for (const QChar c : ops) {
    const int need = c == u'i' ? rule->insertLevel : c == u'u' ? rule->updateLevel : rule->deleteLevel;
    if (level >= need) return true;
    if (rule->ownerOps.contains(c) && level >= rule->ownerLevel && user.playerId)
      for (const QString& owner : rule->ownerColumns)
        if (column(owner) == *user.playerId) return true;
    if (rule->ladderOps.contains(c) && tournament && rule->ladderTypes.contains(int(tournament->type))) return true;
    if (tournament && tournament->createdByUserId == user.id && level >= rule->managerLevel) return true;
  }
  return false;
}

struct ReadOnlySweep : ::testing::TestWithParam<Viewer> {
  QTemporaryDir dir;
  test::FakeAccounts accounts;
  test::LateLookup lookup;
  auth::AuthService service{lookup, &accounts};
  std::shared_ptr<shell::AuthServiceGateAuth> auth = std::make_shared<shell::AuthServiceGateAuth>(service);
  std::unique_ptr<shell::AppRuntime> rt;
  db::User user;
  test::RouteSubjects ids;
  QStringList refusedErrors;  // raw texts friendlyError turned into a refusal
  QStringList faults;
  QStringList pressed;

  void SetUp() override {
    test::prepareAppStart();
    auto prefs = std::make_shared<PreferenceStore>(dir.filePath(QStringLiteral("prefs.json")));
    rt = shell::AppRuntime::start({prefs, dir.path(), true, auth});
    rt->window().resize(800, 540);  // the smallest window, where dialogs are tightest
    auto& db = rt->providers().databaseProvider();
    test::fillDemoClub(db);
    auto idOf = [&](int64_t type) {
      return db::toText(
          db.select(QStringLiteral("SELECT id FROM tournaments WHERE type = ? ORDER BY status = 1 DESC, name LIMIT 1"),
                    {type})
              .scalar());
    };
    ids.turnier = idOf(db::TournamentType::tournament);
    ids.championship = idOf(db::TournamentType::championship);
    ids.player = db::toText(db.select(QStringLiteral("SELECT id FROM players ORDER BY last_name LIMIT 1")).scalar());
    lookup.db = std::make_unique<auth::DbAuthUserLookup>(db);
    accounts.accounts.push_back(
        {QStringLiteral("uid-look"), QStringLiteral("lou@club.test"), QStringLiteral("geheim1")});
    user.id = QStringLiteral("u-look");
    user.supabaseUserId = QStringLiteral("uid-look");
    user.username = QStringLiteral("lou");
    user.email = QStringLiteral("lou@club.test");
    user.role = GetParam().role;
    if (GetParam().player) user.playerId = ids.player;
    if (user.role == 0) {
      std::vector<std::pair<QString, int>> levels;
      for (const QString& a : {auth::area::masterdata, auth::area::tournaments, auth::area::venues,
                               auth::area::scoreboard, auth::area::helpers, auth::area::events, auth::area::challenges})
        levels.emplace_back(a, 1);
      user.modulePermissions = auth::encodeModulePermissions(levels);
    }
    user.organizationId = db::AppDatabase::kDefaultOrganizationId;
    user.createdAt = user.updatedAt = Clock::instance().nowUtc();
    db.insertRow(user);
    bool signedIn = false;  // as the sign-in screen does
    service.login(user.email, QStringLiteral("geheim1"), [&](auto&&...) { signedIn = true; });
    ASSERT_TRUE(waitUntil([&] { return signedIn; }, 5000));
    setFriendlyErrorReporter([this](const QString& raw) {
      if (isRefusal(friendlyErrorText(kit::l10n(), raw))) refusedErrors << raw;
    });
    qApp->installEventFilter(&modals);
  }

  void TearDown() override {
    qApp->removeEventFilter(&modals);
    reportFriendlyErrorsToErrorLog();
    walk::stopApplication(rt);
    // The screens registered by this application's shell go with it.
    nav::clearScreens();
  }

  static bool isRefusal(const QString& text) {
    const auto& l = kit::l10n();
    return text.contains(l(texts::shared::errNoPermission)) || text.contains(l(texts::failures::codeReadOnly));
  }

  // Closes the modal dialogs that block the loop (file, print, message
  // boxes) as they show, and answers a popup menu: records its entries, or
  // picks the one asked for.
  struct Modals : QObject {
    QStringList menuSeen;
    QString pick;  // the entry to pick in the next menu; empty: record and close it
    bool recorded = false;
    // Every message shown since the press: a bar goes after its time, which
    // the settled animations may have run out before the look.
    QStringList barsShown;
    bool eventFilter(QObject* o, QEvent* e) override {
      if (e->type() != QEvent::Show) return false;
      if (auto* bar = qobject_cast<KugelixSnackBarWidget*>(o)) barsShown << bar->message();
      if (auto* m = qobject_cast<QMenu*>(o); m && !(m->parentWidget() && m->parentWidget()->inherits("QMenu"))) {
        QTimer::singleShot(0, m, [this, m] { answer(m); });
        return false;
      }
      if (qobject_cast<QFileDialog*>(o) || qobject_cast<QMessageBox*>(o) || o->inherits("QPrintDialog") ||
          o->inherits("QPageSetupDialog") || o->inherits("QColorDialog") || o->inherits("QInputDialog"))
        QTimer::singleShot(0, o, [d = static_cast<QDialog*>(o)] { d->reject(); });
      return false;
    }
    void answer(QMenu* m) {
      if (!m->isVisible()) return;
      if (pick.isEmpty()) {
        recorded = true;
        menuSeen.clear();
        for (QAction* a : m->actions())
          if (a->isVisible() && a->isEnabled() && !a->isSeparator() && !a->menu() && !a->text().isEmpty() &&
              !kLeavesTheSession.contains(a->data().toString()))
            menuSeen << a->text();
        m->close();
        return;
      }
      for (QAction* a : m->actions())
        if (a->text() == pick && a->isEnabled()) {
          pick.clear();
          a->trigger();
          m->close();
          return;
        }
      m->close();
    }
  } modals;

  QWidget* window() { return &rt->window(); }
  nav::Navigator* navigator() { return nav::Navigator::root(); }

  // The screen the gate shows once the start's dialogs are over.
  QWidget* reachStart() {
    auto& gate = rt->app().gate();
    using shell::GateScreen;
    if (!waitUntil(
            [&] {
              const auto s = gate.currentScreen();
              return s == GateScreen::homeShell || s == GateScreen::roleChooser || s == GateScreen::beamerHome;
            },
            8000))
      return nullptr;
    if (gate.currentScreen() == GateScreen::roleChooser) {
      rt->providers().sessionRoleChosenProvider().set(true);
      if (!waitUntil([&] { return gate.currentScreen() == GateScreen::homeShell; }, 5000)) return nullptr;
    }
    const bool done = waitUntil([&] {
      test::settleAnimations();
      test::closeOpenDialogs();
      if (gate.currentScreen() == GateScreen::beamerHome) return !test::dialogOpen();
      return test::startDialogsOver(rt->providers(), gate.currentWidget());
    });
    if (done) rt->providers().offlineBannerMinimizedProvider().set(true);
    test::settleRoutes();
    return done ? gate.currentWidget() : nullptr;
  }

  // What a step of a press does after the button: a menu's entry, a choice's
  // value, or the question's own answer.
  struct Step {
    enum Kind { menu, choice, answer } kind;
    QString value;
  };

  // Where the route's buttons are found again after a press rebuilt them.
  struct Target {
    QString key;
    int occurrence;
  };

  // What a member presses: a button, a row or tile walked by keyboard, a
  // row of a list, a card that takes a tap (it shows the pointing hand).
  struct Pressable {
    QWidget* w;
    int row = -1;  // of a list
  };

  static QString keyOf(const Pressable& p, const QWidget* root) {
    QStringList chain{QString::fromLatin1(root->metaObject()->className())};
    for (const QWidget* w = p.w->parentWidget(); w && w != root; w = w->parentWidget())
      if (!QString::fromLatin1(w->metaObject()->className()).startsWith(QLatin1Char('Q')))
        chain.insert(1, QString::fromLatin1(w->metaObject()->className()) + QLatin1Char('#') + w->objectName());
    const auto* b = qobject_cast<const QAbstractButton*>(p.w);
    const QString text = b ? b->text() : p.row >= 0 ? QStringLiteral("row %1").arg(p.row) : QString();
    return chain.join(QLatin1Char('/')) + QLatin1Char('|') + QString::fromLatin1(p.w->metaObject()->className()) +
           QLatin1Char('#') + p.w->objectName() + QLatin1Char('|') + text + QLatin1Char('|') + p.w->toolTip();
  }

  static bool tappable(const QWidget* w) {
    if (qobject_cast<const QAbstractButton*>(w)) return true;
    if (w->property("kxKeyListRow").toBool()) return true;
    return w->testAttribute(Qt::WA_SetCursor) && w->cursor().shape() == Qt::PointingHandCursor &&
           !qobject_cast<const QAbstractItemView*>(w);
  }

  // The visible, enabled ones of the route's page not covered by a dialog.
  static std::vector<Pressable> pressable(QWidget* root) {
    std::vector<Pressable> out;
    auto shown = [](const QWidget* w) {
      return w->isVisible() && w->isEnabled() && !w->visibleRegion().isEmpty() && nav::Navigator::isInTopRoute(w) &&
             (!AppDialog::current() || AppDialog::of(w) == AppDialog::current());
    };
    for (auto* w : root->findChildren<QWidget*>()) {
      if (!shown(w)) continue;
      if (auto* v = qobject_cast<QAbstractItemView*>(w);
          v && v->model() && !qobject_cast<QComboBox*>(w->parentWidget())) {
        for (int r = 0; r < std::min(2, v->model()->rowCount(v->rootIndex())); ++r)
          if (!v->visualRect(v->model()->index(r, 0, v->rootIndex())).isEmpty()) out.push_back({v, r});
        continue;
      }
      if (tappable(w)) out.push_back({w});
    }
    return out;
  }

  static void press(const Pressable& p) {
    if (auto* b = qobject_cast<QAbstractButton*>(p.w)) {
      b->click();
    } else if (auto* v = qobject_cast<QAbstractItemView*>(p.w)) {
      const QRect r = v->visualRect(v->model()->index(p.row, 0, v->rootIndex()));
      QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, r.center());
    } else if (p.w->property("kxKeyListRow").toBool()) {
      QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
      QCoreApplication::sendEvent(p.w, &enter);
    } else {
      QTest::mouseClick(p.w, Qt::LeftButton, {}, p.w->rect().center());
    }
  }

  // What has not been pressed yet: one seen on every tab (the app bar's)
  // once, of rows alike the first two.
  std::map<QString, int> pressedKeys;
  QSet<QString> sweptPages;
  int pageLevel = 0;
  std::vector<Target> targetsIn(QWidget* root) {
    std::vector<Target> out;
    std::map<QString, int> here;
    for (const Pressable& p : pressable(root)) {
      const QString key = keyOf(p, root);
      const int n = here[key]++;
      if (pressedKeys[key]++ < 2) out.push_back({key, n});
    }
    return out;
  }

  static std::optional<Pressable> find(QWidget* root, const Target& t) {
    int n = 0;
    for (const Pressable& p : pressable(root))
      if (keyOf(p, root) == t.key && n++ == t.occurrence) return p;
    return std::nullopt;
  }

  // Everything above the route's own layer goes, and the route's tab is shown again.
  void restore(int depth, const std::function<void()>& reshow) {
    for (int i = 0; i < 5 && QApplication::activePopupWidget(); ++i) {
      QApplication::activePopupWidget()->close();
      test::drainEvents();
    }
    for (int i = 0; i < 8 && navigator()->depth() > depth; ++i) {
      if (auto* d = qobject_cast<QDialog*>(navigator()->topRoute()->widget())) d->reject();
      else navigator()->pop();
      test::settleRoutes();
    }
    reshow();
    test::settleRoutes();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // A message shown goes before the next press, as it does while one reads it.
    for (auto* bar : window()->findChildren<KugelixSnackBarWidget*>()) bar->hide();
  }

  // The widgets saying a refusal on screen now.
  std::vector<QPointer<QWidget>> refusalsShown() {
    std::vector<QPointer<QWidget>> out;
    for (auto* bar : window()->findChildren<KugelixSnackBarWidget*>())
      if (bar->isVisible() && isRefusal(bar->message())) out.emplace_back(bar);
    for (auto* l : window()->findChildren<QLabel*>())
      if (l->isVisible() && isRefusal(l->text())) out.emplace_back(l);
    return out;
  }
  static QString textOf(const QWidget* w) {
    if (auto* bar = qobject_cast<const KugelixSnackBarWidget*>(w)) return bar->message();
    return static_cast<const QLabel*>(w)->text();
  }

  int64_t outboxEnd() {
    return db::toInt(rt->providers()
                         .databaseProvider()
                         .select(QStringLiteral("SELECT COALESCE(MAX(seq), 0) FROM _sync_outbox"))
                         .scalar());
  }

  // Presses the target, then does the steps; answers what opened at the end:
  // the entries of a menu, the values of a choice, or "answer" for a question.
  QStringList run(QWidget* root, const Target& t, const std::vector<Step>& steps, QString* opened) {
    const auto target = find(root, t);
    if (!target) return {};
    const AppDialog* before = AppDialog::current();
    size_t next = 0;
    modals.pick = next < steps.size() && steps[next].kind == Step::menu ? steps[next++].value : QString();
    modals.recorded = false;
    press(*target);
    test::settleRoutes();
    for (; next < steps.size(); ++next) {
      const Step& s = steps[next];
      auto* d = AppDialog::current();
      if (!d || d == before) return {};
      if (s.kind == Step::choice) {
        if (auto* c = qobject_cast<ChoiceDialog*>(d)) c->choose(s.value);
      } else if (s.kind == Step::answer) {
        auto* primary = d->primaryButton();
        if (!primary || !primary->isEnabled()) return {};
        modals.pick = next + 1 < steps.size() && steps[next + 1].kind == Step::menu ? steps[++next].value : QString();
        primary->click();
      }
      test::settleRoutes();
    }
    if (modals.recorded && !modals.menuSeen.isEmpty()) {
      *opened = QStringLiteral("menu");
      return modals.menuSeen;
    }
    auto* d = AppDialog::current();
    if (!d || d == before || !d->isVisible()) return {};
    if (auto* c = qobject_cast<ChoiceDialog*>(d)) {
      *opened = QStringLiteral("choice");
      QStringList values;
      for (const auto& o : c->options())
        if (!o.entry.divider && !o.entry.header && o.entry.enabled && !kLeavesTheSession.contains(o.entry.value))
          values << o.entry.value;
      return values;
    }
    *opened = QStringLiteral("answer");
    return {QString()};
  }

  // Presses `t` and everything behind it, each path from the route afresh.
  void explore(QWidget* root, const QString& where, const Target& t, std::vector<Step> steps, int depth,
               const std::function<void()>& reshow) {
    const int64_t outboxFrom = outboxEnd();
    refusedErrors.clear();
    modals.barsShown.clear();
    const auto shownBefore = refusalsShown();
    QString path = where + QStringLiteral(" › ") + t.key.section(QLatin1Char('|'), 1);
    for (const Step& s : steps)
      path += QStringLiteral(" › ") + (s.kind == Step::answer ? QStringLiteral("(answer)") : s.value);
    if (qEnvironmentVariableIsSet("KX_SWEEP_TRACE")) qInfo().noquote() << "press" << path;
    QPointer<QWidget> alive(root);
    QString opened;
    const QStringList further = run(root, t, steps, &opened);
    pressed << path;
    check(path, outboxFrom, shownBefore);
    checkLayoutOfWhatOpened(path);
    // A page the press opened is swept too, each kind of page once.
    if (steps.empty() && pageLevel == 0 && navigator()->depth() > depth && !navigator()->topRoute()->isPopup()) {
      QWidget* page = navigator()->topPage();
      if (page && !sweptPages.contains(QString::fromLatin1(page->metaObject()->className()))) {
        sweptPages << QString::fromLatin1(page->metaObject()->className());
        ++pageLevel;
        test::eachInnerTab(page, path, [&](const QString& name) { sweep(page, name, [] {}); });
        --pageLevel;
      }
    }
    restore(depth, reshow);
    if (!alive) return;  // the press closed the page it was on
    if (steps.size() >= 3) return;
    for (const QString& v : further) {
      auto more = steps;
      more.push_back({opened == QLatin1String("menu")     ? Step::menu
                      : opened == QLatin1String("choice") ? Step::choice
                                                          : Step::answer,
                      v});
      explore(root, where, t, more, depth, reshow);
    }
  }

  // Each dialog a press opens, once: all of it shows and nothing is drawn
  // over anything else, as the layout check of the named dialogs wants.
  QSet<QString> dialogsChecked;
  void checkLayoutOfWhatOpened(const QString& path) {
    auto* d = AppDialog::current();
    if (!d || !d->isVisible()) return;
    const QString name = QString::fromLatin1(d->metaObject()->className()) + QLatin1Char('#') + d->objectName();
    if (dialogsChecked.contains(name)) return;
    dialogsChecked << name;
    test::settleAnimations();
    for (const QString& bad : test::controlsOutside(*d) + test::overlappingPieces(d->surface()))
      faults << path + QStringLiteral(": the dialog ") + name + QStringLiteral(" ") + bad;
  }

  void check(const QString& path, int64_t outboxFrom, const std::vector<QPointer<QWidget>>& before) {
    QStringList said;
    for (const auto& w : refusalsShown())
      if (std::find(before.begin(), before.end(), w) == before.end()) said << textOf(w);
    for (const QString& text : modals.barsShown)
      if (isRefusal(text)) said << text;
    said.removeDuplicates();
    for (const QString& text : said) faults << path + QStringLiteral(": shows \"") + text + QLatin1Char('"');
    for (const QString& s : refusedErrors) faults << path + QStringLiteral(": refused (") + s + QLatin1Char(')');
    auto& db = rt->providers().databaseProvider();
    const auto ops =
        db.select(QStringLiteral("SELECT tbl, row_id, op FROM _sync_outbox WHERE seq > ? ORDER BY seq"), {outboxFrom});
    for (const auto& row : ops.rows_) {
      const QString table = db::toText(row[0]), id = db::toText(row[1]), op = db::toText(row[2]);
      if (qEnvironmentVariableIsSet("KX_SWEEP_TRACE")) qInfo().noquote() << "  queues" << op << table << id;
      if (!serverTakes(db, user, table, id, op))
        faults << path + QStringLiteral(": queues %1 of %2 %3, which the server refuses").arg(op, table, id);
    }
  }

  // Every button of the route's page as it is shown now.
  void sweep(QWidget* root, const QString& where, const std::function<void()>& reshowRoute) {
    const int depth = navigator()->depth();
    QPointer<QTabBar> bar;
    for (auto* b : root->findChildren<QTabBar*>())
      if (b->isVisible() && b->count() > 1) {
        bar = b;
        break;
      }
    const int index = bar ? bar->currentIndex() : -1;
    auto reshow = [&] {
      reshowRoute();
      test::settleRoutes();
      if (bar && bar->currentIndex() != index) bar->setCurrentIndex(index);
    };
    QPointer<QWidget> alive(root);
    for (const Target& t : targetsIn(root)) {
      const QString name = t.key.section(QLatin1Char('|'), 1, 1).section(QLatin1Char('#'), 1);
      if (kLeavesTheSession.contains(name) || name.compare(QLatin1String("BackButton"), Qt::CaseInsensitive) == 0)
        continue;
      explore(root, where, t, {}, depth, reshow);
      if (!alive) return;
    }
  }
};

TEST_P(ReadOnlySweep, NoRouteOffersAWriteThatIsRefused) {
  QWidget* start = reachStart();
  ASSERT_NE(start, nullptr);
  auto* shell = qobject_cast<home::HomeShell*>(start);
  const auto routes = test::everyRoute(shell, ids);
  QStringList visited;
  if (!shell) {
    visited << QStringLiteral("gate");
    test::eachInnerTab(start, QStringLiteral("gate"), [&](const QString& name) { sweep(start, name, [] {}); });
  }
  for (const test::SweepRoute& r : routes) {
    if (r.tab >= 0) {
      auto select = [&] {
        if (shell->selectedIndex() != r.tab) shell->selectDestination(r.tab);
      };
      select();
      test::settleRoutes();
      visited << r.name;
      test::eachInnerTab(shell, r.name, [&](const QString& name) { sweep(shell, name, select); });
      continue;
    }
    QWidget* w = r.make(rt->providers());
    if (!w) continue;
    visited << r.name;
    QPointer<QWidget> shown = test::showRoute(w);
    test::eachInnerTab(shown, r.name, [&](const QString& name) {
      if (shown) sweep(shown, name, [] {});
    });
    if (shown) test::closeRoute(shown);
    restore(1, [] {});
  }
  EXPECT_GT(pressed.size(), 50);
  faults.removeDuplicates();
  EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults over " << visited.size() << " routes and "
                                << pressed.size() << " presses:\n"
                                << faults.join(QLatin1Char('\n')).toStdString();
}

// The sweep finds what a page should not offer: a write the store refuses,
// its refusal shown, and behind a question one that is queued for the server,
// which refuses it; and a dialog with two pieces drawn over each other.
TEST_P(ReadOnlySweep, FindsTheWritesAPageShouldNotOffer) {
  ASSERT_NE(reachStart(), nullptr);
  auto& db = rt->providers().databaseProvider();
  // The stores check their writes by the session, as once a member's store is made.
  const auto store = std::make_shared<int>();
  providers::checkStoreWritesBySession(rt->providers(), store);
  const QString other = db::toText(
      db.select(QStringLiteral("SELECT id FROM players WHERE id <> ? ORDER BY last_name LIMIT 1"), {ids.player})
          .scalar());
  auto* page = new QWidget;
  auto* col = new QVBoxLayout(page);
  auto* refused = new QPushButton(QStringLiteral("Termin löschen"), page);
  QObject::connect(refused, &QPushButton::clicked, page, [page, &db] {
    try {
      requireRowRight(db, QStringLiteral("club_events"), u'd', {});
    } catch (const std::exception& e) {
      KugelixSnackBar::show(page, friendlyError(kit::l10n(), e), 4000, KugelixSnackBarKind::error);
    }
  });
  auto* queued = new QPushButton(QStringLiteral("Umbenennen"), page);
  QObject::connect(queued, &QPushButton::clicked, page, [page, &db, other] {
    kit::confirm(page, {.title = QStringLiteral("Umbenennen?"), .confirm = QStringLiteral("Umbenennen")},
                 [&db, other](bool yes) {
                   if (!yes) return;
                   db::AppDatabase::UnguardedScope anyway(db);
                   db.execute(QStringLiteral("UPDATE players SET first_name = 'Neu' WHERE id = ?"), {other});
                 });
  });
  auto* crowded = new QPushButton(QStringLiteral("Details"), page);
  QObject::connect(crowded, &QPushButton::clicked, page, [page] {
    kit::openDialog(page, QStringLiteral("CrowdedDialog"), [](AppDialog&) {
      auto* body = new QWidget;
      body->setMinimumSize(320, 80);
      (new QLabel(QStringLiteral("Treffpunkt am Vereinsheim"), body))->setGeometry(0, 10, 260, 24);
      (new QPushButton(QStringLiteral("Karte"), body))->setGeometry(200, 12, 100, 28);
      return body;
    });
  });
  auto* harmless = new QPushButton(QStringLiteral("Sortieren"), page);
  for (auto* b : {refused, queued, crowded, harmless}) col->addWidget(b);
  col->addStretch(1);
  QPointer<QWidget> shown = test::showRoute(page);
  sweep(shown, QStringLiteral("planted"), [] {});
  ASSERT_TRUE(shown);
  test::closeRoute(shown);
  auto about = [&](const char* what) {
    return std::count_if(faults.begin(), faults.end(),
                         [&](const QString& f) { return f.contains(QString::fromUtf8(what)); });
  };
  EXPECT_GE(about("Termin löschen|"), 1) << faults.join(QLatin1Char('\n')).toStdString();
  EXPECT_GE(about("Umbenennen| › (answer): queues upsert of players"), 1)
      << faults.join(QLatin1Char('\n')).toStdString();
  EXPECT_GE(about("CrowdedDialog"), 1) << "the planted overlap";
  EXPECT_EQ(about("Sortieren"), 0);
}

INSTANTIATE_TEST_SUITE_P(Accounts, ReadOnlySweep,
                         ::testing::Values(Viewer{"memberWithReadLevel", 0, true},
                                           Viewer{"memberByCodeWithoutPlayer", 0, false}, Viewer{"viewOnly", 4, false},
                                           Viewer{"scoreboard", 5, false}),
                         viewerName);

}  // namespace
}  // namespace kx
