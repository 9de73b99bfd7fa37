// The pure club challenge rules: scoring and tiers, ranks, artifacts, team
// achievements, rewards and the duel numbers.
#include <gtest/gtest.h>

#include <QFile>

#include "core/challenges/artifact_rules.h"
#include "core/challenges/challenge_reward.h"
#include "core/challenges/challenge_scoring.h"
#include "core/challenges/challenge_tiers.h"
#include "core/challenges/duel_rules.h"
#include "core/challenges/json_fields.h"
#include "core/challenges/reward_assets.h"
#include "core/challenges/reward_ranks.h"
#include "core/challenges/team_achievement_rules.h"
#include "l10n/app_localizations.h"

using namespace kx;

namespace {

// Calls the challenge rules as plain functions on small hand-made inputs and compares what they
// return, with times given as seconds from one fixed instant. The tests follow results on their
// way: ranked and turned into points, matched to tiers and ranks, then turned into artifacts, team
// achievements and rewards, with duels and their stored texts last. Database row types serve here
// as filled-in values; no database is opened. The tests share no state that changes, so their
// order does not matter.
const Timestamp kT0 = Timestamp::utc(1767225600LL * 1000000);  // 2026-01-01T00:00:00Z
Timestamp at(int64_t seconds) { return kT0.addSeconds(seconds); }

// Keeps the order in which the map yields its entries, best place first, so a test can compare a
// whole ranking by its points alone.
std::vector<int64_t> pointsOf(const PointsMap& m) {
  std::vector<int64_t> out;
  for (const auto& e : m.entries()) out.push_back(e.second);
  return out;
}

}  // namespace

TEST(Scoring, RankPointsByDifficultyAndOrder) {
  std::vector<ChallengeResultEntry> ten;
  // p0 gets 100 and the values fall by 1 down to 91 for p9, so in mode 0 the order of insertion is
  // also the ranking.
  for (int i = 0; i < 10; ++i) ten.push_back({QStringLiteral("p%1").arg(i), at(i), double(100 - i)});
  // Difficulty 2 doubles the row 10, 8, 6, 5, 4, 3, 2, 1. From the ninth place on the 1 repeats,
  // hence the three 2s at the end.
  EXPECT_EQ(pointsOf(ChallengeScoring::pointsByPlayer(ten, 0, 2)),
            (std::vector<int64_t>{20, 16, 12, 10, 8, 6, 4, 2, 2, 2}));
  EXPECT_EQ(pointsOf(ChallengeScoring::pointsByPlayer(ten, 0, 0)),
            (std::vector<int64_t>{10, 8, 6, 5, 4, 3, 2, 1, 1, 1}));
  // A difficulty below 1 scores like 1, so neither 0 nor -3 can yield zero or negative points.
  EXPECT_EQ(pointsOf(ChallengeScoring::pointsByPlayer(ten, 0, -3)),
            pointsOf(ChallengeScoring::pointsByPlayer(ten, 0, 1)));
  // Mode 1: the lowest value first; difficulty 3 gives 30 and 24.
  const auto low = ChallengeScoring::pointsByPlayer(ten, 1, 3);
  EXPECT_EQ(low.entries().front(), (std::pair<QString, int64_t>{QStringLiteral("p9"), 30}));
  EXPECT_EQ(low.value(QStringLiteral("p8")), 24);
  EXPECT_TRUE(ChallengeScoring::pointsByPlayer({}, 0, 1).empty());
  EXPECT_TRUE(ChallengeScoring::rankOrder({}, 0).isEmpty());
}

