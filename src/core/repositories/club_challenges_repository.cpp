/*
 * Serves the challenge data of an organisation as live watches, condenses its scores into a list
 * summary, and writes reactions, pictures, templates and randomly drawn artifacts. The incremental
 * watches follow changed rows, while the point totals and the list summary are queries computed
 * anew over the score rows. The summary settles leaders and places by value, then recording time,
 * then row order, and that order has to stay the same in both steps. Writers take ids from uuidV4
 * and times from now(), so an injected clock governs the stored times.
 */
#include "core/repositories/club_challenges_repository.h"

#include "core/challenges/reward_assets.h"
#include "core/db/incremental_rows.h"
#include "core/repositories/member_rights.h"
#include "core/util/uuid.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace kx {

using namespace db;

// The clock is borrowed and must outlive the repository when given; the random source is shared.
// Both may be null, and a fallback is then chosen at the time of use.
ClubChallengesRepository::ClubChallengesRepository(AppDatabase& db, const Clock* clock,
                                                   std::shared_ptr<RandomSource> random)
    : db_(db), clock_(clock), random_(std::move(random)) {}

// Without an injected clock the global one is asked on each call, so replacing that one takes
// effect here too.
Timestamp ClubChallengesRepository::now() const { return (clock_ ? *clock_ : Clock::instance()).nowUtc(); }

// ---- watched lists ----

// The organisation's lists follow a write by the rows it touched: after a
// recorded attempt only the changed scores and the new attempt are read.
#define KX_CC_ORG_WATCH(method, Row, ...)                                                                            \
  ClubChallengeRowsWatch<Row> ClubChallengesRepository::method(const QString& organizationId) {                      \
    return watchRowsIncrementally<Row>(db_, QStringLiteral("organization_id = ?"), {organizationId}, {__VA_ARGS__}); \
  }

// The row type picks the table and the trailing pairs name its ordering columns. The comma inside
// a pair splits it into two macro arguments, which __VA_ARGS__ joins again, so several pairs can
// be passed.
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
  // The callback runs again later, so it holds its own copy of the id; it also captures `this`,
  // which means the repository must outlive the watch.
  return db_.watch<QHash<QString, int64_t>>({ClubChallengeScore::table().sqlName}, [this, organizationId] {
    QHash<QString, int64_t> totals;
    // Grouping yields only players with a score row, so a missing key means no scores rather than
    // an error.
    db_.forEach(QStringLiteral("SELECT player_id, SUM(points) FROM club_challenge_scores WHERE organization_id = ?1 "
                               "GROUP BY player_id"),
                {organizationId},
                [&](const RowSource& row) { totals.insert(toText(row.value(0)), toInt(row.value(1))); });
    return totals;
  });
}

