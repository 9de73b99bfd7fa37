// The season leaderboard, the player profile, the head-to-head comparison,
// the position history and the ladder presentation over a real database.
#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <sqlite3.h>

#include <functional>
#include <tuple>

#include "core/db/tables/position_history.h"
#include "core/db/tables/club_challenge_season_awards.h"
#include "core/db/tables/club_challenge_seasons.h"
#include "core/providers/ladder_providers.h"
#include "features/club_challenges/challenge_reward_views.h"
#include "features/club_challenges/player_season_honors.h"
#include "features/evaluation/evaluation_presentation_screen.h"
#include "features/evaluation/head_to_head_screen.h"
#include "features/evaluation/player_detail_screen.h"
#include "features/evaluation/position_history_screen.h"
#include "features/evaluation/season_leaderboard_screen.h"
#include "shared/ladder/pyramid_view.h"
#include "ladder/ladder_fixture.h"
#include "shared/widgets/presentation_scaffold.h"
#include "support/contrast.h"
#include "support/test_outputs.h"

namespace kx::test {
using namespace kx::evaluation;

namespace {
// Builds a game in memory with both players attached, for the functions that take GameWithPlayers
// and need no database. The id joins both player ids and the time in microseconds, so two games of
// the same pair, in the same seats at the same moment, share one id. Whatever is not sa > sb names
// b as the winner, equal scores included.
GameWithPlayers game(const QString& a, const QString& b, int64_t sa, int64_t sb, const Timestamp& at,
                     const QString& tournament = QStringLiteral("t")) {
  GameWithPlayers g;
  g.game.id = a + b + QString::number(at.micros());
  g.game.organizationId = db::AppDatabase::kDefaultOrganizationId;
  g.game.tournamentId = tournament;
  g.game.challengerId = a;
  g.game.opponentId = b;
  g.game.scoreChallenger = sa;
  g.game.scoreOpponent = sb;
  g.game.winnerId = sa > sb ? a : b;
  g.game.playedAt = at;
  auto pa = std::make_shared<db::Player>();
  pa->id = a;
  pa->firstName = a;
  auto pb = std::make_shared<db::Player>();
  pb->id = b;
  pb->firstName = b;
  g.challenger = pa;
  g.opponent = pb;
  return g;
}

// Hands out pointers into the caller's vector, so that vector must outlive the result and must not
// grow meanwhile: a push_back may move its elements and leave the pointers dangling.
std::vector<const GameWithPlayers*> all(const std::vector<GameWithPlayers>& games) {
  std::vector<const GameWithPlayers*> out;
  for (const auto& g : games) out.push_back(&g);
  return out;
}
}  // namespace

TEST(SeasonLeaderboard, YearsOrderAndFigures) {
  const std::vector<GameWithPlayers> games{
      // 23:30 UTC on 31 December is already the next year one hour east of UTC.
      game("a", "b", 13, 5, Timestamp::fromFields({2024, 12, 31, 23, 30, 0, 0, 0}, true)),
      game("a", "c", 13, 7, localAt(2023, 6, 1)),
  };
  // The list of years runs from newest to oldest, whatever order the games come in.
  const auto years = seasonYears(all(games));
  // The first game's year depends on the time zone of the machine. With an offset of 3600 seconds
  // or more, 23:30 UTC turns into at least 00:30 on 1 January 2025; elsewhere the test checks just
  // the oldest year, which is the same in any zone.
  if (Timestamp::localOffsetAt(games[0].game.playedAt.micros()) >= 3600)
    EXPECT_EQ(years, (std::vector<int>{2025, 2023}));
  else EXPECT_EQ(years.back(), 2023);

  // 3 of 3 above 3 of 5; 67 %; +0; -13.
  std::vector<GameWithPlayers> year;
  const Timestamp at = localAt(2025, 5, 5, 12);
  // x and z both reach three wins. x wins 3 of 3 with a difference of +39, z wins 3 of 5 with 39 -
  // 26 = +13, because w takes two games off z. Rate and difference both speak for x, so the
  // expected order does not show which of them decides.
  for (int i = 0; i < 3; ++i) year.push_back(game("x", "y", 13, 0, at));
  for (int i = 0; i < 3; ++i) year.push_back(game("z", "w", 13, 0, at));
  year.push_back(game("w", "z", 13, 0, at));
  year.push_back(game("w", "z", 13, 0, at));
  const auto rows = seasonRanking(all(year), 2025);
  // Stops the test before rows[0] and rows[1] are read from a list that is too short.
  ASSERT_GE(rows.size(), 2u);
  EXPECT_EQ(rows[0].player->id, QStringLiteral("x"));
  EXPECT_EQ(rows[1].player->id, QStringLiteral("z"));
  // 2 wins in 3 games are 66.67 %, so 67 shows that the rate is rounded and not cut off. A
  // difference of 26 - 26 carries a plus sign, and 26 - 39 gives the -13 further down.
  SeasonRow r;
  r.games = 3;
  r.wins = 2;
  r.pointsFor = 26;
  r.pointsAgainst = 26;
  EXPECT_EQ(seasonSubtitle(r, Language::de), QStringLiteral("3 Spiele · 67% · +0"));
  r.pointsAgainst = 39;
  EXPECT_EQ(seasonSubtitle(r, Language::de), QStringLiteral("3 Spiele · 67% · -13"));
}

// Adds to the ladder fixture a way to bring up a screen as a user would meet it, laid out and
// visible to Qt, without a window on the desktop.
struct AnalysisScreens : LadderFixture {
  template <class W>
  std::unique_ptr<W> showing(W* w, int width = 1100) {
    // Takes ownership at once, so the screen is deleted when the caller's scope ends. The
    // attribute has to be set before show(), or a real window would open. The settle() at the end
    // lets pending work run before the test reads the screen.
    std::unique_ptr<W> p(w);
    p->setAttribute(Qt::WA_DontShowOnScreen);
    p->resize(width, 720);
    p->show();
    settle();
    return p;
  }
};

TEST_F(AnalysisScreens, LeaderboardCountsEveryRecordedGameAndKeepsTheChosenYear) {
  makeLadder(4);
  signIn(0, QStringLiteral("p1"));
  insertGame(QStringLiteral("g1"), "p1", "p2", 13, 4, localAt(2025, 4, 1, 18));
  insertGame(QStringLiteral("g2"), "p3", "p2", 13, 9, localAt(2026, 2, 1, 18));
  // A test tournament's games count as every recorded game does.
  const QString testT =
      tournaments().createAndDraw(QStringLiteral("Probe"), org, {"p1", "p2", "p3", "p4"}, localAt(2026, 1, 1), 0);
  db::TournamentsCompanion mark;
  mark.isTest = std::optional<bool>(true);
  db().update(mark, QStringLiteral("id = ?"), {testT});
  // insertGame has no parameter for the tournament and takes the fixture's current one. The member
  // is therefore switched for g3 and put back right after; otherwise later games and screens would
  // belong to the test tournament.
  const QString keep = tournament;
  tournament = testT;
  insertGame(QStringLiteral("g3"), "p4", "p1", 13, 0, localAt(2026, 2, 2, 18));
  tournament = keep;
  auto s = showing(new SeasonLeaderboardScreen(*c));
  s->rebuildNow();
  // g2 and g3 fall in 2026 and g1 in 2025. The newest year is shown without a choice having been
  // made.
  EXPECT_EQ(s->years(), (std::vector<int>{2026, 2025}));
  EXPECT_EQ(s->shownYear(), 2026);
  // Four rows, because each of the four players has one game in 2026: p3 against p2 and p4 against
  // p1.
  ASSERT_EQ(s->rows().size(), 4u);
  // One win each for p4 and p3: the test tournament's 13 : 0 has the better difference.
  EXPECT_EQ(s->rows()[0].player->id, QStringLiteral("p4"));
  EXPECT_EQ(s->rows()[1].player->id, QStringLiteral("p3"));
  // g1 is the single game of 2025 here, so its winner p1 must lead once that year is chosen.
  s->chooseYear(2025);
  EXPECT_EQ(s->rows()[0].player->id, QStringLiteral("p1"));
  // The chosen year's games gone: the newest year shows; back again once they return.
  db().execute(QStringLiteral("DELETE FROM games WHERE id = 'g1'"), {});
  settle();
  s->rebuildNow();
  EXPECT_EQ(s->shownYear(), 2026);
  // Gives 2025 a game again. chooseYear is not called a second time, so the year can come back
  // only if the screen kept the choice while it was showing 2026.
  insertGame(QStringLiteral("g4"), "p2", "p1", 13, 11, localAt(2025, 7, 1, 18));
  settle();
  s->rebuildNow();
  EXPECT_EQ(s->shownYear(), 2025);
  shoot(QStringLiteral("SeasonLeaderboardScreen"), [&] { return new SeasonLeaderboardScreen(*c); });
}

TEST_F(AnalysisScreens, PlayerDetailShowsTheProfileStatisticsAndGamesFromThePlayersSide) {
  makeLadder(5);
  signIn(0, QStringLiteral("p1"));
  db::PlayersCompanion nick;
  // The blanks around the nickname are deliberate input: the profile is expected to show it
  // trimmed, between a low opening quotation mark and a straight closing one.
  nick.nickname = QStringLiteral("  Kugelblitz ");
  db().update(nick, QStringLiteral("id = ?"), {QStringLiteral("p4")});
  // p4 loses 7 : 13 as opponent, moving from 4 to 5; 23:30 UTC on 31 May is 1 June in Berlin.
  db::GamesCompanion g;
  // This row is filled field by field so that the positions before and after the game and the
  // exact UTC time are under the test's control.
  g.id = QStringLiteral("g1");
  g.organizationId = org;
  g.tournamentId = tournament;
  g.playedAt = Timestamp::fromFields({2026, 5, 31, 23, 30, 0, 0, 0}, true);
  g.challengerId = QStringLiteral("p5");
  g.opponentId = QStringLiteral("p4");
  g.scoreChallenger = int64_t(13);
  g.scoreOpponent = int64_t(7);
  g.winnerId = QStringLiteral("p5");
  g.posChallengerBefore = int64_t(5);
  g.posChallengerAfter = int64_t(4);
  g.posOpponentBefore = int64_t(4);
  g.posOpponentAfter = int64_t(5);
  g.createdAt = clock->nowUtc();
  g.updatedAt = clock->nowUtc();
  db().insert(g);
  settle();
  auto s = showing(new PlayerDetailScreen(*c, tournament, QStringLiteral("p4")));
  s->rebuildNow();
  ASSERT_NE(s->headToHeadButton(), nullptr);
  // Joined into one string, the texts can be searched for a part of a line. The check for "-6"
  // goes to the list itself, where contains() matches a whole entry: p4's 7 - 13 has to stand as a
  // text of its own.
  const QString all = s->texts().join(QLatin1Char('|'));
  EXPECT_TRUE(all.contains(QStringLiteral("\u201EKugelblitz\""))) << all.toStdString();
  // The row stores 13 : 7 from the challenger p5's side. Seen from the opponent p4, both the score
  // and the positions have to be turned round, giving 7 : 13 and #4 → #5.
  EXPECT_TRUE(all.contains(QStringLiteral("7 : 13   ·   #4 → #5"))) << all.toStdString();
  EXPECT_TRUE(s->texts().contains(QStringLiteral("-6")));
  // The local date moves on to 1 June just where the clock is ahead of UTC. At UTC or west of it
  // the game still belongs to 31 May, so the check is left out there.
  if (Timestamp::localOffsetAt(g.playedAt.value.micros()) > 0) {
    EXPECT_TRUE(all.contains(QStringLiteral("1.6.2026 vs."))) << all.toStdString();
  }
  const auto line =
      playerGameLine(*gamesRepo().getForTournament(tournament).begin(), QStringLiteral("p4"), Language::de);
  EXPECT_FALSE(line.won);

  // A missing player: an empty body, no head-to-head button.
  auto missing = showing(new PlayerDetailScreen(*c, tournament, QStringLiteral("nobody")));
  // An unknown id must neither crash the screen nor leave half a profile behind.
  EXPECT_EQ(missing->headToHeadButton(), nullptr);
  EXPECT_TRUE(missing->texts().isEmpty());
  // Not a participant and no games there: "Keine Spiele." twice.
  addPlayer(QStringLiteral("guest"), QStringLiteral("Gast"), QStringLiteral("Spieler"));
  auto quiet = showing(new PlayerDetailScreen(*c, tournament, QStringLiteral("guest")));
  // Unlike an unknown id, a player who exists but takes no part in the tournament does get a body.
  // count() compares whole entries, so a longer sentence containing the same words would not be
  // counted.
  quiet->rebuildNow();
  EXPECT_EQ(quiet->texts().count(QStringLiteral("Keine Spiele.")), 2);
  // A nickname of blanks gives no line at all, not a pair of empty quotation marks.
  EXPECT_EQ(nicknameLine(QStringLiteral("   ")), std::nullopt);
  shoot(QStringLiteral("PlayerDetailScreen"),
        [&] { return new PlayerDetailScreen(*c, tournament, QStringLiteral("p4")); });
}

TEST_F(AnalysisScreens, PlayerDetailShowsTheRewardsAndSeasonHonoursMedalsFirst) {
  makeLadder(4);
  signIn(0, QStringLiteral("p1"));
  struct Honour {
    const char* season;
    int64_t rank, points;
  };
  // The seasons are listed neither by rank nor by points, so the expected order has to come from
  // sorting. Rank 0 means taking part without a medal; a plain ascending sort by rank would
  // wrongly put it ahead of gold.
  const std::vector<Honour> honours{{"Saison 2021", 0, 50},
                                    {"Saison 2022", 3, 90},
                                    {"Saison 2023", 0, 70},
                                    {"Saison 2024", 1, 120},
                                    {"Saison 2025", 2, 100}};
  int n = 0;
  for (const auto& h : honours) {
    const QString id = QStringLiteral("s%1").arg(++n);
    db::ClubChallengeSeasonsCompanion season;
    season.id = id;
    season.organizationId = org;
    season.name = QString::fromUtf8(h.season);
    season.createdAt = clock->nowUtc();
    season.updatedAt = clock->nowUtc();
    // The season goes in before the award, whose seasonId refers to it.
    db().insert(season);
    db::ClubChallengeSeasonAwardsCompanion award;
    award.id = QStringLiteral("a%1").arg(n);
    award.organizationId = org;
    award.seasonId = id;
    award.playerId = QStringLiteral("p2");
    award.rank = h.rank;
    award.points = h.points;
    award.earnedAt = clock->nowUtc();
    award.createdAt = clock->nowUtc();
    db().insert(award);
  }
  settle();
  auto s = showing(new PlayerDetailScreen(*c, tournament, QStringLiteral("p2")));
  s->rebuildNow();
  settle();
  auto* showcase = s->findChild<clubchallenges::BadgeShowcase*>();
  ASSERT_NE(showcase, nullptr);
  EXPECT_TRUE(showcase->isVisible());  // the starter rank with 0 points
  // The five awards add up to 50 + 90 + 70 + 120 + 100 = 430 points, yet the showcase stays at 0:
  // season points are not part of its total.
  EXPECT_EQ(showcase->totalPoints(), 0);
  auto* honoursView = s->findChild<PlayerSeasonHonors*>();
  ASSERT_NE(honoursView, nullptr);
  // Each entry joins the season's name and its result with a bar. Ranks 1, 2 and 3 come first,
  // then the two without a medal, where 2023 with 70 points precedes 2021 with 50.
  EXPECT_EQ(honoursView->lines(), (QStringList{"Saison 2024|Gold · 120 Punkte", "Saison 2025|Silber · 100 Punkte",
                                               "Saison 2022|Bronze · 90 Punkte", "Saison 2023|Teilnahme · 70 Punkte",
                                               "Saison 2021|Teilnahme · 50 Punkte"}));
  // Its pictures show the rank's medallion at rest, as bright as the
  // badge itself against the page, in both themes: not caught in the first
  // frames of its fade-in, nearly invisible on a dark page.
  for (bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    // The theme is set before the screen is built, so that the screen is created under it and the
    // page background used for the contrast below belongs to the same theme.
    applyAppTheme(buildAppTheme(dark ? Brightness::dark : Brightness::light, UiPlatform::material));
    auto shown = showing(new PlayerDetailScreen(*c, tournament, QStringLiteral("p2")));
    beforeShot(shown.get());
    auto* badge = shown->findChild<clubchallenges::RewardBadgeWidget*>();
    ASSERT_NE(badge, nullptr);
    // Checked before the picture is taken: a badge still fading in would make the contrast depend
    // on the moment of the grab.
    EXPECT_FALSE(badge->entering());
    const QImage shot = shown->grab().toImage();
    // The badge's rectangle in the coordinates of the whole screen, as the grabbed picture shows
    // the whole screen. The check then trims a quarter from each side, so a badge 80 wide is
    // measured over its middle 40 and the ground around its edge is left out.
    const QRect at(badge->mapTo(shown.get(), QPoint()), badge->size());
    // The bronze of the rank against the page's ground.
    EXPECT_GE(test::inkContrast(shot, at.adjusted(at.width() / 4, at.height() / 4, -at.width() / 4, -at.height() / 4),
                                currentAppTheme().pageBackground),
              3.0);
  }
  // The theme belongs to the application and not to one screen, so it is set back to light for
  // whatever runs next.
  applyAppTheme(buildAppTheme(Brightness::light, UiPlatform::material));
  // Another player without honours: the honours take no space.
  auto other = showing(new PlayerDetailScreen(*c, tournament, QStringLiteral("p3")));
  other->rebuildNow();
  settle();
  auto* none = other->findChild<PlayerSeasonHonors*>();
  ASSERT_NE(none, nullptr);
  // The honours widget exists for a player without awards too, but it is hidden, so a layout gives
  // it no room.
  EXPECT_FALSE(none->isVisible());
  EXPECT_TRUE(none->lines().isEmpty());
}

// A profile opened stands once, when the tournament's values have arrived: a
// spinner until then, not the sections with a bar each built to be thrown
// away a turn later; the profile then stays while nothing changes.
TEST_F(AnalysisScreens, AProfileIsBuiltOnceItsValuesHaveArrived) {
  makeLadder(4);
  signIn(0, QStringLiteral("p1"));
  insertGame(QStringLiteral("g1"), "p1", "p2", 13, 4, localAt(2026, 2, 1, 18));
  settle();
  // Built without showing(), which would settle at once: the checks that follow need the screen as
  // it is before any value has arrived.
  auto s = std::make_unique<PlayerDetailScreen>(*c, tournament, QStringLiteral("p2"));
  EXPECT_NE(s->findChild<QWidget*>(QStringLiteral("PlayerDetailArriving")), nullptr);
  EXPECT_EQ(s->findChild<QWidget*>(QStringLiteral("PlayerDetailList")), nullptr);
  EXPECT_TRUE(s->findChildren<QProgressBar*>().isEmpty());
  s->setAttribute(Qt::WA_DontShowOnScreen);
  s->resize(1100, 720);
  s->show();
  settle();
  // A QPointer turns null when its widget is destroyed. This lets the checks below tell a list
  // that was kept from one that was built anew.
  QPointer<QWidget> list = s->findChild<QWidget*>(QStringLiteral("PlayerDetailList"));
  ASSERT_FALSE(list.isNull());
  EXPECT_EQ(s->findChild<QWidget*>(QStringLiteral("PlayerDetailArriving")), nullptr);
  EXPECT_TRUE(s->findChildren<QProgressBar*>().isEmpty());
  // p2 lost g1 by 4 : 13, which makes -9.
  EXPECT_TRUE(s->texts().contains(QStringLiteral("-9")));
  settle();
  // A further turn of the event loop without a write must leave the very same widget in place, not
  // an equal one built again.
  EXPECT_EQ(s->findChild<QWidget*>(QStringLiteral("PlayerDetailList")), list.data());
  // A write it shows builds it again, with the new figures.
  insertGame(QStringLiteral("g2"), "p2", "p3", 13, 0, localAt(2026, 2, 2, 18));
  settle();
  EXPECT_TRUE(list.isNull());
  // After the 13 : 0 of g2, p2 has 4 + 13 = 17 points for and 13 against. The old difference of -9
  // has to be gone along with the old list.
  EXPECT_FALSE(s->texts().contains(QStringLiteral("-9")));
  EXPECT_TRUE(s->texts().contains(QStringLiteral("17")));  // points for
}

// Closed and opened again, a profile and the leaderboard show what was
// written in between, by the store or by another connection on the file;
// opened again on unchanged data, they hold what a fresh read gives.
TEST_F(AnalysisScreens, ProfileAndLeaderboardOpenedAgainShowWhatWasWrittenInBetween) {
  makeLadder(4);
  signIn(0, QStringLiteral("p1"));
  insertGame(QStringLiteral("g1"), "p1", "p2", 13, 4, localAt(2026, 2, 1, 18));
  settle();
  // Every call opens a new screen and closes it on return. Anything carried over from one call to
  // the next must therefore be kept outside the screen, and that is where it could go stale.
  auto profileOfP2 = [&] {
    auto s = showing(new PlayerDetailScreen(*c, tournament, QStringLiteral("p2")));
    s->rebuildNow();
    return s->texts();
  };
  // p2's points for in the leaderboard's year.
  auto leaderboardPointsOfP2 = [&] {
    auto s = showing(new SeasonLeaderboardScreen(*c));
    s->rebuildNow();
    for (const auto& r : s->rows())
      if (r.player->id == QStringLiteral("p2")) return r.pointsFor;
    // Stands for p2 missing from the shown year; a sum of points cannot be negative, so it matches
    // none of the expected values.
    return -1;
  };
  // This first opening reads the data once before anything is changed, so the openings that follow
  // have an earlier state to get wrong.
  EXPECT_TRUE(profileOfP2().contains(QStringLiteral("-9")));
  EXPECT_EQ(leaderboardPointsOfP2(), 4);
  settle();

  // One step of the table: a label for the trace, the write itself, and p2's figures expected
  // after it. diff is looked up in the profile of this tournament, pointsFor in the leaderboard's
  // newest year.
  struct Write {
    const char* by;
    std::function<void()> write;
    const char* diff;  // p2's point difference after it
    int pointsFor;
  };
  // The steps build on each other, so moving or dropping one changes the figures of those after
  // it. p2 starts at 4 : 13. g2 adds 0 : 13, making 4 - 26 = -22; its score corrected to 6 gives
  // 10 - 26 = -16, and to 9 gives 13 - 26 = -13. g3 adds 13 : 5, so 26 - 31 = -5, and without g1
  // it is 22 - 18 = 4.
  const std::vector<Write> writes{
      {"the store", [&] { insertGame(QStringLiteral("g2"), "p3", "p2", 13, 0, localAt(2026, 2, 2, 18)); }, "-22", 4},
      {"another connection",
       [&] {
         // Writes through a second SQLite connection, past the store's own functions, so the store
         // has to find out from the file that its data changed. Opened without the create flag, a
         // wrong path is an error instead of a new empty database.
         sqlite3* h = nullptr;
         // ASSERT_EQ returns from this lambda only, and the loop goes on with its checks. If the
         // file cannot be opened, the expected figures therefore fail as well.
         ASSERT_EQ(sqlite3_open_v2(db().options().path.toUtf8().constData(), &h, SQLITE_OPEN_READWRITE, nullptr),
                   SQLITE_OK);
         EXPECT_EQ(sqlite3_exec(h, "UPDATE games SET score_opponent = 6 WHERE id = 'g2'", nullptr, nullptr, nullptr),
                   SQLITE_OK);
         sqlite3_close(h);
       },
       "-16", 10},
      // The store's writes from here on: the kept reads catch up on the rows written.
      {"a note", [&] { db().execute(QStringLiteral("UPDATE games SET notes = 'Regen' WHERE id = 'g2'")); }, "-16", 10},
      {"a corrected score",
       [&] { db().execute(QStringLiteral("UPDATE games SET score_opponent = 9 WHERE id = 'g2'")); }, "-13", 13},
      {"a game recorded", [&] { insertGame(QStringLiteral("g3"), "p2", "p4", 13, 5, localAt(2026, 2, 3, 18)); }, "-5",
       26},
      {"an older game gone", [&] { db().execute(QStringLiteral("DELETE FROM games WHERE id = 'g1'")); }, "4", 22},
      {"the newest game a year back",
       [&] {
         // Separates the two screens. The profile counts g3 in whatever year it was played and
         // stays at 4, while the leaderboard's 2026 loses its 13 points and falls from 22 to 9.
         db().execute(QStringLiteral("UPDATE games SET played_at = ?1 WHERE id = 'g3'"),
                      {localAt(2025, 6, 1, 18).toStorageText()});
       },
       "4", 9},
      {"a game moved in from another ladder",
       [&] {
         // g4 is first recorded in a second ladder and then moved here by changing its tournament.
         // Its 1 : 13 brings the profile to 23 - 31 = -8. The leaderboard counts games of all
         // ladders, so its 9 + 1 = 10 does not depend on the move.
         const QString keep = tournament;
         tournament = tournaments().createAndDraw(QStringLiteral("Zweite"), org, {"p2", "p4"}, localAt(2026, 1, 1), 0);
         insertGame(QStringLiteral("g4"), "p4", "p2", 13, 1, localAt(2026, 2, 4, 18));
         tournament = keep;
         db().execute(QStringLiteral("UPDATE games SET tournament_id = ?1 WHERE id = 'g4'"), {tournament});
       },
       "-8", 10},
      {"seats swapped",
       [&] {
         // Reverses the seats of the four: 5 - 1 = 4 and 5 - 2 = 3. No game changes, so both
         // figures stay; the comparison of participants in sameAsFresh is what would notice seats
         // that are out of date.
         db().execute(QStringLiteral("UPDATE tournament_players SET current_position = 5 - current_position "
                                     "WHERE tournament_id = ?1"),
                      {tournament});
       },
       "-8", 10},
      {"a new name", [&] { db().execute(QStringLiteral("UPDATE players SET nickname = 'Kugel' WHERE id = 'p2'")); },
       "-8", 10},
  };
  // What the next screens get equals a fresh read, in its order.
  auto sameAsFresh = [&] {
    // Compares what the providers hand to a screen with the result of asking the database
    // directly. Going through both lists index by index makes a wrong order fail just as a wrong
    // value does.
    auto& tp = providers::tournamentProviders(*c);
    // The providers are fetched first and held in locals, then settle() gives their values time to
    // arrive before anything is read from them.
    auto games = providers::ladderProviders(*c).awardGamesProvider(tournament);
    auto stats = tp.statsStreamProvider(tournament);
    auto totals = providers::ladderProviders(*c).seasonTotalsProvider();
    settle();
    ASSERT_TRUE(games->value().hasData() && stats->value().hasData() && totals->value().hasData());
    const auto freshGames = awardGamesForTournament(db(), tournament);
    // Equal sizes are asserted before the loop, as it indexes both lists with the same i.
    ASSERT_EQ(games->value().data->size(), freshGames.size());
    for (size_t i = 0; i < freshGames.size(); ++i) {
      const AwardGame &a = (*games->value().data)[i], &b = freshGames[i];
      EXPECT_EQ(std::tie(a.id, a.challengerId, a.winnerId, a.scoreChallenger, a.scoreOpponent, a.weather),
                std::tie(b.id, b.challengerId, b.winnerId, b.scoreChallenger, b.scoreOpponent, b.weather));
      EXPECT_EQ(a.challenger->id, b.challenger->id);
      EXPECT_EQ(a.opponent->id, b.opponent->id);
    }
    const auto freshStats = tp.rankingRepositoryProvider().statsForTournament(tournament);
    ASSERT_EQ(stats->value().data->size(), freshStats.size());
    for (size_t i = 0; i < freshStats.size(); ++i) {
      // The statistics are compared through their entries and not by key, so the order of the
      // players counts too.
      const auto& [id, a] = stats->value().data->entries[i];
      const auto& [freshId, b] = freshStats.entries[i];
      EXPECT_EQ(id, freshId);
      EXPECT_EQ(std::tie(a.played, a.wins, a.losses, a.pointsFor, a.pointsAgainst),
                std::tie(b.played, b.wins, b.losses, b.pointsFor, b.pointsAgainst));
    }
    // Checks seats and player data, which the games and figures do not reveal: the swapped seats
    // and the new nickname show up here.
    auto participants = tp.participantsStreamProvider(tournament);
    settle();
    ASSERT_TRUE(participants->value().hasData());
    const auto freshParticipants = tournaments().getParticipants(tournament);
    ASSERT_EQ(participants->value().data->size(), freshParticipants.size());
    for (size_t i = 0; i < freshParticipants.size(); ++i) {
      const TournamentWithPlayer &a = (*participants->value().data)[i], &b = freshParticipants[i];
      EXPECT_EQ(a.participant, b.participant);
      EXPECT_EQ(a.player, b.player);
    }
    // The totals are kept per player and local year across tournaments, so a game moved to another
    // year must change the rows of both years.
    const auto freshTotals = seasonTotals(db());
    ASSERT_EQ(totals->value().data->size(), freshTotals.size());
    for (size_t i = 0; i < freshTotals.size(); ++i) {
      const SeasonTotal &a = (*totals->value().data)[i], &b = freshTotals[i];
      EXPECT_EQ(a.player->id, b.player->id);
      EXPECT_EQ(std::tie(a.localYear, a.games, a.wins, a.pointsFor, a.pointsAgainst),
                std::tie(b.localYear, b.games, b.wins, b.pointsFor, b.pointsAgainst));
    }
  };
  // Nothing settles between the write and the next opening, so the new profile itself has to come
  // up with the new data. The comparison with a fresh read follows after both screens are closed.
  for (const auto& w : writes) {
    SCOPED_TRACE(w.by);
    w.write();
    const QStringList texts = profileOfP2();
    EXPECT_TRUE(texts.contains(QString::fromUtf8(w.diff))) << texts.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(leaderboardPointsOfP2(), w.pointsFor);
    settle();
    sameAsFresh();
  }

  // Nothing written since.
  sameAsFresh();
}

TEST_F(AnalysisScreens, HeadToHeadBalancesTheDirectGames) {
  makeLadder(4);
  signIn(0, QStringLiteral("p1"));
  // A won 13 : 7 as challenger and 13 : 11 as opponent; B won 13 : 5 as challenger.
  insertGame(QStringLiteral("g1"), "p1", "p2", 13, 7, localAt(2026, 3, 1, 18));
  insertGame(QStringLiteral("g2"), "p2", "p1", 11, 13, localAt(2026, 3, 2, 18));
  insertGame(QStringLiteral("g3"), "p2", "p1", 13, 5, localAt(2026, 3, 3, 18));
  const auto a = *db().byId<db::Player>(QStringLiteral("p1"));
  const auto b = *db().byId<db::Player>(QStringLiteral("p2"));
  // With just the first player given, the screen asks for a second one instead of showing a
  // result.
  auto s = showing(new HeadToHeadScreen(*c, a));
  EXPECT_NE(s->findChild<QLabel*>(QStringLiteral("PickTwoHint")), nullptr);
  // The picker never offers the other slot's player.
  EXPECT_FALSE(s->pickFilter(false)(a));
  // The flag names the slot: true is the first, false the second. a sits in the first slot and is
  // refused for the second, while b is free. The second slot is still empty, so the first may
  // offer a again.
  EXPECT_TRUE(s->pickFilter(false)(b));
  EXPECT_TRUE(s->pickFilter(true)(a));
  s->setPlayer(false, b);
  settle();
  s->rebuildNow();
  ASSERT_TRUE(s->shownTally());
  // The seats change from game to game, so wins and points must be gathered by player. p1 has 13 +
  // 13 + 5 = 31 points and p2 has 7 + 11 + 13 = 31; adding up by challenger would give 37 : 25.
  EXPECT_EQ(s->shownTally()->winsA, 2);
  EXPECT_EQ(s->shownTally()->winsB, 1);
  EXPECT_EQ(headToHeadLine(*s->shownTally(), Language::de), QStringLiteral("3 direkte Spiele  ·  Punkte 31 : 31"));
  // Swapped sides swap the numbers.
  EXPECT_EQ(headToHeadTally(gamesRepo().getForTournament(tournament), QStringLiteral("p2")).winsA, 1);
  // The picture is taken of a newly made screen, which has to be given its second player again, or
  // it would show the hint.
  shoot(QStringLiteral("HeadToHeadScreen"), [&] {
    auto* h = new HeadToHeadScreen(*c, a);
    h->setPlayer(false, b);
    return h;
  });
  // p1 and p4 have not met, so a sentence takes the place of the tally.
  auto never = showing(new HeadToHeadScreen(*c, a));
  never->setPlayer(false, *db().byId<db::Player>(QStringLiteral("p4")));
  settle();
  never->rebuildNow();
  EXPECT_TRUE(never->resultText().contains(QStringLiteral("Noch keine direkten Spiele zwischen diesen beiden.")));
}

TEST(PositionChart, SeriesGridAndPoints) {
  // Makes a change with just the fields the chart needs. Timestamps count microseconds, so one
  // minute is 60,000,000.
  auto change = [](const char* player, int before, int after, int minute) {
    db::PositionChange c;
    c.playerId = QString::fromLatin1(player);
    c.positionBefore = before;
    c.positionAfter = after;
    c.changedAt = Timestamp::utc(int64_t(minute) * 60000000);
    return c;
  };
  // Newest first, as the store gives them.
  const std::vector<db::PositionChange> changes{change("a", 1, 2, 3), change("b", 5, 4, 2), change("a", 3, 1, 1)};
  // b's change is left out and a's two are put in order of time: the position before the oldest
  // change, then the position after each one. That is 3, then 1, then 2, so n changes give n + 1
  // points.
  const auto series = positionSeries(changes, QStringLiteral("a"));
  EXPECT_EQ(series, (std::vector<int>{3, 1, 2}));
  // A short range gets a grid line for each position, while 1 to 9 below is labelled at its two
  // ends only.
  EXPECT_EQ(chartGridValues(series), (std::vector<int>{1, 2, 3}));
  EXPECT_LT(chartY(1, series, 150), chartY(3, series, 150));  // 1 on top
  EXPECT_EQ(chartGridValues({1, 9}), (std::vector<int>{1, 9}));
  // A single change is enough for a line, as it brings two points, 5 and 4.
  PositionChart one(positionSeries(changes, QStringLiteral("b")));
  const auto pts = one.points(300, 150);
  ASSERT_EQ(pts.size(), 2u);
  // The curve starts 28 from the left edge and runs to the full width of 300.
  EXPECT_DOUBLE_EQ(pts[0].x(), 28);
  EXPECT_DOUBLE_EQ(pts[1].x(), 300);
  // A position that stays the same has equal lowest and highest values, so there is no span to
  // scale by. It must still give one grid line and a definite height instead of a division by
  // zero.
  EXPECT_EQ(chartGridValues({4, 4}), (std::vector<int>{4}));
  EXPECT_DOUBLE_EQ(chartY(4, {4, 4}, 150), 8);
}

TEST_F(AnalysisScreens, PositionHistoryFiltersAndChartsOnePlayer) {
  makeLadder(4);
  signIn(0, QStringLiteral("p1"));
  // Inserts one history row at noon of a day in March 2026. Row and slot stay at 1, as just the
  // positions matter here, and the comment consists of blanks.
  auto add = [&](const QString& id, const char* player, int before, int after, int day) {
    db::PositionHistoryCompanion h;
    h.id = id;
    h.organizationId = org;
    h.tournamentId = tournament;
    h.playerId = QString::fromLatin1(player);
    h.cause = QStringLiteral("game");
    h.comment = QStringLiteral("  ");
    h.positionBefore = int64_t(before);
    h.positionAfter = int64_t(after);
    h.rowBefore = int64_t(1);
    h.rowAfter = int64_t(1);
    h.slotBefore = int64_t(1);
    h.slotAfter = int64_t(1);
    h.changedAt = localAt(2026, 3, day, 12);
    h.createdAt = localAt(2026, 3, day, 12);
    h.updatedAt = localAt(2026, 3, day, 12);
    db().insert(h);
  };
  add("h1", "p3", 3, 2, 1);
  add("h2", "p2", 2, 3, 1);
  add("h3", "p3", 2, 2, 2);
  settle();
  auto s = showing(new PositionHistoryScreen(*c, tournament));
  s->rebuildNow();
  // Only players with a recorded change are offered, so p1 and p4 are missing. p2 comes before p3
  // although p3's row was added first.
  EXPECT_EQ(s->choices(), (QStringList{"p2", "p3"}));
  EXPECT_EQ(s->chart(), nullptr);  // "Alle Spieler": no chart
  EXPECT_EQ(s->shownCount(), 3);
  s->selectPlayer(QStringLiteral("p3"));
  ASSERT_NE(s->chart(), nullptr);
  // h1 gives 3 and 2, and h3, from 2 to 2, adds another 2: a change that moves nobody still makes
  // a point.
  EXPECT_EQ(s->chart()->series(), (std::vector<int>{3, 2, 2}));
  EXPECT_EQ(s->shownCount(), 2);
  // An unchanged position shows the falling arrow.
  auto* list = s->findChild<kit::LazyColumn*>(QStringLiteral("PositionChanges"));
  ASSERT_NE(list, nullptr);
  // The column does not necessarily hold widgets for all its entries, so they are built before
  // findChild looks for the arrow.
  list->buildAll();
  EXPECT_NE(list->findChild<QLabel*>(QStringLiteral("FallArrow")), nullptr);
  shoot(QStringLiteral("PositionHistoryScreen"), [&] {
    auto* p = new PositionHistoryScreen(*c, tournament);
    p->selectPlayer(QStringLiteral("p3"));
    return p;
  });
}

TEST_F(AnalysisScreens, PresentationPagesInOrderAndItsExit) {
  makeLadder(4);
  signIn(0, QStringLiteral("p1"));
  auto pyramid = showing(new EvaluationPresentationScreen(*c, tournament, false, false));
  EXPECT_EQ(pyramid->pageLabels(), (QStringList{"Pyramide", "Rangliste", "Spielhistorie", "Pokale"}));
  EXPECT_EQ(pyramid->title(), QStringLiteral("Frühjahrspyramide"));
  ASSERT_NE(pyramid->scaffold()->exitButton(), nullptr);
  // Closing is expected to report the screen to the fixture's popped list. The screen is not
  // deleted by it; the unique_ptr here still owns it, which keeps the comparison of pointers
  // valid.
  pyramid->scaffold()->close();
  ASSERT_FALSE(popped.empty());
  EXPECT_EQ(popped.back(), pyramid.get());
  bool left = false;
  auto kiosk =
      showing(new EvaluationPresentationScreen(*c, QStringLiteral("unknown"), true, true, [&] { left = true; }));
  EXPECT_EQ(kiosk->pageLabels().front(), QStringLiteral("Tag-Rangliste"));
  // A tournament that does not exist leaves the title empty, and the presentation still comes up
  // with its pages.
  EXPECT_EQ(kiosk->title(), QString());
  // No button and a hidden one are equally good: what counts is that a viewer is offered no way
  // out.
  EXPECT_TRUE(kiosk->scaffold()->exitButton() == nullptr || kiosk->scaffold()->exitButton()->isHidden());
  shoot(QStringLiteral("EvaluationPresentationScreen"),
        [&] { return new EvaluationPresentationScreen(*c, tournament, false, false); });
}

// On the projector the ladder stands whole and centred in its page at every
// size, not moved to whoever is signed in at the display, and a manager's
// editing controls stay off the public screen.
TEST_F(AnalysisScreens, PresentationShowsTheLadderCentredWithoutEditing) {
  makeLadder(15);
  // The signed-in player sits low and to one side on purpose. Rows of 1, 2, 3, 4 and 5 places make
  // 15, and p12 is the second of the last row, so a view that moved to that player would be off
  // centre.
  signIn(1, QStringLiteral("p12"));  // a manager seated in row 5
  for (bool dark : {false, true}) {
    applyAppTheme(buildAppTheme(dark ? Brightness::dark : Brightness::light, UiPlatform::material));
    for (QSize size : {QSize(800, 800), QSize(1920, 1080), QSize(800, 540)}) {
      // Packs the size into one number for the trace: 800 by 540 reads 8000540.
      SCOPED_TRACE(size.width() * 10000 + size.height());
      // showing() fixes the height at 720, so the screen is set up by hand here to get sizes of
      // different shapes.
      std::unique_ptr<EvaluationPresentationScreen> s(new EvaluationPresentationScreen(*c, tournament, false, false));
      s->setAttribute(Qt::WA_DontShowOnScreen);
      s->resize(size);
      s->show();
      settle();
      auto* pyramid = s->findChild<kx::PyramidView*>();
      ASSERT_NE(pyramid, nullptr);
      QWidget* area = pyramid->area();
      ASSERT_TRUE(area && area->isVisible());
      // The area's rectangle is brought into the screen's coordinates before it is compared with
      // the screen's own.
      const QRect shown(area->mapTo(s.get(), QPoint(0, 0)), area->size());
      EXPECT_TRUE(s->rect().contains(shown))
          << shown.x() << "," << shown.y() << " " << shown.width() << "x" << shown.height();
      // Every place of the ladder within the page, the whole centred across it.
      const auto& layout = pyramid->pyramidLayout();
      const QRectF page(area->rect());
      // The places are stored in the layout's own coordinates. The view's transform turns them
      // into coordinates of the area, and only then can they be held against the page.
      for (const auto& item : layout.items)
        EXPECT_TRUE(page.contains(pyramid->transform().mapRect(item.rect))) << item.row << "/" << item.slot;
      const QRectF whole = pyramid->transform().mapRect(QRectF(QPointF(0, 0), layout.size));
      // One pixel of tolerance allows for rounding. Just the horizontal centre is checked; that
      // nothing is cut off above or below follows from the loop before.
      EXPECT_NEAR(whole.center().x(), page.center().x(), 1.0);
      for (const char* control : {"QuickAssignButton", "EditToggle", "ZoomIn", "ZoomOut"}) {
        auto* w = pyramid->findChild<QWidget*>(QString::fromLatin1(control));
        // A control may be missing or merely hidden; both keep it off the screen.
        EXPECT_TRUE(!w || !w->isVisible()) << control;
      }
      testing::saveScreenshot(s.get(), QStringLiteral("EvaluationPresentationScreen_pyramid"), dark);
    }
  }
  applyAppTheme(buildAppTheme(Brightness::light, UiPlatform::material));
}

}  // namespace kx::test
