// The create screen offscreen on a fresh database: what it shows for each
// kind of tournament, and what a save stores.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>
#include <QAction>
#include <QToolButton>

#include "core/db/tables/tournament_deadlines.h"
#include "core/db/tables/tournament_directors.h"
#include "core/db/tables/tournament_players.h"
#include "core/db/tables/tournaments.h"
#include "core/turnier/system_table.h"
#include "core/util/clock.h"
#include "features/tournaments/participant_picker.h"
#include "shared/widgets/kit.h"
#include "shared/widgets/widget_helpers.h"
#include "features/tournaments/tournament_create_screen.h"
#include "shared/widgets/player_filters.h"
#include "shared/widgets/search_field.h"
#include "shared/widgets/choice_chips.h"
#include "shared/widgets/kugelix_snack_bar.h"
#include "setup_fixture.h"
#include "shared/style/app_style.h"
#include "support/dialog_layers.h"
#include "support/test_outputs.h"
#include "core/providers/venue_providers.h"
#include "core/providers/turnier_providers.h"

namespace kx {
namespace {

using kit::DropdownField;

// Holds at most one screen at a time. The tests mostly set the form directly through form() and
// call settle() to bring the widgets in line, and reach for the widgets themselves where the
// handlers are what is tested.
struct CreateScreenTest : test::SetupFixture {
  std::unique_ptr<TournamentCreateScreen> screen;

  // The screen goes before the providers, as in the program.
  void TearDown() override {
    screen.reset();
    SetupFixture::TearDown();
  }

  // The new screen is built before the assignment destroys the former one, so a reference from an
  // earlier open() must not be used afterwards. The screen is really shown, since the visibility
  // checks would fail on a hidden window.
  TournamentCreateScreen& open(TournamentCreateScreen::Presets p = {}) {
    screen = std::make_unique<TournamentCreateScreen>(*c, p);
    screen->resize(1100, 720);
    screen->show();
    test::drainEvents();
    return *screen;
  }

  // Looks a widget up by object name, in one tab's page or, with a negative tab, in the whole
  // screen. The result is null when the widget is not there and also when the page is not, so a
  // check for absence says more once the tab has been shown.
  template <class W>
  W* find(const QString& name, int tab = -1) {
    QWidget* root = tab >= 0 ? screen->page(tab) : static_cast<QWidget*>(screen.get());
    return root ? root->findChild<W*>(name) : nullptr;
  }

  kit::DropdownField* dropdown(const QString& name, int tab = 0) { return find<kit::DropdownField>(name, tab); }

  // The first drain delivers what the last action queued, refresh() brings the screen up to the
  // form, and the second drain handles what that queued in turn. Pages may replace their widgets
  // here, so look them up again afterwards instead of keeping pointers.
  void settle() {
    test::drainEvents();
    screen->refresh();
    test::drainEvents();
  }

