/*
 * Looks up an address with one HTTP search and hands the first hit's coordinates to a callback.
 * The configuration is settled first: loadRunSettings stores it for the process, current returns
 * it or the defaults, and a service keeps the copy it was built with. geocode then trims the
 * address, builds the request with requestUrl and userAgent, and passes the reply through
 * parseFirstHit.
 */
#include "core/geo/geocoding_service.h"

#include <QTimer>
#include <QUrlQuery>
#include <cmath>

#include "core/util/json.h"
#include "core/weather/http_get.h"

namespace kx {

namespace {

// The service sends coordinates as decimal texts; plain numbers are taken too.
std::optional<double> coordinate(const Json& hit, const char* key) {
  const auto it = hit.find(key);
  if (it == hit.end()) return std::nullopt;
  if (it->is_number()) return it->get<double>();
  if (!it->is_string()) return std::nullopt;
  bool ok = false;
  const double v = QString::fromStdString(it->get<std::string>()).trimmed().toDouble(&ok);
  // The text conversion accepts words such as "inf" and "nan", which are no coordinates.
  if (!ok || !std::isfinite(v)) return std::nullopt;
  return v;
}

// Shared by the whole process and without a lock; empty until loadRunSettings runs.
std::optional<GeocodingServiceConfig> g_runConfig;

}  // namespace

GeocodingServiceConfig GeocodingServiceConfig::resolve(const PreferenceStore* file,
                                                       const std::function<QString(const char*)>& environment) {
  GeocodingServiceConfig config;
  // The built-in address goes in as the fallback. Only the address can be configured; the
  // application id and timeout keep their defaults.
  config.baseUrl = serviceAddress("GEOCODING_URL", kGeocodingUrlKey, config.baseUrl, file, environment);
  return config;
}

void GeocodingServiceConfig::loadRunSettings(const PreferenceStore& file) {
  g_runConfig = resolve(&file, [](const char* v) { return qEnvironmentVariable(v); });
}

void GeocodingServiceConfig::clearRunSettings() { g_runConfig.reset(); }

GeocodingServiceConfig GeocodingServiceConfig::current() { return g_runConfig.value_or(GeocodingServiceConfig{}); }

QUrl GeocodingService::requestUrl(const QString& trimmedAddress) const {
  QUrl url = config_.baseUrl;
  url.setPath(QStringLiteral("/search"));
  QUrlQuery query;
  // QUrlQuery leaves "+" as it is, which servers read as a blank.
  QString q = trimmedAddress;
  // Percent signs must be replaced first, or the one in "%2B" would be escaped again. "50%+A"
  // becomes "50%25%2BA".
  q.replace(QLatin1Char('%'), QLatin1String("%25")).replace(QLatin1Char('+'), QLatin1String("%2B"));
  query.addQueryItem(QStringLiteral("q"), q);
  query.addQueryItem(QStringLiteral("format"), QStringLiteral("json"));
  query.addQueryItem(QStringLiteral("limit"), QStringLiteral("1"));
  url.setQuery(query);
  return url;
}

QByteArray GeocodingService::userAgent() const {
  return QByteArrayLiteral("Kugelix/1.0 (") + config_.applicationId.toUtf8() + ')';
}

std::optional<GeoPoint> GeocodingService::parseFirstHit(const QByteArray& body) {
  try {
    const Json root = Json::parse(body.toStdString());
    // An empty array is the reply for an address without a hit.
    if (!root.is_array() || root.empty() || !root.front().is_object()) return std::nullopt;
    const auto lat = coordinate(root.front(), "lat");
    const auto lon = coordinate(root.front(), "lon");
    if (!lat || !lon) return std::nullopt;
    return GeoPoint{*lat, *lon};
  } catch (...) {
    return std::nullopt;
  }
}

void GeocodingService::geocode(const QString& address, std::function<void(std::optional<GeoPoint>)> done) const {
  const QString trimmed = address.trimmed();
  if (trimmed.isEmpty()) {
    // Deferred so that the callback never runs inside geocode itself, just as with a real request.
    QTimer::singleShot(0, [done = std::move(done)] {
      if (done) done(std::nullopt);
    });
    return;
  }
  HttpGetOptions options;
  options.headTimeoutMs = config_.headTimeoutMs;
  options.headers.append({QByteArrayLiteral("user-agent"), userAgent()});
  // Captures the callback but not the service, so the service may be destroyed while the request
  // is under way.
  httpGetBody(requestUrl(trimmed), options, [done = std::move(done)](std::optional<QByteArray> body) {
    if (!done) return;
    done(body ? parseFirstHit(*body) : std::nullopt);
  });
}

}  // namespace kx
