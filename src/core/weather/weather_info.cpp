/*
 * Turns a weather code and a temperature into the stored text and the label, and reads the stored
 * text back. Storing rounds to whole degrees: 21.6 is written as 22 and comes back as 22.0.
 */
#include "core/weather/weather_info.h"

#include <QStringList>
#include <cmath>

namespace kx {

namespace {

// 2.5 gives 3 and -2.5 gives -3. The integer result also keeps -0.4 from showing as "-0".
long long roundedTemperature(double t) { return std::llround(t); }

}  // namespace

QString WeatherInfo::encode() const {
  return QStringLiteral("%1|%2").arg(weatherCode_).arg(roundedTemperature(temperature_));
}

std::optional<WeatherInfo> WeatherInfo::decode(const std::optional<QString>& stored) {
  if (!stored || stored->trimmed().isEmpty()) return std::nullopt;
  const QStringList parts = stored->split(QLatin1Char('|'));
  // "3" and "3|22|1" are both malformed.
  if (parts.size() != 2) return std::nullopt;
  bool codeOk = false;
  bool tempOk = false;
  const int code = parts[0].toInt(&codeOk);
  const double temperature = parts[1].toDouble(&tempOk);
  // A non-finite temperature cannot be rounded for display or storage.
  if (!codeOk || !tempOk || !std::isfinite(temperature)) return std::nullopt;
  return WeatherInfo(code, temperature);
}

QString WeatherInfo::emojiFor(int c) {
  const char* e;
  // The order matters: the test for c < 95 takes what the ranges above it left over, such as 60 or
  // a negative code, and everything from 95 up gets the last emoji.
  if (c == 0) e = "\u2600\uFE0F";
  else if (c == 1 || c == 2) e = "\U0001F324\uFE0F";
  else if (c == 3) e = "\u2601\uFE0F";
  else if (c == 45 || c == 48) e = "\U0001F32B\uFE0F";
  else if (c >= 51 && c <= 57) e = "\U0001F326\uFE0F";
  else if ((c >= 61 && c <= 67) || (c >= 80 && c <= 82)) e = "\U0001F327\uFE0F";
  else if (c >= 71 && c <= 77) e = "\u2744\uFE0F";
  else if (c == 85 || c == 86) e = "\U0001F328\uFE0F";
  else if (c < 95) e = "\U0001F321\uFE0F";
  else e = "\u26C8\uFE0F";
  return QString::fromUtf8(e);
}

QString WeatherInfo::label() const {
  return emojiFor(weatherCode_) + QLatin1Char(' ') + QString::number(roundedTemperature(temperature_)) +
         QString::fromUtf8("\u00B0C");
}

}  // namespace kx
