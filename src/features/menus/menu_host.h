#pragma once
// The screen host moved to the kit; these names stay until every caller uses it.
#include "shared/navigation/screen_host.h"

namespace kx::menus {

using MenuHost = nav::ScreenHost;
using nav::notAvailableTooltip;
using nav::placeholderDialog;
using nav::placeholderPage;
inline MenuHost& menuHost() { return nav::screenHost(); }
inline void resetMenuHost() { nav::resetScreenHost(); }
inline void registerMenuScreen(const QString& name, std::function<QWidget*()> make) {
  nav::registerScreen(name, std::move(make));
}
inline bool hasMenuScreen(const QString& name) { return nav::hasScreen(name); }
inline QWidget* makeMenuScreen(const QString& name) { return nav::makeScreen(name); }
inline void clearMenuScreens() { nav::clearScreens(); }

}  // namespace kx::menus
