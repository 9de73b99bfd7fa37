// Artifacts, legends and team achievements after a recompute, and what the
// recording player gets back.
#include "core/challenges/artifact_rules.h"
#include "core/challenges/team_achievement_rules.h"
#include "core/repositories/club_challenges_repository.h"
#include "core/util/uuid.h"

namespace kx {

using namespace db;

// The organisation's challenges and score rows as the reward rules read them,
// loaded once per recompute after its points were written. Ids are kept once
// each and referred to by position.
struct ClubChallengesRepository::OrgResults {
  // `leader` is a position in `scores`, not a player, and stays -1 while the challenge has no
  // score. It is filled in only after all scores are loaded.
  struct Challenge {
    QString id;
    std::optional<QString> catalogType;
    int64_t scoringMode = 0;
    int leader = -1;  // best score
  };
  struct Score {
    int challenge = -1;  // into challenges; -1 outside the organisation's challenges
    int player = 0;      // into players
    // Kept beside the position because a score outside the organisation's challenges has no entry
    // to take the id from, yet the reward rules are still handed its challenge id.
    QString challengeId;
    double value = 0;
    int64_t points = 0;
    Timestamp recordedAt;
  };
  // Positions are used instead of pointers because these vectors grow during loading, and growth
  // would leave pointers into them dangling.
  std::vector<Challenge> challenges;
  QHash<QString, int> challengeIndex;
  std::vector<Score> scores;  // load order
  QStringList players;
  QHash<QString, int> playerIndex;
  // Runs parallel to `players`: entry p lists the positions in `scores` of the player at
  // players[p]. Both must grow in the same step.
  std::vector<std::vector<int>> scoresOfPlayer;

