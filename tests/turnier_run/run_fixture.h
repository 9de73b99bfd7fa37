/*
 * Gives a test its own temporary folder with a preference file and a database, and helpers to fill
 * it, open the view and work its dialogs. SetUp installs the overrides in the container first and
 * then the app-wide parts: theme, screen host, error log and German texts. A test then signs a
 * user in and adds a tournament, in either order, since both steps try to create the director's
 * row. Teams and matches follow, and the view is built last. TearDown closes leftover dialogs and
 * pages and resets the screen host, clock and texts for the next test.
 */
#pragma once
// The running tournament screen over a provider container on a fresh
// database: a signed-in user of a chosen role, players, a team tournament with
// its teams, and a navigation host that keeps pushed pages for the test.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "core/auth/permissions.h"
#include "core/db/app_database.h"
#include "l10n/app_localizations.h"
#include "core/db/tables/messages.h"
#include "core/db/tables/players.h"
#include "core/db/tables/tournament_directors.h"
#include "core/db/tables/users.h"
#include "core/db/tables/tournament_round_matches.h"
#include "core/db/tables/tournaments.h"
#include "core/db/tables/venue_lanes.h"
#include "core/db/tables/venues.h"
#include "core/diagnostics/error_log.h"
#include "core/providers/provider_container.h"
#include "core/providers/tournament_providers.h"
#include "core/providers/turnier_providers.h"
#include "core/settings/app_theme.h"
#include "core/settings/appearance_controllers.h"
#include "core/settings/list_filters_controller.h"
#include "core/settings/preference_store.h"
#include "core/settings/session_controllers.h"
#include "core/util/clock.h"
#include "shared/navigation/screen_host.h"
#include "features/turnier_run/turnier_view.h"
#include "shared/style/app_style.h"
#include "shared/widgets/form_widgets.h"
#include "support/animation_clock.h"
#include "support/event_loop.h"
#include "support/test_outputs.h"
#include "support/stored_controllers.h"

namespace kx::test {

// Members are destroyed in reverse order, so the fixture lets go of the container before the
// temporary folder is removed. A view from makeView refers to that container and therefore belongs
// in the test body, which ends before TearDown.
struct RunFixture : ::testing::Test {
  QTemporaryDir dir;
  std::shared_ptr<PreferenceStore> store;
  std::unique_ptr<providers::ProviderContainer> c;
  std::shared_ptr<providers::FixedSession> session = std::make_shared<providers::FixedSession>();
  // QPointer turns null when a screen is deleted elsewhere, so the delete in TearDown then does
  // nothing instead of freeing it twice.
  std::vector<QPointer<QWidget>> pushed;
  const QString org = db::AppDatabase::kDefaultOrganizationId;
  const QString tid = QStringLiteral("t1");
  int drawRequests = 0;
  int lastDrawMs = 0;