  // The participants page of a fresh single players' form over 30 players,
  // men and women by turns, its window active for the keys.
  TournamentCreateScreen& openPicker() {
    signIn(1);
    // The numbers are padded to two digits, Spieler00 to Spieler29, so the order as text is also
    // the order of the numbers.
    for (int i = 0; i < 30; ++i)
      addPlayer(QStringLiteral("Spieler%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("Muster"), false,
                i % 2 ? QStringLiteral("f") : QStringLiteral("m"));
    auto& s = open();
    // Teams of one make every ticked player count by himself, without a partner to be found first.
    s.form().teamSize = 1;
    // Without an active window QApplication::focusWidget() is null, and the key tests send their
    // keys to that widget.
    QApplication::setActiveWindow(&s);
    s.showTab(3);
    settle();
    return s;
  }

  // Gives an empty string when no bar is showing, so a comparison with an expected message fails
  // instead of crashing.
  QString lastSnack() {
    auto* bar = KugelixSnackBar::current(screen.get());
    return bar ? bar->message() : QString();
  }

  std::vector<db::Tournament> tournaments() { return db().selectRows<db::Tournament>(); }

  // Adds to the selection and never takes anyone out, so a second call builds on the first. With
  // an empty list it only marks the form as changed, which the tests that build their teams
  // through addTeam use.
  void select(const QStringList& ids) {
    for (const QString& id : ids) screen->form().setSelected(id, true);
    screen->form().name = screen->nameField()->text();
    // The blank makes the text differ from before; QLineEdit sends no textChanged when it is given
    // the text it already has.
    screen->nameField()->setText(screen->nameField()->text() + QLatin1Char(' '));  // a change of the form
    settle();
  }

  // Pictures in both themes; the screen is built anew under each, as the app does.
  void shoot(const QString& name, const std::function<void(TournamentCreateScreen&)>& setUp) {
    // Takes four pictures for each name, two themes at two sizes. The theme is applied before
    // open() so that the widgets are built under it, and setUp runs once per theme on a fresh
    // form, so it has to set everything the picture needs.
    for (bool dark : {false, true}) {
      applyAppTheme(buildAppTheme(dark ? Brightness::dark : Brightness::light, UiPlatform::material));
      setUp(open());
      for (QSize s : {QSize(1100, 720), QSize(800, 540)}) {
        screen->resize(s);
        settle();
        kx::testing::saveScreenshot(screen.get(), name, dark);
      }
    }
    // The theme belongs to the whole application; without going back to light, the tests that
    // follow would run in the dark one.
    applyAppTheme(buildAppTheme(Brightness::light, UiPlatform::material));
  }
};

// Walks one open screen from the fresh form to the pyramid, the championship and back to the first
// kind, checking at each stop the button's text, whether it is enabled and which fields exist.
TEST_F(CreateScreenTest, FreshFormAndTheKindsOfTournament) {
  signIn(1);
  auto& s = open();
  EXPECT_EQ(s.saveButton()->text(), QStringLiteral("Entwurf speichern"));
  EXPECT_FALSE(s.saveButton()->isEnabled());  // nothing changed yet
  EXPECT_TRUE(s.summaryBar()->isVisible());
  EXPECT_TRUE(s.docsButton()->isVisible());
  EXPECT_EQ(s.nameField()->text(), QStringLiteral("Turnier ") + QString::number(QDate::currentDate().year()));

  // Goes through the dropdown and not through form(), so the handler that renames the tournament
  // and brings the end date field takes part in the test.
  dropdown(QStringLiteral("kindField"))->choose(0);
  settle();
  EXPECT_EQ(s.form().type, 0);
  EXPECT_TRUE(s.nameField()->text().startsWith(QStringLiteral("Pyramide ")));
  EXPECT_NE(find<QWidget>(QStringLiteral("endDateField"), 0), nullptr);
  EXPECT_NE(dropdown(QStringLiteral("typeField")), nullptr);
  EXPECT_EQ(find<QWidget>(QStringLiteral("cateringField"), 1), nullptr);
  s.showTab(1);
  settle();
  // Asked again now that the page has been shown: the first check would also pass if the page had
  // not been built yet.
  EXPECT_EQ(find<QWidget>(QStringLiteral("cateringField"), 1), nullptr);
  EXPECT_FALSE(s.summaryBar()->isVisible());
  EXPECT_FALSE(s.docsButton()->isVisible());
  EXPECT_EQ(s.saveButton()->text(), QStringLiteral("Auslosen und starten"));
  EXPECT_FALSE(s.saveButton()->isEnabled());
  auto* minimum = find<QLabel>(QStringLiteral("participantMinimum"));
  ASSERT_NE(minimum, nullptr);
  EXPECT_EQ(minimum->text(), QStringLiteral("Mindestens 2 Spieler erforderlich."));

  s.showTab(0);
  settle();
  dropdown(QStringLiteral("typeField"))->choose(qint64(1));
  settle();
  EXPECT_EQ(s.saveButton()->text(), QStringLiteral("Entwurf anlegen"));
  EXPECT_TRUE(s.docsButton()->isVisible());
  const QStringList players = addPlayers(12);
  // Selects 11 of the 12 players, one short of the championship's minimum, so the twelfth alone
  // decides whether the button is enabled.
  for (int i = 0; i < 11; ++i) s.form().setSelected(players[i], true);
  settle();
  EXPECT_FALSE(s.saveButton()->isEnabled());
  EXPECT_EQ(find<QLabel>(QStringLiteral("participantMinimum"))->text(),
            QStringLiteral("Für eine Vereinsmeisterschaft sind mindestens 12 Spieler nötig."));
  s.form().setSelected(players[11], true);
  settle();
  EXPECT_TRUE(s.saveButton()->isEnabled());

  dropdown(QStringLiteral("kindField"))->choose(1);
  settle();
  EXPECT_EQ(s.form().type, 4);
  EXPECT_FALSE(s.form().endDate);
}

// Follows the format block through its systems. Steps that set form() directly only prepare a
// state; the choices made through a dropdown are the ones whose side effects are checked.
TEST_F(CreateScreenTest, FormatBlockSummaryAndRecommendation) {
  signIn(1);
  auto& s = open();
  s.form().rounds = 5;
  s.form().roundTimeLimit = 45;
  settle();
  auto* estimate = find<QLabel>(QStringLiteral("durationEstimate"));
  ASSERT_NE(estimate, nullptr);
  // 5 rounds of 45 minutes are counted as 54 minutes each, 270 in all, which is 4.5 hours. The
  // decimal sign follows the language, as the English text below shows.
  EXPECT_EQ(estimate->text(), QStringLiteral("≈ 4,5 h"));
  AppLocalizations::install(AppLocalizations::forLanguage(Language::en));
  settle();
  EXPECT_EQ(find<QLabel>(QStringLiteral("durationEstimate"))->text(), QStringLiteral("≈ 4.5 h"));
  // The installed language is shared by the whole program, so German has to come back before the
  // German texts further down are compared.
  AppLocalizations::install(AppLocalizations::forLanguage(Language::de));

  dropdown(QStringLiteral("systemField"))->choose(qint64(3));
  settle();
  // Choosing this system brings its own rounds and limit: 4 rounds of 50 minutes, counted as 60
  // each, make 240 minutes or 4,0 hours.
  EXPECT_EQ(s.form().rounds, 4);
  EXPECT_EQ(s.form().roundTimeLimit, 50);
  EXPECT_EQ(find<QLabel>(QStringLiteral("durationEstimate"))->text(), QStringLiteral("≈ 4,0 h"));

  // Supermêlée on a formée Swiss triplette: "Standard", rounds 2 to 9 with 5.
  s.form().rounds.reset();
  s.form().roundTimeLimit.reset();
  s.form().system = 1;
  settle();
  dropdown(QStringLiteral("variantField"))->choose(qint64(1));
  settle();
  EXPECT_EQ(dropdown(QStringLiteral("systemField"))->combo()->currentText(), QStringLiteral("Standard"));
  // The summary bar names the system as the field does.
  auto* summary = s.findChild<ElidedLabel*>(QStringLiteral("summaryLine"));
  ASSERT_NE(summary, nullptr);
  EXPECT_TRUE(summary->text().endsWith(QStringLiteral("(Zufalls-Mix)  ·  Standard"))) << summary->text().toStdString();
  auto* rounds = find<ChoiceChips>(QStringLiteral("roundsChips"), 0);
  ASSERT_NE(rounds, nullptr);
  // The numbers 2 to 9 make eight chips. chip() goes by position and chipFor() by the number of
  // rounds, so chip(0) is the one for 2 rounds.
  EXPECT_EQ(rounds->count(), 8);
  EXPECT_EQ(rounds->chip(0)->text(), QStringLiteral("2"));
  EXPECT_TRUE(rounds->chipFor(5)->isChecked());
  // The round limit was reset above, and without one no estimate is shown, not even an empty
  // label.
  EXPECT_EQ(find<QLabel>(QStringLiteral("durationEstimate")), nullptr);

  // The Swiss recommendation for the maximum of teams.
  s.form().variant = 0;
  s.form().system = 1;
  // 16 teams lead to 5 rounds, the number already chosen, so there is no button to apply it. 64
  // teams lead to 7, and the button then writes the 7 into the form.
  s.form().maxTeams = 16;
  s.showTab(1);
  settle();
  auto* rec = find<QLabel>(QStringLiteral("swissRecommendationText"), 1);
  ASSERT_NE(rec, nullptr);
  EXPECT_EQ(rec->text(), QStringLiteral("Empfehlung Schweizer System: 5 Runden"));
  EXPECT_EQ(find<QPushButton>(QStringLiteral("applyRecommendation"), 1), nullptr);
  s.form().maxTeams = 64;
  settle();
  EXPECT_EQ(find<QLabel>(QStringLiteral("swissRecommendationText"), 1)->text(),
            QStringLiteral("Empfehlung Schweizer System: 7 Runden"));
  find<QPushButton>(QStringLiteral("applyRecommendation"), 1)->click();
  settle();
  EXPECT_EQ(s.form().rounds, 7);
}

// Follows a complete save: the tournament, its players, deadlines and directors are read back from
// the database, then the selection of the new tournament and the closing of the screen are
// checked.
TEST_F(CreateScreenTest, PyramidWithDirectorAndDeadlinesIsStoredAndSelected) {
  signIn(1);
  addUser(QStringLiteral("d1"), QStringLiteral("dora"), 2);
  const QStringList players = addPlayers(3);
  auto& s = open(TournamentCreateScreen::Presets{0, std::nullopt, std::nullopt});
  s.form().kind = 0;
  s.form().directorIds = {QStringLiteral("d1")};
  s.form().addDeadline(QDate(2030, 3, 1));
  s.form().addDeadline(QDate(2030, 4, 1));
  select(players);
  ASSERT_TRUE(s.saveButton()->isEnabled());
  s.save();
  test::drainEvents();
  const auto all = tournaments();
  ASSERT_EQ(all.size(), 1u);
  const auto& t = all[0];
  EXPECT_EQ(t.type, 0);
  EXPECT_EQ(t.status, 1);
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tournament_players WHERE tournament_id = ?"), {t.id}), 3);
  // Sorted by the deadline so that the first row is surely the March one; without an order the
  // database promises none.
  const auto deadlines = db().selectRows<db::TournamentDeadline>(QStringLiteral("tournament_id = ?"), {t.id},
                                                                 QStringLiteral("deadline_at"));
  ASSERT_EQ(deadlines.size(), 2u);
  // The hour is compared in local time because the deadline stands for noon where the program
  // runs, whatever the time zone of the machine.
  EXPECT_EQ(deadlines[0].deadlineAt.toLocal().fields().hour, 12);
  EXPECT_EQ(deadlines[0].deadlineAt.toQDateTime().toLocalTime().date(), QDate(2030, 3, 1));
  // Two rows although the form names only d1: the save adds one director of its own.
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tournament_directors WHERE tournament_id = ?"), {t.id}), 2);
  EXPECT_EQ(c->selectedTournamentControllerProvider().tournamentId(), t.id);
  EXPECT_EQ(popped.size(), 1u);  // the screen closed
}

// Twelve players meet the minimum, so the missing matches are not for want of players: a
// championship is saved undrawn, and it does not become the selected tournament either.
TEST_F(CreateScreenTest, ChampionshipStaysInPreparationUndrawn) {
  signIn(1);
  const QStringList players = addPlayers(12);
  auto& s = open(TournamentCreateScreen::Presets{1, std::nullopt, std::nullopt});
  select(players);
  s.save();
  const auto all = tournaments();
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0].status, 0);
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tournament_matches")), 0);
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tournament_players")), 12);
  EXPECT_FALSE(c->selectedTournamentControllerProvider().tournamentId());
}

TEST_F(CreateScreenTest, SupermeleeDrawsFromFourAndAsksForTheReveal) {
  signIn(1);
  // Both passes share one database. The players get a different prefix in each, and the
  // tournaments are deleted at the end so that the second pass finds only its own.
  for (int n : {3, 4}) {
    SCOPED_TRACE(n);
    const QStringList players = addPlayers(n, QStringLiteral("M%1-").arg(n));
    auto& s = open();
    s.form().variant = 1;
    s.form().system = 0;
    s.form().teamSize = 2;
    // An old reveal with sequence 4 is put in place first. A draw has to replace it with sequence
    // 5, while the pass without a draw has to leave it untouched; starting from nothing would not
    // show the counting on.
    turnierProviders(*c).turnierRevealProvider().set(providers::PairingReveal{1, 4, QStringLiteral("old")});
    select(players);
    s.save();
    const auto t = db().selectFirst<db::Tournament>(QStringLiteral("name LIKE ?"), {QStringLiteral("Turnier%")},
                                                    QStringLiteral("created_at DESC"));
    ASSERT_TRUE(t);
    // Drawn, it runs and the director is sent to its round; else registration stays open.
    EXPECT_EQ(t->status, n == 4 ? 2 : 6);
    EXPECT_EQ(c->selectedTournamentControllerProvider().tournamentId(), t->id);
    EXPECT_EQ(c->pendingTabProvider().get(),
              n == 4 ? std::optional<providers::HomeTab>(providers::HomeTab::games) : std::nullopt);
    // Cleared so that the tab asked for in one pass cannot be taken for the result of the next.
    c->pendingTabProvider().set(std::nullopt);
    const auto reveal = turnierProviders(*c).turnierRevealProvider().get();
    if (n == 4) {
      ASSERT_TRUE(reveal);
      EXPECT_EQ(reveal->seq, 5);
      EXPECT_EQ(reveal->roundNo, 1);
      EXPECT_EQ(reveal->tournamentId, t->id);
    } else {
      EXPECT_EQ(reveal->tournamentId, QStringLiteral("old"));
    }
    db().execute(QStringLiteral("DELETE FROM tournaments"));
  }
}

// The wizard's teams: a known name typed in "Team hinzufügen" takes that
// player, a removed team takes the guests made for it along (not those
// anything else uses), and a team the format cannot seat is said.
using NothingLostWizardTeams = CreateScreenTest;

// The guests are counted in the database after each step. A count of 1 after the first team shows
// that only the unknown name made a new player, while Karl was found among the existing ones.
TEST_F(NothingLostWizardTeams, ATeamsGuestsGoWithItAndKnownNamesAreTaken) {
  signIn(1);
  const QString karl = addPlayer(QStringLiteral("Karl"), QStringLiteral("Müller"));
  auto& s = open();
  s.form().type = 4;
  s.form().variant = 0;
  s.form().teamSize = 2;
  s.showTab(3);
  settle();
  auto guests = [&] { return count(QStringLiteral("SELECT COUNT(*) FROM players WHERE is_guest = 1")); };
  // The first member is always typed as "karl muller", in lower case and without the umlaut, and
  // must still be matched to the stored Karl Müller. Only the second member differs from call to
  // call.
  auto addTeam = [&](const char* first, const char* last) {
    // The answer has to be in place before the click further down, because that click is what
    // opens the dialog.
    answerDialog([&](AppDialog* d) {
      auto firsts = d->findChildren<QLineEdit*>(QStringLiteral("memberFirst"));
      auto lasts = d->findChildren<QLineEdit*>(QStringLiteral("memberLast"));
      ASSERT_EQ(firsts.size(), 2);
      firsts[0]->setText(QStringLiteral("karl"));
      lasts[0]->setText(QStringLiteral("muller"));
      firsts[1]->setText(QString::fromUtf8(first));
      lasts[1]->setText(QString::fromUtf8(last));
      d->findChild<QPushButton*>(QStringLiteral("addTeamPrimary"))->click();
    });
    QPushButton* add = screen->findChild<QPushButton*>(QStringLiteral("addTeam"));
    // A failed ASSERT inside a lambda leaves only the lambda, not the test, so the callers check
    // the number of teams again themselves.
    ASSERT_NE(add, nullptr);
    add->click();
    settle();
  };
  addTeam("Neu", "Mann");
  ASSERT_EQ(s.form().teams.size(), 1u);
  EXPECT_EQ(s.form().teams[0].playerIds.first(), karl);
  EXPECT_EQ(guests(), 1);
  const QString neu = s.form().teams[0].playerIds.last();
  // A second team using the same guest keeps him when the first goes.
  TeamEntry shared;
  shared.playerIds = {neu, addPlayer(QStringLiteral("Ida"), QStringLiteral("West"))};
  s.form().addTeam(shared);
  settle();
  auto removeFirst = [&] {
    // The buttons are searched for on each call, since settle() may have replaced them; the first
    // one belongs to the first team still there.
    auto removes = screen->findChildren<QToolButton*>(QStringLiteral("removeTeam"));
    ASSERT_FALSE(removes.isEmpty());
    removes.first()->click();
    settle();
  };
  removeFirst();
  EXPECT_TRUE(db().byId<db::Player>(neu));
  removeFirst();
  EXPECT_FALSE(db().byId<db::Player>(neu));  // made for the team, used by nothing else
  EXPECT_TRUE(db().byId<db::Player>(karl));
  EXPECT_EQ(guests(), 0);

  // Three names in a doublette are pointed out before saving.
  TeamEntry three;
  // The form accepts three players for a team size of 2; the label tells the user about it, and
  // the team is not cut down.
  three.playerIds = {karl, addPlayer(QStringLiteral("Eva"), QStringLiteral("Ost")),
                     addPlayer(QStringLiteral("Udo"), QStringLiteral("Ulm"))};
  s.form().addTeam(three);
  settle();
  auto* tooLarge = screen->findChild<QLabel*>(QStringLiteral("teamTooLarge"));
  ASSERT_NE(tooLarge, nullptr);
  EXPECT_EQ(tooLarge->text(), QStringLiteral("3 Spieler – dieses Format erlaubt 2 je Team."));
  for (QSize size : {QSize(800, 540), QSize(1280, 800)}) {
    screen->resize(size);
    settle();
    kx::testing::saveScreenshot(screen.get(), QStringLiteral("TournamentCreateScreenTeams"), false);
  }

  // Left unsaved, the wizard takes its guests along; a saved one keeps them.
  for (bool saved : {false, true}) {
    SCOPED_TRACE(saved ? "saved" : "left");
    auto& w = open();
    w.form().type = 4;
    w.form().variant = 0;
    w.form().teamSize = 2;
    w.form().name = QStringLiteral("Gästecup");
    w.showTab(3);
    settle();
    addTeam("Gerd", "Gast");
    ASSERT_EQ(w.form().teams.size(), 1u);
    const QString gerd = w.form().teams[0].playerIds.last();
    EXPECT_EQ(guests(), 1);
    if (saved) w.save();
    // Destroying the screen stands for leaving it, and this is the moment its unsaved guests are
    // removed. The drain lets any queued work finish before the database is read.
    screen.reset();
    test::drainEvents();
    // The guest has to be there exactly when the tournament was saved, so the loop's flag is
    // itself the expected value.
    EXPECT_EQ(db().byId<db::Player>(gerd).has_value(), saved);
    EXPECT_TRUE(db().byId<db::Player>(karl));
  }
}

// Each case is saved with all its teams, drawn or not; only the status tells them apart, 2 after a
// draw and 6 while registration stays open.
TEST_F(CreateScreenTest, FormeeTeamsWaitlistAndOstbayerischMinimum) {
  signIn(1);
  struct Case {
    const char* what;
    int teams;
    int64_t system;
    bool waitlist;
    int64_t status;
  } cases[] = {{"3 teams, one waitlisted", 3, 1, true, 6},
               {"Ostbayerisch 7 of 8", 7, 5, false, 6},
               {"Ostbayerisch 8 of 8", 8, 5, false, 2}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    auto& s = open();
    s.form().teamSize = 2;
    // No case sets the Ostbayerisch minimum, so the 8 that separates the last two cases is the
    // form's own default.
    s.form().system = k.system;
    for (int i = 0; i < k.teams; ++i) {
      TeamEntry t;
      t.playerIds = {addPlayer(QStringLiteral("A%1").arg(i), QStringLiteral("X")),
                     addPlayer(QStringLiteral("B%1").arg(i), QStringLiteral("Y"))};
      s.form().addTeam(t);
    }
    // Marks one member of the first team only. The count below expects a single waitlisted row, so
    // his partner must not be marked along with him.
    if (k.waitlist) s.form().draftFor(s.form().teams[0].playerIds[0]).waitlisted = true;
    // The teams have already brought their players into the selection, so no ids are passed; the
    // call is needed for the change of the form it makes.
    select({});
    s.save();
    const auto t = db().selectFirst<db::Tournament>();
    ASSERT_TRUE(t);
    EXPECT_EQ(t->status, k.status);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tournament_teams WHERE tournament_id = ?"), {t->id}), k.teams);
    if (k.waitlist) {
      EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tournament_players WHERE waitlisted = 1")), 1);
    }
    // selectFirst takes no condition, so the former case's tournament has to go before the next
    // one is saved.
    db().execute(QStringLiteral("DELETE FROM tournaments"));
  }
}

// Sets values that a round robin does not use and checks that the stored row leaves them empty. It
// covers the way from the form to the database, where the form's own tests stop at the options.
TEST_F(CreateScreenTest, FormeeRoundRobinStoresItsArguments) {
  signIn(1);
  auto& s = open();
  s.form().teamSize = 2;
  s.form().system = 0;
  s.form().rounds = 6;
  // No round limit is set, so there is nothing these ends could follow, and the value must not be
  // stored.
  s.form().endsAfterTimeLimit = 2;
  // Text that is not a number falls back to 13 points and does not stop the save.
  s.form().pointsToWin = QStringLiteral("x");
  for (int i = 0; i < 2; ++i) {
    TeamEntry t;
    t.playerIds = {addPlayer(QStringLiteral("A%1").arg(i), QStringLiteral("X")),
                   addPlayer(QStringLiteral("B%1").arg(i), QStringLiteral("Y"))};
    s.form().addTeam(t);
  }
  // No such lane is created in this test: the save writes the id as the form holds it.
  const QString lane = QStringLiteral("lane-7");
  s.form().laneIds = {lane};
  select({});
  s.save();
  const auto t = db().selectFirst<db::Tournament>();
  ASSERT_TRUE(t);
  EXPECT_FALSE(t->rounds);
  EXPECT_FALSE(t->roundTimeLimit);
  EXPECT_FALSE(t->endsAfterTimeLimit);
  EXPECT_FALSE(t->ostbayerischMinTeams);
  EXPECT_EQ(t->pointsToWin, 13);
  EXPECT_EQ(t->laneIds, lane);
  // Round robin passes neither manual pairing nor the Swiss settings.
  EXPECT_FALSE(t->manualPairing);
  EXPECT_FALSE(t->swissBuchholz);
  // Two teams of two make four players. The test sets no registration time, so the save has to
  // supply one for each of them.
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tournament_players WHERE registered_at IS NOT NULL")), 4);
}

// Tries two reasons to refuse a save on the same screen, one after the other; after the first, the
// screen must still be usable for the second.
TEST_F(CreateScreenTest, BlankNameAndMissingOrganisationWriteNothing) {
  signIn(1);
  const QStringList players = addPlayers(2);
  auto& s = open(TournamentCreateScreen::Presets{0, std::nullopt, std::nullopt});
  select(players);
  // Starts from another tab so that the jump back to the first one, where the name field is, can
  // be seen.
  s.showTab(2);
  // Has to come after select(), which writes to the name field itself and would change the blank
  // text.
  s.nameField()->setText(QStringLiteral("   "));
  s.save();
  test::drainEvents();
  EXPECT_TRUE(tournaments().empty());
  EXPECT_TRUE(s.nameInvalid());
  EXPECT_EQ(s.tabBar()->currentIndex(), 0);
  // Focus can only be checked while the application has an active window, which an offscreen run
  // may not have.
  EXPECT_TRUE(s.nameField()->hasFocus() || !QApplication::activeWindow());

  s.nameField()->setText(QStringLiteral("Pyramide"));
  // The user changes while the screen stays open, so the save has to look at the organisation when
  // it runs and not when the screen was built.
  signIn(1, QStringLiteral("u2"), std::nullopt);  // a user without organisation
  s.save();
  test::drainEvents();
  EXPECT_TRUE(tournaments().empty());
  EXPECT_EQ(lastSnack(), QStringLiteral("Kein Verein zugeordnet — Onboarding noch nicht abgeschlossen."));
  // The flag has to be down again after a refusal; if it stayed up, the screen would go on looking
  // busy.
  EXPECT_FALSE(s.saving());
}

// A failed creation stores nothing and may be retried; it makes one tournament.
TEST_F(CreateScreenTest, FailedCreationThenRetryMakesOneTournament) {
  signIn(1);
  const QStringList players = addPlayers(2);
  auto& s = open(TournamentCreateScreen::Presets{0, std::nullopt, std::nullopt});
  // One player is below the pyramid's minimum of two, so the creation itself fails. The second
  // select() adds the other player to this one and makes the retry valid.
  select({players[0]});
  s.save();  // the button would refuse; the shortcut does not look at the count
  test::drainEvents();
  EXPECT_TRUE(tournaments().empty());
  EXPECT_EQ(lastSnack(), QStringLiteral("Etwas ist schiefgelaufen."));
  EXPECT_TRUE(popped.empty());
  select({players[1]});
  s.save();
  EXPECT_EQ(tournaments().size(), 1u);
}

// Once the tournament exists, a failing follow-up step is reported by name and
// the screen closes; saving again never makes a second tournament.
TEST_F(CreateScreenTest, FailedFollowUpStepsAreNamedAndNothingIsCreatedTwice) {
  signIn(1);
  // The trigger fires only on an update that names the status column. Inserting the tournament
  // still works, and just the later step fails. Being temporary, it goes away with the database
  // connection.
  db().execute(
      QStringLiteral("CREATE TEMP TRIGGER no_status BEFORE UPDATE OF status ON tournaments "
                     "BEGIN SELECT RAISE(ABORT, 'status refused'); END"));
  db().execute(
      QStringLiteral("CREATE TEMP TRIGGER no_metadata BEFORE UPDATE OF registered_by ON tournament_players "
                     "BEGIN SELECT RAISE(ABORT, 'metadata refused'); END"));
  // Four players are enough for a supermêlée to be drawn, so the save does get as far as changing
  // the status, which the first trigger refuses.
  const QStringList players = addPlayers(4);
  auto& s = open();
  s.form().variant = 1;
  s.form().system = 0;
  s.form().teamSize = 2;
  // No such user exists, so storing the directors fails as well. With the two triggers that makes
  // three failed steps, and the message has to name all of them.
  s.form().directorIds = {QStringLiteral("gone-user")};
  select(players);
  s.save();
  test::drainEvents();
  EXPECT_EQ(tournaments().size(), 1u);
  EXPECT_EQ(lastSnack(), QStringLiteral("Das Turnier wurde angelegt, aber nicht gespeichert: Turnierleiter, "
                                        "Anmeldedaten, Status."));
  EXPECT_EQ(popped.size(), 1u);
  // The closed screen is still held by the fixture, so it can be asked to save once more; it has
  // to remember that its tournament exists.
  s.save();
  EXPECT_EQ(tournaments().size(), 1u);
  EXPECT_FALSE(c->selectedTournamentControllerProvider().tournamentId());  // a failed status skips the selection
}

TEST_F(CreateScreenTest, ThePickerStaysPutWhenTheCompositionAppears) {
  signIn(1);
  const QString anna = addPlayer(QStringLiteral("Anna"), QStringLiteral("Berger"));
  const QString ben = addPlayer(QStringLiteral("Ben"), QStringLiteral("Adler"));
  addPlayer(QStringLiteral("Cleo"), QStringLiteral("Clasen"));
  auto& s = open();
  s.form().teamSize = 1;
  s.showTab(3);
  settle();
  // The first tick alone brings no composition yet; it sets up the state from which the second one
  // changes the layout.
  s.tapPlayer(anna, int(PickerZone::checkbox));
  settle();
  auto* list = s.playerList();
  // Measured relative to the screen and not to the list's parent, so that a shift of any container
  // in between would show.
  const QPoint before = list->mapTo(screen.get(), QPoint(0, 0));
  // The second tick brings "Teams zusammenstellen" and takes the minimum away:
  // the rows stay under the pointer for the next click.
  s.tapPlayer(ben, int(PickerZone::checkbox));
  settle();
  // Makes sure the layout really changed; otherwise an unmoved list would prove nothing.
  ASSERT_NE(s.compositionStep(), nullptr);
  EXPECT_EQ(list->mapTo(screen.get(), QPoint(0, 0)), before);
}

// The picker works by keys as by the pointer: Tab reaches the list from its
// search field, the current row shows its ring, Down moves it and Space
// ticks it; a tick by the pointer leaves the rows where they were, so the
// next click hits the row it aims at.
TEST_F(CreateScreenTest, ThePickerWorksByKeysAndTicksStayUnderThePointer) {
  auto& s = openPicker();
  auto* list = s.playerList();
  ASSERT_TRUE(list && list->isVisible());
  s.searchField()->edit()->setFocus(Qt::TabFocusReason);
  QWidget* reached = nullptr;
  // Each Tab goes to whichever widget has the focus by then. The loop ends at the list, on leaving
  // the page, or after 30 steps, so a ring of widgets without the list cannot keep it running.
  for (int i = 0; i < 30 && !reached; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    if (QApplication::focusWidget() == list) reached = list;
    else if (!s.page(3)->isAncestorOf(QApplication::focusWidget())) break;
  }
  ASSERT_EQ(reached, list) << "Tab left the page before the list";
  ASSERT_TRUE(list->currentIndex().isValid());
  const int first = list->currentIndex().row();
  QTest::keyClick(list, Qt::Key_Down);
  const int row = list->currentIndex().row();
  EXPECT_EQ(row, first + 1);
  // The current row is drawn with its ring in the primary colour.
  const QImage img = list->viewport()->grab().toImage();
  const QRect r = list->visualRect(list->currentIndex());
  const QColor primary = currentAppTheme().scheme.primary;
  int ringPixels = 0;
  for (int x = r.left(); x < r.left() + 6; ++x) {
    // visualRect counts in logical pixels but the image in device pixels, hence the factor; at a
    // ratio of 2 the point (3, 20) is pixel (6, 40).
    const QColor px = img.pixelColor(QPoint(x, r.center().y()) * img.devicePixelRatio());
    // Adds up the distances of the three channels, so slightly blended edge pixels still count:
    // 20, 20 and 19 make 59 and pass, 20 each make 60 and do not. The scan covers the six leftmost
    // columns at the row's middle height.
    if (std::abs(px.red() - primary.red()) + std::abs(px.green() - primary.green()) +
            std::abs(px.blue() - primary.blue()) <
        60)
      ++ringPixels;
  }
  EXPECT_GT(ringPixels, 0) << "no ring on the current row";
  for (QSize size : {QSize(1280, 800), QSize(800, 540)}) {
    s.resize(size);
    test::drainEvents();
    kx::testing::saveScreenshot(&s, QStringLiteral("TournamentCreateScreen_pickerKeys"), false);
  }
  // Back to the size from open(), as the pointer checks below depend on where the rows lie.
  s.resize(1100, 720);
  test::drainEvents();
  // The id is read before the tick, so the check does not depend on which row the player is in
  // afterwards.
  const QString picked = list->pickerModel()->playerAt(row).id;
  QTest::keyClick(list, Qt::Key_Space);
  settle();
  EXPECT_TRUE(s.form().selectedPlayerIds.contains(picked));
  EXPECT_EQ(QApplication::focusWidget(), list) << "the keys stay in the list";
  // By the pointer: the row under the click is still the row under the same point.
  const QString aim = list->pickerModel()->playerAt(5).id;
  const QPoint at = list->zoneRect(aim, PickerZone::checkbox).center();
  // The same point in the screen's coordinates. Mapped back after the click, it finds whatever row
  // lies under an unmoved pointer, even if the list or the page has shifted.
  const QPoint onScreen = list->viewport()->mapTo(&s, at);
  const int listScroll = list->verticalScrollBar()->value();
  QScrollArea* pageScroll = nullptr;
  // Climbs to the nearest scroll area around the list. If there is none, both readings are -1 and
  // the comparison of the page's position holds by itself.
  for (QWidget* p = list->parentWidget(); p && !pageScroll; p = p->parentWidget())
    pageScroll = qobject_cast<QScrollArea*>(p);
  const int pageAt = pageScroll ? pageScroll->verticalScrollBar()->value() : -1;
  const QPoint listAt = list->mapTo(&s, QPoint());
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
  settle();
  EXPECT_EQ(list->verticalScrollBar()->value(), listScroll) << "the list scrolled";
  EXPECT_EQ(pageScroll ? pageScroll->verticalScrollBar()->value() : -1, pageAt) << "the page scrolled";
  EXPECT_EQ(list->mapTo(&s, QPoint()), listAt) << "the list moved";
  EXPECT_TRUE(s.form().selectedPlayerIds.contains(aim));
  const QPoint now = list->viewport()->mapFrom(&s, onScreen);
  const QModelIndex under = list->indexAt(now);
  ASSERT_TRUE(under.isValid());
  EXPECT_EQ(list->pickerModel()->playerAt(under.row()).id, aim) << "the rows moved under the pointer";
}

// From the search field Down and Up walk the list's rows (the field keeps the
// keys, as the home lists' fields do) and Enter ticks the row walked to; a
// filter chip toggled by Space, built anew by the page, keeps the keys.
TEST_F(CreateScreenTest, FromTheSearchDownWalksTheListAndAChipKeepsTheKeys) {
  auto& s = openPicker();
  auto* list = s.playerList();
  ASSERT_TRUE(list && list->isVisible());
  QLineEdit* field = s.searchField()->edit();
  field->setFocus(Qt::TabFocusReason);
  // The first Down goes from no row to row 0. Two more and one Up then lead over rows 1 and 2 back
  // to 1, the row Enter has to tick.
  QTest::keyClick(field, Qt::Key_Down);
  ASSERT_TRUE(list->currentIndex().isValid()) << "Down from the search reached no row";
  EXPECT_EQ(list->currentIndex().row(), 0);
  QTest::keyClick(field, Qt::Key_Down);
  QTest::keyClick(field, Qt::Key_Down);
  QTest::keyClick(field, Qt::Key_Up);
  EXPECT_EQ(list->currentIndex().row(), 1);
  EXPECT_TRUE(field->hasFocus());
  const QString picked = list->pickerModel()->playerAt(1).id;
  QTest::keyClick(field, Qt::Key_Return);
  settle();
  EXPECT_TRUE(s.form().selectedPlayerIds.contains(picked)) << "Enter after Down ticks the row walked to";
  for (QSize size : {QSize(1280, 800), QSize(800, 540)}) {
    s.resize(size);
    test::drainEvents();
    kx::testing::saveScreenshot(&s, QStringLiteral("TournamentCreateScreen_searchDown"), false);
  }

  // Finds the chip row anew on every call, because the page may have built another one since. Only
  // direct children that are buttons are counted, and an index past the end gives null.
  auto chipAt = [&](int i) -> QAbstractButton* {
    auto* chips = s.page(3)->findChild<PlayerFilterChips*>();
    if (!chips) return nullptr;
    QList<QAbstractButton*> buttons;
    for (QObject* o : chips->children())
      if (auto* b = qobject_cast<QAbstractButton*>(o)) buttons << b;
    return i < buttons.size() ? buttons[i] : nullptr;
  };
  for (int i : {1, 0}) {
    SCOPED_TRACE(i);
    QAbstractButton* chip = chipAt(i);
    ASSERT_TRUE(chip);
    chip->setFocus(Qt::TabFocusReason);
    QTest::keyClick(chip, Qt::Key_Space);
    settle();
    // The chip from before settle() may be gone, so only the one found now is looked at; it has to
    // carry both the check mark and the focus.
    QAbstractButton* now = chipAt(i);
    ASSERT_TRUE(now);
    EXPECT_TRUE(now->isChecked());
    EXPECT_EQ(QApplication::focusWidget(), now)
        << "the focus went to "
        << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "nothing");
  }
}

