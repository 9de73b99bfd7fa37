// Run sheets: the stored form, tolerant reading and the store over a real preference file.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "core/helpers/helper_runsheets.h"
#include "core/settings/preference_store.h"
#include "helpers/helpers_fixture.h"

using namespace kx;
using namespace kx::helpers;

namespace {

// Each test gets its own folder and so starts without saved sheets. dir is declared first and is
// therefore destroyed last, after the store and the preferences that use a file in it.
struct Runsheets : ::testing::Test {
  QTemporaryDir dir;
  std::shared_ptr<PreferenceStore> prefs;
  std::unique_ptr<LocalHelperRunsheetStore> store;
  void SetUp() override { reopen(); }
  // A second store over the same file, as after a restart.
  void reopen() {
    // The preferences are replaced along with the store, so what is read afterwards comes from the
    // file and not from values held by the old pair.
    prefs = std::make_shared<PreferenceStore>(dir.filePath(QStringLiteral("prefs.json")));
    store = std::make_unique<LocalHelperRunsheetStore>(prefs);
  }
  // Writes the raw text under the store's key without going through save(), so tests can plant
  // forms that save() would not produce.
  void stored(const char* json) {
    prefs->setString(QString::fromLatin1(kRunsheetPreferenceKey), QString::fromUtf8(json));
  }
  // Keeps the order of list(), since the tests compare the sorting too.
  QStringList names() {
    QStringList out;
    for (const auto& t : store->list()) out << t.name;
    return out;
  }
};

TEST_F(Runsheets, SavedSheetIsCompactJsonInKeyOrder) {
  HelperRunsheetSlot full;
  full.taskKind = 5;
  full.title = QStringLiteral("Kasse");
  full.dayOffset = 1;
  full.startMinute = 960;
  full.durationMinutes = 90;
  full.location = QStringLiteral("Theke");
  full.capacity = 2;
  full.note = QStringLiteral("Wechselgeld");
  HelperRunsheetSlot bare;
  // Sets just the kind. In the stored form the day, start and length still appear with their
  // defaults 0, 0 and 60, while the unset title, place, capacity and note are left out.
  bare.taskKind = 12;
  store->save(QStringLiteral("  Sommerfest "), {full, bare});
  // Reads back from disk, so the checks below cover what was really written.
  reopen();
  EXPECT_EQ(
      prefs->getString(QString::fromLatin1(kRunsheetPreferenceKey)).value_or(QString()),
      QStringLiteral(R"([{"name":"Sommerfest","slots":[{"taskKind":5,"title":"Kasse","dayOffset":1,)"
                     R"("startMinute":960,"durationMinutes":90,"location":"Theke","capacity":2,"note":"Wechselgeld"},)"
                     R"({"taskKind":12,"dayOffset":0,"startMinute":0,"durationMinutes":60}]}])"));
  const auto list = store->list();
  ASSERT_EQ(list.size(), 1u);
  EXPECT_FALSE(list[0].builtIn);
  ASSERT_EQ(list[0].shifts.size(), 2u);
  // Compares whole slots, so an unset optional has to come back unset and not as an empty text or
  // 0.
  EXPECT_EQ(list[0].shifts[0], full);
  EXPECT_EQ(list[0].shifts[1], bare);
}

TEST_F(Runsheets, NamesAreTrimmedReplacedAndDeletedWithoutRegardToCase) {
  // A name that is blank after trimming saves nothing.
  store->save(QStringLiteral("   "), {});
  EXPECT_TRUE(store->list().empty());
  store->save(QStringLiteral("ziege"), {});
  store->save(QStringLiteral(" Sommerfest "), {});
  store->save(QStringLiteral("apfel"), {});
  // Replaces " Sommerfest " saved above, since names match without regard to case, and the newer
  // spelling is kept.
  store->save(QStringLiteral("SOMMERFEST"), {});
  store->save(QStringLiteral("Birne"), {});
  // Sorted without regard to case: by character code, Birne and SOMMERFEST would both stand before
  // apfel.
  EXPECT_EQ(names(), (QStringList{"apfel", "Birne", "SOMMERFEST", "ziege"}));
  store->remove(QStringLiteral("sommerfest"));
  // Removing an unknown name changes nothing.
  store->remove(QStringLiteral("nicht da"));
  EXPECT_EQ(names(), (QStringList{"apfel", "Birne", "ziege"}));
}

TEST_F(Runsheets, ReadingIsTolerantOfMissingValues) {
  struct Case {
    const char* label;
    const char* json;
    size_t sheets;
  };
  // Readable JSON of another shape gives no sheets: an object where the array should be, or
  // entries that are not objects.
  const Case empties[] = {
      {"nothing stored", "", 0}, {"an object", R"({"name":"x"})", 0}, {"not objects", "[1,\"a\",null]", 0}};
  for (const auto& c : empties) {
    SCOPED_TRACE(c.label);
    stored(c.json);
    EXPECT_EQ(store->list().size(), c.sheets);
  }
  // The 7 is skipped, so four entries give three slots. A null counts like a missing value, 89.9
  // minutes are cut to 89, and a slot without a kind becomes 99. A sheet without a name is still
  // listed.
  stored(R"([{"slots":[{"taskKind":3},{},7,{"durationMinutes":89.9,"capacity":null,"title":null}]}])");
  const auto list = store->list();
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].name, QString());
  ASSERT_EQ(list[0].shifts.size(), 3u);
  const auto& s = list[0].shifts;
  EXPECT_EQ(s[0].taskKind, 3);
  EXPECT_EQ(s[0].dayOffset, 0);
  EXPECT_EQ(s[0].startMinute, 0);
  EXPECT_EQ(s[0].durationMinutes, 60);
  EXPECT_FALSE(s[0].title || s[0].location || s[0].capacity || s[0].note);
  EXPECT_EQ(s[1].taskKind, 99);
  EXPECT_EQ(s[2].durationMinutes, 89);
  EXPECT_FALSE(s[2].capacity);
}