  void SetUp() override {
    store = std::make_shared<PreferenceStore>(dir.filePath(QStringLiteral("prefs.json")));
    c = std::make_unique<providers::ProviderContainer>();
    c->overrideDatabase(std::make_shared<db::AppDatabase>(db::AppDatabase::localOnly(dir.path())));
    c->overrideAuthService(session);
    kx::test::overrideStoredControllers(*c, store);
    applyAppTheme(buildAppTheme(Brightness::light, UiPlatform::material));
    auto& h = nav::screenHost();
    h.pushScreen = [this](QWidget*, QWidget* screen, std::function<void()>) {
      // Lets show() run layout and events without a window appearing on the screen.
      screen->setAttribute(Qt::WA_DontShowOnScreen);
      screen->resize(1100, 720);
      screen->show();
      pushed.push_back(screen);
    };
    ErrorLog::instance().clear();
    AppLocalizations::install(AppLocalizations::forLanguage(Language::de));
  }
  void TearDown() override {
    // Closes dialogs from the top down. Events run after each one, so a dialog that opens in reply
    // is met by the next turn of the loop.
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
  TurnierRepository& repo() { return providers::turnierProviders(*c).turnierRepositoryProvider(); }

  // Role 1 admin, 2 director (of t1 when `directs`), 0 player.
  void signIn(int role, std::optional<QString> playerId = std::nullopt, bool directs = true) {
    db::User u;
    u.id = QStringLiteral("u-") + QString::number(role);
    u.username = u.id;
    u.email = u.id + QStringLiteral("@example.org");
    u.role = role;
    u.playerId = playerId;
    u.organizationId = org;
    session->setUser(u);
    db::UsersCompanion row;
    row.id = u.id;
    row.organizationId = std::optional<QString>(org);
    row.username = u.username;
    row.email = u.email;
    row.role = int64_t(role);
    row.playerId = playerId;
    row.createdAt = Timestamp::utc(0);
    row.updatedAt = Timestamp::utc(0);
    // Signing in again with the same role keeps the first stored row, because the id is built from
    // the role; only the session then sees another playerId.
    if (!db().byId<db::User>(u.id)) db().insert(row);
    directorId = role == 2 && directs ? std::optional<QString>(u.id) : std::nullopt;
    addDirector();
    drainEvents();
  }

  std::optional<QString> directorId;
  // Called after a sign-in and after adding the tournament, and does its work on whichever comes
  // second. Signing in as another role later clears directorId but leaves a stored director row in
  // place.
  void addDirector() {
    if (!directorId || !db().byId<db::Tournament>(tid)) return;
    if (db().byId<db::TournamentDirector>(QStringLiteral("dir-") + tid)) return;
    {
      db::TournamentDirectorsCompanion d;
      d.id = QStringLiteral("dir-") + tid;
      d.organizationId = org;
      d.tournamentId = tid;
      d.userId = *directorId;
      d.createdAt = Timestamp::utc(0);
      db().insert(d);
    }
    drainEvents();
  }

  QString addPlayer(const QString& id, const QString& first, const QString& last = QStringLiteral("X"),
                    bool active = true) {
    db::PlayersCompanion p;
    p.id = id;
    p.organizationId = org;
    p.firstName = first;
    p.lastName = last;
    p.active = active;
    p.createdAt = Timestamp::utc(0);
    p.updatedAt = Timestamp::utc(0);
    db().insert(p);
    return id;
  }

  // A running tournament of type 4 with the given system, variant and team size.
  void addTournament(int64_t system, int64_t rounds, int64_t variant = 0, int64_t teamSize = 1, int64_t status = 2,
                     bool manual = false) {
    db::TournamentsCompanion t;
    t.id = tid;
    t.organizationId = org;
    t.name = QStringLiteral("Frühjahrscup");
    t.startDate = Timestamp::utc(0);
    t.status = status;
    t.type = int64_t(4);
    t.tournamentSystem = std::optional<int64_t>(system);
    t.variant = std::optional<int64_t>(variant);
    t.teamSize = std::optional<int64_t>(teamSize);
    t.rounds = std::optional<int64_t>(rounds);
    t.manualPairing = std::optional<bool>(manual);
    t.createdAt = Timestamp::utc(0);
    t.updatedAt = Timestamp::utc(0);
    db().insert(t);
    addDirector();
    drainEvents();
  }
  void updateTournament(const db::TournamentsCompanion& u) { db().update(u, QStringLiteral("id = ?"), {tid}); }
  db::Tournament tournament() { return *db().byId<db::Tournament>(tid); }

  // n teams of one player each, named T1..Tn; their ids in team order.
  QStringList addTeams(int n) {
    std::vector<TeamDraft> drafts;
    // Player ids start at p1 in each call, so a second call would insert p1 again; make all teams
    // of a test in one call.
    for (int i = 1; i <= n; ++i) {
      TeamDraft d;
      d.name = QStringLiteral("T%1").arg(i);
      d.playerIds = {addPlayer(QStringLiteral("p%1").arg(i), QStringLiteral("P%1").arg(i))};
      drafts.push_back(d);
    }
    repo().createTurnierTeams(Timestamp::utc(0), org, drafts, tid);
    QStringList ids;
    for (const auto& t : repo().getTeams(tid)) ids << t.id;
    return ids;
  }

  std::vector<db::TournamentRoundMatch> matches() { return repo().getRoundMatches(tid); }
  std::vector<db::TournamentRoundMatch> round(int64_t r) {
    std::vector<db::TournamentRoundMatch> out;
    for (const auto& m : matches())
      if (m.roundNo == r) out.push_back(m);
    return out;
  }
  int messages(int64_t kind) {
    return int(db().selectRows<db::Message>(QStringLiteral("kind = ?"), {kind}, QStringLiteral("rowid")).size());
  }
  // Decides every open real match: team A wins 13:k.
  void playOpen() {
    int k = 0;
    // k moves on only for matches that are played here, giving 13:0, 13:1 and so on to 13:12 and
    // then 13:0 again, so team A wins each of them. The list is read before the loop starts, so
    // matches added meanwhile are not played.
    for (const auto& m : matches())
      if (m.teamBId && !m.winnerTeamId) repo().recordRoundResult(m.id, 13, (k++ % 13));
  }

  // Stores one round match as given; a bye without scores gets 13:7.
  QString addMatch(int64_t roundNo, const QString& a, std::optional<QString> b, std::optional<int64_t> scoreA = {},
                   std::optional<int64_t> scoreB = {}) {
    db::TournamentRoundMatchesCompanion m;
    const QString id = QStringLiteral("m%1").arg(++matchNo, 3, 10, QLatin1Char('0'));
    m.id = id;
    m.organizationId = org;
    m.tournamentId = tid;
    m.roundNo = roundNo;
    m.teamAId = std::optional<QString>(a);
    m.teamBId = b;
    // Only a bye without a first score is filled in; a bye with scores keeps them. A real match
    // with one score or none is stored open, without winner and result time.
    if (!b && !scoreA) scoreA = 13, scoreB = 7;
    if (scoreA && scoreB) {
      m.scoreA = scoreA;
      m.scoreB = scoreB;
      m.winnerTeamId = std::optional<QString>(*scoreA > *scoreB || !b ? a : *b);
      m.playedAt = std::optional<Timestamp>(Timestamp::utc(0));
    }
    // The times grow with the match number, so creation order is the order of the calls.
    m.createdAt = Timestamp::utc(matchNo);
    m.updatedAt = Timestamp::utc(matchNo);
    db().insert(m);
    return id;
  }
  int matchNo = 0;

  // A draw animation that answers at once and counts what it was asked for.
  turnierrun::TurnierViewHooks quickHooks() {
    auto h = turnierrun::defaultTurnierViewHooks();
    h.drawAnimation = [this](QWidget* from, int ms, std::function<void()> done) {
      ++drawRequests;
      lastDrawMs = ms;
      // The zero timer calls done on a later pass of the event loop, not inside this call, so the
      // caller finishes its own step first. With from as context the callback is dropped if that
      // widget is gone by then.
      QTimer::singleShot(0, from, done);
    };
    return h;
  }

  std::unique_ptr<turnierrun::TurnierView> makeView(QSize size = QSize(1100, 720), bool quick = true) {
    auto v = quick ? std::make_unique<turnierrun::TurnierView>(*c, tid, quickHooks())
                   : std::make_unique<turnierrun::TurnierView>(*c, tid);
    v->setAttribute(Qt::WA_DontShowOnScreen);
    v->resize(size);
    v->show();
    settle();
    return v;
  }

  void settle() { test::drainWithDeletes(); }

  template <class W = QPushButton>
  W* child(QWidget* root, const QString& name) {
    return root->findChild<W*>(name);
  }

  // Clicks a named button of the dialog on top and lets it close.
  bool answer(const QString& button) {
    // Settles first so that a dialog opened by a queued event is found. Returns false without a
    // click when no dialog is open or the button is missing, so tests should check the result.
    settle();
    auto* d = AppDialog::current();
    if (!d) return false;
    auto* b = d->findChild<QPushButton*>(button);
    if (!b) return false;
    b->click();
    settle();
    return true;
  }

  // Pictures of a widget in both themes at both sizes; `make` builds it afresh.
  template <class Make>
  void shoot(const QString& screenClass, Make make) {
    for (bool dark : {false, true}) {
      // The theme is set before the widget is built, so it is styled from the start. Each of the
      // four pictures gets a widget of its own, freed before the next.
      applyAppTheme(buildAppTheme(dark ? Brightness::dark : Brightness::light, UiPlatform::material));
      for (QSize size : {QSize(1100, 720), QSize(800, 540)}) {
        std::unique_ptr<QWidget> w(make(size));
        w->setAttribute(Qt::WA_DontShowOnScreen);
        w->resize(size);
        w->show();
        test::settleAnimations();  // a picture at rest, its entrances over
        testing::saveScreenshot(w.get(), screenClass, dark);
      }
    }
    // The theme applies to the whole application, so the light one from SetUp is put back.
    applyAppTheme(buildAppTheme(Brightness::light, UiPlatform::material));
  }
};

}  // namespace kx::test
