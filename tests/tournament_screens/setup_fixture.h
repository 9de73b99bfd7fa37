/*
 * Gives each test its own directory with a preference file and a database, and routes the setup
 * screens' outside calls into plain vectors. SetUp builds the store, then the container on it,
 * then the replaced services; TearDown undoes the global parts while the members they point to
 * still exist. Tests write rows through the add helpers, sign in, open a screen on `*c`, and then
 * read either the database or the recorded calls. The session object is shared by successive
 * containers, so a restart keeps the signed-in user.
 */
#pragma once
// A provider container over a fresh database with the settings controllers,
// a fixed session, German texts and the light theme, the setup screens'
// services replaced by recorders, and small ways to add club data.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>

#include "core/db/app_database.h"
#include "core/providers/provider_container.h"
#include "core/settings/app_theme.h"
#include "core/settings/appearance_controllers.h"
#include "core/settings/list_filters_controller.h"
#include "core/settings/preference_store.h"
#include "features/tournaments/tournament_docs.h"
#include "core/settings/preference_text_adapter.h"
#include "core/settings/session_controllers.h"
#include "core/util/timestamp.h"
#include "shared/turnier_setup/setup_services.h"
#include "l10n/app_localizations.h"
#include "shared/navigation/navigator.h"
#include "shared/style/app_style.h"
#include "shared/widgets/date_time_pickers.h"
#include "shared/widgets/form_widgets.h"
#include "support/event_loop.h"
#include "support/stored_controllers.h"
#include "support/qt_print.h"

namespace kx::test {

// The add helpers file their rows under this organization. None of them inserts it, and
// `enableVenues` merely updates its row, so it counts on the database already having one.
inline const QString kOrg = QStringLiteral("00000000-0000-0000-0000-000000000001");

struct SetupFixture : ::testing::Test {
  // Declared first and therefore destroyed last, after the members that work with files in it.
  QTemporaryDir dir;
  std::shared_ptr<PreferenceStore> store;
  std::unique_ptr<PreferenceStoreTextAdapter> textPrefs;
  std::unique_ptr<providers::ProviderContainer> c;
  std::shared_ptr<providers::FixedSession> session = std::make_shared<providers::FixedSession>();
  // Owns the recorded pages: TearDown deletes them, so a test that deletes one itself must also
  // take it out of this list.
  std::vector<QWidget*> pushed;
  std::vector<QUrl> opened;
  // What the replaced `openUrl` answers; set it to false to play a link that cannot be opened.
  bool openResult = true;
  std::optional<TournamentDocumentsArgs> exported;
  // One counter feeds both ids and timestamps. The first `addPlayer` takes 1 for the id "p1" and 2
  // for its time, so the next row gets "p3".
  int64_t seq = 0;

  // Theme, texts and transitions are process-wide and set once per suite, so a test that changes
  // one has to put it back.
  static void SetUpTestSuite() {
    applyAppTheme(buildAppTheme(Brightness::light, UiPlatform::material));
    AppLocalizations::install(AppLocalizations::forLanguage(Language::de));
    nav::Navigator::setTransitionsEnabled(false);
  }

  void SetUp() override {
    store = std::make_shared<PreferenceStore>(dir.filePath(QStringLiteral("prefs.json")));
    PreferenceStore::setShared(store);
    makeContainer();
    textPrefs = std::make_unique<PreferenceStoreTextAdapter>(store);
    kx::overrideTournamentConfigStore(std::make_shared<LocalTournamentConfigStore>(*textPrefs));
    // Starts from the defaults, so that a service not replaced below carries nothing over from an
    // earlier test.
    kx::resetSetupServices();
    auto& s = kx::setupServices();
    // The page is recorded but not shown, and the callback is dropped, so whatever a caller hangs
    // on it does not run in these tests.
    s.pushPage = [this](QWidget*, QWidget* page, std::function<void()>) { pushed.push_back(page); };
    s.popPage = [this](QWidget* page) { popped.push_back(page); };
    s.openUrl = [this](const QUrl& u) {
      opened.push_back(u);
      return openResult;
    };
    s.exportTournamentDocuments = [this](QWidget*, TournamentDocumentsArgs r) { exported = std::move(r); };
  }

  // The order matters: the service lambdas capture `this` and go first, and the config store is
  // built on `textPrefs`, so its override is cleared while that still lives. Pending events run
  // before the pages are deleted, and the pages go before the container they may have been built
  // on.
  void TearDown() override {
    setDatePickerOverride({});
    kx::resetSetupServices();
    kx::overrideTournamentConfigStore(nullptr);
    drainEvents();
    for (QWidget* w : pushed) delete w;
    pushed.clear();
    c.reset();
    PreferenceStore::setShared(nullptr);
  }

  // A container over the same database file and preferences (a restart).
  void makeContainer() {
    // The assignment drops the previous container before the database is opened again below.
    // Widgets built on the old one must be gone by then, and references from `db()` must not be
    // kept across the call.
    c = std::make_unique<providers::ProviderContainer>();
    c->overrideDatabase(std::make_shared<db::AppDatabase>(db::AppDatabase::localOnly(dir.path())));
    c->overrideAuthService(session);
    kx::test::overrideStoredControllers(*c, store);
  }

