/*
 * Draws a slippy map from three values, a centre, a fractional zoom and a turn, and lets gestures
 * change them. Painting drives the loading: paintEvent works out the tile grid, draws what the
 * memory cache holds and requests the rest, and a finished reply stores its tile and schedules
 * another paint. The memory cache, the set of requests in flight and the failure table are shared
 * by all views of the process and have no locks, so they rely on the GUI thread. Gesture code
 * converts between widget positions, world pixels and coordinates through geoAt, unturned and
 * worldPixel.
 */
#include "shared/widgets/tile_map_view.h"

#include <QCache>
#include <QDir>
#include <QMouseEvent>
#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QStandardPaths>
#include <QTransform>
#include <QTimer>
#include <QWheelEvent>
#include <QElapsedTimer>
#include <QHash>
#include <cmath>

#include "core/design/tokens.h"
#include "core/settings/preference_store.h"
#include "shared/style/app_style.h"
#include "shared/widgets/pinch_zoom.h"
#include "shared/widgets/platform_layers.h"
#include "shared/widgets/widget_helpers.h"
#include "shared/widgets/icons.h"

namespace kx {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Tiles shared by every map of the process.
QCache<QString, QPixmap>& memoryTiles() {
  // Each tile is inserted with the default cost of 1, so the limit means 512 tiles. The cache owns
  // its pixmaps, and an insert may delete old ones, so a pointer from object() must not be kept.
  static QCache<QString, QPixmap> cache(512);
  return cache;
}

// Keys of requests in flight. Repaints come with every drag step, and without this set each would
// ask again for the same missing tile.
QSet<QString>& pendingTiles() {
  static QSet<QString> pending;
  return pending;
}

// Tiles whose last request failed: how often in a row, and from when on
// (monotonic ms) they may be asked for again.
struct TileFailure {
  int count = 0;
  qint64 retryAt = 0;
};
QHash<QString, TileFailure>& failedTiles() {
  static QHash<QString, TileFailure> failed;
  return failed;
}

// The clock starts at the first call, so its values compare only within this run. Back-off and
// fling speed use it because changes to the system time do not move it.
qint64 monotonicMs() {
  static QElapsedTimer timer = [] {
    QElapsedTimer t;
    t.start();
    return t;
  }();
  return timer.elapsed();
}

// The release speed below which a drag just stops (px/s), and how far back the
// speed is measured.
constexpr double kFlingMinSpeed = 300;
constexpr qint64 kFlingWindowMs = 80;
constexpr int kFlingMs = 700;

// Built on the first call and then kept, so all maps share one disk cache. Where the platform
// names no cache folder, the tiles go below the temporary one.
QNetworkAccessManager& network() {
  static QNetworkAccessManager* nam = [] {
    auto* n = new QNetworkAccessManager;
    auto* disk = new QNetworkDiskCache(n);
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    disk->setCacheDirectory(QDir(dir.isEmpty() ? QDir::tempPath() : dir).filePath(QStringLiteral("map_tiles")));
    disk->setMaximumCacheSize(64 * 1024 * 1024);
    n->setCache(disk);
    return n;
  }();
  return *nam;
}

// The base URL is part of the key so that tiles of two servers never mix. tileFailures builds the
// same form by hand, so both must change together.
QString tileKey(const QString& base, int z, int x, int y) {
  return base + QLatin1Char('|') + QStringLiteral("%1/%2/%3").arg(z).arg(x).arg(y);
}

}  // namespace

QString MapTileSource::baseUrlFromSetting(const std::optional<QString>& stored) {
  const QString fallback = QString::fromLatin1(kDefaultBaseUrl);
  if (!stored) return fallback;
  QString text = stored->trimmed();
  while (text.endsWith(QLatin1Char('/'))) text.chop(1);
  const QUrl url(text, QUrl::StrictMode);
  const QString scheme = url.scheme().toLower();
  // A query or fragment is refused because request() appends "/z/x/y.png" to the text as it
  // stands, which would put the tile path behind the "?" or "#".
  if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("https") && scheme != QLatin1String("http")) ||
      url.hasQuery() || url.hasFragment())
    return fallback;
  return text;
}

MapTileSource& MapTileSource::current() {
  static MapTileSource source = [] {
    MapTileSource s;
    try {
      s.baseUrl = baseUrlFromSetting(PreferenceStore::shared()->getString(QString::fromLatin1(kBaseUrlKey)));
    } catch (const std::exception&) {
      // A stored value of another type keeps the default server.
    }
    return s;
  }();
  return source;
}

