// The looping motion of the kit: it wakes when its widget paints, repaints
// only its own area, rests while the widget cannot be seen, shares one beat
// with every other loop, and draws what stays from pictures made once.
#include <QDialog>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmapCache>
#include <gtest/gtest.h>
#include <set>

#include "shared/ladder/trophies_view.h"
#include "shared/navigation/navigator.h"
#include "shared/widgets/motion.h"
#include "shared/widgets/platform_layers.h"
#include "shared/widgets/progress_circle.h"
#include "support/event_loop.h"
#include "support/paint_log.h"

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

// A page the navigator covers with another stops its loops, whether the page
// above lies in the stack or over a layer dialog; going back wakes them.
TEST(LoopMotionTest, ALoopRestsWhileAnotherPageCoversItsPage) {
  QWidget window;
  window.resize(300, 200);
  auto* nav = new nav::Navigator(&window);
  nav->resize(300, 200);
  auto* page = new QWidget;
  auto* canvas = new Canvas(page);
  auto* loop = new LoopMotion(canvas, 25);
  nav->push(page, QStringLiteral("home"));
  window.show();
  ASSERT_TRUE(waitUntil([&] { return loop->awake(); }));
  struct Case {
    const char* what;
    std::function<void()> away;
    int pops;  // what going back takes
  };
  const Case cases[] = {
      {"a page pushed over it", [&] { nav->push(new QWidget, QStringLiteral("next")); }, 1},
      {"a page over a layer dialog",
       [&] {
         auto* layer = new QDialog;
         layer->setProperty(nav::kLayerProperty, true);
         nav->showDialog(layer, {}, QStringLiteral("layer"));
         nav->push(new QWidget, QStringLiteral("over"));
       },
       2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.away();
    ASSERT_TRUE(waitUntil([&] { return !nav->transitioning() && !loop->awake(); }));
    EXPECT_FALSE(LoopMotion::seen(canvas));
    canvas->painted.clear();
    test::drainEvents();
    EXPECT_TRUE(canvas->painted.empty());
    for (int i = 0; i < c.pops; ++i) ASSERT_TRUE(nav->pop());
    ASSERT_TRUE(waitUntil([&] { return loop->awake(); }));
  }
}

// The kit's progress circle turns as such a loop: only while it can be seen,
// and also with reduced motion, as its turning is what tells that work goes on.
TEST(LoopMotionTest, TheProgressCircleTurnsOnlyWhileSeenAndAlsoWithReducedMotion) {
  for (const bool reduced : {false, true}) {
    SCOPED_TRACE(reduced ? "reduced motion" : "full motion");
    MotionPreference::setReducedMotion(reduced);
    QWidget window;
    window.resize(100, 100);
    auto* circle = new ProgressCircle(26, 3, std::nullopt, &window);
    test::PaintLog painted(circle);
    window.show();
    ASSERT_TRUE(waitUntil([&] { return circle->motion()->awake(); }));
    const double from = circle->angle();
    painted.regions.clear();
    ASSERT_TRUE(waitUntil([&] { return circle->angle() != from && painted.regions.size() >= 2; }));
    window.showMinimized();
    ASSERT_TRUE(waitUntil([&] { return !circle->motion()->awake(); }));
    painted.regions.clear();
    test::drainEvents();
    EXPECT_TRUE(painted.regions.empty());
    window.showNormal();
    ASSERT_TRUE(waitUntil([&] { return circle->motion()->awake(); }));
    circle->hide();
    ASSERT_TRUE(waitUntil([&] { return !circle->motion()->awake(); }));
  }
  MotionPreference::setReducedMotion(false);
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
  FrameBeat::join(
      canvas, [&] { ++frames; }, 40);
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

// A pulsing glow copies its levels from frames made once and shared by every
// widget of its key; it shows around its widget, follows an entrance's
// opacity, and asks for a paint only when its level steps.
TEST(LoopMotionTest, AGlowCopiesItsLevelsAndRepaintsOnlyWhenItSteps) {
  QWidget window;
  window.resize(300, 200);
  std::vector<int> levels;  // the glow's level at each paint of its widget
  struct Lit : Canvas {
    using Canvas::Canvas;
    PulsingGlow* glow = nullptr;
    std::vector<int>* levels = nullptr;
    void paintEvent(QPaintEvent* e) override {
      if (glow && levels) levels->push_back(glow->level());
      Canvas::paintEvent(e);
    }
  };
  const PulsingGlow::Look look{Qt::red, {0.6, 1.0}, {4, 10}, 1200, 4, 25};
  const auto shape = [](QPainter& q) { q.fillRect(0, 0, 60, 40, Qt::black); };
  auto* a = new Lit(&window);
  a->setGeometry(100, 60, 60, 40);
  a->glow = new PulsingGlow(a, look, QStringLiteral("test-glow"), shape);
  a->setGraphicsEffect(a->glow);
  const int drawn = sharedFramesDrawn();
  auto* b = new Lit(&window);
  b->setGeometry(20, 140, 60, 40);
  b->glow = new PulsingGlow(b, look, QStringLiteral("test-glow"), shape);
  b->setGraphicsEffect(b->glow);
  window.show();
  ASSERT_TRUE(waitUntil([&] { return a->glow->running() && !a->painted.empty() && !b->painted.empty(); }));

  // Beside the widget the glow tints the window red, far from it nothing.
  const auto red = [&](QPoint at) {
    const QRgb c = window.grab().toImage().pixel(at);
    return qRed(c) - qGreen(c);
  };
  EXPECT_GT(red(QPoint(97, 80)), 10);
  EXPECT_LT(red(QPoint(250, 20)), 3);
  a->glow->setPresence(0, 1);  // an entrance at its start
  EXPECT_LT(red(QPoint(97, 80)), 3);
  a->glow->setPresence(1, 1);

  // Over a whole swell each level is drawn once for both widgets, and the
  // widget paints again only once its level has stepped.
  test::drainEvents();
  levels.clear();
  a->levels = &levels;
  std::set<int> seen;
  ASSERT_TRUE(waitUntil(
      [&] {
        seen.insert(a->glow->level());
        return seen.size() == 5 && levels.size() >= 6;
      },
      10000));
  EXPECT_LE(sharedFramesDrawn() - drawn, 5);
  for (size_t i = 1; i < levels.size(); ++i) EXPECT_NE(levels[i], levels[i - 1]) << i;
  EXPECT_NEAR(a->glow->swell(), b->glow->swell(), 0.2);
  a->levels = nullptr;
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

// The champion card's band sweeps across the whole card and its trophy glows
// without end: a frame repaints the strips the band leaves and enters and the
// halo as it steps, never the card whole.
TEST(LoopMotionTest, TheChampionCardRepaintsWhereItsBandAndHaloMoveNotTheWholeCard) {
  QWidget window;
  window.resize(1300, 340);
  db::Player champion;
  champion.firstName = QStringLiteral("Olga");
  champion.lastName = QStringLiteral("Walter");
  auto* card = new ChampionCard(champion, &window);
  card->setGeometry(4, 4, 1292, 316);
  test::PaintLog painted(card);
  window.show();
  ASSERT_TRUE(waitUntil([&] { return !painted.regions.empty(); }));
  test::drainEvents();
  painted.regions.clear();
  const auto area = [](const QRegion& r) {
    qint64 a = 0;
    for (const QRect& x : r) a += qint64(x.width()) * x.height();
    return a;
  };
  const qint64 whole = qint64(card->width()) * card->height();
  // Until the band has crossed the middle of the card.
  ASSERT_TRUE(waitUntil(
      [&] {
        return std::any_of(painted.regions.begin(), painted.regions.end(), [&](const QRegion& r) {
          return r.contains(QPoint(card->width() * 3 / 4, card->height() - 40));
        });
      },
      10000));
  ASSERT_GE(painted.regions.size(), 3u);
  for (const QRegion& r : painted.regions) EXPECT_LT(area(r), whole / 2) << r.boundingRect().width();
}

}  // namespace
}  // namespace kx
