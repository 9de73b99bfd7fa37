// The players tab's two exports as the user gets them, read back with the
// standard tools: the master-data CSV with python3's csv module, the player
// list PDF with qpdf, pdfinfo, pdffonts and pdftotext.
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include "features/masterdata/player_master_csv_export.h"
#include "features/masterdata/players_tab.h"
#include "masterdata_screens/md_fixture.h"
#include "pdf/pdf_support.h"
#include "shared/pdf/pdf_export_service.h"
#include "shared/text/csv_export.h"
#include "shared/widgets/kugelix_snack_bar.h"
#include "support/test_outputs.h"

using namespace kx;
using namespace kx::masterdata;
using kx::test::drainEvents;
using kx::test::waitUntil;

namespace {

// Drives the players tab's exports from seeded players to finished files and checks those files
// with outside programs. The fixture replaces two global hooks: the save dialog, so a test names
// the target file, and the PDF delivery, so finished documents land in a vector. The CSV test
// hands the written file to a Python process that reports back as JSON. The PDF test waits for a
// delivery that arrives through the event loop, then looks for text in it. Both hooks outlive a
// test, so tear-down empties them.
struct ExportsTest : kx::test::MdFixture {
  QWidget host;
  // The directory and the files in it are deleted with the fixture, so the exports need no
  // clean-up.
  QTemporaryDir out;
  // Filled by the delivery handler in order of arrival; the PDF test waits on its size and reads
  // the entries by index.
  std::vector<PdfDelivery> delivered;

  void SetUp() override {
    MdFixture::SetUp();
    host.resize(1100, 720);
    host.show();
    PdfExportService::setDeliveryHandler([this](QWidget*, const PdfDelivery& d) {
      delivered.push_back(d);
      // The handler must answer a future. Starting and finishing the promise on the spot gives one
      // that is already complete, so nothing that waits for the delivery is held up.
      QPromise<void> p;
      p.start();
      p.finish();
      return p.future();
    });
  }
  void TearDown() override {
    // The delivery handler captures this fixture and the save dialog replacement captures locals
    // of a test body. Emptying both here keeps a later export from calling into objects that are
    // gone.
    PdfExportService::setDeliveryHandler({});
    setSaveDialogForTesting({});
    MdFixture::TearDown();
  }

