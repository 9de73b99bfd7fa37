// Pictures of the social screens with a small club, both themes and sizes.
#include "features/club_challenges/challenge_profile_screen.h"
#include "features/club_challenges/challenge_progress_screen.h"
#include "features/club_challenges/friends_screen.h"
#include "features/club_challenges/rankings_screen.h"
#include "features/club_challenges/trophy_board_screen.h"
#include "social_fixture.h"

namespace kx {
namespace {

using namespace clubchallenges;

// Fills one organization with seven players, scores, links, groups, an artifact and a trophy, then
// takes a picture of each social screen over that same data. All rows are written and settled
// before the first shot, because the screens read them from the database. Each shot gets a
// function that builds a new screen, so no tab or other state carries over from one picture to the
// next.
struct SocialScreenshots : test::SocialFixture {};

TEST_F(SocialScreenshots, Screens) {
  const char* names[][2] = {{"Mia", "Member"}, {"Bea", "Boule"},  {"Cem", "Carreau"}, {"Dora", "Dribbel"},
                            {"Emil", "Ecke"},  {"Fritz", "Fern"}, {"Gerd", "Gross"}};
  for (int i = 0; i < 7; ++i)
    addPlayer(QStringLiteral("p%1").arg(i + 1), QString::fromLatin1(names[i][0]), QString::fromLatin1(names[i][1]));
  signInAs(0, QStringLiteral("p1"));
  db().execute(QStringLiteral("UPDATE organizations SET name = 'Boule-Club Ost'"));
  const QString ch = challenge(QStringLiteral("Schießen auf 7 Meter"));
  const Timestamp now = clock->nowUtc();
  // Points for p1 to p7 in order, each player's score a day older than the one before: p1 has 120
  // now, p7 has 15 six days ago. p5's 0 puts a row without points into the pictures.
  const int pts[] = {120, 260, 80, 40, 0, 35, 15};
  for (int i = 0; i < 7; ++i) scoreRow(ch, QStringLiteral("p%1").arg(i + 1), pts[i], now.addSeconds(-86400 * i));
  // Gives p1 further scores one and three days back, for a total of 120 + 45 + 20 = 185 spread
  // over several days of the progress page.
  scoreRow(QStringLiteral("c2"), QStringLiteral("p1"), 45, now.addSeconds(-86400));
  scoreRow(QStringLiteral("c3"), QStringLiteral("p1"), 20, now.addSeconds(-3 * 86400));
  // Both values of the last argument appear with p1 once as the first player and once as the
  // second, so the friends screen has each direction to show.
  link("p1", "p2", 1);
  link("p3", "p1", 1);
  link("p4", "p1", 0);
  link("p1", "p6", 0);
  addGroup(QStringLiteral("g1"), QStringLiteral("Dienstagsrunde"), {"p1", "p2"});
  addGroup(QStringLiteral("g2"), QStringLiteral("Jugend"), {"p3", "p6"});
  // The value has its top bit set and does not fit a signed 32-bit int, hence qint64. Only g1 gets
  // a colour, so g2 shows the case without one set here.
  db().execute(QStringLiteral("UPDATE player_groups SET color = ? WHERE id = 'g1'"), {qint64(0xFFE91E63)});
  db::ClubChallengeArtifactsCompanion a;
  a.id = QStringLiteral("a1");
  a.organizationId = org;
  a.playerId = QStringLiteral("p1");
  a.artifactKey = QStringLiteral("stern_der_provence");
  a.earnedAt = now;
  a.createdAt = now;
  db().insert(a);
  AddAwardArgs aw;
  aw.challengeId = ch;
  aw.organizationId = org;
  aw.title = QStringLiteral("Scharfschütze");
  db::ClubChallengeTrophiesCompanion t;
  t.id = QStringLiteral("t1");
  t.organizationId = org;
  t.challengeId = ch;
  t.playerId = QStringLiteral("p1");
  // The award has to exist first, since the trophy row refers to it by the id returned here.
  t.awardId = store().addAward(aw);
  t.earnedAt = now;
  t.createdAt = now;
  db().insert(t);
  settle();
  shoot(QStringLiteral("ChallengeFriendsScreen"), [&] { return new ChallengeFriendsScreen(*c); });
  shoot(QStringLiteral("ChallengeRankingScreen"), [&] { return new ChallengeRankingScreen(*c); });
  // The tab is chosen before the screen is handed over, so the picture shows that tab and not the
  // one it opens with.
  shoot(QStringLiteral("ChallengeRankingScreenFriends"), [&] {
    auto* s = new ChallengeRankingScreen(*c);
    s->selectTab(1);
    return s;
  });
  shoot(QStringLiteral("ChallengeRankingScreenClubs"), [&] {
    auto* s = new ChallengeRankingScreen(*c);
    s->selectTab(2);
    return s;
  });
  shoot(QStringLiteral("ChallengeProfileScreen"), [&] { return new ChallengeProfileScreen(*c); });
  shoot(QStringLiteral("ChallengeProgressScreen"), [&] { return new ChallengeProgressScreen(*c); });
  shoot(QStringLiteral("TrophyBoardScreen"), [&] { return new TrophyBoardScreen(*c); });
}

}  // namespace
}  // namespace kx
