#pragma once
// What the registration desk of a team tournament derives from the watched
// tournament, registrations and teams: who may change what, which teams are
// fixed, who is still without a team, whether fees are open and whether the
// tournament can be closed or drawn. Plain values, so the rules can be
// checked without building the view.
#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "core/db/tables/tournament_teams.h"
#include "core/db/tables/tournaments.h"
#include "core/repositories/tournaments_repository.h"

namespace kx {
class AppLocalizations;
}

namespace kx::turnier {

// Team size + 1, at most 3 (1 → 2, 2 → 3, 3 → 3).
int registrationCapacity(int teamSize);

struct RegistrationValues {
  db::Tournament tournament;
  bool canManage = false;
  bool canEdit = false;    // managing, not read-only, status 0, 1 or 6
  bool canChange = false;  // canEdit and not yet ready
  bool ready = false;      // status 1
  int teamSize = 1;
  bool fixedTeams = false;  // formée tournament with teams of two or three
  int capacity = 2;
  std::vector<TournamentWithPlayer> registrations;  // by row, then slot
  std::vector<db::TournamentTeam> teams;            // by team number
  std::vector<db::TournamentTeam> fixedTeamList;    // teams without a round number
  std::vector<TournamentWithPlayer> unassigned;     // not in a fixed team
  int wishCount = 0;                                // unassigned with a team wish
  int freeCount = 0;                                // unassigned, not waitlisted
  bool teamsReady = false;
  bool enoughPlayers = false;
  bool feesActive = false;
  bool feesOutstanding = false;

  int fixedTeamCount() const { return int(fixedTeamList.size()); }
  int membersOf(const QString& teamId) const;
  std::vector<TournamentWithPlayer> membersList(const QString& teamId) const;
  bool isFixedTeam(const std::optional<QString>& teamId) const;
  bool isAnyTeam(const std::optional<QString>& teamId) const;
  // True when every fee is paid: per registration, or in fixed-team
  // tournaments per team (a team without members is unpaid).
  bool feeFullyPaid() const;
  // The fees still open when the tournament starts: registrations (waiting
  // list included), or in fixed-team tournaments the teams with an unpaid
  // member.
  int openFeeCount() const;
  // The trimmed, non-empty names of the tournament's teams, except one.
  QStringList usedTeamNames(const std::optional<QString>& exceptTeamId = std::nullopt) const;
  // Trimmed team names and wishes, each once, in code-unit order.
  QStringList teamSuggestions() const;
  // Trimmed recorders' names, each once, in code-unit order.
  QStringList recorderSuggestions() const;
};

RegistrationValues deriveRegistrationValues(const db::Tournament& t, std::vector<TournamentWithPlayer> registrations,
                                            std::vector<db::TournamentTeam> teams, bool canManage, bool readOnly);

// The team's trimmed name, else "Team <number>".
QString teamLabel(const db::TournamentTeam& team);

// A new display name split into first and last name at its last blank (the
// whole name the first name when there is none after the first character).
struct SplitName {
  QString first, last;
};
SplitName splitNewName(const QString& name);

// The number of names random teams need: unassigned players not on the
// waiting list, divided by the team size (clamped to 2..3), rounded up.
int randomTeamNameCount(const RegistrationValues& v);

// The byes a draw of this many teams gives: knock-out (system 2) fills up
// to the next power of two, every other system gives one for an odd count.
int byeCount(int teams, int system);
// "Bei dieser Teamanzahl wird 1 Freilos vergeben." and the plural form.
QString byeNotice(const AppLocalizations& l, int byes);

// Boules per player in a team of `newSize`: 6 (3 in singles) divided by it.
int boulesPerPlayer(int teamSize, int newSize);

// One proposed move of a leftover player, as the preview lists it.
struct DistributeRow {
  QString playerName;
  std::optional<QString> teamName;
  int newSize = 0;
};
// The preview's detail line: "wird Triplette" when the team outgrows the
// tournament's size, and the boules per player.
QString distributeDetail(const AppLocalizations& l, const DistributeRow& row, int teamSize);

// The badge of a team's header: boules per player for a solo team or one
// above its size, "Unvollständig" below its size.
struct TeamHeaderBadge {
  enum Kind { none, balls, incomplete } kind = none;
  int count = 0;
  QString text(const AppLocalizations& l) const;
};
TeamHeaderBadge teamHeaderBadge(int count, std::optional<int> capacity);

}  // namespace kx::turnier
