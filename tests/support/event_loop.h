#pragma once
// Helpers for tests that wait on queued signals and timers.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QtGlobal>
#include <algorithm>
#include <cstdio>
#include <functional>

namespace kx::test {

// Runs pending events (queued calls, zero timers) until none are left.
inline void drainEvents(int rounds = 5) {
  for (int i = 0; i < rounds; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// Runs what is pending; with nothing pending, sleeps until the next event
// comes, but no longer than `ms`, so that a condition no event announces (a
// row on the server, a finished thread) is looked at again soon. A wait that
// spun on processEvents instead would take a whole core from the servers and
// programs it waits for.
inline void pumpEvents(int ms = 10) {
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  if (ms <= 0) return;
  QTimer wake;
  wake.setSingleShot(true);
  wake.start(ms);
  QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

// How long one round of a wait sleeps at most: `left` of the wait, up to 10 ms.
inline int pumpSlice(qint64 left) { return int(std::clamp<qint64>(left, 0, 10)); }

// A ceiling for waits on a condition that is sure to come: generous, so that a
// loaded machine only makes the test slower, never failing.
constexpr int kPatientMs = 60000;

// kPatientMs, or KX_TEST_PATIENT_MS from the environment (0: the callers' own
// ceilings), with KX_TEST_WAIT_LOG naming a file that gets a line for each
// wait that gave up: how to find waits for a condition that never comes.
inline int patientMs() {
  static const int ms =
      qEnvironmentVariableIsSet("KX_TEST_PATIENT_MS") ? qEnvironmentVariableIntValue("KX_TEST_PATIENT_MS") : kPatientMs;
  return ms;
}
// (The caller's file and line come from the compiler's builtins: clang 14
// offers no std::source_location over the GCC 12 library.)
inline void noteGaveUp(const char* file, unsigned line, qint64 ms) {
  const QByteArray log = qgetenv("KX_TEST_WAIT_LOG");
  if (log.isEmpty()) return;
  if (FILE* f = std::fopen(log.constData(), "a")) {
    std::fprintf(f, "%s:%u gave up after %lld ms\n", file, line, static_cast<long long>(ms));
    std::fclose(f);
  }
}

// Runs the event loop until `done` holds or `ms` passed, for a test that goes
// on either way (what it looks at next does not hang on `done`).
inline void waitAtMost(const std::function<bool()>& done, int ms) {
  QElapsedTimer t;
  t.start();
  while (!done() && t.elapsed() < ms) pumpEvents(pumpSlice(ms - t.elapsed()));
}

// Runs the event loop for `ms`, at least, and then until no events are left:
// for timers the code under test armed before this call, which are then due
// and run. For a state that must *not* change; to wait for one that must,
// use waitUntil.
inline void runFor(int ms) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < ms) pumpEvents(pumpSlice(ms - t.elapsed()));
  drainEvents();
}

// Runs the event loop until `done` holds; returns `done()`. It gives up only
// after `timeoutMs` and kPatientMs both passed: a ceiling for a condition that
// never comes, which no loaded machine reaches on the way to one that does.
// (A wait for something that must *not* happen is runFor and a look.)
inline bool waitUntil(const std::function<bool()>& done, int timeoutMs = 5000, const char* file = __builtin_FILE(),
                      unsigned line = __builtin_LINE()) {
  const int ceiling = timeoutMs > patientMs() ? timeoutMs : patientMs();
  QElapsedTimer t;
  t.start();
  while (!done() && t.elapsed() < ceiling) {
    // What is pending may be what the wait is for: looked at before sleeping.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    if (done()) return true;
    pumpEvents(pumpSlice(ceiling - t.elapsed()));
  }
  if (done()) return true;
  noteGaveUp(file, line, t.elapsed());
  return false;
}

}  // namespace kx::test
