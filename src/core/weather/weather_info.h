#pragma once
// The weather at a venue when a result was recorded, with the compact text
// form kept in the results' `weather` columns ("3|22").
#include <QString>
#include <optional>

namespace kx {

class WeatherInfo {
 public:
  WeatherInfo(int weatherCode, double temperature) : weatherCode_(weatherCode), temperature_(temperature) {}

  int weatherCode() const { return weatherCode_; }
  double temperature() const { return temperature_; }

  // Code, "|", temperature rounded half away from zero.
  QString encode() const;
  // None for an empty or malformed stored form.
  static std::optional<WeatherInfo> decode(const std::optional<QString>& stored);
  // Emoji for the code, a blank, the rounded temperature and "°C".
  QString label() const;
  static QString emojiFor(int weatherCode);

  bool operator==(const WeatherInfo&) const = default;

 private:
  int weatherCode_;
  double temperature_;
};

}  // namespace kx