TEST_F(CreateScreenTest, ParticipantPickerFiltersGuestsAndComposition) {
  signIn(1);
  const QString anna = addPlayer(QStringLiteral("Anna"), QStringLiteral("Berger"));
  const QString ben = addPlayer(QStringLiteral("Ben"), QStringLiteral("Adler"));
  const QString guest = addPlayer(QStringLiteral("Gina"), QStringLiteral("Gast"), true);
  auto& s = open();
  s.form().teamSize = 1;  // formée with one-player teams
  s.showTab(3);
  settle();
  auto* list = s.playerList();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->pickerModel()->rowCount(), 3);
  // One player is ticked through the row and the other through its checkbox: both zones have to
  // select.
  s.tapPlayer(anna, int(PickerZone::row));
  s.tapPlayer(ben, int(PickerZone::checkbox));
  settle();
  // The order is that of the ticks, Anna before Ben, and not that of the surnames, where Adler
  // would come before Berger.
  EXPECT_EQ(s.form().selectedPlayerIds, (QStringList{anna, ben}));
  ASSERT_NE(s.compositionStep(), nullptr);
  test::drainEvents();
  // No team was put together by hand: with teams of one, the composition step turns the two
  // selected players into two teams.
  EXPECT_EQ(s.form().teams.size(), 2u);
  EXPECT_EQ(s.saveButton()->text(), QStringLiteral("Auslosen und starten"));
  // Down to one player: no composition, and no stale team keeps the other in the draw.
  s.tapPlayer(ben, int(PickerZone::checkbox));
  settle();
  EXPECT_EQ(s.compositionStep(), nullptr);
  EXPECT_TRUE(s.form().teams.empty());
  ASSERT_NE(find<QLabel>(QStringLiteral("compositionNeeds"), 3), nullptr);

  // Typing in the search filters at once.
  QTest::keyClicks(s.searchField()->edit(), QStringLiteral("adl"));
  test::drainEvents();
  EXPECT_EQ(list->pickerModel()->rowCount(), 1);
  s.searchField()->clearAction()->trigger();
  test::drainEvents();

  // A guest chosen for a tournament leaves when the type becomes a pyramid.
  s.tapPlayer(guest, int(PickerZone::checkbox));
  // The last argument tells the form which ids are guests; it is what lets the change to the
  // pyramid drop this one from the selection.
  s.form().chooseKind(0, AppLocalizations::forLanguage(Language::de), QDate::currentDate(), {guest});
  settle();
  EXPECT_FALSE(s.form().selectedPlayerIds.contains(guest));
  EXPECT_EQ(list->pickerModel()->rowCount(), 2);  // guests are not listed for multi-day tournaments
  EXPECT_EQ(find<QPushButton>(QStringLiteral("addGuest"), 3), nullptr);
}

