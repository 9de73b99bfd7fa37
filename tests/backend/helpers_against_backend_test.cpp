// The helper roster on devices of one club against the local gateway and
// PostgreSQL: a member's sign-up on her device reaches the director's roster
// and banner, the same sign-up made offline on two devices ends in one row
// without holding up either outbox, and the director's notice reaches the
// member's inbox and the messages badge.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "backend_fixture.h"
#include "core/auth/permissions.h"
#include "core/db/tables/helper_slot_signups.h"
#include "core/db/tables/messages.h"
#include "core/db/tables/users.h"
#include "core/diagnostics/error_log.h"
#include "core/providers/auth_session.h"
#include "core/providers/provider_container.h"
#include "core/repositories/helper_repository.h"
#include "core/settings/app_theme.h"
#include "core/settings/preference_store.h"
#include "features/helpers/helper_view.h"
#include "features/home/home_shell.h"
#include "features/home/navigation_bar.h"
#include "l10n/app_localizations.h"
#include "l10n/stored_text.h"
#include "shared/style/app_style.h"
#include "support/dialog_layers.h"
#include "support/stored_controllers.h"
#include "sync_devices.h"

using namespace kx;
using namespace kx::sync;
using namespace kx::test;

namespace {

// The application over one device's database, signed in as the device's
// user: the provider container the screens read.
struct HelpersApp {
  QTemporaryDir dir;
  std::shared_ptr<PreferenceStore> prefs;
  std::shared_ptr<providers::FixedSession> session = std::make_shared<providers::FixedSession>();
  providers::ProviderContainer c;

  HelpersApp(Device& device, const QString& userRowId) {
    prefs = std::make_shared<PreferenceStore>(dir.filePath(QStringLiteral("prefs.json")));
    prefs->setBool(QStringLiteral("module_intro.helpers.suppressed"), true);
    PreferenceStore::setShared(prefs);
    // The device owns its database and outlives this container.
    c.overrideDatabase(std::shared_ptr<db::AppDatabase>(device.db.db.get(), [](db::AppDatabase*) {}));
    c.overrideAuthService(session);
    overrideStoredControllers(c, prefs);
    const auto user = device.db->byId<db::User>(userRowId);  // brought by the sync
    EXPECT_TRUE(user.has_value());
    if (user) session->setUser(*user);
    drainEvents(10);
  }
};

}  // namespace

struct HelpersClub : ::testing::Test {
  Club club;
  const QString tournament = newId(), pBea = newId(), pCem = newId();
  const QString directorRow = newId(), beaRow = newId();
  QString directorMail, beaMail;

  void SetUp() override {
    ErrorLog::instance().resetForTests();
    AppLocalizations::install(AppLocalizations::forLanguage(Language::de));
    applyAppTheme(buildAppTheme(Brightness::light, UiPlatform::material));
  }
  void TearDown() override { closeDialogLayers(); }

  // On the server: two players, a running tournament, its director Dirk and
  // Bea's member account, which may sign up as a helper.
  void seed() {
    for (const auto& [id, first] : {std::pair{pBea, QStringLiteral("Bea")}, std::pair{pCem, QStringLiteral("Cem")}})
      LocalBackend::sql(QStringLiteral("INSERT INTO players (id, organization_id, first_name, last_name, created_at, "
                                       "updated_at) VALUES ($1, $2, $3, 'L', now(), now())"),
                        {id, club.org, first});
    LocalBackend::sql(
        QStringLiteral("INSERT INTO tournaments (id, organization_id, name, start_date, status, type, "
                       "created_at, updated_at) VALUES ($1, $2, 'Sommerturnier', now(), 2, 0, now(), now())"),
        {tournament, club.org});
    const QString tag = newId().left(6);
    directorMail = club.addAccount(QStringLiteral("dirk-") + tag, 2, std::nullopt, nullptr, directorRow);
    LocalBackend::sql(QStringLiteral("INSERT INTO tournament_directors (id, organization_id, tournament_id, user_id, "
                                     "created_at) VALUES ($1, $2, $3, $4, now())"),
                      {newId(), club.org, tournament, directorRow});
    beaMail = club.addAccount(QStringLiteral("bea-") + tag, 0, pBea, nullptr, beaRow);
    LocalBackend::sql(QStringLiteral("UPDATE users SET module_permissions = $1 WHERE id = $2"),
                      {auth::encodeModulePermissions({{QStringLiteral("helpers"), 2}}), beaRow});
  }

