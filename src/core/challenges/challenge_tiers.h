#pragma once
// Score tiers of a club challenge: the results that earn fixed points, kept
// as compact JSON text in the challenge's score_tiers column.
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/util/json.h"

namespace kx {

struct ScoreTier {
  double value = 0;  // the result that reaches the tier
  int64_t points = 0;
  std::optional<QString> label;

  // "value" as a double, "points" with any fraction dropped, "label" as text;
  // missing or null members read as 0.0, 0 and no label.
  static ScoreTier fromMap(const Json& map);
  // Keys in the order value, points, label; an empty label is left out.
  Json toMap() const;
  bool operator==(const ScoreTier&) const = default;
};

// Stored order; empty for no text or blank text. Throws FormatError for text
// that is no JSON and TypeError for a value of the wrong kind.
std::vector<ScoreTier> parseScoreTiers(const std::optional<QString>& text);
// The same for stored text, which arrives by sync and may be malformed:
// unreadable text counts as no tiers, and `malformed` (when given) says so.
std::vector<ScoreTier> storedScoreTiers(const std::optional<QString>& text, bool* malformed = nullptr);
// Compact JSON; none for an empty list, which clears the column.
std::optional<QString> encodeScoreTiers(const std::vector<ScoreTier>& tiers);
// The best points of the tiers the value reaches (mode 1: at most the tier's
// value, otherwise at least), 0 when none is reached.
int64_t tierPoints(int64_t scoringMode, const std::vector<ScoreTier>& tiers, double value);

}  // namespace kx
