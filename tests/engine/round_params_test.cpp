/*
 * Checks how per-round settings are resolved from tournament-wide values plus a JSON text of
 * overrides, and how that text is rewritten. The resolver goes from override to tournament value
 * to built-in default, field by field, and unusable input falls through to the next level. The
 * same tolerance for untidy text is checked for the comma-separated lane ids and player classes,
 * where an empty result is stored as no value instead of an empty string.
 */
#include <gtest/gtest.h>

#include "engine_test_util.h"
#include "core/players/player_classes.h"
#include "core/turnier/lane_planning.h"
#include "core/turnier/round_params.h"
#include "l10n/app_localizations.h"

using namespace kx;

namespace {
RoundParams rp(std::optional<int64_t> tl, int64_t ea, int64_t pw) { return {tl, ea, pw}; }
}  // namespace

TEST(RoundParams, DefaultsWithoutSettings) {
  const RoundSettingsSource none;
  for (int64_t round : {1, 2, 9}) EXPECT_EQ(RoundParams::resolve(none, round), rp(std::nullopt, 2, 13));
  EXPECT_EQ(RoundParams::defaultsOf({0, 3, 11, {}}), rp(std::nullopt, 3, 11));  // 0 minutes: no limit
  EXPECT_EQ(RoundParams::defaultsOf({45, {}, {}, {}}), rp(45, 2, 13));
}

TEST(RoundParams, MalformedOverridesFallBackToDefaults) {
  // The last text is valid JSON, but round 2 holds the number 7 instead of an object and "x" is no
  // round, so neither counts as an override.
  for (const char* text : {"not json", "[1,2]", "{}", "  ", "{\"x\":{\"tl\":5},\"2\":7}"}) {
    const RoundSettingsSource t{30, 2, 13, QString::fromUtf8(text)};
    EXPECT_EQ(RoundParams::resolve(t, 2), rp(30, 2, 13)) << text;
  }
}

TEST(RoundParams, OverridesResolvePerRound) {
  // The limit given as text "45" is accepted as a number, and the two fields missing from the
  // entry come from the tournament.
  RoundSettingsSource t{{}, 2, 13, QStringLiteral("{\"3\":{\"tl\":\"45\"}}")};
  EXPECT_EQ(RoundParams::resolve(t, 3), rp(45, 2, 13));
  EXPECT_EQ(RoundParams::resolve(t, 4), rp(std::nullopt, 2, 13));
  // tl 0 or negative removes a tournament-wide limit; numbers are truncated.
  t = {40, 2, 13,
       QStringLiteral("{\"1\":{\"tl\":0},\"2\":{\"tl\":-5,\"pw\":11.9},\"2\":{\"tl\":-5,\"pw\":11.9,\"ea\":\"x\"}}")};
  EXPECT_EQ(RoundParams::resolve(t, 1), rp(std::nullopt, 2, 13));
  // 11.9 becomes 11, and the unreadable "ea" falls back to 2 without spoiling the rest of the
  // entry. Round 3 has no entry and so keeps the limit of 40.
  EXPECT_EQ(RoundParams::resolve(t, 2), rp(std::nullopt, 2, 11));
  EXPECT_EQ(RoundParams::resolve(t, 3), rp(40, 2, 13));
}

TEST(RoundParams, UpsertNormalisesAndRemovesDefaults) {
  RoundSettingsSource t{{}, 2, 13, QStringLiteral("{\"5\":{\"tl\":\"30\"},\"bad\":1,\"2\":{\"pw\":11}}")};
  auto text = RoundParams::upsertOverride(t, 4, rp(20, 1, 13));
  // Every surviving entry is rewritten with all three fields as numbers, and "bad" is dropped.
  // Round 2 gets tl 0 for "no limit", because a missing tl would fall back to the tournament's
  // limit.
  EXPECT_EQ(text, QStringLiteral("{\"5\":{\"tl\":30,\"ea\":2,\"pw\":13},\"2\":{\"tl\":0,\"ea\":2,\"pw\":11},"
                                 "\"4\":{\"tl\":20,\"ea\":1,\"pw\":13}}"));
  // An existing key keeps its place.
  t.roundParams = text;
  text = RoundParams::upsertOverride(t, 5, rp(35, 2, 13));
  EXPECT_TRUE(text->startsWith(QStringLiteral("{\"5\":{\"tl\":35,")));
  // Setting rounds back to the defaults removes them; nothing left gives no text.
  t.roundParams = QStringLiteral("{\"4\":{\"tl\":20,\"ea\":1,\"pw\":13}}");
  EXPECT_EQ(RoundParams::upsertOverride(t, 4, rp(std::nullopt, 2, 13)), std::nullopt);
}