// Works in three steps: the value range and participants of each challenge, then its leader, then
// the player's own places. Ties are settled here by hand and must agree with rankOrder, or the
// list would name another leader than the ranking does.
ChallengeListSummary ClubChallengesRepository::readListSummary(const QString& organizationId,
                                                               const std::optional<QString>& playerId) {
  ChallengeListSummary out;
  // Both ends are kept because this query does not yet know whether a low or a high value wins.
  struct Range {
    double lo = 0, hi = 0;
  };
  QHash<QString, Range> ranges;
  db_.forEach(QStringLiteral("SELECT challenge_id, COUNT(*), MIN(value), MAX(value) FROM club_challenge_scores "
                             "WHERE organization_id = ?1 GROUP BY challenge_id"),
              {organizationId}, [&](const RowSource& row) {
                const QString id = toText(row.value(0));
                out.challenges[id].participants = int(toInt(row.value(1)));
                ranges.insert(id, {toReal(row.value(2)), toReal(row.value(3))});
              });
  // Without scores there is neither a leader nor a place, so the remaining queries can be skipped.
  if (ranges.isEmpty()) return out;
  // The ids travel as one JSON array in a single bound parameter, so the statement stays the same
  // for one challenge or hundreds.
  QStringList ids = ranges.keys();
  QHash<QString, bool> lowerBetter;
  db_.forEach(
      QStringLiteral("SELECT id, scoring_mode FROM club_challenges WHERE id IN (SELECT value FROM json_each(?1))"),
      {QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(ids)).toJson(QJsonDocument::Compact))},
      [&](const RowSource& row) { lowerBetter.insert(toText(row.value(0)), isLowerBetter(toInt(row.value(1)))); });
  // The leader: among the rows of the best value, the earliest recorded,
  // then the first in row order (rankOrder sorts stably).
  for (auto it = ranges.begin(); it != ranges.end(); ++it) {
    // For values 9, 12 and 15 the best is 9 when lower wins and 15 otherwise. A challenge missing
    // from `lowerBetter` falls back to false, so the higher value wins.
    const double best = lowerBetter.value(it.key()) ? it->lo : it->hi;
    std::optional<std::pair<Timestamp, int64_t>> first;
    // The best value was itself read from these rows, so the comparison is with a stored number,
    // not a calculated one.
    db_.forEach(QStringLiteral("SELECT rowid, player_id, recorded_at FROM club_challenge_scores "
                               "WHERE challenge_id = ?1 AND organization_id = ?2 AND value = ?3"),
                {it.key(), organizationId, best}, [&](const RowSource& row) {
                  const int64_t rowid = toInt(row.value(0));
                  const Timestamp at = FieldTraits<Timestamp>::fromSql(row.value(2));
                  // Keeps the current leader unless the row is earlier, or equally early with a
                  // smaller rowid. Rows (10:00, 7), (10:00, 3), (09:55, 9) make 7, then 3, then 9
                  // the leader, so the query needs no ordering.
                  if (first && !(at.isBefore(first->first) || (!first->first.isBefore(at) && rowid < first->second)))
                    return;
                  first = {at, rowid};
                  out.challenges[it.key()].leaderId = toText(row.value(1));
                });
  }
  // Without a player the summary ends with participants and leaders; `mine` stays empty and no
  // place is set.
  if (!playerId || playerId->isEmpty()) return out;
  // The player's place: the rows of a better value, then those of his value
  // recorded before his or at the same time and earlier in row order.
  std::vector<std::pair<int64_t, double>> rows;  // rowid and value of each of his
  db_.forEach(
      QStringLiteral("SELECT rowid, challenge_id, value, recorded_at, points FROM club_challenge_scores "
                     "WHERE organization_id = ?1 AND player_id = ?2 ORDER BY rowid"),
      {organizationId, *playerId}, [&](const RowSource& row) {
        // `rows` and `out.mine` are filled together, one entry per score, because the loop below
        // pairs them by index.
        rows.emplace_back(toInt(row.value(0)), toReal(row.value(2)));
        out.mine.push_back({toText(row.value(1)), FieldTraits<Timestamp>::fromSql(row.value(3)), toInt(row.value(4))});
      });
  for (size_t i = 0; i < rows.size(); ++i) {
    const auto& m = out.mine[i];
    const auto [rowid, value] = rows[i];
    int64_t before = 0;
    // Strictly better values only; equal ones need the time comparison that follows. With higher
    // winning and his value 10, others at 12 and 11 count here, and another 10 recorded earlier
    // counts below, which makes 3 before him and place 4.
    db_.forEach(lowerBetter.value(m.challengeId)
                    ? QStringLiteral("SELECT COUNT(*) FROM club_challenge_scores WHERE challenge_id = ?1 "
                                     "AND organization_id = ?2 AND value < ?3")
                    : QStringLiteral("SELECT COUNT(*) FROM club_challenge_scores WHERE challenge_id = ?1 "
                                     "AND organization_id = ?2 AND value > ?3"),
                {m.challengeId, organizationId, value}, [&](const RowSource& r) { before = toInt(r.value(0)); });
    // His own row is excluded by its rowid, as he must not be counted against himself.
    db_.forEach(QStringLiteral("SELECT rowid, recorded_at FROM club_challenge_scores WHERE challenge_id = ?1 "
                               "AND organization_id = ?2 AND value = ?3 AND rowid <> ?4"),
                {m.challengeId, organizationId, value, rowid}, [&](const RowSource& r) {
                  const Timestamp at = FieldTraits<Timestamp>::fromSql(r.value(1));
                  if (at.isBefore(m.recordedAt) || (!m.recordedAt.isBefore(at) && toInt(r.value(0)) < rowid)) ++before;
                });
    auto& place = out.challenges[m.challengeId].myPlace;
    // Places start at 1. Should he have several rows in one challenge, the best place is kept.
    if (!place || before + 1 < *place) place = int(before + 1);
  }
  return out;
}

