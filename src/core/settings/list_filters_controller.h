/*
 * Gives each list filter a key, a typed member, a getter and a setter that belong together. load
 * creates the object and fills the members; from then on getters answer from memory and setters
 * pass changes to the private write helpers. An optional member stands for a filter that may be
 * unset, while the other members hold a value at all times. A new filter needs all four parts and
 * a line in readAll, or its stored value would not come back after a restart.
 */
#pragma once
// How the list screens were last filtered and grouped. Screens read the values
// once when they open and call the matching setter on every change; unlike the
// other settings, every setter call writes and notifies, also for an
// unchanged value.
#include <QString>
#include <memory>
#include <optional>

#include "core/settings/settings_controller.h"

namespace kx {

// Stored as "yes", "no" or "all"; any other text reads as all.
enum class TriState { yes, no, all };

class ListFiltersController : public SettingsController {
  Q_OBJECT
 public:
  // Keys, in the order of the screens.
  static inline const QString kPlayersGender = QStringLiteral("filters.players.gender");
  // These texts identify entries saved earlier, so altering one makes that filter fall back to its
  // default on the next start. The "filters." prefix keeps them apart from the "settings." keys of
  // the single-value controllers.
  static inline const QString kPlayersGuest = QStringLiteral("filters.players.guest");
  static inline const QString kPlayersAlphabetBar = QStringLiteral("filters.players.alphabetBar");
  static inline const QString kPlayersClass = QStringLiteral("filters.players.class");
  static inline const QString kPlayersActivity = QStringLiteral("filters.players.activity");
  static inline const QString kPlayersDeactivated = QStringLiteral("filters.players.deactivated");
  static inline const QString kPlayersHideAuto = QStringLiteral("filters.players.hideAuto");
  static inline const QString kPlayersGroup = QStringLiteral("filters.players.group");
  // The add-players dialog has keys of its own, so a choice made there does not change the filter
  // of the same name on the players tab.
  static inline const QString kAddPlayersGender = QStringLiteral("filters.addPlayers.gender");
  static inline const QString kAddPlayersGuest = QStringLiteral("filters.addPlayers.guest");
  // Optional, unlike the players tab's group: here a missing entry stays empty, there it becomes
  // the text "none".
  static inline const QString kAddPlayersGroup = QStringLiteral("filters.addPlayers.group");
  static inline const QString kAddPlayersTown = QStringLiteral("filters.addPlayers.town");
  static inline const QString kUsersRole = QStringLiteral("filters.users.role");
  static inline const QString kTournamentsStatus = QStringLiteral("filters.tournaments.status");
  static inline const QString kTournamentsDuration = QStringLiteral("filters.tournaments.duration");
  static inline const QString kTournamentsOnlyDirector = QStringLiteral("filters.tournaments.onlyDirector");
  static inline const QString kTournamentsOnlyMine = QStringLiteral("filters.tournaments.onlyMine");
  static inline const QString kSwitcherOnlyDirector = QStringLiteral("filters.switcher.onlyDirector");
  static inline const QString kChallengesOnlyMine = QStringLiteral("filters.challenges.onlyMine");
  static inline const QString kGamesHistoryOnlyMine = QStringLiteral("filters.gamesHistory.onlyMine");
  static inline const QString kChallengesStatus = QStringLiteral("filters.challenges.status");
  // Separate from the class key of the players tab, though both hold an integer.
  static inline const QString kChallengesClass = QStringLiteral("filters.challenges.class");
  static inline const QString kChallengesCadence = QStringLiteral("filters.challenges.cadence");
  static inline const QString kChallengesOpenForMe = QStringLiteral("filters.challenges.openForMe");
  static inline const QString kEventsKind = QStringLiteral("filters.events.kind");
  static inline const QString kEventsMode = QStringLiteral("filters.events.mode");
  static inline const QString kEventsShowPast = QStringLiteral("filters.events.showPast");
  static inline const QString kEventsWeekHideEmpty = QStringLiteral("filters.events.weekHideEmpty");
  static inline const QString kEventsOpenOnly = QStringLiteral("filters.events.openOnly");

  // The only way to get an instance; the caller owns it. The store is read just this once, so a
  // controller loaded earlier on the same store keeps its members when another one writes.
  static std::unique_ptr<ListFiltersController> load(
      std::shared_ptr<PreferenceStore> store = PreferenceStore::shared());