TEST(RoundParams, AsInt) {
  EXPECT_EQ(RoundParams::_asInt(Json(7)), 7);
  // Truncation goes towards zero, so -7.8 gives -7 and not -8.
  EXPECT_EQ(RoundParams::_asInt(Json(-7.8)), -7);
  EXPECT_EQ(RoundParams::_asInt(Json("12")), 12);
  EXPECT_EQ(RoundParams::_asInt(Json("1x")), std::nullopt);
  EXPECT_EQ(RoundParams::_asInt(Json(true)), std::nullopt);
  EXPECT_EQ(RoundParams::_asInt(Json(nullptr)), std::nullopt);
  // A number beyond the 64-bit range gives no value; casting such a double directly would be
  // undefined behaviour.
  EXPECT_EQ(RoundParams::_asInt(Json(1e300)), std::nullopt);
}

TEST(LaneIds, EncodeAndParse) {
  EXPECT_EQ(encodeLaneIds({" L1", "L2 ", ""}), QStringLiteral("L1,L2"));
  EXPECT_EQ(encodeLaneIds({" ", ""}), std::nullopt);
  // Ids are trimmed and blanks dropped, but duplicates stay, both here and when parsing.
  EXPECT_EQ(encodeLaneIds({"L1", " L1"}), QStringLiteral("L1,L1"));
  EXPECT_EQ(parseLaneIds(QStringLiteral(" L1 ,, L2,L1 ,")), QStringList({"L1", "L2", "L1"}));
  EXPECT_TRUE(parseLaneIds(std::nullopt).isEmpty());
}

TEST(PlayerClasses, ParseEncodeAndLabels) {
  // Parsing keeps the order of first appearance, whereas encoding sorts: {5, 1, 7, 5} becomes
  // "1,5". Both drop duplicates and numbers outside 1 to 6.
  EXPECT_EQ(parsePlayerClasses(QStringLiteral("6, 2,x,9,2")), (QList<int>{6, 2}));
  EXPECT_TRUE(parsePlayerClasses(QStringLiteral("  ")).isEmpty());
  EXPECT_TRUE(parsePlayerClasses(std::nullopt).isEmpty());
  EXPECT_EQ(encodePlayerClasses({5, 1, 7, 5}), QStringLiteral("1,5"));
  EXPECT_EQ(encodePlayerClasses({}), std::nullopt);
  EXPECT_EQ(encodePlayerClasses({0}), std::nullopt);
  EXPECT_FALSE(PlayerClasses::isValid(std::nullopt));
  EXPECT_TRUE(PlayerClasses::isValid(1));
  EXPECT_FALSE(PlayerClasses::isValid(7));

  EXPECT_EQ(playerClassLabel("en", 6), QStringLiteral("Seniors"));
  EXPECT_EQ(playerClassLabel("fr", 6), QStringLiteral("Seniors"));
  EXPECT_EQ(playerClassLabel("de", 6), QStringLiteral("Senioren"));
  // A language without its own labels gets the German ones.
  EXPECT_EQ(playerClassLabel("it", 3), QStringLiteral("Damen"));
  EXPECT_EQ(playerClassLabel("fr", 2), QStringLiteral("Jeunes"));
  EXPECT_EQ(playerClassLabel("en", 0), std::nullopt);
  EXPECT_EQ(playerClassLabel("de", 7), std::nullopt);
  EXPECT_EQ(playerClassLabel("de", std::nullopt), std::nullopt);
  EXPECT_EQ(playerClassLabel(AppLocalizationsFr(), 1), QStringLiteral("Enfants"));
  EXPECT_EQ(playerClassLabel(AppLocalizationsEn(), 4), QStringLiteral("Men"));
  EXPECT_EQ(playerClassLabel(AppLocalizationsDe(), 5), QStringLiteral("Erwachsene"));
}
