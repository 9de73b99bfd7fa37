/*
 * Reads single JSON members into typed optionals. The shared lookup reports a missing and a null
 * member alike as absent; a present value is then checked for its type, and a mismatch ends in one
 * function that builds and throws the error. On a value that is no object the lookup finds
 * nothing, so object() has to come first or a wrong shape would pass as all fields missing.
 */
#include "core/challenges/json_fields.h"

#include <cmath>
#include <limits>

namespace kx::json_fields {
namespace {

// Never returns, which lets the getters convert the value straight after their type check.
[[noreturn]] void wrongType(const char* key, const char* expected, const Json& v) {
  throw TypeError(QStringLiteral("type '%1' is not a subtype of type '%2' of '%3'")
                      .arg(QString::fromUtf8(v.type_name()), QString::fromUtf8(expected), QString::fromUtf8(key)));
}

int64_t dropFraction(double d) {
  // Out-of-range values clamp instead of being undefined behaviour.
  if (std::isnan(d)) throw TypeError(QStringLiteral("NaN is not an integer"));
  // The bound is 2^63, one more than the largest int64_t, which a double cannot hold exactly.
  // Hence >= here: 2^63 itself must not reach the cast.
  if (d >= 9.2233720368547758e18) return std::numeric_limits<int64_t>::max();
  if (d <= -9.2233720368547758e18) return std::numeric_limits<int64_t>::min();
  // Cuts toward zero, so -2.7 becomes -2.
  return int64_t(std::trunc(d));
}

}  // namespace

Json parse(const QString& text) {
  try {
    return Json::parse(text.toStdString());
  } catch (const Json::parse_error& e) {
    throw FormatError(QStringLiteral("FormatException: ") + QString::fromUtf8(e.what()));
  }
}

const Json* member(const Json& obj, const char* key) {
  auto it = obj.find(key);
  if (it == obj.end() || it->is_null()) return nullptr;
  // Points into obj, so the result is usable only while obj lives and is not changed.
  return &*it;
}

const Json& object(const Json& value, const char* what) {
  if (!value.is_object()) wrongType(what, "Map", value);
  return value;
}

std::optional<QString> text(const Json& obj, const char* key) {
  const Json* v = member(obj, key);
  if (!v) return std::nullopt;
  if (!v->is_string()) wrongType(key, "String", *v);
  return QString::fromStdString(v->get<std::string>());
}

std::optional<bool> flag(const Json& obj, const char* key) {
  const Json* v = member(obj, key);
  if (!v) return std::nullopt;
  if (!v->is_boolean()) wrongType(key, "bool", *v);
  return v->get<bool>();
}

std::optional<double> number(const Json& obj, const char* key) {
  const Json* v = member(obj, key);
  if (!v) return std::nullopt;
  if (!v->is_number()) wrongType(key, "num", *v);
  return v->get<double>();
}

std::optional<int64_t> truncatedInt(const Json& obj, const char* key) {
  const Json* v = member(obj, key);
  if (!v) return std::nullopt;
  if (v->is_number_integer()) {
    // The library keeps large positive integers as unsigned. 9223372036854775808 would turn
    // negative in the signed read below, so it is clamped to 9223372036854775807, as dropFraction
    // does for doubles.
    if (v->is_number_unsigned() && v->get<uint64_t>() > uint64_t(std::numeric_limits<int64_t>::max()))
      return std::numeric_limits<int64_t>::max();
    return v->get<int64_t>();
  }
  if (!v->is_number()) wrongType(key, "num", *v);
  return dropFraction(v->get<double>());
}

std::optional<int64_t> integer(const Json& obj, const char* key) {
  const Json* v = member(obj, key);
  if (!v) return std::nullopt;
  if (!v->is_number_integer()) wrongType(key, "int", *v);
  // The same range test as in truncatedInt, but here a number that is too large is an error and is
  // not clamped.
  if (v->is_number_unsigned() && v->get<uint64_t>() > uint64_t(std::numeric_limits<int64_t>::max()))
    wrongType(key, "int", *v);
  return v->get<int64_t>();
}

const Json* objectMember(const Json& obj, const char* key) {
  const Json* v = member(obj, key);
  if (!v) return nullptr;
  if (!v->is_object()) wrongType(key, "Map", *v);
  return v;
}

}  // namespace kx::json_fields
