/*
 * Stores venues and their lanes in the app database and works out how much they are used. Lists
 * come either as a single read or as a watch with the same filter and order. Writes fill a
 * companion with just the columns that change, stamp updatedAt from the clock and hand it to
 * insert or update, while new ids are made here as UUIDs. Both deletes run in a transaction that
 * first goes through detachLanes, so recorded games and matches outlive the lanes they were played
 * on.
 */
#include "core/repositories/venues_repository.h"

#include "core/util/errors.h"

#include "core/util/clock.h"
#include "core/util/uuid.h"

namespace kx {

using db::Venue;
using db::VenueLane;

namespace {
// The label settles ties: addLane takes its sort order from the caller unchecked, so two lanes can
// share a number.
const QString kLaneOrder = QStringLiteral("sort_order ASC, label ASC");
}

std::vector<Venue> VenuesRepository::venues(const QString& organizationId) {
  return db_.selectRows<Venue>(QStringLiteral("organization_id = ?"), {organizationId}, QStringLiteral("name ASC"));
}
std::shared_ptr<db::Watch<std::vector<Venue>>> VenuesRepository::watchVenues(const QString& organizationId) {
  return db_.watchRows<Venue>(QStringLiteral("organization_id = ?"), {organizationId}, QStringLiteral("name ASC"));
}
std::optional<Venue> VenuesRepository::findById(const QString& id) { return db_.byId<Venue>(id); }
std::vector<VenueLane> VenuesRepository::lanes(const QString& venueId) {
  return db_.selectRows<VenueLane>(QStringLiteral("venue_id = ?"), {venueId}, kLaneOrder);
}
std::shared_ptr<db::Watch<std::vector<VenueLane>>> VenuesRepository::watchLanes(const QString& venueId) {
  return db_.watchRows<VenueLane>(QStringLiteral("venue_id = ?"), {venueId}, kLaneOrder);
}
// Sorted by sort_order across the whole organisation, so lanes of different venues come
// interleaved; group them by venue before showing them per venue.
std::shared_ptr<db::Watch<std::vector<VenueLane>>> VenuesRepository::watchAllLanes(const QString& organizationId) {
  return db_.watchRows<VenueLane>(QStringLiteral("organization_id = ?"), {organizationId}, kLaneOrder);
}

// Two counts and the newest start date, each from its own query. Planned tournaments count too, so
// lastUsedAt can lie in the future.
VenueUsage VenuesRepository::venueUsage(const QString& venueId) {
  VenueUsage u;
  u.tournamentCount = db::toInt(
      db_.select(QStringLiteral("SELECT COUNT(*) AS c FROM tournaments WHERE venue_id = ?1"), {venueId}).scalar());
  u.laneCount = db::toInt(
      db_.select(QStringLiteral("SELECT COUNT(*) AS c FROM venue_lanes WHERE venue_id = ?1"), {venueId}).scalar());
  const auto last = db_.select(
      QStringLiteral("SELECT start_date FROM tournaments WHERE venue_id = ? ORDER BY start_date DESC LIMIT 1"),
      {venueId});
  if (last.size() > 0) {
    const QString text = db::toText(last[0].value(0));
    // With no tournament, or an empty start date, lastUsedAt stays unset.
    if (!text.isEmpty()) u.lastUsedAt = Timestamp::tryFromStorageText(text);
  }
  return u;
}

// Adds up two sources per lane: rows in games, and tournament matches that already have a winner.
// A lane with 12 games and 3 decided matches gives 15; one with neither has no key at all. Lanes
// of every organisation are counted together.
QHash<QString, int64_t> VenuesRepository::laneGameCounts() {
  QHash<QString, int64_t> out;
  for (const char* sql : {"SELECT lane_id AS id, COUNT(*) AS c FROM games WHERE lane_id IS NOT NULL GROUP BY lane_id",
                          "SELECT lane_id AS id, COUNT(*) AS c FROM tournament_matches WHERE lane_id IS NOT NULL AND "
                          "winner_id IS NOT NULL GROUP BY lane_id"}) {
    const auto r = db_.select(QString::fromLatin1(sql));
    // A lane seen for the first time starts at 0 through operator[], so the second query adds to
    // the first one's count instead of replacing it.
    for (size_t i = 0; i < r.size(); ++i) out[db::toText(r[i].value(0))] += db::toInt(r[i].value(1));
  }
  return out;
}

QString VenuesRepository::createVenue(const QString& organizationId, const VenueValues& v) {
  // Refused before the write: a venue belongs to a club, and the database's
  // foreign key would only answer in its own technical words.
  if (organizationId.trimmed().isEmpty()) throw StateError(QStringLiteral("no_organization"));
  // Read once, so a fresh row has the same creation and update time.
  const Timestamp now = Clock::instance().nowUtc();
  db::VenuesCompanion c;
  c.id = uuidV4();
  c.organizationId = organizationId;
  c.name = v.name;
  c.clubName = v.clubName;
  c.address = v.address;
  c.latitude = v.latitude;
  c.longitude = v.longitude;
  c.photoData = v.photoData;
  c.comment = v.comment;
  c.createdAt = now;
  c.updatedAt = now;
  db_.insert(c);
  return c.id.value;
}

// Overwrites every editable column except the photo, so an unset optional in `v` clears the stored
// value. Callers must pass the complete set, not only what changed.
void VenuesRepository::updateVenue(const QString& id, const VenueValues& v, bool clearPhoto) {
  db::VenuesCompanion c;
  c.name = v.name;
  c.clubName = v.clubName;
  c.address = v.address;
  c.latitude = v.latitude;
  c.longitude = v.longitude;
  c.comment = v.comment;
  // Three cases: clearPhoto writes null, even if `v` brings a photo; otherwise a given photo
  // replaces the old one; otherwise the column stays out of the update and the stored photo
  // remains.
  if (clearPhoto) c.photoData = std::optional<QString>();
  else if (v.photoData) c.photoData = v.photoData;
  c.updatedAt = Clock::instance().nowUtc();
  db_.update(c, QStringLiteral("id = ?"), {id});
}

void VenuesRepository::detachLanes(const QStringList& laneIds) {
  // A venue without lanes ends here, since the list in IN would have no placeholders.
  if (laneIds.isEmpty()) return;
  QStringList marks;
  db::SqlArgs args;
  for (const auto& id : laneIds) {
    marks << QStringLiteral("?");
    args.push_back(id);
  }
  // One placeholder per id: two lanes give " WHERE lane_id IN (?,?)". Both updates share this text
  // and the same arguments.
  const QString in = QStringLiteral(" WHERE lane_id IN (") + marks.join(QLatin1Char(',')) + QLatin1Char(')');
  db_.execute(QStringLiteral("UPDATE games SET lane_id = NULL") + in, args);
  db_.execute(QStringLiteral("UPDATE tournament_matches SET lane_id = NULL") + in, args);
}

void VenuesRepository::deleteLane(const QString& laneId) {
  db_.transaction([&] {
    // References go before the lane itself, and the transaction keeps a failure in between from
    // leaving half of the work done.
    detachLanes({laneId});
    db_.deleteWhere<VenueLane>(QStringLiteral("id = ?"), {laneId});
  });
}

void VenuesRepository::deleteVenue(const QString& id) {
  db_.transaction([&] {
    QStringList laneIds;
    // The lane ids must be collected before the lanes are deleted, as they are the only way to
    // find the games and matches to detach.
    for (const auto& l : lanes(id)) laneIds << l.id;
    detachLanes(laneIds);
    db_.deleteWhere<VenueLane>(QStringLiteral("venue_id = ?"), {id});
    // Tournaments survive without a venue. The venue row goes last, when no lane or tournament
    // points to it any more.
    db_.execute(QStringLiteral("UPDATE tournaments SET venue_id = NULL WHERE venue_id = ?"), {id});
    db_.deleteWhere<Venue>(QStringLiteral("id = ?"), {id});
  });
}

// A new lane starts out active. The organisation is stored as given and watchAllLanes filters by
// it, so it has to be the venue's own.
QString VenuesRepository::addLane(const QString& venueId, const QString& organizationId, const QString& label,
                                  int64_t sortOrder, const std::optional<QString>& notes) {
  const Timestamp now = Clock::instance().nowUtc();
  db::VenueLanesCompanion c;
  c.id = uuidV4();
  c.organizationId = organizationId;
  c.venueId = venueId;
  c.label = label;
  c.notes = notes;
  c.sortOrder = sortOrder;
  c.active = std::optional<bool>(true);
  c.createdAt = now;
  c.updatedAt = now;
  db_.insert(c);
  return c.id.value;
}

// Passing no notes clears the stored ones; position and active state are left alone.
void VenuesRepository::updateLane(const QString& laneId, const QString& label, const std::optional<QString>& notes) {
  db::VenueLanesCompanion c;
  c.label = label;
  c.notes = notes;
  c.updatedAt = Clock::instance().nowUtc();
  db_.update(c, QStringLiteral("id = ?"), {laneId});
}

void VenuesRepository::setLaneActive(const QString& laneId, bool active) {
  db::VenueLanesCompanion c;
  c.active = std::optional<bool>(active);
  c.updatedAt = Clock::instance().nowUtc();
  db_.update(c, QStringLiteral("id = ?"), {laneId});
}

// Numbers the lanes by their place in the list: {b, a, c} gives b 0, a 1 and c 2. Lanes left out
// keep their old number and may then tie with a listed one, so pass all lanes of the venue.
void VenuesRepository::reorderLanes(const QStringList& laneIds) {
  db_.transaction([&] {
    const Timestamp now = Clock::instance().nowUtc();
    for (int i = 0; i < laneIds.size(); ++i) {
      db::VenueLanesCompanion c;
      c.sortOrder = int64_t(i);
      c.updatedAt = now;
      db_.update(c, QStringLiteral("id = ?"), {laneIds[i]});
    }
  });
}

}  // namespace kx
