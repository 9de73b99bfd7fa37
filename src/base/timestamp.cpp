#include "base/timestamp.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QTimeZone>
#include <cstdio>
#include <limits>

#include "base/errors.h"

namespace kx {
namespace {

constexpr int64_t kMicrosPerSecond = 1000000;
constexpr int64_t kMicrosPerDay = 86400 * kMicrosPerSecond;

int64_t floorDiv(int64_t a, int64_t b) {
  int64_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

// Days since 1970-01-01 in the proleptic Gregorian calendar.
int64_t daysFromCivil(int64_t y, int m, int d) {
  y -= m <= 2;
  const int64_t era = floorDiv(y, 400);
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

void civilFromDays(int64_t z, int64_t& y, int& m, int& d) {
  z += 719468;
  const int64_t era = floorDiv(z, 146097);
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  y = yoe + era * 400;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  d = int(doy - (153 * mp + 2) / 5 + 1);
  m = int(mp < 10 ? mp + 3 : mp - 9);
  y += (m <= 2);
}

std::function<int(int64_t)>& offsetProvider() {
  static std::function<int(int64_t)> provider;
  return provider;
}

QString pad(int64_t v, int width) { return QString::number(v).rightJustified(width, QLatin1Char('0')); }

QString fourDigits(int64_t n) {
  const int64_t a = n < 0 ? -n : n;
  const QString sign = n < 0 ? QStringLiteral("-") : QString();
  if (a >= 1000) return QString::number(n);
  return sign + pad(a, 4);
}

QString sixDigits(int64_t n) {
  const int64_t a = n < 0 ? -n : n;
  const QString sign = n < 0 ? QStringLiteral("-") : QStringLiteral("+");
  if (a >= 100000) return sign + QString::number(a);
  return sign + pad(a, 6);
}

QString timePart(const Timestamp::Fields& f) {
  QString s = pad(f.hour, 2) + QLatin1Char(':') + pad(f.minute, 2) + QLatin1Char(':') + pad(f.second, 2) +
              QLatin1Char('.') + pad(f.millisecond, 3);
  if (f.microsecond != 0) s += pad(f.microsecond, 3);
  return s;
}

}  // namespace

int Timestamp::localOffsetAt(int64_t utcMicros) {
  if (offsetProvider()) return offsetProvider()(utcMicros);
  // Building the system zone reads the zone files; once per process is enough.
  static const QTimeZone zone = QTimeZone::systemTimeZone();
  // An offset holds from one transition to the next; asking the zone for every
  // stored time was most of the cost of reading a table.
  thread_local int64_t validFrom = 1, validTo = 0;  // empty
  thread_local int offset = 0;
  if (utcMicros >= validFrom && utcMicros < validTo) return offset;
  const QDateTime at = QDateTime::fromMSecsSinceEpoch(floorDiv(utcMicros, 1000), QTimeZone::utc());
  offset = zone.offsetFromUtc(at);
  validFrom = std::numeric_limits<int64_t>::min();
  validTo = std::numeric_limits<int64_t>::max();
  if (zone.hasTransitions()) {
    const auto before = zone.previousTransition(at.addMSecs(1));
    const auto after = zone.nextTransition(at);
    if (before.atUtc.isValid()) validFrom = before.atUtc.toMSecsSinceEpoch() * 1000;
    if (after.atUtc.isValid()) validTo = after.atUtc.toMSecsSinceEpoch() * 1000;
  }
  if (utcMicros < validFrom || utcMicros >= validTo) validFrom = 1, validTo = 0;  // not cached
  return offset;
}

void Timestamp::setLocalOffsetProvider(std::function<int(int64_t)> provider) { offsetProvider() = std::move(provider); }

Timestamp Timestamp::utc(int64_t us) {
  Timestamp t;
  t.micros_ = us;
  t.utc_ = true;
  return t;
}

Timestamp Timestamp::local(int64_t us) { return withOffset(us, localOffsetAt(us)); }

Timestamp Timestamp::withOffset(int64_t us, int offsetSeconds) {
  Timestamp t;
  t.micros_ = us;
  t.utc_ = false;
  t.offset_ = offsetSeconds;
  return t;
}

int64_t Timestamp::millis() const { return floorDiv(micros_, 1000); }
int64_t Timestamp::toJsonMillis() const { return millis(); }

Timestamp::Fields Timestamp::fields() const {
  const int64_t shifted = micros_ + int64_t(offsetSeconds()) * kMicrosPerSecond;
  const int64_t days = floorDiv(shifted, kMicrosPerDay);
  int64_t inDay = shifted - days * kMicrosPerDay;
  Fields f{};
  civilFromDays(days, f.year, f.month, f.day);
  f.hour = int(inDay / (3600 * kMicrosPerSecond));
  inDay %= 3600 * kMicrosPerSecond;
  f.minute = int(inDay / (60 * kMicrosPerSecond));
  inDay %= 60 * kMicrosPerSecond;
  f.second = int(inDay / kMicrosPerSecond);
  inDay %= kMicrosPerSecond;
  f.millisecond = int(inDay / 1000);
  f.microsecond = int(inDay % 1000);
  return f;
}

Timestamp Timestamp::fromFields(const Fields& f, bool isUtc) {
  const int64_t wall = (daysFromCivil(f.year, f.month, f.day)) * kMicrosPerDay +
                       ((int64_t(f.hour) * 60 + f.minute) * 60 + f.second) * kMicrosPerSecond +
                       int64_t(f.millisecond) * 1000 + f.microsecond;
  if (isUtc) return utc(wall);
  // Find the instant whose local wall time is `wall`: two passes settle DST edges.
  int64_t guess = wall - int64_t(localOffsetAt(wall)) * kMicrosPerSecond;
  guess = wall - int64_t(localOffsetAt(guess)) * kMicrosPerSecond;
  return local(guess);
}

Timestamp Timestamp::fromQDateTime(const QDateTime& dt) {
  const int64_t us = dt.toMSecsSinceEpoch() * 1000;
  return dt.timeSpec() == Qt::UTC ? utc(us) : local(us);
}

QDateTime Timestamp::toQDateTime() const {
  return utc_ ? QDateTime::fromMSecsSinceEpoch(millis(), QTimeZone::utc())
              : QDateTime::fromMSecsSinceEpoch(millis()).toLocalTime();
}

QString Timestamp::toIso8601() const {
  const Fields f = fields();
  if (f.year >= 0 && f.year <= 9999) {
    // The common case, without string concatenation: it runs for every stored timestamp.
    char buf[40];
    int n = std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03d", int(f.year), f.month, f.day, f.hour,
                          f.minute, f.second, f.millisecond);
    if (f.microsecond != 0) n += std::snprintf(buf + n, sizeof buf - size_t(n), "%03d", f.microsecond);
    if (utc_) buf[n++] = 'Z';
    return QString::fromLatin1(buf, n);
  }
  const QString y = (f.year >= -9999 && f.year <= 9999) ? fourDigits(f.year) : sixDigits(f.year);
  QString s =
      y + QLatin1Char('-') + pad(f.month, 2) + QLatin1Char('-') + pad(f.day, 2) + QLatin1Char('T') + timePart(f);
  if (utc_) s += QLatin1Char('Z');
  return s;
}

QString Timestamp::toStorageText() const {
  // The rows of one write mostly carry one instant (created and updated, a
  // batch's "now"): the last text is given again instead of formatted anew.
  thread_local struct {
    bool set = false;
    int64_t micros = 0;
    bool utc = false;
    int offset = 0;
    QString text;
  } last;
  if (last.set && last.micros == micros_ && last.utc == utc_ && last.offset == offset_) return last.text;
  QString text;
  if (utc_) {
    text = toIso8601();
  } else {
    if (offset_ % 60 != 0) {
      throw ArgumentError(QStringLiteral("offset must be a whole number of minutes: %1 s").arg(offset_),
                          QStringLiteral("offset"));
    }
    const int a = offset_ < 0 ? -offset_ : offset_;
    char suffix[16];
    const int n =
        std::snprintf(suffix, sizeof suffix, " %c%02d:%02d", offset_ < 0 ? '-' : '+', a / 3600, (a / 60) % 60);
    text = toIso8601() + QLatin1String(suffix, n);
  }
  last.set = true;
  last.micros = micros_;
  last.utc = utc_;
  last.offset = offset_;
  last.text = text;
  return text;
}

QString Timestamp::toString() const {
  const Fields f = fields();
  QString s = fourDigits(f.year) + QLatin1Char('-') + pad(f.month, 2) + QLatin1Char('-') + pad(f.day, 2) +
              QLatin1Char(' ') + timePart(f);
  if (utc_) s += QLatin1Char('Z');
  return s;
}

std::optional<Timestamp> Timestamp::parseIso(QStringView text) {
  static const QRegularExpression re(QStringLiteral(
      R"(^([+-]?\d{4,6})-?(\d\d)-?(\d\d)(?:[ Tt](\d\d)(?::?(\d\d)(?::?(\d\d)(?:[.,](\d+))?)?)?( ?[zZ]| ?([-+])(\d\d)(?::?(\d\d))?)?)?$)"));
  const auto m = re.match(text.toString());
  if (!m.hasMatch()) return std::nullopt;
  Fields f{};
  bool ok = true;
  f.year = m.capturedView(1).toLongLong(&ok);
  if (!ok) return std::nullopt;
  f.month = m.capturedView(2).toInt();
  f.day = m.capturedView(3).toInt();
  f.hour = m.capturedView(4).isEmpty() ? 0 : m.capturedView(4).toInt();
  f.minute = m.capturedView(5).isEmpty() ? 0 : m.capturedView(5).toInt();
  f.second = m.capturedView(6).isEmpty() ? 0 : m.capturedView(6).toInt();
  if (f.month < 1 || f.month > 12 || f.day < 1 || f.day > 31 || f.hour > 24 || f.minute > 59 || f.second > 59) {
    return std::nullopt;
  }
  const QStringView frac = m.capturedView(7);
  if (!frac.isEmpty()) {
    QString digits = frac.left(6).toString().leftJustified(6, QLatin1Char('0'));
    const int us = digits.toInt();
    f.millisecond = us / 1000;
    f.microsecond = us % 1000;
  }
  const QStringView zone = m.capturedView(8);
  if (zone.isEmpty()) return fromFields(f, false);
  const Timestamp asUtc = fromFields(f, true);
  if (!m.capturedView(9).isEmpty()) {
    const int sign = m.capturedView(9) == u"-" ? -1 : 1;
    const int hh = m.capturedView(10).toInt();
    const int mm = m.capturedView(11).isEmpty() ? 0 : m.capturedView(11).toInt();
    return utc(asUtc.micros_ - sign * (int64_t(hh) * 3600 + mm * 60) * kMicrosPerSecond);
  }
  return asUtc;
}

namespace {
// "YYYY-MM-DDTHH:MM:SS.mmm[uuu]" (23 or 26 characters) as a UTC instant.
std::optional<Timestamp> parseWall(QStringView t) {
  const qsizetype n = t.size();
  if ((n != 23 && n != 26) || t[4] != u'-' || t[7] != u'-' || t[10] != u'T' || t[13] != u':' || t[16] != u':' ||
      t[19] != u'.') {
    return std::nullopt;
  }
  auto num = [&](int from, int len, bool& ok) {
    int v = 0;
    for (int i = from; i < from + len; ++i) {
      const char16_t c = t[i].unicode();
      if (c < u'0' || c > u'9') ok = false;
      v = v * 10 + (c - u'0');
    }
    return v;
  };
  bool ok = true;
  Timestamp::Fields f{};
  f.year = num(0, 4, ok);
  f.month = num(5, 2, ok);
  f.day = num(8, 2, ok);
  f.hour = num(11, 2, ok);
  f.minute = num(14, 2, ok);
  f.second = num(17, 2, ok);
  f.millisecond = num(20, 3, ok);
  f.microsecond = n == 26 ? num(23, 3, ok) : 0;
  if (!ok || f.month < 1 || f.month > 12 || f.day < 1 || f.day > 31 || f.hour > 23 || f.minute > 59 || f.second > 59) {
    return std::nullopt;
  }
  return Timestamp::fromFields(f, true);
}

// The two forms this program writes, parsed by hand: "<wall>Z" and
// "<wall> +HH:MM" (the local form).
std::optional<Timestamp> parseCanonical(QStringView t) {
  const qsizetype n = t.size();
  if (n == 24 || n == 27) {
    if (t[n - 1] != u'Z') return std::nullopt;
    return parseWall(t.first(n - 1));
  }
  if (n != 30 && n != 33) return std::nullopt;
  if (t[n - 7] != u' ' || (t[n - 6] != u'+' && t[n - 6] != u'-') || t[n - 3] != u':') return std::nullopt;
  int hh = 0, mm = 0;
  for (qsizetype i : {n - 5, n - 4, n - 2, n - 1}) {
    const char16_t c = t[i].unicode();
    if (c < u'0' || c > u'9') return std::nullopt;
    int& v = i < n - 3 ? hh : mm;
    v = v * 10 + (c - u'0');
  }
  if (mm > 59) return std::nullopt;
  const auto wall = parseWall(t.first(n - 7));
  if (!wall) return std::nullopt;
  const int sign = t[n - 6] == u'-' ? -1 : 1;
  return Timestamp::utc(wall->micros() - sign * (int64_t(hh) * 3600 + mm * 60) * kMicrosPerSecond).toLocal();
}
}  // namespace

std::optional<Timestamp> Timestamp::tryFromStorageText(QStringView text) {
  if (auto fast = parseCanonical(text)) return fast;
  static const QRegularExpression offsetAtEnd(QStringLiteral(R"( ?([-+])(\d\d)(?::?(\d\d))?$)"));
  if (offsetAtEnd.match(text.toString()).hasMatch()) {
    auto t = parseIso(text);
    if (!t) return std::nullopt;
    return t->toLocal();
  }
  if (text.endsWith(u'Z')) {
    auto t = parseIso(text);
    if (!t) return std::nullopt;
    return t->toUtc();
  }
  auto t = parseIso(text.toString() + QLatin1Char('Z'));
  if (!t) return std::nullopt;
  return t->toUtc();
}

Timestamp Timestamp::fromStorageText(QStringView text) {
  auto t = tryFromStorageText(text);
  if (!t) throw ArgumentError(QStringLiteral("Invalid date format: %1").arg(text.toString()));
  return *t;
}

size_t qHash(const Timestamp& t, size_t seed) { return ::qHash(t.micros(), seed) ^ (t.isUtc() ? 0x9e37u : 0u); }

}  // namespace kx
