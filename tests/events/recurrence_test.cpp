// The dates of a series, checked as local wall-clock times under two zones.
#include <gtest/gtest.h>

#include "core/events/recurrence.h"
#include "events_fixture.h"

namespace kx {
namespace {

using events::expandOccurrences;
using test::dayOf;
using test::hm;
using test::localAt;

// One call of expandOccurrences and what it must return. kind 0 gives a single date, 1 a weekly
// and 2 a monthly series. Weekdays count from 1 for Monday, as in QDate::dayOfWeek(), and need not
// be sorted: {4, 2} yields Tuesday before Thursday. until bounds a series by its local day;
// without it a weekly or monthly series ends at 200 dates.
struct Case {
  const char* name;
  Timestamp start;
  Timestamp end;
  int64_t kind;
  int64_t interval;
  std::vector<int> weekdays;
  std::optional<Timestamp> until;
  std::vector<QDate> firstDays;  // the first dates expected, in order
  int count;                     // -1: not checked
};

TEST(Recurrence, CasesOfTheSeries) {
  // The counts follow from the calendar. Mondays and Fridays after Wednesday 3 September up to the
  // 30th are 5, 8, 12, 15, 19, 22, 26 and 29: eight dates. Every other week from 2 September uses
  // the weeks of 1, 15 and 29 September, and 2 October lies past the end, so five remain. Monthly
  // dates are clamped from the first date's day, not from the previous date: 31 January, 28
  // February, then 31 March again.
  const std::vector<Case> cases = {
      {"single date ignores interval, weekdays and end",
       localAt(2025, 9, 3, 18),
       localAt(2025, 9, 3, 20),
       0,
       3,
       {1, 5},
       localAt(2025, 12, 1),
       {QDate(2025, 9, 3)},
       1},
      {"an unknown kind is a single date",
       localAt(2025, 9, 3, 18),
       localAt(2025, 9, 3, 20),
       7,
       1,
       {},
       std::nullopt,
       {QDate(2025, 9, 3)},
       1},
      {"weekly from a Wednesday on Monday and Friday skips the Wednesday",
       localAt(2025, 9, 3, 18),
       localAt(2025, 9, 3, 20),
       1,
       1,
       {1, 5},
       localAt(2025, 9, 30),
       {QDate(2025, 9, 5), QDate(2025, 9, 8), QDate(2025, 9, 12)},
       8},
      {"weekly without weekdays repeats the first weekday",
       localAt(2025, 9, 3, 18),
       localAt(2025, 9, 3, 20),
       1,
       1,
       {},
       localAt(2025, 9, 24),
       {QDate(2025, 9, 3), QDate(2025, 9, 10), QDate(2025, 9, 17), QDate(2025, 9, 24)},
       4},
      {"every other week on Tuesday and Thursday",
       localAt(2025, 9, 2, 19),
       localAt(2025, 9, 2, 21),
       1,
       2,
       {4, 2},
       localAt(2025, 10, 1),
       {QDate(2025, 9, 2), QDate(2025, 9, 4), QDate(2025, 9, 16), QDate(2025, 9, 18), QDate(2025, 9, 30)},
       5},
      {"monthly on the 31st clamps to the month's end",
       localAt(2025, 1, 31, 18),
       localAt(2025, 1, 31, 20),
       2,
       1,
       {},
       localAt(2025, 5, 31),
       {QDate(2025, 1, 31), QDate(2025, 2, 28), QDate(2025, 3, 31), QDate(2025, 4, 30), QDate(2025, 5, 31)},
       5},
      {"monthly on the 31st in a leap year",
       localAt(2024, 1, 31, 18),
       localAt(2024, 1, 31, 20),
       2,
       1,
       {},
       localAt(2024, 3, 31),
       {QDate(2024, 1, 31), QDate(2024, 2, 29), QDate(2024, 3, 31)},
       3},
      {"monthly interval 0 counts as 1",
       localAt(2025, 3, 15, 10),
       localAt(2025, 3, 15, 11),
       2,
       0,
       {},
       localAt(2025, 5, 15),
       {QDate(2025, 3, 15), QDate(2025, 4, 15), QDate(2025, 5, 15)},
       3},
      {"monthly negative interval counts as 1",
       localAt(2025, 3, 15, 10),
       localAt(2025, 3, 15, 11),
       2,
       -4,
       {},
       localAt(2025, 5, 14),
       {QDate(2025, 3, 15), QDate(2025, 4, 15)},
       2},
      {"every other month across the year end",
       localAt(2025, 11, 30, 10),
       localAt(2025, 11, 30, 11),
       2,
       2,
       {},
       localAt(2026, 4, 1),
       {QDate(2025, 11, 30), QDate(2026, 1, 30), QDate(2026, 3, 30)},
       3},
      {"an end on a date's day includes it, whatever the time",
       localAt(2025, 9, 3, 18),
       localAt(2025, 9, 3, 20),
       1,
       1,
       {},
       localAt(2025, 9, 17, 0, 0),
       {QDate(2025, 9, 3), QDate(2025, 9, 10), QDate(2025, 9, 17)},
       3},
      {"an end before the first day gives nothing (weekly)",
       localAt(2025, 9, 3, 18),
       localAt(2025, 9, 3, 20),
       1,
       1,
       {},
       localAt(2025, 9, 2, 23, 59),
       {},
       0},
      {"an end before the first day gives nothing (monthly)",
       localAt(2025, 9, 3, 18),
       localAt(2025, 9, 3, 20),
       2,
       1,
       {},
       localAt(2025, 9, 1),
       {},
       0},
      {"weekly without end stops at 200",
       localAt(2025, 9, 3, 18),
       localAt(2025, 9, 3, 20),
       1,
       1,
       {},
       std::nullopt,
       {QDate(2025, 9, 3)},
       200},
      {"monthly without end stops at 200",
       localAt(2025, 9, 3, 18),
       localAt(2025, 9, 3, 20),
       2,
       1,
       {},
       std::nullopt,
       {QDate(2025, 9, 3)},
       200},
      {"every day of the week to 2100 stops at 200",
       localAt(2025, 9, 3, 18),
       localAt(2025, 9, 3, 20),
       1,
       1,
       {1, 2, 3, 4, 5, 6, 7},
       localAt(2100, 1, 1),
       {QDate(2025, 9, 3), QDate(2025, 9, 4)},
       200},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto dates = expandOccurrences(c.start, c.end, c.kind, c.interval, c.weekdays, c.until);
    if (c.count >= 0) {
      EXPECT_EQ(int(dates.size()), c.count);
    }
    // firstDays may be shorter than the series, as in the 200-date cases, so it is compared as a
    // prefix. The second bound keeps the loop inside dates when too few come back; the count check
    // has then already failed.
    for (size_t i = 0; i < c.firstDays.size() && i < dates.size(); ++i) {
      EXPECT_EQ(dayOf(dates[i].start), c.firstDays[i]) << i;
      // Starts are compared as local clock times and lengths as elapsed microseconds, so a series
      // that slips by an hour after a clock change fails here.
      EXPECT_EQ(hm(dates[i].start), hm(c.start)) << i;
      EXPECT_EQ(dates[i].end.micros() - dates[i].start.micros(), c.end.micros() - c.start.micros()) << i;
    }
    // Strictly rising starts rule out duplicates as well as a wrong order.
    for (size_t i = 1; i < dates.size(); ++i) EXPECT_TRUE(dates[i - 1].start.isBefore(dates[i].start)) << i;
  }
}

TEST(Recurrence, SingleAndWeeklyKeepTheFirstDateExactly) {
  const Timestamp start = localAt(2025, 9, 3, 18), end = localAt(2025, 9, 3, 20);
  const auto single = expandOccurrences(start, end, 0, 1, {}, std::nullopt);
  ASSERT_EQ(single.size(), 1u);
  EXPECT_EQ(single[0].start, start);
  EXPECT_EQ(single[0].end, end);
  const auto weekly = expandOccurrences(start, end, 1, 1, {}, localAt(2025, 9, 30));
  EXPECT_EQ(weekly.front().start, start);
  EXPECT_EQ(weekly.front().end, end);
  // An end equal to the start stays equal on every date.
  for (const auto& d : expandOccurrences(start, start, 1, 1, {}, localAt(2025, 10, 30))) EXPECT_EQ(d.start, d.end);
  // A first start with a fraction of a second makes its own day's candidate
  // earlier than itself: the series begins a week later.
  const auto frac = expandOccurrences(start.addMicros(500000), end, 1, 1, {}, localAt(2025, 9, 30));
  // The candidate for 3 September is built at 18:00:00, half a second before the start at
  // 18:00:00.5, so it is dropped and the 10th comes first.
  EXPECT_EQ(dayOf(frac.front().start), QDate(2025, 9, 10));
}

// Tuesdays 19:00 from 2 September to 16 December 2025 stay at 19:00 local time
// across the end of summer time.
TEST(Recurrence, WeeklySeriesKeepsItsClockTimeAcrossDaylightSaving) {
  // From 2 September to 16 December are 105 days, or 15 weeks, which makes 16 dates with both
  // ends. The end is given as midnight, yet the 19:00 date on that day still belongs to the
  // series.
  const auto dates =
      expandOccurrences(localAt(2025, 9, 2, 19), localAt(2025, 9, 2, 21), 1, 1, {2}, localAt(2025, 12, 16));
  ASSERT_EQ(dates.size(), 16u);
  EXPECT_EQ(dayOf(dates.back().start), QDate(2025, 12, 16));
  for (const auto& d : dates) {
    EXPECT_EQ(dayOf(d.start).dayOfWeek(), 2);
    EXPECT_EQ(hm(d.start), QStringLiteral("19:00"));
    EXPECT_EQ(hm(d.end), QStringLiteral("21:00"));
  }
  if (test::inBerlin()) {
    for (const auto& d : dates) {
      const auto utc = d.start.toUtc().fields();
      // Summer time in Berlin ends on 26 October 2025, between the Tuesdays 21 and 28 October.
      // 19:00 local is 17:00 UTC up to the 21st and 18:00 UTC from the 28th on.
      const bool summer = dayOf(d.start) <= QDate(2025, 10, 21);
      EXPECT_EQ(utc.hour, summer ? 17 : 18) << dayOf(d.start).toString(Qt::ISODate).toStdString();
    }
  }
}

TEST(Recurrence, DayKeyIsLocalMidnight) {
  // In Berlin this day has 25 hours. Taking 23 hours 30 minutes off the instant would land on
  // 01:00, so the key has to be built from the local calendar day.
  const Timestamp t = localAt(2025, 10, 26, 23, 30);
  const Timestamp key = events::dateOnly(t);
  EXPECT_EQ(dayOf(key), QDate(2025, 10, 26));
  EXPECT_EQ(hm(key), QStringLiteral("00:00"));
  // The same instant in UTC form must give the same key, so the day is taken after conversion to
  // local time.
  EXPECT_EQ(events::dateOnly(t.toUtc()), key);
}

}  // namespace
}  // namespace kx
