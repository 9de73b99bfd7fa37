// The club page: which cards each role gets, the settings, logo, join code,
// invitations and backup cards on a real database with the backend replaced.
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QToolButton>

#include "core/backup/club_restore.h"
#include "core/photos/player_photo_storage.h"
#include "core/providers/admin_providers.h"
#include "core/providers/tournament_providers.h"
#include "core/providers/venue_providers.h"
#include "features/masterdata/organization_screen.h"
#include "l10n/date_format.h"
#include "l10n/texts/club_admin_texts.h"
#include "masterdata/fake_backend.h"
#include "masterdata_screens/md_fixture.h"
#include "masterdata_screens/org_page_driver.h"
#include "shared/text/csv_export.h"
#include "shared/widgets/kugelix_snack_bar.h"
#include "shared/widgets/progress_circle.h"
#include "shared/widgets/pull_to_refresh.h"
#include "shared/widgets/qr_code_view.h"
#include "shared/widgets/saving_note.h"
#include "support/layout_checks.h"
#include "support/test_outputs.h"
#include "support/languages.h"

using namespace kx;
using namespace kx::masterdata;
using kx::test::drainEvents;
using kx::test::pngOf;
using kx::test::waitUntil;

namespace {

using kx::test::de;

// Sets the two times that the status cases further down vary and leaves the other columns at their
// defaults, so a call reads as "accepted when, expires when". `std::nullopt` as the first argument
// means not accepted yet.
db::OrganizationInvitation invitation(std::optional<Timestamp> accepted, Timestamp expires) {
  db::OrganizationInvitation inv;
  inv.acceptedAt = accepted;
  inv.expiresAt = expires;
  return inv;
}

// Works on plain values without a database: one draft is laid over one row and taken from
// untouched, through pending values, to settled. The steps build on each other, so a new check in
// the middle changes what the later ones start from.
TEST(OrganizationRules, SwitchesDraftAndSummary) {
  db::Organization o;  // all nine columns NULL
  OrgSettingsDraft d;
  // Nothing is pending and nothing is stored, so the 4 comes from the switches that count as on
  // while their column is NULL. The digit string below spells out the same four.
  EXPECT_EQ(d.activeCount(o), 4);
  EXPECT_EQ(activeFeaturesSummary(d.activeCount(o), 8, de()), QStringLiteral("4 von 8 Funktionen aktiv"));
  // French puts the total between noun and adjective, so this fails if the sentence is glued
  // together from parts in German order. The 3 is passed directly and has nothing to do with the
  // draft.
  EXPECT_EQ(activeFeaturesSummary(3, 8, AppLocalizations::forLanguage(Language::fr)),
            QStringLiteral("3 fonctions sur 8 actives"));
  // One digit per switch, in the order `orgSwitchOrder()` gives. The string therefore pins the
  // order as well as the defaults: moving a switch from the first half to the second changes it
  // even if no default changed.
  QStringList on;
  for (OrgSwitch s : orgSwitchOrder()) on << (storedSwitch(o, s) ? QStringLiteral("1") : QStringLiteral("0"));
  EXPECT_EQ(on.join(QString()), QStringLiteral("11110000"));  // e-mail, chat, notices, weather on

  // A switch turned on the card sends all nine values, the stored main venue too.
  o.mainVenueId = QStringLiteral("gone");
  // Pending values are keyed by the switch's number and win over the row. Here venues is off in
  // the row and on in the draft, so `settings()` yields venues from the draft, e-mail and helpers
  // from the NULL defaults (on and off), and the main venue from the row.
  d.pending.insert(int(OrgSwitch::venues), true);
  auto s = d.settings(o);
  EXPECT_TRUE(s.venuesEnabled);
  EXPECT_TRUE(s.emailNotificationsEnabled);
  EXPECT_FALSE(s.helpersEnabled);
  EXPECT_EQ(s.mainVenueId, QStringLiteral("gone"));
  // "Kein Spielort" chosen sends none.
  d.mainVenueChosen = true;
  // An empty `pendingMainVenue` is ambiguous alone: it was just as empty a moment ago, when the
  // stored "gone" was sent. `mainVenueChosen` is what turns empty into a deliberate "none", so the
  // two fields must be set together.
  d.pendingMainVenue.reset();
  EXPECT_FALSE(d.settings(o).mainVenueId);
  // The pending values yield once the row holds them; others stay.
  o.venuesEnabled = true;
  // The row's chat column is still NULL, which counts as on, so a pending "off" differs from it
  // and must survive `settle()`. Venues is now on in both places and is dropped. Dropping chat as
  // well would make the switch jump back before its save has reached the row.
  d.pending.insert(int(OrgSwitch::chat), false);
  d.settle(o);
  EXPECT_FALSE(d.pending.contains(int(OrgSwitch::venues)));
  EXPECT_TRUE(d.pending.contains(int(OrgSwitch::chat)));
  EXPECT_TRUE(d.mainVenueChosen);  // the row still names "gone"
  // Row and choice now agree on "no main venue", which is the condition for the choice to be given
  // up. Before this line the row named "gone" and the same call kept it.
  o.mainVenueId.reset();
  d.settle(o);
  EXPECT_FALSE(d.mainVenueChosen);
}

// Rules that need no page: the status of an invitation, the names of saved files, and which files
// are turned away before a restore is tried.
TEST(OrganizationRules, InvitationStatusFileNamesAndBackupChecks) {
  // A fixed moment is handed in as "now", so the outcome does not depend on when the test runs.
  // The offsets are microseconds, hence 60'000'000 for a minute.
  const QDateTime now = QDateTime(QDate(2025, 3, 5), QTime(12, 0), Qt::UTC);
  const Timestamp t = Timestamp::fromQDateTime(now);
  const int64_t minute = 60'000'000;
  // Accepted five minutes ago, expired ten minutes ago: both conditions hold, and acceptance has
  // to be looked at first. With the tests the other way round, this invitation would be listed as
  // expired.
  EXPECT_EQ(invitationStatus(invitation(t.addMicros(-5 * minute), t.addMicros(-10 * minute)), now),
            InvitationStatus::accepted);  // accepted after its expiry
  EXPECT_EQ(invitationStatus(invitation(std::nullopt, t.addMicros(-minute)), now), InvitationStatus::expired);
  EXPECT_EQ(invitationStatus(invitation(std::nullopt, t.addMicros(minute)), now), InvitationStatus::pending);

  EXPECT_EQ(datedFileName(QStringLiteral("kugelix-backup-"), QDate(2025, 3, 5), QStringLiteral("json")),
            QStringLiteral("kugelix-backup-2025-03-05.json"));
  // A name typed without an ending gets one. The next check shows that the comparison ignores
  // case: "SICHERUNG.JSON" stays as it is and does not become "SICHERUNG.JSON.json".
  EXPECT_EQ(withExtension(QStringLiteral("/tmp/sicherung"), QStringLiteral("json")),
            QStringLiteral("/tmp/sicherung.json"));
  EXPECT_EQ(withExtension(QStringLiteral("/tmp/SICHERUNG.JSON"), QStringLiteral("json")),
            QStringLiteral("/tmp/SICHERUNG.JSON"));

  const QString ours = QStringLiteral("org-1");
  const QString notBackup = de()(texts::clubAdmin::notABackup), otherClub = de()(texts::clubAdmin::otherClubBackup);
  // The last row is the accepted form, and most refused rows differ from it in one point: version
  // 2, `tables` as a list, another format name, another club. "\xff\xfe" cannot occur in UTF-8, so
  // that row covers bytes that are no text at all. A file without an `organizationId` is told as
  // another club's, not as no backup. An empty `refusal` means accepted.
  const struct {
    QByteArray bytes;
    QString refusal;
  } cases[] = {
      {"[1, 2]", notBackup},
      {"{\"format\":\"kugelix-org-backup\",\"formatVersion\":2,\"organizationId\":\"org-1\",\"tables\":{}}", notBackup},
      {"{\"format\":\"kugelix-org-backup\",\"formatVersion\":1,\"organizationId\":\"org-1\",\"tables\":[]}", notBackup},
      {"{\"format\":\"other\",\"formatVersion\":1,\"organizationId\":\"org-1\",\"tables\":{}}", notBackup},
      {"{not json", notBackup},
      {"\xff\xfe{}", notBackup},
      {"{\"format\":\"kugelix-org-backup\",\"formatVersion\":1,\"organizationId\":\"org-2\",\"tables\":{}}", otherClub},
      {"{\"format\":\"kugelix-org-backup\",\"formatVersion\":1,\"tables\":{}}", otherClub},
      {"{\"format\":\"kugelix-org-backup\",\"formatVersion\":1,\"organizationId\":\"org-1\",\"tables\":{}}", QString()},
  };
  for (const auto& k : cases) {
    const auto check = checkBackupFile(k.bytes, ours, de());
    EXPECT_EQ(check.refusal, k.refusal) << k.bytes.toStdString();
    // The document is there exactly when no refusal is given. A caller may therefore decide by
    // either of the two and cannot end up with a refused file's content in hand.
    EXPECT_EQ(check.document.has_value(), k.refusal.isEmpty()) << k.bytes.toStdString();
  }
}

// A restore is told green only when all of it is at the server (or there is
// none); what still waits says "wartet auf den Server", refusals and the
// club's settings are named.
TEST(OrganizationRules, ARestoreSaysWhatReachedTheServer) {
  using Club = ClubRestoreReport::Club;
  sync::RefusedChange refused;
  refused.table = QStringLiteral("players");
  refused.code = QStringLiteral("42501");
  refused.subject = {QStringLiteral("players"), QStringLiteral("Rita L"), {}};
  // The base the other reports are copied from: 32 rows restored and `sent` left unset, which
  // stands for a device without a server. That is a success, as there is nowhere else for the rows
  // to go. Changing a field here reaches all the copies below.
  ClubRestoreReport none;
  none.restored = 32;
  ClubRestoreReport offline = none;
  offline.sent = true;
  offline.waiting = 32;
  // Copied from `offline`, so it is marked as sent too; of the 32 rows just one still waits. The
  // text then switches from "Sie warten" to "1 davon wartet", but the result is no success in
  // either case.
  ClubRestoreReport part = offline;
  part.waiting = 1;
  ClubRestoreReport someRefused = none;
  someRefused.sent = true;
  // The refused row is taken off the count: 32 restored less 1 refused gives the "31 Datensätze"
  // expected below.
  someRefused.refused = {refused};
  ClubRestoreReport clubWaits = offline;
  clubWaits.club = Club::waiting;
  ClubRestoreReport clubRefused = none;
  clubRefused.sent = true;
  // The rows themselves have no trouble in this report; the refused club settings alone are enough
  // to turn the message into a failure, and the server's error text is passed on in it.
  clubRefused.club = Club::refused;
  clubRefused.clubError = QStringLiteral("not_authorized");
  ClubRestoreReport invitationsLeftOut = none;
  invitationsLeftOut.sent = true;
  invitationsLeftOut.invitationsLeftOut = 2;
  // Everything arrived, yet the club kept its present name instead of the one in the backup. That
  // is a difference the user has to learn of, so it is expected not to be told as a success.
  ClubRestoreReport renamed = none;
  renamed.sent = true;
  renamed.club = Club::restored;
  renamed.nameKept = QStringLiteral("Alter Name");
  // `says` holds pieces that must occur in the text, not the whole text, so a report may say more
  // than is listed here. Whether the message counts as a success is compared exactly.
  const struct {
    ClubRestoreReport report;
    bool success;
    QStringList says;
  } cases[] = {
      {none, true, {"32 Datensätze wiederhergestellt."}},
      {offline, false, {"32 Datensätze wiederhergestellt. Sie warten auf den Server."}},
      {part, false, {"32 Datensätze wiederhergestellt. 1 davon wartet auf den Server."}},
      {someRefused, false, {"31 Datensätze wiederhergestellt.", "Der Server hat nicht übernommen: "}},
      {clubWaits, false, {"Die Vereinseinstellungen (Funktionen, Anzeigetafel, Logo) nimmt nur der Server an"}},
      {clubRefused, false, {"Die Vereinseinstellungen hat der Server nicht übernommen: not_authorized"}},
      {renamed, false, {"„Alter Name“ aus der Sicherung wurde nicht übernommen."}},
      // Left out as the server wants it: told, and no failure.
      {invitationsLeftOut,
       true,
       {"32 Datensätze wiederhergestellt. 2 Einladungen wurden nicht wiederhergestellt: Einladungen entstehen nur "
        "neu; lade bei Bedarf erneut ein."}},
  };
  // A bad value of this club's backup is told as that value, with where it is.
  const struct {
    BackupRowFault fault;
    const char* says;
  } faults[] = {
      {{BackupRowFault::Kind::wrongKind, "users", 2, "role", "zwei"},
       "Nichts wurde wiederhergestellt: im Backup hat Benutzer Nr. 2 bei „role“ den ungültigen Wert „zwei“."},
      {{BackupRowFault::Kind::missing, "tournaments", 4, "name", ""},
       "Nichts wurde wiederhergestellt: im Backup fehlt bei Turnier Nr. 4 der Wert „name“."},
      {{BackupRowFault::Kind::foreignClub, "games", 1, "organizationId", "x"},
       "Nichts wurde wiederhergestellt: im Backup gehört Spielergebnis Nr. 1 zu einem anderen Verein."},
  };
  for (const auto& f : faults) EXPECT_EQ(backupFaultText(f.fault, de()).toStdString(), f.says);
  for (const auto& k : cases) {
    const RestoreMessage m = restoreReportMessage(k.report, de());
    EXPECT_EQ(m.success, k.success) << m.text.toStdString();
    for (const QString& part : k.says) EXPECT_TRUE(m.text.contains(part)) << m.text.toStdString();
  }
}

// Checks the code at two levels: first the grid of modules, then the picture drawn from it. It
// looks at the fixed patterns and the margin and does not decode the text again.
TEST(OrganizationRules, QrCodesEncodeTheirText) {
  const auto m = encodeQr(QStringLiteral("K7QX2M"));
  // 21 modules is the side of the smallest QR code. It is an ASSERT because the probes below index
  // into the grid from its far edges and mean nothing on an empty one.
  ASSERT_GE(m.size, 21);
  // The three finder patterns: a dark 7 × 7 frame in three corners.
  for (auto [x0, y0] : {std::pair{0, 0}, std::pair{m.size - 7, 0}, std::pair{0, m.size - 7}}) {
    // Four probes along the diagonal of one finder pattern: the frame at 0 and 6, the light ring
    // at 1, the dark centre at 3. For a grid of 21 the right-hand pattern starts at 21 - 7 = 14
    // and its frame ends at 20, the last module. The fourth corner carries no such pattern and is
    // left out.
    EXPECT_TRUE(m.at(x0, y0));
    EXPECT_TRUE(m.at(x0 + 6, y0 + 6));
    EXPECT_FALSE(m.at(x0 + 1, y0 + 1));
    EXPECT_TRUE(m.at(x0 + 3, y0 + 3));
  }
  const QImage img = qrCodeImage(QStringLiteral("K7QX2M"), 160);
  // 160 is the size asked for the code alone; the picture comes out 16 pixels larger because of
  // the light margin that scanners need. A point inside the margin at half height (88 of 176) must
  // be white, and one just past the margin falls into the dark corner of the first finder pattern.
  EXPECT_EQ(img.size(), QSize(176, 176));
  EXPECT_EQ(img.pixelColor(QrCodeView::kMargin - 2, 88), QColor(Qt::white));
  EXPECT_EQ(img.pixelColor(QrCodeView::kMargin + 1, QrCodeView::kMargin + 1), QColor(Qt::black));
  kx::testing::saveScreenshot(img, QStringLiteral("qr_K7QX2M"), false);
}

// Fixture for the page tests. `page` refers to `host`, so `host` is declared first and outlives
// it. The screens a test opens become children of `host` and stay there until the test deletes
// them or the fixture goes.
struct OrgTest : kx::test::MdFixture {
  QWidget host;
  kx::test::OrgPageDriver page{host};
  // Shared with the provider container as its backend. The test keeps its own pointer to hold or
  // release answers, to replace them and to read the recorded calls.
  std::shared_ptr<kx::test::FakeBackend> fake = std::make_shared<kx::test::FakeBackend>();
  QStringList copied;

