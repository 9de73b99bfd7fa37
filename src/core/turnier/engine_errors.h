#pragma once
// An argument error that also carries the offending value, so callers and
// tests can see what was refused without parsing the message.
#include <cstdint>

#include "core/util/errors.h"

namespace kx {

class ArgumentValueError : public ArgumentError {
 public:
  ArgumentValueError(int64_t value, const QString& name, const QString& message)
      : ArgumentError(message, name), value_(value) {}
  int64_t value() const { return value_; }

 private:
  int64_t value_;
};

}  // namespace kx
