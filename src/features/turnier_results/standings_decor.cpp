/*
 * Maps ranks, point differences and point totals to the text, colours and flags a standings cell
 * shows. These are plain functions without shared state: each result follows from the arguments
 * alone, and the medal colours for the trophy and the row tint both come through medalColors.
 */
#include "features/turnier_results/standings_decor.h"

#include <limits>

#include "core/design/kugelix_colors.h"
#include "shared/widgets/widget_helpers.h"

namespace kx::turnierresults {

std::array<QColor, 3> medalColors(const AppThemeData& theme) { return kugelixColorsOf(theme).podium(); }

RankCellLook turnierRankCell(const AppThemeData& theme, int rank) {
  RankCellLook look;
  look.text = QString::number(rank);
  if (rank >= 1 && rank <= 3) {
    look.trophy = true;
    // The test above keeps the index in range: rank 1 reads entry 0, rank 3 reads entry 2.
    look.trophyColor = medalColors(theme)[size_t(rank - 1)];
    look.textColor = theme.textColor;
    look.bold = true;
  } else {
    look.textColor = onSurfaceVariantOf(theme);
  }
  return look;
}

DiffCellLook turnierDiffCell(const AppThemeData& theme, int diff) {
  DiffCellLook look;
  look.text = diff >= 0 ? QStringLiteral("+") + QString::number(diff) : QString::number(diff);
  if (diff > 0) look.color = kugelixColorsOf(theme).success;
  else if (diff < 0) look.color = theme.scheme.error;
  else look.color = onSurfaceVariantOf(theme);
  return look;
}

QString listDiffText(int diff) {
  return diff > 0 ? QStringLiteral("+") + QString::number(diff) : QString::number(diff);
}

QColor turnierRowColor(const AppThemeData& theme, int rank, bool isMine) {
  if (isMine) {
    const QColor base =
        theme.scheme.secondaryContainer.isValid() ? theme.scheme.secondaryContainer : theme.scheme.secondary;
    // Checked before the medals, so the user's own row in first place gets this tint and not the
    // gold one.
    return withOpacity(base, 0.40);
  }
  if (rank >= 1 && rank <= 3) return withOpacity(medalColors(theme)[size_t(rank - 1)], 0.12);
  return {};
}

QString quotientStr(int pointsFor, int pointsAgainst) {
  // Settled before the division. Otherwise 40 to 30 reads "1.33", while quotientValue keeps 1.3333
  // for comparing.
  if (pointsAgainst == 0) return pointsFor > 0 ? QStringLiteral("∞") : QStringLiteral("0.00");
  return QString::number(double(pointsFor) / double(pointsAgainst), 'f', 2);
}

double quotientValue(int pointsFor, int pointsAgainst) {
  if (pointsAgainst == 0) return pointsFor > 0 ? std::numeric_limits<double>::infinity() : 0.0;
  return double(pointsFor) / double(pointsAgainst);
}

}  // namespace kx::turnierresults
