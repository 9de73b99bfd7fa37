/*
 * Checks that a tournament configuration keeps its values on the way through JSON, and that the
 * preset store keeps its list as one JSON text in the preferences. The store tests run on an
 * in-memory preference map, so they can read the raw text the store wrote or plant broken text
 * before a call. They compare two views: list() answers the readable presets sorted by name, while
 * the stored text keeps the order of saving and also entries that list() skips.
 */
#include <gtest/gtest.h>

#include <QHash>

#include "engine_test_util.h"
#include "core/tournament_config/tournament_config_store.h"
#include "core/util/errors.h"

using namespace kx;

namespace {

class MemoryPrefs : public PreferenceTextStore {
 public:
  std::optional<QString> getString(const QString& key) const override {
    // Only a missing key gives nullopt; a key stored with empty text still answers that text.
    auto it = values.constFind(key);
    return it == values.constEnd() ? std::nullopt : std::optional<QString>(*it);
  }
  void setString(const QString& key, const QString& value) override { values.insert(key, value); }
  // The key has to be the one the store writes under; otherwise this answers a null string and the
  // parsing below fails.
  QString stored() const { return values.value(QStringLiteral("tournament_config_presets")); }
  QHash<QString, QString> values;
};

QStringList names(const std::vector<SavedTournamentConfig>& presets) {
  QStringList out;
  for (const auto& p : presets) out << p.name;
  return out;
}

}  // namespace

TEST(TournamentConfig, DefaultsFromEmptyMap) {
  const TournamentConfig c = TournamentConfig::fromMap(Json::object());
  EXPECT_EQ(c, TournamentConfig{});
  // The literals pin the defaults themselves: the comparison above would still hold if a default
  // changed in the struct and in fromMap alike.
  EXPECT_EQ(c.type, 4);
  EXPECT_EQ(c.teamSize, 3);
  EXPECT_EQ(c.tournamentSystem, 1);
  EXPECT_FALSE(c.rounds.has_value());
  EXPECT_EQ(c.endsAfterTimeLimit, 2);
  EXPECT_EQ(c.pointsToWin, 13);
  EXPECT_TRUE(c.showOnScoreboard);
  EXPECT_TRUE(c.swissBuchholz);
  EXPECT_TRUE(c.swissAvoidRepeats);
  EXPECT_TRUE(c.swissAvoidDoubleByes);
  EXPECT_TRUE(c.helpersEnabled);
  EXPECT_FALSE(c.manualPairing);
}

TEST(TournamentConfig, MapRoundTripKeyOrderAndTypes) {
  TournamentConfig c;
  c.type = 2;
  c.rounds = 5;
  c.entryFeeCents = 500;
  c.keepGroupsTogether = true;
  c.helpersEnabled = false;
  const Json map = c.toMap();
  // Unset optionals are written as null, not left out, so the count does not depend on which
  // fields have a value.
  EXPECT_EQ(map.size(), 23u);
  // "type" first and "helpersEnabled" last is impossible in alphabetical order, so this proves the
  // keys keep the order they were inserted in.
  EXPECT_EQ(map.begin().key(), "type");
  EXPECT_EQ((--map.end()).key(), "helpersEnabled");
  EXPECT_TRUE(map["roundTimeLimit"].is_null());
  EXPECT_EQ(TournamentConfig::fromMap(map), c);

  // Fractions are cut off, not rounded: 12.7 gives 12. A null for an optional field is accepted.
  EXPECT_EQ(TournamentConfig::fromMap(Json::parse(R"({"teamSize":12.7,"rounds":null,"maxTeams":3.2})")).teamSize, 12);
  // Numbers are read leniently, types are not: the text "13" is no number and 1 is no boolean.
  EXPECT_THROW(TournamentConfig::fromMap(Json::parse(R"({"pointsToWin":"13"})")), InvalidDataException);
  EXPECT_THROW(TournamentConfig::fromMap(Json::parse(R"({"autoDelete":1})")), InvalidDataException);
}

TEST(TournamentConfigStore, SaveReplacesIgnoringCaseAndMovesToTheEnd) {
  MemoryPrefs prefs;
  LocalTournamentConfigStore store(prefs);
  TournamentConfig a;
  a.pointsToWin = 11;
  store.save(QStringLiteral("  Sommer  "), a);
  store.save(QStringLiteral("Herbst"), TournamentConfig{});
  store.save(QStringLiteral("   "), TournamentConfig{});  // blank: nothing
  TournamentConfig b;
  b.pointsToWin = 9;
  // Matches the padded "  Sommer  " saved first, as neither case nor outer blanks count. The list
  // goes from Sommer, Herbst to Herbst, SOMMER.
  store.save(QStringLiteral("SOMMER"), b);
  const Json stored = Json::parse(prefs.stored().toStdString());
  ASSERT_EQ(stored.size(), 2u);
  EXPECT_EQ(stored[0]["name"], "Herbst");
  EXPECT_EQ(stored[1]["name"], "SOMMER");
  EXPECT_EQ(stored[1]["config"]["pointsToWin"], 9);
  // Neither name contains a blank, so one found here would come from JSON formatting or an
  // untrimmed name.
  EXPECT_EQ(prefs.stored().indexOf(u' '), -1);  // compact text

  store.remove(QStringLiteral("sommer"));
  EXPECT_EQ(names(store.list()), QStringList({"Herbst"}));
}

TEST(TournamentConfigStore, ListSortsByNameIgnoringCase) {
  MemoryPrefs prefs;
  LocalTournamentConfigStore store(prefs);
  for (const char* n : {"gamma", "alpha", "Beta"}) store.save(QString::fromUtf8(n), TournamentConfig{});
  // A plain comparison by character code would put "Beta" first, since capitals sort before small
  // letters.
  EXPECT_EQ(names(store.list()), QStringList({"alpha", "Beta", "gamma"}));
}

TEST(TournamentConfigStore, DamagedStoredValuesDoNotLockTheUserOut) {
  MemoryPrefs prefs;
  LocalTournamentConfigStore store(prefs);
  // Not JSON at all: listing shows nothing, deleting leaves it, saving starts a new list.
  prefs.setString("tournament_config_presets", "{broken");
  EXPECT_TRUE(store.list().empty());
  store.remove("x");
  EXPECT_EQ(prefs.stored(), "{broken");
  store.save("Neu", TournamentConfig{});
  EXPECT_EQ(names(store.list()), QStringList({"Neu"}));

  // Odd entries: skipped by list, kept by save and delete; a preset with a bad value is skipped alone.
  prefs.setString("tournament_config_presets",
                  R"([1,{"name":7,"config":{}},{"name":"ok","config":{}},{"name":"bad","config":{"teamSize":"3"}},)"
                  R"({"name":"noconfig"}])");
  EXPECT_EQ(names(store.list()), QStringList({"ok"}));
  store.save("other", TournamentConfig{});
  const Json stored = Json::parse(prefs.stored().toStdString());
  // Five entries less the 1 leaves four, and "other" makes five, so it sits at index 4 and the
  // entry named 7 moves up to index 0.
  ASSERT_EQ(stored.size(), 5u);  // the non-object 1 is dropped, the rest kept
  EXPECT_EQ(stored[0]["name"], 7);
  EXPECT_EQ(stored[4]["name"], "other");
}
