// The edit screen's actions reach the club's backend: a tournament moved to
// the trash and restored, and a copy with its participants, synchronised
// through the local gateway, show the same in PostgreSQL.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QUuid>

#include "backend_fixture.h"
#include "core/providers/provider_container.h"
#include "core/providers/tournament_providers.h"
#include "core/settings/appearance_controllers.h"
#include "core/settings/list_filters_controller.h"
#include "core/settings/preference_store.h"
#include "core/settings/session_controllers.h"
#include "core/sync/backend/auth_client.h"
#include "core/sync/backend_sync_remote.h"
#include "core/sync/supabase_direct_sync.h"
#include "core/sync/sync_tracking_schema.h"
#include "shared/turnier_setup/setup_services.h"
#include "features/tournaments/tournament_edit_screen.h"
#include "l10n/app_localizations.h"
#include "shared/widgets/app_dialog.h"
#include "support/event_loop.h"
#include "support/temp_db.h"

using namespace kx;
using kx::test::kPassword;
using kx::test::LocalBackend;
using kx::test::newId;
using kx::test::waitUntil;

namespace {

// The click waits in a zero timer, which fires only when an event loop runs. It must therefore be
// queued before the call that opens the dialog. If no dialog is current by then, or it has no
// ConfirmButton, nothing is clicked.
void confirmNext() {
  QTimer::singleShot(0, [] {
    if (auto* d = AppDialog::current())
      if (auto* b = d->findChild<QPushButton*>(QStringLiteral("ConfirmButton"))) b->click();
  });
}

TEST(TournamentEditAgainstBackend, TrashRestoreAndCopyReachTheServer) {
  AppLocalizations::install(AppLocalizations::forLanguage(Language::de));
  const QString org = newId(), adminRow = newId();
  LocalBackend::sql(QStringLiteral("INSERT INTO organizations (id, name, created_at, updated_at) "
                                   "VALUES ($1, 'Edit-Club', now(), now())"),
                    {org});
  // Eight characters of a fresh id keep the address, user name and tournament name apart from
  // those of earlier runs on the same database.
  const QString tag = newId().left(8);
  const QString email = QStringLiteral("edit-") + tag + QStringLiteral("@club.test");
  backend::BackendClient signup(LocalBackend::config());
  QString uid;
  bool done = false;
  // A failed sign-up also sets done, so the wait ends at once and the empty uid fails the check
  // after it.
  signup.auth().signUp(email, kPassword, Json::object(),
                       [&](const std::optional<backend::Session>& s, const std::optional<backend::BackendError>&) {
                         if (s) uid = s->userId();
                         done = true;
                       });
  ASSERT_TRUE(waitUntil([&] { return done; }, 15000));
  ASSERT_FALSE(uid.isEmpty());
  // The club's user row has its own id, adminRow, and is tied to the account through
  // supabase_user_id. The device later looks the administrator up by adminRow, not by uid.
  LocalBackend::sql(QStringLiteral("INSERT INTO users (id, organization_id, supabase_user_id, username, email, role, "
                                   "created_at, updated_at) VALUES ($1, $2, $3, $4, $5, 1, now(), now())"),
                    {adminRow, org, uid, QStringLiteral("admin") + tag, email});

  kx::test::TempDb device{&db::AppDatabase::directSync};
  sync::SyncTrackingSchema::ensureInstalled(*device);
  // Destruction runs in reverse order, so the synchroniser goes before the scheduler, remote,
  // client and database it was built on. Keep the declarations in this order.
  backend::BackendClient client(LocalBackend::config());
  sync::BackendSyncRemote remote(client);
  sync::QtSyncScheduler scheduler;
  sync::SupabaseDirectSync syncer(*device, remote, scheduler);
  done = false;
  client.auth().signInWithPassword(email, kPassword, [&](auto&&, auto&&) { done = true; });
  ASSERT_TRUE(waitUntil([&] { return done; }, 15000));
  // Starts one synchronisation and runs events until its callback, for at most 60 seconds. The
  // checks are EXPECTs, so after a failed cycle the test goes on and the later comparisons report
  // too.
  auto cycle = [&] {
    bool finished = false;
    syncer.syncNow([&] { finished = true; });
    EXPECT_TRUE(waitUntil([&] { return finished; }, 60000));
    EXPECT_FALSE(syncer.status().lastError) << syncer.status().lastError.value_or(QString()).toStdString();
  };
  // The administrator's row was written only on the server, so finding it on the device proves
  // that sign-in and pull worked. The session below needs that row.
  cycle();
  const auto admin = device->byId<db::User>(adminRow);
  ASSERT_TRUE(admin);

  QTemporaryDir prefsDir;
  auto store = std::make_shared<PreferenceStore>(prefsDir.filePath(QStringLiteral("prefs.json")));
  providers::ProviderContainer c;
  // The deleter does nothing because the TempDb keeps ownership; a normal one would free the
  // database twice.
  c.overrideDatabase(std::shared_ptr<db::AppDatabase>(device.db.get(), [](db::AppDatabase*) {}));
  auto session = std::make_shared<providers::FixedSession>();
  session->setUser(*admin);
  c.overrideAuthService(session);
  c.overrideSelectedTournamentController(SelectedTournamentController::load(store));
  c.overrideListFiltersController(ListFiltersController::load(store));
  c.overrideLocaleController(LocaleController::load(store));
  QStringList players;
  // The creation times lie one microsecond apart, so the three players have a definite order.
  for (int i = 0; i < 3; ++i) {
    const QString id = newId();
    const QString ts = Timestamp::utc(1700000000000000LL + i).toStorageText();
    device->execute(QStringLiteral("INSERT INTO players (id, organization_id, first_name, last_name, created_at, "
                                   "updated_at) VALUES (?, ?, ?, ?, ?, ?)"),
                    {id, org, QStringLiteral("Spieler%1").arg(i), QStringLiteral("Club"), ts, ts});
    players << id;
  }
  auto& repo = providers::tournamentProviders(c).tournamentsRepositoryProvider();
  // The start is given in microseconds: 1782900000000000 is 1 July 2026, 10:00 UTC.
  const QString id =
      repo.createAndDraw(QStringLiteral("Pyramide ") + tag, org, players, Timestamp::utc(1782900000000000), 0);
  // The tournament goes up while still live, so trashing it later has to change a row the server
  // already holds.
  cycle();

  QWidget* copyScreen = nullptr;
  auto& s = kx::setupServices();
  s.popPage = [](QWidget*) {};
  // The lambda writes to the local copyScreen, so the services must be reset before this
  // function's variables are gone.
  s.replacePage = [&](QWidget*, QWidget* page) { copyScreen = page; };
  {
    TournamentEditScreen screen(c, *repo.findById(id));
    kx::test::drainEvents();
    confirmNext();
    screen.duplicateTournament();
  }
  ASSERT_NE(copyScreen, nullptr);
  // The copy's id is known only from the page handed to replacePage, so it is read before that
  // page is deleted. The cast is unchecked and relies on duplicating to open another edit screen.
  const QString copyId = static_cast<TournamentEditScreen*>(copyScreen)->form().stored.id;
  {
    TournamentEditScreen screen(c, *repo.findById(id));
    kx::test::drainEvents();
    confirmNext();
    screen.deleteTournament();
  }
  // This test's replacePage only stores the pointer, so the page is deleted here.
  delete copyScreen;
  kx::resetSetupServices();
  // One cycle carries both the copy and the move to the trash.
  cycle();
  // The trash is a mark on the row: the tournament stays in the table with deleted_at set.
  EXPECT_EQ(LocalBackend::sqlValue(
                QStringLiteral("SELECT (deleted_at IS NOT NULL)::text FROM tournaments WHERE id = $1"), {id}),
            QStringLiteral("true"));
  EXPECT_EQ(LocalBackend::sqlValue(QStringLiteral("SELECT count(*) FROM tournament_players WHERE tournament_id = $1"),
                                   {copyId}),
            QStringLiteral("3"));
  EXPECT_EQ(LocalBackend::sqlValue(QStringLiteral("SELECT status::text FROM tournaments WHERE id = $1"), {copyId}),
            QStringLiteral("6"));

  // Restoring works on the device first; the server sees deleted_at cleared only after the next
  // cycle.
  repo.restoreFromTrash(id);
  cycle();
  EXPECT_EQ(
      LocalBackend::sqlValue(QStringLiteral("SELECT (deleted_at IS NULL)::text FROM tournaments WHERE id = $1"), {id}),
      QStringLiteral("true"));
}

}  // namespace
