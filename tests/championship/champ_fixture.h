/*
 * Gives each test its own temporary directory, preference store and provider container, and undoes
 * the process-wide state in TearDown. SetUp installs the overrides, the light theme, German texts
 * and a navigation host. A test then normally calls makeChampionship, which sets `tid`, and
 * signIn, which reads it. Helpers that write matches or users go through the container's database
 * and then call settle, so that views built on the same providers have caught up before the test
 * looks at them.
 */
#pragma once
// A club championship on a fresh database: players, a drawn championship,
// a signed-in user of a chosen role and a navigation host that keeps pushed
// pages for the test.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "core/db/app_database.h"
#include "core/db/tables/players.h"
#include "core/db/tables/tournament_directors.h"
#include "core/db/tables/tournament_matches.h"
#include "core/db/tables/tournaments.h"
#include "core/db/tables/users.h"
#include "core/diagnostics/error_log.h"
#include "core/providers/provider_container.h"
#include "core/providers/tournament_providers.h"
#include "core/settings/app_theme.h"
#include "core/settings/preference_store.h"
#include "core/util/clock.h"
#include "shared/navigation/screen_host.h"
#include "l10n/app_localizations.h"
#include "shared/style/app_style.h"
#include "shared/widgets/app_dialog.h"
#include "support/animation_clock.h"
#include "support/event_loop.h"
#include "support/stored_controllers.h"
#include "support/test_outputs.h"

namespace kx::test {

struct ChampFixture : ::testing::Test {
  // Members are destroyed in reverse order: `active` goes before the container, and the container
  // before this directory, which holds the database and the preferences.
  QTemporaryDir dir;
  std::shared_ptr<PreferenceStore> store;
  std::unique_ptr<providers::ProviderContainer> c;
  std::shared_ptr<providers::FixedSession> session = std::make_shared<providers::FixedSession>();
  // QPointer turns null when a page is deleted elsewhere, so TearDown's delete is then a no-op and
  // not a second delete.
  std::vector<QPointer<QWidget>> pushed;
  const QString org = db::AppDatabase::kDefaultOrganizationId;
  // Empty until makeChampionship has run; signIn tests for that.
  QString tid;
  QStringList players;
  // Held as the header holds it, so that screens reading it find it ready.
  std::shared_ptr<void> active;

  void SetUp() override {
    store = std::make_shared<PreferenceStore>(dir.filePath(QStringLiteral("prefs.json")));
    c = std::make_unique<providers::ProviderContainer>();
    // The database lives in the temporary directory, so no rows carry over from one test to the
    // next.
    c->overrideDatabase(std::make_shared<db::AppDatabase>(db::AppDatabase::localOnly(dir.path())));
    c->overrideAuthService(session);
    kx::test::overrideStoredControllers(*c, store);
    applyAppTheme(buildAppTheme(Brightness::light, UiPlatform::material));
    auto& h = nav::screenHost();
    // The host outlives the fixture, while this lambda captures `this`; TearDown must therefore
    // reset the host. The callback in the third parameter is dropped, so nothing waiting for it
    // runs.
    h.pushScreen = [this](QWidget*, QWidget* screen, std::function<void()>) {
      screen->setAttribute(Qt::WA_DontShowOnScreen);
      screen->resize(1100, 720);
      screen->show();
      pushed.push_back(screen);
    };
    ErrorLog::instance().clear();
    AppLocalizations::install(AppLocalizations::forLanguage(Language::de));
  }
  void TearDown() override {
    // Closes dialogs from the top down, each with an invalid QVariant as its result. Events are
    // drained after each one so that its follow-up work runs while the pages and the container
    // still exist.
    while (auto* d = AppDialog::current()) {
      d->finish(QVariant());
      drainEvents();
    }
    for (auto& w : pushed) delete w.data();
    nav::resetScreenHost();
    Clock::setInstance(nullptr);
    AppLocalizations::uninstall();
  }

  db::AppDatabase& db() { return c->databaseProvider(); }
  providers::TournamentProviders& tp() { return providers::tournamentProviders(*c); }
  ChampionshipRepository& champ() { return tp().championshipRepositoryProvider(); }

  QString addPlayer(const QString& id, const QString& first, const QString& last) {
    db::PlayersCompanion p;
    p.id = id;
    p.organizationId = org;
    p.firstName = first;
    p.lastName = last;
    p.active = true;
    p.createdAt = Timestamp::utc(0);
    p.updatedAt = Timestamp::utc(0);
    db().insert(p);
    return id;
  }