QPointF worldPixel(const GeoPointF& p, double zoom) {
  const double world = TileMapView::kTileSize * std::pow(2.0, zoom);
  // The projection runs to infinity at the poles. At this latitude y reaches the edge of the
  // square world, so clamping keeps y within it. At zoom 0, latitude 0 and longitude 0 give (128,
  // 128).
  const double lat = std::clamp(p.lat, -85.05112878, 85.05112878) * kPi / 180.0;
  const double x = (p.lng + 180.0) / 360.0 * world;
  const double y = (1.0 - std::log(std::tan(lat) + 1.0 / std::cos(lat)) / kPi) / 2.0 * world;
  return {x, y};
}

// The longitude is not wrapped: at zoom 0, x = 320 gives 270 degrees. A map dragged across the
// date line therefore moves on without a jump, and the tile columns are wrapped where they are
// used.
GeoPointF geoOfWorldPixel(const QPointF& px, double zoom) {
  const double world = TileMapView::kTileSize * std::pow(2.0, zoom);
  const double lng = px.x() / world * 360.0 - 180.0;
  const double n = kPi - 2.0 * kPi * px.y() / world;
  const double lat = 180.0 / kPi * std::atan(0.5 * (std::exp(n) - std::exp(-n)));
  return {lat, lng};
}

TileMapView::TileMapView(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("TileMapView"));
  setMinimumSize(120, 100);
  setCursor(Qt::OpenHandCursor);
  acceptPinchZoom(this);
}

// Requests in flight keep their pending keys, as each reply removes its own when it finishes.
void TileMapView::clearMemoryCache() {
  memoryTiles().clear();
  failedTiles().clear();
}

int TileMapView::retryDelayMs(int failures) {
  if (failures <= 0) return 0;
  // One failure waits 1000 ms, four wait 8000, and seven would wait 64000 but are cut to 60000.
  // The shift is capped at 16 so that a long run of failures cannot overflow it.
  return int(std::min<qint64>(60000, qint64(1000) << std::min(failures - 1, 16)));
}

void TileMapView::setCenter(const GeoPointF& c, double zoom) {
  center_ = c;
  zoom_ = std::clamp(zoom, kMinZoom, kMaxZoom);
  update();
}

void TileMapView::setPin(const std::optional<GeoPointF>& p, int size) {
  pin_ = p;
  pinSize_ = size;
  update();
}

// Rounds down, so tiles are drawn at one to two times their size. The small addend lets a zoom of
// 5.9999999999, left by floating-point steps, count as 6 rather than show level 5 stretched almost
// twofold.
int TileMapView::tileZoom() const { return int(std::clamp(std::floor(zoom_ + 1e-9), kMinZoom, kMaxZoom)); }

// Only the centre is stored, so a position is found by its distance from the middle of the widget,
// with the turn taken out first.
GeoPointF TileMapView::geoAt(const QPointF& pos) const {
  const QPointF c = worldPixel(center_, zoom_);
  return geoOfWorldPixel(c + (unturned(pos) - QPointF(width() / 2.0, height() / 2.0)), zoom_);
}

QPointF TileMapView::unturned(const QPointF& pos) const {
  if (rotation_ == 0) return pos;
  const QPointF mid(width() / 2.0, height() / 2.0);
  return QTransform().rotate(-rotation_).map(pos - mid) + mid;
}

// The transform turns around the origin, hence the shift to the middle and back. At 90 degrees a
// point 10 px right of the middle lands 10 px below it; unturned() does the reverse.
QPointF TileMapView::turned(const QPointF& pos) const {
  if (rotation_ == 0) return pos;
  const QPointF mid(width() / 2.0, height() / 2.0);
  return QTransform().rotate(rotation_).map(pos - mid) + mid;
}

void TileMapView::setRotation(double degrees) {
  // Brings the angle into -180 to 180, so 270 becomes -90. Tiny remainders are set to exactly 0
  // because the turning helpers and the painting compare with 0 to skip their work.
  rotation_ = std::remainder(degrees, 360.0);
  if (std::abs(rotation_) < 1e-9) rotation_ = 0;
  update();
}

