/*
 * Builds an Overpass query around a position, posts it form encoded and turns the JSON answer into
 * a short list of shops sorted by distance. Control runs from fetchNearby through requestBody and
 * query to the HTTP callback, where parse checks the answer, measures each place with
 * haversineMeters and trims the list. Opening hours travel along as raw text and are judged when
 * openStateAt is asked, so a place can change from open to closed without a new request. The
 * service's only state is its configuration, which no method here changes.
 */
#include "core/brotzeit/brotzeit_service.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <algorithm>
#include <charconv>
#include <cmath>

#include "core/util/json.h"
#include "core/weather/http_get.h"

namespace kx {

namespace {

const char* const kDays[7] = {"Mo", "Tu", "We", "Th", "Fr", "Sa", "Su"};

int dayIndexOf(const QString& code) {
  for (int i = 0; i < 7; ++i)
    if (code == QLatin1String(kDays[i])) return i;
  return -1;
}

// Shortest round-trip form, a whole number with ".0".
QString coordinate(double v) {
  // 64 bytes hold any double in its shortest form. to_chars ignores the locale, so the query gets
  // a point and not a decimal comma.
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  QString s = QString::fromLatin1(buf, int(r.ptr - buf));
  // 48 becomes "48.0"; 11.5 and forms with an exponent stay as they are.
  if (!s.contains(QLatin1Char('.')) && !s.contains(QLatin1Char('e')) && !s.contains(QLatin1String("inf")) &&
      !s.contains(QLatin1String("nan")))
    s += QStringLiteral(".0");
  return s;
}

enum class DayTest { contains, notContains, undecidable };

// Items are read left to right and the first one covering today ends the search; an unreadable
// item met before that makes the selector undecidable.
DayTest daySelectorContains(const QString& selector, int today) {
  for (const QString& raw : selector.split(QLatin1Char(','))) {
    const QString item = raw.trimmed();
    if (item.contains(QLatin1Char('-'))) {
      const QStringList parts = item.split(QLatin1Char('-'));
      if (parts.size() != 2) return DayTest::undecidable;
      const int s = dayIndexOf(parts[0]), e = dayIndexOf(parts[1]);
      if (s < 0 || e < 0) return DayTest::undecidable;
      // A span whose end lies before its start wraps over Sunday: "Sa-Mo" gives s = 5 and e = 0,
      // so Sunday (6) matches and Wednesday (2) does not.
      if (s <= e ? (today >= s && today <= e) : (today >= s || today <= e)) return DayTest::contains;
    } else {
      const int d = dayIndexOf(item);
      if (d < 0) return DayTest::undecidable;
      if (d == today) return DayTest::contains;
    }
  }
  return DayTest::notContains;
}

// Separates a wrong type from a missing member: textTag and number return nullopt for a missing
// one but throw this for a wrong type, JSON null included, and parse then gives up the whole
// answer.
struct JsonFailure {};

std::optional<QString> textTag(const Json& tags, const char* key) {
  const auto it = tags.find(key);
  if (it == tags.end()) return std::nullopt;
  if (!it->is_string()) throw JsonFailure{};
  return QString::fromStdString(it->get<std::string>());
}

std::optional<double> number(const Json& o, const char* key) {
  const auto it = o.find(key);
  if (it == o.end()) return std::nullopt;
  if (!it->is_number()) throw JsonFailure{};
  return it->get<double>();
}

}  // namespace

// 1000 m gives 13.33, so 13 minutes; 20 m would round to 0 and is raised to 1.
int BrotzeitPlace::walkMinutes() const { return std::max(1, int(std::lround(distanceMeters / 75.0))); }

BrotzeitOpenState BrotzeitPlace::openStateAt(const QDateTime& local) const {
  return evaluateOpeningHours(openingHours, local);
}

// Qt counts Monday as 1, hence the minus 1. Seconds are dropped, so 12:59:59 is minute 779, still
// inside a span ending at 13:00 (780).
BrotzeitOpenState evaluateOpeningHours(const std::optional<QString>& text, const QDateTime& local) {
  return evaluateOpeningHours(text, local.date().dayOfWeek() - 1, local.time().hour() * 60 + local.time().minute());
}

// Rules are tried in order and the first span containing now returns open. With "Mo-Fr
// 08:00-12:00,13:00-18:00", Tuesday 12:30 (750) fits neither 480-720 nor 780-1080 and gives
// closed; on Sunday no rule applies, which gives unknown.
BrotzeitOpenState evaluateOpeningHours(const std::optional<QString>& text, int today, int now) {
  const QString t = text.value_or(QString()).trimmed();
  if (t.isEmpty()) return BrotzeitOpenState::unknown;
  if (t == QLatin1String("24/7")) return BrotzeitOpenState::open;
  static const QRegularExpression withDays(QStringLiteral(
      "^((?:Mo|Tu|We|Th|Fr|Sa|Su)(?:-(?:Mo|Tu|We|Th|Fr|Sa|Su))?(?:,(?:Mo|Tu|We|Th|Fr|Sa|Su)(?:-(?:Mo|Tu|We|Th|Fr|Sa|Su))?)*)\\s+(.*)$"));
  static const QRegularExpression digitStart(QStringLiteral("^\\d"));
  static const QRegularExpression range(QStringLiteral("^(\\d{1,2}):(\\d{2})-(\\d{1,2}):(\\d{2})$"));
  // Set once a rule for today was read without finding now inside it; if it stays false, the text
  // said nothing about today.
  bool closedFlag = false;
  for (const QString& raw : t.split(QLatin1Char(';'))) {
    const QString rule = raw.trimmed();
    if (rule.isEmpty()) continue;
    QString selector, times;
    if (const auto m = withDays.match(rule); m.hasMatch()) {
      selector = m.captured(1);
      times = m.captured(2).trimmed();
    } else if (digitStart.match(rule).hasMatch() || rule == QLatin1String("off") || rule == QLatin1String("closed")) {
      selector = QStringLiteral("Mo-Su");
      times = rule;
    } else {
      // A rule with another beginning, such as "PH off", is passed over and leaves the verdict to
      // the remaining rules.
      continue;
    }
    const DayTest day = daySelectorContains(selector, today);
    if (day == DayTest::undecidable) return BrotzeitOpenState::unknown;
    if (day == DayTest::notContains) continue;
    const QString lower = times.toLower();
    if (lower == QLatin1String("off") || lower == QLatin1String("closed")) {
      closedFlag = true;
      continue;
    }
    for (const QString& piece : times.split(QLatin1Char(','))) {
      const auto m = range.match(piece.trimmed());
      // A piece in another form, such as "08:00+", ends in unknown, because its hours cannot be
      // ruled out.
      if (!m.hasMatch()) return BrotzeitOpenState::unknown;
      const int start = m.captured(1).toInt() * 60 + m.captured(2).toInt();
      const int end = m.captured(3).toInt() * 60 + m.captured(4).toInt();
      // The end is exclusive. If it is not after the start, the span runs over midnight:
      // 22:00-02:00 is 1320 and 120, so minute 60 counts as open. Equal times cover the whole day.
      const bool in = start < end ? (now >= start && now < end) : (now >= start || now < end);
      if (in) return BrotzeitOpenState::open;
    }
    closedFlag = true;
  }
  return closedFlag ? BrotzeitOpenState::closed : BrotzeitOpenState::unknown;
}

QString BrotzeitService::query(double lat, double lon) {
  const QString around = QStringLiteral("(around:%1,%2,%3);").arg(kRadiusMeters).arg(coordinate(lat), coordinate(lon));
  // nwr asks for nodes, ways and relations; "out center" gives the latter two a centre point,
  // which parse needs to place them.
  return QStringLiteral("[out:json][timeout:20];(nwr[\"shop\"=\"bakery\"]") + around +
         QStringLiteral("nwr[\"shop\"=\"butcher\"]") + around + QStringLiteral("nwr[\"shop\"=\"supermarket\"]") +
         around + QStringLiteral(");out center tags;");
}

QByteArray BrotzeitService::requestBody(double lat, double lon) {
  QByteArray out = "data=";
  static const char hex[] = "0123456789ABCDEF";
  for (const char ch : query(lat, lon).toUtf8()) {
    // char may be signed; without the cast a UTF-8 byte above 127 could yield a negative index
    // into hex. "[" (0x5B) becomes "%5B".
    const auto c = static_cast<unsigned char>(ch);
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
        c == '_' || c == '~') {
      out += char(c);
    } else if (c == ' ') {
      out += '+';
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

double BrotzeitService::haversineMeters(double lat1, double lon1, double lat2, double lon2) {
  const double k = M_PI / 180;
  const double dLat = (lat2 - lat1) * k, dLon = (lon2 - lon1) * k;
  const double h =
      std::pow(std::sin(dLat / 2), 2) + std::cos(lat1 * k) * std::cos(lat2 * k) * std::pow(std::sin(dLon / 2), 2);
  // The factor is twice an Earth radius of 6,371 km, so the result is in metres.
  return 12'742'000.0 * std::atan2(std::sqrt(h), std::sqrt(1 - h));
}

std::optional<std::vector<BrotzeitPlace>> BrotzeitService::parse(const QByteArray& body, double lat, double lon) {
  // Stateless makes a sequence cut off at the end of the body an error. Decoding happens in the
  // conversion to QString, so hasError has to be asked after it.
  auto decoder = QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  const QString text = decoder(body);
  if (decoder.hasError()) return std::nullopt;
  // With exceptions turned off, broken JSON yields a discarded value, which the object test then
  // rejects.
  const Json j = Json::parse(text.toStdString(), nullptr, false);
  if (!j.is_object()) return std::nullopt;
  const auto els = j.find("elements");
  if (els == j.end() || !els->is_array()) return std::nullopt;
  std::vector<BrotzeitPlace> out;
  try {
    for (const Json& e : *els) {
      if (!e.is_object()) continue;
      const auto tags = e.find("tags");
      if (tags == e.end() || !tags->is_object()) continue;
      const auto name = textTag(*tags, "name");
      if (!name || name->trimmed().isEmpty()) continue;
      const auto shop = textTag(*tags, "shop");
      if (!shop) continue;
      BrotzeitPlace p;
      if (*shop == QLatin1String("bakery")) p.kind = BrotzeitKind::bakery;
      else if (*shop == QLatin1String("butcher")) p.kind = BrotzeitKind::butcher;
      else if (*shop == QLatin1String("supermarket")) p.kind = BrotzeitKind::supermarket;
      else continue;
      auto la = number(e, "lat"), lo = number(e, "lon");
      // Ways and relations carry no position of their own. Both values are replaced together, so a
      // pair never mixes the element's own point with its centre.
      if (!la || !lo) {
        const auto centre = e.find("center");
        if (centre != e.end() && centre->is_object()) {
          la = number(*centre, "lat");
          lo = number(*centre, "lon");
        }
      }
      if (!la || !lo) continue;
      p.name = name->trimmed();
      p.lat = *la;
      p.lon = *lo;
      const double d = haversineMeters(lat, lon, *la, *lo);
      p.distanceMeters = int(d < 0 ? -std::floor(-d + 0.5) : std::floor(d + 0.5));
      if (const auto oh = textTag(*tags, "opening_hours")) p.openingHours = oh->trimmed();
      out.push_back(std::move(p));
    }
  } catch (const JsonFailure&) {
    return std::nullopt;
  } catch (const std::exception&) {
    return std::nullopt;
  }
  // Sorting must precede the cut, or nearer places could be dropped. Equal distances keep the
  // order of the answer.
  std::stable_sort(out.begin(), out.end(),
                   [](const auto& a, const auto& b) { return a.distanceMeters < b.distanceMeters; });
  if (out.size() > size_t(kMaxPlaces)) out.resize(size_t(kMaxPlaces));
  return out;
}

QUrl BrotzeitService::requestUrl() const {
  QUrl u = config_.baseUrl;
  u.setPath(QStringLiteral("/api/interpreter"));
  return u;
}

void BrotzeitService::fetchNearby(double lat, double lon, std::function<void(std::vector<BrotzeitPlace>)> done) const {
  HttpGetOptions o;
  o.headTimeoutMs = config_.headTimeoutMs;
  o.headers = {{"content-type", "application/x-www-form-urlencoded"}, {"user-agent", "Kugelix/1.0"}};
  // The callback captures the position and done but not the service, which works because parse is
  // static; the service need not outlive the request for its sake.
  httpPostBody(requestUrl(), o, requestBody(lat, lon),
               [done = std::move(done), lat, lon](std::optional<QByteArray> body) {
                 std::vector<BrotzeitPlace> places;
                 if (body)
                   if (auto parsed = parse(*body, lat, lon)) places = std::move(*parsed);
                 done(std::move(places));
               });
}

}  // namespace kx