// Takes a template from one screen to the store and into another screen. The second screen is a
// fresh one, so the values found there can only come from the store.
TEST_F(CreateScreenTest, TemplatesRoundTripThroughTheStore) {
  signIn(1);
  auto& s = open();
  s.form().system = 3;
  s.form().rounds = 4;
  s.form().roundTimeLimit = 50;
  // Typed into the field and not set on the form, so that the way from the field to the stored
  // cents is covered too.
  s.feeField()->setText(QStringLiteral("12,50"));
  answerDialog([](AppDialog* d) { d->finish(QStringLiteral("sommer")); });
  s.saveTemplate();
  // A name that differs only in case replaces the earlier template. One entry remains, in the
  // later spelling.
  answerDialog([](AppDialog* d) { d->finish(QStringLiteral("Sommer")); });
  s.saveTemplate();
  const auto saved = kx::tournamentConfigStore().list();
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(saved[0].name, QStringLiteral("Sommer"));
  EXPECT_EQ(saved[0].config.entryFeeCents, 1250);
  auto& other = open();
  EXPECT_FALSE(other.hasUnsavedChanges());
  answerDialog([](AppDialog* d) {
    auto rows = d->findChildren<QPushButton*>(QStringLiteral("templateRow"));
    if (!rows.isEmpty()) rows[0]->click();
  });
  other.loadTemplate();
  test::drainEvents();
  EXPECT_EQ(other.form().system, 3);
  EXPECT_EQ(other.feeField()->text(), QStringLiteral("12.50"));
  // Loading a template counts as a change, although the same screen was unchanged just before.
  EXPECT_TRUE(other.hasUnsavedChanges());
}

