// The team list import of the registration desk: the drafts' rules, the
// import into the real stores (and a retry after a failure), the review page
// and the entry reading files of each kind.
#include <gtest/gtest.h>

#include <QFont>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QtConcurrent>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "core/ocr/ocr_providers.h"
#include "core/ocr/tesseract_engine.h"
#include "core/providers/masterdata_providers.h"
#include "core/settings/appearance_controllers.h"
#include "core/providers/turnier_providers.h"
#include "shared/masterdata/masterdata_host.h"
#include "features/turnier/team_import.h"
#include "features/turnier/team_import_screen.h"
#include "features/turnier/turnier_registration_view.h"
#include "import/fixtures.h"
#include "shared/widgets/app_dialog.h"
#include "shared/widgets/kugelix_snack_bar.h"
#include "shared/widgets/scan_image_picker.h"
#include "support/test_outputs.h"
#include "tournament_screens/setup_fixture.h"

namespace kx {
namespace {

using import::ImportedTeam;

ImportedTeam team(std::optional<QString> name, QStringList players) { return ImportedTeam{std::move(name), players}; }

TEST(TeamImportDraftTest, MarksFollowRemovedLinesAndNamesSplitAtTheLastBlank) {
  TeamImportDraft d = TeamImportDraft::from(team(QStringLiteral("Adler"), {"a", "b", "c", "d"}));
  d.forcedNew = {0, 2, 3};
  d.removeForceNew(2);
  EXPECT_EQ(d.forcedNew, (std::set<int>{0, 2}));
  // The second of four lines goes: the former third line keeps its mark.
  TeamImportDraft e = TeamImportDraft::from(team(std::nullopt, {"a", "b", "c", "d"}));
  e.toggleForceNew(0);
  e.toggleForceNew(2);
  e.removePlayer(1);
  EXPECT_EQ(e.players, (QStringList{"a", "c", "d"}));
  EXPECT_EQ(e.forcedNew, (std::set<int>{0, 1}));
  e.toggleForceNew(1);
  EXPECT_EQ(e.forcedNew, (std::set<int>{0}));

  const auto empty = draftsFrom({});
  ASSERT_EQ(empty.size(), 1u);
  EXPECT_EQ(empty[0].players, QStringList{QString()});
  EXPECT_EQ(importPlayerCount(draftsFrom({team(std::nullopt, {"a", "  "}), team(std::nullopt, {"b"})})), 2);

  struct Split {
    const char* text;
    const char* first;
    const char* last;
  };
  for (const Split& s : std::vector<Split>{{"  Anna  Maria   Schmidt ", "Anna Maria", "Schmidt"},
                                           {"Schmidt, Peter", "Peter", "Schmidt"},
                                           {"Anna", "Anna", ""},
                                           {"Max\tMüller", "Max", "Müller"}}) {
    const auto [first, last] = splitImportedPlayerName(QString::fromUtf8(s.text));
    EXPECT_EQ(first, QString::fromUtf8(s.first)) << s.text;
    EXPECT_EQ(last, QString::fromUtf8(s.last)) << s.text;
  }
}

struct TeamImportTest : test::SetupFixture {
  QWidget host;
  QString tid;

