#include "core/db/sql_value.h"

#include <algorithm>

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

namespace {
int typeRank(const SqlValue& v) {
  if (isNull(v)) return 0;
  if (std::holds_alternative<QString>(v)) return 2;
  return 1;
}
// UTF-16 code-unit order differs from UTF-8 byte order only where a surrogate
// (U+D800–DFFF) meets a unit at or above U+E000: supplementary characters
// sort last in UTF-8.
int utf8Order(char16_t u) { return u >= 0xD800 && u <= 0xDFFF ? u + 0x2000 : (u > 0xDFFF ? u - 0x800 : u); }
}  // namespace

int compareSql(const SqlValue& a, const SqlValue& b) {
  const int ra = typeRank(a), rb = typeRank(b);
  if (ra != rb) return ra < rb ? -1 : 1;
  if (ra == 0) return 0;
  if (ra == 1) {
    const auto* ia = std::get_if<int64_t>(&a);
    const auto* ib = std::get_if<int64_t>(&b);
    if (ia && ib) return *ia < *ib ? -1 : (*ia > *ib ? 1 : 0);
    const double da = toReal(a), dbl = toReal(b);
    return da < dbl ? -1 : (da > dbl ? 1 : 0);
  }
  const QString& sa = std::get<QString>(a);
  const QString& sb = std::get<QString>(b);
  const qsizetype n = std::min(sa.size(), sb.size());
  const char16_t* pa = reinterpret_cast<const char16_t*>(sa.constData());
  const char16_t* pb = reinterpret_cast<const char16_t*>(sb.constData());
  for (qsizetype i = 0; i < n; ++i) {
    if (pa[i] == pb[i]) continue;
    return utf8Order(pa[i]) < utf8Order(pb[i]) ? -1 : 1;
  }
  return sa.size() < sb.size() ? -1 : (sa.size() > sb.size() ? 1 : 0);
}

}  // namespace kx::db
