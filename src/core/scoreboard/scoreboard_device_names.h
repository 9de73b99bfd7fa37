#pragma once
// The device names heartbeats carry. Only a display device's frame reports as
// a scoreboard; a presentation opened on a director's own device reports under
// its own name and is not counted as a scoreboard.
namespace kx {

inline constexpr const char* kPresentationDeviceName = "Präsentation · windows";

}  // namespace kx
