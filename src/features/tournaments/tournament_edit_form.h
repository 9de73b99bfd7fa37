#pragma once
// The edit screen's staged form: the values of one stored tournament, each
// with its baseline, the rules of its handlers, the check for unsaved changes
// and what a save hands to the store. The screen shows it; tests reach it
// without pixels.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

#include "core/db/tables/tournaments.h"
#include "core/turnier/system_table.h"
#include "core/repositories/tournaments_repository.h"
#include "core/util/timestamp.h"

namespace kx {

struct TournamentEditValues {
  QString name;         // as typed; compared and written trimmed
  QString description;  // as typed
  QString entryFee;     // as typed; read through entryFeeCentsFromInput
  QString pointsToWin;  // as typed; read as an integer, 13 when none
  QString cateringNote;
  Timestamp startDate;               // local
  std::optional<Timestamp> endDate;  // local; compared by day
  int64_t status = 0;
  bool isTest = false;
  int64_t pointsWin = 1;
  int64_t tieBreak = 0;
  int64_t finalRoundDrawPattern = 0;
  bool chatAllowPlayerPosts = false;
  bool resultEntryByPlayers = false;
  bool bumpToTarget = true;
  bool autoDelete = false;
  bool assignLanesOnDraw = false;
  bool keepGroupsTogether = false;
  bool showOnScoreboard = false;
  bool helpersEnabled = true;
  bool swissBuchholz = true;
  int64_t swissPairingPattern = 0;
  bool swissAvoidRepeats = true;
  bool swissAvoidDoubleByes = true;
  bool manualPairing = false;
  int64_t teamSize = 1;
  int64_t system = db::TournamentSystem::roundRobin;
  int64_t variant = db::TournamentVariant::formee;
  std::optional<int64_t> rounds;
  std::optional<int64_t> roundTimeLimit;
  int64_t endsAfterTimeLimit = 1;
  std::optional<int64_t> cateringType;
  std::optional<QString> venueId;
  QStringList laneIds;
  // The maximum of teams; a stored value that is no chip is kept until a chip changes it.
  std::optional<int64_t> maxTeams;
};

struct TournamentEditForm {
  db::Tournament stored;  // the row the screen was opened with; never reloaded
  TournamentEditValues cur;
  TournamentEditValues orig;
  bool advanced = false;
  // The tournament has a draw: its format no longer changes, also after it
  // was set back to take registrations.
  bool drawn = false;

  explicit TournamentEditForm(const db::Tournament& row);

  // ---- terms ----
  int64_t type() const { return stored.type; }
  bool teamRun() const { return stored.type == 4 || stored.type == 2; }
  bool championship() const { return stored.type == 1; }
  bool locked() const { return cur.status == 4 || cur.status == 5; }
  bool formatEditable() const { return !drawn && (stored.status == 0 || stored.status == 6 || stored.status == 1); }

  // ---- derived ----
  std::optional<int64_t> feeCents() const;
  int64_t pointsToWinValue() const;
  // The chip of the points-to-win text (7 to 13), none otherwise.
  std::optional<int> pointsToWinChip() const;
  // The max-teams chip shown: the value when it is one of the chips.
  std::optional<int64_t> maxTeamsChip() const;
  const SystemRow& row() const { return systemRow(cur.system); }
  bool showsRounds() const { return row().plannedRounds(cur.variant == db::TournamentVariant::supermelee); }
  int64_t shownRounds() const { return cur.rounds.value_or(5); }
  // Minutes of the estimated playing time (0 when not shown).
  int playingMinutes() const;
  // Lanes one round needs for that many participant rows.
  int neededLanes(int participantRows) const;
  bool dirty() const;

  // ---- handlers ----
  void chooseTeamSize(int64_t n);
  void chooseVariant(int64_t v);
  void chooseSystem(int64_t s);
  void applyAdvisorPick(std::optional<int64_t> pickSystem, std::optional<int64_t> pickVariant);
  // A picked day keeps the start's hour and minute; an end before it moves to it.
  void pickStartDay(const QDate& day);
  void pickStartTime(int hour, int minute);
  void pickEndDay(const QDate& day);
  // Another venue's lanes would match no lane: a venue change empties the choice.
  void chooseVenue(const std::optional<QString>& id);

  // ---- saving ----
  UpdateMetaArgs updateMetaArgs() const;
  // After a write: what was written becomes the baseline.
  void markWritten();
};

}  // namespace kx