  db::AppDatabase& db() { return c->databaseProvider(); }
  // Each call moves the time forward, so rows added later carry later timestamps.
  QString now() { return Timestamp::utc(++seq * 1000000).toStorageText(); }

  // Stores the user only if the id is new and an organization is given. A second call with the
  // same id and another role changes the session alone; the stored row keeps its first role.
  void signIn(int role, const QString& id = QStringLiteral("u1"), std::optional<QString> org = kOrg) {
    db::User u;
    u.id = id;
    u.username = QStringLiteral("mara");
    u.email = QStringLiteral("mara@example.org");
    u.role = role;
    u.organizationId = org;
    if (!db().byId<db::User>(id)) {
      if (org) db().insertRow(u);
    }
    session->setUser(u);
    // Lets whatever listens to the session react before the test goes on.
    drainEvents();
  }

  void addUser(const QString& id, const QString& name, int role) {
    db::User u;
    u.id = id;
    u.username = name;
    u.email = name + QStringLiteral("@example.org");
    u.role = role;
    u.organizationId = kOrg;
    db().insertRow(u);
  }

  QString addPlayer(const QString& first, const QString& last, bool guest = false,
                    std::optional<QString> gender = std::nullopt) {
    const QString id = QStringLiteral("p%1").arg(++seq);
    const QString ts = now();
    db().execute(
        QStringLiteral("INSERT INTO players (id, organization_id, first_name, last_name, is_guest, gender, "
                       "created_at, updated_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
        {id, kOrg, first, last, int64_t(guest ? 1 : 0), gender ? db::SqlValue(*gender) : db::sqlNull(), ts, ts});
    return id;
  }
  // Names count from 1 in each call, so two calls with the same prefix repeat names, though never
  // ids.
  QStringList addPlayers(int n, const QString& prefix = QStringLiteral("Spieler")) {
    QStringList ids;
    for (int i = 0; i < n; ++i)
      ids << addPlayer(prefix + QString::number(i + 1), QStringLiteral("Nachname%1").arg(i + 1));
    return ids;
  }

  QString addVenue(const QString& name, const QString& address = {}) {
    const QString id = QStringLiteral("v%1").arg(++seq);
    const QString ts = now();
    db().execute(QStringLiteral("INSERT INTO venues (id, organization_id, name, address, created_at, updated_at) "
                                "VALUES (?, ?, ?, ?, ?, ?)"),
                 {id, kOrg, name, address.isEmpty() ? db::sqlNull() : db::SqlValue(address), ts, ts});
    return id;
  }
  QString addLane(const QString& venue, const QString& label, int order, bool active = true) {
    const QString id = QStringLiteral("l%1").arg(++seq);
    const QString ts = now();
    db().execute(QStringLiteral("INSERT INTO venue_lanes (id, organization_id, venue_id, label, sort_order, active, "
                                "created_at, updated_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                 {id, kOrg, venue, label, int64_t(order), int64_t(active ? 1 : 0), ts, ts});
    return id;
  }
  void enableVenues() {
    db().execute(QStringLiteral("UPDATE organizations SET venues_enabled = 1 WHERE id = ?"), {kOrg});
  }

  // Writes the row directly, past the rules for status changes, so a test can begin in whichever
  // status it needs.
  QString addTournament(const QString& name, int type, int status, const Timestamp& start,
                        std::optional<Timestamp> end = std::nullopt, bool isTest = false,
                        std::optional<QString> createdBy = std::nullopt) {
    const QString id = QStringLiteral("t%1").arg(++seq);
    const QString ts = now();
    db().execute(QStringLiteral("INSERT INTO tournaments (id, organization_id, name, start_date, end_date, status, "
                                "type, is_test, created_by_user_id, created_at, updated_at) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {id, kOrg, name, start.toStorageText(), end ? db::SqlValue(end->toStorageText()) : db::sqlNull(),
                  int64_t(status), int64_t(type), int64_t(isTest ? 1 : 0),
                  createdBy ? db::SqlValue(*createdBy) : db::sqlNull(), ts, ts});
    return id;
  }

  int64_t count(const QString& sql, const db::SqlArgs& args = {}) { return db::toInt(db().select(sql, args).scalar()); }

  // Answers the next dialog that opens (from a queued call).
  static void answerDialog(std::function<void(AppDialog*)> act, int afterMs = 0) {
    // Call this before the step that opens the dialog: a modal dialog blocks its caller, and the
    // timer fires inside its event loop. Nothing happens if no dialog is open by then. `act` runs
    // later, so what it captures by reference must still exist.
    QTimer::singleShot(afterMs, [act] {
      if (auto* d = AppDialog::current()) {
        act(d);
        // A failed check inside `act` must not leave the dialog waiting.
        if (AppDialog::current() == d && !d->resultValue() && d->isVisible()) d->reject();
      }
    });
  }

  // Merely a record; these pages are not deleted from here.
  std::vector<QWidget*> popped;
};

}  // namespace kx::test
