/*
 * Checks the code that meets the desktop: pictures captured and shared, the battery level, the
 * remembered window size and its place on the display, and the question before closing. Fakes and
 * small callbacks take the place of the system and record what reaches them. Several answers
 * arrive later through the event loop, so the tests wait for them before they judge. Shared files
 * and stored sizes go to a temporary folder made for each test, so one test does not see what
 * another wrote.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <stdexcept>

#include "core/settings/preference_store.h"
#include "core/share/image_share.h"
#include "core/window/desktop_window_state.h"
#include "support/event_loop.h"

namespace kx {
namespace {

using test::drainEvents;
using test::waitUntil;

// ---- Image sharing ---------------------------------------------------------

class FakeRenderer : public LayerRenderer {
 public:
  // Knows the key "card" alone and gives nothing for others. The picture stays 30 × 20 whatever
  // ratio is asked for; the ratio is just recorded.
  std::optional<QImage> renderLayer(const QString& key, double dpr) override {
    lastRatio = dpr;
    if (key != QLatin1String("card")) return std::nullopt;
    QImage image(30, 20, QImage::Format_ARGB32);
    image.fill(Qt::red);
    return image;
  }
  double lastRatio = 0;
};

class RecordingSheet : public ShareSheet {
 public:
  // Reads the file during the call, because a later share under the same name overwrites it. The
  // empty answer reports success.
  void share(const QString& path, const QString& mime, const QString& text,
             std::function<void(std::optional<QString>)> done) override {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    shared.push_back({path, mime, text, f.readAll()});
    done(std::nullopt);
  }
  struct Call {
    QString path, mime, text;
    QByteArray contents;
  };
  std::vector<Call> shared;
};

class ImageSharingTest : public ::testing::Test {
 protected:
  // Turns the callback into a return value. A flag of its own marks the answer, since an empty
  // result is a valid answer too. The locals are captured by reference, so the wait has to come
  // before the return.
  std::optional<QByteArray> capture(const QString& key) {
    bool answered = false;
    std::optional<QByteArray> result;
    sharing.captureBoundaryPng(key, [&](std::optional<QByteArray> png) {
      answered = true;
      result = png;
    });
    EXPECT_TRUE(waitUntil([&] { return answered; }));
    return result;
  }
  // Returns the error text, so an empty result means that sharing worked; EXPECT_FALSE(share(...))
  // therefore checks for success.
  std::optional<QString> share(const QByteArray& png, const QString& name, const QString& text) {
    bool answered = false;
    std::optional<QString> error;
    sharing.shareImagePng(png, name, text, [&](std::optional<QString> e) {
      answered = true;
      error = e;
    });
    EXPECT_TRUE(waitUntil([&] { return answered; }));
    return error;
  }

  QTemporaryDir dir;
  std::shared_ptr<FakeRenderer> renderer = std::make_shared<FakeRenderer>();
  std::shared_ptr<RecordingSheet> sheet = std::make_shared<RecordingSheet>();
  // Built from the three members above, so it has to be declared after them.
  ImageSharing sharing{renderer, sheet, dir.path()};
};

TEST_F(ImageSharingTest, CaptureEncodesTheLayerAsPngAtRatioThree) {
  const auto png = capture(QStringLiteral("card"));
  ASSERT_TRUE(png);
  EXPECT_EQ(renderer->lastRatio, 3.0);
  // The format is named, so data in any other format would give an empty image and fail the size
  // check.
  const QImage back = QImage::fromData(*png, "PNG");
  EXPECT_EQ(back.size(), QSize(30, 20));
  EXPECT_EQ(back.pixelColor(0, 0), QColor(Qt::red));
}

TEST_F(ImageSharingTest, CaptureOfAnElementNotOnScreenGivesNoneAndSharesNothing) {
  EXPECT_FALSE(capture(QStringLiteral("gone")));
  EXPECT_TRUE(sheet->shared.empty());
  // With no renderer at all the callback still comes, and with the same empty result as for an
  // unknown key.
  ImageSharing withoutRenderer(nullptr, sheet, dir.path());
  bool answered = false;
  withoutRenderer.captureBoundaryPng("card", [&](auto png) {
    answered = true;
    EXPECT_FALSE(png);
  });
  EXPECT_TRUE(waitUntil([&] { return answered; }));
}

TEST_F(ImageSharingTest, SharingTwiceOverwritesTheTemporaryFile) {
  // The first content is longer on purpose: 20 bytes against 6. If the file were written over
  // without being cut, 14 old bytes would remain after "second".
  EXPECT_FALSE(share("first-longer-content", "kugelix-trophy.png", "Pokal"));
  EXPECT_FALSE(share("second", "kugelix-trophy.png", "Erfolg"));
  ASSERT_EQ(sheet->shared.size(), 2u);
  const QString expected = dir.path() + "/kugelix-trophy.png";
  EXPECT_EQ(sheet->shared[1].path, expected);
  EXPECT_EQ(sheet->shared[1].mime, "image/png");
  EXPECT_EQ(sheet->shared[1].text, "Erfolg");
  // This is the copy taken when the sheet was called; the file itself is read once more below.
  EXPECT_EQ(sheet->shared[1].contents, "second");
  QFile f(expected);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), "second");
}

TEST_F(ImageSharingTest, FileNameCannotLeaveTheTemporaryFolder) {
  // The folder parts of the name are dropped and the last part is kept, so the file lands directly
  // in the temporary folder.
  EXPECT_FALSE(share("x", "../../escape.png", "t"));
  ASSERT_EQ(sheet->shared.size(), 1u);
  EXPECT_EQ(sheet->shared[0].path, dir.path() + "/escape.png");
  EXPECT_TRUE(share("x", "", "t"));  // error text, nothing shared
  EXPECT_EQ(sheet->shared.size(), 1u);
}

TEST_F(ImageSharingTest, WriteFailureIsReportedNotShared) {
  // The folder does not exist and is not created for the write, so the write fails and the sheet
  // must not be called.
  ImageSharing broken(renderer, sheet, dir.path() + "/missing/folder");
  bool answered = false;
  std::optional<QString> error;
  broken.shareImagePng("x", "a.png", "t", [&](auto e) {
    answered = true;
    error = e;
  });
  ASSERT_TRUE(waitUntil([&] { return answered; }));
  EXPECT_TRUE(error);
  EXPECT_TRUE(sheet->shared.empty());
}

TEST(BatteryLevelTest, DesktopReportsOneUnknownLevelThenEnds) {
  NoBatteryLevelSource source;
  std::vector<std::optional<int>> levels;
  bool ended = false;
  // The one level is empty, meaning unknown, and the end is reported after it, so a listener is
  // not left waiting.
  source.watch([&](std::optional<int> l) { levels.push_back(l); }, [&] { ended = true; });
  ASSERT_TRUE(waitUntil([&] { return ended; }));
  ASSERT_EQ(levels.size(), 1u);
  EXPECT_FALSE(levels[0]);
}

// ---- Window size -----------------------------------------------------------

class WindowStateTest : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  std::shared_ptr<PreferenceStore> store = std::make_shared<PreferenceStore>(dir.path() + "/prefs.json");
};

// Each side is raised to its own minimum, 800 wide and 540 high: 640 × 900 becomes 800 × 900. If
// either side is missing, the other is ignored too and the default 1100 × 720 applies.
TEST_F(WindowStateTest, SavedSizeKeepsTheMinimumAndFallsBackToTheDefault) {
  struct Case {
    std::optional<double> w, h;
    QSizeF expected;
  };
  const std::vector<Case> cases = {
      {std::nullopt, std::nullopt, {1100, 720}}, {640, 900, {800, 900}},           {1920, 400, {1920, 540}},
      {1000, std::nullopt, {1100, 720}},         {std::nullopt, 600, {1100, 720}}, {1234.5, 777.25, {1234.5, 777.25}},
  };
  for (const auto& c : cases) {
    // Removes the sizes of the case before; otherwise a missing side would find an old value.
    store->clear();
    if (c.w) store->setDouble(window_keys::kWidth, *c.w);
    if (c.h) store->setDouble(window_keys::kHeight, *c.h);
    EXPECT_EQ(DesktopWindowState::savedSize(*store), c.expected) << c.w.value_or(-1) << "x" << c.h.value_or(-1);
  }
  // A width stored as text counts as missing, so the valid height 900 is not used either.
  store->setString(window_keys::kWidth, "wide");
  store->setDouble(window_keys::kHeight, 900);
  EXPECT_EQ(DesktopWindowState::savedSize(*store), QSizeF(1100, 720));
  // A whole number is accepted as a width, and with it the stored height counts again.
  store->setInt(window_keys::kWidth, 1000);
  EXPECT_EQ(DesktopWindowState::savedSize(*store), QSizeF(1000, 900));
}

TEST(WindowCentringTest, CentresInTheVisibleAreaAndClampsToIt) {
  // The free space is halved and added to the origin of the visible area: (1920 - 1100) / 2 = 410
  // across, and (1040 - 720) / 2 + 40 = 200 down. The visible size wins over the full display
  // size.
  EXPECT_EQ(DesktopWindowState::centredBounds({1100, 720}, QSizeF(1920, 1040), QSizeF(1920, 1080), QPointF(0, 40)),
            QRectF(410, 200, 1100, 720));
  // A stored 1920 × 540 on a smaller display is clamped to the visible width.
  EXPECT_EQ(DesktopWindowState::centredBounds({1920, 540}, QSizeF(1280, 760), std::nullopt, QPointF(1920, 0)),
            QRectF(1920, 110, 1280, 540));
  // Without a visible area the full display size and the origin are used.
  EXPECT_EQ(DesktopWindowState::centredBounds({800, 600}, std::nullopt, QSizeF(1000, 800), std::nullopt),
            QRectF(100, 100, 800, 600));
  // With neither size known there is nothing to centre in, so no bounds are given.
  EXPECT_FALSE(DesktopWindowState::centredBounds({800, 600}, std::nullopt, std::nullopt, std::nullopt));
}

TEST_F(WindowStateTest, ResizesWithinTheDelayStoreOnlyTheLastSize) {
  QSizeF current(900, 600);
  bool maximised = false;
  // The callbacks tell, in this order, whether the window is maximised, whether it is full screen,
  // and its current size.
  WindowSizePersister persister(store, {[&] { return maximised; }, [] { return false; }, [&] { return current; }});
  QElapsedTimer t;
  for (QSizeF s : {QSizeF(900, 600), QSizeF(950, 610), QSizeF(1200, 800)}) {
    current = s;
    persister.onWindowResize();
    // Restarted after each resize, so the time below counts from the last one.
    t.start();
    drainEvents(1);
  }
  // The last resize is still waiting, and the earlier ones must not have stored anything on their
  // own.
  EXPECT_FALSE(store->contains(window_keys::kWidth));
  ASSERT_TRUE(waitUntil([&] { return !persister.pending(); }, 3000));
  // Had an earlier resize set the moment of storing, less time would have passed since the last
  // one.
  EXPECT_GE(t.elapsed(), 395);
  EXPECT_EQ(store->getDouble(window_keys::kWidth), 1200.0);
  EXPECT_EQ(store->getDouble(window_keys::kHeight), 800.0);

  // A maximised window leaves the last normal size stored.
  maximised = true;
  current = QSizeF(2560, 1400);
  // The resize may still start the delay; what counts is that the stored width is unchanged once
  // it has run out.
  persister.onWindowResize();
  ASSERT_TRUE(waitUntil([&] { return !persister.pending(); }, 3000));
  drainEvents();
  EXPECT_EQ(store->getDouble(window_keys::kWidth), 1200.0);
}

TEST_F(WindowStateTest, FullScreenStoresNothing) {
  // The last argument shortens the delay, so the test need not wait for the default one.
  WindowSizePersister persister(store, {[] { return false; }, [] { return true; }, [] { return QSizeF(3000, 2000); }},
                                20);
  persister.onWindowResize();
  ASSERT_TRUE(waitUntil([&] { return !persister.pending(); }, 3000));
  // Gives a late write the chance to show before the store is checked.
  drainEvents();
  EXPECT_FALSE(store->contains(window_keys::kWidth));
}

// ---- Close confirmation ----------------------------------------------------

struct CloseProbe {
  bool screen = true;
  int asked = 0;
  int notices = 0;
  int destroyed = 0;
  // Holds the callback of the open question, so a test decides when and how it is answered.
  std::function<void(bool)> answer;
  // The hooks point back to this probe, so it has to outlive the CloseConfirmation that uses them.
  // Each test declares it first.
  CloseConfirmation::Hooks hooks() {
    return {[this] { return screen; },
            [this](std::function<void(bool)> a) {
              ++asked;
              answer = std::move(a);
            },
            [this] { ++notices; }, [this] { ++destroyed; }};
  }
};

TEST(CloseConfirmationTest, TwoCloseRequestsShowOneQuestionAndCancelKeepsRunning) {
  CloseProbe probe;
  CloseConfirmation close(probe.hooks(), 10);
  // The second request comes while the question is open and must not ask again.
  close.onWindowClose();
  close.onWindowClose();
  EXPECT_EQ(probe.asked, 1);
  EXPECT_TRUE(close.asking());

  probe.answer(false);  // "Abbrechen" or a tap outside
  drainEvents();
  EXPECT_FALSE(close.asking());
  EXPECT_EQ(probe.destroyed, 0);
  EXPECT_EQ(probe.notices, 0);

  close.onWindowClose();  // asks again after a cancel
  EXPECT_EQ(probe.asked, 2);
}

TEST(CloseConfirmationTest, QuitShowsTheNoticeThenDestroysAfterTheDelay) {
  CloseProbe probe;
  CloseConfirmation close(probe.hooks(), 50);
  close.onWindowClose();
  probe.answer(true);
  EXPECT_EQ(probe.notices, 1);
  // The notice is shown within the answer itself, while the window is destroyed only after the 50
  // ms, so the notice can be seen.
  EXPECT_EQ(probe.destroyed, 0);
  ASSERT_TRUE(waitUntil([&] { return probe.destroyed == 1; }, 2000));
  probe.answer(true);  // a late second answer changes nothing
  drainEvents();
  EXPECT_EQ(probe.notices, 1);
}

TEST(CloseConfirmationTest, WithoutAScreenTheWindowCloses) {
  CloseProbe probe;
  probe.screen = false;
  CloseConfirmation close(probe.hooks(), 10);
  // Without a screen nobody can be asked, and the window is destroyed within the call, without the
  // delay.
  close.onWindowClose();
  EXPECT_EQ(probe.asked, 0);
  EXPECT_EQ(probe.destroyed, 1);

  // The screen went away while the question was open: no notice, close at once.
  probe.screen = true;
  close.onWindowClose();
  probe.screen = false;
  probe.answer(true);
  EXPECT_EQ(probe.notices, 0);
  // The probe only counts, so this is the second destruction: one from the first request and one
  // from the answer.
  EXPECT_EQ(probe.destroyed, 2);
}

TEST(CloseConfirmationTest, FailureToShowTheQuestionClearsAskingAndPassesOn) {
  CloseProbe probe;
  auto hooks = probe.hooks();
  hooks.askToQuit = [](std::function<void(bool)>) { throw std::runtime_error("no dialog"); };
  CloseConfirmation close(hooks, 10);
  EXPECT_THROW(close.onWindowClose(), std::runtime_error);
  // The flag must be cleared although the hook threw; if it stayed set, later close requests would
  // be taken for repeats and ignored.
  EXPECT_FALSE(close.asking());
  EXPECT_EQ(probe.destroyed, 0);
}

}  // namespace
}  // namespace kx
