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

class PreferenceStore;

struct GeocodingServiceConfig {
  // Scheme and host of the search endpoint; the path is fixed.
  QUrl baseUrl = QUrl(QStringLiteral("https://nominatim.openstreetmap.org"));
  QString applicationId = QStringLiteral("de.kugelix.app");
  int headTimeoutMs = 10000;

  // The address of this run: GEOCODING_URL from the environment when set and
  // not blank, else the settings file's `geocoding.url`, else the default.
  static GeocodingServiceConfig resolve(const PreferenceStore* file,
                                        const std::function<QString(const char*)>& environment);
  // Read once by start-up; the services built afterwards use it.
  static void loadRunSettings(const PreferenceStore& file);
  static void clearRunSettings();
  static GeocodingServiceConfig current();
};

inline const QString kGeocodingUrlKey = QStringLiteral("geocoding.url");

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
