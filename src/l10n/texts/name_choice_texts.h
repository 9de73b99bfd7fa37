/*
 * Keeps the German, English and French wording side by side in one macro list, then hands that
 * list to KX_TEXT_TABLE under the name nameChoice, so a text and its translations are changed in a
 * single place.
 */
#pragma once
// Texts of the question which of the club's players a typed or imported name means.
#include "l10n/text.h"

// Each entry is a key followed by the German, English and French text, in that order. One match
// and several matches need their own sentence because the verb changes as well as the noun, so the
// caller must pick by count; there is no wording for zero matches. %1 stands for the name in
// question. The trailing space in numberPrefix belongs to the text: with 7 put after it, it reads
// "No. 7" and not "No.7".
#define KX_NAME_CHOICE_TEXTS(T)                                                                                   \
  T(title, "Wer ist gemeint?", "Who is meant?", "De qui s'agit-il ?")                                             \
  T(several, "Mehrere Spieler heißen „%1“.", "Several players are called “%1”.",                                  \
    "Plusieurs joueurs s'appellent « %1 ».")                                                                      \
  T(one, "Ein Spieler heißt „%1“.", "A player is called “%1”.", "Un joueur s'appelle « %1 ».")                    \
  T(someoneElse, "Jemand anderes", "Someone else", "Quelqu'un d'autre")                                           \
  T(someoneElseLine, "Ein neuer Gast mit diesem Namen", "A new guest of this name", "Un nouvel invité de ce nom") \
  T(member, "Mitglied", "Member", "Membre")                                                                       \
  T(guest, "Gast", "Guest", "Invité")                                                                             \
  T(numberPrefix, "Nr. ", "No. ", "N° ")                                                                          \
  T(cancel, "Abbrechen", "Cancel", "Annuler")

// The list is passed by its bare name, without arguments, so it stays unexpanded until it is given
// an entry macro to use as T.
KX_TEXT_TABLE(nameChoice, KX_NAME_CHOICE_TEXTS)