TEST(Scoring, EqualValuesRankTheEarlierRecordingFirst) {
  // The two 7s stand with the later recording first, so a sort that merely kept the input order of
  // equal values would fail.
  const std::vector<ChallengeResultEntry> entries = {
      {QStringLiteral("late"), at(50), 7}, {QStringLiteral("best"), at(90), 9}, {QStringLiteral("early"), at(10), 7}};
  // Mode 5 is neither 0 nor 1 and ranks the highest value first, like 0.
  for (int64_t mode : {0, 5}) {
    EXPECT_EQ(ChallengeScoring::rankOrder(entries, mode),
              (QStringList{QStringLiteral("best"), QStringLiteral("early"), QStringLiteral("late")}));
  }
  // Mode 1 turns the order of the values round but not that of the times: early still comes before
  // late.
  EXPECT_EQ(ChallengeScoring::rankOrder(entries, 1),
            (QStringList{QStringLiteral("early"), QStringLiteral("late"), QStringLiteral("best")}));
  EXPECT_EQ(entries.front().playerId, QStringLiteral("late"));  // the input keeps its order
}

TEST(Scoring, SeasonStandingsCountOnlyTheSeasonsChallenges) {
  // a has 10 + 0 and b has 6 + 4, each over two challenges, while c has its 10 from one and so
  // comes after them. The result with 0 points still counts as a challenge played. The 99 points
  // belong to a challenge outside the season and drop out.
  const std::vector<SeasonScoreEntry> scores = {{"c1", "a", 10}, {"x", "outside", 99}, {"c2", "b", 6},
                                                {"c1", "b", 4},  {"c2", "a", 0},       {"c1", "c", 10}};
  const auto standings = ChallengeScoring::seasonStandings({"c1", "c2"}, scores);
  EXPECT_EQ(standings, (std::vector<StandingEntry>{{2, "a", 10}, {2, "b", 10}, {1, "c", 10}}));
}

TEST(Tiers, PointsOfTheBestReachedTier) {
  const std::vector<ScoreTier> tiers = {{30, 5, std::nullopt}, {20, 10, std::nullopt}};
  // The order in which tiers are stored must not matter, so each case runs on the reversed list
  // too.
  std::vector<ScoreTier> reversed(tiers.rbegin(), tiers.rend());
  struct Case {
    int64_t mode;
    double value;
    int64_t points;
  };
  // In mode 1 a tier is reached at or below its value: 25 reaches just the 30 and gets 5, while 18
  // reaches both and gets the better 10. Otherwise it is reached at or above: 25 and 31 both pass
  // the 20 and get 10, and 31 does not fall to the 5 of the higher tier. The case with 20 shows
  // that the bound itself counts.
  for (const Case c : {Case{1, 25, 5}, Case{1, 18, 10}, Case{1, 31, 0}, Case{0, 25, 10}, Case{0, 31, 10},
                       Case{0, 18, 0}, Case{7, 20, 10}}) {
    EXPECT_EQ(tierPoints(c.mode, tiers, c.value), c.points) << c.mode << " " << c.value;
    EXPECT_EQ(tierPoints(c.mode, reversed, c.value), c.points);
  }
  // A reached tier with negative points gives 0 and takes nothing away.
  EXPECT_EQ(tierPoints(0, {{10, -4, std::nullopt}}, 50), 0);
}

TEST(Tiers, StoredTextFormAndReading) {
  // Tier values are written as decimals, 10.0, but points as whole numbers. A label that is absent
  // leaves its key out, and so does an empty one.
  EXPECT_EQ(encodeScoreTiers({{10, 5, std::nullopt}, {20, 10, QStringLiteral("Gold")}}),
            QStringLiteral(R"([{"value":10.0,"points":5},{"value":20.0,"points":10,"label":"Gold"}])"));
  // No tiers means no text at all, not an empty list; reading takes both as no tiers.
  EXPECT_EQ(encodeScoreTiers({}), std::nullopt);
  EXPECT_EQ(encodeScoreTiers({{2.5, 1, QString()}}), QStringLiteral(R"([{"value":2.5,"points":1}])"));
  for (const auto& blank : {std::optional<QString>(), std::optional<QString>(QStringLiteral("   ")),
                            std::optional<QString>(QStringLiteral("[]"))})
    EXPECT_TRUE(parseScoreTiers(blank).empty());
  // Missing and null fields become 0, and a fraction in the points is cut off: 7.9 reads as 7.
  const auto read =
      parseScoreTiers(QStringLiteral(R"([{"points":7.9},{"value":3,"label":"A"},{"value":1.5,"points":null}])"));
  EXPECT_EQ(read,
            (std::vector<ScoreTier>{{0.0, 7, std::nullopt}, {3.0, 0, QStringLiteral("A")}, {1.5, 0, std::nullopt}}));
  const std::vector<ScoreTier> back = {{10, 5, std::nullopt}, {20.25, 10, QStringLiteral("Gold")}};
  EXPECT_EQ(parseScoreTiers(encodeScoreTiers(back)), back);
}

