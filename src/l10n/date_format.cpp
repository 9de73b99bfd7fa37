/*
 * Formats dates by ICU skeleton in the three languages. The formatDate overloads for instants
 * convert to local time and pass the calendar fields to the one taking QDate and QTime. That one
 * encodes the fields as if they were UTC, and the cached formatters, set to UTC, read the same
 * fields back, so no zone shifts them twice. datePattern asks the same cache, and one mutex guards
 * all its use.
 */
#include "l10n/date_format.h"

#include <unicode/dtptngen.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QTimeZone>
#include <memory>
#include <unordered_map>

#include "base/errors.h"
#include "base/timestamp.h"

namespace kx {
namespace {

const char* icuLocaleName(Language lang) {
  switch (lang) {
    case Language::en: return "en";
    case Language::fr: return "fr";
    case Language::de: break;
  }
  return "de";
}

// Both sides hold UTF-16 units of the same size, so the cast needs no conversion; the constructor
// copies the text.
icu::UnicodeString toIcu(QStringView s) {
  return icu::UnicodeString(reinterpret_cast<const UChar*>(s.utf16()), static_cast<int32_t>(s.size()));
}

QString fromIcu(const icu::UnicodeString& s) {
  // The length is passed because ICU's buffer need not end in a null.
  return QString(reinterpret_cast<const QChar*>(s.getBuffer()), s.length());
}

// Pattern generators and formatters are costly to make; documents format
// thousands of dates, so each (language, skeleton) is made once. The
// formatters read wall-clock fields as UTC, so no zone rule ever applies.
class FormatterCache {
 public:
  static FormatterCache& instance() {
    static FormatterCache cache;
    return cache;
  }

  QString format(QStringView skeleton, Language lang, double udate) {
    // Held through the formatting too, not just the lookup: the formatter is shared, and ICU's
    // SimpleDateFormat may not be used by two threads at once.
    QMutexLocker lock(&mutex_);
    icu::SimpleDateFormat& f = formatter(skeleton, lang);
    icu::UnicodeString out;
    f.format(udate, out);
    return fromIcu(out);
  }

  QString pattern(QStringView skeleton, Language lang) {
    QMutexLocker lock(&mutex_);
    icu::UnicodeString p;
    formatter(skeleton, lang).toPattern(p);
    return fromIcu(p);
  }

 private:
  // The caller must hold mutex_. The reference stays good after later insertions, since the map
  // owns each formatter through a pointer and none is removed.
  icu::SimpleDateFormat& formatter(QStringView skeleton, Language lang) {
    const QString key = QString::number(static_cast<int>(lang)) + QLatin1Char('|') + skeleton.toString();
    auto it = formatters_.find(key);
    if (it != formatters_.end()) return *it->second;

    const icu::Locale locale(icuLocaleName(lang));
    UErrorCode status = U_ZERO_ERROR;
    auto& gen = generators_[static_cast<int>(lang)];
    if (!gen) {
      gen.reset(icu::DateTimePatternGenerator::createInstance(locale, status));
      if (U_FAILURE(status) || !gen) {
        // Leaves the slot empty after a failure, so the next call tries again.
        gen.reset();
        throw StateError(QStringLiteral("date_patterns_unavailable"));
      }
    }
    status = U_ZERO_ERROR;
    const icu::UnicodeString pattern = gen->getBestPattern(toIcu(skeleton), status);
    if (U_FAILURE(status))
      throw ArgumentError(QStringLiteral("no date pattern for this skeleton"), QStringLiteral("skeleton"));
    auto f = std::make_unique<icu::SimpleDateFormat>(pattern, locale, status);
    if (U_FAILURE(status))
      throw ArgumentError(QStringLiteral("no date pattern for this skeleton"), QStringLiteral("skeleton"));
    // The formatter takes ownership of the zone object. It must be UTC to match
    // wallClockAsUtcMillis.
    f->adoptTimeZone(icu::TimeZone::createTimeZone("Etc/UTC"));
    // The entry is made only once every step has succeeded; an earlier one would stay null after a
    // throw and be dereferenced by the next hit.
    auto& slot = formatters_[key];
    slot = std::move(f);
    return *slot;
  }

  QMutex mutex_;
  // Indexed by the number of the Language value, so a fourth language needs a larger array.
  std::unique_ptr<icu::DateTimePatternGenerator> generators_[3];
  std::unordered_map<QString, std::unique_ptr<icu::SimpleDateFormat>> formatters_;
};

double wallClockAsUtcMillis(QDate date, QTime time) {
  // 14:30 becomes 14:30 UTC whatever the local zone, so an hour skipped by a change to summer time
  // can be formatted as well.
  const QDateTime utc(date, time, Qt::UTC);
  return static_cast<double>(utc.toMSecsSinceEpoch());
}

}  // namespace

QString formatDate(QStringView skeleton, Language lang, QDate date, QTime time) {
  if (!date.isValid()) return {};
  // An invalid time counts as midnight, whereas an invalid date gives an empty text.
  if (!time.isValid()) time = QTime(0, 0);
  return FormatterCache::instance().format(skeleton, lang, wallClockAsUtcMillis(date, time));
}

QString formatDate(QStringView skeleton, Language lang, const QDateTime& when) {
  if (!when.isValid()) return {};
  const QDateTime local = when.toLocalTime();
  return formatDate(skeleton, lang, local.date(), local.time());
}

QString formatDate(QStringView skeleton, Language lang, const Timestamp& when) {
  const Timestamp::Fields f = when.toLocal().fields();
  // Checked before the year is narrowed to int; years outside the range give an empty text. So
  // does year 0, which QDate holds invalid.
  if (f.year < -9999 || f.year > 9999) return {};
  return formatDate(skeleton, lang, QDate(static_cast<int>(f.year), f.month, f.day),
                    QTime(f.hour, f.minute, f.second, f.millisecond));
}

Language dateLanguage(QStringView localeName) {
  // Only the first two characters count, in any case: "FR_ca" is French, and an empty name falls
  // through to German.
  const QStringView code = localeName.left(2);
  if (code.compare(QLatin1String("en"), Qt::CaseInsensitive) == 0) return Language::en;
  if (code.compare(QLatin1String("fr"), Qt::CaseInsensitive) == 0) return Language::fr;
  return Language::de;
}

QString datePattern(QStringView skeleton, Language lang) { return FormatterCache::instance().pattern(skeleton, lang); }

}  // namespace kx
