#pragma once
// Connects a presentation frame to the application: the effective scoreboard
// settings (followed as they change) and the heartbeats with this device's
// scoreboard id. Every presentation screen builds its frame with these.
#include <memory>

#include "core/providers/provider_container.h"
#include "core/scoreboard/scoreboard_config.h"
#include "shared/widgets/presentation_scaffold.h"

namespace kx::presentation {

PresentationConfig presentationConfigOf(const ScoreboardConfig& config);
// Heartbeats through the scoreboard status repository when a backend is set.
PresentationServices presentationServices(providers::ProviderContainer& c);
// The settings in force now.
ScoreboardConfig currentScoreboardConfig(providers::ProviderContainer& c);
// Hands every new effective configuration to the frame for as long as it lives.
void followScoreboardConfig(providers::ProviderContainer& c, PresentationScaffold* frame);

}  // namespace kx::presentation
