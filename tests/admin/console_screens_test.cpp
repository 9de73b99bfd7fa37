// The organisations console and the organisation editor offscreen, over a
// recording backend: the list's search, chips, sort, dashboard and states;
// the editor's form, saving, logo, join code, delete dialog and sections.
#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QStyleOptionComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include "admin_fixture.h"
#include "features/admin/admin_rules.h"
#include "features/admin/org_admin_edit_screen.h"
#include "features/admin/org_admin_sections.h"
#include "features/admin/organizations_admin_screen.h"
#include "shared/masterdata/masterdata_host.h"
#include "shared/navigation/shortcut_scope.h"
#include "shared/widgets/app_dialog.h"
#include "shared/widgets/choice_chips.h"
#include "shared/widgets/search_field.h"
#include "support/test_outputs.h"

namespace kx::test {
namespace {

using admin::OrgAdminEditScreen;
using admin::OrganizationsAdminScreen;
using admin::OrgFilter;
using admin::OrgSort;

// Keeps the order, so one comparison checks both which clubs remain and how they are sorted.
QStringList names(const std::vector<OrgAdminView>& v) {
  QStringList out;
  for (const auto& o : v) out << o.name;
  return out;
}

// Opens the console over four clubs that differ in the fields the list looks at: suspended unset,
// true and false, two equal player counts, and activity times on only two of them.
struct ConsoleTest : AdminFixture {
  Json clubs() {
    Json a = orgRow("a", "Boule Freunde", std::nullopt, 12, 3);
    a["last_activity_at"] = "2026-05-01T10:00:00Z";
    Json b = orgRow("b", "alte kugel", true, 12, 2);
    b["last_activity_at"] = "2026-06-01T10:00:00Z";
    Json c2 = orgRow("c", "Club Zentrum", false, 30, 0);
    Json d = orgRow("d", "Petanque am See", std::nullopt, 0, 0);
    d["main_venue_lat"] = 48.0;
    return Json::array({a, b, c2, d});
  }
  // Loading ends in one of three ways, and the wait accepts each: tiles, the empty text or the
  // error text. Waiting for visible() alone would run out in the tests of an empty or refused
  // list.
  std::unique_ptr<OrganizationsAdminScreen> open(QSize size = {1100, 720}) {
    auto s = std::make_unique<OrganizationsAdminScreen>(*c);
    s->resize(size);
    s->show();
    waitUntil([&] {
      return !s->visible().empty() || s->findChild<QWidget*>("OrgListEmpty") || s->findChild<QWidget*>("OrgListError");
    });
    drainEvents();
    return s;
  }
};

// The plain rules, called without a window or backend. Club 4 loses its player count after
// parsing, because orgRow writes 0 and an unset count has to be covered as well.
TEST(ConsoleRules, SearchFilterAndSort) {
  std::vector<OrgAdminView> all;
  for (const Json& j : {orgRow("1", "Boule Freunde", std::nullopt, 12), orgRow("2", "alte Kugel", true, 12),
                        orgRow("3", "Club Zentrum", false, 30), orgRow("4", "Petanque", std::nullopt)})
    all.push_back(OrgAdminView::fromMap(j));
  all[3].activePlayers.reset();
  all[0].lastActivityAt = Timestamp::parseIso(u"2026-05-01T10:00:00Z");
  all[1].lastActivityAt = Timestamp::parseIso(u"2026-06-01T10:00:00Z");
  // Each case runs query, filter and sort together. Names sort without regard to case, or alte
  // Kugel would come after Petanque. By players, 30 comes first, the two clubs with 12 follow by
  // name, and the unset count ends the list. By activity, June precedes May, and the clubs without
  // a time follow by name.
  struct Case {
    const char* typed;
    OrgFilter filter;
    OrgSort sort;
    QStringList expected;
  } cases[] = {
      {"", OrgFilter::all, OrgSort::name, {"alte Kugel", "Boule Freunde", "Club Zentrum", "Petanque"}},
      {"   ", OrgFilter::all, OrgSort::name, {"alte Kugel", "Boule Freunde", "Club Zentrum", "Petanque"}},
      {"KUGEL", OrgFilter::all, OrgSort::name, {"alte Kugel"}},
      {"ent", OrgFilter::all, OrgSort::name, {"Club Zentrum"}},  // the middle of a name
      {"bou", OrgFilter::all, OrgSort::name, {"Boule Freunde"}},
      {"", OrgFilter::active, OrgSort::name, {"Boule Freunde", "Club Zentrum", "Petanque"}},  // unset counts as active
      {"", OrgFilter::suspended, OrgSort::name, {"alte Kugel"}},
      {"zentrum", OrgFilter::suspended, OrgSort::name, {}},
      {"", OrgFilter::all, OrgSort::players, {"Club Zentrum", "alte Kugel", "Boule Freunde", "Petanque"}},
      {"", OrgFilter::all, OrgSort::activity, {"alte Kugel", "Boule Freunde", "Club Zentrum", "Petanque"}},
  };
  for (const auto& k : cases)
    EXPECT_EQ(
        names(admin::visibleOrganizations(all, admin::consoleQuery(QString::fromUtf8(k.typed)), k.filter, k.sort)),
        k.expected)
        << k.typed;
  // Only an explicit true counts as suspended: clubs 1 and 4 are unset and club 3 is false, which
  // gives three active.
  const auto d = admin::dashboardOf(all);
  EXPECT_EQ(std::tuple(d.total, d.active, d.suspended), std::tuple(4, 3, 1));
  // Badges: a suspended club with members has four, without three.
  all[1].memberCount = 2;
  EXPECT_EQ(admin::tileBadgeCount(all[1]), 4);
  all[1].memberCount = 0;
  EXPECT_EQ(admin::tileBadgeCount(all[1]), 3);
  // The default-role drop-down offers neither the superadmin nor the admin.
  EXPECT_EQ(admin::defaultRoleChoices(), (std::vector<int>{0, 6, 2, 4, 5}));
  EXPECT_EQ(admin::userRoleChoices(), (std::vector<int>{0, 6, 2, 1, 3, 4, 5}));
}

TEST(ConsoleRules, DeleteCheckUsersAuditAndRunningTexts) {
  // Blanks around the typed name are forgiven, different capitals are not. An empty or blank name
  // is refused even where both sides are equal, so an empty field cannot confirm the deletion of a
  // club without a name.
  for (auto [typed, name, ok] :
       {std::tuple("Boule Freunde", "Boule Freunde", true), std::tuple("  Boule Freunde ", "Boule Freunde", true),
        std::tuple("boule freunde", "Boule Freunde", false), std::tuple("", "", false), std::tuple("   ", "  ", false)})
    EXPECT_EQ(admin::deleteConfirmed(QString::fromUtf8(typed), QString::fromUtf8(name)), ok) << typed;
  const auto& de = AppLocalizations::forLanguage(Language::de);
  const auto& en = AppLocalizations::forLanguage(Language::en);
  const auto& fr = AppLocalizations::forLanguage(Language::fr);
  EXPECT_EQ(admin::deletePrompt(de, "Club"), QStringLiteral("Zum Bestätigen den Namen „Club\" eingeben:"));
  EXPECT_EQ(admin::deletePrompt(en, "Club"), QStringLiteral("Type the name \"Club\" to confirm:"));
  EXPECT_EQ(admin::deletePrompt(fr, "Club"), QStringLiteral("Saisissez le nom « Club » pour confirmer :"));

  // The search appears from the sixth user on.
  EXPECT_FALSE(admin::usersSearchShown(5));
  EXPECT_TRUE(admin::usersSearchShown(6));
  std::vector<OrgUserView> users(2);
  users[0].username = "Anna";
  users[0].email = "anna@club.de";
  users[1].username = "Bert";
  users[1].email = "b.mueller@club.de";
  // The search trims, ignores case and covers name and address: MUELLER is found only in Bert's
  // address, and club in both addresses though in neither name.
  EXPECT_EQ(admin::filteredUsers(users, "MUELLER").size(), 1u);
  EXPECT_EQ(admin::filteredUsers(users, "  anna  ").size(), 1u);
  EXPECT_EQ(admin::filteredUsers(users, "club").size(), 2u);
  EXPECT_EQ(admin::filteredUsers(users, "zzz").size(), 0u);

  OrgAuditEntry e;
  e.action = "org_update";
  // A known action gets its translated text, while an unknown one shows its raw key, so an entry
  // of a new kind still has a title. The detail is joined on only when it is set.
  EXPECT_EQ(admin::auditTitle(de, e), QStringLiteral("Organisation geändert"));
  e.detail = "Boule";
  EXPECT_EQ(admin::auditTitle(de, e), QStringLiteral("Organisation geändert · Boule"));
  e.action = "something_new";
  e.detail.reset();
  EXPECT_EQ(admin::auditTitle(en, e), QStringLiteral("something_new"));
  e.actorName = "sa";
  EXPECT_EQ(admin::auditSubtitle(de, e), QStringLiteral("sa"));
  e.createdAt = Timestamp::parseIso(u"2026-03-05T10:00:00Z");
  // Only the tail is compared; the part before it comes from createdAt, which was still unset in
  // the check above and left no separator there.
  EXPECT_TRUE(admin::auditSubtitle(de, e).endsWith(QStringLiteral(" · sa")));

  // Type 7 has its own name, while type 4 reads simply as tournament. The participant text has
  // separate forms for none, one and several. An empty venue is left out together with its
  // separator.
  OrgRunningTournament t;
  t.type = 7;
  t.participants = 2;
  EXPECT_EQ(admin::runningSubtitle(de, t), QStringLiteral("Pyramide · 2 Teilnehmer"));
  t.type = 4;
  t.participants = 1;
  t.venueName = "Boulodrome";
  EXPECT_EQ(admin::runningSubtitle(en, t), QStringLiteral("Tournament · 1 participant · Boulodrome"));
  t.participants = 0;
  t.venueName = "";
  EXPECT_EQ(admin::runningSubtitle(fr, t), QStringLiteral("Tournoi · Aucun participant"));

  // No value, rather than an empty text, means that the fields are valid. The address is trimmed
  // before the check, and ab.de fails for want of an @.
  EXPECT_EQ(admin::adminFieldsError(de, "", "a@b.de"), std::optional<QString>(QStringLiteral("Pflichtfeld")));
  EXPECT_EQ(admin::adminFieldsError(de, "anna", "ab.de"),
            std::optional<QString>(QStringLiteral("Ungültige E-Mail-Adresse")));
  EXPECT_EQ(admin::adminFieldsError(de, "anna", " a@b.de "), std::nullopt);
}

TEST_F(ConsoleTest, ListChipsSortAndDashboard) {
  backend->answers["admin_list_organizations"] = clubs();
  auto s = open();
  EXPECT_EQ(names(s->visible()), (QStringList{"alte kugel", "Boule Freunde", "Club Zentrum", "Petanque am See"}));
  s->list()->buildAll();
  const auto tiles = s->findChildren<QWidget*>("OrgTile");
  ASSERT_EQ(tiles.size(), 4);
  // The suspended club with members takes a third line; the one with only a latitude has no weather.
  EXPECT_NE(tiles[0]->findChild<QWidget*>("OrgBadges2"), nullptr);
  EXPECT_EQ(tiles[1]->findChild<QWidget*>("OrgBadges2"), nullptr);
  EXPECT_FALSE(tiles[3]->findChild<QLabel*>("OrgWeather")->isVisibleTo(tiles[3]));
  auto dashboard = labelTexts(s->findChild<QWidget*>("OrgDashboard"), "BadgeText");
  EXPECT_EQ(dashboard, (QStringList{"Gesamt: 4", "Aktiv: 3", "Gesperrt: 1"}));

  // Filter "Gesperrt" and a query that none of them passes: no matches, the dashboard stays whole.
  QTest::mouseClick(s->filterChips()->chip(2), Qt::LeftButton);
  // Chip 2 is the suspended filter and leaves only alte kugel; with zentrum typed on top nothing
  // remains, though each condition alone has a match.
  QTest::keyClicks(s->searchField()->edit(), "zentrum");
  drainEvents();
  EXPECT_NE(s->findChild<QWidget*>("OrgListNoMatches"), nullptr);
  EXPECT_TRUE(s->searchField()->edit()->actions().contains(s->searchField()->clearAction()));
  EXPECT_EQ(labelTexts(s->findChild<QWidget*>("OrgDashboard"), "BadgeText"), dashboard);
  // A query of blanks does not filter.
  s->searchField()->edit()->clear();
  QTest::keyClicks(s->searchField()->edit(), "   ");
  // Three blanks are in the field, yet the clear action is absent, since it goes with a query that
  // filters.
  EXPECT_FALSE(s->searchField()->edit()->actions().contains(s->searchField()->clearAction()));
  QTest::mouseClick(s->filterChips()->chip(0), Qt::LeftButton);
  drainEvents();
  EXPECT_EQ(s->visible().size(), 4u);
  // Sorting by players puts the club without players last, equal counts by name.
  s->setSort(OrgSort::players);
  EXPECT_EQ(names(s->visible()), (QStringList{"Club Zentrum", "alte kugel", "Boule Freunde", "Petanque am See"}));
  // A tile opens the editor for that club; the button and Ctrl+Insert open create mode.
  s->list()->buildAll();
  // Tiles kept from earlier queries come back in the new order.
  QStringList shown;
  // Walks the layout instead of using findChildren, because the layout gives the order on screen.
  // Items without a widget and tiles hidden by an earlier query are passed over.
  for (int i = 0; i < s->list()->column()->count(); ++i)
    if (auto* w = s->list()->column()->itemAt(i)->widget(); w && !w->isHidden())
      if (auto* n = w->findChild<QLabel*>("OrgName")) shown << n->text();
  EXPECT_EQ(shown, names(s->visible()));
  // Sorted by players, the first tile is Club Zentrum with 30, hence the id c below.
  QTest::mouseClick(s->list()->column()->itemAt(0)->widget()->findChild<QWidget*>("OrgTile"), Qt::LeftButton);
  ASSERT_EQ(screens.size(), 1u);
  auto* editor = qobject_cast<OrgAdminEditScreen*>(screens.back().data());
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->orgId(), std::optional<QString>("c"));
  // The host only records a pushed screen, so the console stays in place and takes the next
  // clicks.
  QTest::mouseClick(s->findChild<QToolButton*>("NewOrganization"), Qt::LeftButton);
  auto* created = qobject_cast<OrgAdminEditScreen*>(screens.back().data());
  ASSERT_NE(created, nullptr);
  EXPECT_EQ(created->orgId(), std::nullopt);
  EXPECT_EQ(created->titleLabel()->text(), QStringLiteral("Neue Organisation"));
  // Ctrl+Insert through the application's key filter.
  nav::WidgetShortcutEnvironment::install();
  nav::GlobalShortcutFilter filter;
  qApp->installEventFilter(&filter);
  s->activateWindow();
  drainEvents();
  EXPECT_TRUE(s->newShortcut()->registered());
  QTest::keyClick(s.get(), Qt::Key_Insert, Qt::ControlModifier);
  drainEvents();
  qApp->removeEventFilter(&filter);
  // One screen each from the tile, the button and the shortcut.
  EXPECT_EQ(screens.size(), 3u);
}

TEST_F(ConsoleTest, EmptyAndFailedLists) {
  backend->answers["admin_list_organizations"] = Json::array();
  {
    auto s = open();
    EXPECT_NE(s->findChild<QWidget*>("OrgListEmpty"), nullptr);
    EXPECT_FALSE(s->findChild<QWidget*>("OrgDashboard")->isVisibleTo(s.get()));
    kx::testing::saveScreenshot(s.get(), "OrganizationsAdminScreen-empty", false);
  }
  // The empty answer stays set while the refusal is added; refusals win in the backend, so the
  // second window gets the error.
  backend->refusals["admin_list_organizations"] = "not_authorized";
  {
    auto s = open();
    EXPECT_NE(s->findChild<QWidget*>("OrgListError"), nullptr);
    // The field and the chips stay usable.
    EXPECT_TRUE(s->searchField()->isEnabled());
    kx::testing::saveScreenshot(s.get(), "OrganizationsAdminScreen-error", false);
  }
  // A save in the editor fetches the list again.
  backend->refusals.clear();
  backend->answers["admin_list_organizations"] = clubs();
  auto s = open();
  // Counted after loading, so the fetch made by open() is not mixed up with the one that follows.
  // One invalidation has to cause exactly one new fetch while the window is open.
  const int before = backend->count("admin_list_organizations");
  providers::adminProviders(*c).invalidateAllOrganizations();
  waitUntil([&] { return backend->count("admin_list_organizations") > before; });
  EXPECT_EQ(backend->count("admin_list_organizations"), before + 1);
}

struct EditorTest : AdminFixture {
  // Suspended is explicitly false, while the e-mail and venue switches have no key here, so the
  // tests see their defaults. The join code, the contact and the logo are what later tests copy,
  // follow and replace.
  OrgAdminView club() {
    Json j = orgRow("o1", "Boule Freunde", false, 4, 2);
    j["join_code"] = "ABCD2345";
    j["responsible_name"] = "Anna Berger";
    j["responsible_email"] = "anna@club.de";
    j["default_member_role"] = 6;
    j["logo_data"] = "bm90IGFuIGltYWdl";
    return OrgAdminView::fromMap(j);
  }
  std::unique_ptr<OrgAdminEditScreen> open(std::optional<OrgAdminView> org, QSize size = {1100, 720}) {
    auto s = std::make_unique<OrgAdminEditScreen>(*c, org);
    s->resize(size);
    s->show();
    drainEvents(10);
    return s;
  }
};

TEST_F(EditorTest, FormValidationAndSavingTwice) {
  backend->answers["admin_upsert_organization"] = Json("new-id");
  // There is no organisation yet, so the parts that need an id stay hidden or disabled until the
  // first save.
  auto s = open(std::nullopt);
  EXPECT_FALSE(s->deleteButton()->isVisibleTo(s.get()));
  EXPECT_FALSE(s->adminSection()->createButton()->isEnabled());
  // A name of blanks and an e-mail without domain are refused; nothing is sent.
  s->nameField()->setText("   ");
  s->contactEmailField()->setText("anna@club");
  QTest::mouseClick(s->saveButton(), Qt::LeftButton);
  EXPECT_EQ(s->nameError()->text(), QStringLiteral("Pflichtfeld"));
  EXPECT_EQ(s->emailError()->text(), QStringLiteral("Ungültige E-Mail-Adresse"));
  EXPECT_EQ(backend->count("admin_upsert_organization"), 0);
  // An empty e-mail is fine.
  s->nameField()->setText("Neuer Club");
  s->contactEmailField()->setText("");
  s->defaultRoleBox()->setCurrentIndex(s->defaultRoleBox()->findData(2));
  QTest::mouseClick(s->saveButton(), Qt::LeftButton);
  // The save may go on after the click; the id and the message are read only once busy() is false.
  waitUntil([&] { return !s->busy(); });
  ASSERT_EQ(backend->count("admin_upsert_organization"), 1);
  // A null id asks for a new organisation; the answer new-id is then taken over as the editor's
  // own id.
  EXPECT_TRUE((*backend->last("admin_upsert_organization"))["p_id"].is_null());
  EXPECT_EQ((*backend->last("admin_upsert_organization"))["p_default_member_role"], 2);
  EXPECT_EQ(snackText(s.get()), QStringLiteral("Organisation gespeichert."));
  EXPECT_EQ(s->orgId(), std::optional<QString>("new-id"));
  // The title stays; the id parts appear.
  EXPECT_EQ(s->titleLabel()->text(), QStringLiteral("Neue Organisation"));
  EXPECT_TRUE(s->deleteButton()->isVisibleTo(s.get()));
  EXPECT_TRUE(s->adminSection()->createButton()->isEnabled());
  EXPECT_NE(s->usersSection(), nullptr);
  // The second save updates the organisation the first one created.
  QTest::mouseClick(s->saveButton(), Qt::LeftButton);
  // busy() alone could be false before the second save got under way, so the count is awaited too.
  waitUntil([&] { return backend->count("admin_upsert_organization") == 2 && !s->busy(); });
  EXPECT_EQ((*backend->last("admin_upsert_organization"))["p_id"], "new-id");
  // A refusal shows its text and keeps the edits.
  backend->refusals["admin_upsert_organization"] = "name_required";
  QTest::mouseClick(s->saveButton(), Qt::LeftButton);
  waitUntil([&] { return !s->busy(); });
  EXPECT_EQ(snackText(s.get()), QStringLiteral("Bitte gib einen Namen ein."));
  EXPECT_EQ(s->nameField()->text(), QStringLiteral("Neuer Club"));
}

TEST_F(EditorTest, LogoJoinCodeAndSwitches) {
  backend->answers["admin_upsert_organization"] = Json("o1");
  auto s = open(club());
  EXPECT_EQ(s->titleLabel()->text(), QStringLiteral("Organisation bearbeiten"));
  EXPECT_EQ(s->defaultRoleBox()->currentData().toInt(), 6);
  EXPECT_TRUE(s->switchOf("EmailSwitch")->isChecked());  // unset: on
  // Also unset in club(), but this switch starts off.
  EXPECT_FALSE(s->switchOf("VenuesSwitch")->isChecked());
  // The join code goes onto the clipboard.
  QTest::mouseClick(s->findChild<QToolButton*>("CopyJoinCode"), Qt::LeftButton);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("ABCD2345"));
  EXPECT_EQ(snackText(s.get()), QStringLiteral("Kopiert"));
  // A file that is no image: the message, the logo unchanged.
  kx::masterdataPlatform().pickImage = [](QWidget*) { return std::optional<QByteArray>("no image"); };
  s->pickLogo();
  // The Kopiert message may still be on show, so the wait has to rule it out as well as an empty
  // text.
  waitUntil([&] { return !snackText(s.get()).isEmpty() && snackText(s.get()) != "Kopiert"; });
  EXPECT_EQ(snackText(s.get()), QStringLiteral("Datei konnte nicht als Bild gelesen werden."));
  EXPECT_FALSE(s->logoChanged());
  // Picking, then removing before saving sends no logo with setLogo true.
  QImage img(400, 200, QImage::Format_RGB32);
  img.fill(Qt::red);
  QByteArray png;
  QBuffer buf(&png);
  // QImage::save opens the buffer itself and writes the encoded picture into png.
  img.save(&buf, "PNG");
  kx::masterdataPlatform().pickImage = [png](QWidget*) { return std::optional<QByteArray>(png); };
  s->pickLogo();
  waitUntil([&] { return s->logoChanged(); });
  ASSERT_TRUE(s->logo());
  QImage stored;
  stored.loadFromData(QByteArray::fromBase64(s->logo()->toLatin1()));
  // The longer side is brought down to 256 and the ratio kept: 400 by 200 times 0.64 gives 256 by
  // 128. The logo is held as Base64 text, hence the decoding before.
  EXPECT_EQ(stored.size(), QSize(256, 128));
  QTest::mouseClick(s->findChild<QPushButton*>("RemoveLogo"), Qt::LeftButton);
  QTest::mouseClick(s->saveButton(), Qt::LeftButton);
  waitUntil([&] { return backend->count("admin_upsert_organization") == 1 && !s->busy(); });
  // p refers into the recorded calls, so it is read only before the next save adds another one.
  const Json& p = *backend->last("admin_upsert_organization");
  EXPECT_TRUE(p["p_logo_data"].is_null());
  // The flag tells removing from leaving alone: null with true clears the stored logo, while false
  // in the later save leaves it as it is.
  EXPECT_EQ(p["p_set_logo"], true);
  EXPECT_EQ(p["p_id"], "o1");
  // After saving, the logo counts as unchanged: the next save keeps the stored one.
  QTest::mouseClick(s->saveButton(), Qt::LeftButton);
  waitUntil([&] { return backend->count("admin_upsert_organization") == 2 && !s->busy(); });
  EXPECT_EQ((*backend->last("admin_upsert_organization"))["p_set_logo"], false);
  // The platform hooks are shared by the whole process; the replaced picker would otherwise reach
  // later tests.
  kx::resetMasterdataPlatform();
}

