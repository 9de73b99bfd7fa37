#pragma once
// One SQLite value as the typed layer binds and reads it.
#include <QString>
#include <cstdint>
#include <variant>
#include <vector>

namespace kx::db {

using SqlValue = std::variant<std::monostate, int64_t, double, QString>;
using SqlArgs = std::vector<SqlValue>;

inline bool isNull(const SqlValue& v) { return std::holds_alternative<std::monostate>(v); }
inline SqlValue sqlNull() { return std::monostate{}; }
inline SqlValue sqlText(const QString& s) { return s; }
inline SqlValue sqlInt(int64_t i) { return i; }
inline SqlValue sqlBool(bool b) { return int64_t(b ? 1 : 0); }

// Loose reads used by custom selects.
int64_t toInt(const SqlValue& v, int64_t fallback = 0);
double toReal(const SqlValue& v, double fallback = 0);
QString toText(const SqlValue& v);  // "" for NULL
QString describe(const SqlValue& v);

// Orders two values as SQLite's ORDER BY does with the BINARY collation:
// NULL, then numbers by value, then text by its UTF-8 bytes. <0, 0 or >0.
int compareSql(const SqlValue& a, const SqlValue& b);

}  // namespace kx::db
