// The display's live effects while results and summaries are written through
// the real stores: nothing at opening, the result cue, 13:0 three times, the
// draw shows, the finished tournament, the sound, and the summary's jump to
// the trophies with and without a lanes page.
#include "core/db/tables/messages.h"
#include "core/providers/club_life_providers.h"
#include "core/providers/masterdata_providers.h"
#include "core/providers/turnier_providers.h"
#include "core/providers/scoreboard_providers.h"
#include "core/providers/tournament_providers.h"
#include "features/beamer/beamer_effects.h"
#include "features/beamer/beamer_mode_screen.h"
#include "features/turnier_results/turnier_presentation_screen.h"
#include "scoreboard_fixture.h"
#include "shared/widgets/presentation_scaffold.h"
#include "turnier_run/run_fixture.h"

namespace kx::test {
namespace {

using beamer::BeamerModeScreen;

// The three players are swapped for counters, so a test reads how often each effect ran instead of
// waiting for it. Tests fill teams before calling the three-argument open, which indexes into that
// list.
struct Effects : RunFixture {
  std::shared_ptr<TableBackend> backend = std::make_shared<TableBackend>();
  int draws = 0, updates = 0;
  std::vector<std::pair<QString, QString>> fannies;
  QStringList teams;

  void SetUp() override {
    RunFixture::SetUp();
    // Set before any screen exists, since the screen takes its status from the backend when there
    // is one.
    backend->cloud = false;  // local data only: the status comes from the row
    providers::masterDataProviders(*c).overrideBackendAccess(backend);
    providers::scoreboardProviders(*c).overrideScoreboardTableReader(backend);
    signIn(5);
    tournaments = providers::tournamentProviders(*c).tournamentsStreamProvider();
  }
  std::shared_ptr<void> tournaments;  // the device's list is loaded before the scoreboard opens
  // The players are replaced before show(), so no real effect can start on the first data. They
  // capture this, so the screen must be gone before the fixture is.
  std::unique_ptr<BeamerModeScreen> open() {
    auto s = std::make_unique<BeamerModeScreen>(*c, tid);
    auto& fx = s->effects();
    fx.playDraw = [this](QWidget* w, int ms, beamer::BeamerLiveEffects::Done done) {
      ++draws;
      EXPECT_EQ(ms, 4000);
      // Done is posted, not called in place: the player returns to its caller before the effect
      // ends. With w as context, Qt drops the call if that widget is destroyed first.
      QTimer::singleShot(0, w, done);
    };
    fx.playFanny = [this](QWidget* w, QString a, QString b, beamer::BeamerLiveEffects::Done done) {
      fannies.push_back({a, b});
      QTimer::singleShot(0, w, done);
    };
    fx.playUpdate = [this](QWidget* w, beamer::BeamerLiveEffects::Done done) {
      ++updates;
      QTimer::singleShot(0, w, done);
    };
    s->setAttribute(Qt::WA_DontShowOnScreen);
    s->resize(1100, 720);
    s->show();
    drainEvents(20);
    return s;
  }
  // Adds an undecided match and returns its id; a and b are zero-based, so open(1, 2, 3) pairs T3
  // with T4.
  QString open(int round, int a, int b) { return addMatch(round, teams[a], teams[b]); }
  // Writes through the repository and then drains, so effects caused by this one result are
  // counted before the next result is written.
  void result(const QString& match, int64_t a, int64_t b) {
    repo().recordRoundResult(match, a, b);
    drainEvents(20);
  }
  void summary(const QString& id) {
    db::MessagesCompanion m;
    m.id = id;
    m.organizationId = org;
    m.playerId = QStringLiteral("p1");
    m.tournamentId = std::optional<QString>(tid);
    m.kind = int64_t(13);
    m.title = QStringLiteral("Zusammenfassung");
    m.body = QString();
    m.createdAt = Timestamp::utc(0);
    m.updatedAt = Timestamp::utc(0);
    db().insert(m);
    drainEvents(20);
  }
};

TEST_F(Effects, OpeningPlaysNothingAndNewsPlayOnce) {
  addTournament(1, 5);
  teams = addTeams(6);
  // Decided before any screen exists, so it must not count as news once the matches are loaded.
  addMatch(1, teams[0], teams[1], 13, 5);
  const QString m2 = open(1, 2, 3), m3 = open(1, 4, 5);
  {
    auto loading = open();
    EXPECT_EQ(updates, 1) << "opened while the matches load: the decided ones arrive as news, once";
    EXPECT_EQ(draws, 0) << "the round check only records the round then";
  }
  // The first opening left updates at 1, which would spoil the zero sum checked below.
  updates = 0;
  // Keeping the provider alive holds the loaded matches, so the next screen finds them at once
  // instead of seeing them arrive.
  auto held = providers::turnierProviders(*c).turnierRoundMatchesProvider(tid);
  drainEvents(10);
  auto s = open();
  EXPECT_EQ(s->view(), BeamerModeScreen::View::turnier);
  EXPECT_EQ(updates + draws + int(fannies.size()), 0) << "with the matches loaded, what is there counts as seen";

  // The count belongs to the class, not to a screen, so only its difference from this reading
  // means anything.
  const int sounds = beamer::AlertSound::count();
  result(m2, 13, 0);
  result(m3, 13, 7);
  EXPECT_EQ(updates, 1) << "13:7 plays the result cue";
  ASSERT_EQ(fannies.size(), 3u) << "13:0 plays three times";
  // The winner comes first: m2 pairs teams[2] with teams[3], and side A won 13:0.
  EXPECT_EQ(fannies[0], std::make_pair(QString("T3"), QString("T4")));
  EXPECT_EQ(beamer::AlertSound::count(), sounds) << "sound is off by default";
}

TEST_F(Effects, TwoZeroScoresShowTheFirstAndSoundPrecedesEach) {
  addTournament(1, 5);
  teams = addTeams(6);
  db().execute(QStringLiteral("UPDATE organizations SET scoreboard_config = ? WHERE id = ?"),
               {QStringLiteral(R"({"sound":true})"), org});
  const QString a = open(1, 0, 1), b = open(1, 2, 3), c3 = open(1, 4, 5);
  auto s = open();
  const int sounds = beamer::AlertSound::count();
  {
    // Written directly, not with result(), which drains after each match and would bring the two
    // scores as separate news.
    db::TournamentRoundMatchesCompanion u;
    u.scoreA = std::optional<int64_t>(0);
    u.scoreB = std::optional<int64_t>(13);
    u.winnerTeamId = std::optional<QString>(teams[1]);
    db().update(u, QStringLiteral("id IN (?, ?)"), {a, b});
    // The first update gave both matches teams[1] as winner, which is right only for a; b was won
    // by teams[3]. Events are drained after this correction.
    u.winnerTeamId = std::optional<QString>(teams[3]);
    db().update(u, QStringLiteral("id = ?"), {b});
    drainEvents(20);
  }
  // Showing both matches would make six plays; three means that only one was taken.
  ASSERT_EQ(fannies.size(), 3u) << "one match per check";
  EXPECT_EQ(fannies[0], std::make_pair(QString("T2"), QString("T1"))) << "the first in list order; B won";
  EXPECT_EQ(updates, 0) << "news made only of 13:0 results are the 13:0 check's";
  // One sound for all three plays of a match, not one per play.
  EXPECT_EQ(beamer::AlertSound::count(), sounds + 1);
  result(c3, 13, 9);
  EXPECT_EQ(updates, 1);
  EXPECT_EQ(beamer::AlertSound::count(), sounds + 2) << "the cue is preceded by one sound";
}

TEST_F(Effects, DrawShowsForTheStartAndForCompleteRoundsOnly) {
  addTournament(1, 5, 0, 1, 1);  // ready
  teams = addTeams(4);
  const QString r1a = open(1, 0, 1), r1b = open(1, 2, 3);
  auto s = open();
  EXPECT_EQ(s->view(), BeamerModeScreen::View::waiting);
  // Round 1 was already drawn when the screen opened, so the change from status 1 to 2 is what
  // starts its show.
  db::TournamentsCompanion run;
  run.status = int64_t(2);
  updateTournament(run);
  drainEvents(20);
  EXPECT_EQ(draws, 1) << "one draw show for round 1";
  EXPECT_EQ(providers::turnierProviders(*c).turnierRevealProvider().get()->roundNo, 1);
  result(r1a, 13, 4);
  result(r1b, 13, 6);
  open(2, 0, 2);
  open(2, 1, 3);
  drainEvents(20);
  EXPECT_EQ(draws, 2) << "round 2 after round 1 is complete";
  EXPECT_EQ(providers::turnierProviders(*c).turnierRevealProvider().get()->roundNo, 2);
  // The ids were not kept when round 2 was added, so they are read back from the store.
  const QString r2 = round(2)[0].id;
  open(3, 0, 3);  // round 3 drawn while a match of round 2 is open
  drainEvents(20);
  result(r2, 13, 2);
  result(round(2)[1].id, 13, 3);
  // Checked after both results of round 2, because its completion is the moment at which a
  // postponed show for round 3 would start.
  EXPECT_EQ(draws, 2) << "given up for good, also once that match is decided";
}

TEST_F(Effects, AFinishedTournamentStillJumpsToTheTrophies) {
  addTournament(1, 1, 0, 1, 5);
  teams = addTeams(4);
  addMatch(1, teams[0], teams[1], 13, 5);
  // Left open although the tournament is finished, so a result can still arrive while the display
  // is up.
  const QString last = open(1, 2, 3);
  // Both streams are held across the two passes. Each screen opens on loaded data, and only the
  // summary written afterwards is new to it.
  auto held = providers::turnierProviders(*c).turnierRoundMatchesProvider(tid);
  auto heldSummaries = providers::clubLifeProviders(*c).tournamentSummaryEventsProvider(tid);
  drainEvents(10);
  for (bool lanes : {false, true}) {
    // Without a WHERE clause all matches get the lane, and the screen built in this second pass
    // then has the lanes page.
    if (lanes) db().execute(QStringLiteral("UPDATE tournament_round_matches SET lane_id = 'l1'"));
    auto s = open();
    auto* screen = qobject_cast<turnierresults::TurnierPresentationScreen*>(s->hosted());
    ASSERT_TRUE(screen);
    drainEvents(20);
    PresentationScaffold* frame = screen->frame();
    EXPECT_EQ(frame->pageIds().contains("lanes"), lanes);
    // Only the first pass can do this, since the match is decided by the second.
    if (!lanes) {
      // In a running tournament 0:13 would play three times, so a sum of zero shows that the
      // finished state holds effects back.
      result(last, 0, 13);  // every match decided at the end
      EXPECT_EQ(updates + draws + int(fannies.size()), 0) << "finished and all decided: no effects";
    }
    // The message s1 is still stored in the second pass, so a second id is needed to make a new
    // summary.
    summary(lanes ? "s2" : "s1");
    drainEvents(20);
    EXPECT_EQ(frame->currentPageId(), std::optional<QString>("trophies")) << (lanes ? "with lanes" : "without");
  }
}

}  // namespace
}  // namespace kx::test
