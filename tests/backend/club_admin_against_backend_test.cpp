// The club page and the venues against the local gateway and PostgreSQL: the
// settings, logo and join code cards write through the server's procedures
// and show the row sync brings back; a join code and an invitation token let
// new accounts join by onboarding; venues with their lanes and the main venue
// reach a second device; demo data is removed from the server as well.
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "core/account/onboarding.h"
#include "core/photos/player_photo_storage.h"
#include "core/providers/admin_providers.h"
#include "core/providers/masterdata_providers.h"
#include "core/providers/provider_container.h"
#include "core/providers/venue_providers.h"
#include "core/repositories/backend_client_access.h"
#include "core/repositories/invitations_repository.h"
#include "core/repositories/organizations_repository.h"
#include "core/services/demo_data_service.h"
#include "core/settings/list_filters_controller.h"
#include "core/settings/preference_store.h"
#include "features/auth/onboarding_screen.h"
#include "features/masterdata/organization_screen.h"
#include "shared/widgets/qr_code_view.h"
#include "shared/widgets/kugelix_snack_bar.h"
#include "masterdata_screens/org_page_driver.h"
#include "sync_devices.h"

using namespace kx;
using namespace kx::masterdata;
using kx::test::drainEvents;
using kx::test::LocalBackend;
using kx::test::pngOf;
using kx::test::serverCount;
using kx::test::waitUntil;

namespace {

// An account on the server with a user row of no club yet, and its own client.
struct Newcomer {
  // The order of these members matters: `access` keeps the client's address, and both repositories
  // are built on `access` and the database. Declared in this order, they are destroyed before the
  // things they refer to.
  backend::BackendClient client{LocalBackend::config()};
  BackendClientAccess access{&client};
  kx::test::TempDb db;
  OrganizationsRepository organizations{*db, &access};
  InvitationsRepository invitations{*db, &access};
  QString email, rowId = kx::test::newId();

  explicit Newcomer(const QString& name) {
    email = name + QStringLiteral("-") + rowId.left(8) + QStringLiteral("@club.test");
    QString uid;
    bool done = false;
    client.auth().signUp(email, kx::test::kPassword, Json::object(),
                         [&](const std::optional<backend::Session>& s, const std::optional<backend::BackendError>&) {
                           // A refused sign-up still sets done, so the wait ends early and the
                           // empty uid is what reports the failure.
                           if (s) uid = s->userId();
                           done = true;
                         });
    waitUntil([&] { return done; }, 15000);
    EXPECT_FALSE(uid.isEmpty());
    // The row names no organization_id and has role 0. A club or another role seen later can
    // therefore only come from joining.
    LocalBackend::sql(QStringLiteral("INSERT INTO users (id, supabase_user_id, username, email, role, created_at, "
                                     "updated_at) VALUES ($1, $2, $3, $4, 0, now(), now())"),
                      {rowId, uid, QStringLiteral("n") + rowId.left(8), email});
    // The flag is used a second time; without the reset the wait for the sign-in would end at
    // once.
    done = false;
    client.auth().signInWithPassword(email, kx::test::kPassword, [&](auto&&, auto&&) { done = true; });
    waitUntil([&] { return done; }, 15000);
  }
  QString serverClub() const {
    // NULL is read as an empty string, so "no club yet" and a club's id can be compared as plain
    // text.
    return LocalBackend::sqlValue(QStringLiteral("SELECT coalesce(organization_id, '') FROM users WHERE id = $1"),
                                  {rowId});
  }
};

// Joins through the onboarding flow; answers the error it showed.
QString joinBy(bool code, const QString& value, Newcomer& n) {
  // The flow runs here without a screen: its two functions call the newcomer's own repositories,
  // so the server sees the join as coming from that account.
  account::OnboardingFlow flow({[&](const QString& c) { return n.organizations.joinByCode(c); },
                                [&](const QString& t) { return n.invitations.acceptByToken(t); }, nullptr, 1, 0});
  bool finished = false;
  // Connected before anything is submitted, so that the signal cannot be missed even if the flow
  // finishes at once.
  QObject::connect(&flow, &account::OnboardingFlow::finished, [&] { finished = true; });
  if (code) flow.submitCode(value);
  else flow.submitToken(value);
  EXPECT_TRUE(waitUntil([&] { return finished; }, 15000));
  // Only the error of the way taken is answered; an empty string means that the flow showed none.
  return code ? flow.codeError() : flow.tokenError();
}

// The member types the code into the onboarding field and presses Enter.
QString joinByTyping(const QString& typed, Newcomer& n, QString* inField) {
  authui::AccountDeps deps;
  deps.organizations = &n.organizations;
  deps.invitations = &n.invitations;
  authui::OnboardingScreen s(deps, 0);
  s.show();
  bool finished = false;
  QObject::connect(s.flow(), &account::OnboardingFlow::finished, [&] { finished = true; });
  // The text goes in as single key presses, so it passes through the field's own input handling.
  // What the field made of it is copied out before Enter is pressed, while the screen still holds
  // it.
  QTest::keyClicks(s.codeField(), typed);
  *inField = s.codeField()->text();
  EXPECT_EQ(s.codeField()->placeholderText(), QStringLiteral("XXXXXX"));
  QTest::keyClick(s.codeField(), Qt::Key_Return);
  EXPECT_TRUE(waitUntil([&] { return finished; }, 15000));
  return s.flow()->codeError();
}

// One device of the club, with a real database in a temporary folder, a real client and a
// synchroniser that runs only when a test calls cycle(). Tests change one side, check it, run a
// cycle and check the other. The synchroniser refers to the database, the remote and the
// scheduler, and the remote to the client, so those are declared first and outlive it.
struct ClubAdminAgainstBackend : ::testing::Test {
  kx::test::Club club;
  QTemporaryDir dir;
  std::shared_ptr<PreferenceStore> store = std::make_shared<PreferenceStore>(dir.filePath(QStringLiteral("p.json")));
  providers::ProviderContainer c;
  std::shared_ptr<providers::FixedSession> session = std::make_shared<providers::FixedSession>();
  std::shared_ptr<backend::BackendClient> client = std::make_shared<backend::BackendClient>(LocalBackend::config());
  std::unique_ptr<sync::BackendSyncRemote> remote;
  sync::QtSyncScheduler scheduler;
  std::unique_ptr<sync::SupabaseDirectSync> synchroniser;
  QWidget host;
  kx::test::OrgPageDriver page{host};

