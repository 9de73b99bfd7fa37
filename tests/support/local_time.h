#pragma once
// Times on the local wall clock, as a member types them.
#include "core/util/timestamp.h"

namespace kx::test {

inline Timestamp localAt(int y, int m, int d, int h = 0, int mi = 0, int s = 0) {
  return Timestamp::fromFields({y, m, d, h, mi, s, 0, 0}, false);
}

}  // namespace kx::test
