#pragma once
// The figures of server monitoring and the sync status screen: byte sizes,
// grouped numbers, usage against the hosting tier's quotas, the
// recommendation, gauges, the vacuum hint and the table bars.
#include <QColor>
#include <QString>
#include <optional>

#include "core/repositories/server_metrics_repository.h"
#include "l10n/app_localizations.h"

namespace kx::admin {

enum class SupabasePlan { free, pro };
struct PlanLimits {
  int64_t dbBytes, storageBytes, monthlyActiveUsers;
};
PlanLimits planLimits(SupabasePlan plan);

// 1023 B, 1.5 KB, 500.0 MB, 1.00 GB: multiples of 1024, a point in every language.
QString formatBytes(int64_t bytes);
// Groups of three digits with commas in every language (50,000).
QString formatGrouped(int64_t n);

// The largest of the three shares (database, storage, active users); not capped.
double usageLevel(const ServerMetrics& m, SupabasePlan plan);
enum class Level { ok, near, exceeded };
Level levelOf(double share);
QColor levelColor(Level level);
// The banner's two lines: the used percentage and the advice.
QString bannerHeadline(const AppLocalizations& l, double level);
QString bannerAdvice(const AppLocalizations& l, double level, SupabasePlan plan);
// A gauge's share: value ÷ maximum clamped to 0..1, 0 for a maximum of 0.
double gaugeShare(double value, double maximum);
// "VACUUM empfohlen: 20% tote Zeilen (1000)", or none.
std::optional<QString> vacuumHint(const AppLocalizations& l, const ServerTableMetric& t);
// Each table's bar against the first table's size (at least 1).
double tableBar(const ServerMetrics& m, size_t index);
QColor cacheColor(double ratio);

// The sync status screen's pending-operations text.
QString pendingText(const AppLocalizations& l, int64_t count);
// The token line: label, value and whether it is expired; none without expiry.
struct TokenLine {
  QString label, value;
  bool expired = false;
};
TokenLine tokenLine(const AppLocalizations& l, std::optional<int64_t> expiresAtSeconds, const Timestamp& nowUtc);
// A local date and time as the sync status screen writes it ("yMd" and "Hms").
QString dateTimeText(const AppLocalizations& l, const Timestamp& t);

}  // namespace kx::admin
