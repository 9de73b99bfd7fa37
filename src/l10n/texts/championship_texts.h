/*
 * Holds the phase names of a championship in German, English and French as a macro list, which
 * KX_TEXT_TABLE then receives under the name championship, apart from the longer screen texts.
 */
#pragma once
// Names of the phases of a club championship.
#include "l10n/text.h"

// The entries run from the round of 16 to the final, then the third-place match and the group
// stage, so their order is not the order of play.
#define KX_CHAMPIONSHIP_TEXTS(T)                                                        \
  T(phaseRoundOf16, "Achtelfinale", "Round of 16", "Huitièmes de finale")               \
  T(phaseQuarterfinal, "Viertelfinale", "Quarterfinals", "Quarts de finale")            \
  T(phaseSemifinal, "Halbfinale", "Semifinals", "Demi-finales")                         \
  T(phaseFinal, "Finale", "Final", "Finale")                                            \
  T(phaseThirdPlace, "Spiel um Platz 3", "Third-place match", "Match pour la 3e place") \
  T(phaseGroupStage, "Vorrunde", "Group stage", "Phase de poules")

// Passes the list by name, so it must stay below the definition.
KX_TEXT_TABLE(championship, KX_CHAMPIONSHIP_TEXTS)
