/*
 * Keeps the process-wide clock in a function-static shared pointer, a system clock from first use
 * on. The swap takes no lock, and the plain reference from instance() does not keep a replaced
 * clock alive.
 */
#include "core/util/clock.h"

#include <chrono>

namespace kx {
namespace {
std::shared_ptr<Clock>& current() {
  static std::shared_ptr<Clock> clock = std::make_shared<SystemClock>();
  return clock;
}
}  // namespace

Timestamp SystemClock::nowUtc() const {
  const auto us =
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch())
          .count();
  return Timestamp::utc(us);
}

Clock& Clock::instance() { return *current(); }

void Clock::setInstance(std::shared_ptr<Clock> clock) {
  current() = clock ? std::move(clock) : std::make_shared<SystemClock>();
}

}  // namespace kx
