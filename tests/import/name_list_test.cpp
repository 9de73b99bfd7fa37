/*
 * Checks the name list import from whole files down to its single steps, comparing exact names,
 * cells and column titles. Text inputs are literal bytes or iconv output; workbooks come from
 * libxlsxwriter or are packed by hand from XML parts, and their tests are built only when both
 * that library and QuaZip are available. Most tests walk a table of cases, and expectNames carries
 * the check for those that start from a file. The reading steps are also called directly, so a
 * failure there points to decoding, splitting or the workbook reader.
 */
#include <gtest/gtest.h>

#include "core/import/name_list_import.h"
#include "import/fixtures.h"

using namespace kx::import;
using kx::test::Cell;

namespace {

// Passes the literal's bytes on unchanged up to the first NUL, so it does not suit inputs that
// contain one.
QByteArray utf8(const char* s) { return QByteArray(s); }
using kx::test::u;

struct FileCase {
  const char* what;
  // Must not be empty: expectNames takes empty bytes for a fixture that could not be written.
  QByteArray bytes;
  QString fileName;
  // In file order, each as first name then last name, whichever way round the file has them.
  QStringList names;
};

void expectNames(const FileCase& c) {
  SCOPED_TRACE(c.what);
  // The writers return empty bytes on failure. The assertion leaves only this function, so the
  // caller's loop goes on with the next case.
  ASSERT_FALSE(c.bytes.isEmpty()) << "fixture not written";
  EXPECT_EQ(parseNameList(c.bytes, c.fileName).names, c.names);
}

}  // namespace

// The header decides what a column means: "Name" is the last name beside "Vorname" but the whole
// name beside "Verein". Without a header the first two cells are first and last name, unless a
// comma in the first cell marks a whole name: "Müller, Hans;Hamburg" gives "Hans Müller".
TEST(NameListImport, DelimitedTextFiles) {
  const QByteArray bom("\xEF\xBB\xBF");
  // The delimiter is settled before any comma can turn a name round. In "Müller, Hans" the comma
  // itself is the delimiter, so the cells join in order as "Müller Hans". After a first line of
  // ";;" the semicolon holds for the whole file, so "Eva,Meier" is one cell and is turned into
  // "Meier Eva".
  const std::vector<FileCase> cases = {
      {"last;first header", utf8("Nachname;Vorname\r\nMüller;Hans\r\n"), "liste.csv", {u("Hans Müller")}},
      {"Name beside Vorname is the last name", utf8("Name;Vorname\nMeier;Anna\n"), "a.csv", {"Anna Meier"}},
      {"Name without Vorname is the full name", utf8("Name;Verein\nMeier, Anna;BC Nord\n"), "a.csv", {"Anna Meier"}},
      {"no header", utf8("Hans;Müller\nMüller, Hans;Hamburg\n"), "a.csv", {u("Hans Müller"), u("Hans Müller")}},
      {"one name per line, blank runs",
       utf8("Anna   Maria \t Meier\n\n   \nBob  Bauer\n"),
       "a.txt",
       {"Anna Maria Meier", "Bob Bauer"}},
      {"comma is the delimiter of a text file", utf8("Müller, Hans\n"), "a.txt", {u("Müller Hans")}},
      {"quoted delimiter stays in its cell",
       utf8("Name;Verein\n\"Meier; Anna\";\"BC; Nord\"\n"),
       "a.csv",
       {"Meier; Anna"}},
      {"French header", utf8("Prénom;Nom;Club\nJean;Dupont;PC Lyon\n"), "a.csv", {"Jean Dupont"}},
      {"English header, tab separated", utf8("First name\tLast name\nAnn\tSmith\n"), "a.csv", {"Ann Smith"}},
      {"rows of empty cells skipped, delimiter of the first line kept",
       utf8("\n;;\nHans;Müller\nEva,Meier\n"),
       "a.csv",
       {u("Hans Müller"), "Meier Eva"}},
      {"repeats kept", utf8("Eva Roth\nEva Roth\n"), "a.txt", {"Eva Roth", "Eva Roth"}},
      {"Latin-1 by iconv",
       kx::test::iconvBytes(u("Nachname;Vorname\nMüller;Jürgen\n"), "LATIN1"),
       "a.csv",
       {u("Jürgen Müller")}},
      {"UTF-8 with byte-order mark",
       bom + kx::test::iconvBytes(u("Vorname;Nachname\nÄnne;Groß\n"), "UTF-8"),
       "a.csv",
       {u("Änne Groß")}},
      {"empty file", QByteArray("\n \n"), "a.csv", {}},
  };
  for (const auto& c : cases) {
    if (c.bytes.isEmpty()) {
      EXPECT_TRUE(parseNameList(c.bytes, c.fileName).isEmpty()) << c.what;
      continue;
    }
    expectNames(c);
  }
}

