// A tournament made on the create screen reaches the club's backend: a
// pyramid with a director and two deadlines, created on a device and
// synchronised through the local gateway, has the same rows in PostgreSQL.
// A director's device sends the directors and deadlines that creating and
// duplicating wrote, while the server keeps who directs and what was
// processed the administrators' to change.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QLineEdit>
#include <QUuid>

#include "backend_fixture.h"
#include "core/providers/provider_container.h"
#include "core/settings/appearance_controllers.h"
#include "core/settings/list_filters_controller.h"
#include "core/settings/preference_store.h"
#include "core/settings/session_controllers.h"
#include "core/sync/backend/auth_client.h"
#include "core/sync/backend_sync_remote.h"
#include "core/sync/supabase_direct_sync.h"
#include "core/sync/refused_changes.h"
#include "core/sync/sync_tracking_schema.h"
#include "core/repositories/tournaments_repository.h"
#include "core/repositories/turnier_repository.h"
#include "sync_devices.h"
#include "shared/turnier_setup/setup_services.h"
#include "core/auth/tournament_rights.h"
#include "features/tournaments/miniturnier_wizard_screen.h"
#include "features/tournaments/tournament_create_screen.h"
#include "l10n/app_localizations.h"
#include "support/event_loop.h"
#include "support/temp_db.h"

using namespace kx;
using kx::test::kPassword;
using kx::test::LocalBackend;
using kx::test::newId;
using kx::test::waitUntil;

