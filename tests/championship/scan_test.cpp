// The result sheet scan: the real engine on a generated photo, the row
// statuses against a prepared championship, applying and the failures.
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTransform>
#include <QVBoxLayout>

#include "champ_fixture.h"
#include "core/players/name_matcher.h"
#include "core/db/display_names.h"
#include "core/ocr/name_match.h"
#include "core/ocr/result_sheet_parser.h"
#include "core/ocr/sheet_picture.h"
#include "core/ocr/tesseract_engine.h"
#include "features/championship/championship_view.h"
#include "features/championship/result_scan_import_screen.h"
#include "shared/widgets/app_dialog.h"
#include "shared/widgets/pan_zoom_image.h"
#include "shared/widgets/saving_note.h"
#include "shared/widgets/kugelix_snack_bar.h"
#include "support/sheet_photos.h"
#include "support/test_outputs.h"

namespace kx::test {
using namespace kx::championship;

namespace {
struct SheetPair {
  QString a, b;
  int sa, sb;
};

// An A4 sheet at 300 dpi: headings, two columns of pairings with the names
// above "Ergebnis:" and the scores beside it; slightly turned, with
// noise, as JPEG.
QString renderSheet(const QString& path, const std::vector<SheetPair>& pairs) {
  QImage sheet = test::sheetWithHeadings();
  {
    QPainter p(&sheet);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setPen(Qt::black);
    QFont f(QStringLiteral("Noto Sans"));
    f.setPixelSize(50);
    p.setFont(f);
    const int perColumn = int((pairs.size() + 1) / 2);
    for (size_t i = 0; i < pairs.size(); ++i) {
      const int column = int(i) / perColumn, row = int(i) % perColumn;
      const int x0 = column == 0 ? 150 : 1330, x1 = x0 + 1000;
      const int y = 520 + row * 330;
      p.drawText(QRect(x0, y, 480, 70), Qt::AlignLeft | Qt::AlignVCenter, pairs[i].a);
      p.drawText(QRect(x1 - 480, y, 480, 70), Qt::AlignRight | Qt::AlignVCenter, pairs[i].b);
      p.drawText(QRect(x0 + 330, y + 120, 340, 70), Qt::AlignCenter, QStringLiteral("Ergebnis:"));
      p.drawText(QRect(x0 + 20, y + 110, 130, 90), Qt::AlignCenter, QString::number(pairs[i].sa));
      p.drawText(QRect(x1 - 150, y + 110, 130, 90), Qt::AlignCenter, QString::number(pairs[i].sb));
    }
  }
  QImage turned = sheet.transformed(QTransform().rotate(0.8), Qt::SmoothTransformation);
  QImage photo(turned.size(), QImage::Format_RGB32);
  photo.fill(Qt::white);
  {
    QPainter p(&photo);
    p.drawImage(0, 0, turned);
  }
  QRandomGenerator rng(7);
  for (int i = 0; i < 60000; ++i) {
    const int x = int(rng.bounded(photo.width())), y = int(rng.bounded(photo.height()));
    const int g = int(rng.bounded(140, 230));
    photo.setPixel(x, y, qRgb(g, g, g));
  }
  photo.save(path, "JPEG", 85);
  return path;
}
}  // namespace

using ScanTest = ChampFixture;

TEST_F(ScanTest, RealEngineReadsEveryPairingOfAGeneratedPhoto) {
  if (!TesseractOcrEngine::available()) GTEST_SKIP() << "no German Tesseract data";
  makeChampionship(12);
  QHash<QString, QString> names;
  std::vector<db::Player> people;
  for (const auto& p : tp().tournamentsRepositoryProvider().getParticipants(tid)) {
    names[p.player.id] = db::PlayerDisplayName::displayName(p.player);
    people.push_back(p.player);
  }
  const PlayerNameMatcher club(people);
  std::vector<SheetPair> pairs;
  std::vector<std::pair<QString, QString>> expectIds;
  int k = 0;
  for (const auto& m : phase(0)) {
    if (pairs.size() == 12) break;
    pairs.push_back({names[*m.playerAId], names[*m.playerBId], k % 2 ? 13 : k % 11, k % 2 ? k % 11 : 13});
    expectIds.push_back({*m.playerAId, *m.playerBId});
    ++k;
  }
  const QString path = renderSheet(dir.filePath(QStringLiteral("sheet.jpg")), pairs);
  QElapsedTimer timer;
  timer.start();
  const auto lines = TesseractOcrEngine::recognizeNow(path);
  const auto parsed = parseResultSheet(lines);
  std::cout << "recognising the generated sheet: " << timer.elapsed() << " ms" << std::endl;
  ASSERT_EQ(parsed.size(), pairs.size());
  int matched = 0;
  for (size_t i = 0; i < pairs.size(); ++i) {
    const auto& line = parsed[i];
    const auto a = club.matchMisread(line.nameA).only(), b = club.matchMisread(line.nameB).only();
    ASSERT_TRUE(a && b) << line.nameA.toStdString() << " / " << line.nameB.toStdString();
    // Column order: the left column first, top to bottom.
    bool found = false;
    for (size_t j = 0; j < pairs.size(); ++j)
      if (a->id == expectIds[j].first && b->id == expectIds[j].second) {
        found = true;
        EXPECT_EQ(line.scoreA, pairs[j].sa) << line.nameA.toStdString();
        EXPECT_EQ(line.scoreB, pairs[j].sb) << line.nameB.toStdString();
      }
    if (!found)
      ADD_FAILURE() << "unmatched: " << line.nameA.toStdString() << " -> " << names[a->id].toStdString() << " / "
                    << line.nameB.toStdString() << " -> " << names[b->id].toStdString();
    matched += found;
  }
  EXPECT_EQ(matched, int(pairs.size()));
}

// Photographed sheets with scores written into boxes, most of the losing ones
// a single digit, from seeds the benchmark does not use: no score is ever
// read as another number, every pairing is found, and a one-digit score is
// read far more often than not (a score left out is entered by hand; a
// wrong one would go in unnoticed).
TEST(ScanPhotos, WrittenScoresAreReadOrLeftOutNeverMisread) {
  if (!TesseractOcrEngine::available()) GTEST_SKIP() << "no German Tesseract data";
  QTemporaryDir dir;
  test::SheetJudgement all;
  for (quint32 seed = 1001; seed <= 1006; ++seed) {
    const auto photo = test::sheetPhoto(test::sheetMemberNames(), seed);
    const QString path = dir.filePath(QStringLiteral("sheet-%1.jpg").arg(seed));
    ASSERT_TRUE(photo.image.save(path, "JPEG", 95));
    const auto j = test::judgeReading(photo.pairings, parseResultSheet(TesseractOcrEngine::recognizeNow(path)));
    EXPECT_EQ(j.wrongScores, 0) << "seed " << seed << ": " << j.wrong.join(QStringLiteral("; ")).toStdString();
    EXPECT_EQ(j.found, j.pairings) << "seed " << seed;
    all += j;
  }
  ASSERT_GT(all.oneDigit, 0);
  EXPECT_GE(all.oneDigitRead * 10, all.oneDigit * 9) << all.oneDigitRead << " of " << all.oneDigit;
  std::cout << all.right << " of " << all.pairings << " pairings read whole, one-digit scores " << all.oneDigitRead
            << " of " << all.oneDigit << std::endl;
}

// The engine and the libraries it pulls in are no part of a start: they are
// loaded when the first scan asks whether it can read.
TEST(TextRecognitionModule, TheEngineIsLoadedOnFirstUseNotLinked) {
  QProcess ldd;
  ldd.start(QStringLiteral("ldd"), {QCoreApplication::applicationFilePath()});
  ASSERT_TRUE(ldd.waitForFinished(-1));
  const QString linked = QString::fromLocal8Bit(ldd.readAllStandardOutput());
  ASSERT_TRUE(linked.contains(QStringLiteral("libQt6Core"))) << linked.toStdString();
  EXPECT_FALSE(linked.contains(QStringLiteral("tesseract"))) << linked.toStdString();
  EXPECT_FALSE(linked.contains(QStringLiteral("liblept"))) << linked.toStdString();
  if (!TesseractOcrEngine::available()) GTEST_SKIP() << "no German Tesseract data";
  QFile maps(QStringLiteral("/proc/self/maps"));
  ASSERT_TRUE(maps.open(QIODevice::ReadOnly));
  EXPECT_TRUE(maps.readAll().contains("libtesseract"));
}

TEST_F(ScanTest, RowStatusesApplyAndReport) {
  makeChampionship(12);
  signIn(1);
  const auto g = phase(0);
  // g[0] decided 13:5, g[1] decided 13:2, g[2..] open.
  champ().recordMatchResult(std::nullopt, g[0].id, 13, 5);
  champ().recordMatchResult(std::nullopt, g[1].id, 13, 2);
  settle();
  auto view = show(std::make_unique<ChampionshipView>(*c, tid));
  ResultScanImportScreen* screen = nullptr;
  int applied = -1, skipped = -1;
  screen = ResultScanImportScreen::show(view.get(), *c, tid, [&](int a, int s) {
    applied = a;
    skipped = s;
  });
  settle();
  // A pair that never meets: players of different groups.
  QString other;
  for (const auto& m : g)
    if (m.groupNo != g[2].groupNo) other = *m.playerAId;
  const std::vector<ScanRow> rows{
      {g[2].playerAId, 13, 8, g[2].playerBId, true},    // Neu
      {g[0].playerBId, 5, 13, g[0].playerAId, true},    // Bereits vorhanden (the other way round)
      {g[1].playerAId, 13, 9, g[1].playerBId, true},    // Anderes Ergebnis vorhanden
      {g[2].playerAId, 13, 1, other, true},             // Kein passendes Spiel
      {g[3].playerAId, 13, 1, std::nullopt, true},      // Unvollständig
      {g[3].playerAId, 12, 10, g[3].playerBId, true},   // Ungültiges Ergebnis
      {g[4].playerAId, 13, 6, g[4].playerBId, false}};  // new but unchecked
  for (size_t i = 0; i < rows.size(); ++i) {
    screen->addRow();
    screen->setRow(int(i), rows[i]);
  }
  settle();
  QStringList shown;
  for (auto* l : screen->findChildren<QLabel*>(QStringLiteral("scanStatus"))) shown << l->text();
  EXPECT_EQ(shown, QStringList({"Neu", "Bereits vorhanden", "Anderes Ergebnis vorhanden", "Kein passendes Spiel",
                                "Unvollständig", "Ungültiges Ergebnis", "Neu"}));
  screen->apply();
  settle();
  EXPECT_EQ(applied, 1);
  EXPECT_EQ(skipped, 6);
  EXPECT_EQ(phase(0)[2].scoreB, 8);
  EXPECT_FALSE(phase(0)[4].winnerId);
  // The view reports the numbers.
  view->scanResults();
  settle();
  auto* pushedScreen = qobject_cast<ResultScanImportScreen*>(pushed.back().data());
  ASSERT_TRUE(pushedScreen);
  pushedScreen->addRow();
  pushedScreen->setRow(0, {g[5].playerAId, 13, 3, g[5].playerBId, true});
  pushedScreen->apply();
  settle();
  auto* bar = KugelixSnackBar::current(view.get());
  ASSERT_TRUE(bar);
  EXPECT_EQ(bar->message(), QStringLiteral("1 eingetragen, 0 übersprungen."));
}

TEST_F(ScanTest, TwoRowsOfOnePairingFillBothLegs) {
  makeChampionship(12);
  decide(0);
  champ().advanceToNextRound(tid);
  const auto legs = tiesOf(matches(), 2).begin()->second;
  ASSERT_EQ(legs.size(), 2u);
  const std::vector<ScanRow> rows{{legs[0].playerAId, 13, 4, legs[0].playerBId, true},
                                  {legs[0].playerBId, 13, 11, legs[0].playerAId, true}};
  const auto res = resolveScanRows(rows, matches(), 13);
  ASSERT_EQ(res[0].status, ScanStatus::newResult);
  ASSERT_EQ(res[1].status, ScanStatus::newResult);
  EXPECT_NE(res[0].matchId, res[1].matchId);
  // A third row of the same pairing finds no match left.
  auto more = rows;
  more.push_back(rows[0]);
  EXPECT_EQ(resolveScanRows(more, matches(), 13)[2].status, ScanStatus::noMatch);
  // A decided first leg with the row's result is a duplicate, the other row fills the second leg.
  champ().recordMatchResult(std::nullopt, legs[0].id, 13, 4);
  const auto after = resolveScanRows(rows, matches(), 13);
  EXPECT_EQ(after[0].status, ScanStatus::duplicate);
  EXPECT_EQ(after[1].status, ScanStatus::newResult);
  EXPECT_EQ(after[1].matchId, legs[1].id);
}

TEST_F(ScanTest, BlankImageNoImageAndFailedWrite) {
  if (!TesseractOcrEngine::available()) GTEST_SKIP() << "no German Tesseract data";
  makeChampionship(12);
  signIn(1);
  QWidget host;
  auto* screen = new ResultScanImportScreen(*c, tid, {}, &host);
  host.resize(1100, 720);
  host.show();
  QImage blank(1240, 1754, QImage::Format_RGB32);
  blank.fill(Qt::white);
  const QString blankPath = dir.filePath(QStringLiteral("blank.png"));
  blank.save(blankPath);
  screen->scanFile(blankPath);
  // While the recognition runs the page says so in words, not only by its thin bar.
  auto* note = screen->findChild<kit::SavingNote*>(QStringLiteral("scanNote"));
  ASSERT_TRUE(note);
  EXPECT_TRUE(note->isVisible());
  EXPECT_EQ(note->text(), QStringLiteral("Texterkennung läuft …"));
  ASSERT_TRUE(waitUntil([&] { return !screen->busy(); }, 20000));
  EXPECT_FALSE(note->isVisible());
  EXPECT_EQ(screen->lastMessage(),
            QStringLiteral("Kein Ergebnis erkannt. Bitte näher und mit besserem Licht erneut fotografieren."));
  EXPECT_TRUE(screen->scanned());
  EXPECT_FALSE(screen->unsaved());
  // The photo zooms in its preview and in the enlarged view, up to five times.
  auto* preview = screen->findChild<PanZoomImage*>(QStringLiteral("photoZoom"));
  ASSERT_TRUE(preview);
  preview->zoomBy(10, QPointF(preview->width() / 2.0, 120));
  EXPECT_DOUBLE_EQ(preview->zoom(), 5.0);
  screen->findChild<QAbstractButton*>(QStringLiteral("enlargePhoto"))->click();
  settle();
  ASSERT_TRUE(AppDialog::current());
  auto* full = AppDialog::current()->findChild<PanZoomImage*>(QStringLiteral("fullImageZoom"));
  ASSERT_TRUE(full);
  full->zoomBy(3, QPointF(10, 10));
  full->zoomBy(3, QPointF(10, 10));
  EXPECT_DOUBLE_EQ(full->zoom(), 5.0);
  AppDialog::current()->reject();
  settle();
  const QString text = dir.filePath(QStringLiteral("notes.jpg"));
  QFile f(text);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("no picture here");
  f.close();
  screen->scanFile(text);
  ASSERT_TRUE(waitUntil([&] { return !screen->busy(); }, 20000));
  EXPECT_EQ(screen->lastMessage(), QStringLiteral("Texterkennung fehlgeschlagen."));
  // A failed write says so, with the store's error and the number already entered.
  const auto g = phase(0);
  screen->addRow();
  screen->setRow(0, {g[0].playerAId, 13, 2, g[0].playerBId, true});
  screen->addRow();
  screen->setRow(1, {g[1].playerAId, 13, 2, g[1].playerBId, true});
  // A member who plays neither match (the draw is random: pick him from it).
  QString outsider;
  for (const auto& p : players)
    if (p != g[0].playerAId && p != g[0].playerBId && p != g[1].playerAId && p != g[1].playerBId) outsider = p;
  signIn(0, outsider);
  screen->apply();
  ASSERT_TRUE(
      waitUntil([&] { return screen->lastMessage() != QStringLiteral("Texterkennung fehlgeschlagen."); }, 20000));
  EXPECT_EQ(screen->lastMessage(),
            QStringLiteral("Speichern fehlgeschlagen (0 bereits eingetragen): Dafür fehlt dir die Berechtigung."));
}

}  // namespace kx::test