TEST_F(EditorTest, DeleteAsksForTheTypedName) {
  backend->answers["admin_org_counts"] = Json::array({Json{{"members", 2}, {"active_players", 4}, {"tournaments", 1}}});
  auto s = open(club());
  // The dialog asks for the edited, unsaved name.
  s->nameField()->setText("  Boule Freunde e.V. ");
  s->deleteOrg();
  drainEvents();
  auto* d = AppDialog::current();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->findChild<QLabel*>("DeletePrompt")->text(),
            QStringLiteral("Zum Bestätigen den Namen „Boule Freunde e.V.\" eingeben:"));
  auto* typed = d->findChild<QLineEdit*>("DeleteConfirmName");
  auto* confirm = d->findChild<QPushButton*>("ConfirmDelete");
  EXPECT_EQ(labelTexts(d, "BadgeText"), (QStringList{"Benutzer: 2", "Aktive Spieler: 4", "Erstellte Turniere: 1"}));
  typed->setText("boule freunde e.v.");
  EXPECT_FALSE(confirm->isEnabled());
  typed->setText("   Boule Freunde e.V.  ");
  EXPECT_TRUE(confirm->isEnabled());
  if (QApplication::platformName() == QLatin1String("offscreen"))
    kx::testing::saveScreenshot(d->window(), "DeleteOrgDialog", false);
  // The backend refuses while users remain: the editor stays open with the text.
  backend->refusals["admin_delete_organization"] = "organization_not_empty";
  QTest::mouseClick(confirm, Qt::LeftButton);
  waitUntil([&] { return backend->count("admin_delete_organization") == 1 && !s->busy(); });
  EXPECT_EQ(snackText(s.get()),
            QStringLiteral(
                "Die Organisation hat noch Benutzer oder Daten. Entferne sie zuerst, dann kann sie gelöscht werden."));
  EXPECT_EQ(KugelixSnackBar::current(s.get())->kind(), KugelixSnackBarKind::error);
  EXPECT_TRUE(s->isVisible());
  // Cancel sends nothing.
  s->deleteOrg();
  drainEvents();
  // Takes the first push button among the dialog's children as the cancel button, so this step
  // depends on the order in which the dialog creates its buttons.
  AppDialog::current()->findChildren<QPushButton*>().at(0)->click();
  drainEvents();
  // Still the one call from the refused attempt.
  EXPECT_EQ(backend->count("admin_delete_organization"), 1);
}

