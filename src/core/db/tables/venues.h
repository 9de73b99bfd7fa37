#pragma once
// Places where the club plays.
#include "core/db/table.h"

namespace kx::db {

#define KX_VENUES_COLUMNS(X)                                                                    \
  X(id, "id", TEXT, NOTNULL, KX_NODEF, "")                                                      \
  X(organizationId, "organization_id", TEXT, NOTNULL, "'00000000-0000-0000-0000-000000000001'", \
    "REFERENCES organizations (id) ON DELETE CASCADE")                                          \
  X(name, "name", TEXT, NOTNULL, KX_NODEF, "")                                                  \
  X(clubName, "club_name", TEXT, NULLABLE, KX_NODEF, "")                                        \
  X(address, "address", TEXT, NULLABLE, KX_NODEF, "")                                           \
  X(latitude, "latitude", REAL, NULLABLE, KX_NODEF, "")                                         \
  X(longitude, "longitude", REAL, NULLABLE, KX_NODEF, "")                                       \
  X(photoData, "photo_data", TEXT, NULLABLE, KX_NODEF, "")                                      \
  X(comment, "comment", TEXT, NULLABLE, KX_NODEF, "")                                           \
  X(createdAt, "created_at", TS, NOTNULL, KX_NODEF, "")                                         \
  X(updatedAt, "updated_at", TS, NOTNULL, KX_NODEF, "")

KX_DECLARE_TABLE(Venue, VenuesCompanion, KX_VENUES_COLUMNS)

}  // namespace kx::db

namespace kx::db {

enum class CoordinateAxis { latitude, longitude };

// What the edit form makes of a latitude or longitude field: an empty field is
// no value; a decimal number ("," accepted as separator) within ±90 or ±180 is
// the value; anything else is refused with kInvalidCoordinateText.
struct CoordinateInput {
  bool valid = true;
  std::optional<double> value;
};
inline constexpr const char* kInvalidCoordinateText = "Ungültiger Wert";
CoordinateInput parseCoordinateInput(const QString& text, CoordinateAxis axis);
// A position from the look-up or the map fills a field with six decimals.
QString formatCoordinate(double value);

// Weather and food-place searches need both coordinates.
inline bool hasPosition(const Venue& v) { return v.latitude.has_value() && v.longitude.has_value(); }

}  // namespace kx::db
