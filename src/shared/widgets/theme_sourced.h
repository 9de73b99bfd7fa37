#pragma once
// A widget that can draw in the colours of the screen hosting it instead of
// the application's: a host with a theme of its own (the club challenges'
// dark app bar) hands it its theme without knowing what widget it is.
#include <functional>

#include "core/design/theme_data.h"

namespace kx {

class ThemeSourced {
 public:
  virtual ~ThemeSourced() = default;
  // None: the application's colours.
  virtual void setThemeSource(std::function<AppThemeData()> source) = 0;
};

}  // namespace kx
