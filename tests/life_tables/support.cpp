/*
 * Lets tests treat the club life and club challenge tables alike, without naming their record
 * types. Each table gets an entry of functions that turn JSON into its record type and pass that
 * to or from the database. fullRow and bareRow make up matching JSON from the column definitions,
 * so a row they build can go straight into an entry's insertJson.
 */
#include "support.h"

#include "core/db/tables/club_challenge_artifacts.h"
#include "core/db/tables/club_challenge_attempts.h"
#include "core/db/tables/club_challenge_awards.h"
#include "core/db/tables/club_challenge_duels.h"
#include "core/db/tables/club_challenge_images.h"
#include "core/db/tables/club_challenge_legends.h"
#include "core/db/tables/club_challenge_reactions.h"
#include "core/db/tables/club_challenge_scores.h"
#include "core/db/tables/club_challenge_season_awards.h"
#include "core/db/tables/club_challenge_seasons.h"
#include "core/db/tables/club_challenge_team_achievements.h"
#include "core/db/tables/club_challenge_templates.h"
#include "core/db/tables/club_challenge_trophies.h"
#include "core/db/tables/club_challenges.h"
#include "core/db/tables/club_event_occurrences.h"
#include "core/db/tables/club_event_signups.h"
#include "core/db/tables/club_event_templates.h"
#include "core/db/tables/club_events.h"
#include "core/db/tables/event_polls.h"
#include "core/db/tables/helper_slot_signups.h"
#include "core/db/tables/helper_slots.h"
#include "core/db/tables/messages.h"

namespace kx::test {

namespace {
// The lambdas capture nothing, as R is fixed when the template is instantiated. info keeps the
// address of R::table(), which must therefore refer to an object that lasts.
template <class R>
LifeTable entry() {
  LifeTable t;
  t.info = &R::table();
  t.jsonRoundTrip = [](const Json& j) { return R::fromJson(j).toJson(); };
  t.insertJson = [](db::AppDatabase& db, const Json& j) { db.insertRow(R::fromJson(j)); };
  t.readJson = [](db::AppDatabase& db, const QString& id) -> std::optional<Json> {
    const auto r = db.byId<R>(id);
    if (!r) return std::nullopt;
    return r->toJson();
  };
  return t;
}
}  // namespace

// Built on the first call and kept for the whole run, so callers may hold pointers to its entries,
// as Fixture::add does.
const std::vector<LifeTable>& lifeTables() {
  using namespace kx::db;
  static const std::vector<LifeTable> all = {
      entry<Message>(),
      entry<HelperSlot>(),
      entry<HelperSlotSignup>(),
      entry<ClubEvent>(),
      entry<ClubEventOccurrence>(),
      entry<ClubEventSignup>(),
      entry<ClubEventTemplate>(),
      entry<EventPoll>(),
      entry<EventPollOption>(),
      entry<EventPollVote>(),
      entry<ClubChallengeSeason>(),
      entry<ClubChallenge>(),
      entry<ClubChallengeImage>(),
      entry<ClubChallengeAward>(),
      entry<ClubChallengeScore>(),
      entry<ClubChallengeTrophy>(),
      entry<ClubChallengeAttempt>(),
      entry<ClubChallengeTemplate>(),
      entry<ClubChallengeArtifact>(),
      entry<ClubChallengeLegend>(),
      entry<ClubChallengeTeamAchievement>(),
      entry<ClubChallengeSeasonAward>(),
      entry<ClubChallengeDuel>(),
      entry<ClubChallengeReaction>(),
  };
  return all;
}

namespace {
// The column position i and the salt keep values apart: an integer column at position 2 with salt
// 1 gets 7 + 2 + 100 = 109. Booleans ignore the salt.
Json valueFor(const db::ColumnInfo& c, const QString& id, int i, int salt) {
  using db::ColKind;
  if (c.sqlName == "id") return id.toStdString();
  if (c.sqlName == "organization_id") return db::AppDatabase::kDefaultOrganizationId.toStdString();
  switch (c.kind) {
    case ColKind::Text:
      return QStringLiteral("%1-%2-%3").arg(c.fieldName).arg(salt).arg(QStringLiteral("äß✓")).toStdString();
    case ColKind::Integer: return int64_t(7 + i + 100 * salt);
    case ColKind::Real: return 2.5 + i + 100 * salt;
    case ColKind::Boolean: return (i % 2) == 0;
    // Position 3 ignores the salt too: -86400001 is one millisecond before the start of 31
    // December 1969 UTC.
    case ColKind::Timestamp:
      // A moment before 1970 for one column: millisecond rounding goes down.
      return i == 3 ? int64_t(-86400001) : int64_t(1741370709120 + 1000 * i + 100000 * salt);
  }
  return nullptr;
}
}  // namespace

Json fullRow(const db::TableInfo& t, const QString& id, int salt) {
  Json j = Json::object();
  for (size_t i = 0; i < t.columns.size(); ++i)
    j[t.columns[i].fieldName.toStdString()] = valueFor(t.columns[i], id, int(i), salt);
  return j;
}

// Nullable fields stay present with an explicit null; the others keep the values of fullRow for
// the same id and salt.
Json bareRow(const db::TableInfo& t, const QString& id, int salt) {
  Json j = fullRow(t, id, salt);
  for (const auto& c : t.columns)
    if (c.nullable) j[c.fieldName.toStdString()] = nullptr;
  return j;
}

}  // namespace kx::test
