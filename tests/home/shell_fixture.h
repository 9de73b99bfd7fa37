/*
 * Gives each test a provider container that works on a temporary directory, with the preferences
 * file and a local database both kept there, so no stored state passes from one test to the next.
 * SetUp places the overrides before the test body runs. The helpers then write rows through the
 * container's own database, change the user of the shared session, or push a sync status to
 * listeners. A counter shared by three of the row helpers gives their rows rising times in call
 * order.
 */
#pragma once
// A provider container over a fresh database with the settings controllers
// installed, a fixed session, and ways to feed the values the home shell
// reads from the container (sync status, inbox, challenges).
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "core/db/app_database.h"
#include "core/providers/provider_container.h"
#include "core/settings/appearance_controllers.h"
#include "core/settings/list_filters_controller.h"
#include "core/settings/preference_store.h"
#include "core/settings/session_controllers.h"
#include "core/util/timestamp.h"
#include "core/db/tables/match_date_challenges.h"
#include "core/db/tables/messages.h"
#include "core/db/tables/player_guardians.h"
#include "core/util/errors.h"
#include "support/event_loop.h"

namespace kx::test {

// A sync service whose status the test sets.
class FakeSyncService : public providers::SyncServiceDatabase {
 public:
  // Empty until the first set(), which stands for a service that has not reported yet.
  std::optional<providers::SyncServiceStatus> status() const override { return status_; }
  // Throws, so a test that strays into real syncing fails at once instead of running on.
  sync::SyncServiceClient& client() override { throw StateError(QStringLiteral("no client")); }
  std::shared_ptr<sync::SupabaseConnector> newConnector() override { return nullptr; }
  // Stores the value before emitting, so a directly connected listener that reads status() sees
  // the new one. The signal goes out even when the status is unchanged.
  void set(std::optional<providers::SyncServiceStatus> s) {
    status_ = s;
    emit changed();
  }

 private:
  std::optional<providers::SyncServiceStatus> status_;
};

struct ShellFixture : ::testing::Test {
  // Declared first and so destroyed last: the store and the container are gone before the
  // directory is deleted.
  QTemporaryDir dir;
  std::shared_ptr<PreferenceStore> store;
  providers::ProviderContainer c;
  // Kept here as well as in the container, so signIn can change the user after SetUp has handed it
  // over.
  std::shared_ptr<providers::FixedSession> session = std::make_shared<providers::FixedSession>();
  // Null until the first setOffline call.
  std::shared_ptr<FakeSyncService> sync;
  int64_t rowSeq = 0;

  void SetUp() override {
    // One store serves all the controllers below, so they share a single preferences file.
    store = std::make_shared<PreferenceStore>(dir.filePath(QStringLiteral("prefs.json")));
    c.overrideDatabase(std::make_shared<db::AppDatabase>(db::AppDatabase::localOnly(dir.path())));
    c.overrideAuthService(session);
    c.overrideThemeModeController(ThemeModeController::load(store));
    c.overrideLocaleController(LocaleController::load(store));
    c.overrideUiStyleController(UiStyleController::load(store));
    c.overrideAppFontScaleController(AppFontScaleController::load(store));
    c.overrideChatFontScaleController(ChatFontScaleController::load(store));
    c.overrideOcrEngineController(OcrEngineController::load(store));
    c.overrideGamesSeenController(GamesSeenController::load(store));
    c.overrideChatSeenController(ChatSeenController::load(store));
    c.overrideSelectedTournamentController(SelectedTournamentController::load(store));
    c.overrideTtsVoiceController(TtsVoiceController::load(store));
    c.overrideListFiltersController(ListFiltersController::load(store));
  }

  // Asks the container each time, so the helpers write to the same database that the code under
  // test reads.
  db::AppDatabase& db() { return c.databaseProvider(); }

  // Installs the sync service (before the first read of the offline value)
  // and reports it connected or not.
  void setOffline(bool offline) {
    // Later calls keep the same object, so listeners already connected to it hear the change.
    if (!sync) {
      sync = std::make_shared<FakeSyncService>();
      c.overridePowerSyncDatabase(sync);
    }
    providers::SyncServiceStatus st;
    st.connected = !offline;
    sync->set(st);
  }

