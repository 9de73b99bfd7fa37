#pragma once
// What the event screens work out from the watched lists on every build:
// response figures, open seats, search, the visible dates and their day index,
// calendar weeks and grids, a date's participants and waiting list, the
// members still to answer, a poll's front-runner and the form's time rules.
#include <QDate>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTime>
#include <map>
#include <optional>
#include <vector>

#include "core/db/tables/club_event_occurrences.h"
#include "core/db/tables/club_event_signups.h"
#include "core/db/tables/club_events.h"
#include "core/db/tables/event_polls.h"
#include "core/db/tables/players.h"
#include "core/repositories/player_groups_repository.h"
#include "core/util/timestamp.h"

namespace kx::events {

// ---- the events screen ----

struct ResponseCounts {
  int signedUp = 0;  // yes and maybe
  int yes = 0;
  int maybe = 0;
  int no = 0;
};
QHash<QString, ResponseCounts> countsByOccurrence(const std::vector<db::ClubEventSignup>& signups);

// The ids of `target_group_ids`, trimmed, empty parts dropped, in stored order.
QStringList targetGroupIds(const std::optional<QString>& text);

// A missing event, no capacity, a capacity of 0 or below, or fewer yes and
// maybe answers than seats.
bool hasOpenSeats(const db::ClubEvent* event, const ResponseCounts& counts);
// The date's own place when it has one (an empty one too), else the event's.
QString placeOf(const db::ClubEventOccurrence& o, const db::ClubEvent* event);
// Kind filter first, then the query (trimmed, any case) in title, description and place.
bool matchesFilter(const db::ClubEventOccurrence& o, const db::ClubEvent* event,
                   const std::optional<int64_t>& kindFilter, const QString& query);

struct VisibilityInput {
  const std::vector<db::ClubEvent>* events = nullptr;
  const std::vector<db::ClubEventOccurrence>* occurrences = nullptr;
  const QHash<QString, ResponseCounts>* counts = nullptr;
  bool mineOnly = false;  // the manage flag and the mine-only flag together
  const QSet<QString>* mine = nullptr;
  bool openOnly = false;
  std::optional<int64_t> kindFilter;
  QString query;
};
struct VisibleDates {
  std::vector<const db::ClubEventOccurrence*> ordered;                 // ascending by start
  std::map<QDate, std::vector<const db::ClubEventOccurrence*>> byDay;  // local start day
};
// Scheduled dates only; the events are looked up by id.
VisibleDates visibleOccurrences(const VisibilityInput& in, const QHash<QString, const db::ClubEvent*>& eventsById);
QHash<QString, const db::ClubEvent*> eventsById(const std::vector<db::ClubEvent>& events);

// The local calendar day of an instant.
QDate localDay(const Timestamp& t);
// The local calendar day now, by the process-wide clock.
QDate localToday();
// Monday of the day's week.
QDate mondayOf(const QDate& d);
// ISO 8601 week number.
int isoWeek(const QDate& d);
// The 42 days (six weeks from the Monday on or before the 1st) of a month grid.
std::vector<QDate> monthGrid(const QDate& focused);
// The list mode's week groups: Monday → the dates of that week in start order.
std::map<QDate, std::vector<const db::ClubEventOccurrence*>> groupByWeek(
    const std::vector<const db::ClubEventOccurrence*>& dates);

// ---- the event detail screen ----

// Not deleted, active, not a guest, not opted out, and in one of the listed
// groups that exist (or any player when the event lists none).
bool inAudience(const db::Player& p, const db::ClubEvent& event,
                const QHash<QString, const PlayerGroupWithMembers*>& groupsById);

struct DateFigures {
  std::optional<db::ClubEventSignup> own;
  std::vector<db::ClubEventSignup> yes;  // by first answer
  std::vector<db::ClubEventSignup> confirmed;
  std::vector<db::ClubEventSignup> waiting;
  std::vector<db::ClubEventSignup> maybe;
  std::vector<db::ClubEventSignup> declined;
  int64_t guestTotal = 0;
  std::optional<int> ownWaitingPosition;  // 1-based
  int presentCount = 0;
  int checkInBase = 0;
  bool anyCheckIn = false;
  std::vector<const db::Player*> pending;  // in player order
  int signupCount = 0;
};
DateFigures dateFigures(const db::ClubEventOccurrence& o, const db::ClubEvent& event,
                        const std::vector<db::ClubEventSignup>& signups, const std::vector<db::Player>& players,
                        const std::vector<PlayerGroupWithMembers>& groups, const std::optional<QString>& playerId);

// ---- undo at press time ----

// What keeps an undo of the event detail screen from acting: the state it
// would restore has moved on since the step it undoes.
enum class UndoBlock { none, dateGone, dateOver, dateCancelled, answeredAgain, dateBackOn };
// The date as it was when the step was taken.
struct DateThen {
  bool cancelled = false;
  bool over = false;
};
// Whether a date has ended at `at`.
bool dateOver(const db::ClubEventOccurrence& o, const Timestamp& at);
// `date` is the date as it is at `at`, null when it or its event is gone.
// A removed sign-up comes back only while the date is there, was not
// cancelled and did not end since, and the player has not answered again.
UndoBlock signupRestoreBlock(const db::ClubEventOccurrence* date, const DateThen& then, bool answeredAgain,
                             const Timestamp& at);
// A cancelled date opens again only while it is there, still cancelled, and
// did not end since it was cancelled.
UndoBlock reopenBlock(const db::ClubEventOccurrence* date, const DateThen& then, const Timestamp& at);

// ---- date polls ----

struct OptionTally {
  int yes = 0;
  int maybe = 0;
  int no = 0;
  std::optional<int64_t> own;
};
std::vector<OptionTally> tallies(const std::vector<db::EventPollOption>& options,
                                 const std::vector<db::EventPollVote>& votes, const std::optional<QString>& playerId);
// The first option with the highest 2 × yes + maybe among those with a yes or
// maybe; none when no option has one.
std::optional<size_t> frontRunner(const std::vector<OptionTally>& tallies);
// The next proposal: now + 25 h without proposals, else the latest + 24 h,
// cut to the full hour.
Timestamp suggestedOption(const Timestamp& now, const std::vector<Timestamp>& options);

// ---- the event form ----

// The new end when the start moves: the old duration carried, kept within the day.
QTime shiftedEnd(const QTime& oldFrom, const QTime& oldTo, const QTime& newFrom);
// The day joined with both times. An end before the start falls on the next
// day (20:00–01:00); an end equal to the start gives one hour.
std::pair<Timestamp, Timestamp> combineDateTimes(const QDate& day, const QTime& from, const QTime& to);
// 18:00 local on the day after `today`.
Timestamp defaultStart(const QDate& today);
// Digits only, else none.
std::optional<int64_t> parseWholeNumber(const QString& text);

}  // namespace kx::events
