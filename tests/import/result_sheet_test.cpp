#include <gtest/gtest.h>

#include "core/ocr/name_match.h"
#include "core/players/name_matcher.h"
#include "core/ocr/result_sheet_parser.h"
#include "fixtures.h"

using kx::OcrLine;
using kx::ParsedResultLine;
using kx::parseResultSheet;

namespace {
using kx::test::u;

// One pairing block of the sheet: the marker at the column's left edge, the
// two names in the row above it, the scores beside the marker.
void addPairing(std::vector<OcrLine>& out, double colLeft, double markerY, const QString& a, const QString& b,
                const QString& scoreA, const QString& scoreB) {
  out.push_back({"Ergebnis:", colLeft, markerY - 10, colLeft + 100, markerY + 10});
  if (!a.isEmpty()) out.push_back({a, colLeft, markerY - 60, colLeft + 150, markerY - 40});
  if (!b.isEmpty()) out.push_back({b, colLeft + 250, markerY - 60, colLeft + 400, markerY - 40});
  if (!scoreA.isEmpty()) out.push_back({scoreA, colLeft + 130, markerY - 10, colLeft + 160, markerY + 10});
  if (!scoreB.isEmpty()) out.push_back({scoreB, colLeft + 270, markerY - 10, colLeft + 300, markerY + 10});
}

ParsedResultLine line(const char* a, std::optional<int> sa, std::optional<int> sb, const char* b) {
  return {u(a), sa, sb, u(b)};
}
}  // namespace

TEST(ResultSheet, TwoColumnsOfPairings) {
  std::vector<OcrLine> lines;
  // The second column is written first: the result still goes column by column.
  addPairing(lines, 500, 110, u("Jo Weiß"), "Kim Ost", "13", "11");
  addPairing(lines, 500, 210, "Lea Nord", "Max Sud", "4", "13");
  addPairing(lines, 500, 310, "Nia West", "Ole Ring", "13", "0");
  addPairing(lines, 0, 110, u("Hans Müller"), "Eva Meier", "13", "7");
  addPairing(lines, 0, 210, "Ida Berg", "Tom Tal", "9", "13");
  // Headings: by their words, and a wide line across the column boundary in a names band.
  lines.push_back({"Vereinsmeisterschaft 2026", 0, 0, 300, 20});
  lines.push_back({"Poule A", 600, 20, 700, 40});
  lines.push_back({"Sommerliga Nord Wertung", 0, 160, 900, 170});
  lines.push_back({"   ", 0, 400, 900, 420});
  const std::vector<ParsedResultLine> expected = {
      line("Hans Müller", 13, 7, "Eva Meier"), line("Ida Berg", 9, 13, "Tom Tal"),  line("Jo Weiß", 13, 11, "Kim Ost"),
      line("Lea Nord", 4, 13, "Max Sud"),      line("Nia West", 13, 0, "Ole Ring"),
  };
  EXPECT_EQ(parseResultSheet(lines), expected);
}

// The marker in the middle of its column, the first name at the column's left
// edge, the second ending at its right edge: the left names of the second
// column stand left of its marker and still belong to it.
TEST(ResultSheet, MarkersInTheMiddleOfTheirColumns) {
  std::vector<OcrLine> lines;
  auto pairing = [&](double x0, double y, const QString& a, double aWidth, const QString& b, double bWidth,
                     const char* sa, const char* sb) {
    lines.push_back({a, x0, y, x0 + aWidth, y + 50});
    lines.push_back({b, x0 + 1000 - bWidth, y, x0 + 1000, y + 50});
    lines.push_back({"Ergebnis:", x0 + 330, y + 125, x0 + 670, y + 175});
    lines.push_back({sa, x0 + 60, y + 125, x0 + 110, y + 175});
    lines.push_back({sb, x0 + 890, y + 125, x0 + 940, y + 175});
  };
  pairing(150, 500, "Ida Berg", 230, u("Jörg Süßmann"), 420, "13", "4");
  pairing(150, 830, "Anna Maria Krüger", 470, "Tom Tal", 200, "7", "13");
  pairing(1330, 516, "Olga Weiß", 250, "Nils Ring", 260, "11", "13");
  pairing(1330, 846, u("Emil Böhm"), 260, "Paul Mayer", 300, "13", "0");
  const std::vector<ParsedResultLine> expected = {
      line("Ida Berg", 13, 4, "Jörg Süßmann"),
      line("Anna Maria Krüger", 7, 13, "Tom Tal"),
      line("Olga Weiß", 11, 13, "Nils Ring"),
      line("Emil Böhm", 13, 0, "Paul Mayer"),
  };
  EXPECT_EQ(parseResultSheet(lines), expected);
}