// The list takes names only; the filled columns it left are named for the member.
TEST(NameListImport, FilledColumnsItDoesNotReadAreNamed) {
  struct Case {
    const char* what;
    const char* text;
    // Header titles in file order. A column counts only when some row fills it, so "Notiz" above
    // an empty cell is left out, and without a header there is no title to give.
    QStringList ignored;
  };
  const std::vector<Case> cases = {
      {"birth year and e-mail beside the names",
       "Vorname;Nachname;Geburtsjahr;E-Mail\nAnna;Berg;1970;a@b.de\n",
       {"Geburtsjahr", "E-Mail"}},
      {"a club beside the full name", "Name;Verein\nMeier, Anna;BC Nord\n", {"Verein"}},
      {"an empty column is not worth a word", "Vorname;Nachname;Notiz\nAnna;Berg;\n", {}},
      {"no header: nothing to name", "Anna;Berg;1970\n", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto r = parseNameList(QByteArray(c.text), "a.csv");
    // An import that read nothing could also report no ignored columns, so the names are checked
    // first.
    EXPECT_FALSE(r.names.isEmpty());
    EXPECT_EQ(r.ignoredColumns, c.ignored);
  }
}

TEST(NameListImport, ReadingLayer) {
  // Encoding: the mark goes, strict UTF-8 or else Latin-1.
  EXPECT_EQ(decodeText(QByteArray("\xEF\xBB\xBFM\xC3\xBCller")), u("Müller"));
  // FC cannot occur in UTF-8, so the whole text falls back to Latin-1, where it is "ü".
  EXPECT_EQ(decodeText(QByteArray("M\xFCller")), u("Müller"));
  EXPECT_EQ(decodeText(QByteArray("abc\xC3")), u("abc\xC3\x83"));  // cut-off sequence: Latin-1
  // Two of the mark's three bytes are neither a mark nor complete UTF-8, so they stay as the
  // Latin-1 characters EF and BB.
  EXPECT_EQ(decodeText(QByteArray("\xEF\xBB")), u("\xC3\xAF\xC2\xBB"));

  struct DelimiterCase {
    const char* line;
    QChar expected;
  };
  // The most frequent delimiter wins: two commas beat one semicolon. On a tie the semicolon goes
  // before the tab and the tab before the comma, and a line with none of them gets the semicolon.
  for (const auto& c :
       std::vector<DelimiterCase>{{"a;b,c", ';'}, {"a;b,c,d", ','}, {"a\tb,c", '\t'}, {"a\tb;c", ';'}, {"abc", ';'}}) {
    EXPECT_EQ(detectDelimiter(u(c.line)), c.expected) << c.line;
  }

  struct SplitCase {
    const char* line;
    QStringList cells;
  };
  // Each delimiter outside quotes starts a new cell, even an empty one at the end, so ";;" makes
  // three. Blanks around a cell go, a doubled quote stands for one, and a quote in mid-cell still
  // shields what follows: a"b;c"d becomes "ab;cd".
  for (const auto& c : std::vector<SplitCase>{
           {" a ; b ;", {"a", "b", ""}},
           {"\"Müller; Hans\";x", {u("Müller; Hans"), "x"}},
           {"\"say \"\"hi\"\"\";y", {"say \"hi\"", "y"}},
           {"a\"b;c\"d;e", {"ab;cd", "e"}},
           {";;", {"", "", ""}},
       }) {
    EXPECT_EQ(splitLine(u(c.line), QLatin1Char(';')), c.cells) << c.line;
  }
  // A quote cannot carry a line break: lines are split first.
  const Grid g = readDelimited(QByteArray("\"a\nb\";c\r\nd;e\rf;g"));
  // LF, CRLF and a lone CR each end a line, and CRLF counts once, which makes four rows.
  ASSERT_EQ(g.size(), 4u);
  EXPECT_EQ(g[0], QStringList{"a"});
  EXPECT_EQ(g[1], QStringList{"b;c"});  // the quote opens again on the next line
  EXPECT_EQ(g[3], (QStringList{"f", "g"}));
}

#if defined(KX_HAVE_XLSXWRITER) && defined(KX_HAVE_QUAZIP)
TEST(NameListImport, Workbooks) {
  using kx::test::writeXlsx;
  using S = QString;
  // The braces nest as sheets, rows and cells. An empty Cell() is not written at all, so in the
  // last case the reader has to place "Vorname" by its cell reference; counting the cells present
  // would shift the columns. A single comma turns a name round, while "Meier, Anna, Maria" has two
  // and stays as it is.
  const std::vector<FileCase> cases = {
      {"shared strings",
       writeXlsx({{{S("Nachname"), S("Vorname")}, {S(u("Müller")), S("Hans")}}}),
       "Liste.xlsx",
       {u("Hans Müller")}},
      {"inline strings",
       writeXlsx({{{S("Nachname"), S("Vorname")}, {S(u("Müller")), S("Hans")}}}, true),
       "Liste.xlsx",
       {u("Hans Müller")}},
      {"macro workbook name, any case",
       writeXlsx({{{S("Vorname"), S("Name")}, {S("Eva"), S("Roth")}}}),
       "LISTE.XLSM",
       {"Eva Roth"}},
      {"empty first sheet skipped", writeXlsx({{}, {{S("Spieler")}, {S("Meier, Anna")}}}), "a.xlsx", {"Anna Meier"}},
      {"comma in a cell reorders; two commas stay",
       writeXlsx({{{S(u("Müller, Hans"))}, {S("Meier, Anna, Maria")}}}),
       "a.xlsx",
       {u("Hans Müller"), "Meier, Anna, Maria"}},
      {"gaps between cells keep the columns",
       writeXlsx({{{S("Nr"), Cell(), S("Vorname"), S("Nachname")}, {1.0, Cell(), S("Ida"), S("Ost")}}}),
       "a.xlsx",
       {"Ida Ost"}},
  };
  for (const auto& c : cases) expectNames(c);
  // What does not open as a workbook is said to be none, not read as empty.
  EXPECT_THROW(parseNameList(QByteArray("not a zip"), "a.xlsx"), ListFileFault);
  // A real workbook with nothing in it is an empty list, not a fault.
  EXPECT_TRUE(parseNameList(writeXlsx({{}, {}}), "a.xlsx").isEmpty());
}

TEST(NameListImport, WorkbookCellValues) {
  using S = QString;
  const QByteArray book =
      kx::test::writeXlsx({{{S("  Text  "), 3.0, 2.5, true, false, kx::test::Formula{"=\"A\"&\"B\"", "AB"}}}});
  const Grid g = readWorkbook(book);
  ASSERT_EQ(g.size(), 1u);
  // Every cell becomes trimmed text: a whole number loses its decimals, booleans are spelled in
  // capitals, and a formula gives its cached result, not its source.
  EXPECT_EQ(g[0], (QStringList{"Text", "3", "2.5", "TRUE", "FALSE", "AB"}));
}

// A few kilobytes that unpack to more than a part may hold: a clear refusal,
// not a grid built from gigabytes.
TEST(NameListImport, APartThatUnpacksTooLargeIsRefused) {
  // Pads the package's root relationships with blanks. They compress to almost nothing and are
  // legal white space in XML, so only the size of the part is out of the ordinary.
  const auto bomb = [](qint64 size) {
    QByteArray rels = "<?xml version=\"1.0\"?><Relationships>";
    rels.append(QByteArray(size, ' '));
    rels.append("</Relationships>");
    return kx::test::packZip({{"_rels/.rels", rels}});
  };
  const QByteArray small = bomb(2 * 1024 * 1024);
  // Shows that the packed size gives no hint of the 2 MiB inside.
  EXPECT_LT(small.size(), 64 * 1024);
  // The same bytes fail under a limit of 1 MiB and pass under 4 MiB, so it is the limit that
  // decides and not the content.
  EXPECT_THROW(readWorkbook(small, 1024 * 1024), WorkbookTooLarge);
  EXPECT_NO_THROW(readWorkbook(small, 4 * 1024 * 1024));
  // Without a limit argument the built-in one applies; the padding alone is one byte over it.
  EXPECT_THROW(parseNameList(bomb(kMaxWorkbookPartBytes + 1), "liste.xlsx"), WorkbookTooLarge);
}

// A hand-packed workbook: the workbook names its second part first, strings
// carry rich-text runs and phonetic hints, and a cell holds an error.
TEST(NameListImport, WorkbookOrderAndRelationships) {
  // The workbook part has an unusual path, so it can be found only by following this relationship.
  const QByteArray rootRels =
      "<?xml version=\"1.0\"?><Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
      "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
      "Target=\"book/wb.xml\"/></Relationships>";
  // The order of the sheet elements counts, not sheetId or part names: "Erste" comes first though
  // its sheetId is 2, and rB leads to b.xml.
  const QByteArray workbook =
      "<?xml version=\"1.0\"?><workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
      "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>"
      "<sheet name=\"Erste\" sheetId=\"2\" r:id=\"rB\"/><sheet name=\"Zweite\" sheetId=\"1\" r:id=\"rA\"/>"
      "</sheets></workbook>";
  // One target is relative to the workbook's folder and one starts at the package root; both must
  // resolve to a path under book/sheets.
  const QByteArray wbRels =
      "<?xml version=\"1.0\"?><Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
      "<Relationship Id=\"rA\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" Target=\"sheets/a.xml\"/>"
      "<Relationship Id=\"rB\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" Target=\"/book/sheets/b.xml\"/>"
      "<Relationship Id=\"rS\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings\" Target=\"strings.xml\"/>"
      "</Relationships>";
  // Cells refer to these entries by position from 0. Entry 2 joins its runs "Jo" and "hanna " and
  // leaves out the phonetic "X", which gives "Johanna" once trimmed.
  const QByteArray strings =
      "<?xml version=\"1.0\"?><sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
      "<si><t>Vorname</t></si><si><t>Nachname</t></si>"
      "<si><r><t>Jo</t></r><r><rPr><b/></rPr><t xml:space=\"preserve\">hanna </t></r><rPh><t>X</t></rPh></si>"
      "<si><t>Sommer</t></si></sst>";
  // Its one cell would turn up in the grid if the wrong sheet were read.
  const QByteArray sheetA =
      "<?xml version=\"1.0\"?><worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>"
      "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>Falsch</t></is></c></row></sheetData></worksheet>";
  // Leaves out A1 and the whole of row 2, to show how gaps are treated.
  const QByteArray sheetB =
      "<?xml version=\"1.0\"?><worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>"
      "<row r=\"1\"><c r=\"B1\" t=\"s\"><v>0</v></c><c r=\"C1\" t=\"s\"><v>1</v></c></row>"
      "<row r=\"3\"><c r=\"A3\" t=\"e\"><v>#DIV/0!</v></c><c r=\"B3\" t=\"s\"><v>2</v></c><c r=\"C3\" t=\"s\"><v>3</v></c></row>"
      "</sheetData></worksheet>";
  const QByteArray zip = kx::test::packZip({{"_rels/.rels", rootRels},
                                            {"book/wb.xml", workbook},
                                            {"book/_rels/wb.xml.rels", wbRels},
                                            {"book/strings.xml", strings},
                                            {"book/sheets/a.xml", sheetA},
                                            {"book/sheets/b.xml", sheetB}});
  const Grid g = readWorkbook(zip);
  // The missing row 2 leaves no empty row behind, while the missing A1 is filled with an empty
  // cell so that the columns still line up.
  ASSERT_EQ(g.size(), 2u);
  EXPECT_EQ(g[0], (QStringList{"", "Vorname", "Nachname"}));
  EXPECT_EQ(g[1], (QStringList{"#DIV/0!", "Johanna", "Sommer"}));
  // The header stands in the second and third columns, so the error text in the first never
  // reaches the name.
  EXPECT_EQ(parseNameList(zip, "x.xlsx").names, QStringList{"Johanna Sommer"});

  // A sheet whose XML breaks off keeps the rows read before the break.
  QByteArray broken = sheetB;
  // The searched text is 10 characters long; two more keep the ">" and the "<" of the next tag, so
  // the XML ends inside the third row before any of its cells.
  broken.truncate(broken.indexOf("<row r=\"3\"") + 12);
  const Grid partial = readWorkbook(kx::test::packZip({{"_rels/.rels", rootRels},
                                                       {"book/wb.xml", workbook},
                                                       {"book/_rels/wb.xml.rels", wbRels},
                                                       {"book/strings.xml", strings},
                                                       {"book/sheets/b.xml", broken}}));
  // The opened row still counts, so there are two rows, though only the first has content to
  // check.
  ASSERT_EQ(partial.size(), 2u);
  EXPECT_EQ(partial[0], (QStringList{"", "Vorname", "Nachname"}));
}
#endif
