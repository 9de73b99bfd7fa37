#pragma once
// A stable merge sort that stays well-defined with comparators that are not a
// strict weak order (head-to-head criteria can be circular). std::sort would
// be undefined behaviour there.
#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace kx::detail {

// cmp(x, y) < 0 means x ranks first.
template <class T, class Cmp>
void mergeSortBy(std::vector<T>& v, Cmp cmp) {
  const size_t n = v.size();
  if (n < 2) return;
  std::vector<T> buf(v.begin(), v.end());
  std::vector<T>* src = &v;
  std::vector<T>* dst = &buf;
  for (size_t width = 1; width < n; width *= 2) {
    for (size_t lo = 0; lo < n; lo += 2 * width) {
      const size_t mid = std::min(lo + width, n);
      const size_t hi = std::min(lo + 2 * width, n);
      size_t i = lo, j = mid, k = lo;
      while (i < mid && j < hi) {
        if (cmp((*src)[j], (*src)[i]) < 0) (*dst)[k++] = (*src)[j++];
        else (*dst)[k++] = (*src)[i++];
      }
      while (i < mid) (*dst)[k++] = (*src)[i++];
      while (j < hi) (*dst)[k++] = (*src)[j++];
    }
    std::swap(src, dst);
  }
  if (src != &v) v = std::move(*src);
}

}  // namespace kx::detail
