/*
 * Runs the start-up registrations in a fixed order, the kit's first, and keeps the device position
 * apart from them.
 */
#include "wiring/application_wiring.h"

#include "features/masterdata/device_position.h"
#include "wiring/account_registration.h"
#include "wiring/home_registration.h"
#include "wiring/kit_registration.h"

namespace kx::wiring {

void wireApplication() {
  // The initialiser runs on the first call only; if it throws, the next call starts it again.
  static const bool wired = [] {
    registerWithKit();
    registerAccountScreens();
    registerHomeShell();
    return true;
  }();
  (void)wired;
}

void installPlatformServices() { masterdata::installDevicePosition(); }

}  // namespace kx::wiring
