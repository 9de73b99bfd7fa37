#pragma once
// The typed table layer: each table is defined once, as a list of columns,
// from which the row struct, the value set, the CREATE TABLE text, the row
// mapping, the integrity check and the JSON form all follow.
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <type_traits>
#include <vector>

#include "core/db/sql_value.h"
#include "core/util/errors.h"
#include "core/util/json.h"
#include "core/util/text.h"
#include "core/util/timestamp.h"

namespace kx::db {

enum class ColKind { Text, Integer, Real, Boolean, Timestamp };

struct ColumnInfo {
  QString sqlName;
  QString fieldName;
  ColKind kind;
  bool nullable;
  std::optional<QString> defaultLiteral;  // SQL literal, as written into the table text
  QString constraint;                     // reference text; booleans get their check automatically

  bool required() const { return !nullable && !defaultLiteral; }
  QString sqlType() const;
  QString constraintSql() const;  // the boolean check or the given constraint
  QString definitionSql() const;  // "name" TYPE NULL|NOT NULL [DEFAULT x] [constraint]
};

// A read position in a result: either a live statement or a stored result row.
class RowSource {
 public:
  virtual ~RowSource() = default;
  virtual int columnCount() const = 0;
  virtual QString columnName(int i) const = 0;
  virtual SqlValue value(int i) const = 0;
  int indexOf(const QString& name) const;
};

struct TableInfo {
  QString sqlName;
  QString rowClass;
  QString companionClass;
  std::vector<ColumnInfo> columns;
  std::vector<QStringList> uniqueKeys;

  QString createTableSql() const;
  QString addColumnSql(const QString& sqlColumn) const;
  const ColumnInfo* column(const QString& sqlColumn) const;
  int columnIndex(const QString& sqlColumn) const;
  bool hasColumn(const QString& sqlColumn) const { return columnIndex(sqlColumn) >= 0; }
  // `"alias"."col" AS "alias.col", …` for joins read back with a prefix.
  QString aliasedColumns(const QString& alias) const;
  // Maps each column to its index in the source (-1 when the source lacks it).
  std::vector<int> mapColumns(const RowSource& src, const QString& prefix = {}) const;
};

// The present/absent slot of a value set; a present null is a present empty optional.
template <class T>
struct Value {
  bool present = false;
  T value{};