  // n players p01..pNN with distinct names, drawn into a running championship.
  void makeChampionship(int n, bool manual = false, bool test = false, std::optional<int64_t> pointsToWin = {}) {
    // Sixteen names of each kind. From the 17th player they repeat and the last name takes the
    // number: i = 17 gives id p17, "Anna Müller17".
    static const char* first[] = {"Anna", "Bernd", "Carla", "Dieter", "Emil", "Frieda", "Günter", "Hanna",
                                  "Ida",  "Jörg",  "Karin", "Ludwig", "Mia",  "Nils",   "Olga",   "Paul"};
    static const char* last[] = {"Müller", "Schäfer", "Bäcker",   "Jäger",   "Köhler", "Krüger", "Böhm",    "Hübner",
                                 "Wöhler", "Süßmann", "Fröhlich", "Löffler", "Mayer",  "Weiß",   "Özdemir", "Görlitz"};
    for (int i = 1; i <= n; ++i)
      players << addPlayer(QStringLiteral("p%1").arg(i, 2, 10, QLatin1Char('0')),
                           QString::fromUtf8(first[(i - 1) % 16]),
                           QString::fromUtf8(last[(i - 1) % 16]) + (i > 16 ? QString::number(i) : QString()));
    // `players` is appended to and never cleared, so call this once per test: a second call would
    // insert p01 again.
    auto& repo = tp().tournamentsRepositoryProvider();
    tid = repo.createAndDraw(QStringLiteral("Vereinsmeisterschaft"), org, players, Timestamp::utc(0), 1);
    repo.setStatus(tid, 2);
    db::TournamentsCompanion u;
    u.manualPairing = std::optional<bool>(manual);
    u.isTest = std::optional<bool>(test);
    // Without a value the field stays unset in the update.
    if (pointsToWin) u.pointsToWin = pointsToWin;
    db().update(u, QStringLiteral("id = ?"), {tid});
    active = tp().activeTournamentProvider();
    settle();
  }

  // Role 1 admin, 2 director (of the championship when `directs`), 0 player.
  void signIn(int role, std::optional<QString> playerId = std::nullopt, bool directs = true) {
    db::User u;
    // Role and player make up the id: role 2 with p03 gives "u-2-p03". Signing in the same pair
    // again finds the row below and does not insert it twice.
    u.id = QStringLiteral("u-%1-%2").arg(role).arg(playerId.value_or(QStringLiteral("x")));
    u.username = u.id;
    u.email = u.id + QStringLiteral("@example.org");
    u.role = role;
    u.playerId = playerId;
    u.organizationId = org;
    db::UsersCompanion row;
    row.id = u.id;
    row.organizationId = std::optional<QString>(org);
    row.username = u.username;
    row.email = u.email;
    row.role = int64_t(role);
    row.playerId = playerId;
    row.createdAt = Timestamp::utc(0);
    row.updatedAt = Timestamp::utc(0);
    if (!db().byId<db::User>(u.id)) db().insert(row);
    // The director entry needs `tid`: called before makeChampionship, this branch is skipped and
    // the user directs nothing.
    if (role == 2 && directs && !tid.isEmpty()) {
      db::TournamentDirectorsCompanion d;
      d.id = QStringLiteral("dir-") + u.id;
      d.organizationId = org;
      d.tournamentId = tid;
      d.userId = u.id;
      d.createdAt = Timestamp::utc(0);
      db().insert(d);
    }
    // Comes last, so that whatever reacts to the new user already finds the user and director
    // rows.
    session->setUser(u);
    settle();
  }

  std::vector<db::TournamentMatch> matches() { return champ().getMatches(tid); }
  std::vector<db::TournamentMatch> phase(int64_t p) {
    std::vector<db::TournamentMatch> out;
    for (const auto& m : matches())
      if (m.phase == p) out.push_back(m);
    return out;
  }
  // Dereferences the lookup unchecked; call makeChampionship first.
  db::Tournament tournament() { return *db().byId<db::Tournament>(tid); }
  // Every open match of the phase: side A wins 13:k.
  void decide(int64_t p, int k = 5) {
    // Walks a copy of the matches, so recording results does not disturb the loop. Decided matches
    // and those lacking a player are skipped. `k` must stay below 13 for side A to win.
    for (const auto& m : phase(p))
      if (!m.winnerId && m.playerAId && m.playerBId) champ().recordMatchResult(std::nullopt, m.id, 13, k);
    settle();
  }

  void settle() { test::drainWithDeletes(); }

  template <class W = QPushButton>
  W* child(QWidget* root, const QString& name) {
    return root->findChild<W*>(name);
  }

  // Clicks a named button of the dialog on top.
  bool answer(const QString& button) {
    // Lets a dialog that is still queued open first.
    settle();
    auto* d = AppDialog::current();
    if (!d) return false;
    auto* b = d->findChild<QPushButton*>(button);
    if (!b) return false;
    b->click();
    settle();
    // True means the button was found; a disabled one ignores click() and still yields true.
    return true;
  }

  template <class V>
  std::unique_ptr<V> show(std::unique_ptr<V> v, QSize size = QSize(1100, 720)) {
    v->setAttribute(Qt::WA_DontShowOnScreen);
    v->resize(size);
    v->show();
    settle();
    return v;
  }

  // Light and dark at both sizes: `make` builds the widget anew each time.
  void shots(const QString& screenClass, const std::function<QWidget*()>& make,
             const std::vector<QSize>& sizes = {QSize(1100, 720), QSize(800, 540)}) {
    // By default four pictures: light at 1100x720 and 800x540, then dark at both. The theme is
    // applied before `make` runs, so the widget is built under it.
    for (bool dark : {false, true}) {
      applyAppTheme(buildAppTheme(dark ? Brightness::dark : Brightness::light, UiPlatform::material));
      for (QSize size : sizes) {
        // Takes ownership of what `make` returns and deletes it before the next size.
        std::unique_ptr<QWidget> w(make());
        w->setAttribute(Qt::WA_DontShowOnScreen);
        w->resize(size);
        w->show();
        test::settleAnimations();
        kx::testing::saveScreenshot(w.get(), screenClass, dark);
      }
    }
    // Back to the theme SetUp chose, for the rest of the test.
    applyAppTheme(buildAppTheme(Brightness::light, UiPlatform::material));
  }
};

}  // namespace kx::test
