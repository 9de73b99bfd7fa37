#pragma once
// The create screen's staged form: every value with its default, the
// conditions derived from them, the handlers' rules and what a save hands to
// the stores. The screen shows it; tests reach it without pixels.
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <map>
#include <optional>
#include <vector>

#include "core/db/tables/player_groups.h"
#include "core/db/tables/tournaments.h"
#include "core/turnier/system_table.h"
#include "core/db/tables/players.h"
#include "core/repositories/player_groups_repository.h"
#include "core/repositories/team_tournament_store.h"
#include "core/repositories/tournaments_repository.h"
#include "core/repositories/turnier_repository.h"
#include "core/tournament_config/tournament_config.h"
#include "core/turnier/registration_draft.h"

namespace kx {

class AppLocalizations;

// The participant picker's filters.
struct PickerFilters {
  QString query;
  std::optional<QString> gender;
  std::optional<bool> guest;
  std::optional<QString> letter;
  std::optional<QString> groupId;
};

// A player's first letter: the first character of the trimmed list name, upper-cased.
QString playerFirstLetter(const db::Player& p);
// Whether a player passes the picker's filters (guests never in the multi-day kind).
bool pickerKeeps(const db::Player& p, const PickerFilters& f, bool multiDay,
                 const std::vector<PlayerGroupWithMembers>& groups);

// "Wunsch-Team: X · Datum: d · Erfasst von: Y · Warteliste".
QString registrationSubtitle(const AppLocalizations& l10n, const RegistrationDraft& d);
// Distinct (ignoring case, first seen kept) trimmed values, sorted by character codes.
QStringList distinctSorted(const QStringList& values);

struct CreateForm {
  // ---- the staged values ----
  QString name;
  QString autoName;
  QString description;
  QString entryFee;
  std::optional<int64_t> maxTeams;
  QString pointsToWin = QStringLiteral("13");
  QDateTime startDate;  // local
  std::optional<QDate> endDate;
  int kind = 1;
  int64_t type = 4;
  std::optional<QString> venueId;
  QStringList laneIds;
  QStringList selectedPlayerIds;  // in the order of selection
  QStringList draftOrder;         // drafts in the order they were made
  QHash<QString, RegistrationDraft> drafts;
  std::vector<QDateTime> deadlines;  // local, 12:00, sorted
  int64_t teamSize = 3;
  int64_t system = db::TournamentSystem::swiss;
  int64_t variant = db::TournamentVariant::formee;
  int64_t tieBreak = db::TieBreak::ballDifference;
  std::optional<int64_t> rounds;
  std::optional<int64_t> roundTimeLimit;
  int64_t endsAfterTimeLimit = 1;
  bool bumpToTargetOnTimeLimit = true;
  int64_t pointsWin = 1;
  bool swissBuchholz = true;
  int64_t swissPairingPattern = 0;
  bool swissAvoidRepeats = true;
  bool swissAvoidDoubleByes = true;
  int64_t ostbayerischMinTeams = 8;
  bool ostbayerischBAwards = false;
  bool manualPairing = false;
  bool advanced = false;
  bool helpersEnabled = true;
  bool resultEntryByPlayers = false;
  bool chatAllowPlayerPosts = false;
  bool autoDelete = false;
  QStringList directorIds;
  bool assignLanesOnDraw = false;
  bool keepGroupsTogether = false;
  bool showOnScoreboard = true;
  bool isTest = false;
  std::optional<int64_t> cateringType;
  QString cateringNote;
  std::vector<TeamEntry> teams;

  // ---- derived conditions ----
  bool teamTournament() const { return type == 4 || type == 2; }
  bool championship() const { return type == 1; }
  bool singleDayKindChosen() const { return kind == 1; }
  bool multiDayType() const { return !(type == 4 || type == 2); }
  bool fixedTeams() const { return type == 4 && variant == 0 && teamSize > 1; }
  bool tooFew() const;
  bool tooFewForNonTeam() const { return !teamTournament() && tooFew(); }
  const SystemRow& row() const { return systemRow(system); }
  static int64_t defaultRoundsFor(int64_t system) { return systemRow(system).defaultRounds; }
  int64_t defaultRounds() const { return defaultRoundsFor(system); }
  int64_t currentRounds() const { return rounds.value_or(defaultRounds()); }
  bool showsRounds() const { return row().plannedRounds(variant == db::TournamentVariant::supermelee); }
  int neededLanes() const;
  // Minutes of the summary bar's estimate (0 without rounds or limit).
  int durationMinutes() const;
  int64_t pointsToWinValue() const;
  std::optional<int> pointsToWinChip() const;
  // The teams as handed to the store: only while they hold exactly the selected players.
  bool teamsMatchSelection() const;
  bool anyWaitlisted() const;
  bool drawFlag() const;

  // ---- handlers ----
  // Shows whether the name was rewritten.
  bool applyAutoTypeName(const AppLocalizations& l10n, const QDate& today);
  // `guests`: the players that are guests (they leave a multi-day selection).
  void chooseKind(int k, const AppLocalizations& l10n, const QDate& today, const QSet<QString>& guests);
  void chooseType(int64_t t, const AppLocalizations& l10n, const QDate& today, const QSet<QString>& guests);
  void chooseTeamSize(int64_t n);
  void chooseSystem(int64_t s);
  // What choosing the current system sets: its rounds and time limit, or Buchholz off.
  void applySystemPresets();
  void chooseVariant(int64_t v);
  void applyAdvisorPick(std::optional<int64_t> pickSystem, std::optional<int64_t> pickVariant);
  void pickStartDay(const QDate& day);
  void chooseVenue(const std::optional<QString>& id);
  void setSelected(const QString& playerId, bool on);
  // "Alle auswählen" over the loaded players (guests stay out in the multi-day kind).
  void selectAll(const std::vector<db::Player>& players);
  bool allSelected(const std::vector<db::Player>& players) const;
  void deselectAll();
  void addToSelection(const QStringList& ids);
  void removeTeam(int index);
  void addTeam(const TeamEntry& team);
  // A composition report (one-player teams of a formée form of size 1).
  void setComposedTeams(std::vector<TeamEntry> composed) { teams = std::move(composed); }
  RegistrationDraft& draftFor(const QString& playerId);
  void dropDraft(const QString& playerId);
  void addDeadline(const QDate& day);
  QStringList bySuggestions() const;
  QStringList teamSuggestions() const;

  // ---- templates ----
  TournamentConfig currentConfig() const;
  void applyConfig(const TournamentConfig& c);

  // ---- saving ----
  CreateTournamentOptions createOptions(const std::optional<QString>& createdByUserId) const;
  // One record per selected player (drafts made where missing).
  std::map<QString, RegistrationMetadata> registrationMetadata();
};

}  // namespace kx
