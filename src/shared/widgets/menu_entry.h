#pragma once
#include <QString>

namespace kx {

// One line of a menu or choice dialog. A divider carries nothing else; the
// header line is disabled.
struct MenuEntry {
  QString value;
  QString label;
  QString subtitle;
  QString tooltip;
  char32_t icon = 0;
  bool chevron = false;
  bool checked = false;
  bool divider = false;
  bool header = false;
  bool enabled = true;
  static MenuEntry line() {
    MenuEntry e;
    e.divider = true;
    return e;
  }
};

}  // namespace kx
