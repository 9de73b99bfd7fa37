/*
 * Tests the settings controllers on a preference store supplied by the fixture. The usual path is
 * to put a raw value into the store, load a controller from it and check how the value was
 * decoded, then call a setter and look at the store and the number of notifications. Loading again
 * from a reopened store shows that a value was really saved. Values that cannot be decoded are
 * expected to end at a default and not as an error.
 */
#include "core/settings/appearance_controllers.h"
#include "core/settings/session_controllers.h"
#include "core/settings/startup_settings.h"
#include "core/util/clock.h"
#include "prefs_fixture.h"

namespace kx::test {
namespace {

using ControllersTest = PrefsTest;

// Stores a value under its own type, so a test can put a number or boolean where a text is
// expected. Integers are tested before numbers because is_number is true for them as well; null,
// arrays and objects write nothing.
void putJson(PreferenceStore& s, const QString& key, const Json& v) {
  if (v.is_string()) s.setString(key, fromStd(v.get<std::string>()));
  else if (v.is_boolean()) s.setBool(key, v.get<bool>());
  else if (v.is_number_integer()) s.setInt(key, v.get<int64_t>());
  else if (v.is_number()) s.setDouble(key, v.get<double>());
}

TEST_F(ControllersTest, ThemeModeDecodesOnlyExactTexts) {
  // Matching is exact, so "Dark" and "LIGHT" fall back to system, as do the empty text and values
  // of another type (7 and true).
  const std::vector<std::pair<Json, AppAppearance>> cases = {
      {"light", AppAppearance::light},   {"dark", AppAppearance::dark},   {"dunkel2", AppAppearance::dunkel2},
      {"system", AppAppearance::system}, {"Dark", AppAppearance::system}, {"LIGHT", AppAppearance::system},
      {"", AppAppearance::system},       {7, AppAppearance::system},      {true, AppAppearance::system}};
  for (const auto& [stored, expected] : cases) {
    SCOPED_TRACE(stored.dump());
    // Clearing first keeps the previous case's value from deciding this one.
    store->clear();
    putJson(*store, ThemeModeController::kKey, stored);
    EXPECT_EQ(ThemeModeController::load(store)->appearance(), expected);
  }
  // Without any stored value the result is the same default as for an unknown one.
  store->clear();
  EXPECT_EQ(ThemeModeController::load(store)->appearance(), AppAppearance::system);
}

TEST_F(ControllersTest, SettersWriteThenNotifyAndIgnoreUnchangedValues) {
  auto theme = ThemeModeController::load(store);
  Notifications n(*theme);
  AppAppearance seenInListener = AppAppearance::system;
  std::optional<QString> storedInListener;
  // The listener reads the store while the signal is being delivered. It finds "dunkel2" only if
  // the setter writes before it notifies.
  QObject::connect(theme.get(), &ThemeModeController::changed, [&] {
    seenInListener = theme->appearance();
    storedInListener = store->getString(ThemeModeController::kKey);
  });
  theme->setAppearance(AppAppearance::dunkel2);
  EXPECT_EQ(n.count, 1);
  EXPECT_EQ(seenInListener, AppAppearance::dunkel2);
  EXPECT_EQ(storedInListener, QStringLiteral("dunkel2"));
  // The same value again must not notify, so the count stays at 1.
  theme->setAppearance(AppAppearance::dunkel2);
  EXPECT_EQ(n.count, 1);
  // Going back to the default is written as "system"; the key is not removed.
  theme->setAppearance(AppAppearance::system);
  EXPECT_EQ(reopen()->getString(ThemeModeController::kKey), QStringLiteral("system"));

  auto style = UiStyleController::load(store);
  EXPECT_EQ(style->style(), UiStyle::material);
  style->setStyle(UiStyle::cupertino);
  EXPECT_EQ(UiStyleController::load(reopen())->style(), UiStyle::cupertino);
  // The stored text must be one the controller itself knows; "ios" is not, so the style is the
  // default again.
  store->setString(UiStyleController::kKey, QStringLiteral("ios"));
  EXPECT_EQ(UiStyleController::load(store)->style(), UiStyle::material);
}

TEST_F(ControllersTest, LocaleFallsBackToGermanAndWritesTheLanguageCode) {
  // French, English and German are accepted in lower case only. "es" and "EN" both become German.
  const std::vector<std::pair<const char*, QLocale::Language>> cases = {
      {"fr", QLocale::French}, {"en", QLocale::English}, {"de", QLocale::German},
      {"es", QLocale::German}, {"EN", QLocale::German},  {"", QLocale::German}};
  for (const auto& [stored, expected] : cases) {
    SCOPED_TRACE(stored);
    store->setString(LocaleController::kKey, QString::fromLatin1(stored));
    EXPECT_EQ(LocaleController::load(store)->locale().language(), expected);
  }
  store->clear();
  auto c = LocaleController::load(store);
  EXPECT_EQ(c->languageCode(), QStringLiteral("de"));
  Notifications n(*c);
  // Only the language is stored: French for France is saved as "fr" without the country.
  c->setLocale(QLocale(QLocale::French, QLocale::France));
  EXPECT_EQ(store->getString(LocaleController::kKey), QStringLiteral("fr"));
  c->setLocale(QLocale(QLocale::French, QLocale::France));
  EXPECT_EQ(n.count, 1);
}

TEST_F(ControllersTest, ChatFontScaleClampsAndStepsByOneDecimal) {
  // Stored values outside 1.0 to 2.0 are clamped on loading: 5.0 becomes 2.0 and 0.2 becomes 1.0.
  store->setDouble(ChatFontScaleController::kKey, 5.0);
  EXPECT_EQ(ChatFontScaleController::load(store)->scale(), 2.0);
  store->setDouble(ChatFontScaleController::kKey, 0.2);
  EXPECT_EQ(ChatFontScaleController::load(store)->scale(), 1.0);

  // At the top, increase neither changes nor writes anything.
  store->setDouble(ChatFontScaleController::kKey, 2.0);
  auto top = ChatFontScaleController::load(store);
  Notifications nTop(*top);
  // With the key removed behind the controller's back, any write by increase would bring it back,
  // so its absence proves that nothing was written.
  store->remove(ChatFontScaleController::kKey);
  top->increase();
  EXPECT_EQ(top->scale(), 2.0);
  EXPECT_EQ(nTop.count, 0);
  EXPECT_FALSE(store->contains(ChatFontScaleController::kKey));

  store->clear();
  auto c = ChatFontScaleController::load(store);
  // The default is 1.2. Subtracting 0.1 from it in binary gives 1.0999999999999999, so the exact
  // comparison with 1.1 holds only if each step is rounded to one decimal.
  EXPECT_EQ(c->scale(), 1.2);
  Notifications n(*c);
  c->decrease();
  EXPECT_EQ(c->scale(), 1.1);
  EXPECT_EQ(reopen()->getDouble(ChatFontScaleController::kKey), 1.1);
  c->decrease();
  EXPECT_EQ(c->scale(), 1.0);  // exactly, not 0.9999…
  // Already at the lower limit, so this third call changes nothing and the count below stays at 2.
  c->decrease();
  EXPECT_EQ(c->scale(), 1.0);
  EXPECT_EQ(n.count, 2);
}

TEST_F(ControllersTest, EnumSettingsDecodeUnknownNamesToTheDefault) {
  // Names are matched exactly: "huge" is unknown and "Large" has the wrong case, so both give the
  // normal factor 1.0.
  const std::vector<std::pair<const char*, double>> sizes = {{"small", 0.9},      {"normal", 1.0}, {"large", 1.15},
                                                             {"extraLarge", 1.3}, {"huge", 1.0},   {"Large", 1.0}};
  for (const auto& [stored, factor] : sizes) {
    SCOPED_TRACE(stored);
    store->setString(AppFontScaleController::kKey, QString::fromLatin1(stored));
    EXPECT_DOUBLE_EQ(AppFontScaleController::load(store)->factor(), factor);
  }
  // The store still holds "Large" from the loop, so the controller starts at normal and extraLarge
  // is a real change that gets written.
  auto size = AppFontScaleController::load(store);
  size->setSize(AppFontSize::extraLarge);
  EXPECT_EQ(store->getString(AppFontScaleController::kKey), QStringLiteral("extraLarge"));

  const std::vector<std::pair<const char*, OcrEnginePref>> ocr = {{"onDevice", OcrEnginePref::onDevice},
                                                                  {"cloud", OcrEnginePref::cloud},
                                                                  {"auto", OcrEnginePref::automatic},
                                                                  {"tesseract", OcrEnginePref::automatic}};
  for (const auto& [stored, expected] : ocr) {
    SCOPED_TRACE(stored);
    store->setString(OcrEngineController::kKey, QString::fromLatin1(stored));
    EXPECT_EQ(OcrEngineController::load(store)->pref(), expected);
  }
  auto engine = OcrEngineController::load(store);
  // The last stored text, "tesseract", was loaded as automatic. Setting automatic directly would
  // count as unchanged and leave the old text, so the test goes through cloud first and then finds
  // "auto".
  engine->setPref(OcrEnginePref::cloud);
  engine->setPref(OcrEnginePref::automatic);
  EXPECT_EQ(store->getString(OcrEngineController::kKey), QStringLiteral("auto"));

  EXPECT_EQ(AppThemeController::load(store)->theme(), AppTheme::oceanBlue);
}

// Replaces the clock with one fixed at 10:00 UTC on 1 May 2025, so "the time of loading" is a
// known value that can be compared exactly.
class SeenControllersTest : public PrefsTest {
 protected:
  void SetUp() override {
    PrefsTest::SetUp();
    clock = std::make_shared<FixedClock>(*Timestamp::parseIso(u"2025-05-01T10:00:00Z"));
    Clock::setInstance(clock);
  }
  // The clock instance is shared by the whole process; left in place, the fixed time would carry
  // over into later tests.
  void TearDown() override { Clock::setInstance(nullptr); }
  std::shared_ptr<FixedClock> clock;
};

TEST_F(SeenControllersTest, LastSeenIsNeverNoneAndBadTextsAreOverwritten) {
  // Missing or unparsable: the time of loading, written back at once.
  for (const char* stored : {static_cast<const char*>(nullptr), "yesterday"}) {
    SCOPED_TRACE(stored ? stored : "missing");
    store->clear();
    if (stored) store->setString(GamesSeenController::kKey, QString::fromLatin1(stored));
    auto c = GamesSeenController::load(store);
    EXPECT_EQ(c->lastSeenAt(), clock->nowUtc());
    // Read from a reopened store, so the replacement time must have been saved by load itself,
    // with no setter called.
    EXPECT_EQ(Timestamp::parseIso(*reopen()->getString(GamesSeenController::kKey)), clock->nowUtc());
  }
  // A stored time is kept as that instant, in UTC.
  store->setString(ChatSeenController::kKey, QStringLiteral("2025-04-30T08:15:00.250Z"));
  auto chat = ChatSeenController::load(store);
  EXPECT_TRUE(chat->lastSeenAt().isUtc());
  // The quarter second has to survive parsing.
  EXPECT_EQ(chat->lastSeenAt(), *Timestamp::parseIso(u"2025-04-30T08:15:00.250Z"));

  // markSeen always writes and notifies, even when the time did not move.
  Notifications n(*chat);
  // The first call moves the time from 30 April to the fixed clock's 1 May, the second leaves it
  // where it is. Both count, unlike the setters of the other controllers, which skip unchanged
  // values.
  chat->markSeen();
  chat->markSeen();
  EXPECT_EQ(n.count, 2);
  EXPECT_EQ(chat->lastSeenAt(), clock->nowUtc());
  EXPECT_EQ(Timestamp::parseIso(*store->getString(ChatSeenController::kKey)), clock->nowUtc());
}

TEST_F(ControllersTest, SelectedTournamentWritesOnlyChanges) {
  auto c = SelectedTournamentController::load(store);
  EXPECT_FALSE(c->tournamentId().has_value());
  Notifications n(*c);
  c->select(QStringLiteral("t1"));
  c->select(QStringLiteral("t1"));
  EXPECT_EQ(n.count, 1);
  EXPECT_EQ(SelectedTournamentController::load(reopen())->tournamentId(), QStringLiteral("t1"));
  // Selecting nothing removes the key, so no empty id is left to be read as a selection.
  c->select(std::nullopt);
  EXPECT_FALSE(store->contains(SelectedTournamentController::kKey));
  EXPECT_EQ(n.count, 2);
}

TEST_F(ControllersTest, VoiceWithoutNameRemovesBothKeys) {
  auto c = TtsVoiceController::load(store);
  Notifications n(*c);
  c->setVoice(QStringLiteral("Anna"), std::nullopt);
  EXPECT_EQ(store->getString(TtsVoiceController::kNameKey), QStringLiteral("Anna"));
  // getString returns an optional, so this match means the key exists with an empty text; a
  // missing key would not be equal.
  EXPECT_EQ(store->getString(TtsVoiceController::kLocaleKey), QString());
  auto reloaded = TtsVoiceController::load(reopen());
  EXPECT_EQ(reloaded->voiceName(), QStringLiteral("Anna"));
  EXPECT_FALSE(reloaded->voiceLocale().has_value());  // the stored "" counts as none

  // An empty locale and none are the same setting, so there is no notification and the count stays
  // at 1.
  c->setVoice(QStringLiteral("Anna"), QStringLiteral(""));  // same as before
  EXPECT_EQ(n.count, 1);
  c->setVoice(QStringLiteral("Anna"), QStringLiteral("de-DE"));
  EXPECT_EQ(store->getString(TtsVoiceController::kLocaleKey), QStringLiteral("de-DE"));
  // An empty name means no voice. The locale given with it is dropped and both keys go, which
  // makes the third notification after "Anna" and "de-DE".
  c->setVoice(QStringLiteral(""), QStringLiteral("fr-FR"));
  EXPECT_FALSE(store->contains(TtsVoiceController::kNameKey));
  EXPECT_FALSE(store->contains(TtsVoiceController::kLocaleKey));
  EXPECT_FALSE(c->voiceName().has_value());
  EXPECT_EQ(n.count, 3);
}

TEST_F(ControllersTest, StartupLoadsAllTwelveFromOneStore) {
  store->setString(ThemeModeController::kKey, QStringLiteral("dark"));
  store->setString(LocaleController::kKey, QStringLiteral("en"));
  store->setBool(QStringLiteral("filters.events.showPast"), true);
  const StartupSettings s = StartupSettings::load(store);
  EXPECT_EQ(s.themeMode->appearance(), AppAppearance::dark);
  EXPECT_EQ(s.locale->languageCode(), QStringLiteral("en"));
  EXPECT_TRUE(s.listFilters->eventsShowPast());
  for (const SettingsController* c : std::initializer_list<const SettingsController*>{
           s.themeMode.get(), s.locale.get(), s.appTheme.get(), s.uiStyle.get(), s.chatFontScale.get(),
           s.appFontScale.get(), s.ocrEngine.get(), s.listFilters.get(), s.gamesSeen.get(), s.chatSeen.get(),
           s.selectedTournament.get(), s.ttsVoice.get()}) {
    // A null entry ends the test here, before the next line calls through it.
    ASSERT_NE(c, nullptr);
    // The controllers must share the very store that was passed in, so that a write through one is
    // visible to the others.
    EXPECT_EQ(c->storePtr(), store);
  }
}

}  // namespace
}  // namespace kx::test
