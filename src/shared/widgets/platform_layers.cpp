#include "shared/widgets/platform_layers.h"

namespace kx {

namespace {
int awakeCount = 0;
int lightCount = 0;
int selectionCount = 0;
bool reduced = false;
}  // namespace

void KeepAwake::enable() { ++awakeCount; }
void KeepAwake::disable() {
  if (awakeCount > 0) --awakeCount;
}
bool KeepAwake::isEnabled() { return awakeCount > 0; }

void Haptics::lightImpact() { ++lightCount; }
void Haptics::selectionClick() { ++selectionCount; }
int Haptics::lightImpactCount() { return lightCount; }
int Haptics::selectionClickCount() { return selectionCount; }

bool MotionPreference::reducedMotion() { return reduced; }
void MotionPreference::setReducedMotion(bool on) { reduced = on; }

}  // namespace kx
