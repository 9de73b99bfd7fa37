#pragma once
// Turns an address into coordinates with one Nominatim search request.
// Never throws: every failure answers none and the venue form says so.
#include <QByteArray>
#include <QString>
#include <QUrl>
#include <functional>
#include <optional>
#include <utility>

namespace kx {

struct GeocodingServiceConfig {
  // Scheme and host of the search endpoint; the path is fixed.
  QUrl baseUrl = QUrl(QStringLiteral("https://nominatim.openstreetmap.org"));
  QString applicationId = QStringLiteral("de.kugelix.app");
  int headTimeoutMs = 10000;
};

using GeoPoint = std::pair<double, double>;  // latitude, longitude

class GeocodingService {
 public:
  explicit GeocodingService(GeocodingServiceConfig config = {}) : config_(std::move(config)) {}

  // Asynchronous; `done` gets (latitude, longitude) or none, once, from the
  // event loop. An empty address sends no request.
  void geocode(const QString& address, std::function<void(std::optional<GeoPoint>)> done) const;

  QUrl requestUrl(const QString& trimmedAddress) const;
  QByteArray userAgent() const;
  static std::optional<GeoPoint> parseFirstHit(const QByteArray& body);

 private:
  GeocodingServiceConfig config_;
};

}  // namespace kx
