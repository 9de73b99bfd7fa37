#pragma once
#include <QString>
#include <cstdint>

#include "l10n/text.h"

namespace kx {

// The name of a championship phase: 1 round of 16 up to 4 the final, 5 the
// third-place match, anything else the group stage.
QString championshipPhaseLabel(int64_t phase, Language lang);

}  // namespace kx