  // The base must run first: it resets the platform hooks, which would wipe the `copyText` hook
  // set here. The backend is replaced before a test opens a page, so no page starts out with the
  // real one.
  void SetUp() override {
    MdFixture::SetUp();
    masterDataProviders(c).overrideBackendAccess(fake);
    // Collects copied texts in the fixture instead of the clipboard. The hook is global and
    // captures `this`; the reset in the next test's set-up takes it away again.
    masterdataPlatform().copyText = [this](const QString& t) { copied << t; };
    host.resize(1100, 720);
    host.show();
  }
  // A test may install a save dialog that captures its own local variables, and those are gone by
  // now. It is removed before the base class drains events, so nothing handled there can still
  // call it. This also runs after a failed ASSERT.
  void TearDown() override {
    setSaveDialogForTesting({});
    MdFixture::TearDown();
  }
  // Roles are given by number: in these tests 1 is the admin, 2 the director and 3 the superadmin.
  // The user is put into the session without writing a row here; "me" is also the inviter named in
  // the invitation rows. Events are drained so that providers have taken in the new role before a
  // page opens.
  void signIn(int role) {
    db::User u;
    u.id = QStringLiteral("me");
    u.organizationId = kx::test::kOurOrg;
    u.username = QStringLiteral("anna");
    u.email = QStringLiteral("anna@club.test");
    u.role = role;
    session->setUser(u);
    drainEvents();
  }
  // Plays the part of a row coming back by sync: it writes through the connection the page
  // watches, so an open page follows. The column name is pasted into the SQL because a placeholder
  // can bind a value but no name; pass literals.
  void setOrg(const QString& column, const db::SqlValue& v) {
    db().execute(QStringLiteral("UPDATE organizations SET %1 = ? WHERE id = ?").arg(column), {v, kx::test::kOurOrg});
    drainEvents();
  }
  // Waits until the page has left its loading view, whichever view follows. Opening a second page
  // does not close the first; tests that need one page alone delete `tab->parentWidget()` in
  // between.
  OrganizationTab* open() { return page.open(c); }
  CollapsibleSection* expanded(OrganizationTab* tab, const QString& name) { return page.expanded(tab, name); }
  QString snackText() { return page.snackText(); }
  static QPushButton* btn(QWidget* w, const QString& name) { return kx::test::OrgPageDriver::btn(w, name); }
  // Searches from the newest call backwards and returns null if the procedure was not called. The
  // pointer leads into the fake's own list, so read what you need before the page can make another
  // call.
  const kx::test::FakeBackend::Call* lastCall(const QString& name) {
    for (auto it = fake->procedureCalls.rbegin(); it != fake->procedureCalls.rend(); ++it)
      if (it->name == name) return &*it;
    return nullptr;
  }
  // Makes every procedure fail, whatever its name, until `fake->procedure` is set again. The error
  // is handed over within the call itself as an exception pointer, with an empty result beside it.
  void refuseWith(const QString& message) {
    fake->procedure = [message](const QString&, const Json&, BackendAccess::JsonDone d) {
      d(Json(), std::make_exception_ptr(RemoteProcedureError(message)));
    };
  }
};

// The card names are compared as a list, so their order on the page is tested along with who sees
// them. Roles without access expect an empty list and not merely another view.
TEST_F(OrgTest, CardsFollowTheEffectiveRole) {
  const struct {
    int role;
    OrganizationTab::View view;
    QStringList cards;
  } cases[] = {
      {2, OrganizationTab::View::cards, {"OrgHeaderCard", "SettingsCard", "LogoCard"}},
      {1,
       OrganizationTab::View::cards,
       {"OrgHeaderCard", "SettingsCard", "LogoCard", "JoinCodeCard", "InvitationsCard", "BackupCard"}},
      {0, OrganizationTab::View::noAccess, {}},
      {4, OrganizationTab::View::noAccess, {}},
      {6, OrganizationTab::View::noAccess, {}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.role);
    signIn(k.role);
    auto* tab = open();
    EXPECT_EQ(tab->view(), k.view);
    EXPECT_EQ(tab->cardNames(), k.cards);
    if (k.role == 2) {
      auto* settings = expanded(tab, QStringLiteral("SettingsCard"));
      // A director reads the settings but cannot turn them, so there must be no check box at all,
      // not even a disabled one. The values stand in plain rows instead.
      EXPECT_EQ(settings->findChildren<QCheckBox*>().size(), 0);
      QStringList rows;
      // "ReadOnlyRow_" has 12 characters, so `mid(12)` leaves the bare switch name:
      // "ReadOnlyRow_venues" with the tag "Nein" becomes "venues=Nein". The rows show the defaults
      // of an untouched club. They cover three switches, while the summary below still counts all
      // eight.
      for (auto* w : settings->findChildren<QWidget*>(QRegularExpression(QStringLiteral("^ReadOnlyRow_"))))
        rows << w->objectName().mid(12) + QLatin1Char('=') + w->findChild<QLabel*>(QStringLiteral("Tag"))->text();
      EXPECT_EQ(rows, (QStringList{"venues=Nein", "email=Ja", "chat=Ja"}));
      EXPECT_FALSE(settings->summaryLabel()->isVisibleTo(settings));  // none while open
      settings->setExpanded(false);
      EXPECT_TRUE(settings->summaryLabel()->isVisibleTo(settings));
      EXPECT_EQ(settings->summaryLabel()->text(), QStringLiteral("4 von 8 Funktionen aktiv"));
      // The landed logo procedure admits administrators only: a director gets no buttons.
      auto* logo = expanded(tab, QStringLiteral("LogoCard"));
      EXPECT_EQ(btn(logo, QStringLiteral("UploadLogo")), nullptr);
      kx::testing::saveScreenshot(tab->window(), QStringLiteral("OrganizationScreen_director"), false);
    }
    if (k.role == 0) {
      QStringList texts;
      for (auto* l : tab->findChildren<QLabel*>()) texts << l->text();
      EXPECT_TRUE(texts.contains(QStringLiteral("Kein Zugriff")));
    }
    // Takes the page out of `host` before the next role signs in. Otherwise the old page would
    // live on beside the new one and react to the next role as well.
    delete tab->parentWidget();
  }
  // An admin whose club row is missing.
  signIn(1);
  // The role stays 1, so access is granted, but the id names no row. The page has to tell this
  // apart from missing rights: `noClub`, not `noAccess`.
  auto u = session->currentUser();
  u->organizationId = QStringLiteral("no-such-club");
  session->setUser(u);
  drainEvents();
  auto* tab = open();
  EXPECT_EQ(tab->view(), OrganizationTab::View::noClub);
}

TEST_F(OrgTest, HeaderCopiesTheBareId) {
  signIn(1);
  auto* tab = open();
  auto* copy = tab->findChild<QToolButton*>(QStringLiteral("CopyOrgId"));
  ASSERT_NE(copy, nullptr);
  copy->click();
  // Compared as a whole list: one copy, holding the id and no label or blank around it.
  EXPECT_EQ(copied, QStringList{kx::test::kOurOrg});
  EXPECT_EQ(snackText(), QStringLiteral("Kopiert"));
}

// The new rows are written where the watched queries do not notice them, so whatever turns up
// afterwards came from the pull. The test follows the club's name, the invitations, the players
// and the tournaments.
TEST_F(OrgTest, PullingReadsTheClubAgainAndItsCircleEnds) {
  signIn(1);
  // Held as the players and tournament screens hold them.
  auto players = masterDataProviders(c).playersStreamProvider();
  auto tournaments = tournamentProviders(c).tournamentsStreamProvider();
  auto* tab = open();
  // Opened once and closed again. Later its summary line is read, which shows while the card is
  // closed, and all cards must be closed for the page to have nothing to scroll.
  auto* invitations = expanded(tab, QStringLiteral("InvitationsCard"));
  invitations->setExpanded(false);
  ASSERT_TRUE(waitUntil([&] { return players->value().isData() && tournaments->value().isData(); }));
  // The header makes its labels anew for each row; the newest is last.
  auto name = [tab] { return tab->findChildren<QLabel*>(QStringLiteral("OrgName")).last()->text(); };
  const QString before = name();
  const QString now = Timestamp::utc(0).toStorageText();
  writeBehindTheWatches(QStringLiteral("UPDATE organizations SET name = 'Boule Club Neu' WHERE id = ?"),
                        {kx::test::kOurOrg});
  // The invitation is unaccepted and runs for seven more days, so it counts as pending; this one
  // row is the source of "Offen: 1" below.
  writeBehindTheWatches(
      QStringLiteral("INSERT INTO organization_invitations (id, organization_id, invited_email, "
                     "invited_role, invited_by_user_id, token, expires_at, created_at, updated_at) "
                     "VALUES ('i9', ?, 'neu@club.test', 2, 'me', 'tok', ?, ?, ?)"),
      {kx::test::kOurOrg, Timestamp::fromQDateTime(QDateTime::currentDateTimeUtc().addDays(7)).toStorageText(), now,
       now});
  writeBehindTheWatches(QStringLiteral("INSERT INTO players (id, organization_id, first_name, last_name, active, "
                                       "created_at, updated_at) VALUES ('pz', ?, 'Zoe', 'Neu', 1, ?, ?)"),
                        {kx::test::kOurOrg, now, now});
  // `?1` is used three times, so the single argument fills the start date and both timestamps.
  writeBehindTheWatches(QStringLiteral("INSERT INTO tournaments (id, name, start_date, status, created_at, updated_at) "
                                       "VALUES ('tz', 'Neu', ?1, 1, ?1, ?1)"),
                        {now});
  drainEvents();
  // Guards the test itself: if the watches had picked up the writes, all later checks would pass
  // without any pull.
  ASSERT_EQ(name(), before);  // the watches did not see it
  // Taken after the write and before the pull, so it is the size without "Zoe Neu". The refreshed
  // list must be exactly one longer.
  const auto playersBefore = players->value().data->size();

  // All cards closed: the page does not scroll, and a pull still refreshes.
  auto* scroll = tab->findChild<QScrollArea*>();
  // A maximum of 0 means the scroll bar has no room. The wheel then changes no scroll position,
  // and the pull has to be recognised from the wheel events themselves.
  ASSERT_EQ(scroll->verticalScrollBar()->maximum(), 0);
  auto* pull = tab->pullToRefresh();
  ASSERT_NE(pull, nullptr);
  // The wheel events are delivered directly, not queued, so the refresh is already running on
  // return. The next two checks come before any turn of the event loop, which could finish it and
  // hide the circle again.
  pullDown(scroll);
  EXPECT_TRUE(pull->isRefreshing());
  EXPECT_TRUE(pull->indicator()->isVisible());
  ASSERT_TRUE(waitUntil([&] { return !pull->isRefreshing(); }));
  EXPECT_FALSE(pull->indicator()->isVisible());
  // The end of the circle and the arrival of the new values are waited for separately: the labels
  // are rebuilt from streams, which may deliver a little later.
  ASSERT_TRUE(waitUntil([&] { return name() == QStringLiteral("Boule Club Neu"); }));
  EXPECT_TRUE(waitUntil([&] { return invitations->summaryLabel()->text() == QStringLiteral("Offen: 1"); }));
  EXPECT_TRUE(waitUntil([&] { return players->value().data->size() == playersBefore + 1; }));
  const auto& ts = *tournaments->value().data;
  EXPECT_TRUE(std::any_of(ts.begin(), ts.end(), [](const db::Tournament& t) { return t.id == QStringLiteral("tz"); }));
}

// Follows one switch through its life: pending while the answer is held, stored once the row has
// it, and then a refused one that falls back to the row.
TEST_F(OrgTest, SwitchSendsNineValuesAndARefusalPutsItBack) {
  signIn(1);
  auto* tab = open();
  auto* card = expanded(tab, QStringLiteral("SettingsCard"));
  auto* helpers = card->findChild<QCheckBox*>(QStringLiteral("Switch_helpers"));
  ASSERT_NE(helpers, nullptr);
  EXPECT_FALSE(helpers->isChecked());
  // The fake keeps its answer back until `release()`, which freezes the moment between click and
  // answer so that it can be looked at.
  fake->holdAnswers = true;
  helpers->click();
  drainEvents();
  // While the save runs, no other switch can be turned.
  auto* chat = card->findChild<QCheckBox*>(QStringLiteral("Switch_chat"));
  EXPECT_FALSE(chat->isEnabled());
  card->setExpanded(false);
  // The row is still unchanged: four switches are on by default and the pending helpers makes
  // five. The summary therefore counts the draft, not the stored row.
  EXPECT_EQ(card->summaryLabel()->text(), QStringLiteral("5 von 8 Funktionen aktiv"));
  const auto* call = lastCall(QStringLiteral("set_organization_settings"));
  ASSERT_NE(call, nullptr);
  // Eight switches and the main venue make nine. The whole set travels with each save, so a
  // parameter left out would show here. The venue is sent as null, not omitted, because the club
  // has none.
  EXPECT_EQ(call->params.size(), 9u);
  EXPECT_TRUE(call->params["p_helpers_enabled"].get<bool>());
  EXPECT_TRUE(call->params["p_main_venue_id"].is_null());
  // The answer alone does not change the club's row; the write below does that in place of the
  // sync.
  fake->release();
  drainEvents();
  // The row comes back by sync; the switch then shows the stored value.
  setOrg(QStringLiteral("helpers_enabled"), db::SqlValue(int64_t(1)));
  card->setExpanded(true);
  drainEvents();
  EXPECT_TRUE(card->findChild<QCheckBox*>(QStringLiteral("Switch_helpers"))->isChecked());

  // A refusal shows the backend's words, and the switch returns to the row.
  fake->holdAnswers = false;
  // The backend sends a code, `not_authorized`, and the user must see a German sentence for it
  // instead. Holding was switched off just before, so the refusal arrives at once.
  refuseWith(QStringLiteral("not_authorized"));
  card->findChild<QCheckBox*>(QStringLiteral("Switch_events"))->click();
  drainEvents();
  waitUntil([&] { return !snackText().isEmpty(); });
  EXPECT_EQ(snackText(), QStringLiteral("Dafür fehlt dir die Berechtigung."));
  EXPECT_FALSE(card->findChild<QCheckBox*>(QStringLiteral("Switch_events"))->isChecked());
  card->setExpanded(false);
  // Five again: the four defaults and the stored helpers. The refused events switch would make it
  // six if its pending value were left behind.
  EXPECT_EQ(card->summaryLabel()->text(), QStringLiteral("5 von 8 Funktionen aktiv"));
  kx::testing::saveScreenshot(tab->window(), QStringLiteral("OrganizationScreen"), false);
}

// Toggling a switch, while its save waits and after it, moves nothing under
// the pointer: every switch stays the same control at the same place, so
// the next click hits the switch the member aims at.
TEST_F(OrgTest, SwitchesStayPutWhileToggled) {
  signIn(1);
  auto* tab = open();
  auto* card = expanded(tab, QStringLiteral("SettingsCard"));
  drainEvents();
  // Records each visible switch as its pointer and its place in the window. Comparing two such
  // lists catches a control that was rebuilt at the same place as well as one that moved. The name
  // filter leaves out other check boxes.
  const auto switches = [&] {
    std::vector<std::pair<QCheckBox*, QPoint>> out;
    for (auto* sw : card->findChildren<QCheckBox*>())
      if (sw->objectName().startsWith(QLatin1String("Switch_")) && sw->isVisibleTo(card))
        out.emplace_back(sw, sw->mapTo(tab->window(), QPoint()));
    return out;
  };
  const auto before = switches();
  // Without this an empty list would pass: the loop would not run and nothing would be compared.
  ASSERT_GE(before.size(), 8u);
  for (size_t i = 0; i < before.size(); ++i) {
    SCOPED_TRACE(before[i].first->objectName().toStdString());
    fake->holdAnswers = true;
    before[i].first->click();
    drainEvents();
    // Compared with the state before the first click, not with the previous round, so small shifts
    // cannot add up unnoticed over the eight switches.
    EXPECT_EQ(switches(), before) << "while the save waits";
    fake->holdAnswers = false;
    fake->release();
    drainEvents();
    EXPECT_EQ(switches(), before) << "after the save";
  }
}

// Every card of the club page whose save waits for the server, and the
// invitation dialog, say so in words while the answer is held; the control
// cannot save twice meanwhile; the word goes when the answer is there.
TEST_F(OrgTest, EverySaveThatWaitsForTheServerSaysSoUntilTheAnswer) {
  signIn(1);
  // Without a code the "active" switch of the join code card is disabled, and the case that
  // presses it could not start a save.
  setOrg(QStringLiteral("join_code"), db::SqlValue(QStringLiteral("ALT123")));
  auto* tab = open();
  // Returns a picture at once in place of a file dialog, so that pressing the upload button goes
  // on to a save.
  masterdataPlatform().pickImage = [](QWidget*) -> std::optional<QByteArray> { return pngOf(300, 150); };
  const struct {
    const char* card;
    const char* control;  // pressed on the card, or in the dialog the card opened
    const char* opens;    // the button on the card that opens the dialog
  } cases[] = {
      {"SettingsCard", "Switch_helpers", nullptr},          {"LogoCard", "UploadLogo", nullptr},
      {"JoinCodeCard", "RegenerateCode", nullptr},          {"JoinCodeCard", "JoinCodeActive", nullptr},
      {"InvitationsCard", "GenerateToken", "InviteButton"},
  };
  // Searches all of `host` instead of the card at hand. That finds the note inside the invitation
  // dialog too, and a stray note on another card would make the count wrong.
  const auto shownNotes = [this] {
    std::vector<kit::SavingNote*> out;
    for (auto* n : host.findChildren<kit::SavingNote*>())
      if (n->isVisible()) out.push_back(n);
    return out;
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.control);
    auto* card = expanded(tab, QString::fromLatin1(k.card));
    ASSERT_NE(card, nullptr);
    QWidget* in = card;
    if (k.opens) {
      btn(card, QString::fromLatin1(k.opens))->click();
      in = AppDialog::current();
      ASSERT_NE(in, nullptr);
      // The dialog refuses an empty address before it asks the backend, so without this text there
      // would be no save to wait for.
      in->findChild<QLineEdit*>(QStringLiteral("InvitationEmail"))->setText(QStringLiteral("neu@club.test"));
    }
    auto* control = in->findChild<QAbstractButton*>(QString::fromLatin1(k.control));
    ASSERT_NE(control, nullptr);
    fake->holdAnswers = true;
    const size_t calls = fake->procedureCalls.size();
    control->click();
    // Not every save reaches the backend within the click; the logo, for one, is scaled first. The
    // held answer is the sign that the save is really under way.
    ASSERT_TRUE(waitUntil([&] { return !fake->held.empty(); }));
    drainEvents();
    const auto notes = shownNotes();
    ASSERT_EQ(notes.size(), 1u) << "one word while the save waits";
    EXPECT_EQ(notes.front()->text(), QStringLiteral("Wird gespeichert …"));
    const QStringList faults = kx::test::savingNoteFaults(&host);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QStringLiteral("\n")).toStdString();
    kx::testing::saveScreenshot(&host, QStringLiteral("OrganizationScreen_saving_") + QString::fromLatin1(k.control),
                                false);
    control = in->findChild<QAbstractButton*>(QString::fromLatin1(k.control));  // a card builds its controls anew
    ASSERT_NE(control, nullptr);
    EXPECT_FALSE(control->isEnabled());
    // Qt ignores `click()` on a disabled button, so this press gets through only if the control
    // was left usable. The count then would be two above `calls` instead of one.
    control->click();
    drainEvents();
    EXPECT_EQ(fake->procedureCalls.size(), calls + 1) << "a second press saved again";
    fake->holdAnswers = false;
    fake->release();
    ASSERT_TRUE(waitUntil([&] { return shownNotes().empty(); }));
    // The invitation case can leave dialogs open after its answer. They are closed here so that
    // the next case does not take one of them for its own.
    while (auto* d = AppDialog::current()) {
      d->reject();
      drainEvents();
    }
  }
}