// At zoom 5.5 this gives z = 5, n = 32 and tiles of about 362 px. Rows are cut at the world's top
// and bottom, while columns may be negative or beyond n and must be wrapped before they name a
// tile.
TileMapView::TileGrid TileMapView::grid() const {
  TileGrid g;
  g.z = tileZoom();
  g.n = 1 << g.z;
  g.tile = kTileSize * std::pow(2.0, zoom_ - g.z);
  g.topLeft = worldPixel(center_, zoom_) - QPointF(width() / 2.0, height() / 2.0);
  // A turned view covers the unturned box around its corners.
  QRectF area(g.topLeft, QSizeF(width(), height()));
  if (rotation_ != 0) {
    // Width and height of the upright box around the turned view: 400 x 300 turned by 90 degrees
    // needs 300 x 400.
    const double a = rotation_ * M_PI / 180, c = std::abs(std::cos(a)), s = std::abs(std::sin(a));
    const QSizeF box(width() * c + height() * s, width() * s + height() * c);
    area = QRectF(area.center() - QPointF(box.width() / 2, box.height() / 2), box);
  }
  g.x0 = int(std::floor(area.left() / g.tile));
  g.y0 = std::max(0, int(std::floor(area.top() / g.tile)));
  // The right edge is exclusive. A view from 0 to 256 with 256-pixel tiles needs column 0 only,
  // and without the -1 it would load column 1 too.
  g.x1 = int(std::floor((area.right() - 1) / g.tile));
  g.y1 = std::min(g.n - 1, int(std::floor((area.bottom() - 1) / g.tile)));
  return g;
}

QStringList TileMapView::visibleTiles() const {
  const TileGrid g = grid();
  QStringList out;
  for (int ty = g.y0; ty <= g.y1; ++ty)
    for (int tx = g.x0; tx <= g.x1; ++tx)
      out << QStringLiteral("%1/%2/%3").arg(g.z).arg(((tx % g.n) + g.n) % g.n).arg(ty);
  return out;
}

void TileMapView::request(int z, int x, int y) {
  const auto& source = MapTileSource::current();
  const QString key = tileKey(source.baseUrl, z, x, y);
  if (memoryTiles().contains(key) || pendingTiles().contains(key)) return;
  // A tile that failed waits out its back-off; repaints meanwhile do not ask again.
  const auto failed = failedTiles().constFind(key);
  if (failed != failedTiles().constEnd() && monotonicMs() < failed->retryAt) return;
  // Marked before the request is sent and unmarked first thing in the finished handler, on success
  // and failure alike. A key left behind would block its tile for good.
  pendingTiles().insert(key);
  const QString path = QStringLiteral("/%1/%2/%3.png").arg(z).arg(x).arg(y);
  requested_ << path.mid(1);
  QNetworkRequest req(QUrl(source.baseUrl + path));
  req.setHeader(QNetworkRequest::UserAgentHeader, source.userAgent);
  // A copy on disk is used even when it is stale, and the network is asked only if there is none.
  req.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::PreferCache);
  QNetworkReply* reply = network().get(req);
  QPointer<TileMapView> self(this);
  // The reply, not the view, is the context, so the handler runs even if the view is gone: the
  // pending key is freed and the tile still reaches the shared cache. The view itself is reached
  // only through the guarded pointer.
  QObject::connect(reply, &QNetworkReply::finished, reply, [reply, key, self] {
    reply->deleteLater();
    pendingTiles().remove(key);
    auto* pm = new QPixmap;
    // An answer that arrives without error but is no readable image counts as a failure too.
    if (reply->error() != QNetworkReply::NoError || !pm->loadFromData(reply->readAll())) {
      delete pm;
      TileFailure& f = failedTiles()[key];
      ++f.count;
      const int wait = TileMapView::retryDelayMs(f.count);
      f.retryAt = monotonicMs() + wait;
      // Paint again once the wait is over, so the tile is asked for anew.
      if (self) QTimer::singleShot(wait, self, [self] { self->update(); });
      return;
    }
    failedTiles().remove(key);
    // The cache takes ownership of the pixmap here, so it must not be deleted or used afterwards.
    memoryTiles().insert(key, pm);
    if (self) self->update();
  });
}

void TileMapView::setMarkers(std::vector<MapMarker> markers) {
  markers_ = std::move(markers);
  update();
}

QRectF TileMapView::markerBox(const MapMarker& m) const {
  // Markers stand upright on their turned point.
  const QPointF at = turned(worldPixel(m.at, zoom_) - grid().topLeft);
  return QRectF(at.x() - m.box / 2.0, at.y() - m.box, m.box, m.box);
}

