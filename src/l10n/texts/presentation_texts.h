/*
 * Collects what a tournament presentation shows on screen, from page names and panel headings to
 * rule descriptions, food stops and the farewell, in German, English and French. One macro list
 * applies T to each entry, and KX_TEXT_TABLE receives it at the end as the table presentation.
 * Many entries work in pairs, with a heading such as ruleFormat on one side and its possible
 * values such as singles or doublette on the other. The texts have no numbered placeholders, so
 * numbers are placed before or after them by the code that shows them.
 */
#pragma once
// Texts of a team tournament's presentation: the game history and lanes
// pages, the live page and its round bar, the panels around the pages, the
// award ceremony, the food stops and the farewell screen.
#include "l10n/text.h"

// Spaces at the edge of a text show on which side the number goes, and trimming them would join
// number and word. round and lane end in a space, so 3 after round gives "Runde 3"; games and walk
// begin with one, so 5 before walk gives "5 min walk". minutes has no space on either side, so the
// code that uses it must add one. Some keys also occur in the pdf list with other content: round
// has no trailing space there, and open means a game still outstanding there but a shop that is
// open here. Texts can't be swapped between the two by key.
#define KX_PRESENTATION_TEXTS(T)                                                                               \
  /* game history and lanes */                                                                                 \
  T(noGame, "Noch kein Spiel erfasst.", "No game recorded yet.", "Aucune partie enregistrée pour l'instant.")  \
  T(round, "Runde ", "Round ", "Tour ")                                                                        \
  T(bye, "Freilos", "Bye", "Exempt")                                                                           \
  T(noLanes, "Für diese Runde sind noch keine Bahnen zugeteilt.", "No courts assigned for this round yet.",    \
    "Aucun terrain attribué pour ce tour pour l'instant.")                                                     \
  T(lane, "Bahn ", "Lane ", "Piste ")                                                                          \
  T(playing, "Läuft", "Playing", "En cours")                                                                   \
  /* pages */                                                                                                  \
  T(pageStandings, "Tabelle", "Standings", "Classement")                                                       \
  T(pageLanes, "Bahnen", "Courts", "Terrains")                                                                 \
  T(pageHistory, "Rundenverlauf", "Round history", "Historique des tours")                                     \
  T(pageTrophies, "Pokale", "Trophies", "Trophées")                                                            \
  T(pageRecords, "Tages-Rekorde", "Day records", "Records du jour")                                            \
  T(pageRules, "Wertung & Regeln", "Scoring & rules", "Règles & barème")                                       \
  T(pageBracket, "Turnierbaum", "Bracket", "Arbre")                                                            \
  T(pageBrotzeit, "Brotzeit", "Brotzeit", "Brotzeit")                                                          \
  T(pageSponsor, "Sponsoren", "Sponsors", "Sponsors")                                                          \
  T(rulesJump, "Regeln", "Rules", "Règles")                                                                    \
  T(ceremony, "Siegerehrung", "Award ceremony", "Cérémonie de remise des prix")                                \
  T(drawing, "Verlosung läuft", "Draw in progress", "Tirage en cours")                                         \
  T(roundFinished, "Runde zuende", "Round finished", "Manche terminée")                                        \
  T(games, " Spiele", " games", " parties")                                                                    \
  T(timeUp, "Zeit aus", "Time up", "Temps écoulé")                                                             \
  /* panels */                                                                                                 \
  T(featured, "Spiel des Augenblicks", "Match of the moment", "Match du moment")                               \
  T(leader, "Tabellenführer", "Leader", "Leader")                                                              \
  T(supportedBy, "Mit freundlicher Unterstützung von", "Kindly supported by", "Avec le soutien de")            \
  T(noResults, "Noch keine Ergebnisse.", "No results yet.", "Pas encore de résultats.")                        \
  T(biggestWin, "Deutlichster Sieg", "Biggest win", "Victoire la plus nette")                                  \
  T(closestGame, "Knappstes Spiel", "Closest game", "Match le plus serré")                                     \
  T(fannys, "Fannys (13:0)", "Fannys (13:0)", "Fannys (13:0)")                                                 \
  T(gamesPlayed, "Gespielte Spiele", "Games played", "Parties jouées")                                         \
  T(ruleFormat, "Spielform", "Format", "Format")                                                               \
  T(ruleVariant, "Spielvariante", "Play variant", "Variante de jeu")                                           \
  T(ruleSystem, "Spielsystem", "Play system", "Système de jeu")                                                \
  T(ruleTie, "Bei Punktgleichstand", "On a tie", "En cas d'égalité")                                           \
  T(ruleRounds, "Runden", "Rounds", "Tours")                                                                   \
  T(ruleTimeLimit, "Zeitlimit pro Runde", "Time limit per round", "Limite de temps par tour")                  \
  T(ruleEnds, "Aufnahmen nach Zeitablauf", "Ends after time limit", "Mènes après le temps imparti")            \
  T(rulePoints, "Punkte zum Sieg", "Points to win", "Points pour gagner")                                      \
  T(singles, "Einzel", "Singles", "Tête-à-tête")                                                               \
  T(doublette, "Doublette", "Doublette", "Doublette")                                                          \
  T(triplette, "Triplette", "Triplette", "Triplette")                                                          \
  T(variantMelee, "Supermêlée (Zufalls-Mix)", "Supermêlée (random mix)", "Super-mêlée (mélange aléatoire)")    \
  T(variantFormee, "Formée (feste Teams)", "Formée (fixed teams)", "Formée (équipes fixes)")                   \
  T(noLimit, "Kein Limit", "No limit", "Sans limite")                                                          \
  T(minutes, "Min.", "min", "min")                                                                             \
  T(tieHead, "Direkter Vergleich", "Head-to-head", "Confrontation directe")                                    \
  T(tieBalls, "Erzielte Kugeln", "Balls scored", "Boules marquées")                                            \
  T(tieRatio, "Kugelverhältnis", "Ball ratio", "Rapport de boules")                                            \
  T(tieDiff, "Kugeldifferenz", "Ball difference", "Différence de boules")                                      \
  T(chainBuchholz, "Buchholz-Wertung", "Buchholz score", "Score Buchholz")                                     \
  T(chainFine, "Fein-Buchholz", "Fine Buchholz", "Buchholz fin")                                               \
  T(chainSchoch, "Schoch", "Schoch", "Schoch")                                                                 \
  T(chainProgressive, "Verlaufssumme", "Progressive", "Progressif")                                            \
  /* effects */                                                                                                \
  T(newLeader, "Neuer Tabellenführer!", "New leader!", "Nouveau leader !")                                     \
  /* ceremony preview */                                                                                       \
  T(exit, "Beenden", "Exit", "Quitter")                                                                        \
  /* food stops */                                                                                             \
  T(noCoordinates, "Für den Spielort sind keine Koordinaten hinterlegt.", "No coordinates set for the venue.", \
    "Aucune coordonnée enregistrée pour le lieu.")                                                             \
  T(noFood, "Keine Brotzeit-Möglichkeiten in der Nähe gefunden.", "No food options found nearby.",             \
    "Aucun commerce trouvé à proximité.")                                                                      \
  T(bakery, "Bäckerei", "Bakery", "Boulangerie")                                                               \
  T(butcher, "Metzgerei", "Butcher", "Boucherie")                                                              \
  T(supermarket, "Supermarkt", "Supermarket", "Supermarché")                                                   \
  T(walk, " Min. zu Fuß", " min walk", " min à pied")                                                          \
  T(open, "Geöffnet", "Open", "Ouvert")                                                                        \
  T(hoursUnknown, "Zeiten unbekannt", "Hours unknown", "Horaires inconnus")                                    \
  T(close, "Schließen", "Close", "Fermer")                                                                     \
  /* farewell */                                                                                               \
  T(goodbye, "Auf Wiedersehen!", "Goodbye!", "Au revoir !")

// Several entries look alike but cover different cases. noCoordinates is for a venue whose
// position is unknown, so there is nothing to search around, while noFood is for a search that
// found nothing nearby. open and hoursUnknown describe a shop's opening state, whereas close is
// the label of an action; the list has no text for a shop that is shut. noLimit takes the place of
// a number with minutes when a round has no time limit. pageRules is the full page name and
// rulesJump its short form, so a change to one usually concerns the other.
KX_TEXT_TABLE(presentation, KX_PRESENTATION_TEXTS)
