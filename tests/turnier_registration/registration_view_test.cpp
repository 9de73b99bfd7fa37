// The registration desk of a team tournament: the derived rules as tables,
// and the desk's flows on the real stores.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QTest>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QToolButton>

#include "core/providers/masterdata_providers.h"
#include "core/providers/tournament_providers.h"
#include "core/providers/turnier_providers.h"
#include "features/turnier/add_participant_dialog.h"
#include "features/turnier/first_tournament_tips.h"
#include "features/turnier/registration_prints.h"
#include "features/turnier/registration_values.h"
#include "core/settings/appearance_controllers.h"
#include "wiring/home_registration.h"
#include "features/home/home_shell.h"
#include "features/shell/gate_screens.h"
#include "features/turnier/turnier_registration_view.h"
#include "features/games/games_list_screen.h"
#include "features/turnier_run/turnier_view.h"
#include "shared/turnier_setup/registration_edit_sheet.h"
#include "l10n/app_localizations.h"
#include "shared/pdf/pdf_export_service.h"
#include "shared/widgets/kugelix_snack_bar.h"
#include "shared/widgets/search_field.h"
#include "support/session_gate_auth.h"
#include "support/test_outputs.h"
#include "tournament_screens/setup_fixture.h"

namespace kx {
namespace {

using turnier::RegistrationValues;

// Tests the registration desk in two layers. The rule tests hand small built rows to the deriving
// functions and compare tables, with no database. The DeskTest cases create a tournament, whose id
// goes into tid, register players, open the view and check its widgets, its snack bar and the
// tables. A change in the store reaches the view through events, so settle() must run before
// widgets are read again. Dialog handlers are armed before the call that opens the dialog, since
// that call runs until the dialog is closed.
const AppLocalizations& de() { return AppLocalizations::forLanguage(Language::de); }

// ---- pure rules ----

TournamentWithPlayer reg(const QString& id, std::optional<QString> team = std::nullopt, bool paid = false,
                         bool waitlisted = false, std::optional<QString> wish = std::nullopt, int row = 1) {
  // The id doubles as the first name, so a row can be told by its id alone. With the defaults it
  // is unpaid, not on the waiting list and without team or wish.
  TournamentWithPlayer r;
  r.player.id = id;
  r.player.firstName = id;
  r.participant.playerId = id;
  r.participant.teamId = team;
  r.participant.feePaid = paid;
  r.participant.waitlisted = waitlisted;
  r.participant.registeredTeam = wish;
  r.participant.currentRow = row;
  return r;
}

// Without a round the team is fixed for the tournament. With one it belongs to that round only,
// and the derived values do not count it among the fixed teams.
db::TournamentTeam team(const QString& id, int no, std::optional<int64_t> round = std::nullopt) {
  db::TournamentTeam t;
  t.id = id;
  t.teamNo = no;
  t.roundNo = round;
  return t;
}

// Type 4 with variant 0 is the case with fixed teams, which the rules below depend on. The fee is
// in cents: 1000 stands for 10,00 €.
db::Tournament formee(int teamSize, int status = 0, int64_t fee = 0) {
  db::Tournament t;
  t.id = QStringLiteral("t");
  t.type = 4;
  t.variant = 0;
  t.teamSize = teamSize;
  t.status = status;
  t.entryFee = fee;
  return t;
}

TEST(RegistrationRulesTest, CapacityByesAndTeamBadges) {
  // A team holds one player more than its size, but not more than three: singles 2, doubles 3,
  // triples 3.
  for (auto [size, cap] : std::vector<std::pair<int, int>>{{1, 2}, {2, 3}, {3, 3}})
    EXPECT_EQ(turnier::registrationCapacity(size), cap) << size;
  struct Bye {
    int teams, system, byes;
  };
  // System 2 fills up to the next power of two: 5 teams need 8 places and get 3 byes, 9 need 16
  // and get 7, while 8 and a single team need none. System 1 gives one bye when the number is odd,
  // so 5 teams get 1 and 4 get 0.
  for (const Bye& b : std::vector<Bye>{{5, 2, 3}, {8, 2, 0}, {9, 2, 7}, {5, 1, 1}, {4, 1, 0}, {1, 2, 0}})
    EXPECT_EQ(turnier::byeCount(b.teams, b.system), b.byes) << b.teams << " teams, system " << b.system;
  EXPECT_EQ(turnier::byeNotice(de(), 3), QStringLiteral("Bei dieser Teamanzahl werden 3 Freilose vergeben."));
  EXPECT_EQ(turnier::byeNotice(de(), 1), QStringLiteral("Bei dieser Teamanzahl wird 1 Freilos vergeben."));
  // The capacity here is the team size, not the room with a substitute: three players in a doubles
  // team are one over and play with two boules each, while two in a triples team are incomplete.
  // Without a size there is no badge at all, whatever the count.
  struct Head {
    int count;
    std::optional<int> capacity;
    QString text;
  };
  // A doubles team: solo, one too many, empty, complete; triples of two; no size.
  for (const Head& h : std::vector<Head>{{1, 2, QStringLiteral("Solo · 6 Kugeln")},
                                         {3, 2, QStringLiteral("je 2 Kugeln")},
                                         {0, 2, QStringLiteral("Unvollständig")},
                                         {2, 2, QString()},
                                         {2, 3, QStringLiteral("Unvollständig")},
                                         {4, std::nullopt, QString()}})
    EXPECT_EQ(turnier::teamHeaderBadge(h.count, h.capacity).text(de()), h.text) << h.count;
}

TEST(RegistrationRulesTest, ReadinessFeesAndWhoMayChange) {
  // Two doubles teams of 2 and 3, a per-round team that does not count.
  std::vector<db::TournamentTeam> teams{team("a", 1), team("b", 2), team("r", 3, 1)};
  // Both members of team a have paid, and p4 is the only one in b who has not. One open member
  // makes the whole team open, so the count is 1.
  std::vector<TournamentWithPlayer> regs{reg("p1", "a", true), reg("p2", "a", true), reg("p3", "b", true),
                                         reg("p4", "b", false), reg("p5", "b", true)};
  auto v = turnier::deriveRegistrationValues(formee(2, 1, 1000), regs, teams, true, false);
  EXPECT_TRUE(v.fixedTeams);
  // Three teams go in, but the one bound to round 1 is left out.
  EXPECT_EQ(v.fixedTeamCount(), 2);
  EXPECT_TRUE(v.teamsReady);
  EXPECT_TRUE(v.feesOutstanding);
  EXPECT_EQ(v.openFeeCount(), 1);                                          // counted by team
  regs.push_back(reg("p6", "r", true, false, QStringLiteral(" Adler ")));  // a per-round team is no team
  v = turnier::deriveRegistrationValues(formee(2, 1, 1000), regs, teams, true, false);
  EXPECT_FALSE(v.teamsReady);
  EXPECT_EQ(v.unassigned.size(), 1u);
  // The wish of p6 is the only one among the six rows. It counts because p6 has no fixed team:
  // membership in the per-round team leaves him unassigned.
  EXPECT_EQ(v.wishCount, 1);
  // An empty team is unpaid even when every registration paid.
  std::vector<TournamentWithPlayer> paid{reg("p1", "a", true), reg("p2", "a", true)};
  EXPECT_FALSE(turnier::deriveRegistrationValues(formee(2, 0, 500), paid, {team("a", 1), team("b", 2)}, true, false)
                   .feeFullyPaid());
  EXPECT_TRUE(turnier::deriveRegistrationValues(formee(2, 0, 500), paid, {team("a", 1)}, true, false).feeFullyPaid());
  // Four registrations with the waiting list are enough; three are not.
  std::vector<TournamentWithPlayer> four{reg("a"), reg("b"), reg("c"), reg("d", std::nullopt, false, true)};
  EXPECT_TRUE(turnier::deriveRegistrationValues(formee(1), four, {}, true, false).enoughPlayers);
  four.pop_back();
  EXPECT_FALSE(turnier::deriveRegistrationValues(formee(1), four, {}, true, false).enoughPlayers);

  // Editing is possible in statuses 0, 6 and 1, changing who takes part in 0 and 6 only. Both need
  // the right to manage and a desk that is not read-only; lacking either one switches both off,
  // even in status 0.
  struct Who {
    int status;
    bool manage, readOnly, canEdit, canChange;
  };
  for (const Who& w : std::vector<Who>{{0, true, false, true, true},
                                       {6, true, false, true, true},
                                       {1, true, false, true, false},
                                       {2, true, false, false, false},
                                       {5, true, false, false, false},
                                       {0, true, true, false, false},
                                       {0, false, false, false, false}}) {
    const auto x = turnier::deriveRegistrationValues(formee(2, w.status), {}, {}, w.manage, w.readOnly);
    EXPECT_EQ(x.canEdit, w.canEdit) << "status " << w.status;
    EXPECT_EQ(x.canChange, w.canChange) << "status " << w.status;
  }
}

TEST(RegistrationRulesTest, NewNamesSplitAtTheLastBlank) {
  struct Case {
    QString in, first, last;
  };
  for (const Case& k : std::vector<Case>{
           {QStringLiteral("Maria Anna Schmidt"), QStringLiteral("Maria Anna"), QStringLiteral("Schmidt")},
           {QStringLiteral("Kiki"), QStringLiteral("Kiki"), QString()},
           {QStringLiteral("  Jo   Berg "), QStringLiteral("Jo"), QStringLiteral("Berg")}}) {
    // Blanks at the ends and runs between words do not end up in the parts: "  Jo   Berg " gives
    // "Jo" and "Berg". A single word is a first name, with the last name empty.
    const auto s = turnier::splitNewName(k.in);
    EXPECT_EQ(s.first, k.first);
    EXPECT_EQ(s.last, k.last);
  }
}

TEST(RegistrationRulesTest, AddPlayerListFiltersTitlesAndNewPlayers) {
  auto pl = [](const QString& id, const QString& first, const QString& last, std::optional<QString> gender, bool guest,
               std::optional<QString> town, std::optional<QString> nick = std::nullopt) {
    db::Player p;
    p.id = id;
    p.firstName = first;
    p.lastName = last;
    p.gender = gender;
    p.isGuest = guest;
    p.homeTown = town;
    p.nickname = nick;
    return p;
  };
  const std::vector<db::Player> all{pl("a", "Anna", "Berg", "f", false, QStringLiteral(" Passau ")),
                                    pl("b", "Bert", "Krug", "m", true, std::nullopt),
                                    pl("c", "Cora", "Lenz", "f", true, QStringLiteral("Regen"))};
  // Only Cora belongs to a group, so filtering by g1 must leave her alone; the two others have no
  // entry in the map at all.
  PlayerGroupsByPlayer groups;
  db::PlayerGroup g;
  g.id = QStringLiteral("g1");
  groups.insert(QStringLiteral("c"), {g});
  struct Case {
    // The cases fill the filter by position: query, gender, guest, group, town. Set parts must all
    // hold together, so men who are no guests match nobody, Bert being a guest. "ber" finds Berg
    // and Bert, thus in either name and whatever the case, and "Passau" finds the town stored with
    // blanks around it.
    AddParticipantFilter f;
    QStringList ids;
  };
  for (const Case& k : std::vector<Case>{{{}, {"a", "b", "c"}},
                                         {{QStringLiteral("ber"), {}, {}, {}, {}}, {"a", "b"}},
                                         {{{}, QStringLiteral("f"), {}, {}, {}}, {"a", "c"}},
                                         {{{}, {}, true, {}, {}}, {"b", "c"}},
                                         {{{}, {}, {}, QStringLiteral("g1"), {}}, {"c"}},
                                         {{{}, {}, {}, {}, QStringLiteral("Passau")}, {"a"}},
                                         {{{}, QStringLiteral("m"), false, {}, {}}, {}}}) {
    QStringList got;
    for (const auto& p : addParticipantMatches(all, k.f, groups)) got << p.id;
    EXPECT_EQ(got, k.ids) << k.f.query.toStdString();
  }
  // The nickname follows in brackets unless it merely repeats the first name; " anna " counts as
  // Anna, since blanks and case are ignored. If there is no name, the nickname stands without
  // brackets.
  EXPECT_EQ(addParticipantTitle(pl("x", "Anna", "Berg", {}, false, {}, QStringLiteral("Nanni"))),
            QStringLiteral("Anna Berg (Nanni)"));
  EXPECT_EQ(addParticipantTitle(pl("x", "Anna", "Berg", {}, false, {}, QStringLiteral(" anna "))),
            QStringLiteral("Anna Berg"));
  EXPECT_EQ(addParticipantTitle(pl("x", "", "", {}, false, {}, QStringLiteral("Kiki"))), QStringLiteral("Kiki"));
  // Only a nickname: it stands in as first name; a first name alone is not enough.
  const auto nickOnly = newPlayerFromForm(QString(), QString(), QStringLiteral(" Kiki "), {}, QString(), test::kOrg);
  ASSERT_TRUE(nickOnly);
  EXPECT_EQ(nickOnly->firstName, QStringLiteral("Kiki"));
  EXPECT_EQ(nickOnly->nickname, QStringLiteral("Kiki"));
  EXPECT_TRUE(nickOnly->lastName.isEmpty());
  EXPECT_FALSE(newPlayerFromForm(QStringLiteral("Jo"), QStringLiteral("  "), QString(), {}, QString(), test::kOrg));
  const auto full = newPlayerFromForm(QStringLiteral("Jo"), QStringLiteral("Berg"), QString(), QStringLiteral("m"),
                                      QStringLiteral(" Regen "), test::kOrg);
  ASSERT_TRUE(full);
  EXPECT_EQ(full->homeTown, QStringLiteral("Regen"));
  // An empty nickname field is stored as unset rather than as an empty text, so it cannot be taken
  // for a nickname.
  EXPECT_FALSE(full->nickname);
}

// ---- the desk on the real stores ----

struct DeskTest : test::SetupFixture {
  // Parent of the views that the tests open. Snack bars are looked up on it as well, so one left
  // by an earlier view can still be read through snack().
  QWidget host;
  // The tournament created last. The helpers below read it at each call, so a second tournament()
  // turns status(), teamCount() and open() to the new one, while a view already open stays with
  // its own.
  QString tid;

