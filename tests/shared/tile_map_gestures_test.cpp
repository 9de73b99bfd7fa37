// The tile map's gestures: wheel, double-click, pinch and turn keep the point
// under the fingers in place; the still map of a form takes none of them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QNativeGestureEvent>
#include <QTest>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "shared/widgets/pan_zoom_image.h"
#include "shared/widgets/platform_layers.h"
#include "support/event_loop.h"
#include "shared/widgets/tile_map_view.h"

namespace kx {
namespace {

// Points the map at a dead local address for one test and puts a default source back afterwards.
// Declare it before the map, so that the map is destroyed first and never sees the real server.
struct NoTiles {
  // Nothing answers here: the gestures need no tiles.
  NoTiles() { MapTileSource::current().baseUrl = QStringLiteral("http://127.0.0.1:9"); }
  ~NoTiles() { MapTileSource::current() = MapTileSource(); }
};

// For a zoom the value is the relative change of scale, so 1.0 doubles it and -0.5 halves it; for
// a rotation it is an angle in degrees. sendEvent delivers at once, so the caller can check the
// result on the next line.
void pinch(QWidget* w, const QPointF& at, double value, Qt::NativeGestureType type = Qt::ZoomNativeGesture) {
  QNativeGestureEvent e(type, QPointingDevice::primaryPointingDevice(), 2, at, at, w->mapToGlobal(at), value,
                        QPointF());
  QApplication::sendEvent(w, &e);
}

// The delta is in eighths of a degree, where 120 is one notch of a common wheel. The pixel delta
// stays empty, as with a plain mouse.
void wheel(QWidget* w, const QPointF& at, int delta) {
  QWheelEvent e(at, w->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                false);
  QApplication::sendEvent(w, &e);
}

TEST(TileMapGestures, ZoomStepsKeepThePointUnderTheFingers) {
  NoTiles none;
  struct Case {
    const char* name;
    std::function<void(TileMapView*, const QPointF&)> act;
    double zoom;
  };
  // Zoom levels are powers of two: twice the scale is 10 + 1 = 11, half of it 10 - 1 = 9. A wheel
  // notch is worth half a level, a double-click a whole one.
  const Case cases[] = {
      {"pinch out to twice the scale", [](TileMapView* m, const QPointF& at) { pinch(m, at, 1.0); }, 11},
      {"pinch in to half the scale", [](TileMapView* m, const QPointF& at) { pinch(m, at, -0.5); }, 9},
      {"a rotation is no zoom", [](TileMapView* m, const QPointF& at) { pinch(m, at, 1.0, Qt::RotateNativeGesture); },
       10},
      {"wheel one notch", [](TileMapView* m, const QPointF& at) { wheel(m, at, 120); }, 10.5},
      {"double-click",
       [](TileMapView* m, const QPointF& at) { QTest::mouseDClick(m, Qt::LeftButton, {}, at.toPoint()); }, 11},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    TileMapView map;
    map.resize(600, 400);
    map.setCenter(GeoPointF{48.5, 9.0}, 10);
    // Well away from the centre at (300, 200), because a zoom about the centre would pass
    // unnoticed there.
    const QPointF at(150, 100);
    const GeoPointF under = map.geoAt(at);
    k.act(&map, at);
    EXPECT_DOUBLE_EQ(map.zoom(), k.zoom);
    const GeoPointF after = map.geoAt(at);
    EXPECT_NEAR(after.lat, under.lat, 1e-9);
    EXPECT_NEAR(after.lng, under.lng, 1e-9);
  }
}

TEST(TileMapGestures, PinchStaysWithinTheZoomRangeAndTheStillMapIgnoresIt) {
  NoTiles none;
  TileMapView map;
  map.resize(600, 400);
  map.setCenter(GeoPointF{48.5, 9.0}, 18.5);
  // Four times the scale is two levels more, 20.5, so the zoom has to stop at the limit.
  pinch(&map, QPointF(300, 200), 3.0);
  EXPECT_DOUBLE_EQ(map.zoom(), TileMapView::kMaxZoom);
  map.setStill(true);
  // Being still blocks only the user's gestures; code can go on placing the map.
  map.setCenter(GeoPointF{48.5, 9.0}, 12);
  pinch(&map, QPointF(300, 200), 1.0);
  wheel(&map, QPointF(300, 200), 120);
  EXPECT_DOUBLE_EQ(map.zoom(), 12);
}

void mouse(QWidget* w, QEvent::Type type, const QPointF& at) {
  // Qt tells the button that caused an event from the buttons held during it: a move has no cause
  // but the left button held, a release has the left button as cause and none held.
  const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
  QMouseEvent e(type, at, w->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held,
                Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}

// A quick drag of 100 px to the left, released while moving.
void quickDrag(TileMapView& map) {
  mouse(&map, QEvent::MouseButtonPress, {300, 200});
  // No pause lies between the moves and the release, so the map still has speed when the finger
  // lifts.
  for (double x : {290.0, 260.0, 230.0, 200.0}) mouse(&map, QEvent::MouseMove, {x, 200});
  mouse(&map, QEvent::MouseButtonRelease, {200, 200});
}

TEST(TileMapGestures, AQuickDragFlingsOnUnlessMotionIsReduced) {
  NoTiles none;
  for (const bool reduced : {false, true}) {
    SCOPED_TRACE(reduced);
    MotionPreference::setReducedMotion(reduced);
    TileMapView map;
    map.resize(600, 400);
    map.setCenter(GeoPointF{48.5, 9.0}, 10);
    // World pixels at the map's own zoom equal screen pixels, so a drag of 100 px to the left must
    // move the centre by +100.
    const double startX = worldPixel(map.center(), 10).x();
    quickDrag(map);
    const double afterDrag = worldPixel(map.center(), 10).x() - startX;
    // Measured before the event loop runs again, so that it holds the drag alone without any
    // glide.
    EXPECT_NEAR(afterDrag, 100, 1e-6);
    EXPECT_EQ(map.isFlinging(), !reduced);
    // With reduced motion this holds at once; otherwise the event loop has to run until the glide
    // ends.
    ASSERT_TRUE(test::waitUntil([&] { return !map.isFlinging(); }, 5000));
    const double glide = worldPixel(map.center(), 10).x() - startX - 100;
    if (reduced) EXPECT_NEAR(glide, 0, 1e-6);
    else EXPECT_GT(glide, 50);
    // The map glides on in the drag's direction only.
    EXPECT_NEAR(worldPixel(map.center(), 10).y(), worldPixel(GeoPointF{48.5, 9.0}, 10).y(), 1e-6);
  }
  // The preference is shared by the whole program, so the tests that follow need it back.
  MotionPreference::setReducedMotion(false);
}

TEST(TileMapGestures, AFailedTileWaitsOutItsBackOffInsteadOfEveryRepaint) {
  // The wait doubles from one second with each failure and stops at a minute: the seventh would be
  // 64000 ms and becomes 60000. Forty failures check that the doubling does not overflow.
  const int delays[] = {TileMapView::retryDelayMs(1), TileMapView::retryDelayMs(2), TileMapView::retryDelayMs(3),
                        TileMapView::retryDelayMs(7), TileMapView::retryDelayMs(40)};
  EXPECT_EQ(std::vector<int>(std::begin(delays), std::end(delays)), (std::vector<int>{1000, 2000, 4000, 60000, 60000}));
  NoTiles none;  // every request fails
  // Failures are counted for all maps together, and other tests show the same place, so the count
  // has to start from nothing.
  TileMapView::clearMemoryCache();
  TileMapView map;
  map.resize(300, 200);
  map.setCenter(GeoPointF{48.5, 9.0}, 10);
  // Painting is what requests tiles, and grab paints without a visible window.
  map.grab();
  const QStringList visible = map.visibleTiles();
  ASSERT_EQ(map.requestedTiles().size(), visible.size());
  auto allFailed = [&](int n) {
    return std::all_of(visible.begin(), visible.end(),
                       [n](const QString& t) { return TileMapView::tileFailures(t) >= n; });
  };
  ASSERT_TRUE(test::waitUntil([&] { return allFailed(1); }, 10000));
  // These repaints fall within the first wait of a second and must not add requests.
  for (int i = 0; i < 5; ++i) map.grab();
  EXPECT_EQ(map.requestedTiles().size(), visible.size());
  // Once the wait is over a repaint asks again, and the next wait is longer.
  ASSERT_TRUE(test::waitUntil(
      [&] {
        // The repaint belongs inside the condition, since the wait running out sends nothing by
        // itself. requestedTiles keeps the earlier requests, so a second round doubles its size.
        map.grab();
        return map.requestedTiles().size() == 2 * visible.size();
      },
      15000));
  ASSERT_TRUE(test::waitUntil([&] { return allFailed(2); }, 10000));
  TileMapView::clearMemoryCache();
}

TEST(TileMapGestures, TheStillMapCreditsTheTileServerToo) {
  NoTiles none;
  TileMapView map;
  map.resize(300, 160);
  map.setStill(true);
  // With no tile loaded the ground shows this colour everywhere, so a differing pixel near the
  // lower right corner must come from the credit drawn there.
  map.setLoadingColor(QColor(Qt::magenta));
  const QImage img = map.grab().toImage();
  EXPECT_EQ(img.pixelColor(5, 5), QColor(Qt::magenta));
  EXPECT_NE(img.pixelColor(img.width() - 3, img.height() - 3), QColor(Qt::magenta));
}

TEST(PanZoomImageGestures, ZoomAboutThePointerWithinBoundsPanAndFitAgain) {
  QImage image(400, 200, QImage::Format_RGB32);
  image.fill(Qt::white);
  PanZoomImage view(image);
  view.resize(400, 400);  // fitted: 400 x 200, centred 100 from the top
  view.show();
  EXPECT_EQ(view.origin(), QPointF(0, 100));
  view.resize(400, 200);  // fills the widget
  EXPECT_EQ(view.origin(), QPointF(0, 0));
  // The picture point under the pointer stays under it.
  const QPointF at(100, 150);
  // The fitted scale is 1 here, 400 px of picture on 400 px of widget, so dividing by the zoom
  // alone gives the picture point.
  const QPointF picturePoint = (at - view.origin()) / view.zoom();
  wheel(&view, at, 120);
  EXPECT_NEAR(view.zoom(), 1.2, 1e-9);
  const QPointF moved = view.origin() + picturePoint * view.zoom();
  EXPECT_NEAR(moved.x(), at.x(), 1e-6);
  EXPECT_NEAR(moved.y(), at.y(), 1e-6);
  // Factors multiply: 1.2 from the wheel times 1.5 from the pinch is 1.8. Zoom is a factor of the
  // fitted size here, not a level as on the map.
  pinch(&view, at, 0.5);
  EXPECT_NEAR(view.zoom(), 1.8, 1e-9);
  // Never past four times the fitted size, never smaller than fitted.
  for (int i = 0; i < 20; ++i) wheel(&view, at, 120);
  EXPECT_DOUBLE_EQ(view.zoom(), PanZoomImage::kMaxZoom);
  // A drag pans, but the picture keeps covering the widget.
  QTest::mousePress(&view, Qt::LeftButton, {}, QPoint(200, 200));
  // The pointer goes 4800 px right and down, which would pull the picture's top left corner far
  // into the widget; it has to stop at (0, 0).
  QMouseEvent move(QEvent::MouseMove, QPointF(5000, 5000), view.mapToGlobal(QPointF(5000, 5000)), Qt::NoButton,
                   Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&view, &move);
  QTest::mouseRelease(&view, Qt::LeftButton, {}, QPoint(5000, 5000));
  EXPECT_EQ(view.origin(), QPointF(0, 0));
  // Thirty notches are far more than the way back from four times the size, so the lower limit is
  // reached as well.
  for (int i = 0; i < 30; ++i) wheel(&view, at, -120);
  EXPECT_DOUBLE_EQ(view.zoom(), 1.0);
  EXPECT_EQ(view.origin(), QPointF(0, 0));
  // Enlarges the picture first, so that the double-click has something to undo.
  wheel(&view, at, 240);
  QTest::mouseDClick(&view, Qt::LeftButton, {}, QPoint(10, 10));
  EXPECT_DOUBLE_EQ(view.zoom(), 1.0);
}

// Two fingers turn a map that allows it about the point under them; a drag on
// the turned map moves with the finger, and markers stand upright on their point.
TEST(TileMapGestures, TurningKeepsThePointUnderTheFingers) {
  NoTiles none;
  TileMapView map;
  map.resize(600, 400);
  map.setCenter(GeoPointF{48.5, 9.0}, 10);
  const QPointF at(150, 100);
  pinch(&map, at, 30, Qt::RotateNativeGesture);
  EXPECT_EQ(map.rotation(), 0) << "north stays up unless turning is allowed";

  map.setRotatable(true);
  const QStringList upright = map.visibleTiles();
  const GeoPointF under = map.geoAt(at);
  pinch(&map, at, 30, Qt::RotateNativeGesture);  // a touchpad turns counter-clockwise
  // The gesture counts counter-clockwise as positive and the map clockwise, hence the changed
  // sign.
  EXPECT_DOUBLE_EQ(map.rotation(), -30);
  EXPECT_DOUBLE_EQ(map.zoom(), 10);
  EXPECT_NEAR(map.geoAt(at).lat, under.lat, 1e-9);
  EXPECT_NEAR(map.geoAt(at).lng, under.lng, 1e-9);
  EXPECT_GT(map.visibleTiles().size(), upright.size()) << "the turned view reaches into the corners";

  const QPointF from(300, 200), to(380, 260);
  // The place grabbed must be under the finger at the end. Moving the centre by the plain screen
  // offset (80, 60) would miss it, since the offset has to be turned by the map's 30 degrees
  // first.
  const GeoPointF grabbed = map.geoAt(from);
  QTest::mousePress(&map, Qt::LeftButton, {}, from.toPoint());
  QTest::mouseMove(&map, QPoint(310, 205));
  QTest::mouseMove(&map, to.toPoint());
  QTest::mouseRelease(&map, Qt::LeftButton, {}, to.toPoint());
  EXPECT_NEAR(map.geoAt(to).lat, grabbed.lat, 1e-6);
  EXPECT_NEAR(map.geoAt(to).lng, grabbed.lng, 1e-6);

  const QPointF spot(420, 120);
  const MapMarker m{map.geoAt(spot), 0xE55F, Qt::red, 36, 40};
  // The box stands on its point with the middle of its lower edge: at (420, 120) and 40 wide it
  // reaches from x 400 to 440 and ends at y 120, whatever the rotation.
  const QRectF box = map.markerBox(m);
  EXPECT_NEAR(box.center().x(), spot.x(), 1e-6);
  EXPECT_NEAR(box.bottom(), spot.y(), 1e-6);
  EXPECT_DOUBLE_EQ(box.width(), 40);
  // Angles past a full turn are brought back: 390 - 360 = 30.
  map.setRotation(390);
  EXPECT_DOUBLE_EQ(map.rotation(), 30);
}

}  // namespace
}  // namespace kx

// Blanks around the address and a slash at its end are removed. Anything that is not http or https
// with a host, or that carries a query, gives way to the default server, as does a missing or
// empty setting.
TEST(TileMapSource, TheStoredServerIsTakenOnlyAsAPlainWebAddress) {
  const QString osm = QStringLiteral("https://tile.openstreetmap.org");
  const std::vector<std::pair<std::optional<QString>, QString>> cases = {
      {std::nullopt, osm},
      {QStringLiteral(""), osm},
      {QStringLiteral("  https://tiles.example.org/osm/ "), QStringLiteral("https://tiles.example.org/osm")},
      {QStringLiteral("http://127.0.0.1:8080"), QStringLiteral("http://127.0.0.1:8080")},
      {QStringLiteral("file:///etc"), osm},
      {QStringLiteral("javascript:alert(1)"), osm},
      {QStringLiteral("https://"), osm},
      {QStringLiteral("https://tiles.example.org/?key=1"), osm},
      {QStringLiteral("tiles.example.org"), osm},
  };
  for (const auto& [stored, expected] : cases)
    EXPECT_EQ(kx::MapTileSource::baseUrlFromSetting(stored), expected) << (stored ? stored->toStdString() : "none");
}