TEST_F(Runsheets, UnreadableStoredSheetsAreSetAsideReportedOnceAndTheStoreStartsClean) {
  const QString key = QString::fromLatin1(kRunsheetPreferenceKey);
  const QString aside = QString::fromLatin1(kRunsheetBrokenPreferenceKey);
  // A missing value is filled in, but a value of the wrong type makes the entire text unreadable:
  // a minute given as text or a name given as a number is treated like JSON that breaks off.
  for (const char* json : {"[{", R"([{"name":"x","slots":[{"startMinute":"8"}]}])", R"([{"name":5}])"}) {
    SCOPED_TRACE(json);
    stored(json);
    EXPECT_TRUE(store->list().empty());
    // The list() call before this has to come first, because reading is what finds the broken
    // text. Taking the notice clears it, so the second call returns false.
    EXPECT_TRUE(store->takeDiscardedNotice());
    EXPECT_FALSE(store->takeDiscardedNotice());
    // The broken text is kept unchanged under the second key and the main key is removed, so the
    // next read starts with nothing stored.
    EXPECT_EQ(prefs->getString(aside), std::optional<QString>(QString::fromUtf8(json)));
    EXPECT_FALSE(prefs->getString(key));
  }
  // Saving over broken text works and keeps only the new sheet.
  stored("[{");
  // No list() comes first here: save() itself meets the broken text and sets it aside, hence the
  // notice on the next line.
  store->save(QStringLiteral("neu"), {});
  EXPECT_TRUE(store->takeDiscardedNotice());
  reopen();
  EXPECT_EQ(names(), QStringList{QStringLiteral("neu")});
  EXPECT_FALSE(store->takeDiscardedNotice());
}