  void SetUp() override {
    // The sync configuration must point at the local gateway before the database and the
    // synchroniser are set up.
    sync::SyncConfig::setBuildSettingsForTests(
        sync::SyncBuildSettings{LocalBackend::url(), LocalBackend::publishableKey(), {}, "supabase"});
    c.overrideDatabase(std::make_shared<db::AppDatabase>(db::AppDatabase::directSync(dir.path())));
    c.overrideAuthService(session);
    c.overrideListFiltersController(ListFiltersController::load(store));
    sync::SyncTrackingSchema::ensureInstalled(db());
    bool done = false;
    client->auth().signInWithPassword(club.email, kx::test::kPassword, [&](auto&&, auto&&) { done = true; });
    // This only shows that an answer came, even a refusal. A failed sign-in is caught further
    // down, where the user row is missing from the local database.
    ASSERT_TRUE(waitUntil([&] { return done; }, 15000));
    c.overrideBackendClient(client);
    remote = std::make_unique<sync::BackendSyncRemote>(*client);
    synchroniser = std::make_unique<sync::SupabaseDirectSync>(db(), *remote, scheduler);
    // The database starts empty, so this first cycle has to bring the club's rows before the
    // session can be given its user. It needs the signed-in client, which is why it comes after
    // the sign-in.
    cycle();
    const auto me = db().byId<db::User>(club.userRowId);
    ASSERT_TRUE(me);
    session->setUser(*me);
    host.resize(1100, 720);
    host.show();
    drainEvents();
  }
  // The settings are static and would otherwise stay in force for tests that run later in the same
  // process.
  void TearDown() override { sync::SyncConfig::setBuildSettingsForTests(std::nullopt); }

