// The screenshot tool: file names and numbers, the index, the capture of the
// root view at twice its size, the dialog, the keys, the tour and the
// control screen, offscreen.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/providers/provider_container.h"
#include "core/settings/preference_classes.h"
#include "features/guides/screenshot_screens.h"
#include "features/guides/screenshot_service.h"
#include "shared/widgets/kit.h"
#include "shared/widgets/widget_helpers.h"
#include "shared/widgets/kugelix_snack_bar.h"
#include "shared/widgets/pan_zoom_image.h"
#include "support/test_outputs.h"
#include "tools_fixture.h"

namespace kx {
namespace {

using guides::CaptureDialog;
using guides::ScreenshotControlScreen;
using guides::ScreenshotService;

// The service and its UI settings are shared by the whole process, so this fixture redirects them
// before each test and puts them back afterwards. Files go to a temporary folder that disappears
// with the fixture.
struct ScreenshotTest : test::ToolsFixture {
  QTemporaryDir docs;
  std::unique_ptr<QWidget> root;  // stands for the root view
  // Paths the service asked to open. The recording replaces a real file manager, which must not
  // appear during a test run.
  QStringList opened;

  void SetUp() override {
    ToolsFixture::SetUp();
    ScreenshotService::setDocumentsPath(docs.path());
    ScreenshotService::setFolderOpener([this](const QString& p) { opened << p; });
    // No waiting before a capture or between the stops of the tour. The steps may still run
    // through the event loop, so tests wait for the result and not for a fixed time.
    guides::screenshotUi().settleMs = 0;
    guides::screenshotUi().tourStopMs = 0;
  }
  // The service must let go of the root view before the view is destroyed, or it would keep a
  // dangling pointer. The folder opener captures this fixture and has to be removed for the same
  // reason.
  void TearDown() override {
    ScreenshotService::setBoundary(nullptr);
    ScreenshotService::setDocumentsPath(std::nullopt);
    ScreenshotService::setFolderOpener({});
    guides::resetScreenshotUi();
    root.reset();
    ToolsFixture::TearDown();
  }
  // The default target below the documents path, used as long as no folder of one's own is set.
  QString folder() const { return docs.filePath(QStringLiteral("kugelix_screenshots")); }
  // Builds a small coloured view and hands it to the service as the area to capture. It is shown
  // and laid out first, so that a capture has finished content to draw.
  void showRoot(QSize size = {400, 300}) {
    root = std::make_unique<QWidget>();
    root->setObjectName(QStringLiteral("KugelixApp"));
    auto* col = new QVBoxLayout(root.get());
    auto* label = new QLabel(QStringLiteral("Spiele"), root.get());
    label->setStyleSheet(QStringLiteral("background:#2E7D32;color:white;"));
    col->addWidget(label);
    root->setStyleSheet(QStringLiteral("background:#FCFCFA;"));
    root->resize(size);
    root->show();
    test::drainEvents();
    ScreenshotService::setBoundary(root.get());
  }
  // Puts a one-byte file into the target folder, creating the folder if needed. It counts by its
  // name alone, as the byte is no valid image, and the known content later shows whether a file
  // was overwritten.
  void touch(const QString& name) {
    QDir().mkpath(folder());
    QFile f(folder() + QLatin1Char('/') + name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
  }
};

// Umlauts and ß are spelled out, the rest is lowercased, and each run of other characters becomes
// one underscore with none at the ends: "  Größe & Maß  " gives "groesse_mass". If nothing usable
// is left, the stem is "screenshot".
TEST(ScreenshotSlug, FileNameStems) {
  const std::pair<const char*, const char*> cases[] = {
      {"Spiele-Übersicht", "spiele_uebersicht"},
      {"?!…", "screenshot"},
      {"", "screenshot"},
      {"  Größe & Maß  ", "groesse_mass"},
      {"Pyramide – Herausforderungen", "pyramide_herausforderungen"},
      {"ÄÖÜ 3", "aeoeue_3"},
  };
  for (auto [in, out] : cases) EXPECT_EQ(ScreenshotService::slug(QString::fromUtf8(in)), QString::fromUtf8(out)) << in;
}

TEST_F(ScreenshotTest, CaptureIsTwiceTheViewAndMatchesItsGrab) {
  showRoot({400, 300});
  const auto png = ScreenshotService::capturePng();
  ASSERT_TRUE(png);
  const QImage image = QImage::fromData(*png, "PNG");
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.size(), QSize(800, 600));
  // Both pictures are brought to the same format without alpha, and the capture is scaled back to
  // the size of the grab, so that pixels can be compared one to one.
  const QImage grab = root->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const QImage down =
      image.scaled(grab.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation).convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(down.size(), grab.size());
  long long diff = 0;
  // Every third pixel in both directions is enough to notice wrong content and keeps the loop
  // short. The red, green and blue differences are added up for each sample.
  for (int y = 0; y < grab.height(); y += 3)
    for (int x = 0; x < grab.width(); x += 3) {
      const QColor a = grab.pixelColor(x, y), b = down.pixelColor(x, y);
      diff += std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
    }
  const double perPixel = double(diff) / ((grab.width() / 3 + 1) * (grab.height() / 3 + 1));
  // The limit covers the three channels together, about 4 steps of 255 for each. It leaves room
  // for the soft edges that scaling gives the text, while a blank or foreign picture would be far
  // above it.
  EXPECT_LT(perPixel, 12.0);
  kx::testing::keepExport(*png, QStringLiteral("01_spiele_uebersicht.png"));
}

TEST_F(ScreenshotTest, NothingToShowWritesNothing) {
  // With neither a boundary nor a navigator root there is no view to draw. The capture then
  // returns no value, and saving must leave neither a picture nor an index entry behind.
  ScreenshotService::setBoundary(nullptr);
  nav::Navigator::setRoot(nullptr);
  EXPECT_FALSE(ScreenshotService::capturePng());
  EXPECT_FALSE(ScreenshotService::captureAndSave(QStringLiteral("A"), QString()));
  EXPECT_TRUE(ScreenshotService::savedImages().isEmpty());
  EXPECT_EQ(ScreenshotService::indexText(), QString());
}

TEST_F(ScreenshotTest, NumbersCountThePicturesAndNeverOverwrite) {
  showRoot();
  struct Case {
    int present;
    const char* expected;
  };
  // The number is the count of pictures plus one, padded to two digits: 0 gives 01, 9 gives 10,
  // and 99 gives 100, where the name simply grows longer.
  for (const Case& c : {Case{0, "01_a.png"}, Case{9, "10_a.png"}, Case{99, "100_a.png"}}) {
    QDir(folder()).removeRecursively();
    // These names carry no number prefix, so they raise the count without ever colliding with the
    // new file.
    for (int i = 0; i < c.present; ++i) touch(QStringLiteral("old%1.png").arg(i));
    const auto path = ScreenshotService::captureAndSave(QStringLiteral("A"), QString());
    ASSERT_TRUE(path);
    EXPECT_EQ(QFileInfo(*path).fileName(), QString::fromUtf8(c.expected));
  }
  // Capital endings count, other files do not.
  QDir(folder()).removeRecursively();
  touch(QStringLiteral("x.PNG"));
  touch(QStringLiteral("notes.txt"));
  touch(QStringLiteral("y.png.bak"));
  EXPECT_EQ(ScreenshotService::savedImages().size(), 1);
  // One picture counts, the one with the capital ending, so the next number is 02. Had the text
  // file or the backup counted too, it would be higher.
  EXPECT_EQ(QFileInfo(*ScreenshotService::captureAndSave(QStringLiteral("B"), QString())).fileName(),
            QStringLiteral("02_b.png"));
  // A name already taken keeps its file: the next free number is used.
  QDir(folder()).removeRecursively();
  // Two pictures are present, so numbering starts at 03. That name is taken, and the service moves
  // on to 04. The untouched content of the first file is checked at the end.
  touch(QStringLiteral("02_c.png"));
  touch(QStringLiteral("03_c.png"));
  const auto path = ScreenshotService::captureAndSave(QStringLiteral("C"), QString());
  ASSERT_TRUE(path);
  EXPECT_EQ(QFileInfo(*path).fileName(), QStringLiteral("04_c.png"));
  QFile kept(folder() + QStringLiteral("/02_c.png"));
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
  EXPECT_EQ(kept.readAll(), QByteArray("x"));
}

TEST_F(ScreenshotTest, IndexEntriesAndTheTargetFolder) {
  showRoot();
  // A description of blanks counts as none, and the title takes its place in the index. In the
  // second entry the outer blanks and line breaks are trimmed, while the break between the two
  // lines stays.
  ASSERT_TRUE(ScreenshotService::captureAndSave(QStringLiteral("Spiele-Übersicht"), QStringLiteral("   ")));
  ASSERT_TRUE(
      ScreenshotService::captureAndSave(QStringLiteral("Zwei"), QStringLiteral("  Erste Zeile\nZweite Zeile \n")));
  EXPECT_EQ(
      ScreenshotService::indexText(),
      QStringLiteral("## 01_spiele_uebersicht.png\nSpiele-Übersicht\n\n## 02_zwei.png\nErste Zeile\nZweite Zeile\n\n"));
  QFile index(folder() + QStringLiteral("/kugelix_screenshots.md"));
  ASSERT_TRUE(index.open(QIODevice::ReadOnly));
  kx::testing::keepExport(index.readAll(), QStringLiteral("kugelix_screenshots.md"));
  // The index lies in the same folder as the pictures but is not counted as one, so it does not
  // disturb the numbering.
  EXPECT_EQ(ScreenshotService::savedImages().size(), 2);

  // A folder of one's own, then back to the default with an empty setting.
  QTemporaryDir other;
  const QString mine = other.filePath(QStringLiteral("a/b"));
  ScreenshotSettings::setDirectory(mine);
  EXPECT_EQ(ScreenshotService::targetDirectoryPath(), mine);
  // The temporary folder is created without "a/b" in it, so both levels must have been made by
  // setting or asking for the target.
  EXPECT_TRUE(QDir(mine).exists());
  ScreenshotSettings::setDirectory(QString());
  EXPECT_EQ(ScreenshotService::targetDirectoryPath(), folder());
  // Writes the empty text straight under the key, past the setter. Even then it must mean the
  // default folder and not an empty path.
  store->setString(ScreenshotSettings::kDirKey, QString());
  EXPECT_EQ(ScreenshotService::targetDirectoryPath(), folder());

  ScreenshotService::openTargetDirectory();
  EXPECT_EQ(opened, QStringList{folder()});
}

TEST_F(ScreenshotTest, DialogNeedsATitleAndCancelStopsQuietly) {
  showRoot();
  // Keeps each call of the callback, so a test can tell "not called" from "called without a path".
  // Cancelling must not call it at all.
  std::vector<std::optional<QString>> results;
  guides::captureScreenshotInteractive(root.get(), [&](std::optional<QString> p) { results.push_back(p); });
  auto* dialog = lastDialog<CaptureDialog>();
  ASSERT_TRUE(dialog);
  EXPECT_EQ(dialog->titleLabel()->text(), QStringLiteral("Screenshot speichern"));
  // A title of blanks counts as missing, so the button neither captures nor closes the dialog.
  dialog->titleField()->setText(QStringLiteral("   "));
  dialog->captureButton()->click();
  test::drainEvents();
  EXPECT_TRUE(dialog->isVisible());  // stays open without a title
  dialog->reject();
  test::drainEvents();
  EXPECT_TRUE(results.empty());
  EXPECT_TRUE(ScreenshotService::savedImages().isEmpty());
  EXPECT_FALSE(KugelixSnackBar::current(root.get()));

  guides::captureScreenshotInteractive(root.get(), [&](std::optional<QString> p) { results.push_back(p); });
  dialog = lastDialog<CaptureDialog>();
  ASSERT_TRUE(dialog);
  dialog->titleField()->setText(QStringLiteral("  Turnier-Chat "));
  dialog->descriptionField()->setPlainText(QStringLiteral(" Kommunikation \n"));
  dialog->captureButton()->click();
  // The capture happens after the dialog has been accepted, through the event loop, so the result
  // is waited for.
  ASSERT_TRUE(test::waitUntil([&] { return !results.empty(); }));
  ASSERT_TRUE(results[0]);
  // Title and description are trimmed before use. The number is 01 because the cancelled attempt
  // saved nothing.
  EXPECT_TRUE(results[0]->endsWith(QStringLiteral("/01_turnier_chat.png")));
  EXPECT_EQ(ScreenshotService::indexText(), QStringLiteral("## 01_turnier_chat.png\nKommunikation\n\n"));
  auto* snack = KugelixSnackBar::current(root.get());
  ASSERT_TRUE(snack);
  EXPECT_EQ(snack->message(), QStringLiteral("Gespeichert: ") + *results[0]);
  EXPECT_EQ(snack->kind(), KugelixSnackBarKind::success);
}

TEST_F(ScreenshotTest, KeysCaptureOnlyWhileTheToolIsOn) {
  showRoot();
  nav::Navigator navigator;
  // Setting a parent hides a widget, so the navigator has to be shown again. It lives on the stack
  // and is destroyed before the root view, which removes it from the parent's children and avoids
  // a second delete.
  navigator.setParent(root.get());
  navigator.show();
  nav::Navigator::setRoot(&navigator);
  guides::captureScreenshotShortcut();
  EXPECT_FALSE(lastDialog<CaptureDialog>());
  ScreenshotSettings::setEnabled(true);
  guides::captureScreenshotShortcut();
  EXPECT_TRUE(lastDialog<CaptureDialog>());
  // The navigator ends with this test, so the shared pointer to it is cleared while it still
  // exists.
  nav::Navigator::setRoot(nullptr);
}

TEST_F(ScreenshotTest, TourCapturesThreeTabsAndReportsTheCount) {
  showRoot();
  nav::Navigator navigator;
  navigator.setParent(root.get());
  nav::Navigator::setRoot(&navigator);
  providers::ProviderContainer c;
  std::vector<std::optional<providers::HomeTab>> tabs;
  // Records each tab the tour asks for, in order. No home screen is present here: the request in
  // the provider is what the tour is checked by.
  QObject::connect(&c.pendingTabProvider(), &providers::Observable::changed,
                   [&] { tabs.push_back(c.pendingTabProvider().get()); });
  // Empty until the tour reports back, so a finished tour with no pictures could be told apart
  // from one still running.
  std::optional<int> saved;
  guides::runScreenshotTour(c, [&](int n) { saved = n; });
  ASSERT_TRUE(test::waitUntil([&] { return saved.has_value(); }));
  EXPECT_EQ(*saved, 3);
  EXPECT_EQ(tabs, (std::vector<std::optional<providers::HomeTab>>{
                      providers::HomeTab::games, providers::HomeTab::challenges, providers::HomeTab::chat}));
  QStringList names;
  for (const auto& f : ScreenshotService::savedImages()) names << f.fileName();
  // The numbers follow the order of the tabs, since each picture raises the count for the next
  // one.
  EXPECT_EQ(names,
            QStringList({"01_spiele_uebersicht.png", "02_pyramide_herausforderungen.png", "03_turnier_chat.png"}));
  EXPECT_TRUE(ScreenshotService::indexText().contains(QStringLiteral("Die Pyramide: wer darf wen herausfordern.")));
  auto* snack = KugelixSnackBar::current(root.get());
  ASSERT_TRUE(snack);
  EXPECT_EQ(snack->message(), QStringLiteral("3 Screenshots gespeichert."));
  nav::Navigator::setRoot(nullptr);
}

TEST_F(ScreenshotTest, ControlScreenShowsTheStoredStateAndRefreshesOnDemand) {
  showRoot();
  // Picture and mode are stored before the screen is built, so its first state must come from the
  // folder and the settings.
  ScreenshotService::captureAndSave(QStringLiteral("Erstes Bild"), QStringLiteral("Beschreibung"));
  store->setString(ScreenshotSettings::kModeKey, QStringLiteral("auto"));
  providers::ProviderContainer c;
  ScreenshotControlScreen screen(c);
  screen.resize(800, 540);
  screen.show();
  test::drainEvents();
  EXPECT_TRUE(screen.loaded());
  EXPECT_EQ(screen.titleLabel()->text(), QStringLiteral("Screenshots (Admin)"));
  EXPECT_EQ(screen.targetPath(), folder());
  EXPECT_EQ(screen.savedHeading()->text(), QStringLiteral("Gespeicherte Screenshots (1)"));
  EXPECT_EQ(screen.findChildren<QPushButton*>(QStringLiteral("Thumbnail")).size(), 1);
  // A thumbnail opens the whole picture in a viewer that zooms.
  screen.findChild<QPushButton*>(QStringLiteral("Thumbnail"))->click();
  ASSERT_FALSE(dialogs.empty());
  auto* zoom = dialogs.back()->findChild<PanZoomImage*>(QStringLiteral("ScreenshotZoom"));
  ASSERT_NE(zoom, nullptr);
  EXPECT_DOUBLE_EQ(zoom->zoom(), 1.0);
  // The factor multiplies the current zoom: 1.0 times 2 gives 2.0.
  zoom->zoomBy(2, QPointF(10, 10));
  EXPECT_DOUBLE_EQ(zoom->zoom(), 2.0);
  // The viewer is closed by hand so that it does not stay open over the rest of the test.
  delete dialogs.back().data();
  EXPECT_TRUE(screen.modeRow(QStringLiteral("auto"))->findChild<QLabel*>(QStringLiteral("ModeCheck"))->isVisible());
  EXPECT_FALSE(screen.modeRow(QStringLiteral("manual"))->findChild<QLabel*>(QStringLiteral("ModeCheck"))->isVisible());
  // The index starts folded and opens with a click on its card.
  EXPECT_FALSE(screen.indexLabel()->isVisible());
  screen.indexCard()->click();
  EXPECT_TRUE(screen.indexLabel()->isVisible());
  EXPECT_EQ(screen.indexLabel()->text(), QStringLiteral("## 01_erstes_bild.png\nBeschreibung\n\n"));

  // The switch and the mode are stored.
  EXPECT_FALSE(screen.enabledSwitch());
  screen.enabledTile()->toggle()->click();
  EXPECT_TRUE(ScreenshotSettings::enabled());
  screen.modeRow(QStringLiteral("manual"))->click();
  EXPECT_EQ(ScreenshotSettings::mode(), QStringLiteral("manual"));
  EXPECT_TRUE(screen.modeRow(QStringLiteral("manual"))->findChild<QLabel*>(QStringLiteral("ModeCheck"))->isVisible());
  screen.openFolderButton()->click();
  EXPECT_EQ(opened, QStringList{folder()});

  // Another folder: the path changes, the pictures only after a refresh.
  QTemporaryDir other;
  // Stands in for the system's folder dialog, which would block the test. A path means a choice
  // and an empty value means the user cancelled, as in the last step below.
  guides::screenshotUi().pickFolder = [&](QWidget*) -> std::optional<QString> { return other.path(); };
  screen.folderRow()->click();
  EXPECT_EQ(screen.targetPath(), other.path());
  EXPECT_EQ(ScreenshotSettings::directory(), other.path());
  // The new folder is empty, yet the heading still shows the one picture from the old folder. The
  // list is read again on refresh, which then gives 0.
  EXPECT_EQ(screen.savedHeading()->text(), QStringLiteral("Gespeicherte Screenshots (1)"));
  screen.refreshButton()->click();
  EXPECT_EQ(screen.savedHeading()->text(), QStringLiteral("Gespeicherte Screenshots (0)"));
  EXPECT_TRUE(screen.findChild<QLabel*>(QStringLiteral("NoScreenshots"))->isVisible());
  EXPECT_EQ(screen.indexLabel()->text(), QStringLiteral("Noch keine Screenshots."));
  // A cancelled picker changes nothing.
  guides::screenshotUi().pickFolder = [](QWidget*) -> std::optional<QString> { return std::nullopt; };
  screen.folderRow()->click();
  EXPECT_EQ(screen.targetPath(), other.path());
}

TEST_F(ScreenshotTest, CaptureNowClosesTheScreenAndCapturesWhatIsBelow) {
  showRoot();
  nav::Navigator navigator;
  navigator.setParent(root.get());
  nav::Navigator::setRoot(&navigator);
  providers::ProviderContainer c;
  // Created on the heap and handed to the screen host, unlike the other screens here, because it
  // has to go through a real push and pop.
  auto* screen = new ScreenshotControlScreen(c);
  nav::screenHost().pushScreen(nullptr, screen, {});
  // The screen's buttons capture whether or not the keys are on.
  EXPECT_FALSE(ScreenshotSettings::enabled());
  screen->captureNowButton()->click();
  // The screen is closed at once, but the dialog comes later through the event loop. That order
  // matters: a capture taken earlier would show this screen and not the view below it.
  EXPECT_EQ(popped, std::vector<QWidget*>{screen});
  ASSERT_TRUE(test::waitUntil([&] { return lastDialog<CaptureDialog>() != nullptr; }));
  nav::Navigator::setRoot(nullptr);
}

TEST_F(ScreenshotTest, Screenshots) {
  showRoot();
  for (int i = 0; i < 3; ++i) ScreenshotService::captureAndSave(QStringLiteral("Bild %1").arg(i + 1), QString());
  // A file with a picture's name but no picture inside. It puts an entry without a readable
  // thumbnail into the screenshots, next to the three real ones.
  touch(QStringLiteral("kaputt.png"));
  providers::ProviderContainer c;
  for (bool dark : {false, true}) {
    applyAppTheme(buildAppTheme(dark ? Brightness::dark : Brightness::light, UiPlatform::material));
    for (QSize size : {QSize(1100, 720), QSize(800, 540)}) {
      ScreenshotControlScreen screen(c);
      screen.resize(size);
      screen.show();
      // Unfolds the index so that it is part of the picture; it would otherwise stay hidden.
      screen.indexCard()->click();
      test::drainEvents();
      kx::testing::saveScreenshot(&screen, QStringLiteral("ScreenshotControlScreen"), dark);
      guides::captureScreenshotInteractive(&screen);
      auto* d = lastDialog<CaptureDialog>();
      ASSERT_TRUE(d);
      d->titleField()->setText(QStringLiteral("Spiele-Übersicht"));
      test::drainEvents();
      kx::testing::saveScreenshot(&screen, QStringLiteral("CaptureDialog"), dark);
      // The dialog is dismissed before its screen, a local object, is destroyed at the end of the
      // pass. As nothing is captured, each pass shows the same pictures.
      d->reject();
      test::drainEvents();
    }
  }
}

}  // namespace
}  // namespace kx