  PlayersTab* openTab() {
    // The host owns the tab, so callers must not delete the pointer they get.
    auto* tab = new PlayersTab(MasterdataContext{&c, {}}, &host);
    tab->resize(host.size());
    tab->show();
    drainEvents();
    return tab;
  }
  QString snackText() {
    auto* bar = KugelixSnackBar::current(&host);
    // Without a current bar the text is empty, so a missing message fails a comparison instead of
    // dereferencing null.
    return bar ? bar->message() : QString();
  }
};

// Reads the file as a spreadsheet program would: python3's csv module with
// ";" as delimiter. Answers the BOM, the rows, and whether Python's own writer
// for that dialect (CR LF rows) gives back the same text.
QJsonObject readWithPython(const QString& path) {
  QProcess py;
  // Decoding with utf-8-sig drops a leading BOM, so the BOM is looked for in the raw bytes. The
  // empty newline argument stops Python from translating line ends. The writer ends its last row
  // with CR LF too, hence the second accepted form for a file without that ending. "lf" counts the
  // line feeds left once the CR LF pairs are taken out.
  py.start(QStringLiteral("python3"),
           {QStringLiteral("-c"),
            QStringLiteral("import csv, io, json, sys\n"
                           "raw = open(sys.argv[1], 'rb').read()\n"
                           "text = raw.decode('utf-8-sig')\n"
                           "rows = list(csv.reader(io.StringIO(text, newline=''), delimiter=';'))\n"
                           "again = io.StringIO(newline='')\n"
                           "csv.writer(again, delimiter=';', lineterminator='\\r\\n').writerows(rows)\n"
                           "same = again.getvalue() in (text, text + '\\r\\n')\n"
                           "print(json.dumps({'bom': raw.startswith(b'\\xef\\xbb\\xbf'), 'rows': rows,\n"
                           "                  'sameDialect': same, 'lf': text.replace('\\r\\n', '').count('\\n')}))\n"),
            path});
  // The wait has no time limit, but it also answers false if python3 cannot be started.
  // ADD_FAILURE is used because the fatal assertions need a void function; the empty object then
  // gives no rows, which stops the caller at its row count.
  if (!py.waitForFinished(-1) || py.exitCode() != 0) {
    ADD_FAILURE() << "python3: " << py.readAllStandardError().toStdString();
    return {};
  }
  return QJsonDocument::fromJson(py.readAllStandardOutput()).object();
}

TEST_F(ExportsTest, MasterCsvReadsBackWithPythonsCsvModule) {
  signIn(1);
  // The note holds the delimiter, a bare line feed and quotation marks, which a CSV field can
  // carry only when it is quoted and its inner quotes are doubled.
  player("Zora", "Adler", [](db::Player& p) {
    p.notes = QStringLiteral("Zeile; eins\nmit \"Zitat\"");
    p.playerNumber = 12;
    p.birthYear = 1961;
  });
  // A spreadsheet would evaluate a cell that starts with "=". The sign also sorts before the
  // letters, which puts Max first in the list.
  player("Max", "Muster", [](db::Player& p) { p.nickname = QStringLiteral("=1+1"); });
  player("Bert", "Acker");
  player("Fremd", "Anderer", {}, kx::test::kOtherOrg);
  auto* tab = openTab();
  ASSERT_EQ(tab->listed().size(), 3u);

  const QString chosen = out.filePath(QStringLiteral("stammdaten"));  // no extension typed
  QString proposed;
  // Keeps the path the tab proposes and answers the user's choice. The proposal may carry a
  // directory, so only its end is compared below.
  setSaveDialogForTesting([&](QWidget*, const QString&, const QString& start, const QString&) {
    proposed = start;
    return chosen;
  });
  tab->chooseMore(QStringLiteral("exportCsv"));
  drainEvents();
  EXPECT_TRUE(proposed.endsWith(playersMasterCsvFileName(mdL10n(), QDate::currentDate()))) << proposed.toStdString();
  EXPECT_EQ(snackText(), QStringLiteral("Exportiert: ") + chosen + QStringLiteral(".csv"));
  QFile file(chosen + QStringLiteral(".csv"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  kx::testing::keepExport(file.readAll(), playersMasterCsvFileName(mdL10n(), QDate::currentDate()));

  const QJsonObject csv = readWithPython(file.fileName());
  EXPECT_TRUE(csv[QStringLiteral("bom")].toBool());
  EXPECT_TRUE(csv[QStringLiteral("sameDialect")].toBool());
  EXPECT_EQ(csv[QStringLiteral("lf")].toInt(), 1);  // only the one inside the note
  const QJsonArray rows = csv[QStringLiteral("rows")].toArray();
  // The header and our three players. The check is fatal because the rows are read by index from
  // here on.
  ASSERT_EQ(rows.size(), 4);
  QStringList header;
  for (const auto& v : rows[0].toArray()) header << v.toString();
  EXPECT_EQ(header, (QStringList{"Spielernummer",
                                 "Vorname",
                                 "Nachname",
                                 "Spitzname",
                                 "Geschlecht",
                                 "Jahrgang",
                                 "Leistungsklasse",
                                 "Heimatort",
                                 "E-Mail",
                                 "Telefon",
                                 "Lizenznummer",
                                 "Gastspieler",
                                 "Trainer",
                                 "Verfügbar für Herausforderungen",
                                 "Senioren-Sprachassistent",
                                 "Verfügbar ab",
                                 "Übliche Spielzeiten",
                                 "Notizen",
                                 "Erstellt am",
                                 "Geändert am"}));
  // By list name: "=1+1" (the nickname), "Acker, Bert", "Adler, Zora"; another club's player is not there.
  QStringList firstNames;
  for (int i = 1; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].toArray().size(), 20);
    firstNames << rows[i].toArray()[1].toString();
  }
  EXPECT_EQ(firstNames, (QStringList{"Max", "Bert", "Zora"}));
  EXPECT_EQ(rows[1].toArray()[3].toString(), QStringLiteral("'=1+1"));  // text, not a formula
  const QJsonArray zora = rows[3].toArray();
  EXPECT_EQ(zora[0].toString(), QStringLiteral("12"));
  EXPECT_EQ(zora[5].toString(), QStringLiteral("1961"));
  EXPECT_EQ(zora[17].toString(), QStringLiteral("Zeile; eins\nmit \"Zitat\""));

  // A cancelled dialog writes and says nothing.
  setSaveDialogForTesting([](QWidget*, const QString&, const QString&, const QString&) { return QString(); });
  KugelixSnackBar::current(&host)->hide();
  tab->exportCsv();
  drainEvents();
  // The one file is still the CSV of the first export.
  EXPECT_EQ(QDir(out.path()).entryList(QDir::Files).size(), 1);
}

TEST_F(ExportsTest, PlayerListPdfOfTheShownPlayersPassesTheTools) {
  signIn(1);
  // These 35 do not match the search for "Kern". With the five Kerns below our club has 40
  // players, which gives the "5 von 40" in the PDF.
  for (int i = 0; i < 35; ++i) player(QStringLiteral("Spieler%1").arg(i), QStringLiteral("Allgemein"));
  // Anna carries each detail the expected line shows. She is inactive, so the tab lists her only
  // with the deactivated players switched on.
  player("Anna", "Kern", [](db::Player& p) {
    p.gender = QStringLiteral("f");
    p.ageClass = 3;
    p.isGuest = true;
    p.active = false;
    p.phone = QStringLiteral("0170 555");
    p.email = QStringLiteral("anna@kern.de");
  });
  player("Bea", "Kern", [](db::Player& p) { p.nickname = QStringLiteral("bea "); });  // nickname = first name
  player("Carl", "Kern", [](db::Player& p) { p.nickname = QStringLiteral("Charly"); });
  player("Dora", "Kern");
  player("Emil", "Kern");
  // The first name matches the search, so only the club keeps this player out.
  player("Kern", "Fremd", {}, kx::test::kOtherOrg);
  auto* tab = openTab();
  tab->setShowDeactivated(true);
  tab->setQuery(QStringLiteral("Kern"));
  drainEvents();
  ASSERT_EQ(tab->listed().size(), 5u);
  ASSERT_EQ(tab->allPlayers().size(), 40u);
  tab->chooseMore(QStringLiteral("exportPdf"));
  ASSERT_TRUE(waitUntil([&] { return !delivered.empty(); }, 60000));
  PdfDocument doc;
  doc.bytes = delivered[0].bytes;
  doc.pageCount = 1;
  const auto facts = kx::pdftest::checkPdf(doc, delivered[0].fileName);
  EXPECT_FALSE(facts.landscape);
  const QString text = facts.text;
  EXPECT_TRUE(text.contains(QStringLiteral("Telefon")));
  // The text is compared without blanks, so expected strings are written closed up or passed
  // through noSpace.
  EXPECT_TRUE(text.contains(QStringLiteral("5von40")));
  EXPECT_TRUE(text.contains(kx::pdftest::noSpace(QStringLiteral("Weiblich · Damen · Gastspieler · Inaktiv"))));
  EXPECT_TRUE(kx::pdftest::inOrder(
      text, {"Anna Kern", "anna@kern.de", "0170 555", "Bea Kern", "Charly · Carl Kern", "Dora Kern", "Emil Kern"}));
  // A nickname stands before the name, as in "Charly · Carl Kern". "bea " differs from "Bea" only
  // in case and a blank, so it must not be printed.
  EXPECT_FALSE(text.contains(QStringLiteral("bea·")));
  EXPECT_FALSE(text.contains(QStringLiteral("Allgemein")));
  EXPECT_FALSE(text.contains(QStringLiteral("Fremd")));

  // Without a search the line counts all of our club's players.
  tab->setQuery(QString());
  drainEvents();
  tab->exportPdf();
  ASSERT_TRUE(waitUntil([&] { return delivered.size() == 2; }, 60000));
  const QString path = out.filePath(QStringLiteral("alle.pdf"));
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(delivered[1].bytes);
  // Closing writes out what is still buffered, before pdftotext opens the file by its path.
  f.close();
  const auto all = kx::pdftest::runTool(QStringLiteral("pdftotext"),
                                        {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")});
  EXPECT_TRUE(kx::pdftest::noSpace(all.out).contains(QStringLiteral("40Spieler"))) << all.out.toStdString();
}

}  // namespace
