/*
 * Turns a stored tournament row into editable values, applies the rules that tie those values
 * together and turns them back into the arguments of a save. The constructor fills the staged
 * values, replacing missing ones by defaults, and copies them as the baseline. The handlers change
 * only the staged side, and dirty() compares the two sides. updateMetaArgs() reads the staged
 * side, and markWritten() must follow a successful write so that the comparison starts afresh. The
 * tournament type is always taken from the stored row, since no handler changes it.
 */
#include "features/tournaments/tournament_edit_form.h"

#include <algorithm>
#include <cmath>

#include "core/turnier/lane_planning.h"
#include "core/turnier/system_table.h"
#include "core/tournament_config/entry_fee_format.h"

namespace kx {

namespace {

bool isMaxTeamsChip(int64_t n) { return n == 4 || n == 8 || n == 16 || n == 32 || n == 64 || n == 128; }

// Surrounding blanks are accepted, so " 11 " gives 11. Empty text, "11a" or a number too large for
// an int gives none, and the caller picks the default.
std::optional<int> integerOf(const QString& text) {
  bool ok = false;
  const int v = text.trimmed().toInt(&ok);
  return ok ? std::optional<int>(v) : std::nullopt;
}

QDate localDay(const Timestamp& t) { return t.toLocal().toQDateTime().date(); }

// Two missing dates are equal, a missing and a set one are not. Otherwise only the local day
// counts, so 00:00 and 18:00 on one day are the same.
bool sameDay(const std::optional<Timestamp>& a, const std::optional<Timestamp>& b) {
  if (!a || !b) return !a && !b;
  return localDay(*a) == localDay(*b);
}

std::optional<QString> trimmedOrNone(const QString& s) {
  const QString t = s.trimmed();
  return t.isEmpty() ? std::nullopt : std::optional<QString>(t);
}

Timestamp localAt(const QDate& day, int hour, int minute) {
  return Timestamp::fromQDateTime(QDateTime(day, QTime(hour, minute))).toLocal();
}

}  // namespace

TournamentEditForm::TournamentEditForm(const db::Tournament& t) : stored(t) {
  auto& v = cur;
  v.name = t.name;
  v.description = t.description.value_or(QString());
  v.entryFee = entryFeeInputFromCents(t.entryFee);
  // A stored maximum of 0 or less is treated as not set, so the rest of the form sees either a
  // positive number or none.
  v.maxTeams = t.maxTeams.value_or(0) > 0 ? t.maxTeams : std::nullopt;
  v.pointsToWin = QString::number(t.pointsToWin.value_or(13));
  v.startDate = t.startDate.toLocal();
  if (t.endDate) v.endDate = t.endDate->toLocal();
  v.status = t.status;
  v.isTest = t.isTest.value_or(false);
  v.pointsWin = t.pointsWin.value_or(1);
  v.tieBreak = t.tieBreak.value_or(0);
  v.finalRoundDrawPattern = t.finalRoundDrawPattern.value_or(0);
  v.chatAllowPlayerPosts = t.chatAllowPlayerPosts.value_or(false);
  v.resultEntryByPlayers = t.resultEntryByPlayers.value_or(false);
  v.bumpToTarget = t.bumpToTargetOnTimeLimit.value_or(true);
  v.autoDelete = t.autoDelete.value_or(false);
  v.assignLanesOnDraw = t.assignLanesOnDraw.value_or(false);
  v.keepGroupsTogether = t.keepGroupsTogether.value_or(false);
  v.showOnScoreboard = t.showOnScoreboard.value_or(false);
  v.helpersEnabled = t.helpersEnabled.value_or(true);
  // Unset is the system's default (off in the Ostbayerisch system), which a save writes back.
  const bool buchholzDefault = systemRow(t.tournamentSystem).buchholz.value_or(true);
  v.swissBuchholz = t.swissBuchholz.value_or(buchholzDefault);
  v.swissPairingPattern = t.swissPairingPattern.value_or(0);
  v.swissAvoidRepeats = t.swissAvoidRepeats.value_or(true);
  v.swissAvoidDoubleByes = t.swissAvoidDoubleByes.value_or(true);
  v.manualPairing = t.manualPairing.value_or(false);
  v.teamSize = t.teamSize.value_or(1);
  v.system = t.tournamentSystem.value_or(0);
  v.variant = t.variant.value_or(0);
  v.rounds = t.rounds;
  v.roundTimeLimit = t.roundTimeLimit;
  // Keeps an out-of-range stored number within the choices: 5 becomes 2 and -1 becomes 0, while a
  // missing one becomes 1.
  v.endsAfterTimeLimit = std::clamp<int64_t>(t.endsAfterTimeLimit.value_or(1), 0, 2);
  v.cateringType = t.cateringType;
  v.cateringNote = t.cateringNote.value_or(QString());
  v.venueId = t.venueId;
  v.laneIds = parseLaneIds(t.laneIds);
  // Copied only after the defaults are in, so a row with many unset columns does not look edited
  // when it is opened. A value filled in below this line would count as a change.
  orig = cur;
  // The advanced part starts open when one of its settings differs from the default, so a
  // tournament played to 11 points does not hide that fact.
  advanced = !v.description.trimmed().isEmpty() || v.pointsWin != 1 || pointsToWinValue() != 13 || v.tieBreak != 0 ||
             v.finalRoundDrawPattern != 0 || v.swissBuchholz != buchholzDefault || v.swissPairingPattern != 0 ||
             !v.swissAvoidRepeats || !v.swissAvoidDoubleByes || v.manualPairing;
}

std::optional<int64_t> TournamentEditForm::feeCents() const { return entryFeeCentsFromInput(cur.entryFee); }

int64_t TournamentEditForm::pointsToWinValue() const { return integerOf(cur.pointsToWin).value_or(13); }

// Text outside the chips stays valid: "15" selects no chip here, yet pointsToWinValue() still
// gives 15.
std::optional<int> TournamentEditForm::pointsToWinChip() const {
  const auto v = integerOf(cur.pointsToWin);
  return v && *v >= 7 && *v <= 13 ? v : std::nullopt;
}

// A maximum of 24 matches no chip and gives none, while the staged 24 stays and is still saved.
std::optional<int64_t> TournamentEditForm::maxTeamsChip() const {
  return cur.maxTeams && isMaxTeamsChip(*cur.maxTeams) ? cur.maxTeams : std::nullopt;
}

int TournamentEditForm::playingMinutes() const {
  if (!teamRun() || cur.rounds.value_or(0) < 1 || cur.roundTimeLimit.value_or(0) < 1) return 0;
  // Adds a fifth to the pure playing time: 5 rounds of 45 minutes are 225, shown as 270. Missing
  // or zero rounds or limit give 0 above.
  return int(std::lround(double(*cur.rounds) * double(*cur.roundTimeLimit) * 1.2));
}

int TournamentEditForm::neededLanes(int rows) const {
  int count = rows;
  if (teamRun()) {
    // Uses the stored team size, not the staged one, because the rows counted are existing
    // participants. Incomplete teams are dropped: 13 rows in teams of 2 make 6 teams. A size below
    // 1 gives 0 instead of a division by zero.
    const int64_t size = stored.teamSize.value_or(1);
    count = size < 1 ? 0 : int(rows / size);
  }
  // Two sides share a lane and an odd one needs none, so 7 teams take 3 lanes.
  return count >= 2 ? count / 2 : 0;
}

// Compares what a save would write, not what was typed: blanks around the name do not count, and
// empty points text equals "13". The start is compared to the exact moment, the end only by day. A
// new staged field has to be added here, or editing it alone goes unnoticed.
bool TournamentEditForm::dirty() const {
  const auto& a = cur;
  const auto& b = orig;
  const auto feeOrig = entryFeeCentsFromInput(b.entryFee);
  return a.name.trimmed() != b.name.trimmed() || a.description.trimmed() != b.description.trimmed() ||
         !a.startDate.isAtSameMomentAs(b.startDate) || !sameDay(a.endDate, b.endDate) || a.venueId != b.venueId ||
         a.isTest != b.isTest || a.pointsWin != b.pointsWin || a.tieBreak != b.tieBreak ||
         a.finalRoundDrawPattern != b.finalRoundDrawPattern || feeCents() != feeOrig || a.maxTeams != b.maxTeams ||
         pointsToWinValue() != integerOf(b.pointsToWin).value_or(13) || a.status != b.status ||
         a.chatAllowPlayerPosts != b.chatAllowPlayerPosts || a.resultEntryByPlayers != b.resultEntryByPlayers ||
         a.bumpToTarget != b.bumpToTarget || a.autoDelete != b.autoDelete ||
         a.assignLanesOnDraw != b.assignLanesOnDraw || a.keepGroupsTogether != b.keepGroupsTogether ||
         a.showOnScoreboard != b.showOnScoreboard || a.helpersEnabled != b.helpersEnabled ||
         a.swissBuchholz != b.swissBuchholz || a.swissPairingPattern != b.swissPairingPattern ||
         a.swissAvoidRepeats != b.swissAvoidRepeats || a.swissAvoidDoubleByes != b.swissAvoidDoubleByes ||
         a.manualPairing != b.manualPairing || a.teamSize != b.teamSize || a.system != b.system ||
         a.variant != b.variant || a.rounds != b.rounds || a.roundTimeLimit != b.roundTimeLimit ||
         a.endsAfterTimeLimit != b.endsAfterTimeLimit || a.cateringType != b.cateringType ||
         a.cateringNote.trimmed() != b.cateringNote.trimmed() || encodeLaneIds(a.laneIds) != encodeLaneIds(b.laneIds);
}

// ---- handlers ----

void TournamentEditForm::chooseTeamSize(int64_t n) {
  cur.teamSize = n;
  // Clearing the variant first means that going down to single players leaves the system alone, as
  // the check below then no longer applies.
  if (n < 2) cur.variant = 0;
  if (cur.variant == 1 && !row().withSupermelee) cur.system = db::TournamentSystem::roundRobin;
}

void TournamentEditForm::chooseVariant(int64_t v) {
  cur.variant = v;
  if (v == 1) {
    // Variant 1 needs teams of at least two and a system that supports it. Size 1 is raised to 2,
    // and an unsuitable system falls back to round robin; other variants change nothing else.
    if (cur.teamSize < 2) cur.teamSize = 2;
    if (!row().withSupermelee) cur.system = db::TournamentSystem::roundRobin;
  }
}

void TournamentEditForm::chooseSystem(int64_t s) {
  // Has to come first, because row() looks up the system just set. A system without preset rounds
  // keeps the rounds and time limit already staged.
  cur.system = s;
  if (row().presetRounds) {
    cur.rounds = *row().presetRounds;
    cur.roundTimeLimit = row().presetTimeLimit;
  }
}

void TournamentEditForm::applyAdvisorPick(std::optional<int64_t> pickSystem, std::optional<int64_t> pickVariant) {
  // The variant can arrive without a system; variant 1 then means round robin. Presets are applied
  // only when a system was picked, so a bare variant does not overwrite the rounds.
  if (pickVariant) cur.variant = *pickVariant;
  if (pickSystem) cur.system = *pickSystem;
  else if (pickVariant == 1) cur.system = db::TournamentSystem::roundRobin;
  if (pickSystem && row().presetRounds) {
    cur.rounds = *row().presetRounds;
    cur.roundTimeLimit = row().presetTimeLimit;
  }
}

void TournamentEditForm::pickStartDay(const QDate& day) {
  const QTime t = cur.startDate.toQDateTime().time();
  cur.startDate = localAt(day, t.hour(), t.minute());
  // With a start on 10 May at 14:30 and an end on 12 May, picking 15 May gives a start on 15 May
  // at 14:30 and an end on 15 May at 00:00. An end on the picked day or later is left as it is.
  if (cur.endDate && localDay(*cur.endDate) < day) cur.endDate = localAt(day, 0, 0);
}

void TournamentEditForm::pickStartTime(int hour, int minute) {
  cur.startDate = localAt(localDay(cur.startDate), hour, minute);
}

void TournamentEditForm::pickEndDay(const QDate& day) {
  // Picking the same day again keeps the stored time of day, which would otherwise be replaced by
  // midnight.
  if (cur.endDate && localDay(*cur.endDate) == day) return;
  cur.endDate = localAt(day, 0, 0);
}

void TournamentEditForm::chooseVenue(const std::optional<QString>& id) {
  // The comparison must come before the assignment below, or no change would be seen. Choosing the
  // same venue again keeps the lanes.
  if (id != cur.venueId) cur.laneIds.clear();
  cur.venueId = id;
}

// ---- saving ----

UpdateMetaArgs TournamentEditForm::updateMetaArgs() const {
  // Settings that do not apply to the tournament's type are left unset here. For optional values
  // the clear flag is the exact opposite of having a value, so an emptied field goes out as an
  // explicit clear. Status and test flag are deliberately absent.
  const auto& v = cur;
  const bool team = teamRun();
  const int64_t t = stored.type;
  UpdateMetaArgs a;
  a.name = v.name.trimmed();
  a.description = trimmedOrNone(v.description);
  a.startDate = v.startDate;
  a.endDate = v.endDate;
  a.clearEndDate = !v.endDate;
  a.venueId = v.venueId;
  a.clearVenueId = !v.venueId;
  if (team) a.pointsWin = v.pointsWin;
  // The tie-break goes out for types 1, 2 and 4, the final round draw pattern for type 1 alone,
  // and the maximum of teams further down for type 4 alone.
  if (t == 1 || t == 2 || t == 4) a.tieBreak = v.tieBreak;
  if (t == 1) a.finalRoundDrawPattern = v.finalRoundDrawPattern;
  a.chatAllowPlayerPosts = v.chatAllowPlayerPosts;
  a.resultEntryByPlayers = v.resultEntryByPlayers;
  a.bumpToTargetOnTimeLimit = v.bumpToTarget;
  a.autoDelete = v.autoDelete;
  a.entryFee = feeCents();
  a.clearEntryFee = !a.entryFee;
  if (t == 4) {
    a.maxTeams = v.maxTeams;
    a.clearMaxTeams = !v.maxTeams;
  }
  a.pointsToWin = pointsToWinValue();
  if (team) a.assignLanesOnDraw = v.assignLanesOnDraw;
  a.laneIds = encodeLaneIds(v.laneIds);
  a.keepGroupsTogether = v.keepGroupsTogether;
  a.showOnScoreboard = v.showOnScoreboard;
  a.helpersEnabled = v.helpersEnabled;
  a.manualPairing = v.manualPairing;
  if (team) {
    a.swissBuchholz = v.swissBuchholz;
    a.swissPairingPattern = v.swissPairingPattern;
    a.swissAvoidRepeats = v.swissAvoidRepeats;
    a.swissAvoidDoubleByes = v.swissAvoidDoubleByes;
    a.teamSize = v.teamSize;
    a.tournamentSystem = v.system;
    a.variant = v.variant;
    a.rounds = v.rounds;
    a.clearRounds = !v.rounds;
    a.roundTimeLimit = v.roundTimeLimit;
    a.clearRoundTimeLimit = !v.roundTimeLimit;
  }
  // What happens after the time limit has meaning only with a limit of at least one minute. With
  // none or 0, or outside a team tournament, the stored choice is cleared, although the staged one
  // remains for a limit set later.
  if (team && v.roundTimeLimit.value_or(0) >= 1) a.endsAfterTimeLimit = v.endsAfterTimeLimit;
  else a.clearEndsAfterTimeLimit = true;
  a.cateringType = v.cateringType;
  a.clearCateringType = !v.cateringType;
  a.cateringNote = trimmedOrNone(v.cateringNote);
  a.clearCateringNote = !a.cateringNote;
  return a;
}

void TournamentEditForm::markWritten() {
  // Kept across the copy so that a status staged but not yet written still shows as unsaved: with
  // 1 staged over a baseline of 0, dirty() stays true after the other values were saved.
  const int64_t status = orig.status;
  const bool isTest = orig.isTest;
  orig = cur;
  // The status and the test flag have writes of their own.
  orig.status = status;
  orig.isTest = isTest;
}

}  // namespace kx
