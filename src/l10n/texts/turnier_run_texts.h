/*
 * Supplies the wording used while a team tournament is being played, from drawing and announcing
 * pairings through entering results to undoing rounds and swapping players. As with the results
 * texts, the strings sit in a list macro that takes another macro T and calls it once per entry
 * with a name and three translations. KX_TEXT_TABLE at the end receives that list together with
 * the table name turnierRun. Several entries are templates with numbered placeholders, so the text
 * and the values filled into it have to change together. Many confirmation questions describe what
 * an action deletes or keeps, which ties them to that action's behaviour.
 */
#pragma once
// Texts of the running team tournament: its chips, banners, round pane, round
// timer, director's menu, result dialog, pairing and parameter editors, round
// log and player swap.
#include "l10n/text.h"

// Arguments run name, German, English, French; adjacent literals without a comma form one string,
// so a missing comma merges two languages. Placeholder numbers carry the same meaning in all
// three: resultNoticeBody takes round, both sides, both scores and winner, so 2, A, B, 13, 7, A
// gives "Round 2", "A against B", "Result: 13:7", "Winner: A". In bumpHint %1 occurs twice and
// both need filling; with 13, a 9:6 finish has a gap of 4 and becomes 13:10. Quotes inside texts
// are typographic because a plain one would end the literal. The 5 in fiveMinutes is fixed
// wording, not a placeholder.
#define KX_TURNIER_RUN_TEXTS(T)                                                                                              \
  /* chips */                                                                                                                \
  T(chipHelpers, "Helfer", "Helpers", "Bénévoles")                                                                           \
  T(chipStandings, "Tabelle", "Standings", "Classement")                                                                     \
  T(chipBracket, "Baum", "Bracket", "Arbre")                                                                                 \
  T(chipRegistration, "Anmeldung", "Registration", "Inscription")                                                            \
  T(chipAwards, "Siegerehrung", "Award ceremony", "Cérémonie de remise des prix")                                            \
  T(chipSummary, "Zusammenfassung", "Summary", "Récapitulatif")                                                              \
  T(round, "Runde ", "Round ", "Tour ")                                                                                      \
  T(koFinal, "Finale", "Final", "Finale")                                                                                    \
  T(koSemi, "Halbfinale", "Semifinals", "Demi-finales")                                                                      \
  T(koQuarter, "Viertelfinale", "Quarterfinals", "Quarts de finale")                                                         \
  T(koEighth, "Achtelfinale", "Round of 16", "Huitièmes de finale")                                                          \
  T(koLast, "Letzte ", "Last ", "Dernier ")                                                                                  \
  T(scoreboard, "Anzeigetafel", "Scoreboard", "Tableau d'affichage")                                                         \
  T(printHistory, "Spielhistorie als PDF", "Game history as PDF", "Historique des parties en PDF")                           \
  /* banners */                                                                                                              \
  T(drawingShort, "Verlosung läuft", "Draw in progress", "Tirage en cours")                                                  \
  T(drawingLong, "Verlosung läuft — Paarungen umsetzen, dann bekanntgeben.",                                                 \
    "Draw in progress — adjust pairings, then announce.", "Tirage en cours — ajustez les rencontres, puis annoncez.")        \
  T(adjustPairings, "Paarungen umsetzen", "Adjust pairings", "Ajuster les rencontres")                                       \
  T(announcePairings, "Paarungen bekanntgeben", "Announce pairings", "Annoncer les rencontres")                              \
  T(roundFinished, "Runde zuende — Verlosung der nächsten Runde starten.",                                                   \
    "Round finished — start the draw for the next round.", "Manche terminée — lancez le tirage du tour suivant.")            \
  T(startDraw, "Verlosung starten", "Start draw", "Lancer le tirage")                                                        \
  T(continueButton, "Weiter", "Continue", "Continuer")                                                                       \
  T(allPlayed, "Alle geplanten Runden sind gespielt.", "All planned rounds have been played.",                               \
    "Tous les tours prévus ont été joués.")                                                                                  \
  T(addRound, "Eine Runde anhängen", "Add a round", "Ajouter un tour")                                                       \
  T(inProgress, "Runde läuft – noch keine Ergebnisse.", "Round in progress – no results yet.",                               \
    "Tour en cours – aucun résultat pour l'instant.")                                                                        \
  T(resultNoticeTitle, "Spielergebnis eingetragen", "Game result recorded", "Résultat enregistré")                           \
  T(resultNoticeBody, "Runde %1\n%2 gegen %3\n\nErgebnis: %4:%5\nSieger: %6",                                                \
    "Round %1\n%2 against %3\n\nResult: %4:%5\nWinner: %6",                                                                  \
    "Tour %1\n%2 contre %3\n\nRésultat : %4:%5\nVainqueur : %6")                                                             \
  T(resultsIn, "Runde läuft – %1 von %2 Ergebnissen eingetragen.", "Round in progress – %1 of %2 results entered.",          \
    "Tour en cours – résultats saisis : %1 sur %2.")                                                                         \
  T(unannouncedHidden, "Verlosung läuft — diese Paarungen sind noch nicht bekanntgegeben.",                                  \
    "Draw in progress — these pairings have not been announced yet.",                                                        \
    "Tirage en cours — ces rencontres ne sont pas encore annoncées.")                                                        \
  T(notAnnounced, "Noch nicht bekanntgegeben.", "Not announced yet.", "Pas encore annoncé.")                                 \
  /* timer */                                                                                                                \
  T(timeUp, "Zeit abgelaufen!", "Time is up!", "Temps écoulé !")                                                             \
  T(timerStart, "Start", "Start", "Démarrer")                                                                                \
  T(timerReset, "Zurücksetzen", "Reset", "Réinitialiser")                                                                    \
  T(startedAt, "Start ", "Started ", "Démarré à ")                                                                           \
  T(endedAt, "Abgelaufen ", "Ended ", "Expiré à ")                                                                           \
  T(fiveMinutes, "Noch 5 Minuten — letzte Aufnahme beginnen!", "5 minutes left — start the final end!",                      \
    "5 minutes restantes — entamez la dernière mène !")                                                                      \
  /* menu */                                                                                                                 \
  T(menuTooltip, "Turnierleitung", "Tournament director", "Direction du tournoi")                                            \
  T(winLoss, "Sieg/Niederlagen-Übersicht", "Win/loss overview", "Vue victoires/défaites")                                    \
  T(roundLog, "Runden-Informationen", "Round information", "Informations sur les tours")                                     \
  T(togglePlayerNames, "Spielernamen anzeigen", "Show player names", "Afficher les noms des joueurs")                        \
  T(swapPlayer, "Spieler tauschen", "Swap player", "Remplacer un joueur")                                                    \
  T(withdrawTeam, "Team abmelden", "Withdraw team", "Désinscrire l'équipe")                                                  \
  T(pausedHint, "Das Turnier ist pausiert; die Runden ruhen, bis es fortgesetzt wird.",                                      \
    "The tournament is paused; its rounds rest until it is resumed.",                                                        \
    "Le tournoi est en pause ; ses tours attendent sa reprise.")                                                             \
  T(whichTeam, "Welches Team abmelden?", "Which team withdraws?", "Quelle équipe se désinscrit ?")                           \
  T(searchTeam, "Team oder Spieler suchen", "Search team or player", "Rechercher une équipe ou un joueur")                   \
  T(noTeamFound, "Kein Team passt zur Suche.", "No team matches the search.", "Aucune équipe ne correspond.")                \
  T(shortenRound, "Eine Runde verkürzen", "Remove a round", "Réduire d'un tour")                                             \
  T(roundParams, "Rundenparameter", "Round parameters", "Paramètres du tour")                                                \
  T(customParams, "Eigene Parameter", "Custom parameters", "Paramètres personnalisés")                                       \
  T(undoDraw, "Auslosung zurücknehmen", "Undo draw", "Annuler le tirage")                                                    \
  T(deleteDraw, "Auslosung löschen", "Delete draw", "Supprimer le tirage")                                                   \
  T(pdfSummary, "Zusammenfassung als PDF", "Summary as PDF", "Récapitulatif en PDF")                                         \
  T(adminTools, "Admin-Werkzeuge", "Admin tools", "Outils admin")                                                            \
  T(annulAwards, "Siegerehrung annullieren", "Annul awards ceremony", "Annuler la remise des prix")                          \
  T(undoRoundResults, "Rundenergebnisse zurücknehmen", "Undo round results", "Annuler les résultats des rondes")             \
  T(fillRandom, "Ergebnisse zufällig füllen", "Fill results randomly", "Remplir les résultats au hasard")                    \
  T(clearRound, "Ergebnisse der Runde löschen", "Clear this round's results", "Effacer les résultats de ce tour")            \
  T(cancel, "Abbrechen", "Cancel", "Annuler")                                                                                \
  T(annulQuestion,                                                                                                           \
    "Das Turnier wird wieder auf „Läuft“ gesetzt und zur letzten Runde zurückgeführt – so, als hätte die "         \
    "Siegerehrung noch nicht stattgefunden. Die Ergebnisse bleiben erhalten.",                                               \
    "The tournament is set back to ‘running’ on its last round — as if the awards ceremony had not yet taken "         \
    "place. Results are kept.",                                                                                              \
    "Le tournoi repasse en « en cours » sur son dernier tour — comme si la remise des prix n'avait pas encore eu "       \
    "lieu. Les résultats sont conservés.")                                                                                   \
  T(deleteDrawQuestion, "Die Auslosung wird gelöscht und die Anmeldung wieder geöffnet. Fortfahren?",                        \
    "The draw will be deleted and registration reopened. Continue?",                                                         \
    "Le tirage sera supprimé et les inscriptions rouvertes. Continuer ?")                                                    \
  T(undoDrawQuestion,                                                                                                        \
    "Die Auslosung dieser Runde wird gelöscht. Die Paarungen können danach neu ausgelost werden. Fortfahren?",               \
    "This round's draw will be deleted. The pairings can then be drawn again. Continue?",                                    \
    "Le tirage de ce tour sera supprimé. Les rencontres pourront ensuite être retirées au sort. Continuer ?")                \
  T(shortenQuestion,                                                                                                         \
    "Die Anzahl der geplanten Runden um eine verringern? Die zuletzt ausgeloste Runde bleibt erhalten.",                     \
    "Reduce the number of planned rounds by one? The round that was drawn last is kept.",                                    \
    "Réduire d'un le nombre de tours prévus ? Le dernier tour tiré reste conservé.")                                         \
  T(deleted, "Gelöscht", "Deleted", "Supprimé")                                                                              \
  T(cannotRedraw, "Neu auslosen nicht möglich — es wurden bereits Spiele erfasst.",                                          \
    "Cannot redraw — games have already been recorded.",                                                                     \
    "Nouveau tirage impossible — des parties ont déjà été enregistrées.")                                                    \
  T(cannotShorten, "Die laufende Runde kann hier nicht entfernt werden – nimm dafür die Auslosung zurück.",                  \
    "The current round can't be removed here — take back its draw instead.",                                                 \
    "Le tour en cours ne peut pas être retiré ici — annulez plutôt son tirage.")                                             \
  T(noRoundResults, "Keine Rundenergebnisse zum Zurücknehmen vorhanden.", "No round results to undo.",                       \
    "Aucun résultat de ronde à annuler.")                                                                                    \
  T(laterRoundPlayedShort, "Keine Auslosung ohne Ergebnisse zum Zurücknehmen vorhanden.",                                    \
    "No draw without results to undo.", "Aucun tirage sans résultats à annuler.")                                            \
  T(whichRound, "Welche Runde zurücknehmen?", "Which round to undo?", "Quelle ronde annuler ?")                              \
  T(undoRoundQuestion,                                                                                                       \
    "„%1“ wird mit ihren Ergebnissen gelöscht. Was aus ihr ausgelost wurde und noch nicht gespielt ist, wird mit "      \
    "zurückgenommen; danach kann neu ausgelost werden. Fortfahren?",                                                         \
    "“%1” will be deleted with its results. What was drawn from it and not yet played is taken back with it; "           \
    "it can then be drawn again. Continue?",                                                                                 \
    "« %1 » sera supprimé avec ses résultats. Ce qui en a été tiré et n'est pas encore joué est annulé avec lui ; " \
    "un nouveau tirage est ensuite possible. Continuer ?")                                                                   \
  T(undoDrawOfQuestion,                                                                                                      \
    "Die Auslosung von „%1“ wird gelöscht, mit allem, was daraus ausgelost wurde. Die Paarungen können danach neu "    \
    "ausgelost werden. Fortfahren?",                                                                                         \
    "The draw of “%1” will be deleted, with everything drawn from it. The pairings can then be drawn again. "            \
    "Continue?",                                                                                                             \
    "Le tirage de « %1 » sera supprimé, avec tout ce qui en a été tiré. Les rencontres pourront ensuite être "        \
    "retirées au sort. Continuer ?")                                                                                         \
  /* round matches view and match tile */                                                                                    \
  T(roundLocked,                                                                                                             \
    "Diese Runde ist gesperrt — die nächste Runde hat bereits begonnen. Ergebnisse können nicht mehr geändert werden.",      \
    "This round is locked — the next round has already begun. Results can no longer be changed.",                            \
    "Ce tour est verrouillé — le tour suivant a déjà commencé. Les résultats ne peuvent plus être modifiés.")                \
  T(bye, "Freilos", "Bye", "Exempt")                                                                                         \
  T(soloBalls, "Solo · 6 Kugeln", "Solo · 6 boules", "Solo · 6 boules")                                                      \
  T(ballsEach, "je %1 Kugeln", "%1 boules each", "%1 boules chacun")                                                         \
  T(noLaneSheet, "Keine Bahn", "No lane", "Aucune piste")                                                                    \
  /* result dialog */                                                                                                        \
  T(enterResult, "Ergebnis eintragen", "Enter result", "Saisir le résultat")                                                 \
  T(swapSides, "Spieler A/B tauschen", "Swap players A/B", "Permuter les joueurs A/B")                                       \
  T(bumpHint,                                                                                                                \
    "Bei Zeitlimit: Endstand eintragen — die Differenz bis %1 wird auf beide Punkte addiert (der Sieger "                  \
    "endet auf %1).",                                                                                                        \
    "With a time limit: enter the final score — the gap to %1 is added to both scores (the winner ends on %1).",             \
    "Avec une limite de temps : saisissez le score final — l'écart jusqu'à %1 est ajouté aux deux scores (le "          \
    "gagnant termine à %1).")                                                                                                \
  T(noBumpHint, "Bei Zeitablauf: Endstand eintragen, wie er steht — der höhere Wert gewinnt.",                               \
    "On a time-limit finish: enter the final score as it stands — the higher score wins.",                                   \
    "À la fin du temps : saisissez le score final tel quel — le score le plus élevé gagne.")                                 \
  T(lane, "Bahn", "Lane", "Piste")                                                                                           \
  T(noLane, "Keine Bahn", "No lane", "Aucune piste")                                                                         \
  T(weatherAtVenue, "Wetter am Spielort", "Weather at the venue", "Météo sur le site")                                       \
  T(required, "Pflichtfeld", "Required", "Obligatoire")                                                                      \
  T(drawImpossible, "Unentschieden ist nicht möglich — es muss einen Sieger geben.",                                         \
    "A draw isn't possible — there must be a winner.", "Un match nul est impossible — il doit y avoir un vainqueur.")        \
  T(mustReach, "Ein Spieler muss %1 Punkte erreichen und mehr als der Gegner.",                                              \
    "One player must reach %1 points and score more than the opponent.",                                                     \
    "Un joueur doit atteindre %1 points et marquer plus que l'adversaire.")                                                  \
  T(deleteResult, "Ergebnis löschen", "Delete result", "Supprimer le résultat")                                              \
  T(save, "Speichern", "Save", "Enregistrer")                                                                                \
  T(replaceResultTitle, "Ergebnis ersetzen?", "Replace the result?", "Remplacer le résultat ?")                              \
  T(replaceResultText, "Für dieses Spiel ist schon %1 eingetragen. Durch %2 ersetzen?",                                      \
    "This match already has %1. Replace it with %2?", "Ce match a déjà %1. Le remplacer par %2 ?")                           \
  T(replaceResult, "Ersetzen", "Replace", "Remplacer")                                                                       \
  /* pairing editor */                                                                                                       \
  T(pairingsLocked, "Die Runde ist bereits gestartet — die Paarungen sind gesperrt.",                                        \
    "The round has already started — pairings are locked.",                                                                  \
    "La manche a déjà commencé — les rencontres sont verrouillées.")                                                         \
  T(tapTwoTeams, "Tippe zwei Teams an, um sie zu tauschen.", "Tap two teams to swap them.",                                  \
    "Touchez deux équipes pour les échanger.")                                                                               \
  T(oneRematch, "1 Paarung spielt zum zweiten Mal gegeneinander.", "1 pairing would be a rematch.",                          \
    "1 rencontre serait une revanche.")                                                                                      \
  T(manyRematches, "%1 Paarungen spielen zum zweiten Mal gegeneinander.", "%1 pairings would be rematches.",                 \
    "%1 rencontres seraient des revanches.")                                                                                 \
  T(resolveConflict, "Konflikt auflösen", "Resolve conflict", "Résoudre le conflit")                                         \
  T(noConflictFree, "Keine konfliktfreie Umsetzung möglich.", "No conflict-free arrangement possible.",                      \
    "Aucun arrangement sans conflit possible.")                                                                              \
  T(back, "Zurück", "Back", "Retour")                                                                                        \
  /* round parameters */                                                                                                     \
  T(paramsTitle, "Parameter Runde %1", "Round %1 parameters", "Paramètres du tour %1")                                       \
  T(paramsHint, "Diese Werte gelten nur für diese Runde. Ohne Änderung gelten die Turnier-Voreinstellungen.",                \
    "These values apply to this round only. Without a change the tournament defaults apply.",                                \
    "Ces valeurs s'appliquent uniquement à ce tour. Sans modification, les valeurs par défaut du tournoi "                 \
    "s'appliquent.")                                                                                                         \
  T(timeLimitLabel, "Zeitlimit pro Runde (min)", "Time limit per round (min)", "Limite de temps par tour (min)")             \
  T(noLimit, "Kein Limit", "No limit", "Sans limite")                                                                        \
  T(endsAfterLabel, "Aufnahmen nach Zeitablauf", "Ends after time limit", "Mènes après le temps imparti")                    \
  T(endsAfterNone, "Nur die laufende Aufnahme wird fertig gespielt.", "Only the current end is finished.",                   \
    "Seule la mène en cours est terminée.")                                                                                  \
  T(endsAfterSome, "Laufende Aufnahme fertig und dann noch %1.", "Finish the current end, then %1 more.",                    \
    "Terminer la mène en cours, puis encore %1.")                                                                            \
  T(pointsToWinLabel, "Punkte zum Sieg", "Points to win", "Points pour gagner")                                              \
  T(pointsToWinHint, "Standard 13. Für Miniturniere z. B. 7 oder 9.",                                                        \
    "Standard is 13. For mini tournaments e.g. 7 or 9.", "Standard : 13. Pour les mini-tournois p. ex. 7 ou 9.")             \
  T(paramsSaved, "Rundenparameter gespeichert.", "Round parameters saved.", "Paramètres du tour enregistrés.")               \
  /* round log */                                                                                                            \
  T(noProtocol, "Für dieses Turnier wurde noch kein Auslosungs-Protokoll erzeugt.",                                          \
    "No draw protocol has been generated for this tournament yet.",                                                          \
    "Aucun protocole de tirage n'a encore été généré pour ce tournoi.")                                                      \
  T(manualPairing, "Manuelle Paarung", "Manual pairing", "Appariement manuel")                                               \
  T(pairings, "Paarungen", "Pairings", "Rencontres")                                                                         \
  T(open, "offen", "open", "ouvert")                                                                                         \
  T(recorded, "erfasst", "recorded", "saisi")                                                                                \
  T(changed, "geändert", "changed", "modifié")                                                                               \
  T(asPdf, "Als PDF", "As PDF", "En PDF")                                                                                    \
  T(copyAll, "Alle kopieren", "Copy all", "Tout copier")                                                                     \
  T(close, "Schließen", "Close", "Fermer")                                                                                   \
  T(copied, "Protokoll in die Zwischenablage kopiert.", "Protocol copied to the clipboard.",                                 \
    "Protocole copié dans le presse-papiers.")                                                                               \
  /* swap sheet */                                                                                                           \
  T(swapExplain,                                                                                                             \
    "Tippe auf einen Spieler, um ihn gegen einen anderen (oder neuen) Spieler zu tauschen. Möglich auch während des "      \
    "Turniers – der neue Spieler übernimmt Spielplan und Ergebnisse des Teams.",                                             \
    "Tap a player to swap them for another (or new) player. Also possible mid-tournament — the new player inherits "       \
    "the team's schedule and results.",                                                                                      \
    "Touchez un joueur pour le remplacer par un autre (ou un nouveau) joueur. Possible aussi en cours de tournoi — "       \
    "le nouveau joueur reprend le programme et les résultats de l'équipe.")                                                  \
  T(roundWord, "Runde", "Round", "Tour")                                                                                     \
  T(noTeams, "Keine Teams vorhanden.", "No teams yet.", "Aucune équipe pour le moment.")                                     \
  T(chooseReplacement, "Ersatzspieler wählen", "Choose replacement", "Choisir le remplaçant")                                \
  T(swapped, "Getauscht: %1 übernimmt.", "Swapped: %1 takes over.", "Remplacé : %1 prend le relais.")                        \
  T(alreadyInTournament, "Dieser Spieler nimmt bereits am Turnier teil.",                                                    \
    "This player already competes in the tournament.", "Ce joueur participe déjà au tournoi.")

// Names must stay unique within this list, which is why near twins carry different ones: noLane
// and noLaneSheet share their wording, while round ends in a space so that a number can follow and
// roundWord does not. koLast works like round, giving "Last 32" when 32 is appended, whereas the
// stages from the round of 16 onwards have complete names of their own. Singular and plural are
// separate entries too: oneRematch has its 1 written out and takes no value, manyRematches needs
// one for %1, so 3 gives "3 pairings would be rematches."
KX_TEXT_TABLE(turnierRun, KX_TURNIER_RUN_TEXTS)