// A sheet as the program prints it: "A / B" on one line, the scores in the
// marker's own line, or the first there and the second beside it.
TEST(ResultSheet, PrintedSheetsWithTheScoresInTheMarkerLine) {
  struct Case {
    const char* what;
    std::vector<OcrLine> lines;
  };
  auto names = [](double y, const char* text) { return OcrLine{u(text), 40, y - 60, 520, y - 40}; };
  auto inWords = [&](const char* word) {
    const QString w = u(word);
    return std::vector<OcrLine>{names(100, "Hans Müller / Dora Dietz"),
                                {w + QStringLiteral(" 13 9"), 40, 90, 330, 110},
                                names(200, "Ida Berg / Tom Tal"),
                                {w + QStringLiteral(" 7 13"), 40, 190, 330, 210}};
  };
  const Case cases[] = {
      {"both in the line",
       {names(100, "Hans Müller / Dora Dietz"),
        {"Ergebnis: 13 9", 40, 90, 330, 110},
        names(200, "Ida Berg / Tom Tal"),
        {"Ergebnis: 7 13", 40, 190, 330, 210}}},
      // The same sheet printed in English and in French, and read without the accent.
      {"English", inWords("Result:")},
      {"French", inWords("Résultat :")},
      {"French without accent", inWords("RESULTAT")},
      {"the second beside it",
       {names(100, "Hans Müller / Dora Dietz"),
        {"Ergebnis: 13", 40, 90, 260, 110},
        {"9", 280, 90, 300, 110},
        names(200, "Ida Berg / Tom Tal"),
        {"Ergebnis: 7", 40, 190, 260, 210},
        {"13", 280, 190, 310, 210}}},
  };
  const std::vector<ParsedResultLine> expected = {line("Hans Müller", 13, 9, "Dora Dietz"),
                                                  line("Ida Berg", 7, 13, "Tom Tal")};
  for (const auto& c : cases) EXPECT_EQ(parseResultSheet(c.lines), expected) << c.what;
}

