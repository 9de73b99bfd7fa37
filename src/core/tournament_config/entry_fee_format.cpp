/*
 * Converts entry fees between whole cents, display text and typed input.
 */
#include "core/tournament_config/entry_fee_format.h"

#include <QRegularExpression>
#include <cmath>

#include "l10n/app_localizations.h"

namespace kx {

QString formatEntryFee(const AppLocalizations& l10n, std::optional<int64_t> cents) {
  if (!cents || *cents == 0) return {};
  return l10n.locale().toCurrencyString(double(*cents) / 100.0, QStringLiteral("€"), 2);
}

std::optional<int64_t> entryFeeCentsFromInput(const QString& text) {
  QString s = text.trimmed();
  s.remove(QChar(0x20AC));
  s.remove(QLatin1Char(' '));
  if (s.isEmpty()) return std::nullopt;
  // The pattern is anchored at the end, so the euro sign and blanks must be gone first: "12,- €"
  // becomes "12,-" and then "12".
  static const QRegularExpression dashes(QStringLiteral("[,.]-+$"));
  s.remove(dashes);
  s.replace(QLatin1Char(','), QLatin1Char('.'));
  // Only one decimal number counts ("1.250.00" does not).
  static const QRegularExpression number(QStringLiteral(R"(^[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?$)"));
  if (!number.match(s).hasMatch()) return std::nullopt;
  bool ok = false;
  const double v = s.toDouble(&ok);
  if (!ok || !std::isfinite(v)) return std::nullopt;
  // Rounding is needed because 0.29 * 100.0 gives 28.999999999999996, which a plain cast would
  // turn into 28 cents.
  return static_cast<int64_t>(std::llround(v * 100.0));
}

QString entryFeeInputFromCents(std::optional<int64_t> cents) {
  if (!cents || *cents == 0) return {};
  // The sign is split off because -50 / 100 is 0 and would lose it; this way -50 gives "-0.50".
  const int64_t a = *cents < 0 ? -*cents : *cents;
  return QStringLiteral("%1%2.%3")
      .arg(*cents < 0 ? QStringLiteral("-") : QString())
      .arg(a / 100)
      .arg(a % 100, 2, 10, QLatin1Char('0'));
}

}  // namespace kx
