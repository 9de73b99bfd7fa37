/*
 * Defines the venues table and converts coordinates between field text and numbers. An empty field
 * and refused text both lack a value, so callers must look at valid to tell them apart.
 */
#include "core/db/tables/venues.h"

namespace kx::db {
KX_DEFINE_TABLE(Venue, VenuesCompanion, KX_VENUES_COLUMNS, "venues")
}  // namespace kx::db

#include <cmath>

#include "core/util/text.h"

namespace kx::db {

CoordinateInput parseCoordinateInput(const QString& text, CoordinateAxis axis) {
  QString t = trimText(text);
  if (t.isEmpty()) return {true, std::nullopt};
  // "48,5" becomes 48.5, but "1,234.5" turns into "1.234.5" and is refused.
  t.replace(QLatin1Char(','), QLatin1Char('.'));
  bool ok = false;
  const double v = t.toDouble(&ok);
  const double limit = axis == CoordinateAxis::latitude ? 90.0 : 180.0;
  if (!ok || !std::isfinite(v) || std::fabs(v) > limit) return {false, std::nullopt};
  return {true, v};
}

QString formatCoordinate(double value) { return QString::number(value, 'f', 6); }

}  // namespace kx::db