TEST(Tiers, MalformedTextFails) {
  EXPECT_THROW(parseScoreTiers(QStringLiteral("[{")), FormatError);
  // Reading forgives a missing field but not one of the wrong type; a number held in a text is not
  // converted.
  for (const char* bad : {R"({"value":1})", R"([1])", R"([{"value":"1"}])", R"([{"points":"x"}])", R"([{"label":3}])"})
    EXPECT_THROW(parseScoreTiers(QString::fromUtf8(bad)), TypeError) << bad;
}

TEST(Ranks, ThresholdsProgressAndPrestige) {
  struct Case {
    int64_t value;
    bool byPoints;
    std::optional<RewardRank> rank;
  };
  // With byPoints false a second scale applies: its first rank begins at 1, so 0 has none, and 35
  // is already legende.
  for (const Case c :
       {Case{49, true, RewardRank::starter}, Case{50, true, RewardRank::aufsteiger},
        Case{149, true, RewardRank::aufsteiger}, Case{150, true, RewardRank::champion},
        Case{400, true, RewardRank::legende}, Case{-1, true, std::nullopt}, Case{0, false, std::nullopt},
        Case{1, false, RewardRank::starter}, Case{9, false, RewardRank::starter}, Case{35, false, RewardRank::legende}})
    EXPECT_EQ(RewardRanks::rankForPoints(c.value, c.byPoints), c.rank) << c.value;

  // 100 lies between the thresholds 50 and 150: (100 - 50) / (150 - 50) = 0.5, with 50 points to
  // go.
  auto p = RewardRanks::rankProgress(100);
  EXPECT_EQ(p.rank, RewardRank::aufsteiger);
  EXPECT_EQ(p.next, RewardRank::champion);
  EXPECT_DOUBLE_EQ(p.progress, 0.5);
  EXPECT_EQ(p.remaining, 50);
  // Below the first rank, rank and next both name starter, so a caller always has a rank to show;
  // remaining tells that 1 is still needed.
  p = RewardRanks::rankProgress(0, false);
  EXPECT_EQ(p.rank, RewardRank::starter);
  EXPECT_EQ(p.next, RewardRank::starter);
  EXPECT_DOUBLE_EQ(p.progress, 0.0);
  EXPECT_EQ(p.remaining, 1);
  p = RewardRanks::rankProgress(500);
  EXPECT_EQ(p.rank, RewardRank::legende);
  EXPECT_EQ(p.next, std::nullopt);
  EXPECT_DOUBLE_EQ(p.progress, 1.0);
  EXPECT_EQ(p.remaining, 0);

  EXPECT_EQ(RewardRanks::prestigeLevel(599), 0);
  EXPECT_EQ(RewardRanks::prestigeLevel(600), 1);
  // 650 is 50 into the 200 points between levels 1 and 2, at 600 and 800: 50 / 200 = 0.25, with
  // 150 to go.
  const auto prestige = RewardRanks::prestigeProgress(650);
  EXPECT_EQ(prestige.level, 1);
  EXPECT_DOUBLE_EQ(prestige.progress, 0.25);
  EXPECT_EQ(prestige.remaining, 150);
  // 399 is one point short of legende. No prestige is under way there, and remaining is 0 instead
  // of the distance to a level.
  EXPECT_EQ(RewardRanks::prestigeProgress(399).remaining, 0);
  EXPECT_EQ(toString(RewardRank::aufsteiger), QStringLiteral("RewardRank.aufsteiger"));
  EXPECT_EQ(rewardRankName(AppLocalizations::forLanguage(Language::fr), RewardRank::starter),
            QStringLiteral("Débutant"));
  EXPECT_EQ(rewardRankName(AppLocalizations::forLanguage(Language::en), RewardRank::legende), QStringLiteral("Legend"));
}