namespace kx::test {

// Hand-held photos: turned several degrees, out of focus, small, lit from
// one side. The picture is levelled and its paper evened before reading, so
// at most one pairing of twelve is missed (and entered by hand) and no score
// is read as another number; unprepared, the same photos gave 0 to 6.
TEST(ScanPhotos, TurnedAndUnevenlyLitSheetsAreLevelledAndRead) {
  if (!TesseractOcrEngine::available()) GTEST_SKIP() << "no German Tesseract data";
  struct Case {
    PhotoTake take;
    quint32 seed;
  };
  const std::vector<Case> cases = {
      {{-3.0, 1, 932, 0.35}, 2101}, {{-4.5, 2, 1800, 0.45}, 2102}, {{4.0, 1, 2200, 0.6}, 2103},
      {{-6.0, 1, 2400, 0.3}, 2104}, {{2.5, 1, 2000, 0.7}, 2105},
  };
  QTemporaryDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "turned " << c.take.angle << "°, blur " << c.take.blur << ", " << c.take.width
                                      << " px, shade " << c.take.shade);
    const auto pairings = sheetPairings(sheetMemberNames(), c.seed);
    const QImage photo = photographed(printedSheet(pairings, c.seed), c.take, c.seed);
    const QString path = dir.filePath(QStringLiteral("turned-%1.jpg").arg(c.seed));
    ASSERT_TRUE(photo.save(path, "JPEG", 92));
    const auto j = judgeReading(pairings, parseResultSheet(TesseractOcrEngine::recognizeNow(path)));
    std::cout << "turned " << c.take.angle << ": " << j.found << " of " << j.pairings << " found, " << j.right
              << " whole, " << j.missingScores << " scores missing" << std::endl;
    EXPECT_GE(j.found, j.pairings - 1);
    EXPECT_EQ(j.wrongScores, 0) << j.wrong.join(QStringLiteral("; ")).toStdString();
  }
}

}  // namespace kx::test

