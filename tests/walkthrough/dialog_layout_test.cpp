// Every dialog a club meets on a tournament day, opened over a real window
// (X display, window manager) at the smallest supported size and two larger
// ones: each button and field lies inside what the dialog shows, nothing is
// cut off at its right edge or squeezed away. Each dialog leaves its picture.
#include <gtest/gtest.h>

#include <QTest>
#include <QTimer>

#include "core/db/tables/club_challenges.h"
#include "core/db/tables/tournament_matches.h"
#include "core/providers/club_challenge_providers.h"
#include "core/repositories/club_challenges_repository.h"
#include "features/championship/match_result_dialog.h"
#include "features/club_challenges/challenge_record_sheet.h"
#include "features/masterdata/pick_existing_players_dialog.h"
#include "features/masterdata/quick_add_players_dialog.h"
#include "features/turnier/add_participant_dialog.h"
#include "features/turnier_run/round_log_dialog.h"
#include "features/turnier_run/round_pairing_editor.h"
#include "features/turnier_run/round_params_editor.h"
#include "features/turnier_run/round_result_dialog.h"
#include "features/turnier_run/team_player_swap_sheet.h"
#include "shared/widgets/kit.h"
#include "shared/turnier_setup/add_team_dialog.h"
#include "shared/turnier_setup/registration_edit_sheet.h"
#include "support/animation_clock.h"
#include "support/layout_checks.h"
#include "support/dialog_layers.h"
#include "turnier_run/run_fixture.h"

namespace kx {
namespace {

using test::waitUntil;

std::string sizeName(const ::testing::TestParamInfo<QSize>& info) {
  return std::to_string(info.param.width()) + "x" + std::to_string(info.param.height());
}

struct DialogLayout : test::RunFixture, ::testing::WithParamInterface<QSize> {
  std::unique_ptr<QWidget> window;
  QString championshipId;
  QString challengeId;

  void SetUp() override {
    RunFixture::SetUp();
    signIn(1, addPlayer(QStringLiteral("pm"), QStringLiteral("Mara"), QStringLiteral("Leitner")));
    addTournament(1, 5, 0, 3);
    std::vector<TeamDraft> drafts;
    static const char* names[][3] = {{"Karl", "Eva", "Udo"}, {"Ida", "Tom", "Lea"}, {"Max", "Ina", "Olaf"},
                                     {"Rita", "Jens", "Hanna"}};
    for (int t = 0; t < 4; ++t) {
      TeamDraft d;
      d.name = QStringLiteral("Eiserne Kugeln %1").arg(t + 1);
      for (int k = 0; k < 3; ++k)
        d.playerIds << addPlayer(QStringLiteral("p%1%2").arg(t).arg(k), QString::fromLatin1(names[t][k]),
                                 QStringLiteral("Schmidt-Wagenknecht"));
      drafts.push_back(d);
    }
    repo().createTurnierTeams(Timestamp::utc(0), org, drafts, tid);
    repo().generateFirstRound(tid);
    const auto first = round(1);
    repo().recordRoundResult(first.front().id, 13, 8);
    // A championship of twelve and a club challenge, for their dialogs.
    QStringList players;
    for (int i = 0; i < 12; ++i)
      players << addPlayer(QStringLiteral("c%1").arg(i), QStringLiteral("Bernadette"),
                           QStringLiteral("Schäfer-Oberländer %1").arg(i));
    auto& tr = providers::tournamentProviders(*c).tournamentsRepositoryProvider();
    championshipId = tr.createAndDraw(QStringLiteral("Vereinsmeisterschaft"), org, players, Timestamp::utc(0), 1);
    tr.setStatus(championshipId, 2);
    CreateChallengeArgs a;
    a.organizationId = org;
    a.title = QStringLiteral("Zielschießen auf 8 Meter");
    a.status = 1;
    a.cadence = 2;
    challengeId = providers::clubChallengeProviders(*c).clubChallengesRepositoryProvider().createChallenge(a);
    settle();

    window = std::make_unique<QWidget>();
    window->setWindowTitle(QStringLiteral("Kugelix"));
    window->resize(GetParam());
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    settle();
  }
  void TearDown() override {
    test::closeDialogLayers();
    window.reset();
    RunFixture::TearDown();
  }