  // The director's device, with one shift of two places on it and on the server.
  QString shiftOn(Device& director) {
    HelperSlotValues v;
    v.taskKind = 0;
    v.start = Timestamp::fromFields({2026, 6, 14, 10, 0, 0, 0, 0}, false);
    v.end = Timestamp::fromFields({2026, 6, 14, 12, 0, 0, 0, 0}, false);
    v.capacity = 2;
    const QString slot = HelperRepository(*director.db).createSlot(club.org, tournament, v);
    director.cleanCycle();
    EXPECT_EQ(serverCount(QStringLiteral("SELECT count(*) FROM helper_slots WHERE id = $1"), {slot}), 1);
    return slot;
  }

  std::unique_ptr<helpers::HelperView> roster(HelpersApp& app) {
    auto v = std::make_unique<helpers::HelperView>(app.c, tournament);
    v->setAttribute(Qt::WA_DontShowOnScreen);
    v->resize(1100, 720);
    v->show();
    drainEvents(10);
    v->rebuildNow();
    return v;
  }

  static QStringList signups(Device& d) {
    QStringList out;
    for (const auto& s : d.db->selectRows<db::HelperSlotSignup>()) out << s.id + QLatin1Char(':') + s.playerId;
    return out;
  }
};

TEST_F(HelpersClub, AMembersSignUpReachesTheDirectorsRosterAndTheNoticeHerInboxAndBadge) {
  seed();
  Device director(club, false), bea(club, false);
  director.signInAs(directorMail);
  bea.signInAs(beaMail);
  director.cleanCycle();
  const QString slot = shiftOn(director);
  bea.cleanCycle();
  ASSERT_EQ(bea.count(QStringLiteral("SELECT count(*) FROM helper_slots WHERE id = ?"), {slot}), 1);

  HelpersApp desk(director, directorRow);
  auto view = roster(desk);
  ASSERT_TRUE(view->manager());
  ASSERT_TRUE(view->card(slot));
  EXPECT_TRUE(view->card(slot)->chipNames().isEmpty());
  EXPECT_EQ(view->banner()->text(), QStringLiteral("1 Tätigkeit braucht noch Helfer · 2 Plätze offen"));

  // Bea signs up on her own device, through her roster's button.
  HelpersApp phone(bea, beaRow);
  {
    auto own = roster(phone);
    ASSERT_TRUE(own->card(slot)->mainButton());
    ASSERT_EQ(own->card(slot)->mainButton()->objectName(), QStringLiteral("SignUpButton"));
    own->card(slot)->mainButton()->click();
    drainEvents(10);
  }
  ASSERT_EQ(bea.pending(), 1);
  bea.cleanCycle();
  EXPECT_EQ(bea.pending(), 0);
  EXPECT_EQ(
      serverCount(QStringLiteral("SELECT count(*) FROM helper_slot_signups WHERE slot_id = $1 AND player_id = $2"),
                  {slot, pBea}),
      1);

  // The director's roster shows her after his device's next cycle.
  director.cleanCycle();
  ASSERT_TRUE(waitUntil(
      [&] {
        view->rebuildNow();
        return view->card(slot) && view->card(slot)->chipNames() == QStringList{QStringLiteral("Bea L")};
      },
      5000));
  EXPECT_EQ(view->card(slot)->badgeText(), QStringLiteral("1/2"));
  EXPECT_EQ(view->banner()->text(), QStringLiteral("1 Tätigkeit braucht noch Helfer · 1 Platz offen"));

  // "Eingeteilte benachrichtigen" on the director's device.
  home::HomeShellHooks hooks;
  hooks.invalidate = [](const QStringList&) {};
  auto shell = std::make_unique<home::HomeShell>(phone.c, std::move(hooks));
  shell->setAttribute(Qt::WA_DontShowOnScreen);
  shell->resize(900, 640);
  shell->show();
  drainEvents(10);
  auto messagesBadge = [&] {
    for (const auto& d : shell->navigationBar()->destinations())
      if (d.tab == home::ShellTab::messages) return d.badge;
    return -1;
  };
  EXPECT_EQ(messagesBadge(), 0);
  ASSERT_TRUE(view->runMenu(QStringLiteral("notify")));
  auto* ask = shownDialog();
  ASSERT_TRUE(ask);
  EXPECT_EQ(ask->objectName(), QStringLiteral("NotifyDialog"));
  auto* yes = ask->findChild<QAbstractButton*>(QStringLiteral("Choice_yes"));
  ASSERT_TRUE(yes);
  yes->click();
  drainEvents(10);
  ASSERT_EQ(director.count(QStringLiteral("SELECT count(*) FROM messages WHERE player_id = ?"), {pBea}), 1);
  director.cleanCycle();
  EXPECT_EQ(director.pending(), 0);

  bea.cleanCycle();
  const auto inbox = bea.db->selectRows<db::Message>(QStringLiteral("player_id = ?"), {pBea});
  ASSERT_EQ(inbox.size(), 1u);
  EXPECT_EQ(inbox[0].kind, db::MessageKind::helperAssignment);
  EXPECT_EQ(shownText(inbox[0].title, Language::de), QStringLiteral("Helfer-Einteilung"));
  EXPECT_EQ(inbox[0].tournamentId, tournament);
  const QStringList lines = inbox[0].body.split(QLatin1Char('\n'));
  ASSERT_EQ(lines.size(), 2);
  EXPECT_EQ(lines[0], QStringLiteral("Du bist als Helfer eingeteilt:"));
  EXPECT_TRUE(lines[1].startsWith(QStringLiteral("• "))) << lines[1].toStdString();
  EXPECT_TRUE(waitUntil([&] { return messagesBadge() == 1; }, 5000));
}

