#pragma once
// Injectable source of the current time; the local zone is the process's.
#include <memory>

#include "core/util/timestamp.h"

namespace kx {

class Clock {
 public:
  virtual ~Clock() = default;
  virtual Timestamp nowUtc() const = 0;
  Timestamp nowLocal() const { return nowUtc().toLocal(); }

  // The process-wide clock; tests swap in a FixedClock.
  static Clock& instance();
  static void setInstance(std::shared_ptr<Clock> clock);  // nullptr restores the system clock
};

// The process-wide clock's now in UTC.
inline Timestamp nowUtc() { return Clock::instance().nowUtc(); }

class SystemClock : public Clock {
 public:
  Timestamp nowUtc() const override;
};

class FixedClock : public Clock {
 public:
  explicit FixedClock(Timestamp now) : now_(now.toUtc()) {}
  Timestamp nowUtc() const override { return now_; }
  void set(Timestamp now) { now_ = now.toUtc(); }
  void advanceSeconds(int64_t s) { now_ = now_.addSeconds(s); }
  void advanceMicros(int64_t us) { now_ = now_.addMicros(us); }

 private:
  Timestamp now_;
};

}  // namespace kx