  // An unread inbox notice for `player`; later calls sort after earlier ones.
  void addUnreadMessage(const QString& id, const QString& player = QStringLiteral("p1")) {
    db::Message m;
    m.id = id;
    m.organizationId = db::AppDatabase::kDefaultOrganizationId;
    m.playerId = player;
    m.kind = db::MessageKind::systemNotice;
    m.title = id;
    m.body = QString();
    // The counter goes up before use: the first row gets 1000000, the next 2000000, whichever of
    // the three helpers adds it.
    m.createdAt = m.updatedAt = Timestamp::utc(++rowSeq * 1000000);
    db().insertRow(m);
  }

  void addGuardian(const QString& guardian, const QString& child) {
    db::PlayerGuardian g;
    // The id comes from the pair: guardian "p1" and child "p2" give "p1-p2", so adding the same
    // pair twice repeats the id.
    g.id = guardian + QLatin1Char('-') + child;
    g.organizationId = db::AppDatabase::kDefaultOrganizationId;
    g.guardianPlayerId = guardian;
    g.childPlayerId = child;
    g.createdAt = g.updatedAt = Timestamp::utc(++rowSeq * 1000000);
    db().insertRow(g);
  }

  // An open match-date challenge in `tournament`.
  void addOpenChallenge(const QString& id, const QString& tournament, const QString& challenger,
                        const QString& opponent) {
    db::Challenge ch;
    ch.id = id;
    ch.organizationId = db::AppDatabase::kDefaultOrganizationId;
    ch.tournamentId = tournament;
    ch.challengerId = challenger;
    ch.opponentId = opponent;
    ch.status = 0;
    ch.createdAt = ch.updatedAt = Timestamp::utc(++rowSeq * 1000000);
    db().insertRow(ch);
  }

  // Changes the session only and writes no row. The default player matches that of
  // addUnreadMessage, so both calls without a player speak of the same one; pass std::nullopt for
  // an account without a player.
  void signIn(int role, std::optional<QString> playerId = QStringLiteral("p1")) {
    db::User u;
    u.id = QStringLiteral("u1");
    u.username = QStringLiteral("mara");
    u.email = QStringLiteral("mara@example.org");
    u.role = role;
    u.playerId = playerId;
    u.organizationId = db::AppDatabase::kDefaultOrganizationId;
    session->setUser(u);
  }

  void addPlayer(const QString& id, const QString& first, const QString& last) {
    const QString now = Timestamp::utc(0).toStorageText();
    db().execute(QStringLiteral("INSERT INTO players (id, first_name, last_name, created_at, updated_at) "
                                "VALUES (?, ?, ?, ?, ?)"),
                 {id, first, last, now, now});
  }

  // A running tournament of `type`.
  void addTournament(const QString& id, int type) {
    const QString now = Timestamp::utc(0).toStorageText();
    // The status is a literal in the SQL, so `type` is the fourth bound value, not the fifth. The
    // id also serves as the name.
    db().execute(QStringLiteral("INSERT INTO tournaments (id, name, start_date, status, type, created_at, updated_at) "
                                "VALUES (?, ?, ?, 2, ?, ?, ?)"),
                 {id, id, now, int64_t(type), now, now});
  }

  // Adds only the link row, not the tournament or the player. Positions are 1 for everyone, so a
  // test cannot tell participants apart by them.
  void addParticipant(const QString& tournament, const QString& player) {
    const QString now = Timestamp::utc(0).toStorageText();
    db().execute(QStringLiteral("INSERT INTO tournament_players (id, tournament_id, player_id, start_position, "
                                "current_position, created_at, updated_at) VALUES (?, ?, ?, 1, 1, ?, ?)"),
                 {tournament + player, tournament, player, now, now});
  }

  void setInternalNotices(bool on) {
    // An update, not an insert: it takes effect only if the row of the default organization
    // already exists.
    db().execute(QStringLiteral("UPDATE organizations SET internal_notifications_enabled = ? WHERE id = ?"),
                 {int64_t(on ? 1 : 0), db::AppDatabase::kDefaultOrganizationId});
  }
};

}  // namespace kx::test
