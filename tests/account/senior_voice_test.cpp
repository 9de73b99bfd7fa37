// The senior home's opponents, the voice service over a fake engine, and the
// once-only rules of the what's-new and module intro dialogs.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <atomic>
#include <future>
#include <thread>

#include "core/account/release_notes.h"
#include "core/account/senior_home.h"
#include "core/account/voice_service.h"
#include "core/settings/preference_classes.h"
#include "core/settings/preference_store.h"
#include "support/event_loop.h"

using namespace kx;
using namespace kx::account;

namespace {

// Checks who a player meets next, how the voice service copes with odd, failing or late speech
// engines, and which dialogs still have to be shown. The opponent tests pass small hand-built
// lists to plain functions and need no database. The voice tests hand an engine that logs its
// calls to the service and then read that log, or count how many engines were destroyed. The
// dialog test keeps its state in a preference file, where the order of calls matters because one
// call changes what the next answers.
TournamentWithPlayer entry(const QString& id, int row, const QString& name,
                           std::optional<QString> team = std::nullopt) {
  TournamentWithPlayer e{};
  e.participant.playerId = id;
  e.participant.currentRow = row;
  e.participant.teamId = team;
  e.player.id = id;
  e.player.firstName = name;
  return e;
}

// Leaving b empty makes a bye, and leaving the winner empty makes a match that is still to be
// played.
db::TournamentRoundMatch roundMatch(int round, QString a, std::optional<QString> b,
                                    std::optional<QString> winner = {}) {
  db::TournamentRoundMatch m{};
  m.roundNo = round;
  m.teamAId = a;
  m.teamBId = b;
  m.winnerTeamId = winner;
  return m;
}

}  // namespace

TEST(SeniorHome, Opponents) {
  // Row 1 has nobody above; row 3 sees row 2, and its own row while row 2 has a free seat.
  std::vector<TournamentWithPlayer> pyramid{entry("a", 1, "Anna"), entry("b", 2, "bert"), entry("c", 3, "Carl"),
                                            entry("d", 3, "Dora")};
  EXPECT_TRUE(pyramidOpponents(pyramid, QString("a")).isEmpty());
  // Row 2 holds just bert, so one seat is free and Dora from the player's own row counts too. With
  // Emil added the row is full and she drops out.
  EXPECT_EQ(pyramidOpponents(pyramid, QString("c")), QStringList({"bert", "Dora"}));
  pyramid.push_back(entry("e", 2, "Emil"));
  EXPECT_EQ(pyramidOpponents(pyramid, QString("c")), QStringList({"bert", "Emil"}));
  EXPECT_TRUE(pyramidOpponents(pyramid, QString("zz")).isEmpty());

  const std::vector<TournamentWithPlayer> teams{entry("p", 0, "P", QString("t1"))};
  const QHash<QString, QString> names{{"t2", "Die Kugeln"}};
  // Team t3 has no entry in the name map, so its name becomes a dash. An unnamed opponent still
  // counts as one, unlike a bye.
  EXPECT_EQ(nextMatchOpponent(teams, {roundMatch(2, "t3", QString("t1")), roundMatch(1, "t1", std::nullopt)}, names,
                              QString("p")),
            QStringList{"—"});  // the bye of round 1 never counts
  // Round 1 already has a winner, so the search moves on to round 2, where the player's team
  // stands on the B side and the opponent is taken from A.
  EXPECT_EQ(
      nextMatchOpponent(teams, {roundMatch(1, "t1", QString("t2"), QString("t1")), roundMatch(2, "t2", QString("t1"))},
                        names, QString("p")),
      QStringList{"Die Kugeln"});
  EXPECT_TRUE(
      nextMatchOpponent(teams, {roundMatch(1, "t1", QString("t2"), QString("t2"))}, names, QString("p")).isEmpty());

  auto match = [](std::optional<QString> a, std::optional<QString> b, std::optional<QString> w = {}) {
    db::TournamentMatch m{};
    m.playerAId = a;
    m.playerBId = b;
    m.winnerId = w;
    return m;
  };
  const QHash<QString, QString> players{{"x", "Xaver"}};
  // Both open matches against x are listed, whichever side the player is on and without merging
  // repeats. The match against y has a winner and is left out. The empty seat and the unnamed q
  // together yield a single dash.
  EXPECT_EQ(championshipOpponents({match(QString("p"), QString("x")), match(QString("x"), QString("p")),
                                   match(QString("p"), std::nullopt), match(QString("p"), QString("y"), QString("p")),
                                   match(QString("q"), QString("p"))},
                                  players, QString("p")),
            QStringList({"Xaver", "Xaver", "—"}));
  EXPECT_TRUE(championshipOpponents({match(QString("p"), QString("x"))}, players, std::nullopt).isEmpty());

  db::Tournament t1{}, t2{}, t3{};
  t1.id = "1", t1.name = "zeta", t1.status = 2;
  t2.id = "2", t2.name = "Alpha", t2.status = 2;
  t3.id = "3", t3.name = "beta", t3.status = 1;
  // All three ids are the player's, so the status decides: 2 is kept and 1 is dropped. The rest is
  // sorted by name, which puts Alpha ahead of zeta despite the input order.
  const auto running = runningTournamentsOf({t1, t2, t3}, {"1", "2", "3"});
  ASSERT_EQ(running.size(), 2u);
  EXPECT_EQ(running[0].name, "Alpha");
  EXPECT_EQ(running[1].name, "zeta");
}

