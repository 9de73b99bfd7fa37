#pragma once
// A slippy map of our own: 256-pixel tiles "/{z}/{x}/{y}.png" from the tile
// source, only those in view, kept in memory and in a disk cache; drag, wheel,
// double-click and pinch zoom, optionally a two-finger turn, taps, a pin and
// the attribution. In still mode it takes no gestures and only reports taps
// (the small map of a form).
#include <QNetworkAccessManager>
#include <QPixmap>
#include <QPointF>
#include <QSet>
#include <QString>
#include <QUrl>
#include <QVariantAnimation>
#include <QWidget>
#include <optional>
#include <vector>
#include <QColor>

namespace kx {

struct GeoPointF {
  double lat = 0, lng = 0;
  bool operator==(const GeoPointF& o) const = default;
};

// Where tiles come from; tests point it at a stand-in server.
struct MapTileSource {
  static constexpr const char* kDefaultBaseUrl = "https://tile.openstreetmap.org";
  // The preference that names another tile server.
  static constexpr const char* kBaseUrlKey = "map.tileBaseUrl";
  QString baseUrl = QString::fromLatin1(kDefaultBaseUrl);
  QByteArray userAgent = "Kugelix/1.0";
  QString attribution = QStringLiteral("OpenStreetMap contributors");
  // The source the preferences name, read at first use: an http(s) address
  // with a host, without trailing slashes; anything else keeps the default.
  static MapTileSource& current();
  static QString baseUrlFromSetting(const std::optional<QString>& stored);
};

// Web Mercator: a point's position in world pixels at `zoom`, and back.
QPointF worldPixel(const GeoPointF& p, double zoom);
GeoPointF geoOfWorldPixel(const QPointF& px, double zoom);

// An icon standing on the map with the bottom centre of its box on its point.
struct MapMarker {
  GeoPointF at;
  char32_t icon = 0;
  QColor color;
  int iconSize = 36;
  int box = 40;
};

class TileMapView : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kTileSize = 256;
  static constexpr double kMinZoom = 0, kMaxZoom = 19;

  explicit TileMapView(QWidget* parent = nullptr);
  void setCenter(const GeoPointF& c, double zoom);
  GeoPointF center() const { return center_; }
  double zoom() const { return zoom_; }
  void setPin(const std::optional<GeoPointF>& p, int size);
  const std::optional<GeoPointF>& pin() const { return pin_; }
  // Markers drawn in order above the tiles (and above the pin).
  void setMarkers(std::vector<MapMarker> markers);
  const std::vector<MapMarker>& markers() const { return markers_; }
  // The background while tiles load (the theme's highest surface by default).
  void setLoadingColor(const QColor& c) { loading_ = c; }
  // A marker's box in the widget.
  QRectF markerBox(const MapMarker& m) const;
  void setStill(bool still) { still_ = still; }
  // Lets two fingers turn the map (off: north stays up). Degrees, clockwise.
  void setRotatable(bool on) { rotatable_ = on; }
  bool rotatable() const { return rotatable_; }
  void setRotation(double degrees);
  double rotation() const { return rotation_; }
  // The point under a position in the widget.
  GeoPointF geoAt(const QPointF& pos) const;
  // The paths of the tiles the view asked for (for tests and the cache).
  const QStringList& requestedTiles() const { return requested_; }
  // The tiles the current view covers, as "z/x/y".
  QStringList visibleTiles() const;

  // Forgets the tiles held in memory (the disk cache stays) and the failures.
  static void clearMemoryCache();
  // How long a tile that failed `failures` times in a row waits before it is
  // asked for again: 1 s, doubling, at most 60 s.
  static int retryDelayMs(int failures);
  // How often in a row the tile "z/x/y" of the current source failed.
  static int tileFailures(const QString& tile);
  // Whether a drag's release speed flings the map on.
  bool isFlinging() const;

 signals:
  void tapped(kx::GeoPointF point);

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;
  void mouseDoubleClickEvent(QMouseEvent*) override;
  void wheelEvent(QWheelEvent*) override;
  bool event(QEvent*) override;

 private:
  struct TileGrid {
    int z = 0, n = 1, x0 = 0, y0 = 0, x1 = -1, y1 = -1;
    double tile = kTileSize;
    QPointF topLeft;
  };
  // The tiles the view covers at its tile zoom.
  TileGrid grid() const;
  int tileZoom() const;
  void request(int z, int x, int y);
  void zoomAround(const QPointF& pos, double zoom);
  void turnAround(const QPointF& pos, double degrees);
  // A widget position in the unturned map and back.
  QPointF unturned(const QPointF& pos) const;
  QPointF turned(const QPointF& pos) const;

  GeoPointF center_;
  double zoom_ = 5.5;
  std::optional<GeoPointF> pin_;
  int pinSize_ = 44;
  std::vector<MapMarker> markers_;
  std::optional<QColor> loading_;
  bool still_ = false;
  bool rotatable_ = false;
  double rotation_ = 0;
  void startFling(const QPointF& velocity);
  QPointF pressPos_;
  QPointF lastPos_;
  bool pressed_ = false, dragged_ = false;
  // Recent drag positions with their times, for the release speed.
  std::vector<std::pair<qint64, QPointF>> trail_;
  QVariantAnimation* fling_ = nullptr;
  QStringList requested_;
};

}  // namespace kx