TEST_F(HelpersClub, TheSameOfflineSignUpOnTwoDevicesEndsInOneRowAndNothingStalls) {
  seed();
  Device director(club, false), phone(club, false), tablet(club, false);
  director.signInAs(directorMail);
  phone.signInAs(beaMail);
  tablet.signInAs(beaMail);
  director.cleanCycle();
  const QString slot = shiftOn(director);
  phone.cleanCycle();
  tablet.cleanCycle();

  // Offline, Bea signs up for the shift on both of her devices.
  for (Device* d : {&phone, &tablet}) HelperRepository(*d->db).enroll(club.org, pBea, slot, tournament);
  ASSERT_NE(signups(phone), signups(tablet));

  // Back online, the phone comes first; the tablet's copy is refused by the
  // server and gives way to the phone's.
  phone.cleanCycle();
  tablet.cleanCycle();
  for (int round = 0; round < 2; ++round)
    for (Device* d : {&phone, &tablet}) d->cleanCycle();
  EXPECT_EQ(serverCount(QStringLiteral("SELECT count(*) FROM helper_slot_signups WHERE slot_id = $1"), {slot}), 1);
  ASSERT_EQ(signups(phone).size(), 1);
  EXPECT_EQ(signups(tablet), signups(phone));
  for (Device* d : {&phone, &tablet}) {
    EXPECT_EQ(d->pending(), 0);
    EXPECT_EQ(d->sync.status().pending, 0);
  }
  director.cleanCycle();
  EXPECT_EQ(signups(director), signups(phone));
}
