/*
 * Keeps the wording for setting up two rule sets, running the same simulated tournament under both
 * and reading the comparison, in three languages. One list macro holds all entries, and the table
 * line at the end turns that list into guidesSimulator. The entries fall into groups by name:
 * those starting with pattern label the ways of pairing, those starting with tb the tie-break
 * criteria. The result entries are fragments that need a winner's name or a number beside them, so
 * their outer spaces are part of the text.
 */
#pragma once
// Texts of the Swiss-system simulator.
#include "l10n/text.h"

// Entries run name, German, English, French, and all four arguments are given even where two
// languages agree, as with bye. Long texts are split into adjacent literals that the compiler
// joins, so the space before a closing quote separates two words: "auf den " and "Verlauf" would
// otherwise run together. A comma between such pieces would start a new language column, and a
// missing comma between columns would merge two languages. Every line but the last needs its
// backslash as the final character, and a // comment inside the list would swallow all entries
// after it.
#define KX_GUIDES_SIMULATOR_TEXTS(T)                                                                                 \
  T(title, "Schweizer-System simulieren", "Simulate Swiss system", "Simuler le système suisse")                      \
  T(intro,                                                                                                           \
    "Spiele ein Schweizer-Turnier mit festen Spielstärken durch und vergleiche, wie sich zwei Regelsätze auf den " \
    "Verlauf auswirken. Gleicher Seed = gleiche Welt.",                                                              \
    "Play out a Swiss tournament with fixed team strengths and compare how two rule sets affect the flow. Same "     \
    "seed = same world.",                                                                                            \
    "Déroule un tournoi suisse avec des forces d'équipe fixes et compare l'effet de deux jeux de règles sur le "  \
    "déroulement. Même graine = même monde.")                                                                        \
  T(teams, "Teams", "Teams", "Équipes")                                                                              \
  T(rounds, "Runden", "Rounds", "Tours")                                                                             \
  T(seed, "Seed", "Seed", "Graine")                                                                                  \
  T(newSeed, "Neuer Zufalls-Seed", "New random seed", "Nouvelle graine aléatoire")                                   \
  T(randomNames, "Zufällige Teamnamen verwenden", "Use random team names", "Utiliser des noms d'équipe aléatoires")  \
  T(ruleSetA, "Regelsatz A", "Rule set A", "Jeu de règles A")                                                        \
  T(ruleSetB, "Regelsatz B", "Rule set B", "Jeu de règles B")                                                        \
  T(pattern, "Auslosungsmuster", "Pairing pattern", "Schéma d'appariement")                                          \
  T(patternAdjacent, "Standard (benachbart)", "Standard (neighbours)", "Standard (voisins)")                         \
  T(patternFold, "Gegeneinander setzen (Faltung)", "Set against each other (fold)", "Opposer (pliage)")              \
  T(patternSlide, "Schiebung", "Slide", "Glissement")                                                                \
  T(patternRandom, "Zufallsmodus", "Random mode", "Mode aléatoire")                                                  \
  T(tieBreakHeading, "Tie-Break-Reihenfolge (bei Punktgleichstand)", "Tie-break order (when level on points)",       \
    "Ordre des départages (à égalité de points)")                                                                    \
  T(tbBallDifference, "Kugeldifferenz", "Ball difference", "Différence de points")                                   \
  T(tbBallRatio, "Kugelverhältnis", "Ball ratio", "Rapport de points")                                               \
  T(tbHeadToHead, "Direkter Vergleich", "Head-to-head", "Confrontation directe")                                     \
  T(tbBuchholz, "Buchholzzahl", "Buchholz", "Buchholz")                                                              \
  T(tbFineBuchholz, "Fein-Buchholz", "Fine Buchholz", "Buchholz affiné")                                             \
  T(tbSchoch, "Schochzahl", "Sonneborn-Berger", "Sonneborn-Berger")                                                  \
  T(tbPointsScored, "Erzielte Punkte", "Points scored", "Points marqués")                                            \
  T(buchholzScoring, "Buchholz-Wertung", "Buchholz scoring", "Classement Buchholz")                                  \
  T(avoidRepeats, "Wiederholungen vermeiden", "Avoid rematches", "Éviter les rematchs")                              \
  T(avoidDoubleByes, "Doppelte Freilose vermeiden", "Avoid double byes", "Éviter les byes doubles")                  \
  T(pointsPerWin, "Punkte pro Sieg", "Points per win", "Points par victoire")                                        \
  T(simulate, "Simulieren", "Simulate", "Simuler")                                                                   \
  T(winnerChanges, "Sieger wechselt: ", "Winner changes: ", "Le vainqueur change : ")                                \
  T(winnerUnchanged, "Sieger unverändert: ", "Winner unchanged: ", "Vainqueur inchangé : ")                          \
  T(placeChanges, " Platzänderungen", " place changes", " changements de place")                                     \
  T(placeChangeOne, " Platzänderung", " place change", " changement de place")                                       \
  T(roundFlow, "Rundenverlauf", "Round flow", "Déroulement des tours")                                               \
  T(round, "Runde ", "Round ", "Tour ")                                                                              \
  T(differs, "abweichend", "differs", "diffère")                                                                     \
  T(bye, "Freilos", "Bye", "Bye")

// Number and name fragments follow two patterns. The label comes first in winnerChanges,
// winnerUnchanged and round, which end in a space: "Round " with 4 gives "Round 4". The number
// comes first in placeChanges and placeChangeOne, which start with a space: 3 gives "3 place
// changes" and 1 gives "1 place change", so the singular also needs its digit put in front. The
// intro promises that the same seed gives the same world; if the simulation stops being repeatable
// for a seed, that sentence has to change in all three languages. A new text only needs an entry
// in the list, since this line picks up the whole list.
KX_TEXT_TABLE(guidesSimulator, KX_GUIDES_SIMULATOR_TEXTS)
