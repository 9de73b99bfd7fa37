/*
 * Keeps the wording of the championship screens as one list in which an entry ties an identifier
 * to its German, English and French text, in that order. The list is a macro that takes another
 * macro, T, and applies it to the entries, so the identifiers and the three languages are written
 * down once and cannot drift apart between separate tables. Nothing is produced until the list is
 * handed to KX_TEXT_TABLE, which decides what an entry turns into. Texts with %1 or %2 are
 * templates that need their values filled in before display.
 */
#pragma once
// The screens that run a club championship: stages, the advance bar, the
// result dialog, group cards, knock-out ties, the pairing editor, summary,
// ranking, history, presentation and the result sheet scan.
#include "l10n/text.h"

#define KX_CHAMPIONSHIP_SCREEN_TEXTS(T)                                                                                  \
  T(stageTable, "Tabelle", "Standings", "Classement")                                                                    \
  T(stageFinals, "Finalrunde", "Finals", "Phase finale")                                                                 \
  T(stageBracket, "Baum", "Bracket", "Arbre")                                                                            \
  T(stageAwards, "Siegerehrung", "Award ceremony", "Cérémonie de remise des prix")                                       \
  T(stageSummary, "Zusammenfassung", "Summary", "Récapitulatif")                                                         \
  T(scoreboard, "Anzeigetafel", "Scoreboard", "Tableau d'affichage")                                                     \
  T(more, "Weiteres", "More", "Plus")                                                                                    \
  T(drawMessage, "Verlosung läuft — Paarungen umsetzen, dann bekanntgeben.",                                             \
    "Draw in progress — adjust pairings, then announce.", "Tirage en cours — ajustez les rencontres, puis annoncez.")    \
  T(announcePairings, "Paarungen bekanntgeben", "Announce pairings", "Annoncer les rencontres")                          \
  T(roundDoneMessage, "Runde zuende — Verlosung der nächsten Runde starten.",                                            \
    "Round finished — start the draw for the next round.", "Manche terminée — lancez le tirage du tour suivant.")        \
  T(startDraw, "Verlosung starten", "Start draw", "Lancer le tirage")                                                    \
  T(advance, "Weiter", "Continue", "Continuer")                                                                          \
  T(exportPdf, "Als PDF exportieren", "Export as PDF", "Exporter en PDF")                                                \
  T(scanResults, "Ergebnisliste fotografieren", "Photograph result list", "Photographier la liste des résultats")        \
  T(fillOpen, "Offene Spiele zufällig füllen", "Fill open matches randomly", "Remplir les matchs ouverts au hasard")     \
  T(clearAll, "Alle Ergebnisse entfernen", "Clear all results", "Effacer tous les résultats")                            \
  T(clearAllText,                                                                                                        \
    "Alle Ergebnisse dieser Runde entfernen? Bereits ausgeloste Folgerunden werden dabei zurückgesetzt.",                \
    "Clear all results of this round? Any knockout rounds already drawn will be reset.",                                 \
    "Effacer tous les résultats de ce tour ? Les phases à élimination déjà tirées seront réinitialisées.")               \
  T(adminTools, "Admin-Werkzeuge", "Admin tools", "Outils admin")                                                        \
  T(undoDraw, "Auslosung löschen", "Delete draw", "Supprimer le tirage")                                                 \
  T(undoRound, "Rundenergebnisse zurücknehmen", "Undo round results", "Annuler les résultats des rondes")                \
  T(deleteButton, "Löschen", "Delete", "Supprimer")                                                                      \
  T(applied, " eingetragen, ", " applied, ", " validés, ")                                                               \
  T(skipped, " übersprungen.", " skipped.", " ignorés.")                                                                 \
  /* result dialog */                                                                                                    \
  T(enterResult, "Ergebnis eintragen", "Enter result", "Saisir le résultat")                                             \
  T(swapPlayers, "Spieler A/B tauschen", "Swap players A/B", "Permuter les joueurs A/B")                                 \
  T(deleteResult, "Ergebnis löschen", "Delete result", "Supprimer le résultat")                                          \
  T(lane, "Bahn", "Lane", "Piste")                                                                                       \
  T(noLane, "Keine Bahn", "No lane", "Aucune piste")                                                                     \
  T(weatherAtVenue, "Wetter am Spielort", "Weather at the venue", "Météo sur le site")                                   \
  T(required, "Pflichtfeld", "Required", "Obligatoire")                                                                  \
  T(scoreRule, "Ein Spieler muss %1 Punkte erreichen und mehr als der Gegner.",                                          \
    "One player must reach %1 points and score more than the opponent.",                                                 \
    "Un joueur doit atteindre %1 points et marquer plus que l'adversaire.")                                              \
  T(deleteResultText, "Dieses Ergebnis löschen? Bereits ausgeloste Folgerunden werden dabei zurückgesetzt.",             \
    "Delete this result? Any knockout rounds already drawn will be reset.",                                              \
    "Supprimer ce résultat ? Les phases à élimination déjà tirées seront réinitialisées.")                               \
  T(correctResult, "Ergebnis ändern", "Change result", "Modifier le résultat")                                           \
  /* group stage */                                                                                                      \
  T(group, "Gruppe %1", "Group %1", "Poule %1")                                                                          \
  T(openOne, "1 Spiel offen", "1 game left", "1 partie restante")                                                        \
  T(openMany, "%1 Spiele offen", "%1 games left", "%1 parties restantes")                                                \
  T(randomResults, "Zufallsergebnisse", "Random results", "Résultats aléatoires")                                        \
  T(colPlayer, "Spieler", "Player", "Joueur")                                                                            \
  T(colGames, "Sp.", "GP", "J")                                                                                          \
  T(colWins, "S", "W", "V")                                                                                              \
  T(colDiff, "Diff", "Diff", "Diff")                                                                                     \
  T(colPointsFor, "Pkt+", "Pts+", "Pts+")                                                                                \
  T(moveToGroup, "In Gruppe verschieben", "Move to group", "Déplacer vers la poule")                                     \
  T(period, "Zeitraum", "Period", "Période")                                                                             \
  /* knock-out */                                                                                                        \
  T(editPairings, "Paarungen ändern", "Edit pairings", "Modifier les matchs")                                            \
  T(firstLeg, "Hinspiel", "First leg", "Match aller")                                                                    \
  T(secondLeg, "Rückspiel", "Second leg", "Match retour")                                                                \
  T(firstLegShort, "Hin", "1st", "Aller")                                                                                \
  T(secondLegShort, "Rück", "2nd", "Retour")                                                                             \
  T(aggregate, "Gesamt", "Aggregate", "Cumul")                                                                           \
  T(knockoutLater, "Die K.-o.-Runde wird nach Abschluss der Vorrunde ausgelost.",                                        \
    "The knockout bracket is drawn once the group stage is complete.",                                                   \
    "Le tableau à élimination est tiré une fois la phase de poules terminée.")                                           \
  T(pairingsOpenHint,                                                                                                    \
    "Tippe zwei Spieler an, um sie zu tauschen — möglich, solange noch kein Ergebnis dieser Runde eingetragen ist.",     \
    "Tap two players to swap them — possible as long as no result of this round has been entered.",                      \
    "Touchez deux joueurs pour les permuter — possible tant qu'aucun résultat de ce tour n'a été saisi.")                \
  T(pairingsStarted, "Die Runde hat schon begonnen — die Paarungen sind nicht mehr änderbar.",                           \
    "The round has already started — pairings can no longer be changed.",                                                \
    "Le tour a déjà commencé — les matchs ne peuvent plus être modifiés.")                                               \
  T(back, "Zurück", "Back", "Retour")                                                                                    \
  /* summary */                                                                                                          \
  T(noSummary, "Noch keine Auswertung — das Finale ist noch nicht gespielt.",                                            \
    "No summary yet — the final hasn't been played.", "Pas encore de récapitulatif — la finale n'a pas été jouée.")      \
  T(awardsHeading, "Auszeichnungen", "Awards", "Récompenses")                                                            \
  T(statsHeading, "Statistik", "Statistics", "Statistiques")                                                             \
  T(totalGames, "Spiele gesamt", "Total games", "Total des parties")                                                     \
  T(totalBalls, "Kugeln gesamt", "Total balls", "Total des boules")                                                      \
  T(avgBalls, "⌀ Kugeln pro Spiel", "Avg balls per game", "Moyenne de boules par partie")                                \
  T(biggestWin, "Höchster Sieg", "Biggest win", "Plus large victoire")                                                   \
  T(closestGame, "Knappste Partie", "Closest game", "Partie la plus serrée")                                             \
  T(mostGames, "Meiste Spiele bestritten", "Most games played", "Plus de parties jouées")                                \
  T(finalists, "Finalteilnehmer", "Finalists", "Finalistes")                                                             \
  T(groupWinners, "Gruppensieger", "Group winners", "Vainqueurs de poule")                                               \
  T(mostPlayedLane, "Meistgespielte Bahn", "Most-played lane", "Piste la plus jouée")                                    \
  T(finishTournament, "Turnier beenden", "Finish tournament", "Terminer le tournoi")                                     \
  T(finishQuestion, "Turnier beenden?", "Finish tournament?", "Terminer le tournoi ?")                                   \
  T(finishText,                                                                                                          \
    "Das Turnier wird als beendet gekennzeichnet und alle Teilnehmer erhalten die Nachrichten zum Turnierende und "      \
    "zur Siegerehrung.",                                                                                                 \
    "The tournament will be marked as finished and all participants receive the tournament-end and awards "              \
    "ceremony notices.",                                                                                                 \
    "Le tournoi sera marqué comme terminé et tous les participants recevront les avis de fin du tournoi et de "        \
    "remise des prix.")                                                                                                  \
  T(finished, "Turnier abgeschlossen.", "Tournament completed.", "Tournoi terminé.")                                     \
  T(awardChampion, "Turniersieger", "Champion", "Champion")                                                              \
  T(awardMostWins, "Meiste Siege", "Most wins", "Plus de victoires")                                                     \
  T(awardTopScorer, "Topscorer (Kugeln)", "Top scorer (balls)", "Meilleur marqueur (boules)")                            \
  T(awardBestDefense, "Beste Defensive (wenigste erhaltene)", "Best defense (fewest conceded)",                          \
    "Meilleure défense (moins encaissé)")                                                                                \
  T(awardBestDiff, "Bestes Punktverhältnis", "Best point difference", "Meilleure différence de points")                  \
  /* ranking and history */                                                                                              \
  T(pillWins, "Siege", "Wins", "Victoires")                                                                              \
  T(pillPoints, "Punkte", "Score", "Score")                                                                              \
  T(pillRatio, "Verhältnis", "Ratio", "Ratio")                                                                           \
  T(onlyMine, "Nur eigene", "Only mine", "Seulement les miens")                                                          \
  T(all, "Alle", "All", "Tous")                                                                                          \
  T(searchByName, "Nach Name suchen", "Search by name", "Rechercher par nom")                                            \
  T(noGameYet, "Noch kein Spiel erfasst.", "No game recorded yet.", "Aucune partie enregistrée pour l'instant.")         \
  T(noGameYetMessage, "Erfasse das erste Spiel über den „+\"-Button.", "Record the first game with the “+” button.",     \
    "Enregistrez la première partie avec le bouton « + ».")                                                              \
  T(noHits, "Keine Treffer.", "No matches.", "Aucune correspondance.")                                                   \
  /* presentation and trophies */                                                                                        \
  T(badgeDrawing, "Verlosung läuft", "Draw in progress", "Tirage en cours")                                              \
  T(badgeRoundDone, "Runde zuende", "Round finished", "Manche terminée")                                                 \
  T(pageRanking, "Gesamtplatzierung", "Overall ranking", "Classement général")                                           \
  T(pageHistory, "Spielhistorie", "Game History", "Historique des parties")                                              \
  T(pageTrophies, "Pokale", "Trophies", "Trophées")                                                                      \
  T(noParticipantsForAwards, "Noch keine Teilnehmer für Auszeichnungen.", "No participants for awards yet.",             \
    "Aucun participant pour les récompenses pour l'instant.")                                                            \
  T(moreTrophiesLater, "Sobald Spiele erfasst sind, werden hier weitere Pokale vergeben.",                               \
    "More trophies are awarded once games have been recorded.",                                                          \
    "D'autres trophées sont décernés une fois des parties enregistrées.")                                                \
  /* result sheet scan */                                                                                                \
  T(scanAgain, "Erneut scannen", "Scan again", "Scanner à nouveau")                                                      \
  T(scanHint,                                                                                                            \
    "Fotografiere die gedruckte Ergebnisliste. Die erkannten Ergebnisse erscheinen unten und können vor dem "           \
    "Übernehmen korrigiert werden.",                                                                                     \
    "Photograph the printed result list. The recognized results appear below and can be corrected before you apply "     \
    "them.",                                                                                                             \
    "Photographiez la liste imprimée des résultats. Les résultats reconnus apparaissent ci-dessous et peuvent être " \
    "corrigés avant la validation.")                                                                                     \
  T(nothingRecognized, "Kein Ergebnis erkannt. Bitte näher und mit besserem Licht erneut fotografieren.",                \
    "No result recognized. Try again, closer and with better light.",                                                    \
    "Aucun résultat reconnu. Réessayez de plus près et avec un meilleur éclairage.")                                     \
  T(addRow, "Zeile hinzufügen", "Add row", "Ajouter une ligne")                                                          \
  T(apply, "Übernehmen", "Apply", "Valider")                                                                             \
  T(player1, "Spieler 1", "Player 1", "Joueur 1")                                                                        \
  T(player2, "Spieler 2", "Player 2", "Joueur 2")                                                                        \
  T(applyResult, "Ergebnis übernehmen", "Apply result", "Reprendre le résultat")                                         \
  T(enlarge, "Vergrößern", "Enlarge", "Agrandir")                                                                        \
  T(scanEmpty, "Noch keine Ergebnisse erfasst — nimm ein Foto der Ergebnisliste auf.",                                   \
    "No results captured yet — take a photo of the result list.",                                                        \
    "Aucun résultat saisi pour l'instant — prenez une photo de la liste des résultats.")                                 \
  T(takePhoto, "Foto aufnehmen", "Take photo", "Prendre une photo")                                                      \
  T(ocrFailed, "Texterkennung fehlgeschlagen.", "Text recognition failed.", "Échec de la reconnaissance de texte.")      \
  T(nothingToApply, "Keine neuen Ergebnisse zum Übernehmen.", "No new results to apply.",                                \
    "Aucun nouveau résultat à valider.")                                                                                 \
  T(applyFailed, "Speichern fehlgeschlagen (%1 bereits eingetragen): %2", "Saving failed (%1 already applied): %2",      \
    "Échec de l'enregistrement (%1 déjà validés) : %2")                                                                  \
  T(statusNew, "Neu", "New", "Nouveau")                                                                                  \
  T(statusDuplicate, "Bereits vorhanden", "Already exists", "Déjà existant")                                             \
  T(statusConflict, "Anderes Ergebnis vorhanden", "Different result exists", "Résultat différent existant")              \
  T(statusNoMatch, "Kein passendes Spiel", "No matching game", "Aucun match correspondant")                              \
  T(statusIncomplete, "Unvollständig", "Incomplete", "Incomplet")                                                        \
  T(statusInvalid, "Ungültiges Ergebnis", "Invalid result", "Résultat invalide")

// Has to follow the list, and text.h has to be included before it. The list's name is passed
// without parentheses, so the preprocessor leaves it unexpanded until it is given a macro to use
// as T. A new text therefore needs only a new entry above, with an identifier not yet used in this
// list, since a repeated one would be expanded twice. The list macro stays defined for whatever
// includes this header, so its name must differ from those of the other text lists.
KX_TEXT_TABLE(championshipScreens, KX_CHAMPIONSHIP_SCREEN_TEXTS)
