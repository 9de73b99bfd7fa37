#pragma once
// A full-screen map on which the user taps the point where a venue lies, or
// jumps to the device's position, and applies it. It writes nothing itself.
#include <QWidget>
#include <functional>
#include <optional>

#include "shared/masterdata/masterdata_host.h"
#include "shared/widgets/tile_map_view.h"

class QLabel;
class QToolButton;

namespace kx::masterdata {

// The device's position behind a small layer; without a position source the
// service counts as switched off.
struct PositionLayer {
  std::function<bool()> serviceEnabled = [] { return false; };
  // Asks once when not yet granted; true when granted.
  std::function<bool()> ensurePermission = [] { return false; };
  std::function<void(std::function<void(std::optional<GeoPointF>)>)> currentPosition =
      [](std::function<void(std::optional<GeoPointF>)> done) { done(std::nullopt); };
};
PositionLayer& positionLayer();

// "48.50000, 9.00000".
QString pickedPointText(const GeoPointF& p);
// Where the map opens without a complete point.
inline constexpr GeoPointF kDefaultMapCentre{51.1657, 10.4515};

class MapPickerScreen : public QWidget {
  Q_OBJECT
 public:
  MapPickerScreen(std::optional<double> lat, std::optional<double> lng, QWidget* parent = nullptr);
  ~MapPickerScreen() override;
  const std::optional<GeoPointF>& selected() const { return selected_; }
  TileMapView* map() const { return map_; }
  QToolButton* applyButton() const { return apply_; }
  QLabel* infoLabel() const { return info_; }
  void select(const GeoPointF& p);
  void goToCurrentLocation();
  void applyChoice();
  void back();

  // Pushes the picker; `done` hears the applied point, or none when it was left otherwise.
  static void open(QWidget* from, std::optional<double> lat, std::optional<double> lng,
                   std::function<void(std::optional<GeoPointF>)> done);

 signals:
  void finished(std::optional<kx::GeoPointF> point);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void refresh();
  std::optional<GeoPointF> selected_;
  TileMapView* map_;
  QLabel* info_;
  QToolButton* apply_;
  QToolButton* locate_;
  bool locating_ = false, done_ = false;
};

}  // namespace kx::masterdata
