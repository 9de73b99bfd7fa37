#pragma once
// A provider container over a fresh database with the settings controllers
// installed, a fixed session, and the home shell's own sources.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "core/db/app_database.h"
#include "core/providers/provider_container.h"
#include "core/settings/appearance_controllers.h"
#include "core/settings/list_filters_controller.h"
#include "core/settings/preference_store.h"
#include "core/settings/session_controllers.h"
#include "core/util/timestamp.h"
#include "features/home/home_sources.h"
#include "support/event_loop.h"

namespace kx::test {

struct ShellFixture : ::testing::Test {
  QTemporaryDir dir;
  std::shared_ptr<PreferenceStore> store;
  providers::ProviderContainer c;
  std::shared_ptr<providers::FixedSession> session = std::make_shared<providers::FixedSession>();
  home::HomeSources sources;

  void SetUp() override {
    store = std::make_shared<PreferenceStore>(dir.filePath(QStringLiteral("prefs.json")));
    c.overrideDatabase(std::make_shared<db::AppDatabase>(db::AppDatabase::localOnly(dir.path())));
    c.overrideAuthService(session);
    c.overrideThemeModeController(ThemeModeController::load(store));
    c.overrideLocaleController(LocaleController::load(store));
    c.overrideUiStyleController(UiStyleController::load(store));
    c.overrideAppFontScaleController(AppFontScaleController::load(store));
    c.overrideOcrEngineController(OcrEngineController::load(store));
    c.overrideGamesSeenController(GamesSeenController::load(store));
    c.overrideChatSeenController(ChatSeenController::load(store));
    c.overrideSelectedTournamentController(SelectedTournamentController::load(store));
    c.overrideTtsVoiceController(TtsVoiceController::load(store));
    c.overrideListFiltersController(ListFiltersController::load(store));
  }

  db::AppDatabase& db() { return c.databaseProvider(); }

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
    db().execute(QStringLiteral("INSERT INTO tournaments (id, name, start_date, status, type, created_at, updated_at) "
                                "VALUES (?, ?, ?, 2, ?, ?, ?)"),
                 {id, id, now, int64_t(type), now, now});
  }

  void addParticipant(const QString& tournament, const QString& player) {
    const QString now = Timestamp::utc(0).toStorageText();
    db().execute(QStringLiteral("INSERT INTO tournament_players (id, tournament_id, player_id, start_position, "
                                "current_position, created_at, updated_at) VALUES (?, ?, ?, 1, 1, ?, ?)"),
                 {tournament + player, tournament, player, now, now});
  }

  void setInternalNotices(bool on) {
    db().execute(QStringLiteral("UPDATE organizations SET internal_notifications_enabled = ? WHERE id = ?"),
                 {int64_t(on ? 1 : 0), db::AppDatabase::kDefaultOrganizationId});
  }
};

}  // namespace kx::test
