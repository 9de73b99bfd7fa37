#pragma once
// The most characters (code points) the server takes for a text a member
// writes, by table and column, as its own table of bounds holds them; the
// forms limit their fields to these.
#include <QString>
#include <optional>
#include <utility>
#include <vector>

namespace kx::db {

struct TextBound {
  const char* table;
  const char* column;
  int most;
};

// Every bound, in the server's order.
const std::vector<TextBound>& textBounds();
// The bound of `table`.`column`; none for a text that has only the general one.
std::optional<int> textBound(const QString& table, const QString& column);
// The same, for a column the caller knows has one (0 otherwise).
int textBoundOf(const char* table, const char* column);

}  // namespace kx::db