TEST(Artifacts, KeysEarnedByResults) {
  // win sets the flag that plain leaves false. plain also has no type and mode 0, so what its rows
  // earn comes from their challenges and times alone.
  auto win = [](const char* challenge, std::optional<QString> type, int64_t mode, Timestamp t) {
    return ArtifactResultEntry{std::move(type), QString::fromUtf8(challenge), true, t, mode};
  };
  auto plain = [](const char* challenge, Timestamp t) {
    return ArtifactResultEntry{std::nullopt, QString::fromUtf8(challenge), false, t, 0};
  };
  const QString technik = QStringLiteral("Technik");
  // The second key comes through the type Technik here and through mode 1 in the next check. The
  // six wins further down have neither and do not get it.
  EXPECT_EQ(evaluateArtifacts({win("c", technik, 0, at(0))}), (QStringList{"flamme_des_tireurs", "auge_des_tireurs"}));
  EXPECT_EQ(evaluateArtifacts({win("c", std::nullopt, 1, at(0))}),
            (QStringList{"flamme_des_tireurs", "auge_des_tireurs"}));
  EXPECT_EQ(evaluateArtifacts({plain("a", at(0)), plain("b", at(60)), plain("c", at(120))}),
            QStringList{"kompass_des_legers"});
  std::vector<ArtifactResultEntry> six;
  // Ten minutes apart, the six wins span 50 minutes, so the keys that need days stay out of the
  // expected list.
  for (int i = 0; i < 6; ++i) six.push_back(win(QString::number(i).toUtf8().constData(), std::nullopt, 0, at(i * 600)));
  EXPECT_EQ(evaluateArtifacts(six), (QStringList{"flamme_des_tireurs", "kompass_des_legers", "krone_von_marseille",
                                                 "kelch_der_champions", "die_goldene_sau"}));
  const int64_t day = 86400;
  // The span must reach seven full days, 604,800 seconds; an hour less is not enough. Both results
  // are for one challenge, which keeps the key for several challenges out.
  EXPECT_TRUE(evaluateArtifacts({plain("a", at(0)), plain("a", at(7 * day))}).contains("sanduhr_der_ausdauer"));
  EXPECT_FALSE(evaluateArtifacts({plain("a", at(0)), plain("a", at(7 * day - 3600))}).contains("sanduhr_der_ausdauer"));
  EXPECT_EQ(evaluateArtifacts({plain("a", at(0)), plain("a", at(30 * day))}),
            (QStringList{"sanduhr_der_ausdauer", "stern_der_provence"}));
  EXPECT_EQ(evaluateArtifacts({ArtifactResultEntry{QStringLiteral("Team"), "a", false, at(0), 0}}),
            QStringList{"schild_des_teamgeists"});
  EXPECT_TRUE(evaluateArtifacts({}).isEmpty());
}

TEST(Artifacts, CatalogueAndPictures) {
  ASSERT_EQ(artifactCatalog().size(), 9u);
  EXPECT_EQ(artifactCatalog()[2].name, QStringLiteral("Kompass des Légeurs"));
  EXPECT_EQ(artifactCatalog()[8].rarity, ArtifactRarity::mythic);
  EXPECT_EQ(RewardAssets::artifactAsset(QStringLiteral("kompass_des_legers")),
            QStringLiteral("assets/challenge_rewards/svg/artifact_kompass_des_legers.svg"));
  // A key that is not in the artifact catalogue has no picture, even if it is a valid key among
  // the team achievements.
  EXPECT_EQ(RewardAssets::artifactAsset(QStringLiteral("team_vollzaehlig")), std::nullopt);
  for (const auto& def : artifactCatalog()) {
    // asset() is optional and is dereferenced below. The prefix there makes it a Qt resource path,
    // so a picture not built into the program fails the check.
    ASSERT_TRUE(def.asset());
    EXPECT_TRUE(QFile::exists(QStringLiteral(":/") + *def.asset())) << def.key.toStdString();
  }
}