namespace {

// Server rows are set up first, then pulled to a device, where the create screen writes the
// tournament. The second cycle pushes it, and each group of rows is compared with what the form
// was given or the device stored.
TEST(TournamentSetupAgainstBackend, PyramidWithDirectorAndDeadlinesReachesTheServer) {
  AppLocalizations::install(AppLocalizations::forLanguage(Language::de));
  // The club on the server: its administrator and a tournament director.
  const QString org = newId(), adminRow = newId(), directorRow = newId();
  LocalBackend::sql(QStringLiteral("INSERT INTO organizations (id, name, created_at, updated_at) "
                                   "VALUES ($1, 'Setup-Club', now(), now())"),
                    {org});
  const QString tag = newId().left(8);
  const QString email = QStringLiteral("setup-") + tag + QStringLiteral("@club.test");
  backend::BackendClient signup(LocalBackend::config());
  QString uid;
  bool done = false;
  // The callback runs later, from the event loop, and writes to uid and done by reference, which
  // is why the test waits here before using either.
  signup.auth().signUp(email, kPassword, Json::object(),
                       [&](const std::optional<backend::Session>& s, const std::optional<backend::BackendError>&) {
                         if (s) uid = s->userId();
                         done = true;
                       });
  ASSERT_TRUE(waitUntil([&] { return done; }, 15000));
  ASSERT_FALSE(uid.isEmpty());
  // Role 1 and the account's uid make this the row the device signs in for; the director below
  // gets role 2.
  LocalBackend::sql(QStringLiteral("INSERT INTO users (id, organization_id, supabase_user_id, username, email, role, "
                                   "created_at, updated_at) VALUES ($1, $2, $3, $4, $5, 1, now(), now())"),
                    {adminRow, org, uid, QStringLiteral("admin") + tag, email});
  // The director gets no supabase_user_id, since nobody signs in as her here. She only has to
  // exist as a user the form can name.
  LocalBackend::sql(QStringLiteral("INSERT INTO users (id, organization_id, username, email, role, created_at, "
                                   "updated_at) VALUES ($1, $2, $3, $4, 2, now(), now())"),
                    {directorRow, org, QStringLiteral("dora") + tag, QStringLiteral("dora-") + tag + "@club.test"});

  // A device of the club, signed in and synchronised once.
  kx::test::TempDb device{&db::AppDatabase::directSync};
  // Tracking is installed before anything is written on the device, ahead of the players and the
  // tournament that the second cycle has to send.
  sync::SyncTrackingSchema::ensureInstalled(*device);
  backend::BackendClient client(LocalBackend::config());
  sync::BackendSyncRemote remote(client);
  sync::QtSyncScheduler scheduler;
  sync::SupabaseDirectSync syncer(*device, remote, scheduler);
  done = false;
  // The result of the sign-in is not looked at here; a failure shows when the first cycle does not
  // bring the administrator's row.
  client.auth().signInWithPassword(email, kPassword, [&](auto&&, auto&&) { done = true; });
  ASSERT_TRUE(waitUntil([&] { return done; }, 15000));
  auto cycle = [&] {
    bool finished = false;
    syncer.syncNow([&] { finished = true; });
    EXPECT_TRUE(waitUntil([&] { return finished; }, 60000));
    EXPECT_FALSE(syncer.status().lastError) << syncer.status().lastError.value_or(QString()).toStdString();
  };
  // Both user rows exist only on the server until this cycle. The administrator becomes the
  // session's user and the director is named in the form, so the test stops if either is absent.
  cycle();
  const auto admin = device->byId<db::User>(adminRow);
  ASSERT_TRUE(admin);
  ASSERT_TRUE(device->byId<db::User>(directorRow));
  QStringList players;
  for (int i = 0; i < 3; ++i) {
    const QString id = newId();
    const QString ts = Timestamp::utc(1700000000000000LL + i).toStorageText();
    // The players are written on the device only, so the server's participant count of 3 also
    // depends on their reaching it in the second cycle.
    device->execute(QStringLiteral("INSERT INTO players (id, organization_id, first_name, last_name, created_at, "
                                   "updated_at) VALUES (?, ?, ?, ?, ?, ?)"),
                    {id, org, QStringLiteral("Spieler%1").arg(i), QStringLiteral("Club"), ts, ts});
    players << id;
  }

  // The create screen on that device's database.
  QTemporaryDir prefsDir;
  auto store = std::make_shared<PreferenceStore>(prefsDir.filePath(QStringLiteral("prefs.json")));
  providers::ProviderContainer c;
  // The container gets a shared pointer that frees nothing, as the TempDb still owns the database.
  // The container is declared later and so is destroyed first.
  c.overrideDatabase(std::shared_ptr<db::AppDatabase>(device.db.get(), [](db::AppDatabase*) {}));
  auto session = std::make_shared<providers::FixedSession>();
  session->setUser(*admin);
  c.overrideAuthService(session);
  c.overrideSelectedTournamentController(SelectedTournamentController::load(store));
  c.overrideListFiltersController(ListFiltersController::load(store));
  c.overrideLocaleController(LocaleController::load(store));
  // Saving may ask for the page to be closed, but the screen is a local object of the block below,
  // so the replacement leaves it alone.
  kx::setupServices().popPage = [](QWidget*) {};
  {
    TournamentCreateScreen screen(c, TournamentCreateScreen::Presets{0, std::nullopt, std::nullopt});
    kx::test::drainEvents();
    auto& f = screen.form();
    f.kind = 0;
    for (const QString& p : players) f.setSelected(p, true);
    // Only the director is chosen. The administrator is expected on the server as well, because
    // saving adds the creator to the directors.
    f.directorIds = {directorRow};
    f.addDeadline(QDate(2030, 3, 1));
    f.addDeadline(QDate(2030, 4, 15));
    screen.nameField()->setText(QStringLiteral("Pyramide ") + tag);
    screen.save();
    kx::test::drainEvents();
  }
  // The reset comes after the screen's block, so the replacement is in place for the screen's
  // whole life, and before the ASSERT, which would leave the test early.
  kx::resetSetupServices();
  // The save call hands back no id here, so the tournament is found by its name, which the tag
  // makes unique.
  const auto made =
      device->selectFirst<db::Tournament>(QStringLiteral("name = ?"), {QStringLiteral("Pyramide ") + tag});
  ASSERT_TRUE(made);
  cycle();

  // The same rows on the server.
  const auto server = LocalBackend::sql(QStringLiteral("SELECT type::text, status::text, organization_id::text, "
                                                       "created_by_user_id::text FROM tournaments WHERE id = $1"),
                                        {made->id});
  // The size is asserted before the row is indexed. Cells are optional: the first three are
  // dereferenced and must not be null, while a null creator becomes an empty string and fails the
  // comparison.
  ASSERT_EQ(server.size(), 1u);
  EXPECT_EQ(*server[0][0], QStringLiteral("0"));
  EXPECT_EQ(*server[0][1], QStringLiteral("1"));
  EXPECT_EQ(*server[0][2], org);
  EXPECT_EQ(server[0][3].value_or(QString()), adminRow);
  EXPECT_EQ(LocalBackend::sqlValue(QStringLiteral("SELECT count(*) FROM tournament_players WHERE tournament_id = $1"),
                                   {made->id}),
            QStringLiteral("3"));
  const auto directors = LocalBackend::sql(
      QStringLiteral("SELECT user_id::text FROM tournament_directors WHERE tournament_id = $1 ORDER BY user_id"),
      {made->id});
  QStringList directorIds;
  for (const auto& r : directors) directorIds << *r[0];
  QStringList expected{adminRow, directorRow};
  // List equality goes position by position, so the expected ids are sorted to match the query's
  // ORDER BY.
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(directorIds, expected);
  const auto local = device->selectRows<db::TournamentDeadline>(QStringLiteral("tournament_id = ?"), {made->id},
                                                                QStringLiteral("deadline_at"));
  ASSERT_EQ(local.size(), 2u);
  // The time is turned into whole milliseconds to match millis() on the device: an instant of
  // 1898553600.5 seconds becomes 1898553600500.
  const auto remoteDeadlines = LocalBackend::sql(
      QStringLiteral(
          "SELECT id::text, (extract(epoch from deadline_at) * 1000)::bigint::text FROM tournament_deadlines "
          "WHERE tournament_id = $1 ORDER BY deadline_at"),
      {made->id});
  ASSERT_EQ(remoteDeadlines.size(), 2u);
  // Both lists are ordered by deadline_at, so index i means the same deadline on both sides. That
  // holds because the two dates differ; equal times could pair up wrongly.
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(*remoteDeadlines[i][0], local[i].id);
    EXPECT_EQ(remoteDeadlines[i][1]->toLongLong(), local[i].deadlineAt.millis());
  }
}

