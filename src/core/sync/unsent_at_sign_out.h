#pragma once
// The member's unsent changes as signing out deals with them: how many wait,
// sending them first, or throwing them away.
#include <QString>
#include <functional>
#include <optional>

namespace kx::db {
class AppDatabase;
}

namespace kx::sync {

class SupabaseDirectSync;

struct UnsentAtSignOut {
  // The changes waiting now; 0 when they cannot be counted.
  std::function<int64_t()> count;
  // One sync cycle; answers the failure's raw text, none once nothing waits.
  std::function<void(std::function<void(const std::optional<QString>& failure)>)> send;
  // Throws them away (see OutboxAccount::discardUnsent); throws on failure.
  std::function<void()> discard;
  explicit operator bool() const { return bool(count); }
};

// Empty without the direct synchroniser: nothing waits to be sent then.
UnsentAtSignOut unsentAtSignOut(db::AppDatabase& db, SupabaseDirectSync* sync);

}  // namespace kx::sync