  void SetUp() override {
    test::SetupFixture::SetUp();
    host.resize(1100, 720);
    host.show();
    // The setting is a static handed out by reference, so it applies to every view. 50 ms keep the
    // draws short; tests that need the real length set it themselves, and TearDown() puts back
    // 3000 whichever value they left.
    TurnierRegistrationView::drawAnimationMs() = 50;
  }
  void TearDown() override {
    TurnierRegistrationView::drawAnimationMs() = 3000;
    test::SetupFixture::TearDown();
  }

  // A formée doubles tournament (or another type) in a status.
  QString tournament(int status, int teamSize = 2, int type = 4, int variant = 0, int64_t fee = 0) {
    tid = addTournament(QStringLiteral("Frühjahrsturnier"), type, status, Timestamp::utc(1767225600000000));
    // addTournament() is not given these four values, so they are written afterwards. Tests call
    // this before open(), and the view then finds the finished row on its first load.
    db().execute(QStringLiteral("UPDATE tournaments SET team_size = ?, variant = ?, entry_fee = ?, "
                                "tournament_system = 1 WHERE id = ?"),
                 {int64_t(teamSize), int64_t(variant), fee, tid});
    return tid;
  }
  TurnierRepository& turnierRepo() { return turnierProviders(*c).turnierRepositoryProvider(); }
  TournamentsRepository& repo() { return tournamentProviders(*c).tournamentsRepositoryProvider(); }
  // The ids come back in the order of creation, which the tests use to know who is in which team.
  // A second batch takes another prefix to keep its names apart.
  QStringList registered(int n, const QString& prefix = QStringLiteral("Spieler")) {
    const QStringList ids = addPlayers(n, prefix);
    turnierRepo().registerPlayers(test::kOrg, ids, tid);
    return ids;
  }
  // The host owns the view, so it lives on until the host goes. Tests that open several in a loop
  // delete each one, otherwise the old view would keep following the store beside the new one. The
  // view returned here has already been settled.
  TurnierRegistrationView& open(std::function<void()> onStarted = {}) {
    auto* v = new TurnierRegistrationView(*c, tid, std::move(onStarted), &host);
    v->resize(host.size());
    v->show();
    settle(*v);
    return *v;
  }
  // Waits for the first values, lets pending change events arrive, then rebuilds at once instead
  // of waiting for the view to do so. After the first load the wait is over immediately, and it is
  // the drained events that bring in later changes. Pointers to widgets found before may be dead
  // afterwards, so look them up again.
  void settle(TurnierRegistrationView& v) {
    test::waitUntil([&] { return v.values() != nullptr; });
    test::drainEvents(10);
    v.rebuildNow();
  }
  QString snack() {
    auto* bar = KugelixSnackBar::current(&host);
    return bar ? bar->message() : QString();
  }
  // Read from the table and not from the view, so it shows what was really stored even when the
  // view has not caught up.
  int64_t status() { return count(QStringLiteral("SELECT status FROM tournaments WHERE id = ?"), {tid}); }
  int64_t teamCount() {
    return count(QStringLiteral("SELECT COUNT(*) FROM tournament_teams WHERE tournament_id = ?"), {tid});
  }
  // Page 0 is the list and page 1 the teams. The search runs through the whole tree below the
  // page, and repeating it after each settle() avoids widgets that a rebuild has replaced.
  template <class W>
  QList<W*> all(TurnierRegistrationView& v, int page, const QString& name) {
    return v.page(page)->findChildren<W*>(name);
  }
};

TEST_F(DeskTest, AFailedFirstLoadShowsTheErrorAndItsRetryLoadsAgain) {
  signIn(1);
  tournament(0);
  registered(2);
  // With the table gone under its name the first load must fail, yet the rows are kept; naming it
  // back makes the same load succeed.
  db().execute(QStringLiteral("ALTER TABLE tournament_players RENAME TO tournament_players_away"));
  // Built by hand and not through open(), because settle() waits for values and here none are to
  // come.
  auto* v = new TurnierRegistrationView(*c, tid, {}, &host);
  v->resize(host.size());
  v->show();
  // Looked up at each call, since the error page may not exist until the load has failed; the wait
  // below therefore tests the pointer before it asks for visibility.
  auto failedPage = [&] { return v->findChild<QWidget*>(QStringLiteral("registrationFailed")); };
  ASSERT_TRUE(test::waitUntil([&] { return failedPage() && failedPage()->isVisible(); }));
  EXPECT_EQ(v->values(), nullptr);
  if (QApplication::platformName() == QLatin1String("offscreen"))
    kx::testing::saveScreenshot(&host, QStringLiteral("TurnierRegistrationView_failed"), false);
  db().execute(QStringLiteral("ALTER TABLE tournament_players_away RENAME TO tournament_players"));
  auto* retry = v->findChild<QPushButton*>(QStringLiteral("registrationRetry"));
  ASSERT_NE(retry, nullptr);
  retry->click();
  ASSERT_TRUE(test::waitUntil([&] { return v->values() != nullptr; }));
  EXPECT_FALSE(failedPage()->isVisible());
}

// Two registered players of one name are told apart on the desk, as
// everywhere else; the others keep their plain names.
TEST_F(DeskTest, NamesakesAreToldApart) {
  tournament(0);
  const QString a1 = addPlayer(QStringLiteral("Anna"), QStringLiteral("Bauer"));
  const QString a2 = addPlayer(QStringLiteral("Anna"), QStringLiteral("Bauer"));
  const QString otto = addPlayer(QStringLiteral("Otto"), QStringLiteral("Imhof"));
  // One namesake gets a town and the other a birth year, so each has a single detail to be told
  // apart by. The titles are compared at their end, which leaves open what the row puts in front
  // of the name.
  db().execute(QStringLiteral("UPDATE players SET home_town = 'Bonn' WHERE id = ?"), {a1});
  db().execute(QStringLiteral("UPDATE players SET birth_year = 1961 WHERE id = ?"), {a2});
  turnierRepo().registerPlayers(test::kOrg, {a1, a2, otto}, tid);
  auto& v = open();
  QHash<QString, QString> titles;
  for (auto* row : all<QWidget>(v, 0, QStringLiteral("registrationRow")))
    if (auto* t = row->findChild<QLabel*>(QStringLiteral("rowTitle")))
      titles.insert(row->property("playerId").toString(), t->text());
  ASSERT_EQ(titles.size(), 3);
  EXPECT_TRUE(titles.value(a1).endsWith(QStringLiteral("Bauer, Anna (Bonn)"))) << titles.value(a1).toStdString();
  EXPECT_TRUE(titles.value(a2).endsWith(QStringLiteral("Bauer, Anna (1961)"))) << titles.value(a2).toStdString();
  EXPECT_TRUE(titles.value(otto).endsWith(QStringLiteral("Imhof, Otto"))) << titles.value(otto).toStdString();
}

TEST_F(DeskTest, ControlsFollowStatusAndRights) {
  signIn(1);
  tournament(0, 2, 2, 1);  // a mini tournament: the list tab lists players
  registered(5);
  auto& v = open();
  // Status 0: the list adds players and moves to the waiting list; the teams
  // tab builds teams and closes the registration.
  EXPECT_FALSE(all<QWidget>(v, 0, QStringLiteral("addPlayerButton")).isEmpty());
  EXPECT_EQ(all<QToolButton>(v, 0, QStringLiteral("waitlistToggle")).size(), 5);
  EXPECT_EQ(all<QToolButton>(v, 0, QStringLiteral("removeParticipant")).size(), 5);
  EXPECT_FALSE(all<QWidget>(v, 1, QStringLiteral("randomTeamsButton")).isEmpty());
  ASSERT_EQ(all<QPushButton>(v, 1, QStringLiteral("finishRegistrationButton")).size(), 1);
  v.finishRegistration();
  EXPECT_EQ(status(), 1);
  settle(v);
  // Ready: presence stays, removing and the waiting list go, the start comes.
  EXPECT_EQ(all<QToolButton>(v, 0, QStringLiteral("presentToggle")).size(), 5);
  // These lists are fetched again after settle(); the ones from status 0 belong to widgets that
  // the change of status may have replaced.
  EXPECT_TRUE(all<QToolButton>(v, 0, QStringLiteral("removeParticipant")).isEmpty());
  EXPECT_TRUE(all<QToolButton>(v, 0, QStringLiteral("waitlistToggle")).isEmpty());
  EXPECT_TRUE(all<QWidget>(v, 1, QStringLiteral("randomTeamsButton")).isEmpty());
  EXPECT_EQ(all<QPushButton>(v, 1, QStringLiteral("drawAndStartButton")).size(), 1);
  // Running, or a player: nothing acts.
  db().execute(QStringLiteral("UPDATE tournaments SET status = 2 WHERE id = ?"), {tid});  // running
  settle(v);
  EXPECT_TRUE(all<QToolButton>(v, 0, QStringLiteral("presentToggle")).isEmpty());
  // The bar itself stays while the tournament runs and only its buttons are gone. Checking for the
  // bar first keeps front() off an empty list.
  ASSERT_FALSE(all<QWidget>(v, 0, QStringLiteral("registrationActions")).isEmpty());
  EXPECT_TRUE(
      all<QWidget>(v, 0, QStringLiteral("registrationActions")).front()->findChildren<QPushButton*>().isEmpty());
  db().execute(QStringLiteral("UPDATE tournaments SET status = 0 WHERE id = ?"), {tid});
  // Another user signs in while the view stays open, so the rights must be derived again from the
  // session and not kept from the first load. The five rows remain readable; only the controls go.
  addUser(QStringLiteral("u4"), QStringLiteral("lena"), 4);
  signIn(4, QStringLiteral("u4"));
  settle(v);
  EXPECT_FALSE(v.values()->canManage);
  EXPECT_TRUE(all<QToolButton>(v, 0, QStringLiteral("presentToggle")).isEmpty());
  EXPECT_EQ(all<QWidget>(v, 0, QStringLiteral("registrationRow")).size(), 5);
}

// Set back to take registrations after games were recorded, the desk
// offers no draw that must fail: in every status that takes registrations its
// way on is "Turnier fortsetzen", with the draw and the results kept.
TEST_F(DeskTest, ASetBackTournamentWithResultsResumesInsteadOfDrawing) {
  signIn(1);
  tournament(2);
  const QStringList p = registered(6);
  const QString a = turnierRepo().createNamedTeam(QStringLiteral("Adler"), test::kOrg, {p[0], p[1]}, tid);
  turnierRepo().createNamedTeam(QStringLiteral("Bären"), test::kOrg, {p[2], p[3]}, tid);
  turnierRepo().createNamedTeam(QStringLiteral("Wölfe"), test::kOrg, {p[4], p[5]}, tid);
  turnierRepo().generateFirstRound(tid);
  // Three teams leave one without an opponent, and that match has no team B, so no result can be
  // entered for it. The one real match gets 13:5, which is enough to rule out a new draw.
  for (const auto& m : turnierRepo().getRoundMatches(tid))
    if (m.teamBId) turnierRepo().recordRoundResult(m.id, 13, 5);
  // Compared after each resume: the same number of matches means that nothing was drawn again or
  // thrown away.
  const auto before = turnierRepo().getRoundMatches(tid).size();
  int started = 0;
  for (int back : {6, 0, 1}) {
    SCOPED_TRACE(back);
    repo().setStatus(tid, back);
    auto& v = open([&] { ++started; });
    EXPECT_TRUE(all<QPushButton>(v, 1, QStringLiteral("finishRegistrationButton")).isEmpty());
    EXPECT_TRUE(all<QPushButton>(v, 1, QStringLiteral("drawAndStartButton")).isEmpty());
    const auto resume = all<QPushButton>(v, 1, QStringLiteral("resumeTournamentButton"));
    ASSERT_EQ(resume.size(), 1);
    // Resuming asks no question and tells the host at once. Over the statuses 6, 0 and 1 the
    // callback must therefore have come three times.
    resume.front()->click();
    EXPECT_EQ(status(), 2);
    EXPECT_EQ(turnierRepo().getRoundMatches(tid).size(), before);
    delete &v;
  }
  EXPECT_EQ(started, 3);
  (void)a;
}

TEST_F(DeskTest, TeamsFillToTheirRoomAndWithdrawalsPromote) {
  signIn(1);
  tournament(0);
  const QStringList p = registered(6);
  const QString a = turnierRepo().createNamedTeam(QStringLiteral("Adler"), test::kOrg, {p[0], p[1], p[2]}, tid);
  auto& v = open();
  v.assignPlayerToTeam(p[3], a);  // a doubles team holds three
  EXPECT_EQ(snack(), QStringLiteral("Team ist voll (3 Spieler)."));
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tournament_players WHERE team_id = ?"), {a}), 3);
  // Picked for a team with room for one: the first joins, the second is
  // registered without a team and the notice says why.
  const QString b = turnierRepo().createNamedTeam(QStringLiteral("Bären"), test::kOrg, {p[3], p[4]}, tid);
  settle(v);
  const QStringList fresh = addPlayers(2, QStringLiteral("Neu"));
  // Bären has two of its three places taken, so one newcomer fits. The reason for leaving the
  // other out comes back as the return value, not as a snack bar, so that the caller can show it.
  EXPECT_EQ(v.registerChosen(fresh, b), QStringLiteral("Team ist voll (3 Spieler)."));
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tournament_players WHERE team_id = ?"), {b}), 3);
  // The two without a team are p[5], who was never put into one, and the second newcomer, whose
  // registration must survive although the team was full.
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tournament_players WHERE tournament_id = ? AND team_id IS NULL"),
                  {tid}),
            2);
  // A waitlisted team moves up when a team leaves.
  const QString w = turnierRepo().createNamedTeam(QStringLiteral("Wölfe"), test::kOrg, {p[5]}, tid);
  db().execute(QStringLiteral("UPDATE tournament_teams SET waitlisted = 1 WHERE id = ?"), {w});
  settle(v);
  test::SetupFixture::answerDialog(
      [](AppDialog* d) { d->findChild<QPushButton*>(QStringLiteral("ConfirmButton"))->click(); });
  // Copied out of the view's values, because withdrawing the team changes the store and the values
  // are then built anew.
  db::TournamentTeam bt;
  for (const auto& t : v.values()->teams)
    if (t.id == b) bt = t;
  v.withdrawTeam(bt);
  EXPECT_EQ(snack(), QStringLiteral("Team abgemeldet – nächstes Wartelisten-Team nachgerückt."));
  // Wölfe was put on the waiting list by hand and had to come off it in the same action that
  // removed Bären.
  EXPECT_EQ(count(QStringLiteral("SELECT waitlisted FROM tournament_teams WHERE id = ?"), {w}), 0);
}