  // Players tab.
  const std::optional<QString>& playersGender() const { return playersGender_; }
  // all stands for a stored "all" as well as for a missing entry; the caller cannot tell them
  // apart.
  TriState playersGuest() const { return playersGuest_; }
  bool playersAlphabetBar() const { return playersAlphabetBar_; }
  // Empty means unset, while 0 is a number that can be stored. Test whether there is a value
  // instead of using 0 as a substitute.
  std::optional<int> playersClass() const { return playersClass_; }
  TriState playersActivity() const { return playersActivity_; }
  bool playersDeactivated() const { return playersDeactivated_; }
  bool playersHideAuto() const { return playersHideAuto_; }
  // The reference leads to the member itself: a later setPlayersGroup changes what it shows, and
  // it must not outlive the controller. Copy the text to keep an old value; the same holds for the
  // other getters that return a reference.
  const QString& playersGroup() const { return playersGroup_; }  // "none", "class" or "town"
  // Add-players dialog.
  const std::optional<QString>& addPlayersGender() const { return addPlayersGender_; }
  TriState addPlayersGuest() const { return addPlayersGuest_; }
  const std::optional<QString>& addPlayersGroup() const { return addPlayersGroup_; }
  const std::optional<QString>& addPlayersTown() const { return addPlayersTown_; }
  // Users tab.
  std::optional<int> usersRole() const { return usersRole_; }
  // Tournaments tab and switcher.
  const QString& tournamentsStatus() const { return tournamentsStatus_; }
  // After load this is empty, "single" or "multi", since readAll drops other texts.
  const std::optional<QString>& tournamentsDuration() const { return tournamentsDuration_; }
  bool tournamentsOnlyDirector() const { return tournamentsOnlyDirector_; }
  bool tournamentsOnlyMine() const { return tournamentsOnlyMine_; }
  bool switcherOnlyDirector() const { return switcherOnlyDirector_; }
  // Match-date challenges and games history.
  bool challengesOnlyMine() const { return challengesOnlyMine_; }
  bool gamesOnlyMine() const { return gamesOnlyMine_; }
  // Club challenges.
  std::optional<int> challengesStatus() const { return challengesStatus_; }
  std::optional<int> challengesClass() const { return challengesClass_; }
  std::optional<int> challengesCadence() const { return challengesCadence_; }
  bool challengesOpenForMe() const { return challengesOpenForMe_; }
  // Events.
  std::optional<int> eventsKind() const { return eventsKind_; }
  // Empty as long as nothing has been stored. The text is not compared with a list on reading, so
  // the caller should be ready for one it does not know.
  const std::optional<QString>& eventsMode() const { return eventsMode_; }
  bool eventsShowPast() const { return eventsShowPast_; }
  bool eventsWeekHideEmpty() const { return eventsWeekHideEmpty_; }
  bool eventsOpenOnly() const { return eventsOpenOnly_; }

  void setPlayersGender(const std::optional<QString>& value);
  void setPlayersGuest(TriState value);
  void setPlayersAlphabetBar(bool value);
  // nullopt removes the entry, so the next load finds the filter unset again.
  void setPlayersClass(std::optional<int> value);
  void setPlayersActivity(TriState value);
  void setPlayersDeactivated(bool value);
  void setPlayersHideAuto(bool value);
  // The caller must pass one of the texts named at playersGroup(), because neither this path nor
  // readAll checks it.
  void setPlayersGroup(const QString& value);
  void setAddPlayersGender(const std::optional<QString>& value);
  void setAddPlayersGuest(TriState value);
  void setAddPlayersGroup(const std::optional<QString>& value);
  void setAddPlayersTown(const std::optional<QString>& value);
  void setUsersRole(std::optional<int> value);
  void setTournamentsStatus(const QString& value);
  void setTournamentsDuration(const std::optional<QString>& value);
  void setTournamentsOnlyDirector(bool value);
  void setTournamentsOnlyMine(bool value);
  void setSwitcherOnlyDirector(bool value);
  void setChallengesOnlyMine(bool value);
  void setGamesOnlyMine(bool value);
  void setChallengesStatus(std::optional<int> value);
  void setChallengesClass(std::optional<int> value);
  void setChallengesCadence(std::optional<int> value);
  void setChallengesOpenForMe(bool value);
  void setEventsKind(std::optional<int> value);
  void setEventsMode(const QString& value);
  void setEventsShowPast(bool value);
  void setEventsWeekHideEmpty(bool value);
  void setEventsOpenOnly(bool value);

  // Together with triStateFromStored this forms a round trip: no becomes "no" on writing and no
  // again on reading. A changed text has to change in both.
  static QString triStateName(TriState t);
  static TriState triStateFromStored(const std::optional<QString>& stored);

 private:
  explicit ListFiltersController(std::shared_ptr<PreferenceStore> store);
  // Assigns the members without notifying, which suits its single call in load, before anyone can
  // listen.
  void readAll();
  void writeBool(const QString& key, bool value);
  void writeTriState(const QString& key, TriState value);
  void writeTextOrRemove(const QString& key, const std::optional<QString>& value);
  void setIntOrRemove(const QString& key, std::optional<int> value);
  void writeText(const QString& key, const QString& value);

  // The initial values below equal the fallbacks in readAll. load overwrites them, so a default
  // changed only here would have no effect on a loaded controller.
  std::optional<QString> playersGender_;
  TriState playersGuest_ = TriState::all;
  bool playersAlphabetBar_ = false;
  std::optional<int> playersClass_;
  TriState playersActivity_ = TriState::all;
  bool playersDeactivated_ = false;
  bool playersHideAuto_ = false;
  // Holds a text from the start, which lets the getter return a plain QString reference.
  QString playersGroup_ = QStringLiteral("none");
  std::optional<QString> addPlayersGender_;
  TriState addPlayersGuest_ = TriState::all;
  std::optional<QString> addPlayersGroup_;
  std::optional<QString> addPlayersTown_;
  std::optional<int> usersRole_;
  QString tournamentsStatus_ = QStringLiteral("all");
  std::optional<QString> tournamentsDuration_;
  bool tournamentsOnlyDirector_ = false;
  bool tournamentsOnlyMine_ = false;
  bool switcherOnlyDirector_ = false;
  // readAll passes true as the fallback for this key and the next; a new default has to be entered
  // there too.
  bool challengesOnlyMine_ = true;
  bool gamesOnlyMine_ = true;
  std::optional<int> challengesStatus_;
  std::optional<int> challengesClass_;
  std::optional<int> challengesCadence_;
  bool challengesOpenForMe_ = false;
  std::optional<int> eventsKind_;
  std::optional<QString> eventsMode_;
  bool eventsShowPast_ = false;
  bool eventsWeekHideEmpty_ = false;
  bool eventsOpenOnly_ = false;
};

}  // namespace kx