// Separates what the venue box shows from what is stored: an id without a venue is shown as none,
// yet it must be sent on unchanged until the user picks something else.
TEST_F(OrgTest, MainVenueChoiceSendsTheChosenVenue) {
  signIn(1);
  auto& venues = providers::venueProviders(c).venuesRepositoryProvider();
  VenueValues values;
  values.name = QStringLiteral("Boulodrome");
  const QString a = venues.createVenue(kx::test::kOurOrg, values);
  setOrg(QStringLiteral("main_venue_id"), db::SqlValue(QStringLiteral("unknown")));
  auto* tab = open();
  auto* card = expanded(tab, QStringLiteral("SettingsCard"));
  // Returns null both when the box does not exist and when it is there but hidden, so the test
  // does not depend on which way the card takes. It is looked up afresh on every call because the
  // card may rebuild it.
  const auto venueChoice = [&] {
    auto* combo = card->findChild<QComboBox*>(QStringLiteral("MainVenue"));
    return combo && combo->isVisibleTo(card) ? combo : nullptr;
  };
  EXPECT_EQ(venueChoice(), nullptr);  // venues off
  setOrg(QStringLiteral("venues_enabled"), db::SqlValue(int64_t(1)));
  waitUntil([&] { return venueChoice() != nullptr; });
  auto* combo = venueChoice();
  ASSERT_NE(combo, nullptr);
  EXPECT_EQ(combo->currentText(), QStringLiteral("Kein Spielort"));  // the stored id names no venue
  card->findChild<QCheckBox*>(QStringLiteral("Switch_weather"))->click();
  drainEvents();
  // The box reads "Kein Spielort", but the user has turned a different switch. Sending what the
  // box displays would wipe the stored venue as a side effect of the weather switch.
  EXPECT_EQ(lastCall(QStringLiteral("set_organization_settings"))->params["p_main_venue_id"], "unknown");
  combo = card->findChild<QComboBox*>(QStringLiteral("MainVenue"));
  combo->setCurrentIndex(1);
  // `setCurrentIndex` does not emit `activated`, which Qt keeps for a choice made by the user, so
  // the signal is sent by hand. Index 0 is "Kein Spielort" and index 1 the one venue created
  // above.
  emit combo->activated(1);
  drainEvents();
  EXPECT_EQ(QString::fromStdString(lastCall(QStringLiteral("set_organization_settings"))->params["p_main_venue_id"]),
            a);
}