TEST_F(DeskTest, RandomAndWishTeams) {
  signIn(1);
  tournament(0);
  const QStringList p = registered(7);
  auto& v = open();
  // Seven players in doubles need four names: three pairs and one player alone, the same split
  // that the sizes below show.
  EXPECT_EQ(turnier::randomTeamNameCount(*v.values()), 4);
  test::SetupFixture::answerDialog(
      [](AppDialog* d) { d->findChild<QPushButton*>(QStringLiteral("ConfirmButton"))->click(); });
  v.formRandomTeams();
  EXPECT_EQ(snack(), QStringLiteral("7 Spieler in Teams eingeteilt"));
  const auto sizes = db().select(QStringLiteral("SELECT COUNT(*) FROM tournament_players WHERE tournament_id = ? "
                                                "GROUP BY team_id ORDER BY 1 DESC"),
                                 {tid});
  QStringList got;
  for (size_t i = 0; i < sizes.size(); ++i) got << QString::number(db::toInt(sizes[i].value(0)));
  EXPECT_EQ(got, QStringList({"2", "2", "2", "1"}));
  // Compared in lower case, so two names that differ only in their capitals would count as one and
  // fail the test.
  EXPECT_EQ(
      count(QStringLiteral("SELECT COUNT(DISTINCT lower(name)) FROM tournament_teams WHERE tournament_id = ?"), {tid}),
      4);

  // Wishes: three "Eiserne Adler" and two in lower case make one team of five.
  tournament(0);
  const QStringList q = registered(5, QStringLiteral("Wunsch"));
  for (int i = 0; i < 5; ++i)
    turnierRepo().updateRegistration(q[i], tid, std::nullopt,
                                     i < 3 ? QStringLiteral("Eiserne Adler") : QStringLiteral("eiserne adler"),
                                     std::nullopt, std::nullopt, std::nullopt, std::nullopt);
  auto& w = open();
  EXPECT_EQ(w.values()->wishCount, 5);
  // All five go into one team although a doubles team normally has room for three: the size does
  // not split a wish. The team takes the spelling "Eiserne Adler", and the two lower-case wishes
  // join it instead of making a second team.
  w.formTeamsFromWishes();
  EXPECT_EQ(snack(), QStringLiteral("5 Spieler in Teams eingeteilt"));
  EXPECT_EQ(teamCount(), 1);
  EXPECT_EQ(
      db::toText(
          db().select(QStringLiteral("SELECT name FROM tournament_teams WHERE tournament_id = ?"), {tid}).scalar()),
      QStringLiteral("Eiserne Adler"));
  // Everyone has a team now, so although the wishes are still stored, none of them is open and the
  // second run changes nothing.
  w.formTeamsFromWishes();
  EXPECT_EQ(snack(), QStringLiteral("Keine offenen Wunschteams zum Einteilen gefunden."));
}

