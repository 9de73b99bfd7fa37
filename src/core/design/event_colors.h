#pragma once
// The fixed colours and sizes of the event screens: the answer colours, the
// kind accents of the date tiles and the measures of tiles, grids and pages.
#include <QColor>

#include "core/design/color_scheme.h"

namespace kx {

struct EventColors {
  QColor yes;           // green 600 light, 400 dark
  QColor maybe;         // orange 700 light, 300 dark
  QColor training;      // tile accent of trainings
  QColor event;         // tile accent of every other kind
  QColor summaryYes;    // the tile's yes count
  QColor summaryMaybe;  // the tile's maybe count (amber)
  static EventColors of(Brightness b) {
    if (b == Brightness::dark)
      return {QColor(0x66BB6A), QColor(0xFFB74D), QColor(0x66BB6A),
              QColor(0x7986CB), QColor(0x66BB6A), QColor(0xFFCA28)};
    return {QColor(0x43A047), QColor(0xF57C00), QColor(0x2E7D32), QColor(0x3949AB), QColor(0x43A047), QColor(0xFF8F00)};
  }
};

struct EventMetrics {
  static constexpr int tileAccent = 6;
  static constexpr int dateBlock = 56;
  static constexpr int groupDot = 8;
  static constexpr int monthCellMin = 32;
  static constexpr int monthCellMax = 46;
  static constexpr int monthChrome = 84;  // the grid's height less its rows
  static constexpr int monthDots = 3;
  static constexpr double todayBorder = 1.4;
  static constexpr int navInBarWidth = 600;
  static constexpr int twoColumnWidth = 720;
  static constexpr int detailMaxWidth = 760;
  static constexpr int detailImageHeight = 180;
  static constexpr int formMaxWidth = 760;
  static constexpr int formPairWidth = 900;
  static constexpr int formPreviewHeight = 160;
  static constexpr int pollMaxWidth = 640;
  static constexpr int pollFormMaxWidth = 600;
  static constexpr int dateDialogWidth = 380;
  static constexpr int listEndSpace = 96;
  static constexpr int avatarRadius = 16;
  static constexpr int avatarStackRadius = 18;
  static constexpr int avatarStackMax = 10;
  static constexpr int maxGuests = 20;
  static constexpr int appBarHeight = 64;
};

}  // namespace kx