TEST_F(OrgTest, LogoIsScaledAndAPictureThatIsNoneRefused) {
  signIn(1);
  auto* tab = open();
  auto* card = expanded(tab, QStringLiteral("LogoCard"));
  EXPECT_FALSE(card->summaryLabel()->isVisibleTo(card));
  EXPECT_EQ(btn(card, QStringLiteral("UploadLogo"))->text(), QStringLiteral("Hochladen"));
  EXPECT_EQ(btn(card, QStringLiteral("RemoveLogo")), nullptr);
  // The hook captures this variable by reference: assigning to it later changes what the next
  // press on the button picks.
  QByteArray picked = pngOf(1000, 500);
  masterdataPlatform().pickImage = [&](QWidget*) -> std::optional<QByteArray> { return picked; };
  btn(card, QStringLiteral("UploadLogo"))->click();
  ASSERT_TRUE(waitUntil([&] { return lastCall(QStringLiteral("set_organization_logo")) != nullptr; }));
  const QString data = QString::fromStdString(lastCall(QStringLiteral("set_organization_logo"))->params["p_data"]);
  const auto jpeg = decodePlayerPhoto(data);
  ASSERT_TRUE(jpeg);
  // FF D8 opens a JPEG. A PNG was picked, so the bytes were really encoded again and not just
  // passed through.
  EXPECT_TRUE(jpeg->startsWith("\xFF\xD8"));
  // The longer side is brought down to 256 and the shape is kept: 1000 × 500 becomes 256 × 128.
  EXPECT_EQ(QImage::fromData(*jpeg).size(), QSize(256, 128));
  waitUntil([&] { return snackText() == QStringLiteral("Logo aktualisiert"); });
  EXPECT_EQ(snackText(), QStringLiteral("Logo aktualisiert"));
  // The card changes only when the row comes back.
  EXPECT_EQ(btn(card, QStringLiteral("RemoveLogo")), nullptr);
  // Writes back the very text that was sent, as the sync would. From then on the card knows a
  // logo, offers to remove it, and names the upload "Ersetzen".
  setOrg(QStringLiteral("logo_data"), db::SqlValue(data));
  ASSERT_NE(btn(card, QStringLiteral("RemoveLogo")), nullptr);
  EXPECT_EQ(btn(card, QStringLiteral("UploadLogo"))->text(), QStringLiteral("Ersetzen"));
  kx::testing::saveScreenshot(tab->window(), QStringLiteral("OrganizationScreen_logo"), false);

  // A text file named .png changes nothing.
  const size_t calls = fake->procedureCalls.size();
  picked = QByteArray("just text, not a picture");
  btn(card, QStringLiteral("UploadLogo"))->click();
  ASSERT_TRUE(waitUntil([&] { return snackText() == de()(texts::clubAdmin::notAnImage); }));
  EXPECT_EQ(fake->procedureCalls.size(), calls);
  EXPECT_TRUE(btn(card, QStringLiteral("UploadLogo"))->isEnabled());

  // Removing sends an empty text; without a cloud it says so.
  fake->cloud = false;
  btn(card, QStringLiteral("RemoveLogo"))->click();
  ASSERT_TRUE(waitUntil([&] { return snackText().startsWith(QStringLiteral("Logo konnte")); }));
  EXPECT_EQ(snackText(), QStringLiteral("Logo konnte nicht entfernt werden: Dafür braucht Kugelix eine Verbindung zum "
                                        "Vereinsserver, und keiner ist eingerichtet."));
}

