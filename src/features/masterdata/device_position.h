#pragma once
// The map picker's position layer over Qt Positioning. Without a position
// source on this machine the service counts as switched off; the desktop has
// no permission prompt, so a present source counts as granted.
#include <functional>

#include "features/masterdata/map_picker_screen.h"

class QGeoPositionInfoSource;

namespace kx::masterdata {

// A layer over the sources `source` hands out (none: off). One request at a
// time waits at most `timeoutMs` for a fix.
PositionLayer positionLayerOver(std::function<QGeoPositionInfoSource*()> source, int timeoutMs = 15000);
// Installs the platform's default source as the application's layer.
void installDevicePosition();

}  // namespace kx::masterdata
