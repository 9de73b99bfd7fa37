/*
 * Gives the rest of the program its access to venue and lane rows. VenueValues carries the
 * editable fields in, VenueUsage carries the usage figures out, and the repository holds no data
 * besides a reference to the database, which must therefore outlive it.
 */
#pragma once
// The club's venues and their lanes. Deleting a lane or venue never deletes
// games or matches: their lane references are cleared first.
#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

#include "core/db/app_database.h"
#include "core/db/tables/venue_lanes.h"
#include "core/db/tables/venues.h"

namespace kx {

struct VenueUsage {
  int64_t tournamentCount = 0;
  int64_t laneCount = 0;
  std::optional<Timestamp> lastUsedAt;
};

struct VenueValues {
  QString name;
  std::optional<QString> clubName, address;
  std::optional<double> latitude, longitude;
  // No photo here means "none" when creating but "keep the stored one" when updating.
  std::optional<QString> comment, photoData;
};

class VenuesRepository {
 public:
  explicit VenuesRepository(db::AppDatabase& db) : db_(db) {}

  // The organisation's venues by name; lists never show another club's.
  std::vector<db::Venue> venues(const QString& organizationId);
  std::shared_ptr<db::Watch<std::vector<db::Venue>>> watchVenues(const QString& organizationId);
  std::optional<db::Venue> findById(const QString& id);
  std::vector<db::VenueLane> lanes(const QString& venueId);
  std::shared_ptr<db::Watch<std::vector<db::VenueLane>>> watchLanes(const QString& venueId);
  std::shared_ptr<db::Watch<std::vector<db::VenueLane>>> watchAllLanes(const QString& organizationId);
  VenueUsage venueUsage(const QString& venueId);
  // Lanes that were never played on are missing from the result, so look them up with a default of
  // 0.
  QHash<QString, int64_t> laneGameCounts();

  QString createVenue(const QString& organizationId, const VenueValues& v);
  void updateVenue(const QString& id, const VenueValues& v, bool clearPhoto);
  // Takes the venue's lanes along; its tournaments stay and lose their venue.
  void deleteVenue(const QString& id);
  QString addLane(const QString& venueId, const QString& organizationId, const QString& label, int64_t sortOrder,
                  const std::optional<QString>& notes = std::nullopt);
  void updateLane(const QString& laneId, const QString& label, const std::optional<QString>& notes);
  void setLaneActive(const QString& laneId, bool active);
  // Expects the ids in their new order, first lane first.
  void reorderLanes(const QStringList& laneIds);
  void deleteLane(const QString& laneId);

 private:
  // Opens no transaction of its own: call it inside the one that deletes the lanes, before they
  // go.
  void detachLanes(const QStringList& laneIds);
  db::AppDatabase& db_;
};

}  // namespace kx
