// The tournament documents made from the create screen's draft and from a
// stored tournament with fixed teams, laid out by the PDF service and read
// back with qpdf, pdfinfo and pdftotext.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "core/pdf/pdf_documents.h"
#include "core/repositories/tournaments_repository.h"
#include "core/turnier/system_table.h"
#include "features/tournaments/tournament_create_screen.h"
#include "features/tournaments/tournament_docs.h"
#include "shared/pdf/pdf_export_service.h"
#include "setup_fixture.h"
#include "support/test_outputs.h"
#include "core/providers/tournament_providers.h"
#include "core/providers/turnier_providers.h"

namespace kx {
namespace {

// The tests share this fixture. The service's delivery handler is replaced by one that stores each
// PDF in `delivered`, so a test exports, waits for the count to rise and then examines the bytes.
// Tests that call PdfDocuments::tournamentDocuments directly get their bytes as the return value
// and don't touch `delivered`.
struct DocumentsTest : test::SetupFixture {
  std::vector<PdfDelivery> delivered;
  void SetUp() override {
    test::SetupFixture::SetUp();
    kx::resetSetupServices();  // the real PDF service
    auto& s = kx::setupServices();
    // Set after the reset, so that the override lands on the services the test then uses. Popping
    // a page does nothing here, as the screen is a plain local widget of the test.
    s.popPage = [](QWidget*) {};
    // The handler is static to the service while the lambda holds this fixture's `this`. It
    // answers with a finished future, so an export awaiting its delivery isn't held up.
    PdfExportService::setDeliveryHandler([this](QWidget*, const PdfDelivery& d) {
      delivered.push_back(d);
      return QtFuture::makeReadyFuture();
    });
  }
  void TearDown() override {
    // Must be cleared before the fixture goes: gtest destroys it after each test, and a handler
    // left in place would push into a dead vector.
    PdfExportService::setDeliveryHandler({});
    test::SetupFixture::TearDown();
  }
  // Runs a program to its end, without a time limit, and returns its standard output followed by
  // its error output, read as UTF-8. A caller that compares text therefore sees the tool's
  // warnings mixed in at the end. The exit code is handed out on request.
  static QString tool(const QString& name, const QStringList& args, int* exitCode = nullptr) {
    QProcess p;
    p.start(name, args);
    p.waitForFinished(-1);
    if (exitCode) *exitCode = p.exitCode();
    return QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
  }
  // `n` is the total since SetUp, not the number of further deliveries. Nothing is returned, so
  // callers check `delivered` themselves before they index it.
  void waitDelivered(size_t n) {
    test::waitUntil([&] { return delivered.size() >= n; }, 20000);
  }
};

TEST_F(DocumentsTest, DraftDocumentsPassTheToolsChecks) {
  if (QStandardPaths::findExecutable(QStringLiteral("qpdf")).isEmpty() ||
      QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
    GTEST_SKIP() << "qpdf and poppler-utils are installed by scripts/install-deps";
  signIn(1);
  TournamentCreateScreen screen(*c);
  screen.resize(1100, 720);
  screen.show();
  test::drainEvents();
  screen.form().system = 1;
  screen.form().rounds = 5;
  screen.form().roundTimeLimit = 45;
  screen.nameField()->setText(QStringLiteral("Frühjahrsturnier"));
  // The answer has to be registered before printDraftDocs() opens the dialog. The two children are
  // found by object name; findChild gives null for a name that doesn't match, so renaming either
  // widget in the dialog breaks this test.
  answerDialog([](AppDialog* d) {
    d->findChild<QLineEdit*>(QStringLiteral("docsRows"))->setText(QStringLiteral("500"));
    d->findChild<QPushButton*>(QStringLiteral("docsCreate"))->click();
  });
  screen.printDraftDocs();
  waitDelivered(1);
  ASSERT_EQ(delivered.size(), 1u);
  // The name sent with the delivery is used for the kept copy, with a fixed one for a delivery
  // that has none. An empty path coming back means there is no kept file to read, and the bytes
  // are then written to the temporary directory.
  const QString path = kx::testing::keepPdf(delivered[0].bytes, delivered[0].fileName.isEmpty()
                                                                    ? QStringLiteral("Turnier-Unterlagen.pdf")
                                                                    : delivered[0].fileName);
  // Declared at test scope because its destructor deletes the directory, and the tools below still
  // read from it.
  QTemporaryDir tmp;
  const QString file = path.isEmpty() ? tmp.filePath(QStringLiteral("docs.pdf")) : path;
  if (path.isEmpty()) {
    // The file object ends with this block, which closes and flushes it before qpdf opens the same
    // path.
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(delivered[0].bytes);
  }
  int code = -1;
  tool(QStringLiteral("qpdf"), {QStringLiteral("--check"), file}, &code);
  EXPECT_EQ(code, 0);
  const QString info = tool(QStringLiteral("pdfinfo"), {file});
  EXPECT_TRUE(info.contains(QStringLiteral("(A4)"))) << info.toStdString();
  // The final "-" sends the text to standard output, where tool() picks it up. With -layout the
  // columns stay apart, so a row number keeps blanks or line ends around it for the search below.
  const QString text = tool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
  for (const char* s : {"Turnier-Unterlagen", "Anmeldeliste", "Mannschaftskarten", "Buchholz-Wertung → Kugeldifferenz",
                        "Frühjahrsturnier"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(s))) << s;
  // 500 rows asked for give 200 numbered rows, well beyond the default 34.
  EXPECT_TRUE(text.contains(QStringLiteral("\n 99\n")) || text.contains(QStringLiteral(" 99 "))) << text.toStdString();
}

TEST_F(DocumentsTest, FixedTeamsGiveOneCardEachByNumber) {
  signIn(1);
  QStringList players;
  for (int i = 0; i < 24; ++i) players << addPlayer(QStringLiteral("V%1").arg(i), QStringLiteral("N%1").arg(i));
  CreateTournamentOptions o;
  o.teamSize = 2;
  o.tournamentSystem = 1;
  o.draw = false;
  std::vector<TeamEntry> teams;
  for (int t = 0; t < 12; ++t) {
    TeamEntry e;
    // Padded to two digits: t = 0 gives "Team-01" and t = 11 gives "Team-12", so sorting by name
    // and by number agree.
    e.name = QStringLiteral("Team-%1").arg(t + 1, 2, 10, QLatin1Char('0'));
    // Consecutive pairs: team 0 takes players 0 and 1, team 11 takes players 22 and 23, which uses
    // up the 24 exactly.
    e.playerIds = players.mid(t * 2, 2);
    teams.push_back(e);
  }
  o.teams = teams;
  const QString id = tournamentProviders(*c).tournamentsRepositoryProvider().createAndDraw(
      QStringLiteral("Mannschaft"), test::kOrg, players, Timestamp::utc(0), 4, o);
  auto row = *tournamentProviders(*c).tournamentsRepositoryProvider().findById(id);
  auto teamsStream = turnierProviders(*c).turnierTeamsProvider(id);
  // The teams arrive through a stream, and a value that isn't there yet counts as an empty list.
  // Building the cards before all twelve are in would give too few.
  test::waitUntil([&] { return teamsStream->value().valueOr({}).size() == 12; });
  TournamentDocsSelection sel;
  auto args = docs::buildArgs(*c, row, sel, AppLocalizations::forLanguage(Language::de));
  ASSERT_EQ(args.cardEntries.size(), 12u);
  EXPECT_EQ(args.cardEntries[0].heading, QStringLiteral("Team-01"));
  EXPECT_EQ(args.cardEntries[11].heading, QStringLiteral("Team-12"));
  // Three teams give three named cards; the service adds blank ones up to eight.
  const auto allTeams = teamsStream->value().valueOr({});
  std::vector<db::TournamentTeam> three(allTeams.begin(), allTeams.begin() + 3);
  EXPECT_EQ(docs::cardEntries(three, {}).size(), 3u);
  args.cardEntries.resize(3);
  // The fields are set by position, so a field inserted in the struct would shift them. Here the
  // cards alone are switched on, with 34 rows and a minimum of 8 cards.
  args.selection = TournamentDocsSelection{false, false, false, true, 34, 8};
  QWidget host;
  host.show();
  PdfExportService::exportTournamentDocuments(&host, args);
  waitDelivered(1);
  ASSERT_FALSE(delivered.empty());
  kx::testing::keepPdf(delivered.back().bytes, QStringLiteral("Mannschaftskarten.pdf"));
}

// Every system's rules page names and explains that system in every language,
// and only a round robin reads as one.
TEST_F(DocumentsTest, RulesPageNamesEverySystemAsItself) {
  if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
    GTEST_SKIP() << "poppler-utils are installed by scripts/install-deps";
  struct Case {
    int64_t system;
    bool supermelee;
    const char* de;  // the German name
  };
  // A case is the pair of system and supermêlée flag: 0 and 3 occur twice, and 0 with the flag is
  // "Standard", not the round robin. A new system needs its own line here to be covered.
  const Case cases[] = {{0, false, "Liga / Jeder gegen jeden"},
                        {1, false, "Schweizer System"},
                        {2, false, "K.-o.-System"},
                        {3, false, "Formule 4"},
                        {5, false, "Ostbayerisches System"},
                        {6, false, "Maastrichter System"},
                        {7, false, "Nunkirchner System"},
                        {8, false, "Poule-System"},
                        {9, false, "Doppel-K.-o.-System"},
                        {0, true, "Standard"},
                        {3, true, "Formule 4"}};
  // The layout breaks lines after a hyphen, which pdftotext then joins.
  static const QRegularExpression ws(QStringLiteral("[\\s-]+"));
  // Applied to the page and to the expected text alike, or they couldn't match: "K.-o.-System"
  // becomes "K.o.System" on both sides, however the page broke it.
  auto flat = [](QString s) { return s.remove(ws); };
  QTemporaryDir tmp;
  for (Language lang : {Language::de, Language::en, Language::fr}) {
    const auto& l = AppLocalizations::forLanguage(lang);
    const QString roundRobinName = flat(systemName(lang, 0)), roundRobinText = flat(systemExplanation(lang, 0));
    // Starts empty for each language, since explanations are compared within one language.
    QStringList explained;
    for (const auto& k : cases) {
      SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(k.system).arg(k.supermelee).arg(l.localeName()).toStdString());
      db::Tournament t;
      t.id = QStringLiteral("draft");
      t.name = QStringLiteral("Herbstturnier");
      t.startDate = Timestamp::utc(0);
      t.teamSize = 2;
      t.tournamentSystem = k.system;
      t.variant = k.supermelee ? 1 : 0;
      t.rounds = 4;
      TournamentDocumentsArgs a;
      a.delivery = PdfDeliveryLabels::standard(lang);
      a.labels = TournamentDocsLabels::forLanguage(lang);
      a.locale = l.localeName();
      a.rules = docs::rulesRows(l, t);
      a.explanations = docs::explanations(l, t);
      a.selection = TournamentDocsSelection{true, true, false, false, 34, 1};
      a.tournament = t;
      const PdfDocument doc = PdfDocuments::tournamentDocuments(a);
      // System, flag and locale all go into the name, so that one case doesn't overwrite another's
      // PDF in the shared directory.
      const QString name = QStringLiteral("Unterlagen-system%1%2-%3.pdf")
                               .arg(k.system)
                               .arg(k.supermelee ? QStringLiteral("-supermelee") : QString(), l.localeName());
      kx::testing::keepPdf(doc.bytes, name);
      const QString file = tmp.filePath(name);
      {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(doc.bytes);
      }
      // The encoding is asked for explicitly because tool() decodes the output as UTF-8, and the
      // names and explanations hold accented letters.
      const QString text = flat(tool(QStringLiteral("pdftotext"),
                                     {QStringLiteral("-enc"), QStringLiteral("UTF-8"), file, QStringLiteral("-")}));
      const QString own = systemName(lang, k.system, k.supermelee);
      if (lang == Language::de) {
        EXPECT_EQ(own, QString::fromUtf8(k.de));
      }
      const QString explanation = systemExplanation(lang, k.system, k.supermelee);
      EXPECT_TRUE(text.contains(flat(own))) << own.toStdString();
      EXPECT_TRUE(text.contains(flat(explanation))) << explanation.toStdString();
      // True for the first case alone. In the others the round robin's name and text must be
      // absent, which catches a page that falls back to system 0.
      const bool roundRobin = k.system == 0 && !k.supermelee;
      EXPECT_EQ(text.contains(roundRobinName), roundRobin);
      EXPECT_EQ(text.contains(roundRobinText), roundRobin);
      // Leaves out {3, true}, which may share its explanation with {3, false}. {0, true} goes on
      // and must differ from the rest.
      if (k.supermelee && k.system != 0) continue;  // a supermêlée in another system tells of that system
      EXPECT_FALSE(explained.contains(explanation)) << "told of two systems: " << explanation.toStdString();
      explained << explanation;
    }
  }
}

// A card of a singles tournament bears its player, ready to be handed out.
TEST_F(DocumentsTest, SinglesCardsNameTheirPlayers) {
  signIn(1);
  QStringList players;
  for (int i = 0; i < 6; ++i) players << addPlayer(QStringLiteral("Vera%1").arg(i), QStringLiteral("Nagel%1").arg(i));
  CreateTournamentOptions o;
  o.teamSize = 1;
  o.tournamentSystem = 1;
  o.rounds = 3;
  o.draw = true;
  // One team without a name per player, as the create screen forms them.
  std::vector<TeamEntry> solo;
  for (const auto& p : players) {
    TeamEntry e;
    e.playerIds = {p};
    solo.push_back(e);
  }
  o.teams = solo;
  const QString id = tournamentProviders(*c).tournamentsRepositoryProvider().createAndDraw(
      QStringLiteral("Einzel"), test::kOrg, players, Timestamp::utc(0), 4, o);
  auto row = *tournamentProviders(*c).tournamentsRepositoryProvider().findById(id);
  auto teams = turnierProviders(*c).turnierTeamsProvider(id);
  auto parts = tournamentProviders(*c).participantsStreamProvider(id);
  // Both streams are awaited: the cards come from the teams, and these have no names, so the
  // headings need the participants.
  test::waitUntil([&] { return teams->value().valueOr({}).size() == 6 && parts->value().valueOr({}).size() == 6; });
  const auto args = docs::buildArgs(*c, row, TournamentDocsSelection{}, AppLocalizations::forLanguage(Language::de));
  ASSERT_EQ(args.cardEntries.size(), 6u);
  QStringList headings;
  for (const auto& e : args.cardEntries) {
    // Compared as an optional, so a card whose teamA is unset fails too.
    EXPECT_EQ(e.teamA, std::optional<QString>(e.heading));
    headings << e.heading;
  }
  // Sorted because the test doesn't prescribe the order of the cards. With one-digit numbers, text
  // order is number order, from Nagel0 to Nagel5.
  headings.sort();
  EXPECT_EQ(headings.first(), QStringLiteral("Nagel0, Vera0"));
  EXPECT_EQ(headings.last(), QStringLiteral("Nagel5, Vera5"));
  const PdfDocument doc = PdfDocuments::tournamentDocuments(args);
  kx::testing::keepPdf(doc.bytes, QStringLiteral("Mannschaftskarten-Einzel.pdf"));
  // Looks in the texts the document reports about itself, so this test needs no PDF tool and has
  // no skip.
  EXPECT_TRUE(doc.report.texts().contains(QStringLiteral("Nagel3, Vera3")));
}

}  // namespace
}  // namespace kx