TEST(TeamAchievements, KeysEarnedByAGroup) {
  const QSet<QString> pair = {"a", "b"};
  auto e = [](const char* player, int64_t points, bool first = false, std::optional<QString> type = std::nullopt) {
    return TeamResultEntry{std::move(type), QStringLiteral("c"), first, QString::fromUtf8(player), points};
  };
  // A single member is not a group: even 500 points and a win earn nothing.
  EXPECT_TRUE(evaluateTeamAchievements({"a"}, {e("a", 500, true)}).isEmpty());
  EXPECT_TRUE(evaluateTeamAchievements(pair, {e("z", 500, true)}).isEmpty());
  // Both members have a result, and together they bring 150 + 50 = 200 points.
  EXPECT_EQ(evaluateTeamAchievements(pair, {e("a", 150), e("b", 50), e("z", 999)}),
            (QStringList{"team_vollzaehlig", "team_punktewall"}));
  // Two wins by the same member do not count as several, and b has no result, so the group is not
  // complete either. The next check gives each member a win.
  EXPECT_EQ(evaluateTeamAchievements(pair, {e("a", 10, true), e("a", 10, true)}), QStringList{});
  EXPECT_EQ(evaluateTeamAchievements(pair, {e("a", 10, true), e("b", 10, true, QStringLiteral("Team"))}),
            (QStringList{"team_vollzaehlig", "team_mehrfachsieg", "team_teamsieg"}));
}

TEST(Rewards, IntensityAndHeadline) {
  auto trophy = [](int64_t tier) {
    ChallengeReward r;
    r.kind = RewardKind::trophy;
    r.tier = tier;
    r.awardId = QString::number(tier);
    return r;
  };
  ChallengeReward artifact;
  artifact.kind = RewardKind::artifact;
  ChallengeReward legend;
  legend.kind = RewardKind::legend;
  // The lower the tier number, the stronger the trophy: tier 0 gives 4, tier 1 gives 3 and tier 5
  // gives 2.
  EXPECT_EQ(trophy(0).intensity(), 4);
  EXPECT_EQ(trophy(1).intensity(), 3);
  EXPECT_EQ(trophy(5).intensity(), 2);
  EXPECT_EQ(artifact.intensity(), 3);
  EXPECT_EQ(legend.intensity(), 5);
  EXPECT_EQ(ChallengeReward::rankUp("p", RewardRank::legende).intensity(), 5);
  EXPECT_EQ(ChallengeReward::rankUp("p", RewardRank::champion).intensity(), 3);
  EXPECT_EQ(ChallengeReward::rankUp("p", RewardRank::aufsteiger).intensity(), 2);
  // The strongest reward wins wherever it stands: 4 beats the artifact's 3. In the next check both
  // have 3, and the trophy, listed first, is taken.
  EXPECT_EQ(headlineReward({artifact, trophy(0)}), trophy(0));
  EXPECT_EQ(headlineReward({trophy(1), artifact}), trophy(1));
  EXPECT_EQ(headlineReward({}), std::nullopt);
}

