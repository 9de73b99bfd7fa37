#pragma once
// The names of the screens registered with nav::registerScreen, for code that
// visits every one of them (a sweep, a benchmark).
#include <QStringList>

namespace kx::nav {

// The names registered now, sorted.
QStringList screenNames();

}  // namespace kx::nav
