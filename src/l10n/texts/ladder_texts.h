/*
 * Holds the ladder's user-visible texts as one list, in which a row ties a key to its German,
 * English and French wording, in that order. The list is a macro that takes another macro, T, as
 * its parameter, so on its own it produces no code; rows turn into something only where the list
 * is expanded with a concrete T. The table macro at the end receives the list by name together
 * with the name ladder, which makes the list the single place where a text is added or reworded.
 * Several rows are fragments to be joined around a number or date at run time, so their spaces and
 * punctuation matter as much as their words.
 */
#pragma once
// Texts of the ladder: the games tab, the pyramid, the game history, the
// demotion warning, game entry, the celebrations and the bag-tag ladder.
#include "l10n/text.h"

// T takes four arguments: key, German, English, French. Adjacent literals without a comma join
// into one argument, as in quickAssignHint, so a comma lost between languages merges two texts and
// leaves T one argument short. Every row but the last needs its trailing backslash, and notes must
// be block comments, because a line comment would swallow all rows after it. Edge spaces in
// fragments are deliberate: scoreRuleBefore, 21 and scoreRuleAfter give "One player must reach 21
// points and score more than the opponent." Counts of one have their own rows, since nGames after
// 1 would read "1 games".
#define KX_LADDER_TEXTS(T)                                                                                                \
  /* games tab */                                                                                                         \
  T(demotionTooltip, "Abstiegs-Prüfung jetzt ausführen", "Run demotion check now",                                        \
    "Lancer la vérification des rétrogradations maintenant")                                                              \
  T(scoreboardTooltip, "Anzeigetafel", "Scoreboard", "Tableau d'affichage")                                               \
  T(newGameResult, "Neues Spielergebnis", "New game result", "Nouveau résultat de partie")                                \
  T(positionHistory, "Positionsverlauf", "Position history", "Historique des positions")                                  \
  T(adminTools, "Admin-Werkzeuge", "Admin tools", "Outils admin")                                                         \
  T(resetHistory, "Spielhistorie leeren", "Clear game history", "Effacer l'historique des parties")                       \
  T(noTournamentManager, "Kein aktives Turnier — lege erst ein Turnier in den Stammdaten an.",                            \
    "No active tournament — create one in the master data first.",                                                        \
    "Aucun tournoi actif — créez-en un d'abord dans les données de base.")                                                \
  T(noTournamentTitle, "Noch keine Turniere für dich.", "No tournaments for you yet.", "Aucun tournoi pour toi.")         \
  T(noTournamentMessage, "Sobald dein Verein dich zu einem Turnier hinzufügt, erscheint es hier.",                        \
    "As soon as your club adds you to a tournament, it shows up here.",                                                   \
    "Dès que ton club t'ajoute à un tournoi, il apparaît ici.")                                                           \
  T(gameHistory, "Spielhistorie", "Game History", "Historique des parties")                                               \
  T(noGamesTitle, "Noch kein Spiel erfasst.", "No game recorded yet.", "Aucune partie enregistrée pour l'instant.")       \
  T(noGamesMessage, "Erfasse das erste Spiel über den „+\"-Button.", "Record the first game with the “+” button.",        \
    "Enregistrez la première partie avec le bouton « + ».")                                                               \
  T(more, "Weitere", "Show more", "Afficher plus")                                                                        \
  T(chooseOpponent, "Gegner wählen", "Choose opponent", "Choisir l'adversaire")                                           \
  T(row, "Reihe", "Row", "Rangée")                                                                                        \
  T(noValidOpponent, "Kein gültiger Gegner für diesen Herausforderer.", "No valid opponent for this challenger.",         \
    "Aucun adversaire valide pour ce challenger.")                                                                        \
  T(otherGame, "Anderes Spiel eintragen", "Enter another game", "Saisir une autre partie")                                \
  T(demotionQuestion, "Abstiegs-Prüfung manuell auslösen?", "Trigger demotion check manually?",                           \
    "Déclencher manuellement la vérification des rétrogradations ?")                                                      \
  T(demotionText, "Alle bereits fälligen Deadlines werden verarbeitet und betroffene Spieler steigen eine Reihe ab.",     \
    "All due deadlines will be processed and affected players will drop one row.",                                        \
    "Toutes les échéances dues seront traitées et les joueurs concernés descendront d'une rangée.")                       \
  T(cancel, "Abbrechen", "Cancel", "Annuler")                                                                             \
  T(runNow, "Jetzt ausführen", "Run now", "Lancer maintenant")                                                            \
  T(noDueDeadline, "Keine fällige Deadline.", "No due deadline.", "Aucune échéance due.")                                 \
  T(oneDeadline, "Eine Deadline verarbeitet.", "One deadline processed.", "Une échéance traitée.")                        \
  T(nDeadlines, " Deadlines verarbeitet.", " deadlines processed.", " échéances traitées.")                               \
  /* pyramid */                                                                                                           \
  T(noParticipants, "Kein Turnier vorhanden.", "No tournament available.", "Aucun tournoi disponible.")                   \
  T(editModeBanner, "Bearbeitungsmodus", "Edit mode", "Mode édition")                                                     \
  T(quick, "Quick", "Quick", "Rapide")                                                                                    \
  T(zoomOut, "Verkleinern", "Zoom out", "Zoom arrière")                                                                   \
  T(zoomIn, "Vergrößern", "Zoom in", "Zoom avant")                                                                        \
  T(edit, "Bearbeiten", "Edit", "Modifier")                                                                               \
  T(notYourself, "Du kannst dich nicht selbst herausfordern.", "You can't challenge yourself.",                           \
    "Vous ne pouvez pas vous défier vous-même.")                                                                          \
  T(notValidOpponent, "Dieser Spieler ist kein gültiger Gegner für dich.",                                                \
    "This player isn't a valid opponent for you.", "Ce joueur n'est pas un adversaire valide pour vous.")                 \
  T(rowPrefix, "Reihe ", "Row ", "Rangée ")                                                                               \
  T(spotsOf, " von ", " of ", " sur ")                                                                                    \
  T(spotsFilled, " Plätzen belegt", " spots filled", " places occupées")                                                  \
  T(noGamesPlayed, "Noch keine Spiele gespielt", "No games played yet", "Aucune partie jouée pour l'instant")             \
  T(oneGame, "1 Spiel", "1 game", "1 partie")                                                                             \
  T(nGames, " Spiele", " games", " parties")                                                                              \
  T(andPrefix, "… und ", "… and ", "… et ")                                                                               \
  T(andMore, " weitere", " more", " de plus")                                                                             \
  /* demotion warning */                                                                                                  \
  T(demotionAhead, "Abstieg droht!", "Demotion ahead!", "Rétrogradation imminente !")                                     \
  T(demotionBefore, "Wenn Du bis ", "You have not recorded a game by ",                                                   \
    "Vous n'avez pas enregistré de partie avant le ")                                                                     \
  T(demotionAfter, " noch kein Spiel eingetragen hast steigst Du ab. Spiel bald, sonst fällst du eine Reihe zurück.",     \
    ". Play soon, or you'll drop a row.", ". Jouez bientôt, sinon vous descendrez d'une rangée.")                         \
  /* history */                                                                                                           \
  T(newRibbon, "Neu", "New", "Nouveau")                                                                                   \
  T(lane, "Bahn", "Lane", "Piste")                                                                                        \
  /* game entry */                                                                                                        \
  T(endedTitle, "Turnier ist beendet.", "Tournament has ended.", "Le tournoi est terminé.")                               \
  T(endedSubtitle, "Keine weiteren Spiele oder Herausforderungen möglich.",                                               \
    "No further games or challenges possible.", "Plus aucune partie ni défi possible.")                                   \
  T(challenger, "Herausforderer", "Challenger", "Challengeur")                                                            \
  T(challengerHint, "Wer fordert heraus?", "Who is issuing the challenge?", "Qui lance le défi ?")                        \
  T(opponent, "Gegner", "Opponent", "Adversaire")                                                                         \
  T(opponentHint, "Gültige Gegner (eigene Reihe oder eine Reihe höher)", "Valid opponents (same row or one row up)",      \
    "Adversaires valides (même rangée ou une rangée au-dessus)")                                                          \
  T(sameRow, "Gleiche Reihe", "Same row", "Même rangée")                                                                  \
  T(rowAbove, "Eine Reihe höher", "One row up", "Une rangée au-dessus")                                                   \
  T(required, "Pflichtfeld", "Required", "Obligatoire")                                                                   \
  T(readOnlyRefused, "Im Lesemodus können keine Ergebnisse gespeichert werden.",                                          \
    "Results cannot be saved in read-only mode.", "Impossible d'enregistrer des résultats en mode lecture seule.")        \
  T(scoreRuleBefore, "Ein Spieler muss ", "One player must reach ", "Un joueur doit atteindre ")                          \
  T(scoreRuleAfter, " Punkte erreichen und mehr als der Gegner.", " points and score more than the opponent.",            \
    " points et marquer plus que l'adversaire.")                                                                          \
  T(venue, "Spielort", "Venue", "Lieu")                                                                                   \
  T(noVenue, "Kein Spielort", "No venue", "Aucun site")                                                                   \
  T(noLane, "Keine Bahn", "No lane", "Aucune piste")                                                                      \
  T(weatherAtVenue, "Wetter am Spielort", "Weather at the venue", "Météo sur le site")                                    \
  T(save, "Speichern", "Save", "Enregistrer")                                                                             \
  /* celebrations */                                                                                                      \
  T(trophyOne, "Pokal erreicht!", "Trophy unlocked!", "Trophée débloqué !")                                               \
  T(trophyOther, "Pokale erreicht!", "Trophies unlocked!", "Trophées débloqués !")                                        \
  T(trophySubtitle, "Stark gespielt — weiter so!", "Great play — keep it up!", "Beau jeu — continuez comme ça !")         \
  T(close, "Schließen", "Close", "Fermer")                                                                                \
  T(ascentTitle, "Du bist aufgestiegen!", "You climbed up!", "Vous êtes monté !")                                         \
  T(ascentTop, "Du stehst jetzt an der Spitze der Pyramide!", "You are now at the top of the pyramid!",                   \
    "Vous êtes maintenant au sommet de la pyramide !")                                                                    \
  T(ascentWelcome, "Willkommen in Reihe ", "Welcome to row ", "Bienvenue à la rangée ")                                   \
  T(newOpponents, "DEINE NEUEN GEGNER", "YOUR NEW OPPONENTS", "VOS NOUVEAUX ADVERSAIRES")                                 \
  T(continueButton, "Weiter", "Continue", "Continuer")                                                                    \
  /* bag tag */                                                                                                           \
  T(noTags, "Noch keine Tags vergeben.", "No tags assigned yet.", "Aucun tag attribué pour l'instant.")                   \
  T(tagStandings, "Tag-Rangliste", "Tag standings", "Classement des tags")                                                \
  T(recordResult, "Ergebnis erfassen", "Record result", "Enregistrer le résultat")                                        \
  T(createChallenge, "Herausforderung erstellen", "Create challenge", "Créer un défi")                                    \
  /* print menu and toolbar */                                                                                            \
  T(printTooltip, "Drucken", "Print", "Imprimer")                                                                         \
  T(printAttendance, "Anmeldeliste", "Registration list", "Liste d'inscription")                                          \
  T(printDocs, "Turnier-Unterlagen", "Tournament documents", "Documents du tournoi")                                      \
  T(printPyramid, "Pyramide als PDF", "Pyramid as PDF", "Pyramide en PDF")                                                \
  T(printHistory, "Spielhistorie als PDF", "Game history as PDF", "Historique des parties en PDF")                        \
  T(printTips, "Tipps & Tricks fürs erste Turnier", "Tips & tricks for your first tournament",                            \
    "Conseils & astuces pour votre premier tournoi")                                                                      \
  T(clearQuestion,                                                                                                        \
    "Alle Spiele dieses Turniers löschen und die Pyramide auf die ausgeloste Startaufstellung zurücksetzen?",             \
    "Delete every game of this tournament and reset the pyramid to the drawn starting line-up?",                          \
    "Supprimer toutes les parties de ce tournoi et réinitialiser la pyramide à la composition de départ tirée au sort ?") \
  T(clearDone, "Spielhistorie geleert.", "Game history cleared.", "Historique des parties effacé.")                       \
  T(somethingWrong, "Etwas ist schiefgelaufen.", "Something went wrong.", "Une erreur s'est produite.")                   \
  /* quick assignment */                                                                                                  \
  T(quickAssignTitle, "Quick-Zuordnung", "Quick assignment", "Attribution rapide")                                        \
  T(quickAssignHint,                                                                                                      \
    "Spieler am Griff ziehen, um die Reihenfolge zu ändern — oder Reihe und Spalte direkt eingeben. Spalte leer "      \
    "lassen vergibt den nächsten freien Platz.",                                                                          \
    "Drag a player by the handle to reorder — or type the row and column directly. Leave the column blank for the "     \
    "next free spot.",                                                                                                    \
    "Faites glisser un joueur par la poignée pour réordonner — ou saisissez directement la rangée et la colonne. "   \
    "Laissez la colonne vide pour la prochaine place libre.")                                                             \
  T(column, "Spalte", "Column", "Colonne")                                                                                \
  T(rowMissing, "Jeder Spieler braucht eine Reihe ab 1.", "Every player needs a row of 1 or higher.",                     \
    "Chaque joueur a besoin d'une rangée de 1 ou plus.")                                                                  \
  T(cellTwiceA, "Reihe ", "Row ", "La rangée ")                                                                           \
  T(cellTwiceB, ", Spalte ", ", column ", ", colonne ")                                                                   \
  T(cellTwiceC, " ist mehrfach belegt.", " is assigned more than once.", " est attribuée plusieurs fois.")                \
  /* championship corrections */                                                                                          \
  T(stageGroup, "Vorrunde", "Group stage", "Phase de poules")                                                             \
  T(stageRound16, "Achtelfinale", "Round of 16", "Huitièmes de finale")                                                   \
  T(stageQuarter, "Viertelfinale", "Quarterfinals", "Quarts de finale")                                                   \
  T(stageFinals, "Finalrunde", "Finals", "Phase finale")                                                                  \
  T(noStageResults, "Keine Rundenergebnisse zum Zurücknehmen vorhanden.", "No round results to undo.",                    \
    "Aucun résultat de ronde à annuler.")                                                                                 \
  T(whichStage, "Welche Runde zurücknehmen?", "Which round to undo?", "Quelle ronde annuler ?")                           \
  T(deleted, "Gelöscht", "Deleted", "Supprimé")                                                                           \
  T(deleteDraw, "Auslosung löschen", "Delete draw", "Supprimer le tirage")                                                \
  T(deleteDrawText, "Die Auslosung wird gelöscht und die Anmeldung wieder geöffnet. Fortfahren?",                         \
    "The draw will be deleted and registration reopened. Continue?",                                                      \
    "Le tirage sera supprimé et les inscriptions rouvertes. Continuer ?")                                                 \
  T(redrawImpossible, "Neu auslosen nicht möglich — es wurden bereits Spiele erfasst.",                                   \
    "Cannot redraw — games have already been recorded.",                                                                  \
    "Nouveau tirage impossible — des parties ont déjà été enregistrées.")                                                 \
  T(deleteAction, "Löschen", "Delete", "Supprimer")                                                                       \
  /* awards */                                                                                                            \
  T(awardChampion, "Spitzenreiter", "Front-runner", "Tête de file")                                                       \
  T(awardChampionSub, "An der Spitze der Pyramide", "At the top of the pyramid", "Au sommet de la pyramide")              \
  T(awardMostWins, "Seriensieger", "Win machine", "Machine à gagner")                                                     \
  T(awardMostWinsSub, "Die meisten Siege", "Most wins", "Plus de victoires")                                              \
  T(awardWinRate, "Eiskalt", "Ice cold", "Sang-froid")                                                                    \
  T(awardWinRateSub, "Beste Siegquote", "Best win rate", "Meilleur taux de victoires")                                    \
  T(awardTopScorer, "Scharfschütze", "Sharpshooter", "Tireur d'élite")                                                    \
  T(awardTopScorerSub, "Die meisten erzielten Punkte", "Most points scored", "Plus de points marqués")                    \
  T(awardBestDefense, "Bollwerk", "The Wall", "Le Mur")                                                                   \
  T(awardBestDefenseSub, "Wenigste Gegenpunkte pro Spiel", "Fewest points conceded per game",                             \
    "Moins de points encaissés par partie")                                                                               \
  T(awardMostActive, "Dauerbrenner", "Ever-present", "Toujours présent")                                                  \
  T(awardMostActiveSub, "Die meisten Spiele", "Most games played", "Plus de parties jouées")                              \
  T(awardBiggestWin, "Kantersieg", "Demolition", "Démolition")                                                            \
  T(awardBiggestWinSub, "Der höchste Sieg", "The most one-sided win", "La victoire la plus nette")                        \
  T(awardClosestGame, "Herzschlagfinale", "Nail-biter", "Suspense")                                                       \
  T(awardClosestGameSub, "Das knappste Spiel", "The closest game", "La partie la plus serrée")                            \
  T(awardHottest, "Heißestes Spiel", "Hottest game", "Partie la plus chaude")                                             \
  T(awardHottestSub, "Bei der höchsten Temperatur gespielt", "Played at the highest temperature",                         \
    "Jouée à la température la plus élevée")                                                                              \
  T(awardColdest, "Kältestes Spiel", "Coldest game", "Partie la plus froide")                                             \
  T(awardColdestSub, "Bei der niedrigsten Temperatur gespielt", "Played at the lowest temperature",                       \
    "Jouée à la température la plus basse")                                                                               \
  T(awardFoulWeather, "Schlechtwetter-Held", "Foul-weather hero", "Héros par mauvais temps")                              \
  T(awardFoulWeatherSub, "Bei Nebel, Regen, Schnee oder Sturm gespielt", "Played in fog, rain, snow or storm",            \
    "Jouée dans le brouillard, la pluie, la neige ou la tempête")

// The list is passed by its bare name: a function-like macro not followed by parentheses stays
// unexpanded, which lets the table macro apply it to a T of its own choosing. The list must
// therefore be defined by the time this line is expanded, and every row must keep the
// four-argument shape, because a malformed row shows up as a compile error here and not at the row
// itself. No semicolon follows, so any closing punctuation the expansion needs has to come from
// the table macro.
KX_TEXT_TABLE(ladder, KX_LADDER_TEXTS)
