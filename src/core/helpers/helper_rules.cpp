/*
 * Holds the roster's rules as free functions without stored state: labels, times, coverage,
 * clashes and notices. Sign-ups are first grouped by shift id, and the status and coverage figures
 * are then computed from those counts together with the counted capacity. The groupings hold
 * pointers to the caller's sign-ups and shifts, so those vectors must stay alive and unchanged
 * while a grouping is in use. Notices go through StoredLines instead of finished text, unlike the
 * labels shown on screen.
 */
#include "core/helpers/helper_rules.h"

#include <QRegularExpression>
#include <QSet>
#include <algorithm>

#include "core/design/glyphs.h"
#include "l10n/date_format.h"
#include "l10n/stored_text.h"
#include "l10n/texts/helpers_texts.h"

namespace kx::helpers {

namespace tx = texts::helpers;

namespace {

// The task kind is the index, so the order is part of the stored data's meaning. A new kind needs
// an entry here and in the icon table, and a higher bound in named() and helperTaskKinds().
const Text* const kKindLabels[] = {&tx::kind0,  &tx::kind1,  &tx::kind2,  &tx::kind3, &tx::kind4,
                                   &tx::kind5,  &tx::kind6,  &tx::kind7,  &tx::kind8, &tx::kind9,
                                   &tx::kind10, &tx::kind11, &tx::kind12, &tx::kind13};
constexpr char32_t kKindIcons[] = {
    glyphs::construction, glyphs::ruler,        glyphs::personCheck, glyphs::restaurant,     glyphs::cake,
    glyphs::localBar,     glyphs::outdoorGrill, glyphs::gavel,       glyphs::scoreboard,     glyphs::localParking,
    glyphs::camera,       glyphs::trophy,       glyphs::cleaning,    glyphs::medicalServices};
constexpr char32_t kOtherIcon = glyphs::more;

// Guards the lookups in both tables: 13 is the last valid index, and 14, 99 or -1 fall back to the
// "other" label and icon.
bool named(int64_t kind) { return kind >= 0 && kind <= 13; }

Timestamp localAt(QDate day, QTime time) {
  return Timestamp::fromFields({day.year(), day.month(), day.day(), time.hour(), time.minute(), 0, 0, 0}, false);
}

}  // namespace

std::vector<int64_t> helperTaskKinds() {
  std::vector<int64_t> out;
  for (int64_t k = 0; k <= 13; ++k) out.push_back(k);
  out.push_back(kOtherTask);
  return out;
}

QString helperTaskLabel(const AppLocalizations& l, int64_t kind) {
  return l(named(kind) ? *kKindLabels[kind] : tx::kindOther);
}

char32_t helperTaskIcon(int64_t kind) { return named(kind) ? kKindIcons[kind] : kOtherIcon; }

QString helperSlotTitle(const AppLocalizations& l, const db::HelperSlot& slot) {
  const QString t = slot.title.value_or(QString()).trimmed();
  return t.isEmpty() ? helperTaskLabel(l, slot.taskKind) : t;
}

// Converts to local time before taking the date: a start at 23:30 UTC belongs to the next day in a
// zone one hour ahead.
QDate helperSlotDay(const db::HelperSlot& slot) {
  const auto f = slot.startAt.toLocal().fields();
  return QDate(int(f.year), f.month, f.day);
}

QString helperTimeOf(const Timestamp& t) {
  const auto f = t.toLocal().fields();
  return QStringLiteral("%1:%2").arg(f.hour, 2, 10, QLatin1Char('0')).arg(f.minute, 2, 10, QLatin1Char('0'));
}

QString helperDurationLabel(const AppLocalizations& l, const Timestamp& start, const Timestamp& end) {
  // Whole minutes only, the rest is cut off: 5,400,000,000 microseconds are 90 minutes, shown as 1
  // hour and 30 minutes.
  const int64_t minutes = (end.micros() - start.micros()) / 60'000'000;
  if (minutes < 1) return {};
  const int64_t hours = minutes / 60, rest = minutes % 60;
  if (hours == 0) return l(tx::lengthMinutes).arg(rest);
  if (rest == 0) return l(tx::lengthHours).arg(hours);
  return l(tx::lengthHoursMinutes).arg(hours).arg(rest);
}

std::pair<Timestamp, Timestamp> shiftTimes(QDate day, QTime from, QTime to) {
  const Timestamp start = localAt(day, from);
  // Seconds are cut before comparing because localAt() drops them too. Otherwise 10:00:30 to
  // 10:00:10 would count as a night shift and last 24 hours.
  const QTime f(from.hour(), from.minute()), t(to.hour(), to.minute());
  return {start, localAt(t < f ? day.addDays(1) : day, to)};
}

std::optional<int64_t> countedCapacity(const db::HelperSlot& slot) {
  if (slot.capacity && *slot.capacity >= 1) return slot.capacity;
  return std::nullopt;
}

// The uncapped case comes first, so a shift without a counted capacity is never reported as empty.
// More sign-ups than places still mean full: 3 of 2 is full.
SlotStatus slotStatus(const db::HelperSlot& slot, int count) {
  const auto cap = countedCapacity(slot);
  if (!cap) return SlotStatus::uncapped;
  if (count == 0) return SlotStatus::empty;
  return count < *cap ? SlotStatus::partial : SlotStatus::full;
}

// The lists point into `signups`, which must outlive the result. Two sign-ups of one player for
// the same shift count twice.
SignupsBySlot signupsBySlot(const std::vector<db::HelperSlotSignup>& signups) {
  SignupsBySlot out;
  for (const auto& s : signups) out[s.slotId].push_back(&s);
  return out;
}

int countOf(const SignupsBySlot& bySlot, const QString& slotId) {
  const auto it = bySlot.constFind(slotId);
  return it == bySlot.cend() ? 0 : int(it->size());
}

TournamentCoverage tournamentCoverage(const std::vector<db::HelperSlot>& shifts, const SignupsBySlot& bySlot) {
  TournamentCoverage c;
  for (const auto& s : shifts) {
    const auto cap = countedCapacity(s);
    if (!cap) continue;
    c.shown = true;
    const int n = countOf(bySlot, s.id);
    // Only shortages are added up, so an overbooked shift does not make up for another. Capacities
    // 4 and 2 with 1 and 3 sign-ups give one open slot and three missing spots.
    if (n < *cap) {
      ++c.openSlots;
      c.missingSpots += int(*cap - n);
    }
  }
  return c;
}

QString coverageText(const AppLocalizations& l, const TournamentCoverage& c) {
  // Zero open slots also result when no shift has a capacity; `shown` tells the two cases apart.
  if (c.openSlots == 0) return l(tx::allCovered);
  return l.plural(c.openSlots, tx::bannerTasksOne, tx::bannerTasks).arg(c.openSlots) + QStringLiteral(" · ") +
         l.plural(c.missingSpots, tx::spotsOpenOne, tx::spotsOpen).arg(c.missingSpots);
}

GroupCoverage groupCoverage(const std::vector<const db::HelperSlot*>& shifts, const SignupsBySlot& bySlot) {
  GroupCoverage g;
  for (const auto* s : shifts) {
    const auto cap = countedCapacity(*s);
    if (!cap) continue;
    // Capped per shift so that extra helpers do not hide a gap elsewhere: 3 of 2 and 1 of 4 give 3
    // of 6, not 4 of 6.
    g.filled += int(std::min<int64_t>(countOf(bySlot, s->id), *cap));
    g.total += int(*cap);
  }
  return g;
}

QString groupSummary(const AppLocalizations& l, const std::vector<const db::HelperSlot*>& shifts,
                     const SignupsBySlot& bySlot) {
  const auto g = groupCoverage(shifts, bySlot);
  const int n = int(shifts.size());
  const QString tasks = l.plural(n, tx::groupTaskOne, tx::groupTasks).arg(n);
  if (g.total < 1) return tasks;
  return tasks + QStringLiteral(" · ") + l(tx::spotsFilled).arg(g.filled).arg(g.total);
}

bool shiftsOverlap(const db::HelperSlot& a, const db::HelperSlot& b) {
  // Both comparisons are strict: 10:00–12:00 and 12:00–14:00 do not clash, as 12:00 is not before
  // 12:00.
  return a.startAt.isBefore(b.endAt) && b.startAt.isBefore(a.endAt);
}

std::optional<db::HelperSlot> findConflict(const QString& playerId, const std::vector<db::HelperSlotSignup>& signups,
                                           const std::vector<db::HelperSlot>& shifts, const db::HelperSlot& entering) {
  // Collects the player's shift ids once, so the sign-ups need not be searched again for each
  // shift.
  QSet<QString> held;
  for (const auto& s : signups)
    if (s.playerId == playerId) held.insert(s.slotId);
  for (const auto& s : shifts) {
    if (s.id == entering.id || !held.contains(s.id)) continue;
    if (shiftsOverlap(entering, s)) return s;
  }
  return std::nullopt;
}

QString conflictText(const AppLocalizations& l, const db::HelperSlot& conflict) {
  // Both values go into one arg() call, so a title that itself contains "%2" is not taken for a
  // placeholder.
  return l(tx::conflictText)
      .arg(helperSlotTitle(l, conflict),
           helperTimeOf(conflict.startAt) + QStringLiteral("–") + helperTimeOf(conflict.endAt));
}

namespace {

// "• Kasse — Sa., 4. Juli, 10:00–12:00, Eingang" on a new line: the task's
// name and the day in the reader's words, the title and place as written.
void addShiftLine(StoredLines& lines, const db::HelperSlot& s) {
  lines.plain(QStringLiteral("\n• "));
  const QString title = s.title.value_or(QString()).trimmed();
  // helperSlotTitle() would fix the label in the language of whoever sends the notice, so the
  // label is added as a text entry instead.
  if (title.isEmpty()) lines.add(named(s.taskKind) ? *kKindLabels[s.taskKind] : tx::kindOther);
  else lines.plain(title);
  lines.addDated(tx::noticeShiftWhen, helperSlotDay(s), QStringLiteral("MMMEd"),
                 {helperTimeOf(s.startAt), helperTimeOf(s.endAt)});
  const QString place = s.location.value_or(QString()).trimmed();
  if (!place.isEmpty()) lines.plain(QStringLiteral(", ") + place);
}

}  // namespace

// The notices are stored as what they say, read in the reader's language:
// their own lines, a task's name and a shift's day; a title and a place as
// the board wrote them.
QString removalNotice(const AppLocalizations&, const db::HelperSlot& shift) {
  StoredLines lines;
  lines.add(tx::noticeRemovedLine);
  addShiftLine(lines, shift);
  return lines.stored();
}

std::vector<HelperNotice> assignmentNotices(const AppLocalizations&, const std::vector<db::HelperSlot>& shifts,
                                            const std::vector<db::HelperSlotSignup>& signups) {
  QHash<QString, const db::HelperSlot*> byId;
  for (const auto& s : shifts) byId.insert(s.id, &s);
  // QHash has no dependable iteration order, so the order of the players is kept separately.
  QStringList order;
  QHash<QString, std::vector<const db::HelperSlot*>> held;
  for (const auto& s : signups) {
    const auto* slot = byId.value(s.slotId);
    if (!slot) continue;
    // Must run before the next line, which creates the player's entry; the other way round nobody
    // would get into `order`.
    if (!held.contains(s.playerId)) order << s.playerId;
    held[s.playerId].push_back(slot);
  }
  std::vector<HelperNotice> out;
  for (const QString& player : order) {
    auto list = held.value(player);
    // Stable, so shifts with the same start stay in sign-up order.
    std::stable_sort(list.begin(), list.end(),
                     [](const db::HelperSlot* a, const db::HelperSlot* b) { return a->startAt.isBefore(b->startAt); });
    StoredLines lines;
    lines.add(tx::noticeFirstLine);
    for (const auto* s : list) addShiftLine(lines, *s);
    out.push_back({player, lines.stored()});
  }
  return out;
}

QString helperInitials(const QString& name) {
  static const QRegularExpression ws(QStringLiteral("\\s+"));
  const QStringList parts = name.trimmed().split(ws, Qt::SkipEmptyParts);
  if (parts.isEmpty()) return QStringLiteral("?");
  if (parts.size() == 1) return parts[0].left(1).toUpper();
  return parts[0].left(1).toUpper() + parts[1].left(1).toUpper();
}

}  // namespace kx::helpers