namespace kx::test {

// A sheet too small and too soft to read even levelled and evened: the
// screen says what to take again, in the member's words.
TEST_F(ScanTest, AHopelessPhotoAsksForAnotherCloserAndBetterLit) {
  if (!TesseractOcrEngine::available()) GTEST_SKIP() << "no German Tesseract data";
  makeChampionship(12);
  signIn(1);
  QWidget host;
  auto* screen = new ResultScanImportScreen(*c, tid, {}, &host);
  host.resize(1100, 720);
  host.show();
  const auto pairings = sheetPairings(sheetMemberNames(), 2201);
  const QImage photo = photographed(printedSheet(pairings, 2201), PhotoTake{-4.0, 6, 600, 0.5}, 2201);
  const QString path = dir.filePath(QStringLiteral("hopeless.jpg"));
  ASSERT_TRUE(photo.save(path, "JPEG", 90));
  screen->scanFile(path);
  ASSERT_TRUE(waitUntil([&] { return !screen->busy(); }, 30000));
  EXPECT_EQ(screen->lastMessage(),
            QStringLiteral("Kein Ergebnis erkannt. Bitte näher und mit besserem Licht erneut fotografieren."));
  EXPECT_TRUE(screen->scanned());
  EXPECT_FALSE(screen->unsaved());
  // The page fills its window, as the navigation shows it.
  auto* fill = new QVBoxLayout(&host);
  fill->setContentsMargins(0, 0, 0, 0);
  fill->addWidget(screen);
  for (const QSize size : {QSize(800, 540), QSize(1280, 800)}) {
    host.resize(size);
    settle();
    // the enlarge button keeps to the photo's top right corner at every width
    auto* preview = screen->findChild<QWidget*>(QStringLiteral("photoPreview"));
    auto* enlarge = screen->findChild<QAbstractButton*>(QStringLiteral("enlargePhoto"));
    ASSERT_TRUE(preview && enlarge);
    EXPECT_EQ(enlarge->geometry().right(), preview->width() - 44 + enlarge->width() - 1) << size.width();
    EXPECT_EQ(enlarge->y(), 8);
    kx::testing::saveScreenshot(&host, QStringLiteral("ResultScan_retake_%1").arg(size.width()), false);
  }
}

}  // namespace kx::test

