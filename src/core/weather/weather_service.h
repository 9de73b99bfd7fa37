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

struct WeatherServiceConfig {
  // Scheme and host of the forecast endpoint; the path is fixed.
  QUrl baseUrl = QUrl(QStringLiteral("https://api.open-meteo.com"));
  int headTimeoutMs = 10000;
};

class WeatherService {
 public:
  explicit WeatherService(WeatherServiceConfig config = {}) : config_(std::move(config)) {}

  // Asynchronous; `done` gets the current weather or none, once, from the
  // event loop. Calls may overlap.
  void fetchCurrent(double latitude, double longitude,
                    std::function<void(std::optional<WeatherInfo>)> done) const;

  QUrl requestUrl(double latitude, double longitude) const;
  // The weather of a forecast answer body, or none.
  static std::optional<WeatherInfo> parseCurrent(const QByteArray& body);

  const WeatherServiceConfig& config() const { return config_; }

 private:
  WeatherServiceConfig config_;
};

}  // namespace kx