TEST_F(CreateScreenTest, ShopSearchAndDraftDocuments) {
  signIn(1);
  enableVenues();
  const QString v = addVenue(QStringLiteral("Boulodrom"), QStringLiteral("Am Sportplatz 1"));
  auto& s = open();
  s.form().venueId = v;
  settle();
  // The search uses the venue's address, which arrives through a stream, so the test has to wait
  // until the list of venues has been delivered.
  test::waitUntil([&] { return !venueProviders(*c).venuesStreamProvider()->value().valueOr({}).empty(); });
  s.searchCateringNearby(QStringLiteral("Metzger"));
  ASSERT_EQ(opened.size(), 1u);
  // Compared in encoded form to show that the blanks are escaped and that the address follows the
  // search word in one query.
  EXPECT_TRUE(opened[0].query(QUrl::FullyEncoded).endsWith(QStringLiteral("query=Metzger%20Am%20Sportplatz%201")));
  // Makes the next attempt to open the map fail, which has to end in a message.
  openResult = false;
  s.searchCateringNearby(QStringLiteral("Bäcker"));
  EXPECT_EQ(lastSnack(), QStringLiteral("Karte konnte nicht geöffnet werden."));

  // Without a name the printed draft has to carry a substitute title. The state of the form is
  // noted afterwards, because printing must not change whether there is something to save.
  s.nameField()->setText(QString());
  const bool dirty = s.hasUnsavedChanges();
  answerDialog([](AppDialog* d) { d->findChild<QPushButton*>(QStringLiteral("docsCreate"))->click(); });
  s.printDraftDocs();
  ASSERT_TRUE(exported);
  EXPECT_EQ(exported->tournament.id, QStringLiteral("draft"));
  EXPECT_EQ(exported->tournament.name, QStringLiteral("Neues Turnier"));
  // Nobody is selected, so there are no entries for the cards, yet the selection still asks for 8
  // cards.
  EXPECT_TRUE(exported->cardEntries.empty());
  EXPECT_EQ(exported->selection.cardCount, 8);
  // The rounds the screen shows, also while the field was never touched.
  ASSERT_FALSE(s.form().rounds.has_value());
  EXPECT_EQ(exported->tournament.rounds, s.form().currentRounds());
  EXPECT_EQ(s.hasUnsavedChanges(), dirty);
  EXPECT_TRUE(tournaments().empty());
}

