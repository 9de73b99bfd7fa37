/*
 * Asks the weather service for the current weather at a place. The address is settled once by
 * loadRunSettings and kept for the run; until then, or after clearRunSettings, current gives the
 * defaults. A fetch goes through requestUrl, httpGetBody and parseCurrent, and a failed request or
 * an unusable answer reaches the callback as no value.
 */
#include "core/weather/weather_service.h"

#include <QLocale>
#include <QUrlQuery>
#include <cmath>

#include "core/util/json.h"
#include "core/weather/http_get.h"

namespace kx {

namespace {

// Writes the fewest digits that read back to the same double, with a point whatever the locale:
// 52.52 stays "52.52".
QString shortestDecimal(double v) { return QString::number(v, 'g', QLocale::FloatingPointShortest); }

std::optional<WeatherServiceConfig> g_runConfig;

}  // namespace

WeatherServiceConfig WeatherServiceConfig::resolve(const PreferenceStore* file,
                                                   const std::function<QString(const char*)>& environment) {
  WeatherServiceConfig config;
  // The default address goes in as the fallback, so it stays when no source has a usable one.
  config.baseUrl = serviceAddress("WEATHER_URL", kWeatherUrlKey, config.baseUrl, file, environment);
  return config;
}

void WeatherServiceConfig::loadRunSettings(const PreferenceStore& file) {
  g_runConfig = resolve(&file, [](const char* v) { return qEnvironmentVariable(v); });
}

void WeatherServiceConfig::clearRunSettings() { g_runConfig.reset(); }

WeatherServiceConfig WeatherServiceConfig::current() { return g_runConfig.value_or(WeatherServiceConfig{}); }

QUrl WeatherService::requestUrl(double latitude, double longitude) const {
  QUrl url = config_.baseUrl;
  // Replaces the whole path, so a path in the configured address, such as "/api", is dropped; its
  // scheme, host and port remain.
  url.setPath(QStringLiteral("/v1/forecast"));
  QUrlQuery query;
  query.addQueryItem(QStringLiteral("latitude"), shortestDecimal(latitude));
  query.addQueryItem(QStringLiteral("longitude"), shortestDecimal(longitude));
  query.addQueryItem(QStringLiteral("current"), QStringLiteral("temperature_2m,weather_code"));
  url.setQuery(query);
  return url;
}

std::optional<WeatherInfo> WeatherService::parseCurrent(const QByteArray& body) {
  try {
    // nlohmann rejects invalid UTF-8, which keeps the decoding strict.
    const Json root = Json::parse(body.toStdString());
    if (!root.is_object()) return std::nullopt;
    const auto current = root.find("current");
    if (current == root.end() || !current->is_object()) return std::nullopt;
    const auto code = current->find("weather_code");
    const auto temp = current->find("temperature_2m");
    if (code == current->end() || temp == current->end()) return std::nullopt;
    if (!code->is_number() || !temp->is_number()) return std::nullopt;
    const double codeValue = code->get<double>();
    // Checked before the cast, because converting a double outside the range of int is undefined.
    // Within the bounds a fraction is cut off: 3.0 and 3.7 both give 3.
    if (!std::isfinite(codeValue) || codeValue > 1e9 || codeValue < -1e9) return std::nullopt;
    return WeatherInfo(static_cast<int>(codeValue), temp->get<double>());
  } catch (...) {
    return std::nullopt;
  }
}

void WeatherService::fetchCurrent(double latitude, double longitude,
                                  std::function<void(std::optional<WeatherInfo>)> done) const {
  HttpGetOptions options;
  options.headTimeoutMs = config_.headTimeoutMs;
  // The lambda captures the callback but not this, so the service object may be gone when the
  // answer comes.
  httpGetBody(requestUrl(latitude, longitude), options, [done = std::move(done)](std::optional<QByteArray> body) {
    if (!done) return;
    done(body ? parseCurrent(*body) : std::nullopt);
  });
}

}  // namespace kx
