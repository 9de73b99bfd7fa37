#pragma once
// A list read once and handed on without copying its rows: a ladder's
// thousands of games pass from the read that kept them through the watch to
// every screen that shows them, each holding the same rows. Read-only; a
// change makes a new list.
#include <memory>
#include <vector>

namespace kx {

template <class T>
class SharedList {
 public:
  SharedList() = default;
  explicit SharedList(std::vector<T> rows) : rows_(std::make_shared<const std::vector<T>>(std::move(rows))) {}

  const std::vector<T>& rows() const { return rows_ ? *rows_ : none(); }
  // Where a function takes the rows themselves.
  operator const std::vector<T>&() const { return rows(); }
  auto begin() const { return rows().begin(); }
  auto end() const { return rows().end(); }
  size_t size() const { return rows().size(); }
  bool empty() const { return rows().empty(); }
  const T& operator[](size_t i) const { return rows()[i]; }
  // The rows never change once made: the same list is the same rows.
  const std::shared_ptr<const std::vector<T>>& shared() const { return rows_; }

 private:
  static const std::vector<T>& none() {
    static const std::vector<T> empty;
    return empty;
  }
  std::shared_ptr<const std::vector<T>> rows_;
};

}  // namespace kx
