/*
 * Holds the round label and the pieces of the venue deletion question in German, English and
 * French, and turns them into the table frame.
 */
#pragma once
// Texts with parameters that the localisation object itself offers.
#include "l10n/text.h"

// Each entry is a name followed by its German, English and French text, in that order. The
// deletion question is joined from five pieces, with a Zero, One or Other form chosen for each of
// the two counts. The Other forms start with a space because the number goes in front, while the
// One forms already contain their digit. For 3 tournaments and 1 lane the English pieces give
// "Delete this venue? 3 tournaments will be detached and 1 lane removed."; for none of either they
// give "Delete this venue? No tournament detached and no lane removed."
#define KX_FRAME_TEXTS(T)                                                                         \
  T(roundPrefix, "Runde ", "Round ", "Tour ")                                                     \
  T(venueDeleteStart, "Diesen Spielort löschen? ", "Delete this venue? ", "Supprimer ce site ? ") \
  T(venueDeleteTournamentsZero, "Kein Turnier", "No tournament", "Aucun tournoi")                 \
  T(venueDeleteTournamentsOne, "1 Turnier wird", "1 tournament will be", "1 tournoi sera")        \
  T(venueDeleteTournamentsOther, " Turniere werden", " tournaments will be", " tournois seront")  \
  T(venueDeleteMiddle, " entkoppelt und ", " detached and ", " dissocié(s) et ")                  \
  T(venueDeleteLanesZero, "keine Bahn", "no lane", "aucune piste")                                \
  T(venueDeleteLanesOne, "1 Bahn", "1 lane", "1 piste")                                           \
  T(venueDeleteLanesOther, " Bahnen", " lanes", " pistes")                                        \
  T(venueDeleteEnd, " entfernt.", " removed.", " supprimée(s).")

// The list is handed over by its bare name: a function-like macro without parentheses is not
// expanded, so KX_TEXT_TABLE can supply its own T. This line therefore has to follow both the
// include and the list.
KX_TEXT_TABLE(frame, KX_FRAME_TEXTS)
