#pragma once
// Typed reads of the JSON the club challenge texts are stored in (score tiers,
// templates, the boules catalogue). A value of the wrong JSON type fails the
// whole read with a TypeError; text that is no JSON fails with a FormatError.
#include <QString>
#include <cstdint>
#include <optional>

#include "core/util/errors.h"
#include "core/util/json.h"

namespace kx {

class FormatError : public KxError {
 public:
  using KxError::KxError;
};

class TypeError : public KxError {
 public:
  using KxError::KxError;
};

namespace json_fields {

// Parses JSON text; FormatError when it is not JSON.
Json parse(const QString& text);

// `obj[key]`, or none when the key is missing or null.
const Json* member(const Json& obj, const char* key);
// The value must be an object (TypeError otherwise).
const Json& object(const Json& value, const char* what);

std::optional<QString> text(const Json& obj, const char* key);
std::optional<bool> flag(const Json& obj, const char* key);
// Any JSON number.
std::optional<double> number(const Json& obj, const char* key);
// Any JSON number, its fraction dropped.
std::optional<int64_t> truncatedInt(const Json& obj, const char* key);
// A JSON integer only: 10.0 is a type error.
std::optional<int64_t> integer(const Json& obj, const char* key);
// An object member, or none when missing or null.
const Json* objectMember(const Json& obj, const char* key);

}  // namespace json_fields
}  // namespace kx