  void SetUp() override {
    test::SetupFixture::SetUp();
    host.resize(1100, 720);
    host.show();
    signIn(1);
  }
  void TearDown() override {
    kx::resetMasterdataPlatform();
    test::SetupFixture::TearDown();
  }
  QString tournament(int teamSize = 2, int type = 4, int variant = 0) {
    tid = addTournament(QStringLiteral("Frühjahrsturnier"), type, 0, Timestamp::utc(1767225600000000));
    db().execute(QStringLiteral("UPDATE tournaments SET team_size = ?, variant = ? WHERE id = ?"),
                 {int64_t(teamSize), int64_t(variant), tid});
    return tid;
  }
  TurnierRepository& turnierRepo() { return turnierProviders(*c).turnierRepositoryProvider(); }
  PlayersRepository& playersRepo() { return masterDataProviders(*c).playersRepositoryProvider(); }
  TeamImportTarget target(bool named = true) {
    return TeamImportTarget{tid, test::kOrg, named, QStringLiteral("Mara")};
  }
  PlayerNameMatcher candidates() { return PlayerNameMatcher(playersRepo().all()); }
  int64_t players() { return count(QStringLiteral("SELECT COUNT(*) FROM players")); }
  int64_t registrations() {
    return count(QStringLiteral("SELECT COUNT(*) FROM tournament_players WHERE tournament_id = ?"), {tid});
  }
  // Team name → member names, by team number.
  std::vector<std::pair<QString, QStringList>> teams() {
    std::vector<std::pair<QString, QStringList>> out;
    for (const auto& t : turnierRepo().getTeamsWithMembers(tid)) {
      QStringList names;
      for (const auto& m : t.members) names << (m.firstName + QLatin1Char(' ') + m.lastName).trimmed();
      names.sort();
      out.push_back({t.team.name.value_or(QString()), names});
    }
    return out;
  }
  QString snack(QWidget* on) {
    auto* bar = KugelixSnackBar::current(on);
    return bar ? bar->message() : QString();
  }
};

TEST_F(TeamImportTest, DraftsBecomeRegistrationsAndTeams) {
  tournament();
  const QString anna = addPlayer(QStringLiteral("Anna"), QStringLiteral("Berger"));
  addPlayer(QStringLiteral("Max"), QStringLiteral("Muster"));
  auto drafts = draftsFrom({team(QStringLiteral("Eiserne Adler"), {"Anna Berger", "anna berger", "Neu Mann"}),
                            team(QStringLiteral("Flinke Füchse"), {"Neu  Mann", "Max Muster"}),
                            team(QStringLiteral("Leer"), {"  ", ""}), team(std::nullopt, {"Max Muster"})});
  drafts[1].toggleForceNew(1);    // a second Max Muster, as a guest
  drafts[0].toggleSamePerson(1);  // Anna named twice, and the member says it is her both times
  const int64_t before = players();
  auto pool = candidates();
  const auto done = applyTeamImport(drafts, target(), pool, playersRepo(), turnierRepo());
  EXPECT_EQ(done.teams, 3);
  EXPECT_EQ(done.stayed, 1);
  // "Neu Mann" twice makes one guest; the forced line one more.
  EXPECT_EQ(players(), before + 2);
  const auto t = teams();
  ASSERT_EQ(t.size(), 3u);
  EXPECT_EQ(t[0].first, QStringLiteral("Eiserne Adler"));
  // Anna named twice, marked the same, is registered once; Neu Mann, named again in the next
  // draft, is the same guest and stays in the first team: nobody moves unasked.
  EXPECT_EQ(t[0].second, (QStringList{"Anna Berger", "Neu Mann"}));
  EXPECT_EQ(t[1].second, (QStringList{"Max Muster"}));
  EXPECT_EQ(t[2].first, QString());  // a draft without a name makes a team without one
  EXPECT_EQ(t[2].second, QStringList{"Max Muster"});
  EXPECT_EQ(registrations(), 4);
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM players WHERE first_name = 'Max' AND is_guest = 1")), 1);
  EXPECT_EQ(
      db::toText(db().select(QStringLiteral("SELECT registered_by FROM tournament_players WHERE player_id = ?"), {anna})
                     .scalar()),
      QStringLiteral("Mara"));

  // Outside named-teams mode only registrations are written.
  tournament(2, 2);
  auto loose = draftsFrom({team(QStringLiteral("A"), {"Anna Berger", "Eva Neu"})});
  auto pool2 = candidates();
  EXPECT_EQ(applyTeamImport(loose, target(false), pool2, playersRepo(), turnierRepo()).teams, 1);
  EXPECT_EQ(registrations(), 2);
  EXPECT_TRUE(teams().empty());
}

TEST_F(TeamImportTest, NewGuestsSharingANameStayApart) {
  tournament();
  addPlayer(QStringLiteral("Anna"), QStringLiteral("Berger"));
  auto drafts = draftsFrom({team(QStringLiteral("Die Neuen"), {"Karl Gast", "Erna Gast"}),
                            team(QStringLiteral("Nachbarn"), {"Otto Gast", "Anna Berger"}),
                            team(QStringLiteral("Dritte"), {"Paula Gast", "Paul Nachbar"})});
  const int64_t before = players();
  auto pool = candidates();
  EXPECT_EQ(applyTeamImport(drafts, target(), pool, playersRepo(), turnierRepo()).teams, 3);
  // Each new name is a guest of its own, however close to one made before.
  EXPECT_EQ(players() - before, 5);
  const auto t = teams();
  ASSERT_EQ(t.size(), 3u);
  EXPECT_EQ(t[0].second, (QStringList{"Erna Gast", "Karl Gast"}));
  EXPECT_EQ(t[1].second, (QStringList{"Anna Berger", "Otto Gast"}));
  EXPECT_EQ(t[2].second, (QStringList{"Paul Nachbar", "Paula Gast"}));
}

TEST_F(TeamImportTest, ARetryAfterAFailureImportsNothingTwice) {
  tournament();
  addPlayer(QStringLiteral("Anna"), QStringLiteral("Berger"));
  // The second team's row is refused once, after its guests were created.
  db().execute(
      QStringLiteral("CREATE TRIGGER refuse_boom BEFORE INSERT ON tournament_teams WHEN NEW.name = 'Boom' "
                     "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
  auto drafts = draftsFrom({team(QStringLiteral("Adler"), {"Anna Berger", "Udo Ulm"}),
                            team(QStringLiteral("Boom"), {"Eva Ost", "Ida West"}),
                            team(QStringLiteral("Falken"), {"Tom Kurz", "Lea Lang"})});
  drafts[1].toggleForceNew(0);
  const int64_t before = players();
  auto pool = candidates();
  EXPECT_ANY_THROW(applyTeamImport(drafts, target(), pool, playersRepo(), turnierRepo()));
  EXPECT_TRUE(drafts[0].imported);
  EXPECT_FALSE(drafts[1].imported);
  EXPECT_EQ(teams().size(), 1u);
  const int64_t guests = players() - before;
  EXPECT_EQ(guests, 3);  // Udo, Eva, Ida

  db().execute(QStringLiteral("DROP TRIGGER refuse_boom"));
  auto again = candidates();
  EXPECT_EQ(applyTeamImport(drafts, target(), again, playersRepo(), turnierRepo()).teams, 3);
  // Adler once and with its members; Eva, forced new, not created twice.
  const auto t = teams();
  ASSERT_EQ(t.size(), 3u);
  EXPECT_EQ(t[0].first, QStringLiteral("Adler"));
  EXPECT_EQ(t[0].second.size(), 2);
  EXPECT_EQ(t[1].second, (QStringList{"Eva Ost", "Ida West"}));
  EXPECT_EQ(players() - before, 5);
  EXPECT_EQ(registrations(), 6);
}

TEST_F(TeamImportTest, ThePageTagsLinesAndImports) {
  tournament();
  addPlayer(QStringLiteral("Anna"), QStringLiteral("Berger"));
  std::vector<ImportedTeam> list{team(QStringLiteral("Adler"), {"A. Berger", "Udo Ulm"})};
  auto* page = new TeamImportScreen(*c, tid, test::kOrg, true, list, &host);
  page->resize(host.size());
  page->show();
  test::waitUntil([&] { return page->tag(0, 0)->text() == QStringLiteral("vorhanden"); });
  // An initial is a match: the tooltip says whom the line will use.
  EXPECT_EQ(page->tag(0, 0)->toolTip(), QStringLiteral("Wird als Anna Berger angemeldet"));
  EXPECT_EQ(page->tag(0, 1)->text(), QStringLiteral("neu (Gast)"));
  EXPECT_EQ(page->summaryLabel()->text(), QStringLiteral("1 Team · 2 Spieler"));
  page->tag(0, 0)->click();
  EXPECT_EQ(page->tag(0, 0)->text(), QStringLiteral("neu (Gast)"));
  page->tag(0, 0)->click();
  EXPECT_EQ(page->tag(0, 0)->text(), QStringLiteral("vorhanden"));
  page->playerField(0, 1)->setText(QString());
  EXPECT_FALSE(page->tag(0, 1)->isVisible());
  EXPECT_EQ(page->summaryLabel()->text(), QStringLiteral("1 Team · 1 Spieler"));
  page->playerField(0, 1)->setText(QStringLiteral("Udo Ulm"));
  page->addTeamButton()->click();
  ASSERT_EQ(page->drafts().size(), 2u);
  page->nameField(1)->setText(QStringLiteral("Falken"));
  page->playerField(1, 0)->setText(QStringLiteral("Lea Lang"));
  page->addPlayerButton(1)->click();
  page->playerField(1, 1)->setText(QStringLiteral("Tom Kurz"));
  page->removePlayerButton(0, 1)->click();
  EXPECT_EQ(page->drafts()[0].players, QStringList{"A. Berger"});

  QString message;
  page->setOnImported([&](const QString& m) { message = m; });
  page->importButton()->click();
  EXPECT_EQ(message, QStringLiteral("2 Teams · 3 Spieler importiert"));
  ASSERT_EQ(popped.size(), 1u);
  EXPECT_EQ(popped[0], page);
  const auto t = teams();
  ASSERT_EQ(t.size(), 2u);
  EXPECT_EQ(t[0].second, QStringList{"Anna Berger"});
  EXPECT_EQ(t[1].second, (QStringList{"Lea Lang", "Tom Kurz"}));
  delete page;

  // Outside named-teams mode the cards are numbered groups.
  auto* groups =
      new TeamImportScreen(*c, tid, test::kOrg, false, {team(std::nullopt, {"A B"}), team(std::nullopt, {"C"})}, &host);
  EXPECT_EQ(groups->nameField(0), nullptr);
  EXPECT_EQ(groups->groupHeading(1)->text(), QStringLiteral("Gruppe 2"));
  delete groups;
}

TEST_F(TeamImportTest, AFailedImportKeepsThePageAndLocksWhatWasImported) {
  tournament();
  db().execute(
      QStringLiteral("CREATE TRIGGER refuse_boom BEFORE INSERT ON tournament_teams WHEN NEW.name = 'Boom' "
                     "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
  auto* page = new TeamImportScreen(
      *c, tid, test::kOrg, true,
      {team(QStringLiteral("Adler"), {"Udo Ulm"}), team(QStringLiteral("Boom"), {"Eva Neu"})}, &host);
  page->show();
  page->importButton()->click();
  test::drainEvents();
  EXPECT_TRUE(popped.empty());
  EXPECT_FALSE(page->busy());
  EXPECT_TRUE(page->importButton()->isEnabled());
  EXPECT_FALSE(snack(page).isEmpty());
  EXPECT_FALSE(page->nameField(0)->isEnabled());
  EXPECT_FALSE(page->removeDraftButton(0)->isEnabled());
  EXPECT_TRUE(page->nameField(1)->isEnabled());
  page->nameField(1)->setText(QStringLiteral("Bumm"));
  page->importButton()->click();
  ASSERT_EQ(popped.size(), 1u);
  EXPECT_EQ(teams().size(), 2u);
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM players WHERE first_name = 'Udo'")), 1);
  delete page;
}

TEST_F(TeamImportTest, TheDeskReadsListFilesOfEveryKind) {
  // Without a text recogniser the file picker opens at once, without a source sheet.
  c->ocrEngineControllerProvider().setPref(OcrEnginePref::cloud);
  tournament();
  auto* v = new TurnierRegistrationView(*c, tid, {}, &host);
  v->resize(host.size());
  v->show();
  test::waitUntil([&] { return v->values() != nullptr; });
  v->rebuildNow();
  ASSERT_FALSE(v->page(0)->findChildren<QAbstractButton*>(QStringLiteral("importTeamsButton")).isEmpty());

  struct Case {
    const char* name;
    QByteArray bytes;
    QStringList teamNames;
  };
  const QByteArray csv(
      "Mannschaft; Spieler 1; Spieler 2\r\nAdler; Anna Schmidt / Max Muster;\r\n"
      "Kugeln; Eva Neu; Udo Ulm\r\n");
  // The second row names a player per column, as clubs' spreadsheets do.
  std::vector<Case> cases{{"teams.csv", csv, {"Adler", "Kugeln"}},
                          {"teams.txt", QByteArray("Rollers\tLea Lang / Tom Kurz\n"), {"Rollers"}}};
#ifdef KX_HAVE_XLSXWRITER
  const QByteArray book =
      test::writeXlsx({{{QStringLiteral("Mannschaft"), QStringLiteral("Spieler 1"), QStringLiteral("Spieler 2")},
                        {QStringLiteral("Falken"), QStringLiteral("Ida Neu / Jan Ott")}}});
  cases.push_back({"Meldeliste.xlsx", book, {"Falken"}});
  cases.push_back({"MELDELISTE.XLSM", book, {"Falken"}});
#endif
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    pushed.clear();
    QStringList asked;
    kx::masterdataPlatform().pickFile = [&](QWidget*, const QStringList& types) -> std::optional<kx::PickedFile> {
      asked = types;
      return kx::PickedFile{QString::fromUtf8(k.name), k.bytes};
    };
    v->importTeams();
    EXPECT_EQ(asked, (QStringList{"xlsx", "xlsm", "csv", "txt"}));
    EXPECT_FALSE(v->busy());
    ASSERT_EQ(pushed.size(), 1u);
    auto* page = qobject_cast<TeamImportScreen*>(pushed[0]);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->namedTeams());
    QStringList names;
    for (const auto& d : page->drafts()) names << d.name;
    EXPECT_EQ(names, k.teamNames);
    delete page;
  }
  pushed.clear();

  // Cancelled: nothing; no contents or a picker failing twice: failure; no teams: info.
  kx::masterdataPlatform().pickFile = [](QWidget*, const QStringList&) -> std::optional<kx::PickedFile> {
    return std::nullopt;
  };
  v->importTeams();
  EXPECT_TRUE(snack(&host).isEmpty());
  EXPECT_FALSE(v->busy());
  kx::masterdataPlatform().pickFile = [](QWidget*, const QStringList&) -> std::optional<kx::PickedFile> {
    return kx::PickedFile{QStringLiteral("x.csv"), std::nullopt};
  };
  v->importTeams();
  EXPECT_EQ(snack(&host), QStringLiteral("Import fehlgeschlagen."));
  int calls = 0;
  kx::masterdataPlatform().pickFile = [&](QWidget*, const QStringList& types) -> std::optional<kx::PickedFile> {
    // A picker that cannot filter is asked again without types.
    if (++calls == 1) throw std::runtime_error("no filter");
    EXPECT_TRUE(types.isEmpty());
    return kx::PickedFile{QStringLiteral("x.csv"), QByteArray("Team;Spieler\nEva; Udo\n")};
  };
  v->importTeams();
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(snack(&host), QStringLiteral("Keine Teams in der Vorlage erkannt."));
  EXPECT_TRUE(pushed.empty());
  EXPECT_FALSE(v->busy());

  // A mini tournament is never in named-teams mode.
  tournament(2, 2);
  auto* mini = new TurnierRegistrationView(*c, tid, {}, &host);
  test::waitUntil([&] { return mini->values() != nullptr; });
  kx::masterdataPlatform().pickFile = [&](QWidget*, const QStringList&) -> std::optional<kx::PickedFile> {
    return kx::PickedFile{QStringLiteral("t.csv"), csv};
  };
  mini->importTeams();
  ASSERT_EQ(pushed.size(), 1u);
  EXPECT_FALSE(qobject_cast<TeamImportScreen*>(pushed[0])->namedTeams());
  delete mini;
  delete v;
}

// Two lines of one name in one team are two people unless the member marks
// them as one in the review; the notice counts what was written. The same
// from a CSV file and from a workbook.
using NothingLostTeamImport = TeamImportTest;

TEST_F(NothingLostTeamImport, TheSameNameTwiceInATeamIsTwoPeopleUnlessMarkedOne) {
  auto csv = [](const char* name) {
    return (QStringLiteral("Mannschaft;Spieler 1;Spieler 2\r\nAdler;Anna Schmidt;Max Muster\r\nGäste;%1;%1\r\n")
                .arg(QString::fromUtf8(name)))
        .toUtf8();
  };
  struct Case {
    const char* file;
    const char* name;  // the name in both lines of the second team
    bool same;         // the member marks the second line as the same person
    const char* notice;
  };
  std::vector<Case> cases{{"teams.csv", "Karl Gast", false, "2 Teams · 4 Spieler importiert"},
                          {"teams.csv", "Rita Rot", true, "2 Teams · 3 Spieler importiert"}};
#ifdef KX_HAVE_XLSXWRITER
  cases.push_back({"teams.xlsx", "Emil Eck", false, "2 Teams · 4 Spieler importiert"});
  cases.push_back({"teams.xlsx", "Olga Ost", true, "2 Teams · 3 Spieler importiert"});
#endif
  // Without a text recogniser the file picker opens at once.
  c->ocrEngineControllerProvider().setPref(OcrEnginePref::cloud);
  for (const auto& k : cases) {
    SCOPED_TRACE(std::string(k.file) + " " + k.name);
    tournament();
    const QString name = QString::fromUtf8(k.name);
    QByteArray bytes = csv(k.name);
#ifdef KX_HAVE_XLSXWRITER
    if (QByteArray(k.file).endsWith(".xlsx"))
      bytes =
          test::writeXlsx({{{QStringLiteral("Mannschaft"), QStringLiteral("Spieler 1"), QStringLiteral("Spieler 2")},
                            {QStringLiteral("Adler"), QStringLiteral("Anna Schmidt"), QStringLiteral("Max Muster")},
                            {QStringLiteral("Gäste"), name, name}}});
#endif
    pushed.clear();
    popped.clear();
    auto* v = new TurnierRegistrationView(*c, tid, {}, &host);
    v->resize(host.size());
    v->show();
    ASSERT_TRUE(test::waitUntil([&] { return v->values() != nullptr; }));
    v->rebuildNow();
    kx::masterdataPlatform().pickFile = [&](QWidget*, const QStringList&) -> std::optional<kx::PickedFile> {
      return kx::PickedFile{QString::fromUtf8(k.file), bytes};
    };
    v->importTeams();
    ASSERT_EQ(pushed.size(), 1u);
    auto* page = qobject_cast<TeamImportScreen*>(pushed[0]);
    ASSERT_NE(page, nullptr);
    page->resize(host.size());
    page->show();
    ASSERT_EQ(page->drafts().size(), 2u);
    ASSERT_EQ(page->drafts()[1].players, (QStringList{name, name}));
    // The review says the second line is another person, and asks.
    EXPECT_EQ(page->tag(1, 0)->text(), QStringLiteral("neu (Gast)"));
    EXPECT_EQ(page->tag(1, 1)->text(), QStringLiteral("weitere Person"));
    EXPECT_EQ(page->summaryLabel()->text(), QStringLiteral("2 Teams · 4 Spieler"));
    if (k.same) {
      page->tag(1, 1)->click();
      EXPECT_EQ(page->tag(1, 1)->text(), QStringLiteral("dieselbe Person"));
      EXPECT_EQ(page->summaryLabel()->text(), QStringLiteral("2 Teams · 3 Spieler"));
    }
    QString message;
    page->setOnImported([&](const QString& m) { message = m; });
    page->importButton()->click();
    EXPECT_EQ(message, QString::fromUtf8(k.notice));
    const auto [first, last] = splitImportedPlayerName(name);
    const int64_t people =
        count(QStringLiteral("SELECT COUNT(*) FROM players WHERE first_name = ? AND last_name = ?"), {first, last});
    EXPECT_EQ(people, k.same ? 1 : 2);
    const auto t = teams();
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[1].second, k.same ? QStringList{name} : (QStringList{name, name}));
    EXPECT_EQ(registrations(), k.same ? 3 : 4);
    delete page;
    pushed.clear();
    delete v;
  }
}

// A named team with more people than the format seats is said in the review.
TEST_F(TeamImportTest, TheReviewSaysWhenATeamIsLargerThanTheFormat) {
  tournament(2);
  auto* page = new TeamImportScreen(*c, tid, test::kOrg, true,
                                    {team(QStringLiteral("Drei"), {"Eva Ost", "Ida West", "Udo Ulm"}),
                                     team(QStringLiteral("Zwei"), {"Lea Lang", "Tom Kurz"})},
                                    &host);
  page->resize(800, 540);
  page->show();
  EXPECT_TRUE(page->tooLargeNotice(0)->isVisible());
  EXPECT_EQ(page->tooLargeNotice(0)->text(), QStringLiteral("3 Spieler in diesem Team – das Format erlaubt 2."));
  EXPECT_FALSE(page->tooLargeNotice(1)->isVisible());
  kx::testing::saveScreenshot(page, QStringLiteral("TeamImportScreenTooLarge"), false);
  page->removePlayerButton(0, 2)->click();
  EXPECT_FALSE(page->tooLargeNotice(0)->isVisible());
  delete page;
}

// A recogniser giving fixed lines (or failing).
struct FixedLinesEngine : OcrEngine {
  std::optional<std::vector<OcrLine>> lines;
  QFuture<std::vector<OcrLine>> recognizeLines(const QString&) override {
    auto l = lines;
    return QtConcurrent::run([l] {
      if (!l) throw std::runtime_error("unreadable");
      return *l;
    });
  }
  QFuture<QStringList> recognizeNames(const QString&) override { return {}; }
};

TEST_F(TeamImportTest, TheDeskReadsAPhotographedList) {
  auto engine = std::make_shared<FixedLinesEngine>();
  overrideOcrEngine(engine);
  std::optional<QString> picked = QStringLiteral("/tmp/meldeliste.jpg");
  setScanImagePicker([&](QWidget*) { return picked; });
  tournament();
  auto* v = new TurnierRegistrationView(*c, tid, {}, &host);
  v->resize(host.size());
  v->show();
  test::waitUntil([&] { return v->values() != nullptr; });
  bool filePicked = false;
  kx::masterdataPlatform().pickFile = [&](QWidget*, const QStringList&) -> std::optional<kx::PickedFile> {
    filePicked = true;
    return std::nullopt;
  };
  // The sheet offers camera, gallery and file; the file entry opens the picker.
  auto choose = [&](const char* entry) {
    v->importTeams();
    test::drainEvents();
    auto* sheet = AppDialog::current();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->objectName(), QStringLiteral("ImportSourceSheet"));
    auto* b = sheet->findChild<QAbstractButton*>(QString::fromLatin1(entry));
    ASSERT_NE(b, nullptr) << entry;
    b->click();
    test::drainEvents();
  };
  choose("sourceFile");
  EXPECT_TRUE(filePicked);
  EXPECT_FALSE(v->busy());
  // Each row of the photo: a team name and its players in one cell, "/" between them.
  engine->lines = std::vector<OcrLine>{{QStringLiteral("Adler"), 100, 100, 300, 140},
                                       {QStringLiteral("Anna Schmidt / Max Muster"), 600, 102, 1100, 142},
                                       {QStringLiteral("Falken"), 100, 200, 300, 240},
                                       {QStringLiteral("Ida Neu / Jan Ott"), 600, 204, 1000, 244}};
  for (const char* source : {"sourceCamera", "sourceGallery"}) {
    SCOPED_TRACE(source);
    pushed.clear();
    choose(source);
    ASSERT_TRUE(test::waitUntil([&] { return !pushed.empty(); }));
    EXPECT_FALSE(v->busy());
    auto* page = qobject_cast<TeamImportScreen*>(pushed[0]);
    ASSERT_NE(page, nullptr);
    QStringList names;
    for (const auto& d : page->drafts()) names << d.name + QLatin1Char(':') + d.players.join(QLatin1Char(','));
    EXPECT_EQ(names, (QStringList{"Adler:Anna Schmidt,Max Muster", "Falken:Ida Neu,Jan Ott"}));
    delete page;
  }
  pushed.clear();
  // Nothing picked: silent; a failing recognition or no teams: the messages.
  picked.reset();
  choose("sourceCamera");
  EXPECT_FALSE(v->busy());
  EXPECT_TRUE(snack(&host).isEmpty());
  picked = QStringLiteral("/tmp/x.jpg");
  engine->lines.reset();
  choose("sourceGallery");
  ASSERT_TRUE(test::waitUntil([&] { return !v->busy(); }));
  EXPECT_EQ(snack(&host), QStringLiteral("Import fehlgeschlagen."));
  engine->lines = std::vector<OcrLine>{};
  choose("sourceCamera");
  ASSERT_TRUE(test::waitUntil([&] { return !v->busy(); }));
  EXPECT_EQ(snack(&host), QStringLiteral("Keine Teams in der Vorlage erkannt."));
  EXPECT_TRUE(pushed.empty());
  delete v;
  overrideOcrEngine(nullptr);
  setScanImagePicker(nullptr);
}

// Importing is never a way to lose or double people: the same list twice
// changes nothing the second time and says so, and a player of another team
// stays there unless the member moves him.
struct NothingLostReimport : TeamImportTest {
  // Runs the review page over `list`, lets `review` act on it, imports; the message.
  QString importThrough(const std::vector<ImportedTeam>& list, const std::function<void(TeamImportScreen*)>& review) {
    auto* page = new TeamImportScreen(*c, tid, test::kOrg, true, list, &host);
    page->resize(host.size());
    page->show();
    EXPECT_TRUE(test::waitUntil(
        [&] { return page->tag(0, 0)->isVisible() && page->tag(0, 0)->text() != QStringLiteral("neu (Gast)"); }));
    review(page);
    QString message;
    page->setOnImported([&](const QString& m) { message = m; });
    page->importButton()->click();
    delete page;
    return message;
  }
  int64_t guestsNamed(const char* first, const char* last) {
    return count(QStringLiteral("SELECT COUNT(*) FROM players WHERE first_name = ? AND last_name = ?"),
                 {QString::fromUtf8(first), QString::fromUtf8(last)});
  }
};

TEST_F(NothingLostReimport, TheSameListTwiceChangesNothingAndNobodyMovesUnasked) {
  tournament();
  const QString hans = addPlayer(QStringLiteral("Hans"), QStringLiteral("Müller"));
  turnierRepo().registerPlayers(test::kOrg, {hans}, tid);
  turnierRepo().createNamedTeam(QStringLiteral("Tippteam"), test::kOrg, {hans}, tid);
  const std::vector<ImportedTeam> list{team(QStringLiteral("Komma"), {"Hans Müller", "Max Roth"}),
                                       team(QStringLiteral("Adler"), {"Schmidt, Peter", "Eva Neu"})};
  const QString first = importThrough(list, [](TeamImportScreen* page) {
    ASSERT_TRUE(page->moveButton(0, 0)->isVisible());
    EXPECT_EQ(page->moveButton(0, 0)->text(), QStringLiteral("bleibt in „Tippteam“"));
    EXPECT_FALSE(page->moveButton(0, 1)->isVisible());
    kx::testing::saveScreenshot(page, QStringLiteral("TeamImportScreen_stays"), false);
  });
  EXPECT_EQ(first, QStringLiteral("2 Teams · 3 Spieler importiert · 1 in ihrem Team geblieben"));
  using Teams = std::vector<std::pair<QString, QStringList>>;
  const Teams once{{"Tippteam", {"Hans Müller"}}, {"Komma", {"Max Roth"}}, {"Adler", {"Eva Neu", "Peter Schmidt"}}};
  EXPECT_EQ(teams(), once);
  EXPECT_EQ(guestsNamed("Peter", "Schmidt"), 1);  // "Schmidt, Peter": first name Peter
  const int64_t people = players(), regs = registrations();

  const QString second = importThrough(list, [](TeamImportScreen* page) {
    EXPECT_EQ(page->tag(0, 1)->text(), QStringLiteral("vorhanden"));  // the guest made the first time
    EXPECT_EQ(page->tag(1, 0)->text(), QStringLiteral("vorhanden"));
  });
  EXPECT_EQ(second, QStringLiteral("Nichts geändert: die Teams und Spieler sind schon angemeldet."));
  EXPECT_EQ(teams(), once);
  EXPECT_EQ(players(), people);
  EXPECT_EQ(registrations(), regs);
  EXPECT_EQ(guestsNamed("Max", "Roth"), 1);

  // Said so, he moves.
  const QString third = importThrough(list, [](TeamImportScreen* page) {
    page->moveButton(0, 0)->click();
    EXPECT_EQ(page->moveButton(0, 0)->text(), QStringLiteral("wechselt aus „Tippteam“"));
  });
  EXPECT_EQ(third, QStringLiteral("1 Teams · 1 Spieler importiert · 1 schon angemeldet"));
  const Teams moved{{"Tippteam", {}}, {"Komma", {"Hans Müller", "Max Roth"}}, {"Adler", {"Eva Neu", "Peter Schmidt"}}};
  EXPECT_EQ(teams(), moved);
  EXPECT_EQ(players(), people);
}

TEST_F(NothingLostReimport, TwoMembersOfOneNameAreAChoiceNotAThirdPerson) {
  tournament();
  addPlayer(QStringLiteral("Peter"), QStringLiteral("Schmidt"));
  const QString second = addPlayer(QStringLiteral("Peter"), QStringLiteral("Schmidt"));
  const int64_t before = players();
  auto* page = new TeamImportScreen(*c, tid, test::kOrg, true,
                                    {team(QStringLiteral("Adler"), {"Schmidt, Peter", "Udo Ulm"})}, &host);
  page->resize(host.size());
  page->show();
  ASSERT_TRUE(test::waitUntil([&] { return page->tag(0, 0)->text() == QStringLiteral("wählen"); }));
  // Not before the member said which.
  page->importButton()->click();
  test::drainEvents();
  EXPECT_TRUE(popped.empty());
  EXPECT_EQ(snack(page), QStringLiteral("Bitte zuerst wählen, wer „Schmidt, Peter“ ist."));
  EXPECT_EQ(players(), before);
  answerDialog([&](AppDialog* q) {
    for (auto* b : q->findChildren<QPushButton*>(QStringLiteral("nameChoicePlayer")))
      if (b->property("playerId").toString() == second) b->click();
  });
  page->tag(0, 0)->click();
  ASSERT_TRUE(test::waitUntil([&] { return page->tag(0, 0)->text() == QStringLiteral("vorhanden"); }));
  QString message;
  page->setOnImported([&](const QString& m) { message = m; });
  page->importButton()->click();
  EXPECT_EQ(message, QStringLiteral("1 Teams · 2 Spieler importiert"));
  EXPECT_EQ(players(), before + 1);  // Udo only
  const auto made = turnierRepo().getTeamsWithMembers(tid);
  ASSERT_EQ(made.size(), 1u);
  QStringList ids;
  for (const auto& m : made[0].members) ids << m.id;
  EXPECT_TRUE(ids.contains(second));
  delete page;
}

TEST_F(TeamImportTest, Pictures) {
  tournament();
  addPlayer(QStringLiteral("Anna"), QStringLiteral("Berger"));
  addPlayer(QStringLiteral("Max"), QStringLiteral("Muster"));
  std::vector<ImportedTeam> list{team(QStringLiteral("Eiserne Adler"), {"Anna Berger", "Udo Ulm"}),
                                 team(QStringLiteral("Flinke Füchse"), {"Max Muster", "Eva Neu", "Ida Neu"}),
                                 team(std::nullopt, {"Tom Kurz", "Lea Lang"})};
  for (bool dark : {false, true}) {
    applyAppTheme(buildAppTheme(dark ? Brightness::dark : Brightness::light, UiPlatform::material));
    for (QSize s : {QSize(1100, 720), QSize(800, 540)}) {
      auto* page = new TeamImportScreen(*c, tid, test::kOrg, true, list, &host);
      host.resize(s);
      page->resize(s);
      page->show();
      test::waitUntil([&] { return page->tag(0, 0)->text() == QStringLiteral("vorhanden"); });
      page->toggleForceNew(1, 0);
      test::drainEvents();
      kx::testing::saveScreenshot(page, QStringLiteral("TeamImportScreen"), dark);
      delete page;
    }
  }
  applyAppTheme(buildAppTheme(Brightness::light, UiPlatform::material));
}

}  // namespace
}  // namespace kx