  // Compares players rather than rows, so a further score of the leading player in the same
  // challenge would count as first too. Scores without a known challenge are not first.
  bool isFirst(const Score& s) const {
    return s.challenge >= 0 && challenges[size_t(s.challenge)].leader >= 0 &&
           scores[size_t(challenges[size_t(s.challenge)].leader)].player == s.player;
  }
  // Null means the player has no score row at all. The pointer leads into this object and is valid
  // only while it lives unchanged.
  const std::vector<int>* scoresOf(const QString& playerId) const {
    auto it = playerIndex.constFind(playerId);
    return it == playerIndex.constEnd() ? nullptr : &scoresOfPlayer[size_t(*it)];
  }
};

// Challenges must be read before scores, because each score looks up its challenge's position
// while it is loaded. Leaders come last, once both vectors are complete.
ClubChallengesRepository::OrgResults ClubChallengesRepository::loadOrgResults(const QString& organizationId) {
  OrgResults r;
  db_.forEach(QStringLiteral("SELECT id, catalog_type, scoring_mode FROM club_challenges WHERE organization_id = ?"),
              {organizationId}, [&](const RowSource& row) {
                OrgResults::Challenge c;
                c.id = toText(row.value(0));
                if (!isNull(row.value(1))) c.catalogType = toText(row.value(1));
                c.scoringMode = toInt(row.value(2));
                // The size before the push is the position the challenge is about to get; swapping
                // these two lines would shift each index by one.
                r.challengeIndex.insert(c.id, int(r.challenges.size()));
                r.challenges.push_back(std::move(c));
              });
  // Counting first lets the vector allocate once instead of moving the rows repeatedly as it
  // grows.
  r.scores.reserve(size_t(toInt(db_.select(QStringLiteral("SELECT COUNT(*) FROM club_challenge_scores WHERE "
                                                          "organization_id = ?"),
                                           {organizationId})
                                    .scalar())));
  db_.forEach(QStringLiteral("SELECT challenge_id, player_id, value, points, recorded_at FROM club_challenge_scores "
                             "WHERE organization_id = ?"),
              {organizationId}, [&](const RowSource& row) {
                OrgResults::Score s;
                const QString challengeId = toText(row.value(0));
                auto c = r.challengeIndex.constFind(challengeId);
                if (c != r.challengeIndex.constEnd()) {
                  s.challenge = *c;
                  // Takes the string already held by the challenge, so the scores share its data
                  // instead of each keeping a copy of the text just read.
                  s.challengeId = r.challenges[size_t(*c)].id;
                } else {
                  s.challengeId = challengeId;
                }
                const QString playerId = toText(row.value(1));
                auto p = r.playerIndex.constFind(playerId);
                // A player's first row gives him the next position and opens his empty list at the
                // same place. For rows of p1, p2, p1 the players become p1, p2 and the lists {0,
                // 2} and {1}.
                if (p == r.playerIndex.constEnd()) {
                  p = r.playerIndex.insert(playerId, int(r.players.size()));
                  r.players << playerId;
                  r.scoresOfPlayer.emplace_back();
                }
                s.player = *p;
                s.value = toReal(row.value(2));
                s.points = toInt(row.value(3));
                s.recordedAt = Timestamp::fromStorageText(toText(row.value(4)));
                // Stored before the push for the same reason as above: the current size is the
                // position this score will have.
                r.scoresOfPlayer[size_t(s.player)].push_back(int(r.scores.size()));
                r.scores.push_back(std::move(s));
              });
  for (size_t i = 0; i < r.scores.size(); ++i) {
    const auto& s = r.scores[i];
    if (s.challenge < 0) continue;  // no leader outside the organisation's challenges
    auto& c = r.challenges[size_t(s.challenge)];
    // The first score met leads until a better one replaces it, so a challenge with at least one
    // score ends up with a leader.
    if (c.leader < 0) {
      c.leader = int(i);
      continue;
    }
    const auto& best = r.scores[size_t(c.leader)];
    // The first of rankOrder: a later equal result does not take the lead.
    if (ChallengeScoring::ranksBefore({{}, s.recordedAt, s.value}, {{}, best.recordedAt, best.value}, c.scoringMode))
      c.leader = int(i);
  }
  return r;
}

// Call this after the recompute has written its points, since it reads them back from the score
// rows. Without players it returns before touching `totals`. Otherwise `totals` receives the sum
// of each player with a score in the organisation, not just of those in `playerIds`; a player
// without scores gets no entry.
std::vector<ChallengeReward> ClubChallengesRepository::awardLastingRewards(const ClubChallenge& challenge,
                                                                           const QStringList& playerIds,
                                                                           QHash<QString, int64_t>* totals) {
  if (playerIds.isEmpty()) return {};
  // One read of the organisation's results serves both steps.
  const OrgResults results = loadOrgResults(challenge.organizationId);
  auto rewards = _awardArtifacts(challenge, playerIds, results);
  // Team achievements are stored but not returned: the rewards handed back are those of single
  // players.
  _awardTeamAchievements(challenge, playerIds, results);
  if (totals) {
    for (size_t p = 0; p < results.scoresOfPlayer.size(); ++p) {
      int64_t sum = 0;
      for (int i : results.scoresOfPlayer[p]) sum += results.scores[size_t(i)].points;
      totals->insert(results.players[qsizetype(p)], sum);
    }
  }
  return rewards;
}

// Judges each player on his whole record in the organisation, not just on the challenge passed in;
// that one is only noted on new artifacts as the place they were earned. What is already held is
// loaded first and extended along the way, so a player listed twice is not rewarded twice.
std::vector<ChallengeReward> ClubChallengesRepository::_awardArtifacts(const ClubChallenge& challenge,
                                                                       const QStringList& playerIds,
                                                                       const OrgResults& results) {
  std::vector<ChallengeReward> rewards;
  if (playerIds.isEmpty()) return rewards;
  QSet<QString> heldArtifacts, legends;
  db_.forEach(QStringLiteral("SELECT player_id, artifact_key FROM club_challenge_artifacts WHERE organization_id = ?"),
              {challenge.organizationId}, [&](const RowSource& r) {
                // Held artifacts are keyed as player, bar, key; the lookup below must build the
                // string the same way.
                heldArtifacts.insert(toText(r.value(0)) + QLatin1Char('|') + toText(r.value(1)));
              });
  db_.forEach(QStringLiteral("SELECT player_id FROM club_challenge_legends WHERE organization_id = ?"),
              {challenge.organizationId}, [&](const RowSource& r) { legends.insert(toText(r.value(0))); });
  const int64_t legendThreshold = RewardRanks::threshold(RewardRank::legende);
  const Timestamp at = now();
  std::vector<ArtifactResultEntry> entries;
  for (const QString& playerId : playerIds) {
    const std::vector<int>* positions = results.scoresOf(playerId);
    // Without a score there is nothing to judge, and front() below needs a non-empty list.
    if (!positions || positions->empty()) continue;
    entries.clear();
    int64_t points = 0;
    // Both ends start at the first score, so a single result gives a span between two equal times.
    Timestamp earliest = results.scores[size_t(positions->front())].recordedAt, latest = earliest;
    for (int i : *positions) {
      const auto& s = results.scores[size_t(i)];
      const OrgResults::Challenge* c = s.challenge >= 0 ? &results.challenges[size_t(s.challenge)] : nullptr;
      // A score outside the organisation's challenges still counts as an entry, but without a
      // catalogue type and with scoring mode 0.
      entries.push_back(ArtifactResultEntry{c ? c->catalogType : std::nullopt, s.challengeId, results.isFirst(s),
                                            s.recordedAt, c ? c->scoringMode : 0});
      points += s.points;
      if (s.recordedAt.isBefore(earliest)) earliest = s.recordedAt;
      if (s.recordedAt.isAfter(latest)) latest = s.recordedAt;
    }
    for (const QString& key : evaluateArtifacts(entries)) {
      const QString heldKey = playerId + QLatin1Char('|') + key;
      if (heldArtifacts.contains(heldKey)) continue;
      ClubChallengeArtifactsCompanion a;
      a.id = uuidV4();
      a.organizationId = challenge.organizationId;
      a.playerId = playerId;
      a.artifactKey = key;
      a.challengeId = std::optional<QString>(challenge.id);
      a.earnedAt = at;
      a.createdAt = at;
      // A row that meets an existing one under a unique constraint is skipped rather than failing
      // the whole recompute.
      db_.insert(a, InsertMode::InsertOrIgnore);
      heldArtifacts.insert(heldKey);
      ChallengeReward r;
      r.kind = RewardKind::artifact;
      r.playerId = playerId;
      r.artifactKey = key;
      r.challengeId = challenge.id;
      rewards.push_back(std::move(r));
    }
    // A legend is granted once per player, from the threshold itself upwards. Artifacts were
    // handled above, so skipping here costs the player only the legend.
    if (points < legendThreshold || legends.contains(playerId)) continue;
    const int64_t count = int64_t(positions->size());
    const int64_t span = spanDays(earliest, latest);
    ClubChallengeLegendsCompanion l;
    l.id = uuidV4();
    l.organizationId = challenge.organizationId;
    l.playerId = playerId;
    // The long span is tested first: 40 days with 7 results gives 0, 12 days with 5 results gives
    // 1, and 12 days with 3 results gives 2.
    l.storyKind = span >= 30 ? int64_t(0) : count >= 5 ? int64_t(1) : int64_t(2);
    // Count, points and span are frozen at this moment; since legends already held are skipped
    // above, later results do not rewrite them here.
    l.challengeCount = count;
    l.points = points;
    l.spanDays = span;
    l.earnedAt = at;
    l.createdAt = at;
    db_.insert(l, InsertMode::InsertOrIgnore);
    legends.insert(playerId);
    ChallengeReward r;
    r.kind = RewardKind::legend;
    r.playerId = playerId;
    rewards.push_back(std::move(r));
  }
  return rewards;
}

// Works by group: it collects the memberships, keeps the groups a recomputed player belongs to,
// and judges each on the results of all its members. Groups outside that set are left alone, as
// none of their members was recomputed.
void ClubChallengesRepository::_awardTeamAchievements(const ClubChallenge& challenge, const QStringList& playerIds,
                                                      const OrgResults& results) {
  if (playerIds.isEmpty()) return;
  // The hash has no dependable order, so this list keeps the groups in the order they were first
  // read.
  QStringList groupOrder;
  QHash<QString, QSet<QString>> members;
  db_.forEach(QStringLiteral("SELECT group_id, player_id FROM player_group_members WHERE organization_id = ?"),
              {challenge.organizationId}, [&](const RowSource& r) {
                const QString group = toText(r.value(0));
                auto it = members.find(group);
                if (it == members.end()) {
                  groupOrder << group;
                  it = members.insert(group, {});
                }
                it->insert(toText(r.value(1)));
              });
  if (groupOrder.isEmpty()) return;
  const QSet<QString> recomputed(playerIds.begin(), playerIds.end());
  QStringList touched;
  // With group A holding p1 and p2, group B holding p3, and only p2 recomputed, just A is touched.
  for (const QString& g : groupOrder)
    if (members.value(g).intersects(recomputed)) touched << g;
  if (touched.isEmpty()) return;
  // Read only now, so a recompute that touches no group is spared this query.
  QSet<QString> held;
  db_.forEach(QStringLiteral("SELECT group_id, achievement_key FROM club_challenge_team_achievements "
                             "WHERE organization_id = ?"),
              {challenge.organizationId},
              [&](const RowSource& r) { held.insert(toText(r.value(0)) + QLatin1Char('|') + toText(r.value(1))); });
  const Timestamp at = now();
  for (const QString& group : touched) {
    // The group is known to be a key, so operator[] inserts nothing, and the reference stays valid
    // because `members` no longer changes.
    const QSet<QString>& groupMembers = members[group];
    std::vector<TeamResultEntry> entries;
    int64_t points = 0;
    // Members who were not recomputed count as well; their rows come from the same load. One
    // without scores adds no entry but remains in the set passed to the rules.
    for (const QString& member : groupMembers) {
      const std::vector<int>* positions = results.scoresOf(member);
      if (!positions) continue;
      for (int i : *positions) {
        const auto& s = results.scores[size_t(i)];
        entries.push_back(
            TeamResultEntry{s.challenge >= 0 ? results.challenges[size_t(s.challenge)].catalogType : std::nullopt,
                            s.challengeId, results.isFirst(s), member, s.points});
        points += s.points;
      }
    }
    for (const QString& key : evaluateTeamAchievements(groupMembers, entries)) {
      const QString heldKey = group + QLatin1Char('|') + key;
      if (held.contains(heldKey)) continue;
      ClubChallengeTeamAchievementsCompanion t;
      t.id = uuidV4();
      t.organizationId = challenge.organizationId;
      t.groupId = group;
      t.achievementKey = key;
      t.challengeId = std::optional<QString>(challenge.id);
      // Counts the whole group, including members without a result, while the points are the sum
      // over all members' score rows.
      t.memberCount = int64_t(groupMembers.size());
      t.points = points;
      t.earnedAt = at;
      t.createdAt = at;
      db_.insert(t, InsertMode::InsertOrIgnore);
      held.insert(heldKey);
    }
  }
}

// Reads the player's points after the change from the database, so the new score must be written
// by then, and `pointsBefore` must have been taken before that write.
std::vector<ChallengeReward> ClubChallengesRepository::_playerRewards(const std::vector<ChallengeReward>& rewards,
                                                                      const QString& organizationId,
                                                                      const QString& playerId, int64_t pointsBefore) {
  return rewardsOf(rewards, playerId, pointsBefore, _cumulativePoints(organizationId, playerId));
}

// The variant for a caller that already knows the new total, for example from the `totals` of
// awardLastingRewards, and so needs no query. It keeps this player's rewards in their order and
// puts a rank-up last.
std::vector<ChallengeReward> ClubChallengesRepository::rewardsOf(const std::vector<ChallengeReward>& rewards,
                                                                 const QString& playerId, int64_t pointsBefore,
                                                                 int64_t pointsAfter) {
  std::vector<ChallengeReward> out;
  for (const auto& r : rewards)
    if (r.playerId == playerId) out.push_back(r);
  if (auto rankUp = _rankUpReward(pointsBefore, pointsAfter, playerId)) out.push_back(*rankUp);
  return out;
}

// Reports only the rank reached, so a jump over several ranks yields one reward. Falling points or
// an unchanged rank yield none.
std::optional<ChallengeReward> ClubChallengesRepository::_rankUpReward(int64_t pointsBefore, int64_t pointsAfter,
                                                                       const QString& playerId) {
  const auto before = RewardRanks::rankForPoints(pointsBefore);
  const auto after = RewardRanks::rankForPoints(pointsAfter);
  if (!after) return std::nullopt;
  // No rank yet counts as -1, below the first rank; the comparison relies on the enum's values
  // rising with the rank.
  const int beforeIndex = before ? int(*before) : -1;
  // The starter rank is not announced, and the legend rank is left out because _awardArtifacts
  // already issues a legend reward of its own.
  if (int(*after) <= beforeIndex || *after == RewardRank::starter || *after == RewardRank::legende) return std::nullopt;
  return ChallengeReward::rankUp(playerId, *after);
}

}  // namespace kx