// The card shows the row, not the answer of the server. A new code or a changed switch is
// therefore announced first and appears on the card only when the row has it.
TEST_F(OrgTest, JoinCodeShowsTheOldCodeUntilSync) {
  signIn(1);
  auto* tab = open();
  auto* card = expanded(tab, QStringLiteral("JoinCodeCard"));
  // Without a code there is nothing to switch on, so the box is disabled and not just unchecked.
  // The button then offers to create a code instead of renewing one.
  auto* active = card->findChild<QCheckBox*>(QStringLiteral("JoinCodeActive"));
  EXPECT_FALSE(active->isEnabled());
  EXPECT_FALSE(active->isChecked());
  EXPECT_EQ(btn(card, QStringLiteral("RegenerateCode"))->text(), QStringLiteral("Code generieren"));
  card->setExpanded(false);
  EXPECT_EQ(card->summaryLabel()->text(), QStringLiteral("Noch kein Code gesetzt — würfle einen."));
  setOrg(QStringLiteral("join_code"), db::SqlValue(QStringLiteral("ALT123")));
  setOrg(QStringLiteral("join_code_active"), db::SqlValue(int64_t(1)));
  card->setExpanded(true);
  drainEvents();
  EXPECT_EQ(card->findChild<QLabel*>(QStringLiteral("JoinCode"))->text(), QStringLiteral("ALT123"));
  ASSERT_NE(card->findChild<QrCodeView*>(), nullptr);
  EXPECT_EQ(card->findChild<QrCodeView*>()->text(), QStringLiteral("ALT123"));
  card->findChild<QToolButton*>(QStringLiteral("CopyJoinCode"))->click();
  EXPECT_EQ(copied.last(), QStringLiteral("ALT123"));
  EXPECT_EQ(snackText(), QStringLiteral("Code kopiert"));
  // Answers the renewal with a new code and any other procedure with an empty success, so the
  // later press on the switch works with the same fake.
  fake->procedure = [](const QString& name, const Json&, BackendAccess::JsonDone d) {
    d(name == QLatin1String("regenerate_join_code") ? Json("NEU789") : Json(), nullptr);
  };
  btn(card, QStringLiteral("RegenerateCode"))->click();
  ASSERT_TRUE(waitUntil([&] { return snackText() == QStringLiteral("Neuer Code: NEU789"); }));
  // Message and card disagree on purpose here: the answer says NEU789, while the row still holds
  // ALT123.
  EXPECT_EQ(card->findChild<QLabel*>(QStringLiteral("JoinCode"))->text(), QStringLiteral("ALT123"));
  // Switching off: the switch stays on until the row says otherwise.
  active = card->findChild<QCheckBox*>(QStringLiteral("JoinCodeActive"));
  active->click();
  drainEvents();
  // The call carries the wish (off) while the box keeps showing the row (on). Both are checked
  // before the row is changed.
  EXPECT_FALSE(lastCall(QStringLiteral("set_join_code_active"))->params["p_active"].get<bool>());
  EXPECT_TRUE(card->findChild<QCheckBox*>(QStringLiteral("JoinCodeActive"))->isChecked());
  setOrg(QStringLiteral("join_code_active"), db::SqlValue(int64_t(0)));
  EXPECT_FALSE(card->findChild<QCheckBox*>(QStringLiteral("JoinCodeActive"))->isChecked());
  // A missing code is reported in the ordinary text form.
  fake->procedure = [](const QString&, const Json&, BackendAccess::JsonDone d) { d(Json(), nullptr); };
  btn(card, QStringLiteral("RegenerateCode"))->click();
  ASSERT_TRUE(waitUntil([&] { return snackText().startsWith(QStringLiteral("Konnte den Code")); }));
  EXPECT_EQ(
      snackText(),
      QStringLiteral(
          "Konnte den Code nicht erneuern: Es ist ein Fehler aufgetreten. Die Einzelheiten stehen im Fehlerprotokoll."));
  kx::testing::saveScreenshot(tab->window(), QStringLiteral("OrganizationScreen_joincode"), false);
}