TEST(DuelRules, ValueTextsAndChallengeLists) {
  // An absent value leaves its place empty between the commas, so the others keep their positions.
  // Whole numbers lose their decimal point.
  EXPECT_EQ(encodeDuelValues({12.0, std::nullopt, 7.5}), QStringLiteral("12,,7.5"));
  EXPECT_EQ(encodeDuelValues({std::nullopt}), QString());
  EXPECT_EQ(encodeDuelValues({std::nullopt, 7.0, std::nullopt}), QStringLiteral(",7,"));
  // Large numbers are written out without an exponent, and fractions with as many digits as it
  // takes to read the same double back.
  EXPECT_EQ(encodeDuelValues({0.25, -3.0, 1e21, 0.1 + 0.2}),
            QStringLiteral("0.25,-3,1000000000000000000000,0.30000000000000004"));
  // The result has exactly the number of places asked for: x is no number and becomes absent, the
  // fourth value is dropped, and a short text is filled up with absent values.
  EXPECT_EQ(parseDuelValues(QStringLiteral("3,,x,9"), 3), (DuelValues{3.0, std::nullopt, std::nullopt}));
  EXPECT_EQ(parseDuelValues(QStringLiteral("12"), 3), (DuelValues{12.0, std::nullopt, std::nullopt}));
  EXPECT_EQ(parseDuelValues(QStringLiteral(" 12.5 , 4"), 2), (DuelValues{12.5, 4.0}));
  EXPECT_EQ(parseDuelValues(std::nullopt, 2), (DuelValues{std::nullopt, std::nullopt}));

  db::ClubChallengeDuel d;
  d.challengeId = QStringLiteral("A");
  // A blank or absent list falls back to the single challengeId; empty parts inside a list are
  // skipped.
  d.challengeIds = QStringLiteral(" ");
  EXPECT_EQ(duelChallengeIds(d), QStringList{"A"});
  d.challengeIds = std::nullopt;
  EXPECT_EQ(duelChallengeIds(d), QStringList{"A"});
  d.challengeIds = QStringLiteral("A,,B");
  EXPECT_EQ(duelChallengeIds(d), (QStringList{"A", "B"}));
}

TEST(DuelRules, Outcome) {
  db::ClubChallenge thirty;
  thirty.id = QStringLiteral("c30");
  thirty.displayPoints = 30;
  db::ClubChallenge lower;
  lower.id = QStringLiteral("low");
  // The lower value takes this challenge, so in the duel of 12 against 15 below the challenger
  // wins.
  lower.scoringMode = 1;
  const QHash<QString, db::ClubChallenge> byId = {{thirty.id, thirty}, {lower.id, lower}};

  // The challenger takes the 30, the opponent the 100 of a missing challenge.
  auto o = computeDuelOutcome(byId, {"c30", "gone"}, "ch", {5.0, 1.0}, "op", {4.0, 2.0});
  EXPECT_EQ(o.challengerPoints, 30);
  EXPECT_EQ(o.opponentPoints, 100);
  EXPECT_TRUE(o.complete);
  EXPECT_EQ(o.winnerId, QStringLiteral("op"));
  EXPECT_EQ(o.results[0].winner, kDuelChallengerSide);
  EXPECT_EQ(o.results[1].weight, 100);
  EXPECT_FALSE(o.results[1].challenge);

  o = computeDuelOutcome(byId, {"low"}, "ch", {12.0}, "op", {15.0});
  EXPECT_EQ(o.winnerId, QStringLiteral("ch"));

  // Equal values give a challenge to neither side. The duel is complete all the same, because each
  // place is filled, but it has no winner.
  o = computeDuelOutcome(byId, {"c30", "low"}, "ch", {1.0, 3.0}, "op", {1.0, 3.0});
  EXPECT_TRUE(o.complete);
  EXPECT_EQ(o.winnerId, std::nullopt);
  EXPECT_EQ(o.results[0].winner, std::nullopt);

  // The challenger's second value is missing. The 30 points of the first challenge already count,
  // yet no winner is named until both sides have all their values.
  o = computeDuelOutcome(byId, {"c30", "low"}, "ch", {2.0}, "op", {1.0, 3.0});
  EXPECT_FALSE(o.complete);
  EXPECT_EQ(o.challengerPoints, 30);
  EXPECT_EQ(o.winnerId, std::nullopt);
  EXPECT_FALSE(computeDuelOutcome(byId, {}, "ch", {}, "op", {}).complete);
}