  Value() = default;
  Value(const T& v) : present(true), value(v) {}  // NOLINT: value sets read like assignments
  template <class U,
            class = std::enable_if_t<std::is_constructible_v<T, U&&> && !std::is_same_v<std::decay_t<U>, Value>>>
  Value(U&& v) : present(true), value(std::forward<U>(v)) {}  // NOLINT
  static Value absent() { return Value(); }
  bool operator==(const Value& o) const { return present == o.present && (!present || value == o.value); }
};

// Conversions between C++ field types and stored values.
template <class T>
struct FieldTraits;

template <>
struct FieldTraits<QString> {
  static SqlValue toSql(const QString& v) { return v; }
  static QString fromSql(const SqlValue& v);
  static Json toJson(const QString& v) { return v.toStdString(); }
  static bool fromJson(const Json& j, QString& out);
  static QString text(const QString& v) { return v; }
};
template <>
struct FieldTraits<int64_t> {
  static SqlValue toSql(int64_t v) { return v; }
  static int64_t fromSql(const SqlValue& v);
  static Json toJson(int64_t v) { return v; }
  static bool fromJson(const Json& j, int64_t& out);
  static QString text(int64_t v) { return QString::number(v); }
};
template <>
struct FieldTraits<double> {
  static SqlValue toSql(double v) { return v; }
  static double fromSql(const SqlValue& v);
  static Json toJson(double v) { return v; }
  static bool fromJson(const Json& j, double& out);
  static QString text(double v) { return doubleToText(v); }
};
template <>
struct FieldTraits<bool> {
  static SqlValue toSql(bool v) { return int64_t(v ? 1 : 0); }
  static bool fromSql(const SqlValue& v);
  static Json toJson(bool v) { return v; }
  static bool fromJson(const Json& j, bool& out);
  static QString text(bool v) { return v ? QStringLiteral("true") : QStringLiteral("false"); }
};
template <>
struct FieldTraits<Timestamp> {
  static SqlValue toSql(const Timestamp& v) { return v.toStorageText(); }
  static Timestamp fromSql(const SqlValue& v);
  static Json toJson(const Timestamp& v) { return v.toJsonMillis(); }
  static bool fromJson(const Json& j, Timestamp& out);
  static QString text(const Timestamp& v) { return v.toString(); }
};
template <class T>
struct FieldTraits<std::optional<T>> {
  static SqlValue toSql(const std::optional<T>& v) { return v ? FieldTraits<T>::toSql(*v) : SqlValue{}; }
  static std::optional<T> fromSql(const SqlValue& v) {
    if (isNull(v)) return std::nullopt;
    return FieldTraits<T>::fromSql(v);
  }
  static Json toJson(const std::optional<T>& v) { return v ? FieldTraits<T>::toJson(*v) : Json(nullptr); }
  static bool fromJson(const Json& j, std::optional<T>& out) {
    if (j.is_null()) {
      out.reset();
      return true;
    }
    T t{};
    if (!FieldTraits<T>::fromJson(j, t)) return false;
    out = std::move(t);
    return true;
  }
  static QString text(const std::optional<T>& v) { return v ? FieldTraits<T>::text(*v) : QStringLiteral("null"); }
  static bool hasValue(const std::optional<T>& v) { return v.has_value(); }
};

template <class T>
constexpr bool hasValue(const T&) {
  return true;
}
template <class T>
bool hasValue(const std::optional<T>& v) {
  return v.has_value();
}

template <class Row, class Comp>
struct ColumnOps {
  SqlValue (*rowGet)(const Row&);
  bool (*rowHas)(const Row&);
  void (*rowSet)(Row&, const SqlValue&);
  Json (*rowJson)(const Row&);
  bool (*rowFromJson)(Row&, const Json&);
  QString (*rowText)(const Row&);
  bool (*compPresent)(const Comp&);
  SqlValue (*compGet)(const Comp&);
  QString (*compText)(const Comp&);
  void (*compFromRow)(Comp&, const Row&, bool nullToAbsent);
  void (*compToRow)(const Comp&, Row&);
};

template <class Row, class Comp>
struct ColumnDef {
  ColumnInfo info;
  ColumnOps<Row, Comp> ops;
};

template <class Row, class Comp, class T, T Row::*RM, Value<T> Comp::*CM>
ColumnDef<Row, Comp> makeColumn(const char* sql, const char* field, ColKind kind, bool nullable, const char* def,
                                const char* constraint) {
  using Tr = FieldTraits<T>;
  ColumnDef<Row, Comp> c;
  c.info = ColumnInfo{QString::fromUtf8(sql),
                      QString::fromUtf8(field),
                      kind,
                      nullable,
                      def ? std::optional<QString>(QString::fromUtf8(def)) : std::nullopt,
                      QString::fromUtf8(constraint ? constraint : "")};
  c.ops.rowGet = [](const Row& r) { return Tr::toSql(r.*RM); };
  c.ops.rowHas = [](const Row& r) { return hasValue(r.*RM); };
  c.ops.rowSet = [](Row& r, const SqlValue& v) { r.*RM = Tr::fromSql(v); };
  c.ops.rowJson = [](const Row& r) { return Tr::toJson(r.*RM); };
  c.ops.rowFromJson = [](Row& r, const Json& j) { return Tr::fromJson(j, r.*RM); };
  c.ops.rowText = [](const Row& r) { return Tr::text(r.*RM); };
  c.ops.compPresent = [](const Comp& v) { return (v.*CM).present; };
  c.ops.compGet = [](const Comp& v) { return Tr::toSql((v.*CM).value); };
  c.ops.compText = [](const Comp& v) {
    return (v.*CM).present ? QStringLiteral("Value(") + Tr::text((v.*CM).value) + QLatin1Char(')')
                           : QStringLiteral("Value.absent()");
  };
  c.ops.compFromRow = [](Comp& v, const Row& r, bool nullToAbsent) {
    if (nullToAbsent && !hasValue(r.*RM)) {
      v.*CM = Value<T>();
    } else {
      v.*CM = Value<T>(r.*RM);
    }
  };
  c.ops.compToRow = [](const Comp& v, Row& r) {
    if ((v.*CM).present) r.*RM = (v.*CM).value;
  };
  return c;
}

// Integrity problems of a write, in column order.
struct IntegrityProblem {
  QString field;
  QString message;
};
QString integrityErrorText(const QString& writtenText, const std::vector<IntegrityProblem>& problems);
extern const char* const kNotNullableMessage;
extern const char* const kRequiredMessage;

template <class Row, class Comp>
class Table : public TableInfo {
 public:
  Table(const char* sqlName, const char* rowClass, const char* compClass, std::vector<ColumnDef<Row, Comp>> cols,
        std::vector<QStringList> unique = {}) {
    this->sqlName = QString::fromUtf8(sqlName);
    this->rowClass = QString::fromUtf8(rowClass);
    this->companionClass = QString::fromUtf8(compClass);
    for (auto& c : cols) {
      columns.push_back(c.info);
      ops_.push_back(c.ops);
    }
    uniqueKeys = std::move(unique);
  }

