/*
 * Turns raw 32-bit engine draws into ranged integers and doubles.
 */
#include "core/util/random_source.h"

#include <QRandomGenerator>
#include <stdexcept>

namespace kx {

RandomSource::RandomSource() : engine_(QRandomGenerator::system()->generate()) {}

int64_t RandomSource::nextInt(int64_t max) {
  if (max <= 0 || max > (int64_t(1) << 32)) throw std::invalid_argument("max must be in 1..2^32");
  const uint64_t range = uint64_t(max);
  // Rejection sampling on 32-bit draws keeps the result unbiased.
  const uint64_t limit = (uint64_t(1) << 32) - ((uint64_t(1) << 32) % range);
  // For max 10 the limit is 4294967290, so the top six values are drawn again; for max 2^32
  // nothing is rejected.
  uint64_t x;
  do {
    x = nextUint32();
  } while (x >= limit);
  return int64_t(x % range);
}

double RandomSource::nextDouble() {
  const uint64_t hi = nextUint32() >> 5;  // 27 bits
  const uint64_t lo = nextUint32() >> 6;  // 26 bits
  // 27 and 26 bits make 53, which a double holds exactly; the largest result is 1 - 2^-53.
  return double((hi << 26) | lo) / double(uint64_t(1) << 53);
}

}  // namespace kx
