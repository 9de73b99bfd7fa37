// The export service's delivery and the championship document builder over a
// championship stored through the real repositories.
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

#include "core/db/display_names.h"
#include "core/providers/provider_container.h"
#include "core/providers/masterdata_providers.h"
#include "core/providers/tournament_providers.h"
#include "core/repositories/championship_repository.h"
#include "core/repositories/tournaments_repository.h"
#include "features/championship/championship_pdf.h"
#include "l10n/app_localizations.h"
#include "shared/navigation/navigator.h"
#include "shared/pdf/pdf_export_service.h"
#include "shared/pdf/pdf_preview_screen.h"
#include "shared/widgets/kugelix_snack_bar.h"
#include "pdf/pdf_support.h"
#include "support/event_loop.h"

namespace kx::pdftest {
namespace {

// Takes the delivered documents instead of opening the preview.
struct Delivered : FixedDay {
  std::vector<PdfDelivery> documents;
  void SetUp() override {
    FixedDay::SetUp();
    AppLocalizations::install(AppLocalizations::forLanguage(Language::de));
    // The handler takes the place of the preview. Its future must be finished, since the export
    // ends when that future does; a QPromise destroyed before finish() would leave a cancelled
    // future.
    PdfExportService::setDeliveryHandler([this](QWidget*, const PdfDelivery& d) {
      documents.push_back(d);
      QPromise<void> p;
      p.start();
      p.finish();
      return p.future();
    });
  }
  // The handler captures this, so it has to be gone before the fixture is. The font folder is put
  // back here for tests that leave it broken, and the clock goes last.
  void TearDown() override {
    PdfExportService::setDeliveryHandler({});
    PdfFrame::setFontFolderForTesting(QString());
    FixedDay::TearDown();
  }
  // Waits up to 60 seconds for the end of an export, whether it succeeded or failed; an exception
  // stays in the future until waitForFinished() throws it. A timeout ends this helper and marks
  // the test failed, but the calling test runs on.
  static void wait(const QFuture<void>& f) {
    ASSERT_TRUE(test::waitUntil([&] { return f.isFinished(); }, 60000));
  }
  // Gives the text with white space removed, so what is compared with it must pass through
  // noSpace() or hold no blanks.
  static QString textOf(const PdfDelivery& d) {
    PdfDocument doc;
    doc.bytes = d.bytes;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("d.pdf"));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(d.bytes);
    // pdftotext opens the file by its path, so the buffered bytes must be written out first.
    f.close();
    return noSpace(runTool(QStringLiteral("pdftotext"),
                           {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")})
                       .out);
  }
};

PdfPlayersArgs playersArgs() {
  PdfPlayersArgs a;
  a.delivery = PdfDeliveryLabels::standard(Language::de);
  a.locale = QStringLiteral("de");
  a.labels = PdfPlayersLabels::forLanguage(Language::de, QStringLiteral("1 Spieler"));
  a.rows = {{QStringLiteral("Anna"), {}, {}, {}}};
  return a;
}

TEST_F(Delivered, AFinishedDocumentGoesToThePreviewWithItsNameAndLabels) {
  QWidget screen;
  auto f = PdfExportService::exportPlayers(&screen, playersArgs());
  wait(f);
  ASSERT_EQ(documents.size(), 1u);
  EXPECT_EQ(documents[0].fileName, QStringLiteral("Spieler_2025-05-03.pdf"));
  EXPECT_EQ(documents[0].labels.previewTitle, QStringLiteral("PDF-Vorschau"));
  EXPECT_EQ(documents[0].labels.saveLabel, QStringLiteral("PDF speichern"));
  EXPECT_TRUE(documents[0].bytes.startsWith("%PDF"));
}

TEST_F(Delivered, ClosingTheScreenMidExportShowsNothing) {
  // On the heap, so that the screen can go while the export is still running.
  auto* screen = new QWidget;
  auto f = PdfExportService::exportPlayers(screen, playersArgs());
  delete screen;
  wait(f);
  EXPECT_TRUE(documents.empty());
  // Losing the screen isn't an error: the future ends normally, with nothing handed to the
  // handler.
  EXPECT_NO_THROW(f.waitForFinished());
}

TEST_F(Delivered, FailuresReachTheCaller) {
  QWidget screen;
  PdfFrame::setFontFolderForTesting(QStringLiteral("/nonexistent"));
  auto f = PdfExportService::exportPlayers(&screen, playersArgs());
  wait(f);
  // The error travels in the future and is thrown again by waitForFinished().
  EXPECT_THROW(f.waitForFinished(), StateError);
  // The fonts must load again, or the next export would fail with the StateError instead of the
  // error for a document without pages.
  PdfFrame::setFontFolderForTesting(QString());
  // A document without pages is refused with an argument error.
  PdfWinLossArgs none;
  none.tournament = tournament();
  auto g = PdfExportService::exportWinLoss(&screen, none);
  wait(g);
  EXPECT_THROW(g.waitForFinished(), ArgumentError);
  // No awards: nothing is shown and the export ends.
  auto h = PdfExportService::exportTrophies(&screen, {});
  // This holds right after the call, without waiting: the service returns a finished future,
  // although PdfDocuments::trophies itself throws when there are no awards.
  EXPECT_TRUE(h.isFinished());
  EXPECT_TRUE(documents.empty());
}

TEST_F(Delivered, APhotoThatIsNoImageLeavesInitials) {
  QWidget screen;
  PdfPyramidArgs a;
  a.delivery = PdfDeliveryLabels::standard(Language::de);
  a.locale = QStringLiteral("de");
  a.tournament = tournament();
  a.labels = PdfExportLabels::forLanguage(Language::de);
  auto tp = participant(player(QStringLiteral("p1"), QStringLiteral("Anna"), QStringLiteral("Alt")), 1);
  // Valid Base64 whose bytes are no picture, so decoding the text succeeds and reading the image
  // fails.
  tp.player.photoData = QString::fromLatin1(QByteArray("no image at all").toBase64());
  a.participants = {tp};
  auto f = PdfExportService::exportPyramid(&screen, a);
  wait(f);
  EXPECT_NO_THROW(f.waitForFinished());
  ASSERT_EQ(documents.size(), 1u);
  EXPECT_TRUE(textOf(documents[0]).contains(QStringLiteral("AA")));
}

// Runs without the fixture: the empty handler brings back the built-in delivery, and the clock
// isn't fixed.
TEST(PdfDeliveryTest, ThePreviewOpensOnTheNavigatorAndTheExportEndsWhenItCloses) {
  PdfExportService::setDeliveryHandler({});
  nav::Navigator::setTransitionsEnabled(false);
  nav::Navigator navigator;
  auto* home = new QWidget;
  navigator.push(home, QStringLiteral("home"));
  navigator.resize(800, 540);
  navigator.show();
  auto f = PdfExportService::exportPlayers(home, playersArgs());
  ASSERT_TRUE(test::waitUntil([&] { return navigator.depth() == 2; }, 60000));
  auto* preview = qobject_cast<PdfPreviewScreen*>(navigator.topPage());
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(preview->shownTitle(), QStringLiteral("PDF-Vorschau"));
  // The day isn't fixed here, so the expected date is taken from the last ten characters of a file
  // base, in the form yyyy-MM-dd.
  EXPECT_EQ(preview->fileName(), QStringLiteral("Spieler_%1.pdf").arg(PdfFrame::safeFileBase(QString()).right(10)));
  preview->waitForRaster();
  // The export stays open as long as the preview does, even with the pages already rastered.
  EXPECT_FALSE(f.isFinished());
  navigator.pop();
  ASSERT_TRUE(test::waitUntil([&] { return f.isFinished(); }, 5000));
}

// ---- the championship document builder ----------------------------------------------

struct ChampionshipFixture : Delivered {
  // Members are destroyed in reverse order: held lets go of the providers first, then the
  // container goes, and the directory with the database files goes last.
  QTemporaryDir dir;
  providers::ProviderContainer c;
  QString t;
  std::vector<std::shared_ptr<void>> held;  // providers kept watched, as a screen would

