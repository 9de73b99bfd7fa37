/*
 * Holds the wording about tournament systems as one macro list, in which each entry pairs an
 * identifier with its German, English and French text, in that order. The list does nothing by
 * itself: it takes the macro to apply as its parameter T, and the last line hands the whole list
 * to KX_TEXT_TABLE under the name systems. The name and the explanation of a system belong
 * together through a shared suffix, as in name6 and explain6 or standard and explainStandard. The
 * four entries at the end label rounds, two for the poule system and two for the brackets of
 * double elimination.
 */
#pragma once
// Texts of the tournament systems: their names, what each one explains about
// itself, and what its rounds are called.
#include "l10n/text.h"

// The numbers skip 4, so name5 sits at zero-based position 4 and an entry's position can't stand
// in for its number. Several texts state fixed rules, spelled out once per language, so a changed
// rule means three edits. By explain2, 6 teams need 2 byes to reach 8. By explain3, a 13:7 win
// brings 100 + 13 + 6 = 119, a 7:13 loss only 7. By explain6, 7 teams stay in one sub-tournament,
// 8 to 15 make two, and 16 or more make four. By explain7, 20 teams give groups of 8, 8 and 4.
#define KX_SYSTEM_TEXTS(T)                                                                                                  \
  T(name0, "Liga / Jeder gegen jeden", "League / Round robin", "Ligue / Toutes rondes")                                     \
  T(name1, "Schweizer System", "Swiss system", "Système suisse")                                                            \
  T(name2, "K.-o.-System", "Knockout", "Élimination directe")                                                               \
  T(name3, "Formule 4", "Formule 4", "Formule 4")                                                                           \
  T(name5, "Ostbayerisches System", "Ostbavarian system", "Système ostbavarois")                                            \
  T(name6, "Maastrichter System", "Maastricht system", "Système de Maastricht")                                             \
  T(name7, "Nunkirchner System", "Nunkirchen system", "Système de Nunkirchen")                                              \
  T(name8, "Poule-System", "Poule system", "Système à poules")                                                              \
  T(name9, "Doppel-K.-o.-System", "Double elimination", "Double élimination")                                               \
  T(standard, "Standard", "Standard", "Standard")                                                                           \
  T(explain0,                                                                                                               \
    "Jedes Team spielt einmal gegen jedes andere. Es scheidet niemand aus – am Ende wird nach Siegen gewertet, bei "      \
    "Gleichstand entscheidet die Punktedifferenz. Gut für kleine Felder, da die Zahl der Spiele mit jedem Team "           \
    "stark steigt.",                                                                                                        \
    "Each team plays every other team once. Nobody is eliminated – the ranking is decided by wins, with point "           \
    "difference as the tie-breaker. Best for small fields, as the number of games rises quickly with every added "          \
    "team.",                                                                                                                \
    "Chaque équipe affronte une fois toutes les autres. Personne n'est éliminé : le classement se fait au nombre de "    \
    "victoires, départagé par la différence de points. Idéal pour les petits effectifs, car le nombre de parties "      \
    "augmente vite.")                                                                                                       \
  T(explain1,                                                                                                               \
    "Feste Rundenzahl. In jeder Runde treffen Teams mit möglichst gleicher Bilanz aufeinander (Sieger gegen Sieger, "      \
    "Verlierer gegen Verlierer). Es scheidet niemand aus; bei Gleichstand entscheidet die Buchholz-Wertung. Diese "         \
    "ist die Summe der Siege aller tatsächlich gespielten Gegner — wer gegen stärkere Gegner gespielt hat, steht "      \
    "höher. Ideal für viele Teilnehmer bei wenigen Runden.",                                                                \
    "A fixed number of rounds. Each round pairs teams with similar records (winners against winners, losers "               \
    "against losers). Nobody is eliminated; ties are broken by the Buchholz score. That score is the sum of the "           \
    "wins of every opponent actually played — facing tougher opponents ranks you higher. Ideal for many teams in "        \
    "few rounds.",                                                                                                          \
    "Nombre de tours fixe. À chaque tour, les équipes au bilan proche s'affrontent (gagnants contre gagnants, "           \
    "perdants contre perdants). Personne n'est éliminé ; les égalités sont départagées au Buchholz. Celui-ci est la " \
    "somme des victoires de tous les adversaires réellement rencontrés — affronter des adversaires plus forts vous "    \
    "classe plus haut. Idéal pour beaucoup d'équipes en peu de tours.")                                                     \
  T(explain2,                                                                                                               \
    "Reines Ausscheidungsturnier: Wer verliert, ist raus, der Sieger kommt eine Runde weiter – bis ein Team übrig "      \
    "bleibt. Die erste Runde wird mit Freilosen auf eine Zweierpotenz aufgefüllt. Schnell und spannend, aber man "         \
    "spielt unter Umständen nur eine Partie.",                                                                              \
    "A pure knockout: lose and you're out, the winner advances one round – until a single team remains. The first "       \
    "round is padded with byes up to a power of two. Fast and exciting, but you may only play a single game.",              \
    "Élimination directe : qui perd est éliminé, le vainqueur passe au tour suivant, jusqu'à ce qu'une seule équipe "  \
    "reste. Le premier tour est complété par des exempts pour atteindre une puissance de deux. Rapide et palpitant, "     \
    "mais on ne joue parfois qu'une seule partie.")                                                                         \
  T(explain3,                                                                                                               \
    "Die erste Runde wird frei ausgelost. Danach wird nach jeder Runde neu gewertet und streng nach Rang gepaart "          \
    "(1. gegen 2., 3. gegen 4. …), sodass gleich starke Teams aufeinandertreffen. Es scheidet niemand aus; gewertet "     \
    "wird mit der Formule-4-Wertung. Diese setzt sich je Team zusammen aus 100 Punkten pro Sieg, den insgesamt "            \
    "erzielten Punkten (Holz) und der Summe der Punktdifferenzen der gewonnenen Spiele.",                                   \
    "The first round is drawn at random. After each round the standings are recomputed and teams are paired "               \
    "strictly by rank (1st vs 2nd, 3rd vs 4th …), so evenly matched teams meet. Nobody is eliminated; scoring uses "      \
    "the Formule 4 system. Per team it is made up of 100 points per win, the total points scored, and the sum of "          \
    "the point margins from won games.",                                                                                    \
    "Le premier tour est tiré au sort librement. Ensuite, après chaque tour, le classement est recalculé et les "        \
    "équipes sont appariées strictement par rang (1er contre 2e, 3e contre 4e …), pour que des équipes de niveau "     \
    "égal se rencontrent. Personne n'est éliminé ; on utilise le barème Formule 4. Par équipe, il se compose de 100 "  \
    "points par victoire, du total des points marqués et de la somme des écarts de points des parties gagnées.")            \
  T(explain5,                                                                                                               \
    "3 Schweizer-Vorrunden (nur Siege zählen, kein Buchholz), dann wird das Feld an der Hälfte geteilt: obere "           \
    "Hälfte ins A-Turnier, untere ins B-Turnier — beide im K.-o.",                                                          \
    "3 Swiss qualifying rounds (wins only, no Buchholz), then the field is split in half: top half into the "               \
    "A-tournament, bottom half into the B-tournament — both played as knockout.",                                           \
    "3 tours qualificatifs suisses (seules les victoires comptent, sans Buchholz), puis le plateau est coupé en "          \
    "deux : moitié supérieure dans le tournoi A, moitié inférieure dans le tournoi B — les deux en élimination "     \
    "directe.")                                                                                                             \
  T(explain6,                                                                                                               \
    "Schweizer Vorrunden (nur Siege zählen, kein Buchholz), dann wird das Feld nach der Rangliste in Teilturniere "        \
    "geteilt: unter 8 Teams bleibt es eines, ab 8 Teams werden es zwei (A und B), ab 16 Teams vier (A bis D) — "          \
    "jedes im K.-o. Jedes Teilturnier hat seinen eigenen Sieger.",                                                          \
    "Swiss qualifying rounds (wins only, no Buchholz), then the field is split by the ranking into sub-tournaments: "       \
    "below 8 teams it stays one, from 8 teams there are two (A and B), from 16 teams four (A to D) — each played "        \
    "as knockout. Every sub-tournament has its own winner.",                                                                \
    "Tours qualificatifs suisses (seules les victoires comptent, sans Buchholz), puis le plateau est réparti selon "       \
    "le classement en sous-tournois : un seul sous 8 équipes, deux (A et B) à partir de 8, quatre (A à D) à partir "    \
    "de 16 — chacun en élimination directe. Chaque sous-tournoi a son propre vainqueur.")                                   \
  T(explain7,                                                                                                               \
    "Schweizer Vorrunden (nur Siege zählen, kein Buchholz), dann wird das Feld nach der Rangliste in Gruppen zu "          \
    "acht Teams geteilt (A-, B-, C-Turnier …; die letzte Gruppe kann kleiner sein). Jede Gruppe spielt ihr "              \
    "Teilturnier im K.-o. und hat ihren eigenen Sieger.",                                                                   \
    "Swiss qualifying rounds (wins only, no Buchholz), then the field is split by the ranking into groups of eight "        \
    "teams (A, B, C tournament …; the last group may be smaller). Each group plays its sub-tournament as knockout "       \
    "and has its own winner.",                                                                                              \
    "Tours qualificatifs suisses (seules les victoires comptent, sans Buchholz), puis le plateau est réparti selon "       \
    "le classement en groupes de huit équipes (tournoi A, B, C …; le dernier groupe peut être plus petit). Chaque "     \
    "groupe joue son sous-tournoi en élimination directe et a son propre vainqueur.")                                       \
  T(explain8,                                                                                                               \
    "Vierergruppen (Poules) im Doppel-K.-o.: In Runde 1 spielen A gegen B und C gegen D, in Runde 2 Sieger gegen "          \
    "Sieger und Verlierer gegen Verlierer. Wer zweimal gewinnt, ist Gruppenerster; wer zweimal verliert, scheidet "         \
    "aus. Die Barrage in Runde 3 zwischen den beiden Teams mit je einem Sieg entscheidet über den Zweiten. Die "           \
    "ersten beiden jeder Poule spielen die Endrunde im K.-o.",                                                              \
    "Groups of four (poules) in a double knockout: in round 1 A plays B and C plays D, in round 2 winners meet "            \
    "winners and losers meet losers. Two wins make the group winner; two defeats and you're out. The barrage in "           \
    "round 3 between the two teams with one win each decides the runner-up. The first two of every poule play "             \
    "the final stage as knockout.",                                                                                         \
    "Groupes de quatre (poules) en double élimination : au tour 1, A joue contre B et C contre D ; au tour 2, "            \
    "gagnants contre gagnants et perdants contre perdants. Deux victoires font le premier du groupe, deux défaites "       \
    "éliminent. Le barrage du tour 3 entre les deux équipes à une victoire désigne le deuxième. Les deux premiers "    \
    "de chaque poule disputent la phase finale en élimination directe.")                                                    \
  T(explain9,                                                                                                               \
    "Ein Team scheidet erst nach der zweiten Niederlage aus: Wer im Gewinnerbaum verliert, wechselt in den "                \
    "Verliererbaum und spielt dort weiter. Die erste Runde wird mit Freilosen auf eine Zweierpotenz aufgefüllt. Im "       \
    "Grand Final treffen die Sieger beider Bäume in einem einzigen Spiel aufeinander.",                                     \
    "A team is out only after its second defeat: whoever loses in the winners bracket moves to the losers bracket "         \
    "and plays on there. The first round is padded with byes up to a power of two. In the grand final the winners "         \
    "of both brackets meet in a single game.",                                                                              \
    "Une équipe n'est éliminée qu'après sa deuxième défaite : qui perd dans le tableau gagnants passe dans le "       \
    "tableau perdants et y continue. Le premier tour est complété par des exempts pour atteindre une puissance de "       \
    "deux. En grande finale, les vainqueurs des deux tableaux s'affrontent en une seule partie.")                           \
  T(explainStandard,                                                                                                        \
    "Feste Rundenzahl. Vor jeder Runde werden die Spieler neu zu Teams ausgelost, sodass jeder mit wechselnden "            \
    "Partnern spielt. Gewertet wird jeder Spieler für sich: nach seinen Siegen, dann nach der Punktedifferenz und "        \
    "den erzielten Punkten über alle Runden.",                                                                              \
    "A fixed number of rounds. Before every round the players are drawn into new teams, so everyone plays with "            \
    "changing partners. Each player is ranked on their own: by wins, then by point difference and points scored "           \
    "over all rounds.",                                                                                                     \
    "Nombre de tours fixe. Avant chaque tour, les joueurs sont retirés au sort en nouvelles équipes : chacun joue "       \
    "avec des partenaires différents. Chaque joueur est classé individuellement : aux victoires, puis à la "             \
    "différence de points et aux points marqués sur l'ensemble des tours.")                                                 \
  T(pouleRound2, "Sieger- & Verliererspiel", "Winners' & losers' games", "Gagnants & perdants")                             \
  T(barrage, "Barrage", "Barrage", "Barrage")                                                                               \
  T(winnersRound, "Gewinnerbaum, Runde %1", "Winners bracket, round %1", "Tableau gagnants, tour %1")                       \
  T(losersRound, "Verliererbaum, Runde %1", "Losers bracket, round %1", "Tableau perdants, tour %1")

// The list is passed by its bare name. A function-like macro is expanded only where a parenthesis
// follows, so KX_SYSTEM_TEXTS can be applied inside KX_TEXT_TABLE with whatever T is needed there.
// A new text therefore needs one entry in the list, with all four arguments. Leaving out the comma
// between two languages would fuse the neighbouring literals into one text and leave T an argument
// short. winnersRound and losersRound carry the placeholder %1 in all three languages; a
// translation without it would have no place for the round number, as in "Losers bracket, round
// 2".
KX_TEXT_TABLE(systems, KX_SYSTEM_TEXTS)
