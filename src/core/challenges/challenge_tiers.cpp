/*
 * Reads and writes a challenge's tier list and works out the points a result earns from it. The
 * strict parser throws at the first bad element; a tolerant wrapper turns that failure into an
 * empty list and a flag. Scoring looks at all tiers, so their stored order does not affect the
 * points.
 */
#include "core/challenges/challenge_tiers.h"

#include <algorithm>

#include "core/challenges/json_fields.h"
#include "core/db/tables/club_challenges.h"
#include "core/util/text.h"

namespace kx {

ScoreTier ScoreTier::fromMap(const Json& map) {
  json_fields::object(map, "score tier");
  ScoreTier t;
  t.value = json_fields::number(map, "value").value_or(0.0);
  // Reads 10.9 as 10, where integer() would throw.
  t.points = json_fields::truncatedInt(map, "points").value_or(0);
  t.label = json_fields::text(map, "label");
  return t;
}

Json ScoreTier::toMap() const {
  Json j = Json::object();
  j["value"] = value;
  j["points"] = points;
  if (label && !label->isEmpty()) j["label"] = label->toStdString();
  return j;
}

std::vector<ScoreTier> parseScoreTiers(const std::optional<QString>& text) {
  std::vector<ScoreTier> out;
  // Blank text has to return before the parser, which would refuse it as no JSON.
  if (!text || trimText(*text).isEmpty()) return out;
  const Json decoded = json_fields::parse(*text);
  if (!decoded.is_array()) {
    throw TypeError(
        QStringLiteral("type '%1' is not a subtype of type 'List'").arg(QString::fromUtf8(decoded.type_name())));
  }
  out.reserve(decoded.size());
  for (const auto& element : decoded) out.push_back(ScoreTier::fromMap(element));
  return out;
}

std::vector<ScoreTier> storedScoreTiers(const std::optional<QString>& text, bool* malformed) {
  // Cleared first, so a variable reused from an earlier call does not keep its old value.
  if (malformed) *malformed = false;
  try {
    return parseScoreTiers(text);
  } catch (const std::exception&) {
    if (malformed) *malformed = true;
    return {};
  }
}

std::optional<QString> encodeScoreTiers(const std::vector<ScoreTier>& tiers) {
  if (tiers.empty()) return std::nullopt;
  Json array = Json::array();
  for (const auto& t : tiers) array.push_back(t.toMap());
  return jsonToCompactString(array);
}

int64_t tierPoints(int64_t scoringMode, const std::vector<ScoreTier>& tiers, double value) {
  const bool lower = db::isLowerBetter(scoringMode);
  int64_t best = 0;
  for (const auto& t : tiers) {
    // The limit itself counts. With tiers 10 for 5 points and 20 for 8, a value of 15 earns 5 when
    // higher is better, and 8 when lower is better.
    const bool reached = lower ? value <= t.value : value >= t.value;
    if (reached) best = std::max(best, t.points);
  }
  return best;
}

}  // namespace kx
