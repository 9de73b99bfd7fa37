#pragma once
// Bakeries, butchers and supermarkets within walking distance of a venue,
// asked of an Overpass service once per position, with a judgement of their
// opening hours. Never fails towards the screens: every failure is an empty list.
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QUrl>
#include <functional>
#include <optional>
#include <vector>

namespace kx {

enum class BrotzeitKind { bakery, butcher, supermarket };
enum class BrotzeitOpenState { open, closed, unknown };

struct BrotzeitPlace {
  QString name;
  BrotzeitKind kind = BrotzeitKind::bakery;
  double lat = 0, lon = 0;
  int distanceMeters = 0;
  std::optional<QString> openingHours;
  // 75 m a minute, at least 1.
  int walkMinutes() const;
  BrotzeitOpenState openStateAt(const QDateTime& local) const;
};

// A subset of the "opening_hours" syntax, judged against the given day's own rules.
BrotzeitOpenState evaluateOpeningHours(const std::optional<QString>& text, const QDateTime& local);
BrotzeitOpenState evaluateOpeningHours(const std::optional<QString>& text, int dayIndex /*0 = Monday*/,
                                       int minuteOfDay);

struct BrotzeitServiceConfig {
  // Scheme and host of the Overpass service; the path "/api/interpreter" is fixed.
  QUrl baseUrl = QUrl(QStringLiteral("https://overpass-api.de"));
  // Qt reports no connect phase, so the 12 s to connect and the 25 s for the
  // response head share one limit.
  int headTimeoutMs = 37000;
};

class BrotzeitService {
 public:
  static constexpr int kRadiusMeters = 2000;
  static constexpr int kMaxPlaces = 30;

  explicit BrotzeitService(BrotzeitServiceConfig config = {}) : config_(std::move(config)) {}
  // `done` gets the places nearest first (at most 30, maybe none), once, from the event loop.
  void fetchNearby(double lat, double lon, std::function<void(std::vector<BrotzeitPlace>)> done) const;

  static QString query(double lat, double lon);
  // "data=" and the query, form encoded.
  static QByteArray requestBody(double lat, double lon);
  // The places of an answer body; none when the body fails to read.
  static std::optional<std::vector<BrotzeitPlace>> parse(const QByteArray& body, double lat, double lon);
  static double haversineMeters(double lat1, double lon1, double lat2, double lon2);
  QUrl requestUrl() const;

 private:
  BrotzeitServiceConfig config_;
};

}  // namespace kx