TEST_F(EditorTest, SectionsFirstAdminUsersAuditRunning) {
  Json users = Json::array();
  // Six users are the smallest number that shows the search. Only u3 has the other domain and only
  // u0 has role 1; both are used further down.
  for (int i = 0; i < 6; ++i)
    users.push_back(Json{{"id", "u" + std::to_string(i)},
                         {"username", "user" + std::to_string(i)},
                         {"email", "u" + std::to_string(i) + (i == 3 ? "@MUELLER.de" : "@club.de")},
                         {"role", i == 0 ? 1 : 0}});
  backend->answers["admin_list_org_users"] = users;
  // The second entry has an action and nothing else, so its line must do without translation,
  // detail and subtitle.
  backend->answers["admin_org_audit"] = Json::array(
      {Json{
           {"action", "org_update"}, {"detail", "Boule"}, {"actor_name", "sa"}, {"created_at", "2026-03-05T10:00:00Z"}},
       Json{{"action", "custom_key"}}});
  backend->answers["admin_org_running_tournaments"] =
      Json::array({Json{{"id", "t1"}, {"name", "Sommer"}, {"type", 4}, {"participants", 2}, {"is_test", true}}});
  backend->answers["admin_org_counts"] = Json::array({Json{{"running", 1}, {"members", 6}}});
  backend->answers["admin_create_org_user"] = Json("row");
  auto s = open(club());
  // The first admin's fields follow the contact until typed in.
  auto* admin = s->adminSection();
  EXPECT_EQ(admin->usernameField()->text(), QStringLiteral("Anna Berger"));
  EXPECT_EQ(admin->emailField()->text(), QStringLiteral("anna@club.de"));
  QTest::keyClicks(admin->usernameField(), "x");
  s->contactNameField()->setText("Bea");
  s->contactEmailField()->setText("bea@club.de");
  EXPECT_EQ(admin->usernameField()->text(), QStringLiteral("Anna Bergerx"));
  EXPECT_EQ(admin->emailField()->text(), QStringLiteral("bea@club.de"));
  // An empty user name: "Pflichtfeld", nothing sent.
  admin->usernameField()->clear();
  QTest::mouseClick(admin->createButton(), Qt::LeftButton);
  EXPECT_EQ(snackText(s.get()), QStringLiteral("Pflichtfeld"));
  // The check comes before the sign-up, so a refused form leaves no account behind.
  EXPECT_EQ(backend->signUps, 0);
  // Created; a failing mail says so.
  admin->usernameField()->setText("Bea");
  // Only the mail fails: the sign-up and the user row still succeed, so the admin exists and the
  // message has to say both.
  backend->mailStatus = 500;
  QTest::mouseClick(admin->createButton(), Qt::LeftButton);
  waitUntil([&] { return admin->createButton()->isVisible(); });
  // The Pflichtfeld message may still be showing, so the wait looks for the start of the new one.
  waitUntil([&] { return snackText(s.get()).startsWith("Admin"); });
  EXPECT_EQ(
      snackText(s.get()),
      QStringLiteral("Admin angelegt. Die E-Mail zum Setzen des Passworts konnte nicht gesendet werden – bitte in "
                     "der Benutzerliste erneut senden."));
  // Emptied after the creation even though the mail failed, so another click runs into the
  // required-field check instead of creating the same admin again.
  EXPECT_EQ(admin->usernameField()->text(), QString());

  // Six users: the search shows; capitals find the lower-case address.
  auto* section = s->usersSection();
  waitUntil([&] { return section->rows()->findChildren<QWidget*>("UserRow").size() == 6; });
  ASSERT_TRUE(section->searchField()->isVisibleTo(s.get()));
  auto type = [&](const char* text) {
    section->searchField()->edit()->clear();
    QTest::keyClicks(section->searchField()->edit(), text);
    drainEvents();
  };
  type("  MUELLER ");
  EXPECT_EQ(section->rows()->findChildren<QWidget*>("UserRow").size(), 1);
  type("nobody");
  EXPECT_NE(section->rows()->findChild<QLabel*>("NoUserMatches"), nullptr);
  section->searchField()->edit()->clear();
  // clear() changes the text without emitting textEdited, which Qt keeps for edits by the user, so
  // the signal is sent by hand to bring back all six rows.
  emit section->searchField()->edit()->textEdited(QString());
  drainEvents();
  // Choosing the present role sends nothing; another role sends and reloads.
  auto rows = section->rows()->findChildren<QWidget*>("UserRow");
  auto* role = rows[0]->findChild<QComboBox*>("UserRole");
  const int listed = backend->count("admin_list_org_users");
  // activated is emitted directly, as choosing an entry would do. It carries an index, and
  // findData turns the role number into that index. u0 already has role 1.
  emit role->activated(role->findData(1));
  drainEvents();
  EXPECT_EQ(backend->count("admin_set_user_role"), 0);
  emit role->activated(role->findData(2));
  waitUntil([&] { return backend->count("admin_list_org_users") > listed; });
  // Compares the whole parameter object, so an extra field would fail too. The users are then
  // listed again, after which the row widgets taken above may be gone.
  EXPECT_EQ((*backend->last("admin_set_user_role")), (Json{{"p_user_id", "u0"}, {"p_role", 2}}));
  waitUntil([&] { return snackText(s.get()) == QStringLiteral("Rolle geändert."); });

  // The audit lines and the running tournament with its TEST label.
  const auto audit = s->findChildren<QWidget*>("AuditLine");
  ASSERT_EQ(audit.size(), 2);
  EXPECT_EQ(audit[0]->findChild<QLabel*>("LineTitle")->text(), QStringLiteral("Organisation geändert · Boule"));
  EXPECT_EQ(audit[1]->findChild<QLabel*>("LineTitle")->text(), QStringLiteral("custom_key"));
  // No actor and no time leave nothing to write, so the label is not created at all.
  EXPECT_EQ(audit[1]->findChild<QLabel*>("LineSubtitle"), nullptr);
  auto* running = s->findChild<QWidget*>("RunningLine");
  ASSERT_NE(running, nullptr);
  EXPECT_NE(running->findChild<QLabel*>("TestBadge"), nullptr);
  // There is no venue in the answer, so the line ends after the participants.
  EXPECT_EQ(running->findChild<QLabel*>("LineSubtitle")->text(), QStringLiteral("Turnier · 2 Teilnehmer"));
  // The running badge shows with one running tournament.
  EXPECT_TRUE(labelTexts(s->findChild<QWidget*>("OrgCounts"), "BadgeText").contains("Laufende Turniere: 1"));
}

