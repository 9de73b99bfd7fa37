#include "core/db/table.h"

#include <cmath>

namespace kx::db {

const char* const kNotNullableMessage =
    "This column is not nullable and doesn't have a default value. Null fields thus can't be inserted.";
const char* const kRequiredMessage = "This value was required, but isn't present";

namespace {
QString quotedName(const QString& id) { return QLatin1Char('"') + id + QLatin1Char('"'); }

[[noreturn]] void badValue(const char* what, const SqlValue& v) {
  throw InvalidDataException(QStringLiteral("Cannot read %1 from %2").arg(QString::fromUtf8(what), describe(v)));
}
}  // namespace

int RowSource::indexOf(const QString& name) const {
  for (int i = 0; i < columnCount(); ++i)
    if (columnName(i) == name) return i;
  return -1;
}

QString ColumnInfo::sqlType() const {
  switch (kind) {
    case ColKind::Text:
    case ColKind::Timestamp: return QStringLiteral("TEXT");
    case ColKind::Integer:
    case ColKind::Boolean: return QStringLiteral("INTEGER");
    case ColKind::Real: return QStringLiteral("REAL");
  }
  return QStringLiteral("TEXT");
}

QString ColumnInfo::constraintSql() const {
  if (kind == ColKind::Boolean) return QStringLiteral("CHECK (\"%1\" IN (0, 1))").arg(sqlName);
  return constraint;
}

QString ColumnInfo::definitionSql() const {
  QString s = quotedName(sqlName) + QLatin1Char(' ') + sqlType() +
              (nullable ? QStringLiteral(" NULL") : QStringLiteral(" NOT NULL"));
  if (defaultLiteral) s += QStringLiteral(" DEFAULT ") + *defaultLiteral;
  const QString c = constraintSql();
  if (!c.isEmpty()) s += QLatin1Char(' ') + c;
  return s;
}

QString TableInfo::createTableSql() const {
  QString s = QStringLiteral("CREATE TABLE IF NOT EXISTS ") + quotedName(sqlName) + QStringLiteral(" (");
  for (size_t i = 0; i < columns.size(); ++i) {
    if (i) s += QStringLiteral(", ");
    s += columns[i].definitionSql();
  }
  s += QStringLiteral(", PRIMARY KEY (\"id\")");
  for (const auto& key : uniqueKeys) {
    QStringList q;
    for (const auto& c : key) q << quotedName(c);
    s += QStringLiteral(", UNIQUE (") + q.join(QStringLiteral(", ")) + QLatin1Char(')');
  }
  return s + QStringLiteral(");");
}

QString TableInfo::addColumnSql(const QString& sqlColumn) const {
  const ColumnInfo* c = column(sqlColumn);
  if (!c)
    throw ArgumentError(QStringLiteral("no column %1 in %2").arg(sqlColumn, sqlName), QStringLiteral("sqlColumn"));
  return QStringLiteral("ALTER TABLE ") + quotedName(sqlName) + QStringLiteral(" ADD COLUMN ") + c->definitionSql() +
         QLatin1Char(';');
}

int TableInfo::columnIndex(const QString& sqlColumn) const {
  for (size_t i = 0; i < columns.size(); ++i)
    if (columns[i].sqlName == sqlColumn) return int(i);
  return -1;
}

const ColumnInfo* TableInfo::column(const QString& sqlColumn) const {
  const int i = columnIndex(sqlColumn);
  return i < 0 ? nullptr : &columns[size_t(i)];
}

QString TableInfo::aliasedColumns(const QString& alias) const {
  QStringList parts;
  for (const auto& c : columns) {
    parts << quotedName(alias) + QLatin1Char('.') + quotedName(c.sqlName) + QStringLiteral(" AS ") +
                 quotedName(alias + QLatin1Char('.') + c.sqlName);
  }
  return parts.join(QStringLiteral(", "));
}

std::vector<int> TableInfo::mapColumns(const RowSource& src, const QString& prefix) const {
  QHash<QString, int> byName;
  for (int i = 0; i < src.columnCount(); ++i) byName.insert(src.columnName(i), i);
  std::vector<int> map;
  map.reserve(columns.size());
  for (const auto& c : columns) {
    const QString name = prefix.isEmpty() ? c.sqlName : prefix + QLatin1Char('.') + c.sqlName;
    map.push_back(byName.value(name, -1));
  }
  return map;
}

QString integrityErrorText(const QString& writtenText, const std::vector<IntegrityProblem>& problems) {
  QString s = QStringLiteral("Sorry, ") + writtenText + QStringLiteral(" cannot be used for that because: \n");
  for (const auto& p : problems)
    s += QStringLiteral("• ") + p.field + QStringLiteral(": ") + p.message + QLatin1Char('\n');
  return s;
}

// ---- field conversions ----

QString FieldTraits<QString>::fromSql(const SqlValue& v) {
  if (auto s = std::get_if<QString>(&v)) return *s;
  if (isNull(v)) badValue("text", v);
  return toText(v);
}
bool FieldTraits<QString>::fromJson(const Json& j, QString& out) {
  if (!j.is_string()) return false;
  out = QString::fromStdString(j.get<std::string>());
  return true;
}

int64_t FieldTraits<int64_t>::fromSql(const SqlValue& v) {
  if (auto i = std::get_if<int64_t>(&v)) return *i;
  if (auto d = std::get_if<double>(&v)) return int64_t(std::trunc(*d));
  if (auto s = std::get_if<QString>(&v)) {
    bool ok = false;
    const auto x = s->trimmed().toLongLong(&ok);
    if (ok) return x;
    const double d = s->trimmed().toDouble(&ok);
    if (ok) return int64_t(std::trunc(d));
  }
  badValue("integer", v);
}
bool FieldTraits<int64_t>::fromJson(const Json& j, int64_t& out) {
  if (j.is_number_integer()) {
    out = j.get<int64_t>();
    return true;
  }
  return false;
}

double FieldTraits<double>::fromSql(const SqlValue& v) {
  if (auto d = std::get_if<double>(&v)) return *d;
  if (auto i = std::get_if<int64_t>(&v)) return double(*i);
  if (auto s = std::get_if<QString>(&v)) {
    bool ok = false;
    const double d = s->trimmed().toDouble(&ok);
    if (ok) return d;
  }
  badValue("real", v);
}
bool FieldTraits<double>::fromJson(const Json& j, double& out) {
  if (!j.is_number()) return false;
  out = j.get<double>();
  return true;
}

bool FieldTraits<bool>::fromSql(const SqlValue& v) {
  if (auto i = std::get_if<int64_t>(&v)) return *i != 0;
  if (auto d = std::get_if<double>(&v)) return *d != 0;
  if (auto s = std::get_if<QString>(&v)) {
    bool ok = false;
    const auto x = s->trimmed().toLongLong(&ok);
    if (ok) return x != 0;
  }
  badValue("boolean", v);
}
bool FieldTraits<bool>::fromJson(const Json& j, bool& out) {
  if (!j.is_boolean()) return false;
  out = j.get<bool>();
  return true;
}

Timestamp FieldTraits<Timestamp>::fromSql(const SqlValue& v) {
  if (auto s = std::get_if<QString>(&v)) {
    if (auto t = Timestamp::tryFromStorageText(*s)) return *t;
  }
  badValue("timestamp", v);
}
bool FieldTraits<Timestamp>::fromJson(const Json& j, Timestamp& out) {
  if (j.is_number_integer()) {
    out = Timestamp::fromJsonMillis(j.get<int64_t>());
    return true;
  }
  if (j.is_string()) {
    auto t = Timestamp::parseIso(QString::fromStdString(j.get<std::string>()));
    if (!t) return false;
    out = *t;
    return true;
  }
  return false;
}

}  // namespace kx::db
