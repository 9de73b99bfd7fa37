#pragma once
// The look both standings views share: rank cell, difference cell, medal
// colours, row tints and the number forms of the figures.
#include <QColor>
#include <QString>
#include <array>

#include "core/design/theme_data.h"

namespace kx::turnierresults {

// Gold, silver, bronze of the theme.
std::array<QColor, 3> medalColors(const AppThemeData& theme);

// A rank cell: for ranks 1 to 3 a trophy in the medal colour beside the bold
// rank, else the rank alone in the muted colour.
struct RankCellLook {
  QString text;
  bool trophy = false;
  QColor trophyColor;
  QColor textColor;
  bool bold = false;
};
RankCellLook turnierRankCell(const AppThemeData& theme, int rank);

// The table's difference: "+0" and "+5" or "-3", green, red or muted.
struct DiffCellLook {
  QString text;
  QColor color;
};
DiffCellLook turnierDiffCell(const AppThemeData& theme, int diff);
// The list's difference: "+5", "0", "-3".
QString listDiffText(int diff);

// The user's own row, else the medal tint of ranks 1 to 3; invalid for none.
QColor turnierRowColor(const AppThemeData& theme, int rank, bool isMine);

// Points scored over conceded with two decimals; "∞" or "0.00" without conceded points.
QString quotientStr(int pointsFor, int pointsAgainst);
// The same as a number to compare (infinite when nothing was conceded but points were scored).
double quotientValue(int pointsFor, int pointsAgainst);

}  // namespace kx::turnierresults
