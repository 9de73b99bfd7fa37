/*
 * Turns server metrics and sync data into the levels, colours, bar lengths and texts of the
 * monitoring screens. Usage flows from planLimits through usageLevel to levelOf, whose result
 * selects both the banner advice and the colour. Shares run from 0 to 1, except in cacheColor,
 * which takes percent. The functions are stateless, and the current time is passed in where it
 * matters.
 */
#include "features/admin/monitoring_rules.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

#include "l10n/date_format.h"
#include "l10n/texts/admin_texts.h"

namespace kx::admin {

namespace mx = texts::adminMonitor;
namespace yx = texts::adminSync;

// The byte limits are binary multiples: 8 and 100 times 1024³ for pro, 500 times 1024² and 1 times
// 1024³ otherwise. The values are positional and must follow the member order of PlanLimits.
PlanLimits planLimits(SupabasePlan plan) {
  if (plan == SupabasePlan::pro) return {8589934592LL, 107374182400LL, 100000};
  return {524288000LL, 1073741824LL, 50000};
}

QString formatBytes(int64_t bytes) {
  const double b = double(bytes);
  if (bytes < 1024) return QString::number(bytes) + QStringLiteral(" B");
  if (bytes < 1048576) return QString::number(b / 1024.0, 'f', 1) + QStringLiteral(" KB");
  if (bytes >= 1073741824LL) return QString::number(b / 1073741824.0, 'f', 2) + QStringLiteral(" GB");
  return QString::number(b / 1048576.0, 'f', 1) + QStringLiteral(" MB");
}

// The locale is fixed, so 1234567 reads "1,234,567" whatever the system language.
QString formatGrouped(int64_t n) { return QLocale(QLocale::English, QLocale::UnitedStates).toString(qlonglong(n)); }

// The fullest quota decides: on the smaller plan, a half-full database and 45000 of 50000 users
// give 0.9. The result is not capped, so it can pass 1 and reach the exceeded level.
double usageLevel(const ServerMetrics& m, SupabasePlan plan) {
  const auto q = planLimits(plan);
  return std::max({double(m.dbSizeBytes) / double(q.dbBytes), double(m.storageBytes) / double(q.storageBytes),
                   double(m.authUsersActive30d) / double(q.monthlyActiveUsers)});
}

// Each bound belongs to the higher level: exactly 0.8 is already near, exactly 1.0 exceeded.
Level levelOf(double share) {
  if (share >= 1.0) return Level::exceeded;
  if (share >= 0.8) return Level::near;
  return Level::ok;
}

QColor levelColor(Level level) {
  switch (level) {
    case Level::exceeded: return QColor(0xE5, 0x39, 0x35);
    case Level::near: return QColor(0xFB, 0x8C, 0x00);
    case Level::ok: break;
  }
  return QColor(0x2E, 0x7D, 0x32);
}

QString bannerHeadline(const AppLocalizations& l, double level) {
  return QString::number(qRound64(level * 100)) + l(mx::used);
}

QString bannerAdvice(const AppLocalizations& l, double level, SupabasePlan plan) {
  switch (levelOf(level)) {
    case Level::exceeded: return l(mx::levelExceeded);
    case Level::near: return plan == SupabasePlan::free ? l(mx::levelNearFree) : l(mx::levelNearPro);
    case Level::ok: break;
  }
  return l(mx::levelOk);
}

// Capped at a full gauge, unlike usageLevel; a maximum of zero or less gives an empty gauge
// instead of a division by zero.
double gaugeShare(double value, double maximum) {
  if (maximum <= 0) return 0;
  return std::clamp(value / maximum, 0.0, 1.0);
}

std::optional<QString> vacuumHint(const AppLocalizations& l, const ServerTableMetric& t) {
  const double sum = double(t.deadTuples) + double(t.rowEstimate);
  const double share = sum > 0 ? double(t.deadTuples) / sum : 0;
  // Both thresholds must be met: 2000 dead beside 6000 estimated rows is 25 % and gives a hint,
  // while 900 dead rows give none at any share.
  if (t.deadTuples < 1000 || share < 0.2) return std::nullopt;
  return l(mx::vacuumBefore) + QString::number(qRound64(share * 100)) + l(mx::vacuumMiddle) +
         QString::number(t.deadTuples) + QStringLiteral(")");
}

double tableBar(const ServerMetrics& m, size_t index) {
  if (index >= m.tables.size()) return 0;
  // Bars are relative to the first table, so the list should arrive largest first; a bigger later
  // table is cut to 1. The floor of 1 avoids dividing by zero when the first table is empty.
  const double reference = std::max<double>(1, double(m.tables.front().totalBytes));
  return std::clamp(double(m.tables[index].totalBytes) / reference, 0.0, 1.0);
}

// The ratio is in percent, so 99 means 99 %; a share such as 0.99 would come out as exceeded.
QColor cacheColor(double ratio) {
  if (ratio >= 99) return levelColor(Level::ok);
  if (ratio >= 90) return levelColor(Level::near);
  return levelColor(Level::exceeded);
}

QString pendingText(const AppLocalizations& l, int64_t count) {
  if (count == 0) return l(yx::noPending);
  if (count == 1) return l(yx::onePending);
  return QString::number(count) + l(yx::manyPending);
}

QString dateTimeText(const AppLocalizations& l, const Timestamp& t) {
  return formatDate(u"yMd", l.language(), t) + QLatin1Char(' ') + formatDate(u"Hms", l.language(), t);
}

TokenLine tokenLine(const AppLocalizations& l, std::optional<int64_t> expiresAtSeconds, const Timestamp& nowUtc) {
  TokenLine line;
  // Without an expiry time the line shows a dash under the label of a token still running.
  if (!expiresAtSeconds) {
    line.label = l(yx::tokenExpires);
    line.value = QStringLiteral("—");
    return line;
  }
  // Seconds become microseconds to match Timestamp. A token whose expiry equals the current time
  // does not count as expired yet.
  const Timestamp expiry = Timestamp::utc(*expiresAtSeconds * 1000000);
  line.expired = nowUtc.micros() > expiry.micros();
  line.label = l(line.expired ? yx::tokenExpired : yx::tokenExpires);
  line.value = dateTimeText(l, expiry);
  return line;
}

}  // namespace kx::admin
