#pragma once
// For bench/app_process_bench only, and only when KX_BENCH_PROBE is set: the
// program tells on stderr when its gate shows a screen and when that screen
// is first painted ("kx-probe <monotonic µs> <what> <name>"), and takes
// "click <objectName>" lines on stdin to tap a widget of the window. Unset,
// nothing is installed.
namespace kx::shell {
class AppRuntime;
}

namespace kx::app {

void installBenchProbeIfAsked(shell::AppRuntime& runtime);

}  // namespace kx::app
