// The mini-tournament wizard: its defaults and estimate, the calculator, the
// registrations, leaving, templates and the finish.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "core/db/tables/tournament_players.h"
#include "core/db/tables/tournaments.h"
#include "core/turnier/turnier_logic.h"
#include "features/tournaments/miniturnier_wizard_screen.h"
#include "features/tournaments/wizard_form.h"
#include "l10n/date_format.h"
#include "shared/widgets/kugelix_snack_bar.h"
#include "setup_fixture.h"
#include "support/test_outputs.h"
#include "support/languages.h"

namespace kx {
namespace {

using kx::test::de;

// Drives the wizard screen on the fixture's database. A test signs in, calls open(), writes to the
// draft behind form() and calls refresh() so that the widgets follow; what finish() makes is read
// back from the tables. The handler for a dialog is armed before the call that opens it, because
// that call returns after the dialog has been answered. Each open() replaces the screen, so
// references from an earlier one are dead. The calculator's arithmetic is tested apart, without a
// screen.
struct WizardTest : test::SetupFixture {
  std::unique_ptr<MiniturnierWizardScreen> screen;
  MiniturnierWizardScreen& open() {
    screen = std::make_unique<MiniturnierWizardScreen>(*c);
    screen->resize(1100, 720);
    screen->show();
    test::drainEvents();
    return *screen;
  }
  // Gives an empty string when no bar is up, so a comparison with an expected text fails plainly
  // instead of reading through a null pointer.
  QString snack() {
    auto* bar = KugelixSnackBar::current(screen.get());
    return bar ? bar->message() : QString();
  }
};

TEST_F(WizardTest, DefaultsNameAndEstimate) {
  signIn(1);
  auto& w = open();
  const QDate today = QDate::currentDate();
  // The expected name is built with the same German formatter from today's date, so the test holds
  // on whatever day it runs.
  EXPECT_EQ(w.nameField()->text(), QStringLiteral("Miniturnier ") + formatDate(u"EEEE", Language::de, today) +
                                       QStringLiteral(", ") + formatDate(u"yMd", Language::de, today));
  EXPECT_EQ(w.form().players, QStringLiteral("12"));
  EXPECT_EQ(w.form().variant, 1);
  EXPECT_FALSE(w.estimateLabel()->isVisibleTo(&w));  // 4 rounds without a limit
  w.form().timeLimit = QStringLiteral("45");
  w.refresh();
  // Four rounds of 45 minutes are 180 minutes, or 3,0 h of play. The label shows more than that,
  // so the estimate does not stop at the bare playing time.
  EXPECT_EQ(w.estimateLabel()->text(), QStringLiteral("≈ 3,6 h"));
  EXPECT_FALSE(w.backButton()->isVisibleTo(&w));
  // Steps count from 0 here and from 1 in the header: goTo(3) is "Schritt 4 von 4", the last step,
  // where the next button creates instead of moving on.
  w.goTo(3);
  EXPECT_EQ(w.nextButton()->text(), QStringLiteral("Miniturnier anlegen"));
  EXPECT_EQ(w.stepIndicator()->headerText(), QStringLiteral("Schritt 4 von 4: Zusammenfassung"));
}

TEST_F(WizardTest, SupermeleeOffersNoKnockout) {
  signIn(1);
  auto& w = open();
  // Searches the first page afresh at each use, so no tile pointer is kept across a refresh(). The
  // result is null when no tile carries the code.
  auto tile = [&](int64_t code) -> QPushButton* {
    for (auto* t : w.page(0)->findChildren<QPushButton*>(QStringLiteral("systemTile")))
      if (t->property("systemCode").toLongLong() == code) return t;
    return nullptr;
  };
  // Formée: knock-out is there and taken.
  w.form().chooseVariant(0);
  w.refresh();
  ASSERT_NE(tile(2), nullptr);
  tile(2)->click();
  test::drainEvents();
  EXPECT_EQ(w.form().system, 2);
  // Supermêlée leaves it for Swiss and does not offer it again.
  w.form().chooseVariant(1);
  w.refresh();
  EXPECT_EQ(w.form().system, 1);
  EXPECT_FALSE(tile(2)->isEnabled());
  EXPECT_TRUE(tile(3)->isEnabled());
  // Nor through a template, nor by a state set around the screen.
  TournamentConfig ko;
  ko.variant = 1;
  ko.tournamentSystem = 2;
  w.form().applyConfig(ko);
  EXPECT_EQ(w.form().system, 1);
  // Writing the field directly bypasses both chooseVariant() and applyConfig(), which turn system
  // 2 into 1 for this variant. creationRequest() therefore has to apply the rule once more, as the
  // last step before anything is stored.
  w.form().system = 2;
  EXPECT_EQ(w.form().creationRequest(de(), test::kOrg, std::nullopt).options.tournamentSystem, 1);
}

TEST_F(WizardTest, LeavingAsksUntilCreated) {
  signIn(1);
  auto& w = open();
  QString title;
  answerDialog([&](AppDialog* d) {
    title = d->findChildren<QLabel*>().value(0)->text();
    if (auto* no = d->findChild<QPushButton*>(QStringLiteral("CancelButton"))) no->click();
  });
  w.requestBack();
  EXPECT_EQ(title, QStringLiteral("Assistent beenden?"));
  // Cancelling must leave the screen where it is; the second attempt confirms, and exactly one pop
  // follows.
  EXPECT_TRUE(popped.empty());
  answerDialog([](AppDialog* d) {
    if (auto* yes = d->findChild<QPushButton*>(QStringLiteral("ConfirmButton"))) yes->click();
  });
  w.requestBack();
  EXPECT_EQ(popped.size(), 1u);
}

TEST(ConfigCalculatorTest, ProposalsForThePlayingTime) {
  struct Case {
    int minutes, players, teamSize;
    // In these rows the total is rounds times (minutes per round + 10): 3 * (50 + 10) = 180, and 9
    // * (80 + 10) = 810. At 899 minutes 9 rounds of 90 would need 900, so 80 it is; one minute
    // more allows 90. With no time at all the proposal still has 2 rounds of 30. Teams are whole
    // ones: 7 players in twos make 3, hence one bye and one lane.
    int rounds, perRound, total, teams, byes, lanes;
  } cases[] = {{180, 12, 3, 3, 50, 180, 4, 0, 2}, {150, 12, 3, 2, 60, 140, 4, 0, 2}, {0, 12, 3, 2, 30, 80, 4, 0, 2},
               {899, 12, 3, 9, 80, 810, 4, 0, 2}, {900, 12, 3, 9, 90, 900, 4, 0, 2}, {180, 7, 2, 3, 50, 180, 3, 1, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.minutes);
    const auto p = TurnierLogic::proposeConfig(c.minutes, c.players, c.teamSize);
    EXPECT_EQ(p.rounds, c.rounds);
    EXPECT_EQ(p.minutesPerRound, c.perRound);
    EXPECT_EQ(p.totalMinutes, c.total);
    EXPECT_EQ(p.teams, c.teams);
    EXPECT_EQ(p.byes, c.byes);
    EXPECT_EQ(p.lanesNeeded, c.lanes);
  }
  EXPECT_EQ(durationText(de(), 180), QStringLiteral("3 h"));
  EXPECT_EQ(durationText(de(), 140), QStringLiteral("2 h 20 Min."));
  EXPECT_EQ(durationText(de(), 45), QStringLiteral("45 Min."));
}

TEST_F(WizardTest, CalculatorDialogAppliesItsProposal) {
  signIn(1);
  auto& w = open();
  QString rounds, teams, total;
  answerDialog([&](AppDialog* d) {
    rounds = d->findChild<QLabel*>(QStringLiteral("calcRounds"))->text();
    total = d->findChild<QLabel*>(QStringLiteral("calcTotal"))->text();
    teams = d->findChild<QLabel*>(QStringLiteral("calcTeams"))->text();
    d->findChild<QPushButton*>(QStringLiteral("calcApply"))->click();
  });
  w.openConfigCalculator();
  // The untouched dialog proposes what the table above gives for 180 minutes, 12 players and teams
  // of three: 3 rounds of 50 minutes, 4 teams.
  EXPECT_EQ(rounds, QStringLiteral("3"));
  EXPECT_EQ(total, QStringLiteral("3 h"));
  EXPECT_EQ(teams, QStringLiteral("4"));
  EXPECT_EQ(w.form().rounds, QStringLiteral("3"));
  EXPECT_EQ(w.form().timeLimit, QStringLiteral("50"));
  EXPECT_EQ(snack(), QStringLiteral("Vorschlag übernommen"));
  bool applyEnabled = true;
  answerDialog([&](AppDialog* d) {
    // Without minutes there is nothing to calculate from, so the proposal must not be applicable.
    // The events are drained first to let the dialog react to the emptied field.
    d->findChild<QLineEdit*>(QStringLiteral("calcMinutes"))->setText(QString());
    test::drainEvents();
    applyEnabled = d->findChild<QPushButton*>(QStringLiteral("calcApply"))->isEnabled();
    d->reject();
  });
  w.openConfigCalculator();
  EXPECT_FALSE(applyEnabled);
}

TEST_F(WizardTest, RegistrationsAndTheOddTeamsNotice) {
  signIn(1);
  const QStringList ids = addPlayers(7);
  auto& w = open();
  w.form().teamSize = 2;
  w.form().addPlayerIds(ids);
  w.refresh();
  auto* notice = w.page(2)->findChild<QLabel*>(QStringLiteral("oddTeamsText"));
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->text(), QStringLiteral("Achtung: 7 Spieler (Doublette) ergeben 3 Teams. Da die Teamzahl ungerade "
                                           "ist, setzt pro Runde 1 Team aus (Freilos)."));
  for (int i = 3; i < 7; ++i) w.form().removePlayer(ids[i]);
  w.form().addPlayerIds({ids[0]});  // already registered: skipped
  EXPECT_EQ(w.form().playerIds.size(), 3);
  // Leaves ids[0] and ids[1]: two players, one doubles team. One is an odd number too, yet no
  // notice is expected, so a single team does not raise it.
  w.form().removePlayer(ids[2]);
  w.refresh();
  EXPECT_EQ(w.page(2)->findChild<QLabel*>(QStringLiteral("oddTeamsText")), nullptr);  // 4 players, 2 teams
  EXPECT_EQ(w.page(2)->findChild<QLabel*>(QStringLiteral("wizardCount"))->text(), QStringLiteral("2 Spieler"));
  // The present button flips the draft.
  w.page(2)->findChildren<QToolButton*>(QStringLiteral("registrationPresent")).value(0)->click();
  test::drainEvents();
  EXPECT_EQ(w.form().drafts[ids[0]].present, true);
}

TEST_F(WizardTest, FinishCreatesAnUndrawnMiniTournamentWithOpenRegistration) {
  signIn(1);
  struct Case {
    const char* what;
    int64_t variant, system;
    QString rounds, limit;
    bool lanes;
    QString name;
  } cases[] = {{"formée round robin", 0, 0, "5", "", false, "  "},
               {"formée knockout with a limit", 0, 2, "5", "40", true, "Sommer"},
               {"supermêlée", 1, 0, "6", "", false, "Mêlée"}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    const QStringList ids = addPlayers(4, QString::fromUtf8(k.what).left(3));
    auto& w = open();
    w.form().variant = k.variant;
    w.form().system = k.system;
    w.form().rounds = k.rounds;
    w.form().timeLimit = k.limit;
    w.form().assignLanesOnDraw = k.lanes;
    // A lane is chosen in all three cases, but it may reach the tournament only where lanes are
    // assigned on the draw; otherwise the column stays unset.
    w.form().laneIds = {QStringLiteral("l9")};
    w.form().addPlayerIds(ids);
    w.form().drafts[ids[1]].registeredBy = QStringLiteral("Eva");
    w.nameField()->setText(k.name);
    w.goTo(3);
    w.finish();
    const auto t = db().selectFirst<db::Tournament>();
    ASSERT_TRUE(t);
    EXPECT_EQ(t->type, 2);
    EXPECT_EQ(t->status, 6);
    // A name of blanks falls back to the bare word, not to the dated default that the field
    // started with.
    EXPECT_EQ(t->name, k.name.trimmed().isEmpty() ? QStringLiteral("Miniturnier") : k.name);
    // Rounds are stored for variant 1 alone. The two other cases fill in "5" and it must be
    // dropped. The rule for ending a round goes the same way with the time limit: both set or both
    // unset.
    EXPECT_EQ(t->rounds.has_value(), k.variant == 1);
    EXPECT_EQ(t->roundTimeLimit.has_value(), !k.limit.isEmpty());
    EXPECT_EQ(t->endsAfterTimeLimit.has_value(), !k.limit.isEmpty());
    EXPECT_EQ(t->laneIds, k.lanes ? std::optional<QString>(QStringLiteral("l9")) : std::nullopt);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tournament_round_matches")), 0);  // never drawn here
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tournament_players WHERE registered_by = 'Eva'")), 1);
    EXPECT_EQ(c->selectedTournamentControllerProvider().tournamentId(), t->id);
    EXPECT_FALSE(popped.empty());
    w.finish();  // a second tap makes nothing
    EXPECT_EQ(db().selectRows<db::Tournament>().size(), 1u);
    popped.clear();
    // The next pass reads the first tournament and counts the "Eva" rows without naming a
    // tournament, so nothing of this pass may remain.
    db().execute(QStringLiteral("DELETE FROM tournaments"));
  }
}

TEST_F(WizardTest, TemplatesFeeFilterAndMissingOrganisation) {
  signIn(1);
  auto& w = open();
  QTest::keyClicks(w.feeField(), QStringLiteral("-5,5x0"));
  EXPECT_EQ(w.feeField()->text(), QStringLiteral("5,50"));  // no sign, no letters
  TournamentConfig c0;
  c0.tournamentSystem = 7;
  c0.entryFeeCents = 550;
  c0.rounds = 12;
  c0.endsAfterTimeLimit = 4;
  w.form().applyConfig(c0);
  EXPECT_EQ(w.form().system, 7);
  // A template's cents are written with a point, 550 as "5.50", while the field above keeps the
  // comma that was typed. A fee of 0 becomes an empty field.
  EXPECT_EQ(w.form().entryFee, QStringLiteral("5.50"));
  EXPECT_EQ(w.form().rounds, QStringLiteral("12"));
  // The template's 4 is brought down to 2 when it is applied, whereas system 7 and 12 rounds pass
  // unchanged.
  EXPECT_EQ(w.form().endsAfterTimeLimit, 2);
  EXPECT_EQ(w.form().currentConfig().type, 2);
  TournamentConfig zero;
  zero.entryFeeCents = 0;
  w.form().applyConfig(zero);
  EXPECT_EQ(w.form().entryFee, QString());

  // The session changes to a user without an organisation while the wizard is open, so finish()
  // must look at the session when it is called. It has to release the busy flag as well, or the
  // screen would stay locked.
  signIn(1, QStringLiteral("u9"), std::nullopt);
  w.finish();
  EXPECT_EQ(snack(), QStringLiteral("Kein Verein zugeordnet — Onboarding noch nicht abgeschlossen."));
  EXPECT_FALSE(w.busy());
  EXPECT_TRUE(db().selectRows<db::Tournament>().empty());
}

TEST_F(WizardTest, Pictures) {
  signIn(1);
  const QStringList ids = addPlayers(7);
  const char* names[] = {"MiniturnierWizardScreen", "MiniturnierWizardScreen_options",
                         "MiniturnierWizardScreen_registrations", "MiniturnierWizardScreen_summary"};
  for (bool dark : {false, true}) {
    applyAppTheme(buildAppTheme(dark ? Brightness::dark : Brightness::light, UiPlatform::material));
    // Opened after the theme is applied, so that the screen is built under it. The light theme is
    // put back at the end for the tests that follow in the same process.
    auto& w = open();
    w.form().timeLimit = QStringLiteral("45");
    w.form().teamSize = 2;
    w.form().addPlayerIds(ids);
    w.form().drafts[ids[0]].registeredTeam = QStringLiteral("Wilde Wölfe");
    w.form().assignLanesOnDraw = true;
    for (int step = 0; step < 4; ++step) {
      w.goTo(step);
      for (QSize s : {QSize(1100, 720), QSize(800, 540)}) {
        w.resize(s);
        w.refresh();
        test::drainEvents();
        kx::testing::saveScreenshot(&w, QString::fromLatin1(names[step]), dark);
      }
    }
  }
  applyAppTheme(buildAppTheme(Brightness::light, UiPlatform::material));
}

}  // namespace
}  // namespace kx
