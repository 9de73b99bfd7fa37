// Every test and benchmark program hands the kit the areas' registrations
// before main, as the application's wiring does first at start-up, so that
// the screens a test builds find the routes and services of other areas. The
// tests of the whole application start through the application's wiring
// itself (app_start.h).
#include "wiring/kit_registration.h"

namespace {
const bool registered = (kx::wiring::registerWithKit(), true);
}  // namespace
