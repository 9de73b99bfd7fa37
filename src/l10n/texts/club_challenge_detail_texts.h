/*
 * Builds the table clubChallengeDetail from one list of entries, each a key with its German,
 * English and French wording. The list is a macro that takes another macro as its parameter T, so
 * it produces nothing until KX_TEXT_TABLE is given its name. The include must come first, because
 * KX_TEXT_TABLE is not defined here.
 */
#pragma once
// Texts of a club challenge's page beyond its frame: editing awards, results
// and pictures, the reactions under a result and the crew ranking.
#include "l10n/text.h"

// T takes four arguments, in the order key, German, English, French; swapping two strings still
// compiles and shows the wrong language. The crew line has two forms because the noun follows the
// member count: %1 = 1 and %2 = 40 read "1 member · 40 points" with crewLineOneMember, while 3
// members need crewLine. Only the member noun changes, and "points" stays plural in both.
#define KX_CLUB_CHALLENGE_DETAIL_TEXTS(T)                                                       \
  T(award, "Auszeichnung", "Award", "Récompense")                                               \
  T(editAward, "Auszeichnung bearbeiten", "Edit award", "Modifier la récompense")               \
  T(awardTitle, "Titel", "Title", "Titre")                                                      \
  T(awardDescription, "Beschreibung", "Description", "Description")                             \
  T(awardTier, "Stufe (0 = niedrig)", "Tier (0 = low)", "Niveau (0 = bas)")                     \
  T(awardPoints, "Benötigte Punkte", "Points required", "Points requis")                        \
  T(moveUp, "Nach oben", "Move up", "Monter")                                                   \
  T(moveDown, "Nach unten", "Move down", "Descendre")                                           \
  T(addResult, "Ergebnis eintragen", "Add result", "Saisir un résultat")                        \
  T(result, "Ergebnis", "Result", "Résultat")                                                   \
  T(confirmed, "Bestätigt", "Confirmed", "Confirmé")                                            \
  T(editResult, "Ergebnis bearbeiten", "Edit result", "Modifier le résultat")                   \
  T(addImage, "Bild hinzufügen", "Add image", "Ajouter une image")                              \
  T(removeImage, "Bild entfernen", "Remove image", "Supprimer l'image")                         \
  T(imageRemoved, "Bild entfernt", "Image removed", "Image supprimée")                          \
  T(react, "Reagieren", "React", "Réagir")                                                      \
  T(crewRanking, "Crew-Wertung", "Crew ranking", "Classement des crews")                        \
  T(crewHint, "Summe der Mitglieder-Punkte je Gruppe.", "Sum of each group's members' points.", \
    "Somme des points des membres de chaque groupe.")                                           \
  T(crewLine, "%1 Mitglieder · %2 Punkte", "%1 members · %2 points", "%1 membres · %2 points")  \
  T(crewLineOneMember, "%1 Mitglied · %2 Punkte", "%1 member · %2 points", "%1 membre · %2 points")

// The list is passed by its bare name. A function-like macro without parentheses after it is not
// expanded, so KX_TEXT_TABLE receives the name itself and can apply it to a T of its own.
KX_TEXT_TABLE(clubChallengeDetail, KX_CLUB_CHALLENGE_DETAIL_TEXTS)