TEST_F(OrgTest, InvitationsByStatusDialogAndRevoke) {
  signIn(1);
  const QString now = Timestamp::utc(0).toStorageText();
  const QDateTime t = QDateTime::currentDateTimeUtc();
  // `secondsAgo` sets `created_at`, which decides the order of the tiles: i1 at 30, i2 at 20 and
  // i3 at 10 seconds ago give i3, i2, i1. The token is "tok-" and the id, so a dialog can be
  // matched with its row. Without an acceptance time the column is NULL.
  auto add = [&](const QString& id, const QString& email, std::optional<QDateTime> accepted, const QDateTime& expires,
                 int secondsAgo) {
    db().execute(
        QStringLiteral("INSERT INTO organization_invitations (id, organization_id, invited_email, invited_role, "
                       "invited_by_user_id, token, accepted_at, expires_at, created_at, updated_at) VALUES "
                       "(?, ?, ?, 2, 'me', ?, ?, ?, ?, ?)"),
        {id, kx::test::kOurOrg, email, QStringLiteral("tok-") + id,
         accepted ? db::SqlValue(Timestamp::fromQDateTime(*accepted).toStorageText()) : db::SqlValue(),
         Timestamp::fromQDateTime(expires).toStorageText(),
         Timestamp::fromQDateTime(t.addSecs(-secondsAgo)).toStorageText(), now});
  };
  add(QStringLiteral("i1"), QStringLiteral("late@club.test"), t.addDays(-1), t.addDays(-2),
      30);  // accepted after expiry
  add(QStringLiteral("i2"), QStringLiteral("past@club.test"), std::nullopt, t.addSecs(-60), 20);
  add(QStringLiteral("i3"), QStringLiteral("open@club.test"), std::nullopt, t.addDays(7), 10);
  auto* tab = open();
  auto* card = expanded(tab, QStringLiteral("InvitationsCard"));
  QStringList chips;
  // The chip numbers are -1 for all, then 0 pending, 1 accepted and 2 expired. The three counts
  // add up to the first: 1 + 1 + 1 = 3.
  for (int i : {-1, 0, 1, 2}) chips << btn(card, QStringLiteral("InvChip_%1").arg(i))->text();
  EXPECT_EQ(chips, (QStringList{"Alle (3)", "Offen (1)", "Angenommen (1)", "Abgelaufen (1)"}));
  auto tiles = card->findChildren<QWidget*>(QStringLiteral("InvitationTile"));
  ASSERT_EQ(tiles.size(), 3);  // newest first
  EXPECT_EQ(tiles[0]->findChild<QLabel*>(QStringLiteral("InvitationEmail"))->text(), QStringLiteral("open@club.test"));
  EXPECT_TRUE(tiles[1]
                  ->findChild<QLabel*>(QStringLiteral("InvitationSubtitle"))
                  ->text()
                  .startsWith(QStringLiteral("Turnierleiter · Abgelaufen am ")));
  EXPECT_NE(tiles[1]->findChild<QToolButton*>(QStringLiteral("ShowToken")), nullptr);  // expired keeps its token
  EXPECT_EQ(tiles[2]->findChild<QToolButton*>(QStringLiteral("ShowToken")), nullptr);  // accepted has none
  card->setExpanded(false);
  EXPECT_EQ(card->summaryLabel()->text(), QStringLiteral("Offen: 1"));
  card->setExpanded(true);
  kx::testing::saveScreenshot(tab->window(), QStringLiteral("OrganizationScreen_invitations"), false);

  // An expired invitation's token in the same dialog as after creating one.
  tiles[1]->findChild<QToolButton*>(QStringLiteral("ShowToken"))->click();
  auto* tokenDialog = openDialog();
  ASSERT_NE(tokenDialog, nullptr);
  EXPECT_EQ(tokenDialog->objectName(), QStringLiteral("TokenShownDialog"));
  EXPECT_EQ(tokenDialog->findChild<QLabel*>(QStringLiteral("Token"))->text(), QStringLiteral("tok-i2"));
  EXPECT_EQ(tokenDialog->findChild<QrCodeView*>()->text(), QStringLiteral("tok-i2"));
  tokenDialog->findChild<QPushButton*>(QStringLiteral("CopyToken"))->click();
  EXPECT_EQ(copied.last(), QStringLiteral("tok-i2"));
  tokenDialog->findChild<QPushButton*>(QStringLiteral("DoneButton"))->click();
  drainEvents();

  // The accepted filter leaves none pending; the pending chip with none shows the line.
  db().execute(QStringLiteral("DELETE FROM organization_invitations WHERE id = 'i3'"));
  drainEvents();
  btn(card, QStringLiteral("InvChip_0"))->click();
  drainEvents();
  EXPECT_EQ(card->findChildren<QWidget*>(QStringLiteral("InvitationTile")).size(), 0);
  EXPECT_NE(card->findChild<QLabel*>(QStringLiteral("NoInvitations")), nullptr);

  // The dialog: six roles for an admin, the address trimmed and checked.
  fake->procedure = [](const QString&, const Json&, BackendAccess::JsonDone d) { d(Json("TOKEN-NEW"), nullptr); };
  btn(card, QStringLiteral("InviteButton"))->click();
  auto* d = openDialog();
  ASSERT_NE(d, nullptr);
  auto* role = d->findChild<QComboBox*>(QStringLiteral("InvitationRole"));
  EXPECT_EQ(role->count(), 6);
  EXPECT_EQ(role->itemText(0), QStringLiteral("Spieler"));
  auto* email = d->findChild<QLineEdit*>(QStringLiteral("InvitationEmail"));
  auto* error = d->findChild<QLabel*>(QStringLiteral("EmailError"));
  // Blanks alone count as an empty address, which is a different message from a text without an at
  // sign. In both cases the same dialog must stay open so that the entry can be corrected.
  for (auto [text, shown] :
       {std::pair{"   ", "Pflichtfeld"}, std::pair{"kein-at-zeichen", "Ungültige E-Mail-Adresse"}}) {
    email->setText(QString::fromUtf8(text));
    d->findChild<QPushButton*>(QStringLiteral("GenerateToken"))->click();
    EXPECT_EQ(error->text(), QString::fromUtf8(shown));
    EXPECT_EQ(AppDialog::current(), d);
  }
  email->setText(QStringLiteral("  neu@club.test "));
  role->setCurrentIndex(2);  // Turnierleiter
  d->findChild<QPushButton*>(QStringLiteral("GenerateToken"))->click();
  // Waits for a dialog other than the entry dialog. From here on `d` serves merely as an address
  // to compare, since the old dialog may already be gone.
  ASSERT_TRUE(waitUntil([&] { return AppDialog::current() && AppDialog::current() != d; }));
  const auto* call = lastCall(QStringLiteral("create_invitation"));
  ASSERT_NE(call, nullptr);
  EXPECT_EQ(call->params["p_email"], "neu@club.test");
  // The box was set by position and the call carries the role's number; for Turnierleiter both are
  // 2.
  EXPECT_EQ(call->params["p_role"], 2);
  EXPECT_TRUE(AppDialog::current()
                  ->findChild<QLabel*>(QStringLiteral("TokenIntro"))
                  ->text()
                  .startsWith(QStringLiteral("Token für neu@club.test — bitte")));
  AppDialog::current()->findChild<QPushButton*>(QStringLiteral("DoneButton"))->click();
  drainEvents();

  // Revoking asks; "Abbrechen" keeps the invitation.
  btn(card, QStringLiteral("InvChip_-1"))->click();
  drainEvents();
  card->findChildren<QWidget*>(QStringLiteral("InvitationTile"))[0]
      ->findChild<QToolButton*>(QStringLiteral("RevokeInvitation"))
      ->click();
  auto* ask = openDialog();
  ASSERT_NE(ask, nullptr);
  EXPECT_EQ(ask->findChild<QLabel*>(QStringLiteral("DialogText"))->text(),
            QStringLiteral("Einladung an „past@club.test\" widerrufen?"));
  ask->findChild<QPushButton*>(QStringLiteral("CancelButton"))->click();
  drainEvents();
  // Two rows before and after the cancelled question, then one after "yes". The tile is looked up
  // again for the second try because the list may have been rebuilt.
  EXPECT_EQ(db::toInt(db().select(QStringLiteral("SELECT COUNT(*) FROM organization_invitations")).scalar()), 2);
  card->findChildren<QWidget*>(QStringLiteral("InvitationTile"))[0]
      ->findChild<QToolButton*>(QStringLiteral("RevokeInvitation"))
      ->click();
  ask = openDialog();
  ask->findChild<QPushButton*>(QStringLiteral("Choice_yes"))->click();
  drainEvents();
  EXPECT_EQ(db::toInt(db().select(QStringLiteral("SELECT COUNT(*) FROM organization_invitations")).scalar()), 1);

  // A superadmin may invite a superadmin.
  signIn(3);
  // The admin's page is still open in the same host, so everything below is searched from `tab3`.
  // The seventh entry is the one role more than the six an admin is offered.
  auto* tab3 = open();
  btn(expanded(tab3, QStringLiteral("InvitationsCard")), QStringLiteral("InviteButton"))->click();
  d = openDialog();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->findChild<QComboBox*>(QStringLiteral("InvitationRole"))->count(), 7);
}