// The info button beside the system field is there for the Ostbayerisch
// system alone, whichever system was chosen before, and opens its explanation
// under the system's name.
TEST_F(CreateScreenTest, TheSystemsExplanationIsOfferedBesideItsSystemAlone) {
  signIn(1);
  auto& s = open();
  bool seen = false;
  // In the first pass the first system is chosen on a fresh form, in the second after the last one
  // of the list, so a button left over from the system before would be noticed.
  for (int pass = 0; pass < 2; ++pass)
    for (int64_t code : systemCodesFor(false)) {
      dropdown(QStringLiteral("systemField"))->choose(qint64(code));
      settle();
      ASSERT_EQ(s.form().system, code);
      const bool offered = find<QToolButton>(QStringLiteral("systemExplainer"), 0) != nullptr;
      EXPECT_EQ(offered, code == db::TournamentSystem::ostbayerisch) << "system " << code;
      seen = seen || offered;
    }
  // Without this the loop would also pass if the list did not contain the Ostbayerisch system,
  // with the button never offered at all.
  ASSERT_TRUE(seen);

  dropdown(QStringLiteral("systemField"))->choose(qint64(db::TournamentSystem::ostbayerisch));
  settle();
  auto* info = find<QToolButton>(QStringLiteral("systemExplainer"), 0);
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->toolTip(), QStringLiteral("Ostbayerisches System"));
  info->click();
  AppDialog* d = test::shownDialog();
  ASSERT_NE(d, nullptr);
  auto* content = d->findChild<QWidget*>(QStringLiteral("InfoDialogContent"));
  ASSERT_NE(content, nullptr);
  const auto labels = content->findChildren<QLabel*>();
  ASSERT_FALSE(labels.isEmpty());
  EXPECT_EQ(labels.first()->text(), systemName(Language::de, db::TournamentSystem::ostbayerisch));
  QStringList body;
  for (auto* l : labels) body << l->text();
  EXPECT_TRUE(body.join(QLatin1Char('\n')).contains(QStringLiteral("<b>Ostbayerische System</b>")));
  for (QSize size : {QSize(1280, 800), QSize(800, 540)}) {
    screen->resize(size);
    test::drainEvents();
    kx::testing::saveScreenshot(d, QStringLiteral("SystemExplainerDialog"), false);
  }
  // The dialog has to go before shoot() opens new screens, which destroy the one it was opened
  // from.
  test::closeDialogLayers();
  shoot(QStringLiteral("TournamentCreateScreen_ostbayerisch"),
        [](TournamentCreateScreen& sc) { sc.form().system = db::TournamentSystem::ostbayerisch; });
}

