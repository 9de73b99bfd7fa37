#pragma once
// The colour and icon of every tournament status and of the round phases of a
// running tournament, so the same state always looks the same.
#include <QColor>
#include <QString>

#include "core/design/theme_data.h"

namespace kx {

class AppLocalizations;

// An icon of the Material icon font: its ligature name and code point.
struct MaterialIcon {
  QString name;
  char32_t codePoint = 0;
  bool outlined = false;  // the outlined form where the font offers it

  bool operator==(const MaterialIcon& o) const = default;
};

namespace icons {
MaterialIcon casino();
MaterialIcon flagCircle(bool outlined = false);
MaterialIcon campaign();
MaterialIcon playCircle();
MaterialIcon pauseCircle();
MaterialIcon inventory2(bool outlined = false);
MaterialIcon emojiEvents();
MaterialIcon howToReg();
MaterialIcon editNote();
}  // namespace icons

struct StatusVisual {
  QColor color;
  MaterialIcon icon;
};

// Status codes: 0 in preparation, 1 ready, 2 running, 3 paused, 4 completed,
// 5 finished, 6 registration open; round phase 1 draw in progress, 2 announced.
StatusVisual tournamentStatusVisual(const AppThemeData& theme, int status, int roundPhase = 0, bool roundDone = false);

// The phase text of a running tournament; the first matching rule wins.
QString tournamentPhaseLabel(const AppLocalizations& l10n, bool roundDone, int roundPhase);

}  // namespace kx