// One run through the card: write a backup and a player list, look into both files, then read the
// backup in again and try files that must be refused.
TEST_F(OrgTest, BackupExportsAndRestoresOnlyOurClub) {
  signIn(1);
  // The apostrophe has to survive the export and the SQL of the restore. The second player belongs
  // to another club on the same device and must turn up in neither file.
  player(QStringLiteral("Anna"), QStringLiteral("O'Brien"));
  player(QStringLiteral("Fremd"), QStringLiteral("Spieler"), {}, kx::test::kOtherOrg);
  QTemporaryDir dir;
  QString chosen = dir.filePath(QStringLiteral("sicherung"));
  QString suggested;
  // Stands in for the system's save dialog: it notes the name the page proposes and answers with
  // `chosen`. That is captured by reference, so a later assignment redirects the next export. The
  // name has no ending at first, and ".json" is added by the page.
  setSaveDialogForTesting([&](QWidget*, const QString&, const QString& start, const QString&) {
    suggested = QFileInfo(start).fileName();
    return chosen;
  });
  auto* tab = open();
  auto* card = expanded(tab, QStringLiteral("BackupCard"));
  btn(card, QStringLiteral("ExportBackup"))->click();
  drainEvents();
  EXPECT_EQ(suggested, datedFileName(QStringLiteral("kugelix-backup-"), QDate::currentDate(), QStringLiteral("json")));
  EXPECT_EQ(snackText(), QStringLiteral("Gespeichert: ") + chosen + QStringLiteral(".json"));
  QFile f(chosen + QStringLiteral(".json"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray backup = f.readAll();
  // EF BB BF would be a UTF-8 byte order mark. Neither file may start with one.
  EXPECT_FALSE(backup.startsWith("\xEF\xBB\xBF"));
  EXPECT_TRUE(backup.contains("\n  \"format\""));  // two blanks
  EXPECT_FALSE(backup.contains("Fremd"));
  kx::testing::keepExport(backup, suggested);

  // The ending is there in capitals, so nothing may be appended. Opening the file under exactly
  // this name is the proof.
  chosen = dir.filePath(QStringLiteral("SPIELER.CSV"));
  btn(card, QStringLiteral("ExportPlayersCsv"))->click();
  drainEvents();
  QFile csv(chosen);
  ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
  const QByteArray csvBytes = csv.readAll();
  EXPECT_FALSE(csvBytes.startsWith("\xEF\xBB\xBF"));
  EXPECT_TRUE(csvBytes.contains("O'Brien"));
  EXPECT_FALSE(csvBytes.contains("Fremd"));

  // Restores: twice the same count; another club's file and an oversized one refused before writing.
  auto* backupCard = card;
  QByteArray picked = backup;
  masterdataPlatform().pickFile = [&](QWidget*, const QStringList&) -> std::optional<PickedFile> {
    return PickedFile{QStringLiteral("x.json"), picked};
  };
  // Presses import, confirms the question and returns what the snack bar says. The question is
  // asked for the files that are refused later as well, so all cases can share this path.
  auto restore = [&] {
    btn(backupCard, QStringLiteral("ImportBackup"))->click();
    auto* ask = openDialog();
    EXPECT_NE(ask, nullptr);
    if (ask) ask->findChild<QPushButton*>(QStringLiteral("Choice_yes"))->click();
    drainEvents();
    return snackText();
  };
  // The number of rows is left open; the text has to end right after it, which rules out an
  // addition about waiting or refused rows. The second restore must give the same text, so rows
  // that already exist are counted like new ones.
  const QString first = restore();
  EXPECT_TRUE(first.endsWith(QStringLiteral(" Datensätze wiederhergestellt."))) << first.toStdString();
  EXPECT_EQ(restore(), first);
  QByteArray foreign = backup;
  // Both ids have the same length and are replaced everywhere, so the file stays a well-formed
  // backup that simply belongs to the other club.
  foreign.replace(kx::test::kOurOrg.toUtf8(), kx::test::kOtherOrg.toUtf8());
  picked = foreign;
  EXPECT_EQ(restore(), QStringLiteral("Das Backup gehört zu einem anderen Verein."));
  // One byte above the limit and nothing but blanks. If the content were looked at before the
  // size, the answer would be that this is no backup.
  picked = QByteArray(kMaxBackupImportBytes + 1, ' ');
  EXPECT_EQ(restore(), QStringLiteral("Die Datei ist zu groß für einen Import (max. 100 MB)."));
  // A file too large to be read at all is refused by its size.
  masterdataPlatform().pickFile = [&](QWidget*, const QStringList&) -> std::optional<PickedFile> {
    // The picker gives no bytes here, just the size. The page has to decide by that size instead
    // of treating the missing bytes as an empty file.
    return PickedFile{QStringLiteral("x.json"), std::nullopt, kMaxBackupImportBytes + 1};
  };
  EXPECT_EQ(restore(), QStringLiteral("Die Datei ist zu groß für einen Import (max. 100 MB)."));
  // After a refusal no progress display may be left standing on the card.
  EXPECT_EQ(backupCard->findChild<QWidget*>(QStringLiteral("BackupProgress")), nullptr);
  kx::testing::saveScreenshot(tab->window(), QStringLiteral("OrganizationScreen_backup"), false);
}

TEST(PickedFileTest, ThePickedFilesSizeIsLookedAtBeforeItIsRead) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("backup.json"));
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("0123456789");
  f.close();
  // The limit is 10 and the file has exactly 10 bytes: the limit itself is still allowed.
  const PickedFile within = readPickedFile(path, 10);
  EXPECT_EQ(within.name, QStringLiteral("backup.json"));
  EXPECT_EQ(within.bytes, std::optional<QByteArray>("0123456789"));
  EXPECT_EQ(within.size, 10);
  // A sparse file far above the limit: nothing of it is read.
  ASSERT_TRUE(f.resize(kMaxPickedFileBytes * 20));
  const PickedFile huge = readPickedFile(path);
  // The bytes are absent, not empty, and the size is reported all the same, so the caller can say
  // that the file is too large.
  EXPECT_FALSE(huge.bytes);
  EXPECT_EQ(huge.size, kMaxPickedFileBytes * 20);
}