namespace {

struct FakeEngine : TextToSpeechEngine {
  // Kept as a raw variant so that a test can return something that is not a list, or a list with
  // entries of the wrong kind.
  QVariant answer;
  QStringList calls;
  bool throwOnStop = false;
  QVariant voices() override { return answer; }
  void stop() override {
    // The call is logged before the throw, so the log shows the attempt even when it fails.
    calls << "stop";
    if (throwOnStop) throw std::runtime_error("engine gone");
  }
  void setLanguage(const QString& l) override { calls << "lang " + l; }
  void setSpeechRate(double r) override { calls << QString("rate %1").arg(r); }
  void setVolume(double v) override { calls << QString("volume %1").arg(v); }
  void setPitch(double p) override { calls << QString("pitch %1").arg(p); }
  void setVoice(const QString& n, const QString& l) override { calls << "voice " + n + " " + l; }
  void speak(const QString& t) override { calls << "speak " + t; }
};

struct CountingRecognizer : SpeechRecognizer {
  int cancels = 0;
  void cancel() override { ++cancels; }
};

QVariantMap voice(const QString& name, const QString& locale) { return {{"name", name}, {"locale", locale}}; }

}  // namespace

TEST(VoiceService, GermanVoicesPreviewAndDispose) {
  auto engine = std::make_unique<FakeEngine>();
  // The service takes ownership of the engine; this pointer stays for changing the answer and
  // reading the log while the service is alive.
  FakeEngine* e = engine.get();
  CountingRecognizer recognizer;
  VoiceService service(std::move(engine), recognizer, std::make_unique<AudioPlayer>(VoiceService::kBeepPlayerId));

  // Nine entries leave four. Eve is not German, one name is empty, the second Anton with de_AT is
  // a repeat, 5 is no map, and Berta has no locale. The prefix is matched whatever the case or
  // separator, so DE-ch and de_AT both count.
  e->answer = QVariantList{voice("zora", "de-DE"),
                           voice("Anton", "de_AT"),
                           voice("Carla", "DE-ch"),
                           voice("Eve", "en-US"),
                           voice("", "de-DE"),
                           voice("Anton", "de_AT"),
                           voice("Anton", "de-DE"),
                           QVariant(5),
                           QVariantMap{{"name", "Berta"}, {"locale", QVariant()}}};
  const auto voices = service.germanVoices();
  ASSERT_EQ(voices.size(), 4u);
  // The locale is returned as the engine wrote it, underscore included. Two voices with the same
  // name but different locales are not duplicates.
  EXPECT_EQ(voices[0], (Voice{"de_AT", "Anton"}));
  EXPECT_EQ(voices[1], (Voice{"de-DE", "Anton"}));
  EXPECT_EQ(voices[2].name, "Carla");
  EXPECT_EQ(voices[3].name, "zora");
  e->answer = QString("not a list");
  EXPECT_TRUE(service.germanVoices().empty());

  service.previewVoice(std::nullopt, std::nullopt, "Hallo");
  // The order matters: the running speech is stopped and the settings are made before speaking.
  // With no voice chosen, setVoice is not called and the language falls back to de-DE.
  EXPECT_EQ(e->calls, QStringList({"stop", "lang de-DE", "rate 0.44", "volume 1", "pitch 1", "speak Hallo"}));
  // Without clearing, the check below would also see the calls of the first preview.
  e->calls.clear();
  service.previewVoice(QString("de-AT"), QString("Anton"), "Servus");
  EXPECT_TRUE(e->calls.contains("voice Anton de-AT"));

  // Stop is the first call of a preview, so this breaks it before anything is spoken. An exception
  // leaving the service would fail the test.
  e->throwOnStop = true;
  service.previewVoice(std::nullopt, std::nullopt, "x");  // fails silently
  service.dispose();
  service.dispose();
  // Disposing twice is allowed, even with the engine still failing, and cancels the recogniser
  // both times.
  EXPECT_EQ(recognizer.cancels, 2);
}

