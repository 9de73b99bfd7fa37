#pragma once
// Marks what a benchmark measures for a profiler, so that a profile holds that
// and not the set-up around it. With KX_PERF_CTL naming the control fifo of a
// `perf record -D -1 --control fifo:<ctl>[,<ack>]` (and KX_PERF_ACK its answer
// fifo), the events run only while a ProfileWindow lives; without them it
// does nothing. Under `valgrind --tool=callgrind --collect-atstart=no` it
// collects the same windows. KX_PERF_WINDOW=n keeps to the n-th window (from
// 1) of the run.
#include <QByteArray>
#include <QtGlobal>
#include <fcntl.h>
#include <unistd.h>
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define KX_CALLGRIND_TOGGLE() CALLGRIND_TOGGLE_COLLECT
#else
#define KX_CALLGRIND_TOGGLE()
#endif

namespace kx::bench {

class ProfileWindow {
 public:
  ProfileWindow() : on_(chosen()) {
    if (!on_) return;
    send("enable\n");
    KX_CALLGRIND_TOGGLE();
  }
  ~ProfileWindow() {
    if (!on_) return;
    KX_CALLGRIND_TOGGLE();
    send("disable\n");
  }
  ProfileWindow(const ProfileWindow&) = delete;
  ProfileWindow& operator=(const ProfileWindow&) = delete;

 private:
  static bool chosen() {
    static int opened = 0;
    ++opened;
    const int only = qEnvironmentVariableIntValue("KX_PERF_WINDOW");
    return only <= 0 || only == opened;
  }
  bool on_;
  static void send(const char* command) {
    static const int ctl = opened("KX_PERF_CTL", O_WRONLY);
    static const int ack = opened("KX_PERF_ACK", O_RDONLY);
    if (ctl < 0) return;
    const QByteArray c(command);
    if (write(ctl, c.constData(), size_t(c.size())) != c.size()) return;
    char answer[8];  // "ack\n": perf has followed
    if (ack >= 0 && read(ack, answer, sizeof answer) < 0) return;
  }
  static int opened(const char* variable, int mode) {
    const QByteArray path = qgetenv(variable);
    return path.isEmpty() ? -1 : open(path.constData(), mode | O_CLOEXEC);
  }
};

}  // namespace kx::bench
