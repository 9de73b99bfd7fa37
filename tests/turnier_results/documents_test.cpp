// The summary and game history documents of a triplette tournament, read back
// with qpdf, pdfinfo and pdftotext; a damaged photo and a failing layout.
#include "core/db/tables/tournament_round_log.h"
#include "core/pdf/pdf_frame.h"
#include "core/providers/masterdata_providers.h"
#include "features/turnier_results/turnier_pdf.h"
#include "results_fixture.h"

namespace kx::test {
namespace {

using namespace kx::pdftest;

struct TripletteFixture : DocumentsFixture {
  // Four named triplette teams: Adler with two members, Bären with one, Comets and Dachse full.
  void triplette() {
    addTournament(1, 2, 0, 3);
    signIn(1);
    std::vector<TeamDraft> drafts;
    int n = 0;
    // n counts across the teams, so the players run p1 and p2 in Adler, p3 in Bären, p4 to p6 in
    // Comets and p7 to p9 in Dachse. The photo test relies on these ids.
    auto team = [&](const char* name, int members) {
      TeamDraft d;
      d.name = QString::fromUtf8(name);
      for (int i = 0; i < members; ++i) {
        ++n;
        d.playerIds << addPlayer(QStringLiteral("p%1").arg(n), QStringLiteral("P%1").arg(n));
      }
      drafts.push_back(d);
    };
    team("Adler", 2);
    team("Bären", 1);
    team("Comets", 3);
    team("Dachse", 3);
    repo().createTurnierTeams(Timestamp::utc(0), org, drafts, tid);
    // The teams are read back after they are stored to get their ids. The matches below take them
    // by index, with Adler expected at 0 and Dachse at 3.
    for (const auto& t : repo().getTeams(tid)) teams << t.id;
    addMatch(1, teams[0], teams[1], 13, 4);
    addMatch(1, teams[2], teams[3], 9, 13);
    addMatch(2, teams[0], teams[3]);      // not played yet
    addMatch(2, teams[1], std::nullopt);  // a bye
    addMatch(2, teams[2], std::nullopt, 13, 7);
    settle();
  }
  // The column holds Base64 text, and the bytes need not be a picture, which lets a test store a
  // damaged one.
  void setPhoto(const QString& playerId, const QByteArray& bytes) {
    db::PlayersCompanion p;
    p.photoData = std::optional<QString>(QString::fromLatin1(bytes.toBase64()));
    db().update(p, QStringLiteral("id = ?"), {playerId});
  }
  void addLog(int64_t round, const QString& message) {
    db::TournamentRoundLogCompanion l;
    // One counter gives both the id, which must differ from row to row, and the rising order in
    // seq.
    l.id = QStringLiteral("log-%1").arg(++logNo);
    l.organizationId = org;
    l.tournamentId = tid;
    l.roundNo = round;
    l.seq = int64_t(logNo);
    l.message = message;
    l.createdAt = Timestamp::utc(0);
    db().insert(l);
  }
  int logNo = 0;
};

TEST_F(TripletteFixture, SummaryPrintsBoulesNotesFiguresAndSurvivesADamagedPhoto) {
  triplette();
  setPhoto("p1", photo());
  setPhoto("p2", QByteArray("not an image at all"));
  settle();
  QWidget screen;
  turnierresults::exportTurnierSummary(&screen, *c, tid);
  ASSERT_TRUE(awaitDocuments(1));
  EXPECT_TRUE(documents[0].fileName.startsWith("Frühjahrscup-Zusammenfassung")) << documents[0].fileName.toStdString();
  EXPECT_TRUE(documents[0].fileName.endsWith(".pdf"));
  const auto f = facts(documents[0]);
  // Adler's two players have three boules each, and Bären's only player has all six. Comets is
  // complete, so no note in brackets follows its name.
  EXPECT_TRUE(textHas(f, "Adler (je 3 Kugeln)"));
  EXPECT_TRUE(textHas(f, "Bären (Solo · 6 Kugeln)"));
  EXPECT_FALSE(textHas(f, "Comets ("));
  EXPECT_TRUE(inOrder(f.text, {"Turniersieger", "Adler", "Gespielte Runden", "2", "Teams", "4", "Spiele gesamt", "3"}));
  EXPECT_TRUE(textHas(f, "Seriensieger"));
  // The document's photos are only the images.
  auto held = providers::masterDataProviders(*c).playersStreamProvider();
  settle();
  const auto photos = turnierresults::photosByPlayer(*c);
  EXPECT_TRUE(photos.contains("p1"));
  // p2 has stored bytes, but they don't decode to an image, so the player is left out and the
  // export still succeeds.
  EXPECT_FALSE(photos.contains("p2"));
}

// The order among equal wins comes from the tie-breaks: the summary prints them.
TEST_F(DocumentsFixture, SwissSummaryPrintsTheTieBreaksThatDecidedTheOrder) {
  swissOfEight();
  signIn(1);
  QWidget screen;
  turnierresults::exportTurnierSummary(&screen, *c, tid);
  ASSERT_TRUE(awaitDocuments(1));
  const QString layout = checkedLayoutText(documents[0].bytes, documents[0].fileName);
  QStringList lines = layout.split(QLatin1Char('\n'));
  // Finds the first line whose first or second word is the wanted one, because the header starts
  // with its word while a team name follows its rank. lines is captured by reference, so after its
  // reassignment the same helper searches the second document. No match gives an empty list, which
  // fails the comparison.
  auto tokensOf = [&](const QString& first) {
    for (const auto& line : lines) {
      const QStringList t = line.simplified().split(QLatin1Char(' '));
      if (t.size() > 1 && (t[0] == first || t[1] == first)) return t;
    }
    return QStringList();
  };
  EXPECT_EQ(tokensOf(QStringLiteral("Pos.")), (QStringList{"Pos.", "Spieler", "Sp.", "Siege", "Buchholz",
                                                           "Fein-Buchholz", "Schoch", "Verlaufssumme", "Diff", "Pkt+"}))
      << layout.toStdString();
  // T5, T3 and T6 have two wins each; Buchholz 6, 5 and 3 puts them in this order.
  EXPECT_EQ(tokensOf(QStringLiteral("T5")), (QStringList{"2", "T5", "3", "2", "6", "12", "3", "5", "-4", "30"}));
  EXPECT_EQ(tokensOf(QStringLiteral("T3")), (QStringList{"3", "T3", "3", "2", "5", "12", "2", "4", "+9", "35"}));
  // T6 has the best difference of the three, +17, and still comes after T5 with -4: Buchholz is
  // compared first.
  EXPECT_EQ(tokensOf(QStringLiteral("T6")), (QStringList{"4", "T6", "3", "2", "3", "16", "1", "3", "+17", "37"}));
  // Round robin has no such columns.
  db().execute(QStringLiteral("UPDATE tournaments SET tournament_system = 0 WHERE id = ?"), {tid});
  settle();
  turnierresults::exportTurnierSummary(&screen, *c, tid);
  // The count covers all documents since the start of the test, so the second export is awaited as
  // 2.
  ASSERT_TRUE(awaitDocuments(2));
  lines = checkedLayoutText(documents[1].bytes, documents[1].fileName).split(QLatin1Char('\n'));
  EXPECT_EQ(tokensOf(QStringLiteral("Pos.")), (QStringList{"Pos.", "Spieler", "Sp.", "Siege", "Diff", "Pkt+"}));
}

TEST_F(TripletteFixture, HistoryPrintsByesOpenScoresAndTheLogOnlyWhenThereIsOne) {
  triplette();
  QWidget screen;
  turnierresults::exportTurnierHistory(&screen, *c, tid);
  ASSERT_TRUE(awaitDocuments(1));
  EXPECT_TRUE(documents[0].fileName.startsWith("Frühjahrscup-Spielhistorie")) << documents[0].fileName.toStdString();
  auto f = facts(documents[0]);
  // The open game prints as 0:0, and the bye without a score as Freilos.
  EXPECT_TRUE(inOrder(f.text, {"Runde 1", "Adler", "13:4", "Runde 2", "Adler", "0:0", "Bären", "Freilos"}));
  EXPECT_FALSE(textHas(f, "Runden-Informationen"));
  addLog(1, QStringLiteral("Auslosung nach Schweizer System"));
  settle();
  turnierresults::exportTurnierHistory(&screen, *c, tid);
  ASSERT_TRUE(awaitDocuments(2));
  f = facts(documents[1]);
  EXPECT_TRUE(inOrder(f.text, {"Runden-Informationen", "Runde 1", "Auslosung nach Schweizer System"}));
}

TEST_F(TripletteFixture, RoundBeingDrawnStaysOutOfTheHistoryForNonManagers) {
  triplette();
  addMatch(3, teams[0], teams[2]);
  db::TournamentsCompanion u;
  u.roundPhase = std::optional<int64_t>(1);
  updateTournament(u);
  turnierresults::ResultsWatch watch(*c, tid);
  settle();
  // A copy of the watched data, so that the manager flag can be switched without a new sign-in.
  // The phase and the three rounds stay the same in both calls.
  auto d = watch.data();
  d.canManage = true;
  EXPECT_EQ(turnierresults::turnierHistoryArgs(d, {}, {}).rounds.size(), 3u);
  d.canManage = false;
  EXPECT_EQ(turnierresults::turnierHistoryArgs(d, {}, {}).rounds.size(), 2u);
}

TEST_F(TripletteFixture, AFailingLayoutIsShownAsPdfExportFailed) {
  triplette();
  PdfFrame::setFontFolderForTesting(QStringLiteral("/nonexistent"));
  QWidget screen;
  turnierresults::exportTurnierSummary(&screen, *c, tid);
  // The outcome is kept instead of asserted at once. A failed ASSERT returns from the test, and
  // the font folder, a setting outside this fixture, would stay on the missing path for the tests
  // after it.
  const bool told = QTest::qWaitFor([&] { return !snacks.empty(); }, kx::test::patientMs());
  PdfFrame::setFontFolderForTesting(QString());
  ASSERT_TRUE(told);
  EXPECT_TRUE(snacks.back().startsWith("PDF-Export fehlgeschlagen: ")) << snacks.back().toStdString();
  EXPECT_TRUE(documents.empty());
}

}  // namespace
}  // namespace kx::test