TEST_F(EditorTest, ANewAdminStandsInTheUsersCardAtOnce) {
  backend->answers["admin_list_org_users"] = Json::array();
  backend->answers["admin_create_org_user"] = Json("row");
  auto s = open(club());
  auto* section = s->usersSection();
  // The empty list must have arrived before the answer is changed, or the new user could show from
  // the first load and prove nothing about the reload.
  ASSERT_TRUE(waitUntil([&] { return section->rows()->findChild<QLabel*>("NoUsers") != nullptr; }));
  // What the server lists once the administrator exists.
  backend->answers["admin_list_org_users"] =
      Json::array({Json{{"id", "u9"},
                        {"username", "Anna Berger-Leutheusser von Hohenstein"},
                        {"email", "anna.berger-leutheusser@boule-freunde-musterstadt.de"},
                        {"role", 2}}});
  // The user name and address are filled in from the contact in club(), so nothing has to be
  // typed.
  QTest::mouseClick(s->adminSection()->createButton(), Qt::LeftButton);
  ASSERT_TRUE(waitUntil([&] { return snackText(s.get()).startsWith("Admin"); }));
  ASSERT_TRUE(waitUntil([&] { return section->rows()->findChildren<QWidget*>("UserRow").size() == 1; }));
  // findChild also finds hidden labels, so this asks that the label be gone and not merely hidden.
  EXPECT_EQ(section->rows()->findChild<QLabel*>("NoUsers"), nullptr);
  // Its role drop-down shows each role whole, at the narrowest window too.
  s->resize(800, 540);
  drainEvents(5);
  auto* role = section->rows()->findChild<QComboBox*>("UserRole");
  ASSERT_NE(role, nullptr);
  for (int i = 0; i < role->count(); ++i) {
    // setCurrentIndex does not emit activated, the signal through which a role change is sent, so
    // going through the entries asks nothing of the backend.
    role->setCurrentIndex(i);
    drainEvents(2);
    // The style works out the room for the text from this option. initFrom fills in only the
    // general widget state, so the text and the frame are added by hand.
    QStyleOptionComboBox opt;
    opt.initFrom(role);
    opt.currentText = role->currentText();
    opt.frame = role->hasFrame();
    const QRect field = role->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, role);
    EXPECT_GE(field.width(), role->fontMetrics().horizontalAdvance(role->currentText()))
        << role->currentText().toStdString() << " is cut";
  }
  kx::testing::saveScreenshot(section, "UsersSection", false);
}

