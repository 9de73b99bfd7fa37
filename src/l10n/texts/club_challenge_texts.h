#pragma once
// Texts of the club challenge store's results that people read: the reward
// rank names, the season clash and the title suffix of a copied challenge.
#include "l10n/text.h"

#define KX_CLUB_CHALLENGE_TEXTS(T)                                                                                 \
  T(rankStarter, "Starter", "Starter", "Débutant")                                                                 \
  T(rankAufsteiger, "Aufsteiger", "Riser", "Ascendant")                                                            \
  T(rankChampion, "Champion", "Champion", "Champion")                                                              \
  T(rankLegende, "Legende", "Legend", "Légende")                                                                   \
  T(seasonNameTaken, "Es gibt bereits eine Saison „%1“ mit diesem Namen.", "A season named “%1” already exists.",  \
    "Une saison nommée « %1 » existe déjà.")                                                                       \
  T(copySuffix, " (Kopie)", " (copy)", " (copie)")

KX_TEXT_TABLE(clubChallenges, KX_CLUB_CHALLENGE_TEXTS)