TEST(ResultSheet, EdgeCases) {
  struct Case {
    const char* what;
    std::vector<OcrLine> lines;
    std::vector<ParsedResultLine> expected;
  };
  std::vector<OcrLine> withoutMarker = {
      {"Hans Müller", 0, 0, 100, 20}, {"Eva Meier", 200, 0, 300, 20}, {"13", 0, 40, 20, 60}};
  std::vector<OcrLine> scoresOnly;
  addPairing(scoresOnly, 0, 110, {}, {}, "13", "5");
  std::vector<OcrLine> above13;
  addPairing(above13, 0, 110, "Ida Berg", "Tom Tal", "15", "7");
  // One line across the split: its words are halved, the first half rounded up.
  std::vector<OcrLine> oneLine = {{"Ergebnis", 0, 100, 100, 120}, {"Anna Maria Schmidt", 0, 40, 300, 60}};
  std::vector<OcrLine> twoNarrow;
  addPairing(twoNarrow, 0, 110, "Ida", "Tom", "", "");
  twoNarrow.push_back({"Berg", 160, 50, 200, 70});  // narrow extra name line stays in its column
  const std::vector<Case> cases = {
      {"no marker", withoutMarker, {}},
      {"scores without names", scoresOnly, {}},
      {"score above 13 ignored", above13, {line("Ida Berg", std::nullopt, 7, "Tom Tal")}},
      {"single line split by words", oneLine, {line("Anna Maria", std::nullopt, std::nullopt, "Schmidt")}},
      {"names joined per side", twoNarrow, {line("Ida Berg", std::nullopt, std::nullopt, "Tom")}},
      {"nothing", {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(parseResultSheet(c.lines), c.expected);
  }
}

// A sheet without any result word is read as other words, not as too little
// light: what the scan screen tells the user hangs on it.
TEST(ResultSheet, ReadingTellsOtherWordsFromNone) {
  using kx::ResultSheetReading;
  const struct {
    std::vector<OcrLine> lines;
    ResultSheetReading expected;
  } cases[] = {
      {{{u("Ergebnis: 13 9"), 0, 0, 100, 20}}, ResultSheetReading::resultWords},
      {{{u("Résultat"), 0, 0, 100, 20}}, ResultSheetReading::resultWords},
      {{{u("Einkaufsliste"), 0, 0, 100, 20}, {u("13"), 0, 40, 20, 60}}, ResultSheetReading::otherWords},
      {{{u("13 9"), 0, 0, 100, 20}}, ResultSheetReading::nothing},
      {{}, ResultSheetReading::nothing},
  };
  for (const auto& c : cases)
    EXPECT_EQ(kx::readingOf(c.lines), c.expected) << (c.lines.empty() ? "" : c.lines[0].text.toStdString());
}

TEST(NameMatch, Scores) {
  using kx::nameMatchScore;
  using kx::normalizeMatchName;
  EXPECT_EQ(normalizeMatchName(u("  ÄÖÜ-ßçñ  Éric! ")), u("aou sscn eric"));
  EXPECT_EQ(nameMatchScore(normalizeMatchName(u("Jürgen Müller")), normalizeMatchName("Jurgen Muller")), 1000);

  // A read name takes the participant it plainly or most nearly names; two
  // alike stay open for the member to pick.
  struct Case {
    const char* name;
    QStringList candidates;
    std::optional<int> expected;  // none: nobody, or several alike
  };
  const std::vector<Case> cases = {
      {"Jürgen Müller", {"Hans Meier", "Jurgen Muller"}, 1},
      // Containment: the closest length wins; two as close are a tie.
      {"Meier", {"Hans Schmidt", "Annegret Meier", "Eva Meier"}, 2},
      {"meier", {"Ole Ring", "Eva Meier", "Ida Meier"}, std::nullopt},
      // Shared words beat nothing; more shared words beat fewer.
      {"Hans Peter Meier", {"Peter Hans", "Hans Ole"}, 0},
      {"Müler Hans", {"Hans Mueller", "Eva Roth"}, 0},
      {"", {"Anna"}, std::nullopt},
      {"?!.", {"Anna"}, std::nullopt},
      {"Xaver Yilmaz", {"Anna Berg", "Tom Tal"}, std::nullopt},
      {"Anna", {"", "--", "Anna"}, 2},
      {"Peter Schmidt", {"Peter Schmidt", "Peter Schmidt"}, std::nullopt},
  };
  for (const auto& c : cases) {
    std::vector<kx::db::Player> people;
    for (int i = 0; i < c.candidates.size(); ++i) {
      kx::db::Player p;
      p.id = QString::number(i);
      const auto n = kx::splitWholeName(c.candidates[i]);
      p.firstName = n.first;
      p.lastName = n.last;
      people.push_back(p);
    }
    const auto fit = kx::PlayerNameMatcher(people).matchMisread(u(c.name)).only();
    EXPECT_EQ(fit ? std::optional<int>(fit->id.toInt()) : std::nullopt, c.expected) << c.name;
  }
}

// Where the scores of a pairing are looked for on their own: beside the result
// word, on its side of the names' split, never over a name or the word itself.
TEST(ResultSheet, ScoreFieldsStandBesideTheResultWordClearOfTheNames) {
  std::vector<OcrLine> lines;
  // Two pairings of a printed sheet: the names above, the word between the score boxes.
  for (double y : {200.0, 500.0}) {
    lines.push_back({"Hans Meier", 0, y - 110, 300, y - 70});
    lines.push_back({"Eva Brandt", 700, y - 110, 1000, y - 70});
    lines.push_back({"Ergebnis:", 400, y - 25, 600, y + 25});
    lines.push_back({"7", 60, y - 30, 90, y + 30});
    lines.push_back({"13", 880, y - 30, 940, y + 30});
  }
  const auto fields = kx::scoreFieldsOf(lines);
  ASSERT_EQ(fields.size(), 2u);
  for (const auto& f : fields) {
    for (const auto& l : lines) {
      const QPointF c(l.centerX(), l.centerY());
      const bool score = l.text == "7" || l.text == "13";
      const bool here = std::abs(l.centerY() - (f.a.center().y())) < 50;
      EXPECT_EQ(f.a.contains(c), score && here && l.text == "7") << l.text.toStdString();
      EXPECT_EQ(f.b.contains(c), score && here && l.text == "13") << l.text.toStdString();
    }
    EXPECT_DOUBLE_EQ(f.markerHeight, 50);
    EXPECT_FALSE(f.inMarkerLine);
  }
  // Scores written into the word's own line are the parser's to read.
  lines[2].text = "Ergebnis: 13 7";
  EXPECT_TRUE(kx::scoreFieldsOf(lines)[0].inMarkerLine);
  // No result word, no fields.
  EXPECT_TRUE(kx::scoreFieldsOf({{"Hans Meier", 0, 0, 300, 40}}).empty());
}