  db::AppDatabase& db() { return c.databaseProvider(); }
  // Runs one sync to its end and counts an error left in the status as a failure. The ASSERT
  // leaves only this helper, so after a timeout the calling test goes on with its next line.
  void cycle() {
    bool done = false;
    synchroniser->syncNow([&] { done = true; });
    ASSERT_TRUE(waitUntil([&] { return done; }, 60000));
    EXPECT_FALSE(synchroniser->status().lastError)
        << synchroniser->status().lastError.value_or(QString()).toStdString();
    drainEvents();
  }
  // The column is put into the text because SQL parameters cannot stand for names. The cast lets
  // switches and texts be read alike: a boolean comes back as "true" or "false", and NULL as "-",
  // which keeps it apart from an empty text.
  QString serverOrg(const char* column) {
    return LocalBackend::sqlValue(
        QStringLiteral("SELECT coalesce(%1::text, '-') FROM organizations WHERE id = $1").arg(QLatin1String(column)),
        {club.org});
  }
  OrganizationTab* open() { return page.open(c, OrganizationTab::View::cards); }
  CollapsibleSection* expanded(OrganizationTab* tab, const QString& name) { return page.expanded(tab, name); }
  QString snackText() { return page.snackText(); }
  static QPushButton* btn(QWidget* w, const QString& name) { return kx::test::OrgPageDriver::btn(w, name); }
};

TEST_F(ClubAdminAgainstBackend, SettingsCardWritesNineValuesAndShowsTheReturnedRow) {
  auto* tab = open();
  auto* card = expanded(tab, QStringLiteral("SettingsCard"));
  // The summary is read on the collapsed card, so the card is closed again after expanded() has
  // opened it.
  card->setExpanded(false);
  // A NULL switch counts by its default: e-mail, chat, weather and internal notifications are on,
  // while venues, helpers, events and challenges are off, which makes four of eight.
  EXPECT_EQ(card->summaryLabel()->text(), QStringLiteral("4 von 8 Funktionen aktiv"));  // every switch NULL
  card->setExpanded(true);
  drainEvents();
  card->findChild<QCheckBox*>(QStringLiteral("Switch_helpers"))->click();
  // Joins all nine values into one text. In SQL a single NULL makes the whole || chain NULL, so a
  // match also proves that no switch was left unset. Only the main venue may be NULL, and it is
  // read as "-".
  const QString nine = QStringLiteral(
      "venues_enabled::text || email_notifications_enabled::text || chat_enabled::text || weather_enabled::text || "
      "internal_notifications_enabled::text || helpers_enabled::text || events_enabled::text || "
      "challenges_enabled::text || coalesce(main_venue_id, '-')");
  ASSERT_TRUE(waitUntil([&] { return serverOrg("helpers_enabled") == QLatin1String("true"); }, 15000));
  // One click saves the whole card: venues false, then e-mail, chat, weather, internal and helpers
  // true, events and challenges false, and no main venue. Only helpers differs from the defaults.
  EXPECT_EQ(LocalBackend::sqlValue(QStringLiteral("SELECT %1 FROM organizations WHERE id = $1").arg(nine), {club.org}),
            QStringLiteral("falsetruetruetruetruetruefalsefalse-"));
  // The click changed the server's row; the local row checked next follows only with this cycle.
  cycle();
  EXPECT_EQ(db().byId<db::Organization>(club.org)->helpersEnabled, std::optional<bool>(true));
  // The card and its switch are looked up anew on each poll, since showing the returned row may
  // replace the widgets.
  ASSERT_TRUE(waitUntil([&] {
    auto* sw = tab->card(QStringLiteral("SettingsCard"))->findChild<QCheckBox*>(QStringLiteral("Switch_helpers"));
    return sw && sw->isChecked();
  }));

  // The server no longer takes this account for an admin: the refusal's text,
  // and the switch goes back to the stored row.
  LocalBackend::sql(QStringLiteral("UPDATE users SET role = 2 WHERE id = $1"), {club.userRowId});
  card = tab->card(QStringLiteral("SettingsCard"));
  // Events stands at false, so this click asks for true. After the refusal both the switch and the
  // server's column must still read false.
  card->findChild<QCheckBox*>(QStringLiteral("Switch_events"))->click();
  ASSERT_TRUE(waitUntil([&] { return !snackText().isEmpty(); }, 15000));
  EXPECT_FALSE(snackText().isEmpty());
  drainEvents();
  auto* events = tab->card(QStringLiteral("SettingsCard"))->findChild<QCheckBox*>(QStringLiteral("Switch_events"));
  ASSERT_NE(events, nullptr);
  EXPECT_FALSE(events->isChecked());
  EXPECT_EQ(serverOrg("events_enabled"), QStringLiteral("false"));
  LocalBackend::sql(QStringLiteral("UPDATE users SET role = 1 WHERE id = $1"), {club.userRowId});
}

TEST_F(ClubAdminAgainstBackend, LogoAndJoinCodeCardsAndJoiningByCodeAndToken) {
  auto* tab = open();
  auto* logo = expanded(tab, QStringLiteral("LogoCard"));
  QByteArray picked = pngOf(1000, 500);
  // Stands in for the file dialog and answers at once with the 1000 by 500 picture.
  masterdataPlatform().pickImage = [&](QWidget*) -> std::optional<QByteArray> { return picked; };
  btn(logo, QStringLiteral("UploadLogo"))->click();
  // "-" is how serverOrg reads NULL, so this waits until a logo is stored.
  ASSERT_TRUE(waitUntil([&] { return serverOrg("logo_data") != QLatin1String("-"); }, 15000));
  const auto jpeg = decodePlayerPhoto(serverOrg("logo_data"));
  ASSERT_TRUE(jpeg);
  // The longer side is brought to 256 and the ratio is kept: 1000 becomes 256, a factor of 0.256,
  // and 500 becomes 128.
  EXPECT_EQ(QImage::fromData(*jpeg).size(), QSize(256, 128));
  EXPECT_EQ(btn(tab->card(QStringLiteral("LogoCard")), QStringLiteral("RemoveLogo")), nullptr);  // until sync
  // The remove button goes by the local row, which has no logo until this cycle brings it,
  // although the server already holds one.
  cycle();
  ASSERT_TRUE(waitUntil([&] { return btn(tab->card(QStringLiteral("LogoCard")), QStringLiteral("RemoveLogo")); }));

  // A new code: the snack names it, the card keeps the old one until sync.
  auto* code = expanded(tab, QStringLiteral("JoinCodeCard"));
  btn(code, QStringLiteral("RegenerateCode"))->click();
  ASSERT_TRUE(waitUntil([&] { return snackText().startsWith(QStringLiteral("Neuer Code: ")); }, 15000));
  // "Neuer Code: " is 12 characters long with its last space, so the rest of the snack is the code
  // itself.
  const QString fresh = snackText().mid(12);
  EXPECT_EQ(serverOrg("join_code"), fresh);
  EXPECT_EQ(code->findChild<QLabel*>(QStringLiteral("JoinCode")), nullptr);  // none before
  cycle();
  ASSERT_TRUE(waitUntil([&] {
    auto* shown = tab->card(QStringLiteral("JoinCodeCard"))->findChild<QLabel*>(QStringLiteral("JoinCode"));
    return shown && shown->text() == fresh;
  }));

  // Code, hint and QR card agree: what the card shows fits the field whole.
  EXPECT_EQ(fresh.size(), QStringLiteral("XXXXXX").size());
  // The QR view has to carry the bare code, the same text that the label shows and the field
  // accepts.
  auto* qr = tab->card(QStringLiteral("JoinCodeCard"))->findChild<QrCodeView*>();
  ASSERT_NE(qr, nullptr);
  EXPECT_EQ(qr->text(), fresh);
  Newcomer byCode(QStringLiteral("code"));
  QString typed;
  // The code is typed in small letters to show that the field turns it into capitals; the empty
  // answer means that no error was shown.
  EXPECT_EQ(joinByTyping(fresh.toLower(), byCode, &typed), QString());
  EXPECT_EQ(typed, fresh);
  // Asked of the server, because the newcomer has a database of its own and this device has not
  // synced since the join.
  EXPECT_EQ(byCode.serverClub(), club.org);

  // An invitation's token, as the invitations card makes it.
  auto& invitations = providers::masterDataProviders(c).invitationsRepositoryProvider();
  Newcomer byToken(QStringLiteral("token"));
  // The 2 is the role the invitation grants. The newcomer's row began with 0, so the 2 read from
  // the server below proves that accepting the token set it.
  auto made = invitations.createInvitation(byToken.email, 2);
  // The token is read only once the call has finished; an empty one stops the test before it is
  // used for joining.
  ASSERT_TRUE(waitUntil([&] { return made.isFinished(); }, 15000));
  const QString token = made.result();
  ASSERT_FALSE(token.isEmpty());
  EXPECT_EQ(joinBy(false, token, byToken), QString());
  EXPECT_EQ(byToken.serverClub(), club.org);
  EXPECT_EQ(LocalBackend::sqlValue(QStringLiteral("SELECT role::text FROM users WHERE id = $1"), {byToken.rowId}),
            QStringLiteral("2"));
  // The card lists it as accepted after sync.
  cycle();
  const auto listed = invitations.forOrganization(club.org);
  // One entry, not two: the member who typed the club's code joined without an invitation.
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_TRUE(listed.front().acceptedAt);
}

TEST_F(ClubAdminAgainstBackend, VenuesLanesAndTheMainVenueReachASecondDevice) {
  auto& venues = providers::venueProviders(c).venuesRepositoryProvider();
  VenueValues v;
  v.name = QStringLiteral("Boulodrome am See");
  v.latitude = 48.1234;
  v.longitude = 9.5;
  const QString venue = venues.createVenue(club.org, v);
  // Each lane's place is the size of the list before its id is appended, so A, B and C start at 0,
  // 1 and 2.
  QStringList lanes;
  for (const char* label : {"A", "B", "C"})
    lanes << venues.addLane(venue, club.org, QString::fromLatin1(label), lanes.size());
  // The position in this list becomes the new sort_order: B gets 0, C gets 1 and A gets 2.
  venues.reorderLanes({lanes[1], lanes[2], lanes[0]});  // A dragged last
  cycle();
  // Label and number are read together, so the check covers the stored numbers as well as the
  // order.
  EXPECT_EQ(LocalBackend::sqlValue(QStringLiteral("SELECT string_agg(label || sort_order, ',' ORDER BY sort_order) "
                                                  "FROM venue_lanes WHERE venue_id = $1"),
                                   {venue}),
            QStringLiteral("B0,C1,A2"));
  // The venue reached the server in the cycle above, so the club's row can now name it.
  // setSettings writes to the server directly, which is why main_venue_id is checked without
  // another cycle.
  OrganizationSettings s;
  s.venuesEnabled = true;
  s.mainVenueId = venue;
  auto saved = providers::masterDataProviders(c).organizationsRepositoryProvider().setSettings(s);
  ASSERT_TRUE(waitUntil([&] { return saved.isFinished(); }, 15000));
  EXPECT_EQ(serverOrg("main_venue_id"), venue);

  // Nothing in this test writes to the second device's database, so what is found there came from
  // the server.
  kx::test::Device other(club);
  other.cleanCycle();
  // The latitude is compared exactly, so the value must pass through both databases and the
  // transfer without being rounded.
  EXPECT_EQ(other.count(QStringLiteral("SELECT COUNT(*) FROM venues WHERE id = ? AND latitude = 48.1234"), {venue}), 1);
  // The inner query sorts the lanes first, because group_concat is given no order of its own. B,
  // C, A is the order after the move.
  EXPECT_EQ(db::toText(other.db
                           ->select(QStringLiteral("SELECT group_concat(label, ',') FROM (SELECT label FROM "
                                                   "venue_lanes WHERE venue_id = ? ORDER BY sort_order)"),
                                    {venue})
                           .scalar()),
            QStringLiteral("B,C,A"));
  EXPECT_EQ(
      db::toText(other.db->select(QStringLiteral("SELECT main_venue_id FROM organizations WHERE id = ?"), {club.org})
                     .scalar()),
      venue);
}

TEST_F(ClubAdminAgainstBackend, DemoDataIsRemovedFromTheServerToo) {
  const QStringList tables{"players",
                           "tournaments",
                           "tournament_players",
                           "tournament_teams",
                           "tournament_matches",
                           "tournament_round_matches",
                           "games",
                           "position_history",
                           "messages"};
  // Gives one entry such as "players=0" for each table, so a failed comparison names the table
  // that differs.
  auto counts = [&] {
    QStringList out;
    for (const auto& t : tables)
      out << t + QLatin1Char('=') +
                 QString::number(serverCount(
                     QStringLiteral("SELECT COUNT(*) FROM %1 WHERE organization_id = $1").arg(t), {club.org}));
    return out;
  };
  // Taken before anything is generated, because the club may already have rows of its own in these
  // tables.
  const QStringList before = counts();
  // The card is a superadmin's: the server takes the club row's expiry from one.
  LocalBackend::sql(QStringLiteral("UPDATE users SET role = 3 WHERE id = $1"), {club.userRowId});
  auto& svc = providers::adminProviders(c).demoDataServiceProvider();
  svc.generate(club.org);
  // The demo rows are generated on this device and reach the server with this cycle, so the
  // server's counts are read only after it.
  cycle();
  EXPECT_EQ(serverCount(QStringLiteral("SELECT COUNT(*) FROM players WHERE organization_id = $1 AND auto_generated"),
                        {club.org}),
            16);
  EXPECT_EQ(serverCount(QStringLiteral("SELECT COUNT(*) FROM tournaments WHERE organization_id = $1 AND is_test"),
                        {club.org}),
            4);
  EXPECT_GT(serverCount(QStringLiteral("SELECT COUNT(*) FROM games WHERE organization_id = $1"), {club.org}), 0);
  // A value other than "-" means that the club's row on the server has received an expiry for its
  // demo data.
  EXPECT_NE(serverOrg("demo_data_expires_at"), QStringLiteral("-"));
  svc.purge(club.org);
  // The purge needs a cycle of its own, since the server keeps the demo rows until the deletions
  // are sent.
  cycle();
  // Compared with the earlier counts and not with zero: the purge must take out the demo rows and
  // leave the number of the club's other rows unchanged.
  EXPECT_EQ(counts(), before);
  EXPECT_EQ(serverOrg("demo_data_expires_at"), QStringLiteral("-"));
  LocalBackend::sql(QStringLiteral("UPDATE users SET role = 1 WHERE id = $1"), {club.userRowId});
}

}  // namespace