  // Opens a dialog with `open` (which may wait in it), lets it settle,
  // checks it and closes it; the controls found cut off.
  QStringList check(const QString& name, const std::function<void()>& open) {
    QStringList bad;
    bool checked = false;
    QTimer::singleShot(0, window.get(), [&] {
      AppDialog* d = nullptr;
      waitUntil([&] { return (d = AppDialog::current()) && d->isVisible(); }, 8000);
      if (!d) {
        bad << QStringLiteral("no dialog opened");
      } else {
        test::settleAnimations();
        bad = test::controlsOutside(*d);
        kx::testing::saveScreenshot(window.get(), QStringLiteral("Dialog_") + name, false);
      }
      test::closeDialogLayers();
      checked = true;
    });
    open();
    waitUntil([&] { return checked; }, 15000);
    test::closeDialogLayers();
    settle();
    return bad;
  }
};

TEST_P(DialogLayout, EveryButtonAndFieldLiesInsideTheDialog) {
  QWidget* w = window.get();
  auto& cp = *c;
  const auto matches = round(1);
  const db::TournamentRoundMatch decided = matches.front();
  std::vector<db::Player> everyone = db().selectRows<db::Player>();
  const auto champMatches = providers::tournamentProviders(cp).championshipRepositoryProvider().getMatches(championshipId);
  ASSERT_FALSE(champMatches.empty());
  const auto challenge = db().byId<db::ClubChallenge>(challengeId);
  ASSERT_TRUE(challenge);
  const auto tour = tournament();

  struct Dialog {
    const char* name;
    std::function<void()> open;
  };
  const std::vector<Dialog> dialogs{
      {"RoundResult",
       [&] {
         turnierrun::RoundMatchResultDialog::show(w, cp, true, decided, QStringLiteral("Eiserne Kugeln 1"),
                                                  QStringLiteral("Eiserne Kugeln 2"));
       }},
      {"Confirm",
       [&] {
         kit::confirm(w,
                      {.title = QStringLiteral("Ergebnis ersetzen?"),
                       .message = QStringLiteral("Für dieses Spiel ist schon 13:8 eingetragen. Durch 10:13 ersetzen?"),
                       .confirm = QStringLiteral("Ersetzen")},
                      [](bool) {});
       }},
      {"RoundLog", [&] { turnierrun::RoundLogDialog::show(w, cp, tid); }},
      {"RoundPairingEditor", [&] { turnierrun::showRoundPairingEditor(w, cp, tid, 1); }},
      {"RoundParamsEditor", [&] { turnierrun::showRoundParamsEditor(w, cp, tour, 1); }},
      {"TeamPlayerSwap", [&] { turnierrun::showTeamPlayerSwapSheet(w, cp, tid); }},
      {"AddTeam",
       [&] {
         AddTeamArgs a;
         a.teamSize = 3;
         a.candidates = everyone;
         AddTeamDialog::show(w, cp, a);
       }},
      {"PickExistingPlayers", [&] { masterdata::showPickExistingPlayersDialog(w, cp, {}, [](auto) {}); }},
      {"QuickAddPlayers", [&] { masterdata::showQuickAddPlayersDialog(w, cp); }},
      {"AddParticipant", [&] { showAddParticipantDialog(w, cp, everyone); }},
      {"CreatePlayer", [&] { showCreatePlayerDialog(w, cp); }},
      {"RegistrationEdit",
       [&] {
         RegistrationEditInput in;
         in.playerName = QStringLiteral("Bernadette Schäfer-Oberländer");
         in.bySuggestions = {QStringLiteral("Mara")};
         showRegistrationEditSheet(w, in);
       }},
      {"ChampionshipResult",
       [&] {
         championship::MatchResultDialog::show(w, cp, champMatches.front(), QStringLiteral("Bernadette Schäfer-Oberländer 0"),
                                               QStringLiteral("Bernadette Schäfer-Oberländer 1"), true);
       }},
      {"ClubChallengeAttempt", [&] { clubchallenges::showChallengeRecordSheet(w, cp, *challenge, QStringLiteral("pm")); }},
  };
  for (const auto& d : dialogs) {
    const QStringList bad = check(QString::fromLatin1(d.name), d.open);
    EXPECT_TRUE(bad.isEmpty()) << d.name << " at " << GetParam().width() << "x" << GetParam().height() << ":\n  "
                               << bad.join(QStringLiteral("\n  ")).toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, DialogLayout,
                         ::testing::Values(QSize(800, 540), QSize(1100, 720), QSize(1280, 800)), sizeName);

}  // namespace
}  // namespace kx