TEST(ReleaseNotes, DialogsShowOnce) {
  QTemporaryDir dir;
  PreferenceStore store(dir.filePath("p.json"));
  ASSERT_EQ(releaseNotes().size(), 2u);
  // The newest release must stand first in the list and carry the latest build number, so a new
  // entry means changing the constant too.
  EXPECT_EQ(releaseNotes().front().build, kLatestReleaseBuild);
  EXPECT_EQ(releaseNotes()[1].newItems.size(), 10);

  // The last seen build lies below the latest one, which is why the dialog is due on this launch.
  store.setInt(WhatsNewState::kSeenBuildKey, 13);
  EXPECT_TRUE(WhatsNewState::registerLaunchAndShouldShow(kLatestReleaseBuild, store));
  closeWhatsNew(false, store);
  EXPECT_EQ(store.getInt(WhatsNewState::kSeenBuildKey), 14);
  // Closing without the tick records build 14 as seen but writes no suppression key, so later
  // releases can show their notes.
  EXPECT_FALSE(store.contains(WhatsNewState::kSuppressedKey));
  closeWhatsNew(true, store);
  EXPECT_EQ(store.getBool(WhatsNewState::kSuppressedKey), true);

  EXPECT_TRUE(takeModuleIntro("helpers", store));
  EXPECT_FALSE(takeModuleIntro("helpers", store));  // seen before it showed, even if dismissed
  // These two modules have no intro even when asked for the first time, and asking must not write
  // a key for them.
  EXPECT_FALSE(takeModuleIntro("events", store));
  EXPECT_FALSE(takeModuleIntro("challenges", store));
  EXPECT_FALSE(store.contains(ModuleIntro::suppressedKey("events")));
}

TEST(VoiceService, SlowOrFailingEngineGivesTheSilentOne) {
  // Shared and atomic because an engine may be destroyed on a worker thread while this thread
  // reads the count.
  auto destroyed = std::make_shared<std::atomic<int>>(0);
  struct Tracked : FakeEngine {
    std::shared_ptr<std::atomic<int>> gone;
    ~Tracked() override { ++*gone; }
  };
  auto tracked = [destroyed] {
    auto e = std::make_unique<Tracked>();
    e->gone = destroyed;
    e->answer = QVariantList{voice("Anna", "de-DE")};
    return e;
  };
  // The late engine arrives only after the service was checked, however
  // slowly the machine runs; the others have all the time they need.
  auto arrive = std::make_shared<std::promise<void>>();
  // The function that waits on this is copied into the case list, and a plain future cannot be
  // copied.
  const std::shared_future<void> arrived = arrive->get_future().share();
  struct Case {
    const char* what;
    std::function<std::unique_ptr<TextToSpeechEngine>()> make;
    int budgetMs;
    size_t voices;
  };
  const std::vector<Case> cases{
      {"ready at once", tracked, test::kPatientMs, 1},
      {"too late",
       [tracked, arrived] {
         // Blocks until the promise is set after the loop, so the loop can finish only if the
         // engine is made on another thread.
         arrived.wait();
         return tracked();
       },
       40, 0},
      {"throws", []() -> std::unique_ptr<TextToSpeechEngine> { throw std::runtime_error("no daemon"); },
       test::kPatientMs, 0},
      {"none", [] { return std::unique_ptr<TextToSpeechEngine>(); }, test::kPatientMs, 0},
  };
  for (const auto& c : cases) {
    CountingRecognizer recognizer;
    // The service accepts having no audio player. When the engine is late, throws or is null, it
    // gets a silent one, which reports no voices.
    VoiceService service(createTextToSpeechWithin(c.make, c.budgetMs), recognizer, nullptr);
    // No voice from the late engine: the service did not wait for it.
    EXPECT_EQ(service.germanVoices().size(), c.voices) << c.what;
    // Previewing and disposing must also work on the silent engine, so they run in all four cases.
    service.previewVoice(std::nullopt, std::nullopt, "Hallo");
    service.dispose();
  }
  // The late engine is dropped on its worker once it arrives.
  arrive->set_value();
  // Two engines were made: the one that was ready, destroyed with its service, and the late one,
  // destroyed by its worker. The other two cases made none. The worker finishes in its own time,
  // hence the wait.
  EXPECT_TRUE(test::waitUntil([&] { return *destroyed == 2; }));
}
