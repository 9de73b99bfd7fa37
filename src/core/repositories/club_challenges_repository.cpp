#include "core/repositories/club_challenges_repository.h"

#include "core/challenges/reward_assets.h"
#include "core/db/incremental_rows.h"
#include "core/repositories/member_rights.h"
#include "core/util/uuid.h"

namespace kx {

using namespace db;

ClubChallengesRepository::ClubChallengesRepository(AppDatabase& db, const Clock* clock,
                                                   std::shared_ptr<RandomSource> random)
    : db_(db), clock_(clock), random_(std::move(random)) {}

Timestamp ClubChallengesRepository::now() const { return (clock_ ? *clock_ : Clock::instance()).nowUtc(); }

// ---- watched lists ----

// The organisation's lists follow a write by the rows it touched: after a
// recorded attempt only the changed scores and the new attempt are read.
#define KX_CC_ORG_WATCH(method, Row, ...)                                                                            \
  ClubChallengeRowsWatch<Row> ClubChallengesRepository::method(const QString& organizationId) {                      \
    return watchRowsIncrementally<Row>(db_, QStringLiteral("organization_id = ?"), {organizationId}, {__VA_ARGS__}); \
  }

KX_CC_ORG_WATCH(watchChallenges, ClubChallenge, {"created_at", true})
KX_CC_ORG_WATCH(watchScores, ClubChallengeScore)
KX_CC_ORG_WATCH(watchAttempts, ClubChallengeAttempt, {"recorded_at", true})
KX_CC_ORG_WATCH(watchAwards, ClubChallengeAward, {"tier", false})
KX_CC_ORG_WATCH(watchTrophies, ClubChallengeTrophy, {"earned_at", true})
KX_CC_ORG_WATCH(watchImages, ClubChallengeImage, {"sort_order", false})
KX_CC_ORG_WATCH(watchSeasons, ClubChallengeSeason, {"starts_at", true}, {"created_at", true})
KX_CC_ORG_WATCH(watchSeasonAwards, ClubChallengeSeasonAward, {"rank", false}, {"points", true})
KX_CC_ORG_WATCH(watchArtifacts, ClubChallengeArtifact, {"earned_at", true})
KX_CC_ORG_WATCH(watchLegends, ClubChallengeLegend, {"earned_at", true})
KX_CC_ORG_WATCH(watchTeamAchievements, ClubChallengeTeamAchievement, {"earned_at", true})
KX_CC_ORG_WATCH(watchTemplates, ClubChallengeTemplate, {"name", false})

#undef KX_CC_ORG_WATCH

std::shared_ptr<Watch<QHash<QString, int64_t>>> ClubChallengesRepository::watchPointsByPlayer(
    const QString& organizationId) {
  return db_.watch<QHash<QString, int64_t>>({ClubChallengeScore::table().sqlName}, [this, organizationId] {
    QHash<QString, int64_t> totals;
    db_.forEach(QStringLiteral("SELECT player_id, SUM(points) FROM club_challenge_scores WHERE organization_id = ?1 "
                               "GROUP BY player_id"),
                {organizationId},
                [&](const RowSource& row) { totals.insert(toText(row.value(0)), toInt(row.value(1))); });
    return totals;
  });
}

ClubChallengeRowsWatch<ClubChallengeAttempt> ClubChallengesRepository::watchPlayerAttempts(const QString& playerId) {
  return watchRowsIncrementally<ClubChallengeAttempt>(db_, QStringLiteral("player_id = ?"), {playerId},
                                                      {{"recorded_at", true}});
}

ClubChallengeRowsWatch<ClubChallengeScore> ClubChallengesRepository::watchChallengeScores(const QString& challengeId) {
  return watchRowsIncrementally<ClubChallengeScore>(db_, QStringLiteral("challenge_id = ?"), {challengeId}, {});
}

ClubChallengeRowsWatch<ClubChallengeDuel> ClubChallengesRepository::watchDuels(const QString& challengeId) {
  return db_.watchRows<ClubChallengeDuel>(QStringLiteral("challenge_id = ?"), {challengeId},
                                          QStringLiteral("created_at DESC"));
}

ClubChallengeRowsWatch<ClubChallengeDuel> ClubChallengesRepository::watchAllDuels() {
  return db_.watchRows<ClubChallengeDuel>({}, {}, QStringLiteral("created_at DESC"));
}

ClubChallengeRowsWatch<ClubChallengeDuel> ClubChallengesRepository::watchAllDuels(const QString& organizationId) {
  return db_.watchRows<ClubChallengeDuel>(QStringLiteral("organization_id = ?"), {organizationId},
                                          QStringLiteral("created_at DESC"));
}

ClubChallengeRowsWatch<ClubChallengeReaction> ClubChallengesRepository::watchReactions(const QString& challengeId) {
  return db_.watchRows<ClubChallengeReaction>(QStringLiteral("challenge_id = ?"), {challengeId});
}

// ---- reactions, pictures, templates, sample artifacts ----

void ClubChallengesRepository::toggleReaction(const ToggleReactionArgs& args) {
  const auto existing = db_.selectFirst<ClubChallengeReaction>(
      QStringLiteral("challenge_id = ? AND target_player_id = ? AND reactor_id = ? AND emoji = ?"),
      {args.challengeId, args.targetPlayerId, args.reactorId, args.emoji});
  requireRowRight(db_, ClubChallengeReaction::table().sqlName, existing ? u'd' : u'i', {args.reactorId});
  if (existing) {
    db_.deleteWhere<ClubChallengeReaction>(QStringLiteral("id = ?"), {existing->id});
    return;
  }
  const Timestamp at = now();
  ClubChallengeReactionsCompanion r;
  r.id = uuidV4();
  r.organizationId = args.organizationId;
  r.challengeId = args.challengeId;
  r.targetPlayerId = args.targetPlayerId;
  r.reactorId = args.reactorId;
  r.emoji = args.emoji;
  r.createdAt = at;
  r.updatedAt = at;
  db_.insert(r);
}

QString ClubChallengesRepository::addImage(const QString& challengeId, const std::optional<QString>& data,
                                           const QString& organizationId, int64_t sortOrder) {
  ClubChallengeImagesCompanion img;
  img.id = uuidV4();
  img.organizationId = organizationId;
  img.challengeId = challengeId;
  img.data = data;
  img.sortOrder = sortOrder;
  img.createdAt = now();
  db_.insert(img);
  return img.id.value;
}

void ClubChallengesRepository::removeImage(const QString& imageId) {
  db_.deleteWhere<ClubChallengeImage>(QStringLiteral("id = ?"), {imageId});
}

QString ClubChallengesRepository::saveTemplate(const QString& data, const QString& name,
                                               const QString& organizationId) {
  const Timestamp at = now();
  ClubChallengeTemplatesCompanion t;
  t.id = uuidV4();
  t.organizationId = organizationId;
  t.name = name;
  t.data = data;
  t.createdAt = at;
  t.updatedAt = at;
  db_.insert(t);
  return t.id.value;
}

void ClubChallengesRepository::deleteTemplate(const QString& templateId) {
  db_.deleteWhere<ClubChallengeTemplate>(QStringLiteral("id = ?"), {templateId});
}

void ClubChallengesRepository::seedRandomArtifacts(const QString& challengeId, const QString& organizationId,
                                                   const QString& playerId) {
  RandomSource fresh;
  RandomSource& rng = random_ ? *random_ : fresh;
  std::vector<QString> keys(RewardAssets::artifactKeys().begin(), RewardAssets::artifactKeys().end());
  rng.shuffle(keys);
  const Timestamp at = now();
  for (size_t i = 0; i < 3 && i < keys.size(); ++i) {
    ClubChallengeArtifactsCompanion a;
    a.id = uuidV4();
    a.organizationId = organizationId;
    a.playerId = playerId;
    a.artifactKey = keys[i];
    a.challengeId = std::optional<QString>(challengeId);
    a.earnedAt = at;
    a.createdAt = at;
    db_.insert(a, InsertMode::InsertOrIgnore);
  }
}

}  // namespace kx
