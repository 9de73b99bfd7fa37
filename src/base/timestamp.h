#pragma once
// A point in time with microsecond precision, either UTC or local (with the
// local zone's offset at that instant). QDateTime only has milliseconds.
#include <QString>
#include <QStringView>
#include <compare>
#include <cstdint>
#include <functional>
#include <optional>

class QDateTime;

namespace kx {

class Timestamp {
 public:
  struct Fields {
    int64_t year;
    int month, day, hour, minute, second, millisecond, microsecond;
  };

  Timestamp() = default;  // 1970-01-01T00:00:00Z

  static Timestamp utc(int64_t microsSinceEpoch);
  // Local time: the offset comes from the local zone at that instant.
  static Timestamp local(int64_t microsSinceEpoch);
  // Local time with a given offset (for zones with odd historic offsets, and tests).
  static Timestamp withOffset(int64_t microsSinceEpoch, int offsetSeconds);
  static Timestamp fromMillisUtc(int64_t ms) { return utc(ms * 1000); }
  static Timestamp fromMillisLocal(int64_t ms) { return local(ms * 1000); }
  // Builds from calendar fields read in UTC (isUtc) or in the local zone.
  static Timestamp fromFields(const Fields& f, bool isUtc);
  static Timestamp fromQDateTime(const QDateTime& dt);

  // ISO 8601 as the rest of the world writes it: with a zone the result is
  // UTC, without one it is local.
  static std::optional<Timestamp> parseIso(QStringView text);

  // The stored text form of a timestamp column.
  QString toStorageText() const;  // throws ArgumentError for a non-whole-minute offset
  static std::optional<Timestamp> tryFromStorageText(QStringView text);
  static Timestamp fromStorageText(QStringView text);  // throws ArgumentError

  // ISO 8601 without the local offset suffix (UTC ends in Z).
  QString toIso8601() const;
  // Human/debug form: "2025-03-07 18:05:09.120Z".
  QString toString() const;

  // Row JSON form: whole milliseconds since the epoch, rounded down.
  int64_t toJsonMillis() const;
  static Timestamp fromJsonMillis(int64_t ms) { return fromMillisLocal(ms); }

  int64_t micros() const { return micros_; }
  int64_t millis() const;  // rounded down
  bool isUtc() const { return utc_; }
  int offsetSeconds() const { return utc_ ? 0 : offset_; }
  Fields fields() const;  // in this timestamp's own offset

  Timestamp toUtc() const { return utc(micros_); }
  Timestamp toLocal() const { return local(micros_); }
  Timestamp addMicros(int64_t us) const { return utc_ ? utc(micros_ + us) : local(micros_ + us); }
  Timestamp addSeconds(int64_t s) const { return addMicros(s * 1000000); }
  QDateTime toQDateTime() const;

  // Same instant and both UTC or both local.
  bool operator==(const Timestamp& o) const { return micros_ == o.micros_ && utc_ == o.utc_; }
  bool isBefore(const Timestamp& o) const { return micros_ < o.micros_; }
  bool isAfter(const Timestamp& o) const { return micros_ > o.micros_; }
  bool isAtSameMomentAs(const Timestamp& o) const { return micros_ == o.micros_; }
  int compareInstant(const Timestamp& o) const { return micros_ < o.micros_ ? -1 : (micros_ > o.micros_ ? 1 : 0); }

  // Seconds east of UTC of the local zone at an instant; replaceable in tests.
  static int localOffsetAt(int64_t utcMicros);
  static void setLocalOffsetProvider(std::function<int(int64_t)> provider);

 private:
  int64_t micros_ = 0;
  bool utc_ = true;
  int offset_ = 0;
};

size_t qHash(const Timestamp& t, size_t seed = 0);

}  // namespace kx
