/*
 * Holds one process-wide flag, false at start, read and set atomically across threads.
 */
#include "core/db/read_only_guard.h"

#include <atomic>

namespace kx::db {
namespace {
std::atomic<bool> g_readOnly{false};
}
bool readOnlyModeActive() { return g_readOnly.load(); }
void setReadOnlyModeActive(bool active) { g_readOnly.store(active); }
}  // namespace kx::db