TEST_F(DeskTest, APlayerGetsANewTeamOfItsOwn) {
  signIn(1);
  tournament(0);
  const QStringList p = registered(3);
  turnierRepo().updateRegistration(p[0], tid, std::nullopt, QStringLiteral("  Wilde Kugeln "), std::nullopt,
                                   std::nullopt, std::nullopt, std::nullopt);
  auto& v = open();
  QString initial;
  test::SetupFixture::answerDialog([&](AppDialog* d) {
    auto* field = d->findChild<QLineEdit*>(QStringLiteral("teamNameField"));
    ASSERT_NE(field, nullptr);
    // The field starts with the player's wish without its blanks. What is typed over it wins and
    // is trimmed too, as the stored name shows.
    initial = field->text();
    field->setText(QStringLiteral("  Die Flinken "));
    kx::testing::saveScreenshot(d, QStringLiteral("TeamNameDialog"), false);
    d->findChild<QPushButton*>(QStringLiteral("teamNameSave"))->click();
  });
  v.assignToNewTeam(v.values()->registrations.front());
  EXPECT_EQ(initial, QStringLiteral("Wilde Kugeln"));  // the wish, trimmed
  EXPECT_EQ(db::toText(db().select(QStringLiteral("SELECT t.name FROM tournament_teams t JOIN tournament_players p "
                                                  "ON p.team_id = t.id WHERE p.player_id = ?"),
                                   {p[0]})
                           .scalar()),
            QStringLiteral("Die Flinken"));
  // Cancelled: nothing written.
  settle(v);
  test::SetupFixture::answerDialog(
      [](AppDialog* d) { d->findChild<QPushButton*>(QStringLiteral("teamNameCancel"))->click(); });
  // Cancelled for the last registration, who has no team yet, so a team made by mistake would
  // raise the count to 2.
  v.assignToNewTeam(v.values()->registrations.back());
  EXPECT_EQ(teamCount(), 1);
}

TEST_F(DeskTest, EditingARegistrationRenamesAndStores) {
  signIn(1);
  tournament(0);
  const QStringList p = registered(1);
  auto& v = open();
  // A copy, so that the registration handed to the editor does not depend on the view's list,
  // which is renewed when the edit is stored.
  const auto r = v.values()->registrations.front();
  test::SetupFixture::answerDialog([](AppDialog* d) {
    auto* name = d->findChild<QLineEdit*>(QStringLiteral("regName"));
    ASSERT_NE(name, nullptr);
    // The dialog has one field for the whole name. Storing splits it at the last blank, so two
    // first names stay together; the wish is stored without its outer blanks.
    name->setText(QStringLiteral("Maria Anna Schmidt"));
    auto* wish = d->findChild<QLineEdit*>(QStringLiteral("regTeam"));
    ASSERT_NE(wish, nullptr);
    wish->setText(QStringLiteral(" Eiserne Adler "));
    d->findChild<QPushButton*>(QStringLiteral("regSave"))->click();
  });
  v.editRegistration(r);
  const auto player = db().byId<db::Player>(p[0]);
  ASSERT_TRUE(player);
  EXPECT_EQ(player->firstName, QStringLiteral("Maria Anna"));
  EXPECT_EQ(player->lastName, QStringLiteral("Schmidt"));
  EXPECT_EQ(db::toText(db().select(QStringLiteral("SELECT registered_team FROM tournament_players WHERE player_id = ?"),
                                   {p[0]})
                           .scalar()),
            QStringLiteral("Eiserne Adler"));
  EXPECT_FALSE(v.busy());
}

TEST_F(DeskTest, DrawAndStart) {
  signIn(1);
  tournament(1, 2, 4, 0, 1000);
  const QStringList p = registered(4);
  turnierRepo().createNamedTeam(QStringLiteral("Adler"), test::kOrg, {p[0], p[1]}, tid);
  auto& v = open();
  // One team: the store draws nothing and the status stays.
  QString asked;
  // Puts all four players into the only team. Nobody is left without one, so the draw can fail
  // only because there are fewer than two teams.
  db().execute(QStringLiteral("UPDATE tournament_players SET team_id = (SELECT id FROM tournament_teams "
                              "WHERE tournament_id = ?) WHERE tournament_id = ?"),
               {tid, tid});
  settle(v);
  test::SetupFixture::answerDialog([&](AppDialog* d) {
    // Gathers the texts of all labels, because the fee warning is only one part of the question.
    // It says 1 although four players owe money: with fixed teams the count goes by team.
    for (auto* l : d->findChildren<QLabel*>()) asked += l->text() + QLatin1Char('\n');
    d->findChild<QPushButton*>(QStringLiteral("ConfirmButton"))->click();
  });
  v.drawAndStart();
  EXPECT_TRUE(asked.contains(QStringLiteral("Achtung: 1 Teilnehmer haben das Startgeld noch nicht bezahlt.")));
  // The refusal comes after the question has been confirmed and the animation has run, not on
  // return from drawAndStart(), so the test has to wait for it.
  test::waitUntil([&] { return !snack().isEmpty(); });
  EXPECT_EQ(snack(), QStringLiteral("Mindestens 2 Teams nötig."));
  EXPECT_EQ(status(), 1);

  // Two teams: drawn, running, selected, round 1 revealed, the host told.
  db().execute(QStringLiteral("UPDATE tournament_players SET team_id = NULL WHERE player_id IN (?, ?)"), {p[2], p[3]});
  turnierRepo().createNamedTeam(QStringLiteral("Bären"), test::kOrg, {p[2], p[3]}, tid);
  int started = 0;
  auto& w = open([&] { ++started; });
  test::SetupFixture::answerDialog(
      [](AppDialog* d) { d->findChild<QPushButton*>(QStringLiteral("ConfirmButton"))->click(); });
  // Back to the full length, to prove that the draw waits for the animation. The clock starts just
  // before the call and at least 2900 ms must pass until status 2 is seen, 100 ms less than the
  // set 3000. The wait allows 6000, so a slow machine does not fail it.
  TurnierRegistrationView::drawAnimationMs() = 3000;
  QElapsedTimer clock;
  clock.start();
  w.drawAndStart();
  test::drainEvents();
  kx::testing::saveScreenshot(&host, QStringLiteral("DrawAnimationDialog"), false);
  ASSERT_TRUE(test::waitUntil([&] { return status() == 2; }, 6000));
  EXPECT_GE(clock.elapsed(), 2900);
  EXPECT_EQ(started, 1);
  EXPECT_EQ(c->selectedTournamentControllerProvider().tournamentId(), tid);
  // The reveal is how the draw hands over to the screen that follows: it must name round 1 of this
  // very tournament.
  const auto reveal = turnierProviders(*c).turnierRevealProvider().get();
  ASSERT_TRUE(reveal);
  EXPECT_EQ(reveal->roundNo, 1);
  EXPECT_EQ(reveal->tournamentId, tid);
  EXPECT_GT(count(QStringLiteral("SELECT COUNT(*) FROM tournament_round_matches WHERE tournament_id = ?"), {tid}), 0);
}

// While the lamps play the desk is busy: a second press asks nothing, keys
// do not reach the window, and the end clears the flag.
TEST_F(DeskTest, TheDrawRunsBusyAndTheLampsKeepKeysAway) {
  signIn(1);
  tournament(1, 2, 4, 0, 0);
  const QStringList p = registered(4);
  turnierRepo().createNamedTeam(QStringLiteral("Adler"), test::kOrg, {p[0], p[1]}, tid);
  turnierRepo().createNamedTeam(QStringLiteral("Bären"), test::kOrg, {p[2], p[3]}, tid);
  auto& v = open();
  // Sits on the host beside the view, not inside it, so it shows whether keys are kept from the
  // whole window or only from the desk.
  auto* field = new QLineEdit(&host);
  field->show();
  host.activateWindow();
  field->setFocus();
  // Long enough that the checks up to the second press happen while the lamps are still on; at 50
  // ms the draw might already be over.
  TurnierRegistrationView::drawAnimationMs() = 1500;
  test::SetupFixture::answerDialog(
      [](AppDialog* d) { d->findChild<QPushButton*>(QStringLiteral("ConfirmButton"))->click(); });
  v.drawAndStart();
  EXPECT_TRUE(v.busy());
  ASSERT_TRUE(host.findChild<QWidget*>(QStringLiteral("drawAnimationLayer")));
  QTest::keyClicks(field, QStringLiteral("abc"));
  EXPECT_TRUE(field->text().isEmpty());
  int asked = 0;
  // Would count a question and turn it down. Because the first draw is still running, the second
  // press must return before it asks, and the count stays 0.
  test::SetupFixture::answerDialog([&](AppDialog* d) {
    ++asked;
    d->reject();
  });
  v.drawAndStart();
  test::drainEvents();
  EXPECT_EQ(asked, 0);
  ASSERT_TRUE(test::waitUntil([&] { return status() == 2; }, 6000));
  EXPECT_FALSE(v.busy());
  // Gives the animation layer time to go after the status has changed; while it is up, the typed
  // keys would still be swallowed.
  test::drainEvents();
  QTest::keyClicks(field, QStringLiteral("abc"));
  EXPECT_EQ(field->text(), QStringLiteral("abc"));
}

TEST_F(DeskTest, FeeLineCountsTeamsAndADrawWithResultsIsRefused) {
  signIn(1);
  tournament(1, 2, 4, 0, 1000);
  const QStringList p = registered(4);
  const QString a = turnierRepo().createNamedTeam(QStringLiteral("Adler"), test::kOrg, {p[0], p[1]}, tid);
  const QString b = turnierRepo().createNamedTeam(QStringLiteral("Bären"), test::kOrg, {p[2], p[3]}, tid);
  turnierRepo().createNamedTeam(QStringLiteral("Leer"), test::kOrg, {}, tid);
  // Three of the four players have paid, which leaves Bären open. Leer has nobody who could have
  // paid and is open as well, hence two teams.
  for (const QString& id : {p[0], p[1], p[2]}) repo().setFeePaid(true, id, tid);
  auto& v = open();
  v.showTab(1);
  settle(v);
  // Bären lacks one fee and the empty team counts as unpaid.
  const auto fee = all<QLabel>(v, 1, QStringLiteral("feeText"));
  ASSERT_EQ(fee.size(), 1);
  // The amount is formatted with a no-break space before the euro sign. It is replaced by a plain
  // one so that the expected text can be typed normally.
  EXPECT_EQ(fee[0]->text().replace(QChar(0xA0), QLatin1Char(' ')),
            QStringLiteral("Startgeld: 2 Teams noch offen. (10,00 €)"));

  // A result already recorded: the draw is refused with its text, the status stays.
  const QString ts = now();
  // The result goes straight into the table, since recording it the usual way would need a draw
  // first. The tournament stays in status 1 and the desk still takes a call to drawAndStart(), so
  // the refusal has to come from the draw itself.
  db().execute(QStringLiteral("INSERT INTO tournament_round_matches (id, organization_id, tournament_id, round_no, "
                              "team_a_id, team_b_id, score_a, score_b, winner_team_id, created_at, updated_at) "
                              "VALUES ('m1', ?, ?, 1, ?, ?, 13, 5, ?, ?, ?)"),
               {test::kOrg, tid, a, b, a, ts, ts});
  test::SetupFixture::answerDialog(
      [](AppDialog* d) { d->findChild<QPushButton*>(QStringLiteral("ConfirmButton"))->click(); });
  v.drawAndStart();
  ASSERT_TRUE(test::waitUntil([&] { return !snack().isEmpty(); }));
  EXPECT_EQ(snack(), QStringLiteral("Neu auslosen nicht möglich — es wurden bereits Spiele erfasst."));
  EXPECT_EQ(status(), 1);
}

