// The scoreboard settings document: lenient reading, ranges, the fixed key
// order of writing, scenes; and the device's scoreboard id.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "core/scoreboard/scoreboard_config.h"
#include "core/scoreboard/scoreboard_status_repository.h"
#include "core/settings/preference_store.h"
#include "masterdata/fake_backend.h"

namespace kx {
namespace {

// A document that is no JSON object gives the defaults as a whole, while inside an object each bad
// value falls back by itself. A number outside its range moves to the nearer bound, but a value of
// the wrong type takes the field's default.
TEST(ScoreboardConfigTest, ReadsLenientlyWithinRanges) {
  const ScoreboardConfig& d = ScoreboardConfig::defaults();
  for (const char* text : {"", "   ", "[]", "42", "{broken", "null"})
    EXPECT_TRUE(ScoreboardConfig::parse(QString::fromUtf8(text)) == d) << text;
  EXPECT_TRUE(ScoreboardConfig::parse(std::nullopt) == d);

  auto parse = [](const char* t) { return ScoreboardConfig::parse(QString::fromUtf8(t)); };
  struct IntCase {
    const char* text;
    // A pointer to member lets one loop check a different field in each case.
    int64_t ScoreboardConfig::*field;
    int64_t want;
  } ints[] = {
      {R"({"rotateSeconds": 2})", &ScoreboardConfig::rotateSeconds, 5},
      {R"({"rotateSeconds": 7.9})", &ScoreboardConfig::rotateSeconds, 7},
      {R"({"rotateSeconds": "20"})", &ScoreboardConfig::rotateSeconds, 15},
      {R"({"rotateSeconds": 500})", &ScoreboardConfig::rotateSeconds, 120},
      {R"({"pollSeconds": 0})", &ScoreboardConfig::pollSeconds, 1},
      {R"({"pollSeconds": 600})", &ScoreboardConfig::pollSeconds, 60},
      {R"({"autoAdvanceSeconds": -5})", &ScoreboardConfig::autoAdvanceSeconds, 0},
      {R"({"autoAdvanceSeconds": 7200})", &ScoreboardConfig::autoAdvanceSeconds, 3600},
      {R"({"actionSeq": -3})", &ScoreboardConfig::actionSeq, -3},
  };
  // 2 is raised to 5 and 500 lowered to 120; 7.9 loses its fraction and becomes 7. The text "20"
  // is not converted, so rotateSeconds stays at its default 15. actionSeq keeps -3, as it has no
  // lower bound at zero.
  for (const auto& k : ints) EXPECT_EQ(parse(k.text).*k.field, k.want) << k.text;
  // The font scale is held between 0.8 and 2.5, and a number written as text gives the default
  // 1.0.
  EXPECT_EQ(parse(R"({"fontScale": 3})").fontScale, 2.5);
  EXPECT_EQ(parse(R"({"fontScale": 0.5})").fontScale, 0.8);
  EXPECT_EQ(parse(R"({"fontScale": "1.2"})").fontScale, 1.0);
  // The defaults of both fields are false, so reading 1 or "true" as a truth value would show up
  // here as true.
  EXPECT_FALSE(parse(R"({"sound": 1})").sound);
  EXPECT_FALSE(parse(R"({"pageBrotzeit": "true"})").pageBrotzeit);
  EXPECT_TRUE(parse(R"({"pageBrotzeit": true})").pageBrotzeit);
  // In the raw literal the \n reaches the parser as a JSON escape; the expected text holds the
  // real line break.
  EXPECT_EQ(parse(R"({"sponsorText": " A \n B "})").sponsorText, " A \n B ") << "text is kept untrimmed";
  EXPECT_EQ(parse(R"({"sponsorText": 5})").sponsorText, "");

  EXPECT_TRUE(parse(R"({"scenes": {}})").scenes.empty());
  // The bare 1 is dropped, so two scenes remain. A scene without a config takes the defaults, and
  // a name that is no text becomes empty without costing the scene its config.
  const auto s = parse(R"({"scenes": [1, {"name": "A"}, {"name": 3, "config": {"showClock": false}}]})");
  // The checks below index the list, so a wrong size has to end the test here.
  ASSERT_EQ(s.scenes.size(), 2u);
  EXPECT_EQ(s.scenes[0].name, "A");
  EXPECT_TRUE(s.scenes[0].config == d);
  EXPECT_EQ(s.scenes[1].name, "");
  EXPECT_FALSE(s.scenes[1].config.showClock);
}

TEST(ScoreboardConfigTest, WritesTheKeysInTheirOrderAndReadsThemBack) {
  const QString json = ScoreboardConfig::defaults().toJson();
  EXPECT_TRUE(json.startsWith(R"({"rotatePanel":true,"rotateSeconds":15,"fontScale":1.0,"showClock":true,)"))
      << json.toStdString();
  EXPECT_TRUE(json.endsWith(R"("sponsorText":"","sponsorLogo":"","action":"","actionSeq":0,"scenes":[]})"))
      << json.toStdString();
  // A new setting changes this count as well as the exact text in the next test.
  EXPECT_EQ(ScoreboardConfig::defaults().toMap().size(), 34u);
  EXPECT_TRUE(ScoreboardConfig::parse(json) == ScoreboardConfig::defaults());

  ScoreboardConfig c;
  // The umlaut shows that text outside ASCII survives writing and reading.
  c.sponsorText = "Bäckerei Huber";
  c.actionSeq = 12;
  c.action = "show:rules";
  ScoreboardScene scene;
  scene.name = "Abend";
  // The scene differs from the defaults, so a nested config lost on the way would break the
  // equality below.
  scene.config.stageBackground = false;
  c.scenes.push_back(scene);
  const auto back = ScoreboardConfig::parse(c.toJson());
  EXPECT_TRUE(back == c);
  // Equal settings must hash alike, or lookups in hash containers would miss them.
  EXPECT_EQ(qHash(back), qHash(c));
  EXPECT_FALSE(back == ScoreboardConfig::defaults());
}

TEST(ScoreboardConfigTest, WritesTheDefaultsExactlyAndCopiesWithChanges) {
  // The adjacent raw literals join into one string, so this pins the name, order and default of
  // all 34 keys.
  EXPECT_EQ(ScoreboardConfig::defaults().toJson(),
            R"({"rotatePanel":true,"rotateSeconds":15,"fontScale":1.0,"showClock":true,"stageBackground":true,)"
            R"("showWeather":true,"autoAdvanceSeconds":0,"pollSeconds":3,"pageLanes":true,"pageHistory":true,)"
            R"("pageTrophies":true,"pageRules":true,"pageBrotzeit":false,"pageBracket":true,"scoreCountUp":true,)"
            R"("leaderGlow":true,"newLeaderFlash":true,"roundProgress":true,"drawShow":true,"fannyAnimation":true,)"
            R"("updateCue":true,"awardsFireworks":true,"closingCeremony":true,"summaryJump":true,)"
            R"("featuredMatch":true,"ticker":true,"dayRecords":true,"tableMovement":true,"sound":false,)"
            R"("sponsorText":"","sponsorLogo":"","action":"","actionSeq":0,"scenes":[]})");
  // The input 2 is a whole number in JSON, yet it is written back as 2.0, once.
  EXPECT_EQ(ScoreboardConfig::parse(R"({"fontScale": 2})").toJson().count(R"("fontScale":2.0,)"), 1)
      << "a whole real stays a real";

  const ScoreboardConfig& d = ScoreboardConfig::defaults();
  // Fields not named in the braces keep their value. The 2 stays although parse() would raise it
  // to 5, so the range is applied on reading and not on copying.
  const ScoreboardConfig c = d.copyWith({.rotateSeconds = 2, .fontScale = 1.25, .sponsorText = " x ", .actionSeq = 9});
  EXPECT_EQ(c.rotateSeconds, 2) << "no clamping";
  EXPECT_EQ(c.fontScale, 1.25);
  EXPECT_EQ(c.sponsorText, " x ");
  EXPECT_EQ(c.actionSeq, 9);
  // Putting the four changed fields back gives the defaults again, which shows that the other 30
  // were copied untouched.
  EXPECT_TRUE(c.copyWith({.rotateSeconds = 15, .fontScale = 1.0, .sponsorText = "", .actionSeq = 0}) == d)
      << "every other field kept";
  EXPECT_TRUE(d.copyWith({}) == d);
  ScoreboardScene s{"A", d};
  EXPECT_EQ(d.copyWith({.scenes = std::vector<ScoreboardScene>{s}}).scenes.size(), 1u);
  EXPECT_NE(qHash(c), qHash(d));
}

TEST(ScoreboardStatusTest, KeepsTheDeviceIdAndBeatsOnlyWithABackend) {
  QTemporaryDir dir;
  const QString file = dir.filePath("prefs.json");
  auto prefs = std::make_shared<PreferenceStore>(file);
  test::FakeBackend backend;
  backend.cloud = false;
  ScoreboardStatusRepository repo(&backend, prefs);
  const QString id = repo.deviceId();
  EXPECT_EQ(id.size(), 36);
  EXPECT_EQ(repo.deviceId(), id);
  // A second store object on the same file has to find the id on disk, so deviceId() must have
  // saved it by the time it returned.
  EXPECT_EQ(ScoreboardStatusRepository(&backend, std::make_shared<PreferenceStore>(file)).deviceId(), id)
      << "the id survives a restart";
  repo.beat(id, ScoreboardStatusRepository::kDeviceName, "Cup", 4);
  EXPECT_TRUE(backend.procedureCalls.empty()) << "no backend: nothing is sent";

  backend.cloud = true;
  repo.beat(id, ScoreboardStatusRepository::kDeviceName, "Cup", 4);
  ASSERT_EQ(backend.procedureCalls.size(), 1u);
  EXPECT_EQ(backend.procedureCalls[0].name, "scoreboard_heartbeat");
  // The parameters are compared as a whole, so a missing, extra or renamed key fails too.
  EXPECT_EQ(backend.procedureCalls[0].params, (Json{{"p_device_id", id.toStdString()},
                                                    {"p_device_name", "Anzeigetafel · windows"},
                                                    {"p_tournament_name", "Cup"},
                                                    {"p_applied_action_seq", 4}}));

  // repo shares this store, so the removal reaches it at once: the id is looked up again and not
  // kept in the repository.
  prefs->remove(QString::fromLatin1(ScoreboardStatusRepository::kDeviceIdKey));
  EXPECT_NE(repo.deviceId(), id) << "a removed id is made anew";
}

}  // namespace
}  // namespace kx
