/*
 * Makes one pass over a player's score rows, gathering distinct challenges, distinct wins, a few
 * flags and the time range, then tests each rule against those totals. The keys are appended after
 * the loop, so the order of the rows does not affect the result.
 */
#include "core/challenges/artifact_rules.h"

#include <QSet>

#include "core/db/tables/club_challenges.h"

namespace kx {
namespace {

constexpr int64_t kMicrosPerDay = int64_t(86400) * 1000000;

// A missing type matches nothing. The names are read as UTF-8 because "Präzision" holds a
// non-ASCII letter.
bool typeIn(const std::optional<QString>& type, std::initializer_list<const char*> names) {
  if (!type) return false;
  for (const char* n : names)
    if (*type == QString::fromUtf8(n)) return true;
  return false;
}

}  // namespace

// Expects the earlier time first; 6 days and 23 hours give 6, which misses the seven-day rule.
int64_t spanDays(const Timestamp& earliest, const Timestamp& latest) {
  return (latest.micros() - earliest.micros()) / kMicrosPerDay;
}

QStringList evaluateArtifacts(const std::vector<ArtifactResultEntry>& entries) {
  QStringList keys;
  if (entries.empty()) return keys;
  // Sets count a challenge once, however many rows it has.
  QSet<QString> wins, challenges;
  Timestamp earliest = entries.front().recordedAt, latest = earliest;
  bool precisionWin = false, placing = false, team = false;
  for (const auto& e : entries) {
    challenges.insert(e.challengeId);
    if (e.isFirst) {
      wins.insert(e.challengeId);
      if (typeIn(e.catalogType, {"Präzision", "Technik", "Konstanz"}) || db::isLowerBetter(e.scoringMode))
        precisionWin = true;
    }
    if (typeIn(e.catalogType, {"Distanz", "Weite", "Konstanz"})) placing = true;
    if (typeIn(e.catalogType, {"Team"})) team = true;
    if (e.recordedAt.isBefore(earliest)) earliest = e.recordedAt;
    if (e.recordedAt.isAfter(latest)) latest = e.recordedAt;
  }
  const int64_t span = spanDays(earliest, latest);
  // Thresholds add up: leading four challenges earns the keys for one, two and four wins together.
  if (!wins.isEmpty()) keys << QStringLiteral("flamme_des_tireurs");
  if (precisionWin) keys << QStringLiteral("auge_des_tireurs");
  if (placing || challenges.size() >= 3) keys << QStringLiteral("kompass_des_legers");
  if (span >= 7) keys << QStringLiteral("sanduhr_der_ausdauer");
  if (team) keys << QStringLiteral("schild_des_teamgeists");
  if (span >= 30) keys << QStringLiteral("stern_der_provence");
  if (wins.size() >= 2) keys << QStringLiteral("krone_von_marseille");
  if (wins.size() >= 4) keys << QStringLiteral("kelch_der_champions");
  if (wins.size() >= 6) keys << QStringLiteral("die_goldene_sau");
  return keys;
}

}  // namespace kx