  // Stores twelve players and draws a championship for them. The players go in before the draw,
  // which refers to them by id.
  void SetUp() override {
    Delivered::SetUp();
    c.overrideDatabase(std::make_shared<db::AppDatabase>(db::AppDatabase::localOnly(dir.path())));
    QStringList ids;
    for (int i = 1; i <= 12; ++i) {
      db::PlayersCompanion p;
      // Padded to two digits, p01 to p12, while the first names run from Spieler1 to Spieler12.
      const QString id = QStringLiteral("p%1").arg(i, 2, 10, QLatin1Char('0'));
      p.id = id;
      p.firstName = QStringLiteral("Spieler%1").arg(i);
      p.lastName = QStringLiteral("Nachname");
      p.createdAt = clock->nowUtc();
      p.updatedAt = clock->nowUtc();
      c.databaseProvider().insert(p);
      ids << id;
    }
    TournamentsRepository repo(c.databaseProvider());
    t = repo.createAndDraw(QStringLiteral("Meisterschaft"), db::AppDatabase::kDefaultOrganizationId, ids,
                           clock->nowUtc(), 1);
    repo.setStatus(t, 2);
  }
  void playGroups() {
    ChampionshipRepository champ(c.databaseProvider());
    for (int g = 1; g <= 3; ++g) champ.fillGroupRandomResults(g, t);
  }
  // The tests call playGroups() first. The next round is drawn, announced and then given results
  // as phase 2, the one exported as Viertelfinale.
  void playQuarterfinals() {
    ChampionshipRepository champ(c.databaseProvider());
    champ.startNextRoundDraw(t);
    champ.announceDrawnRound(t);
    champ.fillPhaseRandomResults(t, {2});
  }
  db::Tournament tournamentRow() {
    TournamentsRepository repo(c.databaseProvider());
    return *repo.findById(t);
  }
  // Called after the results are stored and before an export. Holding the providers keeps them
  // alive, and the wait covers the matches, the players and a name map that isn't empty, because
  // an export started earlier could find no data.
  void watch() {
    held = {tournamentProviders(c).championshipMatchesProvider(t),
            tournamentProviders(c).championshipStandingsProvider(t),
            tournamentProviders(c).championshipPlayerNamesProvider(t), masterDataProviders(c).playersStreamProvider()};
    test::waitUntil([&] {
      return tournamentProviders(c).championshipMatchesProvider(t)->value().hasData() &&
             masterDataProviders(c).playersStreamProvider()->value().hasData() &&
             !tournamentProviders(c).championshipPlayerNamesProvider(t)->value().valueOr({}).isEmpty();
    });
    test::drainEvents(20);
  }
};

TEST_F(ChampionshipFixture, RankingFollowsTheFinalRanking) {
  playGroups();
  playQuarterfinals();
  watch();
  QWidget screen;
  auto f = ChampionshipPdf::exportRanking(&screen, c, tournamentRow());
  wait(f);
  ASSERT_EQ(documents.size(), 1u);
  EXPECT_EQ(documents[0].fileName, QStringLiteral("Meisterschaft-Platzierung-2025-05-03.pdf"));
  ChampionshipRepository champ(c.databaseProvider());
  const auto matches = champ.getMatches(t);
  // The expected order is worked out from the stored matches instead of written down, as the test
  // doesn't fix the results. All twelve players are ranked, though just the quarterfinals have
  // been played.
  const QStringList order =
      ChampionshipLogic::finalRanking(champ.groupStandings(t), ChampionshipPdf::decidedKnockoutLegs(matches));
  ASSERT_EQ(order.size(), 12);
  QStringList names;
  for (const auto& id : order) names << db::PlayerDisplayName::displayName(*c.databaseProvider().byId<db::Player>(id));
  EXPECT_TRUE(inOrder(textOf(documents[0]), names));
}

TEST_F(ChampionshipFixture, GroupsThenRoundsAndTreeEndSilentlyWithoutKnockOut) {
  playGroups();
  watch();
  QWidget screen;
  auto g = ChampionshipPdf::exportGroups(&screen, c, tournamentRow());
  wait(g);
  ASSERT_EQ(documents.size(), 1u);
  EXPECT_TRUE(inOrder(textOf(documents[0]),
                      {QStringLiteral("Gruppe 1"), QStringLiteral("Gruppe 2"), QStringLiteral("Gruppe 3")}));
  // The groups are played but no knockout round is drawn, so both exports end without a document
  // and without a message on the screen.
  auto r = ChampionshipPdf::exportRounds(&screen, c, tournamentRow(), QStringLiteral("Finalrunde"), {3, 5, 4});
  auto tree = ChampionshipPdf::exportBracketTree(&screen, c, tournamentRow());
  wait(r);
  wait(tree);
  EXPECT_EQ(documents.size(), 1u);
  EXPECT_EQ(KugelixSnackBar::current(&screen), nullptr);
}

TEST_F(ChampionshipFixture, TheTreeAndTheRoundsOfThePlayedPhases) {
  playGroups();
  playQuarterfinals();
  watch();
  QWidget screen;
  // Waiting for the first export before starting the second fixes which document gets which index.
  wait(ChampionshipPdf::exportBracketTree(&screen, c, tournamentRow()));
  wait(ChampionshipPdf::exportRounds(&screen, c, tournamentRow(), QStringLiteral("Viertelfinale"), {2}));
  ASSERT_EQ(documents.size(), 2u);
  EXPECT_EQ(documents[0].fileName, QStringLiteral("Meisterschaft-Baum-2025-05-03.pdf"));
  EXPECT_EQ(documents[1].fileName, QStringLiteral("Meisterschaft-Viertelfinale-2025-05-03.pdf"));
  EXPECT_TRUE(textOf(documents[1]).contains(QStringLiteral("Gesamt:")));
  kx::testing::keepPdf(documents[0].bytes, QStringLiteral("ChampionshipPdf-tree-de-") + documents[0].fileName);
}

TEST_F(ChampionshipFixture, AFontFailureIsShownInEnglishAndNotPassedOn) {
  AppLocalizations::install(AppLocalizations::forLanguage(Language::en));
  watch();
  PdfFrame::setFontFolderForTesting(QStringLiteral("/nonexistent"));
  QWidget screen;
  screen.resize(600, 400);
  screen.show();
  auto f = ChampionshipPdf::exportGroups(&screen, c, tournamentRow());
  wait(f);
  // ChampionshipPdf handles the error itself and shows it in a snack bar, so the future ends
  // normally, unlike with PdfExportService.
  EXPECT_NO_THROW(f.waitForFinished());
  auto* bar = KugelixSnackBar::current(&screen);
  ASSERT_NE(bar, nullptr);
  EXPECT_TRUE(bar->message().startsWith(QStringLiteral("PDF export failed: "))) << bar->message().toStdString();
  EXPECT_EQ(bar->kind(), KugelixSnackBarKind::error);
  EXPECT_TRUE(documents.empty());
  // The installed language is global; German is put back for tests that run without
  // Delivered::SetUp().
  AppLocalizations::install(AppLocalizations::forLanguage(Language::de));
}

TEST_F(ChampionshipFixture, ASummaryWithoutDecidedMatchesShowsOnlyTheThreeCounts) {
  watch();
  const auto none = ChampionshipPdf::summaryStats(Language::de, ChampionshipSummary{},
                                                  [](const std::optional<QString>&) { return QStringLiteral("—"); });
  // The counts stay in the list at zero, and the average keeps its one decimal.
  ASSERT_EQ(none.size(), 3u);
  EXPECT_EQ(none[0].value, QStringLiteral("0"));
  EXPECT_EQ(none[1].value, QStringLiteral("0"));
  EXPECT_EQ(none[2].value, QStringLiteral("0.0"));
  ChampionshipSummary s;
  s.decidedMatches = 3;
  s.totalBalls = 61;
  s.averageBalls = 61.0 / 3;
  s.finalists = {QStringLiteral("p01"), QStringLiteral("p02")};
  s.awards = {{SummaryAwardKind::champion, QStringLiteral("p01"), QStringLiteral("Spieler1 Nachname")}};
  // The lambda returns the id itself, which shows that the finalists' names come from the function
  // passed in. 61 / 3 is printed as 20.3.
  const auto stats = ChampionshipPdf::summaryStats(
      Language::fr, s, [](const std::optional<QString>& id) { return id ? *id : QStringLiteral("—"); });
  EXPECT_EQ(stats[2].value, QStringLiteral("20.3"));
  EXPECT_EQ(stats.back().value, QStringLiteral("p01 vs. p02"));
  QWidget screen;
  wait(ChampionshipPdf::exportSummary(&screen, c, tournamentRow(), s));
  ASSERT_EQ(documents.size(), 1u);
  // Here the export looks the finalists up through the container, so p01 and p02 appear with their
  // names.
  EXPECT_TRUE(inOrder(textOf(documents[0]), {QStringLiteral("Turniersieger"), QStringLiteral("Spieler1 Nachname"),
                                             QStringLiteral("Spiele gesamt"), QStringLiteral("3"),
                                             QStringLiteral("Spieler1 Nachname vs. Spieler2 Nachname")}));
}

TEST(ChampionshipRecordsTest, TiesFromTheirLegs) {
  // A leg with a missing score has no winner. An equal score would go to b.
  auto leg = [](int legNo, QString a, QString b, std::optional<int> sa, std::optional<int> sb) {
    db::TournamentMatch m;
    m.phase = 2;
    m.leg = legNo;
    m.bracketSlot = 0;
    m.playerAId = a;
    m.playerBId = b;
    m.scoreA = sa;
    m.scoreB = sb;
    if (sa && sb) m.winnerId = *sa > *sb ? a : b;
    return m;
  };
  const ChampionshipPdf::PlayerBuilder names = [](const std::optional<QString>& id) {
    return PdfKnockoutPlayer{id.value_or(QStringLiteral("—")), std::nullopt};
  };
  // The second leg lists the players the other way round.
  auto swapped = ChampionshipPdf::buildTie(Language::de, {leg(1, "a", "b", 13, 7), leg(2, "b", "a", 13, 4)}, names);
  ASSERT_EQ(swapped.legs.size(), 2u);
  EXPECT_EQ(swapped.legs[1].scoreA, 4);
  EXPECT_EQ(swapped.legs[1].scoreB, 13);
  EXPECT_EQ(swapped.legs[1].label, QStringLiteral("Rückspiel"));
  EXPECT_EQ(swapped.aggregateA, 17);
  EXPECT_EQ(swapped.aggregateB, 20);
  EXPECT_EQ(swapped.winner, 1);  // one leg each, b has more points
  // Only the first leg decided: no winner, no aggregate.
  auto half =
      ChampionshipPdf::buildTie(Language::de, {leg(1, "a", "b", 13, 7), leg(2, "b", "a", std::nullopt, 4)}, names);
  EXPECT_FALSE(half.winner.has_value());
  EXPECT_EQ(half.aggregateA, 0);
  // The stored 4 of player a stands alone, and a leg with one score shows neither.
  EXPECT_FALSE(half.legs[1].scoreA.has_value());
  EXPECT_FALSE(half.legs[1].scoreB.has_value());
  // A single decided match never makes a winner.
  EXPECT_FALSE(ChampionshipPdf::buildTie(Language::en, {leg(1, "a", "b", 13, 7)}, names).winner.has_value());
  // Equal legs and points: the first leg's player a wins.
  EXPECT_EQ(ChampionshipPdf::buildTie(Language::de, {leg(1, "a", "b", 13, 7), leg(2, "a", "b", 7, 13)}, names).winner,
            0);
  // Group pairings read the match's own order.
  db::TournamentMatch g;
  g.phase = 0;
  g.groupNo = 3;
  g.playerAId = QStringLiteral("a");
  g.playerBId = QStringLiteral("b");
  g.scoreA = 7;
  g.scoreB = 13;
  // The key is the group number. The table knows just b and the name map just a, so b's name falls
  // back to a dash.
  GroupTables tables;
  tables[3] = {PlayerStats{QStringLiteral("b"), 1, 1, 0, 13, 7}};
  const auto groups =
      ChampionshipPdf::groups(Language::de, {g}, tables, {{QStringLiteral("a"), QStringLiteral("Anna")}});
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_EQ(groups[0].title, QStringLiteral("Gruppe 3"));
  // The loser stands first: the score isn't turned towards the winner.
  EXPECT_EQ(groups[0].pairings[0].score, QStringLiteral("7:13"));
  EXPECT_EQ(groups[0].pairings[0].nameB, QStringLiteral("—"));
}

}  // namespace
}  // namespace kx::pdftest