  const std::vector<ColumnOps<Row, Comp>>& ops() const { return ops_; }

  Json toJson(const Row& r) const {
    Json j = Json::object();
    for (size_t i = 0; i < ops_.size(); ++i) j[columns[i].fieldName.toStdString()] = ops_[i].rowJson(r);
    return j;
  }

  // Reads the JSON form; a missing or null required field, or a value of the
  // wrong kind, refuses the whole row.
  Row fromJson(const Json& j) const {
    if (!j.is_object()) throw InvalidDataException(rowClass + QStringLiteral(": JSON is not an object"));
    Row r{};
    for (size_t i = 0; i < ops_.size(); ++i) {
      const auto key = columns[i].fieldName.toStdString();
      auto it = j.find(key);
      const bool missing = it == j.end() || it->is_null();
      if (missing) {
        if (!columns[i].nullable) {
          throw InvalidDataException(rowClass + QStringLiteral(": missing value for ") + columns[i].fieldName);
        }
        continue;  // optional stays empty
      }
      if (!ops_[i].rowFromJson(r, *it)) {
        throw InvalidDataException(rowClass + QStringLiteral(": wrong kind of value for ") + columns[i].fieldName);
      }
    }
    return r;
  }

  QString rowText(const Row& r) const {
    QString s = rowClass + QLatin1Char('(');
    for (size_t i = 0; i < ops_.size(); ++i) {
      if (i) s += QStringLiteral(", ");
      s += columns[i].fieldName + QStringLiteral(": ") + ops_[i].rowText(r);
    }
    return s + QLatin1Char(')');
  }

  QString companionText(const Comp& v) const {
    QString s = companionClass + QLatin1Char('(');
    for (size_t i = 0; i < ops_.size(); ++i) {
      s += columns[i].fieldName + QStringLiteral(": ") + ops_[i].compText(v) + QStringLiteral(", ");
    }
    return s + QStringLiteral("rowid: Value.absent())");
  }

  Comp toCompanion(const Row& r, bool nullToAbsent) const {
    Comp v;
    for (const auto& o : ops_) o.compFromRow(v, r, nullToAbsent);
    return v;
  }

  // Applies the present columns of a value set onto a row.
  Row applied(const Comp& v, Row r = Row{}) const {
    for (const auto& o : ops_) o.compToRow(v, r);
    return r;
  }

  size_t rowHash(const Row& r) const {
    size_t h = qHash(sqlName);
    for (const auto& o : ops_) h = h * 31 + qHash(describe(o.rowGet(r)));
    return h;
  }

  // Reads one row; `map` comes from mapColumns for the same source.
  Row readRow(const RowSource& src, const std::vector<int>& map) const {
    Row r{};
    for (size_t i = 0; i < ops_.size(); ++i) {
      const SqlValue v = map[i] >= 0 ? src.value(map[i]) : SqlValue{};
      if (isNull(v)) {
        if (!columns[i].nullable) {
          throw InvalidDataException(
              QStringLiteral("Null value in non-nullable column %1.%2").arg(sqlName, columns[i].sqlName));
        }
        continue;
      }
      ops_[i].rowSet(r, v);
    }
    return r;
  }
  Row readRow(const RowSource& src, const QString& prefix = {}) const { return readRow(src, mapColumns(src, prefix)); }

  // The columns a value set writes (present ones), in column order.
  void companionValues(const Comp& v, std::vector<int>& cols, SqlArgs& vals) const {
    for (size_t i = 0; i < ops_.size(); ++i) {
      if (ops_[i].compPresent(v)) {
        cols.push_back(int(i));
        vals.push_back(ops_[i].compGet(v));
      }
    }
  }
  // The columns a row writes: those whose field holds a value.
  void rowValues(const Row& r, std::vector<int>& cols, SqlArgs& vals) const {
    for (size_t i = 0; i < ops_.size(); ++i) {
      if (ops_[i].rowHas(r)) {
        cols.push_back(int(i));
        vals.push_back(ops_[i].rowGet(r));
      }
    }
  }

