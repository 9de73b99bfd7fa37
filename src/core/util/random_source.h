#pragma once
// Seedable randomness with the same sequence on every platform and compiler:
// std::mt19937 is fully specified; the distributions below are our own.
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

namespace kx {

class RandomSource {
 public:
  RandomSource();  // seeded from the system's entropy
  explicit RandomSource(uint32_t seed) : engine_(seed) {}

  uint32_t nextUint32() { return uint32_t(engine_()); }
  // Uniform in [0, max); max must be at least 1 (and at most 2^32).
  int64_t nextInt(int64_t max);
  // Uniform in [0, 1) with 53 random bits.
  double nextDouble();
  bool nextBool() { return (nextUint32() & 1u) != 0; }

  // Fisher–Yates from the end: for L = n … 2, draw p in [0, L) and swap L-1 and p.
  template <class T>
  void shuffle(std::vector<T>& v) {
    for (size_t len = v.size(); len > 1; --len) {
      const auto p = size_t(nextInt(int64_t(len)));
      std::swap(v[len - 1], v[p]);
    }
  }
  template <class T>
  std::vector<T> shuffled(std::vector<T> v) {
    shuffle(v);
    return v;
  }

 private:
  std::mt19937 engine_;
};

}  // namespace kx
