#pragma once
// Time limit, ends after the time limit and points to win of one round, with
// the per-round overrides stored as JSON text in the tournament's round_params.
#include <QString>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "core/util/json.h"

namespace kx {

// The tournament fields the round settings are resolved from.
struct RoundSettingsSource {
  std::optional<int64_t> roundTimeLimit;
  std::optional<int64_t> endsAfterTimeLimit;
  std::optional<int64_t> pointsToWin;
  std::optional<QString> roundParams;
};

struct RoundParams {
  std::optional<int64_t> timeLimit;  // minutes; none means no time limit
  int64_t endsAfterTimeLimit = 2;
  int64_t pointsToWin = 13;

  bool operator==(const RoundParams&) const = default;

  // Round number -> override, in the order of the JSON object.
  using Overrides = std::vector<std::pair<int64_t, RoundParams>>;

  static RoundParams defaultsOf(const RoundSettingsSource& tournament);
  static Overrides parseOverrides(const std::optional<QString>& text, const RoundParams& defaults);
  static RoundParams resolve(const RoundSettingsSource& tournament, int64_t round);
  // The new overrides text (none when no override remains); the caller stores it.
  static std::optional<QString> upsertOverride(const RoundSettingsSource& tournament, int64_t round,
                                               const RoundParams& value);
  static std::optional<int64_t> _asInt(const Json& value);
  static Json _encodeEntry(const RoundParams& value);
};

}  // namespace kx
