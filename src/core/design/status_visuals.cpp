#include "core/design/status_visuals.h"

#include "l10n/app_localizations.h"
#include "l10n/texts/status_texts.h"

namespace kx {

namespace icons {
MaterialIcon casino() { return {QStringLiteral("casino"), 0xeb40}; }
MaterialIcon flagCircle(bool outlined) { return {QStringLiteral("flag_circle"), 0xeaf8, outlined}; }
MaterialIcon campaign() { return {QStringLiteral("campaign"), 0xef49}; }
MaterialIcon playCircle() { return {QStringLiteral("play_circle"), 0xe1c4}; }
MaterialIcon pauseCircle() { return {QStringLiteral("pause_circle"), 0xe1a2}; }
MaterialIcon inventory2(bool outlined) { return {QStringLiteral("inventory_2"), 0xe1a1, outlined}; }
MaterialIcon emojiEvents() { return {QStringLiteral("emoji_events"), 0xea23}; }
MaterialIcon howToReg() { return {QStringLiteral("how_to_reg"), 0xe174}; }
MaterialIcon editNote() { return {QStringLiteral("edit_note"), 0xe745}; }
}  // namespace icons

StatusVisual tournamentStatusVisual(const AppThemeData& theme, int status, int roundPhase, bool roundDone) {
  const KugelixColors k = kugelixColorsOf(theme);
  const QColor warm = warmStatusColor(theme.brightness());
  const ColorScheme& cs = theme.scheme;
  switch (status) {
    case 2:
      if (roundPhase == 1) return {warm, icons::casino()};
      if (roundDone) return {warm, icons::flagCircle(true)};
      if (roundPhase == 2) return {k.success, icons::campaign()};
      return {k.success, icons::playCircle()};
    case 3: return {warm, icons::pauseCircle()};
    case 1: return {cs.tertiary.isValid() ? cs.tertiary : cs.secondary, icons::flagCircle()};
    case 4: return {cs.outline, icons::inventory2(true)};
    case 5: return {k.gold, icons::emojiEvents()};
    case 6: return {cs.primary, icons::howToReg()};
    default: return {cs.outline, icons::editNote()};
  }
}

QString tournamentPhaseLabel(const AppLocalizations& l10n, bool roundDone, int roundPhase) {
  using namespace texts::status;
  if (roundPhase == 1) return l10n(phaseDrawInProgress);
  if (roundDone) return l10n(phaseRoundFinished);
  if (roundPhase == 2) return l10n(phaseDrawAnnounced);
  return l10n(phaseRunning);
}

}  // namespace kx
