// The small rules every setup screen shares: labels, fee amounts, lane
// choice, tie-break names, the systems lookup and the people's dates.
#include <gtest/gtest.h>

#include <QAbstractButton>

#include "core/guides/tournament_systems.h"
#include "core/tournament_config/entry_fee_format.h"
#include "features/tournaments/lane_selection_field.h"
#include "shared/turnier_setup/setup_services.h"
#include "shared/turnier_setup/tie_break_field.h"
#include "core/tournament_config/tournament_labels.h"
#include "l10n/date_format.h"
#include "setup_fixture.h"
#include "support/languages.h"

namespace kx {
namespace {

using kx::test::de;
using kx::test::en;
using kx::test::fr;

// The label functions take the stored integer code and pick the text from the language passed in,
// so the same code 7 is checked in German and in English.
TEST(TournamentLabelsTest, TypesStatusesAndUnknownCodes) {
  EXPECT_EQ(tournamentTypeLabel(de(), 7), QStringLiteral("Pyramide"));
  EXPECT_EQ(tournamentTypeLabel(en(), 7), QStringLiteral("Pyramid"));
  EXPECT_EQ(tournamentTypeLabel(fr(), 1), QStringLiteral("Championnat du club"));
  // The optional third argument refines a status: 2 with 1 reads as the draw being under way,
  // while 2 alone reads as plain running.
  EXPECT_EQ(tournamentStatusLabel(de(), 2, 1), QStringLiteral("Verlosung läuft"));
  EXPECT_EQ(tournamentStatusLabel(de(), 2), QStringLiteral("Läuft"));
  // A code without a label of its own must still give readable text, not an empty string.
  EXPECT_EQ(tournamentStatusLabel(de(), 9), QStringLiteral("In Bearbeitung"));
  EXPECT_EQ(tournamentStatusLabel(fr(), 0), tournamentStatusLabel(fr(), 2));  // "En cours" twice in French
  EXPECT_EQ(TieBreakField::labelFor(de(), 7), QStringLiteral("Kugeldifferenz"));
  // The flag decides how long the list is: four entries without it, eight with it, and the longer
  // one must open with Buchholz.
  EXPECT_EQ(tieBreakInfoEntries(de(), false).size(), 4u);
  EXPECT_EQ(tieBreakInfoEntries(de(), true).size(), 8u);
  EXPECT_EQ(tieBreakInfoEntries(de(), true).front().first, QStringLiteral("Buchholz-Wertung"));
}

TEST(EntryFeeTest, TypedTextToCentsAndBack) {
  struct Case {
    const char* typed;
    // Holds nullopt where the text is no amount, which is a different answer from a typed "0" with
    // its 0 cents.
    std::optional<int64_t> cents;
  } cases[] = {{"12,50", 1250},         {"12.5", 1250},        {"€ 12", 1200},
               {"12,-", 1200},          {"12.--", 1200},       {"0", 0},
               {"", std::nullopt},      {"abc", std::nullopt}, {"1.250,00", std::nullopt},
               {"1,2,3", std::nullopt}, {" 7 € ", 700},        {"0,125", 13}};
  // Comma and dot both work as the decimal mark, but "1.250,00" has both and is rejected, so
  // grouped thousands cannot be typed. A third decimal is rounded: "0,125" is 12.5 cents and
  // becomes 13.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(entryFeeCentsFromInput(QString::fromUtf8(c.typed)), c.cents);
  }
  // The input form uses a dot and two decimals whatever the language, so 5 cents are padded to
  // 0.05.
  EXPECT_EQ(entryFeeInputFromCents(1250), QStringLiteral("12.50"));
  EXPECT_EQ(entryFeeInputFromCents(5), QStringLiteral("0.05"));
  // Zero and no fee both give empty text. Read back, that text yields nullopt, so a fee of 0 does
  // not survive the round trip as 0.
  EXPECT_EQ(entryFeeInputFromCents(0), QString());
  EXPECT_EQ(entryFeeInputFromCents(std::nullopt), QString());
  // The input form reads back to the same amount in every language.
  EXPECT_EQ(entryFeeCentsFromInput(entryFeeInputFromCents(1250)), 1250);
  // The amount and the sign may be joined by a no-break space, which looks like a blank but
  // compares unequal, so it is replaced first.
  EXPECT_EQ(formatEntryFee(de(), 1250).replace(QChar(0xA0), QLatin1Char(' ')), QStringLiteral("12,50 €"));
  // French formatting may also use the narrow no-break space U+202F, hence the second replacement.
  EXPECT_EQ(formatEntryFee(fr(), 1250).replace(QChar(0xA0), QLatin1Char(' ')).replace(QChar(0x202F), QLatin1Char(' ')),
            QStringLiteral("12,50 €"));
  EXPECT_EQ(formatEntryFee(en(), 1250), QStringLiteral("€12.50"));
  EXPECT_EQ(formatEntryFee(de(), 0), QString());
}

// An empty selection stands for every lane, so the toggle has to translate between that short form
// and explicit ids.
TEST(LaneToggleTest, EmptyMeansAllAndTheLastLaneStays) {
  const QStringList all{"a", "b", "c", "d"};
  EXPECT_EQ(laneToggle(all, all, "b", false), (QStringList{"a", "c", "d"}));
  // Adding b completes the set a, b, c, d, and a complete set is reported as the empty list again.
  EXPECT_EQ(laneToggle({"a", "c", "d"}, all, "b", true), QStringList{});
  // Switching off the last lane is refused with nullopt, because the empty list it would leave
  // already means all lanes.
  EXPECT_EQ(laneToggle({"a"}, all, "a", false), std::nullopt);
  // A stale id that is no lane any more stays in what is reported.
  EXPECT_EQ(laneToggle({"gone", "a"}, all, "b", true), (QStringList{"gone", "a", "b"}));
}

// The lane field reads its lanes through the container, so these tests need the fixture, unlike
// the plain ones above.
struct LaneFieldTest : test::SetupFixture {};

TEST_F(LaneFieldTest, ShowsActiveLanesAgainstTheNeed) {
  signIn(1);
  enableVenues();
  const QString v = addVenue(QStringLiteral("Platz"));
  QStringList ids;
  for (int i = 0; i < 4; ++i) ids << addLane(v, QStringLiteral("Bahn %1").arg(i + 1), i);
  // The inactive lane is there to be left out: five rows are stored, and four chips are expected.
  addLane(v, QStringLiteral("Gesperrt"), 9, false);
  // The optional separates a callback that never ran from one that reported an empty list.
  std::optional<QStringList> reported;
  auto field = std::make_unique<LaneSelectionField>(
      *c, v, QStringList{}, 3, [&](const QStringList& s) { reported = s; }, true, currentAppTheme());
  // The chips may appear only after events have run. The wait must succeed before a chip is taken
  // by its index below.
  ASSERT_TRUE(test::waitUntil([&] { return field->laneChips().size() == 4; }));
  for (auto* chip : field->laneChips()) EXPECT_TRUE(chip->isChecked());
  EXPECT_EQ(field->countLine(), QStringLiteral("Benötigt: 3 · Ausgewählt: 4"));
  EXPECT_FALSE(field->showsWarning());
  EXPECT_EQ(field->allButton(), nullptr);
  field->laneChips()[1]->click();
  // The field started from the empty selection, so the click must first spell out the four lanes
  // and then drop the second.
  EXPECT_EQ(reported, (QStringList{ids[0], ids[2], ids[3]}));

  // A stored selection with a lane that is gone counts, but shows no chip.
  field = std::make_unique<LaneSelectionField>(
      *c, v, QStringList{ids[0], QStringLiteral("gone")}, 3, [&](const QStringList& s) { reported = s; }, true,
      currentAppTheme());
  ASSERT_TRUE(test::waitUntil([&] { return field->laneChips().size() == 4; }));
  EXPECT_EQ(field->countLine(), QStringLiteral("Benötigt: 3 · Ausgewählt: 2"));
  // One real lane and one stale id make 2, which is below the 3 needed.
  EXPECT_TRUE(field->showsWarning());
  ASSERT_NE(field->allButton(), nullptr);
  field->allButton()->click();
  // The button reports the short form for all lanes, which also removes the stale id.
  EXPECT_EQ(reported, QStringList{});

  // Needing no lane never warns; no venue takes no space.
  field = std::make_unique<LaneSelectionField>(*c, v, QStringList{ids[0]}, 0, nullptr, true, currentAppTheme());
  ASSERT_TRUE(test::waitUntil([&] { return field->laneChips().size() == 4; }));
  EXPECT_FALSE(field->showsWarning());
  field = std::make_unique<LaneSelectionField>(*c, std::nullopt, QStringList{}, 3, nullptr, true, currentAppTheme());
  EXPECT_TRUE(field->laneChips().isEmpty());
  EXPECT_FALSE(field->isVisibleTo(nullptr));
}

TEST(TournamentSystemsTest, LookupByKeyAndCode) {
  EXPECT_EQ(tournamentSystemById(QStringLiteral("Schweizer")), nullptr);
  EXPECT_EQ(tournamentSystemById(QString()), nullptr);
  // Stops the test on null, since the next line dereferences the result.
  ASSERT_NE(tournamentSystemInfoForSystem(0), nullptr);
  EXPECT_EQ(tournamentSystemInfoForSystem(0)->idText(), QStringLiteral("round_robin"));
  // Codes 0 and 5 are known but 4 is not, so the code cannot serve as an index into a list of
  // systems.
  EXPECT_EQ(tournamentSystemInfoForSystem(4), nullptr);
  EXPECT_EQ(tournamentSystemInfoForSystem(5)->phases, 2);
  EXPECT_EQ(tournamentSystemRulesKey(1, 1), QStringLiteral("melee"));
  EXPECT_EQ(tournamentSystemRulesKey(4, 0), QString());  // no page of another system
  EXPECT_EQ(tournamentSystemRulesKey(9, 0), QStringLiteral("doppel_ko"));
}

// The five skeletons of these screens, as ICU writes them in each language.
TEST(PeopleDatesTest, SkeletonsOfTheSetupScreens) {
  // A one-digit day in a two-digit month shows order and padding: 3.12. in German, 12/3 in
  // English, 03/12 in French.
  const QDate d(2026, 12, 3);
  struct Case {
    const char16_t* skeleton;
    Language lang;
    const char* expected;
  } cases[] = {
      {u"yMMMd", Language::de, "3. Dez. 2026"},
      {u"yMMMd", Language::en, "Dec 3, 2026"},
      {u"yMMMd", Language::fr, "3 déc. 2026"},
      {u"yMMMM", Language::de, "Dezember 2026"},
      {u"yMMMM", Language::en, "December 2026"},
      {u"yMMMM", Language::fr, "décembre 2026"},
      {u"yMMMEd", Language::de, "Do., 3. Dez. 2026"},
      {u"yMMMEd", Language::en, "Thu, Dec 3, 2026"},
      {u"yMMMEd", Language::fr, "jeu. 3 déc. 2026"},
      {u"yMd", Language::de, "3.12.2026"},
      {u"yMd", Language::en, "12/3/2026"},
      {u"yMd", Language::fr, "03/12/2026"},
      {u"EEEE", Language::de, "Donnerstag"},
      {u"EEEE", Language::en, "Thursday"},
      {u"EEEE", Language::fr, "jeudi"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(QString::fromUtf16(c.skeleton).toStdString() + " " + c.expected);
    EXPECT_EQ(formatDate(QStringView(c.skeleton), c.lang, d), QString::fromUtf8(c.expected));
  }
}

TEST(MapSearchTest, QueryIsOneEncodedComponent) {
  // The ampersand is the point of this name: unescaped, it would end the query value and turn the
  // rest into a parameter of its own.
  const QUrl u = kx::mapSearchUrl(QStringLiteral("Metzger Am Sportplatz 1 & Co"));
  EXPECT_EQ(u.scheme(), QStringLiteral("https"));
  EXPECT_TRUE(
      u.query(QUrl::FullyEncoded).startsWith(QStringLiteral("api=1&query=Metzger%20Am%20Sportplatz%201%20%26%20Co")))
      << u.toString().toStdString();
}

}  // namespace
}  // namespace kx
