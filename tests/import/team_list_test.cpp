/*
 * Runs small tables of cells through parseTeamGrid and compares the teams it returns with
 * written-out ones. Name cleaning and the grouping of OCR lines into rows are checked separately,
 * while the spreadsheet test sends file bytes through readSpreadsheetGrid and hands its grid to
 * the same parser. The tests share no state, so their order does not matter.
 */
#include <gtest/gtest.h>

#include "core/import/team_list_import.h"
#include "import/fixtures.h"

using namespace kx::import;

namespace {
using kx::test::u;
// std::nullopt is the expected name where a row gives players but no team name.
ImportedTeam team(std::optional<QString> name, QStringList players) { return {std::move(name), std::move(players)}; }
}  // namespace

TEST(TeamListImport, GridRows) {
  struct Case {
    const char* what;
    Grid grid;
    // In row order; a row that gives no team leaves no entry, so an empty list means the whole
    // grid gave none.
    std::vector<ImportedTeam> teams;
  };
  // In the last case four rows under the header give three teams: "Leer" has no players and drops
  // out, and the blank cell beside "Ute Müller" gives no name instead of repeating "Die Neuen".
  // Numbered player columns need no slash, unlike the single column of "Solo".
  const std::vector<Case> cases = {
      {"header Team;Spieler",
       {{"Team", "Spieler"}, {"Die Kugeln", u("Müller / Meier")}},
       {team(QString("Die Kugeln"), {u("Müller"), "Meier"})}},
      {"list numbers removed", {{u("1) Müller / 2. Meier")}}, {team(std::nullopt, {u("Müller"), "Meier"})}},
      {"running number and fee are no names",
       {{"3", u("10 €"), u("Müller / Meier / Schmidt")}},
       {team(std::nullopt, {u("Müller"), "Meier", "Schmidt"})}},
      {"tick marks and EUR amounts skipped, a word kept",
       {{"2x", "12,50 EUR", u("1 ✓"), "Boule Freunde", "A / B"}},
       {team(QString("Boule Freunde"), {"A", "B"})}},
      {"team name in front of the first player",
       {{u("Kugelblitz Müller / Meier")}},
       {team(QString("Kugelblitz"), {u("Müller"), "Meier"})}},
      {"no slash, no team, even with a player column", {{"Team", "Spieler"}, {"Solo", "Hans"}}, {}},
      {"header under a title line",
       {{"Anmeldungen / Sommer"}, {"Nr", "Mannschaft", "Spieler 1-3"}, {"1", "Rollers", "A / B"}},
       {team(QString("Rollers"), {"A", "B"})}},
      {"player column without slash: first cell with one",
       {{"Spieler", "Team"}, {"Hans", "Eva / Ida"}},
       {team(QString("Hans"), {"Eva", "Ida"})}},
      {"team column pointing at the players cell is ignored",
       {{"Team", "Bemerkung"}, {"Ute / Max", "Frohe Kugel"}},
       {team(std::nullopt, {"Ute", "Max"})}},
      {"marks of recognition cleaned",
       {{u("«Die Roten»"), u("|Müller| / [Meier]… / •")}},
       {team(QString("Die Roten"), {u("Müller"), "Meier"})}},
      {"empty rows and cells", {{"", " "}, {}}, {}},
      {"a column per player under its header",
       {{"Mannschaft", "Spieler 1", "Spieler 2", "Spieler 3"},
        {"Die Neuen", "Karl Gast", "Erna Gast", ""},
        {"", u("Ute Müller"), "Max Maier", "Ida Ost"},
        {"Leer", "", "", ""},
        {"Schräg", "A / B", "", ""}},
       {team(QString("Die Neuen"), {"Karl Gast", "Erna Gast"}),
        team(std::nullopt, {u("Ute Müller"), "Max Maier", "Ida Ost"}), team(QString("Schräg"), {"A", "B"})}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(parseTeamGrid(c.grid), c.teams);
  }
}

TEST(TeamListImport, CleaningNames) {
  // Quotes and brackets go but the words inside them stay; a leading hyphen goes, while the one
  // within Anne-Marie below is kept.
  EXPECT_EQ(cleanImportedName(u("  - «Hans»  (Müller) ; ")), u("Hans Müller"));
  EXPECT_EQ(cleanImportedName(u("°·¬ & ")), QString());
  EXPECT_EQ(cleanImportedName(u("Anne-Marie")), u("Anne-Marie"));
}

TEST(TeamListImport, OcrLinesToRows) {
  using kx::OcrLine;
  // Height 20: centres 100 and 112 are one row (12 = 0.6 × 20); 120 is 14 from
  // that row's mean centre 106 and opens the next, which 122 joins.
  const std::vector<OcrLine> lines = {
      {"rechts", 300, 102, 400, 122},
      {"links", 0, 90, 100, 110},
      {" unten ", 0, 110, 100, 130},
      {"weiter", 200, 112, 260, 132},
  };
  const Grid g = ocrLinesToGrid(lines);
  // Stops the test here on a wrong count, as g[0] and g[1] would otherwise index past the end.
  ASSERT_EQ(g.size(), 2u);
  EXPECT_EQ(g[0], (QStringList{"links", "rechts"}));
  EXPECT_EQ(g[1], (QStringList{"unten", "weiter"}));
  EXPECT_TRUE(ocrLinesToGrid({}).empty());
}

TEST(TeamListImport, SpreadsheetFiles) {
  // In Latin-1 the ü is a single byte that is not valid UTF-8, so the reader cannot simply assume
  // UTF-8. The upper-case suffix must be recognised too.
  const auto csv = kx::test::iconvBytes(u("Team;Spieler\nLes Boulistes;Müller / Meier\n"), "LATIN1");
  EXPECT_EQ(parseTeamGrid(readSpreadsheetGrid(csv, "teams.CSV")),
            (std::vector<ImportedTeam>{team(QString("Les Boulistes"), {u("Müller"), "Meier"})}));
  EXPECT_EQ(
      parseTeamGrid(readSpreadsheetGrid(QByteArray("3;10 \xE2\x82\xAC;M\xC3\xBCller / Meier / Schmidt\n"), "t.txt")),
      (std::vector<ImportedTeam>{team(std::nullopt, {u("Müller"), "Meier", "Schmidt"})}));
#if defined(KX_HAVE_XLSXWRITER) && defined(KX_HAVE_QUAZIP)
  // The first entry is empty, so the teams must be found in the second; 1.0 is a number cell and
  // must not become a name.
  const QByteArray book = kx::test::writeXlsx(
      {{}, {{QString("Nr"), QString("Team"), QString("Spieler")}, {1.0, QString("Carreau"), QString("Ida / Jo")}}});
  EXPECT_EQ(parseTeamGrid(readSpreadsheetGrid(book, "teams.xlsm")),
            (std::vector<ImportedTeam>{team(QString("Carreau"), {"Ida", "Jo"})}));
#endif
}