  // Throws InvalidDataException naming every failing column.
  void checkIntegrity(const std::vector<int>& cols, const SqlArgs& vals, bool isInsert,
                      const std::function<QString()>& writtenText) const {
    std::vector<IntegrityProblem> problems;
    size_t k = 0;
    for (size_t i = 0; i < columns.size(); ++i) {
      const bool present = k < cols.size() && cols[k] == int(i);
      if (present) {
        if (!columns[i].nullable && isNull(vals[k]))
          problems.push_back({columns[i].fieldName, QString::fromUtf8(kNotNullableMessage)});
        ++k;
      } else if (isInsert && columns[i].required()) {
        problems.push_back({columns[i].fieldName, QString::fromUtf8(kRequiredMessage)});
      }
    }
    if (!problems.empty()) throw InvalidDataException(integrityErrorText(writtenText(), problems));
  }

 private:
  std::vector<ColumnOps<Row, Comp>> ops_;
};

}  // namespace kx::db

// ---- Table declaration macros -------------------------------------------------
// A table's columns are listed once, as X(field, "sql_name", KIND, NULLABILITY,
// default literal or KX_NODEF, constraint text or ""), with KIND one of TEXT,
// INT, REAL, BOOL, TS and NULLABILITY NOTNULL or NULLABLE.
#define KX_NODEF nullptr
#define KX_CT_TEXT QString
#define KX_CT_INT int64_t
#define KX_CT_REAL double
#define KX_CT_BOOL bool
#define KX_CT_TS ::kx::Timestamp
#define KX_CK_TEXT ::kx::db::ColKind::Text
#define KX_CK_INT ::kx::db::ColKind::Integer
#define KX_CK_REAL ::kx::db::ColKind::Real
#define KX_CK_BOOL ::kx::db::ColKind::Boolean
#define KX_CK_TS ::kx::db::ColKind::Timestamp
#define KX_NT_NOTNULL(T) T
#define KX_NT_NULLABLE(T) std::optional<T>
#define KX_NB_NOTNULL false
#define KX_NB_NULLABLE true
#define KX_FIELD_TYPE(kind, null) KX_NT_##null(KX_CT_##kind)

#define KX_ROW_MEMBER(field, sql, kind, null, def, cons) KX_FIELD_TYPE(kind, null) field{};
#define KX_COMP_MEMBER(field, sql, kind, null, def, cons) ::kx::db::Value<KX_FIELD_TYPE(kind, null)> field;
#define KX_COL_DEF(field, sql, kind, null, def, cons)                                                                  \
  ::kx::db::makeColumn<Row_, Comp_, KX_FIELD_TYPE(kind, null), &Row_::field, &Comp_::field>(sql, #field, KX_CK_##kind, \
                                                                                            KX_NB_##null, def, cons),

// In a header: the row struct and its value set.
#define KX_DECLARE_TABLE(RowT, CompT, COLS)                                   \
  struct CompT;                                                               \
  struct RowT {                                                               \
    COLS(KX_ROW_MEMBER)                                                       \
    using Companion = CompT;                                                  \
    static const ::kx::db::Table<RowT, CompT>& table();                       \
    ::kx::Json toJson() const { return table().toJson(*this); }               \
    static RowT fromJson(const ::kx::Json& j) { return table().fromJson(j); } \
    QString toString() const { return table().rowText(*this); }               \
    CompT toCompanion(bool nullToAbsent = false) const;                       \
    size_t hash() const { return table().rowHash(*this); }                    \
    bool operator==(const RowT&) const = default;                             \
  };                                                                          \
  struct CompT {                                                              \
    COLS(KX_COMP_MEMBER)                                                      \
    using Row = RowT;                                                         \
    QString toString() const { return RowT::table().companionText(*this); }   \
    bool operator==(const CompT&) const = default;                            \
  };                                                                          \
  inline CompT RowT::toCompanion(bool nullToAbsent) const { return table().toCompanion(*this, nullToAbsent); }

// In one source file: the table definition. UNIQUE is a braced list of QStringLists.
#define KX_DEFINE_TABLE(RowT, CompT, COLS, SQLNAME, ...)                                    \
  const ::kx::db::Table<RowT, CompT>& RowT::table() {                                       \
    using Row_ = RowT;                                                                      \
    using Comp_ = CompT;                                                                    \
    static const ::kx::db::Table<RowT, CompT> t(SQLNAME, #RowT, #CompT, {COLS(KX_COL_DEF)}, \
                                                std::vector<QStringList>{__VA_ARGS__});     \
    return t;                                                                               \
  }
