/*
 * Turns a tournament's state into what the user sees: a colour with an icon, and a phase text
 * while it runs. Colours come from the theme passed in, so a caller has to ask again after a
 * switch of theme. The visual and the text test the round phase in the same order, which keeps
 * icon and wording in agreement.
 */
#include "core/design/status_visuals.h"

#include "core/design/glyphs.h"
#include "l10n/app_localizations.h"
#include "l10n/texts/status_texts.h"

namespace kx {

namespace icons {
MaterialIcon casino() { return {QStringLiteral("casino"), glyphs::dice}; }
MaterialIcon flagCircle(bool outlined) { return {QStringLiteral("flag_circle"), glyphs::flagCircle, outlined}; }
MaterialIcon campaign() { return {QStringLiteral("campaign"), glyphs::campaign}; }
MaterialIcon playCircle() { return {QStringLiteral("play_circle"), glyphs::playAlt}; }
MaterialIcon pauseCircle() { return {QStringLiteral("pause_circle"), glyphs::pauseCircle}; }
MaterialIcon inventory2(bool outlined) { return {QStringLiteral("inventory_2"), glyphs::inventory2, outlined}; }
MaterialIcon emojiEvents() { return {QStringLiteral("emoji_events"), glyphs::trophy}; }
MaterialIcon howToReg() { return {QStringLiteral("how_to_reg"), glyphs::personCheck}; }
MaterialIcon editNote() { return {QStringLiteral("edit_note"), glyphs::editNote}; }
}  // namespace icons

// The round arguments count only for status 2; a paused tournament looks the same in every phase.
// Unknown codes share the look of status 0.
StatusVisual tournamentStatusVisual(const AppThemeData& theme, int status, int roundPhase, bool roundDone) {
  const KugelixColors k = kugelixColorsOf(theme);
  const QColor warm = warmStatusColor(theme.brightness());
  const ColorScheme& cs = theme.scheme;
  switch (status) {
    case 2:
      if (roundPhase == 1) return {warm, icons::casino()};
      // A finished round outranks an announced draw: status 2, phase 2 with roundDone gives the
      // warm flag, not the campaign icon.
      if (roundDone) return {warm, icons::flagCircle(true)};
      if (roundPhase == 2) return {k.success, icons::campaign()};
      return {k.success, icons::playCircle()};
    case 3: return {warm, icons::pauseCircle()};
    case 1: return {cs.tertiaryOrSecondary(), icons::flagCircle()};
    case 4: return {cs.outline, icons::inventory2(true)};
    case 5: return {k.gold, icons::emojiEvents()};
    case 6: return {cs.primary, icons::howToReg()};
    default: return {cs.outline, icons::editNote()};
  }
}

// Takes no status, so the caller must know that the tournament is running. Any phase other than 1
// or 2 reads as running unless the round is done.
QString tournamentPhaseLabel(const AppLocalizations& l10n, bool roundDone, int roundPhase) {
  using namespace texts::status;
  if (roundPhase == 1) return l10n(phaseDrawInProgress);
  if (roundDone) return l10n(phaseRoundFinished);
  if (roundPhase == 2) return l10n(phaseDrawAnnounced);
  return l10n(phaseRunning);
}

}  // namespace kx
