// What a list file is read as: the encodings spreadsheet programs export
// (UTF-16 either way round, with and without its mark; UTF-8 with its mark),
// and a clear refusal, with its line, of what is no list of names: NUL bytes,
// control characters, a picture under a spreadsheet's name.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include "core/import/name_list_import.h"
#include "import/fixtures.h"
#include "l10n/app_localizations.h"
#include "shared/text/friendly_error.h"

using namespace kx::import;
using kx::test::iconvBytes;
using kx::test::u;

namespace {

// Each letter here also exists in Latin-1, so one text can serve all the encodings below.
const QString kList = u("Vorname;Nachname\r\nJürgen;Müller\r\nZoë;Ångström\r\n");
// The header is gone and the first name leads, whatever the encoding was.
const QStringList kNames = {u("Jürgen Müller"), u("Zoë Ångström")};

QByteArray png() {
  QImage image(4, 4, QImage::Format_RGB32);
  image.fill(Qt::red);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  // The format has to be named, since a buffer has no file extension to take it from.
  image.save(&buffer, "PNG");
  return bytes;
}

}  // namespace

TEST(ListFileReader, ReadsTheEncodingsSpreadsheetProgramsExport) {
  // Naming the byte order makes iconv leave out the mark, so the cases can test the bytes both
  // bare and with a mark put in front.
  const QByteArray le = iconvBytes(kList, QStringLiteral("UTF-16LE"));
  const QByteArray be = iconvBytes(kList, QStringLiteral("UTF-16BE"));
  // iconvBytes returns nothing when iconv is missing or fails; stopping here shows that as a
  // fixture problem and not as a reading error.
  ASSERT_FALSE(le.isEmpty());
  ASSERT_FALSE(be.isEmpty());
  const struct {
    const char* what;
    QByteArray bytes;
  } cases[] = {
      {"UTF-16 LE with its mark", QByteArray("\xFF\xFE", 2) + le},
      {"UTF-16 BE with its mark", QByteArray("\xFE\xFF", 2) + be},
      {"UTF-16 LE without a mark", le},
      {"UTF-16 BE without a mark", be},
      {"UTF-16 as iconv writes it", iconvBytes(kList, QStringLiteral("UTF-16"))},
      {"UTF-8 with its mark", QByteArray("\xEF\xBB\xBF") + kList.toUtf8()},
      {"UTF-8", kList.toUtf8()},
      {"Latin-1", iconvBytes(kList, QStringLiteral("LATIN1"))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(parseNameList(c.bytes, QStringLiteral("liste.csv")).names, kNames);
    // The team list reads through the same layer.
    const Grid grid = readSpreadsheetGrid(c.bytes, QStringLiteral("teams.csv"));
    // Unlike the name list, the grid keeps the header: one header row and two names make three,
    // and the closing line break adds no fourth. The assertion also guards the index below.
    ASSERT_EQ(grid.size(), 3u);
    EXPECT_EQ(grid[1], (QStringList{u("Jürgen"), u("Müller")}));
  }
  // A Windows text read as Latin-1 keeps its dash (a C1 code there), no refusal.
  EXPECT_EQ(parseNameList(QByteArray("Anna\x96Lena Meier\n"), QStringLiteral("a.txt")).names.size(), 1);
}

TEST(ListFileReader, RefusesWhatIsNoListAndSaysWhyAndWhere) {
  const auto& de = kx::AppLocalizations::forLanguage(kx::Language::de);
  const auto& fr = kx::AppLocalizations::forLanguage(kx::Language::fr);
  const struct {
    const char* what;
    // Bytes that hold a NUL are built with an explicit length, because a plain C string would end
    // there.
    QByteArray bytes;
    QString fileName;
    ListFileFault::Kind kind;
    // 0 where the file as a whole is refused and no single line is to blame.
    int line;
    // Null where the exact wording is not checked.
    const char* told;  // in German
  } cases[] = {
      {"a NUL byte in a name", QByteArray("Vorname;Nachname\nAnna;Me\0ier\n", 28), "a.csv", ListFileFault::Kind::nul, 2,
       "Zeile 2: Die Datei enthält ein NUL-Zeichen; so ist sie keine Namensliste. Speichere sie als CSV oder Text "
       "neu."},
      {"a NUL byte in UTF-16", QByteArray("\xFF\xFE", 2) + iconvBytes(u("A\nB\nC"), "UTF-16LE") + QByteArray(2, '\0'),
       "a.txt", ListFileFault::Kind::nul, 3, nullptr},
      {"a bell after a CR line", QByteArray("Anna Meier\rBob\x07 Bauer\r\n"), "a.txt", ListFileFault::Kind::control, 2,
       "Zeile 2: Die Datei enthält Steuerzeichen, die in keinem Namen stehen dürfen; nichts wurde übernommen."},
      {"an escape in UTF-16 BE", QByteArray("\xFE\xFF", 2) + iconvBytes(u("A\n\x1B[31mB"), "UTF-16BE"), "a.csv",
       ListFileFault::Kind::control, 2, nullptr},
      {"a picture named .xlsx", png(), "liste.xlsx", ListFileFault::Kind::notSpreadsheet, 0,
       "Die Datei ist keine Tabelle (xlsx, xlsm, CSV oder Text), sondern etwa ein Bild oder Dokument."},
      {"a picture named .csv", png(), "liste.csv", ListFileFault::Kind::notSpreadsheet, 0, nullptr},
      {"a zip that is no workbook", kx::test::packZip({{QStringLiteral("a.txt"), QByteArray("x")}}), "l.xlsm",
       ListFileFault::Kind::notSpreadsheet, 0, nullptr},
      {"text named .xlsx", QByteArray("Anna Meier\n"), "l.xlsx", ListFileFault::Kind::notSpreadsheet, 0, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      parseNameList(c.bytes, c.fileName);
      // Reached only when nothing was thrown. An exception of another type passes the handler
      // below and fails the test as well.
      ADD_FAILURE() << "read";
    } catch (const ListFileFault& f) {
      EXPECT_EQ(f.kind(), c.kind);
      EXPECT_EQ(f.line(), c.line);
      if (c.told) {
        // As a std::string the message is compared by content, not by pointer.
        EXPECT_EQ(kx::friendlyError(de, f).toStdString(), c.told);
      }
      EXPECT_FALSE(kx::listFileFaultText(fr, f).isEmpty());
      // A French text equal to the German one would mean that the fault was left untranslated.
      EXPECT_NE(kx::listFileFaultText(fr, f), kx::listFileFaultText(de, f));
    }
    EXPECT_THROW(readSpreadsheetGrid(c.bytes, c.fileName), ListFileFault);
  }
}
