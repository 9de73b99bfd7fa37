/*
 * Expands a first date and a repeat rule into a list of start and end times. expandOccurrences
 * walks calendar days, not instants, and joins each day with the first date's local clock time,
 * which is what holds the hour steady over daylight-saving changes. Both repeat kinds pass their
 * days through the same `keep` step, and end at the last day or at kMaxOccurrences.
 */
#include "core/events/recurrence.h"

#include <QDate>
#include <algorithm>

#include "core/db/tables/club_events.h"

namespace kx::events {

namespace {

QDate occurrenceDay(const Timestamp& t) {
  const auto f = t.toLocal().fields();
  return QDate(int(f.year), f.month, f.day);
}

Timestamp atClock(const QDate& day, const Timestamp::Fields& clock) {
  return Timestamp::fromFields({day.year(), day.month(), day.day(), clock.hour, clock.minute, clock.second, 0, 0},
                               false);
}

}  // namespace

Timestamp dateOnly(const Timestamp& t) {
  const QDate d = occurrenceDay(t);
  return Timestamp::fromFields({d.year(), d.month(), d.day(), 0, 0, 0, 0, 0}, false);
}

std::vector<OccurrenceDates> expandOccurrences(const Timestamp& firstStart, const Timestamp& firstEnd, int64_t kind,
                                               int64_t interval, const std::vector<int>& weekdays,
                                               const std::optional<Timestamp>& until) {
  const int64_t duration = firstEnd.micros() - firstStart.micros();
  std::vector<OccurrenceDates> out;
  if (kind != db::ClubEventRecurrence::weekly && kind != db::ClubEventRecurrence::monthly) {
    out.push_back({firstStart, firstEnd});
    return out;
  }
  const int64_t step = std::max<int64_t>(1, interval);
  const auto clock = firstStart.toLocal().fields();
  const QDate firstDay = occurrenceDay(firstStart);
  std::optional<QDate> lastDay;
  if (until) lastDay = occurrenceDay(*until);
  auto keep = [&](const QDate& day) {
    const Timestamp start = atClock(day, clock);
    // Weekly expansion begins on a Monday, so weekdays before the first date come up and are
    // dropped here.
    if (start.isBefore(firstStart)) return;
    out.push_back({start, start.addMicros(duration)});
  };

  if (kind == db::ClubEventRecurrence::monthly) {
    const int anchor = firstDay.day();
    for (int64_t k = 0; int(out.size()) < kMaxOccurrences; ++k) {
      // Counts from the first month each time, so a short month does not shift later dates: 31
      // January gives 28 February, then 31 March.
      const QDate month = QDate(firstDay.year(), firstDay.month(), 1).addMonths(int(step * k));
      const QDate day(month.year(), month.month(), std::min(anchor, month.daysInMonth()));
      if (lastDay && day > *lastDay) break;
      keep(day);
    }
    return out;
  }

  // Weekly: whole weeks from the Monday of the first date, weekdays within.
  std::vector<int> days;
  for (int d : weekdays)
    if (d >= 1 && d <= 7) days.push_back(d);
  std::sort(days.begin(), days.end());
  // Sorted, unique weekdays keep the output ascending and free of doubles.
  days.erase(std::unique(days.begin(), days.end()), days.end());
  if (days.empty()) days.push_back(firstDay.dayOfWeek());
  // The interval counts calendar weeks from this Monday. With a first date on Wednesday, weekdays
  // 1 and 5 and interval 2, the series begins that Friday and goes on with the Monday 12 days
  // after the first date.
  const QDate firstMonday = firstDay.addDays(1 - firstDay.dayOfWeek());
  for (int64_t w = 0; int(out.size()) < kMaxOccurrences; ++w) {
    const QDate monday = firstMonday.addDays(7 * step * w);
    if (lastDay && monday > *lastDay) break;
    for (int d : days) {
      const QDate day = monday.addDays(d - 1);
      if (lastDay && day > *lastDay) continue;
      keep(day);
      if (int(out.size()) >= kMaxOccurrences) break;
    }
  }
  return out;
}

}  // namespace kx::events