// Draws three screens in both themes and at two window sizes, twelve pictures in all, with no
// expectations of its own.
TEST_F(EditorTest, Screenshots) {
  backend->answers["admin_list_organizations"] =
      Json::array({orgRow("a", "Boule Freunde", std::nullopt, 12, 3), orgRow("b", "Alte Kugel", true, 8, 2),
                   orgRow("c", "Club Zentrum", false, 30, 0)});
  backend->answers["admin_org_counts"] = Json::array(
      {Json{{"active_players", 4}, {"members", 2}, {"tournaments", 9}, {"tournaments_year", 3}, {"running", 1}}});
  backend->answers["admin_list_org_users"] =
      Json::array({Json{{"id", "u1"}, {"username", "anna"}, {"email", "anna@club.de"}, {"role", 1}},
                   Json{{"id", "u2"}, {"username", ""}, {"email", "bert@club.de"}, {"role", 0}}});
  backend->answers["admin_org_audit"] = Json::array({Json{{"action", "org_create"},
                                                          {"detail", "Boule Freunde"},
                                                          {"actor_name", "superadmin"},
                                                          {"created_at", "2026-03-05T10:00:00Z"}}});
  backend->answers["admin_org_running_tournaments"] = Json::array({Json{{"id", "t1"},
                                                                        {"name", "Sommerturnier"},
                                                                        {"type", 4},
                                                                        {"participants", 24},
                                                                        {"is_test", true},
                                                                        {"start_date", "2026-07-04T08:00:00Z"},
                                                                        {"venue_name", "Boulodrome"}}});
  for (bool dark : {false, true}) {
    // Set before the screens are built, so each is created under the theme it is shown in.
    applyAppTheme(buildAppTheme(dark ? Brightness::dark : Brightness::light, UiPlatform::material));
    for (QSize size : {QSize(1100, 720), QSize(800, 540)}) {
      {
        OrganizationsAdminScreen console(*c);
        console.resize(size);
        console.show();
        waitUntil([&] { return !console.visible().empty(); });
        drainEvents();
        kx::testing::saveScreenshot(&console, "OrganizationsAdminScreen", dark);
      }
      {
        OrgAdminEditScreen create(*c, std::nullopt);
        create.resize(size);
        create.show();
        drainEvents();
        kx::testing::saveScreenshot(&create, "OrgAdminEditScreen-create", dark);
      }
      {
        // Opened with an id, so the counts, users, audit lines and running tournament set above
        // can appear in the picture, unlike in create mode.
        OrgAdminEditScreen edit(*c, club());
        edit.resize(size);
        edit.show();
        drainEvents(20);
        kx::testing::saveScreenshot(&edit, "OrgAdminEditScreen", dark);
      }
    }
  }
  // The theme is shared by the whole process and SetUpTestSuite sets it once per suite, so the
  // light one has to be put back for any test that follows.
  applyAppTheme(buildAppTheme(Brightness::light, UiPlatform::material));
}

}  // namespace
}  // namespace kx::test