TEST_F(Runsheets, TheTwoBuiltInSheets) {
  const auto& b = builtInRunsheets();
  ASSERT_EQ(b.size(), 2u);
  EXPECT_EQ(b[0].name, QStringLiteral("Miniturnier (16 Spieler)"));
  EXPECT_EQ(b[0].shifts.size(), 8u);
  EXPECT_EQ(b[1].name, QStringLiteral("Großturnier (16 Teams, Triplette)"));
  EXPECT_EQ(b[1].shifts.size(), 15u);
  EXPECT_TRUE(b[0].builtIn && b[1].builtIn);
  // Minutes are counted from midnight: 8 * 60 + 30 = 510 is 08:30.
  EXPECT_EQ(b[0].shifts[0].startMinute, 510);
  EXPECT_EQ(b[1].shifts[1].location, std::optional<QString>(QStringLiteral("Bahnen 1–4")));
  // The last of the fifteen shifts falls on the second day, as offsets start at 0.
  EXPECT_EQ(b[1].shifts[14].dayOffset, 1);
  EXPECT_EQ(b[1].shifts[14].capacity, std::optional<int64_t>(8));
  for (const auto& sheet : b)
    for (const auto& s : sheet.shifts) EXPECT_FALSE(s.title);
}

// A roster saved as a run sheet: days counted from the tournament's first
// local day, minutes of the local day, whole-minute lengths kept within 0..100000.
TEST(RunsheetFromShifts, DaysMinutesAndLengthsAsTheRosterHoldsThem) {
  using kx::test::at;
  struct Case {
    const char* what;
    Timestamp start, end;
    int64_t day, minute, length;
  };
  // Wall clock and calendar decide, not elapsed time. 26 October is 134 days after 14 June, and
  // 08:00 is minute 480 although, in Central Europe, nine hours have passed since midnight. An end
  // before the start gives 0 instead of -120, and a year of 525600 minutes is held at 100000.
  const Case cases[] = {
      {"first day", at(2025, 6, 14, 9), at(2025, 6, 14, 11), 0, 540, 120},
      {"second day 16:00-17:30", at(2025, 6, 15, 16), at(2025, 6, 15, 17, 30), 1, 960, 90},
      {"the day before", at(2025, 6, 13, 18), at(2025, 6, 13, 19), -1, 1080, 60},
      {"end before start", at(2025, 6, 14, 12), at(2025, 6, 14, 10), 0, 720, 0},
      {"night shift", at(2025, 6, 14, 23), at(2025, 6, 15, 1), 0, 1380, 120},
      {"across the clock change", at(2025, 10, 26, 8), at(2025, 10, 26, 9), 134, 480, 60},
      {"very long", at(2025, 6, 14, 0), at(2026, 6, 14, 0), 0, 0, 100000},
  };
  std::vector<db::HelperSlot> shifts;
  for (const auto& c : cases) shifts.push_back(kx::test::slotRow(QString::fromLatin1(c.what), c.start, c.end));
  // Only the second shift gets these values, so the checks at the end can tell copied fields from
  // ones left unset.
  shifts[1].title = QStringLiteral("Kasse");
  shifts[1].location = QStringLiteral("Theke");
  shifts[1].capacity = 2;
  shifts[1].taskKind = 5;
  // The tournament starts at 10:00, yet the shift at 09:00 that day has offset 0 and minute 540:
  // just the date of the start counts.
  const auto sheet = runsheetFromShifts(at(2025, 6, 14, 10), shifts);
  // One slot for each shift, in the same order, which lets the loop compare by index.
  ASSERT_EQ(sheet.size(), std::size(cases));
  for (size_t i = 0; i < sheet.size(); ++i) {
    SCOPED_TRACE(cases[i].what);
    EXPECT_EQ(sheet[i].dayOffset, cases[i].day);
    EXPECT_EQ(sheet[i].startMinute, cases[i].minute);
    EXPECT_EQ(sheet[i].durationMinutes, cases[i].length);
  }
  EXPECT_EQ(sheet[1].title, std::optional<QString>(QStringLiteral("Kasse")));
  EXPECT_EQ(sheet[1].location, std::optional<QString>(QStringLiteral("Theke")));
  EXPECT_EQ(sheet[1].capacity, std::optional<int64_t>(2));
  EXPECT_EQ(sheet[1].taskKind, 5);
  EXPECT_FALSE(sheet[0].title || sheet[0].location || sheet[0].capacity || sheet[0].note);
}

}  // namespace