namespace kx::test {

// Without the engine: the turn of a photographed sheet is found to a fifth
// of a degree either way, and after evening the paper is as bright in the
// dark corner as where the light falls.
TEST(SheetPicture, TheTurnIsFoundAndThePaperEvenedOut) {
  const auto pairings = sheetPairings(sheetMemberNames(), 2301);
  const QImage sheet = printedSheet(pairings, 2301);
  // The paper's brightness: the bright end of a patch, ink or not.
  const auto paper = [](const QImage& g, double fx, double fy) {
    std::vector<int> v;
    const int x0 = int(fx * g.width()), y0 = int(fy * g.height());
    for (int y = y0; y < y0 + 40; ++y)
      for (int x = x0; x < x0 + 40; ++x) v.push_back(g.constScanLine(y)[x]);
    std::sort(v.begin(), v.end());
    return v[v.size() * 9 / 10];
  };
  for (const double angle : {-6.0, -3.0, -1.0, 0.0, 2.5, 5.0}) {
    SCOPED_TRACE(::testing::Message() << "turned " << angle);
    const QImage grey =
        photographed(sheet, PhotoTake{angle, 1, 1600, 0.5}, 2301).convertToFormat(QImage::Format_Grayscale8);
    const QImage even = evenLight(grey);
    EXPECT_NEAR(sheetTurn(even), angle, 0.2);
    // near the sheet's four corners: the brightest against the darkest
    const auto spread = [&](const QImage& g) {
      std::vector<int> v;
      for (const auto& [fx, fy] : {std::pair{0.18, 0.14}, {0.72, 0.14}, {0.18, 0.8}, {0.72, 0.8}})
        v.push_back(paper(g, fx, fy));
      return *std::max_element(v.begin(), v.end()) - *std::min_element(v.begin(), v.end());
    };
    const int before = spread(grey), after = spread(even);
    EXPECT_GT(before, 40);
    EXPECT_LT(after, 12);
    const PreparedSheet level = preparedSheet(grey);
    EXPECT_NEAR(sheetTurn(level.image), 0, 0.2);
  }
}

}  // namespace kx::test