// The test has two halves. First the director creates and duplicates, and every row must be
// accepted; then he changes directors and deadlines directly, and the server must take one change
// and refuse two.
TEST(TournamentSetupAgainstBackend, ADirectorCreatesAndDuplicatesButTheAdminsSayWhoDirects) {
  kx::test::Club club;
  const QString tag = newId().left(8);
  const QString directorRow = newId(), coDirectorRow = newId(), thirdRow = newId();
  // The row ids are chosen here and passed in, so the later checks can name each user. Only the
  // first address is kept, because only this director signs in.
  const QString directorEmail = club.addAccount(QStringLiteral("dir-") + tag, 2, std::nullopt, nullptr, directorRow,
                                                QStringLiteral("dora") + tag);
  club.addAccount(QStringLiteral("co-") + tag, 2, std::nullopt, nullptr, coDirectorRow, QStringLiteral("cora") + tag);
  club.addAccount(QStringLiteral("third-") + tag, 2, std::nullopt, nullptr, thirdRow, QStringLiteral("tom") + tag);
  QStringList players;
  // These players are written on the server, so the device has to synchronise once before it can
  // draw them into a tournament.
  for (int i = 0; i < 3; ++i) {
    players << newId();
    LocalBackend::sql(QStringLiteral("INSERT INTO players (id, organization_id, first_name, last_name, created_at, "
                                     "updated_at) VALUES ($1, $2, $3, 'Club', now(), now())"),
                      {players.back(), club.org, QStringLiteral("Spieler%1").arg(i)});
  }
  // A pyramid both directors direct, with a deadline the admin processed.
  const QString source = newId(), processed = newId();
  LocalBackend::sql(QStringLiteral("INSERT INTO tournaments (id, organization_id, name, start_date, status, type, "
                                   "created_at, updated_at) VALUES ($1, $2, 'Pyramide', now(), 1, 0, now(), now())"),
                    {source, club.org});
  // The source has two directors so that duplicating must write a row for somebody other than the
  // signed-in user, which is the case the server has to allow.
  for (const QString& user : {directorRow, coDirectorRow})
    LocalBackend::sql(QStringLiteral("INSERT INTO tournament_directors (id, organization_id, tournament_id, user_id, "
                                     "created_at) VALUES ($1, $2, $3, $4, now())"),
                      {newId(), club.org, source, user});
  // This deadline lies a day back and has processed_at set, so the source has no open deadline at
  // all.
  LocalBackend::sql(QStringLiteral("INSERT INTO tournament_deadlines (id, organization_id, tournament_id, deadline_at, "
                                   "processed_at, created_at, updated_at) "
                                   "VALUES ($1, $2, $3, now() - interval '1 day', now(), now(), now())"),
                    {processed, club.org, source});

  kx::test::Device device(club, false);
  // The director signs in, not the administrator, so the server judges the pushes below by the
  // director's rights.
  device.signInAs(directorEmail);
  device.cleanCycle();
  TournamentsRepository repo(*device.db);
  CreateTournamentOptions o;
  o.createdByUserId = directorRow;
  // Seconds times 1000000 gives microseconds. The start, 1890000000, is 22 November 2029, and the
  // deadlines fall on 17 March and 11 July 2030, both after it.
  o.demotionDeadlines = {Timestamp::utc(1900000000LL * 1000000), Timestamp::utc(1910000000LL * 1000000)};
  const QString created =
      repo.createAndDraw(QStringLiteral("Neu ") + tag, club.org, players, Timestamp::utc(1890000000LL * 1000000), 0, o);
  const QString copy = repo.duplicateTournament(source, directorRow, QStringLiteral(" (Kopie)"));
  // The new tournament and the copy go up together, each with its directors and deadlines.
  device.cleanCycle();

  // Reads the first column for one tournament and sorts it here, so comparisons do not depend on
  // the server's row order. A null cell becomes a dash and still counts as an entry.
  auto column = [](const QString& sql, const QString& tournament) {
    QStringList out;
    for (const auto& r : LocalBackend::sql(sql, {tournament})) out << r[0].value_or(QStringLiteral("-"));
    out.sort();
    return out;
  };
  const QString directorsOf = QStringLiteral("SELECT user_id::text FROM tournament_directors WHERE tournament_id = $1");
  const QString openDeadlinesOf =
      QStringLiteral("SELECT id::text FROM tournament_deadlines WHERE tournament_id = $1 AND processed_at IS NULL");
  QStringList both{directorRow, coDirectorRow};
  both.sort();
  EXPECT_EQ(column(directorsOf, created), QStringList{directorRow});
  // The copy takes over both directors of the source, whereas the new tournament above has only
  // its creator.
  EXPECT_EQ(column(directorsOf, copy), both);
  EXPECT_EQ(column(openDeadlinesOf, created).size(), 2);
  // The source's single deadline was processed, yet the copy has one open deadline: duplicating
  // carries the deadline over without its processed mark.
  EXPECT_EQ(column(openDeadlinesOf, copy).size(), 1);
  // The co-director's row in the copy was accepted here. That is the contrast to assignDirector
  // below, which writes to the same table for the same tournament and is refused.
  EXPECT_TRUE(sync::RefusedChanges::list(*device.db).empty());

  // Later, directly: he deletes an open deadline, which managers do; adding
  // a director and taking back a processed deadline are refused, and the
  // device says so.
  const QString open = column(openDeadlinesOf, created).front();
  // All three calls change the device's own database, and the server decides on them only in the
  // cycle that follows.
  repo.deleteDeadline(open);
  repo.assignDirector(club.org, copy, thirdRow);
  repo.resetDeadlineProcessed(processed);
  // A plain cycle is used where the earlier ones were clean cycles, because refusals are expected
  // this time.
  device.cycle();
  // Two open deadlines less the deleted one leave 1.
  EXPECT_EQ(column(openDeadlinesOf, created).size(), 1);
  EXPECT_EQ(column(directorsOf, copy), both);
  // The device cleared the mark locally, but the server's row must still carry processed_at.
  EXPECT_EQ(column(QStringLiteral("SELECT (processed_at IS NOT NULL)::text FROM tournament_deadlines WHERE id = $1"),
                   processed),
            QStringList{QStringLiteral("true")});
  QStringList refused;
  // Only table names are collected. The list must hold exactly two entries, so a refused deletion
  // would show up as a second tournament_deadlines.
  for (const auto& r : sync::RefusedChanges::list(*device.db)) refused << r.table;
  refused.sort();
  // The extra parentheses keep the commas in the braces from splitting the macro's arguments.
  EXPECT_EQ(refused, (QStringList{QStringLiteral("tournament_deadlines"), QStringLiteral("tournament_directors")}));
}

