/*
 * Calculations over lists the caller has already loaded; only localToday reads the clock itself.
 * For the calendar, countsByOccurrence and eventsById build the lookups that visibleOccurrences
 * filters with, and its day index and groupByWeek both derive their keys from localDay. For a
 * single date, dateFigures splits the sign-ups by answer and uses inAudience to find who has yet
 * to reply. Several results hold pointers into the input vectors, so those vectors must outlive
 * the results and stay unmodified.
 */
#include "core/events/event_rules.h"

#include <algorithm>

#include "core/util/clock.h"

namespace kx::events {

namespace {
Timestamp atLocal(const QDate& d, const QTime& t) {
  return Timestamp::fromFields({d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second(), 0, 0}, false);
}
}  // namespace

QHash<QString, ResponseCounts> countsByOccurrence(const std::vector<db::ClubEventSignup>& signups) {
  QHash<QString, ResponseCounts> out;
  for (const auto& s : signups) {
    auto& c = out[s.occurrenceId];
    // Every answer but a decline takes a seat. An occurrence nobody answered gets no entry, so
    // readers need a zero fallback, as visibleOccurrences has.
    if (s.response != db::ClubEventResponse::declined) ++c.signedUp;
    if (s.response == db::ClubEventResponse::going) ++c.yes;
    else if (s.response == db::ClubEventResponse::maybe) ++c.maybe;
    else if (s.response == db::ClubEventResponse::declined) ++c.no;
  }
  return out;
}

QStringList targetGroupIds(const std::optional<QString>& text) {
  QStringList out;
  for (const auto& piece : text.value_or(QString()).split(QLatin1Char(',')))
    if (const QString t = piece.trimmed(); !t.isEmpty()) out << t;
  return out;
}

bool hasOpenSeats(const db::ClubEvent* event, const ResponseCounts& counts) {
  if (!event || !event->capacity || *event->capacity <= 0) return true;
  // With 10 seats, 7 yes and 3 maybe make signedUp 10, and 10 < 10 fails: full.
  return counts.signedUp < *event->capacity;
}

QString placeOf(const db::ClubEventOccurrence& o, const db::ClubEvent* event) {
  if (o.location) return *o.location;
  return event ? event->location.value_or(QString()) : QString();
}

bool matchesFilter(const db::ClubEventOccurrence& o, const db::ClubEvent* event,
                   const std::optional<int64_t>& kindFilter, const QString& query) {
  // A date whose event is not found counts as kind 0.
  if (kindFilter && (event ? event->kind : 0) != *kindFilter) return false;
  const QString q = query.trimmed().toLower();
  if (q.isEmpty()) return true;
  // The fields form one text, so a query can span two of them: title "Cup" and description "Final"
  // match "cup final".
  const QString hay = QStringList{event ? event->title : QString(),
                                  event ? event->description.value_or(QString()) : QString(), placeOf(o, event)}
                          .join(QLatin1Char(' '))
                          .toLower();
  return hay.contains(q);
}

QHash<QString, const db::ClubEvent*> eventsById(const std::vector<db::ClubEvent>& events) {
  QHash<QString, const db::ClubEvent*> out;
  out.reserve(qsizetype(events.size()));
  // With a duplicate id the later event wins.
  for (const auto& e : events) out.insert(e.id, &e);
  return out;
}

VisibleDates visibleOccurrences(const VisibilityInput& in, const QHash<QString, const db::ClubEvent*>& byId) {
  VisibleDates out;
  static const ResponseCounts none;
  for (const auto& o : *in.occurrences) {
    if (o.status != db::ClubEventOccurrenceStatus::scheduled) continue;
    // Without a `mine` set this flag hides every date. The set holds event ids, so one entry
    // admits all dates of that event.
    if (in.mineOnly && !(in.mine && in.mine->contains(o.eventId))) continue;
    const db::ClubEvent* e = byId.value(o.eventId);
    if (in.openOnly) {
      const auto it = in.counts ? in.counts->constFind(o.id) : QHash<QString, ResponseCounts>::const_iterator();
      if (!hasOpenSeats(e, in.counts && it != in.counts->constEnd() ? *it : none)) continue;
    }
    if (!matchesFilter(o, e, in.kindFilter, in.query)) continue;
    out.ordered.push_back(&o);
  }
  // Sorting comes before the day index so that each day's list inherits the start order; dates
  // starting together keep their input order.
  std::stable_sort(out.ordered.begin(), out.ordered.end(),
                   [](const auto* a, const auto* b) { return a->startAt.isBefore(b->startAt); });
  for (const auto* o : out.ordered) out.byDay[localDay(o->startAt)].push_back(o);
  return out;
}

QDate localDay(const Timestamp& t) {
  // The conversion must come before reading the fields: at UTC+2, 23:30 UTC on the 1st belongs to
  // the 2nd.
  const auto f = t.toLocal().fields();
  return QDate(int(f.year), f.month, f.day);
}

QDate localToday() { return localDay(nowUtc()); }

QDate mondayOf(const QDate& d) { return d.addDays(1 - d.dayOfWeek()); }

int isoWeek(const QDate& d) {
  // The Thursday decides which year a week belongs to. Friday 1 January 2021 goes back to 31
  // December 2020, 365 days after that year's 1 January; 365 / 7 is 52, plus 1 gives week 53.
  const QDate thursday = d.addDays(4 - d.dayOfWeek());
  return int(QDate(thursday.year(), 1, 1).daysTo(thursday) / 7) + 1;
}

std::vector<QDate> monthGrid(const QDate& focused) {
  const QDate first(focused.year(), focused.month(), 1);
  const QDate start = mondayOf(first);
  std::vector<QDate> out;
  // Six rows fit every month: at most 6 leading days and 31 of its own make 37.
  for (int i = 0; i < 42; ++i) out.push_back(start.addDays(i));
  return out;
}

std::map<QDate, std::vector<const db::ClubEventOccurrence*>> groupByWeek(
    const std::vector<const db::ClubEventOccurrence*>& dates) {
  std::map<QDate, std::vector<const db::ClubEventOccurrence*>> out;
  for (const auto* o : dates) out[mondayOf(localDay(o->startAt))].push_back(o);
  return out;
}

// An end exactly at `at` already counts as over.
bool dateOver(const db::ClubEventOccurrence& o, const Timestamp& at) { return !o.endAt.isAfter(at); }

UndoBlock signupRestoreBlock(const db::ClubEventOccurrence* date, const DateThen& then, bool answeredAgain,
                             const Timestamp& at) {
  if (!date) return UndoBlock::dateGone;
  // Only a change since the step blocks: a date that was already cancelled then passes. The checks
  // run in order, so a date both cancelled and over since reports dateCancelled.
  if (date->status == db::ClubEventOccurrenceStatus::cancelled && !then.cancelled) return UndoBlock::dateCancelled;
  // A date that was over already (a list put right afterwards) takes its sign-up back.
  if (dateOver(*date, at) && !then.over) return UndoBlock::dateOver;
  if (answeredAgain) return UndoBlock::answeredAgain;
  return UndoBlock::none;
}

UndoBlock reopenBlock(const db::ClubEventOccurrence* date, const DateThen& then, const Timestamp& at) {
  if (!date) return UndoBlock::dateGone;
  if (date->status != db::ClubEventOccurrenceStatus::cancelled) return UndoBlock::dateBackOn;
  if (dateOver(*date, at) && !then.over) return UndoBlock::dateOver;
  return UndoBlock::none;
}

bool inAudience(const db::Player& p, const db::ClubEvent& event,
                const QHash<QString, const PlayerGroupWithMembers*>& groupsById) {
  if (p.deletedAt || !p.active || p.isGuest.value_or(false) || p.eventsOptOut.value_or(false)) return false;
  const QStringList targets = targetGroupIds(event.targetGroupIds);
  if (targets.isEmpty()) return true;
  for (const QString& t : targets) {
    const auto* g = groupsById.value(t);
    // A leader counts even when missing from the member ids. Unknown group ids are passed over, so
    // an event listing nothing else reaches nobody.
    if (g && (g->group.leaderPlayerId == p.id || g->memberIds.contains(p.id))) return true;
  }
  return false;
}

DateFigures dateFigures(const db::ClubEventOccurrence& o, const db::ClubEvent& event,
                        const std::vector<db::ClubEventSignup>& signups, const std::vector<db::Player>& players,
                        const std::vector<PlayerGroupWithMembers>& groups, const std::optional<QString>& playerId) {
  DateFigures f;
  QSet<QString> answered;
  for (const auto& s : signups) {
    if (s.occurrenceId != o.id) continue;
    ++f.signupCount;
    answered.insert(s.playerId);
    if (playerId && !f.own && s.playerId == *playerId) f.own = s;
    if (s.response == db::ClubEventResponse::going) f.yes.push_back(s);
    else if (s.response == db::ClubEventResponse::maybe) f.maybe.push_back(s);
    else if (s.response == db::ClubEventResponse::declined) f.declined.push_back(s);
  }
  // Seats go by first answer, so this order must stand before the split below. With capacity 2 and
  // three yes answers, the earliest two are confirmed and the third waits at position 1.
  std::stable_sort(f.yes.begin(), f.yes.end(),
                   [](const auto& a, const auto& b) { return a.createdAt.isBefore(b.createdAt); });
  const size_t cap = event.capacity ? size_t(std::max<int64_t>(0, *event.capacity)) : f.yes.size();
  for (size_t i = 0; i < f.yes.size(); ++i) {
    (i < cap || !event.capacity ? f.confirmed : f.waiting).push_back(f.yes[i]);
    f.guestTotal += f.yes[i].guests;
  }
  for (size_t i = 0; i < f.waiting.size(); ++i)
    if (playerId && f.waiting[i].playerId == *playerId) f.ownWaitingPosition = int(i) + 1;
  for (const auto* list : {&f.yes, &f.maybe}) {
    for (const auto& s : *list) {
      ++f.checkInBase;
      // A recorded absence also shows that check-in has begun, but only a true value counts as
      // present.
      if (s.attended) f.anyCheckIn = true;
      if (s.attended.value_or(false)) ++f.presentCount;
    }
  }
  QHash<QString, const PlayerGroupWithMembers*> byId;
  for (const auto& g : groups) byId.insert(g.group.id, &g);
  // Declining is an answer too, so those players are not pending.
  for (const auto& p : players)
    if (!answered.contains(p.id) && inAudience(p, event, byId)) f.pending.push_back(&p);
  return f;
}

std::vector<OptionTally> tallies(const std::vector<db::EventPollOption>& options,
                                 const std::vector<db::EventPollVote>& votes, const std::optional<QString>& playerId) {
  // Maps each option id to its position, so the result runs parallel to `options`; votes for an
  // unlisted option are dropped.
  QHash<QString, size_t> index;
  for (size_t i = 0; i < options.size(); ++i) index.insert(options[i].id, i);
  std::vector<OptionTally> out(options.size());
  for (const auto& v : votes) {
    const auto it = index.constFind(v.optionId);
    if (it == index.constEnd()) continue;
    auto& t = out[*it];
    if (v.vote == db::EventPollVoteValue::yes) ++t.yes;
    else if (v.vote == db::EventPollVoteValue::maybe) ++t.maybe;
    else if (v.vote == db::EventPollVoteValue::no) ++t.no;
    if (playerId && !t.own && v.playerId == *playerId) t.own = v.vote;
  }
  return out;
}

std::optional<size_t> frontRunner(const std::vector<OptionTally>& tallies) {
  std::optional<size_t> best;
  int bestScore = -1;
  for (size_t i = 0; i < tallies.size(); ++i) {
    if (tallies[i].yes == 0 && tallies[i].maybe == 0) continue;
    const int score = 2 * tallies[i].yes + tallies[i].maybe;
    // The strict comparison lets the earlier option win a tie: 2 yes and 1 maybe score 5, as do 1
    // yes and 3 maybe.
    if (score > bestScore) {
      bestScore = score;
      best = i;
    }
  }
  return best;
}

Timestamp suggestedOption(const Timestamp& now, const std::vector<Timestamp>& options) {
  // The extra hour makes up for the cut to the full hour: 10:40 leads to 11:40 tomorrow, cut to
  // 11:00, still over 24 hours ahead.
  Timestamp base = now.addSeconds(25 * 3600);
  if (!options.empty()) {
    base = *std::max_element(options.begin(), options.end(),
                             [](const Timestamp& a, const Timestamp& b) { return a.isBefore(b); });
    base = base.addSeconds(24 * 3600);
  }
  auto f = base.toLocal().fields();
  return Timestamp::fromFields({f.year, f.month, f.day, f.hour, 0, 0, 0, 0}, false);
}

QTime shiftedEnd(const QTime& oldFrom, const QTime& oldTo, const QTime& newFrom) {
  auto minutes = [](const QTime& t) { return t.hour() * 60 + t.minute(); };
  // Moving 18:00–20:00 to 19:30 gives 1200 + 90 = 1290 minutes, or 21:30. Moving it to 23:00 gives
  // 1500, held at 1439, or 23:59.
  const int end = std::clamp(minutes(oldTo) + (minutes(newFrom) - minutes(oldFrom)), 0, 1439);
  return QTime(end / 60, end % 60);
}

std::pair<Timestamp, Timestamp> combineDateTimes(const QDate& day, const QTime& from, const QTime& to) {
  const Timestamp start = atLocal(day, from);
  Timestamp end = atLocal(day, to);
  // Equal times must not match here, or 18:00–18:00 would last a whole day; the next check turns
  // it into 18:00–19:00.
  if (end.isBefore(start)) end = atLocal(day.addDays(1), to);
  if (!end.isAfter(start)) end = start.addSeconds(3600);
  return {start, end};
}

Timestamp defaultStart(const QDate& today) { return atLocal(today.addDays(1), QTime(18, 0)); }

std::optional<int64_t> parseWholeNumber(const QString& text) {
  bool ok = false;
  // Blank text, stray characters and values beyond 64 bits fail the conversion. A leading sign is
  // accepted, so "-5" gives -5.
  const qlonglong v = text.trimmed().toLongLong(&ok);
  if (!ok) return std::nullopt;
  return int64_t(v);
}

}  // namespace kx::events
