/*
 * Tests the session rules and the team tournament views as plain functions: inputs are built in
 * memory and the returned value is checked, with no container, database or event loop. Tables of
 * cases pair a role and its circumstances with the expected answer. The tournament view tests
 * gather teams, participants and matches in one input struct, and some change it between two calls
 * to show which part drives the result.
 */
#include <gtest/gtest.h>

#include "core/providers/session_rules.h"
#include "core/providers/table_stores.h"
#include "core/repositories/games_repository.h"
#include "core/repositories/player_groups_repository.h"
#include "core/providers/turnier_views.h"

namespace kx::providers {
namespace {

db::User userWithRole(int role) {
  db::User u;
  u.id = QStringLiteral("u");
  u.role = role;
  return u;
}

// No start date is set, so activeTournamentOf has to choose by position in the list, by status and
// by the selected id.
db::Tournament tournament(const QString& id, int status) {
  db::Tournament t;
  t.id = id;
  t.status = status;
  return t;
}

TEST(SessionRules, ReadOnlyMode) {
  struct Case {
    int role;
    std::optional<int> sessionRole;
    bool suspended;
    bool readOnly;
  } cases[] = {
      {4, {}, false, true}, {5, {}, false, true},  {3, {}, true, false},  // superadmin even when suspended
      {0, {}, true, true},  {0, {}, false, false}, {1, 5, false, true},   // admin acting as scoreboard
      {1, 4, false, false}, {1, 3, true, true},                           // not offered to an admin
  };
  for (const auto& k : cases) {
    // The effective user is worked out first and read-only mode sees that result alone. In the
    // case of role 1 with session role 3 while suspended, 3 is not accepted, so the user stays 1
    // and is read-only; an accepted 3 would have been exempt.
    auth::Permissions p(effectiveUser(userWithRole(k.role), k.sessionRole));
    EXPECT_EQ(readOnlyMode(p, k.suspended), k.readOnly) << k.role << " as " << k.sessionRole.value_or(-1);
  }
  EXPECT_EQ(effectiveUser(userWithRole(1), 4)->role, 1);
  // Permissions without a user do not count as read-only.
  EXPECT_FALSE(readOnlyMode(auth::Permissions(), false));
}

TEST(SessionRules, ActiveTournament) {
  // Both b and c are running, and b comes first. Choosing c therefore takes a selection, while an
  // unknown or missing selection gives b.
  const std::vector<db::Tournament> header = {tournament("a", 0), tournament("b", 2), tournament("c", 2)};
  EXPECT_EQ(activeTournamentOf(header, QStringLiteral("c"))->id, "c");
  EXPECT_EQ(activeTournamentOf(header, QStringLiteral("trashed"))->id, "b");  // first running
  EXPECT_EQ(activeTournamentOf(header, std::nullopt)->id, "b");
  EXPECT_EQ(activeTournamentOf({tournament("x", 0), tournament("y", 1)}, std::nullopt)->id, "x");  // newest start
  // A selected id is not enough by itself: it has to be found in the list, and an empty list gives
  // no tournament.
  EXPECT_FALSE(activeTournamentOf({}, QStringLiteral("a")).has_value());
}

TEST(SessionRules, PlayersSeeOnlyTheirTournaments) {
  const std::vector<db::Tournament> all = {tournament("a", 2), tournament("b", 2), tournament("c", 0)};
  // The set has no order of its own. The result keeps the order of the full list, hence a before
  // c.
  const QSet<QString> mine = {QStringLiteral("c"), QStringLiteral("a")};
  auto ids = [](const std::vector<db::Tournament>& l) {
    QStringList out;
    for (const auto& t : l) out << t.id;
    return out.join(',');
  };
  EXPECT_EQ(ids(visibleFor(auth::Permissions(userWithRole(0)), all, mine)), "a,c");
  // For a player an empty set means no tournaments, not an absent filter. The same empty set
  // leaves the list of role 1 whole.
  EXPECT_EQ(ids(visibleFor(auth::Permissions(userWithRole(0)), all, {})), "");
  EXPECT_EQ(ids(visibleFor(auth::Permissions(userWithRole(1)), all, {})), "a,b,c");
  // a superadmin acting as a player is filtered like one
  EXPECT_EQ(ids(visibleFor(auth::Permissions(effectiveUser(userWithRole(3), 0)), all, mine)), "a,c");
}

TEST(SessionRules, CanManageTournament) {
  const QSet<QString> managed = {QStringLiteral("t1")};
  struct Case {
    int role;
    // A missing set counts as managing nothing: role 2 gets t1 with the set and is refused it
    // without. Roles 1 and 3 do not need the set.
    std::optional<QSet<QString>> managed;
    QString id;
    bool can;
  } cases[] = {{1, {}, "t9", true},
               {3, {}, "t9", true},
               {2, managed, "t1", true},
               {2, managed, "t2", false},
               {2, std::nullopt, "t1", false},
               {4, managed, "t1", false},
               {5, managed, "t1", false},
               {0, managed, "t1", false}};
  for (const auto& k : cases)
    EXPECT_EQ(canManageTournament(auth::Permissions(userWithRole(k.role)), k.managed, k.id), k.can) << k.role;
  // a member given the write level for tournaments directs what he directs;
  // the read level, or a view-only account given more, does not
  struct Given {
    int role;
    const char* perms;
    QString id;
    bool can;
  } given[] = {{0, R"({"tournaments":2})", "t1", true},  {0, R"({"tournaments":2})", "t2", false},
               {6, R"({"tournaments":3})", "t1", true},  {0, R"({"tournaments":1})", "t1", false},
               {4, R"({"tournaments":2})", "t1", false}, {2, R"({"tournaments":1})", "t1", true}};
  // A module level adds to what the role allows and does not take it away. Role 0 with level 2
  // manages t1 but not t2, which is outside the set, while role 2 keeps t1 even with level 1.
  for (const auto& g : given) {
    db::User u = userWithRole(g.role);
    u.modulePermissions = QString::fromLatin1(g.perms);
    EXPECT_EQ(canManageTournament(auth::Permissions(u), managed, g.id), g.can) << g.role << ' ' << g.perms;
  }
  // The set names t1, but without a user behind the permissions it grants nothing.
  EXPECT_FALSE(canManageTournament(auth::Permissions(), managed, QStringLiteral("t1")));
}

TEST(SessionRules, OwnGamesAreNeverNew) {
  const Timestamp seen = Timestamp::utc(1'000'000);
  auto game = [&](const char* a, const char* b, int64_t at) {
    GameWithPlayers g;
    g.game.challengerId = a;
    g.game.opponentId = b;
    g.game.createdAt = Timestamp::utc(at);
    return g;
  };
  const std::vector<GameWithPlayers> games = {game("me", "x", 2'000'000), game("x", "me", 2'000'000),
                                              game("x", "y", 2'000'000), game("x", "y", 1'000'000)};
  // Two games drop out because me is on one side or the other, and the last because it was created
  // exactly at the seen time, not after it. That leaves one.
  EXPECT_EQ(newGamesCount(games, seen, QStringLiteral("me")), 1);
  // Without a player id no game counts as own, so the three later ones are new.
  EXPECT_EQ(newGamesCount(games, seen, std::nullopt), 3);
}

TEST(SessionRules, FeatureVisibility) {
  db::Organization org;
  org.helpersEnabled = true;
  org.eventsEnabled = true;
  org.challengesEnabled = true;
  // Opting out hides the events tab from this player but leaves the feature itself enabled, as the
  // two events checks below show.
  db::Player optedOut;
  optedOut.eventsOptOut = true;
  auto f = featureVisibility({org, auth::Permissions(userWithRole(1)), optedOut});
  EXPECT_TRUE(f.chatEnabled);     // null switch shows the chat
  EXPECT_FALSE(f.venuesEnabled);  // null switch hides venues
  EXPECT_TRUE(f.eventsEnabled);
  EXPECT_FALSE(f.eventsTabVisible);
  EXPECT_TRUE(f.challengesTabVisible);
  db::User helperless = userWithRole(0);
  // Level 0 for a module hides it even though the organization has switched it on, so both sides
  // have to allow it.
  helperless.modulePermissions = QStringLiteral("{\"helpers\":0}");
  EXPECT_FALSE(featureVisibility({org, auth::Permissions(helperless), std::nullopt}).helpersEnabled);
  auto viewOnly = featureVisibility({org, auth::Permissions(userWithRole(4)), std::nullopt});
  EXPECT_FALSE(viewOnly.helpersWritable || viewOnly.eventsWritable || viewOnly.challengesWritable);
  // Without an organization the features fall back to defaults that differ: weather is on, helpers
  // are off.
  auto none = featureVisibility({std::nullopt, auth::Permissions(userWithRole(1)), std::nullopt});
  EXPECT_TRUE(none.weatherEnabled);
  EXPECT_FALSE(none.helpersEnabled);
}

TEST(SessionRules, SyncStalled) {
  const int64_t s = 1000000;
  const Timestamp t0 = Timestamp::utc(1000 * s);
  // Offsets are seconds from t0, converted to microseconds; a negative one lies before t0.
  auto at = [&](int64_t sec) { return Timestamp::utc(t0.micros() + sec * s); };
  // With no sync so far, the wait is measured from t0 and may last 90 s.
  SyncServiceStatus never{true, false, false, std::nullopt};
  // With a sync time present the limit is longer: 300 s still passes, 360 s is stalled.
  SyncServiceStatus synced{true, false, true, at(0)};
  // The first flag is false here, which rules out a stall although the sync time is 7200 s old
  // when checked at 3600.
  SyncServiceStatus off{false, false, true, at(-3600)};
  EXPECT_FALSE(syncStalled(never, t0, at(80)));
  EXPECT_FALSE(syncStalled(never, t0, at(90)));  // exactly 90 s is not stalled
  EXPECT_TRUE(syncStalled(never, t0, at(91)));
  EXPECT_FALSE(syncStalled(synced, t0, at(240)));
  EXPECT_FALSE(syncStalled(synced, t0, at(300)));
  EXPECT_TRUE(syncStalled(synced, t0, at(360)));
  EXPECT_FALSE(syncStalled(off, t0, at(3600)));
  EXPECT_FALSE(syncStalled(std::nullopt, t0, at(3600)));
  // This differs from the status called never in the third flag alone, which takes it out of the
  // 90 s rule. With no sync time to measure from, it does not stall even after an hour.
  EXPECT_FALSE(syncStalled(SyncServiceStatus{true, false, true, std::nullopt}, t0, at(3600)));
}

// ---- team tournament views ----

db::TournamentTeam team(const QString& id, int no, std::optional<QString> name = {},
                        std::optional<QString> members = {}) {
  db::TournamentTeam t;
  t.id = id;
  t.teamNo = no;
  t.name = std::move(name);
  // Member ids are one comma-separated string such as p1,pX, not a list.
  t.memberIds = std::move(members);
  return t;
}

TournamentWithPlayer participant(const QString& playerId, const QString& first, const QString& last,
                                 std::optional<QString> teamId = {}) {
  TournamentWithPlayer p;
  // The player id goes into both halves, so a lookup through the participant and one through the
  // player meet at the same person.
  p.participant.playerId = playerId;
  p.participant.teamId = std::move(teamId);
  p.player.id = playerId;
  p.player.firstName = first;
  p.player.lastName = last;
  return p;
}

db::TournamentRoundMatch match(int round, const QString& a, std::optional<QString> b, int sa, int sb,
                               std::optional<QString> winner, int bracket = 0) {
  db::TournamentRoundMatch m;
  // Gives ids such as a1b or c1bye. The round keeps rematches apart, but the bracket is not part
  // of the id, so the same pairing in one round of two brackets would share an id.
  m.id = a + QString::number(round) + b.value_or("bye");
  m.roundNo = round;
  m.bracket = bracket;
  m.teamAId = a;
  m.teamBId = std::move(b);
  m.scoreA = sa;
  m.scoreB = sb;
  // The winner is passed in and not worked out from the scores; nullopt leaves the match without
  // one.
  m.winnerTeamId = std::move(winner);
  return m;
}

TEST(TurnierViews, TeamNamesFallBackInOrder) {
  TurnierInputs in;
  in.participants = {participant("p1", "Anna", "Berg"), participant("p2", "Carl", "Dorn", QStringLiteral("t4"))};
  // A name is trimmed first, and one made of spaces counts as missing. Then come the listed
  // members, then participants linked by team id, and last the team number.
  in.teams = {team("t1", 1, QStringLiteral("  Die Kugeln ")),
              team("t2", 2, QStringLiteral("   "), QStringLiteral("p1,pX")), team("t3", 3), team("t4", 4)};
  const auto names = turnierTeamNames(in);
  // The expected name is cut from the result itself, so the test does not fix how a player is
  // displayed. The checks below make sure it is neither empty nor the placeholder.
  const QString anna = names.value("t2").section(" / ", 0, 0);
  EXPECT_EQ(names.value("t1"), "Die Kugeln");
  // pX matches no participant and shows as a question mark instead of being left out.
  EXPECT_EQ(names.value("t2"), anna + " / ?");
  EXPECT_FALSE(anna.isEmpty());
  EXPECT_NE(anna, "?");
  EXPECT_EQ(names.value("t3"), "Team 3");
  EXPECT_FALSE(names.value("t4").startsWith("Team"));  // named after its participants
  const auto members = turnierTeamMembers(in);
  EXPECT_EQ(members.value("t2"), (QStringList{anna, "?"}));
  EXPECT_TRUE(members.value("t3").isEmpty());
}

TEST(TurnierViews, OstbayerischStandingsIgnoreFinalBrackets) {
  TurnierInputs in;
  in.teams = {team("a", 1), team("b", 2)};
  in.tournament = tournament("t", 2);
  in.tournament->tournamentSystem = 5;
  in.tournament->swissBuchholz = std::nullopt;
  // The last argument is the bracket, 0 by default. Only the win of a in round 1 is a qualifying
  // result; b wins in brackets 1 and 2.
  in.matches = {match(1, "a", "b", 13, 5, "a"), match(2, "b", "a", 13, 0, "b", 1), match(3, "b", "a", 13, 0, "b", 2)};
  const auto st = turnierStandings(in);
  ASSERT_EQ(st.size(), 2u);
  // The figures count the qualifying rounds only; the place follows the
  // final of the first sub-tournament, which b won.
  EXPECT_EQ(st[0].id, "b");
  EXPECT_EQ(st[0].wins, 0);
  EXPECT_EQ(st[1].id, "a");
  EXPECT_EQ(st[1].wins, 1);
  EXPECT_EQ(st[1].progressive, 0);  // no Buchholz or progressive unless switched on
  // player standings see every bracket
  in.teams = {team("a", 1, {}, QStringLiteral("p1")), team("b", 2, {}, QStringLiteral("p2"))};
  in.participants = {participant("p1", "A", "A"), participant("p2", "B", "B")};
  const auto ps = turnierPlayerStandings(in);
  ASSERT_EQ(ps.size(), 2u);
  EXPECT_EQ(ps[0].id, "p2");
  // Here the wins of b in brackets 1 and 2 both count, giving p2 two wins against one for p1.
  EXPECT_EQ(ps[0].wins, 2);
}

TEST(TurnierViews, SwissAppliesProgressiveWithByesForTheWinnerOnly) {
  TurnierInputs in;
  in.teams = {team("a", 1), team("b", 2), team("c", 3)};
  in.tournament = tournament("t", 2);
  in.tournament->tournamentSystem = 1;
  // The switch is unset as in the test before, yet the progressive figure is computed: unset means
  // on for system 1 and off for system 5.
  in.tournament->swissBuchholz = std::nullopt;
  in.matches = {match(1, "a", "b", 13, 7, "a"), match(1, "c", std::nullopt, 13, 7, "c"),
                match(2, "a", "c", 13, 2, "a")};
  // Rows are indexed by team id, so the checks do not depend on the ranking order.
  QHash<QString, TeamStats> by;
  for (const auto& s : turnierStandings(in)) by.insert(s.id, s);
  // The figure adds up the win total after each round: a has 1, then 2, which makes 3. For c the
  // total stays at 1 after the loss, so 1 and 1 make 2.
  EXPECT_EQ(by.value("a").progressive, 1 + 2);
  EXPECT_EQ(by.value("c").progressive, 1 + 1);  // bye win, then a loss
  EXPECT_EQ(by.value("b").progressive, 0);
}

TEST(TurnierViews, RankMovementWaitsForADecidedSecondRound) {
  TurnierInputs in;
  in.teams = {team("a", 1), team("b", 2), team("c", 3), team("d", 4)};
  in.tournament = tournament("t", 2);
  in.tournament->tournamentSystem = 0;
  // The round 2 match has no winner yet, so there is no finished second round to compare with the
  // first.
  in.matches = {match(1, "a", "b", 13, 1, "a"), match(1, "c", "d", 13, 2, "c"), match(2, "d", "a", 0, 0, std::nullopt)};
  EXPECT_TRUE(turnierRankMovement(in).isEmpty());
  // The open match is replaced in place; appending the result beside it would leave an undecided
  // match in round 2.
  in.matches[2] = match(2, "d", "a", 13, 0, "d");
  in.matches.push_back(match(2, "b", "c", 13, 0, "b"));
  const auto mv = turnierRankMovement(in);
  ASSERT_EQ(mv.size(), 4);
  // The same four teams are ranked before and after, so places gained and places lost cancel out.
  int sum = 0;
  for (int v : mv) sum += v;
  EXPECT_EQ(sum, 0);
  EXPECT_LT(mv.value("a"), 1);  // a lost round 2 and cannot climb
  // The same decided matches without a tournament give no movement.
  EXPECT_FALSE(turnierRankMovement(TurnierInputs{in.teams, in.matches, {}, std::nullopt}).size());
}

}  // namespace
}  // namespace kx::providers
