#pragma once
// The draw animation: a panel of blinking lamps over the whole window while
// the pairings are drawn.
#include <functional>

class QWidget;

namespace kx {

// How long a light takes to fade into its next look.
inline constexpr int kDrawLampFadeMs = 120;

// Shows the lamps over `from`'s window for `durationMs`, then removes them and
// calls `done` (also when `from` went away meanwhile). Meanwhile the window
// takes neither clicks nor keys.
void playDrawAnimation(QWidget* from, int durationMs, std::function<void()> done);

}  // namespace kx
