/*
 * Runs the list filters controller against a preference store on a temporary file and pins down
 * what it reads, writes and announces. The setters are covered by one table, so the same checks
 * run for each row: set a value, look at the raw stored entry, then load a second controller from
 * the file. The other tests cover what the table can't show: the defaults of an empty store, the
 * removal of a key by passing none, and stored values that don't fit. The store is the only state
 * the controllers share, so a value crosses from one to the next through the file.
 */
#include <functional>

#include "core/settings/list_filters_controller.h"
#include "prefs_fixture.h"

namespace kx::test {
namespace {

using ListFiltersTest = PrefsTest;
using C = ListFiltersController;

// The defaults are not uniform: two of the booleans start as true while the other filters start as
// off, none or a word of their own. Users who never touched a filter have no stored key, so a
// changed default changes their lists at once.
TEST_F(ListFiltersTest, FreshInstallationDefaults) {
  auto f = C::load(store);
  EXPECT_TRUE(f->challengesOnlyMine());
  EXPECT_TRUE(f->gamesOnlyMine());
  EXPECT_EQ(f->playersGroup(), QStringLiteral("none"));
  EXPECT_EQ(f->tournamentsStatus(), QStringLiteral("all"));
  EXPECT_FALSE(f->eventsMode().has_value());  // the events screen reads none as list
  EXPECT_EQ(f->playersGuest(), TriState::all);
  EXPECT_EQ(f->playersActivity(), TriState::all);
  EXPECT_EQ(f->addPlayersGuest(), TriState::all);
  // An optional counts as true here when it holds something, even 0, so a default of 0 in place of
  // none would fail. One set filter is enough to make the whole chain true.
  EXPECT_FALSE(f->playersGender() || f->playersClass() || f->addPlayersGender() || f->addPlayersGroup() ||
               f->addPlayersTown() || f->usersRole() || f->tournamentsDuration() || f->challengesStatus() ||
               f->challengesClass() || f->challengesCadence() || f->eventsKind());
  EXPECT_FALSE(f->playersAlphabetBar() || f->playersDeactivated() || f->playersHideAuto() ||
               f->tournamentsOnlyDirector() || f->tournamentsOnlyMine() || f->switcherOnlyDirector() ||
               f->challengesOpenForMe() || f->eventsShowPast() || f->eventsWeekHideEmpty() || f->eventsOpenOnly());
  EXPECT_TRUE(store->keys().isEmpty());  // loading writes nothing
}

// One row of the setter table. Setting and reading are separate functions because the read runs
// twice: on the controller that was just changed and on another one loaded from the file.
struct SetterCase {
  const char* name;
  QString key;
  std::function<void(C&)> set;
  Json stored;  // null: the key is removed
  std::function<bool(const C&)> reads;
};

// The values differ from the defaults, so a setter that did nothing would be noticed by its
// getter. The exception is addPlayersGuest, set to its default "all": there the stored entry is
// the proof, and it shows that a default is written out too, not dropped. The 0 for eventsKind
// shows that zero is a value of its own and is not taken for none.
std::vector<SetterCase> setterCases() {
  const QString m = QStringLiteral("m");
  return {
      {"playersGender", C::kPlayersGender, [](C& c) { c.setPlayersGender(QStringLiteral("f")); }, "f",
       [](const C& c) { return c.playersGender() == QStringLiteral("f"); }},
      {"playersGuest", C::kPlayersGuest, [](C& c) { c.setPlayersGuest(TriState::yes); }, "yes",
       [](const C& c) { return c.playersGuest() == TriState::yes; }},
      {"playersAlphabetBar", C::kPlayersAlphabetBar, [](C& c) { c.setPlayersAlphabetBar(true); }, true,
       [](const C& c) { return c.playersAlphabetBar(); }},
      {"playersClass", C::kPlayersClass, [](C& c) { c.setPlayersClass(3); }, 3,
       [](const C& c) { return c.playersClass() == 3; }},
      {"playersActivity", C::kPlayersActivity, [](C& c) { c.setPlayersActivity(TriState::no); }, "no",
       [](const C& c) { return c.playersActivity() == TriState::no; }},
      {"playersDeactivated", C::kPlayersDeactivated, [](C& c) { c.setPlayersDeactivated(true); }, true,
       [](const C& c) { return c.playersDeactivated(); }},
      {"playersHideAuto", C::kPlayersHideAuto, [](C& c) { c.setPlayersHideAuto(true); }, true,
       [](const C& c) { return c.playersHideAuto(); }},
      {"playersGroup", C::kPlayersGroup, [](C& c) { c.setPlayersGroup(QStringLiteral("town")); }, "town",
       [](const C& c) { return c.playersGroup() == QStringLiteral("town"); }},
      {"addPlayersGender", C::kAddPlayersGender, [](C& c) { c.setAddPlayersGender(QStringLiteral("m")); }, "m",
       [](const C& c) { return c.addPlayersGender() == QStringLiteral("m"); }},
      {"addPlayersGuest", C::kAddPlayersGuest, [](C& c) { c.setAddPlayersGuest(TriState::all); }, "all",
       [](const C& c) { return c.addPlayersGuest() == TriState::all; }},
      {"addPlayersGroup", C::kAddPlayersGroup, [](C& c) { c.setAddPlayersGroup(QStringLiteral("g1")); }, "g1",
       [](const C& c) { return c.addPlayersGroup() == QStringLiteral("g1"); }},
      {"addPlayersTown", C::kAddPlayersTown, [](C& c) { c.setAddPlayersTown(QStringLiteral("Köln")); }, "Köln",
       [](const C& c) { return c.addPlayersTown() == QStringLiteral("Köln"); }},
      {"usersRole", C::kUsersRole, [](C& c) { c.setUsersRole(4); }, 4, [](const C& c) { return c.usersRole() == 4; }},
      {"tournamentsStatus", C::kTournamentsStatus, [](C& c) { c.setTournamentsStatus(QStringLiteral("running")); },
       "running", [](const C& c) { return c.tournamentsStatus() == QStringLiteral("running"); }},
      {"tournamentsDuration", C::kTournamentsDuration, [](C& c) { c.setTournamentsDuration(QStringLiteral("multi")); },
       "multi", [](const C& c) { return c.tournamentsDuration() == QStringLiteral("multi"); }},
      {"tournamentsOnlyDirector", C::kTournamentsOnlyDirector, [](C& c) { c.setTournamentsOnlyDirector(true); }, true,
       [](const C& c) { return c.tournamentsOnlyDirector(); }},
      {"tournamentsOnlyMine", C::kTournamentsOnlyMine, [](C& c) { c.setTournamentsOnlyMine(true); }, true,
       [](const C& c) { return c.tournamentsOnlyMine(); }},
      {"switcherOnlyDirector", C::kSwitcherOnlyDirector, [](C& c) { c.setSwitcherOnlyDirector(true); }, true,
       [](const C& c) { return c.switcherOnlyDirector(); }},
      {"challengesOnlyMine", C::kChallengesOnlyMine, [](C& c) { c.setChallengesOnlyMine(false); }, false,
       [](const C& c) { return !c.challengesOnlyMine(); }},
      {"gamesOnlyMine", C::kGamesHistoryOnlyMine, [](C& c) { c.setGamesOnlyMine(false); }, false,
       [](const C& c) { return !c.gamesOnlyMine(); }},
      {"challengesStatus", C::kChallengesStatus, [](C& c) { c.setChallengesStatus(1); }, 1,
       [](const C& c) { return c.challengesStatus() == 1; }},
      {"challengesClass", C::kChallengesClass, [](C& c) { c.setChallengesClass(2); }, 2,
       [](const C& c) { return c.challengesClass() == 2; }},
      {"challengesCadence", C::kChallengesCadence, [](C& c) { c.setChallengesCadence(3); }, 3,
       [](const C& c) { return c.challengesCadence() == 3; }},
      {"challengesOpenForMe", C::kChallengesOpenForMe, [](C& c) { c.setChallengesOpenForMe(true); }, true,
       [](const C& c) { return c.challengesOpenForMe(); }},
      {"eventsKind", C::kEventsKind, [](C& c) { c.setEventsKind(0); }, 0,
       [](const C& c) { return c.eventsKind() == 0; }},
      {"eventsMode", C::kEventsMode, [](C& c) { c.setEventsMode(QStringLiteral("week")); }, "week",
       [](const C& c) { return c.eventsMode() == QStringLiteral("week"); }},
      {"eventsShowPast", C::kEventsShowPast, [](C& c) { c.setEventsShowPast(true); }, true,
       [](const C& c) { return c.eventsShowPast(); }},
      {"eventsWeekHideEmpty", C::kEventsWeekHideEmpty, [](C& c) { c.setEventsWeekHideEmpty(true); }, true,
       [](const C& c) { return c.eventsWeekHideEmpty(); }},
      {"eventsOpenOnly", C::kEventsOpenOnly, [](C& c) { c.setEventsOpenOnly(true); }, true,
       [](const C& c) { return c.eventsOpenOnly(); }},
  };
}

// Every setter writes its key and notifies, on every call, and the next start reads it back.
TEST_F(ListFiltersTest, EverySetterWritesAndNotifiesEvenForTheSameValue) {
  const auto cases = setterCases();
  // Guards the table itself: a row lost by accident fails here. A new row means raising this
  // number and the one after the loop.
  ASSERT_EQ(cases.size(), 29u);
  QSet<QString> keys;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    keys.insert(c.key);
    // Clearing first gives each row a controller with nothing but defaults, so a row can't pass
    // thanks to a key left by the one before.
    store->clear();
    auto f = C::load(store);
    // Connected after loading, so the count holds the notifications of the setter alone.
    Notifications n(*f);
    c.set(*f);
    EXPECT_EQ(n.count, 1);
    EXPECT_TRUE(c.reads(*f));
    // This has to be an ASSERT, because the next line dereferences the optional.
    ASSERT_TRUE(store->value(c.key).has_value());
    // Compares the raw entry, not the getter's answer. That fixes the file format: the three-way
    // filters are kept as the words yes, no and all, the classes as numbers, the switches as
    // booleans.
    EXPECT_EQ(*store->value(c.key), c.stored);

    // The key is taken away behind the controller's back while it still holds the value. A setter
    // that skipped equal values would leave the key missing and the count at 1.
    store->remove(c.key);
    c.set(*f);  // unchanged value: still written and notified
    EXPECT_EQ(n.count, 2);
    EXPECT_TRUE(store->contains(c.key));
    // Loads from a new store on the same file, so the value must have reached the disk by the time
    // the setter returned.
    EXPECT_TRUE(c.reads(*C::load(reopen())));
  }
  // Two setters sharing a key would pass row by row, since the store is cleared in between. The
  // set would then hold 28 keys.
  EXPECT_EQ(keys.size(), 29);
}

TEST_F(ListFiltersTest, NoneRemovesOptionalKeys) {
  auto f = C::load(store);
  f->setPlayersClass(2);
  f->setUsersRole(1);
  f->setPlayersGender(QStringLiteral("m"));
  f->setEventsKind(1);
  // Connected after the four values are set, so the expected 4 stands for the removals alone.
  Notifications n(*f);
  f->setPlayersClass(std::nullopt);
  f->setUsersRole(std::nullopt);
  f->setPlayersGender(std::nullopt);
  f->setEventsKind(std::nullopt);
  EXPECT_EQ(n.count, 4);
  // An entry holding null would still be listed here, so none has to remove the key, not blank it.
  EXPECT_TRUE(store->keys().isEmpty());
  auto again = C::load(reopen());
  EXPECT_FALSE(again->playersClass().has_value());
  EXPECT_FALSE(again->usersRole().has_value());
}

TEST_F(ListFiltersTest, StoredValuesOutsideTheAllowedSetReadAsDefaults) {
  // Three words outside their allowed sets: "archived" must read as "all", "weekend" as none and
  // "maybe" as TriState::all. None of them may throw or reach the lists as an unknown filter.
  store->setString(C::kTournamentsStatus, QStringLiteral("archived"));
  store->setString(C::kTournamentsDuration, QStringLiteral("weekend"));
  store->setString(C::kPlayersGuest, QStringLiteral("maybe"));
  store->setString(C::kPlayersActivity, QStringLiteral("all"));
  store->setString(C::kChallengesOnlyMine, QStringLiteral("false"));  // a boolean stored as text
  store->setString(C::kPlayersClass, QStringLiteral("3"));            // an integer stored as text
  auto f = C::load(store);
  EXPECT_EQ(f->tournamentsStatus(), QStringLiteral("all"));
  EXPECT_FALSE(f->tournamentsDuration().has_value());
  EXPECT_EQ(f->playersGuest(), TriState::all);
  EXPECT_EQ(f->playersActivity(), TriState::all);
  // The text is not parsed. The answer is the default true, although the stored word says the
  // opposite.
  EXPECT_TRUE(f->challengesOnlyMine());
  EXPECT_FALSE(store->contains(C::kChallengesOnlyMine));  // the wrong-typed boolean is removed
  // The text "3" is not converted to the number 3 either; the filter reads as unset.
  EXPECT_FALSE(f->playersClass().has_value());
  EXPECT_TRUE(store->contains(C::kPlayersClass));  // other kinds are left as they are
}

}  // namespace
}  // namespace kx::test