void TileMapView::paintEvent(QPaintEvent*) {
  const auto& theme = currentAppTheme();
  QPainter p(this);
  p.fillRect(rect(), loading_.value_or(surfaceHighestOf(theme)));
  const TileGrid g = grid();
  const QPointF topLeft = g.topLeft;
  const QString base = MapTileSource::current().baseUrl;
  // Tiles at their own size and unturned are copied pixel for pixel; smoothing is switched on just
  // for stretched or turned ones.
  p.setRenderHint(QPainter::SmoothPixmapTransform, std::abs(g.tile - kTileSize) > 1e-6 || rotation_ != 0);
  p.save();
  if (rotation_ != 0) {
    p.translate(width() / 2.0, height() / 2.0);
    p.rotate(rotation_);
    p.translate(-width() / 2.0, -height() / 2.0);
  }
  for (int ty = g.y0; ty <= g.y1; ++ty)
    for (int tx = g.x0; tx <= g.x1; ++tx) {
      // The % operator keeps the sign, so n is added before the second one: with n = 4, column -1
      // becomes 3.
      const int wx = ((tx % g.n) + g.n) % g.n;
      // Placed by the unwrapped column, so that repeated copies of the world stand side by side
      // instead of on top of each other.
      const QRectF target(tx * g.tile - topLeft.x(), ty * g.tile - topLeft.y(), g.tile, g.tile);
      if (QPixmap* pm = memoryTiles().object(tileKey(base, g.z, wx, ty))) p.drawPixmap(target, *pm, QRectF(pm->rect()));
      else request(g.z, wx, ty);
    }
  // The painter's turn ends here. The pin, the markers and the credit stay upright, and turned()
  // moves just the points they stand on.
  p.restore();
  if (pin_) {
    const QPointF at = turned(worldPixel(*pin_, zoom_) - topLeft);
    p.setRenderHint(QPainter::Antialiasing);
    p.setFont(materialIconFont(pinSize_));
    p.setPen(theme.scheme.error);
    // The glyph's tip sits at the bottom centre of its box.
    p.drawText(QRectF(at.x() - pinSize_ / 2.0, at.y() - pinSize_ * 0.92, pinSize_, pinSize_), Qt::AlignCenter,
               materialIconText(kit::icons::place));
  }
  for (const MapMarker& m : markers_) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setFont(materialIconFont(m.iconSize));
    p.setPen(m.color);
    p.drawText(markerBox(m), Qt::AlignHCenter | Qt::AlignBottom, materialIconText(m.icon));
  }
  {
    // The tile server's terms ask for the credit on every map, the small one too.
    const QString attribution = QStringLiteral("© ") + MapTileSource::current().attribution;
    QFont f = font();
    // A font sized in pixels reports a point size of -1, and the lower limit of 7 covers that as
    // well.
    f.setPointSizeF(std::max(7.0, f.pointSizeF() * 0.8));
    p.setFont(f);
    const QFontMetrics fm(f);
    const QRect box(width() - fm.horizontalAdvance(attribution) - 2 * Spacing::s, height() - fm.height() - Spacing::xs,
                    fm.horizontalAdvance(attribution) + 2 * Spacing::s, fm.height() + Spacing::xs);
    p.fillRect(box, withOpacity(theme.scheme.surface, 0.8));
    p.setPen(theme.scheme.onSurface);
    p.drawText(box, Qt::AlignCenter, attribution);
  }
}

void TileMapView::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return;
  if (fling_) fling_->stop();  // a touch catches the moving map
  pressed_ = true;
  dragged_ = false;
  pressPos_ = lastPos_ = e->position();
  trail_.clear();
  trail_.emplace_back(monotonicMs(), e->position());
}

void TileMapView::mouseMoveEvent(QMouseEvent* e) {
  // In still mode dragged_ stays false, so a release still reports a tap.
  if (!pressed_ || still_) return;
  // Up to 4 px of jitter remains a tap. Once set, the mark holds until the next press, so dragging
  // back to the start is no tap. lastPos_ still holds the press position at this point, so the map
  // catches up on the first step.
  if ((e->position() - pressPos_).manhattanLength() > 4) dragged_ = true;
  if (!dragged_) return;
  // Both ends are unturned, so the map follows the pointer at any angle.
  const QPointF delta = unturned(e->position()) - unturned(lastPos_);
  lastPos_ = e->position();
  const qint64 now = monotonicMs();
  trail_.emplace_back(now, e->position());
  while (trail_.size() > 2 && now - trail_.front().first > kFlingWindowMs) trail_.erase(trail_.begin());
  center_ = geoOfWorldPixel(worldPixel(center_, zoom_) - delta, zoom_);
  update();
}

void TileMapView::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton || !pressed_) return;
  pressed_ = false;
  if (!dragged_) {
    emit tapped(geoAt(e->position()));
    return;
  }
  // The speed over the last moments of the drag carries the map on.
  const qint64 now = monotonicMs();
  trail_.emplace_back(now, e->position());
  const auto& first = trail_.front();
  // Old positions are dropped only on moves, so a pause before the release lengthens the time and
  // lowers the speed. The 8 ms minimum avoids a division by zero: 80 px in 80 ms give 1000 px/s.
  const double secs = std::max<qint64>(now - first.first, 8) / 1000.0;
  startFling((unturned(e->position()) - unturned(first.second)) / secs);
}

