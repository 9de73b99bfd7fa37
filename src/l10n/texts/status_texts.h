/*
 * Names four phases of a tournament round in German, English and French, as a list macro whose
 * entries KX_TEXT_TABLE turns into the status table; the position of a text decides its language.
 */
#pragma once
// Tournament status and round phase texts.
#include "l10n/text.h"

#define KX_STATUS_TEXTS(T)                                                         \
  T(phaseDrawInProgress, "Verlosung läuft", "Draw in progress", "Tirage en cours") \
  T(phaseRoundFinished, "Runde zuende", "Round finished", "Manche terminée")       \
  T(phaseDrawAnnounced, "Verlosung beendet", "Draw announced", "Tirage annoncé")   \
  T(phaseRunning, "Läuft", "Running", "En cours")

KX_TEXT_TABLE(status, KX_STATUS_TEXTS)
