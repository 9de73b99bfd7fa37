/*
 * Supplies venues, lanes, venue weather and geocoding to the app, and adds weather to results that
 * are already written. The constructor hands out builder functions; those that need other values
 * reach them through this object and its container. Lanes and venue weather come in two layers: a
 * raw stream or request, and a derived value that consults the organisation's switch first.
 * attachVenueWeather stands beside these values: it checks the switch itself, then uses the same
 * lookUpVenueWeather as the weather request.
 */
#include "core/providers/venue_providers.h"

#include "core/providers/feature_providers.h"
#include "core/providers/masterdata_providers.h"
#include "core/providers/provider_helpers.h"
#include "core/diagnostics/error_log.h"
#include "core/util/pending_work.h"

namespace kx::providers {

VenueProviders& venueProviders(ProviderContainer& c) { return c.area<VenueProviders>(); }

VenueProviders::VenueProviders(ProviderContainer& c) : c_(c) {
  featureProviders(c_);  // built first (with master data), so they outlive these values
  venuesRepository_.setBuilder([this] { return std::make_shared<VenuesRepository>(c_.databaseProvider()); });
  weatherService_.setBuilder([] { return std::make_shared<WeatherService>(WeatherServiceConfig::current()); });
  geocodingService_.setBuilder([] { return std::make_shared<GeocodingService>(GeocodingServiceConfig::current()); });

  venuesStream_ = Guarded<std::vector<db::Venue>>(orgList<std::vector<db::Venue>>(
      c_, [this](const QString& org) { return venuesRepositoryProvider().watchVenues(org); }));
  // The builder is shared with invalidateLaneGameCounts, which replaces this whole holder, whereas
  // venue usage is dropped for one id at a time.
  laneGameCounts_ = Single<FutureValue<QHash<QString, int64_t>>>(laneGameCountsBuilder());
  venueUsage_.setBuilder([this](const QString& id) {
    return reading<VenueUsage>([this, id] { return venuesRepositoryProvider().venueUsage(id); });
  });

  mainVenueId_ = Single<Derived<std::optional<QString>>>([this] {
    // While the organisation is loading or failed, this reports "no main venue" as data, so
    // readers cannot tell that state from an organisation without one.
    return std::make_shared<Derived<std::optional<QString>>>([this](Scope& s) {
      const auto org = s.watch(c_.currentOrganizationProvider()).value().data.value_or(std::nullopt);
      return dataValue<std::optional<QString>>(org ? org->mainVenueId : std::nullopt);
    });
  });
  lanesOfVenue_.setBuilder([this](const QString& v) { return streamOf(venuesRepositoryProvider().watchLanes(v)); });
  // The switch is read before the raw stream, so lanes are not asked for while venues are off. A
  // switch without a value yet counts as off.
  venueLanes_.setBuilder([this](const QString& v) {
    return std::make_shared<Derived<std::vector<db::VenueLane>>>(
        [this, v](Scope& s) -> AsyncValue<std::vector<db::VenueLane>> {
          if (!s.watch(featureProviders(c_).venuesFeatureEnabledProvider()).value().valueOr(false))
            return dataValue(std::vector<db::VenueLane>{});
          return s.watch(lanesOfVenue_.get(v)).value();
        });
  });
  allLanes_.setBuilder([this](const QString& org) { return streamOf(venuesRepositoryProvider().watchAllLanes(org)); });
  // Keyed by lane id, so equal labels in different venues do not collide. With venues off or no
  // organisation known, the map is empty and no lane stream is watched.
  laneLabels_ = Single<Derived<QHash<QString, QString>>>([this] {
    return std::make_shared<Derived<QHash<QString, QString>>>([this](Scope& s) -> AsyncValue<QHash<QString, QString>> {
      if (!s.watch(featureProviders(c_).venuesFeatureEnabledProvider()).value().valueOr(false))
        return dataValue(QHash<QString, QString>{});
      const auto org = s.watch(&c_.currentOrganizationIdProvider()).value().data.value_or(std::nullopt);
      if (!org) return dataValue(QHash<QString, QString>{});
      return s.watch(allLanes_.get(*org)).value().map([](const std::vector<db::VenueLane>& lanes) {
        QHash<QString, QString> out;
        for (const auto& l : lanes) out.insert(l.id, l.label);
        return out;
      });
    });
  });
  venueWeatherFetch_.setBuilder([this](const QString& v) {
    return std::make_shared<FutureValue<std::optional<WeatherInfo>>>(
        [this, v](FutureValue<std::optional<WeatherInfo>>::Done done) {
          lookUpVenueWeather(v, [done](std::optional<WeatherInfo> w) { done(dataValue(std::move(w))); });
        });
  });
  venueWeather_.setBuilder([this](const QString& v) {
    return std::make_shared<Derived<std::optional<WeatherInfo>>>(
        [this, v](Scope& s) -> AsyncValue<std::optional<WeatherInfo>> {
          // Unlike the lanes, weather counts as on until the switch has a value, the same default
          // attachVenueWeather uses for an unknown organisation.
          if (!s.watch(featureProviders(c_).weatherFeatureEnabledProvider()).value().valueOr(true))
            return dataValue<std::optional<WeatherInfo>>(std::nullopt);
          return s.watch(venueWeatherFetch_.get(v)).value();
        });
  });
  // Keyed by the exact pair of numbers, so nearly equal coordinates are separate requests. The
  // weather switch is not consulted here.
  weatherAt_.setBuilder([this](const std::pair<double, double>& at) {
    return std::make_shared<FutureValue<std::optional<WeatherInfo>>>(
        [this, at](FutureValue<std::optional<WeatherInfo>>::Done done) {
          weatherServiceProvider().fetchCurrent(
              at.first, at.second, [done](std::optional<WeatherInfo> w) { done(dataValue(std::move(w))); });
        });
  });
}

void VenueProviders::attachVenueWeather(const std::optional<QString>& venueId,
                                        std::function<void(const QString&)> attach, std::function<void()> settled) {
  // Calling an empty std::function throws, and `settled` is optional, so every exit below goes
  // through this wrapper.
  const auto settle = [settled] {
    if (settled) settled();
  };
  if (!venueId || !attach) return settle();
  // Read once: a switch nobody watches would still be loading its organisation,
  // so that row is then read directly.
  std::optional<db::Organization> org;
  if (auto live = c_.currentOrganizationProvider(); live->value().hasData()) {
    org = *live->value().data;
  } else if (const auto id = c_.currentOrganizationIdProvider().value().data.value_or(std::nullopt)) {
    org = masterDataProviders(c_).organizationsRepositoryProvider().findById(*id);
  }
  if (!(org ? db::OrganizationSwitches::weather(*org) : true)) return settle();
  if (!weatherWritableProvider()) return settle();
  // Taken before the lookup, which may answer at once. The callback keeps its own copy, so the
  // hold outlasts this function while the request is under way.
  auto hold = PendingWork::instance().hold(PendingKind::weather);
  std::weak_ptr<bool> alive = alive_;
  lookUpVenueWeather(*venueId, [alive, hold, attach = std::move(attach), settle](std::optional<WeatherInfo> w) {
    // Must stay the first check: `attach` may use this object, as the overload below does. With
    // the container gone, neither `attach` nor `settled` is called.
    if (alive.expired()) return;
    if (!w) return settle();
    // A throwing `attach` is recorded and swallowed here, so `settle` below still runs.
    try {
      attach(w->encode());
    } catch (const std::exception& e) {
      // The result stands without its weather.
      ErrorLog::instance().record(QString::fromUtf8(e.what()), QStringLiteral("weather"));
    } catch (...) {
      ErrorLog::instance().record(QStringLiteral("weather not attached"), QStringLiteral("weather"));
    }
    settle();
  });
}

// Without ids there is nothing to write, so it settles without asking for weather. Rows and ids
// are copied into the callback because the answer can come after the caller has returned.
void VenueProviders::attachVenueWeather(const std::optional<QString>& venueId, WeatherRows rows, const QStringList& ids,
                                        std::function<void()> settled) {
  if (ids.isEmpty()) {
    if (settled) settled();
    return;
  }
  attachVenueWeather(
      venueId, [this, rows, ids](const QString& weather) { attachWeather(c_.databaseProvider(), rows, ids, weather); },
      std::move(settled));
}

// The venue is read at once, and a missing venue or coordinate answers through `done` before this
// returns. Callers must therefore have everything the callback needs ready beforehand.
void VenueProviders::lookUpVenueWeather(const QString& venueId, std::function<void(std::optional<WeatherInfo>)> done) {
  const auto venue = venuesRepositoryProvider().findById(venueId);
  if (!venue || !venue->latitude || !venue->longitude) return done(std::nullopt);
  weatherServiceProvider().fetchCurrent(double(*venue->latitude), double(*venue->longitude), std::move(done));
}

std::function<std::shared_ptr<FutureValue<QHash<QString, int64_t>>>()> VenueProviders::laneGameCountsBuilder() {
  return [this] {
    return reading<QHash<QString, int64_t>>([this] { return venuesRepositoryProvider().laneGameCounts(); });
  };
}

}  // namespace kx::providers
