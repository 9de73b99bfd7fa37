/*
 * Turns one snapshot of a tournament, its registrations and its teams into the flags, counts and
 * sorted lists of a registration desk, and supplies small rules for names, byes and boules per
 * player. deriveRegistrationValues fills the struct in a fixed order: the sorted lists first, then
 * the fixed teams, then the unassigned players, and last the readiness and fee flags, because the
 * member functions it calls read the fields filled before. Nothing is written back, and the result
 * does not follow later changes, so it has to be derived again after each one.
 */
#include "features/turnier/registration_values.h"

#include <QSet>
#include <algorithm>

#include "core/turnier/system_table.h"
#include "l10n/app_localizations.h"
#include "l10n/texts/turnier_registration_texts.h"

namespace kx::turnier {

int registrationCapacity(int teamSize) { return std::clamp(teamSize + 1, 1, 3); }

namespace {

QString trimmed(const std::optional<QString>& s) { return s ? s->trimmed() : QString(); }

// The sort has to come before std::unique, which drops only equal neighbours. Missing names arrive
// as empty strings and are removed first.
QStringList uniqueSorted(QStringList list) {
  list.removeAll(QString());
  std::sort(list.begin(), list.end());  // code-unit order
  list.erase(std::unique(list.begin(), list.end()), list.end());
  return list;
}

}  // namespace

// Only the team id is compared, so members on the waiting list count too.
int RegistrationValues::membersOf(const QString& teamId) const {
  int n = 0;
  for (const auto& r : registrations)
    if (r.participant.teamId && *r.participant.teamId == teamId) ++n;
  return n;
}

std::vector<TournamentWithPlayer> RegistrationValues::membersList(const QString& teamId) const {
  std::vector<TournamentWithPlayer> out;
  for (const auto& r : registrations)
    if (r.participant.teamId && *r.participant.teamId == teamId) out.push_back(r);
  return out;
}

// A team with a round number gives false here even though isAnyTeam finds it.
bool RegistrationValues::isFixedTeam(const std::optional<QString>& teamId) const {
  if (!teamId) return false;
  return std::any_of(fixedTeamList.begin(), fixedTeamList.end(),
                     [&](const db::TournamentTeam& t) { return t.id == *teamId; });
}

bool RegistrationValues::isAnyTeam(const std::optional<QString>& teamId) const {
  if (!teamId) return false;
  return std::any_of(teams.begin(), teams.end(), [&](const db::TournamentTeam& t) { return t.id == *teamId; });
}

// Also false when no fee is charged, so a caller needs feesActive to tell "no fee" from "not
// paid".
bool RegistrationValues::feeFullyPaid() const {
  if (!feesActive) return false;
  if (!fixedTeams) {
    if (registrations.empty()) return false;
    return std::all_of(registrations.begin(), registrations.end(),
                       [](const TournamentWithPlayer& r) { return r.participant.feePaid.value_or(false); });
  }
  if (fixedTeamList.empty()) return false;
  QHash<QString, bool> paid;
  for (const auto& r : registrations) {
    if (!r.participant.teamId) continue;
    const QString& id = *r.participant.teamId;
    const bool mine = r.participant.feePaid.value_or(false);
    // A team starts as paid and one unpaid member settles it: paid, unpaid, paid gives true,
    // false, false.
    paid[id] = paid.value(id, true) && mine;
  }
  return std::all_of(fixedTeamList.begin(), fixedTeamList.end(),
                     [&](const db::TournamentTeam& t) { return paid.contains(t.id) && paid.value(t.id); });
}

int RegistrationValues::openFeeCount() const {
  if (tournament.entryFee.value_or(0) <= 0) return 0;
  if (fixedTeams) {
    // The set counts a team once, however many members owe: two unpaid in one team and one in
    // another give 2.
    QSet<QString> open;
    for (const auto& r : registrations)
      if (r.participant.teamId && !r.participant.feePaid.value_or(false)) open.insert(*r.participant.teamId);
    return int(open.size());
  }
  return int(std::count_if(registrations.begin(), registrations.end(),
                           [](const TournamentWithPlayer& r) { return !r.participant.feePaid.value_or(false); }));
}

// Names are compared with case, so "Boule" and "boule" both stay; the order is that of `teams`.
QStringList RegistrationValues::usedTeamNames(const std::optional<QString>& exceptTeamId) const {
  QStringList out;
  for (const auto& t : teams) {
    if (exceptTeamId && t.id == *exceptTeamId) continue;
    const QString n = trimmed(t.name);
    if (!n.isEmpty() && !out.contains(n)) out << n;
  }
  return out;
}

QStringList RegistrationValues::teamSuggestions() const {
  QStringList all;
  for (const auto& t : teams) all << trimmed(t.name);
  for (const auto& r : registrations) all << trimmed(r.participant.registeredTeam);
  return uniqueSorted(all);
}

QStringList RegistrationValues::recorderSuggestions() const {
  QStringList all;
  for (const auto& r : registrations) all << trimmed(r.participant.registeredBy);
  return uniqueSorted(all);
}

RegistrationValues deriveRegistrationValues(const db::Tournament& t, std::vector<TournamentWithPlayer> registrations,
                                            std::vector<db::TournamentTeam> teams, bool canManage, bool readOnly) {
  RegistrationValues v;
  v.tournament = t;
  v.canManage = canManage;
  const int64_t status = t.status;
  v.canEdit = canManage && !readOnly && (status == 0 || status == 1 || status == 6);
  v.ready = status == 1;
  v.canChange = v.canEdit && !v.ready;
  // A missing, zero or negative size becomes 1, which also rules out fixedTeams below.
  v.teamSize = int(std::max<int64_t>(1, t.teamSize.value_or(1)));
  v.fixedTeams = t.type == 4 && t.variant.value_or(0) == 0 && v.teamSize > 1;
  v.capacity = registrationCapacity(v.teamSize);
  std::stable_sort(registrations.begin(), registrations.end(),
                   [](const TournamentWithPlayer& a, const TournamentWithPlayer& b) {
                     if (a.participant.currentRow != b.participant.currentRow)
                       return a.participant.currentRow < b.participant.currentRow;
                     return a.participant.currentSlot < b.participant.currentSlot;
                   });
  std::stable_sort(teams.begin(), teams.end(),
                   [](const db::TournamentTeam& a, const db::TournamentTeam& b) { return a.teamNo < b.teamNo; });
  // From here on only v.registrations and v.teams may be read, since the sorted parameters are
  // moved from.
  v.registrations = std::move(registrations);
  v.teams = std::move(teams);
  for (const auto& team : v.teams)
    if (!team.roundNo) v.fixedTeamList.push_back(team);
  for (const auto& r : v.registrations) {
    // isFixedTeam reads fixedTeamList, so the loop above has to be finished. A player whose team
    // has a round number lands in `unassigned` although his team id is set.
    if (v.isFixedTeam(r.participant.teamId)) continue;
    v.unassigned.push_back(r);
    if (!trimmed(r.participant.registeredTeam).isEmpty()) ++v.wishCount;
    if (!r.participant.waitlisted.value_or(false)) ++v.freeCount;
  }
  // With team size 2 the capacity is 3, so teams of 1, 2 or 3 pass, while an empty team or one of
  // 4 blocks. A waitlisted player without a fixed team blocks as well, because `unassigned`
  // includes the waiting list.
  v.teamsReady = v.fixedTeamCount() >= 2 && v.unassigned.empty() &&
                 std::all_of(v.fixedTeamList.begin(), v.fixedTeamList.end(), [&](const db::TournamentTeam& team) {
                   const int n = v.membersOf(team.id);
                   return n >= 1 && n <= v.capacity;
                 });
  v.enoughPlayers = v.registrations.size() >= 4;
  v.feesActive = t.entryFee.value_or(0) > 0;
  // With a fee set and no registrations yet this is true, as feeFullyPaid returns false for an
  // empty list.
  v.feesOutstanding = v.feesActive && !v.feeFullyPaid();
  return v;
}

QString teamLabel(const db::TournamentTeam& team) {
  const QString n = trimmed(team.name);
  return n.isEmpty() ? QStringLiteral("Team %1").arg(team.teamNo) : n;
}

SplitName splitNewName(const QString& name) {
  const QString s = name.trimmed();
  const int blank = s.lastIndexOf(QLatin1Char(' '));
  // After trimming, no blank can stand at index 0, so this catches names of one word and empty
  // ones. The parts are trimmed again because several blanks may separate them.
  if (blank <= 0) return {s, QString()};
  return {s.left(blank).trimmed(), s.mid(blank + 1).trimmed()};
}

int randomTeamNameCount(const RegistrationValues& v) {
  const int size = std::clamp(int(v.tournament.teamSize.value_or(2)), 2, 3);
  int free = 0;
  for (const auto& r : v.unassigned)
    if (!r.participant.waitlisted.value_or(false)) ++free;
  // Adding size - 1 rounds the integer division up: 7 free players in teams of 3 give (7 + 2) / 3
  // = 3 names.
  return (free + size - 1) / size;
}

int byeCount(int teams, int system) {
  if (teams < 2) return 0;
  if (systemRow(system).byesToPowerOfTwo) {
    // For 5 teams p runs 1, 2, 4, 8 and leaves 3 byes; for 8 teams it stops at 8 and leaves none.
    int p = 1;
    while (p < teams) p *= 2;
    return p - teams;
  }
  return teams % 2 == 1 ? 1 : 0;
}

QString byeNotice(const AppLocalizations& l, int byes) {
  namespace rt = texts::turnierRegistration;
  // Any count but 1, zero included, takes the plural text.
  if (byes == 1) return l(rt::oneBye);
  return l(rt::manyByes).arg(byes);
}

// `teamSize` is the tournament's size and `newSize` that of the actual team: (2, 3) gives 6 / 3 =
// 2. The division rounds down, and a newSize of 0 returns the total instead of dividing by zero.
int boulesPerPlayer(int teamSize, int newSize) {
  const int total = teamSize > 1 ? 6 : 3;
  return newSize > 0 ? total / newSize : total;
}

QString distributeDetail(const AppLocalizations& l, const DistributeRow& row, int teamSize) {
  namespace rt = texts::turnierRegistration;
  QStringList parts;
  if (row.newSize > teamSize) parts << l(rt::becomesTriplette);
  parts << l(rt::ballsEach).arg(boulesPerPlayer(teamSize, row.newSize));
  return parts.join(QStringLiteral(" · "));
}

TeamHeaderBadge teamHeaderBadge(int count, std::optional<int> capacity) {
  TeamHeaderBadge b;
  b.count = count;
  if (!capacity) return b;
  // The order matters, since a solo player is also below the capacity but gets the boules badge.
  // With capacity 3, a count of 1 gives balls, 2 incomplete, 3 none and 4 balls.
  if (*capacity >= 2 && (count == 1 || count > *capacity)) b.kind = TeamHeaderBadge::balls;
  else if (count < *capacity) b.kind = TeamHeaderBadge::incomplete;
  return b;
}

QString TeamHeaderBadge::text(const AppLocalizations& l) const {
  namespace rt = texts::turnierRegistration;
  switch (kind) {
    case balls:
      if (count == 1) return l(rt::soloBalls);
      // For a badge from teamHeaderBadge the count is at least 3 here, so the divisor is never
      // zero.
      return l(rt::ballsEach).arg(6 / count);
    case incomplete: return l(rt::incomplete);
    case none: break;
  }
  return {};
}

}  // namespace kx::turnier
