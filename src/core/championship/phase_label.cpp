/*
 * Turns a phase number into its text in the requested language; 0 and unknown numbers both fall to
 * the default, so no input fails.
 */
#include "core/championship/phase_label.h"

#include "l10n/texts/championship_texts.h"

namespace kx {

QString championshipPhaseLabel(int64_t phase, Language lang) {
  namespace t = texts::championship;
  switch (phase) {
    case 1: return t::phaseRoundOf16.in(lang);
    case 2: return t::phaseQuarterfinal.in(lang);
    case 3: return t::phaseSemifinal.in(lang);
    case 4: return t::phaseFinal.in(lang);
    case 5: return t::phaseThirdPlace.in(lang);
    default: return t::phaseGroupStage.in(lang);
  }
}

}  // namespace kx