// The challenges table is watched as well as the scores, because a changed scoring mode can turn
// the order round without a score being written.
std::shared_ptr<Watch<ChallengeListSummary>> ClubChallengesRepository::watchListSummary(
    const QString& organizationId, const std::optional<QString>& playerId) {
  return db_.watch<ChallengeListSummary>(
      {ClubChallengeScore::table().sqlName, ClubChallenge::table().sqlName},
      [this, organizationId, playerId] { return readListSummary(organizationId, playerId); });
}

// Filtered by player alone, so the attempts are not limited to one organisation.
ClubChallengeRowsWatch<ClubChallengeAttempt> ClubChallengesRepository::watchPlayerAttempts(const QString& playerId) {
  return watchRowsIncrementally<ClubChallengeAttempt>(db_, QStringLiteral("player_id = ?"), {playerId},
                                                      {{"recorded_at", true}});
}

ClubChallengeRowsWatch<ClubChallengeScore> ClubChallengesRepository::watchChallengeScores(const QString& challengeId) {
  return watchRowsIncrementally<ClubChallengeScore>(db_, QStringLiteral("challenge_id = ?"), {challengeId}, {});
}

// Duels and reactions use the plain row watch with an SQL condition instead of the incremental one
// used for the lists above.
ClubChallengeRowsWatch<ClubChallengeDuel> ClubChallengesRepository::watchDuels(const QString& challengeId) {
  return db_.watchRows<ClubChallengeDuel>(QStringLiteral("challenge_id = ?"), {challengeId},
                                          QStringLiteral("created_at DESC"));
}

// An empty condition and no arguments: duels of all organisations, newest first. The overload
// below narrows this to one.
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
  // Challenge, target, reactor and emoji together identify a reaction, so another emoji from the
  // same player is a separate one and is not replaced.
  const auto existing = db_.selectFirst<ClubChallengeReaction>(
      QStringLiteral("challenge_id = ? AND target_player_id = ? AND reactor_id = ? AND emoji = ?"),
      {args.challengeId, args.targetPlayerId, args.reactorId, args.emoji});
  // The right asked for depends on whether this call will delete or insert, so the lookup has to
  // come first, and the check must stay ahead of both writes.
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

// Returns the new picture's id, which removeImage takes. The data may be none and is passed on as
// such.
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
  // Taken once so that a new template carries the same creation and update time.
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
  // Declared in the method's own scope because `rng` may refer to it until the end. An injected
  // source makes the draw repeatable.
  RandomSource fresh;
  RandomSource& rng = random_ ? *random_ : fresh;
  // A copy, since the shuffle reorders in place and the list of asset keys must keep its order.
  std::vector<QString> keys(RewardAssets::artifactKeys().begin(), RewardAssets::artifactKeys().end());
  rng.shuffle(keys);
  const Timestamp at = now();
  // Taking the front of a shuffled list draws without picking the same entry twice. At most three
  // are tried, or all of them when there are fewer keys.
  for (size_t i = 0; i < 3 && i < keys.size(); ++i) {
    ClubChallengeArtifactsCompanion a;
    a.id = uuidV4();
    a.organizationId = organizationId;
    a.playerId = playerId;
    a.artifactKey = keys[i];
    a.challengeId = std::optional<QString>(challengeId);
    a.earnedAt = at;
    a.createdAt = at;
    // An artifact that collides with a stored one is passed over and no replacement is drawn, so
    // fewer than three new rows may result.
    db_.insert(a, InsertMode::InsertOrIgnore);
  }
}

}  // namespace kx
