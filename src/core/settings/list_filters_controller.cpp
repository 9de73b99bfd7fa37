/*
 * Reads the stored list filters into members once at load and afterwards writes changes through,
 * one key at a time. Data comes in through readAll, which turns missing or unusable entries into a
 * default or an empty optional. Data goes out through the setters, which update the member and
 * then hand key and value to a write helper. The helper stores or removes the entry and notifies
 * last, so a listener finds the new member value and the store call already made.
 */
#include "core/settings/list_filters_controller.h"

#include <QSet>
#include <limits>

#include "core/settings/safe_prefs.h"

namespace kx {

namespace {

// Texts, integers and reals of another type than expected read as unset (only
// booleans are removed on read).
std::optional<int> readInt(const PreferenceStore& store, const QString& key) {
  const auto v = SafePrefs::intOrNone(store, key);
  // The empty case is tested first because *v needs a value. The range test has to come before the
  // cast: with a 32-bit int, 3000000000 is above 2147483647 and reads as unset instead of being
  // narrowed to a different number.
  if (!v || *v < std::numeric_limits<int>::min() || *v > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(*v);
}

}  // namespace

QString ListFiltersController::triStateName(TriState t) {
  switch (t) {
    case TriState::yes: return QStringLiteral("yes");
    case TriState::no: return QStringLiteral("no");
    // Shares the final return, which also gives every path a result. There is no default label, so
    // a compiler that checks switches can warn when an enumerator is added.
    case TriState::all: break;
  }
  return QStringLiteral("all");
}

TriState ListFiltersController::triStateFromStored(const std::optional<QString>& stored) {
  // An empty optional is unequal to any text, so a missing entry reaches the last return without a
  // test of its own. The comparison is exact: "Yes" also gives all.
  if (stored == QLatin1String("yes")) return TriState::yes;
  if (stored == QLatin1String("no")) return TriState::no;
  return TriState::all;
}

ListFiltersController::ListFiltersController(std::shared_ptr<PreferenceStore> store)
    : SettingsController(std::move(store)) {}

std::unique_ptr<ListFiltersController> ListFiltersController::load(std::shared_ptr<PreferenceStore> store) {
  // std::make_unique cannot reach the private constructor, hence new within a member function.
  // readAll runs before the pointer is handed out, so no caller sees an object that holds only its
  // initial values.
  std::unique_ptr<ListFiltersController> c(new ListFiltersController(std::move(store)));
  c->readAll();
  return c;
}

void ListFiltersController::readAll() {
  PreferenceStore& s = *store_;
  auto text = [&](const QString& key) { return SafePrefs::stringOrNone(s, key); };
  auto flag = [&](const QString& key, bool fallback) { return SafePrefs::getBoolOr(s, key, fallback); };

  playersGender_ = text(kPlayersGender);
  playersGuest_ = triStateFromStored(text(kPlayersGuest));
  playersAlphabetBar_ = flag(kPlayersAlphabetBar, false);
  playersClass_ = readInt(s, kPlayersClass);
  playersActivity_ = triStateFromStored(text(kPlayersActivity));
  playersDeactivated_ = flag(kPlayersDeactivated, false);
  playersHideAuto_ = flag(kPlayersHideAuto, false);
  // The member is a plain QString, so a missing entry needs a text. Unlike the tournament status
  // below, a stored text is taken over without comparing it with a list.
  playersGroup_ = text(kPlayersGroup).value_or(QStringLiteral("none"));
  addPlayersGender_ = text(kAddPlayersGender);
  addPlayersGuest_ = triStateFromStored(text(kAddPlayersGuest));
  addPlayersGroup_ = text(kAddPlayersGroup);
  addPlayersTown_ = text(kAddPlayersTown);
  usersRole_ = readInt(s, kUsersRole);

  // Built on the first call and kept for later ones.
  static const QSet<QString> statuses{QStringLiteral("all"), QStringLiteral("activeOrUpcoming"),
                                      QStringLiteral("running"), QStringLiteral("upcoming"),
                                      QStringLiteral("finished")};
  const auto status = text(kTournamentsStatus);
  // The status is tested before it is dereferenced. "running" is kept, while "Running" or a
  // missing entry gives "all"; only the member is corrected, the stored text is not rewritten
  // here.
  tournamentsStatus_ = status && statuses.contains(*status) ? *status : QStringLiteral("all");
  const auto duration = text(kTournamentsDuration);
  // The whole || expression is the condition: "multi" passes through as it is, and another text or
  // a missing entry leaves the optional empty.
  tournamentsDuration_ =
      duration == QLatin1String("single") || duration == QLatin1String("multi") ? duration : std::nullopt;
  tournamentsOnlyDirector_ = flag(kTournamentsOnlyDirector, false);
  tournamentsOnlyMine_ = flag(kTournamentsOnlyMine, false);
  switcherOnlyDirector_ = flag(kSwitcherOnlyDirector, false);
  // This flag and the next fall back to true, unlike the other flags here, so a missing entry
  // turns the filter on.
  challengesOnlyMine_ = flag(kChallengesOnlyMine, true);
  gamesOnlyMine_ = flag(kGamesHistoryOnlyMine, true);
  challengesStatus_ = readInt(s, kChallengesStatus);
  challengesClass_ = readInt(s, kChallengesClass);
  challengesCadence_ = readInt(s, kChallengesCadence);
  challengesOpenForMe_ = flag(kChallengesOpenForMe, false);
  eventsKind_ = readInt(s, kEventsKind);
  eventsMode_ = text(kEventsMode);
  eventsShowPast_ = flag(kEventsShowPast, false);
  eventsWeekHideEmpty_ = flag(kEventsWeekHideEmpty, false);
  eventsOpenOnly_ = flag(kEventsOpenOnly, false);
}

void ListFiltersController::writeBool(const QString& key, bool value) {
  store_->setBool(key, value);
  notifyListeners();
}

void ListFiltersController::writeTriState(const QString& key, TriState value) {
  // all is written as a text instead of removing the entry; both read back as all.
  store_->setString(key, triStateName(value));
  notifyListeners();
}

void ListFiltersController::writeTextOrRemove(const QString& key, const std::optional<QString>& value) {
  // Asks whether there is a value, not whether the text is empty: an empty QString is stored, and
  // only nullopt removes the entry.
  if (value) {
    store_->setString(key, *value);
  } else {
    store_->remove(key);
  }
  notifyListeners();
}

void ListFiltersController::setIntOrRemove(const QString& key, std::optional<int> value) {
  // 0 counts as a value and is stored; testing the number itself would wrongly remove it.
  if (value) {
    store_->setInt(key, *value);
  } else {
    store_->remove(key);
  }
  notifyListeners();
}

void ListFiltersController::writeText(const QString& key, const QString& value) {
  store_->setString(key, value);
  notifyListeners();
}

void ListFiltersController::setPlayersGender(const std::optional<QString>& v) {
  // The member comes first in each setter because the helper ends with the notification; in the
  // other order a listener could still read the old value.
  playersGender_ = v;
  writeTextOrRemove(kPlayersGender, v);
}
void ListFiltersController::setPlayersGuest(TriState v) {
  playersGuest_ = v;
  writeTriState(kPlayersGuest, v);
}
void ListFiltersController::setPlayersAlphabetBar(bool v) {
  playersAlphabetBar_ = v;
  writeBool(kPlayersAlphabetBar, v);
}
void ListFiltersController::setPlayersClass(std::optional<int> v) {
  playersClass_ = v;
  setIntOrRemove(kPlayersClass, v);
}
void ListFiltersController::setPlayersActivity(TriState v) {
  playersActivity_ = v;
  writeTriState(kPlayersActivity, v);
}
void ListFiltersController::setPlayersDeactivated(bool v) {
  playersDeactivated_ = v;
  writeBool(kPlayersDeactivated, v);
}
void ListFiltersController::setPlayersHideAuto(bool v) {
  playersHideAuto_ = v;
  writeBool(kPlayersHideAuto, v);
}
void ListFiltersController::setPlayersGroup(const QString& v) {
  playersGroup_ = v;
  writeText(kPlayersGroup, v);
}
void ListFiltersController::setAddPlayersGender(const std::optional<QString>& v) {
  addPlayersGender_ = v;
  writeTextOrRemove(kAddPlayersGender, v);
}
void ListFiltersController::setAddPlayersGuest(TriState v) {
  addPlayersGuest_ = v;
  writeTriState(kAddPlayersGuest, v);
}
void ListFiltersController::setAddPlayersGroup(const std::optional<QString>& v) {
  addPlayersGroup_ = v;
  writeTextOrRemove(kAddPlayersGroup, v);
}
void ListFiltersController::setAddPlayersTown(const std::optional<QString>& v) {
  addPlayersTown_ = v;
  writeTextOrRemove(kAddPlayersTown, v);
}
void ListFiltersController::setUsersRole(std::optional<int> v) {
  usersRole_ = v;
  setIntOrRemove(kUsersRole, v);
}
void ListFiltersController::setTournamentsStatus(const QString& v) {
  // Expects one of the texts listed in readAll. Another one would be held and stored, but the next
  // load would turn it into "all".
  tournamentsStatus_ = v;
  writeText(kTournamentsStatus, v);
}
void ListFiltersController::setTournamentsDuration(const std::optional<QString>& v) {
  // "single" and "multi" are the texts that survive a reload; nullopt removes the entry.
  tournamentsDuration_ = v;
  writeTextOrRemove(kTournamentsDuration, v);
}
void ListFiltersController::setTournamentsOnlyDirector(bool v) {
  tournamentsOnlyDirector_ = v;
  writeBool(kTournamentsOnlyDirector, v);
}
void ListFiltersController::setTournamentsOnlyMine(bool v) {
  tournamentsOnlyMine_ = v;
  writeBool(kTournamentsOnlyMine, v);
}
void ListFiltersController::setSwitcherOnlyDirector(bool v) {
  // Independent of tournamentsOnlyDirector_: each has its own member and key, so changing one
  // leaves the other alone.
  switcherOnlyDirector_ = v;
  writeBool(kSwitcherOnlyDirector, v);
}
void ListFiltersController::setChallengesOnlyMine(bool v) {
  challengesOnlyMine_ = v;
  writeBool(kChallengesOnlyMine, v);
}
void ListFiltersController::setGamesOnlyMine(bool v) {
  gamesOnlyMine_ = v;
  // The key has a longer name than the member. readAll uses the same key, without which the choice
  // would be lost on the next load.
  writeBool(kGamesHistoryOnlyMine, v);
}
void ListFiltersController::setChallengesStatus(std::optional<int> v) {
  challengesStatus_ = v;
  setIntOrRemove(kChallengesStatus, v);
}
void ListFiltersController::setChallengesClass(std::optional<int> v) {
  challengesClass_ = v;
  setIntOrRemove(kChallengesClass, v);
}
void ListFiltersController::setChallengesCadence(std::optional<int> v) {
  challengesCadence_ = v;
  setIntOrRemove(kChallengesCadence, v);
}
void ListFiltersController::setChallengesOpenForMe(bool v) {
  challengesOpenForMe_ = v;
  writeBool(kChallengesOpenForMe, v);
}
void ListFiltersController::setEventsKind(std::optional<int> v) {
  eventsKind_ = v;
  setIntOrRemove(kEventsKind, v);
}
void ListFiltersController::setEventsMode(const QString& v) {
  // Fills the optional and does not remove the entry, unlike the setters that take an optional.
  eventsMode_ = v;
  writeText(kEventsMode, v);
}
void ListFiltersController::setEventsShowPast(bool v) {
  eventsShowPast_ = v;
  writeBool(kEventsShowPast, v);
}
void ListFiltersController::setEventsWeekHideEmpty(bool v) {
  eventsWeekHideEmpty_ = v;
  writeBool(kEventsWeekHideEmpty, v);
}
void ListFiltersController::setEventsOpenOnly(bool v) {
  eventsOpenOnly_ = v;
  writeBool(kEventsOpenOnly, v);
}

}  // namespace kx

#include "moc_list_filters_controller.cpp"
