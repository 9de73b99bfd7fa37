#pragma once
// The dates of a club event: its first date repeated weekly or monthly.
// Works on local wall-clock time: every date keeps the first date's clock
// time, also across changes of daylight-saving time.
#include <optional>
#include <vector>

#include "core/util/timestamp.h"

namespace kx::events {

struct OccurrenceDates {
  Timestamp start;
  Timestamp end;
};

// A series never has more dates than this.
inline constexpr int kMaxOccurrences = 200;

// Kind 1 weekly, 2 monthly, anything else a single date. An interval below 1
// counts as 1; weekdays (1 Monday .. 7 Sunday) are read for weekly series
// only; of `until` only its local calendar day counts, and that day is
// included. Ascending by start.
std::vector<OccurrenceDates> expandOccurrences(const Timestamp& firstStart, const Timestamp& firstEnd, int64_t kind,
                                               int64_t interval, const std::vector<int>& weekdays,
                                               const std::optional<Timestamp>& until);

// 00:00 local time of t's local calendar day (the day key of the event screens).
Timestamp dateOnly(const Timestamp& t);

}  // namespace kx::events