// A member at each write level for tournaments: the screens offer creating
// tournaments (the tab's button, the title's menu and the guides all ask the
// one rule) exactly where the server takes the whole creation. At level 2 a
// pyramid from the create screen and a mini tournament from the wizard reach
// the server with every row, nothing refused; at level 1 nothing is offered
// and a tournament written anyway is refused and told.
TEST(TournamentSetupAgainstBackend, AMemberCreatesTournamentsExactlyWhereTheServerTakesThem) {
  AppLocalizations::install(AppLocalizations::forLanguage(Language::de));
  // Each level gets its own club, member and device, so no rows carry over from one round to the
  // next. A failing ASSERT leaves the whole test, and the remaining levels are then not run.
  for (const int level : {0, 1, 2, 3}) {
    SCOPED_TRACE("tournaments level " + std::to_string(level));
    kx::test::Club club;
    const QString tag = newId().left(8), memberRow = newId(), player = newId();
    LocalBackend::sql(QStringLiteral("INSERT INTO players (id, organization_id, first_name, last_name, created_at, "
                                     "updated_at) VALUES ($1, $2, 'Mia', 'Mitglied', now(), now())"),
                      {player, club.org});
    const QString email =
        club.addAccount(QStringLiteral("mem-") + tag, 0, player, nullptr, memberRow, QStringLiteral("mia") + tag);
    // For level 2 the column becomes {"tournaments":2}. This has to happen before the device's
    // first cycle, since mayCreate is asked about the row pulled then.
    LocalBackend::sql(QStringLiteral("UPDATE users SET module_permissions = $2 WHERE id = $1"),
                      {memberRow, QStringLiteral("{\"tournaments\":%1}").arg(level)});
    // The member's own player and seven more make 8, the number the wizard is given below.
    QStringList players{player};
    for (int i = 0; i < 7; ++i) {
      players << newId();
      LocalBackend::sql(QStringLiteral("INSERT INTO players (id, organization_id, first_name, last_name, created_at, "
                                       "updated_at) VALUES ($1, $2, $3, 'Club', now(), now())"),
                        {players.back(), club.org, QStringLiteral("Spieler%1").arg(i)});
    }
    kx::test::Device device(club, false);
    device.signInAs(email);
    device.cleanCycle();
    const auto member = device.db->byId<db::User>(memberRow);
    ASSERT_TRUE(member);
    // The rule is asked on the pulled row, so it sees what a real device would: false for levels 0
    // and 1, true for 2 and 3. The branch below follows this answer.
    const bool offered = mayCreate(*member);
    EXPECT_EQ(offered, level >= 2);

    QTemporaryDir prefsDir;
    auto store = std::make_shared<PreferenceStore>(prefsDir.filePath(QStringLiteral("prefs.json")));
    providers::ProviderContainer c;
    c.overrideDatabase(std::shared_ptr<db::AppDatabase>(device.db.db.get(), [](db::AppDatabase*) {}));
    auto session = std::make_shared<providers::FixedSession>();
    session->setUser(*member);
    c.overrideAuthService(session);
    c.overrideSelectedTournamentController(SelectedTournamentController::load(store));
    c.overrideListFiltersController(ListFiltersController::load(store));
    c.overrideLocaleController(LocaleController::load(store));
    kx::setupServices().popPage = [](QWidget*) {};
    // A table name cannot be a bound parameter, so arg() puts it in place of %1. The $1 is left
    // untouched by arg() and is bound to the tournament's id.
    const auto count = [](const QString& table, const QString& tournament) {
      return LocalBackend::sqlValue(
                 QStringLiteral("SELECT count(*) FROM public.%1 WHERE tournament_id = $1").arg(table), {tournament})
          .toInt();
    };
    if (offered) {
      {
        TournamentCreateScreen screen(c, TournamentCreateScreen::Presets{0, std::nullopt, std::nullopt});
        kx::test::drainEvents();
        auto& f = screen.form();
        f.kind = 0;
        for (const QString& p : players) f.setSelected(p, true);
        // One deadline is enough to give tournament_deadlines a row to compare for the pyramid.
        f.addDeadline(QDate(2030, 3, 1));
        screen.nameField()->setText(QStringLiteral("Pyramide ") + tag);
        screen.save();
        kx::test::drainEvents();
      }
      {
        // The wizard's form is filled directly. Its player count is text and is set to agree with
        // the eight ids added after it.
        MiniturnierWizardScreen wizard(c);
        kx::test::drainEvents();
        auto& f = wizard.form();
        f.name = QStringLiteral("Mini ") + tag;
        f.players = QStringLiteral("8");
        f.addPlayerIds(players);
        wizard.finish();
        kx::test::drainEvents();
      }
      // The reset stands before the ASSERTs, so a failure there does not leave the replaced
      // popPage behind for later tests.
      kx::resetSetupServices();
      // The club is new and had no tournaments, so everything found here was made by the two
      // screens: one pyramid and one mini tournament.
      const auto made = device.db->selectRows<db::Tournament>(QStringLiteral("organization_id = ?"), {club.org});
      ASSERT_EQ(made.size(), 2u);
      // he draws the mini tournament's first round: its teams and matches
      for (const auto& t : made)
        if (t.type == 2) TurnierRepository(*device.db).generateFirstRound(t.id);
      // Without these two checks the comparison below could pass for teams and matches with 0 on
      // both sides.
      ASSERT_GT(device.count(QStringLiteral("SELECT count(*) FROM tournament_round_matches")), 0);
      ASSERT_GT(device.count(QStringLiteral("SELECT count(*) FROM tournament_teams")), 0);
      device.cleanCycle();
      device.cleanCycle();
      // Both conditions are needed: a refused change is listed here, while one that was never sent
      // would still be pending.
      EXPECT_TRUE(sync::RefusedChanges::list(*device.db).empty());
      EXPECT_EQ(device.pending(), 0);
      for (const auto& t : made) {
        SCOPED_TRACE(t.name.toStdString());
        EXPECT_EQ(LocalBackend::sqlValue(QStringLiteral("SELECT count(*) FROM tournaments WHERE id = $1"), {t.id}),
                  QStringLiteral("1"));
        // Each table is compared by count for each tournament, server against device. A table that
        // one kind of tournament does not use passes with 0 on both sides.
        for (const char* table : {"tournament_players", "tournament_directors", "tournament_teams",
                                  "tournament_round_matches", "tournament_deadlines", "tournament_round_log"}) {
          const QString tbl = QString::fromLatin1(table);
          EXPECT_EQ(
              count(tbl, t.id),
              device.count(QStringLiteral("SELECT count(*) FROM \"%1\" WHERE tournament_id = ?").arg(tbl), {t.id}))
              << table;
        }
        // he directs what he made
        EXPECT_EQ(LocalBackend::sqlValue(QStringLiteral("SELECT string_agg(user_id, ',') FROM tournament_directors "
                                                        "WHERE tournament_id = $1"),
                                         {t.id}),
                  memberRow);
      }
    } else {
      kx::resetSetupServices();
      const QString id = newId();
      // The row is written straight into the device's database, past the screens and their rule,
      // so only the server can stop it.
      device.insert(QStringLiteral("tournaments"), id, {{"name", QStringLiteral("Heimlich")}});
      device.cycle();
      EXPECT_EQ(LocalBackend::sqlValue(QStringLiteral("SELECT count(*) FROM tournaments WHERE id = $1"), {id}),
                QStringLiteral("0"));
      // Both the table and the row id have to match, so a refusal of some other row does not count
      // as telling the member about this one.
      bool told = false;
      for (const auto& r : sync::RefusedChanges::list(*device.db)) told |= r.table == "tournaments" && r.rowId == id;
      EXPECT_TRUE(told);
    }
  }
}

}  // namespace