TEST_F(OrgTest, DemoDataCardOnlyForTheSuperadminCreatesAndRemoves) {
  // A superadmin acting as admin sees the admin's six cards.
  signIn(3);
  // The user's own role stays 3, but the override makes the page act for role 1. The cards follow
  // the role in effect, so the demo card disappears; `std::nullopt` ends the override further
  // down.
  c.sessionRoleOverrideProvider().set(1);
  drainEvents();
  auto* tab = open();
  EXPECT_EQ(tab->cardNames().size(), 6);
  EXPECT_EQ(tab->card(QStringLiteral("DemoDataCard")), nullptr);
  delete tab->parentWidget();
  c.sessionRoleOverrideProvider().set(std::nullopt);
  drainEvents();

  tab = open();
  EXPECT_EQ(tab->cardNames().size(), 7);
  EXPECT_EQ(tab->cardNames().last(), QStringLiteral("DemoDataCard"));
  auto* card = tab->card(QStringLiteral("DemoDataCard"));
  EXPECT_EQ(card->summaryLabel()->text(), de()(texts::clubAdmin::demoText));
  card->setExpanded(true);
  drainEvents();
  EXPECT_EQ(btn(card, QStringLiteral("RemoveDemoData")), nullptr);
  // The table name is put into the SQL text, as a name cannot be bound. Pass literals.
  auto countOf = [this](const char* table) {
    return db::toInt(db().select(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))).scalar());
  };
  // The baseline for three later checks: unchanged after cancelling, 16 more after creating, and
  // the same again after removing, so removal must not touch players that were there before.
  const int64_t players = countOf("players");

  // Cancelled: nothing happens.
  btn(card, QStringLiteral("CreateDemoData"))->click();
  AppDialog* ask = openDialog();
  ASSERT_NE(ask, nullptr);
  EXPECT_EQ(ask->findChild<QPushButton*>(QStringLiteral("Choice_yes"))->text(), QStringLiteral("Bestätigen"));
  ask->reject();
  drainEvents();
  EXPECT_EQ(countOf("players"), players);
  EXPECT_TRUE(btn(card, QStringLiteral("CreateDemoData"))->isEnabled());

  btn(card, QStringLiteral("CreateDemoData"))->click();
  ask = openDialog();
  ASSERT_NE(ask, nullptr);
  ask->findChild<QPushButton*>(QStringLiteral("Choice_yes"))->click();
  // Creating the data writes many rows, so it gets ten seconds. The result of the wait is not
  // tested here; the check that follows prints the text that was shown instead if time ran out.
  waitUntil([&] { return snackText() == QStringLiteral("Demodaten angelegt."); }, 10000);
  EXPECT_EQ(snackText(), QStringLiteral("Demodaten angelegt."));
  EXPECT_EQ(countOf("players"), players + 16);
  EXPECT_EQ(db::toInt(db().select(QStringLiteral("SELECT COUNT(*) FROM tournaments WHERE is_test = 1")).scalar()), 4);
  drainEvents();
  const auto expiry = db().byId<db::Organization>(kx::test::kOurOrg)->demoDataExpiresAt;
  ASSERT_TRUE(expiry);
  // 2,592,000 seconds are 30 days of 86,400. The stored time is in microseconds and is divided
  // down first; a minute of tolerance covers the time the test itself takes.
  EXPECT_NEAR(double(expiry->micros() / 1000000 - QDateTime::currentSecsSinceEpoch()), 2592000.0, 60.0);
  const QString until = QStringLiteral("Demodaten aktiv bis ") + formatDate(u"yMMMd", Language::de, expiry->toLocal());
  // Fetched by name again, since the changed club row may have made the page rebuild the card.
  card = tab->card(QStringLiteral("DemoDataCard"));
  auto* line = card->findChild<QLabel*>(QStringLiteral("DemoActiveUntil"));
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->text(), until);
  EXPECT_EQ(card->summaryLabel()->text(), until);
  tab->findChild<QScrollArea*>()->ensureWidgetVisible(card, 0, 0);
  drainEvents(10);
  kx::testing::saveScreenshot(tab->window(), QStringLiteral("OrganizationScreen_demo"), false);

  // Removal acts at once, without a question.
  ASSERT_NE(btn(card, QStringLiteral("RemoveDemoData")), nullptr);
  // Unlike creating, this asks no question, so no dialog may be open right after the click.
  btn(card, QStringLiteral("RemoveDemoData"))->click();
  EXPECT_EQ(AppDialog::current(), nullptr);
  waitUntil([&] { return snackText() == QStringLiteral("Demodaten entfernt."); }, 10000);
  EXPECT_EQ(countOf("players"), players);
  drainEvents();
  card = tab->card(QStringLiteral("DemoDataCard"));
  EXPECT_EQ(btn(card, QStringLiteral("RemoveDemoData")), nullptr);
  EXPECT_EQ(card->findChild<QLabel*>(QStringLiteral("DemoActiveUntil")), nullptr);

  // A failing service says so without its text, and the card is usable again.
  db().execute(
      QStringLiteral("CREATE TEMP TRIGGER refuse BEFORE INSERT ON players BEGIN SELECT RAISE(ABORT, 'x'); END"));
  // The trigger above aborts any insert into players, so the creation fails inside the database.
  // Its text "x" must not reach the user, and the run must leave no expiry date on the club, which
  // would mark demo data as active.
  btn(card, QStringLiteral("CreateDemoData"))->click();
  ask = openDialog();
  ASSERT_NE(ask, nullptr);
  ask->findChild<QPushButton*>(QStringLiteral("Choice_yes"))->click();
  waitUntil([&] { return snackText() == QStringLiteral("Aktion fehlgeschlagen."); }, 10000);
  EXPECT_EQ(snackText(), QStringLiteral("Aktion fehlgeschlagen."));
  drainEvents();
  card = tab->card(QStringLiteral("DemoDataCard"));
  EXPECT_TRUE(btn(card, QStringLiteral("CreateDemoData"))->isEnabled());
  EXPECT_FALSE(db().byId<db::Organization>(kx::test::kOurOrg)->demoDataExpiresAt);
  db().execute(QStringLiteral("DROP TRIGGER refuse"));
}

// The page with every card open, and its dialogs, in both themes and sizes.
TEST_F(OrgTest, PicturesInBothThemesAndSizes) {
  // Gives the cards something to show: a code, switched-on venues with one venue to choose, a logo
  // and a pending invitation. Without that invitation there would be no token button for the
  // second dialog below.
  setOrg(QStringLiteral("join_code"), db::SqlValue(QStringLiteral("K7QX2M")));
  setOrg(QStringLiteral("venues_enabled"), db::SqlValue(int64_t(1)));
  // The logo column holds the same text form as a player's photo, so the encoder for photos can
  // supply it.
  setOrg(QStringLiteral("logo_data"), db::SqlValue(*encodePlayerPhotoBytes(pngOf(300, 200))));
  VenueValues values;
  values.name = QStringLiteral("Boulodrome am See");
  providers::venueProviders(c).venuesRepositoryProvider().createVenue(kx::test::kOurOrg, values);
  const QString now = Timestamp::utc(0).toStorageText();
  const QString later = Timestamp::fromQDateTime(QDateTime::currentDateTimeUtc().addDays(7)).toStorageText();
  db().execute(QStringLiteral("INSERT INTO organization_invitations (id, organization_id, invited_email, invited_role, "
                              "invited_by_user_id, token, expires_at, created_at, updated_at) VALUES "
                              "('i1', ?, 'neu@club.test', 0, 'me', 'TOKEN-1', ?, ?, ?)"),
               {kx::test::kOurOrg, later, now, now});
  // Three roles, two themes and two sizes: the page is built afresh twelve times, so no picture
  // carries over state from the one before.
  for (int role : {1, 2, 3}) {
    signIn(role);
    for (bool dark : {false, true}) {
      // Set before the page opens, so its widgets are built under the theme they are pictured in.
      applyAppTheme(buildAppTheme(dark ? Brightness::dark : Brightness::light, UiPlatform::material));
      for (QSize size : {QSize(1100, 720), QSize(800, 540)}) {
        // Before opening, because the page takes its first size from `host`.
        host.resize(size);
        auto* tab = open();
        tab->window()->resize(size);
        tab->parentWidget()->resize(size);
        for (const QString& name : tab->cardNames())
          if (auto* card = tab->card(name)) card->setExpanded(true);
        drainEvents(10);
        if (role == 3) {  // the superadmin's own card, at the end
          auto* scroll = tab->findChild<QScrollArea*>();
          // With every card open the page is longer than the window, and this card is the last.
          // Without scrolling, the picture would miss what sets this role apart.
          scroll->ensureWidgetVisible(tab->card(QStringLiteral("DemoDataCard")), 0, 0);
          drainEvents(10);
        }
        kx::testing::saveScreenshot(tab->parentWidget(),
                                    role == 1   ? QStringLiteral("OrganizationScreen")
                                    : role == 2 ? QStringLiteral("OrganizationScreen_director")
                                                : QStringLiteral("OrganizationScreen_superadmin"),
                                    dark);
        if (role == 1) {
          // The dialogs are pictured for the admin alone. Each is closed before the next step, so
          // that `openDialog()` cannot return the previous one.
          btn(tab->card(QStringLiteral("InvitationsCard")), QStringLiteral("InviteButton"))->click();
          AppDialog* d = openDialog();
          ASSERT_NE(d, nullptr);
          drainEvents(10);
          kx::testing::saveScreenshot(d, QStringLiteral("InvitationDialog"), dark);
          d->reject();
          drainEvents();
          tab->findChild<QToolButton*>(QStringLiteral("ShowToken"))->click();
          d = openDialog();
          ASSERT_NE(d, nullptr);
          drainEvents(10);
          // The token dialog carries a QR code and must still fit the window, 540 pixels high in
          // the smaller size. The surface is measured where there is one, otherwise the dialog
          // itself.
          EXPECT_LE(d->surface() ? d->surface()->height() : d->height(), size.height());
          kx::testing::saveScreenshot(d, QStringLiteral("TokenShownDialog"), dark);
          d->reject();
          drainEvents();
        }
        delete tab->parentWidget();
      }
    }
  }
  // The theme applies to the whole application and is set once per suite, not per test, so the
  // light one has to be put back for whatever runs next.
  applyAppTheme(buildAppTheme(Brightness::light, UiPlatform::material));
}

}  // namespace
