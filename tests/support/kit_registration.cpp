// Every test and benchmark program hands the kit the areas' registrations
// before main, as the application does at start-up, so that the screens a
// test builds find the routes and services of other areas.
#include "wiring/kit_registration.h"

namespace {
const bool registered = (kx::home::registerWithKit(), true);
}  // namespace
