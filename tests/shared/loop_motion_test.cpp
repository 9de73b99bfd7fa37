// The looping motion of the kit: it wakes when its widget paints, repaints
// only its own area, rests while the widget cannot be seen, shares one beat
// with every other loop, and draws what stays from pictures made once.
#include <QPaintEvent>
#include <QPainter>
#include <QPixmapCache>
#include <gtest/gtest.h>

#include "shared/widgets/motion.h"
#include "shared/widgets/platform_layers.h"
#include "support/event_loop.h"

namespace kx {
namespace {

using test::waitUntil;

// A widget that notes the rectangles it was asked to paint.
class Canvas : public QWidget {
 public:
  explicit Canvas(QWidget* parent = nullptr) : QWidget(parent) { resize(120, 80); }
  std::vector<QRect> painted;

 protected:
  void paintEvent(QPaintEvent* e) override {
    painted.push_back(e->rect());
    QPainter(this).fillRect(e->rect(), Qt::white);
  }
};

TEST(LoopMotionTest, RepaintsOnlyItsAreaWhileSeenAndRestsOtherwise) {
  QWidget window;
  window.resize(300, 200);
  auto* canvas = new Canvas(&window);
  auto* loop = new LoopMotion(canvas, 25);
  const QRect area(10, 10, 20, 20);
  loop->setArea([&] { return QRegion(area); });
  ASSERT_TRUE(loop->running());
  EXPECT_EQ(loop->frameMs(), 40);
  EXPECT_FALSE(loop->awake());  // nothing runs before the widget paints
  window.show();
  // Once the window has painted whole, a frame asks for the loop's area alone.
  ASSERT_TRUE(waitUntil([&] { return loop->awake() && !canvas->painted.empty(); }));
  test::drainEvents();
  canvas->painted.clear();
  ASSERT_TRUE(waitUntil([&] { return canvas->painted.size() >= 3; }));
  for (const QRect& r : canvas->painted) EXPECT_TRUE(area.contains(r)) << r.x() << "," << r.y() << " " << r.width();

  // The ways a widget goes out of sight, and how each comes back.
  struct Case {
    const char* what;
    std::function<void()> away, back;
  };
  auto* cover = new QWidget(&window);
  cover->setAutoFillBackground(true);
  cover->setGeometry(0, 0, 300, 200);
  cover->hide();
  const Case cases[] = {
      {"hidden", [&] { canvas->hide(); }, [&] { canvas->show(); }},
      {"window minimised", [&] { window.showMinimized(); }, [&] { window.showNormal(); }},
      {"covered by an opaque sibling", [&] { cover->show(), cover->raise(); }, [&] { cover->hide(); }},
      {"moved out of its parent", [&] { canvas->move(1000, 1000); }, [&] { canvas->move(0, 0); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.away();
    ASSERT_TRUE(waitUntil([&] { return !loop->awake(); }));
    EXPECT_FALSE(LoopMotion::seen(canvas));
    // At rest it asks for no paint.
    canvas->painted.clear();
    test::drainEvents();
    EXPECT_TRUE(canvas->painted.empty());
    c.back();
    ASSERT_TRUE(waitUntil([&] { return loop->awake(); }));
  }
  // Its clock went on through the rests.
  EXPECT_GT(loop->elapsedMs(), 0);
  EXPECT_GE(loop->phase(1000), 0);
  EXPECT_LT(loop->phase(1000), 1);
}

TEST(LoopMotionTest, EveryLoopSharesOneBeatAtTheQuickestRate) {
  QWidget window;
  window.resize(200, 100);
  auto* slow = new Canvas(&window);
  auto* quick = new Canvas(&window);
  quick->move(0, 50);
  auto* a = new LoopMotion(slow, 10);
  window.show();
  ASSERT_TRUE(waitUntil([&] { return a->awake(); }));
  EXPECT_EQ(FrameBeat::intervalMs(), 100);
  auto* b = new LoopMotion(quick, 25);
  quick->update();
  ASSERT_TRUE(waitUntil([&] { return b->awake(); }));
  EXPECT_EQ(FrameBeat::intervalMs(), 40);
  delete b;
  EXPECT_EQ(FrameBeat::intervalMs(), 100);
  window.hide();
  ASSERT_TRUE(waitUntil([&] { return FrameBeat::intervalMs() == 0; }));
}

// A widget on the beat (a ticker, a glow) rests like a loop: no frames while it
// cannot be seen, and on again when it or its window shows.
TEST(LoopMotionTest, AWidgetOnTheBeatRestsWhileUnseen) {
  QWidget window;
  window.resize(300, 200);
  auto* canvas = new Canvas(&window);
  int frames = 0;
  FrameBeat::join(canvas, [&] { ++frames; }, 40);
  window.show();
  ASSERT_TRUE(waitUntil([&] { return frames >= 2; }));
  struct Case {
    const char* what;
    std::function<void()> away, back;
  };
  const Case cases[] = {
      {"window minimised", [&] { window.showMinimized(); }, [&] { window.showNormal(); }},
      {"hidden", [&] { canvas->hide(); }, [&] { canvas->show(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.away();
    ASSERT_TRUE(waitUntil([&] { return FrameBeat::resting(canvas); }));
    EXPECT_TRUE(FrameBeat::joined(canvas));
    EXPECT_EQ(FrameBeat::intervalMs(), 0) << "no beat for a member at rest";
    const int before = frames;
    test::drainEvents();
    EXPECT_EQ(frames, before);
    c.back();
    ASSERT_TRUE(waitUntil([&] { return frames >= before + 2; }));
    EXPECT_FALSE(FrameBeat::resting(canvas));
  }
  FrameBeat::leave(canvas);
}

TEST(LoopMotionTest, ReducedMotionKeepsTheLookAtRest) {
  MotionPreference::setReducedMotion(true);
  QWidget window;
  auto* canvas = new Canvas(&window);
  LoopMotion loop(canvas, 25);
  window.show();
  test::drainEvents();
  EXPECT_FALSE(loop.running());
  EXPECT_FALSE(loop.awake());
  EXPECT_EQ(loop.elapsedMs(), 0);
  EXPECT_EQ(loop.swing(1000), 0);
  MotionPreference::setReducedMotion(false);
}

TEST(LoopMotionTest, PicturesAreDrawnOncePerKey) {
  CachedPicture picture;
  int draws = 0;
  const auto paint = [&](QPainter& p) {
    ++draws;
    p.fillRect(0, 0, 4, 4, Qt::red);
  };
  const qint64 first = picture.get(QSize(10, 10), 1, 7, paint).cacheKey();
  EXPECT_EQ(picture.get(QSize(10, 10), 1, 7, paint).cacheKey(), first);
  EXPECT_EQ(draws, 1);
  picture.get(QSize(10, 10), 2, 7, paint);  // another screen density
  picture.get(QSize(10, 10), 2, 8, paint);  // another look
  picture.get(QSize(12, 10), 2, 8, paint);  // another size
  EXPECT_EQ(draws, 4);
  EXPECT_EQ(picture.get(QSize(12, 10), 2, 8, paint).size(), QSize(24, 20));

  QFont font;
  font.setPixelSize(20);
  const QPixmap hand = glyphSprite(QStringLiteral("A"), font, Qt::white, 1);
  EXPECT_FALSE(hand.isNull());
  EXPECT_EQ(glyphSprite(QStringLiteral("A"), font, Qt::white, 1).cacheKey(), hand.cacheKey());
  EXPECT_NE(glyphSprite(QStringLiteral("A"), font, Qt::black, 1).cacheKey(), hand.cacheKey());

  // A loop's frames are shared by every widget asking the same key.
  const int drawn = sharedFramesDrawn();
  const QPixmap frame = sharedFrame(QStringLiteral("test-frame|1"), QSize(8, 8), 2, paint);
  EXPECT_EQ(frame.size(), QSize(16, 16));
  EXPECT_EQ(sharedFrame(QStringLiteral("test-frame|1"), QSize(8, 8), 2, paint).cacheKey(), frame.cacheKey());
  sharedFrame(QStringLiteral("test-frame|2"), QSize(8, 8), 2, paint);
  sharedFrame(QStringLiteral("test-frame|1"), QSize(8, 8), 1, paint);
  EXPECT_EQ(sharedFramesDrawn(), drawn + 3);
}

// A paint over several rectangles runs once per rectangle, each time clipped
// to that one alone.
TEST(LoopMotionTest, APaintOverSeveralRectanglesRunsOncePerRectangle) {
  QImage img(100, 100, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  QPainter p(&img);
  const QRegion region = QRegion(0, 0, 10, 10) + QRegion(50, 40, 20, 30);
  std::vector<QRect> clips;
  paintEachRect(p, region, [&] {
    clips.push_back(p.clipBoundingRect().toRect());
    p.fillRect(img.rect(), Qt::red);
  });
  EXPECT_EQ(clips, std::vector<QRect>(region.begin(), region.end()));
  p.end();
  for (const QPoint at : {QPoint(5, 5), QPoint(60, 60), QPoint(30, 30), QPoint(90, 5)})
    EXPECT_EQ(qAlpha(img.pixel(at)) > 0, region.contains(at)) << at.x() << "," << at.y();
}

}  // namespace
}  // namespace kx
