#pragma once
// The event screens' texts and colours.
#include "core/design/event_colors.h"
#include "core/design/theme_data.h"

namespace kx {
class AppLocalizations;
}

namespace kx::events {

const AppLocalizations& eventsL10n();
EventColors eventColors(const AppThemeData& theme);
// The answers' colours, as roles of the theme.
QColor yesColour(const AppThemeData& theme);
QColor maybeColour(const AppThemeData& theme);

}  // namespace kx::events
