#include "core/db/sql_value.h"

namespace kx::db {

int64_t toInt(const SqlValue& v, int64_t fallback) {
  if (auto i = std::get_if<int64_t>(&v)) return *i;
  if (auto d = std::get_if<double>(&v)) return int64_t(*d);
  if (auto s = std::get_if<QString>(&v)) {
    bool ok = false;
    const auto x = s->toLongLong(&ok);
    return ok ? x : fallback;
  }
  return fallback;
}

double toReal(const SqlValue& v, double fallback) {
  if (auto i = std::get_if<int64_t>(&v)) return double(*i);
  if (auto d = std::get_if<double>(&v)) return *d;
  if (auto s = std::get_if<QString>(&v)) {
    bool ok = false;
    const auto x = s->toDouble(&ok);
    return ok ? x : fallback;
  }
  return fallback;
}

QString toText(const SqlValue& v) {
  if (auto s = std::get_if<QString>(&v)) return *s;
  if (auto i = std::get_if<int64_t>(&v)) return QString::number(*i);
  if (auto d = std::get_if<double>(&v)) return QString::number(*d, 'g', 17);
  return {};
}

QString describe(const SqlValue& v) {
  if (isNull(v)) return QStringLiteral("NULL");
  if (std::holds_alternative<QString>(v)) return QLatin1Char('\'') + std::get<QString>(v) + QLatin1Char('\'');
  return toText(v);
}

}  // namespace kx::db