int TileMapView::tileFailures(const QString& tile) {
  return failedTiles().value(MapTileSource::current().baseUrl + QLatin1Char('|') + tile).count;
}

bool TileMapView::isFlinging() const { return fling_ && fling_->state() == QAbstractAnimation::Running; }

// Slow releases, still maps and reduced motion get no glide. A release at 1200 px/s glides 1200 *
// 0.7 / 3 = 280 px.
void TileMapView::startFling(const QPointF& velocity) {
  const double speed = std::hypot(velocity.x(), velocity.y());
  if (still_ || speed < kFlingMinSpeed || MotionPreference::reducedMotion()) return;
  if (!fling_) {
    fling_ = new QVariantAnimation(this);
    fling_->setStartValue(0.0);
    fling_->setEndValue(1.0);
    fling_->setEasingCurve(QEasingCurve::OutCubic);
  }
  fling_->stop();
  // The handler below captures the start of one glide. Without this, handlers of earlier glides
  // would run too and pull the map back to their own starts.
  fling_->disconnect(this);
  fling_->setDuration(kFlingMs);
  // Out-cubic starts at three times its mean speed: the glide matches the
  // release speed when it covers a third of what that speed would in the time.
  const QPointF distance = velocity * (kFlingMs / 1000.0) / 3.0;
  // Each step is computed from this start, not from the last centre, so rounding does not add up.
  // World pixels hold for one zoom only, which is why the zoom is captured with it.
  const QPointF start = worldPixel(center_, zoom_);
  const double zoom = zoom_;
  connect(fling_, &QVariantAnimation::valueChanged, this, [this, distance, start, zoom](const QVariant& v) {
    if (zoom_ != zoom) return fling_->stop();  // a zoom ends the glide
    center_ = geoOfWorldPixel(start - distance * v.toDouble(), zoom_);
    update();
  });
  fling_->start();
}

// The first click has already been reported as a tap. The second one arrives here instead of as a
// press, so pressed_ stays false and its release reports nothing.
void TileMapView::mouseDoubleClickEvent(QMouseEvent* e) {
  if (!still_) zoomAround(e->position(), zoom_ + 1);
}

void TileMapView::wheelEvent(QWheelEvent* e) {
  // Left unaccepted, so that a scrolling parent can take the wheel.
  if (still_) return e->ignore();
  // One notch of a usual wheel is 120, which makes half a zoom level; finer devices zoom by
  // smaller fractions.
  const double steps = e->angleDelta().y() / 120.0;
  if (steps != 0) zoomAround(e->position(), zoom_ + steps * 0.5);
  e->accept();
}

// Pinch events are consumed even in still mode, without effect. A factor of 2 adds one zoom level
// and 0.5 takes one away; the logarithm needs a factor above 0.
bool TileMapView::event(QEvent* e) {
  if (const auto step = pinchZoomStep(this, e)) {
    // A zoom level doubles the scale: the pinch's factor is its share of one.
    if (!still_ && step->factor > 0 && step->factor != 1.0) zoomAround(step->pos, zoom_ + std::log2(step->factor));
    if (!still_ && rotatable_ && step->rotation != 0) turnAround(step->pos, step->rotation);
    return true;
  }
  return QWidget::event(e);
}

void TileMapView::zoomAround(const QPointF& pos, double zoom) {
  // The point under the cursor stays where it is.
  const GeoPointF anchor = geoAt(pos);
  // The anchor has to be read before the zoom changes. The centre is then set so that the anchor
  // falls at the same offset from the middle under the new scale.
  zoom_ = std::clamp(zoom, kMinZoom, kMaxZoom);
  const QPointF offset = unturned(pos) - QPointF(width() / 2.0, height() / 2.0);
  center_ = geoOfWorldPixel(worldPixel(anchor, zoom_) - offset, zoom_);
  update();
}

void TileMapView::turnAround(const QPointF& pos, double degrees) {
  // The point under the fingers stays where it is.
  const GeoPointF anchor = geoAt(pos);
  // This already schedules the repaint, which runs after the centre below is set. The offset must
  // be computed after it, as unturned() uses the new angle.
  setRotation(rotation_ + degrees);
  const QPointF offset = unturned(pos) - QPointF(width() / 2.0, height() / 2.0);
  center_ = geoOfWorldPixel(worldPixel(anchor, zoom_) - offset, zoom_);
}

}  // namespace kx

#include "moc_tile_map_view.cpp"