// After "all paid" the chips and team buttons stay, so one fee can be set back to open.
TEST_F(DeskTest, AFeeMarkedPaidForAllCanBeSetBackToOpen) {
  signIn(1);
  // A fee that was never set is NULL and counts as open, the same as 0.
  auto feeOf = [&](const QString& pid) {
    return count(QStringLiteral(
                     "SELECT COALESCE(fee_paid, 0) FROM tournament_players WHERE tournament_id = ? AND player_id = ?"),
                 {tid, pid});
  };
  // Confirms the question, then waits until the view itself reports no open fees. An ASSERT that
  // fails in here leaves only this lambda, and the test goes on after the call.
  auto markAll = [&](TurnierRegistrationView& v) {
    test::SetupFixture::answerDialog(
        [](AppDialog* d) { d->findChild<QPushButton*>(QStringLiteral("ConfirmButton"))->click(); });
    v.markAllFeesPaid();
    ASSERT_TRUE(test::waitUntil([&] { return v.values() && !v.values()->feesOutstanding; }));
    settle(v);
  };
  {  // players: the row chip
    tournament(0, 2, 2, 1, 500);
    const QStringList p = registered(3);
    auto& v = open();
    markAll(v);
    EXPECT_TRUE(all<QWidget>(v, 0, QStringLiteral("feeText")).isEmpty());
    auto chips = all<QPushButton>(v, 0, QStringLiteral("feeChip"));
    ASSERT_EQ(chips.size(), 3);
    for (auto* chip : chips) EXPECT_TRUE(chip->property("paid").toBool());
    // One chip changes one player. The loop below counts exactly one open fee among the three, and
    // the fee line, gone while all had paid, returns.
    chips.front()->click();
    ASSERT_TRUE(test::waitUntil([&] { return v.values()->feesOutstanding; }));
    settle(v);
    int open = 0;
    for (const QString& id : p) open += feeOf(id) == 0 ? 1 : 0;
    EXPECT_EQ(open, 1);
    EXPECT_EQ(all<QWidget>(v, 0, QStringLiteral("feeText")).size(), 1);
    delete &v;
  }
  {  // fixed teams: the team header's button
    tournament(0, 2, 4, 0, 500);
    const QStringList p = registered(4);
    turnierRepo().createNamedTeam(QStringLiteral("Adler"), test::kOrg, {p[0], p[1]}, tid);
    turnierRepo().createNamedTeam(QStringLiteral("Bären"), test::kOrg, {p[2], p[3]}, tid);
    auto& v = open();
    v.showTab(1);
    settle(v);
    markAll(v);
    auto buttons = all<QToolButton>(v, 1, QStringLiteral("teamFee"));
    ASSERT_EQ(buttons.size(), 2);
    EXPECT_TRUE(buttons.front()->property("paid").toBool());
    // The button in a team's header stands for both members: of the four fees two go back to open
    // and the other team's two stay paid.
    buttons.front()->click();
    ASSERT_TRUE(test::waitUntil([&] { return v.values()->feesOutstanding; }));
    EXPECT_EQ(feeOf(p[0]) + feeOf(p[1]) + feeOf(p[2]) + feeOf(p[3]), 2);
  }
}

