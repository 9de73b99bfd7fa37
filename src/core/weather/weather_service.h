#pragma once
// Fetches the current weather at a point from the Open-Meteo forecast service.
// Never throws: every failure answers none, and the result is stored without
// weather.
#include <QString>
#include <QUrl>
#include <functional>
#include <optional>

#include "core/weather/weather_info.h"

namespace kx {

class PreferenceStore;

struct WeatherServiceConfig {
  // Scheme and host of the forecast endpoint; the path is fixed.
  QUrl baseUrl = QUrl(QStringLiteral("https://api.open-meteo.com"));
  int headTimeoutMs = 10000;

  // The address of this run: WEATHER_URL from the environment when set and
  // not blank, else the settings file's `weather.url`, else the default.
  static WeatherServiceConfig resolve(const PreferenceStore* file,
                                      const std::function<QString(const char*)>& environment);
  // Read once by start-up; the services built afterwards use it.
  static void loadRunSettings(const PreferenceStore& file);
  static void clearRunSettings();
  static WeatherServiceConfig current();
};

inline const QString kWeatherUrlKey = QStringLiteral("weather.url");

class WeatherService {
 public:
  explicit WeatherService(WeatherServiceConfig config = {}) : config_(std::move(config)) {}

  // Asynchronous; `done` gets the current weather or none, once, from the
  // event loop. Calls may overlap.
  void fetchCurrent(double latitude, double longitude, std::function<void(std::optional<WeatherInfo>)> done) const;

  QUrl requestUrl(double latitude, double longitude) const;
  // The weather of a forecast answer body, or none.
  static std::optional<WeatherInfo> parseCurrent(const QByteArray& body);

  const WeatherServiceConfig& config() const { return config_; }

 private:
  WeatherServiceConfig config_;
};

}  // namespace kx
