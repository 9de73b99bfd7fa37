#pragma once
// Venues, lanes, weather and geocoding. Venues belong to the current
// organisation, so they are empty while none is known.
#include <QHash>
#include <functional>

#include "core/geo/geocoding_service.h"
#include "core/providers/provider_container.h"
#include "core/repositories/venues_repository.h"
#include "core/weather/weather_attach.h"
#include "core/weather/weather_service.h"

namespace kx::providers {

class VenueProviders {
 public:
  explicit VenueProviders(ProviderContainer& c);

  KX_KEPT_PROVIDER(VenuesRepository, venuesRepository, VenuesRepository)
  KX_KEPT_PROVIDER(WeatherService, weatherService, WeatherService)
  KX_KEPT_PROVIDER(GeocodingService, geocodingService, GeocodingService)

  DerivedPtr<std::vector<db::Venue>> venuesStreamProvider() { return venuesStream_.get(); }
  std::shared_ptr<FutureValue<QHash<QString, int64_t>>> laneGameCountsProvider() { return laneGameCounts_.get(); }
  std::shared_ptr<FutureValue<VenueUsage>> venueUsageProvider(const QString& venueId) {
    return venueUsage_.get(venueId);
  }
  // A one-shot read is asked again on its next read.
  void invalidateVenueUsage(const QString& venueId) { venueUsage_.invalidate(venueId); }
  void invalidateLaneGameCounts() {
    laneGameCounts_ = Single<FutureValue<QHash<QString, int64_t>>>(laneGameCountsBuilder());
  }

  DerivedPtr<std::optional<QString>> mainVenueIdProvider() { return mainVenueId_.get(); }
  // Empty while venues are switched off.
  DerivedPtr<std::vector<db::VenueLane>> venueLanesProvider(const QString& venueId) { return venueLanes_.get(venueId); }
  DerivedPtr<QHash<QString, QString>> laneLabelsProvider() { return laneLabels_.get(); }
  // None while weather is switched off, for an unknown venue or one without both coordinates.
  DerivedPtr<std::optional<WeatherInfo>> venueWeatherProvider(const QString& venueId) {
    return venueWeather_.get(venueId);
  }
  std::shared_ptr<FutureValue<std::optional<WeatherInfo>>> weatherAtProvider(double lat, double lng) {
    return weatherAt_.get({lat, lng});
  }
  // After results were written without it: asks the venue's weather and hands
  // its encoded form to `attach` when it arrives, never while weather is
  // switched off, for a venue without coordinates or once this container is
  // gone. Until then the quit is told that weather is on its way. `settled`
  // hears when that is over: after the attach, or at once when none comes.
  void attachVenueWeather(const std::optional<QString>& venueId, std::function<void(const QString&)> attach,
                          std::function<void()> settled = {});
  // The same, writing it to `ids` of `rows`.
  void attachVenueWeather(const std::optional<QString>& venueId, WeatherRows rows, const QStringList& ids,
                          std::function<void()> settled = {});
  bool weatherWritableProvider() const { return true; }
  bool venuesWritableProvider() const { return true; }

 private:
  std::function<std::shared_ptr<FutureValue<QHash<QString, int64_t>>>()> laneGameCountsBuilder();
  void lookUpVenueWeather(const QString& venueId, std::function<void(std::optional<WeatherInfo>)> done);

  ProviderContainer& c_;
  Kept<VenuesRepository> venuesRepository_;
  Kept<WeatherService> weatherService_;
  Kept<GeocodingService> geocodingService_;

  Guarded<std::vector<db::Venue>> venuesStream_;
  Single<FutureValue<QHash<QString, int64_t>>> laneGameCounts_;
  Family<QString, FutureValue<VenueUsage>> venueUsage_;
  Single<Derived<std::optional<QString>>> mainVenueId_;
  Family<QString, Stream<std::vector<db::VenueLane>>> lanesOfVenue_;
  Family<QString, Derived<std::vector<db::VenueLane>>> venueLanes_;
  Family<QString, Stream<std::vector<db::VenueLane>>> allLanes_;
  Single<Derived<QHash<QString, QString>>> laneLabels_;
  Family<QString, FutureValue<std::optional<WeatherInfo>>> venueWeatherFetch_;
  Family<QString, Derived<std::optional<WeatherInfo>>> venueWeather_;
  Family<std::pair<double, double>, FutureValue<std::optional<WeatherInfo>>> weatherAt_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

VenueProviders& venueProviders(ProviderContainer& c);

}  // namespace kx::providers
