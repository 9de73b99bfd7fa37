#pragma once
// The helper roster's pure rules: task kinds and their labels, how a slot is
// titled, dated and timed, its status and the coverage figures, the time
// conflict test, the shift times a form gives and the notices to helpers.
#include <QDate>
#include <QHash>
#include <QString>
#include <QTime>
#include <optional>
#include <utility>
#include <vector>

#include "core/db/tables/helper_slot_signups.h"
#include "core/db/tables/helper_slots.h"
#include "l10n/app_localizations.h"

namespace kx::helpers {

// Any other task; every code outside 0..13 is shown as this one.
inline constexpr int64_t kOtherTask = 99;
// The kinds a form offers, in order: 0..13, then 99.
std::vector<int64_t> helperTaskKinds();
QString helperTaskLabel(const AppLocalizations& l, int64_t kind);
// A Material icon code point.
char32_t helperTaskIcon(int64_t kind);

// The trimmed title, or the task label when that leaves nothing.
QString helperSlotTitle(const AppLocalizations& l, const db::HelperSlot& slot);
// The local calendar day of the slot's start.
QDate helperSlotDay(const db::HelperSlot& slot);
// "08:30": the local time of day, 24-hour clock in every language.
QString helperTimeOf(const Timestamp& t);
// "1 Std 30 Min"; empty below one whole minute (also when the end lies first).
QString helperDurationLabel(const AppLocalizations& l, const Timestamp& start, const Timestamp& end);

// The start and end of a shift picked as a day and two times of day. An end
// before the start falls on the next day (23:00–01:00 is a night shift); an
// equal end stays as entered.
std::pair<Timestamp, Timestamp> shiftTimes(QDate day, QTime from, QTime to);

enum class SlotStatus { uncapped, empty, partial, full };
// The capacity when it counts (1 or more).
std::optional<int64_t> countedCapacity(const db::HelperSlot& slot);
SlotStatus slotStatus(const db::HelperSlot& slot, int count);

// Sign-ups by slot id, each list in stream order.
using SignupsBySlot = QHash<QString, std::vector<const db::HelperSlotSignup*>>;
SignupsBySlot signupsBySlot(const std::vector<db::HelperSlotSignup>& signups);
int countOf(const SignupsBySlot& bySlot, const QString& slotId);

// The banner over all shifts of a tournament.
struct TournamentCoverage {
  bool shown = false;  // some slot has a capacity
  int openSlots = 0;
  int missingSpots = 0;
};
TournamentCoverage tournamentCoverage(const std::vector<db::HelperSlot>& shifts, const SignupsBySlot& bySlot);
QString coverageText(const AppLocalizations& l, const TournamentCoverage& c);

struct GroupCoverage {
  int filled = 0;
  int total = 0;
};
GroupCoverage groupCoverage(const std::vector<const db::HelperSlot*>& shifts, const SignupsBySlot& bySlot);
QString groupSummary(const AppLocalizations& l, const std::vector<const db::HelperSlot*>& shifts,
                     const SignupsBySlot& bySlot);

// Strictly overlapping: shifts that only touch do not clash.
bool shiftsOverlap(const db::HelperSlot& a, const db::HelperSlot& b);
// The first slot, in the given (start) order, that the player already holds
// and that clashes with `entering`; never `entering` itself.
std::optional<db::HelperSlot> findConflict(const QString& playerId, const std::vector<db::HelperSlotSignup>& signups,
                                           const std::vector<db::HelperSlot>& shifts, const db::HelperSlot& entering);
QString conflictText(const AppLocalizations& l, const db::HelperSlot& conflict);

// One notice per assigned helper: players in the order of their first
// counted sign-up, their shifts in start order; sign-ups of shifts that are
// gone are left out.
struct HelperNotice {
  QString playerId;
  QString body;
};
std::vector<HelperNotice> assignmentNotices(const AppLocalizations& l, const std::vector<db::HelperSlot>& shifts,
                                            const std::vector<db::HelperSlotSignup>& signups);

// The notice to a helper an organiser took off a shift.
QString removalNotice(const AppLocalizations& l, const db::HelperSlot& shift);

// "?" for no name, one letter for one word, else the first letters of the first two.
QString helperInitials(const QString& name);

}  // namespace kx::helpers
