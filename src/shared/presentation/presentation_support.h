#pragma once
// Connects a presentation frame to the application: the effective scoreboard
// settings (followed as they change) and the heartbeats with this device's
// scoreboard id. Every presentation screen builds its frame with these.
#include <functional>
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
// Hands every new effective configuration and every page-jump request to the
// frame for as long as it lives (the request standing now counts as seen).
void followScoreboardConfig(providers::ProviderContainer& c, PresentationScaffold* frame);
// Where a page jump lands: the summary's jump (page 2) goes to the trophies
// when the frame has them, any other to the page asked for.
int pageJumpTarget(const QStringList& pageIds, int page);
// Opens the scoreboard control dialog over `over`, when one is registered.
void openScoreboardControl(QWidget* over, providers::ProviderContainer& c);
// The area that owns the dialog registers how it opens.
using ScoreboardControlOpener = std::function<void(QWidget* over, providers::ProviderContainer& c)>;
void registerScoreboardControl(ScoreboardControlOpener open);

}  // namespace kx::presentation
