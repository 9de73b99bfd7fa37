/*
 * Supplies the event screens with texts and colours, falling back to German while no localisation
 * is installed and choosing colours by the theme's brightness.
 */
#include "features/events/events_looks.h"

#include "l10n/app_localizations.h"

namespace kx::events {

const AppLocalizations& eventsL10n() {
  return AppLocalizations::isInstalled() ? AppLocalizations::of() : AppLocalizations::forLanguage(Language::de);
}

EventColors eventColors(const AppThemeData& theme) { return EventColors::of(theme.scheme.brightness); }
QColor yesColour(const AppThemeData& theme) { return eventColors(theme).yes; }
QColor maybeColour(const AppThemeData& theme) { return eventColors(theme).maybe; }

}  // namespace kx::events