namespace kx::test {

// Ruled sheets: the rules join every box into one piece reaching round the
// picture, and the scores are written down onto them. Photographed with the
// table around and close up without it, the ruling stays and the scores are
// read; when whole pieces that large were cleared as the sheet's edge, the
// scores went with them.
struct RuledTake {
  const char* name;
  PhotoTake take;
  bool closeUp;
  quint32 seed;
};
const std::vector<RuledTake>& ruledTakes() {
  static const std::vector<RuledTake> takes = {
      {"on the table", {0.8, 1, 2200, 0.3}, false, 2401},
      {"close up", {-1.2, 1, 2000, 0.35}, true, 2402},
      {"close up, turned", {3.0, 1, 2400, 0.4}, true, 2403},
  };
  return takes;
}
QImage ruledPhoto(const std::vector<SheetPairing>& pairings, const RuledTake& t) {
  QImage sheet = ruledSheet(pairings, t.seed);
  if (!t.closeUp) return photographed(sheet, t.take, t.seed);
  // Only the ruled part of the sheet, and none of the table beside it.
  sheet = sheet.copy(60, 430, sheet.width() - 120, 2880);
  const QImage photo = photographed(sheet, t.take, t.seed);
  const int cut = photo.width() / 20;
  return photo.copy(cut, cut, photo.width() - 2 * cut, photo.height() - 2 * cut);
}

TEST(ScanPhotos, RuledSheetsKeepTheirRulesAndAreRead) {
  if (!TesseractOcrEngine::available()) GTEST_SKIP() << "no German Tesseract data";
  QTemporaryDir dir;
  for (const auto& t : ruledTakes()) {
    SCOPED_TRACE(t.name);
    const auto pairings = sheetPairings(sheetMemberNames(), t.seed);
    const QString path = dir.filePath(QStringLiteral("ruled-%1.jpg").arg(t.seed));
    ASSERT_TRUE(ruledPhoto(pairings, t).save(path, "JPEG", 92));
    const auto j = judgeReading(pairings, parseResultSheet(TesseractOcrEngine::recognizeNow(path)));
    std::cout << "ruled, " << t.name << ": " << j.found << " of " << j.pairings << " found, " << j.right << " whole, "
              << j.missingScores << " scores missing, one-digit " << j.oneDigitRead << " of " << j.oneDigit << "; "
              << j.wrong.join(QStringLiteral("; ")).toStdString() << std::endl;
    EXPECT_GE(j.found, j.pairings - 1);
    EXPECT_LE(j.missingScores, 2);
    EXPECT_GE(j.oneDigitRead * 4, j.oneDigit * 3);
  }
}

// Without the engine: the shadow round a photographed sheet is cleared,
// a ruled sheet's rules are not.
TEST(SheetPicture, TheFrameIsClearedTheRulingKept) {
  // The dark points of a picture, and of them those within the band just
  // inside its edge and within its middle.
  struct Dark {
    int rim = 0, middle = 0;
  };
  const auto dark = [](const QImage& g) {
    Dark d;
    const int w = g.width(), h = g.height();
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        if (g.constScanLine(y)[x] >= 200) continue;
        const int edge = std::min({x, y, w - 1 - x, h - 1 - y});
        if (edge < w / 20) ++d.rim;
        if (x > w / 5 && x < w * 4 / 5 && y > h / 5 && y < h * 4 / 5) ++d.middle;
      }
    return d;
  };
  {
    const auto pairings = sheetPairings(sheetMemberNames(), 2301);
    const QImage grey = photographed(printedSheet(pairings, 2301), PhotoTake{1.0, 1, 1600, 0.5}, 2301)
                            .convertToFormat(QImage::Format_Grayscale8);
    const QImage even = evenLight(grey);
    const int rim = dark(even).rim;
    ASSERT_GT(rim, 1000);  // the shadow round the sheet
    EXPECT_LT(dark(withoutFrame(even)).rim * 100, rim);
  }
  for (const auto& t : ruledTakes()) {
    SCOPED_TRACE(t.name);
    const auto pairings = sheetPairings(sheetMemberNames(), t.seed);
    const QImage grey = ruledPhoto(pairings, t).convertToFormat(QImage::Format_Grayscale8);
    const PreparedSheet prepared = preparedSheet(grey);
    const QImage level = turned(evenLight(grey), -prepared.turned);
    const Dark before = dark(level), after = dark(prepared.image);
    ASSERT_GT(before.middle, 1000);
    // the rules and the scores on them all stay
    EXPECT_EQ(after.middle, before.middle);
    if (t.closeUp) {
      EXPECT_EQ(after.rim, before.rim);
    }
  }
}

}  // namespace kx::test