// Checks nothing itself; it produces the pictures. The venue, lanes, players and director are
// there so that the pages have something to show.
TEST_F(CreateScreenTest, Pictures) {
  signIn(1);
  enableVenues();
  const QString v = addVenue(QStringLiteral("Boulodrom"));
  for (int i = 0; i < 6; ++i) addLane(v, QStringLiteral("Bahn %1").arg(i + 1), i);
  addPlayers(14);
  addUser(QStringLiteral("d1"), QStringLiteral("dora"), 2);
  const char* names[] = {"TournamentCreateScreen", "TournamentCreateScreen_venue", "TournamentCreateScreen_options",
                         "TournamentCreateScreen_participants"};
  for (int tab = 0; tab < 4; ++tab)
    shoot(QString::fromLatin1(names[tab]), [&](TournamentCreateScreen& s) {
      // Set again in every call, since shoot() hands over a new screen for each theme. The tab
      // comes last, after the form is filled.
      s.form().advanced = true;
      s.form().venueId = v;
      s.form().roundTimeLimit = 45;
      s.form().rounds = 5;
      s.form().maxTeams = 32;
      s.form().directorIds = {QStringLiteral("d1")};
      s.showTab(tab);
    });
  shoot(QStringLiteral("TournamentCreateScreen_supermelee"), [&](TournamentCreateScreen& s) {
    s.form().chooseVariant(1);
    // Comes after the variant and must not be 1, which would turn the form back to variant 0.
    s.form().chooseTeamSize(2);
    s.form().selectAll(db().selectRows<db::Player>());
    s.nameField()->setText(QStringLiteral("Sommer-Mêlée"));
    s.showTab(3);
  });
  shoot(QStringLiteral("TournamentCreateScreen_pyramid"), [&](TournamentCreateScreen& s) {
    s.form().chooseKind(0, AppLocalizations::forLanguage(Language::de), QDate::currentDate(), {});
    s.form().selectAll(db().selectRows<db::Player>());
    // Counted from today, so the deadlines lie ahead on whatever day the test runs.
    s.form().addDeadline(QDate::currentDate().addDays(20));
    s.form().addDeadline(QDate::currentDate().addDays(50));
    s.showTab(3);
  });
}

}  // namespace
}  // namespace kx
