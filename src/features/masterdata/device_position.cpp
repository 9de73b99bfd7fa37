/*
 * Builds a PositionLayer over a function that hands out a position source, and installs one over
 * the platform's default source. A position request listens to the source's update and error
 * signals and passes the first outcome to its callback. A missing source, an invalid fix and an
 * error all arrive as nullopt.
 */
#include "features/masterdata/device_position.h"

#include <QCoreApplication>
#include <QGeoPositionInfoSource>
#include <QPointer>
#include <memory>

namespace kx::masterdata {

PositionLayer positionLayerOver(std::function<QGeoPositionInfoSource*()> source, int timeoutMs) {
  PositionLayer layer;
  layer.serviceEnabled = [source] { return source() != nullptr; };
  layer.ensurePermission = [source] { return source() != nullptr; };
  layer.currentPosition = [source, timeoutMs](std::function<void(std::optional<GeoPointF>)> done) {
    QGeoPositionInfoSource* src = source();
    if (!src) return done(std::nullopt);
    // One answer per request: the first fix, error or time-out wins.
    auto* request = new QObject(src);
    // Shared, because each handler holds its own copy of `finish`.
    auto answered = std::make_shared<bool>(false);
    auto finish = [request, answered, done](std::optional<GeoPointF> p) {
      if (std::exchange(*answered, true)) return;
      // `request` is the context of both connections, so deleting it ends them; until the deferred
      // deletion runs, the flag stops a second answer.
      request->deleteLater();
      done(p);
    };
    QObject::connect(src, &QGeoPositionInfoSource::positionUpdated, request, [finish](const QGeoPositionInfo& info) {
      if (!info.isValid() || !info.coordinate().isValid()) return finish(std::nullopt);
      finish(GeoPointF{info.coordinate().latitude(), info.coordinate().longitude()});
    });
    QObject::connect(src, &QGeoPositionInfoSource::errorOccurred, request,
                     [finish](QGeoPositionInfoSource::Error) { finish(std::nullopt); });
    src->requestUpdate(timeoutMs);
  };
  return layer;
}

void installDevicePosition() {
  positionLayer() = positionLayerOver([]() -> QGeoPositionInfoSource* {
    // Made once, on first use, so start-up does not wait for the platform's plug-ins.
    static QPointer<QGeoPositionInfoSource> made;
    static bool tried = false;
    // `tried` is kept apart from `made`, so a machine without a source is not probed again on each
    // call.
    if (!std::exchange(tried, true)) made = QGeoPositionInfoSource::createDefaultSource(qApp);
    return made.data();
  });
}

}  // namespace kx::masterdata