TEST_F(DeskTest, LeftoversGoOntoTheSmallestTeamsInOneWrite) {
  signIn(1);
  tournament(0);
  // Two teams of two leave two players over. Each team has one place left, so the two are shared
  // out and both teams end with three.
  const QStringList p = registered(6);
  const QString a = turnierRepo().createNamedTeam(QStringLiteral("Adler"), test::kOrg, {p[0], p[1]}, tid);
  const QString b = turnierRepo().createNamedTeam(QStringLiteral("Bären"), test::kOrg, {p[2], p[3]}, tid);
  auto& v = open();
  v.showTab(1);
  EXPECT_EQ(all<QWidget>(v, 1, QStringLiteral("leftoverCard")).size(), 1);
  // The lines show one after the other: the number shown, each time it
  // changes (looked at on every turn of the loop, so no step is missed
  // however late the reveal's timer comes); once all show, applying takes
  // all of them.
  std::vector<int> revealed;
  QStringList details;
  bool answered = false;
  QElapsedTimer since;
  since.start();
  QTimer watch;
  watch.setInterval(5);
  // Runs inside the dialog's own event loop, because distributeLeftovers() returns only once the
  // dialog is closed. It counts the lines already revealed and notes the number when it differs
  // from the last one noted.
  QObject::connect(&watch, &QTimer::timeout, [&] {
    AppDialog* d = AppDialog::current();
    if (!d || answered) return;
    int n = 0;
    for (auto* line : d->findChildren<QWidget*>(QStringLiteral("distributeRow")))
      n += line->property("revealed").toBool();
    if (revealed.empty() || revealed.back() != n) revealed.push_back(n);
    // Waits for both lines before applying. After the test's patience is used up it goes on
    // regardless, so a reveal that stalls fails at the comparison below and does not hang the run.
    if (n < 2 && since.elapsed() < test::patientMs()) return;
    answered = true;
    for (auto* l : d->findChildren<QLabel*>(QStringLiteral("distributeDetail"))) details << l->text();
    kx::testing::saveScreenshot(d, QStringLiteral("DistributeLeftoversDialog"), false);
    d->findChild<QPushButton*>(QStringLiteral("distributeApply"))->click();
  });
  watch.start();
  v.distributeLeftovers();
  watch.stop();
  // The 0 matters as much as the rest: it proves that the dialog opens with no line shown and does
  // not reveal both at once.
  EXPECT_EQ(revealed, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(details, QStringList({QStringLiteral("wird Triplette · je 2 Kugeln"),
                                  QStringLiteral("wird Triplette · je 2 Kugeln")}));
  EXPECT_EQ(snack(), QStringLiteral("2 Spieler verteilt."));
  for (const QString& t : {a, b})
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tournament_players WHERE team_id = ?"), {t}), 3);
  // Full teams and no solo teams: nothing to place.
  const QString late = registered(1, QStringLiteral("Spät")).front();
  settle(v);
  // Both teams hold three and teams of one are not allowed yet, so the late player fits nowhere.
  // No dialog opens here, only the notice.
  v.distributeLeftovers();
  EXPECT_EQ(snack(), QStringLiteral("Keine Spieler zum Verteilen."));
  // A failing write stores nothing and leaves the desk usable.
  v.setAllowSoloTeams(true);
  settle(v);
  // With solo teams allowed the late player needs a team of his own. The trigger aborts exactly
  // that insert, and the error must reach the caller while the player stays unassigned, the team
  // count stays at 2 and the busy flag is cleared.
  db().execute(
      QStringLiteral("CREATE TRIGGER fail_teams BEFORE INSERT ON tournament_teams "
                     "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
  test::SetupFixture::answerDialog(
      [](AppDialog* d) { d->findChild<QPushButton*>(QStringLiteral("distributeApply"))->click(); });
  EXPECT_ANY_THROW(v.distributeLeftovers());
  EXPECT_FALSE(v.busy());
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tournament_players WHERE player_id = ? AND team_id IS NOT NULL"),
                  {late}),
            0);
  EXPECT_EQ(teamCount(), 2);
}

// A long desk builds the blocks within reach of the screen; a change rebuilds
// the block it touched and keeps the others' widgets.
TEST_F(DeskTest, ALongDeskBuildsWhatIsInReachAndAChangeRebuildsOnlyItsTeam) {
  signIn(1);
  tournament(0);
  const QStringList p = registered(64);
  QStringList teams;
  // Thirty pairs use 60 of the 64 players. The last four stay without a team and form the group
  // expected at the end of the page.
  for (int t = 0; t < 30; ++t)
    teams << turnierRepo().createNamedTeam(QStringLiteral("Team %1").arg(t + 1), test::kOrg, {p[2 * t], p[2 * t + 1]},
                                           tid);
  auto& v = open();
  v.showTab(1);
  settle(v);
  // Null means that no widget exists for the team, which is the normal state of a block far below
  // the visible part.
  auto block = [&](const QString& id) -> QWidget* {
    for (auto* b : all<QWidget>(v, 1, QStringLiteral("teamBlock")))
      if (b->property("teamId").toString() == id) return b;
    return nullptr;
  };
  // Three answers: nothing when the block is not built or does not hold the player, otherwise
  // whether his button shows him as present. That tells a player who has moved away from one who
  // is merely absent.
  auto present = [&](const QString& team, const QString& player) {
    QWidget* b = block(team);
    if (!b) return std::optional<bool>();
    for (auto* row : b->findChildren<QWidget*>(QStringLiteral("registrationRow")))
      if (row->property("playerId").toString() == player)
        return std::optional<bool>(
            row->findChild<QToolButton*>(QStringLiteral("presentToggle"))->property("present").toBool());
    return std::optional<bool>();
  };
  const auto built = all<QWidget>(v, 1, QStringLiteral("teamBlock")).size();
  EXPECT_GE(built, 4);
  EXPECT_LT(built, 30);
  EXPECT_EQ(block(teams[29]), nullptr);
  EXPECT_EQ(present(teams[0], p[0]), false);
  // A guarded pointer turns null when its widget is deleted. A rebuilt block therefore fails the
  // comparison below, even if the new widget were to get the old address.
  const QPointer<QWidget> second = block(teams[1]);
  v.setRegistrationPresent(p[0], true);
  settle(v);
  EXPECT_EQ(present(teams[0], p[0]), true);
  EXPECT_EQ(block(teams[1]), second.data());
  // A drop moves the player: both blocks follow, a third stays.
  const QPointer<QWidget> third = block(teams[2]);
  // Moves p[1] from the first team to the second. Both blocks must change, whereas the third has
  // to keep the very same widget.
  v.assignPlayerToTeam(p[1], teams[1]);
  settle(v);
  EXPECT_EQ(present(teams[0], p[1]), std::nullopt);
  EXPECT_EQ(present(teams[1], p[1]), false);
  EXPECT_EQ(block(teams[2]), third.data());
  // Scrolled to the end, the last teams and the players without a team are built.
  auto* area = v.findChild<QScrollArea*>(QStringLiteral("reg-teams"));
  // The events are drained before the scroll bar's maximum is read, because the layout after the
  // change may still move it, and again after scrolling, so that the blocks now in reach get
  // built.
  test::drainEvents(5);
  area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
  test::drainEvents(5);
  EXPECT_NE(block(teams[29]), nullptr);
  EXPECT_EQ(all<QWidget>(v, 1, QStringLiteral("withoutTeamGroup")).size(), 1);
}

// Many leftover players: the preview scrolls, so its buttons stay in the window.
TEST_F(DeskTest, ALongLeftoverPreviewKeepsItsButtonsInTheWindow) {
  signIn(1);
  tournament(0);
  // Four of the 44 are in teams, which leaves 40 to place: far more than the window could show
  // below one another.
  const QStringList p = registered(44);
  turnierRepo().createNamedTeam(QStringLiteral("Adler"), test::kOrg, {p[0], p[1]}, tid);
  turnierRepo().createNamedTeam(QStringLiteral("Bären"), test::kOrg, {p[2], p[3]}, tid);
  auto& v = open();
  v.showTab(1);
  v.setAllowSoloTeams(true);
  settle(v);
  int lines = -1;
  bool inWindow = false;
  test::SetupFixture::answerDialog(
      [&](AppDialog* d) {
        lines = int(d->findChildren<QWidget*>(QStringLiteral("distributeRow")).size());
        auto* apply = d->findChild<QPushButton*>(QStringLiteral("distributeApply"));
        // The button's rectangle is carried over into the coordinates of its window. isVisible()
        // alone would not do, since it is also true for a widget that lies beyond the window's
        // edge.
        const QRect at(apply->mapTo(apply->window(), QPoint(0, 0)), apply->size());
        inWindow = apply->isVisible() && apply->window()->rect().contains(at);
        d->findChild<QPushButton*>(QStringLiteral("distributeCancel"))->click();
      },
      100);
  v.distributeLeftovers();
  EXPECT_TRUE(inWindow);
  EXPECT_GT(lines, 0);
  EXPECT_LT(lines, 40);
  // The preview was cancelled, so only the four players placed at the start may have a team.
  EXPECT_EQ(
      count(QStringLiteral("SELECT COUNT(*) FROM tournament_players WHERE tournament_id = ? AND team_id IS NOT NULL"),
            {tid}),
      4);
}

TEST_F(DeskTest, EditingATeamKeepsItsMembersAndARetryMakesNoSecondGuest) {
  signIn(1);
  tournament(0, 2, 4, 0, 500);
  const QStringList p = registered(2);
  const QString a = turnierRepo().createNamedTeam(QStringLiteral("Adler"), test::kOrg, {p[0], p[1]}, tid);
  // Payment and presence belong to the registration. Were the members removed and registered anew
  // on saving, both marks would be lost, which the checks after the edit would show.
  repo().setFeePaid(true, p[0], tid);
  turnierRepo().setRegistrationPresent(p[0], true, tid);
  auto& v = open();
  const int64_t players = count(QStringLiteral("SELECT COUNT(*) FROM players"));
  test::SetupFixture::answerDialog([](AppDialog* d) {
    d->findChild<QLineEdit*>(QStringLiteral("addTeamName"))->setText(QStringLiteral("Eiserne Adler"));
    test::drainEvents();
    d->findChild<QPushButton*>(QStringLiteral("addTeamPrimary"))->click();
  });
  // Handed a row of the view's own values, which the save itself rebuilds.
  v.editTeam(v.values()->fixedTeamList.front());
  // Counts all players, not only the team's. Saving a member as a new guest would leave the team
  // at two and show up only here.
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM players")), players);  // no guest stands in for a member
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tournament_players WHERE team_id = ?"), {a}), 2);
  EXPECT_EQ(count(QStringLiteral("SELECT fee_paid FROM tournament_players WHERE player_id = ?"), {p[0]}), 1);
  EXPECT_EQ(count(QStringLiteral("SELECT present FROM tournament_players WHERE player_id = ?"), {p[0]}), 1);
  EXPECT_EQ(db::toText(db().select(QStringLiteral("SELECT name FROM tournament_teams WHERE id = ?"), {a}).scalar()),
            QStringLiteral("Eiserne Adler"));

  // A new team whose second guest fails: the retry reuses the first guest.
  db().execute(
      QStringLiteral("CREATE TRIGGER no_boom BEFORE INSERT ON players WHEN NEW.first_name = 'Boom' "
                     "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
  settle(v);
  // The first press stores Anna and then fails on Boom, with the dialog still open. After the
  // second guest is renamed, the second press must carry on with the Anna already stored; creating
  // her again would give a count of 2.
  test::SetupFixture::answerDialog([](AppDialog* d) {
    auto firsts = d->findChildren<QLineEdit*>(QStringLiteral("memberFirst"));
    auto lasts = d->findChildren<QLineEdit*>(QStringLiteral("memberLast"));
    ASSERT_EQ(firsts.size(), 2);
    firsts[0]->setText(QStringLiteral("Anna"));
    lasts[0]->setText(QStringLiteral("Gast"));
    firsts[1]->setText(QStringLiteral("Boom"));
    lasts[1]->setText(QStringLiteral("Gast"));
    test::drainEvents();
    d->findChild<QPushButton*>(QStringLiteral("addTeamPrimary"))->click();  // fails on Boom
    test::drainEvents();
    firsts[1]->setText(QStringLiteral("Bea"));
    test::drainEvents();
    d->findChild<QPushButton*>(QStringLiteral("addTeamPrimary"))->click();
  });
  v.addTeam();
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM players WHERE first_name = 'Anna'")), 1);
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM players WHERE first_name = 'Bea'")), 1);
  EXPECT_EQ(teamCount(), 2);
}

// Waits without a time limit and returns the error output behind the standard output, so a failed
// check can print whatever the program had to say. The exit code is fetched only when the caller
// passes a place for it.
QString tool(const QString& name, const QStringList& args, int* exitCode = nullptr) {
  QProcess p;
  p.start(name, args);
  p.waitForFinished(-1);
  if (exitCode) *exitCode = p.exitCode();
  return QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
}

TEST_F(DeskTest, AttendanceListAndTipsPrint) {
  if (QStandardPaths::findExecutable(QStringLiteral("qpdf")).isEmpty() ||
      QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
    GTEST_SKIP() << "qpdf and poppler-utils are installed by scripts/install-deps";
  std::vector<PdfDelivery> delivered;
  // Catches the finished documents instead of delivering them and reports each as done at once.
  // The handler is shared by the whole process and refers to a local list, so it is taken out
  // again at the end of the test.
  PdfExportService::setDeliveryHandler([&](QWidget*, const PdfDelivery& d) {
    delivered.push_back(d);
    return QtFuture::makeReadyFuture();
  });
  signIn(1);
  tournament(0);
  db().execute(QStringLiteral("UPDATE tournaments SET created_by_user_id = 'u1' WHERE id = ?"), {tid});
  // Nothing to print: a notice, and no layout question.
  auto t = db().byId<db::Tournament>(tid);
  ASSERT_TRUE(t);
  test::drainEvents(10);
  // Nobody is registered yet, so the notice must come before the question about the layout; no
  // answer has been armed for one.
  printTournamentAttendanceList(&host, *c, *t);
  EXPECT_EQ(snack(), QStringLiteral("Keine Teilnehmer zum Exportieren."));
  EXPECT_TRUE(delivered.empty());

  const QStringList p = registered(4);
  turnierRepo().createNamedTeam(QStringLiteral("Eiserne Adler"), test::kOrg, {p[0], p[1]}, tid);
  auto& v = open();  // keeps the providers loaded
  (void)v;
  const auto args = attendanceListArgs(*c, *t, true);
  ASSERT_TRUE(args);
  EXPECT_EQ(args->directors, QStringList{QStringLiteral("Mara")});  // the creator stands in
  EXPECT_TRUE(args->grouped && args->teamRows);
  // Prints the list once in each layout. With the tips that makes three documents, which are
  // produced later, hence the long wait.
  for (bool rows : {false, true}) {
    test::SetupFixture::answerDialog([rows](AppDialog* d) {
      d->findChild<QPushButton*>(rows ? QStringLiteral("layoutTeamRows") : QStringLiteral("layoutGrouped"))->click();
    });
    printTournamentAttendanceList(&host, *c, *t);
  }
  printFirstTournamentTips(&host, *c);
  test::waitUntil([&] { return delivered.size() >= 3; }, 20000);
  ASSERT_EQ(delivered.size(), 3u);
  QTemporaryDir tmp;
  // The deliveries come in any order: the tips by their file name, the two
  // lists by their page format (one of them landscape).
  const QStringList listTexts{QStringLiteral("Anmeldeliste"), QStringLiteral("Eiserne Adler"),
                              QStringLiteral("Spieler1")};
  const QStringList tipsTexts{QStringLiteral("Helfer einplanen"), QStringLiteral("Allein leiten"),
                              QStringLiteral("Wenn mehr kommen als geplant")};
  int landscape = 0, tips = 0;
  for (int i = 0; i < 3; ++i) {
    const QString name =
        delivered[size_t(i)].fileName.isEmpty() ? QStringLiteral("doc%1.pdf").arg(i) : delivered[size_t(i)].fileName;
    // Returns an empty name when the document was not kept. It is then written to the temporary
    // directory, since the checking programs need a file to read.
    QString file = kx::testing::keepPdf(delivered[size_t(i)].bytes, name);
    if (file.isEmpty()) {
      file = tmp.filePath(QStringLiteral("doc%1.pdf").arg(i));
      QFile f(file);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(delivered[size_t(i)].bytes);
    }
    int code = -1;
    tool(QStringLiteral("qpdf"), {QStringLiteral("--check"), file}, &code);
    EXPECT_EQ(code, 0) << name.toStdString();
    const QString info = tool(QStringLiteral("pdfinfo"), {file});
    EXPECT_TRUE(info.contains(QStringLiteral("A4"))) << info.toStdString();
    const bool isTips = name.contains(QStringLiteral("Tipps"));
    tips += isTips ? 1 : 0;
    // Page sizes are in points: A4 is 595 by 842, so a width of 842 means landscape. Exactly one
    // of the two lists has it.
    if (!isTips && info.contains(QStringLiteral("842 x 595"))) ++landscape;
    const QString text = tool(QStringLiteral("pdftotext"), {file, QStringLiteral("-")});
    for (const QString& e : isTips ? tipsTexts : listTexts)
      EXPECT_TRUE(text.contains(e)) << e.toStdString() << " in " << name.toStdString();
  }
  EXPECT_EQ(tips, 1);
  EXPECT_EQ(landscape, 1);
  PdfExportService::setDeliveryHandler({});
}

TEST_F(DeskTest, TipsCardShowsCollapsedAndGoesForGood) {
  signIn(1);
  tournament(0);
  registered(2);
  auto& v = open();
  auto tips = all<FirstTournamentTips>(v, 0, QStringLiteral("FirstTournamentTips"));
  ASSERT_EQ(tips.size(), 1u);
  EXPECT_FALSE(tips.front()->expanded());
  // The button that dismisses the card is looked for in the opened state. Pressing it stores the
  // choice, which is why the card is gone after a rebuild and dismissed() holds without any view.
  tips.front()->setExpanded(true);
  ASSERT_NE(tips.front()->findChild<QPushButton*>(QStringLiteral("tipsGotIt")), nullptr);
  tips.front()->findChild<QPushButton*>(QStringLiteral("tipsGotIt"))->click();
  settle(v);
  EXPECT_TRUE(all<FirstTournamentTips>(v, 0, QStringLiteral("FirstTournamentTips")).isEmpty());
  EXPECT_TRUE(FirstTournamentTips::dismissed());
  // A value of another type counts as unset and is removed.
  store->setString(kTipsDismissedKey, QStringLiteral("yes"));
  // The order of these two checks counts: asking dismissed() is what removes the unusable value,
  // and before that call the key would still be there.
  EXPECT_FALSE(FirstTournamentTips::dismissed());
  EXPECT_FALSE(store->contains(kTipsDismissedKey));
}

TEST_F(DeskTest, Pictures) {
  signIn(1);
  tournament(0, 2, 4, 0, 1000);
  const QStringList p = registered(9);
  // Three kinds of team for the picture: a complete pair, a player alone in a team without a name,
  // and a team of three. The other three of the nine players stay unassigned, one of them with a
  // wish.
  turnierRepo().createNamedTeam(QStringLiteral("Eiserne Adler"), test::kOrg, {p[0], p[1]}, tid);
  turnierRepo().createNamedTeam(QString(), test::kOrg, {p[2]}, tid);
  turnierRepo().createNamedTeam(QStringLiteral("Flinke Füchse"), test::kOrg, {p[3], p[4], p[5]}, tid);
  repo().setFeePaid(true, p[0], tid);
  repo().setFeePaid(true, p[1], tid);
  turnierRepo().setRegistrationPresent(p[0], true, tid);
  turnierRepo().updateRegistration(p[7], tid, std::nullopt, QStringLiteral("Wilde Kugeln"), QStringLiteral("Mara"),
                                   std::nullopt, std::nullopt, true);
  for (bool dark : {false, true}) {
    applyAppTheme(buildAppTheme(dark ? Brightness::dark : Brightness::light, UiPlatform::material));
    auto& v = open();
    for (QSize s : {QSize(1100, 720), QSize(800, 540)}) {
      // No layout ties the view to the host, so both are resized by hand; a view left at its old
      // size would be photographed wrongly.
      host.resize(s);
      v.resize(s);
      for (int tab : {0, 1}) {
        v.showTab(tab);
        settle(v);
        test::drainEvents();
        kx::testing::saveScreenshot(
            &v, tab == 0 ? QStringLiteral("TurnierRegistrationView") : QStringLiteral("TurnierRegistrationView_teams"),
            dark);
      }
    }
    delete &v;
  }
  applyAppTheme(buildAppTheme(Brightness::light, UiPlatform::material));
}

TEST_F(DeskTest, EnterInTheSearchTakesItsSingleHit) {
  signIn(1);
  tournament(0, 2, 2, 1);
  const QStringList p = addPlayers(3);
  auto& v = open();
  bool openWithSeveral = false;
  test::SetupFixture::answerDialog([&](AppDialog* d) {
    auto* a = d->findChild<AddParticipantDialog*>();
    ASSERT_NE(a, nullptr);
    QLineEdit* edit = a->searchField()->edit();
    // All three names contain this text, so Enter has no single hit to take. The dialog must stay
    // open without a result; only "Nachname2" narrows the list to one.
    QTest::keyClicks(edit, QStringLiteral("Spieler"));
    QTest::keyClick(edit, Qt::Key_Return);
    test::drainEvents();
    openWithSeveral = a->shown().size() == 3u && AppDialog::current() == d && !d->resultValue();
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("Nachname2"));
    ASSERT_EQ(a->shown().size(), 1u);
    QTest::keyClick(edit, Qt::Key_Return);
  });
  v.addParticipants();
  EXPECT_TRUE(openWithSeveral);
  const auto regs =
      db().selectRows<db::TournamentPlayer>(QStringLiteral("tournament_id = ?"), {tid}, QStringLiteral("rowid"));
  ASSERT_EQ(regs.size(), 1u);
  EXPECT_EQ(regs[0].playerId, p[1]);
}

// "Spieler hinzufügen" by keys: Down from the search field walks the rows
// (the field keeps the keys for typing), Enter takes the current one.
TEST_F(DeskTest, TheAddPlayerDialogPicksByDownAndEnter) {
  signIn(1);
  tournament(0, 2, 2, 1);
  addPlayers(4);
  auto& v = open();
  QString walked;
  test::SetupFixture::answerDialog([&](AppDialog* d) {
    auto* a = d->findChild<AddParticipantDialog*>();
    ASSERT_NE(a, nullptr);
    QLineEdit* edit = a->searchField()->edit();
    QTest::keyClicks(edit, QStringLiteral("Spieler"));
    // The first Down enters the list at row 0 and the second goes to row 1. Up and Down then lead
    // away and back, so Enter must take the same player that was noted, although the keys all go
    // to the search field.
    QTest::keyClick(edit, Qt::Key_Down);
    QTest::keyClick(edit, Qt::Key_Down);
    ASSERT_EQ(a->list()->currentIndex().row(), 1);
    walked = a->shown()[1].id;
    QTest::keyClick(edit, Qt::Key_Up);
    QTest::keyClick(edit, Qt::Key_Down);
    QTest::keyClick(edit, Qt::Key_Return);
  });
  v.addParticipants();
  const auto regs =
      db().selectRows<db::TournamentPlayer>(QStringLiteral("tournament_id = ?"), {tid}, QStringLiteral("rowid"));
  ASSERT_EQ(regs.size(), 1u);
  EXPECT_EQ(regs[0].playerId, walked);
}

TEST_F(DeskTest, AddPlayerDialogTakesOneOrSeveralAndKeepsItsFilters) {
  signIn(1);
  tournament(0, 2, 2, 1);  // a mini tournament: players one by one
  const QStringList p = addPlayers(5);
  auto& v = open();
  // Sorted by row number, so the lists compared below also check the order in which the players
  // were registered.
  auto regs = [&] {
    QStringList ids;
    for (const auto& r : db().selectRows<db::TournamentPlayer>(QStringLiteral("tournament_id = ?"), {tid},
                                                               QStringLiteral("current_row")))
      ids << r.playerId;
    return ids;
  };
  auto dialogOf = [](AppDialog* d) { return d->findChild<AddParticipantDialog*>(); };
  // One tap takes one player and closes.
  test::SetupFixture::answerDialog([&](AppDialog* d) {
    ASSERT_NE(dialogOf(d), nullptr);
    EXPECT_EQ(dialogOf(d)->shown().size(), 5u);
    dialogOf(d)->tap(2);
  });
  v.addParticipants();
  EXPECT_EQ(regs(), QStringList{p[2]});
  settle(v);
  // A long press starts choosing; unticking the last one goes back.
  test::SetupFixture::answerDialog([&](AppDialog* d) {
    auto* a = dialogOf(d);
    // The player taken before is no longer offered, so the rows have moved up: row 2 is now p[3]
    // and row 3 is p[4].
    ASSERT_EQ(a->shown().size(), 4u);
    a->longPress(0);
    EXPECT_EQ(a->title()->text(), QStringLiteral("1 Teilnehmer"));
    a->tap(0);
    EXPECT_FALSE(a->selecting());
    EXPECT_EQ(a->title()->text(), QStringLiteral("Spieler hinzufügen"));
    // Chosen: the last, then "Alle auswählen" under a search appends the shown.
    a->longPress(3);
    a->searchField()->setText(QStringLiteral("Spieler"));
    // Adds the rows not chosen yet behind the one chosen first. That gives p[4], then p[0], p[1]
    // and p[3], all following p[2], who was registered earlier.
    a->toggleAllShown();
    EXPECT_EQ(a->title()->text(), QStringLiteral("4 Teilnehmer"));
    test::drainEvents();
    EXPECT_TRUE(d->findChild<QPushButton*>(QStringLiteral("addParticipantAdd"))->isVisible());
    EXPECT_FALSE(d->findChild<QPushButton*>(QStringLiteral("addParticipantNewPlayer"))->isVisible());
    d->findChild<QPushButton*>(QStringLiteral("addParticipantAdd"))->click();
  });
  v.addParticipants();
  EXPECT_EQ(regs(), (QStringList{p[2], p[4], p[0], p[1], p[3]}));
  settle(v);
  // Everyone registered: a notice instead of the dialog.
  v.addParticipants();
  EXPECT_EQ(snack(), QStringLiteral("Noch keine Spieler erfasst."));

  // The filters are kept; a kept town filters with no town control shown.
  const QString q = addPlayer(QStringLiteral("Quirin"), QStringLiteral("Zeh"), true, QStringLiteral("m"));
  test::drainEvents(10);
  settle(v);
  test::SetupFixture::answerDialog([&](AppDialog* d) { dialogOf(d)->setGender(QStringLiteral("f")); });
  v.addParticipants();
  EXPECT_EQ(c->listFiltersControllerProvider().addPlayersGender(), QStringLiteral("f"));
  // Cleared first, so that in the next dialog the town alone decides.
  c->listFiltersControllerProvider().setAddPlayersGender(std::nullopt);
  // No player here has a town, so the dialog has no town to offer and shows no control for it. The
  // stored filter still works, hides the one unregistered player and explains the empty list.
  c->listFiltersControllerProvider().setAddPlayersTown(QStringLiteral("Passau"));
  test::SetupFixture::answerDialog([&](AppDialog* d) {
    auto* a = dialogOf(d);
    EXPECT_TRUE(a->shown().empty());
    EXPECT_EQ(d->findChild<QWidget*>(QStringLiteral("addParticipantTown")), nullptr);
    EXPECT_EQ(a->emptyLabel()->text(), QStringLiteral("Keine Treffer."));
  });
  v.addParticipants();
  c->listFiltersControllerProvider().setAddPlayersTown(std::nullopt);
  EXPECT_EQ(regs().size(), 5);
  (void)q;

  // "Neuer Spieler" with only a nickname creates and registers him.
  test::SetupFixture::answerDialog([&](AppDialog* d) {
    // Armed from within the first handler, because the second dialog opens on top of the first and
    // has to be answered before the click below returns.
    test::SetupFixture::answerDialog([](AppDialog* n) {
      auto* create = n->findChild<QPushButton*>(QStringLiteral("newPlayerCreate"));
      EXPECT_FALSE(create->isEnabled());
      n->findChild<QLineEdit*>(QStringLiteral("newPlayerFirst"))->setText(QStringLiteral("Jo"));
      EXPECT_FALSE(create->isEnabled());
      n->findChild<QLineEdit*>(QStringLiteral("newPlayerFirst"))->clear();
      n->findChild<QLineEdit*>(QStringLiteral("newPlayerNick"))->setText(QStringLiteral("kiki"));
      EXPECT_TRUE(create->isEnabled());
      create->click();
    });
    d->findChild<QPushButton*>(QStringLiteral("addParticipantNewPlayer"))->click();
  });
  v.addParticipants();
  // Found without regard to case, and the first name is then compared with the stored nickname
  // rather than with the typed text. The test thus leaves open whether the spelling is adjusted on
  // saving.
  const auto kiki = db().selectFirst<db::Player>(QStringLiteral("lower(nickname) = 'kiki'"), {});
  ASSERT_TRUE(kiki);
  EXPECT_EQ(kiki->firstName, kiki->nickname.value_or(QString()));
  EXPECT_TRUE(kiki->lastName.isEmpty());
  EXPECT_EQ(regs().size(), 6);
  EXPECT_EQ(regs().back(), kiki->id);
}

TEST_F(DeskTest, AGroupRegistersItsMissingMembers) {
  signIn(1);
  tournament(0, 2, 2, 1);
  const QStringList p = addPlayers(3);
  turnierRepo().registerPlayers(test::kOrg, {p[0]}, tid);
  const QString ts = now();
  db().execute(QStringLiteral("INSERT INTO player_groups (id, organization_id, name, created_at, updated_at) "
                              "VALUES ('g1', ?, 'Jugend', ?, ?)"),
               {test::kOrg, ts, ts});
  // p[0] is already registered, p[1] is not, and p[2] stays outside the group. Adding the group
  // may therefore bring in p[1] only.
  for (const QString& id : {p[0], p[1]})
    db().execute(
        QStringLiteral("INSERT INTO player_group_members (id, group_id, player_id, organization_id, created_at) "
                       "VALUES (?, 'g1', ?, ?, ?)"),
        {QStringLiteral("m") + id, id, test::kOrg, ts});
  auto& v = open();
  // The button depends on the groups, which load in their own time, so the view is settled again
  // on every look until it appears.
  ASSERT_TRUE(test::waitUntil([&] {
    settle(v);
    return !all<QPushButton>(v, 0, QStringLiteral("addGroupButton")).isEmpty();
  }));
  // The second round finds both members registered and must change nothing, so the count is 2 both
  // times.
  for (int round = 0; round < 2; ++round) {
    test::SetupFixture::answerDialog([](AppDialog* d) {
      auto options = d->findChildren<QPushButton*>(QStringLiteral("groupOption"));
      ASSERT_EQ(options.size(), 1);
      options.front()->click();
    });
    v.addGroupParticipants();
    settle(v);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tournament_players WHERE tournament_id = ?"), {tid}), 2)
        << round;
  }
}

TEST_F(DeskTest, AddPlayerPictures) {
  signIn(1);
  tournament(0, 2, 2, 1);
  const QStringList p = addPlayers(6);
  db().execute(QStringLiteral("UPDATE players SET home_town = 'Passau', gender = 'f' WHERE id = ?"), {p[1]});
  db().execute(QStringLiteral("UPDATE players SET nickname = 'Bolle', is_guest = 1 WHERE id = ?"), {p[2]});
  for (bool dark : {false, true}) {
    applyAppTheme(buildAppTheme(dark ? Brightness::dark : Brightness::light, UiPlatform::material));
    auto& v = open();
    for (QSize s : {QSize(1100, 720), QSize(800, 540)}) {
      host.resize(s);
      v.resize(s);
      test::drainEvents();
      test::SetupFixture::answerDialog([dark](AppDialog* d) {
        auto* a = d->findChild<AddParticipantDialog*>();
        test::drainEvents();
        kx::testing::saveScreenshot(d, QStringLiteral("AddParticipantDialog"), dark);
        a->longPress(0);
        a->longPress(2);
        test::drainEvents();
        kx::testing::saveScreenshot(d, QStringLiteral("AddParticipantDialog_selecting"), dark);
        a->tap(0);
        a->tap(2);  // both unticked: one tap per player again
        test::drainEvents();
        // Armed just before the click that opens the dialog for a new player, which lies above
        // this one. When it has been photographed and closed, the outer dialog is turned down, so
        // no player is registered between pictures.
        test::SetupFixture::answerDialog([dark](AppDialog* n) {
          test::drainEvents();
          kx::testing::saveScreenshot(n, QStringLiteral("CreatePlayerDialog"), dark);
        });
        d->findChild<QPushButton*>(QStringLiteral("addParticipantNewPlayer"))->click();
        d->reject();
      });
      v.addParticipants();
    }
    delete &v;
  }
  applyAppTheme(buildAppTheme(Brightness::light, UiPlatform::material));
}

using ShellAuth = test::SessionGateAuth;

// The games tab of the home shell shows the desk while an active team
// tournament takes registrations, and its draw plays the screen's animation.

TEST_F(DeskTest, TheGamesTabOfTheHomeShellShowsTheDesk) {
  signIn(1);
  c->overrideChatFontScaleController(ChatFontScaleController::load(store));  // the shell's chat asks for it
  shell::GateScreens screens;
  wiring::registerHomeShell(screens);
  int played = 0;
  auto hooks = turnierrun::turnierViewHooks();
  const auto kept = hooks;
  // Replaces the animation by a counter that finishes at once, which makes the draw inside the
  // shell quick and shows that the desk uses the hook. The kept hooks are put back at the end,
  // since this one refers to a local variable.
  hooks.drawAnimation = [&played](QWidget*, int, std::function<void()> done) {
    ++played;
    if (done) done();
  };
  turnierrun::setTurnierViewHooks(hooks);
  ShellAuth auth(*session);
  const shell::ShellContext ctx{*c, auth, nullptr};
  struct Case {
    int type, status;
    bool desk;
  };
  // The desk belongs to types 2 and 4 in the statuses 0, 1 and 6. Once the tournament runs in
  // status 2 it must give way, and for type 1 it must not come even in status 0.
  for (const Case& k : std::vector<Case>{{4, 0, true}, {2, 1, true}, {4, 6, true}, {4, 2, false}, {1, 0, false}}) {
    tournament(k.status, 2, k.type);
    c->selectedTournamentControllerProvider().select(tid);
    std::unique_ptr<QWidget> w(screens.create(shell::GateTarget::homeShell, ctx, &host));
    auto* shellWidget = qobject_cast<home::HomeShell*>(w.get());
    ASSERT_NE(shellWidget, nullptr);
    w->resize(host.size());
    w->show();
    QWidget* games = shellWidget->tabScreen(home::ShellTab::games);
    ASSERT_NE(games, nullptr);
    auto shown = [&] { return games->findChild<TurnierRegistrationView*>() != nullptr; };
    // Waits for the desk where it comes; where it must not, looks once the
    // tab's view of the tournament has built what it shows.
    if (!k.desk) {
      auto active = tournamentProviders(*c).activeTournamentProvider();
      // That something is absent proves little while the tab is still loading. The wait is for
      // this tournament to be the active one, and the two views are then rebuilt at once before
      // the search for the desk.
      ASSERT_TRUE(test::waitUntil([&] {
        const auto& v = active->value();
        return v.isData() && *v.data && (*v.data)->id == tid;
      })) << "type "
          << k.type << ", status " << k.status << ": the tournament never came";
      if (auto* list = qobject_cast<games::GamesListScreen*>(games)) list->rebuildNow();
      for (auto* t : games->findChildren<turnierrun::TurnierView*>()) t->rebuildNow();
      test::drainEvents();
    }
    const bool found = k.desk ? test::waitUntil(shown, 1500) : shown();
    EXPECT_EQ(found, k.desk) << "type " << k.type << ", status " << k.status;
    if (k.type == 4 && k.status == 0) {
      auto* v = games->findChild<TurnierRegistrationView*>();
      ASSERT_NE(v, nullptr);
      EXPECT_EQ(v->tournamentId(), tid);
      // Two doubles teams, closed and drawn from the desk inside the shell.
      const QStringList p = registered(4);
      turnierRepo().createNamedTeam(QStringLiteral("Adler"), test::kOrg, {p[0], p[1]}, tid);
      turnierRepo().createNamedTeam(QStringLiteral("Bären"), test::kOrg, {p[2], p[3]}, tid);
      repo().setStatus(tid, 1);
      // The desk is looked up afresh on every turn, because the changes made just above may have
      // led the tab to replace it.
      ASSERT_TRUE(test::waitUntil([&] {
        auto* d = games->findChild<TurnierRegistrationView*>();
        return d && d->values() && d->values()->ready;
      }));
      test::drainEvents();
      kx::testing::saveScreenshot(w.get(), QStringLiteral("HomeShell_games_registration"), false);
      test::SetupFixture::answerDialog(
          [](AppDialog* d) { d->findChild<QPushButton*>(QStringLiteral("ConfirmButton"))->click(); });
      games->findChild<TurnierRegistrationView*>()->drawAndStart();
      ASSERT_TRUE(test::waitUntil([&] { return status() == 2; }));
      EXPECT_EQ(played, 1);
    }
    // Destroys the shell before the next tournament is selected, so that the following case starts
    // with a new one instead of two that react to the same selection.
    w.reset();
    test::drainEvents();
  }
  turnierrun::setTurnierViewHooks(kept);
}

}  // namespace
}  // namespace kx
